// The text of a rich-text (RTF) document, as a rich edit shows it when the
// document is streamed in: the characters and line ends, without
// formatting. Control words are dropped, "\par" and "\line" end lines
// ("\r\n"), "\tab" is a tab, "\'xx" is a character of code page 1252, "\uN"
// a Unicode character (its "\ucN" replacement characters skipped); the font,
// colour and style tables, pictures, document information and every "\*"
// destination are skipped. Groups nest at most 100 deep; what lies deeper is
// dropped. Bytes that do not start with "{\rtf" are not RTF: they are shown as
// they are, read as UTF-8 when they are valid UTF-8, else as code page 1252.
// The result never holds more characters than the input has bytes.
#pragma once

#include <string>
#include <string_view>

#include "platform/export.h"

namespace platform {

PLATFORM_API bool IsRtf(std::string_view bytes);
PLATFORM_API std::wstring RtfToText(std::string_view bytes);
// Bytes as plain text: UTF-8 when they are valid UTF-8, else code page 1252.
PLATFORM_API std::wstring PlainTextToWide(std::string_view bytes);
// Code page 1252's character for a byte.
PLATFORM_API wchar_t Cp1252ToWide(unsigned char byte);

}  // namespace platform
