// The light page of the object property sheet.

#include "animation/D3DLightPropertyPage.h"

#include "platform/dlgres.h"
#include "platform/resources.h"

namespace {

// Holds the light page's empty window and the registration that lets it be found by id. The
// constructor names the id, and CD3DObjectPage turns it into the template pointer that the dialog
// is created from.
const platform::DialogTemplate kD3DLightPropertyPageTemplate = {CD3DLightPropertyPage::IDD,
                                                                L"IDD_LIGHT_PAGE",
                                                                WS_CHILD | WS_CAPTION,
                                                                0,
                                                                0,
                                                                0,
                                                                337,
                                                                205,
                                                                L"Light Properties",
                                                                8,
                                                                L"MS Sans Serif",
                                                                nullptr,
                                                                0};
// The names here and in the registration are local to this file through the unnamed namespace, so
// other pages can follow the same pattern without clashes.
const platform::ResourceEntry kD3DLightPropertyPageResources[] = {
    PLATFORM_DIALOG(kD3DLightPropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DLightPropertyPageResources);

} // namespace

// OnInitDialog of the base uses this same id again to translate the window's texts.
CD3DLightPropertyPage::CD3DLightPropertyPage() : CD3DObjectPage(IDD) {}
