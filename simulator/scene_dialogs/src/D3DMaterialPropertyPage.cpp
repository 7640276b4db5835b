// The material page of the object property sheet.

#include "scene_dialogs/D3DMaterialPropertyPage.h"

#include "app/HelpTopics.h"
#include "app/SliderScroll.h"
#include "legacy_scene/D3DMesh.h"
#include "legacy_scene/D3DObjectKinds.h"
#include "legacy_scene/D3DValue.h"
#include "legacy_scene/D3DVector.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"

namespace {

using MaterialPage = CD3DMaterialPropertyPage;

// Edits the material of a mesh: the specular and emissive colours, the power, the apply flag and
// the transparency. UpdateFromObject copies the mesh into the members and controls under the
// sheet's lock and sets loaded; ApplyToObject refuses to run until that has succeeded once for the
// current mesh. Scrolling, choosing a colour, Apply and OK all end in ApplyToObject, which writes
// what differs and then has the sheet apply it.
constexpr DWORD kMaterialPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr int kMaterialStatic = 0xFFFF;
// Position 0 is the transparent end and 100 the solid one, so a position is the alpha in
// hundredths: 40 stands for 0.4.
constexpr int kTrackbarEnd = 100;

const platform::DialogItemTemplate kMaterialPageItems[] = {
    {MaterialPage::kOptionsGroup, L"", WC_BUTTON, BS_GROUPBOX, 0, 5, 4, 160, 30, L"Material Options"},
    {MaterialPage::kApplyMaterial, L"", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 12, 16, 100, 10,
     L"Apply Material"},
    {MaterialPage::kSpecularGroup, L"", WC_BUTTON, BS_GROUPBOX, 0, 5, 40, 160, 70, L"Specular Highlights"},
    {MaterialPage::kPowerLabel, L"", WC_STATIC, SS_LEFT, 0, 12, 54, 30, 8, L"Power:"},
    {MaterialPage::kPower, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 45, 52, 60, 12, L""},
    {MaterialPage::kSpecularColor, L"", WC_BUTTON, BS_OWNERDRAW, 0, 12, 72, 60, 24, L""},
    {MaterialPage::kChooseSpecular, L"", WC_BUTTON, kMaterialPush, 0, 80, 77, 70, 14, L"Choose Color"},
    {MaterialPage::kEmissiveGroup, L"", WC_BUTTON, BS_GROUPBOX, 0, 172, 40, 160, 70, L"Emissive Color"},
    {MaterialPage::kEmissiveColor, L"", WC_BUTTON, BS_OWNERDRAW, 0, 179, 56, 60, 24, L""},
    {MaterialPage::kChooseEmissive, L"", WC_BUTTON, kMaterialPush, 0, 247, 61, 70, 14, L"Choose Color"},
    {MaterialPage::kTransparencyGroup, L"", WC_BUTTON, BS_GROUPBOX, 0, 5, 116, 327, 50, L"Transparency"},
    {MaterialPage::kTransparency, L"", TRACKBAR_CLASS, TBS_HORZ | TBS_BOTH | TBS_AUTOTICKS | WS_TABSTOP, 0, 12,
     128, 313, 20, L""},
    {MaterialPage::kTransparentLabel, L"", WC_STATIC, SS_LEFT, 0, 12, 152, 60, 8, L"Transparent"},
    {MaterialPage::kSolidLabel, L"", WC_STATIC, SS_RIGHT, 0, 265, 152, 60, 8, L"Solid"},
    {MaterialPage::kHelpButton, L"", WC_BUTTON, kMaterialPush, 0, 282, 186, 50, 14, L"Help"},
};

const platform::DialogTemplate kD3DMaterialPropertyPageTemplate = {CD3DMaterialPropertyPage::IDD,
                                                                   L"IDD_MATERIAL_PAGE",
                                                                   WS_CHILD | WS_CAPTION,
                                                                   0,
                                                                   0,
                                                                   0,
                                                                   337,
                                                                   205,
                                                                   L"Material",
                                                                   8,
                                                                   L"MS Sans Serif",
                                                                   PLATFORM_ITEMS(kMaterialPageItems)};
const platform::ResourceEntry kD3DMaterialPropertyPageResources[] = {
    PLATFORM_DIALOG(kD3DMaterialPropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DMaterialPropertyPageResources);

// The button's colour into the vector: all three numbers set when one
// differs. True when they were set.
bool WriteButtonColor(D3DVector& vector, COLORREF color) {
    float now[3];
    vector.GetValues(now);
    float next[3];
    bool differs = false;
    for (int i = 0; i < 3; ++i) {
        next[i] = ComponentOfButtonColor(color, i);
        // An exact comparison with the value the button can express, a byte divided by 255.
        // Components that came from the same byte compare equal and leave the vector untouched.
        differs = differs || next[i] != now[i];
    }
    if (differs) vector.SetValues(next[0], next[1], next[2]);
    return differs;
}

COLORREF ButtonColorOf(const D3DVector& vector) {
    float numbers[3];
    vector.GetValues(numbers);
    return ButtonColorOfComponents(numbers[0], numbers[1], numbers[2]);
}

// The trackbar position of an alpha: x 100 in double precision, truncated,
// kept inside the trackbar's range.
int SliderPositionOfAlpha(float alpha) {
    const double scaled = static_cast<double>(alpha) * 100.0;
    // Written as a negation so that an alpha that is not a number also gives 0 and never reaches
    // the cast. Examples: 0.5 gives 50, 0.999 gives 99, 1.5 gives 100 and -0.2 gives 0.
    if (!(scaled > 0)) return 0;
    if (scaled >= kTrackbarEnd) return kTrackbarEnd;
    return static_cast<int>(scaled);
}

} // namespace

BEGIN_MESSAGE_MAP(CD3DMaterialPropertyPage, CD3DObjectPage)
ON_BN_CLICKED(CD3DMaterialPropertyPage::kApplyMaterial, &CD3DMaterialPropertyPage::OnApplyMaterial)
ON_BN_CLICKED(CD3DMaterialPropertyPage::kChooseSpecular, &CD3DMaterialPropertyPage::OnChooseSpecular)
ON_BN_CLICKED(CD3DMaterialPropertyPage::kChooseEmissive, &CD3DMaterialPropertyPage::OnChooseEmissive)
ON_BN_CLICKED(CD3DMaterialPropertyPage::kHelpButton, &CD3DMaterialPropertyPage::OnHelp)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

CD3DMaterialPropertyPage::CD3DMaterialPropertyPage() : CD3DObjectPage(IDD) {}

// An object that is no mesh leaves the page without one, and both directions then do nothing.
// Clearing loaded blocks writes until the new mesh has been read, so the old mesh's settings are
// not written into it.
void CD3DMaterialPropertyPage::SetObject(D3DBasicObject* object, Model* of, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(object, of, sheet);
    mesh = object && IsD3DMeshKind(object->GetKind()) ? static_cast<D3DMesh*>(object) : nullptr;
    loaded = false;
}

void CD3DMaterialPropertyPage::DoDataExchange(CDataExchange* dx) {
    CD3DObjectPage::DoDataExchange(dx);
    DDX_Control(dx, kSpecularColor, m_specular);
    DDX_Control(dx, kEmissiveColor, m_emissive);
    DDX_Control(dx, kTransparency, m_transparency);
    DDX_Check(dx, kApplyMaterial, m_applyMaterial);
    DDX_Text(dx, kPower, m_power);
}

BOOL CD3DMaterialPropertyPage::OnInitDialog() {
    CD3DObjectPage::OnInitDialog();
    // The range must be set before UpdateFromObject, because a trackbar limits a position to its
    // current range.
    m_transparency.SetRange(0, kTrackbarEnd);
    m_transparency.SetTicFreq(10);
    UpdateFromObject();
    return TRUE;
}

void CD3DMaterialPropertyPage::UpdateFromObject() {
    if (!mesh || !objectSheet) return;
    // Holds the trackbar position until the read is over. Only the mesh is touched inside the
    // lock; the windows are updated afterwards, and not at all when the page has none yet.
    int position = 0;
    const bool read = objectSheet->ReadObject(SheetLock::kSimulation, [&] {
        m_applyMaterial = mesh->ApplyMaterial;
        m_power = mesh->MaterialPower->GetValue();
        m_specular.m_color = ButtonColorOf(mesh->MaterialSpecularColor);
        m_emissive.m_color = ButtonColorOf(mesh->MaterialEmissiveColor);
        position = SliderPositionOfAlpha(mesh->Alpha->GetValue());
    });
    // A page that could not read its mesh writes nothing: its defaults would
    // replace the material.
    loaded = read;
    if (!read || !GetSafeHwnd()) return;
    // The colours are not part of the data exchange, so UpdateData would not show them; the
    // buttons have to be repainted.
    m_specular.Invalidate(TRUE);
    m_emissive.Invalidate(TRUE);
    m_transparency.SetPos(position);
    UpdateData(FALSE);
}

// Returns 1 when the mesh was written, even if nothing differed, and 0 when there is no loaded
// mesh, a box was refused or the lock was not obtained.
int CD3DMaterialPropertyPage::ApplyToObject(int notify) {
    if (!mesh || !objectSheet || !loaded) return 0;
    // The boxes are read before the lock is taken, so that the refusal of a
    // power that is no number is not shown while the run waits.
    if (GetSafeHwnd() && !UpdateData(TRUE)) return 0;
    const int position = m_transparency.GetSafeHwnd() ? m_transparency.GetPos() : 0;
    const bool written = objectSheet->WriteObject(SheetLock::kSimulation, [&] {
        bool changed = false;
        if (m_applyMaterial != mesh->ApplyMaterial) {
            mesh->ApplyMaterial = m_applyMaterial;
            changed = true;
        }
        if (m_power != mesh->MaterialPower->GetValue()) {
            mesh->MaterialPower->SetValue(m_power);
            changed = true;
        }
        // The call stands to the left of the ||, so it runs even when changed is already true. The
        // other way round, a new power would keep the new colours from being written.
        changed = WriteButtonColor(mesh->MaterialSpecularColor, m_specular.m_color) || changed;
        changed = WriteButtonColor(mesh->MaterialEmissiveColor, m_emissive.m_color) || changed;
        // The transparency is written always and is not a change of the
        // material: the sheet's last apply brings the mesh up to date.
        const float alpha = static_cast<float>(position) / 100.0f;
        // Compared before the new value is set, as afterwards the two would be equal. The flag is
        // only ever raised here, not cleared.
        if (alpha != mesh->Alpha->GetValue()) mesh->AlphaChanged = 1;
        mesh->Alpha->SetValue(alpha);
        if (!changed) return;
        // Reached only when the material itself changed. With notify the sheet applies the change,
        // otherwise the mesh alone is updated from its values. Both happen inside the write; the
        // ApplyChanges after it runs in either case and also covers a write that moved only the
        // transparency.
        if (notify)
            objectSheet->ApplyChanges();
        else
            mesh->UpdateFromVariables(1);
    });
    if (!written) return 0;
    objectSheet->ApplyChanges();
    return 1;
}

void CD3DMaterialPropertyPage::ChooseColor(CColorButton& button) {
    // A cancelled chooser keeps the colour; the write runs all the same.
    button.PickColor();
    ApplyToObject(1);
}

void CD3DMaterialPropertyPage::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    if (m_transparency.GetSafeHwnd()) {
        int next = SliderScrollPosition(code, m_transparency.GetPos(), static_cast<int>(position), 0, kTrackbarEnd);
        // Keeps the result inside the trackbar whatever the scroll code gave: -10 becomes 0 and
        // 110 becomes 100.
        next = next < 0 ? 0 : next > kTrackbarEnd ? kTrackbarEnd : next;
        // Has to come before ApplyToObject, which takes the transparency from the control and not
        // from the scroll message.
        m_transparency.SetPos(next);
    }
    ApplyToObject(0);
    CD3DObjectPage::OnHScroll(code, position, bar);
}

void CD3DMaterialPropertyPage::OnHelp() {
    ShowHelpTopic(L"3DAnimationMaterial.htm", 2);
}

BOOL CD3DMaterialPropertyPage::OnApply() {
    ApplyToObject(0);
    return CD3DObjectPage::OnApply();
}

void CD3DMaterialPropertyPage::OnOK() {
    ApplyToObject(0);
    CD3DObjectPage::OnOK();
}
