/*
 * Holds the recorded values of one named variable as a list of runs, together with the value
 * ranges over them. Run 0 is the newest and receives added values; older runs follow. The runs are
 * owned here and must be deleted before their pointers leave the list. Adding a value widens the
 * ranges step by step, whereas removing or replacing values calls RecalculateRanges, since a range
 * can't be narrowed without looking at the values again. Ranges are kept in stored units and
 * converted only when asked for.
 */
#include "plot/VariableData.h"

#include <cmath>

#include "foundation/PathLists.h"

VariableData::VariableData(const wchar_t* text, double* pointer) : name(text), valuePointer(pointer) {}

VariableData::~VariableData() { ClearAllRuns(); }

void VariableData::Release() {
    // The object deletes itself with its last reference, so it must come from new, and a caller
    // must not use it after giving up its own reference.
    if (--referenceCount <= 0) delete this;
}

void VariableData::ResetRanges() {
    minimum = maximum = minimumPositive = maximumPositive = 0.0;
    rangesValid = 0;
}

void VariableData::UpdateRanges(double value) {
    // A NaN leaves the ranges as they are, also as the first value of a run:
    // ranges seeded with it would stay NaN while the run lasts, and an axis
    // fitted to them would lie far from every value.
    if (std::isnan(value)) return;
    if (!rangesValid) {
        minimum = maximum = value;
        // 0 in the positive ranges means that no positive value has been seen yet; a real positive
        // minimum can't be 0.
        minimumPositive = maximumPositive = value > 0.0 ? value : 0.0;
        rangesValid = 1;
        return;
    }
    if (value < minimum) minimum = value;
    if (value > maximum) maximum = value;
    if (value > 0.0) {
        if (value > maximumPositive) maximumPositive = value;
        if (minimumPositive == 0.0 || value < minimumPositive) minimumPositive = value;
    }
}

int VariableData::AddValue(double value) {
    if (runs.GetCount() == 0) return 0;
    // The value is stored first, so a failed append leaves the ranges as they were.
    if (!runs[0]->AppendChecked(value)) return 0;
    UpdateRanges(value);
    return 1;
}

int VariableData::AddCurrentValue() { return valuePointer ? AddValue(*valuePointer) : 0; }

int VariableData::AddValues(const double* values, int n) {
    if (!values || runs.GetCount() == 0) return 0;
    int ok = 1;
    // &= doesn't short-circuit: the remaining values are still added after one fails, and the
    // result is 0 if one of them did.
    for (int i = 0; i < n; ++i) ok &= AddValue(values[i]);
    return ok;
}

void VariableData::SetValuePointer(double* pointer, int) { valuePointer = pointer; }

double* VariableData::GetValuePointer() const { return valuePointer; }

int VariableData::HasValues() const {
    for (int i = 0; i < runs.GetCount(); ++i)
        if (runs[i]->GetCount() > 0) return 1;
    return 0;
}

int VariableData::TransferDataArray(const wchar_t* text, MyArray<double>& values) {
    if (!text || !MyStringEqualsWide(name, text)) return 0;
    if (runs.GetCount() == 0) {
        Run* run = new Run();
        if (runs.Add(run) < 0) {
            delete run;
            return 0;
        }
    }
    // The run takes the array's memory block instead of copying the values, so the caller's array
    // is empty afterwards. The former values of run 0 are lost.
    runs[0]->TakeOver(values);
    RecalculateRanges();
    return 1;
}

Run* VariableData::GetRun(int index) const {
    if (index < 0 || index >= runs.GetCount()) return nullptr;
    return runs[index];
}

void VariableData::StartNewRun() {
    // An empty newest run is used again, so repeated calls don't pile up empty runs.
    if (runs.GetCount() > 0 && runs[0]->GetCount() == 0) return;
    Run* run = new Run();
    // Inserting at 0 moves the older runs up by one index. If it fails, the former newest run goes
    // on receiving values.
    if (runs.InsertAt(0, run) < 0) delete run;
}

void VariableData::RemoveNewestRun() {
    if (runs.GetCount() == 0) return;
    delete runs[0];
    runs.RemoveAt(0);
    RecalculateRanges();
}

void VariableData::ClearPreviousRuns() {
    if (runs.GetCount() == 0) return;
    for (int i = runs.GetCount() - 1; i >= 1; --i) delete runs[i];
    Run* newest = runs[0];
    runs.RemoveAll();
    runs.Add(newest);  // a one-slot block for the former run 0
    RecalculateRanges();
}

void VariableData::ClearAllRuns() {
    for (int i = runs.GetCount() - 1; i >= 0; --i) delete runs[i];
    runs.RemoveAll();
    ResetRanges();
}

void VariableData::KeepOnlyLastValue() {
    if (runs.GetCount() == 0) return;
    runs[0]->KeepLast();
    RecalculateRanges();
}

void VariableData::ClearNewestRun() {
    if (runs.GetCount() == 0) return;
    runs[0]->RemoveAll();
    RecalculateRanges();
}

// n is the first index to go: 1 keeps just the newest run, 0 removes them all, and an index
// outside the list does nothing.
void VariableData::RemoveRunsFrom(int n) {
    if (n < 0 || n >= runs.GetCount()) return;
    for (int i = runs.GetCount() - 1; i >= n; --i) {
        delete runs[i];
        runs.RemoveAt(i);
    }
    RecalculateRanges();
}

// Replaces the newest run, or puts a new one before it, with values interpolated linearly at the
// given positions, which are fractional indexes into that run. A run whose length isn't
// expectedCount is left alone, as the positions would not fit it. The result is 1 on each path, so
// it doesn't tell whether anything changed.
int VariableData::ResampleNewestRun(int expectedCount, const MyArray<double>* positions, int asNewRun) {
    if (runs.GetCount() == 0 || !positions) return 1;
    Run* newest = runs[0];
    if (newest->GetCount() != expectedCount || expectedCount <= 0) return 1;
    int n = positions->GetCount();
    MyArray<double> result;
    if (!result.SetSize(n, 1)) return 1;  // no storage: the run stays as it was
    const double* y = newest->GetData();
    for (int k = 0; k < n; ++k) {
        double p = (*positions)[k];
        // Positions outside the run are held at its ends.
        if (!(p >= 0.0)) p = 0.0;
        if (p > expectedCount - 1) p = expectedCount - 1;
        int i = static_cast<int>(p);
        // For p = 2.25 with y[2] = 10 and y[3] = 14, i is 2, f is 0.25 and the result is 10 + 0.25
        // * 4 = 11.
        double f = p - i;
        double y0 = y[i];
        // At the last value there is no right neighbour; y0 stands in for it, so nothing is read
        // past the end.
        double y1 = (f >= 0.0 && i < expectedCount - 1) ? y[i + 1] : y0;
        result[k] = y0 + f * (y1 - y0);
    }
    if (asNewRun && newest->GetCount() > 0) {
        Run* run = new Run();
        if (runs.InsertAt(0, run) < 0) {
            delete run;
            return 1;
        }
        // The local array gives up its block here, so its destructor doesn't free the new run's
        // values.
        run->TakeOver(result);
    } else {
        newest->TakeOver(result);
    }
    return 1;
}

void VariableData::SwapRuns(int i, int j) {
    if (i == j) return;
    int n = runs.GetCount();
    if (i < 0 || j < 0 || i >= n || j >= n) return;
    // Only the pointers change places. Swapping with index 0 therefore also changes which run
    // receives new values.
    Run* t = runs[i];
    runs[i] = runs[j];
    runs[j] = t;
}

void VariableData::RecalculateRanges() {
    ResetRanges();
    if (runs.GetCount() == 0 || runs[0]->GetCount() == 0) return;
    // Run 0 sets the starting ranges directly and the older runs then widen them. rangesValid goes
    // up so that the next UpdateRanges widens too, instead of starting over.
    runs[0]->GetRange(minimum, maximum, minimumPositive, maximumPositive);
    rangesValid = 1;
    for (int i = 1; i < runs.GetCount(); ++i) {
        double lo, hi, loPos, hiPos;
        if (!runs[i]->GetRange(lo, hi, loPos, hiPos)) continue;
        if (lo < minimum) minimum = lo;
        if (hi > maximum) maximum = hi;
        // A run without positive values reports 0 for both. Without this test its 0 would be taken
        // for the smallest positive value.
        if (hiPos > 0.0) {
            if (minimumPositive == 0.0 || loPos < minimumPositive) minimumPositive = loPos;
            if (hiPos > maximumPositive) maximumPositive = hiPos;
        }
    }
}

// With an offset the values positive in the display unit are not those
// positive in the stored one (250 K reads -23.15 degC, 274 K 0.85 degC), so
// their range is taken from the values themselves (the stored substitute
// of a non-finite sample left out); 0 and 0 when none is.
void VariableData::PositiveDisplayRange(double& low, double& high) const {
    low = high = 0.0;
    for (int i = 0; i < runs.GetCount(); ++i) {
        const Run* run = runs[i];
        for (int k = 0; k < run->GetCount(); ++k) {
            double stored = run->GetData()[k];
            // Compared by magnitude because Run stores the substitute with either sign.
            if (std::fabs(stored) == Run::kNonFiniteSubstitute) continue;
            double shown = conversion.Apply(stored);
            if (!(shown > 0.0)) continue;
            if (low == 0.0 || shown < low) low = shown;
            if (shown > high) high = shown;
        }
    }
}

// out is written even when there are no values, so callers must look at the result, which is 0
// then. Without an offset the stored positive range can be converted directly, which saves a pass
// over the values.
int VariableData::GetMinimum(double& out, int positiveOnly) const {
    if (positiveOnly && conversion.offset != 0.0) {
        double high = 0;
        PositiveDisplayRange(out, high);
    } else {
        out = conversion.Apply(positiveOnly ? minimumPositive : minimum);
    }
    return HasValues();
}

int VariableData::GetMaximum(double& out, int positiveOnly) const {
    if (positiveOnly && conversion.offset != 0.0) {
        double low = 0;
        PositiveDisplayRange(low, out);
    } else {
        out = conversion.Apply(positiveOnly ? maximumPositive : maximum);
    }
    return HasValues();
}

void VariableData::ReplaceNamePrefix(const wchar_t* oldFolder, const wchar_t* newFolder) {
    if (!oldFolder || !newFolder) return;
    // The name is changed in place, and TransferDataArray matches against the new one from then
    // on.
    ReplacePathPrefix(MyString(oldFolder), MyString(newFolder), name);
}
