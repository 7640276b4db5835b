// Folder, clipboard and path-list helpers.
//
// Path lists are arrays of folder paths (MyString pointers), searched in
// their order; the first entry that leads to an existing file wins. Paths are
// native '/' paths, and '\\' is accepted as a separator wherever a rule looks
// for one, so stored texts with backslashes work the same. A path exists when
// the file system reports status for it (file or folder); relative paths are
// taken from the working folder.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/types.h"

// Asks for a folder through the folder dialog (the UI driver answers it):
// the prompt is the title, else the translated "SelectFolder" message
// ("Select a Folder"); the dialog starts at the start folder. 1 and the
// chosen folder when one that exists was confirmed; 0 when cancelled.
int BrowseForFolder(MyString& folder, const MyString& startFolder, const MyString& title);

// Puts the text on the clipboard as Unicode text (CF_UNICODETEXT). 1 on
// success; 0 with error set to the translated "CannotOpenClipboard" or
// "CannotEmptyClipboard" message ("Cannot open the Clipboard", "Cannot empty
// the Clipboard" when the language tables have none).
int CopyTextToClipboard(HWND owner, const MyString& text, MyString& error);

// Makes a folder the working folder: for a path that is empty or does not
// exist, the first list folder where folder + "/" + path exists (just the
// folder for an empty path) gives it (the folder itself for an empty path,
// else the folder of the found path); for an existing path its own folder.
// Nothing changes when nothing is found. Changes the whole process's working
// folder.
void ChangeToDirectoryOfPathInList(const MyString& path, MyArray<MyString*>& folders);
// The folder that ChangeToDirectoryOfPathInList would make the working
// folder, which stays as it is: 1 and the folder, else 0 (folder emptied).
int DirectoryOfPathInList(const MyString& path, MyArray<MyString*>& folders, MyString& folder);

// For the first non-empty list folder that the path contains (letter case
// ignored), keeps the path's last (path length - folder length - 1)
// characters, which drops the folder and the separator after it when the
// folder stands at the start. An empty path stays.
void RemoveDirectoryPrefix(MyString& path, MyArray<MyString*>& folders);

// Replaces the path by an existing file for it, trying in this order: the
// trimmed path when it starts with a separator; the trimmed path when it
// holds a drive colon (else its file name is used from then on); each list
// folder + "/" + the text; the path itself; the working folder + "/" + the
// text; and, for a path with a folder part, its bare file name by the same
// steps (a name found nowhere comes back as the bare name). An empty path
// stays.
void ResolveFilePath(MyString& path, MyArray<MyString*>& folders);

// Finds a file that a model refers to beside the model: a path that exists
// and holds a separator stays; otherwise the path is resolved (as above)
// with one folder, the reference itself when it names an existing folder,
// else the reference's text before its last separator (a drive root keeps
// its separator), else the empty folder.
void ResolveFilePathInDirectoryOf(MyString& path, const MyString& reference);

// Case-sensitive prefix rewriting. With a non-empty old prefix: a path that
// starts with it at a folder boundary (the prefix ends with a separator, the
// path continues with one, or the path equals it) gets the new prefix in its
// place. With an empty old prefix: a path holding a separator gets the new
// prefix in front, with a separator between them unless one of the two
// supplies it. Other paths stay.
void ReplacePathPrefix(const MyString& oldPrefix, const MyString& newPrefix, MyString& path);
void ReplacePathPrefixInList(const MyString& oldPrefix, const MyString& newPrefix, MyArray<MyString*>& paths);

// Creates a new empty file with a unique name in the user's temporary folder
// (the first three characters of the prefix, six unique characters and
// ".tmp"); 1 and its path, or 0.
int MakeTempFileName(MyString& name, const MyString& prefix);

// Reads a text file into out, each line followed by "\n" (LF and CR LF line
// ends alike; a last line without a line end counts as a line). Lines of any
// length. 0 when the path names no readable file.
int ReadFileLines(const wchar_t* path, MyString& out);
