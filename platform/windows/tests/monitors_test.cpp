// The monitor service headless: one monitor, the screen, which is also the
// whole virtual screen; and the layouts of several monitors tests install.

#include <gtest/gtest.h>

#include <vector>

#include "platform/dc.h"
#include "platform/winapi.h"
#include "platform/winconst.h"

namespace {

// Checks which monitors the platform reports, where each lies and which one a rectangle or window
// maps to, first with the default single screen and then with layouts put in by the test.
// Enumeration runs through a callback that appends every visited monitor to a vector owned by the
// calling test, and the handles gathered there feed the later queries. The layout is state shared
// by the whole process, so the last test has to end with the single screen back in place, or tests
// running after it would see other metrics.
struct Seen {
    HMONITOR monitor;
    RECT part;
};

BOOL Collect(HMONITOR monitor, HDC, LPRECT part, LPARAM data) {
    // The LPARAM carries the address of the caller's vector. The rectangle is copied because the
    // pointer is only good during the callback.
    reinterpret_cast<std::vector<Seen>*>(data)->push_back({monitor, *part});
    // TRUE keeps the enumeration going; FALSE would end it after the first monitor.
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
    // GetMonitorInfoW reads cbSize to learn which structure it was given, so it must be set before
    // the call.
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfoW(seen[0].monitor, &info));
    EXPECT_EQ(info.rcMonitor.right, platform::kScreenWidth);
    EXPECT_EQ(info.rcMonitor.bottom, platform::kScreenHeight);
    EXPECT_EQ(info.rcWork.right, info.rcMonitor.right);
    EXPECT_EQ(info.dwFlags, static_cast<DWORD>(MONITORINFOF_PRIMARY));
    EXPECT_FALSE(GetMonitorInfoW(nullptr, &info));
    // A handle that is not null but names no monitor has to fail as well.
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
    // Visiting nothing still counts as success; only the missing callback below makes the call
    // fail.
    ASSERT_TRUE(EnumDisplayMonitors(nullptr, &away, &Collect, reinterpret_cast<LPARAM>(&seen)));
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(EnumDisplayMonitors(nullptr, nullptr, nullptr, 0));
}

TEST(MonitorService, RectanglesFindTheScreenByTheirDefault) {
    const RECT inside{10, 10, 200, 200};
    const RECT away{-500, -500, -400, -400};
    // With MONITOR_DEFAULTTONULL a handle comes back only for a real overlap, so this one can
    // serve as the reference for the fallbacks below.
    HMONITOR screen = MonitorFromRect(&inside, MONITOR_DEFAULTTONULL);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(MonitorFromRect(&away, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(MonitorFromRect(&away, MONITOR_DEFAULTTONEAREST), screen);
    EXPECT_EQ(MonitorFromRect(&away, MONITOR_DEFAULTTOPRIMARY), screen);
    // A null window has no rectangle to compare, so the flag alone decides the answer.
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

TEST(MonitorService, AnInstalledLayoutIsWhatTheServiceReportsUntilItsScopeEnds) {
    {
        platform::ScopedMonitorLayout layout({{RECT{-1280, -200, 0, 824}, false}, {RECT{0, 0, 1920, 1080}, true}});
        EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
        EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), -1280);
        EXPECT_EQ(GetSystemMetrics(SM_YVIRTUALSCREEN), -200);
        // The bounding box of both monitors: 1920 - (-1280) = 3200 wide and 1080 - (-200) = 1280
        // high.
        EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 3200);
        EXPECT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), 1280);
        std::vector<Seen> seen;
        ASSERT_TRUE(EnumDisplayMonitors(nullptr, nullptr, &Collect, reinterpret_cast<LPARAM>(&seen)));
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].part.left, -1280);
        MONITORINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetMonitorInfoW(seen[0].monitor, &info));
        // The monitor listed first is not the primary here, so enumeration keeps the order of the
        // layout.
        EXPECT_EQ(info.dwFlags, 0u);
        ASSERT_TRUE(GetMonitorInfoW(seen[1].monitor, &info));
        EXPECT_EQ(info.dwFlags, static_cast<DWORD>(MONITORINFOF_PRIMARY));
        // Most overlap wins; off every monitor, the nearest or the primary.
        const RECT mostlyLeft{-300, 0, 100, 100};
        const RECT farLeft{-3000, 0, -2900, 100};
        EXPECT_EQ(MonitorFromRect(&mostlyLeft, MONITOR_DEFAULTTONULL), seen[0].monitor);
        EXPECT_EQ(MonitorFromRect(&farLeft, MONITOR_DEFAULTTONEAREST), seen[0].monitor);
        EXPECT_EQ(MonitorFromRect(&farLeft, MONITOR_DEFAULTTOPRIMARY), seen[1].monitor);
    }
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), platform::kScreenWidth);
    // With none marked primary the first is; an empty area puts the one
    // screen back.
    platform::SetMonitorLayout({{RECT{0, 0, 800, 600}, false}, {RECT{800, 0, 1600, 600}, false}});
    MONITORINFO info{};
    info.cbSize = sizeof info;
    const RECT first{10, 10, 20, 20};
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromRect(&first, MONITOR_DEFAULTTONULL), &info));
    EXPECT_EQ(info.dwFlags, static_cast<DWORD>(MONITORINFOF_PRIMARY));
    // The second rectangle has no width (5 to 5), which discards the whole list, the valid 800 x
    // 600 entry included. This call also undoes the layout set above, which no scope object would
    // remove.
    platform::SetMonitorLayout({{RECT{0, 0, 800, 600}, true}, {RECT{5, 5, 5, 9}, false}});
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), platform::kScreenWidth);
}

}  // namespace
