// The spring page of the representation sheet.

#include "multibody/Spring3DPropPage.h"

#include "foundation/LanguageToggle.h"
#include "foundation/MyString.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorInterface.h"
#include "multibody/OrientationDialog.h"
#include "multibody/PositionDialog.h"
#include "multibody/Repr3DSheet.h"
#include "platform/commctrl.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"
#include "scene/GLSpring.h"

namespace {

using SpringPage = CSpring3DPropPage;

// Edits a spring's shape and numbers and, through two further dialogs, the pose of either of its
// ends. Choices take effect at once: handlers call ApplyToObject to store the page's values and
// then LoadFromObject to show what the spring now holds. That order matters, as loading first
// would discard typed numbers. The selected tab decides whether start or end pose is shown and
// edited. Writes go through the sheet, which holds the render threads meanwhile.
constexpr DWORD kPageNumber = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kPageCheck = BS_AUTOCHECKBOX | WS_TABSTOP;

// The WS_GROUP flags separate the two sets of radio buttons: the Representation box ends the type
// group, and Dynamic Sizing ends the Tube and Spiral group. Without them the exchange would count
// buttons across both sets.
const platform::DialogItemTemplate kSpringPageItems[] = {
    {11330, L"IDC_SPRING_TYPE_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 7, 7, 112, 52, L"Spring Type"},
    {SpringPage::kStraight, L"IDC_STRAIGHT_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 15, 19,
     96, 10, L"Straight"},
    {SpringPage::kDualQuaternion, L"IDC_DUAL_QUATERNION_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 15, 31, 96, 10,
     L"Dual Quaternion"},
    {SpringPage::kTwist, L"IDC_TWIST_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 15, 43, 96, 10, L"Twist"},
    {11331, L"IDC_REPRESENTATION_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 126, 7, 113, 40, L"Representation"},
    {SpringPage::kTube, L"IDC_TUBE_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 134, 19, 96, 10,
     L"Tube"},
    {SpringPage::kSpiral, L"IDC_SPIRAL_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 134, 31, 96, 10, L"Spiral"},
    {SpringPage::kDynamicSizing, L"IDC_DYNAMIC_SIZING_CHECK", WC_BUTTON, kPageCheck | WS_GROUP, 0, 128, 50, 100, 10,
     L"Dynamic Sizing"},
    {SpringPage::kUpperClosed, L"IDC_UPPER_CLOSED_CHECK", WC_BUTTON, kPageCheck, 0, 9, 65, 100, 10,
     L"Upper Side Closed"},
    {SpringPage::kLowerClosed, L"IDC_LOWER_CLOSED_CHECK", WC_BUTTON, kPageCheck, 0, 128, 65, 100, 10,
     L"Lower Side Closed"},
    {11332, L"IDC_WIRE_RADIUS_STATIC", WC_STATIC, SS_LEFT, 0, 9, 83, 60, 8, L"Wire Radius:"},
    {SpringPage::kWireRadius, nullptr, WC_EDIT, kPageNumber, 0, 72, 81, 50, 12, L""},
    {11333, L"IDC_REST_RADIUS_STATIC", WC_STATIC, SS_LEFT, 0, 128, 83, 60, 8, L"Radius at rest:"},
    {SpringPage::kRestRadius, nullptr, WC_EDIT, kPageNumber, 0, 189, 81, 50, 12, L""},
    {11334, L"IDC_TURNS_STATIC", WC_STATIC, SS_LEFT, 0, 9, 101, 60, 8, L"Nr. Turns:"},
    {SpringPage::kTurns, nullptr, WC_EDIT, kPageNumber, 0, 72, 99, 50, 12, L""},
    {11335, L"IDC_SEGMENTS_STATIC", WC_STATIC, SS_LEFT, 0, 128, 101, 60, 8, L"Nr. Segments:"},
    {SpringPage::kSegments, nullptr, WC_EDIT, kPageNumber, 0, 189, 99, 50, 12, L""},
    {11336, L"IDC_CIRCLE_ELEMENTS_STATIC", WC_STATIC, SS_LEFT, 0, 9, 119, 60, 8, L"Circle Elements:"},
    {SpringPage::kCircleElements, nullptr, WC_EDIT, kPageNumber, 0, 72, 117, 50, 12, L""},
    {SpringPage::kPositionText, L"IDC_POSITION_STRING", WC_STATIC, SS_LEFT, 0, 14, 156, 150, 8, L""},
    {SpringPage::kOrientationText, L"IDC_ORIENTATION_STRING", WC_STATIC, SS_LEFT, 0, 14, 166, 150, 32, L""},
    {SpringPage::kPosition, L"IDC_POSITION_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 175, 154, 56, 14,
     L"Position"},
    {SpringPage::kOrientation, L"IDC_ORIENTATION_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 175, 172, 56,
     14, L"Orientation"},
    {SpringPage::kPoseTab, nullptr, WC_TABCONTROL, WS_TABSTOP, 0, 7, 138, 232, 66, L""},
};
const platform::DialogTemplate kSpringPageTemplate = {
    SpringPage::IDD, L"IDD_SPRING_PROPERTY_PAGE", WS_CHILD | WS_CAPTION, 0, 0, 0, 246, 210, L"Spring Properties", 8,
    L"MS Shell Dlg", PLATFORM_ITEMS(kSpringPageItems)};
const platform::ResourceEntry kSpringPageResources[] = {PLATFORM_DIALOG(kSpringPageTemplate)};
PLATFORM_MODULE_RESOURCES(kSpringPageResources);

// Turns a null string into empty text, as a std::wstring cannot be built from null.
std::wstring PlainText(const MyString& text) { return text.GetString() ? text.GetString() : L""; }

}  // namespace

IMPLEMENT_DYNCREATE(CSpring3DPropPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CSpring3DPropPage, CPropertyPage)
ON_BN_CLICKED(CSpring3DPropPage::kStraight, &CSpring3DPropPage::OnChoice)
ON_BN_CLICKED(CSpring3DPropPage::kDualQuaternion, &CSpring3DPropPage::OnChoice)
ON_BN_CLICKED(CSpring3DPropPage::kTwist, &CSpring3DPropPage::OnChoice)
ON_BN_CLICKED(CSpring3DPropPage::kTube, &CSpring3DPropPage::OnChoice)
ON_BN_CLICKED(CSpring3DPropPage::kSpiral, &CSpring3DPropPage::OnChoice)
ON_BN_CLICKED(CSpring3DPropPage::kUpperClosed, &CSpring3DPropPage::OnChoice)
ON_BN_CLICKED(CSpring3DPropPage::kLowerClosed, &CSpring3DPropPage::OnChoice)
ON_BN_CLICKED(CSpring3DPropPage::kDynamicSizing, &CSpring3DPropPage::OnChoice)
ON_BN_CLICKED(CSpring3DPropPage::kPosition, &CSpring3DPropPage::OnPosition)
ON_BN_CLICKED(CSpring3DPropPage::kOrientation, &CSpring3DPropPage::OnOrientation)
ON_NOTIFY(TCN_SELCHANGE, CSpring3DPropPage::kPoseTab, &CSpring3DPropPage::OnTabChanged)
END_MESSAGE_MAP()

CSpring3DPropPage::CSpring3DPropPage() : CPropertyPage(IDD) {}

GLSpring* CSpring3DPropPage::SheetSpring() const {
    return SheetObjectOfKind<GLSpring>(sheet, GLBasicObject::kSpring);
}

// Asks the model behind the sheet's editor and falls back to the page's own angleUnit if any link
// of that chain is null.
int CSpring3DPropPage::AngleUnit() const {
    BodyEditorInterface* editor = sheet ? sheet->GetEditorInterface() : nullptr;
    BodyEditor* model = editor ? editor->GetModel() : nullptr;
    return model ? model->GetAngleType() : angleUnit;
}

void CSpring3DPropPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    // Attaches the tabs member to its control, which has to happen before any call on tabs. The
    // base class's OnInitDialog runs the first exchange, so OnInitDialog can use tabs right after
    // it.
    DDX_Control(dx, kPoseTab, tabs);
    // Stores the position within the group: Straight is 0, Dual Quaternion 1 and Twist 2. Changing
    // the button order in the template changes the meaning of the stored number.
    DDX_Radio(dx, kStraight, springType);
    DDX_Radio(dx, kTube, representation);
    DDX_Check(dx, kDynamicSizing, dynamicSizing);
    DDX_Check(dx, kUpperClosed, upperClosed);
    DDX_Check(dx, kLowerClosed, lowerClosed);
    DDX_Text(dx, kWireRadius, wireRadius);
    DDX_Text(dx, kRestRadius, restRadius);
    DDX_Text(dx, kTurns, turns);
    DDX_Text(dx, kSegments, segments);
    DDX_Text(dx, kCircleElements, circleElements);
    DDX_Text(dx, kPositionText, positionText);
    DDX_Text(dx, kOrientationText, orientationText);
}

// Shows the spring's present state, overwriting whatever is in the controls; callers with unsaved
// input run ApplyToObject first. Without a spring the members keep their values and are shown as
// they are.
void CSpring3DPropPage::LoadFromObject() {
    // Both the tab selection and the controls below need the window. OnInitDialog calls again once
    // it exists.
    if (!m_hWnd) return;
    if (GLSpring* spring = SheetSpring()) {
        springType = spring->SpringType;
        representation = spring->SpringRepresentation;
        dynamicSizing = spring->DynamicSizing;
        // Closed belongs to the upper side and ClosedCopy to the lower; ApplyToObject has to keep
        // the same pairing.
        upperClosed = spring->Closed;
        lowerClosed = spring->ClosedCopy;
        wireRadius = spring->GetWireRadius();
        restRadius = spring->RestRadius;
        turns = spring->NrTurns;
        segments = spring->GetSpringAccuracy();
        circleElements = spring->GetCircleElements();
        // Tab 0 is the start and tab 1 the end, in the order OnInitDialog inserts them.
        const bool end = tabs.GetCurSel() == 1;
        MyString position, orientation;
        (end ? spring->GetEndPosition() : spring->GetPosition()).GetDescription(position, AngleUnit());
        (end ? spring->GetEndOrientation() : spring->GetOrientation()).GetDescription(orientation, AngleUnit());
        positionText = PlainText(position);
        orientationText = PlainText(orientation);
    }
    // The tab, both buttons and both texts are shown or hidden together, as the sheet can switch
    // off the whole pose part.
    const int show = showPositionControls ? SW_SHOW : SW_HIDE;
    for (int id : {kPoseTab, kPosition, kOrientation, kPositionText, kOrientationText})
        GetDlgItem(id)->ShowWindow(show);
    UpdateData(FALSE);
}

// Stores the page's values in the spring and redraws the editor. The pose is not among them; it is
// written by OnPosition and OnOrientation.
void CSpring3DPropPage::ApplyToObject() {
    // If a box holds text that is no number, nothing is written, so the spring never gets half of
    // the input. With no window there is nothing to read and the members are used as they stand.
    if (m_hWnd && !UpdateData(TRUE)) return;
    GLSpring* spring = SheetSpring();
    if (!spring) return;
    sheet->WriteObject([&] {
        spring->SpringType = springType;
        spring->SpringRepresentation = representation;
        spring->DynamicSizing = dynamicSizing;
        spring->SetWireRadius(wireRadius);
        spring->SetSpringAccuracy(segments);
        spring->SetCircleElements(circleElements);
        spring->NrTurns = turns;
        spring->RestRadius = restRadius;
        spring->Closed = upperClosed;
        spring->ClosedCopy = lowerClosed;
        // Drops what was drawn from the old values, still under the lock, so no render thread is
        // using it.
        spring->ReleaseGLResources();
    });
    RedrawOwnerEditor(sheet);
}

// If the input could not be read, the reload puts the spring's own values back, undoing the click
// as well.
void CSpring3DPropPage::OnChoice() {
    ApplyToObject();
    LoadFromObject();
}

void CSpring3DPropPage::OnPosition() {
    GLSpring* spring = SheetSpring();
    if (!spring) return;
    // A reference into the spring itself, not a copy, so the spring has to outlive the modal
    // dialog below. The tab is read once, before the dialog opens.
    GLPosition& target = tabs.GetCurSel() == 1 ? spring->GetEndPosition() : spring->GetPosition();
    CPositionDialog dialog(target, this);
    if (dialog.DoModal() != IDOK) return;
    // The dialog worked on its own numbers, so this is the moment the spring's position changes,
    // and cancelling leaves it untouched.
    sheet->WriteObject([&] { dialog.ApplyTo(target); });
    // Saves numbers typed on the page before the reload would replace them, and redraws the editor
    // with the new position.
    ApplyToObject();
    LoadFromObject();
}

void CSpring3DPropPage::OnOrientation() {
    GLSpring* spring = SheetSpring();
    if (!spring) return;
    GLOrientation& target = tabs.GetCurSel() == 1 ? spring->GetEndOrientation() : spring->GetOrientation();
    // Takes the angle unit as well, so that angles are entered in the same unit in which the page
    // describes them.
    COrientationDialog dialog(target, AngleUnit(), this);
    if (dialog.DoModal() != IDOK) return;
    // Copies the result into the spring's own orientation under the lock, following the same steps
    // as OnPosition.
    sheet->WriteObject([&] { dialog.CopyOrientationTo(target); });
    ApplyToObject();
    LoadFromObject();
}

// The notification arrives after the selection has changed, so the reload describes the newly
// chosen end. Storing first keeps numbers typed on the other tab, since both tabs share the same
// edit boxes.
void CSpring3DPropPage::OnTabChanged(NMHDR*, LRESULT* result) {
    ApplyToObject();
    LoadFromObject();
    *result = 0;
}

BOOL CSpring3DPropPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // A page shown first was never given the sheet: it is the sheet it is in.
    if (!sheet) sheet = dynamic_cast<CRepr3DSheet*>(GetSheet());
    // The tabs and their selection must be in place before LoadFromObject, which reads the
    // selection to choose the end it describes.
    tabs.InsertItem(0, L"Start Position/Orientation");
    tabs.InsertItem(1, L"End Position/Orientation");
    tabs.SetCurSel(0);
    LoadFromObject();
    g_languageToggle.TranslateWindow(this, IDD);
    return TRUE;
}

void CSpring3DPropPage::OnOK() { ApplyToObject(); }

// Unlike a choice on the page, typing into a number box stores nothing by itself; such input
// reaches the spring here, in OnOK or with the next choice, tab change or confirmed pose dialog.
BOOL CSpring3DPropPage::OnApply() {
    ApplyToObject();
    RedrawOwnerEditor(sheet);
    return CPropertyPage::OnApply();
}
