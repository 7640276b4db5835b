// The codecs of the image class (image_codecs.cpp).
#pragma once

#include <string>

#include "platform/image.h"

namespace platform {

// Images larger than this many pixels are refused (a corrupt header must not
// make the decoder ask for gigabytes).
constexpr int64_t kMaxImagePixels = 1LL << 28;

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

    static std::vector<uint32_t>& Pixels(Image& image) { return image.pixels_; }
    static const std::vector<uint32_t>& Pixels(const Image& image) { return image.pixels_; }
};

}  // namespace platform
