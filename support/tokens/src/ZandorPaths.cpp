// Paths of the file operations: splitting patterns, finding source files,
// matching their names and resolving where generated files go.
#include "support/Zandor.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "ZandorInternal.h"
#include "platform/text.h"

namespace zandor_internal {

std::wstring WithSlashes(const std::wstring& path) {
    std::wstring out = path;
    std::replace(out.begin(), out.end(), L'\\', L'/');
    return out;
}

bool IsAbsolute(const std::wstring& path) {
    return !path.empty() && (path[0] == L'/' || path[0] == L'\\');
}

std::wstring JoinPath(const std::wstring& a, const std::wstring& b) {
    std::wstring joined = a.empty() ? b : b.empty() ? a : a + L"/" + b;
    std::wstring out;
    for (wchar_t c : WithSlashes(joined)) {
        if (c == L'/' && !out.empty() && out.back() == L'/') continue;
        out += c;
    }
    return out;
}

std::string Native(const std::wstring& path) {
    return platform::WideToFileName(WithSlashes(path));
}

std::wstring MakeAbsolute(const std::wstring& path) {
    std::wstring p = WithSlashes(path);
    if (!p.empty() && p[0] == L'~' && (p.size() == 1 || p[1] == L'/')) {
        const char* home = std::getenv("HOME");
        p = JoinPath(platform::FileNameToWide(home ? home : ""), p.substr(1));
    }
    if (!IsAbsolute(p)) {
        std::error_code ec;
        std::filesystem::path cwd = std::filesystem::current_path(ec);
        p = JoinPath(platform::FileNameToWide(cwd.string()), p);
    }
    std::vector<std::wstring> parts;
    size_t pos = 0;
    while (pos <= p.size()) {
        size_t next = p.find(L'/', pos);
        if (next == std::wstring::npos) next = p.size();
        std::wstring part = p.substr(pos, next - pos);
        if (part == L"..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != L".") {
            parts.push_back(part);
        }
        pos = next + 1;
    }
    std::wstring out;
    for (const std::wstring& part : parts)
        out += L"/" + part;
    if (out.empty()) out = L"/";
    // A path that named a folder with a trailing separator keeps it.
    if (out.size() > 1 && !p.empty() && p.back() == L'/') out += L'/';
    return out;
}

std::wstring FolderOf(const std::wstring& path) {
    std::wstring p = WithSlashes(path);
    size_t last = p.rfind(L'/');
    if (last == std::wstring::npos) return std::wstring();
    return last == 0 ? std::wstring(L"/") : p.substr(0, last);
}

std::wstring NameOf(const std::wstring& path) {
    std::wstring p = WithSlashes(path);
    size_t last = p.rfind(L'/');
    return last == std::wstring::npos ? p : p.substr(last + 1);
}

std::wstring WithTrailingSlash(const std::wstring& path) {
    return !path.empty() && path.back() == L'/' ? path : path + L"/";
}

} // namespace zandor_internal

using namespace zandor_internal;

namespace {

// "*" any run of characters, "?" one character; exact case.
bool Matches(const wchar_t* pattern, const wchar_t* name) {
    const wchar_t* star = nullptr;
    const wchar_t* resume = nullptr;
    while (*name) {
        if (*pattern == L'?' || *pattern == *name) {
            ++pattern, ++name;
        } else if (*pattern == L'*') {
            star = pattern++;
            resume = name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == L'*')
        ++pattern;
    return *pattern == 0;
}

bool IsRegularFile(const std::wstring& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(Native(path)), ec);
}

// True when `path` lies inside `folder` (which ends with '/').
bool IsInside(const std::wstring& path, const std::wstring& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

} // namespace

bool Zandor::SplitPattern(const std::wstring& path, std::wstring& folder, std::wstring& name) {
    std::wstring p = WithSlashes(path);
    size_t last = p.rfind(L'/');
    if (last == std::wstring::npos) {
        folder.clear();
        name = p;
    } else {
        folder = last == 0 ? std::wstring(L"/") : p.substr(0, last);
        name = p.substr(last + 1);
    }
    return name.find(L'*') != std::wstring::npos;
}

bool Zandor::FindFiles(const std::wstring& pattern, std::vector<std::wstring>& files, const std::wstring& baseFolder) {
    std::wstring folder, name;
    bool wildcard = SplitPattern(pattern, folder, name);
    std::wstring search;
    if (IsAbsolute(folder))
        search = folder;
    else if (IsAbsolute(baseFolder))
        search = JoinPath(baseFolder, folder);
    else
        search = JoinPath(ToWide(sourceDir) + baseFolder, folder);
    files.clear();
    if (name.empty()) return false;
    if (!wildcard) {
        std::wstring file = JoinPath(search, name);
        if (IsRegularFile(file)) files.push_back(file);
        return !files.empty();
    }
    std::error_code ec;
    for (std::filesystem::directory_iterator it(Native(search), ec), end; !ec && it != end; it.increment(ec)) {
        std::wstring entry = platform::FileNameToWide(it->path().filename().string());
        if (entry.empty() || entry[0] == L'.') continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (Matches(name.c_str(), entry.c_str())) files.push_back(JoinPath(search, entry));
    }
    std::sort(files.begin(), files.end());
    return !files.empty();
}

std::wstring Zandor::MatchSourceName(const std::wstring& pattern, const std::wstring& file) {
    std::wstring folder, name;
    if (!SplitPattern(pattern, folder, name)) return pattern;
    return JoinPath(folder, NameOf(file));
}

bool Zandor::ResolveDestinationFileName(const std::wstring& destinationPath, const std::wstring& destination,
                                        const std::wstring& relativeSource, std::wstring& output) {
    std::wstring folder, name;
    if (SplitPattern(destination, folder, name)) {
        Log(kLevelError, L"Destination (%s) contains wildcards, not allowed.", destination.c_str());
        return false;
    }
    if (name.empty()) {
        std::wstring sourceFolder, sourceName;
        if (SplitPattern(relativeSource, sourceFolder, sourceName)) {
            Log(kLevelError, L"ResolveDestinationFileName source contains wildcards. Destination %s, source %s",
                destination.c_str(), relativeSource.c_str());
            return false;
        }
        if (sourceName.empty()) {
            Log(kLevelError,
                L"Cannot determine destination name, destination(%s) has no filepart and neither has the source(%s)",
                destination.c_str(), relativeSource.c_str());
            return false;
        }
        if (IsAbsolute(sourceFolder)) {
            Log(kLevelError,
                L"Cannot determine destination name, destination(%s) has no filepart and the source is an absolute "
                L"path(%s)",
                destination.c_str(), relativeSource.c_str());
            return false;
        }
        // The source keeps its relative place below the destination.
        folder = JoinPath(folder, sourceFolder);
        name = sourceName;
    }
    std::wstring target;
    if (IsAbsolute(folder))
        target = folder;
    else if (IsAbsolute(destinationPath))
        target = JoinPath(destinationPath, folder);
    else
        target = JoinPath(ToWide(destinationDir) + destinationPath, folder);
    std::wstring resolved = MakeAbsolute(JoinPath(target, name));
    // Configuration files may come from elsewhere: what they generate stays
    // inside the destination folder of the run.
    std::wstring root = ToWide(destinationDir);
    if (!root.empty() && !IsInside(resolved, root)) {
        Log(kLevelError, L"Destination %s lies outside the destination folder %s, refused.", resolved.c_str(),
            root.c_str());
        return false;
    }
    output = resolved;
    return true;
}
