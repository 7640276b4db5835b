// The texts of the run progress indicator: durations in words and the
// simulated time.

#include <gtest/gtest.h>

#include <cmath>

#include "views/ProgressIndicator.h"
#include "platform/text.h"

namespace {

TEST(ProgressIndicator, DurationsInWordsFineAndCoarse) {
    struct Case {
        double seconds;
        int coarse;
        const wchar_t* text;
    };
    const Case cases[] = {
        {61, 1, L"60 Seconds"},          {142, 1, L"2 Minutes 20 Seconds"},
        {178, 1, L"3 Minutes"},          {23, 1, L"25 Seconds"},
        {22, 1, L"20 Seconds"},          {47 * 60, 1, L"45 Minutes"},
        {48 * 60, 1, L"50 Minutes"},     {1, 0, L"1 Second"},
        {0, 0, L"0 Seconds"},            {65, 0, L"1 Minute 5 Seconds"},
        {3600, 0, L"1 Hour"},            {62 * 60, 0, L"1 Hour 2 Minutes"},
        {47.5 * 60, 0, L"47 Minutes"},   {60, 0, L"60 Seconds"},
        {120, 0, L"2 Minutes"},          {21, 0, L"21 Seconds"},
        {21, 1, L"20 Seconds"},          {2 * 3600 + 59, 1, L"2 Hours"},
        {7325, 0, L"2 Hours 2 Minutes"}, {0.999, 1, L"0 Seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seconds << " s, coarse " << c.coarse);
        MyString text(L"old");
        FormatDuration(static_cast<unsigned int>(c.seconds * 1000.0), text, c.coarse);
        EXPECT_STREQ(text.Text(), c.text);
    }
}

// A real-time run shows how long it has simulated: from a start of -5 s,
// a clock at -3 s has simulated 2 s; a clock out of a duration's range shows
// its nearest end.
TEST(ProgressIndicator, ARealTimeRunShowsHowLongItHasSimulated) {
    struct Case {
        double clockMs;
        double startTime;
        const wchar_t* text;
    };
    const Case cases[] = {
        {-3000.0, -5.0, L"Simulating for 2 Seconds"},
        {-4999.0, -5.0, L"Simulating for 0 Seconds"},
        {65000.0, 0.0, L"Simulating for 1 Minute 5 Seconds"},
        {3670000.0, 5.0, L"Simulating for 1 Hour 1 Minute"},
        {-1.0, 0.0, L"Simulating for 0 Seconds"},
        {5e9, 0.0, L"Simulating for 1193 Hours 2 Minutes"},
        {1e300, -1e300, L"Simulating for 1193 Hours 2 Minutes"},
        {NAN, 0.0, L"Simulating for 0 Seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "clock " << c.clockMs << " ms, start " << c.startTime << " s");
        MyString text(L"old");
        FormatRealTimeProgress(c.clockMs, c.startTime, text);
        EXPECT_STREQ(text.Text(), c.text);
    }
}

TEST(ProgressIndicator, TheSimulatedTimeWidensAsItGrows) {
    struct Case {
        double time;
        const wchar_t* text;
    };
    const Case cases[] = {
        {12.3456, L"t=12.3{s}"},   {1234.4, L"t=1234{s}"},    {98765.4, L"t=98765{s}"},
        {123456.7, L"t=123457{s}"}, {2.5e6, L"t=2.5e+06{s}"}, {0.0, L"t=0{s}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        MyString text;
        FormatProgressTime(c.time, text);
        EXPECT_STREQ(text.Text(), c.text);
    }
}

}  // namespace
