// The frequency response dialog.

#include "dialogs/FreqResponseDialog.h"

#include <algorithm>
#include <string>

#include "app/HelpTopics.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "dialogs/LinearizationInfoObject.h"
#include "foundation/LanguageToggle.h"
#include "model/Model.h"
#include "model/ModelWindows.h"
#include "model/Variable.h"
#include "platform/dc.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/winapi.h"

namespace {

using Dlg = CFreqResponseDialog;

constexpr int kProbeImagesBitmap = 250;
constexpr int kFrequencyResponseIcon = 232;
// These two are positions in the image list that OnInitDialog fills from the probe bitmap, so they
// follow the order of the pictures in it.
constexpr int kInputImage = 0;
constexpr int kOutputImage = 1;

// Several styles carry behaviour. The response list has no LBS_SORT, so line i stays
// workingCopies[i]; LBS_NOTIFY makes it report a changed selection, and WS_HSCROLL lets
// RefreshControls set a scroll width. LVS_SINGLESEL gives each probe list at most one selected
// row, which LVS_SHOWSELALWAYS keeps visible when the focus is elsewhere. Each first radio button
// has WS_GROUP, and the order within a group gives the index that DDX_Radio exchanges: Symbolic 0,
// Numeric 1.
const platform::DialogItemTemplate kFreqResponseItems[] = {
    {Dlg::kInputList, nullptr, WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0,
     7, 7, 150, 90, L""},
    {Dlg::kAddInputProbe, L"IDC_ADD_INPUT_PROBES_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 7, 100, 73, 14,
     L"Add &Input Probe"},
    {Dlg::kDeleteInputProbe, L"IDC_DEL_INPUT_PROBES_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 84, 100, 73, 14,
     L"Delete I&nput Probe"},
    {Dlg::kOutputList, nullptr, WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0,
     164, 7, 150, 90, L""},
    {Dlg::kAddOutputProbe, L"IDC_ADD_OUTPUT_PROBES_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 164, 100, 73, 14,
     L"Add &Output Probe"},
    {Dlg::kDeleteOutputProbe, L"IDC_DEL_OUTPUT_PROBES_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 241, 100, 73,
     14, L"Delete O&utput Probe"},
    {Dlg::kSelectedLabel, L"IDC_SELECTED_COMBINATION_STATIC", WC_STATIC, SS_LEFT, 0, 7, 122, 80, 8,
     L"Selected Combination:"},
    {Dlg::kSelectedCombination, L"IDC_SELECTED_COMB_TEXT", WC_STATIC, SS_LEFT | SS_NOPREFIX, 0, 90, 122, 224, 8,
     L"No Selection"},
    {Dlg::kAddResponse, L"IDC_ADD_FREQ_RESPONSE_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 7, 134, 110, 14,
     L"&Add Frequency Response"},
    {Dlg::kResponsesLabel, L"IDC_FREQUENCY_RESPONSES_STATIC", WC_STATIC, SS_LEFT, 0, 7, 156, 120, 8,
     L"Frequency Responses"},
    {Dlg::kResponses, nullptr, WC_LISTBOX, LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 166,
     307, 80, L""},
    {Dlg::kDeleteResponse, L"IDC_DELETE_RESPONSE_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 7, 250, 80, 14,
     L"&Delete Response"},
    {Dlg::kTypeGroup, L"IDC_LIN_TYPE_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 322, 7, 150, 30, L"Linearization Type"},
    {Dlg::kSymbolic, L"IDC_SYM_NUM_RADIO1", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 330, 19, 60, 10,
     L"&Symbolic"},
    {Dlg::kNumeric, L"IDC_SYM_NUM_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 400, 19, 60, 10, L"&Numeric"},
    {Dlg::kSettingsGroup, L"IDC_ADD_SETTINGS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 322, 41, 150, 98,
     L"Additional Settings"},
    {Dlg::kAtStart, L"IDC_ON_TIME_RADIO1", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 330, 53, 130, 10,
     L"&At start of simulation"},
    {Dlg::kAtCurrentTime, L"IDC_ON_TIME_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 330, 65, 130, 10,
     L"&At current time"},
    {Dlg::kClosedLoop, L"IDC_CLOSED_LOOP_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 0, 330, 78, 100,
     10, L"Closed Loop"},
    {Dlg::kAbsTolLabel, L"IDC_ABS_TOL_STATIC", WC_STATIC, SS_LEFT, 0, 330, 94, 70, 8, L"Absolute Tolerance:"},
    {Dlg::kAbsTol, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 402, 92, 62, 12, L""},
    {Dlg::kRelTolLabel, L"IDC_REL_TOL_STATIC", WC_STATIC, SS_LEFT, 0, 330, 109, 70, 8, L"Relative Tolerance:"},
    {Dlg::kRelTol, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 402, 107, 62, 12, L""},
    {Dlg::kUseAbsTol, L"IDC_USE_ABS_TOL_NEC_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED,
     PLATFORM_ITEM_HIDDEN, 330, 123, 130, 10, L"Use Abs.Tol. only if necessary"},
    {Dlg::kOutputGroup, L"IDC_OUTPUT_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 322, 142, 150, 38, L"Output"},
    {Dlg::kLinearSystemEditor, L"IDC_OUTPUT_RADIO1", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 330, 153,
     130, 10, L"In Linear System Editor"},
    {Dlg::kBodeResponse, L"IDC_OUTPUT_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 330, 165, 130, 10,
     L"As Bode Response"},
    {Dlg::kRangeGroup, L"IDC_FREQUENCY_RANGE_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 322, 183, 150, 64, L"Frequency Range"},
    {Dlg::kAutoRange, L"IDC_AUTO_FREQ_RANGE_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 0, 330, 195, 60,
     10, L"Auto Range"},
    {Dlg::kHz, L"IDC_FREQ_RADIO1", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 398, 195, 30, 10, L"Hz"},
    {Dlg::kRadPerSecond, L"IDC_FREQ_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 430, 195, 38, 10, L"rad/s"},
    {Dlg::kMinLabel, L"IDC_MIN_FREQ_RANGE_STATIC", WC_STATIC, SS_LEFT, 0, 330, 212, 20, 8, L"Min:"},
    {Dlg::kMinFrequency, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 352, 210, 60, 12, L""},
    {Dlg::kMaxLabel, L"IDC_MAX_FREQ_RANGE_STATIC", WC_STATIC, SS_LEFT, 0, 330, 228, 20, 8, L"Max:"},
    {Dlg::kMaxFrequency, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 352, 226, 60, 12, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 322, 252, 46, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 372, 252, 46, 14, L"Cancel"},
    {Dlg::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 422, 252, 50, 14, L"&Help"},
};
const platform::DialogTemplate kFreqResponse = {
    Dlg::IDD, L"IDD_LINEARIZATION_DIALOG", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 480, 273,
    L"Frequency Response Settings", 8, L"MS Sans Serif", PLATFORM_ITEMS(kFreqResponseItems)};
const platform::ResourceEntry kFreqResponseResources[] = {PLATFORM_DIALOG(kFreqResponse)};
PLATFORM_MODULE_RESOURCES(kFreqResponseResources);

// Finds the module from the address of an object, so the icon and the bitmap are looked up in the
// module that holds that anchor, which need not be the main program.
HINSTANCE FreqResponseModule() { return platform::ModuleOfAddress(&platform::kThisModuleAnchor); }

// Returns a string by value; the callers take c_str() within the same expression, while the
// temporary still lives.
std::wstring FreqText(const wchar_t* key, const wchar_t* english) { return SimulatorMessage(key, english); }

// The key of a copy: its first input and first output; false without both.
bool KeyOf(const LinearizationInfoObject& info, const wchar_t*& input, const wchar_t*& output) {
    // Both pointers are assigned even when the result is false, and either may then be null, so
    // callers use them after a true result.
    input = info.GetInput(0);
    output = info.GetOutput(0);
    return input && output;
}

}  // namespace

// The buttons that change a setting and the selection of the response list share OnSettingChanged.
// The four edit fields have no entry: what is typed there reaches the working copy when some other
// action calls StoreCurrentResponse. The arrow keys in a probe list arrive through
// LVN_ITEMCHANGED, the mouse through NM_CLICK as well.
BEGIN_MESSAGE_MAP(CFreqResponseDialog, CDialog)
    ON_WM_DESTROY()
    ON_BN_CLICKED(CFreqResponseDialog::kAddResponse, &CFreqResponseDialog::OnAddFrequencyResponse)
    ON_BN_CLICKED(CFreqResponseDialog::kDeleteResponse, &CFreqResponseDialog::OnDeleteResponse)
    ON_BN_CLICKED(CFreqResponseDialog::kSymbolic, &CFreqResponseDialog::OnSettingChanged)
    ON_BN_CLICKED(CFreqResponseDialog::kNumeric, &CFreqResponseDialog::OnSettingChanged)
    ON_BN_CLICKED(CFreqResponseDialog::kUseAbsTol, &CFreqResponseDialog::OnSettingChanged)
    ON_BN_CLICKED(CFreqResponseDialog::kLinearSystemEditor, &CFreqResponseDialog::OnSettingChanged)
    ON_BN_CLICKED(CFreqResponseDialog::kBodeResponse, &CFreqResponseDialog::OnSettingChanged)
    ON_BN_CLICKED(CFreqResponseDialog::kAutoRange, &CFreqResponseDialog::OnSettingChanged)
    ON_BN_CLICKED(CFreqResponseDialog::kClosedLoop, &CFreqResponseDialog::OnSettingChanged)
    ON_BN_CLICKED(CFreqResponseDialog::kAtStart, &CFreqResponseDialog::OnSettingChanged)
    ON_BN_CLICKED(CFreqResponseDialog::kAtCurrentTime, &CFreqResponseDialog::OnSettingChanged)
    ON_BN_CLICKED(CFreqResponseDialog::kHz, &CFreqResponseDialog::OnSettingChanged)
    ON_BN_CLICKED(CFreqResponseDialog::kRadPerSecond, &CFreqResponseDialog::OnSettingChanged)
    ON_LBN_SELCHANGE(CFreqResponseDialog::kResponses, &CFreqResponseDialog::OnSettingChanged)
    ON_BN_CLICKED(CFreqResponseDialog::kAddInputProbe, &CFreqResponseDialog::OnAddInputProbe)
    ON_BN_CLICKED(CFreqResponseDialog::kAddOutputProbe, &CFreqResponseDialog::OnAddOutputProbe)
    ON_BN_CLICKED(CFreqResponseDialog::kDeleteInputProbe, &CFreqResponseDialog::OnDeleteInputProbe)
    ON_BN_CLICKED(CFreqResponseDialog::kDeleteOutputProbe, &CFreqResponseDialog::OnDeleteOutputProbe)
    ON_NOTIFY(NM_CLICK, CFreqResponseDialog::kInputList, &CFreqResponseDialog::OnClickInputList)
    ON_NOTIFY(NM_CLICK, CFreqResponseDialog::kOutputList, &CFreqResponseDialog::OnClickOutputList)
    ON_NOTIFY(LVN_ITEMCHANGED, CFreqResponseDialog::kInputList, &CFreqResponseDialog::OnProbeItemChanged)
    ON_NOTIFY(LVN_ITEMCHANGED, CFreqResponseDialog::kOutputList, &CFreqResponseDialog::OnProbeItemChanged)
    ON_BN_CLICKED(CFreqResponseDialog::kHelpButton, &CFreqResponseDialog::OnHelpButton)
END_MESSAGE_MAP()

CFreqResponseDialog::CFreqResponseDialog(Model* model, CWnd* parent) : CDialog(IDD, parent), model(model) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

CFreqResponseDialog::~CFreqResponseDialog() {
    // Does nothing when OnDestroy, OnOK or OnCancel has already emptied the list; it frees the
    // copies if none of them ran.
    FreeWorkingCopies();
    if (icon) ::DestroyIcon(icon);
}

// The dialog owns the working copies. Emptying the list after the deletes makes repeated calls
// harmless, and index -1 tells StoreCurrentResponse that there is no copy to write to.
void CFreqResponseDialog::FreeWorkingCopies() {
    for (LinearizationInfoObject* copy : workingCopies) delete copy;
    workingCopies.clear();
    currentIndex = -1;
}

// The three list controls are attached first, as the code that follows the base OnInitDialog works
// through these members. Text that is no number, or a tolerance below 0, makes UpdateData(TRUE)
// return FALSE, which StoreCurrentResponse passes on.
void CFreqResponseDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kInputList, inputList);
    DDX_Control(dx, kOutputList, outputList);
    DDX_Control(dx, kResponses, responses);
    DDX_Text(dx, kSelectedCombination, selectedCombination);
    DDX_Radio(dx, kSymbolic, typeIndex);
    DDX_Radio(dx, kAtStart, timeIndex);
    DDX_Check(dx, kClosedLoop, closedLoop);
    DDX_Text(dx, kAbsTol, absoluteTolerance);
    // A range check has to follow the exchange of its own field directly, since a failure puts the
    // focus on the control exchanged last.
    DDV_MinMaxDouble(dx, absoluteTolerance, 0.0, 1e308);
    DDX_Text(dx, kRelTol, relativeTolerance);
    DDV_MinMaxDouble(dx, relativeTolerance, 0.0, 1e308);
    DDX_Check(dx, kUseAbsTol, useAbsTolIfNecessary);
    DDX_Radio(dx, kLinearSystemEditor, outputIndex);
    DDX_Check(dx, kAutoRange, autoRange);
    DDX_Radio(dx, kHz, unitIndex);
    // The two frequencies get no range check here, because their limits count only without the
    // automatic range; StoreCurrentResponse tests them.
    DDX_Text(dx, kMinFrequency, minFrequency);
    DDX_Text(dx, kMaxFrequency, maxFrequency);
}

BOOL CFreqResponseDialog::OnInitDialog() {
    // Must come first: its data exchange attaches inputList, outputList and responses to their
    // windows.
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    icon = ::LoadIconW(FreqResponseModule(), MAKEINTRESOURCEW(kFrequencyResponseIcon));
    if (icon) SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 2);
    CBitmap bitmap;
    // White is the mask colour, so white pixels become transparent. Add cuts the bitmap into
    // pictures 16 pixels wide, numbered from the left.
    if (bitmap.LoadBitmap(kProbeImagesBitmap, FreqResponseModule())) images.Add(&bitmap, RGB(255, 255, 255));
    inputList.SetImageList(&images, LVSIL_SMALL);
    outputList.SetImageList(&images, LVSIL_SMALL);
    // A list in report view shows its rows under columns, so each gets its one column before it is
    // filled.
    inputList.InsertColumn(0, FreqText(L"IDS_INPUT_PROBES_STRING", L"Input Probes").c_str(), LVCFMT_LEFT, 200);
    outputList.InsertColumn(0, FreqText(L"IDS_OUTPUT_PROBES_STRING", L"Output Probes").c_str(), LVCFMT_LEFT, 200);
    // No probe is asked for by name yet, so each list that has rows falls back to its first one.
    FillProbeLists(MyString(), MyString());

    // The dialog edits copies, so the records of the experiment stay as they are until OnOK writes
    // back. A null record is passed over, which means that a copy's index can differ from its
    // record's; OnOK therefore matches them by probe names.
    if (model) {
        for (int i = 0; i < model->Experiment().GetFrequencyResponseCount(); ++i) {
            if (const LinearizationInfoObject* record = model->Experiment().GetFrequencyResponse(i))
                workingCopies.push_back(new LinearizationInfoObject(*record));
        }
    }
    // The output choice belongs to the whole dialog. It is taken from the first copy, and
    // StoreCurrentResponse later writes it to every copy, which is why RefreshControls does not
    // load it.
    if (!workingCopies.empty()) outputIndex = workingCopies.front()->outputAsLinearSystem ? 0 : 1;
    // Lines are added in the order of workingCopies; the other methods rely on the same index for
    // a line and its copy.
    for (const LinearizationInfoObject* copy : workingCopies) AddResponseLine(*copy);
    if (!workingCopies.empty()) {
        // SetCurSel sends no selection message, so OnSettingChanged does not run and the code sets
        // the index itself.
        responses.SetCurSel(0);
        currentIndex = 0;
    }
    RefreshControls();
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

void CFreqResponseDialog::OnDestroy() {
    FreeWorkingCopies();
    CDialog::OnDestroy();
}

// Returns the index of the new line, which OnAddFrequencyResponse selects. An input u and an
// output y give "u -> y"; with no input stored and the English texts the line reads "Input? -> y".
int CFreqResponseDialog::AddResponseLine(const LinearizationInfoObject& info) {
    std::wstring line = info.GetInput(0) ? info.GetInput(0) : FreqText(L"IDS_INPUT_STRING", L"Input") + L"?";
    line += L" -> ";
    line += info.GetOutput(0) ? info.GetOutput(0) : FreqText(L"IDS_OUTPUT_STRING", L"Output") + L"?";
    return responses.AddString(line.c_str());
}

// Rebuilds one list from the model's probes and selects the row of the wanted name, or the first
// row when no name matches. Without a model the list is left empty.
void CFreqResponseDialog::FillProbeList(CThemeListCtrl& list, int entryList, int image, const MyString& wanted) {
    list.DeleteAllItems();
    if (!model) return;
    const VariableList& probes = model->Variables().GetEntryList(entryList);
    int remembered = 0;
    for (int i = 0; i < probes.GetCount(); ++i) {
        Variable* probe = probes[i];
        if (!probe) continue;
        MyString name;
        probe->GetName(name);
        // Compared before an element index is appended, so the wanted name is matched against the
        // plain name of the variable.
        if (name.Compare(wanted) == 0) remembered = i;
        // An element of a larger variable gets its row and column in the shown text, so that
        // several elements of one matrix can be told apart; a scalar keeps its plain name.
        if (probe->GetSize() > 1 && probe->IsElement())
            Variable::AppendElementIndex(name, probe->GetRowIndex(), probe->GetColumnIndex(), probe->columns);
        list.InsertItem(i, name.Text(), image);
    }
    if (list.GetItemCount() > 0) {
        // The index counts entries, and null entries get no row, so it can lie past the end: entry
        // 2 with two rows is brought back to row 1.
        remembered = std::min(remembered, list.GetItemCount() - 1);
        // This sends LVN_ITEMCHANGED, so ShowProbeChoice may already run from here, while the
        // other list is still empty.
        list.SetItemState(remembered, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

void CFreqResponseDialog::FillProbeLists(const MyString& wantedInput, const MyString& wantedOutput) {
    FillProbeList(inputList, kInputProbes, kInputImage, wantedInput);
    FillProbeList(outputList, kOutputProbes, kOutputImage, wantedOutput);
}

// Gives the text as shown in the row, element index included. That text is what the pairs and the
// warnings about duplicates are based on; it is empty when no row is selected.
MyString CFreqResponseDialog::SelectedText(CThemeListCtrl& list) const {
    const int item = list.GetNextItem(-1, LVNI_SELECTED);
    return item < 0 ? MyString() : MyString(list.GetItemText(item, 0).GetString());
}

// Carries the state from the lists and the selected working copy to the controls, the opposite way
// of StoreCurrentResponse. Fields that have been read from the controls but not stored in a copy
// are overwritten here, so a caller that wants to keep them stores first.
void CFreqResponseDialog::RefreshControls() {
    // The widest line sets how far the list scrolls sideways.
    {
        CClientDC dc(&responses);
        // The text must be measured in the list's own font; the font that was selected before is
        // put back before the device context goes away.
        CFont* old = dc.SelectObject(responses.GetFont());
        TEXTMETRICW metrics{};
        dc.GetTextMetrics(&metrics);
        int widest = 0;
        for (int i = 0; i < responses.GetCount(); ++i) {
            CString line;
            responses.GetText(i, line);
            widest = std::max(widest, static_cast<int>(dc.GetTextExtent(line.GetString()).cx) + metrics.tmAveCharWidth);
        }
        if (old) dc.SelectObject(old);
        // A list box does not work out its horizontal extent by itself. With no lines left the
        // value is 0 and there is nothing to scroll to.
        responses.SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest), 0);
    }
    const int input = inputList.GetNextItem(-1, LVNI_SELECTED);
    const int output = outputList.GetNextItem(-1, LVNI_SELECTED);
    if (input >= 0) inputList.SetItemState(input, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (output >= 0) outputList.SetItemState(output, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ShowProbeChoice();
    // Read from the list each time, so the index follows the visible selection; it is -1 when no
    // line is selected.
    currentIndex = responses.GetCurSel();
    const int toleranceControls[] = {kAbsTolLabel, kAbsTol, kRelTolLabel, kRelTol};
    const int rangeControls[] = {kMinLabel, kMinFrequency, kMaxLabel, kMaxFrequency};
    // With no response selected the members keep their last values, and the type and tolerance
    // controls are disabled because there is no copy they could belong to.
    if (currentIndex < 0 || currentIndex >= GetWorkingCopyCount()) {
        UpdateData(FALSE);
        for (int id : {kSymbolic, kNumeric}) GetDlgItem(id)->EnableWindow(FALSE);
        for (int id : toleranceControls) GetDlgItem(id)->EnableWindow(FALSE);
        return;
    }
    for (int id : {kSymbolic, kNumeric}) GetDlgItem(id)->EnableWindow(TRUE);
    const LinearizationInfoObject& copy = *workingCopies[static_cast<size_t>(currentIndex)];
    // The copy holds flags while the dialog holds radio positions, so some are inverted:
    // atStartOfSimulation 1 becomes position 0, "At start", and frequencyInHz 0 becomes position
    // 1, "rad/s".
    typeIndex = copy.numeric ? 1 : 0;
    timeIndex = copy.atStartOfSimulation ? 0 : 1;
    absoluteTolerance = copy.absoluteTolerance;
    relativeTolerance = copy.relativeTolerance;
    useAbsTolIfNecessary = copy.useAbsTolIfNecessary;
    autoRange = copy.autoFrequencyRange;
    unitIndex = copy.frequencyInHz ? 0 : 1;
    minFrequency = copy.freqRangeMin;
    maxFrequency = copy.freqRangeMax;
    closedLoop = copy.closedLoop;
    // The tolerances can be edited for a numeric linearization alone, and the limits below when
    // the automatic range is off.
    for (int id : toleranceControls) GetDlgItem(id)->EnableWindow(typeIndex != 0);
    for (int id : rangeControls) GetDlgItem(id)->EnableWindow(!autoRange);
    // Has to come after the members are loaded, or the controls would still show the response that
    // was selected before.
    UpdateData(FALSE);
}

// Kept apart from RefreshControls so that a new probe selection changes the pair and its buttons
// without reloading the fields of the response.
void CFreqResponseDialog::ShowProbeChoice() {
    const int input = inputList.GetNextItem(-1, LVNI_SELECTED);
    const int output = outputList.GetNextItem(-1, LVNI_SELECTED);
    GetDlgItem(kDeleteInputProbe)->EnableWindow(input >= 0);
    GetDlgItem(kDeleteOutputProbe)->EnableWindow(output >= 0);
    if (input < 0 || output < 0) {
        selectedCombination.AssignWide(FreqText(L"NoCombinationSelected", L"No Combination Selected").c_str());
        GetDlgItem(kAddResponse)->EnableWindow(FALSE);
    } else {
        std::wstring text = SelectedText(inputList).Text();
        text += L" -> ";
        text += SelectedText(outputList).Text();
        selectedCombination.AssignWide(text.c_str());
        GetDlgItem(kAddResponse)->EnableWindow(TRUE);
    }
    // Writes this one text directly; UpdateData(FALSE) would also reset what has been typed in the
    // edit fields.
    SetDlgItemText(kSelectedCombination, selectedCombination.Text());
}

// Reads the controls into the copy at currentIndex. False means that a field was refused and the
// caller must not go on; with no response selected the controls are read and the result is true.
bool CFreqResponseDialog::StoreCurrentResponse() {
    if (!UpdateData(TRUE)) return false;
    // Tested after the exchange, so an invalid field stops the caller even when there is no copy
    // to store to.
    if (currentIndex == -1) return true;
    if (currentIndex < 0 || currentIndex >= GetWorkingCopyCount()) return false;
    LinearizationInfoObject& copy = *workingCopies[static_cast<size_t>(currentIndex)];
    copy.numeric = typeIndex != 0 ? 1 : 0;
    copy.absoluteTolerance = absoluteTolerance;
    copy.relativeTolerance = relativeTolerance;
    copy.atStartOfSimulation = timeIndex == 0 ? 1 : 0;
    copy.useAbsTolIfNecessary = useAbsTolIfNecessary;
    // The limits are tested only when they are in use. A later test replaces the message of an
    // earlier one: -5 and -1 report the maximum as not positive, while 5 and -1 report that the
    // minimum must be smaller. Equal limits are refused too.
    if (!autoRange) {
        const wchar_t* key = nullptr;
        const wchar_t* english = nullptr;
        if (minFrequency <= 0.0) {
            key = L"IDS_MIN_FREQ_MUST_BE_POSITIVE";
            english = L"Minimum Frequency range must be positive";
        }
        if (maxFrequency <= 0.0) {
            key = L"IDS_MAX_FREQ_MUST_BE_POSITIVE";
            english = L"Maximum Frequency Range must be positive";
        }
        if (maxFrequency <= minFrequency) {
            key = L"IDS_MIN_FREQ_MUST_BE_SMALLER_MAX_FREQ";
            english = L"Minimum Frequency range must be smaller than Maximum Frequency range";
        }
        if (key) {
            ::MessageBox(GetSafeHwnd(), FreqText(key, english).c_str(),
                          FreqText(L"IDS_VELTRA_ERROR_STRING", L"Veltra Error").c_str(), MB_OK | MB_ICONERROR);
            return false;
        }
    }
    copy.autoFrequencyRange = autoRange;
    copy.freqRangeMin = minFrequency;
    copy.freqRangeMax = maxFrequency;
    copy.frequencyInHz = unitIndex == 0 ? 1 : 0;
    copy.closedLoop = closedLoop;
    // Spreads the common output choice over every copy, not just the selected one.
    for (LinearizationInfoObject* each : workingCopies) each->outputAsLinearSystem = outputIndex == 0 ? 1 : 0;
    return true;
}

void CFreqResponseDialog::OnSettingChanged() {
    if (StoreCurrentResponse()) RefreshControls();
}

void CFreqResponseDialog::Warn(const wchar_t* key, const wchar_t* english) {
    ::MessageBox(GetSafeHwnd(), FreqText(key, english).c_str(),
                  FreqText(L"IDS_VELTRA_WARNING_STRING", L"Veltra Warning").c_str(), MB_OK);
}

// Adds a response for the selected pair of probes. Each pair may occur once; a second request for
// it leads to the existing line instead.
void CFreqResponseDialog::OnAddFrequencyResponse() {
    if (inputList.GetNextItem(-1, LVNI_SELECTED) < 0) {
        if (inputList.GetItemCount() == 0)
            Warn(L"NoInputProbesAvailable", L"There are no Input Probes available");
        else
            Warn(L"NoInputProbeSelected", L"No Input Probe is selected");
        return;
    }
    if (outputList.GetNextItem(-1, LVNI_SELECTED) < 0) {
        if (outputList.GetItemCount() == 0)
            Warn(L"NoOutputProbesAvailable", L"There are no Output Probes available");
        else
            Warn(L"NoOutputProbeSelected", L"No Output Probe is selected");
        return;
    }
    const MyString input = SelectedText(inputList), output = SelectedText(outputList);
    for (size_t i = 0; i < workingCopies.size(); ++i) {
        const wchar_t *in = nullptr, *out = nullptr;
        // A copy without both names has no key and can't count as a duplicate.
        if (KeyOf(*workingCopies[i], in, out) && input.CompareWide(in) == 0 && output.CompareWide(out) == 0) {
            Warn(L"ThisCombinationAlreadyPresent", L"This combination is already present");
            // The fields belong to the line shown so far, so they are stored before the index
            // moves; if that is refused, the selection stays where it is.
            if (StoreCurrentResponse()) {
                responses.SetCurSel(static_cast<int>(i));
                currentIndex = static_cast<int>(i);
                RefreshControls();
            }
            return;
        }
    }
    // The response selected now serves as the pattern for the new one.
    const int selected = responses.GetCurSel();
    const LinearizationInfoObject* templateCopy =
        selected >= 0 && selected < GetWorkingCopyCount() ? workingCopies[static_cast<size_t>(selected)] : nullptr;
    auto* added = new LinearizationInfoObject(model ? model->GetModelIndex() : -1);
    // Stored before the pattern is copied, so that values just typed in the fields reach the new
    // response too. On a refusal the new object is not in the list yet and has to be deleted here.
    if (!StoreCurrentResponse()) {
        delete added;
        return;
    }
    if (templateCopy) added->Assign(*templateCopy, true);
    // The names must be in place before AddResponseLine builds its text from them.
    added->AddInput(input.Text());
    added->AddOutput(output.Text());
    // The copy goes to the end of the vector and its line to the end of the list, which keeps
    // their indexes equal.
    workingCopies.push_back(added);
    responses.SetCurSel(AddResponseLine(*added));
    RefreshControls();
}

// Removes the line and its copy together, so the later ones move up by one in both. The fields are
// not stored first, as they belong to the response that goes away.
void CFreqResponseDialog::OnDeleteResponse() {
    const int line = responses.GetCurSel();
    if (line < 0 || line >= GetWorkingCopyCount()) return;
    const int before = GetWorkingCopyCount();
    responses.DeleteString(static_cast<UINT>(line));
    delete workingCopies[static_cast<size_t>(line)];
    workingCopies.erase(workingCopies.begin() + line);
    if (before >= 2) {
        const int next = std::min(line, GetWorkingCopyCount() - 1);
        responses.SetCurSel(next);
        currentIndex = next;
    } else {
        currentIndex = -1;
    }
    // Not OnSettingChanged, which would store the fields of the deleted response in its neighbour.
    RefreshControls();
}

// Lets the user pick a variable and adds it to the model's probes at once, not on OK, so OnCancel
// does not take it back.
void CFreqResponseDialog::AddProbe(bool input) {
    // Both selections are noted before the lists are emptied, so the other list can return to its
    // row, and this one too when the user picks nothing.
    MyString wantedInput = SelectedText(inputList), wantedOutput = SelectedText(outputList);
    if (model) {
        MyString chosen;
        // The call wants places for the value and the dimensions; the name is all that is used
        // here.
        double* value = nullptr;
        int rows = 0, columns = 0;
        if (model->Windows().PopupVariablesDialog(input ? wantedInput : wantedOutput, chosen, &value, &rows, &columns, 1)) {
            if (input) {
                model->Variables().AddVariableToInputProbes(chosen);
                wantedInput = chosen;
            } else {
                model->Variables().AddVariableToOutputProbes(chosen);
                wantedOutput = chosen;
            }
        }
    }
    FillProbeLists(wantedInput, wantedOutput);
    RefreshControls();
}

void CFreqResponseDialog::OnAddInputProbe() { AddProbe(true); }

void CFreqResponseDialog::OnAddOutputProbe() { AddProbe(false); }

// Takes the selected probe out of the model at once, as AddProbe puts one in. Responses that name
// this probe keep their names and stay in the list.
void CFreqResponseDialog::DeleteProbe(bool input) {
    CThemeListCtrl& list = input ? inputList : outputList;
    const int item = list.GetNextItem(-1, LVNI_SELECTED);
    if (item < 0) return;
    // Must be read before DeleteItem, after which the row and its text are gone.
    const MyString name = SelectedText(list);
    if (model) {
        if (input)
            model->Variables().RemoveFromInputProbes(name);
        else
            model->Variables().RemoveFromOutputProbes(name);
    }
    list.DeleteItem(item);
    if (list.GetItemCount() > 0) {
        // The row that moves up is selected, or the last one when the bottom row was deleted: row
        // 2 of three leads to row 1.
        const int next = std::min(item, list.GetItemCount() - 1);
        list.SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    RefreshControls();
}

void CFreqResponseDialog::OnDeleteInputProbe() { DeleteProbe(true); }

void CFreqResponseDialog::OnDeleteOutputProbe() { DeleteProbe(false); }

void CFreqResponseDialog::ClickProbeList(CThemeListCtrl& list, const NMHDR* header) {
    // A click beside an item's text still picks the item of that line.
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
    // iItem is -1 for a click outside an item, so the row is then found from the height of the
    // click.
    if (click && click->iItem < 0) {
        const int item = list.RowAtHeight(click->ptAction.y);
        if (item >= 0) list.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    RefreshControls();
}

void CFreqResponseDialog::OnClickInputList(NMHDR* header, LRESULT* result) {
    ClickProbeList(inputList, header);
    // The zero lets the control go on with its own handling of the click.
    if (result) *result = 0;
}

void CFreqResponseDialog::OnClickOutputList(NMHDR* header, LRESULT* result) {
    ClickProbeList(outputList, header);
    if (result) *result = 0;
}

// Both probe lists come here. The window test matters because ShowProbeChoice looks up the
// dialog's controls, which needs an existing window.
void CFreqResponseDialog::OnProbeItemChanged(NMHDR* header, LRESULT* result) {
    if (result) *result = 0;
    // A probe selected otherwise than by a click (the arrow keys, Home, End)
    // is the one the pair shows and Add Response takes; the response's own
    // fields are left as they are.
    if (ListViewItemBecameSelected(reinterpret_cast<const NMLISTVIEW*>(header)) && m_hWnd) ShowProbeChoice();
}

void CFreqResponseDialog::OnHelpButton() {
    ShowHelpTopic(L"Toolboxes/Frequency_Domain_Toolbox/Model_Linearization/Frequency_Response.htm", 1);
}

// Brings the experiment's records in line with the working copies: each copy is given a record,
// missing records are made and the ones left over are removed. For records A, B, C and copies C,
// D, the copy C takes its own record, D takes over record A, and B is removed.
void CFreqResponseDialog::OnOK() {
    // A refused field leaves the dialog open and the experiment unchanged.
    if (!StoreCurrentResponse()) return;
    if (model) {
        const int n = model->Experiment().GetFrequencyResponseCount();
        std::vector<LinearizationInfoObject*> records;
        // A snapshot of the pointers, so the indexes used below stay valid while records are added
        // to and removed from the experiment. Null entries are kept for the same reason.
        for (int i = 0; i < n; ++i) records.push_back(model->Experiment().GetFrequencyResponse(i));
        std::vector<bool> taken(records.size(), false);
        // -1 marks a copy that has no record yet.
        std::vector<int> target(workingCopies.size(), -1);
        // A copy goes to the record of the same pair first.
        for (size_t c = 0; c < workingCopies.size(); ++c) {
            const wchar_t *in = nullptr, *out = nullptr;
            if (!KeyOf(*workingCopies[c], in, out)) continue;
            for (size_t r = 0; r < records.size(); ++r) {
                const wchar_t *rin = nullptr, *rout = nullptr;
                // A record is given out once, so two copies can't write to the same one.
                if (taken[r] || !records[r] || !KeyOf(*records[r], rin, rout)) continue;
                // The comparison is exact, upper and lower case included.
                if (std::wcscmp(in, rin) == 0 && std::wcscmp(out, rout) == 0) {
                    taken[r] = true;
                    target[c] = static_cast<int>(r);
                    break;
                }
            }
        }
        // The others take the records left, lowest first.
        for (size_t c = 0; c < workingCopies.size(); ++c) {
            if (target[c] >= 0) continue;
            for (size_t r = 0; r < records.size(); ++r) {
                if (!taken[r] && records[r]) {
                    taken[r] = true;
                    target[c] = static_cast<int>(r);
                    break;
                }
            }
        }
        for (size_t c = 0; c < workingCopies.size(); ++c) {
            if (target[c] >= 0) {
                // The existing record is overwritten in place, so the experiment keeps the same
                // object.
                records[static_cast<size_t>(target[c])]->Assign(*workingCopies[c], false);
            } else if (LinearizationInfoObject* made = CreateLinearizationInfo(model->GetModelIndex())) {
                // Reached when there are more copies than usable records. The new record is filled
                // before the experiment gets it; when none could be made, this copy is left out.
                made->Assign(*workingCopies[c], false);
                model->Experiment().AddFrequencyResponse(made);
            }
        }
        // Only the snapshot is walked, so records made just above are not touched.
        for (int r = n - 1; r >= 0; --r) {
            LinearizationInfoObject* record = records[static_cast<size_t>(r)];
            if (taken[static_cast<size_t>(r)] || !record) continue;
            // The experiment lets go of the record before it is deleted, so it is not left with a
            // pointer to freed memory.
            model->Experiment().ForgetFrequencyResponse(record);
            // A record that the table holds under its own index is deleted through the table. The
            // comparison guards against an index that now belongs to a different object; such a
            // record is deleted directly.
            if (record->tableIndex >= 0 && FindLinearizationInfo(record->tableIndex) == record)
                DeleteLinearizationInfo(record->tableIndex);
            else
                delete record;
        }
    }
    // The contents have been assigned to the records, so the copies are no longer needed.
    FreeWorkingCopies();
    CDialog::OnOK();
}

// Drops the edits to the responses by freeing the copies. Probes added to or deleted from the
// model in the meantime stay as they are.
void CFreqResponseDialog::OnCancel() {
    FreeWorkingCopies();
    CDialog::OnCancel();
}
