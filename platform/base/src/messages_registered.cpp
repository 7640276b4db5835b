// Registered window messages: one id per name, shared by the user's processes.
//
// The table is the text file "registered-messages" in the runtime folder, one
// line per name: the id as four hexadecimal digits, a space, and the name
// folded to lower case in UTF-8 (bytes below 0x20, 0x7F and '%' written as
// %XX). It is read and rewritten (atomically) under the lock file
// "registered-messages.lock". Lines that do not parse, ids outside
// 0xC000..0xFFFF and repeated names or ids are skipped.
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cwctype>
#include <locale.h>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <wctype.h>

#include "format_impl.h"
#include "messages_impl.h"
#include "platform/clipboard.h"
#include "platform/detail/clipboard_desktop.h"
#include "platform/files.h"
#include "platform/lasterror.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace {

constexpr UINT kFirstId = 0xC000;
constexpr UINT kLastId = 0xFFFF;

// Names this process knows: folded name -> id. Guarded by RegisteredLock(),
// which also keeps this process's threads from reading and writing the file
// at once (the file lock orders processes).
std::mutex& RegisteredLock() {
    static auto* lock = new std::mutex;
    return *lock;
}
std::unordered_map<std::string, UINT>& Known() {
    static auto* known = new std::unordered_map<std::string, UINT>;
    return *known;
}

// The name as the shared table keeps it: folded by the case rule.
std::string Fold(const wchar_t* name) { return platform::WideToUtf8(platform::FoldCase(name)); }

// Parses the table file into *table; returns the highest id in it (0 when
// none).
UINT ParseTable(const std::string& bytes, std::unordered_map<std::string, UINT>* table) {
    std::unordered_set<UINT> ids;
    UINT highest = 0;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string::npos) end = bytes.size();
        std::string_view line(bytes.data() + pos, end - pos);
        pos = end + 1;
        if (line.size() < 6 || line[4] != ' ') continue;
        UINT id = 0;
        bool ok = true;
        for (size_t i = 0; i < 4 && ok; ++i) {
            int d = platform::detail::HexDigit(line[i]);
            ok = d >= 0;
            id = id * 16 + static_cast<UINT>(d < 0 ? 0 : d);
        }
        std::string name;
        if (!ok || id < kFirstId || id > kLastId || !platform::detail::UnescapeTableText(line.substr(5), &name) || name.empty()) continue;
        if (ids.count(id) || table->count(name)) continue;
        ids.insert(id);
        table->emplace(name, id);
        if (id > highest) highest = id;
    }
    return highest;
}

}  // namespace

namespace platform::detail {

std::string EscapeTableText(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F || c == '%') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

bool UnescapeTableText(std::string_view text, std::string* out) {
    out->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out->push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size()) return false;
        int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out->push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return true;
}

}  // namespace platform::detail

UINT RegisterWindowMessageW(LPCWSTR name) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string folded = Fold(name);
    std::lock_guard<std::mutex> lock(RegisteredLock());
    auto known = Known().find(folded);
    if (known != Known().end()) return known->second;

    std::string path = platform::RuntimeFolder() + "/registered-messages";
    platform::FileLock fileLock(path + ".lock");
    if (!fileLock.locked()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    std::string bytes;
    platform::ReadWholeFile(path, &bytes);  // a missing file is an empty table
    std::unordered_map<std::string, UINT> table;
    UINT highest = ParseTable(bytes, &table);
    for (const auto& [n, id] : table) Known().emplace(n, id);
    auto found = table.find(folded);
    if (found != table.end()) return found->second;

    UINT id = highest == 0 ? kFirstId : highest + 1;
    if (id > kLastId) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    if (!bytes.empty() && bytes.back() != '\n') bytes.push_back('\n');
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X ", id);
    bytes += hex + platform::detail::EscapeTableText(folded) + "\n";
    if (!platform::WriteFileAtomic(path, bytes)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    Known().emplace(folded, id);
    return id;
}

// The name behind a registered number (registered formats are names of this
// table; see platform/clipboard.h). Names that other processes registered are
// read from the table file.
int GetClipboardFormatNameW(UINT format, LPWSTR name, int max) {
    if (!name || max <= 0 || format < kFirstId || format > kLastId) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string found;
    {
        std::lock_guard<std::mutex> lock(RegisteredLock());
        auto lookUp = [&] {
            for (const auto& [n, id] : Known())
                if (id == format) found = n;
            return !found.empty();
        };
        if (!lookUp()) {
            std::string path = platform::RuntimeFolder() + "/registered-messages";
            platform::FileLock fileLock(path + ".lock");
            std::string bytes;
            if (fileLock.locked()) platform::ReadWholeFile(path, &bytes);
            std::unordered_map<std::string, UINT> table;
            ParseTable(bytes, &table);
            for (const auto& [n, id] : table) Known().emplace(n, id);
            lookUp();
        }
    }
    if (found.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wstring wide = platform::Utf8ToWide(found);
    int n = static_cast<int>(std::min<size_t>(wide.size(), static_cast<size_t>(max - 1)));
    wide.copy(name, static_cast<size_t>(n));
    name[n] = L'\0';
    return n;
}

namespace platform::detail {

UINT RegisteredFormatNamed(const std::wstring& name) {
    if (name.empty()) return 0;
    const std::string folded = Fold(name.c_str());
    std::lock_guard<std::mutex> lock(RegisteredLock());
    auto known = Known().find(folded);
    if (known != Known().end()) return known->second;
    // Another process may have registered it since.
    std::string path = platform::RuntimeFolder() + "/registered-messages";
    platform::FileLock fileLock(path + ".lock");
    if (!fileLock.locked()) return 0;
    std::string bytes;
    platform::ReadWholeFile(path, &bytes);
    std::unordered_map<std::string, UINT> table;
    ParseTable(bytes, &table);
    for (const auto& [n, id] : table) Known().emplace(n, id);
    auto found = table.find(folded);
    return found != table.end() ? found->second : 0;
}

}  // namespace platform::detail
