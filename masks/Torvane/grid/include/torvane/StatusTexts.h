// The motor editor's numbered status messages 1 to 18, string-table
// resources of the library.
#pragma once

#include <string>

namespace torvane {

// The text of status message n: the language service's text when it has
// one, else the library's string table; empty for an unknown number.
std::wstring TorvaneStatusText(int number);

}  // namespace torvane
