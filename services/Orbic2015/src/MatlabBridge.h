// The bridge's one engine for the process and its operations, as the
// exports offer them (docs/matlab-bridge.md): truth results 1, 0 and -1
// (the engine broke off), matrices row by row, texts in UTF-8.
//
// An engine failure during a call (the engine ended, its pipes closed)
// starts the engine again and repeats the call once; when the repeat fails
// the same way the call answers -1. A command's own error is no engine
// failure.
//
// Threads: the caller holds BridgeMutex() around every operation and while
// it reads a returned text.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "OctaveEngine.h"

class MatlabBridge {
public:
    // The one bridge of the process, and the mutex that guards it (its
    // engine, connected flag, output text and last error).
    static MatlabBridge& Instance();
    static std::mutex& BridgeMutex();

    int Start();
    int Stop();
    int Execute(const char* command);
    // The command's output (the bridge's until its next call); empty after
    // the engine broke off.
    const char* Request(const char* command);
    int SendMatrix(const char* name, const double* values, int rows, int cols);
    int GetMatrix(const char* name, double* values, int capacity, int* rows, int* cols);
    int GetRowsColumns(const char* name, int* rows, int* cols);
    int SendABCD(const char* name, const double* A, const double* B, const double* C, const double* D, int rows,
                 int cols);
    int GetABCD(const char* name, double* A, double* B, double* C, double* D, int* rows, int* cols);
    const char* LastError() const { return lastError.c_str(); }

    // Variable names that reach the engine: a letter, then letters, digits
    // and '_', 63 characters at most.
    static bool IsVariableName(const char* name);

private:
    MatlabBridge() = default;

    // Starts a new engine; with `report` a failure sets the start texts.
    bool CreateEngine(bool report);
    // Runs one exchange with the retry: 1 when it went through, -1 when it
    // failed twice.
    template <class Exchange>
    int WithRetry(Exchange exchange);
    // A command through the retry: -1 broke off, else 1 with the reply's
    // status in *status (1 ran, 2 the command's error) and the output kept.
    int RunCommand(const std::string& command, int* status);
    int PutMatrix(const std::string& name, const double* values, int rows, int cols);
    // A system's matrix names name_A .. name_D, with an engine to hold
    // them: 1, else 0 with the reason (a name that is none, no engine).
    int PrepareSystem(const char* name, std::string& a, std::string& b, std::string& c, std::string& d);
    void SetError(const std::string& text);
    int RefuseName(const char* name);

    std::unique_ptr<OctaveEngine> engine;
    bool connected = false;
    std::string output;
    std::string lastError;
};
