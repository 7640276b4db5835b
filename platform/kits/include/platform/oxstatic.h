// The coloured static text of the UI kits: a static control whose text is
// drawn in a colour of its own, in its font or the bold form of it.
#pragma once

#include <memory>

#include "platform/controls.h"
#include "platform/dc.h"

class PLATFORM_API COXStatic : public CStatic {
public:
    COXStatic();
    ~COXStatic() override;

    // The text colour (black unless set); the control is redrawn when asked.
    void SetTextColor(COLORREF color, BOOL redraw = FALSE);
    COLORREF GetTextColor() const { return textColor_; }
    // The text in the bold form (weight 700) of the control's current font,
    // or in that font again.
    void SetFontBold(BOOL bold);
    BOOL IsFontBold() const { return bold_ != nullptr; }

protected:
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    COLORREF textColor_ = 0;
    std::unique_ptr<CFont> bold_;
};
