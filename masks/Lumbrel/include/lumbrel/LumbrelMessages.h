// The library's user-visible texts: message keys of its language table,
// each with its English text as the default when the table has none.
#pragma once

#include <string>

#include "foundation/MyString.h"

namespace lumbrel {

// The text of a key in the selected language (a backslash-n in the table
// becomes a line break); the English text when the language has none.
std::wstring LumbrelMessage(const wchar_t* key, const wchar_t* english);

// Assigns a key's text formatted with one argument: a number (the format's
// one conversion e, f or g) or a text (its one conversion s). A translated
// text that does not take exactly that one argument is replaced by the
// English one, so a table can never make the formatter read what it was not
// given.
void SetFormattedMessage(MyString* message, const wchar_t* key, const wchar_t* english, double value);
void SetFormattedMessage(MyString* message, const wchar_t* key, const wchar_t* english, const wchar_t* text);
// The same with a whole number (the conversion d).
void SetFormattedMessage(MyString* message, const wchar_t* key, const wchar_t* english, int value);

}  // namespace lumbrel
