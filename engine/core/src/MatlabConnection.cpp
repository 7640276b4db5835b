// The MATLAB bridge binding.

#include "engine/MatlabConnection.h"

// Connecting stores a fixed error text and answers 0; releasing counts uses down and clears loaded
// at zero.
int MatlabConnection::Connect(MyString& errorText) {
    errorText.AssignWide(L"MatlabConnection: no MATLAB bridge library could be loaded");
    return 0;
}

int MatlabConnection::Release() {
    if (!loaded) return 0;
    if (useCount > 0) --useCount;
    if (useCount == 0) loaded = false;
    return 1;
}
