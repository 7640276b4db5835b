// The camera page of the object property sheet.

#include "animation/D3DCameraPropertyPage.h"

#include "platform/dlgres.h"
#include "platform/resources.h"

namespace {

// Defines and registers the window of the camera page, then ties the class to it through IDD. The
// size is in dialog units, which follow the font, so changing the 8-point MS Sans Serif also
// changes the page's size on screen.
const platform::DialogTemplate kD3DCameraPropertyPageTemplate = {CD3DCameraPropertyPage::IDD,
                                                                 L"IDD_CAMERA_PROPPAGE",
                                                                 WS_CHILD | WS_CAPTION,
                                                                 0,
                                                                 0,
                                                                 0,
                                                                 246,
                                                                 250,
                                                                 L"Camera Properties",
                                                                 8,
                                                                 L"MS Sans Serif",
                                                                 nullptr,
                                                                 0};
// The table has static storage, as does the template it refers to, so both outlast every page.
const platform::ResourceEntry kD3DCameraPropertyPageResources[] = {
    PLATFORM_DIALOG(kD3DCameraPropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DCameraPropertyPageResources);

} // namespace

// Template, base lookup and translation all use IDD; a literal number here could drift away from
// the template's id.
CD3DCameraPropertyPage::CD3DCameraPropertyPage() : CD3DObjectPage(IDD) {}
