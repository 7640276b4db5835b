// The editor's registry keys: a first start defaults the language and finds
// nothing to wipe; a start of another version wipes the editor's keys and
// nothing beside them; the reset of the window layout keeps the recent
// files and the host's two sections; a subkey that cannot be deleted is
// reported with its error's code and text.
#include "multibody/BodyEditorSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorLanguages.h"
#include "foundation/LanguageToggle.h"
#include "platform/app.h"
#include "platform/registry.h"
#include "platform/uidriver.h"
#include "testing/ScriptedUiDriver.h"

namespace {

// Checks what the editor stores and deletes in the current user's registry. The helpers below
// read, plant, probe and list keys straight through the Reg calls, so that the results of the
// multibody functions are judged without going through those functions. The fixture empties the
// Software\Veltra tree before each test; a test then plants keys, runs the set-up, the layout
// reset or the delete, and looks at what remains. The stored version stamp carries state from one
// step to the next: the set-up compares it with the running version, so a test must write it
// before the set-up whose behaviour it wants to steer.
std::wstring SettingsText(const std::wstring& key, const wchar_t* value) {
    HKEY handle = nullptr;
    // A missing key and a missing value give different texts, but both start with '<', so a caller
    // for whom either will do can look at the first character alone.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return L"<no key>";
    wchar_t buffer[512] = {};
    // The query counts in bytes, hence sizeof and not 512. The zero-filled buffer ends the text
    // even if it was stored without its terminator, as long as it is shorter than the buffer.
    DWORD bytes = sizeof buffer;
    DWORD type = 0;
    const LONG result = RegQueryValueExW(handle, value, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &bytes);
    RegCloseKey(handle);
    return result == ERROR_SUCCESS ? std::wstring(buffer) : L"<no value>";
}

// Missing parent keys are created on the way, so a deep path takes one call. A failed ASSERT
// leaves this helper only; the calling test goes on.
void SetSettingsText(const std::wstring& key, const wchar_t* value, const std::wstring& text) {
    HKEY handle = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                             &handle, nullptr));
    // The size is in bytes and includes the terminating zero: "yes" is stored as four characters.
    RegSetValueExW(handle, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
}

bool SettingsKeyExists(const std::wstring& key) {
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
    RegCloseKey(handle);
    return true;
}

// The names come in the order of the enumeration, which the caller compares as it stands. A
// missing key gives an empty list, as a key without subkeys does.
std::vector<std::wstring> SettingsSubkeys(const std::wstring& key) {
    std::vector<std::wstring> names;
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return names;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256] = {};
        // Capacity on the way in, length without the terminator on the way out, so it has to be
        // set again for each name.
        DWORD chars = 256;
        if (RegEnumKeyExW(handle, i, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.emplace_back(name, chars);
    }
    RegCloseKey(handle);
    return names;
}

// Every test starts without the editor's keys and with the editor's English
// selected, and leaves English selected: the set-up selects the stored
// language of the process-wide language service.
class EditorSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // The whole tree goes, siblings of the editor's keys included, because the tests below
        // plant keys outside the base key too.
        SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Veltra");
        editor_languages::UseEditorLanguages();
    }
    void TearDown() override { editor_languages::UseEditorLanguages(); }
    CWinApp app{L"Veltra Gyrant", CWinApp::LibraryObject{}};
};

TEST_F(EditorSettings, KeysAreLaidOutUnderTheVersionsBaseKey) {
    // The base path names its root and starts with a backslash; the subpaths have neither, since
    // they are passed to Reg calls together with HKEY_CURRENT_USER.
    EXPECT_EQ(L"\\CurrentUser\\Software\\Veltra\\version 4.6\\Gyrant", multibody::BaseKeyPath());
    EXPECT_EQ(L"Software\\Veltra\\version 4.6\\Gyrant\\Language", multibody::LanguageKeySubPath());
    multibody::SetUpEditorRegistry(app);
    EXPECT_EQ(L"Software\\Veltra\\version 4.6\\Gyrant\\Veltra Gyrant", app.ProfileKeyPath());
    EXPECT_EQ(multibody::ProfileKeySubPath(), app.ProfileKeyPath());
}

TEST_F(EditorSettings, AFirstStartDefaultsTheLanguageAndTheShutDownStampsTheVersion) {
    multibody::SetUpEditorRegistry(app);
    const multibody::LanguageChoice choice = multibody::ReadLanguageChoice();
    EXPECT_EQ(L"GB", choice.code);
    EXPECT_EQ(L"English", choice.name);
    // No "Version" yet (the base key itself may be missing).
    EXPECT_EQ(L'<', SettingsText(multibody::BaseKeySubPath(), L"Version").front());
    multibody::WriteVersionStamp();
    EXPECT_EQ(multibody::RunningVersionText(), SettingsText(multibody::BaseKeySubPath(), L"Version"));
    // The built-in table is the current language's source.
    EXPECT_EQ(L"Error", g_languageToggle.GetMessageOr(L"IDS_ERROR_STRING", L"?"));
}

TEST_F(EditorSettings, TheStoredLanguageIsReadAsStoredAndACodeWithoutNameStaysSo) {
    struct Case {
        const wchar_t* code;
        const wchar_t* name;
        const wchar_t* wantCode;
        const wchar_t* wantName;
    };
    // The code decides: a code with an empty name is read back as it is, while an empty code
    // counts as nothing stored and drops the name with it, so "" with "Dutch" comes back as GB and
    // English.
    const Case cases[] = {
        {L"DE", L"German", L"DE", L"German"},
        {L"NL", L"", L"NL", L""},
        {L"", L"Dutch", L"GB", L"English"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(multibody::WriteLanguageChoice(c.code, c.name));
        const multibody::LanguageChoice choice = multibody::ReadLanguageChoice();
        EXPECT_EQ(c.wantCode, choice.code) << c.code << "/" << c.name;
        EXPECT_EQ(c.wantName, choice.name) << c.code << "/" << c.name;
    }
}

TEST_F(EditorSettings, AStartOfAnotherVersionWipesTheEditorsKeysOnly) {
    const std::wstring base = multibody::BaseKeySubPath();
    // This stamp differs from the running version, which is what triggers the wipe. The language,
    // the recent file and the host section planted next all lie below the base key, so its absence
    // afterwards covers all of them.
    SetSettingsText(base, L"Version", L"4.5.9.1");
    ASSERT_TRUE(multibody::WriteLanguageChoice(L"DE", L"German"));
    SetSettingsText(multibody::ProfileKeySubPath() + L"\\Recent File List", L"File1", L"/tmp/a.gyx");
    SetSettingsText(multibody::ProfileKeySubPath() + L"\\Commandline", L"SubmodelName", L"Old");
    SetSettingsText(L"Software\\Veltra\\Sibling", L"Kept", L"yes");

    multibody::SetUpEditorRegistry(app);
    EXPECT_FALSE(SettingsKeyExists(base));
    EXPECT_EQ(L"yes", SettingsText(L"Software\\Veltra\\Sibling", L"Kept"));
    // The language was chosen before the wipe.
    LanguageIdentity current;
    // The stored code was deleted with the base key, so DE can come only from the language
    // service's own selection.
    ASSERT_TRUE(g_languageToggle.GetCurrentLanguageId(current));
    EXPECT_STREQ(L"DE", current.code.GetString());

    // The same version keeps everything.
    multibody::WriteVersionStamp();
    ASSERT_TRUE(multibody::WriteLanguageChoice(L"NL", L"Dutch"));
    multibody::SetUpEditorRegistry(app);
    EXPECT_EQ(L"NL", multibody::ReadLanguageChoice().code);
    EXPECT_EQ(multibody::RunningVersionText(), SettingsText(base, L"Version"));
}

TEST_F(EditorSettings, TheWindowLayoutResetKeepsTheRecentFilesAndTheHostSections) {
    multibody::SetUpEditorRegistry(app);
    app.WriteProfileString(L"Recent File List", L"File1", L"/tmp/a.gyx");
    app.WriteProfileString(L"InterCommunication", L"SubmodelName", L"Pendulum");
    // Written in lower case and read back below as "Commandline": key names match without regard
    // to case, and the reset has to keep the section in either spelling.
    app.WriteProfileString(L"commandline", L"SubmodelName", L"Host");
    app.WriteProfileInt(L"BarState-Bar0", L"Visible", 1);
    // A section with a backslash makes a key inside a key, so the reset has to delete a subtree
    // here and not just a leaf.
    app.WriteProfileInt(L"Workspace\\Layout", L"Width", 200);
    app.WriteProfileInt(L"CustomizeShortkeys", L"Count", 3);

    multibody::ResetWindowLayoutSettings();
    // The comparison is exact: it also shows that the BarState-Bar0, Workspace and
    // CustomizeShortkeys keys are gone.
    EXPECT_EQ((std::vector<std::wstring>{L"commandline", L"InterCommunication", L"Recent File List"}),
              SettingsSubkeys(app.ProfileKeyPath()));
    EXPECT_EQ(L"/tmp/a.gyx", app.GetProfileString(L"Recent File List", L"File1", L""));
    EXPECT_EQ(L"Host", app.GetProfileString(L"Commandline", L"SubmodelName", L""));
    EXPECT_EQ(L"Pendulum", app.GetProfileString(L"InterCommunication", L"SubmodelName", L""));
}

TEST_F(EditorSettings, ASubkeyThatCannotBeDeletedIsReportedWithItsErrorsCodeAndText) {
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_FALSE(multibody::DeleteRegistrySubkey(L"Software\\Veltra\\", L"Missing"));
        // The key gets a subkey of its own, so the successful delete has to take a subtree.
        SetSettingsText(L"Software\\Veltra\\Present\\Below", L"x", L"1");
        EXPECT_TRUE(multibody::DeleteRegistrySubkey(L"Software\\Veltra\\", L"Present"));
    }
    EXPECT_FALSE(SettingsKeyExists(L"Software\\Veltra\\Present"));
    std::vector<platform::UiEvent> boxes;
    for (const platform::UiEvent& e : driver.Events())
        if (e.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back(e);
    // One box for two deletes: the failed one reports, the successful one stays silent. Error 2 is
    // the system's code for something not found.
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(L"Error", boxes[0].caption);
    EXPECT_EQ(L"failed with error 2: " + platform::ErrorCodeText(2), boxes[0].text);
}

}  // namespace
