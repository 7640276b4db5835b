// Taking paths apart and normalising them.
//
// Paths are native '/' paths; '\\' also separates folders, so stored texts
// with backslashes split the same way. A drive ("C:") is recognised where a
// rule names one. Results are 1 for success and 0 for failure; out strings
// are left unchanged on failure unless a function says otherwise.
#pragma once

#include <string>

#include "foundation/MyString.h"

// '/' or '\\'.
inline bool IsPathSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// Index of the last separator, -1 when there is none.
int FindLastPathSeparator(const wchar_t* path);

// The path as the file system takes it: UTF-8 (bytes kept by
// platform::FileNameToWide given back) with '\\' turned into '/'.
std::string ToNativePath(const wchar_t* path);

// The folder of a path: the path itself when it names an existing folder;
// else the text before its last separator (the root "/" for a path directly
// under it), with the separator kept after a drive colon when
// addRootBackslash is 1 ("C:\\file" gives "C:\\"). 0 and out empty when the
// path has no separator.
int GetPathDirectory(const wchar_t* path, MyString& out, int addRootBackslash);

// 1 when the trimmed path starts with '/', or is longer than one character
// and starts with two backslashes or holds a colon anywhere.
int IsAbsolutePath(const wchar_t* path);

// A name inside a folder: the folder, one '/' unless it already ends with a
// separator, and the name; the name alone for an empty folder.
std::wstring PathInFolder(const std::wstring& folder, const std::wstring& name);

// The text after the last separator (empty when the path ends with one); the
// whole path when it has none; 0 (out unchanged) for an empty path.
int GetPathFileName(const wchar_t* path, MyString& out);

// The file name without its extension (the text before the last full stop
// of the file-name part); 0 (out unchanged) for an empty path.
int GetPathFileTitle(const wchar_t* path, MyString& out);

// The text after the last full stop of the whole path (a full stop in a
// folder name counts); 0 (out unchanged) when there is none.
int GetPathExtension(const wchar_t* path, MyString& out);

// Replaces the path by its absolute, normalised form: environment variables
// and "~" expanded, made absolute against the working folder, "." and ".."
// removed. 0 (path unchanged) when it holds more ".." than folders or cannot
// be normalised.
int NormalizePath(MyString& path);
