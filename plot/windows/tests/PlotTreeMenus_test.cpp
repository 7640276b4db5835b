// The plot tree's context menus as the UI driver records them (ids, texts,
// grey, ticks, submenus) for a table of states of the plot manager.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/menu.h"
#include "platform/winapi.h"
#include "plot/Curve.h"
#include "plot/GraphPlot.h"
#include "plot/PlotKinds.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "plot/SimulatorPlotPanel.h"
#include "plot/SimulatorPlotPanelCallback.h"
#include "plot/TreeItemDataHelper.h"
#include "testing/MenuLines.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/plot/TestPlotKind.h"

namespace {

// Turns the context menus of a SimulatorPlotPanel into lines of text and compares them with
// expected lists. A test puts the plot manager and the StateCallback into some state, MenuOf
// rebuilds the tree and finds the item, and MenuAt right-clicks it under a scripted driver that
// dismisses the menu and records it. A line holds the id and text, followed by "grey" or "tick";
// "-" is a separator, ">" opens a submenu and two spaces indent its entries. The callback answers
// whether a run is busy and whether 3D plots are offered, and both can be switched between two
// menus of one test.
class StateCallback : public SimulatorPlotPanelCallback {
public:
    bool IsSimulationBusy() override { return busy; }
    // Only the 3D kind can be withheld; every other type code is available whatever offers3D says.
    bool IsActionAvailable(int typeCode) override { return typeCode != kGLPlotType || offers3D; }
    void DrawPlotPanel(int) override {}
    void PlotWindowChanged(SimulatorPlotPanel*, MyArray<int>*) override {}
    bool busy = false;
    bool offers3D = true;
};

using testing_support::AppendMenuLines;

// Starts with two empty plot windows and no tree items looked up; each test adds the plots it
// needs. The panel shows first.
class TreeMenus : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPlotKind(kGLPlotType, [](PlotManager* m) -> Plot* { return new TestGLPlot(m); });
        handle = CreatePlotManager();
        manager = GetPlotManager(handle);
        first = manager->CreatePlotPanel();
        second = manager->CreatePlotPanel();
        host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, 0, 0, 640, 400, nullptr, nullptr);
        ASSERT_TRUE(panel.Create(&host));
        callback = new StateCallback;
        panel.SetPlotManagerHandle(handle);
        panel.SetPlotPanelId(first);
        // The panel owns the callback from here on, so the pointer kept in the fixture is for
        // changing its state and must not be deleted.
        panel.SetCallback(callback, true);
    }
    void TearDown() override {
        panel.DestroyWindow();
        host.DestroyWindow();
        // One test clears the manager itself and sets handle to -1, which keeps it from being
        // cleared a second time here.
        if (handle >= 0) ClearPlotManager(handle);
        RegisterPlotKind(kGLPlotType, nullptr);
    }
    // Adds a graph plot with one curve per name. The variables get no values, since the menus are
    // checked without any data.
    GraphPlot* Graph(int panelId, std::initializer_list<const wchar_t*> curves = {}) {
        GraphPlot* plot = manager->CreateGraphPlot(panelId);
        for (const wchar_t* name : curves) {
            manager->RegisterVariable(name, nullptr, 1.0);
            // AddCurve returns the index that SetYVariable needs, so the two calls are nested. The
            // variable is registered under the same name just before.
            plot->SetYVariable(plot->AddCurve(), name, nullptr, 1.0);
        }
        return plot;
    }
    // The menu a right click on the item pops up (dismissed); empty when
    // none pops up.
    std::vector<std::string> MenuOf(int kind, int id) {
        // Rebuilt on every call, so plots added or hidden since the last menu are in the tree.
        // Item handles kept from before this call should not be used after it.
        panel.RebuildTree(0, nullptr, true);
        HTREEITEM item = panel.FindTreeItem(TVI_ROOT, kind, id);
        EXPECT_NE(item, nullptr) << kind << " " << id;
        return MenuAt(item);
    }
    // The menu a right click on the item pops up, as the tree stands.
    std::vector<std::string> MenuAt(HTREEITEM item) {
        platform::ScriptedUiDriver driver;
        // Answer 0 chooses no command, so the menu is recorded and the state under test stays as
        // it was.
        driver.Menu(0);
        platform::UiDriverScope scope(&driver);
        // The result is not checked, because some tests expect that no menu pops up; they see an
        // empty list instead.
        panel.RightClickItem(item);
        std::vector<std::string> lines;
        for (const platform::UiEvent& event : driver.Events())
            if (event.kind == platform::UiEvent::Kind::Menu) AppendMenuLines(event.menu, "", lines);
        return lines;
    }
    // The three entries shared by the copy and save submenus, with ids counted up from first: 2132
    // gives 2132, 2133 and 2134. The two leading spaces mark them as submenu entries.
    static std::vector<std::string> Resolutions(int first) {
        return {"  " + std::to_string(first) + " Screen Resolution", "  " + std::to_string(first + 1) + " 150 dpi",
                "  " + std::to_string(first + 2) + " 300 dpi"};
    }
    // Strings the parts together in order. An empty part adds nothing, which is how the optional
    // groups of a menu drop out.
    static std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> out;
        for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
        return out;
    }

    int handle = -1;
    PlotManager* manager = nullptr;
    int first = -1, second = -1;
    CWnd host;
    SimulatorPlotPanel panel;
    StateCallback* callback = nullptr;  // owned by the panel
};

TEST_F(TreeMenus, ThePlotWindowsItemOffersNewWindows) {
    EXPECT_EQ(MenuOf(TreeItemDataHelper::kPlotWindows, -1),
              (std::vector<std::string>{"2240 New Plot Window", "2250 New 3D Animation Window"}));
}

TEST_F(TreeMenus, PlotWindowMenusFollowThePanelsState) {
    // One plot goes into the first window and two into the second, because the Reorder Plots entry
    // appears only for a window with several.
    Graph(first);
    Graph(second);
    Graph(second);
    manager->GetPlotPanelById(second)->SetVisible(0);
    manager->GetPlotPanelById(second)->SetTiling(kTileStripChart, 1);
    // Builds the expected menu from the state, so each check below names only what differs. The
    // tiling is given as "v", "h" or "s" for the entry that carries the tick.
    auto body = [&](bool shown, bool isFirst, bool several, const char* tiling, bool busy, bool offers3D) {
        // A hidden window greys copying, saving as a bitmap, printing and full screen, but not
        // saving data or resampling.
        const std::string grey = shown ? "" : " grey";
        const std::string busyGrey = busy ? " grey" : "";
        std::vector<std::string> adds = {"  2040 Plot" + busyGrey};
        // An owner without 3D plots removes the entry altogether, while a busy run merely greys
        // it.
        if (offers3D) adds.push_back("  2050 3D Animation" + busyGrey);
        adds.push_back("  2055 FFT Plot" + busyGrey);
        const std::string t(tiling);
        std::vector<std::string> windows;
        // A shown window offers To Front and Hide, a hidden one Show in their place. Being the
        // first window greys Hide and Delete but leaves them in the menu.
        if (shown) windows = {"2230 Plot Window To Front", std::string("2100 Hide Plot Window") + (isFirst ? " grey" : "")};
        else windows = {"2110 Show Plot Window"};
        windows.push_back(std::string("2120 Delete Plot Window") + (isFirst ? " grey" : ""));
        std::vector<std::string> reorder;
        // The separator comes and goes together with its entry, so a window with one plot doesn't
        // get two separators in a row.
        if (several) reorder = {"-", "2130 Reorder Plots"};
        return Join({{"2210 Rename", "-", "> Add Plot"},
                     adds,
                     {"> Tile Plots", "  2180 Tile Vertical" + std::string(t == "v" ? " tick" : ""),
                      "  2190 Tile Horizontal" + std::string(t == "h" ? " tick" : ""),
                      "  2200 Strip Chart" + std::string(t == "s" ? " tick" : ""), "-"},
                     windows,
                     reorder,
                     {"-", "> Copy To Clipboard" + grey},
                     Resolutions(2132),
                     {"> Save As Bitmap" + grey},
                     Resolutions(2142),
                     {"2145 Print" + grey, "2146 Save Data To File", "-", "2147 Resample Data", "-",
                      "2159 Full Screen" + grey}});
    };
    // The first window with one plot: neither hidden nor deleted from here.
    EXPECT_EQ(MenuOf(TreeItemDataHelper::kPlotWindow, first), body(true, true, false, "h", false, true));
    // A hidden window of two plots in strip-chart tiling.
    EXPECT_EQ(MenuOf(TreeItemDataHelper::kPlotWindow, second), body(false, false, true, "s", false, true));
    // A busy run, and an owner without 3D animation plots.
    callback->busy = true;
    callback->offers3D = false;
    // Columns tick Tile Vertical, so the expected tiling moves from "h" in the first check to "v"
    // here.
    manager->GetPlotPanelById(first)->SetTiling(kTileColumns, 1);
    EXPECT_EQ(MenuOf(TreeItemDataHelper::kPlotWindow, first), body(true, true, false, "v", true, false));
    // Full screen: the entry names the way back.
    callback->busy = false;
    // Only the last line is compared, as full screen is expected to change that entry's text under
    // the same id, 2159.
    manager->GetPlotPanelById(first)->SetFullScreen(1);
    const std::vector<std::string> full = MenuOf(TreeItemDataHelper::kPlotWindow, first);
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(full.back(), "2159 Normal Screen");
}

TEST_F(TreeMenus, PlotMenusFollowTheKindTheLastPersistentPlotAndABusyRun) {
    GraphPlot* only = Graph(first);
    only->SetPersistent(1);
    // sole means the only visible persistent plot of its window. The part after the Resample entry
    // is passed in, since it depends on the kind of plot as well as on the state.
    auto plotMenu = [&](bool sole, bool busy, std::vector<std::string> tail) {
        // The || binds tighter than ?:, so either condition alone gives " grey". Properties and
        // the move entries use busyGrey instead and stay usable for a sole plot.
        const std::string soleOrBusy = sole || busy ? " grey" : "";
        const std::string busyGrey = busy ? " grey" : "";
        return Join({{"2220 Rename", "-", "2030 Plot Properties" + busyGrey, "-", "2060 Hide Plot" + soleOrBusy,
                      "2080 Delete Plot" + soleOrBusy, "-", "2150 Move Up" + busyGrey, "2151 Move Down" + busyGrey, "-",
                      "> Copy To Clipboard" + soleOrBusy},
                     Resolutions(2132),
                     {"> Save As Bitmap" + soleOrBusy},
                     Resolutions(2142),
                     {"2145 Print" + soleOrBusy, "-", "2146 Save Data To File", "2147 Resample Data"},
                     tail});
    };
    // For the sole plot Numerical Values is grey while FFT Analysis is not; a busy run greys both,
    // as the third check shows.
    const std::vector<std::string> plain = {"-", "2152 Numerical Values grey", "2153 FFT Analysis"};
    EXPECT_EQ(MenuOf(TreeItemDataHelper::kPlot, only->GetPlotId()), plotMenu(true, false, plain))
        << "the only visible persistent plot of its window";
    GraphPlot* other = Graph(first);
    // The second persistent plot lifts the restriction from the first: Hide, Delete, Copy, Save
    // and Print are no longer grey.
    other->SetPersistent(1);
    EXPECT_EQ(MenuOf(TreeItemDataHelper::kPlot, only->GetPlotId()),
              plotMenu(false, false, {"-", "2152 Numerical Values", "2153 FFT Analysis"}));
    callback->busy = true;
    EXPECT_EQ(MenuOf(TreeItemDataHelper::kPlot, only->GetPlotId()),
              plotMenu(false, true, {"-", "2152 Numerical Values grey", "2153 FFT Analysis grey"}));
    callback->busy = false;
    // A hidden plot offers Show instead of Hide.
    other->SetVisible(0);
    const std::vector<std::string> hidden = MenuOf(TreeItemDataHelper::kPlot, other->GetPlotId());
    ASSERT_GT(hidden.size(), 5u);
    // Index 4 is the Hide entry's place: Rename, separator, Plot Properties and separator come
    // before it.
    EXPECT_EQ(hidden[4], "2070 Show Plot");
    // A 3D animation plot: the zoom entries, Add Curve and Reorder Curves;
    // its properties need an owner that offers 3D plots.
    Plot* scene = manager->CreateGLPlot(first);
    const std::vector<std::string> tail3D = {"-", "2154 Zoom In", "2155 Zoom Out", "2156 Zoom Normal", "-",
                                             "2157 Add Curve", "2158 Reorder Curves"};
    std::vector<std::string> menu3D = MenuOf(TreeItemDataHelper::kPlot, scene->GetPlotId());
    // The last seven lines are the part special to 3D plots, separators included. They take the
    // place of Numerical Values and FFT Analysis.
    EXPECT_EQ(std::vector<std::string>(menu3D.end() - 7, menu3D.end()), tail3D);
    EXPECT_EQ(menu3D[2], "2030 Plot Properties");
    callback->offers3D = false;
    menu3D = MenuOf(TreeItemDataHelper::kPlot, scene->GetPlotId());
    // The same scene is used again with the owner's offer withdrawn. Its properties entry stays at
    // index 2 and turns grey, unlike 3D Animation in the window menu, which disappears.
    EXPECT_EQ(menu3D[2], "2030 Plot Properties grey");
}

TEST_F(TreeMenus, CurveMenusShowHideOrShowAndNothingWithoutTheirPlot) {
    GraphPlot* plot = Graph(first, {L"x", L"v"});
    // Hides the second curve, so one plot supplies both forms of the menu.
    plot->GetCurve(1)->SetVisible(0);
    // The two forms differ in a single entry, id and text, in the same position.
    auto curveMenu = [](const char* hideOrShow) {
        return std::vector<std::string>{"2170 Rename",   "-", "2171 Curve Properties", "-", hideOrShow, "-",
                                        "2175 Move Up",  "2176 Move Down",  "-", "2177 Numerical Values", "-",
                                        "2174 Delete Curve"};
    };
    EXPECT_EQ(MenuOf(TreeItemDataHelper::kCurve, plot->GetCurve(0)->GetId()), curveMenu("2172 Hide Curve"));
    EXPECT_EQ(MenuOf(TreeItemDataHelper::kCurve, plot->GetCurve(1)->GetId()), curveMenu("2173 Show Curve"));
}

TEST_F(TreeMenus, WithoutAPlotManagerTheMenusShowTheirFallbacks) {
    GraphPlot* plot = Graph(first, {L"x"});
    // The three items are looked up while the manager exists, and the tree is left standing when
    // it is cleared. MenuOf is avoided from here on, because it would rebuild the tree without the
    // manager.
    panel.RebuildTree(0, nullptr, true);
    HTREEITEM window = panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kPlotWindow, first);
    HTREEITEM plotItem = panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kPlot, plot->GetPlotId());
    HTREEITEM curveItem = panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kCurve, plot->GetCurve(0)->GetId());
    ClearPlotManager(handle);
    // Tells TearDown that the manager is already gone.
    handle = -1;
    const std::vector<std::string> windowMenu = MenuAt(window);
    auto has = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // With no panel to ask, entries that otherwise exclude each other appear side by side: To
    // Front belongs to a shown window and Show to a hidden one. Entries that need the panel's
    // state, such as Reorder Plots and Full Screen, are left out.
    EXPECT_TRUE(has(windowMenu, "2230 Plot Window To Front"));
    EXPECT_TRUE(has(windowMenu, "2110 Show Plot Window"));
    EXPECT_FALSE(has(windowMenu, "2130 Reorder Plots"));
    EXPECT_FALSE(has(windowMenu, "2159 Full Screen"));
    const std::vector<std::string> plotMenu = MenuAt(plotItem);
    // The plot menu does the same with Hide and Show, while the zoom entries of a 3D plot stay
    // away.
    EXPECT_TRUE(has(plotMenu, "2060 Hide Plot"));
    EXPECT_TRUE(has(plotMenu, "2070 Show Plot"));
    EXPECT_FALSE(has(plotMenu, "2154 Zoom In"));
    EXPECT_TRUE(MenuAt(curveItem).empty()) << "no curve menu pops up";
}

// The keyboard's menu request on the tree (Shift+F10, and the Menu key let
// go) pops up the menu a right click on the selected item pops up; with no
// item selected none pops up.
TEST_F(TreeMenus, TheMenuKeysPopUpTheSelectedItemsMenu) {
    GraphPlot* plot = Graph(first, {L"x"});
    panel.RebuildTree(0, nullptr, true);
    CTreeCtrl* tree = panel.GetTree();
    ASSERT_NE(tree, nullptr);
    HWND treeWindow = tree->GetSafeHwnd();
    // Sends one of the two key sequences to the tree's own window and returns the menu lines. Like
    // MenuAt it answers 0, so no command runs and the results of both can be compared directly.
    const auto byKeys = [&](bool shiftF10) {
        platform::ScriptedUiDriver driver;
        driver.Menu(0);
        platform::UiDriverScope scope(&driver);
        if (shiftF10) {
            // The message names only F10, so Shift has to be set in the key state before it is
            // sent. It is released at once, so that the next sequence does not run with Shift
            // held.
            platform::SetKeyDown(VK_SHIFT, true);
            SendMessageW(treeWindow, WM_SYSKEYDOWN, VK_F10, 1);
            platform::SetKeyDown(VK_SHIFT, false);
        } else {
            SendMessageW(treeWindow, WM_KEYDOWN, VK_APPS, 1);
            // Bits 30 and 31 are set as in a real WM_KEYUP, for a key that was down and is now
            // released, with a repeat count of 1. The menu is due on this message, not on the key
            // press before it.
            SendMessageW(treeWindow, WM_KEYUP, VK_APPS, static_cast<LPARAM>(0xC0000001u));
        }
        std::vector<std::string> lines;
        for (const platform::UiEvent& event : driver.Events())
            if (event.kind == platform::UiEvent::Kind::Menu) AppendMenuLines(event.menu, "", lines);
        return lines;
    };
    struct Row {
        int kind, id;
    };
    // One item of every kind in the tree; the heading again has id -1.
    const Row rows[] = {{TreeItemDataHelper::kPlotWindows, -1},
                        {TreeItemDataHelper::kPlotWindow, first},
                        {TreeItemDataHelper::kPlot, plot->GetPlotId()},
                        {TreeItemDataHelper::kCurve, plot->GetCurve(0)->GetId()}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        HTREEITEM item = panel.FindTreeItem(TVI_ROOT, row.kind, row.id);
        ASSERT_NE(item, nullptr);
        const std::vector<std::string> clicked = MenuAt(item);
        // Without this check two empty lists would compare equal below and the keys would pass
        // without any menu.
        ASSERT_FALSE(clicked.empty());
        // The keys act on the selection and not on a mouse position, so the item is selected
        // explicitly before they are sent.
        tree->SelectItem(item);
        EXPECT_EQ(byKeys(true), clicked);
        EXPECT_EQ(byKeys(false), clicked);
        // Opening and dismissing the menus must leave the selection where it was.
        EXPECT_EQ(tree->GetSelectedItem(), item);
    }
    // A null item clears the selection, so the keys have no item whose menu they could open.
    tree->SelectItem(nullptr);
    EXPECT_TRUE(byKeys(true).empty());
    EXPECT_TRUE(byKeys(false).empty());
}

}  // namespace
