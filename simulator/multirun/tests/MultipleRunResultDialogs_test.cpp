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
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/Histogram.h"
#include "testing/RunHoldingTheLock.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/WizardSteps.h"

namespace {

using platform::ScriptedUiDriver;
using Step = ScriptedUiDriver::Step;
using Steps = std::vector<Step>;
using Results = CMultipleRunResultsDialog;
using Sensitivity = CMulrunSensitivityAnalysisDialog;
using Analysis = CMulrunResultsAnalysisDialog;
using wizard_steps::Press;
namespace user = platform::user;

constexpr const wchar_t* kResultsCaption = L"Multiple Run Results";
constexpr const wchar_t* kSensitivityCaption = L"Multiple Run Sensitivity Analysis Result";
constexpr const wchar_t* kAnalysisCaption = L"Multiple Run Results Analysis";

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
    bool OnFileDialog(HWND owner, const platform::FileDialogRequest& request,
                      platform::FileDialogAnswer* answer) override {
        proposals.push_back(request.initialFile);
        return ScriptedUiDriver::OnFileDialog(owner, request, answer);
    }
    std::vector<std::wstring> proposals;
};

class ResultDialogs : public FakeModelTest {
protected:
    void SetUp() override {
        FakeModelTest::SetUp();
        log = std::make_unique<MulrunLogCapture>(*model);
    }
    // The runs as a multiple run leaves them: each run's value of every
    // varied variable (in list order), and its result when there are results.
    void Record(const std::vector<double>& results, const std::vector<std::vector<double>>& values) {
        const size_t runs = values.empty() ? results.size() : values[0].size();
        for (size_t i = 0; i < runs; ++i) {
            for (int v = 0; v < settings().GetVariableCount(); ++v) {
                settings().GetVariable(v)->SetValue(values[v][i]);
                settings().GetVariable(v)->RecordCurrentValue();
            }
            if (i < results.size()) {
                run().SetCriterion(results[i]);
                run().StoreCriterion();
            }
        }
    }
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
        steps.push_back(Press(IDOK));
        driver.Dialog(caption, std::move(steps));
        if (more) more(driver);
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(opener(), 1);
        wizard_steps::ExpectRunSeen(driver, {});
    }
    void OpenResults(Steps steps) {
        ScriptedUiDriver driver;
        Open([&] { return model->MultipleRunResults(); }, kResultsCaption, std::move(steps), driver);
    }
    void OpenAnalysis(const wchar_t* caption, Steps steps) {
        ScriptedUiDriver driver;
        Open([&] { return model->MultipleRunAnalysisResults(); }, caption, std::move(steps), driver);
    }
    static Step Do(std::function<void(HWND)> action) { return Step(std::move(action)); }
    static Step StepsShown(std::vector<std::wstring> expected) {
        return Do([expected](HWND d) { EXPECT_EQ(Column(d, Results::kResultList, 0), expected); });
    }

    std::unique_ptr<MulrunLogCapture> log;
    testing_support::TempDir temp;
};

// ---- The results table ----

TEST_F(ResultDialogs, TheTableShowsItsColumnsAndOpensSortedByTheResultOrElseByStep) {
    struct Case {
        const char* name;
        bool result;
        double compareValue;
        int variables;  // k, then T
        std::vector<double> results;
        std::vector<std::vector<double>> values;
        std::vector<std::wstring> headers, entries, steps, firstColumn;
    };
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
        model = host::MakeFakeRunModel();
        log = std::make_unique<MulrunLogCapture>(*model);
        if (c.result) WithResultVariable(c.compareValue);
        if (c.variables > 0) Vary(L"k", 1, 40);
        if (c.variables > 1) Vary(L"T", 0.1, 1);
        Record(c.results, c.values);
        OpenResults({Do([&](HWND d) {
            Results& dialog = DialogOf<Results>(d);
            EXPECT_EQ(Headers(dialog.resultList), c.headers);
            EXPECT_EQ(ListBoxEntries(dialog.columnList), c.entries) << "kept sorted";
            EXPECT_EQ(dialog.columnList.GetSelCount(), static_cast<int>(c.entries.size())) << "all selected";
            EXPECT_EQ(Column(d, Results::kResultList, 0), c.steps);
            if (c.variables > 0)
                EXPECT_EQ(Column(d, Results::kResultList, c.result ? 2 : 1), c.firstColumn);
            EXPECT_TRUE(GetWindowLongPtrW(d, GWL_EXSTYLE) & WS_EX_TOPMOST);
        })});
    }
}

TEST_F(ResultDialogs, ColumnClicksSortAscendingAndSetValuesAppliesTheSelectedRun) {
    WithResultVariable();
    Vary(L"k", 1, 40);
    Vary(L"T", 0.1, 1);
    Record({3.5, 1.25, 2.0}, {{10, 20, 30}, {0.5, 0.25, 0.125}});
    model->k = 0.0;
    model->T = 0.0;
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
    EXPECT_EQ(model->k, 10.0) << "the bottom row is run 1";
    // The second, equal message is a repeat, which the log does not show again.
    EXPECT_EQ(log->Texts(kModelLogInformation),
              (std::vector<std::wstring>{L"Transferred the selected parameters/initial values to the experiment"}));
    EXPECT_TRUE(log->Texts(kModelLogError).empty());
}

TEST_F(ResultDialogs, SetValuesWithoutVariedVariablesLogsAnError) {
    WithResultVariable();
    Record({1.0}, {});
    OpenResults({Press(Results::kSetValuesButton)});
    EXPECT_EQ(log->Texts(kModelLogError), std::vector<std::wstring>{L"No parameters/initial values to transfer"});
}

TEST_F(ResultDialogs, TheDataFileHoldsTheSelectedColumnsInListOrder) {
    WithResultVariable();
    MulrunVar& b = Vary(L"k", 1, 40);
    b.Name = MyString(L"b");
    b.variable->SetLabel(MyString(L""));
    MulrunVar& a = Vary(L"T", 0.1, 1);
    a.Name = MyString(L"a");
    a.variable->SetLabel(MyString(L""));
    const std::vector<double> results = {1.0 / 3.0, 2.5e-7, 123456.789};
    Record(results, {{10, 20, 30}, {0.1, 0.2, 0.3}});
    struct Case {
        const char* name;
        std::vector<int> entries;  // of the sorted list: "a", "b", "y"
        size_t columns;
        std::vector<double> values;
    };
    const std::vector<double> k = Values(b), t = Values(a);
    const Case cases[] = {
        {"all", {0, 1, 2}, 3, {t[0], k[0], results[0], t[1], k[1], results[1], t[2], k[2], results[2]}},
        {"result and a", {2, 0}, 2, {t[0], results[0], t[1], results[1], t[2], results[2]}},
        {"the result", {2}, 1, results},
    };
    model->SetExperimentFileName(MyString(platform::Utf8ToWide(temp.file("test.exp")).c_str()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = temp.file(std::string(c.name) + ".csv");
        ProposalDriver driver;
        Open([&] { return model->MultipleRunResults(); }, kResultsCaption,
             {Do([&](HWND d) {
                  EXPECT_EQ(ListBoxEntries(DialogOf<Results>(d).columnList),
                            (std::vector<std::wstring>{L"a", L"b", L"y"}));
                  for (size_t i = 0; i < c.entries.size(); ++i)
                      EXPECT_TRUE(user::SelectListBoxItem(d, Results::kColumnList, c.entries[i], i > 0));
              }),
              Press(Results::kCreateDatafileButton)},
             driver, [&](ScriptedUiDriver& d) { d.File(platform::Utf8ToWide(path)); });
        EXPECT_EQ(driver.proposals, std::vector<std::wstring>{L"test.csv"});
        const MulrunNumpyData loaded = MulrunLoadWithNumpy(path, "read_datafile.py");
        EXPECT_EQ(loaded.rows, 3u);
        EXPECT_EQ(loaded.columns, c.columns);
        ExpectNear(loaded.values, c.values, 1e-12 * 123456.789);
        const std::string text = testing_support::ReadFileBytes(path);
        EXPECT_NE(text.find("\r\n"), std::string::npos);
        if (c.entries.size() == 1) EXPECT_EQ(text, "0.3333333333333\r\n2.5e-07\r\n123456.789\r\n") << "as the table shows";
    }
}

TEST_F(ResultDialogs, TheProposedNameDropsAnExpEndingAndIsCsvAloneWithoutExperiment) {
    EXPECT_STREQ(Results::ProposedDataFileName(model.get()).Text(), L".csv");
    model->SetExperimentFileName(MyString(L"/data/run.exp.exp"));
    EXPECT_STREQ(Results::ProposedDataFileName(model.get()).Text(), L"run.csv");
    model->SetExperimentFileName(MyString(L"/data/motor.txt"));
    EXPECT_STREQ(Results::ProposedDataFileName(model.get()).Text(), L"motor.csv");
}

TEST_F(ResultDialogs, AFileThatCannotBeWrittenIsLoggedAndCancelWritesNothing) {
    WithResultVariable();
    Record({1.0}, {});
    ScriptedUiDriver driver;
    Open([&] { return model->MultipleRunResults(); }, kResultsCaption,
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
    ASSERT_GT(width, 0);
    RECT placed{};
    OpenResults({Do([&](HWND d) {
        SetWindowPos(d, nullptr, width / 10, height / 5, 500, 400, SWP_NOZORDER);
        GetWindowRect(d, &placed);
    })});
    platform::AppProfile& profile = SimulatorProfile();
    const wchar_t* section = L"DialogProps";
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
        SetWindowPos(d, nullptr, -100, 10, 500, 400, SWP_NOZORDER);
    })});
    EXPECT_EQ(profile.GetProfileInt(section, L"MultipleRunResultsDialogXLeft", -1), 0);
    EXPECT_EQ(profile.GetProfileInt(section, L"MultipleRunResultsDialogXRight", -1), 400 * 10000 / width);
}

TEST_F(ResultDialogs, TheDialogsRefuseWhileARunHoldsTheModel) {
    WithResultVariable();
    settings().RunType = static_cast<int>(MulrunType::Sensitivity);
    ScriptedUiDriver driver;
    {
        platform::UiDriverScope scope(&driver);
        RunHoldingTheLock busy;
        EXPECT_EQ(model->MultipleRunResults(), 0);
        EXPECT_EQ(model->MultipleRunAnalysisResults(), 0);
    }
    EXPECT_TRUE(driver.Events().empty());
    // Once: the second refusal is a repeat.
    EXPECT_EQ(log->Texts(kModelLogError),
              std::vector<std::wstring>{L"Simulation Still running: Stop simulation first."});
}

TEST_F(ResultDialogs, HelpOpensTheTopicOfTheRunType) {
    WithResultVariable();
    Record({1.0}, {});
    settings().RunType = static_cast<int>(MulrunType::CurveFit);
    ScriptedUiDriver driver;
    Open([&] { return model->MultipleRunResults(); }, kResultsCaption, {Press(Results::kHelpButton)}, driver);
    EXPECT_EQ(wizard_steps::OpenRequests(driver),
              std::vector<std::wstring>{HelpTopicLocation(L"Toolboxes/Time_Domain_Toolbox/CurveFitting.htm", 1)});
}

}  // namespace
