// The colour-picker button of the UI kits.

#include "platform/colorpicker.h"

#include "platform/dc.h"
#include "platform/winapi.h"

// Draws a button showing its current colour beside a drop-down arrow and lets a click change that
// colour. The click arrives in OnChildNotify, PickColor runs the palette modally below the button,
// and a pick goes through SetColor, whose repaint leads to DrawItem.
void COXColorPickerButton::SetColor(COLORREF color, BOOL redraw) {
    color_ = color;
    if (redraw && GetSafeHwnd()) Invalidate(TRUE);
}

BOOL COXColorPickerButton::PickColor() {
    if (!GetSafeHwnd()) return FALSE;
    // Pick destroys the palette's window when it ends, so this normally makes a new one for each
    // click.
    if (!picker_.GetSafeHwnd() && !picker_.Create(this)) return FALSE;
    RECT anchor;
    GetWindowRect(&anchor);
    picker_.SetSelectedColor(color_);
    if (!picker_.Pick(COXColorPickerCtrl::AlignBottom, anchor)) return FALSE;
    SetColor(picker_.GetSelectedColor());
    return TRUE;
}

BOOL COXColorPickerButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // PickColor returns only once the palette has closed, so the base class gets the notification
    // after the colour has changed.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) PickColor();
    return CButton::OnChildNotify(message, wParam, lParam, result);
}

void COXColorPickerButton::DrawItem(LPDRAWITEMSTRUCT item) {
    if (!item || !item->hDC) return;
    CDC dc;
    dc.Attach(item->hDC);
    RECT r = item->rcItem;
    const bool pushed = (item->itemState & ODS_SELECTED) != 0;
    dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(&r, GetSysColor(pushed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT),
                  GetSysColor(pushed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
    // The colour, framed, with the drop-down arrow beside it.
    const int arrow = 10;
    RECT swatch{r.left + 4, r.top + 4, r.right - 4 - arrow, r.bottom - 4};
    // A button 60 x 22 gets a swatch from (4, 4) to (46, 18); one 18 pixels wide or less has no
    // room and shows only the arrow.
    if (swatch.right > swatch.left && swatch.bottom > swatch.top) {
        const bool enabled = (item->itemState & ODS_DISABLED) == 0;
        dc.FillSolidRect(&swatch, enabled ? color_ : GetSysColor(COLOR_BTNFACE));
        CBrush frame(GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        dc.FrameRect(&swatch, &frame);
    }
    const int cx = r.right - 4 - arrow / 2, cy = (r.top + r.bottom) / 2;
    for (int i = 0; i < 3; ++i) {
        // LineTo leaves out its end point, so the rows are 5, 3 and 1 pixels long and form a
        // triangle pointing down.
        dc.MoveTo(cx - 2 + i, cy - 1 + i);
        dc.LineTo(cx + 3 - i, cy - 1 + i);
    }
    // The device context belongs to the sender of the message; without the detach, the CDC
    // destructor would delete it.
    dc.Detach();
}
