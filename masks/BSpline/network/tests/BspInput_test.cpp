// An input's knots, interval search and basis functions, against scipy's
// B-splines on the same knots (tests/data/make_network_cases.py).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "bspline/BspInput.h"
#include "testing/TestData.h"

using bspline::CBspInput;

namespace {

struct BasisCase {
    double lower = 0;
    std::vector<std::pair<int, double>> regions;  // splines, upper
    int order = 0;
    double x = 0;
    std::vector<double> basis;  // every basis function at x
};

std::vector<BasisCase> ReadBasisCases() {
    std::ifstream file(testing_support::TestDataFile(__FILE__, "basis_cases.txt"));
    std::vector<BasisCase> cases;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "case") {
            BasisCase c;
            int regions = 0;
            words >> c.lower >> regions;
            for (int i = 0; i < regions; ++i) {
                std::pair<int, double> region;
                words >> region.first >> region.second;
                c.regions.push_back(region);
            }
            words >> c.order >> c.x;
            cases.push_back(c);
        } else if (word == "basis" && !cases.empty()) {
            int count = 0;
            words >> count;
            cases.back().basis.assign(count, 0.0);
            for (double& v : cases.back().basis)
                words >> v;
        }
    }
    return cases;
}

std::unique_ptr<CBspInput> MakeInput(double lower, const std::vector<std::pair<int, double>>& regions, int order) {
    auto input = std::make_unique<CBspInput>(lower, order);
    double previous = lower;
    for (const auto& [splines, upper] : regions) {
        input->AddRegion(splines, previous, upper);
        previous = upper;
    }
    input->MakeKnots();
    return input;
}

std::string Describe(const BasisCase& c) {
    std::ostringstream text;
    text << "order " << c.order << " at x = " << c.x << " from " << c.lower << " over " << c.regions.size()
         << " regions";
    return text.str();
}

} // namespace

TEST(BspInput, TheKnotsOfTenSplinesOnAHundredReachOneSplineBeyondBothEnds) {
    auto input = MakeInput(0, {{10, 100}}, 2);
    EXPECT_EQ(input->GetNrOfSplines(), 10);
    ASSERT_EQ(input->Knots().size(), 13u);
    for (int i = 0; i < 13; ++i)
        EXPECT_DOUBLE_EQ(input->Knots()[i], -10.0 + 10.0 * i) << i;
    EXPECT_EQ(input->CachedInterval(), 1);

    // Regions of their own spacing: the extensions take the outer regions'.
    auto mixed = MakeInput(-1, {{2, 1}, {3, 4}, {1, 4.5}}, 3);
    const std::vector<double> expected = {-3, -2, -1, 0, 1, 2, 3, 4, 4.5, 5, 5.5};
    ASSERT_EQ(mixed->Knots().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_DOUBLE_EQ(mixed->Knots()[i], expected[i]) << i;
    EXPECT_DOUBLE_EQ(mixed->GetUpper(), 4.5);
}

// Every case of the script: the k values at FindInterval's offset equal
// scipy's basis functions there, and every function outside the offset's k
// is 0 in scipy, so the active list misses nothing.
TEST(BspInput, BasisValuesAndActiveIndicesMatchScipy) {
    const std::vector<BasisCase> cases = ReadBasisCases();
    ASSERT_GE(cases.size(), 20u);
    for (const BasisCase& c : cases) {
        SCOPED_TRACE(Describe(c));
        auto input = MakeInput(c.lower, c.regions, c.order);
        const int k = c.order;
        ASSERT_EQ(static_cast<int>(c.basis.size()), input->GetNrOfSplines() + k - 1);
        const double x = input->InRange(c.x);
        const int a = input->FindInterval(x);
        std::vector<double> values(k), scratch(2 * k);
        input->BasisValues(x, a, values.data(), scratch.data());
        for (int b = 0; b < static_cast<int>(c.basis.size()); ++b) {
            if (b >= a && b < a + k) {
                EXPECT_NEAR(values[b - a], c.basis[b], 1e-12) << "function " << b;
                EXPECT_NEAR(input->Basis(x, b, k), c.basis[b], 1e-12) << "function " << b;
            } else {
                EXPECT_EQ(c.basis[b], 0.0) << "function " << b << " lies outside the active " << a << " ... "
                                           << a + k - 1;
            }
        }
    }
}

TEST(BspInput, AValueOnAnInteriorKnotBelongsToTheIntervalStartingThere) {
    auto input = MakeInput(0, {{10, 100}}, 2);
    EXPECT_EQ(input->FindInterval(30), 3);
    EXPECT_EQ(input->Basis(30, 3, 2), 1.0);
    EXPECT_EQ(input->Basis(30, 4, 2), 0.0);
    EXPECT_EQ(input->Basis(30, 2, 2), 0.0);
    // The lower bound is the first interval's start.
    EXPECT_EQ(input->FindInterval(0), 0);
    auto constant = MakeInput(0, {{10, 100}}, 1);
    EXPECT_EQ(constant->FindInterval(30), 3);
    EXPECT_EQ(constant->Basis(30, 3, 1), 1.0);
}

// The cached interval is tried first, then its neighbours, then the scan.
TEST(BspInput, TheIntervalSearchFollowsAValueThatMovesLittle) {
    auto input = MakeInput(0, {{10, 100}}, 2);
    EXPECT_EQ(input->FindInterval(25), 2);
    EXPECT_EQ(input->CachedInterval(), 4);
    EXPECT_EQ(input->FindInterval(27), 2);
    EXPECT_EQ(input->CachedInterval(), 4);
    EXPECT_EQ(input->FindInterval(35), 3);  // the next interval
    EXPECT_EQ(input->CachedInterval(), 5);
    EXPECT_EQ(input->FindInterval(25), 2);  // the one before
    EXPECT_EQ(input->CachedInterval(), 4);
    EXPECT_EQ(input->FindInterval(85), 8);  // scanned
    EXPECT_EQ(input->CachedInterval(), 10);
    EXPECT_EQ(input->FindInterval(40), 4);  // on a knot: scanned, the interval it starts
    EXPECT_EQ(input->CachedInterval(), 6);
    // Below the lower bound the offset is k - 1 and the cache stays.
    EXPECT_EQ(input->FindInterval(-3), 1);
    EXPECT_EQ(input->CachedInterval(), 6);
}

TEST(BspInput, BelowTheLowerBoundEveryBasisValueIsZero) {
    for (int k : {1, 2, 3, 4}) {
        auto input = MakeInput(0, {{10, 100}}, k);
        const int a = input->FindInterval(-0.5);
        EXPECT_EQ(a, k - 1);
        std::vector<double> values(k, 7.0), scratch(2 * k);
        input->BasisValues(-0.5, a, values.data(), scratch.data());
        for (double v : values)
            EXPECT_EQ(v, 0.0) << "order " << k;
    }
    // Fewer splines than the order: the offset's functions reach past the
    // knots, and still every value is 0.
    auto short_input = MakeInput(0, {{1, 1}}, 4);
    std::vector<double> values(4, 7.0), scratch(8);
    short_input->BasisValues(-1, short_input->FindInterval(-1), values.data(), scratch.data());
    for (double v : values)
        EXPECT_EQ(v, 0.0);
}

// The upper bound is open: a value at or above it is taken just below it,
// where the last functions are active and sum to 1. The bounds include
// regions whose spline steps do not add up to the upper bound exactly
// (0.9 / 3 * 3 rounds below 0.9).
TEST(BspInput, AValueAtOrAboveTheUpperBoundIsTakenJustBelowIt) {
    struct Case {
        double lower;
        std::vector<std::pair<int, double>> regions;
    };
    const Case cases[] = {{0, {{10, 100}}}, {0, {{3, 0.9}}}, {0, {{5, 0.9}}}, {0, {{10, 0.9}}},
                          {-1, {{2, 0.5}, {3, 0.9}}}, {0.1, {{3, 0.7}}}};
    for (const Case& c : cases) {
        const double upper = c.regions.back().second;
        for (int k : {1, 2, 3, 4}) {
            auto input = MakeInput(c.lower, c.regions, k);
            const int splines = input->GetNrOfSplines();
            SCOPED_TRACE(testing::Message() << "order " << k << " up to " << upper << " with " << splines
                                            << " splines");
            EXPECT_EQ(input->Knots()[k + splines - 1], upper);
            for (double x : {upper, upper + 1, 1e300, std::numeric_limits<double>::infinity()}) {
                const double inside = input->InRange(x);
                EXPECT_LT(inside, upper);
                EXPECT_EQ(inside, std::nextafter(upper, -1e300));
                const int a = input->FindInterval(inside);
                EXPECT_EQ(a, splines - 1) << "at " << x;
                std::vector<double> values(k), scratch(2 * k);
                input->BasisValues(inside, a, values.data(), scratch.data());
                double sum = 0;
                for (double v : values)
                    sum += v;
                EXPECT_NEAR(sum, 1.0, 1e-12) << "at " << x;
            }
        }
    }
}

// A region of zero width gives coincident knots: the terms over them are 0
// and no value is NaN.
TEST(BspInput, CoincidentKnotsGiveNoNaN) {
    for (int k : {2, 3, 4}) {
        auto input = MakeInput(0, {{2, 10}, {1, 10}, {2, 20}}, k);
        for (double x : {0.0, 5.0, 9.999, 10.0, 10.001, 15.0, 19.99}) {
            const int a = input->FindInterval(x);
            std::vector<double> values(k), scratch(2 * k);
            input->BasisValues(x, a, values.data(), scratch.data());
            double sum = 0;
            for (double v : values) {
                EXPECT_FALSE(std::isnan(v)) << "order " << k << " at " << x;
                sum += v;
            }
            EXPECT_NEAR(sum, 1.0, 1e-12) << "order " << k << " at " << x;
        }
    }
}
