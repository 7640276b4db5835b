// The relaunch: the loader replaces itself by a second stage with the
// engine's options, the image argument, the user's arguments, the error log
// and "-a" when a host runs.
#pragma once

#include <string>
#include <vector>

namespace loader {

// The second stage's arguments (the program first): the program, "-nosound",
// "-noherald", "-=veltra.im", each user argument as it came, "-err" and the
// log path when there is one, and "-a" when a host runs.
std::vector<std::string> RelaunchArguments(const std::string& program, const std::vector<std::string>& userArguments,
                                           const std::string& logPath, bool hostRunning);

// Replaces this process by the second stage. Returns only when that could
// not be done: 0 when the image is missing or the program cannot be named
// (a message is shown), 1 when the replacement failed (the message of its
// code is shown).
int RelaunchWithImage(const std::vector<std::string>& userArguments);

// The start-program code of a failed replacement's errno (2, 3, 5, 8 or 11;
// -1 for any other) and the message of a code (null when it has none).
int StartProgramErrorCode(int errnoValue);
const wchar_t* StartProgramErrorText(int code);

}  // namespace loader
