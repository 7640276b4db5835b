/*
 * Paints a table of 256 colours as vertical stripes across a button, whatever its width.
 */
#include "app/ColorMapButton.h"

#include <algorithm>
#include <cmath>

CColorMapButton::CColorMapButton() { std::fill(std::begin(colors), std::end(colors), 0u); }

void CColorMapButton::SetColorTable(const uint32_t* table) {
    if (!table) return;
    std::copy(table, table + 256, colors);
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void CColorMapButton::DrawItem(LPDRAWITEMSTRUCT item) {
    if (!item || !item->hDC) return;
    CRect window;
    GetWindowRect(&window);
    const int width = window.Width();
    const int height = window.Height();
    if (width < 1) return;
    CDC* dc = CDC::FromHandle(item->hDC);
    for (int i = 0; i < width; ++i) {
        // Spreads the table over the width: at 512 pixels each entry fills two columns, at 100 the
        // last column shows entry 253.
        const int index = static_cast<int>(std::floor(i * 256.0 / width));
        dc->FillSolidRect(i, 0, 1, height, static_cast<COLORREF>(colors[std::min(index, 255)] & 0xFFFFFF));
    }
}
