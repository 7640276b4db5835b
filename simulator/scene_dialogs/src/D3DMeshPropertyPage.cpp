// The mesh page of the object property sheet.

#include "scene_dialogs/D3DMeshPropertyPage.h"

#include "app/HelpTopics.h"
#include "legacy_scene/D3DMesh.h"
#include "legacy_scene/D3DObjectKinds.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"

namespace {

using MeshPage = CD3DMeshPropertyPage;

// Lets one mesh override the scene's render type. The radios stand for positions in
// kRenderQualities, and RenderQualityOfType and RenderTypeOfQuality translate between a radio and
// the code the mesh stores. OnInitDialog reads the mesh and sets loaded; Write stores the controls
// back and does nothing before that read has succeeded. The radios can be used only while the
// override box is checked.
const platform::DialogItemTemplate kMeshPageItems[] = {
    {MeshPage::kOverrideGroup, L"", WC_BUTTON, BS_GROUPBOX, 0, 5, 4, 160, 100, L"Override Render Type"},
    {MeshPage::kOverride, L"", WC_BUTTON, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 0, 12, 16, 140, 10,
     L"&Override Scene Setting"},
    {MeshPage::kWireFrameRadio, L"", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 22, 32, 100, 10,
     L"&WireFrame"},
    {MeshPage::kUnlitFlatRadio, L"", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 22, 45, 100, 10, L"&UnLit Flat"},
    {MeshPage::kFlatRadio, L"", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 22, 58, 100, 10, L"&Flat"},
    {MeshPage::kGouraudRadio, L"", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 22, 71, 100, 10, L"&Gouraud"},
    {MeshPage::kPhongRadio, L"", WC_BUTTON, BS_AUTORADIOBUTTON | WS_DISABLED, 0, 22, 84, 100, 10, L"&Phong"},
    {MeshPage::kHelpButton, L"", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 282, 186, 50, 14, L"Help"},
};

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
                                                               PLATFORM_ITEMS(kMeshPageItems)};
const platform::ResourceEntry kD3DMeshPropertyPageResources[] = {
    PLATFORM_DIALOG(kD3DMeshPropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DMeshPropertyPageResources);

// The render quality codes of the radios, in radio order.
constexpr int kRenderQualities[] = {kD3DRenderWireFrame, kD3DRenderUnlitFlat, kD3DRenderFlat,
                                    kD3DRenderGouraud, kD3DRenderPhong};

} // namespace

BEGIN_MESSAGE_MAP(CD3DMeshPropertyPage, CD3DObjectPage)
ON_BN_CLICKED(CD3DMeshPropertyPage::kOverride, &CD3DMeshPropertyPage::OnRenderQualityChanged)
ON_BN_CLICKED(CD3DMeshPropertyPage::kWireFrameRadio, &CD3DMeshPropertyPage::OnRenderQualityChanged)
ON_BN_CLICKED(CD3DMeshPropertyPage::kUnlitFlatRadio, &CD3DMeshPropertyPage::OnRenderQualityChanged)
ON_BN_CLICKED(CD3DMeshPropertyPage::kFlatRadio, &CD3DMeshPropertyPage::OnRenderQualityChanged)
ON_BN_CLICKED(CD3DMeshPropertyPage::kGouraudRadio, &CD3DMeshPropertyPage::OnRenderQualityChanged)
ON_BN_CLICKED(CD3DMeshPropertyPage::kPhongRadio, &CD3DMeshPropertyPage::OnRenderQualityChanged)
ON_BN_CLICKED(CD3DMeshPropertyPage::kHelpButton, &CD3DMeshPropertyPage::OnHelp)
END_MESSAGE_MAP()

CD3DMeshPropertyPage::CD3DMeshPropertyPage() : CD3DObjectPage(IDD) {}

// The type is used as an index into the table, so it is checked first. DDX_Radio gives -1 when no
// radio is checked, and that, like any other value outside the range, becomes Gouraud.
int CD3DMeshPropertyPage::RenderQualityOfType(int type) {
    return type >= kWireFrame && type <= kPhong ? kRenderQualities[type] : kD3DRenderGouraud;
}

// Searches the table for the code, the reverse of RenderQualityOfType. A code that no radio stands
// for is shown as Gouraud, and the next write then stores Gouraud's code in the mesh.
int CD3DMeshPropertyPage::RenderTypeOfQuality(int quality) {
    for (int type = kWireFrame; type <= kPhong; ++type)
        if (kRenderQualities[type] == quality) return type;
    return kGouraud;
}

// Binds mesh kinds only. Clearing loaded makes Write do nothing until OnInitDialog has read the
// new mesh.
void CD3DMeshPropertyPage::SetObject(D3DBasicObject* object, Model* of, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(object, of, sheet);
    mesh = object && IsD3DMeshKind(object->GetKind()) ? static_cast<D3DMesh*>(object) : nullptr;
    loaded = false;
}

void CD3DMeshPropertyPage::DoDataExchange(CDataExchange* dx) {
    CD3DObjectPage::DoDataExchange(dx);
    DDX_Check(dx, kOverride, m_override);
    // Only the first radio is named: the exchange walks the group from there and numbers the
    // buttons in order. The radios therefore have to stay next to each other in the template, in
    // the order of kRenderQualities.
    DDX_Radio(dx, kWireFrameRadio, m_renderType);
}

// The Phong radio is left out on purpose of the loop: the template creates it disabled, and it
// stays so with the override on. It can still appear checked when the mesh holds that quality.
void CD3DMeshPropertyPage::EnableRadios() {
    for (int id : {kWireFrameRadio, kUnlitFlatRadio, kFlatRadio, kGouraudRadio})
        EnableControl(id, m_override != 0);
}

BOOL CD3DMeshPropertyPage::OnInitDialog() {
    CD3DObjectPage::OnInitDialog();
    if (mesh && objectSheet)
        loaded = objectSheet->ReadObject(SheetLock::kSimulation, [this] {
            m_renderType = RenderTypeOfQuality(mesh->RenderQuality);
            m_override = mesh->OverrideRenderQuality;
        });
    // Runs after the read, since it depends on m_override. Without a mesh or after a failed read
    // it works on the values the members already have.
    EnableRadios();
    UpdateData(FALSE);
    return TRUE;
}

// Stores the quality and the override, each only if it differs. With notify false, as from Apply
// and OK, the values are stored but the sheet is not asked to apply them from here.
void CD3DMeshPropertyPage::Write(bool notify) {
    if (!mesh || !objectSheet || !loaded) return;
    bool changed = false;
    int oldOverride = 0;
    const bool written = objectSheet->WriteObject(SheetLock::kSimulation, [&] {
        if (GetSafeHwnd()) {
            UpdateData(TRUE);
            EnableRadios();
        }
        // Kept from before the store, because the decision below needs both the old and the new
        // state.
        oldOverride = mesh->OverrideRenderQuality;
        const int quality = RenderQualityOfType(m_renderType);
        if (quality != mesh->RenderQuality) {
            mesh->RenderQuality = quality;
            changed = true;
        }
        if (m_override != mesh->OverrideRenderQuality) {
            mesh->OverrideRenderQuality = m_override;
            changed = true;
        }
    });
    if (!written || !notify) return;
    // With the override off before and after, the mesh's own quality is not in use, so a change of
    // it needs no apply. Example: going from on to off gives old 1 and new 0, passes this test and
    // is applied, as the mesh returns to the scene's setting.
    if (m_override == 0 && oldOverride == 0) return;
    if (changed) objectSheet->ApplyChanges();
}

void CD3DMeshPropertyPage::OnHelp() {
    ShowHelpTopic(L"3DAnimationMesh.htm", 2);
}

BOOL CD3DMeshPropertyPage::OnApply() {
    Write(false);
    return CD3DObjectPage::OnApply();
}

void CD3DMeshPropertyPage::OnOK() {
    Write(false);
    CD3DObjectPage::OnOK();
}
