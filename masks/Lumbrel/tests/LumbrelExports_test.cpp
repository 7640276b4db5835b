// The motion-profile library loaded by path as the host loads it and driven
// through its exports: texts set and generated, the built-in icon and the
// empty heading, the wizard run through the UI driver; the ready message and
// the name test in the test's own copy of the library.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "lumbrel/Lumbrel.h"
#include "lumbrel/LumbrelExports.h"
#include "lumbrel/WendrixSheet.h"
#include "platform/dlgres.h"
#include "platform/messages.h"
#include "platform/modules.h"
#include "platform/uidriver.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "testing/MaskLibrary.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

using SetText = void (*)(const char*);
using GetText = const char* (*)();
using Void = void (*)();

// The library is loaded once and shared by the tests of this suite, so the document inside it
// carries over from one test to the next. A test that depends on particular texts has to set them
// itself.
class LumbrelModule : public ::testing::Test {
protected:
    static void SetUpTestSuite() { module = testing_support::LoadModuleBesideTests("Lumbrel.so"); }
    // Clearing the handle after FreeLibrary keeps a freed module from passing the check in SetUp.
    static void TearDownTestSuite() {
        if (module) FreeLibrary(module);
        module = nullptr;
    }
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a library that did not load
    // is reported once per test and no export is looked up through a null handle.
    void SetUp() override { ASSERT_NE(module, nullptr); }

    // F is the function pointer type the caller names. The compiler cannot compare it with the
    // real export, so it must match the export's signature exactly.
    template <class F>
    static F Export(const char* name) {
        return testing_support::ModuleExport<F>(module, name);
    }
    // Copies the returned text at once, because the library's pointer is good only until the next
    // get. Tests that compare two texts can therefore hold both results.
    static std::string Get(const char* name) {
        const char* text = Export<GetText>(name)();
        // EXPECT is used because GoogleTest's fatal assertions need a function that returns void.
        // After a null the function goes on and returns an empty string.
        EXPECT_NE(text, nullptr) << name;
        return text ? text : "";
    }
    // The pointer is handed on as it is, null included, which the test of the element texts uses.
    static void Set(const char* name, const char* text) { Export<SetText>(name)(text); }
    static std::string Golden(const std::string& name) {
        return testing_support::ReadFileBytes(testing_support::TestDataFile(__FILE__, "golden/" + name));
    }

    // Static because SetUpTestSuite runs without a fixture object and GoogleTest makes a new
    // fixture object for each test.
    static HMODULE module;
};

HMODULE LumbrelModule::module = nullptr;

TEST_F(LumbrelModule, ExportsTheTenFunctionsOfTheMaskInterface) {
    // The names are looked up in their plain form, so an export with a C++-mangled name would
    // count as absent.
    for (const char* name : {"GetTarskIconText", "GetTarskTypeText", "GetTarskImplementationText",
                             "GetTarskHeadingText", "SetTarskTypeText", "SetTarskImplementationText",
                             "SetTarskHeadingText", "CloseEditor", "ShowEditor", "RegisterReadyMessage"}) {
        EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
    }
    // These two names must stay absent: a lookup that finds either of them fails the test.
    for (const char* name : {"GetFullTarskText", "SetTarskIconText"}) {
        EXPECT_EQ(GetProcAddress(module, name), nullptr) << name;
    }
}

// Each profile's texts are set and read back through the same document. The profiles follow one
// another without a reset, so a setting left over from the previous profile would show up as a
// difference from the golden text.
TEST_F(LumbrelModule, ElementTextsGoThroughTheDocument) {
    for (const char* profile : {"every_law", "external_input", "time_events_with_on_off", "late_start"}) {
        SCOPED_TRACE(profile);
        const std::string type = Golden(std::string(profile) + ".type");
        const std::string implementation = Golden(std::string(profile) + ".impl");
        Set("SetTarskTypeText", type.c_str());
        Set("SetTarskImplementationText", implementation.c_str());
        // Setting a heading has to be accepted but leave no trace: the heading read further down
        // is still empty.
        Set("SetTarskHeadingText", "ignored");
        // No wizard is open at this point, so CloseEditor must return without disturbing the texts
        // just set.
        Export<Void>("CloseEditor")();
        EXPECT_EQ(Get("GetTarskTypeText"), type);
        // For late_start the implementation text is not compared as a whole; only the condition
        // that ends its first region at 1 s is looked for.
        if (std::string(profile) != "late_start") {
            EXPECT_EQ(Get("GetTarskImplementationText"), implementation);
        } else {
            // Read back, the profile starts at 0 s.
            EXPECT_NE(Get("GetTarskImplementationText").find("\t\t\tif modTime < 1 then\n"), std::string::npos);
        }
        EXPECT_EQ(Get("GetTarskHeadingText"), "");
    }
    // A null text is the empty text: a type text without ports, an
    // implementation text that leaves the regions and gives position only.
    Set("SetTarskTypeText", nullptr);
    Set("SetTarskImplementationText", nullptr);
    // The ports of late_start, the last profile of the loop, must be gone. What remains is the one
    // output the empty implementation text leaves on, under its default name "position".
    EXPECT_EQ(Get("GetTarskTypeText"), "type 'Wendrix'\n ports\n\tsignal real out position;\nend;\n");
}

TEST_F(LumbrelModule, TextsAreUtf8AndAReturnedTextLastsUntilTheNextGet) {
    // The two bytes C3 A4 are the UTF-8 form of one letter. They have to come back as the same two
    // bytes after passing through the document.
    Set("SetTarskTypeText", "\tsignal real in h\xC3\xA4he;\n");
    const std::string type = Get("GetTarskTypeText");
    EXPECT_NE(type.find("\tsignal real in h\xC3\xA4he;\n"), std::string::npos);

    // The raw pointer is kept here instead of going through Get, since the lifetime of the
    // returned text is what is being tested. The copy in the next line must be taken before
    // another get.
    const char* icon = Export<GetText>("GetTarskIconText")();
    const std::string first = icon;
    EXPECT_EQ(first.size(), 505u);
    // With 17 line feeds and a semicolon as the last character, the icon text has 18 lines and no
    // line feed at its end.
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 17);
    EXPECT_EQ(first.back(), ';');
    Export<GetText>("GetTarskTypeText")();
    EXPECT_STRNE(icon, first.c_str()) << "the next get replaces the text";
    EXPECT_EQ(Get("GetTarskIconText"), first);
}

TEST_F(LumbrelModule, TheWizardRunsModallyAndKeepsTheProfile) {
    const std::string implementation = Golden("three_regions.impl");
    Set("SetTarskTypeText", Golden("three_regions.type").c_str());
    Set("SetTarskImplementationText", implementation.c_str());
    // The second round shows that the guard against a nested ShowEditor is lifted again when the
    // wizard closes; otherwise no sheet would appear and the script would stay unfinished.
    for (int round = 0; round < 2; ++round) {
        platform::ScriptedUiDriver driver;
        int inner = 0;
        // The script has a single step. The nested ShowEditor must return before the Cancel click,
        // as the sheet is still open then, and a second wizard would add a second event to the
        // driver's list.
        driver.Dialog(L"", {[&](HWND sheet) {
            Export<Void>("ShowEditor")();  // from inside: returns at once
            ++inner;
            platform::user::Click(sheet, IDCANCEL);
        }});
        platform::UiDriverScope scope(&driver);
        // The call returns only after the scripted Cancel has closed the sheet, so the driver's
        // record and the inner counter can be read right behind it.
        Export<Void>("ShowEditor")();
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_EQ(driver.Events().size(), 1u) << "one wizard shown";
        EXPECT_EQ(inner, 1);
    }
    EXPECT_EQ(Get("GetTarskImplementationText"), implementation) << "the profile stays between two wizards";
}

// No texts are set here, so the wizard works on the document as the module holds it. At least one
// output must be on in it, because Next with no output chosen brings up an error box.
TEST_F(LumbrelModule, FinishPostsOneReadyMessageAndCancelNone) {
    using Register = void (*)(HWND, UINT, WPARAM, LPARAM);
    const HWND host =
        CreateWindowExW(0, WC_STATIC, L"host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    constexpr UINT kReady = 0xC555;
    Export<Register>("RegisterReadyMessage")(host, kReady, 1, 2);
    // The second registration replaces the first: one Finish must give one message carrying 8 and
    // 9, not two messages and not 1 and 2.
    Export<Register>("RegisterReadyMessage")(host, kReady, 8, 9);
    // Finish comes first and its message is taken from the queue in that round, so the count of 0
    // expected for Cancel is not disturbed. The registration itself stays in force for both
    // rounds.
    for (int button : {ID_WIZFINISH, IDCANCEL}) {
        SCOPED_TRACE(button);
        platform::ScriptedUiDriver driver;
        // Each function is one step of the script: two clicks on Next lead to the third page,
        // where the button under test is clicked.
        driver.Dialog(L"", {[](HWND sheet) { platform::user::Click(sheet, ID_WIZNEXT); },
                            [](HWND sheet) { platform::user::Click(sheet, ID_WIZNEXT); },
                            [button](HWND sheet) { platform::user::Click(sheet, button); }});
        {
            // The inner block ends the scope before the results are checked, so the driver is
            // installed only while the wizard runs.
            platform::UiDriverScope scope(&driver);
            Export<Void>("ShowEditor")();
        }
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(driver.Problems().empty());
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        EXPECT_EQ(testing_support::TakePostedMessages(host, kReady, &wParam, &lParam), button == ID_WIZFINISH ? 1 : 0);
        if (button == ID_WIZFINISH) {
            EXPECT_EQ(wParam, 8u) << "the last registration's values";
            EXPECT_EQ(lParam, 9);
        }
    }
    // The registration is withdrawn before the window is destroyed, since the module lives on and
    // later tests run its wizard too.
    Export<Register>("RegisterReadyMessage")(nullptr, 0, 0, 0);
    DestroyWindow(host);
}

TEST_F(LumbrelModule, HelpOpensTheWizardsTopicBesideTheLibrary) {
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"", {[](HWND sheet) { platform::user::Click(sheet, IDHELP); },
                        [](HWND sheet) {
                            // F1 reaches a window as WM_HELP with a pointer to a HELPINFO.
                            // SendMessageW returns only after the message is handled, so the
                            // structure may live on the stack; only its size is filled in.
                            HELPINFO info{};
                            info.cbSize = sizeof info;
                            SendMessageW(sheet, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
                        },
                        [](HWND sheet) { platform::user::Click(sheet, IDCANCEL); }});
    {
        platform::UiDriverScope scope(&driver);
        Export<Void>("ShowEditor")();
    }
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    const std::string library = platform::ModulePath(module);
    // The path is compared as plain text with its ".." unresolved. A library at /a/b/Lumbrel.so is
    // expected to open /a/b/../Help/veltra.chm followed by the topic.
    const std::wstring expected = platform::Utf8ToWide(library.substr(0, library.rfind('/'))) +
                                  L"/../Help/veltra.chm::/toolboxes/motion_profile_wizard.htm";
    int opened = 0;
    for (const platform::UiEvent& event : driver.Events()) {
        // The driver also records the dialog itself, so other kinds of events are passed over.
        if (event.kind != platform::UiEvent::Kind::ShellOpen) continue;
        ++opened;
        EXPECT_EQ(event.caption, L"open");
        EXPECT_EQ(event.text, expected);
    }
    // Without this count the loop would pass even if nothing had been opened.
    EXPECT_EQ(opened, 2) << "the Help button and F1";
}

// Calls PostReadyMessage directly, without a wizard. The registration used here belongs to the
// copy linked into the test and is separate from that of the loaded module.
TEST(LumbrelReadyMessage, PostedToALiveWindowOnly) {
    const HWND window =
        CreateWindowExW(0, WC_STATIC, L"host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    constexpr UINT kMessage = 0xC321;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    RegisterReadyMessage(window, kMessage, 3, 4);
    // The negative value checks that the last parameter keeps its sign on its way through the
    // registration and the queue.
    RegisterReadyMessage(window, kMessage, 17, -4);
    lumbrel::PostReadyMessage();
    EXPECT_EQ(testing_support::TakePostedMessages(window, kMessage, &wParam, &lParam), 1);
    EXPECT_EQ(wParam, 17u) << "the last registration counts";
    EXPECT_EQ(lParam, -4);

    // The registration still names this window after it is destroyed, so the next post has to
    // notice that the window no longer exists.
    DestroyWindow(window);
    lumbrel::PostReadyMessage();
    EXPECT_EQ(testing_support::TakePostedMessages(nullptr, kMessage, &wParam, &lParam), 0) << "a window that is gone gets nothing";
    RegisterReadyMessage(nullptr, 0, 0, 0);
}

TEST(LumbrelReadyMessage, ATextArrivesAsUtf8) {
    SetTarskTypeText("\tsignal real in h\xC3\xA4he;\n");
    // The two UTF-8 bytes of the letter arrive as the single wide character U+00E4.
    EXPECT_STREQ(lumbrel::WizardDocument().GetExternalInputName(), L"h\u00e4he");
    // A null type text has no ports, so the external input read before must be switched off again.
    SetTarskTypeText(nullptr);
    EXPECT_EQ(lumbrel::WizardDocument().GetUseExternalInput(), 0);
}

TEST(LumbrelSheet, NamesAndHistory) {
    struct Case {
        const wchar_t* name;
        int ok;
        const wchar_t* message;
    };
    // The reserved words are compared with regard to case: "time" is refused and "Time" passes.
    // White space is not trimmed but refused, with its own message: "hold " is not reported as an
    // invalid name. Null and the empty name get the same answer.
    const Case cases[] = {
        {L"position", 1, L""},
        {L"hold", 1, L""},
        {L"Time", 1, L""},
        {L"time", 0, L"\"time\" is a reserved word."},
        {L"Reset", 0, L"\"Reset\" is a reserved word."},
        {L"dll", 0, L"\"dll\" is a reserved word."},
        {L"ran", 0, L"\"ran\" is a reserved word."},
        {L"hold ", 0, L"White space is not allowed in \"hold \"."},
        {L"a\tb", 0, L"White space is not allowed in \"a\tb\"."},
        {L"", 0, L"No Input Name is given."},
        {nullptr, 0, L"No Input Name is given."},
        // Characters of the submodel text's syntax end or change the
        // statement the name stands in.
        {L"v;x", 0, L"\"v;x\" is not a valid name: a name holds letters, digits and \"_\" and does not start with a digit."},
        {L"a%b", 0, L"\"a%b\" is not a valid name: a name holds letters, digits and \"_\" and does not start with a digit."},
        {L"it's", 0, L"\"it's\" is not a valid name: a name holds letters, digits and \"_\" and does not start with a digit."},
        {L"\"v\"", 0, L"\"\"v\"\" is not a valid name: a name holds letters, digits and \"_\" and does not start with a digit."},
        {L"x-y", 0, L"\"x-y\" is not a valid name: a name holds letters, digits and \"_\" and does not start with a digit."},
        {L"2nd", 0, L"\"2nd\" is not a valid name: a name holds letters, digits and \"_\" and does not start with a digit."},
        {L"_v2", 1, L""},
        {L"Weg\u00e4", 1, L""},
    };
    for (const Case& c : cases) {
        // A new message for each case, so that a text left from a refused name cannot stand in for
        // the empty one expected after an accepted name.
        MyString message;
        EXPECT_EQ(lumbrel::CWendrixSheet::CheckName(c.name, &message), c.ok);
        EXPECT_STREQ(message.Text(), c.message);
    }

    lumbrel::Lumbrel doc;
    // The sheet is never shown in this test: the page history and the page size work without a
    // window.
    lumbrel::CWendrixSheet sheet(&doc, L"Lumbrel");
    EXPECT_EQ(sheet.GetDocument(), &doc);
    EXPECT_EQ(sheet.PopPage(), lumbrel::kStartPageId);
    // The history is last in, first out: after start and settings are pushed, the pops give
    // settings, then start, then start again as the answer of an empty history.
    sheet.PushPage(lumbrel::kStartPageId);
    sheet.PushPage(lumbrel::kSettingsPageId);
    EXPECT_EQ(sheet.PopPage(), lumbrel::kSettingsPageId);
    EXPECT_EQ(sheet.PopPage(), lumbrel::kStartPageId);
    EXPECT_EQ(sheet.PopPage(), lumbrel::kStartPageId) << "an empty history gives the first page";

    int width = 0, height = 0;
    EXPECT_EQ(sheet.HasPageSize(), 0);
    sheet.GetPageSize(&width, &height);
    // A size of -1 by -1 stands for none recorded yet, in step with HasPageSize returning 0.
    // GetPageSize overwrites both values even then.
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);
    sheet.SetPageSize(300, 200);
    sheet.GetPageSize(&width, &height);
    EXPECT_EQ(sheet.HasPageSize(), 1);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 200);
}

TEST(LumbrelSheet, AResizeKeepsTheButtonsAtTheBottomRightAndGrowsThePage) {
    lumbrel::Lumbrel doc;
    lumbrel::CWendrixSheet sheet(&doc, L"Lumbrel");
    struct Corner {
        int right = 0, bottom = 0;
    };
    // Gives the distance from a control's right and bottom edges to those of the client area.
    // GetWindowRect answers in screen coordinates, so the rectangle is first mapped into the
    // window as two points. With a client area 400 wide and a button ending at 390, right is 10.
    auto corner = [](HWND window, HWND control) {
        RECT client{}, r{};
        GetClientRect(window, &client);
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        return Corner{client.right - r.right, client.bottom - r.bottom};
    };
    Corner before, after;
    int pageWidthBefore = 0, pageWidthAfter = 0;
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"", {[&](HWND window) {
                            before = corner(window, GetDlgItem(window, IDCANCEL));
                            RECT page{};
                            GetWindowRect(sheet.GetActivePage()->GetSafeHwnd(), &page);
                            pageWidthBefore = page.right - page.left;
                            RECT frame{};
                            GetWindowRect(window, &frame);
                            // SWP_NOMOVE and SWP_NOZORDER make the call ignore the zero position
                            // and the null window, so only the size changes. The frame grows by
                            // 120 and 80, and the client area grows with it.
                            SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + 120,
                                         frame.bottom - frame.top + 80, SWP_NOMOVE | SWP_NOZORDER);
                        },
                        [&](HWND window) {
                            // Measured in a second step of the script, after the step that changed
                            // the size has ended.
                            after = corner(window, GetDlgItem(window, IDCANCEL));
                            RECT page{};
                            GetWindowRect(sheet.GetActivePage()->GetSafeHwnd(), &page);
                            pageWidthAfter = page.right - page.left;
                            platform::user::Click(window, IDCANCEL);
                        }});
    {
        platform::UiDriverScope scope(&driver);
        sheet.DoModal();
    }
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);
    // The page must take up the whole 120 the frame gained; its height is not compared.
    EXPECT_EQ(pageWidthAfter, pageWidthBefore + 120);
    // The window is gone once DoModal has returned, so the size must have been stored in the sheet
    // object.
    EXPECT_EQ(sheet.HasPageSize(), 1) << "the active page recorded its new size";
}

}  // namespace
