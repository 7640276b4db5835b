// The playback dialog's time texts: the end time picks the style and the
// current time follows it; times before 0.

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "animation/PlaybackTime.h"

namespace {

std::wstring Text(int style, double t, int* used = nullptr) {
    MyString text;
    const int chosen = FormatPlaybackTime(text, style, t);
    if (used) *used = chosen;
    return text.GetString() ? text.GetString() : L"";
}

// "current / end" as the dialog writes it.
std::wstring Shown(double current, double end) {
    int style = 0;
    const std::wstring endText = Text(-1, end, &style);
    return Text(style, current) + L" / " + endText;
}

TEST(PlaybackTime, TheEndTimePicksTheStyleOfBothTexts) {
    const struct {
        double current, end;
        const wchar_t* shown;
    } cases[] = {
        {61.25, 125.5, L"0:1:1 / 0:2:5"},
        {3.25, 7.5, L"0:3.25 / 0:7.50"},
        {0.25, 0.5, L"0.25 / 0.5"},
        {0.0, 0.0, L"0:0 / 0:0"},
        {60.0, 100.0, L"0:1:0 / 0:1:40"},
        {3725.0, 7200.0, L"1:2:5 / 2:0:0"},
        {9.0, 9.999, L"0:9 / 0:9.99"},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(c.current, c.end), c.shown) << c.current << " / " << c.end;
}

// The hundredths of a run's sample times as the run holds them: a run at
// steps of 0.01 s shows 1.2 as 0:1.20 (its seconds leave 0.19999999999999996
// in binary), which read 0:1.19 for 245 of the times from 1 to 9.99; a part
// of a hundredth is still cut off.
TEST(PlaybackTime, HundredthsAreThoseOfTheTimeAndNotOneLess) {
    const struct {
        double current, end;
        const wchar_t* shown;
    } cases[] = {
        {1.2, 9.0, L"0:1.20 / 0:9"},       {1.16, 9.0, L"0:1.16 / 0:9"},   {3.07, 9.0, L"0:3.07 / 0:9"},
        {-1.2, 9.0, L"-0:1.20 / 0:9"},     {9.999, 9.0, L"0:9.99 / 0:9"}, {4.5049, 9.0, L"0:4.50 / 0:9"},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(c.current, c.end), c.shown) << c.current << " / " << c.end;
    // Every time of such a run from 1 s to 9.99 s.
    for (int i = 100; i < 1000; ++i) {
        const double t = i * 0.01;
        wchar_t expected[32];
        std::swprintf(expected, 32, L"0:%d.%.2d", i / 100, i % 100);
        if (i % 100 == 0) std::swprintf(expected, 32, L"0:%d", i / 100);
        EXPECT_EQ(Text(1, t), expected) << i;
    }
}

// A run that starts before 0: a time before 0 is written as its distance
// from 0 after a minus sign, in the style its size picks.
TEST(PlaybackTime, TimesBeforeZeroAreTheirSizeAfterAMinus) {
    const struct {
        double current, end;
        const wchar_t* shown;
    } cases[] = {
        {-0.5, 5.0, L"-0:0.50 / 0:5"},
        {-4.5, 5.0, L"-0:4.50 / 0:5"},
        {-75.0, 100.0, L"-0:1:15 / 0:1:40"},
        {-2.0, -1.0, L"-0:2 / -0:1"},
        {-0.25, -0.5, L"-0.25 / -0.5"},
        {-3725.5, 7200.0, L"-1:2:5 / 2:0:0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(c.current, c.end), c.shown) << c.current << " / " << c.end;
}

TEST(PlaybackTime, EachStyleAndAnUnknownOne) {
    int used = -5;
    EXPECT_EQ(Text(-1, 0.5, &used), L"0.5");
    EXPECT_EQ(used, 0);
    EXPECT_EQ(Text(-1, 5.0, &used), L"0:5");
    EXPECT_EQ(used, 1);
    EXPECT_EQ(Text(-1, 10.0, &used), L"0:0:10");
    EXPECT_EQ(used, 2);
    EXPECT_EQ(Text(7, 12.0, &used), L"");
    EXPECT_EQ(used, 7);
    EXPECT_EQ(Text(2, 1e300), L"596523:14:7") << "beyond an int: its largest";
}

}  // namespace
