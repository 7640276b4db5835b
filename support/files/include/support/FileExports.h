// The host's files and folders through the support library: the list of
// model files of its automatic tests, folder choice, names relative to a
// model file, the open and save dialogs, the library browser, the working
// folder, temporary folders and files, and shortcut targets.
//
// Texts are NUL-terminated wide strings. A returned text belongs to the
// library: the file dialogs, GetDirectory and CreateTempDirectory answer in
// the shared result text (SupportFrame.h); the others in a buffer of their
// own, valid until their next call. Every export runs on the host's
// user-interface thread.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

// The test-file list: the model files ("*.vm", any letter case) directly in
// a folder, sorted by name without regard to case.
VELTRA_C_EXPORT void ClearTestFileList();
// Fills the list from the folder; without one (null or empty) the folder is
// asked for first, and a cancelled choice gives 0 with the list empty.
// Otherwise 1, also when the folder holds no model file or cannot be read.
VELTRA_C_EXPORT int InitializeTestFileListForDirectory(const wchar_t* folder);
// The entry at the index, or null outside the list.
VELTRA_C_EXPORT const wchar_t* GetNthTestFile(int index);

// Asks for a folder ("Select a Folder"), starting at the first 260
// characters of the start folder; the chosen folder, or null when cancelled
// or when the choice is no folder.
VELTRA_C_EXPORT const wchar_t* SelectFolder(const wchar_t* startFolder);
// A file name that a model refers to, resolved beside the model file: an
// existing path that holds a separator stays as it is.
VELTRA_C_EXPORT const wchar_t* GetFileNameWithModelFileName(const wchar_t* fileName, const wchar_t* modelFileName);

// The open and save dialogs. The filter is pairs of a description and its
// patterns, each followed by '|', with one more '|' at the end; filter
// numbers count from 1. The read-only box is hidden and replacing an
// existing file is confirmed. The open dialog stores the chosen filter's
// number when `filterNumber` is not null; the save dialog preselects the
// filter it points at and stores the chosen one. The path, or null after
// Cancel (the shared result text is then unchanged).
VELTRA_C_EXPORT const wchar_t* FileOpenDialog(const wchar_t* title, const wchar_t* fileName, const wchar_t* folder,
                                              const wchar_t* defaultExtension, const wchar_t* filter,
                                              int* filterNumber);
VELTRA_C_EXPORT const wchar_t* FileSaveDialog(const wchar_t* title, const wchar_t* fileName, const wchar_t* folder,
                                              const wchar_t* defaultExtension, const wchar_t* filter,
                                              int* filterNumber);

// Opens the folder in the desktop's file browser (an open request with the
// folder as its one argument). A request that fails shows the box "failed
// to start explorer" with the folder as its caption. The first five
// arguments are not used. Always 0.
VELTRA_C_EXPORT int ShowLibraryBrowser(const void*, const void*, const void*, const void*, const void*,
                                       const wchar_t* folder);

// Makes the folder the process's working folder: 0, or -1 on failure.
VELTRA_C_EXPORT int ChangeDirectory(const wchar_t* folder);
// The process's working folder in the shared result text; also written into
// the buffer (at most size - 1 characters and a NUL) when one is given. A
// folder that does not fit the buffer, or cannot be read, writes nothing and
// leaves the shared text as it was.
VELTRA_C_EXPORT const wchar_t* GetDirectory(wchar_t* buffer, int size);
// A new, empty private folder ("qr" and six unique characters) in the
// temporary folder; the empty text when none can be made.
VELTRA_C_EXPORT const wchar_t* CreateTempDirectory();
// A new, empty file ("Vel", six unique characters, ".tmp") in the temporary
// folder, or null.
VELTRA_C_EXPORT const wchar_t* GetAutoRecoveryFileName();
// The target of a shortcut (a symbolic link); any other path comes back as
// it is.
VELTRA_C_EXPORT const wchar_t* ResolveIt(const wchar_t* path);
