// The shared base64 buffer.
#include "xmlrpc/xrlBinaryData.h"

#include <cstring>
#include <new>
#include <string>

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
    std::wstring text;
    if (!buffer || size == 0) return wxString();
    text.reserve((size_t)((size + 2) / 3 * 4));
    unsigned long long i = 0;
    for (; i + 3 <= size; i += 3) {
        unsigned v = (buffer[i] << 16) | (buffer[i + 1] << 8) | buffer[i + 2];
        text += (wchar_t)kAlphabet[(v >> 18) & 63];
        text += (wchar_t)kAlphabet[(v >> 12) & 63];
        text += (wchar_t)kAlphabet[(v >> 6) & 63];
        text += (wchar_t)kAlphabet[v & 63];
    }
    if (size - i == 1) {
        unsigned v = buffer[i] << 16;
        text += (wchar_t)kAlphabet[(v >> 18) & 63];
        text += (wchar_t)kAlphabet[(v >> 12) & 63];
        text += L"==";
    } else if (size - i == 2) {
        unsigned v = (buffer[i] << 16) | (buffer[i + 1] << 8);
        text += (wchar_t)kAlphabet[(v >> 18) & 63];
        text += (wchar_t)kAlphabet[(v >> 12) & 63];
        text += (wchar_t)kAlphabet[(v >> 6) & 63];
        text += L'=';
    }
    return wxString(text);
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

bool xrlBinaryData::DecodeBase64(const wxString& text, xrlBinaryData* out) {
    const size_t length = text.length();
    if (out) out->DecreaseDataRefs();
    if (length == 0) return true;
    if (length % 4 != 0) return false;
    size_t padding = 0;
    if (text[length - 1] == L'=') padding = (text[length - 2] == L'=') ? 2 : 1;
    // Every character is checked before any memory is taken.
    for (size_t i = 0; i < length - padding; ++i) {
        if (DecodeChar(text[i]) < 0) return false;
    }
    const size_t bytes = length / 4 * 3 - padding;
    if (!out) return true;
    if (bytes == 0) return true;
    if (out->CreateDataBuffer(bytes) != bytes) return false;
    unsigned char* target = out->GetBufferStart();
    size_t written = 0;
    for (size_t i = 0; i < length; i += 4) {
        unsigned v = 0;
        for (size_t k = 0; k < 4; ++k) {
            int d = DecodeChar(text[i + k]);
            v = (v << 6) | (unsigned)(d < 0 ? 0 : d);
        }
        unsigned char group[3] = {(unsigned char)(v >> 16), (unsigned char)(v >> 8), (unsigned char)v};
        for (size_t k = 0; k < 3 && written < bytes; ++k) target[written++] = group[k];
    }
    return true;
}
