// The process-wide clipboard store.
#include "platform/clipboard.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/detail/clipboard_desktop.h"
#include "platform/detail/clipboard_images.h"
#include "platform/log.h"
#include "platform/memory.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace {

// What the drawing area registered (all null until then). imageCallsLock
// guards imageCalls.
std::mutex imageCallsLock;
platform::detail::ClipboardImageCalls imageCalls{};

platform::detail::ClipboardImageCalls ImageCalls() {
    std::lock_guard<std::mutex> lock(imageCallsLock);
    return imageCalls;
}

// The desktop's calls (all null without a desktop); set once when the
// display opens, read under desktopCallsLock.
std::mutex desktopCallsLock;
platform::detail::ClipboardDesktopCalls desktopCalls{};

platform::detail::ClipboardDesktopCalls DesktopCalls() {
    std::lock_guard<std::mutex> lock(desktopCallsLock);
    return desktopCalls;
}

// Frees a bitmap or metafile handle that the clipboard holds.
void FreeHandle(UINT format, HANDLE handle) {
    auto calls = ImageCalls();
    if (calls.release) calls.release(format, handle);
}

struct ClipboardState {
    ~ClipboardState() {
        FreeBlocks(blocks);
        FreeBlocks(converted);
        FreeHandles(handles);
        FreeHandles(convertedHandles);
    }
    static void FreeBlocks(std::map<UINT, HGLOBAL>& map) {
        for (auto& [format, block] : map) GlobalFree(block);
        map.clear();
    }
    static void FreeHandles(std::map<UINT, HANDLE>& map) {
        for (auto& [format, handle] : map) FreeHandle(format, handle);
        map.clear();
    }

    // lock guards every field below: who has the clipboard open,
    // its owner and its blocks.
    std::mutex lock;
    bool open = false;
    std::thread::id opener;
    HWND openWindow = nullptr;
    HWND owner = nullptr;
    std::map<UINT, HGLOBAL> blocks;            // set by callers
    std::map<UINT, HGLOBAL> converted;         // text formats and CF_DIB made on request
    std::map<UINT, HANDLE> handles;            // CF_BITMAP and CF_ENHMETAFILE set by callers
    std::map<UINT, HANDLE> convertedHandles;   // CF_BITMAP made on request
};

ClipboardState& Clipboard() {
    // Made on first use, after the global memory table, so it goes (and
    // frees what the clipboard still holds) before that table does.
    static ClipboardState state;
    return state;
}

bool OpenedHere(const ClipboardState& c) { return c.open && c.opener == std::this_thread::get_id(); }

bool IsTextFormat(UINT format) { return format == CF_TEXT || format == CF_UNICODETEXT; }
bool IsImageFormat(UINT format) { return format == CF_DIB || format == CF_BITMAP; }
// Formats whose data is a handle of the drawing layer, not a memory block.
bool IsHandleFormat(UINT format) { return format == CF_BITMAP || format == CF_ENHMETAFILE; }

// The format that a format can be converted from (0: none).
UINT ConvertedFrom(UINT format) {
    switch (format) {
        case CF_TEXT: return CF_UNICODETEXT;
        case CF_UNICODETEXT: return CF_TEXT;
        case CF_DIB: return CF_BITMAP;
        case CF_BITMAP: return CF_DIB;
        default: return 0;
    }
}

bool Holds(const ClipboardState& c, UINT format) {
    return IsHandleFormat(format) ? c.handles.count(format) != 0 : c.blocks.count(format) != 0;
}

// Drops the copies converted from the family of `format` (stale once data
// of that family is set).
void DropConversions(ClipboardState& c, UINT format) {
    for (UINT f : {format, ConvertedFrom(format)}) {
        auto block = c.converted.find(f);
        if (block != c.converted.end()) {
            GlobalFree(block->second);
            c.converted.erase(block);
        }
        auto handle = c.convertedHandles.find(f);
        if (handle != c.convertedHandles.end()) {
            FreeHandle(f, handle->second);
            c.convertedHandles.erase(handle);
        }
    }
}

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

HGLOBAL NewBlock(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GPTR, bytes.size());
    if (block && !bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
    return block;
}

// A device-independent bitmap converted from the clipboard's bitmap.
HGLOBAL DibFromBitmap(ClipboardState& c) {
    auto source = c.handles.find(CF_BITMAP);
    if (source == c.handles.end()) return nullptr;
    auto calls = ImageCalls();
    std::string bytes;
    if (!calls.bitmapToDib || !calls.bitmapToDib(source->second, &bytes)) return nullptr;
    HGLOBAL block = NewBlock(bytes);
    if (block) c.converted[CF_DIB] = block;
    return block;
}

// A bitmap converted from the clipboard's device-independent bitmap.
HANDLE BitmapFromDib(ClipboardState& c) {
    auto source = c.blocks.find(CF_DIB);
    if (source == c.blocks.end()) return nullptr;
    const unsigned char* data = nullptr;
    size_t size = 0;
    auto calls = ImageCalls();
    if (!calls.dibToBitmap || !BlockBytes(source->second, &data, &size)) return nullptr;
    HANDLE bitmap = calls.dibToBitmap(data, size);
    if (bitmap) c.convertedHandles[CF_BITMAP] = bitmap;
    return bitmap;
}

// The block or handle of a format, converting between the two text formats
// and between CF_DIB and CF_BITMAP when only the other one is there. Called
// with the lock held.
HANDLE FindData(ClipboardState& c, UINT format) {
    if (IsHandleFormat(format)) {
        auto it = c.handles.find(format);
        if (it != c.handles.end()) return it->second;
    } else {
        auto it = c.blocks.find(format);
        if (it != c.blocks.end()) return it->second;
    }
    if (!IsTextFormat(format) && !IsImageFormat(format)) return nullptr;
    auto made = c.converted.find(format);
    if (made != c.converted.end()) return made->second;
    auto madeHandle = c.convertedHandles.find(format);
    if (madeHandle != c.convertedHandles.end()) return madeHandle->second;
    if (format == CF_DIB) return DibFromBitmap(c);
    if (format == CF_BITMAP) return BitmapFromDib(c);
    UINT other = ConvertedFrom(format);
    auto source = c.blocks.find(other);
    if (source == c.blocks.end()) return nullptr;
    std::wstring text;
    if (!ReadTextBlock(source->second, other, &text)) return nullptr;
    HGLOBAL block = NewTextBlock(text, format);
    if (block) c.converted[format] = block;
    return block;
}

// Whether a CF_DIB block is whole: every size in it lies inside the block.
bool CheckDibBlock(HGLOBAL block) {
    const unsigned char* data = nullptr;
    size_t size = 0;
    std::string why = "no image support";
    auto calls = ImageCalls();
    if (calls.checkDib && BlockBytes(block, &data, &size) && calls.checkDib(data, size, &why)) return true;
    platform::Log(platform::LogLevel::Warning, "clipboard: the device-independent bitmap is refused: " + why);
    return false;
}

}  // namespace

BOOL OpenClipboard(HWND newOwner) {
    ClipboardState& c = Clipboard();
    std::unique_lock<std::mutex> lock(c.lock);
    if (c.open && !OpenedHere(c)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    c.open = true;
    c.opener = std::this_thread::get_id();
    c.openWindow = newOwner;
    lock.unlock();
    // Another program's clipboard data replaces what the store holds.
    auto desktop = DesktopCalls();
    platform::detail::ForeignClipboard foreign;
    if (desktop.foreignData && desktop.foreignData(&foreign)) {
        std::map<UINT, HGLOBAL> blocks;
        if (foreign.hasText)
            if (HGLOBAL block = NewTextBlock(foreign.text, CF_UNICODETEXT)) blocks[CF_UNICODETEXT] = block;
        for (const auto& [format, bytes] : foreign.blocks) {
            if (blocks.count(format) || format == CF_UNICODETEXT) continue;
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::max<size_t>(1, bytes.size()));
            if (!block) continue;
            if (void* p = GlobalLock(block)) {
                if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
                GlobalUnlock(block);
            }
            // A picture is taken whole or not at all.
            if (format == CF_DIB && !CheckDibBlock(block)) {
                GlobalFree(block);
                continue;
            }
            blocks[format] = block;
        }
        std::lock_guard<std::mutex> again(c.lock);
        if (!blocks.empty() && OpenedHere(c)) {
            FreeAll(c.blocks);
            FreeAll(c.converted);
            ClipboardState::FreeHandles(c.handles);
            ClipboardState::FreeHandles(c.convertedHandles);
            c.blocks = std::move(blocks);
            c.owner = nullptr;
        } else {
            FreeAll(blocks);
        }
    }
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
    std::unique_lock<std::mutex> lock(c.lock);
    if (!OpenedHere(c)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    FreeAll(c.blocks);
    FreeAll(c.converted);
    ClipboardState::FreeHandles(c.handles);
    ClipboardState::FreeHandles(c.convertedHandles);
    c.owner = c.openWindow;
    lock.unlock();
    auto desktop = DesktopCalls();
    if (desktop.taken) desktop.taken();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE block) {
    ClipboardState& c = Clipboard();
    std::lock_guard<std::mutex> lock(c.lock);
    if (!OpenedHere(c)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    if (IsHandleFormat(format)) {
        auto calls = ImageCalls();
        HANDLE kept = block && calls.keep ? calls.keep(format, block) : nullptr;
        if (!kept) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        auto it = c.handles.find(format);
        if (it != c.handles.end() && it->second != kept) FreeHandle(format, it->second);
        c.handles[format] = kept;
        DropConversions(c, format);
        return block;
    }
    if (!block || !GlobalLock(block)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    GlobalUnlock(block);
    if (format == CF_DIB && !CheckDibBlock(block)) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    auto it = c.blocks.find(format);
    if (it != c.blocks.end() && it->second != block) GlobalFree(it->second);
    c.blocks[format] = block;
    // Copies made from the earlier data are stale now.
    DropConversions(c, format);
    return block;
}

HANDLE GetClipboardData(UINT format) {
    ClipboardState& c = Clipboard();
    std::lock_guard<std::mutex> lock(c.lock);
    if (!OpenedHere(c)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    return FindData(c, format);
}

BOOL IsClipboardFormatAvailable(UINT format) {
    ClipboardState& c = Clipboard();
    const UINT other = ConvertedFrom(format);
    bool openedHere;
    {
        std::lock_guard<std::mutex> lock(c.lock);
        openedHere = OpenedHere(c);
    }
    // While another program has the desktop's clipboard, what it offers is
    // what opening the clipboard brings: the store may still hold what an
    // earlier opening took. Opened on this thread, the store is that data.
    if (!openedHere) {
        auto desktop = DesktopCalls();
        std::vector<UINT> offered;
        if (desktop.foreignFormats && desktop.foreignFormats(&offered)) {
            return std::any_of(offered.begin(), offered.end(),
                               [&](UINT f) { return f == format || (other && f == other); })
                       ? TRUE
                       : FALSE;
        }
    }
    std::lock_guard<std::mutex> lock(c.lock);
    if (Holds(c, format)) return TRUE;
    return other && Holds(c, other) ? TRUE : FALSE;
}

HWND GetClipboardOwner() {
    ClipboardState& c = Clipboard();
    std::lock_guard<std::mutex> lock(c.lock);
    return c.owner;
}

int CountClipboardFormats() {
    ClipboardState& c = Clipboard();
    std::lock_guard<std::mutex> lock(c.lock);
    return static_cast<int>(c.blocks.size() + c.handles.size());
}

UINT EnumClipboardFormats(UINT format) {
    ClipboardState& c = Clipboard();
    std::lock_guard<std::mutex> lock(c.lock);
    if (!OpenedHere(c)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return 0;
    }
    UINT next = 0;
    auto consider = [&](UINT f) {
        if (f > format && (next == 0 || f < next)) next = f;
    };
    for (const auto& entry : c.blocks) consider(entry.first);
    for (const auto& entry : c.handles) consider(entry.first);
    SetLastError(NO_ERROR);
    return next;
}

// Registered formats are names of the registered-message table (the numbers
// are shared, as they are meant to be); their names are looked up there too
// (messages_registered.cpp).
UINT RegisterClipboardFormatW(LPCWSTR name) { return RegisterWindowMessageW(name); }

namespace platform {

namespace detail {
void SetClipboardImageCalls(const ClipboardImageCalls& calls) {
    std::lock_guard<std::mutex> lock(imageCallsLock);
    imageCalls = calls;
}

void SetClipboardDesktopCalls(const ClipboardDesktopCalls& calls) {
    std::lock_guard<std::mutex> lock(desktopCallsLock);
    desktopCalls = calls;
}

bool ClipboardMetafileDib(std::string* dib) {
    ClipboardState& c = Clipboard();
    std::lock_guard<std::mutex> lock(c.lock);
    auto it = c.handles.find(CF_ENHMETAFILE);
    auto calls = ImageCalls();
    return it != c.handles.end() && calls.metafileToDib && calls.metafileToDib(it->second, dib);
}
}  // namespace detail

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

std::vector<UINT> ClipboardFormats() {
    ClipboardState& c = Clipboard();
    std::lock_guard<std::mutex> lock(c.lock);
    std::vector<UINT> formats;
    for (const auto& entry : c.blocks) formats.push_back(entry.first);
    for (const auto& entry : c.handles) formats.push_back(entry.first);
    std::sort(formats.begin(), formats.end());
    return formats;
}

HGLOBAL CopyClipboardBlock(UINT format) {
    if (IsHandleFormat(format)) return nullptr;
    ClipboardState& c = Clipboard();
    std::lock_guard<std::mutex> lock(c.lock);
    HANDLE block = FindData(c, format);
    const unsigned char* data = nullptr;
    size_t size = 0;
    if (!block || !BlockBytes(block, &data, &size)) return nullptr;
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!copy) return nullptr;
    void* address = GlobalLock(copy);
    if (address && size) std::memcpy(address, data, size);
    GlobalUnlock(copy);
    return copy;
}

bool GetClipboardText(std::wstring* text) {
    if (!text || !OpenClipboard(nullptr)) return false;
    bool ok = false;
    if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) ok = ReadTextBlock(block, CF_UNICODETEXT, text);
    CloseClipboard();
    return ok;
}

}  // namespace platform
