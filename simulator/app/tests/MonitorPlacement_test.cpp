// Window rectangles relative to the monitors, on the platform's one screen.

#include <gtest/gtest.h>

#include <array>

#include "app/MonitorRects.h"
#include "platform/dc.h"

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

}  // namespace
