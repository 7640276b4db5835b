// The sphere page of the representation sheet: its template, the sphere's
// sides and accuracy and its angle ranges in the scene's angle unit.

#include "multibody/Sphere3DPropPage.h"

#include "foundation/LanguageToggle.h"
#include "foundation/MyString.h"
#include "multibody/AngleUnits.h"
#include "multibody/BodyEditor.h"
#include "multibody/Repr3DSheet.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "scene/GLObjectScene.h"
#include "scene/GLSphere.h"

namespace {

using Sphere = Sphere3DPropPage;

// Edits which sides of a sphere are drawn, its accuracy and, in advanced mode, its theta and phi
// ranges. The sphere keeps its angles in radians, while the page holds them in the scene's unit:
// OnInitDialog converts on the way in and OnOK on the way out. RangeRefused is the shared check
// behind leaving the page, applying and storing, so a reversed range does not reach the sphere.
// The write itself goes through the sheet, which holds the render threads.
constexpr DWORD kSphereFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kSphereRadio = BS_AUTORADIOBUTTON;
// WS_GROUP here ends the radio group begun by Outside, which would otherwise run on into the later
// controls.
constexpr DWORD kSphereCheck = BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP;
constexpr DWORD kSphereEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// A label and its edit box at the given left and top.
#define SPHERE_ANGLE(label, edit, name, x, top, text)                                                        \
    {label, name, WC_STATIC, SS_LEFT, 0, x, (top) + 2, 34, 8, text}, {                                      \
        edit, L"", WC_EDIT, kSphereEdit, 0, (x) + 36, top, 60, 12, L""                                       \
    }

// For the angle pairs the macro derives the places from one corner: Theta 1 at 14, 98 puts its
// label at 14, 100 and its edit box at 50, 98. The second column starts at 128, so its boxes start
// at 164.
const platform::DialogItemTemplate kSphereItems[] = {
    {Sphere::kShowSideGroup, L"IDC_SHOW_SIDE_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 110, 55, L"Show Side"},
    {Sphere::kOutside, L"IDC_SHOW_SIDE_RADIO1", WC_BUTTON, kSphereFirstRadio, 0, 14, 20, 96, 10, L"Outside"},
    {Sphere::kInside, L"IDC_SHOW_SIDE_RADIO2", WC_BUTTON, kSphereRadio, 0, 14, 33, 96, 10, L"Inside"},
    {Sphere::kInsideAndOutside, L"IDC_SHOW_SIDE_RADIO3", WC_BUTTON, kSphereRadio, 0, 14, 46, 96, 10,
     L"Inside and Outside"},
    {Sphere::kAccuracyLabel, L"IDC_ACCURACY_STATIC", WC_STATIC, SS_LEFT, 0, 128, 11, 40, 8, L"Accuracy:"},
    {Sphere::kAccuracy, L"", WC_EDIT, kSphereEdit, 0, 170, 9, 56, 12, L""},
    {Sphere::kAdvanced, L"IDC_ADVANCED_CHECK", WC_BUTTON, kSphereCheck, 0, 128, 30, 96, 10, L"Advanced"},
    {Sphere::kAnglesGroup, L"IDC_ANGLES_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 68, 236, 70, L"Angles"},
    {Sphere::kAllAnglesLabel, L"IDC_ALL_ANGLES_STATIC", WC_STATIC, SS_LEFT, 0, 14, 82, 50, 8, L"All Angles in "},
    {Sphere::kUnitText, L"IDC_DEG_RAD_GRAD_STATIC", WC_STATIC, SS_LEFT, 0, 66, 82, 80, 8, L""},
    SPHERE_ANGLE(Sphere::kTheta1Label, Sphere::kTheta1, L"IDC_START_THETA_STATIC", 14, 98, L"Theta 1:"),
    SPHERE_ANGLE(Sphere::kTheta2Label, Sphere::kTheta2, L"IDC_END_THETA_STATIC", 128, 98, L"Theta 2:"),
    SPHERE_ANGLE(Sphere::kPhi1Label, Sphere::kPhi1, L"IDC_START_PHI_STATIC", 14, 116, L"Phi 1:"),
    SPHERE_ANGLE(Sphere::kPhi2Label, Sphere::kPhi2, L"IDC_END_PHI_STATIC", 128, 116, L"Phi 2:"),
};
#undef SPHERE_ANGLE
const platform::DialogTemplate kSpherePage = {
    Sphere::IDD, L"IDD_SPHERE_PROPERTY_PAGE", WS_CHILD | WS_CAPTION, 0, 0, 0, 250, 164, L"Sphere Properties", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kSphereItems)};
const platform::ResourceEntry kSpherePageResources[] = {PLATFORM_DIALOG(kSpherePage)};
PLATFORM_MODULE_RESOURCES(kSpherePageResources);

// Gives null when the sheet holds no object of the sphere kind.
GLSphere* SheetSphere(CRepr3DSheet* sheet) {
    return SheetObjectOfKind<GLSphere>(sheet, GLBasicObject::kSphere);
}

} // namespace

IMPLEMENT_DYNCREATE(Sphere3DPropPage, CPropertyPage)

BEGIN_MESSAGE_MAP(Sphere3DPropPage, CPropertyPage)
    ON_BN_CLICKED(Sphere3DPropPage::kAdvanced, &Sphere3DPropPage::OnAdvancedClicked)
    ON_BN_CLICKED(Sphere3DPropPage::kOutside, &Sphere3DPropPage::OnChanged)
    ON_BN_CLICKED(Sphere3DPropPage::kInside, &Sphere3DPropPage::OnChanged)
    ON_BN_CLICKED(Sphere3DPropPage::kInsideAndOutside, &Sphere3DPropPage::OnChanged)
    ON_EN_CHANGE(Sphere3DPropPage::kAccuracy, &Sphere3DPropPage::OnChanged)
    ON_EN_CHANGE(Sphere3DPropPage::kTheta1, &Sphere3DPropPage::OnChanged)
    ON_EN_CHANGE(Sphere3DPropPage::kTheta2, &Sphere3DPropPage::OnChanged)
    ON_EN_CHANGE(Sphere3DPropPage::kPhi1, &Sphere3DPropPage::OnChanged)
    ON_EN_CHANGE(Sphere3DPropPage::kPhi2, &Sphere3DPropPage::OnChanged)
END_MESSAGE_MAP()

Sphere3DPropPage::Sphere3DPropPage() : CPropertyPage(IDD) {}

// The unit belongs to the object's scene. Without a sheet, object or scene the answer is radians,
// the unit in which the sphere stores its angles.
int Sphere3DPropPage::AngleUnit() const {
    GLBasicObject* object = sheet ? sheet->GetObject() : nullptr;
    return object && object->GetScene() ? object->GetScene()->GetAngleUnit() : angle_units::kRadians;
}

// Needs the page's window, as it uses each control without a null check. It follows the advanced
// member, so the check box must have been read before the call.
void Sphere3DPropPage::ShowAngleFields() {
    const int show = advanced ? SW_SHOW : SW_HIDE;
    for (int id : {kAnglesGroup, kAllAnglesLabel, kUnitText, kTheta1Label, kTheta1, kTheta2Label, kTheta2, kPhi1Label,
                   kPhi1, kPhi2Label, kPhi2})
        GetDlgItem(id)->ShowWindow(show);
}

void Sphere3DPropPage::Refresh() {
    // The controls exist only with the window, and OnInitDialog does the first fill.
    if (!m_hWnd) return;
    ShowAngleFields();
    UpdateData(FALSE);
}

BOOL Sphere3DPropPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // A page shown first was never given the sheet: it is the sheet it is in.
    if (!sheet) sheet = dynamic_cast<CRepr3DSheet*>(GetSheet());
    GLBasicObject* object = sheet ? sheet->GetObject() : nullptr;
    const int unit = AngleUnit();
    // Stays empty when no scene supplies a unit, even though AngleUnit then answers radians.
    unitText.clear();
    if (object && object->GetScene()) {
        MyString text;
        AppendAngleUnitText(unit, text, 1);
        unitText = text.GetString() ? text.GetString() : L"";
    }
    if (GLSphere* sphere = SheetSphere(sheet)) {
        showSide = sphere->SideMode;
        accuracy = sphere->Accuracy;
        // Folds any nonzero flag to 1, the checked state of a two-state box.
        advanced = sphere->SphereAdvanced ? 1 : 0;
        theta1 = angle_units::ToUnit(sphere->Theta1, unit);
        theta2 = angle_units::ToUnit(sphere->Theta2, unit);
        phi1 = angle_units::ToUnit(sphere->Phi1, unit);
        phi2 = angle_units::ToUnit(sphere->Phi2, unit);
    } else {
        // The defaults are degrees.
        const double factor = angle_units::InputFactor(angle_units::kDegrees);
        // Goes through radians, because ToUnit expects them. A default of 180 degrees becomes
        // about 3.14159 and is shown as 180 again in a scene set to degrees, or as 3.14159 in one
        // set to radians.
        theta1 = angle_units::ToUnit(theta1 * factor, unit);
        theta2 = angle_units::ToUnit(theta2 * factor, unit);
        phi1 = angle_units::ToUnit(phi1 * factor, unit);
        phi2 = angle_units::ToUnit(phi2 * factor, unit);
    }
    // Comes after the load, which decides whether the advanced fields are to be seen.
    ShowAngleFields();
    UpdateData(FALSE);
    g_languageToggle.TranslateWindow(this, IDD);
    return TRUE;
}

void Sphere3DPropPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    // Names the first button of the group; showSide is the position within it: 0 for Outside, 1
    // for Inside, 2 for both. The order of the buttons in the template therefore fixes the stored
    // SideMode.
    DDX_Radio(dx, kOutside, showSide);
    DDX_Text(dx, kAccuracy, accuracy);
    DDX_Check(dx, kAdvanced, advanced);
    DDX_Text(dx, kTheta1, theta1);
    DDX_Text(dx, kTheta2, theta2);
    DDX_Text(dx, kPhi1, phi1);
    DDX_Text(dx, kPhi2, phi2);
    DDX_Text(dx, kUnitText, unitText);
}

void Sphere3DPropPage::OnAdvancedClicked() {
    // Brings the new tick into the advanced member before the fields are shown or hidden. If a box
    // holds text that is no number, the read fails and the fields stay as they are, yet the page
    // is still marked as modified.
    if (UpdateData(TRUE)) {
        ShowAngleFields();
        UpdateData(FALSE);
    }
    SetModified(TRUE);
}

// Tests the page's members, not the controls, so they must have been read first. Theta is tested
// before phi, so with both reversed the message speaks of theta alone.
bool Sphere3DPropPage::RangeRefused(std::wstring& message) const {
    // Hidden angle fields cannot block the user: without advanced mode no range is tested.
    if (!advanced) return false;
    // Both values are in the same unit, so no conversion is needed to compare them. 200 and 100
    // are refused; 90 and 90 pass.
    if (theta1 > theta2) {
        message = g_languageToggle.GetMessageOr(L"IDS_THETA_RANGE_STRING", L"Theta 1 must be smaller than Theta 2");
        return true;
    }
    if (phi1 > phi2) {
        message = g_languageToggle.GetMessageOr(L"IDS_PHI_RANGE_STRING", L"Phi 1 must be smaller than Phi 2");
        return true;
    }
    return false;
}

BOOL Sphere3DPropPage::OnKillActive() {
    // The base class reads the controls into the members, so the range check below sees what was
    // just typed.
    if (!CPropertyPage::OnKillActive()) return FALSE;
    std::wstring message;
    if (!RangeRefused(message)) return TRUE;
    MessageBox(message.c_str(), L"Gyrant Editor", MB_OK);
    // Keeps this page active, so the user can correct the range.
    return FALSE;
}

void Sphere3DPropPage::OnOK() {
    GLSphere* sphere = SheetSphere(sheet);
    std::wstring message;
    // The ranges were checked when the page was left or the sheet
    // confirmed; a refused one is never stored.
    if (!sphere || RangeRefused(message)) return;
    const int unit = AngleUnit();
    sheet->WriteObject([&] {
        sphere->SideMode = showSide;
        sphere->Accuracy = accuracy;
        sphere->SphereAdvanced = advanced;
        // The unit is the one used when loading, so the sphere gets radians whatever the scene
        // displays. The angles are stored with advanced mode off as well.
        sphere->Theta1 = angle_units::ToRadians(theta1, unit);
        sphere->Theta2 = angle_units::ToRadians(theta2, unit);
        sphere->Phi1 = angle_units::ToRadians(phi1, unit);
        sphere->Phi2 = angle_units::ToRadians(phi2, unit);
        // Has to run inside the write, after the fields are set, so that nothing drawn from the
        // old shape is kept or in use by a render thread.
        sphere->ReleaseGLResources();
    });
}

BOOL Sphere3DPropPage::OnApply() {
    std::wstring message;
    // Refuses quietly; the message box belongs to OnKillActive.
    if (RangeRefused(message)) return FALSE;
    // The base class calls OnOK, so the sphere is already written when the editor is redrawn.
    const BOOL accepted = CPropertyPage::OnApply();
    RedrawOwnerEditor(sheet);
    return accepted;
}
