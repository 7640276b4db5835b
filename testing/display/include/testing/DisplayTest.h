// The fixture of tests that show windows on an X11 display: one private X
// server (Xvfb, the platform's own start code) per test program, chosen as
// the program's display before its first window, and a second connection
// that plays the person: pointer and keys through XTest, screenshots of
// windows, and what a window manager does to windows (moving and resizing
// them from outside). Tools that are started as the other side (xclip,
// xdotool, setxkbmap) reach the same server (RunTool). Without Xvfb or XTest
// the tests fail (they never skip).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/process.h"
#include "platform/types.h"

namespace testing_support {

// The pixels of a picture, 0xRRGGBB each, row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool operator==(const Picture& other) const = default;
};

// The picture of an image (alpha dropped).
Picture PictureOf(const CBitmap& image);
// Where two pictures of one size first differ, as "x,y: a != b" (empty when equal).
std::string FirstDifference(const Picture& a, const Picture& b);

class DisplayTest : public ::testing::Test {
public:
    // Starts the private server and chooses it for the program's windows,
    // once per test program (before any window is made). The caret does not
    // blink in these programs (SetCaretBlinkTime(INFINITE)).
    static void SetUpTestSuite();

protected:
    void SetUp() override;

    static const std::string& DisplayName();

    // The person's pointer and keys (XTest), each sent and synchronised with
    // the server.
    static void MoveTo(int x, int y);
    static void Press(unsigned button);
    static void Release(unsigned button);
    static void Click(int x, int y, unsigned button = 1);
    // A key by its keycode (the key's place on the keyboard, as the server's
    // keymap numbers it), pressed and released.
    static void Key(unsigned keycode, bool down);
    static void Tap(unsigned keycode);
    // Types text of lower-case letters, digits and the punctuation a US
    // keyboard types without Shift (. / - , ; = and space), key by key.
    static void Type(const std::string& text);
    // A key pressed with Ctrl held (Ctrl+A, Ctrl+C, ...).
    static void TapWithControl(unsigned long keysym);
    // The keycode of the key that types `keysym` in the current layout; 0 when none.
    static unsigned KeycodeOf(unsigned long keysym);

    // What the X window of a top-level window shows (XGetImage of the whole
    // window); false when it has no X window.
    static bool Screenshot(HWND top, Picture* picture);
    // What an X window shows (another program's, for example); false when
    // there is no such window.
    static bool ScreenshotOf(unsigned long xwindow, Picture* picture);
    // The window's picture as RenderWindow paints it.
    static Picture Rendered(HWND window);
    // The X window of a top-level window (0 for none).
    static unsigned long XWindowOf(HWND top);
    // Whether the server shows that X window now (viewable as the person's
    // connection sees it after a round trip), so that a click there reaches it.
    static bool XViewable(HWND top);
    // A window manager's move and resize of the X window, from outside.
    static void ResizeFromOutside(HWND top, int width, int height);
    // A window manager's close request (WM_DELETE_WINDOW) to an X window.
    static void CloseFromOutside(unsigned long xwindow);
    // The next _NET_WM_MOVERESIZE request that reached the window manager
    // (the person's connection watches the root window for them from the
    // program's start): its window, direction and pointer; false when none
    // came (bounded like PumpUntil; the caller's thread pumps meanwhile).
    struct MoveResizeRequest {
        unsigned long window = 0;
        long direction = -1;
        POINT at{0, 0};
    };
    static bool NextMoveResize(MoveResizeRequest* request);
    // The X window's geometry as the server has it.
    static bool XGeometry(HWND top, RECT* rect);
    // Whether the X window of `upper` lies above that of `lower` in the
    // server's stacking order (both shown top-level windows).
    static bool XAbove(HWND upper, HWND lower);

    // The name of the cursor the server shows now (XFixes), empty for a
    // cursor without a name.
    static std::string CursorName();
    // The window that owns a selection ("CLIPBOARD", "PRIMARY"), 0 for none.
    static unsigned long SelectionOwner(const char* selection);
    // This process's environment with DISPLAY and XAUTHORITY of the server.
    static platform::Environment ToolEnvironment();
    // Runs a tool against the server (DISPLAY and XAUTHORITY set), with a
    // bound on its time; its result.
    static platform::ProcessResult RunTool(const std::vector<std::string>& arguments, const std::string& input = {},
                                           int timeoutMs = 20000);
    // Waits for a window whose name matches the pattern (xdotool search
    // --sync); its result. A search that met a window going away while it
    // read it (xdotool stops with BadWindow) is made again.
    static platform::ProcessResult SearchWindowByName(const std::string& pattern, int timeoutMs = 20000);

    // Pumps the calling thread's messages until the condition holds (a
    // bound of 20 s only ends a test that would hang); whether it held.
    static bool PumpUntil(const std::function<bool()>& done);
    // Pumps until the server has handled everything sent so far and the
    // thread's queue is empty (pictures presented).
    static void Settle();

    // Plays the person from inside the next modal loop of the calling thread
    // (a message box, a common dialog, a popup menu that the test then
    // calls): a timer of the thread runs the steps in turn, each again until
    // it returns true (its condition held and it acted). A step that does not
    // get there within 20 s fails the test and the loop is cancelled
    // (WM_CANCELMODE to the capture, IDCANCEL to the active window).
    static void WhileModal(std::vector<std::function<bool()>> steps);
    // Another program takes the keyboard focus (the person's connection
    // gives it to no window).
    static void FocusElsewhere();
    // Waits until the server has given the keyboard focus to the X window of
    // `top` (bounded like PumpUntil); whether it has.
    static bool WaitForXFocus(HWND top);
};

}  // namespace testing_support
