// Reading a model file's icon for the file manager, and the fallback.
#include "loader/Thumbnailer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "support/ModelFileExports.h"

namespace thumbnailer {

namespace {

// Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 would not fit
// a signed int. These four readers check no bounds: the caller must know that the bytes are there.
uint32_t Be32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}
uint32_t Le32(const unsigned char* p) {
    return p[0] | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint16_t Be16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// The signature takes 8 bytes, the first chunk's length and type 4 each, so the width starts at
// 16, the height at 20, and 24 bytes are enough. A side beyond the int range is clamped rather
// than wrapped to a negative number, so it still fails the limit check.
bool PngSize(const unsigned char* b, size_t n, int* w, int* h) {
    if (n < 24 || std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
    const uint32_t width = Be32(b + 16), height = Be32(b + 20);
    *w = width > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(width);
    *h = height > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(height);
    return true;
}

// The size of the first frame header of a JPEG picture: the segments
// after its start, each "FF", its marker and (but for the markers without
// one) its length, walked up to the frame header or the scan.
bool JpegSize(const unsigned char* b, size_t n, int* w, int* h) {
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    size_t at = 2;
    // Four bytes, the marker and its length, must be readable at each step; a picture that runs
    // out first ends in false.
    while (at + 4 <= n) {
        if (b[at] != 0xFF) return false;
        const unsigned char marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // These markers carry no length, so reading one would take picture data for a size and
        // lose the walk's place.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // the end or the scan: no frame header before it
        const size_t length = Be16(b + at + 2);
        // C4, C8 and CC lie within the range of the frame markers but start no frame header.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Marker, length and precision take 5 bytes, then height and width take 2 each, so all
            // 9 must lie within the data.
            if (length < 7 || at + 9 > n) return false;
            *h = Be16(b + at + 5);
            *w = Be16(b + at + 7);
            return true;
        }
        // The length counts its own two bytes, so less than 2 is malformed. A segment at 2 with
        // length 16 leads to the next marker at 20.
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

// The width and length entries of a TIFF picture's first directory.
bool TiffSize(const unsigned char* b, size_t n, int* w, int* h) {
    // This check also keeps `n - 2` below from wrapping around.
    if (n < 8) return false;
    const bool little = b[0] == 'I';
    auto u16 = [&](size_t at) { return little ? Le16(b + at) : Be16(b + at); };
    auto u32 = [&](size_t at) { return little ? Le32(b + at) : Be32(b + at); };
    const uint32_t directory = u32(4);
    if (directory > n - 2) return false;
    const size_t entries = u16(directory);
    bool width = false, length = false;
    for (size_t i = 0; i < entries; ++i) {
        const size_t e = directory + 2 + 12 * i;
        // An entry cut off by the end stops the loop, and the result then rests on the entries
        // read so far.
        if (e + 12 > n) break;
        const uint16_t tag = u16(e), type = u16(e + 2);
        if ((tag != 256 && tag != 257) || (type != 3 && type != 4)) continue;
        // A 16-bit value fills the first two of the four value bytes in both byte orders, so a
        // big-endian one read as 32 bits would come out 65536 times too large.
        const uint32_t value = type == 3 ? u16(e + 8) : u32(e + 8);
        const int side = value > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(value);
        if (tag == 256) *w = side, width = true;
        else *h = side, length = true;
    }
    return width && length;
}

// The names match in lower case only. Any other name gives Unknown, which leaves the format to be
// found from the bytes.
platform::ImageFormat FormatNamed(const std::wstring& name) {
    if (name == L"png") return platform::ImageFormat::Png;
    if (name == L"ico") return platform::ImageFormat::Ico;
    if (name == L"bmp") return platform::ImageFormat::Bmp;
    return platform::ImageFormat::Unknown;
}

// A picture that already has the size is left untouched, so its pixels reach the output unchanged.
bool ToSize(platform::Image* picture, int size) {
    if (picture->Height() == size && picture->Width() == size) return true;
    return picture->Resample(size, size, platform::Image::kResampleBicubic);
}

}  // namespace

bool DeclaredSize(const unsigned char* b, size_t n, platform::ImageFormat format, int* w, int* h) {
    if (format == platform::ImageFormat::Unknown) format = platform::Image::FormatOfData(b, n);
    switch (format) {
        case platform::ImageFormat::Png:
            return PngSize(b, n, w, h);
        case platform::ImageFormat::Jpeg:
            return JpegSize(b, n, w, h);
        case platform::ImageFormat::Gif:
            // The logical screen, which holds every frame.
            if (n < 10 || std::memcmp(b, "GIF8", 4) != 0) return false;
            *w = Le16(b + 6);
            *h = Le16(b + 8);
            return true;
        case platform::ImageFormat::Tiff:
            return TiffSize(b, n, w, h);
        case platform::ImageFormat::Bmp:
            // A negative height marks rows stored from the top down, so the sign says nothing
            // about the size.
            if (n < 26 || b[0] != 'B' || b[1] != 'M') return false;
            *w = std::abs(static_cast<int32_t>(Le32(b + 18)));
            *h = std::abs(static_cast<int32_t>(Le32(b + 22)));
            return true;
        case platform::ImageFormat::Ico: {
            // Every entry: its directory size, and the size its PNG declares.
            if (n < 6) return false;
            const size_t count = Le16(b + 4);
            // This makes every directory entry readable in the loop: 38 bytes have room for (38 -
            // 6) / 16 = 2 entries, so a count of 3 is refused.
            if ((n - 6) / 16 < count) return false;
            *w = *h = 0;
            for (size_t i = 0; i < count; ++i) {
                const unsigned char* e = b + 6 + 16 * i;
                // A directory byte cannot hold 256, so 0 stands for it.
                int ew = e[0] ? e[0] : 256, eh = e[1] ? e[1] : 256;
                const uint32_t bytes = Le32(e + 8), offset = Le32(e + 12);
                int pw = 0, ph = 0;
                // Comparing with `n - offset` avoids a sum of two 32-bit values that could wrap.
                // An entry that is no PNG keeps its directory size.
                if (offset <= n && bytes <= n - offset && PngSize(b + offset, bytes, &pw, &ph)) ew = pw, eh = ph;
                // The maxima are taken apart: entries of 16 x 48 and 32 x 16 give 32 x 48.
                if (ew > *w) *w = ew;
                if (eh > *h) *h = eh;
            }
            return count > 0;
        }
        default:
            return false;
    }
}

namespace {

// The icon of the model file at `path`, whatever the path's name.
bool IconOfModelFile(const std::wstring& path, int size, platform::Image* picture) {
    std::vector<unsigned char> bytes(kModelIconBufferBytes);
    ModelIconInfo info;
    const int n = ReadModelIconData(path.c_str(), bytes.data(), kModelIconBufferBytes, &info);
    if (n <= 0) return false;
    const platform::ImageFormat format = FormatNamed(info.format);
    int w = 0, h = 0;
    // Only a size that is known and too large is refused here; 256 x 256 passes, 256 x 257 does
    // not. When the header tells no size, decoding goes ahead and the check after it applies the
    // same limit.
    if (DeclaredSize(bytes.data(), static_cast<size_t>(n), format, &w, &h) && (w > kMaxIconSide || h > kMaxIconSide))
        return false;
    platform::Image decoded;
    if (!decoded.LoadData(bytes.data(), static_cast<size_t>(n), format) || !decoded.IsValid()) return false;
    if (decoded.Width() > kMaxIconSide || decoded.Height() > kMaxIconSide) return false;
    // `picture` is assigned only after every step has succeeded, so a failure leaves the caller's
    // picture as it was.
    if (!ToSize(&decoded, size)) return false;
    *picture = std::move(decoded);
    return true;
}

}  // namespace

bool ModelIcon(const std::wstring& path, int size, platform::Image* picture) {
    // The text may stand anywhere in the path, not just at its end.
    return path.find(L".vmx") != std::wstring::npos && IconOfModelFile(path, size, picture);
}

bool ModelIconOfName(const std::string& name, int size, platform::Image* picture) {
    if (name.find(".vmx") == std::string::npos) return false;
    const std::wstring wide = platform::Utf8ToWide(name);
    // Only when the wide text turns back into the very same bytes does it name the same file. A
    // backslash or a byte that is no UTF-8 fails this and goes by the descriptor.
    if (platform::NativePath(std::wstring_view(wide)) == name) return ModelIcon(wide, size, picture);
    std::FILE* file = platform::OpenRegularFile(name);
    if (!file) return false;
    // The path /proc/self/fd/N leads to the open file, so the file must stay open until the read
    // is done. That path holds no ".vmx", which is why ModelIcon is not called here.
    const bool read = IconOfModelFile(L"/proc/self/fd/" + std::to_wstring(fileno(file)), size, picture);
    std::fclose(file);
    return read;
}

bool FallbackIcon(int size, platform::Image* picture) {
    // The function's own address finds the module it is linked into, whichever that is, and the
    // resource is looked up there.
    HINSTANCE module = platform::ModuleOfAddress(reinterpret_cast<const void*>(&FallbackIcon));
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(9002), RT_RCDATA);
    if (!resource) return false;
    const void* bytes = LockResource(LoadResource(module, resource));
    platform::Image icon;
    if (!bytes || !icon.LoadData(bytes, SizeofResource(module, resource), platform::ImageFormat::Png)) return false;
    if (!ToSize(&icon, size)) return false;
    *picture = std::move(icon);
    return true;
}

int Run(int argc, char** argv) {
    if (argc != 5 || std::strcmp(argv[1], "-s") != 0) {
        std::fprintf(stderr, "usage: veltraExt32 -s SIZE INPUT OUTPUT\n");
        return 2;
    }
    char* end = nullptr;
    const long size = std::strtol(argv[2], &end, 10);
    // The tests refuse, in turn, text without digits, digits with a tail such as "3x", and values
    // out of range. A number too long for a long comes back as the largest or smallest long and so
    // fails the range too.
    if (end == argv[2] || *end != '\0' || size < 16 || size > 1024) {
        std::fprintf(stderr, "veltraExt32: the size must be a whole number from 16 to 1024\n");
        return 2;
    }
    platform::Image picture;
    // The fallback is tried only after the model's icon failed, and that failure is not reported:
    // a missing or broken model still ends in status 0.
    if (!ModelIconOfName(argv[3], static_cast<int>(size), &picture) &&
        !FallbackIcon(static_cast<int>(size), &picture)) {
        std::fprintf(stderr, "veltraExt32: no picture\n");
        return 1;
    }
    std::string error;
    if (!picture.Save(argv[4], platform::ImageFormat::Png, &error)) {
        std::fprintf(stderr, "veltraExt32: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace thumbnailer
