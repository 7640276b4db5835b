// A window's device context for drawing or measuring, released when it
// goes, also when the drawing throws.
#pragma once

#include "platform/dc.h"
#include "platform/winapi.h"

class PlotWindowDC {
public:
    explicit PlotWindowDC(HWND window) : window(window), hdc(::GetDC(window)) {
        if (hdc) dc.Attach(hdc);
    }
    ~PlotWindowDC() {
        if (!hdc) return;
        dc.Detach();
        ::ReleaseDC(window, hdc);
    }
    PlotWindowDC(const PlotWindowDC&) = delete;
    PlotWindowDC& operator=(const PlotWindowDC&) = delete;

    // Null when the window gave no context.
    CDC* Get() { return hdc ? &dc : nullptr; }
    HDC Handle() const { return hdc; }

private:
    HWND window;
    HDC hdc;
    CDC dc;
};
