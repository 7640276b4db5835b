// The general page of the representation sheet: its template, the copies of
// the object's values and their write-back, a kind change included.

#include "multibody/Gen3DPropsPropPage.h"

#include "foundation/LanguageToggle.h"
#include "multibody/GLReferenceObject.h"
#include "multibody/OrientationDialog.h"
#include "multibody/PositionDialog.h"
#include "multibody/Repr3DSheet.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "scene/ColorBytes.h"
#include "scene/GLBasicObject.h"
#include "scene/GLMesh.h"
#include "scene/GLObjectScene.h"

namespace {

using General = CGen3DPropsPropPage;

// The combo box's entries, in the order of kEntryKinds: the selected index is looked up in that
// table. A new kind needs a place in both lists and a higher count in the combo's template item.
const LPCWSTR kGeneralKindNames[] = {L"Block", L"Sphere", L"Cylinder", L"Spiral",
                                     L"Torus", L"STL-File", L"Line", L"Spring"};

constexpr DWORD kGeneralPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kGeneralCheck = BS_AUTOCHECKBOX | WS_TABSTOP;

// The slider runs from Transparent on the left to Solid on the right, so its position grows with
// alpha. The position and orientation texts start empty and are filled by DescribePose.
const platform::DialogItemTemplate kGeneralItems[] = {
    {General::kColorStatic, L"IDC_COLOR_STATIC", WC_STATIC, SS_LEFT, 0, 7, 10, 24, 8, L"Color:"},
    {General::kColorButton, L"", WC_BUTTON, BS_OWNERDRAW | WS_TABSTOP, 0, 34, 6, 30, 14, L""},
    {General::kKindStatic, L"IDC_REPR_STATIC", WC_STATIC, SS_LEFT, 0, 84, 10, 64, 8, L"Representations"},
    {General::kKindCombo, L"", WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 150, 7, 92, 100, L"",
     kGeneralKindNames, 8},
    {General::kTransparentStatic, L"IDC_TRANPARENT_STATIC", WC_STATIC, SS_LEFT, 0, 7, 34, 44, 8, L"Transparent"},
    {General::kSlider, L"", TRACKBAR_CLASS, TBS_AUTOTICKS | TBS_HORZ | WS_TABSTOP, 0, 52, 28, 150, 20, L""},
    {General::kSolidStatic, L"IDC_SOLID_STATIC", WC_STATIC, SS_LEFT, 0, 206, 34, 36, 8, L"Solid"},
    {General::kShowFrame, L"IDC_SHOW_FRAME_CHECK", WC_BUTTON, kGeneralCheck, 0, 7, 56, 80, 10, L"Show &Frame"},
    {General::kLockMovements, L"IDC_LOCK_MOVEMENTS_CHECK", WC_BUTTON, kGeneralCheck, 0, 100, 56, 90, 10,
     L"Lock Movements"},
    {General::kPositionButton, L"IDC_POS_BUTTON", WC_BUTTON, kGeneralPush, 0, 7, 74, 55, 14, L"Position"},
    {General::kPositionText, L"IDC_POSITION_STRING", WC_STATIC, SS_LEFT, 0, 68, 77, 174, 8, L""},
    {General::kOrientationButton, L"IDC_ORI_BUTTON", WC_BUTTON, kGeneralPush, 0, 7, 94, 55, 14, L"Orientation"},
    {General::kOrientationText, L"IDC_ORIENTATION_STRING", WC_STATIC, SS_LEFT, 0, 68, 97, 174, 40, L""},
    {General::kSizeButton, L"IDC_SIZE_BUTTON", WC_BUTTON, kGeneralPush, 0, 7, 142, 55, 14, L"S&ize"},
};
const platform::DialogTemplate kGeneralPage = {
    General::IDD, L"IDD_3D_REPR_GENERAL_PROP_PAGE", WS_CHILD | WS_CAPTION, 0, 0, 0, 250, 164, L"General", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kGeneralItems)};
const platform::ResourceEntry kGeneralPageResources[] = {PLATFORM_DIALOG(kGeneralPage)};
PLATFORM_MODULE_RESOURCES(kGeneralPageResources);

// A COLORREF keeps red in its lowest byte, then green, then blue. For 0x00336699, index 0 gives
// 0x99 (153), index 1 gives 0x66 (102) and index 2 gives 0x33 (51).
int ColorComponentByte(COLORREF color, int index) {
    return static_cast<int>((color >> (8 * index)) & 0xFFu);
}

// The new object takes the old one's place: in the old one's element when
// an element shows it, else under its parent. False when it could not.
bool PutInPlaceOf(GLBasicObject* old, GLBasicObject* created) {
    // An element is asked first, because it has to know the object it shows; replacing the object
    // in its parent alone would go past the element.
    if (GLReferenceObject* element = GLReferenceObject::Of(old)) {
        element->ReplaceGLObject(old, created);
        // Success is read from the outcome: the new object must now belong to the same element.
        return GLReferenceObject::Of(created) == element;
    }
    return old->ReplaceWith(created) != 0;
}

} // namespace

const int CGen3DPropsPropPage::kEntryKinds[kEntryCount] = {
    GLBasicObject::kCube,   GLBasicObject::kSphere,  GLBasicObject::kCylinder, GLBasicObject::kSpiral,
    GLBasicObject::kTorus,  GLBasicObject::kSTLFile, GLBasicObject::kLine,     GLBasicObject::kSpring};

// Gives -1 for a kind the list does not offer; as a combo index that means no selection.
int CGen3DPropsPropPage::EntryOfKind(int kind) {
    for (int i = 0; i < kEntryCount; ++i)
        if (kEntryKinds[i] == kind) return i;
    return -1;
}

// The reverse of EntryOfKind, except that an index outside the table, such as the -1 of an empty
// selection, becomes a block.
int CGen3DPropsPropPage::KindOfEntry(int entry) {
    return entry >= 0 && entry < kEntryCount ? kEntryKinds[entry] : GLBasicObject::kCube;
}

IMPLEMENT_DYNCREATE(CGen3DPropsPropPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CGen3DPropsPropPage, CPropertyPage)
    ON_CBN_SELCHANGE(CGen3DPropsPropPage::kKindCombo, &CGen3DPropsPropPage::OnKindChanged)
    ON_BN_CLICKED(CGen3DPropsPropPage::kColorButton, &CGen3DPropsPropPage::OnColorButton)
    ON_BN_CLICKED(CGen3DPropsPropPage::kShowFrame, &CGen3DPropsPropPage::OnCheckClicked)
    ON_BN_CLICKED(CGen3DPropsPropPage::kLockMovements, &CGen3DPropsPropPage::OnCheckClicked)
    ON_BN_CLICKED(CGen3DPropsPropPage::kSizeButton, &CGen3DPropsPropPage::OnSize)
    ON_BN_CLICKED(CGen3DPropsPropPage::kPositionButton, &CGen3DPropsPropPage::OnPosition)
    ON_BN_CLICKED(CGen3DPropsPropPage::kOrientationButton, &CGen3DPropsPropPage::OnOrientation)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CGen3DPropsPropPage::CGen3DPropsPropPage() : CPropertyPage(IDD) {}

// Falls back to unit 1 when there is no object or the object is in no scene.
int CGen3DPropsPropPage::AngleUnit() const {
    GLBasicObject* object = sheet ? sheet->GetObject() : nullptr;
    return object && object->GetScene() ? object->GetScene()->GetAngleUnit() : 1;
}

// Renews only the two strings; the caller has to follow with UpdateData(FALSE) to show them. A
// description without a string becomes empty text, as a null pointer must not be assigned.
void CGen3DPropsPropPage::DescribePose() {
    MyString text;
    position.GetDescription(text, 0);
    positionText = text.GetString() ? text.GetString() : L"";
    MyString angles;
    orientation.GetDescription(angles, AngleUnit());
    orientationText = angles.GetString() ? angles.GetString() : L"";
}

// Takes copies, so that edits on this page reach the object only through ApplyToObject. Without an
// object the earlier values stay. The controls are not refreshed here; OnInitDialog fills them.
void CGen3DPropsPropPage::LoadFromObject(CRepr3DSheet* newSheet) {
    sheet = newSheet;
    GLBasicObject* object = sheet ? sheet->GetObject() : nullptr;
    if (!object) return;
    kind = object->GetKind();
    position.CopyValues(object->GetPosition());
    orientation.Copy(object->GetOrientation());
    // One check box stands for six locks: it is checked if at least one axis is locked, and
    // ApplyToObject gives its state to all six.
    lockMovements = 0;
    for (int axis = 0; axis < 6; ++axis)
        if (object->GetLock(axis)) lockMovements = 1;
    // Only a mesh has a scale and a colour; for other objects these two members are left alone.
    if (GLMesh* mesh = object->AsMesh()) {
        scale.CopyValues(mesh->GetMeshScale());
        color.CopyValuesFrom(mesh->GetColorValue());
    }
    showFrame = object->GetShowReferenceFrame();
}

BOOL CGen3DPropsPropPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);

    // Usable only after the base class's OnInitDialog, whose data exchange attaches `colorButton`
    // to its control.
    COXColorPickerCtrl& picker = colorButton.GetColorPickerCtrl();
    picker.SetDefaultButtonText(g_languageToggle.GetMessageOr(L"IDS_CURRENT_STRING", L"Current").c_str());
    picker.SetCustomButtonText(g_languageToggle.GetMessageOr(L"IDS_MORE_COLORS_STRING", L"More Colors...").c_str());
    double red = 0, green = 0, blue = 0, alpha = 1;
    color.GetValues(red, green, blue, alpha);
    const COLORREF shown = SceneColorRef(red, green, blue, 255.0);
    picker.SetDefaultColor(shown);
    colorButton.SetColor(shown);

    if (CSliderCtrl* slider = static_cast<CSliderCtrl*>(GetDlgItem(kSlider))) {
        slider->SetRange(0, 100);
        slider->SetTicFreq(10);
    }
    const double percent = alpha * 100.0;
    // Converting a double beyond the range of int is undefined, so such a value, or a NaN, which
    // fails both comparisons, gives 0. An alpha of 0.25 gives position 25; fractions are cut off.
    sliderPosition = percent > -2147483648.0 && percent < 2147483648.0 ? static_cast<int>(percent) : 0;
    kindEntry = EntryOfKind(kind);

    GLBasicObject* object = sheet ? sheet->GetObject() : nullptr;
    if (object) {
        GetDlgItem(kPositionButton)->EnableWindow(object->IsMovable(true));
        GetDlgItem(kOrientationButton)->EnableWindow(object->IsRotatable(true));
        DescribePose();
    } else {
        // Without an object there is no pose to edit or lock.
        for (int id : {kPositionButton, kOrientationButton, kLockMovements})
            GetDlgItem(id)->EnableWindow(FALSE);
    }
    // Last, when slider position, kind entry and texts have all been worked out.
    UpdateData(FALSE);
    return TRUE;
}

void CGen3DPropsPropPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    // Has to be part of the exchange: the first run ties the member to the button's window.
    DDX_Control(dx, kColorButton, colorButton);
    DDX_Slider(dx, kSlider, sliderPosition);
    DDX_CBIndex(dx, kKindCombo, kindEntry);
    DDX_Check(dx, kShowFrame, showFrame);
    DDX_Check(dx, kLockMovements, lockMovements);
    DDX_Text(dx, kPositionText, positionText);
    DDX_Text(dx, kOrientationText, orientationText);
}

// Reads the controls into the page's copies, then writes the copies to the object, and last swaps
// the object if another kind was chosen. Returns 0 if the exchange or the write fails; having no
// object counts as success.
int CGen3DPropsPropPage::ApplyToObject() {
    if (!UpdateData(TRUE)) return 0;
    kind = KindOfEntry(kindEntry);
    double red = 0, green = 0, blue = 0, alpha = 1;
    // Fetches the present alpha, because the picked colour has none and SetValues wants all four
    // components.
    color.GetValues(red, green, blue, alpha);
    const COLORREF picked = colorButton.GetColor();
    color.SetValues(ColorComponentByte(picked, 0) / 255.0, ColorComponentByte(picked, 1) / 255.0,
                    ColorComponentByte(picked, 2) / 255.0, alpha);
    // Alpha comes from the slider: position 25 gives 0.25.
    color.GetAlpha()->SetValue(sliderPosition / 100.0);

    GLBasicObject* object = sheet ? sheet->GetObject() : nullptr;
    if (!object) return 1;
    // A return inside the lambda leaves only the lambda; success is what WriteObject reports.
    const bool written = sheet->WriteObject([&] {
        if (GLMesh* mesh = object->AsMesh()) {
            mesh->GetMeshScale().CopyValues(scale);
            double r = 0, g = 0, b = 0, a = 1;
            color.GetValues(r, g, b, a);
            mesh->GetColorValue().SetValues(r, g, b, a);
        }
        object->SetShowReferenceFrame(showFrame, false);
        object->GetPosition().CopyValues(position);
        object->GetOrientation().Copy(orientation);
        for (int axis = 0; axis < 6; ++axis)
            object->SetLock(axis, lockMovements);
        // The same kind needs no new object; the values just set are enough.
        if (kind == object->GetKind()) {
            object->ReleaseGLResources();
            return;
        }
        GLBasicObject* created = GLReferenceObject::CreateObjectOfKind(kind, object->GetScene());
        // A kind that cannot be created is replaced by a block; if that fails too, the old object
        // stays with its new values.
        if (!created) created = GLReferenceObject::CreateObjectOfKind(GLBasicObject::kCube, object->GetScene());
        if (!created) return;
        if (!PutInPlaceOf(object, created)) {
            platform::Log(platform::LogLevel::Warning,
                          L"3D Representation: the new representation could not take the old one's place");
            // The new object found no place and no one else holds it, so it is deleted here and
            // the old one remains in use.
            delete created;
            return;
        }
        created->CopyTransformFrom(object);
        // The sheet has to let go of the old object before the next line deletes it. The transform
        // was copied even earlier, while that object still existed.
        sheet->SetObjectFromPage(created);
        delete object;
    });
    return written ? 1 : 0;
}

void CGen3DPropsPropPage::OnOK() {
    // Closing goes on only after a successful apply.
    if (ApplyToObject()) CPropertyPage::OnOK();
}

BOOL CGen3DPropsPropPage::OnApply() {
    // FALSE tells the sheet that the changes were not applied.
    if (!ApplyToObject()) return FALSE;
    RedrawOwnerEditor(sheet);
    return CPropertyPage::OnApply();
}

// Only brings up the page that fits the chosen kind; the object itself is exchanged later, in
// ApplyToObject.
void CGen3DPropsPropPage::OnKindChanged() {
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(kKindCombo));
    kind = KindOfEntry(combo ? combo->GetCurSel() : -1);
    if (sheet) sheet->ShowPageForKind(kind, 0);
    SetModified(TRUE);
}

// The colour is not fetched here: ApplyToObject asks the button for it.
void CGen3DPropsPropPage::OnColorButton() { SetModified(TRUE); }

void CGen3DPropsPropPage::OnHScroll(UINT code, UINT, CScrollBar*) {
    // Reacts once, at the end of a slider movement; ApplyToObject reads the final position.
    if (code == TB_ENDTRACK) SetModified(TRUE);
}

void CGen3DPropsPropPage::OnCheckClicked() { SetModified(TRUE); }

// The position dialog serves for the scale too, as both are edited as a set of coordinates. OK
// changes the page's copy, not the mesh.
void CGen3DPropsPropPage::OnSize() {
    CPositionDialog dialog(scale, this);
    if (dialog.DoModal() == IDOK) dialog.ApplyTo(scale);
    SetModified(TRUE);
}

void CGen3DPropsPropPage::OnPosition() {
    CPositionDialog dialog(position, this);
    if (dialog.DoModal() == IDOK) {
        // The other controls keep what was entered meanwhile.
        UpdateData(TRUE);
        dialog.ApplyTo(position);
        // After UpdateData(TRUE), which also reads the old text back into `positionText` and would
        // overwrite a new description.
        DescribePose();
        UpdateData(FALSE);
    }
    SetModified(TRUE);
}

void CGen3DPropsPropPage::OnOrientation() {
    // Uses the scene's angle unit, the same one DescribePose passes for the text on the page.
    COrientationDialog dialog(orientation, AngleUnit(), this);
    if (dialog.DoModal() == IDOK) {
        UpdateData(TRUE);
        dialog.CopyOrientationTo(orientation);
        // The object is drawn with an orthonormal matrix and its axes.
        orientation.UpdateMatrix(1);
        // Describes the orientation after its matrix has been updated, and after the exchange that
        // reloaded the old text.
        DescribePose();
        UpdateData(FALSE);
    }
    SetModified(TRUE);
}
