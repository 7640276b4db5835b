// The simulator library's link to a running MATLAB: one connection shared
// by the host's exports and the library's own dialogs (engine's
// MatlabConnection over the bridge library), not connected until used.
// Every operation starts MATLAB when it is not connected ("Starting
// Matlab..." and "Matlab started." in simulator 0's log; a failed start
// shows the "Matlab connection" box and reports the reason to simulator 0),
// and an operation that MATLAB breaks off is repeated once after a restart.
//
// Threads: one mutex guards the shared connection, because dialogs on model
// threads and the host's thread both use it.
#pragma once

#include <functional>

#include "platform/export.h"
#include "platform/types.h"

// ---- Exports (names wide, sent to the bridge in UTF-8) ----
// Starts MATLAB (once more when connected): 1, else 0.
VELTRA_C_EXPORT int StartMatlab(void);
VELTRA_C_EXPORT int MatlabSendMatrixToMatlab(const wchar_t* name, const double* values, int rows, int cols);
// rows and cols give the buffer's size (rows x cols doubles) and receive
// the variable's; a null one gives 0.
VELTRA_C_EXPORT int MatlabGetMatrixFromMatlab(const wchar_t* name, double* values, int* rows, int* cols);
VELTRA_C_EXPORT int MatlabGetRowsColumnsFromMatlab(const wchar_t* name, int* rows, int* cols);
// A state-space system: A rows x cols, B rows x 1, C 1 x cols, D 1 x 1.
VELTRA_C_EXPORT int MatlabSendABCDToMatlab(const wchar_t* name, const double* A, const double* B, const double* C,
                                           const double* D, int rows, int cols);
VELTRA_C_EXPORT int MatlabGetABCDFromMatlab(const wchar_t* name, double* A, double* B, double* C, double* D,
                                            int* rows, int* cols);
VELTRA_C_EXPORT int MatlabExecute(const wchar_t* command);
// MATLAB's output (the calling thread's text until its next request); an
// empty text when the command failed, null only when MATLAB did not start.
VELTRA_C_EXPORT const wchar_t* MatlabRequest(const wchar_t* command);
// 1 when the shared connection is connected; starts nothing.
VELTRA_C_EXPORT int MatlabIsMatlabConnected(void);

// ---- The library's own (names and commands in UTF-8) ----
// Connects unless connected (forced: starts again): 1 when connected after.
VELTRA_EXPORT int StartMatlabConnection(bool force);
// Runs a command: 1 when it ran, else 0.
VELTRA_EXPORT int MatlabExecuteCommand(const char* command);
// Sends rows x columns values (row by row): true when sent.
VELTRA_EXPORT bool MatlabSendMatrix(const char* name, const double* values, int rows, int columns);
// Reads rows x columns values, or with `element` 0 or more a MATLAB scalar
// into destination[element]; `window` is the asking window. True when read.
VELTRA_EXPORT bool MatlabGetMatrix(const char* name, double* values, int rows, int columns, int element,
                                   HWND window);

// What the link tells simulator 0 (installed by the library as it loads):
// a log line, and an error reported with line -1. Null: nothing is told.
VELTRA_EXPORT void SetMatlabLinkReporters(void (*log)(const wchar_t* text), void (*error)(const wchar_t* text));

// Where the bridges are looked for (empty: beside the library, then the
// dynamic loader's search).
VELTRA_EXPORT void SetMatlabBridgeFolder(const wchar_t* folder);

// Tests take the commands: every command goes to the sink, whose answer is
// the result (an empty sink: the link).
VELTRA_EXPORT void SetMatlabCommandSink(std::function<int(const char*)> sink);
// Tests take the matrices: with a bridge set its functions answer in place of
// the link (an empty bridge: the link).
struct MatlabMatrixBridge {
    std::function<bool(const char* name, const double* values, int rows, int columns)> send;
    std::function<bool(const char* name, double* values, int rows, int columns, int element)> get;
};
VELTRA_EXPORT void SetMatlabMatrixBridge(MatlabMatrixBridge bridge);
