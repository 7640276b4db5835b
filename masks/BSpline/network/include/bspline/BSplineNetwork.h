// A B-spline network: n inputs, one order k, and one weight per combination
// of the inputs' basis functions. The output at x_1 ... x_n is the sum of
// weight[j] * B_j over the K = k^n combinations that can be non-zero there
// (the active list); the weight index of a combination is a mixed-radix
// number whose digit for input i runs over 0 ... S_i + k - 2, input 1 varying
// fastest.
//
// While a run goes on the network learns from an error signal by one of
// three rules (online, after leaving a spline, regularised over windows of
// time; BSplineNetworkLearning.cpp) and keeps its weights in weight files
// (BSplineNetworkWeights.cpp). Every weight index is checked before a weight
// is read or written: a combination outside the table contributes nothing
// and learns nothing. Evaluating allocates nothing: the lists and scratch
// arrays are made by Setup.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bspline/BspInput.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"

namespace bspline {

// The editor's range of orders.
inline constexpr int kMaxOrder = 25;
// The most active combinations (K = k^n) and weights a network may have.
inline constexpr long long kMaxActiveCombinations = 1LL << 14;
inline constexpr long long kMaxWeights = 1LL << 22;

// One combination of basis functions at the current input values.
struct ActiveEntry {
    int weightIndex = 0;
    double basisProduct = 0.0;
    int flag = 0;  // the rule of learning after leaving a spline marks entries with it
};

// A weight collecting corrections while it stays active (learning after
// leaving a spline).
struct LeavingAccumulator {
    int weightIndex = -1;  // -1 while free
    int active = 0;
    double errorSum = 0.0;
    double activationSum = 0.0;
};

// A weight taking part in the windows of the regularised rule.
struct OfflineDataListElement {
    int weightIndex = 0;
    double currentShare = 0.0;
    double nextShare = 0.0;
    double correction = 0.0;
    double activationSum = 0.0;
};

// The windows of the regularised rule.
struct RegularizationState {
    double currentErrorShare = 0.0;  // A
    double nextErrorShare = 0.0;     // B
    double width = 0.0;              // W
    double windowStart = 0.0;        // T0
    double windowEnd = 0.0;          // T1
    double currentWeightSum = 0.0;   // C
    double nextWeightSum = 0.0;      // D
};

class CBSplineNetwork final {
public:
    CBSplineNetwork();
    // Saves the weights when asked and not yet saved (Finish), then frees.
    ~CBSplineNetwork();
    CBSplineNetwork(const CBSplineNetwork&) = delete;
    CBSplineNetwork& operator=(const CBSplineNetwork&) = delete;

    // Appends an input; the network owns it.
    void AddInput(CBspInput* input);
    int GetNrOfInputs() const { return inputs.GetCount(); }
    CBspInput& GetInput(int i) { return *inputs[i]; }
    // The name from a narrow (UTF-8) text; null empties it.
    void SetName(const char* text);
    const MyString& GetName() const { return name; }

    // Makes the weights and the working storage for the inputs added, loads
    // the weights (LoadWeights) and marks the network set up, with its next
    // evaluation the first. False, with nothing made, when the inputs have
    // no regions or K or the number of weights passes its limit.
    bool Setup(double rate, int order, int online, int regularization);
    // The windows of the regularised rule start at 0 with that width.
    void InitRegularization(double width);
    // The K active combinations at the values (n of them).
    void MakeActiveList(const double* values, ActiveEntry* list);
    // One evaluation: the learning rule on the previous major step's active
    // list with `error` (not on the first evaluation, nor when major is not
    // 1), then the output at the values; on a major step the current active
    // list becomes the one the next major step learns on. 0 when not set up.
    double Read(double error, const double* values, int major);
    // As Read, learning on the active list of the select values of this step.
    double ReadSelected(double error, const double* values, const double* selectValues, int major);
    double LearnAndEvaluate(double error, int major);

    // The weight file dialogs (BSplineNetworkWeights.cpp).
    void LoadWeights();
    void SaveWeights();
    // Saves the weights when asked, then frees the weights, inputs and
    // working storage (the name and switches stay). A second Finish saves
    // nothing, since the weights are gone.
    virtual void Finish();
    // Frees everything without saving (a thread that ends with networks
    // left).
    void Discard();

    // Settings and state.
    bool IsSetUp() const { return setUp != 0; }
    int GetOrder() const { return order; }
    int GetNrOfWeights() const { return static_cast<int>(weights.size()); }
    long long GetNrOfActive() const { return active; }
    const std::vector<double>& Weights() const { return weights; }
    std::vector<double>& Weights() { return weights; }
    int Stride(int i) const { return strides[i]; }
    const ActiveEntry* EvaluationList() const { return evaluationList.data(); }
    const ActiveEntry* LearningList() const { return learningList.data(); }
    const std::vector<OfflineDataListElement>& RegularizationList() const { return regularizationList; }
    const RegularizationState& Regularization() const { return regularizationState; }
    void SetLoadWeights(int on) { loadWeights = on; }
    void SetSaveWeights(int on) { saveWeights = on; }
    void SetLearnSelect(int on) { learnSelect = on; }
    int GetLearnSelect() const { return learnSelect; }
    void SetTime(double t) { time = t; }

    // The weight file dialogs' titles.
    std::wstring OpenDialogTitle() const;
    std::wstring SaveDialogTitle() const;

private:
    void FreeWorkingStorage();
    // Whether an index names a weight; a weight changes only through it.
    bool HasWeight(int index) const;
    void AddToWeight(int index, double delta);
    // The learning rules on the learning list.
    void LearnOnline(double error);
    void LearnAfterLeaving(ActiveEntry* list, double error);
    void LearnRegularized(double error);
    void MergeIntoWindows(double currentShare, double nextShare);

    MyArray<CBspInput*> inputs;  // owned
    std::vector<OfflineDataListElement> regularizationList;
    // Where each weight index stands in regularizationList.
    std::unordered_map<int, size_t> regularizationPositions;
    std::vector<ActiveEntry> evaluationList;
    std::vector<ActiveEntry> learningList;
    std::vector<double> weights;
    long long active = 0;  // K
    std::vector<int> strides;
    std::vector<LeavingAccumulator> accumulators;
    // The accumulators' (weight index, position) pairs, sorted to find an
    // index's first accumulator; made once in Setup.
    std::vector<std::pair<int, int>> accumulatorOrder;
    // Per input: the interval, then k basis values; and the 2k doubles of
    // the basis recursion.
    std::vector<int> intervals;
    std::vector<double> basisValues;
    std::vector<double> basisScratch;
    std::vector<int> digits;
    RegularizationState regularizationState;
    int order = 2;
    int online = 0;
    int regularization = 0;
    int firstEvaluation = 1;
    int loadWeights = 0;
    int saveWeights = 1;
    int learnSelect = 0;
    int setUp = 0;
    MyString name;
    double learningRate = 0.0;
    double time = 0.0;
};

// Reads the network vector of BSplineInit into a network that is not set up
// (n, k, learning rate, online, regularisation, width, load, save, then per
// input the number of regions, the lower bound and (splines, upper) pairs,
// then optionally the name as a text slot) and sets it up. False, with the
// network left without inputs and not set up, for a vector cut short, n < 1,
// k outside 1 ... kMaxOrder, a region count or a spline count below 1, K or
// the weights past their limits, or a regularised rule of a width not above
// 0.
bool SetUpFromVector(CBSplineNetwork& network, const double* in, int nIn);

}  // namespace bspline
