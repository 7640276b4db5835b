// The profile generators' application object.

#include "masks/GeneratorLibrary.h"

namespace masks {

GeneratorApp::GeneratorApp(LPCWSTR appName, void (*release)(), LPCWSTR version)
    : CWinApp(appName), release_(release), version_(version ? version : L"") {}

GeneratorApp::~GeneratorApp() = default;

BOOL GeneratorApp::InitInstance() {
    SetRegistryKey(L"Veltra");
    profileName_ = std::wstring(L"version ") + version_;
    SetProfileName(profileName_);
    m_pszProfileName = profileName_.c_str();
    return CWinApp::InitInstance();
}

int GeneratorApp::ExitInstance() {
    if (release_) release_();
    return CWinApp::ExitInstance();
}

}  // namespace masks
