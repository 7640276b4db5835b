// Strings and files for the host: the string slots of the model's string
// variables (model/StringSlots.h), file checks, the shared GUI library's
// update check, the units editor and the progress bar.
#pragma once

#include <wchar.h>

#include "model/StringSlots.h"
#include "platform/export.h"
#include "platform/types.h"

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
