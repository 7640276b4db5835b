// Strings and files for the host.
//
// String slots. A value of string type travels in a double as the address of
// a narrow text block: the double's 64 bits are the block's address (copied
// bit for bit, never converted as a number); 0 means no text. A text block
// is a fixed global memory block holding a NUL-terminated UTF-8 text, exactly
// its byte length plus one long. A block belongs to whoever holds the slot
// and is freed only by the release and reallocate exports. A slot holding
// an ordinary number names no block; any other slot passed to them must have
// been made by them.
#pragma once

#include <wchar.h>

#include "foundation/MyString.h"
#include "platform/export.h"
#include "platform/types.h"

// A new block holding a copy of the text (null counts as ""); its slot. The
// slot is 0 when no block could be had.
VELTRA_C_EXPORT double AllocateCharPointer(const char* text);
// The text of a slot (null for a slot holding no text).
VELTRA_C_EXPORT const char* DoubleToCharPointer(double slot);
// Frees the slot's block, when it has one.
VELTRA_C_EXPORT void ReleaseCharPointerFromDouble(double slot);
// Frees the slot's block, when it has one, and clears the slot.
VELTRA_C_EXPORT void ReleaseCharPointerFromDoubleAndClear(double* slot);
// Frees the slot's old block and returns a slot with a new block holding
// the text.
VELTRA_C_EXPORT double ReallocateCharPointer(double slot, const char* text);
// The same, and the slot is cleared until the caller stores the result.
VELTRA_C_EXPORT double ReallocateCharPointerAndClear(double* slot, const char* text);

// A new block holding the string's UTF-8 text; its slot.
VELTRA_EXPORT double AllocateCharPointerFromCString(const MyString& text);

// Files and folders ('/' and '\\' separate folders; a null path is empty).
// 1 when the path names an existing file or folder.
VELTRA_C_EXPORT int MyFileExists(const wchar_t* path);
// 1 when the path names an existing folder; trailing separators are ignored.
VELTRA_C_EXPORT int MyDirectoryExists(const wchar_t* path);
// 1 when the path names an existing file or folder; trailing separators are
// ignored.
VELTRA_C_EXPORT int MyFileOrDirectoryExists(const wchar_t* path);
// 1 when the file or folder exists and this process may read (write) it.
VELTRA_C_EXPORT int MyFileIsReadable(const wchar_t* path);
VELTRA_C_EXPORT int MyFileIsWritable(const wchar_t* path);
// Asks the shared GUI library (SharedGuiLibrary.h) to check for a newer
// product version now, as a check the user asked for: 1 unless the library
// answers its false code; 0 when the library or its entry point is missing.
VELTRA_C_EXPORT int CheckForUpdates(void);
// 1 when the shared GUI library's update check found a newer version; 0
// otherwise and when the library or its entry point is missing.
VELTRA_C_EXPORT int GetIsUpdateAvailable(void);
// Shows the units editor of the units editor library modally: 1 when it
// was closed with OK, else 0.
VELTRA_C_EXPORT int ShowQuantsUnitDialog(void);

// Waits 10 ms; prints nothing.
VELTRA_C_EXPORT void PrintTraceMessage(void);

// Draws a progress bar of `percent` (0 to 100) into the lower right corner
// of the window (170 x 14 pixels in a sunken frame, 30 pixels from the
// right, 8 from the bottom); a negative percent erases it; above 100, a
// null or dead window: nothing.
VELTRA_C_EXPORT void ShowProgressBar(HWND window, int percent);
