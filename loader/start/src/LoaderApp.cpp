#include "loader/LoaderApp.h"

#include <exception>

#include "loader/LoaderStart.h"
#include "platform/files.h"

namespace loader {

CLoaderveltraApp::CLoaderveltraApp() : CWinApp(L"veltra") {}

BOOL CLoaderveltraApp::InitInstance() {
    SetRegistryKey(L"Veltra");
    SetProfileName(std::wstring(L"version ") + kProductVersion);
    CWinApp::InitInstance();
    try {
        RunLoader(AfxGetInstanceHandle(), nullptr, platform::CommandLineArguments(), SW_SHOW);
    } catch (...) {
        // A start that fails, or an engine that throws, ends the loader
        // without a message.
    }
    return FALSE;
}

}  // namespace loader
