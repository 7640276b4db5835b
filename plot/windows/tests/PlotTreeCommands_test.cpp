// The plot tree's context-menu commands chosen through the UI driver: what
// each does to a fixture manager, which model and host calls it makes
// through the services table, and the pictures, files and print-outs of
// the copy, save and print commands.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/image.h"
#include "platform/memory.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "plot/Curve.h"
#include "plot/GraphPlot.h"
#include "plot/PlotKinds.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "plot/PlotWindowServices.h"
#include "plot/SimulatorPlotPanel.h"
#include "plot/SimulatorPlotPanelCallback.h"
#include "plot/TreeItemDataHelper.h"
#include "testing/ChildProcess.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/plot/TestPlotKind.h"

namespace {

// Drives a SimulatorPlotPanel over a live plot manager and judges it by one text log. The
// recording services and CommandCallback both append lines to g_calls, so the order of calls
// across the two shows in a single vector. Choose empties the log, queues a menu answer in a
// scripted driver, right-clicks a tree item and returns the log, which the tests compare with
// exact lists before looking at the manager and the tree. The log and the lock switch are globals
// shared by all tests here, so SetUp resets them and TearDown takes the services out again.
std::vector<std::string> g_calls;
// Decides what the lock service answers: the token's address when true, null when false. A test
// that clears it needs no clean-up at its end, because SetUp sets it again.
bool g_lockFree = true;
// Only the address counts, as the token the unlock service compares with; the value is not read.
int g_lockToken = 0;

void Call(const std::string& line) { g_calls.push_back(line); }
// Puts a space before every value, so the result can be glued to a word: "hide" + Args({5, 2})
// gives "hide 5 2". An empty list gives an empty string.
std::string Args(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += " " + std::to_string(v);
    return out;
}

// The lambdas capture nothing and reach the log and the lock switch through the globals. The
// returned numbers matter as well as the log, since the panel may act on them.
PlotWindowServices RecordingServices() {
    PlotWindowServices s;
    // The 3 returned here goes with the "changed" line that the 2240 row expects after
    // "newWindow"; the 3D service below returns 0, and the 2250 row expects no such line.
    s.HostNewSimulationPlotWindow = [](int m) { Call("newWindow" + Args({m})); return 3; };
    s.HostNew3DPlotWindow = [](int m) { Call("new3DWindow" + Args({m})); return 0; };
    s.HostHidePlotPanel = [](int m, int p) { Call("hide" + Args({m, p})); return 1; };
    s.HostShowPlotPanel = [](int m, int p) { Call("show" + Args({m, p})); return 1; };
    s.HostDeletePlotPanel = [](int m, int p) { Call("delete" + Args({m, p})); return 1; };
    s.ReorderPlotsDialog = [](int m, int p) { Call("order" + Args({m, p})); return 1; };
    s.SetPlotPanelFullScreen = [](int m, int p, int mode) { Call("fullscreen" + Args({m, p, mode})); return 1; };
    // The request is logged before the answer is chosen, so a refused lock still leaves a "lock"
    // line. That lets a test tell a refusal from a command that did not ask.
    s.LockSimulationWhenIdle = [](int m) -> void* {
        Call("lock" + Args({m}));
        return g_lockFree ? &g_lockToken : nullptr;
    };
    // Any other token is logged as "unlock?", which matches no expected list, so handing back the
    // wrong pointer makes the comparison fail.
    s.UnlockSimulation = [](void* token) { Call(token == &g_lockToken ? "unlock" : "unlock?"); };
    s.WritePlotPointsToFile = [](int m, int id, int scope) { Call("points" + Args({m, id, scope})); return 1; };
    s.ResampleData = [](int m) { Call("resample" + Args({m})); return 1; };
    s.MovePlotUp = [](int m, int id) { Call("plotUp" + Args({m, id})); };
    s.MovePlotDown = [](int m, int id) { Call("plotDown" + Args({m, id})); };
    s.MoveCurveUp = [](int m, int id, int position) { Call("curveUp" + Args({m, id, position})); };
    s.MoveCurveDown = [](int m, int id, int position) { Call("curveDown" + Args({m, id, position})); };
    s.DoFastFourierAnalysis = [](int m, int id) { Call("fft" + Args({m, id})); return 1; };
    s.ZoomInArea = [](int m, int id) { Call("zoomIn" + Args({m, id})); };
    s.ZoomOut = [](int m, int id) { Call("zoomOut" + Args({m, id})); };
    s.ZoomNormal = [](int m, int id) { Call("zoomNormal" + Args({m, id})); };
    s.OpenPlotDialog = [](int m, int id, int curve, int mode) { Call("plotDialog" + Args({m, id, curve, mode})); };
    s.DrawNumericalValuesCross = [](int m, int id) { Call("values" + Args({m, id})); };
    s.ReOrderCurves = [](int m, int id) { Call("curveOrder" + Args({m, id})); };
    return s;
}

class CommandCallback : public SimulatorPlotPanelCallback {
public:
    // Null and an empty array both log plain "changed"; otherwise the first id alone is added, as
    // in "changed 7". Further ids would not show in the log.
    void PlotWindowChanged(SimulatorPlotPanel*, MyArray<int>* ids) override {
        Call("changed" + std::string(ids && ids->GetCount() ? Args({(*ids)[0]}) : ""));
    }
    void DrawPlotPanel(int) override {}
    bool IsSimulationBusy() override { return busy; }
    // Logs the request first, then returns -1 unless creates is set. The fixture leaves it false,
    // so a test that wants the owner to supply the plot has to switch it on.
    int CreatePlot(int typeCode, int panelId) override {
        Call("create" + Args({typeCode, panelId}));
        if (!creates) return -1;
        // Any type code other than kGLPlotType makes a graph plot in the manager behind handle.
        Plot* plot = typeCode == kGLPlotType ? GetPlotManager(handle)->CreateGLPlot(panelId)
                                             : GetPlotManager(handle)->CreateGraphPlot(panelId);
        return plot ? plot->GetPlotId() : -1;
    }
    void OpenPlotSpecsDialog(int plot, int curve, int mode) override { Call("specs" + Args({plot, curve, mode})); }
    void RenamePlotWindow(int panelId, const wchar_t* name) override {
        // Null and the empty string are kept apart: an empty name adds " empty", null or a real
        // name adds nothing.
        Call("renameWindow" + Args({panelId}) + (name && !*name ? " empty" : ""));
    }
    void RenamePlot(int plotId, const wchar_t*) override { Call("renamePlot" + Args({plotId})); }
    void RenameCurve(int plotId, int curveId, const wchar_t* name) override {
        // Here null is the case that is marked; a name that is not null, even an empty one, logs
        // the ids alone.
        Call("renameCurve" + Args({plotId, curveId}) + (name ? "" : " null"));
    }
    void ClosePlotDialogs(int plotId) override { Call("closeDialogs" + Args({plotId})); }
    // Must be set by the fixture before CreatePlot may run with creates on, since the manager is
    // looked up through it.
    int handle = -1;
    bool busy = false;
    bool creates = false;
};

// The fixture holds two plot windows: first with two graph plots, the first of them with curves
// for x and v, and second with none. Commands on plots and curves go to first, while hiding and
// deleting a window go to second, which is not the first window.
class TreeCommands : public ::testing::Test {
protected:
    static constexpr int kModel = 5;
    void SetUp() override {
        g_calls.clear();
        g_lockFree = true;
        const PlotWindowServices services = RecordingServices();
        SetPlotWindowServices(&services);
        // The kind has to be registered before a test asks the manager for a 3D plot; TestGLPlot
        // stands in for the scene.
        RegisterPlotKind(kGLPlotType, [](PlotManager* m) -> Plot* { return new TestGLPlot(m); });
        handle = CreatePlotManager();
        manager = GetPlotManager(handle);
        first = manager->CreatePlotPanel();
        second = manager->CreatePlotPanel();
        host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, 0, 0, 640, 400, nullptr, nullptr);
        ASSERT_TRUE(panel.Create(&host));
        panel.MoveWindow(0, 0, 640, 400);
        callback = new CommandCallback;
        callback->handle = handle;
        panel.SetModelIndex(kModel);
        panel.SetPlotManagerHandle(handle);
        panel.SetPlotPanelId(first);
        // The true passes ownership to the panel, so TearDown does not delete the callback.
        panel.SetCallback(callback, true);
        for (const wchar_t* name : {L"t", L"x", L"v"}) {
            VariableData* v = manager->RegisterVariable(name, nullptr, 1.0);
            v->StartNewRun();
            // t runs from 0 to 1.9 in steps of 0.1, while x and v run from 0 to 19, so all three
            // hold 20 values.
            for (int i = 0; i < 20; ++i) v->AddValue(i * (name[0] == L't' ? 0.1 : 1.0));
        }
        plot = manager->CreateGraphPlot(first);
        for (const wchar_t* name : {L"x", L"v"}) {
            const int curve = plot->AddCurve();
            plot->SetYVariable(curve, name, nullptr, 1.0);
            plot->SetXVariable(curve, L"t", nullptr, 1.0);
        }
        // Both plots are made persistent because the menu greys Hide, Delete, Copy, Save and Print
        // for the only visible persistent plot of its window. With two, those commands can be
        // chosen on either one.
        plot->SetPersistent(1);
        other = manager->CreateGraphPlot(first);
        other->SetPersistent(1);
        // The tree is built after the plots and curves exist, so that Item can find them. The log
        // is emptied afterwards to drop what the set-up itself caused.
        panel.RebuildTree(0, nullptr, true);
        g_calls.clear();
    }
    void TearDown() override {
        // The windows go before the manager that the panel refers to by handle. The plot kind and
        // the services are global registrations, so they are withdrawn last and do not reach into
        // the next test.
        panel.DestroyWindow();
        host.DestroyWindow();
        ClearPlotManager(handle);
        RegisterPlotKind(kGLPlotType, nullptr);
        SetPlotWindowServices(nullptr);
    }
    // Searches from the root by kind and id. The result is null when there is no such item, which
    // the deletion tests use as their check; the "plot windows" heading has id -1.
    HTREEITEM Item(int kind, int id) { return panel.FindTreeItem(TVI_ROOT, kind, id); }
    // Chooses the command in the item's menu; the calls it made.
    // `more` adds what the driver answers after the menu (file or print
    // dialogs).
    std::vector<std::string> Choose(HTREEITEM item, UINT command,
                                    const std::function<void(platform::ScriptedUiDriver&)>& more = {}) {
        // Emptied on entry, so the result holds the calls of this one command and nothing from the
        // steps before it.
        g_calls.clear();
        platform::ScriptedUiDriver driver;
        driver.Menu(command);
        // Answers are queued in the order the panel will ask for them: first the menu, then
        // whatever dialog the command opens.
        if (more) more(driver);
        {
            // The inner block ends the driver's scope before its problems are examined, so it is
            // installed for the click alone.
            platform::UiDriverScope scope(&driver);
            EXPECT_TRUE(panel.RightClickItem(item));
        }
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(driver.Problems().empty()) << platform::WideToUtf8(driver.Problems().front());
        return g_calls;
    }
    using Calls = std::vector<std::string>;

    int handle = -1;
    PlotManager* manager = nullptr;
    int first = -1, second = -1;
    GraphPlot* plot = nullptr;
    GraphPlot* other = nullptr;
    CWnd host;
    SimulatorPlotPanel panel;
    CommandCallback* callback = nullptr;  // owned by the panel
};

TEST_F(TreeCommands, ModelAndHostRequestsGoThroughTheServices) {
    const int p = plot->GetPlotId();
    const std::string m = std::to_string(kModel);
    struct Case {
        int kind, id;
        UINT command;
        Calls calls;
    };
    // Each row names an item, a command id and the full log expected. With model 5, saving a
    // window's data gives "lock 5", "points 5 <panel> 1", "unlock"; for a single plot the last
    // number is 0. The curve rows show a difference in arguments: renaming passes the curve's id,
    // whereas moving passes its position, 1 for GetCurve(1).
    const Case cases[] = {
        {TreeItemDataHelper::kPlotWindows, -1, 2240, {"newWindow " + m, "changed"}},
        {TreeItemDataHelper::kPlotWindows, -1, 2250, {"new3DWindow " + m}},
        {TreeItemDataHelper::kPlotWindow, second, 2100, {"hide " + m + Args({second})}},
        {TreeItemDataHelper::kPlotWindow, second, 2120, {"delete " + m + Args({second})}},
        {TreeItemDataHelper::kPlotWindow, first, 2130, {"order " + m + Args({first})}},
        {TreeItemDataHelper::kPlotWindow, first, 2146, {"lock " + m, "points " + m + Args({first, 1}), "unlock"}},
        {TreeItemDataHelper::kPlotWindow, first, 2147, {"resample " + m}},
        {TreeItemDataHelper::kPlotWindow, first, 2159, {"fullscreen " + m + Args({first, 0})}},
        {TreeItemDataHelper::kPlotWindow, first, 2210, {"renameWindow" + Args({first}) + " empty"}},
        {TreeItemDataHelper::kPlot, p, 2030, {"specs" + Args({p, -1, 0})}},
        {TreeItemDataHelper::kPlot, p, 2146, {"lock " + m, "points " + m + Args({p, 0}), "unlock"}},
        {TreeItemDataHelper::kPlot, p, 2150, {"plotUp " + m + Args({p})}},
        {TreeItemDataHelper::kPlot, p, 2151, {"plotDown " + m + Args({p})}},
        {TreeItemDataHelper::kPlot, p, 2152, {"values " + m + Args({p})}},
        {TreeItemDataHelper::kPlot, p, 2153, {"lock " + m, "fft " + m + Args({p}), "unlock"}},
        {TreeItemDataHelper::kPlot, p, 2220, {"renamePlot" + Args({p})}},
        {TreeItemDataHelper::kCurve, plot->GetCurve(1)->GetId(), 2170,
         {"renameCurve" + Args({p, plot->GetCurve(1)->GetId()}) + " null"}},
        {TreeItemDataHelper::kCurve, plot->GetCurve(1)->GetId(), 2171, {"specs" + Args({p, plot->GetCurve(1)->GetId(), 0})}},
        {TreeItemDataHelper::kCurve, plot->GetCurve(1)->GetId(), 2175, {"curveUp " + m + Args({p, 1})}},
        {TreeItemDataHelper::kCurve, plot->GetCurve(1)->GetId(), 2176, {"curveDown " + m + Args({p, 1})}},
        {TreeItemDataHelper::kCurve, plot->GetCurve(0)->GetId(), 2177, {"values " + m + Args({p})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The item is looked up again for each row instead of being kept, so a rebuild of the tree
        // by an earlier command does no harm.
        EXPECT_EQ(Choose(Item(c.kind, c.id), c.command), c.calls);
    }
    // Saving data and the FFT need the lock; without it they do nothing.
    g_lockFree = false;
    // A refused lock leaves the request alone in the log: no work is done, and no unlock follows a
    // lock that was not given.
    EXPECT_EQ(Choose(Item(TreeItemDataHelper::kPlot, p), 2153), (Calls{"lock " + m}));
    EXPECT_EQ(Choose(Item(TreeItemDataHelper::kPlotWindow, first), 2146), (Calls{"lock " + m}));
}

TEST_F(TreeCommands, ThreeDimensionalPlotCommandsReachTheModel) {
    Plot* scene = manager->CreateGLPlot(first);
    // The scene was added after SetUp built the tree, so without this rebuild Item would return
    // null for it.
    panel.RebuildTree(0, nullptr, true);
    const int s = scene->GetPlotId();
    const std::string m = std::to_string(kModel);
    // Each command makes exactly one call and takes no lock. Add Curve, 2157, goes to the plot
    // dialog with curve -1 and mode 1.
    const std::pair<UINT, std::string> cases[] = {
        {2154, "zoomIn " + m + Args({s})},           {2155, "zoomOut " + m + Args({s})},
        {2156, "zoomNormal " + m + Args({s})},       {2157, "plotDialog " + m + Args({s, -1, 1})},
        {2158, "curveOrder " + m + Args({s})},
    };
    for (const auto& [command, call] : cases) EXPECT_EQ(Choose(Item(TreeItemDataHelper::kPlot, s), command), Calls{call});
}

TEST_F(TreeCommands, PlotsAreAddedHiddenShownAndDeleted) {
    // The owner makes the 3D plot: its item goes below the window and is
    // selected, and it redraws by itself.
    callback->creates = true;
    // The owner is asked first and the change is reported once afterwards. The new plot's id is
    // not in the log, so the test gets it from the selected tree item.
    EXPECT_EQ(Choose(Item(TreeItemDataHelper::kPlotWindow, first), 2050),
              (Calls{"create" + Args({kGLPlotType, first}), "changed"}));
    HTREEITEM selected = panel.GetTree()->GetSelectedItem();
    TreeItemDataHelper* data = panel.ItemData(selected);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->kind, TreeItemDataHelper::kPlot);
    // Going from the item's id back to the manager proves that the item stands for a plot that
    // really exists there.
    Plot* scene = manager->GetPlotById(data->id);
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->AsGLPlot(), nullptr);
    EXPECT_EQ(scene->GetAutoRedraw(), 1);
    EXPECT_EQ(panel.GetTree()->GetParentItem(selected), Item(TreeItemDataHelper::kPlotWindow, first));
    // Without a plot from the owner the panel makes an FFT plot itself.
    callback->creates = false;
    // CreatePlot now returns -1, so an extra item can only come from the panel's own fallback. The
    // count is compared rather than the id, which the test does not know.
    const int before = panel.GetTree()->GetCount();
    Choose(Item(TreeItemDataHelper::kPlotWindow, first), 2055);
    EXPECT_EQ(static_cast<int>(panel.GetTree()->GetCount()), before + 1);

    // Hiding greys the item without a rebuild; showing takes it back.
    HTREEITEM item = Item(TreeItemDataHelper::kPlot, other->GetPlotId());
    // The same item handle serves for hiding, showing and deleting, which works only as long as
    // the tree is not rebuilt in between.
    EXPECT_EQ(Choose(item, 2060), Calls{"changed"});
    EXPECT_EQ(other->IsVisible(), 0);
    EXPECT_EQ(panel.GetItemTextColour(item), TreeItemDataHelper::kLightGrey);
    EXPECT_EQ(Item(TreeItemDataHelper::kPlot, other->GetPlotId()), item) << "the tree was not rebuilt";
    EXPECT_EQ(Choose(item, 2070), Calls{"changed"});
    EXPECT_EQ(other->IsVisible(), 1);
    EXPECT_EQ(panel.GetItemTextColour(item), TreeItemDataHelper::kBlack);

    // Deleting takes the plot and its item (the menu greys it while busy).
    const int otherId = other->GetPlotId();
    EXPECT_EQ(Choose(item, 2080), Calls{"changed"});
    EXPECT_EQ(manager->GetPlotById(otherId), nullptr);
    EXPECT_EQ(Item(TreeItemDataHelper::kPlot, otherId), nullptr);
    // The selection moves up to the plot's window once its item is gone.
    EXPECT_EQ(panel.GetTree()->GetSelectedItem(), Item(TreeItemDataHelper::kPlotWindow, first));

    // Tiling through the submenu.
    Choose(Item(TreeItemDataHelper::kPlotWindow, first), 2200);
    EXPECT_EQ(manager->GetPlotPanelById(first)->GetTiling(), kTileStripChart);
    Choose(Item(TreeItemDataHelper::kPlotWindow, first), 2180);
    EXPECT_EQ(manager->GetPlotPanelById(first)->GetTiling(), kTileColumns);
}

TEST_F(TreeCommands, CurvesAreHiddenShownAndDeletedAndTheOwnerHearsTwice) {
    // The second curve is used, so the plot still has one after the deletion.
    Curve* v = plot->GetCurve(1);
    HTREEITEM item = Item(TreeItemDataHelper::kCurve, v->GetId());
    EXPECT_EQ(Choose(item, 2172), Calls{"changed"});
    EXPECT_FALSE(v->IsDrawn());
    EXPECT_EQ(panel.GetItemTextColour(item), TreeItemDataHelper::kLightGrey);
    EXPECT_EQ(Choose(item, 2173), Calls{"changed"});
    EXPECT_TRUE(v->IsDrawn());
    callback->busy = true;
    // Deleting during a busy run is dropped without a trace: no dialogs are closed, no change is
    // reported and both curves stay.
    EXPECT_TRUE(Choose(item, 2174).empty());
    EXPECT_EQ(plot->GetNrOfCurves(), 2);
    callback->busy = false;
    // Both ids are saved before the command, because v is gone once the curve is deleted.
    const int p = plot->GetPlotId();
    const int id = v->GetId();
    // The order is part of the check: dialogs on the plot are closed first, then comes a change
    // without ids, then one that carries the plot's id.
    EXPECT_EQ(Choose(item, 2174), (Calls{"closeDialogs" + Args({p}), "changed", "changed" + Args({p})}));
    EXPECT_EQ(plot->GetNrOfCurves(), 1);
    EXPECT_EQ(Item(TreeItemDataHelper::kCurve, id), nullptr);
}

TEST_F(TreeCommands, CopySaveAndPrintMakeTheirPicturesFilesAndPrintOuts) {
    const int p = plot->GetPlotId();
    // Returns the pixel width of the bitmap on the clipboard, or 0 when the clipboard can't be
    // opened, holds no DIB or can't be locked. The image is loaded while the block is locked, and
    // the block is not freed, since the clipboard owns it.
    auto clipboardWidth = [] {
        int width = 0;
        if (OpenClipboard(nullptr)) {
            if (HGLOBAL block = static_cast<HGLOBAL>(GetClipboardData(CF_DIB))) {
                platform::Image image;
                if (void* data = GlobalLock(block)) {
                    image.LoadDib(data, GlobalSize(block));
                    GlobalUnlock(block);
                    width = image.Width();
                }
            }
            CloseClipboard();
        }
        return width;
    };
    // 2133 is the 150 dpi copy. A copy takes the lock and gives it back, with no other service
    // call in between.
    EXPECT_EQ(Choose(Item(TreeItemDataHelper::kPlotWindow, first), 2133),
              (Calls{"lock " + std::to_string(kModel), "unlock"}));
    const int window150 = clipboardWidth();
    Choose(Item(TreeItemDataHelper::kPlot, p), 2133);
    // Read straight after the second copy, which replaced the window's picture; window150 had to
    // be taken before it.
    const int plot150 = clipboardWidth();
    EXPECT_GT(window150, 0);
    EXPECT_GT(plot150, 0);
    EXPECT_LE(plot150, window150) << "the plot alone, not its window";
    // Without the lock the copy is made all the same.
    g_lockFree = false;
    // 2132 copies at screen resolution. Unlike the FFT and saving data, the command goes on after
    // a refused lock.
    Choose(Item(TreeItemDataHelper::kPlot, p), 2132);
    EXPECT_GT(clipboardWidth(), 0);
    g_lockFree = true;

    testing_support::TempDir temp;
    const std::string png = temp.file("plot.png");
    // The file answer is queued behind the menu answer and supplies the path the picture is saved
    // under, here at 150 dpi.
    Choose(Item(TreeItemDataHelper::kPlot, p), 2143,
           [&](platform::ScriptedUiDriver& d) { d.File(platform::Utf8ToWide(png)); });
    platform::Image image;
    ASSERT_TRUE(image.Load(png));
    EXPECT_GT(image.Width(), 0);
    const std::string none = temp.file("none.png");
    Choose(Item(TreeItemDataHelper::kPlotWindow, first), 2142, [](platform::ScriptedUiDriver& d) { d.CancelFile(); });
    EXPECT_FALSE(std::filesystem::exists(none));

    const std::string pdf = temp.file("window.pdf");
    platform::PrintSetup setup;
    setup.printer = L"PDF";
    setup.outputFile = platform::Utf8ToWide(pdf);
    // The prepared set-up answers the print dialog and sends the output to a file, so no real
    // printer is needed.
    Choose(Item(TreeItemDataHelper::kPlotWindow, first), 2145, [&](platform::ScriptedUiDriver& d) { d.Print(setup); });
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // The page count is read by an outside program, pdfinfo, which has to be installed at this
    // path.
    child_test::Child info({"/usr/bin/pdfinfo", pdf});
    ASSERT_TRUE(info.started());
    const std::string text = info.ReadAll();
    info.Wait();
    // pdfinfo pads its labels into a column, so the run of spaces belongs to the text searched
    // for.
    EXPECT_NE(text.find("Pages:           1"), std::string::npos) << text;
}

}  // namespace
