// The ten mask-library exports of a profile generator (each generator
// defines them over its own description and wizard).
//
// The host hands in the element's type, implementation and heading texts
// (UTF-8), opens the wizard with ShowEditor and reads the regenerated texts
// back with the Get functions. A text handed out belongs to the library and
// stays valid until the next Get call. Every export but CloseEditor and
// RegisterReadyMessage first makes the library's description (with its
// defaults) when there is none.
//
// Threads: every export runs on the host's user-interface thread, which also
// runs the wizard's modal loop; nothing here locks.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

VELTRA_C_EXPORT void SetTarskTypeText(const char* text);
VELTRA_C_EXPORT const char* GetTarskTypeText();
// Stores the text and reads its settings block at once.
VELTRA_C_EXPORT void SetTarskImplementationText(const char* text);
VELTRA_C_EXPORT const char* GetTarskImplementationText();
VELTRA_C_EXPORT void SetTarskHeadingText(const char* text);
// The heading handed in; the empty text while the element shows the
// generated code instead of the wizard.
VELTRA_C_EXPORT const char* GetTarskHeadingText();
VELTRA_C_EXPORT const char* GetTarskIconText();
// The window, message and parameters posted when the user finishes the
// wizard; a null window posts nothing.
VELTRA_C_EXPORT void RegisterReadyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Reads the settings block and the type text's parameter values again and
// runs the wizard modally; the sheet's modal result. 0 at once while an
// earlier wizard's loop still runs.
VELTRA_C_EXPORT int ShowEditor();
// Deletes the editor and the description (the ready registration stays).
// Asked while the wizard runs, it is carried out when ShowEditor returns.
VELTRA_C_EXPORT void CloseEditor();
