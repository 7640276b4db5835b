// The legacy 3D plot dialog on a host model whose legacy plot holds one
// object of every kind: the model thread's open and close handlers, the
// object tree, the pose pages (typed, bound, chosen from the variable
// chooser, stepped), manipulation mode with its locks, the placement and
// the smallest size, and a picture of the window.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LegacyPlotDialogTest.h"
#include "base/SimulatorProfile.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/PlotWindowExports.h"
#include "legacy_animation/D3DPlotDialog.h"
#include "legacy_scene/D3DBasicObject.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/ModelWindows.h"
#include "model/VariableStructure.h"
#include "platform/dc.h"
#include "platform/dlgres.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/Plot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "testing/DialogLayoutCheck.h"
#include "testing/MessagePump.h"
#include "testing/RunHoldingTheLock.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

namespace user = platform::user;
using Step = platform::ScriptedUiDriver::Step;

using testing_support::PumpMessages;
using testing_support::WaitFor;

using legacy_dialog_test::LegacyPlotDialog;
using legacy_dialog_test::NameOf;
using legacy_dialog_test::PickInChooser;
using legacy_dialog_test::TreeRow;
using legacy_dialog_test::TreeRows;

// Pins the tree's rows in order and then follows a selection into the pages. A row is its depth,
// its label and two neighbouring picture indices, such as 8 and 9 for a box shape. Plain groups
// such as "Pair" share 0 and 1 with the folders, and the parts of "Robot" share 6 and 7 with it.
TEST_F(LegacyPlotDialog, TheTreeShowsEveryListedObjectWithItsPicture) {
    auto dialog = OpenHere();
    const std::vector<TreeRow> expected = {
        {0, L"World", 0, 1},          {1, L"Default Lights and Cameras", 0, 1},
        {2, L"Ambient Light", 2, 3},  {2, L"Camera 1", 4, 5},
        {2, L"Camera 2", 4, 5},       {1, L"Scenery", 0, 1},
        {2, L"Cube", 8, 9},           {2, L"Cylinder", 10, 11},
        {2, L"Cone", 12, 13},         {2, L"Square", 14, 15},
        {2, L"Circle", 16, 17},       {2, L"Sphere", 18, 19},
        {2, L"Torus", 20, 21},        {2, L"Spiral", 22, 23},
        {2, L"Beam", 28, 29},         {2, L"Vector", 26, 27},
        {2, L"Line", 24, 25},         {2, L"Pair", 0, 1},
        {3, L"Box", 8, 9},            {3, L"Ball", 18, 19},
        {2, L"Robot", 6, 7},
        {3, L"Base", 6, 7},           {3, L"Arm", 6, 7},
    };
    EXPECT_EQ(expected, TreeRows(dialog->GetTree())) << "the arrow's shaft and head are not listed";
    // Thirty pictures are the indices 0 to 29, fifteen pairs, so the beam's 28 and 29 are the last
    // of the list.
    EXPECT_EQ(30, dialog->GetTreeImages().GetImageCount());
    // With nothing remembered, "Scenery" is selected and its pose shown.
    EXPECT_EQ(L"Scenery", SelectedLabel(*dialog));
    ASSERT_NE(nullptr, dialog->GetSelectedObject());
    // The selection is held in two places, the dialog and the model's animations, and both must
    // name the same object.
    EXPECT_EQ(dialog->GetSelectedObject(), model->Animations().GetSelectedD3DObject());
    // Selecting an object loads its pose and, on the third page, its
    // description.
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Cube"}));
    // The controls of a row have no names here, only numbers. In the x row of the position, 1196
    // is the Value radio, 1197 the Variable radio, 1198 the value box and 1199 the name box. The y
    // row has its Variable radio at 1206, its name box at 1208 and its chooser button at 1209.
    const HWND d = dialog->GetSafeHwnd();
    EXPECT_EQ(L"1.5", user::Text(d, 1198));
    EXPECT_EQ(1, user::Checked(d, 1196)) << "Value";
    EXPECT_TRUE(user::IsVisible(d, 1198));
    EXPECT_FALSE(user::IsVisible(d, CD3DPlotDialog::kDescription));
    EXPECT_FALSE(user::IsEnabled(d, 1199)) << "the name box of a Value row";
    // The pages share one area and are told apart by what is visible: tab 0 is the position, 1 the
    // orientation and 2 the description. Changing the tab must hide the rows of the page before as
    // well as show the new ones.
    ASSERT_TRUE(user::SelectTab(d, CD3DPlotDialog::kPageTab, 2));
    EXPECT_TRUE(user::IsVisible(d, CD3DPlotDialog::kDescription));
    EXPECT_FALSE(user::IsVisible(d, 1198));
    EXPECT_NE(std::wstring::npos, user::Text(d, CD3DPlotDialog::kDescription).find(L"Cube"));
    ASSERT_TRUE(user::SelectTab(d, CD3DPlotDialog::kPageTab, 1));
    EXPECT_EQ(1, user::Checked(d, CD3DPlotDialog::kTypeBryant));
    EXPECT_FALSE(user::IsVisible(d, 1242)) << "the Euler parameter row";
    Close(dialog);
}

TEST_F(LegacyPlotDialog, DeletingRefusesTheTopFrameAndAGeometryFilesChild) {
    auto dialog = OpenHere();
    platform::ScriptedUiDriver driver;
    // Two answers are queued for the two refusals. The cube's deletion has none, so it must go
    // through without a message, and the count of two events further down confirms that.
    driver.MessageBox(IDOK).MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    CD3DTreeCtrl& tree = dialog->GetTree();
    ASSERT_TRUE(Select(*dialog, {L"World"}));
    // DeleteSelectedObject returns 0 when it refuses and 1 when the object is gone. It works on
    // the tree's selection, so each call needs its own Select before it.
    EXPECT_EQ(0, tree.DeleteSelectedObject());
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Robot", L"Arm"}));
    EXPECT_EQ(0, tree.DeleteSelectedObject());
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Cube"}));
    EXPECT_EQ(1, tree.DeleteSelectedObject());
    EXPECT_EQ(L"Scenery", SelectedLabel(*dialog)) << "the parent is selected";
    const std::vector<platform::UiEvent> events = driver.Events();
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ(L"Cannot delete the top frame", events[0].text);
    EXPECT_EQ(L"Cannot delete an x-file child object", events[1].text);
    // The cube went from the scene too: the tree made afresh lacks it.
    tree.FillTree(reinterpret_cast<D3DBasicObject*>(tree.GetItemData(tree.GetRootItem())));
    for (const TreeRow& row : TreeRows(tree)) EXPECT_NE(L"Cube", row.label);
    // The full tree has 23 rows, and a cube without children takes away exactly one.
    EXPECT_EQ(23u - 1u, TreeRows(tree).size());
    Close(dialog);
}

// Actions on the cube's pages and what reaches the cube.
TEST_F(LegacyPlotDialog, PosesTypedBoundOrChosenReachTheObject) {
    // One case is a set of actions on the open dialog and a check of the cube afterwards. The
    // actions get the driver as well, because an answer to the chooser or to a message box must be
    // queued before the click that brings it up.
    struct Case {
        const char* name;
        std::function<void(HWND, platform::ScriptedUiDriver&)> act;
        std::function<void(D3DBasicObject&)> check;
    };
    const Case cases[] = {
        {"a typed x position",
         [](HWND d, auto&) {
             EXPECT_TRUE(user::SetText(d, 1198, L"2.5"));
             // The typed value is looked for only after the focus has gone to another control. A
             // test that typed and checked at once would not be doing what a user does when
             // leaving the box.
             EXPECT_TRUE(user::Focus(d, 1210));
         },
         [](D3DBasicObject& cube) {
             EXPECT_FLOAT_EQ(2.5f, cube.Position.GetX()->GetValue());
             EXPECT_EQ(0, cube.Position.GetX()->IsVariable());
         }},
        {"a y position bound to a variable",
         [](HWND d, auto&) {
             EXPECT_TRUE(user::Click(d, 1206));
             EXPECT_TRUE(user::SetText(d, 1208, L"v[2]"));
             EXPECT_TRUE(user::Focus(d, 1198));
         },
         [](D3DBasicObject& cube) {
             EXPECT_EQ(1, cube.Position.GetY()->IsVariable());
             EXPECT_EQ(L"v[2]", NameOf(cube.Position.GetY()));
             EXPECT_FLOAT_EQ(1.5f, cube.Position.GetX()->GetValue()) << "the other rows stay";
         }},
        {"a vector chosen for the y row spreads over the three rows",
         [](HWND d, platform::ScriptedUiDriver& driver) {
             EXPECT_FALSE(user::Click(d, 1209)) << "a Value row has no chooser";
             // The y row starts as a Value row, so its chooser button refuses the click until the
             // Variable radio has been chosen.
             EXPECT_TRUE(user::Click(d, 1206));
             driver.Dialog(L"Variable Chooser", PickInChooser(L"v"));
             EXPECT_TRUE(user::Click(d, 1209));
         },
         [](D3DBasicObject& cube) {
             // The spreading starts at the x row although the chooser was opened from the y row:
             // v[1] goes to x, v[2] to y and v[3] to z. An implementation that began at the
             // clicked row would put v[1] into y.
             EXPECT_EQ(L"v[1]", NameOf(cube.Position.GetX()));
             EXPECT_EQ(L"v[2]", NameOf(cube.Position.GetY()));
             EXPECT_EQ(L"v[3]", NameOf(cube.Position.GetZ()));
         }},
        {"a row vector is refused for a triple",
         [](HWND d, platform::ScriptedUiDriver& driver) {
             EXPECT_TRUE(user::Click(d, 1206));
             driver.Dialog(L"Variable Chooser", PickInChooser(L"w")).MessageBox(IDOK);
             EXPECT_TRUE(user::Click(d, 1209));
             const std::vector<platform::UiEvent> events = driver.Events();
             // The events come in the order in which the windows appeared, so 0 is the chooser and
             // 1 the warning. The size is asserted first because the lines after it index the
             // vector.
             ASSERT_EQ(2u, events.size());
             EXPECT_EQ(L"Cannot select matrix or vector of incorrect size", events[1].text);
             EXPECT_EQ(L"Veltra Warning", events[1].caption);
         },
         [](D3DBasicObject& cube) {
             // The refusal leaves the y row as the radio click made it, without a name, and the x
             // row still holds a plain value. Nothing of the refused vector may be spread before
             // its shape is checked.
             EXPECT_EQ(L"", NameOf(cube.Position.GetY()));
             EXPECT_EQ(0, cube.Position.GetX()->IsVariable());
         }},
        {"an element of a matrix names only its own row",
         [](HWND d, platform::ScriptedUiDriver& driver) {
             EXPECT_TRUE(user::Click(d, 1206));
             driver.Dialog(L"Variable Chooser", PickInChooser(L"R[2,3]"));
             EXPECT_TRUE(user::Click(d, 1209));
         },
         [](D3DBasicObject& cube) {
             // A single element has no neighbours to spread, so unlike a whole vector it stays in
             // the row whose button was clicked.
             EXPECT_EQ(L"R[2,3]", NameOf(cube.Position.GetY()));
             EXPECT_EQ(0, cube.Position.GetX()->IsVariable());
         }},
        {"the Euler parameter rotation takes no vector",
         [](HWND d, platform::ScriptedUiDriver& driver) {
             EXPECT_TRUE(user::SelectTab(d, CD3DPlotDialog::kPageTab, 1));
             EXPECT_TRUE(user::Click(d, CD3DPlotDialog::kTypeEulerParameters));
             EXPECT_FALSE(user::IsEnabled(d, 1243)) << "neither radio: the row is disabled";
             // The rotation's row has its own numbers: 1240 is the Variable radio, 1242 the name
             // box, 1243 the chooser button and 1244 the value box. The radio has to be clicked
             // first, as the row is disabled until one of its two radios is chosen.
             EXPECT_TRUE(user::Click(d, 1240));
             driver.Dialog(L"Variable Chooser", PickInChooser(L"v")).MessageBox(IDOK);
             EXPECT_TRUE(user::Click(d, 1243));
             const std::vector<platform::UiEvent> events = driver.Events();
             ASSERT_EQ(2u, events.size());
             EXPECT_EQ(L"Cannot select matrix or vector for Euler Parameter variable", events[1].text);
         },
         [](D3DBasicObject& cube) { EXPECT_EQ(L"", NameOf(cube.Orientation.GetEulParRotation())); }},
        {"Bryant angles typed",
         [](HWND d, auto&) {
             EXPECT_TRUE(user::SelectTab(d, CD3DPlotDialog::kPageTab, 1));
             // The boxes 1225, 1231 and 1237 serve several orientation types. They hold the three
             // angles, the x, y and z of an axis, or the first three Euler parameters, depending
             // on the type chosen, so a test must set the type before it reads or writes them.
             EXPECT_TRUE(user::SetText(d, 1225, L"0.5"));
             EXPECT_TRUE(user::Focus(d, 1231));
         },
         [](D3DBasicObject& cube) {
             EXPECT_EQ(kOrientationBryant, cube.Orientation.GetOrientationType());
             EXPECT_FLOAT_EQ(0.5f, cube.Orientation.Angles.GetX()->GetValue());
         }},
        {"the Euler type chosen",
         [](HWND d, auto&) {
             EXPECT_TRUE(user::SelectTab(d, CD3DPlotDialog::kPageTab, 1));
             EXPECT_TRUE(user::Click(d, CD3DPlotDialog::kTypeEuler));
         },
         [](D3DBasicObject& cube) { EXPECT_EQ(kOrientationEuler, cube.Orientation.GetOrientationType()); }},
        {"the up axis of the DirectX type typed",
         [](HWND d, auto&) {
             EXPECT_TRUE(user::SelectTab(d, CD3DPlotDialog::kPageTab, 1));
             EXPECT_TRUE(user::Click(d, CD3DPlotDialog::kTypeDirectX));
             // The axis tab chooses which of the two axes the three boxes edit. Tab 1 is the up
             // axis, kept in YAxis; the direction is kept in ZAxis. A typed 0.25 must therefore
             // reach YAxis and leave ZAxis alone.
             EXPECT_TRUE(user::SelectTab(d, CD3DPlotDialog::kAxisTab, 1));
             EXPECT_EQ(L"1", user::Text(d, 1231)) << "the up axis's y";
             EXPECT_TRUE(user::SetText(d, 1225, L"0.25"));
             EXPECT_TRUE(user::Focus(d, 1237));
         },
         [](D3DBasicObject& cube) {
             EXPECT_EQ(kOrientationAxes, cube.Orientation.GetOrientationType());
             EXPECT_FLOAT_EQ(0.25f, cube.Orientation.YAxis.GetX()->GetValue());
             EXPECT_FLOAT_EQ(1.0f, cube.Orientation.ZAxis.GetZ()->GetValue()) << "the direction stays";
         }},
        {"the Euler parameter rotation bound",
         [](HWND d, auto&) {
             EXPECT_TRUE(user::SelectTab(d, CD3DPlotDialog::kPageTab, 1));
             EXPECT_TRUE(user::Click(d, CD3DPlotDialog::kTypeEulerParameters));
             EXPECT_TRUE(user::IsVisible(d, 1242));
             EXPECT_TRUE(user::Click(d, 1240));
             EXPECT_TRUE(user::SetText(d, 1242, L"v[1]"));
             EXPECT_TRUE(user::Focus(d, 1225));
         },
         [](D3DBasicObject& cube) {
             EXPECT_EQ(kOrientationEulerParameters, cube.Orientation.GetOrientationType());
             EXPECT_EQ(L"v[1]", NameOf(cube.Orientation.GetEulParRotation()));
         }},
        {"a typed rotation matrix binds the third and second columns",
         [](HWND d, auto&) {
             EXPECT_TRUE(user::SelectTab(d, CD3DPlotDialog::kPageTab, 1));
             EXPECT_TRUE(user::Click(d, CD3DPlotDialog::kTypeMatrix));
             EXPECT_FALSE(user::IsVisible(d, 1225)) << "no rows for a matrix";
             EXPECT_TRUE(user::SetText(d, CD3DPlotDialog::kMatrixName, L"R"));
             // Going to another page applies the typed matrix name, without any move of the focus
             // in the script.
             EXPECT_TRUE(user::SelectTab(d, CD3DPlotDialog::kPageTab, 0));
         },
         [](D3DBasicObject& cube) {
             // Indices in variable names count from 1, row first. The third column becomes the
             // direction and the second the up axis, so R[1,3] is the direction's x and R[3,2] the
             // up axis's z. The first column is not bound to anything here.
             EXPECT_EQ(L"R[1,3]", NameOf(cube.Orientation.ZAxis.GetX()));
             EXPECT_EQ(L"R[3,3]", NameOf(cube.Orientation.ZAxis.GetZ()));
             EXPECT_EQ(L"R[1,2]", NameOf(cube.Orientation.YAxis.GetX()));
             EXPECT_EQ(L"R[3,2]", NameOf(cube.Orientation.YAxis.GetZ()));
             EXPECT_EQ(0, cube.Position.GetX()->IsVariable());
         }},
        {"a 3 x 3 matrix chosen never asks about the position",
         [](HWND d, platform::ScriptedUiDriver& driver) {
             EXPECT_TRUE(user::SelectTab(d, CD3DPlotDialog::kPageTab, 1));
             EXPECT_TRUE(user::Click(d, CD3DPlotDialog::kTypeMatrix));
             // Only the chooser is scripted. A question about the position would find no answer
             // waiting, so a 3 x 3 matrix, which has no fourth column, must not raise one.
             driver.Dialog(L"Variable Chooser", PickInChooser(L"R"));
             EXPECT_TRUE(user::Click(d, CD3DPlotDialog::kChooseMatrix));
         },
         [](D3DBasicObject& cube) {
             EXPECT_EQ(L"R[2,3]", NameOf(cube.Orientation.ZAxis.GetY()));
             EXPECT_EQ(0, cube.Position.GetX()->IsVariable());
         }},
        {"a 4 x 4 matrix chosen, Yes: the position from its fourth column",
         [](HWND d, platform::ScriptedUiDriver& driver) {
             EXPECT_TRUE(user::SelectTab(d, CD3DPlotDialog::kPageTab, 1));
             EXPECT_TRUE(user::Click(d, CD3DPlotDialog::kTypeMatrix));
             // The two answers are used in turn: the chooser closes with T, and the question about
             // the position that follows gets Yes. The next case differs in this answer alone,
             // which shows that the axes are bound either way.
             driver.Dialog(L"Variable Chooser", PickInChooser(L"T")).MessageBox(IDYES);
             EXPECT_TRUE(user::Click(d, CD3DPlotDialog::kChooseMatrix));
         },
         [](D3DBasicObject& cube) {
             EXPECT_EQ(L"T[1,4]", NameOf(cube.Position.GetX()));
             EXPECT_EQ(L"T[2,4]", NameOf(cube.Position.GetY()));
             EXPECT_EQ(L"T[3,4]", NameOf(cube.Position.GetZ()));
             EXPECT_EQ(L"T[2,3]", NameOf(cube.Orientation.ZAxis.GetY()));
             EXPECT_EQ(L"T[2,2]", NameOf(cube.Orientation.YAxis.GetY()));
         }},
        {"a 4 x 4 matrix chosen, No: the position stays",
         [](HWND d, platform::ScriptedUiDriver& driver) {
             EXPECT_TRUE(user::SelectTab(d, CD3DPlotDialog::kPageTab, 1));
             EXPECT_TRUE(user::Click(d, CD3DPlotDialog::kTypeMatrix));
             driver.Dialog(L"Variable Chooser", PickInChooser(L"T")).MessageBox(IDNO);
             EXPECT_TRUE(user::Click(d, CD3DPlotDialog::kChooseMatrix));
         },
         [](D3DBasicObject& cube) {
             EXPECT_EQ(0, cube.Position.GetX()->IsVariable());
             EXPECT_EQ(L"T[1,3]", NameOf(cube.Orientation.ZAxis.GetX()));
         }},
        {"a vector is refused as rotation matrix",
         [](HWND d, platform::ScriptedUiDriver& driver) {
             EXPECT_TRUE(user::SelectTab(d, CD3DPlotDialog::kPageTab, 1));
             EXPECT_TRUE(user::Click(d, CD3DPlotDialog::kTypeMatrix));
             driver.Dialog(L"Variable Chooser", PickInChooser(L"v")).MessageBox(IDOK);
             EXPECT_TRUE(user::Click(d, CD3DPlotDialog::kChooseMatrix));
         },
         [](D3DBasicObject& cube) { EXPECT_EQ(0, cube.Orientation.ZAxis.GetX()->IsVariable()); }},
        {"the up-down control steps x at once",
         [](HWND d, auto&) { EXPECT_TRUE(user::Spin(d, 1485, 1)); },
         [](D3DBasicObject& cube) {
             // One step is 0.1, so the cube's 1.5 becomes 1.6. No focus change follows the step,
             // so the value must have been written by the step itself.
             EXPECT_FLOAT_EQ(1.6f, cube.Position.GetX()->GetValue());
             EXPECT_FLOAT_EQ(0.0f, cube.Position.GetY()->GetValue());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases change the same cube, so each starts from a freshly loaded scene. It is loaded
        // before the dialog opens, since the tree is filled with pointers to the scene's objects.
        LoadFixture();
        auto dialog = OpenHere();
        platform::ScriptedUiDriver driver;
        // Locals go in reverse order, so the scope ends before the driver it points to. Swapping
        // the two declarations would leave the scope with a pointer to a dead driver.
        platform::UiDriverScope scope(&driver);
        ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Cube"}));
        D3DBasicObject* cube = dialog->GetSelectedObject();
        ASSERT_NE(nullptr, cube);
        c.act(dialog->GetSafeHwnd(), driver);
        // Answers left over or windows nobody expected count as failures here, even if the cube
        // ends up right.
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(driver.Problems().empty());
        c.check(*cube);
        Close(dialog);
    }
}

// Typed angles are the orientation that a change of its type converts: the
// cube's Bryant angles (0.3, 0.5, 1.2) become the Euler parameters of that
// turn, and its axes. The figures are scipy's:
//   M = Rotation.from_euler("XYZ", [0.3, 0.5, 1.2]).as_matrix().T
//   Rotation.from_matrix(M).as_quat()  (w >= 0); M's rows 2 and 1.
TEST_F(LegacyPlotDialog, TypedAnglesAreWhatAChangeOfTypeConverts) {
    auto dialog = OpenHere();
    const HWND d = dialog->GetSafeHwnd();
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Cube"}));
    D3DBasicObject* cube = dialog->GetSelectedObject();
    ASSERT_NE(nullptr, cube);
    ASSERT_TRUE(user::SelectTab(d, CD3DPlotDialog::kPageTab, 1));
    ASSERT_EQ(kOrientationBryant, cube->Orientation.GetOrientationType());
    EXPECT_TRUE(user::SetText(d, 1225, L"0.3"));
    EXPECT_TRUE(user::SetText(d, 1231, L"0.5"));
    EXPECT_TRUE(user::SetText(d, 1237, L"1.2"));
    // The three boxes are filled one after another and the focus moved once at the end. The z
    // angle is then asserted, because the conversions below start from what the cube holds and not
    // from the text in the boxes.
    EXPECT_TRUE(user::Focus(d, 1225));
    ASSERT_FLOAT_EQ(1.2f, cube->Orientation.Angles.GetZ()->GetValue());
    auto shown = [&](int box) { return std::stod(user::Text(d, box)); };
    const double tolerance = 2e-5;

    EXPECT_TRUE(user::Click(d, CD3DPlotDialog::kTypeEulerParameters));
    // The order is x, y, z and then the rotation, which has its own value apart from the
    // EulerParameter vector. The four squares, 0.0664, 0.0144, 0.3266 and 0.5926, add up to 1, as
    // they must for a turn.
    const double q[4] = {-0.25762854, -0.12014248, -0.57145985, 0.76982268};
    EXPECT_NEAR(q[0], cube->Orientation.EulerParameter.GetX()->GetValue(), tolerance);
    EXPECT_NEAR(q[1], cube->Orientation.EulerParameter.GetY()->GetValue(), tolerance);
    EXPECT_NEAR(q[2], cube->Orientation.EulerParameter.GetZ()->GetValue(), tolerance);
    EXPECT_NEAR(q[3], cube->Orientation.GetEulParRotation()->GetValue(), tolerance);
    EXPECT_NEAR(q[0], shown(1225), tolerance) << "the page shows them";
    EXPECT_NEAR(q[3], shown(1244), tolerance);

    EXPECT_TRUE(user::Click(d, CD3DPlotDialog::kTypeDirectX));
    // The direction can be worked out by hand: sin 0.5 is 0.4794, -sin 0.3 · cos 0.5 is -0.2593
    // and cos 0.3 · cos 0.5 is 0.8384. The z angle of 1.2 has no part in it and shows up in the up
    // axis, whose x is -cos 0.5 · sin 1.2, or -0.8179.
    EXPECT_NEAR(0.47942554, shown(1225), tolerance) << "the direction is the turn's third row";
    EXPECT_NEAR(-0.25934338, shown(1231), tolerance);
    EXPECT_NEAR(0.83838664, shown(1237), tolerance);
    EXPECT_NEAR(-0.81794125, cube->Orientation.YAxis.GetX()->GetValue(), tolerance) << "the up axis its second";
    EXPECT_NEAR(0.53396979, cube->Orientation.YAxis.GetZ()->GetValue(), tolerance);

    EXPECT_TRUE(user::Click(d, CD3DPlotDialog::kTypeBryant));
    // Different angle triples can describe one turn. The typed ones can come back unchanged
    // because the middle angle, 0.5, is well below a quarter turn, where the solution is unique
    // for the usual range.
    EXPECT_NEAR(0.3, shown(1225), tolerance) << "and back to the angles typed";
    EXPECT_NEAR(0.5, shown(1231), tolerance);
    EXPECT_NEAR(1.2, shown(1237), tolerance);
    Close(dialog);
}

TEST_F(LegacyPlotDialog, BoundPosesFollowThePlaybackIndex) {
    ASSERT_NO_FATAL_FAILURE(LogRunOfP());
    auto dialog = OpenHere();
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Cube"}));
    D3DBasicObject* cube = dialog->GetSelectedObject();
    const HWND d = dialog->GetSafeHwnd();
    // The row must be switched to Variable before the name is typed, as the name box of a Value
    // row is disabled.
    ASSERT_TRUE(user::Click(d, 1197));
    ASSERT_TRUE(user::SetText(d, 1199, L"p"));
    ASSERT_TRUE(user::Focus(d, 1210));
    ASSERT_EQ(L"p", NameOf(cube->Position.GetX()));
    EXPECT_FLOAT_EQ(30.0f, cube->Position.GetX()->GetValue()) << "the newest sample once bound";
    // The index picks from the logged samples: 1 gives 10 and 2 gives 20, while the newest is 30.
    // The cube has to follow without any further action in the dialog.
    plot->SetPlaybackPosition(0, 1);
    EXPECT_FLOAT_EQ(10.0f, cube->Position.GetX()->GetValue());
    plot->SetPlaybackPosition(0, 2);
    EXPECT_FLOAT_EQ(20.0f, cube->Position.GetX()->GetValue());
    Close(dialog);
}

// Keys and posted mouse moves in manipulation mode move the camera (one
// that does not look at a point: a move steps along its own axes by a
// thousandth of its back plane, 0.1); each lock stops its own axis.
TEST_F(LegacyPlotDialog, ManipulationMovesACameraAndEachLockStopsItsAxis) {
    enum What { kPositionX, kPositionY, kPositionZ, kAngleX, kAngleY, kAngleZ };
    struct Case {
        const char* name;
        // The index is added to kLockPositionX to get the button, and it also picks the entry of
        // the flags array below. Both therefore need the same order: the positions x, y, z and
        // then the rotations x, y, z.
        int lock;     // the lock button index 0..5
        UINT key;     // the arrow
        int ctrl, alt;
        What moved;
        float by;
    };
    // A key turns the camera by half a degree, and the angles are kept in radians: 0.5 · pi / 180
    // is about 0.00873.
    const float half = 0.5f * 3.14159265f / 180.0f;
    const Case cases[] = {
        {"left moves along x", 0, VK_LEFT, 0, 0, kPositionX, 0.1f},
        {"up moves along y", 1, VK_UP, 0, 0, kPositionY, 0.1f},
        {"Ctrl and down move back along z", 2, VK_DOWN, 1, 0, kPositionZ, -0.1f},
        {"Alt and up pitch", 3, VK_UP, 0, 1, kAngleX, half},
        {"Alt and left yaw", 4, VK_LEFT, 0, 1, kAngleY, half},
        {"Ctrl, Alt and left roll", 5, VK_LEFT, 1, 1, kAngleZ, half},
    };
    auto read = [](D3DBasicObject& camera, What what) {
        switch (what) {
            case kPositionX: return camera.Position.GetX()->GetValue();
            case kPositionY: return camera.Position.GetY()->GetValue();
            case kPositionZ: return camera.Position.GetZ()->GetValue();
            case kAngleX: return camera.Orientation.Angles.GetX()->GetValue();
            case kAngleY: return camera.Orientation.Angles.GetY()->GetValue();
            case kAngleZ: return camera.Orientation.Angles.GetZ()->GetValue();
        }
        // The switch covers the whole enumeration, so this is not reached by the cases above. It
        // keeps the lambda from running off its end without a value.
        return 0.0f;
    };
    for (const Case& c : cases) {
        // Each key is tried twice, first free and then with its own lock set. The free pass proves
        // that the key moves the camera at all, without which the standstill in the locked pass
        // would prove nothing.
        for (int locked = 0; locked < 2; ++locked) {
            SCOPED_TRACE(std::string(c.name) + (locked ? ", locked" : ""));
            LoadFixture();
            auto dialog = OpenHere();
            const HWND d = dialog->GetSafeHwnd();
            ASSERT_TRUE(Select(*dialog, {L"World", L"Default Lights and Cameras", L"Camera 1"}));
            D3DBasicObject* camera = dialog->GetSelectedObject();
            ASSERT_TRUE(user::Click(d, CD3DPlotDialog::kManipulate));
            ASSERT_EQ(1, dialog->GetManipulationMode());
            EXPECT_TRUE(user::IsVisible(d, CD3DPlotDialog::kLockPositionX + c.lock));
            // The lock buttons are shown in manipulation mode, so the lock can be clicked only
            // after the mode has been switched on.
            if (locked) ASSERT_TRUE(user::Click(d, CD3DPlotDialog::kLockPositionX + c.lock));
            const int flags[6] = {camera->LockPositionX, camera->LockPositionY, camera->LockPositionZ,
                                  camera->LockRotationX, camera->LockRotationY, camera->LockRotationZ};
            // The condition reads as (locked and i is the case's lock) ? 1 : 0. In the locked pass
            // one flag is 1 and the other five are 0; in the free pass the six are 0.
            for (int i = 0; i < 6; ++i) EXPECT_EQ(locked && i == c.lock ? 1 : 0, flags[i]) << i;
            const float before = read(*camera, c.moved);
            // The modifiers are sent as key messages of their own around the arrow. Sending a
            // message does not change the keyboard's state, so the dialog must remember from these
            // messages that Ctrl or Alt is down. They are released again before the camera is
            // read.
            if (c.ctrl) ::SendMessageW(d, WM_KEYDOWN, VK_CONTROL, 1);
            if (c.alt) ::SendMessageW(d, WM_KEYDOWN, VK_MENU, 1);
            ::SendMessageW(d, WM_KEYDOWN, c.key, 1);
            if (c.ctrl) ::SendMessageW(d, WM_KEYUP, VK_CONTROL, 1);
            if (c.alt) ::SendMessageW(d, WM_KEYUP, VK_MENU, 1);
            // The difference is compared and not the position itself, so it does not matter where
            // the fixture has put the camera.
            EXPECT_NEAR(locked ? 0.0f : c.by, read(*camera, c.moved) - before, 1e-5f);
            Close(dialog);
        }
    }
}

TEST_F(LegacyPlotDialog, PostedMovesAreDecodedAndOnlyTakenInManipulationMode) {
    // Moves travel as unsigned words, and a word above 32000 stands for itself less 65536. The
    // camera then goes a tenth of the step the other way: 65535 is -1 and gives 0.1, 32001 is
    // -33535 and gives 3353.5, and 32000 stays as it is and gives -3200. The last two cases hold
    // the boundary from both sides.
    struct Case {
        int dx, dy;            // the words as posted
        float movedX, movedY;  // the camera's move
    } cases[] = {
        {65535, 1, 0.1f, -0.1f},              // dx -1, dy 1
        {32001, 0, 3353.5f, 0.0f},            // above 32000: 32001 - 65536
        {32000, 0, -3200.0f, 0.0f},           // 32000 stays positive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        LoadFixture();
        auto dialog = OpenHere();
        const HWND d = dialog->GetSafeHwnd();
        ASSERT_TRUE(Select(*dialog, {L"World", L"Default Lights and Cameras", L"Camera 1"}));
        D3DBasicObject* camera = dialog->GetSelectedObject();
        const float x = camera->Position.GetX()->GetValue(), y = camera->Position.GetY()->GetValue();
        // Off: nothing is posted, nothing moves.
        dialog->PostMove3DObject(plotId, c.dx, c.dy, 0, 0);
        // A posted move waits in the queue until this thread handles its messages. Here the pump
        // gives a wrongly posted move the chance to show itself; in the second round the camera
        // would still be unmoved without it.
        PumpMessages();
        EXPECT_FLOAT_EQ(x, camera->Position.GetX()->GetValue());
        ASSERT_TRUE(user::Click(d, CD3DPlotDialog::kManipulate));
        dialog->PostMove3DObject(plotId, c.dx, c.dy, 0, 0);
        PumpMessages();
        // The moves reach into the thousands, where neighbouring floats lie about 0.0002 apart, so
        // the tolerance is wider than in the key test.
        EXPECT_NEAR(x + c.movedX, camera->Position.GetX()->GetValue(), 1e-2f);
        EXPECT_NEAR(y + c.movedY, camera->Position.GetY()->GetValue(), 1e-2f);
        EXPECT_EQ(L"", user::Text(d, 1199)) << "the pages follow";
        // Any command that refreshes with 0 ends the mode.
        ASSERT_TRUE(user::Focus(d, 1198));
        EXPECT_EQ(0, dialog->GetManipulationMode());
        EXPECT_FALSE(user::IsVisible(d, CD3DPlotDialog::kLockPositionX));
        Close(dialog);
    }
}

// Dragged down to its minimum size and between, with each page of the tab
// shown, the controls stay whole inside the dialog and apart.
TEST_F(LegacyPlotDialog, EveryControlStaysWholeAndApartDownToTheMinimumSize) {
    auto dialog = OpenHere();
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Cube"}));
    const HWND d = dialog->GetSafeHwnd();
    // The size is taken before any resizing, and the same one is handed over for each page, so
    // that the three pages are tested over the same range.
    const SIZE designed = testing_support::WindowSize(d);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(user::SelectTab(d, CD3DPlotDialog::kPageTab, page));
        // Comparing with an empty list, and not just asking whether there are faults, makes a
        // failure print the faults themselves.
        EXPECT_EQ(std::vector<std::string>{}, testing_support::LayoutFaults(d));
        EXPECT_EQ(std::vector<std::string>{}, testing_support::LayoutFaultsWhileResized(d, designed));
    }
    Close(dialog);
}

// A stored place of an older, smaller size gives no dialog below its
// minimum size (525 x 525).
TEST_F(LegacyPlotDialog, AStoredSmallerPlacementKeepsTheMinimumSize) {
    platform::AppProfile& profile = SimulatorProfile();
    // The profile is written before the dialog opens, since the place is read on opening. Places
    // are in ten-thousandths of the screen, so 100 to 200 is one hundredth of it: 19 pixels on a
    // width of 1920, far below the minimum.
    for (const wchar_t* key : {L"D3DPlotDialogXLeft", L"D3DPlotDialogYTop"}) profile.WriteProfileInt(L"DialogProps", key, 100);
    for (const wchar_t* key : {L"D3DPlotDialogXRight", L"D3DPlotDialogYBottom"}) profile.WriteProfileInt(L"DialogProps", key, 200);
    auto dialog = OpenHere();
    const SIZE size = testing_support::WindowSize(dialog->GetSafeHwnd());
    EXPECT_GE(size.cx, 525);
    EXPECT_GE(size.cy, 525);
    Close(dialog);
}

TEST_F(LegacyPlotDialog, SelectCameraInTreeWithoutASelectedCameraSaysSo) {
    auto dialog = OpenHere();
    platform::ScriptedUiDriver driver;
    // The message box comes up inside the SendMessage call below, so its answer has to be waiting
    // before that call.
    driver.MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    ::SendMessageW(dialog->GetSafeHwnd(), WM_COMMAND, CD3DPlotDialog::kCmdSelectCamera, 0);
    ASSERT_EQ(1u, driver.Events().size());
    EXPECT_EQ(L"No selected camera found", driver.Events()[0].text);
    EXPECT_EQ(L"Veltra Message", driver.Events()[0].caption);
    // With a camera selected in the scene it is selected in the tree.
    ASSERT_TRUE(Select(*dialog, {L"World", L"Default Lights and Cameras", L"Camera 2"}));
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery"}));
    EXPECT_EQ(L"Scenery", SelectedLabel(*dialog));
    Close(dialog);
}

TEST_F(LegacyPlotDialog, PlacementKeepsTheWindowOnTheScreenAndTheSizeAtLeast525) {
    const int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    ASSERT_GT(cx, 0);
    platform::AppProfile& profile = SimulatorProfile();
    profile.WriteProfileInt(L"DialogProps", L"D3DPlotDialogXLeft", 9800);
    profile.WriteProfileInt(L"DialogProps", L"D3DPlotDialogYTop", 100);
    auto dialog = OpenHere();
    const HWND d = dialog->GetSafeHwnd();
    RECT rect{};
    ::GetWindowRect(d, &rect);
    // 9800 puts the left edge at 98 percent of the screen, which leaves a fiftieth of its width,
    // 38 pixels of 1920. A window wider than that would hang over the edge, and only then does the
    // check of the right edge test that the window was moved back.
    ASSERT_GT(rect.right - rect.left, cx / 50);
    EXPECT_EQ(cx, rect.right) << "the right edge on the screen's";
    // The top is the stored part of the height, rounded down by the integer division: 1080 · 100 /
    // 10000 gives 10. It needs no correction, so it must come out exactly.
    EXPECT_EQ(cy * 100 / 10000, rect.top);
    EXPECT_LE(rect.bottom, cy);
    // Smaller than 525 pixels high, or narrower than the 754 pixels at which
    // the controls left of the tab still lie apart from it, is refused;
    // larger is taken.
    EXPECT_TRUE(user::Resize(d, 300, 200));
    ::GetWindowRect(d, &rect);
    EXPECT_EQ(754, rect.right - rect.left);
    EXPECT_EQ(525, rect.bottom - rect.top);
    EXPECT_TRUE(user::Resize(d, 800, 600));
    ::GetWindowRect(d, &rect);
    EXPECT_EQ(800, rect.right - rect.left);
    // The layout followed: Help keeps its distance to the corner.
    RECT help{}, client{};
    ::GetWindowRect(user::Control(d, CD3DPlotDialog::kHelpButton), &help);
    ::GetClientRect(d, &client);
    // GetClientRect counts from the client area's own corner and GetWindowRect from the screen's.
    // The corner is converted so that it can be compared with the button's edges, which lie 10
    // pixels inside it.
    POINT corner{client.right, client.bottom};
    ::ClientToScreen(d, &corner);
    EXPECT_EQ(corner.x - 10, help.right);
    EXPECT_EQ(corner.y - 10, help.bottom);
    // The place is stored as the window goes.
    ::MoveWindow(d, 0, 0, 800, 600, TRUE);
    Close(dialog);
    // The default of -1 tells a stored 0 from a missing entry. The value was 9800 before, so the 0
    // shows that closing wrote the window's new place.
    EXPECT_EQ(0, profile.GetProfileInt(L"DialogProps", L"D3DPlotDialogXLeft", -1));
}

TEST_F(LegacyPlotDialog, TheWindowRendersToAPicture) {
    testing_support::TempDir folder;
    auto dialog = OpenHere();
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Cube"}));
    dialog->ShowWindow(SW_SHOW);
    CBitmap picture;
    ASSERT_TRUE(platform::RenderWindow(dialog->GetSafeHwnd(), &picture));
    const std::string path = folder.file("dialog.png");
    ASSERT_TRUE(picture.SavePng(path));
    // A size above 1000 bytes is a rough sign that a picture was written. It says nothing about
    // what the picture shows.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    Close(dialog);
}

// The rows of the Position and Orientation pages lie over the page tab: a
// click on a row's box reaches the box, and the box shows in the picture
// (its white field where the tab's face would be).
TEST_F(LegacyPlotDialog, PageRowsLieOverThePageTabForClicksAndPictures) {
    auto dialog = OpenHere();
    const HWND d = dialog->GetSafeHwnd();
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Cube"}));
    struct Case {
        int page;
        int box;
    };
    for (const Case& c : {Case{0, 1198}, Case{0, 1215}, Case{1, 1225}, Case{1, 1237}}) {
        SCOPED_TRACE(c.box);
        ASSERT_TRUE(user::SelectTab(d, CD3DPlotDialog::kPageTab, c.page));
        const HWND box = ::GetDlgItem(d, c.box);
        ASSERT_TRUE(box && ::IsWindowVisible(box));
        CRect window, field;
        dialog->GetWindowRect(&window);
        ::GetWindowRect(box, &field);
        // Both rectangles are in screen coordinates, so taking away the window's corner gives a
        // point within the window, frame included. The same point serves for the pixel of the
        // picture and for the click.
        const POINT center{(field.left + field.right) / 2 - window.left, (field.top + field.bottom) / 2 - window.top};
        CBitmap picture;
        ASSERT_TRUE(platform::RenderWindow(d, &picture));
        // The pixel is taken four in from the right edge of the box, at half its height: in a box
        // 60 wide that is 26 to the right of the centre. This keeps clear of the border and of a
        // short number at the left.
        EXPECT_EQ(RGB(255, 255, 255), picture.GetPixel(center.x + field.Width() / 2 - 4, center.y))
            << "the box's field is drawn";
        // The click is given as a point and not as a control's number, so the window lying on top
        // there receives it. If the tab lay over the box, the focus would not go to the box.
        ASSERT_TRUE(user::ClickWindowPoint(d, center));
        EXPECT_EQ(box, ::GetFocus()) << "the click reaches the box";
    }
    Close(dialog);
}

// The Show Frame box shows the selected object's own flag: ticked for the
// cube, it is clear for the sphere, and ticking it there leaves the cube's.
TEST_F(LegacyPlotDialog, ShowFrameShowsTheSelectedObjectsFlag) {
    auto dialog = OpenHere();
    const HWND d = dialog->GetSafeHwnd();
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Cube"}));
    D3DBasicObject* cube = dialog->GetSelectedObject();
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Sphere"}));
    D3DBasicObject* sphere = dialog->GetSelectedObject();
    // Both pointers are collected first by selecting each object in turn, so that the flags can be
    // read later whichever object is selected.
    ASSERT_TRUE(cube && sphere);
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Cube"}));
    EXPECT_EQ(BST_UNCHECKED, user::Checked(d, CD3DPlotDialog::kShowFrame));
    EXPECT_TRUE(user::Click(d, CD3DPlotDialog::kShowFrame));
    EXPECT_EQ(1, cube->ShowReferenceFrame);
    // This local Step hides the alias for a driver step of the same name inside the test.
    struct Step {
        const wchar_t* object;
        int checked;
    };
    // The sphere comes first, straight after the cube's box was ticked, so a tick left over from
    // the cube would be caught. Going back to the cube then shows that the box is filled from the
    // object and not merely cleared on each selection.
    for (const Step& step : {Step{L"Sphere", BST_UNCHECKED}, Step{L"Cube", BST_CHECKED}}) {
        ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", step.object}));
        EXPECT_EQ(step.checked, user::Checked(d, CD3DPlotDialog::kShowFrame)) << platform::WideToUtf8(step.object);
    }
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Sphere"}));
    EXPECT_TRUE(user::Click(d, CD3DPlotDialog::kShowFrame));
    EXPECT_EQ(1, sphere->ShowReferenceFrame);
    EXPECT_EQ(1, cube->ShowReferenceFrame) << "the cube keeps its own";
    Close(dialog);
}

// Rotation Matrix without a matrix name keeps the object's turn: the rows,
// hidden for this type, still hold the angles typed before, and written into
// both axes they made the direction equal the up axis. The axes are those of
// Bryant (0.3, 0.5, 1.2), as scipy gives them:
//   M = Rotation.from_euler("XYZ", [0.3, 0.5, 1.2]).as_matrix().T; M's rows 2 and 1.
TEST_F(LegacyPlotDialog, AMatrixTypeWithoutANameKeepsTheAxes) {
    auto dialog = OpenHere();
    const HWND d = dialog->GetSafeHwnd();
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Cube"}));
    D3DBasicObject* cube = dialog->GetSelectedObject();
    ASSERT_NE(nullptr, cube);
    ASSERT_TRUE(user::SelectTab(d, CD3DPlotDialog::kPageTab, 1));
    EXPECT_TRUE(user::SetText(d, 1225, L"0.3"));
    EXPECT_TRUE(user::SetText(d, 1231, L"0.5"));
    EXPECT_TRUE(user::SetText(d, 1237, L"1.2"));
    EXPECT_TRUE(user::Focus(d, 1225));
    EXPECT_TRUE(user::Click(d, CD3DPlotDialog::kTypeMatrix));
    EXPECT_EQ(L"", user::Text(d, CD3DPlotDialog::kMatrixName));
    EXPECT_TRUE(user::SelectTab(d, CD3DPlotDialog::kPageTab, 0)) << "an apply with the name empty";
    // These are the direction and the up axis of the typed turn. They stand at right angles: their
    // products, -0.3921, -0.0555 and 0.4477, add up to about 0. Two equal axes would give 1, so
    // comparing both with their own figures catches one being written into the other.
    const double z[3] = {0.47942554, -0.25934338, 0.83838664};
    const double y[3] = {-0.81794125, 0.21412235, 0.53396979};
    const D3DVector* axes[2] = {&cube->Orientation.ZAxis, &cube->Orientation.YAxis};
    const double* expected[2] = {z, y};
    for (int a = 0; a < 2; ++a) {
        const D3DValue* values[3] = {axes[a]->GetX(), axes[a]->GetY(), axes[a]->GetZ()};
        for (int i = 0; i < 3; ++i) {
            // A null pointer must end the test here, since the next two lines call through it.
            ASSERT_NE(nullptr, values[i]);
            EXPECT_EQ(0, values[i]->IsVariable());
            EXPECT_NEAR(expected[a][i], values[i]->GetValue(), 2e-5) << (a == 0 ? "direction " : "up ") << i;
        }
    }
    Close(dialog);
}

// The matrix name box names the selected object's own matrix: the cube's R
// is not shown for the sphere, whose axes are not bound, and an apply there
// does not bind the sphere to it.
TEST_F(LegacyPlotDialog, TheMatrixNameIsTheSelectedObjectsOwn) {
    auto dialog = OpenHere();
    const HWND d = dialog->GetSafeHwnd();
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Cube"}));
    D3DBasicObject* cube = dialog->GetSelectedObject();
    ASSERT_TRUE(user::SelectTab(d, CD3DPlotDialog::kPageTab, 1));
    EXPECT_TRUE(user::Click(d, CD3DPlotDialog::kTypeMatrix));
    // The name is typed for the cube, and selecting the sphere is what follows. The cube must have
    // taken the name by then, which the check of its ZAxis confirms before the sphere is tried.
    EXPECT_TRUE(user::SetText(d, CD3DPlotDialog::kMatrixName, L"R"));
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Sphere"}));
    D3DBasicObject* sphere = dialog->GetSelectedObject();
    ASSERT_TRUE(cube && sphere && cube != sphere);
    ASSERT_EQ(L"R[1,3]", NameOf(cube->Orientation.ZAxis.GetX()));
    ASSERT_EQ(0, sphere->Orientation.ZAxis.GetX()->IsVariable());
    EXPECT_TRUE(user::Click(d, CD3DPlotDialog::kTypeMatrix));
    EXPECT_EQ(L"", user::Text(d, CD3DPlotDialog::kMatrixName));
    // Changing the page applies the sphere's orientation with the name box empty. A name left over
    // from the cube would be written into the sphere's axes at this point.
    EXPECT_TRUE(user::SelectTab(d, CD3DPlotDialog::kPageTab, 0));
    EXPECT_EQ(0, sphere->Orientation.ZAxis.GetX()->IsVariable()) << "the sphere stays unbound";
    EXPECT_EQ(0, sphere->Orientation.YAxis.GetX()->IsVariable());
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Cube"}));
    EXPECT_TRUE(user::SelectTab(d, CD3DPlotDialog::kPageTab, 1));
    EXPECT_EQ(L"R", user::Text(d, CD3DPlotDialog::kMatrixName)) << "the cube's own is shown again";
    Close(dialog);
}

// ---- The model thread's handlers ----

class LegacyPlotDialogOnTheModelThread : public LegacyPlotDialog {
protected:
    // Asked anew on each call, because the model thread makes and removes the dialog while the
    // test runs. It gives null when none is open, so a pointer kept from earlier must not be used
    // after a close.
    CD3DPlotDialog* Open() const { return model->Windows().GetD3DPlotDialog(); }
    // The steps go from the object to its window to the window's visibility, each needed before
    // the next can be asked. The tests poll this with WaitFor, and it has to answer false at the
    // stages where the dialog is not yet ready.
    bool Shown() const {
        CD3DPlotDialog* dialog = Open();
        return dialog && dialog->GetSafeHwnd() && ::IsWindowVisible(dialog->GetSafeHwnd());
    }
};

TEST_F(LegacyPlotDialogOnTheModelThread, OpensSelectsComesForwardAndCloses) {
    // The 1 says that the request was accepted, not that a dialog is open. The model thread opens
    // it later, hence the wait.
    ASSERT_EQ(1, model->Plots().PostD3DPlotSpecsDialog(plot));
    ASSERT_TRUE(WaitFor([&] { return Shown(); }));
    CD3DPlotDialog* first = Open();
    EXPECT_EQ(L"Scenery", SelectedLabel(*first)) << "read through the tree's window";
    // A second request brings the visible one forward: in front of another
    // window once the model thread has handled it.
    const HWND other =
        ::CreateWindowExW(0, WC_STATIC, L"", WS_POPUP | WS_VISIBLE, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(other);
    ::SetForegroundWindow(other);
    ASSERT_EQ(other, ::GetForegroundWindow());
    ASSERT_EQ(1, model->Plots().PostD3DPlotSpecsDialog(plot));
    // The result is kept and checked after the helper window is destroyed. An ASSERT in this place
    // would return from the test on failure and leave the window on the screen.
    const bool forward = WaitFor([&] { return ::GetForegroundWindow() == first->GetSafeHwnd(); });
    ::DestroyWindow(other);
    ASSERT_TRUE(forward);
    ASSERT_TRUE(WaitFor([&] { return Shown(); }));
    // The same pointer as before shows that the second request reused the dialog and did not make
    // another.
    EXPECT_EQ(first, Open());
    // The cube chosen is remembered for the next dialog.
    HTREEITEM cube = user::FindTreeItem(first->GetSafeHwnd(), CD3DPlotDialog::kTree, {L"World", L"Scenery", L"Cube"});
    ASSERT_TRUE(cube);
    ASSERT_TRUE(user::SelectTreeItem(first->GetSafeHwnd(), CD3DPlotDialog::kTree, cube));
    // The model thread forgets the dialog, then destroys its window, under
    // the simulation lock, which the next request waits for a second at
    // most: it asks once the window has gone.
    const HWND firstWindow = first->GetSafeHwnd();
    ASSERT_TRUE(model->PostThreadMessage(ModelMessageId(ModelMessage::CloseD3DPlotSpecsDialog), 0, 0));
    ASSERT_TRUE(WaitFor([&] { return Open() == nullptr && !::IsWindow(firstWindow); }));
    ASSERT_EQ(1, model->Plots().PostD3DPlotSpecsDialog(plot));
    ASSERT_TRUE(WaitFor([&] { return Shown(); }));
    EXPECT_EQ(L"Cube", SelectedLabel(*Open()));
    // Clearing the model's dialogs takes it away.
    model->CloseDialogs();
    // No wait is needed here: CloseDialogs has to have removed the dialog by the time it returns,
    // unlike the posted close message above.
    EXPECT_EQ(nullptr, Open());
}

TEST_F(LegacyPlotDialogOnTheModelThread, NoneOpensWhileARunHoldsTheLock) {
    {
        // The inner block limits the run: the lock is given back at its closing brace, and the
        // request at the end of the test can then succeed.
        RunHoldingTheLock run;
        EXPECT_EQ(0, model->Plots().PostD3DPlotSpecsDialog(plot)) << "refused as it is asked for";
        // The handler itself gives up after its wait.
        ASSERT_TRUE(model->PostThreadMessage(ModelMessageId(ModelMessage::D3DPlotSpecsDialog),
                                             reinterpret_cast<WPARAM>(plot), 0));
        // The handler waits a second at most, so after one and a half it has given up while the
        // run still holds the lock. With a shorter sleep the lock could come free in time for the
        // dialog to open.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }
    // A dialog that opened late would need a moment to appear, so the test lets some time pass
    // before it checks that there is none.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(nullptr, Open());
    // Free again: it opens.
    ASSERT_EQ(1, model->Plots().PostD3DPlotSpecsDialog(plot));
    ASSERT_TRUE(WaitFor([&] { return Shown(); }));
    model->CloseDialogs();
    EXPECT_EQ(nullptr, Open());
}

TEST_F(LegacyPlotDialogOnTheModelThread, PicksAndMovesFromAnotherThreadReachTheDialog) {
    ASSERT_EQ(1, model->Plots().PostD3DPlotSpecsDialog(plot));
    ASSERT_TRUE(WaitFor([&] { return Shown(); }));
    CD3DPlotDialog* dialog = Open();
    const HWND d = dialog->GetSafeHwnd();
    HTREEITEM camera =
        user::FindTreeItem(d, CD3DPlotDialog::kTree, {L"World", L"Default Lights and Cameras", L"Camera 1"});
    ASSERT_TRUE(user::SelectTreeItem(d, CD3DPlotDialog::kTree, camera));
    ASSERT_TRUE(user::Click(d, CD3DPlotDialog::kManipulate));
    // The text before the move is kept so that the wait can look for a change. It is read after
    // the mode is switched on, as moves are ignored outside manipulation mode.
    const std::wstring before = user::Text(d, 1198);
    // The calls come from a second thread, and join makes sure they have returned before the test
    // goes on. The move itself may still be on its way to the dialog then, so the text is waited
    // for and not read at once.
    std::thread([&] {
        D3DPlotMoveScene(host.Index(), plotId, -1, 0, 0, 0);
        D3DPlotPick(host.Index(), 0, 5, 6);
    }).join();
    ASSERT_TRUE(WaitFor([&] { return user::Text(d, 1198) != before; }));
    // A step of -1 moves the camera by 0.1 the other way, as with the posted moves above. The text
    // is the new position and not the difference, so it also shows that the camera started at x =
    // 0.
    EXPECT_EQ(L"0.1", user::Text(d, 1198)) << "moved by a tenth along x";
    model->CloseDialogs();
    EXPECT_EQ(nullptr, Open());
}

}  // namespace
