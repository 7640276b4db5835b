// Targa files (they carry no signature, so they are read as Targa); a
// picture that decodes is resampled to a texture-like size and must keep a
// pixel for every place.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Image image;
    std::string error;
    if (!image.LoadData(data, size, platform::ImageFormat::Tga, &error)) {
        if (error.empty() || image.IsValid()) std::abort();
        return 0;
    }
    if (image.Width() * static_cast<int64_t>(image.Height()) > (1 << 20)) return 0;
    if (!image.Resample(8, 4) || image.Width() != 8 || image.Height() != 4) std::abort();
    return 0;
}
