/*
 * Builds the one application object on the first call of TheApp, which the exported functions make
 * before their own work, and picks the interface language from the stored settings on the way.
 * Later calls return the same object without initializing it again.
 */
#include "lumbrel/LumbrelApp.h"

#include "foundation/Configuration.h"
#include "foundation/LanguageToggle.h"
#include "lumbrel/ResourceNameTable.h"

namespace lumbrel {

namespace {

// The number of the built-in language table (XML_DATA).
constexpr int kLanguageTableId = 15001;

struct AppHolder {
    AppHolder() { app.InitInstance(); }
    CLumbrelApp app;
};

}  // namespace

CLumbrelApp::CLumbrelApp() : CWinApp(L"Lumbrel") {}

CLumbrelApp::~CLumbrelApp() = default;

BOOL CLumbrelApp::InitInstance() {
    CWinApp::InitInstance();
    SetRegistryKey(L"Veltra");
    profileName_ = std::wstring(L"version ") + CONFIG_DEFAULT_VERSION;
    SetProfileName(profileName_);
    m_pszProfileName = profileName_.c_str();

    std::wstring code = GetProfileString(L"tools\\general", L"language", L"");
    std::wstring name = GetProfileString(L"tools\\general", L"LanguageName", L"");
    // Code and name fall back as a pair: a stored name without a code is dropped, so the two
    // cannot name different languages.
    if (code.empty()) {
        code = L"EN";
        name = L"English";
    }
    InstallResourceNameTable();
    MyString table;
    if (LoadXmlDataResource(kLanguageTableId, table)) g_languageToggle.SetBuiltInText(table.Text());
    g_languageToggle.SelectLanguage(code.c_str(), name.c_str());
    return TRUE;
}

CLumbrelApp& TheApp() {
    static AppHolder holder;
    return holder.app;
}

}  // namespace lumbrel
