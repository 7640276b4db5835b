// The coloured static text of the UI kits: a static control whose text is
// drawn in a colour of its own.
#pragma once

#include "platform/controls.h"

class PLATFORM_API COXStatic : public CStatic {
public:
    // The text colour (black unless set); the control is redrawn when asked.
    void SetTextColor(COLORREF color, BOOL redraw = FALSE);
    COLORREF GetTextColor() const { return textColor_; }

private:
    COLORREF textColor_ = 0;
};
