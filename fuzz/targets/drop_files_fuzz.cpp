// Lists of dropped files (CF_HDROP blocks) as a drag source hands them over:
// the names are counted, and the first ones and the last measured and
// copied within the block's bytes, whole and into a buffer too short for them.
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "platform/memory.h"
#include "platform/ole.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) return 0;
    if (size) {
        std::memcpy(GlobalLock(block), data, size);
        GlobalUnlock(block);
    }
    UINT count = DragQueryFileW(block, 0xFFFFFFFFu, nullptr, 0);
    for (UINT i = 0; i <= count; i = (i < 64 || i >= count) ? i + 1 : count) {
        UINT length = DragQueryFileW(block, i, nullptr, 0);
        std::wstring name(length, L'\0');
        if (DragQueryFileW(block, i, name.data(), length + 1) != length) __builtin_trap();
        wchar_t shortName[3];
        if (DragQueryFileW(block, i, shortName, 3) > 2) __builtin_trap();
    }
    GlobalFree(block);
    return 0;
}
