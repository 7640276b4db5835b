// The joint properties dialog run on copies of the double pendulum's
// joints, as the editor runs it: the controls each joint type shows, the
// initial value in the model's angle unit, the constraint and axis
// choices, the initial values of free joints, the two layouts in pixels,
// the fault paths at OK, the live connection points, and its pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PendulumFixture.h"
#include "multibody/ChooseBodyDialog.h"
#include "multibody/Joint3DData.h"
#include "multibody/JointAdditionalComponentsDialog.h"
#include "multibody/JointConstraintSettingsDialog.h"
#include "multibody/JointPropertiesDialog.h"
#include "multibody/OrientationDialog.h"
#include "multibody/PositionDialog.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace user = platform::user;

namespace joint_dialog_test {

using Dialog = CJointPropertiesDialog;

// Each test hands its script to the driver under this title, so the text has to equal the caption
// the dialog really shows.
const wchar_t kCaption[] = L"Joint Properties";

// What is left of one run once the dialog is gone: the return value of DoModal, the answer of
// ChangedModel, and the texts of the message boxes in the order they came up. Tests compare
// `boxes` as a whole, so a box too many fails just like a missing one.
struct DialogRun {
    int result = 0;
    int changed = 0;
    std::vector<std::wstring> boxes;
};

// Runs the dialog on a copy of the joint as the editor does: OK writes the
// copy back and the hierarchy is built again. `boxes` message boxes are
// answered OK after the nested dialogs.
DialogRun RunOn(dialog_test::Pendulum& p, Joint3DData& copy, std::vector<platform::ScriptedUiDriver::Step> steps,
                int boxes = 0, const std::function<void(platform::ScriptedUiDriver&)>& nested = nullptr) {
    // The dialog works on the caller's copy through a pointer, so the copy has to outlive this
    // function's dialog, and the caller can read the edited values from it afterwards.
    Dialog dialog(&copy);
    platform::ScriptedUiDriver driver;
    // Scripts are queued in the order the windows are expected: the properties dialog, then what
    // `nested` adds, then the message boxes. A test whose windows open in another order has to
    // queue its own scripts.
    driver.Dialog(kCaption, std::move(steps));
    if (nested) nested(driver);
    for (int i = 0; i < boxes; ++i)
        driver.MessageBox(IDOK);
    DialogRun run;
    {
        // The driver answers windows just while this scope lives. The rebuild below runs outside
        // it and gets no scripted answers.
        platform::UiDriverScope scope(&driver);
        run.result = dialog.DoModal();
    }
    // A cancelled run skips the rebuild, so a test that ends with Cancel sees the model just as
    // the dialog left it.
    if (run.result == IDOK) p.Build();
    run.changed = dialog.ChangedModel();
    // Whatever the driver could not match or carry out becomes a non-fatal failure, so the run is
    // still returned and the test's own expectations add their detail to the log.
    for (const std::wstring& problem : driver.Problems())
        ADD_FAILURE() << std::string(problem.begin(), problem.end());
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::MessageBox) run.boxes.push_back(event.text);
    return run;
}

// The usual entry for a joint of the model. The copy dies on return, so tests that come this way
// check the joint itself; tests that need the copy's own values after the run call RunOn with a
// copy they hold.
DialogRun RunDialog(dialog_test::Pendulum& p, Joint3D* joint, std::vector<platform::ScriptedUiDriver::Step> steps,
                    int boxes = 0, const std::function<void(platform::ScriptedUiDriver&)>& nested = nullptr) {
    Joint3DData copy(joint);
    return RunOn(p, copy, std::move(steps), boxes, nested);
}

// Control rectangle in the dialog's client pixels. Edges of controls can be compared within one
// layout this way, wherever the window stands on the screen.
RECT ClientRectOf(HWND d, int id) {
    RECT r;
    GetWindowRect(GetDlgItem(d, id), &r);
    // A null source window means screen coordinates, and the RECT is passed as its two corner
    // points, hence the count of 2.
    MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Screen pixels, for measuring a control against the window's outer frame. An id of 0 stands for
// the dialog window itself, which is not a child and cannot be looked up with GetDlgItem.
RECT ScreenRectOf(HWND d, int id) {
    RECT r;
    GetWindowRect(id ? GetDlgItem(d, id) : d, &r);
    return r;
}

int RowOf(HWND d, const std::wstring& text) {
    for (int row = 0; row < user::ListRowCount(d, Dialog::kConnectionList); ++row)
        if (user::ListItemText(d, Dialog::kConnectionList, row, 0) == text) return row;
    return -1;
}

TEST(JointPropertiesDialog, MapsTheTypeRadiosToJointTypes) {
    // The index in this array is the radio's position in the group, 0 to 5. The loop checks both
    // directions, so entry 2 demands that choice 2 gives kScrewJoint and kScrewJoint gives 2 back.
    const int types[] = {kPureRotationJoint, kPureTranslationJoint, kScrewJoint,
                         kFreeRotationJoint, kWeldJoint,            kFreeMovingJoint};
    for (int choice = 0; choice < 6; ++choice) {
        EXPECT_EQ(types[choice], Dialog::TypeOfChoice(choice));
        EXPECT_EQ(choice, Dialog::ChoiceOfType(types[choice]));
    }
    // -1 means "no match" in both directions. Free translation is a valid joint type without a
    // radio, and -1 is what a group with nothing chosen yields.
    EXPECT_EQ(-1, Dialog::ChoiceOfType(kFreeTranslationJoint));
    EXPECT_EQ(-1, Dialog::TypeOfChoice(-1));
}

TEST(JointPropertiesDialog, ShowsTheControlsOfEachJointType) {
    struct Case {
        const char* what;
        int type;
        int checkedRadio;  // 0: none
        // Visible: initial value, unit, initial label, Initial Values,
        // Locked, power port, Spring / Damping, first axis group.
        std::vector<bool> visible;
        // Empty means the text is not compared: the weld hides the label, and for free translation
        // just its visibility is checked.
        std::wstring initialLabel;
    } cases[] = {
        {"rotation", kPureRotationJoint, Dialog::kPureRotation, {true, true, true, false, true, true, true, true},
         L"Initial Rotation:"},
        {"translation", kPureTranslationJoint, Dialog::kPureTranslation,
         {true, true, true, false, true, true, true, true}, L"Initial Translation:"},
        {"weld", kWeldJoint, Dialog::kWeld, {false, false, false, false, false, false, false, false}, L""},
        {"free rotation", kFreeRotationJoint, Dialog::kFreeRotation,
         {false, false, true, true, true, false, false, false}, L"Initial Rotation:"},
        {"free", kFreeMovingJoint, Dialog::kFree, {false, false, true, true, true, false, false, false},
         L"Initial Value:"},
        {"free translation: no radio, shown as a simple type", kFreeTranslationJoint, 0,
         {true, true, true, false, true, true, true, true}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog_test::Pendulum p;
        // The type is put on the model's joint before the dialog opens, so the case tests the
        // opening state and not the reaction to a click on a radio.
        p.j2->SetJointType(c.type);
        ASSERT_EQ(1, p.Build());
        std::vector<bool> visible;
        std::wstring label;
        std::vector<int> checked;
        const DialogRun run = RunDialog(p, p.j2, {[&](HWND d) {
            // The ids must stand in the same order as the flags in Case::visible, since the two
            // vectors are compared element by element. A new control needs an entry here and a
            // flag in each of the cases.
            for (int id : {Dialog::kInitialValue, Dialog::kUnit, Dialog::kInitialLabel, Dialog::kInitialValues,
                           Dialog::kLocked, Dialog::kGeneratePort, Dialog::kSpringDamping, Dialog::kAxis1Group})
                visible.push_back(user::IsVisible(d, id));
            label = user::Text(d, Dialog::kInitialLabel);
            // Collects every checked radio instead of looking for the expected one, so two checked
            // at once fail too.
            for (int id : {Dialog::kPureRotation, Dialog::kPureTranslation, Dialog::kScrew, Dialog::kFreeRotation,
                           Dialog::kWeld, Dialog::kFree})
                if (user::Checked(d, id) == BST_CHECKED) checked.push_back(id);
            user::Click(d, IDOK);
        }});
        EXPECT_EQ(IDOK, run.result);
        EXPECT_EQ(c.visible, visible);
        if (!c.initialLabel.empty()) EXPECT_EQ(c.initialLabel, label);
        // A checkedRadio of 0 turns into an empty list, which demands that none of the six radios
        // is checked.
        EXPECT_EQ(c.checkedRadio ? std::vector<int>{c.checkedRadio} : std::vector<int>{}, checked);
        // This matters most for free translation: no radio is checked there, and OK must not turn
        // the missing choice into some other type.
        EXPECT_EQ(c.type, p.j2->GetJointType()) << "OK keeps the type";
    }
}

TEST(JointPropertiesDialog, ChoosingWeldHidesTheValueAndClearsThePowerPort) {
    dialog_test::Pendulum p;
    // The port has to be on at the start, otherwise the 0 expected at the end would prove nothing.
    // The first step confirms that the dialog took the setting over.
    p.j2->SetGeneratePort(1);
    ASSERT_EQ(1, p.Build());
    std::vector<bool> visible;
    const DialogRun run = RunDialog(p, p.j2, {[&](HWND d) {
        EXPECT_EQ(BST_CHECKED, user::Checked(d, Dialog::kGeneratePort));
        user::Click(d, Dialog::kWeld);
        for (int id : {Dialog::kInitialValue, Dialog::kUnit, Dialog::kLocked, Dialog::kGeneratePort,
                       Dialog::kSpringDamping})
            visible.push_back(user::IsVisible(d, id));
        user::Click(d, IDOK);
    }});
    EXPECT_EQ(IDOK, run.result);
    // One false for each of the five ids read after the click on Weld. The box is hidden by then,
    // so the cleared port comes from the choice of the type and not from a click on the box.
    EXPECT_EQ(std::vector<bool>(5, false), visible);
    EXPECT_EQ(kWeldJoint, p.j2->GetJointType());
    EXPECT_EQ(0, p.j2->GetGeneratePort());
}

// The model keeps radians and the dialog converts on the way in and out. One radian is 180/pi =
// 57.2957795130823 degrees or 200/pi = 63.6619772367581 grads, shown with 15 significant digits.
// Typing 90 degrees or 100 grads must both store pi/2 = 1.5707963267948966.
TEST(JointPropertiesDialog, ShowsAndStoresTheInitialValueInTheModelsAngleUnit) {
    struct Case {
        const char* what;
        int unit;
        double stored;  // radians
        std::wstring shown, unitLabel, typed;
        double storedAfter;
    } cases[] = {
        {"degrees", 1, 1.0, L"57.2957795130823", L"{Degrees}", L"90", 1.5707963267948966},
        {"grads", 2, 1.0, L"63.6619772367581", L"{Grads}", L"100", 1.5707963267948966},
        {"radians", 0, 0.25, L"0.25", L"{Radians}", L"2", 2.0},
    };
    // A joint of the model, and a joint the joint editor has just added
    // (a copy without source joint, of the same model).
    for (const bool added : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (added ? ", an added joint" : ""));
            dialog_test::Pendulum p;
            // The unit has to be set before the dialog opens, because both the number and the unit
            // label are read from the opening state.
            p.model.SetAngleType(c.unit);
            MyArray<double> values;
            values.Add(c.stored);
            p.j1->SetInitialValues(values);
            ASSERT_EQ(1, p.Build());
            // With a null source joint the model argument is the copy's one link to the angle
            // unit, so the added joint must show the same text as the joint of the model.
            Joint3DData copy(added ? nullptr : p.j1, &p.model);
            // There is no joint to take a name or values from here, so the test supplies them. In
            // the other run they come from p.j1, which got its value before the build.
            if (added) {
                copy.SetName(MyString(L"Joint1"));
                copy.SetInitialValues(values);
            }
            std::wstring shown, label;
            const DialogRun run = RunOn(p, copy, {[&](HWND d) {
                shown = user::Text(d, Dialog::kInitialValue);
                label = user::Text(d, Dialog::kUnit);
                user::SetText(d, Dialog::kInitialValue, c.typed);
                user::Click(d, IDOK);
            }});
            EXPECT_EQ(IDOK, run.result);
            EXPECT_EQ(c.shown, shown);
            EXPECT_EQ(c.unitLabel, label);
            MyArray<double> after;
            // Read from the copy and not from p.j1, because an added joint has no counterpart in
            // the model to compare with.
            copy.GetInitialValues(after);
            ASSERT_EQ(1, after.GetCount());
            EXPECT_DOUBLE_EQ(c.storedAfter, after[0]);
        }
    }
}

TEST(JointPropertiesDialog, TheConstraintChoices) {
    // "Output Constraint Forces" makes the joint a constraint the user chose.
    {
        dialog_test::Pendulum p;
        ASSERT_EQ(1, p.Build());
        // The start values are the opposite of what is expected, so a step that never ran shows up
        // as a failure.
        int constraintChecked = -1;
        bool autoText = true;
        const DialogRun run = RunDialog(p, p.j2, {[&](HWND d) {
            user::Click(d, Dialog::kMoreLess);
            // This single click has to do three things: check the Constraint box, hide the
            // "assigned" text, and make OK store all three flags on the joint as 1.
            user::Click(d, Dialog::kOutputConstraintForces);
            constraintChecked = user::Checked(d, Dialog::kConstraint);
            autoText = user::IsVisible(d, Dialog::kAutoAssigned);
            // It cannot be cleared while the forces are output.
            user::Click(d, Dialog::kConstraint);
            EXPECT_EQ(BST_CHECKED, user::Checked(d, Dialog::kConstraint));
            user::Click(d, IDOK);
        }});
        EXPECT_EQ(IDOK, run.result);
        EXPECT_EQ(BST_CHECKED, constraintChecked);
        EXPECT_FALSE(autoText);
        EXPECT_EQ(1, p.j2->GetConstraintJoint());
        EXPECT_EQ(1, p.j2->GetUserConstraint());
        EXPECT_EQ(1, p.j2->GetOutputConstraintForces());
    }
    // A constraint joint the user did not choose says it was assigned; the
    // model's own setting is left as it is.
    {
        dialog_test::Pendulum p;
        ASSERT_EQ(1, p.Build());
        // The setting is turned off beforehand, and the check after Cancel demands that it is
        // still 0. Merely showing the dialog for such a joint must not switch it on.
        p.model.SetGenerateSpringDampersForConstraintJoints(0);
        p.j2->MakeConstraintJoint(0);
        bool autoText = false;
        int constraintChecked = -1;
        const DialogRun run = RunDialog(p, p.j2, {[&](HWND d) {
            user::Click(d, Dialog::kMoreLess);
            constraintChecked = user::Checked(d, Dialog::kConstraint);
            autoText = user::IsVisible(d, Dialog::kAutoAssigned);
            user::Click(d, IDCANCEL);
        }});
        EXPECT_EQ(BST_CHECKED, constraintChecked);
        EXPECT_TRUE(autoText);
        EXPECT_EQ(0, p.model.GetGenerateSpringDampersForConstraintJoints());
    }
}

TEST(JointPropertiesDialog, KeepsDifferingAxesAndTheScrewAngle) {
    // The two joints cover two values that no visible control shows as such: j1 has a second axis
    // (2) that differs from its first (0), and j2 carries a screw angle of 0.75. Both must survive
    // an OK that touched just the first axis.
    dialog_test::Pendulum p;
    p.j1->SetMoveAxes(0, 2, 0.0);
    p.j2->SetJointType(kScrewJoint);
    p.j2->SetMoveAxes(1, 1, 0.75);
    ASSERT_EQ(1, p.Build());
    // An apply step each: the first axis clicked as it stands.
    const std::pair<Joint3D*, int> runs[] = {{p.j1, Dialog::kAxis1X}, {p.j2, Dialog::kAxis1Y}};
    for (const auto& entry : runs) {
        const int axis = entry.second;
        const DialogRun run = RunDialog(p, entry.first, {[&](HWND d) {
            // Clicking the radio that is already set still runs its handler, which is where the
            // hidden second axis or the angle could be overwritten by defaults.
            user::Click(d, axis);
            user::Click(d, IDOK);
        }});
        EXPECT_EQ(IDOK, run.result);
    }
    // Start values outside the expected ones, so a getter that writes nothing cannot pass. `screw`
    // is reused: the value checked at the end is the one read from j2.
    int a1 = -1, a2 = -1;
    double screw = -1;
    p.j1->GetMoveAxes(a1, a2, screw);
    EXPECT_EQ(0, a1);
    EXPECT_EQ(2, a2) << "the hidden second axis keeps its value";
    p.j2->GetMoveAxes(a1, a2, screw);
    EXPECT_EQ(kScrewJoint, p.j2->GetJointType());
    EXPECT_EQ(1, a1);
    EXPECT_DOUBLE_EQ(0.75, screw) << "the joint's own angle, not 0";
}

// A copy whose initial-value list the test sizes at will.
struct SizedCopy : Joint3DData {
    // The base class takes over the joint's data first, then its value list is replaced. This
    // gives lengths that do not fit the joint type, such as 12 values on a free rotation.
    SizedCopy(Joint3D* joint, int count) : Joint3DData(joint) {
        InitialValue.RemoveAll();
        for (int i = 0; i < count; ++i)
            InitialValue.Add(0.0);
        if (count >= 12) InitialValue[11] = 0.0;
        // The first nine values are a 3x3 matrix, so steps of 4 hit its diagonal: indices 0, 4 and
        // 8. With 12 values, indices 9 to 11 hold the position and stay 0.
        for (int i = 0; i < 9 && i < count; i += 4)
            InitialValue[i] = 1.0;  // the identity
    }
};

// Initial Values opens the orientation dialog and, for a free joint, the position dialog after it.
// The list length must fit the type, 9 for free rotation and 12 for free, or no dialog opens. The
// results go into the copy together or not at all.
TEST(JointPropertiesDialog, InitialValuesOfFreeJoints) {
    struct Case {
        const char* what;
        int type;
        int count;
        bool orientationOk, positionOk;
        int dialogs;  // orientation and position dialogs expected
        // Whether the copy holds the new values afterwards. The properties dialog itself is
        // cancelled in each case, so this shows that the nested dialogs write to the copy at once
        // and do not wait for the outer OK.
        bool stored;
    } cases[] = {
        {"free rotation, 9 values", kFreeRotationJoint, 9, true, false, 1, true},
        {"free, 12 values", kFreeMovingJoint, 12, true, true, 2, true},
        {"free, the position cancelled drops the orientation too", kFreeMovingJoint, 12, true, false, 2, false},
        {"free, the orientation cancelled", kFreeMovingJoint, 12, false, false, 1, false},
        {"free rotation with 12 values: nothing", kFreeRotationJoint, 12, false, false, 0, false},
        {"free with 9 values: nothing", kFreeMovingJoint, 9, false, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog_test::Pendulum p;
        p.j2->SetJointType(c.type);
        ASSERT_EQ(1, p.Build());
        SizedCopy copy(p.j2, c.count);
        const DialogRun run = RunOn(
            p, copy,
            {[&](HWND d) {
                user::Click(d, Dialog::kInitialValues);
                user::Click(d, IDCANCEL);
            }},
            0, [&](platform::ScriptedUiDriver& driver) {
                // Only the scripts for the dialogs that should open are queued. The two mismatched
                // cases queue none, as the button must do nothing there.
                if (c.dialogs >= 1)
                    driver.Dialog(L"Orientation", {[&](HWND d) {
                        user::SetText(d, COrientationDialog::EditId(3), L"90");
                        user::Click(d, c.orientationOk ? IDOK : IDCANCEL);
                    }});
                if (c.dialogs >= 2)
                    driver.Dialog(L"Position", {[&](HWND d) {
                        user::SetText(d, CPositionDialog::kXEdit, L"3");
                        user::Click(d, c.positionOk ? IDOK : IDCANCEL);
                    }});
            });
        EXPECT_EQ(IDCANCEL, run.result);
        const MyArray<double>& values = copy.GetInitialValueList();
        ASSERT_EQ(c.count, values.GetCount());
        // A turn of 90 degrees about Z moves the X axis onto Y.
        const bool turned = std::fabs(values[0]) < 1e-12;
        EXPECT_EQ(c.stored, turned);
        if (c.stored && c.count == 12) EXPECT_DOUBLE_EQ(3.0, values[9]);
        // In the case with the cancelled position the 3 was typed but must not arrive, and the
        // accepted orientation must be dropped with it, which the check on `turned` covers.
        if (!c.stored && c.count == 12) EXPECT_DOUBLE_EQ(0.0, values[9]);
    }
}

TEST(JointPropertiesDialog, LaysTheButtonsOutInARowOrAColumn) {
    dialog_test::Pendulum p;
    ASSERT_EQ(1, p.Build());
    RECT ok[2]{}, cancel[2]{}, help[2]{}, more{}, direction{}, window[2]{}, okScreen[2]{};
    std::wstring toggle[2];
    const DialogRun run = RunDialog(p, p.j1, {[&](HWND d) {
        // Pass 0 measures the collapsed dialog and then clicks More; pass 1 measures the expanded
        // one. The toggle's text is read before the click, so each pass records the label of its
        // own state.
        for (int pass = 0; pass < 2; ++pass) {
            ok[pass] = ClientRectOf(d, IDOK);
            cancel[pass] = ClientRectOf(d, IDCANCEL);
            help[pass] = ClientRectOf(d, Dialog::kHelp);
            window[pass] = ScreenRectOf(d, 0);
            okScreen[pass] = ScreenRectOf(d, IDOK);
            toggle[pass] = user::Text(d, Dialog::kMoreLess);
            if (pass == 0) {
                EXPECT_FALSE(user::IsVisible(d, Dialog::kDirectionGroup));
                // Taken before the click, since the collapsed row is compared with the place the
                // More button has in the collapsed layout.
                more = ClientRectOf(d, Dialog::kMoreLess);
                user::Click(d, Dialog::kMoreLess);
            }
        }
        EXPECT_TRUE(user::IsVisible(d, Dialog::kDirectionGroup));
        direction = ClientRectOf(d, Dialog::kDirectionGroup);
        user::Click(d, IDCANCEL);
    }});
    EXPECT_EQ(IDCANCEL, run.result);
    EXPECT_EQ(L"More >>", toggle[0]);
    EXPECT_EQ(L"Less <<", toggle[1]);
    // Collapsed: one row level with More, 5 pixels apart.
    for (const RECT* r : {&ok[0], &cancel[0], &help[0]})
        EXPECT_EQ(more.bottom, r->bottom);
    // From right to left the row is OK, Cancel, Help. With OK starting at x = 300, for instance,
    // Cancel has to end at 295.
    EXPECT_EQ(ok[0].left - 5, cancel[0].right);
    EXPECT_EQ(cancel[0].left - 5, help[0].right);
    // Expanded: a column ending level with the direction group.
    EXPECT_EQ(direction.bottom, ok[1].bottom);
    // From bottom to top the column is OK, Cancel, Help, with the same 5 pixel gap and a common
    // left edge.
    EXPECT_EQ(ok[1].top - 5, cancel[1].bottom);
    EXPECT_EQ(cancel[1].top - 5, help[1].bottom);
    EXPECT_EQ(ok[1].left, cancel[1].left);
    EXPECT_EQ(ok[1].left, help[1].left);
    for (int pass = 0; pass < 2; ++pass) {
        // Screen rectangles are needed here, as the margin is measured to the outer edge of the
        // window. It is 10 pixels on the right and at the bottom in both layouts, so the window
        // has to be resized along with the buttons.
        EXPECT_EQ(okScreen[pass].right + 10, window[pass].right) << pass;
        EXPECT_EQ(okScreen[pass].bottom + 10, window[pass].bottom) << pass;
    }
    // Screen y grows downwards, so a larger bottom means that the expanded window reaches further
    // down.
    EXPECT_LT(window[0].bottom, window[1].bottom);
}

TEST(JointPropertiesDialog, OpensExpandedForABackwardsJoint) {
    dialog_test::Pendulum p;
    // Direction 0 is what the Backwards box shows as checked. The box belongs to the expanded
    // part, so the dialog must open with that part showing; no step clicks More here.
    p.j1->SetUserDirection(0);
    ASSERT_EQ(1, p.Build());
    std::wstring toggle;
    int backwards = -1;
    RunDialog(p, p.j1, {[&](HWND d) {
        toggle = user::Text(d, Dialog::kMoreLess);
        backwards = user::Checked(d, Dialog::kBackwards);
        user::Click(d, IDCANCEL);
    }});
    EXPECT_EQ(L"Less <<", toggle);
    EXPECT_EQ(BST_CHECKED, backwards);
}

// A refused OK shows its message, stays open and writes nothing. Each case has two steps: the
// first makes a valid change of type, spoils one field and presses OK; the second can run only if
// the dialog is still open, and cancels it.
TEST(JointPropertiesDialog, ABadNumberOrNameAtOkKeepsTheDialogOpenAndTheDocument) {
    struct Case {
        const char* what;
        int field;
        std::wstring typed;
        std::vector<std::wstring> boxes;
    } cases[] = {
        {"a value that is no number, shown once", Dialog::kInitialValue, L"abc", {L"Please enter a number."}},
        {"an empty name", Dialog::kName, L" ", {L"The given name is empty"}},
        {"the name of a body", Dialog::kName, L"Upper", {L"Error: Duplicate Name Found: \"Upper\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog_test::Pendulum p;
        ASSERT_EQ(1, p.Build());
        const std::wstring before = p.Text();
        bool open = false;
        const DialogRun run = RunDialog(p, p.j1,
                                        {[&](HWND d) {
                                             // The change of type is valid on its own, so a
                                             // partial write at the refused OK would show up in
                                             // the document text compared at the end.
                                             user::Click(d, Dialog::kPureTranslation);
                                             user::SetText(d, c.field, c.typed);
                                             user::Click(d, IDOK);
                                         },
                                         [&](HWND d) {
                                             open = true;
                                             user::Click(d, IDCANCEL);
                                         }},
                                        static_cast<int>(c.boxes.size()));
        EXPECT_EQ(IDCANCEL, run.result);
        EXPECT_TRUE(open);
        // Comparing whole lists also proves "shown once": a second box with the same text would
        // make the list longer. The single space in the second case counts as an empty name.
        EXPECT_EQ(c.boxes, run.boxes);
        EXPECT_EQ(0, run.changed);
        EXPECT_EQ(before, p.Text()) << "Cancel after a refused OK leaves the document as it was";
    }
}

TEST(JointPropertiesDialog, AFreshCopyIsCheckedAgainstItsOpeningName) {
    dialog_test::Pendulum p;
    ASSERT_EQ(1, p.Build());
    Joint3DData fresh(nullptr, &p.model);
    // The name has to be set before RunOn creates the dialog, because that makes J3 the name the
    // copy opens with. Without a source joint there is no other name to check the edit against.
    fresh.SetName(MyString(L"J3"));
    const DialogRun run = RunOn(p, fresh,
                                {[&](HWND d) {
                                     user::SetText(d, Dialog::kName, L"");
                                     user::Click(d, IDOK);
                                 },
                                 [&](HWND d) { user::Click(d, IDCANCEL); }},
                                1);
    EXPECT_EQ(IDCANCEL, run.result);
    EXPECT_EQ((std::vector<std::wstring>{L"The given name is empty"}), run.boxes);
}

TEST(JointPropertiesDialog, TheKeepFlagChecksButLeavesTheModel) {
    dialog_test::Pendulum p;
    ASSERT_EQ(1, p.Build());
    Joint3DData copy(p.j1);
    Dialog dialog(&copy);
    // Has to be set before DoModal. RunOn offers no access to the dialog it creates, so this test
    // builds the dialog and the driver itself.
    dialog.SetKeepCopyOnOk(1);
    platform::ScriptedUiDriver driver;
    driver.Dialog(kCaption, {[&](HWND d) {
                      user::Click(d, Dialog::kPureTranslation);
                      user::Click(d, IDOK);
                  }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDOK, dialog.DoModal());
    // The two types must differ after OK: the accepted choice is in the copy, while the model's
    // joint is still the pure rotation it was.
    EXPECT_EQ(kPureTranslationJoint, copy.GetJointType());
    EXPECT_EQ(kPureRotationJoint, p.j1->GetJointType());
}

TEST(JointPropertiesDialog, AnAcceptedTypeReachesTheModelDocument) {
    dialog_test::Pendulum p;
    ASSERT_EQ(1, p.Build());
    const std::wstring before = p.Text();
    const DialogRun run = RunDialog(p, p.j2, {[&](HWND d) {
        user::Click(d, Dialog::kPureTranslation);
        user::Click(d, IDOK);
    }});
    EXPECT_EQ(IDOK, run.result);
    EXPECT_EQ(1, run.changed);
    dialog_test::Pendulum q;
    // A second pendulum gets the same change directly, without the dialog. Its document is the
    // expected text, so no reference file is needed. The comparison with `before` rules out that
    // both agree merely because the type never reaches the text.
    q.j2->SetJointType(kPureTranslationJoint);
    ASSERT_EQ(1, q.Build());
    EXPECT_NE(before, p.Text());
    EXPECT_EQ(q.Text(), p.Text());
}

// Two kinds of edit behave differently here. Renaming a point and moving it act on the model's own
// point and stay after Cancel; breaking and creating a connection change the copy and vanish with
// it.
TEST(JointPropertiesDialog, ConnectionPointsAreLive) {
    dialog_test::Pendulum p;
    ASSERT_EQ(1, p.Build());
    std::vector<std::wstring> bodies, offered, buttons;
    const DialogRun run = RunDialog(
        p, p.j2,
        {[&](HWND d) {
            user::ClickListItem(d, Dialog::kConnectionList, 0);
            user::EditListLabel(d, Dialog::kConnectionList, 0, L"Top");
            user::Click(d, Dialog::kPosition);
            EXPECT_EQ(L"[0, 0.5, 0] {m}", user::Text(d, Dialog::kPositionText));
            // Break the second point's connection in the copy, then connect it
            // to a body the joint does not reach yet.
            user::ClickListItem(d, Dialog::kConnectionList, 1);
            buttons.push_back(user::Text(d, Dialog::kBreakConnection));
            // The same button breaks and creates, depending on whether the selected point has a
            // body, so its text is read before and after the click. Without a body the point
            // cannot be positioned either.
            user::Click(d, Dialog::kBreakConnection);
            buttons.push_back(user::Text(d, Dialog::kBreakConnection));
            EXPECT_FALSE(user::IsEnabled(d, Dialog::kPosition));
            // This second click means Create Connection and opens the body chooser scripted below.
            user::Click(d, Dialog::kBreakConnection);
            for (int row = 0; row < 2; ++row)
                bodies.push_back(user::ListItemText(d, Dialog::kConnectionList, row, 1));
            user::Click(d, IDCANCEL);
        }},
        0, [&](platform::ScriptedUiDriver& driver) {
            driver.Dialog(L"Position", {[](HWND d) {
                user::SetText(d, CPositionDialog::kYEdit, L"0.5");
                user::Click(d, IDOK);
            }});
            driver.Dialog(L"Choose Body", {[&](HWND d) {
                for (int row = 0; row < user::ListRowCount(d, CChooseBodyDialog::kBodyList); ++row)
                    offered.push_back(user::ListItemText(d, CChooseBodyDialog::kBodyList, row, 0));
                // The row is looked up by name, so the test does not depend on the order in which
                // the chooser lists the bodies.
                for (int row = 0; row < user::ListRowCount(d, CChooseBodyDialog::kBodyList); ++row)
                    if (user::ListItemText(d, CChooseBodyDialog::kBodyList, row, 0) == L"Base")
                        user::ClickListItem(d, CChooseBodyDialog::kBodyList, row);
                user::Click(d, IDOK);
            }});
        });
    EXPECT_EQ(IDCANCEL, run.result);
    EXPECT_EQ((std::vector<std::wstring>{L"Break Connection", L"Create Connection"}), buttons);
    EXPECT_EQ((std::vector<std::wstring>{L"Upper", L"Base"}), bodies);
    EXPECT_EQ(offered.end(), std::find(offered.begin(), offered.end(), L"Upper")) << "the connected body is left out";
    EXPECT_NE(offered.end(), std::find(offered.begin(), offered.end(), L"Base"));
    HingePoint3D* first = p.j2->GetHingePointList()[0];
    EXPECT_EQ(L"Top", std::wstring(first->GetName().GetString())) << "the rename stays after Cancel";
    GLPosition position;
    first->GetPosition(position);
    EXPECT_DOUBLE_EQ(0.5, position.GetY());
    EXPECT_EQ(p.lower, p.j2->GetHingePointList()[1]->GetBody()) << "the copy's break did not reach the model";
    // The run was cancelled and still reports a change, because the rename and the new position
    // are already in the model. A caller cannot take IDCANCEL to mean that nothing changed.
    EXPECT_EQ(1, run.changed);
}

// The joint's two points carry its name in front of theirs in the
// generated model ("J2\H1\AbsH"): the second may not be named as the
// first, while the name of a point another holder has ("Tip") is free.
TEST(JointPropertiesDialog, AConnectionPointTakesNoNameTheOtherPointHas) {
    dialog_test::Pendulum p;
    ASSERT_EQ(1, p.Build());
    std::vector<std::wstring> refused, taken;
    const DialogRun run = RunDialog(p, p.j2,
                                    {[&](HWND d) {
                                        user::ClickListItem(d, Dialog::kConnectionList, 1);
                                        // The refused label brings up the one message box of this
                                        // run, and the row must fall back to H2. The message names
                                        // the point with its joint in front, which is the name
                                        // that would have clashed.
                                        user::EditListLabel(d, Dialog::kConnectionList, 1, L"H1");
                                        for (int row = 0; row < 2; ++row)
                                            refused.push_back(user::ListItemText(d, Dialog::kConnectionList, row, 0));
                                        user::EditListLabel(d, Dialog::kConnectionList, 1, L"Tip");
                                        for (int row = 0; row < 2; ++row)
                                            taken.push_back(user::ListItemText(d, Dialog::kConnectionList, row, 0));
                                        user::Click(d, IDOK);
                                    }},
                                    1);
    EXPECT_EQ(IDOK, run.result);
    EXPECT_EQ((std::vector<std::wstring>{L"Error: Duplicate Name Found: \"J2\\H1\""}), run.boxes);
    EXPECT_EQ((std::vector<std::wstring>{L"H1", L"H2"}), refused);
    EXPECT_EQ((std::vector<std::wstring>{L"H1", L"Tip"}), taken);
    MyString output;
    // The generator is the final judge: it returns 1, so a point named Tip under J2 does not
    // collide with the Tip elsewhere in the model.
    EXPECT_EQ(1, p.model.GenerateModel(MyString(L"Arm"), MyString(), MyString(), output, 4.6));
}

TEST(JointPropertiesDialog, SwapTogglesTheDirectionAndSwapsThePoints) {
    dialog_test::Pendulum p;
    ASSERT_EQ(1, p.Build());
    std::vector<std::wstring> rows;
    int backwards = -1;
    const DialogRun run = RunDialog(p, p.j1, {[&](HWND d) {
        user::Click(d, Dialog::kMoreLess);
        // One click changes two things that have to stay in step: the Backwards box and the order
        // of the points. Upper now comes before Base, and OK stores direction 0.
        user::Click(d, Dialog::kSwap);
        backwards = user::Checked(d, Dialog::kBackwards);
        for (int row = 0; row < 2; ++row)
            rows.push_back(user::ListItemText(d, Dialog::kConnectionList, row, 1));
        user::Click(d, IDOK);
    }});
    EXPECT_EQ(IDOK, run.result);
    EXPECT_EQ(BST_CHECKED, backwards);
    EXPECT_EQ((std::vector<std::wstring>{L"Upper", L"Base"}), rows);
    EXPECT_EQ(0, p.j1->GetUserDirection());
}

// A free joint turned by its initial values and shifted: Swap, Backwards
// and Swap after Backwards only say which way round the joint is drawn and
// counts, so the hierarchy built after OK shows both links where they
// stood.
TEST(JointPropertiesDialog, SwapAndDirectionLeaveAFreeJointsLinksWhereTheyStand) {
    // cos 0.6 is about 0.825 and sin 0.6 about 0.565. The list therefore reads (1, 0, 0), (0,
    // 0.825, 0.565), (0, -0.565, 0.825) and the shift (0.4, -0.3, 0.2), the 12 values a free joint
    // takes.
    const double c = std::cos(0.6), s = std::sin(0.6);
    // The rotation about x by 0.6, column by column, then the shift.
    const std::vector<double> values = {1, 0, 0, 0, c, s, 0, -s, c, 0.4, -0.3, 0.2};
    const struct {
        const char* label;
        std::vector<int> clicks;
    } cases[] = {
        {"swap", {Dialog::kSwap}},
        {"backwards", {Dialog::kBackwards}},
        {"backwards, then swap", {Dialog::kBackwards, Dialog::kSwap}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.label);
        dialog_test::Pendulum p;
        p.j1->SetJointType(kFreeMovingJoint);
        MyArray<double> initial;
        for (double value : values) initial.Add(value);
        p.j1->SetInitialValues(initial);
        ASSERT_EQ(1, p.Build());
        // Relative to null means relative to the world. The object is fetched from the body at
        // each call and the 16 elements are copied out, so the values taken before the dialog stay
        // valid when OK builds the hierarchy again.
        auto world = [](Body3D* body) {
            GLMATRIX m;
            body->GetMainGLObject()->GetMatrixRelativeTo(nullptr, &m, false);
            return std::vector<double>(m.m, m.m + 16);
        };
        const std::vector<double> upper = world(p.upper), lower = world(p.lower);
        // Turned and shifted: the link stands off the base's origin.
        ASSERT_GT(std::fabs(upper[13]) + std::fabs(upper[14]), 0.1);
        const DialogRun run = RunDialog(p, p.j1, {[&](HWND d) {
                                            user::Click(d, Dialog::kMoreLess);
                                            for (int id : t.clicks) user::Click(d, id);
                                            user::Click(d, IDOK);
                                        }});
        ASSERT_EQ(IDOK, run.result);
        // Both links are checked because an error in j1 also carries the lower link along. The
        // limit of 1e-12 leaves room for rounding in the rebuilt matrices and nothing more.
        for (const auto& [body, before] : {std::pair{p.upper, upper}, std::pair{p.lower, lower}}) {
            const std::vector<double> after = world(body);
            for (int k = 0; k < 16; ++k)
                EXPECT_NEAR(after[static_cast<size_t>(k)], before[static_cast<size_t>(k)], 1e-12)
                    << platform::WideToUtf8(body->GetName().Text()) << " element " << k;
        }
    }
}

TEST(JointPropertiesDialog, SpringDampingEditsTheCopysComponentsUntilOk) {
    // The nested dialog is closed with OK in both runs, so the button of the outer dialog alone
    // decides whether the spring reaches the joint: 1 and 42 after OK, the joint's earlier 0 and
    // 1.0 after Cancel.
    for (int button : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(button);
        dialog_test::Pendulum p;
        ASSERT_EQ(1, p.Build());
        const DialogRun run = RunDialog(p, p.j1,
                                        {[&](HWND d) {
                                            user::Click(d, Dialog::kSpringDamping);
                                            user::Click(d, button);
                                        }},
                                        0, [](platform::ScriptedUiDriver& driver) {
                                            driver.Dialog(L"Spring / Damping", {[](HWND d) {
                                                user::Click(d, CJointAdditionalComponentsDialog::kHasSpring);
                                                user::SetText(d, CJointAdditionalComponentsDialog::kSpringValue,
                                                              L"42");
                                                user::Click(d, IDOK);
                                            }});
                                        });
        EXPECT_EQ(button, run.result);
        JointAdditionalComponents& components = p.j1->GetAdditionalComponents();
        EXPECT_EQ(button == IDOK ? 1 : 0, components.HasSpring);
        EXPECT_DOUBLE_EQ(button == IDOK ? 42.0 : 1.0, components.SpringValue);
    }
}

TEST(JointPropertiesDialog, AConstrainedWeldOpensTheConstraintSettingsAtOnce) {
    for (int constrained = 0; constrained < 2; ++constrained) {
        SCOPED_TRACE(constrained);
        dialog_test::Pendulum p;
        p.j2->SetJointType(kWeldJoint);
        ASSERT_EQ(1, p.Build());
        if (constrained) p.j2->MakeConstraintJoint(1);
        std::vector<std::wstring> order;
        // RunDialog would queue the script of the properties dialog first. Here the settings may
        // have to come before it, so the copy, the dialog and the driver are set up by hand.
        Joint3DData copy(p.j2);
        Dialog dialog(&copy);
        platform::ScriptedUiDriver driver;
        // The settings open from the set-up, before the dialog takes input.
        if (constrained)
            driver.Dialog(L"Joint Constraint Settings", {[&](HWND d) {
                              order.push_back(L"settings");
                              user::Click(d, IDCANCEL);
                          }});
        driver.Dialog(kCaption, {[&](HWND d) {
                          order.push_back(L"properties");
                          // The button for the same settings is visible just for the constrained
                          // weld, so they can be opened again after this first time.
                          EXPECT_EQ(constrained == 1, user::IsVisible(d, Dialog::kConstraintSettings));
                          user::Click(d, IDCANCEL);
                      }});
        DialogRun run;
        {
            platform::UiDriverScope scope(&driver);
            run.result = dialog.DoModal();
        }
        // The check on the driver that RunOn makes for the other tests has to be made here by
        // hand.
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_EQ(IDCANCEL, run.result);
        const std::vector<std::wstring> expected =
            constrained ? std::vector<std::wstring>{L"settings", L"properties"} : std::vector<std::wstring>{L"properties"};
        // The order is the point of the test: the settings step must have run before the first
        // step of the properties dialog, not merely at some time during the run.
        EXPECT_EQ(expected, order);
    }
}

TEST(JointPropertiesDialog, MatchesItsPicturesCollapsedAndExpanded) {
    for (int expand = 0; expand < 2; ++expand) {
        SCOPED_TRACE(expand);
        dialog_test::Pendulum p;
        ASSERT_EQ(1, p.Build());
        CBitmap image;
        RunDialog(p, p.j1, {[&](HWND d) {
            if (expand) user::Click(d, Dialog::kMoreLess);
            // The picture has to be taken while the window exists, so before Cancel. The bitmap is
            // declared outside the step and is compared after the dialog has closed.
            EXPECT_TRUE(platform::RenderWindow(d, &image));
            user::Click(d, IDCANCEL);
        }});
        EXPECT_TRUE(image_compare::MatchesReference(
            image,
            testing_support::TestDataFile(__FILE__, expand ? "CJointPropertiesDialog_expanded.png"
                                                           : "CJointPropertiesDialog_collapsed.png"),
            100));
    }
}

}  // namespace joint_dialog_test

namespace joint_dialog_test {

// A new joint type chosen in the dialog reaches the generated submodel as
// the same change made directly does.
TEST(JointPropertiesDialog, AnAcceptedTypeReachesTheGeneratedSubmodel) {
    // Generates the submodel and returns its text. A result other than 1 is reported as a failure
    // without ending the test, and a null text becomes an empty string, since a std::wstring must
    // not be built from a null pointer.
    auto generate = [](dialog_test::Pendulum& p) {
        MyString output;
        EXPECT_EQ(1, p.model.GenerateModel(MyString(L"Arm"), MyString(), MyString(), output, 4.6));
        return std::wstring(output.GetString() ? output.GetString() : L"");
    };
    dialog_test::Pendulum p;
    ASSERT_EQ(1, p.Build());
    const std::wstring before = generate(p);
    const DialogRun run = RunDialog(p, p.j2, {[&](HWND d) {
        user::Click(d, Dialog::kPureTranslation);
        user::Click(d, IDOK);
    }});
    EXPECT_EQ(IDOK, run.result);
    const std::wstring after = generate(p);
    dialog_test::Pendulum q;
    q.j2->SetJointType(kPureTranslationJoint);
    ASSERT_EQ(1, q.Build());
    EXPECT_NE(before, after);
    // p has been generated once before its change and q has not, so equal texts also show that the
    // earlier generation leaves nothing behind that would alter the later one.
    EXPECT_EQ(generate(q), after);
}

}  // namespace joint_dialog_test
