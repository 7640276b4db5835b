// Remembered places of the editor's dialogs: a dialog saves its last window
// rectangle under its own name when its window goes and moves back there at
// the end of its set-up, in the application profile's section
// "DialogProps" (keys name + "XLeft", "XRight", "YTop", "YBottom", in
// ten-thousandths of the primary screen's width or height).
//
// Threads: the user-interface thread only.
#pragma once

#include "platform/wnd.h"

// Stores the rectangle (screen pixels) of the dialog called `name`, as if
// moved onto the screen: one sticking out at the left or top is shifted right
// or down, one sticking out at the right or bottom left or up (not beyond the
// left or top edge), one larger than the screen is cut to it. Nothing without
// an application object.
void SaveDialogPosition(const wchar_t* section, const wchar_t* name, const RECT& rect);
// Moves the dialog's top-left corner to its stored place; `rect` is its window
// rectangle taken just before the call, whose size it keeps. A side whose
// entry is missing or unreadable keeps its current place. No move onto the
// screen: values set by hand are used as they stand. Nothing without an
// application object.
void RestoreDialogPosition(CWnd* dialog, const wchar_t* section, const wchar_t* name, const RECT& rect);

// The four values SaveDialogPosition stores for `rect` on a width x height
// screen (left, top, right, bottom in ten-thousandths).
RECT DialogPositionFractions(const RECT& rect, int width, int height);
