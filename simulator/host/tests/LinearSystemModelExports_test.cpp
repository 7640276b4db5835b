// The linear-system-model exports on a model from CreateLinearSystemModel:
// the selection, a state-space system handed in and read back, its
// transfer function, the switches and their settings keys; and the failure
// values on a plain model.

#include <gtest/gtest.h>

#include <cmath>

#include "host/HostExports.h"
#include "host/LinearModelCreationExports.h"
#include "host/LinearSystemModelExports.h"
#include "host/ModelTable.h"
#include "host/RegistryExports.h"

namespace {

// Exercises the exports that read and change a linear system model by its index. The fixture
// creates a fresh model for each test and clears it afterwards; its tests send a known system and
// some switches through the setters and read them back. The last test does without the fixture and
// calls the exports on a plain model and on indexes that name no model, expecting the same failure
// values for all of them.
class LinearSystemModelExports : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GE(index, 0); }
    void TearDown() override { ClearModel(index); }
    int index = CreateLinearSystemModel();
};

TEST_F(LinearSystemModelExports, AStateSpaceSystemGoesInAndComesBackAndTwelveSelectsNone) {
    EXPECT_EQ(GetSelectedLinearSubSystem(index), 2) << "the plant";
    // x'' + 3 x' + 2 x = u: poles -1 and -2.
    const double A[] = {0.0, 1.0, -2.0, -3.0}, B[] = {0.0, 1.0}, C[] = {1.0, 0.0}, D[] = {0.0};
    // The matrix A is passed row by row, so its last row, -2 and -3, holds the negated
    // coefficients of x and x'. The final argument is the order.
    EXPECT_EQ(SetLinearSystemModelABCD(index, A, B, C, D, 2), 1);
    EXPECT_EQ(GetLinearSystemModelOrder(index, 0), 2);
    EXPECT_EQ(GetLinearSystemModelNrPoles(index), 2);
    // D starts at 7, so that the zero expected below must have been written by the call.
    double a[4] = {}, b[2] = {}, c[2] = {}, d[1] = {7.0};
    ASSERT_EQ(GetLinearSystemModelABCD(index, a, b, c, d), 1);
    // The system's own realisation has the same transfer function 1/(s^2 + 3s + 2).
    const double trace = a[0] + a[3], determinant = a[0] * a[3] - a[1] * a[2];
    EXPECT_NEAR(trace, -3.0, 1e-9);
    EXPECT_NEAR(determinant, 2.0, 1e-9);
    EXPECT_NEAR(d[0], 0.0, 1e-12);
    double zeros[8] = {}, poles[8] = {}, gain = 0.0, locus = 0.0;
    ASSERT_EQ(GetLinearSystemModelZerosPoles(index, zeros, poles, &gain, &locus), 1);
    // The real parts of the two poles are at entries 0 and 2. Their order is not assumed, so the
    // smaller and the larger are picked out before comparing.
    const double low = std::fmin(poles[0], poles[2]), high = std::fmax(poles[0], poles[2]);
    EXPECT_NEAR(low, -2.0, 1e-9);
    EXPECT_NEAR(high, -1.0, 1e-9);

    // Neither 12 nor -1 is a role that can be selected; both leave the model with no selection,
    // reported as -1, and the calls that work on the selected system then fail.
    for (int role : {12, -1}) {
        SetSelectedLinearSubSystem(index, role);
        EXPECT_EQ(GetSelectedLinearSubSystem(index), -1) << role;
        EXPECT_EQ(LinearSystemButterworthFilter(index, 2, 10.0, 1, 0.0), 0) << role;
        EXPECT_EQ(GetLinearSystemModelABCD(index, a, b, c, d), 0) << role;
        EXPECT_EQ(GetLinearSystemModelOrder(index, 0), -1) << role;
    }
    // The order is still 2, so the filter calls made while nothing was selected did not reach the
    // plant.
    SetSelectedLinearSubSystem(index, 2);
    EXPECT_EQ(GetLinearSystemModelOrder(index, 0), 2) << "the plant kept its system";
}

TEST_F(LinearSystemModelExports, SwitchesAreStoredAndWrittenUnderTheirKeys) {
    LinearSystemModelSetUseDecibels(index, 0);
    EXPECT_EQ(GetLinearSystemModelUseDecibels(index), 0);
    // The default of -5 is returned when the key is missing, so reading 0 shows that the switch
    // was really written and is not just absent.
    EXPECT_EQ(GetRegistryInt(L"LinearSystem", L"UseDecibels", -5), 0);
    LinearSystemModelSetUseNegativeFrequencyNyquist(index, 1);
    EXPECT_EQ(GetLinearSystemModelUseNegativeFrequencyNyquist(index), 1);
    EXPECT_EQ(GetRegistryInt(L"LinearSystem", L"CalculateNegativeFrequencyNyquist", -5), 1);
    LinearSystemModelSetUnwrapPhase(index, 0);
    // For this switch the test checks the value kept by the model, not a settings key.
    EXPECT_EQ(LinearSystemModelGetUnwrapPhase(index), 0);
}

TEST(LinearSystemModelExportsOnAPlainModel, EveryExportGivesItsFailureValueAsForAnIndexThatNamesNoModel) {
    // The settings live as long as the process: none is there to start with.
    SetRegistryString(L"LinearSystem", nullptr, nullptr);
    // Made and cleared before the loop, to give an index that once named a linear model.
    const int cleared = CreateLinearSystemModel();
    ASSERT_GE(cleared, 0);
    ClearModel(cleared);
    const int plain = CreateModel(L"plain");
    ASSERT_GE(plain, 0);
    // The entries of a are distinct and not zero, so that a call writing a result into it could be
    // noticed at the end.
    double a[4] = {1, 2, 3, 4}, b[2] = {}, c[2] = {}, d[1] = {};
    // The plain model exists but is not a linear system, so it tests the check of the model's
    // kind; the other three test the lookup of the index.
    for (int index : {plain, -1, GetModelTableCount() + 5, cleared}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(GetSelectedLinearSubSystem(index), -1);
        EXPECT_EQ(SetLinearSystemModelABCD(index, a, b, c, d, 2), 0);
        EXPECT_EQ(GetLinearSystemModelABCD(index, a, b, c, d), 0);
        EXPECT_EQ(GetLinearSystemModelOrder(index, 0), -1);
        EXPECT_EQ(GetLinearSystemModelNrZeros(index), 0);
        EXPECT_EQ(GetLinearSystemModelNrPoles(index), 0);
        // The four arrays stand in for zeros, poles, gain and locus; on failure the call returns
        // 0.
        EXPECT_EQ(GetLinearSystemModelZerosPoles(index, a, b, c, d), 0);
        EXPECT_EQ(SetLinearSystemModelTransferPolynoms(index, a, b, 2), 0);
        EXPECT_EQ(GetLinearSystemModelTransferPolynoms(index, a, b), 0);
        EXPECT_EQ(SetLinearSystemModelPolesZeros(index, a, b, 1, c, d, 0, 1.0, 1), 0);
        // This getter, like those for the sample time and the tolerance, reports failure as 0.0,
        // so its result alone does not tell a failure from a real zero.
        EXPECT_EQ(GetLinearSystemModelDeadTime(index), 0.0);
        EXPECT_EQ(LinearSystemModelBalanceABCD(index), 0);
        EXPECT_EQ(LinearSystemModelReduceSystem(index, 1e-6), 0);
        EXPECT_EQ(LinearSystemIsDiscrete(index), 0);
        EXPECT_EQ(LinearSystemGetSampleTime(index), 0.0);
        EXPECT_EQ(LinearSystemSetSampleTime(index, 0.1), 0);
        EXPECT_EQ(LinearSystemContinuous2Discrete(index), 0);
        EXPECT_EQ(LinearSystemDiscrete2Continuous(index), 0);
        EXPECT_EQ(LinearSystemButterworthFilter(index, 2, 1.0, 1, 0.0), 0);
        EXPECT_EQ(LinearSystemBesselFilter(index, 2, 1.0, 1, 0.0), 0);
        EXPECT_EQ(LinearSystemChebychev1Filter(index, 2, 1.0, 1, 0.0, 1.0), 0);
        EXPECT_EQ(LinearSystemChebychev2Filter(index, 2, 1.0, 1, 0.0, 1.0), 0);
        EXPECT_EQ(LinearSystemApplyFilterSerial(index, a, b, 2), 0);
        EXPECT_EQ(LinearSystemApplyFilterParallel(index, a, b, 2), 0);
        EXPECT_EQ(LinearSystemModelGetTolerance(index), 0.0);
        EXPECT_EQ(SetLinearSystemFrequencyRange(index, 0, 1.0, 10.0, 0), 0);
        EXPECT_EQ(LinearSystemLoadFreqGainPhase(index, L"x.txt"), 0);
        EXPECT_EQ(LinearSystemLoadFreqRealImag(index, L"x.txt"), 0);
        EXPECT_EQ(LinearSystemModelABCDEditDialog(index, 0, 0), 0);
        EXPECT_EQ(LinearSystemModelTransferFunctionEditDialog(index, 0, 0), 0);
        EXPECT_EQ(LinearSystemModelZerosPolesEditDialog(index, 0, 0), 0);
        EXPECT_EQ(GetLinearSystemModelCalculateMinimumBSplineWidth(index), 0);
        EXPECT_EQ(GetLinearSystemModelUseRadPerSec(index), 0);
        EXPECT_EQ(GetLinearSystemModelUseDecibels(index), 0);
        EXPECT_EQ(GetLinearSystemModelUseDegrees(index), 0);
        EXPECT_EQ(GetLinearSystemModelUseNegativeFrequencyNyquist(index), 0);
        EXPECT_EQ(GetLinearSystemModelCalculatePhaseGainMargin(index), 0);
        EXPECT_EQ(GetLinearSystemModelCalculateStabilityMargin(index), 0);
        EXPECT_EQ(GetLinearSystemModelCalculatePeakResponse(index), 0);
        EXPECT_EQ(GetLinearSystemModelCalculateStepResponseValues(index), 0);
        EXPECT_EQ(GetLinearSystemModelCalculateRootLocus(index), 0);
        // The failure value of this switch is 1, unlike the other switches read above, which give
        // 0.
        EXPECT_EQ(LinearSystemModelGetUnwrapPhase(index), 1);
        // The exports without a result change nothing and do not fail.
        SetSelectedLinearSubSystem(index, 2);
        SetLinearSystemModelDeadTime(index, 1.0);
        LinearSystemModelSetTolerance(index, 1.0);
        LinearSystemModelSetStepResponsePlot(index, 1);
        LinearSystemModelSetBodePlot(index, 1);
        LinearSystemModelSetNyquistPlot(index, 1);
        LinearSystemModelSetNicholsPlot(index, 1);
        LinearSystemModelSetPoleZeroPlot(index, 1);
        LinearSystemModelSetUseDecibels(index, 0);
        LinearSystemModelSetUnwrapPhase(index, 0);
        // On a linear model the same call stores 0 under this key, as the switches test shows.
        // Getting the default back therefore means that the setter stopped before writing, which
        // works as a check because the section was emptied at the start of the test.
        EXPECT_EQ(GetRegistryInt(L"LinearSystem", L"UseDecibels", -5), -5) << "no settings key written";
    }
    EXPECT_EQ(a[0], 1.0) << "no array written";
    // The plain model is the one still in the table; the linear one was cleared before the loop.
    ClearModel(plain);
}

}  // namespace
