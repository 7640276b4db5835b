// The library's language table and the selection of the user's language.

#include "base/SimulatorLanguage.h"

#include <string>

#include "base/SimulatorProfile.h"
#include "foundation/Configuration.h"
#include "platform/text.h"

namespace {

// The number of the built-in language text among the library's XML data.
constexpr int kBuiltinLanguageResource = 3003;

}  // namespace

LanguageToggle& SimulatorLanguage() { return g_languageToggle; }

void SelectLanguageFromRegistry() {
    platform::AppProfile& profile = SimulatorProfile();
    std::wstring code = profile.GetProfileString(L"tools\\general", L"language", L"");
    std::wstring name = profile.GetProfileString(L"tools\\general", L"LanguageName", L"");
    // The code decides: without one the language is English, whatever name
    // was stored.
    if (code.empty()) {
        code = L"EN";
        name = L"English";
    }

    MyString builtin;
    if (LoadXmlDataResource(kBuiltinLanguageResource, builtin)) {
        SimulatorLanguage().SetBuiltinText(builtin.GetString());
    } else {
        SimulatorLanguage().SetBuiltinText(platform::Utf8ToWide(BuiltinLanguageText()).c_str());
    }
    SimulatorLanguage().SetLanguage(LanguageIdentity(code.c_str(), name.c_str()));
}

std::wstring SimulatorMessage(const wchar_t* key, const wchar_t* english) {
    return SimulatorLanguage().GetMessageOr(key, english);
}
