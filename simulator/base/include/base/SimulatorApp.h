// The simulator library's application object: the library's profile (its
// settings under "Software\Veltra\version 4.6"), its start at first use and
// its stop when the library is unloaded.
//
// The object is made when the library is loaded but is not the program's
// application object (AfxGetApp stays the host's). Its start runs once, at
// the first use of the library (the first model, LanguageChanged, the
// registration exports), never while the library is being loaded: a program
// linked with the library sets its VELTRA_HOME in main, after the loader has
// run the library's initialisation.
#pragma once

#include "platform/app.h"
#include "platform/export.h"

// What the start and the stop do in the areas above this one; the library
// installs them as it is loaded. A step left null is skipped.
struct SimulatorAppSteps {
    // Start: the library's compiled-in window resources.
    void (*loadWindowResources)() = nullptr;
    // Start, last: the about-box logo handed to the shared GUI library.
    void (*handAboutBoxLogo)() = nullptr;
    // Stop, in this order: the mask-library entries, the numerical-values
    // window, the process-wide tables, the shared GUI library's update check.
    void (*deleteMaskEntries)() = nullptr;
    void (*closeNumericalValuesWindow)() = nullptr;
    void (*releaseGlobalTables)() = nullptr;
    void (*stopUpdateCheck)() = nullptr;
};
VELTRA_EXPORT void SetSimulatorAppSteps(const SimulatorAppSteps& steps);

class VELTRA_EXPORT CSimulatorApp : public CWinApp {
public:
    CSimulatorApp();
    ~CSimulatorApp() override;

    // The window resources, the language chosen in the settings, the
    // profile's key and the logo; 1.
    BOOL InitInstance() override;
    // The stop steps, then the base's; 0.
    int ExitInstance() override;
};

// The one object of the library; it lives as long as the process.
VELTRA_EXPORT CSimulatorApp& SimulatorApp();
// Runs InitInstance once per process, on the first call (thread-safe; other
// callers wait for it), and arranges for ExitInstance when the library is
// unloaded. Its result, then and on every later call.
VELTRA_EXPORT BOOL StartSimulatorApp();
// Runs ExitInstance once when the start ran (the unload does it); the next
// StartSimulatorApp does not start again.
VELTRA_EXPORT void StopSimulatorApp();
// Whether the start ran, and the stop.
VELTRA_EXPORT bool SimulatorAppStarted();
VELTRA_EXPORT bool SimulatorAppStopped();
