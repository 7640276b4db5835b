// The progress bar, drawn into a window and checked on the window's image.

#include <gtest/gtest.h>

#include "host/HostStrings.h"
#include "platform/dc.h"
#include "platform/paint.h"
#include "platform/wnd.h"

namespace {

// A window that draws the bar whenever it paints.
class BarWindow : public CWnd {
public:
    int percent = 0;
    void OnPaint() {
        CPaintDC dc(this);
        ShowProgressBar(m_hWnd, percent);
    }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BarWindow, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

// A 300 x 100 window: the bar area is x 100..270, y 78..92.
class ProgressBar : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"progress", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr));
    }
    void TearDown() override { window.DestroyWindow(); }

    void Render(int percent, CBitmap& image) {
        window.percent = percent;
        EXPECT_TRUE(platform::RenderWindow(window.m_hWnd, &image));
    }

    BarWindow window;
    const COLORREF navy = RGB(0, 0, 0x80);
};

TEST_F(ProgressBar, TheBarGrowsWithThePercentInItsSunkenFrame) {
    struct Case {
        int percent;
        int filledUpTo;  // last x that is navy, or -1 for none
    };
    const Case cases[] = {{0, -1}, {50, 184}, {100, 269}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        CBitmap image;
        Render(c.percent, image);
        EXPECT_EQ(image.GetPixel(98, 85), GetSysColor(COLOR_BTNSHADOW));     // left edge of the frame
        EXPECT_EQ(image.GetPixel(150, 76), GetSysColor(COLOR_BTNSHADOW));    // top edge
        EXPECT_EQ(image.GetPixel(150, 94), GetSysColor(COLOR_BTNHIGHLIGHT)); // bottom edge
        EXPECT_EQ(image.GetPixel(272, 85), GetSysColor(COLOR_BTNHIGHLIGHT)); // right edge
        for (int x : {101, 150, 184, 185, 240, 269}) {
            SCOPED_TRACE(x);
            EXPECT_EQ(image.GetPixel(x, 85) == navy, x <= c.filledUpTo);
        }
        EXPECT_NE(image.GetPixel(150, 60), navy);  // above the area
    }
}

TEST_F(ProgressBar, ANegativePercentErasesAndAbove100DrawsNothing) {
    CBitmap erased;
    Render(-1, erased);
    for (int x : {98, 150, 272}) EXPECT_EQ(erased.GetPixel(x, 85), GetSysColor(COLOR_BTNFACE)) << x;

    CBitmap untouched;
    Render(101, untouched);
    EXPECT_NE(untouched.GetPixel(98, 85), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_NE(untouched.GetPixel(150, 85), navy);

    ShowProgressBar(nullptr, 50);  // no window: nothing
}

}  // namespace
