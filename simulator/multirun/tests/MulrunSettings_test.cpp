// Varied variables and settings: defaults from the variable's value, ranges
// and sub-ranges, display units, sweep steps against numpy, copies and
// renames.

#include <gtest/gtest.h>

#include <cmath>

#include "MulrunTestSupport.h"
#include "model/Variable.h"

using MulrunSettingsTest = FakeModelTest;

// The expected bounds are half and one and a half times the value, put in ascending order, and the
// deviation is a quarter of its magnitude. So 4 gives 2 to 6 with deviation 1, -4 gives -6 to -2
// because its bounds change places, and 0 collapses the range to a single point.
TEST_F(MulrunSettingsTest, ANewVariedVariableTakesItsBoundsFromTheValue) {
    struct Case {
        double value, minimum, maximum, deviation;
    };
    const Case cases[] = {{4.0, 2.0, 6.0, 1.0}, {-4.0, -6.0, -2.0, 1.0}, {0.0, 0.0, 0.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Set before the construction, which reads the parameter's current value for the bounds,
        // nominal and saved value.
        model->k = c.value;
        int row = 0, column = 0;
        // The row and column go in as -1 and are expected back as 0.
        MulrunVar varied(model->Variables().FindParameter(MyString(L"k"), &row, &column, 0), MyString(L"k"), -1, -1);
        EXPECT_EQ(varied.Minimum, c.minimum);
        EXPECT_EQ(varied.Maximum, c.maximum);
        EXPECT_EQ(varied.rangeLow, c.minimum);
        EXPECT_EQ(varied.rangeHigh, c.maximum);
        EXPECT_EQ(varied.Deviation, c.deviation);
        EXPECT_EQ(varied.Mean, c.value);
        EXPECT_EQ(varied.Nominal, c.value);
        EXPECT_EQ(varied.savedValue, c.value);
        EXPECT_EQ(varied.TolerancePercentage, 1.0);
        EXPECT_EQ(varied.SweepMethod, 1);
        EXPECT_EQ(varied.Distribution, 1);
        EXPECT_EQ(varied.row, 0);
        EXPECT_EQ(varied.column, 0);
    }
}

TEST_F(MulrunSettingsTest, RangesClampTheNominalAndSubRangesStayInside) {
    model->k = 5.0;
    // The nominal starts at the model's value 5, and the SetRange call inside Vary pulls it down
    // to the new maximum 3.
    MulrunVar& varied = Vary(L"k", 2.0, 3.0);
    EXPECT_EQ(varied.Nominal, 3.0);
    // A sub-range wider than the range is cut to 2 and 3, while the narrower one below is taken as
    // given.
    varied.SetSubRange(-100.0, 100.0);
    EXPECT_EQ(varied.rangeLow, 2.0);
    EXPECT_EQ(varied.rangeHigh, 3.0);
    varied.SetSubRange(2.5, 2.75);
    EXPECT_EQ(varied.rangeLow, 2.5);
    EXPECT_EQ(varied.rangeHigh, 2.75);
    // Zero and negative percentages leave 1.0 in force; only a positive one is taken over.
    varied.SetTolerancePercentage(0.0);
    EXPECT_EQ(varied.TolerancePercentage, 1.0);
    varied.SetTolerancePercentage(-3.0);
    EXPECT_EQ(varied.TolerancePercentage, 1.0);
    varied.SetTolerancePercentage(5.0);
    EXPECT_EQ(varied.TolerancePercentage, 5.0);
}

TEST_F(MulrunSettingsTest, DisplayOperationsConvertWithTheDisplayFactorAndUnboundOnesGiveZero) {
    MulrunVar unbound(nullptr, MyString(L"missing"), 0, 0);
    EXPECT_EQ(unbound.GetMinimumDisplay(), 0.0);
    unbound.Nominal = 7.0;
    EXPECT_EQ(unbound.GetNominalDisplay(), 7.0) << "factor 1 when unbound";
    // With no variable there is nothing to set, so the step must not record a value either.
    unbound.SetStepValue(0, 3);
    EXPECT_EQ(unbound.ValueCount(), 0);
    unbound.RestoreSavedValue();
    EXPECT_EQ(unbound.GetValue(), 0.0);

    MulrunVar& varied = Vary(L"k", 1.0, 2.0);
    EXPECT_EQ(varied.DisplayFactor(), 1.0);
    varied.SetRangeDisplay(1000.0, 2000.0);
    EXPECT_EQ(varied.Minimum, 1000.0);
    varied.SetMeanDisplay(3.0);
    EXPECT_EQ(varied.GetMeanDisplay(), 3.0);
}

TEST_F(MulrunSettingsTest, SweepStepsEqualNumpysLinspaceAndLogspace) {
    struct Case {
        const char* reference;
        double low, high;
        int steps, method;
    };
    // Method 1 spaces the steps evenly, so 0 to 1 in 5 steps gives 0, 0.25, 0.5, 0.75, 1. Method 0
    // spaces them by a constant ratio, so 1 to 100 in 3 steps gives 1, 10, 100.
    const Case cases[] = {{"linspace_0_1_5", 0.0, 1.0, 5, 1},
                          {"linspace_1_3_4", 1.0, 3.0, 4, 1},
                          {"logspace_1_100_3", 1.0, 100.0, 3, 0},
                          {"logspace_0.5_40_6", 0.5, 40.0, 6, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        const std::vector<double> expected = Reference(c.reference);
        // Reference returns an empty vector for an unknown name, so this stops the test before
        // expected is indexed out of bounds.
        ASSERT_EQ(static_cast<int>(expected.size()), c.steps);
        MulrunVar& varied = Vary(L"T", c.low, c.high, c.method);
        for (int step = 0; step < c.steps; ++step) {
            varied.SetStepValue(step, c.steps);
            // The absolute 1e-15 keeps the tolerance above zero where the expected value is 0, as
            // at the first step from 0 to 1.
            EXPECT_NEAR(model->T, expected[step], 1e-12 * std::fabs(expected[step]) + 1e-15) << step;
        }
        ExpectNear(Values(varied), expected, 1e-12 * c.high);
        // Compared exactly: the first step has to be the minimum itself, without rounding from the
        // logarithmic formula.
        EXPECT_EQ(varied.PlanStepValue(0, c.steps).value, c.low) << "step 0 is the minimum";
    }
}

TEST_F(MulrunSettingsTest, OneStepRecordsTheValueAndALogSweepOverANonPositiveRangeDoesNothing) {
    model->k = 4.0;
    MulrunVar& varied = Vary(L"k", 2.0, 6.0);
    // A single step has no spacing to work with: k stays at 4 instead of moving to the minimum 2,
    // yet the value is recorded.
    varied.SetStepValue(0, 1);
    EXPECT_EQ(model->k, 4.0);
    EXPECT_EQ(Values(varied), std::vector<double>{4.0});
    varied.SetStepValue(0, 0);
    EXPECT_EQ(varied.ValueCount(), 1) << "no steps: nothing";
    // A minimum of -1 has no logarithm, so the logarithmic step neither changes k nor adds to the
    // one recorded value.
    varied.SetRange(-1.0, 10.0);
    varied.SweepMethod = 0;
    varied.SetStepValue(1, 3);
    EXPECT_EQ(model->k, 4.0);
    EXPECT_EQ(varied.ValueCount(), 1);
}

TEST_F(MulrunSettingsTest, ACopyHasTheSettingsEmptyValuesAndFreshGenerators) {
    settings().Steps = 7;
    settings().JoinParameterVariation = 0;
    settings().CompareValue = 2.5;
    settings().DllName.AssignWide(L"sweeper.so");
    settings().SetResultVariableName(MyString(L"y"));
    MulrunVar& varied = Vary(L"k", 1.0, 3.0, 0);
    // Records a value in the source, so that the copy's empty list below shows that recorded
    // values are left behind.
    varied.SetStepValue(1, 3);
    ASSERT_EQ(varied.ValueCount(), 1);
    MulrunSettings copy(settings());
    EXPECT_EQ(copy.Steps, 7);
    EXPECT_EQ(copy.JoinParameterVariation, 0);
    EXPECT_EQ(copy.CompareValue, 2.5);
    EXPECT_STREQ(copy.DllName.Text(), L"sweeper.so");
    EXPECT_STREQ(copy.OptimizationVariable.Text(), L"y");
    EXPECT_NE(copy.resultVariable, nullptr);
    ASSERT_EQ(copy.GetVariableCount(), 1);
    MulrunVar& copied = *copy.GetVariable(0);
    EXPECT_NE(&copied, &varied);
    EXPECT_EQ(copied.Minimum, 1.0);
    EXPECT_EQ(copied.Maximum, 3.0);
    EXPECT_EQ(copied.SweepMethod, 0);
    // Both entries refer to the same model variable, but each has its own random generator.
    EXPECT_EQ(copied.variable, varied.variable);
    EXPECT_EQ(copied.ValueCount(), 0);
    EXPECT_NE(copied.random, varied.random);
    copy.Steps = 3;
    // The count stays at 1 because the copied list takes the place of the existing one instead of
    // being appended to it.
    settings().CopyFrom(copy);
    EXPECT_EQ(settings().Steps, 3);
    EXPECT_EQ(settings().GetVariableCount(), 1);
}

TEST_F(MulrunSettingsTest, BindingFindsVariablesByNameAndRenamesFollowTheSubmodel) {
    MulrunVar& varied = Vary(L"k", 1.0, 3.0);
    // Assigning the names directly looks nothing up; BindVariables has to resolve them, and a name
    // the model lacks ends as a null pointer.
    settings().OptimizationVariable.AssignWide(L"y");
    settings().CompareVariable.AssignWide(L"nothing");
    varied.variable = nullptr;
    run().BindVariables();
    EXPECT_NE(settings().resultVariable, nullptr);
    EXPECT_EQ(settings().compareVariable, nullptr);
    EXPECT_NE(varied.variable, nullptr);

    MulrunVar& nested = Vary(L"k", 1.0, 3.0);
    // Only the name is changed, to give the entry a submodel prefix; the rename on the model must
    // reach the run's settings and replace that prefix, keeping the rest.
    nested.Name.AssignWide(L"old\\k");
    model->ChangedSubmodelName(MyString(L"old"), MyString(L"new"));
    EXPECT_STREQ(nested.Name.Text(), L"new\\k");
}
