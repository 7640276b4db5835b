// Resolving and rewriting paths against search folder lists; temporary file
// names; reading a text file's lines.
#include "foundation/PathLists.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

bool HasSeparator(const std::wstring& path) { return path.find_first_of(L"/\\") != std::wstring::npos; }

bool EndsWithSeparator(const std::wstring& path) { return !path.empty() && IsPathSeparator(path.back()); }

bool Exists(const std::wstring& path) { return !path.empty() && FileExists(path.c_str()); }

// The text after the last separator.
std::wstring FileNameOf(const std::wstring& path) {
    size_t last = path.find_last_of(L"/\\");
    return last == std::wstring::npos ? path : path.substr(last + 1);
}

std::wstring Join(const std::wstring& folder, const std::wstring& name) {
    if (EndsWithSeparator(folder)) return folder + name;
    return folder + L"/" + name;
}

std::wstring Text(const MyString* s) { return s && s->GetString() ? std::wstring(s->GetString()) : std::wstring(); }

std::wstring WorkingFolder() {
    return platform::FileNameToWide(platform::CurrentFolder());
}

// Folded case with both separators read as '/', for comparing folders.
std::wstring ComparableFolder(const std::wstring& text) {
    std::wstring out = platform::FoldCase(text);
    for (wchar_t& c : out) {
        if (c == L'\\') c = L'/';
    }
    return out;
}

std::wstring Resolve(const std::wstring& original, MyArray<MyString*>& folders) {
    std::wstring path = original;
    if (path.empty()) return path;
    std::wstring t = TrimmedText(path);
    if (t.empty()) return path;

    // An absolute path is taken as it is when it exists.
    if (IsPathSeparator(t[0])) {
        path = t;
        if (Exists(path)) return path;
    }
    // A path with a drive: as it is when it exists, else by its file name.
    size_t colon = t.find(L':');
    if (colon != std::wstring::npos && colon > 0) {
        if (Exists(t)) return t;
        t = FileNameOf(t);
    }
    for (int i = 0; i < folders.GetCount(); ++i) {
        std::wstring candidate = Join(Text(folders[i]), t);
        if (Exists(candidate)) return candidate;
    }
    if (Exists(path)) return path;
    std::wstring inWorkingFolder = Join(WorkingFolder(), t);
    if (Exists(inWorkingFolder)) return inWorkingFolder;

    // Last, the bare file name by the same steps.
    if (HasSeparator(path)) {
        std::wstring name = FileNameOf(path);
        if (!TrimmedText(name).empty()) return Resolve(name, folders);
    }
    return path;
}

}  // namespace

void ResolveFilePath(MyString& path, MyArray<MyString*>& folders) {
    std::wstring original = Text(&path);
    if (original.empty()) return;
    std::wstring resolved = Resolve(original, folders);
    if (resolved != original) path.AssignWide(resolved.c_str());
}

void ResolveFilePathInDirectoryOf(MyString& path, const MyString& reference) {
    const std::wstring p = Text(&path);
    if (Exists(p) && HasSeparator(p)) return;
    const std::wstring r = Text(&reference);
    std::wstring folder;
    std::wstring trimmed = r;
    // A drive root such as "C:\\" is tested as it stands.
    const bool driveRoot = r.size() == 3 && r[1] == L':' && IsPathSeparator(r[2]);
    while (!driveRoot && trimmed.size() > 1 && EndsWithSeparator(trimmed)) trimmed.pop_back();
    if (!r.empty() && DirectoryExists(trimmed.c_str())) {
        folder = r;
    } else if (HasSeparator(r)) {
        folder = r.substr(0, r.find_last_of(L"/\\"));
        if (!folder.empty() && folder.back() == L':') folder += L'\\';
    }
    MyString folderText;
    folderText.AssignWide(folder.c_str());
    MyArray<MyString*> folders;
    folders.Add(&folderText);
    ResolveFilePath(path, folders);
}

int DirectoryOfPathInList(const MyString& path, MyArray<MyString*>& folders, MyString& folder) {
    folder.Empty();
    std::wstring p = Text(&path);
    std::wstring found;
    if (!p.empty() && Exists(p)) {
        found = DirectoryOfPath(p.c_str());
    } else {
        for (int i = 0; i < folders.GetCount(); ++i) {
            std::wstring listed = Text(folders[i]);
            std::wstring candidate = p.empty() ? listed : Join(listed, p);
            if (!Exists(candidate)) continue;
            found = p.empty() ? listed : DirectoryOfPath(candidate.c_str());
            break;
        }
    }
    if (found.empty()) return 0;
    folder.AssignWide(found.c_str());
    return 1;
}

void ChangeToDirectoryOfPathInList(const MyString& path, MyArray<MyString*>& folders) {
    MyString folder;
    if (DirectoryOfPathInList(path, folders, folder)) ChangeWorkingDirectory(folder.Text());
}

void RemoveDirectoryPrefix(MyString& path, MyArray<MyString*>& folders) {
    std::wstring p = Text(&path);
    if (p.empty()) return;
    std::wstring lowered = ComparableFolder(p);
    for (int i = 0; i < folders.GetCount(); ++i) {
        std::wstring folder = ComparableFolder(Text(folders[i]));
        while (folder.size() > 1 && folder.back() == L'/') folder.pop_back();
        // Only a path below the folder loses it: one that merely holds the
        // folder's text (a folder whose name continues it, a copy of its
        // path further in) keeps its full path, since the rest would name no
        // file.
        if (folder.empty() || lowered.size() <= folder.size() + 1 ||
            lowered.compare(0, folder.size(), folder) != 0 || lowered[folder.size()] != L'/')
            continue;
        path.AssignWide(p.substr(folder.size() + 1).c_str());
        return;
    }
}

void ReplacePathPrefix(const MyString& oldPrefix, const MyString& newPrefix, MyString& path) {
    std::wstring o = Text(&oldPrefix);
    std::wstring n = Text(&newPrefix);
    std::wstring p = Text(&path);
    if (p.compare(0, o.size(), o) != 0) return;

    if (!o.empty() || p.empty()) {
        if (p != o) {
            bool boundary = EndsWithSeparator(o) || IsPathSeparator(p[o.size()]);
            if (!boundary) return;
        }
        path.AssignWide((n + p.substr(o.size())).c_str());
        return;
    }
    if (!HasSeparator(p)) return;
    std::wstring result = n;
    if (!EndsWithSeparator(n) && !IsPathSeparator(p[0])) {
        // The separator the texts already use: backslashes for stored or
        // hierarchical names that hold no '/'.
        bool backslashes = p.find(L'/') == std::wstring::npos && n.find(L'/') == std::wstring::npos;
        result += backslashes ? L'\\' : L'/';
    }
    result += p;
    path.AssignWide(result.c_str());
}

void ReplacePathPrefixInList(const MyString& oldPrefix, const MyString& newPrefix, MyArray<MyString*>& paths) {
    for (int i = 0; i < paths.GetCount(); ++i) {
        if (paths[i]) ReplacePathPrefix(oldPrefix, newPrefix, *paths[i]);
    }
}

int MakeTempFileName(MyString& name, const MyString& prefix) {
    std::string folder = platform::TemporaryFolder();
    if (folder.empty()) return 0;
    std::wstring start = Text(&prefix).substr(0, 3);
    for (wchar_t& c : start) {
        if (IsPathSeparator(c)) c = L'_';
    }
    const std::string made = platform::CreateTemporaryFile(platform::WideToFileName(start), folder, nullptr, ".tmp");
    if (made.empty()) return 0;
    name.AssignWide(platform::FileNameToWide(made).c_str());
    return 1;
}

int ReadFileLines(const wchar_t* path, MyString& out) {
    if (!path) return 0;
    std::string native = ToNativePath(path);
    const platform::FileStatus::Kind kind = platform::StatusOfPath(native).kind;
    if (kind == platform::FileStatus::kNone || kind == platform::FileStatus::kFolder ||
        !platform::FileAccessible(native, platform::kFileReadable))
        return 0;

    out.Empty();
    std::string bytes;
    if (!platform::ReadWholeFile(native, &bytes)) return 0;

    MyString line;
    line.SetUtf8(out.GetUtf8());
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        size_t next = end == std::string::npos ? bytes.size() : end + 1;
        size_t length = (end == std::string::npos ? bytes.size() : end) - pos;
        if (end != std::string::npos && length > 0 && bytes[pos + length - 1] == '\r') --length;
        line.AssignNarrow(bytes.substr(pos, length).c_str());
        out.Append(line);
        out.AppendChar(L'\n');
        pos = next;
    }
    return 1;
}
