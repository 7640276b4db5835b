#include "plot/Run.h"

#include <cfloat>

Run::Run() {
    growBy = kBlock;
    // A failed allocation leaves an empty run that tries again on append.
    Reallocate(kFirstBlock);
}

int Run::AppendChecked(double value) {
    constexpr double kLimit = 1.7976931348623157e308;
    // -inf (and the negative extreme) keeps its sign, so that it lies below
    // every finite value as drawn; NaN takes the positive substitute.
    if (!(value > -kLimit && value < kLimit)) value = value < 0 ? -kNonFiniteSubstitute : kNonFiniteSubstitute;
    // Below kBlock the block doubles; a failure leaves the step's growth to
    // Add.
    if (count == capacity && capacity < kBlock) {
        const int doubled = capacity < kFirstBlock ? kFirstBlock : 2 * capacity;
        Reallocate(doubled < kBlock ? doubled : kBlock);
    }
    return Add(value) >= 0 ? 1 : 0;
}

int Run::GetRange(double& minimum, double& maximum, double& minimumPositive, double& maximumPositive) const {
    if (count <= 0 || !items) return 0;
    double lo = items[0], hi = items[0];
    double loPos = 0.0, hiPos = 0.0;
    if (items[0] > 0.0) loPos = hiPos = items[0];
    for (int i = 1; i < count; ++i) {
        double v = items[i];
        if (v < lo) lo = v;
        if (v > hi) hi = v;
        if (v > 0.0) {
            if (v > hiPos) hiPos = v;
            if (loPos == 0.0 || v < loPos) loPos = v;
        }
    }
    minimum = lo;
    maximum = hi;
    minimumPositive = loPos;
    maximumPositive = hiPos;
    return 1;
}

void Run::KeepLast() {
    if (count <= 0 || !items) return;
    int freeSlots = capacity - count;
    items[0] = items[count - 1];
    count = 1;
    growBy = kBlock;
    if (capacity <= 1) {
        // Room for a first block again; on failure the single slot stays.
        Reallocate(kFirstBlock);
    } else if (freeSlots > kBlock - 1) {
        Reallocate(1);
    }
}

void Run::TakeOver(MyArray<double>& source) {
    if (&source == this) return;
    if (source.GetData() == items && items) return;
    int n = source.GetCount();
    int cap = source.GetCapacity();
    int owns = source.OwnsItems();
    double* block = source.GetData();
    // Detach the block from the source without freeing it: first mark it
    // not owned, then give the source no block.
    source.Attach(block, n, cap, 0);
    source.Attach(nullptr, 0, 0, 1);
    if (ownsItems && items) std::free(items);
    items = block;
    count = block ? n : 0;
    capacity = block ? cap : 0;
    ownsItems = owns;
}
