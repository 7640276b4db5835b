// A model's plot panels shown in windows of the host: the panel window in a
// host window, the callbacks as the panel window calls them, the structural
// panel operations, point files and the services the panel windows reach the
// model through.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/BrickGame.h"
#include "host/DecayModel.h"
#include "host/HostModel.h"
#include "host/HostSimulator.h"
#include "host/ModelTable.h"
#include "host/ScriptedHostCallback.h"
#include "host/SimulationExports.h"
#include "model/Model.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/Axis.h"
#include "plot/Curve.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "plot/PlotWindowServices.h"
#include "plot/SimulatorPlotPanel.h"
#include "plot/TreeItemDataHelper.h"
#include "plot/wxPlotWindow.h"
#include "testing/ImageCompare.h"
#include "testing/RunHoldingTheLock.h"
#include "testing/RunPython.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "views/ModelViews.h"
#include "views/SimulatorPlotPanelCallbackModel.h"
#include "PlotModel.h"

namespace {

namespace user = platform::user;
using views_test::PlotModel;

// Follows one panel through two host windows. Registering a handle puts a panel window into that
// host as its child, registering another handle moves the panel there, and a null handle or
// clearing the model takes it out again. After each removal the host must have no child left.
TEST(ModelPlotWindows, AHostWindowShowsThePanelAndGetsItselfBack) {
    PlotModel m;
    ASSERT_TRUE(m.Valid());
    host::HostWindow first, second;
    ViewsOf(*m.model)->RegisterWindowHandleForPlotPanel(m.panelId, first.Handle());
    SimulatorPlotPanel* window = ViewsOf(*m.model)->GetPlotPanelWindow(m.panelId);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetParent(window->GetSafeHwnd()), first.Handle());
    EXPECT_EQ(window->GetModelIndex(), m.host.Index());
    EXPECT_EQ(window->GetPlotManagerHandle(), m.handle);
    EXPECT_EQ(window->GetPlotWindow()->GetPlotPanelId(), m.panelId);
    EXPECT_NE(dynamic_cast<SimulatorPlotPanelCallbackModel*>(window->GetCallback()), nullptr);
    // The host still answers its own message while the panel sits in it, so a registration may not
    // cut the host off from its messages.
    EXPECT_EQ(SendMessageW(first.Handle(), host::HostWindow::kQuestion, 0, 0), host::HostWindow::kAnswer);
    EXPECT_EQ(PlotModel::TreeWindows(window).size(), 1u);

    // The last four numbers are left, top, right and bottom, not a width and a height: 10 to 310
    // gives 300 across and 20 to 220 gives 200 down.
    ViewsOf(*m.model)->PlotPanelSetBounds(m.panelId, 10, 20, 310, 220);
    RECT r;
    GetWindowRect(window->GetSafeHwnd(), &r);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 200);

    // A second host window replaces the first, which is given back.
    ViewsOf(*m.model)->RegisterWindowHandleForPlotPanel(m.panelId, second.Handle());
    // The pointer is fetched again after the second registration, because the window behind the
    // old pointer need not have survived the change of host.
    window = ViewsOf(*m.model)->GetPlotPanelWindow(m.panelId);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetParent(window->GetSafeHwnd()), second.Handle());
    // Still one window in all: a panel has one window at a time, however many hosts have been
    // registered for it.
    EXPECT_EQ(ViewsOf(*m.model)->GetPlotPanelWindows().size(), 1u);
    EXPECT_EQ(GetWindow(first.Handle(), GW_CHILD), nullptr);
    ViewsOf(*m.model)->RegisterWindowHandleForPlotPanel(m.panelId, nullptr);
    EXPECT_EQ(ViewsOf(*m.model)->GetPlotPanelWindow(m.panelId), nullptr);
    EXPECT_EQ(GetWindow(second.Handle(), GW_CHILD), nullptr);
    EXPECT_EQ(SendMessageW(second.Handle(), host::HostWindow::kQuestion, 0, 0), host::HostWindow::kAnswer);

    // Clearing the model takes its windows too.
    ViewsOf(*m.model)->RegisterWindowHandleForPlotPanel(m.panelId, first.Handle());
    ASSERT_NE(GetWindow(first.Handle(), GW_CHILD), nullptr);
    m.host.ClearModel();
    EXPECT_EQ(GetWindow(first.Handle(), GW_CHILD), nullptr);
    EXPECT_EQ(SendMessageW(first.Handle(), host::HostWindow::kQuestion, 0, 0), host::HostWindow::kAnswer);
}

// Walks a second panel through its life: made, hidden, closed, and finally protected from deletion
// by a busy model. The return values matter here, since 0 and -1 mean different things in these
// calls.
TEST(ModelPlotWindows, PanelsAreCreatedHiddenClosedAndDeleted) {
    PlotModel m;
    ASSERT_TRUE(m.Valid());
    // kAnyPlotType names no plot that could be made, so the answer is -1 and not a panel id.
    EXPECT_EQ(m.model->Plots().CreatePlotPanelWithPlot(kAnyPlotType), -1);
    const int made = m.model->Plots().CreatePlotPanelWithPlot(kGraphPlotType);
    ASSERT_GE(made, 0);
    EXPECT_EQ(m.PlotsOf(made).size(), 1u);
    MyRect rect;
    ASSERT_EQ(m.model->Plots().GetPlotPanelWindowRectangle(made, rect), 1);
    // The rectangle of a new panel is kept in fractions, here 0.33 for the left and 0.67 for the
    // bottom edge, and not in pixels.
    EXPECT_NEAR(rect.left, 0.33, 1e-12);
    EXPECT_NEAR(rect.bottom, 0.67, 1e-12);
    EXPECT_EQ(m.model->Plots().SetPlotPanelWindowRectangle(4711, rect), 0) << "no such panel";
    EXPECT_EQ(m.model->Plots().PlotPanelCanOpen(made), 1);
    MyString title;
    EXPECT_EQ(m.model->Plots().GetPlotTitle(m.panelId, m.plotId, title), 1);
    // The plot exists, but it belongs to the other panel. The title is given just for a matching
    // pair of panel and plot.
    EXPECT_EQ(m.model->Plots().GetPlotTitle(made, m.plotId, title), 0);

    // Hiding a panel without a window answers 0 and leaves it visible.
    EXPECT_EQ(ViewsOf(*m.model)->ClosePlotPanel(made, 1), 0);
    EXPECT_TRUE(m.IsVisible(made));
    host::HostWindow window;
    ViewsOf(*m.model)->RegisterWindowHandleForPlotPanel(made, window.Handle());
    // With a window the same call succeeds. It clears the visible flag and also drops the window,
    // which is why the handle has to be registered again below.
    EXPECT_EQ(ViewsOf(*m.model)->ClosePlotPanel(made, 1), 1);
    EXPECT_FALSE(m.IsVisible(made));
    EXPECT_EQ(ViewsOf(*m.model)->GetPlotPanelWindow(made), nullptr);

    ViewsOf(*m.model)->RegisterWindowHandleForPlotPanel(made, window.Handle());
    ViewsOf(*m.model)->ClosePlotWindow(made);
    // After ClosePlotWindow the panel may not be opened again, whereas it could be right after it
    // was made.
    EXPECT_EQ(m.model->Plots().PlotPanelCanOpen(made), 0);
    EXPECT_EQ(ViewsOf(*m.model)->GetPlotPanelWindow(made), nullptr);

    EXPECT_EQ(m.model->DeletePlotPanel(m.panelId), 1);
    // The second deletion finds nothing and answers 0. The value -1 is kept for a refusal, as the
    // busy model below shows.
    EXPECT_EQ(m.model->DeletePlotPanel(m.panelId), 0);
    EXPECT_EQ(m.model->Plots().DeletePlotPanelWindowRectangles(), 1);

    // The flag alone makes the model count as busy, so the refusals can be checked without a real
    // run.
    m.model->SetMultipleRunBusy(1);
    EXPECT_EQ(m.model->Plots().CreatePlotPanelWithPlot(kGraphPlotType), -1);
    EXPECT_EQ(m.model->Plots().GetNthPlotPanelId(0, 0), 0) << "refused, not -1";
    // The panel still exists, so -1 stands for the refusal and not for an unknown id.
    EXPECT_EQ(m.model->DeletePlotPanel(made), -1);
    m.model->SetMultipleRunBusy(0);
}

// The callbacks as the panel window calls them, each with what it leaves in
// the model and its plot manager.
TEST(ModelPlotWindows, CallbacksChangeTheModelsPlots) {
    PlotModel m;
    ASSERT_TRUE(m.Valid());
    host::HostWindow window;
    ViewsOf(*m.model)->RegisterWindowHandleForPlotPanel(m.panelId, window.Handle());
    // The callback is got from the panel window, so the window must stay registered for as long as
    // the cases use the pointer.
    SimulatorPlotPanelCallback* callback = ViewsOf(*m.model)->GetPlotPanelWindow(m.panelId)->GetCallback();
    ASSERT_NE(callback, nullptr);
    // Some moves are called through the derived type. The unchecked cast holds because the views
    // give their panel windows this class, which the test of the host windows checks with a
    // dynamic_cast.
    auto* own = static_cast<SimulatorPlotPanelCallbackModel*>(callback);
    const int plotId = m.plotId;
    const int other = PlotManagerCreatePlotPanelWithPlot(m.handle, 5);  // an empty panel
    ASSERT_GE(other, 0);
    struct Case {
        const char* name;
        std::function<void()> call;
        std::function<void()> check;
    };
    // Shared by the creating cases: call writes the id and check reads it before the next case
    // overwrites it.
    int created = -1;
    // The cases run in order on one model, and each starts from what the one before left. The
    // curves, for example, go from y1;y2 to y2;y1 by MoveCurveDown and back by MoveCurve. The plot
    // made first is the neighbour that MovePlotDown and MovePlotUp need. A case that is moved or
    // left out changes what the later ones must expect.
    const Case cases[] = {
        {"CreatePlot graph", [&] { created = callback->CreatePlot(0, m.panelId); },
         [&] {
             ASSERT_GE(created, 0);
             // The new plot goes behind the existing one in the panel.
             EXPECT_EQ(m.PlotsOf(m.panelId), (std::vector<int>{plotId, created}));
             EXPECT_EQ(m.Title(created), L"plots");
         }},
        {"CreatePlot legacy 3D", [&] { created = callback->CreatePlot(1, m.panelId); },
         [&] { EXPECT_EQ(created, -1); }},
        {"CreatePlot FFT", [&] { created = callback->CreatePlot(7, other); },
         [&] {
             ASSERT_GE(created, 0);
             EXPECT_EQ(PlotManagerGetPlotTypeCode(m.handle, created), kFFTPlotType);
             EXPECT_EQ(m.Title(created), L"FFT");
         }},
        {"MoveCurveUp at 0", [&] { own->MoveCurveUp(plotId, 0); }, [&] { EXPECT_EQ(m.CurveNames(), L"y1;y2;"); }},
        {"MoveCurveDown at 0", [&] { own->MoveCurveDown(plotId, 0); }, [&] { EXPECT_EQ(m.CurveNames(), L"y2;y1;"); }},
        {"MoveCurve within the plot", [&] { callback->MoveCurve(plotId, 0, plotId, 1); },
         [&] { EXPECT_EQ(m.CurveNames(), L"y1;y2;"); }},
        {"MovePlotDown", [&] { own->MovePlotDown(plotId, m.panelId); },
         [&] { EXPECT_EQ(m.PlotsOf(m.panelId).at(1), plotId); }},
        {"MovePlotDown of the last", [&] { own->MovePlotDown(plotId, m.panelId); },
         [&] { EXPECT_EQ(m.PlotsOf(m.panelId).at(1), plotId); }},
        {"MovePlotUp", [&] { own->MovePlotUp(plotId, -1); }, [&] { EXPECT_EQ(m.PlotsOf(m.panelId).at(0), plotId); }},
        {"MovePlot to the other panel", [&] { callback->MovePlot(plotId, other, -1); },
         [&] {
             // Position -1 puts the plot at the end of the other panel, which already got the FFT
             // plot. The source panel had two plots and keeps the one made by the first case.
             EXPECT_EQ(m.PlotsOf(other).back(), plotId);
             EXPECT_EQ(m.PlotsOf(m.panelId).size(), 1u);
         }},
        {"ZoomInArea", [&] {
             MyRect band(60, 40, 160, 120);
             // The plot has moved to the panel without a window by now, and the zoom must mark the
             // plot settings as changed all the same.
             callback->ZoomInArea(&band, plotId);
         },
         [&] { EXPECT_EQ(m.model->Experiment().GetPlotSettingsChanged(), 1); }},
        {"DrawPlotPanel", [&] { callback->DrawPlotPanel(m.panelId); }, [] {}},
        {"IsSimulationBusy", [] {}, [&] { EXPECT_FALSE(callback->IsSimulationBusy()); }},
        {"SetPlotPanelFullScreen of no panel", [&] { callback->SetPlotPanelFullScreen(4711, 1); }, [] {}},
        {"ClearRuns", [&] { callback->ClearRuns(); },
         [&] { EXPECT_EQ(PlotManagerGetVariableDataRunCount(m.handle, L"y1"), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        // A failed ASSERT inside a check leaves just that function, so the loop goes on and later
        // cases may fail as a consequence. The first failure reported is the one to look at.
        c.check();
    }
    // Type 1 counts as available although CreatePlot gave -1 for it above, so a true answer here
    // does not promise that a plot can be made.
    for (int type : {0, 1, 2, 7, 14}) EXPECT_TRUE(callback->IsActionAvailable(type)) << type;
    for (int type : {3, 13, 15, -1}) EXPECT_FALSE(callback->IsActionAvailable(type)) << type;
}

// A null or an empty name makes the rename calls ask for one in a dialog. The script below holds
// six dialogs and one message box for six calls: an empty name, the word that starts the game, a
// cancel, and three names that are taken.
TEST(ModelPlotWindows, RenamesGoThroughTheNameDialog) {
    PlotModel m;
    ASSERT_TRUE(m.Valid());
    host::HostWindow window;
    ViewsOf(*m.model)->RegisterWindowHandleForPlotPanel(m.panelId, window.Handle());
    SimulatorPlotPanel* panel = ViewsOf(*m.model)->GetPlotPanelWindow(m.panelId);
    ASSERT_NE(panel, nullptr);
    SimulatorPlotPanelCallback* callback = panel->GetCallback();
    const std::vector<std::wstring> before = PlotModel::TreeWindows(panel);
    ASSERT_EQ(before.size(), 1u);
    // The counter may have moved before this test, so the checks compare against this value and
    // not against zero.
    const int games = GetBrickGameStartCount();
    // The game's window: closed as soon as it is asked whether it is.
    struct ClosedWindow : BrickGameDisplay {
        void Show(const unsigned char*, int, int) override {}
        int PointerX() override { return -1; }
        int PointerY() override { return -1; }
        unsigned Buttons() override { return 0; }
        unsigned Key() override { return 0; }
        // Ends the game at once; otherwise the rename call that starts it would not come back to
        // the test.
        bool IsClosed() override { return true; }
        bool IsResized() override { return false; }
        void Resize(int, int) override {}
        void SetTitle(const std::string&) override {}
        void MovePointer(int, int) override {}
        void ShowPointer(bool) override {}
        void WaitForEvent() override {}
        uint64_t Milliseconds() override { return 0; }
        void Sleep(uint64_t) override {}
    };
    int windows = 0;
    // The factory captures a local counter by reference, so it must be taken out again before the
    // test ends.
    SetBrickGameDisplayFactory([&](const unsigned char*, int, int, const std::string&) {
        ++windows;
        return std::make_unique<ClosedWindow>();
    });
    platform::ScriptedUiDriver driver;
    {
        platform::UiDriverScope scope(&driver);
        // The steps run later, when a dialog is open and this function has long returned, so the
        // text is captured by value.
        auto typeAndOk = [](std::wstring text) {
            return std::vector<platform::ScriptedUiDriver::Step>{
                [text](HWND d) { EXPECT_TRUE(user::SetText(d, 1460, text)); },
                [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }};
        };
        // The whole script is queued before the first call, because a rename does not return until
        // its dialog has been answered.
        driver.Dialog(L"Get Name", typeAndOk(L""));
        driver.MessageBox(IDOK);
        driver.Dialog(L"Get Name", typeAndOk(L"QKGARI"));
        driver.Dialog(L"Get Name", {[](HWND d) { EXPECT_TRUE(user::Click(d, IDCANCEL)); }});
        driver.Dialog(L"Get Name", typeAndOk(L"Signals"));
        driver.Dialog(L"Get Name", typeAndOk(L"Position"));
        driver.Dialog(L"Get Name", typeAndOk(L" qkgari"));
        callback->RenamePlotWindow(m.panelId, nullptr);
        // The empty name brought up the message box, and the panel keeps its old name.
        EXPECT_EQ(PlotModel::TreeWindows(panel), before);
        callback->RenamePlotWindow(m.panelId, L"");
        EXPECT_EQ(GetBrickGameStartCount(), games + 1);
        EXPECT_EQ(windows, 1) << "the game played in its window";
        callback->RenamePlotWindow(m.panelId, nullptr);
        EXPECT_EQ(PlotModel::TreeWindows(panel), before);
        // The empty name, the game's word and the cancel have all passed by now, and none of them
        // may mark the experiment as changed.
        EXPECT_EQ(m.model->Experiment().GetChanged(), 0) << "nothing was renamed yet";
        callback->RenamePlotWindow(m.panelId, nullptr);
        EXPECT_EQ(PlotModel::TreeWindows(panel), (std::vector<std::wstring>{L"Signals"}));
        callback->RenamePlot(m.plotId, nullptr);
        EXPECT_EQ(m.Title(m.plotId), L"Position");
        // With a blank before it the word is a name like any other.
        callback->RenamePlotWindow(m.panelId, nullptr);
        EXPECT_EQ(PlotModel::TreeWindows(panel), (std::vector<std::wstring>{L" qkgari"}));
        EXPECT_EQ(GetBrickGameStartCount(), games + 1);
    }
    // The installed factory refers to the local counter, which is gone once the test returns.
    SetBrickGameDisplayFactory(nullptr);
    // Also fails when a call asked for fewer dialogs than were scripted, which the name checks
    // alone might not show.
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    bool sawInvalid = false;
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::MessageBox)
            sawInvalid = event.text == L"Not a valid name" && event.caption == L"Veltra Error";
    EXPECT_TRUE(sawInvalid);
    EXPECT_EQ(m.model->Experiment().GetChanged(), 1);
}

// Views whose zoom is recorded as it arrives.
class ZoomRecordingViews : public ModelViews {
public:
    using ModelViews::ModelViews;
    // Records the zoom in place of the base class's work, in the order plot, left, top, right,
    // bottom, so no plot with that id has to exist.
    void ZoomInArea(int plotId, int left, int top, int right, int bottom) override {
        zooms.push_back({plotId, left, top, right, bottom});
    }
    std::vector<std::vector<int>> zooms;
};

// Builds a model without a host and gives it recording views. The callback knows just the model,
// so a zoom reaches the record by way of the views that SetWindows put in.
TEST(ModelPlotWindows, TheRubberBandReachesTheModelTruncated) {
    CWinThread* thread = AfxBeginThread<Model>();
    ASSERT_NE(thread, nullptr);
    std::shared_ptr<Model> model(static_cast<Model*>(thread));
    model->KeepAliveWhileRunning(model);
    auto views = std::make_shared<ZoomRecordingViews>(*model);
    model->SetWindows(views);
    SimulatorPlotPanelCallbackModel callback(model.get());
    // The corners are fractional, and one is negative, to tell truncation from rounding: 10.9
    // becomes 10 and not 11, and -3.7 becomes -3 where rounding down would give -4.
    MyRect band(10.9, 20.5, -3.7, 4.2);
    callback.ZoomInArea(&band, 5);
    // A zoom without a rectangle arrives at the same method, with -1 for all four sides.
    callback.ZoomIn(6);
    EXPECT_EQ(views->zooms, (std::vector<std::vector<int>>{{5, 10, 20, -3, 4}, {6, -1, -1, -1, -1}}));
    // Without a model the calls must be harmless: the zoom does nothing, and CreatePlot answers
    // -1.
    SimulatorPlotPanelCallbackModel none(nullptr);
    none.ZoomInArea(&band, 5);
    EXPECT_EQ(none.CreatePlot(0, -1), -1);
    // The handle is copied first, so that the wait does not read it from a thread object that is
    // already shutting down.
    HANDLE handle = model->m_hThread;
    // Waits up to ten seconds for the thread to end, and just when KillThread accepted the
    // request.
    if (model->KillThread() == 1) ::WaitForSingleObject(handle, 10000);
}

// Both panels get their windows before the third panel is made, so neither tree knows of the third
// until a refresh.
TEST(ModelPlotWindows, OtherPanelsAreRefreshedButNotTheSource) {
    PlotModel m;
    ASSERT_TRUE(m.Valid());
    const int second = PlotManagerCreatePlotPanelWithPlot(m.handle, 5);
    host::HostWindow a, b;
    ViewsOf(*m.model)->RegisterWindowHandleForPlotPanel(m.panelId, a.Handle());
    ViewsOf(*m.model)->RegisterWindowHandleForPlotPanel(second, b.Handle());
    SimulatorPlotPanel* source = ViewsOf(*m.model)->GetPlotPanelWindow(m.panelId);
    SimulatorPlotPanel* other = ViewsOf(*m.model)->GetPlotPanelWindow(second);
    ASSERT_TRUE(source && other);
    // A third panel made behind the windows' backs shows in the other
    // window once the source window reports a change, not in the source.
    const int third = PlotManagerCreatePlotPanelWithPlot(m.handle, 5);
    ASSERT_GE(third, 0);
    // One count serves for both windows, since their trees list the same panels at this point.
    const size_t shown = PlotModel::TreeWindows(source).size();
    // The first argument names the window that reports the change and is therefore left out of the
    // refresh.
    source->GetCallback()->PlotWindowChanged(source, nullptr);
    EXPECT_EQ(PlotModel::TreeWindows(other).size(), shown + 1);
    EXPECT_EQ(PlotModel::TreeWindows(source).size(), shown);
}

TEST(ModelPlotWindows, DistributingCurvesSplitsThePanelOrTellsWhyNot) {
    PlotModel m;
    ASSERT_TRUE(m.Valid());
    ASSERT_EQ(m.PlotsOf(m.panelId).size(), 1u);
    ViewsOf(*m.model)->DistributeCurves(m.panelId);
    // The plot had the two curves y1 and y2, hence two plots.
    EXPECT_EQ(m.PlotsOf(m.panelId).size(), 2u) << "one plot per curve";
    EXPECT_EQ(m.model->Experiment().GetPlotSettingsChanged(), 1);
    // No panel has this id. The request fails with the same log text as a panel whose curves
    // cannot be split.
    ViewsOf(*m.model)->DistributeCurves(4711);
    // The log line reaches the host as a message, so it is waited for, up to five seconds, before
    // the lines are read.
    ASSERT_TRUE(m.host.Notify().WaitForMessages(1, 5000));
    EXPECT_EQ(m.host.LogLines().back(), L"Distribute curves not possible: Maybe shared y-axis is enabled?");
}

// The callback is made directly on the model, without a panel window, because ClearRuns needs just
// the model.
TEST(ModelPlotWindows, ClearingRunsDuringARunIsRefusedWithTheLogText) {
    PlotModel m;
    ASSERT_TRUE(m.Valid());
    SimulatorPlotPanelCallbackModel callback(m.model);
    m.model->SetMultipleRunBusy(1);
    callback.ClearRuns();
    m.model->SetMultipleRunBusy(0);
    // The one run the model started with is still there.
    EXPECT_EQ(PlotManagerGetVariableDataRunCount(m.handle, L"y1"), 1);
    ASSERT_TRUE(m.host.Notify().WaitForMessages(1, 5000));
    const std::vector<std::wstring> lines = m.host.LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), L"Simulation Still running: Stop simulation first.");
}

TEST(ModelPlotWindows, ClearingRunsLeavesTheReplayClockWithoutTimes) {
    host::DecayModel decay(0.5, 1.0);
    ASSERT_TRUE(decay.ok);
    ASSERT_EQ(decay.host.Run(), 0);
    const int index = decay.host.Index();
    // Moves the clock away from the start, so that the zeros expected after clearing are a real
    // change. Position 0.5 in a run that ends at 1.0 is sample 50, which puts the samples 0.01
    // apart.
    ReplayRealtimeSetSliderPos(index, 0.5);
    ASSERT_NEAR(ReplayRealtimeGetMovieEndTime(index), 1.0, 1e-12);
    ASSERT_EQ(ReplayRealtimeGetCurrentIndex(index), 50);
    SimulatorPlotPanelCallbackModel callback(&decay.model());
    callback.ClearRuns();
    // The run of the time variable goes with the others, and the replay clock has no times left to
    // read.
    EXPECT_EQ(PlotManagerGetVariableDataRunCount(decay.model().GetPlotManagerIndex(), L"time"), 0);
    // The replay controls show no run: no end, the first sample, and a step
    // goes nowhere.
    EXPECT_EQ(ReplayRealtimeGetMovieEndTime(index), 0.0);
    EXPECT_EQ(ReplayRealtimeGetCurrentTime(index), 0.0);
    EXPECT_EQ(ReplayRealtimeGetCurrentIndex(index), 0);
    // With times left, a step forward would move the index on from 0.
    ReplayRealtimeStepForwardButton(index);
    EXPECT_EQ(ReplayRealtimeGetCurrentIndex(index), 0);
}

// The request has to fail in a bounded time: it waits for the lock for a while and then returns
// without drawing, so that a long run cannot block the caller for good.
TEST(ModelPlotWindows, ADrawingRequestGivesUpWhileARunHoldsTheLock) {
    PlotModel m;
    ASSERT_TRUE(m.Valid());
    RunHoldingTheLock run;
    const auto start = std::chrono::steady_clock::now();
    ViewsOf(*m.model)->DrawPlotPanel(m.panelId, 1);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // The lower limit shows that the call did wait for the lock and did not return at once. The
    // upper one shows that it gave up by itself; both leave room for a slow machine.
    EXPECT_GE(waited.count(), 450);
    EXPECT_LT(waited.count(), 3000);
}

// Python's csv module over a file: one line per row, cells joined by '|'.
std::string ReadWithPythonCsv(const std::string& path) {
    // An independent reader checks the file, so quoting and separators are judged by a parser
    // other than the program's own. The empty newline argument leaves the line ends to the csv
    // module.
    return RunPython("import csv,sys\nfor r in csv.reader(open(sys.argv[1], newline='')): print('|'.join(r))", path);
}

TEST(ModelPlotWindows, PointFilesOfAPlotAPanelAndAllPlots) {
    PlotModel m;
    ASSERT_TRUE(m.Valid());
    testing_support::TempDir dir;
    const std::string plot = dir.file("plot.csv");
    // The number after the id says what the id means: 0 for a plot, 1 for a panel, and 2 for all
    // plots, where the id is -1.
    ASSERT_EQ(m.model->Plots().WritePlotPointsToFile(MyString(platform::Utf8ToWide(plot).c_str()), m.plotId, 0, 1), 1);
    // Time comes first, then one column per curve. The five samples run from 0 to 2 in steps of
    // 0.5.
    const std::string rows = "t|y1|y2\n0|10|20\n0.5|11|21\n1|12|22\n1.5|13|23\n2|14|24\n";
    EXPECT_EQ(ReadWithPythonCsv(plot), rows);
    const std::string panel = dir.file("panel.csv");
    ASSERT_EQ(m.model->Plots().WritePlotPointsToFile(MyString(platform::Utf8ToWide(panel).c_str()), m.panelId, 1, 1), 1);
    // The panel holds just this one plot, so its file has the same rows.
    EXPECT_EQ(ReadWithPythonCsv(panel), rows);
    const std::string all = dir.file("all.csv");
    ASSERT_EQ(m.model->Plots().WritePlotPointsToFile(MyString(platform::Utf8ToWide(all).c_str()), -1, 2, 1), 1);
    // Looks for the header anywhere in the text, so the check does not depend on what else the
    // file for all plots contains.
    EXPECT_NE(ReadWithPythonCsv(all).find("t|y1|y2"), std::string::npos);
    EXPECT_EQ(m.model->Plots().WritePlotPointsToFile(MyString(platform::Utf8ToWide(all).c_str()), 4711, 1, 1), 0)
        << "no such panel";
    const std::string list = dir.file("points.N");
    // The arguments are those of the first call apart from the name, so the extension selects this
    // other form.
    ASSERT_EQ(m.model->Plots().WritePlotPointsToFile(MyString(platform::Utf8ToWide(list).c_str()), m.plotId, 0, 1), 1);
    // The head has a first line, the number of columns, which is 3 for t, y1 and y2, and then one
    // quoted name per line before the data.
    const std::string head = "t\r\n3\r\n\"t\"\r\n\"y1\"\r\n\"y2\"\r\n0,";
    // Compared as bytes, because the line ends are part of the form.
    EXPECT_EQ(testing_support::ReadFileBytes(list).substr(0, head.size()), head);
}

// The plot properties' OK: the experiment counts as changed and the model is
// idle; without a plot nothing happens.
TEST(ModelPlotWindows, ApplyingPlotChangesRecomputesTheRangesAndFlagsTheExperiment) {
    PlotModel m;
    ASSERT_TRUE(m.Valid());
    EXPECT_EQ(m.model->Dialogs().ApplyPlotChanges(nullptr), -1);
    // The refused call must not leave the experiment marked as changed; the call with a plot below
    // does mark it.
    EXPECT_EQ(m.model->Experiment().GetChanged(), 0);
    EXPECT_EQ(m.model->Dialogs().ApplyPlotChanges(m.plot), 0);
    EXPECT_EQ(m.model->Experiment().GetChanged(), 1);
    EXPECT_EQ(m.model->GetRunState(), kRunIdle);
}

// Point files dropped back on a panel become runs of the plot data again,
// in either form.
TEST(ModelPlotWindows, DroppedPointFilesAreReadBackAsRuns) {
    PlotModel m;
    ASSERT_TRUE(m.Valid());
    SimulatorPlotPanelCallbackModel callback(m.model);
    testing_support::TempDir dir;
    // Reads a run in two steps: the call without a buffer gives the number of values, the second
    // fills a vector of that size. A count below zero becomes an empty vector, as it would
    // otherwise turn into a huge size.
    auto newest = [&](const wchar_t* name) {
        const int count = PlotManagerGetVariableDataRunValues(m.handle, name, 0, nullptr, 0);
        std::vector<double> values(count > 0 ? count : 0);
        PlotManagerGetVariableDataRunValues(m.handle, name, 0, values.data(), count);
        return values;
    };
    for (const char* name : {"points.csv", "points.N"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.file(name);
        ASSERT_EQ(m.model->Plots().WritePlotPointsToFile(MyString(platform::Utf8ToWide(path).c_str()), m.plotId, 0, 1), 1);
        // Counted anew for each file, since the file before has already added a run: 1 becomes 2
        // with the first file and 2 becomes 3 with the second.
        const int runs = PlotManagerGetVariableDataRunCount(m.handle, L"y1");
        callback.OpenDroppedFile(platform::Utf8ToWide(path).c_str());
        EXPECT_EQ(PlotManagerGetVariableDataRunCount(m.handle, L"y1"), runs + 1);
        EXPECT_EQ(newest(L"y1"), (std::vector<double>{10, 11, 12, 13, 14}));
        EXPECT_EQ(newest(L"y2"), (std::vector<double>{20, 21, 22, 23, 24}));
        // Time is read back as a variable of its own, next to the two curves.
        EXPECT_EQ(newest(L"t"), (std::vector<double>{0, 0.5, 1, 1.5, 2}));
    }
}

TEST(ModelPlotWindows, ThePanelToolsReachTheModelAndTheHost) {
    // The services the library installed as it was loaded.
    const PlotWindowServices& services = GetPlotWindowServices();
    // Compares addresses: the service must be the exported function itself, not merely one that
    // behaves like it.
    EXPECT_EQ(services.ReplayRealtimePlayButton, &ReplayRealtimePlayButton);
    EXPECT_EQ(services.ReplayRealtimeStopButton, &ReplayRealtimeStopButton);
    ASSERT_NE(services.HostNewSimulationPlotWindow, nullptr);
    ASSERT_NE(services.GetReplayClockState, nullptr);
    EXPECT_EQ(services.GetReplayClockState(-1), ReplayClockState::kNoModel);

    // The run must still be going when the stop tool is used at the end; a short one could finish
    // by itself and prove nothing.
    host::DecayModel decay(0.001, 1e5);
    ASSERT_TRUE(decay.ok);
    // The model exists but has not been run, which is a different answer from the one for an
    // unknown index.
    EXPECT_EQ(services.GetReplayClockState(decay.host.Index()), ReplayClockState::kNoClock);
    services.SetLoop3DAnimation(decay.host.Index(), 1);
    EXPECT_EQ(services.GetLoop3DAnimation(decay.host.Index()), 1);
    {
        host::ScriptedHostCallback hostCallback;
        hostCallback.Answer(L"qorm.NewSimulationPlotWindow", 1,
                            L"<methodResponse><params><param><value><integer>7</integer></value></param></params>"
                            L"</methodResponse>");
        // The 7 comes out of the integer in the scripted XML answer, so this covers the way to the
        // host and back. The request has to carry the index of the model that asked.
        EXPECT_EQ(services.HostNewSimulationPlotWindow(decay.host.Index()), 7);
        ASSERT_EQ(hostCallback.Requests().size(), 1u);
        EXPECT_EQ(hostCallback.Requests()[0].modelIndex, decay.host.Index());
    }
    // The stop tool of a panel window stops the model's run.
    const int panelId = decay.model().Plots().CreatePlotPanelWithPlot(kGraphPlotType);
    host::HostWindow window;
    ViewsOf(decay.model())->RegisterWindowHandleForPlotPanel(panelId, window.Handle());
    SimulatorPlotPanel* panel = ViewsOf(decay.model())->GetPlotPanelWindow(panelId);
    ASSERT_NE(panel, nullptr);
    decay.host.Start();
    // Waits until the run is really under way, since a stop sent before that would not test the
    // stopping of a run.
    ASSERT_TRUE(decay.WaitForState(kRunRunning));
    // Sends the tool's id in the low word of WM_COMMAND, as a click on a toolbar button does.
    SendMessageW(panel->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(SimulatorPlotPanel::kStopTool, 0), 0);
    EXPECT_EQ(decay.host.WaitForRunEnd(), 1);
}

TEST(ModelPlotWindows, ThePlotOrderDialogRunsForThePanel) {
    PlotModel m;
    ASSERT_TRUE(m.Valid());
    host::HostWindow window;
    ViewsOf(*m.model)->RegisterWindowHandleForPlotPanel(m.panelId, window.Handle());
    SimulatorPlotPanel* panel = ViewsOf(*m.model)->GetPlotPanelWindow(m.panelId);
    ASSERT_NE(panel, nullptr);
    // Gives the plot a title that can be recognised in the dialog's list.
    SetPlotTitleWithPlotManager(m.handle, m.plotId, L"Signals");
    // Filled by the dialog step through a reference and read after the driver is gone, so it is
    // declared outside the block.
    std::vector<std::wstring> listed;
    platform::ScriptedUiDriver driver;
    {
        platform::UiDriverScope scope(&driver);
        driver.Dialog(L"Order Plots", {[&](HWND d) {
                          HWND list = GetDlgItem(d, 1722);
                          const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
                          for (int i = 0; i < count; ++i) {
                              // LB_GETTEXT is given no buffer size, so the buffer must be larger
                              // than the longest title listed; Signals needs 8 characters with its
                              // end mark.
                              wchar_t text[64] = {};
                              SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
                              listed.emplace_back(text);
                          }
                          // Comes after the reading loop, because OK closes the dialog and its
                          // list.
                          EXPECT_TRUE(user::Click(d, IDOK));
                      }});
        EXPECT_EQ(panel->OrderPlots(m.panelId), 1) << "the panel asks through the installed services";
    }
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"Signals"}));
    EXPECT_TRUE(driver.Finished());
    // OK marks the experiment as changed even here, where a single plot leaves no other order.
    EXPECT_EQ(m.model->Experiment().GetChanged(), 1);
}

TEST(ModelPlotWindows, ADroppedExperimentFileIsLoaded) {
    host::DecayModel decay(1.0, 1.0);
    ASSERT_TRUE(decay.ok);
    SimulatorPlotPanelCallbackModel callback(&decay.model());
    testing_support::TempDir dir;
    // The smallest text needed here: a version section and one break point on x, with tabs between
    // names and values.
    const std::string experiment =
        "[Version]\r\nVersionNumber\t3.6\r\n\r\n[BreakPoints]\r\n1\r\nBreakVariable\t\"x\"\r\nBreakCondition\t0\r\n"
        "CompareVariable\t\"\"\r\nCompareValue\t0.5\r\nSkipNumber\t0\r\nActive\t1\r\nBreakWhen\t0\r\nEndBreakPoint\r\n"
        "CheckForNan\t1\r\n";
    // The extension in capitals is the text form too (a name without one
    // is the old form's).
    for (const char* name : {"run.EXP"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.write(name, experiment);
        // Empties the list first, so that the count of 1 below can come just from the dropped
        // file.
        decay.model().BreakPoints().DeleteAll();
        callback.OpenDroppedFile(platform::Utf8ToWide(path).c_str());
        EXPECT_EQ(decay.model().BreakPoints().GetBreakPointCount(), 1);
    }
}

// The damped oscillator x'' = -4 x - 0.4 x' with its position as a plot
// variable, run through the stand-in for 10 s.
TEST(ModelPlotWindows, APanelAfterAnOscillatorRunLooksLikeTheReference) {
    host::HostModel host(L"oscillator");
    ASSERT_TRUE(host.Valid());
    ASSERT_GE(host.Simulator().UseMethod("RungeKutta4", 0.01), 0);
    // Makes room for two states, the position and the velocity declared next.
    ASSERT_TRUE(host.Allocate(2));
    host::ModelBuilder builder(host);
    // The order of declaration fixes the index: the position is state 0 and the velocity state 1,
    // which SetInitial relies on below. The rates follow in the same order, so dx belongs to x and
    // dv to v.
    double* x = builder.DeclareState(L"mass\\xplot");
    double* v = builder.DeclareState(L"mass\\v");
    double* dx = builder.DeclareRate(L"mass\\dx");
    double* dv = builder.DeclareRate(L"mass\\dv");
    double* k = builder.DeclareParameter(L"spring\\k", 4.0);
    double* c = builder.DeclareParameter(L"damper\\c", 0.4);
    ASSERT_TRUE(x && v && dx && dv && k && c);
    double* kx = builder.Temporary();
    double* cv = builder.Temporary();
    double* sum = builder.Temporary();
    // The instructions are worked through in this order, so each result must exist before it is
    // used: kx and cv before their sum, the sum before dv. At the start, with x = 1 and v = 0,
    // they give dx = 0, kx = 4, cv = 0, sum = 4 and, with the sign turned, dv = -4.
    builder.Dynamic(L"mov", dx, v);
    builder.Dynamic(L"mul", kx, k, x);
    builder.Dynamic(L"mul", cv, c, v);
    builder.Dynamic(L"add", sum, kx, cv);
    builder.Dynamic(L"inv", dv, sum);
    builder.SetInitial(0, 1.0);
    builder.SetInitial(1, 0.0);
    ASSERT_TRUE(host.Simulator().Initialize(0.0, 10.0));
    // The holder that GetModelFromIndex returns ends with this statement, so the reference relies
    // on host, declared earlier, to keep the model for the rest of the test.
    Model& model = *GetModelFromIndex(host.Index()).get();
    const int panelId = model.Plots().CreatePlotPanelWithPlot(kGraphPlotType);
    ASSERT_GE(panelId, 0);
    host::HostWindow window(640, 420);
    ViewsOf(model)->RegisterWindowHandleForPlotPanel(panelId, window.Handle());
    // The panel fills the host window, so its size fixes the size of the picture that is compared.
    ViewsOf(model)->PlotPanelSetBounds(panelId, 0, 0, 640, 420);
    ASSERT_EQ(host.Run(), 0);
    // Handles the messages that the run left for the host before the panel is looked at.
    host.Notify().Pump();
    SimulatorPlotPanel* panel = ViewsOf(model)->GetPlotPanelWindow(panelId);
    ASSERT_NE(panel, nullptr);
    model.StoredRuns().RedrawAllPlots();
    // The run is over, so the drawing request can get the lock that a run would hold.
    ViewsOf(model)->DrawPlotPanel(panelId, 1);
    CBitmap image;
    // Renders the host window into a bitmap, with the panel in it as its child.
    ASSERT_TRUE(platform::RenderWindow(window.Handle(), &image));
    EXPECT_TRUE(image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, "oscillator_panel.png"), 400));
}

}  // namespace
