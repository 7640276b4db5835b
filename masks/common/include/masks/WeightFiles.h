// Saving a network's weight file from a run-time function: the text is
// written beside the chosen file and renamed over it, so a save that fails
// keeps the old file whole, and the failure is reported in a message box of
// the library's caption rather than lost.
#pragma once

#include <string>

namespace masks {

// True when the file was written; else the box has told the user why.
bool SaveWeightFile(const std::wstring& path, const std::string& text, const wchar_t* caption);

}  // namespace masks
