// The shared base64 buffer.
#include "xmlrpc/xrlBinaryData.h"

#include <cstring>
#include <new>
#include <string>
#include <type_traits>

#include "platform/text.h"

namespace {

// The index in this string is the 6-bit value, so its order must match the ranges in DecodeChar,
// which computes the same mapping backwards: index 26 is "a" and DecodeChar(L'a') gives 26.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Constexpr because Base64Table calls it while the decoding table is built at compile time. The
// result -1 marks a character outside the alphabet, which includes "=" and blanks; the table gives
// those their own codes afterwards.
constexpr int DecodeChar(wchar_t c) {
    if (c >= L'A' && c <= L'Z') return c - L'A';
    if (c >= L'a' && c <= L'z') return c - L'a' + 26;
    if (c >= L'0' && c <= L'9') return c - L'0' + 52;
    if (c == L'+') return 62;
    if (c == L'/') return 63;
    return -1;
}

}  // namespace

xrlBinaryData::xrlBinaryData() = default;

// The bytes are not filled in, apart from the closing zero that CreateDataBuffer adds. The number
// of bytes obtained is not handed back here, so a caller has to look at the size to notice a
// failed allocation.
xrlBinaryData::xrlBinaryData(unsigned long long n) { CreateDataBuffer(n); }

// The result of the decoding is dropped: text that does not decode leaves an object without a
// buffer, the same as empty text does.
xrlBinaryData::xrlBinaryData(const wxString& base64) { DecodeBase64(base64, this); }

// A copy shares the bytes and raises the count instead of duplicating them. SetData and SetSize
// later move an object to a buffer of its own when the count is not 1.
xrlBinaryData::xrlBinaryData(const xrlBinaryData& other)
    : size(other.size), buffer(other.buffer), counter(other.counter) {
    if (counter) counter->fetch_add(1);
}

xrlBinaryData& xrlBinaryData::operator=(const xrlBinaryData& other) {
    if (this == &other) return *this;
    // Lets go of the old buffer first. If both objects already share one buffer the count is at
    // least 2, so it drops to 1 here and the bytes survive until the count is raised again below.
    DecreaseDataRefs();
    size = other.size;
    buffer = other.buffer;
    counter = other.counter;
    if (counter) counter->fetch_add(1);
    return *this;
}

xrlBinaryData::~xrlBinaryData() {
    DecreaseDataRefs();
    buffer = nullptr;
    size = 0;
    counter = nullptr;
}

unsigned long long xrlBinaryData::SetSize(unsigned long long n) {
    if (n == 0) return 0;
    // A sole owner with the right size keeps its buffer and its contents. In the other cases a new
    // buffer is made and the old bytes are not carried over.
    if (counter && counter->load() == 1 && size == n) return n;
    DecreaseDataRefs();
    return CreateDataBuffer(n);
}

unsigned long long xrlBinaryData::SetData(const void* source, unsigned long long n) {
    if (!source || n == 0) return 0;
    // Writing in place needs a buffer that nobody else shares and that has exactly n bytes.
    // Otherwise the other holders would see their data change, so this object leaves the shared
    // buffer and takes a fresh one. If that allocation fails, the object is left empty and 0 is
    // returned.
    if (!buffer || !counter || counter->load() != 1 || size != n) {
        DecreaseDataRefs();
        if (CreateDataBuffer(n) == 0) return 0;
    }
    std::memcpy(buffer, source, (size_t)n);
    return n;
}

int xrlBinaryData::GetReferenceCount() const { return counter ? counter->load() : 0; }

wxString xrlBinaryData::ToBase64() const {
    wxString out;
    AppendBase64(out);
    return out;
}

namespace {

// Writes the base64 form of n bytes, (n + 2) / 3 * 4 characters with the
// padding; the target holds "=" already where padding goes.
template <class Char>
void WriteBase64(const unsigned char* buffer, unsigned long long size, Char* text) {
    unsigned long long i = 0;
    for (; i + 3 <= size; i += 3) {
        // Three bytes form one 24-bit number that is cut into four 6-bit indexes. The bytes 0x41
        // 0x42 0x43 give 0x414243, which splits into 16, 20, 9 and 3, or "QUJD".
        unsigned v = (buffer[i] << 16) | (buffer[i + 1] << 8) | buffer[i + 2];
        text[0] = (Char)kAlphabet[(v >> 18) & 63];
        text[1] = (Char)kAlphabet[(v >> 12) & 63];
        text[2] = (Char)kAlphabet[(v >> 6) & 63];
        text[3] = (Char)kAlphabet[v & 63];
        text += 4;
    }
    // One byte left over needs two characters, with the missing low bits as zeros: 0x41 gives 16
    // and 16, so "QQ", and the two "=" already in place complete the group.
    if (size - i == 1) {
        unsigned v = buffer[i] << 16;
        *text++ = (Char)kAlphabet[(v >> 18) & 63];
        *text++ = (Char)kAlphabet[(v >> 12) & 63];
    } else if (size - i == 2) {
        unsigned v = (buffer[i] << 16) | (buffer[i + 1] << 8);
        *text++ = (Char)kAlphabet[(v >> 18) & 63];
        *text++ = (Char)kAlphabet[(v >> 12) & 63];
        *text++ = (Char)kAlphabet[(v >> 6) & 63];
    }
}

}  // namespace

void xrlBinaryData::AppendBase64(wxString& out) const {
    if (!buffer || size == 0) return;
    // Written in place into room made at once.
    const size_t start = out.length();
    // The room must be made before the pointer is taken, since append may move the text. Five
    // bytes need (5 + 2) / 3 * 4 = 8 characters, the last of which stays "=".
    out.append((size_t)((size + 2) / 3 * 4), L'=');
    WriteBase64(buffer, size, const_cast<wchar_t*>(out.wc_str()) + start);
}

void xrlBinaryData::AppendBase64(std::string& out) const {
    if (!buffer || size == 0) return;
    const size_t start = out.size();
    out.append((size_t)((size + 2) / 3 * 4), '=');
    WriteBase64(buffer, size, out.data() + start);
}

wxString xrlBinaryData::ToString() const {
    if (!buffer) return wxString();
    // The text ends at the first zero byte, or at size if there is none, so binary content with
    // zeros inside is cut short.
    size_t length = strnlen(reinterpret_cast<const char*>(buffer), (size_t)size);
    return wxString(platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(buffer), length)));
}

unsigned long long xrlBinaryData::CreateDataBuffer(unsigned long long n) {
    // Works on an object without a buffer only, so callers run DecreaseDataRefs first; otherwise
    // the 0 returned here means that nothing was changed.
    if (buffer || counter) return 0;
    // Keeps n + 1 from wrapping to 0 and keeps the cast to size_t from losing bits where size_t is
    // narrower than n.
    if (n >= (unsigned long long)SIZE_MAX) return 0;
    unsigned char* bytes = new (std::nothrow) unsigned char[(size_t)n + 1];
    if (!bytes) return 0;
    std::atomic<int>* count = new (std::nothrow) std::atomic<int>(1);
    if (!count) {
        delete[] bytes;
        return 0;
    }
    // The extra byte past the end holds a zero that size does not count. The members are set after
    // both allocations have succeeded, so a failure leaves the object as it was.
    bytes[n] = 0;
    buffer = bytes;
    counter = count;
    size = n;
    return n;
}

void xrlBinaryData::DecreaseDataRefs() {
    if (!counter) return;
    // fetch_sub returns the count before the subtraction, so 1 means this was the last holder and
    // the bytes and the counter go together. The members are cleared in either case, which makes a
    // second call harmless.
    if (counter->fetch_sub(1) == 1) {
        delete[] buffer;
        delete counter;
    }
    buffer = nullptr;
    counter = nullptr;
    size = 0;
}

namespace {

// The value of each byte in base64 text: 0-63 for the alphabet, kSkip for
// blanks, tabs and line breaks, kPad for "=", kBad for anything else.
constexpr unsigned char kSkip = 64, kPad = 65, kBad = 255;
struct Base64Table {
    unsigned char value[256];
    constexpr Base64Table() : value() {
        for (int c = 0; c < 256; ++c) {
            const int d = DecodeChar((wchar_t)c);
            value[c] = d >= 0 ? (unsigned char)d : kBad;
        }
        // Has to follow the loop, which has marked these characters and "=" as kBad.
        value[(unsigned char)' '] = value[(unsigned char)'\t'] = value[(unsigned char)'\n'] =
            value[(unsigned char)'\r'] = kSkip;
        value[(unsigned char)'='] = kPad;
    }
};
constexpr Base64Table kBase64;

template <class Char>
unsigned char Base64Value(Char c) {
    // The unsigned type matters where char is signed: a byte such as 0xE9 would otherwise be
    // negative and index in front of the table.
    const auto u = (std::make_unsigned_t<Char>)c;
    return u < 256 ? kBase64.value[u] : kBad;
}

// One pass over base64 text: checks it and counts the bytes, and writes them
// when a target is given. False when the text does not decode.
template <class Char>
bool Base64Pass(const Char* text, size_t length, unsigned char* target, size_t* count) {
    int quad = 0;      // characters of the current group so far
    int pads = 0;      // "=" since the last alphabet character
    unsigned left = 0;  // bits not yet written
    bool ended = false;  // padding completed the last group
    size_t written = 0;
    size_t i = 0;
    while (i < length) {
        // Whole groups of four alphabet characters at once.
        if (quad == 0 && !ended) {
            while (i + 4 <= length) {
                const unsigned a = Base64Value(text[i]), b = Base64Value(text[i + 1]), c = Base64Value(text[i + 2]),
                               d = Base64Value(text[i + 3]);
                // Values of the alphabet stay below 64, while kSkip, kPad and kBad each have bit
                // 64 set, so one test on the combined bits finds any character that needs the slow
                // path below.
                if ((a | b | c | d) >= 64) break;
                if (target) {
                    const unsigned v = a << 18 | b << 12 | c << 6 | d;
                    target[written] = (unsigned char)(v >> 16);
                    target[written + 1] = (unsigned char)(v >> 8);
                    target[written + 2] = (unsigned char)v;
                }
                written += 3;
                i += 4;
            }
            if (i >= length) break;
        }
        const unsigned char d = Base64Value(text[i++]);
        if (d == kPad) {
            // Padding counts once a group has two characters, and the group is complete when
            // characters and "=" add up to four: "QQ==" reaches 2 + 2 and "QUI=" reaches 3 + 1.
            if (!ended && quad >= 2 && quad + ++pads >= 4) ended = true;
            continue;
        }
        if (d == kSkip) continue;
        if (d == kBad) return false;
        // Alphabet characters after the completed padding are passed over, yet a character marked
        // kBad there still fails the text.
        if (ended) continue;
        pads = 0;
        switch (quad) {
            case 0:
                left = d;
                break;
            case 1:
                // For "QQ==" both values are 16, so this writes (16 << 2) | (16 >> 4) = 65, which
                // is "A". The low four bits wait in left for the next character.
                if (target) target[written] = (unsigned char)((left << 2) | (d >> 4));
                ++written;
                left = d & 15u;
                break;
            case 2:
                if (target) target[written] = (unsigned char)((left << 4) | (d >> 2));
                ++written;
                left = d & 3u;
                break;
            default:
                if (target) target[written] = (unsigned char)((left << 6) | d);
                ++written;
                left = 0;
                break;
        }
        quad = (quad + 1) & 3;
    }
    // A group that was begun needs its padding: "QQ" without "==" is refused.
    if (!ended && quad != 0) return false;
    *count = written;
    return true;
}

template <class Char>
bool DecodeInto(const Char* text, size_t length, xrlBinaryData* out) {
    // The old content goes first, so it is gone even when the text turns out not to decode. With a
    // null out the text is just checked.
    if (out) out->DecreaseDataRefs();
    size_t bytes = 0;
    // The first pass measures and validates without writing, so the buffer is allocated at its
    // exact size and bad text allocates nothing. The second pass repeats the same steps with a
    // target.
    if (!Base64Pass(text, length, nullptr, &bytes)) return false;
    if (!out || bytes == 0) return true;
    if (out->CreateDataBuffer(bytes) != bytes) return false;
    return Base64Pass(text, length, out->GetBufferStart(), &bytes);
}

}  // namespace

bool xrlBinaryData::DecodeBase64(const wxString& text, xrlBinaryData* out) {
    return DecodeInto(text.wc_str(), text.length(), out);
}

bool xrlBinaryData::DecodeBase64(const char* text, size_t length, xrlBinaryData* out) {
    return DecodeInto(text, length, out);
}

bool xrlBinaryData::DecodeBase64(const wchar_t* text, size_t length, xrlBinaryData* out) {
    return DecodeInto(text, length, out);
}

wxString xrlBinaryData::Format(const xrlBinaryData& data, unsigned long long limit) {
    static const wchar_t digits[] = L"0123456789ABCDEF";
    unsigned long long n = data.GetSize();
    // A limit of 0 means no limit. Each byte becomes two digits, high half first, so 0x4F is
    // written as "4F".
    if (limit != 0 && limit < n) n = limit;
    std::wstring text;
    text.reserve((size_t)n * 2);
    const unsigned char* bytes = data.GetBufferStart();
    for (unsigned long long i = 0; bytes && i < n; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return wxString(text);
}

bool xrlBinaryData::Compare(const xrlBinaryData& a, const xrlBinaryData& b) {
    if (a.GetSize() != b.GetSize()) return false;
    // Empty values are equal whether or not they have a buffer, and memcmp is not handed a null
    // pointer.
    if (a.GetSize() == 0) return true;
    return std::memcmp(a.GetBufferStart(), b.GetBufferStart(), (size_t)a.GetSize()) == 0;
}
