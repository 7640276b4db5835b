// Readers of the image class for Targa files (uncompressed and run-length
// encoded; colour-mapped, true-colour and grey) and the portable any-maps
// (bitmap, grey map and pixel map, in text and binary form). Every count,
// size and index read from the data is checked before use.
#include <cctype>
#include <cstring>

#include "image_codecs.h"

namespace platform {

namespace {

// Turns Targa and portable any-map data into top-down rows of 32-bit pixels with alpha in the
// highest byte. Both decoders check the header, have ImageSizeFits judge the dimensions before a
// buffer is sized from them, decode into a local vector, and move the finished image to the caller
// at the very end, so a refused file leaves the caller's image as it was. Targa pixels are
// collected in file order first and then put in the right orientation. Any-map text goes through
// one PnmHeader, whose read position carries on from the header into the text samples.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// ---- Targa ----

struct TgaHeader {
    int idLength, mapType, imageType;
    // mapFirst is the index the first stored entry answers to, so pixel indices are lowered by it
    // before the lookup; mapLength counts the stored entries.
    int mapFirst, mapLength, mapEntryBits;
    int width, height, pixelBits, descriptor;
};

// A pixel or colour-map entry of `bits` bits at p (little-endian, BGR(A)).
uint32_t TgaColour(const unsigned char* p, int bits, bool withAlpha) {
    switch (bits) {
        case 15:
        case 16: {
            const uint32_t v = static_cast<uint32_t>(p[0] | (p[1] << 8));
            // Widens 5 bits to 8 by repeating the top bits at the bottom, so both ends of the
            // range are reached: 31 becomes 248 | 7 = 255, 16 becomes 128 | 4 = 132 and 0 stays 0.
            auto scale = [](uint32_t c) { return (c << 3) | (c >> 2); };
            const uint32_t a = bits == 16 && withAlpha ? ((v & 0x8000u) ? 255u : 0u) : 255u;
            return Argb(a, scale((v >> 10) & 31), scale((v >> 5) & 31), scale(v & 31));
        }
        case 24: return Argb(255, p[2], p[1], p[0]);
        case 32: return Argb(withAlpha ? p[3] : 255, p[2], p[1], p[0]);
        default: return Argb(255, p[0], p[0], p[0]);  // 8-bit grey
    }
}

}  // namespace

bool ImageCodecs::DecodeTga(const unsigned char* data, size_t size, Image* out, std::string* error) {
    if (size < 18) {
        *error = "Targa: the header is cut short";
        return false;
    }
    TgaHeader h{data[0], data[1], data[2], data[3] | (data[4] << 8), data[5] | (data[6] << 8), data[7],
                data[12] | (data[13] << 8), data[14] | (data[15] << 8), data[16], data[17]};
    const int kind = h.imageType & 7;  // 1 colour-mapped, 2 true colour, 3 grey
    const bool rle = (h.imageType & 8) != 0;
    // Bit 3 marks run-length coding, so the accepted types are 1, 2, 3 and 9, 10, 11: type 10
    // gives kind 2 with rle set. The mask turns down higher bits that kind drops, such as those of
    // 18, which would otherwise pass as 2.
    if (kind < 1 || kind > 3 || (h.imageType & ~0xB) != 0) {
        *error = "Targa: image type " + std::to_string(h.imageType) + " is not supported";
        return false;
    }
    if (!ImageSizeFits(h.width, h.height, size, kRunLengthPixelsPerByte, "Targa", error)) return false;
    // With no alpha bits declared, the fourth byte of a 32-bit pixel is ignored and the pixel is
    // opaque.
    const int alphaBits = h.descriptor & 15;
    bool pixelsOk = false;
    if (kind == 1) pixelsOk = h.mapType == 1 && (h.pixelBits == 8 || h.pixelBits == 16);
    if (kind == 2) pixelsOk = h.pixelBits == 15 || h.pixelBits == 16 || h.pixelBits == 24 || h.pixelBits == 32;
    if (kind == 3) pixelsOk = h.pixelBits == 8;
    if (!pixelsOk) {
        *error = "Targa: " + std::to_string(h.pixelBits) + " bits a pixel do not fit the image type";
        return false;
    }
    // Not compared with size yet: an identifier longer than the file is caught by the tests of pos
    // made before the map or the pixels are read.
    size_t pos = 18 + static_cast<size_t>(h.idLength);
    // The colour map, when there is one (also skipped by true-colour files).
    std::vector<uint32_t> map;
    if (h.mapType == 1) {
        const int entryBits = h.mapEntryBits;
        if (entryBits != 15 && entryBits != 16 && entryBits != 24 && entryBits != 32) {
            *error = "Targa: colour-map entries of " + std::to_string(entryBits) + " bits";
            return false;
        }
        const size_t entryBytes = static_cast<size_t>((entryBits + 7) / 8);
        const size_t mapBytes = entryBytes * static_cast<size_t>(h.mapLength);
        if (pos > size || mapBytes > size - pos) {
            *error = "Targa: the colour map is cut short";
            return false;
        }
        for (int i = 0; i < h.mapLength; ++i)
            map.push_back(TgaColour(data + pos + entryBytes * static_cast<size_t>(i), entryBits, alphaBits > 0));
        pos += mapBytes;
    } else if (h.mapType != 0) {
        *error = "Targa: colour-map type " + std::to_string(h.mapType) + " is not supported";
        return false;
    }

    const size_t bytesPerPixel = static_cast<size_t>((h.pixelBits + 7) / 8);
    const size_t count = static_cast<size_t>(h.width) * static_cast<size_t>(h.height);
    std::vector<uint32_t> pixels(count);
    bool badIndex = false;
    // Cannot end the decoding itself, so a bad index sets badIndex, which the loop below tests
    // after the packet. With mapFirst 16, a stored 18 picks map[2], while a stored 15 gives -1 and
    // is refused.
    auto colourAt = [&](const unsigned char* p) -> uint32_t {
        if (kind != 1) return TgaColour(p, kind == 3 ? 8 : h.pixelBits, alphaBits > 0);
        const int index = (h.pixelBits == 8 ? p[0] : (p[0] | (p[1] << 8))) - h.mapFirst;
        if (index < 0 || index >= static_cast<int>(map.size())) {
            badIndex = true;
            return 0;
        }
        return map[static_cast<size_t>(index)];
    };
    // Pixels in file order: rows bottom up unless the descriptor says top
    // down, columns left to right unless it says right to left.
    size_t done = 0;
    // A pass handles one run-length packet, or the whole picture when uncompressed. Leaving by
    // break means the data ran out, which the test after the loop reports.
    while (done < count) {
        size_t run = 1;
        bool repeat = false;
        if (rle) {
            if (pos >= size) break;
            repeat = (data[pos] & 0x80) != 0;
            // The low seven bits hold the length less one: 0x83 repeats one stored pixel 4 times,
            // 0x02 is followed by 3 separate pixels.
            run = static_cast<size_t>(data[pos] & 0x7F) + 1;
            ++pos;
            // Keeps the writes inside pixels. The limit is on the whole picture, so a packet may
            // run across the end of a row.
            if (run > count - done) {
                *error = "Targa: a run goes past the image's end";
                return false;
            }
        } else {
            run = count;
        }
        const size_t need = (repeat ? 1 : run) * bytesPerPixel;
        if (pos > size || need > size - pos) break;
        for (size_t i = 0; i < run; ++i)
            pixels[done + i] = colourAt(data + pos + (repeat ? 0 : i * bytesPerPixel));
        pos += need;
        done += run;
        if (badIndex) {
            *error = "Targa: a pixel's colour index lies outside the colour map";
            return false;
        }
    }
    if (done < count) {
        *error = "Targa: the pixel data is cut short";
        return false;
    }
    const bool topDown = (h.descriptor & 0x20) != 0;
    const bool rightToLeft = (h.descriptor & 0x10) != 0;
    Image image;
    image.width_ = h.width;
    image.height_ = h.height;
    image.pixels_.resize(count);
    for (int y = 0; y < h.height; ++y) {
        // With bottom-up rows and a height of 3, output row 0 is taken from file row 2.
        const size_t from = static_cast<size_t>(topDown ? y : h.height - 1 - y) * static_cast<size_t>(h.width);
        for (int x = 0; x < h.width; ++x)
            image.pixels_[static_cast<size_t>(y) * static_cast<size_t>(h.width) + static_cast<size_t>(x)] =
                pixels[from + static_cast<size_t>(rightToLeft ? h.width - 1 - x : x)];
    }
    *out = std::move(image);
    return true;
}

namespace {

// ---- Portable any-maps ----

// The header's numbers: white space and comments ("#" to the line's end)
// before each; false at the data's end or a number that is not one.
class PnmHeader {
public:
    // Starts past the two-byte mark, the P and its digit, which DecodePnm has checked.
    PnmHeader(const unsigned char* data, size_t size) : data(data), size(size), pos(2) {}

    bool Number(int64_t* value) {
        SkipSpace();
        if (pos >= size || !std::isdigit(data[pos])) return false;
        int64_t v = 0;
        while (pos < size && std::isdigit(data[pos])) {
            v = v * 10 + (data[pos++] - '0');
            // Tested after each digit, so v stays far below what int64_t can hold however long the
            // digits go on.
            if (v > (1 << 30)) return false;
        }
        *value = v;
        return true;
    }
    // A text bitmap's digit: "0" or "1", space between them optional.
    bool BitDigit(int* bit) {
        SkipSpace();
        // Takes a single character, unlike Number, so 0110 reads as four pixels.
        if (pos >= size || (data[pos] != '0' && data[pos] != '1')) return false;
        *bit = data[pos++] - '0';
        return true;
    }
    // The one white-space character between the header and binary data.
    bool EndOfHeader() {
        // Takes exactly one byte, because binary data may begin with a byte that looks like white
        // space, such as a sample of value 10.
        if (pos >= size || !std::isspace(data[pos])) return false;
        ++pos;
        return true;
    }
    size_t Position() const { return pos; }

private:
    // A comment is skipped up to its line end, which the next pass takes as white space, so
    // several comments in a row work.
    void SkipSpace() {
        while (pos < size) {
            if (std::isspace(data[pos])) {
                ++pos;
            } else if (data[pos] == '#') {
                while (pos < size && data[pos] != '\n' && data[pos] != '\r') ++pos;
            } else {
                break;
            }
        }
    }

    const unsigned char* data;
    size_t size;
    size_t pos;
};

}  // namespace

bool ImageCodecs::DecodePnm(const unsigned char* data, size_t size, Image* out, std::string* error) {
    if (size < 3 || data[0] != 'P' || data[1] < '1' || data[1] > '6') {
        *error = "PNM: not a portable any-map";
        return false;
    }
    const int kind = data[1] - '0';
    const bool bitmap = kind == 1 || kind == 4;
    const bool binary = kind >= 4;
    const int channels = (kind == 3 || kind == 6) ? 3 : 1;
    PnmHeader header(data, size);
    int64_t width = 0, height = 0, maxValue = 1;
    // Bitmaps carry no largest value, so maxValue keeps its 1 for them and passes the range test
    // below.
    if (!header.Number(&width) || !header.Number(&height) || (!bitmap && !header.Number(&maxValue))) {
        *error = "PNM: the header is cut short or damaged";
        return false;
    }
    if (!ImageSizeFits(width, height, size, kPlainPixelsPerByte, "PNM", error)) return false;
    if (maxValue < 1 || maxValue > 65535) {
        *error = "PNM: the largest sample value " + std::to_string(maxValue) + " lies outside 1..65535";
        return false;
    }
    if (binary && !header.EndOfHeader()) {
        *error = "PNM: the header is cut short";
        return false;
    }
    const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
    std::vector<uint32_t> pixels(w * h);
    // Rounds to the nearest and clamps: with maxValue 100, a 50 gives (12750 + 50) / 100 = 128,
    // and a 120 counts as 100 and gives 255. The range test above keeps the divisor from being 0.
    auto scale = [maxValue](int64_t v) { return static_cast<uint32_t>((std::min(v, maxValue) * 255 + maxValue / 2) / maxValue); };
    size_t pos = header.Position();
    if (bitmap) {
        // 1 is black; binary rows are padded to whole bytes.
        const size_t rowBytes = (w + 7) / 8;
        if (binary && (pos > size || rowBytes * h > size - pos)) {
            *error = "PNM: the pixel data is cut short";
            return false;
        }
        for (size_t y = 0; y < h; ++y)
            for (size_t x = 0; x < w; ++x) {
                int bit = 0;
                if (binary) {
                    // The first pixel sits in the highest bit: for x = 9 the byte is 9 / 8 = 1 and
                    // the shift 7 - 1 = 6.
                    bit = (data[pos + y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
                } else if (!header.BitDigit(&bit)) {
                    *error = "PNM: the pixel data is cut short or damaged";
                    return false;
                }
                const uint32_t c = bit ? 0 : 255;
                pixels[y * w + x] = Argb(255, c, c, c);
            }
    } else {
        const size_t sampleBytes = maxValue > 255 ? 2 : 1;
        const size_t samples = w * h * static_cast<size_t>(channels);
        // Dividing the room left, rather than multiplying the samples, cannot overflow. Once this
        // holds, the loop reads binary samples without further bounds tests.
        if (binary && (pos > size || samples > (size - pos) / sampleBytes)) {
            *error = "PNM: the pixel data is cut short";
            return false;
        }
        uint32_t c[3] = {0, 0, 0};
        for (size_t i = 0; i < w * h; ++i) {
            for (int k = 0; k < channels; ++k) {
                int64_t v = 0;
                if (binary) {
                    v = sampleBytes == 2 ? (data[pos] << 8) | data[pos + 1] : data[pos];
                    pos += sampleBytes;
                } else if (!header.Number(&v)) {
                    *error = "PNM: the pixel data is cut short or damaged";
                    return false;
                }
                c[k] = scale(v);
            }
            pixels[i] = channels == 3 ? Argb(255, c[0], c[1], c[2]) : Argb(255, c[0], c[0], c[0]);
        }
    }
    Image image;
    image.width_ = static_cast<int>(width);
    image.height_ = static_cast<int>(height);
    image.pixels_ = std::move(pixels);
    *out = std::move(image);
    return true;
}

}  // namespace platform
