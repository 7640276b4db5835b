// The main dialog through the UI driver, in the test's process: a model file
// written by the support library is chosen, its ports fill the grid, the
// user connects ports, enters parameter rows and relations and generates the
// gridded model (against the generator's golden files); the dialog's edge
// cases, the settings file through File > Save and File > Open, files that
// cannot be written, and the rendering against its reference.
#include "gridding/CMesharoDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "gridding/MesharoResources.h"
#include "gridding/PortConnectionResources.h"
#include "ListBoxTexts.h"
#include "platform/modules.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "testing/ChildProcess.h"
#include "testing/DialogLayoutCheck.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace mesharo_dialog_test {

using platform::ScriptedUiDriver;
using testing_support::ReadFileBytes;
using testing_support::TestDataFile;
namespace user = platform::user;
using Step = ScriptedUiDriver::Step;

// Plays a user against the real dialog: a test queues the steps for each window and the answers to
// file dialogs and message boxes, then lets DoModal run under a UiDriverScope. The fixture
// supplies the support library and a model Rod with the ports u and y in a temporary folder. Run
// covers the common case of one dialog and fails on leftover answers and reported problems; tests
// that need another dialog or library name open the scope themselves. Controls are read while the
// dialog is open, members and files mostly afterwards.
std::wstring Wide(const std::string& utf8) { return platform::Utf8ToWide(utf8); }

// The generator's golden files and the model they were made from.
std::string Golden(const std::string& name) {
    // The files written through the dialog are compared with the generator's own data byte for
    // byte, so a change of the output format has to change that data too.
    return TestDataFile(__FILE__, "../../../generation/tests/data/" + name);
}

using Rows = std::vector<std::vector<std::wstring>>;

// Copies the cells out row by row, so that a whole grid can be compared at once; a grid without
// rows gives an empty result. The caller chooses how many columns count: 8 for the ports, 2 or 1
// for the parameters.
Rows GridRows(HWND d, int id, int columns) {
    Rows rows;
    for (int r = 0; r < user::ListRowCount(d, id); ++r) {
        std::vector<std::wstring> row;
        for (int c = 0; c < columns; ++c) row.push_back(user::ListItemText(d, id, r, c));
        rows.push_back(row);
    }
    return rows;
}

// The search starts at -1 so that row 0 is included, and it gives -1 when no row is selected.
int SelectedRow(HWND d, int id) {
    return static_cast<int>(SendDlgItemMessageW(d, id, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

using gridding_test::ListBoxSelection;
using gridding_test::ListBoxTexts;

// The cast holds because DoDataExchange attached the dialog's COXGridList to this control and
// FromHandle gives back the attached object; the pointer is good only while the dialog is open.
COXGridList* ParameterGrid(HWND d) {
    return static_cast<COXGridList*>(CWnd::FromHandle(user::Control(d, IDC_MESHARO_PARAMETERS)));
}

// Types a cell of the parameter grid in place: the editor opens on the cell,
// takes the text and Enter writes it.
void TypeCell(HWND d, int row, int column, const std::wstring& text) {
    // The name cell is opened as a user does it, by a double-click, and the value cell by the
    // grid's own call. A failed ASSERT leaves just this helper, so the step that called it goes
    // on.
    if (column == 0) {
        ASSERT_TRUE(user::DoubleClickListItem(d, IDC_MESHARO_PARAMETERS, row));
    } else {
        ASSERT_NE(ParameterGrid(d)->EditCell(row, column), nullptr);
    }
    COXGridEdit* edit = ParameterGrid(d)->GetGridEdit();
    ASSERT_NE(edit, nullptr);
    // The open editor is addressed as control 1 inside the grid, not as a control of the dialog.
    ASSERT_TRUE(user::SetText(user::Control(d, IDC_MESHARO_PARAMETERS), 1, text));
    ASSERT_TRUE(user::PressKey(d, VK_RETURN));
    // Enter must have closed the editor, so that the next click does not meet an edit still open.
    EXPECT_EQ(ParameterGrid(d)->GetGridEdit(), nullptr);
}

// The connection y (of a cell) to u (of the next), through the port
// connection dialog.
ScriptedUiDriver& ConnectYToU(ScriptedUiDriver& driver) {
    // The free ports stand in the order of the model, u and then y, so item 1 is y. OK then takes
    // u, the one port that fits it, and the list of the main dialog shows y - u.
    return driver.Dialog(L"Port Connection",
                         {[](HWND p) { EXPECT_TRUE(user::SelectListBoxItem(p, IDC_PORT_CONNECTION_FREE, 1)); },
                          [](HWND p) { EXPECT_TRUE(user::Click(p, IDOK)); }});
}

// Gives a test a temporary folder, the loaded support library, the Rod model on disk and one
// dialog not yet shown. The fixture holds a library reference of its own, so SaveModelToXML stays
// callable while the dialog loads and frees the library for itself.
class MesharoDialog : public ::testing::Test {
protected:
    void SetUp() override {
        support = LoadLibraryW(Wide(SUPPORT_LIBRARY_PATH).c_str());
        ASSERT_NE(support, nullptr);
        model = dir.file("rod.vmx");
        WriteModel(model, platform::Utf8ToWide(ReadFileBytes(Golden("rod.txt"))));
    }
    void TearDown() override {
        // Also runs after a failed SetUp, where support may still be null.
        if (support) FreeLibrary(support);
    }
    // The model text goes in with its lines ended by CR, the form the host
    // keeps and GetModelFromFile gives back.
    void WriteModel(const std::string& path, const std::wstring& lines) {
        std::wstring text;
        // Drops the CR of a CR LF pair and turns the LF into CR, so "a\r\nb" and "a\nb" both
        // become "a\rb"; a CR that stands alone is kept.
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == L'\r' && i + 1 < lines.size() && lines[i + 1] == L'\n') continue;
            text.push_back(lines[i] == L'\n' ? L'\r' : lines[i]);
        }
        using SaveCall = int (*)(const wchar_t*, const wchar_t*, const unsigned char*, int, int);
        // Looked up by name, as the dialog does with the functions it calls. The call must answer
        // 1, or there is no model file to choose.
        auto save = reinterpret_cast<SaveCall>(GetProcAddress(support, "SaveModelToXML"));
        ASSERT_NE(save, nullptr);
        ASSERT_EQ(save(Wide(path).c_str(), text.c_str(), nullptr, 0, 0), 1);
    }
    // Runs the dialog under the script; every expectation used, nothing unexpected.
    void Run(ScriptedUiDriver& driver) {
        // Set before DoModal, because the dialog loads the library as soon as a model is chosen,
        // and the default name need not lead to the library under test.
        dialog.SetSupportLibraryName(Wide(SUPPORT_LIBRARY_PATH).c_str());
        {
            // The scope ends with the inner block, so the driver is no longer in use when its
            // record is checked below.
            platform::UiDriverScope scope(&driver);
            dialog.DoModal();
        }
        EXPECT_TRUE(driver.Finished());
        for (const std::wstring& problem : driver.Problems()) ADD_FAILURE() << platform::WideToUtf8(problem);
    }
    // The message boxes the driver saw, as "caption: text".
    static std::vector<std::wstring> Messages(const ScriptedUiDriver& driver) {
        // Keeps the order of appearance and skips other events, so a comparison of the whole list
        // also shows that no further box came up.
        std::vector<std::wstring> seen;
        for (const platform::UiEvent& e : driver.Events())
            if (e.kind == platform::UiEvent::Kind::MessageBox) seen.push_back(e.caption + L": " + e.text);
        return seen;
    }
    testing_support::TempDir dir;
    HMODULE support = nullptr;
    std::string model;
    CMesharoDlg dialog;
};

// Generates three times in one session, each time with something more: first a connection and 5
// cells, then a relation, then a parameter row. What was set before stays in force, so the second
// file has the connection and the 5 cells as well.
TEST_F(MesharoDialog, AChosenModelIsConnectedParameterisedAndGeneratedAsTheGoldenFiles) {
    const std::string chain = dir.file("RodChain.vm");
    const std::string relations = dir.file("RodRelations.vm");
    const std::string withRows = dir.file("RodRows.vm");
    ScriptedUiDriver driver;
    driver.Dialog(
        L"Mesharo",
        {[](HWND d) {
             // The count of a new dialog; the 10 of ClearModel does not turn up here, since
             // nothing is cleared.
             EXPECT_EQ(user::Text(d, IDC_MESHARO_CELLS), L"20");
             EXPECT_EQ(user::Text(d, IDC_MESHARO_RELATIONS_LABEL), L"Parameter Relations:");
             EXPECT_EQ(user::ListRowCount(d, IDC_MESHARO_PORTS), 0);
             EXPECT_FALSE(user::IsVisible(d, IDC_MESHARO_HIDDEN));
             EXPECT_FALSE(user::IsVisible(d, IDC_MESHARO_ITERATORS));
             CMenu* menu = CWnd::FromHandle(d)->GetMenu();
             ASSERT_NE(menu, nullptr);
             CMenu* file = menu->GetSubMenu(0);
             ASSERT_NE(file, nullptr);
             EXPECT_EQ(file->GetMenuItemID(0), static_cast<UINT>(ID_MESHARO_FILE_OPEN));
             EXPECT_EQ(file->GetMenuItemID(1), static_cast<UINT>(ID_MESHARO_FILE_SAVE));
             // The grid is empty: no question.
             EXPECT_TRUE(user::Click(d, IDC_MESHARO_CHOOSE_MODEL));
         },
         [&](HWND d) {
             EXPECT_EQ(user::Text(d, IDC_MESHARO_MODEL_PATH), Wide(model));
             // Both ports are scalars, hence [1]. The last three columns have headings but get no
             // text from FillPortGrid.
             EXPECT_EQ(GridRows(d, IDC_MESHARO_PORTS, 8),
                       (Rows{{L"u", L"Signal", L"Input", L"real", L"[1]", L"", L"", L""},
                             {L"y", L"Signal", L"Output", L"real", L"[1]", L"", L"", L""}}));
             EXPECT_STREQ(dialog.GetModelName().Text(), L"Rod");
             EXPECT_TRUE(user::Click(d, IDC_MESHARO_ADD_CONNECTION));
         },
         [](HWND d) {
             EXPECT_EQ(ListBoxTexts(d, IDC_MESHARO_CONNECTIONS), std::vector<std::wstring>{L"y - u"});
             EXPECT_EQ(ListBoxSelection(d, IDC_MESHARO_CONNECTIONS), 0);
             // Typing changes the edit alone; the click on Generate takes the number into the
             // dialog and checks it.
             EXPECT_TRUE(user::SetText(d, IDC_MESHARO_CELLS, L"5"));
             EXPECT_TRUE(user::Click(d, IDC_MESHARO_GENERATE));
         },
         [](HWND d) {
             user::SetText(d, IDC_MESHARO_RELATIONS, L"%CellName%.m = %Index% / (%NrCells% - 1);");
             EXPECT_TRUE(user::Click(d, IDC_MESHARO_GENERATE));
         },
         [](HWND d) {
             EXPECT_TRUE(user::Click(d, IDC_MESHARO_ADD_PARAMETER));
             // The row arrives with its default name and value, which the next two lines type
             // over.
             EXPECT_EQ(GridRows(d, IDC_MESHARO_PARAMETERS, 2), (Rows{{L"newParameter", L"100"}}));
             TypeCell(d, 0, 0, L"k");
             TypeCell(d, 0, 1, L"2.5");
             EXPECT_EQ(GridRows(d, IDC_MESHARO_PARAMETERS, 2), (Rows{{L"k", L"2.5"}}));
             EXPECT_TRUE(user::Click(d, IDC_MESHARO_GENERATE));
         },
         [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }});
    // The answers in the order they are needed: the model, the port pair, then one target for each
    // of the three clicks on Generate.
    driver.File(Wide(model));
    ConnectYToU(driver);
    driver.File(Wide(chain)).File(Wide(relations)).File(Wide(withRows));
    Run(driver);
    EXPECT_TRUE(Messages(driver).empty());
    EXPECT_EQ(ReadFileBytes(chain), ReadFileBytes(Golden("rod_5.vm")));
    EXPECT_EQ(ReadFileBytes(relations), ReadFileBytes(Golden("rod_relations.vm")));
    // This file is checked by one passage: the type bears the name of the file, RodRows, and the
    // row with k and 2.5 has become a real parameter after the ports.
    const std::string rows = ReadFileBytes(withRows);
    EXPECT_NE(rows.find("type RodRows\r\nports\r\n\tsignal in u;\r\n\tsignal out y;\r\nparameters\r\n\treal k = 2.5;\r\n"
                        "\tend;\r\n"),
              std::string::npos)
        << rows;
}

// Plays the same session once for each answer. Yes empties rows and relations and sets 10 cells,
// No keeps them, and the ports are read again in both cases.
TEST_F(MesharoDialog, ChoosingAgainAsksAboutTheRowsAndYesClearsToTenCells) {
    struct Case {
        int answer;
        const wchar_t* cells;
        int rows;
        const wchar_t* relations;
    };
    // With No the number of cells stays as it was typed (50), and Close
    // takes it.
    for (const Case& c : {Case{IDYES, L"10", 0, L""}, Case{IDNO, L"50", 1, L"a = 1;"}}) {
        SCOPED_TRACE(c.answer);
        CMesharoDlg fresh;
        ScriptedUiDriver driver;
        driver.Dialog(L"Mesharo",
                      {[](HWND d) { EXPECT_TRUE(user::Click(d, IDC_MESHARO_CHOOSE_MODEL)); },
                       [](HWND d) { EXPECT_TRUE(user::Click(d, IDC_MESHARO_ADD_CONNECTION)); },
                       [](HWND d) {
                           // One row is enough to bring up the question; the relation and the
                           // count of 50 are there to show what each answer does to them.
                           EXPECT_TRUE(user::Click(d, IDC_MESHARO_ADD_PARAMETER));
                           EXPECT_TRUE(user::SetText(d, IDC_MESHARO_RELATIONS, L"a = 1;"));
                           EXPECT_TRUE(user::SetText(d, IDC_MESHARO_CELLS, L"50"));
                           EXPECT_TRUE(user::Click(d, IDC_MESHARO_CHOOSE_MODEL));
                       },
                       [c](HWND d) {
                           EXPECT_EQ(user::Text(d, IDC_MESHARO_CELLS), c.cells);
                           EXPECT_EQ(user::ListRowCount(d, IDC_MESHARO_PARAMETERS), c.rows);
                           EXPECT_EQ(user::Text(d, IDC_MESHARO_RELATIONS), c.relations);
                           // The connections go either way: the model was loaded anew.
                           EXPECT_TRUE(ListBoxTexts(d, IDC_MESHARO_CONNECTIONS).empty());
                           EXPECT_EQ(user::ListRowCount(d, IDC_MESHARO_PORTS), 2);
                           EXPECT_TRUE(user::Click(d, IDOK));
                       }});
        driver.File(Wide(model));
        ConnectYToU(driver);
        // The first choice meets an empty grid and asks nothing, so a single box is queued, after
        // the second file.
        driver.File(Wide(model)).MessageBox(c.answer);
        fresh.SetSupportLibraryName(Wide(SUPPORT_LIBRARY_PATH).c_str());
        {
            platform::UiDriverScope scope(&driver);
            fresh.DoModal();
        }
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_EQ(Messages(driver), std::vector<std::wstring>{L"Question: Do you wish to clear the parameters?"});
        EXPECT_EQ(fresh.GetPortList().GetConnectionCount(), 0);
        // Closing with OK took the number out of the edit, so the member must agree with what the
        // edit showed, 10 or 50.
        EXPECT_EQ(fresh.GetCellCount(), std::stoi(c.cells));
    }
}

// A model text may have no ports part at all. The port dialog then opens with both lists empty,
// and OK in it must add no connection.
TEST_F(MesharoDialog, AModelWithoutPortsGivesAnEmptyGridAndEmptyConnectionLists) {
    const std::string plain = dir.file("plain.vmx");
    WriteModel(plain, L"Plain 0 0\n type Plain\n implementation eq\n  equations\n   x = 1;\n implementation_end;");
    ScriptedUiDriver driver;
    driver.Dialog(L"Mesharo",
                  {[](HWND d) { EXPECT_TRUE(user::Click(d, IDC_MESHARO_CHOOSE_MODEL)); },
                   [](HWND d) {
                       EXPECT_EQ(user::ListRowCount(d, IDC_MESHARO_PORTS), 0);
                       EXPECT_TRUE(user::Click(d, IDC_MESHARO_ADD_CONNECTION));
                   },
                   [](HWND d) {
                       EXPECT_TRUE(ListBoxTexts(d, IDC_MESHARO_CONNECTIONS).empty());
                       EXPECT_TRUE(user::Click(d, IDOK));
                   }});
    driver.File(Wide(plain));
    driver.Dialog(L"Port Connection", {[](HWND p) {
                      EXPECT_TRUE(ListBoxTexts(p, IDC_PORT_CONNECTION_FREE).empty());
                      EXPECT_TRUE(ListBoxTexts(p, IDC_PORT_CONNECTION_ADJACENT).empty());
                      EXPECT_TRUE(user::Click(p, IDOK));
                  }});
    Run(driver);
    // The name is the first word of the text, so it is found without any ports.
    EXPECT_STREQ(dialog.GetModelName().Text(), L"Plain");
}

// Follows the selection through inserts and deletes, because the next insert or delete starts from
// it.
TEST_F(MesharoDialog, ParameterRowsGoInAfterTheSelectionAndDeletingSelectsTheNeighbour) {
    ScriptedUiDriver driver;
    driver.Dialog(L"Mesharo", {[](HWND d) {
                      const int grid = IDC_MESHARO_PARAMETERS;
                      // No row selected: appended at the end, and selected.
                      for (int i = 0; i < 3; ++i) {
                          // From the second click on, the row just added is the selected one, so
                          // placing the new row below it means the end again.
                          EXPECT_TRUE(user::Click(d, IDC_MESHARO_ADD_PARAMETER));
                          TypeCell(d, i, 0, std::wstring(1, static_cast<wchar_t>(L'a' + i)));
                      }
                      EXPECT_EQ(SelectedRow(d, grid), 2);
                      EXPECT_TRUE(user::ClickListItem(d, grid, 1));
                      EXPECT_TRUE(user::Click(d, IDC_MESHARO_ADD_PARAMETER));
                      // Row b at index 1 was selected, so the new row went in at index 2 and moved
                      // c to 3.
                      EXPECT_EQ(GridRows(d, grid, 2), (Rows{{L"a", L"100"},
                                                            {L"b", L"100"},
                                                            {L"newParameter", L"100"},
                                                            {L"c", L"100"}}));
                      EXPECT_EQ(SelectedRow(d, grid), 2);
                      // The last row: the new last row is selected.
                      EXPECT_TRUE(user::ClickListItem(d, grid, 3));
                      // Row 3 of four goes; three rows remain, 3 is past the end, and the
                      // selection falls back to index 2.
                      EXPECT_TRUE(user::Click(d, IDC_MESHARO_DELETE_PARAMETER));
                      EXPECT_EQ(user::ListRowCount(d, grid), 3);
                      EXPECT_EQ(SelectedRow(d, grid), 2);
                      // A middle row: the one now at its place.
                      EXPECT_TRUE(user::ClickListItem(d, grid, 0));
                      EXPECT_TRUE(user::Click(d, IDC_MESHARO_DELETE_PARAMETER));
                      EXPECT_EQ(GridRows(d, grid, 1), (Rows{{L"b"}, {L"newParameter"}}));
                      EXPECT_EQ(SelectedRow(d, grid), 0);
                      // A delete that leaves a row also selects one, so two more clicks empty the
                      // grid without a row being picked by hand.
                      EXPECT_TRUE(user::Click(d, IDC_MESHARO_DELETE_PARAMETER));
                      EXPECT_TRUE(user::Click(d, IDC_MESHARO_DELETE_PARAMETER));
                      // The only row: the grid is empty, and Delete does nothing more.
                      EXPECT_EQ(user::ListRowCount(d, grid), 0);
                      // With no row left none is selected, and the handler returns before it
                      // deletes anything.
                      EXPECT_TRUE(user::Click(d, IDC_MESHARO_DELETE_PARAMETER));
                      user::Close(d);
                  }});
    Run(driver);
}

// Makes three connections and deletes from the middle, which takes RefreshConnectionList through
// both cases: an index that still exists is kept, and one past the end gives way to 0.
TEST_F(MesharoDialog, DeletingAConnectionKeepsTheIndexOrSelectsTheFirstLine) {
    const std::string four = dir.file("four.vmx");
    // Inputs and outputs take turns, so the first free port finds its partner right behind it: a
    // with b, then c with d, then e with f.
    WriteModel(four, L"Four 0 0\n type Four\n  ports\n   signal in a;\n   signal out b;\n   signal in c;\n"
                     L"   signal out d;\n   signal in e;\n   signal out f;\n end;");
    ScriptedUiDriver driver;
    driver.Dialog(L"Mesharo",
                  {[](HWND d) { EXPECT_TRUE(user::Click(d, IDC_MESHARO_CHOOSE_MODEL)); },
                   [](HWND d) { EXPECT_TRUE(user::Click(d, IDC_MESHARO_ADD_CONNECTION)); },
                   [](HWND d) { EXPECT_TRUE(user::Click(d, IDC_MESHARO_ADD_CONNECTION)); },
                   [](HWND d) { EXPECT_TRUE(user::Click(d, IDC_MESHARO_ADD_CONNECTION)); },
                   [](HWND d) {
                       const int list = IDC_MESHARO_CONNECTIONS;
                       EXPECT_EQ(ListBoxTexts(d, list), (std::vector<std::wstring>{L"a - b", L"c - d", L"e - f"}));
                       EXPECT_TRUE(user::SelectListBoxItem(d, list, 1));
                       EXPECT_TRUE(user::Click(d, IDC_MESHARO_DELETE_CONNECTION));
                       EXPECT_EQ(ListBoxTexts(d, list), (std::vector<std::wstring>{L"a - b", L"e - f"}));
                       // Index 1 now stands for e - f, which moved up, so the next click on Delete
                       // removes that connection.
                       EXPECT_EQ(ListBoxSelection(d, list), 1);
                       EXPECT_TRUE(user::Click(d, IDC_MESHARO_DELETE_CONNECTION));
                       EXPECT_EQ(ListBoxTexts(d, list), std::vector<std::wstring>{L"a - b"});
                       // One line is left, so index 1 no longer exists and the first line is
                       // selected.
                       EXPECT_EQ(ListBoxSelection(d, list), 0);
                       user::Close(d);
                   }});
    // The file answer belongs to the first step; the three port dialogs queued below answer the
    // three clicks on the add button.
    driver.File(Wide(four));
    // Each time the first free port and the first that fits it.
    for (int i = 0; i < 3; ++i)
        driver.Dialog(L"Port Connection",
                      {[](HWND p) { EXPECT_TRUE(user::SelectListBoxItem(p, IDC_PORT_CONNECTION_FREE, 0)); },
                       [](HWND p) { EXPECT_TRUE(user::Click(p, IDOK)); }});
    Run(driver);
}

// A typed path enters the dialog's state when a command takes the values, but it does not load the
// model: choosing a model or opening a settings file does that.
TEST_F(MesharoDialog, ATypedPathChangesNothingUntilFileSaveWritesIt) {
    const std::string saved = dir.file("typed.xml");
    ScriptedUiDriver driver;
    driver.Dialog(L"Mesharo", {[&](HWND d) {
                      EXPECT_TRUE(user::SetText(d, IDC_MESHARO_MODEL_PATH, Wide(model)));
                      // A menu command arrives as WM_COMMAND with the item's id and no control
                      // handle, so it can be sent without opening the menu. Sent and not posted,
                      // it has finished, file dialog included, when the next line runs.
                      SendMessageW(d, WM_COMMAND, ID_MESHARO_FILE_SAVE, 0);
                      EXPECT_EQ(user::ListRowCount(d, IDC_MESHARO_PORTS), 0);
                      EXPECT_TRUE(dialog.GetDescription().IsEmpty());
                      user::Close(d);
                  }});
    driver.File(Wide(saved));
    Run(driver);
    // The settings reader itself reads the file back, to find the typed path and the untouched
    // default of 20 cells in it.
    GriddingSettings s;
    MyString error;
    ASSERT_EQ(LoadGriddingSettings(Wide(saved).c_str(), s, error), GriddingSettingsRead::Read);
    EXPECT_STREQ(s.modelPath.Text(), Wide(model).c_str());
    EXPECT_EQ(s.cellCount, 20);
}

// The count is checked wherever the values are taken, also before opening a file and on closing
// with OK, so one wrong number has to stop four different actions.
TEST_F(MesharoDialog, CellCountsOutsideTheRangeBlockGenerateOpenSaveAndClose) {
    // The nearest values outside the allowed range of 1 to 100000, one on each side.
    for (const wchar_t* cells : {L"0", L"100001"}) {
        SCOPED_TRACE(platform::WideToUtf8(cells));
        CMesharoDlg fresh;
        ScriptedUiDriver driver;
        driver.Dialog(L"Mesharo", {[cells](HWND d) {
                          EXPECT_TRUE(user::SetText(d, IDC_MESHARO_CELLS, cells));
                          EXPECT_TRUE(user::Click(d, IDC_MESHARO_GENERATE));
                          SendMessageW(d, WM_COMMAND, ID_MESHARO_FILE_OPEN, 0);
                          SendMessageW(d, WM_COMMAND, ID_MESHARO_FILE_SAVE, 0);
                          EXPECT_TRUE(user::Click(d, IDOK));
                          // OK has to fail, which leaves the window there. Close then cancels
                          // without taking the values, so a wrong number does not hold the user in
                          // the dialog.
                          EXPECT_TRUE(IsWindow(d)) << "Close is blocked";
                          user::Close(d);
                      }});
        // One box for each blocked action. No file answer is queued, because none of the file
        // dialogs may open.
        for (int i = 0; i < 4; ++i) driver.MessageBox(IDOK);
        {
            platform::UiDriverScope scope(&driver);
            EXPECT_EQ(fresh.DoModal(), IDCANCEL);
        }
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(driver.Problems().empty());
        const std::vector<std::wstring> seen = Messages(driver);
        ASSERT_EQ(seen.size(), 4u);
        for (const std::wstring& m : seen)
            EXPECT_NE(m.find(L"Please enter an integer between 1 and 100000."), std::wstring::npos)
                << platform::WideToUtf8(m);
    }
}

// Asks for a size far too small and then for a roomy one, to see the lower limit and where the
// extra space goes.
TEST_F(MesharoDialog, TheDialogKeepsItsSmallestSize) {
    ScriptedUiDriver driver;
    driver.Dialog(L"Mesharo", {[](HWND d) {
                      EXPECT_TRUE(user::Resize(d, 100, 100));
                      RECT r{};
                      GetWindowRect(d, &r);
                      // The size at which the groups still lie apart and hold their controls.
                      EXPECT_EQ(r.right - r.left, 520);
                      EXPECT_EQ(r.bottom - r.top, 579);
                      EXPECT_TRUE(user::Resize(d, 700, 800));
                      // Only the relations group grows in height; Generate stays at the middle.
                      RECT generate{}, client{};
                      GetWindowRect(user::Control(d, IDC_MESHARO_GENERATE), &generate);
                      // Converts just the left and top of the rectangle, which form its first
                      // POINT; right and bottom stay in screen coordinates and are not looked at.
                      ScreenToClient(d, reinterpret_cast<POINT*>(&generate));
                      GetClientRect(d, &client);
                      EXPECT_EQ(generate.left, client.right / 2);
                      user::Close(d);
                  }});
    Run(driver);
}

// Dragged down to its minimum size and between, the dialog keeps every
// control whole inside and apart.
TEST_F(MesharoDialog, EveryControlStaysWholeAndApartDownToTheMinimumSize) {
    // Starts with an entry, so the test fails if the step is never run; an empty list would pass
    // for a layout without faults.
    std::vector<std::string> atDesignedSize{"not shown"}, whileResized;
    ScriptedUiDriver driver;
    driver.Dialog(L"Mesharo", {[&](HWND d) {
                      atDesignedSize = testing_support::LayoutFaults(d);
                      whileResized = testing_support::LayoutFaultsWhileResized(d, testing_support::WindowSize(d));
                      user::Close(d);
                  }});
    Run(driver);
    EXPECT_EQ(atDesignedSize, std::vector<std::string>{});
    EXPECT_EQ(whileResized, std::vector<std::string>{});
}

// Loading goes on after the message: the dialog must end up with no description, name or ports,
// and still be usable.
TEST_F(MesharoDialog, WithoutTheSupportLibraryTheModelLoadsEmptyWithTheMessage) {
    ScriptedUiDriver driver;
    driver.Dialog(L"Mesharo", {[](HWND d) { EXPECT_TRUE(user::Click(d, IDC_MESHARO_CHOOSE_MODEL)); },
                               [](HWND d) {
                                   EXPECT_EQ(user::ListRowCount(d, IDC_MESHARO_PORTS), 0);
                                   user::Close(d);
                               }});
    // The box is queued after the file, since the library is first needed once a path has been
    // chosen.
    driver.File(Wide(model)).MessageBox(IDOK);
    // A folder without the library, as a copy of the program beside no Support.so finds.
    dialog.SetSupportLibraryName(Wide(dir.file("Support.dll")).c_str());
    {
        platform::UiDriverScope scope(&driver);
        dialog.DoModal();
    }
    EXPECT_TRUE(driver.Finished());
    // The word stands twice because the caption is Error and the message text itself begins with
    // it.
    EXPECT_EQ(Messages(driver), std::vector<std::wstring>{L"Error: Error: Support.dll is missing, cannot read model info"});
    EXPECT_TRUE(dialog.GetDescription().IsEmpty());
    EXPECT_TRUE(dialog.GetModelName().IsEmpty());
    EXPECT_EQ(dialog.GetPortList().GetPortCount(), 0);
}

// Saves a session, has a Python script print what the file holds, and opens the file in a second
// dialog, so it is checked by a reader from outside as well as by the dialog's own.
TEST_F(MesharoDialog, SavedSettingsReadByPythonOpenToTheSameState) {
    // The folder name has characters that XML must escape and, as UTF-8 bytes, letters outside
    // ASCII; the path has to come through the file and still lead to the model.
    const std::string folder = dir.file("a&b <c> \xc3\xa4\xc3\x9f");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // The literal is split because a hex escape takes in the hex digits that follow it: written in
    // one piece, the d would become part of the escape.
    const std::string odd = folder + "/m\xc3\xb6" "del.vmx";
    WriteModel(odd, platform::Utf8ToWide(ReadFileBytes(Golden("rod.txt"))));
    const std::string saved = dir.file("settings.xml");
    // Holds the sequence that ends a CDATA section, and an empty line; both have to come back
    // unchanged.
    const std::wstring relations = L"s = ']]>';\r\n\r\n%CellName%.m = 1;";
    // Run once before saving and once after reopening, so the two dialogs are held to the same
    // expectations.
    auto state = [relations](HWND d) {
        EXPECT_EQ(ListBoxTexts(d, IDC_MESHARO_CONNECTIONS), std::vector<std::wstring>{L"y - u"});
        EXPECT_EQ(GridRows(d, IDC_MESHARO_PARAMETERS, 2), (Rows{{L"k<&", L"2.5"}, {L"newParameter", L"100"}}));
        EXPECT_EQ(user::Text(d, IDC_MESHARO_CELLS), L"8");
        EXPECT_EQ(user::Text(d, IDC_MESHARO_RELATIONS), relations);
        EXPECT_EQ(user::ListRowCount(d, IDC_MESHARO_PORTS), 2);
    };
    ScriptedUiDriver driver;
    driver.Dialog(L"Mesharo", {[](HWND d) { EXPECT_TRUE(user::Click(d, IDC_MESHARO_CHOOSE_MODEL)); },
                               [](HWND d) { EXPECT_TRUE(user::Click(d, IDC_MESHARO_ADD_CONNECTION)); },
                               [relations, state](HWND d) {
                                   EXPECT_TRUE(user::Click(d, IDC_MESHARO_ADD_PARAMETER));
                                   TypeCell(d, 0, 0, L"k<&");
                                   TypeCell(d, 0, 1, L"2.5");
                                   // The second row keeps its default name and value, so the file
                                   // holds one typed row and one untouched row.
                                   EXPECT_TRUE(user::Click(d, IDC_MESHARO_ADD_PARAMETER));
                                   EXPECT_TRUE(user::SetText(d, IDC_MESHARO_CELLS, L"8"));
                                   EXPECT_TRUE(user::SetText(d, IDC_MESHARO_RELATIONS, relations));
                                   state(d);
                                   SendMessageW(d, WM_COMMAND, ID_MESHARO_FILE_SAVE, 0);
                                   EXPECT_TRUE(user::Click(d, IDOK));
                               }});
    driver.File(Wide(odd));
    ConnectYToU(driver);
    driver.File(Wide(saved));
    Run(driver);

    // Needs python3 on the machine; the exit status is checked apart from the output, so a script
    // that breaks off shows as such.
    const auto [status, output] = child_test::Run(
        {"python3", TestDataFile(__FILE__, "../../../settings/tests/data/read_settings.py"), saved});
    EXPECT_EQ(status, 0);
    // The script prints JSON, in which letters outside ASCII appear as escapes. The list of
    // children pins down the elements of the file and their order. The relations show LF alone,
    // since an XML parser hands on CR LF as LF; LoadSettings joins the lines with CR LF again.
    EXPECT_EQ(output, "{\"FileName\": \"" + platform::WideToUtf8(Wide(dir.file(""))) +
                          "a&b <c> \\u00e4\\u00df/m\\u00f6del.vmx\", \"NrCells\": \"8\", \"children\": [\"FileName\", "
                          "\"NrCells\", \"MetaParameters\", \"PortConnections\", \"ParameterRelations\"], "
                          "\"connections\": [[\"y\", \"u\"]], \"parameters\": [[\"k<&\", \"2.5\"], [\"newParameter\", "
                          "\"100\"]], \"relations\": \"s = ']]>';\\n\\n%CellName%.m = 1;\", \"root\": \"Mesharo\"}\n");

    // Opened again in a fresh dialog: the same state.
    CMesharoDlg again;
    // This dialog has had nothing chosen or typed, so whatever the shared check finds must come
    // from the file.
    ScriptedUiDriver reopen;
    reopen.Dialog(L"Mesharo", {[](HWND d) { SendMessageW(d, WM_COMMAND, ID_MESHARO_FILE_OPEN, 0); },
                               [state, odd](HWND d) {
                                   EXPECT_EQ(user::Text(d, IDC_MESHARO_MODEL_PATH), Wide(odd));
                                   state(d);
                                   user::Close(d);
                               }});
    reopen.File(Wide(saved));
    again.SetSupportLibraryName(Wide(SUPPORT_LIBRARY_PATH).c_str());
    {
        platform::UiDriverScope scope(&reopen);
        again.DoModal();
    }
    EXPECT_TRUE(reopen.Finished());
    EXPECT_TRUE(reopen.Problems().empty());
}

// Tries two kinds of bad file: one that is not well-formed XML, and one that is but has another
// root element. Neither may touch the dialog, since LoadSettings reads into a local before it
// changes anything.
TEST_F(MesharoDialog, UnreadableSettingsShowTheirMessageAndChangeNothing) {
    const std::string broken = dir.write("broken.xml", "<Mesharo><FileName>x</Mesharo>");
    const std::string other = dir.write("other.xml", "<Settings><FileName>x</FileName></Settings>");
    ScriptedUiDriver driver;
    driver.Dialog(L"Mesharo", {[](HWND d) {
                      // A count other than the default of 20, so that a reset would show.
                      EXPECT_TRUE(user::SetText(d, IDC_MESHARO_CELLS, L"9"));
                      SendMessageW(d, WM_COMMAND, ID_MESHARO_FILE_OPEN, 0);
                      SendMessageW(d, WM_COMMAND, ID_MESHARO_FILE_OPEN, 0);
                      EXPECT_EQ(user::Text(d, IDC_MESHARO_CELLS), L"9");
                      EXPECT_TRUE(user::Text(d, IDC_MESHARO_MODEL_PATH).empty());
                      user::Close(d);
                  }});
    driver.File(Wide(broken)).MessageBox(IDOK).File(Wide(other)).MessageBox(IDOK);
    Run(driver);
    const std::vector<std::wstring> seen = Messages(driver);
    ASSERT_EQ(seen.size(), 2u);
    // Searching backwards from position 0 can match only at the very start, so this compares the
    // beginning of the message and leaves the parser's detail after the bracket open.
    EXPECT_EQ(seen[0].rfind(L"Error reading XML-File: XML Parse Error (", 0), 0u) << platform::WideToUtf8(seen[0]);
    EXPECT_EQ(seen[1], L"Error reading XML-File: Incorrect data format");
}

// A connection of a port with itself, or of two ports that cannot meet (a
// hand-edited file, or one written for an older version of the model), is
// dropped like one naming a port the model lacks, and each is named in one
// box; the pair that fits after it still finds its ports free.
TEST_F(MesharoDialog, ASettingsFileListingAConnectionTwiceOrOnePortsCannotMakeAddsTheFittingOneOnce) {
    // The pairs in turn: u - u and y - y join a port with itself, y - u fits, the second y - u
    // finds both ports taken, and q is no port of the model. One connection and four problems must
    // come out.
    const std::string twice = dir.write(
        "twice.xml", "<Mesharo><FileName>" + model + "</FileName><NrCells>3</NrCells><PortConnections>"
                     "<PortConnection><Port1Name>u</Port1Name><Port2Name>u</Port2Name></PortConnection>"
                     "<PortConnection><Port1Name>y</Port1Name><Port2Name>y</Port2Name></PortConnection>"
                     "<PortConnection><Port1Name>y</Port1Name><Port2Name>u</Port2Name></PortConnection>"
                     "<PortConnection><Port1Name>y</Port1Name><Port2Name>u</Port2Name></PortConnection>"
                     "<PortConnection><Port1Name>q</Port1Name><Port2Name>u</Port2Name></PortConnection>"
                     "</PortConnections><ParameterRelations><![CDATA[a\r\nb]]></ParameterRelations></Mesharo>");
    ScriptedUiDriver driver;
    driver.Dialog(L"Mesharo", {[](HWND d) { SendMessageW(d, WM_COMMAND, ID_MESHARO_FILE_OPEN, 0); },
                               [](HWND d) {
                                   EXPECT_EQ(ListBoxTexts(d, IDC_MESHARO_CONNECTIONS), std::vector<std::wstring>{L"y - u"});
                                   EXPECT_EQ(user::Text(d, IDC_MESHARO_CELLS), L"3");
                                   // The two lines are joined with CR LF, as the edit needs them.
                                   EXPECT_EQ(user::Text(d, IDC_MESHARO_RELATIONS), L"a\r\nb");
                                   EXPECT_EQ(user::ListRowCount(d, IDC_MESHARO_PORTS), 2);
                                   user::Close(d);
                               }});
    driver.File(Wide(twice)).MessageBox(IDOK);
    Run(driver);
    EXPECT_EQ(dialog.GetPortList().GetConnectionCount(), 1);
    // The pairs stand in the order of the file. The y - u named here is the second one; the first
    // was made and gets no line.
    EXPECT_EQ(Messages(driver), std::vector<std::wstring>{L"Error reading XML-File: "
                                                          L"The connection \"u - u\" could not be made and was left out\n"
                                                          L"The connection \"y - y\" could not be made and was left out\n"
                                                          L"The connection \"y - u\" could not be made and was left out\n"
                                                          L"The connection \"q - u\" could not be made and was left out"});
}

// A settings file whose model has moved away leaves out every connection:
// the box lists the first ten and counts the rest, so it keeps to the screen.
TEST_F(MesharoDialog, ManyConnectionsLeftOutAreListedTenAndCounted) {
    std::string connections;
    // 25 is well past the 10 that are listed, so both parts of the message show: ten lines, and
    // the other 15 as a number.
    for (int i = 0; i < 25; ++i)
        connections += "<PortConnection><Port1Name>y" + std::to_string(i) + "</Port1Name><Port2Name>u" +
                       std::to_string(i) + "</Port2Name></PortConnection>";
    // The path leads to no file. The library itself is there, so no box complains about it, and
    // the names fail because the port list is empty.
    const std::string moved = dir.write("moved.xml", "<Mesharo><FileName>" + dir.file("gone.vmx") +
                                                         "</FileName><PortConnections>" + connections +
                                                         "</PortConnections></Mesharo>");
    ScriptedUiDriver driver;
    driver.Dialog(L"Mesharo", {[](HWND d) {
                      SendMessageW(d, WM_COMMAND, ID_MESHARO_FILE_OPEN, 0);
                      EXPECT_TRUE(ListBoxTexts(d, IDC_MESHARO_CONNECTIONS).empty());
                      user::Close(d);
                  }});
    driver.File(Wide(moved)).MessageBox(IDOK);
    Run(driver);
    std::wstring expected = L"Error reading XML-File: ";
    for (int i = 0; i < 10; ++i)
        expected += L"The connection \"y" + std::to_wstring(i) + L" - u" + std::to_wstring(i) +
                    L"\" could not be made and was left out\n";
    // Follows the line feed of the tenth line and has none behind it, just as LoadSettings builds
    // the text.
    expected += L"... and 15 more";
    EXPECT_EQ(Messages(driver), std::vector<std::wstring>{expected});
}

// Generating and saving go through different functions, and each must name the path it could not
// open. Generate gets that far without a model loaded.
TEST_F(MesharoDialog, FilesThatCannotBeWrittenAreNamedInAMessage) {
    // A path below a plain file stands for a folder that cannot be written,
    // also for a test run as root.
    dir.write("plain", "x");
    const std::wstring vm = Wide(dir.file("plain/Out.vm"));
    const std::wstring xml = Wide(dir.file("plain/Out.xml"));
    ScriptedUiDriver driver;
    driver.Dialog(L"Mesharo", {[](HWND d) {
                      EXPECT_TRUE(user::Click(d, IDC_MESHARO_GENERATE));
                      SendMessageW(d, WM_COMMAND, ID_MESHARO_FILE_SAVE, 0);
                      user::Close(d);
                  }});
    // Each command asks for its file first and reports the failure after that, hence path and box
    // in turn.
    driver.File(vm).MessageBox(IDOK).File(xml).MessageBox(IDOK);
    Run(driver);
    EXPECT_EQ(Messages(driver),
              (std::vector<std::wstring>{L"Error: Could not open File \"" + vm + L"\"",
                                         L"Error: Could not open File \"" + xml + L"\""}));
}

// A model whose cells would pass the largest gridded file names the size
// limit, not the file, as the reason nothing was written.
TEST_F(MesharoDialog, AModelTooLargeToGridNamesTheSizeLimit) {
    const std::string big = dir.file("big.vmx");
    // 20000 characters for each of 100000 cells come to 2000000000, past the limit of 1073741824
    // bytes, while the model file itself stays small.
    WriteModel(big, L"Big\n" + std::wstring(20000, L'x'));
    const std::wstring vm = Wide(dir.file("Out.vm"));
    ScriptedUiDriver driver;
    driver.Dialog(L"Mesharo", {[](HWND d) { EXPECT_TRUE(user::Click(d, IDC_MESHARO_CHOOSE_MODEL)); },
                               [](HWND d) {
                                   EXPECT_TRUE(user::SetText(d, IDC_MESHARO_CELLS, L"100000"));
                                   EXPECT_TRUE(user::Click(d, IDC_MESHARO_GENERATE));
                                   user::Close(d);
                               }});
    driver.File(Wide(big)).File(vm).MessageBox(IDOK);
    Run(driver);
    EXPECT_EQ(Messages(driver), std::vector<std::wstring>{L"Error: The gridded model would be larger than 1 GiB "
                                                          L"(1073741824 bytes), File \"" + vm + L"\" was not written"});
    // Not even an empty file may be left at the chosen place.
    EXPECT_FALSE(std::filesystem::exists(dir.file("Out.vm")));
}

// Gives the dialog ports, a connection, a parameter row and a relation before it is drawn into a
// bitmap, so that the comparison covers filled controls and not just the frame.
TEST_F(MesharoDialog, RendersAsItsReference) {
    ScriptedUiDriver driver;
    CBitmap image;
    driver.Dialog(L"Mesharo", {[](HWND d) { EXPECT_TRUE(user::Click(d, IDC_MESHARO_CHOOSE_MODEL)); },
                               [](HWND d) { EXPECT_TRUE(user::Click(d, IDC_MESHARO_ADD_CONNECTION)); },
                               [&image](HWND d) {
                                   EXPECT_TRUE(user::Click(d, IDC_MESHARO_ADD_PARAMETER));
                                   EXPECT_TRUE(user::SetText(d, IDC_MESHARO_RELATIONS, L"%CellName%.m = 1;"));
                                   // The same path on every machine.
                                   EXPECT_TRUE(user::SetText(d, IDC_MESHARO_MODEL_PATH, L"/models/rod.vmx"));
                                   // Draws what the steps above left pending, so that the bitmap
                                   // shows the finished state.
                                   UpdateWindow(d);
                                   EXPECT_TRUE(platform::RenderWindow(d, &image));
                                   user::Close(d);
                               }});
    driver.File(Wide(model));
    ConnectYToU(driver);
    Run(driver);
    EXPECT_TRUE(image_compare::MatchesReference(image, TestDataFile(__FILE__, "mesharo_dialog.png"), 400));
}

}  // namespace mesharo_dialog_test
