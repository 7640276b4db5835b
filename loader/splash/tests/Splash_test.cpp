// The splash window: its shape from the picture's alpha (read by Python as
// the independent side), its rendering, its place, its timer and its close
// on a key or mouse press.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "loader/Splash.h"
#include "loader/SplashScreenEx.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/process.h"
#include "platform/sync.h"
#include "platform/winapi.h"
#include "testing/ImageCompare.h"

namespace {

using loader::CSplashScreenEx;

std::string PictureFile() { return std::string(LOADER_SOURCE_DIR) + "/splash/resources/splash.png"; }

// Serves this thread's messages for up to `ms` or until `done` holds.
template <class Done>
void PumpMessages(int ms, Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done() && std::chrono::steady_clock::now() < end) {
        MSG msg;
        // Empties the queue before done is asked again. A window may be destroyed in here, so done
        // should test a handle and not the window's object.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    }
}

// The splash window of ShowSplashScreen, or null.
HWND SplashWindow() { return FindWindowW(loader::kSplashWindowClass, nullptr); }

// A splash window made as the loader makes it, but with the time given;
// the window owns the object.
CSplashScreenEx* MakeSplash(DWORD displayTime, DWORD style) {
    auto* splash = new CSplashScreenEx;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with a
    // result cannot do.
    EXPECT_TRUE(splash->CreateSplashWindow(CWnd::GetDesktopWindow(), nullptr, displayTime, style));
    EXPECT_TRUE(splash->LoadSplashPicture(L"ABOUTBOXPNG", L"RC_DATA"));
    return splash;
}

// Python prints the size on the first line, then for each row its number and the x of each pixel
// with non-zero alpha. The window's region is compared with that list pixel by pixel.
TEST(Splash, RegionIsThePixelsWhosAlphaPythonReadsAsNonZero) {
    platform::ProcessOptions options;
    options.arguments = {LOADER_PYTHON, "-c",
                         "import sys\n"
                         "from PIL import Image\n"
                         "im = Image.open(sys.argv[1]).convert('RGBA')\n"
                         "w, h = im.size\n"
                         "a = im.getchannel('A').load()\n"
                         "print(w, h)\n"
                         "for y in range(h):\n"
                         "    print(y, *[x for x in range(w) if a[x, y] != 0])\n",
                         PictureFile()};
    const platform::ProcessResult result = platform::RunProcess(options, 60000);
    ASSERT_TRUE(result.Succeeded()) << result.errorOutput;
    std::istringstream lines(result.output);
    int width = 0, height = 0;
    lines >> width >> height;
    ASSERT_EQ(width, 600);
    ASSERT_EQ(height, 242);
    std::map<int, std::set<int>> opaque;
    std::string line;
    // Takes the line end that reading the size left behind, so that the loop starts with the line
    // of row 0.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        int y = 0, x = 0;
        fields >> y;
        while (fields >> x)
            opaque[y].insert(x);
    }

    // The window is never shown here: loading the picture already sets the region. Display time 0
    // would start no timer either.
    CSplashScreenEx* splash = MakeSplash(0, loader::CSS_CENTERSCREEN);
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into a region that must already exist, hence the empty one above.
    // COMPLEXREGION means that the shape is more than one rectangle.
    ASSERT_EQ(GetWindowRgn(splash->GetSafeHwnd(), region), COMPLEXREGION);
    int mismatches = 0, inside = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool in = region.PtInRegion(x, y) != FALSE;
            inside += in;
            // A row without opaque pixels has no entry in the map; the index operator then makes
            // an empty set, and the whole row counts as outside.
            if (in != (opaque[y].count(x) != 0)) ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
    // More than 72600 of the 145200 pixels must lie inside, so two sides that agree on an empty
    // shape do not pass.
    EXPECT_GT(inside, width * height / 2);
    EXPECT_LT(inside, width * height) << "the rounded corners and the notch are cut out";
    // This also deletes the object, through PostNcDestroy.
    splash->DestroyWindow();
}

TEST(Splash, PicturesWithoutTransparencyOrWithoutOpaquePixels) {
    platform::Image opaque;
    ASSERT_TRUE(opaque.Create(40, 20, RGB(10, 20, 30)));
    EXPECT_EQ(loader::CreatePictureRegion(opaque), nullptr) << "the window stays rectangular";
    platform::Image clear;
    ASSERT_TRUE(clear.Create(40, 20));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            clear.SetPixel(x, y, RGB(0, 0, 0), 0);
    CRgn empty;
    // An empty region is still a handle, so Attach succeeds; null is kept for pictures without
    // transparency.
    ASSERT_TRUE(empty.Attach(loader::CreatePictureRegion(clear)));
    RECT box;
    EXPECT_EQ(empty.GetRgnBox(&box), NULLREGION);
    // One opaque run in the middle of a row, one at a row's end.
    clear.SetPixel(5, 3, RGB(0, 0, 0), 1);
    // Alphas 1 and 255 side by side form one run from 5 up to, not including, 7. The pixel at 39,
    // 19 is the last of the picture, where a run is ended by the width and not by a transparent
    // pixel.
    clear.SetPixel(6, 3, RGB(0, 0, 0), 255);
    clear.SetPixel(39, 19, RGB(0, 0, 0), 9);
    CRgn runs;
    ASSERT_TRUE(runs.Attach(loader::CreatePictureRegion(clear)));
    EXPECT_TRUE(runs.PtInRegion(5, 3) && runs.PtInRegion(6, 3) && runs.PtInRegion(39, 19));
    // The neighbours of the runs are outside: left of the start, at the exclusive right edge, and
    // in the rows above.
    EXPECT_FALSE(runs.PtInRegion(4, 3) || runs.PtInRegion(7, 3) || runs.PtInRegion(5, 2) || runs.PtInRegion(39, 18));
}

TEST(Splash, ShowSplashScreenPlacesTheWindowAndRendersThePicture) {
    loader::ShowSplashScreen();
    HWND window = SplashWindow();
    ASSERT_NE(window, nullptr);
    // Looks up the object attached to the handle; it is null when the window has none.
    auto* splash = static_cast<CSplashScreenEx*>(CWnd::FromHandlePermanent(window));
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    RECT rect;
    GetWindowRect(window, &rect);
    // No monitor origin is added, as the primary monitor is taken to start at 0, 0. With a client
    // area of 1920 x 1040 the place is 660, 399.
    EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXFULLSCREEN) - 600) / 2);
    EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYFULLSCREEN) - 242) / 2);
    EXPECT_EQ(rect.right - rect.left, 600);
    EXPECT_EQ(rect.bottom - rect.top, 242);
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    // The mask includes WS_EX_LAYERED but the expected value does not, so a layered window fails.
    EXPECT_EQ(exStyle & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_LAYERED),
              static_cast<DWORD>(WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    EXPECT_EQ(splash->DisplayTime(), 3000u);
    // 11 is CSS_FADEIN (1) + CSS_FADEOUT (2) + CSS_CENTERSCREEN (8).
    EXPECT_EQ(splash->Style(), 11u);
    // The load sets this rectangle to the whole picture, so the value also shows that the text
    // attributes were set after it.
    EXPECT_EQ(splash->TextRect(), CRect(10, 155, 167, 175));
    EXPECT_EQ(splash->TextColor(), RGB(255, 255, 255));
    EXPECT_EQ(splash->TextFormat(), static_cast<UINT>(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
    LOGFONTW font{};
    splash->TextFont().GetLogFont(&font);
    EXPECT_STREQ(font.lfFaceName, L"Arial");
    // The numbers are those of the program that runs the test, so only the fixed middle of the
    // text is checked.
    EXPECT_NE(splash->Text().find(L"  build:"), std::wstring::npos) << "\"major.minor.build  build:revision\"";

    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(window, &image));
    EXPECT_TRUE(image_compare::MatchesReference(image, std::string(LOADER_SOURCE_DIR) +
                                                           "/splash/tests/data/splash_window.png",
                                                200));
    // SplashWindow searches by class name alone, so a window left open here could be taken for
    // that of a later test.
    splash->DestroyWindow();
    EXPECT_EQ(SplashWindow(), nullptr);
}

// The splash lies in the middle of the primary monitor of the desktop it is
// shown on, whatever that monitor's size and place: on a screen of 1280 x
// 1024 it was placed as on one of 1920 x 1080, 660 pixels from the left.
TEST(Splash, ItIsCentredOnThePrimaryMonitor) {
    const struct {
        const char* what;
        std::vector<platform::MonitorLayoutEntry> monitors;
        RECT primary;
    } cases[] = {
        {"one screen of 1280 x 1024", {{RECT{0, 0, 1280, 1024}, true}}, RECT{0, 0, 1280, 1024}},
        {"one screen of 800 x 600", {{RECT{0, 0, 800, 600}, true}}, RECT{0, 0, 800, 600}},
        {"the primary right of another",
         {{RECT{0, 0, 1920, 1080}, false}, {RECT{1920, 200, 3200, 1224}, true}},
         RECT{1920, 200, 3200, 1224}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The layout holds for one pass of the loop; the checks after the loop expect the default
        // screen again.
        platform::ScopedMonitorLayout layout(c.monitors);
        EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), c.primary.right - c.primary.left);
        // The full-screen client height is 40 less than the monitor's, and the vertical centring
        // works with that smaller height.
        EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), c.primary.bottom - c.primary.top - 40);
        loader::ShowSplashScreen();
        HWND window = SplashWindow();
        ASSERT_NE(window, nullptr);
        RECT rect;
        GetWindowRect(window, &rect);
        // In the third case left is 1920 + (1280 - 600) / 2 = 2260 and top is 200 + (1024 - 40 -
        // 242) / 2 = 571. Leaving out the origin would put the window on the other monitor.
        EXPECT_EQ(rect.left, c.primary.left + (c.primary.right - c.primary.left - 600) / 2);
        EXPECT_EQ(rect.top, c.primary.top + (c.primary.bottom - c.primary.top - 40 - 242) / 2);
        EXPECT_GE(rect.left, c.primary.left);
        EXPECT_LE(rect.right, c.primary.right);
        DestroyWindow(window);
        EXPECT_EQ(SplashWindow(), nullptr);
    }
    // The one screen the windows have without a desktop: 1920 x 1080.
    EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 1040);
}

TEST(Splash, TimerClosesTheWindowWhenAMessageLoopServesIt) {
    // The two styles take the two branches of Hide: the fade and the plain SW_HIDE.
    for (DWORD style : {DWORD(loader::CSS_FADEIN | loader::CSS_FADEOUT), DWORD(loader::CSS_FADEIN)}) {
        CSplashScreenEx* splash = MakeSplash(60, style);
        splash->ShowSplash();
        // The handle is kept because the object deletes itself on closing; after the pump only the
        // handle may still be asked about.
        HWND window = splash->GetSafeHwnd();
        EXPECT_TRUE(IsWindowVisible(window));
        // 5000 ms is only the upper limit. The pump ends as soon as the 60 ms timer has closed the
        // window.
        PumpMessages(5000, [&] { return !IsWindow(window); });
        EXPECT_FALSE(IsWindow(window)) << "the window and its object are gone";
    }
}

TEST(Splash, NoTimerWithoutDisplayTimeAndClosingOnPressWithHideOnClick) {
    CSplashScreenEx* still = MakeSplash(0, loader::CSS_CENTERSCREEN);
    still->ShowSplash();
    HWND stillWindow = still->GetSafeHwnd();
    // done never holds, so messages are served for the full 150 ms and a timer started by mistake
    // would have time to fire.
    PumpMessages(150, [] { return false; });
    EXPECT_TRUE(IsWindow(stillWindow));

    // The message goes straight to PreTranslateMessage, since PumpMessages does not call it.
    MSG key{stillWindow, WM_KEYDOWN, VK_SPACE, 0, 0, {0, 0}};
    EXPECT_FALSE(still->PreTranslateMessage(&key)) << "without CSS_HIDEONCLICK a key goes on";
    EXPECT_TRUE(IsWindow(stillWindow));
    still->DestroyWindow();

    // A key, a button in the client area and a button outside it stand for the eight messages that
    // close the window.
    for (UINT message : {UINT(WM_KEYDOWN), UINT(WM_LBUTTONDOWN), UINT(WM_NCRBUTTONDOWN)}) {
        CSplashScreenEx* splash = MakeSplash(0, loader::CSS_HIDEONCLICK | loader::CSS_FADEOUT);
        splash->ShowSplash();
        HWND window = splash->GetSafeHwnd();
        // A mouse move is no press: it must pass through and leave the object alive for the next
        // call.
        MSG press{window, WM_MOUSEMOVE, 0, 0, 0, {0, 0}};
        EXPECT_FALSE(splash->PreTranslateMessage(&press));
        press.message = message;
        // This call deletes the object, so only the window handle is used afterwards.
        EXPECT_TRUE(splash->PreTranslateMessage(&press));
        EXPECT_FALSE(IsWindow(window));
    }
}

TEST(Splash, MissingPictureLeavesAnInvisibleWindowAndNoParentFails) {
    // It may live on the stack because a null parent returns before a window is made, and without
    // a window nothing deletes the object.
    CSplashScreenEx unparented;
    EXPECT_FALSE(unparented.CreateSplashWindow(nullptr, L"x", 10, 0));
    // Refused although the resource exists, since no parent was stored.
    EXPECT_FALSE(unparented.LoadSplashPicture(L"ABOUTBOXPNG", L"RC_DATA"));

    auto* splash = new CSplashScreenEx;
    ASSERT_TRUE(splash->CreateSplashWindow(CWnd::GetDesktopWindow(), L"text", 0, loader::CSS_CENTERSCREEN));
    EXPECT_FALSE(splash->LoadSplashPicture(L"NOSUCHPICTURE", L"RC_DATA"));
    EXPECT_EQ(splash->Picture(), nullptr);
    splash->ShowSplash();
    RECT rect;
    GetWindowRect(splash->GetSafeHwnd(), &rect);
    // The size comes from the picture alone, so the window is shown but covers nothing.
    EXPECT_EQ(rect.right - rect.left, 0);
    EXPECT_EQ(rect.bottom - rect.top, 0);
    splash->DestroyWindow();
}

}  // namespace
