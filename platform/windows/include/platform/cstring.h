// CString: the wide string that dialog members and window texts use beside
// MyString. Characters are wchar_t (whole code points); positions and lengths
// count characters, "not found" is -1. Formatting goes through the platform
// formatter (wide format: %s takes a wide string, %S a narrow one).
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

class PLATFORM_API CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(const wchar_t* text) : s_(text ? text : L"") {}
    CString(const wchar_t* text, int length);
    // A narrow text is read as UTF-8.
    CString(const char* text);
    CString(wchar_t c, int repeat = 1);
    CString(std::wstring_view text) : s_(text) {}
    CString(const std::wstring& text) : s_(text) {}
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const wchar_t* text);
    CString& operator=(const char* text);
    CString& operator=(wchar_t c);

    // Access.
    int GetLength() const { return static_cast<int>(s_.size()); }
    bool IsEmpty() const { return s_.empty(); }
    void Empty() { s_.clear(); }
    const wchar_t* GetString() const { return s_.c_str(); }
    operator const wchar_t*() const { return s_.c_str(); }
    const std::wstring& str() const { return s_; }
    // The character at `index`; 0 outside the text.
    wchar_t GetAt(int index) const;
    wchar_t operator[](int index) const { return GetAt(index); }
    // Replaces the character at `index`; ignored outside the text.
    void SetAt(int index, wchar_t c);
    // The text as UTF-8.
    std::string ToUtf8() const;

    // Appending and concatenation.
    CString& operator+=(const CString& other);
    CString& operator+=(const wchar_t* text);
    CString& operator+=(wchar_t c);
    CString& operator+=(const char* text);
    void Append(const wchar_t* text) { *this += text; }
    void AppendChar(wchar_t c) { *this += c; }
    PLATFORM_API friend CString operator+(const CString& a, const CString& b);
    PLATFORM_API friend CString operator+(const CString& a, const wchar_t* b);
    PLATFORM_API friend CString operator+(const wchar_t* a, const CString& b);
    PLATFORM_API friend CString operator+(const CString& a, wchar_t b);
    PLATFORM_API friend CString operator+(wchar_t a, const CString& b);

    // Comparison: negative, 0 or positive. NoCase folds by the case rule of
    // platform/text.h.
    int Compare(const wchar_t* text) const;
    int CompareNoCase(const wchar_t* text) const;
    int Collate(const wchar_t* text) const { return Compare(text); }
    int CollateNoCase(const wchar_t* text) const { return CompareNoCase(text); }

    // Extraction. Counts and positions are clamped to the text.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const wchar_t* set) const;
    CString SpanExcluding(const wchar_t* set) const;
    // The next token after `start` separated by any of `delimiters`; `start`
    // moves past it, and becomes -1 (with an empty result) when none is left.
    CString Tokenize(const wchar_t* delimiters, int& start) const;

    // Search.
    int Find(wchar_t c, int start = 0) const;
    int Find(const wchar_t* text, int start = 0) const;
    int ReverseFind(wchar_t c) const;
    int FindOneOf(const wchar_t* set) const;

    // Editing. Each returns the count of changes or the new length as noted.
    int Replace(wchar_t from, wchar_t to);                 // characters replaced
    int Replace(const wchar_t* from, const wchar_t* to);   // occurrences replaced
    int Remove(wchar_t c);                                 // characters removed
    int Insert(int index, wchar_t c);                      // new length
    int Insert(int index, const wchar_t* text);            // new length
    int Delete(int index, int count = 1);                  // new length
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(wchar_t c);
    CString& Trim(const wchar_t* set);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t c);
    CString& TrimLeft(const wchar_t* set);
    CString& TrimRight();
    CString& TrimRight(wchar_t c);
    CString& TrimRight(const wchar_t* set);

    // Formatting through the platform formatter; replaces or appends.
    void Format(const wchar_t* format, ...);
    void FormatV(const wchar_t* format, va_list args);
    void AppendFormat(const wchar_t* format, ...);
    // Replaces %1 .. %9 in `format` by the given texts (message insertion).
    void FormatMessage(const wchar_t* format, ...);

    // Loads string `id` of the module's string table (NULL module: the main
    // program). False when absent.
    bool LoadString(UINT id);
    bool LoadString(HINSTANCE module, UINT id);

    // Direct buffer access: GetBuffer gives room for at least `minLength`
    // characters plus the terminator; ReleaseBuffer(-1) takes the length up
    // to the first NUL, otherwise `newLength` (clamped to the buffer).
    wchar_t* GetBuffer(int minLength = 0);
    wchar_t* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

private:
    std::wstring s_;
};

PLATFORM_API bool operator==(const CString& a, const CString& b);
PLATFORM_API bool operator==(const CString& a, const wchar_t* b);
PLATFORM_API bool operator==(const wchar_t* a, const CString& b);
PLATFORM_API bool operator!=(const CString& a, const CString& b);
PLATFORM_API bool operator!=(const CString& a, const wchar_t* b);
PLATFORM_API bool operator!=(const wchar_t* a, const CString& b);
PLATFORM_API bool operator<(const CString& a, const CString& b);
PLATFORM_API bool operator>(const CString& a, const CString& b);
PLATFORM_API bool operator<=(const CString& a, const CString& b);
PLATFORM_API bool operator>=(const CString& a, const CString& b);

// An array of strings in the manner of the other growable arrays: indices
// from 0; out-of-range reads give an empty string and writes are ignored.
class PLATFORM_API CStringArray {
public:
    int GetSize() const { return static_cast<int>(items_.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return items_.empty(); }
    void SetSize(int size);
    CString GetAt(int index) const;
    CString operator[](int index) const { return GetAt(index); }
    CString& ElementAt(int index);
    void SetAt(int index, const CString& text);
    void SetAtGrow(int index, const CString& text);
    int Add(const CString& text);
    void InsertAt(int index, const CString& text, int count = 1);
    void RemoveAt(int index, int count = 1);
    void RemoveAll() { items_.clear(); }
    int Append(const CStringArray& other);
    void Copy(const CStringArray& other) { items_ = other.items_; }

private:
    std::vector<CString> items_;
};
