// Files and folders: existence, size, creating folder chains and the
// working folder. Paths follow PathHelpers.h: '/' and '\\' both separate
// folders (a '\\' reaches the file system as '/').
#pragma once

#include <string>

#include "foundation/MyString.h"

// 1 when the file system reports status for the path (file or folder).
int FileExists(const wchar_t* path);

// The size in bytes, or -1 when the status cannot be read or the size does
// not fit 32 bits.
int GetFileSizeByName(const wchar_t* path);

// 1 when the path names an existing folder; trailing separators are ignored
// (except for a one-character path and a drive root "C:\\"). Null counts as
// the empty path.
int DirectoryExists(const wchar_t* path);

// Makes the folder of the path the working folder: the path itself when it
// is an existing folder, else the text before its last separator. Nothing
// happens when the path has no separator.
void ChangeToDirectoryOfPath(const wchar_t* path);
// That folder of the path; empty when the path has no separator.
std::wstring DirectoryOfPath(const wchar_t* path);

// Sets the working folder; 0 on success, -1 on failure.
int ChangeWorkingDirectory(const wchar_t* folder);

// Creates every missing folder along the path. The part after the last
// separator is a file name and is not created; a path ending with a
// separator has all its folders created. For a network path
// ("\\\\server\\share\\...") the first folder handled is the share. 1 on
// success, 0 at the first folder that cannot be created (folders created
// before stay).
int CreateDirectoriesOfPath(const wchar_t* path);

// Creates the folder, creating missing parents first. 1 when the folder was
// created; 0 otherwise, also for a folder that already exists.
int CreateDirectoryRecursive(MyString& folder);
