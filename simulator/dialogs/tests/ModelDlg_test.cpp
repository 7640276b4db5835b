// The variable chooser through the UI driver on a host model: the picks OK
// hands back from a start path, double clicks, the Knots switch, the list
// nodes, the caller's tree left without items, the modeless window on the
// model's thread, the remembered place and settings, the layout, and a
// rendering against its reference image.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DialogPlacement.h"
#include "base/SimulatorProfile.h"
#include "dialogs/ModelDlg.h"
#include "host/DialogExports.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/TModel.h"
#include "model/Variable.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/MessagePump.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/VariableChooserSteps.h"
#include "views/ModelViews.h"

namespace {

namespace user = platform::user;
using Chooser = CModelDlg;
using Step = platform::ScriptedUiDriver::Step;

std::wstring TreeText(HWND tree, HTREEITEM item) { return chooser_steps::TreeItemText(tree, item); }

std::wstring SelectedTreeText(HWND d) {
    HWND tree = user::Control(d, Chooser::kTree);
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    return item ? TreeText(tree, item) : L"(none)";
}

std::vector<std::wstring> TopLevelTexts(HWND d) {
    HWND tree = user::Control(d, Chooser::kTree);
    std::vector<std::wstring> texts;
    for (auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)); item;
         item = reinterpret_cast<HTREEITEM>(
             SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item))))
        texts.push_back(TreeText(tree, item));
    return texts;
}

// The names of the selected rows, in list order.
std::vector<std::wstring> SelectedRows(HWND d) {
    HWND list = user::Control(d, Chooser::kVariableList);
    std::vector<std::wstring> rows;
    for (int row = -1; (row = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                                                            LVNI_SELECTED))) >= 0;)
        rows.push_back(user::ListItemText(d, Chooser::kVariableList, row, 0));
    return rows;
}

Step Click(int id) {
    return [id](HWND d) { EXPECT_TRUE(user::Click(d, id)) << "control " << id; };
}

bool TreeHoldsNoItem(const TModel& node) {
    if (node.GetTreeItem()) return false;
    for (int i = 0; i < node.GetChildCount(); ++i)
        if (!TreeHoldsNoItem(*node.GetChild(i))) return false;
    return true;
}

RECT WindowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

class VariableChooser : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        ASSERT_TRUE(host.Declare(L"Plant\\Motor\\speed", 'V', &speed, L"m/s"));
        ASSERT_TRUE(host.Declare(L"Plant\\Motor\\torque", 'V', &torque));
        ASSERT_TRUE(host.Declare(L"Plant\\Gear\\ratio", 'P', &ratio));
        ASSERT_TRUE(host.Declare(L"Controller\\gain", 'V', &gain));
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"A"), 'V', kArithmeticReal, 0, a, MyString(L""), MyString(L""), 2, 2));
        for (const wchar_t* what : {L"XLeft", L"XRight", L"YTop", L"YBottom", L"ExpandMatrices"})
            SimulatorProfile().WriteProfileString(L"DialogProps", (std::wstring(L"VarChooserDialog") + what).c_str(),
                                                  nullptr);
        tree.reset(model->Variables().CreateVariableTree(1, 1));
        ASSERT_NE(tree, nullptr);
    }
    void TearDown() override { platform::SetMonitorLayout({}); }

    struct Record {
        std::wstring name;
        double* value;
        int rows, columns, row, column;
        Variable* variable;
    };
    struct Outcome {
        INT_PTR result = 0;
        std::vector<Record> records;
        bool finished = false;
    };
    Outcome Run(const wchar_t* start, std::vector<Step> steps, const std::function<void(Chooser&)>& configure = {}) {
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Variable Chooser", std::move(steps));
        platform::UiDriverScope scope(&driver);
        Chooser chooser(model.get(), tree.get());
        chooser.SetStartPath(start);
        if (configure) configure(chooser);
        Outcome outcome;
        outcome.result = chooser.DoModal();
        for (const auto& pick : chooser.GetResult())
            outcome.records.push_back(
                {pick->name.Text(), pick->value, pick->rows, pick->columns, pick->row, pick->column, pick->variable});
        outcome.finished = driver.Finished();
        EXPECT_TRUE(driver.Problems().empty());
        return outcome;
    }
    Variable* Named(const wchar_t* name) { return model->Variables().FindVariable(MyString(name), nullptr, nullptr, 1); }

    host::HostModel host{L"rig"};
    ModelHolder model;
    std::unique_ptr<TModel> tree;
    double speed = 0.0, torque = 0.0, ratio = 3.0, gain = 0.5;
    double a[4] = {1, 2, 3, 4};
};

TEST_F(VariableChooser, PicksFromAStartPathGiveTheirRecords) {
    struct Case {
        const char* what;
        const wchar_t* start;
        int multiple;
        const wchar_t* selectedNode;
        std::vector<std::wstring> selectedRows;  // when the chooser opens
        std::vector<Step> picks;
        INT_PTR result;
        std::vector<Record> records;
    };
    const Case cases[] = {
        {"the start names a row",
         L"Plant\\Motor\\speed",
         0,
         L"Motor",
         {L"speed"},
         {},
         IDOK,
         {{L"Plant\\Motor\\speed", &speed, 0, 0, 0, 0, nullptr}}},
        {"an element of an expanded matrix",
         L"",
         0,
         L"rig",
         {},
         {chooser_steps::Pick(L"A[2,1]")},
         IDOK,
         {{L"A[2,1]", &a[2], 0, 0, 1, 0, nullptr}}},
        {"a whole matrix",
         L"",
         0,
         L"rig",
         {},
         {chooser_steps::Pick(L"A")},
         IDOK,
         {{L"A", &a[0], 2, 2, 0, 0, nullptr}}},
        {"several in list order",
         L"",
         1,
         L"rig",
         {},
         {chooser_steps::Pick(L"A[2,2]"), chooser_steps::Pick(L"A[1,2]", true)},
         IDOK,
         {{L"A[1,2]", &a[1], 0, 0, 0, 1, nullptr}, {L"A[2,2]", &a[3], 0, 0, 1, 1, nullptr}}},
        {"a submodel deeper than the tree", L"Plant\\Nothing\\speed", 0, L"Plant", {}, {}, IDCANCEL, {}},
        {"no row", L"Controller", 0, L"Controller", {L"gain"}, {chooser_steps::DeselectAll()}, IDOK, {}},
        {"cancelled", L"Controller\\gain", 0, L"Controller", {L"gain"}, {}, IDCANCEL, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Step> steps = {[&](HWND d) {
            EXPECT_EQ(SelectedTreeText(d), c.selectedNode);
            if (!c.selectedRows.empty()) {
                EXPECT_EQ(SelectedRows(d), c.selectedRows);
            }
        }};
        steps.insert(steps.end(), c.picks.begin(), c.picks.end());
        steps.push_back(Click(static_cast<int>(c.result)));
        const Outcome outcome = Run(c.start, steps, [&](Chooser& chooser) { chooser.SetMultipleSelection(c.multiple); });
        EXPECT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.result, c.result);
        ASSERT_EQ(outcome.records.size(), c.records.size());
        for (size_t i = 0; i < c.records.size(); ++i) {
            const Record& got = outcome.records[i];
            const Record& want = c.records[i];
            EXPECT_EQ(got.name, want.name);
            EXPECT_EQ(got.value, want.value);
            EXPECT_EQ(got.rows, want.rows);
            EXPECT_EQ(got.columns, want.columns);
            EXPECT_EQ(got.row, want.row);
            EXPECT_EQ(got.column, want.column);
            EXPECT_NE(got.variable, nullptr);
        }
        EXPECT_TRUE(TreeHoldsNoItem(*tree)) << "no item stays in the caller's tree";
    }
}

TEST_F(VariableChooser, ADoubleClickConfirmsOnlyWhenAskedTo) {
    Outcome confirmed = Run(L"Controller\\gain",
                            {[](HWND d) {
                                 EXPECT_TRUE(platform::IsTopmost(d));
                                 EXPECT_TRUE(user::DoubleClickListItem(d, Chooser::kVariableList, 0));
                             }},
                            [](Chooser& chooser) { chooser.confirmOnDoubleClick = 1; });
    EXPECT_EQ(confirmed.result, IDOK);
    ASSERT_EQ(confirmed.records.size(), 1u);
    EXPECT_EQ(confirmed.records[0].name, L"Controller\\gain");
    EXPECT_EQ(confirmed.records[0].variable, Named(L"Controller\\gain"));

    // Without the flag the chooser stays open after the double click.
    Outcome open = Run(L"Controller\\gain",
                       {[](HWND d) {
                            EXPECT_FALSE(platform::IsTopmost(d));
                            EXPECT_TRUE(user::DoubleClickListItem(d, Chooser::kVariableList, 0));
                        },
                        Click(IDCANCEL)});
    EXPECT_TRUE(open.finished);
    EXPECT_EQ(open.result, IDCANCEL);
}

TEST_F(VariableChooser, KnotsOffDropsTheKnotSubtreeAndKeepsTheSelectionOrItsAncestor) {
    // Plant holds no variables of its own: a knot.
    ASSERT_EQ(tree->FindChild(MyString(L"Plant"))->GetAllHidden(), 1);
    Run(L"Plant\\Motor\\speed",
        {[](HWND d) {
             EXPECT_EQ(SelectedTreeText(d), L"Motor");
             EXPECT_TRUE(user::Click(d, Chooser::kKnotsCheck));
             EXPECT_EQ(user::FindTreeItem(d, Chooser::kTree, {L"rig", L"Plant"}), nullptr);
             EXPECT_NE(user::FindTreeItem(d, Chooser::kTree, {L"rig", L"Controller"}), nullptr);
             EXPECT_EQ(SelectedTreeText(d), L"rig") << "the deepest remaining ancestor";
             EXPECT_GE(chooser_steps::RowNamed(d, L"Controller\\gain"), 0) << "the list follows the new selection";
         },
         [](HWND d) {
             HTREEITEM controller = user::FindTreeItem(d, Chooser::kTree, {L"rig", L"Controller"});
             ASSERT_NE(controller, nullptr);
             EXPECT_TRUE(user::SelectTreeItem(d, Chooser::kTree, controller));
             EXPECT_TRUE(user::Click(d, Chooser::kKnotsCheck));
             EXPECT_NE(user::FindTreeItem(d, Chooser::kTree, {L"rig", L"Plant", L"Motor"}), nullptr);
             EXPECT_EQ(SelectedTreeText(d), L"Controller") << "the same item again";
             EXPECT_EQ(SelectedRows(d), std::vector<std::wstring>{L"gain"});
         },
         Click(IDCANCEL)});
    EXPECT_EQ(CModelDlg::RememberedShowFlag(4), 1);
    EXPECT_TRUE(TreeHoldsNoItem(*tree));
}

TEST_F(VariableChooser, TheListNodesFollowTheModelAndTheirRowsKeepTheShownNames) {
    model->Variables().AddVariableToFavorites(MyString(L"Plant\\Motor\\speed"));
    model->Variables().AddVariableToOutputProbes(MyString(L"A"));
    const Outcome outcome = Run(L"favorites", {[](HWND d) {
                                                   EXPECT_EQ(TopLevelTexts(d),
                                                             (std::vector<std::wstring>{L"rig", L"favorites",
                                                                                        L"output probes"}));
                                                   EXPECT_EQ(SelectedTreeText(d), L"favorites");
                                                   EXPECT_EQ(SelectedRows(d),
                                                             std::vector<std::wstring>{L"Plant\\Motor\\speed"});
                                               },
                                               Click(IDOK)});
    ASSERT_EQ(outcome.records.size(), 1u);
    EXPECT_EQ(outcome.records[0].name, L"Plant\\Motor\\speed") << "a list node's own name is not added";
    EXPECT_EQ(outcome.records[0].value, &speed);
    // Rows below a list node's submodel carry the path below the list node.
    const Outcome below = Run(L"", {[](HWND d) {
                                        HTREEITEM motor =
                                            user::FindTreeItem(d, Chooser::kTree, {L"favorites", L"Plant", L"Motor"});
                                        ASSERT_NE(motor, nullptr);
                                        EXPECT_TRUE(user::SelectTreeItem(d, Chooser::kTree, motor));
                                    },
                                    Click(IDOK)});
    ASSERT_EQ(below.records.size(), 1u);
    EXPECT_EQ(below.records[0].name, L"Plant\\Motor\\speed");
    EXPECT_TRUE(TreeHoldsNoItem(*tree));
}

TEST_F(VariableChooser, WithoutAUserTheChooserIsCancelledAndLeavesNoItem) {
    // No driver: the chooser is cancelled when its loop first runs idle,
    // and its window is destroyed.
    Chooser chooser(model.get(), tree.get());
    chooser.SetStartPath(L"Plant\\Motor\\speed");
    EXPECT_EQ(chooser.DoModal(), IDCANCEL);
    EXPECT_TRUE(TreeHoldsNoItem(*tree));
    EXPECT_TRUE(chooser.GetResult().empty());
}

bool WaitFor(const std::function<bool()>& condition) {
    return testing_support::WaitFor(condition, std::chrono::seconds(5));
}

TEST_F(VariableChooser, TheModelessChooserOpensRefreshesAndClosesOnTheModelsThread) {
    ASSERT_EQ(ViewsOf(*model)->RequestVariablesDialog(MyString(L"Plant\\Motor\\speed")), 1);
    HWND window = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        window = ViewsOf(*model)->GetModelessDialogWindow(kVariablesDialog);
        return window && IsWindowVisible(window);
    }));
    EXPECT_EQ(GetWindowThreadProcessId(window, nullptr), model->m_nThreadID);
    EXPECT_EQ(SelectedTreeText(window), L"Motor");
    const int row = chooser_steps::RowNamed(window, L"speed");
    ASSERT_GE(row, 0);
    EXPECT_EQ(user::ListItemText(window, Chooser::kVariableList, row, Chooser::kValueColumn), L"0 {m/s}");
    speed = 2.5;
    ViewsOf(*model)->UpdateOpenDialogs(true);  // "UpdateDialog", answered on the model's thread
    EXPECT_EQ(user::ListItemText(window, Chooser::kVariableList, row, Chooser::kValueColumn), L"2.5 {m/s}");
    // OK hides it; the next request makes a new one.
    EXPECT_TRUE(user::Click(window, IDOK));
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(window); }));
    EXPECT_EQ(user::ListRowCount(window, Chooser::kVariableList), 0) << "no row outlives the list nodes";
    ASSERT_TRUE(model->PostThreadMessage(ModelMessageId(ModelMessage::CloseVariablesDialog), 0, 0));
    EXPECT_TRUE(WaitFor([&] { return !ViewsOf(*model)->GetModelessDialogWindow(kVariablesDialog); }));
    EXPECT_FALSE(IsWindow(window));

    // Clearing the model while one is open closes it first.
    ASSERT_EQ(ViewsOf(*model)->RequestVariablesDialog(MyString(L"")), 1);
    ASSERT_TRUE(WaitFor([&] {
        window = ViewsOf(*model)->GetModelessDialogWindow(kVariablesDialog);
        return window && IsWindowVisible(window);
    }));
    host.ClearModel();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(ViewsOf(*model)->GetModelessDialogWindow(kVariablesDialog));
}

TEST(ChooserPlacement, StoredFractionsBecomeARectangleOnTheScreen) {
    struct Case {
        const char* what;
        int width, height;
        PlacementRule rule;
        RECT fractions;  // left, top, right, bottom in ten-thousandths
        bool placed;
        RECT rect;
    };
    const Case cases[] = {
        {"the right half", 1280, 1024, PlacementRule::kKeptOnScreen, {5000, 0, 10000, 5000}, true, {640, 0, 1280, 512}},
        {"wholly off screen", 1920, 1080, PlacementRule::kKeptOnScreen, {12000, 1000, 15000, 3000}, true,
         {480, 324, 1440, 648}},
        {"wholly above", 1920, 1080, PlacementRule::kKeptOnScreen, {1000, -9000, 3000, -6000}, true,
         {480, 324, 1440, 648}},
        {"30 pixels wide", 1920, 1080, PlacementRule::kKeptOnScreen, {5000, 1000, 5156, 2000}, true,
         {960, 108, 1010, 216}},
        {"over the left edge", 1920, 1080, PlacementRule::kKeptOnScreen, {-1000, 1000, 2000, 3000}, true,
         {0, 108, 576, 324}},
        {"over the right and bottom edges", 1920, 1080, PlacementRule::kKeptOnScreen, {9000, 9000, 11000, 11000}, true,
         {1536, 864, 1920, 1080}},
        {"scaled as stored", 1920, 1080, PlacementRule::kScaled, {-1000, 1000, 2000, 3000}, true, {-192, 108, 384, 324}},
        {"overlapping only", 1920, 1080, PlacementRule::kOverlappingOnly, {12000, 1000, 15000, 3000}, false, {}},
        {"no screen", 0, 0, PlacementRule::kKeptOnScreen, {0, 0, 5000, 5000}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RECT out{};
        ASSERT_EQ(PlacementFromFractions(c.fractions, c.width, c.height, c.rule, out), c.placed);
        if (!c.placed) continue;
        EXPECT_EQ(out.left, c.rect.left);
        EXPECT_EQ(out.top, c.rect.top);
        EXPECT_EQ(out.right, c.rect.right);
        EXPECT_EQ(out.bottom, c.rect.bottom);
    }
}

TEST_F(VariableChooser, ThePlaceIsKeptAsAShareOfTheScreenAndTheSettingsAreRemembered) {
    platform::SetMonitorLayout({{RECT{0, 0, 1920, 1080}, true}});
    Run(L"", {[](HWND d) {
                  EXPECT_EQ(user::Checked(d, Chooser::kExpandCheck), 0) << "not expanded at first";
                  EXPECT_EQ(user::Checked(d, Chooser::kHiddenCheck), 0);
                  SetWindowPos(d, nullptr, 960, 108, 960, 540, SWP_NOZORDER);
                  EXPECT_TRUE(user::Click(d, Chooser::kExpandCheck));
                  EXPECT_TRUE(user::Click(d, Chooser::kVariablesCheck));
                  EXPECT_TRUE(user::Click(d, Chooser::kHiddenCheck));
              },
              Click(IDCANCEL)});
    auto stored = [](const wchar_t* what) {
        return static_cast<int>(SimulatorProfile().GetProfileInt(
            L"DialogProps", (std::wstring(L"VarChooserDialog") + what).c_str(), -1));
    };
    EXPECT_EQ(stored(L"XLeft"), 5000);
    EXPECT_EQ(stored(L"XRight"), 10000);
    EXPECT_EQ(stored(L"YTop"), 1000);
    EXPECT_EQ(stored(L"YBottom"), 6000);
    EXPECT_EQ(stored(L"ExpandMatrices"), 1);
    EXPECT_EQ(stored(L"KindListWidth"), 80);
    EXPECT_EQ(CModelDlg::RememberedShowFlag(0), 0) << "Variables is remembered off";

    // On a smaller screen it covers the right half again.
    platform::SetMonitorLayout({{RECT{0, 0, 1280, 1024}, true}});
    Run(L"", {[](HWND d) {
                  const RECT r = WindowRect(d);
                  EXPECT_EQ(r.left, 640);
                  EXPECT_EQ(r.right, 1280);
                  EXPECT_EQ(r.top, 102);
                  EXPECT_EQ(r.bottom, 614);
                  EXPECT_EQ(user::Checked(d, Chooser::kExpandCheck), 1);
                  EXPECT_EQ(user::Checked(d, Chooser::kVariablesCheck), 0);
                  EXPECT_EQ(user::Checked(d, Chooser::kHiddenCheck), 0) << "Hidden Variables is never remembered";
                  EXPECT_LT(chooser_steps::RowNamed(d, L"Controller\\gain"), 0) << "no plain variable shown";
                  EXPECT_GE(chooser_steps::RowNamed(d, L"Plant\\Gear\\ratio"), 0) << "parameters always are";
                  EXPECT_TRUE(user::Click(d, Chooser::kVariablesCheck));
              },
              Click(IDCANCEL)});
    EXPECT_EQ(CModelDlg::RememberedShowFlag(0), 1);

    // Stored wholly off the screen: the middle of it.
    SimulatorProfile().WriteProfileInt(L"DialogProps", L"VarChooserDialogXLeft", 20000);
    SimulatorProfile().WriteProfileInt(L"DialogProps", L"VarChooserDialogXRight", 25000);
    Run(L"", {[](HWND d) {
                  const RECT r = WindowRect(d);
                  EXPECT_EQ(r.left, 320);
                  EXPECT_EQ(r.right, 960);
              },
              Click(IDCANCEL)});
}

TEST_F(VariableChooser, ControlsFollowTheWindowSizeDownToTheMinimum) {
    Run(L"", {[](HWND d) {
                  ASSERT_TRUE(user::Resize(d, 840, 500));
                  RECT client{};
                  GetClientRect(d, &client);
                  const int cx = client.right, cy = client.bottom;
                  const int c = static_cast<int>(cx * 0.3619047619047619);
                  auto placed = [&](int id) {
                      RECT r = WindowRect(user::Control(d, id));
                      MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&r), 2);
                      return r;
                  };
                  EXPECT_EQ(placed(Chooser::kTree).right, c - 10);
                  EXPECT_EQ(placed(Chooser::kTree).bottom, cy - 10);
                  EXPECT_EQ(placed(Chooser::kHelpButton).right, cx - 10);
                  EXPECT_EQ(placed(Chooser::kHelpButton).bottom, cy - 10);
                  EXPECT_EQ(placed(IDCANCEL).bottom, placed(Chooser::kHelpButton).top - 7);
                  EXPECT_EQ(placed(IDOK).bottom, placed(IDCANCEL).top - 7);
                  EXPECT_EQ(placed(Chooser::kVariableList).left, c);
                  EXPECT_EQ(placed(Chooser::kVariableList).right, cx - 10);
                  EXPECT_EQ(placed(Chooser::kShowVariablesGroup).left, c);
                  EXPECT_EQ(placed(Chooser::kShowVariablesGroup).top, cy - 85);
                  EXPECT_EQ(placed(Chooser::kKnotsCheck).left, c + 130);
                  EXPECT_EQ(placed(Chooser::kKnotsCheck).top, cy - 85 + 55);
                  // Narrowed: the group moves left below a shortened tree.
                  ASSERT_TRUE(user::Resize(d, 375, 300));
                  const RECT group = placed(Chooser::kShowVariablesGroup), knots = placed(Chooser::kKnotsCheck);
                  GetClientRect(d, &client);
                  EXPECT_LT(group.left, static_cast<int>(client.right * 0.3619047619047619));
                  EXPECT_EQ(knots.right + 12, placed(IDOK).left);
                  EXPECT_EQ(placed(Chooser::kTree).bottom, group.top - 5);
                  // Not smaller than 375 x 260.
                  user::Resize(d, 100, 100);
                  const RECT r = WindowRect(d);
                  EXPECT_EQ(r.right - r.left, 375);
                  EXPECT_EQ(r.bottom - r.top, 260);
              },
              Click(IDCANCEL)});
}

TEST_F(VariableChooser, TheHostsChoosersStoreTheirPlacesWithoutAUser) {
    for (const wchar_t* key : {L"VarChooserDialogXLeft", L"SubmodelChooserDialogXLeft"})
        SimulatorProfile().WriteProfileString(L"DialogProps", key, nullptr);
    EXPECT_EQ(PopupVariablesDialog(host.Index(), L"Plant\\Motor\\speed"), nullptr);
    EXPECT_EQ(ChooseModelName(host.Index(), L"Plant", L"Which one?"), nullptr);
    for (const wchar_t* key : {L"VarChooserDialogXLeft", L"SubmodelChooserDialogXLeft"})
        EXPECT_NE(static_cast<int>(SimulatorProfile().GetProfileInt(L"DialogProps", key, -1)), -1)
            << platform::WideToUtf8(key);
}

TEST_F(VariableChooser, TheChooserLooksAsItsReference) {
    platform::SetMonitorLayout({{RECT{0, 0, 1920, 1080}, true}});
    model->Variables().AddVariableToFavorites(MyString(L"Plant\\Motor\\speed"));
    speed = 1.25;
    tree.reset(model->Variables().CreateVariableTree(1, 1));
    Run(L"Plant\\Motor\\speed",
        {[](HWND d) {
             SetWindowPos(d, nullptr, 100, 100, 700, 420, SWP_NOZORDER);
             CBitmap image;
             ASSERT_TRUE(platform::RenderWindow(d, &image));
             EXPECT_TRUE(image_compare::MatchesReference(image, DIALOGS_TEST_DATA_DIR "/variable_chooser.png", 400));
         },
         Click(IDCANCEL)});
}

}  // namespace
