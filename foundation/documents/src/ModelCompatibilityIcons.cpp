// Model icons: raw pixels to an image, and the image as hexadecimal PNG text.
#include <png.h>

#include <string>
#include <vector>

#include "foundation/ModelCompatibility.h"

namespace {

// Icons are small; the bound keeps size * size * 4 far from overflowing.
constexpr int kMaxIconSize = 4096;

// The image as PNG in memory; false when encoding fails.
bool EncodePng(const IconImage& image, std::vector<unsigned char>& png) {
    // A size outside the accepted range reaches this point as a 0 x 0 image from
    // CreateImageFromPixels, so it fails here before libpng is called.
    if (image.width <= 0 || image.height <= 0) return false;
    int channels = image.hasAlpha ? 4 : 3;
    std::vector<unsigned char> pixels((size_t)image.width * image.height * channels);
    for (size_t p = 0; p < (size_t)image.width * image.height; ++p) {
        pixels[p * channels + 0] = image.rgb[p * 3 + 0];
        pixels[p * channels + 1] = image.rgb[p * 3 + 1];
        pixels[p * channels + 2] = image.rgb[p * 3 + 2];
        if (image.hasAlpha) pixels[p * channels + 3] = image.alpha[p];
    }
    png_image png_info{};
    png_info.version = PNG_IMAGE_VERSION;
    png_info.width = (png_uint_32)image.width;
    png_info.height = (png_uint_32)image.height;
    png_info.format = image.hasAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t bytes = 0;
    // With null memory libpng only reports the byte count needed; the second call does the writing
    // into a buffer of that size.
    if (!png_image_write_to_memory(&png_info, nullptr, &bytes, 0, pixels.data(), 0, nullptr) || bytes == 0) {
        png_image_free(&png_info);
        return false;
    }
    png.resize(bytes);
    bool ok = png_image_write_to_memory(&png_info, png.data(), &bytes, 0, pixels.data(), 0, nullptr) != 0;
    png_image_free(&png_info);
    // The second call sets `bytes` to the count actually written, so the vector is trimmed to it,
    // or emptied on failure.
    png.resize(ok ? bytes : 0);
    return ok;
}

} // namespace

// Returns 0 with the image untouched for null pixels or another bpp. 24-bit pixels are copied in
// their given order, while 32-bit ones are read as blue, green, red, alpha and stored as red,
// green, blue with alpha kept apart.
int CreateImageFromPixels(const unsigned char* pixels, int size, int bpp, IconImage& image) {
    if (!pixels || (bpp != 24 && bpp != 32)) return 0;
    // An out-of-range size still succeeds, as an empty image, and no pixel is read.
    if (size < 0 || size > kMaxIconSize) size = 0;
    size_t count = (size_t)size * size;
    image.width = image.height = size;
    image.hasAlpha = bpp == 32;
    image.rgb.assign(count * 3, 0);
    image.alpha.assign(bpp == 32 ? count : 0, 0);
    for (size_t p = 0; p < count; ++p) {
        if (bpp == 24) {
            image.rgb[p * 3 + 0] = pixels[p * 3 + 0];
            image.rgb[p * 3 + 1] = pixels[p * 3 + 1];
            image.rgb[p * 3 + 2] = pixels[p * 3 + 2];
            continue;
        }
        const unsigned char* bgra = pixels + p * 4;
        // A fully transparent pixel becomes white: 0, 0, 0, 0 gives 255, 255, 255 with alpha 0.
        // Partial alpha such as 128 leaves the colour alone.
        bool transparent = bgra[3] == 0;
        image.rgb[p * 3 + 0] = transparent ? 255 : bgra[2];
        image.rgb[p * 3 + 1] = transparent ? 255 : bgra[1];
        image.rgb[p * 3 + 2] = transparent ? 255 : bgra[0];
        image.alpha[p] = bgra[3];
    }
    return 1;
}

// A result of 0 leaves `text` as it was. Once the image exists the result is 1, even when encoding
// fails and `text` ends up empty.
int EncodeIconAsPngHex(const unsigned char* pixels, int size, int bpp, MyString& text) {
    IconImage image;
    if (!CreateImageFromPixels(pixels, size, bpp, image)) return 0;
    std::vector<unsigned char> png;
    std::wstring hex;
    if (EncodePng(image, png)) {
        static const wchar_t kDigits[] = L"0123456789abcdef";
        hex.reserve(png.size() * 2 + 1);
        for (unsigned char b : png) {
            hex += kDigits[b >> 4];
            hex += kDigits[b & 15];
        }
    }
    text.Empty();
    text.AssignWide(hex.c_str());
    return 1;
}
