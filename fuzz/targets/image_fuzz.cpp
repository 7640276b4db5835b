// Image files of every format (recognised from their first bytes, and read
// as an icon file, which is read only when named); an image that decodes is
// written again as PNG and must read back the same size.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/image.h"

namespace {

int Check(const uint8_t* data, size_t size, platform::ImageFormat format) {
    platform::Image image;
    std::string error;
    if (!image.LoadData(data, size, format, &error)) {
        if (error.empty() || image.IsValid()) std::abort();
        return 0;
    }
    if (image.Width() * static_cast<int64_t>(image.Height()) > (1 << 20)) return 0;
    std::string png;
    platform::Image back;
    if (!image.Encode(platform::ImageFormat::Png, &png, &error) ||
        !back.LoadData(png.data(), png.size(), platform::ImageFormat::Png, &error) ||
        back.Width() != image.Width() || back.Height() != image.Height()) {
        std::fprintf(stderr, "a decoded image does not survive PNG: %s\n", error.c_str());
        std::abort();
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Check(data, size, platform::ImageFormat::Unknown);
    return Check(data, size, platform::ImageFormat::Ico);
}
