// The MATLAB bridge Orbic2015.so, served by GNU Octave: the entry points
// that the simulator library binds by name (docs/matlab-bridge.md).
//
// Truth results are 1 (success), 0 (failure, the reason in
// GetLastMatlabError) and -1 (the engine broke off: it ended during the
// call and its repeat on a new engine failed too). Texts are UTF-8 and stay
// the bridge's until its next call; matrices are doubles row by row.
//
// One engine serves the whole process; every entry point may be called from
// any thread (they take turns).
#pragma once

#include "platform/export.h"

// Starts the engine (a running one that answers is kept). The argument is
// not read.
VELTRA_C_EXPORT int StartMatlab(const char* unused);
// Asks the engine to quit; 0 when none is connected.
VELTRA_C_EXPORT int StopMatlab(void);
VELTRA_C_EXPORT int SendMatrixToMatlab(const char* name, const double* values, int rows, int cols);
// With *rows and *cols 1 on entry: a number into values[0] (0 when the
// variable is none). Otherwise the whole matrix when `capacity` holds it,
// with *rows and *cols set to its size; else both 0 and 0.
VELTRA_C_EXPORT int GetMatrixFromMatlab(const char* name, double* values, int capacity, int* rows, int* cols);
VELTRA_C_EXPORT int GetRowsColumnsFromMatlab(const char* name, int* rows, int* cols);
// A state-space system: A rows x cols, B rows x 1, C 1 x cols, D 1 x 1,
// kept as name_A .. name_D with name the system.
VELTRA_C_EXPORT int SendABCDToMatlab(const char* name, const double* A, const double* B, const double* C,
                                     const double* D, int rows, int cols);
VELTRA_C_EXPORT int GetABCDFromMatlab(const char* name, double* A, double* B, double* C, double* D, int* rows,
                                      int* cols);
// Runs a command: 1 when the engine ran it (its own error is in its
// output), -1 when the engine broke off.
VELTRA_C_EXPORT int Execute(const char* command);
// The command's output; empty when the engine broke off; null on an
// unexpected failure.
VELTRA_C_EXPORT const char* Request(const char* command);
// The last failure's text, at most 4095 bytes.
VELTRA_C_EXPORT const char* GetLastMatlabError(void);
