/*
 * Ties one variable to a role of a curve, holding a counted reference to it, and answers questions
 * about its runs in display units. The searches for extrema and zero crossings wrap a run in a
 * small view that converts each value as it is read, walk it from a given sample and return an
 * index, or -1 when there is nothing to find. The same data also sets the range of an axis and
 * supplies columns for export, where the stored values go out unconverted beside their conversion.
 * The reference is taken on construction and released on destruction, after which the manager is
 * asked to remove the variable by name.
 */
#include "plot/CurveData.h"

#include "plot/Axis.h"
#include "plot/PlotManager.h"
#include "plot/VariableData.h"

namespace {

// The values of one run as shown: each stored value in the display unit.
struct Shown {
    // Borrowed from the Run, not owned. Null marks a run that does not exist, and the searches
    // then return -1.
    const double* values = nullptr;
    int count = 0;
    UnitConversion conversion;
    double operator[](int i) const { return conversion.Apply(values[i]); }
};

// The searches walk a run shown with a sign: +1 for maxima, -1 for minima,
// so one walk serves both.
int NextExtremum(const Shown& s, int index, double sign) {
    int n = s.count;
    if (!s.values || index < 0 || index >= n || index == n - 1) return -1;
    auto v = [&](int i) { return sign * s[i]; };
    int start = index + 1;
    // When the next value does not rise, the walk first passes the falling or level stretch to the
    // next rise; without one there is no further maximum. For 3 1 2 5 4 from index 0 the rise is
    // found at index 2 and the climb ends at index 3.
    if (!(v(index + 1) > v(index))) {
        start = -1;
        for (int j = index + 2; j < n; ++j)
            if (v(j) > v(j - 1)) {
                start = j;
                break;
            }
        if (start < 0) return -1;
    }
    // Equal values do not end the climb, so a plateau yields its last index: 1 4 4 2 from index 0
    // gives 2. A climb that reaches the end of the run yields the last sample.
    int j = start;
    while (j + 1 < n && !(v(j + 1) < v(j))) ++j;
    return j;
}

// The mirror image of NextExtremum, walking towards index 0. A plateau yields its first index
// here: 1 4 4 2 from index 3 gives 1.
int PreviousExtremum(const Shown& s, int index, double sign) {
    int n = s.count;
    if (!s.values || index < 1 || index >= n) return -1;
    auto v = [&](int i) { return sign * s[i]; };
    int start = index - 1;
    if (!(v(index - 1) > v(index))) {
        start = -1;
        for (int j = index - 2; j >= 0; --j)
            if (v(j) > v(j + 1)) {
                start = j;
                break;
            }
        if (start < 0) return -1;
    }
    int j = start;
    while (j - 1 >= 0 && !(v(j - 1) < v(j))) --j;
    return j;
}

int FindExtremum(const Shown& s, double sign) {
    if (!s.values || s.count <= 0) return -1;
    int best = 0;
    // The strict comparison keeps the first of equal extremes: 2 7 7 gives index 1.
    for (int i = 1; i < s.count; ++i)
        if (sign * s[i] > sign * s[best]) best = i;
    return best;
}

}  // namespace

CurveData::CurveData(PlotManager* owner, VariableData* data) : variableData(data), manager(owner) {
    if (variableData) variableData->AddRef();
}

CurveData::~CurveData() {
    if (!variableData) return;
    // The name is copied before the reference goes, because the pointer from GetName cannot be
    // relied on after Release.
    MyString name(variableData->GetName());
    variableData->Release();
    if (manager) manager->RemoveVariableData(name.GetString());
}

Run* CurveData::GetRun(int run) const { return variableData ? variableData->GetRun(run) : nullptr; }

int CurveData::GetName(MyString& out) const {
    if (!variableData) return 0;
    out.AssignWide(variableData->GetName());
    return 1;
}

// With showUnit off the call still succeeds but leaves out untouched, so the caller must pass a
// string that is already empty.
int CurveData::GetUnit(MyString& out) const {
    if (!variableData) return 0;
    if (showUnit) variableData->GetUnit(out);
    return 1;
}

UnitConversion CurveData::GetConversion() const { return variableData ? variableData->GetConversion() : UnitConversion(); }

int CurveData::GetNrOfRuns() const { return variableData ? variableData->GetRunCount() : 0; }

void CurveData::FitAxis(Axis* axis) const {
    if (!axis || !variableData) return;
    // An axis that is not linear is fitted to the positive values only, since zero and negative
    // values have no place on it.
    int positiveOnly = axis->GetLinear() ? 0 : 1;
    double low = 0, high = 0;
    if (!variableData->GetMinimum(low, positiveOnly) || !variableData->GetMaximum(high, positiveOnly)) return;
    // A negative display factor turns the shown range round.
    if (low > high) {
        double t = low;
        low = high;
        high = t;
    }
    // FitRange sees Post in place of Automatic, and the mode is put back afterwards. The other
    // modes go in unchanged.
    int mode = axis->GetScaling();
    if (mode == Automatic) axis->SetScaling(Post);
    axis->FitRange(low, high);
    if (mode == Automatic) axis->SetScaling(Automatic);
}

int CurveData::AddToExport(MyArray<MyString*>& names, MyArray<UnitConversion>& conversions, MyArray<const double*>& buffers,
                           int& length) {
    Run* run = GetRun(0);
    if (!run) return 0;
    // An empty run adds no column and is no failure. The first run with samples sets length, and a
    // later run of another length fails the export.
    if (run->GetCount() == 0) return 1;
    if (length == 0) length = run->GetCount();
    else if (length != run->GetCount()) return 0;
    const double* buffer = run->GetData();
    // A buffer already listed is not exported twice, as when two roles show the same variable.
    if (buffers.Find(buffer) >= 0) return 1;
    MyString* name = new MyString(variableData->GetName());
    MyString unit;
    GetUnit(unit);
    if (!unit.IsEmpty()) {
        name->AppendWide(L"{");
        name->Append(unit);
        name->AppendWide(L"}");
    }
    // The name goes in first: if it is refused, neither buffer nor conversion is added, and the
    // three arrays stay parallel. An accepted name belongs to the array's owner, who must delete
    // it.
    if (names.Add(name) < 0) {
        delete name;
        return 1;
    }
    buffers.Add(buffer);
    conversions.Add(variableData->GetConversion());
    return 1;
}

// A role without data still adds an empty name, so the names keep their places.
int CurveData::AppendName(MyArray<MyString*>& names) {
    MyString* name = new MyString(variableData ? variableData->GetName() : L"");
    if (names.Add(name) < 0) delete name;
    return 1;
}

namespace {

Shown ShownRun(const VariableData* data, int run) {
    Shown s;
    const Run* values = data ? data->GetRun(run) : nullptr;
    if (!values) return s;
    s.values = values->GetData();
    s.count = values->GetCount();
    s.conversion = data->GetConversion();
    return s;
}

}  // namespace

int CurveData::FindMaximum(int run) const { return FindExtremum(ShownRun(variableData, run), 1.0); }
int CurveData::FindMinimum(int run) const { return FindExtremum(ShownRun(variableData, run), -1.0); }
int CurveData::NextMaximum(int index, int run) const { return NextExtremum(ShownRun(variableData, run), index, 1.0); }
int CurveData::NextMinimum(int index, int run) const {
    return NextExtremum(ShownRun(variableData, run), index, -1.0);
}
int CurveData::PreviousMaximum(int index, int run) const {
    return PreviousExtremum(ShownRun(variableData, run), index, 1.0);
}
int CurveData::PreviousMinimum(int index, int run) const {
    return PreviousExtremum(ShownRun(variableData, run), index, -1.0);
}

int CurveData::NextZeroCrossing(int index, int run) const {
    Shown s = ShownRun(variableData, run);
    int n = s.count;
    if (!s.values || index < 0 || index >= n || index == n - 1) return -1;
    for (int j = index + 1; j < n; ++j) {
        double p = s[j - 1], c = s[j];
        // Arriving at zero counts as a crossing, and the index returned is that of the sample
        // arrived at: 3 0 -2 from index 0 gives 1.
        if ((p > 0 && c <= 0) || (p < 0 && c >= 0)) return j;
        // Reports leaving zero only when the search began before the last zero. For 0 0 5 from
        // index 0 the result is 2, while from index 1 the step away from the starting sample is
        // passed over.
        if (p == 0 && c != 0 && j > index + 1) return j;
    }
    return -1;
}

// Walks backwards with the same rules and returns the earlier sample of the pair: for 2 -1 the
// search from index 1 gives 0, whereas NextZeroCrossing from index 0 gives 1. Index 0 has nothing
// before it and gives -1.
int CurveData::PreviousZeroCrossing(int index, int run) const {
    Shown s = ShownRun(variableData, run);
    int n = s.count;
    if (!s.values || index < 0 || index >= n) return -1;
    for (int j = index - 1; j >= 0; --j) {
        double c = s[j + 1], b = s[j];
        if ((c > 0 && b <= 0) || (c < 0 && b >= 0)) return j;
        if (c == 0 && b != 0 && j < index - 1) return j;
    }
    return -1;
}
