// The image class: pixels, conversion to and from bitmaps, format detection
// and files. The codecs are in image_codecs.cpp.
#include "platform/image.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/detail/drawing_internal.h"
#include "image_codecs.h"
#include "platform/dc.h"
#include "platform/files.h"

namespace platform {

// Holds a picture as one vector of 32-bit pixels: alpha in the top byte, then red, green and blue,
// rows from the top down, colours not multiplied by alpha. Create sizes and fills the vector;
// pixel access, resampling and the conversions to and from cairo surfaces index it as y * width_ +
// x. Loading goes from file to bytes, from bytes to a format, and on to a codec that fills a
// temporary image, which replaces this one on success. Saving settles the format, encodes in
// memory and then writes the file.
bool Image::Create(int width, int height, COLORREF fill) {
    // The product is taken in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and pass the
    // limit. A refused size leaves the old picture as it was.
    if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > kMaxImagePixels) return false;
    width_ = width;
    height_ = height;
    // A COLORREF has red in its low byte, a pixel here has blue there, so the channels are
    // repacked: RGB(0x11, 0x22, 0x33) is 0x00332211 and becomes 0xFF112233.
    uint32_t v = 0xFF000000u | (GetRValue(fill) << 16) | (GetGValue(fill) << 8) | GetBValue(fill);
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), v);
    return true;
}

COLORREF Image::GetPixel(int x, int y) const {
    // RGB leaves the top byte 0, so this value cannot be mistaken for a real pixel, not even for
    // white (0x00FFFFFF).
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFFu;
    uint32_t v = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    return RGB((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
}

BYTE Image::GetAlpha(int x, int y) const {
    // Outside the picture the answer equals that of a fully transparent pixel; a caller that must
    // tell them apart checks the bounds itself.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return static_cast<BYTE>(pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] >> 24);
}

// The colour is stored as given, not multiplied by alpha; ImageSurface does that for drawing.
// Positions outside the picture are ignored.
void Image::SetPixel(int x, int y, COLORREF c, BYTE alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
        (static_cast<uint32_t>(alpha) << 24) | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// The caller provides width_ * height_ pixels without padding, last row first. The size is this
// image's own, so Create has to come before. With a height of 3, row 0 here is read from row 2
// there.
void Image::SetOpaqueRowsBottomUp(const uint32_t* rows) {
    if (!rows) return;
    const size_t w = static_cast<size_t>(width_);
    for (int y = 0; y < height_; ++y) {
        const uint32_t* from = rows + static_cast<size_t>(height_ - 1 - y) * w;
        uint32_t* to = pixels_.data() + static_cast<size_t>(y) * w;
        for (size_t x = 0; x < w; ++x) to[x] = from[x] | 0xFF000000u;
    }
}

// Stops at the first alpha below 255; an empty picture has none. The PNG and TIFF encoders choose
// between three and four channels by it.
bool Image::HasTransparency() const {
    return std::any_of(pixels_.begin(), pixels_.end(), [](uint32_t v) { return (v >> 24) != 0xFF; });
}

namespace {

// The weights of the cubic convolution kernel (a = -0.5) for the four taps
// around a position t (0 <= t < 1) past the second of them.
void CubicImageWeights(double t, double w[4]) {
    // The four weights add up to 1, so a flat area keeps its colour. t = 0 gives 0, 1, 0, 0, the
    // source pixel itself; t = 0.5 gives -0.0625, 0.5625, 0.5625, -0.0625. The negative outer
    // weights can push a sum out of 0..255.
    constexpr double a = -0.5;
    auto near = [](double d) { return ((a + 2) * d - (a + 3)) * d * d + 1; };             // |d| <= 1
    auto far = [](double d) { return ((a * d - 5 * a) * d + 8 * a) * d - 4 * a; };        // 1 < |d| < 2
    w[0] = far(1 + t);
    w[1] = near(t);
    w[2] = near(1 - t);
    w[3] = far(2 - t);
}

uint32_t RoundImageChannel(double v, int shift) {
    // The clamp comes before the cast because converting a negative double to unsigned is
    // undefined. 127.5 becomes 128 and 260 becomes 255, so nothing spills into the next channel.
    return static_cast<uint32_t>(std::floor(std::clamp(v, 0.0, 255.0) + 0.5)) << shift;
}

}  // namespace

// The result is built in a second image because the old pixels and size are read until the last
// output pixel. Centres of output pixels are mapped back to the source; a mode other than nearest
// or bicubic means bilinear.
bool Image::Resample(int width, int height, int mode) {
    Image out;
    if (!IsValid() || !out.Create(width, height)) return false;
    const double sx = static_cast<double>(width_) / width, sy = static_cast<double>(height_) / height;
    auto at = [this](int px, int py) {
        // Positions beyond an edge read the edge pixel, so the kernels below need no special case
        // at the borders.
        px = std::clamp(px, 0, width_ - 1);
        py = std::clamp(py, 0, height_ - 1);
        return pixels_[static_cast<size_t>(py) * static_cast<size_t>(width_) + static_cast<size_t>(px)];
    };
    auto channel = [](uint32_t c, int shift) { return static_cast<double>((c >> shift) & 0xFF); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t v = 0;
            if (mode == kResampleNearest) {
                // Going from 4 columns to 2, sx is 2: column 0 has its centre at 1.0 and takes
                // source column 1, column 1 takes column 3. The min guards against the product
                // rounding up past the last column.
                const int px = std::min(static_cast<int>((x + 0.5) * sx), width_ - 1);
                const int py = std::min(static_cast<int>((y + 0.5) * sy), height_ - 1);
                v = at(px, py);
            } else if (mode == kResampleBicubic) {
                // Going from 2 columns to 4, x = 0 gives fx = -0.25. floor makes that x0 = -1 and
                // t = 0.75; a plain cast would give 0 and a negative t, outside the range the
                // weights are made for.
                const double fx = (x + 0.5) * sx - 0.5, fy = (y + 0.5) * sy - 0.5;
                const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
                double wx[4], wy[4];
                CubicImageWeights(fx - x0, wx);
                CubicImageWeights(fy - y0, wy);
                for (int shift = 0; shift < 32; shift += 8) {
                    double sum = 0;
                    for (int j = 0; j < 4; ++j) {
                        double row = 0;
                        for (int i = 0; i < 4; ++i) row += wx[i] * channel(at(x0 - 1 + i, y0 - 1 + j), shift);
                        sum += wy[j] * row;
                    }
                    v |= RoundImageChannel(sum, shift);
                }
            } else {
                // The edges are held.
                const double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, static_cast<double>(width_ - 1));
                const double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, static_cast<double>(height_ - 1));
                // The clamped positions are not negative, so the cast rounds down. On the last
                // column x0 + 1 is outside and reads the last column again, with tx = 0.
                const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
                const double tx = fx - x0, ty = fy - y0;
                const uint32_t c00 = at(x0, y0), c10 = at(x0 + 1, y0), c01 = at(x0, y0 + 1), c11 = at(x0 + 1, y0 + 1);
                for (int shift = 0; shift < 32; shift += 8) {
                    const double top = channel(c00, shift) + (channel(c10, shift) - channel(c00, shift)) * tx;
                    const double bottom = channel(c01, shift) + (channel(c11, shift) - channel(c01, shift)) * tx;
                    v |= RoundImageChannel(top + (bottom - top) * ty, shift);
                }
            }
            out.pixels_[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = v;
        }
    }
    // The move below replaces the whole object, so these settings are carried over first. The
    // resolution is not scaled with the size.
    out.dpiX = dpiX;
    out.dpiY = dpiY;
    out.jpegQuality = jpegQuality;
    *this = std::move(out);
    return true;
}

bool Image::Draw(HDC dc, int x, int y, const RECT* clip) const {
    drawing::DcState* s = drawing::StateOf(dc);
    if (!IsValid() || !s || !s->cr) return false;
    cairo_surface_t* surface = drawing::ImageSurface(*this);
    if (!surface) return false;
    // Saved so that the clip set for this picture ends with it; without the restore, later drawing
    // on the DC would stay clipped.
    cairo_save(s->cr);
    if (clip) {
        // cairo_clip intersects with the clip already in force, so the caller's rectangle can
        // narrow the DC's area but not widen it.
        const RECT d = drawing::DeviceRect(s, clip->left, clip->top, clip->right, clip->bottom);
        drawing::AddRectangle(s, d.left, d.top, d.right - d.left, d.bottom - d.top);
        cairo_clip(s->cr);
    }
    drawing::PaintImage(s, surface, x, y, width_, height_);
    cairo_restore(s->cr);
    // ImageSurface hands its reference to the caller, so it is released here after painting.
    cairo_surface_destroy(surface);
    return true;
}

// Goes by the leading bytes, testing the length before reading them. TGA is not recognised here,
// so LoadData decodes it just when the caller names that format.
ImageFormat Image::FormatOfData(const void* data, size_t size) {
    auto* b = static_cast<const unsigned char*>(data);
    if (!b) return ImageFormat::Unknown;
    if (size >= 8 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0) return ImageFormat::Png;
    if (size >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ImageFormat::Jpeg;
    if (size >= 2 && b[0] == 'B' && b[1] == 'M') return ImageFormat::Bmp;
    if (size >= 6 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0)) return ImageFormat::Gif;
    if (size >= 4 && (std::memcmp(b, "II*\0", 4) == 0 || std::memcmp(b, "MM\0*", 4) == 0)) return ImageFormat::Tiff;
    if (size >= 3 && b[0] == 'P' && b[1] >= '1' && b[1] <= '6' && std::isspace(b[2])) return ImageFormat::Pnm;
    // An icon directory: reserved 0 and type 1, entries that fit the data, the
    // first with its reserved byte 0 and its picture after the directory.
    if (size >= 22 && Le16(b) == 0 && Le16(b + 2) == 1) {
        // The directory takes 6 bytes plus 16 per entry: with 2 entries the first picture cannot
        // start before byte 38.
        const size_t count = Le16(b + 4);
        const uint32_t offset = Le32(b + 6 + 12);
        if (count > 0 && (size - 6) / 16 >= count && b[6 + 3] == 0 && offset >= 6 + 16 * count && offset < size)
            return ImageFormat::Ico;
    }
    return ImageFormat::Unknown;
}

ImageFormat Image::FormatOfExtension(const std::string& path) {
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of("/\\");
    // A dot before the last slash belongs to a directory: "shots.v2/page" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return ImageFormat::Unknown;
    std::string ext = path.substr(dot + 1);
    // A to Z only: under a Turkish locale tolower leaves 'I' as it is, and
    // "PICTURE.GIF" would have no format.
    for (auto& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (ext == "png") return ImageFormat::Png;
    if (ext == "bmp" || ext == "dib") return ImageFormat::Bmp;
    if (ext == "jpg" || ext == "jpeg") return ImageFormat::Jpeg;
    if (ext == "gif") return ImageFormat::Gif;
    if (ext == "tif" || ext == "tiff") return ImageFormat::Tiff;
    if (ext == "tga") return ImageFormat::Tga;
    if (ext == "pnm" || ext == "pbm" || ext == "pgm" || ext == "ppm") return ImageFormat::Pnm;
    if (ext == "ico") return ImageFormat::Ico;
    return ImageFormat::Unknown;
}

bool Image::LoadData(const void* data, size_t size, ImageFormat format, std::string* error) {
    if (!data || size == 0) {
        if (error) *error = "no image data";
        return false;
    }
    // A format named by the caller is used as it is, without a look at the bytes.
    if (format == ImageFormat::Unknown) format = FormatOfData(data, size);
    // The decoders write here and not into this image, so a failed load leaves the old picture
    // whole.
    Image out;
    std::string why;
    bool ok = false;
    auto* bytes = static_cast<const unsigned char*>(data);
    switch (format) {
        case ImageFormat::Png: ok = ImageCodecs::DecodePng(bytes, size, &out, &why); break;
        case ImageFormat::Jpeg: ok = ImageCodecs::DecodeJpeg(bytes, size, &out, &why); break;
        case ImageFormat::Bmp: ok = ImageCodecs::DecodeBmp(bytes, size, true, &out, &why); break;
        case ImageFormat::Gif: ok = ImageCodecs::DecodeGif(bytes, size, &out, &why); break;
        case ImageFormat::Tiff: ok = ImageCodecs::DecodeTiff(bytes, size, &out, &why); break;
        case ImageFormat::Tga: ok = ImageCodecs::DecodeTga(bytes, size, &out, &why); break;
        case ImageFormat::Pnm: ok = ImageCodecs::DecodePnm(bytes, size, &out, &why); break;
        case ImageFormat::Ico: ok = ImageCodecs::DecodeIco(bytes, size, &out, &why); break;
        default: why = "not an image of a known format"; break;
    }
    if (!ok) {
        if (error) *error = why.empty() ? "the image cannot be read" : why;
        return false;
    }
    *this = std::move(out);
    return true;
}

bool Image::Load(const std::string& path, ImageFormat format, std::string* error) {
    std::string bytes;
    if (!ReadWholeFile(path, &bytes)) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    // An empty file is read without trouble and fails in LoadData for having no data.
    return LoadData(bytes.data(), bytes.size(), format, error);
}

bool Image::Encode(ImageFormat format, std::string* bytes, std::string* error) const {
    if (!bytes) return false;
    if (!IsValid()) {
        if (error) *error = "empty image";
        return false;
    }
    // The GIF encoder appends to the string and the TIFF encoder writes over it from the start, so
    // it has to be empty.
    bytes->clear();
    std::string why;
    bool ok = false;
    switch (format) {
        case ImageFormat::Png: ok = ImageCodecs::EncodePng(*this, bytes, &why); break;
        case ImageFormat::Jpeg: ok = ImageCodecs::EncodeJpeg(*this, bytes, &why); break;
        case ImageFormat::Bmp: ok = ImageCodecs::EncodeBmp(*this, true, bytes, &why); break;
        case ImageFormat::Gif: ok = ImageCodecs::EncodeGif(*this, bytes, &why); break;
        case ImageFormat::Tiff: ok = ImageCodecs::EncodeTiff(*this, bytes, &why); break;
        // TGA, PNM and ICO are read but not written, and end here.
        default: why = "unknown image format"; break;
    }
    if (!ok && error) *error = why;
    return ok;
}

bool Image::Save(const std::string& path, ImageFormat format, std::string* error) const {
    if (format == ImageFormat::Unknown) format = FormatOfExtension(path);
    if (format == ImageFormat::Unknown) format = ImageFormat::Png;
    std::string bytes;
    // Encoding is finished before the file is touched, so a picture that cannot be encoded leaves
    // an existing file as it was.
    if (!Encode(format, &bytes, error)) return false;
    return WriteFileAtomic(path, bytes, error);
}

// The result starts at the 40-byte info header, without the 14-byte file header in front.
bool Image::EncodeDib(std::string* bytes) const {
    std::string why;
    return bytes && IsValid() && ImageCodecs::EncodeBmp(*this, false, bytes, &why);
}

bool Image::LoadDib(const void* data, size_t size, std::string* error) {
    Image out;
    std::string why;
    // With no file header to give the offset of the pixels, DecodeBmp expects them right after the
    // header, masks and palette.
    if (!data || !ImageCodecs::DecodeBmp(static_cast<const unsigned char*>(data), size, false, &out, &why)) {
        if (error) *error = why.empty() ? "no bitmap data" : why;
        return false;
    }
    *this = std::move(out);
    return true;
}

bool Image::FromBitmap(const CBitmap& bitmap) {
    cairo_surface_t* s = bitmap.Surface();
    if (!s) return false;
    CSize size = bitmap.GetSize();
    if (!Create(size.cx, size.cy)) return false;
    // cairo may hold drawing back; flushing brings the memory up to date before it is read
    // directly.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            uint32_t v;
            std::memcpy(&v, data + static_cast<ptrdiff_t>(y) * stride + 4 * x, 4);
            // The surface's fourth byte is not taken as alpha; the picture becomes opaque.
            pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = 0xFF000000u | (v & 0xFFFFFF);
        }
    return true;
}

bool Image::ToBitmap(CBitmap* bitmap) const {
    if (!bitmap || !IsValid()) return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            uint32_t v = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
            uint32_t a = v >> 24;
            // Over white, so transparent parts show as paper.
            auto mix = [a](uint32_t c) { return (c * a + 255 * (255 - a) + 127) / 255; };
            // Black at alpha 128 gives (0 + 255 * 127 + 127) / 255 = 127. The top byte stays 0,
            // unused in this surface format.
            uint32_t out = (mix((v >> 16) & 0xff) << 16) | (mix((v >> 8) & 0xff) << 8) | mix(v & 0xff);
            std::memcpy(data + static_cast<ptrdiff_t>(y) * stride + 4 * x, &out, 4);
        }
    // The pixels were written behind cairo's back; this makes it drop anything it has cached of
    // them.
    cairo_surface_mark_dirty(s);
    bool ok = bitmap->AttachSurface(s) != FALSE;
    // Our own reference is given up whether or not the bitmap took the surface.
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace platform

namespace platform::drawing {

cairo_surface_t* ImageSurface(const platform::Image& image) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.Width(), image.Height());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    unsigned char* out = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const COLORREF c = image.GetPixel(x, y);
            const uint32_t a = image.GetAlpha(x, y);
            // cairo's ARGB32 wants colours already multiplied by alpha. 200 at alpha 128 gives
            // (25600 + 127) / 255 = 100.
            auto pre = [a](uint32_t v) { return (v * a + 127) / 255; };
            const uint32_t px = (a << 24) | (pre(GetRValue(c)) << 16) | (pre(GetGValue(c)) << 8) | pre(GetBValue(c));
            std::memcpy(out + static_cast<ptrdiff_t>(y) * stride + 4 * x, &px, 4);
        }
    }
    cairo_surface_mark_dirty(s);
    // The caller owns the returned reference and has to destroy it.
    return s;
}

}  // namespace platform::drawing
