// The criterion of a run (accumulated at the output points or taken at the
// end) and the results of the runs.

#include <cmath>

#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "model/Model.h"
#include "model/Variable.h"
#include "multirun/MultipleRun.h"

namespace {

// The display value of an element; 0.0 outside the variable.
double MulrunCriterionElement(const Variable& variable, int row, int column) {
    if (!variable.GetValueStorage()) return 0.0;
    if (variable.GetSize() < 2) return variable.GetDisplayValue(0, 0);
    if (row >= variable.rows || column >= variable.columns) return 0.0;
    return variable.GetDisplayValue(row, column);
}

// The index of the first best result; a result that is no number (a run
// that diverged) is never the best while a number is there, and of results
// that are all no number the first is.
template <class Better>
int MulrunBestIndex(const MyArray<double>& results, Better better) {
    const int count = results.GetCount();
    int best = 0;
    while (best < count && std::isnan(results[best])) ++best;
    if (best == count) return 0;
    for (int i = best + 1; i < count; ++i)
        if (better(results[i], results[best])) best = i;
    return best;
}

}  // namespace

void CMultipleRun::AccumulateCriterion() {
    const MulrunSettings* s = settings;
    if (!s || !s->resultVariable || s->ResultVarUsage == 0) return;
    double e = MulrunCriterionElement(*s->resultVariable, s->resultRow, s->resultColumn);
    if (s->UseCompareValue != 0) {
        e -= s->CompareValue;
    } else if (!s->CompareVariable.IsEmpty()) {
        if (!s->compareVariable) return;
        e -= MulrunCriterionElement(*s->compareVariable, s->compareRow, s->compareColumn);
    }
    double dt = 0.0;
    if (s->ResultVarUsage == 3 || s->ResultVarUsage == 4) {
        int row = 0, column = 0;
        Variable* time = model ? model->Variables().FindVariable(MyString(L"time"), &row, &column, 1) : nullptr;
        if (!time || !time->GetValueStorage()) return;
        const double t = time->GetDisplayValue(0, 0);
        // The first point of a run weighs the time since the run's start,
        // so that the integral does not grow with the start time itself.
        if (std::isnan(previousTime)) {
            const double start =
                model->WithSimulator(0.0, [](Simulator& simulator) { return simulator.GetStartTime(); });
            previousTime = time->ToDisplay(start);
        }
        dt = t - previousTime;
        previousTime = t;
    }
    switch (s->ResultVarUsage) {
    case 1: criterion += std::fabs(e); break;
    case 2: criterion += e * e; break;
    case 3: criterion += std::fabs(e) * dt; break;
    case 4: criterion += e * e * dt; break;
    default: break;
    }
}

void CMultipleRun::ComputeEndValueCriterion() {
    const MulrunSettings* s = settings;
    if (!s) return;
    criterion = s->resultVariable ? MulrunCriterionElement(*s->resultVariable, s->resultRow, s->resultColumn) : 0.0;
    if (s->UseCompareValue != 0) {
        criterion -= s->CompareValue;
    } else if (!s->CompareVariable.IsEmpty() && s->compareVariable) {
        criterion -= MulrunCriterionElement(*s->compareVariable, s->compareRow, s->compareColumn);
    }
}

std::vector<double> CMultipleRun::GetResults() const {
    std::lock_guard<std::mutex> lock(resultsMutex);
    return std::vector<double>(results.GetData(), results.GetData() + results.GetCount());
}

int CMultipleRun::GetResultCount() const {
    std::lock_guard<std::mutex> lock(resultsMutex);
    return results.GetCount();
}

int CMultipleRun::IndexOfLargestResult() const {
    if (!settings) return -1;
    std::lock_guard<std::mutex> lock(resultsMutex);
    if (!settings->resultVariable || results.GetCount() == 0) return -1;
    return MulrunBestIndex(results, [](double a, double b) { return a > b; });
}

int CMultipleRun::IndexOfSmallestResult() const {
    if (!settings) return -1;
    std::lock_guard<std::mutex> lock(resultsMutex);
    if (!settings->resultVariable || results.GetCount() == 0) return -1;
    return MulrunBestIndex(results, [](double a, double b) { return a < b; });
}
