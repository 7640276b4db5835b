// The wizard run as the host runs it: Wendrix.so loaded by path, the ready
// message registered on a notify window, ShowEditor, and the four pages
// driven through the UI driver. Tables of runs give the description reached
// (its settings block and golden texts), the message boxes shown and the
// ready messages posted; further tables give the rows and pairs of the
// parameters page, the summary text, the help requests, the pictures and
// the pages' renderings.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GoldenTexts.h"
#include "WendrixModule.h"
#include "host/HostModel.h"
#include "platform/ctrlconst.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "testing/ChildProcess.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/WizardSteps.h"
#include "testing/TestData.h"
#include "wendrix/SignalGeneratorDescription.h"
#include "wendrix/WendrixExports.h"
#include "wendrix/WizardPages.h"

namespace {

using platform::ScriptedUiDriver;
using Step = ScriptedUiDriver::Step;
using Steps = std::vector<Step>;
using wendrix::CParametersPage;
namespace user = platform::user;

constexpr UINT kReadyMessage = WM_APP + 0x57;
constexpr WPARAM kReadyWParam = 21;
constexpr LPARAM kReadyLParam = 34;

using wizard_steps::Back;
using wizard_steps::Box;
using wizard_steps::Cancel;
using wizard_steps::Checked;
using wizard_steps::Finish;
using wizard_steps::Next;
using wizard_steps::OnPage;
using wizard_steps::Uncheck;

Step Click(int id) { return wizard_steps::Press(id); }
Step Law(int law) { return wizard_steps::SelectItem(1045, law); }
Step Choice(int choice) { return wizard_steps::SelectItem(CParametersPage::kInputChoiceCombo, choice); }
Step ControlText(int id, std::wstring text) { return wizard_steps::ShowsText(id, std::move(text)); }

// The edit of the shown row with that label, the value static of the shown
// pair with that description; 0 when there is none.
int RowEdit(HWND sheet, const std::wstring& label) {
    for (int row = 0; row < CParametersPage::kRows; ++row)
        if (user::IsVisible(sheet, CParametersPage::kRowLabels[row]) &&
            user::Text(sheet, CParametersPage::kRowLabels[row]) == label)
            return CParametersPage::kRowEdits[row];
    return 0;
}
int PairValue(HWND sheet, const std::wstring& label) {
    for (int pair = 0; pair < CParametersPage::kPairs; ++pair)
        if (user::IsVisible(sheet, CParametersPage::kPairLabels[pair]) &&
            user::Text(sheet, CParametersPage::kPairLabels[pair]) == label)
            return CParametersPage::kPairValues[pair];
    return 0;
}

Step Type(std::wstring label, std::wstring text) {
    return [label, text](HWND sheet) {
        const int edit = RowEdit(sheet, label);
        ASSERT_NE(edit, 0) << "no row " << platform::WideToUtf8(label);
        EXPECT_TRUE(user::SetText(sheet, edit, text));
    };
}
// A row's field or a pair's value shows the text.
Step Shows(std::wstring label, std::wstring text) {
    return [label, text](HWND sheet) {
        const int row = RowEdit(sheet, label), pair = PairValue(sheet, label);
        ASSERT_TRUE(row || pair) << "no row or pair " << platform::WideToUtf8(label);
        EXPECT_EQ(user::Text(sheet, row ? row : pair), text) << platform::WideToUtf8(label);
    };
}
Step Warns(std::wstring text) {
    return [text](HWND sheet) {
        EXPECT_EQ(user::IsVisible(sheet, CParametersPage::kWarningText), !text.empty());
        if (!text.empty()) EXPECT_EQ(user::Text(sheet, CParametersPage::kWarningText), text);
    };
}
// The values the golden texts were written with, by row label.
const std::map<std::wstring, std::wstring>& GoldenValues() {
    static const std::map<std::wstring, std::wstring> values = {
        {L"Start Time:", L"0.25"}, {L"Stop Time:", L"1.75"}, {L"Return Time:", L"2.5"}, {L"End Time:", L"3.125"},
        {L"Period:", L"4.5"},      {L"Amplitude:", L"1.5"},  {L"CV(%):", L"30"},        {L"CA(%):", L"15"},
        {L"Alpha(%):", L"10"},     {L"n(%):", L"35"},        {L"BB:", L"12.5"},         {L"BM:", L"-7"}};
    return values;
}
// Types the golden value into every shown row.
Step TypeGoldenValues() {
    return [](HWND sheet) {
        for (int row = 0; row < CParametersPage::kRows; ++row) {
            if (!user::IsVisible(sheet, CParametersPage::kRowLabels[row])) continue;
            const std::wstring label = user::Text(sheet, CParametersPage::kRowLabels[row]);
            const auto value = GoldenValues().find(label);
            ASSERT_NE(value, GoldenValues().end()) << platform::WideToUtf8(label);
            EXPECT_TRUE(user::SetText(sheet, CParametersPage::kRowEdits[row], value->second));
        }
    };
}

// The texts of a finished run compared with the golden files.
struct Golden {
    int motionType, law;
    bool p = true, v = true, a = true, wizard = true, events = true;
};

struct WizardRun {
    std::string name;
    const char* implementation;  // handed in before ShowEditor; null: the defaults
    Steps steps;
    std::vector<Box> boxes;
    INT_PTR result;
    std::vector<std::string> block;  // lines of the settings block afterwards
    std::optional<Golden> golden;
};

class WendrixWizard : public wendrix_tests::WendrixModule {
protected:
    void SetUp() override {
        WendrixModule::SetUp();
        CloseEditor();
        RegisterReadyMessage(notify.Handle(), kReadyMessage, kReadyWParam, kReadyLParam);
    }
    void TearDown() override {
        RegisterReadyMessage(nullptr, 0, 0, 0);
        WendrixModule::TearDown();
    }

    // Runs the wizard with the steps; the boxes are answered with OK.
    INT_PTR RunWizard(const Steps& steps, size_t boxes, ScriptedUiDriver& driver) {
        driver.Dialog(L"Motion Type", steps);
        for (size_t i = 0; i < boxes; ++i) driver.MessageBox(IDOK);
        platform::UiDriverScope scope(&driver);
        return ShowEditor();
    }
    // The ready messages that reached the notify window since the last call.
    size_t ReadyMessages() {
        return wizard_steps::TakeReadyMessages(notify, kReadyMessage, kReadyWParam, kReadyLParam);
    }

    host::NotifyWindow notify;
};


TEST_F(WendrixWizard, TablesOfRunsGiveTheirDescriptionBoxesAndReadyMessages) {
    using wendrix::CMotionTypePage;
    using wendrix::CSummaryPage;
    std::vector<WizardRun> runs = {
        {"a step with the partial cubic law",
         nullptr,
         {Next(), Law(6), Next(), TypeGoldenValues(), Next(), OnPage(L"Summary"), Finish()},
         {},
         ID_WIZFINISH,
         {"MotionType\tStep", "ProfileType\tPartialCubic", "CV\t0.3", "CA\t0.15"},
         Golden{0, 6}},
        {"a pulse with the sine law",
         nullptr,
         {Click(CMotionTypePage::kPulseRadio), Next(), Law(4), Next(), TypeGoldenValues(), Next(), Finish()},
         {},
         ID_WIZFINISH,
         {"MotionType\tPulse", "ProfileType\tSine", "ReturnTime\t2.5", "EndTime\t3.125"},
         Golden{1, 4}},
        {"an intermittent step with the 1-3-5-7-9 polynomial",
         nullptr,
         {Click(CMotionTypePage::kIntermittentStepRadio), Next(), Law(13), Next(), TypeGoldenValues(), Next(),
          Finish()},
         {},
         ID_WIZFINISH,
         {"MotionType\tIntermittentStep", "Period\t4.5", "BB\t12.5", "BM\t-7"},
         Golden{2, 13}},
        {"a continuous pulse with the general modified sine",
         nullptr,
         {Click(CMotionTypePage::kContinuousPulseRadio), Next(), Law(11), Next(), TypeGoldenValues(), Next(),
          Finish()},
         {},
         ID_WIZFINISH,
         {"MotionType\tContinuousPulse", "ProfileType\tGenModSineConstVelocity", "alpha\t0.1"},
         Golden{3, 11}},
        {"the generated code chosen for Go Down, without events and the acceleration",
         nullptr,
         {Next(), Uncheck(1037), Next(), TypeGoldenValues(), Next(), Click(CSummaryPage::kShowCodeRadio),
          Uncheck(CSummaryPage::kEventsCheck), Finish()},
         {},
         ID_WIZFINISH,
         {},
         Golden{0, 7, true, true, false, false, false}},
        {"a CV typed in percent is stored as a fraction and shown again",
         nullptr,
         {Next(), Law(2), Next(), Type(L"CV(%):", L"30"), Next(), Back(), Shows(L"CV(%):", L"30"), Next(), Finish()},
         {},
         ID_WIZFINISH,
         {"ProfileType\tPartialTrapezoidal", "CV\t0.3", "InputChoice\t0"}},
        {"no warning while valid; the stop time's maximum velocity is the one given when switching to vMax",
         nullptr,
         {Next(), Next(), Warns(L""), Shows(L"Max. Velocity:", L"2"), Choice(1), Shows(L"Max. Velocity:", L"2"),
          Shows(L"Stop Time:", L"2"), Type(L"Max. Velocity:", L"4"), Next(), Back(), Shows(L"Stop Time:", L"1.5"),
          Next(), Finish()},
         {},
         ID_WIZFINISH,
         {"StopTime\t1.5", "InputChoice\t1"}},
        {"equal start and stop times: every result not valid, Next refused, Back leaves",
         nullptr,
         {Next(), Next(), Type(L"Stop Time:", L"1"), Next(), Shows(L"Rise Time:", L"Not Valid"),
          Shows(L"Max. Jerk:", L"Not Valid"), Shows(L"Stop Time:", L"1"),
          Warns(L"Stop Time should be larger than Start Time."), OnPage(L"Parameter Value Relations"), Back(),
          OnPage(L"Choose Profile"), Cancel()},
         {{L"Veltra Warning", L"Stop Time should be larger than Start Time."}},
         IDCANCEL,
         {"StopTime\t1"}},
        {"a pulse returning at its stop time keeps its results and is refused",
         nullptr,
         {Click(CMotionTypePage::kPulseRadio), Next(), Next(), Type(L"Return Time:", L"2"), Next(),
          Shows(L"Rise Time:", L"1"), Warns(L"Return Time should be larger than Stop Time."), Cancel()},
         {{L"Veltra Warning", L"Return Time should be larger than Stop Time."}},
         IDCANCEL,
         {"MotionType\tPulse", "ReturnTime\t2"}},
        {"a continuous pulse ending at its period",
         nullptr,
         {Click(CMotionTypePage::kContinuousPulseRadio), Next(), Next(), Type(L"Period:", L"4"), Next(), Cancel()},
         {{L"Veltra Warning", L"Period should be larger than End Time."}},
         IDCANCEL,
         {"Period\t4"}},
        {"a repeated motion starting before 0 is refused, a single step may",
         nullptr,
         {Click(CMotionTypePage::kIntermittentStepRadio), Next(), Next(), Type(L"Start Time:", L"-0.5"), Next(),
          Warns(L"Start Time should not be negative: the motion repeats from time 0 every period."),
          OnPage(L"Parameter Value Relations"), Back(), Back(), Click(CMotionTypePage::kStepRadio), Next(), Next(),
          Next(), OnPage(L"Summary"), Cancel()},
         {{L"Veltra Warning", L"Start Time should not be negative: the motion repeats from time 0 every period."}},
         IDCANCEL,
         {"MotionType\tStep", "StartTime\t-0.5"}},
        {"a text that is not a number gets the platform's prompt and keeps the page",
         nullptr,
         {Next(), Next(), Type(L"Amplitude:", L"abc"), Next(), OnPage(L"Parameter Value Relations"),
          Type(L"Amplitude:", L"3"), Next(), Finish()},
         {{L"", L"Please enter a number."}},
         ID_WIZFINISH,
         {"Stroke\t3"}},
        {"no output: Next refused with the message, Back leaves with three zero flags",
         nullptr,
         {Next(), Uncheck(1022), Uncheck(1036), Uncheck(1037), Next(), OnPage(L"Choose Profile"), Back(),
          OnPage(L"Motion Type"), Cancel()},
         {{L"Wendrix", L"At least one output signal should be chosen"},
          {L"Wendrix", L"At least one output signal should be chosen"}},
         IDCANCEL,
         {"DoOutputPosition\t0", "DoOutputVelocity\t0", "DoOutputAcceleration\t0"}},
        {"Back and Next keep what each page stored",
         nullptr,
         {Click(CMotionTypePage::kPulseRadio), Next(), Law(4), Uncheck(1036), Next(), Type(L"Amplitude:", L"2.5"),
          Back(), Back(), Checked(CMotionTypePage::kPulseRadio, BST_CHECKED), Next(), ControlText(1045, L"Sine"),
          Checked(1036, BST_UNCHECKED), Next(), Shows(L"Amplitude:", L"2.5"), Next(), Finish()},
         {},
         ID_WIZFINISH,
         {"MotionType\tPulse", "Stroke\t2.5", "ProfileType\tSine", "DoOutputVelocity\t0"}},
        {"a stored choice beyond the law's items comes back as 0",
         "/*\nProfileType\tSine\nInputChoice\t3\nDescriptionEnd\n*/\n",
         {Next(), Next(), ControlText(CParametersPage::kInputChoiceCombo, L"stop_time"), Shows(L"Stop Time:", L"2"),
          Next(), Finish()},
         {},
         ID_WIZFINISH,
         {"ProfileType\tSine", "InputChoice\t0"}},
        {"the summary's Back discards its choices",
         nullptr,
         {Next(), Next(), Next(), Click(CSummaryPage::kShowCodeRadio), Uncheck(CSummaryPage::kEventsCheck), Back(),
          Next(), Checked(CSummaryPage::kShowWizardRadio, BST_CHECKED),
          Checked(CSummaryPage::kEventsCheck, BST_CHECKED), Finish()},
         {},
         ID_WIZFINISH,
         {"GenerateEvents\t1"}},
        {"Cancel on the summary posts nothing",
         nullptr,
         {Next(), Next(), Next(), Click(CSummaryPage::kShowCodeRadio), Cancel()},
         {},
         IDCANCEL,
         {"MotionType\tStep"}},
    };
    // A law with shape parameters through each of its input choices, from
    // the values the earlier choice gave.
    for (int law : {wendrix::kPartialTrapezoidal, wendrix::kGenModSineConstVelocity}) {
        for (int choice = 0; choice < 6; ++choice) {
            const std::string name = "law " + std::to_string(law) + " with choice " + std::to_string(choice);
            runs.push_back({name, nullptr,
                            {Next(), Law(law), Next(), Choice(choice), Warns(L""), Next(), OnPage(L"Summary"), Finish()},
                            {}, ID_WIZFINISH, {"InputChoice\t" + std::to_string(choice)}});
        }
    }
    for (const WizardRun& run : runs) {
        SCOPED_TRACE(run.name);
        CloseEditor();
        ReadyMessages();
        if (run.implementation) Set("SetTarskImplementationText", run.implementation);
        ScriptedUiDriver driver;
        EXPECT_EQ(RunWizard(run.steps, run.boxes.size(), driver), run.result);
        wizard_steps::ExpectRunSeen(driver, run.boxes);
        EXPECT_EQ(ReadyMessages(), run.result == ID_WIZFINISH ? 1u : 0u);
        const std::string implementation = Get("GetTarskImplementationText");
        for (const std::string& line : run.block)
            EXPECT_NE(implementation.find("\n" + line + "\n"), std::string::npos) << line;
        if (run.golden) {
            const Golden& g = *run.golden;
            const wendrix_tests::GoldenTexts expected =
                wendrix_tests::ExpectedTexts(g.motionType, g.law, g.p, g.v, g.a, g.wizard, g.events);
            EXPECT_EQ(Get("GetTarskTypeText"), expected.type);
            EXPECT_EQ(g.wizard ? wendrix_tests::AfterBlock(implementation) : implementation, expected.implementation);
            EXPECT_EQ(Get("GetTarskIconText"), expected.icon);
        }
    }
}

// The labels of the shown rows and the descriptions of the shown pairs.
Step ReadLayout(std::vector<std::wstring>* rows, std::vector<std::wstring>* pairs) {
    return [rows, pairs](HWND sheet) {
        for (int row = 0; row < CParametersPage::kRows; ++row)
            if (user::IsVisible(sheet, CParametersPage::kRowEdits[row]))
                rows->push_back(user::Text(sheet, CParametersPage::kRowLabels[row]));
        for (int pair = 0; pair < CParametersPage::kPairs; ++pair)
            if (user::IsVisible(sheet, CParametersPage::kPairValues[pair]))
                pairs->push_back(user::Text(sheet, CParametersPage::kPairLabels[pair]));
    };
}

TEST_F(WendrixWizard, TheLawChoiceAndMotionTypeBindTheirRowsAndPairs) {
    struct Binding {
        const char* block;
        std::vector<std::wstring> rows, pairs;
    };
    const std::vector<Binding> bindings = {
        {"MotionType\tStep\nProfileType\tRamp\nInputChoice\t0\n",
         {L"Start Time:", L"Stop Time:", L"Amplitude:"},
         {L"Rise Time:", L"Max. Position:", L"Max. Velocity:", L"Max. Acceleration:", L"Max. Jerk:", L"Initial Jerk:",
          L"Crossover Jerk:"}},
        {"MotionType\tContinuousPulse\nProfileType\tPartialCubic\nInputChoice\t0\n",
         {L"Start Time:", L"Stop Time:", L"Return Time:", L"End Time:", L"Period:", L"Amplitude:", L"CV(%):",
          L"CA(%):"},
         {L"Rise Time:", L"Max. Position:", L"Max. Velocity:", L"Max. Acceleration:", L"Max. Jerk:", L"Initial Jerk:",
          L"Crossover Jerk:"}},
        {"MotionType\tPulse\nProfileType\tCycloidal\nInputChoice\t1\n",
         {L"Start Time:", L"Return Time:", L"Amplitude:", L"Max. Velocity:"},
         {L"Rise Time:", L"Stop Time:", L"End Time:", L"Max. Position:", L"Max. Acceleration:", L"Max. Jerk:",
          L"Initial Jerk:", L"Crossover Jerk:"}},
        {"MotionType\tContinuousPulse\nProfileType\tGenModSineConstVelocity\nInputChoice\t4\n",
         {L"Start Time:", L"Stop Time:", L"Return Time:", L"Period:", L"Amplitude:", L"Max. Velocity:"},
         {L"Rise Time:", L"End Time:", L"Max. Position:", L"Max. Acceleration:", L"Max. Jerk:", L"Initial Jerk:",
          L"Crossover Jerk:", L"Alpha:", L"n:"}},
        {"MotionType\tIntermittentStep\nProfileType\t13579Polynomial\nInputChoice\t3\n",
         {L"Start Time:", L"Period:", L"Amplitude:", L"Max. Jerk", L"BB:", L"BM:"},
         {L"Rise Time:", L"Stop Time:", L"Max. Position:", L"Max. Velocity:", L"Max. Acceleration:", L"Initial Jerk:",
          L"Crossover Jerk:"}},
    };
    for (const Binding& binding : bindings) {
        SCOPED_TRACE(binding.block);
        CloseEditor();
        Set("SetTarskImplementationText", (std::string("/*\n") + binding.block + "DescriptionEnd\n*/\n").c_str());
        std::vector<std::wstring> rows, pairs;
        ScriptedUiDriver driver;
        EXPECT_EQ(RunWizard({Next(), Next(), ReadLayout(&rows, &pairs), Cancel()}, 0, driver), IDCANCEL);
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_EQ(rows, binding.rows);
        EXPECT_EQ(pairs, binding.pairs);
    }
}

TEST_F(WendrixWizard, EveryLawOffersItsInputChoices) {
    const int counts[wendrix::kProfileTypeCount] = {2, 3, 6, 3, 3, 4, 5, 4, 4, 4, 4, 6, 4, 4};
    for (int law = 0; law < wendrix::kProfileTypeCount; ++law) {
        SCOPED_TRACE(law);
        CloseEditor();
        Set("SetTarskImplementationText",
            ("/*\nProfileType\t" + platform::WideToUtf8(wendrix::ProfileTypeKeyword(law)) + "\nDescriptionEnd\n*/\n")
                .c_str());
        int count = -1;
        std::wstring first;
        ScriptedUiDriver driver;
        RunWizard({Next(), Next(),
                   [&](HWND sheet) {
                       count = static_cast<int>(::SendMessageW(user::Control(sheet, CParametersPage::kInputChoiceCombo),
                                                               CB_GETCOUNT, 0, 0));
                       first = user::Text(sheet, CParametersPage::kInputChoiceCombo);
                   },
                   Cancel()},
                  0, driver);
        EXPECT_EQ(count, counts[law]);
        EXPECT_EQ(first.rfind(L"stop_time", 0), 0u) << "a new description opens on the choice of the stop time";
    }
}

TEST_F(WendrixWizard, TheSummaryPageShowsTheSummaryText) {
    const std::wstring pulseExample =
        L"Motion Type \t: Pulse\nStart Time\t: 1\nStop Time\t: 2\nStroke \t\t: 0.5\nReturn Time\t: 3\n"
        L"End Time\t: 4\nProfile Type\t: Sine\nOutputs\t\t: Position, Acceleration\n";
    ScriptedUiDriver driver;
    EXPECT_EQ(RunWizard({Click(wendrix::CMotionTypePage::kPulseRadio), Next(), Law(4), Uncheck(1036), Next(),
                         Type(L"Amplitude:", L"0.5"), Next(),
                         ControlText(wendrix::CSummaryPage::kSummaryText, pulseExample), Finish()},
                        0, driver),
              ID_WIZFINISH);
    EXPECT_EQ(ReadyMessages(), 1u);
}

TEST_F(WendrixWizard, HelpAndF1OpenTheTopicOnEveryPage) {
    const auto help = [](HWND sheet) {
        EXPECT_TRUE(user::Click(sheet, IDHELP));
        HELPINFO info{};
        info.cbSize = sizeof(info);
        ::SendMessageW(user::Control(sheet, 1083) ? user::Control(sheet, 1083) : sheet, WM_HELP, 0,
                       reinterpret_cast<LPARAM>(&info));
    };
    ScriptedUiDriver driver;
    EXPECT_EQ(RunWizard({help, Next(), help, Next(), help, Next(), help, Cancel()}, 0, driver), IDCANCEL);
    const std::vector<std::wstring> files = wizard_steps::OpenRequests(driver);
    ASSERT_EQ(files.size(), 8u) << "the button and F1 on each of the four pages";
    const std::wstring folder = platform::Utf8ToWide(child_test::ProgramFolder());
    const std::wstring expected =
        L"/../Help/veltra.chm::/toolboxes_Mechatronics_Toolbox_motion_profile_wizard_motion_profile_wizard_(old_style).htm";
    for (const std::wstring& file : files) {
        EXPECT_EQ(file.rfind(folder, 0), 0u) << platform::WideToUtf8(file);
        EXPECT_EQ(file.substr(file.size() - std::min(file.size(), expected.size())), expected);
        const std::wstring topic = file.substr(file.find(L"::/") + 3);
        EXPECT_EQ(topic.find_first_of(L"/\\- "), std::wstring::npos) << platform::WideToUtf8(topic);
    }
}

TEST_F(WendrixWizard, EveryPictureLoadsAtItsSize) {
    const UINT numbers[] = {130, 132, 133, 134, 135, 136, 137, 138, 139, 140, 142, 147, 149, 150, 151, 152, 154, 155, 156};
    for (UINT number : numbers) {
        SCOPED_TRACE(number);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(number, module));
        EXPECT_EQ(bitmap.GetSize(), number == 142 ? CSize(212, 153) : CSize(480, 200));
    }
}

Step Renders(const std::string& name) { return wizard_steps::Renders(testing_support::TestDataFile(__FILE__, name)); }

TEST_F(WendrixWizard, EveryPageRendersAsItsReference) {
    ScriptedUiDriver driver;
    EXPECT_EQ(RunWizard({Renders("wizard_motion_type.png"), Next(), Law(6), Renders("wizard_profile.png"), Next(),
                         Renders("wizard_parameters.png"), Type(L"Stop Time:", L"1"), Next(),
                         Renders("wizard_parameters_refused.png"), Type(L"Stop Time:", L"2"), Next(),
                         Renders("wizard_summary.png"), Cancel()},
                        1, driver),
              IDCANCEL);
    EXPECT_TRUE(driver.Problems().empty());
}

}  // namespace

// The test program's own copy of the library, whose description the test
// sets directly: codes the settings block cannot hold.
TEST(WendrixWizardCodes, ALawAndAMotionTypeOutOfRangeOpenOnTheFirstItems) {
    CloseEditor();
    wendrix::CSignalGeneratorDescription& description = wendrix::LibraryDescription();
    description.MotionType = 9;
    description.ProfileType = 21;
    ScriptedUiDriver driver;
    driver.Dialog(L"Motion Type", {Checked(wendrix::CMotionTypePage::kStepRadio, BST_CHECKED), Next(),
                                   ControlText(1045, L"Ramp"), Next(), Cancel()});
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(::ShowEditor(), IDCANCEL);
    }
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(wendrix::LibraryDescription().MotionType, wendrix::kStep);
    EXPECT_EQ(wendrix::LibraryDescription().ProfileType, wendrix::kRamp);
    CloseEditor();
}

TEST(WendrixSummary, TheSummaryTextFollowsItsLayout) {
    struct Case {
        const char* name;
        void (*change)(wendrix::CSignalGeneratorDescription&);
        const wchar_t* text;
    };
    const Case cases[] = {
        {"the default description", [](wendrix::CSignalGeneratorDescription&) {},
         L"Motion Type \t: Step\nStart Time\t: 1\nStop Time\t: 2\nStroke \t\t: 1\nProfile Type\t: Cycloidal\n"
         L"Outputs\t\t: Position, Velocity, Acceleration\n"},
        {"the pulse example",
         [](wendrix::CSignalGeneratorDescription& d) {
             d.MotionType = wendrix::kPulse;
             d.Stroke = 0.5;
             d.ProfileType = wendrix::kSine;
             d.DoOutputVelocity = 0;
         },
         L"Motion Type \t: Pulse\nStart Time\t: 1\nStop Time\t: 2\nStroke \t\t: 0.5\nReturn Time\t: 3\n"
         L"End Time\t: 4\nProfile Type\t: Sine\nOutputs\t\t: Position, Acceleration\n"},
        {"a continuous pulse with thirds and the general modified sine, velocity and acceleration",
         [](wendrix::CSignalGeneratorDescription& d) {
             d.MotionType = wendrix::kContinuousPulse;
             d.StartTime = 1.0 / 3.0;
             d.Period = 0.1;
             d.ProfileType = wendrix::kGenModSineConstVelocity;
             d.DoOutputPosition = 0;
         },
         L"Motion Type \t: Continuous Pulse\nStart Time\t: 0.3333333333333\nStop Time\t: 2\nStroke \t\t: 1\n"
         L"Return Time\t: 3\nEnd Time\t: 4\nPeriod\t\t: 0.1\n"
         L"Profile Type\t: General Modified Sine With Constant Velocity (MSC%)\nOutputs\t\t: Velocity, Acceleration\n"},
        {"codes out of range and no output",
         [](wendrix::CSignalGeneratorDescription& d) {
             d.MotionType = 7;
             d.ProfileType = 14;
             d.DoOutputPosition = d.DoOutputVelocity = d.DoOutputAcceleration = 0;
         },
         L"Motion Type \t: Unknown\nStart Time\t: 1\nStop Time\t: 2\nStroke \t\t: 1\nProfile Type\t: Unknown\n"
         L"Outputs\t\t: No Output\n"},
        {"an intermittent step with the modified sine of constant velocity",
         [](wendrix::CSignalGeneratorDescription& d) {
             d.MotionType = wendrix::kIntermittentStep;
             d.ProfileType = wendrix::kModSineConstVelocity;
             d.DoOutputPosition = d.DoOutputVelocity = 0;
         },
         L"Motion Type \t: Intermittent Step\nStart Time\t: 1\nStop Time\t: 2\nStroke \t\t: 1\nPeriod\t\t: 5\n"
         L"Profile Type\t: Modified Sine Constant Velocity (MSC50)\nOutputs\t\t: Acceleration\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wendrix::CSignalGeneratorDescription description;
        c.change(description);
        MyString text(L"replaced");
        description.GetSummaryText(text);
        EXPECT_EQ(std::wstring(text.Text()), c.text);
    }
}
