// The editor's command line: the framework's parameters (a file to open,
// the shell commands) and the host's named arguments "WindowHandle=N",
// "CallbackMessageID=N" and "SubmodelName=TEXT" (names without case), which
// link the editor's documents to the host's window.
#pragma once

#include <cstdint>

#include "foundation/MyString.h"
#include "platform/docview.h"

class MyCCommandLineInfo : public CCommandLineInfo {
public:
    MyCCommandLineInfo() = default;
    ~MyCCommandLineInfo() override;

    // The framework's parsing first, always; then a parameter "NAME=VALUE"
    // (with "=" not first) sets the named field. A number that does not scan
    // as decimal leaves its field unchanged.
    void ParseParam(LPCWSTR param, BOOL flag, BOOL last) override;

    // The host's window as a decimal number (handles pass 2^32); 0 for none.
    uint64_t windowHandle = 0;
    // The message the host wants after a generation; 0 for none.
    int32_t callbackMessageId = 0;
    MyString submodelName;
};
