// Texture pictures: format table, sizes, reading and the GL upload.

#include "scene/TextureImage.h"

#include <GL/glew.h>

#include <algorithm>
#include <string>

#include "foundation/PathHelpers.h"
#include "platform/text.h"

namespace {

constexpr const char* kUnsupported = "unsupported image format";

// The platform's reader of a format number; Unknown for the formats this
// system does not read (icons, PCX, WBMP, metafiles, JPEG 2000, PGX and
// Sun raster files).
platform::ImageFormat ReaderOf(int type) {
    // Icons go to the Ico reader. Numbers without a case, kImageDetect among them, give Unknown.
    switch (type) {
        case kImageBmp: return platform::ImageFormat::Bmp;
        case kImageGif: return platform::ImageFormat::Gif;
        case kImageJpeg: return platform::ImageFormat::Jpeg;
        case kImagePng: return platform::ImageFormat::Png;
        case kImageTiff: return platform::ImageFormat::Tiff;
        case kImageTga: return platform::ImageFormat::Tga;
        case kImagePnm: return platform::ImageFormat::Pnm;
        case kImageIcon: return platform::ImageFormat::Ico;
        default: return platform::ImageFormat::Unknown;
    }
}

// Reads with one format number (0: the format the content shows).
bool LoadAs(const std::string& path, int type, platform::Image* image, std::string* why) {
    const platform::ImageFormat format = ReaderOf(type);
    // Unknown has two meanings here: for kImageDetect it is passed on so that the content decides,
    // for another number it means there is no reader, and the file is not opened.
    if (type != kImageDetect && format == platform::ImageFormat::Unknown) {
        *why = kUnsupported;
        return false;
    }
    // Read into a local picture first, so the caller's image is untouched when the read fails.
    platform::Image read;
    if (!read.Load(path, format, why) || !read.IsValid()) return false;
    *image = std::move(read);
    return true;
}

// A power of two has a single bit set: 8 & 7 is 0, while 6 & 5 is 4. The value 1 does not count as
// one here.
bool IsPowerOfTwo(int v) { return v >= 2 && (v & (v - 1)) == 0; }

// The smallest power of two not below v: 300 gives 512, 512 stays, and 0 or less gives 1. The
// bound stops the shift before it overflows an int.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v && p < (1 << 30))
        p <<= 1;
    return p;
}

}  // namespace

int GetImageTypeFromExtension(const MyString& fileName) {
    MyString extension;
    if (!fileName.GetString() || !GetPathExtension(fileName.GetString(), extension)) return kImageDetect;
    const std::wstring ext = platform::FoldCase(extension.GetString() ? extension.GetString() : L"");
    // Extensions are compared after case folding, so the entries must be lower case and without a
    // dot. Types without a reader still have a use: LoadTextureImage turns to the content when the
    // first attempt fails, as it does for "dib".
    static const struct {
        const wchar_t* extension;
        int type;
    } kTable[] = {
        {L"jpg", kImageJpeg}, {L"jpeg", kImageJpeg}, {L"tif", kImageTiff},       {L"tiff", kImageTiff},
        {L"bmp", kImageBmp},  {L"ico", kImageIcon},  {L"gif", kImageGif},        {L"tga", kImageTga},
        {L"png", kImagePng},  {L"ras", kImageSunRaster}, {L"pcx", kImagePcx},    {L"wmf", kImageWmf},
        {L"jp2", kImageJpeg2000}, {L"jpc", kImageJpeg2000CodeStream}, {L"pgx", kImagePgx}, {L"pnm", kImagePnm},
        {L"dib", kImageWbmp}, {L"wbmp", kImageWbmp},
    };
    for (const auto& row : kTable)
        if (ext == row.extension) return row.type;
    return kImageDetect;
}

void TextureImageSize(int width, int height, int square, int* outWidth, int* outHeight) {
    int w = width, h = height;
    // Sizes that are both powers of two are kept, however large. If one is not, both are fitted:
    // 600 x 1024 becomes 512 x 512, although 1024 alone would have passed.
    if (!IsPowerOfTwo(w) || !IsPowerOfTwo(h)) {
        auto fit = [](int v) {
            v = NextPowerOfTwo(v);
            // Rounding up and then halving keeps large pictures from growing: 600 goes to 1024 and
            // back to 512, 5000 to 8192, then 4096, then the limit of 2048. A side of 300 is
            // rounded up to 512 and stays there.
            if (v > 512) v /= 2;
            return std::min(v, 2048);
        };
        w = fit(w);
        h = fit(h);
    }
    // The shorter side is raised to the longer one: 256 x 64 becomes 256 x 256.
    if (square) w = h = std::max(w, h);
    *outWidth = w;
    *outHeight = h;
}

// Returns 1 with the picture at its texture size, or 0 with the reason in error if that is given.
// Success leaves error alone, so a caller that reuses the string clears it itself.
int LoadTextureImage(const MyString& fileName, platform::Image* image, int square, std::string* error) {
    std::string why;
    auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        return 0;
    };
    if (!image) return fail("no image");
    if (!fileName.GetString() || !*fileName.GetString()) return fail("no file name");
    const std::string path = ToNativePath(fileName.GetString());
    const int type = GetImageTypeFromExtension(fileName);
    if (!LoadAs(path, type, image, &why)) {
        // A file whose extension does not tell its format: the content does.
        std::string detected;
        // With kImageDetect the first attempt already went by the content, so a second would
        // repeat it. If both attempts fail, the reason of the first is preferred.
        if (type == kImageDetect || !LoadAs(path, kImageDetect, image, &detected))
            return fail(why.empty() ? detected : why);
    }
    int w = 0, h = 0;
    TextureImageSize(image->Width(), image->Height(), square, &w, &h);
    if ((w != image->Width() || h != image->Height()) && !image->Resample(w, h))
        return fail("the picture cannot be resized to " + std::to_string(w) + " x " + std::to_string(h));
    return 1;
}

void UploadMipmappedTexture(unsigned target, int internalFormat, int width, int height, unsigned format,
                            unsigned type, const void* pixels) {
    // Must come before glTexImage2D: GL builds the smaller levels when level 0 is uploaded with
    // this set. The texture has to be bound already.
    glTexParameterf(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, 1.0f);
    // The rows lie one after the other: a row of three-byte pixels two wide
    // is no whole number of the 4-byte words GL reads rows in by default.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Zero makes GL take the row length from width; together with the skips, this overrides unpack
    // settings left by other code, which would shift the picture.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glTexImage2D(target, 0, internalFormat, width, height, 0, format, type, pixels);
    // Gives the caller its own unpack settings back.
    glPopClientAttrib();
}
