// Lists of dropped files (CF_HDROP blocks).
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/ole.h"
#include "platform/text.h"

namespace {

// The names of a block, read within its bytes.
std::vector<std::wstring> NamesOf(HDROP drop) {
    std::vector<std::wstring> names;
    SIZE_T size = GlobalSize(drop);
    auto* bytes = static_cast<const unsigned char*>(GlobalLock(drop));
    if (!bytes) return names;
    DROPFILES header;
    if (size >= sizeof header) {
        std::memcpy(&header, bytes, sizeof header);
        SIZE_T at = header.pFiles;
        if (header.fWide) {
            const SIZE_T unit = sizeof(wchar_t);
            while (at <= size && size - at >= unit) {
                std::wstring name;
                bool ended = false;
                for (; size - at >= unit; at += unit) {
                    wchar_t c;
                    std::memcpy(&c, bytes + at, unit);
                    if (c == L'\0') {
                        ended = true;
                        at += unit;
                        break;
                    }
                    name.push_back(c);
                }
                if (!ended || name.empty()) break;
                names.push_back(std::move(name));
            }
        } else {
            while (at < size) {
                const void* end = std::memchr(bytes + at, 0, size - at);
                if (!end || end == bytes + at) break;
                SIZE_T length = static_cast<const unsigned char*>(end) - (bytes + at);
                names.push_back(platform::Utf8ToWide(
                    std::string_view(reinterpret_cast<const char*>(bytes + at), length)));
                at += length + 1;
            }
        }
    }
    GlobalUnlock(drop);
    return names;
}

}  // namespace

UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR file, UINT max) {
    if (!drop) return 0;
    std::vector<std::wstring> names = NamesOf(drop);
    if (index == 0xFFFFFFFFu) return static_cast<UINT>(names.size());
    if (index >= names.size()) return 0;
    const std::wstring& name = names[index];
    if (!file) return static_cast<UINT>(name.size());
    if (max == 0) return 0;
    size_t copied = std::min<size_t>(name.size(), max - 1);
    std::wmemcpy(file, name.data(), copied);
    file[copied] = L'\0';
    return static_cast<UINT>(copied);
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
