// What the UI kits' colour edit needs of the edit control beyond its
// messages: the colour its text is drawn in.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

namespace platform::detail {

// Draws the edit's text in `color` while it is enabled (`own` false: in the
// system's window-text colour again) and repaints it. FALSE for a window that
// is no edit control.
PLATFORM_API BOOL SetEditTextColor(HWND edit, bool own, COLORREF color);

}  // namespace platform::detail
