// The MATLAB connection: use counting and the operations of a connection
// without a bridge.

#include "engine/MatlabConnection.h"

namespace {

const wchar_t* const kNoFunctions = L"MatlabConnection: Internal Error: no dll-functions found";

} // namespace

int MatlabConnection::Start() {
    if (!open) {
        if (!Open()) return 0;
        open = true;
        useCount = 0;
    }
    ++useCount;
    return 1;
}

int MatlabConnection::Release() {
    if (!open) return 0;
    if (useCount > 0) --useCount;
    if (useCount == 0) {
        Close();
        open = false;
    }
    return 1;
}

int MatlabConnection::Open() {
    SetLastError(L"MatlabConnection: no MATLAB bridge library could be loaded");
    return 0;
}

int MatlabConnection::SendMatrix(const char*, const double*, int, int) {
    SetLastError(kNoFunctions);
    return 0;
}

int MatlabConnection::GetMatrix(const char*, double*, int, int*, int*, int) {
    SetLastError(kNoFunctions);
    return 0;
}

int MatlabConnection::Execute(const char*) {
    SetLastError(kNoFunctions);
    return 0;
}
