// Narrow texts of files that some tools write in UTF-8 and older ones in
// code page 1252 (spreadsheets' plain "CSV"): a line that is no UTF-8 is
// read as code page 1252, so its names keep their letters ("Größe", "°C")
// instead of becoming replacement characters. ASCII reads alike in both.
#pragma once

#include <string>
#include <string_view>

#include "platform/text.h"

namespace masks {

// The bytes are UTF-8 (every sequence whole and valid).
inline bool IsUtf8(std::string_view bytes) { return platform::WideToUtf8(platform::Utf8ToWide(bytes)) == bytes; }

// The line as UTF-8: as it is when it is UTF-8, else read as code page 1252.
inline std::string LineAsUtf8(std::string_view line) {
    if (IsUtf8(line)) return std::string(line);
    return platform::WideToUtf8(platform::Cp1252ToWide(line));
}

}  // namespace masks
