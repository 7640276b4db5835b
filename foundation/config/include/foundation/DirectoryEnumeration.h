// Walking a folder, optionally with its sub-folders, filtering the entries
// by a comma-separated list of extensions and handing each accepted entry to
// a virtual operation.
//
// Extension list: entries separated by ","; an entry is compared by the text
// after its last "." (the whole entry when it has none), so "txt", ".txt"
// and "*.txt" all accept names ending in txt; "*.*" (any case) accepts
// everything. Entries are not trimmed; comparisons ignore the case of A to
// Z. An empty list accepts nothing.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class CMatchFileExtension {
public:
    CMatchFileExtension() = default;
    virtual ~CMatchFileExtension() = default;

    // 1 when the path is accepted by the list, else 0. The path's text after
    // its last "." (the whole path when it has none) is what is compared.
    virtual int Matches(const wchar_t* path, const wchar_t* extensionList);

    // The path's extension worked out by the last comparison.
    MyString extension;
};

class CEnumerateFiles {
public:
    CEnumerateFiles() = default;
    virtual ~CEnumerateFiles() = default;

    // Walks the folder in the file system's order, skipping "." and "..".
    // With recursive set, a sub-folder is walked in turn (symbolic links to
    // folders are not followed) and never reaches OnFile; otherwise a
    // sub-folder is an entry like a file. Each accepted entry's full path
    // goes to OnFile; OnDirectoryDone follows the walk of every folder, also
    // of one that cannot be read.
    virtual void Enumerate(const wchar_t* folder, const wchar_t* extensionList, int recursive);
    virtual void OnDirectoryDone(const wchar_t* folder);
    virtual void OnFile(const wchar_t* path) = 0;

protected:
    CMatchFileExtension filter;
};

// Collects the accepted entries: existing folders into one list, everything
// else into the other. Both lists own their strings.
class CFilesAndDirList : public CEnumerateFiles {
public:
    void OnFile(const wchar_t* path) override;
    // Empties both lists, then walks the folder.
    virtual void Build(const wchar_t* folder, const wchar_t* extensionList, int recursive);

    MyDeepDeleteArray<MyString*> folders;
    MyDeepDeleteArray<MyString*> files;
};

// Appends new copies of the sub-folders (ListDirectoryFolders) or files
// (ListDirectoryFiles) directly inside the folder that pass the extension
// list (null counts as "*.*"); the caller owns the new strings. Always 1.
int ListDirectoryFolders(const wchar_t* folder, MyArray<MyString*>& out, const wchar_t* extensionList);
int ListDirectoryFiles(const wchar_t* folder, MyArray<MyString*>& out, const wchar_t* extensionList);
