// Window rectangles relative to the monitors, on the platform's one screen
// and under installed layouts of several monitors.

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

#include "app/MonitorRects.h"
#include "platform/dc.h"
#include "platform/winapi.h"

namespace {

TEST(MonitorPlacement, ARectangleComesBackOnTheScreenAsItWasSaved) {
    RefreshMonitorList();
    int w = 0, h = 0;
    GetVirtualScreenSize(&w, &h);
    EXPECT_EQ(w, platform::kScreenWidth);
    EXPECT_EQ(h, platform::kScreenHeight);
    const MyRect window(0.25, 0.5, 0.75, 1.25);  // sticks out below
    MyRect relative;
    int monitor = -2, left = -1, top = -1, right = -1, bottom = -1;
    ASSERT_EQ(ToMonitorRelativeRect(window, &relative, &monitor, &left, &top, &right, &bottom), 1);
    EXPECT_EQ(monitor, 0);
    EXPECT_EQ(right, platform::kScreenWidth);
    EXPECT_EQ(bottom, platform::kScreenHeight);
    MyRect back;
    ASSERT_EQ(FromMonitorRelativeRect(relative, &back, monitor, left, top, right, bottom), 1);
    EXPECT_DOUBLE_EQ(back.left, 0.25);
    EXPECT_DOUBLE_EQ(back.top, 0.5);
    EXPECT_DOUBLE_EQ(back.right, 0.75);
    EXPECT_DOUBLE_EQ(back.bottom, 1.25);
    MyRect primary;
    ASSERT_EQ(GetPrimaryMonitorRect(&primary), 1);
    EXPECT_DOUBLE_EQ(primary.right, 1.0);
    ClearMonitorList();
}

TEST(MonitorPlacement, SavedOnASecondMonitorOrOffTheScreenLandsOnThePrimaryOne) {
    ClearMonitorList();
    // Monitor 1 no longer exists: the primary monitor takes it, fitted from
    // 1280 x 1024 (its scale 1080 / 1024).
    MyRect back;
    ASSERT_EQ(FromMonitorRelativeRect(MyRect(0.0, 0.0, 0.5, 0.5), &back, 1, 1920, 0, 3200, 1024), 1);
    EXPECT_NEAR(back.right * platform::kScreenWidth, 675, 1e-9);
    EXPECT_NEAR(back.bottom * platform::kScreenHeight, 540, 1e-9);
    // Inverted: the middle 60 % of the monitor.
    ASSERT_EQ(FromMonitorRelativeRect(MyRect(0.8, 0.1, 0.2, 0.9), &back, 0, 0, 0, 1920, 1080), 1);
    EXPECT_NEAR(back.left, 0.2, 1e-9);
    EXPECT_NEAR(back.right, 0.8, 1e-9);
    ClearMonitorList();
}

TEST(MonitorPlacement, FittingFollowsTheAspectsOfBothMonitors) {
    struct Case {
        std::array<int, 4> source;
        int ow, oh, nw, nh;
        std::array<int, 4> expected;
    };
    const Case cases[] = {
        {{-10, 0, 2000, 50}, 1920, 1080, 1920, 1080, {-10, 0, 2000, 50}},  // same size: unchanged
        {{0, 0, 100, 100}, 1920, 1080, 1280, 1024, {320, 240, 960, 720}},  // tall default
        {{1024, 512, 1280, 1024}, 1280, 1024, 1920, 1080, {1080, 540, 1350, 1080}},
        {{1800, 0, 1900, 100}, 1600, 900, 1920, 1080, {1800, 0, 1920, 120}},  // moved left, width kept
        {{-300, 0, 2500, 100}, 1600, 900, 1920, 1080, {0, 0, 1920, 120}},     // cut to the width
    };
    for (const Case& c : cases) {
        int d[4] = {};
        ASSERT_EQ(FitRectToMonitor(c.source.data(), d, c.ow, c.oh, c.nw, c.nh), 1);
        EXPECT_EQ((std::array<int, 4>{d[0], d[1], d[2], d[3]}), c.expected) << c.source[0];
    }
}

// Pixels of the virtual screen from fractions of it.
std::array<double, 4> Pixels(const MyRect& r) {
    int w = 0, h = 0;
    GetVirtualScreenSize(&w, &h);
    return {r.left * w, r.top * h, r.right * w, r.bottom * h};
}

void ExpectPixels(const MyRect& r, std::array<int, 4> expected) {
    const std::array<double, 4> p = Pixels(r);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(p[i], expected[i], 1e-6) << "edge " << i;
}

// A 1280 x 1024 monitor left of the origin, enumerated first, and the
// 1920 x 1080 primary one: a virtual screen of 3200 x 1080 from -1280.
const std::vector<platform::MonitorLayoutEntry> kTwoMonitors = {{RECT{-1280, 0, 0, 1024}, false},
                                                                {RECT{0, 0, 1920, 1080}, true}};

TEST(MonitorPlacement, UnderTwoMonitorsTheListStartsWithThePrimaryAndAWindowKeepsItsMonitor) {
    platform::ScopedMonitorLayout layout(kTwoMonitors);
    RefreshMonitorList();
    int w = 0, h = 0;
    GetVirtualScreenSize(&w, &h);
    EXPECT_EQ(w, 3200);
    EXPECT_EQ(h, 1080);
    MyRect primary;
    ASSERT_EQ(GetPrimaryMonitorRect(&primary), 1);
    ExpectPixels(primary, {0, 0, 1920, 1080});

    // A window on the left monitor: index 1 with that monitor's edges, and
    // back on it pixel for pixel.
    const MyRect window(-1000.0 / 3200, 270.0 / 1080, -500.0 / 3200, 810.0 / 1080);
    MyRect relative;
    int monitor = -2, left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_EQ(ToMonitorRelativeRect(window, &relative, &monitor, &left, &top, &right, &bottom), 1);
    EXPECT_EQ(monitor, 1);
    EXPECT_EQ((std::array<int, 4>{left, top, right, bottom}), (std::array<int, 4>{-1280, 0, 0, 1024}));
    EXPECT_DOUBLE_EQ(relative.left, 280.0 / 1280);
    EXPECT_DOUBLE_EQ(relative.bottom, 810.0 / 1024);
    MyRect back;
    ASSERT_EQ(FromMonitorRelativeRect(relative, &back, monitor, left, top, right, bottom), 1);
    ExpectPixels(back, {-1000, 270, -500, 810});
    ClearMonitorList();

    // Restored where only the primary monitor is left, the window lands on
    // it, scaled by 1080 / 1024.
    platform::SetMonitorLayout({{RECT{0, 0, 1920, 1080}, true}});
    ASSERT_EQ(FromMonitorRelativeRect(relative, &back, monitor, left, top, right, bottom), 1);
    ExpectPixels(back, {295, 285, 823, 854});
    ClearMonitorList();
}

TEST(MonitorPlacement, RestoredOnAMonitorOfAnotherSizeTheRectangleIsFittedAndKeptOnIt) {
    struct Case {
        const char* what;
        RECT current;             // the primary monitor now
        std::array<int, 4> saved;  // the saved monitor's edges
        MyRect source;            // fractions of the saved monitor
        std::array<int, 4> expected;
    };
    const Case cases[] = {
        {"1920 x 1080 onto 1280 x 1024", {0, 0, 1280, 1024}, {0, 0, 1920, 1080}, MyRect(0.1, 0.1, 0.4, 0.4),
         {320, 240, 960, 720}},
        {"equal sizes, pixel for pixel", {0, 0, 1920, 1080}, {0, 0, 1920, 1080},
         MyRect(1700.0 / 1920, 0.5, 2020.0 / 1920, 0.75), {1700, 540, 2020, 810}},
        {"100 pixels past the right edge moved back", {0, 0, 1920, 1080}, {0, 0, 1600, 900},
         MyRect(1500.0 / 1600, 0.0, 1700.0 / 1600, 100.0 / 900), {1680, 0, 1920, 120}},
        {"inverted: the middle of the monitor", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, MyRect(0.9, 0.1, 0.2, 0.5),
         {256, 205, 1024, 819}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ScopedMonitorLayout layout({{c.current, true}});
        MyRect back;
        ASSERT_EQ(FromMonitorRelativeRect(c.source, &back, 0, c.saved[0], c.saved[1], c.saved[2], c.saved[3]), 1);
        ExpectPixels(back, c.expected);
        ClearMonitorList();
    }
}

TEST(MonitorPlacement, EachThreadHasItsOwnMonitorList) {
    platform::ScopedMonitorLayout layout(kTwoMonitors);
    // Two threads save at once: each refreshes, places and clears its own
    // list while the other does the same.
    auto save = [] {
        for (int i = 0; i < 200; ++i) {
            RefreshMonitorList();
            MyRect relative;
            int monitor = -2, left = 0, top = 0, right = 0, bottom = 0;
            ToMonitorRelativeRect(MyRect(-0.25, 0.25, -0.1, 0.5), &relative, &monitor, &left, &top, &right, &bottom);
            EXPECT_EQ(monitor, 1);
            ClearMonitorList();
        }
    };
    std::thread other(save);
    save();
    other.join();
}

}  // namespace
