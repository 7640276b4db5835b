// The network: the network vector, the active list against scipy's basis
// products, and the learning rules stepped through the sequences of
// tests/data/make_network_cases.py, whose weights they must reach.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bspline/BSplineNetwork.h"
#include "engine/ModelCall.h"
#include "testing/TestData.h"

using bspline::ActiveEntry;
using bspline::CBSplineNetwork;

namespace {

// The network vector of one input of ten splines on [0, 100] and the given
// order and rule.
std::vector<double> OneInputVector(int order, double rate, int online, int regularization, double width) {
    return {1, double(order), rate, double(online), double(regularization), width, 0, 0, 1, 0, 10, 100};
}

struct SteppedCase {
    std::string name;
    std::vector<double> vector;
    std::vector<std::vector<double>> steps;  // t, e, major, x...
    std::vector<double> outputs;
    std::vector<double> weights;
};

std::vector<SteppedCase> ReadLearningCases() {
    std::ifstream file(testing_support::TestDataFile(__FILE__, "learning_cases.txt"));
    std::vector<SteppedCase> cases;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "case") {
            cases.emplace_back();
            words >> cases.back().name;
            continue;
        }
        if (cases.empty()) continue;
        SteppedCase& c = cases.back();
        if (word == "net") {
            int n, k, online, regularization;
            double rate, width;
            words >> n >> k >> rate >> online >> regularization >> width;
            c.vector = {double(n), double(k), rate, double(online), double(regularization), width, 0, 0};
            double v;
            while (words >> v)
                c.vector.push_back(v);
        } else if (word == "steps") {
            int count = 0;
            words >> count;
            const int n = static_cast<int>(c.vector[0]);
            for (int i = 0; i < count && std::getline(file, line); ++i) {
                std::istringstream step(line);
                std::vector<double> values(3 + n);
                for (double& v : values)
                    step >> v;
                c.steps.push_back(values);
            }
        } else if (word == "outputs") {
            double v;
            while (words >> v)
                c.outputs.push_back(v);
        } else if (word == "weights") {
            int count = 0;
            words >> count;
            c.weights.assign(count, 0.0);
            for (double& v : c.weights)
                words >> v;
        }
    }
    return cases;
}

// Steps the network through a case: the time, then one evaluation.
std::vector<double> StepThrough(CBSplineNetwork& network, const SteppedCase& c) {
    std::vector<double> outputs;
    for (const std::vector<double>& step : c.steps) {
        network.SetTime(step[0]);
        outputs.push_back(network.Read(step[1], step.data() + 3, static_cast<int>(step[2])));
    }
    return outputs;
}

const SteppedCase& CaseNamed(const std::vector<SteppedCase>& cases, const std::string& name) {
    for (const SteppedCase& c : cases)
        if (c.name == name) return c;
    ADD_FAILURE() << "no case " << name;
    static const SteppedCase none;
    return none;
}

} // namespace

TEST(BSplineNetwork, OneInputOfTenSplinesHasElevenWeightsAndTwoActiveAt25) {
    CBSplineNetwork network;
    const std::vector<double> vector = OneInputVector(2, 0.1, 1, 0, 0);
    ASSERT_TRUE(bspline::SetUpFromVector(network, vector.data(), int(vector.size())));
    EXPECT_EQ(network.GetNrOfWeights(), 11);
    EXPECT_EQ(network.GetNrOfActive(), 2);
    network.Weights()[2] = 4;
    network.Weights()[3] = 8;
    const double x = 25;
    EXPECT_DOUBLE_EQ(network.Read(0, &x, 1), 6.0);
    const ActiveEntry* list = network.EvaluationList();
    EXPECT_EQ(list[0].weightIndex, 2);
    EXPECT_EQ(list[1].weightIndex, 3);
    EXPECT_DOUBLE_EQ(list[0].basisProduct, 0.5);
    EXPECT_DOUBLE_EQ(list[1].basisProduct, 0.5);
}

TEST(BSplineNetwork, OrderOneHasOneWeightPerSplineAndOneActive) {
    CBSplineNetwork network;
    const std::vector<double> vector = OneInputVector(1, 0.1, 1, 0, 0);
    ASSERT_TRUE(bspline::SetUpFromVector(network, vector.data(), int(vector.size())));
    EXPECT_EQ(network.GetNrOfWeights(), 10);
    EXPECT_EQ(network.GetNrOfActive(), 1);
    for (int i = 0; i < 10; ++i)
        network.Weights()[i] = i;
    for (double x : {0.0, 5.0, 9.99, 10.0, 55.0, 99.0}) {
        EXPECT_DOUBLE_EQ(network.Read(0, &x, 0), std::floor(x / 10)) << x;
        EXPECT_EQ(network.EvaluationList()[0].basisProduct, 1.0) << x;
    }
}

// Two inputs of 3 and 5 splines: 4 x 6 = 24 weights, input 1 varying
// fastest; at points inside the ranges the K active combinations are
// distinct, lie in the table and carry scipy's products.
TEST(BSplineNetwork, TwoInputsActiveProductsMatchScipy) {
    std::ifstream file(testing_support::TestDataFile(__FILE__, "product_cases.txt"));
    std::string line;
    int cases = 0;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word != "case") continue;
        double lo1, up1, lo2, up2, x[2];
        int s1, s2, k;
        words >> lo1 >> s1 >> up1 >> lo2 >> s2 >> up2 >> k >> x[0] >> x[1];
        ASSERT_TRUE(std::getline(file, line));
        std::istringstream products(line);
        int weights = 0, count = 0;
        products >> word >> weights >> count;
        std::map<int, double> expected;
        for (int i = 0; i < count; ++i) {
            int index;
            double product;
            products >> index >> product;
            expected[index] = product;
        }
        SCOPED_TRACE("order " + std::to_string(k) + " at " + std::to_string(x[0]) + ", " + std::to_string(x[1]));
        const std::vector<double> vector = {2, double(k), 0.1, 1, 0, 0, 0, 0, 1, lo1, double(s1), up1,
                                            1, lo2, double(s2), up2};
        CBSplineNetwork network;
        ASSERT_TRUE(bspline::SetUpFromVector(network, vector.data(), int(vector.size())));
        EXPECT_EQ(network.GetNrOfWeights(), weights);
        EXPECT_EQ(network.Stride(1), s1 + k - 1);
        network.Read(0, x, 0);
        std::set<int> seen;
        for (long long c = 0; c < network.GetNrOfActive(); ++c) {
            const ActiveEntry& entry = network.EvaluationList()[c];
            EXPECT_GE(entry.weightIndex, 0);
            EXPECT_LT(entry.weightIndex, weights);
            EXPECT_TRUE(seen.insert(entry.weightIndex).second) << "index " << entry.weightIndex << " twice";
            const auto it = expected.find(entry.weightIndex);
            EXPECT_NEAR(entry.basisProduct, it == expected.end() ? 0.0 : it->second, 1e-12)
                << "index " << entry.weightIndex;
        }
        // Every non-zero product is among the active ones.
        for (const auto& [index, product] : expected)
            EXPECT_TRUE(seen.count(index)) << "index " << index << " (" << product << ") not active";
        ++cases;
    }
    EXPECT_EQ(cases, 4);
}

TEST(BSplineNetwork, BelowTheLowerBoundTheOutputIsZeroAndNoWeightChanges) {
    CBSplineNetwork network;
    const std::vector<double> vector = OneInputVector(2, 0.5, 1, 0, 0);
    ASSERT_TRUE(bspline::SetUpFromVector(network, vector.data(), int(vector.size())));
    for (int i = 0; i < 11; ++i)
        network.Weights()[i] = 1 + i;
    const double below = -5, inside = 25;
    EXPECT_EQ(network.Read(0, &below, 1), 0.0);
    EXPECT_EQ(network.Read(3, &below, 1), 0.0);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(network.Weights()[i], 1 + i) << i;
    EXPECT_DOUBLE_EQ(network.Read(0, &inside, 1), 3.5);
}

// Fewer splines than the order: below the lower bound the active indices run
// past the table; they are neither read nor written.
TEST(BSplineNetwork, FewerSplinesThanTheOrderTouchNoWeightOutsideTheTable) {
    CBSplineNetwork network;
    const std::vector<double> vector = {1, 4, 1.0, 1, 0, 0, 0, 0, 1, 0, 1, 1};
    ASSERT_TRUE(bspline::SetUpFromVector(network, vector.data(), int(vector.size())));
    EXPECT_EQ(network.GetNrOfWeights(), 4);
    for (double x : {-1.0, -1.0, 0.5, 2.0, -3.0}) {
        EXPECT_FALSE(std::isnan(network.Read(1.0, &x, 1)));
        for (long long c = 0; c < network.GetNrOfActive(); ++c)
            EXPECT_GE(network.EvaluationList()[c].weightIndex, x < 0 ? 3 : 0);
    }
}

// The learning rules against the script's implementation: after every
// sequence the outputs of each step and the weights agree within 1e-12.
TEST(BSplineNetwork, LearningSequencesReachTheScriptsWeights) {
    const std::vector<SteppedCase> cases = ReadLearningCases();
    ASSERT_GE(cases.size(), 11u);
    for (const SteppedCase& c : cases) {
        SCOPED_TRACE(c.name);
        CBSplineNetwork network;
        ASSERT_TRUE(bspline::SetUpFromVector(network, c.vector.data(), int(c.vector.size())));
        const std::vector<double> outputs = StepThrough(network, c);
        ASSERT_EQ(outputs.size(), c.outputs.size());
        for (size_t i = 0; i < outputs.size(); ++i)
            EXPECT_NEAR(outputs[i], c.outputs[i], 1e-12) << "step " << i;
        ASSERT_EQ(network.GetNrOfWeights(), int(c.weights.size()));
        for (size_t i = 0; i < c.weights.size(); ++i)
            EXPECT_NEAR(network.Weights()[i], c.weights[i], 1e-12) << "weight " << i;
    }
}

TEST(BSplineNetwork, TheStatedLearningCases) {
    const std::vector<SteppedCase> cases = ReadLearningCases();
    struct Expected {
        const char* name;
        std::map<int, double> weights;  // the others stay 0
    };
    const Expected expectations[] = {
        {"online_at_25", {{2, 0.05}, {3, 0.05}}},
        {"online_first_and_minor_steps_learn_nothing", {}},
        {"after_leaving_twice_the_rate", {{2, 0.2}, {3, 0.2}}},
        {"after_leaving_drops_an_activation_of_one_hundredth", {{0, 0.1}}},
        {"regularized_two_window_correction",
         {{2, 0.1 * (1.4 * 0.375 + 1.25 * 0.125) / 0.5}, {3, 0.1 * (1.4 * 0.375 + 1.25 * 0.125) / 0.5}}},
    };
    for (const Expected& expected : expectations) {
        SCOPED_TRACE(expected.name);
        const SteppedCase& c = CaseNamed(cases, expected.name);
        CBSplineNetwork network;
        ASSERT_TRUE(bspline::SetUpFromVector(network, c.vector.data(), int(c.vector.size())));
        StepThrough(network, c);
        for (int i = 0; i < network.GetNrOfWeights(); ++i) {
            const auto it = expected.weights.find(i);
            EXPECT_NEAR(network.Weights()[i], it == expected.weights.end() ? 0.0 : it->second, 1e-15) << i;
        }
    }
}

// Samples at 0.25 and 0.75 lie in the window [0, 1]; the first sample after
// 1 closes it, and the next window is [1, 2] whatever that sample's time.
TEST(BSplineNetwork, RegularizedWindowsAdvanceByOneWidthPerEvaluation) {
    CBSplineNetwork network;
    const std::vector<double> vector = OneInputVector(2, 0.1, 0, 1, 1.0);
    ASSERT_TRUE(bspline::SetUpFromVector(network, vector.data(), int(vector.size())));
    EXPECT_EQ(network.Regularization().windowEnd, 1.0);
    const double x = 25;
    for (double t : {0.0, 0.25, 0.75}) {
        network.SetTime(t);
        network.Read(1.0, &x, 1);
        EXPECT_EQ(network.Regularization().windowStart, 0.0);
        EXPECT_EQ(network.Regularization().windowEnd, 1.0);
    }
    // f = 0.25 and 0.75: shares (1 - f, f) of weights 2 and 3 (v = 0.5 each).
    ASSERT_EQ(network.RegularizationList().size(), 2u);
    EXPECT_DOUBLE_EQ(network.RegularizationList()[0].currentShare, 0.5 * 0.75 + 0.5 * 0.25);
    EXPECT_DOUBLE_EQ(network.RegularizationList()[0].nextShare, 0.5 * 0.25 + 0.5 * 0.75);
    EXPECT_DOUBLE_EQ(network.Regularization().currentWeightSum, 1.0);
    network.SetTime(3.7);
    network.Read(1.0, &x, 1);
    EXPECT_EQ(network.Regularization().windowStart, 1.0);
    EXPECT_EQ(network.Regularization().windowEnd, 2.0);
}

TEST(BSplineNetwork, TheFirstEvaluationAfterSetUpNeverLearns) {
    for (int online : {0, 1}) {
        CBSplineNetwork network;
        const std::vector<double> vector = OneInputVector(2, 1.0, online, 0, 0);
        ASSERT_TRUE(bspline::SetUpFromVector(network, vector.data(), int(vector.size())));
        const double x = 25;
        network.Read(100.0, &x, 1);
        for (double w : network.Weights())
            EXPECT_EQ(w, 0.0);
    }
}

// The vector is read with the count left checked before every read; what
// does not describe a network leaves it without inputs and not set up.
TEST(BSplineNetwork, VectorsThatDescribeNoNetworkSetNothingUp) {
    const double huge = 1e300, nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::vector<double>> refused = {
        {1, 2, 0.1, 1, 0, 0, 0},                               // seven elements
        {1, 2, 0.1, 1, 0, 0, 0, 0},                            // no input follows
        {1, 2, 0.1, 1, 0, 0, 0, 0, 1},                         // the lower bound missing
        {1, 2, 0.1, 1, 0, 0, 0, 0, 1, 0, 10},                  // the upper bound missing
        {2, 2, 0.1, 1, 0, 0, 0, 0, 1, 0, 10, 100},             // the second input missing
        {5e8, 2, 0.1, 1, 0, 0, 0, 0, 1, 0, 10, 100},           // far more inputs than present
        {0, 2, 0.1, 1, 0, 0, 0, 0, 1, 0, 10, 100},             // no input
        {nan, 2, 0.1, 1, 0, 0, 0, 0, 1, 0, 10, 100},           // n not a number
        {1, 0, 0.1, 1, 0, 0, 0, 0, 1, 0, 10, 100},             // order 0
        {1, 26, 0.1, 1, 0, 0, 0, 0, 1, 0, 10, 100},            // order past the editor's 25
        {1, huge, 0.1, 1, 0, 0, 0, 0, 1, 0, 10, 100},          // order past the int range
        {1, 2, 0.1, 1, 0, 0, 0, 0, 0, 0, 10, 100},             // no region
        {1, 2, 0.1, 1, 0, 0, 0, 0, 3e9, 0, 10, 100},           // a region count past the int range
        {1, 2, 0.1, 1, 0, 0, 0, 0, 1, 0, 0, 100},              // no spline
        {1, 2, 0.1, 1, 0, 0, 0, 0, 1, 0, 5e6, 100},            // weights past the limit
        {2, 2, 0.1, 1, 0, 0, 0, 0, 1, 0, 3000, 1, 1, 0, 3000, 1},  // 3001 x 3001 weights
        {1, 2, 0.1, 0, 1, 0, 0, 0, 1, 0, 10, 100},             // regularised over a width of 0
        {1, 2, 0.1, 0, 1, -1, 0, 0, 1, 0, 10, 100},            // ... of less than 0
        {1, 2, 0.1, 0, 1, nan, 0, 0, 1, 0, 10, 100},           // ... of no number
    };
    for (size_t i = 0; i < refused.size(); ++i) {
        CBSplineNetwork network;
        EXPECT_FALSE(bspline::SetUpFromVector(network, refused[i].data(), int(refused[i].size()))) << i;
        EXPECT_FALSE(network.IsSetUp()) << i;
        EXPECT_EQ(network.GetNrOfInputs(), 0) << i;
        const double x[2] = {25, 25};
        EXPECT_EQ(network.Read(1, x, 1), 0.0) << i;
    }
    // K = k^n past its limit: 25^4 combinations of four inputs.
    std::vector<double> many = {4, 25, 0.1, 1, 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        many.insert(many.end(), {1, 0, 1, 1});
    CBSplineNetwork network;
    EXPECT_FALSE(bspline::SetUpFromVector(network, many.data(), int(many.size())));
    // Online learning takes precedence, so a width of 0 does not matter there.
    const std::vector<double> online = {1, 2, 0.1, 1, 1, 0, 0, 0, 1, 0, 10, 100};
    EXPECT_TRUE(bspline::SetUpFromVector(network, online.data(), int(online.size())));
}

// Regions after the first start where the previous one ended.
TEST(BSplineNetwork, AVectorOfSeveralRegionsJoinsThem) {
    const char* name = "Net";
    double slot;
    SetTextSlot(&slot, name);
    const std::vector<double> vector = {1, 3, 0.1, 1, 0, 0, 0, 0, 3, -1, 2, 1, 3, 4, 1, 4.5, slot};
    CBSplineNetwork network;
    ASSERT_TRUE(bspline::SetUpFromVector(network, vector.data(), int(vector.size())));
    ASSERT_EQ(network.GetNrOfInputs(), 1);
    bspline::CBspInput& input = network.GetInput(0);
    ASSERT_EQ(input.GetNrOfRegions(), 3);
    EXPECT_EQ(input.GetRegion(1).lower, 1.0);
    EXPECT_EQ(input.GetRegion(2).lower, 4.0);
    EXPECT_EQ(input.GetUpper(), 4.5);
    EXPECT_EQ(network.GetNrOfWeights(), 6 + 3 - 1);
    EXPECT_EQ(std::wstring(network.GetName().Text()), L"Net");
    EXPECT_EQ(network.OpenDialogTitle(), L"Open Weight File for \"Net\"");
}
