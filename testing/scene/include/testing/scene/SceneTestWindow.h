// The GL window of the scene tests: a window of the given size with, when
// asked, a platform window, its device context and a WGL-shaped context that
// it makes current on the calling thread (the test's display must be open).
// Without a context MakeCurrent fails, as for a window that cannot draw.
#pragma once

#include <GL/gl.h>

#include "testing/scene/SceneGlContext.h"
#include "platform/dlgres.h"
#include "platform/wgl.h"
#include "platform/winapi.h"
#include "platform/winconst.h"
#include "scene/GLWindowAndDC.h"

namespace scene_test {

class TestGLWindow : public GLWindowAndDC {
public:
    TestGLWindow(GLManager* manager, int width, int height, bool withContext = false) : GLWindowAndDC(manager) {
        rect = MyRect(0, 0, width, height);
        if (!withContext) return;
        window = CreateWindowExW(0, WC_STATIC, L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                                 nullptr, nullptr);
        if (window) dc = GetDC(window);
    }
    ~TestGLWindow() override {
        if (context) {
            wglMakeCurrent(nullptr, nullptr);
            wglDeleteContext(context);
        }
        if (dc) ReleaseDC(window, dc);
        if (window) DestroyWindow(window);
    }

    int SetupPixelFormat(const PIXELFORMATDESCRIPTOR* descriptor) override {
        if (!dc) return 0;
        PIXELFORMATDESCRIPTOR request = descriptor ? *descriptor : WindowPixelFormat();
        return SetPixelFormat(dc, ChoosePixelFormat(dc, &request), &request) ? 1 : 0;
    }
    int SetupDefaultPixelFormat() override { return SetupPixelFormat(nullptr); }
    int CreateContext() override {
        if (!context && dc) context = wglCreateContext(dc);
        return context ? 1 : 0;
    }
    int MakeCurrent() override {
        ++madeCurrent;
        if (!context && !CreateContext()) return 0;
        return wglMakeCurrent(dc, context) ? 1 : 0;
    }
    int ReleaseCurrent() override { return 1; }
    void SwapBuffers() override {
        ++swaps;
        if (dc) ::SwapBuffers(dc);
    }
    int CreateOutlineFontLists(const wchar_t*, int, unsigned int) override { return 0; }

    int madeCurrent = 0;
    int swaps = 0;
    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
};

}  // namespace scene_test
