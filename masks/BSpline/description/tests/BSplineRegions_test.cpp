// The editor's operations on an input's regions and the description's
// inputs: a table of steps, each case ending in the regions it must leave,
// every step leaving the regions adjacent and in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bspline/BSplineDescription.h"
#include "platform/text.h"

using bspline::CBSplineDescription;
using bspline::CBSplineInput;
using bspline::CBSplineRegion;

namespace {

struct Bounds {
    double lower, upper;
    int splines;
};

enum class Op { Append, Delete, Split, SetLower, SetUpper, SetSplines };

struct Step {
    Op op;
    int region;       // the region's index (ignored by Append)
    // Kept as a double for all three setters; Apply truncates it to int for SetSplines.
    double value = 0;  // SetLower, SetUpper, SetSplines
};

struct RegionCase {
    const char* name;
    std::vector<Bounds> start;
    std::vector<Step> steps;
    std::vector<Bounds> expected;
};

CBSplineInput InputOf(const std::vector<Bounds>& regions) {
    CBSplineInput input;
    // Bounds lists lower, upper, splines, while the region's braces take the splines first: {0,
    // 100, 10} becomes CBSplineRegion{10, 0, 100}.
    for (const Bounds& b : regions)
        input.AddRegion(new CBSplineRegion{b.splines, b.lower, b.upper});
    return input;
}

// What the editor's store does to the current region, or a command.
void Apply(CBSplineInput& input, const Step& step) {
    // Looked up afresh for each step, because an earlier step may have removed the region. An
    // index past the end gives null, which Append does not use; the setters dereference the
    // pointer, so their steps must name an existing region.
    CBSplineRegion* region = step.region < input.GetNrOfRegions() ? &input.GetRegion(step.region) : nullptr;
    switch (step.op) {
    case Op::Append: input.AppendRegion(); return;
    case Op::Delete: input.DeleteRegion(region); return;
    case Op::Split: input.SplitRegion(region); return;
    // The setters break out of the switch to reach AlignRegions, the same set-then-align order as
    // in the editor's Store. The other operations return, as they must leave the regions adjacent
    // by themselves.
    case Op::SetLower: region->SetLower(step.value); break;
    case Op::SetUpper: region->SetUpper(step.value); break;
    case Op::SetSplines: region->SetNrOfSplines(int(step.value)); break;
    }
    input.AlignRegions(region);
}

// Used for failure messages only: std::to_string prints six decimals, so bounds closer than that
// look equal here even when the exact comparisons fail.
std::string Describe(const CBSplineInput& input) {
    std::string text;
    for (int i = 0; i < input.GetNrOfRegions(); ++i) {
        const CBSplineRegion& r = input.GetRegion(i);
        text += "[" + std::to_string(r.lower) + ", " + std::to_string(r.upper) + "] " + std::to_string(r.splines) + "; ";
    }
    return text;
}

}  // namespace

TEST(BSplineRegions, StepsLeaveAdjacentRegions) {
    // The last case in numbers: the split gives [0, 50] and [50, 100] with 5 splines each, the
    // append adds [100, 150] with 5, and the upper of 60 pulls the third region's lower to 60.
    // Splitting that one gives [60, 105] and [105, 150] with 5 / 2 = 2 each. Deleting the first of
    // these hands its range to the region before it, now [50, 105], and the lower of -10 makes the
    // first region [-10, 50].
    const RegionCase cases[] = {
        {"split ten splines", {{0, 100, 10}}, {{Op::Split, 0}}, {{0, 50, 5}, {50, 100, 5}}},
        {"split one spline", {{0, 100, 1}}, {{Op::Split, 0}}, {{0, 50, 1}, {50, 100, 1}}},
        {"split an odd count", {{0, 10, 7}, {10, 20, 2}}, {{Op::Split, 0}}, {{0, 5, 3}, {5, 10, 3}, {10, 20, 2}}},
        {"add after [0, 100]", {{0, 100, 10}}, {{Op::Append, 0}}, {{0, 100, 10}, {100, 200, 10}}},
        {"add after an empty region", {{5, 5, 3}}, {{Op::Append, 0}}, {{5, 5, 3}, {5, 5, 3}}},
        {"add to an input without regions", {}, {{Op::Append, 0}}, {{0, 100, 100}}},
        {"upper of the first moved to 150",
         {{0, 100, 10}, {100, 120, 2}, {120, 200, 3}},
         {{Op::SetUpper, 0, 150}},
         {{0, 150, 10}, {150, 150, 2}, {150, 200, 3}}},
        {"upper of the first moved past all",
         {{0, 100, 10}, {100, 120, 2}, {120, 200, 3}},
         {{Op::SetUpper, 0, 250}},
         {{0, 250, 10}, {250, 250, 2}, {250, 250, 3}}},
        {"lower of the last moved down",
         {{0, 10, 1}, {10, 20, 1}, {20, 30, 1}},
         {{Op::SetLower, 2, 5}},
         {{0, 5, 1}, {5, 5, 1}, {5, 30, 1}}},
        {"lower above the upper drags it", {{0, 10, 1}, {10, 20, 1}}, {{Op::SetLower, 0, 15}},
         {{15, 15, 1}, {15, 20, 1}}},
        {"upper below the lower drags it", {{0, 10, 1}, {10, 20, 1}}, {{Op::SetUpper, 1, -5}},
         {{-5, -5, 1}, {-5, -5, 1}}},
        {"delete the middle", {{0, 10, 1}, {10, 20, 2}, {20, 30, 3}}, {{Op::Delete, 1}}, {{0, 20, 1}, {20, 30, 3}}},
        {"delete the first", {{0, 10, 1}, {10, 20, 2}, {20, 30, 3}}, {{Op::Delete, 0}}, {{10, 20, 2}, {20, 30, 3}}},
        {"delete the last", {{0, 10, 1}, {10, 20, 2}, {20, 30, 3}}, {{Op::Delete, 2}}, {{0, 10, 1}, {10, 20, 2}}},
        {"delete the only one", {{0, 10, 1}}, {{Op::Delete, 0}}, {}},
        {"splines below one", {{0, 10, 4}}, {{Op::SetSplines, 0, 0}, {Op::Split, 0}}, {{0, 5, 1}, {5, 10, 1}}},
        {"a mixed sequence",
         {{0, 100, 10}},
         {{Op::Split, 0}, {Op::Append, 0}, {Op::SetUpper, 1, 60}, {Op::Split, 2}, {Op::Delete, 2}, {Op::SetLower, 0, -10}},
         {{-10, 50, 5}, {50, 105, 5}, {105, 150, 2}}},
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.name);
        CBSplineInput input = InputOf(c.start);
        for (const Step& step : c.steps) {
            Apply(input, step);
            // Placed after Apply so that it describes the state this step left.
            SCOPED_TRACE(Describe(input));
            for (int i = 0; i < input.GetNrOfRegions(); ++i) {
                EXPECT_LE(input.GetRegion(i).lower, input.GetRegion(i).upper);
                EXPECT_GE(input.GetRegion(i).splines, 1);
                // Compared exactly: neighbours must hold the same double, with no gap from
                // rounding.
                if (i > 0) EXPECT_EQ(input.GetRegion(i).lower, input.GetRegion(i - 1).upper);
            }
        }
        // The count must match before c.expected[i] is indexed; a mismatch ends the whole test, so
        // later cases do not run.
        ASSERT_EQ(input.GetNrOfRegions(), int(c.expected.size())) << Describe(input);
        for (int i = 0; i < input.GetNrOfRegions(); ++i) {
            EXPECT_EQ(input.GetRegion(i).lower, c.expected[i].lower) << i;
            EXPECT_EQ(input.GetRegion(i).upper, c.expected[i].upper) << i;
            EXPECT_EQ(input.GetRegion(i).splines, c.expected[i].splines) << i;
        }
    }
}

TEST(BSplineRegions, RegionsOfAnotherInputAreLeftAlone) {
    CBSplineInput input = InputOf({{0, 10, 1}, {10, 20, 1}});
    CBSplineRegion stranger{4, 0, 1};
    EXPECT_EQ(input.IndexOf(&stranger), -1);
    EXPECT_EQ(input.SplitRegion(&stranger), -1);
    input.DeleteRegion(&stranger);
    input.DeleteRegion(nullptr);
    input.AlignRegions(&stranger);
    EXPECT_EQ(input.GetNrOfRegions(), 2);
    // The result is the index of the second half, which the editor uses as the row to select.
    EXPECT_EQ(input.SplitRegion(&input.GetRegion(1)), 2);
}

TEST(BSplineRegions, InputsAreNumberedByTheirCount) {
    CBSplineDescription d;
    // A new description already holds one input, so the first one added gets index 1.
    EXPECT_EQ(d.NewInput(), 1);
    EXPECT_EQ(d.NewInput(), 2);
    d.DeleteInput(&d.GetInput(0));
    // The number in a name is the count after adding, whatever names are in use: deleting Input1
    // leaves Input2 and Input3, and the next input, being the third, is Input3 again.
    // InputNameRefusal refuses such a pair.
    EXPECT_EQ(d.NewInput(), 2);
    ASSERT_EQ(d.GetNrOfInputs(), 3);
    const char* names[] = {"Input2", "Input3", "Input3"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(platform::WideToUtf8(d.GetInput(i).name.Text()), names[i]);
        ASSERT_EQ(d.GetInput(i).GetNrOfRegions(), 1);
        EXPECT_EQ(d.GetInput(i).GetRegion(0).splines, 10);
        EXPECT_EQ(d.GetInput(i).GetRegion(0).upper, 100);
    }
    CBSplineInput stranger;
    d.DeleteInput(&stranger);
    EXPECT_EQ(d.GetNrOfInputs(), 3);
    // The description itself keeps no minimum of inputs; the editor's OnOK is what asks for one.
    while (d.GetNrOfInputs() > 0)
        d.DeleteInput(&d.GetInput(d.GetNrOfInputs() - 1));
    EXPECT_EQ(d.NewInput(), 0);
}
