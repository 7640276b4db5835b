// The library's application object.

#include "base/SimulatorApp.h"

#include <atomic>
#include <mutex>
#include <string>

#include "base/SimulatorLanguage.h"
#include "foundation/Configuration.h"

namespace {

std::mutex& StepsLock() {
    static std::mutex lock;
    return lock;
}

SimulatorAppSteps& Steps() {
    static SimulatorAppSteps steps;
    return steps;
}

SimulatorAppSteps CopyOfSteps() {
    std::lock_guard<std::mutex> hold(StepsLock());
    return Steps();
}

void RunAppStep(void (*step)()) {
    if (step) step();
}

// The start and the stop, once each per process.
std::once_flag g_appStartOnce;
std::atomic<BOOL> g_appStartResult{FALSE};
std::atomic<bool> g_appStarted{false};
std::atomic<bool> g_appStopped{false};

// Made by the start, so that it is destroyed before every object the library
// made before it: the stop runs while the tables it releases still exist.
struct SimulatorAppUnload {
    ~SimulatorAppUnload() { StopSimulatorApp(); }
};

}  // namespace

void SetSimulatorAppSteps(const SimulatorAppSteps& steps) {
    std::lock_guard<std::mutex> hold(StepsLock());
    Steps() = steps;
}

CSimulatorApp::CSimulatorApp() : CWinApp(nullptr, LibraryObject{}) {
    SetRegistryKey(CONFIG_DEFAULT_PRODUCT);
    SetProfileName(std::wstring(L"version ") + CONFIG_DEFAULT_VERSION);
}

CSimulatorApp::~CSimulatorApp() = default;

BOOL CSimulatorApp::InitInstance() {
    CWinApp::InitInstance();
    const SimulatorAppSteps steps = CopyOfSteps();
    RunAppStep(steps.loadWindowResources);
    SelectLanguageFromRegistry();
    // The profile's place, as at construction: the key "Veltra" and the
    // profile name "version 4.6".
    SetRegistryKey(CONFIG_DEFAULT_PRODUCT);
    SetProfileName(std::wstring(L"version ") + CONFIG_DEFAULT_VERSION);
    RunAppStep(steps.handAboutBoxLogo);
    return TRUE;
}

int CSimulatorApp::ExitInstance() {
    const SimulatorAppSteps steps = CopyOfSteps();
    RunAppStep(steps.deleteMaskEntries);
    RunAppStep(steps.closeNumericalValuesWindow);
    RunAppStep(steps.releaseGlobalTables);
    RunAppStep(steps.stopUpdateCheck);
    CWinApp::ExitInstance();
    return 0;
}

CSimulatorApp& SimulatorApp() {
    // Never destroyed: code that runs while the process ends may still read
    // the profile.
    static CSimulatorApp* app = new CSimulatorApp;
    return *app;
}

BOOL StartSimulatorApp() {
    std::call_once(g_appStartOnce, [] {
        if (g_appStopped.load()) return;
        g_appStartResult = SimulatorApp().InitInstance();
        g_appStarted = true;
        static SimulatorAppUnload unload;
    });
    return g_appStartResult.load();
}

void StopSimulatorApp() {
    if (!g_appStarted.load() || g_appStopped.exchange(true)) return;
    SimulatorApp().ExitInstance();
}

bool SimulatorAppStarted() { return g_appStarted.load(); }

bool SimulatorAppStopped() { return g_appStopped.load(); }
