// The loader's application object: its profile is "version 4.6" under the
// registry key "Veltra"; InitInstance runs the whole start.
#pragma once

#include "platform/app.h"

namespace loader {

class CLoaderveltraApp : public CWinApp {
public:
    CLoaderveltraApp();
    // Runs the start (any exception ends it silently); always FALSE, so no
    // message loop of the application's own follows.
    BOOL InitInstance() override;
};

}  // namespace loader
