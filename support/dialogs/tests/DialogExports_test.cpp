// The message-box and small-dialog exports as the host calls them, each
// dialog answered by the scripted UI driver: one table per export.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/commdlg.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "support/DialogExports.h"
#include "support/DialogResources.h"
#include "support/FontExports.h"
#include "support/SupportFrame.h"
#include "testing/DialogLayoutCheck.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace {

using platform::ScriptedUiDriver;
using platform::UiEvent;
namespace user = platform::user;

// Calls the exports in the way a host does and lets a scripted driver play the user. A test queues
// its answers on a ScriptedUiDriver, puts it in force with a UiDriverScope and calls the export,
// which runs its dialog until a queued step closes it. Checks inside the steps look at the live
// window; checks afterwards look at the result, the recorded events or the driver's list of
// problems. The library's font, colour, switch and profile outlive a test, so the tests that
// change them restore or clear them.
std::wstring Or(const wchar_t* text) { return text ? text : L"(null)"; }

using testing_support::WindowSize;

// A top-level window to own boxes and dialogs.
struct OwnerWindow {
    OwnerWindow() {
        handle = CreateWindowExW(0, L"Static", L"editor", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    ~OwnerWindow() {
        // A test may have destroyed the window already, as the next one does with gone.
        if (IsWindow(handle)) DestroyWindow(handle);
    }
    HWND handle = nullptr;
};

TEST(SupportMessageBoxes, TheOwnerIsTheWindowWhenItIsOne) {
    OwnerWindow live, gone;
    HWND goneHandle = gone.handle;
    DestroyWindow(gone.handle);
    struct Case {
        const char* what;
        HWND owner;
        UINT type;
        int answer;
        HWND seenOwner;
    };
    // The last case passes a handle that is not null but fails IsWindow, so the owned attempt is
    // skipped and the driver sees no owner.
    const Case cases[] = {{"a window", live.handle, MB_YESNO, IDNO, live.handle},
                          {"no window", nullptr, MB_OKCANCEL, IDCANCEL, nullptr},
                          {"a window that is gone", goneHandle, MB_OK, IDOK, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUiDriver driver;
        driver.MessageBox(c.answer);
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(MyMessageBox(c.owner, L"Save the model?", L"Veltra", c.type), c.answer);
        auto events = driver.Events();
        // One event only: a non-zero answer ends MyMessageBox at its first box, without the second
        // try.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].window, c.seenOwner);
        EXPECT_EQ(events[0].text, L"Save the model?");
        EXPECT_EQ(events[0].caption, L"Veltra");
    }
}

TEST(SupportMessageBoxes, TheSwitchDoesNotStopMyMessageBox) {
    // Relies on the switch still having its initial 1, so an earlier test in the process must not
    // leave it changed.
    EXPECT_EQ(GetAllowMessageBox(), 1);
    // The setter answers the value just set, not the former one.
    EXPECT_EQ(SetAllowMessageBox(0), 0);
    EXPECT_EQ(GetAllowMessageBox(), 0);
    ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(MyMessageBox(nullptr, L"shown all the same", L"Veltra", MB_OK), IDOK);
    }
    EXPECT_EQ(driver.Events().size(), 1u);
    // Puts the process-wide switch back for the tests that follow.
    EXPECT_EQ(SetAllowMessageBox(1), 1);
}

TEST(SupportQuestionDialog, DriverAnswersGiveTheName) {
    struct Case {
        const char* what;
        const wchar_t* title;
        std::wstring caption;  // what the driver sees
        std::function<void(HWND)> act;
        std::wstring result;
    };
    // Each action gets the open dialog's window and closes it, so that the modal call can return.
    // The text "(null)" stands for a null pointer, which is what Cancel gives.
    const Case cases[] = {
        {"typed and OK", L"Submodel", L"Submodel",
         [](HWND d) {
             // Read before typing: these show that DoDataExchange carried the prompt and the
             // initial name into the controls.
             EXPECT_EQ(user::Text(d, IDC_SUPPORT_PROMPT), L"Name of the submodel:");
             EXPECT_EQ(user::Text(d, IDC_SUPPORT_NAME), L"Motor1");
             user::SetText(d, IDC_SUPPORT_NAME, L"Motor 2");
             user::Click(d, IDOK);
         },
         L"Motor 2"},
        {"the initial text kept", L"Submodel", L"Submodel", [](HWND d) { user::Click(d, IDOK); }, L"Motor1"},
        {"an empty title keeps the dialog's caption", L"", L"Get Name", [](HWND d) { user::Click(d, IDOK); },
         L"Motor1"},
        {"no title", nullptr, L"Get Name", [](HWND d) { user::Click(d, IDOK); }, L"Motor1"},
        {"cancelled", L"Submodel", L"Submodel",
         [](HWND d) {
             // The typed text stays in the dialog, since the export returns null before it copies
             // a name.
             user::SetText(d, IDC_SUPPORT_NAME, L"lost");
             user::Click(d, IDCANCEL);
         },
         L"(null)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUiDriver driver;
        // The expected caption is part of the script, which is how the title rules are checked.
        driver.Dialog(c.caption, {c.act});
        platform::UiDriverScope scope(&driver);
        // SWP_NOZORDER keeps the null insert-after window in the dialog's SetWindowPos from
        // changing the stacking order.
        EXPECT_EQ(Or(MyQuestionDialog(nullptr, c.title, L"Name of the submodel:", L"Motor1", SWP_NOZORDER)),
                  c.result);
        // The streamed part runs only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(driver.Problems().empty()) << platform::WideToUtf8(driver.Problems().front());
    }
}

TEST(SupportQuestionDialog, IsCentredOnTheScreen) {
    ScriptedUiDriver driver;
    driver.Dialog(L"Get Name", {[](HWND d) {
        RECT r{};
        GetWindowRect(d, &r);
        // The same integer division as in OnInitDialog, so odd differences round alike: a window
        // 301 wide on a screen of 1920 gives 1619 / 2 = 809.
        EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2);
        EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2);
        user::Click(d, IDOK);
    }});
    platform::UiDriverScope scope(&driver);
    // An empty name after OK is still a pointer to an empty text, which tells it apart from
    // Cancel.
    EXPECT_NE(MyQuestionDialog(nullptr, L"", L"", L"", SWP_NOZORDER), nullptr);
}

TEST(SupportListDialog, DriverAnswersGiveTheIndex) {
    // The null pointer ends the list; Setup reads up to it, so three texts go into the list box.
    const wchar_t* texts[] = {L"Euler", L"RungeKutta4", L"BDFMethod", nullptr};
    struct Case {
        const char* what;
        std::function<void(HWND)> act;
        int result;
    };
    // Index 0 comes from the selection made in OnInitDialog, without a user action.
    const Case cases[] = {
        {"the first is selected", [](HWND d) { user::Click(d, IDOK); }, 0},
        {"another chosen",
         [](HWND d) {
             user::SelectListBoxItem(d, IDC_SUPPORT_LIST, 2);
             user::Click(d, IDOK);
         },
         2},
        {"a double click chooses",
         [](HWND d) {
             // The row is selected first, because the double click only runs OnOK, which reads the
             // current selection.
             user::SelectListBoxItem(d, IDC_SUPPORT_LIST, 1);
             user::DoubleClick(d, IDC_SUPPORT_LIST);
         },
         1},
        {"cancelled", [](HWND d) { user::Click(d, IDCANCEL); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUiDriver driver;
        driver.Dialog(L"Integration Method", {[&](HWND d) {
            EXPECT_EQ(user::Text(d, IDC_SUPPORT_PROMPT), L"Choose a method:");
            EXPECT_EQ(SendDlgItemMessageW(d, IDC_SUPPORT_LIST, LB_GETCOUNT, 0, 0), 3);
            EXPECT_EQ(SendDlgItemMessageW(d, IDC_SUPPORT_LIST, LB_GETCURSEL, 0, 0), 0);
            c.act(d);
        }});
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(MyListDialog(nullptr, L"Integration Method", L"Choose a method:", texts, SWP_NOZORDER), c.result);
        EXPECT_TRUE(driver.Problems().empty());
    }
}

TEST(SupportListDialog, OkWithoutASelectionSaysSoAndStaysOpen) {
    // Only the end mark, so OnInitDialog selects nothing.
    const wchar_t* none[] = {nullptr};
    ScriptedUiDriver driver;
    // Two steps for one dialog: OK brings up the message box and leaves the dialog open, and only
    // then can Cancel close it.
    driver.Dialog(L"Empty", {[](HWND d) { user::Click(d, IDOK); }, [](HWND d) { user::Click(d, IDCANCEL); }})
        .MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(MyListDialog(nullptr, L"Empty", nullptr, none, SWP_NOZORDER), -1);
    auto events = driver.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, UiEvent::Kind::MessageBox);
    EXPECT_EQ(events[1].text, L"No selection");
    EXPECT_EQ(events[1].caption, L"Veltra Error");
    EXPECT_TRUE(driver.Problems().empty());
}

TEST(SupportListDialog, SizeFollowsTheTextsAndTheScreen) {
    std::vector<std::wstring> many;
    for (int i = 0; i < 100; ++i) many.push_back(L"item " + std::to_wstring(i));
    const std::wstring longText(60, L'x');
    struct Case {
        const char* what;
        std::vector<std::wstring> items;
        std::wstring prompt;
        SIZE size;  // 1.2 times the size in characters at 96 pixels per inch
    };
    // The expected sizes follow OnInitDialog. "Pick" has 4 characters, plus 10 is 14, and 6 x 14 +
    // 10 = 94 is raised to 190, so 228 wide. A 60-character item gives 370 x 1.2 = 444, and one
    // row 154 x 1.2 = 184.8, cut to 184. The 40-character prompt counts as 50 and gives 372. A
    // hundred rows ask for 1848 and are held to 980. These hold for 96 pixels per inch and a
    // screen 1080 high.
    const Case cases[] = {
        {"no items, short texts", {}, L"Pick", {228, 168}},
        {"a long item", {longText}, L"Pick", {(6 * 60 + 10) * 12 / 10, (14 + 140) * 12 / 10}},
        {"a long prompt", {L"a"}, std::wstring(40, L'p'), {(6 * 50 + 10) * 12 / 10, (14 + 140) * 12 / 10}},
        {"a hundred items reach the screen's height", many, L"Pick", {228, 1080 - 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<const wchar_t*> texts;
        for (const std::wstring& item : c.items) texts.push_back(item.c_str());
        texts.push_back(nullptr);
        ScriptedUiDriver driver;
        driver.Dialog(L"T", {[&](HWND d) {
            const SIZE size = WindowSize(d);
            EXPECT_EQ(size.cx, c.size.cx);
            EXPECT_EQ(size.cy, c.size.cy);
            // Smaller is refused; larger is allowed.
            user::Resize(d, 100, 100);
            // OnInitDialog sets the opening size as the minimum track size, which is what holds
            // the window here.
            EXPECT_EQ(WindowSize(d).cx, c.size.cx);
            EXPECT_EQ(WindowSize(d).cy, c.size.cy);
            user::Click(d, IDCANCEL);
        }});
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(MyListDialog(nullptr, L"T", c.prompt.c_str(), texts.data(), SWP_NOZORDER), -1);
    }
}

// Dragged down to its minimum size and between, the list dialog keeps every
// control whole inside and apart, for short and long texts and few and many
// items.
TEST(SupportListDialog, EveryControlStaysWholeAndApartDownToTheMinimumSize) {
    std::vector<std::wstring> many;
    for (int i = 0; i < 100; ++i) many.push_back(L"item " + std::to_wstring(i));
    struct Case {
        const char* what;
        std::vector<std::wstring> items;
        std::wstring prompt;
    };
    const Case cases[] = {
        {"no items, a short prompt", {}, L"Pick"},
        {"three items", {L"Euler", L"RungeKutta4", L"BDFMethod"}, L"Choose the method of the run:"},
        {"a long item", {std::wstring(60, L'x')}, L"Pick"},
        {"a hundred items", many, L"Pick"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<const wchar_t*> texts;
        for (const std::wstring& item : c.items) texts.push_back(item.c_str());
        texts.push_back(nullptr);
        // The first list starts with an entry, so a dialog that never opened fails the comparison
        // with the empty list instead of passing it.
        std::vector<std::string> atDesignedSize{"not shown"}, whileResized;
        ScriptedUiDriver driver;
        driver.Dialog(L"T", {[&](HWND d) {
            atDesignedSize = testing_support::LayoutFaults(d);
            // Larger than it opens, then back down to its minimum.
            const SIZE opened = WindowSize(d);
            whileResized = testing_support::LayoutFaultsWhileResized(d, SIZE{opened.cx + 200, opened.cy + 150});
            user::Click(d, IDCANCEL);
        }});
        platform::UiDriverScope scope(&driver);
        MyListDialog(nullptr, L"T", c.prompt.c_str(), texts.data(), SWP_NOZORDER);
        EXPECT_EQ(atDesignedSize, std::vector<std::string>{});
        EXPECT_EQ(whileResized, std::vector<std::string>{});
    }
}

TEST(SupportListDialog, RenderedAtTwoSizes) {
    const wchar_t* texts[] = {L"Euler", L"RungeKutta4", L"BDFMethod", L"VodeAdams", nullptr};
    const struct {
        int width, height;  // 0: as it opens
        const char* reference;
    } sizes[] = {{0, 0, "choice_list_opened.png"}, {420, 360, "choice_list_resized.png"}};
    ScriptedUiDriver driver;
    driver.Dialog(L"Integration Method", {[&](HWND d) {
        for (const auto& s : sizes) {
            if (s.width) {
                ASSERT_TRUE(user::Resize(d, s.width, s.height));
            }
            CBitmap image;
            ASSERT_TRUE(platform::RenderWindow(d, &image));
            EXPECT_TRUE(image_compare::MatchesReference(
                image, testing_support::TestDataFile(__FILE__, s.reference), 200));
        }
        // The buttons keep to the bottom right, the list fills the rest.
        RECT client{}, ok{}, cancel{}, list{};
        // Measured after the loop, so in the window resized to 420 x 360.
        GetClientRect(d, &client);
        GetWindowRect(GetDlgItem(d, IDCANCEL), &cancel);
        GetWindowRect(GetDlgItem(d, IDOK), &ok);
        GetWindowRect(GetDlgItem(d, IDC_SUPPORT_LIST), &list);
        // GetWindowRect gives screen coordinates; mapping both corners (2 points) makes them
        // comparable with the client rectangle.
        MapWindowPoints(nullptr, d, reinterpret_cast<LPPOINT>(&cancel), 2);
        MapWindowPoints(nullptr, d, reinterpret_cast<LPPOINT>(&ok), 2);
        MapWindowPoints(nullptr, d, reinterpret_cast<LPPOINT>(&list), 2);
        // The 10s are the distances of the constraints in OnInitDialog: with a client area 400
        // wide, Cancel ends at 390, and OK ends 10 left of Cancel.
        EXPECT_EQ(cancel.right, client.right - 10);
        EXPECT_EQ(cancel.bottom, client.bottom - 10);
        EXPECT_EQ(ok.right, cancel.left - 10);
        EXPECT_EQ(list.left, 10);
        EXPECT_EQ(list.right, client.right - 10);
        EXPECT_EQ(list.bottom, ok.top - 10);
        user::Click(d, IDCANCEL);
    }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(MyListDialog(nullptr, L"Integration Method", L"Choose the method of the run:", texts, SWP_NOZORDER), -1);
    EXPECT_TRUE(driver.Problems().empty());
}

// Restores the library's current font and colour after a test.
class SupportTextInput : public ::testing::Test {
protected:
    // Both are state of the library that a confirmed dialog changes, so they are saved as they
    // were before the test.
    void SetUp() override {
        savedFont_ = SupportCurrentFont();
        savedColor_ = SupportFontColor();
    }
    void TearDown() override {
        SupportCurrentFont() = savedFont_;
        SupportFontColor() = savedColor_;
    }
    LOGFONTW savedFont_{};
    int savedColor_ = 0;
};

TEST_F(SupportTextInput, DriverAnswersGiveTheText) {
    struct Case {
        const char* what;
        const wchar_t* text;
        std::function<void(HWND)> act;
        std::wstring result;
    };
    // Text goes in through WithCrLf, so line ends can differ between text and result even when the
    // user only presses OK.
    const Case cases[] = {
        {"CR and CR LF lines come back with CR LF", L"a\rb\r\nc",
         [](HWND d) {
             // The field breaks lines at CR LF; the lone CR after a was converted before, so three
             // lines are counted.
             EXPECT_EQ(SendDlgItemMessageW(d, IDC_SUPPORT_TEXT, EM_GETLINECOUNT, 0, 0), 3);
             user::Click(d, IDOK);
         },
         L"a\r\nb\r\nc"},
        {"LF lines too", L"x\ny\n", [](HWND d) { user::Click(d, IDOK); }, L"x\r\ny\r\n"},
        {"typed over", L"old",
         [](HWND d) {
             user::SetText(d, IDC_SUPPORT_TEXT, L"new text");
             user::Click(d, IDOK);
         },
         L"new text"},
        {"cancelled", L"kept",
         [](HWND d) {
             user::SetText(d, IDC_SUPPORT_TEXT, L"lost");
             user::Click(d, IDCANCEL);
         },
         L"(null)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUiDriver driver;
        driver.Dialog(L"Comment", {c.act});
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(Or(MyTextInputDialog(nullptr, L"Comment", c.text)), c.result);
        EXPECT_TRUE(driver.Problems().empty());
    }
}

TEST_F(SupportTextInput, TwoAnswersShareOneText) {
    ScriptedUiDriver driver;
    // An empty and a null title both leave the template's caption, so both calls are scripted
    // under the same name.
    driver.Dialog(L"Text input", {[](HWND d) { user::Click(d, IDOK); }})
        .Dialog(L"Text input", {[](HWND d) { user::Click(d, IDOK); }});
    platform::UiDriverScope scope(&driver);
    // Both answers are the library's one shared result text, which a second
    // answer overwrites; the first answer's pointer is not read after it.
    const wchar_t* first = MyTextInputDialog(nullptr, L"", L"one");
    ASSERT_NE(first, nullptr);
    // Compares addresses: the answer is the shared buffer itself, not a copy.
    EXPECT_EQ(first, SupportResultText().GetString());
    EXPECT_EQ(std::wstring(first), L"one");
    const wchar_t* second = MyTextInputDialog(nullptr, nullptr, L"two");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, SupportResultText().GetString());
    EXPECT_EQ(std::wstring(second), L"two");
}

TEST_F(SupportTextInput, TheFontAndColourComeInAndGoBack) {
    // An empty face name counts as no current font, so MyTextInputDialog does not call SetFont and
    // the defaults apply.
    SupportCurrentFont() = LOGFONTW{};
    SupportFontColor() = 0x00FF00;
    LOGFONTW chosen{};
    // 24 pixels at 96 per inch are 24 x 72 / 96 = 18 points, the number expected in the
    // description.
    chosen.lfHeight = -24;
    chosen.lfWeight = FW_BOLD;
    std::wcsncpy(chosen.lfFaceName, L"DejaVu Sans", LF_FACESIZE - 1);
    ScriptedUiDriver driver;
    driver
        .Dialog(L"Text input",
                {[](HWND d) {
                     // Without a current font the dialog's own: 12 points of its default face.
                     EXPECT_EQ(user::Text(d, IDC_SUPPORT_FONT_DESCRIPTION), L"Times New Roman 12");
                     // The click opens the modal font dialog inside this step, answered by the
                     // Font entry of the script; the next step sees the description that ApplyFont
                     // has rewritten.
                     user::Click(d, IDC_SUPPORT_CHANGE_FONT);
                 },
                 [](HWND d) {
                     EXPECT_EQ(user::Text(d, IDC_SUPPORT_FONT_DESCRIPTION), L"DejaVu Sans 18");
                     user::Click(d, IDOK);
                 }})
        .Font(chosen, 0x0000FF);
    platform::UiDriverScope scope(&driver);
    EXPECT_NE(MyTextInputDialog(nullptr, nullptr, L"text"), nullptr);
    EXPECT_EQ(std::wstring(SupportCurrentFont().lfFaceName), L"DejaVu Sans");
    EXPECT_EQ(SupportCurrentFont().lfHeight, -24);
    EXPECT_EQ(SupportFontColor(), 0x0000FF);
    EXPECT_TRUE(driver.Problems().empty());

    // The next dialog starts in that font; a cancelled one changes nothing.
    ScriptedUiDriver again;
    again.Dialog(L"Text input", {[](HWND d) {
        EXPECT_EQ(user::Text(d, IDC_SUPPORT_FONT_DESCRIPTION), L"DejaVu Sans 18");
        user::Click(d, IDC_SUPPORT_CHANGE_FONT);
    }, [](HWND d) { user::Click(d, IDCANCEL); }}).Font(LOGFONTW{}, 0x123456);
    platform::UiDriverScope scope2(&again);
    // The font dialog was answered with another font and colour, but Cancel keeps these inside the
    // dialog object, which ends with the call.
    EXPECT_EQ(MyTextInputDialog(nullptr, nullptr, L"text"), nullptr);
    EXPECT_EQ(std::wstring(SupportCurrentFont().lfFaceName), L"DejaVu Sans");
    EXPECT_EQ(SupportFontColor(), 0x0000FF);
}

TEST(SupportChooseColor, DriverAnswersGiveTheColourAndKeepTheCustomColours) {
    const wchar_t* section = L"tools\\graph editor\\colors";
    // The profile outlives the test: it starts without stored colours.
    SupportApp().WriteProfileString(section, nullptr, nullptr);
    struct Case {
        const char* what;
        bool ok;
        int result;
        int storedColor5;  // -1: not written
    };
    // The order matters: the cancelled case expects no stored colour, and the confirmed one writes
    // all sixteen to the profile.
    const Case cases[] = {{"cancelled writes nothing", false, 0x336699, -1},
                          {"chosen", true, 0x00AA00, 16777215}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUiDriver driver;
        // The script picks a colour and leaves the custom colours alone, so white, 0xFFFFFF =
        // 16777215, is written for them.
        if (c.ok) driver.Color(0x00AA00);
        else driver.CancelColor();
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(MyChooseColor(0x336699), c.result);
        // The default -1 differs from the stored white, so it shows a missing entry.
        EXPECT_EQ(static_cast<int>(SupportApp().GetProfileInt(section, L"color5", -1)), c.storedColor5);
    }
}

// The library as the host loads it carries the exports and shows its own
// dialogs, with their icons, from its own resources.
TEST(SupportDialogExports, TheLibraryShowsItsOwnDialogs) {
    // RTLD_LOCAL keeps the library's symbols out of the global scope, so the call below goes
    // through dlsym to the loaded library and not to code linked into the test.
    void* library = dlopen(SUPPORT_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // Found by plain name, which needs the C linkage of the exports; a C++ name would be mangled.
    for (const char* name : {"SetAllowMessageBox", "GetAllowMessageBox", "MyMessageBox", "MyQuestionDialog",
                             "MyTextInputDialog", "MyListDialog", "MyChooseColor"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    using ListDialog = int (*)(HWND, const wchar_t*, const wchar_t*, const wchar_t* const*, int);
    // dlsym gives an untyped pointer; the alias must be kept equal to the signature of
    // MyListDialog by hand, as the compiler cannot check it.
    auto list = reinterpret_cast<ListDialog>(dlsym(library, "MyListDialog"));
    ASSERT_NE(list, nullptr);
    const wchar_t* texts[] = {L"one", L"two", nullptr};
    ScriptedUiDriver driver;
    driver.Dialog(L"From the library", {[](HWND d) {
        // The two icons are set by ShowSupportDialogIcons; a handle other than 0 shows that they
        // were found and loaded.
        EXPECT_NE(SendDlgItemMessageW(d, IDC_SUPPORT_ICON, STM_GETICON, 0, 0), 0);
        EXPECT_NE(SendMessageW(d, WM_GETICON, ICON_BIG, 0), 0);
        user::SelectListBoxItem(d, IDC_SUPPORT_LIST, 1);
        user::Click(d, IDOK);
    }});
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(list(nullptr, L"From the library", L"", texts, SWP_NOZORDER), 1);
    }
    EXPECT_TRUE(driver.Problems().empty());
    dlclose(library);
}

}  // namespace
