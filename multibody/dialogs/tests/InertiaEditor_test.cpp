// The inertia editor run as a person runs it: what it shows for the data it
// is given, the offset controls, the position and orientation dialogs it
// opens, and numbers that do not read.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "multibody/InertiaData.h"
#include "multibody/InertiaEditor.h"
#include "multibody/OrientationDialog.h"
#include "multibody/PositionDialog.h"
#include "platform/dc.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace user = platform::user;

namespace {

using E = CInertiaEditor;

// A snapshot of the offset controls, taken inside a dialog step so that it can still be compared
// after the dialog has closed and its windows are gone.
struct Offset {
    bool enabled[4] = {};
    std::wstring position, orientation;
};

// Reads the live window, so it only works from a step while the dialog is open. The order of ids
// fixes the meaning of the enabled slots: 0 and 1 are the two buttons, 2 and 3 the two text
// fields.
Offset LookAtOffset(HWND d) {
    Offset seen;
    const int ids[4] = {E::kPositionButton, E::kOrientationButton, E::kPositionText, E::kOrientationText};
    for (int i = 0; i < 4; ++i) seen.enabled[i] = user::IsEnabled(d, ids[i]);
    seen.position = user::Text(d, E::kPositionText);
    seen.orientation = user::Text(d, E::kOrientationText);
    return seen;
}

bool AllEnabled(const Offset& o) { return o.enabled[0] && o.enabled[1] && o.enabled[2] && o.enabled[3]; }
// Not the negation of AllEnabled: with three controls on and one off, both return false, so a
// half-switched group fails whichever of the two a test expects.
bool NoneEnabled(const Offset& o) { return !o.enabled[0] && !o.enabled[1] && !o.enabled[2] && !o.enabled[3]; }

// What is left of a finished run: the value DoModal returned and the text of each message box, in
// the order the driver recorded them.
struct InertiaRun {
    INT_PTR result = 0;
    std::vector<std::wstring> boxes;
};

// Runs the dialog to its end under the scripted driver. The driver must have its whole script
// before this call, because the steps run inside DoModal; what they capture by reference is ready
// to check once this returns. The scope keeps the driver installed until the function is left, and
// a problem the driver noted fails the calling test without stopping it.
InertiaRun RunInertiaEditor(CInertiaEditor& editor, platform::ScriptedUiDriver& driver) {
    platform::UiDriverScope scope(&driver);
    InertiaRun run;
    run.result = editor.DoModal();
    EXPECT_TRUE(driver.Problems().empty());
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::MessageBox) run.boxes.push_back(event.text);
    return run;
}

// In the body's frame the offset is neither shown nor editable; "Offset"
// shows the stored pose and enables its controls; zero and negative numbers
// are taken as they are.
TEST(InertiaEditor, OffsetEnablesTheOffsetControls) {
    InertiaData source;
    source.position.Set(0.5, 0, -1);
    source.orientation.GetAngles().Set(0.25, 0, 0);
    // Setting the angles does not go through the orientation object itself, so the matrix is
    // computed from them in a separate call.
    source.orientation.ComputeMatrix();
    source.COMInReference = 1;
    source.Mass = 3;
    CInertiaEditor editor(source, 0);
    // One snapshot per step. Each step reads first and clicks last, so a snapshot shows the effect
    // of the click that ended the step before it.
    Offset before, after, back, again;
    std::wstring massShown, ixxShown;
    int inBodyChecked = 0;
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Inertia Editor", {[&](HWND d) {
                                          before = LookAtOffset(d);
                                          massShown = user::Text(d, E::kMassEdit);
                                          ixxShown = user::Text(d, E::kIxxEdit);
                                          inBodyChecked = user::Checked(d, E::kInBodyReferenceRadio);
                                          user::Click(d, E::kOffsetRadio);
                                      },
                                      [&](HWND d) {
                                          after = LookAtOffset(d);
                                          user::Click(d, E::kInBodyReferenceRadio);
                                      },
                                      [&](HWND d) {
                                          back = LookAtOffset(d);
                                          user::Click(d, E::kOffsetRadio);
                                      },
                                      [&](HWND d) {
                                          again = LookAtOffset(d);
                                          user::SetText(d, E::kMassEdit, L"0");
                                          user::SetText(d, E::kIyyEdit, L"-2.5");
                                          // The source never sets this flag, and the single click
                                          // is expected to leave it at 1.
                                          user::Click(d, E::kGlobalParameterCheck);
                                          user::Click(d, IDOK);
                                      }});
    const InertiaRun run = RunInertiaEditor(editor, driver);
    EXPECT_EQ(run.result, IDOK);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_EQ(massShown, L"3");
    // The source does not set Ixx, so this is the value InertiaData starts with.
    EXPECT_EQ(ixxShown, L"0.1");
    EXPECT_EQ(inBodyChecked, BST_CHECKED);
    EXPECT_TRUE(NoneEnabled(before));
    EXPECT_EQ(before.position, L"");
    EXPECT_EQ(before.orientation, L"");
    EXPECT_TRUE(AllEnabled(after));
    EXPECT_EQ(after.position, L"[0.5, 0, -1] {m}");
    EXPECT_EQ(after.orientation, L"Bryant:[0.25, 0, 0] {Rad}");
    // Back in the body's frame the offset is hidden, not forgotten.
    EXPECT_TRUE(NoneEnabled(back));
    EXPECT_EQ(back.position, L"");
    EXPECT_EQ(back.orientation, L"");
    EXPECT_TRUE(AllEnabled(again));
    EXPECT_EQ(again.position, after.position);
    EXPECT_EQ(again.orientation, after.orientation);
    EXPECT_EQ(editor.data.Mass, 0);
    EXPECT_EQ(editor.data.Iyy, -2.5);
    // Ixx was never typed into, yet it must come through OK exactly equal to 0.1, with nothing
    // lost between the number and its text.
    EXPECT_EQ(editor.data.Ixx, 0.1);
    // It started as 1 and the last radio clicked was the offset one, so OK has to store 0.
    EXPECT_EQ(editor.data.COMInReference, 0);
    EXPECT_EQ(editor.data.GenerateGlobalParam, 1);
    EXPECT_EQ(editor.data.position.GetX(), 0.5) << "the pose is kept as it was";
    EXPECT_EQ(editor.data.orientation.GetAngles().GetX(), 0.25);
    EXPECT_EQ(source.Mass, 3) << "the editor works on its copy";
}

// A letter in the mass: the prompt, the focus on the mass, every typed text
// still there, the dialog open; mended, OK takes all of them.
TEST(InertiaEditor, ALetterInTheMassKeepsTheDialogAndTheTypedValues) {
    InertiaData source;
    CInertiaEditor editor(source, 1);
    std::wstring mass, ixx, izz;
    bool focusOnMass = false;
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Inertia Editor", {[&](HWND d) {
                                          user::SetText(d, E::kIxxEdit, L"5");
                                          user::SetText(d, E::kIzzEdit, L"7");
                                          // The text starts with a digit on purpose: reading that
                                          // stopped at the first bad character would yield 2 and
                                          // raise no prompt. The two valid numbers typed before it
                                          // show whether a refused OK disturbs the other fields.
                                          user::SetText(d, E::kMassEdit, L"2kg");
                                          user::Click(d, IDOK);
                                      },
                                      [&](HWND d) {
                                          mass = user::Text(d, E::kMassEdit);
                                          ixx = user::Text(d, E::kIxxEdit);
                                          izz = user::Text(d, E::kIzzEdit);
                                          // Has to be read before the step changes anything, and
                                          // while the dialog is still open.
                                          focusOnMass = GetFocus() == GetDlgItem(d, E::kMassEdit);
                                          user::SetText(d, E::kMassEdit, L"2");
                                          user::Click(d, IDOK);
                                      }});
    // Answers the one prompt that the first OK raises.
    driver.MessageBox(IDOK);
    const InertiaRun run = RunInertiaEditor(editor, driver);
    EXPECT_EQ(run.result, IDOK);
    // Comparing the whole list also proves that the second OK, with the mass mended to 2, raised
    // no further box.
    EXPECT_EQ(run.boxes, std::vector<std::wstring>{L"Please enter a number."});
    EXPECT_EQ(mass, L"2kg");
    EXPECT_EQ(ixx, L"5");
    EXPECT_EQ(izz, L"7");
    EXPECT_TRUE(focusOnMass);
    EXPECT_EQ(editor.data.Mass, 2);
    EXPECT_EQ(editor.data.Ixx, 5);
    EXPECT_EQ(editor.data.Izz, 7);
    EXPECT_EQ(editor.data.COMInReference, 1);
}

// The offset's position and orientation through their dialogs: OK takes
// the edit, Cancel changes nothing.
TEST(InertiaEditor, PositionAndOrientationRunTheirDialogs) {
    InertiaData source;
    // Starting with the offset selected makes the two buttons usable at once, without a radio
    // click first.
    source.COMInReference = 0;
    CInertiaEditor editor(source, 1);
    Offset afterPosition, afterOrientation, afterCancels;
    std::wstring orientationCaption;
    platform::ScriptedUiDriver driver;
    // Four of the five steps end by opening a nested dialog, and the step after it sees what that
    // dialog left behind. The sequence is position OK, orientation OK, position Cancel,
    // orientation Cancel.
    driver.Dialog(L"Inertia Editor", {[](HWND d) { user::Click(d, E::kPositionButton); },
                                      [&](HWND d) {
                                          afterPosition = LookAtOffset(d);
                                          user::Click(d, E::kOrientationButton);
                                      },
                                      [&](HWND d) {
                                          afterOrientation = LookAtOffset(d);
                                          user::Click(d, E::kPositionButton);
                                      },
                                      [](HWND d) { user::Click(d, E::kOrientationButton); },
                                      [&](HWND d) {
                                          afterCancels = LookAtOffset(d);
                                          user::Click(d, IDOK);
                                      }});
    // Two scripts share this caption and are used in the order they are added: this one for the
    // first opening, the cancelling one for the second.
    driver.Dialog(L"Position", {[](HWND d) {
                                    user::SetText(d, CPositionDialog::kXEdit, L"0.25");
                                    user::SetText(d, CPositionDialog::kZEdit, L"1e-3");
                                    user::Click(d, IDOK);
                                }});
    driver.Dialog(L"Orientation", {[](HWND d) {
                                       // Edit 3 holds the third angle: 90 typed here shows up as
                                       // [0, 0, 90].
                                       user::SetText(d, COrientationDialog::EditId(3), L"90");
                                       user::Click(d, IDOK);
                                   }});
    driver.Dialog(L"Position", {[](HWND d) {
                                    // If the cancelled edit leaked through, the position would
                                    // read [7, 0, 0.001] afterwards.
                                    user::SetText(d, CPositionDialog::kXEdit, L"7");
                                    user::Click(d, IDCANCEL);
                                }});
    driver.Dialog(L"Orientation", {[](HWND d) {
                                       user::SetText(d, COrientationDialog::EditId(1), L"45");
                                       user::Click(d, IDCANCEL);
                                   }});
    const InertiaRun run = RunInertiaEditor(editor, driver);
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(afterPosition.position, L"[0.25, 0, 0.001] {m}");
    EXPECT_EQ(afterOrientation.orientation, L"Bryant:[0, 0, 90] {Degrees}");
    // The snapshot taken after the orientation's OK is the last one before either Cancel, so it is
    // the state both must preserve.
    EXPECT_EQ(afterCancels.position, afterOrientation.position);
    EXPECT_EQ(afterCancels.orientation, afterOrientation.orientation);
    EXPECT_EQ(editor.data.position.GetX(), 0.25);
    EXPECT_EQ(editor.data.position.GetZ(), 0.001);
    // The text stays in degrees while the stored angle is in radians: 90 becomes pi/2. The
    // conversion is why this check allows a few units of rounding, where the typed position values
    // are compared exactly.
    EXPECT_DOUBLE_EQ(editor.data.orientation.GetAngles().GetZ(), 1.5707963267948966);
}

// Compares the dialog's rendered look, with an offset pose filled in, against a stored reference
// picture found relative to this source file.
TEST(InertiaEditor, MatchesItsPicture) {
    InertiaData source;
    source.COMInReference = 0;
    source.Mass = 2.5;
    source.position.Set(0.1, 0, -0.05);
    source.orientation.GetAngles().Set(0, 0, M_PI / 2);
    source.orientation.ComputeMatrix();
    CInertiaEditor editor(source, 1);
    CBitmap image;
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Inertia Editor", {[&](HWND d) {
                                          // The picture can only be taken while the window exists.
                                          // A non-fatal check matters here: a fatal one would
                                          // leave the step on failure before the Cancel click that
                                          // closes the dialog.
                                          EXPECT_TRUE(platform::RenderWindow(d, &image));
                                          user::Click(d, IDCANCEL);
                                      }});
    // This call also fills the image, so the comparison has to come after it.
    EXPECT_EQ(RunInertiaEditor(editor, driver).result, IDCANCEL);
    EXPECT_TRUE(image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, "CInertiaEditor.png"), 100));
}

}  // namespace
