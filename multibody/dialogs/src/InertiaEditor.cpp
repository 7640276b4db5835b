// The inertia editor's template, its exchange with the copy and the offset's
// two dialogs.

#include "multibody/InertiaEditor.h"

#include "foundation/LanguageToggle.h"
#include "foundation/MyString.h"
#include "multibody/OrientationDialog.h"
#include "multibody/PositionDialog.h"
#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"

namespace {

// The four number edits share this style; the automatic scroll lets a number longer than the box
// still be typed in full.
constexpr DWORD kInertiaEditStyle = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// One row of three entries from a single y. Label and unit sit 2 units lower than the edit, so
// that text 8 high lines up in a box 14 high: for y = 20 the edit spans 20 to 34 and the texts 22
// to 30.
#define INERTIA_ROW(labelId, labelName, label, editId, unitId, unitName, unit, y)                       \
    {labelId, labelName, WC_STATIC, SS_LEFT, 0, 15, (y) + 2, 30, 8, label},                             \
        {editId, nullptr, WC_EDIT, kInertiaEditStyle, 0, 48, (y), 100, 14, L""},                        \
        {unitId, unitName, WC_STATIC, SS_LEFT, 0, 152, (y) + 2, 40, 8, unit}

// The order of entries matters. WS_GROUP on the first radio button opens a group and WS_GROUP on
// the Position button ends it, so exactly two radio buttons exclude each other and DDX_Radio
// numbers them 0 and 1. A control put between them would change that numbering.
const platform::DialogItemTemplate kInertiaItems[] = {
    {CInertiaEditor::kParametersGroup, L"IDC_INERTIA_PARAMS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 248, 84,
     L"Inertia Parameters in Center of Mass"},
    INERTIA_ROW(CInertiaEditor::kMassLabel, L"IDC_MASS_STATIC", L"Mass:", CInertiaEditor::kMassEdit,
                CInertiaEditor::kMassUnit, L"IDC_KG_STATIC", L"{kg}", 20),
    INERTIA_ROW(CInertiaEditor::kIxxLabel, L"IDC_IXX_STATIC", L"Ixx:", CInertiaEditor::kIxxEdit,
                CInertiaEditor::kIxxUnit, L"IDC_KGM2_STATIC", L"{kg.m2}", 37),
    INERTIA_ROW(CInertiaEditor::kIyyLabel, L"IDC_IYY_STATIC", L"Iyy:", CInertiaEditor::kIyyEdit,
                CInertiaEditor::kIyyUnit, L"IDC_KGM2_STATIC2", L"{kg.m2}", 54),
    INERTIA_ROW(CInertiaEditor::kIzzLabel, L"IDC_IZZ_STATIC", L"Izz:", CInertiaEditor::kIzzEdit,
                CInertiaEditor::kIzzUnit, L"IDC_KGM2_STATIC3", L"{kg.m2}", 71),
    {CInertiaEditor::kGlobalParameterCheck, L"IDC_GLOBAL_PARAM_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 7,
     96, 120, 10, L"As Global Parameter"},
    {CInertiaEditor::kCentreGroup, L"IDC_COM_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 110, 248, 66, L"Center of Mass"},
    {CInertiaEditor::kInBodyReferenceRadio, L"IDC_COM_RADIO1", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP,
     0, 15, 122, 90, 10, L"In Body Reference"},
    {CInertiaEditor::kOffsetRadio, L"IDC_COM_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 110, 122, 60, 10, L"Offset"},
    {CInertiaEditor::kPositionButton, L"IDC_POSITION_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, 15,
     136, 50, 14, L"Position"},
    {CInertiaEditor::kPositionText, L"IDC_POSITION_STRING", WC_STATIC, SS_LEFT, 0, 70, 139, 180, 8, L""},
    {CInertiaEditor::kOrientationButton, L"IDC_ORIENTATION_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 15, 155,
     50, 14, L"Orientation"},
    {CInertiaEditor::kOrientationText, L"IDC_ORIENTATION_STRING", WC_STATIC, SS_LEFT, 0, 70, 153, 180, 20, L""},
    {IDOK, nullptr, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 151, 181, 50, 14, L"OK"},
    {IDCANCEL, nullptr, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 205, 181, 50, 14, L"Cancel"},
};
#undef INERTIA_ROW
const platform::DialogTemplate kInertiaTemplate = {
    CInertiaEditor::IDD, L"IDD_INERTIA_EDITOR_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
    262, 201, L"Inertia Editor", 8, L"MS Sans Serif", PLATFORM_ITEMS(kInertiaItems)};
const platform::ResourceEntry kInertiaEditorResources[] = {PLATFORM_DIALOG(kInertiaTemplate)};
PLATFORM_MODULE_RESOURCES(kInertiaEditorResources);

}  // namespace

// Only the radio buttons and the two push buttons report clicks. Text typed in the number edits
// and the state of the check box are picked up when UpdateControls next reads the window.
BEGIN_MESSAGE_MAP(CInertiaEditor, CDialog)
    ON_BN_CLICKED(CInertiaEditor::kInBodyReferenceRadio, &CInertiaEditor::OnCentreClicked)
    ON_BN_CLICKED(CInertiaEditor::kOffsetRadio, &CInertiaEditor::OnCentreClicked)
    ON_BN_CLICKED(CInertiaEditor::kPositionButton, &CInertiaEditor::OnPosition)
    ON_BN_CLICKED(CInertiaEditor::kOrientationButton, &CInertiaEditor::OnOrientation)
END_MESSAGE_MAP()

CInertiaEditor::CInertiaEditor(const InertiaData& source, int type, CWnd* parent)
    : CDialog(IDD, parent), angleType(type) {
    // All editing happens on this copy; the source is const and is not touched here.
    data.Copy(source);
}

BOOL CInertiaEditor::OnInitDialog() {
    // The base class already runs one exchange towards the controls, with the fields as they were
    // constructed, so the values loaded below need the further UpdateData(FALSE).
    CDialog::OnInitDialog();
    Ixx = data.Ixx;
    Iyy = data.Iyy;
    Izz = data.Izz;
    mass = data.Mass;
    globalParameter = data.GenerateGlobalParam;
    // The radio index runs opposite to the flag: a set COMInReference gives 0, the body reference
    // button, and a clear one gives 1, the offset button.
    centreChoice = data.COMInReference ? 0 : 1;
    g_languageToggle.TranslateWindow(this, IDD);
    // This has to come before UpdateControls, which starts by reading the controls back; without
    // it the stale contents of the window would overwrite the fields just loaded.
    UpdateData(FALSE);
    UpdateControls();
    return TRUE;
}

// Runs in both directions, as dx says. A number that cannot be parsed makes the surrounding
// UpdateData(TRUE) return FALSE, which is what UpdateControls tests.
void CInertiaEditor::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kIxxEdit, Ixx);
    DDX_Text(dx, kIyyEdit, Iyy);
    DDX_Text(dx, kIzzEdit, Izz);
    DDX_Text(dx, kMassEdit, mass);
    // Both description texts are also read back when saving, but UpdateControls clears and
    // rebuilds them right after, so the window is not their source.
    DDX_Text(dx, kPositionText, positionText);
    DDX_Text(dx, kOrientationText, orientationText);
    DDX_Radio(dx, kInBodyReferenceRadio, centreChoice);
    DDX_Check(dx, kGlobalParameterCheck, globalParameter);
}

// Moves the window into the copy, rebuilds the descriptions and the enabling from it, then writes
// the window again. Returns 0 when a number does not read, with the copy unchanged, and 1
// otherwise.
int CInertiaEditor::UpdateControls() {
    // A number that does not read leaves every field as typed, so that the
    // person can mend it.
    if (!UpdateData(TRUE)) return 0;
    data.Ixx = Ixx;
    data.Iyy = Iyy;
    data.Izz = Izz;
    data.Mass = mass;
    positionText.clear();
    orientationText.clear();
    // The descriptions are built just for an offset centre; with the body reference chosen both
    // texts stay empty.
    if (centreChoice == 1) {
        data.COMInReference = 0;
        MyString text;
        data.position.GetDescription(text, angleType);
        positionText = text.GetString() ? text.GetString() : L"";
        // One string object serves both descriptions, so it is emptied before the second.
        text.Empty();
        data.orientation.GetDescription(text, angleType);
        orientationText = text.GetString() ? text.GetString() : L"";
    } else {
        // Choice 0 stores 1, and no choice at all (-1) stores 0. Position and orientation stay in
        // the copy, so going back to the offset shows them again.
        data.COMInReference = centreChoice == 0 ? 1 : 0;
    }
    data.GenerateGlobalParam = globalParameter;
    const BOOL offset = centreChoice == 1 ? TRUE : FALSE;
    // The buttons and their texts are usable just while the offset is chosen.
    for (int id : {kPositionButton, kOrientationButton, kPositionText, kOrientationText})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(offset);
    UpdateData(FALSE);
    return 1;
}

// Cancel leaves the position as it was. After OK it is stored first, and UpdateControls then
// refreshes its description.
void CInertiaEditor::OnPosition() {
    CPositionDialog dialog(data.position, this);
    if (dialog.DoModal() != IDOK) return;
    dialog.ApplyTo(data.position);
    UpdateControls();
}

// Works like OnPosition, but also hands over the angle type, the same one used for the
// descriptions.
void CInertiaEditor::OnOrientation() {
    COrientationDialog dialog(data.orientation, angleType, this);
    if (dialog.DoModal() != IDOK) return;
    dialog.CopyOrientationTo(data.orientation);
    UpdateControls();
}

// A number that does not read keeps the dialog open. Otherwise the copy is up to date before the
// base class closes the dialog with IDOK.
void CInertiaEditor::OnOK() {
    if (!UpdateControls()) return;
    CDialog::OnOK();
}
