// Icon files: a directory of pictures, each a PNG file or a bitmap whose
// rows are followed by a one-bit mask (1: transparent). The largest picture
// is decoded; a 32-bit bitmap's fourth bytes are its alpha unless all are 0.
#include <cstdint>
#include <cstring>
#include <string>

#include "image_codecs.h"

namespace platform {

namespace {

// The bitmap of an entry: its header says twice the picture's height (the
// colour rows and the mask rows).
bool DecodeIconBitmap(const unsigned char* data, size_t size, Image* out, std::string* error) {
    if (size < 40 || Le32(data) < 40 || Le32(data) > size) {
        *error = "ICO: the bitmap header is cut short";
        return false;
    }
    const uint32_t headerSize = Le32(data);
    const int32_t width = static_cast<int32_t>(Le32(data + 4));
    const int32_t doubled = static_cast<int32_t>(Le32(data + 8));
    const int bpp = Le16(data + 14);
    if (width <= 0 || doubled <= 1 || doubled % 2 != 0) {
        *error = "ICO: the bitmap's size is not plausible";
        return false;
    }
    const int32_t height = doubled / 2;
    std::string patched(reinterpret_cast<const char*>(data), size);
    const uint32_t half = static_cast<uint32_t>(height);
    std::memcpy(&patched[8], &half, 4);
    Image picture;
    if (!ImageCodecs::DecodeBmp(reinterpret_cast<const unsigned char*>(patched.data()), patched.size(), false, &picture,
                                error))
        return false;
    // Where the colour rows end the mask rows begin (bottom-up as well).
    size_t colours = headerSize;
    if (bpp <= 8) {
        const uint32_t used = Le32(data + 32);
        colours += 4 * static_cast<size_t>(used ? used : (1u << bpp));
    }
    const size_t rowBytes = (static_cast<size_t>(width) * static_cast<size_t>(bpp) + 31) / 32 * 4;
    const size_t maskRow = (static_cast<size_t>(width) + 31) / 32 * 4;
    const unsigned char* pixels = data + colours;
    const size_t colourBytes = rowBytes * static_cast<size_t>(height);
    bool alphaSeen = false;
    if (bpp == 32 && colours + colourBytes <= size) {
        for (size_t i = 0; i < colourBytes / 4 && !alphaSeen; ++i) alphaSeen = pixels[4 * i + 3] != 0;
    }
    const bool haveMask = colours + colourBytes + maskRow * static_cast<size_t>(height) <= size;
    auto& px = ImageCodecs::Pixels(picture);
    for (int32_t y = 0; y < height; ++y) {
        const size_t sourceRow = static_cast<size_t>(height - 1 - y);
        for (int32_t x = 0; x < width; ++x) {
            uint32_t& v = px[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            uint32_t alpha = 0xFF;
            if (alphaSeen) {
                alpha = pixels[sourceRow * rowBytes + 4 * static_cast<size_t>(x) + 3];
            } else if (haveMask) {
                const unsigned char* mask = pixels + colourBytes + sourceRow * maskRow;
                if ((mask[x / 8] >> (7 - x % 8)) & 1) alpha = 0;
            }
            v = (v & 0x00FFFFFFu) | (alpha << 24);
        }
    }
    *out = std::move(picture);
    return true;
}

}  // namespace

bool ImageCodecs::DecodeIco(const unsigned char* data, size_t size, Image* out, std::string* error) {
    if (size < 6 || Le16(data) != 0 || Le16(data + 2) != 1) {
        *error = "ICO: no icon header";
        return false;
    }
    const size_t count = Le16(data + 4);
    if (count == 0 || (size - 6) / 16 < count) {
        *error = "ICO: the directory is cut short";
        return false;
    }
    // The largest entry whose bytes lie inside the file.
    size_t best = count;
    int64_t bestArea = -1;
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* e = data + 6 + 16 * i;
        const int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
        const uint32_t bytes = Le32(e + 8), offset = Le32(e + 12);
        if (offset > size || bytes > size - offset || bytes == 0) continue;
        if (static_cast<int64_t>(w) * h > bestArea) {
            bestArea = static_cast<int64_t>(w) * h;
            best = i;
        }
    }
    if (best == count) {
        *error = "ICO: no picture lies inside the file";
        return false;
    }
    const unsigned char* e = data + 6 + 16 * best;
    const unsigned char* picture = data + Le32(e + 12);
    const size_t bytes = Le32(e + 8);
    if (bytes >= 8 && std::memcmp(picture, "\x89PNG\r\n\x1a\n", 8) == 0) return DecodePng(picture, bytes, out, error);
    return DecodeIconBitmap(picture, bytes, out, error);
}

}  // namespace platform
