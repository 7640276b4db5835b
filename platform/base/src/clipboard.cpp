// The process-wide clipboard store.
#include "platform/clipboard.h"

#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "platform/memory.h"
#include "platform/text.h"

namespace {

struct ClipboardState {
    ~ClipboardState() {
        FreeBlocks(blocks);
        FreeBlocks(converted);
    }
    static void FreeBlocks(std::map<UINT, HGLOBAL>& map) {
        for (auto& [format, block] : map) GlobalFree(block);
        map.clear();
    }

    // lock guards every field below: who has the clipboard open,
    // its owner and its blocks.
    std::mutex lock;
    bool open = false;
    std::thread::id opener;
    HWND openWindow = nullptr;
    HWND owner = nullptr;
    std::map<UINT, HGLOBAL> blocks;     // set by callers
    std::map<UINT, HGLOBAL> converted;  // text formats made on request
};

ClipboardState& Clipboard() {
    // Made on first use, after the global memory table, so it goes (and
    // frees what the clipboard still holds) before that table does.
    static ClipboardState state;
    return state;
}

bool OpenedHere(const ClipboardState& c) { return c.open && c.opener == std::this_thread::get_id(); }

bool IsTextFormat(UINT format) { return format == CF_TEXT || format == CF_UNICODETEXT; }

void FreeAll(std::map<UINT, HGLOBAL>& blocks) { ClipboardState::FreeBlocks(blocks); }

// The bytes of a block, cut at its size.
bool BlockBytes(HGLOBAL block, const unsigned char** data, size_t* size) {
    void* address = GlobalLock(block);
    if (!address) return false;
    *data = static_cast<const unsigned char*>(address);
    *size = GlobalSize(block);
    GlobalUnlock(block);
    return true;
}

// The text of a text block up to its terminator or its end.
bool ReadTextBlock(HGLOBAL block, UINT format, std::wstring* text) {
    const unsigned char* data = nullptr;
    size_t size = 0;
    if (!BlockBytes(block, &data, &size)) return false;
    if (format == CF_UNICODETEXT) {
        size_t n = size / sizeof(wchar_t);
        std::wstring value(n, L'\0');
        if (n) std::memcpy(value.data(), data, n * sizeof(wchar_t));
        value.resize(std::wcslen(value.c_str()));
        *text = value;
    } else {
        size_t n = strnlen(reinterpret_cast<const char*>(data), size);
        *text = platform::Cp1252ToWide(std::string_view(reinterpret_cast<const char*>(data), n));
    }
    return true;
}

HGLOBAL NewTextBlock(const std::wstring& text, UINT format) {
    if (format == CF_UNICODETEXT) {
        size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        HGLOBAL block = GlobalAlloc(GPTR, bytes);
        if (block) std::memcpy(block, text.c_str(), bytes);
        return block;
    }
    std::string narrow = platform::WideToCp1252(text);
    HGLOBAL block = GlobalAlloc(GPTR, narrow.size() + 1);
    if (block) std::memcpy(block, narrow.c_str(), narrow.size() + 1);
    return block;
}

// The block of a format, converting between the two text formats when only
// the other one is there. Called with the lock held.
HGLOBAL FindBlock(ClipboardState& c, UINT format) {
    auto it = c.blocks.find(format);
    if (it != c.blocks.end()) return it->second;
    if (!IsTextFormat(format)) return nullptr;
    auto made = c.converted.find(format);
    if (made != c.converted.end()) return made->second;
    UINT other = format == CF_TEXT ? CF_UNICODETEXT : CF_TEXT;
    auto source = c.blocks.find(other);
    if (source == c.blocks.end()) return nullptr;
    std::wstring text;
    if (!ReadTextBlock(source->second, other, &text)) return nullptr;
    HGLOBAL block = NewTextBlock(text, format);
    if (block) c.converted[format] = block;
    return block;
}

}  // namespace

BOOL OpenClipboard(HWND newOwner) {
    ClipboardState& c = Clipboard();
    std::lock_guard<std::mutex> lock(c.lock);
    if (c.open && !OpenedHere(c)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    c.open = true;
    c.opener = std::this_thread::get_id();
    c.openWindow = newOwner;
    return TRUE;
}

BOOL CloseClipboard() {
    ClipboardState& c = Clipboard();
    std::lock_guard<std::mutex> lock(c.lock);
    if (!OpenedHere(c)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    c.open = false;
    c.opener = std::thread::id();
    c.openWindow = nullptr;
    return TRUE;
}

BOOL EmptyClipboard() {
    ClipboardState& c = Clipboard();
    std::lock_guard<std::mutex> lock(c.lock);
    if (!OpenedHere(c)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    FreeAll(c.blocks);
    FreeAll(c.converted);
    c.owner = c.openWindow;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE block) {
    ClipboardState& c = Clipboard();
    std::lock_guard<std::mutex> lock(c.lock);
    if (!OpenedHere(c)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    if (!block || !GlobalLock(block)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    GlobalUnlock(block);
    auto it = c.blocks.find(format);
    if (it != c.blocks.end() && it->second != block) GlobalFree(it->second);
    c.blocks[format] = block;
    // Copies made from the earlier text are stale now.
    if (IsTextFormat(format)) FreeAll(c.converted);
    return block;
}

HANDLE GetClipboardData(UINT format) {
    ClipboardState& c = Clipboard();
    std::lock_guard<std::mutex> lock(c.lock);
    if (!OpenedHere(c)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    return FindBlock(c, format);
}

BOOL IsClipboardFormatAvailable(UINT format) {
    ClipboardState& c = Clipboard();
    std::lock_guard<std::mutex> lock(c.lock);
    if (c.blocks.count(format)) return TRUE;
    if (IsTextFormat(format)) return c.blocks.count(format == CF_TEXT ? CF_UNICODETEXT : CF_TEXT) ? TRUE : FALSE;
    return FALSE;
}

HWND GetClipboardOwner() {
    ClipboardState& c = Clipboard();
    std::lock_guard<std::mutex> lock(c.lock);
    return c.owner;
}

int CountClipboardFormats() {
    ClipboardState& c = Clipboard();
    std::lock_guard<std::mutex> lock(c.lock);
    return (int)c.blocks.size();
}

namespace platform {

bool SetClipboardText(std::wstring_view text) {
    if (!OpenClipboard(nullptr)) return false;
    bool ok = false;
    if (EmptyClipboard()) {
        HGLOBAL block = NewTextBlock(std::wstring(text), CF_UNICODETEXT);
        if (block) {
            ok = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
            if (!ok) GlobalFree(block);
        }
    }
    CloseClipboard();
    return ok;
}

bool GetClipboardText(std::wstring* text) {
    if (!text || !OpenClipboard(nullptr)) return false;
    bool ok = false;
    if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) ok = ReadTextBlock(block, CF_UNICODETEXT, text);
    CloseClipboard();
    return ok;
}

}  // namespace platform
