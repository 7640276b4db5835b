// One varied variable of a multiple run: its bounds, sweep steps, saved
// value and the values of its runs.

#include <algorithm>
#include <cmath>

#include "engine/RandomGenerators.h"
#include "foundation/PathLists.h"
#include "model/Variable.h"
#include "multirun/MulrunSettings.h"

// Bounds are kept in the variable's own units, while the values list holds display units. The
// start range is half to one and a half times the current value: 10 gives 5 to 15 and Deviation
// 2.5. Taking min and max keeps the order for a negative value, -4 giving -6 to -2. Without a
// reachable element the numbers start at 0. The object owns both generators.
MulrunVar::MulrunVar(Variable* bound, const MyString& name, int elementRow, int elementColumn)
    : variable(bound), row(elementRow < 0 ? 0 : elementRow), column(elementColumn < 0 ? 0 : elementColumn) {
    Name.Assign(name);
    const double* element = Element();
    const double v = element ? *element : 0.0;
    Minimum = std::min(0.5 * v, 1.5 * v);
    Maximum = std::max(0.5 * v, 1.5 * v);
    rangeLow = Minimum;
    rangeHigh = Maximum;
    Mean = v;
    Deviation = (Maximum - Minimum) / 4.0;
    Nominal = v;
    savedValue = v;
    values.SetGrowBy(1);
    gauss = new Gauss();
    random = new Random();
    gauss->Seed(0);
    random->Seed(0);
}

MulrunVar::~MulrunVar() {
    delete gauss;
    delete random;
}

double* MulrunVar::Element() const {
    if (!variable || !variable->GetValueStorage()) return nullptr;
    const int size = variable->GetSize();
    if (size < 2) return variable->GetValueStorage();
    // Elements lie row by row: with 3 columns, row 1 and column 2 give index 5. Row and column are
    // also checked singly, because column 3 of that matrix would otherwise land on the next row's
    // first element.
    const long long index = static_cast<long long>(row) * variable->columns + column;
    if (row >= variable->rows || column >= variable->columns || index >= size) return nullptr;
    return variable->GetValueStorage() + index;
}

void MulrunVar::RenameSubmodel(const MyString& oldPath, const MyString& newPath) {
    if (variable) variable->ReplaceNamePrefix(oldPath, newPath);
    ReplacePathPrefix(oldPath, newPath, Name);
}

double MulrunVar::DisplayFactor() const { return variable ? variable->GetDisplayFactor() : 1.0; }

double MulrunVar::Shown(double stored) const { return variable ? variable->ToDisplay(stored) : stored; }
double MulrunVar::Stored(double shown) const { return variable ? variable->FromDisplay(shown) : shown; }

double MulrunVar::GetMinimumDisplay() const { return variable ? Shown(Minimum) : 0.0; }
double MulrunVar::GetMaximumDisplay() const { return variable ? Shown(Maximum) : 0.0; }
double MulrunVar::GetRangeLowDisplay() const { return variable ? Shown(rangeLow) : 0.0; }
double MulrunVar::GetRangeHighDisplay() const { return variable ? Shown(rangeHigh) : 0.0; }
double MulrunVar::GetMeanDisplay() const { return variable ? Shown(Mean) : 0.0; }
// A deviation is a width, so only the factor applies, not the ToDisplay conversion used for
// positions.
double MulrunVar::GetDeviationDisplay() const { return variable ? Deviation * DisplayFactor() : 0.0; }
double MulrunVar::GetNominalDisplay() const { return Shown(Nominal); }

void MulrunVar::SetMeanDisplay(double x) { Mean = Stored(x); }
void MulrunVar::SetDeviationDisplay(double x) { Deviation = x / DisplayFactor(); }
void MulrunVar::SetNominalDisplay(double x) { Nominal = Stored(x); }

// Zero, negative and NaN input become 1, so SetPerturbedValue gets a positive percentage from
// here.
void MulrunVar::SetTolerancePercentage(double x) { TolerancePercentage = x > 0.0 ? x : 1.0; }

// A new range also drops the subrange and pulls Nominal inside: 2 to 4 turns a Nominal of 7 into
// 4.
void MulrunVar::SetRange(double low, double high) {
    Minimum = rangeLow = low;
    Maximum = rangeHigh = high;
    Nominal = std::min(high, std::max(low, Nominal));
}

void MulrunVar::SetRangeDisplay(double low, double high) { SetRange(Stored(low), Stored(high)); }

void MulrunVar::SetSubRange(double low, double high) {
    rangeLow = std::max(Minimum, low);
    rangeHigh = std::min(Maximum, high);
}

void MulrunVar::SetSubRangeDisplay(double low, double high) { SetSubRange(Stored(low), Stored(high)); }

// Only computes; ApplyStep does the writing. A single step keeps the current value, since the
// spacing divides by steps - 1.
MulrunStep MulrunVar::PlanStepValue(int step, int steps) const {
    MulrunStep planned;
    if (!variable || steps == 0) return planned;
    if (steps == 1) {
        planned.action = MulrunStep::kKeep;
        return planned;
    }
    if (SweepMethod == 1) {
        // Both ends are included: 0 to 10 in 5 steps gives 5 at step 2.
        planned.value = Minimum + step * (Maximum - Minimum) / (steps - 1);
    } else {
        // Logarithmic steps need positive bounds, and the negated test also turns away NaN. From 1
        // to 100 in 3 steps, step 1 gives 10.
        if (!(Minimum > 0.0 && Maximum > 0.0)) return planned;
        const double low = std::log10(Minimum);
        planned.value = std::pow(10.0, low + (std::log10(Maximum) - low) / (steps - 1) * step);
    }
    planned.action = MulrunStep::kSet;
    return planned;
}

void MulrunVar::ApplyStep(const MulrunStep& planned) {
    double* element = Element();
    if (!element || planned.action == MulrunStep::kNothing) return;
    // kKeep writes nothing but still reaches the append below, so the run gets its entry.
    if (planned.action == MulrunStep::kSet) *element = planned.value;
    AppendValue(Shown(*element));
}

void MulrunVar::RecordCurrentValue() {
    if (const double* element = Element()) AppendValue(Shown(*element));
}

void MulrunVar::SaveValue() {
    if (const double* element = Element()) savedValue = *element;
}

void MulrunVar::RestoreSavedValue() { SetValue(savedValue); }

void MulrunVar::SetValue(double value) {
    if (double* element = Element()) *element = value;
}

double MulrunVar::GetValue() const {
    const double* element = Element();
    return element ? *element : 0.0;
}

// Masking and the floor of 1 keep each start state between -2147483647 and -1, so it is never zero
// and the negation cannot overflow; seed 0 gives random the state -1.
void MulrunVar::SeedGenerators(int32_t seed) {
    // Seed(1) starts from the negated state; the two generators get
    // different sequences of the one seed.
    random->state = -std::max<int32_t>(1, seed & 0x7fffffff);
    random->Seed(1);
    gauss->state = -std::max<int32_t>(1, (seed ^ 0x5bd1e995) & 0x7fffffff);
    gauss->Seed(1);
}

void MulrunVar::AppendValue(double value) {
    if (valuesMutex) {
        std::lock_guard<std::mutex> lock(*valuesMutex);
        values.Add(value);
    } else {
        values.Add(value);
    }
}

// The caller owns the returned array. When a mutex is set, the lock covers the whole copy, so an
// append from another thread cannot land in the middle.
MyArray<double>* MulrunVar::CopyValues() const {
    auto* copy = new MyArray<double>();
    std::unique_lock<std::mutex> lock;
    if (valuesMutex) lock = std::unique_lock<std::mutex>(*valuesMutex);
    copy->AppendArray(values);
    return copy;
}

int MulrunVar::ValueCount() const {
    std::unique_lock<std::mutex> lock;
    if (valuesMutex) lock = std::unique_lock<std::mutex>(*valuesMutex);
    return values.GetCount();
}

void MulrunVar::ClearValues() {
    std::unique_lock<std::mutex> lock;
    if (valuesMutex) lock = std::unique_lock<std::mutex>(*valuesMutex);
    values.RemoveAll();
}

// Returns 1 only when a value was written and recorded; a 0 leaves the element and the list as
// they were. A nonzero uniform forces the uniform draw even where Distribution is 0.
int MulrunVar::DrawValue(int uniform) {
    double v = 0.0;
    if (Distribution != 0 || uniform != 0) {
        v = Minimum + (Maximum - Minimum) * random->Next();
    } else {
        if (Mean < Minimum || Mean > Maximum) return 0;
        // A normal distribution cut to the bounds, by rejection. Bounds that
        // hold (almost) no probability give up rather than loop for ever; a
        // single-value range holding the mean takes the mean.
        if (Minimum == Maximum) {
            v = Mean;
        } else {
            int tries = 0;
            do {
                if (++tries > kMaxNormalDraws) return 0;
                v = Deviation * gauss->Next() + Mean;
            } while (!(Minimum <= v && v <= Maximum));
        }
    }
    double* element = Element();
    if (!element) return 0;
    *element = v;
    AppendValue(Shown(v));
    return 1;
}

void MulrunVar::SetClampedValue(double value) {
    double* element = Element();
    if (!element) return;
    const double v = std::min(std::max(value, Minimum), Maximum);
    *element = v;
    AppendValue(Shown(v));
}

double MulrunVar::GetCurrentValue() const { return GetValue(); }

double MulrunVar::GetCurrentValueDisplay() const {
    const double* element = Element();
    return element ? Shown(*element) : 0.0;
}

// Replays a recorded run. The list holds display units, hence the conversion back through Stored.
// Nothing is appended, and a k past the end leaves the element alone.
void MulrunVar::ApplyRunValue(int k) {
    double* element = Element();
    if (!element || k < 0) return;
    double value = 0.0;
    {
        std::unique_lock<std::mutex> lock;
        if (valuesMutex) lock = std::unique_lock<std::mutex>(*valuesMutex);
        if (k >= values.GetCount()) return;
        value = values[k];
    }
    *element = Stored(value);
}

// Picks the first nonzero number in this order as the size a percentage refers to: with savedValue
// and Mean 0 and Deviation 2 it is 2.
double MulrunVar::ReferenceValue() const {
    for (double c : {savedValue, Mean, Deviation, Maximum, Minimum})
        if (c != 0.0) return c;
    return 0.0;
}

int MulrunVar::SetPerturbedValue(int up, double centre) {
    double* element = Element();
    const double c = ReferenceValue();
    if (!element || TolerancePercentage <= 0.0 || c == 0.0) {
        // A failed perturbation still appends an entry, so the list grows by one per call and
        // later indexes stay in step with the calls.
        AppendValue(0.0);
        return 0;
    }
    // The absolute value keeps up meaning larger: 5 percent of a reference of -4 is 0.2, so a
    // centre of -4 goes to -3.8 or -4.2.
    const double d = TolerancePercentage * std::fabs(c) / 100.0;
    *element = up != 0 ? centre + d : centre - d;
    AppendValue(Shown(*element));
    return 1;
}
