// The result dialogs of the fake model's multiple runs, opened as the host
// opens them (Model::MultipleRunResults, Model::MultipleRunAnalysisResults)
// and driven through the UI driver: the results table's columns, order,
// sorting, Set Values and data file (read back by numpy); the stored place;
// the sensitivity table; the results analysis's sliders, run count and
// histogram (counts from a script); the refusal while a run holds the model;
// and every dialog rendered.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "MulrunTestSupport.h"
#include "app/HelpTopics.h"
#include "base/QuantitiesAndUnits.h"
#include "base/SimulatorProfile.h"
#include "model/Variable.h"
#include "multirun/MulrunResultsAnalysisDialog.h"
#include "multirun/MulrunSensitivityAnalysisDialog.h"
#include "multirun/MultipleRunResultsDialog.h"
#include "platform/ctrlconst.h"
#include "platform/format.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/Histogram.h"
#include "properties/GraphPlotPage.h"
#include "testing/RunHoldingTheLock.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/WizardSteps.h"
#include "views/ModelViews.h"

namespace {

using platform::ScriptedUiDriver;
using Step = ScriptedUiDriver::Step;
using Steps = std::vector<Step>;
using Results = CMultipleRunResultsDialog;
using Sensitivity = CMulrunSensitivityAnalysisDialog;
using Analysis = CMulrunResultsAnalysisDialog;
using wizard_steps::Press;
namespace user = platform::user;

// These captions are what ScriptedUiDriver::Dialog is given to name the window it should meet, so
// they have to agree with the dialogs' own titles.
constexpr const wchar_t* kResultsCaption = L"Multiple Run Results";
constexpr const wchar_t* kSensitivityCaption = L"Multiple Run Sensitivity Analysis Result";
constexpr const wchar_t* kAnalysisCaption = L"Multiple Run Results Analysis";

// Gives the steps the C++ object behind a window handle, so that they can read members such as
// resultList or histogramButton that the control helpers do not reach. FromHandle returns the
// object the window was attached to, and the checked cast makes a step run in the wrong dialog
// show up as a failed expectation.
template <class Dialog> Dialog& DialogOf(HWND window) {
    auto* dialog = dynamic_cast<Dialog*>(CWnd::FromHandle(window));
    EXPECT_NE(dialog, nullptr);
    return *dialog;
}

// A column of a list view as shown, top to bottom.
std::vector<std::wstring> Column(HWND dialog, int list, int column) {
    std::vector<std::wstring> cells;
    for (int row = 0; row < user::ListRowCount(dialog, list); ++row)
        cells.push_back(user::ListItemText(dialog, list, row, column));
    return cells;
}

// A report list keeps its column titles in a child header control, which is asked only for the
// number of columns. The texts come through GetColumn, which needs LVCF_TEXT set and a buffer of
// its own, so a title is read up to 255 characters. A list without a header gives an empty result.
std::vector<std::wstring> Headers(CListCtrl& list) {
    std::vector<std::wstring> headers;
    CHeaderCtrl* header = list.GetHeaderCtrl();
    for (int c = 0; header && c < header->GetItemCount(); ++c) {
        wchar_t text[256] = {};
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = 256;
        list.GetColumn(c, &column);
        headers.push_back(text);
    }
    return headers;
}

// Returns the entries in the order the box holds them. The tests depend on this order twice: it
// shows that the box sorts, and its indexes are the ones later used to select columns.
std::vector<std::wstring> ListBoxEntries(CListBox& box) {
    std::vector<std::wstring> entries;
    for (int i = 0; i < box.GetCount(); ++i) {
        CString text;
        box.GetText(i, text);
        entries.push_back(text.GetString());
    }
    return entries;
}

// A driver that also keeps the names the save dialogs proposed.
class ProposalDriver : public ScriptedUiDriver {
public:
    // The name is noted before the base class plays the scripted answer (File or CancelFile), so
    // proposals has one entry for each save dialog opened, whatever the answer was.
    bool OnFileDialog(HWND owner, const platform::FileDialogRequest& request,
                      platform::FileDialogAnswer* answer) override {
        proposals.push_back(request.initialFile);
        return ScriptedUiDriver::OnFileDialog(owner, request, answer);
    }
    std::vector<std::wstring> proposals;
};

// Fixture for the dialogs of a finished multiple run. A test sets the result variable, varies
// variables, records runs and then opens a dialog with a list of steps. That order matters: Record
// walks the variables already varied, and the dialogs show what was recorded before they opened.
class ResultDialogs : public FakeModelTest {
protected:
    void SetUp() override {
        FakeModelTest::SetUp();
        // The log capture is tied to the model, which the base SetUp has to have made first. A
        // test that replaces the model makes a new capture for the same reason.
        log = std::make_unique<MulrunLogCapture>(*model);
        // Every test opens the dialogs at their template's place.
        for (const wchar_t* name : {Results::kPlacementName, Sensitivity::kPlacementName})
            for (const wchar_t* side : {L"XLeft", L"XRight", L"YTop", L"YBottom"})
                SimulatorProfile().WriteProfileString(L"DialogProps", (std::wstring(name) + side).c_str(), nullptr);
    }
    // The runs as a multiple run leaves them: each run's value of every
    // varied variable (in list order), and its result when there are results.
    void Record(const std::vector<double>& results, const std::vector<std::vector<double>>& values) {
        // The number of runs comes from the first variable's list, or from the results when
        // nothing is varied. With results {} and values {{7, 5, 6}} three runs are recorded
        // without a result; with results {2, 1} and no values, two runs with a result alone.
        const size_t runs = values.empty() ? results.size() : values[0].size();
        for (size_t i = 0; i < runs; ++i) {
            // Needs one inner list in values for each varied variable, all as long as the first,
            // in the order of the Vary calls.
            for (int v = 0; v < settings().GetVariableCount(); ++v) {
                settings().GetVariable(v)->SetValue(values[v][i]);
                settings().GetVariable(v)->RecordCurrentValue();
            }
            // Runs past the end of results get no criterion, which is how a multiple run without a
            // result variable is imitated.
            if (i < results.size()) {
                run().SetCriterion(results[i]);
                run().StoreCriterion();
            }
        }
    }
    // Makes y the result, compared with a fixed value. With the default 0 the table heads the
    // result column with y itself; with another value, such as 1.5, the heading becomes "Result".
    void WithResultVariable(double compareValue = 0.0) {
        settings().SetResultVariableName(MyString(L"y"));
        settings().OptimizationVariable = MyString(L"y");
        settings().UseCompareValue = 1;
        settings().CompareValue = compareValue;
    }
    // Opens the dialog of the opener with the steps, then closes it; the
    // driver's further expectations (file dialogs) are added after it.
    template <class Opener>
    void Open(Opener opener, const wchar_t* caption, Steps steps, ScriptedUiDriver& driver,
              std::function<void(ScriptedUiDriver&)> more = {}) {
        // The closing OK is added here, so callers list only what happens while the dialog is
        // open. It goes in last because no step can run once the dialog has closed.
        steps.push_back(Press(IDOK));
        driver.Dialog(caption, std::move(steps));
        // Expectations for windows opened from inside the dialog, such as a save dialog or a
        // second results table, are added after the dialog's own, in the order in which they
        // appear.
        if (more) more(driver);
        // The script has to be complete before the driver is installed and the opener called: the
        // opener returns only when the dialog has been closed, and the steps run inside that call.
        // The driver belongs to the caller, who can therefore still read its events and proposals
        // afterwards.
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(opener(), 1);
        wizard_steps::ExpectRunSeen(driver, {});
    }
    void OpenResults(Steps steps) {
        ScriptedUiDriver driver;
        Open([&] { return ViewsOf(*model)->MultipleRunResults(); }, kResultsCaption, std::move(steps), driver);
    }
    void OpenAnalysis(const wchar_t* caption, Steps steps) {
        ScriptedUiDriver driver;
        Open([&] { return ViewsOf(*model)->MultipleRunAnalysisResults(); }, caption, std::move(steps), driver);
    }
    // Turns a function of the dialog's window into a step. Steps run later, inside Open, so a
    // lambda made in a helper must capture by value, while one written in the test body may refer
    // to the test's locals.
    static Step Do(std::function<void(HWND)> action) { return Step(std::move(action)); }
    // Column 0 holds the run numbers, so comparing it from top to bottom states the sort order in
    // one line.
    static Step StepsShown(std::vector<std::wstring> expected) {
        return Do([expected](HWND d) { EXPECT_EQ(Column(d, Results::kResultList, 0), expected); });
    }

    // Holds the messages of the current model; it is replaced together with the model in the tests
    // that run several cases.
    std::unique_ptr<MulrunLogCapture> log;
    testing_support::TempDir temp;
};

// ---- The results table ----

TEST_F(ResultDialogs, TheTableShowsItsColumnsAndOpensSortedByTheResultOrElseByStep) {
    // The expected fields follow the recorded runs: steps is the run number column after the
    // opening sort, and firstColumn is the column of k in that same order.
    struct Case {
        const char* name;
        bool result;
        double compareValue;
        int variables;  // k, then T
        std::vector<double> results;
        std::vector<std::vector<double>> values;
        std::vector<std::wstring> headers, entries, steps, firstColumn;
    };
    // The first case, traced: the results 3.5, 1.25 and 2.0 belong to runs 1, 2 and 3, so
    // ascending order is 2, 3, 1, and k must travel with its run as 20, 30, 10. Without a result
    // the runs stay in step order, so k reads 7, 5, 6 unsorted.
    const Case cases[] = {
        {"result and two variables",
         true, 0.0, 2,
         {3.5, 1.25, 2.0},
         {{10, 20, 30}, {0.5, 0.25, 0.125}},
         {L"Step", L"y", L"k", L"T"},
         {L"k", L"T", L"y"},
         {L"2", L"3", L"1"},
         {L"20", L"30", L"10"}},
        {"compared result", true, 1.5, 1, {4.0, 3.0}, {{1, 2}}, {L"Step", L"Result", L"k"}, {L"k", L"Result"},
         {L"2", L"1"}, {L"2", L"1"}},
        {"result without variables", true, 0.0, 0, {2.0, 1.0}, {}, {L"Step", L"y"}, {L"y"}, {L"2", L"1"}, {}},
        {"variables without result", false, 0.0, 1, {}, {{7, 5, 6}}, {L"Step", L"k"}, {L"k"}, {L"1", L"2", L"3"},
         {L"7", L"5", L"6"}},
        {"neither", false, 0.0, 0, {}, {}, {L"Step"}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case keeps the variables and recorded runs of the case before out
        // of the table.
        model = host::MakeFakeRunModel();
        log = std::make_unique<MulrunLogCapture>(*model);
        if (c.result) WithResultVariable(c.compareValue);
        // k is varied before T because Record assigns the lists in values by position, and the
        // table's columns are expected in the same order.
        if (c.variables > 0) Vary(L"k", 1, 40);
        if (c.variables > 1) Vary(L"T", 0.1, 1);
        Record(c.results, c.values);
        OpenResults({Do([&](HWND d) {
            Results& dialog = DialogOf<Results>(d);
            EXPECT_EQ(Headers(dialog.resultList), c.headers);
            // The order ignores case: k, T, y. Comparing character codes would put the capital T
            // first.
            EXPECT_EQ(ListBoxEntries(dialog.columnList), c.entries) << "kept sorted";
            EXPECT_EQ(dialog.columnList.GetSelCount(), static_cast<int>(c.entries.size())) << "all selected";
            EXPECT_EQ(Column(d, Results::kResultList, 0), c.steps);
            // The result, when there is one, takes column 1 and moves the first variable to column
            // 2. Without variables there is no such column to read.
            if (c.variables > 0)
                EXPECT_EQ(Column(d, Results::kResultList, c.result ? 2 : 1), c.firstColumn);
            EXPECT_TRUE(GetWindowLongPtrW(d, GWL_EXSTYLE) & WS_EX_TOPMOST);
            EXPECT_NE(SendMessageW(d, WM_GETICON, ICON_BIG, 0), 0) << "the library's icon";
        })});
    }
}

TEST_F(ResultDialogs, ColumnClicksSortAscendingAndSetValuesAppliesTheSelectedRun) {
    WithResultVariable();
    Vary(L"k", 1, 40);
    Vary(L"T", 0.1, 1);
    Record({3.5, 1.25, 2.0}, {{10, 20, 30}, {0.5, 0.25, 0.125}});
    // Both start at 0, a value no recorded run has, so the values found later can only have come
    // from the Set Values button.
    model->k = 0.0;
    model->T = 0.0;
    // The dialog opens sorted by y with run 2 on top, and Set Values is pressed before any row is
    // clicked, so it is the top row that gets applied: k 20 and T 0.25. Clicking the Step header
    // twice leaves 1, 2, 3, which shows that a repeated click does not reverse the order. Column 3
    // is T, whose values 0.125, 0.25 and 0.5 belong to runs 3, 2 and 1.
    OpenResults({StepsShown({L"2", L"3", L"1"}),
                 Do([](HWND d) { EXPECT_EQ(user::ListItemText(d, Results::kResultList, 0, 1), L"1.25"); }),
                 Press(Results::kSetValuesButton),
                 Do([this](HWND) {
                     EXPECT_EQ(model->k, 20.0) << "run 2's values";
                     EXPECT_EQ(model->T, 0.25);
                 }),
                 Do([](HWND d) { EXPECT_TRUE(user::ClickListHeader(d, Results::kResultList, 0)); }),
                 StepsShown({L"1", L"2", L"3"}),
                 Do([](HWND d) { EXPECT_TRUE(user::ClickListHeader(d, Results::kResultList, 0)); }),
                 StepsShown({L"1", L"2", L"3"}),
                 Do([](HWND d) { EXPECT_TRUE(user::ClickListHeader(d, Results::kResultList, 3)); }),
                 StepsShown({L"3", L"2", L"1"}),
                 Do([](HWND d) { EXPECT_TRUE(user::ClickListHeader(d, Results::kResultList, 1)); }),
                 StepsShown({L"2", L"3", L"1"}),
                 // A click beside the first column selects that row.
                 Do([](HWND d) { EXPECT_TRUE(user::ClickListItem(d, Results::kResultList, 2, 3)); }),
                 Press(Results::kSetValuesButton)});
    // The list was last sorted by y, giving 2, 3, 1, so row index 2 is run 1. Using the row index
    // as a run index would have applied run 3 and given 30.
    EXPECT_EQ(model->k, 10.0) << "the bottom row is run 1";
    // The second, equal message is a repeat, which the log does not show again.
    EXPECT_EQ(log->Texts(kModelLogInformation),
              (std::vector<std::wstring>{L"Transferred the selected parameters/initial values to the experiment"}));
    EXPECT_TRUE(log->Texts(kModelLogError).empty());
}

// A recorded result gives the table a row, but with nothing varied that row has no values to hand
// over. The press is answered by a logged error, and the dialog stays open for the closing OK.
TEST_F(ResultDialogs, SetValuesWithoutVariedVariablesLogsAnError) {
    WithResultVariable();
    Record({1.0}, {});
    OpenResults({Press(Results::kSetValuesButton)});
    EXPECT_EQ(log->Texts(kModelLogError), std::vector<std::wstring>{L"No parameters/initial values to transfer"});
}

TEST_F(ResultDialogs, TheDataFileHoldsTheSelectedColumnsInListOrder) {
    WithResultVariable();
    // The names are chosen so that the sorted order a, b is the reverse of the order in which the
    // variables are varied. A file written in variable order would therefore fail. Both references
    // are used again after the second Vary, so adding a variable must leave the earlier ones where
    // they are.
    MulrunVar& b = Vary(L"k", 1, 40);
    b.Name = MyString(L"b");
    b.variable->SetLabel(MyString(L""));
    MulrunVar& a = Vary(L"T", 0.1, 1);
    a.Name = MyString(L"a");
    a.variable->SetLabel(MyString(L""));
    // The three results test the number format: an endless fraction, a value that needs an
    // exponent and one with many digits before and after the point.
    const std::vector<double> results = {1.0 / 3.0, 2.5e-7, 123456.789};
    Record(results, {{10, 20, 30}, {0.1, 0.2, 0.3}});
    struct Case {
        const char* name;
        std::vector<int> entries;  // of the sorted list: "a", "b", "y"
        size_t columns;
        std::vector<double> values;
    };
    // Read back after Record, so the expected file contents are the values that the runs really
    // stored.
    const std::vector<double> k = Values(b), t = Values(a);
    // "result and a" selects y first and then a, yet expects a before y in each row: the file
    // follows the list's order, not the order of the clicks.
    const Case cases[] = {
        {"all", {0, 1, 2}, 3, {t[0], k[0], results[0], t[1], k[1], results[1], t[2], k[2], results[2]}},
        {"result and a", {2, 0}, 2, {t[0], results[0], t[1], results[1], t[2], results[2]}},
        {"the result", {2}, 1, results},
    };
    // The experiment's name is where the proposed data file name comes from: test.exp leads to
    // test.csv.
    model->SetExperimentFileName(MyString(platform::Utf8ToWide(temp.file("test.exp")).c_str()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = temp.file(std::string(c.name) + ".csv");
        // A new driver for each case, so that proposals holds this case's single save dialog and
        // nothing older.
        ProposalDriver driver;
        Open([&] { return ViewsOf(*model)->MultipleRunResults(); }, kResultsCaption,
             {Do([&](HWND d) {
                  EXPECT_EQ(ListBoxEntries(DialogOf<Results>(d).columnList),
                            (std::vector<std::wstring>{L"a", L"b", L"y"}));
                  // All columns are selected when the dialog opens. The first choice is made
                  // without adding, which drops the others, and the following ones are added to
                  // it.
                  for (size_t i = 0; i < c.entries.size(); ++i)
                      EXPECT_TRUE(user::SelectListBoxItem(d, Results::kColumnList, c.entries[i], i > 0));
              }),
              Press(Results::kCreateDatafileButton)},
             driver, [&](ScriptedUiDriver& d) { d.File(platform::Utf8ToWide(path)); });
        EXPECT_EQ(driver.proposals, std::vector<std::wstring>{L"test.csv"});
        // Reading the file back with numpy checks that another program can use it, instead of
        // relying on the simulator's own reader.
        const MulrunNumpyData loaded = MulrunLoadWithNumpy(path, "read_datafile.py");
        EXPECT_EQ(loaded.rows, 3u);
        EXPECT_EQ(loaded.columns, c.columns);
        // The file holds 1/3 rounded to 13 digits, so exact equality cannot be asked for. The
        // tolerance is scaled from the largest value in the file.
        ExpectNear(loaded.values, c.values, 1e-12 * 123456.789);
        const std::string text = testing_support::ReadFileBytes(path);
        EXPECT_NE(text.find("\r\n"), std::string::npos);
        // With a single column there is nothing between values, so the whole file can be compared
        // byte by byte, including the line ends and the lack of a header line.
        if (c.entries.size() == 1) EXPECT_EQ(text, "0.3333333333333\r\n2.5e-07\r\n123456.789\r\n") << "as the table shows";
    }
}

// The column list chooses as a person expects of a list of ranges: a plain
// click takes its row alone (of all chosen at the start), Shift+click the
// rows from there, Ctrl+click toggles one; the data file holds what is left
// chosen.
TEST_F(ResultDialogs, ClicksInTheColumnListChooseItsRowsAsAPersonExpects) {
    WithResultVariable();
    MulrunVar& b = Vary(L"k", 1, 40);
    b.Name = MyString(L"b");
    b.variable->SetLabel(MyString(L""));
    MulrunVar& a = Vary(L"T", 0.1, 1);
    a.Name = MyString(L"a");
    a.variable->SetLabel(MyString(L""));
    const std::vector<double> results = {1.5, 2.5};
    Record(results, {{10, 20}, {0.1, 0.2}});
    const std::vector<double> t = Values(a);
    model->SetExperimentFileName(MyString(platform::Utf8ToWide(temp.file("test.exp")).c_str()));
    const std::string path = temp.file("chosen.csv");
    // One click and the rows that should be chosen after it. The clicks build on each other, so
    // their order is part of the test.
    struct Act {
        int row;
        int key;  // held: 0, VK_SHIFT or VK_CONTROL
        std::vector<int> chosen;
    };
    // From all three rows chosen: a plain click on 1 leaves {1}, Shift+click on 2 extends from
    // there to {1, 2}, Ctrl+click on 0 adds it, and Ctrl+click on 1 takes that row out. The
    // remaining {0, 2} is a and y, the two columns expected in the file.
    const Act acts[] = {{1, 0, {1}}, {2, VK_SHIFT, {1, 2}}, {0, VK_CONTROL, {0, 1, 2}}, {1, VK_CONTROL, {0, 2}}};
    ProposalDriver driver;
    Open([&] { return ViewsOf(*model)->MultipleRunResults(); }, kResultsCaption,
         {Do([&](HWND d) {
              CListBox& list = DialogOf<Results>(d).columnList;
              ASSERT_EQ(ListBoxEntries(list), (std::vector<std::wstring>{L"a", L"b", L"y"}));
              ASSERT_EQ(list.GetSelCount(), 3);
              for (const Act& act : acts) {
                  SCOPED_TRACE(act.row);
                  // The middle of the row: a list box's rows are 13 pixels high.
                  POINT at{5, act.row * 13 + 6};
                  RECT window{};
                  ClientToScreen(list.GetSafeHwnd(), &at);
                  GetWindowRect(list.GetSafeHwnd(), &window);
                  // The key is held just for this click and released right after it; left down, it
                  // would change the meaning of the next one.
                  if (act.key) platform::SetKeyDown(act.key, true);
                  EXPECT_TRUE(user::ClickWindowPoint(list.GetSafeHwnd(), POINT{at.x - window.left, at.y - window.top}));
                  if (act.key) platform::SetKeyDown(act.key, false);
                  std::vector<int> chosen;
                  // GetSel returns a positive number for a chosen row and a negative one for an
                  // error, hence the comparison with zero instead of a plain truth test.
                  for (int i = 0; i < list.GetCount(); ++i)
                      if (list.GetSel(i) > 0) chosen.push_back(i);
                  EXPECT_EQ(chosen, act.chosen);
              }
          }),
          Press(Results::kCreateDatafileButton)},
         driver, [&](ScriptedUiDriver& d) { d.File(platform::Utf8ToWide(path)); });
    const MulrunNumpyData loaded = MulrunLoadWithNumpy(path, "read_datafile.py");
    EXPECT_EQ(loaded.rows, 2u);
    EXPECT_EQ(loaded.columns, 2u);
    ExpectNear(loaded.values, {t[0], results[0], t[1], results[1]}, 1e-12);
}

TEST_F(ResultDialogs, TheProposedNameDropsAnExpEndingAndIsCsvAloneWithoutExperiment) {
    EXPECT_STREQ(Results::ProposedDataFileName(model.get()).Text(), L".csv");
    // The folder and both endings go: run.exp.exp gives run.csv. An ending other than .exp is
    // replaced as well, as motor.txt shows, and with no experiment name just the ending remains.
    model->SetExperimentFileName(MyString(L"/data/run.exp.exp"));
    EXPECT_STREQ(Results::ProposedDataFileName(model.get()).Text(), L"run.csv");
    model->SetExperimentFileName(MyString(L"/data/motor.txt"));
    EXPECT_STREQ(Results::ProposedDataFileName(model.get()).Text(), L"motor.csv");
}

TEST_F(ResultDialogs, AFileThatCannotBeWrittenIsLoggedAndCancelWritesNothing) {
    WithResultVariable();
    Record({1.0}, {});
    ScriptedUiDriver driver;
    // Two presses meet two answers in order: a path in a folder that does not exist, then a
    // cancelled dialog. One error in the log at the end therefore means that the failed write was
    // reported and that cancelling was not.
    Open([&] { return ViewsOf(*model)->MultipleRunResults(); }, kResultsCaption,
         {Press(Results::kCreateDatafileButton), Press(Results::kCreateDatafileButton)}, driver,
         [&](ScriptedUiDriver& d) {
             d.File(platform::Utf8ToWide(temp.file("missing folder/out.csv")));
             d.CancelFile();
         });
    EXPECT_EQ(log->Texts(kModelLogError), std::vector<std::wstring>{L"Error creating a data file"});
    EXPECT_FALSE(std::filesystem::exists(temp.file("missing folder")));
}

TEST_F(ResultDialogs, TheDialogReopensWhereItWasAndALeftEdgeOffScreenIsStoredAsZero) {
    WithResultVariable();
    Record({1.0, 2.0}, {});
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    // The width is a divisor in the expected values below.
    ASSERT_GT(width, 0);
    RECT placed{};
    OpenResults({Do([&](HWND d) {
        SetWindowPos(d, nullptr, width / 10, height / 5, 500, 400, SWP_NOZORDER);
        // The place is read back after the move instead of being computed, so the comparison uses
        // what the window really got.
        GetWindowRect(d, &placed);
    })});
    platform::AppProfile& profile = SimulatorProfile();
    const wchar_t* section = L"DialogProps";
    // Edges are stored as ten-thousandths of the screen size, cut to whole numbers. On a screen
    // 1920 wide, a left edge at 192 would be stored as 192 * 10000 / 1920 = 1000. Being fractions,
    // they still give a sensible place on a screen of another size.
    EXPECT_EQ(profile.GetProfileInt(section, L"MultipleRunResultsDialogXLeft", -1), placed.left * 10000 / width);
    EXPECT_EQ(profile.GetProfileInt(section, L"MultipleRunResultsDialogYBottom", -1), placed.bottom * 10000 / height);
    OpenResults({Do([&](HWND d) {
        RECT now{};
        GetWindowRect(d, &now);
        // The stored fractions give the place back within a pixel.
        EXPECT_NEAR(now.left, placed.left, 1);
        EXPECT_NEAR(now.top, placed.top, 1);
        EXPECT_NEAR(now.right, placed.right, 1);
        EXPECT_NEAR(now.bottom, placed.bottom, 1);
        // The window now spans -100 to 400. Only the left edge is outside the screen, so it is
        // stored as 0, while the right edge keeps its 400.
        SetWindowPos(d, nullptr, -100, 10, 500, 400, SWP_NOZORDER);
    })});
    EXPECT_EQ(profile.GetProfileInt(section, L"MultipleRunResultsDialogXLeft", -1), 0);
    EXPECT_EQ(profile.GetProfileInt(section, L"MultipleRunResultsDialogXRight", -1), 400 * 10000 / width);
}

TEST_F(ResultDialogs, AnUnboundVariableIsNamedNotFoundAndKeepsItsValues) {
    WithResultVariable();
    MulrunVar& k = Vary(L"k", 1, 40);
    // The run is recorded while k is still bound to its model variable, because the values are
    // stored through that binding; it is cut afterwards. The results 2 and 1 put run 2 on top, so
    // the stored values read 3, 4.
    Record({2.0, 1.0}, {{4, 3}});
    k.variable = nullptr;
    k.Name = MyString(L"gone");
    OpenResults({Do([](HWND d) {
        EXPECT_EQ(Headers(DialogOf<Results>(d).resultList), (std::vector<std::wstring>{L"Step", L"y", L"gone(not found)"}));
        EXPECT_EQ(Column(d, Results::kResultList, 2), (std::vector<std::wstring>{L"3", L"4"}));
    })});
}

TEST_F(ResultDialogs, TheTableFollowsTheFrameAndTheFrameHasASmallestSize) {
    WithResultVariable();
    Record({1.0}, {});
    OpenResults({Do([](HWND d) {
        // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points into
        // the dialog makes it comparable with the client area, whatever the position of the dialog
        // or the thickness of its frame.
        auto clientRectOf = [d](int id) {
            RECT r{};
            GetWindowRect(user::Control(d, id), &r);
            MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&r), 2);
            return r;
        };
        ASSERT_TRUE(user::Resize(d, 600, 520));
        RECT client{};
        GetClientRect(d, &client);
        const RECT table = clientRectOf(Results::kResultList), help = clientRectOf(Results::kHelpButton);
        const RECT close = clientRectOf(IDOK), create = clientRectOf(Results::kCreateDatafileButton);
        // The table keeps its left edge and grows to the right and downwards, leaving a strip of
        // 195 pixels beneath it for the other controls. The buttons keep their distance to the
        // lower right corner, and Close is placed from Help.
        EXPECT_EQ(table.left, 10);
        EXPECT_EQ(table.right, client.right - 10);
        EXPECT_EQ(table.bottom, client.bottom - 195);
        EXPECT_EQ(help.right, client.right - 10);
        EXPECT_EQ(help.bottom, client.bottom - 10);
        EXPECT_EQ(close.right, help.left - 10);
        EXPECT_EQ(create.right, client.right - 52);
        EXPECT_EQ(create.bottom, client.bottom - 52);
        // Far below the limit on purpose. The limits hold for the whole window including its
        // frame, so the window rectangle is measured here, not the client area.
        user::Resize(d, 100, 100);
        RECT frame{};
        GetWindowRect(d, &frame);
        EXPECT_EQ(frame.right - frame.left, Results::kMinimumWidth);
        EXPECT_EQ(frame.bottom - frame.top, Results::kMinimumHeight);
    })});
}

TEST_F(ResultDialogs, TheDialogsRefuseWhileARunHoldsTheModel) {
    WithResultVariable();
    // A run type that has an analysis dialog is needed here. Types without one return 1 and open
    // nothing, so they could not show that the busy model was the reason.
    settings().RunType = static_cast<int>(MulrunType::Sensitivity);
    ScriptedUiDriver driver;
    {
        platform::UiDriverScope scope(&driver);
        // Holds the model for the rest of this block, so both openers meet a run in progress. They
        // return 0 and, as the empty event list shows, no window appears.
        RunHoldingTheLock busy;
        EXPECT_EQ(ViewsOf(*model)->MultipleRunResults(), 0);
        EXPECT_EQ(ViewsOf(*model)->MultipleRunAnalysisResults(), 0);
    }
    EXPECT_TRUE(driver.Events().empty());
    // Once: the second refusal is a repeat.
    EXPECT_EQ(log->Texts(kModelLogError),
              std::vector<std::wstring>{L"Simulation Still running: Stop simulation first."});
}

TEST_F(ResultDialogs, HelpOpensTheTopicOfTheRunType) {
    WithResultVariable();
    Record({1.0}, {});
    // The topic depends on the run type, not on the dialog: this same results table leads to the
    // curve fitting page because of this setting.
    settings().RunType = static_cast<int>(MulrunType::CurveFit);
    ScriptedUiDriver driver;
    Open([&] { return ViewsOf(*model)->MultipleRunResults(); }, kResultsCaption, {Press(Results::kHelpButton)}, driver);
    EXPECT_EQ(wizard_steps::OpenRequests(driver),
              std::vector<std::wstring>{HelpTopicLocation(L"Toolboxes/Time_Domain_Toolbox/CurveFitting.htm", 1)});
}

// ---- The sensitivity result ----

class SensitivityResult : public ResultDialogs {
protected:
    void SetUp() override {
        ResultDialogs::SetUp();
        // The run type decides which dialog MultipleRunAnalysisResults opens. It is stored with
        // the model's settings, so a test that replaces the model has to set it again.
        settings().RunType = static_cast<int>(MulrunType::Sensitivity);
    }
    // The table's rows as shown.
    std::vector<std::vector<std::wstring>> Table(std::wstring* yText = nullptr) {
        // Opens the sensitivity dialog, copies its six columns as text and closes it again. The
        // recorded runs must therefore be in place before the call.
        std::vector<std::vector<std::wstring>> rows;
        OpenAnalysis(kSensitivityCaption, {Do([&](HWND d) {
                         EXPECT_EQ(Headers(DialogOf<Sensitivity>(d).resultList),
                                   (std::vector<std::wstring>{L"x = Parameter", L"Nominal Value x", L"dx(%)", L"dy",
                                                              L"dy(%)", L"dy/dx Sensitivity (%)"}));
                         for (int r = 0; r < user::ListRowCount(d, Sensitivity::kResultList); ++r) {
                             rows.emplace_back();
                             for (int c = 0; c < 6; ++c)
                                 rows.back().push_back(user::ListItemText(d, Sensitivity::kResultList, r, c));
                         }
                         // Copied while the dialog is open, since the control is gone once Table
                         // returns.
                         if (yText) *yText = user::Text(d, Sensitivity::kYText);
                     })});
        return rows;
    }
    // Results of the low and high runs of one variable, with its recorded
    // values (display units).
    void Perturbed(MulrunVar& varied, double nominalResult, std::vector<double> results, std::vector<double> values) {
        // The nominal result is the y of the unchanged model, to which dy is related in the dy(%)
        // column.
        run().SetNominalResult(nominalResult);
        for (size_t i = 0; i < results.size(); ++i) {
            // Stores the value directly, without passing it through the model variable, so it has
            // to be given in the unit the variable is shown in. The low run comes first and the
            // high run second, and values needs an entry for each result.
            varied.RecordValue(values[i]);
            run().SetCriterion(results[i]);
            run().StoreCriterion();
        }
    }
    // The storage of the model variable "len", which AddVariable receives by address. It is a
    // member so that it outlives the test body.
    double len = 2.0;
};

TEST_F(SensitivityResult, TheTableGivesDyAndTheRelativeSensitivityOfEveryVariable) {
    const std::wstring cannot = L"Cannot determine relative result";
    struct Case {
        const char* name;
        double nominal;  // of the variable
        double nominalResult;
        std::vector<double> results, values;
        std::vector<std::wstring> row;
    };
    // The example: dy = (11 - 9) / 2 = 1, which is 10 % of the nominal result 10. dx = (2.02 -
    // 1.98) / 2 = 0.02, which is 1 % of x = 2, so the sensitivity is 10 % / 1 % = 1000 %. Swapping
    // the results turns the sign. A zero in x, y or dx would be divided by, so the cells that need
    // it show a text instead. The dx(%) column stays at 1 in all cases, even where both recorded
    // values are 0.
    const Case cases[] = {
        {"the example", 2.0, 10.0, {9.0, 11.0}, {1.98, 2.02}, {L"k", L"2", L"1(%)", L"1", L"10(%)", L"1000(%)"}},
        {"turned round", 2.0, 10.0, {11.0, 9.0}, {1.98, 2.02}, {L"k", L"2", L"1(%)", L"-1", L"-10(%)", L"-1000(%)"}},
        {"nominal 0", 0.0, 10.0, {9.0, 11.0}, {1.98, 2.02}, {L"k", L"0", L"1(%)", L"1", L"10(%)", cannot}},
        {"nominal result 0", 2.0, 0.0, {9.0, 11.0}, {1.98, 2.02}, {L"k", L"2", L"1(%)", L"1", cannot, cannot}},
        {"no perturbation", 2.0, 10.0, {10.0, 10.0}, {0.0, 0.0}, {L"k", L"2", L"1(%)", L"0", L"0(%)", cannot}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model = host::MakeFakeRunModel();
        log = std::make_unique<MulrunLogCapture>(*model);
        settings().RunType = static_cast<int>(MulrunType::Sensitivity);
        WithResultVariable();
        MulrunVar& k = Vary(L"k", 1, 3);
        // Set directly so that a case can have a nominal value, such as 0, that does not lie
        // between its recorded values.
        k.Nominal = c.nominal;
        Perturbed(k, c.nominalResult, c.results, c.values);
        const auto rows = Table();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], c.row);
    }
}

TEST_F(SensitivityResult, ADisplayUnitGivesTheSameRelativeSensitivity) {
    WithResultVariable();
    ASSERT_TRUE(model->Variables().AddVariable(MyString(L"len"), 'P', kArithmeticReal, 0, &len, MyString(L"m"), MyString()));
    MulrunVar& varied = Vary(L"len", 1, 3);
    varied.Nominal = 2.0;
    // The recorded values are in millimetres while the nominal value 2 is in metres. dx is 20 mm =
    // 0.02 m, again 1 % of x, so the row must equal the example's. Without the conversion, 20
    // would be divided by 2 and the sensitivity would come out a thousand times too small.
    varied.variable->SetShowUnit(SharedQuantitiesAndUnits().FindUnitBySymbol(MyString(L"mm")));
    ASSERT_DOUBLE_EQ(varied.DisplayFactor(), 1000.0);
    Perturbed(varied, 10.0, {9.0, 11.0}, {1980.0, 2020.0});
    const auto rows = Table();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (std::vector<std::wstring>{L"len {mm}", L"2", L"1(%)", L"1", L"10(%)", L"1000(%)"}))
        << "x0 (shown in the base unit) and dx are taken in the same unit";
}

TEST_F(SensitivityResult, ARealAnalysisGivesTheModelsSensitivity) {
    // y(1) = k (1 - e^-2) + y0 e^-2 with y0 1: linear in k, so the relative
    // sensitivity at k = 2 is a k / y with a = 1 - e^-2.
    WithResultVariable();
    MulrunVar& k = Vary(L"k", 1, 3);
    // With 5 % around k = 2 the two runs use 1.9 and 2.1. Because y is linear in k, the difference
    // between them gives the exact slope, so the result can be checked tightly.
    k.SetTolerancePercentage(5.0);
    ASSERT_EQ(run().Run(), 1);
    ASSERT_EQ(run().GetResultCount(), 2);
    // In numbers: a is about 0.8647 and y about 1.8647, so the sensitivity is 2a / y, about 92.74
    // %, and dy(%) is 5 % of that, about 4.637 %.
    const double a = 1.0 - std::exp(-2.0), y = 2.0 * a + std::exp(-2.0);
    std::wstring yText;
    const auto rows = Table(&yText);
    ASSERT_EQ(rows.size(), 1u);
    // The cell ends in "(%)"; stod reads the leading number and ignores the rest.
    EXPECT_NEAR(std::stod(rows[0][5]), a * 2.0 / y * 100.0, 1e-9);
    EXPECT_NEAR(std::stod(rows[0][4]), 0.05 * 2.0 * a / y * 100.0, 1e-9);
    EXPECT_EQ(yText, L"y = Criterium Result = y");
}

TEST_F(SensitivityResult, TooFewResultsLeaveOnlyTheHeaders) {
    struct Case {
        const char* name;
        bool result;
        int results;
        std::wstring yText;
    };
    // A variable needs both its low and its high run, so a single result is as useless as none.
    // The line about y then keeps the short text "y=Result" instead of naming the result variable.
    const Case cases[] = {
        {"none", true, 0, L"y=Result"},
        {"one of two", true, 1, L"y=Result"},
        {"no result variable", false, 0, L"y=Result"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model = host::MakeFakeRunModel();
        log = std::make_unique<MulrunLogCapture>(*model);
        settings().RunType = static_cast<int>(MulrunType::Sensitivity);
        if (c.result) WithResultVariable();
        MulrunVar& k = Vary(L"k", 1, 3);
        Perturbed(k, 10.0, std::vector<double>(c.results, 9.0), std::vector<double>(c.results, 1.98));
        std::wstring yText;
        EXPECT_TRUE(Table(&yText).empty());
        EXPECT_EQ(yText, c.yText);
    }
}

TEST_F(SensitivityResult, TheResultLineNamesTheCompareVariable) {
    WithResultVariable();
    // Has to come after WithResultVariable, which turns the fixed compare value on. With it off,
    // the result is y minus another variable, and the line shows that difference.
    settings().UseCompareValue = 0;
    settings().CompareVariable = MyString(L"target");
    MulrunVar& k = Vary(L"k", 1, 3);
    Perturbed(k, 10.0, {9.0, 11.0}, {1.98, 2.02});
    std::wstring yText;
    Table(&yText);
    EXPECT_EQ(yText, L"y = Criterium Result = y - target");
}

TEST_F(SensitivityResult, MultipleRunValuesOpensTheResultsTableAndHelpTheTopic) {
    WithResultVariable();
    MulrunVar& k = Vary(L"k", 1, 3);
    Perturbed(k, 10.0, {9.0, 11.0}, {1.98, 2.02});
    ScriptedUiDriver driver;
    std::vector<std::wstring> steps;
    Open([&] { return ViewsOf(*model)->MultipleRunAnalysisResults(); }, kSensitivityCaption,
         {Press(Sensitivity::kShowResultsButton), Press(Sensitivity::kHelpButton)}, driver,
         [&](ScriptedUiDriver& d) {
             // The results table opens on top of the sensitivity dialog and needs an OK of its
             // own, since Open adds one to the outer dialog alone. Its expectation is in place
             // before the button is pressed.
             d.Dialog(kResultsCaption, {Do([&](HWND r) { steps = Column(r, Results::kResultList, 0); }), Press(IDOK)});
         });
    EXPECT_EQ(steps, (std::vector<std::wstring>{L"1", L"2"}));
    EXPECT_EQ(wizard_steps::OpenRequests(driver),
              std::vector<std::wstring>{
                  HelpTopicLocation(L"Toolboxes/Time_Domain_Toolbox/Sensitivity_Analysis.htm", 1)});
}

TEST_F(ResultDialogs, OtherRunTypesShowNoAnalysisDialog) {
    WithResultVariable();
    Record({1.0, 2.0}, {});
    // For these types there is nothing to analyse, which counts as success: the opener returns 1
    // without opening a window, unlike the 0 it returns when a run holds the model.
    for (MulrunType type : {MulrunType::MultipleRun, MulrunType::MonteCarlo, MulrunType::ToleranceMonteCarlo}) {
        settings().RunType = static_cast<int>(type);
        ScriptedUiDriver driver;  // expects nothing
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(ViewsOf(*model)->MultipleRunAnalysisResults(), 1);
        EXPECT_TRUE(driver.Events().empty());
    }
}

// ---- The results analysis ----

class ResultsAnalysis : public ResultDialogs {
protected:
    void SetUp() override {
        ResultDialogs::SetUp();
        settings().RunType = static_cast<int>(MulrunType::ToleranceVarianceAnalysis);
        // Every test of this fixture has a result variable from the start, so the tests go
        // straight to varying and recording.
        WithResultVariable();
    }
    // Fifty runs: k = 0, 1, ..., 49 with results spread without a pattern.
    void FiftyRuns() {
        // Fills kValues and results as well as the model's records, because ScriptCounts
        // recomputes the histogram from these copies. The lists are appended to, so a test calls
        // this once.
        Vary(L"k", 0, 49);
        for (int i = 0; i < 50; ++i) {
            kValues.push_back(i);
            results.push_back(std::sin(i * 0.7) * 3.0 + i * 0.05);
        }
        Record(results, {kValues});
    }
    static Step Shows(int id, std::wstring text) {
        return Do([id, text](HWND d) { EXPECT_EQ(user::Text(d, id), text); });
    }
    static Step Slide(int id, int position) {
        return Do([id, position](HWND d) { EXPECT_TRUE(user::SetSliderPos(d, id, position)); });
    }
    // Columns 3 and 4 of the parameter list hold the low and high end of the sub-range chosen with
    // the sliders, so a step can check how moving a slider reaches the table.
    static Step Cells(int row, std::wstring low, std::wstring high) {
        return Do([row, low, high](HWND d) {
            EXPECT_EQ(user::ListItemText(d, Analysis::kParameterList, row, 3), low);
            EXPECT_EQ(user::ListItemText(d, Analysis::kParameterList, row, 4), high);
        });
    }
    // The script's count of runs and bar counts for the runs whose k lies in
    // [low, high].
    std::vector<int> ScriptCounts(int bars, double low, double high) const {
        // Seventeen significant digits carry a double through text unchanged, so a run lying
        // exactly on a bound or on the edge of a bar is counted the same way on both sides.
        std::vector<std::string> arguments = {std::to_string(bars), platform::FormatA("%.17g", low),
                                              platform::FormatA("%.17g", high)};
        for (size_t i = 0; i < results.size(); ++i) {
            arguments.push_back(platform::FormatA("%.17g", kValues[i]));
            arguments.push_back(platform::FormatA("%.17g", results[i]));
        }
        std::istringstream in(MulrunRunScript("histogram_counts.py", arguments));
        std::vector<int> counts;
        // Reads whole numbers until the output ends: first the number of runs in the range, then
        // one count for each bar.
        for (int n; in >> n;) counts.push_back(n);
        return counts;
    }
    static std::vector<int> Shown(HWND d) {
        Histogram* histogram = DialogOf<Analysis>(d).histogramButton.m_histogram;
        // The first entry is reserved for the total, which is summed from the bars to match the
        // script's layout. Comparing the two lists thus also shows that no run in the range is
        // missing from the bars.
        std::vector<int> counts = {0};
        for (int i = 0; i < histogram->GetBarCounts().GetCount(); ++i) {
            counts.push_back(histogram->GetBarCounts()[i]);
            counts[0] += counts.back();
        }
        return counts;
    }
    std::vector<double> kValues, results;
};

TEST_F(ResultsAnalysis, MovingASliderChangesTheRunsUsedAndTheHistogram) {
    FiftyRuns();
    std::vector<int> all, part;
    int bars = 0;
    // The number of bars is taken from the dialog, so the script divides the results in the same
    // way. The counts are copied during the steps because the histogram is reached through the
    // open dialog. With the lower slider at 26, k from 13 to 49 remains: 37 of 50 runs.
    OpenAnalysis(kAnalysisCaption,
                 {Shows(Analysis::kPercentage, L"50/50 = 100 %"), Shows(Analysis::kMinText, L"0"),
                  Shows(Analysis::kMaxText, L"49"), Do([&](HWND d) {
                      bars = DialogOf<Analysis>(d).histogramButton.m_histogram->GetNumberOfBars();
                      all = Shown(d);
                  }),
                  // 26 % of 0 to 49 is 12.74: the runs with k from 13 on.
                  Slide(Analysis::kLowerSlider, 26), Shows(Analysis::kPercentage, L"37/50 = 74 %"),
                  Cells(0, L"12.74", L"49"), Do([&](HWND d) { part = Shown(d); })});
    ASSERT_GT(bars, 0);
    EXPECT_EQ(all, ScriptCounts(bars, 0, 49));
    EXPECT_EQ(part, ScriptCounts(bars, 12.74, 49));
    EXPECT_EQ(run().GetSelectedRuns().size(), 37u) << "the selection stays after the dialog";
    EXPECT_DOUBLE_EQ(settings().GetVariable(0)->GetRangeLow(), 12.74);
}

TEST_F(ResultsAnalysis, SlidersSetTheSubRangeAndPushEachOtherAlong) {
    Vary(L"k", 0, 10);
    // The range 0 to 10 makes one slider position worth 0.1. At 20 and 60 the sub-range is 2 to 6,
    // which holds the run with 5 but not those with 1 and 9. At 80 the range shrinks to the single
    // value 8, which no run has.
    Record({1, 2, 3}, {{1, 5, 9}});
    OpenAnalysis(kAnalysisCaption,
                 {Cells(0, L"0", L"10"), Slide(Analysis::kLowerSlider, 20), Slide(Analysis::kUpperSlider, 60),
                  Cells(0, L"2", L"6"), Shows(Analysis::kPercentage, L"1/3 = 33.3333 %"),
                  // Past the upper end: the upper slider follows, a single value.
                  Slide(Analysis::kLowerSlider, 80), Cells(0, L"8", L"8"),
                  Do([](HWND d) {
                      CMulrunResultsAnalysisDialog& dialog = DialogOf<Analysis>(d);
                      // The position is read from the controls as well as from the table, since
                      // the slider that was pushed along has to move on screen and not just in the
                      // stored range.
                      EXPECT_EQ(dialog.upperSlider.GetPos(), 80);
                      int from = 0, to = 0;
                      dialog.rangeSlider.GetSelection(from, to);
                      EXPECT_EQ(from, 80);
                      EXPECT_EQ(to, 80);
                  }),
                  Shows(Analysis::kPercentage, L"0/3 = 0 %"),
                  // Below the lower end: the lower slider follows.
                  Slide(Analysis::kUpperSlider, 30), Cells(0, L"3", L"3"),
                  Do([](HWND d) { EXPECT_EQ(DialogOf<Analysis>(d).lowerSlider.GetPos(), 30); })});
    // Reopening shows the full range again.
    OpenAnalysis(kAnalysisCaption, {Cells(0, L"0", L"10"), Shows(Analysis::kPercentage, L"3/3 = 100 %")});
}

// A variable selected with the keys gets the sliders as a clicked one does:
// they show and move its range, not the range of the row left.
TEST_F(ResultsAnalysis, AVariableSelectedByTheKeysGetsTheSliders) {
    Vary(L"k", 0, 10);
    Vary(L"T", 1, 3);
    Record({1, 2, 3}, {{1, 5, 9}, {1.5, 2, 2.5}});
    // The key goes to whichever control has the focus, so the parameter list is focused first each
    // time.
    auto press = [](UINT key) {
        return Do([key](HWND d) {
            ASSERT_TRUE(user::Focus(d, Analysis::kParameterList));
            ASSERT_TRUE(user::PressKey(d, key));
        });
    };
    auto lowerAt = [](int position) {
        return Do([position](HWND d) { EXPECT_EQ(DialogOf<Analysis>(d).lowerSlider.GetPos(), position); });
    };
    // Down moves from k to T, and the sliders take over T's range of 1 to 3. Position 50 is then
    // 2, and the run with exactly 2 still counts, which gives 2 of 3. Home and End go back and
    // forth to show that each variable keeps its own position: 0 for k and 50 for T.
    OpenAnalysis(kAnalysisCaption,
                 {Shows(Analysis::kMaxText, L"10"), press(VK_DOWN), Shows(Analysis::kMinText, L"1"),
                  Shows(Analysis::kMaxText, L"3"),
                  // Half of 1 to 3: the runs with T from 2 on.
                  Slide(Analysis::kLowerSlider, 50), Cells(1, L"2", L"3"), Cells(0, L"0", L"10"),
                  Shows(Analysis::kPercentage, L"2/3 = 66.6667 %"), press(VK_HOME), Shows(Analysis::kMaxText, L"10"),
                  lowerAt(0), press(VK_END), Shows(Analysis::kMaxText, L"3"), lowerAt(50)});
    EXPECT_DOUBLE_EQ(settings().GetVariable(0)->GetRangeLow(), 0.0);
    EXPECT_DOUBLE_EQ(settings().GetVariable(1)->GetRangeLow(), 2.0);
}

TEST_F(ResultsAnalysis, ScrollCodesStepTheSliders) {
    struct Case {
        UINT code;
        // at is the position before the scroll message and notified the one carried by the
        // message, which matters for the two thumb codes alone.
        int at, notified, expected;
    };
    // A line step is 1 and stops at 0 and 100. A page step is 5, as in 12 to 7 and 50 to 55, but
    // close to an end it goes all the way: 7 becomes 0 and 93 becomes 100, not 2 and 98. The end
    // of a drag leaves the position as it is.
    const Case cases[] = {
        {TB_LINEUP, 5, 0, 4},      {TB_LINEUP, 0, 0, 0},        {TB_LINEDOWN, 99, 0, 100}, {TB_LINEDOWN, 100, 0, 100},
        {TB_PAGEUP, 7, 0, 0},      {TB_PAGEUP, 12, 0, 7},       {TB_PAGEDOWN, 93, 0, 100}, {TB_PAGEDOWN, 50, 0, 55},
        {TB_THUMBTRACK, 5, 42, 42}, {TB_THUMBPOSITION, 5, 17, 17}, {TB_TOP, 60, 0, 0},      {TB_BOTTOM, 60, 0, 100},
        {TB_ENDTRACK, 60, 0, 60},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Analysis::SteppedPosition(c.code, c.at, c.notified), c.expected) << c.code << " at " << c.at;
}

TEST_F(ResultsAnalysis, WithoutVariablesOrResultsTheSlidersStayDisabled) {
    // With no runs the share is shown as 0 % instead of being divided by zero.
    OpenAnalysis(kAnalysisCaption, {Shows(Analysis::kPercentage, L"0/0 = 0 %"), Do([](HWND d) {
                                         for (int id : {Analysis::kLowerSlider, Analysis::kUpperSlider,
                                                        Analysis::kMinText, Analysis::kMaxText})
                                             EXPECT_FALSE(user::IsEnabled(d, id)) << id;
                                         EXPECT_EQ(user::ListRowCount(d, Analysis::kParameterList), 0);
                                     })});
    // Still nothing varied, so no range can exclude a run and both count as used.
    Record({1, 2}, {});
    OpenAnalysis(kAnalysisCaption, {Shows(Analysis::kPercentage, L"2/2 = 100 %")});
}

TEST_F(ResultsAnalysis, HistogramPropertiesEditedInTheSheetAreOnThePlotAfterOK) {
    FiftyRuns();
    MyString title;
    ScriptedUiDriver driver;
    Open([&] { return ViewsOf(*model)->MultipleRunAnalysisResults(); }, kAnalysisCaption,
         {Do([](HWND d) {
              Histogram* histogram = DialogOf<Analysis>(d).histogramButton.m_histogram;
              MyString shown;
              histogram->GetTitle(shown);
              EXPECT_STREQ(shown.Text(), L"Result Distribution");
              ASSERT_NE(histogram->GetFirstXAxis(), nullptr);
              // The double click opens the properties sheet, which is driven by the script added
              // below. The next step of the outer dialog runs after the sheet has closed and reads
              // the title the plot has by then.
              EXPECT_TRUE(user::DoubleClick(d, Analysis::kHistogramButton));
          }),
          Do([&](HWND d) { DialogOf<Analysis>(d).histogramButton.m_histogram->GetTitle(title); })},
         driver, [](ScriptedUiDriver& d) {
             d.Dialog(L"Histogram Properties", {Do([](HWND sheet) {
                                                    // The sheet opens on its histogram page.
                                                    EXPECT_TRUE(user::SelectTab(sheet, AFX_IDC_TAB_CONTROL, 0));
                                                }),
                                                Do([](HWND sheet) {
                                                    // The title is typed after the histogram's page has
                                                    // been selected, because the edit control belongs to
                                                    // that page.
                                                    EXPECT_TRUE(user::SetText(sheet, CGraphPlotPage::kTitleEdit,
                                                                              L"Spread of y"));
                                                }),
                                                Press(IDOK)});
         });
    EXPECT_STREQ(title.Text(), L"Spread of y");
}

TEST_F(ResultsAnalysis, MultipleRunValuesOpensTheResultsTableAndHelpTheTopic) {
    Vary(L"k", 0, 10);
    // Results in falling order, so the table opened from here must list run 2 first; a plain step
    // order would show 1, 2.
    Record({2, 1}, {{1, 5}});
    ScriptedUiDriver driver;
    std::vector<std::wstring> steps;
    Open([&] { return ViewsOf(*model)->MultipleRunAnalysisResults(); }, kAnalysisCaption,
         {Press(Analysis::kShowResultsButton), Press(Analysis::kHelpButton),
          Do([](HWND d) { EXPECT_TRUE(GetWindowLongPtrW(d, GWL_EXSTYLE) & WS_EX_TOPMOST); })},
         driver, [&](ScriptedUiDriver& d) {
             d.Dialog(kResultsCaption, {Do([&](HWND r) { steps = Column(r, Results::kResultList, 0); }), Press(IDOK)});
         });
    EXPECT_EQ(steps, (std::vector<std::wstring>{L"2", L"1"}));
    EXPECT_EQ(wizard_steps::OpenRequests(driver),
              std::vector<std::wstring>{HelpTopicLocation(L"Toolboxes/Time_Domain_Toolbox/VariationAnalysis.htm", 12)});
}

// ---- Renderings ----

TEST_F(ResultDialogs, EveryDialogRendersWithoutADisplay) {
    WithResultVariable();
    MulrunVar& k = Vary(L"k", 0, 49);
    // The same results as FiftyRuns in the analysis fixture, which this test does not derive from.
    // They come from a formula and not from random numbers, so the pictures are the same at each
    // run.
    for (int i = 0; i < 50; ++i) {
        k.SetValue(i);
        k.RecordCurrentValue();
        run().SetCriterion(std::sin(i * 0.7) * 3.0 + i * 0.05);
        run().StoreCriterion();
    }
    auto renders = [](const char* name) {
        return wizard_steps::Renders(testing_support::TestDataFile(__FILE__, std::string(name) + ".png"));
    };
    OpenResults({renders("mulrun_results_144")});
    settings().RunType = static_cast<int>(MulrunType::ToleranceVarianceAnalysis);
    // The slider is moved before rendering, so the picture shows a sub-range and not the full
    // range.
    OpenAnalysis(kAnalysisCaption, {Do([](HWND d) { EXPECT_TRUE(user::SetSliderPos(d, Analysis::kLowerSlider, 26)); }),
                                    renders("mulrun_analysis_217")});
    // Changing the run type is enough to get the other dialog from the same recorded runs. The
    // nominal result set next is needed for the relative columns, which would otherwise have
    // nothing to relate to.
    settings().RunType = static_cast<int>(MulrunType::Sensitivity);
    run().SetNominalResult(10.0);
    OpenAnalysis(kSensitivityCaption, {renders("mulrun_sensitivity_232")});
}

}  // namespace
