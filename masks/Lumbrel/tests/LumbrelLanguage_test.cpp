// The library's language: the language the user chose in the profile, the
// built-in table's texts on the wizard's pages, buttons and message boxes,
// and the English texts where a language has none.

#include <gtest/gtest.h>

#include <string>

#include "foundation/Configuration.h"
#include "foundation/LanguageToggle.h"
#include "foundation/XMLDocument.h"
#include "lumbrel/StartPage.h"
#include "platform/profile.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/MaskLibrary.h"
#include "testing/ScriptedUiDriver.h"

namespace {

using lumbrel::CStartPage;
namespace user = platform::user;

struct Shown {
    std::wstring caption, reference, inputs, timeRadio, next, message, messageCaption;
};

std::wstring TextOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// Loads the library with the language the profile names (none: empty) and
// runs its wizard: the texts shown, and the message of a Next without outputs.
Shown RunWizardIn(const wchar_t* code, const wchar_t* name) {
    platform::AppProfile profile(L"Lumbrel");
    profile.SetRegistryKey(L"Veltra");
    profile.SetProfileName(std::wstring(L"version ") + CONFIG_DEFAULT_VERSION);
    profile.WriteProfileString(L"tools\\general", L"language", code);
    profile.WriteProfileString(L"tools\\general", L"LanguageName", name);
    // The profile outlives the test: the next library of the process reads
    // no language chosen here.
    struct Forget {
        platform::AppProfile& profile;
        ~Forget() {
            profile.WriteProfileString(L"tools\\general", L"language", nullptr);
            profile.WriteProfileString(L"tools\\general", L"LanguageName", nullptr);
        }
    } forget{profile};
    Shown shown;
    HMODULE module = testing_support::LoadModuleBesideTests("Lumbrel.so");
    if (!module) return shown;
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"", {[&](HWND sheet) {
                            shown.caption = TextOf(sheet);
                            shown.reference = TextOf(user::Control(sheet, CStartPage::kPositionCheck));
                            shown.inputs = TextOf(user::Control(sheet, CStartPage::kInputsGroup));
                            shown.timeRadio = TextOf(user::Control(sheet, CStartPage::kTimeRadio));
                            shown.next = TextOf(GetDlgItem(sheet, ID_WIZNEXT));
                            for (int id : {CStartPage::kPositionCheck, CStartPage::kVelocityCheck,
                                           CStartPage::kAccelerationCheck}) {
                                user::SetCheck(sheet, id, BST_UNCHECKED);
                            }
                            user::Click(sheet, ID_WIZNEXT);
                        },
                        [](HWND sheet) { user::Click(sheet, IDCANCEL); }});
    driver.MessageBox(IDOK);
    {
        platform::UiDriverScope scope(&driver);
        testing_support::ModuleExport<void (*)()>(module, "ShowEditor")();
    }
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    for (const platform::UiEvent& event : driver.Events()) {
        if (event.kind != platform::UiEvent::Kind::MessageBox) continue;
        shown.message = event.text;
        shown.messageCaption = event.caption;
    }
    FreeLibrary(module);
    return shown;
}

TEST(LumbrelLanguage, GermanWithEnglishWhereGermanHasNone) {
    const Shown shown = RunWizardIn(L"DE", L"German-Deutsch");
    EXPECT_EQ(shown.reference, L"Referenz:");
    EXPECT_EQ(shown.timeRadio, L"Keiner (interne Zeit)");
    EXPECT_EQ(shown.next, L"Weiter");
    EXPECT_EQ(shown.message, L"Mindestens ein Ausgang muss gew\u00e4hlt sein.");
    EXPECT_EQ(shown.messageCaption, L"Fehler");
    // The German table has neither the page titles nor the group's caption.
    EXPECT_EQ(shown.caption, L"Lumbrel - Input/Output");
    EXPECT_EQ(shown.inputs, L"Inputs");
}

TEST(LumbrelLanguage, EnglishWithoutALanguageInTheProfile) {
    const Shown shown = RunWizardIn(nullptr, nullptr);
    EXPECT_EQ(shown.reference, L"Reference:");
    EXPECT_EQ(shown.next, L"Next");
    EXPECT_EQ(shown.message, L"At least one output should be chosen.");
    EXPECT_EQ(shown.messageCaption, L"Error");
    EXPECT_EQ(shown.caption, L"Lumbrel - Input/Output");
}

TEST(LumbrelLanguage, DutchTexts) {
    const Shown shown = RunWizardIn(L"NL", L"Dutch-Nederlands");
    EXPECT_EQ(shown.reference, L"Referentie:");
    EXPECT_EQ(shown.inputs, L"Ingangen");
    EXPECT_EQ(shown.caption, L"Lumbrel - Invoer/Uitvoer");
    EXPECT_EQ(shown.message, L"Er moet ten minste \u00e9\u00e9n uitgang gekozen zijn.");
}

// The built-in table: English and Dutch hold the 51 messages, German 40.
TEST(LumbrelLanguage, TheTableHoldsItsMessages) {
    MyString text;
    ASSERT_EQ(LoadXmlDataResource(15001, text), 1);
    XMLDocument document;
    ASSERT_EQ(document.LoadString(text.Text()), 1) << document.GetErrorText();
    LanguageToggle toggle;
    toggle.SetBuiltInText(text.Text());
    const struct {
        const wchar_t* code;
        size_t messages;
    } languages[] = {{L"EN", 51}, {L"DE", 40}, {L"NL", 51}};
    for (const auto& language : languages) {
        ASSERT_EQ(toggle.SelectLanguage(language.code, L""), 1);
        ASSERT_NE(toggle.GetCurrentLanguage(), nullptr);
        EXPECT_EQ(toggle.GetCurrentLanguage()->messages.size(), language.messages) << MyString(language.code).ToUtf8();
    }
}

}  // namespace
