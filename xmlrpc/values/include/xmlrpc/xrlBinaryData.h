// The shared base64 buffer of XML-RPC values. Copies share one buffer whose
// reference count is atomic, so copies may live on different threads.
#pragma once

#include <atomic>
#include <string>

#include <wx/string.h>

// A reference-counted byte buffer. The byte after the data is always 0. A
// shared buffer is never written: SetSize and SetData first give the object a
// buffer of its own.
class xrlBinaryData {
public:
    xrlBinaryData();
    // A buffer of that many bytes (contents undefined); none when the memory
    // cannot be had.
    explicit xrlBinaryData(unsigned long long size);
    // From base64 text (see DecodeBase64); text that does not decode gives an
    // empty object.
    explicit xrlBinaryData(const wxString& base64);
    xrlBinaryData(const xrlBinaryData& other);
    xrlBinaryData& operator=(const xrlBinaryData& other);
    virtual ~xrlBinaryData();

    virtual unsigned long long GetSize() const { return size; }
    // New size n: 0 changes nothing and gives 0; an unshared buffer of n bytes
    // is kept; otherwise a new buffer (contents undefined). Returns the size.
    virtual unsigned long long SetSize(unsigned long long n);
    virtual unsigned char* GetBufferStart() const { return buffer; }
    // Copies n bytes in (a buffer of its own of n bytes first); returns n, or
    // 0 for a null source, n = 0 or no memory.
    virtual unsigned long long SetData(const void* source, unsigned long long n);
    virtual int GetReferenceCount() const;
    // The bytes as base64 (RFC 4648 alphabet, padded, no line breaks).
    virtual wxString ToBase64() const;
    // The same appended to a text.
    void AppendBase64(wxString& out) const;
    void AppendBase64(std::string& out) const;
    // The bytes up to the first zero byte, decoded as UTF-8.
    virtual wxString ToString() const;
    // Only without buffer: n + 1 bytes, counter 1; returns n, else 0.
    virtual unsigned long long CreateDataBuffer(unsigned long long n);
    // Lets go of the buffer; the last sharer frees it.
    virtual void DecreaseDataRefs();

    // Two upper-case hexadecimal digits per byte, no separators; only the
    // first `limit` bytes when the limit is not 0 and below the size.
    static wxString Format(const xrlBinaryData& data, unsigned long long limit);
    // Equal sizes and equal bytes (two empty payloads are equal).
    static bool Compare(const xrlBinaryData& a, const xrlBinaryData& b);

    // Base64 decoding into bytes, as common decoders read it: blanks, tabs
    // and line breaks anywhere are skipped, "=" before a group's third
    // character is skipped, padding that completes a group ends the data
    // (what follows is ignored), the unused bits of the last group may be
    // set. Refused (false): any other character outside the alphabet, and a
    // last group of one character, or of two or three without its padding.
    // The text is checked before any memory is taken.
    static bool DecodeBase64(const wxString& text, xrlBinaryData* out);
    static bool DecodeBase64(const char* text, size_t length, xrlBinaryData* out);
    static bool DecodeBase64(const wchar_t* text, size_t length, xrlBinaryData* out);

private:
    unsigned long long size = 0;
    unsigned char* buffer = nullptr;
    std::atomic<int>* counter = nullptr;
};
