// The submodel chooser through the UI driver: the path of a pick (empty for
// the model), the preselection, a node's own icon, the layout on resizing,
// the remembered place; the filler leaving knots out and inserting a node
// once.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/SimulatorProfile.h"
#include "dialogs/ModelChooseDialog.h"
#include "dialogs/SubmodelTreeFiller.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/TModel.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/VariableChooserSteps.h"
#include "views/ModelViews.h"

namespace {

namespace user = platform::user;
using Chooser = CModelChooseDialog;

class SubmodelChooser : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        for (const wchar_t* name : {L"Plant\\Motor\\speed", L"Plant\\Motor\\torque", L"Plant\\Gear\\ratio",
                                    L"Controller\\PID\\gain"})
            ASSERT_TRUE(model->Variables().AddVariable(MyString(name), 'V', kArithmeticReal, 0, &value, MyString(L""),
                                           MyString(L"")));
        tree.reset(model->Variables().CreateVariableTree(1, 1));
        ASSERT_NE(tree, nullptr);
        for (const wchar_t* side : {L"XLeft", L"XRight", L"YTop", L"YBottom"})
            SimulatorProfile().WriteProfileString(L"DialogProps", (std::wstring(L"SubmodelChooserDialog") + side).c_str(),
                                                  nullptr);
    }
    // Runs the chooser with the steps; its result and chosen path.
    struct Outcome {
        INT_PTR result = 0;
        std::wstring chosen;
    };
    Outcome Run(const wchar_t* start, std::vector<platform::ScriptedUiDriver::Step> steps) {
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Model Chooser", std::move(steps));
        platform::UiDriverScope scope(&driver);
        Chooser chooser(tree.get());
        chooser.SetModel(model.get());
        chooser.SetPreselectedPath(start);
        chooser.description = L"Pick the submodel";
        Outcome outcome;
        outcome.result = chooser.DoModal();
        outcome.chosen = chooser.GetChosenPath().Text();
        EXPECT_TRUE(driver.Finished());
        return outcome;
    }
    static std::wstring SelectedText(HWND d) {
        HWND treeWindow = user::Control(d, Chooser::kTree);
        auto item = reinterpret_cast<HTREEITEM>(SendMessageW(treeWindow, TVM_GETNEXTITEM, TVGN_CARET, 0));
        return item ? chooser_steps::TreeItemText(treeWindow, item) : L"(none)";
    }

    host::HostModel host{L"rig"};
    ModelHolder model;
    std::unique_ptr<TModel> tree;
    double value = 0.0;
};

TEST_F(SubmodelChooser, APickGivesItsPathBelowTheModel) {
    struct Case {
        const wchar_t* start;
        std::vector<std::wstring> pick;  // empty: OK on the preselection
        const wchar_t* preselected;
        INT_PTR result;
        const wchar_t* chosen;
    };
    const Case cases[] = {
        {L"rig\\Plant\\Motor", {}, L"Motor", IDOK, L"Plant\\Motor"},
        {L"rig\\Plant\\Gear\\nothing", {}, L"Gear", IDOK, L"Plant\\Gear"},
        {L"", {L"rig"}, L"(none)", IDOK, L""},
        {L"", {}, L"(none)", IDOK, L""},
        {L"elsewhere\\Plant", {L"rig", L"Controller", L"PID"}, L"(none)", IDOK, L"Controller\\PID"},
        {L"rig\\Plant", {}, L"Plant", IDCANCEL, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        const Outcome outcome = Run(c.start, {[&](HWND d) {
                                                  EXPECT_EQ(SelectedText(d), c.preselected);
                                                  EXPECT_EQ(user::Text(d, Chooser::kDescription), L"Pick the submodel");
                                                  if (!c.pick.empty()) {
                                                      HTREEITEM item = user::FindTreeItem(d, Chooser::kTree, c.pick);
                                                      ASSERT_NE(item, nullptr);
                                                      EXPECT_TRUE(user::SelectTreeItem(d, Chooser::kTree, item));
                                                  }
                                              },
                                              [&](HWND d) { EXPECT_TRUE(user::Click(d, static_cast<int>(c.result))); }});
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.chosen, c.chosen);
        tree->ClearTreeItems();
    }
    EXPECT_EQ(tree->GetTreeItem(), nullptr) << "the chooser's end leaves no item in the caller's tree";
}

TEST_F(SubmodelChooser, ANodeWithAnImageShowsItAndTheOthersTheBall) {
    const std::vector<unsigned char> pixels(16 * 16 * 3, 0x40);
    ASSERT_EQ(ViewsOf(*model)->AddGDIPlusImageForNode(MyString(L"rig\\Plant\\Motor"), 16, 24, pixels.data()), 1);
    Run(L"rig\\Plant", {[&](HWND d) {
                            auto image = [&](const std::vector<std::wstring>& path) {
                                TVITEMW tv{};
                                tv.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
                                tv.hItem = user::FindTreeItem(d, Chooser::kTree, path);
                                EXPECT_NE(tv.hItem, nullptr);
                                SendMessageW(user::Control(d, Chooser::kTree), TVM_GETITEMW, 0,
                                             reinterpret_cast<LPARAM>(&tv));
                                return std::make_pair(tv.iImage, tv.iSelectedImage);
                            };
                            EXPECT_EQ(image({L"rig", L"Plant", L"Motor"}), std::make_pair(0, 0));
                            // The node image comes first, then the ball and its selected form.
                            EXPECT_EQ(image({L"rig", L"Plant"}), std::make_pair(1, 2));
                            EXPECT_EQ(image({L"rig"}), std::make_pair(1, 2));
                        },
                        [](HWND d) { EXPECT_TRUE(user::Click(d, IDCANCEL)); }});
}

TEST_F(SubmodelChooser, ResizingLaysOutTheTreeAndTheButtonsAndThePlaceIsRemembered) {
    Run(L"", {[&](HWND d) {
                  SetWindowPos(d, nullptr, 100, 80, 600, 400, SWP_NOZORDER);
                  RECT client{};
                  GetClientRect(d, &client);
                  auto placed = [&](int id) {
                      RECT r{};
                      GetWindowRect(user::Control(d, id), &r);
                      MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&r), 2);
                      return r;
                  };
                  const RECT cancel = placed(IDCANCEL), ok = placed(IDOK), treeRect = placed(Chooser::kTree);
                  EXPECT_EQ(cancel.right, client.right - 10);
                  EXPECT_EQ(cancel.bottom, client.bottom - 10);
                  EXPECT_EQ(ok.left, cancel.left);
                  EXPECT_EQ(ok.bottom, cancel.top - 7);
                  EXPECT_EQ(treeRect.right, cancel.left - 10);
                  EXPECT_EQ(treeRect.bottom, client.bottom - 10);
                  RECT description{};
                  GetWindowRect(user::Control(d, Chooser::kDescription), &description);
                  EXPECT_EQ(treeRect.top, description.bottom - description.top + 30);
                  EXPECT_EQ(placed(Chooser::kDescription).left, 10);
              },
              [](HWND d) { EXPECT_TRUE(user::Click(d, IDCANCEL)); }});
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    auto stored = [](const wchar_t* side) {
        return static_cast<int>(SimulatorProfile().GetProfileInt(
            L"DialogProps", (std::wstring(L"SubmodelChooserDialog") + side).c_str(), -1));
    };
    EXPECT_EQ(stored(L"XLeft"), 100 * 10000 / width);
    EXPECT_EQ(stored(L"XRight"), 700 * 10000 / width);
    EXPECT_EQ(stored(L"YTop"), 80 * 10000 / height);
    EXPECT_EQ(stored(L"YBottom"), 480 * 10000 / height);
    // The next chooser opens on the stored fractions of the screen.
    Run(L"", {[&](HWND d) {
                  RECT r{};
                  GetWindowRect(d, &r);
                  EXPECT_NEAR(r.left, 100, 1);
                  EXPECT_NEAR(r.top, 80, 1);
                  EXPECT_NEAR(r.right - r.left, 600, 2);
                  EXPECT_NEAR(r.bottom - r.top, 400, 2);
              },
              [](HWND d) { EXPECT_TRUE(user::Click(d, IDCANCEL)); }});
}

TEST_F(SubmodelChooser, TheFillerLeavesKnotsOutAndInsertsANodeOnce) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr));
    CTreeCtrl control;
    ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &owner, 1031));
    // A knot: a submodel whose variables are all hidden (here: it has none
    // of its own, only child submodels).
    TModel* plant = tree->FindChild(MyString(L"Plant"));
    ASSERT_NE(plant, nullptr);
    ASSERT_EQ(plant->GetAllHidden(), 1);
    {
        SubmodelTreeFiller filler(&control);
        EXPECT_EQ(filler.AddSubtree(tree.get(), nullptr, MyString(), 5, 6, nullptr, 0), 1);
        EXPECT_EQ(plant->GetTreeItem(), nullptr) << "the knot and its subtree stay out";
        EXPECT_EQ(plant->FindChild(MyString(L"Motor"))->GetTreeItem(), nullptr);
        const UINT withoutKnots = control.GetCount();
        EXPECT_EQ(filler.AddSubtree(tree.get(), nullptr, MyString(), 5, 6, nullptr, 0), 1);
        EXPECT_EQ(control.GetCount(), withoutKnots) << "nodes with an item are not inserted again";
        EXPECT_EQ(filler.AddSubtree(tree.get(), nullptr, MyString(), 5, 6, nullptr, 1), 1);
        EXPECT_NE(plant->GetTreeItem(), nullptr);
        EXPECT_GT(control.GetCount(), withoutKnots);
        int image = -1, selected = -1;
        control.GetItemImage(plant->GetTreeItem(), image, selected);
        EXPECT_EQ(image, 5);
        EXPECT_EQ(selected, 6);
    }
    EXPECT_EQ(plant->GetTreeItem(), nullptr);
    SubmodelTreeFiller unbound;
    EXPECT_EQ(unbound.AddSubtree(tree.get(), nullptr, MyString(), 0, 0, nullptr, 1), 0);
    EXPECT_EQ(unbound.AddSubtree(plant, nullptr, MyString(), 0, 0, nullptr, 0), 1) << "a knot is left out first";
    owner.DestroyWindow();
}

}  // namespace
