// A frameless top-level window of the tests whose paint handler runs the
// test's painter: what the painter draws into the window (through the
// window's device context) is what platform::RenderWindow captures.
#pragma once

#include <functional>

#include "platform/winapi.h"

namespace testing_support {

struct PaintedWindow {
    static std::function<void()>& Painter() {
        static std::function<void()> painter;
        return painter;
    }
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            if (Painter()) Painter()();
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    PaintedWindow(int width, int height) {
        WNDCLASSW cls{};
        cls.lpfnWndProc = Procedure;
        cls.lpszClassName = L"TestPaintedWindow";
        RegisterClassW(&cls);
        handle = CreateWindowExW(0, L"TestPaintedWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                                 nullptr, nullptr, nullptr);
    }
    ~PaintedWindow() {
        DestroyWindow(handle);
        Painter() = nullptr;
    }
    PaintedWindow(const PaintedWindow&) = delete;
    PaintedWindow& operator=(const PaintedWindow&) = delete;
    HWND handle;
};

}  // namespace testing_support
