// Remembered places of the editor's dialogs: a dialog saves its last window
// rectangle under its own name when its window goes and moves back there at
// the end of its set-up, in the application profile's section
// "DialogProps" (keys name + "XLeft", "XRight", "YTop", "YBottom").
//
// Threads: the user-interface thread only.
#pragma once

#include "platform/wnd.h"

// Stores the rectangle (screen pixels) of the dialog called `name`.
void SaveDialogPosition(const wchar_t* section, const wchar_t* name, const RECT& rect);
// Moves the dialog to its stored place; `rect` is its window rectangle taken
// just before the call, whose size it keeps.
void RestoreDialogPosition(CWnd* dialog, const wchar_t* section, const wchar_t* name, const RECT& rect);
