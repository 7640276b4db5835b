// Axes: bounds, fitting, ticks, zoom and pan, band distribution and the
// text and XML forms.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/XMLDocument.h"
#include "plot/Axis.h"

namespace {

struct Range {
    double minimum, maximum;
};

// The tolerance is absolute near zero and relative for large bounds: about 1e-9 at 0, but 1e291 at
// 1e300.
void ExpectRange(const Axis& axis, Range expected, const char* what = "") {
    EXPECT_NEAR(expected.minimum, axis.GetMinimum(), 1e-9 * (1 + std::fabs(expected.minimum))) << what;
    EXPECT_NEAR(expected.maximum, axis.GetMaximum(), 1e-9 * (1 + std::fabs(expected.maximum))) << what;
}

// Tick positions are fractions of the shown range, 0 at the minimum and 1 at the maximum, and may
// lie outside 0 .. 1. The call is expected to return 1 even when there is no tick to give, as for
// 20..20.
std::vector<double> Ticks(const Axis& axis) {
    MyArray<double> out;
    EXPECT_EQ(1, axis.GetTickPositions(out));
    return std::vector<double>(out.GetData(), out.GetData() + out.GetCount());
}

void ExpectTicks(const std::vector<double>& expected, const std::vector<double>& actual, const char* what) {
    // The sizes must match before the loop indexes both vectors; a failed ASSERT leaves only this
    // helper, and the calling test goes on.
    ASSERT_EQ(expected.size(), actual.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(expected[i], actual[i], 0.005) << what << " " << i;
}

}  // namespace

// Each data range is fitted on a new axis. For 0..10 the result -6..14 spans 20, so the tick at
// 0.05 is the value -6 + 0.05 * 20 = -5, and 0.3 is 0. On a logarithmic axis the fractions are
// taken over the logarithms: for 2..3 the tick at -1.71 is the value 1, as log(1/2) / log(3/2) is
// about -1.71, and the one at 1.71 is 4.
TEST(Axis, FittingGivesTheWorkedRangesAndTicks) {
    struct Case {
        const char* what;
        int linear;
        int mode;
        Range data;
        Range expected;
        std::vector<double> ticks;  // empty: not checked
    } cases[] = {
        {"0..10", 1, Post, {0, 10}, {-6, 14}, {-0.2, 0.05, 0.3, 0.55, 0.8, 1.05}},
        {"0.5..9.5", 1, Post, {0.5, 9.5}, {0, 10}, {-0.2, 0, 0.2, 0.4, 0.6, 0.8, 1, 1.2}},
        {"-1..1", 1, Post, {-1, 1}, {-2.5, 2.5}, {}},
        {"-3..7", 1, Post, {-3, 7}, {-8, 12}, {}},
        {"1..2", 1, Post, {1, 2}, {0.4, 2.4}, {}},
        {"3..3", 1, Post, {3, 3}, {2.5, 3.5}, {}},
        {"0..0", 1, Post, {0, 0}, {-0.5, 0.5}, {}},
        {"log 1..1000", 0, Post, {1, 1000}, {0.1, 10000}, {-0.2, 0, 0.2, 0.4, 0.6, 0.8, 1, 1.2}},
        {"log 0.5..50", 0, Post, {0.5, 50}, {0.01, 1000}, {}},
        {"log -5..20", 0, Post, {-5, 20}, {0.002, 20}, {}},
        {"log -5..-1", 0, Post, {-5, -1}, {0.01, 100}, {}},
        {"log 3..5", 0, Post, {3, 5}, {}, {}},
        {"clip 4..4", 1, ClipToBounds, {4, 4}, {3, 5}, {}},
        {"clip 1.5..7.25", 1, ClipToBounds, {1.5, 7.25}, {1.5, 7.25}, {}},
        {"clip log 2..3", 0, ClipToBounds, {2, 3}, {2, 3}, {-1.71, 0, 1, 1.71}},
    };
    for (const Case& c : cases) {
        Axis axis;
        axis.SetLinear(c.linear);
        axis.SetScaling(c.mode);
        axis.FitRange(c.data.minimum, c.data.maximum);
        // An expected range of {0, 0} marks a case without a worked range, such as log 3..5; the
        // general rules below are still checked for it.
        if (c.expected.maximum != 0 || c.expected.minimum != 0) {
            ExpectRange(axis, c.expected, c.what);
        }
        EXPECT_LT(axis.GetMinimum(), axis.GetMaximum()) << c.what;
        // Fitting sets the stored range as well as the shown one, so the minimum must be identical
        // in both.
        EXPECT_EQ(axis.GetMinimum(), axis.GetStoredMinimum()) << c.what;
        // Data at or below zero must still give a positive minimum: -5..20 becomes 0.002..20, four
        // decades below the maximum, and -5..-1 becomes 0.01..100.
        if (!c.linear) {
            EXPECT_GT(axis.GetMinimum(), 0) << c.what;
        }
        if (!c.ticks.empty()) ExpectTicks(c.ticks, Ticks(axis), c.what);
    }
}

// Ticks of ranges set by hand rather than fitted, including those that have none.
TEST(Axis, TicksOfGivenRanges) {
    Axis unit;
    unit.SetMinimum(0);
    unit.SetMaximum(1);
    ExpectTicks({-0.2, 0, 0.2, 0.4, 0.6, 0.8, 1, 1.2}, Ticks(unit), "0..1");
    Axis empty;
    // A new axis shows 0..10, so a minimum of 20 pushes the maximum up to 20 and leaves no span to
    // divide.
    empty.SetMinimum(20);
    EXPECT_TRUE(Ticks(empty).empty());  // 20..20
    Axis logarithmic;
    logarithmic.SetLinear(0);
    logarithmic.SetMaximum(100);
    // The setter accepts the bound even on a logarithmic axis; the tick search has to cope with it
    // and gives no ticks.
    logarithmic.SetMinimum(-1);  // a non-positive bound
    EXPECT_TRUE(Ticks(logarithmic).empty());
    // The span of 2e300 is still a finite double, so ticks are expected here.
    Axis huge;
    huge.SetMinimum(-1e300);
    huge.SetMaximum(1e300);
    EXPECT_FALSE(Ticks(huge).empty());
}

TEST(Axis, TicksOnTheEndsOfAFittedRangeLieOnThem) {
    // The fitted ranges end on ticks, which lie at 0 and 1 exactly: their
    // values and lines are shown, where a rounding error put them beyond the
    // ends (1.3 of 1.3 .. 1.8 at -4e-16, 1 of 1 .. 100 at -5e-17).
    struct Case {
        const char* what;
        int linear;
        Range data, expected;
        int shown;  // ticks within 0 .. 1
    } cases[] = {
        {"1.3 .. 1.8", 1, {1.4485967658118994, 1.6552287533455092}, {1.3, 1.8}, 6},
        {"log 1 .. 100", 0, {2.725106037736253, 31.72961694193954}, {1, 100}, 3},
        {"log 1000 .. 10000", 0, {1473.8907026601994, 5854.60325358489}, {1000, 10000}, 10},
    };
    for (const Case& c : cases) {
        Axis axis;
        axis.SetLinear(c.linear);
        axis.FitRange(c.data.minimum, c.data.maximum);
        ExpectRange(axis, c.expected, c.what);
        std::vector<double> shown;
        for (double t : Ticks(axis))
            if (t >= 0 && t <= 1) shown.push_back(t);
        // An ASSERT, since front() and back() on an empty vector are undefined. The counts follow
        // from the steps: 1.3, 1.4 .. 1.8 is six ticks, and 1000, 2000 .. 10000 is ten.
        ASSERT_EQ(static_cast<size_t>(c.shown), shown.size()) << c.what;
        // Compared exactly, because a tolerance would accept a last tick just short of 1.
        EXPECT_EQ(0.0, shown.front()) << c.what;
        EXPECT_EQ(1.0, shown.back()) << c.what;
    }
}

// How the scaling mode decides what FitRange does to a range that is already set.
TEST(Axis, FittingModes) {
    Axis automatic;
    automatic.SetScaling(Automatic);
    automatic.SetMinimum(0);
    automatic.SetMaximum(10);
    // Automatic only grows the range: 2..3 lies within 0..10 and changes nothing, while 2..30
    // moves the maximum past 30 and leaves the minimum at 0.
    automatic.FitRange(2, 3);
    ExpectRange(automatic, {0, 10}, "inside");
    automatic.FitRange(2, 30);
    EXPECT_EQ(0, automatic.GetMinimum());
    EXPECT_GT(automatic.GetMaximum(), 30);

    Axis clip;
    clip.SetScaling(ClipToBounds);
    // With a minimal span the single value 4 is widened upwards to 4..6; without one, the same
    // mode centres it as 3..5.
    clip.SetMinimalSpan(2);
    clip.FitRange(4, 4);
    ExpectRange(clip, {4, 6}, "clip with span");

    Axis manual;
    manual.SetScaling(Manual);
    // Manual ignores the data. With the restore flag off the zoomed range stays; with it on, a fit
    // goes back to the stored range 0..10.
    manual.SetRestoreRange(0);
    manual.ZoomTo(0.25, 0.75);
    manual.FitRange(-100, 100);
    ExpectRange(manual, {2.5, 7.5}, "manual keeps");
    manual.SetRestoreRange(1);
    manual.FitRange(-100, 100);
    ExpectRange(manual, {0, 10}, "manual restores");
    // The data passed to a manual axis does not count as fitted, so the valid flag stays 0.
    EXPECT_EQ(0, manual.GetDataValid());

    // Non-finite data never reaches a bound.
    Axis wild;
    wild.FitRange(-std::numeric_limits<double>::infinity(), std::nan(""));
    EXPECT_TRUE(std::isfinite(wild.GetMinimum()));
    EXPECT_TRUE(std::isfinite(wild.GetMaximum()));
    EXPECT_LT(wild.GetMinimum(), wild.GetMaximum());
}

// FitValue takes one sample at a time, so the range must be usable after each call and not just
// after the last.
TEST(Axis, FittingValuesAsTheyArrive) {
    Axis axis;
    axis.SetScaling(Automatic);
    for (double v : {3.0, 4.0, 12.0}) {
        axis.FitValue(v);
        EXPECT_LE(axis.GetMinimum(), v);
        EXPECT_GE(axis.GetMaximum(), v);
    }
    Range before{axis.GetMinimum(), axis.GetMaximum()};
    axis.FitValue(5.0);  // inside: nothing moves
    ExpectRange(axis, before, "inside");

    Axis logarithmic;
    logarithmic.SetLinear(0);
    // The values that have no logarithm come first, so the axis has to find a positive range
    // before it has seen a positive value.
    for (double v : {-2.0, 0.0, 5.0, 50.0}) {
        logarithmic.FitValue(v);
        EXPECT_GT(logarithmic.GetMinimum(), 0) << v;
        EXPECT_LT(logarithmic.GetMinimum(), logarithmic.GetMaximum()) << v;
    }

    Axis clip;
    clip.SetScaling(ClipToBounds);
    clip.SetMinimalSpan(1);
    clip.FitValue(2.0);
    ExpectRange(clip, {2, 3}, "first value, widened");
    // The shown maximum is 3 because of the minimal span, but the stored one is the data's own 2.
    EXPECT_EQ(2, clip.GetStoredMaximum());  // stored before widening
}

// Setting one bound past the other moves the other along, by the minimal span if there is one. The
// bound being set keeps the value asked for.
TEST(Axis, BoundsKeepTheMinimalSpanAndClampNonFiniteValues) {
    Axis axis;
    axis.SetMinimum(20);
    ExpectRange(axis, {20, 20}, "no span");
    Axis spanned;
    // The sign of a span is dropped: -5 is kept as 5, and a minimum of 20 then gives 20..25.
    spanned.SetMinimalSpan(-5);
    EXPECT_EQ(5, spanned.GetMinimalSpan());
    spanned.SetMinimum(20);
    ExpectRange(spanned, {20, 25}, "span 5");
    Axis below;
    below.SetMinimalSpan(2);
    // The maximum -1 falls below the minimum 0, so the minimum moves down to -1 - 2 = -3.
    below.SetMaximum(-1);
    ExpectRange(below, {-3, -1}, "maximum below");
    Axis wild;
    // A value that is not finite becomes the outer limit of the bound being set, whatever its
    // sign: even plus infinity makes the minimum -1e300.
    wild.SetMinimum(std::numeric_limits<double>::infinity());
    EXPECT_EQ(-1e300, wild.GetMinimum());
    wild.SetMaximum(std::nan(""));
    EXPECT_EQ(1e300, wild.GetMaximum());
    wild.SetMaximum(1e305);
    EXPECT_EQ(1e300, wild.GetMaximum());
}

// ZoomIn keeps three quarters of the span and ZoomOut with nothing to undo adds a quarter on each
// side. Both first undo a step of the opposite kind if there is one, which the sequence below
// relies on: each line starts from the range the line before it left.
TEST(Axis, ZoomStacksUndoInOrder) {
    Axis axis;
    axis.ZoomTo(0.25, 0.75);
    ExpectRange(axis, {2.5, 7.5}, "zoom to");
    // The argument is the position of the zoom's centre within the range. The span 5 loses an
    // eighth, 0.625, at each end: 2.5 + 0.625 = 3.125 and 7.5 - 0.625 = 6.875.
    axis.ZoomIn(0.5);
    ExpectRange(axis, {3.125, 6.875}, "zoom in");
    axis.ZoomOut();
    ExpectRange(axis, {2.5, 7.5}, "back once");
    axis.ZoomOut();
    ExpectRange(axis, {0, 10}, "back twice");
    // Nothing is left to undo, so 0..10 grows by 2.5 on each side.
    axis.ZoomOut();
    ExpectRange(axis, {-2.5, 12.5}, "widened");
    // The centre plays no part here: undoing the widening returns 0..10 although 0.7 is off the
    // middle.
    axis.ZoomIn(0.7);
    ExpectRange(axis, {0, 10}, "undo of widening");
    axis.ZoomIn(0.5);
    ExpectRange(axis, {1.25, 8.75}, "zoom in");

    // Refused requests still record the unchanged range.
    Axis refused;
    refused.ZoomIn(1.5);
    ExpectRange(refused, {0, 10}, "outside");
    refused.ZoomTo(0.1, 0.2);
    // The first call undoes the zoom to 1..2, the second takes back the entry recorded by the
    // refused ZoomIn. Without that entry the second call would widen to -2.5..12.5.
    refused.ZoomOut();
    refused.ZoomOut();
    ExpectRange(refused, {0, 10}, "pops the unchanged range");
    Axis tiny;
    tiny.SetMaximum(1.000001);
    tiny.SetMinimum(1);
    // The new bounds, 1.0000002 and 1.0000004, are too close to be told apart as printed, so the
    // range stays while the depth still goes up to 1.
    tiny.ZoomTo(0.2, 0.4);
    ExpectRange(tiny, {1, 1.000001}, "prints alike");
    EXPECT_EQ(1, tiny.GetZoomDepth());

    // Zooming in after zooming out starts from the range before the zoom out.
    Axis mixed;
    mixed.ZoomOut();
    mixed.ZoomTo(0, 0.5);
    // The result is 0..10 and not the widened -2.5..12.5, which is no longer a step to return to.
    mixed.ZoomOut();
    ExpectRange(mixed, {0, 10}, "zoom out after zoom to");

    // A logarithmic axis with a non-positive bound does not move.
    Axis bad;
    bad.SetLinear(0);
    bad.SetMinimum(-1);
    bad.SetMaximum(10);
    bad.ZoomIn(0.5);
    bad.ZoomOut();
    bad.Pan(0.5);
    ExpectRange(bad, {-1, 10}, "non-positive log");
    Axis logarithmic;
    logarithmic.SetLinear(0);
    logarithmic.SetMinimum(1);
    logarithmic.SetMaximum(100);
    // The same eighth is taken off in decades: 1..100 spans two, so each end moves by 0.25 of a
    // decade.
    logarithmic.ZoomIn(0.5);
    ExpectRange(logarithmic, {std::pow(10, 0.25), std::pow(10, 1.75)}, "log zoom in");
}

// Pan shifts by a fraction of the span, and fractions beyond one whole span are refused. 0.1 of
// 0..10 gives 1..11; -1 then moves back by the full 10 to -9..1.
TEST(Axis, PanMovesBothBounds) {
    Axis axis;
    axis.Pan(0.1);
    ExpectRange(axis, {1, 11}, "pan");
    axis.Pan(1.5);
    ExpectRange(axis, {1, 11}, "outside");
    axis.Pan(-1);
    ExpectRange(axis, {-9, 1}, "back");
    Axis logarithmic;
    logarithmic.SetLinear(0);
    logarithmic.SetMinimum(1);
    logarithmic.SetMaximum(100);
    // Half of two decades is one decade, so both bounds are multiplied by 10.
    logarithmic.Pan(0.5);
    ExpectRange(logarithmic, {10, 1000}, "log pan");
    // Panning moves the shown range only; the stored maximum is still 100.
    EXPECT_EQ(100, logarithmic.GetStoredMaximum());
}

// Zooming out, panning and fitting near the ends of the doubles: the range
// stays finite (positive on a logarithmic axis), holds the range before,
// has ticks, and zooming back in returns each range before.
TEST(Axis, RangesStayWithinTheDoubles) {
    struct Case {
        const char* what;
        int linear;
        double minimum, maximum;
    } cases[] = {
        {"linear 0..10", 1, 0, 10},
        {"linear across 2e300", 1, -1e300, 1e300},
        {"logarithmic 1..10", 0, 1, 10},
        {"logarithmic across 600 decades", 0, 1e-300, 1e300},
    };
    // What a drawable range needs after every step: finite ordered bounds, a finite span, a
    // positive minimum if logarithmic, and at least two ticks in strictly rising order.
    auto expectUsable = [](const Axis& axis, const char* what) {
        EXPECT_TRUE(std::isfinite(axis.GetMinimum()) && std::isfinite(axis.GetMaximum())) << what;
        EXPECT_LT(axis.GetMinimum(), axis.GetMaximum()) << what;
        // The span too: values, pixels and ticks are measured against it.
        EXPECT_TRUE(std::isfinite(axis.GetMaximum() - axis.GetMinimum())) << what;
        if (!axis.GetLinear()) EXPECT_GT(axis.GetMinimum(), 0) << what;
        MyArray<double> ticks;
        axis.GetTickPositions(ticks);
        EXPECT_GE(ticks.GetCount(), 2) << what;
        for (int i = 1; i < ticks.GetCount(); ++i) EXPECT_LT(ticks[i - 1], ticks[i]) << what << " tick " << i;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Axis axis;
        axis.SetLinear(c.linear);
        axis.SetMinimum(c.minimum);
        axis.SetMaximum(c.maximum);
        // The range before each zoom out is noted here, to be compared with what zooming in
        // returns.
        std::vector<Range> before;
        for (int i = 0; i < 60; ++i) {
            before.push_back({axis.GetMinimum(), axis.GetMaximum()});
            axis.ZoomOut();
            expectUsable(axis, "zoomed out");
            // Even at the limit, where the range may no longer be able to grow, zooming out must
            // not shrink it.
            EXPECT_LE(axis.GetMinimum(), before.back().minimum);
            EXPECT_GE(axis.GetMaximum(), before.back().maximum);
        }
        for (int i = 59; i >= 0; --i) {
            axis.ZoomIn(0.5);
            // Compared exactly: the earlier ranges have to come back as they were, since bounds
            // recalculated from the widened ones would carry rounding errors.
            EXPECT_EQ(before[i].minimum, axis.GetMinimum()) << i;
            EXPECT_EQ(before[i].maximum, axis.GetMaximum()) << i;
        }
        // A dragged rectangle past both ends zooms out likewise.
        axis.ZoomTo(-200, 201);
        expectUsable(axis, "zoomed to");
        // The loop above has undone its 60 steps, so this single step returns to the case's own
        // range.
        axis.ZoomOut();
        EXPECT_EQ(c.minimum, axis.GetMinimum());
        // A pan that would leave the doubles leaves the range.
        for (int i = 0; i < 60; ++i) {
            axis.ZoomOut();
            axis.Pan(1);
            expectUsable(axis, "panned");
        }
    }
    // Fitting a logarithmic axis to values over 600 decades, at once or as
    // they arrive.
    for (int scaling : {Post, Automatic, ClipToBounds}) {
        SCOPED_TRACE(scaling);
        Axis axis;
        axis.SetLinear(0);
        axis.SetScaling(scaling);
        // Automatic gets the values singly, starting in the middle, so the range has to grow first
        // downwards and then upwards by 300 decades each.
        if (scaling == Automatic) {
            for (double v : {1.0, 1e-300, 1e300}) axis.FitValue(v);
        } else {
            axis.FitRange(1e-300, 1e300);
        }
        expectUsable(axis, "fitted");
        EXPECT_LE(axis.GetMinimum(), 1e-300);
        EXPECT_GE(axis.GetMaximum(), 1e300);
        if (scaling == Automatic) continue;
        Axis single;
        single.SetLinear(0);
        single.SetScaling(scaling);
        // 1e-320 is below the smallest normal double and its reciprocal overflows, so a fit that
        // divides by it or goes decades below it would leave the positive finite numbers.
        single.FitRange(1e-320, 1e-320);
        expectUsable(single, "fitted to a subnormal");
        EXPECT_LE(single.GetMinimum(), 1e-320);
    }
}

// Distribution to a band, reset and copying, run in sequence on one axis, so each step depends on
// the state left by the one before.
TEST(Axis, BandsAndResets) {
    Axis axis;
    axis.SetScaling(Post);
    axis.FitRange(0, 10);  // -6..14
    // The fitted range is to fill only the upper half of the axis. Its span of 20 therefore
    // becomes 20 / 0.5 = 40, and with the maximum kept at 14 the minimum drops to -26; the stored
    // range is untouched.
    axis.DistributeToBand(0.5, 1.0);
    ExpectRange(axis, {-26, 14}, "upper half");
    EXPECT_EQ(-6, axis.GetStoredMinimum());
    // The distribution counts as a step that zooming out takes back.
    axis.ZoomOut();
    ExpectRange(axis, {-6, 14}, "undistributed");
    // A band without height would divide the span by zero; the request changes nothing.
    axis.DistributeToBand(0.3, 0.3);
    ExpectRange(axis, {-6, 14}, "empty band");

    axis.ZoomIn(0.5);
    // Reset returns to the stored range and drops the zoom steps, so nothing remains to undo.
    axis.ResetRange(1);
    ExpectRange(axis, {-6, 14}, "reset");
    EXPECT_EQ(0, axis.GetZoomDepth());
    // Changing between linear and logarithmic makes the earlier fit invalid.
    axis.SetLinear(0);
    EXPECT_EQ(0, axis.GetDataValid());

    Axis copy;
    axis.ZoomIn(0.5);
    copy.SetMinimalSpan(3);
    copy.SetLabel(L"kept");
    // The copy takes over the range, the axis type and the zoom steps, but keeps its own minimal
    // span and label.
    copy.CopyFrom(axis, 1);
    EXPECT_EQ(axis.GetMinimum(), copy.GetMinimum());
    EXPECT_EQ(0, copy.GetLinear());
    EXPECT_EQ(axis.GetZoomDepth(), copy.GetZoomDepth());
    EXPECT_EQ(3, copy.GetMinimalSpan());
    EXPECT_STREQ(L"kept", copy.GetLabel());
}

// Writes an axis and reads it back, then reads lines that are broken in different ways. The bounds
// are compared exactly, so the text has to carry enough digits to restore the same double.
TEST(Axis, TextFormRoundTripAndDamagedLines) {
    Axis axis(L"Frequency {Hz} \u00b5");
    axis.SetLinear(0);
    axis.SetScaling(ClipToBounds);
    axis.SetMinimum(0.125);
    axis.SetMaximum(12345.678901234567);
    axis.ZoomIn(0.5);  // the stored range is written, not the zoomed one
    std::ostringstream out;
    axis.WriteText(out);
    Axis read;
    std::istringstream in(out.str());
    read.ReadText(in);
    EXPECT_EQ(0.125, read.GetMinimum());
    EXPECT_EQ(12345.678901234567, read.GetMaximum());
    EXPECT_EQ(0, read.GetLinear());
    EXPECT_EQ(ClipToBounds, read.GetScaling());
    EXPECT_STREQ(axis.GetLabel(), read.GetLabel());

    std::istringstream damaged(
        "Minimum\tabc\r\nMax\t3\nLinear\t0\nScaling\t7\nLabel\tcut \"at \"the\" quote\"\n");
    Axis partly;
    partly.ReadText(damaged);
    // The word abc is no number and Max is no known key, so both bounds keep their defaults. The
    // lines after them are still read, with either line ending.
    ExpectRange(partly, {0, 10}, "damaged");
    EXPECT_EQ(0, partly.GetLinear());
    // A scaling number out of range is read as Post.
    EXPECT_EQ(Post, partly.GetScaling());
    // The label is what stands between the first two quotes; the text before and after them is
    // dropped.
    EXPECT_STREQ(L"at ", partly.GetLabel());
}

TEST(Axis, XmlFormRoundTrip) {
    Axis axis(L"a < b & \"c\"");
    axis.SetScaling(Manual);
    axis.SetMinimum(-0.1);
    axis.SetMaximum(1.0 / 3.0);
    // WriteXML appends only the axis's inner elements, so the test puts the enclosing section
    // around them.
    MyString xml(L"<Axis>\n");
    int depth = 1;
    EXPECT_EQ(1, axis.WriteXML(xml, depth));
    xml.AppendWide(L"</Axis>\n");
    // Sixteen digits are enough to read 1/3 back exactly, as the comparison below requires.
    EXPECT_NE(-1, xml.Find(L"<Maximum>0.3333333333333333</Maximum>"));
    EXPECT_NE(-1, xml.Find(L"<Linear>true</Linear>"));
    XMLDocument document;
    ASSERT_EQ(1, document.LoadString(xml.GetString()));
    Axis read;
    EXPECT_EQ(1, read.ReadXML(document.FindSection(L"Axis")));
    EXPECT_EQ(-0.1, read.GetMinimum());
    EXPECT_EQ(1.0 / 3.0, read.GetStoredMaximum());
    EXPECT_EQ(Manual, read.GetScaling());
    // The label holds characters that XML reserves, so it survives only if they are escaped on
    // writing and restored on reading.
    EXPECT_STREQ(axis.GetLabel(), read.GetLabel());

    XMLDocument sparse;
    // True and false are read without regard to case. An element that is missing or holds no
    // number leaves the axis's value as it was, here the minimum 0 and the label.
    ASSERT_EQ(1, sparse.LoadString(L"<Axis><Linear>FALSE</Linear><Minimum>x</Minimum></Axis>"));
    Axis other(L"keep");
    other.ReadXML(sparse.FindSection(L"Axis"));
    EXPECT_EQ(0, other.GetLinear());
    EXPECT_EQ(Automatic, other.GetScaling());
    EXPECT_EQ(0, other.GetMinimum());
    EXPECT_STREQ(L"keep", other.GetLabel());

    // A file written with 15 digits still reads, as the number it holds.
    XMLDocument older;
    ASSERT_EQ(1, older.LoadString(L"<Axis><Maximum>0.333333333333333</Maximum></Axis>"));
    Axis old;
    EXPECT_EQ(1, old.ReadXML(older.FindSection(L"Axis")));
    EXPECT_EQ(0.333333333333333, old.GetStoredMaximum());
}

// A stored bound that is no number an axis can show (NaN, infinite, beyond
// the doubles) is left out as a damaged one is, in both forms; one beyond
// the fit limit is read at the limit. Otherwise the plot read showed an
// empty picture that no zoom or reset could mend.
TEST(Axis, StoredBoundsReadOnlyAsNumbersTheAxisCanShow) {
    struct Case {
        const char* minimum;
        const char* maximum;
        Range read;
    } cases[] = {
        {"nan", "5", {0, 5}},
        {"-2", "nan", {-2, 10}},
        {"inf", "5", {0, 5}},
        {"-inf", "inf", {0, 10}},
        {"1e999", "2e999", {0, 10}},
        {"-1e308", "1e308", {-Axis::kFitLimit, Axis::kFitLimit}},
        {"-1.5", "2.5", {-1.5, 2.5}},
    };
    // Each pair of bounds goes through both forms. A bound that is left out keeps the default of
    // its own side, so "nan" with 5 reads as 0..5 and -2 with "nan" as -2..10.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.minimum) + " " + c.maximum);
        std::istringstream text(std::string("Minimum\t") + c.minimum + "\nMaximum\t" + c.maximum +
                                "\nLinear\t1\nScaling\t0\nLabel\t\"y\"\n");
        Axis fromText;
        fromText.ReadText(text);
        ExpectRange(fromText, c.read, "text");
        EXPECT_EQ(c.read.minimum, fromText.GetStoredMinimum());
        EXPECT_EQ(c.read.maximum, fromText.GetStoredMaximum());
        std::string xml = std::string("<Axis><Minimum>") + c.minimum + "</Minimum><Maximum>" + c.maximum +
                          "</Maximum><Scaling>0</Scaling></Axis>";
        XMLDocument document;
        // Widening character by character is enough, as the text is plain ASCII.
        ASSERT_EQ(1, document.LoadString(std::wstring(xml.begin(), xml.end()).c_str()));
        Axis fromXml;
        fromXml.ReadXML(document.FindSection(L"Axis"));
        ExpectRange(fromXml, c.read, "XML");
        // A range read can be zoomed out and in again.
        fromXml.ZoomOut();
        EXPECT_TRUE(std::isfinite(fromXml.GetMinimum()) && std::isfinite(fromXml.GetMaximum()));
        fromXml.ZoomIn(0.5);
        ExpectRange(fromXml, c.read, "zoomed back");
    }
}

TEST(Axis, NumbersAreWrittenInTheCLocaleWhateverTheProcessLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The name is copied because a later setlocale call may overwrite the string the pointer
    // refers to.
    std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no decimal-comma locale";
    Axis axis;
    axis.SetMaximum(2.5);
    std::ostringstream out;
    axis.WriteText(out);
    Axis read;
    std::istringstream in(out.str());
    read.ReadText(in);
    // The locale belongs to the whole process, so it is put back before the checks, once both
    // writing and reading have run under the decimal comma.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_NE(std::string::npos, out.str().find("Maximum\t2.5\r\n"));
    EXPECT_EQ(2.5, read.GetMaximum());
}
