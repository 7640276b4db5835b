// The application object.

#include "wendrix/SignalGeneratorApp.h"

#include "wendrix/WendrixExports.h"

namespace wendrix {
namespace {

// Initialised on its first use and exited when its static storage ends.
// Made after every static of the library, it is destroyed before them, so
// the editor and the mask interface's state still exist when it closes them.
struct AppHolder {
    AppHolder() { app.InitInstance(); }
    ~AppHolder() { app.ExitInstance(); }
    CSignalGeneratorApp app;
};

}  // namespace

CSignalGeneratorApp::CSignalGeneratorApp() : CWinApp(L"Wendrix") {}

CSignalGeneratorApp::~CSignalGeneratorApp() = default;

BOOL CSignalGeneratorApp::InitInstance() {
    SetRegistryKey(L"Veltra");
    profileName_ = std::wstring(L"version ") + L"4.0";
    SetProfileName(profileName_);
    m_pszProfileName = profileName_.c_str();
    return CWinApp::InitInstance();
}

int CSignalGeneratorApp::ExitInstance() {
    ReleaseEditorAndDescription();
    return CWinApp::ExitInstance();
}

CSignalGeneratorApp& TheApp() {
    static AppHolder holder;
    return holder.app;
}

}  // namespace wendrix
