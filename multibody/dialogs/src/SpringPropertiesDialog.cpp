// The spring properties dialog.

#include "multibody/SpringPropertiesDialog.h"

#include "FoldingButtons.h"

#include "foundation/LanguageToggle.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "foundation/StringHelpers.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/ChooseBodyDialog.h"
#include "multibody/ConnectionPointList.h"
#include "multibody/DialogPosition.h"
#include "multibody/HelpTopic.h"
#include "multibody/HingePoint3D.h"
#include "multibody/MatrixEditor.h"
#include "multibody/OrientationDialog.h"
#include "multibody/PositionDialog.h"
#include "multibody/Spring3D.h"
#include "platform/app.h"
#include "platform/commctrl.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"

namespace {

using SpringDialog = CSpringPropertiesDialog;

constexpr DWORD kSpringButton = BS_PUSHBUTTON | WS_TABSTOP;
// Items with this style start hidden. ShowAdvanced shows or hides them, and the "(Automatically
// Assigned)" note also depends on the constraint state read in UpdateControls.
constexpr DWORD kSpringAdvanced = PLATFORM_ITEM_HIDDEN;

// Item order matters for the radio buttons. WS_GROUP on the first radio opens its group and
// WS_GROUP on the push button after the last one closes it, so "Spring Values" ends the type pair
// and "Swap Connection Points" ends the direction pair. DDX_Radio walks such a group to find its
// index, so an item put between them must keep these borders.
const platform::DialogItemTemplate kSpringItems[] = {
    {11210, L"IDC_SPRING_NAME_STATIC", WC_STATIC, SS_LEFTNOWORDWRAP, 0, 7, 9, 52, 8, L"Spring Name:"},
    {SpringDialog::kName, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 60, 7, 130, 12, L""},
    {11211, L"IDC_HINGE_POINTS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 24, 256, 112, L"Connection Points"},
    {SpringDialog::kConnectionList, nullptr, WC_LISTVIEW,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS | WS_BORDER | WS_TABSTOP, 0, 14, 36, 165, 62,
     L""},
    {SpringDialog::kBreakConnection, L"IDC_BREAK_CONNECTION_BUTTON", WC_BUTTON, kSpringButton, 0, 185, 36, 71, 14,
     L"Break Connection"},
    {SpringDialog::kEditName, L"IDC_EDIT_NAME_BUTTON", WC_BUTTON, kSpringButton, 0, 185, 54, 71, 14, L"Edit Name"},
    {SpringDialog::kConnectionPosition, L"IDC_HINGE_POS_BUTTON", WC_BUTTON, kSpringButton, 0, 185, 72, 71, 14,
     L"Position"},
    {SpringDialog::kConnectionOrientation, L"IDC_HINGE_ORI_BUTTON", WC_BUTTON, kSpringButton, 0, 185, 90, 71, 14,
     L"Orientation"},
    {SpringDialog::kConnectionPositionText, L"IDC_POSITION_STRING", WC_STATIC, SS_LEFT, 0, 14, 102, 242, 8, L""},
    {SpringDialog::kConnectionOrientationText, L"IDC_ORIENTATION_STRING", WC_STATIC, SS_LEFT, 0, 14, 112, 242, 20,
     L""},
    {SpringDialog::kSpringPositionText, L"IDC_SPRING_POSITION_STRING", WC_STATIC, SS_LEFT, 0, 14, 158, 165, 8, L""},
    {SpringDialog::kSpringOrientationText, L"IDC_SPRING_ORIENTATION_STRING", WC_STATIC, SS_LEFT, 0, 14, 168, 165, 36,
     L""},
    {SpringDialog::kSpringPosition, L"IDC_SPRING_POS_BUTTON", WC_BUTTON, kSpringButton, 0, 185, 156, 71, 14,
     L"Position"},
    {SpringDialog::kSpringOrientation, L"IDC_SPRING_ORI_BUTTON", WC_BUTTON, kSpringButton, 0, 185, 174, 71, 14,
     L"Orientation"},
    {SpringDialog::kLocked, L"IDC_INIT_VAL_LOCKED_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 187, 194, 60,
     10, L"Locked"},
    {SpringDialog::kPoseTab, nullptr, WC_TABCONTROL, WS_TABSTOP, 0, 7, 140, 256, 70, L""},
    {11212, L"IDC_SPRING_TYPE_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 7, 214, 256, 26, L"Spring Type"},
    {SpringDialog::kDualQuaternion, L"IDC_DUAL_QUATERNION_RADIO", WC_BUTTON,
     BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 14, 226, 110, 10, L"Dual Quaternion Spring"},
    {SpringDialog::kTwist, L"IDC_TWIST_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 130, 226, 110, 10, L"Twist Spring"},
    {SpringDialog::kSpringValues, L"IDC_SPRING_VALUES_BUTTON", WC_BUTTON, kSpringButton | WS_GROUP, 0, 7, 246, 55,
     14, L"Spring Values"},
    {SpringDialog::kMoreLess, L"IDC_MORE_LESS_BUTTON", WC_BUTTON, kSpringButton, 0, 66, 246, 45, 14, L"More >>"},
    {SpringDialog::kConstraint, L"IDC_CONSTRAINT_JOINT_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP,
     kSpringAdvanced, 7, 268, 100, 10, L"As Constraint Joint"},
    {SpringDialog::kAutomatic, L"IDC_AUTOMATIC_STATIC", WC_STATIC, SS_LEFT, kSpringAdvanced, 110, 269, 100, 8,
     L"(Automatically Assigned)"},
    {SpringDialog::kDirectionGroup, L"IDC_DIRECTION_STATIC", WC_BUTTON, BS_GROUPBOX, kSpringAdvanced, 7, 282, 200,
     44, L"Direction (using order of Connection Points)"},
    {SpringDialog::kForwards, L"IDC_FORWARDS_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP,
     kSpringAdvanced, 14, 296, 80, 10, L"Forwards"},
    {SpringDialog::kBackwards, L"IDC_BACKWARDS_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, kSpringAdvanced, 14, 310, 80,
     10, L"Backwards"},
    {SpringDialog::kSwap, L"IDC_SWAP_BUTTON", WC_BUTTON, kSpringButton | WS_GROUP, kSpringAdvanced, 100, 301, 100,
     14, L"Swap Connection Points"},
    {SpringDialog::kHelp, L"IDC_HELP_BUTTON", WC_BUTTON, kSpringButton, 0, 118, 246, 45, 14, L"Help"},
    {IDCANCEL, nullptr, WC_BUTTON, kSpringButton, 0, 168, 246, 45, 14, L"Cancel"},
    {IDOK, nullptr, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 218, 246, 45, 14, L"OK"},
};
// The height has room for the advanced part: the direction group ends at 282 + 44 = 326 of 333
// units, below the button row at 246.
const platform::DialogTemplate kSpringTemplate = {
    SpringDialog::IDD, L"IDD_SPRING_PROPERTIES_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
    270, 333, L"Spring Properties", 8, L"MS Shell Dlg", PLATFORM_ITEMS(kSpringItems)};
const platform::ResourceEntry kSpringResources[] = {PLATFORM_DIALOG(kSpringTemplate)};
PLATFORM_MODULE_RESOURCES(kSpringResources);

// Section and entry under which the window position is kept. OnInitDialog and DestroyWindow must
// use the same pair, or a saved position is not found again.
const wchar_t kSpringSection[] = L"DialogProps";
const wchar_t kSpringPlace[] = L"SpringPropertiesDialog";
const wchar_t kSpringCaption[] = L"Gyrant Editor";

// Turns a null string pointer into an empty text, because building a std::wstring from null is
// undefined.
std::wstring Plain(const MyString& text) { return text.GetString() ? text.GetString() : L""; }

}  // namespace

// The list also sends its notifications for changes made by the program, so refilling it in
// UpdateControls reaches OnItemChanged; the busy flag stops that loop. The name box and the Locked
// check have no entry here: their values are picked up when another handler or OnOK calls
// ApplyControls.
BEGIN_MESSAGE_MAP(CSpringPropertiesDialog, CDialog)
ON_NOTIFY(LVN_BEGINLABELEDIT, CSpringPropertiesDialog::kConnectionList, &CSpringPropertiesDialog::OnBeginLabelEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CSpringPropertiesDialog::kConnectionList, &CSpringPropertiesDialog::OnEndLabelEdit)
ON_NOTIFY(LVN_KEYDOWN, CSpringPropertiesDialog::kConnectionList, &CSpringPropertiesDialog::OnListKey)
ON_NOTIFY(NM_CLICK, CSpringPropertiesDialog::kConnectionList, &CSpringPropertiesDialog::OnListClick)
ON_NOTIFY(LVN_ITEMCHANGING, CSpringPropertiesDialog::kConnectionList, &CSpringPropertiesDialog::OnItemChanging)
ON_NOTIFY(LVN_ITEMCHANGED, CSpringPropertiesDialog::kConnectionList, &CSpringPropertiesDialog::OnItemChanged)
ON_NOTIFY(TCN_SELCHANGE, CSpringPropertiesDialog::kPoseTab, &CSpringPropertiesDialog::OnTabChanged)
ON_BN_CLICKED(CSpringPropertiesDialog::kEditName, &CSpringPropertiesDialog::OnEditName)
ON_BN_CLICKED(CSpringPropertiesDialog::kConnectionPosition, &CSpringPropertiesDialog::OnConnectionPosition)
ON_BN_CLICKED(CSpringPropertiesDialog::kConnectionOrientation, &CSpringPropertiesDialog::OnConnectionOrientation)
ON_BN_CLICKED(CSpringPropertiesDialog::kConstraint, &CSpringPropertiesDialog::OnConstraint)
ON_BN_CLICKED(CSpringPropertiesDialog::kForwards, &CSpringPropertiesDialog::OnDirection)
ON_BN_CLICKED(CSpringPropertiesDialog::kBackwards, &CSpringPropertiesDialog::OnDirection)
ON_BN_CLICKED(CSpringPropertiesDialog::kMoreLess, &CSpringPropertiesDialog::OnMoreLess)
ON_BN_CLICKED(CSpringPropertiesDialog::kSwap, &CSpringPropertiesDialog::OnSwap)
ON_BN_CLICKED(CSpringPropertiesDialog::kBreakConnection, &CSpringPropertiesDialog::OnBreakConnection)
ON_BN_CLICKED(CSpringPropertiesDialog::kSpringValues, &CSpringPropertiesDialog::OnSpringValues)
ON_BN_CLICKED(CSpringPropertiesDialog::kSpringPosition, &CSpringPropertiesDialog::OnSpringPosition)
ON_BN_CLICKED(CSpringPropertiesDialog::kSpringOrientation, &CSpringPropertiesDialog::OnSpringOrientation)
ON_BN_CLICKED(CSpringPropertiesDialog::kDualQuaternion, &CSpringPropertiesDialog::OnSpringType)
ON_BN_CLICKED(CSpringPropertiesDialog::kTwist, &CSpringPropertiesDialog::OnSpringType)
ON_BN_CLICKED(CSpringPropertiesDialog::kHelp, &CSpringPropertiesDialog::OnHelp)
ON_WM_MOVE()
ON_WM_SIZE()
END_MESSAGE_MAP()

CSpringPropertiesDialog::CSpringPropertiesDialog(Spring3DData* spring, CWnd* parent)
    : CDialog(IDD, parent), spring(spring) {}

// Runs in both directions: UpdateData(TRUE) reads the controls into the members, UpdateData(FALSE)
// writes them back. DDX_Radio gives the zero-based place in the group, so direction is 0 for
// Forwards and 1 for Backwards, and springType is 0 for Dual Quaternion and 1 for Twist.
void CSpringPropertiesDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kConnectionList, list);
    DDX_Control(dx, kPoseTab, tabs);
    DDX_Text(dx, kName, name);
    DDX_Text(dx, kConnectionPositionText, connectionPositionText);
    DDX_Text(dx, kConnectionOrientationText, connectionOrientationText);
    DDX_Text(dx, kSpringPositionText, springPositionText);
    DDX_Text(dx, kSpringOrientationText, springOrientationText);
    DDX_Check(dx, kConstraint, constraint);
    DDX_Check(dx, kLocked, locked);
    DDX_Radio(dx, kForwards, direction);
    DDX_Radio(dx, kDualQuaternion, springType);
}

// Angle type of the owning model, used for the descriptions in UpdateControls; 1 when there is no
// spring or no model.
int CSpringPropertiesDialog::AngleUnit() const {
    BodyEditor* model = spring ? spring->GetOwnerModel() : nullptr;
    return model ? model->GetAngleType() : 1;
}

// Returns -1 when the list has no window yet or nothing is selected. The list is single-selection,
// so the first selected row is the only one.
int CSpringPropertiesDialog::SelectedRow() const {
    if (!list.GetSafeHwnd()) return -1;
    void* position = list.GetFirstSelectedItemPosition();
    return position ? list.GetNextSelectedItem(position) : -1;
}

// Each row carries its point as item data, set when UpdateControls inserts it. Go through this and
// not through the row number: null and inactive points get no row, so with an inactive point at
// index 0 the first row stands for index 1 of the spring's list.
HingePoint3D* CSpringPropertiesDialog::SelectedPoint() const {
    const int row = SelectedRow();
    return row >= 0 ? reinterpret_cast<HingePoint3D*>(list.GetItemData(row)) : nullptr;
}

// Loads the members and controls from the spring. A nonzero rebuild also refills the list; zero
// leaves the rows alone and refreshes what depends on the selection. The name, type, direction,
// constraint and Locked members are overwritten, so input that has to survive must have gone
// through ApplyControls before.
void CSpringPropertiesDialog::UpdateControls(int rebuild) {
    if (busy || !spring) return;
    // Clearing the list and selecting a row send notifications at once. While busy is set,
    // OnItemChanged, ApplyControls and a nested UpdateControls do nothing, so half-loaded values
    // are not written to the spring.
    busy = 1;
    name = Plain(spring->GetName());
    // The spring's numbering is the reverse of the radio order: type 0 is radio 1 (Twist), and
    // other values are radio 0. ApplyControls turns it back, so radio 0 is stored as 1 and loads
    // as radio 0 again.
    springType = spring->GetSpringType() == 0 ? 1 : 0;
    const MyArray<HingePoint3D*>& points = spring->GetHingePointList();
    // Taken before the list is emptied, since DeleteAllItems drops the selection.
    const int selected = SelectedRow();
    if (rebuild) {
        list.DeleteAllItems();
        for (int i = 0; i < points.GetCount(); ++i) {
            HingePoint3D* point = points.GetAt(i);
            if (!point || !point->IsActive()) continue;
            Body3D* body = point->GetBody();
            // Image 0 marks a point with a body, image 1 one without. Appending at the current
            // count keeps the rows gapless when points were skipped.
            const int row = list.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, list.GetItemCount(),
                                            point->GetName().GetString(), 0, 0, body ? 0 : 1,
                                            reinterpret_cast<LPARAM>(point));
            list.SetItemText(row, 1, body ? Plain(body->GetName()).c_str() : L"");
        }
        if (list.GetItemCount() > 0) {
            // The selection is kept by row number, not by point. If row 2 was selected and two
            // rows remain, 2 < 2 fails and row 0 is taken.
            const int row = selected >= 0 && selected < list.GetItemCount() ? selected : 0;
            list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        }
        list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
        list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
    }
    // Read again after the refill, so that the button label and texts below describe the row now
    // selected.
    HingePoint3D* point = SelectedPoint();
    if (point) {
        // One button serves both actions, and its label has to match the branch OnBreakConnection
        // takes: a point with a body is broken off, one without gets a body.
        SetDlgItemText(kBreakConnection,
                       point->GetBody()
                           ? g_languageToggle.GetMessageOr(L"IDS_BREAK_CONNECTION_STRING", L"Break Connection").c_str()
                           : g_languageToggle.GetMessageOr(L"IDS_CREATE_CONNECTION_STRING", L"Create Connection")
                                 .c_str());
    }
    GetDlgItem(kBreakConnection)->EnableWindow(point != nullptr);
    // Hidden first and shown again just for a constraint that the user did not set, so no other
    // path has to remember to hide it.
    GetDlgItem(kAutomatic)->ShowWindow(SW_HIDE);
    constraint = spring->IsSolvedAsConstraint() ? 1 : 0;
    if (constraint) {
        // Remembers whether the constraint was the user's choice. ApplyControls hands this value
        // back to MakeConstraintJoint, so an automatic constraint is not turned into a user one by
        // an unrelated edit.
        userConstraint = spring->GetUserConstraint();
        // The note belongs to the advanced part: shown only with it.
        if (!userConstraint && advanced) GetDlgItem(kAutomatic)->ShowWindow(SW_SHOW);
    } else {
        userConstraint = 0;
    }
    direction = spring->GetUserDirection() ? 0 : 1;
    locked = spring->GetInitValLocked();
    GetDlgItem(kEditName)->EnableWindow(point != nullptr);
    const int tab = tabs.GetCurSel();
    // Locked concerns the initial values, so it shows on the first tab, or when no tab is selected
    // (-1), and not for a spring solved as a constraint.
    GetDlgItem(kLocked)->ShowWindow(tab <= 0 && !constraint ? SW_SHOW : SW_HIDE);
    const int unit = AngleUnit();
    // Position and orientation of a connection are offered once the point has a body. Without one
    // the texts are emptied and both buttons disabled, matching the guards in their handlers.
    if (point && point->GetBody()) {
        MyString text;
        point->GetPositionRef().GetDescription(text, unit);
        connectionPositionText = Plain(text);
        GLOrientation orientation;
        point->GetOrientation(orientation);
        MyString description;
        orientation.GetDescription(description, unit);
        connectionOrientationText = Plain(description);
        GetDlgItem(kConnectionPosition)->EnableWindow(TRUE);
        GetDlgItem(kConnectionOrientation)->EnableWindow(TRUE);
    } else {
        connectionPositionText.clear();
        connectionOrientationText.clear();
        GetDlgItem(kConnectionPosition)->EnableWindow(FALSE);
        GetDlgItem(kConnectionOrientation)->EnableWindow(FALSE);
    }
    GLPosition position;
    GLOrientation orientation;
    // The tab decides which pose the lower texts show: 1 is the rest pose, anything else the
    // initial one. OnSpringPosition and OnSpringOrientation make the same choice when editing.
    if (tab == 1) {
        spring->GetRestPosition(position);
        spring->GetRestOrientation(orientation);
    } else {
        spring->GetInitialPosition(position);
        spring->GetInitialOrientation(orientation);
    }
    MyString text;
    position.GetDescription(text, unit);
    springPositionText = Plain(text);
    MyString description;
    orientation.GetDescription(description, unit);
    springOrientationText = Plain(description);
    // Sends all the members set above to the controls in one go; busy is released after it, not
    // before.
    UpdateData(FALSE);
    busy = 0;
}

// The counterpart of UpdateControls: reads the controls and writes them to the spring. It returns
// 0 and leaves the spring untouched while busy, without a spring, or when the data exchange fails.
// The name is trimmed but not checked here; OnOK does that.
int CSpringPropertiesDialog::ApplyControls() {
    if (busy || !spring) return 0;
    if (!UpdateData(TRUE)) return 0;
    busy = 1;
    name = TrimmedText(name);
    spring->SetName(MyString(name.c_str()));
    spring->SetSpringType(springType == 0 ? 1 : 0);
    if (constraint == 1)
        spring->MakeConstraintJoint(userConstraint);
    else
        spring->ClearConstraintFlags();
    spring->SetInitValLocked(locked);
    spring->SetUserDirection(direction == 0 ? 1 : 0);
    busy = 0;
    return 1;
}

// Refreshes the controls, then shows or hides the advanced part according to the advanced flag,
// which the caller sets first.
void CSpringPropertiesDialog::ShowAdvanced() {
    UpdateControls(1);
    const int show = advanced ? SW_SHOW : SW_HIDE;
    GetDlgItem(kConstraint)->ShowWindow(show);
    // Here the note is just hidden. Showing it is left to UpdateControls, which knows whether the
    // constraint was assigned automatically.
    if (!advanced) GetDlgItem(kAutomatic)->ShowWindow(SW_HIDE);
    for (int id : {kDirectionGroup, kSwap, kForwards, kBackwards})
        GetDlgItem(id)->ShowWindow(show);
    SetDlgItemText(kMoreLess, advanced ? g_languageToggle.GetMessageOr(L"IDS_LESS_STRING", L"Less <<").c_str()
                                       : g_languageToggle.GetMessageOr(L"IDS_MORE_STRING", L"More >>").c_str());
    ArrangeFoldingButtons(*this, layout, advanced, kDirectionGroup, kMoreLess, kHelp);
}

// The base call comes first because its data exchange attaches list and tabs to their windows. The
// columns must exist before UpdateControls fills them, and the points must be recorded before the
// user can change them.
BOOL CSpringPropertiesDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    layout.Attach(this);
    // Images 16 pixels wide, with light grey (192, 192, 192) as the transparent colour.
    // UpdateControls picks image 0 or 1 for each row.
    images.Create(kConnectionImages, 16, 0, RGB(192, 192, 192));
    list.ModifyStyle(0, LVS_SHOWSELALWAYS);
    list.SetImageList(&images, LVSIL_SMALL);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    g_languageToggle.TranslateWindow(this, IDD);
    list.InsertColumn(0, g_languageToggle.GetMessageOr(L"IDS_CONNECTION_STRING", L"Connection").c_str(), LVCFMT_LEFT,
                      120);
    list.InsertColumn(1, g_languageToggle.GetMessageOr(L"IDS_CONNECTED_BODY_STRING", L"Connected Body").c_str(),
                      LVCFMT_LEFT, 130);
    if (spring) {
        const MyArray<HingePoint3D*>& points = spring->GetHingePointList();
        for (int i = 0; i < points.GetCount(); ++i) {
            HingePoint3D* point = points.GetAt(i);
            if (!point) continue;
            // Label edits and the connection dialogs change the point objects directly, so their
            // name, position and orientation are recorded here for OnCancel to put back. Inactive
            // points are recorded too, although they get no row.
            KeptPoint& entry = kept.emplace_back();
            entry.point = point;
            entry.name.Assign(point->GetName());
            point->GetPosition(entry.position);
            point->GetOrientation(entry.orientation);
        }
    }
    tabs.InsertItem(0, L"Initial Position");
    tabs.InsertItem(1, L"Rest Position");
    tabs.SetCurSel(0);
    UpdateControls(1);
    // Opens unfolded when the direction is Backwards or the user set the constraint, so that such
    // a setting is not hidden behind "More >>". Both members come from the UpdateControls call
    // above, so the order matters.
    advanced = direction == 1 || userConstraint ? 1 : 0;
    // Gives lastRect a real value before the restore and before the first move or size, since
    // DestroyWindow saves whatever it holds.
    GetWindowRect(&lastRect);
    RestoreDialogPosition(this, kSpringSection, kSpringPlace, lastRect);
    if (UpdateData(TRUE)) UpdateData(FALSE);
    ShowAdvanced();
    return TRUE;
}

// Zero lets the edit begin; a nonzero result would forbid it.
void CSpringPropertiesDialog::OnBeginLabelEdit(NMHDR*, LRESULT* result) { *result = 0; }

// The row text is set here and not by the list. The result is 1 just when the accepted name equals
// what was typed. For " p1 " the trimmed "p1" is put in the row and 0 returned, because 1 would
// make the list write the typed text over it.
void CSpringPropertiesDialog::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    HingePoint3D* point = SelectedPoint();
    // The text pointer is null when the edit was cancelled. Past this line spring is set as well,
    // since rows, and so a selected point, exist only after UpdateControls ran with a spring.
    if (!info->item.pszText || !point) return;
    // Every name is printed as it stands into the generated model: it is
    // checked as the body, joint and port dialogs check theirs.
    const std::wstring typed = info->item.pszText;
    MyString text(TrimmedText(typed).c_str());
    std::vector<const HingePoint3D*> points;
    for (int row = 0; row < list.GetItemCount(); ++row)
        points.push_back(reinterpret_cast<const HingePoint3D*>(list.GetItemData(row)));
    // A refused name leaves both point and row as they were, with the result still 0.
    if (!CConnectionPointList::AcceptPointName(text, point, points, true, spring->GetOwnerModel(), this)) return;
    point->SetName(text);
    list.SetItemText(SelectedRow(), 0, text.GetString());
    *result = Plain(text) == typed ? 1 : 0;
}

void CSpringPropertiesDialog::OnListKey(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey != VK_F2) return;
    const int row = SelectedRow();
    if (row >= 0) list.EditLabel(row);
}

void CSpringPropertiesDialog::OnEditName() {
    // A list view needs the focus before it can open a label for editing, and the click has moved
    // it to the button. OnListKey needs no such step, as the list had the focus to receive F2.
    list.SetFocus();
    const int row = SelectedRow();
    if (row >= 0) list.EditLabel(row);
}

void CSpringPropertiesDialog::OnListClick(NMHDR*, LRESULT* result) {
    // Apply first, then refresh. The other way round, UpdateControls would replace what the user
    // typed with the spring's old values.
    ApplyControls();
    UpdateControls(1);
    *result = 0;
}

// Zero permits the change.
void CSpringPropertiesDialog::OnItemChanging(NMHDR*, LRESULT* result) { *result = 0; }

// Uses UpdateControls(0), because refilling the list from inside its own change notification would
// delete the rows it is reporting on. Changes made during a refill arrive with busy set and are
// ignored.
void CSpringPropertiesDialog::OnItemChanged(NMHDR*, LRESULT* result) {
    if (!busy) {
        ApplyControls();
        UpdateControls(0);
    }
    *result = 0;
}

void CSpringPropertiesDialog::OnTabChanged(NMHDR*, LRESULT* result) {
    if (UpdateData(TRUE)) UpdateData(FALSE);
    // Reads the newly chosen tab itself, so the pose texts and the visibility of Locked follow it.
    UpdateControls(1);
    *result = 0;
}

// The point is changed as soon as the inner dialog is confirmed, not on this dialog's OK; OnCancel
// undoes it from the recorded values. OnConnectionOrientation works the same way.
void CSpringPropertiesDialog::OnConnectionPosition() {
    HingePoint3D* point = SelectedPoint();
    if (!point || !point->GetBody()) return;
    CPositionDialog dialog(point->GetPositionRef(), this);
    if (dialog.DoModal() != IDOK) return;
    GLPosition position;
    dialog.ApplyTo(position);
    point->SetPosition(position);
    UpdateControls(1);
}

void CSpringPropertiesDialog::OnConnectionOrientation() {
    HingePoint3D* point = SelectedPoint();
    if (!point || !point->GetBody()) return;
    BodyEditor* model = point->GetOwnerModel();
    COrientationDialog dialog(point->GetOrientationRef(), model ? model->GetAngleType() : 1, this);
    if (dialog.DoModal() != IDOK) return;
    GLOrientation orientation;
    dialog.CopyOrientationTo(orientation);
    point->SetOrientation(orientation);
    UpdateControls(1);
}

void CSpringPropertiesDialog::OnConstraint() {
    // Set before ApplyControls, which passes it on: a box ticked by hand becomes a user
    // constraint. When the box was cleared, ApplyControls clears the flags and UpdateControls sets
    // this back to 0.
    userConstraint = 1;
    GetDlgItem(kAutomatic)->ShowWindow(SW_HIDE);
    ApplyControls();
    UpdateControls(1);
}

void CSpringPropertiesDialog::OnDirection() {
    ApplyControls();
    UpdateControls(1);
}

void CSpringPropertiesDialog::OnMoreLess() {
    advanced = !advanced;
    ShowAdvanced();
}

// Direction is counted along the order of the points, so both are reversed together and the spring
// keeps pointing the same way: A, B forwards becomes B, A backwards.
void CSpringPropertiesDialog::OnSwap() {
    if (!UpdateData(TRUE)) return;
    direction = direction == 0 ? 1 : 0;
    // The flipped value must reach the radio buttons first, because ApplyControls reads the
    // controls again and would otherwise bring the old direction back.
    UpdateData(FALSE);
    ApplyControls();
    if (spring) spring->SwapHingePoints();
    UpdateControls(1);
}

void CSpringPropertiesDialog::OnBreakConnection() {
    ApplyControls();
    HingePoint3D* point = SelectedPoint();
    if (point && spring) {
        if (point->GetBody()) {
            spring->ReplaceHingePoint(point);
        } else {
            CChooseBodyDialog chooser(point->GetOwnerModel());
            // Bodies the spring is already connected to are left out of the choice, so that it
            // cannot be attached to the same body twice.
            MyArray<Body3D*> attached;
            spring->GetConnectedBodies(attached);
            chooser.AddExcludedBodies(attached);
            // Confirming without a chosen body leaves the point unconnected.
            if (chooser.DoModal() == IDOK && chooser.GetChosenBody()) point->SetBody(chooser.GetChosenBody());
        }
    }
    // A full refill, since the point, its body text and its image may all have changed.
    UpdateControls(1);
}

void CSpringPropertiesDialog::OnSpringValues() {
    if (!spring) return;
    CMatrixEditor editor(this);
    editor.SetSize(6, 6);
    editor.SetValues(spring->GetKValues());
    editor.DoModal();
}

void CSpringPropertiesDialog::OnSpringPosition() {
    if (!spring) return;
    // Taken once, so the pose read before the inner dialog and the one written after it are the
    // same.
    const bool rest = tabs.GetCurSel() == 1;
    GLPosition position;
    if (rest)
        spring->GetRestPosition(position);
    else
        spring->GetInitialPosition(position);
    CPositionDialog dialog(position, this);
    if (dialog.DoModal() != IDOK) return;
    dialog.ApplyTo(position);
    if (rest)
        spring->SetRestPosition(position);
    else
        spring->SetInitialPosition(position);
    UpdateControls(1);
}

void CSpringPropertiesDialog::OnSpringOrientation() {
    if (!spring) return;
    const bool rest = tabs.GetCurSel() == 1;
    GLOrientation orientation;
    if (rest)
        spring->GetRestOrientation(orientation);
    else
        spring->GetInitialOrientation(orientation);
    Spring3D* edited = spring->GetEditedSpring();
    BodyEditor* model = edited ? edited->GetOwnerModel() : nullptr;
    // Angles use the edited spring's model; without a spring or a model the type is 1, as in
    // AngleUnit.
    COrientationDialog dialog(orientation, model ? model->GetAngleType() : 1, this);
    if (dialog.DoModal() != IDOK) return;
    dialog.CopyOrientationTo(orientation);
    if (rest)
        spring->SetRestOrientation(orientation);
    else
        spring->SetInitialOrientation(orientation);
    UpdateControls(1);
}

// Brings the members up to date only. The spring receives the new type with the next
// ApplyControls, at the latest in OnOK.
void CSpringPropertiesDialog::OnSpringType() {
    if (UpdateData(TRUE)) UpdateData(FALSE);
}

void CSpringPropertiesDialog::OnHelp() { OpenHelpTopic(L"Toolboxes/Gyrant_Editor/Library/joints.htm", 0); }

// Works in three steps: controls into the spring data, name checks, then ApplyToSpring. A failed
// check shows the model's error and returns with the dialog still open and the edited spring not
// yet changed. Without a model the name is not checked.
void CSpringPropertiesDialog::OnOK() {
    ApplyControls();
    if (!spring) {
        EndDialog(IDOK);
        return;
    }
    BodyEditor* model = spring->GetOwnerModel();
    Spring3D* edited = spring->GetEditedSpring();
    if (model) {
        // Valid, then unique, both against the spring's present name.
        MyString checked(spring->GetName());
        // The edited spring still has its name from before the dialog, as ApplyToSpring has not
        // run. Both checks receive it along with the new one.
        const std::wstring old = edited ? Plain(edited->GetName()) : L"";
        if (!model->CheckName(checked, old.c_str()) || !model->CheckUniqueName(checked, old.c_str())) {
            MyString error;
            model->GetLastError(error);
            MessageBox(Plain(error).c_str(), kSpringCaption, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // Stores the string the checks were given, so a change they made to it is kept.
        spring->SetName(checked);
    }
    if (edited) spring->ApplyToSpring();
    EndDialog(IDOK);
}

// Puts the recorded names, positions and orientations back into the points. Values held in the
// spring data need no undoing for the edited spring, because only OnOK calls ApplyToSpring.
void CSpringPropertiesDialog::OnCancel() {
    for (KeptPoint& entry : kept) {
        entry.point->SetName(entry.name);
        entry.point->SetPosition(entry.position);
        entry.point->SetOrientation(entry.orientation);
    }
    CDialog::OnCancel();
}

// Called on each move and size so that lastRect follows the window; the check covers messages
// without a valid handle.
void CSpringPropertiesDialog::KeepWindowRect() {
    if (GetSafeHwnd()) GetWindowRect(&lastRect);
}

void CSpringPropertiesDialog::OnMove(int x, int y) {
    CDialog::OnMove(x, y);
    KeepWindowRect();
}

void CSpringPropertiesDialog::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    KeepWindowRect();
}

// Both OK and Cancel end here, so the position is saved either way. It uses the tracked rectangle,
// and is skipped when there is no application object.
BOOL CSpringPropertiesDialog::DestroyWindow() {
    if (AfxGetApp()) SaveDialogPosition(kSpringSection, kSpringPlace, lastRect);
    return CDialog::DestroyWindow();
}
