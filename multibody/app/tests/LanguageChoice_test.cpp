// The language chosen through the view's Set Language command: a scripted
// user picks languages of the editor's built-in language table in the
// chooser, one after the other in one window; each choice is kept where the
// next start reads it, and the document menu and the menu bar show the
// language's texts, resolved through the editor's resource symbol table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorLanguages.h"
#include "FrameFixture.h"
#include "foundation/Configuration.h"
#include "foundation/LanguageToggle.h"
#include "multibody/BodyEditorApplicationDoc.h"
#include "multibody/BodyEditorApplicationView.h"
#include "multibody/BodyEditorSettings.h"
#include "multibody/ChooseLanguage.h"
#include "multibody/ResourceSymbolTable.h"
#include "platform/menu.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "testing/GlDisplayTest.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace {

using LanguageChoiceTest = testing_support::GlDisplayTest;

struct LanguageWindows : frame_test::Windows<> {
    LanguageWindows()
        : Windows(RUNTIME_CLASS(CBodyEditorApplicationDoc), RUNTIME_CLASS(CBodyEditorApplicationView)) {}
};

// The text of the menu item at a path of positions.
std::wstring ItemText(const std::vector<platform::MenuItemInfo>& menu, std::initializer_list<size_t> path) {
    const std::vector<platform::MenuItemInfo>* items = &menu;
    std::wstring text;
    for (size_t position : path) {
        if (position >= items->size()) return L"<none>";
        text = (*items)[position].text;
        items = &(*items)[position].submenu;
    }
    return text;
}

TEST_F(LanguageChoiceTest, PickedLanguagesAreKeptAndTranslateTheMenus) {
    editor_languages::EditorLanguagesAfterwards restore;
    editor_languages::UseEditorLanguages();
    LanguageWindows w;
    ASSERT_TRUE(w.loaded);
    // The toolbars take their captions from the table when they are made.
    CString caption;
    w.frame->GetToolbar(0).GetWindowText(caption);
    EXPECT_EQ(std::wstring(caption.GetString()), L"Toolbar");
    w.app.OnFileNew();
    ASSERT_NE(w.frame->MDIGetActive(), nullptr);
    w.frame->UpdateWindow();

    struct Case {
        const wchar_t* language;
        const wchar_t* code;
        std::vector<std::wstring> captions;
        const wchar_t* fileNew;
        const wchar_t* objectMovement;  // View's submenu
        const wchar_t* inWorldFrame;    // its first item
        const char* picture;            // the menu bar's reference picture, or null
    };
    // German first, then Dutch over German, then back to English.
    const Case cases[] = {
        {L"German", L"DE",
         {L"&Datei", L"&Bearbeiten", L"&Ansicht", L"E&xtras", L"A&ktionen", L"&Fenster", L"&Hilfe"},
         L"&Neu\tStrg+N", L"Objekt&bewegung", L"Im &Weltsystem", "german_menu_bar.png"},
        {L"Dutch", L"NL",
         {L"&Bestand", L"Be&werken", L"Beel&d", L"E&xtra", L"&Acties", L"&Venster", L"&Help"}, L"&Nieuw\tCtrl+N",
         L"Object&verplaatsing", L"In &wereldassenstelsel", nullptr},
        {L"English", L"EN",
         {L"&File", L"&Edit", L"V&iew", L"&Tools", L"&Actions", L"&Window", L"&Help"}, L"&New\tCtrl+N",
         L"Object Mo&vement", L"In &World Frame", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.language));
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
        const auto menu = platform::DescribeMenu(w.frame->GetMenu()->m_hMenu);
        EXPECT_EQ(ItemText(menu, {0, 0}), c.fileNew);
        // View's submenu Object Movement and its first item.
        EXPECT_EQ(ItemText(menu, {2, 15}), c.objectMovement);
        EXPECT_EQ(ItemText(menu, {2, 15, 0}), c.inWorldFrame);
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
