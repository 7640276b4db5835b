// The frequency response dialog driven as a user drives it: adding pairs of
// probes with their settings, duplicates and bad ranges refused, OK merging
// the working copies into the model's records and Cancel keeping them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/FreqResponseDialog.h"
#include "dialogs/LinearizationInfoObject.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/VariableStructure.h"
#include "platform/uidriver.h"
#include "testing/ScriptedUiDriver.h"
#include "views/ModelViews.h"

namespace {

namespace user = platform::user;
using Dlg = CFreqResponseDialog;
// Drives the frequency response dialog against a host model and then checks the records that the
// model's experiment holds. The fixture declares the variables and probes; AddRecord puts records
// in place beforehand, and Run opens the dialog through the model's view, plays the steps and
// collects the texts of the message boxes. What the dialog shows is checked inside the steps,
// while its window exists, and what reached the model after Run has returned. The records also
// occupy slots of a library-wide table, so TearDown has to empty both places.
constexpr wchar_t kCaption[] = L"Frequency Response Settings";

// A model with two input probes (one an element of a column) and two
// output probes.
class FreqResponseDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        host.Declare(L"Plant\\u", 'P', &u);
        host.Declare(L"Plant\\y", 'V', &y);
        host.Declare(L"Plant\\e", 'V', &e);
        // A column of three values, so that a single element of it can serve as a probe: the index
        // in Plant\w[2] counts from 1 and means the second value.
        VariableStructure record{};
        record.name = L"Plant\\w";
        record.letter = 'P';
        record.rows = 3;
        record.columns = 1;
        record.values = w;
        host.Declare(record);
        // The tests address the probes by their rows in the dialog, which follow this order:
        // inputs are u in row 0 and w[2] in row 1, outputs are y in row 0 and e in row 1.
        model->Variables().AddVariableToInputProbes(MyString(L"Plant\\u"));
        model->Variables().AddVariableToInputProbes(MyString(L"Plant\\w[2]"));
        model->Variables().AddVariableToOutputProbes(MyString(L"Plant\\y"));
        model->Variables().AddVariableToOutputProbes(MyString(L"Plant\\e"));
    }
    void TearDown() override {
        // Index 0 is taken each time because forgetting a record shortens the list. The record
        // leaves the experiment before its slot is deleted, so the experiment does not hold a
        // pointer to a deleted object.
        while (model->Experiment().GetFrequencyResponseCount() > 0) {
            LinearizationInfoObject* info = model->Experiment().GetFrequencyResponse(0);
            model->Experiment().ForgetFrequencyResponse(info);
            DeleteLinearizationInfo(info->tableIndex);
        }
    }

    // A record of the model as the experiment readers make them.
    LinearizationInfoObject* AddRecord(const wchar_t* input, const wchar_t* output) {
        // The record first gets its slot in the library-wide table and is then listed in the
        // experiment; the tests look it up in both places. The returned pointer lets a test check
        // that the very same object is still there after the dialog.
        LinearizationInfoObject* info = CreateLinearizationInfo(host.Index());
        info->AddInput(input);
        info->AddOutput(output);
        model->Experiment().AddFrequencyResponse(info);
        return info;
    }

    // Runs the dialog with the steps, then the further answers.
    void Run(std::vector<platform::ScriptedUiDriver::Step> steps, std::vector<int> boxes = {}) {
        platform::ScriptedUiDriver driver;
        platform::UiDriverScope scope(&driver);
        driver.Dialog(kCaption, std::move(steps));
        // Each expected message box needs one answer here, in the order in which the boxes open.
        for (int answer : boxes) driver.MessageBox(answer);
        // The result is 1 whether the steps end the dialog with OK or with Cancel, so the tests
        // tell the two apart by the model's records.
        EXPECT_EQ(ViewsOf(*model)->FrequencyResponsePlotDialog(), 1);
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(driver.Problems().empty()) << (driver.Problems().empty() ? "" : "problem");
        for (const platform::UiEvent& event : driver.Events())
            if (event.kind == platform::UiEvent::Kind::MessageBox) boxTexts.push_back(event.text);
    }

    host::HostModel host{L"plant"};
    ModelHolder model;
    double u = 1, y = 2, e = 3, w[3] = {4, 5, 6};
    std::vector<std::wstring> boxTexts;
};

// LB_GETTEXT takes no buffer size, so a line has to fit into 255 characters and the terminator.
// For an index outside the list nothing is copied and the result is empty.
std::wstring Line(HWND d, int index) {
    wchar_t text[256] = {};
    ::SendDlgItemMessageW(d, Dlg::kResponses, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

int Lines(HWND d) { return static_cast<int>(::SendDlgItemMessageW(d, Dlg::kResponses, LB_GETCOUNT, 0, 0)); }

TEST_F(FreqResponseDialogTest, AModelWithoutResponsesOpensWithTheDefaultsAndTheProbes) {
    Run({[](HWND d) {
        EXPECT_EQ(Lines(d), 0);
        // Without a current response the settings are disabled, yet they still show values: an
        // automatic range, rad/s and 0.1 to 100000.
        EXPECT_FALSE(user::IsEnabled(d, Dlg::kSymbolic));
        EXPECT_FALSE(user::IsEnabled(d, Dlg::kAbsTol));
        EXPECT_EQ(user::Checked(d, Dlg::kAutoRange), 1);
        EXPECT_EQ(user::Checked(d, Dlg::kRadPerSecond), 1);
        EXPECT_EQ(user::Text(d, Dlg::kMinFrequency), L"0.1");
        EXPECT_EQ(user::Text(d, Dlg::kMaxFrequency), L"100000");
        EXPECT_FALSE(user::IsVisible(d, Dlg::kUseAbsTol));
        // The element probe carries its 1-based row; the first items are
        // selected, so the pair can be added.
        ASSERT_EQ(user::ListRowCount(d, Dlg::kInputList), 2);
        EXPECT_EQ(user::ListItemText(d, Dlg::kInputList, 1, 0), L"Plant\\w[2]");
        EXPECT_EQ(user::Text(d, Dlg::kSelectedCombination), L"Plant\\u -> Plant\\y");
        EXPECT_TRUE(user::IsEnabled(d, Dlg::kAddResponse));
        // The dialog is modal, so the last step of each script has to close it for Run to return.
        EXPECT_TRUE(user::Click(d, IDCANCEL));
    }});
}

TEST_F(FreqResponseDialogTest, TwoResponsesAddedTheSecondWithTheFirstsSettingsReachTheModelOnOk) {
    Run({[](HWND d) {
             EXPECT_TRUE(user::Click(d, Dlg::kAddResponse));
             ASSERT_EQ(Lines(d), 1);
             EXPECT_EQ(Line(d, 0), L"Plant\\u -> Plant\\y");
             EXPECT_TRUE(user::IsEnabled(d, Dlg::kSymbolic));
             // Numeric with its tolerances, stored by the next change.
             EXPECT_TRUE(user::Click(d, Dlg::kNumeric));
             EXPECT_TRUE(user::IsEnabled(d, Dlg::kAbsTol));
             EXPECT_TRUE(user::SetText(d, Dlg::kAbsTol, L"1e-09"));
             EXPECT_TRUE(user::SetText(d, Dlg::kRelTol, L"0.02"));
             EXPECT_TRUE(user::Click(d, Dlg::kAtCurrentTime));
             EXPECT_EQ(user::Checked(d, Dlg::kHz), 1) << "a new record counts in Hz";
             // This moves the first response from the Hz of a new record to rad/s; the second
             // response takes over that choice below.
             EXPECT_TRUE(user::Click(d, Dlg::kRadPerSecond));
         },
         [](HWND d) {
             // Only the output changes, to row 1, which is e; the input list still stands on u.
             EXPECT_TRUE(user::ClickListItem(d, Dlg::kOutputList, 1));
             EXPECT_EQ(user::Text(d, Dlg::kSelectedCombination), L"Plant\\u -> Plant\\e");
             EXPECT_TRUE(user::Click(d, Dlg::kAddResponse));
             ASSERT_EQ(Lines(d), 2);
             EXPECT_EQ(Line(d, 1), L"Plant\\u -> Plant\\e");
             EXPECT_EQ(user::Checked(d, Dlg::kNumeric), 1) << "the first response's settings";
             EXPECT_EQ(user::Text(d, Dlg::kAbsTol), L"1e-09");
             EXPECT_EQ(user::Checked(d, Dlg::kRadPerSecond), 1);
             // The two clicks reach differently far: the output type goes to both responses, the
             // unit to the current one alone. The first therefore ends with frequencyInHz 0 and
             // the second with 1.
             EXPECT_TRUE(user::Click(d, Dlg::kBodeResponse));
             EXPECT_TRUE(user::Click(d, Dlg::kHz));
             EXPECT_TRUE(user::Click(d, IDOK));
         }});
    ASSERT_EQ(model->Experiment().GetFrequencyResponseCount(), 2);
    const LinearizationInfoObject* first = model->Experiment().GetFrequencyResponse(0);
    const LinearizationInfoObject* second = model->Experiment().GetFrequencyResponse(1);
    EXPECT_STREQ(first->GetOutput(0), L"Plant\\y");
    EXPECT_STREQ(second->GetInput(0), L"Plant\\u");
    EXPECT_STREQ(second->GetOutput(0), L"Plant\\e");
    for (const LinearizationInfoObject* info : {first, second}) {
        EXPECT_EQ(info->numeric, 1);
        EXPECT_DOUBLE_EQ(info->absoluteTolerance, 1e-9);
        EXPECT_DOUBLE_EQ(info->relativeTolerance, 0.02);
        EXPECT_EQ(info->atStartOfSimulation, 0);
        EXPECT_EQ(info->outputAsLinearSystem, 0) << "As Bode Response goes to every response";
        // A record made on OK must have a slot in the library-wide table as well as its place in
        // the experiment, and the slot must lead back to the same object.
        EXPECT_GE(info->tableIndex, 0);
        EXPECT_EQ(FindLinearizationInfo(info->tableIndex), info);
    }
    EXPECT_EQ(first->frequencyInHz, 0);
    EXPECT_EQ(second->frequencyInHz, 1);
    // Records of a model are counted from 0, so 2 asks for a third one. Null shows that the dialog
    // left no further record of this model in the table.
    EXPECT_EQ(FindNthLinearizationInfoOfModel(2, host.Index()), nullptr);
}

TEST_F(FreqResponseDialogTest, ADuplicatePairABadRangeAndCancelChangeNothing) {
    LinearizationInfoObject* kept = AddRecord(L"Plant\\u", L"Plant\\y");
    AddRecord(L"Plant\\u", L"Plant\\e");
    Run(
        {[](HWND d) {
             ASSERT_EQ(Lines(d), 2);
             EXPECT_EQ(user::Checked(d, Dlg::kLinearSystemEditor), 1);
             // The pair of the first line again: the line is selected instead.
             EXPECT_TRUE(user::SelectListBoxItem(d, Dlg::kResponses, 1));
             // This click opens a message box, so the step ends here and the checks that follow
             // the answer stand in the next step.
             EXPECT_TRUE(user::Click(d, Dlg::kAddResponse));
         },
         [](HWND d) {
             EXPECT_EQ(Lines(d), 2);
             EXPECT_EQ(static_cast<int>(::SendDlgItemMessageW(d, Dlg::kResponses, LB_GETCURSEL, 0, 0)), 0);
             // A range of 10 to 5: the last failing check is shown; the
             // response stays current and OK does not close.
             EXPECT_TRUE(user::Click(d, Dlg::kAutoRange));
             EXPECT_TRUE(user::SetText(d, Dlg::kMinFrequency, L"10"));
             EXPECT_TRUE(user::SetText(d, Dlg::kMaxFrequency, L"5"));
             EXPECT_TRUE(user::Click(d, IDOK));
         },
         [](HWND d) {
             EXPECT_TRUE(::IsWindowVisible(d));
             // Delete the second response, then think better of it.
             EXPECT_TRUE(user::SetText(d, Dlg::kMaxFrequency, L"50"));
             EXPECT_TRUE(user::SelectListBoxItem(d, Dlg::kResponses, 1));
             EXPECT_TRUE(user::Click(d, Dlg::kDeleteResponse));
             EXPECT_EQ(Lines(d), 1);
             EXPECT_TRUE(user::Click(d, IDCANCEL));
         }},
        {IDOK, IDOK});
    ASSERT_EQ(boxTexts.size(), 2u);
    EXPECT_EQ(boxTexts[0], L"This combination is already present");
    EXPECT_EQ(boxTexts[1], L"Minimum Frequency range must be smaller than Maximum Frequency range");
    ASSERT_EQ(model->Experiment().GetFrequencyResponseCount(), 2);
    EXPECT_EQ(model->Experiment().GetFrequencyResponse(0), kept);
    // The first response was edited to a manual range from 10 to 50 in the dialog. The record
    // still has its automatic range and the maximum of 100000, so the edits had gone to a copy
    // that Cancel dropped.
    EXPECT_EQ(kept->autoFrequencyRange, 1);
    EXPECT_DOUBLE_EQ(kept->freqRangeMax, 100000.0);
}

TEST_F(FreqResponseDialogTest, OkKeepsTheRecordOfAPairAndDeletesTheRecordsNoCopyTook) {
    AddRecord(L"Plant\\u", L"Plant\\y");
    LinearizationInfoObject* second = AddRecord(L"Plant\\u", L"Plant\\e");
    // Kept apart so that the slot can be compared after OK has merged the copies.
    const int secondSlot = second->tableIndex;
    Run({[](HWND d) {
        // The first response goes; the second keeps its record.
        EXPECT_TRUE(user::SelectListBoxItem(d, Dlg::kResponses, 0));
        EXPECT_TRUE(user::Click(d, Dlg::kDeleteResponse));
        ASSERT_EQ(Lines(d), 1);
        EXPECT_EQ(Line(d, 0), L"Plant\\u -> Plant\\e");
        EXPECT_TRUE(user::Click(d, Dlg::kNumeric));
        EXPECT_TRUE(user::Click(d, IDOK));
    }});
    ASSERT_EQ(model->Experiment().GetFrequencyResponseCount(), 1);
    // The same pointer and the same slot: OK writes the settings into the existing record of the
    // pair instead of making a new one, so a slot number held elsewhere still leads to it.
    EXPECT_EQ(model->Experiment().GetFrequencyResponse(0), second);
    EXPECT_EQ(second->tableIndex, secondSlot);
    EXPECT_EQ(second->numeric, 1);
    // Only one record of the model is left in the table, so the deleted response has lost its slot
    // too.
    EXPECT_EQ(FindNthLinearizationInfoOfModel(1, host.Index()), nullptr);
}

// A response added below more lines than the list shows is chosen and
// shown: the list scrolls down to it.
TEST_F(FreqResponseDialogTest, AResponseAddedBelowTheLinesShownIsScrolledIntoView) {
    // AddRecord does not go through the dialog's check for duplicates, so twelve equal pairs are
    // possible. They differ from u and y, the pair selected on opening, so that Add Response
    // accepts that one.
    for (int i = 0; i < 12; ++i) AddRecord(L"Plant\\w[2]", L"Plant\\e");
    Run({[](HWND d) {
        HWND list = user::Control(d, Dlg::kResponses);
        ASSERT_EQ(Lines(d), 12);
        RECT client{};
        GetClientRect(list, &client);
        const int shown = static_cast<int>(client.bottom / 13);  // a list box's rows are 13 pixels high
        // If all twelve lines fitted, the list would have no need to scroll and the test would
        // show nothing.
        ASSERT_LT(shown, 12);
        EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0);
        EXPECT_EQ(user::Text(d, Dlg::kSelectedCombination), L"Plant\\u -> Plant\\y");
        EXPECT_TRUE(user::Click(d, Dlg::kAddResponse));
        ASSERT_EQ(Lines(d), 13);
        EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 12);
        EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 13 - shown);
        EXPECT_TRUE(user::Click(d, IDCANCEL));
    }});
}

TEST_F(FreqResponseDialogTest, ProbesDeletedInTheDialogLeaveTheModelAtOnce) {
    Run({[](HWND d) {
        EXPECT_TRUE(user::ClickListItem(d, Dlg::kInputList, 1));
        EXPECT_TRUE(user::Click(d, Dlg::kDeleteInputProbe));
        ASSERT_EQ(user::ListRowCount(d, Dlg::kInputList), 1);
        // No row is clicked before this second deletion: after the first one the remaining probe
        // is selected, so the button can be pressed again at once.
        EXPECT_TRUE(user::Click(d, Dlg::kDeleteInputProbe));
        EXPECT_EQ(user::ListRowCount(d, Dlg::kInputList), 0);
        EXPECT_FALSE(user::IsEnabled(d, Dlg::kDeleteInputProbe));
        EXPECT_FALSE(user::IsEnabled(d, Dlg::kAddResponse));
        EXPECT_EQ(user::Text(d, Dlg::kSelectedCombination), L"No Combination Selected");
        EXPECT_TRUE(user::Click(d, IDCANCEL));
    }});
    // The dialog was cancelled, yet the input probes are gone: the deletion of a probe works on
    // the model itself, while responses are edited in copies until OK.
    EXPECT_EQ(model->Variables().GetEntryList(kInputProbes).GetCount(), 0);
    EXPECT_EQ(model->Variables().GetEntryList(kOutputProbes).GetCount(), 2);
}

// Probes selected with the keys are the pair shown and the pair Add Response
// takes, as clicked ones are.
TEST_F(FreqResponseDialogTest, ProbesSelectedByTheKeysAreThePairShownAndAdded) {
    Run({[](HWND d) {
        EXPECT_TRUE(user::Focus(d, Dlg::kOutputList));
        // End goes to the last output, e; further down, Down moves the inputs from row 0 to w[2],
        // and the pair shown follows each key.
        EXPECT_TRUE(user::PressKey(d, VK_END));
        EXPECT_EQ(user::Text(d, Dlg::kSelectedCombination), L"Plant\\u -> Plant\\e");
        EXPECT_TRUE(user::Focus(d, Dlg::kInputList));
        EXPECT_TRUE(user::PressKey(d, VK_DOWN));
        EXPECT_EQ(user::Text(d, Dlg::kSelectedCombination), L"Plant\\w[2] -> Plant\\e");
        EXPECT_TRUE(user::Click(d, Dlg::kAddResponse));
        ASSERT_EQ(Lines(d), 1);
        EXPECT_EQ(Line(d, 0), L"Plant\\w[2] -> Plant\\e");
        EXPECT_TRUE(user::Focus(d, Dlg::kInputList));
        // Moving the input back to u changes the pair shown but not the response already added, so
        // the record checked after OK still has w[2] as its input.
        EXPECT_TRUE(user::PressKey(d, VK_HOME));
        EXPECT_EQ(user::Text(d, Dlg::kSelectedCombination), L"Plant\\u -> Plant\\e");
        EXPECT_TRUE(user::Click(d, IDOK));
    }});
    ASSERT_EQ(model->Experiment().GetFrequencyResponseCount(), 1);
    EXPECT_STREQ(model->Experiment().GetFrequencyResponse(0)->GetInput(0), L"Plant\\w[2]");
    EXPECT_STREQ(model->Experiment().GetFrequencyResponse(0)->GetOutput(0), L"Plant\\e");
}

}  // namespace
