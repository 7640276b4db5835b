// Runs and logged variable data: appending, ranges, run operations,
// resampling and taking over computed arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "plot/VariableData.h"

namespace {

// Gives back one reference instead of deleting, so the object goes away when its last reference
// does and a test can leave early without a leak.
struct ReleaseData {
    void operator()(VariableData* data) const { data->Release(); }
};
using DataPtr = std::unique_ptr<VariableData, ReleaseData>;

// A new object starts with no references; the AddRef here is the one that the pointer's Release
// gives back. The null value pointer means that samples come in through AddValue, not through
// AddCurrentValue.
DataPtr MakeData(const wchar_t* name = L"x") {
    VariableData* data = new VariableData(name, nullptr);
    data->AddRef();
    return DataPtr(data);
}

// Runs given oldest first, so that the last one becomes run 0.
DataPtr WithRuns(const std::vector<std::vector<double>>& runs) {
    // Each list needs its StartNewRun first, as values without a run are dropped. An empty list
    // does not add a run of its own when another follows: the next StartNewRun reuses the empty
    // run 0.
    DataPtr data = MakeData();
    for (const auto& values : runs) {
        data->StartNewRun();
        for (double v : values) data->AddValue(v);
    }
    return data;
}

// Copies the stored values, before any unit conversion. A missing run and an empty one both give
// an empty vector, so a test that must tell them apart checks the run count too.
std::vector<double> Values(const Run* run) {
    if (!run) return {};
    return std::vector<double>(run->GetData(), run->GetData() + run->GetCount());
}

// The tables fill this by position, so the order of the fields matters: {-2, 3, 1, 3} means -2 to
// 3 overall and 1 to 3 among the positive values.
struct Ranges {
    double minimum, maximum, minimumPositive, maximumPositive;
};

// The second argument of the getters selects the range: 0 for all values, 1 for the positive ones.
// Starting from zeros, a getter that wrote nothing would look like one that wrote 0; tests that
// care start from another value.
Ranges RangesOf(const VariableData& data) {
    Ranges r{};
    data.GetMinimum(r.minimum, 0);
    data.GetMaximum(r.maximum, 0);
    data.GetMinimum(r.minimumPositive, 1);
    data.GetMaximum(r.maximumPositive, 1);
    return r;
}

void ExpectRanges(const VariableData& data, Ranges expected) {
    Ranges r = RangesOf(data);
    EXPECT_DOUBLE_EQ(expected.minimum, r.minimum);
    EXPECT_DOUBLE_EQ(expected.maximum, r.maximum);
    EXPECT_DOUBLE_EQ(expected.minimumPositive, r.minimumPositive);
    EXPECT_DOUBLE_EQ(expected.maximumPositive, r.maximumPositive);
}

}  // namespace

TEST(Run, StartsWithOneBlockAndStoresNonFiniteValuesAsTheSubstitute) {
    ::Run run;
    EXPECT_EQ(Run::kFirstBlock, run.GetCapacity());
    EXPECT_EQ(Run::kBlock, run.GetGrowBy());
    const double inf = std::numeric_limits<double>::infinity();
    // The largest finite doubles are replaced too, not just the infinities and NaN. Each append
    // still reports 1 and takes a slot, so the indices below match this list.
    for (double v : {inf, -inf, std::nan(""), 1.7976931348623157e308, -1.7976931348623157e308, 2.5})
        EXPECT_EQ(1, run.AppendChecked(v));
    // The substitute keeps the sign of -inf and of the negative extreme.
    const double expected[] = {1.7976931348623158e307, -1.7976931348623158e307, 1.7976931348623158e307,
                               1.7976931348623158e307, -1.7976931348623158e307};
    // Compared exactly, since the substitute is a fixed constant and not a computed value.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(expected[i], run[i]) << i;
    EXPECT_EQ(2.5, run[5]);
}

TEST(Run, GrowsByWholeBlocksAndKeepsItsValues) {
    ::Run run;
    // The loop includes kBlock itself, so it appends one value more than a block holds and forces
    // the step to a second block.
    for (int i = 0; i <= Run::kBlock; ++i) run.AppendChecked(i);
    EXPECT_EQ(2 * Run::kBlock, run.GetCapacity());
    EXPECT_EQ(Run::kBlock + 1, run.GetCount());
    EXPECT_EQ(Run::kBlock, run[Run::kBlock]);
    for (int i = 0; i <= Run::kBlock; ++i) {
        ASSERT_EQ(i, run[i]);
    }
}

// Below one block a run holds room for at most twice its values, so many
// short runs (a 3D plot binding thousands of values, as the corpus entry
// many_bound_values.xml of gl_plot_xml) cost what they hold.
TEST(Run, ShortRunsHoldRoomForTheirValuesOnly) {
    struct Case {
        int values;
        // Capacity doubles from 16 as the run fills: the 16th value still fits, the 17th moves to
        // 32, and 1000 values end at 1024 after passing 512.
        int capacity;
    } cases[] = {{0, 16}, {2, 16}, {16, 16}, {17, 32}, {1000, 1024}, {20000, 32768}, {40000, 65536}};
    for (const Case& c : cases) {
        ::Run run;
        for (int i = 0; i < c.values; ++i) {
            ASSERT_EQ(1, run.AppendChecked(i));
        }
        EXPECT_EQ(c.capacity, run.GetCapacity()) << c.values;
        EXPECT_EQ(c.values, run.GetCount());
        // Without values the index below would be -1.
        if (c.values > 0) {
            EXPECT_EQ(c.values - 1, run[c.values - 1]);
        }
    }
}

// The positive range skips zero and negative values: 1, -2, 3 gives 1 to 3. When no value is
// positive, both of its bounds are 0, as for -1, -4.
TEST(Run, RangeOfValuesAndOfThePositiveOnes) {
    struct Case {
        std::vector<double> values;
        Ranges expected;
    } cases[] = {
        {{-2, 5, 3}, {-2, 5, 3, 5}},
        {{-1, -4}, {-4, -1, 0, 0}},
        {{1, -2, 3}, {-2, 3, 1, 3}},
        {{-1, 2, 0.5}, {-1, 2, 0.5, 2}},
    };
    for (const Case& c : cases) {
        ::Run run;
        for (double v : c.values) run.AppendChecked(v);
        Ranges r{};
        ASSERT_EQ(1, run.GetRange(r.minimum, r.maximum, r.minimumPositive, r.maximumPositive));
        EXPECT_EQ(c.expected.minimum, r.minimum);
        EXPECT_EQ(c.expected.maximum, r.maximum);
        EXPECT_EQ(c.expected.minimumPositive, r.minimumPositive);
        EXPECT_EQ(c.expected.maximumPositive, r.maximumPositive);
    }
    ::Run empty;
    // One variable stands for all four outputs, so a write to any of them on an empty run would
    // show as a change from 7.
    double untouched = 7;
    EXPECT_EQ(0, empty.GetRange(untouched, untouched, untouched, untouched));
    EXPECT_EQ(7, untouched);
}

// The last value moves to index 0 and the count becomes 1. What happens to the block depends on
// the free slots left afterwards, so the cases cover a small block, a huge one and one that is
// exactly full.
TEST(Run, KeepLastKeepsTheLastValueAndResizesTheBlock) {
    ::Run run;
    for (double v : {1.0, 2.0, 3.0}) run.AppendChecked(v);
    run.KeepLast();
    EXPECT_EQ(std::vector<double>{3.0}, Values(&run));
    EXPECT_EQ(Run::kFirstBlock, run.GetCapacity());  // 15 free slots: kept

    ::Run large;
    for (int i = 0; i < 40000; ++i) large.AppendChecked(i);
    // SetSize lowers the count but leaves the block allocated, which sets up a run with far more
    // room than values.
    large.SetSize(3);  // three values in a block of 65536
    large.KeepLast();
    EXPECT_EQ(std::vector<double>{2.0}, Values(&large));
    EXPECT_EQ(1, large.GetCapacity());  // more than 32767 free slots: shrunk
    large.KeepLast();  // one slot: room for a first block again
    EXPECT_EQ(Run::kFirstBlock, large.GetCapacity());
    EXPECT_EQ(std::vector<double>{2.0}, Values(&large));
    ::Run empty;
    empty.KeepLast();
    EXPECT_EQ(0, empty.GetCount());
}

TEST(Run, TakeOverAdoptsTheSourceBlock) {
    MyArray<double> source;
    // A growth step unlike the run's own, so that the check of GetGrowBy below can tell that the
    // run does not inherit it from the source.
    source.SetGrowBy(1);
    for (double v : {4.0, 5.0}) source.Add(v);
    // Noted before the transfer: finding the same address in the run afterwards shows that the
    // block moved and was not copied.
    const double* block = source.GetData();
    ::Run run;
    // This value must be gone after TakeOver, which replaces the contents of the run and does not
    // append to them.
    run.AppendChecked(1);
    run.TakeOver(source);
    EXPECT_EQ(block, run.GetData());
    EXPECT_EQ((std::vector<double>{4, 5}), Values(&run));
    EXPECT_EQ(Run::kBlock, run.GetGrowBy());
    EXPECT_EQ(nullptr, source.GetData());
    EXPECT_EQ(0, source.GetCount());
    EXPECT_EQ(0, source.GetCapacity());
    run.AppendChecked(6);  // the adopted block still grows
    EXPECT_EQ((std::vector<double>{4, 5, 6}), Values(&run));
}

TEST(VariableData, ValuesBeforeTheFirstRunAreLost) {
    DataPtr data = MakeData();
    data->AddValue(1.0);
    EXPECT_EQ(0, data->HasValues());
    data->StartNewRun();
    data->StartNewRun();
    EXPECT_EQ(1, data->GetRunCount());  // an empty run 0 is reused
}

TEST(VariableData, RangesFollowEveryAppendAndTheFactorScalesThem) {
    DataPtr data = WithRuns({{1.0, -2.0, 3.0}});
    ExpectRanges(*data, {-2, 3, 1, 3});
    data = WithRuns({{-1.0, -3.0}});
    ExpectRanges(*data, {-3, -1, 0, 0});
    // Starts at 5 so that the 0 must have been written: asking for a positive minimum where there
    // is none succeeds and yields 0.
    double out = 5;
    EXPECT_EQ(1, data->GetMinimum(out, 1));
    EXPECT_EQ(0, out);

    data = WithRuns({{1, 2, 3, 4}});
    // Set after the values were appended: the conversion applies when a range is read. The stored
    // 4 stays 4, while the maximum is shown as 4 * 2 = 8.
    data->SetConversion(2.0);
    double maximum = 0;
    data->GetMaximum(maximum, 0);
    EXPECT_EQ(8.0, maximum);
    EXPECT_EQ(4.0, (*data->GetRun(0))[3]);

    // An infinite value is stored as the substitute but widens the range.
    data = WithRuns({{1.0}});
    data->AddValue(std::numeric_limits<double>::infinity());
    EXPECT_EQ(1.7976931348623158e307, (*data->GetRun(0))[1]);
    data->GetMaximum(maximum, 0);
    EXPECT_TRUE(std::isinf(maximum));
}

// Under a conversion with an offset the positive range is that of the values
// positive as shown: kelvin shown in degrees Celsius on a logarithmic axis
// starts at 0.85 degC (274 K), not at 250 K's -23.15 degC.
TEST(VariableData, PositiveRangeIsThatOfTheShownValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<std::vector<double>> runs;
        UnitConversion conversion;
        // Expected bounds are in shown units. In "over runs", 260 K is -13.15 degC and drops out,
        // so the minimum is 274.15 - 273.15 = 1 from the newest run and the maximum 290 - 273.15 =
        // 16.85 from the older one.
        double minimumPositive, maximumPositive;
    } cases[] = {
        {"kelvin in degC", {{250, 274, 300}}, UnitConversion(1.0, -273.15), 0.85, 26.85},
        {"over runs", {{290, 280}, {260, 274.15}}, UnitConversion(1.0, -273.15), 1.0, 16.85},
        {"negative stored, positive shown", {{-50, 10}}, UnitConversion(1.0, 100), 50, 110},
        {"none positive", {{100, 200}}, UnitConversion(1.0, -273.15), 0, 0},
        {"NaN sample left out", {{nan, 280}}, UnitConversion(1.0, -273.15), 6.85, 6.85},
        {"factor alone", {{-1, 2, 4}}, UnitConversion(2.0), 4, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataPtr data = WithRuns(c.runs);
        data->SetConversion(c.conversion);
        // Neither bound can be -1, so the zeros expected in "none positive" must come from the
        // getters.
        double low = -1, high = -1;
        EXPECT_EQ(1, data->GetMinimum(low, 1));
        EXPECT_EQ(1, data->GetMaximum(high, 1));
        // A tolerance is needed because differences such as 274 - 273.15 are not exact in binary.
        EXPECT_NEAR(c.minimumPositive, low, 1e-9);
        EXPECT_NEAR(c.maximumPositive, high, 1e-9);
    }
}

// A NaN sample (0/0 in a model) is stored as the substitute and leaves the
// ranges alone wherever it comes, the first sample of a run included.
TEST(VariableData, NaNSamplesTakeNoPartInTheRanges) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<double> values;
        Ranges ranges;
        // Zero ranges alone do not show whether there was any data, so the flag is checked as
        // well: it is 0 when every sample was NaN.
        int valid;
    } cases[] = {
        {"first", {nan, 1, 2, 3}, {1, 3, 1, 3}, 1},
        {"first, then negative", {nan, -2, -1}, {-2, -1, 0, 0}, 1},
        {"between", {1, nan, 2, 3}, {1, 3, 1, 3}, 1},
        {"last", {1, 2, nan}, {1, 2, 1, 2}, 1},
        {"only", {nan, nan}, {0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataPtr data = WithRuns({c.values});
        ExpectRanges(*data, c.ranges);
        EXPECT_EQ(c.valid, data->RangesValid());
        // A NaN sample still takes its slot, so later samples keep their index.
        EXPECT_EQ(static_cast<int>(c.values.size()), data->GetRun(0)->GetCount());
    }
}

// Each row builds its runs, applies one operation and compares what is left. The ranges must fit
// the remaining runs: removing {5, 6} leaves -1 to 9, with 9 as the only positive value. An index
// equal to the run count changes nothing, in RemoveRunsFrom as in SwapRuns.
TEST(VariableData, RunOperationsGiveTheirRunsAndRanges) {
    struct Case {
        const char* what;
        std::vector<std::vector<double>> runs;  // oldest first
        void (*operation)(VariableData&);
        std::vector<std::vector<double>> expected;  // newest first
        // In the last row the older run has no positive values; its empty positive range must not
        // pull the joint positive minimum of 2 down to 0.
        Ranges ranges;
        int valid;
    } cases[] = {
        {"remove newest", {{-1, 9}, {5, 6}}, [](VariableData& d) { d.RemoveNewestRun(); }, {{-1, 9}}, {-1, 9, 9, 9}, 1},
        {"remove the last run", {{5, 6}}, [](VariableData& d) { d.RemoveNewestRun(); }, {}, {0, 0, 0, 0}, 0},
        {"clear previous", {{-5, 100}, {1, 2}, {3, 4}},
         [](VariableData& d) { d.ClearPreviousRuns(); }, {{3, 4}}, {3, 4, 3, 4}, 1},
        {"clear all", {{1}, {2}}, [](VariableData& d) { d.ClearAllRuns(); }, {}, {0, 0, 0, 0}, 0},
        {"keep last", {{7, 8, 9}}, [](VariableData& d) { d.KeepOnlyLastValue(); }, {{9}}, {9, 9, 9, 9}, 1},
        {"clear newest: older values do not count", {{1, 2}, {3}},
         [](VariableData& d) { d.ClearNewestRun(); }, {{}, {1, 2}}, {0, 0, 0, 0}, 0},
        {"remove runs from 1", {{1}, {2}, {3}}, [](VariableData& d) { d.RemoveRunsFrom(1); }, {{3}}, {3, 3, 3, 3}, 1},
        {"remove runs from 3", {{1}, {2}, {3}}, [](VariableData& d) { d.RemoveRunsFrom(3); }, {{3}, {2}, {1}},
         {1, 3, 1, 3}, 1},
        {"swap", {{1}, {2}}, [](VariableData& d) { d.SwapRuns(0, 1); }, {{1}, {2}}, {1, 2, 1, 2}, 1},
        {"swap with the run count", {{1}, {2}}, [](VariableData& d) { d.SwapRuns(0, 2); }, {{2}, {1}},
         {1, 2, 1, 2}, 1},
        {"older run without positive values", {{-3, -1}, {2, 4}},
         [](VariableData& d) { d.RecalculateRanges(); }, {{2, 4}, {-3, -1}}, {-3, 4, 2, 4}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataPtr data = WithRuns(c.runs);
        c.operation(*data);
        // Must stop the test on a mismatch, as the loop below reads runs by the expected count.
        ASSERT_EQ(static_cast<int>(c.expected.size()), data->GetRunCount());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(c.expected[i], Values(data->GetRun(i))) << i;
        }
        EXPECT_EQ(c.valid, data->RangesValid());
        ExpectRanges(*data, c.ranges);
    }
}

// Starting a run leaves the ranges valid, unlike ClearNewestRun, which also leaves an empty run 0
// but invalidates them. The next value then widens them: 12 raises the maximum and the minimum
// stays 1.
TEST(VariableData, ANewRunKeepsTheRangesOfTheOlderRuns) {
    DataPtr data = WithRuns({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
    data->StartNewRun();
    ExpectRanges(*data, {1, 10, 1, 10});
    data->AddValue(12);
    ExpectRanges(*data, {1, 12, 1, 12});
}

// Positions are fractional sample indices: 1.25 lies a quarter of the way from 10 to 20 and gives
// 12.5. With a last argument of 0 the result replaces the run; with 1 it becomes a new run 0 and
// the original moves to run 1.
TEST(VariableData, ResamplingInterpolatesTheNewestRun) {
    MyArray<double> positions;
    for (double p : {0.5, 1.25, 2.0}) positions.Add(p);
    DataPtr data = WithRuns({{0, 10, 20}});
    EXPECT_EQ(1, data->ResampleNewestRun(3, &positions, 0));
    EXPECT_EQ((std::vector<double>{5, 12.5, 20}), Values(data->GetRun(0)));
    EXPECT_EQ(1, data->GetRunCount());
    // The values are now 5, 12.5 and 20, but the ranges are still those of 0, 10, 20; a caller
    // that needs exact ones has to recalculate them.
    ExpectRanges(*data, {0, 20, 10, 20});  // not recomputed

    data = WithRuns({{0, 10, 20}});
    // A count of 4 does not match the three positions: the run stays as it was, yet the call still
    // returns 1.
    EXPECT_EQ(1, data->ResampleNewestRun(4, &positions, 0));
    EXPECT_EQ((std::vector<double>{0, 10, 20}), Values(data->GetRun(0)));

    data = WithRuns({{0, 10, 20}});
    EXPECT_EQ(1, data->ResampleNewestRun(3, &positions, 1));
    ASSERT_EQ(2, data->GetRunCount());
    EXPECT_EQ((std::vector<double>{5, 12.5, 20}), Values(data->GetRun(0)));
    EXPECT_EQ((std::vector<double>{0, 10, 20}), Values(data->GetRun(1)));

    // Positions outside the run are held at its ends, never read past it.
    MyArray<double> outside;
    // -3 gives the first value and 7.5 the last; NaN, which has no place in the order, gives the
    // first.
    for (double p : {-3.0, 7.5, std::nan("")}) outside.Add(p);
    data = WithRuns({{0, 10, 20}});
    data->ResampleNewestRun(3, &outside, 0);
    EXPECT_EQ((std::vector<double>{0, 20, 0}), Values(data->GetRun(0)));
}

TEST(VariableData, TransferTakesTheArrayForItsOwnNameOnly) {
    DataPtr data = MakeData(L"plant\\y");
    MyArray<double> values;
    for (double v : {3.0, -1.0}) values.Add(v);
    // A refused transfer must leave the array with its values, as the caller still owns them and
    // may offer them to another variable.
    EXPECT_EQ(0, data->TransferDataArray(L"plant\\x", values));
    EXPECT_EQ(2, values.GetCount());
    EXPECT_EQ(1, data->TransferDataArray(L"plant\\y", values));
    // The variable had no run before, so the transfer itself makes run 0, and it sets the ranges
    // without a separate recalculation.
    ASSERT_EQ(1, data->GetRunCount());
    EXPECT_EQ((std::vector<double>{3, -1}), Values(data->GetRun(0)));
    EXPECT_EQ(0, values.GetCount());
    EXPECT_EQ(nullptr, values.GetData());
    ExpectRanges(*data, {-1, 3, 3, 3});
}

// The pointer is read at each AddCurrentValue, so the variable behind it must stay alive while it
// is set. With a null pointer the call adds no sample.
TEST(VariableData, CurrentValueComesThroughTheValuePointer) {
    double live = 2.5;
    VariableData* data = new VariableData(L"v", &live);
    // References are counted by hand here, without DataPtr, so that the count itself can be
    // checked: 1 now, 2 after the second AddRef, 1 after the first Release.
    data->AddRef();
    data->StartNewRun();
    data->AddCurrentValue();
    live = 3.5;
    data->AddCurrentValue();
    EXPECT_EQ((std::vector<double>{2.5, 3.5}), Values(data->GetRun(0)));
    data->SetValuePointer(nullptr);
    data->AddCurrentValue();
    EXPECT_EQ(2, data->GetRun(0)->GetCount());
    data->AddRef();
    data->Release();
    EXPECT_EQ(1, data->GetReferenceCount());
    data->Release();  // destroyed (the sanitizer build sees a leak otherwise)
}

TEST(VariableData, RenamingReplacesTheFolderPrefix) {
    DataPtr data = MakeData(L"plant\\mass\\x");
    data->ReplaceNamePrefix(L"plant", L"machine");
    EXPECT_STREQ(L"machine\\mass\\x", data->GetName());
    // The prefix has to match a whole folder name: "mach" begins "machine" but does not end at a
    // backslash, so the name stays.
    data->ReplaceNamePrefix(L"mach", L"other");
    EXPECT_STREQ(L"machine\\mass\\x", data->GetName());
}
