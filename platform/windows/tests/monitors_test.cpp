// The monitor service headless: one monitor, the screen, which is also the
// whole virtual screen.

#include <gtest/gtest.h>

#include <vector>

#include "platform/dc.h"
#include "platform/winapi.h"
#include "platform/winconst.h"

namespace {

struct Seen {
    HMONITOR monitor;
    RECT part;
};

BOOL Collect(HMONITOR monitor, HDC, LPRECT part, LPARAM data) {
    reinterpret_cast<std::vector<Seen>*>(data)->push_back({monitor, *part});
    return TRUE;
}

TEST(MonitorService, EnumeratesTheOneScreenAndReportsItsRectangle) {
    std::vector<Seen> seen;
    ASSERT_TRUE(EnumDisplayMonitors(nullptr, nullptr, &Collect, reinterpret_cast<LPARAM>(&seen)));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].part.left, 0);
    EXPECT_EQ(seen[0].part.right, platform::kScreenWidth);
    EXPECT_EQ(seen[0].part.bottom, platform::kScreenHeight);

    MONITORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfoW(seen[0].monitor, &info));
    EXPECT_EQ(info.rcMonitor.right, platform::kScreenWidth);
    EXPECT_EQ(info.rcMonitor.bottom, platform::kScreenHeight);
    EXPECT_EQ(info.rcWork.right, info.rcMonitor.right);
    EXPECT_EQ(info.dwFlags, static_cast<DWORD>(MONITORINFOF_PRIMARY));
    EXPECT_FALSE(GetMonitorInfoW(nullptr, &info));
    EXPECT_FALSE(GetMonitorInfoW(reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(2)), &info));

    // A clip rectangle cuts the part handed over; one off every monitor
    // visits none.
    seen.clear();
    const RECT clip{100, 50, 5000, 60};
    ASSERT_TRUE(EnumDisplayMonitors(nullptr, &clip, &Collect, reinterpret_cast<LPARAM>(&seen)));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].part.left, 100);
    EXPECT_EQ(seen[0].part.right, platform::kScreenWidth);
    EXPECT_EQ(seen[0].part.bottom, 60);
    seen.clear();
    const RECT away{-500, -500, -400, -400};
    ASSERT_TRUE(EnumDisplayMonitors(nullptr, &away, &Collect, reinterpret_cast<LPARAM>(&seen)));
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(EnumDisplayMonitors(nullptr, nullptr, nullptr, 0));
}

TEST(MonitorService, RectanglesFindTheScreenByTheirDefault) {
    const RECT inside{10, 10, 200, 200};
    const RECT away{-500, -500, -400, -400};
    HMONITOR screen = MonitorFromRect(&inside, MONITOR_DEFAULTTONULL);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(MonitorFromRect(&away, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(MonitorFromRect(&away, MONITOR_DEFAULTTONEAREST), screen);
    EXPECT_EQ(MonitorFromRect(&away, MONITOR_DEFAULTTOPRIMARY), screen);
    EXPECT_EQ(MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY), screen);
    EXPECT_EQ(MonitorFromWindow(nullptr, MONITOR_DEFAULTTONULL), nullptr);
}

TEST(MonitorService, TheVirtualScreenIsTheScreen) {
    EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), 0);
    EXPECT_EQ(GetSystemMetrics(SM_YVIRTUALSCREEN), 0);
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), platform::kScreenWidth);
    EXPECT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), platform::kScreenHeight);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
}

}  // namespace
