// Curve data: the counted reference to a variable, units, exports, fitting
// an axis and the searches through a run.
#include <gtest/gtest.h>

#include <vector>

#include "plot/Axis.h"
#include "plot/CurveData.h"
#include "plot/PlotManager.h"

namespace {

// Registers a variable with one run holding the values. The manager keeps the variable, so the
// tests never delete the pointer.
VariableData* Variable(PlotManager& manager, const wchar_t* name, const std::vector<double>& values) {
    VariableData* data = manager.RegisterVariable(name, nullptr, 1.0);
    data->StartNewRun();
    for (double v : values) data->AddValue(v);
    return data;
}

}  // namespace

// The manager and the curve each count as a user, which makes two. Removal by name reports success
// but only gives up the manager's share; the variable can still be found until the curve is
// deleted.
TEST(CurveData, HoldsItsVariableUntilItGoes) {
    PlotManager manager;
    VariableData* data = Variable(manager, L"y", {1, 2});
    // Created with new so that the curve can end before the manager does, in the middle of the
    // test.
    auto* curve = new CurveData(&manager, data);
    EXPECT_EQ(2, data->GetReferenceCount());
    EXPECT_EQ(1, manager.RemoveVariableData(L"y"));  // in use: kept
    EXPECT_EQ(data, manager.FindVariableData(L"y"));
    delete curve;  // the last user gives it back
    EXPECT_EQ(nullptr, manager.FindVariableData(L"y"));
}

TEST(CurveData, NamesUnitsAndExportColumns) {
    PlotManager manager;
    VariableData* time = Variable(manager, L"time", {0, 1, 2});
    VariableData* y = Variable(manager, L"y", {5, 6, 7});
    y->SetUnit(L"m");
    y->SetConversion(2.0);
    VariableData* shorter = Variable(manager, L"z", {1, 2});
    VariableData* empty = manager.RegisterVariable(L"e", nullptr, 1.0);
    empty->StartNewRun();
    // Declared after the manager, so the curves are destroyed first and can still give their
    // variables back to it.
    CurveData x1(&manager, time), x2(&manager, time), yd(&manager, y), zd(&manager, shorter), ed(&manager, empty);
    CurveData none(&manager, nullptr);

    MyDeepDeleteArray<MyString*> names;
    MyArray<UnitConversion> conversions;
    MyArray<const double*> buffers;
    // The first column with values sets the length, here 3, and later columns have to match it.
    // Names, conversions and buffers grow together, so one index means the same column in each.
    int length = 0;
    EXPECT_EQ(1, x1.AddToExport(names, conversions, buffers, length));
    EXPECT_EQ(1, yd.AddToExport(names, conversions, buffers, length));
    EXPECT_EQ(1, x2.AddToExport(names, conversions, buffers, length));  // the shared time column once
    EXPECT_EQ(1, ed.AddToExport(names, conversions, buffers, length));  // nothing to add
    EXPECT_EQ(0, zd.AddToExport(names, conversions, buffers, length));  // another length
    EXPECT_EQ(0, none.AddToExport(names, conversions, buffers, length));
    ASSERT_EQ(2, names.GetCount());
    EXPECT_STREQ(L"time", names[0]->GetString());
    EXPECT_STREQ(L"y{m}", names[1]->GetString());
    // The conversion factor is handed over beside the buffer, at the index of its column: 1 is y.
    EXPECT_EQ(2.0, conversions[1].factor);
    EXPECT_EQ(3, length);

    // Hiding the unit is no failure: GetUnit still returns 1 but leaves the string alone, and the
    // exported heading loses its {m}.
    yd.SetShowUnit(0);
    MyString unit(L"before");
    EXPECT_EQ(1, yd.GetUnit(unit));
    EXPECT_STREQ(L"before", unit.GetString());
    MyDeepDeleteArray<MyString*> plain;
    MyArray<UnitConversion> f2;
    MyArray<const double*> b2;
    int l2 = 0;
    yd.AddToExport(plain, f2, b2, l2);
    EXPECT_STREQ(L"y", plain[0]->GetString());

    // A curve without a variable still appends an empty name, which keeps a list of names in step
    // with its curves, while GetName reports 0.
    EXPECT_EQ(1, none.AppendName(plain));
    EXPECT_STREQ(L"", plain[1]->GetString());
    EXPECT_EQ(0, none.GetName(unit));
    EXPECT_EQ(0, none.GetNrOfRuns());
    EXPECT_EQ(nullptr, none.GetRun(0));
    EXPECT_EQ(1, yd.GetNrOfRuns());
}

// Fits axes to the curve's values as shown, that is after conversion, and checks the cases where
// there is nothing to fit.
TEST(CurveData, FitsAnAxisToTheShownRange) {
    PlotManager manager;
    VariableData* data = Variable(manager, L"y", {-5, 1, 1000});
    CurveData curve(&manager, data);
    Axis logarithmic;
    logarithmic.SetLinear(0);
    logarithmic.SetScaling(Automatic);
    // The -5 has no logarithm and is passed over. The remaining 1..1000 gets a decade of room at
    // each end, and the axis's scaling mode is the same afterwards.
    curve.FitAxis(&logarithmic);
    EXPECT_NEAR(0.1, logarithmic.GetMinimum(), 1e-12);  // positive values 1..1000
    EXPECT_NEAR(10000, logarithmic.GetMaximum(), 1e-8);
    EXPECT_EQ(Automatic, logarithmic.GetScaling());

    // A negative factor swaps the ends: -5 and 1000 are shown as 5 and -1000, so the largest
    // stored value gives the minimum.
    data->SetConversion(-1.0);
    Axis linear;
    linear.SetScaling(ClipToBounds);
    curve.FitAxis(&linear);
    EXPECT_EQ(-1000, linear.GetMinimum());
    EXPECT_EQ(5, linear.GetMaximum());
    // A null axis has to be accepted without effect.
    curve.FitAxis(nullptr);

    // This variable never starts a run, so the fit must leave the axis marked as having no data.
    VariableData* unused = manager.RegisterVariable(L"u", nullptr, 1.0);
    CurveData nothing(&manager, unused);
    Axis untouched;
    nothing.FitAxis(&untouched);
    EXPECT_EQ(0, untouched.GetDataValid());
}

// Searches from an index for the next or previous extreme or sign change, with -1 for no result.
// The starting point itself does not count: in 1, 3, 3, 2 the next minimum from 0 is index 3,
// although index 0 is lower. Among equal values the one farther along the search wins, 2 going
// forwards and 1 going backwards.
TEST(CurveData, SearchesThroughARun) {
    struct Case {
        std::vector<double> run;
        double factor;
        int (CurveData::*search)(int, int) const;
        int index;
        int expected;
    } cases[] = {
        {{1, 3, 3, 2}, 1, &CurveData::NextMaximum, 0, 2},
        {{1, 3, 3, 2}, 1, &CurveData::NextMinimum, 0, 3},
        {{1, 3, 3, 2}, 1, &CurveData::NextMaximum, 2, -1},
        {{1, 3, 3, 2}, 1, &CurveData::NextMaximum, 3, -1},
        {{1, 3, 3, 2}, 1, &CurveData::NextMaximum, -1, -1},
        {{1, 3, 3, 2}, 1, &CurveData::PreviousMaximum, 3, 1},
        {{1, 3, 3, 2}, 1, &CurveData::PreviousMinimum, 3, 0},
        {{1, 3, 3, 2}, 1, &CurveData::PreviousMaximum, 0, -1},
        {{1, 3, 3, 2}, 1, &CurveData::PreviousMinimum, 0, -1},
        {{1, 3, 3, 2}, 1, &CurveData::PreviousMinimum, 4, -1},
        {{1, 3, 3, 2}, -1, &CurveData::NextMinimum, 0, 2},  // shown as -1, -3, -3, -2
        {{2, 1, -1, -3}, 1, &CurveData::NextZeroCrossing, 0, 2},
        {{0, 0, 2}, 1, &CurveData::NextZeroCrossing, 0, 2},
        {{0, 2}, 1, &CurveData::NextZeroCrossing, 0, -1},
        {{2, 1, -1, -3}, 1, &CurveData::PreviousZeroCrossing, 3, 1},
        {{2, 1, -1, -3}, 1, &CurveData::PreviousZeroCrossing, 0, -1},
        {{2, 1, -1, -3}, 1, &CurveData::NextZeroCrossing, 3, -1},
        {{2, 1, -1, -3}, 1, &CurveData::NextZeroCrossing, 9, -1},
    };
    // A zero crossing is reported at the first point beyond it in the search direction: in 2, 1,
    // -1, -3 that is index 2 from the left and index 1 from the right. Starting on a zero, 0, 2
    // gives no crossing but 0, 0, 2 gives index 2.
    for (const Case& c : cases) {
        PlotManager manager;
        VariableData* data = Variable(manager, L"v", c.run);
        // The searches work on converted values, so under a factor of -1 the two 3s become the
        // minimum.
        data->SetConversion(c.factor);
        CurveData curve(&manager, data);
        EXPECT_EQ(c.expected, (curve.*c.search)(c.index, 0)) << "index " << c.index;
        // The curve has only run 0, so the same search in run 1 must find nothing.
        EXPECT_EQ(-1, (curve.*c.search)(c.index, 1)) << "no such run";
    }
    PlotManager manager;
    VariableData* data = Variable(manager, L"v", {1, 3, 3, -2});
    CurveData curve(&manager, data);
    // Over a whole run the first of equal values is returned: index 1, not 2.
    EXPECT_EQ(1, curve.FindMaximum(0));
    EXPECT_EQ(3, curve.FindMinimum(0));
    // The values are now shown as -2, -6, -6, 4, so the maximum and minimum change places.
    data->SetConversion(-2.0);
    EXPECT_EQ(3, curve.FindMaximum(0));
    EXPECT_EQ(1, curve.FindMinimum(0));
    EXPECT_EQ(-1, curve.FindMaximum(1));
}
