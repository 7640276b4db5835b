// The poles of transfer functions against numpy's roots: distinct, repeated,
// close and complex poles. Real poles stay real and apart, each complex pole
// is followed by its conjugate, and the gain is the leading coefficient's.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "LinearTestSupport.h"
#include "linear/LinearSystem.h"

namespace {

struct PoleCase {
    const char* name;
    std::vector<double> den;
    std::vector<double> poleRe, poleIm;  // numpy.roots of den
    int multiplicity;                    // the most equal roots
    bool real;                           // all roots real and distinct
};

#include "data/pole_table.inc"

TEST(LinearSystemPoles, TransferFunctionPolesMatchTheReference) {
    linear_test::MessageWatch watch;
    for (const PoleCase& c : kPoleCases) {
        LinearSystem s;
        int order = (int)c.den.size() - 1;
        std::vector<double> num(c.den.size(), 0.0);
        num.back() = 1.0;
        ASSERT_EQ(s.SetTransferPolynoms(num.data(), c.den.data(), order), 1) << c.name;
        std::vector<Complex> poles = s.GetPoleList();
        // A root of multiplicity k moves by about eps^(1/k) under rounding.
        double tolerance = c.multiplicity == 1 ? 1e-9 : 10.0 * std::pow(DBL_EPSILON, 1.0 / c.multiplicity);
        linear_test::ExpectRootSet(poles, c.poleRe, c.poleIm, tolerance, c.name);
        for (size_t k = 0; k < poles.size(); ++k) {
            if (c.real) {
                EXPECT_EQ(poles[k].im, 0.0) << c.name << " pole " << k;
            }
            if (poles[k].im == 0.0) continue;
            ASSERT_LT(k + 1, poles.size()) << c.name << ": complex pole " << k << " without its conjugate";
            EXPECT_EQ(poles[k + 1].re, poles[k].re) << c.name << " pole " << k;
            EXPECT_EQ(poles[k + 1].im, -poles[k].im) << c.name << " pole " << k;
            ++k;
        }
        EXPECT_NEAR(s.GetGain(), 1.0 / c.den[0], 1e-9) << c.name;
    }
    EXPECT_TRUE(watch.Boxes().empty());
}

// Three real poles and no zero: the locus leaves the real axis once, where
// the branches of -0.5 and -5 meet, and stays off it.
TEST(LinearSystemPoles, RootLocusOfThreeRealPolesCrossesTheAxisTwice) {
    LinearSystem s;
    const double num[] = {0, 0, 0, 1}, den[] = {1, 12.5, 41, 17.5};
    ASSERT_EQ(s.SetTransferPolynoms(num, den, 3), 1);
    MyArray<MyArray<Complex*>*> branches;
    MyArray<double> gains, crossings;
    ASSERT_EQ(s.CalculateRootLocus(branches, gains, crossings), 1);
    EXPECT_EQ(crossings.GetCount(), 2);
    for (int i = 0; i < crossings.GetCount(); ++i) {
        EXPECT_GT(crossings[i], -5.0);
        EXPECT_LT(crossings[i], -0.5);
    }
    LinearSystem::ClearRootLocusArray(branches, gains, crossings);
}

}  // namespace
