// The host side of mask libraries: libraries loaded at run time by file
// name that show an editor for a model element and produce its description
// texts. One process-wide table holds an entry per loaded library; an
// entry's index is its slot, never reused, and the host's handle.
//
// Texts cross as wide texts with the host and as UTF-8 with the library
// (copied at once both ways). A getter's answer is the calling thread's
// result text, valid until that thread's next getter call or the exit
// clean-up. The library's functions are looked up at each call; one it
// lacks is skipped (getters then answer with the text the host gave last).
//
// Threads: one mutex guards the table and the entries and is never held
// while a library function runs, because a library's "ShowEditor" may run a
// modal loop in which the host calls again. A library is unloaded only when
// no call into it is in progress: a clear asked for while the entry is busy
// (references, or an editor call running) waits for the end of the next
// editor call that leaves it idle, or for the exit clean-up.
#pragma once

#include <stddef.h>
#include <wchar.h>

#include "platform/export.h"
#include "platform/types.h"

// Loads the library (by path; the working folder stays) into a new entry;
// its index, -1 when it does not load.
VELTRA_C_EXPORT int DllMaskCreateEntry(const wchar_t* name, const char* dllFileName);
// The lowest index whose name equals the text exactly; -1 for none.
VELTRA_C_EXPORT int DllMaskGetIndexFromName(const wchar_t* name);
VELTRA_C_EXPORT void DllMaskAddReference(int index);
VELTRA_C_EXPORT void DllMaskReleaseReference(int index);
// Closes the library's editor, lets it delete its contents and unloads it;
// on a busy entry only marks the clear as pending.
VELTRA_C_EXPORT void DllMaskClearEntry(int index);
VELTRA_C_EXPORT void DllMaskSetModelFileName(int index, const wchar_t* fileName);
VELTRA_C_EXPORT void DllMaskSetTarskIconText(int index, const wchar_t* text);
VELTRA_C_EXPORT const wchar_t* DllMaskGetTarskIconText(int index);
VELTRA_C_EXPORT void DllMaskSetTarskTypeText(int index, const wchar_t* text);
VELTRA_C_EXPORT const wchar_t* DllMaskGetTarskTypeText(int index);
VELTRA_C_EXPORT void DllMaskSetTarskHeadingText(int index, const wchar_t* text);
// Null also for an empty heading.
VELTRA_C_EXPORT const wchar_t* DllMaskGetTarskHeadingText(int index);
VELTRA_C_EXPORT void DllMaskSetTarskImplementationText(int index, const wchar_t* text);
VELTRA_C_EXPORT const wchar_t* DllMaskGetTarskImplementationText(int index);
// Null also for an empty text.
VELTRA_C_EXPORT const wchar_t* DllMaskGetFullTarskText(int index);
// The library's answer; 0 when it has no such function.
VELTRA_C_EXPORT int DllMaskGetPasteInParent(int index);
VELTRA_C_EXPORT void DllMaskShowEditor(int index);
VELTRA_C_EXPORT void DllMaskCloseEditor(int index);
// Handed on to the library, which posts the message when the user finishes
// its editor.
VELTRA_C_EXPORT void DllMaskRegisterReadyMessage(int index, HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam);

// Deletes every entry (unloading its library; no library function is
// called) and empties the table and the result texts: the first step of the
// library's stop, and again as the library is unloaded.
VELTRA_EXPORT void DllMaskDeleteAllEntries();
