// Open requests for the desktop's handler: answered by the UI driver, else
// handed to the desktop's opener (xdg-open) with the file as its one
// argument, never through a shell.
#include "platform/shellapi.h"

#include <algorithm>
#include <string>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/modules.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/uidriver.h"

namespace {

// Answers three shell questions: opening a file, describing a file by name and type, and building
// the address of a help topic. An open request goes to the UI driver when there is one, and its
// answer is final; otherwise a detached xdg-open gets the file. The outcome is a number dressed as
// a handle, where callers read values above 32 as success.
HINSTANCE Result(INT_PTR value) { return reinterpret_cast<HINSTANCE>(value); }

}  // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR, LPCWSTR, INT) {
    if (!file || !*file) return Result(SE_ERR_FNF);
    const std::wstring action = verb && *verb ? verb : L"open";
    platform::UiDriver* driver = platform::GetUiDriver();
    if (driver) return Result(driver->OnShellOpen(action, file) ? 42 : SE_ERR_NOASSOC);
    platform::ProcessOptions options;
    // The verb goes to the log but not to the opener, which takes the file alone.
    options.arguments = {"xdg-open", platform::WideToFileName(file)};
    std::string reason;
    const int child = platform::StartDetached(options, &reason);
    const std::wstring request = L"open request (" + action + L") for \"" + std::wstring(file) + L"\"";
    if (!child) {
        platform::Log(platform::LogLevel::Info,
                      request + L" not started: no desktop handler (" + platform::Utf8ToWide(reason) + L")");
        return Result(SE_ERR_NOASSOC);
    }
    platform::Log(platform::LogLevel::Info, request + L" handed to xdg-open");
    return Result(42);
}

// With SHGFI_USEFILEATTRIBUTES the path need not exist and the caller's attributes decide between
// file and folder; otherwise the file system is asked, and a missing file gives 0 with info
// already cleared.
DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT infoSize, UINT flags) {
    if (!path || !info || infoSize < sizeof(SHFILEINFOW)) return 0;
    *info = SHFILEINFOW{};
    std::wstring name(path);
    bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (!(flags & SHGFI_USEFILEATTRIBUTES)) {
        const DWORD found = GetFileAttributesW(path);
        if (found == INVALID_FILE_ATTRIBUTES) return 0;
        folder = (found & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }
    const size_t slash = name.find_last_of(L"/\\");
    const std::wstring fileName = slash == std::wstring::npos ? name : name.substr(slash + 1);
    auto copy = [](const std::wstring& text, WCHAR* out, size_t capacity) {
        // One place is kept for the terminator, so a long name is cut to 259 characters for
        // szDisplayName and a type to 79.
        const size_t n = std::min(text.size(), capacity - 1);
        text.copy(out, n);
        out[n] = L'\0';
    };
    if (flags & SHGFI_DISPLAYNAME) copy(fileName, info->szDisplayName, MAX_PATH);
    if (flags & SHGFI_TYPENAME) {
        std::wstring type = L"File";
        const size_t dot = fileName.rfind(L'.');
        // A folder ignores its extension. For files "notes.tar.gz" gives "GZ File", while "notes"
        // and "notes." stay "File".
        if (folder) {
            type = L"File Folder";
        } else if (dot != std::wstring::npos && dot + 1 < fileName.size()) {
            std::wstring extension = fileName.substr(dot + 1);
            for (wchar_t& c : extension)
                if (c >= L'a' && c <= L'z') c = wchar_t(c - L'a' + L'A');
            type = extension + L" File";
        }
        copy(type, info->szTypeName, 80);
    }
    return 1;
}

std::wstring platform::HelpTopicAddress(const void* anchor, const wchar_t* file, const wchar_t* topic,
                                        const wchar_t* flatten) {
    const std::wstring path = FileNameToWide(ModulePath(ModuleOfAddress(anchor)));
    const size_t slash = path.rfind(L'/');
    const std::wstring folder = slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
    std::wstring flat = topic ? topic : L"";
    // Each character of the topic that occurs in flatten becomes an underscore: "a b/c" with " /"
    // gives "a_b_c". A null topic, file or flatten counts as empty.
    const std::wstring flattened = flatten ? flatten : L"";
    for (wchar_t& c : flat) {
        if (flattened.find(c) != std::wstring::npos) c = L'_';
    }
    return folder + L"/../Help/" + (file ? file : L"") + L"::/" + flat;
}
