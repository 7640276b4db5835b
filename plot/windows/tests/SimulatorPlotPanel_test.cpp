/*
 * Drives a plot panel window through direct calls, window messages and scripted user input, and
 * reads the outcome from its controls, the recording callback and the globals that the installed
 * services write to. A fixture builds a host window, the panel and a plot manager for each test
 * and resets those globals. Tests change the manager first and then ask the panel to refresh or
 * rebuild, because the controls are checked after such a call. The tree tests turn the tree into
 * lines of text, so that rebuilds, in-place updates and calls from another thread can be compared
 * as plain vectors. Item handles are looked up again after a rebuild, which replaces the items.
 */
#include "plot/SimulatorPlotPanel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "plot/PlotWindowServices.h"
#include "plot/SimulatorPlotPanelCallback.h"
#include "plot/TreeItemDataHelper.h"
#include "plot/Curve.h"
#include "plot/VariableData.h"
#include "plot/wxPlotWindow.h"
#include "plot/wxXmlResource.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"
#include "testing/plot/TestPlotKind.h"

namespace {

namespace user = platform::user;

// A 3D animation plot of the tests.
class GLTestPlot : public TestGLPlot {
public:
    explicit GLTestPlot(PlotManager* manager) : TestGLPlot(manager) {}
    // A null new name becomes an empty path, and the old name is ignored. The path lives in this
    // object alone, so a plot that is rebuilt elsewhere has it only if it was handed over.
    void ModelFileRenamed(const wchar_t* newFile, const wchar_t*) override { scenePath = newFile ? newFile : L""; }
    void GetSceneFilePath(MyString& out) const override { out.AssignWide(scenePath.c_str()); }
    std::wstring scenePath;
};

// What the installed services were asked, one line a call.
std::vector<std::string> g_calls;
// The clock state the services report. Changing it has no effect on the toolbar until the panel
// asks again, as in UpdateReplayTools.
ReplayClockState g_clock = ReplayClockState::kNoClock;
// Read by GetLoop3DAnimation and written by SetLoop3DAnimation, so a click on the loop tool sees
// the result of the click before it.
int g_loop = 0;
// When false, the services give a null host callback, which stands for a panel without a host to
// talk to.
bool g_host = true;
std::vector<std::wstring> g_hostTexts;

// Stands in for the host: keeps the request text and notes the model and the reply capacity. The
// reply is ended at its first character, but only when there is a buffer with room for it.
int Host(int model, const wchar_t* text, wchar_t* reply, int capacity) {
    g_hostTexts.emplace_back(text);
    g_calls.push_back("host " + std::to_string(model) + " " + std::to_string(capacity));
    if (reply && capacity > 0) reply[0] = 0;
    return 1;
}

// The lambdas capture nothing, so what they record and what they answer sits in the globals above,
// and SetUp has to reset those between tests.
PlotWindowServices RecordingServices() {
    PlotWindowServices s;
    // The flag is read at each call, not when the services are installed, so a test can take the
    // host away halfway through.
    s.GetXMLRPCBlock = []() -> PlotWindowHostCallback { return g_host ? &Host : nullptr; };
    s.HostShowPlotPanel = [](int model, int panel) {
        g_calls.push_back("show " + std::to_string(model) + " " + std::to_string(panel));
        // The show request is noted in the same list as the texts sent to the host, so a test can
        // check that it came before the request to bring the panel to the front.
        g_hostTexts.emplace_back(L"qorm.ShowPlotPanel");
        return 1;
    };
    s.ReplayRealtimeLeftButton = [](int m) { g_calls.push_back("left " + std::to_string(m)); };
    s.ReplayRealtimeStepBackwardButton = [](int m) { g_calls.push_back("back " + std::to_string(m)); };
    s.ReplayRealtimePlayButton = [](int m) { g_calls.push_back("play " + std::to_string(m)); };
    s.ReplayRealtimeStopButton = [](int m) { g_calls.push_back("stop " + std::to_string(m)); };
    s.ReplayRealtimeStepForwardButton = [](int m) { g_calls.push_back("forward " + std::to_string(m)); };
    s.ReplayRealtimeRightButton = [](int m) { g_calls.push_back("right " + std::to_string(m)); };
    s.GetLoop3DAnimation = [](int) { return g_loop; };
    s.SetLoop3DAnimation = [](int m, int loop) {
        g_loop = loop;
        g_calls.push_back("loop " + std::to_string(m) + " " + std::to_string(loop));
    };
    s.GetReplayClockState = [](int) { return g_clock; };
    s.SetPlotPanelFullScreen = [](int m, int panel, int mode) {
        g_calls.push_back("fullscreen " + std::to_string(m) + " " + std::to_string(panel) + " " + std::to_string(mode));
        return 1;
    };
    s.ReorderPlotsDialog = [](int m, int panel) {
        g_calls.push_back("order " + std::to_string(m) + " " + std::to_string(panel));
        return 1;
    };
    return s;
}

// Records the panel's requests in one vector per kind without carrying them out. A test that drags
// a curve therefore finds the manager unchanged and checks just what was asked.
class SpeedCallback : public SimulatorPlotPanelCallback {
public:
    void PlotWindowChanged(SimulatorPlotPanel*, MyArray<int>*) override { ++changes; }
    void DrawPlotPanel(int id) override {
        // The manager is found by handle at each draw, so a test that replaces the manager must
        // also update this callback's handle.
        if (PlotManager* manager = GetPlotManager(handle))
            if (PlotPanel* panel = manager->GetPlotPanelById(id)) panel->Draw();
    }
    void SetReplaySpeed(double factor) override { speeds.push_back(factor); }
    void MoveCurve(int sourcePlot, int position, int destinationPlot, int destinationPosition) override {
        moves.push_back("MoveCurve " + std::to_string(sourcePlot) + " " + std::to_string(position) + " " +
                        std::to_string(destinationPlot) + " " + std::to_string(destinationPosition));
    }
    void MovePlot(int plot, int destinationPanel, int target) override {
        moves.push_back("MovePlot " + std::to_string(plot) + " " + std::to_string(destinationPanel) + " " +
                        std::to_string(target));
    }
    void OpenPlotSpecsDialog(int plot, int curve, int mode) override {
        specs.push_back("Specs " + std::to_string(plot) + " " + std::to_string(curve) + " " + std::to_string(mode));
    }
    std::vector<std::string> moves, specs;
    void ReplaySliderMoved(double position) override { positions.push_back(position); }
    // The opposite of the base class's answer, so that a true result from the panel shows that it
    // asked its callback.
    bool IsSimulationBusy() override { return true; }
    std::vector<double> speeds, positions;
    int handle = -1;
    int changes = 0;
};

// A host-style top-level window holding a plot panel window for one panel of
// a fixture manager, with the recording services installed.
class PanelFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 640, kHeight = 400;
    static constexpr int kModel = 7;

    // The services and the animation plot kind are registered before any window exists, and the
    // globals are reset before that. Each test starts with one empty plot panel and no tree built.
    void SetUp() override {
        InitXmlResource();
        g_calls.clear();
        g_hostTexts.clear();
        g_clock = ReplayClockState::kNoClock;
        g_loop = 0;
        g_host = true;
        PlotWindowServices services = RecordingServices();
        SetPlotWindowServices(&services);
        RegisterPlotKind(kGLPlotType, [](PlotManager* m) -> Plot* { return new GLTestPlot(m); });
        handle = CreatePlotManager();
        manager = GetPlotManager(handle);
        panelId = manager->CreatePlotPanel();
        host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr);
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // against a panel without a window. TearDown still runs.
        ASSERT_TRUE(panel.Create(&host));
        panel.MoveWindow(0, 0, kWidth, kHeight);
        callback = new SpeedCallback;
        callback->handle = handle;
        panel.SetModelIndex(kModel);
        panel.SetPlotManagerHandle(handle);
        panel.SetPlotPanelId(panelId);
        // The callback is set last, so the setters above run without one and cannot add to its
        // counts. The panel owns it from here on.
        panel.SetCallback(callback, true);
    }
    // The windows go before the manager they refer to by handle. The plot kind and the services
    // are set for the whole process, so they are taken back here to keep other tests from seeing
    // them.
    void TearDown() override {
        panel.DestroyWindow();
        host.DestroyWindow();
        ClearPlotManager(handle);
        RegisterPlotKind(kGLPlotType, nullptr);
        SetPlotWindowServices(nullptr);
    }

    // The refresh is what makes the panel notice the new plot. Most replay tests start with this
    // call, because a hidden replay row ignores UpdateReplayControls.
    Plot* AddGLPlot() {
        Plot* plot = manager->CreateGLPlot(panelId);
        panel.RefreshPlots(0, nullptr);
        return plot;
    }
    // Finds direct children of the panel only; a control nested in a pane or in the splitter needs
    // Find.
    HWND Item(UINT id) const { return ::GetDlgItem(panel.GetSafeHwnd(), static_cast<int>(id)); }
    // A control anywhere below the panel.
    HWND Find(UINT id) const { return FindBelow(panel.GetSafeHwnd(), static_cast<int>(id)); }
    // Searches depth first: a child's own id is checked before its children, and its whole subtree
    // before its next sibling. With a repeated id the first one met is returned, and null when
    // there is none.
    static HWND FindBelow(HWND parent, int id) {
        for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (::GetDlgCtrlID(child) == id) return child;
            if (HWND inner = FindBelow(child, id)) return inner;
        }
        return nullptr;
    }
    // Texts are cut at 255 characters to leave room for the ending zero.
    std::wstring Text(UINT id) const {
        wchar_t buffer[256] = {};
        ::GetWindowTextW(Find(id), buffer, 256);
        return buffer;
    }
    int SliderPos() const { return static_cast<int>(::SendMessageW(Find(SimulatorPlotPanel::kSliderId), TBM_GETPOS, 0, 0)); }
    // Sends the command a toolbar click would produce straight to the panel. The handler has
    // finished on return, so the recorded calls can be checked directly afterwards.
    void ClickTool(UINT id) {
        ::SendMessageW(panel.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }

    int handle = -1;
    PlotManager* manager = nullptr;
    int panelId = -1;
    CWnd host;
    SimulatorPlotPanel panel;
    SpeedCallback* callback = nullptr;  // owned by the panel
};

TEST_F(PanelFixture, LaysOutTreeAndPlotWindowBesideEachOtherOverTheReplayRow) {
    for (UINT id : std::initializer_list<UINT>{SimulatorPlotPanel::kSplitterId, SimulatorPlotPanel::kTreeId, SimulatorPlotPanel::kRightPaneId,
                    static_cast<UINT>(wxPlotWindow::kWindowId), SimulatorPlotPanel::kToolbarPaneId,
                    SimulatorPlotPanel::kToolbarId, SimulatorPlotPanel::kSliderPaneId, SimulatorPlotPanel::kSliderId,
                    SimulatorPlotPanel::kTimeTextId, SimulatorPlotPanel::kSpeedBoxId})
        EXPECT_NE(nullptr, Find(id)) << id;
    // Without a visible animation plot the replay row is hidden, and the height expected below,
    // which leaves room for the row, would not hold.
    AddGLPlot();
    RECT tree, plot;
    ::GetWindowRect(Find(SimulatorPlotPanel::kTreeId), &tree);
    ::GetWindowRect(Find(wxPlotWindow::kWindowId), &plot);
    EXPECT_EQ(SimulatorPlotPanel::kSashPosition, tree.right - tree.left);
    EXPECT_GE(plot.left, tree.right);
    EXPECT_EQ(kHeight - 2 - SimulatorPlotPanel::kReplayRowHeight, plot.bottom - plot.top);
    EXPECT_EQ(L"0.0", Text(SimulatorPlotPanel::kTimeTextId));
    HWND box = Find(SimulatorPlotPanel::kSpeedBoxId);
    EXPECT_EQ(8, ::SendMessageW(box, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(L"1x", Text(SimulatorPlotPanel::kSpeedBoxId));
    EXPECT_EQ(11, panel.GetToolBar()->GetCount());
    // No rebuild has run yet, so there is no item for the plot windows and the root stands in for
    // it.
    EXPECT_EQ(TVI_ROOT, panel.GetPlotWindowsItem());
}

// Draws a graph above fixed data together with an animation plot and the tree, and compares the
// whole host window with a stored picture. Any change to the data or titles here needs a new
// reference.
TEST_F(PanelFixture, RendersLikeTheReference) {
    VariableData* t = manager->RegisterVariable(L"t", nullptr, 1.0);
    VariableData* y = manager->RegisterVariable(L"y", nullptr, 1.0);
    t->StartNewRun();
    y->StartNewRun();
    for (int i = 0; i < 40; ++i) {
        t->AddValue(i * 0.25);
        // A sawtooth from -3 to 5 that starts again after nine points.
        y->AddValue((i % 9) - 3.0);
    }
    GraphPlot* graph = manager->CreateGraphPlot(panelId);
    int curve = graph->AddCurve();
    graph->SetYVariable(curve, L"y", nullptr, 1.0);
    graph->SetXVariable(curve, L"t", nullptr, 1.0);
    AddGLPlot();
    panel.SetPlotPanelId(panelId);
    // The ranges are computed after the curves and their data are in place and before the redraw;
    // otherwise the picture would show axes that do not fit the data.
    manager->RecalculateAxisRanges();
    panel.RebuildTree(0, nullptr, true);
    panel.GetPlotWindow()->Redraw();
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(host.GetSafeHwnd(), &image));
    EXPECT_TRUE(image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, "plot_panel.png"), 400));
}

TEST_F(PanelFixture, ReplayRowShowsOnlyWithAVisibleAnimationPlot) {
    panel.RefreshPlots(0, nullptr);
    EXPECT_FALSE(panel.IsReplayRowShown());
    EXPECT_FALSE(::IsWindowVisible(Find(SimulatorPlotPanel::kSliderPaneId)));
    Plot* gl = AddGLPlot();
    EXPECT_TRUE(panel.IsReplayRowShown());
    EXPECT_TRUE(::IsWindowVisible(Find(SimulatorPlotPanel::kToolbarPaneId)));
    // The plot stays in the panel and is merely invisible, which shows that the row depends on
    // visibility and not on the plot's existence.
    gl->SetVisible(0);
    panel.UpdateReplayTools();
    EXPECT_FALSE(panel.IsReplayRowShown());
    // Hidden, the row takes no replay state.
    panel.UpdateReplayControls(5, 0, 10, 1, false);
    // A position of 5 between 0 and 10 would put the slider at 50 if the call were taken.
    EXPECT_EQ(0, SliderPos());
    EXPECT_EQ(L"0.0", Text(SimulatorPlotPanel::kTimeTextId));
}

TEST_F(PanelFixture, ReplayToolsFollowTheClock) {
    struct Case {
        ReplayClockState clock;
        int loop;
        bool moving, stop, loopChecked;
        int playing;
    };
    // Without a running clock the moving tools are enabled and Stop is not; an active clock turns
    // both around. The loop check follows the loop setting alone, which is why it is on in the
    // first row and off in the second.
    const Case cases[] = {
        {ReplayClockState::kNoClock, 1, true, false, true, 0},
        {ReplayClockState::kIdle, 0, true, false, false, 0},
        {ReplayClockState::kActive, 1, false, true, true, 1},
    };
    AddGLPlot();
    CToolBarCtrl& tools = panel.GetToolBar()->GetToolBarCtrl();
    for (const Case& c : cases) {
        g_clock = c.clock;
        g_loop = c.loop;
        panel.UpdateReplayTools();
        for (UINT id : std::initializer_list<UINT>{SimulatorPlotPanel::kToBeginTool, SimulatorPlotPanel::kStepBackTool, SimulatorPlotPanel::kPlayTool,
                        SimulatorPlotPanel::kStepForwardTool, SimulatorPlotPanel::kToEndTool})
            EXPECT_EQ(c.moving, tools.IsButtonEnabled(static_cast<int>(id)) != 0) << static_cast<int>(c.clock) << " " << id;
        EXPECT_EQ(c.stop, tools.IsButtonEnabled(SimulatorPlotPanel::kStopTool) != 0);
        EXPECT_TRUE(tools.IsButtonEnabled(SimulatorPlotPanel::kNextCameraTool));
        EXPECT_EQ(c.loopChecked, tools.IsButtonChecked(SimulatorPlotPanel::kLoopAnimationTool) != 0);
        EXPECT_EQ(c.playing, panel.IsPlaying());
    }
    // No model: the tools keep their states.
    g_clock = ReplayClockState::kNoModel;
    // The last table row left Stop enabled. Finding it still enabled shows that the update changed
    // nothing, since both other clock states would have disabled it.
    panel.UpdateReplayTools();
    EXPECT_TRUE(tools.IsButtonEnabled(SimulatorPlotPanel::kStopTool));
}

TEST_F(PanelFixture, ToolsCallTheReplayFunctionsWithTheModelIndex) {
    AddGLPlot();
    // The loop tool is clicked twice because it toggles: the first click finds 0 and sets 1, the
    // second finds 1 and sets 0.
    for (UINT id : std::initializer_list<UINT>{SimulatorPlotPanel::kToBeginTool, SimulatorPlotPanel::kStepBackTool, SimulatorPlotPanel::kPlayTool,
                    SimulatorPlotPanel::kStopTool, SimulatorPlotPanel::kStepForwardTool, SimulatorPlotPanel::kToEndTool,
                    SimulatorPlotPanel::kLoopAnimationTool, SimulatorPlotPanel::kLoopAnimationTool})
        ClickTool(id);
    std::vector<std::string> expected = {"left 7", "back 7", "play 7",   "stop 7",
                                         "forward 7", "right 7", "loop 7 1", "loop 7 0"};
    // The whole list is compared, so an extra call, or one made while the plot was added, fails
    // the test as well as a missing one.
    EXPECT_EQ(expected, g_calls);
    // Escape takes the panel out of full screen; the order dialog goes through the model.
    ::SendMessageW(panel.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(1, panel.OrderPlots(3));
    // The eight tool calls fill the entries 0 to 7, so Escape adds entry 8 and the order dialog
    // entry 9.
    EXPECT_EQ("fullscreen 7 " + std::to_string(panelId) + " 2", g_calls[8]);
    EXPECT_EQ("order 7 3", g_calls[9]);
    // A close request does not close the panel.
    ::SendMessageW(panel.GetSafeHwnd(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(::IsWindow(panel.GetSafeHwnd()));
    SetPlotWindowServices(nullptr);
    ClickTool(SimulatorPlotPanel::kPlayTool);
    EXPECT_EQ(0, panel.OrderPlots(3));
    // With no services installed the play click is ignored and OrderPlots gives 0, so the count
    // stays at the ten calls made before.
    EXPECT_EQ(10u, g_calls.size());
}

TEST_F(PanelFixture, ReplayControlsShowTimeSliderAndSpeed) {
    struct Case {
        double time, start, end, speed;
        bool keep;
        int slider;
        const wchar_t* text;
        const wchar_t* speedText;
    };
    // The slider shows the share of the range in percent: 2.5 of 0 to 10 gives 25, and an empty
    // range or a time that is not a number gives 0. Times without a decimal point get ".0"
    // appended, even "1e+05". A speed outside the list is shown as a plain number. The row with
    // keep set leaves the speed text alone, so it shows the "3" of the row before; the order of
    // the rows matters.
    const Case cases[] = {
        {2.5, 0, 10, 1.0, false, 25, L"2.5/10.0", L"1x"},
        {0, 0, 100, 0.125, false, 0, L"0.0/100.0", L"1/8x"},
        {100000, 0, 200000, 8.0, false, 50, L"1e+05.0/2e+05.0", L"8x"},
        {123456, 0, 123456, 0.8, false, 100, L"1.235e+05/1.235e+05", L"0.8"},
        {3, 3, 3, 3.0, false, 0, L"3.0/3.0", L"3"},
        {1, 0, 4, 0.5, true, 25, L"1.0/4.0", L"3"},
        {std::nan(""), 0, 4, 0.25, false, 0, L"nan.0/4.0", L"1/4x"},
    };
    AddGLPlot();
    for (const Case& c : cases) {
        EXPECT_EQ(1, panel.UpdateReplayControls(c.time, c.start, c.end, c.speed, c.keep));
        EXPECT_EQ(c.slider, SliderPos()) << c.text;
        EXPECT_EQ(c.text, Text(SimulatorPlotPanel::kTimeTextId));
        EXPECT_EQ(c.speedText, Text(SimulatorPlotPanel::kSpeedBoxId)) << c.text;
    }
    // A nested call while the controls are being set does nothing.
    panel.UpdateReplayControls(1, 0, 4, 1, false);
    // The call before put the slider at 25, 1 of 4. With the updating flag set, a call that would
    // move it to 100 must leave it there.
    panel.SetUpdating(true);
    panel.UpdateReplayControls(4, 0, 4, 1, false);
    EXPECT_EQ(25, SliderPos());
    panel.SetUpdating(false);
}

TEST_F(PanelFixture, ReplayStateFromAnotherThreadIsAppliedOnTheWindowsThread) {
    AddGLPlot();
    // Atomic because the model thread writes it; it starts at 0 so that the 1 seen afterwards must
    // come from the call.
    std::atomic<int> result{0};
    std::thread model([&] { result = panel.UpdateReplayControls(7.5, 0, 10, 2.0, false); });
    // This thread serves no messages while it waits, so the join returns only because the call
    // posts its state instead of waiting for the window's thread.
    model.join();
    EXPECT_EQ(1, result.load());
    EXPECT_EQ(0, SliderPos());  // not yet: posted
    // Dispatching the queue delivers the posted state on this thread, which owns the window; 7.5
    // of 10 becomes 75.
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    EXPECT_EQ(75, SliderPos());
    EXPECT_EQ(L"7.5/10.0", Text(SimulatorPlotPanel::kTimeTextId));
    EXPECT_EQ(L"2x", Text(SimulatorPlotPanel::kSpeedBoxId));
}

TEST_F(PanelFixture, SpeedBoxAndSliderReachTheCallback) {
    AddGLPlot();
    HWND panelWindow = panel.GetSafeHwnd();
    HWND pane = Find(SimulatorPlotPanel::kSliderPaneId);
    // Entry 1 of the list is 1/8x and entry 6 is 8x, which reach the callback as 0.125 and 8.
    EXPECT_TRUE(user::SelectComboItem(pane, SimulatorPlotPanel::kSpeedBoxId, 1));
    EXPECT_TRUE(user::SelectComboItem(pane, SimulatorPlotPanel::kSpeedBoxId, 6));
    EXPECT_TRUE(user::SelectComboItem(pane, SimulatorPlotPanel::kSpeedBoxId, 7));  // "user": nothing
    EXPECT_TRUE(user::SetText(pane, SimulatorPlotPanel::kSpeedBoxId, L"3"));
    EXPECT_TRUE(user::PressKey(pane, VK_RETURN));
    EXPECT_TRUE(user::SetText(pane, SimulatorPlotPanel::kSpeedBoxId, L"abc"));
    EXPECT_TRUE(user::PressKey(pane, VK_RETURN));
    // Five inputs give three speeds: the last list entry and the text "abc" must reach the
    // callback neither as a number nor as 0.
    EXPECT_EQ((std::vector<double>{0.125, 8.0, 3.0}), callback->speeds);
    EXPECT_TRUE(user::SetSliderPos(pane, SimulatorPlotPanel::kSliderId, 40));
    // Stops the test before back() is called on an empty vector, which would be undefined.
    ASSERT_FALSE(callback->positions.empty());
    // The slider runs from 0 to 100 and the callback gets a fraction, so 40 arrives as 0.4.
    EXPECT_DOUBLE_EQ(0.4, callback->positions.back());
    EXPECT_TRUE(panel.IsSimulationBusy());
    (void)panelWindow;
}

TEST_F(PanelFixture, ToFrontShowsAHiddenPanelFirst) {
    int other = manager->CreatePlotPanel();
    // One panel is hidden and one visible, so the two calls below take different ways: the hidden
    // one is shown first, the visible one is not.
    manager->GetPlotPanelById(other)->SetVisible(0);
    manager->GetPlotPanelById(panelId)->SetVisible(1);
    EXPECT_EQ(1, panel.ToFrontPlotPanel(other));
    ASSERT_EQ(2u, g_hostTexts.size());
    EXPECT_EQ(L"qorm.ShowPlotPanel", g_hostTexts[0]);
    // The request is compared character by character, tabs included, with the panel's id as the
    // one part that varies.
    std::wstring expected = L"<methodCall>\t<methodName>qorm.ToFrontPlotPanel</methodName>\t\t<params>\t\t\t<param>\t\t\t\t"
                            L"<value>\t\t\t\t\t<integer>" + std::to_wstring(other) +
                            L"</integer>\t\t\t</value>\t\t</param>\t</params></methodCall>";
    EXPECT_EQ(expected, g_hostTexts[1]);
    // The last service call went to model 7 with room for a reply of 4096 characters.
    EXPECT_EQ("host 7 4096", g_calls.back());
    g_hostTexts.clear();
    panel.ToFrontPlotPanel(panelId);
    ASSERT_EQ(1u, g_hostTexts.size());
    EXPECT_NE(std::wstring::npos, g_hostTexts[0].find(L"qorm.ToFrontPlotPanel"));
    // Without a host callback the call gives 0 and stops before the show request too, although
    // that panel is still hidden.
    g_host = false;
    g_hostTexts.clear();
    EXPECT_EQ(0, panel.ToFrontPlotPanel(other));
    EXPECT_TRUE(g_hostTexts.empty());
}

// The tree as lines: depth, text, image, colour (grey or black) and bold.
std::vector<std::wstring> TreeLines(SimulatorPlotPanel& panel) {
    std::vector<std::wstring> lines;
    CTreeCtrl* tree = panel.GetTree();
    // A lambda cannot name itself, so it takes itself as its first argument. An item is written
    // before its children, which gives the order in which a fully expanded tree shows its rows.
    auto walk = [&](auto&& self, HTREEITEM parent, int depth) -> void {
        for (HTREEITEM item = tree->GetChildItem(parent); item; item = tree->GetNextSiblingItem(item)) {
            int image = -1, selected = -1;
            tree->GetItemImage(item, image, selected);
            std::wstring line = std::wstring(static_cast<size_t>(depth), L' ') + tree->GetItemText(item).GetString() +
                                L" " + std::to_wstring(image);
            // The colour is asked from the panel, while bold is read from the tree control's own
            // item state. An item that is neither has no word after its image number.
            if (panel.GetItemTextColour(item) == TreeItemDataHelper::kLightGrey) line += L" grey";
            if (tree->GetItemState(item, TVIS_BOLD) & TVIS_BOLD) line += L" bold";
            lines.push_back(line);
            self(self, item, depth + 1);
        }
    };
    walk(walk, TVI_ROOT, 0);
    return lines;
}

class TreeFixture : public PanelFixture {
protected:
    // The parameter hides the fixture's panel window of the same name; here it is the id of the
    // plot panel that gets the graph. The curves have a Y variable but no values, which is enough
    // for the tree.
    GraphPlot* Graph(int panel, const wchar_t* title, std::initializer_list<const wchar_t*> curves = {}) {
        GraphPlot* plot = manager->CreateGraphPlot(panel);
        plot->SetTitle(MyString(title));
        for (const wchar_t* name : curves) {
            manager->RegisterVariable(name, nullptr, 1.0);
            int id = plot->AddCurve();
            plot->SetYVariable(id, name, nullptr, 1.0);
        }
        return plot;
    }
};

// Titles are made unique inside one plot window: the second and third "Position" get (1) and (2),
// while the one in Window B stays as it is. The comparison minds the case, so "a" and "A" live
// side by side. Hidden curves, plots and windows are listed too, in grey.
TEST_F(TreeFixture, ListsEveryWindowPlotAndCurveWithUniqueTitles) {
    manager->GetPlotPanelById(panelId)->SetName(L"Window A");
    int other = manager->CreatePlotPanel();
    manager->GetPlotPanelById(other)->SetName(L"Window B");
    manager->GetPlotPanelById(other)->SetVisible(0);
    GraphPlot* first = Graph(panelId, L"Position", {L"x", L"v"});
    first->GetCurve(1)->SetVisible(0);
    GraphPlot* second = Graph(panelId, L"Position");
    GraphPlot* third = Graph(panelId, L"Position");
    Graph(panelId, L"a")->SetVisible(0);
    Graph(panelId, L"A");
    Plot* gl = manager->CreateGLPlot(panelId);
    gl->SetTitle(MyString(L"Scene"));
    Graph(other, L"Position");
    EXPECT_EQ(1, panel.RebuildTree(0, nullptr, true));
    std::vector<std::wstring> expected = {
        L"Plot Windows 0",
        L" Window A 0 bold",
        L"  Position 1",
        L"   x 3",
        L"   v 4 grey",
        L"  Position(1) 1",
        L"  Position(2) 1",
        L"  a 1 grey",
        L"  A 1",
        L"  Scene 2",
        L" Window B 0 grey",
        L"  Position 1",
    };
    EXPECT_EQ(expected, TreeLines(panel));
    MyString title;
    // The new title is written back to the plot, so it is more than a label in the tree.
    second->GetTitle(title);
    EXPECT_STREQ(L"Position(1)", title.GetString());
    third->GetTitle(title);
    EXPECT_STREQ(L"Position(2)", title.GetString());
    // Three fixed images and one per curve item.
    EXPECT_EQ(5, ImageList_GetImageCount(panel.GetTreeImages()->GetSafeHandle()));
    EXPECT_EQ(panel.GetPlotWindowsItem(), panel.GetTree()->GetChildItem(TVI_ROOT));
    TreeItemDataHelper* data = panel.ItemData(panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kPlot, third->GetPlotId()));
    ASSERT_NE(nullptr, data);
    // Positions count from 0 among the siblings: the third plot of its window is at 2 and the
    // second window at 1.
    EXPECT_EQ(2, data->position);
    EXPECT_EQ(L"Position(2)", data->name);
    data = panel.ItemData(panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kPlotWindow, other));
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(1, data->position);
    // A rebuild keeps the titles it gave.
    EXPECT_EQ(1, panel.RebuildTree(0, nullptr, true));
    // Titles that are already unique must not be numbered again, or "Position(1)" would change
    // with each rebuild.
    EXPECT_EQ(expected, TreeLines(panel));
}

// The tree as TreeLines gives it, each line followed by the item's expanded
// and selected states, then its two scroll bars, the number of images and
// of owner calls.
std::vector<std::wstring> TreeState(SimulatorPlotPanel& panel, const SpeedCallback& callback) {
    std::vector<std::wstring> lines = TreeLines(panel);
    CTreeCtrl* tree = panel.GetTree();
    // Index of the line that belongs to the item being visited. It fits because this walk takes
    // the items in the same order as the one in TreeLines; changing one walk means changing the
    // other.
    size_t at = 0;
    auto walk = [&](auto&& self, HTREEITEM parent) -> void {
        for (HTREEITEM item = tree->GetChildItem(parent); item; item = tree->GetNextSiblingItem(item)) {
            std::wstring& line = lines[at++];
            if (tree->GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) line += L" expanded";
            if (tree->GetSelectedItem() == item) line += L" selected";
            self(self, item);
        }
    };
    walk(walk, TVI_ROOT);
    for (int bar : {SB_HORZ, SB_VERT}) {
        // The scroll range, page and position are part of the state, so a rebuild that lists the
        // right items but leaves the view elsewhere is noticed.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        ::GetScrollInfo(tree->GetSafeHwnd(), bar, &info);
        lines.push_back(L"bar " + std::to_wstring(info.nMin) + L" " + std::to_wstring(info.nMax) + L" " +
                        std::to_wstring(info.nPage) + L" " + std::to_wstring(info.nPos));
    }
    lines.push_back(L"images " + std::to_wstring(ImageList_GetImageCount(panel.GetTreeImages()->GetSafeHandle())));
    // The count is not reset between steps, so a missing or doubled notification shows in the
    // state from that step on.
    lines.push_back(L"told " + std::to_wstring(callback.changes));
    return lines;
}

// A scripted story of windows, plots and curves, with the user's selection
// and expansion between the rebuilds; the tree's state after every rebuild.
// `rebuild` rebuilds the panel's tree.
std::vector<std::vector<std::wstring>> TreeStory(PlotManager* manager, SimulatorPlotPanel& panel, int panelId,
                                                 SpeedCallback& callback,
                                                 const std::function<int(bool fromOwner)>& rebuild) {
    std::vector<std::vector<std::wstring>> states;
    // Rebuilds and stores the state. The argument tells whether the owner asked for the rebuild;
    // when it did, the owner is not notified.
    auto step = [&](bool fromOwner = true) {
        EXPECT_EQ(1, rebuild(fromOwner));
        states.push_back(TreeState(panel, callback));
    };
    auto graph = [&](int window, const wchar_t* title, std::initializer_list<const wchar_t*> curves) {
        GraphPlot* plot = manager->CreateGraphPlot(window);
        plot->SetTitle(MyString(title));
        for (const wchar_t* name : curves) {
            manager->RegisterVariable(name, nullptr, 1.0);
            plot->SetYVariable(plot->AddCurve(), name, nullptr, 1.0);
        }
        return plot;
    };
    CTreeCtrl* tree = panel.GetTree();
    // Looks the item up at each use, because handles from before a rebuild no longer stand for
    // items of the tree.
    auto item = [&](int kind, int id) { return panel.FindTreeItem(TVI_ROOT, kind, id); };

    manager->GetPlotPanelById(panelId)->SetName(L"Main");
    GraphPlot* p = graph(panelId, L"Position", {L"x", L"v"});
    step();
    const int b = manager->CreatePlotPanel();
    manager->GetPlotPanelById(b)->SetName(L"Second");
    GraphPlot* q = graph(b, L"Position", {L"y"});
    step();
    // The selection and the expansion are changed against what the first build chose, so that the
    // next rebuild has something to carry over.
    tree->SelectItem(item(TreeItemDataHelper::kPlot, q->GetPlotId()));
    tree->Expand(item(TreeItemDataHelper::kPlotWindow, b), TVE_EXPAND);
    tree->Expand(item(TreeItemDataHelper::kPlotWindow, panelId), TVE_COLLAPSE);
    step();
    manager->RegisterVariable(L"a", nullptr, 1.0);
    p->SetYVariable(p->AddCurve(), L"a", nullptr, 1.0);
    p->GetCurve(1)->SetVisible(0);
    manager->GetPlotPanelById(b)->SetName(L"Renamed");
    step();
    tree->Expand(item(TreeItemDataHelper::kPlot, p->GetPlotId()), TVE_EXPAND);
    // This plot's item was selected above, so the rebuild has to cope with a selection whose item
    // is gone.
    manager->DeletePlot(q);
    step();
    // Six windows of the same name, each with two graphs of the same title, of which the windows
    // for i = 1, 3 and 5 are hidden. They exercise the numbering of titles and the grey items on a
    // longer tree.
    for (int i = 0; i < 6; ++i) {
        const int window = manager->CreatePlotPanel();
        manager->GetPlotPanelById(window)->SetName(L"Window");
        graph(window, L"Position", {L"x"});
        graph(window, L"Position", {});
        if (i % 2) manager->GetPlotPanelById(window)->SetVisible(0);
    }
    graph(panelId, L"Position", {L"v"})->SetVisible(0);
    step();
    // Takes the selection away and folds up the windows and then their parent, so the next rebuild
    // starts from a tree with nothing selected and nothing open.
    tree->SelectItem(nullptr);
    for (HTREEITEM at = tree->GetChildItem(panel.GetPlotWindowsItem()); at; at = tree->GetNextSiblingItem(at))
        tree->Expand(at, TVE_COLLAPSE);
    tree->Expand(panel.GetPlotWindowsItem(), TVE_COLLAPSE);
    step();
    manager->GetPlotPanelById(b)->SetVisible(0);
    // The one rebuild of the story that the owner did not ask for, so the count of notifications
    // goes from 0 to 1 in the last state.
    step(false);
    return states;
}

TEST_F(TreeFixture, ARebuildAskedFromAnotherThreadShowsWhatTheWindowsThreadBuilds) {
    // The story with every rebuild on the window's thread, then again on a
    // fresh manager with every rebuild asked from another thread (the
    // window's thread serving messages until it is done).
    const std::vector<std::vector<std::wstring>> own =
        TreeStory(manager, panel, panelId, *callback, [&](bool fromOwner) { return panel.RebuildTree(0, nullptr, fromOwner); });
    // One state for each of the story's eight steps; this must grow with the story.
    ASSERT_EQ(8u, own.size());
    // If a step left the tree as it was, the comparison of the two runs would prove nothing for
    // that step.
    for (size_t i = 1; i < own.size(); ++i) EXPECT_NE(own[i - 1], own[i]) << "every step changes the tree: " << i;

    // Brings the panel back to where the first run started: an empty tree, no notifications and a
    // fresh manager. The callback and the panel both need the new handle.
    panel.GetTree()->DeleteAllItems();
    callback->changes = 0;
    ClearPlotManager(handle);
    handle = CreatePlotManager();
    manager = GetPlotManager(handle);
    callback->handle = handle;
    // The first panel must get the same id as in the first run, since panelId is used for the
    // second story as well.
    ASSERT_EQ(panelId, manager->CreatePlotPanel());
    panel.SetPlotManagerHandle(handle);
    panel.SetPlotPanelId(panelId);
    const std::vector<std::vector<std::wstring>> other =
        TreeStory(manager, panel, panelId, *callback, [&](bool fromOwner) {
            std::atomic<bool> done{false};
            // A plain int is enough: the other thread writes it before it ends, and it is read
            // after the join.
            int result = 0;
            std::thread caller([&] {
                result = panel.RebuildTree(0, nullptr, fromOwner);
                done = true;
            });
            MSG msg;
            // The caller may wait for the window's thread, so going straight to the join could
            // block both. PeekMessage is used because a blocking read could still sleep after the
            // caller has finished.
            while (!done.load())
                if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                    ::DispatchMessageW(&msg);
                else
                    std::this_thread::yield();
            caller.join();
            return result;
        });
    ASSERT_EQ(own.size(), other.size());
    for (size_t i = 0; i < own.size(); ++i) EXPECT_EQ(own[i], other[i]) << "after rebuild " << i;
}

TEST_F(TreeFixture, TheHiddenShownPanelIsGreyNotBold) {
    manager->GetPlotPanelById(panelId)->SetName(L"Shown");
    // The panel is the one shown in the window, which would make its item bold, and it is hidden
    // as well. Hidden wins: grey and no bold.
    manager->GetPlotPanelById(panelId)->SetVisible(0);
    panel.RebuildTree(0, nullptr, true);
    EXPECT_EQ((std::vector<std::wstring>{L"Plot Windows 0", L" Shown 0 grey"}), TreeLines(panel));
}

TEST_F(TreeFixture, KeepsSelectionAndExpansionAcrossARebuild) {
    int other = manager->CreatePlotPanel();
    GraphPlot* a = Graph(panelId, L"P", {L"x"});
    GraphPlot* b = Graph(other, L"Q", {L"y"});
    panel.RebuildTree(0, nullptr, true);
    CTreeCtrl* tree = panel.GetTree();
    auto expanded = [&](HTREEITEM item) { return (tree->GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; };
    // First build: the current panel's item is selected and expanded, nothing else changes.
    HTREEITEM current = panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kPlotWindow, panelId);
    EXPECT_EQ(current, tree->GetSelectedItem());
    EXPECT_TRUE(expanded(current));
    HTREEITEM q = panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kPlot, b->GetPlotId());
    tree->SelectItem(q);
    // After this the other window is open and the current one closed, the reverse of what a first
    // build gives, so a rebuild that ignored the old state would fail.
    tree->Expand(tree->GetParentItem(q), TVE_EXPAND);
    tree->Expand(current, TVE_COLLAPSE);
    panel.RebuildTree(0, nullptr, true);
    // The handle found before the rebuild is stale, so the item is looked up again by its kind and
    // id.
    q = panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kPlot, b->GetPlotId());
    EXPECT_EQ(q, tree->GetSelectedItem());
    EXPECT_TRUE(expanded(tree->GetParentItem(q)));
    EXPECT_FALSE(expanded(panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kPlotWindow, panelId)));
    EXPECT_FALSE(expanded(q));  // selected, but not expanded before
    // A selection that is gone: the current panel's item.
    manager->DeletePlot(b);
    panel.RebuildTree(0, nullptr, true);
    EXPECT_EQ(panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kPlotWindow, panelId), tree->GetSelectedItem());
    (void)a;
}

TEST_F(TreeFixture, TellsTheOwnerUnlessTheOwnerAsked) {
    panel.RebuildTree(0, nullptr, true);
    // The last argument says that the owner asked itself, so it is not told; false in the next
    // call adds exactly one notification.
    EXPECT_EQ(0, callback->changes);
    panel.RebuildTree(0, nullptr, false);
    EXPECT_EQ(1, callback->changes);
    panel.SetPlotManagerHandle(-1);
    // With a handle that names no manager the rebuild gives 0 and tells nobody, yet the tree is
    // still cleared down to its top item.
    EXPECT_EQ(0, panel.RebuildTree(0, nullptr, false));
    EXPECT_EQ(1, callback->changes);
    EXPECT_EQ((std::vector<std::wstring>{L"Plot Windows 0"}), TreeLines(panel));
}

TEST_F(TreeFixture, GreyAndBoldReachThePaintedTree) {
    manager->GetPlotPanelById(panelId)->SetName(L"WWWWWWWW");
    int other = manager->CreatePlotPanel();
    // Both windows have the same name, so the difference in dark pixels comes from the weight and
    // colour of the text and not from its letters.
    manager->GetPlotPanelById(other)->SetName(L"WWWWWWWW");
    manager->GetPlotPanelById(other)->SetVisible(0);
    panel.RebuildTree(0, nullptr, true);
    // A selected row would be painted with highlight colours and upset the pixel counts.
    panel.GetTree()->SelectItem(nullptr);
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(panel.GetTree()->GetSafeHwnd(), &image));
    // Row 2 (bold, black) and row 3 (grey): count dark and grey pixels in each row.
    auto count = [&](int row, auto test) {
        int n = 0;
        // Rows are 18 pixels high and count from 0: the top item is row 0, the bold window row 1
        // at y 18 to 35, and the grey one row 2 at y 36 to 53.
        for (int y = row * 18; y < row * 18 + 18; ++y)
            for (int x = 0; x < image.GetSize().cx; ++x) n += test(image.GetPixel(x, y)) ? 1 : 0;
        return n;
    };
    auto dark = [](COLORREF c) { return GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80; };
    // Light grey is taken as red from 151 to 229 with blue equal to it; green is not checked.
    auto grey = [](COLORREF c) { return GetRValue(c) > 150 && GetRValue(c) < 230 && GetRValue(c) == GetBValue(c); };
    EXPECT_GT(count(1, dark), count(2, dark) + 10);
    EXPECT_GT(count(2, grey), 20);
}

// Drags of the tree as a table: dragged item, target item, what the owner is asked.
TEST_F(TreeFixture, DragsAskTheOwnerToMoveCurvesAndPlots) {
    int other = manager->CreatePlotPanel();
    GraphPlot* p = Graph(panelId, L"P", {L"x", L"v"});
    GraphPlot* q = Graph(panelId, L"Q", {L"y"});
    GraphPlot* r = Graph(other, L"R");
    // A plot may be dragged away only while another persistent plot stays visible in its window.
    // Without this line the plot drags in the table would be refused.
    for (Plot* plot : {static_cast<Plot*>(p), static_cast<Plot*>(q), static_cast<Plot*>(r)}) plot->SetPersistent(1);
    panel.RebuildTree(0, nullptr, true);
    auto item = [&](int kind, int id) { return panel.FindTreeItem(TVI_ROOT, kind, id); };
    // Curve ids are a plot's own: looked for below the plot's item.
    auto curve = [&](GraphPlot* plot, int i) {
        return panel.FindTreeItem(item(TreeItemDataHelper::kPlot, plot->GetPlotId()), TreeItemDataHelper::kCurve,
                                  plot->GetCurve(i)->GetId());
    };
    // C stands for a plot's item here and W for a plot window's.
    const int C = TreeItemDataHelper::kPlot, W = TreeItemDataHelper::kPlotWindow;
    struct Case {
        HTREEITEM dragged, target;
        std::string expected;  // empty: nothing is asked
    };
    // A curve dropped on a plot asks for position -1, and dropped on a curve for that curve's
    // position. A plot dropped on a window has target -1, and dropped on a plot that plot's id
    // along with its window. A curve on a window, a plot on a curve and a drag of the top item ask
    // for nothing.
    const Case cases[] = {
        {curve(p, 1), item(C, q->GetPlotId()), "MoveCurve " + std::to_string(p->GetPlotId()) + " 1 " + std::to_string(q->GetPlotId()) + " -1"},
        {curve(p, 0), curve(q, 0), "MoveCurve " + std::to_string(p->GetPlotId()) + " 0 " + std::to_string(q->GetPlotId()) + " 0"},
        {item(C, q->GetPlotId()), item(W, other), "MovePlot " + std::to_string(q->GetPlotId()) + " " + std::to_string(other) + " -1"},
        {item(C, q->GetPlotId()), item(C, r->GetPlotId()), "MovePlot " + std::to_string(q->GetPlotId()) + " " + std::to_string(other) + " " + std::to_string(r->GetPlotId())},
        {curve(p, 0), item(W, other), ""},
        {item(C, p->GetPlotId()), curve(q, 0), ""},
        {panel.GetPlotWindowsItem(), item(W, other), ""},
    };
    for (const Case& c : cases) {
        // The moves are cleared for each row, so a refused drag cannot pass or fail on what an
        // earlier one left behind.
        callback->moves.clear();
        // The drop is made only if the drag was accepted, as a refused drag has nothing to drop.
        if (panel.BeginDrag(c.dragged)) panel.EndDrag(c.target);
        EXPECT_EQ(c.expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected}, callback->moves)
            << c.expected;
    }
    EXPECT_EQ(nullptr, panel.GetDraggedItem());  // the refused drag cleared it
}

TEST_F(TreeFixture, APlotDragsOnlyWhileAnotherPersistentPlotStaysVisible) {
    GraphPlot* a = Graph(panelId, L"A");
    GraphPlot* b = Graph(panelId, L"B");
    auto plotItem = [&](Plot* plot) { return panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kPlot, plot->GetPlotId()); };
    struct Case {
        int persistentA, persistentB;
        bool dragA, dragB;
    };
    // With both persistent, either may go. With only A persistent, A must stay because B does not
    // count, while B may leave since A remains. With neither, both stay.
    const Case cases[] = {{1, 1, true, true}, {1, 0, false, true}, {0, 0, false, false}};
    for (const Case& c : cases) {
        a->SetPersistent(c.persistentA);
        b->SetPersistent(c.persistentB);
        panel.RebuildTree(0, nullptr, true);
        // Nothing is dropped here; the test looks only at whether a drag may begin.
        EXPECT_EQ(c.dragA, panel.BeginDrag(plotItem(a)));
        EXPECT_EQ(c.dragB, panel.BeginDrag(plotItem(b)));
    }
}

TEST_F(TreeFixture, ADragThroughTheDriverDropsOnTheItemUnderThePoint) {
    GraphPlot* p = Graph(panelId, L"P", {L"x"});
    GraphPlot* q = Graph(panelId, L"Q");
    panel.RebuildTree(0, nullptr, true);
    CTreeCtrl* tree = panel.GetTree();
    HTREEITEM target = panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kPlot, q->GetPlotId());
    // Opening the first plot's item makes its curve visible and pushes the target down, so it has
    // to happen before the target's rectangle is measured.
    tree->Expand(panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kPlot, p->GetPlotId()), TVE_EXPAND);
    CRect r;
    ASSERT_TRUE(tree->GetItemRect(target, &r, TRUE));
    platform::ScriptedUiDriver driver;
    // The drop point is given in the tree's own coordinates: two pixels into the item's text and
    // at half its height.
    driver.Drop(tree->GetSafeHwnd(), POINT{r.left + 2, (r.top + r.bottom) / 2});
    {
        platform::UiDriverScope scope(&driver);
        HTREEITEM dragged = panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kCurve, p->GetCurve(0)->GetId());
        // The driver takes the tree's parent and the control id, since a tree reports a drag to
        // its parent window. The scope around it limits the scripted driver to this one drag.
        EXPECT_TRUE(user::DragTreeItem(::GetParent(tree->GetSafeHwnd()), SimulatorPlotPanel::kTreeId, dragged));
    }
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ((std::vector<std::string>{"MoveCurve " + std::to_string(p->GetPlotId()) + " 0 " +
                                        std::to_string(q->GetPlotId()) + " -1"}),
              callback->moves);
    // The tree is left as it was: the owner rebuilds it.
    EXPECT_NE(nullptr, panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kCurve, p->GetCurve(0)->GetId()));
}

TEST_F(TreeFixture, ActivationShowsHiddenItemsOrOpensTheProperties) {
    GraphPlot* p = Graph(panelId, L"P", {L"x"});
    p->GetCurve(0)->SetVisible(0);
    GraphPlot* hidden = Graph(panelId, L"H");
    hidden->SetVisible(0);
    int other = manager->CreatePlotPanel();
    manager->GetPlotPanelById(other)->SetVisible(0);
    GraphPlot* elsewhere = Graph(other, L"E");
    panel.RebuildTree(0, nullptr, true);
    CTreeCtrl* tree = panel.GetTree();
    HWND splitter = ::GetParent(tree->GetSafeHwnd());
    // Activates an item as the keyboard does: selected, with the focus on the tree, then Enter.
    auto activate = [&](HTREEITEM item) {
        tree->SelectItem(item);
        tree->SetFocus();
        user::PressKey(splitter, VK_RETURN);
    };
    // A hidden plot is shown, its text turns black, its properties stay closed.
    HTREEITEM h = panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kPlot, hidden->GetPlotId());
    activate(h);
    EXPECT_TRUE(hidden->IsVisible());
    EXPECT_EQ(TreeItemDataHelper::kBlack, panel.GetItemTextColour(h));
    EXPECT_TRUE(callback->specs.empty());
    // Showing the plot tells the owner once. The rebuild above was marked as the owner's own and
    // did not count.
    EXPECT_EQ(1, callback->changes);
    // A visible plot: its properties.
    activate(h);
    // The same item now belongs to a visible plot, so the second Enter opens the properties; -1
    // means that no curve was picked.
    EXPECT_EQ((std::vector<std::string>{"Specs " + std::to_string(hidden->GetPlotId()) + " -1 0"}), callback->specs);
    // A hidden curve is shown, then the properties at that curve.
    callback->specs.clear();
    HTREEITEM c = panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kCurve, p->GetCurve(0)->GetId());
    activate(c);
    EXPECT_TRUE(p->GetCurve(0)->IsDrawn());
    EXPECT_EQ(TreeItemDataHelper::kBlack, panel.GetItemTextColour(c));
    // Unlike a hidden plot, a hidden curve is shown and has its properties opened by one and the
    // same Enter.
    EXPECT_EQ((std::vector<std::string>{"Specs " + std::to_string(p->GetPlotId()) + " " +
                                        std::to_string(p->GetCurve(0)->GetId()) + " 0"}),
              callback->specs);
    // A plot of a hidden plot window, and a plot window: the host is asked to show it.
    g_hostTexts.clear();
    activate(panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kPlot, elsewhere->GetPlotId()));
    // The plot's window is hidden, so there are two requests: show it, then bring it to the front.
    ASSERT_EQ(2u, g_hostTexts.size());
    EXPECT_EQ(L"qorm.ShowPlotPanel", g_hostTexts[0]);
    g_hostTexts.clear();
    tree->SelectItem(panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kPlotWindow, panelId));
    // A double click reported by hand, in the form in which the tree reports it to its parent.
    // Notification codes are negative, hence the cast to the unsigned field.
    NMHDR click{tree->GetSafeHwnd(), SimulatorPlotPanel::kTreeId, static_cast<UINT>(NM_DBLCLK)};
    ::SendMessageW(splitter, WM_NOTIFY, SimulatorPlotPanel::kTreeId, reinterpret_cast<LPARAM>(&click));
    // This window is already visible, so the show request is left out and one text remains.
    ASSERT_EQ(1u, g_hostTexts.size());
    // A right click selects the item.
    HTREEITEM q = panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kPlot, p->GetPlotId());
    EXPECT_TRUE(user::RightClickTreeItem(splitter, SimulatorPlotPanel::kTreeId, q));
    EXPECT_EQ(q, tree->GetSelectedItem());
}

TEST_F(TreeFixture, AMovedAnimationPlotKeepsItsAutoRedrawAndSceneFolder) {
    GraphPlot* stays = Graph(panelId, L"S");
    stays->SetPersistent(1);
    Plot* gl = manager->CreateGLPlot(panelId);
    gl->SetPersistent(1);
    gl->SetAutoRedraw(1);
    gl->ModelFileRenamed(L"/models/scenes/arm.vmx", L"");
    int other = manager->CreatePlotPanel();
    int id = gl->GetPlotId();
    ASSERT_EQ(1, manager->MovePlot(id, other, -1));
    Plot* moved = manager->GetPlotById(id);
    ASSERT_NE(nullptr, moved);
    // The move makes a new object under the same id. From here on the old pointer is good for this
    // comparison only; anything else has to go through the id.
    ASSERT_NE(gl, moved);
    EXPECT_EQ(1, moved->GetAutoRedraw());
    MyString path;
    moved->GetSceneFilePath(path);
    // The path was stored in the old object, so finding it here shows that the move carried it
    // over.
    EXPECT_STREQ(L"/models/scenes/arm.vmx", path.GetString());
}

// The tree as lines for comparing two trees of one manager: depth, text,
// item data, grey, bold, expanded and selected, and a checksum of the
// item's image (image indexes differ between trees built apart).
std::vector<std::wstring> ComparableTree(SimulatorPlotPanel& panel) {
    std::vector<std::wstring> lines;
    CTreeCtrl* tree = panel.GetTree();
    // Draws the image on white and folds its 256 pixels into one number, in an order that matters.
    // The result is masked to 32 bits, so it is the same where unsigned long is wider.
    auto checksum = [&](int index) {
        CBitmap canvas;
        image_compare::DrawListImage(*panel.GetTreeImages(), index, RGB(255, 255, 255), &canvas);
        unsigned long sum = 2166136261u;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) sum = (sum ^ canvas.GetPixel(x, y)) * 16777619u;
        return sum & 0xFFFFFFFFu;
    };
    auto walk = [&](auto&& self, HTREEITEM parent, int depth) -> void {
        for (HTREEITEM item = tree->GetChildItem(parent); item; item = tree->GetNextSiblingItem(item)) {
            int image = -1, selectedImage = -1;
            tree->GetItemImage(item, image, selectedImage);
            std::wstring line = std::wstring(static_cast<size_t>(depth), L' ') + tree->GetItemText(item).GetString();
            // Items without data get no bracket instead of stopping the walk.
            if (const TreeItemDataHelper* data = panel.ItemData(item))
                line += L" [" + std::to_wstring(data->kind) + L" " + std::to_wstring(data->id) + L" " +
                        std::to_wstring(data->position) + L" " + data->name + L"]";
            // The word "other" marks an item whose image changes when it is selected.
            line += L" image " + std::to_wstring(checksum(image)) + (image == selectedImage ? L"" : L" other");
            if (panel.GetItemTextColour(item) == TreeItemDataHelper::kLightGrey) line += L" grey";
            const UINT state = tree->GetItemState(item, TVIS_BOLD | TVIS_EXPANDED);
            if (state & TVIS_BOLD) line += L" bold";
            if (state & TVIS_EXPANDED) line += L" expanded";
            if (tree->GetSelectedItem() == item) line += L" selected";
            lines.push_back(line);
            self(self, item, depth + 1);
        }
    };
    walk(walk, TVI_ROOT, 0);
    return lines;
}

// A curve's or a plot's change followed in place shows the tree that a
// rebuild shows: one panel follows a story of changes (UpdateTreeItems), a
// second one on the same manager rebuilds its tree after each, and the
// person selects and expands the same items in both between the steps. The
// changes that the items cannot follow are rebuilt, and a later plot whose
// title the new curve's name takes is titled anew as by a rebuild, as is an
// added plot whose title its window has.
TEST_F(TreeFixture, AChangeFollowedInPlaceShowsWhatARebuildShows) {
    // The second panel has no callback and shares the host, the manager and the panel id with the
    // first, so any difference between the trees comes from how they were updated.
    SimulatorPlotPanel reference;
    ASSERT_TRUE(reference.Create(&host));
    reference.SetPlotManagerHandle(handle);
    reference.SetPlotPanelId(panelId);
    manager->GetPlotPanelById(panelId)->SetName(L"Main");
    const int other = manager->CreatePlotPanel();
    manager->GetPlotPanelById(other)->SetName(L"Second");
    GraphPlot* p = Graph(panelId, L"Position");
    GraphPlot* later = Graph(panelId, L"v");
    GraphPlot* q = Graph(other, L"Speed");
    // The variables exist before the first step, so a step changes nothing but the curve or plot
    // it names.
    for (const wchar_t* name : {L"x", L"y", L"z", L"v", L"w"}) manager->RegisterVariable(name, nullptr, 1.0);
    // Two curves on one Y axis: the second curve's name is the first axis's.
    GraphPlot* shared = Graph(other, L"Shared", {L"x"});
    shared->GetCurveById(shared->AddCurve())->SetYVariable(manager, L"y", nullptr, 1.0);
    panel.RebuildTree(0, nullptr, true);
    reference.RebuildTree(0, nullptr, true);
    // The trees must agree at the start, or each later comparison would report this difference
    // instead of its own.
    ASSERT_EQ(ComparableTree(reference), ComparableTree(panel));

    // Gives the plot and the curve's id, which the loop below passes on to UpdateTreeItems.
    auto add = [&](GraphPlot* plot, const wchar_t* name) {
        const int id = plot->AddCurve();
        plot->SetYVariable(id, name, nullptr, 1.0);
        return std::make_pair(plot, id);
    };
    auto remove = [&](GraphPlot* plot, int curveId) {
        // The curve is gone when the panel hears of it, so the change has to be described by its
        // id and not by a pointer.
        plot->DeleteCurve(plot->GetCurveById(curveId));
        return std::make_pair(plot, curveId);
    };
    auto hide = [&](GraphPlot* plot, int curveId) {
        plot->GetCurveById(curveId)->SetVisible(0);
        return std::make_pair(plot, curveId);
    };
    // The person's clicks, on both trees; an item below a plot's item when
    // `plotId` is given.
    auto select = [&](int kind, int id, int plotId = -1) {
        // Each tree has handles of its own, so the item is looked up in both. Curve ids repeat
        // from plot to plot, so a curve is searched below its plot's item.
        for (SimulatorPlotPanel* tree : {&panel, &reference}) {
            HTREEITEM start = plotId < 0 ? TVI_ROOT : tree->FindTreeItem(TVI_ROOT, TreeItemDataHelper::kPlot, plotId);
            tree->GetTree()->SelectItem(tree->FindTreeItem(start, kind, id));
        }
    };
    auto expand = [&](int kind, int id, UINT code) {
        for (SimulatorPlotPanel* tree : {&panel, &reference})
            tree->GetTree()->Expand(tree->FindTreeItem(TVI_ROOT, kind, id), code);
    };
    const int W = TreeItemDataHelper::kPlotWindow, P = TreeItemDataHelper::kPlot, C = TreeItemDataHelper::kCurve;
    // Filled in by steps of the table and used by later ones, so they are captured by reference
    // and those steps cannot be reordered freely.
    GraphPlot *added = nullptr, *twin = nullptr;
    struct Step {
        const char* what;
        std::function<std::pair<GraphPlot*, int>()> change;
        PlotTreeChange kind;
        bool rebuilt;  // the panel rebuilds instead of following in place
    };
    // The changes pile up: each step works on what the earlier ones left. The last field tells
    // whether the panel is expected to follow in place or to fall back to a rebuild.
    const Step steps[] = {
        {"the fresh plot's empty curve takes x", [&] { return add(p, L"x"); }, PlotTreeChange::kCurveAdded, false},
        {"y appended", [&] { return add(p, L"y"); }, PlotTreeChange::kCurveAdded, false},
        {"a curve of the other window", [&] { return add(q, L"z"); }, PlotTreeChange::kCurveAdded, false},
        {"a third curve's axis names the second", [&] { return add(shared, L"z"); }, PlotTreeChange::kCurveAdded, true},
        {"y hidden",
         [&] {
             expand(W, other, TVE_EXPAND);
             select(P, q->GetPlotId());
             return hide(p, 1);
         },
         PlotTreeChange::kCurveShown, false},
        {"w appended", [&] { return add(p, L"w"); }, PlotTreeChange::kCurveAdded, false},
        {"the first curve removed", [&] { return remove(p, 0); }, PlotTreeChange::kCurveRemoved, false},
        {"z appended after the removal",
         [&] {
             expand(W, panelId, TVE_COLLAPSE);
             return add(p, L"z");
         },
         PlotTreeChange::kCurveAdded, false},
        {"v titles the later plot anew", [&] { return add(p, L"v"); }, PlotTreeChange::kCurveAdded, true},
        {"the selected curve's id",
         [&] {
             // Selects the first plot's curve 1 just before the other plot gets its own curve 1.
             // With the same id on a selected curve the panel is expected to rebuild.
             select(C, 1, p->GetPlotId());
             return add(q, L"x");
         },
         PlotTreeChange::kCurveAdded, true},
        {"the last curve removed",
         [&] {
             select(W, other);
             return remove(p, p->GetCurve(p->GetNrOfCurves() - 1)->GetId());
         },
         PlotTreeChange::kCurveRemoved, false},
        {"a curve the plot does not have", [&] { return remove(p, 17); }, PlotTreeChange::kCurveRemoved, true},
        {"every curve of the other plot removed", [&] { return remove(q, 1); }, PlotTreeChange::kCurveRemoved, false},
        {"and its last", [&] { return remove(q, 0); }, PlotTreeChange::kCurveRemoved, false},
        {"a plot added, titled anew as a rebuild titles it",
         [&] {
             // The window already has a plot called "Speed", so this one becomes "Speed(1)"
             // without a rebuild. The -1 stands for no curve, as the change is about the plot.
             twin = Graph(other, L"Speed");
             return std::make_pair(twin, -1);
         },
         PlotTreeChange::kPlotAdded, false},
        {"a plot with curves added to the collapsed window",
         [&] {
             // The window's item was folded up in an earlier step, and it must still be folded
             // after the addition, as it is in the rebuilt tree.
             added = Graph(panelId, L"New", {L"x", L"y"});
             return std::make_pair(added, -1);
         },
         PlotTreeChange::kPlotAdded, false},
        {"a curve of the added plot", [&] { return add(added, L"w"); }, PlotTreeChange::kCurveAdded, false},
        {"a plot hidden",
         [&] {
             later->SetVisible(0);
             return std::make_pair(later, -1);
         },
         PlotTreeChange::kPlotChanged, true},
    };
    for (const Step& step : steps) {
        // Adds the step's name to a failure message, since the checks below are the same for each
        // step.
        SCOPED_TRACE(step.what);
        const auto [plot, curveId] = step.change();
        // A rebuild makes a new top item, so comparing its handle before and after tells whether
        // the panel rebuilt or followed in place.
        const HTREEITEM before = panel.GetPlotWindowsItem();
        EXPECT_EQ(1, panel.UpdateTreeItems(plot->GetPlotId(), curveId, step.kind));
        EXPECT_EQ(1, reference.RebuildTree(0, nullptr, true));
        EXPECT_EQ(step.rebuilt, panel.GetPlotWindowsItem() != before);
        EXPECT_EQ(ComparableTree(reference), ComparableTree(panel));
    }
    MyString title;
    later->GetTitle(title);
    // The later plot was called "v" until a curve of that name came into its window; it was the
    // plot that had to give way.
    EXPECT_STREQ(L"v(1)", title.GetString());
    twin->GetTitle(title);
    EXPECT_STREQ(L"Speed(1)", title.GetString());
    EXPECT_EQ(0, callback->changes);  // the owner asked
    // Without a plot manager there is nothing to follow.
    panel.SetPlotManagerHandle(-1);
    EXPECT_EQ(0, panel.UpdateTreeItems(p->GetPlotId(), 1, PlotTreeChange::kCurveShown));
    reference.DestroyWindow();
}

// Curves added one by one keep every item and make one image each: the cost
// of an addition does not grow with the curves already shown. Asked from
// another thread, the window's thread follows the change.
TEST_F(TreeFixture, CurvesAddedOneByOneKeepTheItemsAndMakeOneImageEach) {
    GraphPlot* p = Graph(panelId, L"P", {L"x"});
    panel.RebuildTree(0, nullptr, true);
    const HTREEITEM plotItem = panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kPlot, p->GetPlotId());
    // These two handles are kept through the 60 additions and compared at the end; a rebuild on
    // the way would have replaced them.
    const HTREEITEM first = panel.GetTree()->GetChildItem(plotItem);
    auto images = [&] { return ImageList_GetImageCount(panel.GetTreeImages()->GetSafeHandle()); };
    const int imagesBefore = images();
    constexpr int kCurves = 60;
    for (int i = 1; i <= kCurves; ++i) {
        const int id = p->AddCurve();
        p->SetYVariable(id, L"x", nullptr, 1.0);
        // The last addition takes the way through another thread, with this one serving messages
        // meanwhile. Its result is judged by the image count below, as for the others.
        if (i == kCurves) {
            std::atomic<bool> done{false};
            std::thread caller([&] {
                panel.UpdateTreeItems(p->GetPlotId(), id, PlotTreeChange::kCurveAdded);
                done = true;
            });
            MSG msg;
            while (!done.load())
                if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
                else std::this_thread::yield();
            caller.join();
        } else {
            ASSERT_EQ(1, panel.UpdateTreeItems(p->GetPlotId(), id, PlotTreeChange::kCurveAdded));
        }
        // Checked after each addition, so the test stops at the first one that makes more than a
        // single image or none.
        ASSERT_EQ(imagesBefore + i, images()) << i;
    }
    EXPECT_EQ(plotItem, panel.FindTreeItem(TVI_ROOT, TreeItemDataHelper::kPlot, p->GetPlotId()));
    EXPECT_EQ(first, panel.GetTree()->GetChildItem(plotItem));
    int position = 0;
    for (HTREEITEM item = first; item; item = panel.GetTree()->GetNextSiblingItem(item), ++position) {
        ASSERT_NE(nullptr, panel.ItemData(item));
        // Positions must run without gaps in the order of the plot's curves, since a drag reports
        // a curve by its position.
        EXPECT_EQ(position, panel.ItemData(item)->position);
        EXPECT_EQ(p->GetCurve(position)->GetId(), panel.ItemData(item)->id);
    }
    // The curve the plot started with and the 60 added ones make 61 items.
    EXPECT_EQ(kCurves + 1, position);
}

TEST(SimulatorPlotPanelTree, CurveImagesTintTheStrongReds) {
    struct Case {
        COLORREF pixel;
        bool tinted;
    };
    // The cases sit on the limits: red 128 is left alone and 129 is tinted. Green and blue both 10
    // below red are too close to it, while blue alone 11 below red is enough.
    const Case cases[] = {{RGB(200, 150, 200), true}, {RGB(200, 195, 195), false}, {RGB(200, 190, 190), false},
                          {RGB(128, 0, 0), false},    {RGB(129, 0, 200), true},    {RGB(255, 255, 244), true}};
    for (const Case& c : cases) {
        platform::Image base;
        // Two pixels wide with the second one checked, so a tint that stops after the first pixel
        // is noticed.
        base.Create(2, 1, c.pixel);
        platform::Image tinted = SimulatorPlotPanel::TintCurveImage(base, RGB(10, 20, 30));
        EXPECT_EQ(c.tinted ? RGB(10, 20, 30) : c.pixel, tinted.GetPixel(1, 0)) << std::hex << c.pixel;
    }
}

TEST(SimulatorPlotPanelImages, ToolImagesByTheirExactNames) {
    InitXmlResource();
    for (const wchar_t* name : {L"media/24/Video-to begin.png", L"media/24/Video-step-back.png", L"media/24/Video-play.png",
                                L"media/24/Video-stop.png", L"media/24/Video-step-forward.png", L"media/24/Video-to end.png",
                                L"media/24/Camera.png", L"media/24/Loop3DAnimation.png"}) {
        platform::Image image = SimulatorPlotPanel::GetBitmapResource(name);
        EXPECT_TRUE(image.IsValid()) << name;
        EXPECT_EQ(24, image.Width());
    }
    // Each of these differs from a known name in one way: the case of a letter, the missing
    // folder, another size, or no name at all. None may be matched loosely.
    for (const wchar_t* name : {L"media/24/video-play.png", L"Video-play.png", L"media/16/Video-play.png", L""})
        EXPECT_FALSE(SimulatorPlotPanel::GetBitmapResource(name).IsValid());
    // A null name gives an invalid image, just as an unknown one does.
    EXPECT_FALSE(SimulatorPlotPanel::GetBitmapResource(nullptr).IsValid());
}

}  // namespace
