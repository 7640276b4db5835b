// The progress bar drawn into a host window.

#include "host/HostStrings.h"
#include "platform/dc.h"
#include "platform/messages.h"
#include "platform/winapi.h"

void ShowProgressBar(HWND window, int percent) {
    if (!window || !::IsWindow(window) || percent > 100) return;
    RECT screen;
    if (!::GetWindowRect(window, &screen)) return;
    POINT corner1{screen.right - 200, screen.top};
    POINT corner2{screen.right, screen.bottom};
    ::ScreenToClient(window, &corner1);
    ::ScreenToClient(window, &corner2);
    const int left = corner1.x;
    const int right = corner2.x - 30;
    const int top = corner2.y - 22;
    const int bottom = corner2.y - 8;
    if (left > right || top > bottom) return;

    HDC handle = ::GetDC(window);
    if (!handle) return;
    CDC dc;
    dc.Attach(handle);
    if (percent < 0) {
        CBrush face(GetSysColor(COLOR_BTNFACE));
        RECT area{left - 2, top - 2, right + 3, bottom + 3};
        dc.FillRect(&area, &face);
    } else {
        CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        CPen highlight(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        CBrush bar(RGB(0, 0, 0x80));
        CPen* previousPen = dc.SelectObject(&shadow);
        dc.MoveTo(left - 2, bottom + 1);
        dc.LineTo(left - 2, top - 2);
        dc.LineTo(right + 1, top - 2);
        dc.SelectObject(&highlight);
        dc.MoveTo(left - 2, bottom + 2);
        dc.LineTo(right + 2, bottom + 2);
        dc.LineTo(right + 2, top - 2);
        dc.SelectStockObject(NULL_PEN);
        CBrush* previousBrush = dc.SelectObject(&bar);
        dc.Rectangle(left, top, left + static_cast<int>(percent / 100.0 * (right - left)), bottom + 1);
        dc.SelectObject(previousBrush);
        dc.SelectObject(previousPen);
    }
    dc.Detach();
    ::ReleaseDC(window, handle);
}
