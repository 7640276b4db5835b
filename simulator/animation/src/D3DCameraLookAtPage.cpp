// The look-at page of the object property sheet.

#include "animation/D3DCameraLookAtPage.h"

#include "platform/dlgres.h"
#include "platform/resources.h"

namespace {

// Supplies the look-at page's window: a child template of 246 by 250 with no controls, entered in
// the module's resources under the page's IDD. CD3DObjectPage gets the same IDD from the
// constructor and finds the template by it.
const platform::DialogTemplate kD3DCameraLookAtPageTemplate = {CD3DCameraLookAtPage::IDD,
                                                               L"IDD_D3D_CAMERA_LOOKAT_PAGE",
                                                               WS_CHILD | WS_CAPTION,
                                                               0,
                                                               0,
                                                               0,
                                                               246,
                                                               250,
                                                               L"LookAt Properties",
                                                               8,
                                                               L"MS Sans Serif",
                                                               nullptr,
                                                               0};
// A one-entry table; a further dialog of this file would need its own entry here to be registered.
const platform::ResourceEntry kD3DCameraLookAtPageResources[] = {
    PLATFORM_DIALOG(kD3DCameraLookAtPageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DCameraLookAtPageResources);

} // namespace

// The page is built without an object; one of the base's SetObject forms binds it afterwards.
CD3DCameraLookAtPage::CD3DCameraLookAtPage() : CD3DObjectPage(IDD) {}
