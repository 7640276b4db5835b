// The language chosen from the user's settings: a table of registry values
// and the language selected from a file of three languages.
#include <gtest/gtest.h>

#include <string>

#include "base/SimulatorLanguage.h"
#include "base/SimulatorProfile.h"
#include "platform/text.h"

namespace {

// Stores pairs of registry values and checks which language, display name and greeting they lead
// to. Each row selects a starting language from the file, stores its two values and runs the
// registry selection twice, reading the outcome through Selected both times. The profile and the
// selected language are shared by all rows, so a row has to set both before it looks at the
// result.
std::wstring Selected() {
    MyString code, name;
    SimulatorLanguage().GetCurrentLanguageId(code, name);
    return std::wstring(code.GetString() ? code.GetString() : L"") + L"/" + (name.GetString() ? name.GetString() : L"");
}

void Store(const wchar_t* entry, const wchar_t* value) {
    SimulatorProfile().WriteProfileString(L"tools\\general", entry, value);
}

TEST(LanguageSelection, RegistryValuesSelectTheirLanguage) {
    const std::wstring file = platform::Utf8ToWide(std::string(APP_TEST_DATA_DIR) + "/Languages.lan");
    const struct {
        const wchar_t* code;  // null: no value
        const wchar_t* name;
        const wchar_t* before;  // the language selected first
        const wchar_t* selected;
        const wchar_t* greeting;
    } cases[] = {
        {nullptr, nullptr, L"NL", L"EN/English", L"Hello"},
        {L"DE", nullptr, L"EN", L"DE/German-Deutsch", L"Hallo"},
        {L"DE", L"German", L"NL", L"NL/Dutch-Nederlands", L"Hoi"},
        {L"UK", L"English", L"DE", L"EN/English", L"Hello"},
        {L"", L"Dutch-Nederlands", L"DE", L"EN/English", L"Hello"},
        {L"NL", L"Dutch-Nederlands", L"EN", L"NL/Dutch-Nederlands", L"Hoi"},
    };
    for (const auto& c : cases) {
        // The result can depend on this starting language. DE with the name "German" does not
        // match "German-Deutsch" and leaves NL standing, whereas UK with "English" ends at EN
        // although DE was selected.
        ASSERT_TRUE(SimulatorLanguage().SelectLanguage(c.before, L"", file.c_str()));
        Store(L"language", c.code);
        Store(L"LanguageName", c.name);
        SelectLanguageFromRegistry();
        const std::wstring once = Selected();
        SelectLanguageFromRegistry();
        EXPECT_EQ(Selected(), once) << "twice is once";
        EXPECT_EQ(once, c.selected) << (c.code ? c.code : L"(none)") << " " << (c.name ? c.name : L"(none)");
        EXPECT_EQ(SimulatorMessage(L"Greeting", L"?"), c.greeting);
        EXPECT_EQ(SimulatorProfile().GetProfileString(L"tools\\general", L"language", L"(none)"),
                  c.code ? c.code : L"(none)")
            << "the settings are not written";
    }
    // A null value removes the entry, so the last row's NL does not stay in the profile.
    Store(L"language", nullptr);
    Store(L"LanguageName", nullptr);
}

}  // namespace
