// The dynamic error budgeting dialog driven as a user drives it, opened by
// the model: an empty analysis, then two input noises through linear
// systems with their lists, settings, tabs, sigmas and rendering.

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "dialogs/PSDAnalysis.h"
#include "dialogs/PSDExports.h"
#include "dialogs/PSDSpectra.h"
#include "dialogs/PowerSpectralDensityDialog.h"
#include "host/HostExports.h"
#include "host/HostModel.h"
#include "host/LinearModelCreationExports.h"
#include "host/ModelTable.h"
#include "linear/LinearSystem.h"
#include "linear/LinearSystemModel.h"
#include "model/Model.h"
#include "model/XMLRPCBlock.h"
#include "platform/dc.h"
#include "platform/format.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "testing/ImageCompare.h"
#include "testing/ProcessLocale.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/VariableChooserSteps.h"
#include "views/ModelViews.h"

namespace {

namespace user = platform::user;
using Dlg = CPowerSpectralDensityDialog;
// The driver finds the dialog by this title, so it has to equal the caption the dialog really
// carries.
constexpr wchar_t kCaption[] = L"Dynamic Error Budgeting Toolbox";

// Fixture for one rig: a host model with three noise candidates and one output, whose dynamic
// error budgeting analysis hangs off the model. AddNoise builds up that analysis directly, and Run
// then opens the dialog through the model's views and plays scripted steps in it. Tests can
// therefore compare what the controls show with what the analysis holds. The output has to be
// added before the noises, because AddNoise looks for the transfer that belongs to the new noise.
class PowerSpectralDensityDialogTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the model
    // without checking it again.
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        for (int i = 0; i < 4; ++i) host.Declare(kNames[i], 'V', &values[i]);
    }
    // The linear systems are models of their own in the host's model table, so they are cleared by
    // index here. TearDown runs before the members are destroyed, when the host and the model
    // still exist.
    void TearDown() override {
        for (int index : linearModels) ClearModel(index);
    }

    // A flat input noise through a linear system of the transfer function.
    void AddNoise(const wchar_t* name, double from, double to, double value, std::vector<double> numerator,
                  std::vector<double> denominator) {
        // The tests pass 1 while they build up the analysis and 0 once its inputs and outputs are
        // in place.
        PSDAnalysis* analysis = model->GetPSDObject(1);
        ASSERT_EQ(analysis->AddInput(MyString(name)), 1);
        // The input just added is the last one, so the settings below go to it and leave earlier
        // noises alone.
        PSDInput* input = analysis->GetInput(analysis->GetInputCount() - 1);
        input->SetFromFrequency(from);
        input->SetToFrequency(to);
        input->SetFlatAmplitude(value);
        const int index = CreateLinearSystemModel();
        ASSERT_GE(index, 0);
        // The index is recorded before the checks that follow. If one of them fails, this helper
        // returns early and TearDown still clears the model.
        linearModels.push_back(index);
        // The cast gives null if the table holds another kind of model at this index, which the
        // next check catches.
        auto* linear = dynamic_cast<LinearSystemModel*>(GetModelFromIndex(index).get());
        ASSERT_TRUE(linear);
        // The last argument is the polynomial order, taken from the numerator's length: three
        // coefficients give 2, a single gain gives 0. A numerator of lower order is therefore
        // padded with leading zeros, as in {0, 0, wn * wn}.
        ASSERT_EQ(linear->GetSelectedLinearSystem()->SetTransferPolynoms(numerator.data(), denominator.data(),
                                                                          static_cast<int>(numerator.size()) - 1),
                  1);
        // The new noise's transfer is taken to be the last one. That holds with the single output
        // the callers add first: the test with two noises ends with three inputs and three
        // transfers.
        SetLinearSystemModelForNthPSD(host.Index(), index, analysis->GetTransferCount() - 1);
    }

    // Opens the dialog and plays the steps in it, in order and with the dialog's state carried
    // from one to the next. One of the steps has to click OK to end the dialog. A fatal assertion
    // inside a step leaves that lambda alone, so the rest of the step is skipped, including a
    // click on OK placed after it.
    void Run(std::vector<platform::ScriptedUiDriver::Step> steps,
             std::vector<platform::ScriptedUiDriver::Step> chooser = {}) {
        platform::ScriptedUiDriver driver;
        // The scope puts the scripted driver in place of the user and has to cover the call that
        // opens the dialog.
        platform::UiDriverScope scope(&driver);
        driver.Dialog(kCaption, std::move(steps));
        // The chooser is scripted just for tests that open it. Finished is checked below, so a
        // script that was not played would count as a failure.
        if (!chooser.empty()) driver.Dialog(L"Variable Chooser", std::move(chooser));
        EXPECT_EQ(ViewsOf(*model)->PowerSpectralDensityPlotDialog(), 1);
        EXPECT_TRUE(driver.Finished());
        // The text is narrowed character by character, so plain ASCII comes through in the failure
        // message and other characters do not.
        for (const std::wstring& problem : driver.Problems()) ADD_FAILURE() << std::string(problem.begin(), problem.end());
    }

    static constexpr const wchar_t* kNames[4] = {L"Rig\\u1", L"Rig\\u2", L"Rig\\u3", L"Rig\\y"};
    // The host is declared before the holder of its model. Members are destroyed in reverse, so
    // the holder lets go of the model before the host ends.
    host::HostModel host{L"rig"};
    ModelHolder model;
    double values[4] = {};
    std::vector<int> linearModels;
};

// Controls that make sense for a selected noise. The file and flat value controls appear together
// here because without a noise neither group is enabled, whatever the source is.
const int kSettings[] = {Dlg::kSourceFile, Dlg::kSourceFlat, Dlg::kFileName, Dlg::kBrowse, Dlg::kFlatValue,
                         Dlg::kShowAllOutputs};

// The analysis is left untouched before the dialog opens. The sigma table has one row more than
// there are noises: 1 here, 3 with two noises and 4 with three.
TEST_F(PowerSpectralDensityDialogTest, AnEmptyAnalysisOpensWithOnlyTheCumulativeRow) {
    Run({[](HWND d) {
        EXPECT_EQ(user::ListRowCount(d, Dlg::kInputList), 0);
        EXPECT_EQ(user::ListRowCount(d, Dlg::kOutputList), 0);
        ASSERT_EQ(user::ListRowCount(d, Dlg::kOutputSigmas), 1);
        EXPECT_EQ(user::ListItemText(d, Dlg::kOutputSigmas, 0, 0), L"Cumulative");
        // The control's id is added to the message because the loop would otherwise not tell which
        // control failed.
        for (int id : kSettings) EXPECT_FALSE(user::IsEnabled(d, id)) << id;
        EXPECT_FALSE(user::IsVisible(d, Dlg::kClosedLoop));
        // Both sides start on their CPS page.
        EXPECT_TRUE(user::IsVisible(d, Dlg::kInputCPSPlot));
        EXPECT_FALSE(user::IsVisible(d, Dlg::kInputPSDPlot));
        // The table already holds its row, as read above, while its page is hidden. Contents can
        // be checked without selecting the tab first.
        EXPECT_FALSE(user::IsVisible(d, Dlg::kOutputSigmas));
        EXPECT_TRUE(user::Click(d, IDOK));
    }});
}

// Compares the dialog with the same computation made outside it, then walks through tabs, picture,
// editing and adding. The steps depend on their order: the sigmas and the picture are checked
// while the first flat value is still 2.
TEST_F(PowerSpectralDensityDialogTest, ListsSettingsTabsAndSigmasOfTwoNoises) {
    // 10 Hz as an angular frequency, about 62.83 rad/s. It lies inside the second noise's band of
    // 5 to 50 Hz, so the resonance shapes that noise's output.
    const double wn = 2 * 3.14159265358979323846 * 10.0;
    ASSERT_EQ(model->GetPSDObject(1)->AddOutput(MyString(L"Rig\\y")), 1);
    AddNoise(L"Rig\\u1", 1.0, 10.0, 2.0, {1.0}, {1.0});
    // A second-order low-pass, highest power first: wn^2 / (s^2 + 2 * 0.3 * wn * s + wn^2), with a
    // damping ratio of 0.3 and a gain of 1 at low frequency.
    AddNoise(L"Rig\\u2", 5.0, 50.0, 1.0, {0.0, 0.0, wn * wn}, {1.0, 2 * 0.3 * wn, wn * wn});
    PSDAnalysis* analysis = model->GetPSDObject(0);
    for (int n = 0; n < 2; ++n) ASSERT_GE(analysis->GetTransfer(n)->linearSystemModelIndex, 0);
    // The same computation outside the dialog.
    const std::vector<MyString> rows{MyString(L"Rig\\u1"), MyString(L"Rig\\u2")};
    // rows[0] is passed as the selected noise because the dialog opens with its first row
    // selected. The result is taken before Run, since a later step changes the first noise's
    // amplitude to 3.
    const PSDSpectra expected = ComputePSDSpectra(*analysis, rows, rows[0], MyString(L"Rig\\y"));
    ASSERT_EQ(expected.complete, 1);
    // The sigmas are compared as texts, so this has to use the dialog's own format of 15
    // significant digits.
    auto formatted = [](double value) {
        wchar_t text[64];
        std::swprintf(text, 64, L"%.15lg", value);
        return std::wstring(text);
    };

    Run({[&](HWND d) {
             ASSERT_EQ(user::ListRowCount(d, Dlg::kInputList), 2);
             EXPECT_EQ(user::ListItemText(d, Dlg::kInputList, 1, 0), L"Rig\\u2");
             ASSERT_EQ(user::ListRowCount(d, Dlg::kOutputList), 1);
             EXPECT_EQ(user::ListItemText(d, Dlg::kOutputList, 0, 0), L"Rig\\y");
             // The first noise's flat band, its settings enabled.
             EXPECT_EQ(user::Checked(d, Dlg::kSourceFlat), 1);
             // The fields show 2.0 as "2" and 1.0 as "1", without trailing zeros.
             EXPECT_EQ(user::Text(d, Dlg::kFlatValue), L"2");
             EXPECT_EQ(user::Text(d, Dlg::kFromFrequency), L"1");
             EXPECT_TRUE(user::IsEnabled(d, Dlg::kFlatValue));
             // The two sources exclude each other: with the flat source chosen, the file name
             // stays disabled.
             EXPECT_FALSE(user::IsEnabled(d, Dlg::kFileName));
             // The sigmas: one row per noise, the total in "Cumulative".
             ASSERT_EQ(user::ListRowCount(d, Dlg::kOutputSigmas), 3);
             EXPECT_EQ(user::ListItemText(d, Dlg::kOutputSigmas, 2, 0), L"Cumulative");
             // Column 0 holds the names and column 1 the sigmas. Row 2, behind the two noises, is
             // the total.
             EXPECT_EQ(user::ListItemText(d, Dlg::kOutputSigmas, 0, 1), formatted(expected.inputs[0].outputSigma));
             EXPECT_EQ(user::ListItemText(d, Dlg::kOutputSigmas, 2, 1), formatted(expected.totalSigma));
             EXPECT_EQ(user::ListItemText(d, Dlg::kInputSigmas, 1, 1), formatted(expected.inputs[1].inputSigma));
             // back() on an empty vector is undefined, so this check has to be fatal and come
             // before it.
             ASSERT_FALSE(expected.inputs[1].outputCPS.empty());
             // The noises add by variance and not by sigma. The last point of a cumulative
             // spectrum is that noise's whole variance: variances of 9 and 16 would give 25 and so
             // a total sigma of 5, not 7.
             EXPECT_NEAR(expected.totalSigma * expected.totalSigma,
                         expected.inputs[0].outputCPS.back() + expected.inputs[1].outputCPS.back(), 1e-9);
         },
         [&](HWND d) {
             // A tab shows exactly one of its three views.
             EXPECT_TRUE(user::SelectTab(d, Dlg::kOutputTabs, 2));
             EXPECT_TRUE(user::IsVisible(d, Dlg::kOutputSigmas));
             EXPECT_FALSE(user::IsVisible(d, Dlg::kOutputPSDPlot));
             EXPECT_FALSE(user::IsVisible(d, Dlg::kOutputCPSPlot));
             EXPECT_TRUE(user::SelectTab(d, Dlg::kInputTabs, 0));
             EXPECT_TRUE(user::IsVisible(d, Dlg::kInputPSDPlot));
             EXPECT_FALSE(user::IsVisible(d, Dlg::kInputCPSPlot));
             EXPECT_FALSE(user::IsVisible(d, Dlg::kInputSigmas));
         },
         [&](HWND d) {
             // The reference picture depends on the tabs selected in the step before and on the
             // values not yet edited, so moving this step would make it differ.
             CBitmap picture;
             ASSERT_TRUE(platform::RenderWindow(d, &picture));
             EXPECT_TRUE(image_compare::MatchesReference(picture, DIALOGS_TEST_DATA_DIR "/psd_dialog.png", 600));
         },
         [&](HWND d) {
             // An edited value goes to the first noise when another row is
             // clicked, and the second noise's settings are shown.
             EXPECT_TRUE(user::SetText(d, Dlg::kFlatValue, L"3"));
             EXPECT_TRUE(user::ClickListItem(d, Dlg::kInputList, 1));
             // Both amplitudes are checked, because storing the typed 3 after the selection had
             // moved would put it in the second noise.
             EXPECT_DOUBLE_EQ(analysis->GetInput(0)->flatAmplitude, 3.0);
             EXPECT_DOUBLE_EQ(analysis->GetInput(1)->flatAmplitude, 1.0);
             EXPECT_EQ(user::Text(d, Dlg::kFlatValue), L"1");
             EXPECT_EQ(user::Text(d, Dlg::kToFrequency), L"50");
             // A third noise through the chooser.
             EXPECT_TRUE(user::Click(d, Dlg::kAddInput));
         },
         [&](HWND d) {
             EXPECT_EQ(user::ListRowCount(d, Dlg::kInputList), 3);
             EXPECT_EQ(user::ListRowCount(d, Dlg::kOutputSigmas), 4);
             EXPECT_TRUE(user::Click(d, IDOK));
         }},
        {chooser_steps::Pick(L"Rig\\u3"), [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }});
    // The added noise stays in the analysis after the dialog has closed. With the single output
    // there is one transfer for each of the three inputs.
    EXPECT_EQ(analysis->GetInputCount(), 3);
    EXPECT_EQ(analysis->GetTransferCount(), 3);
}

// A noise selected with the keys shows its settings as a clicked one does,
// and what was typed for the noise left stays with it.
TEST_F(PowerSpectralDensityDialogTest, ANoiseSelectedByTheKeysShowsItsSettings) {
    ASSERT_EQ(model->GetPSDObject(1)->AddOutput(MyString(L"Rig\\y")), 1);
    AddNoise(L"Rig\\u1", 1.0, 10.0, 2.0, {1.0}, {1.0});
    AddNoise(L"Rig\\u2", 5.0, 50.0, 1.0, {1.0}, {1.0, 1.0});
    PSDAnalysis* analysis = model->GetPSDObject(0);
    Run({[&](HWND d) {
        EXPECT_TRUE(user::SetText(d, Dlg::kFlatValue, L"3"));
        // The edit box was used last, so the focus is moved to the list for the key to reach it.
        EXPECT_TRUE(user::Focus(d, Dlg::kInputList));
        // Down moves from the first row to the second. No row is clicked in this test, so the
        // settings have to follow the selection itself.
        EXPECT_TRUE(user::PressKey(d, VK_DOWN));
        EXPECT_DOUBLE_EQ(analysis->GetInput(0)->flatAmplitude, 3.0);
        EXPECT_EQ(user::Text(d, Dlg::kFlatValue), L"1");
        EXPECT_EQ(user::Text(d, Dlg::kToFrequency), L"50");
        EXPECT_TRUE(user::SetText(d, Dlg::kFlatValue, L"4"));
        EXPECT_TRUE(user::Focus(d, Dlg::kInputList));
        // Home goes back to the first row, which makes the second noise the one being left; its
        // typed 4 has to be stored there.
        EXPECT_TRUE(user::PressKey(d, VK_HOME));
        EXPECT_DOUBLE_EQ(analysis->GetInput(1)->flatAmplitude, 4.0);
        // Coming back must load the first noise and not write to it: its 3 survives although the
        // box held 4 a moment ago.
        EXPECT_DOUBLE_EQ(analysis->GetInput(0)->flatAmplitude, 3.0);
        EXPECT_EQ(user::Text(d, Dlg::kFlatValue), L"3");
        EXPECT_EQ(user::Text(d, Dlg::kToFrequency), L"10");
        EXPECT_TRUE(user::Click(d, IDOK));
    }});
}

// A still click on a plot control of the input or output side.
void StillClick(HWND d, int id) {
    // The button-up is posted first so that it already waits in the queue while the sent
    // button-down is handled: a handler that reads messages until the button is released finds it
    // and returns. The final button-up is sent directly, one pixel away at 61, 41 instead of 60,
    // 40, which still counts as a click without dragging.
    HWND plot = ::GetDlgItem(d, id);
    ASSERT_TRUE(plot);
    ::PostMessageW(plot, WM_LBUTTONUP, 0, MAKELPARAM(60, 40));
    ::SendMessageW(plot, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 40));
    ::SendMessageW(plot, WM_LBUTTONUP, 0, MAKELPARAM(61, 41));
}

// The host's callback, counted.
int g_hostRequests = 0;
// The callback is a plain function pointer and cannot carry captures, so the count is a global.
// The reply is ended at once, provided there is a buffer with room for the terminator.
int CountRequest(int, const wchar_t*, wchar_t* reply, int capacity) {
    ++g_hostRequests;
    if (reply && capacity > 0) reply[0] = L'\0';
    return 1;
}

// Under a decimal-comma locale the sigmas are shown with a point, as every
// other number of the system is.
TEST_F(PowerSpectralDensityDialogTest, SigmasAreShownWithAPointUnderADecimalCommaLocale) {
    ASSERT_EQ(model->GetPSDObject(1)->AddOutput(MyString(L"Rig\\y")), 1);
    AddNoise(L"Rig\\u1", 1.0, 10.0, 2.0, {1.0}, {1.0});
    PSDAnalysis* analysis = model->GetPSDObject(0);
    const std::vector<MyString> rows{MyString(L"Rig\\u1")};
    const PSDSpectra expected = ComputePSDSpectra(*analysis, rows, rows[0], MyString(L"Rig\\y"));
    ASSERT_EQ(expected.complete, 1);
    // The expected text is made before the locale changes, so it cannot pick up a comma itself.
    const std::wstring shown = platform::FormatW(L"%.15lg", expected.inputs[0].outputSigma);
    // A whole number would have neither a point nor a comma and the test would prove nothing.
    ASSERT_NE(shown.find(L'.'), std::wstring::npos) << "the sigma has a fraction";
    // The locale object has to live until Run is over, because the dialog formats its sigmas while
    // it is open.
    testing_support::ProcessLocale comma("de_DE.UTF-8");
    // A machine without this locale skips the test instead of passing it unproved.
    if (!comma.active()) GTEST_SKIP() << comma.missing();
    Run({[&](HWND d) {
        EXPECT_EQ(user::ListRowCount(d, Dlg::kOutputSigmas), 2);
        EXPECT_EQ(user::ListItemText(d, Dlg::kOutputSigmas, 0, 1), shown);
        EXPECT_TRUE(user::Click(d, IDOK));
    }});
}

// Sets up its own driver instead of calling Run, because it also answers a file dialog and reads
// the recorded events afterwards.
TEST_F(PowerSpectralDensityDialogTest, PlotClicksBrowseUpdateAndDeletes) {
    ASSERT_EQ(model->GetPSDObject(1)->AddOutput(MyString(L"Rig\\y")), 1);
    AddNoise(L"Rig\\u1", 1.0, 10.0, 2.0, {1.0}, {1.0});
    PSDAnalysis* analysis = model->GetPSDObject(0);
    PSDInput* input = analysis->GetInput(0);
    // The callback is shared by the process, so the former one is kept and put back at the end.
    // The checks at test level in between are not fatal, so a failing one does not prevent that.
    const XMLRPCCallback before = StoreXMLRPCBlock(&CountRequest);
    g_hostRequests = 0;
    const std::wstring file = DIALOGS_TEST_DATA_DIR L"/psd_file_spectrum.csv";
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    driver.Dialog(kCaption,
                  {[&](HWND d) {
                       // A change behind the dialog shows after a click on an
                       // input or output plot, not after one on the Bode plot.
                       input->SetFlatAmplitude(5.0);
                       StillClick(d, Dlg::kLinearSystemPlot);
                       EXPECT_EQ(user::Text(d, Dlg::kFlatValue), L"2");
                       StillClick(d, Dlg::kInputCPSPlot);
                       // The click loads from the analysis into the box. Had it stored the box
                       // first, the 5 would have been replaced by the old 2.
                       EXPECT_EQ(user::Text(d, Dlg::kFlatValue), L"5");
                       input->SetFlatAmplitude(6.0);
                       StillClick(d, Dlg::kOutputCPSPlot);
                       EXPECT_EQ(user::Text(d, Dlg::kFlatValue), L"6");
                   },
                   [&](HWND d) {
                       // The file source, its file chosen with Browse.
                       EXPECT_TRUE(user::Click(d, Dlg::kSourceFile));
                       // Choosing the source takes effect in the analysis at once, without OK and
                       // without leaving the row.
                       EXPECT_EQ(input->source, PSDInput::kFromFile);
                       EXPECT_TRUE(user::IsEnabled(d, Dlg::kBrowse));
                       EXPECT_FALSE(user::IsEnabled(d, Dlg::kFlatValue));
                       // Browse opens a file dialog, which the driver answers with the file queued
                       // below before the dialog is opened.
                       EXPECT_TRUE(user::Click(d, Dlg::kBrowse));
                       EXPECT_EQ(std::wstring(input->fileName.Text()), file);
                       EXPECT_EQ(user::Text(d, Dlg::kFileName), file);
                       // The file's spectrum reaches the sigmas.
                       EXPECT_NE(user::ListItemText(d, Dlg::kInputSigmas, 0, 1), L"0");
                       // Update asks the host again.
                       const int requests = g_hostRequests;
                       EXPECT_TRUE(user::Click(d, Dlg::kUpdate));
                       EXPECT_EQ(g_hostRequests, requests + 1);
                   },
                   [&](HWND d) {
                       EXPECT_TRUE(user::Click(d, Dlg::kHelpButton));
                       // The output goes first while the noise is still listed. This shows that
                       // the source settings need an output as well as a noise: they are disabled
                       // before the noise is deleted.
                       EXPECT_TRUE(user::Click(d, Dlg::kDeleteOutput));
                       EXPECT_EQ(user::ListRowCount(d, Dlg::kOutputList), 0);
                       EXPECT_FALSE(user::IsEnabled(d, Dlg::kSourceFile));
                       EXPECT_TRUE(user::Click(d, Dlg::kDeleteInput));
                       EXPECT_EQ(user::ListRowCount(d, Dlg::kInputList), 0);
                       // With no noise left the table is back to the row it has in an empty
                       // analysis.
                       EXPECT_EQ(user::ListRowCount(d, Dlg::kOutputSigmas), 1);
                       EXPECT_TRUE(user::Click(d, IDOK));
                   }});
    // The answer has to be queued before the next line, which does not return until the dialog is
    // closed.
    driver.File(file);
    EXPECT_EQ(ViewsOf(*model)->PowerSpectralDensityPlotDialog(), 1);
    EXPECT_TRUE(driver.Finished());
    for (const std::wstring& problem : driver.Problems()) ADD_FAILURE() << std::string(problem.begin(), problem.end());
    int files = 0, help = 0;
    for (const platform::UiEvent& event : driver.Events()) {
        if (event.kind == platform::UiEvent::Kind::FileDialog) {
            ++files;
            // The filter is made of pairs of a description and a pattern, divided by bars and
            // ended by two.
            EXPECT_EQ(event.text, L"Comma Separated Files(*.csv)|*.csv|All Files (*.*)|*.*||");
        }
        // The page is looked for inside the text, so the folder or command around it does not
        // matter.
        if (event.kind == platform::UiEvent::Kind::ShellOpen &&
            event.text.find(L"dynamicerrorbudgeting.htm") != std::wstring::npos)
            ++help;
    }
    EXPECT_EQ(files, 1);
    EXPECT_EQ(help, 1);
    // Puts the former callback back, so that later tests do not reach the counter.
    StoreXMLRPCBlock(before);
    // Deleting in the dialog's lists removes the noise and the output from the analysis too, not
    // just their rows.
    EXPECT_EQ(analysis->GetInputCount(), 0);
    EXPECT_EQ(analysis->GetOutputCount(), 0);
}

// A variance of exactly 1 is one of the values the normal distribution cannot use. The sigma then
// shows as 0 and the reason is logged, but not again when Update computes the same thing a second
// time.
TEST_F(PowerSpectralDensityDialogTest, ANormalNoiseWithoutSpreadIsLoggedOnce) {
    ASSERT_EQ(model->GetPSDObject(1)->AddOutput(MyString(L"Rig\\y")), 1);
    AddNoise(L"Rig\\u1", 1.0, 10.0, 2.0, {1.0}, {1.0});
    PSDInput* input = model->GetPSDObject(0)->GetInput(0);
    input->SetDistributionKind(PSDInput::kNormal);
    input->normalVariance = 1.0;
    Run({[](HWND d) {
             EXPECT_EQ(user::ListItemText(d, Dlg::kInputSigmas, 0, 1), L"0");
             EXPECT_TRUE(user::Click(d, Dlg::kUpdate));
         },
         [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }});
    const std::wstring text =
        L"The normal distribution of Rig\\u1 needs a variance above 0 and other than 1: it gives no spectrum.";
    // The log is waited for before it is counted, since counting straight away could miss a line
    // that is still on its way.
    ASSERT_TRUE(host.WaitForLogLine(text));
    int seen = 0;
    // Lines are matched by content and not by equality, so a prefix added by the log does not hide
    // a repeated message.
    for (const std::wstring& line : host.LogLines()) seen += line.find(text) != std::wstring::npos ? 1 : 0;
    EXPECT_EQ(seen, 1);
}

}  // namespace
