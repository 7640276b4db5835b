// Lists of dropped files (CF_HDROP blocks).
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/ole.h"
#include "platform/text.h"

namespace {

// One name of a block: where its characters start (bytes from the block's
// start) and how many there are.
struct NameSpan {
    SIZE_T at = 0;
    SIZE_T length = 0;
};

// Walks the names of a block within its `size` bytes, in order, until
// `visit` (index, span) answers false; the number of names visited. A list
// ends at an empty name or at a name that runs to the block's end.
template <class Visit>
UINT WalkNames(const unsigned char* bytes, SIZE_T size, bool& wide, Visit visit) {
    DROPFILES header;
    if (size < sizeof header) return 0;
    std::memcpy(&header, bytes, sizeof header);
    wide = header.fWide != 0;
    const SIZE_T unit = wide ? sizeof(wchar_t) : 1;
    UINT index = 0;
    for (SIZE_T at = header.pFiles; at <= size && size - at >= unit;) {
        SIZE_T end = at;
        if (wide) {
            wchar_t c = 0;
            for (; size - end >= unit; end += unit) {
                std::memcpy(&c, bytes + end, unit);
                if (c == L'\0') break;
            }
            if (size - end < unit) break;  // no NUL before the block's end
        } else {
            const void* nul = std::memchr(bytes + at, 0, size - at);
            if (!nul) break;
            end = static_cast<SIZE_T>(static_cast<const unsigned char*>(nul) - bytes);
        }
        if (end == at) break;
        if (!visit(index, NameSpan{at, (end - at) / unit})) return index + 1;
        ++index;
        at = end + unit;
    }
    return index;
}

}  // namespace

UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR file, UINT max) {
    if (!drop) return 0;
    SIZE_T size = GlobalSize(drop);
    auto* bytes = static_cast<const unsigned char*>(GlobalLock(drop));
    if (!bytes) return 0;
    bool wide = true;
    NameSpan found;
    bool hit = false;
    UINT count = WalkNames(bytes, size, wide, [&](UINT i, NameSpan span) {
        if (i != index) return true;
        found = span;
        hit = true;
        return false;
    });
    UINT result = 0;
    if (index == 0xFFFFFFFFu) {
        result = count;
    } else if (hit) {
        std::wstring name;
        if (wide) {
            name.resize(found.length);
            std::memcpy(name.data(), bytes + found.at, found.length * sizeof(wchar_t));
        } else {
            name = platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(bytes + found.at), found.length));
        }
        if (!file) {
            result = static_cast<UINT>(name.size());
        } else if (max > 0) {
            size_t copied = std::min<size_t>(name.size(), max - 1);
            std::wmemcpy(file, name.data(), copied);
            file[copied] = L'\0';
            result = static_cast<UINT>(copied);
        }
    }
    GlobalUnlock(drop);
    return result;
}

void DragFinish(HDROP) {}

namespace platform {

HGLOBAL MakeDropFiles(const std::vector<std::wstring>& names) {
    SIZE_T size = sizeof(DROPFILES) + sizeof(wchar_t);
    for (const std::wstring& name : names) size += (name.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* bytes = block ? static_cast<unsigned char*>(GlobalLock(block)) : nullptr;
    if (!bytes) {
        if (block) GlobalFree(block);
        return nullptr;
    }
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    header.fWide = TRUE;
    std::memcpy(bytes, &header, sizeof header);
    SIZE_T at = sizeof header;
    for (const std::wstring& name : names) {
        std::memcpy(bytes + at, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
        at += (name.size() + 1) * sizeof(wchar_t);
    }
    GlobalUnlock(block);
    return block;
}

}  // namespace platform
