// The language chooser run as a person runs it: the languages listed, the
// country section narrowing them, OK storing and handing back the choice,
// and the fixed message boxes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/LanguageToggle.h"
#include "multibody/ChooseLanguage.h"
#include "platform/commctrl.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace user = platform::user;
using Chooser = CChooseLanguage;

namespace {

constexpr const wchar_t* kCaption = L"Choose Language";
// Subkey of HKEY_CURRENT_USER shared by both sides of the storing test: the chooser writes under
// it through languageKey, and StoredText reads it back.
constexpr const wchar_t* kKey = L"Software\\Veltra\\version 4.6\\Gyrant\\Language";

// Loads the languages (name, code) and selects the one with `current`.
void LoadLanguages(const std::vector<std::pair<std::string, std::string>>& languages, const wchar_t* current) {
    // Counts calls within the process, so each load writes a file of its own: chooser1.lan, then
    // chooser2.lan.
    static int files = 0;
    const std::string path = testing_support::TestHome() + "/chooser" + std::to_string(++files) + ".lan";
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Languages>\n";
    // Names and codes go into the XML unescaped, so a caller must not pass quotes, ampersands or
    // angle brackets.
    for (const auto& [name, code] : languages)
        text += " <Language name=\"" + name + "\" code=\"" + code + "\"><Message name=\"X\">x</Message></Language>\n";
    text += "</Languages>\n";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // SetLanguage opens the same path.
    std::ofstream(path) << text;
    // The toggle is a global that outlives a test, so each test here loads its own languages
    // first. ASSERT_EQ returns from this helper alone; after a failed load the calling test still
    // runs on.
    ASSERT_EQ(1, g_languageToggle.SetLanguage(LanguageIdentity(current, L""), platform::Utf8ToWide(path).c_str()));
}

// The codes cover different paths. DE and NL have a country name and a radio, EN counts for the
// first radio but is listed as plain "EN", and XX has neither and can be reached through
// "Other..." alone. German is current and sits at index 1, so a selection that merely defaulted to
// the first entry would be noticed.
void LoadFourLanguages() {
    LoadLanguages({{"English", "EN"}, {"German-Deutsch", "DE"}, {"Nederlands", "NL"}, {"Klingon", "XX"}}, L"DE");
}

// Gives the entries in the order of the combo box, so comparisons check the order too. A count of
// 0 or CB_ERR runs the loop no times and gives an empty vector.
std::vector<std::wstring> ComboItems(HWND dialog, int id) {
    HWND combo = GetDlgItem(dialog, id);
    std::vector<std::wstring> items;
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // CB_GETLBTEXT takes no buffer length, so entries must stay below 128 characters including
        // the terminator.
        wchar_t buffer[128] = {};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
        items.emplace_back(buffer);
    }
    return items;
}

// Gives the index from zero, or CB_ERR, which is -1, when nothing is selected.
int ComboSelection(HWND dialog, int id) {
    return static_cast<int>(SendMessageW(GetDlgItem(dialog, id), CB_GETCURSEL, 0, 0));
}

// A missing key and a missing value come back as two different marker texts, so a failed
// comparison tells which of them was absent.
std::wstring StoredText(const wchar_t* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return L"<no key>";
    wchar_t buffer[128] = {};
    // The registry counts in bytes, not characters; the zeroed buffer keeps a shorter text
    // terminated.
    DWORD size = sizeof buffer;
    DWORD type = 0;
    const LONG result = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    // Closed before the result is looked at, so the handle is released whether or not the value
    // was found.
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? buffer : L"<no value>";
}

TEST(ChooseLanguage, OpensWithAllCountriesListingEveryLanguageAndTheCurrentOneChosen) {
    LoadFourLanguages();
    Chooser chooser;
    platform::ScriptedUiDriver driver;
    driver.Dialog(kCaption, {[](HWND d) {
        // The radio is checked although the section holding it is hidden: the dialog works from
        // the state of these controls even while the user cannot see them.
        EXPECT_EQ(user::Checked(d, Chooser::kAllCountriesRadio), BST_CHECKED);
        EXPECT_FALSE(user::IsVisible(d, Chooser::kCountryGroup));
        EXPECT_FALSE(user::IsVisible(d, Chooser::kAllCountriesRadio));
        EXPECT_EQ(user::Text(d, Chooser::kAdvancedButton), L"Advanced >>");
        // The entries keep the order of the language file and are not sorted, which is why index 1
        // is the current German.
        EXPECT_EQ(ComboItems(d, Chooser::kLanguageList),
                  (std::vector<std::wstring>{L"English", L"German-Deutsch", L"Nederlands", L"Klingon"}));
        EXPECT_EQ(ComboSelection(d, Chooser::kLanguageList), 1);
        // Radios only for countries with a language; EN counts as British.
        const bool enabled[] = {true, false, true, true, false, false, true};
        // The index is the offset from control 1216. Here 1216 is on because of EN, 1218 because
        // of NL, 1219 because of DE and 1222 for "Other..."; 1217, 1220 and 1221 have no language.
        for (int i = 0; i < 7; ++i) EXPECT_EQ(user::IsEnabled(d, 1216 + i), enabled[i]) << i;
        // "Other..." lists each language's country; a code outside the
        // country table shows as itself.
        EXPECT_EQ(ComboItems(d, Chooser::kOtherList),
                  (std::vector<std::wstring>{L"EN", L"Germany", L"Netherlands", L"XX"}));
        // Index 3 is XX, not the current DE. The storing test relies on this preselection: it
        // clicks 1222, leaves the "Other..." list alone and expects Klingon.
        EXPECT_EQ(ComboSelection(d, Chooser::kOtherList), 3);
        // OK and Cancel sit level with the Advanced button, the dialog 10
        // pixels beyond Cancel.
        RECT button, ok, cancel, dialog;
        // All four rectangles are in screen coordinates, so they compare directly, and the 10
        // pixels are measured to the outer edge of the dialog window.
        GetWindowRect(GetDlgItem(d, Chooser::kAdvancedButton), &button);
        GetWindowRect(GetDlgItem(d, IDOK), &ok);
        GetWindowRect(GetDlgItem(d, IDCANCEL), &cancel);
        GetWindowRect(d, &dialog);
        EXPECT_EQ(ok.top, button.top);
        EXPECT_EQ(dialog.right, cancel.right + 10);
        EXPECT_EQ(dialog.bottom, cancel.bottom + 10);
        user::Click(d, IDCANCEL);
    }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(chooser.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.Problems().empty());
}

TEST(ChooseLanguage, AScriptedUserPicksALanguageAndTheChoiceIsStored) {
    LoadFourLanguages();
    struct Case {
        std::vector<int> clicks;  // controls clicked after Advanced (none: section stays hidden)
        const wchar_t* picked;    // picked in the language list (null: as listed)
        std::vector<std::wstring> listed;
        const wchar_t* code;
        const wchar_t* name;
    };
    // The stored code comes from the country choice and can differ from the language's own.
    // English has the code EN, but radio 1216 stores GB. In the fourth case radio 1218 stays
    // checked in the hidden section, so Klingon is stored with NL and not with XX.
    const Case cases[] = {
        // With "Use All Countries" the stored code is the language's own.
        {{}, L"Nederlands", {L"English", L"German-Deutsch", L"Nederlands", L"Klingon"}, L"NL", L"Nederlands"},
        {{Chooser::kAdvancedButton, 1219}, nullptr, {L"German-Deutsch"}, L"DE", L"German-Deutsch"},
        {{Chooser::kAdvancedButton, 1216}, nullptr, {L"English"}, L"GB", L"English"},
        // Hidden again, the section does not filter whatever is checked.
        {{Chooser::kAdvancedButton, 1218, Chooser::kAdvancedButton}, L"Klingon",
         {L"English", L"German-Deutsch", L"Nederlands", L"Klingon"}, L"NL", L"Klingon"},
        {{Chooser::kAdvancedButton, 1222}, nullptr, {L"Klingon"}, L"XX", L"Klingon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.name));
        // A new chooser serves each case, but the registry key is shared and rewritten by each OK.
        // Neighbouring cases expect different codes, so a code left by the case before cannot pass
        // for a fresh one.
        Chooser chooser;
        chooser.languageKey = kKey;
        std::vector<std::wstring> listed;
        platform::ScriptedUiDriver driver;
        driver.Dialog(kCaption, {[&](HWND d) {
            // The clicks come before the pick, because a country radio refills the language list
            // and a language can be picked only while it is listed.
            for (int id : c.clicks) EXPECT_TRUE(user::Click(d, id));
            // Without a pick, OK takes what the narrowed list has selected by itself: after radio
            // 1219 that is German, its sole entry.
            if (c.picked) EXPECT_TRUE(user::SelectComboText(d, Chooser::kLanguageList, c.picked));
            listed = ComboItems(d, Chooser::kLanguageList);
            user::Click(d, IDOK);
        }});
        platform::UiDriverScope scope(&driver);
        // Stops the test when OK did not close the dialog, since the choice and the stored values
        // would then mean nothing.
        ASSERT_EQ(chooser.DoModal(), IDOK);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(std::wstring(chooser.choice.code.Text()), c.code);
        EXPECT_EQ(std::wstring(chooser.choice.name.Text()), c.name);
        EXPECT_EQ(StoredText(L"CountryCode"), c.code);
        EXPECT_EQ(StoredText(L"LanguageName"), c.name);
        EXPECT_TRUE(chooser.otherCodes.empty());  // emptied with the window
    }
}

TEST(ChooseLanguage, TheCountrySectionMovesTheButtonsBelowIt) {
    LoadFourLanguages();
    Chooser chooser;
    platform::ScriptedUiDriver driver;
    driver.Dialog(kCaption, {[](HWND d) {
        user::Click(d, Chooser::kAdvancedButton);
        EXPECT_EQ(user::Text(d, Chooser::kAdvancedButton), L"Advanced <<");
        EXPECT_TRUE(user::IsVisible(d, Chooser::kCountryGroup));
        EXPECT_TRUE(user::IsVisible(d, Chooser::kOtherList));
        RECT group, ok, cancel, dialog;
        GetWindowRect(GetDlgItem(d, Chooser::kCountryGroup), &group);
        GetWindowRect(GetDlgItem(d, IDOK), &ok);
        GetWindowRect(GetDlgItem(d, IDCANCEL), &cancel);
        GetWindowRect(d, &dialog);
        // Both buttons move to 8 pixels below the group and the dialog ends 10 pixels below
        // Cancel. With the group ending at 300, the buttons start at 308.
        EXPECT_EQ(ok.top, group.bottom + 8);
        EXPECT_EQ(cancel.top, group.bottom + 8);
        EXPECT_EQ(dialog.bottom, cancel.bottom + 10);
        user::Click(d, IDCANCEL);
    }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(chooser.DoModal(), IDCANCEL);
}

TEST(ChooseLanguage, ACountryWithoutALanguageEmptiesTheListAndOkSaysSo) {
    LoadFourLanguages();
    Chooser chooser;
    // A key that no other test in this file writes. Its absence at the end shows that the refused
    // OK stored nothing, so it must not exist beforehand either.
    chooser.languageKey = L"Software\\Veltra\\ChooserUntouched";
    // Starts with an entry, so that an empty result proves the script read an empty list.
    std::vector<std::wstring> listed{L"not read"};
    platform::ScriptedUiDriver driver;
    driver.Dialog(kCaption, {[&](HWND d) {
                                 user::Click(d, Chooser::kAdvancedButton);
                                 // The United States radio is disabled: no language has "US".
                                 EXPECT_FALSE(user::IsEnabled(d, 1217));
                                 HWND us = GetDlgItem(d, 1217);
                                 // BM_SETCHECK changes the mark without notifying the dialog, so
                                 // the radios can be rearranged here without the list being
                                 // refilled in between.
                                 for (int id = 1216; id <= 1222; ++id)
                                     SendMessageW(GetDlgItem(d, id), BM_SETCHECK, BST_UNCHECKED, 0);
                                 SendMessageW(GetDlgItem(d, Chooser::kAllCountriesRadio), BM_SETCHECK, BST_UNCHECKED, 0);
                                 SendMessageW(us, BM_SETCHECK, BST_CHECKED, 0);
                                 // Sends the notification a real click would send: the control's
                                 // number in the low word, BN_CLICKED in the high word and its
                                 // handle in lParam. Only now does the dialog react to the checked
                                 // radio.
                                 SendMessageW(d, WM_COMMAND, MAKEWPARAM(1217, BN_CLICKED), reinterpret_cast<LPARAM>(us));
                                 listed = ComboItems(d, Chooser::kLanguageList);
                                 // This OK raises the message box and leaves the dialog open, so
                                 // the second step has to cancel it; that is why DoModal gives
                                 // IDCANCEL.
                                 user::Click(d, IDOK);
                             },
                             [](HWND d) { user::Click(d, IDCANCEL); }})
        .MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(chooser.DoModal(), IDCANCEL);
    EXPECT_TRUE(listed.empty());
    std::vector<std::wstring> boxes;
    // The driver records other kinds of event as well, so the message boxes are picked out and
    // joined as caption, colon and text.
    for (const platform::UiEvent& e : driver.Events())
        if (e.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back(e.caption + L": " + e.text);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"Gyrant: No Language Chosen"});
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Veltra\\ChooserUntouched", 0, KEY_READ, &key), ERROR_SUCCESS);
}

TEST(ChooseLanguage, SpainAloneMakesOtherAvailable) {
    LoadLanguages({{"English", "GB"}, {"Castellano", "ES"}}, L"GB");
    Chooser chooser;
    platform::ScriptedUiDriver driver;
    driver.Dialog(kCaption, {[](HWND d) {
        EXPECT_TRUE(user::IsEnabled(d, Chooser::kOtherRadio));
        EXPECT_TRUE(user::IsEnabled(d, 1221));
        // The code GB is in the country table and shows as "United Kingdom", whereas EN in the
        // four-language list shows as itself.
        EXPECT_EQ(ComboItems(d, Chooser::kOtherList), (std::vector<std::wstring>{L"United Kingdom", L"Spain"}));
        EXPECT_EQ(ComboSelection(d, Chooser::kLanguageList), 0);
        user::Click(d, IDCANCEL);
    }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(chooser.DoModal(), IDCANCEL);
    // Without "UK" among the codes, the first radio stands for "GB".
    EXPECT_EQ(chooser.CodeOfRadio(0), L"GB");
}

}  // namespace
