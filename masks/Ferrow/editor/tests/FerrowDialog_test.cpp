// The data-from-file editor driven as a person drives it, in Ferrow.so
// loaded by path as the host loads it: the texts and a model file handed in,
// a host window's ready message registered, the editor opened, and the UI
// driver's clicks, names, answers and files; then the messages it showed,
// the ready messages it posted and the texts it generates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/commctrl.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ImageCompare.h"
#include "testing/MaskLibrary.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace user = platform::user;

namespace {

constexpr UINT kReady = WM_APP + 31;
constexpr int kList = 14000, kFileName = 14001, kBrowse = 14002, kFileLabel = 14003, kName = 14004,
              kNameLabel = 14005, kVariable = 14006, kOutput = 14007, kAdditionalCode = 14008, kExtrapolate = 14009;

struct FerrowEditorSuite {
    static constexpr const char* kModuleFile = "Ferrow.so";
};

// The element as the host hands it in: a data file "tx.csv" beside the
// model, named relatively; columns time and x.
constexpr const char* kType = "type Ferrow\n ports\n signal out timeData;\n signal out x;\nend;\n";
constexpr const char* kImplementation =
    "parameters\n\tstring fileName = 'tx.csv';\nequations\n\n\ttimeData = data(fileName, 0);\n"
    "\tx = data(fileName, 1);\n\tif( time >= 2) then\n"
    "\t\tstopsimulation('End Of File Reached reading datafile \"tx.csv\" at t=2');\n\tend;\n";

class FerrowEditor : public testing_support::MaskModuleTest<FerrowEditorSuite> {
protected:
    void SetUp() override {
        MaskModuleTest::SetUp();
        model = dir.file("model.vmx");
        data = dir.write("tx.csv", "time,x\n0,1\n2,3\n");
        host = CreateWindowExW(0, WC_STATIC, L"host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        RegisterReadyMessage(host, kReady, 7, 8);
    }
    void TearDown() override {
        MaskModuleTest::TearDown();
        RegisterReadyMessage(nullptr, 0, 0, 0);
        DestroyWindow(host);
    }
    // Hands in the texts and the model file and opens the editor, with the
    // driver for what opening shows; the editor's window.
    HWND Open(const std::string& type, const std::string& implementation, platform::ScriptedUiDriver* driver = nullptr) {
        Set("SetTarskTypeText", type.c_str());
        Set("SetTarskImplementationText", implementation.c_str());
        Set("SetModelFilename", model.c_str());
        {
            platform::ScriptedUiDriver none;
            platform::UiDriverScope scope(driver ? driver : &none);
            Export<void (*)()>("ShowEditor")();
        }
        const std::vector<HWND> windows = testing_support::WindowsCaptioned(L"Dialog");
        EXPECT_EQ(windows.size(), 1u);
        return windows.empty() ? nullptr : windows[0];
    }
    HWND Open() { return Open(kType, kImplementation); }
    int Ready() {
        WPARAM w = 0;
        LPARAM l = 0;
        const int count = testing_support::TakePostedMessages(host, kReady, &w, &l);
        if (count) {
            EXPECT_EQ(w, WPARAM(7));
            EXPECT_EQ(l, LPARAM(8));
        }
        return count;
    }
    // Runs `action` with the driver's script; the message boxes shown
    // ("caption: text").
    static std::vector<std::wstring> Boxes(platform::ScriptedUiDriver& driver, const std::function<void()>& action) {
        {
            platform::UiDriverScope scope(&driver);
            action();
        }
        EXPECT_TRUE(driver.Problems().empty());
        std::vector<std::wstring> boxes;
        for (const platform::UiEvent& e : driver.Events())
            if (e.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back(e.caption + L": " + e.text);
        return boxes;
    }
    // OK with one message box expected when `refused`.
    static std::vector<std::wstring> ClickOk(HWND d, bool refused) {
        platform::ScriptedUiDriver driver;
        if (refused) driver.MessageBox(IDOK);
        return Boxes(driver, [d] { user::Click(d, IDOK); });
    }
    static std::vector<std::wstring> Row(HWND d, int row) {
        return {user::ListItemText(d, kList, row, 0), user::ListItemText(d, kList, row, 1),
                user::ListItemText(d, kList, row, 2)};
    }
    // The texts with the temporary folder written as "@DIR@".
    std::string Generated(const char* name) {
        std::string text = Get(name);
        for (size_t at; (at = text.find(dir.path())) != std::string::npos;) text.replace(at, dir.path().size(), "@DIR@");
        return text;
    }

    testing_support::TempDir dir;
    std::string model, data;
    HWND host = nullptr;
};

std::wstring Wide(const std::string& text) { return platform::Utf8ToWide(text); }

}  // namespace

TEST_F(FerrowEditor, OpeningListsTheFilesColumns) {
    HWND d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(IsWindowVisible(d));
    EXPECT_EQ(user::Text(d, kFileName), Wide(data));
    ASSERT_EQ(user::ListRowCount(d, kList), 2);
    EXPECT_EQ(Row(d, 0), (std::vector<std::wstring>{L"time", L"timeData", L"Output"}));
    EXPECT_EQ(Row(d, 1), (std::vector<std::wstring>{L"x", L"x", L"Output"}));
    EXPECT_TRUE(user::ListItemChecked(d, kList, 0));
    EXPECT_TRUE(user::ListItemChecked(d, kList, 1));
    EXPECT_EQ(user::Text(d, kName), L"timeData");
    EXPECT_EQ(user::Checked(d, kOutput), BST_CHECKED);
    EXPECT_EQ(user::Checked(d, kExtrapolate), BST_UNCHECKED);
    // Clicking the second row makes it current.
    user::ClickListItem(d, kList, 1);
    EXPECT_EQ(user::Text(d, kName), L"x");
}

// OK checks the current row's name: a refused one shows its message under
// "Veltra" and the dialog stays, posting nothing; an accepted one hides the
// dialog and posts one ready message.
TEST_F(FerrowEditor, OkChecksTheName) {
    struct Case {
        const wchar_t* name;
        int kind;
        const wchar_t* message;  // null: accepted
    } cases[] = {
        {L"2a", kOutput, L"Invalid Name: Name must start with normal character ([a..z, A..Z])"},
        {L"_a", kOutput, nullptr},
        {L"a b", kOutput, L"Invalid Name: Name contains invalid character  "},
        {L"a\\b", kVariable, nullptr},
        {L"a\\b", kOutput, L"Invalid Name: Name contains invalid character \\"},
        {L"time", kVariable, L"\"time\" is a reserved word"},
        {L"sin", kOutput, L"\"sin\" is a reserved word"},
        {L"  ", kOutput, L"Invalid Name: Name is empty"},
        {L" trimmed ", kOutput, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.name));
        HWND d = Open();
        ASSERT_NE(d, nullptr);
        user::Click(d, c.kind);
        user::SetText(d, kName, c.name);
        const std::vector<std::wstring> boxes = ClickOk(d, c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(boxes, (std::vector<std::wstring>{std::wstring(L"Veltra: ") + c.message}));
            EXPECT_TRUE(IsWindowVisible(d));
            EXPECT_EQ(Ready(), 0);
        } else {
            EXPECT_TRUE(boxes.empty());
            EXPECT_FALSE(IsWindowVisible(d));
            EXPECT_EQ(Ready(), 1);
        }
        CloseEditor();
    }
    // The refused box carries the error icon.
    HWND d = Open();
    user::SetText(d, kName, L"2a");
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    Boxes(driver, [d] { user::Click(d, IDOK); });
    ASSERT_EQ(driver.Events().size(), 1u);
    EXPECT_EQ(driver.Events()[0].buttons, (std::vector<std::wstring>{L"OK"}));
}

// OK also checks the names of the other ticked rows, which a heading gives
// without the user's word: a column without a heading has an empty name,
// and two headings can give one name. Unticking or renaming such a row
// lets OK pass.
TEST_F(FerrowEditor, OkChecksTheNamesOfEveryTickedRow) {
    struct Case {
        const char* heading;
        const wchar_t* message;
        int row;              // the row set right
        const wchar_t* name;  // its new name; null: unticked instead
    } cases[] = {
        {"a,,b", L"Invalid Name: Name is empty", 1, nullptr},
        {"a,,b", L"Invalid Name: Name is empty", 1, L"c"},
        {"v 1,v-1,w", L"The name \"v_1\" is already in use", 1, L"v_2"},
        {"v 1,w,v-1", L"The name \"v_1\" is already in use", 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        dir.write("tx.csv", std::string(c.heading) + "\n0,1,2\n2,3,4\n");
        // A new element on the file: every column ticked under its heading's name.
        HWND d = Open("type Ferrow\nend;\n", "parameters\n\tstring fileName = 'tx.csv';\nequations\n\n");
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(user::ListRowCount(d, kList), 3);
        EXPECT_EQ(ClickOk(d, true), (std::vector<std::wstring>{std::wstring(L"Veltra: ") + c.message}));
        EXPECT_TRUE(IsWindowVisible(d));
        EXPECT_EQ(Ready(), 0);
        if (c.name) {
            user::ClickListItem(d, kList, c.row);
            user::SetText(d, kName, c.name);
        } else {
            user::ToggleListCheck(d, kList, c.row);
        }
        EXPECT_TRUE(ClickOk(d, false).empty());
        EXPECT_FALSE(IsWindowVisible(d));
        EXPECT_EQ(Ready(), 1);
        const std::string type = Get("GetTarskTypeText");
        EXPECT_EQ(type.find("signal out ;"), std::string::npos) << type;
        if (c.name) {
            EXPECT_NE(type.find(platform::WideToUtf8(std::wstring(L"signal out ") + c.name + L";")), std::string::npos)
                << type;
        }
        CloseEditor();
    }
}

// An unticked row's column writes no data line; the kind and name of a row
// reach the texts; the texts after OK are the golden ones.
TEST_F(FerrowEditor, TheTextsAfterOkEqualTheGoldenTexts) {
    const testing_support::TextSections golden =
        testing_support::ReadTextSections(testing_support::TestDataFile(__FILE__, "editor_texts.txt"));
    HWND d = Open();
    ASSERT_NE(d, nullptr);
    user::ToggleListCheck(d, kList, 0);
    EXPECT_FALSE(user::ListItemChecked(d, kList, 0));
    user::ClickListItem(d, kList, 1);
    user::Click(d, kVariable);
    user::SetText(d, kName, L"position\\x");
    user::Click(d, kExtrapolate);
    EXPECT_TRUE(ClickOk(d, false).empty());
    EXPECT_EQ(Ready(), 1);
    EXPECT_EQ(Generated("GetTarskTypeText"), golden.at("unticked_time.type"));
    EXPECT_EQ(Generated("GetTarskImplementationText"), golden.at("unticked_time.implementation"));
    CloseEditor();
    // Reopened on the texts it wrote, the editor shows the same choices.
    const std::string type = Get("GetTarskTypeText"), implementation = Get("GetTarskImplementationText");
    d = Open(type, implementation);
    EXPECT_FALSE(user::ListItemChecked(d, kList, 0));
    EXPECT_EQ(Row(d, 1), (std::vector<std::wstring>{L"x", L"position\\x", L"Variable"}));
    EXPECT_EQ(user::Checked(d, kExtrapolate), BST_CHECKED);
    EXPECT_TRUE(ClickOk(d, false).empty());
    EXPECT_EQ(Ready(), 1);
    EXPECT_EQ(Generated("GetTarskImplementationText"), golden.at("unticked_time.implementation"));
}

// A stored absolute path that no longer exists, with the file beside the
// model: the question; No keeps the path (and so an empty list), Yes takes
// the found file. A found path with a single quote is not offered.
TEST_F(FerrowEditor, AMovedAbsoluteFileAsksTheQuestion) {
    const std::string stored = dir.file("gone/tx.csv");
    std::string implementation = kImplementation;
    implementation.replace(implementation.find("'tx.csv'"), 8, "'" + stored + "'");
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        platform::ScriptedUiDriver driver;
        driver.MessageBox(answer);
        HWND d = Open(kType, implementation, &driver);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(driver.Events().size(), 1u);
        EXPECT_EQ(driver.Events()[0].caption, L"Datafile question");
        EXPECT_EQ(driver.Events()[0].text, Wide("Data file not found at given location:\n\n\"" + stored +
                                                "\"\n\n\tShould the following file\n\n\"" + data +
                                                "\"\n\n be used instead?"));
        EXPECT_EQ(driver.Events()[0].buttons, (std::vector<std::wstring>{L"Yes", L"No"}));
        EXPECT_EQ(user::Text(d, kFileName), Wide(answer == IDNO ? stored : data));
        EXPECT_EQ(user::ListRowCount(d, kList), answer == IDNO ? 0 : 2);
        EXPECT_EQ(user::IsEnabled(d, kName), answer == IDYES);
        CloseEditor();
    }
    // Beside a model in a folder whose name holds a quote, no question.
    const std::string quoted = dir.file("it's");
    CreateDirectoryW(Wide(quoted).c_str(), nullptr);
    dir.write("it's/tx.csv", "time,x\n0,1\n");
    model = quoted + "/model.vmx";
    platform::ScriptedUiDriver none;
    HWND d = Open(kType, implementation, &none);
    EXPECT_TRUE(none.Events().empty());
    EXPECT_EQ(user::Text(d, kFileName), Wide(stored));
}

// Browse reads the chosen file at once; Cancel posts nothing but the file
// stays the element's data file. A path with a single quote is refused and
// the list stays.
TEST_F(FerrowEditor, BrowseAndCancel) {
    const std::string other = dir.write("other.dat", "u v w\n0 1 2\n4 5 6\n");
    const std::string quoted = dir.write("it's.csv", "a,b\n0,1\n");
    HWND d = Open();
    ASSERT_NE(d, nullptr);
    platform::ScriptedUiDriver refused;
    refused.File(Wide(quoted)).MessageBox(IDOK);
    const std::vector<std::wstring> boxes = Boxes(refused, [d] { user::Click(d, kBrowse); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind(L"Veltra: ", 0), 0u);
    EXPECT_NE(boxes[0].find(Wide(quoted)), std::wstring::npos);
    EXPECT_EQ(user::ListRowCount(d, kList), 2);
    EXPECT_EQ(user::Text(d, kFileName), Wide(data));

    platform::ScriptedUiDriver browse;
    browse.File(Wide(other));
    Boxes(browse, [d] { user::Click(d, kBrowse); });
    ASSERT_EQ(browse.Events().size(), 1u);
    EXPECT_EQ(browse.Events()[0].text, L"Veltra Data Files (*.n, *.dat, *.csv)|*.n;*.dat;*.csv|All Files (*.*)|*.*||");
    EXPECT_EQ(user::Text(d, kFileName), Wide(other));
    ASSERT_EQ(user::ListRowCount(d, kList), 3);
    EXPECT_EQ(Row(d, 0), (std::vector<std::wstring>{L"Column[1]", L"Column_1", L"Output"}));
    user::Click(d, IDCANCEL);
    EXPECT_FALSE(IsWindowVisible(d));
    EXPECT_EQ(Ready(), 0);
    const std::string implementation = Get("GetTarskImplementationText");
    EXPECT_NE(implementation.find("\tstring fileName = '" + other + "';\n"), std::string::npos);
    EXPECT_NE(implementation.find("\tColumn_3 = data(fileName, 2);\n"), std::string::npos);

    // The close box posts nothing either.
    d = Open();
    user::Close(d);
    EXPECT_EQ(Ready(), 0);
}

// The controls follow the constraint table at two sizes, and the editor
// renders as its references.
TEST_F(FerrowEditor, TheLayoutFollowsTheWindowsSize) {
    HWND d = Open();
    ASSERT_NE(d, nullptr);
    auto rect = [d](int id) {
        RECT r{};
        HWND control = user::Control(d, id);
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    auto width = [](const RECT& r) { return r.right - r.left; };
    auto height = [](const RECT& r) { return r.bottom - r.top; };
    const int fixed[] = {kFileLabel, kBrowse, kNameLabel, kVariable, kOutput, kAdditionalCode, kExtrapolate, IDOK,
                         IDCANCEL};
    std::vector<RECT> initial;
    for (int id : fixed) initial.push_back(rect(id));
    const int nameHeight = height(rect(kName)), fileHeight = height(rect(kFileName));
    RECT window{};
    GetWindowRect(d, &window);
    const struct {
        int dx, dy;
        const char* picture;
    } sizes[] = {{0, 0, "ferrow_editor.png"}, {160, 90, "ferrow_editor_large.png"}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.picture);
        user::Resize(d, width(window) + size.dx, height(window) + size.dy);
        RECT client{};
        GetClientRect(d, &client);
        const int cx = client.right, cy = client.bottom;
        for (size_t i = 0; i < initial.size(); ++i) {
            EXPECT_EQ(width(rect(fixed[i])), width(initial[i])) << fixed[i];
            EXPECT_EQ(height(rect(fixed[i])), height(initial[i])) << fixed[i];
        }
        const RECT label = rect(kFileLabel), file = rect(kFileName), browse = rect(kBrowse), list = rect(kList),
                   nameLabel = rect(kNameLabel), name = rect(kName), variable = rect(kVariable),
                   output = rect(kOutput), code = rect(kAdditionalCode), extrapolate = rect(kExtrapolate),
                   ok = rect(IDOK), cancel = rect(IDCANCEL);
        EXPECT_EQ(label.left, 5);
        EXPECT_EQ(label.top, 5);
        EXPECT_EQ(file.left, label.left);
        EXPECT_EQ(file.right, browse.left - 5);
        EXPECT_EQ(file.top, label.bottom + 5);
        EXPECT_EQ(height(file), fileHeight);
        EXPECT_EQ(browse.right, cx - 5);
        EXPECT_EQ(browse.bottom, file.bottom);
        EXPECT_EQ(cancel.right, cx - 5);
        EXPECT_EQ(cancel.bottom, cy - 5);
        EXPECT_EQ(ok.right, cancel.left - 5);
        EXPECT_EQ(ok.bottom, cancel.bottom);
        EXPECT_EQ(extrapolate.left, 5);
        EXPECT_EQ(extrapolate.bottom, cancel.bottom);
        EXPECT_EQ(code.left, 5);
        EXPECT_EQ(code.bottom, extrapolate.top - 5);
        EXPECT_EQ(variable.left, 5);
        EXPECT_EQ(variable.bottom, code.top - 5);
        EXPECT_EQ(output.left, variable.right + 5);
        EXPECT_EQ(output.bottom, variable.bottom);
        EXPECT_EQ(name.left, 5);
        EXPECT_NEAR(name.right, cx * 75 / 100.0, 1.0);
        EXPECT_EQ(name.bottom, variable.top - 5);
        EXPECT_EQ(height(name), nameHeight);
        EXPECT_EQ(nameLabel.left, 5);
        EXPECT_EQ(nameLabel.bottom, name.top - 5);
        EXPECT_EQ(list.left, 5);
        EXPECT_EQ(list.right, cx - 5);
        EXPECT_EQ(list.top, file.bottom + 5);
        EXPECT_EQ(list.bottom, nameLabel.top - 5);

        // The file field shows the temporary folder; a typed text, which no
        // handler reads, keeps the picture the same from run to run.
        user::SetText(d, kFileName, L"/data/tx.csv");
        CBitmap image;
        ASSERT_TRUE(platform::RenderWindow(d, &image));
        const CSize picture = image.GetSize();
        EXPECT_TRUE(image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, size.picture),
                                                    picture.cx * picture.cy / 100));
    }
}

// The "Additional Code" button: the code dialog in this library's form (no
// title, no icon, only the Variables box shown, boxes without scroll bars
// taking Enter), a port added through its ports dialog, a duplicate refused
// under "Gyrant Toolbox", the code "a" back as "a\n"; a cancelled code
// dialog after confirmed port edits leaves the ports; OK posts one ready
// message and the texts equal the golden ones.
TEST_F(FerrowEditor, TheAdditionalCodeDialogs) {
    const testing_support::TextSections golden =
        testing_support::ReadTextSections(testing_support::TestDataFile(__FILE__, "editor_texts.txt"));
    constexpr int kEditPorts = 11157, kTabs = 11162, kAdd = 11145, kDelete = 11146, kPortList = 11144, kPortName = 11163,
                  kInput = 11174;
    constexpr int kBoxes[] = {11152, 11158, 11151, 11150, 11156};
    HWND d = Open();
    ASSERT_NE(d, nullptr);
    const auto press = [](int id) { return [id](HWND w) { EXPECT_TRUE(user::Click(w, id)) << id; }; };
    std::vector<int> visible;
    std::vector<LONG_PTR> styles;
    LRESULT icon = -1;
    std::wstring title = L"?";
    HWND owner = nullptr;
    platform::ScriptedUiDriver driver;
    driver
        .Dialog(L"", {[&](HWND w) {
                          for (int i = 0; i < 5; ++i) {
                              if (IsWindowVisible(GetDlgItem(w, kBoxes[i]))) visible.push_back(i);
                              styles.push_back(GetWindowLongPtrW(GetDlgItem(w, kBoxes[i]), GWL_STYLE));
                          }
                          icon = SendMessageW(w, WM_GETICON, ICON_BIG, 0);
                          wchar_t text[32] = L"?";
                          GetWindowTextW(w, text, 32);
                          title = text;
                          owner = GetWindow(w, GW_OWNER);
                          CBitmap image;
                          ASSERT_TRUE(platform::RenderWindow(w, &image));
                          const CSize picture = image.GetSize();
                          EXPECT_TRUE(image_compare::MatchesReference(
                              image, testing_support::TestDataFile(__FILE__, "ferrow_additional_code.png"),
                              picture.cx * picture.cy / 100));
                      },
                      [](HWND w) { user::SetText(w, 11152, L"a"); }, press(kEditPorts), press(IDOK)})
        .Dialog(L"Additional Ports", {press(kAdd), press(kAdd), press(IDOK)})
        .Dialog(L"Add Port", {press(IDOK)})
        .Dialog(L"Add Port", {[](HWND w) { user::SetText(w, kPortName, L"newPort"); }, press(IDOK),
                              [](HWND w) { user::SetText(w, kPortName, L"q"); }, press(kInput), press(IDOK)})
        .MessageBox(IDOK);
    EXPECT_EQ(Boxes(driver, [d] { user::Click(d, kAdditionalCode); }),
              (std::vector<std::wstring>{L"Gyrant Toolbox: The name \"newPort\" is already in use"}));
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(visible, std::vector<int>{0});
    for (LONG_PTR style : styles) {
        EXPECT_EQ(style & (ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN | WS_BORDER),
                  ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN | WS_BORDER);
        EXPECT_EQ(style & (WS_VSCROLL | WS_HSCROLL), 0);
    }
    EXPECT_EQ(icon, 0);
    EXPECT_EQ(title, L"");
    EXPECT_EQ(owner, d);
    EXPECT_EQ(Ready(), 0);

    // Cancelled after a confirmed deletion in the ports dialog and a typed
    // final code: nothing changes.
    platform::ScriptedUiDriver cancelled;
    cancelled
        .Dialog(L"", {press(kEditPorts),
                      [](HWND w) {
                          user::SelectTab(w, kTabs, 4);
                          user::SetText(w, 11156, L"dropped");
                      },
                      press(IDCANCEL)})
        .Dialog(L"Additional Ports", {[](HWND w) { user::ClickListItem(w, kPortList, 0); }, press(kDelete), press(IDOK)});
    EXPECT_TRUE(Boxes(cancelled, [d] { user::Click(d, kAdditionalCode); }).empty());
    EXPECT_TRUE(cancelled.Finished());

    EXPECT_TRUE(ClickOk(d, false).empty());
    EXPECT_EQ(Ready(), 1);
    EXPECT_EQ(Generated("GetTarskTypeText"), golden.at("additional.type"));
    EXPECT_EQ(Generated("GetTarskImplementationText"), golden.at("additional.implementation"));
}
