#include "loader/LoaderApp.h"

#include <exception>
#include <string>

#include "loader/LoaderStart.h"
#include "platform/files.h"

namespace loader {

CLoaderveltraApp::CLoaderveltraApp() : CWinApp(L"veltra") {}

BOOL CLoaderveltraApp::InitInstance() {
    SetRegistryKey(L"Veltra");
    SetProfileName(std::wstring(L"version ") + kProductVersion);
    CWinApp::InitInstance();
    // A start or an engine that throws ends the loader; the start has then
    // failed, which the program's exit status tells.
    try {
        RunLoader(AfxGetInstanceHandle(), nullptr, platform::CommandLineArgumentBytes(), SW_SHOW);
    } catch (const std::exception& error) {
        NoteStartException(error.what());
    } catch (...) {
        NoteStartException(std::string());
    }
    return FALSE;
}

}  // namespace loader
