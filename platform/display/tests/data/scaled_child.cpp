// A program of the display tests that shows one window on the X display that
// DISPLAY names and tells what it sees, so that a test can look at a process
// whose connection opened with the server's resources it set (Xft.dpi):
//
//   display_scaled_child PNG
//
// It writes the window's picture (RenderWindow) to PNG, prints "shown W H X Y"
// with the primary monitor's size (SM_CXSCREEN, SM_CYSCREEN) and the screen
// position of the window's client area, then
// "click X Y" for every left button press in the window's client area, and
// ends with status 0 when the window is closed (1 without a display). It takes
// the locale its environment names, as a person's program does.
#include <clocale>
#include <cstdio>
#include <string>

#include "platform/display.h"
#include "platform/paint.h"
#include "platform/winapi.h"
#include "platform/winconst.h"

namespace {

LRESULT CALLBACK ScaledChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            CDC* cdc = CDC::FromHandle(dc);
            RECT c;
            GetClientRect(hwnd, &c);
            cdc->FillSolidRect(&c, RGB(250, 250, 240));
            CPen pen(PS_SOLID, 1, RGB(20, 90, 200));
            CPen* old = cdc->SelectObject(&pen);
            for (int x = 0; x < c.right; x += 7) {
                cdc->MoveTo(x, 0);
                cdc->LineTo(c.right - x, c.bottom);
            }
            cdc->SelectObject(old);
            cdc->TextOut(10, 10, L"Scaled 2x", 9);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_LBUTTONDOWN:
            std::printf("click %d %d\n", static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            std::fflush(stdout);
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::setlocale(LC_ALL, "");
    std::string error;
    if (!platform::ChooseDisplay(platform::DisplayKind::X11, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    WNDCLASSW cls{};
    cls.lpfnWndProc = &ScaledChildProc;
    cls.lpszClassName = L"DisplayScaledChild";
    RegisterClassW(&cls);
    HWND hwnd = CreateWindowExW(0, L"DisplayScaledChild", L"Scaled", WS_POPUP | WS_CAPTION | WS_SYSMENU, 100, 80, 300,
                                200, nullptr, nullptr, nullptr, nullptr);
    if (!platform::SaveWindowPng(hwnd, argv[1], &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    ShowWindow(hwnd, SW_SHOW);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    std::printf("shown %d %d %d %d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), static_cast<int>(origin.x),
                static_cast<int>(origin.y));
    std::fflush(stdout);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
