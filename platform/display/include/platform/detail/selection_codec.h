// Decoding what other programs put on the desktop's selections: text in the
// selection's type, and uri-lists of files. The bytes are outside input:
// damaged data is refused, never guessed at.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform::display {

// The most bytes a selection may bring (64 MB).
constexpr size_t kMaxSelectionBytes = size_t(64) << 20;

// Text of a selection of type `type` ("UTF8_STRING", "text/plain;charset=utf-8",
// "STRING" for Latin-1, "TEXT" taken as UTF-8): line ends become CR LF, a
// trailing NUL ends the text. False (with the reason) for invalid UTF-8, a
// NUL inside the text, more than kMaxSelectionBytes or an unknown type.
PLATFORM_API bool DecodeSelectionText(std::string_view type, std::string_view bytes, std::wstring* text,
                                      std::string* why = nullptr);
// The bytes another program reads for a text of the clipboard: UTF-8, CR LF
// line ends as LF.
PLATFORM_API std::string EncodeSelectionText(std::wstring_view text);

// The device-independent bitmap (as CF_DIB holds it) of an image/png
// selection, read by the platform's image code, whose sizes are bound by the
// bytes present. False (with the reason) for data that is no whole PNG or
// more than kMaxSelectionBytes.
PLATFORM_API bool DecodeSelectionPng(std::string_view bytes, std::string* dib, std::string* why = nullptr);

// The local files of a text/uri-list: one URI a line (CR LF or LF), lines
// starting with '#' skipped, each "file:" URI with an empty or "localhost"
// host, percent escapes decoded. False (with the reason) for a line that is
// not such a URI, a bad escape, a path with a NUL, no file at all, or more
// than kMaxSelectionBytes.
PLATFORM_API bool DecodeUriList(std::string_view bytes, std::vector<std::string>* paths, std::string* why = nullptr);

// A text/uri-list of local files ("file://" and the path, bytes outside
// the unreserved characters and '/' percent-escaped), CR LF after each.
PLATFORM_API std::string EncodeUriList(const std::vector<std::string>& paths);

}  // namespace platform::display
