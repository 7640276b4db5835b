// The motor editor as a host drives it: Torvane.so loaded by path, the
// element texts set (the database named in the implementation text's first
// line), the ready message registered, the editor shown and used through the
// UI driver (the motor list and its sorting, the search page, the plot, the
// edit and file commands, help), OK posting the ready message and the text
// handed out being the golden submodel of the motor; the editor's pages
// rendered against reference pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/HostModel.h"
#include "platform/commctrl.h"
#include "platform/dc.h"
#include "platform/files.h"
#include "platform/gridctrl.h"
#include "platform/listctrl.h"
#include "platform/menu.h"
#include "platform/paint.h"
#include "platform/profile.h"
#include "platform/tabview.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "platform/wnd.h"
#include "support/ModelFileExports.h"
#include "testing/ImageCompare.h"
#include "testing/MaskLibrary.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

namespace user = platform::user;

using SetText = void (*)(const char*);
using Show = int (*)();
using Register = void (*)(HWND, UINT, WPARAM, LPARAM);
using GetText = const char* (*)();
using Close = void (*)();

constexpr const wchar_t* kCaption = L"Veltra Servo Motor Editor";
constexpr UINT kReady = WM_APP + 7;
constexpr int kMotorList = 1008, kStatus = 1010;
// The path the golden submodel texts name as their database.
constexpr const char* kGoldenPath = "/data/motors/Torvane.csv";

std::string Fixture(const std::string& name) { return testing_support::TestDataFile(__FILE__, name); }
// The templates' fixtures: their motor database and golden submodel texts.
std::string TemplateFixture(const std::string& name) {
    return testing_support::TestDataFile(__FILE__, "../../../templates/tests/data/" + name);
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The golden texts hold one character per byte.
std::string LatinToUtf8(const std::string& bytes) {
    std::wstring wide;
    for (unsigned char c : bytes) wide.push_back(static_cast<wchar_t>(c));
    return platform::WideToUtf8(wide);
}

// The data sheet stores its derived data in the record (in the commented
// parameter block of the text) and turns the delivery time and the life into
// integers; those lines are compared apart.
const char* const kSheetLines[] = {"Delivery_time", "Life_nom", "T_100", "F_100", "S",     "K_nom",
                                   "K_max",         "tau_m",    "tau_e", "P_dis", "tau_T1", "tau_T2"};

std::string WithoutSheetLines(const std::string& text) {
    std::string out;
    size_t start = 0;
    bool inBlock = false;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        start = end;
        if (line.rfind("parameters", 0) == 0) inBlock = true;
        if (line.rfind("*/", 0) == 0) inBlock = false;
        bool skip = false;
        for (const char* name : kSheetLines) {
            const std::string declared = std::string(" ") + name + " = ";
            if (inBlock && line.find(declared) != std::string::npos) skip = true;
        }
        if (!skip) out += line;
    }
    return out;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

class MotorEditor : public ::testing::Test {
protected:
    static void SetUpTestSuite() { module = testing_support::LoadModuleBesideTests("Torvane.so"); }
    static void TearDownTestSuite() {
        if (module) FreeLibrary(module);
        module = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(module, nullptr);
        folder = temp.path();
        database = folder + "/motors.csv";
        std::filesystem::copy_file(TemplateFixture("motors.csv"), database,
                                   std::filesystem::copy_options::overwrite_existing);
        Export<Register>("RegisterReadyMessage")(notify.Handle(), kReady, 3, 4);
    }
    void TearDown() override {
        Export<Close>("CloseEditor")();
        Export<Register>("RegisterReadyMessage")(nullptr, 0, 0, 0);
    }
    template <class F>
    static F Export(const char* name) {
        return testing_support::ModuleExport<F>(module, name);
    }
    // The element: the database in the first line ("// " and the path, a CR
    // LF ending it), then the line that assigns the motor's key.
    HWND Open(const std::string& key, bool selects = true) {
        Export<SetText>("SetTarskTypeText")("");
        Export<SetText>("SetTarskIconText")("");
        Export<SetText>("SetTarskHeadingText")("");
        const std::string implementation = "// " + database + "\r\n\tstring Keyname = '" + key + "';\r\n";
        Export<SetText>("SetTarskImplementationText")(implementation.c_str());
        const int shown = Export<Show>("ShowEditor")();
        if (selects) EXPECT_EQ(shown, 1);
        else EXPECT_LT(shown, 0);
        const std::vector<HWND> windows = testing_support::WindowsCaptioned(kCaption);
        EXPECT_EQ(windows.size(), 1u);
        return windows.empty() ? nullptr : windows[0];
    }
    static int SelectedRow(HWND editor) {
        return static_cast<int>(SendMessageW(GetDlgItem(editor, kMotorList), LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                             LVNI_SELECTED));
    }
    static int RowCount(HWND editor) {
        return static_cast<int>(SendMessageW(GetDlgItem(editor, kMotorList), LVM_GETITEMCOUNT, 0, 0));
    }
    static std::wstring Cell(HWND editor, int id, int row, int column) {
        CListCtrl* list = static_cast<CListCtrl*>(CWnd::FromHandle(user::Control(editor, id)));
        return list ? std::wstring(list->GetItemText(row, column).GetString()) : L"";
    }
    static std::wstring Status(HWND editor) { return user::Text(editor, kStatus); }
    static void Command(HWND editor, UINT id) { SendMessageW(editor, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    static HWND Container(HWND editor) {
        for (HWND child = GetWindow(editor, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (GetDlgCtrlID(child) == 1007 && IsWindowVisible(child)) return child;
        return nullptr;
    }
    // The motor type cell of the editor's grid and the grid's drop-down list.
    struct TypeCell {
        HWND grid = nullptr, list = nullptr;
        CUGCtrl* cells = nullptr;
        int column = -1, row = -1;
        std::wstring type;  // the motor's type as the editor opened
        bool Found() const { return grid && list && row >= 0; }
        std::wstring Text() const { return std::wstring(cells->QuickGetText(column, row)); }
        // The button at the cell's right edge opens the list; whether it shows.
        bool OpenList() const {
            RECT r{};
            return cells->GetCellRect(column, row, &r) &&
                   user::ClickWindowPoint(grid, POINT{r.right - 4, (r.top + r.bottom) / 2}) &&
                   user::IsVisible(grid, CUGCtrl::kDropListId);
        }
        // A point of the list's client area, in the grid's window coordinates.
        POINT ListPoint(int y) const {
            POINT at{4, y};
            ClientToScreen(list, &at);
            RECT g{};
            GetWindowRect(grid, &g);
            return POINT{at.x - g.left, at.y - g.top};
        }
    };
    static TypeCell FindTypeCell(HWND editor) {
        TypeCell found;
        HWND container = editor ? Container(editor) : nullptr;
        found.grid = container ? GetDlgItem(container, 7000) : nullptr;
        found.list = found.grid ? GetDlgItem(found.grid, CUGCtrl::kDropListId) : nullptr;
        if (!found.list) return found;
        found.cells = static_cast<CUGCtrl*>(CWnd::FromHandle(found.grid));
        for (int row = 0; row < found.cells->GetNumberRows() && found.row < 0; ++row)
            for (int column = 0; column < found.cells->GetNumberCols() && found.row < 0; ++column) {
                CUGCell cell;
                found.cells->GetCell(column, row, &cell);
                if (cell.GetCellType() == UGCT_DROPLIST) found.column = column, found.row = row;
            }
        if (found.row >= 0) found.type = found.Text();
        return found;
    }
    // The page a tab click shows: the tabs "Grid", "Plot", "Search" along
    // the container's lower edge.
    static void ClickTab(HWND editor, int index) {
        HWND container = Container(editor);
        auto* tabs = static_cast<COXTabViewContainer*>(CWnd::FromHandle(container));
        RECT tab = tabs->GetTabRect(index);
        user::ClickWindowPoint(container, POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
    }
    static bool Render(HWND window, CBitmap& image) {
        UpdateWindow(window);
        return platform::RenderWindow(window, &image);
    }
    std::string Golden(const std::string& key) {
        std::string text = LatinToUtf8(FileBytes(TemplateFixture("submodel_" + key + ".txt")));
        return text;
    }
    std::string Handed() {
        const char* text = Export<GetText>("GetFullTarskText")();
        std::string handed = text ? text : "";
        ReplaceAll(handed, "// " + database, std::string("// ") + kGoldenPath);
        return handed;
    }

    static HMODULE module;
    host::NotifyWindow notify;
    testing_support::TempDir temp;
    std::string folder;
    std::string database;
};

HMODULE MotorEditor::module = nullptr;

TEST_F(MotorEditor, AHostRunPicksSortsSearchesEditsAndHandsOutTheSubmodel) {
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    const HWND editor = Open("DC3");
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(RowCount(editor), 8);
    EXPECT_EQ(SelectedRow(editor), 2) << "the element's motor";
    EXPECT_EQ(Status(editor), L"Servo DC3");

    // Picking a motor.
    ASSERT_TRUE(user::ClickListItem(editor, kMotorList, 5));
    EXPECT_EQ(Status(editor), L"Servo BL6");

    // The shaft lengths 8.16 to 21.25: ascending puts 8.16 first, a second
    // click reverses.
    ASSERT_TRUE(user::ClickListHeader(editor, kMotorList, 16));
    EXPECT_EQ(Cell(editor, kMotorList, 0, 1), L"AC1");
    EXPECT_EQ(Cell(editor, kMotorList, 1, 1), L"DC2");
    EXPECT_EQ(Cell(editor, kMotorList, 7, 1), L"T0");
    ASSERT_TRUE(user::ClickListHeader(editor, kMotorList, 16));
    EXPECT_EQ(Cell(editor, kMotorList, 0, 1), L"T0");
    EXPECT_EQ(Cell(editor, kMotorList, 7, 1), L"AC1");
    // The top speeds, of which only the shown motor's are converted to
    // radians per second yet, sort as the list shows them (in rpm; the
    // ranges hold the last three at 9000).
    ASSERT_TRUE(user::ClickListHeader(editor, kMotorList, 44));
    const wchar_t* const bySpeed[] = {L"AC1", L"DC2", L"DC3", L"DC4", L"LIN5"};
    for (int row = 0; row < 5; ++row) EXPECT_EQ(Cell(editor, kMotorList, row, 1), bySpeed[row]) << row;
    for (int row = 1; row < 8; ++row) {
        EXPECT_LE(std::stod(Cell(editor, kMotorList, row - 1, 44)), std::stod(Cell(editor, kMotorList, row, 44)))
            << row;
    }
    // Texts sort without case.
    ASSERT_TRUE(user::ClickListHeader(editor, kMotorList, 1));
    EXPECT_EQ(Cell(editor, kMotorList, 0, 1), L"AC1");
    EXPECT_EQ(Cell(editor, kMotorList, 7, 1), L"T7");

    // The search page: shaft length from 9 to 16 and price from 4 to 5.
    ClickTab(editor, 2);
    EXPECT_TRUE(user::IsVisible(editor, 1021));
    EXPECT_FALSE(user::IsVisible(editor, 1023)) << "row 2 is not ticked yet";
    ASSERT_TRUE(user::SetCheck(editor, 1019, BST_CHECKED));
    EXPECT_TRUE(user::IsVisible(editor, 1023));
    ASSERT_TRUE(user::SelectComboText(editor, 1021, L"Shaft length"));
    ASSERT_TRUE(user::SetText(editor, 1016, L"9"));
    ASSERT_TRUE(user::SetText(editor, 1020, L"16"));
    ASSERT_TRUE(user::SelectComboText(editor, 1023, L"Price"));
    ASSERT_TRUE(user::SetText(editor, 1017, L"4"));
    ASSERT_TRUE(user::SetText(editor, 1022, L"5"));
    EXPECT_FALSE(user::IsEnabled(editor, 1027)) << "no result selected";
    ASSERT_TRUE(user::Click(editor, 1044));
    ASSERT_EQ(Cell(editor, 1025, 0, 0), L"Servo DC3");
    EXPECT_EQ(Cell(editor, 1025, 1, 0), L"Servo DC4");
    EXPECT_EQ(Cell(editor, 1025, 2, 0), L"");
    EXPECT_EQ(Cell(editor, 1025, 0, 1), L"11.9");
    EXPECT_EQ(Cell(editor, 1025, 1, 2), L"4.86");
    ASSERT_TRUE(user::ClickListItem(editor, 1025, 1));
    EXPECT_TRUE(user::IsEnabled(editor, 1027));
    ASSERT_TRUE(user::Click(editor, 1027));
    EXPECT_EQ(Status(editor), L"Servo DC4");
    EXPECT_EQ(Cell(editor, kMotorList, SelectedRow(editor), 1), L"DC4");
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(Container(editor), 7000))) << "the Grid page";

    // The plot: a dragged rectangle zooms, a right click steps back.
    ClickTab(editor, 1);
    const HWND plot = GetDlgItem(Container(editor), 7001);
    ASSERT_TRUE(IsWindowVisible(plot));
    CBitmap before, zoomed, back;
    ASSERT_TRUE(Render(plot, before));
    PostMessageW(plot, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 200));
    PostMessageW(plot, WM_LBUTTONUP, 0, MAKELPARAM(300, 200));
    SendMessageW(plot, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(120, 80));
    SendMessageW(plot, WM_LBUTTONUP, 0, MAKELPARAM(300, 200));
    InvalidateRect(plot, nullptr, TRUE);
    ASSERT_TRUE(Render(plot, zoomed));
    EXPECT_GT(image_compare::Differing(before, zoomed), 100) << "zoomed in";
    SendMessageW(plot, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(150, 150));
    SendMessageW(plot, WM_RBUTTONUP, 0, MAKELPARAM(150, 150));
    ASSERT_TRUE(Render(plot, back));
    EXPECT_EQ(image_compare::Differing(before, back), 0) << "zoomed out again";
    ClickTab(editor, 0);

    // Add, copy and delete.
    Command(editor, 32777);
    EXPECT_EQ(RowCount(editor), 9);
    EXPECT_EQ(Cell(editor, kMotorList, SelectedRow(editor), 1), L"Motor1");
    EXPECT_EQ(Status(editor), L"Enter a unique keyname for this motor") << "after \"New motor added\"";
    Command(editor, 57634);
    EXPECT_EQ(RowCount(editor), 10);
    EXPECT_EQ(Cell(editor, kMotorList, SelectedRow(editor), 1), L"***");
    Command(editor, 32778);
    EXPECT_EQ(RowCount(editor), 9);
    EXPECT_EQ(Status(editor), L"Selected motor deleted");
    ASSERT_TRUE(user::ClickListItem(editor, kMotorList, 0));
    driver.MessageBox(IDNO);
    Command(editor, 32778);
    EXPECT_EQ(RowCount(editor), 9);
    EXPECT_EQ(Status(editor), L"Motor not deleted, motor is read-only");

    // OK: the ready message and the submodel of the motor selected.
    int dc2 = -1;
    for (int row = 0; row < RowCount(editor); ++row)
        if (Cell(editor, kMotorList, row, 1) == L"DC2") dc2 = row;
    ASSERT_GE(dc2, 0);
    ASSERT_TRUE(user::ClickListItem(editor, kMotorList, dc2));
    notify.Pump();
    notify.ClearMessages();
    ASSERT_TRUE(user::Click(editor, IDOK));
    EXPECT_FALSE(IsWindowVisible(editor));
    notify.Pump();
    const auto messages = notify.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, kReady);
    EXPECT_EQ(messages[0].wParam, 3u);
    EXPECT_EQ(messages[0].lParam, 4);
    const std::string handed = Handed();
    EXPECT_EQ(WithoutSheetLines(handed), WithoutSheetLines(Golden("DC2")));
    EXPECT_NE(handed.find("\tstring Delivery_time = '4' {weeks};"), std::string::npos) << "an integer since the sheet";
    Export<Close>("CloseEditor")();
    EXPECT_TRUE(testing_support::WindowsCaptioned(kCaption).empty());
    for (const std::wstring& problem : driver.Problems()) ADD_FAILURE() << platform::WideToUtf8(problem);
}

TEST_F(MotorEditor, AnElementWhoseMotorTheDatabaseLacksAddsIt) {
    const HWND editor = Open("NEW9");
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(RowCount(editor), 9);
    EXPECT_EQ(SelectedRow(editor), 8);
    EXPECT_EQ(Cell(editor, kMotorList, 8, 1), L"NEW9");
}

// A table of search criteria and the motors found, in database order, under
// the criteria's columns.
TEST_F(MotorEditor, SearchCriteriaFindTheMotorsInTheirRanges) {
    const HWND editor = Open("AC1");
    ASSERT_NE(editor, nullptr);
    ClickTab(editor, 2);
    struct Criterion {
        int row;  // 0 to 3
        const wchar_t* description;  // null: no parameter chosen
        const wchar_t* lower;
        const wchar_t* upper;
    };
    struct Case {
        const char* name;
        std::vector<Criterion> criteria;
        std::vector<std::wstring> headings;
        std::vector<std::wstring> found;
    };
    const std::vector<std::wstring> all{L"Servo AC1", L"Servo DC2", L"Servo DC3", L"Servo DC4",
                                        L"Servo LIN5", L"Servo BL6", L"Servo T7",  L"Servo T0"};
    const Case cases[] = {
        {"no row ticked", {}, {L"Name"}, all},
        {"a ticked row without a parameter", {{0, nullptr, L"1", L"2"}}, {L"Name"}, all},
        {"equal bounds", {{0, L"Shaft length", L"8.16", L"8.16"}}, {L"Name", L"L_shaft"}, {L"Servo AC1"}},
        {"two ranges",
         {{0, L"Price", L"4", L"5"}, {2, L"Shaft length", L"9", L"16"}},
         {L"Name", L"Price", L"L_shaft"},
         {L"Servo DC3", L"Servo DC4"}},
        {"a text contained", {{1, L"Motor name", L"DC", L""}}, {L"Name", L"Name"},
         {L"Servo DC2", L"Servo DC3", L"Servo DC4"}},
        {"empty bounds read as 0", {{3, L"Price", L"", L""}}, {L"Name", L"Price"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hiding and showing the window resets the rows (row 1 ticked).
        ShowWindow(editor, SW_HIDE);
        ShowWindow(editor, SW_SHOW);
        ASSERT_EQ(user::Checked(editor, 1018), BST_CHECKED);
        const int checks[4] = {1018, 1019, 1028, 1036};
        const int lists[4] = {1021, 1023, 1031, 1039};
        const int lowers[4] = {1016, 1017, 1029, 1037};
        const int uppers[4] = {1020, 1022, 1030, 1038};
        bool ticked[4] = {false, false, false, false};
        for (const Criterion& k : c.criteria) ticked[k.row] = true;
        for (int row = 0; row < 4; ++row)
            ASSERT_TRUE(user::SetCheck(editor, checks[row], ticked[row] ? BST_CHECKED : BST_UNCHECKED));
        for (int row = 0; row < 4; ++row) EXPECT_EQ(user::IsVisible(editor, lists[row]), ticked[row]) << row;
        EXPECT_EQ(user::IsVisible(editor, 1032), !c.criteria.empty());
        for (const Criterion& k : c.criteria) {
            if (k.description) ASSERT_TRUE(user::SelectComboText(editor, lists[k.row], k.description));
            ASSERT_TRUE(user::SetText(editor, lowers[k.row], k.lower));
            ASSERT_TRUE(user::SetText(editor, uppers[k.row], k.upper));
        }
        if (c.criteria.empty()) {
            EXPECT_FALSE(user::IsEnabled(editor, 1044)) << "nothing to find with";
            ASSERT_TRUE(user::Click(editor, 1045)) << "the icon button finds all the same";
        } else {
            ASSERT_TRUE(user::Click(editor, 1044));
        }
        CListCtrl* results = static_cast<CListCtrl*>(CWnd::FromHandle(user::Control(editor, 1025)));
        ASSERT_NE(results, nullptr);
        ASSERT_EQ(results->GetHeaderCtrl()->GetItemCount(), static_cast<int>(c.headings.size()));
        for (size_t i = 0; i < c.headings.size(); ++i) {
            wchar_t heading[64] = {};
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT;
            column.pszText = heading;
            column.cchTextMax = 64;
            results->GetColumn(static_cast<int>(i), &column);
            EXPECT_EQ(std::wstring(heading), c.headings[i]);
        }
        ASSERT_EQ(results->GetItemCount(), static_cast<int>(c.found.size()));
        for (size_t i = 0; i < c.found.size(); ++i)
            EXPECT_EQ(Cell(editor, 1025, static_cast<int>(i), 0), c.found[i]);
    }

    // The results sorted by a number column: 8.16 before 10.03, reversed by
    // a second click.
    ShowWindow(editor, SW_HIDE);
    ShowWindow(editor, SW_SHOW);
    ASSERT_TRUE(user::SelectComboText(editor, 1021, L"Shaft length"));
    ASSERT_TRUE(user::SetText(editor, 1016, L"0"));
    ASSERT_TRUE(user::SetText(editor, 1020, L"100"));
    ASSERT_TRUE(user::Click(editor, 1044));
    ASSERT_TRUE(user::ClickListHeader(editor, 1025, 1));
    EXPECT_EQ(Cell(editor, 1025, 0, 1), L"8.16");
    EXPECT_EQ(Cell(editor, 1025, 1, 1), L"10.03");
    ASSERT_TRUE(user::ClickListHeader(editor, 1025, 1));
    EXPECT_EQ(Cell(editor, 1025, 0, 1), L"21.25");
    EXPECT_EQ(Cell(editor, 1025, 7, 1), L"8.16");
    // A double click on a result shows that motor on the "Grid" page.
    ASSERT_TRUE(user::DoubleClickListItem(editor, 1025, 0));
    EXPECT_EQ(Status(editor), L"Servo T0");
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(Container(editor), 7000)));
}

// Without a database: nothing to add, copy or delete, and OK hands out the
// empty text.
TEST_F(MotorEditor, WithoutADatabaseTheEditCommandsSayWhy) {
    database = folder + "/missing.csv";
    const HWND editor = Open("AC1", false);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(RowCount(editor), 0);
    const struct {
        UINT command;
        const wchar_t* status;
    } steps[] = {{32777, L"Motor not added, no parameters found"},
                 {57634, L"Motor not copied, make a selection first"},
                 {32778, L"Motor not deleted, make a selection first"}};
    for (const auto& step : steps) {
        Command(editor, step.command);
        EXPECT_EQ(Status(editor), step.status);
    }
    notify.Pump();
    notify.ClearMessages();
    ASSERT_TRUE(user::Click(editor, IDOK));
    notify.Pump();
    EXPECT_EQ(notify.Messages().size(), 1u);
    EXPECT_STREQ(Export<GetText>("GetFullTarskText")(), "");
}

TEST_F(MotorEditor, FileCommandsSaveAndOpenModelsAndDatabases) {
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    const HWND editor = Open("LIN5");
    ASSERT_NE(editor, nullptr);
    const std::string model = folder + "/LIN5.VM";
    const std::string enciphered = folder + "/copy.cse";

    // Cancelled dialogs.
    driver.CancelFile();
    Command(editor, 57601);
    EXPECT_EQ(Status(editor), L"Motor file not opened");
    driver.CancelFile();
    Command(editor, 57603);
    EXPECT_EQ(Status(editor), L"Motor file not saved");

    // The selected motor as a model file that the support library reads.
    driver.File(platform::Utf8ToWide(model));
    Command(editor, 57603);
    EXPECT_EQ(Status(editor), L"Motor file saved");
    int length = 0;
    const wchar_t* read = GetModelFromFile(platform::Utf8ToWide(model).c_str(), &length);
    ASSERT_NE(read, nullptr);
    std::string saved = platform::WideToUtf8(read);
    ReplaceAll(saved, "// " + database, std::string("// ") + kGoldenPath);
    EXPECT_EQ(WithoutSheetLines(saved), WithoutSheetLines(Golden("LIN5")));

    // Opening it, even through the database's dialog, adds a motor with its
    // values.
    driver.File(platform::Utf8ToWide(model));
    Command(editor, 32782);
    EXPECT_EQ(Status(editor), L"Motor file opened");
    ASSERT_EQ(RowCount(editor), 9);
    EXPECT_EQ(SelectedRow(editor), 8);
    EXPECT_EQ(Cell(editor, kMotorList, 8, 1), L"LIN5");
    EXPECT_EQ(Cell(editor, kMotorList, 8, 0), L"Servo LIN5");

    // The database enciphered, then opened again.
    driver.File(platform::Utf8ToWide(enciphered));
    Command(editor, 32783);
    EXPECT_EQ(Status(editor), L"Motor file saved");
    EXPECT_NE(FileBytes(enciphered).find("Servo LIN5"), 0u);
    Command(editor, 32777);
    ASSERT_EQ(RowCount(editor), 10);
    ClickTab(editor, 1);
    driver.File(platform::Utf8ToWide(enciphered));
    Command(editor, 32782);
    EXPECT_EQ(Status(editor), L"Motor file opened");
    EXPECT_EQ(RowCount(editor), 9) << "the saved database replaces the one shown";
    EXPECT_EQ(SelectedRow(editor), 0);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(Container(editor), 7000))) << "the Grid page";
    EXPECT_EQ(Cell(editor, kMotorList, 8, 1), L"LIN5");
    for (const std::wstring& problem : driver.Problems()) ADD_FAILURE() << platform::WideToUtf8(problem);
}

// A file that cannot be read, of either kind and through either dialog,
// says so and leaves the motors shown as they were: no motor is added for a
// model file, and the database is not emptied for a database file.
TEST_F(MotorEditor, AFileThatCannotBeReadLeavesTheMotorsAsTheyWere) {
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    const HWND editor = Open("LIN5");
    ASSERT_NE(editor, nullptr);
    const int rows = RowCount(editor);
    ASSERT_GT(rows, 0);
    const std::wstring first = Cell(editor, kMotorList, 0, 1);
    const std::string garbled = folder + "/garbled.cse";
    {
        std::ofstream out(garbled, std::ios::binary);
        out << "VMDB-CSE1\nnot a database";
    }
    std::ofstream(folder + "/empty.vm", std::ios::binary).close();
    struct Case {
        const char* file;
        UINT command;
    } cases[] = {
        {"/garbled.cse", 32782},   {"/garbled.cse", 57601}, {"/missing.csv", 32782},
        {"/missing.vm", 57601},    {"/empty.vm", 32782},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        driver.File(platform::Utf8ToWide(folder + c.file));
        Command(editor, c.command);
        EXPECT_EQ(Status(editor), L"Motor file not opened");
        EXPECT_EQ(RowCount(editor), rows);
        EXPECT_EQ(Cell(editor, kMotorList, 0, 1), first);
    }
    // The database still names its own file: a save writes it, not the
    // file that could not be read.
    const std::string again = folder + "/again.csv";
    driver.File(platform::Utf8ToWide(again));
    Command(editor, 32783);
    EXPECT_EQ(Status(editor), L"Motor file saved");
    driver.File(platform::Utf8ToWide(again));
    Command(editor, 32782);
    EXPECT_EQ(Status(editor), L"Motor file opened");
    EXPECT_EQ(RowCount(editor), rows);
    for (const std::wstring& problem : driver.Problems()) ADD_FAILURE() << platform::WideToUtf8(problem);
}

TEST_F(MotorEditor, HelpIsOneOpenRequestAndAboutAMessageBox) {
    platform::AppProfile profile(L"Torvane");
    profile.SetRegistryKey(L"Veltra");
    profile.SetProfileName(L"version 4.6");
    ASSERT_TRUE(profile.WriteProfileString(L"tools\\system", L"path", L"/opt/veltra"));
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    const HWND editor = Open("AC1");
    ASSERT_NE(editor, nullptr);
    Command(editor, 57670);
    driver.MessageBox(IDOK);
    Command(editor, 32772);
    const auto events = driver.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, platform::UiEvent::Kind::ShellOpen);
    EXPECT_EQ(events[0].caption, L"open");
    EXPECT_EQ(events[0].text, L"/opt/veltra/help/veltra.chm::/tools/servo_motor_editor/introduction.htm");
    EXPECT_EQ(events[1].kind, platform::UiEvent::Kind::MessageBox);
    EXPECT_EQ(events[1].caption, kCaption);
    EXPECT_EQ(events[1].text, L"Veltra Servo Motor Editor 4.6\nBrantwell Products B.V. 2026\n");
    profile.WriteProfileString(L"tools\\system", L"path", nullptr);
}

TEST_F(MotorEditor, EachPageRendersAsItsReference) {
    const HWND editor = Open("AC1");
    ASSERT_NE(editor, nullptr);
    const char* const references[] = {"editor_grid.png", "editor_plot.png", "editor_search.png"};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(references[page]);
        ClickTab(editor, page);
        CBitmap image;
        ASSERT_TRUE(Render(editor, image));
        EXPECT_TRUE(image_compare::MatchesReference(image, Fixture(references[page]), 600));
    }
}

}  // namespace

// Tab reaches the controls of the page the container shows, after the motor
// list and before OK: the grid, or the search page's first field; Shift+Tab
// goes back.
TEST_F(MotorEditor, TabReachesTheControlsOfThePageShown) {
    HWND editor = Open("AC1");
    ASSERT_TRUE(editor);
    HWND container = Container(editor);
    ASSERT_TRUE(container);
    HWND grid = GetDlgItem(container, 7000);
    ASSERT_TRUE(grid);
    ASSERT_TRUE(user::Focus(editor, kMotorList));
    ASSERT_TRUE(user::PressKey(editor, VK_TAB));
    EXPECT_EQ(grid, GetFocus());
    ASSERT_TRUE(user::PressKey(editor, VK_TAB));
    EXPECT_EQ(GetDlgItem(editor, IDOK), GetFocus());
    platform::SetKeyDown(VK_SHIFT, true);
    ASSERT_TRUE(user::PressKey(editor, VK_TAB));
    platform::SetKeyDown(VK_SHIFT, false);
    EXPECT_EQ(grid, GetFocus());
    // The search page shown: its first field follows the list.
    ClickTab(editor, 2);
    ASSERT_TRUE(user::Focus(editor, kMotorList));
    ASSERT_TRUE(user::PressKey(editor, VK_TAB));
    HWND focus = GetFocus();
    ASSERT_TRUE(focus);
    EXPECT_NE(grid, focus);
    EXPECT_TRUE(IsChild(container, focus));
    EXPECT_EQ(1021, GetDlgCtrlID(focus));
}

// The keyboard works the pages and the grid: the arrows move the grid's
// current cell, Ctrl+Tab and Ctrl+Page Down show the next page (round the
// three), Ctrl+Shift+Tab and Ctrl+Page Up the one before, the keyboard going
// with the page shown.
TEST_F(MotorEditor, KeysMoveThroughTheGridAndThePages) {
    HWND editor = Open("AC1");
    ASSERT_TRUE(editor);
    HWND container = Container(editor);
    ASSERT_TRUE(container);
    auto* tabs = static_cast<COXTabViewContainer*>(CWnd::FromHandle(container));
    HWND grid = GetDlgItem(container, 7000);
    ASSERT_TRUE(grid);
    auto* cells = static_cast<CUGCtrl*>(CWnd::FromHandle(grid));
    ASSERT_TRUE(user::Focus(editor, kMotorList));
    ASSERT_TRUE(user::PressKey(editor, VK_TAB));
    ASSERT_EQ(grid, GetFocus());
    const int column = cells->GetCurrentCol(), row = cells->GetCurrentRow();
    ASSERT_TRUE(user::PressKey(editor, VK_DOWN));
    EXPECT_GT(cells->GetCurrentRow(), row);
    ASSERT_TRUE(user::PressKey(editor, VK_UP));
    EXPECT_EQ(cells->GetCurrentRow(), row);
    EXPECT_EQ(cells->GetCurrentCol(), column);

    struct Case {
        UINT key;
        bool shift;
        int shown;
    } cases[] = {{VK_TAB, false, 1}, {VK_NEXT, false, 2}, {VK_TAB, false, 0}, {VK_TAB, true, 2}, {VK_PRIOR, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << (c.shift ? " shift" : ""));
        platform::SetKeyDown(VK_CONTROL, true);
        platform::SetKeyDown(VK_SHIFT, c.shift);
        ASSERT_TRUE(user::PressKey(editor, c.key));
        platform::SetKeyDown(VK_SHIFT, false);
        platform::SetKeyDown(VK_CONTROL, false);
        EXPECT_EQ(tabs->GetActivePageIndex(), c.shown);
        HWND focus = GetFocus();
        EXPECT_TRUE(focus && (focus == tabs->GetActivePage()->GetSafeHwnd() || IsChild(tabs->GetActivePage()->GetSafeHwnd(), focus)));
        if (c.shown == 0) EXPECT_EQ(focus, grid);
        if (c.shown == 2) EXPECT_EQ(GetDlgCtrlID(focus), 1021);
    }
}


// Escape on the motor type cell's open drop-down list closes the list alone:
// the editor window stays open and the motor keeps its type; a second Escape
// cancels the window as before.
TEST_F(MotorEditor, EscapeClosesTheTypeListAndNotTheEditor) {
    HWND editor = Open("AC1");
    ASSERT_TRUE(editor);
    const TypeCell cell = FindTypeCell(editor);
    ASSERT_TRUE(cell.Found()) << "the sheet has a motor type cell";
    HWND grid = cell.grid;
    CUGCtrl* cells = cell.cells;
    const int typeColumn = cell.column, typeRow = cell.row;
    const std::wstring type = cell.type;
    ASSERT_TRUE(cell.OpenList()) << "the list shows";
    ASSERT_EQ(grid, GetFocus());
    ASSERT_TRUE(user::PressKey(editor, VK_ESCAPE));
    EXPECT_TRUE(IsWindowVisible(editor)) << "Escape cancelled the editor";
    EXPECT_FALSE(user::IsVisible(grid, CUGCtrl::kDropListId)) << "the list closed";
    EXPECT_EQ(cells->QuickGetText(typeColumn, typeRow), type);
    ASSERT_TRUE(user::PressKey(editor, VK_ESCAPE));
    EXPECT_FALSE(IsWindowVisible(editor)) << "with no list open Escape cancels";
}

// The motor type cell's drop-down list closes without a choice when the user
// leaves the cell (a click on another cell, an arrow key) or the grid loses
// the keyboard, so that no later pick lands in a cell the user has left; a
// click on one of its entries picks it.
TEST_F(MotorEditor, TheTypeListClosesWhenTheUserLeavesTheCell) {
    HWND editor = Open("AC1");
    ASSERT_TRUE(editor);
    const TypeCell cell = FindTypeCell(editor);
    ASSERT_TRUE(cell.Found()) << "the sheet has a motor type cell";
    HWND grid = cell.grid, list = cell.list;
    CUGCtrl* cells = cell.cells;
    const int typeColumn = cell.column, typeRow = cell.row;
    const std::wstring type = cell.type;
    // An entry other than the motor's type, and the point of the grid it is
    // shown at; Escape closes the list read.
    ASSERT_TRUE(cell.OpenList()) << "the list shows";
    int other = -1;
    for (int i = 0; i < static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)) && other < 0; ++i) {
        wchar_t text[256]{};
        if (SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < 256) {
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            if (type != text) other = i;
        }
    }
    ASSERT_GE(other, 0) << "the list offers another type";
    wchar_t otherText[256]{};
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(other), reinterpret_cast<LPARAM>(otherText));
    ASSERT_TRUE(user::PressKey(editor, VK_ESCAPE));
    ASSERT_FALSE(user::IsVisible(grid, CUGCtrl::kDropListId));
    auto entryPoint = [&] { return cell.ListPoint(other * 13 + 6); };
    // A cell beside the type cell, away from the list below it.
    const int besideColumn = typeColumn > 0 ? typeColumn - 1 : typeColumn + 1;
    RECT beside{};
    ASSERT_TRUE(cells->GetCellRect(besideColumn, typeRow, &beside));

    struct Case {
        const char* how;
        std::function<bool()> leave;
    } cases[] = {
        {"a click on another cell", [&] { return user::ClickWindowPoint(grid, POINT{beside.left + 4, (beside.top + beside.bottom) / 2}); }},
        {"an arrow key", [&] { return user::PressKey(editor, typeRow > 0 ? VK_UP : VK_DOWN); }},
        {"the focus moving to the motor list", [&] { return user::Focus(editor, kMotorList); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(cell.OpenList()) << "the list shows";
        const POINT entry = entryPoint();
        ASSERT_TRUE(c.leave());
        EXPECT_FALSE(user::IsVisible(grid, CUGCtrl::kDropListId)) << "the list closed";
        EXPECT_FALSE(user::SelectListBoxItem(grid, CUGCtrl::kDropListId, other)) << "the closed list offers no pick";
        user::ClickWindowPoint(grid, entry);
        EXPECT_EQ(cells->QuickGetText(typeColumn, typeRow), type) << "the type stays as it was";
    }
    ASSERT_TRUE(cell.OpenList());
    ASSERT_TRUE(user::ClickWindowPoint(grid, entryPoint()));
    EXPECT_FALSE(user::IsVisible(grid, CUGCtrl::kDropListId));
    EXPECT_EQ(std::wstring(cells->QuickGetText(typeColumn, typeRow)), std::wstring(otherText)) << "a click on an entry picks it";
}

// A press in the type list below its last entry picks nothing and leaves the
// keyboard with the list: the focus going on from there closes the list as
// well. After a pick by a click the keyboard is the grid's again, so that the
// arrows move its current cell.
TEST_F(MotorEditor, TheTypeListHandsTheKeyboardBackToTheGrid) {
    HWND editor = Open("AC1");
    ASSERT_TRUE(editor);
    const TypeCell cell = FindTypeCell(editor);
    ASSERT_TRUE(cell.Found()) << "the sheet has a motor type cell";
    HWND grid = cell.grid, list = cell.list;
    CUGCtrl* cells = cell.cells;
    const int typeColumn = cell.column, typeRow = cell.row;
    const std::wstring type = cell.type;

    ASSERT_TRUE(cell.OpenList()) << "the list shows";
    const int entries = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    ASSERT_GT(entries, 1);
    RECT client{};
    GetClientRect(list, &client);
    ASSERT_GT(client.bottom, entries * 13 + 2) << "the list has room below its last entry";
    ASSERT_TRUE(user::ClickWindowPoint(grid, cell.ListPoint(client.bottom - 2)));
    ASSERT_EQ(list, GetFocus());
    ASSERT_TRUE(user::IsVisible(grid, CUGCtrl::kDropListId)) << "a press on no entry keeps the list";
    ASSERT_TRUE(user::Focus(editor, kMotorList));
    EXPECT_FALSE(user::IsVisible(grid, CUGCtrl::kDropListId)) << "the focus going on closed the list";
    EXPECT_FALSE(user::SelectListBoxItem(grid, CUGCtrl::kDropListId, entries - 1));
    EXPECT_EQ(cells->QuickGetText(typeColumn, typeRow), type);

    ASSERT_TRUE(cell.OpenList());
    ASSERT_TRUE(user::ClickWindowPoint(grid, cell.ListPoint(6)));
    EXPECT_FALSE(user::IsVisible(grid, CUGCtrl::kDropListId));
    EXPECT_EQ(grid, GetFocus()) << "the grid has the keyboard after the pick";
    const int row = cells->GetCurrentRow();
    ASSERT_TRUE(user::PressKey(editor, row > 0 ? VK_UP : VK_DOWN));
    EXPECT_NE(cells->GetCurrentRow(), row) << "the arrow moved the current cell";
}

// Escape pressed while the type list holds the keyboard (after a press below
// its last entry) closes the list alone and gives the keyboard back to the
// grid; the editor window stays open and the motor keeps its type.
TEST_F(MotorEditor, EscapeInTheTypeListClosesItAndNotTheEditor) {
    HWND editor = Open("AC1");
    ASSERT_TRUE(editor);
    const TypeCell cell = FindTypeCell(editor);
    ASSERT_TRUE(cell.Found()) << "the sheet has a motor type cell";
    HWND grid = cell.grid, list = cell.list;
    CUGCtrl* cells = cell.cells;
    const int typeColumn = cell.column, typeRow = cell.row;
    const std::wstring type = cell.type;
    ASSERT_TRUE(cell.OpenList()) << "the list shows";
    RECT client{};
    GetClientRect(list, &client);
    ASSERT_TRUE(user::ClickWindowPoint(grid, cell.ListPoint(client.bottom - 2)));
    ASSERT_EQ(list, GetFocus());
    ASSERT_TRUE(user::PressKey(editor, VK_ESCAPE));
    EXPECT_TRUE(IsWindowVisible(editor)) << "Escape cancelled the editor";
    EXPECT_FALSE(user::IsVisible(grid, CUGCtrl::kDropListId)) << "the list closed";
    EXPECT_EQ(grid, GetFocus());
    EXPECT_EQ(cells->QuickGetText(typeColumn, typeRow), type);
}
