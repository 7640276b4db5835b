// The network: set-up, the active list and evaluation.

#include "bspline/BSplineNetwork.h"

#include <climits>

namespace bspline {

// Evaluates the network as a sum of weights, each times a product of one basis value per input,
// and decides when the learning rules may change those weights. Setup checks sizes, makes the
// knots and sizes the working buffers that later calls share, so reads give 0 until it succeeds.
// MakeActiveList then lists the k^n weights that can matter at a point. LearnAndEvaluate first
// corrects weights through the learning list, then sums over the evaluation list.
CBSplineNetwork::CBSplineNetwork() {
    inputs.SetGrowBy(1);
}

CBSplineNetwork::~CBSplineNetwork() {
    Finish();
}

// Takes ownership: Finish deletes the inputs held, and one that cannot be added is deleted here,
// so the caller must not delete it.
void CBSplineNetwork::AddInput(CBspInput* input) {
    if (inputs.Add(input) < 0) delete input;
}

void CBSplineNetwork::SetName(const char* text) {
    name.Empty();
    if (text) name.AssignNarrow(text);
}

// Swapping with an empty temporary gives the memory back, which clear() would not.
void CBSplineNetwork::FreeWorkingStorage() {
    std::vector<ActiveEntry>().swap(evaluationList);
    std::vector<ActiveEntry>().swap(learningList);
    std::vector<LeavingAccumulator>().swap(accumulators);
    std::vector<std::pair<int, int>>().swap(accumulatorOrder);
    std::vector<int>().swap(strides);
    std::vector<int>().swap(intervals);
    std::vector<int>().swap(digits);
    std::vector<double>().swap(basisValues);
    std::vector<double>().swap(basisScratch);
    std::vector<OfflineDataListElement>().swap(regularizationList);
    std::unordered_map<int, size_t>().swap(regularizationPositions);
    active = 0;
}

// Saving comes first because SaveWeights does nothing once the weights are gone; for the same
// reason a second call, such as the destructor's, saves nothing again.
void CBSplineNetwork::Finish() {
    SaveWeights();
    std::vector<double>().swap(weights);
    inputs.DeleteAll();
    FreeWorkingStorage();
    setUp = 0;
}

void CBSplineNetwork::Discard() {
    saveWeights = 0;
    Finish();
}

// The inputs must be added first. Earlier weights are dropped without being saved, even when the
// new set-up is refused.
bool CBSplineNetwork::Setup(double rate, int k, int onlineSwitch, int regularizationSwitch) {
    learningRate = rate;
    order = k;
    online = onlineSwitch;
    regularization = regularizationSwitch;
    std::vector<double>().swap(weights);
    FreeWorkingStorage();
    setUp = 0;

    const int n = inputs.GetCount();
    if (n < 1 || k < 1 || k > kMaxOrder) return false;
    // The sizes are checked against their limits before anything is made.
    long long weightCount = 1, combinations = 1;
    for (int i = 0; i < n; ++i) {
        const int splines = inputs[i]->GetNrOfSplines();
        if (inputs[i]->GetNrOfRegions() < 1 || splines < 1 || inputs[i]->GetOrder() != k) return false;
        // An input of s splines has s + k - 1 basis functions: 3 and 5 splines of order 2 give 4 *
        // 6 = 24 weights, with 2 * 2 = 4 active.
        weightCount *= static_cast<long long>(splines) + k - 1;
        combinations *= k;
        if (weightCount > kMaxWeights || combinations > kMaxActiveCombinations) return false;
    }
    for (int i = 0; i < n; ++i)
        inputs[i]->MakeKnots();

    weights.assign(static_cast<size_t>(weightCount), 0.0);
    LoadWeights();

    active = combinations;
    evaluationList.assign(static_cast<size_t>(active), ActiveEntry{});
    learningList.assign(static_cast<size_t>(active), ActiveEntry{});
    accumulators.assign(static_cast<size_t>(active), LeavingAccumulator{});
    accumulatorOrder.assign(static_cast<size_t>(active), {0, 0});
    intervals.assign(n, 0);
    digits.assign(n, 0);
    basisValues.assign(static_cast<size_t>(n) * k, 0.0);
    basisScratch.assign(2 * static_cast<size_t>(k), 0.0);
    strides.assign(n, 1);
    for (int i = 1; i < n; ++i)
        strides[i] = strides[i - 1] * (inputs[i - 1]->GetNrOfSplines() + k - 1);
    setUp = 1;
    // The learning list holds no point yet, so the first evaluation must not learn.
    firstEvaluation = 1;
    return true;
}

void CBSplineNetwork::MakeActiveList(const double* values, ActiveEntry* list) {
    const int n = inputs.GetCount();
    const int k = order;
    for (int i = 0; i < n; ++i) {
        CBspInput& input = *inputs[i];
        // A value at or above the upper bound is moved just below it; one below the lower bound
        // stays and gets zero products.
        const double x = input.InRange(values[i]);
        intervals[i] = input.FindInterval(x);
        input.BasisValues(x, intervals[i], &basisValues[static_cast<size_t>(i) * k], basisScratch.data());
        digits[i] = 0;
    }
    // The combinations counted in base k, input 1's digit the lowest.
    for (long long c = 0; c < active; ++c) {
        long long index = 0;
        double product = 1.0;
        for (int i = 0; i < n; ++i) {
            // With strides 1 and 4, intervals 1 and 2 and digits 1 and 0, the index is (1 + 1) * 1
            // + (2 + 0) * 4 = 10.
            index += static_cast<long long>(intervals[i] + digits[i]) * strides[i];
            product *= basisValues[static_cast<size_t>(i) * k + digits[i]];
        }
        ActiveEntry& entry = list[c];
        // An index outside the table is kept as it is (the rules compare
        // indices) and names no weight; one past the int range is INT_MIN.
        entry.weightIndex = index >= INT_MIN && index <= INT_MAX ? static_cast<int>(index) : INT_MIN;
        entry.basisProduct = product;
        entry.flag = 0;
        // A digit that reaches k returns to 0 and carries into the next input.
        for (int i = 0; i < n; ++i) {
            if (++digits[i] < k) break;
            digits[i] = 0;
        }
    }
}

bool CBSplineNetwork::HasWeight(int index) const {
    return index >= 0 && index < static_cast<int>(weights.size());
}

void CBSplineNetwork::AddToWeight(int index, double delta) {
    if (HasWeight(index)) weights[index] += delta;
}

// The list is copied only after learning, so the error corrects the weights active at the previous
// major step; minor steps leave the learning list alone.
double CBSplineNetwork::Read(double error, const double* values, int major) {
    if (!setUp) return 0.0;
    MakeActiveList(values, evaluationList.data());
    const double y = LearnAndEvaluate(error, major);
    if (major == 1) learningList = evaluationList;
    return y;
}

// Here the error is credited to the point in selectValues instead of an earlier one.
double CBSplineNetwork::ReadSelected(double error, const double* values, const double* selectValues, int major) {
    if (!setUp) return 0.0;
    MakeActiveList(values, evaluationList.data());
    MakeActiveList(selectValues, learningList.data());
    return LearnAndEvaluate(error, major);
}

double CBSplineNetwork::LearnAndEvaluate(double error, int major) {
    if (!setUp) return 0.0;
    if (firstEvaluation || major != 1) {
        firstEvaluation = 0;
    } else if (online == 1) {
        LearnOnline(error);
    } else if (regularization == 1) {
        LearnRegularized(error);
    } else {
        LearnAfterLeaving(learningList.data(), error);
    }
    // Summing after learning lets the output include this step's correction.
    double y = 0.0;
    for (const ActiveEntry& entry : evaluationList)
        if (HasWeight(entry.weightIndex)) y += weights[entry.weightIndex] * entry.basisProduct;
    return y;
}

}  // namespace bspline
