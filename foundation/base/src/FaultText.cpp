// The text of a fault that carries none of its own.
#include "foundation/FaultText.h"

const wchar_t* UnknownFaultText() {
    return L"Exception Raised: Unknown exception";
}
