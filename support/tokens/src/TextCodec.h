// Reading and writing the texts of template files in the encoding they come
// in: a Unicode signature at the start chooses UTF-8, UTF-16 or UTF-32 in
// either byte order; without one the text is UTF-8. Decoding is strict, so
// a file in another encoding is noticed instead of being read as garbage.
#pragma once

#include <string>

namespace zandor_internal {

enum class TextEncoding { Utf8, Utf8Signature, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

// False when the bytes hold a sequence that is not valid in the encoding;
// the text is then empty. The signature is not part of the text.
bool DecodeText(const std::string& bytes, std::wstring& text, TextEncoding& encoding);

// The text in the encoding, with its signature when it has one.
std::string EncodeText(const std::wstring& text, TextEncoding encoding);

} // namespace zandor_internal
