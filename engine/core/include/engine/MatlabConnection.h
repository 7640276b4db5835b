// The binding to the MATLAB bridge library that MATLAB instructions use.
//
// This is the first form of the class: it holds the use count and the last
// error text; no bridge is loaded yet, so connecting fails with a text.
#pragma once

#include "foundation/MyString.h"

class MatlabConnection {
public:
    MatlabConnection() = default;
    ~MatlabConnection() = default;
    MatlabConnection(const MatlabConnection&) = delete;
    MatlabConnection& operator=(const MatlabConnection&) = delete;

    // Loads the bridge and starts MATLAB; 1 when connected, 0 with the
    // collected error texts in errorText.
    int Connect(MyString& errorText);
    // Gives up one use; at zero stops MATLAB and unloads the bridge. 0 when
    // no bridge is loaded.
    int Release();

private:
    int useCount = 0;
    bool loaded = false;
};
