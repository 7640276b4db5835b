// Fields of the binary stream form.
#include "xmlrpc/detail/StreamForm.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/text.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlMemoryPool.h"

namespace xrl_stream {

namespace {

// The most that one read of the stream is asked to fill.
constexpr size_t kReadPiece = 256 * 1024;

thread_local bool budgetActive = false;
thread_local uint64_t budgetLeft = 0;
thread_local uint64_t valuesLeft = 0;

void Consume(uint64_t n) {
    if (budgetActive) budgetLeft = n > budgetLeft ? 0 : budgetLeft - n;
}

}  // namespace

ReadBudget::ReadBudget(wxInputStream* stream, uint64_t limit) : owner_(!budgetActive) {
    if (!owner_) return;
    uint64_t left = limit;
    if (stream) {
        wxFileOffset length = stream->GetLength();
        wxFileOffset at = stream->TellI();
        if (length != wxInvalidOffset && at != wxInvalidOffset && length >= at && (uint64_t)(length - at) < left) {
            left = (uint64_t)(length - at);
        }
    }
    budgetActive = true;
    budgetLeft = left;
    valuesLeft = XRLFunctions::GetMaxValues();
}

ReadBudget::~ReadBudget() {
    if (owner_) budgetActive = false;
}

bool Fits(uint64_t n) { return !budgetActive || n <= budgetLeft; }

bool TakeValues(uint64_t n) {
    if (budgetActive) {
        if (n > valuesLeft) {
            XRLFunctions::xrlLog(XRL_LOG_ERROR, L"The message holds more than %llu values",
                                 (unsigned long long)XRLFunctions::GetMaxValues());
            return false;
        }
        valuesLeft -= n;
    }
    return xrlChargeMemory(n * kXrlValueCost);
}

bool ReadBytes(wxInputStream* in, void* buffer, uint64_t n) {
    if (!Fits(n)) return false;
    unsigned char* target = static_cast<unsigned char*>(buffer);
    while (n > 0) {
        // In pieces: a stream clears the whole room it is asked to fill
        // before it reads, so one read of a large count would touch all of
        // it however few bytes then arrive.
        size_t chunk = n > kReadPiece ? kReadPiece : (size_t)n;
        in->Read(target, chunk);
        size_t got = in->LastRead();
        if (got == 0) return false;
        Consume(got);
        target += got;
        n -= got;
    }
    return true;
}

bool ReadU8(wxInputStream* in, uint8_t* value) { return ReadBytes(in, value, 1); }

bool ReadU32(wxInputStream* in, uint32_t* value) {
    unsigned char b[4];
    if (!ReadBytes(in, b, 4)) return false;
    *value = (uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) | ((uint32_t)b[3] << 24);
    return true;
}

bool ReadU64(wxInputStream* in, uint64_t* value) {
    unsigned char b[8];
    if (!ReadBytes(in, b, 8)) return false;
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | b[i];
    *value = v;
    return true;
}

bool ReadExt80(wxInputStream* in, double* value) {
    unsigned char b[10];
    if (!ReadBytes(in, b, 10)) return false;
    *value = DecodeExt80(b);
    return true;
}

// Doubles per block of ReadExt80s and WriteExt80s.
constexpr size_t kExt80Block = 4096;

bool ReadExt80s(wxInputStream* in, std::vector<double>* values, size_t count) {
    unsigned char block[kExt80Block * 10];
    for (size_t done = 0; done < count;) {
        const size_t n = std::min(kExt80Block, count - done);
        if (!ReadBytes(in, block, n * 10)) return false;
        for (size_t i = 0; i < n; ++i) values->push_back(DecodeExt80(block + 10 * i));
        done += n;
    }
    return true;
}

bool ReadText(wxInputStream* in, wxString* value, const wchar_t* boundedFor) {
    uint32_t n = 0;
    if (!ReadU32(in, &n)) return false;
    if (!Fits(n)) return false;
    if (boundedFor && !XRLFunctions::StringBytesWithinBound(n, boundedFor)) return false;
    // The room for the stated count is taken at once but filled piece by
    // piece as bytes arrive, so a count that the stream does not hold costs
    // no more than the bytes that came.
    std::string bytes;
    bytes.reserve(n);
    while (bytes.size() < n) {
        const size_t have = bytes.size();
        bytes.resize(have + std::min<size_t>(n - have, kReadPiece));
        if (!ReadBytes(in, bytes.data() + have, bytes.size() - have)) return false;
    }
    *value = wxString(platform::Utf8ToWide(bytes));
    return !boundedFor || XRLFunctions::StringWithinBound(value->length(), boundedFor);
}

bool WriteBytes(wxOutputStream* out, const void* buffer, uint64_t n) {
    const unsigned char* source = static_cast<const unsigned char*>(buffer);
    while (n > 0) {
        size_t chunk = n > (1u << 30) ? (1u << 30) : (size_t)n;
        out->Write(source, chunk);
        size_t put = out->LastWrite();
        if (put == 0) return false;
        source += put;
        n -= put;
    }
    return true;
}

bool WriteU8(wxOutputStream* out, uint8_t value) { return WriteBytes(out, &value, 1); }

bool WriteU32(wxOutputStream* out, uint32_t value) {
    unsigned char b[4] = {(unsigned char)value, (unsigned char)(value >> 8), (unsigned char)(value >> 16),
                          (unsigned char)(value >> 24)};
    return WriteBytes(out, b, 4);
}

bool WriteU64(wxOutputStream* out, uint64_t value) {
    unsigned char b[8];
    for (int i = 0; i < 8; ++i) b[i] = (unsigned char)(value >> (8 * i));
    return WriteBytes(out, b, 8);
}

bool WriteExt80(wxOutputStream* out, double value) {
    unsigned char b[10];
    EncodeExt80(value, b);
    return WriteBytes(out, b, 10);
}

bool WriteExt80s(wxOutputStream* out, const double* values, size_t count) {
    unsigned char block[kExt80Block * 10];
    for (size_t done = 0; done < count;) {
        const size_t n = std::min(kExt80Block, count - done);
        for (size_t i = 0; i < n; ++i) EncodeExt80(values[done + i], block + 10 * i);
        if (!WriteBytes(out, block, n * 10)) return false;
        done += n;
    }
    return true;
}

bool WriteText(wxOutputStream* out, const wxString& value) {
    std::string bytes = XRLFunctions::ToUtf8(value);
    if (bytes.size() > UINT32_MAX) return false;
    return WriteU32(out, (uint32_t)bytes.size()) && WriteBytes(out, bytes.data(), bytes.size());
}

void EncodeExt80(double value, unsigned char bytes[10]) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    unsigned sign = (unsigned)(bits >> 63);
    int exponent = (int)((bits >> 52) & 0x7FF);
    uint64_t fraction = bits & ((1ull << 52) - 1);
    unsigned extExponent = 0;
    uint64_t mantissa = 0;
    if (exponent == 0x7FF) {
        // Infinity with its integer bit, as the extended format holds it;
        // not-a-number as a quiet not-a-number keeping its payload's top bits.
        extExponent = 0x7FFF;
        mantissa = (1ull << 63) | (fraction << 11);
        if (fraction != 0) mantissa |= 1ull << 62;
    } else if (exponent == 0 && fraction == 0) {
        extExponent = 0;
    } else if (exponent == 0) {
        // Subnormal double: normalise; every one is normal in the wider form.
        int shift = 0;
        while (!(fraction & (1ull << 52))) {
            fraction <<= 1;
            ++shift;
        }
        extExponent = (unsigned)(1 - 1023 - shift + 16383);
        mantissa = fraction << 11;
    } else {
        extExponent = (unsigned)(exponent - 1023 + 16383);
        mantissa = ((1ull << 52) | fraction) << 11;
    }
    unsigned head = (sign << 15) | extExponent;
    bytes[0] = (unsigned char)(head >> 8);
    bytes[1] = (unsigned char)head;
    for (int i = 0; i < 8; ++i) bytes[2 + i] = (unsigned char)(mantissa >> (56 - 8 * i));
}

double DecodeExt80(const unsigned char bytes[10]) {
    unsigned head = ((unsigned)bytes[0] << 8) | bytes[1];
    bool negative = (head & 0x8000) != 0;
    int exponent = (int)(head & 0x7FFF);
    uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i) mantissa = (mantissa << 8) | bytes[2 + i];
    double result;
    if (exponent == 0x7FFF) {
        // Fraction bits below the integer bit make a not-a-number; none
        // (with or without the integer bit) an infinity.
        bool nan = (mantissa & ~(1ull << 63)) != 0;
        result = nan ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
    } else if (mantissa == 0) {
        result = 0.0;
    } else {
        // value = mantissa * 2^(exponent - 16383 - 63); ldexp rounds once
        // when the result is subnormal, so split the mantissa to keep the
        // rounding exact: the upper 53 significant bits plus a sticky rest.
        int top = 63;
        while (!(mantissa >> top)) --top;  // highest set bit
        int e = exponent - 16383 - 63;
        if (exponent == 0) e = 1 - 16383 - 63;  // denormal extended
        // Round the mantissa to 53 significant bits, halves to even, unless
        // the result is subnormal in double, where fewer bits count.
        int unbiased = e + top;  // exponent of the leading bit
        int keep = 53;
        if (unbiased < -1022) keep = 53 - (-1022 - unbiased);
        if (keep < 0) {
            result = 0.0;
        } else {
            int drop = top + 1 - keep;
            uint64_t kept = mantissa;
            if (drop > 0) {
                uint64_t rest = drop >= 64 ? mantissa : mantissa & ((1ull << drop) - 1);
                uint64_t half = drop >= 65 ? 0 : (1ull << (drop - 1));
                kept = drop >= 64 ? 0 : mantissa >> drop;
                if (rest > half || (rest == half && (kept & 1))) ++kept;
                e += drop;
            }
            result = std::ldexp((double)kept, e);
        }
    }
    return negative ? -result : result;
}

}  // namespace xrl_stream
