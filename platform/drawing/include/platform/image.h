// Images in memory and in files: PNG, JPEG, BMP, GIF and TIFF, read and
// written behind one small class; Targa and the portable any-maps (PBM, PGM,
// PPM) read only. Pixels are 8-bit red, green, blue and alpha.
// Decoders check every length and index that comes from the data and fail
// with an error text instead of reading past it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

class CBitmap;
struct HENHMETAFILE__;
typedef struct HENHMETAFILE__* HENHMETAFILE;  // platform/dc.h

namespace platform {

// Ico is read only: the largest picture of an icon file whose bytes lie
// inside the file (PNG or bitmap entries of 1 to 32 bits, the bitmap's mask
// or alpha making its transparency). Its four header bytes are common, so
// data is taken for an icon only when its directory and first picture's
// offset lie inside it too.
enum class ImageFormat { Unknown = 0, Bmp = 1, Gif = 2, Jpeg = 3, Png = 4, Tiff = 5, Tga = 6, Pnm = 7, Ico = 8 };

class PLATFORM_API Image {
public:
    // The most pixels an image holds: a larger one is refused.
    static constexpr int64_t kMaxPixels = int64_t(1) << 28;

    // A new image of the size given, filled with `fill` (opaque).
    bool Create(int width, int height, COLORREF fill = RGB(0, 0, 0));
    bool IsValid() const { return width_ > 0 && height_ > 0; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Colour of a pixel; 0xFFFFFFFF outside the image.
    COLORREF GetPixel(int x, int y) const;
    // Alpha of a pixel (255 opaque); 0 outside the image.
    BYTE GetAlpha(int x, int y) const;
    void SetPixel(int x, int y, COLORREF color, BYTE alpha = 255);
    // Replaces every pixel, opaque, from width x height words 0x--RRGGBB
    // whose rows run bottom-up (a GL frame read back as GL_BGRA with
    // GL_UNSIGNED_INT_8_8_8_8_REV).
    void SetOpaqueRowsBottomUp(const uint32_t* rows);
    bool HasTransparency() const;
    // Resamples the picture to the size given; false, image unchanged, for a
    // size Create refuses. Pixel centres map onto pixel centres, the source
    // position of new pixel x being (x + 0.5) * oldWidth / width - 0.5, and
    // alpha is resampled like the colours. kResampleNearest takes the source
    // pixel that holds the new centre (an image of twice the size doubles
    // every pixel); kResampleBicubic blends the 4 x 4 nearest with the cubic
    // convolution kernel of a = -0.5, the edges held; every other mode is a
    // bilinear blend of the four nearest. Channels round half up.
    static constexpr int kResampleNearest = 1;
    static constexpr int kResampleBicubic = 2;
    static constexpr int kResampleBilinear = 3;
    bool Resample(int width, int height, int mode = kResampleBilinear);
    // Resolution in pixels per inch (kept by PNG, JPEG, BMP and TIFF).
    int dpiX = 96;
    int dpiY = 96;
    // JPEG quality, 1..100.
    int jpegQuality = 90;

    // Reads bytes of the format given (Unknown: recognised from the data).
    bool LoadData(const void* data, size_t size, ImageFormat format = ImageFormat::Unknown, std::string* error = nullptr);
    bool Load(const std::string& path, ImageFormat format = ImageFormat::Unknown, std::string* error = nullptr);
    // Writes the format (Unknown: from the file's extension, PNG when none
    // matches) atomically: a temporary file, then a rename.
    bool Save(const std::string& path, ImageFormat format = ImageFormat::Unknown, std::string* error = nullptr) const;
    bool Encode(ImageFormat format, std::string* bytes, std::string* error = nullptr) const;

    // A device-independent bitmap (a BMP file without its file header), as
    // the clipboard holds images.
    bool EncodeDib(std::string* bytes) const;
    bool LoadDib(const void* data, size_t size, std::string* error = nullptr);

    // Paints the image at its own size with its top-left corner at logical
    // (x, y) of the DC, blended over what is there by its alpha, inside
    // `clip` (logical; null: no clip besides the DC's own). False for an
    // invalid image or DC.
    bool Draw(HDC dc, int x, int y, const RECT* clip = nullptr) const;

    // To and from bitmaps of the drawing layer (transparent pixels over white).
    bool FromBitmap(const CBitmap& bitmap);
    bool ToBitmap(CBitmap* bitmap) const;
    // Reads a metafile file of the drawing layer (see GetEnhMetaFile) and
    // plays its picture over white into an image of width x height; 0, 0
    // take the picture's own size at its resolution, which also becomes the
    // image's. False (with the reason in `error`) when the file holds no
    // drawing of this system or the size cannot be had.
    bool LoadMetaFile(const std::string& path, int width = 0, int height = 0, std::string* error = nullptr);
    // The same for a metafile in memory (one recorded or read), which stays
    // the caller's.
    bool FromMetaFile(HENHMETAFILE metafile, int width = 0, int height = 0, std::string* error = nullptr);

    // Targa files carry no signature: they are read only as Tga.
    static ImageFormat FormatOfData(const void* data, size_t size);
    // "png", "bmp", "jpg"/"jpeg", "gif", "tif"/"tiff", "tga", "pnm"/"pbm"/
    // "pgm"/"ppm", compared without case.
    static ImageFormat FormatOfExtension(const std::string& path);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;  // 0xAARRGGBB, rows top down
    friend struct ImageCodecs;
};

}  // namespace platform
