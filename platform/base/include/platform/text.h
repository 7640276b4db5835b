// Text conversions between the system's wide strings (wchar_t, UTF-32),
// UTF-8, UTF-16LE (files that store 2-byte characters) and code page 1252
// ("ANSI" texts).
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

namespace platform {

// UTF-8 <-> wide. Malformed input bytes and lone surrogates become U+FFFD.
PLATFORM_API std::string WideToUtf8(std::wstring_view text);
PLATFORM_API std::wstring Utf8ToWide(std::string_view text);
// The same conversions appended to a text (no temporary copy).
PLATFORM_API void AppendWideAsUtf8(std::string& out, std::wstring_view text);
PLATFORM_API void AppendUtf8AsWide(std::wstring& out, std::string_view text);

// File names <-> wide. A file name is bytes: one that is no UTF-8 (named in
// another code page) keeps each byte of an ill-formed part as the lone
// surrogate U+DC80-U+DCFF of its value, and WideToFileName gives that byte
// back, so the name opens its file after a trip through wide texts. Valid
// UTF-8 converts as Utf8ToWide/WideToUtf8 do; WideToUtf8 shows such a kept
// byte as U+FFFD, so messages and files stay UTF-8.
PLATFORM_API std::wstring FileNameToWide(std::string_view name);
PLATFORM_API std::string WideToFileName(std::wstring_view name);

// UTF-16LE bytes <-> wide. Characters above U+FFFF become surrogate pairs;
// an unpaired surrogate reads as U+FFFD and an odd trailing byte is ignored.
PLATFORM_API std::string WideToUtf16LE(std::wstring_view text);
PLATFORM_API std::wstring Utf16LEToWide(const void* bytes, size_t byteCount);

// Code page 1252 <-> wide. Characters the code page cannot hold become '?';
// *lossy (when given) tells whether that happened.
PLATFORM_API std::string WideToCp1252(std::wstring_view text, bool* lossy = nullptr);
PLATFORM_API std::wstring Cp1252ToWide(std::string_view text);
// Code page 437 (the PC's original code page, that of zip entry names not
// flagged as UTF-8) -> wide.
PLATFORM_API std::wstring Cp437ToWide(std::string_view text);

// Case. Names, keys, list items and file names are compared without case by
// one rule, whatever the user's locale: each character is folded to lower
// case by the Unicode simple mapping (so "I" folds to "i" in every locale,
// and "\u00DF" stays itself). Comparison orders folded characters by code
// point.
PLATFORM_API wchar_t FoldCase(wchar_t c);
PLATFORM_API std::wstring FoldCase(std::wstring_view text);
// The upper-case form by the same mapping (for upper-case edits and texts).
PLATFORM_API wchar_t UpperCase(wchar_t c);
PLATFORM_API std::wstring UpperCase(std::wstring_view text);
// Negative, 0 or positive as `a` sorts before, with or after `b`.
PLATFORM_API int CompareNoCase(std::wstring_view a, std::wstring_view b);
PLATFORM_API bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
PLATFORM_API bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix);
// The same rule on UTF-8 texts: each well-formed character is folded (or
// upper-cased) as above; a byte that does not start a well-formed character
// is kept as it is, so a malformed text stays itself.
PLATFORM_API std::string FoldCaseUtf8(std::string_view text);
PLATFORM_API std::string UpperCaseUtf8(std::string_view text);
PLATFORM_API bool EqualsNoCaseUtf8(std::string_view a, std::string_view b);

}  // namespace platform

// Code pages understood by the conversion calls below. The "ANSI" code page
// (CP_ACP) is 1252.
#define CP_ACP 0
#define CP_1252 1252
#define CP_UTF8 65001

// Win32-shaped conversions. A source length of -1 means NUL-terminated (the
// terminator is then converted and counted). A destination size of 0 asks for
// the size needed. Return 0 on failure and set the last error
// (ERROR_INVALID_PARAMETER for an unknown code page or bad arguments,
// ERROR_INSUFFICIENT_BUFFER for a buffer too small). The flags are not used.
// Towards code page 1252, an unmappable character becomes the default
// character ('?' unless one is given) and *usedDefault is set.
PLATFORM_API int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcBytes, LPWSTR dst,
                                     int dstChars);
PLATFORM_API int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcChars, LPSTR dst,
                                     int dstBytes, LPCSTR defaultChar, BOOL* usedDefault);
