// Device-independent bitmaps handed to the clipboard: a damaged block is
// refused, a whole one converts to a bitmap and back.
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "platform/clipboard.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/memory.h"

// A refused bitmap is logged as a warning; at thousands of inputs a second
// those lines would fill the run's log.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogSink([](platform::LogLevel, std::wstring_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::PrivateHome();
    platform::Image direct;
    direct.LoadDib(data, size);
    if (!OpenClipboard(nullptr)) return 0;
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block) {
        void* bytes = GlobalLock(block);
        if (size) std::memcpy(bytes, data, size);
        GlobalUnlock(block);
        if (!SetClipboardData(CF_DIB, block)) GlobalFree(block);
        GetClipboardData(CF_BITMAP);
        GetClipboardData(CF_DIB);
    }
    EmptyClipboard();
    CloseClipboard();
    return 0;
}
