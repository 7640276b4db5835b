// The library's user-visible texts: message keys of its language table,
// each with its English text as the default when the table has none.
#pragma once

#include <string>

namespace lumbrel {

// The text of a key in the selected language (a backslash-n in the table
// becomes a line break); the English text when the language has none.
std::wstring LumbrelMessage(const wchar_t* key, const wchar_t* english);

}  // namespace lumbrel
