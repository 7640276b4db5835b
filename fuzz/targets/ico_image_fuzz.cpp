// Icon files, as the code-generation dialog reads its targets' icons: read as
// icons, and read by what the data shows, which must agree when the data is
// taken for an icon. A picture that decodes is resampled to an icon's size.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Image image;
    std::string error;
    const bool read = image.LoadData(data, size, platform::ImageFormat::Ico, &error);
    if (!read && (error.empty() || image.IsValid())) std::abort();
    if (platform::Image::FormatOfData(data, size) == platform::ImageFormat::Ico) {
        platform::Image detected;
        if (detected.LoadData(data, size) != read) std::abort();
        if (read && (detected.Width() != image.Width() || detected.Height() != image.Height())) std::abort();
    }
    if (!read || image.Width() * static_cast<int64_t>(image.Height()) > (1 << 20)) return 0;
    if (!image.Resample(16, 16) || image.Width() != 16 || image.Height() != 16) std::abort();
    return 0;
}
