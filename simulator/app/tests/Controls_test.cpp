// The 32-bit scroll bar's mapping onto the system bar, and the colour-map
// button's gradient.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/ColorMapButton.h"
#include "app/MyScrollBar.h"
#include "platform/paint.h"
#include "platform/winapi.h"

namespace {

// A window of the library's own kind as the controls' parent: owner-drawn
// buttons draw through their parent's WM_DRAWITEM.
struct Host {
    CWnd window;
    // Controls in the tests are declared after their Host, so C++ destroys them first and this
    // window, their parent, last.
    Host() { window.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 100, nullptr, nullptr); }
    ~Host() { window.DestroyWindow(); }
    CWnd* Parent() { return &window; }
};

// Reads the position held by the system control itself, which for wide ranges is a scaled value,
// unlike bar.GetScrollPos().
int SystemPos(const CMyScrollBar& bar) { return ::GetScrollPos(bar.GetSafeHwnd(), SB_CTL); }

TEST(MyScrollBar, RangesMapOntoTheSystemBar) {
    Host host;
    CMyScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 300, 16), host.Parent(), 77));
    const struct {
        int minimum, maximum;
        int systemMaximum;
        int set, shown;          // SetScrollPos and what the system bar shows
        int thumb, fromThumb;    // a thumb position and the position it gives
    } cases[] = {
        {0, 100, 100, 40, 40, 70, 70},
        {0, 1000000, 32767, 500000, 16384, 32767, 1000000},
        {100000, 200000, 32767, 150000, 16384, 0, 100000},
        {0, 32767, 32767, 123, 123, 32767, 32767},
        {-50000, 50000, 32767, 0, 16384, 16384, 2},
    };
    // One bar serves all cases, so each range replaces the last and is set before the position.
    // For 0 to 1000000, position 500000 scales to 500000 * 32767 / 1000000 = 16383.5, shown as
    // 16384. Back from thumb 16384 in -50000 to 50000, the offset is about 50001.5, which gives 2.
    for (const auto& c : cases) {
        bar.SetScrollRange(c.minimum, c.maximum, FALSE);
        int minimum = 0, maximum = 0;
        bar.GetScrollRange(&minimum, &maximum);
        EXPECT_EQ(minimum, c.minimum);
        EXPECT_EQ(maximum, c.maximum);
        int systemMin = -1, systemMax = -1;
        ::GetScrollRange(bar.GetSafeHwnd(), SB_CTL, &systemMin, &systemMax);
        EXPECT_EQ(systemMax, c.systemMaximum) << c.maximum;
        bar.SetScrollPos(c.set, FALSE);
        EXPECT_EQ(bar.GetScrollPos(), c.set);
        EXPECT_EQ(SystemPos(bar), c.shown) << c.maximum;
        // The exact position must come back: in the last case 0 is returned, although the shown
        // 16384 would convert to 2.
        EXPECT_EQ(bar.SetScrollPosFromThumb(c.thumb, FALSE), c.set) << "the previous position";
        EXPECT_EQ(bar.GetScrollPos(), c.fromThumb) << c.maximum;
    }
    bar.SetScrollRange(0, 1000000, FALSE);
    bar.SetScrollPos(999990, FALSE);
    // Returns the position before the move; 999990 + 100 would pass the maximum, so it is held at
    // 1000000.
    EXPECT_EQ(bar.OffsetScrollPos(100, FALSE), 999990);
    EXPECT_EQ(bar.GetScrollPos(), 1000000) << "stops at the end";
    bar.OffsetScrollPos(-2000000, FALSE);
    EXPECT_EQ(bar.GetScrollPos(), 0);
    EXPECT_EQ(RoundHalfAway(16383.5), 16384);
    EXPECT_EQ(RoundHalfAway(-2.5), -3);
    EXPECT_EQ(RoundHalfAway(2.49), 2);
}

TEST(ColorMapButton, ColoursAreStretchedOrSqueezedOverTheWidth) {
    uint32_t table[256];
    // Red rises as blue falls, so all entries differ and a wrong index shows up as a wrong colour.
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uint32_t>(i) | (static_cast<uint32_t>(255 - i) << 16);
    for (int width : {128, 256, 512, 100}) {
        Host host;
        CColorMapButton button;
        ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, width, 20), host.Parent(), 5));
        button.SetColorTable(table);
        EXPECT_EQ(button.ColorTable()[200], table[200]);
        CBitmap image;
        ASSERT_TRUE(platform::RenderWindow(button.GetSafeHwnd(), &image));
        for (int x = 0; x < width; ++x) {
            // Integer division rounds down: at width 100, x = 99 gives 253, so entries 254 and 255
            // are not drawn.
            const int index = x * 256 / width;
            ASSERT_EQ(image.GetPixel(x, 10), static_cast<COLORREF>(table[index])) << "width " << width << " x " << x;
        }
        // The top right corner must carry the gradient too, with no border over it.
        EXPECT_EQ(image.GetPixel(width - 1, 0), static_cast<COLORREF>(table[(width - 1) * 256 / width]));
    }
}

}  // namespace
