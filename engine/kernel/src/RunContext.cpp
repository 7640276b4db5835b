// The run context's own members: the run clock, the error line and the
// look-up of the records that hold an operand.

#include "engine/RunContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "platform/timing.h"
#include "platform/types.h"

// ---- Points of the run's time ----

double RunState::TimeRounding(double target, double step) {
    // Far from time 0 a billionth of the target alone would be a large part
    // of a step (a second at 1e9): runs would end short of their finish and
    // output points would merge. So it is bounded by what sums of steps
    // collect there: a millionth of the step, or, where the time is resolved
    // more coarsely than that, a few dozen units in its last place.
    constexpr double kRelative = 1e-9;
    constexpr double kStepShare = 1e-6;
    constexpr double kUnitsInLastPlace = 64.0;
    const double h = step > 0.0 ? step : 0.0;
    const double magnitude = std::fabs(target);
    const double tolerance = kRelative * std::max(magnitude, h);
    if (!std::isfinite(magnitude)) return h > 0.0 ? std::min(tolerance, 0.5 * h) : tolerance;
    const double lastPlaces =
        kUnitsInLastPlace * (std::nextafter(magnitude, std::numeric_limits<double>::infinity()) - magnitude);
    if (!(h > 0.0)) return std::min(tolerance, lastPlaces);
    return std::min({tolerance, 0.5 * h, std::max(kStepShare * h, lastPlaces)});
}

namespace {

// No step of a run is longer than the run itself: a longer fixed step is
// shortened to end on the finish time. So a step beyond the run's span
// rounds as the span does; else a step of a billion spans would take the
// start as the finish already reached.
double StepWithinRun(const RunState& run, double step) {
    const double span = run.finishTime - run.startTime;
    return span > 0.0 && step > span ? span : step;
}

}  // namespace

[[gnu::hot]] bool RunState::TimeReached(double target, double step) const {
    if (time >= target) return true;
    step = StepWithinRun(*this, step);
    // The rounding is at most a billionth of the larger of the target and the
    // step (TimeRounding): a target further off is not reached, and most
    // steps are decided without working the rounding out.
    const double gap = target - time;
    if (gap > 1e-9 * std::max(std::fabs(target), step > 0.0 ? step : 0.0)) return false;
    return gap <= TimeRounding(target, step);
}

[[gnu::hot]] double RunState::StepLimit() const {
    return std::min(finishTime, outputTime);
}

double RunState::SnapStepEnd(double end, double h) const {
    h = StepWithinRun(*this, h);
    for (const double point : {outputTime, finishTime}) {
        if (std::isfinite(point) && std::fabs(end - point) <= TimeRounding(point, h)) return point;
    }
    return end;
}

PerformanceTimer::PerformanceTimer() {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    frequency = f.QuadPart;
}

[[gnu::hot]] void PerformanceTimer::Start() {
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    start = c.QuadPart;
    running = 1;
}

double PerformanceTimer::Elapsed() const {
    if (!running || frequency <= 0) return 0.0;
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart - start) / static_cast<double>(frequency);
}

int RunContext::SetErrorLine(int line) {
    if (errorLine >= 0) return 0;
    errorLine = line;
    if (line >= 0) noError = 0;
    return line;
}

namespace {

// The record of `records` whose elements hold the double at `address`.
bool FindIn(const MyArray<SimulationVariable*>& records, const double* address, SimulationVariable*& holder,
            int32_t& offset) {
    const uintptr_t target = reinterpret_cast<uintptr_t>(address);
    for (int i = 0; i < records.GetCount(); ++i) {
        SimulationVariable* record = records[i];
        if (!record || !record->values || record->isString) continue;
        const uintptr_t first = reinterpret_cast<uintptr_t>(record->values);
        const uintptr_t end = first + sizeof(double) * static_cast<uintptr_t>(record->ElementCount());
        if (target >= first && target < end && (target - first) % sizeof(double) == 0) {
            holder = record;
            offset = static_cast<int32_t>((target - first) / sizeof(double));
            return true;
        }
    }
    return false;
}

} // namespace

bool RunContext::FindHolderByWalk(const double* address, SimulationVariable*& record, int32_t& offset) const {
    return FindIn(variables, address, record, offset) || FindIn(constants, address, record, offset) ||
           FindIn(references, address, record, offset);
}

bool RunContext::FindHolder(const double* address, SimulationVariable*& record, int32_t& offset) const {
    record = nullptr;
    offset = 0;
    if (!address) return false;
    const MyArray<SimulationVariable*>* tables[] = {&variables, &constants, &references};
    const uintptr_t target = reinterpret_cast<uintptr_t>(address);
    for (int t = 0; t < 3; ++t) {
        const int slot = holderIndexes[t].Find(*tables[t], address, recordsStamp);
        if (slot < 0) continue;
        SimulationVariable* found = (*tables[t])[slot];
        uintptr_t first = 0, end = 0;
        // An address between the doubles of its lowest holder is the walk's
        // to settle (it goes on to the next record that holds it).
        if (!RecordAddressIndex::ExtentOf(found, RecordAddressIndex::Extent::Elements, first, end) ||
            target < first || target >= end || (target - first) % sizeof(double) != 0)
            return FindHolderByWalk(address, record, offset);
        record = found;
        offset = static_cast<int32_t>((target - first) / sizeof(double));
        return true;
    }
    return false;
}

long long RunContext::StorageRoomByWalk(const double* address) const {
    for (const MyArray<SimulationVariable*>* table : {&variables, &constants}) {
        for (int i = 0; i < table->GetCount(); ++i) {
            const SimulationVariable* record = (*table)[i];
            if (!record || !record->values || record->isString) continue;
            const long long size =
                record->capacity > record->ElementCount() ? record->capacity : record->ElementCount();
            if (address >= record->values && address < record->values + size)
                return record->values + size - address;
        }
    }
    return -1;
}

long long RunContext::StorageRoom(const double* address) const {
    const MyArray<SimulationVariable*>* tables[] = {&variables, &constants};
    for (int t = 0; t < 2; ++t) {
        const int slot = roomIndexes[t].Find(*tables[t], address, recordsStamp);
        if (slot < 0) continue;
        const SimulationVariable* found = (*tables[t])[slot];
        uintptr_t first = 0, end = 0;
        const uintptr_t target = reinterpret_cast<uintptr_t>(address);
        if (!RecordAddressIndex::ExtentOf(found, RecordAddressIndex::Extent::Storage, first, end) ||
            target < first || target >= end)
            return StorageRoomByWalk(address);
        const long long size = found->capacity > found->ElementCount() ? found->capacity : found->ElementCount();
        return found->values + size - address;
    }
    return -1;
}
