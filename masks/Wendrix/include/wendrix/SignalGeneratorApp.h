// The library's application object: registry key "Veltra", profile name
// "version 4.0". The library reads and writes no values of its own there.
#pragma once

#include <string>

#include "platform/app.h"

namespace wendrix {

class CSignalGeneratorApp : public CWinApp {
public:
    CSignalGeneratorApp();
    ~CSignalGeneratorApp() override;

    BOOL InitInstance() override;
    // Closes the editor and releases the description.
    int ExitInstance() override;

private:
    std::wstring profileName_;
};

// The application object, made and initialised by the first export called;
// it exits when the library is unloaded (or the program ends), so the editor
// and the description go with the library whatever program loaded it.
CSignalGeneratorApp& TheApp();

}  // namespace wendrix
