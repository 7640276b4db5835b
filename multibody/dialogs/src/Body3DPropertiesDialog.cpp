// The body properties dialog.

#include "multibody/Body3DPropertiesDialog.h"

#include <cwctype>

#include "foundation/LanguageToggle.h"
#include "foundation/MyString.h"
#include "multibody/Body3D.h"
#include "multibody/Body3DData.h"
#include "multibody/BodyEditSession.h"
#include "multibody/BodyEditor.h"
#include "multibody/ConnectionPointList.h"
#include "multibody/DialogPosition.h"
#include "multibody/HelpTopic.h"
#include "multibody/HingePoint3D.h"
#include "multibody/InertiaEditor.h"
#include "multibody/Joint3D.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/OrientationDialog.h"
#include "multibody/Port3D.h"
#include "multibody/PositionDialog.h"
#include "platform/app.h"
#include "platform/commctrl.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"
#include "scene/GLBasicObject.h"

namespace {

using BodyDialog = CBody3DPropertiesDialog;

// Edits one body through a session's working copy: its name, fixed-world flag, inertia, pose and
// connection points. ApplyControls carries the controls into the copy and UpdateControls carries
// the copy back to the controls; handlers that change the copy sit between or before them. The
// busy flag keeps the two from entering each other when list changes send notifications, and
// rebuild says whether the list rows are made anew. OnOK checks the name, commits the copy and
// then sets the lock on the body itself. The window's place is restored at the start and saved
// when the window is destroyed.
constexpr DWORD kBodyButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kBodyCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kBodyHidden = PLATFORM_ITEM_HIDDEN;

// The order of the entries is also the tab order. The pose controls start disabled and the two
// port boxes hidden; UpdateControls gives them their real state once the copy has been read.
const platform::DialogItemTemplate kBodyItems[] = {
    {11201, L"IDC_BODY_NAME_STATIC", WC_STATIC, SS_LEFTNOWORDWRAP, 0, 7, 9, 52, 8, L"Body Name:"},
    {BodyDialog::kName, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 60, 7, 115, 12, L""},
    {BodyDialog::kFixedWorld, L"IDC_FIXED_WORLD_CHECK", WC_BUTTON, kBodyCheck, 0, 7, 25, 90, 10, L"Is Fixed World"},
    {BodyDialog::kInertiaLabel, L"IDC_RBODY_INERTIA_STATIC", WC_STATIC, SS_LEFT, 0, 7, 42, 68, 8, L"Inertia Properties:"},
    {BodyDialog::kInertiaEdit, L"IDC_ROT_INERT_BUTTON", WC_BUTTON, kBodyButton, 0, 78, 39, 50, 14, L"Edit"},
    {11202, nullptr, WC_STATIC, SS_BITMAP, 0, 186, 7, 67, 31, L""},
    {BodyDialog::kPoseGroup, L"IDC_INIT_POS_STATIC", WC_BUTTON, BS_GROUPBOX | WS_DISABLED, 0, 7, 58, 246, 32,
     L"Current Position"},
    {BodyDialog::kBodyPosition, L"IDC_BODY_POS_BUTTON", WC_BUTTON, kBodyButton | WS_DISABLED, 0, 15, 70, 55, 14, L"Position"},
    {BodyDialog::kBodyOrientation, L"IDC_BODY_ORI_BUTTON", WC_BUTTON, kBodyButton | WS_DISABLED, 0, 75, 70, 55, 14,
     L"Orientation"},
    {BodyDialog::kLocked, L"IDC_BODY_POS_LOCKED", WC_BUTTON, kBodyCheck, 0, 140, 72, 60, 10, L"Locked"},
    {BodyDialog::kMoreLess, L"IDC_MORE_LESS_BUTTON", WC_BUTTON, kBodyButton, 0, 7, 96, 50, 14, L"More >>"},
    {BodyDialog::kConnectionGroup, L"IDC_HINGE_POINTS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 116, 246, 134,
     L"Connection Points"},
    {BodyDialog::kConnectionList, nullptr, WC_LISTVIEW,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS | WS_BORDER | WS_TABSTOP, 0, 14, 128, 158, 72,
     L""},
    {BodyDialog::kEditName, L"IDC_EDIT_NAME_BUTTON", WC_BUTTON, kBodyButton, 0, 178, 128, 68, 14, L"Edit Name"},
    {BodyDialog::kRemoveConnection, L"IDC_DELETE_HINGE_POINT_BUTTON", WC_BUTTON, kBodyButton, 0, 178, 146, 68, 14,
     L"Break Connection"},
    {BodyDialog::kConnectionPosition, L"IDC_HINGE_POS_BUTTON", WC_BUTTON, kBodyButton, 0, 178, 164, 68, 14, L"Position"},
    {BodyDialog::kConnectionOrientation, L"IDC_HINGE_ORI_BUTTON", WC_BUTTON, kBodyButton, 0, 178, 182, 68, 14,
     L"Orientation"},
    {BodyDialog::kPositionText, L"IDC_POSITION_STRING", WC_STATIC, SS_LEFT, 0, 14, 204, 158, 8, L""},
    {BodyDialog::kOrientationText, L"IDC_ORIENTATION_STRING", WC_STATIC, SS_LEFT, 0, 14, 214, 158, 32, L""},
    {BodyDialog::kGeneratePort, L"IDC_GENERATE_PORT_CHECK", WC_BUTTON, kBodyCheck | BS_MULTILINE, kBodyHidden, 178, 204, 72, 18,
     L"Generate Power Port (6x1)"},
    {BodyDialog::kOutputHMatrix, L"IDC_GEN_HMATRIX_PORT_CHECK", WC_BUTTON, kBodyCheck | BS_MULTILINE, kBodyHidden, 178, 224, 72, 18,
     L"Output Absolute H-Matrix"},
    {BodyDialog::kHelp, L"IDC_HELP_BUTTON", WC_BUTTON, kBodyButton, 0, 93, 256, 50, 14, L"Help"},
    {IDOK, nullptr, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 148, 256, 50, 14, L"OK"},
    {IDCANCEL, nullptr, WC_BUTTON, kBodyButton, 0, 203, 256, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kBodyTemplate = {
    BodyDialog::IDD, L"IDD_BODY3D_PROPERTIES", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 260, 277,
    L"Body Properties", 8, L"MS Shell Dlg", PLATFORM_ITEMS(kBodyItems)};
const platform::ResourceEntry kBodyResources[] = {PLATFORM_DIALOG(kBodyTemplate)};
PLATFORM_MODULE_RESOURCES(kBodyResources);

// The camera settings dialog saves under the same section name, so the place name is what keeps
// the two positions apart.
const wchar_t kBodyDialogSection[] = L"DialogProps";
const wchar_t kBodyDialogPlace[] = L"Body3DPropertiesDialog";
const wchar_t kEditorCaption[] = L"Gyrant Editor";

// The controls of the connection-point part that ShowAdvanced shows and hides.
const int kAdvancedControls[] = {BodyDialog::kConnectionGroup,     BodyDialog::kConnectionList,         BodyDialog::kEditName,
                                 BodyDialog::kConnectionPosition,  BodyDialog::kConnectionOrientation, BodyDialog::kPositionText,
                                 BodyDialog::kOrientationText,     BodyDialog::kRemoveConnection};
// The controls that act on the selected connection point.
const int kConnectionControls[] = {BodyDialog::kConnectionPosition, BodyDialog::kConnectionOrientation, BodyDialog::kGeneratePort,
                                   BodyDialog::kOutputHMatrix,      BodyDialog::kRemoveConnection,      BodyDialog::kEditName};

// Narrows a half-open range from both ends. For " ab " first stops at 1 and last at 3, so two
// characters are taken. Text of blanks only, or empty text, ends with first equal to last and
// gives an empty string.
std::wstring TrimmedName(const std::wstring& text) {
    size_t first = 0, last = text.size();
    while (first < last && std::iswspace(static_cast<wint_t>(text[first]))) ++first;
    while (last > first && std::iswspace(static_cast<wint_t>(text[last - 1]))) --last;
    return text.substr(first, last - first);
}

// A MyString may hold a null pointer, which std::wstring must not be built from; it becomes empty
// text here.
std::wstring TextOfName(const MyString& text) { return text.GetString() ? text.GetString() : L""; }

}  // namespace

BEGIN_MESSAGE_MAP(CBody3DPropertiesDialog, CDialog)
ON_BN_CLICKED(CBody3DPropertiesDialog::kFixedWorld, &CBody3DPropertiesDialog::OnFixedWorld)
ON_BN_CLICKED(CBody3DPropertiesDialog::kRemoveConnection, &CBody3DPropertiesDialog::OnRemoveConnection)
ON_NOTIFY(NM_CLICK, CBody3DPropertiesDialog::kConnectionList, &CBody3DPropertiesDialog::OnListClick)
ON_NOTIFY(LVN_ITEMCHANGING, CBody3DPropertiesDialog::kConnectionList, &CBody3DPropertiesDialog::OnItemChanging)
ON_NOTIFY(LVN_ITEMCHANGED, CBody3DPropertiesDialog::kConnectionList, &CBody3DPropertiesDialog::OnItemChanged)
ON_NOTIFY(LVN_BEGINLABELEDIT, CBody3DPropertiesDialog::kConnectionList, &CBody3DPropertiesDialog::OnBeginLabelEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CBody3DPropertiesDialog::kConnectionList, &CBody3DPropertiesDialog::OnEndLabelEdit)
ON_NOTIFY(LVN_KEYDOWN, CBody3DPropertiesDialog::kConnectionList, &CBody3DPropertiesDialog::OnListKey)
ON_BN_CLICKED(CBody3DPropertiesDialog::kEditName, &CBody3DPropertiesDialog::OnEditName)
ON_BN_CLICKED(CBody3DPropertiesDialog::kConnectionPosition, &CBody3DPropertiesDialog::OnConnectionPosition)
ON_BN_CLICKED(CBody3DPropertiesDialog::kConnectionOrientation, &CBody3DPropertiesDialog::OnConnectionOrientation)
ON_BN_CLICKED(CBody3DPropertiesDialog::kInertiaEdit, &CBody3DPropertiesDialog::OnInertia)
ON_BN_CLICKED(CBody3DPropertiesDialog::kBodyPosition, &CBody3DPropertiesDialog::OnBodyPosition)
ON_BN_CLICKED(CBody3DPropertiesDialog::kBodyOrientation, &CBody3DPropertiesDialog::OnBodyOrientation)
ON_BN_CLICKED(CBody3DPropertiesDialog::kMoreLess, &CBody3DPropertiesDialog::OnMoreLess)
ON_BN_CLICKED(CBody3DPropertiesDialog::kHelp, &CBody3DPropertiesDialog::OnHelp)
ON_WM_MOVE()
ON_WM_SIZE()
END_MESSAGE_MAP()

CBody3DPropertiesDialog::CBody3DPropertiesDialog(BodyEditSession* session, CWnd* parent)
    : CDialog(IDD, parent), session(session) {}

// UpdateData(TRUE) runs this to fill the members from the controls, UpdateData(FALSE) to do the
// reverse. The list is only bound to its control, by the first exchange inside
// CDialog::OnInitDialog; its rows come from UpdateControls.
void CBody3DPropertiesDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kConnectionList, list);
    DDX_Text(dx, kName, name);
    DDX_Text(dx, kPositionText, positionText);
    DDX_Text(dx, kOrientationText, orientationText);
    DDX_Check(dx, kGeneratePort, generatePort);
    DDX_Check(dx, kOutputHMatrix, outputHMatrix);
    DDX_Check(dx, kLocked, locked);
    DDX_Check(dx, kFixedWorld, fixedWorld);
}

// Falls back to unit 1 when there is no session or no model, so the description calls and the
// angle dialogs still get a unit.
int CBody3DPropertiesDialog::AngleUnit() const {
    return session && session->GetModel() ? session->GetModel()->GetAngleType() : 1;
}

// Looks up the index kept in the copy, not the highlighted row, so the answer is only as recent as
// the last ApplyControls or deletion. An index of -1 or one past the end gives null, and callers
// must test for it.
HingePoint3D* CBody3DPropertiesDialog::SelectedPoint() const {
    Body3DData* copy = session ? session->GetCopy() : nullptr;
    if (!copy) return nullptr;
    const int index = copy->GetSelectedHingePoint();
    MyArray<HingePoint3DData*>& points = copy->GetHingePointData();
    return index >= 0 && index < points.GetCount() ? points[index] : nullptr;
}

// Matches by the pointer stored with each row, since row numbers and point indices differ once an
// inactive point is left out. With points 0 and 2 active and 1 inactive, point 2 stands in row 1.
// Returns -1 if nothing is selected or the list has no window yet.
int CBody3DPropertiesDialog::RowOfSelection() const {
    HingePoint3D* point = SelectedPoint();
    if (!point || !list.GetSafeHwnd()) return -1;
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (reinterpret_cast<HingePoint3D*>(list.GetItemData(row)) == point) return row;
    return -1;
}

// Shows the copy in the controls and enables what applies to it. The name comes from the copy, so
// text typed since the last ApplyControls is replaced; a handler that must keep such text applies
// first. The fixedWorld and locked members are not read from the copy here and must be set
// beforehand.
void CBody3DPropertiesDialog::UpdateControls() {
    Body3DData* copy = session ? session->GetCopy() : nullptr;
    // Filling the list sends item notifications whose handlers call ApplyControls and this method
    // again. With busy set both return at once; otherwise a half-filled list would be read as
    // having no selection and the copy's index would be lost.
    if (busy || !copy) return;
    busy = 1;
    name = TextOfName(copy->GetName());
    UpdateData(FALSE);
    if (rebuild) {
        list.DeleteAllItems();
        MyArray<HingePoint3DData*>& points = copy->GetHingePointData();
        // The row counter moves on only when a row is inserted, so null and inactive points leave
        // no gap in the list.
        for (int i = 0, row = 0; i < points.GetCount(); ++i) {
            HingePoint3DData* point = points[i];
            if (!point || !point->IsActive()) continue;
            // Image 0 marks a point held by a kinematic pair, image 1 one that is not, including a
            // point on a port.
            const int image = point->GetKinematicPair() ? 0 : 1;
            // The point's pointer travels with the row; selection, renaming and RowOfSelection all
            // find the point through it. The pointer stays owned by the copy, so rows must be
            // rebuilt after points are deleted.
            const int at = list.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, row++, point->GetName().GetString(), 0,
                                           0, image, reinterpret_cast<LPARAM>(point));
            std::wstring holder;
            // The pair takes precedence over the port, and a free point leaves the second column
            // empty.
            if (KinematicPair3D* pair = point->GetKinematicPair()) holder = TextOfName(pair->GetName());
            else if (Port3D* port = point->GetPort()) holder = TextOfName(port->GetName());
            list.SetItemText(at, 1, holder.c_str());
        }
        // Deleting the rows dropped the highlight, so it is put back from the index in the copy. A
        // selected point without a row leaves the list with none highlighted.
        const int selected = RowOfSelection();
        if (selected >= 0) list.SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // Each column as wide as its contents or its heading.
        list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
        list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
    }
    HingePoint3D* point = SelectedPoint();
    if (!point) {
        positionText.clear();
        orientationText.clear();
    } else {
        // The same button parts a held point from its pair or port, or deletes a free one, so its
        // text follows the point's state.
        const bool held = point->GetKinematicPair() || point->GetPort();
        SetDlgItemText(kRemoveConnection,
                       held ? g_languageToggle.GetMessageOr(L"IDS_BREAK_CONNECTION_STRING", L"Break Connection").c_str()
                            : g_languageToggle.GetMessageOr(L"IDS_DELETE_CONNECTION_STRING", L"Delete Connection")
                                  .c_str());
        // These members are loaded from the point now shown, so that the next ApplyControls writes
        // the same point's own flags back to it rather than those of the point before.
        generatePort = point->GetGeneratePort();
        outputHMatrix = point->GetOutputAbsHMatrix();
        MyString text;
        point->GetPositionRef().GetDescription(text, AngleUnit());
        positionText = TextOfName(text);
        GLOrientation orientation;
        point->GetOrientation(orientation);
        MyString description;
        orientation.GetDescription(description, AngleUnit());
        orientationText = TextOfName(description);
    }
    // The current pose is edited for the fixed world and for a body on a
    // FreeMoving joint.
    Body3D* body = copy->GetSourceBody();
    // A fixed world passes this test even without a source body; any other copy needs a body that
    // moves freely.
    const BOOL pose = fixedWorld || (body && body->IsFreeMoving());
    for (int id : {kBodyPosition, kBodyOrientation, kPoseGroup})
        GetDlgItem(id)->EnableWindow(pose);
    // A fixed world is always locked: the box is ticked here and then disabled, and OnOK later
    // writes this value to the body.
    if (fixedWorld) locked = 1;
    GetDlgItem(kLocked)->EnableWindow(pose && !fixedWorld);
    GetDlgItem(kInertiaLabel)->EnableWindow(!fixedWorld);
    GetDlgItem(kInertiaEdit)->EnableWindow(!fixedWorld);
    // Both tests are needed, because the copy may have an index while the list is empty, and the
    // list may have rows while the index is -1.
    const BOOL connection = list.GetItemCount() > 0 && copy->GetSelectedHingePoint() != -1;
    for (int id : kConnectionControls)
        GetDlgItem(id)->EnableWindow(connection);
    // Both boxes appear as soon as either flag is set, so a point with only one of them can still
    // be given the other.
    const int ports = generatePort || outputHMatrix ? SW_SHOW : SW_HIDE;
    GetDlgItem(kGeneratePort)->ShowWindow(ports);
    GetDlgItem(kOutputHMatrix)->ShowWindow(ports);
    // The first exchange in this method sent only the name and older values; this one sends the
    // texts, flags and lock worked out since.
    UpdateData(FALSE);
    busy = 0;
}

// Stores the controls in the copy and returns 1, or returns 0 if it is busy, has no session or
// refuses the name. A session without a copy counts as success, so callers must still test the
// copy before using it.
int CBody3DPropertiesDialog::ApplyControls() {
    if (busy || !session) return 0;
    Body3DData* copy = session->GetCopy();
    if (!copy) return 1;
    busy = 1;
    UpdateData(TRUE);
    name = TrimmedName(name);
    // Blanks at the ends are already gone, so this finds only those inside: "  Body1 " passes as
    // "Body1", while "Body 1" is refused. An empty name passes here.
    if (name.find_first_of(L" \t\n") != std::wstring::npos) {
        MessageBox(g_languageToggle.GetMessageOr(L"IDS_WHITESPACE_NOT_ALLOWED", L"Whitespace characters are not allowed")
                       .c_str(),
                   g_languageToggle.GetMessageOr(L"IDS_DIALOG_HEADER_ERROR", L"Gyrant Error").c_str(), MB_OK);
        GotoDlgCtrl(GetDlgItem(kName));
        // Each way out after busy was set must clear it, or the later calls of ApplyControls and
        // UpdateControls would do nothing.
        busy = 0;
        return 0;
    }
    copy->SetName(MyString(name.c_str()));
    // The flags belong to the point that was shown until now, so they are stored before the
    // selection is changed below. In the other order the old point's flags would land on the newly
    // selected one.
    if (HingePoint3D* point = SelectedPoint()) {
        point->SetGeneratePort(generatePort);
        point->SetOutputAbsHMatrix(outputHMatrix);
    }
    // The selection is kept as the point's place among the copy's points.
    int selected = -1;
    void* position = list.GetFirstSelectedItemPosition();
    if (position) {
        // The row is turned back into an index through its pointer, as a row number would be off
        // by one for each skipped point above it. With no row selected the index stays -1.
        auto* point = reinterpret_cast<HingePoint3DData*>(list.GetItemData(list.GetNextSelectedItem(position)));
        selected = copy->GetHingePointData().Find(point);
    }
    copy->SetSelectedHingePoint(selected);
    copy->SetIsFixedWorld(fixedWorld);
    busy = 0;
    return 1;
}

// Used from within list notifications, where deleting and inserting rows would disturb the very
// change being reported. The former flag is put back, so later calls of UpdateControls rebuild as
// before.
void CBody3DPropertiesDialog::UpdateWithoutRebuild() {
    const int kept = rebuild;
    rebuild = 0;
    UpdateControls();
    rebuild = kept;
}

// Shows or hides the connection part, moves the bottom buttons to suit and fits the window around
// them. The two port boxes are not in the array, since UpdateControls decides on those.
void CBody3DPropertiesDialog::ShowAdvanced() {
    const int show = advanced ? SW_SHOW : SW_HIDE;
    for (int id : kAdvancedControls)
        GetDlgItem(id)->ShowWindow(show);
    SetDlgItemText(kMoreLess, advanced ? g_languageToggle.GetMessageOr(L"IDS_LESS_STRING", L"Less <<").c_str()
                                       : g_languageToggle.GetMessageOr(L"IDS_MORE_STRING", L"More >>").c_str());
    // When the part is shown, the buttons hang 5 below the lower edge of its group; when it is
    // hidden, they are placed against the top of the More button.
    for (int id : {IDOK, IDCANCEL, kHelp}) {
        if (advanced)
            layout.SetConstraint(id, OX_LMS_TOP, OX_LMT_OPPOSITE, 5, kConnectionGroup);
        else
            layout.SetConstraint(id, OX_LMS_TOP, OX_LMT_SAME, 5, kMoreLess);
    }
    // The layout must be carried out before the rectangles are read, as the new window size is
    // taken from where Cancel ends up.
    layout.RedrawLayout();
    RECT window, cancel;
    GetWindowRect(&window);
    GetDlgItem(IDCANCEL)->GetWindowRect(&cancel);
    // Cancel is the rightmost and lowest button, so it sets the size with a margin of 10. With the
    // window's left edge at 200 and Cancel's right edge at 700, the width becomes 510.
    SetWindowPos(nullptr, 0, 0, cancel.right + 10 - window.left, cancel.bottom + 10 - window.top,
                 SWP_NOMOVE | SWP_NOZORDER);
}

// The base call comes first because it binds the list, which the column and image calls need. The
// copy's flags are then read before UpdateControls uses them, and the advanced flag is settled
// before ShowAdvanced sizes the window.
BOOL CBody3DPropertiesDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    layout.Attach(this);
    images.Create(kConnectionImages, 16, 0, RGB(192, 192, 192));
    list.ModifyStyle(0, LVS_SHOWSELALWAYS);
    list.SetImageList(&images, LVSIL_SMALL);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    list.InsertColumn(0, g_languageToggle.GetMessageOr(L"IDS_CONNECTION_STRING", L"Connection").c_str(), LVCFMT_LEFT,
                      140);
    list.InsertColumn(1, g_languageToggle.GetMessageOr(L"IDS_KINPAIR_PORT_STRING", L"Kinematic Pair/Port").c_str(),
                      LVCFMT_LEFT, 150);
    if (picture.LoadBitmap(kBodyPicture))
        GetDlgItem(11202)->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture.GetSafeHandle()));
    Body3DData* copy = session ? session->GetCopy() : nullptr;
    if (copy) fixedWorld = copy->GetIsFixedWorld();
    // Translation precedes UpdateControls and ShowAdvanced, which choose the texts of the remove
    // and More buttons by state; a later translation could overwrite them.
    g_languageToggle.TranslateWindow(this, IDD);
    // The lock is read from the body itself, not from the copy, and OnOK writes it back there too.
    if (copy && copy->GetSourceBody()) locked = copy->GetSourceBody()->GetBodyPosFixed();
    rebuild = 1;
    UpdateControls();
    GotoDlgCtrl(GetDlgItem(kName));
    if (copy) {
        MyArray<HingePoint3DData*>& points = copy->GetHingePointData();
        // One point with either port flag is enough to open the dialog with the connection part
        // shown, so its settings are in view.
        for (int i = 0; i < points.GetCount(); ++i)
            if (points[i] && (points[i]->GetGeneratePort() || points[i]->GetOutputAbsHMatrix())) advanced = 1;
    }
    // The rectangle is taken before the stored place is restored, and lastRect starts from it so
    // that there is a valid value to save even if the window never moves.
    GetWindowRect(&setUpRect);
    lastRect = setUpRect;
    RestoreDialogPosition(this, kBodyDialogSection, kBodyDialogPlace, setUpRect);
    ShowAdvanced();
    return TRUE;
}

// The new tick is stored first, since UpdateControls works out the pose, lock and inertia controls
// from it. A refused name skips the refresh.
void CBody3DPropertiesDialog::OnFixedWorld() {
    if (ApplyControls()) UpdateControls();
}

// Applying first brings the copy's index in line with the highlighted row, which is the point the
// session then removes. The list is rebuilt afterwards because its rows hold pointers to the
// points.
void CBody3DPropertiesDialog::OnRemoveConnection() {
    if (!ApplyControls()) return;
    session->DeleteConnection();
    UpdateControls();
}

// By the time of the click the list has its new selection, so ApplyControls records that row's
// point and the refresh shows its position, orientation and flags.
void CBody3DPropertiesDialog::OnListClick(NMHDR*, LRESULT* result) {
    if (ApplyControls()) UpdateWithoutRebuild();
    *result = 0;
}

// Runs while the old selection still stands, so the port flags are saved to the point being left.
// A result of 0 lets the change go ahead.
void CBody3DPropertiesDialog::OnItemChanging(NMHDR*, LRESULT* result) {
    ApplyControls();
    *result = 0;
}

void CBody3DPropertiesDialog::OnItemChanged(NMHDR*, LRESULT* result) {
    UpdateWithoutRebuild();
    *result = 0;
}

// A result of 0 allows the label edit to start.
void CBody3DPropertiesDialog::OnBeginLabelEdit(NMHDR*, LRESULT* result) { *result = 0; }

// Takes a new point name from the list. A result of 1 lets the list keep the typed text, 0 makes
// it drop that text.
void CBody3DPropertiesDialog::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    // The list passes a null text when the edit was cancelled, so there is no name to check.
    if (!info->item.pszText) {
        *result = 1;
        return;
    }
    void* position = list.GetFirstSelectedItemPosition();
    if (!position || !session) return;
    auto* point = reinterpret_cast<HingePoint3D*>(list.GetItemData(list.GetNextSelectedItem(position)));
    // The text is copied because UpdateControls deletes and refills the rows before it is compared
    // at the end.
    const std::wstring typed = info->item.pszText;
    MyString text(TrimmedName(typed).c_str());
    // The body's points carry their holders' names: a free point the
    // body's, a point of a joint or a port that holder's.
    std::vector<const HingePoint3D*> points;
    if (Body3DData* copy = session->GetCopy()) {
        MyArray<HingePoint3DData*>& copies = copy->GetHingePointData();
        for (int i = 0; i < copies.GetCount(); ++i)
            points.push_back(copies[i]);
    }
    // A refused name returns with the result still 0, so the row keeps its old label and the point
    // is untouched.
    if (point && !CConnectionPointList::AcceptPointName(text, point, points, false, session->GetModel(), this)) return;
    if (point) point->SetName(text);
    UpdateControls();
    // The rebuilt row shows the stored name; a typed text with blanks around
    // it is not put back over it.
    *result = TextOfName(text) == typed ? 1 : 0;
}

// F2 opens the label of the selected row for editing; other keys are left to the list.
void CBody3DPropertiesDialog::OnListKey(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey != VK_F2) return;
    void* position = list.GetFirstSelectedItemPosition();
    if (position) list.EditLabel(list.GetNextSelectedItem(position));
}

void CBody3DPropertiesDialog::OnEditName() {
    // A list view edits a label only while it has the focus, which the click on the button has
    // just taken away.
    list.SetFocus();
    void* position = list.GetFirstSelectedItemPosition();
    if (position) list.EditLabel(list.GetNextSelectedItem(position));
}

// The position dialog works on its own values, and the point in the copy changes only after OK.
// UpdateControls then renews the position text.
void CBody3DPropertiesDialog::OnConnectionPosition() {
    HingePoint3D* point = SelectedPoint();
    if (!point) return;
    CPositionDialog dialog(point->GetPositionRef(), this);
    if (dialog.DoModal() != IDOK) return;
    GLPosition position;
    dialog.ApplyTo(position);
    point->SetPosition(position);
    UpdateControls();
}

// Follows the same path as OnConnectionPosition, with the model's angle unit handed on so that the
// angles are entered in the unit shown here.
void CBody3DPropertiesDialog::OnConnectionOrientation() {
    HingePoint3D* point = SelectedPoint();
    if (!point) return;
    COrientationDialog dialog(point->GetOrientationRef(), AngleUnit(), this);
    if (dialog.DoModal() != IDOK) return;
    GLOrientation orientation;
    dialog.CopyOrientationTo(orientation);
    point->SetOrientation(orientation);
    UpdateControls();
}

// The editor gets a separate InertiaData, so Cancel leaves the copy unchanged. No refresh follows,
// because this dialog shows no inertia values.
void CBody3DPropertiesDialog::OnInertia() {
    Body3DData* copy = session ? session->GetCopy() : nullptr;
    if (!copy) return;
    InertiaData data;
    copy->GetInertiaData(data);
    CInertiaEditor editor(data, AngleUnit(), this);
    if (editor.DoModal() == IDOK) copy->SetInertiaData(editor.data);
}

// Changes the copy's position, which reaches the body with Commit in OnOK. The pose is not shown
// as text, so the controls need no update.
void CBody3DPropertiesDialog::OnBodyPosition() {
    Body3DData* copy = session ? session->GetCopy() : nullptr;
    if (!copy) return;
    CPositionDialog dialog(copy->Position, this);
    if (dialog.DoModal() == IDOK) dialog.ApplyTo(copy->Position);
}

void CBody3DPropertiesDialog::OnBodyOrientation() {
    Body3DData* copy = session ? session->GetCopy() : nullptr;
    if (!copy) return;
    COrientationDialog dialog(copy->Orientation, AngleUnit(), this);
    if (dialog.DoModal() == IDOK) dialog.CopyOrientationTo(copy->Orientation);
}

void CBody3DPropertiesDialog::OnMoreLess() {
    advanced = !advanced;
    ShowAdvanced();
}

void CBody3DPropertiesDialog::OnHelp() { OpenHelpTopic(L"Toolboxes/Gyrant_Editor/Library/bodies.htm", 0); }

// The order matters: controls into the copy, name checks, commit, then the lock. A refused name
// returns before Commit, so the dialog stays open and the body is unchanged.
void CBody3DPropertiesDialog::OnOK() {
    if (!ApplyControls()) return;
    Body3DData* copy = session->GetCopy();
    BodyEditor* model = session->GetModel();
    Body3D* body = copy ? copy->GetSourceBody() : nullptr;
    if (copy && model && body) {
        // The name is checked as the joint, spring and port dialogs check
        // theirs: valid, then unique, both against the body's present name.
        MyString checked(copy->GetName());
        const std::wstring old = TextOfName(body->GetName());
        // The uniqueness check runs only for a valid name, so the error fetched below belongs to
        // the check that failed. The body's present name is passed to both, as keeping it must not
        // count as a clash.
        if (!model->CheckName(checked, old.c_str()) || !model->CheckUniqueName(checked, old.c_str())) {
            MyString error;
            model->GetLastError(error);
            MessageBox(TextOfName(error).c_str(), kEditorCaption, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        copy->SetName(checked);
    }
    // The lock is written after the commit and straight to the body, since it is not part of the
    // copy.
    session->Commit();
    if (body) {
        // A freely moving body has a parent joint whose main graphics object carries six locks;
        // all six get the same value. The body's own flag is set for other bodies as well.
        if (body->IsFreeMoving()) {
            if (GLBasicObject* object = body->GetParentJoint()->GetMainGLObject()) {
                for (int axis = 0; axis < 6; ++axis)
                    object->SetLock(axis, locked);
            }
        }
        body->SetBodyPosFixed(locked);
    }
    EndDialog(IDOK);
}

// Called on each move and size so that DestroyWindow has the latest rectangle to save. The test
// guards calls made while there is no window.
void CBody3DPropertiesDialog::KeepWindowRect() {
    if (GetSafeHwnd()) GetWindowRect(&lastRect);
}

void CBody3DPropertiesDialog::OnMove(int x, int y) {
    CDialog::OnMove(x, y);
    KeepWindowRect();
}

void CBody3DPropertiesDialog::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    KeepWindowRect();
}

// The place is saved before the base call takes the window down, and only while an application
// object exists.
BOOL CBody3DPropertiesDialog::DestroyWindow() {
    if (AfxGetApp()) SaveDialogPosition(kBodyDialogSection, kBodyDialogPlace, lastRect);
    return CDialog::DestroyWindow();
}
