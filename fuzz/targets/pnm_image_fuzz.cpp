// Portable any-maps (bitmaps, grey maps and pixel maps in text and binary
// form), read as such and by their signature alike.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Image image, detected;
    std::string error, detectedError;
    const bool ok = image.LoadData(data, size, platform::ImageFormat::Pnm, &error);
    if (!ok && (error.empty() || image.IsValid())) std::abort();
    // Data with the signature reads the same without the format given.
    if (platform::Image::FormatOfData(data, size) == platform::ImageFormat::Pnm) {
        const bool again = detected.LoadData(data, size, platform::ImageFormat::Unknown, &detectedError);
        if (again != ok || (ok && (detected.Width() != image.Width() || detected.Height() != image.Height())))
            std::abort();
    }
    return 0;
}
