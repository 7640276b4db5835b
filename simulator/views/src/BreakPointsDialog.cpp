// The breakpoints dialog.

#include "views/BreakPointsDialog.h"

#include "app/HelpTopics.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "experiments/ExperimentFile.h"
#include "foundation/LanguageToggle.h"
#include "model/BreakPoint.h"
#include "model/Model.h"
#include "model/Variable.h"
#include "platform/commctrl.h"
#include "platform/resources.h"
#include "views/ConditionDialog.h"

namespace {

// Shows a model's breakpoints in a list and edits them on copies, so an edit reaches the model
// only when OK hands the copies over. LoadFromModel makes the copies, UpdateList writes them to
// the rows and the fields, and StoreFields takes the fields back into the copy at `selected`. That
// index ties list, fields and copies together, so handlers that move to another row store the
// fields first and then change it. The dialog owns the copies until OnOK gives them to the model;
// otherwise they go when the window is destroyed.
const platform::DialogItemTemplate kBreakPointsDialogItems[] = {
    {CBreakPointsDialog::kBreakPointsLabel, L"IDC_BREAKPOINTS_STATIC", WC_STATIC, SS_LEFT, 0, 7, 36, 82, 8,
     L"BreakPoints :"},
    {CBreakPointsDialog::kBreakPointsList, L"IDC_BREAKPOINTS_LIST", WC_LISTVIEW,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHAREIMAGELISTS | WS_BORDER | WS_TABSTOP, 0, 7, 48, 296, 87, L""},
    {CBreakPointsDialog::kActiveCheck, L"IDC_ACTIVE_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 7, 166, 78, 10,
     L"&Active"},
    {CBreakPointsDialog::kSetConditionButton, L"IDC_SET_CONDITION_BUT", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 7,
     142, 71, 14, L"&Edit Condition..."},
    {CBreakPointsDialog::kSkipLabel, L"IDC_SKIP_STATIC", WC_STATIC, SS_LEFT, 0, 89, 139, 138, 24,
     L"Enter the number of times to skip before stopping :"},
    {CBreakPointsDialog::kSkipEdit, L"IDC_SKIP_EDIT", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 89, 162, 47,
     14, L""},
    {CBreakPointsDialog::kSkipSpin, L"IDC_SKIP_SPIN", UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0,
     140, 162, 10, 14, L""},
    {CBreakPointsDialog::kWhenOnceRadio, L"IDC_WHEN_ONCE_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP, 0, 242, 152,
     53, 10, L"&Once"},
    {CBreakPointsDialog::kWhenAlwaysRadio, L"IDC_WHEN_ALWAYS_RADIO", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 242, 164, 53,
     10, L"A&lways"},
    {CBreakPointsDialog::kWhenGroup, L"IDC_WHEN_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 231, 142, 72, 35, L"When"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 143, 181, 50, 14, L"&OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 198, 181, 50, 14, L"&Cancel"},
    {CBreakPointsDialog::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 253, 181, 50, 14,
     L"&Help"},
    {CBreakPointsDialog::kDeleteButton, L"IDC_DELETE_BUT", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 253, 29, 50, 14,
     L"&Delete..."},
    {CBreakPointsDialog::kAddButton, L"IDC_ADD_BUT", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 193, 29, 50, 14,
     L"&Add..."},
    {CBreakPointsDialog::kImportButton, L"IDC_IMPORT_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 7, 181, 50, 14,
     L"&Import"},
    {CBreakPointsDialog::kExplanationLabel, L"IDC_EXPLANATION_STATIC", WC_STATIC, SS_LEFT, 0, 36, 7, 155, 21,
     L"Breakpoints are only checked if the simulation is NOT running in Fast Mode."},
    {CBreakPointsDialog::kNoteLabel, L"IDC_NOTE_STATIC", WC_STATIC, SS_LEFT, 0, 7, 7, 26, 8, L"Note:"},
};
const platform::DialogTemplate kBreakPointsDialog = {
    CBreakPointsDialog::IDD, L"IDD_BREAKPOINTS_DLG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 310,
    202, L"BreakPoints", 8, L"MS Sans Serif", PLATFORM_ITEMS(kBreakPointsDialogItems)};
const platform::ResourceEntry kBreakPointsDialogResources[] = {PLATFORM_DIALOG(kBreakPointsDialog)};
PLATFORM_MODULE_RESOURCES(kBreakPointsDialogResources);

// The language text of a key, looked up when it is used.
MyString Text(const wchar_t* key, const wchar_t* english) {
    return MyString(SimulatorMessage(key, english).c_str());
}

// The fields a copy takes over from the model's breakpoint; its hit count
// starts again at 0.
void CopyBreakPoint(const CBreakPoint& from, CBreakPoint& to) {
    // Each field is copied by name, and OnOK replaces the model's breakpoints with these copies. A
    // field added to CBreakPoint must therefore be added here too, or opening the dialog and
    // pressing OK would lose its value.
    to.condition = from.condition;
    to.breakWhen = from.breakWhen;
    to.active = from.active;
    to.skipNumber = from.skipNumber;
    // Pointer and name belong together: ConditionText tests the pointer and prints the name.
    to.breakVariable = from.breakVariable;
    to.breakVariableName.Assign(from.breakVariableName);
    to.breakRow = from.breakRow;
    to.breakColumn = from.breakColumn;
    to.compareVariable = from.compareVariable;
    to.compareVariableName.Assign(from.compareVariableName);
    to.compareRow = from.compareRow;
    to.compareColumn = from.compareColumn;
    to.compareValue = from.compareValue;
}

}  // namespace

// The check box and the radio buttons store at each click, but the skip edit stores only when it
// loses the focus, so a half-typed or empty number is not checked at every key.
BEGIN_MESSAGE_MAP(CBreakPointsDialog, CDialog)
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
    ON_NOTIFY(NM_CLICK, CBreakPointsDialog::kBreakPointsList, &CBreakPointsDialog::OnClickBreakpointsList)
    ON_NOTIFY(LVN_ITEMCHANGED, CBreakPointsDialog::kBreakPointsList, &CBreakPointsDialog::OnBreakpointsItemChanged)
    ON_BN_CLICKED(CBreakPointsDialog::kAddButton, &CBreakPointsDialog::OnAddButton)
    ON_BN_CLICKED(CBreakPointsDialog::kDeleteButton, &CBreakPointsDialog::OnDeleteButton)
    ON_BN_CLICKED(CBreakPointsDialog::kSetConditionButton, &CBreakPointsDialog::OnSetConditionButton)
    ON_BN_CLICKED(CBreakPointsDialog::kActiveCheck, &CBreakPointsDialog::OnFieldChanged)
    ON_BN_CLICKED(CBreakPointsDialog::kWhenOnceRadio, &CBreakPointsDialog::OnFieldChanged)
    ON_BN_CLICKED(CBreakPointsDialog::kWhenAlwaysRadio, &CBreakPointsDialog::OnFieldChanged)
    ON_EN_KILLFOCUS(CBreakPointsDialog::kSkipEdit, &CBreakPointsDialog::OnFieldChanged)
    ON_BN_CLICKED(CBreakPointsDialog::kHelpButton, &CBreakPointsDialog::OnHelpButton)
    ON_BN_CLICKED(CBreakPointsDialog::kImportButton, &CBreakPointsDialog::OnImportButton)
END_MESSAGE_MAP()

CBreakPointsDialog::CBreakPointsDialog(Model* model, CWnd* parent) : CDialog(IDD, parent), model(model) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

CBreakPointsDialog::~CBreakPointsDialog() { DeleteCopies(); }

// May be called repeatedly: the array is emptied after the deletes, so the destructor finds
// nothing left when OnDestroy has already run.
void CBreakPointsDialog::DeleteCopies() {
    for (int i = 0; i < breakPoints.GetCount(); ++i) delete breakPoints[i];
    breakPoints.RemoveAll();
}

void CBreakPointsDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kSkipSpin, skipSpin);
    DDX_Control(dx, kBreakPointsList, breakPointsList);
    DDX_Check(dx, kActiveCheck, activeValue);
    DDX_Text(dx, kSkipEdit, skipTimes);
    // The range check must directly follow the DDX_Text of its field, because a failure is
    // reported on the control exchanged last. A value outside the range makes UpdateData(TRUE),
    // and with it StoreFields, return false.
    DDV_MinMaxInt(dx, skipTimes, 0, 2147483647);
    // The value is the position in the radio group: 0 for Once, 1 for Always, matching how
    // UpdateList reads breakWhen.
    DDX_Radio(dx, kWhenOnceRadio, whenValue);
}

BOOL CBreakPointsDialog::OnInitDialog() {
    // The base call comes first because its data exchange attaches skipSpin and breakPointsList to
    // their windows; the calls below need both attached.
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    // The template does not give the spin control the auto-buddy style, so the edit is tied to it
    // here; the arrows then write their number into it.
    if (CWnd* edit = GetDlgItem(kSkipEdit)) skipSpin.SetBuddy(edit);
    // This limits the arrows only. A larger number can still be typed, up to the limit in
    // DoDataExchange.
    skipSpin.SetRange(0, 32767);
    // Keeps the edited row marked while the focus is in one of the fields.
    breakPointsList.ModifyStyle(0, LVS_SHOWSELALWAYS);
    // The user can drag the columns into another order; the texts still land correctly because
    // they are set by column index, not by screen position.
    breakPointsList.SetExtendedStyle(breakPointsList.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    breakPointsList.InsertColumn(kConditionColumn, Text(L"IDS_CONDITION_STRING", L"Condition").GetString(),
                                 LVCFMT_LEFT, 200);
    breakPointsList.InsertColumn(kActiveColumn, Text(L"IDS_ACTIVE_STRING", L"Active").GetString(), LVCFMT_LEFT, 50);
    breakPointsList.InsertColumn(kSkipColumn, Text(L"IDS_SKIP_TIMES_STRING", L"Skip Times").GetString(), LVCFMT_LEFT,
                                 70);
    breakPointsList.InsertColumn(kWhenColumn, Text(L"IDS_WHEN_STRING", L"When").GetString(), LVCFMT_LEFT, 70);
    // Comes after the columns are inserted, since the rows it fills set texts in all four of them.
    LoadFromModel();
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
    return TRUE;
}

// Joins variable, operator and operand: "x", a space, "<= " and "2.5 m" give "x <= 2.5 m". The
// operand is the second variable's name when there is one, else the compare value, with a unit
// when the break variable supplies one.
void CBreakPointsDialog::ConditionText(const CBreakPoint& breakPoint, MyString& out) {
    out.Empty();
    if (breakPoint.breakVariable) {
        out.Append(breakPoint.breakVariableName);
    } else {
        out.Append(Text(L"IDS_NO_BREAK_VARIABLE", L"No break variable"));
    }
    out.AppendWide(L" ");
    // The condition value itself is the index, so the order of these texts must match the
    // condition values from Lesser to Bigger.
    static const wchar_t* const kOperators[] = {L"< ", L"<= ", L"== ", L">= ", L"> "};
    const int condition = breakPoint.condition;
    if (condition == CBreakPoint::AfterCount) {
        // Assign, not Append: this condition depends on no variable, so the name written above is
        // dropped.
        out.Assign(Text(L"IDS_AFTER_STRING", L"after"));
        MyString count;
        count.Format(L"%d", breakPoint.skipNumber);
        out.Append(count);
        return;
    }
    if (condition == CBreakPoint::NoCondition) {
        out.AssignWide(L"?????");
        return;
    }
    if (condition >= CBreakPoint::Lesser && condition <= CBreakPoint::Bigger) out.AppendWide(kOperators[condition]);
    if (breakPoint.compareVariable) {
        out.Append(breakPoint.compareVariableName);
        return;
    }
    MyString unit;
    const bool withUnit = breakPoint.breakVariable && breakPoint.breakVariable->AppendUnitText(unit);
    MyString operand;
    if (withUnit) {
        // Prints up to 13 significant digits without trailing zeros, so 0.1 shows as "0.1".
        operand.Format(L"%.13lg %s", breakPoint.GetCompareValue(), unit.GetString());
    } else {
        operand.Format(L"%.13lg", breakPoint.GetCompareValue());
    }
    out.Append(operand);
}

// Starts over from the model: earlier copies and any edits in them are discarded, and the first
// row becomes the edited one.
void CBreakPointsDialog::LoadFromModel() {
    DeleteCopies();
    selected = -1;
    MyArray<CBreakPoint*>& list = model->BreakPoints().GetBreakPointList();
    for (int i = 0; i < list.GetCount(); ++i) {
        auto* copy = new CBreakPoint(model);
        CopyBreakPoint(*list[i], *copy);
        // A copy the array did not take has no other owner, so it is deleted here.
        if (breakPoints.Add(copy) < 0) delete copy;
    }
    if (breakPoints.GetCount() > 0) selected = 0;
    UpdateData(FALSE);
    UpdateList(true);
}

// Without `rebuild` the texts are replaced in place, which needs one row for each copy already in
// the list. After adding, removing or reloading copies, pass true.
void CBreakPointsDialog::UpdateList(bool rebuild) {
    const int count = breakPoints.GetCount();
    // Brings the index back into range: with 3 copies an index of 3 becomes 0, and with no copies
    // it becomes -1, which means no edited row.
    if (selected >= count) selected = 0;
    if (count == 0) selected = -1;
    if (rebuild) breakPointsList.DeleteAllItems();
    const MyString always = Text(L"IDS_ALWAYS_STRING", L"Always");
    const MyString once = Text(L"IDS_ONCE_STRING", L"Once");
    for (int i = 0; i < count; ++i) {
        const CBreakPoint& breakPoint = *breakPoints[i];
        MyString condition;
        ConditionText(breakPoint, condition);
        if (rebuild) {
            breakPointsList.InsertItem(i, condition.GetString());
        } else {
            breakPointsList.SetItemText(i, kConditionColumn, condition.GetString());
        }
        breakPointsList.SetItemText(i, kActiveColumn, breakPoint.active == 1 ? L"True" : L"False");
        MyString skip;
        skip.Format(L"%d", breakPoint.skipNumber);
        breakPointsList.SetItemText(i, kSkipColumn, skip.GetString());
        breakPointsList.SetItemText(i, kWhenColumn, (breakPoint.breakWhen ? always : once).GetString());
    }
    if (selected >= 0) {
        // The list allows a single selection, so selecting this row clears the one before.
        breakPointsList.SetItemState(selected, LVIS_SELECTED, LVIS_SELECTED);
        const CBreakPoint& breakPoint = *breakPoints[selected];
        // The fields are loaded from the copy, so an entry that StoreFields rejected is replaced
        // by the last stored value.
        activeValue = breakPoint.active;
        skipTimes = breakPoint.skipNumber;
        whenValue = breakPoint.breakWhen ? 1 : 0;
        UpdateData(FALSE);
    }
    // Without an edited row, the controls that act on one are disabled; Add and Import stay
    // usable.
    const BOOL enable = selected >= 0 ? TRUE : FALSE;
    for (int id : {kActiveCheck, kSetConditionButton, kSkipEdit, kWhenOnceRadio, kWhenAlwaysRadio, kDeleteButton}) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
    }
}

// Returns false only when the fields fail their check, and then the copy is unchanged. Having no
// edited row is not a failure, so OK also works with an empty list.
bool CBreakPointsDialog::StoreFields() {
    if (!UpdateData(TRUE)) return false;
    if (selected >= 0 && selected < breakPoints.GetCount()) {
        CBreakPoint& breakPoint = *breakPoints[selected];
        breakPoint.active = activeValue;
        breakPoint.skipNumber = skipTimes;
        breakPoint.breakWhen = whenValue ? 1 : 0;
    }
    return true;
}

// The search starts before the first row and gives -1 when no row is selected.
int CBreakPointsDialog::FirstSelectedRow() const { return breakPointsList.GetNextItem(-1, LVNI_SELECTED); }

void CBreakPointsDialog::OnFieldChanged() {
    StoreFields();
    UpdateList(false);
}

void CBreakPointsDialog::OnClickBreakpointsList(NMHDR* header, LRESULT* result) {
    // Must run while `selected` still names the old row; afterwards the old row's field values
    // would be written into the new row's copy.
    StoreFields();
    const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(header);
    if (activate && activate->iItem == -1) {
        // A click beside the labels (to the right of the last column): the
        // row at the click's height.
        const int row = breakPointsList.RowAtHeight(activate->ptAction.y);
        if (row >= 0) {
            selected = row;
            breakPointsList.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
    // The list has the final say on the selection. If no row is selected, this is -1 and
    // UpdateList disables the fields.
    selected = FirstSelectedRow();
    UpdateList(false);
    if (result) *result = 0;
}

void CBreakPointsDialog::OnBreakpointsItemChanged(NMHDR* header, LRESULT* result) {
    if (result) *result = 0;
    // A row selected otherwise than by a click (the arrow keys, Home, End)
    // becomes the edited row too: the fields go to the row left and the new
    // row's show, so that a field changed next reaches the row the user sees
    // selected. The dialog's own selections name the edited row first.
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if (!ListViewItemBecameSelected(change)) return;
    // Ignoring the row already being edited keeps a selection made by UpdateList from starting
    // another update through this handler.
    if (change->iItem == selected || change->iItem < 0 || change->iItem >= breakPoints.GetCount()) return;
    StoreFields();
    selected = change->iItem;
    UpdateList(false);
}

void CBreakPointsDialog::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (breakPointsList.GetItemCount() > 0) {
        // An index of -1 becomes 0, and it is set before the selection so that the change
        // notification finds the row already current.
        selected = selected > 0 ? selected : 0;
        breakPointsList.SetItemState(selected, LVIS_SELECTED, LVIS_SELECTED);
    }
}

void CBreakPointsDialog::OnAddButton() {
    auto* breakPoint = new CBreakPoint(model);
    CConditionDialog dialog(model, breakPoint, nullptr);
    // The copy is added only after OK in the condition dialog. If that is cancelled or the array
    // refuses it, the new breakpoint still belongs to this method and is deleted.
    if (dialog.DoModal() == IDOK && breakPoints.Add(breakPoint) >= 0) {
        selected = breakPoints.GetCount() - 1;
        UpdateList(true);
    } else {
        delete breakPoint;
    }
}

void CBreakPointsDialog::OnDeleteButton() {
    const int row = FirstSelectedRow();
    if (row < 0 || row >= breakPoints.GetCount()) return;
    // The array holds plain pointers, so the object is deleted before its entry is removed.
    delete breakPoints[row];
    breakPoints.RemoveAt(row);
    // The edited row moves up by one: after deleting row 2, row 1 is selected.
    --selected;
    UpdateList(true);
}

void CBreakPointsDialog::OnSetConditionButton() {
    const int row = FirstSelectedRow();
    if (row < 0 || row >= breakPoints.GetCount()) return;
    // The condition dialog receives the copy, not the model's breakpoint, so its result still
    // waits for OK here. The number of rows stays the same, so an update in place is enough.
    CConditionDialog dialog(model, breakPoints[row], nullptr);
    if (dialog.DoModal() == IDOK) UpdateList(false);
}

void CBreakPointsDialog::OnImportButton() {
    // The load works on the model, not on the copies, which is why they are read again afterwards.
    ExperimentFile(*model).LoadExperiment(MyString(), 0, 1, 8);
    // Whatever the outcome, the copies show the model's breakpoints: edits
    // not handed over with OK are dropped.
    LoadFromModel();
}

void CBreakPointsDialog::OnHelpButton() {
    ShowHelpTopic(L"Simulator/Running/BreakPoints.htm", 1);
}

void CBreakPointsDialog::OnOK() {
    // A field that fails its check keeps the dialog open, before anything in the model has been
    // touched.
    if (!StoreFields()) return;
    MyArray<CBreakPoint*>& list = model->BreakPoints().GetBreakPointList();
    // The model's old breakpoints are deleted, so pointers to them kept elsewhere become invalid,
    // and even unedited rows are replaced by new objects.
    for (int i = 0; i < list.GetCount(); ++i) delete list[i];
    list.RemoveAll();
    for (int i = 0; i < breakPoints.GetCount(); ++i) {
        if (list.Add(breakPoints[i]) < 0) delete breakPoints[i];
    }
    // Empties the array without deleting: the model's list owns the objects now, and DeleteCopies
    // would otherwise destroy them when the window closes.
    breakPoints.RemoveAll();
    // Field handlers that still run while the dialog closes then find no row to store into.
    selected = -1;
    CDialog::OnOK();
}

void CBreakPointsDialog::OnDestroy() {
    CDialog::OnDestroy();
    // Drops the copies left after Cancel; after OK the array is already empty.
    DeleteCopies();
}
