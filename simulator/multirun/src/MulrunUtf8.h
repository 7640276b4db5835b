// The UTF-8 form of a text, as the multiple run hands names to its library
// and writes its MATLAB files.
#pragma once

#include <string>

#include "foundation/MyString.h"
#include "platform/text.h"

inline std::string MulrunUtf8(const MyString& text) { return platform::WideToUtf8(text.Text()); }
