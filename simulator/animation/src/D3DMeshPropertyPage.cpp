// The mesh page of the object property sheet.

#include "animation/D3DMeshPropertyPage.h"

#include "platform/dlgres.h"
#include "platform/resources.h"

namespace {

// Sets up the mesh page's window as a registered template without controls, which the constructor
// selects by IDD. Creation, object binding and translation are left to CD3DObjectPage.
const platform::DialogTemplate kD3DMeshPropertyPageTemplate = {CD3DMeshPropertyPage::IDD,
                                                               L"IDD_MESH_PAGE",
                                                               WS_CHILD | WS_CAPTION,
                                                               0,
                                                               0,
                                                               0,
                                                               337,
                                                               205,
                                                               L"Mesh",
                                                               8,
                                                               L"MS Sans Serif",
                                                               nullptr,
                                                               0};
// When controls are added, they go into the template's last two fields; this entry can stay as it
// is.
const platform::ResourceEntry kD3DMeshPropertyPageResources[] = {
    PLATFORM_DIALOG(kD3DMeshPropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DMeshPropertyPageResources);

} // namespace

// CD3DObjectPage stores the looked-up template in m_lpDialogTemplate during construction, before
// the sheet creates the page's window.
CD3DMeshPropertyPage::CD3DMeshPropertyPage() : CD3DObjectPage(IDD) {}
