// Translating a window, its controls and its menu by resource symbol.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/LanguageToggle.h"
#include "platform/dlgres.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "platform/wnd.h"
#include "testing/TestData.h"

namespace {

// The ids the fixture's "Resource" element gives the symbols.
constexpr int kDialog = 100;      // IDD_TEST_DIALOG
constexpr int kFirst = 0x65;      // IDC_FIRST
constexpr int kSecond = 0146;     // IDC_SECOND
constexpr int kMenuOpen = 200;    // ID_MENU_OPEN
constexpr int kUnlisted = 4242;

std::wstring Fixture() {
    return platform::Utf8ToWide(testing_support::TestDataFile(__FILE__, "test.lan"));
}

std::wstring Text(HWND window) {
    wchar_t buffer[256] = {};
    ::GetWindowTextW(window, buffer, 256);
    return buffer;
}

std::wstring ItemText(CMenu* menu, UINT position) {
    CString text;
    menu->GetMenuString(position, text, MF_BYPOSITION);
    return text.GetString();
}

class LanguageWindows : public ::testing::Test {
protected:
    void SetUp() override {
        toggle.SetBuiltinText(platform::Utf8ToWide(BuiltinLanguageText()).c_str());
        frame = ::CreateWindowExW(0, WC_STATIC, L"Test dialog", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(frame, nullptr);
        first = Child(kFirst, L"First");
        second = Child(kSecond, L"Second");
        unlisted = Child(kUnlisted, L"Unlisted");
        nameless = Child(0, L"No id");
        grandChild = ::CreateWindowExW(0, WC_STATIC, L"Deeper", WS_CHILD, 0, 0, 10, 10, first,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSecond)), nullptr, nullptr);

        // File > Open, a separator, a disabled Open; and a command at the top.
        ASSERT_TRUE(fileMenu.CreatePopupMenu());
        fileMenu.AppendMenu(MF_STRING, kMenuOpen, L"&Open");
        fileMenu.AppendMenu(MF_SEPARATOR);
        fileMenu.AppendMenu(MF_STRING | MF_GRAYED, kMenuOpen, L"Open again");
        ASSERT_TRUE(menu.CreateMenu());
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(fileMenu.Detach()), L"&File");
        menu.AppendMenu(MF_STRING, kUnlisted, L"&Help");
        ASSERT_TRUE(CWnd::FromHandle(frame)->SetMenu(&menu));
    }
    void TearDown() override {
        CWnd::FromHandle(frame)->SetMenu(nullptr);
        ::DestroyWindow(frame);
    }

    HWND Child(int id, const wchar_t* text) {
        return ::CreateWindowExW(0, WC_STATIC, text, WS_CHILD, 0, 0, 10, 10, frame,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }

    LanguageToggle toggle;
    HWND frame = nullptr, first = nullptr, second = nullptr, unlisted = nullptr, nameless = nullptr,
         grandChild = nullptr;
    CMenu menu, fileMenu;
};

TEST_F(LanguageWindows, NothingHappensWithoutALanguage) {
    toggle.TranslateWindow(CWnd::FromHandle(frame), kDialog);
    EXPECT_EQ(Text(frame), L"Test dialog");
    EXPECT_EQ(Text(first), L"First");
    EXPECT_EQ(ItemText(&menu, 0), L"&File");
}

// A submenu's state holds its item count above the flags: eight items must
// not read as a separator, nor any other count as a flag.
TEST_F(LanguageWindows, ASubmenuOfAnyLengthIsTranslated) {
    CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    for (int i = 0; i < 5; ++i) file->AppendMenu(MF_STRING, kUnlisted, L"More");
    ASSERT_EQ(file->GetMenuItemCount(), 8);
    ASSERT_EQ(toggle.SetLanguage(LanguageIdentity(L"DE", L""), Fixture().c_str()), 1) << toggle.GetErrorText();
    toggle.TranslateWindow(CWnd::FromHandle(frame), kDialog);
    EXPECT_EQ(ItemText(&menu, 0), L"&Datei");
    EXPECT_EQ(ItemText(menu.GetSubMenu(0), 0), L"&\u00d6ffnen");
    EXPECT_EQ(menu.GetSubMenu(0)->GetMenuItemCount(), 8);
    EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED), 0u);
}

TEST_F(LanguageWindows, WindowControlsAndMenuByResourceName) {
    ASSERT_EQ(toggle.SetLanguage(LanguageIdentity(L"DE", L""), Fixture().c_str()), 1) << toggle.GetErrorText();
    toggle.TranslateWindow(CWnd::FromHandle(frame), kDialog);

    EXPECT_EQ(Text(frame), L"Testdialog");
    EXPECT_EQ(Text(first), L"Erste");
    EXPECT_EQ(Text(second), L"Zweite\nZeile") << "texts are unescaped";
    EXPECT_EQ(Text(unlisted), L"Unlisted") << "a control without an entry keeps its text";
    EXPECT_EQ(Text(nameless), L"No id");
    EXPECT_EQ(Text(grandChild), L"Deeper") << "only direct children are translated";

    ASSERT_EQ(menu.GetMenuItemCount(), 2);
    EXPECT_EQ(ItemText(&menu, 0), L"&Datei") << "a submenu item by its text";
    EXPECT_EQ(ItemText(&menu, 1), L"&Help");
    CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr) << "the submenu stays";
    ASSERT_EQ(file->GetMenuItemCount(), 3);
    EXPECT_EQ(ItemText(file, 0), L"&\u00d6ffnen") << "a command by its id, from the language-wide context";
    EXPECT_EQ(file->GetMenuItemID(0), (UINT)kMenuOpen);
    EXPECT_NE(file->GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR, 0u) << "the separator stays";
    EXPECT_EQ(ItemText(file, 2), L"&\u00d6ffnen");
    EXPECT_NE(file->GetMenuState(2, MF_BYPOSITION) & MF_GRAYED, 0u) << "the item keeps its state";

    // Switching to Dutch translates the German menu text back through its key.
    ASSERT_EQ(toggle.SetLanguage(LanguageIdentity(L"NL", L"")), 1);
    toggle.GetCurrentLanguage()->TranslateMenu(&menu);
    EXPECT_EQ(ItemText(&menu, 0), L"&Bestand");
    EXPECT_EQ(ItemText(menu.GetSubMenu(0), 0), L"&\u00d6ffnen") << "Dutch has no text for the command";
}

TEST_F(LanguageWindows, AnUnknownWindowUsesTheLanguageWideTexts) {
    ASSERT_EQ(toggle.SetLanguage(LanguageIdentity(L"DE", L""), Fixture().c_str()), 1);
    toggle.TranslateWindow(CWnd::FromHandle(frame), 999);
    EXPECT_EQ(Text(frame), L"Test dialog");
    EXPECT_EQ(Text(first), L"Allgemein erste");
    EXPECT_EQ(Text(second), L"Second");
}

}  // namespace
