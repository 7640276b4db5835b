// The application shell's link to MATLAB, as far as the simulator library
// uses it: a command run in MATLAB, and real matrices sent to it and read
// back. Until the link is built, a command or matrix is written to the
// standard error stream and answered with 0.
#pragma once

#include <functional>

#include "platform/types.h"

#include "platform/export.h"

// Runs a command (UTF-8) in MATLAB: 1 when it ran, else 0.
VELTRA_EXPORT int MatlabExecuteCommand(const char* command);

// Tests take the commands: every command goes to the sink, whose answer is
// the result (an empty sink: the default).
VELTRA_EXPORT void SetMatlabCommandSink(std::function<int(const char*)> sink);

// Sends rows x columns values (row by row) to MATLAB under the name (UTF-8):
// true when sent.
VELTRA_EXPORT bool MatlabSendMatrix(const char* name, const double* values, int rows, int columns);
// Reads the named MATLAB matrix of rows x columns values into the
// destination, or with `element` 0 or more only that element of it into
// destination[element]; `window` is the asking window. True when read.
VELTRA_EXPORT bool MatlabGetMatrix(const char* name, double* values, int rows, int columns, int element,
                                   HWND window);

// Tests take the matrices: with a bridge set its functions answer in place of
// the link (an empty bridge: the default).
struct MatlabMatrixBridge {
    std::function<bool(const char* name, const double* values, int rows, int columns)> send;
    std::function<bool(const char* name, double* values, int rows, int columns, int element)> get;
};
VELTRA_EXPORT void SetMatlabMatrixBridge(MatlabMatrixBridge bridge);
