// The shared base64 buffer.
#include "xmlrpc/xrlBinaryData.h"

#include <cstring>
#include <new>
#include <string>
#include <type_traits>

#include "platform/text.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DecodeChar(wchar_t c) {
    if (c >= L'A' && c <= L'Z') return c - L'A';
    if (c >= L'a' && c <= L'z') return c - L'a' + 26;
    if (c >= L'0' && c <= L'9') return c - L'0' + 52;
    if (c == L'+') return 62;
    if (c == L'/') return 63;
    return -1;
}

}  // namespace

xrlBinaryData::xrlBinaryData() = default;

xrlBinaryData::xrlBinaryData(unsigned long long n) { CreateDataBuffer(n); }

xrlBinaryData::xrlBinaryData(const wxString& base64) { DecodeBase64(base64, this); }

xrlBinaryData::xrlBinaryData(const xrlBinaryData& other)
    : size(other.size), buffer(other.buffer), counter(other.counter) {
    if (counter) counter->fetch_add(1);
}

xrlBinaryData& xrlBinaryData::operator=(const xrlBinaryData& other) {
    if (this == &other) return *this;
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
    if (counter && counter->load() == 1 && size == n) return n;
    DecreaseDataRefs();
    return CreateDataBuffer(n);
}

unsigned long long xrlBinaryData::SetData(const void* source, unsigned long long n) {
    if (!source || n == 0) return 0;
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

void xrlBinaryData::AppendBase64(wxString& out) const {
    if (!buffer || size == 0) return;
    // Written in place into room made at once.
    const size_t start = out.length();
    out.append((size_t)((size + 2) / 3 * 4), L'=');
    wchar_t* text = const_cast<wchar_t*>(out.wc_str()) + start;
    unsigned long long i = 0;
    for (; i + 3 <= size; i += 3) {
        unsigned v = (buffer[i] << 16) | (buffer[i + 1] << 8) | buffer[i + 2];
        *text++ = (wchar_t)kAlphabet[(v >> 18) & 63];
        *text++ = (wchar_t)kAlphabet[(v >> 12) & 63];
        *text++ = (wchar_t)kAlphabet[(v >> 6) & 63];
        *text++ = (wchar_t)kAlphabet[v & 63];
    }
    if (size - i == 1) {
        unsigned v = buffer[i] << 16;
        *text++ = (wchar_t)kAlphabet[(v >> 18) & 63];
        *text++ = (wchar_t)kAlphabet[(v >> 12) & 63];
    } else if (size - i == 2) {
        unsigned v = (buffer[i] << 16) | (buffer[i + 1] << 8);
        *text++ = (wchar_t)kAlphabet[(v >> 18) & 63];
        *text++ = (wchar_t)kAlphabet[(v >> 12) & 63];
        *text++ = (wchar_t)kAlphabet[(v >> 6) & 63];
    }
}

wxString xrlBinaryData::ToString() const {
    if (!buffer) return wxString();
    size_t length = strnlen(reinterpret_cast<const char*>(buffer), (size_t)size);
    return wxString(platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(buffer), length)));
}

unsigned long long xrlBinaryData::CreateDataBuffer(unsigned long long n) {
    if (buffer || counter) return 0;
    if (n >= (unsigned long long)SIZE_MAX) return 0;
    unsigned char* bytes = new (std::nothrow) unsigned char[(size_t)n + 1];
    if (!bytes) return 0;
    std::atomic<int>* count = new (std::nothrow) std::atomic<int>(1);
    if (!count) {
        delete[] bytes;
        return 0;
    }
    bytes[n] = 0;
    buffer = bytes;
    counter = count;
    size = n;
    return n;
}

void xrlBinaryData::DecreaseDataRefs() {
    if (!counter) return;
    if (counter->fetch_sub(1) == 1) {
        delete[] buffer;
        delete counter;
    }
    buffer = nullptr;
    counter = nullptr;
    size = 0;
}

namespace {

// One pass over base64 text: checks it and counts the bytes, and writes them
// when a target is given. False when the text does not decode.
template <class Char>
bool Base64Pass(const Char* text, size_t length, unsigned char* target, size_t* count) {
    int quad = 0;      // characters of the current group so far
    int pads = 0;      // "=" since the last alphabet character
    unsigned left = 0;  // bits not yet written
    bool ended = false;  // padding completed the last group
    size_t written = 0;
    for (size_t i = 0; i < length; ++i) {
        const auto c = (std::make_unsigned_t<Char>)text[i];
        if (c == '=') {
            if (!ended && quad >= 2 && quad + ++pads >= 4) ended = true;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        const int d = c < 128 ? DecodeChar((wchar_t)c) : -1;
        if (d < 0) return false;
        if (ended) continue;
        pads = 0;
        switch (quad) {
            case 0:
                left = (unsigned)d;
                break;
            case 1:
                if (target) target[written] = (unsigned char)((left << 2) | ((unsigned)d >> 4));
                ++written;
                left = (unsigned)d & 15;
                break;
            case 2:
                if (target) target[written] = (unsigned char)((left << 4) | ((unsigned)d >> 2));
                ++written;
                left = (unsigned)d & 3;
                break;
            default:
                if (target) target[written] = (unsigned char)((left << 6) | (unsigned)d);
                ++written;
                left = 0;
                break;
        }
        quad = (quad + 1) & 3;
    }
    if (!ended && quad != 0) return false;
    *count = written;
    return true;
}

template <class Char>
bool DecodeInto(const Char* text, size_t length, xrlBinaryData* out) {
    if (out) out->DecreaseDataRefs();
    size_t bytes = 0;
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
