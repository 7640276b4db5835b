// Files and folders: existence, size, folder chains, the working folder.
#include "foundation/FileHelpers.h"

#include <climits>
#include <cwchar>
#include <cwctype>
#include <string>

#include "foundation/PathHelpers.h"
#include "platform/files.h"

namespace {

// A drive ("C:") of a stored path is never created as a folder.
bool IsDrive(const wchar_t* folder) {
    return std::iswalpha(folder[0]) && folder[1] == L':' && folder[2] == 0;
}

bool MakeFolder(const wchar_t* folder) {
    if (IsDrive(folder)) return false;
    return platform::CreateFolder(ToNativePath(folder));
}

// The folder part of a path for changing into it: the text before index i,
// the root for i == 0, with the separator kept after a drive colon.
std::wstring FolderBefore(const wchar_t* path, int i) {
    if (i == 0) return std::wstring(path, 1);
    std::wstring folder(path, (size_t)i);
    if (path[i - 1] == L':') folder += path[i];
    return folder;
}

}  // namespace

int FileExists(const wchar_t* path) {
    if (!path) return 0;
    return platform::StatusOfPath(ToNativePath(path)).kind != platform::FileStatus::kNone ? 1 : 0;
}

int GetFileSizeByName(const wchar_t* path) {
    if (!path) return -1;
    const platform::FileStatus status = platform::StatusOfPath(ToNativePath(path));
    if (status.kind == platform::FileStatus::kNone || status.size > INT_MAX) return -1;
    return (int)status.size;
}

int DirectoryExists(const wchar_t* path) {
    std::wstring p = path ? path : L"";
    size_t len = p.size();
    while (len > 1 && IsPathSeparator(p[len - 1]) && !(len == 3 && p[1] == L':')) --len;
    p.resize(len);
    if (p.empty()) return 0;
    return platform::StatusOfPath(ToNativePath(p.c_str())).kind == platform::FileStatus::kFolder ? 1 : 0;
}

std::wstring DirectoryOfPath(const wchar_t* path) {
    if (!path) return std::wstring();
    if (DirectoryExists(path)) return path;
    int i = FindLastPathSeparator(path);
    return i < 0 ? std::wstring() : FolderBefore(path, i);
}

void ChangeToDirectoryOfPath(const wchar_t* path) {
    const std::wstring folder = DirectoryOfPath(path);
    if (!folder.empty()) ChangeWorkingDirectory(folder.c_str());
}

int ChangeWorkingDirectory(const wchar_t* folder) {
    if (!folder) return -1;
    return platform::ChangeCurrentFolder(ToNativePath(folder)) ? 0 : -1;
}

int CreateDirectoriesOfPath(const wchar_t* path) {
    if (!path) return 0;
    std::wstring p(path);
    size_t len = p.size();
    auto nextSeparator = [&](size_t from) -> size_t {
        for (size_t i = from; i < len; ++i) {
            if (IsPathSeparator(p[i])) return i;
        }
        return std::wstring::npos;
    };

    size_t at = nextSeparator(0);
    if (len > 2 && p[0] == L'\\' && p[1] == L'\\') {
        // A network path: skip the server; the first folder is the share.
        size_t afterServer = nextSeparator(2);
        at = afterServer == std::wstring::npos ? afterServer : nextSeparator(afterServer + 1);
    }
    for (; at != std::wstring::npos; at = nextSeparator(at + 1)) {
        if (at == 0) continue;
        std::wstring folder = p.substr(0, at);
        if (DirectoryExists(folder.c_str())) continue;
        if (folder.back() == L':') continue;
        if (MakeFolder(folder.c_str()) || DirectoryExists(folder.c_str())) continue;
        MyString chain(folder.c_str());
        if (!CreateDirectoryRecursive(chain)) return 0;
    }
    return 1;
}

int CreateDirectoryRecursive(MyString& folder) {
    if (folder.IsEmpty()) return 0;
    if (MakeFolder(folder.GetString())) return 1;
    int i = FindLastPathSeparator(folder.GetString());
    if (i < 0) return 0;
    MyString parent;
    folder.Left(i, parent);
    if (!CreateDirectoryRecursive(parent)) return 0;
    // A name whose last step names its parent again ("a/." or "a/", as an
    // archive's "./b" or "a//b" gives) is there once the parent is made.
    return MakeFolder(folder.GetString()) || DirectoryExists(folder.GetString()) ? 1 : 0;
}
