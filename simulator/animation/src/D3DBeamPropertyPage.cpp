// The beam page of the object property sheet.

#include "animation/D3DBeamPropertyPage.h"

#include "platform/dlgres.h"
#include "platform/resources.h"

namespace {

// Describes the beam page's window as a constant template and registers it, so that the page class
// can be built from its id alone. The constructor passes that id to CD3DObjectPage, which looks
// the template up. The final nullptr and 0 give the template no controls.
const platform::DialogTemplate kD3DBeamPropertyPageTemplate = {CD3DBeamPropertyPage::IDD,
                                                               L"IDD_BEAM_PROP_PAGE",
                                                               WS_CHILD | WS_CAPTION,
                                                               0,
                                                               0,
                                                               0,
                                                               337,
                                                               205,
                                                               L"Beam Properties",
                                                               8,
                                                               L"MS Sans Serif",
                                                               nullptr,
                                                               0};
// The entry names the template above, so the template has to be defined first.
const platform::ResourceEntry kD3DBeamPropertyPageResources[] = {
    PLATFORM_DIALOG(kD3DBeamPropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DBeamPropertyPageResources);

} // namespace

// The base keeps this id for translating the window too, so one constant serves both lookups.
CD3DBeamPropertyPage::CD3DBeamPropertyPage() : CD3DObjectPage(IDD) {}
