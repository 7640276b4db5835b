// The one printf-style formatter of the system. Every formatted text goes
// through it; numbers are always written in the C locale whatever the
// process's or thread's locale is ("1e-06", "inf", "nan").
//
// Conversions and lengths:
//   wide formats:   %s wide string, %S narrow (UTF-8) string, %c wide char, %C narrow char
//   narrow formats: %s narrow string, %S wide string, %c narrow char, %C wide char
//   both:           %hs/%hc narrow, %ls/%lc/%ws wide, explicitly
//   integers:       %d %i %u %x %X %o with h, hh, l (32-bit: LONG/DWORD), ll, I64 (64-bit),
//                   I and z (pointer-sized); %p
//   floating:       %f %F %e %E %g %G %a %A with optional l (double)
//   width, precision, '*' for either, and the flags - + space # 0 as in C
//   %% a percent sign; %n is not supported and writes nothing.
// A NULL string argument is written as "(null)".
#pragma once

#include <cstdarg>
#include <string>

#include "platform/types.h"

namespace platform {

PLATFORM_API std::wstring FormatW(const wchar_t* format, ...);
PLATFORM_API std::wstring VFormatW(const wchar_t* format, va_list args);
PLATFORM_API std::string FormatA(const char* format, ...);
PLATFORM_API std::string VFormatA(const char* format, va_list args);

// Buffer forms: write at most `count` characters including the terminator.
// Return the length written, or -1 when the text was cut (the buffer then
// holds the cut text, terminated).
PLATFORM_API int SNPrintfW(wchar_t* buffer, size_t count, const wchar_t* format, ...);
PLATFORM_API int VSNPrintfW(wchar_t* buffer, size_t count, const wchar_t* format, va_list args);
PLATFORM_API int SNPrintfA(char* buffer, size_t count, const char* format, ...);
PLATFORM_API int VSNPrintfA(char* buffer, size_t count, const char* format, va_list args);

// The shortest of "%.15g", "%.16g" and "%.17g" that reads back as the same
// double (sign of zero included); non-finite values as "%.15g" writes them.
// Stored numbers are written in this form, so that they read back bit for
// bit and the common ones stay as short as 15 digits make them.
PLATFORM_API std::string FormatRoundTrip(double value);
PLATFORM_API std::wstring FormatRoundTripW(double value);
// The same text written at `out`, which has room for kRoundTripChars
// characters (no terminator is written); the end of the text.
inline constexpr size_t kRoundTripChars = 32;
PLATFORM_API char* FormatRoundTripTo(double value, char* out);

// Reads a number in the C locale. Besides what strtod accepts it reads
// three-digit exponents ("1e-006") and the forms "1.#INF", "-1.#INF",
// "1.#QNAN", "1.#SNAN" and "-1.#IND". `end` (when given) receives the first
// character not used; no digits at all gives 0.0 with end == text.
PLATFORM_API double StrToDouble(const wchar_t* text, const wchar_t** end = nullptr);
PLATFORM_API double StrToDouble(const char* text, const char** end = nullptr);

// Integer readers in the manner of _wtoi/atoi: leading blanks, optional sign,
// decimal digits; anything else ends the number. Out-of-range values clamp.
PLATFORM_API int StrToInt(const wchar_t* text);
PLATFORM_API int StrToInt(const char* text);

}  // namespace platform
