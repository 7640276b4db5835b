// GL windows on an X11 display: a window with a pixel format shows its
// frames through an X child window of its own, shaped to what its ancestors
// leave visible, and the screen still shows exactly what RenderWindow paints.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/dc.h"
#include "platform/wgl.h"
#include "platform/winapi.h"
#include "platform/winconst.h"
#include "testing/DisplayTest.h"

#include <GL/gl.h>

using testing_support::DisplayTest;
using testing_support::FirstDifference;
using testing_support::Picture;

namespace {

// Clears to one colour and draws a yellow square into the lower left
// quarter; the frame's pixels are known exactly.
void DrawGlTestFrame(int width, int height, float red, float green, float blue) {
    glViewport(0, 0, width, height);
    glClearColor(red, green, blue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1.0f, 1.0f, 0.0f);
    glBegin(GL_QUADS);
    glVertex2i(0, 0);
    glVertex2i(width / 2, 0);
    glVertex2i(width / 2, height / 2);
    glVertex2i(0, height / 2);
    glEnd();
}

PIXELFORMATDESCRIPTOR GlTestRequest() {
    PIXELFORMATDESCRIPTOR d{};
    d.nSize = sizeof d;
    d.nVersion = 1;
    d.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    d.iPixelType = PFD_TYPE_RGBA;
    d.cColorBits = 32;
    d.cDepthBits = 24;
    return d;
}

// A frame (grey client area) holding a panel, and in the panel a GL window
// with its own context.
class DisplayGl : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // The frames are compared pixel by pixel: Mesa's software rasteriser.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        top = CreateWindowExW(0, WC_STATIC, L"GL", WS_POPUP | WS_CAPTION | WS_VISIBLE, 140, 110, 420, 320, nullptr,
                              nullptr, nullptr, nullptr);
        panel = CreateWindowExW(0, WC_STATIC, L"", WS_CHILD | WS_VISIBLE, 20, 20, 300, 220, top, nullptr, nullptr,
                                nullptr);
        gl = CreateWindowExW(0, WC_STATIC, L"", WS_CHILD | WS_VISIBLE, 10, 10, 200, 150, panel, nullptr, nullptr,
                             nullptr);
        dc = GetDC(gl);
        const PIXELFORMATDESCRIPTOR request = GlTestRequest();
        ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &request), &request));
        context = wglCreateContext(dc);
        ASSERT_NE(context, nullptr);
        // The frame is on the screen first, so GL draws on it from the start.
        Settle();
        ASSERT_NE(XWindowOf(top), 0u);
        ASSERT_TRUE(wglMakeCurrent(dc, context));
    }
    void TearDown() override {
        wglMakeCurrent(nullptr, nullptr);
        if (context) wglDeleteContext(context);
        if (dc) ReleaseDC(gl, dc);
        if (top) DestroyWindow(top);
    }
    // Draws a frame of the GL window's client size and swaps it.
    void Draw(float red, float green, float blue) {
        RECT c;
        GetClientRect(gl, &c);
        ASSERT_TRUE(wglMakeCurrent(dc, context));
        DrawGlTestFrame(c.right, c.bottom, red, green, blue);
        ASSERT_TRUE(SwapBuffers(dc));
    }
    // The screen's pixel at a client point of the GL window.
    uint32_t ShownAt(int x, int y) {
        Picture shown;
        if (!Screenshot(top, &shown)) return 0xFFFFFFFFu;
        POINT p{x, y};
        ClientToScreen(gl, &p);
        RECT r;
        GetWindowRect(top, &r);
        return shown.pixels[static_cast<size_t>(p.y - r.top) * static_cast<size_t>(shown.width) + (p.x - r.left)];
    }
    bool ScreenIsRendered() {
        Picture shown;
        return Screenshot(top, &shown) && FirstDifference(shown, Rendered(top)).empty();
    }

    HWND top = nullptr, panel = nullptr, gl = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
};

// The GL window's frame is on its X window as soon as it is swapped (before
// the window's painting ran), and the whole window then shows exactly what
// RenderWindow paints, the frame included.
TEST_F(DisplayGl, GlWindowShowsItsFrame) {
    Draw(0.0f, 0.0f, 1.0f);
    Settle();
    EXPECT_EQ(ShownAt(150, 20), 0x0000FFu);   // the clear colour
    EXPECT_EQ(ShownAt(20, 130), 0xFFFF00u);   // the square, lower left
    Picture shown;
    ASSERT_TRUE(Screenshot(top, &shown));
    EXPECT_EQ(FirstDifference(shown, Rendered(top)), "");

    // A second frame shows at once: the swap put it on the screen, no
    // painting of the window's picture in between.
    Draw(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(ShownAt(150, 20), 0xFF0000u);
    EXPECT_EQ(ShownAt(20, 130), 0xFFFF00u);
    Settle();
    EXPECT_TRUE(ScreenIsRendered());
}

// The frame survives another window over it: the lost part is painted back
// from the last frame.
TEST_F(DisplayGl, CoveredFrameComesBack) {
    Draw(0.0f, 0.6f, 0.2f);
    Settle();
    RECT r;
    GetWindowRect(gl, &r);
    HWND cover = CreateWindowExW(0, WC_STATIC, L"", WS_POPUP | WS_BORDER | WS_VISIBLE, r.left + 30, r.top + 20, 120,
                                 90, nullptr, nullptr, nullptr, nullptr);
    Settle();
    ASSERT_NE(XWindowOf(cover), 0u);
    DestroyWindow(cover);
    EXPECT_TRUE(PumpUntil([&] { return ScreenIsRendered(); }));
    EXPECT_EQ(ShownAt(150, 20), 0x009933u);
}

// Where the GL window reaches outside its parent's client area, the screen
// shows the parent's picture there, as RenderWindow does; moved, resized,
// hidden and shown again, the screen follows.
TEST_F(DisplayGl, ChildWindowFollowsItsPlaceAndAncestors) {
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"inside its parent", [] {}},
        {"partly outside its parent",
         [&] { SetWindowPos(gl, nullptr, 180, 120, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE); }},
        {"resized", [&] { SetWindowPos(gl, nullptr, 30, 40, 240, 120, SWP_NOZORDER | SWP_NOACTIVATE); }},
        {"its parent moved", [&] { SetWindowPos(panel, nullptr, 60, 30, 300, 220, SWP_NOZORDER | SWP_NOACTIVATE); }},
        {"hidden", [&] { ShowWindow(gl, SW_HIDE); }},
        {"shown again", [&] { ShowWindow(gl, SW_SHOW); }},
    };
    float shade = 0.2f;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        if (IsWindowVisible(gl)) Draw(shade, 0.3f, 0.8f);
        shade += 0.1f;
        Settle();
        Picture shown;
        ASSERT_TRUE(Screenshot(top, &shown));
        EXPECT_EQ(FirstDifference(shown, Rendered(top)), "");
    }
}

// A thread other than the window's owner draws and swaps while the owner
// handles its messages (painting, placing the child window): each frame is
// on the screen, and the screen is what RenderWindow paints.
TEST_F(DisplayGl, FramesOfAnotherThreadShow) {
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    std::atomic<int> swapped{0};
    std::atomic<bool> go{false};
    std::thread renderer([&] {
        if (!wglMakeCurrent(dc, context)) return;
        for (int frame = 0; frame < 3; ++frame) {
            while (!go.load()) std::this_thread::yield();
            go = false;
            DrawGlTestFrame(200, 150, 0.0f, 0.25f * static_cast<float>(frame + 1), 0.5f);
            if (SwapBuffers(dc)) ++swapped;
        }
        wglMakeCurrent(nullptr, nullptr);
    });
    const uint32_t greens[] = {0x004080u, 0x008080u, 0x00BF80u};
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        go = true;
        EXPECT_TRUE(PumpUntil([&] { return swapped.load() == frame + 1 && ScreenIsRendered(); }));
        EXPECT_EQ(ShownAt(150, 20), greens[frame]);
    }
    renderer.join();
}

}  // namespace
