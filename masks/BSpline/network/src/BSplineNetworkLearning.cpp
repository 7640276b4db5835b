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

#include <algorithm>
#include <climits>

namespace bspline {

void CBSplineNetwork::InitRegularization(double width) {
    regularizationState = RegularizationState{};
    regularizationState.width = width;
    regularizationState.windowEnd = width;
    regularizationList.clear();
    regularizationPositions.clear();
}

void CBSplineNetwork::LearnOnline(double error) {
    for (const ActiveEntry& entry : learningList)
        AddToWeight(entry.weightIndex, learningRate * error * entry.basisProduct);
}

void CBSplineNetwork::LearnAfterLeaving(ActiveEntry* list, double error) {
    const size_t count = accumulators.size();
    // Each entry adds to the first accumulator of its weight index: the
    // accumulators sorted by index, then position, find it by bisection
    // instead of a walk over all K of them.
    for (size_t a = 0; a < count; ++a) {
        accumulators[a].active = 0;
        accumulatorOrder[a] = {accumulators[a].weightIndex, static_cast<int>(a)};
    }
    std::sort(accumulatorOrder.begin(), accumulatorOrder.end());
    for (size_t e = 0; e < count; ++e) {
        ActiveEntry& entry = list[e];
        entry.flag = 1;
        const auto first = std::lower_bound(accumulatorOrder.begin(), accumulatorOrder.end(),
                                            std::pair<int, int>{entry.weightIndex, INT_MIN});
        if (first == accumulatorOrder.end() || first->first != entry.weightIndex) continue;
        LeavingAccumulator& accumulator = accumulators[static_cast<size_t>(first->second)];
        accumulator.errorSum += entry.basisProduct * error;
        accumulator.activationSum += entry.basisProduct;
        accumulator.active = 1;
        entry.flag = 0;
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
        const auto [at, added] = regularizationPositions.try_emplace(entry.weightIndex, regularizationList.size());
        if (added) {
            regularizationList.push_back({entry.weightIndex, currentShare * v, nextShare * v, 0.0, v});
            continue;
        }
        OfflineDataListElement& element = regularizationList[at->second];
        element.currentShare += currentShare * v;
        element.nextShare += nextShare * v;
        element.activationSum += v;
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
    // Every element holds a weight of its own, so the order in which the
    // finished ones correct their weights does not matter: one pass corrects
    // them and closes up the list behind them, keeping the others' order.
    size_t kept = 0;
    for (size_t i = 0; i < regularizationList.size(); ++i) {
        OfflineDataListElement element = regularizationList[i];
        element.correction += average * element.currentShare;
        if (element.nextShare != 0.0) {
            element.currentShare = element.nextShare;
            element.nextShare = 0.0;
            regularizationList[kept++] = element;
            continue;
        }
        if (element.activationSum != 0.0)
            AddToWeight(element.weightIndex, learningRate * element.correction / element.activationSum);
    }
    if (kept < regularizationList.size()) {
        regularizationList.resize(kept);
        regularizationPositions.clear();
        for (size_t i = 0; i < kept; ++i)
            regularizationPositions.emplace(regularizationList[i].weightIndex, i);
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
