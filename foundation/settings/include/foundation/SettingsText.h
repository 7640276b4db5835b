// Numbers in the text forms of stored settings: read as the scanning
// conversions read them after leading white space, written in a stream's
// number format; always in the C locale, whatever the process's locale is.
#pragma once

#include <iosfwd>

// "%d" (clamped to the int range), "%lu" (clamped to 32 bits; a minus sign
// wraps around) and "%lg" (also the stored forms "1e-006" and "1.#INF").
// False, and nothing stored, when no number starts there; `end` is where the
// number ends.
bool ParseSettingInt(const char* text, int& value, const char** end = nullptr);
bool ParseSettingUnsigned(const char* text, unsigned int& value, const char** end = nullptr);
bool ParseSettingDouble(const char* text, double& value, const char** end = nullptr);
bool ParseSettingDouble(const wchar_t* text, double& value, const wchar_t** end = nullptr);

// The value in the stream's number format (precision, flags, width), in the
// C locale whatever locale the stream carries; nothing before or after it.
// A double on a stream of 15 digits or more (default float format, no
// width) is written in the shortest form that reads back as the same double.
void WriteSettingNumber(std::ostream& out, double value);
void WriteSettingNumber(std::ostream& out, long long value);
void WriteSettingNumber(std::ostream& out, unsigned long long value);
