// The cam wizard run as the host runs it: Lobrin.so loaded by path, the
// ready message registered on a notify window, ShowEditor, and the four
// pages driven through the UI driver. A table of runs gives the description
// reached (its settings block and golden texts), the message boxes and the
// ready messages; further tests give the summary text, the help request and
// the pages' renderings.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CamGoldenTexts.h"
#include "host/HostModel.h"
#include "lobrin/LobrinExports.h"
#include "lobrin/SignalGeneratorDescription.h"
#include "lobrin/SignalGeneratorEditor.h"
#include "lobrin/WizardPages.h"
#include "platform/ctrlconst.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "testing/ChildProcess.h"
#include "testing/MaskLibrary.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/WizardSteps.h"
#include "testing/TestData.h"

namespace {

using lobrin::CChooseProfilePage;
using lobrin::CMotionTypePage;
using lobrin::CParameterValuesPage;
using lobrin::CSummaryPage;
using platform::ScriptedUiDriver;
using Step = ScriptedUiDriver::Step;
using Steps = std::vector<Step>;
namespace user = platform::user;

// The number lies in the range that starts at WM_APP, and must be the same at registration and
// when the messages are counted.
constexpr UINT kCamReadyMessage = WM_APP + 0x58;

using wizard_steps::Back;
using wizard_steps::Cancel;
using wizard_steps::Checked;
using wizard_steps::Enabled;
using wizard_steps::Finish;
using wizard_steps::Focus;
using wizard_steps::Next;
using wizard_steps::OnPage;
using wizard_steps::Press;
using wizard_steps::Visible;
using CamBox = wizard_steps::Box;

// These helpers only build steps; nothing touches the sheet until the driver plays them, so a
// script can be put together before the wizard exists.
Step Law(int law) { return wizard_steps::SelectItem(CChooseProfilePage::kProfileCombo, law); }
Step Type(int id, std::wstring text) { return wizard_steps::TypeInto(id, std::move(text)); }
Step Shows(int id, std::wstring text) { return wizard_steps::ShowsText(id, std::move(text)); }

// The values the golden texts were written with, typed on the parameter
// values page (the crank and rod law shows only its two lengths).
Step TypeGoldenValues(bool crankRod) {
    // The flag is captured by value because the step runs long after this function has returned.
    return [crankRod](HWND sheet) {
        if (crankRod) {
            // The stroke edit doubles as the rod length for this law. A rod of 0.75 against a
            // crank of 0.25 meets the rule that the rod be the longer one.
            EXPECT_TRUE(user::SetText(sheet, CParameterValuesPage::kCrankLengthEdit, L"0.25"));
            EXPECT_TRUE(user::SetText(sheet, CParameterValuesPage::kStrokeEdit, L"0.75"));
            return;
        }
        EXPECT_TRUE(user::SetText(sheet, CParameterValuesPage::kStrokeEdit, L"0.75"));
        EXPECT_TRUE(user::SetText(sheet, CParameterValuesPage::kStartAngleEdit, L"10"));
        EXPECT_TRUE(user::SetText(sheet, CParameterValuesPage::kStopAngleEdit, L"100"));
        // The return and end angles are shown only for a continuous pulse, so visibility decides
        // whether they are typed. The values 10, 100, 190 and 300 rise and stay within 360, as the
        // page demands.
        if (user::IsVisible(sheet, CParameterValuesPage::kReturnAngleEdit)) {
            EXPECT_TRUE(user::SetText(sheet, CParameterValuesPage::kReturnAngleEdit, L"190"));
            EXPECT_TRUE(user::SetText(sheet, CParameterValuesPage::kEndAngleEdit, L"300"));
        }
    };
}
// The law's golden shape parameters typed on the profile page.
Step TypeGoldenParameters(int law) {
    return [law](HWND sheet) {
        // A null means that the law gets nothing typed into that edit, which then keeps its
        // current text.
        const wchar_t* one = nullptr;
        const wchar_t* two = nullptr;
        switch (law) {
            case lobrin::kPartialTrapezoidal: one = L"30"; break;
            // The values are percentages with CV first and CA second, and they pass the page's
            // condition: 15/2 + 30/4 = 15, which is below 25.
            case lobrin::kPartialCubic: one = L"30", two = L"15"; break;
            case lobrin::kGenModSineConstVelocity: one = L"40", two = L"10"; break;
            // The percentage limits do not hold for this law: its run expects no message box
            // although the second value is negative.
            case lobrin::k13579Polynomial: one = L"12.5", two = L"-7"; break;
            default: break;
        }
        if (one) EXPECT_TRUE(user::SetText(sheet, CChooseProfilePage::kParameterOne, one));
        if (two) EXPECT_TRUE(user::SetText(sheet, CChooseProfilePage::kParameterTwo, two));
    };
}

// Names the golden text to compare with: the law picks the file, the motion type and the output
// pick the sections in it.
struct CamGolden {
    int law, motionType;
    bool translational;
};

// One row of the table: a script and what must be true after it. The boxes are listed in the order
// they appear, an empty block checks no line, and an empty golden skips the comparison of whole
// texts.
struct CamRun {
    std::string name;
    const char* implementation;  // handed in before ShowEditor; null: the defaults
    Steps steps;
    std::vector<CamBox> boxes;
    INT_PTR result;
    std::vector<std::string> block;  // lines of the settings block afterwards
    std::optional<CamGolden> golden;
};

class LobrinWizard : public testing_support::MaskModuleTest<LobrinWizard> {
public:
    static constexpr const char* kModuleFile = "Lobrin.so";

protected:
    void SetUp() override {
        MaskModuleTest::SetUp();
        // Each test starts from the default cam, whatever the library was told before.
        CloseEditor();
        RegisterReadyMessage(notify.Handle(), kCamReadyMessage, 5, 6);
    }
    void TearDown() override {
        // The registration is withdrawn while the notify window still exists, so the library is
        // not left holding the handle of a destroyed window. The member is destroyed only after
        // TearDown.
        RegisterReadyMessage(nullptr, 0, 0, 0);
        MaskModuleTest::TearDown();
    }

    // Lines up the whole script before the wizard opens: the steps, then one OK answer for each
    // expected message box. The driver belongs to the caller, who inspects it after the run; it is
    // installed only for the duration of ShowEditor.
    INT_PTR RunWizard(const Steps& steps, size_t boxes, ScriptedUiDriver& driver) {
        driver.Dialog(L"Choose Profile", steps);
        for (size_t i = 0; i < boxes; ++i) driver.MessageBox(IDOK);
        platform::UiDriverScope scope(&driver);
        return ShowEditor();
    }
    // The last two numbers must repeat those given to RegisterReadyMessage in SetUp. Counting also
    // takes the messages out, so a second call sees only newer ones.
    size_t ReadyMessages() { return wizard_steps::TakeReadyMessages(notify, kCamReadyMessage, 5, 6); }

    host::NotifyWindow notify;
};

// This prompt comes from the platform's number check and has an empty caption, whereas the
// wizard's own refusals are captioned "Lobrin".
const std::wstring kNumberPrompt = L"Please enter a number.";

// Builds the table in three parts: one run per law against the golden texts, short runs at the
// limits of the shape parameters, and longer scripts for single rules. The rows do not depend on
// each other, because the caller resets the library before each.
std::vector<CamRun> CamRuns() {
    std::vector<CamRun> runs;
    // Every law with its parameters, a translational output for the odd
    // codes, a continuous pulse for codes above 7 (the crank and rod law is
    // one always).
    for (int law = 0; law < lobrin::kProfileTypeCount; ++law) {
        const bool crankRod = law == lobrin::kCrankRod;
        // Two rules on the law code spread the golden runs over both outputs and motion types.
        // Unless it is the crank and rod law, code 3 gives a translational step (sections "0t")
        // and code 10 a rotational pulse ("1r").
        const bool translational = law % 2 == 1;
        const bool pulse = crankRod || law > 7;
        Steps steps = {Law(law), TypeGoldenParameters(law)};
        // The crank and rod law sets both choices itself and disables the buttons, so for that law
        // neither this radio button nor the one on the motion type page is pressed.
        if (translational && !crankRod) steps.push_back(Press(CChooseProfilePage::kTranslationalRadio));
        steps.push_back(Next());
        if (pulse && !crankRod) steps.push_back(Press(CMotionTypePage::kContinuousPulseRadio));
        steps.insert(steps.end(), {Next(), TypeGoldenValues(crankRod), Next(), OnPage(L"Summary"), Finish()});
        std::vector<std::string> block = {"ProfileType\t" + platform::WideToUtf8(lobrin::ProfileTypeKeyword(law))};
        // The two angles are not typed in this run; they are presets that come with the law.
        if (crankRod) block.insert(block.end(), {"CrankLength\t0.25", "StartAngle\t0", "StopAngle\t180"});
        // Without a golden entry the crank and rod run is judged by its block lines, its result,
        // its boxes and its ready message alone.
        runs.push_back({"law " + std::to_string(law), nullptr, steps, {}, ID_WIZFINISH, block,
                        crankRod ? std::nullopt
                                 : std::optional<CamGolden>(CamGolden{law, pulse ? 1 : 0, translational})});
    }
    // Expects one message box and the wizard still on its first page. The block still names
    // Cycloidal after Cancel, so a refused page stores nothing, not even the law.
    const auto refused = [](std::string name, int law, std::wstring one, std::wstring two, std::wstring message) {
        Steps steps = {Law(law), Type(CChooseProfilePage::kParameterOne, one)};
        // An empty second text means that the law shows one parameter, so the other edit is left
        // alone.
        if (!two.empty()) steps.push_back(Type(CChooseProfilePage::kParameterTwo, two));
        steps.insert(steps.end(), {Next(), OnPage(L"Choose Profile"), Cancel()});
        return CamRun{name, nullptr, steps, {{L"Lobrin", message}}, IDCANCEL, {"ProfileType\tCycloidal"}, {}};
    };
    const std::wstring cvca = L"Error in combination of CV and CA\nThe following condition should satisfy:\nCA/2 + CV/4 < 25%";
    const std::wstring nAlpha =
        L"both parameter \"n\" and \"alpha\" should be larger than zero\nand \"n\"should be larger than \"alpha\"";
    runs.push_back(refused("a CV above 100 %", lobrin::kPartialTrapezoidal, L"101", L"",
                           L"CV must be between 0% and 100%"));
    runs.push_back(refused("a negative CA", lobrin::kPartialCubic, L"20", L"-1",
                           L"Both CV and CA must be between 0% and 100%"));
    // Exactly on the limit: 25/2 + 50/4 = 25, and the condition asks for less than 25. The
    // accepted 40/25 further down gives 12.5 + 10 = 22.5.
    runs.push_back(refused("partial cubic 50/25", lobrin::kPartialCubic, L"50", L"25", cvca));
    runs.push_back(refused("alpha equal to n", lobrin::kGenModSineConstVelocity, L"20", L"20", nAlpha));
    // Here alpha is smaller than n, so only the upper limit of n fails; 50 itself is already too
    // much, and this case has its own message.
    runs.push_back(refused("n at 50 %", lobrin::kGenModSineConstVelocity, L"50", L"10",
                           L"alpha should be larger then 0%\nn should be smaller than 50%\nand n sohuld be larger than alpha"));
    // The counterpart of refused: the next page opens without a box. The expected line is in the
    // block although the run ends with Cancel, because Next has already stored the page and Cancel
    // does not take it back.
    const auto accepted = [](std::string name, int law, std::wstring one, std::wstring two, std::string line) {
        Steps steps = {Law(law), Type(CChooseProfilePage::kParameterOne, one)};
        if (!two.empty()) steps.push_back(Type(CChooseProfilePage::kParameterTwo, two));
        steps.insert(steps.end(), {Next(), OnPage(L"Motion Type"), Cancel()});
        return CamRun{name, nullptr, steps, {}, IDCANCEL, {line}, {}};
    };
    runs.push_back(accepted("partial cubic 40/25", lobrin::kPartialCubic, L"40", L"25", "CA\t0.25"));
    // The range of CV includes 0 but not 100. Percentages are stored as fractions, so 99.5 becomes
    // 0.995.
    runs.push_back(accepted("a CV of 0", lobrin::kPartialTrapezoidal, L"0", L"", "CV\t0"));
    runs.push_back(accepted("a CV just below 100", lobrin::kPartialTrapezoidal, L"99.5", L"", "CV\t0.995"));
    runs.push_back(refused("a CV of 100 %, which leaves no time to accelerate", lobrin::kPartialTrapezoidal, L"100",
                           L"", L"CV must be between 0% and 100%"));
    // The combo box accepts typed text, so a name outside the list is possible. Next must hold the
    // page silently, hence the empty box list, and the stored law stays as it was.
    runs.push_back({"a law typed that is no item leaves no selection: Next stays without a message",
                    nullptr,
                    {Type(CChooseProfilePage::kProfileCombo, L"Spline"), Next(), OnPage(L"Choose Profile"), Cancel()},
                    {},
                    IDCANCEL,
                    {"ProfileType\tCycloidal"}});
    // For this law n comes first and alpha second. Switching to partial cubic and back must bring
    // up each law's own pair, and passing the page unchanged must write n 3 and alpha 0.1 back as
    // they were, though shown as 30 and 10.
    runs.push_back({"a new description's parameters show as 20, 20, 10 and 30 % and pass",
                    nullptr,
                    {Law(lobrin::kGenModSineConstVelocity), Shows(CChooseProfilePage::kParameterOne, L"30"),
                     Shows(CChooseProfilePage::kParameterTwo, L"10"), Law(lobrin::kPartialCubic),
                     Shows(CChooseProfilePage::kParameterOne, L"20"), Shows(CChooseProfilePage::kParameterTwo, L"20"),
                     Law(lobrin::kGenModSineConstVelocity), Next(), OnPage(L"Motion Type"), Cancel()},
                    {},
                    IDCANCEL,
                    {"CV\t0.2", "CA\t0.2", "n\t3", "alpha\t0.1", "ProfileType\tGenModSineConstVelocity"}});
    // The switch is on the first page and the stroke on the third, hence the double Next and Back.
    // Value and unit must change together, or 90 would be taken as metres.
    runs.push_back({"the output switch turns 90 degrees into 1 m and back",
                    nullptr,
                    {Press(CChooseProfilePage::kTranslationalRadio), Next(), Next(),
                     Shows(CParameterValuesPage::kStrokeEdit, L"1"), Shows(CParameterValuesPage::kStrokeUnit, L"{m}"),
                     Back(), Back(), Press(CChooseProfilePage::kRotationalRadio), Next(), Next(),
                     Shows(CParameterValuesPage::kStrokeEdit, L"90"),
                     Shows(CParameterValuesPage::kStrokeUnit, L"{deg}"), Cancel()},
                    {},
                    IDCANCEL,
                    {"Stroke\t90", "OutputIsTranslational\t0"}});
    // The first list given to Visible holds the controls asked about, the second those that must
    // show; the eight left out are hidden. A rod of 1 with a crank of 1 is refused because equal
    // lengths do not pass, and 0.5 is then accepted. The hidden angles still reach the block with
    // their presets.
    runs.push_back(
        {"the crank and rod law: presets, forced buttons and a rod no longer than the crank refused",
         nullptr,
         {Law(lobrin::kCrankRod), Enabled(CChooseProfilePage::kRotationalRadio, false),
          Checked(CChooseProfilePage::kTranslationalRadio, BST_CHECKED), Next(),
          Checked(CMotionTypePage::kContinuousPulseRadio, BST_CHECKED),
          Enabled(CMotionTypePage::kIntermittentStepRadio, false), Next(),
          Visible({1021, 1020, 1061, 1014, 1008, 1060, 1015, 1009, 1016, 1010, 1017, 1011, 1018, 1012},
                  {1021, 1020, 1061, 1014, 1008, 1060}),
          Shows(CParameterValuesPage::kStrokeLabel, L"Rod Length:"), Shows(CParameterValuesPage::kStrokeUnit, L"{m}"),
          Shows(CParameterValuesPage::kStrokeEdit, L"1"), Type(CParameterValuesPage::kCrankLengthEdit, L"1"), Next(),
          OnPage(L"Parameter Values"), Type(CParameterValuesPage::kCrankLengthEdit, L"0.5"), Next(), Finish()},
         {{L"Lobrin", L"Rod Length should be larger than the Crank Length"}},
         ID_WIZFINISH,
         {"MotionType\tContinuousPulse", "Stroke\t1", "CrankLength\t0.5", "StartAngle\t0", "StopAngle\t180",
          "ReturnAngle\t180", "EndAngle\t360", "ProfileType\tCrankRod", "OutputIsTranslational\t1"}});
    // Only the locks go away with the crank and rod law. The translational output and the
    // continuous pulse it forced remain chosen, and end up in the block under the new law.
    runs.push_back({"another law enables the buttons again and keeps the choices",
                    nullptr,
                    {Law(lobrin::kCrankRod), Next(), Next(), Back(), Back(), Law(lobrin::kRamp),
                     Enabled(CChooseProfilePage::kRotationalRadio, true),
                     Checked(CChooseProfilePage::kTranslationalRadio, BST_CHECKED), Next(),
                     Enabled(CMotionTypePage::kIntermittentStepRadio, true),
                     Checked(CMotionTypePage::kContinuousPulseRadio, BST_CHECKED), Cancel()},
                    {},
                    IDCANCEL,
                    {"ProfileType\tRamp", "MotionType\tContinuousPulse"}});
    // Each bad text costs one prompt and leaves the page open. Correcting it is enough to go on:
    // 25 is stored as 0.25.
    runs.push_back({"a text that is not a number gets the platform's prompt on either page",
                    nullptr,
                    {Law(lobrin::kPartialTrapezoidal), Type(CChooseProfilePage::kParameterOne, L"abc"), Next(),
                     OnPage(L"Choose Profile"), Type(CChooseProfilePage::kParameterOne, L"25"), Next(), Next(),
                     Type(CParameterValuesPage::kStopAngleEdit, L"x"), Next(), OnPage(L"Parameter Values"),
                     Type(CParameterValuesPage::kStopAngleEdit, L"120"), Next(), Finish()},
                    {{L"", kNumberPrompt}, {L"", kNumberPrompt}},
                    ID_WIZFINISH,
                    {"CV\t0.25", "StopAngle\t120"}});
    // The partial trapezoidal law hides the second parameter's controls but must not lose its
    // value. The final pair passes with 15/2 + 20/4 = 12.5.
    runs.push_back({"partial cubic to partial trapezoidal and back keeps the CA typed",
                    nullptr,
                    {Law(lobrin::kPartialCubic), Shows(CChooseProfilePage::kParameterOne, L"20"),
                     Type(CChooseProfilePage::kParameterTwo, L"15"), Law(lobrin::kPartialTrapezoidal),
                     Visible({1052, 1053, 1054, 1055}, {1052, 1054}), Law(lobrin::kPartialCubic),
                     Shows(CChooseProfilePage::kParameterTwo, L"15"), Next(), Cancel()},
                    {},
                    IDCANCEL,
                    {"CA\t0.15"}});
    // Back checks the page just as Next does, and a refusal keeps the stored 90. The value -5 also
    // lies outside 0 to 360, yet the box names the order of the angles, so that rule is tested
    // first.
    runs.push_back({"Back from the parameter values page with the stop angle below the start angle stays",
                    nullptr,
                    {Next(), Next(), Type(CParameterValuesPage::kStopAngleEdit, L"-5"), Back(),
                     OnPage(L"Parameter Values"), Cancel()},
                    {{L"Lobrin", L"Stop Angle should be larger than the Start Angle"}},
                    IDCANCEL,
                    {"StopAngle\t90"}});
    // The two comparisons differ: with the stop at 90, a return at 90 is allowed, but an end at 90
    // is not, since it must lie beyond the return.
    runs.push_back({"a return angle equal to the stop angle passes, an end at the return is refused",
                    nullptr,
                    {Next(), Press(CMotionTypePage::kContinuousPulseRadio), Next(),
                     Type(CParameterValuesPage::kReturnAngleEdit, L"90"), Type(CParameterValuesPage::kEndAngleEdit, L"90"),
                     Next(), Type(CParameterValuesPage::kEndAngleEdit, L"200"), Next(), OnPage(L"Summary"), Cancel()},
                    {{L"Lobrin", L"End Angle should be larger than the Return Angle"}},
                    IDCANCEL,
                    {"ReturnAngle\t90", "EndAngle\t200", "MotionType\tContinuousPulse"}});
    const std::wstring revolution = L"The angles should lie within one revolution, from 0 to 360 degrees";
    // An end of 400 keeps the angles in rising order, 0, 90, 180, 400, so only the range rule can
    // refuse it. The limit of 360 itself belongs to the range.
    runs.push_back({"a pulse that ends beyond one revolution is refused, one ending at 360 degrees passes",
                    nullptr,
                    {Next(), Press(CMotionTypePage::kContinuousPulseRadio), Next(),
                     Type(CParameterValuesPage::kEndAngleEdit, L"400"), Next(), OnPage(L"Parameter Values"),
                     Type(CParameterValuesPage::kEndAngleEdit, L"360"), Next(), OnPage(L"Summary"), Cancel()},
                    {{L"Lobrin", revolution}},
                    IDCANCEL,
                    {"EndAngle\t360", "MotionType\tContinuousPulse"}});
    // The last stop angle, 360, lies beyond the default return angle of 180 and end angle of 270
    // and still passes: for a step those two hidden angles are not compared.
    runs.push_back({"a step that starts below 0 or stops beyond one revolution is refused, one stopping at 360 degrees passes",
                    nullptr,
                    {Next(), Next(), Type(CParameterValuesPage::kStartAngleEdit, L"-10"), Next(),
                     OnPage(L"Parameter Values"), Type(CParameterValuesPage::kStartAngleEdit, L"0"),
                     Type(CParameterValuesPage::kStopAngleEdit, L"361"), Next(), OnPage(L"Parameter Values"),
                     Type(CParameterValuesPage::kStopAngleEdit, L"360"), Next(), OnPage(L"Summary"), Cancel()},
                    {{L"Lobrin", revolution}, {L"Lobrin", revolution}},
                    IDCANCEL,
                    {"StartAngle\t0", "StopAngle\t360", "MotionType\tIntermittentStep"}});
    // The preset rod length of 1 is larger than each crank typed, so the comparison of the two
    // lengths cannot be what refuses 0 and -2.
    runs.push_back({"a crank of length 0 or less is refused",
                    nullptr,
                    {Law(lobrin::kCrankRod), Next(), Next(), Type(CParameterValuesPage::kCrankLengthEdit, L"0"), Next(),
                     OnPage(L"Parameter Values"), Type(CParameterValuesPage::kCrankLengthEdit, L"-2"), Next(),
                     OnPage(L"Parameter Values"), Type(CParameterValuesPage::kCrankLengthEdit, L"0.25"), Next(),
                     OnPage(L"Summary"), Cancel()},
                    {{L"Lobrin", L"Crank Length should be larger than 0"}, {L"Lobrin", L"Crank Length should be larger than 0"}},
                    IDCANCEL,
                    {"CrankLength\t0.25", "ProfileType\tCrankRod"}});
    // A field is read as soon as the focus leaves it, which is why 1e3 turns into 1000 without
    // Next. The refused "q" gives one prompt and falls back to the stored 0, while the values
    // already accepted, 45 and 1000, remain.
    runs.push_back({"typing 1e3 shows 1000 once the focus moves; a refused field and those after it come back",
                    nullptr,
                    {Next(), Next(), Type(CParameterValuesPage::kStrokeEdit, L"1e3"),
                     Focus(CParameterValuesPage::kStartAngleEdit), Shows(CParameterValuesPage::kStrokeEdit, L"1000"),
                     Type(CParameterValuesPage::kStopAngleEdit, L"45"), Type(CParameterValuesPage::kStartAngleEdit, L"q"),
                     Focus(CParameterValuesPage::kStrokeEdit), Shows(CParameterValuesPage::kStartAngleEdit, L"0"),
                     Shows(CParameterValuesPage::kStopAngleEdit, L"45"), Shows(CParameterValuesPage::kStrokeEdit, L"1000"),
                     Next(), Finish()},
                    {{L"", kNumberPrompt}},
                    ID_WIZFINISH,
                    {"Stroke\t1000", "StartAngle\t0", "StopAngle\t45"}});
    // Going back from the summary drops the choice made there, so the page opens on the wizard
    // button again and the choice has to be made anew before Finish. The empty block leaves the
    // result and the ready message to be checked.
    runs.push_back({"the generated code chosen for Go Down, and the summary's Back discarding",
                    nullptr,
                    {Next(), Next(), Next(), Press(CSummaryPage::kShowCodeRadio), Back(), Next(),
                     Checked(CSummaryPage::kShowWizardRadio, BST_CHECKED), Press(CSummaryPage::kShowCodeRadio),
                     Finish()},
                    {},
                    ID_WIZFINISH,
                    {}});
    return runs;
}

// Plays all rows through one loaded library and checks each in turn: result, boxes, ready
// messages, block lines and, where given, the golden texts.
TEST_F(LobrinWizard, TablesOfRunsGiveTheirDescriptionBoxesAndReadyMessages) {
    for (const CamRun& run : CamRuns()) {
        SCOPED_TRACE(run.name);
        // Closing restores the default cam, and the call after it empties the message queue, so
        // that a row can neither inherit values nor count a message of the row before.
        CloseEditor();
        ReadyMessages();
        if (run.implementation) Set("SetTarskImplementationText", run.implementation);
        ScriptedUiDriver driver;
        EXPECT_EQ(RunWizard(run.steps, run.boxes.size(), driver), run.result);
        wizard_steps::ExpectRunSeen(driver, run.boxes);
        // The host is told once when the wizard finishes and not at all when it is cancelled.
        EXPECT_EQ(ReadyMessages(), run.result == ID_WIZFINISH ? 1u : 0u);
        const std::string implementation = Get("GetTarskImplementationText");
        // The line breaks on both sides make this a match of whole lines; otherwise "Stroke\t1"
        // would also be found in "Stroke\t1000".
        for (const std::string& line : run.block)
            EXPECT_NE(implementation.find("\n" + line + "\n"), std::string::npos) << line;
        if (run.golden) {
            const lobrin_tests::Sections golden =
                lobrin_tests::ReadCamSections("cam_" + std::to_string(run.golden->law) + ".txt");
            // Builds the section suffix from motion type and output, for example "0r" for a
            // rotational step. The icon sections further down carry only the output letter.
            const std::string kind = std::to_string(run.golden->motionType) + (run.golden->translational ? "t" : "r");
            EXPECT_EQ(Get("GetTarskTypeText"), golden.at("type " + kind));
            // The golden files hold the implementation from behind the settings block, so the
            // block is cut off before comparing.
            EXPECT_EQ(lobrin_tests::AfterCamBlock(implementation), golden.at("implementation " + kind));
            EXPECT_EQ(Get("GetTarskIconText"), golden.at(std::string("icon ") + (run.golden->translational ? "t" : "r")));
        }
    }
}

TEST_F(LobrinWizard, TheSummaryPageShowsTheCamsSummary) {
    ScriptedUiDriver driver;
    // Three Next steps without typing lead to the summary, so the text shown is that of the
    // default cam.
    EXPECT_EQ(RunWizard({Next(), Next(), Next(),
                         Shows(CSummaryPage::kSummaryText,
                               L"Motion Type \t: Intermittent Step\nProfile Type\t: Cycloidal\nStart Angle\t: 0\n"
                               L"Stop Angle\t: 90\nStroke \t\t: 90\nOutput\t\t: Rotational Velocity\n"),
                         Finish()},
                        0, driver),
              ID_WIZFINISH);
    EXPECT_EQ(ReadyMessages(), 1u);
}

TEST_F(LobrinWizard, HelpAndF1OpenThePageNameUnchangedOnEveryPage) {
    // Asks for help twice, by the button and by the message that F1 sends. Used once on each page,
    // that makes 2 x 4 = 8 requests.
    const auto help = [](HWND sheet) {
        EXPECT_TRUE(user::Click(sheet, IDHELP));
        HELPINFO info{};
        info.cbSize = sizeof(info);
        ::SendMessageW(sheet, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    };
    ScriptedUiDriver driver;
    EXPECT_EQ(RunWizard({help, Next(), help, Next(), help, Next(), help, Cancel()}, 0, driver), IDCANCEL);
    // The "/../" stays in the expected name: it must be handed on as composed, without being
    // resolved to a shorter path.
    const std::wstring expected = platform::Utf8ToWide(child_test::ProgramFolder()) +
                                  L"/../Help/veltra.chm::/" + lobrin::kCamWizardHelpTopic;
    const std::vector<std::wstring> files = wizard_steps::OpenRequests(driver);
    EXPECT_EQ(files.size(), 8u) << "the button and F1 on each of the four pages";
    for (const std::wstring& file : files) EXPECT_EQ(file, expected);
    EXPECT_NE(std::wstring(lobrin::kCamWizardHelpTopic).find(L"cam_wizard_howtousethecamwizard.htm"),
              std::wstring::npos);
}

TEST_F(LobrinWizard, EveryPictureLoadsAtItsSize) {
    // These are the bitmap numbers used for the laws, the motion types and the flag in the dialog
    // templates' header; a picture added there needs its number here too.
    const UINT numbers[] = {132, 133, 134, 135, 136, 137, 138, 140, 142, 147, 149, 150, 151, 152, 154, 155, 156, 157};
    for (UINT number : numbers) {
        SCOPED_TRACE(number);
        CBitmap bitmap;
        // The library's module is passed because the pictures are looked up in its resources. A
        // failed load ends the test, as there would be no size to ask for.
        ASSERT_TRUE(bitmap.LoadBitmap(number, module));
        EXPECT_EQ(bitmap.GetSize(), number == 142 ? CSize(212, 153) : CSize(480, 200));
    }
}

Step Renders(const std::string& name) { return wizard_steps::Renders(testing_support::TestDataFile(__FILE__, name)); }

TEST_F(LobrinWizard, EveryPageRendersAsItsReference) {
    ScriptedUiDriver driver;
    // One wizard covers all five references. The first pass uses a law with two parameters and
    // then a pulse, so that the optional fields are visible; three Back steps return to the first
    // page, where the crank and rod law brings up the other form of the values page.
    EXPECT_EQ(RunWizard({Law(lobrin::kPartialCubic), Renders("cam_wizard_profile.png"), Law(lobrin::kSine), Next(),
                         Press(CMotionTypePage::kContinuousPulseRadio), Renders("cam_wizard_motion_type.png"), Next(),
                         Renders("cam_wizard_parameter_values.png"), Next(), Renders("cam_wizard_summary.png"),
                         Back(), Back(), Back(), Law(lobrin::kCrankRod), Next(), Next(),
                         Renders("cam_wizard_crank_rod.png"), Cancel()},
                        0, driver),
              IDCANCEL);
    EXPECT_TRUE(driver.Problems().empty());
}

}  // namespace

// Works on the description class directly, with neither the loaded library nor a wizard, so it can
// also set codes that the pages do not offer.
TEST(LobrinSummary, TheSummaryTextFollowsItsLayout) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(lobrin::CSignalGeneratorDescription&);
        const wchar_t* text;
    };
    const Case cases[] = {
        {"the default cam", [](lobrin::CSignalGeneratorDescription&) {},
         L"Motion Type \t: Intermittent Step\nProfile Type\t: Cycloidal\nStart Angle\t: 0\nStop Angle\t: 90\n"
         L"Stroke \t\t: 90\nOutput\t\t: Rotational Velocity\n"},
        {"the crank and rod 0.5 / 1",
         [](lobrin::CSignalGeneratorDescription& d) {
             d.ProfileType = lobrin::kCrankRod;
             d.MotionType = lobrin::kContinuousPulse;
             d.CrankLength = 0.5;
             d.Stroke = 1;
             d.OutputIsTranslational = 1;
         },
         L"Motion Type \t: Continuous Pulse\nProfile Type\t: Crank-Rod\nCrank Length\t: 0.5\nRod Length\t: 1\n"
         L"Stroke\t\t: 1\nOutput\t\t: Translational Velocity\n"},
        {"a continuous pulse with the general modified sine",
         [](lobrin::CSignalGeneratorDescription& d) {
             d.ProfileType = lobrin::kGenModSineConstVelocity;
             d.MotionType = lobrin::kContinuousPulse;
             // A third of 100 has no finite decimal form, so the expected text also pins how many
             // digits a value is printed with.
             d.StopAngle = 100.0 / 3.0;
         },
         L"Motion Type \t: Continuous Pulse\nProfile Type\t: General Modified Sine With Constant Velocity (MSC%)\n"
         L"Start Angle\t: 0\nStop Angle\t: 33.33333333333\nStroke \t\t: 90\nReturn Angle\t: 180\nEnd Angle\t: 270\n"
         L"Output\t\t: Rotational Velocity\n"},
        {"codes out of range",
         [](lobrin::CSignalGeneratorDescription& d) {
             // Both codes are the first ones past their ranges, 0 to 14 for laws and 0 to 1 for
             // motion types. They must read as Unknown, and the remaining lines follow the layout
             // of an ordinary step.
             d.ProfileType = 15;
             d.MotionType = 2;
         },
         L"Motion Type \t: Unknown\nProfile Type\t: Unknown\nStart Angle\t: 0\nStop Angle\t: 90\nStroke \t\t: 90\n"
         L"Output\t\t: Rotational Velocity\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lobrin::CSignalGeneratorDescription description;
        c.change(description);
        // The text starts out filled, so the comparison fails if the summary is appended instead
        // of replacing it.
        MyString text(L"replaced");
        description.GetSummaryText(text);
        EXPECT_EQ(std::wstring(text.Text()), c.text);
    }
    // Every law's line ends, so the next line starts on its own.
    for (int law = 0; law < lobrin::kProfileTypeCount; ++law) {
        lobrin::CSignalGeneratorDescription description;
        description.ProfileType = law;
        MyString text;
        description.GetSummaryText(text);
        const std::wstring summary = text.Text();
        const size_t profile = summary.find(L"Profile Type\t: ");
        // Finds the end of the profile line and looks at the five letters behind it. A law name
        // without its line break would make the search stop one line later, and the letters would
        // not match.
        const size_t next = summary.find(L'\n', profile);
        EXPECT_EQ(summary.compare(next + 1, 5, law == lobrin::kCrankRod ? L"Crank" : L"Start"), 0) << law;
    }
}
