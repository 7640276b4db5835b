// The library's language follows the user's settings when the host reports
// a change.

#include "base/SimulatorLanguage.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/Configuration.h"
#include "host/HostExports.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

platform::AppProfile& UserSettings() {
    static platform::AppProfile* profile = [] {
        auto* made = new platform::AppProfile(CONFIG_DEFAULT_PRODUCT);
        made->SetRegistryKey(CONFIG_DEFAULT_PRODUCT);
        made->SetProfileName(std::wstring(L"version ") + CONFIG_DEFAULT_VERSION);
        return made;
    }();
    return *profile;
}

std::wstring CurrentCode() {
    LanguageIdentity id;
    if (!SimulatorLanguage().GetCurrentLanguageId(id)) return L"";
    return id.code.GetString();
}

TEST(LanguageChanged, SelectsTheLanguageOfTheUsersSettings) {
    // Nothing stored: English from the built-in text.
    UserSettings().WriteProfileString(L"tools\\general", nullptr, nullptr);
    LanguageChanged();
    EXPECT_EQ(CurrentCode(), L"EN");
    EXPECT_STREQ(SimulatorLanguage().GetMessage(L"SelectFolder"), L"Select a Folder");

    // A language file with a second language, once in use.
    testing_support::TempDir dir;
    const std::string file = dir.write("languages.lan",
                                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Languages>\n"
                                       " <Language name=\"English\" code=\"EN\">\n"
                                       "  <Message name=\"SelectFolder\">Select a Folder</Message>\n"
                                       " </Language>\n"
                                       " <Language name=\"Deutsch\" code=\"DE\">\n"
                                       "  <Message name=\"SelectFolder\">Ordner w\xc3\xa4hlen</Message>\n"
                                       " </Language>\n</Languages>\n");
    ASSERT_EQ(SimulatorLanguage().SetLanguage(LanguageIdentity(L"EN", L""), platform::Utf8ToWide(file).c_str()), 1);

    UserSettings().WriteProfileString(L"tools\\general", L"language", L"DE");
    UserSettings().WriteProfileString(L"tools\\general", L"LanguageName", L"Deutsch");
    LanguageChanged();
    EXPECT_EQ(CurrentCode(), L"DE");
    EXPECT_STREQ(SimulatorLanguage().GetMessage(L"SelectFolder"), L"Ordner w\u00e4hlen");

    // A code without a name, then a language the file does not have.
    UserSettings().WriteProfileString(L"tools\\general", L"language", L"EN");
    UserSettings().WriteProfileString(L"tools\\general", L"LanguageName", nullptr);
    LanguageChanged();
    EXPECT_EQ(CurrentCode(), L"EN");
    UserSettings().WriteProfileString(L"tools\\general", L"language", L"FR");
    LanguageChanged();
    EXPECT_EQ(CurrentCode(), L"EN") << "an unknown language leaves the selection";
}

}  // namespace
