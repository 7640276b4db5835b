// The codecs of the image class (image_codecs.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "platform/image.h"

namespace platform {

// Images larger than this many pixels are refused (a corrupt header must not
// make the decoder ask for gigabytes).
constexpr int64_t kMaxImagePixels = Image::kMaxPixels;

// Little-endian words of the image files' headers.
inline uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// The pixels an image may declare against the bytes it has: at most
// pixelsPerByte for each byte of the data (what the densest data of the
// format decodes to), and always kMinPixelBudget; never past
// kMaxImagePixels. The decoders check it before they allocate the picture.
constexpr int64_t kMinPixelBudget = 1LL << 20;
// Deflate and LZW data (PNG, TIFF, GIF) and entropy-coded JPEG decode to at
// most about a thousand bytes, eight one-bit pixels each, per byte.
constexpr int64_t kCompressedPixelsPerByte = 8192;
// Run-length coded Targa data: at most 128 pixels per two bytes.
constexpr int64_t kRunLengthPixelsPerByte = 256;
// Plain pixels (portable any-maps, BMP): at most eight per byte.
constexpr int64_t kPlainPixelsPerByte = 8;
int64_t PixelBudget(size_t bytes, int64_t pixelsPerByte);
// 1 when a picture of w x h pixels may be made for data of that many bytes;
// else 0 with the error "<format>: the image's size is not plausible" or
// "<format>: the image declares more pixels than its data can hold".
bool ImageSizeFits(int64_t w, int64_t h, size_t bytes, int64_t pixelsPerByte, const char* format,
                   std::string* error);

struct ImageCodecs {
    static bool DecodePng(const unsigned char* data, size_t size, Image* out, std::string* error);
    static bool EncodePng(const Image& image, std::string* bytes, std::string* error);
    static bool DecodeJpeg(const unsigned char* data, size_t size, Image* out, std::string* error);
    static bool EncodeJpeg(const Image& image, std::string* bytes, std::string* error);
    // `fileHeader`: a BMP file; without it a device-independent bitmap.
    static bool DecodeBmp(const unsigned char* data, size_t size, bool fileHeader, Image* out, std::string* error);
    static bool EncodeBmp(const Image& image, bool fileHeader, std::string* bytes, std::string* error);
    static bool DecodeGif(const unsigned char* data, size_t size, Image* out, std::string* error);
    static bool EncodeGif(const Image& image, std::string* bytes, std::string* error);
    static bool DecodeTiff(const unsigned char* data, size_t size, Image* out, std::string* error);
    static bool EncodeTiff(const Image& image, std::string* bytes, std::string* error);
    // Read only (image_codecs_targa_pnm.cpp).
    static bool DecodeTga(const unsigned char* data, size_t size, Image* out, std::string* error);
    static bool DecodePnm(const unsigned char* data, size_t size, Image* out, std::string* error);
    // Read only (image_codecs_icon.cpp).
    static bool DecodeIco(const unsigned char* data, size_t size, Image* out, std::string* error);

    static std::vector<uint32_t>& Pixels(Image& image) { return image.pixels_; }
    static const std::vector<uint32_t>& Pixels(const Image& image) { return image.pixels_; }
};

}  // namespace platform
