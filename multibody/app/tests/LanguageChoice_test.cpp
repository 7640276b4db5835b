// The language chosen through the view's Set Language command: a scripted
// user picks a language in the chooser, the choice is kept in the editor's
// language key, and the document menu and the menu bar show the language's
// texts, resolved through the editor's resource symbol table.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "foundation/LanguageToggle.h"
#include "multibody/BodyEditorApplicationDoc.h"
#include "multibody/BodyEditorApplicationView.h"
#include "multibody/BodyEditorSettings.h"
#include "multibody/ChooseLanguage.h"
#include "platform/menu.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "testing/GlDisplayTest.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

using LanguageChoiceTest = testing_support::GlDisplayTest;

// English without texts of its own, German and Dutch with the popups' texts
// (matched by their English texts) and File New's (by its symbol).
void LoadMenuLanguages() {
    const std::string path = testing_support::TestHome() + "/menu_languages.lan";
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Languages>\n"
                           " <Language name=\"English\" code=\"EN\"><Message name=\"X\">x</Message></Language>\n"
                           " <Language name=\"German-Deutsch\" code=\"DE\">\n"
                           "  <String name=\"&amp;File\">&amp;Datei</String>\n"
                           "  <String name=\"&amp;Edit\">&amp;Bearbeiten</String>\n"
                           "  <String name=\"V&amp;iew\">&amp;Ansicht</String>\n"
                           "  <String name=\"&amp;Tools\">E&amp;xtras</String>\n"
                           "  <String name=\"&amp;Actions\">A&amp;ktionen</String>\n"
                           "  <String name=\"&amp;Window\">&amp;Fenster</String>\n"
                           "  <String name=\"&amp;Help\">&amp;Hilfe</String>\n"
                           "  <ID name=\"ID_FILE_NEW\">&amp;Neu\\tStrg+N</ID>\n"
                           " </Language>\n"
                           " <Language name=\"Nederlands\" code=\"NL\">\n"
                           "  <String name=\"&amp;File\">&amp;Bestand</String>\n"
                           "  <String name=\"&amp;Edit\">Be&amp;werken</String>\n"
                           "  <String name=\"V&amp;iew\">Beel&amp;d</String>\n"
                           "  <String name=\"&amp;Help\">&amp;Help</String>\n"
                           "  <ID name=\"ID_FILE_NEW\">&amp;Nieuw\\tCtrl+N</ID>\n"
                           " </Language>\n</Languages>\n";
    ASSERT_EQ(1, g_languageToggle.SetLanguage(LanguageIdentity(L"EN", L""), platform::Utf8ToWide(path).c_str()));
}

struct LanguageWindows : frame_test::Windows<> {
    LanguageWindows()
        : Windows(RUNTIME_CLASS(CBodyEditorApplicationDoc), RUNTIME_CLASS(CBodyEditorApplicationView)) {}
};

TEST_F(LanguageChoiceTest, APickedLanguageIsKeptAndTranslatesTheMenus) {
    struct Case {
        const wchar_t* language;
        const wchar_t* code;
        std::vector<std::wstring> captions;
        const wchar_t* fileNew;
        const char* picture;  // the menu bar's reference picture, or null
    };
    const Case cases[] = {
        {L"English", L"EN",
         {L"&File", L"&Edit", L"V&iew", L"&Tools", L"&Actions", L"&Window", L"&Help"}, L"&New\tCtrl+N", nullptr},
        {L"German-Deutsch", L"DE",
         {L"&Datei", L"&Bearbeiten", L"&Ansicht", L"E&xtras", L"A&ktionen", L"&Fenster", L"&Hilfe"},
         L"&Neu\tStrg+N", "german_menu_bar.png"},
        {L"Nederlands", L"NL",
         {L"&Bestand", L"Be&werken", L"Beel&d", L"&Tools", L"&Actions", L"&Window", L"&Help"}, L"&Nieuw\tCtrl+N",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.language));
        LoadMenuLanguages();
        LanguageWindows w;
        ASSERT_TRUE(w.loaded);
        w.app.OnFileNew();
        ASSERT_NE(w.frame->MDIGetActive(), nullptr);
        w.frame->UpdateWindow();
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Choose Language", {[&](HWND d) {
            EXPECT_TRUE(platform::user::SelectComboText(d, CChooseLanguage::kLanguageList, c.language));
            platform::user::Click(d, IDOK);
        }});
        {
            platform::UiDriverScope scope(&driver);
            w.frame->SendMessage(WM_COMMAND, ID_SET_LANGUAGE, 0);
        }
        EXPECT_TRUE(driver.Problems().empty());
        LanguageId current;
        ASSERT_TRUE(g_languageToggle.GetCurrentLanguageId(current));
        EXPECT_EQ(std::wstring(current.name.Text()), c.language);
        // Kept where the next start reads its language.
        const multibody::LanguageChoice stored = multibody::ReadLanguageChoice();
        EXPECT_EQ(stored.code, c.code);
        EXPECT_EQ(stored.name, c.language);
        COXMenuBar& bar = w.frame->GetMenuBar();
        EXPECT_EQ(bar.GetItemTexts(), c.captions);
        CString fileNew;
        w.frame->GetMenu()->GetMenuString(ID_FILE_NEW, fileNew, MF_BYCOMMAND);
        EXPECT_EQ(std::wstring(fileNew.GetString()), c.fileNew);
        if (c.picture) {
            bar.UpdateWindow();
            CBitmap picture;
            ASSERT_TRUE(platform::RenderWindow(bar.GetSafeHwnd(), &picture));
            const CSize size = picture.GetSize();
            EXPECT_TRUE(image_compare::MatchesReference(picture, testing_support::TestDataFile(__FILE__, c.picture),
                                                        size.cx * size.cy / 100));
        }
    }
}

}  // namespace
