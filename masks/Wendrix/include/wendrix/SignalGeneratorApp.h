// The library's application object: registry key "Veltra", profile name
// "version 4.0"; on exit it closes the editor and releases the description.
#pragma once

#include "masks/GeneratorLibrary.h"

namespace wendrix {

class CSignalGeneratorApp : public masks::GeneratorApp {
public:
    CSignalGeneratorApp();
    ~CSignalGeneratorApp() override;
};

// The application object, made and initialised by the first export called;
// it exits when the library is unloaded (or the program ends), so the editor
// and the description go with the library whatever program loaded it.
CSignalGeneratorApp& TheApp();

}  // namespace wendrix
