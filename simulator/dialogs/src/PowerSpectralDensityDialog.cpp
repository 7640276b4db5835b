// The dynamic error budgeting dialog.

#include "dialogs/PowerSpectralDensityDialog.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "app/HelpTopics.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "dialogs/PSDAnalysis.h"
#include "dialogs/PSDSpectra.h"
#include "foundation/LanguageToggle.h"
#include "foundation/MyArray.h"
#include "model/Model.h"
#include "model/ModelWindows.h"
#include "platform/format.h"
#include "platform/resources.h"
#include "platform/winapi.h"
#include "plot/Axis.h"
#include "plot/BodePlot.h"
#include "plot/Curve.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"

namespace {

using Dlg = CPowerSpectralDensityDialog;

// Shows how input noises contribute to a chosen output, as spectra, cumulative curves and sigmas.
// The model's PSDAnalysis holds the inputs, outputs and transfers; UpdateDialog copies them into
// the lists and fields and has ComputeSpectra hand arrays to the plot manager. SetUpPlots creates
// the curves, which find those arrays by name. StoreSettings goes the other way, from the fields
// to the transfer named by shownInput and shownOutput. UpdateDialog refills the fields from the
// stored settings, so a handler that wants to keep what the user typed must call StoreSettings
// first. The updating flag stops the refresh from starting itself again.
constexpr DWORD kList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
constexpr DWORD kPlot = SS_LEFT | SS_NOTIFY | WS_BORDER;

// The order of the items matters. WS_GROUP starts a radio group that runs to the next WS_GROUP,
// and DDX_Radio numbers its buttons from 0, so source is 0 for File and 1 for Flat Distribution.
// The WS_GROUP on the file name label closes the last radio group. Moving a button between groups
// would change what the stored numbers mean.
const platform::DialogItemTemplate kItems[] = {
    {Dlg::kInputsGroup, L"IDC_INPUT_NOISES_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 4, 190, 132, L"Input Noises"},
    {Dlg::kInputList, nullptr, WC_LISTVIEW, kList, 0, 14, 16, 176, 96, L""},
    {Dlg::kAddInput, L"IDC_ADD_INPUT_PROBES_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 14, 116, 86, 14,
     L"Add &input noise"},
    {Dlg::kDeleteInput, L"IDC_DEL_INPUT_PROBES_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 104, 116, 86, 14,
     L"Delete i&nput noise"},
    {Dlg::kOutputsGroup, L"IDC_OUTPUTS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 203, 4, 190, 132, L"Outputs"},
    {Dlg::kOutputList, nullptr, WC_LISTVIEW, kList, 0, 210, 16, 176, 96, L""},
    {Dlg::kAddOutput, L"IDC_ADD_OUTPUT_PROBES_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 210, 116, 86, 14,
     L"Add &output"},
    {Dlg::kDeleteOutput, L"IDC_DEL_OUTPUT_PROBES_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 300, 116, 86, 14,
     L"Delete o&utput"},
    {Dlg::kSpecifyLabel, L"IDC_SPECIFY_PSD_FOR_INPUT_STATIC", WC_STATIC, SS_LEFT, 0, 7, 142, 200, 8,
     L"Specify PSD for input noise"},
    {Dlg::kSourceFile, L"IDC_PSD_INPUT_RADIO1", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 14, 154, 40,
     10, L"File"},
    {Dlg::kSourceFlat, L"IDC_PSD_INPUT_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 60, 154, 80, 10,
     L"Flat Distribution"},
    {Dlg::kFileTime, L"IDC_PSD_FILE_RADIO1", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_DISABLED,
     PLATFORM_ITEM_HIDDEN, 150, 154, 50, 10, L"Time data"},
    {Dlg::kFileFrequency, L"IDC_PSD_FILE_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, PLATFORM_ITEM_HIDDEN, 204, 154, 64, 10,
     L"Frequency Data"},
    {Dlg::kDistributionNormal, L"IDC_PSD_DISTRIBUTION_RADIO",
     WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_DISABLED, PLATFORM_ITEM_HIDDEN, 272, 154, 44, 10,
     L"Normal"},
    {Dlg::kDistributionFlat, L"IDC_PSD_DISTRIBUTION_RADIO3", WC_BUTTON, BS_AUTORADIOBUTTON, PLATFORM_ITEM_HIDDEN, 320,
     154, 40, 10, L"Flat"},
    {Dlg::kFileNameLabel, L"IDC_FILE_NAME_STATIC", WC_STATIC, SS_LEFT | WS_GROUP, 0, 14, 172, 40, 8, L"File Name:"},
    {Dlg::kFileName, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 56, 170, 278, 12, L""},
    {Dlg::kBrowse, L"IDC_FILE_BROWSE_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 340, 169, 53, 14, L"Browse"},
    {Dlg::kFlatValueLabel, L"IDC_FLAT_VALUE_STATIC", WC_STATIC, SS_LEFT, 0, 14, 190, 90, 8, L"Value:"},
    {Dlg::kFlatValue, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 106, 188, 60, 12, L""},
    {Dlg::kFromFrequencyLabel, L"IDC_START_FREQUENCY", WC_STATIC, SS_LEFT, 0, 14, 208, 90, 8, L"From Frequency{Hz}:"},
    {Dlg::kFromFrequency, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 106, 206, 60, 12, L""},
    {Dlg::kToFrequencyLabel, L"IDC_TO_FREQUENCY", WC_STATIC, SS_LEFT, 0, 176, 208, 80, 8, L"To Frequency{Hz}:"},
    {Dlg::kToFrequency, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 258, 206, 60, 12, L""},
    {Dlg::kUpdate, L"IDC_UPDATE_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 340, 205, 53, 14, L"Update"},
    {Dlg::kLinearSystemPlot, L"IDC_LINEAR_SYSTEM_PLOT_CONTROL", WC_STATIC, kPlot, 0, 7, 226, 386, 164,
     L"Linear System"},
    {Dlg::kShowAllOutputs, L"IDC_SHOW_ALL_OUTPUTS_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 7, 398, 90, 10,
     L"Show all outputs"},
    {Dlg::kClosedLoop, L"IDC_CLOSED_LOOP_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, PLATFORM_ITEM_HIDDEN, 104,
     398, 70, 10, L"Closed Loop"},
    // The views lie above their tab controls.
    {Dlg::kInputPSDPlot, L"IDC_PSD_INPUT_PLOT_CONTROL", WC_STATIC, kPlot, 0, 406, 22, 377, 168, L"PSD for input"},
    {Dlg::kInputCPSPlot, L"IDC_CPS_INPUT_PLOT_CONTROL", WC_STATIC, kPlot, 0, 406, 22, 377, 168, L"CPS for input"},
    {Dlg::kInputSigmas, nullptr, WC_LISTVIEW, kList, 0, 406, 22, 377, 168, L""},
    {Dlg::kInputTabs, nullptr, WC_TABCONTROL, WS_TABSTOP, 0, 400, 4, 389, 192, L""},
    {Dlg::kOutputPSDPlot, L"IDC_PSD_PLOT_CONTROL", WC_STATIC, kPlot, 0, 406, 218, 377, 168, L"PSD for output"},
    {Dlg::kOutputCPSPlot, L"IDC_CPS_PLOT_CONTROL", WC_STATIC, kPlot, 0, 406, 218, 377, 168, L"CPS for output"},
    {Dlg::kOutputSigmas, nullptr, WC_LISTVIEW, kList, 0, 406, 218, 377, 168, L""},
    {Dlg::kOutputTabs, nullptr, WC_TABCONTROL, WS_TABSTOP, 0, 400, 200, 389, 192, L""},
    {Dlg::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 680, 396, 50, 14, L"Help"},
    {IDOK, nullptr, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 736, 396, 50, 14, L"Close"},
};
const platform::DialogTemplate kTemplate = {
    Dlg::IDD, L"IDD_POWER_SPECTRAL_DENSITY_DIALOG", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 796, 415,
    L"Dynamic Error Budgeting Toolbox", 8, L"MS Shell Dlg", PLATFORM_ITEMS(kItems)};
const platform::ResourceEntry kResources[] = {PLATFORM_DIALOG(kTemplate)};
PLATFORM_MODULE_RESOURCES(kResources);

// The data names of the curves.
using namespace psd_names;
constexpr wchar_t kFrequencyLabel[] = L"Frequency {Hz}";

std::wstring Text(const wchar_t* key, const wchar_t* english) { return SimulatorMessage(key, english); }

// Copies the values into the array type the plot manager takes and passes them on under name. A
// curve shows them only if it was given exactly the same name in AddCurve.
void Hand(PlotManager& manager, const std::wstring& name, const std::vector<double>& values) {
    MyArray<double> array;
    array.SetSize(static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) array[static_cast<int>(i)] = values[i];
    manager.TransferDataArray(name.c_str(), array);
}

// A curve of thickness 2 over the X name, the plot's axes as the dialog
// shows them.
void AddCurve(GraphPlot& plot, const std::wstring& x, const std::wstring& y, int lineStyle, int yLinear,
              const std::wstring& yLabel) {
    // The curve is bound to names, not to data, so it can be made before the arrays have been
    // handed over.
    const int id = plot.AddCurve();
    if (Curve* curve = plot.GetCurveById(id)) {
        curve->SetLineThickness(2);
        // A negative style leaves the curve's own line style as it is.
        if (lineStyle >= 0) curve->SetLineStyle(lineStyle);
    }
    plot.SetXVariable(id, x.c_str(), nullptr, 1.0);
    plot.SetYVariable(id, y.c_str(), nullptr, 1.0);
    plot.SetSharedYAxis(1);
    // The frequency axis is never linear; the Y axis is as the caller asks through yLinear.
    if (Axis* axis = plot.GetXAxisOfCurve(id, 0)) {
        axis->SetScaling(ClipToBounds);
        axis->SetLinear(0);
        axis->SetLabel(kFrequencyLabel);
    }
    if (Axis* axis = plot.GetYAxisOfCurve(id, 0)) {
        axis->SetLinear(yLinear);
        axis->SetLabel(yLabel.c_str());
    }
}

}  // namespace

// ---- The plot callback ----

int PlotCtrlComForPowerSpectralDensity::OnLButtonClick(UINT, int x, int y) {
    // The position is kept so that OnLButtonUp can tell a click from a drag.
    downX = x;
    downY = y;
    // While the dialog is filling itself a click doesn't start another refresh.
    if (dialog && !dialog->IsUpdating()) dialog->UpdateDialog();
    return 0;
}

int PlotCtrlComForPowerSpectralDensity::OnLButtonUp(UINT, int x, int y) {
    // More than 2 pixels of movement in either direction counts as a drag and returns 0 without a
    // refresh: from (100, 50) to (102, 50) is still a click, to (103, 50) is not.
    if (!dialog || std::abs(x - downX) > 2 || std::abs(y - downY) > 2) return 0;
    if (!dialog->IsUpdating()) dialog->UpdateDialog();
    return 1;
}

// ---- The dialog ----

BEGIN_MESSAGE_MAP(CPowerSpectralDensityDialog, CDialog)
    ON_BN_CLICKED(CPowerSpectralDensityDialog::kAddInput, &CPowerSpectralDensityDialog::OnAddInput)
    ON_BN_CLICKED(CPowerSpectralDensityDialog::kDeleteInput, &CPowerSpectralDensityDialog::OnDeleteInput)
    ON_BN_CLICKED(CPowerSpectralDensityDialog::kAddOutput, &CPowerSpectralDensityDialog::OnAddOutput)
    ON_BN_CLICKED(CPowerSpectralDensityDialog::kDeleteOutput, &CPowerSpectralDensityDialog::OnDeleteOutput)
    ON_BN_CLICKED(CPowerSpectralDensityDialog::kSourceFile, &CPowerSpectralDensityDialog::OnSettingChanged)
    ON_BN_CLICKED(CPowerSpectralDensityDialog::kSourceFlat, &CPowerSpectralDensityDialog::OnSettingChanged)
    ON_BN_CLICKED(CPowerSpectralDensityDialog::kFileTime, &CPowerSpectralDensityDialog::OnSettingChanged)
    ON_BN_CLICKED(CPowerSpectralDensityDialog::kFileFrequency, &CPowerSpectralDensityDialog::OnSettingChanged)
    ON_BN_CLICKED(CPowerSpectralDensityDialog::kDistributionNormal, &CPowerSpectralDensityDialog::OnSettingChanged)
    ON_BN_CLICKED(CPowerSpectralDensityDialog::kDistributionFlat, &CPowerSpectralDensityDialog::OnSettingChanged)
    ON_BN_CLICKED(CPowerSpectralDensityDialog::kShowAllOutputs, &CPowerSpectralDensityDialog::OnShowAllOutputs)
    ON_BN_CLICKED(CPowerSpectralDensityDialog::kClosedLoop, &CPowerSpectralDensityDialog::OnUpdateButton)
    ON_BN_CLICKED(CPowerSpectralDensityDialog::kUpdate, &CPowerSpectralDensityDialog::OnUpdateButton)
    ON_BN_CLICKED(CPowerSpectralDensityDialog::kBrowse, &CPowerSpectralDensityDialog::OnBrowse)
    ON_NOTIFY(NM_CLICK, CPowerSpectralDensityDialog::kInputList, &CPowerSpectralDensityDialog::OnClickList)
    ON_NOTIFY(NM_CLICK, CPowerSpectralDensityDialog::kOutputList, &CPowerSpectralDensityDialog::OnClickList)
    ON_NOTIFY(LVN_ITEMCHANGED, CPowerSpectralDensityDialog::kInputList, &CPowerSpectralDensityDialog::OnListItemChanged)
    ON_NOTIFY(LVN_ITEMCHANGED, CPowerSpectralDensityDialog::kOutputList, &CPowerSpectralDensityDialog::OnListItemChanged)
    ON_NOTIFY(TCN_SELCHANGE, CPowerSpectralDensityDialog::kInputTabs, &CPowerSpectralDensityDialog::OnTabChanged)
    ON_NOTIFY(TCN_SELCHANGE, CPowerSpectralDensityDialog::kOutputTabs, &CPowerSpectralDensityDialog::OnTabChanged)
    ON_BN_CLICKED(CPowerSpectralDensityDialog::kHelpButton, &CPowerSpectralDensityDialog::OnHelpButton)
END_MESSAGE_MAP()

CPowerSpectralDensityDialog::CPowerSpectralDensityDialog(Model* model, CWnd* parent)
    : CDialog(IDD, parent), model(model) {
    // Must be in place before the dialog is shown, as the window is built from it.
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
    // The linear-system plot's callback is not bound: clicks there change
    // nothing.
    for (int i = 1; i < 5; ++i) callbacks[i].Bind(this);
}

// The plot controls are members and are destroyed after this body, so they have to let go of their
// plots before the plot manager they were given is deleted. If SetUpPlots never ran, plotManager
// is null and the delete does nothing.
CPowerSpectralDensityDialog::~CPowerSpectralDensityDialog() {
    for (MyPlotCtrl* plot : {&linearSystemPlot, &inputPSDPlot, &inputCPSPlot, &outputPSDPlot, &outputCPSPlot})
        plot->ReleasePlots();
    delete plotManager;
}

// Binds the controls to their members and moves the fields both ways. A number field with text
// that can't be read makes UpdateData(TRUE) fail, which is why its callers test the result. Each
// DDX_Radio names the first button of its group.
void CPowerSpectralDensityDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kInputList, inputList);
    DDX_Control(dx, kOutputList, outputList);
    DDX_Control(dx, kInputSigmas, inputSigmaList);
    DDX_Control(dx, kOutputSigmas, outputSigmaList);
    DDX_Control(dx, kLinearSystemPlot, linearSystemPlot);
    DDX_Control(dx, kInputPSDPlot, inputPSDPlot);
    DDX_Control(dx, kInputCPSPlot, inputCPSPlot);
    DDX_Control(dx, kOutputPSDPlot, outputPSDPlot);
    DDX_Control(dx, kOutputCPSPlot, outputCPSPlot);
    DDX_Control(dx, kInputTabs, inputTabs);
    DDX_Control(dx, kOutputTabs, outputTabs);
    DDX_Text(dx, kFileName, fileName);
    DDX_Text(dx, kFlatValue, flatValue);
    DDX_Text(dx, kFromFrequency, fromFrequency);
    DDX_Text(dx, kToFrequency, toFrequency);
    DDX_Radio(dx, kDistributionNormal, distributionKind);
    DDX_Radio(dx, kSourceFile, source);
    DDX_Radio(dx, kFileTime, fileKind);
    DDX_Check(dx, kShowAllOutputs, showAllOutputs);
    DDX_Check(dx, kClosedLoop, closedLoop);
}

BOOL CPowerSpectralDensityDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // Comes after the base class call, when the controls exist and can be given their translated
    // texts.
    g_languageToggle.TranslateWindow(this, IDD);
    for (MyPlotCtrl* plot : {&linearSystemPlot, &inputPSDPlot, &inputCPSPlot, &outputPSDPlot, &outputCPSPlot})
        plot->SetFullScreenAllowed(0);
    const std::wstring inputs = Text(L"IDS_INPUT_NOISES_STRING", L"Input Noises");
    const std::wstring outputs = Text(L"IDS_OUTPUT_PROBES_STRING", L"Output Probes");
    const std::wstring sigma = Text(L"IDS_SIGMA_STRING", L"Sigma");
    for (CThemeListCtrl* list : {&inputList, &outputList, &inputSigmaList, &outputSigmaList}) {
        list->ModifyStyle(0, LVS_SHOWSELALWAYS);
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    }
    inputList.InsertColumn(0, inputs.c_str(), LVCFMT_LEFT, 200);
    outputList.InsertColumn(0, outputs.c_str(), LVCFMT_LEFT, 200);
    inputSigmaList.InsertColumn(0, inputs.c_str(), LVCFMT_LEFT, 300);
    inputSigmaList.InsertColumn(1, sigma.c_str(), LVCFMT_LEFT, 200);
    outputSigmaList.InsertColumn(0, outputs.c_str(), LVCFMT_LEFT, 300);
    outputSigmaList.InsertColumn(1, sigma.c_str(), LVCFMT_LEFT, 200);
    // The page order is the same for both tab controls and must match the view arrays in
    // UpdateDialog: PSD, CPS, sigma.
    const std::wstring inputPages[] = {Text(L"IDS_INPUT_PSD", L"Input PSD"), Text(L"IDS_INPUT_CPS", L"Input CPS"),
                                       Text(L"IDS_INPUT_SIGMA", L"Input Sigma")};
    const std::wstring outputPages[] = {Text(L"IDS_OUTPUT_PSD", L"Output PSD"),
                                        Text(L"IDS_OUTPUT_CPS", L"Output CPS"),
                                        Text(L"IDS_OUTPUT_SIGMA", L"Output Sigma")};
    for (int page = 0; page < 3; ++page) {
        inputTabs.InsertItem(page, inputPages[page].c_str());
        outputTabs.InsertItem(page, outputPages[page].c_str());
    }
    // Both sides open on the CPS page. Selecting a tab in code sends no TCN_SELCHANGE, so the
    // views follow in the UpdateDialog call below.
    inputTabs.SetCurSel(1);
    outputTabs.SetCurSel(1);
    GetDlgItem(kClosedLoop)->ShowWindow(SW_HIDE);
    // Called twice for a reason. The first call fills and selects the list rows, from which
    // SetUpPlots takes the curve labels, but it computes nothing, since the plot manager doesn't
    // exist yet. The second has plots to fill and computes the spectra.
    UpdateDialog();
    SetUpPlots();
    UpdateDialog();
    return TRUE;
}

// Gives -1 when no row is selected; RowText accepts that and returns an empty text.
int CPowerSpectralDensityDialog::SelectedRow(CThemeListCtrl& list) const {
    return list.GetNextItem(-1, LVNI_SELECTED);
}

MyString CPowerSpectralDensityDialog::RowText(CThemeListCtrl& list, int row) const {
    // A row outside the list gives an empty text, so callers may pass the result of SelectedRow
    // unchecked.
    if (row < 0 || row >= list.GetItemCount()) return MyString();
    return MyString(list.GetItemText(row, 0).GetString());
}

// Makes the first column show exactly these texts while reusing the rows that are there, so the
// list isn't emptied at each refresh. With 4 rows and 2 texts, rows 3 and 2 are deleted and rows 0
// and 1 rewritten. Other columns of the kept rows stay as they were.
void CPowerSpectralDensityDialog::FillList(CThemeListCtrl& list, const std::vector<MyString>& texts) {
    const int wanted = static_cast<int>(texts.size());
    while (list.GetItemCount() > wanted) list.DeleteItem(list.GetItemCount() - 1);
    for (int row = 0; row < wanted; ++row) {
        if (row < list.GetItemCount())
            list.SetItemText(row, 0, texts[static_cast<size_t>(row)].Text());
        else
            list.InsertItem(row, texts[static_cast<size_t>(row)].Text());
    }
}

void CPowerSpectralDensityDialog::ShowPage(int page, const int views[3]) {
    // The three views share one rectangle, so only one may be visible. A page of -1, when no tab
    // is selected, hides them all.
    for (int i = 0; i < 3; ++i)
        if (CWnd* view = GetDlgItem(views[i])) view->ShowWindow(i == page ? SW_SHOW : SW_HIDE);
}

// Brings the whole dialog in line with the analysis: lists, selection, fields, enabled controls,
// visible pages, then spectra and sigmas. An argument of -1 keeps the row selected now. Fields
// with a stored setting are overwritten when a transfer is found, so edits have to be stored
// before this is called.
void CPowerSpectralDensityDialog::UpdateDialog(int selectedInput, int selectedOutput) {
    // Filling the lists and setting selections sends notifications back to this dialog; the flag
    // keeps them from starting a refresh inside this one.
    if (updating) return;
    updating = 1;
    // Reads the controls first, so members that aren't refilled below, such as showAllOutputs,
    // keep the user's choice when UpdateData(FALSE) writes everything back. On failure the flag
    // must be cleared, or no later refresh would run.
    if (!UpdateData(TRUE)) {
        updating = 0;
        return;
    }
    PSDAnalysis* analysis = model ? model->GetPSDObject(1) : nullptr;
    // Read before the lists are refilled, because deleting rows can take the selection with it.
    if (selectedInput == -1) selectedInput = SelectedRow(inputList);
    if (selectedOutput == -1) selectedOutput = SelectedRow(outputList);

    std::vector<MyString> inputs, outputs;
    // With no analysis both vectors stay empty and the lists are cleared.
    for (int i = 0; analysis && i < analysis->GetInputCount(); ++i) inputs.push_back(analysis->GetInput(i)->GetName());
    for (int i = 0; analysis && i < analysis->GetOutputCount(); ++i)
        outputs.push_back(analysis->GetOutput(i)->GetName());
    FillList(inputList, inputs);
    FillList(inputSigmaList, inputs);
    FillList(outputList, outputs);
    // The output sigma list has a row for each input's share and a last one for the total.
    // ComputeSpectra fills its vector in the same order.
    std::vector<MyString> sigmaRows = inputs;
    sigmaRows.push_back(MyString(Text(L"IDS_CUMULATIVE_STRING", L"Cumulative").c_str()));
    FillList(outputSigmaList, sigmaRows);

    // Limits the wanted row to the list and selects it alone. In a list of 3 rows a wanted row 3
    // becomes 2. An empty list gives -1, which becomes 0; the loop then does nothing and RowText
    // returns an empty name.
    auto select = [](CThemeListCtrl& list, int& row) {
        row = std::min(row, list.GetItemCount() - 1);
        if (row == -1) row = 0;
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, i == row ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
    };
    select(inputList, selectedInput);
    select(outputList, selectedOutput);

    const MyString inputName = RowText(inputList, selectedInput);
    const MyString outputName = RowText(outputList, selectedOutput);
    // The settings shown belong to a pair of input and output, so no transfer is found unless both
    // names are known to the analysis.
    PSDObject* transfer = analysis ? analysis->FindTransfer(inputName, outputName) : nullptr;
    const int settings[] = {kSpecifyLabel, kSourceFile, kSourceFlat, kFileNameLabel, kFileName, kBrowse,
                            kFileTime, kFileFrequency, kDistributionNormal, kDistributionFlat, kFlatValue,
                            kFlatValueLabel, kShowAllOutputs, kClosedLoop};
    if (transfer) {
        if (transfer->input && selectedInput >= 0) {
            // The fields take the settings stored with the input; StoreSettings writes them back
            // to the same place.
            const PSDInput& input = *transfer->input;
            source = input.source;
            distributionKind = input.distributionKind;
            fileKind = input.fileKind;
            flatValue = input.flatAmplitude;
            fromFrequency = input.fromFrequency;
            toFrequency = input.toFrequency;
            fileName = input.fileName.Text();
        } else {
            // A transfer without an input shows the flat source; the amplitude and frequency
            // fields keep what was read from the controls.
            source = 1;
            distributionKind = 2;  // no button
            fileKind = 1;
        }
        closedLoop = 1;
        for (int id : {kSpecifyLabel, kSourceFile, kSourceFlat, kShowAllOutputs, kClosedLoop})
            GetDlgItem(id)->EnableWindow(TRUE);
        // The source decides which group can be used: 0 enables the file fields, 1 the flat value
        // and its label. The two frequency fields aren't touched here.
        for (int id : {kFileNameLabel, kFileName, kBrowse, kFileFrequency}) GetDlgItem(id)->EnableWindow(source == 0);
        for (int id : {kDistributionFlat, kFlatValue, kFlatValueLabel}) GetDlgItem(id)->EnableWindow(source == 1);
        for (int id : {kFileTime, kDistributionNormal}) GetDlgItem(id)->EnableWindow(FALSE);
        // Remembers which pair the fields now describe. StoreSettings writes to this pair, and
        // OnListItemChanged compares against it to see whether the selection has really moved.
        shownInput = inputName;
        shownOutput = outputName;
    } else {
        for (int id : settings) GetDlgItem(id)->EnableWindow(FALSE);
        // Empty names tell StoreSettings that the fields belong to no transfer, so nothing is
        // written.
        shownInput.Empty();
        shownOutput.Empty();
    }

    GetDlgItem(kClosedLoop)->ShowWindow(SW_HIDE);
    const int inputViews[3] = {kInputPSDPlot, kInputCPSPlot, kInputSigmas};
    const int outputViews[3] = {kOutputPSDPlot, kOutputCPSPlot, kOutputSigmas};
    ShowPage(inputTabs.GetCurSel(), inputViews);
    ShowPage(outputTabs.GetCurSel(), outputViews);

    // Comes after the selection is set, since ComputeSpectra reads the selected rows from the
    // lists themselves. For 2 inputs a complete result has 2 input sigmas and 3 output sigmas, the
    // last being the total. If it returns early the vectors are empty and no sigma cell is
    // written.
    std::vector<double> inputSigmas, outputSigmas;
    ComputeSpectra(inputSigmas, outputSigmas);
    // Through the system's formatter: a point in every locale.
    for (size_t i = 0; i < inputSigmas.size() && static_cast<int>(i) < inputSigmaList.GetItemCount(); ++i)
        inputSigmaList.SetItemText(static_cast<int>(i), 1, platform::FormatW(L"%.15lg", inputSigmas[i]).c_str());
    // Both loops also stop at the end of the list, so a longer result never writes to a row that
    // doesn't exist.
    for (size_t i = 0; i < outputSigmas.size() && static_cast<int>(i) < outputSigmaList.GetItemCount(); ++i)
        outputSigmaList.SetItemText(static_cast<int>(i), 1, platform::FormatW(L"%.15lg", outputSigmas[i]).c_str());
    // Writes the members to the controls while the flag is still set, so that notifications this
    // causes don't start another refresh.
    UpdateData(FALSE);
    updating = 0;
}

// Writes the fields to the analysis. Nothing is stored when a field can't be read, when there is
// no analysis, or when the fields were last filled without a transfer.
void CPowerSpectralDensityDialog::StoreSettings() {
    if (!UpdateData(TRUE)) return;
    PSDAnalysis* analysis = model ? model->GetPSDObject(0) : nullptr;
    if (!analysis || shownInput.IsEmpty() || shownOutput.IsEmpty()) return;
    // The settings belong to the transfer the controls were filled from,
    // whatever row a click has selected since.
    PSDObject* transfer = analysis->FindTransfer(shownInput, shownOutput);
    if (!transfer) return;
    if (PSDInput* input = transfer->input) {
        input->SetSource(source);
        input->SetDistributionKind(distributionKind);
        input->SetFileKind(fileKind);
        input->SetFlatAmplitude(flatValue);
        input->SetFromFrequency(fromFrequency);
        input->SetToFrequency(toFrequency);
    }
    transfer->closedLoop = 1;
}

// Attaches the plots and rebuilds all their curves, one per input and one more for the cumulative
// output. Curves only name their data here; the values come from ComputeSpectra, so callers that
// change the curves need a refresh for them to be filled.
void CPowerSpectralDensityDialog::SetUpPlots() {
    if (!UpdateData(TRUE)) return;
    // Made once and kept until the destructor; later calls reuse it and only replace the curves.
    if (!plotManager) plotManager = new PlotManager;
    MyPlotCtrl* plots[] = {&linearSystemPlot, &inputPSDPlot, &inputCPSPlot, &outputPSDPlot, &outputCPSPlot};
    for (int i = 0; i < 5; ++i) plots[i]->SetCallback(&callbacks[i]);
    linearSystemPlot.SetPlotManager(plotManager, MyPlotCtrl::kBode);
    inputPSDPlot.SetPlotManager(plotManager, MyPlotCtrl::kGraph);
    inputCPSPlot.SetPlotManager(plotManager, MyPlotCtrl::kGraph);
    outputPSDPlot.SetPlotManager(plotManager, true);
    outputCPSPlot.SetPlotManager(plotManager, true);

    PSDAnalysis* analysis = model ? model->GetPSDObject(1) : nullptr;
    const int n = analysis ? analysis->GetInputCount() : 0;
    const std::wstring amplitude = Text(L"IDS_PSD_AMPLITUDE_LABEL", L"Amplitude");
    if (auto* bode = dynamic_cast<BodePlot*>(linearSystemPlot.GetBodePlot())) {
        // The curves are the gain half's, which the dialog shows alone.
        bode->RemoveAllCurves();
        GraphPlot* gain = bode->GetGainPlot();
        gain->RemoveAllCurves();
        // Curve i reads the array Indexed(kSystemData, i), so the index in the name is the input's
        // position in the analysis.
        for (int i = 0; i < n; ++i) AddCurve(*gain, kSystemFrequency, Indexed(kSystemData, i), -1, 0, amplitude);
    }
    // The labels come from the lists and not from the analysis, so they are those of the last
    // fill. A row missing from the list gives an empty label.
    const MyString output = RowText(outputList, SelectedRow(outputList));
    // Pass 0 builds the PSD plots and pass 1 the CPS plots. The pass number is also given to
    // AddCurve as yLinear, so PSD curves don't get a linear Y axis and CPS curves do.
    for (int pass = 0; pass < 2; ++pass) {
        if (GraphPlot* plot = (pass == 0 ? inputPSDPlot : inputCPSPlot).GetGraphPlot()) {
            plot->RemoveAllCurves();
            for (int k = 0; k < n; ++k)
                AddCurve(*plot, kInputFrequency, Indexed(pass == 0 ? kInputPSD : kInputCPS, k), -1, pass,
                         RowText(inputList, k).Text());
        }
        if (GraphPlot* plot = (pass == 0 ? outputPSDPlot : outputCPSPlot).GetGraphPlot()) {
            plot->RemoveAllCurves();
            for (int k = 0; k < n; ++k) {
                const std::wstring label = std::wstring(RowText(inputList, k).Text()) + L"->" + output.Text();
                // Line style 1 sets each input's share apart from the cumulative curve below,
                // which passes -1 and keeps its own style.
                AddCurve(*plot, kOutputFrequency, Indexed(pass == 0 ? kOutputPSD : kOutputCPS, k), 1, pass, label);
            }
            AddCurve(*plot, kOutputFrequency, Cumulative(pass == 0 ? kOutputPSD : kOutputCPS), -1, pass,
                     Cumulative(pass == 0 ? kOutputPSD : kOutputCPS));
        }
    }
}

// Computes the spectra for the selected pair, hands their arrays to the plots and returns the
// sigmas. It adds to the vectors only once the result is complete; any earlier return leaves them
// as they came.
void CPowerSpectralDensityDialog::ComputeSpectra(std::vector<double>& inputSigmas, std::vector<double>& outputSigmas) {
    auto* bode = dynamic_cast<BodePlot*>(linearSystemPlot.GetBodePlot());
    PSDAnalysis* analysis = model ? model->GetPSDObject(0) : nullptr;
    const int selectedInput = SelectedRow(inputList), selectedOutput = SelectedRow(outputList);
    // Also ends the first refresh of OnInitDialog, when no plot manager has been made yet.
    if (!plotManager || !bode || !analysis || selectedInput < 0 || selectedOutput < 0) return;
    bode->SetGainOnly(1);
    if (inputList.GetItemCount() == 0 || outputList.GetItemCount() == 0) return;
    // The old run is cleared before a new one is begun, so a refresh replaces the curves' data and
    // doesn't draw over the previous result.
    plotManager->ClearAllRuns();
    plotManager->CreateNewRun();
    std::vector<MyString> rows;
    // The row order is kept, as UpdateDialog writes the sigmas back to the lists by position.
    for (int row = 0; row < inputList.GetItemCount(); ++row) rows.push_back(RowText(inputList, row));
    const PSDSpectra spectra = ComputePSDSpectra(*analysis, rows, RowText(inputList, selectedInput),
                                                 RowText(outputList, selectedOutput));
    for (const std::wstring& problem : spectra.problems) {
        // Told once, not at every refresh.
        if (problem == lastProblem) continue;
        lastProblem = problem;
        model->GetLog().LogError(problem.c_str());
    }
    // The problems are logged before this test, so the user learns why the plots stay empty.
    if (!spectra.complete) return;
    for (const PSDInputSpectra& input : spectra.inputs) {
        inputSigmas.push_back(input.inputSigma);
        outputSigmas.push_back(input.outputSigma);
    }
    // Added after all the inputs, to land on the list's last row, the cumulative one.
    outputSigmas.push_back(spectra.totalSigma);
    // The array names have to agree with those given to the curves in SetUpPlots; both are built
    // from the names in psd_names.
    for (const PSDPlotArray& array : PSDPlotArrays(spectra, showAllOutputs)) Hand(*plotManager, array.name, *array.values);
    // The ranges depend on the arrays just handed over, so they're worked out after the loop and
    // before drawing.
    plotManager->RecalculateAxisRanges();
    plotManager->Draw();
    for (MyPlotCtrl* plot : {&linearSystemPlot, &inputPSDPlot, &inputCPSPlot, &outputPSDPlot, &outputCPSPlot})
        if (plot->GetSafeHwnd()) plot->Invalidate(FALSE);
}

// ---- Commands ----

void CPowerSpectralDensityDialog::OnAddInput() {
    const int selected = SelectedRow(inputList);
    const MyString start = RowText(inputList, selected);
    MyString chosen;
    double* value = nullptr;
    int rows = 0, columns = 0;
    if (!model || !model->Windows().PopupVariablesDialog(start, chosen, &value, &rows, &columns, 1)) return;
    if (PSDAnalysis* analysis = model->GetPSDObject(1)) analysis->AddInput(chosen);
    // Moves the selection one row down: from -1 to 0 in an empty list, from 1 to 2 otherwise,
    // limited to the last row. The list has to be refilled before SetUpPlots reads its labels from
    // it.
    UpdateDialog(selected + 1, -1);
    SetUpPlots();
}

void CPowerSpectralDensityDialog::OnAddOutput() {
    const int selected = SelectedRow(outputList);
    const MyString start = RowText(outputList, selected);
    MyString chosen;
    double* value = nullptr;
    int rows = 0, columns = 0;
    if (!model || !model->Windows().PopupVariablesDialog(start, chosen, &value, &rows, &columns, 1)) return;
    if (PSDAnalysis* analysis = model->GetPSDObject(1)) analysis->AddOutput(chosen);
    SetUpPlots();
    UpdateDialog(-1, selected + 1);
}

void CPowerSpectralDensityDialog::OnDeleteInput() {
    const int selected = SelectedRow(inputList);
    // Nothing selected means nothing to delete.
    if (selected < 0 || inputList.GetItemCount() == 0) return;
    const MyString name = RowText(inputList, selected);
    if (name.IsEmpty()) return;
    if (PSDAnalysis* analysis = model ? model->GetPSDObject(0) : nullptr) analysis->DeleteInput(name);
    // Selects the row above the deleted one. For row 0 this passes -1, which UpdateDialog takes as
    // the row selected now, so the first row stays selected if any are left.
    UpdateDialog(selected - 1);
}

void CPowerSpectralDensityDialog::OnDeleteOutput() {
    const int selected = SelectedRow(outputList);
    if (selected < 0 || outputList.GetItemCount() == 0) return;
    const MyString name = RowText(outputList, selected);
    if (name.IsEmpty()) return;
    // Inputs and outputs are deleted by name and not by row, so the name is read before the list
    // changes.
    if (PSDAnalysis* analysis = model ? model->GetPSDObject(0) : nullptr) analysis->DeleteOutput(name);
    SetUpPlots();
    UpdateDialog(-1, selected - 1);
}

// The radio buttons have already changed when this is called, so StoreSettings sees the new
// choice; UpdateDialog then enables the fields that go with it.
void CPowerSpectralDensityDialog::OnSettingChanged() {
    StoreSettings();
    UpdateDialog();
}

void CPowerSpectralDensityDialog::OnShowAllOutputs() {
    // Saves typed values before UpdateDialog refills the fields from the analysis.
    StoreSettings();
    SetUpPlots();
    UpdateDialog();
}

void CPowerSpectralDensityDialog::OnUpdateButton() {
    // The fields are stored first, so the run is requested with the settings the user sees, and
    // the refresh comes last.
    StoreSettings();
    if (PSDAnalysis* analysis = model ? model->GetPSDObject(0) : nullptr) analysis->RequestRun();
    SetUpPlots();
    UpdateDialog();
}

void CPowerSpectralDensityDialog::OnClickList(NMHDR* header, LRESULT* result) {
    // A click beside an item's text still picks the item of that line.
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
    // With no item hit, the row is found from the height of the click. A click below the last row
    // should give no row, and the selection then stays as it is.
    if (click && click->iItem < 0 && header) {
        CThemeListCtrl& list = header->idFrom == static_cast<UINT_PTR>(kInputList) ? inputList : outputList;
        const int row = list.RowAtHeight(click->ptAction.y);
        // Selecting the row sends LVN_ITEMCHANGED at once, so OnListItemChanged may already have
        // stored the old pair's fields and shown the new pair. The calls below then work on the
        // new pair.
        if (row >= 0) list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    StoreSettings();
    SetUpPlots();
    UpdateDialog();
    if (result) *result = 0;
}

void CPowerSpectralDensityDialog::OnListItemChanged(NMHDR* header, LRESULT* result) {
    if (result) *result = 0;
    // A row selected otherwise than by a click (the arrow keys, Home, End)
    // shows its transfer as a clicked one does: the fields go to the transfer
    // left, and the settings, plots and sigmas are the new pair's. The
    // dialog's own selections while it fills itself are left alone.
    if (updating || !m_hWnd || !ListViewItemBecameSelected(reinterpret_cast<const NMLISTVIEW*>(header))) return;
    const MyString input = RowText(inputList, SelectedRow(inputList));
    const MyString output = RowText(outputList, SelectedRow(outputList));
    // The same pair is already shown, so there is nothing to store or compute again. An empty
    // shownInput means that no transfer is shown, and then the refresh goes ahead.
    if (!shownInput.IsEmpty() && input.Compare(shownInput) == 0 && output.Compare(shownOutput) == 0) return;
    // Must come before UpdateDialog, which replaces shownInput and shownOutput with the new pair.
    StoreSettings();
    SetUpPlots();
    UpdateDialog();
}

void CPowerSpectralDensityDialog::OnTabChanged(NMHDR*, LRESULT* result) {
    // UpdateDialog reads the selected tab and shows its view, so no page handling is needed here.
    UpdateDialog();
    if (result) *result = 0;
}

void CPowerSpectralDensityDialog::OnBrowse() {
    PSDAnalysis* analysis = model ? model->GetPSDObject(0) : nullptr;
    // Found from the selected rows, so the chosen file belongs to the input of the pair selected
    // when the dialog was opened.
    PSDObject* transfer = analysis ? analysis->FindTransfer(RowText(inputList, SelectedRow(inputList)),
                                                            RowText(outputList, SelectedRow(outputList)))
                                   : nullptr;
    CFileDialog dialog(TRUE, L"*.csv", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       L"Comma Separated Files(*.csv)|*.csv|All Files (*.*)|*.*||", this);
    if (dialog.DoModal() != IDOK) return;
    const MyString path(dialog.GetPathName().GetString());
    fileName = path.Text();
    // The path has to reach the input before the refresh, because UpdateDialog takes the file name
    // from there and would otherwise put the old one back.
    if (transfer && transfer->input) transfer->input->SetFileName(path);
    UpdateDialog();
}

void CPowerSpectralDensityDialog::OnHelpButton() {
    ShowHelpTopic(L"Toolboxes/Frequency_Domain_Toolbox/dynamicerrorbudgeting.htm", 1);
}
