// The fixture of scene tests that read back what the OpenGL calls did: a small
// window on the test display with a current context for the length of a test,
// the model-view matrix selected.
#pragma once

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "platform/dlgres.h"
#include "platform/wgl.h"
#include "platform/winapi.h"
#include "platform/winconst.h"
#include "testing/GlDisplayTest.h"

namespace scene_test {

// An RGBA, double-buffered window format with a depth buffer.
inline PIXELFORMATDESCRIPTOR WindowPixelFormat() {
    PIXELFORMATDESCRIPTOR request{};
    request.nSize = sizeof request;
    request.nVersion = 1;
    request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    request.iPixelType = PFD_TYPE_RGBA;
    request.cColorBits = 32;
    request.cDepthBits = 24;
    return request;
}

class GlContextTest : public testing_support::GlDisplayTest {
protected:
    void SetUp() override {
        GlDisplayTest::SetUp();
        window = CreateWindowExW(0, WC_STATIC, L"", WS_POPUP | WS_VISIBLE, 0, 0, 32, 32, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_TRUE(window);
        dc = GetDC(window);
        PIXELFORMATDESCRIPTOR request = WindowPixelFormat();
        ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &request), &request));
        context = wglCreateContext(dc);
        ASSERT_TRUE(context);
        ASSERT_TRUE(wglMakeCurrent(dc, context));
        glMatrixMode(GL_MODELVIEW);
    }
    void TearDown() override {
        if (context) {
            wglMakeCurrent(nullptr, nullptr);
            wglDeleteContext(context);
        }
        if (dc) ReleaseDC(window, dc);
        if (window) DestroyWindow(window);
    }

    static void ModelView(double out[16]) { glGetDoublev(GL_MODELVIEW_MATRIX, out); }

    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
};

}  // namespace scene_test
