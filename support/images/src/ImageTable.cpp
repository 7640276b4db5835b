// The image table of the host's model icons: made from model files, drawn,
// measured and copied out as ARGB pixels.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/dc.h"
#include "platform/image.h"
#include "platform/winapi.h"
#include "support/ImageExports.h"
#include "support/ModelFileExports.h"
#include "support/SupportFrame.h"

namespace {

// The table and the icon buffer are the host thread's; nothing here locks.
struct ImageTableState {
    std::vector<std::unique_ptr<platform::Image>> slots;
    std::vector<unsigned char> iconBuffer;
};

// Made on first use and deleted by the release step, which also runs as the
// library unloads (after its other statics are gone, so the table is a plain
// pointer).
ImageTableState* g_imageTable = nullptr;

ImageTableState& Images() {
    if (!g_imageTable) g_imageTable = new ImageTableState;
    return *g_imageTable;
}

void ReleaseImages() {
    delete g_imageTable;
    g_imageTable = nullptr;
}

const bool g_imagesReleaseRegistered = [] {
    RegisterSupportReleaseStep(SupportReleaseStep::ImagesAndFonts, &ReleaseImages);
    return true;
}();

platform::Image* ImageAt(int index) {
    auto& slots = Images().slots;
    if (index < 0 || static_cast<size_t>(index) >= slots.size()) return nullptr;
    platform::Image* image = slots[static_cast<size_t>(index)].get();
    return image && image->IsValid() ? image : nullptr;
}

// The bytes of width x 4 x height, or -1 when they do not fit an int.
int64_t ArgbBytes(int width, int height) {
    if (width <= 0 || height <= 0) return -1;
    const int64_t bytes = static_cast<int64_t>(width) * 4 * height;
    return bytes > INT32_MAX ? -1 : bytes;
}

// Writes the image's pixels as alpha, red, green, blue; the caller checked
// the buffer's size. `alpha` false writes alpha 0 (an image without
// transparency).
int WriteArgb(const platform::Image& image, bool alpha, unsigned char* buffer) {
    unsigned char* p = buffer;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const COLORREF c = image.GetPixel(x, y);
            *p++ = alpha ? image.GetAlpha(x, y) : 0;
            *p++ = GetRValue(c);
            *p++ = GetGValue(c);
            *p++ = GetBValue(c);
        }
    }
    return static_cast<int>(p - buffer);
}

int DrawImageOn(const platform::Image& image, HDC dc, const RECT& target, const RECT* clip) {
    if (!dc) return 1;
    const int width = target.right - target.left, height = target.bottom - target.top;
    if (width == image.Width() && height == image.Height()) {
        image.Draw(dc, target.left, target.top, clip);
        return 1;
    }
    platform::Image resized = image;
    if (resized.Resample(width, height, platform::Image::kResampleBilinear))
        resized.Draw(dc, target.left, target.top, clip);
    return 1;
}

}  // namespace

int CreateXImageFromveltraFile(const wchar_t* path) {
    ImageTableState& state = Images();
    state.iconBuffer.resize(kModelIconBufferBytes);
    const int n = ReadModelIconBytes(path, state.iconBuffer.data(), kModelIconBufferBytes);
    if (n <= 0) return -1;
    auto image = std::make_unique<platform::Image>();
    if (!image->LoadData(state.iconBuffer.data(), static_cast<size_t>(n), platform::ImageFormat::Png) &&
        !image->LoadData(state.iconBuffer.data(), static_cast<size_t>(n), platform::ImageFormat::Unknown))
        return -1;
    if (!image->IsValid()) return -1;
    auto& slots = state.slots;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) {
            slots[i] = std::move(image);
            return static_cast<int>(i);
        }
    }
    if (slots.size() >= static_cast<size_t>(INT32_MAX)) return -1;
    slots.push_back(std::move(image));
    return static_cast<int>(slots.size() - 1);
}

int DeleteXImage(int index) {
    auto& slots = Images().slots;
    if (index < 0 || static_cast<size_t>(index) >= slots.size()) return 0;
    slots[static_cast<size_t>(index)].reset();
    return 1;
}

int DrawXImage(int index, HWND window, const RECT* target, const RECT* clip) {
    const platform::Image* image = ImageAt(index);
    if (!image || !target) return 0;
    HDC dc = window ? GetDC(window) : nullptr;
    DrawImageOn(*image, dc, *target, clip);
    if (dc) ReleaseDC(window, dc);
    return 1;
}

int DrawXImageOnHDC(int index, HDC dc, const RECT* target, const RECT* clip) {
    const platform::Image* image = ImageAt(index);
    if (!image || !target) return 0;
    return DrawImageOn(*image, dc, *target, clip);
}

int GetXImageSize(int index, int* size) {
    const platform::Image* image = ImageAt(index);
    if (!image || !size) return 0;
    size[0] = image->Width();
    size[1] = image->Height();
    return 1;
}

int XImageSaveARGBToBuffer(int index, unsigned char* buffer, int size) {
    const platform::Image* image = ImageAt(index);
    if (!image || !buffer) return 0;
    const int64_t bytes = ArgbBytes(image->Width(), image->Height());
    if (bytes < 0 || size < bytes) return 0;
    return WriteArgb(*image, image->HasTransparency(), buffer);
}

int XImageSaveARGBToBufferWithResize(int index, unsigned char* buffer, int size, int width, int height, int mode) {
    const platform::Image* image = ImageAt(index);
    if (!image || !buffer) return 0;
    if (image->Width() == width && image->Height() == height) return XImageSaveARGBToBuffer(index, buffer, size);
    const int64_t bytes = ArgbBytes(width, height);
    if (bytes < 0 || size < bytes) return 0;
    platform::Image resized = *image;
    if (!resized.Resample(width, height, mode)) return 0;
    return WriteArgb(resized, image->HasTransparency(), buffer);
}
