// The coloured static text.

#include "platform/oxstatic.h"

void COXStatic::SetTextColor(COLORREF color, BOOL redraw) {
    textColor_ = color;
    if (redraw && m_hWnd) Invalidate();
}
