// The model settings dialog and the resize dialog through the UI driver on
// the double pendulum's model: the record read from the model and written
// back, the enabling of the three groups, the ranges the data exchange
// refuses, the angle unit kept across the enabling clicks, the help topic,
// the resize factor's range, and the pictures of both dialogs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DoublePendulum.h"
#include "multibody/ModelSettings.h"
#include "multibody/ModelSettingsDialog.h"
#include "multibody/ResizeRepresentationDialog.h"
#include "platform/format.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace model_settings_test {

using namespace dialogs_test;
using Settings = CModelSettingsDialog;

constexpr const wchar_t* kSettingsCaption = L"Model Settings";
constexpr const wchar_t* kResizeCaption = L"Resize Representation";

// The pendulum's model with settings that differ from every default.
struct SettingsFixture : DoublePendulum {
    // ReadFrom comes last because the record takes over the settings the model has at that moment.
    // A test that changes the model afterwards has to call ReadFrom again, or the dialog shows the
    // old values.
    SettingsFixture() {
        // Type 0 is the hard coded choice among the gravity radios; a click on "As Input Signal"
        // makes it 2.
        model.SetInputGravityType(0);
        model.SetGravity(1.0, 2.0, -3.0);
        model.SetRefFramesSize(0.5);
        model.SetRefFramesThickness(2.0);
        model.SetShowGrid(1);
        model.SetGridNrSquares(20);
        model.SetGridSize(0.25);
        // The angle types are 0 for radians, 1 for degrees and 2 for grads, as the clicks and
        // results in the tests below show. The power port type is 1 for the bond graph and 0 for
        // the iconic diagram.
        model.SetAngleType(2);
        model.SetPowerPortType(1);
        model.SetConstraintSolverAccuracy(1e-6);
        model.SetGenerateSpringDampersForConstraintJoints(0);
        model.SetConstraintSpringDamperValues(1.0, 2.0, 3.0, 4.0);
        settings.ReadFrom(&editor);
    }
    // The dialog on the record with the steps, then the messages it showed.
    INT_PTR Run(std::vector<Step> steps, std::vector<std::wstring>* boxes = nullptr, int boxAnswers = 0) {
        // Runs the dialog once on the fixture's record. `boxAnswers` is the number of message
        // boxes expected, each answered with OK. The texts of the boxes go to `boxes` when the
        // caller passes one, and whatever the dialog opens through the shell is added to `opened`,
        // which lives as long as the fixture.
        platform::ScriptedUiDriver driver;
        driver.Dialog(kSettingsCaption, std::move(steps));
        for (int i = 0; i < boxAnswers; ++i)
            driver.MessageBox(IDOK);
        Settings dialog(&settings);
        INT_PTR result = 0;
        {
            // The scope covers only the modal run, and the driver outlives it, so the problems and
            // events are read below after the dialog has ended.
            platform::UiDriverScope scope(&driver);
            result = dialog.DoModal();
        }
        // The first problem is printed with the failure. The condition in the message keeps
        // element 0 from being read when the list is empty.
        EXPECT_TRUE(driver.Problems().empty())
            << (driver.Problems().empty() ? "" : platform::WideToUtf8(driver.Problems()[0]));
        for (const platform::UiEvent& e : driver.Events()) {
            if (boxes && e.kind == platform::UiEvent::Kind::MessageBox) boxes->push_back(e.text);
            if (e.kind == platform::UiEvent::Kind::ShellOpen) opened.push_back(e.text);
        }
        return result;
    }
    // The model's settings as one line of text.
    std::string ModelText() const {
        // The groups between the bars are gravity, reference frames, grid, angle and port type,
        // then the solver with the spring damper values. The fixture's own settings read "0 1 2 -3
        // | 0.5 2 | 1 20 0.25 | 2 1 | 1e-06 0 1 2 3 4", so one comparison catches a change in any
        // of them.
        double g[3], s[4];
        model.GetGravity(g[0], g[1], g[2]);
        model.GetConstraintSpringDamperValues(s[0], s[1], s[2], s[3]);
        return platform::WideToUtf8(platform::FormatW(
            L"%d %g %g %g | %g %g | %d %d %g | %d %d | %g %d %g %g %g %g", model.GetInputGravityType(), g[0], g[1],
            g[2], model.GetRefFramesSize(), model.GetRefFramesThickness(), model.GetShowGrid(),
            model.GetGridNrSquares(), model.GetGridSize(), model.GetAngleType(), model.GetPowerPortType(),
            model.GetConstraintSolverAccuracy(), model.GetGenerateSpringDampersForConstraintJoints(), s[0], s[1],
            s[2], s[3]));
    }

    // The dialog works on this record, not on the model: Run passes its address, and OK carries
    // the values from it to the model.
    ModelSettings settings;
    std::vector<std::wstring> opened;
};

// The dialog shows the model's settings; OK writes what was typed back
// into the model, Cancel leaves the model as it was.
TEST(ModelSettingsDialog, ShowsTheModelAndOkWritesItBack) {
    // Both rows run the same edits and differ only in the last click, so a difference in the model
    // comes from the button alone. The Cancel row is the text of the untouched fixture.
    struct Case {
        const char* what;
        int button;
        std::string after;
    } cases[] = {
        {"OK", IDOK, "2 1 -1.62 -3 | 0.75 3 | 0 20 0.25 | 1 0 | 1e-06 1 5000 2 3 4"},
        {"Cancel", IDCANCEL, "0 1 2 -3 | 0.5 2 | 1 20 0.25 | 2 1 | 1e-06 0 1 2 3 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsFixture f;
        std::vector<std::wstring> texts;
        std::vector<int> checks;
        // The fields and checks are read first, so they are what the record put into the dialog,
        // and compared after the run.
        EXPECT_EQ(f.Run({[&](HWND d) {
                      for (int id : {Settings::kGravityX, Settings::kGravityY, Settings::kGravityZ, Settings::kFrameSize,
                                     Settings::kFrameThickness, Settings::kGridSquares, Settings::kGridSize,
                                     Settings::kAccuracy, Settings::kRotationSpring, Settings::kTranslationDamper})
                          texts.push_back(user::Text(d, id));
                      for (int id : {Settings::kHardCoded, Settings::kShowGrid, Settings::kGrads, Settings::kBondGraph,
                                     Settings::kGenerateSpringDampers})
                          checks.push_back(user::Checked(d, id));
                      // Typed before the gravity switches to an input signal, since that click
                      // greys the vector. The typed value still counts: the OK row expects type 2
                      // together with -1.62.
                      EXPECT_TRUE(user::SetText(d, Settings::kGravityY, L"-1.62"));
                      EXPECT_TRUE(user::Click(d, Settings::kAsInputSignal));
                      EXPECT_TRUE(user::SetText(d, Settings::kFrameSize, L"0.75"));
                      EXPECT_TRUE(user::SetText(d, Settings::kFrameThickness, L"3"));
                      // The grid was shown, so this click turns it off. Its squares and size are
                      // greyed by that but not lost; the OK row keeps 20 and 0.25.
                      EXPECT_TRUE(user::Click(d, Settings::kShowGrid));
                      EXPECT_TRUE(user::Click(d, Settings::kDegrees));
                      EXPECT_TRUE(user::Click(d, Settings::kIconicDiagram));
                      // The spring and damper fields are grey until this check is set, so it has
                      // to be clicked before the rotation spring is typed.
                      EXPECT_TRUE(user::Click(d, Settings::kGenerateSpringDampers));
                      EXPECT_TRUE(user::SetText(d, Settings::kRotationSpring, L"5000"));
                      EXPECT_TRUE(user::Click(d, c.button));
                  }}),
                  c.button);
        // In the order of the ids read above: gravity, frames, squares, grid size, accuracy, then
        // the first and the last of the four spring damper values.
        EXPECT_EQ(texts, (std::vector<std::wstring>{L"1", L"2", L"-3", L"0.5", L"2", L"20", L"0.25", L"1e-06", L"1",
                                                    L"4"}));
        // The last one is unchecked because the fixture turns the generating of spring dampers
        // off.
        EXPECT_EQ(checks, (std::vector<int>{BST_CHECKED, BST_CHECKED, BST_CHECKED, BST_CHECKED, BST_UNCHECKED}));
        EXPECT_EQ(f.ModelText(), c.after);
    }
}

// "As Input Signal" greys the gravity vector, "As Parameter" enables it
// again; the grid's values follow "Show", the spring damper values the
// generate check.
TEST(ModelSettingsDialog, TheGroupsAreEnabledByTheirSwitches) {
    SettingsFixture f;
    // One character for each control from `first` to `last`, '1' when it is enabled. This relies
    // on the ids of a group following each other without a gap, labels included: the gravity group
    // gives six characters, three labels and three fields, the grid four and the springs eight.
    auto enabled = [](HWND d, int first, int last) {
        std::string text;
        for (int id = first; id <= last; ++id)
            text += user::IsEnabled(d, id) ? '1' : '0';
        return text;
    };
    std::vector<std::string> gravity, grid, springs;
    f.Run({[&](HWND d) {
        gravity.push_back(enabled(d, Settings::kGravityXLabel, Settings::kGravityZ));
        grid.push_back(enabled(d, Settings::kGridSizeLabel, Settings::kGridSquares));
        springs.push_back(enabled(d, Settings::kRotationSpring, Settings::kTranslationDamperLabel));
        // Each of the three clicks flips a group away from the state the fixture opens it in:
        // gravity from enabled to grey, the grid from enabled to grey, and the spring dampers from
        // grey to enabled.
        user::Click(d, Settings::kAsInputSignal);
        user::Click(d, Settings::kShowGrid);
        user::Click(d, Settings::kGenerateSpringDampers);
        gravity.push_back(enabled(d, Settings::kGravityXLabel, Settings::kGravityZ));
        grid.push_back(enabled(d, Settings::kGridSizeLabel, Settings::kGridSquares));
        springs.push_back(enabled(d, Settings::kRotationSpring, Settings::kTranslationDamperLabel));
        // The way back, tried for gravity alone, through a radio other than the one the dialog
        // opened with.
        user::Click(d, Settings::kAsParameter);
        gravity.push_back(enabled(d, Settings::kGravityXLabel, Settings::kGravityZ));
        user::Click(d, IDCANCEL);
    }});
    // Opening state, after the first three clicks, after "As Parameter". A label that fails to
    // follow its field would show as a single odd character.
    EXPECT_EQ(gravity, (std::vector<std::string>{"111111", "000000", "111111"}));
    EXPECT_EQ(grid, (std::vector<std::string>{"1111", "0000"}));
    EXPECT_EQ(springs, (std::vector<std::string>{"00000000", "11111111"}));
}

// The ranges of the data exchange: the squares 0..100 and the spring and
// damper values 0..1e307 are refused outside with their limits and the
// dialog stays open; an accuracy not above 0 is taken by the dialog and
// leaves the model's.
TEST(ModelSettingsDialog, RangesRefuseWithTheirLimits) {
    // A row with a message expects a refusal; its `after` stays empty because the model is then
    // compared with its own text from before the run. A row without a message expects `after`.
    struct Case {
        const char* what;
        int id;
        const wchar_t* typed;
        const wchar_t* message;  // null: taken
        std::string after;       // the model's squares, accuracy and rotation spring
    } cases[] = {
        {"101 squares", Settings::kGridSquares, L"101", L"Please enter an integer between 0 and 100.", ""},
        {"100 squares", Settings::kGridSquares, L"100", nullptr, "100 1e-06 1"},
        {"0 squares", Settings::kGridSquares, L"0", nullptr, "0 1e-06 1"},
        {"-1 spring", Settings::kRotationSpring, L"-1", L"Please enter a number between 0 and 1e+307.", ""},
        {"0 spring", Settings::kRotationSpring, L"0", nullptr, "20 1e-06 0"},
        {"huge damper", Settings::kTranslationDamper, L"2e307", L"Please enter a number between 0 and 1e+307.", ""},
        {"0 accuracy", Settings::kAccuracy, L"0", nullptr, "20 1e-06 1"},
        {"-1 accuracy", Settings::kAccuracy, L"-1", nullptr, "20 1e-06 1"},
        {"typed accuracy", Settings::kAccuracy, L"0.001", nullptr, "20 0.001 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsFixture f;
        // The spring fields can be typed into only when the generating is on. The fixture has
        // already read the model with it off, so the record is read again after the change.
        f.model.SetGenerateSpringDampersForConstraintJoints(1);
        f.settings.ReadFrom(&f.editor);
        // Taken after the change above, so a refused row is measured against the model as the
        // dialog found it.
        const std::string before = f.ModelText();
        std::vector<std::wstring> boxes;
        bool openAfterOk = false;
        INT_PTR result = f.Run({[&](HWND d) {
                                   EXPECT_TRUE(user::SetText(d, c.id, c.typed));
                                   EXPECT_TRUE(user::Click(d, IDOK));
                                   // When the value is taken, OK has ended the dialog and the step
                                   // must not touch the window again. When it is refused the
                                   // dialog is still open, and only the Cancel below lets DoModal
                                   // return.
                                   if (!c.message) return;
                                   openAfterOk = ::IsWindowVisible(d) != FALSE;
                                   EXPECT_TRUE(user::Click(d, IDCANCEL));
                               }},
                               &boxes, c.message ? 1 : 0);
        if (c.message) {
            // Exactly one box: the value is refused once, and the Cancel that follows leaves
            // without checking the field again.
            EXPECT_EQ(boxes, (std::vector<std::wstring>{c.message}));
            EXPECT_TRUE(openAfterOk);
            EXPECT_EQ(result, IDCANCEL);
            // The refused value has not reached the model, nor have the values of the other fields
            // that were fine.
            EXPECT_EQ(f.ModelText(), before);
        } else {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(result, IDOK);
            double s[4];
            f.model.GetConstraintSpringDamperValues(s[0], s[1], s[2], s[3]);
            // Squares, accuracy and rotation spring in one text, so each row also shows that the
            // fields it did not type keep the fixture's 20, 1e-06 and 1. The row "0 accuracy"
            // gives "20 1e-06 1": OK is returned, yet the accuracy stays at the old 1e-6.
            EXPECT_EQ(platform::WideToUtf8(platform::FormatW(L"%d %g %g", f.model.GetGridNrSquares(),
                                                             f.model.GetConstraintSolverAccuracy(), s[0])),
                      c.after);
        }
    }
}

// "Radians" chosen, then "Show" or a gravity radio clicked: the unit stays
// "Radians" and OK takes it.
TEST(ModelSettingsDialog, TheChosenUnitSurvivesTheEnablingClicks) {
    // One click from each of the three groups that enable or grey their fields. The fixture opens
    // with the grid shown, gravity hard coded and the spring dampers off, so each click really
    // changes its switch.
    for (int click : {Settings::kShowGrid, Settings::kAsParameter, Settings::kGenerateSpringDampers}) {
        SCOPED_TRACE(click);
        SettingsFixture f;
        std::vector<int> radians;
        EXPECT_EQ(f.Run({[&](HWND d) {
                      EXPECT_TRUE(user::Click(d, Settings::kRadians));
                      EXPECT_TRUE(user::Click(d, click));
                      radians.push_back(user::Checked(d, Settings::kRadians));
                      // The record still holds grads while the dialog is open. If an enabling
                      // click filled the controls from the record again, "Grads" would come back
                      // here and "Radians" would be lost, so both are looked at.
                      radians.push_back(user::Checked(d, Settings::kGrads));
                      EXPECT_TRUE(user::Click(d, IDOK));
                  }}),
                  IDOK);
        EXPECT_EQ(radians, (std::vector<int>{BST_CHECKED, BST_UNCHECKED}));
        // Type 0 is radians; the fixture started from 2.
        EXPECT_EQ(f.model.GetAngleType(), 0);
        EXPECT_EQ(f.scene->GetAngleUnit(), 0) << "the scene follows the model";
    }
}

// Without a model the record holds degrees and its defaults, and OK writes
// nothing anywhere.
TEST(ModelSettingsDialog, WithoutAModelTheDefaultsShow) {
    ModelSettings settings;
    // Null stands for no editor, and the record then fills itself with defaults. The record is
    // declared before the dialog because the dialog is given its address and uses it until DoModal
    // returns.
    settings.ReadFrom(nullptr);
    Settings dialog(&settings);
    std::vector<int> checks;
    std::wstring gravityZ;
    EXPECT_EQ(RunModal(dialog, kSettingsCaption,
                       {[&](HWND d) {
                           checks.push_back(user::Checked(d, Settings::kDegrees));
                           checks.push_back(user::Checked(d, Settings::kAsParameter));
                           gravityZ = user::Text(d, Settings::kGravityZ);
                           EXPECT_TRUE(user::Click(d, IDOK));
                       }}),
              IDOK);
    EXPECT_EQ(checks, (std::vector<int>{BST_CHECKED, BST_CHECKED}));
    // The default gravity points down the z axis; the fixture's -3 would show if a record were
    // shared between the tests.
    EXPECT_EQ(gravityZ, L"-9.81");
    // OK had no model to write to, and the record has not picked one up during the run.
    EXPECT_EQ(settings.GetModel(), nullptr);
}

// The help click leaves the dialog open, so the step still has to cancel it. Run collects what was
// handed to the shell in `opened` rather than returning it.
TEST(ModelSettingsDialog, HelpOpensItsTopic) {
    SettingsFixture f;
    f.Run({[](HWND d) {
        EXPECT_TRUE(user::Click(d, Settings::kHelp));
        EXPECT_TRUE(user::Click(d, IDCANCEL));
    }});
    // An assertion that stops the test, because the next line reads element 0 and that must exist.
    ASSERT_EQ(f.opened.size(), 1u);
    // Only the name of the topic is searched for, so what stands before and after it in the opened
    // text is free to differ.
    EXPECT_NE(f.opened[0].find(L"Toolboxes_Gyrant_Editor_Editor_Model_Settings.htm"), std::wstring::npos)
        << platform::WideToUtf8(f.opened[0]);
}

// The factor must lie in [0, 1e306]: 0 and a typed factor are taken, -1
// and 2e306 refused with the limits and the dialog stays open.
TEST(ResizeRepresentationDialog, TheFactorIsCheckedAgainstItsRange) {
    // Both ends of the range are tried, 0 and 1e306, which count as inside. "x" is no number at
    // all and gets the message without limits. `factor` is compared only in the rows that are
    // taken.
    struct Case {
        const wchar_t* typed;
        const wchar_t* message;  // null: taken
        double factor;
    } cases[] = {
        {L"0", nullptr, 0.0},
        {L"2.5", nullptr, 2.5},
        {L"1e306", nullptr, 1e306},
        {L"-1", L"Please enter a number between 0 and 1e+306.", 1.0},
        {L"2e306", L"Please enter a number between 0 and 1e+306.", 1.0},
        {L"x", L"Please enter a number.", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.typed));
        CResizeRepresentationDialog dialog;
        std::wstring shown;
        bool openAfterOk = false;
        platform::ScriptedUiDriver driver;
        // The step reads the opening text, types and presses OK. After a refusal it cancels, as
        // the dialog would otherwise stay open and DoModal would not return.
        driver.Dialog(kResizeCaption, {[&](HWND d) {
                          shown = user::Text(d, CResizeRepresentationDialog::kFactor);
                          EXPECT_TRUE(user::SetText(d, CResizeRepresentationDialog::kFactor, c.typed));
                          EXPECT_TRUE(user::Click(d, IDOK));
                          if (!c.message) return;
                          openAfterOk = ::IsWindowVisible(d) != FALSE;
                          EXPECT_TRUE(user::Click(d, IDCANCEL));
                      }});
        // The answer is queued only for the rows that expect a refusal, and before DoModal starts,
        // since the box comes up during that call.
        if (c.message) driver.MessageBox(IDOK);
        INT_PTR result = 0;
        {
            platform::UiDriverScope scope(&driver);
            result = dialog.DoModal();
        }
        EXPECT_TRUE(driver.Problems().empty());
        std::vector<std::wstring> boxes;
        for (const platform::UiEvent& e : driver.Events())
            if (e.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back(e.text);
        // A new dialog proposes the factor 1, which leaves the size as it is; this holds for each
        // row because each makes its own dialog.
        EXPECT_EQ(shown, L"1");
        EXPECT_EQ(result, c.message ? IDCANCEL : IDOK);
        // An empty list for a taken value: the run must pass without any box.
        EXPECT_EQ(boxes, c.message ? std::vector<std::wstring>{c.message} : std::vector<std::wstring>{});
        if (c.message) {
            EXPECT_TRUE(openAfterOk);
        }
        if (!c.message) {
            // Exact equality is right here: the typed texts and the numbers in the rows read as
            // the same doubles, 2.5 and 1e306 included.
            EXPECT_EQ(dialog.factor, c.factor);
        }
    }
}

TEST(ModelSettingsDialogPictures, BothDialogsMatchTheirReferences) {
    SettingsFixture f;
    // Builds the step for one picture, so that both dialogs go through the same code. The inner
    // lambda keeps its own copy of the pointer, because it runs after `match` has returned; the
    // name itself is a string literal and lives on.
    const auto match = [](const char* picture) {
        return [picture](HWND d) {
            CBitmap image;
            // Without a bitmap there is nothing to compare, so this leaves the step at once. It
            // returns from the lambda, not from the test.
            ASSERT_TRUE(platform::RenderWindow(d, &image));
            const CSize size = image.GetSize();
            // The last argument grows with the dialog, a hundredth of the number of pixels: a
            // picture of 400 by 300 gives 1200.
            EXPECT_TRUE(image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, picture),
                                                        size.cx * size.cy / 100));
            user::Click(d, IDCANCEL);
        };
    };
    f.Run({match("model_settings.png")});
    // This dialog needs no model, only its own default factor, so it runs without the fixture.
    CResizeRepresentationDialog resize;
    RunModal(resize, kResizeCaption, {match("resize_representation.png")});
}

}  // namespace model_settings_test
