// The duplication page of the object property sheet.

#include "animation/D3DDuplicationPropertyPage.h"

#include "platform/dlgres.h"
#include "platform/resources.h"

namespace {

// Makes the duplication page available to the property sheet: a constant template without
// controls, a resource table holding it, and a constructor that selects it by id. Apart from
// these, the page's behaviour comes from CD3DObjectPage, including the binding of an object and
// the translation of the window.
const platform::DialogTemplate kD3DDuplicationPropertyPageTemplate = {CD3DDuplicationPropertyPage::IDD,
                                                                      L"IDD_DUPLICATION_PAGE",
                                                                      WS_CHILD | WS_CAPTION,
                                                                      0,
                                                                      0,
                                                                      0,
                                                                      337,
                                                                      205,
                                                                      L"Duplication Properties",
                                                                      8,
                                                                      L"MS Sans Serif",
                                                                      nullptr,
                                                                      0};
// The array form is what the registration below takes, even for a single dialog.
const platform::ResourceEntry kD3DDuplicationPropertyPageResources[] = {
    PLATFORM_DIALOG(kD3DDuplicationPropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DDuplicationPropertyPageResources);

} // namespace

// The base constructor does the template lookup at once, so the resource must be registered before
// a page is constructed.
CD3DDuplicationPropertyPage::CD3DDuplicationPropertyPage() : CD3DObjectPage(IDD) {}
