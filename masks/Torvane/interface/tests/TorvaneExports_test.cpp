// The motor mask library loaded by path as the host loads it, driven through
// its exports: the element texts, the one editor, the ready message and the
// text handed out.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "foundation/Configuration.h"
#include "host/HostModel.h"
#include "platform/menu.h"
#include "platform/modules.h"
#include "platform/uidriver.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "platform/wnd.h"
#include "platform/files.h"
#include "platform/tabview.h"
#include "testing/TempDir.h"
#include "testing/MaskLibrary.h"
#include "testing/ScriptedUiDriver.h"

namespace {

using SetText = void (*)(const char*);
using Show = int (*)();
using Register = void (*)(HWND, UINT, WPARAM, LPARAM);
using GetText = const char* (*)();
using Close = void (*)();

constexpr const wchar_t* kCaption = L"Veltra Servo Motor Editor";

class Torvane : public ::testing::Test {
protected:
    static void SetUpTestSuite() { module = testing_support::LoadModuleBesideTests("Torvane.so"); }
    static void TearDownTestSuite() {
        if (module) FreeLibrary(module);
        module = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(module, nullptr);
        SetTexts("", "", "", "");
    }
    void TearDown() override {
        Export<Close>("CloseEditor")();
        Export<Register>("RegisterReadyMessage")(nullptr, 0, 0, 0);
        EXPECT_TRUE(EditorWindows().empty());
    }

    template <class F>
    static F Export(const char* name) {
        return testing_support::ModuleExport<F>(module, name);
    }
    static void SetTexts(const char* type, const char* icon, const char* heading, const char* implementation) {
        Export<SetText>("SetTarskTypeText")(type);
        Export<SetText>("SetTarskIconText")(icon);
        Export<SetText>("SetTarskHeadingText")(heading);
        Export<SetText>("SetTarskImplementationText")(implementation);
    }
    static int ShowEditor() { return Export<Show>("ShowEditor")(); }
    static const char* FullText() { return Export<GetText>("GetFullTarskText")(); }
    // The editor windows that exist, shown or hidden.
    static std::vector<HWND> EditorWindows() { return testing_support::WindowsCaptioned(kCaption); }
    static HWND TheEditor() {
        const std::vector<HWND> windows = EditorWindows();
        EXPECT_EQ(windows.size(), 1u);
        return windows.empty() ? nullptr : windows[0];
    }

    static HMODULE module;
};

HMODULE Torvane::module = nullptr;

TEST_F(Torvane, ExportsTheNineFunctionsOfTheMotorMask) {
    for (const char* name : {"SetTarskTypeText", "SetTarskIconText", "SetTarskHeadingText", "SetTarskImplementationText",
                             "ShowEditor", "RegisterReadyMessage", "GetFullTarskText", "GetTarskHeadingText",
                             "CloseEditor"})
        EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
    for (const char* name : {"GetTarskIconText", "GetTarskTypeText", "GetTarskImplementationText", "GetPasteInParent",
                             "SetModelFilename", "DeleteContents"})
        EXPECT_EQ(GetProcAddress(module, name), nullptr) << name;
    EXPECT_STREQ(Export<GetText>("GetTarskHeadingText")(), "");
}

TEST_F(Torvane, TheJoinedTextsChooseTheResultAndANullTextKeepsTheEarlierOne) {
    EXPECT_EQ(ShowEditor(), 1) << "all four texts empty";
    SetTexts("em", "p", "t", "y");
    EXPECT_EQ(ShowEditor(), 1) << "the texts joined read \"empty\"";
    Export<SetText>("SetTarskTypeText")("M\xC3\xB6tor = ");
    EXPECT_LT(ShowEditor(), 0) << "no motor can be found or added for the text";
    Export<SetText>("SetTarskTypeText")(nullptr);
    EXPECT_LT(ShowEditor(), 0) << "a null text keeps the earlier one";
    Export<SetText>("SetTarskTypeText")("em");
    EXPECT_EQ(ShowEditor(), 1);
    EXPECT_EQ(EditorWindows().size(), 1u);
}

TEST_F(Torvane, ANewEditorReplacesAShownOrAHiddenOne) {
    ASSERT_EQ(ShowEditor(), 1);
    const HWND first = TheEditor();
    EXPECT_TRUE(IsWindowVisible(first));
    ASSERT_EQ(ShowEditor(), 1);
    EXPECT_FALSE(IsWindow(first));
    const HWND second = TheEditor();
    EXPECT_TRUE(IsWindowVisible(second));

    ASSERT_TRUE(platform::user::Click(second, IDCANCEL));
    EXPECT_TRUE(IsWindow(second)) << "Cancel hides the window";
    EXPECT_FALSE(IsWindowVisible(second));
    ASSERT_EQ(ShowEditor(), 1);
    EXPECT_FALSE(IsWindow(second));
    EXPECT_TRUE(IsWindowVisible(TheEditor()));

    Export<Close>("CloseEditor")();
    EXPECT_TRUE(EditorWindows().empty());
    Export<Close>("CloseEditor")();
}

TEST_F(Torvane, OkPostsTheLastRegisteredMessageWithItsParameters) {
    host::NotifyWindow notify;
    const auto registerReady = Export<Register>("RegisterReadyMessage");
    registerReady(notify.Handle(), WM_APP + 1, static_cast<WPARAM>(0x100000001ull), static_cast<LPARAM>(-0x300000000ll));
    const WPARAM wParam = static_cast<WPARAM>(0xFEDCBA9876543210ull);
    const LPARAM lParam = static_cast<LPARAM>(0x700000005ll);
    registerReady(notify.Handle(), WM_APP + 2, wParam, lParam);

    EXPECT_EQ(FullText(), nullptr) << "no editor yet";
    ASSERT_EQ(ShowEditor(), 1);
    const HWND editor = TheEditor();
    const char* before = FullText();
    ASSERT_NE(before, nullptr);
    EXPECT_STREQ(before, "") << "no motor selected yet";
    notify.Pump();
    EXPECT_TRUE(notify.Messages().empty());

    CMenu* menu = CWnd::FromHandle(editor)->GetMenu();
    ASSERT_NE(menu, nullptr) << "the window has its menu bar";
    EXPECT_EQ(menu->GetMenuItemCount(), 5);
    ASSERT_NE(menu->GetSubMenu(0), nullptr);
    EXPECT_EQ(menu->GetSubMenu(0)->GetMenuItemID(6), static_cast<UINT>(IDOK)) << "File, OK";

    ASSERT_TRUE(platform::user::Click(editor, IDOK));
    EXPECT_FALSE(IsWindowVisible(editor)) << "OK hides the window";
    EXPECT_TRUE(IsWindow(editor));
    ASSERT_TRUE(notify.WaitForMessages(1, 5000));
    notify.Pump();
    const auto messages = notify.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, static_cast<UINT>(WM_APP + 2));
    EXPECT_EQ(messages[0].wParam, wParam);
    EXPECT_EQ(messages[0].lParam, lParam);

    const char* after = FullText();
    ASSERT_NE(after, nullptr) << "the hidden editor still answers";
    EXPECT_STREQ(after, "");
    Export<Close>("CloseEditor")();
    EXPECT_EQ(FullText(), nullptr);
    EXPECT_STREQ(after, "") << "the text handed out stays readable";

    // Cancel posts nothing; without a registered window OK posts nothing.
    notify.ClearMessages();
    ASSERT_EQ(ShowEditor(), 1);
    ASSERT_TRUE(platform::user::Click(TheEditor(), IDCANCEL));
    registerReady(nullptr, WM_APP + 3, 1, 2);
    ASSERT_EQ(ShowEditor(), 1);
    ASSERT_TRUE(platform::user::Click(TheEditor(), IDOK));
    EXPECT_FALSE(notify.WaitForMessages(1, 100));
}

// Each loaded library keeps its own statics: a copy loaded beside the first
// holds an editor of its own, and unloading it takes its editor along.
TEST_F(Torvane, EachLoadedCopyHasItsOwnEditorWhichGoesWhenItIsUnloaded) {
    testing_support::TempDir dir;
    MyString folder;
    GetExecutableDirectory(folder);
    const std::string copy = dir.file("TorvaneCopy.so");
    std::filesystem::copy_file(platform::WideToUtf8(folder.GetString()) + "/Torvane.so", copy);
    HMODULE other = LoadLibraryW(platform::Utf8ToWide(copy).c_str());
    ASSERT_NE(other, nullptr) << platform::LastModuleError();
    ASSERT_NE(other, module);
    auto otherShow = reinterpret_cast<Show>(GetProcAddress(other, "ShowEditor"));
    auto otherText = reinterpret_cast<GetText>(GetProcAddress(other, "GetFullTarskText"));
    ASSERT_TRUE(otherShow && otherText);

    ASSERT_EQ(ShowEditor(), 1);
    EXPECT_EQ(otherText(), nullptr) << "the copy has no editor yet";
    ASSERT_EQ(otherShow(), 1);
    EXPECT_EQ(EditorWindows().size(), 2u) << "one editor per library";
    Export<Close>("CloseEditor")();
    EXPECT_EQ(EditorWindows().size(), 1u);
    EXPECT_NE(otherText(), nullptr) << "closing one library's editor leaves the other's";

    FreeLibrary(other);
    EXPECT_TRUE(EditorWindows().empty()) << "the copy's editor went with it";
}

// Every file under the configuration folder with its bytes: the registry's
// store lives there.
std::map<std::string, std::string> ConfigurationFiles() {
    std::map<std::string, std::string> files;
    const std::string folder = platform::ConfigurationFolder();
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (!entry.is_regular_file()) continue;
        std::string bytes;
        platform::ReadWholeFile(entry.path().string(), &bytes);
        files[entry.path().string()] = bytes;
    }
    return files;
}

std::wstring Caption(HWND window) {
    wchar_t caption[128] = {};
    GetWindowTextW(window, caption, 128);
    return caption;
}

std::wstring MenuText(HWND window, int position) {
    CMenu* menu = CWnd::FromHandle(window)->GetMenu();
    if (!menu) return L"";
    CString text;
    menu->GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
    return std::wstring(text.GetString());
}

constexpr UINT kOptionsCommand = 32771;
constexpr int kEnglish = 1012;
constexpr int kDutch = 1013;
constexpr int kGerman = 1015;

// The options dialog run from the editor's menu: the steps in it, then OK
// or Cancel; what the dialog showed when it opened.
platform::UiEvent RunOptions(HWND editor, int choice, int button) {
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"", {[choice, button](HWND w) {
                            if (choice) platform::user::Click(w, choice);
                            platform::user::Click(w, button);
                        }});
    {
        platform::UiDriverScope scope(&driver);
        SendMessageW(editor, WM_COMMAND, kOptionsCommand, 0);
    }
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    const auto events = driver.Events();
    return events.empty() ? platform::UiEvent{} : events[0];
}

std::vector<HWND> ChildrenWithId(HWND parent, int id);

TEST_F(Torvane, TheOptionsDialogSwitchesTheOpenEditorOnlyAndWritesNothing) {
    ASSERT_EQ(ShowEditor(), 1);
    HWND editor = TheEditor();
    EXPECT_EQ(MenuText(editor, 0), L"&File");
    const auto settingsBefore = ConfigurationFiles();

    // Cancel changes nothing; the dialog opens in English with English on and
    // German disabled.
    platform::ScriptedUiDriver cancelled;
    HWND seen = nullptr;
    int radio = 0;
    bool germanEnabled = true;
    cancelled.Dialog(L"Options", {[&](HWND w) {
                                      seen = w;
                                      radio = platform::user::IsEnabled(w, kEnglish) ? 1 : 0;
                                      germanEnabled = platform::user::IsEnabled(w, kGerman);
                                      EXPECT_EQ(platform::user::Text(w, 1011), L"Language Switch");
                                      EXPECT_EQ(SendMessageW(platform::user::Control(w, kEnglish), BM_GETCHECK, 0, 0),
                                                BST_CHECKED);
                                      platform::user::Click(w, kDutch);
                                      platform::user::Click(w, IDCANCEL);
                                  }});
    {
        platform::UiDriverScope scope(&cancelled);
        SendMessageW(editor, WM_COMMAND, kOptionsCommand, 0);
    }
    EXPECT_TRUE(cancelled.Finished());
    EXPECT_TRUE(cancelled.Problems().empty());
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(radio, 1);
    EXPECT_FALSE(germanEnabled) << "German is never offered";
    EXPECT_EQ(Caption(editor), kCaption) << "Cancel keeps English";

    // Dutch and OK translate the open editor, its menu bar included.
    RunOptions(editor, kDutch, IDOK);
    EXPECT_EQ(Caption(editor), L"Veltra Servomotor-editor");
    EXPECT_EQ(platform::user::Text(editor, IDCANCEL), L"Annuleren");
    EXPECT_EQ(MenuText(editor, 0), L"&Bestand");
    // The search page and the page titles follow; the status is emptied.
    EXPECT_EQ(platform::user::Text(editor, 1044), L"Nu zoeken");
    EXPECT_EQ(platform::user::Text(editor, 1047), L"Zoekresultaat :");
    auto* tabs = static_cast<COXTabViewContainer*>(CWnd::FromHandle(ChildrenWithId(editor, 1007).at(1)));
    EXPECT_EQ(tabs->GetPageTitle(0), L"Tabel");
    EXPECT_EQ(tabs->GetPageTitle(2), L"Zoeken");
    EXPECT_EQ(platform::user::Text(editor, 1010), L"");

    // Opened again, the dialog shows itself in Dutch with Dutch on; Cancel
    // keeps Dutch.
    platform::ScriptedUiDriver again;
    std::wstring englishText;
    int on = 0;
    again.Dialog(L"Opties", {[&](HWND w) {
                                 englishText = platform::user::Text(w, kEnglish);
                                 on = SendMessageW(platform::user::Control(w, kDutch), BM_GETCHECK, 0, 0) == BST_CHECKED;
                                 platform::user::Click(w, IDCANCEL);
                             }});
    {
        platform::UiDriverScope scope(&again);
        SendMessageW(editor, WM_COMMAND, kOptionsCommand, 0);
    }
    EXPECT_TRUE(again.Problems().empty());
    EXPECT_EQ(englishText, L"Engels");
    EXPECT_EQ(on, 1);
    EXPECT_EQ(Caption(editor), L"Veltra Servomotor-editor");

    // English and OK bring the English texts back.
    RunOptions(editor, kEnglish, IDOK);
    EXPECT_EQ(Caption(editor), kCaption);
    EXPECT_EQ(MenuText(editor, 0), L"&File");

    // Dutch again, then the editor ends: the next opening is English.
    RunOptions(editor, kDutch, IDOK);
    ASSERT_TRUE(platform::user::Click(editor, IDOK));
    Export<Close>("CloseEditor")();
    ASSERT_EQ(ShowEditor(), 1);
    editor = TheEditor();
    EXPECT_EQ(MenuText(editor, 0), L"&File");
    EXPECT_EQ(platform::user::Text(editor, IDCANCEL), L"Cancel");
    EXPECT_EQ(ConfigurationFiles(), settingsBefore) << "the choice is never stored";
}

TEST_F(Torvane, SelfRegistrationAnswersWithoutClassesOrWrites) {
    using Answer = int32_t (*)();
    using ClassObject = int32_t (*)(const void*, const void*, void**);
    const auto settingsBefore = ConfigurationFiles();
    EXPECT_EQ(Export<Answer>("DllCanUnloadNow")(), 0);
    EXPECT_EQ(Export<Answer>("DllRegisterServer")(), 0);
    EXPECT_EQ(Export<Answer>("DllUnregisterServer")(), 0);
    const unsigned char classId[16] = {0xF6, 0x2A, 0xF5, 0x99};
    for (const void* id : {static_cast<const void*>(classId), static_cast<const void*>(nullptr)}) {
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(Export<ClassObject>("DllGetClassObject")(id, classId, &object), static_cast<int32_t>(0x80040111u));
        EXPECT_EQ(object, nullptr) << "the out pointer is cleared";
    }
    EXPECT_EQ(Export<ClassObject>("DllGetClassObject")(classId, classId, nullptr), static_cast<int32_t>(0x80040111u));
    EXPECT_EQ(ConfigurationFiles(), settingsBefore);
}

// The language file is the module's own name with ".lan" for ".so", in the
// module's folder, whatever that folder is called; a library without one
// says so and works on in its own texts.
TEST_F(Torvane, TheLanguageFileLiesBesideTheModule) {
    testing_support::TempDir dir;
    MyString folder;
    GetExecutableDirectory(folder);
    const std::string source = platform::WideToUtf8(folder.GetString()) + "/Torvane.so";
    const std::string copyFolder = dir.file("lib.so.d");
    std::filesystem::create_directories(copyFolder);
    const std::string copy = copyFolder + "/Motors.so";
    std::filesystem::copy_file(source, copy);

    struct Case {
        const char* languageFile;  // null: none
        const wchar_t* caption;
        const wchar_t* box;  // null: no message box
    } cases[] = {
        {R"(<Languages><Resource><define IDD_GENERAL_DIALOG="1000"/></Resource>
            <Language name="English" code="GB"><WindowContext name="IDD_GENERAL_DIALOG">
            <ID name="IDD_GENERAL_DIALOG">Motors of the copy</ID></WindowContext></Language></Languages>)",
         L"Motors of the copy", nullptr},
        {nullptr, kCaption, L"No Language File Found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languageFile ? "with a language file" : "without");
        std::filesystem::remove(copyFolder + "/Motors.lan");
        if (c.languageFile) std::ofstream(copyFolder + "/Motors.lan") << c.languageFile;
        HMODULE other = LoadLibraryW(platform::Utf8ToWide(copy).c_str());
        ASSERT_NE(other, nullptr) << platform::LastModuleError();
        platform::ScriptedUiDriver driver;
        if (c.box) driver.MessageBox(IDOK);
        {
            platform::UiDriverScope scope(&driver);
            ASSERT_EQ(reinterpret_cast<Show>(GetProcAddress(other, "ShowEditor"))(), 1);
        }
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(driver.Problems().empty());
        const auto events = driver.Events();
        if (c.box) {
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].text, c.box);
            EXPECT_EQ(events[0].caption, L"Error");
        }
        bool found = false;
        for (HWND w : platform::TopLevelWindows())
            if (Caption(w) == c.caption && IsWindowVisible(w)) found = true;
        EXPECT_TRUE(found);
        reinterpret_cast<Close>(GetProcAddress(other, "CloseEditor"))();
        FreeLibrary(other);
    }
}

// The editor window's pages: the container on the page area holds Grid and
// Plot; a click on a tab shows its page and tells the window, also for the
// page already shown, never while the window is hidden.
struct NotifyRecord {
    HWND from;
    UINT_PTR id;
    int code;
    WPARAM wParam;
};
std::vector<NotifyRecord>& Notifications() {
    static std::vector<NotifyRecord> records;
    return records;
}
WNDPROC g_editorProc = nullptr;
LRESULT CALLBACK RecordingEditorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        Notifications().push_back({header->hwndFrom, header->idFrom, static_cast<int>(header->code), wParam});
    }
    return CallWindowProcW(g_editorProc, hwnd, message, wParam, lParam);
}

// The children of a window with an id, in order.
std::vector<HWND> ChildrenWithId(HWND parent, int id) {
    std::vector<HWND> found;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgCtrlID(child) == id) found.push_back(child);
    return found;
}

RECT ChildRect(HWND parent, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ScreenToClient(parent, &corners[0]);
    ScreenToClient(parent, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

TEST_F(Torvane, TabClicksSwitchPagesAndTellTheVisibleWindowOnly) {
    ASSERT_EQ(ShowEditor(), 1);
    const HWND editor = TheEditor();
    const std::vector<HWND> areas = ChildrenWithId(editor, 1007);
    ASSERT_EQ(areas.size(), 2u) << "the group box and the container";
    const HWND container = areas[1];
    EXPECT_TRUE(IsWindowVisible(container));
    EXPECT_FALSE(IsWindowVisible(areas[0]));
    const RECT box = ChildRect(editor, areas[0]);
    const RECT placed = ChildRect(editor, container);
    EXPECT_EQ(placed.left, box.left);
    EXPECT_EQ(placed.top, box.top);
    EXPECT_EQ(placed.right, box.right);
    EXPECT_EQ(placed.bottom, box.bottom);
    const HWND grid = GetDlgItem(container, 7000);
    const HWND plot = GetDlgItem(container, 7001);
    ASSERT_TRUE(grid && plot);
    EXPECT_TRUE(IsWindowVisible(grid)) << "page 0 is shown after set-up";
    EXPECT_FALSE(IsWindowVisible(plot));
    wchar_t text[64] = {};
    GetWindowTextW(plot, text, 64);
    EXPECT_STREQ(text, L"Veltra Servo Motor Editor");

    g_editorProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingEditorProc)));
    Notifications().clear();
    RECT client{};
    GetClientRect(container, &client);
    // The tabs: "Grid" then "Plot", each 16 + 7 pixels a character wide.
    const int tabY = client.bottom - COXTabViewContainer::kTabHeight / 2;
    const POINT gridTab{10, tabY}, plotTab{44 + 10, tabY};
    struct Step {
        POINT tab;
        HWND shown;
    } steps[] = {{plotTab, plot}, {plotTab, plot}, {gridTab, grid}};
    for (const Step& step : steps) {
        ASSERT_TRUE(platform::user::ClickWindowPoint(container, step.tab));
        EXPECT_TRUE(IsWindowVisible(step.shown));
        EXPECT_FALSE(IsWindowVisible(step.shown == grid ? plot : grid));
    }
    ASSERT_EQ(Notifications().size(), 3u) << "the shown page's tab too";
    for (const NotifyRecord& record : Notifications()) {
        EXPECT_EQ(record.from, container);
        EXPECT_EQ(record.id, 1007u);
        EXPECT_EQ(record.wParam, 1007u);
        EXPECT_EQ(record.code, -101);
    }

    ShowWindow(editor, SW_HIDE);
    SendMessageW(container, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(plotTab.x, plotTab.y));
    EXPECT_EQ(Notifications().size(), 3u) << "nothing while the window is hidden";
    ShowWindow(editor, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(plot)) << "the page changed all the same";
    SetWindowLongPtrW(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_editorProc));
}

// The resizing rules at three sizes: the buttons keep their size on the
// bottom right, the status line stretches left of OK, the motor list fills
// the upper fifth and the page area (with the container on it) the rest.
TEST_F(Torvane, TheResizeRulesPlaceTheControlsAtEverySize) {
    ASSERT_EQ(ShowEditor(), 1);
    const HWND editor = TheEditor();
    auto rectOf = [&](int id) { return ChildRect(editor, ChildrenWithId(editor, id).at(0)); };
    const RECT okBefore = rectOf(IDOK), cancelBefore = rectOf(IDCANCEL);
    for (const SIZE size : {SIZE{900, 700}, SIZE{1200, 500}, SIZE{700, 900}}) {
        SCOPED_TRACE(size.cx);
        ASSERT_TRUE(platform::user::Resize(editor, size.cx, size.cy));
        RECT client{};
        GetClientRect(editor, &client);
        const int cx = client.right, cy = client.bottom;
        const RECT cancel = rectOf(IDCANCEL), ok = rectOf(IDOK), status = rectOf(1010), list = rectOf(1008);
        const RECT box = rectOf(1007), pages = ChildRect(editor, ChildrenWithId(editor, 1007).at(1));
        EXPECT_EQ(cancel.right, cx - 10);
        EXPECT_EQ(cancel.bottom, cy - 10);
        EXPECT_EQ(cancel.right - cancel.left, cancelBefore.right - cancelBefore.left);
        EXPECT_EQ(cancel.bottom - cancel.top, cancelBefore.bottom - cancelBefore.top);
        EXPECT_EQ(ok.right, cancel.left - 5);
        EXPECT_EQ(ok.bottom, cy - 10);
        EXPECT_EQ(ok.right - ok.left, okBefore.right - okBefore.left);
        EXPECT_EQ(status.left, 10);
        EXPECT_EQ(status.right, ok.left - 5);
        EXPECT_EQ(status.bottom, cy - 10);
        EXPECT_EQ(list.left, 10);
        EXPECT_EQ(list.right, cx - 10);
        EXPECT_EQ(list.top, 10);
        EXPECT_NEAR(list.bottom, cy * 0.2, 1.0);
        EXPECT_EQ(box.left, 10);
        EXPECT_EQ(box.right, cx - 10);
        EXPECT_EQ(box.top, list.bottom) << "the page area starts where the list ends";
        EXPECT_EQ(box.bottom, ok.top - 10);
        EXPECT_EQ(pages.left, box.left);
        EXPECT_EQ(pages.top, box.top);
        EXPECT_EQ(pages.right, box.right);
        EXPECT_EQ(pages.bottom, box.bottom);
    }
}

}  // namespace
