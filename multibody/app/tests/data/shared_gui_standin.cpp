// A stand-in of the shared GUI library for the editor's tests: the entry
// points that the editor calls print their names on standard output, so a
// test sees which of them the editor reached, and in which order.
#include <cstdint>
#include <cstdio>

#include "platform/export.h"
#include "platform/types.h"
#include "shared_gui/SharedGuiCodes.h"

VELTRA_C_EXPORT int32_t function30(const unsigned char* rgb, const unsigned char*, int32_t width, int32_t height) {
    std::printf("function30 %dx%d%s\n", width, height, rgb ? "" : " without pixels");
    std::fflush(stdout);
    return rgb && width > 0 && height > 0 ? kSharedGuiTrueCode : kSharedGuiFalseCode;
}

VELTRA_C_EXPORT int32_t function36(HWND window) {
    std::printf("function36 %s\n", window ? "over a window" : "over the desktop");
    std::fflush(stdout);
    return kSharedGuiTrueCode;
}

VELTRA_C_EXPORT int32_t function43() {
    std::printf("function43\n");
    std::fflush(stdout);
    return kSharedGuiTrueCode;
}
