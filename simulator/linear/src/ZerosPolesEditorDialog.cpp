// The zeros/poles editor.
#include "linear/ZerosPolesEditorDialog.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "app/SpinStepValue.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "linear/LinearSystemModel.h"
#include "platform/commctrl.h"
#include "platform/format.h"
#include "platform/resources.h"
#include "platform/winapi.h"

namespace {

using ZerosPolesDialog = CZerosPolesEditorDialog;

// Edits zeros and poles in two lists behind two tabs, with the gain in two forms and the time
// settings. A conjugate pair is held as one root and becomes two again in GetRoots, on the way to
// the model. StoreEdits writes the fields into the root at selectedRow, and Refresh then takes up
// the present tab and selection and loads the fields from there. Handlers that change tab or
// selection keep to that order, because currentTab and selectedRow still describe the root being
// left until Refresh moves them on.
const platform::DialogItemTemplate kZerosPolesItems[] = {
    {ZerosPolesDialog::kZerosList, L"", WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0,
     12, 24, 227, 78, L""},
    {ZerosPolesDialog::kPolesList, L"", WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0,
     12, 24, 227, 78, L""},
    // After the lists, so that it lies below the lists it frames.
    {ZerosPolesDialog::kTabs, L"", WC_TABCONTROL, WS_TABSTOP, 0, 7, 7, 237, 100, L""},
    {ZerosPolesDialog::kRealLabel, L"", WC_STATIC, SS_LEFT, 0, 14, 112, 60, 8, L"Real"},
    {ZerosPolesDialog::kRealEdit, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 14, 122, 80,
     12, L""},
    {ZerosPolesDialog::kRealSpin, L"", UPDOWN_CLASS, UDS_ARROWKEYS, 0, 94, 122, 10, 12, L""},
    {ZerosPolesDialog::kImaginaryLabel, L"", WC_STATIC, SS_LEFT, 0, 122, 112, 60, 8, L"Imaginary"},
    {ZerosPolesDialog::kPlusMinusLabel, L"", WC_STATIC, SS_LEFT, 0, 110, 124, 10, 8, L"\u00b1"},
    {ZerosPolesDialog::kImaginaryEdit, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 122,
     122, 80, 12, L""},
    {ZerosPolesDialog::kImaginarySpin, L"", UPDOWN_CLASS, UDS_ARROWKEYS, 0, 202, 122, 10, 12, L""},
    {ZerosPolesDialog::kTimesILabel, L"", WC_STATIC, SS_LEFT, 0, 216, 124, 20, 8, L"x i"},
    {ZerosPolesDialog::kAddButton, L"IDC_ADD_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 14, 140, 50, 14, L"&Add"},
    {ZerosPolesDialog::kDeleteButton, L"IDC_DELETE_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 70, 140, 50, 14,
     L"&Delete"},
    {ZerosPolesDialog::kSystemGainRadio, L"", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 14, 162, 80, 10,
     L"System Gain:"},
    {ZerosPolesDialog::kRootLocusGainRadio, L"", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 14, 178, 80, 10, L"Root Locus Gain:"},
    {ZerosPolesDialog::kSystemGainEdit, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 0, 100, 161, 80, 12,
     L""},
    {ZerosPolesDialog::kSystemGainSpin, L"", UPDOWN_CLASS, UDS_ARROWKEYS, 0, 180, 161, 10, 12, L""},
    {ZerosPolesDialog::kRootLocusGainEdit, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 100, 177, 80, 12, L""},
    {ZerosPolesDialog::kRootLocusGainSpin, L"", UPDOWN_CLASS, UDS_ARROWKEYS, 0, 180, 177, 10, 12, L""},
    {ZerosPolesDialog::kTimeGroup, L"", WC_BUTTON, BS_GROUPBOX, 0, 7, 194, 237, 42, L""},
    {ZerosPolesDialog::kDiscreteCheck, L"IDC_DISCRETESYSTEM", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 14, 204, 100, 10,
     L"Discrete Sample Time:"},
    {ZerosPolesDialog::kSampleTimeEdit, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_DISABLED, 0, 120, 203, 70, 12,
     L""},
    {ZerosPolesDialog::kSampleTimeSpin, L"", UPDOWN_CLASS, UDS_ARROWKEYS, 0, 190, 203, 10, 12, L""},
    {ZerosPolesDialog::kDeadTimeLabel, L"IDC_DEAD_TIME_STATIC", WC_STATIC, SS_RIGHT, 0, 14, 221, 100, 8, L"Output Delay:"},
    {ZerosPolesDialog::kDeadTimeEdit, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 120, 219, 70, 12, L""},
    {ZerosPolesDialog::kDeadTimeSpin, L"", UPDOWN_CLASS, UDS_ARROWKEYS, 0, 190, 219, 10, 12, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 7, 244, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 69, 244, 50, 14, L"Cancel"},
    {ZerosPolesDialog::kApplyButton, L"IDC_APPLY_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 131, 244, 50, 14, L"&Apply"},
    {ZerosPolesDialog::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 194, 244, 50, 14, L"Help"},
};
const platform::DialogTemplate kZerosPoles = {
    ZerosPolesDialog::IDD, L"IDD_ZERO_POLE_EDITOR", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 251, 265,
    L"Zeros/Poles Editor", 8, L"MS Sans Serif", PLATFORM_ITEMS(kZerosPolesItems)};
const platform::ResourceEntry kZerosPolesResources[] = {PLATFORM_DIALOG(kZerosPoles)};
PLATFORM_MODULE_RESOURCES(kZerosPolesResources);

// The array holds plain pointers that the dialog owns, so the roots are deleted before the
// pointers are dropped.
void DeleteEditorRoots(MyArray<Complex*>& roots) {
    for (int i = 0; i < roots.GetCount(); ++i) delete roots[i];
    roots.RemoveAll();
}

// A copy of each root, a pair (given as two neighbours) as one root with a
// positive imaginary part.
void CopyShown(const MyArray<Complex*>& from, MyArray<Complex*>& to) {
    // Empties the target first, so the two arrays must not be the same one.
    DeleteEditorRoots(to);
    for (int i = 0; i < from.GetCount(); ++i) {
        if (!from[i]) continue;
        auto* root = new Complex(from[i]->re, from[i]->im);
        to.Add(root);
        if (root->im != 0.0) {
            root->im = std::fabs(root->im);
            // Skips the second root of the pair without looking at it, so the two must be
            // adjacent. The list -1+2i, -1-2i, 3 is kept as -1+2i and 3.
            ++i;
        }
    }
}

std::wstring ImaginaryText(double im) { return im != 0.0 ? platform::FormatW(L"\u00b1 %.15lg", im) : L"0"; }

}  // namespace

BEGIN_MESSAGE_MAP(CZerosPolesEditorDialog, CLinearEditorDialog)
    ON_BN_CLICKED(CZerosPolesEditorDialog::kAddButton, &CZerosPolesEditorDialog::OnAdd)
    ON_BN_CLICKED(CZerosPolesEditorDialog::kDeleteButton, &CZerosPolesEditorDialog::OnDelete)
    ON_NOTIFY(NM_CLICK, CZerosPolesEditorDialog::kZerosList, &CZerosPolesEditorDialog::OnZerosClick)
    ON_NOTIFY(NM_CLICK, CZerosPolesEditorDialog::kPolesList, &CZerosPolesEditorDialog::OnPolesClick)
    ON_NOTIFY(LVN_ITEMCHANGED, CZerosPolesEditorDialog::kZerosList, &CZerosPolesEditorDialog::OnListItemChanged)
    ON_NOTIFY(LVN_ITEMCHANGED, CZerosPolesEditorDialog::kPolesList, &CZerosPolesEditorDialog::OnListItemChanged)
    ON_NOTIFY(TCN_SELCHANGE, CZerosPolesEditorDialog::kTabs, &CZerosPolesEditorDialog::OnTabChange)
    ON_BN_CLICKED(CZerosPolesEditorDialog::kApplyButton, &CZerosPolesEditorDialog::OnApply)
    ON_EN_SETFOCUS(CZerosPolesEditorDialog::kImaginaryEdit, &CZerosPolesEditorDialog::OnEditFocus)
    ON_EN_SETFOCUS(CZerosPolesEditorDialog::kRealEdit, &CZerosPolesEditorDialog::OnEditFocus)
    ON_EN_SETFOCUS(CZerosPolesEditorDialog::kSystemGainEdit, &CZerosPolesEditorDialog::OnEditFocus)
    ON_BN_CLICKED(CZerosPolesEditorDialog::kSystemGainRadio, &CZerosPolesEditorDialog::OnGainChoice)
    ON_BN_CLICKED(CZerosPolesEditorDialog::kRootLocusGainRadio, &CZerosPolesEditorDialog::OnGainChoice)
    ON_NOTIFY(UDN_DELTAPOS, CZerosPolesEditorDialog::kRealSpin, &CZerosPolesEditorDialog::OnRealSpin)
    ON_NOTIFY(UDN_DELTAPOS, CZerosPolesEditorDialog::kImaginarySpin, &CZerosPolesEditorDialog::OnImaginarySpin)
    ON_NOTIFY(UDN_DELTAPOS, CZerosPolesEditorDialog::kSystemGainSpin, &CZerosPolesEditorDialog::OnGainSpin)
    ON_NOTIFY(UDN_DELTAPOS, CZerosPolesEditorDialog::kRootLocusGainSpin, &CZerosPolesEditorDialog::OnGainSpin)
END_MESSAGE_MAP()

CZerosPolesEditorDialog::CZerosPolesEditorDialog(LinearSystemModel* owner, CWnd* parent)
    : CLinearEditorDialog(IDD, owner, parent) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

CZerosPolesEditorDialog::~CZerosPolesEditorDialog() {
    DeleteEditorRoots(zeros);
    DeleteEditorRoots(poles);
}

void CZerosPolesEditorDialog::SetData(const MyArray<Complex*>& zeroList, const MyArray<Complex*>& poleList,
                                      double systemGainValue, double rootLocusGainValue, int readOnlyFlag,
                                      int discreteFlag, double sampleTimeValue, double deadTimeValue) {
    // Replaces the dialog's own copies; the caller's roots stay untouched. The lists on screen
    // follow only with a Refresh(1).
    CopyShown(zeroList, zeros);
    CopyShown(poleList, poles);
    systemGain = systemGainValue;
    rootLocusGain = rootLocusGainValue;
    // Index of the radio buttons in template order: 0 is the system gain, 1 the root locus gain.
    gainChoice = 1;
    StoreTimes(readOnlyFlag, discreteFlag, sampleTimeValue, deadTimeValue);
}

void CZerosPolesEditorDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    ExchangeTimes(dx);
    // The first exchange, inside CDialog::OnInitDialog, attaches these members to their controls.
    // Lists, tabs and spins can't be used before it.
    DDX_Control(dx, kImaginarySpin, imaginarySpin);
    DDX_Control(dx, kRealSpin, realSpin);
    DDX_Control(dx, kRootLocusGainSpin, rootLocusGainSpin);
    DDX_Control(dx, kSystemGainSpin, systemGainSpin);
    DDX_Control(dx, kZerosList, zerosList);
    DDX_Control(dx, kTabs, tabs);
    DDX_Control(dx, kPolesList, polesList);
    DDX_Text(dx, kImaginaryEdit, imaginaryPart);
    DDX_Text(dx, kRealEdit, realPart);
    // The system gain is deliberately absent from this exchange: ReadSystemGain and
    // WriteSystemGain move it, so an UpdateData alone neither reads nor shows it.
    DDX_Text(dx, kRootLocusGainEdit, rootLocusGain);
    DDX_Radio(dx, kSystemGainRadio, gainChoice);
}

BOOL CZerosPolesEditorDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    for (CThemeListCtrl* list : {&zerosList, &polesList}) {
        list->InsertColumn(0, L"Number", LVCFMT_LEFT, 50);
        list->InsertColumn(1, L"Real", LVCFMT_LEFT, 124);
        list->InsertColumn(2, L"Imaginary", LVCFMT_LEFT, 124);
        list->ModifyStyle(0, LVS_SHOWSELALWAYS);
    }
    InitTimeSpins();
    const std::pair<CSpinButtonCtrl*, int> spins[] = {
        {&systemGainSpin, kSystemGainEdit}, {&rootLocusGainSpin, kRootLocusGainEdit},
        {&realSpin, kRealEdit}, {&imaginarySpin, kImaginaryEdit}};
    for (const auto& [spin, edit] : spins) {
        spin->SetBuddy(GetDlgItem(edit));
        // The spins don't hold the value itself. Their position only tells a direction, with 10 as
        // rest, 9 as down and 11 as up, as ZerosPolesSpinPosition returns it.
        spin->SetRange(9, 11);
        spin->SetPos(10);
    }
    tabs.InsertItem(0, SimulatorMessage(L"Zeros", L"Zeros").c_str());
    tabs.InsertItem(1, SimulatorMessage(L"Poles", L"Poles").c_str());
    // The template creates the two edits hidden, so they would stay invisible without this.
    for (int id : {kRealEdit, kImaginaryEdit, kRealSpin, kImaginarySpin}) {
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_SHOW);
    }
    // Opens on the poles. Setting the tab from code sends no TCN_SELCHANGE, so the Refresh below
    // has to show the right list.
    tabs.SetCurSel(1);
    if (readOnly) {
        for (int id : {kSystemGainEdit, kRealEdit, kImaginaryEdit}) {
            if (CWnd* edit = GetDlgItem(id)) edit->SendMessage(EM_SETREADONLY, TRUE, 0);
        }
        for (int id : {kRootLocusGainEdit, kRootLocusGainSpin, kAddButton, kDeleteButton, kApplyButton,
                       kSystemGainRadio, kRootLocusGainRadio}) {
            if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
        }
    }
    EnableTimeFields();
    Refresh(1);
    return TRUE;
}

// Row i shows root i. Selection, storing and deleting all use the row as an index into the roots,
// so the lists must not be sorted or filtered.
void CZerosPolesEditorDialog::FillList(CThemeListCtrl& list, const MyArray<Complex*>& roots) {
    list.DeleteAllItems();
    for (int i = 0; i < roots.GetCount(); ++i) {
        list.InsertItem(i, L"");
        list.SetItemText(i, 1, platform::FormatW(L"%.15lg", roots[i]->re).c_str());
        list.SetItemText(i, 2, ImaginaryText(roots[i]->im).c_str());
    }
    Renumber(list, roots);
}

// Numbers the roots as the model counts them, a pair taking two numbers: -1±2i, 3 and -4±1i show
// "1, 2", "3" and "4, 5". The second bound covers a list with fewer rows than roots.
void CZerosPolesEditorDialog::Renumber(CThemeListCtrl& list, const MyArray<Complex*>& roots) {
    int number = 1;
    for (int i = 0; i < roots.GetCount() && i < list.GetItemCount(); ++i) {
        if (roots[i]->im != 0.0) {
            list.SetItemText(i, 0, platform::FormatW(L"%d, %d", number, number + 1).c_str());
            number += 2;
        } else {
            list.SetItemText(i, 0, platform::FormatW(L"%d", number).c_str());
            number += 1;
        }
    }
}

void CZerosPolesEditorDialog::WriteSystemGain() {
    if (CWnd* edit = GetDlgItem(kSystemGainEdit)) edit->SetWindowText(EditorNumber(systemGain));
}

bool CZerosPolesEditorDialog::ReadSystemGain() {
    CWnd* edit = GetDlgItem(kSystemGainEdit);
    if (!edit) return false;
    CString text;
    edit->GetWindowText(text);
    return ReadEditorNumber(text.GetString(), systemGain);
}

// Loads the window from the present tab and selection. A non-zero rebuild also refills both lists,
// needed after roots were added or removed. Edits must be stored beforehand, since the root fields
// are overwritten.
void CZerosPolesEditorDialog::Refresh(int rebuild, bool focusRealEdit) {
    // Reads the times and the root locus gain first, because UpdateData(FALSE) below writes them
    // back and would undo typing. If a field holds no number, nothing is refreshed.
    if (!UpdateData(TRUE)) return;
    currentTab = tabs.GetCurSel() == 0 ? 0 : 1;
    zerosList.ShowWindow(currentTab == 0 ? SW_SHOW : SW_HIDE);
    polesList.ShowWindow(currentTab == 0 ? SW_HIDE : SW_SHOW);
    if (rebuild) {
        // Filling and selecting rows sends LVN_ITEMCHANGED. Without this flag OnListItemChanged
        // would store the fields into a root while the lists are half built.
        refillingLists = true;
        FillList(zerosList, zeros);
        FillList(polesList, poles);
        for (CThemeListCtrl* list : {&zerosList, &polesList}) {
            // Both lists start with their first row selected, so a list that has roots also has
            // one to show after a change of tab.
            if (list->GetItemCount() > 0) list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        }
        refillingLists = false;
    }
    selectedRow = CurrentList().GetNextItem(-1, LVNI_SELECTED);
    MyArray<Complex*>& roots = CurrentRoots();
    if (selectedRow < 0 || selectedRow >= roots.GetCount()) {
        // With an empty list or no selected row, -1 tells StoreEdits that the fields belong to no
        // root; they show 0 and are disabled below.
        selectedRow = -1;
        realPart = 0.0;
        imaginaryPart = 0.0;
    } else {
        realPart = roots[selectedRow]->re;
        imaginaryPart = roots[selectedRow]->im;
    }
    for (int id : {kRealEdit, kImaginaryEdit}) {
        if (CWnd* edit = GetDlgItem(id)) edit->EnableWindow(selectedRow >= 0);
    }
    for (int id : {kSystemGainEdit, kSystemGainSpin}) {
        // The system gain can be typed only for a continuous system and with its radio button
        // chosen.
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(gainChoice == 0 && discrete == 0);
    }
    for (int id : {kRootLocusGainEdit, kRootLocusGainSpin}) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(gainChoice == 1);
    }
    if (CWnd* radio = GetDlgItem(kSystemGainRadio)) radio->EnableWindow(discrete == 0);
    if (discrete) gainChoice = 1;
    UpdateData(FALSE);
    WriteSystemGain();
    CWnd* edit = GetDlgItem(kRealEdit);
    if (edit && focusRealEdit) {
        // Has to come after UpdateData(FALSE): taking the focus runs OnEditFocus, which stores the
        // fields into the selected root. Earlier, they would still hold the numbers of the root
        // shown before.
        edit->SetFocus();
        edit->SendMessage(EM_SETSEL, 0, -1);
        edit->SendMessage(EM_SCROLLCARET, 0, 0);
    }
}

// Writes the typed parts into the root at selectedRow and updates its row. Returns 1 when an apply
// may go on; handlers that only want to keep the typing call it with 0 for no messages and ignore
// the result.
int CZerosPolesEditorDialog::StoreEdits(int showMessages) {
    if (!UpdateData(TRUE)) return 0;
    if (!ReadSystemGain()) {
        if (showMessages && gainChoice == 0) ShowMessage(L"WrongValueForSystemGain", L"Wrong value for the system gain");
        return 0;
    }
    MyArray<Complex*>& roots = CurrentRoots();
    if (selectedRow < 0 || selectedRow >= roots.GetCount()) {
        // Nothing selected: go on only when no pole is left unseen.
        const bool polesPending = poles.GetCount() > 0 && (currentTab == 1 || zeros.GetCount() > 0);
        return polesPending ? 0 : 1;
    }
    roots[selectedRow]->re = realPart;
    roots[selectedRow]->im = imaginaryPart;
    CThemeListCtrl& list = CurrentList();
    list.SetItemText(selectedRow, 1, platform::FormatW(L"%.15lg", realPart).c_str());
    list.SetItemText(selectedRow, 2, ImaginaryText(imaginaryPart).c_str());
    // A root that turns from real to complex takes two numbers and shifts those after it: "1", "2"
    // become "1, 2", "3".
    Renumber(list, roots);
    // Checked after the root is stored, so a wrong sample time does not cost the user the typed
    // parts.
    if (discrete && sampleTime <= 0.0) {
        if (showMessages) ShowMessage(L"IDS_SAMPLE_TIME_BE_POSITIVE", L"The sample time must be positive");
        return 0;
    }
    return 1;
}

// Appends new Complex objects, which belong to the caller, and leaves the dialog's roots alone.
void CZerosPolesEditorDialog::GetRoots(MyArray<Complex*>& zeroList, MyArray<Complex*>& poleList, double& gain,
                                       int& gainKind, double& sampleTimeToApply) const {
    auto expand = [](const MyArray<Complex*>& from, MyArray<Complex*>& to) {
        for (int i = 0; i < from.GetCount(); ++i) {
            // The sign of the imaginary part doesn't matter: -1 with 2 or with -2 gives -1+2i
            // followed by -1-2i. A real root gives one entry.
            const double im = std::fabs(from[i]->im);
            to.Add(new Complex(from[i]->re, im));
            if (im != 0.0) to.Add(new Complex(from[i]->re, -im));
        }
    };
    expand(zeros, zeroList);
    expand(poles, poleList);
    // The numbering is the reverse of gainChoice: here 1 is the system gain and 0 the root locus
    // gain.
    gainKind = gainChoice == 0 ? 1 : 0;
    gain = gainKind == 1 ? systemGain : rootLocusGain;
    // 0 means continuous, so a discrete system with a sample time of 0 is passed as -1 to remain
    // distinct.
    sampleTimeToApply = discrete ? (sampleTime == 0.0 ? -1.0 : sampleTime) : 0.0;
}

int CZerosPolesEditorDialog::Apply() {
    if (!GetSafeHwnd()) return 1;
    LinearSystemModel* model = owner.load();
    if (!model || readOnly) return 0;
    if (!StoreEdits(1)) return 0;
    UpdateData(TRUE);
    MyDeepDeleteArray<Complex*> zeroList, poleList;
    double gain = 1.0, time = 0.0;
    int gainKind = 0;
    GetRoots(zeroList, poleList, gain, gainKind, time);
    // More zeros than poles has no state space: refused before the apply
    // resets the system.
    if (zeroList.GetCount() > poleList.GetCount()) {
        ShowMessage(L"MoreZerosThanPoles", L"A system must not have more zeros than poles");
        return 0;
    }
    if (RefuseNegativeDeadTime(L"IDS_DEAD_TIME_BIGGER_THAN_ZERO", L"The output delay must not be negative", 0))
        return 0;
    // Holds the model's answer to the list itself, apart from the result of RunApplySequence, so
    // each can end the apply.
    int accepted = 0;
    if (!RunApplySequence(*model, time,
                          [&] { return accepted = model->SetZerosPoles(zeroList, poleList, gain, gainKind, 0); }))
        return 0;
    // A refused list leaves the fields as typed.
    if (!accepted) return 0;
    // The two gains depend on each other through the roots, so both are read back and not just the
    // one applied.
    systemGain = model->GetSystemGain();
    rootLocusGain = model->GetRootLocusGain();
    // Must precede Refresh, which begins by reading the fields and would replace the new root
    // locus gain with the old text. The system gain is written by Refresh itself.
    UpdateData(FALSE);
    Refresh(0);
    return 1;
}

void CZerosPolesEditorDialog::OnOK() {
    if (StoreEdits(1) && Apply()) EndDialog(IDOK);
}

void CZerosPolesEditorDialog::OnAdd() {
    // Keeps the parts typed for the root selected so far; Refresh would overwrite them.
    StoreEdits(0);
    CurrentRoots().Add(new Complex(0.0, 0.0));
    Refresh(1);
    CThemeListCtrl& list = CurrentList();
    const int last = list.GetItemCount() - 1;
    // Refresh(1) has selected the first row. The selection moves to the new last one, and the
    // Refresh after it loads that root and puts the focus in its real part, ready for typing.
    for (int i = 0; i <= last; ++i) list.SetItemState(i, i == last ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
    Refresh(0);
}

void CZerosPolesEditorDialog::OnDelete() {
    MyArray<Complex*>& roots = CurrentRoots();
    if (selectedRow < 0 || selectedRow >= roots.GetCount()) return;
    // No StoreEdits before this, since the typed parts belong to the root being deleted.
    // Refresh(1) then rebuilds the rows and sets a new selectedRow in place of the stale one.
    delete roots[selectedRow];
    roots.RemoveAt(selectedRow);
    Refresh(1);
}

void CZerosPolesEditorDialog::ListClick(CThemeListCtrl& list, NMHDR* header) {
    StoreEdits(0);
    const auto* click = reinterpret_cast<NMITEMACTIVATE*>(header);
    // A click beside the first column can report no item. The row is then looked up at the same
    // height just inside the left edge of the rows, so a click on the real or imaginary part
    // selects its root too. Below the last row the lookup finds nothing.
    if (click && click->iItem < 0 && list.GetItemCount() > 0) {
        RECT first{};
        list.GetItemRect(0, &first, LVIR_BOUNDS);
        const int row = list.HitTest(CPoint(first.left + 1, click->ptAction.y));
        if (row >= 0) list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    Refresh(0);
}

void CZerosPolesEditorDialog::OnZerosClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    ListClick(zerosList, header);
}

void CZerosPolesEditorDialog::OnPolesClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    ListClick(polesList, header);
}

void CZerosPolesEditorDialog::OnListItemChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    // A root selected with the keys (arrows, Home, End) shows its parts as a
    // clicked one does; what was typed goes to the root left. The focus stays
    // in the list so that the keys go on moving through it.
    if (refillingLists || !ListViewItemBecameSelected(reinterpret_cast<const NMLISTVIEW*>(header))) return;
    // The hidden list also reports changes, but its row numbers would be applied to the roots of
    // the visible tab.
    if (header->hwndFrom != CurrentList().GetSafeHwnd()) return;
    // The row is already shown, so its fields need no reload.
    if (CurrentList().GetNextItem(-1, LVNI_SELECTED) == selectedRow) return;
    StoreEdits(0);
    Refresh(0, false);
}

void CZerosPolesEditorDialog::OnTabChange(NMHDR*, LRESULT* result) {
    *result = 0;
    // currentTab is still the tab being left, so the typed parts go to the right list; Refresh
    // then switches over.
    StoreEdits(0);
    Refresh(0);
}

void CZerosPolesEditorDialog::OnGainChoice() {
    // Its UpdateData(TRUE) also brings the new radio choice into gainChoice, from which Refresh
    // enables the matching gain field.
    StoreEdits(0);
    Refresh(0);
}

void CZerosPolesEditorDialog::OnEditFocus() { StoreEdits(0); }

namespace {

int ZerosPolesSpinPosition(NMHDR* header) {
    const int delta = reinterpret_cast<NMUPDOWN*>(header)->iDelta;
    return delta < 0 ? 9 : delta > 0 ? 11 : 10;
}

}  // namespace

// The part has to be realPart or imaginaryPart, the members that UpdateData exchanges: the step is
// made on the value just read, written to the field, and read again by StoreEdits into the root
// and its row.
void CZerosPolesEditorDialog::StepRootPart(NMHDR* header, double& part, CSpinButtonCtrl& spin) {
    UpdateData(TRUE);
    int position = ZerosPolesSpinPosition(header);
    SpinStepValue(part, position, &spin, -DBL_MAX, DBL_MAX, 0.0, 0.0);
    UpdateData(FALSE);
    StoreEdits(0);
}

// The result 1 refuses the control's own move, so the step comes from SpinStepValue alone.
void CZerosPolesEditorDialog::OnRealSpin(NMHDR* header, LRESULT* result) {
    *result = 1;
    StepRootPart(header, realPart, realSpin);
}

void CZerosPolesEditorDialog::OnImaginarySpin(NMHDR* header, LRESULT* result) {
    *result = 1;
    StepRootPart(header, imaginaryPart, imaginarySpin);
}

void CZerosPolesEditorDialog::OnGainSpin(NMHDR* header, LRESULT* result) {
    // The step of a gain spin is ours; the gains are applied at once.
    *result = 1;
    UpdateData(TRUE);
    int position = ZerosPolesSpinPosition(header);
    if (header->idFrom == static_cast<UINT_PTR>(kSystemGainSpin)) {
        // Read and written separately, as UpdateData doesn't carry the system gain. A text that is
        // no number is left alone and not stepped.
        if (ReadSystemGain()) {
            SpinStepValue(systemGain, position, &systemGainSpin, -DBL_MAX, DBL_MAX, 0.0, 0.0);
            WriteSystemGain();
        }
    } else {
        SpinStepValue(rootLocusGain, position, &rootLocusGainSpin, -DBL_MAX, DBL_MAX, 0.0, 0.0);
    }
    // Apply reads the window afresh, so the stepped gain must be in its field first.
    UpdateData(FALSE);
    Apply();
}

void CZerosPolesEditorDialog::OnDiscreteClicked() {
    UpdateData(TRUE);
    if (discrete) gainChoice = 1;
    // Written before Refresh, which starts by reading the radio buttons and would bring the old
    // choice back. Refresh in turn enables the root locus gain field from gainChoice.
    UpdateData(FALSE);
    Refresh(1);
    EnableTimeFields();
}
