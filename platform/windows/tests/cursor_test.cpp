// Cursors: standard and resource cursors, the current cursor, the nesting
// wait cursor and WM_SETCURSOR from a person's mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/cursor.h"
#include "platform/dc.h"
#include "platform/image.h"
#include "platform/resources.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ScriptedUiDriver.h"

namespace {

// The null instance asks for a predefined cursor. The tests compare the handles directly, which
// works because one id gives the same handle on each load.
HCURSOR Standard(LPCWSTR id) { return LoadCursorW(nullptr, id); }

// Puts the current cursor back after a test.
struct CursorScope {
    // Read when the scope is built, so a test must declare it before its first SetCursor;
    // otherwise it would put back a cursor that the test itself had set.
    HCURSOR saved = GetCursor();
    ~CursorScope() { SetCursor(saved); }
};

}  // namespace

TEST(Cursors, StandardCursorsHaveOneHandleEach) {
    const LPCWSTR ids[] = {IDC_ARROW, IDC_IBEAM,   IDC_WAIT,   IDC_CROSS,  IDC_UPARROW,     IDC_SIZENWSE, IDC_SIZENESW,
                           IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL, IDC_NO,    IDC_HAND,        IDC_APPSTARTING, IDC_HELP};
    CWinApp app(L"Cursors");
    // Handles met so far. Each new one is looked up before it is added, so two ids that shared a
    // handle would fail at the second.
    std::vector<HCURSOR> seen;
    for (LPCWSTR id : ids) {
        HCURSOR c = Standard(id);
        ASSERT_NE(nullptr, c);
        EXPECT_EQ(c, Standard(id));
        EXPECT_EQ(c, app.LoadStandardCursor(id));
        // A standard id is a small number carried in a pointer, so the cast gives back the number
        // that StandardCursorId reports.
        EXPECT_EQ(reinterpret_cast<UINT_PTR>(id), platform::StandardCursorId(c));
        EXPECT_FALSE(platform::CursorHotSpot(c, nullptr));  // no image
        EXPECT_EQ(seen.end(), std::find(seen.begin(), seen.end(), c));
        seen.push_back(c);
    }
    EXPECT_EQ(nullptr, Standard(MAKEINTRESOURCE(32000)));  // neither standard nor a resource
    EXPECT_EQ(nullptr, Standard(nullptr));
    EXPECT_EQ(nullptr, app.LoadCursor(6999));  // no such resource
}

// A cursor resource here is four bytes of hot spot, x then y as 16-bit values with the low byte
// first, followed by the encoded image. The test builds one good resource and several that break
// one rule each, and the broken ones must load as null.
TEST(Cursors, CursorResourcesAreImagesWithAHotSpot) {
    // A 12 x 10 cursor: blue with its hot spot at (3, 5).
    platform::Image image;
    ASSERT_TRUE(image.Create(12, 10, RGB(0, 0, 255)));
    std::string png;
    ASSERT_TRUE(image.Encode(platform::ImageFormat::Png, &png));
    // The explicit length 4 is needed because the bytes contain zeros: without it the string would
    // end after \x03. The strings are static like the entries, which hold only pointers into them.
    static const std::string good = std::string("\x03\x00\x05\x00", 4) + png;
    static const std::string outside = std::string("\x0c\x00\x00\x00", 4) + png;  // x = 12: past the image
    // Two bytes end before the y value, so the hot spot itself is incomplete.
    static const std::string shortData = std::string("\x01\x00", 2);
    static const std::string garbage = std::string("\x01\x00\x01\x00", 4) + "no image";
    static const platform::ResourceEntry entries[] = {
        {RT_CURSOR, MAKEINTRESOURCE(6001), 0, good.data(), good.size()},
        {RT_CURSOR, MAKEINTRESOURCE(6002), 0, outside.data(), outside.size()},
        {RT_CURSOR, MAKEINTRESOURCE(6003), 0, shortData.data(), shortData.size()},
        {RT_CURSOR, L"GARBAGE", 0, garbage.data(), garbage.size()},
        {RT_ICON, MAKEINTRESOURCE(6004), 0, png.data(), png.size()},  // an icon is no cursor
    };
    // Has to come before the first load below, since the ids 6001 to 6004 are found through these
    // entries.
    platform::ResourceRegistration registration(entries, std::size(entries));

    HCURSOR cursor = LoadCursorW(nullptr, MAKEINTRESOURCE(6001));
    ASSERT_NE(nullptr, cursor);
    EXPECT_EQ(cursor, LoadCursorW(nullptr, MAKEINTRESOURCE(6001)));  // shared
    POINT hot{};
    SIZE size{};
    ASSERT_TRUE(platform::CursorHotSpot(cursor, &hot, &size));
    EXPECT_EQ(3, hot.x);
    EXPECT_EQ(5, hot.y);
    EXPECT_EQ(12, size.cx);
    EXPECT_EQ(10, size.cy);
    // Zero tells a resource cursor from a standard one, whose id is never zero.
    EXPECT_EQ(0u, platform::StandardCursorId(cursor));
    CWinApp app(L"Cursors");
    EXPECT_EQ(cursor, app.LoadCursor(6001));
    EXPECT_NE(LoadIconW(nullptr, MAKEINTRESOURCE(6001)), cursor);  // cursors and icons of one id differ

    const LPCWSTR bad[] = {MAKEINTRESOURCE(6002), MAKEINTRESOURCE(6003), L"GARBAGE", MAKEINTRESOURCE(6004)};
    for (LPCWSTR name : bad) EXPECT_EQ(nullptr, LoadCursorW(nullptr, name));

    // The cursor's image draws like an icon.
    CBitmap target;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(target.CreateBitmap(20, 20, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&target);
    dc.FillSolidRect(0, 0, 20, 20, RGB(255, 255, 255));
    // Drawn at (2, 2) in its own size, the 12 x 10 image covers x from 2 to 13 and y from 2 to 11.
    // So (5, 5) is blue, while (15, 5) keeps the white background; stretching to a usual icon size
    // would colour it.
    EXPECT_TRUE(DrawIcon(dc.m_hDC, 2, 2, cursor));
    EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(5, 5));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(15, 5));
    dc.SelectObject(old);
}

TEST(Cursors, WaitCursorsNestAndTheLastEndRestores) {
    CursorScope restore;
    HCURSOR arrow = Standard(IDC_ARROW), wait = Standard(IDC_WAIT), beam = Standard(IDC_IBEAM);
    // Gives a known start, so that the next call must return null as the previous cursor.
    SetCursor(nullptr);
    EXPECT_EQ(nullptr, SetCursor(arrow));
    EXPECT_EQ(arrow, SetCursor(arrow));  // the previous one
    EXPECT_EQ(arrow, GetCursor());

    // Installed after the arrow was set, so the driver's list starts with the first wait cursor.
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    {
        CWaitCursor outer;
        EXPECT_EQ(wait, GetCursor());
        {
            CWaitCursor inner;
            // Replaces the picture only: the count of running waits stays 2, and Restore shows the
            // wait cursor again without adding to it.
            SetCursor(beam);  // say, a dialog came and went
            inner.Restore();
            EXPECT_EQ(wait, GetCursor());
            EXPECT_EQ(2, platform::WaitCursorCount());
        }
        EXPECT_EQ(wait, GetCursor());  // the outer wait still runs
    }
    EXPECT_EQ(arrow, GetCursor());
    EXPECT_EQ(0, platform::WaitCursorCount());
    // Only real changes are listed. The outer wait gives wait, SetCursor gives beam, Restore gives
    // wait and the last end gives arrow; the start and end of the inner wait change nothing and
    // add no entry.
    EXPECT_EQ((std::vector<HCURSOR>{wait, beam, wait, arrow}), driver.Cursors());

    // Through the application (and its override), and an end without a begin.
    struct CountingApp : CWinApp {
        CountingApp() : CWinApp(L"Waiting") {}
        std::vector<int> codes;
        // Notes the code and passes it on, so the base class still counts and sets the cursor
        // while the test sees each call.
        void DoWaitCursor(int code) override {
            codes.push_back(code);
            CWinApp::DoWaitCursor(code);
        }
    } app;
    ASSERT_EQ(&app, AfxGetApp());
    // An end with no wait running must leave the count at 0. Were it to drop to -1, the begin
    // below would only bring it back to 0, and the end of the nested wait would not leave the wait
    // cursor showing.
    app.EndWaitCursor();
    EXPECT_EQ(arrow, GetCursor());
    app.BeginWaitCursor();
    { CWaitCursor nested; }
    EXPECT_EQ(wait, GetCursor());
    app.EndWaitCursor();
    EXPECT_EQ(arrow, GetCursor());
    // In order: the stray end, the begin, the nested object's start and end, and the last end. The
    // middle pair shows that CWaitCursor goes through the application's override too.
    EXPECT_EQ((std::vector<int>{-1, 1, 1, -1, -1}), app.codes);
}

TEST(Cursors, DisplayCountPositionAndClipping) {
    // ShowCursor returns the new count, which starts at 0 here. The two hides and two shows
    // balance, so the count is 0 again for whatever runs next.
    EXPECT_EQ(-1, ShowCursor(FALSE));
    EXPECT_EQ(-2, ShowCursor(FALSE));
    EXPECT_EQ(-1, ShowCursor(TRUE));
    EXPECT_EQ(0, ShowCursor(TRUE));

    // Positions are held on a screen of 1920 x 1080 pixels, each axis by itself: -5 becomes 0,
    // 3000 becomes 1079 and 5000 becomes 1919.
    struct Case {
        int x, y;
        POINT expected;
    } free[] = {{100, 200, {100, 200}}, {-5, 3000, {0, 1079}}, {5000, -1, {1919, 0}}};
    POINT p{};
    for (const Case& c : free) {
        ASSERT_TRUE(SetCursorPos(c.x, c.y));
        ASSERT_TRUE(GetCursorPos(&p));
        EXPECT_EQ(c.expected.x, p.x);
        EXPECT_EQ(c.expected.y, p.y);
    }
    // Put in order, this is x from 100 to 300 and y from 100 to 200. The last case left the cursor
    // at (1919, 0), so clipping moves it to (299, 100): the right edge is outside the area, the
    // top edge inside.
    RECT clip{300, 200, 100, 100};  // given the wrong way round
    ASSERT_TRUE(ClipCursor(&clip));
    RECT got{};
    ASSERT_TRUE(GetClipCursor(&got));
    EXPECT_EQ(100, got.left);
    EXPECT_EQ(300, got.right);
    GetCursorPos(&p);  // moved inside at once
    EXPECT_EQ(299, p.x);
    EXPECT_EQ(100, p.y);
    // Only x lies outside the area and is raised to 100; y stays 150.
    SetCursorPos(0, 150);
    GetCursorPos(&p);
    EXPECT_EQ(100, p.x);
    EXPECT_EQ(150, p.y);
    // Null lifts the limit, which the move to (0, 0) proves; left in place it would hold the
    // cursor for later tests as well.
    ClipCursor(nullptr);
    SetCursorPos(0, 0);
    GetCursorPos(&p);
    EXPECT_EQ(0, p.x);
    EXPECT_FALSE(GetCursorPos(nullptr));
}

namespace {

// Global because the window procedure cannot see the test's locals. The test sets it for each case
// and clears it after the loop.
bool g_hostTakesCursor = false;

// A host window that sets the hand cursor itself when asked to.
LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // TRUE ends the handling, so no class cursor is set afterwards. The message also comes here
    // for the child controls, because their default handling offers it to the parent first.
    if (message == WM_SETCURSOR && g_hostTakesCursor) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

TEST(Cursors, MouseMovesSetTheClassCursorOfTheWindowUnderTheMouse) {
    CursorScope restore;
    // The class is registered with no cursor of its own, which is why the class value read below
    // is the arrow.
    WNDCLASSW cls{};
    cls.lpfnWndProc = &HostProc;
    cls.lpszClassName = L"CursorTestHost";
    ASSERT_NE(0, RegisterClassW(&cls));
    HWND host = CreateWindowExW(0, L"CursorTestHost", L"Host", WS_OVERLAPPED | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, host);
    // For a child window the menu argument is its control id; 11 is the id that the click further
    // down uses.
    HWND edit = CreateWindowExW(0, WC_EDIT, L"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, host,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(11)), nullptr, nullptr);
    HWND button = CreateWindowExW(0, WC_BUTTON, L"Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 50, 60, 20, host,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(12)), nullptr, nullptr);
    ASSERT_NE(nullptr, edit);
    ASSERT_NE(nullptr, button);
    auto arrow = reinterpret_cast<ULONG_PTR>(Standard(IDC_ARROW));
    EXPECT_EQ(arrow, GetClassLongPtrW(host, GCLP_HCURSOR));  // until the class gets its own
    // Returns the value it replaces, here the arrow.
    EXPECT_EQ(arrow, SetClassLongPtrW(host, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(Standard(IDC_CROSS))));
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(Standard(IDC_CROSS)), GetClassLongPtrW(host, GCLP_HCURSOR));

    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    SetCursor(nullptr);
    struct Case {
        HWND window;
        bool hostTakes;
        bool waiting;
        LPCWSTR expected;
    } cases[] = {
        {edit, false, false, IDC_IBEAM},   // the edit control's class
        {host, false, false, IDC_CROSS},   // the host's class cursor
        {button, false, false, IDC_ARROW},
        {edit, true, false, IDC_HAND},     // the parent decides first
        {edit, false, true, IDC_WAIT},     // a running wait cursor stays
    };
    for (const Case& c : cases) {
        g_hostTakesCursor = c.hostTakes;
        // The count goes up before the move and down after the check, so each case leaves no wait
        // running for the next one.
        if (c.waiting) platform::WaitCursor(1);
        EXPECT_TRUE(platform::user::MoveMouse(c.window, POINT{5, 5}));
        EXPECT_EQ(Standard(c.expected), GetCursor()) << platform::StandardCursorId(GetCursor());
        if (c.waiting) platform::WaitCursor(-1);
    }
    g_hostTakesCursor = false;
    POINT p{};
    GetCursorPos(&p);
    // The last case moved over the edit control, so the position must be its client point (5, 5)
    // in screen coordinates.
    POINT expected{5, 5};
    ClientToScreen(edit, &expected);
    EXPECT_EQ(expected.x, p.x);
    EXPECT_EQ(expected.y, p.y);

    // A click sets the cursor too.
    SetCursor(nullptr);
    EXPECT_TRUE(platform::user::Click(host, 11));
    EXPECT_EQ(Standard(IDC_IBEAM), GetCursor());
    std::vector<HCURSOR> seen = driver.Cursors();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(Standard(IDC_IBEAM), seen.back());
    // Destroys the child controls too. The handle is then stale, and moving the mouse over it must
    // report failure.
    DestroyWindow(host);
    EXPECT_FALSE(platform::user::MoveMouse(host, POINT{1, 1}));
}

TEST(Cursors, ClassesRegisteredWithACursorShowIt) {
    CursorScope restore;
    // Through the window-class call and through the framework's class
    // registration, which makes one class per combination.
    WNDCLASSW cls{};
    cls.lpfnWndProc = &DefWindowProcW;
    cls.lpszClassName = L"CursorTestWithHand";
    cls.hCursor = Standard(IDC_HAND);
    ASSERT_NE(0, RegisterClassW(&cls));
    // One style and cursor give one class name; another cursor gives another name. The name is
    // used again after later registrations, so it must not be overwritten by them.
    LPCWSTR cross = AfxRegisterWndClass(CS_DBLCLKS, Standard(IDC_CROSS));
    EXPECT_STREQ(cross, AfxRegisterWndClass(CS_DBLCLKS, Standard(IDC_CROSS)));
    EXPECT_STRNE(cross, AfxRegisterWndClass(CS_DBLCLKS, Standard(IDC_SIZEALL)));
    EXPECT_STREQ(L"AfxWnd", AfxRegisterWndClass(0));
    struct Case {
        LPCWSTR className;
        LPCWSTR expected;
    } cases[] = {{L"CursorTestWithHand", IDC_HAND}, {cross, IDC_CROSS}, {AfxRegisterWndClass(CS_DBLCLKS), IDC_ARROW}};
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    for (const Case& c : cases) {
        HWND w = CreateWindowExW(0, c.className, L"W", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 80, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(nullptr, w);
        EXPECT_EQ(reinterpret_cast<ULONG_PTR>(Standard(c.expected)), GetClassLongPtrW(w, GCLP_HCURSOR));
        // Clears what the previous case left, so the cursor seen next can only come from this
        // move.
        SetCursor(nullptr);
        EXPECT_TRUE(platform::user::MoveMouse(w, POINT{5, 5}));
        EXPECT_EQ(Standard(c.expected), GetCursor());
        DestroyWindow(w);
    }
    // Registered again without a cursor, the class shows the default one.
    cls.hCursor = nullptr;
    // Registering a name that is already taken succeeds here and replaces the class's cursor,
    // where plain Win32 would refuse it. No window of the class is left at this point.
    ASSERT_NE(0, RegisterClassW(&cls));
    HWND w = CreateWindowExW(0, L"CursorTestWithHand", L"W", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 80, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(Standard(IDC_ARROW)), GetClassLongPtrW(w, GCLP_HCURSOR));
    DestroyWindow(w);
}
