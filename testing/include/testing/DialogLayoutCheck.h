// The check of a resizable dialog's layout: at a client size, every visible
// control lies whole inside the client area, with a width and height of at
// least 0, and apart from every other visible control, except a control
// that lies inside a group box or a tab control (the frame that holds it).
// Controls that are hidden (pages of a tab other than the shown one) are
// not looked at. A drop-down combo box counts with its closed box (21 pixels
// high): its window's height is that of its open list. LayoutFaultsWhileResized sizes the dialog as a person drags
// its frame: to its minimum tracking size and to sizes between that and its
// designed size, the width alone, the height alone and both together.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ctrlconst.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"

namespace testing_support {

namespace dialog_layout {

struct Control {
    int id = 0;
    RECT rect{};
    bool frame = false;  // a group box or a tab control
};

inline std::string RectText(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

inline bool IsFrame(HWND control) {
    wchar_t name[64] = {};
    GetClassNameW(control, name, 64);
    const std::wstring kind(name);
    if (kind == L"SysTabControl32") return true;
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    return kind == L"Button" && (style & 0xF) == BS_GROUPBOX;
}

// The dialog's visible direct children in client coordinates.
inline std::vector<Control> VisibleControls(HWND dialog) {
    std::vector<Control> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
        Control c;
        c.id = GetDlgCtrlID(child);
        GetWindowRect(child, &c.rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<LPPOINT>(&c.rect), 2);
        c.frame = IsFrame(child);
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        constexpr LONG kClosedComboHeight = 21;
        if (std::wstring(name) == L"ComboBox" && (GetWindowLongW(child, GWL_STYLE) & 3) != CBS_SIMPLE)
            c.rect.bottom = std::min(c.rect.bottom, c.rect.top + kClosedComboHeight);
        controls.push_back(c);
    }
    return controls;
}

inline bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

inline bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace dialog_layout

// The faults of the dialog's layout as it is now, one line each (empty: none).
inline std::vector<std::string> LayoutFaults(HWND dialog) {
    using namespace dialog_layout;
    std::vector<std::string> faults;
    RECT client{};
    GetClientRect(dialog, &client);
    const std::vector<Control> controls = VisibleControls(dialog);
    for (size_t i = 0; i < controls.size(); ++i) {
        const Control& a = controls[i];
        const std::string name = "control " + std::to_string(a.id) + " " + RectText(a.rect);
        if (a.rect.right < a.rect.left || a.rect.bottom < a.rect.top) faults.push_back(name + " has a negative size");
        if (!Inside(a.rect, client)) faults.push_back(name + " is not whole inside the client area " + RectText(client));
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Control& b = controls[j];
            if (!Overlap(a.rect, b.rect)) continue;
            if ((b.frame && Inside(a.rect, b.rect)) || (a.frame && Inside(b.rect, a.rect))) continue;
            faults.push_back(name + " overlaps control " + std::to_string(b.id) + " " + RectText(b.rect));
        }
    }
    return faults;
}

// Sizes the dialog (window size) by dragging its frame from its designed
// size `designed` down to its minimum tracking size and between, and gives
// the layout faults at each size reached, each line beginning with the
// window size. The dialog is left at its designed size.
inline std::vector<std::string> LayoutFaultsWhileResized(HWND dialog, SIZE designed) {
    MINMAXINFO info{};
    SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    const SIZE minimum{info.ptMinTrackSize.x, info.ptMinTrackSize.y};
    std::vector<SIZE> sizes;
    for (int step = 0; step <= 3; ++step) {
        const LONG w = minimum.cx + (designed.cx - minimum.cx) * step / 3;
        const LONG h = minimum.cy + (designed.cy - minimum.cy) * step / 3;
        sizes.push_back(SIZE{w, designed.cy});
        sizes.push_back(SIZE{designed.cx, h});
        sizes.push_back(SIZE{w, h});
    }
    std::vector<std::string> faults;
    for (const SIZE& size : sizes) {
        platform::user::Resize(dialog, size.cx, size.cy);
        RECT window{};
        GetWindowRect(dialog, &window);
        const std::string at =
            std::to_string(window.right - window.left) + " x " + std::to_string(window.bottom - window.top) + ": ";
        for (const std::string& fault : LayoutFaults(dialog)) faults.push_back(at + fault);
    }
    platform::user::Resize(dialog, designed.cx, designed.cy);
    return faults;
}

// The window size of a top-level window.
inline SIZE WindowSize(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace testing_support
