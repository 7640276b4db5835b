// The table of the user's processes' top-level windows.
//
// The text file "windows/top-level" in the runtime folder holds one line per
// window: its handle in decimal, a space, its class name, a tab and its
// caption (both UTF-8, escaped as the registered-message table escapes its
// names). A process rewrites it (atomically, under the lock file
// "windows/top-level.lock") whenever the set of its published windows
// changes: its own lines then become exactly what it publishes, and the
// lines of processes that no longer hold their windows marker are dropped.
// Lines that do not parse are dropped too.
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "messages_impl.h"
#include "platform/files.h"
#include "platform/text.h"

namespace platform::detail {

namespace {

struct Line {
    uint64_t handle = 0;
    std::string className;  // UTF-8
    std::string caption;    // UTF-8
};

uint64_t TableValueOf(HWND hwnd) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(hwnd)); }

HWND TableHandleOf(uint64_t value) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(value)); }

// This process's published windows by handle value, in the order of their
// publication. Guarded by TopLevelLock(), which also keeps this process's
// threads from changing the file at once (the file lock orders processes).
struct Published {
    std::vector<uint64_t> order;
    std::unordered_map<uint64_t, std::pair<std::string, std::string>> entries;
};
std::mutex& TopLevelLock() {
    static auto* lock = new std::mutex;
    return *lock;
}
Published& Own() {
    static auto* own = new Published;
    return *own;
}

std::string TablePath() { return RuntimeFolder() + "/windows/top-level"; }

std::vector<Line> Parse(const std::string& bytes) {
    std::vector<Line> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string::npos) end = bytes.size();
        std::string_view text(bytes.data() + pos, end - pos);
        pos = end + 1;
        size_t space = text.find(' ');
        size_t tab = text.find('\t');
        if (space == std::string_view::npos || tab == std::string_view::npos || tab < space || space == 0 ||
            space > 20)
            continue;
        std::string number(text.substr(0, space));
        if (number.find_first_not_of("0123456789") != std::string::npos) continue;
        Line line;
        line.handle = std::strtoull(number.c_str(), nullptr, 10);
        if (line.handle == 0 || !UnescapeTableText(text.substr(space + 1, tab - space - 1), &line.className) ||
            !UnescapeTableText(text.substr(tab + 1), &line.caption))
            continue;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string Format(const std::vector<Line>& lines) {
    std::string bytes;
    for (const Line& line : lines)
        bytes += std::to_string(line.handle) + " " + EscapeTableText(line.className) + "\t" +
                 EscapeTableText(line.caption) + "\n";
    return bytes;
}

DWORD ProcessOf(uint64_t handle) { return ProcessIdOfWindow(TableHandleOf(handle)); }

// Rewrites the table with this process's published windows. Under
// TopLevelLock().
void WriteOwnLinesLocked() {
    if (!CreateFolders(RuntimeFolder() + "/windows", true)) return;
    const std::string path = TablePath();
    FileLock fileLock(path + ".lock");
    if (!fileLock.locked()) return;
    std::string bytes;
    ReadWholeFile(path, &bytes);  // a missing file is an empty table
    const DWORD own = static_cast<DWORD>(getpid());
    std::unordered_map<DWORD, bool> live;  // other processes' answers
    std::unordered_set<uint64_t> written;
    std::vector<Line> lines;
    for (Line& line : Parse(bytes)) {
        const DWORD pid = ProcessOf(line.handle);
        if (pid == own) {
            // Kept in place while still published, with what it is now.
            auto it = Own().entries.find(line.handle);
            if (it == Own().entries.end() || !written.insert(line.handle).second) continue;
            line.className = it->second.first;
            line.caption = it->second.second;
        } else {
            auto known = live.find(pid);
            if (known == live.end()) known = live.emplace(pid, OtherProcessHasWindows(pid)).first;
            if (!known->second) continue;
        }
        lines.push_back(std::move(line));
    }
    for (uint64_t handle : Own().order) {
        if (written.count(handle)) continue;
        const auto& entry = Own().entries.at(handle);
        lines.push_back(Line{handle, entry.first, entry.second});
    }
    std::string changed = Format(lines);
    if (changed != bytes) ReplaceRuntimeFile(path, changed);
}

}  // namespace

}  // namespace platform::detail

using namespace platform::detail;

namespace platform {

void PublishTopLevelWindow(HWND window, const std::wstring& className, const std::wstring& caption) {
    if (!IsOwnProcessWindow(window)) return;
    std::pair<std::string, std::string> entry{WideToUtf8(className), WideToUtf8(caption)};
    std::lock_guard<std::mutex> lock(TopLevelLock());
    Published& own = Own();
    auto it = own.entries.find(TableValueOf(window));
    if (it != own.entries.end() && it->second == entry) return;
    if (it == own.entries.end()) own.order.push_back(TableValueOf(window));
    own.entries[TableValueOf(window)] = std::move(entry);
    WriteOwnLinesLocked();
}

void WithdrawTopLevelWindow(HWND window) {
    std::lock_guard<std::mutex> lock(TopLevelLock());
    Published& own = Own();
    if (!own.entries.erase(TableValueOf(window))) return;
    std::erase(own.order, TableValueOf(window));
    WriteOwnLinesLocked();
}

std::vector<TopLevelWindow> OtherProcessesTopLevelWindows() {
    const std::string path = TablePath();
    std::string bytes;
    {
        FileLock fileLock(path + ".lock");
        if (!fileLock.locked()) return {};
        ReadWholeFile(path, &bytes);
    }
    const DWORD own = static_cast<DWORD>(getpid());
    std::unordered_map<DWORD, bool> live;
    std::vector<TopLevelWindow> windows;
    for (const Line& line : Parse(bytes)) {
        const DWORD pid = ProcessOf(line.handle);
        if (pid == own) continue;
        auto known = live.find(pid);
        if (known == live.end()) known = live.emplace(pid, OtherProcessHasWindows(pid)).first;
        if (!known->second) continue;
        windows.push_back({TableHandleOf(line.handle), Utf8ToWide(line.className), Utf8ToWide(line.caption)});
    }
    return windows;
}

}  // namespace platform
