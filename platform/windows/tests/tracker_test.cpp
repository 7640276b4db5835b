// Rubber bands drawn and removed again by inverting, and the rectangle
// tracker following the mouse messages queued for its window; the one
// monitor.
#include <gtest/gtest.h>

#include "platform/tracker.h"
#include "platform/winapi.h"

namespace {

// A white 60 x 40 bitmap on a memory DC.
struct Canvas {
    // The bitmap that was selected before is kept for the destructor to put back.
    Canvas() {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(60, 40);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 60, 40, RGB(255, 255, 255));
    }
    // Members are destroyed in reverse order, the bitmap before the DC, so the bitmap must be
    // deselected here first.
    ~Canvas() { dc.SelectObject(old); }
    // Inverting white gives pure black, so this counts the pixels that are inverted an odd number
    // of times.
    int Black() {
        int count = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) count += dc.GetPixel(x, y) == RGB(0, 0, 0);
        return count;
    }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old;
};

}  // namespace

// A band is a corner with a signed width and height. {40, 30, -30, -20} covers the same area as
// {10, 10, 30, 20}, but its negative size makes it an inverted area instead of an outline. A band
// of zero size draws nothing, so it serves as the start and the end of a drag.
TEST(RubberBand, DrawnTwiceItIsGone) {
    using platform::RubberBand;
    Canvas c;
    RubberBand none{10, 10, 0, 0};
    RubberBand outline{10, 10, 30, 20}, inverted{40, 30, -30, -20};
    platform::MoveRubberBand(&c.dc, none, outline);
    int dots = c.Black();
    EXPECT_GT(dots, 10);                   // a dotted outline
    // A solid outline would have about 100 pixels, so fewer means it is dotted.
    EXPECT_LT(dots, 2 * (30 + 20));        // and no filling
    EXPECT_EQ(RGB(255, 255, 255), c.dc.GetPixel(25, 20));
    // To the inverted band: an inverted area, and the outline gone.
    platform::MoveRubberBand(&c.dc, outline, inverted);
    EXPECT_EQ(RGB(0, 0, 0), c.dc.GetPixel(25, 20));
    // The whole area is 30 x 20 = 600 pixels. Dots left over from the outline would show up as
    // white holes in it.
    EXPECT_GT(c.Black(), 20 * 20);
    platform::MoveRubberBand(&c.dc, inverted, none);
    EXPECT_EQ(0, c.Black());
}

TEST(CRectTracker, FollowsTheQueuedMouseMessages) {
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    struct Case {
        const char* name;
        // For WM_KEYDOWN the x of the point holds the key code instead of a position.
        std::vector<std::pair<UINT, POINT>> queued;
        BOOL allowInvert;
        BOOL tracked;
        RECT rect;
    };
    // Each drag starts at (10, 10), and the release gives the final corner: the first case ends at
    // (60, 45), not at the last move to (50, 40). Without allowInvert, the corners (10, 10) and
    // (2, 4) are swapped into {2, 4, 10, 10}.
    const Case cases[] = {
        {"a drag", {{WM_MOUSEMOVE, {30, 20}}, {WM_MOUSEMOVE, {50, 40}}, {WM_LBUTTONUP, {60, 45}}}, TRUE, TRUE,
         {10, 10, 60, 45}},
        {"up and left, inverted", {{WM_MOUSEMOVE, {2, 4}}, {WM_LBUTTONUP, {2, 4}}}, TRUE, TRUE, {10, 10, 2, 4}},
        {"up and left, normalised", {{WM_MOUSEMOVE, {2, 4}}, {WM_LBUTTONUP, {2, 4}}}, FALSE, TRUE, {2, 4, 10, 10}},
        {"a still click", {{WM_LBUTTONUP, {10, 10}}}, TRUE, FALSE, {0, 0, 0, 0}},
        {"Escape", {{WM_MOUSEMOVE, {30, 20}}, {WM_KEYDOWN, {VK_ESCAPE, 0}}, {WM_LBUTTONUP, {30, 20}}}, TRUE, FALSE,
         {0, 0, 0, 0}},
        {"no release", {{WM_MOUSEMOVE, {30, 20}}}, TRUE, FALSE, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The messages must be queued first, because TrackRubberBand reads them itself and does
        // not return until tracking ends.
        for (auto [message, at] : c.queued)
            window.PostMessage(message, message == WM_KEYDOWN ? at.x : 0,
                               message == WM_KEYDOWN ? 0 : MAKELPARAM(at.x, at.y));
        CRectTracker tracker;
        EXPECT_EQ(c.tracked, tracker.TrackRubberBand(&window, CPoint(10, 10), c.allowInvert));
        EXPECT_EQ(CRect(c.rect), tracker.m_rect);
        EXPECT_EQ(nullptr, CWnd::GetCapture());
        MSG left;
        // Escape ends tracking with the button release still queued. Left there, it would end the
        // next case's drag at once.
        while (PeekMessageW(&left, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    window.DestroyWindow();
}

// With no window to go by, only the nearest-monitor flag yields a monitor. GetMonitorInfoW needs
// cbSize filled in by the caller and fails on the zeroed structure.
TEST(Monitors, TheScreenIsTheOneMonitor) {
    HMONITOR monitor = MonitorFromWindow(nullptr, MONITOR_DEFAULTTONEAREST);
    ASSERT_NE(nullptr, monitor);
    EXPECT_EQ(nullptr, MonitorFromWindow(nullptr, MONITOR_DEFAULTTONULL));
    MONITORINFO info{};
    EXPECT_FALSE(GetMonitorInfoW(monitor, &info));  // no size given
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfoW(monitor, &info));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), info.rcMonitor.right);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), info.rcMonitor.bottom);
    EXPECT_EQ(static_cast<DWORD>(MONITORINFOF_PRIMARY), info.dwFlags);
}
