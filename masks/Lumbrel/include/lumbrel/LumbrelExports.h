// The mask-library exports of the motion-profile library and the library
// state behind them.
//
// The host hands in the element's type and implementation texts (UTF-8; a
// null text is the empty text), which the library's one document reads at
// once; the Get exports generate their texts from that document. A returned
// text belongs to the library and stays valid until the next Get export. The
// heading text is empty both ways; CloseEditor does nothing, since the wizard
// is modal and nothing of it outlives ShowEditor. Every export first sets the
// application up, once.
//
// Threads: every export runs on the host's user-interface thread, which also
// runs the wizard's modal loop; nothing here locks.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

VELTRA_C_EXPORT const char* GetTarskIconText();
VELTRA_C_EXPORT const char* GetTarskTypeText();
VELTRA_C_EXPORT const char* GetTarskImplementationText();
VELTRA_C_EXPORT const char* GetTarskHeadingText();
VELTRA_C_EXPORT void SetTarskTypeText(const char* text);
VELTRA_C_EXPORT void SetTarskImplementationText(const char* text);
VELTRA_C_EXPORT void SetTarskHeadingText(const char* text);
VELTRA_C_EXPORT void CloseEditor();
// Runs the wizard modally over the document; returns when it has ended. A
// call from inside the running wizard returns at once.
VELTRA_C_EXPORT void ShowEditor();
// The window, message and parameters posted when the user finishes the
// wizard; replaces an earlier registration.
VELTRA_C_EXPORT void RegisterReadyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

namespace lumbrel {

class Lumbrel;

// The library's one document, which keeps the profile between two wizards.
Lumbrel& WizardDocument();

// Posts the registered ready message when its window still exists; nothing
// otherwise. Only Finish on the finish page calls it.
void PostReadyMessage();

// The built-in icon text (505 characters, 18 lines, no final line feed).
const wchar_t* IconText();

}  // namespace lumbrel
