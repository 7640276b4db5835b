// Internals shared by the sources of the documentation pictures.
#pragma once

#include <string>

#include "support/Zandor.h"

namespace support_background {

// The token table, made when missing.
Zandor& TokenParser();
bool HasTokenParser();
void DeleteTokenParser();
// Adds or replaces a token of the table (made when missing).
void SetToken(const wchar_t* name, const std::wstring& value);

// The names the pictures' machinery keeps between calls.
struct BackgroundFiles {
    std::wstring modelFile;        // the last MODEL_FILENAME
    std::wstring tokenFile;        // the last token file written
    std::wstring inputScript;      // the registered input script (may be relative)
    std::wstring picture;          // the last picture's path
    std::wstring outputScript;
    int counter = 0;               // pictures named so far
};
BackgroundFiles& Files();

}  // namespace support_background
