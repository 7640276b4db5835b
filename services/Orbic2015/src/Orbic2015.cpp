// The bridge's entry points: each holds the bridge's mutex for its call and
// answers -1 (null for Request) for any exception of its own.

#include "Orbic2015.h"

#include <mutex>

#include "MatlabBridge.h"

namespace {

// The lock is taken inside the try, so a failure to lock also ends in the failure value, and it is
// released when the call returns or throws. No exception crosses the exported functions. As -1 is
// also the bridge's own answer for a broken-off engine, a caller cannot tell the two apart.
template <class Result, class Call>
Result Guarded(Result failure, Call call) {
    try {
        std::lock_guard<std::mutex> hold(MatlabBridge::BridgeMutex());
        return call(MatlabBridge::Instance());
    } catch (...) {
        return failure;
    }
}

}  // namespace

// The argument is not read; whatever is passed, the start is the same.
int StartMatlab(const char*) {
    return Guarded(-1, [](MatlabBridge& bridge) { return bridge.Start(); });
}

int StopMatlab(void) {
    return Guarded(-1, [](MatlabBridge& bridge) { return bridge.Stop(); });
}

int SendMatrixToMatlab(const char* name, const double* values, int rows, int cols) {
    return Guarded(-1, [&](MatlabBridge& bridge) { return bridge.SendMatrix(name, values, rows, cols); });
}

// On entry rows and cols hold the size the caller expects, and 1 x 1 selects the read of a single
// number; on return they hold the size.
int GetMatrixFromMatlab(const char* name, double* values, int capacity, int* rows, int* cols) {
    return Guarded(-1, [&](MatlabBridge& bridge) { return bridge.GetMatrix(name, values, capacity, rows, cols); });
}

int GetRowsColumnsFromMatlab(const char* name, int* rows, int* cols) {
    return Guarded(-1, [&](MatlabBridge& bridge) { return bridge.GetRowsColumns(name, rows, cols); });
}

int SendABCDToMatlab(const char* name, const double* A, const double* B, const double* C, const double* D, int rows,
                     int cols) {
    return Guarded(-1, [&](MatlabBridge& bridge) { return bridge.SendABCD(name, A, B, C, D, rows, cols); });
}

int GetABCDFromMatlab(const char* name, double* A, double* B, double* C, double* D, int* rows, int* cols) {
    return Guarded(-1, [&](MatlabBridge& bridge) { return bridge.GetABCD(name, A, B, C, D, rows, cols); });
}

int Execute(const char* command) {
    return Guarded(-1, [&](MatlabBridge& bridge) { return bridge.Execute(command); });
}

const char* Request(const char* command) {
    // The cast fixes Result as const char*; a bare nullptr would make it nullptr_t, which cannot
    // carry the text.
    return Guarded(static_cast<const char*>(nullptr), [&](MatlabBridge& bridge) { return bridge.Request(command); });
}

const char* GetLastMatlabError(void) {
    return Guarded(static_cast<const char*>(nullptr), [](MatlabBridge& bridge) { return bridge.LastError(); });
}
