// The application shell's link to MATLAB, as far as the simulator library
// uses it: a command run in MATLAB. Until the link is built, a command is
// written to the standard error stream and answered with 0.
#pragma once

#include <functional>

#include "platform/export.h"

// Runs a command (UTF-8) in MATLAB: 1 when it ran, else 0.
VELTRA_EXPORT int MatlabExecuteCommand(const char* command);

// Tests take the commands: every command goes to the sink, whose answer is
// the result (an empty sink: the default).
VELTRA_EXPORT void SetMatlabCommandSink(std::function<int(const char*)> sink);
