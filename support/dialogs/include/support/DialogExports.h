// The host's message boxes and small dialogs through the support library:
// each export builds its dialog, runs it modally on the calling (host)
// thread and hands back the answer. Texts are NUL-terminated wide strings.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

// The switch that lets the model-file reader show its version warning
// (initially 1); MyMessageBox does not consult it. Both answer the value.
VELTRA_C_EXPORT int SetAllowMessageBox(int value);
VELTRA_C_EXPORT int GetAllowMessageBox();

// A message box owned by the window when it is one, else (or when the owned
// box cannot be shown) without owner. The button that closed it, 0 on failure.
VELTRA_C_EXPORT int MyMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

// The "Get Name" dialog: the description above the initial text, the title
// as caption when not empty ("Get Name" otherwise), centred on the screen
// with the window-position flags (SWP_*). The entered text after OK (valid
// until the next call), null after Cancel. The first argument is not used.
VELTRA_C_EXPORT const wchar_t* MyQuestionDialog(const void*, const wchar_t* title, const wchar_t* description,
                                                const wchar_t* initialText, int positionFlags);

// The "Text input" dialog on the text, in the library's current font and
// font colour (FontExports.h). After OK the edited text with CR LF line ends
// in the shared result text; the dialog's font and colour become the
// library's. Null after Cancel, and nothing changes.
VELTRA_C_EXPORT const wchar_t* MyTextInputDialog(HWND parent, const wchar_t* title, const wchar_t* text);

// The choice-list dialog over the texts up to the first null pointer, the
// first one selected. The index of the chosen text after OK, -1 after Cancel.
VELTRA_C_EXPORT int MyListDialog(HWND parent, const wchar_t* title, const wchar_t* description,
                                 const wchar_t* const* texts, int positionFlags);

// The colour dialog, fully open, on the colour (red in the low byte). The
// 16 custom colours are kept in the library's profile ("color0" to
// "color15" under "tools\graph editor\colors", white until set), written
// only after OK. The chosen colour, or the initial one after Cancel.
VELTRA_C_EXPORT int MyChooseColor(int initialColor);
