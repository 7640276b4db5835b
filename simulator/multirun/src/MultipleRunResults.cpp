// The results of a multiple run as the host reads them: result kinds, the
// best, smallest and largest runs with their parameter values, means and
// deviations, the runs inside the sub-ranges, and the histograms of the
// results and of the varied variables' values.

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/SimulatorLanguage.h"
#include "model/Model.h"
#include "model/Variable.h"
#include "multirun/MultipleRun.h"
#include "plot/Histogram.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"

namespace {

// Mean and sample deviation of the entries of a list that are numbers (a
// run that failed has no number as its result); 0.0 for an empty list, the
// deviation 0.0 for one number, no number when no entry is one.
std::vector<double> MulrunNumbers(const std::vector<double>& x) {
    // Drops the NaN entries and keeps the rest in order; infinities stay in.
    std::vector<double> numbers;
    numbers.reserve(x.size());
    for (double v : x)
        if (!std::isnan(v)) numbers.push_back(v);
    return numbers;
}

// Divides by the count of numbers, not by the length of the list: {2, NaN, 4} gives 6 / 2 = 3.
double MulrunListMean(const std::vector<double>& list) {
    if (list.empty()) return 0.0;
    const std::vector<double> x = MulrunNumbers(list);
    if (x.empty()) return std::numeric_limits<double>::quiet_NaN();
    double sum = 0.0;
    for (double v : x) sum += v;
    return sum / static_cast<double>(x.size());
}

// For {2, 4, NaN} the mean is 3, the squares add up to 2, the divisor is 2 - 1 = 1 and the result
// is about 1.414.
double MulrunListDeviation(const std::vector<double>& list) {
    if (list.empty()) return 0.0;
    const std::vector<double> x = MulrunNumbers(list);
    if (x.empty()) return std::numeric_limits<double>::quiet_NaN();
    const double mean = MulrunListMean(x);
    double sum = 0.0;
    for (double v : x) sum += (mean - v) * (mean - v);
    // A single number would give 0 / 0 with the usual n - 1, which is NaN; the divisor 1 turns it
    // into 0.0.
    const double divisor = x.size() > 1 ? static_cast<double>(x.size() - 1) : 1.0;
    return std::sqrt(sum / divisor);
}

std::vector<double> MulrunValuesOf(const MulrunVar& varied) {
    // The array from CopyValues belongs to the caller. The unique_ptr frees it once its entries
    // are in the returned vector.
    std::unique_ptr<MyArray<double>> copy(varied.CopyValues());
    return std::vector<double>(copy->GetData(), copy->GetData() + copy->GetCount());
}

}  // namespace

// Folds the run types into four result kinds, so types 3 and 9 both give 2. Missing settings and a
// run type without a case give -1; a new run type needs a case here.
int CMultipleRun::GetResultKind() const {
    if (!settings) return -1;
    switch (settings->RunType) {
    case 0: return 0;
    case 1: case 2: case 4: case 6: case 7: case 8: return 1;
    case 3: case 9: return 2;
    case 5: case 10: return 3;
    default: return -1;
    }
}

void CMultipleRun::GetResultVariableText(MyString& text) const {
    text.RemoveAll();
    if (!settings) return;
    // UseCompareValue decides which of the two fields counts. If it is set and CompareValue is
    // 0.0, the result is not seen as compared, even when CompareVariable holds a name; the
    // variable's own name and unit are shown then.
    const bool compared = settings->UseCompareValue != 0 ? settings->CompareValue != 0.0
                                                         : !settings->CompareVariable.IsEmpty();
    if (compared) {
        text.AssignWide(SimulatorMessage(L"Result", L"Result").c_str());
        return;
    }
    text.Assign(settings->OptimizationVariable);
    MyString unit;
    // Guards the use of resultVariable. The name above is copied before the lock is taken.
    std::lock_guard<std::mutex> lock(resultsMutex);
    if (settings->resultVariable && settings->resultVariable->AppendUnitText(unit)) {
        text.AppendChar(L' ');
        text.Append(unit);
    }
}

// An index outside the list gives 0.0, which is how the getters below answer when there is no such
// run. It takes resultsMutex itself, and a std::mutex can't be locked twice by one thread, so
// callers must not hold it.
double CMultipleRun::ResultAt(int index) const {
    std::lock_guard<std::mutex> lock(resultsMutex);
    return index >= 0 && index < results.GetCount() ? results[index] : 0.0;
}

// Minimize 1 picks the smallest result, every other value the largest. Without settings the index
// is -1, which ResultAt and VariableValueAt turn into 0.0.
int CMultipleRun::IndexOfOptimumResult() const {
    if (!settings) return -1;
    return settings->Minimize == 1 ? IndexOfSmallestResult() : IndexOfLargestResult();
}

// Copies the variable's whole value list to read one entry, so a loop over many runs does better
// with one copy of its own. A negative run, or one beyond the recorded values, gives 0.0.
double CMultipleRun::VariableValueAt(int n, int run) const {
    const MulrunVar* varied = settings ? settings->GetVariable(n) : nullptr;
    if (!varied || run < 0) return 0.0;
    const std::vector<double> values = MulrunValuesOf(*varied);
    return run < static_cast<int>(values.size()) ? values[run] : 0.0;
}

double CMultipleRun::GetMinResult() const { return ResultAt(IndexOfSmallestResult()); }
double CMultipleRun::GetMaxResult() const { return ResultAt(IndexOfLargestResult()); }
double CMultipleRun::GetOptimumResult() const { return ResultAt(IndexOfOptimumResult()); }
// A failed run has NaN as its result and is left out of the mean and the deviation, but if every
// run failed both are NaN.
double CMultipleRun::GetMeanResult() const { return MulrunListMean(GetResults()); }
double CMultipleRun::GetDeviationResult() const { return MulrunListDeviation(GetResults()); }

double CMultipleRun::GetNthMinResultParameter(int n) const {
    const MulrunVar* varied = settings ? settings->GetVariable(n) : nullptr;
    if (!varied) return 0.0;
    // When there is no smallest result, for instance before a run has finished, the answer is the
    // variable's displayed minimum and not 0.0.
    const int r = IndexOfSmallestResult();
    if (r >= 0) return VariableValueAt(n, r);
    std::lock_guard<std::mutex> lock(resultsMutex);
    return varied->GetMinimumDisplay();
}

double CMultipleRun::GetNthMaxResultParameter(int n) const {
    const MulrunVar* varied = settings ? settings->GetVariable(n) : nullptr;
    if (!varied) return 0.0;
    // Mirrors the method above for the largest result, with the displayed maximum as its fallback.
    const int r = IndexOfLargestResult();
    if (r >= 0) return VariableValueAt(n, r);
    std::lock_guard<std::mutex> lock(resultsMutex);
    return varied->GetMaximumDisplay();
}

// Has no fallback to a range limit: without an optimum run it gives 0.0.
double CMultipleRun::GetNthOptimumResultParameter(int n) const { return VariableValueAt(n, IndexOfOptimumResult()); }

// Averages all recorded values of the variable, whether or not the run gave a usable result or
// lies in the sub-ranges.
double CMultipleRun::GetNthMeanParameter(int n) const {
    const MulrunVar* varied = settings ? settings->GetVariable(n) : nullptr;
    return varied ? MulrunListMean(MulrunValuesOf(*varied)) : 0.0;
}

double CMultipleRun::GetNthDeviationParameter(int n) const {
    const MulrunVar* varied = settings ? settings->GetVariable(n) : nullptr;
    return varied ? MulrunListDeviation(MulrunValuesOf(*varied)) : 0.0;
}

// Rebuilds the selection from scratch under one lock, so the results, the recorded values and
// selectedRuns stay in step while it works.
void CMultipleRun::SelectRunsInSubRanges() {
    std::lock_guard<std::mutex> lock(resultsMutex);
    // Cleared before the settings check, so that missing settings leave an empty selection and not
    // the previous one.
    selectedRuns.RemoveAll();
    if (!settings) return;
    for (int i = 0; i < results.GetCount(); ++i) {
        // Starts as true, so a multiple run without varied variables selects every run.
        bool inside = true;
        // The loop stops at the first variable that rules the run out. Both limits belong to the
        // range: with shown limits 2 and 5, values 2 and 5 are inside and 5.1 is not. A run with
        // no recorded value for a variable is outside.
        for (int v = 0; v < settings->GetVariableCount() && inside; ++v) {
            const MulrunVar& varied = *settings->GetVariable(v);
            // The values were recorded under this same lock.
            inside = i < varied.values.GetCount() && varied.Shown(varied.rangeLow) <= varied.values[i] &&
                     varied.values[i] <= varied.Shown(varied.rangeHigh);
        }
        if (inside) selectedRuns.Add(i);
    }
    selectedRuns.SetGrowBy(selectedRuns.GetCount() + 1);
}

std::vector<int> CMultipleRun::GetSelectedRuns() const {
    // The copy is made under the lock, so the caller can walk through it while selectedRuns is
    // rebuilt.
    std::lock_guard<std::mutex> lock(resultsMutex);
    return std::vector<int>(selectedRuns.GetData(), selectedRuns.GetData() + selectedRuns.GetCount());
}

int CMultipleRun::GetNthParameterName(int n, MyString& text) const {
    const MulrunVar* varied = settings ? settings->GetVariable(n) : nullptr;
    // 0 means there is no such variable, and text is left as it was.
    if (!varied) return 0;
    text.Assign(varied->Name);
    return 1;
}

// ---- Histograms ----

int CMultipleRun::PlotManagerOfModel() const { return model ? model->GetPlotManagerIndex() : -1; }

// which 0 links the plot to the result; which n above 0 links it to varied variable n - 1, so 3
// means index 2. Negative values are ignored.
void CMultipleRun::SetHistogram(int which, int plotId) {
    const int handle = PlotManagerOfModel();
    {
        // The surrounding block ends the life of this reference before RefreshHistograms, which
        // locks the plot manager itself.
        PlotManagerRef manager = LockPlotManager(handle);
        Plot* plot = manager ? manager->GetPlotById(plotId) : nullptr;
        if (!plot) return;
        if (which == 0) {
            histogramPlotId = plotId;
            if (plotId < 0) return;
        } else if (which > 0) {
            // The list holds plain pointers, so each entry must be deleted when it is removed, as
            // ClearHistogram does.
            histograms.Add(new HistogramIndex{plotId, which - 1});
        } else {
            return;
        }
        if (Plot* histogram = plot->AsHistogram()) {
            if (Axis* axis = static_cast<Histogram*>(histogram)->GetFirstXAxis()) axis->SetLabel(L"");
        }
    }
    RefreshHistograms();
}

// Clears the plot first and then forgets its link: which 0 drops the result histogram, -1 drops
// every link to plotId, and n above 0 drops the first link of variable n - 1.
void CMultipleRun::ClearHistogram(int which, int plotId) {
    PlotManagerClearGraphPlot(PlotManagerOfModel(), plotId);
    if (which == 0) {
        histogramPlotId = -1;
    } else if (which == -1) {
        if (plotId == histogramPlotId) histogramPlotId = -1;
        // Goes backwards because RemoveAt moves the later entries down; going forwards would skip
        // the entry after each removed one.
        for (int i = histograms.GetCount() - 1; i >= 0; --i) {
            if (histograms[i]->plotId != plotId) continue;
            delete histograms[i];
            histograms.RemoveAt(i);
        }
    } else if (which > 0) {
        // Stops after the first match, so the shift caused by RemoveAt does no harm in this
        // forward loop.
        for (int i = 0; i < histograms.GetCount(); ++i) {
            if (histograms[i]->variableIndex != which - 1) continue;
            delete histograms[i];
            histograms.RemoveAt(i);
            break;
        }
    }
}

void CMultipleRun::RefreshHistogramsAfterRun() {
    if (histogramPlotId < 0) return;
    const int runs = GetResultCount();
    // Limits redrawing in long runs. Below 128 runs each new one redraws; at 640 runs the step is
    // 640 / 64 = 10, so with 631 shown the 9 new ones wait.
    if (runs - histogramShownRuns < std::max(1, runs / 64)) return;
    histogramShownRuns = runs;
    RefreshHistograms();
}

// Draws the last runs that RefreshHistogramsAfterRun held back, and does nothing if the current
// count has already been drawn.
void CMultipleRun::FinishHistogramRefresh() {
    if (histogramPlotId < 0 || histogramShownRuns == GetResultCount()) return;
    histogramShownRuns = GetResultCount();
    RefreshHistograms();
}

void CMultipleRun::RefreshHistograms() {
    if (!settings || (histogramPlotId == -1 && histograms.GetCount() == 0)) return;
    const int handle = PlotManagerOfModel();
    {
        PlotManagerRef manager = LockPlotManager(handle);
        if (!manager) return;
        // Shows a list in the histogram plot of an id under a name.
        auto show = [&](int plotId, const MyString& name, const std::vector<double>& list) {
            // The plot may be gone or be of another kind. Then no variable is set on it, but the
            // data is still transferred under the name.
            Plot* plot = manager->GetPlotById(plotId);
            if (Plot* histogram = plot ? plot->AsHistogram() : nullptr)
                static_cast<Histogram*>(histogram)->SetVariable(name, nullptr);
            MyArray<double> copy;
            for (double v : list) copy.Add(v);
            manager->TransferDataArray(name.Text(), copy);
        };
        if (histogramPlotId >= 0) show(histogramPlotId, settings->OptimizationVariable, GetResults());
        for (int i = 0; i < histograms.GetCount(); ++i) {
            // A link whose variable is no longer in the settings is passed over.
            const MulrunVar* varied = settings->GetVariable(histograms[i]->variableIndex);
            if (varied) show(histograms[i]->plotId, varied->Name, MulrunValuesOf(*varied));
        }
    }
    // Works with the handle, after the block above has given up its reference. The ranges come
    // before drawing so that the plots appear with axes that fit the new data.
    PlotManagerRecalculateAxisRanges(handle);
    PlotManagerDrawAll(handle);
}
