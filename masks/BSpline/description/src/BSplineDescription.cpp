// The description's objects: defaults and deep copies.

#include "bspline/BSplineDescription.h"

#include "platform/format.h"

namespace bspline {

CBSplineInput::CBSplineInput() {
    regions.SetGrowBy(1);
}

// Delegates to the default constructor so the array's growth step is set before the first region
// is added.
CBSplineInput::CBSplineInput(const wchar_t* inputName) : CBSplineInput() {
    name.AssignWide(inputName);
    AddRegion(new CBSplineRegion);
}

CBSplineInput::CBSplineInput(const CBSplineInput& other) : CBSplineInput() {
    name = other.name;
    CopyRegions(other);
}

CBSplineInput& CBSplineInput::operator=(const CBSplineInput& other) {
    // Without this test, self-assignment would delete the very regions that CopyRegions is about
    // to read.
    if (this != &other) {
        name = other.name;
        regions.DeleteAll();
        CopyRegions(other);
    }
    return *this;
}

CBSplineInput::~CBSplineInput() {
    regions.DeleteAll();
}

// Ownership passes at the call, whatever the outcome: a region the array does not take is deleted
// here, so after a failed add the caller's pointer is dangling.
void CBSplineInput::AddRegion(CBSplineRegion* region) {
    if (regions.Add(region) < 0) delete region;
}

int CBSplineInput::IndexOf(const CBSplineRegion* region) const {
    for (int i = 0; i < regions.GetCount(); ++i)
        if (regions[i] == region) return i;
    return -1;
}

int CBSplineInput::AppendRegion() {
    auto* region = new CBSplineRegion;
    const int count = regions.GetCount();
    if (count == 0) {
        region->splines = 100;
    } else {
        const CBSplineRegion& last = *regions[count - 1];
        region->splines = last.splines;
        region->lower = last.upper;
        const double width = last.upper - last.lower;
        // The new region repeats the last one's width: after [20, 50] comes [50, 80]. When the
        // last has no positive width, the new one is empty, with both bounds at the last upper
        // bound.
        region->upper = width > 0.0 ? last.upper + width : last.upper;
    }
    const int index = regions.Add(region);
    if (index < 0) delete region;
    return index;
}

void CBSplineInput::DeleteRegion(CBSplineRegion* region) {
    const int index = IndexOf(region);
    if (index < 0) return;
    // Only an inner region leaves a gap to close. Deleting the middle of [0, 10], [10, 20], [20,
    // 30] stretches the first to [0, 20]; its number of splines stays as it was. This comes before
    // RemoveAt, while index + 1 still names the successor.
    if (index > 0 && index + 1 < regions.GetCount()) {
        CBSplineRegion& predecessor = *regions[index - 1];
        predecessor.upper = regions[index + 1]->lower;
        if (predecessor.lower > predecessor.upper) predecessor.lower = predecessor.upper;
    }
    regions.RemoveAt(index);
    delete region;
}

int CBSplineInput::SplitRegion(CBSplineRegion* region) {
    const int index = IndexOf(region);
    if (index < 0) return -1;
    const double middle = (region->lower + region->upper) / 2.0;
    // Integer division drops an odd spline: 7 gives 3 to each half, and 1 gives 1 to each.
    const int half = region->splines / 2 < 1 ? 1 : region->splines / 2;
    auto* upper = new CBSplineRegion{half, middle, region->upper};
    const int at = regions.InsertAt(index + 1, upper);
    // The original region is changed only after the insertion succeeded, so a failed split leaves
    // it whole.
    if (at < 0) {
        delete upper;
        return -1;
    }
    region->splines = half;
    region->upper = middle;
    return at;
}

void CBSplineInput::AlignRegions(CBSplineRegion* region) {
    const int index = IndexOf(region);
    if (index < 0) return;
    // Both passes run outwards from the changed region, so each step reads a neighbour already
    // adjusted. With [0, 25], [10, 20], [20, 30] and the first one changed, the second collapses
    // to [25, 25] and the third becomes [25, 30].
    for (int i = index + 1; i < regions.GetCount(); ++i) {
        CBSplineRegion& r = *regions[i];
        r.lower = regions[i - 1]->upper;
        if (r.upper < r.lower) r.upper = r.lower;
    }
    for (int i = index - 1; i >= 0; --i) {
        CBSplineRegion& r = *regions[i];
        r.upper = regions[i + 1]->lower;
        if (r.lower > r.upper) r.lower = r.upper;
    }
}

// Appends to what is there, so the array must be empty for an exact copy.
void CBSplineInput::CopyRegions(const CBSplineInput& other) {
    for (int i = 0; i < other.regions.GetCount(); ++i)
        AddRegion(new CBSplineRegion(*other.regions[i]));
}

CBSplineDescription::CBSplineDescription() : CBSplineDescription(L"BSplineNetwork", 1, 1) {}

CBSplineDescription::CBSplineDescription(const wchar_t* networkName, int networkOrder, int inputCount)
    : order(networkOrder) {
    inputs.SetGrowBy(1);
    name.AssignWide(networkName);
    for (int i = 1; i <= inputCount; ++i)
        AddInput(new CBSplineInput(platform::FormatW(L"Input%d", i).c_str()));
}

CBSplineDescription::CBSplineDescription(const CBSplineDescription& other) {
    inputs.SetGrowBy(1);
    CopyFrom(other);
}

CBSplineDescription& CBSplineDescription::operator=(const CBSplineDescription& other) {
    if (this != &other) {
        inputs.DeleteAll();
        CopyFrom(other);
    }
    return *this;
}

CBSplineDescription::~CBSplineDescription() {
    inputs.DeleteAll();
}

void CBSplineDescription::AddInput(CBSplineInput* input) {
    if (inputs.Add(input) < 0) delete input;
}

int CBSplineDescription::NewInput() {
    auto* input = new CBSplineInput(platform::FormatW(L"Input%d", inputs.GetCount() + 1).c_str());
    const int index = inputs.Add(input);
    if (index < 0) delete input;
    return index;
}

void CBSplineDescription::DeleteInput(CBSplineInput* input) {
    for (int i = 0; i < inputs.GetCount(); ++i) {
        // Compares addresses, not names; a pointer that is not in the array is neither removed nor
        // deleted.
        if (inputs[i] != input) continue;
        inputs.RemoveAt(i);
        delete input;
        return;
    }
}

// Serves both the copy constructor and assignment, so a new field has to be added here to be
// copied by either. Inputs are appended, which is why assignment deletes the old ones first.
void CBSplineDescription::CopyFrom(const CBSplineDescription& other) {
    name = other.name;
    typeText = other.typeText;
    implementationText = other.implementationText;
    order = other.order;
    learningRate = other.learningRate;
    onlineLearning = other.onlineLearning;
    regularization = other.regularization;
    regularizationWidth = other.regularizationWidth;
    loadWeights = other.loadWeights;
    saveWeights = other.saveWeights;
    discrete = other.discrete;
    inputSelectLearn = other.inputSelectLearn;
    for (int i = 0; i < other.inputs.GetCount(); ++i)
        AddInput(new CBSplineInput(*other.inputs[i]));
}

}  // namespace bspline
