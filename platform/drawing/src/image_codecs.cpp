// Codecs of the image class: PNG (libpng), JPEG (libjpeg), GIF (giflib),
// TIFF (libtiff) and BMP (here). Every size and offset read from the data is
// checked before use.
#include "image_codecs.h"

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

namespace platform {

namespace {

// Turns image files in memory into Image pixels and back, with a decoder and an encoder per
// format. A decoder passes the declared size through ImageSizeFits before it creates the image,
// then fills it with 0xAARRGGBB pixels. PNG, JPEG, GIF and TIFF go through their libraries, the
// last two by read and write callbacks; BMP is parsed and written here. Library failures come back
// as return values, except in libjpeg, where an error handler jumps back into the method. Decoders
// write the error text without a null test, so a caller has to pass a string.
uint32_t OverWhite(uint32_t v) {
    uint32_t a = v >> 24;
    // The 127 rounds to nearest. Alpha 255 gives the colour back unchanged and alpha 0 gives 255,
    // white. The JPEG and BMP encoders use this because what they write has no alpha.
    auto mix = [a](uint32_t c) { return (c * a + 255 * (255 - a) + 127) / 255; };
    return (mix((v >> 16) & 0xff) << 16) | (mix((v >> 8) & 0xff) << 8) | mix(v & 0xff);
}

void Put16(std::string* s, uint16_t v) {
    s->push_back(static_cast<char>(v & 0xff));
    s->push_back(static_cast<char>(v >> 8));
}
// Low byte first, whatever the machine's own order, as BMP fields are stored: 54 is written as 36
// 00 00 00 in hexadecimal.
void Put32(std::string* s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s->push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

bool ImageSizeFits(int64_t w, int64_t h, size_t bytes, int64_t pixelsPerByte, const char* format,
                   std::string* error) {
    // An empty or negative size is refused here, so the decoders can divide by row sizes and
    // create the image without testing for zero again.
    if (w <= 0 || h <= 0 || w * h > kMaxImagePixels) {
        *error = std::string(format) + ": the image's size is not plausible";
        return false;
    }
    // A tiny file that declares a huge picture is stopped here, before memory is taken for its
    // pixels.
    if (w * h > PixelBudget(bytes, pixelsPerByte)) {
        *error = std::string(format) + ": the image declares more pixels than its data can hold";
        return false;
    }
    return true;
}

// Gives the number of pixels that much data may declare, held between kMinPixelBudget and
// kMaxImagePixels. The lower bound lets small files of flat pictures through; a rate of 0 or less
// gives just that bound.
int64_t PixelBudget(size_t bytes, int64_t pixelsPerByte) {
    const int64_t most = kMaxImagePixels;
    if (pixelsPerByte <= 0) return kMinPixelBudget;
    // Dividing the limit first keeps the product from overflowing: it is computed just when it is
    // known to stay within the limit. 1000 bytes at 8 pixels per byte give 8000.
    const int64_t budget = (int64_t)bytes > most / pixelsPerByte ? most : (int64_t)bytes * pixelsPerByte;
    return budget < kMinPixelBudget ? kMinPixelBudget : budget;
}

// ---- PNG ----

namespace {

// PNG numbers are stored high byte first. The casts matter: a byte of 128 or more shifted by 24 as
// an int would reach the sign bit.
uint32_t Be32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}
void PutBe32(std::string* s, uint32_t v) {
    for (int i = 3; i >= 0; --i) s->push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// The CRC of PNG chunks (ISO 3309, reflected, polynomial 0xEDB88320).
uint32_t PngCrc(const std::string& bytes, size_t from) {
    // Starts from all ones and is inverted at the end, as the PNG standard asks; over the four
    // letters IEND alone it gives 0xAE426082. `from` lets the caller leave out the length field,
    // which the checksum does not cover.
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = from; i < bytes.size(); ++i) {
        c ^= static_cast<unsigned char>(bytes[i]);
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// Pixels per inch from pixels per metre, as the other formats keep them.
int InchesOfMetres(uint32_t perMetre) { return static_cast<int>(std::min<double>(perMetre * 0.0254 + 0.5, 1e6)); }

}  // namespace

bool ImageCodecs::DecodePng(const unsigned char* data, size_t size, Image* out, std::string* error) {
    // Every chunk must fit in the data, up to the end chunk.
    size_t pos = 8;
    // Used unless a pHYs chunk in metres says otherwise. The walk starts at byte 8, past the
    // signature, which libpng tests itself.
    int dpiX = 96, dpiY = 96;
    bool ended = false;
    while (!ended) {
        // A chunk has at least 12 bytes: length, type and checksum. The size is tested first
        // because size - 12 would wrap around for shorter data.
        if (size < 12 || pos > size - 12) {
            *error = "PNG: the data is cut short";
            return false;
        }
        uint32_t length = (static_cast<uint32_t>(data[pos]) << 24) | (data[pos + 1] << 16) | (data[pos + 2] << 8) | data[pos + 3];
        // The test above guarantees pos + 12 <= size, so this subtraction cannot wrap, and a huge
        // length cannot overflow a sum.
        if (length > size - pos - 12) {
            *error = "PNG: a chunk runs past the end of the data";
            return false;
        }
        // The walk ends with this chunk; bytes after it are not looked at.
        ended = std::memcmp(data + pos + 4, "IEND", 4) == 0;
        // The resolution, when given in pixels per metre.
        if (length == 9 && std::memcmp(data + pos + 4, "pHYs", 4) == 0 && data[pos + 16] == 1) {
            // The chunk's data begins 8 bytes in: two 4-byte densities, then the unit byte at 16,
            // where 1 means metres. Both densities must be above 0 to count.
            uint32_t x = Be32(data + pos + 8), y = Be32(data + pos + 12);
            if (x > 0 && y > 0) dpiX = InchesOfMetres(x), dpiY = InchesOfMetres(y);
        }
        // Moves on by at least 12 bytes, so the loop ends even on chunks of length 0.
        pos += 12 + static_cast<size_t>(length);
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        *error = std::string("PNG: ") + png.message;
        return false;
    }
    // The header has been read but no pixels yet. On refusal the reader has to be freed here, as
    // png_image_finish_read, which would do it, is not reached.
    if (!ImageSizeFits(png.width, png.height, size, kCompressedPixelsPerByte, "PNG", error)) {
        png_image_free(&png);
        return false;
    }
    // Blue, green, red, alpha in memory is 0xAARRGGBB when read as a little-endian 32-bit number,
    // so libpng can write into the pixels directly.
    png.format = PNG_FORMAT_BGRA;
    out->Create(static_cast<int>(png.width), static_cast<int>(png.height));
    // A row stride of 0 means rows without gaps, which is how Image keeps them. No background
    // colour is needed since the alpha is kept.
    if (!png_image_finish_read(&png, nullptr, Pixels(*out).data(), 0, nullptr)) {
        *error = std::string("PNG: ") + png.message;
        png_image_free(&png);
        return false;
    }
    out->dpiX = dpiX;
    out->dpiY = dpiY;
    return true;
}

bool ImageCodecs::EncodePng(const Image& image, std::string* bytes, std::string* error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.Width());
    png.height = static_cast<png_uint_32>(image.Height());
    // An opaque image is written with 24 bits per pixel, one with
    // transparency with 32.
    const void* pixels = Pixels(image).data();
    std::vector<unsigned char> rgb;
    if (image.HasTransparency()) {
        png.format = PNG_FORMAT_BGRA;
    } else {
        png.format = PNG_FORMAT_BGR;
        const std::vector<uint32_t>& all = Pixels(image);
        // Three bytes per pixel with blue first, despite the vector's name, to match
        // PNG_FORMAT_BGR.
        rgb.resize(all.size() * 3);
        for (size_t i = 0; i < all.size(); ++i) {
            rgb[3 * i] = static_cast<unsigned char>(all[i] & 0xff);
            rgb[3 * i + 1] = static_cast<unsigned char>((all[i] >> 8) & 0xff);
            rgb[3 * i + 2] = static_cast<unsigned char>((all[i] >> 16) & 0xff);
        }
        pixels = rgb.data();
    }
    png_alloc_size_t needed = 0;
    // This first call writes nothing and stores the number of bytes needed; the second one fills a
    // buffer of that size.
    if (!png_image_write_get_memory_size(png, needed, 0, pixels, 0, nullptr)) {
        *error = std::string("PNG: ") + png.message;
        return false;
    }
    std::string encoded(needed, '\0');
    if (!png_image_write_to_memory(&png, encoded.data(), &needed, 0, pixels, 0, nullptr)) {
        *error = std::string("PNG: ") + png.message;
        return false;
    }
    // The call above has set `needed` to the bytes really written, so the buffer is cut to that.
    encoded.resize(needed);
    // The resolution goes into a pHYs chunk right after the header chunk
    // (the signature's 8 bytes and the header's 25).
    if (encoded.size() < 33) {
        *error = "PNG: the encoder wrote no header";
        return false;
    }
    // A chunk is a length, a type, the data and a checksum. The length counts the data alone: 4 +
    // 4 + 1 = 9.
    std::string phys;
    PutBe32(&phys, 9);
    phys += "pHYs";
    // 96 per inch is 3779.5 per metre and is stored as 3780, which InchesOfMetres turns back into
    // 96. A resolution of 0 or less is written as 1 per inch.
    PutBe32(&phys, static_cast<uint32_t>(std::max(1, image.dpiX) / 0.0254 + 0.5));
    PutBe32(&phys, static_cast<uint32_t>(std::max(1, image.dpiY) / 0.0254 + 0.5));
    phys.push_back(1);  // per metre
    // The checksum is computed before its own bytes are appended, and from byte 4, so it covers
    // the type and the data.
    PutBe32(&phys, PngCrc(phys, 4));
    // The PNG standard wants pHYs before the pixel data, and the header chunk has to stay first,
    // so the place between them fits both.
    bytes->assign(encoded, 0, 33);
    *bytes += phys;
    bytes->append(encoded, 33, std::string::npos);
    return true;
}

// ---- JPEG ----

namespace {

// The library's error manager must stay the first member: JpegFail gets a pointer to it and casts
// that back to the whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JpegFail(j_common_ptr info) {
    auto* e = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, e->message);
    // libjpeg does not expect its error handler to return, so control jumps to the setjmp of the
    // method that set up the struct. The message is formatted first, while the library's state is
    // still there.
    std::longjmp(e->jump, 1);
}

// Warnings (such as data that ends too early) are counted, not printed.
void JpegSilent(j_common_ptr info, int level) {
    // Negative levels are warnings, the others trace messages, which are dropped. DecodeJpeg reads
    // the count at the end.
    if (level < 0) ++info->err->num_warnings;
}

}  // namespace

bool ImageCodecs::DecodeJpeg(const unsigned char* data, size_t size, Image* out, std::string* error) {
    jpeg_decompress_struct info{};
    JpegError err{};
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.mgr.emit_message = JpegSilent;
    // These two own memory and are declared before setjmp, so a jump back does not leave the scope
    // they live in.
    std::vector<unsigned char> row;
    Image result;
    // Returns 0 when set and 1 when JpegFail jumps here. It has to come before the first library
    // call that can fail; `info` starts zeroed, so destroying it works even if its creation
    // failed.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        *error = std::string("JPEG: ") + err.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Must stand between reading the header, which sets a default, and starting to decompress.
    // Grey and YCbCr files come out as RGB; a conversion libjpeg does not have ends in JpegFail.
    info.out_color_space = JCS_RGB;
    // Returning early still needs the destroy call, because no C++ destructor releases libjpeg's
    // memory.
    if (!ImageSizeFits(info.image_width, info.image_height, size, kCompressedPixelsPerByte, "JPEG", error)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    result.Create(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    // Unit 1 is dots per inch and unit 2 dots per centimetre. Unit 0 gives just the shape of a
    // pixel, so the image's default resolution stays.
    if (info.density_unit == 1 && info.X_density > 0) result.dpiX = info.X_density, result.dpiY = info.Y_density;
    // 118 per centimetre gives 299.72, rounded to 300.
    if (info.density_unit == 2 && info.X_density > 0)
        result.dpiX = static_cast<int>(info.X_density * 2.54 + 0.5), result.dpiY = static_cast<int>(info.Y_density * 2.54 + 0.5);
    row.resize(static_cast<size_t>(info.output_width) * 3);
    auto& px = Pixels(result);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        // Reading a row advances output_scanline, so the row number is kept beforehand.
        JDIMENSION y = info.output_scanline;
        jpeg_read_scanlines(&info, rows, 1);
        for (JDIMENSION x = 0; x < info.output_width; ++x)
            px[static_cast<size_t>(y) * info.output_width + x] =
                0xFF000000u | (row[3 * x] << 16) | (row[3 * x + 1] << 8) | row[3 * x + 2];
    }
    jpeg_finish_decompress(&info);
    // libjpeg fills the missing part of a truncated file and just warns. Counting after the finish
    // call catches warnings from the file's end too, and a picture with any of them is refused.
    bool damaged = err.mgr.num_warnings > 0;
    jpeg_destroy_decompress(&info);
    if (damaged) {
        *error = "JPEG: the data is damaged or cut short";
        return false;
    }
    *out = std::move(result);
    return true;
}

bool ImageCodecs::EncodeJpeg(const Image& image, std::string* bytes, std::string* error) {
    jpeg_compress_struct info{};
    JpegError err{};
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    // With a null buffer jpeg_mem_dest allocates with malloc and leaves the freeing to this
    // method.
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    std::vector<unsigned char> row(static_cast<size_t>(image.Width()) * 3);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        *error = std::string("JPEG: ") + err.message;
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = static_cast<JDIMENSION>(image.Width());
    info.image_height = static_cast<JDIMENSION>(image.Height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set before. They also overwrite quality
    // and density, so those are set after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(image.jpegQuality, 1, 100), TRUE);
    info.density_unit = 1;
    // The file keeps densities in 16 bits; without the clamp, 65536 would be stored as 0.
    info.X_density = static_cast<UINT16>(std::clamp(image.dpiX, 1, 65535));
    info.Y_density = static_cast<UINT16>(std::clamp(image.dpiY, 1, 65535));
    jpeg_start_compress(&info, TRUE);
    const auto& px = Pixels(image);
    while (info.next_scanline < info.image_height) {
        size_t y = info.next_scanline;
        for (int x = 0; x < image.Width(); ++x) {
            // JPEG has no alpha, so transparent parts are blended with white.
            uint32_t v = OverWhite(px[y * static_cast<size_t>(image.Width()) + static_cast<size_t>(x)]);
            row[3 * static_cast<size_t>(x)] = static_cast<unsigned char>(v >> 16);
            row[3 * static_cast<size_t>(x) + 1] = static_cast<unsigned char>(v >> 8);
            row[3 * static_cast<size_t>(x) + 2] = static_cast<unsigned char>(v);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Writes out what is still buffered and sets the final buffer and length, so the copy has to
    // come after it.
    jpeg_finish_compress(&info);
    bytes->assign(reinterpret_cast<const char*>(buffer), length);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return true;
}

// ---- BMP ----

bool ImageCodecs::DecodeBmp(const unsigned char* data, size_t size, bool fileHeader, Image* out, std::string* error) {
    // Where the info header starts: 0 for bare bitmap data, 14 after a file header. Later offsets
    // into the data build on it.
    size_t start = 0;
    uint32_t pixelOffset = 0;
    if (fileHeader) {
        if (size < 14 || data[0] != 'B' || data[1] != 'M') {
            *error = "BMP: no file header";
            return false;
        }
        // The file header says where the pixels are. The value is kept and tested further down,
        // when the row size is known.
        pixelOffset = Le32(data + 10);
        start = 14;
    }
    if (size - start < 12) {
        *error = "BMP: the header is cut short";
        return false;
    }
    const unsigned char* h = data + start;
    uint32_t headerSize = Le32(h);
    // Wide enough to negate a height of -2147483648 below, which would overflow 32 bits.
    int64_t width, height;
    int bpp;
    uint32_t compression = 0, colorsUsed = 0;
    int dpiX = 96, dpiY = 96;
    // The oldest header has 16-bit sizes, no compression field or resolution, and palette entries
    // of 3 bytes instead of 4.
    if (headerSize == 12) {
        width = Le16(h + 4), height = static_cast<int16_t>(Le16(h + 6)), bpp = Le16(h + 10);
    } else if (headerSize >= 40 && headerSize <= 124 && size - start >= headerSize) {
        width = static_cast<int32_t>(Le32(h + 4));
        height = static_cast<int32_t>(Le32(h + 8));
        bpp = Le16(h + 14);
        compression = Le32(h + 16);
        // A density of 0 means none was given and leaves 96. 3780 per metre becomes 96 per inch.
        uint32_t ppmX = Le32(h + 24), ppmY = Le32(h + 28);
        if (ppmX) dpiX = static_cast<int>(ppmX * 0.0254 + 0.5);
        if (ppmY) dpiY = static_cast<int>(ppmY * 0.0254 + 0.5);
        colorsUsed = Le32(h + 32);
    } else {
        *error = "BMP: unknown header";
        return false;
    }
    // A negative height marks rows stored from the top; otherwise the bottom row comes first.
    bool topDown = height < 0;
    if (topDown) height = -height;
    if (!ImageSizeFits(width, height, size, kPlainPixelsPerByte, "BMP", error)) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) {
        *error = "BMP: unsupported bits per pixel";
        return false;
    }
    // Compression 3 means plain pixels described by bit masks, accepted here for 32 bits.
    if (compression != 0 && !(compression == 3 && bpp == 32)) {
        *error = "BMP: compressed bitmaps are not supported";
        return false;
    }
    size_t pos = start + headerSize;
    // Red, green, blue and alpha; a 32-bit bitmap without bit fields holds
    // no alpha (its fourth bytes are unused).
    uint32_t masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0};
    if (compression == 3) {
        // A 40-byte header is followed by three masks, so the pixel position moves on by 12.
        // Longer headers hold the masks inside, at the same offset of 40, and pos already lies
        // beyond them.
        if (headerSize == 40) {
            if (size - pos < 12) {
                *error = "BMP: the colour masks are cut short";
                return false;
            }
            for (int i = 0; i < 3; ++i) masks[i] = Le32(data + pos + 4 * static_cast<size_t>(i));
            pos += 12;
        } else if (headerSize >= 52) {
            for (int i = 0; i < 3; ++i) masks[i] = Le32(h + 40 + 4 * static_cast<size_t>(i));
            // Version 3 and later headers hold the alpha mask too.
            if (headerSize >= 56) masks[3] = Le32(h + 52);
        } else {
            // A header past 40 bytes holds the masks only from 52 bytes on.
            *error = "BMP: the colour masks are cut short";
            return false;
        }
    }
    std::vector<uint32_t> palette;
    if (bpp <= 8) {
        // 0 means the full table: 16 entries for 4 bits. A smaller count is allowed, so indexes
        // are tested when the pixels are read.
        size_t count = colorsUsed ? colorsUsed : (1u << bpp);
        if (count > 256) {
            *error = "BMP: too many palette entries";
            return false;
        }
        size_t entry = headerSize == 12 ? 3 : 4;
        if (size - pos < count * entry) {
            *error = "BMP: the palette is cut short";
            return false;
        }
        for (size_t i = 0; i < count; ++i) {
            const unsigned char* e = data + pos + i * entry;
            // Entries are stored blue first. The fourth byte, where there is one, is not taken as
            // alpha.
            palette.push_back(0xFF000000u | (e[2] << 16) | (e[1] << 8) | e[0]);
        }
        pos += count * entry;
    }
    // With a file header its offset wins over the computed position, as there may be a gap before
    // the pixels.
    if (fileHeader) pos = pixelOffset;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, rounded up to 128, which is 16
    // bytes.
    size_t rowBytes = (static_cast<size_t>(width) * static_cast<size_t>(bpp) + 31) / 32 * 4;
    // Dividing avoids the overflow a product of rows and bytes could have. rowBytes is at least 4,
    // since the width is above 0.
    if (pos > size || (size - pos) / rowBytes < static_cast<size_t>(height)) {
        *error = "BMP: the pixels are cut short";
        return false;
    }
    // A channel's bits scaled to 0..255: masks of 5, 10 or 16 bits as well as 8.
    struct Channel {
        // `shift` is the number of zero bits below the mask and `largest` the mask moved down to
        // bit 0, so it is also the highest value the channel can have.
        uint32_t mask = 0;
        int shift = 0;
        uint64_t largest = 0;
        uint32_t Of(uint32_t raw) const {
            // An empty mask gives 0 and must not reach the division.
            if (!largest) return 0;
            const uint64_t v = (raw & mask) >> shift;
            // Mask 0x7C00 has shift 10 and largest 31; a raw value of 16 gives (4080 + 15) / 31 =
            // 132, and 31 gives 255.
            return largest == 255 ? static_cast<uint32_t>(v) : static_cast<uint32_t>((v * 255 + largest / 2) / largest);
        }
    };
    Channel channels[4];
    for (int i = 0; i < 4; ++i) {
        uint32_t m = masks[i];
        channels[i].mask = m;
        while (m && !(m & 1)) m >>= 1, ++channels[i].shift;
        channels[i].largest = m;
    }
    // Some writers give an alpha mask and leave every alpha 0: such a bitmap
    // is shown opaque, as one without alpha.
    bool alphaSeen = false;
    // Stops at the first alpha that is not 0. If none turns up, the loop below uses 255
    // throughout.
    if (bpp == 32 && masks[3]) {
        for (int64_t y = 0; y < height && !alphaSeen; ++y) {
            const unsigned char* row = data + pos + rowBytes * static_cast<size_t>(y);
            for (int64_t x = 0; x < width && !alphaSeen; ++x) alphaSeen = (Le32(row + 4 * x) & masks[3]) != 0;
        }
    }
    Image result;
    result.Create(static_cast<int>(width), static_cast<int>(height));
    result.dpiX = dpiX, result.dpiY = dpiY;
    auto& px = Pixels(result);
    for (int64_t y = 0; y < height; ++y) {
        // In a bottom-up bitmap of height 3, row 0 of the image is stored row 2.
        const unsigned char* row = data + pos + rowBytes * static_cast<size_t>(topDown ? y : height - 1 - y);
        for (int64_t x = 0; x < width; ++x) {
            uint32_t v;
            if (bpp == 24) {
                const unsigned char* p = row + 3 * x;
                v = 0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0];
            } else if (bpp == 32) {
                const uint32_t raw = Le32(row + 4 * x);
                const uint32_t a = alphaSeen ? channels[3].Of(raw) : 0xFFu;
                v = (a << 24) | (channels[0].Of(raw) << 16) | (channels[1].Of(raw) << 8) | channels[2].Of(raw);
            } else {
                size_t bit = static_cast<size_t>(x) * static_cast<size_t>(bpp);
                unsigned byte = row[bit / 8];
                // The leftmost pixel is in the high bits. With 4 bits, x = 0 shifts by 4 for the
                // upper half of the byte and x = 1 shifts by 0 for the lower.
                unsigned index = (byte >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                // Possible when the palette is shorter than the bits allow, such as index 12 in a
                // table of 10. `out` has not been touched yet.
                if (index >= palette.size()) {
                    *error = "BMP: a pixel names a colour beyond the palette";
                    return false;
                }
                v = palette[index];
            }
            px[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = v;
        }
    }
    *out = std::move(result);
    return true;
}

bool ImageCodecs::EncodeBmp(const Image& image, bool fileHeader, std::string* bytes, std::string*) {
    uint32_t w = static_cast<uint32_t>(image.Width()), h = static_cast<uint32_t>(image.Height());
    // Rounded up to a multiple of 4: 5 pixels are 15 bytes and take 16.
    uint32_t rowBytes = (w * 3 + 3) / 4 * 4;
    uint32_t pixels = rowBytes * h;
    // EncodeDib passes its caller's string on without emptying it, so that is done here.
    bytes->clear();
    if (fileHeader) {
        bytes->append("BM");
        // The fields after "BM" are the file's size, a reserved 0 and the offset of the pixels,
        // 54, counting both headers.
        Put32(bytes, 14 + 40 + pixels);
        Put32(bytes, 0);
        Put32(bytes, 14 + 40);
    }
    // The info header: its own size, width, height, one plane, 24 bits, no compression, the pixel
    // bytes, the resolution per metre, and two zeros for the palette, as there is none.
    Put32(bytes, 40);
    Put32(bytes, w);
    Put32(bytes, h);  // bottom up
    Put16(bytes, 1);
    Put16(bytes, 24);
    Put32(bytes, 0);
    Put32(bytes, pixels);
    Put32(bytes, static_cast<uint32_t>(image.dpiX / 0.0254 + 0.5));
    Put32(bytes, static_cast<uint32_t>(image.dpiY / 0.0254 + 0.5));
    Put32(bytes, 0);
    Put32(bytes, 0);
    const auto& px = Pixels(image);
    // Counts from h - 1 down to 0. The test comes before the decrement takes effect in the body,
    // so the unsigned counter works for row 0 as well.
    for (uint32_t y = h; y-- > 0;) {
        size_t rowStart = bytes->size();
        for (uint32_t x = 0; x < w; ++x) {
            uint32_t v = OverWhite(px[static_cast<size_t>(y) * w + x]);
            bytes->push_back(static_cast<char>(v & 0xff));
            bytes->push_back(static_cast<char>((v >> 8) & 0xff));
            bytes->push_back(static_cast<char>((v >> 16) & 0xff));
        }
        // Pads the row with zeros up to rowBytes, measured from where the row began.
        bytes->append(rowBytes - (bytes->size() - rowStart), '\0');
    }
    return true;
}

// ---- GIF ----

namespace {

struct GifReader {
    const unsigned char* data;
    size_t size;
    size_t pos;
};

int GifRead(GifFileType* gif, GifByteType* buffer, int length) {
    auto* r = static_cast<GifReader*>(gif->UserData);
    // pos stays at or below size, so the subtraction cannot wrap. Near the end fewer bytes than
    // asked are returned, which giflib takes as a read error.
    size_t n = std::min<size_t>(static_cast<size_t>(std::max(length, 0)), r->size - r->pos);
    std::memcpy(buffer, r->data + r->pos, n);
    r->pos += n;
    return static_cast<int>(n);
}

// The string passed to EGifOpen arrives as UserData and grows with the writes.
int GifWrite(GifFileType* gif, const GifByteType* buffer, int length) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
    return length;
}

}  // namespace

bool ImageCodecs::DecodeGif(const unsigned char* data, size_t size, Image* out, std::string* error) {
    GifReader reader{data, size, 0};
    int err = 0;
    // Opening already reads the header and the screen's size, so broken data can fail here.
    GifFileType* gif = DGifOpen(&reader, GifRead, &err);
    if (!gif) {
        *error = std::string("GIF: ") + (GifErrorString(err) ? GifErrorString(err) : "cannot be read");
        return false;
    }
    auto fail = [&](const std::string& why) {
        *error = "GIF: " + why;
        // Closing frees the handle, so the message is built before this is called and the handle
        // is not used after it.
        DGifCloseFile(gif, &err);
        return false;
    };
    // The screen's size is known from the header: checked before any frame
    // is decoded.
    if (!ImageSizeFits(gif->SWidth, gif->SHeight, size, kCompressedPixelsPerByte, "GIF", error)) {
        DGifCloseFile(gif, &err);
        return false;
    }
    // Records up to the first image: its graphics control extension (the
    // transparent colour) and its pixels. The frame must lie on the screen
    // before its raster is allocated; later frames are never decoded.
    const auto why = [&]() { return GifErrorString(gif->Error) ? GifErrorString(gif->Error) : "cannot be read"; };
    GraphicsControlBlock gcb{};
    // Means no index is transparent. A zeroed block would name index 0 and make that colour vanish
    // in files without a control block.
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    std::vector<GifPixelType> raster;
    bool haveFrame = false, haveControl = false;
    while (!haveFrame) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) return fail(why());
        if (type == TERMINATE_RECORD_TYPE) break;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return fail(why());
            // The first control block before the image counts.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && !haveControl)
                haveControl = DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK;
            // An extension is a chain of blocks and has to be read to its end, or the next record
            // would be looked for in the middle of it.
            while (block) {
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return fail(why());
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;
        // Reads the frame's position, size and own colour table, if it has one, but no pixels;
        // those follow through DGifGetLine.
        if (DGifGetImageDesc(gif) == GIF_ERROR) return fail(why());
        const GifImageDesc& d = gif->Image;
        if (d.Left < 0 || d.Top < 0 || d.Width < 0 || d.Height < 0 || d.Left + d.Width > gif->SWidth ||
            d.Top + d.Height > gif->SHeight)
            return fail("the image lies outside its screen");
        const size_t w = static_cast<size_t>(d.Width), h = static_cast<size_t>(d.Height);
        raster.resize(w * h);
        if (w * h == 0) {
            // An empty frame: nothing to read.
        } else if (d.Interlace) {
            // The four passes of an interlaced image, each row where it goes.
            static const int kFirst[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
            // With a height of 10 the passes bring rows 0 and 8, then 4, then 2 and 6, then 1, 3,
            // 5, 7 and 9. Writing them to their final places spares a reordering later.
            for (int pass = 0; pass < 4; ++pass)
                for (size_t y = static_cast<size_t>(kFirst[pass]); y < h; y += static_cast<size_t>(kStep[pass]))
                    if (DGifGetLine(gif, raster.data() + y * w, d.Width) == GIF_ERROR) return fail(why());
        } else if (DGifGetLine(gif, raster.data(), static_cast<int>(w * h)) == GIF_ERROR) {
            return fail(why());
        }
        haveFrame = true;
    }
    if (!haveFrame) return fail("no image");
    const GifImageDesc& d = gif->Image;
    // The frame's own table goes before the screen's; without either the indexes have no meaning.
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (!map || !map->Colors) return fail("no colour table");
    Image result;
    result.Create(gif->SWidth, gif->SHeight);
    auto& px = Pixels(result);
    std::fill(px.begin(), px.end(), 0x00FFFFFFu);  // outside the frame: transparent
    for (int y = 0; y < d.Height; ++y)
        for (int x = 0; x < d.Width; ++x) {
            int index = raster[static_cast<size_t>(y) * static_cast<size_t>(d.Width) + static_cast<size_t>(x)];
            // Tested before the range, so a transparent index beyond the table is accepted. Such
            // pixels keep the transparent fill.
            if (index == gcb.TransparentColor) continue;
            if (index >= map->ColorCount) return fail("a pixel names a colour beyond the table");
            const GifColorType& c = map->Colors[index];
            // The frame can be smaller than the screen: its pixel (0, 0) lands at column d.Left of
            // row d.Top.
            px[static_cast<size_t>(d.Top + y) * static_cast<size_t>(gif->SWidth) + static_cast<size_t>(d.Left + x)] =
                0xFF000000u | (c.Red << 16) | (c.Green << 8) | c.Blue;
        }
    // The colour tables belong to the handle, so it is closed after the last lookup.
    DGifCloseFile(gif, &err);
    *out = std::move(result);
    return true;
}

bool ImageCodecs::EncodeGif(const Image& image, std::string* bytes, std::string* error) {
    // The image's own colours when there are few enough, else a colour cube
    // of 6 x 7 x 6; a mostly transparent pixel takes the transparent entry.
    const auto& px = Pixels(image);
    bool transparent = false;
    // From colour 0xRRGGBB to its palette index. The indexes are filled in once it is known that
    // the colours fit.
    std::map<uint32_t, int> exact;
    for (uint32_t v : px) {
        // Half transparent or more counts as transparent, the rest as opaque, since GIF has no
        // alpha in between. The writing loop has to use the same limit, or it would look up
        // colours not gathered here.
        if ((v >> 24) < 128) {
            transparent = true;
            continue;
        }
        // Stops growing at 257 entries: that is enough to exceed either limit below, and a
        // photograph does not fill the map.
        if (exact.size() <= 256) exact.emplace(v & 0xFFFFFF, 0);
    }
    // One entry is set aside when a transparent colour is needed.
    int limit = transparent ? 255 : 256;
    bool cube = static_cast<int>(exact.size()) > limit;
    std::vector<GifColorType> colors;
    if (cube) {
        // 252 colours, with blue changing fastest. The index formula in the writing loop depends
        // on this order; the transparent entry follows as number 252.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 7; ++g)
                for (int b = 0; b < 6; ++b)
                    colors.push_back(GifColorType{static_cast<GifByteType>(r * 51), static_cast<GifByteType>(g * 255 / 6),
                                                  static_cast<GifByteType>(b * 51)});
    } else {
        for (auto& [v, index] : exact) {
            index = static_cast<int>(colors.size());
            colors.push_back(GifColorType{static_cast<GifByteType>(v >> 16), static_cast<GifByteType>(v >> 8),
                                          static_cast<GifByteType>(v)});
        }
    }
    int transparentIndex = -1;
    if (transparent) {
        transparentIndex = static_cast<int>(colors.size());
        colors.push_back(GifColorType{255, 255, 255});
    }
    // A GIF table's length is a power of two; the unused entries are black. 256 matches the 8 bits
    // per pixel given below.
    colors.resize(256, GifColorType{0, 0, 0});
    ColorMapObject* map = GifMakeMapObject(256, colors.data());
    int err = 0;
    GifFileType* gif = EGifOpen(bytes, GifWrite, &err);
    if (!gif || !map) {
        if (map) GifFreeMapObject(map);
        *error = "GIF: cannot start writing";
        return false;
    }
    // Comes before the screen descriptor, because writing that also writes the version at the
    // start of the file.
    EGifSetGifVersion(gif, transparent);  // a transparent colour needs GIF89a
    bool ok = EGifPutScreenDesc(gif, image.Width(), image.Height(), 8, 0, map) == GIF_OK;
    if (ok && transparent) {
        // The flag that a transparent index is given, two bytes of delay, and the index. The
        // extension applies to the image after it, so it is written first.
        GifByteType ext[4] = {1, 0, 0, static_cast<GifByteType>(transparentIndex)};
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, image.Width(), image.Height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<size_t>(image.Width()));
    for (int y = 0; ok && y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            uint32_t v = px[static_cast<size_t>(y) * static_cast<size_t>(image.Width()) + static_cast<size_t>(x)];
            int index;
            if ((v >> 24) < 128) index = transparentIndex;
            else if (!cube) index = exact[v & 0xFFFFFF];
            else {
                // Rounds to the nearest level of the cube. Red and green of 200 with blue 0 give r
                // = 4, g = 5, b = 0, so index (4 * 7 + 5) * 6 + 0 = 198, the colour 204, 212, 0.
                int r = static_cast<int>(((v >> 16) & 0xff) * 5 + 127) / 255, g = static_cast<int>(((v >> 8) & 0xff) * 6 + 127) / 255,
                    b = static_cast<int>((v & 0xff) * 5 + 127) / 255;
                index = (r * 7 + g) * 6 + b;
            }
            line[static_cast<size_t>(x)] = static_cast<GifPixelType>(index);
        }
        ok = EGifPutLine(gif, line.data(), image.Width()) == GIF_OK;
    }
    // Closing writes the end mark and can fail too. It is done after an earlier failure as well,
    // since it frees the handle.
    if (EGifCloseFile(gif, &err) != GIF_OK) ok = false;
    // giflib made its own copy for the screen, so this one is still ours to free.
    GifFreeMapObject(map);
    if (!ok) *error = "GIF: cannot be written";
    return ok;
}

// ---- TIFF ----

namespace {

// Serves both directions: a decoder sets `in` and `size`, an encoder sets `out`. The callbacks
// tell by these which one they work for.
struct TiffStream {
    const unsigned char* in = nullptr;
    std::string* out = nullptr;
    size_t size = 0;
    size_t pos = 0;
};

tmsize_t TiffRead(thandle_t h, void* buffer, tmsize_t n) {
    auto* s = static_cast<TiffStream*>(h);
    if (!s->in || n < 0) return 0;
    // A seek may have gone past the end; then nothing is read, where the plain subtraction would
    // wrap.
    size_t k = std::min<size_t>(static_cast<size_t>(n), s->pos < s->size ? s->size - s->pos : 0);
    std::memcpy(buffer, s->in + s->pos, k);
    s->pos += k;
    return static_cast<tmsize_t>(k);
}

tmsize_t TiffWrite(thandle_t h, void* buffer, tmsize_t n) {
    auto* s = static_cast<TiffStream*>(h);
    if (!s->out || n < 0) return 0;
    size_t end = s->pos + static_cast<size_t>(n);
    // Grows the string when needed and otherwise writes over it: libtiff goes back to fill in
    // offsets. A gap left by a seek is filled with zeros.
    if (s->out->size() < end) s->out->resize(end);
    std::memcpy(s->out->data() + s->pos, buffer, static_cast<size_t>(n));
    s->pos = end;
    return n;
}

toff_t TiffSeek(thandle_t h, toff_t offset, int whence) {
    auto* s = static_cast<TiffStream*>(h);
    size_t length = s->out ? s->out->size() : s->size;
    size_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s->pos : length;
    // A negative offset arrives as a large unsigned number, and the addition wraps it back to the
    // place meant.
    s->pos = base + static_cast<size_t>(offset);
    return s->pos;
}

// Nothing to release: the stream is a local of the method that opened the handle.
int TiffClose(thandle_t) { return 0; }
toff_t TiffSize(thandle_t h) {
    auto* s = static_cast<TiffStream*>(h);
    return s->out ? s->out->size() : s->size;
}
// Reports that there is no mapping, so libtiff goes through TiffRead.
int TiffMap(thandle_t, void**, toff_t*) { return 0; }
void TiffUnmap(thandle_t, void*, toff_t) {}

void TiffQuiet(const char*, const char*, va_list) {}

void SilenceTiff() {
    // The handlers set here are global to the process, so they are installed once, even when
    // several threads start together. The encoder depends on them, having no handler of its own.
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(TiffQuiet);
        TIFFSetWarningHandler(TiffQuiet);
    });
}

}  // namespace

namespace {

// Errors of one decoding, reported by libtiff to the handle's own handler:
// the first one is kept and ends the decoding.
struct TiffErrors {
    std::string first;
};

int TiffRecordError(TIFF*, void* user, const char* module, const char* format, va_list args) {
    auto* errors = static_cast<TiffErrors*>(user);
    // Later errors often just follow from the first, so they are dropped. Text beyond 511
    // characters is cut.
    if (errors->first.empty()) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        errors->first = std::string(module ? module : "libtiff") + ": " + text;
    }
    // A result other than 0 tells libtiff that the error is dealt with, and the global handler is
    // not called.
    return 1;
}

int TiffIgnoreWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// The most bytes one stored byte can decode to under each compression
// (bounds of the coding schemes, rounded up).
uint64_t TiffExpansionBound(uint16_t compression) {
    // TiffDataFits multiplies the stored bytes by this. A value too low would refuse good files;
    // one too high just lets more through to the decoder.
    switch (compression) {
        case COMPRESSION_NONE: return 1;
        case COMPRESSION_PACKBITS: return 64;            // 2 bytes make at most 128
        case COMPRESSION_ADOBE_DEFLATE:
        case COMPRESSION_DEFLATE: return 1032;           // deflate's own limit
        case COMPRESSION_LZW: return 4096;               // a 9-bit code makes at most 4096 bytes
        default: return 1 << 16;                        // fax, JPEG and others: a generous bound
    }
}

// Whether the strips or tiles that the directory names lie inside the data
// and can hold the pixels it declares; checked before anything is allocated.
bool TiffDataFits(TIFF* tif, size_t size, uint32_t w, uint32_t h, std::string* error) {
    uint16_t bits = 1, samples = 1, compression = COMPRESSION_NONE;
    // Absent tags take their standard values.
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    const uint32_t count = TIFFIsTiled(tif) ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
    if (count == 0) {
        *error = "TIFF: no strips or tiles";
        return false;
    }
    uint64_t stored = 0;
    for (uint32_t i = 0; i < count; ++i) {
        int failed = 0;
        const uint64_t offset = TIFFGetStrileOffsetWithErr(tif, i, &failed);
        const uint64_t bytes = failed ? 0 : TIFFGetStrileByteCountWithErr(tif, i, &failed);
        // Testing the offset first keeps size - offset from wrapping; adding the two numbers from
        // the file could overflow.
        if (failed || offset > size || bytes > size - offset) {
            *error = "TIFF: a strip lies beyond the end of the data";
            return false;
        }
        stored += bytes;
    }
    // Rows are rounded up to whole bytes: 100 by 10 pixels with 3 samples of 8 bits need 300 * 10
    // = 3000 bytes. Uncompressed, that much must be stored; with LZW a single byte would pass.
    const uint64_t needed = (static_cast<uint64_t>(w) * std::max<uint16_t>(bits, 1) * std::max<uint16_t>(samples, 1) + 7) / 8 * h;
    if (stored * TiffExpansionBound(compression) < needed) {
        *error = "TIFF: the data is too short for the declared size";
        return false;
    }
    return true;
}

}  // namespace

bool ImageCodecs::DecodeTiff(const unsigned char* data, size_t size, Image* out, std::string* error) {
    SilenceTiff();
    TiffStream stream;
    stream.in = data;
    stream.size = size;
    // libtiff keeps pointers to this and to the stream until the handle is closed, so both live as
    // long as the method.
    TiffErrors errors;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) {
        *error = "TIFF: out of memory";
        return false;
    }
    TIFFOpenOptionsSetErrorHandlerExtR(options, TiffRecordError, &errors);
    TIFFOpenOptionsSetWarningHandlerExtR(options, TiffIgnoreWarning, nullptr);
    // No single buffer of libtiff's may exceed the largest image's pixels.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(kMaxImagePixels * 4));
    // In the mode, "m" turns memory mapping off. Opening reads the first directory, so damaged
    // data may fail here with a message in `errors`.
    TIFF* tif = TIFFClientOpenExt("memory", "rm", &stream, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap,
                                  TiffUnmap, options);
    // libtiff has copied the settings by now, so the options go whether or not opening worked.
    TIFFOpenOptionsFree(options);
    if (!tif) {
        *error = errors.first.empty() ? "TIFF: cannot be read" : "TIFF: " + errors.first;
        return false;
    }
    auto fail = [&](const std::string& why) {
        // Once the handle is open, failures leave through here so that it is closed.
        TIFFClose(tif);
        *error = why;
        return false;
    };
    // A missing tag leaves 0, which ImageSizeFits refuses.
    uint32_t w = 0, h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    if (!ImageSizeFits(w, h, size, kCompressedPixelsPerByte, "TIFF", error) || !TiffDataFits(tif, size, w, h, error)) return fail(*error);
    char why[1024] = "";
    // Asks whether libtiff can turn this kind of file into RGBA, and why not, before the pixels
    // are allocated.
    if (!TIFFRGBAImageOK(tif, why)) return fail(std::string("TIFF: ") + why);
    // Decoded straight into the image's pixels, stopping at the first error.
    Image result;
    if (!result.Create(static_cast<int>(w), static_cast<int>(h))) return fail("TIFF: out of memory");
    auto& px = Pixels(result);
    // Rows come from the top down, whatever order the file uses. The recorded errors are tested
    // too, so a picture read with errors is refused even if the call reports success.
    if (!TIFFReadRGBAImageOriented(tif, w, h, px.data(), ORIENTATION_TOPLEFT, 1) || !errors.first.empty())
        return fail("TIFF: the pixels cannot be read" + (errors.first.empty() ? std::string() : " (" + errors.first + ")"));
    float rx = 0, ry = 0;
    uint16_t unit = RESUNIT_INCH;
    TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    // The upper limit keeps the casts to int in range. 118.11 per centimetre becomes 300 per inch.
    if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &rx) && TIFFGetField(tif, TIFFTAG_YRESOLUTION, &ry) && rx > 0 && ry > 0 &&
        rx < 1e6 && ry < 1e6) {
        double f = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
        result.dpiX = static_cast<int>(rx * f + 0.5), result.dpiY = static_cast<int>(ry * f + 0.5);
    }
    // The pixels are in our own memory, so the handle can go before they are converted.
    TIFFClose(tif);
    // libtiff's packed form (red in the low byte) to ours (blue in the low byte).
    for (uint32_t& v : px) v = (TIFFGetA(v) << 24) | (TIFFGetR(v) << 16) | (TIFFGetG(v) << 8) | TIFFGetB(v);
    *out = std::move(result);
    return true;
}

bool ImageCodecs::EncodeTiff(const Image& image, std::string* bytes, std::string* error) {
    SilenceTiff();
    TiffStream stream;
    stream.out = bytes;
    // The string has to be empty at this point: the stream writes from position 0 and takes the
    // string's length as the file's.
    TIFF* tif = TIFFClientOpen("memory", "w", &stream, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap, TiffUnmap);
    if (!tif) {
        *error = "TIFF: cannot start writing";
        return false;
    }
    bool alpha = image.HasTransparency();
    uint16_t channels = alpha ? 4 : 3;
    uint32_t w = static_cast<uint32_t>(image.Width()), h = static_cast<uint32_t>(image.Height());
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, channels);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // libtiff works out the rows per strip from the size of a row, so width, samples and bits have
    // to be set before.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, static_cast<float>(image.dpiX));
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, static_cast<float>(image.dpiY));
    if (alpha) {
        // Says that the fourth sample is alpha and that the colours are not multiplied by it.
        // Without the tag a reader would not know what the extra sample means.
        uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    std::vector<unsigned char> row(static_cast<size_t>(w) * channels);
    const auto& px = Pixels(image);
    bool ok = true;
    for (uint32_t y = 0; ok && y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            uint32_t v = px[static_cast<size_t>(y) * w + x];
            unsigned char* p = row.data() + static_cast<size_t>(x) * channels;
            p[0] = static_cast<unsigned char>(v >> 16), p[1] = static_cast<unsigned char>(v >> 8), p[2] = static_cast<unsigned char>(v);
            if (alpha) p[3] = static_cast<unsigned char>(v >> 24);
        }
        // Rows go in order from the top, as the compressed strips need. A negative result ends the
        // loop.
        ok = TIFFWriteScanline(tif, row.data(), y, 0) >= 0;
    }
    // Writes the last strip and the directory, so the string is not a complete file before this.
    // It runs after a failed row too, to free the handle.
    TIFFClose(tif);
    if (!ok) *error = "TIFF: cannot be written";
    return ok;
}

}  // namespace platform
