// The line page of the object property sheet.

#include "animation/D3DLinePropertyPage.h"

#include "platform/dlgres.h"
#include "platform/resources.h"

namespace {

// Declares the line page's window, 337 by 205 dialog units without controls, and registers it with
// the module. A page object finds it through the IDD that its constructor passes to the base. In a
// property sheet the template's caption serves as the label of the page's tab.
const platform::DialogTemplate kD3DLinePropertyPageTemplate = {CD3DLinePropertyPage::IDD,
                                                               L"IDD_LINE_PROP_PAGE",
                                                               WS_CHILD | WS_CAPTION,
                                                               0,
                                                               0,
                                                               0,
                                                               337,
                                                               205,
                                                               L"Line Properties",
                                                               8,
                                                               L"MS Sans Serif",
                                                               nullptr,
                                                               0};
// Registration works on this table, so a template left out of it would not be registered.
const platform::ResourceEntry kD3DLinePropertyPageResources[] = {
    PLATFORM_DIALOG(kD3DLinePropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DLinePropertyPageResources);

} // namespace

// Binding a line object is a separate step through the base's SetObject.
CD3DLinePropertyPage::CD3DLinePropertyPage() : CD3DObjectPage(IDD) {}
