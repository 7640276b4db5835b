// A memory DC drawing into a bitmap, filled with one colour: the canvas of
// the plot drawing tests. 96 pixels per inch as the screen, or another
// resolution taken from a printer of that resolution.
#pragma once

#include "platform/dc.h"

struct Canvas {
    CDC dc;
    CBitmap bitmap;
    Canvas(int w, int h, COLORREF fill = RGB(255, 255, 255), int dpi = 96) {
        if (dpi == 96) {
            dc.CreateCompatibleDC(nullptr);
        } else {
            HDC printer = platform::CreatePrinterDC(210, 297, false, L"", dpi);
            dc.CreateCompatibleDC(CDC::FromHandle(printer));
            DeleteDC(printer);
        }
        bitmap.CreateBitmap(w, h);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, fill);
    }
};
