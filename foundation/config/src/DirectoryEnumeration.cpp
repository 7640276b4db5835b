// Folder walks with an extension filter.
#include "foundation/DirectoryEnumeration.h"

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/files.h"
#include "foundation/StringHelpers.h"
#include "platform/text.h"

namespace {

// The text after the last "." of a text, or the whole text.
const wchar_t* AfterLastDot(const wchar_t* text) {
    const wchar_t* dot = std::wcsrchr(text, L'.');
    return dot ? dot + 1 : text;
}

void AppendCopies(const MyArray<MyString*>& from, MyArray<MyString*>& to) {
    for (int i = 0; i < from.GetSize(); ++i) {
        auto* copy = new MyString(*from[i]);
        if (to.Add(copy) < 0) delete copy;
    }
}

}  // namespace

int CMatchFileExtension::Matches(const wchar_t* path, const wchar_t* extensionList) {
    if (!path || !extensionList) return 0;
    extension.AssignWide(AfterLastDot(path));
    MyDeepDeleteArray<MyString*> entries;
    SplitAtSeparators(extensionList, entries, L",");
    for (int i = 0; i < entries.GetSize(); ++i) {
        MyString& entry = *entries[i];
        if (entry.CompareNoCase(L"*.*") == 0) return 1;
        MyString entryExtension(AfterLastDot(entry.GetString()));
        if (entryExtension.CompareNoCase(extension.GetString()) == 0) return 1;
    }
    return 0;
}

void CEnumerateFiles::Enumerate(const wchar_t* folder, const wchar_t* extensionList, int recursive) {
    if (!folder) return;
    std::wstring base(folder);
    std::vector<std::string> names;
    if (platform::ListFolder(ToNativePath(folder), &names)) {
        std::wstring prefix = base;
        if (prefix.empty() || !IsPathSeparator(prefix.back())) prefix += L'/';
        for (const std::string& name : names) {
            std::wstring full = prefix + platform::FileNameToWide(name);
            // A link to a folder is a file of the walk, so the walk never loops.
            const bool isFolder = recursive && platform::StatusOfPath(ToNativePath(full.c_str()), false).kind ==
                                                   platform::FileStatus::kFolder;
            if (isFolder) {
                Enumerate(full.c_str(), extensionList, recursive);
            } else if (filter.Matches(full.c_str(), extensionList)) {
                OnFile(full.c_str());
            }
        }
    }
    OnDirectoryDone(folder);
}

void CEnumerateFiles::OnDirectoryDone(const wchar_t*) {}

void CFilesAndDirList::OnFile(const wchar_t* path) {
    auto* copy = new MyString(path);
    MyArray<MyString*>& list = DirectoryExists(path) ? static_cast<MyArray<MyString*>&>(folders)
                                                      : static_cast<MyArray<MyString*>&>(files);
    if (list.Add(copy) < 0) delete copy;
}

void CFilesAndDirList::Build(const wchar_t* folder, const wchar_t* extensionList, int recursive) {
    folders.DeleteAll();
    files.DeleteAll();
    Enumerate(folder, extensionList, recursive);
}

int ListDirectoryFolders(const wchar_t* folder, MyArray<MyString*>& out, const wchar_t* extensionList) {
    CFilesAndDirList list;
    list.Build(folder, extensionList ? extensionList : L"*.*", 0);
    AppendCopies(list.folders, out);
    return 1;
}

int ListDirectoryFiles(const wchar_t* folder, MyArray<MyString*>& out, const wchar_t* extensionList) {
    CFilesAndDirList list;
    list.Build(folder, extensionList ? extensionList : L"*.*", 0);
    AppendCopies(list.files, out);
    return 1;
}
