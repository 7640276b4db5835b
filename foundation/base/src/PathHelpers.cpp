// Taking paths apart and normalising them.
#include "foundation/PathHelpers.h"

#include <cwchar>
#include <vector>

#include <wx/filename.h>

#include "foundation/FileHelpers.h"
#include "platform/text.h"

namespace {

// Assigns n characters of text to out.
void AssignPart(MyString& out, const wchar_t* text, size_t n) {
    // AssignWide gets no length, so the part is first copied into a string that ends where the
    // part ends.
    std::wstring part(text, n);
    out.AssignWide(part.c_str());
}

}  // namespace

// Gives -1 for a null path and for one without a separator, so i + 1 is the start of the file name
// in both cases: 0 without a separator, one past it otherwise.
int FindLastPathSeparator(const wchar_t* path) {
    if (!path) return -1;
    int last = -1;
    for (int i = 0; path[i]; ++i) {
        if (IsPathSeparator(path[i])) last = i;
    }
    return last;
}

std::string ToNativePath(const wchar_t* path) {
    if (!path) return std::string();
    std::wstring p(path);
    for (wchar_t& c : p) {
        if (c == L'\\') c = L'/';
    }
    return platform::WideToFileName(p);
}

// An existing folder is returned whole: "/a/b" gives "/a/b" if that is a folder and "/a" if it is
// not. Without any separator out is emptied and the result is 0.
int GetPathDirectory(const wchar_t* path, MyString& out, int addRootBackslash) {
    if (!path) path = L"";
    if (DirectoryExists(path)) {
        out.AssignWide(path);
        return 1;
    }
    int i = FindLastPathSeparator(path);
    if (i < 0) {
        out.AssignWide(L"");
        return 0;
    }
    if (i == 0) {
        // Directly under the root: the folder is the root itself.
        AssignPart(out, path, 1);
        return 1;
    }
    AssignPart(out, path, (size_t)i);
    // For "C:\x" the last separator is at 2 and the part is "C:", which alone does not name the
    // root of the drive. With the flag set the path's own separator is put back: "C:\".
    if (addRootBackslash && path[i - 1] == L':') out.AppendChar(path[i]);
    return 1;
}

std::wstring PathInFolder(const std::wstring& folder, const std::wstring& name) {
    // Joining an empty folder with "/" would turn a relative name into one under the root.
    if (folder.empty()) return name;
    return IsPathSeparator(folder.back()) ? folder + name : folder + L"/" + name;
}

int IsAbsolutePath(const wchar_t* path) {
    if (!path) return 0;
    MyString trimmed(path);
    trimmed.Trim();
    int len = trimmed.GetLength();
    const wchar_t* t = trimmed.GetString();
    // Tested before the length, since "/" alone is already absolute.
    if (len >= 1 && t[0] == L'/') return 1;
    if (len <= 1) return 0;
    if (t[0] == L'\\' && t[1] == L'\\') return 1;
    return std::wcschr(t, L':') ? 1 : 0;
}

int GetPathFileName(const wchar_t* path, MyString& out) {
    if (!path) return 0;
    int i = FindLastPathSeparator(path);
    if (i < 0) {
        if (!*path) return 0;
        out.AssignWide(path);
        return 1;
    }
    // A path that ends in a separator gives an empty name and still returns 1.
    out.AssignWide(path + i + 1);
    return 1;
}

int GetPathFileTitle(const wchar_t* path, MyString& out) {
    if (!path) return 0;
    int i = FindLastPathSeparator(path);
    if (i < 0 && !*path) return 0;
    const wchar_t* name = path + i + 1;
    // The search starts at the name, so a dot in a folder is ignored. Only the last dot cuts:
    // "x.tar.gz" gives "x.tar".
    const wchar_t* dot = std::wcsrchr(name, L'.');
    AssignPart(out, name, dot ? (size_t)(dot - name) : std::wcslen(name));
    return 1;
}

int GetPathExtension(const wchar_t* path, MyString& out) {
    if (!path) return 0;
    const wchar_t* dot = std::wcsrchr(path, L'.');
    if (!dot) return 0;
    out.AssignWide(dot + 1);
    return 1;
}

// Each failure returns before path is assigned, so the caller keeps the old text.
int NormalizePath(MyString& path) {
    if (path.IsEmpty()) return 0;
    std::string native = ToNativePath(path.GetString());

    // Environment variables, "~" and the working folder come from the file
    // name class; "." and ".." are removed here, so that a path that climbs
    // above the root fails instead of being cut silently.
    wxFileName name(wxString(platform::FileNameToWide(native)));
    if (!name.Normalize(wxPATH_NORM_ENV_VARS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_LONG |
                        wxPATH_NORM_SHORTCUT))
        return 0;
    std::wstring absolute = name.GetFullPath().ToStdWstring();
    // The splitting below starts at index 1 and relies on this leading slash.
    if (absolute.empty() || absolute[0] != L'/') return 0;

    std::vector<std::wstring> parts;
    size_t pos = 1;
    // After the last part next equals the size, so pos becomes size + 1 and the loop ends.
    // "/a/./b/../c" collects a and b, drops b and ends as "/a/c"; "/../a" fails because nothing is
    // left to drop.
    while (pos <= absolute.size()) {
        size_t next = absolute.find(L'/', pos);
        if (next == std::wstring::npos) next = absolute.size();
        std::wstring part = absolute.substr(pos, next - pos);
        if (part == L"..") {
            if (parts.empty()) return 0;
            parts.pop_back();
        } else if (!part.empty() && part != L".") {
            parts.push_back(part);
        }
        pos = next + 1;
    }
    std::wstring result;
    for (const std::wstring& part : parts) result += L"/" + part;
    // "/a/.." leaves no parts, which means the root and not an empty path.
    if (result.empty()) result = L"/";
    path.AssignWide(result.c_str());
    return 1;
}
