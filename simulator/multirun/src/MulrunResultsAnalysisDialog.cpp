// The results analysis dialog of a variation analysis, and the opener of
// the analysis dialogs by run type.

#include "multirun/MulrunResultsAnalysisDialog.h"

#include <algorithm>
#include <vector>

#include "MulrunWizardTexts.h"
#include "base/SimulatorResources.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "multirun/MulrunSensitivityAnalysisDialog.h"
#include "multirun/MultipleRun.h"
#include "multirun/MultipleRunResultsDialog.h"
#include "platform/commctrl.h"
#include "platform/format.h"
#include "platform/winapi.h"
#include "plot/Axis.h"
#include "plot/Histogram.h"
#include "plot/PlotManager.h"

namespace {

// Slider positions run from 0 to this value and are read as percent of the selected variable's
// full range. ApplySliders and UpdateSliders calculate with a literal 100, and SteppedPosition has
// limits such as 91 and 99, so a change here must reach them too.
constexpr int kSliderTop = 100;

std::wstring Short(double value) { return platform::FormatW(L"%lg", value); }

}  // namespace

BEGIN_MESSAGE_MAP(CMulrunResultsAnalysisDialog, CDialog)
    ON_WM_HSCROLL()
    ON_NOTIFY(NM_CLICK, CMulrunResultsAnalysisDialog::kParameterList, &CMulrunResultsAnalysisDialog::OnClickParameterList)
    ON_NOTIFY(LVN_ITEMCHANGED, CMulrunResultsAnalysisDialog::kParameterList,
              &CMulrunResultsAnalysisDialog::OnParameterItemChanged)
    ON_BN_DOUBLECLICKED(CMulrunResultsAnalysisDialog::kHistogramButton, &CMulrunResultsAnalysisDialog::OnHistogramDoubleClick)
    ON_BN_CLICKED(CMulrunResultsAnalysisDialog::kShowResultsButton, &CMulrunResultsAnalysisDialog::OnShowResults)
    ON_BN_CLICKED(CMulrunResultsAnalysisDialog::kHelpButton, &CMulrunResultsAnalysisDialog::OnHelp)
END_MESSAGE_MAP()

CMulrunResultsAnalysisDialog::CMulrunResultsAnalysisDialog(CMultipleRun* run, Model* model, CWnd* parent)
    : CDialog(IDD, parent), multipleRun(run), model(model) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

CMulrunResultsAnalysisDialog::~CMulrunResultsAnalysisDialog() = default;

// The control members are attached on the first pass through here, so they are usable only once
// CDialog::OnInitDialog has run. UpdateData(TRUE) also reads the three texts back from the window,
// which overwrites a text member that was set before that call and not yet shown.
void CMulrunResultsAnalysisDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kHistogramButton, histogramButton);
    DDX_Control(dx, kUpperSlider, upperSlider);
    DDX_Control(dx, kLowerSlider, lowerSlider);
    DDX_Control(dx, kRangeSlider, rangeSlider);
    DDX_Control(dx, kParameterList, parameterList);
    DDX_Text(dx, kMinText, minText);
    DDX_Text(dx, kMaxText, maxText);
    DDX_Text(dx, kPercentage, percentageText);
}

BOOL CMulrunResultsAnalysisDialog::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches the list, the sliders and the histogram
    // button. The steps below need those windows.
    CDialog::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    parameterList.ModifyStyle(0, LVS_SHOWSELALWAYS);
    parameterList.InsertColumn(0, MulrunText(L"Name", L"Name").c_str(), LVCFMT_RIGHT, 110);
    parameterList.InsertColumn(1, MulrunText(L"Minimum", L"Minimum").c_str(), LVCFMT_RIGHT, 75);
    parameterList.InsertColumn(2, MulrunText(L"Maximum", L"Maximum").c_str(), LVCFMT_RIGHT, 75);
    parameterList.InsertColumn(3, MulrunText(L"RestrictedMinimum", L"Restr. Minimum").c_str(), LVCFMT_RIGHT, 75);
    parameterList.InsertColumn(4, MulrunText(L"RestrictedMaximum", L"Restr. Maximum").c_str(), LVCFMT_RIGHT, 75);
    // Without a run or settings the dialog still opens, with an empty list and no variable
    // selected.
    MulrunSettings* settings = multipleRun ? multipleRun->GetSettings() : nullptr;
    const int variables = settings ? settings->GetVariableCount() : 0;
    for (int i = 0; i < variables; ++i) {
        MulrunVar& varied = *settings->GetVariable(i);
        parameterList.InsertItem(i, MulrunVariableHeader(varied).Text());
        // The sub-range starts as the whole range, so a restriction left from an earlier opening
        // of the dialog does not carry over.
        varied.SetSubRange(varied.GetMinimum(), varied.GetMaximum());
    }
    for (CSliderCtrl* slider : {&rangeSlider, &lowerSlider, &upperSlider}) {
        slider->SetRange(0, kSliderTop);
        slider->SetTicFreq(1);
    }
    // These are starting values. UpdateSliders replaces them as soon as a selected variable has a
    // maximum above its minimum.
    rangeSlider.SetPos(50);
    rangeSlider.SetSelection(30, 90);
    lowerSlider.SetPos(0);
    upperSlider.SetPos(0);
    if (variables > 0) {
        // The index is set before the row is selected because SetItemState sends LVN_ITEMCHANGED
        // at once. OnParameterItemChanged then finds the index unchanged and does not start an
        // update in the middle of this set-up.
        selectedVariable = 0;  // shown by UpdateAnalysis below
        parameterList.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    if (Histogram* histogram = histogramButton.m_histogram) {
        // The histogram is tied to the same name under which UpdateHistogram hands over the
        // results, so the two places have to stay in step.
        histogram->SetVariable(settings ? settings->OptimizationVariable : MyString(), nullptr);
        MyString title;
        title.AssignWide(MulrunText(L"ResultDistribution", L"Result Distribution").c_str());
        histogram->SetTitle(title);
        if (Axis* axis = histogram->GetFirstXAxis()) axis->SetLabel(MulrunText(L"Result", L"Result").c_str());
    }
    UpdateAnalysis();
    // UpdateAnalysis has just filled the histogram by way of ComputeBins. This second pass asks
    // for new axis ranges as well, which later slider moves do not do.
    UpdateHistogram(1);
    // Changes the stacking order alone: the two flags make Windows ignore the zero position and
    // size.
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

// Turns a scroll code into a new position, starting from p. The page steps may leave the range, as
// 0 gives -5 on a page up and 100 gives 105 on a page down, so the caller has to clamp the result.
int CMulrunResultsAnalysisDialog::SteppedPosition(UINT code, int p, int notified) {
    switch (code) {
        case TB_LINEUP: return p > 0 ? p - 1 : p;
        case TB_LINEDOWN: return p < kSliderTop ? p + 1 : p;
        // A page is 5, but from 1 to 9 it goes straight to the end: 9 gives 0, while 10 gives 5.
        // The page down mirrors this, with 91 giving 100 and 90 giving 95.
        case TB_PAGEUP: return p > 0 && p <= 9 ? 0 : p - 5;
        case TB_PAGEDOWN: return p >= 91 && p <= 99 ? kSliderTop : p + 5;
        case TB_THUMBPOSITION:
        // The position sent with the message counts for the two thumb codes alone; the other codes
        // are worked out from p.
        case TB_THUMBTRACK: return notified;
        case TB_TOP: return 0;
        case TB_BOTTOM: return kSliderTop;
        default: return p;
    }
}

// Handles the lower and the upper slider. Messages from another bar, the range slider among them,
// go to the base class without changing a sub-range.
void CMulrunResultsAnalysisDialog::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    CSliderCtrl* moved = nullptr;
    // A null handle must not match: a slider that is not yet attached has a null handle too and
    // would otherwise pass for the sender.
    const HWND from = bar ? bar->GetSafeHwnd() : nullptr;
    if (from && from == lowerSlider.GetSafeHwnd()) moved = &lowerSlider;
    if (from && from == upperSlider.GetSafeHwnd()) moved = &upperSlider;
    if (moved) {
        moved->SetPos(std::clamp(SteppedPosition(code, moved->GetPos(), static_cast<int>(position)), 0, kSliderTop));
        // The order matters. ApplySliders stores the new sub-range in the variable, and
        // UpdateAnalysis then selects the runs and redraws the controls from what is stored.
        ApplySliders(moved);
        UpdateAnalysis();
    }
    CDialog::OnHScroll(code, position, bar);
}

// A list row and its variable share one index, because OnInitDialog inserts the rows in the order
// of the settings. Sorting the list would break this. The result is null without a run or
// settings, so callers test it.
MulrunVar* CMulrunResultsAnalysisDialog::SelectedVariable() const {
    const MulrunSettings* settings = multipleRun ? multipleRun->GetSettings() : nullptr;
    return settings ? settings->GetVariable(selectedVariable) : nullptr;
}

void CMulrunResultsAnalysisDialog::ShowRanges(int row, const MulrunVar& varied) {
    parameterList.SetItemText(row, 1, Short(varied.GetMinimum()).c_str());
    parameterList.SetItemText(row, 2, Short(varied.GetMaximum()).c_str());
    parameterList.SetItemText(row, 3, Short(varied.GetRangeLow()).c_str());
    parameterList.SetItemText(row, 4, Short(varied.GetRangeHigh()).c_str());
}

// Writes the slider positions into the selected variable's sub-range and keeps lower <= upper. The
// slider that was moved wins and pushes the other along: with the lower at 60, moving the upper to
// 40 sets both to 40.
void CMulrunResultsAnalysisDialog::ApplySliders(CSliderCtrl* moved) {
    MulrunVar* varied = SelectedVariable();
    if (!varied) return;
    int u = upperSlider.GetPos(), l = lowerSlider.GetPos();
    bool lowerChanges = false, upperChanges = false;
    if (moved == &upperSlider) {
        upperChanges = true;
        if (l > u) {
            lowerSlider.SetPos(u);
            l = u;
            lowerChanges = true;
        }
    } else {
        lowerChanges = true;
        if (l > u) {
            upperSlider.SetPos(l);
            u = l;
            upperChanges = true;
        }
    }
    rangeSlider.SetSelection(l, u);
    rangeSlider.Invalidate();
    const double minimum = varied->GetMinimumDisplay(), maximum = varied->GetMaximumDisplay();
    // Percent becomes a value in display units: with a range from 10 to 30, position 25 gives 25 *
    // 20 / 100 + 10 = 15. A bound whose slider did not change is passed back as stored, so that it
    // is not rounded to a whole percent.
    const double low = lowerChanges ? l * (maximum - minimum) / 100.0 + minimum : varied->GetRangeLowDisplay();
    const double high = upperChanges ? u * (maximum - minimum) / 100.0 + minimum : varied->GetRangeHighDisplay();
    varied->SetSubRangeDisplay(low, high);
    ShowRanges(selectedVariable, *varied);
}

// Brings the whole dialog in line with the stored sub-ranges: run selection, table, sliders, count
// and histogram. It returns 0 when the window's data cannot be read, and otherwise the result of
// the last UpdateData.
int CMulrunResultsAnalysisDialog::UpdateAnalysis() {
    if (!UpdateData(TRUE)) return 0;
    if (multipleRun) multipleRun->SelectRunsInSubRanges();
    // The list decides which variable is current; the result is -1 when no row is selected. The
    // member is renewed before SetItemState below, so that a notification sent from there finds
    // nothing new and does not come back here.
    selectedVariable = parameterList.GetNextItem(-1, LVNI_SELECTED);
    const MulrunSettings* settings = multipleRun ? multipleRun->GetSettings() : nullptr;
    for (int i = 0; settings && i < settings->GetVariableCount(); ++i) ShowRanges(i, *settings->GetVariable(i));
    if (selectedVariable >= 0)
        parameterList.SetItemState(selectedVariable, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    UpdateSliders();
    const BOOL enable = selectedVariable >= 0 && SelectedVariable() ? TRUE : FALSE;
    for (int id : {kUpperSlider, kLowerSlider, kMinText, kMaxText})
        if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enable);
    const int used = multipleRun ? static_cast<int>(multipleRun->GetSelectedRuns().size()) : 0;
    const int total = multipleRun ? multipleRun->GetResultCount() : 0;
    // Set after the UpdateData(TRUE) above, which would overwrite it, and before the
    // UpdateData(FALSE) below, which shows it. With 25 of 200 runs selected the text is "25/200 =
    // 12.5 %"; with no results the share is given as 0 instead of dividing by zero.
    percentageText = platform::FormatW(L"%d/%d = %g %%", used, total, total > 0 ? used * 100.0 / total : 0.0).c_str();
    UpdateHistogram(0);
    return UpdateData(FALSE);
}

// The reverse of ApplySliders: stored display values become positions. With a range from 10 to 30,
// a lower bound of 15 gives (15 - 10) * 100 / 20 = 25.
void CMulrunResultsAnalysisDialog::UpdateSliders() {
    MulrunVar* varied = SelectedVariable();
    if (!varied) return;
    const double minimum = varied->GetMinimumDisplay(), maximum = varied->GetMaximumDisplay();
    const double low = varied->GetRangeLowDisplay(), high = varied->GetRangeHighDisplay();
    const double current = varied->GetCurrentValueDisplay();
    const double r = maximum - minimum;
    // An empty range has no percent scale and would divide by zero. The sliders then stay where
    // they are, and the two limit texts are still renewed.
    if (r > 0) {
        const int from = static_cast<int>((low - minimum) * 100 / r), to = static_cast<int>((high - minimum) * 100 / r);
        rangeSlider.SetPos(static_cast<int>((current - minimum) * 100 / r));
        rangeSlider.SetSelection(from, to);
        rangeSlider.Invalidate();
        lowerSlider.SetPos(from);
        upperSlider.SetPos(to);
    }
    minText = platform::FormatW(L"%g", minimum).c_str();
    maxText = platform::FormatW(L"%g", maximum).c_str();
    UpdateData(FALSE);
}

// Passes the results of the selected runs to the plot. With recalculateAll equal to 1 the axis
// ranges are worked out anew, otherwise just the bins. No selected run means that an empty array
// is handed over.
void CMulrunResultsAnalysisDialog::UpdateHistogram(int recalculateAll) {
    PlotManager* manager = histogramButton.m_plotManager;
    if (!multipleRun || !manager) return;
    const std::vector<double> results = multipleRun->GetResults();
    MyArray<double> values;
    // Selected runs are indexes into the results, and an index without a result is left out.
    for (int k : multipleRun->GetSelectedRuns())
        if (k >= 0 && k < static_cast<int>(results.size())) values.Add(results[k]);
    const MulrunSettings* settings = multipleRun->GetSettings();
    manager->TransferDataArray(settings ? settings->OptimizationVariable.Text() : L"", values);
    if (recalculateAll == 1)
        manager->RecalculateAxisRanges();
    else if (histogramButton.m_histogram)
        histogramButton.m_histogram->ComputeBins();
    if (histogramButton.GetSafeHwnd()) histogramButton.Invalidate();
}

void CMulrunResultsAnalysisDialog::OnClickParameterList(NMHDR* header, LRESULT* result) {
    // The selection has to be settled first, as UpdateAnalysis reads it back from the list.
    SelectRowBesideClick(parameterList, header);
    UpdateAnalysis();
    *result = 0;
}

void CMulrunResultsAnalysisDialog::OnParameterItemChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    // A variable selected with the keys (arrows, Home, End) gets the sliders
    // as a clicked one does, so that they move the range of the row shown.
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // Reacts to a row gaining the selection, not to one losing it. The comparison with the current
    // index also stops the notifications that UpdateAnalysis causes itself.
    if (ListViewItemBecameSelected(change) && change->iItem != selectedVariable) UpdateAnalysis();
}

void CMulrunResultsAnalysisDialog::OnHistogramDoubleClick() {
    auto sheet = GetModelServices().modalPlotPropertiesSheet;
    // The property sheet is a service that may not be installed; the double click then does
    // nothing.
    if (!sheet || !histogramButton.m_histogram) return;
    sheet(histogramButton.m_histogram, this, MulrunText(L"HistogramProperties", L"Histogram Properties").c_str());
    histogramButton.Invalidate();
}

void CMulrunResultsAnalysisDialog::OnShowResults() {
    // This dialog is passed as the parent, which keeps the results window above it although it is
    // topmost.
    CMultipleRunResultsDialog dialog(multipleRun, model, this);
    dialog.DoModal();
}

void CMulrunResultsAnalysisDialog::OnHelp() { ShowMulrunResultsHelp(multipleRun, 12); }

// Opens the dialog that belongs to the run type and returns when it is closed. Two run types have
// one here; for the others, and without a model, run or settings, nothing happens.
void RunMultipleRunAnalysisDialog(Model* model) {
    CMultipleRun* run = model ? model->GetMultipleRun() : nullptr;
    if (!run || !run->GetSettings()) return;
    switch (static_cast<MulrunType>(run->GetSettings()->RunType)) {
        case MulrunType::Sensitivity: {
            CMulrunSensitivityAnalysisDialog dialog(run, model);
            dialog.DoModal();
            break;
        }
        case MulrunType::ToleranceVarianceAnalysis: {
            CMulrunResultsAnalysisDialog dialog(run, model);
            dialog.DoModal();
            break;
        }
        default: break;
    }
}
