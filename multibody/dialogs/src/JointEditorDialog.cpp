// The joint editor dialog: a thin view over JointEditorData.

#include "multibody/JointEditorDialog.h"

#include "foundation/LanguageToggle.h"
#include "foundation/MyString.h"
#include "multibody/Body3D.h"
#include "multibody/DialogPosition.h"
#include "multibody/EditorDialogs.h"
#include "multibody/Joint3DData.h"
#include "multibody/JointEditorData.h"
#include "multibody/JointPropertiesDialog.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"

namespace joint_editor_dialog {

using Dialog = JointEditorDialog;

// WS_TABSTOP puts each button in the keyboard order. OK uses BS_DEFPUSHBUTTON instead, so that
// Enter triggers it.
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
// LBS_NOTIFY is what makes a list send LBN_SELCHANGE; without it the selection handlers would not
// run. LBS_SORT must stay out: the row number is used directly as the index into the data's
// arrays. LBS_NOINTEGRALHEIGHT lets the layout give a list any height.
constexpr DWORD kList = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// The order of the entries is also the tab order. The coordinates are only the starting layout,
// since SetLayoutRules ties nearly all controls to each other afterwards; the picture has no rule
// there and stays where it is placed here.
const platform::DialogItemTemplate kItems[] = {
    {Dialog::kPicture, L"IDC_JOINT_EDITOR_PICTURE", WC_STATIC, SS_BITMAP, 0, 7, 7, 133, 33, L""},
    {Dialog::kConnectionsGroup, L"IDC_JOINT_CONNECTIONS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 46, 387, 192,
     L"Joint Connections"},
    {Dialog::kJointListLabel, L"IDC_JOINT_LIST_STATIC", WC_STATIC, SS_LEFT, 0, 17, 58, 60, 8, L"Joints"},
    {Dialog::kJointList, L"IDC_JOINT_LIST", WC_LISTBOX, kList, 0, 17, 69, 110, 127, L""},
    {Dialog::kBody1Label, L"IDC_BODY1_STATIC", WC_STATIC, SS_LEFT, 0, 132, 58, 60, 8, L"Body 1"},
    {Dialog::kBody1List, L"IDC_BODY1_LIST", WC_LISTBOX, kList, 0, 132, 69, 120, 55, L""},
    {Dialog::kHinge1Label, L"IDC_HINGELIST1_STATIC", WC_STATIC, SS_LEFT, 0, 257, 58, 70, 8, L"Hingepoints 1"},
    {Dialog::kHinge1List, L"IDC_HINGE1_LIST", WC_LISTBOX, kList, 0, 257, 69, 127, 55, L""},
    {Dialog::kBody2Label, L"IDC_BODY2_STATIC", WC_STATIC, SS_LEFT, 0, 132, 129, 60, 8, L"Body 2"},
    {Dialog::kBody2List, L"IDC_BODY2_LIST", WC_LISTBOX, kList, 0, 132, 140, 120, 56, L""},
    {Dialog::kHinge2Label, L"IDC_HINGELIST2_STATIC", WC_STATIC, SS_LEFT, 0, 257, 129, 70, 8, L"Hingepoints 2"},
    {Dialog::kHinge2List, L"IDC_HINGE2_LIST", WC_LISTBOX, kList, 0, 257, 140, 127, 56, L""},
    {Dialog::kNameLabel, L"IDC_NAME_STATIC", WC_STATIC, SS_LEFT, 0, 17, 204, 27, 8, L"Name:"},
    {Dialog::kName, L"IDC_JOINT_NAME", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 47, 202, 80, 12, L""},
    {Dialog::kAdd, L"IDC_ADD_JOINT_BUTTON", WC_BUTTON, kButton, 0, 17, 218, 50, 14, L"Add"},
    {Dialog::kDelete, L"IDC_DELETE_JOINT_BUTTON", WC_BUTTON, kButton, 0, 77, 218, 50, 14, L"Delete"},
    {Dialog::kProperties, L"IDC_JOINTS_PROPS", WC_BUTTON, kButton, 0, 334, 218, 50, 14, L"&Properties"},
    {IDOK, nullptr, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 344, 244, 50, 14, L"OK"},
    {IDCANCEL, nullptr, WC_BUTTON, kButton, 0, 290, 244, 50, 14, L"Cancel"},
};
// WS_THICKFRAME lets the user resize the dialog, which is why it needs layout rules at all.
const platform::DialogTemplate kTemplate = {
    Dialog::IDD, L"IDD_JOINT_EDITOR_DIALOG", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 0, 401, 265,
    L"Joint Editor", 8, L"MS Sans Serif", PLATFORM_ITEMS(kItems)};
const platform::ResourceEntry kResources[] = {PLATFORM_DIALOG(kTemplate)};
PLATFORM_MODULE_RESOURCES(kResources);

// Section and place together are the key of the stored window position. OnInitDialog and
// DestroyWindow must use the same pair, or a saved position is not found again.
const wchar_t kSection[] = L"DialogProps";
const wchar_t kPlace[] = L"JointEditorDialog";
const wchar_t kCaption[] = L"Gyrant Editor";

// A null name still adds an empty row, so that row numbers keep matching the indices of the array.
// A selected value of -1 clears the selection. SetCurSel sends no LBN_SELCHANGE, so filling does
// not start the selection handlers.
void FillList(CListBox* list, const MyArray<MyString*>& names, int selected) {
    list->ResetContent();
    for (int i = 0; i < names.GetCount(); ++i)
        list->AddString(names[i] ? names[i]->Text() : L"");
    list->SetCurSel(selected);
}

// The editor's entry: the data over the editing interface, the dialog
// without parent window.
int RunJointEditor(multibody::EditorDialogCall& call) {
    // Without an editor or a model no dialog opens, and call.applied keeps the value the caller
    // gave it.
    if (!call.editor || !call.editor->GetModel()) return IDCANCEL;
    // The dialog holds only a pointer to the data, so the data is declared first and thus
    // destroyed last.
    JointEditorData data(call.editor);
    JointEditorDialog dialog(&data, nullptr);
    const int answer = static_cast<int>(dialog.DoModal());
    // Cancel can also report a change, because the properties dialog may have altered the model
    // while the editor was open: IDCANCEL with ChangedModel() set gives 1, IDCANCEL without it
    // gives 0.
    call.applied = answer == IDOK || dialog.ChangedModel() ? 1 : 0;
    return answer;
}

// The constant exists for its initialiser, which registers the entry function during static
// initialisation, before any code asks for this dialog.
const bool registered = multibody::RegisterEditorDialog(multibody::EditorDialog::JointEditor, RunJointEditor);

}  // namespace joint_editor_dialog

// The button and list handlers share one pattern: Commit reads the controls into the data, the
// data makes the change, Fill shows the result and FocusName returns to the name edit. Move and
// size are handled only to keep the window rectangle up to date.
BEGIN_MESSAGE_MAP(JointEditorDialog, CDialog)
ON_BN_CLICKED(JointEditorDialog::kAdd, &JointEditorDialog::OnAdd)
ON_BN_CLICKED(JointEditorDialog::kDelete, &JointEditorDialog::OnDelete)
ON_BN_CLICKED(JointEditorDialog::kProperties, &JointEditorDialog::OnProperties)
ON_LBN_SELCHANGE(JointEditorDialog::kJointList, &JointEditorDialog::OnJointSelected)
ON_LBN_SELCHANGE(JointEditorDialog::kBody1List, &JointEditorDialog::OnBody1Selected)
ON_LBN_SELCHANGE(JointEditorDialog::kBody2List, &JointEditorDialog::OnBody2Selected)
ON_LBN_SELCHANGE(JointEditorDialog::kHinge1List, &JointEditorDialog::OnHinge1Selected)
ON_LBN_SELCHANGE(JointEditorDialog::kHinge2List, &JointEditorDialog::OnHinge2Selected)
ON_WM_MOVE()
ON_WM_SIZE()
END_MESSAGE_MAP()

JointEditorDialog::JointEditorDialog(JointEditorData* data, CWnd* parent) : CDialog(IDD, parent), data(data) {}

// The list members hold row numbers, with -1 for a list without selection. The exchange runs in
// both directions, so Fill has to set these members before it calls UpdateData(FALSE).
void JointEditorDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kName, name);
    DDX_LBIndex(dx, kJointList, listJoint);
    DDX_LBIndex(dx, kBody1List, listBody1);
    DDX_LBIndex(dx, kBody2List, listBody2);
    DDX_LBIndex(dx, kHinge1List, listHinge1);
    DDX_LBIndex(dx, kHinge2List, listHinge2);
}

// A rule ties one side of a control to a side of a base control, or of the dialog if no base is
// given. SAME refers to the same side of the base, OPPOSITE to the facing one, and POSITION to a
// percentage of the base's extent. Negative offsets point left or up.
void JointEditorDialog::SetLayoutRules() {
    COXLayoutManager& l = layout;
    l.SetConstraint(IDOK, OX_LMS_RIGHT | OX_LMS_BOTTOM, OX_LMT_SAME, -7);
    // Cancel's right side lies 5 to the left of OK's left side, so it follows OK when the dialog
    // is widened.
    l.SetConstraint(IDCANCEL, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, IDOK);
    l.SetConstraint(IDCANCEL, OX_LMS_BOTTOM, OX_LMT_SAME, -7);
    l.SetConstraint(kConnectionsGroup, OX_LMS_TOP, OX_LMT_OPPOSITE, 7, kPicture);
    l.SetConstraint(kConnectionsGroup, OX_LMS_LEFT, OX_LMT_SAME, 7);
    l.SetConstraint(kConnectionsGroup, OX_LMS_RIGHT, OX_LMT_SAME, -7);
    l.SetConstraint(kConnectionsGroup, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -7, IDOK);
    l.SetConstraint(kAdd, OX_LMS_BOTTOM, OX_LMT_SAME, -10, kConnectionsGroup);
    l.SetConstraint(kAdd, OX_LMS_LEFT, OX_LMT_SAME, 10, kConnectionsGroup);
    l.SetConstraint(kDelete, OX_LMS_BOTTOM, OX_LMT_SAME, -10, kConnectionsGroup);
    l.SetConstraint(kDelete, OX_LMS_RIGHT, OX_LMT_SAME, 0, kJointList);
    l.SetConstraint(kProperties, OX_LMS_BOTTOM | OX_LMS_RIGHT, OX_LMT_SAME, -10, kConnectionsGroup);
    l.SetConstraint(kNameLabel, OX_LMS_LEFT, OX_LMT_SAME, 10, kConnectionsGroup);
    // Label and edit refer to each other, but on different sides: the label takes its top from the
    // edit, the edit its left from the label. A rule for the same side in both directions would
    // have no starting point.
    l.SetConstraint(kNameLabel, OX_LMS_TOP, OX_LMT_SAME, 3, kName);
    l.SetConstraint(kName, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -7, kAdd);
    l.SetConstraint(kName, OX_LMS_LEFT, OX_LMT_OPPOSITE, 3, kNameLabel);
    l.SetConstraint(kName, OX_LMS_RIGHT, OX_LMT_SAME, 0, kJointList);
    l.SetConstraint(kJointListLabel, OX_LMS_TOP, OX_LMT_SAME, 15, kConnectionsGroup);
    l.SetConstraint(kJointListLabel, OX_LMS_LEFT, OX_LMT_SAME, 10, kConnectionsGroup);
    l.SetConstraint(kJointList, OX_LMS_LEFT, OX_LMT_SAME, 10, kConnectionsGroup);
    l.SetConstraint(kJointList, OX_LMS_TOP, OX_LMT_OPPOSITE, 5, kJointListLabel);
    l.SetConstraint(kJointList, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -7, kName);
    // The two percentages, 32 here and 65 for the body lists, split the group into three columns
    // that grow together with the dialog.
    l.SetConstraint(kJointList, OX_LMS_RIGHT, OX_LMT_POSITION, 32, kConnectionsGroup);
    l.SetConstraint(kBody1Label, OX_LMS_TOP, OX_LMT_SAME, 0, kJointListLabel);
    l.SetConstraint(kBody1Label, OX_LMS_LEFT, OX_LMT_OPPOSITE, 5, kJointList);
    // The second body label starts halfway down the joint list. The first body list ends just
    // above it and the second ends with the joint list, so both rows share the height.
    l.SetConstraint(kBody2Label, OX_LMS_TOP, OX_LMT_POSITION, 50, kJointList);
    l.SetConstraint(kBody2Label, OX_LMS_LEFT, OX_LMT_OPPOSITE, 5, kJointList);
    l.SetConstraint(kBody1List, OX_LMS_TOP, OX_LMT_OPPOSITE, 5, kBody1Label);
    l.SetConstraint(kBody1List, OX_LMS_LEFT, OX_LMT_OPPOSITE, 5, kJointList);
    l.SetConstraint(kBody1List, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -5, kBody2Label);
    l.SetConstraint(kBody1List, OX_LMS_RIGHT, OX_LMT_POSITION, 65, kConnectionsGroup);
    l.SetConstraint(kBody2List, OX_LMS_TOP, OX_LMT_OPPOSITE, 5, kBody2Label);
    l.SetConstraint(kBody2List, OX_LMS_LEFT, OX_LMT_OPPOSITE, 5, kJointList);
    l.SetConstraint(kBody2List, OX_LMS_BOTTOM, OX_LMT_SAME, 0, kJointList);
    l.SetConstraint(kBody2List, OX_LMS_RIGHT, OX_LMT_POSITION, 65, kConnectionsGroup);
    l.SetConstraint(kHinge1Label, OX_LMS_TOP, OX_LMT_SAME, 0, kBody1Label);
    l.SetConstraint(kHinge1Label, OX_LMS_LEFT, OX_LMT_OPPOSITE, 5, kBody1List);
    l.SetConstraint(kHinge2Label, OX_LMS_TOP, OX_LMT_SAME, 0, kBody2Label);
    l.SetConstraint(kHinge2Label, OX_LMS_LEFT, OX_LMT_OPPOSITE, 5, kBody2List);
    l.SetConstraint(kHinge1List, OX_LMS_TOP | OX_LMS_BOTTOM, OX_LMT_SAME, 0, kBody1List);
    l.SetConstraint(kHinge1List, OX_LMS_LEFT, OX_LMT_OPPOSITE, 5, kBody1List);
    l.SetConstraint(kHinge1List, OX_LMS_RIGHT, OX_LMT_SAME, -10, kConnectionsGroup);
    l.SetConstraint(kHinge2List, OX_LMS_TOP | OX_LMS_BOTTOM, OX_LMT_SAME, 0, kBody2List);
    // Both body lists end at 65 percent of the group, so taking the left side from the first one
    // also lines up with the second.
    l.SetConstraint(kHinge2List, OX_LMS_LEFT, OX_LMT_OPPOSITE, 5, kBody1List);
    l.SetConstraint(kHinge2List, OX_LMS_RIGHT, OX_LMT_SAME, -10, kConnectionsGroup);
}

// The base call comes first because it creates the link to the controls. The layout is attached
// and drawn before the lists are filled, and the stored position is restored last, when the rules
// can already react to a new size.
BOOL JointEditorDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // The static control draws from the handle it is given, so the bitmap is kept in a member that
    // lives as long as the dialog. If loading fails, the picture area stays empty.
    if (picture.LoadBitmap(kPicture))
        GetDlgItem(kPicture)->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture.GetSafeHandle()));
    layout.Attach(this);
    SetLayoutRules();
    layout.RedrawLayout();
    Fill();
    FocusName();
    GetWindowRect(&lastRect);
    // Restoring may move the window, and OnMove then overwrites lastRect. The copy keeps the
    // rectangle from before the restore.
    const RECT setUp = lastRect;
    RestoreDialogPosition(this, joint_editor_dialog::kSection, joint_editor_dialog::kPlace, setUp);
    g_languageToggle.TranslateWindow(this, IDD);
    // The focus is set here.
    return FALSE;
}

// Returns false if there is no data or a field cannot be read; the callers then stop before
// changing anything.
bool JointEditorDialog::Commit() {
    if (!data || !UpdateData(TRUE)) return false;
    // The name must be stored while currentJoint still holds the old row. If joint 0 is current
    // and the user clicks row 2, the edit still shows the name of joint 0; only afterwards does
    // currentJoint become 2.
    data->SetCurrentName(MyString(name.c_str()));
    data->hinge1 = listHinge1;
    data->hinge2 = listHinge2;
    data->body1 = listBody1;
    data->body2 = listBody2;
    data->currentJoint = listJoint;
    return true;
}

// Rebuilds all lists from the data, which alone decides what is selected. It discards what is in
// the controls, so a handler calls Commit first if the input is to survive.
void JointEditorDialog::Fill() {
    if (!data) return;
    auto* joints = static_cast<CListBox*>(GetDlgItem(kJointList));
    joints->ResetContent();
    for (int i = 0; i < data->GetJoints().GetCount(); ++i)
        joints->AddString(data->GetJoints()[i]->GetName().Text());
    joints->SetCurSel(data->currentJoint);
    MyString current;
    data->GetCurrentName(current);
    name = current.Text();
    // Both lists show the same bodies and differ only in the selected row. A null body gets an
    // empty row, so that rows and indices stay equal.
    for (int id : {kBody1List, kBody2List}) {
        auto* list = static_cast<CListBox*>(GetDlgItem(id));
        list->ResetContent();
        for (int i = 0; i < data->GetBodies().GetCount(); ++i) {
            Body3D* body = data->GetBodies()[i];
            list->AddString(body ? body->GetName().Text() : L"");
        }
        list->SetCurSel(id == kBody1List ? data->body1 : data->body2);
    }
    joint_editor_dialog::FillList(static_cast<CListBox*>(GetDlgItem(kHinge1List)), data->GetHingeNames1(),
                                  data->hinge1);
    joint_editor_dialog::FillList(static_cast<CListBox*>(GetDlgItem(kHinge2List)), data->GetHingeNames2(),
                                  data->hinge2);
    // Without joints there is nothing to rename or delete, while Add stays available.
    const BOOL any = data->GetJoints().GetCount() > 0;
    GetDlgItem(kName)->EnableWindow(any);
    GetDlgItem(kDelete)->EnableWindow(any);
    // These members must be set before UpdateData(FALSE), which would otherwise put the previous
    // selections back into the lists just filled.
    listJoint = data->currentJoint;
    listBody1 = data->body1;
    listBody2 = data->body2;
    listHinge1 = data->hinge1;
    listHinge2 = data->hinge2;
    UpdateData(FALSE);
}

void JointEditorDialog::FocusName() {
    auto* edit = static_cast<CEdit*>(GetDlgItem(kName));
    GotoDlgCtrl(edit);
    // Selecting the whole text lets the user type a new name at once.
    edit->SetSel(0, -1);
}

// Commit comes first so that a name still being edited is stored before the new joint takes over
// the selection.
void JointEditorDialog::OnAdd() {
    if (!Commit()) return;
    data->AddJoint();
    Fill();
    FocusName();
}

void JointEditorDialog::OnDelete() {
    if (!Commit()) return;
    data->DeleteCurrentJoint();
    Fill();
    FocusName();
}

// Commit has already moved currentJoint to the clicked row; CurrentJointChanged then lets the data
// follow before Fill reads the bodies and hinge points.
void JointEditorDialog::OnJointSelected() {
    if (!Commit()) return;
    data->CurrentJointChanged();
    Fill();
    FocusName();
}

void JointEditorDialog::OnBody1Selected() {
    if (!Commit()) return;
    data->Body1Changed();
    Fill();
    FocusName();
}

void JointEditorDialog::OnBody2Selected() {
    if (!Commit()) return;
    data->Body2Changed();
    Fill();
    FocusName();
}

void JointEditorDialog::OnHinge1Selected() {
    if (!Commit()) return;
    data->HingePoint1Changed();
    Fill();
    FocusName();
}

void JointEditorDialog::OnHinge2Selected() {
    if (!Commit()) return;
    data->HingePoint2Changed();
    Fill();
    FocusName();
}

void JointEditorDialog::OnProperties() {
    // The copy takes the name edit first, so that the properties dialog
    // shows it and a name given there is not overwritten afterwards.
    if (!Commit()) return;
    // The index is checked because the list may be empty or have no current row.
    if (data->currentJoint >= 0 && data->GetJoints().GetCount() > 0) {
        CJointPropertiesDialog properties(data->GetJoints()[data->currentJoint], this);
        // The properties dialog leaves its result in the joint copy, and the model receives it
        // only when this dialog applies its data.
        properties.SetKeepCopyOnOk(1);
        properties.DoModal();
        // The flag is only ever raised here, so a change made in an earlier call is not lost when
        // a later one makes none.
        if (properties.ChangedModel()) changedModel = 1;
        // The properties dialog can swap or replace connection points, so the selections are taken
        // from the joint again before they are shown.
        data->SelectCurrentJoint();
        Fill();
    }
    FocusName();
}

void JointEditorDialog::OnOK() {
    if (!Commit()) return;
    MyString error;
    int bad = -1;
    if (!data->CheckBeforeApply(error, bad)) {
        MessageBox(error.Text(), joint_editor_dialog::kCaption, MB_OK | MB_ICONEXCLAMATION);
        // The check can report which joint failed, and that joint becomes the current one so that
        // the user can correct it. With -1 the selection stays as it was.
        if (bad >= 0) data->currentJoint = bad;
        data->SelectCurrentJoint();
        Fill();
        FocusName();
        return;
    }
    // The edits reach the model only here; Cancel ends the dialog without this call.
    data->Apply();
    EndDialog(IDOK);
}

// Move and size messages can arrive when no window is attached, hence the test of the handle.
void JointEditorDialog::KeepWindowRect() {
    if (GetSafeHwnd()) GetWindowRect(&lastRect);
}

void JointEditorDialog::OnMove(int x, int y) {
    CDialog::OnMove(x, y);
    KeepWindowRect();
}

void JointEditorDialog::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    KeepWindowRect();
}

// Saves the rectangle recorded at the last move or resize. Without an application object nothing
// is saved.
BOOL JointEditorDialog::DestroyWindow() {
    if (AfxGetApp()) SaveDialogPosition(joint_editor_dialog::kSection, joint_editor_dialog::kPlace, lastRect);
    return CDialog::DestroyWindow();
}
