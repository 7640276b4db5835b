// The motion-profile document: its defaults, the region queries and the
// editing operations with the intervals and levels they leave.

#include "lumbrel/Lumbrel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lumbrel/MotionLaws.h"

namespace {

using lumbrel::Lumbrel;
using lumbrel::Wendrix;

struct Interval {
    std::wstring law;  // run-time function name without "Profile"
    double t0, t1, y0, y1;
};

std::vector<Interval> Intervals(const Lumbrel& doc) {
    std::vector<Interval> out;
    MyString function;
    for (int i = 0; i < doc.GetRegionCount(); ++i) {
        Wendrix* r = doc.GetRegion(i);
        r->GetDllFunctionName(&function);
        out.push_back({std::wstring(function.Text()).substr(7), r->GetStartTime(), r->GetStopTime(),
                       r->GetStartLevel(), r->GetStopLevel()});
    }
    return out;
}

void ExpectIntervals(const Lumbrel& doc, const std::vector<Interval>& expected) {
    const std::vector<Interval> actual = Intervals(doc);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].law, expected[i].law);
        EXPECT_DOUBLE_EQ(actual[i].t0, expected[i].t0);
        EXPECT_DOUBLE_EQ(actual[i].t1, expected[i].t1);
        EXPECT_DOUBLE_EQ(actual[i].y0, expected[i].y0);
        EXPECT_DOUBLE_EQ(actual[i].y1, expected[i].y1);
    }
}

const std::vector<Interval> kDefault = {
    {L"Flat", 0, 1, 0, 0}, {L"Sine", 1, 3, 0, 1}, {L"Flat", 3, 4, 1, 1}, {L"Sine", 4, 6, 1, 0}, {L"Flat", 6, 7, 0, 0},
};

TEST(Lumbrel, DefaultDocument) {
    Lumbrel doc;
    ExpectIntervals(doc, kDefault);
    EXPECT_EQ(doc.GetTotalPeriod(), 7);
    EXPECT_EQ(doc.GetTotalStroke(), 0);
    EXPECT_EQ(doc.GetProfileStartLevel(), 0);
    EXPECT_EQ(doc.GetUsePosition(), 1);
    EXPECT_EQ(doc.GetUseVelocity(), 1);
    EXPECT_EQ(doc.GetUseAcceleration(), 1);
    EXPECT_STREQ(doc.GetPositionName(), L"position");
    EXPECT_STREQ(doc.GetVelocityName(), L"velocity");
    EXPECT_STREQ(doc.GetAccelerationName(), L"acceleration");
    EXPECT_STREQ(doc.GetExternalInputName(), L"");
    EXPECT_STREQ(doc.GetTableFileName(), L"");
    EXPECT_EQ(doc.GetOutputFormat(), 0);
    EXPECT_EQ(doc.GetWriteTableHeader(), 1);
    EXPECT_EQ(doc.GetRepetition(), lumbrel::kRepeatOnce);
    EXPECT_EQ(doc.GetRepeatCount(), 1);
    EXPECT_EQ(doc.GetGenerateTimeEvents(), 0);
    EXPECT_EQ(doc.GetWriteHeading(), 1);
    for (int flag : {doc.GetUseExternalInput(), doc.GetUseOnOff(), doc.GetUseReset(), doc.GetUseProfileCounter(),
                     doc.GetUseReadySignal()}) {
        EXPECT_EQ(flag, 0);
    }

    doc.SetRepeatCount(4);
    doc.SetRepeatCount(0);
    doc.SetRepeatCount(-3);
    EXPECT_EQ(doc.GetRepeatCount(), 4) << "counts below 1 are ignored";
}

TEST(Lumbrel, RegionQueries) {
    Lumbrel doc;
    EXPECT_EQ(doc.GetRegion(-1), nullptr);
    EXPECT_EQ(doc.GetRegion(5), nullptr);
    EXPECT_EQ(doc.FindRegion(doc.GetRegion(3)), 3);
    lumbrel::ProfileSine stranger;
    EXPECT_EQ(doc.FindRegion(&stranger), -1);
    doc.SetRegionStartLevel(0, 2);
    EXPECT_EQ(doc.GetProfileStartLevel(), 2);
    EXPECT_EQ(doc.GetTotalStroke(), -2);

    MyArray<double> t, y, v;
    ASSERT_EQ(doc.SampleProfile(&t, &y, &v, nullptr), 1);
    // A Flat gives its two end points, every other law a full set.
    EXPECT_EQ(t.GetCount(), 3 * 2 + 2 * lumbrel::kSegmentSampleCount);
    EXPECT_EQ(y.GetCount(), t.GetCount());

    doc.DeleteAllRegions();
    EXPECT_EQ(doc.GetRegionCount(), 0);
    EXPECT_EQ(doc.GetTotalPeriod(), 0);
    EXPECT_EQ(doc.GetTotalStroke(), 0);
    EXPECT_EQ(doc.GetProfileStartLevel(), 0);
    EXPECT_EQ(doc.SampleProfile(&t, &y, nullptr, nullptr), 1);
}

TEST(Lumbrel, RegionOperationsGiveTheirIntervals) {
    struct Case {
        const char* what;
        std::function<int(Lumbrel&)> operation;
        int result;
        std::vector<Interval> expected;
    };
    const std::vector<Case> cases = {
        {"a later stop time moves the later regions", [](Lumbrel& d) { return d.SetRegionStopTime(1, 4); }, 1,
         {{L"Flat", 0, 1, 0, 0}, {L"Sine", 1, 4, 0, 1}, {L"Flat", 4, 5, 1, 1}, {L"Sine", 5, 7, 1, 0},
          {L"Flat", 7, 8, 0, 0}}},
        {"a stop time before the start makes the region zero-length and moves its start",
         [](Lumbrel& d) { return d.SetRegionStopTime(1, 0.5); }, 1,
         {{L"Flat", -0.5, 0.5, 0, 0}, {L"Sine", 0.5, 0.5, 0, 1}, {L"Flat", 0.5, 1.5, 1, 1},
          {L"Sine", 1.5, 3.5, 1, 0}, {L"Flat", 3.5, 4.5, 0, 0}}},
        {"the first start time changes only its duration", [](Lumbrel& d) { return d.SetRegionStartTime(0, -2); }, 1,
         {{L"Flat", -2, 1, 0, 0}, {L"Sine", 1, 3, 0, 1}, {L"Flat", 3, 4, 1, 1}, {L"Sine", 4, 6, 1, 0},
          {L"Flat", 6, 7, 0, 0}}},
        {"a start time past the stop moves the earlier regions and then the later ones",
         [](Lumbrel& d) { return d.SetRegionStartTime(2, 5); }, 1,
         {{L"Flat", 2, 3, 0, 0}, {L"Sine", 3, 5, 0, 1}, {L"Flat", 5, 5, 1, 1}, {L"Sine", 5, 7, 1, 0},
          {L"Flat", 7, 8, 0, 0}}},
        {"a stop level passes through a Flat up to the next law",
         [](Lumbrel& d) { return d.SetRegionStopLevel(1, 2); }, 1,
         {{L"Flat", 0, 1, 0, 0}, {L"Sine", 1, 3, 0, 2}, {L"Flat", 3, 4, 2, 2}, {L"Sine", 4, 6, 2, 0},
          {L"Flat", 6, 7, 0, 0}}},
        {"a Flat's start level re-ties both neighbours", [](Lumbrel& d) { return d.SetRegionStartLevel(2, 3); }, 1,
         {{L"Flat", 0, 1, 0, 0}, {L"Sine", 1, 3, 0, 3}, {L"Flat", 3, 4, 3, 3}, {L"Sine", 4, 6, 3, 0},
          {L"Flat", 6, 7, 0, 0}}},
        {"an inserted Sine has the duration of the one before and returns to its start level",
         [](Lumbrel& d) { return d.InsertRegion(1); }, 1,
         {{L"Flat", 0, 1, 0, 0}, {L"Sine", 1, 3, 0, 1}, {L"Sine", 3, 5, 1, 0}, {L"Flat", 5, 6, 0, 0},
          {L"Sine", 6, 8, 0, 0}, {L"Flat", 8, 9, 0, 0}}},
        {"a Sine inserted after a Flat rises by 1", [](Lumbrel& d) { return d.InsertRegion(-1); }, 1,
         {{L"Flat", 0, 1, 0, 0}, {L"Sine", 1, 3, 0, 1}, {L"Flat", 3, 4, 1, 1}, {L"Sine", 4, 6, 1, 0},
          {L"Flat", 6, 7, 0, 0}, {L"Sine", 7, 8, 0, 1}}},
        {"the first region of an empty profile keeps a new segment's defaults",
         [](Lumbrel& d) {
             d.DeleteAllRegions();
             return d.InsertRegion(-1);
         },
         1, {{L"Sine", 0, 1, 0, 0}}},
        {"insertion after no region of the profile is refused", [](Lumbrel& d) { return d.InsertRegion(5); }, 0,
         kDefault},
        {"insertion after -2 is refused", [](Lumbrel& d) { return d.InsertRegion(-2); }, 0, kDefault},
        {"insertion into an empty profile after region 0 is refused",
         [](Lumbrel& d) {
             d.DeleteAllRegions();
             return d.InsertRegion(0);
         },
         0, {}},
        {"the follower of a deleted region takes its start", [](Lumbrel& d) { return d.DeleteRegion(0); }, 1,
         {{L"Sine", 0, 2, 0, 1}, {L"Flat", 2, 3, 1, 1}, {L"Sine", 3, 5, 1, 0}, {L"Flat", 5, 6, 0, 0}}},
        {"a deleted middle region closes the gap", [](Lumbrel& d) { return d.DeleteRegion(1); }, 1,
         {{L"Flat", 0, 1, 0, 0}, {L"Flat", 1, 2, 0, 0}, {L"Sine", 2, 4, 0, 0}, {L"Flat", 4, 5, 0, 0}}},
        {"deleting the last region touches no other", [](Lumbrel& d) { return d.DeleteRegion(4); }, 1,
         {{L"Flat", 0, 1, 0, 0}, {L"Sine", 1, 3, 0, 1}, {L"Flat", 3, 4, 1, 1}, {L"Sine", 4, 6, 1, 0}}},
        {"moving down keeps the pair's span", [](Lumbrel& d) { return d.MoveRegionDown(0); }, 1,
         {{L"Sine", 0, 2, 0, 1}, {L"Flat", 2, 3, 1, 1}, {L"Flat", 3, 4, 1, 1}, {L"Sine", 4, 6, 1, 0},
          {L"Flat", 6, 7, 0, 0}}},
        {"moving the last region up", [](Lumbrel& d) { return d.MoveRegionUp(4); }, 1,
         {{L"Flat", 0, 1, 0, 0}, {L"Sine", 1, 3, 0, 1}, {L"Flat", 3, 4, 1, 1}, {L"Flat", 4, 5, 1, 1},
          {L"Sine", 5, 7, 1, 0}}},
        {"moving up the first region is refused", [](Lumbrel& d) { return d.MoveRegionUp(0); }, 0, kDefault},
        {"moving down the last region is refused", [](Lumbrel& d) { return d.MoveRegionDown(4); }, 0, kDefault},
        {"deleting outside is refused", [](Lumbrel& d) { return d.DeleteRegion(-1) + d.DeleteRegion(5); }, 0,
         kDefault},
        {"times and levels outside are refused",
         [](Lumbrel& d) {
             return d.SetRegionStartTime(5, 1) + d.SetRegionStopTime(-1, 1) + d.SetRegionStartLevel(7, 1) +
                    d.SetRegionStopLevel(5, 1);
         },
         0, kDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lumbrel doc;
        EXPECT_EQ(c.operation(doc), c.result);
        ExpectIntervals(doc, c.expected);
    }
}

TEST(Lumbrel, ReplaceRegion) {
    Lumbrel doc;
    Wendrix* old = doc.GetRegion(1);
    old->SetStartTimeFromPrevious(0, 1);
    doc.ReplaceRegion(1, old, 1);
    EXPECT_EQ(doc.GetRegion(1), old) << "the segment in place stays";

    auto* cycloidal = new lumbrel::ProfileCycloidal();
    doc.ReplaceRegion(1, cycloidal, 1);
    ASSERT_EQ(doc.GetRegion(1), cycloidal);
    EXPECT_EQ(doc.GetRegionCount(), 5);
    EXPECT_EQ(cycloidal->GetStartTime(), 1);
    EXPECT_EQ(cycloidal->GetStopTime(), 3);
    EXPECT_EQ(cycloidal->GetStartLevel(), 0);
    EXPECT_EQ(cycloidal->GetStopLevel(), 1);
    EXPECT_EQ(cycloidal->GetStartTimeFromPrevious(), 0) << "the flags come along";
    EXPECT_EQ(cycloidal->GetStartLevelFromPrevious(), 1);

    // Without copying the new law keeps its own settings and parameters.
    auto* cubic = new lumbrel::ProfilePartialCubic();
    doc.ReplaceRegion(1, cubic, 0);
    EXPECT_EQ(cubic->GetStartTime(), 0);
    EXPECT_EQ(cubic->GetStopTime(), 1);
    EXPECT_EQ(cubic->GetCV(), 0.2);
    EXPECT_EQ(doc.FindRegion(cubic), 1);

    // Outside the regions, or with no segment, nothing happens; the caller
    // keeps the segment.
    lumbrel::ProfileRamp kept;
    doc.ReplaceRegion(5, &kept, 1);
    doc.ReplaceRegion(-1, &kept, 0);
    doc.ReplaceRegion(0, nullptr, 1);
    EXPECT_EQ(doc.FindRegion(&kept), -1);
    EXPECT_NE(doc.GetRegion(0), nullptr);
}

TEST(Lumbrel, SegmentsForRunTimeNames) {
    MyString function;
    for (int i = 0; i < lumbrel::kMotionLawCount; ++i) {
        const wchar_t* name = lumbrel::GetMotionLawFunctionName(i);
        std::unique_ptr<Wendrix> segment(lumbrel::CreateSegmentForFunctionName(name));
        segment->GetDllFunctionName(&function);
        EXPECT_STREQ(function.Text(), name);
    }
    for (const wchar_t* other : {L"profilesine", L"ProfileFlat ", L"", L"Unknown"}) {
        std::unique_ptr<Wendrix> segment(lumbrel::CreateSegmentForFunctionName(other));
        segment->GetDllFunctionName(&function);
        EXPECT_STREQ(function.Text(), L"ProfileSine") << "\"" << MyString(other).ToUtf8() << "\"";
    }
}

}  // namespace
