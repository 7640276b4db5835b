// The GL plot dialog through the UI driver on a host model whose GL plot
// shows a fixture scene: opening on the model thread (the start object, the
// same plot kept, another plot recreated in place), the object tree's items
// and pictures and its operations, loading and applying the selected object
// (locks, cameras; a selected camera becomes the window's), the Bryant to
// Euler switch's converted numbers, the right-click object menu, the
// placement, the minimum size, the mouse and camera messages from other
// threads, and renderings at two sizes.

#include "GLPlotDialogTest.h"

#include <algorithm>
#include <cmath>

#include "model/ModelWindows.h"
#include "scene/GLManager.h"
#include "testing/DialogLayoutCheck.h"
#include "testing/MenuLines.h"

namespace {

using namespace gl_plot_dialog_test;

TEST_F(GLPlotDialogTest, TheTreeShowsTheListedObjectsWithTheirKindsPictures) {
    HWND d = OpenHere();
    ASSERT_TRUE(d);
    CGLTreeCtrl& tree = dialog->GetObjectTree();
    HTREEITEM top = tree.GetRootItem();
    ASSERT_NE(nullptr, top);
    EXPECT_NE(0u, tree.GetItemState(top, TVIS_EXPANDED) & TVIS_EXPANDED) << "the top item is expanded";
    EXPECT_NE(nullptr, Item(d, {L"Scenery"}));
    struct Case {
        const wchar_t* name;
        int image;
    } cases[] = {{L"Block", 8}, {L"Arrow", 26}, {L"Coil", 0}, {L"Eye", 4}, {L"Lamp", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HTREEITEM item = Item(d, {L"robot", c.name});
        ASSERT_NE(nullptr, item);
        int image = -1, selected = -1;
        tree.GetItemImage(item, image, selected);
        EXPECT_EQ(c.image, image);
        EXPECT_EQ(c.image + 1, selected);
    }
    // The arrow's shaft and head are internal parts without items.
    EXPECT_EQ(nullptr, tree.GetChildItem(Item(d, {L"robot", L"Arrow"})));
    // Kinds without an object here: both file kinds share a pair, unknown
    // kinds take the frame's.
    const int kinds[][2] = {{1, 6}, {2, 6}, {5, 12}, {6, 14}, {7, 16}, {9, 20}, {10, 22}, {12, 24}, {16, 0}, {-1, 0}};
    for (const auto& k : kinds) {
        int image = -1, selected = -1;
        CGLTreeCtrl::KindImages(k[0], &image, &selected);
        EXPECT_EQ(k[1], image) << "kind " << k[0];
        EXPECT_EQ(k[1] + 1, selected) << "kind " << k[0];
    }
    EXPECT_EQ(30, dialog->GetImageList()->GetImageCount());
}

TEST_F(GLPlotDialogTest, TreeOperations) {
    HWND d = OpenHere();
    CGLTreeCtrl& tree = dialog->GetObjectTree();
    GLBasicObject* block = reinterpret_cast<GLBasicObject*>(tree.GetItemData(Item(d, {L"robot", L"Block"})));
    ASSERT_NE(nullptr, block);

    // Names: the first in display order, letter case counts.
    tree.SelectObjectByName(MyString(L"block"));
    EXPECT_EQ(L"Scenery", SelectedName(dialog)) << "a name in other letters finds nothing";
    tree.SelectObjectByName(MyString(L"Block"));
    EXPECT_EQ(block, tree.GetSelectedObject());
    EXPECT_EQ(block, dialog->GetSelectedObject()) << "the dialog follows the tree's selection";

    // Inserting: nothing selected refuses; otherwise after the last child.
    tree.SelectItem(nullptr);
    EXPECT_FALSE(tree.InsertUnderSelection(block));
    ASSERT_TRUE(Select(d, {L"robot"}));
    const UINT count = tree.GetCount();
    EXPECT_TRUE(tree.InsertUnderSelection(block));
    EXPECT_EQ(count + 1, tree.GetCount());
    HTREEITEM added = tree.GetSelectedItem();
    EXPECT_EQ(block, tree.GetSelectedObject());
    EXPECT_EQ(nullptr, tree.GetNextSiblingItem(added)) << "the new item is the last child";
    EXPECT_EQ(Item(d, {L"robot"}), tree.GetParentItem(added));

    // Rebuilding a middle child moves it last and keeps it selected.
    ASSERT_TRUE(Select(d, {L"robot", L"Arrow"}));
    GLBasicObject* arrow = tree.GetSelectedObject();
    tree.RebuildSelectedItem();
    EXPECT_EQ(arrow, tree.GetSelectedObject());
    EXPECT_EQ(nullptr, tree.GetNextSiblingItem(tree.GetSelectedItem()));
    // Rebuilding the top item rebuilds the tree: expanded, nothing selected.
    tree.SelectItem(tree.GetRootItem());
    tree.RebuildSelectedItem();
    EXPECT_EQ(nullptr, tree.GetSelectedItem());
    EXPECT_EQ(count, tree.GetCount());

    // Deleting: the top item is refused with the message; another item goes
    // after its parent was selected.
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    {
        platform::UiDriverScope scope(&driver);
        tree.SelectItem(tree.GetRootItem());
        EXPECT_FALSE(tree.DeleteSelectedObject());
    }
    ASSERT_EQ(1u, driver.Events().size());
    EXPECT_EQ(L"Cannot delete the top frame", driver.Events()[0].text);
    ASSERT_TRUE(Select(d, {L"robot", L"Coil"}));
    EXPECT_TRUE(tree.DeleteSelectedObject());
    EXPECT_EQ(L"robot", SelectedName(dialog));
    EXPECT_EQ(nullptr, Item(d, {L"robot", L"Coil"}));
    tree.FillTree(nullptr);
    EXPECT_EQ(0u, tree.GetCount());
    EXPECT_EQ(nullptr, tree.GetSelectedItem());
}

TEST_F(GLPlotDialogTest, LockStatesReachTheOldObjectOnChangesAndCloseButNotOnEscape) {
    HWND d = OpenHere();
    const int xl = 1344, yl = 1345, xp = 1347, yy = 1348, zr = 1349;
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    EXPECT_EQ(std::vector<int>(6, 0), Locks(dialog));
    // A selection change applies to the object left.
    user::Click(d, xl);
    user::Click(d, zr);
    ASSERT_TRUE(Select(d, {L"robot", L"Eye"}));
    EXPECT_EQ(std::vector<int>(6, 0), Locks(dialog)) << "the camera has its own locks";
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    EXPECT_EQ((std::vector<int>{1, 0, 0, 0, 0, 1}), Locks(dialog));
    // A page change applies as well.
    user::Click(d, yl);
    ASSERT_TRUE(user::SelectTab(d, CGLPlotDialog::kMainTab, 2));
    EXPECT_EQ(2, dialog->GetCurrentTab());
    EXPECT_TRUE(user::IsVisible(d, CGLPlotDialog::kObjectInfo));
    ASSERT_TRUE(Select(d, {L"robot", L"Eye"}));
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    EXPECT_EQ((std::vector<int>{1, 1, 0, 0, 0, 1}), Locks(dialog));
    // Close applies and hides.
    user::Click(d, xp);
    user::Click(d, IDOK);
    EXPECT_FALSE(::IsWindowVisible(d));
    dialog->ShowWindow(SW_SHOW);
    ASSERT_TRUE(Select(d, {L"robot", L"Eye"}));
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    EXPECT_EQ((std::vector<int>{1, 1, 0, 1, 0, 1}), Locks(dialog));
    // A lock button applies at once. Escape and the close box drop what was
    // typed and not applied: a dialog opened afresh starts with the
    // remembered object as it is.
    user::Click(d, yy);
    ASSERT_TRUE(user::SelectTab(d, CGLPlotDialog::kMainTab, 0));
    for (int closeBox : {0, 1}) {
        SCOPED_TRACE(closeBox);
        ASSERT_TRUE(user::SetText(d, 1198, L"7"));
        if (closeBox) user::Close(d);
        else ::SendMessageW(d, WM_COMMAND, IDCANCEL, 0);
        EXPECT_FALSE(::IsWindowVisible(d));
        delete dialog;
        dialog = nullptr;
        d = OpenHere();
        EXPECT_EQ(L"Block", SelectedName(dialog)) << "the remembered object";
        EXPECT_EQ((std::vector<int>{1, 1, 0, 1, 1, 1}), Locks(dialog));
        EXPECT_DOUBLE_EQ(0.0, dialog->GetSelectedObject()->GetPosition().GetX());
    }
}

TEST_F(GLPlotDialogTest, NextCameraSelectsTheActiveCameraInTheTree) {
    HWND d = OpenHere();
    ASSERT_TRUE(Select(d, {L"robot", L"Eye"}));
    EXPECT_EQ(L"Eye", SelectedName(dialog));
    ::SendMessageW(d, CGLPlotDialog::NextCameraMessage(), 0, 0);
    ASSERT_NE(nullptr, dialog->GetSelectedObject());
    EXPECT_EQ(14, dialog->GetSelectedObject()->GetKind()) << "a camera is selected";
}

TEST_F(GLPlotDialogTest, OpensOnTheModelThreadWithSceneryOrTheRememberedObject) {
    // Another GL plot for the reopening case.
    const int otherId = CreateGLPlot(host.Index());
    ASSERT_GE(otherId, 0);
    Plot* other = PlotManagerGetGLPlot(handle, otherId);

    ASSERT_EQ(1, model->Plots().PostGLPlotSpecsDialog(plot));
    ASSERT_TRUE(WaitFor([&] { return model->Windows().GetGLPlotDialogWindow() && ::IsWindowVisible(model->Windows().GetGLPlotDialogWindow()); }));
    HWND d = model->Windows().GetGLPlotDialogWindow();
    CGLPlotDialog* first = model->Windows().GetGLPlotDialog();
    EXPECT_NE(::GetCurrentThreadId(), ::GetWindowThreadProcessId(d, nullptr)) << "the model thread owns it";
    EXPECT_EQ(L"Scenery", SelectedName(first));
    EXPECT_TRUE(model->Experiment().IsDirty());

    // The model remembers the selection; the same plot keeps the dialog.
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    ASSERT_EQ(1, model->Plots().PostGLPlotSpecsDialog(plot));
    std::atomic<bool> reached{false};
    std::thread([&] {
        model->Animations().RedrawGLPlots(-1);
        reached = true;
    }).join();
    EXPECT_EQ(first, model->Windows().GetGLPlotDialog());

    // Moved, then another plot: a new dialog where the old one was, starting
    // with the remembered object.
    ::SetWindowPos(d, nullptr, 120, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ASSERT_EQ(1, model->Plots().PostGLPlotSpecsDialog(other));
    ASSERT_TRUE(WaitFor([&] { return model->Windows().GetGLPlotDialogWindow() && model->Windows().GetGLPlotDialogWindow() != d; }));
    HWND again = model->Windows().GetGLPlotDialogWindow();
    RECT rect{};
    ::GetWindowRect(again, &rect);
    EXPECT_NEAR(120, rect.left, 1);
    EXPECT_NEAR(90, rect.top, 1);
    EXPECT_EQ(other, model->Windows().GetGLPlotDialog()->GetPlot());

    // A close message destroys it.
    EXPECT_EQ(1, model->Animations().CloseGLPlotDialogFor(-1));
    ASSERT_TRUE(WaitFor([&] { return model->Windows().GetGLPlotDialog() == nullptr; }));
}

TEST_F(GLPlotDialogTest, PlacementKeepsTheSizeAndStaysOnTheScreen) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        int left, top;           // stored, in 1/10000 of the screen
        int expectLeft, expectTop;  // -1: at the screen's far edge
    } cases[] = {{1000, 2000, width / 10, height / 5}, {-300, -5, 0, 0}, {9900, 9900, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        platform::AppProfile& profile = SimulatorProfile();
        profile.WriteProfileInt(L"DialogProps", L"GLPlotDialogXLeft", c.left);
        profile.WriteProfileInt(L"DialogProps", L"GLPlotDialogYTop", c.top);
        HWND d = OpenHere();
        RECT rect{};
        ::GetWindowRect(d, &rect);
        EXPECT_GE(rect.right - rect.left, CGLPlotDialog::kMinimumSize - 200);
        EXPECT_EQ(c.expectLeft < 0 ? width - (rect.right - rect.left) : c.expectLeft, rect.left);
        EXPECT_EQ(c.expectTop < 0 ? height - (rect.bottom - rect.top) : c.expectTop, rect.top);
        // Destroying stores the place in 1/10000 of the screen.
        dialog->DestroyWindow();
        EXPECT_EQ(static_cast<int>(rect.left) * 10000 / width,
                  profile.GetProfileInt(L"DialogProps", L"GLPlotDialogXLeft", -1));
        delete dialog;
        dialog = nullptr;
    }
}

TEST_F(GLPlotDialogTest, KeepsItsMinimumSizeAndRendersAtTwoSizes) {
    HWND d = OpenHere();
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    ASSERT_TRUE(user::Resize(d, 300, 200));
    RECT rect{};
    ::GetWindowRect(d, &rect);
    // 525 pixels high; 700 wide, where the check boxes left of the tab and
    // the lock buttons still lie apart.
    EXPECT_EQ(700, rect.right - rect.left);
    EXPECT_EQ(CGLPlotDialog::kMinimumSize, rect.bottom - rect.top);
    for (int size : {0, 1}) {
        SCOPED_TRACE(size);
        if (size == 1) {
            ASSERT_TRUE(user::Resize(d, 760, 600));
        }
        CBitmap image;
        ASSERT_TRUE(platform::RenderWindow(d, &image));
        const std::string name = size == 0 ? "gl_plot_dialog_small.png" : "gl_plot_dialog_large.png";
        EXPECT_TRUE(image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, name), 300));
    }
}

// Dragged down to its minimum size and between, with each page of the main
// tab shown, the controls stay whole inside the dialog and apart.
TEST_F(GLPlotDialogTest, EveryControlStaysWholeAndApartDownToTheMinimumSize) {
    HWND d = OpenHere();
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    const SIZE designed = testing_support::WindowSize(d);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(user::SelectTab(d, CGLPlotDialog::kMainTab, page));
        EXPECT_EQ(std::vector<std::string>{}, testing_support::LayoutFaults(d));
        EXPECT_EQ(std::vector<std::string>{}, testing_support::LayoutFaultsWhileResized(d, designed));
    }
}

// A stored place of an older, smaller size gives no dialog below its
// minimum size.
TEST_F(GLPlotDialogTest, AStoredSmallerPlacementKeepsTheMinimumSize) {
    platform::AppProfile& profile = SimulatorProfile();
    for (const wchar_t* key : {L"GLPlotDialogXLeft", L"GLPlotDialogYTop"}) profile.WriteProfileInt(L"DialogProps", key, 100);
    for (const wchar_t* key : {L"GLPlotDialogXRight", L"GLPlotDialogYBottom"}) profile.WriteProfileInt(L"DialogProps", key, 200);
    HWND d = OpenHere();
    const SIZE size = testing_support::WindowSize(d);
    EXPECT_GE(size.cx, CGLPlotDialog::kMinimumSize);
    EXPECT_GE(size.cy, CGLPlotDialog::kMinimumSize);
}

TEST(GLPlotDialogWords, ACoordinateAbove32000IsNegative) {
    const int words[][2] = {{0, 0}, {32000, 32000}, {32001, -33535}, {65535, -1}};
    for (const auto& w : words) EXPECT_EQ(w[1], CGLPlotDialog::SceneMoveCoordinate(static_cast<unsigned>(w[0])));
}

TEST_F(GLPlotDialogTest, MouseMessagesFromOtherThreadsReachThePlot) {
    HWND d = OpenHere();
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    dialog->SetMoveSetting(1);
    // Posted from another thread while the plot is drawn there.
    std::thread([&] {
        for (int i = 0; i < 5; ++i) {
            ::PostMessageW(d, Move3DObjectMessage(), 1, PackScenePoint(65535, 3));
            ::PostMessageW(d, CGLPlotDialog::LeftMouseMoveMessage(), 0, PackScenePoint(20 + i, 30));
            PlotManagerDrawPlot(handle, plotId);
        }
    }).join();
    PumpMessages();
    MyPoint last;
    static_cast<GLPlot*>(plot->AsGLPlot())->GetLastMousePoint(last);
    EXPECT_EQ(24, last.x);
    EXPECT_EQ(30, last.y);
}

// Two models, each with its plot: drags from two threads reach each model's
// own scene-move handler, bound to its own plot.
TEST_F(GLPlotDialogTest, TwoModelsDraggingThroughTheirHandlersStayApart) {
    host::HostModel second{L"gldialog2"};
    ASSERT_TRUE(second.Valid());
    Model* other = GetModelFromIndex(second.Index()).get();
    const int otherPlotId = CreateGLPlot(second.Index());
    ASSERT_GE(otherPlotId, 0);
    Plot* otherPlot = PlotManagerGetGLPlot(other->GetPlotManagerIndex(), otherPlotId);
    // A drag before the model thread made its handler is dropped.
    D3DPlotMoveScene(second.Index(), otherPlotId, 1, 1, 1, 0);
    EXPECT_EQ(nullptr, other->Windows().GetSceneMoveHandler());
    for (Model* m : {model, other})
        m->PostThreadMessage(ModelMessageId(ModelMessage::RegisterGLWindowHandle), 0, 0);
    ASSERT_TRUE(WaitFor([&] { return model->Windows().GetSceneMoveHandler() && other->Windows().GetSceneMoveHandler(); }));
    CGLPlotDialog* mine = model->Windows().GetSceneMoveHandler();
    CGLPlotDialog* theirs = other->Windows().GetSceneMoveHandler();
    EXPECT_NE(mine, theirs);
    EXPECT_NE(::GetCurrentThreadId(), ::GetWindowThreadProcessId(mine->GetSafeHwnd(), nullptr));
    // A drag that finds the simulation lock held past the idle time-out is
    // dropped by design (a busy machine makes that happen), so each thread
    // sends its next drag once the previous one has arrived, and sends a
    // drag again that has not arrived after a long wait.
    auto drag = [](int index, int id, int count, int flags, int c, int d, CGLPlotDialog* handler) {
        for (int i = 0; i < count; ++i) {
            for (int attempt = 0; attempt < 5 && handler->GetSceneMoveCount() <= i; ++attempt) {
                D3DPlotMoveScene(index, id, i, flags, c, d);
                WaitFor([&] { return handler->GetSceneMoveCount() > i; }, std::chrono::seconds(10));
            }
        }
    };
    std::thread a([&] { drag(host.Index(), plotId, 20, 1, 1, 0, mine); });
    std::thread b([&] { drag(second.Index(), otherPlotId, 30, 2, 0, 1, theirs); });
    a.join();
    b.join();
    ASSERT_TRUE(WaitFor([&] { return mine->GetSceneMoveCount() == 20 && theirs->GetSceneMoveCount() == 30; }));
    {
        // The handlers' plots are set and read under the simulation lock.
        SimulationLock lock;
        ASSERT_TRUE(lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
        EXPECT_EQ(plot, mine->GetPlot());
        EXPECT_EQ(otherPlot, theirs->GetPlot());
    }
    EXPECT_EQ(WPARAM(1), mine->GetLastSceneMoveFlags());
    EXPECT_EQ(WPARAM(2), theirs->GetLastSceneMoveFlags());
    // Closing the dialogs destroys the handler.
    other->CloseDialogs();
    EXPECT_EQ(nullptr, other->Windows().GetSceneMoveHandler());
}

TEST_F(GLPlotDialogPages, ChooserAnswersGiveNamesAndKinds) {
    HWND d = OpenHere();
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    struct Case {
        const char* what;
        int variableRadio, button;  // the row's "Variable :" radio and its "Choose Variable" button
        const wchar_t* name;
        int rows, columns;
        std::vector<std::wstring> names;  // X, Y, Z afterwards
        std::vector<int> kinds;
        bool refused;
    } cases[] = {
        {"a 3 x 1 vector on X spreads", 1197, 1200, L"v", 3, 1, {L"v[1]", L"v[2]", L"v[3]"}, {0, 0, 0}, false},
        {"a 1 x 3 row vector is refused", 1206, 1209, L"r", 1, 3, {L"v[1]", L"v[2]", L"v[3]"}, {0, 0, 0}, true},
        {"one element names one row", 1201, 1214, L"A[1,2]", 0, 0, {L"v[1]", L"v[2]", L"A[1,2]"}, {0, 0, 0}, false},
        {"a 4 x 4 matrix is refused", 1197, 1200, L"M", 4, 4, {L"v[1]", L"v[2]", L"A[1,2]"}, {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(user::Click(d, c.variableRadio));
        g_chooser.name = c.name;
        g_chooser.rows = c.rows;
        g_chooser.columns = c.columns;
        platform::ScriptedUiDriver driver;
        driver.MessageBox(IDOK);
        {
            platform::UiDriverScope scope(&driver);
            ASSERT_TRUE(user::Click(d, c.button));
        }
        EXPECT_EQ(c.refused ? 1u : 0u, driver.Events().size());
        if (c.refused && !driver.Events().empty()) {
            EXPECT_EQ(L"Cannot select matrix or vector of incorrect size", driver.Events()[0].text);
            EXPECT_EQ(L"Veltra Warning", driver.Events()[0].caption);
        }
        const ValueTriple& page = dialog->GetPositionPage();
        GLVector& position = Block(d)->GetPosition();
        GLValue* parts[3] = {position.GetXValue(), position.GetYValue(), position.GetZValue()};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(c.names[i], std::wstring(page.rows[i].name.GetString())) << i;
            EXPECT_EQ(c.kinds[i], page.rows[i].kind) << i;
            EXPECT_EQ(c.names[i], Bound(parts[i])) << "the object's component " << i;
        }
    }
    // A cancelled chooser changes nothing.
    g_chooser.result = 0;
    ASSERT_TRUE(user::Click(d, 1200));
    EXPECT_EQ(L"v[1]", Bound(Block(d)->GetPosition().GetXValue()));
    // Value again: the component is a constant of the typed number.
    ASSERT_TRUE(user::Click(d, 1196));
    ASSERT_TRUE(user::SetText(d, 1198, L"2.5"));
    ASSERT_TRUE(user::Focus(d, 1208));
    EXPECT_EQ(0, Block(d)->GetPosition().GetXValue()->IsVariable());
    EXPECT_DOUBLE_EQ(2.5, Block(d)->GetPosition().GetX());
}

TEST_F(GLPlotDialogPages, TheOrientationTypesAndTheRotationMatrix) {
    HWND d = OpenHere();
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    ASSERT_TRUE(user::SelectTab(d, CGLPlotDialog::kMainTab, 1));
    EXPECT_EQ(1, dialog->GetOrientationType()) << "objects start with Bryant angles";
    // The Euler-parameter kind starts at none, its boxes disabled.
    EXPECT_EQ(-1, dialog->GetEulerParameterRow().kind);
    EXPECT_FALSE(user::IsEnabled(d, 1242));
    EXPECT_FALSE(user::IsEnabled(d, 1244));
    EXPECT_TRUE(user::IsVisible(d, 1220));
    EXPECT_FALSE(user::IsVisible(d, 1458));

    // X bound to s, Y a number; Bryant to Euler keeps the binding.
    ASSERT_TRUE(user::Click(d, 1221));
    g_chooser.name = L"s";
    ASSERT_TRUE(user::Click(d, 1224));
    ASSERT_TRUE(user::SetText(d, 1231, L"0.5"));
    ASSERT_TRUE(user::Focus(d, 1237));
    GLOrientation& orientation = Block(d)->GetOrientation();
    EXPECT_EQ(L"s", Bound(orientation.GetAngles().GetXValue()));
    EXPECT_DOUBLE_EQ(0.5, orientation.GetAngles().GetY());
    ASSERT_TRUE(user::Click(d, 1217));
    EXPECT_EQ(2, orientation.GetOrientationType());
    EXPECT_EQ(2, dialog->GetOrientationType());
    EXPECT_EQ(L"s", Bound(orientation.GetAngles().GetXValue())) << "the angles keep their objects";
    EXPECT_EQ(L"s", std::wstring(dialog->GetOrientationPage().rows[0].name.GetString()));

    // The rotation matrix: an empty name only sets the kinds to Value.
    ASSERT_TRUE(user::Click(d, 1247));
    EXPECT_EQ(4, orientation.GetOrientationType());
    EXPECT_TRUE(user::IsVisible(d, 1458));
    EXPECT_FALSE(user::IsVisible(d, 1220));
    ASSERT_TRUE(user::SetText(d, 1458, L"M"));
    ASSERT_TRUE(user::SelectTab(d, CGLPlotDialog::kMainTab, 0));
    const wchar_t* direction[3] = {L"M[1,3]", L"M[2,3]", L"M[3,3]"};
    const wchar_t* up[3] = {L"M[1,2]", L"M[2,2]", L"M[3,2]"};
    GLVector& z = orientation.GetDirection();
    GLVector& y = orientation.GetUp();
    GLValue* zs[3] = {z.GetXValue(), z.GetYValue(), z.GetZValue()};
    GLValue* ys[3] = {y.GetXValue(), y.GetYValue(), y.GetZValue()};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(direction[i], Bound(zs[i]));
        EXPECT_EQ(up[i], Bound(ys[i]));
    }
    ASSERT_TRUE(user::SelectTab(d, CGLPlotDialog::kMainTab, 1));
    EXPECT_EQ(L"M", std::wstring(dialog->GetMatrixVariable().GetString())) << "read back bare";
}

TEST_F(GLPlotDialogPages, AnObjectThatDoesNotTurnHidesTheGroupsButShowsTheMatrixBox) {
    HWND d = OpenHere();
    // The top frame neither moves nor turns.
    ASSERT_TRUE(user::SelectTreeItem(d, CGLPlotDialog::kObjectTree, dialog->GetObjectTree().GetRootItem()));
    EXPECT_FALSE(user::IsVisible(d, 1203)) << "no position groups";
    ASSERT_TRUE(user::SelectTab(d, CGLPlotDialog::kMainTab, 1));
    for (int id : {1219, 1220, 1226, 1232, 1238}) EXPECT_FALSE(user::IsVisible(d, id)) << id;
    ::SendMessageW(d, WM_COMMAND, MAKEWPARAM(1247, BN_CLICKED), 0);
    EXPECT_TRUE(user::IsVisible(d, 1458));
    EXPECT_TRUE(user::IsVisible(d, 1512));
    EXPECT_FALSE(user::IsVisible(d, 1220));
}

TEST_F(GLPlotDialogPages, TheEulerParameterRotationTakesSingleNumbersOnly) {
    HWND d = OpenHere();
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    ASSERT_TRUE(user::SelectTab(d, CGLPlotDialog::kMainTab, 1));
    ASSERT_TRUE(user::Click(d, 1218));
    EXPECT_TRUE(user::IsVisible(d, 1239));
    ASSERT_TRUE(user::Click(d, 1240));
    g_chooser.name = L"v";
    g_chooser.rows = 3;
    g_chooser.columns = 1;
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDOK);
    {
        platform::UiDriverScope scope(&driver);
        ASSERT_TRUE(user::Click(d, 1243));
    }
    ASSERT_EQ(1u, driver.Events().size());
    EXPECT_EQ(L"Cannot select matrix or vector for Euler Parameter variable", driver.Events()[0].text);
    g_chooser.name = L"s";
    g_chooser.rows = g_chooser.columns = 0;
    ASSERT_TRUE(user::Click(d, 1243));
    EXPECT_EQ(L"s", Bound(Block(d)->GetOrientation().GetRotationParameter()));
}

// Rotation matrices for the angle representations.
struct Rotation {
    double m[3][3];
};
Rotation Times(const Rotation& a, const Rotation& b) {
    Rotation out{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k) out.m[r][c] += a.m[r][k] * b.m[k][c];
    return out;
}
Rotation AboutX(double t) { return {{{1, 0, 0}, {0, std::cos(t), -std::sin(t)}, {0, std::sin(t), std::cos(t)}}}; }
Rotation AboutY(double t) { return {{{std::cos(t), 0, std::sin(t)}, {0, 1, 0}, {-std::sin(t), 0, std::cos(t)}}}; }
Rotation AboutZ(double t) { return {{{std::cos(t), -std::sin(t), 0}, {std::sin(t), std::cos(t), 0}, {0, 0, 1}}}; }

TEST_F(GLPlotDialogPages, BryantToEulerConvertsTheNumbersIntoTheSameRotation) {
    HWND d = OpenHere();
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    ASSERT_TRUE(user::SelectTab(d, CGLPlotDialog::kMainTab, 1));
    ASSERT_EQ(1, dialog->GetOrientationType());
    // Bryant angles typed into the X, Y and Z value boxes.
    const int boxes[3] = {1225, 1231, 1237};
    const double typed[3] = {0.3, 0.2, 0.1};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(user::SetText(d, boxes[i], i == 0 ? L"0.3" : i == 1 ? L"0.2" : L"0.1"));
        ASSERT_TRUE(user::Focus(d, boxes[(i + 1) % 3]));
    }
    GLOrientation& orientation = Block(d)->GetOrientation();
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(typed[i], dialog->GetOrientationPage().rows[i].number) << i;

    ASSERT_TRUE(user::Click(d, 1217));
    ASSERT_EQ(2, dialog->GetOrientationType());
    const ValueTriple& page = dialog->GetOrientationPage();
    const double shown[3] = {page.rows[0].number, page.rows[1].number, page.rows[2].number};
    const double held[3] = {orientation.GetAngles().GetX(), orientation.GetAngles().GetY(),
                            orientation.GetAngles().GetZ()};
    double moved = 0.0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(held[i], shown[i]) << "the page shows the object's numbers, " << i;
        EXPECT_EQ(1, page.rows[i].kind) << i;
        moved = std::max(moved, std::fabs(shown[i] - typed[i]));
    }
    EXPECT_GT(moved, 1e-3) << "the numbers were converted";
    // The same rotation: Bryant Rx(a) Ry(b) Rz(c), Euler Rx(a) Ry(b) Rx(c).
    const Rotation bryant = Times(Times(AboutX(typed[0]), AboutY(typed[1])), AboutZ(typed[2]));
    const Rotation euler = Times(Times(AboutX(shown[0]), AboutY(shown[1])), AboutX(shown[2]));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(bryant.m[r][c], euler.m[r][c], 1e-9) << r << "," << c;
}

TEST_F(GLPlotDialogTest, ASelectedCameraBecomesTheWindowsCamera) {
    HWND d = OpenHere();
    GLPlot* gl = dialog->GetGLPlot();
    ASSERT_NE(nullptr, gl);
    ASSERT_GE(gl->GetWindowIndex(), 0);
    auto active = [&] { return gl->GetGLManager()->GetActiveCameraOfWindow(gl->GetWindowIndex(), gl->GetSceneIndex()); };
    GLCamera* before = active();
    ASSERT_TRUE(Select(d, {L"robot", L"Eye"}));
    auto* eye = static_cast<GLCamera*>(dialog->GetSelectedObject());
    ASSERT_NE(nullptr, eye);
    EXPECT_NE(before, eye);
    EXPECT_EQ(eye, active());
    // Another object leaves the window's camera as it is.
    ASSERT_TRUE(Select(d, {L"robot", L"Block"}));
    EXPECT_EQ(eye, active());
}

TEST_F(GLPlotDialogTest, TheRightClickObjectMenuShowsOverTheTreeOnly) {
    HWND d = OpenHere();
    RECT frame{}, tree{};
    ::GetWindowRect(d, &frame);
    ::GetWindowRect(user::Control(d, CGLPlotDialog::kObjectTree), &tree);
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    // The point is relative to the dialog's window rectangle.
    auto rightClick = [&](LONG x, LONG y) {
        ::SendMessageW(d, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x - frame.left, y - frame.top));
    };
    rightClick(tree.right + 20, tree.top + 10);
    EXPECT_TRUE(driver.Events().empty()) << "beside the tree: no menu";
    rightClick(tree.left + 10, tree.top + 10);
    const std::vector<platform::UiEvent> events = driver.Events();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(platform::UiEvent::Kind::Menu, events[0].kind);
    std::vector<std::string> lines;
    testing_support::AppendMenuLines(events[0].menu, "", lines);
    ASSERT_GE(lines.size(), 6u);
    const std::vector<std::string> head(lines.begin(), lines.begin() + 6);
    EXPECT_EQ((std::vector<std::string>{"32794 Cut", "32792 Copy", "32793 Paste grey", "-", "32777 Properties", "> Insert"}),
              head);
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "  32789 Cube")) << "the Insert menu below it";
}

}  // namespace
