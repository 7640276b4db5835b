// The learning rules, applied by LearnAndEvaluate on a major step to the
// learning list with the error e, r being the learning rate:
//
// - online: every active weight grows by r * e * v at once;
// - after leaving a spline: a weight sums v * e and v while it stays active
//   and, at the first step it is no longer active, grows by r times their
//   ratio (unless its activation sum is 0.01 or less);
// - regularised: each sample counts in two consecutive windows of width W,
//   with shares falling and rising linearly across the window; at a window's
//   close every weight gets its share of the window's weighted average error,
//   and a weight without a share in the next window grows by r times its
//   collected correction over its activation sum and leaves the list. The
//   window moves by one width per evaluation.

#include "bspline/BSplineNetwork.h"

namespace bspline {

void CBSplineNetwork::InitRegularization(double width) {
    regularizationState = RegularizationState{};
    regularizationState.width = width;
    regularizationState.windowEnd = width;
    regularizationList.clear();
}

void CBSplineNetwork::LearnOnline(double error) {
    for (const ActiveEntry& entry : learningList)
        AddToWeight(entry.weightIndex, learningRate * error * entry.basisProduct);
}

void CBSplineNetwork::LearnAfterLeaving(ActiveEntry* list, double error) {
    const size_t count = accumulators.size();
    for (LeavingAccumulator& accumulator : accumulators)
        accumulator.active = 0;
    for (size_t e = 0; e < count; ++e) {
        ActiveEntry& entry = list[e];
        entry.flag = 1;
        for (LeavingAccumulator& accumulator : accumulators) {
            if (accumulator.weightIndex != entry.weightIndex) continue;
            accumulator.errorSum += entry.basisProduct * error;
            accumulator.activationSum += entry.basisProduct;
            accumulator.active = 1;
            entry.flag = 0;
            break;
        }
    }
    size_t next = 0;  // entries before it have no flag set
    for (LeavingAccumulator& accumulator : accumulators) {
        if (accumulator.active) continue;
        if (accumulator.activationSum > 0.01)
            AddToWeight(accumulator.weightIndex, learningRate * accumulator.errorSum / accumulator.activationSum);
        while (next < count && !list[next].flag)
            ++next;
        if (next == count) {
            // Only when the step's indices repeat: nothing left to follow.
            accumulator = LeavingAccumulator{};
            continue;
        }
        ActiveEntry& entry = list[next];
        accumulator.weightIndex = entry.weightIndex;
        accumulator.errorSum = entry.basisProduct * error;
        accumulator.activationSum = entry.basisProduct;
        accumulator.active = 1;
        entry.flag = 0;
    }
}

void CBSplineNetwork::MergeIntoWindows(double currentShare, double nextShare) {
    for (const ActiveEntry& entry : learningList) {
        const double v = entry.basisProduct;
        bool found = false;
        for (OfflineDataListElement& element : regularizationList) {
            if (element.weightIndex != entry.weightIndex) continue;
            element.currentShare += currentShare * v;
            element.nextShare += nextShare * v;
            element.activationSum += v;
            found = true;
            break;
        }
        if (!found) regularizationList.push_back({entry.weightIndex, currentShare * v, nextShare * v, 0.0, v});
    }
}

void CBSplineNetwork::LearnRegularized(double e) {
    RegularizationState& s = regularizationState;
    if (time <= s.windowEnd) {
        const double f = (time - s.windowStart) / s.width;
        s.nextErrorShare += e * f;
        s.currentErrorShare += e * (1 - f);
        s.currentWeightSum += 1 - f;
        s.nextWeightSum += f;
        MergeIntoWindows(1 - f, f);
        return;
    }
    const double average = s.currentWeightSum != 0.0 ? s.currentErrorShare / s.currentWeightSum : 0.0;
    for (size_t i = regularizationList.size(); i-- > 0;) {
        OfflineDataListElement& element = regularizationList[i];
        element.correction += average * element.currentShare;
        if (element.nextShare != 0.0) {
            element.currentShare = element.nextShare;
            element.nextShare = 0.0;
            continue;
        }
        if (element.activationSum != 0.0)
            AddToWeight(element.weightIndex, learningRate * element.correction / element.activationSum);
        regularizationList.erase(regularizationList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    s.windowStart = s.windowEnd;
    const double h = (time - s.windowStart) / s.width;
    s.windowEnd = s.windowStart + s.width;
    s.currentErrorShare = e * (1 - h) + s.nextErrorShare;
    s.currentWeightSum = s.nextWeightSum + (1 - h);
    s.nextWeightSum = h;
    s.nextErrorShare = e * h;
    MergeIntoWindows(1 - h, h);
}

}  // namespace bspline
