// The plot manager table and the operations behind a handle: handles are
// reused lowest first, bad handles, ids and kinds give the failure values,
// faults stay inside, the numerical values window is closed with its plot,
// concurrent creation, clearing and look-ups are safe, and a model thread's
// changes to a manager are serialised with a host's calls by the data lock.
#include "plot/PlotManagerTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "testing/plot/TestPlotKind.h"
#include "platform/log.h"
#include "plot/Axis.h"
#include "plot/GraphPlot.h"
#include "plot/NumValuesWindow.h"
#include "plot/PlotManager.h"

namespace {

// Managers made by a test and cleared at its end.
struct Managers {
    std::vector<int> handles;
    int Create() {
        int handle = CreatePlotManager();
        handles.push_back(handle);
        return handle;
    }
    ~Managers() {
        for (int handle : handles) ClearPlotManager(handle);
    }
};

// A numerical values window stand-in: a visible platform window and the
// graph plot it shows.
class FakeValuesWindow : public NumValuesWindow {
public:
    explicit FakeValuesWindow(GraphPlot* plot, int* deleted) : plot(plot), deleted(deleted), window(60, 40) {}
    ~FakeValuesWindow() override { ++*deleted; }
    GraphPlot* GetGraphPlot() override { return plot; }
    void DrawCross(CDC*, const MyPoint&, int) override {}
    void ScrollTo(int) override {}
    HWND GetValuesWindow() const override { return window.handle; }
    HWND GetPlotWindow() const override { return nullptr; }
    void DestroyValuesWindow() override { ::DestroyWindow(window.handle); }

    GraphPlot* plot;
    int* deleted;
    TestWindow window;
};

TEST(PlotManagerTable, ClearedHandlesAreReusedLowestFirst) {
    Managers m;
    int first = m.Create(), second = m.Create(), third = m.Create();
    ASSERT_GE(first, 0);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, first + 2);
    PlotManager* kept = GetPlotManager(second);
    ClearPlotManager(first);
    EXPECT_EQ(GetPlotManager(first), nullptr);
    ClearPlotManager(first);  // already cleared: nothing
    ClearPlotManager(-1);
    int again = m.Create();
    EXPECT_EQ(again, first);
    EXPECT_NE(GetPlotManager(again), nullptr);
    EXPECT_EQ(GetPlotManager(second), kept);
}

TEST(PlotManagerTable, BadArgumentsGiveTheFailureValues) {
    TestKindRegistration kinds;
    Managers m;
    const int h = m.Create();
    const int cleared = m.Create();
    ClearPlotManager(cleared);
    const int graph = PlotManagerCreateGraphPlot(h);
    const int gl = PlotManagerCreateGLPlot(h);
    ASSERT_GE(graph, 0);
    ASSERT_GE(gl, 0);
    const int badId = 9999;
    double value = 1;

    struct Case {
        std::string what;
        std::function<long long()> call;
        long long failure;
    };
    std::vector<Case> cases;
    for (int bad : {-1, cleared, 100000}) {
        std::string b = std::to_string(bad);
        cases.push_back({"graph plot, handle " + b, [=] { return PlotManagerCreateGraphPlot(bad); }, -1});
        cases.push_back({"histogram " + b, [=] { return PlotManagerCreateHistogram(bad); }, -1});
        cases.push_back({"panel " + b, [=] { return PlotManagerCreatePlotPanelWithPlot(bad, 0); }, -1});
        cases.push_back({"clear panel", [=] { return PlotManagerClearPlotPanel(bad, 0); }, 0});
        cases.push_back({"visible " + b, [=] { return PlotManagerIsPlotVisible(bad, graph); }, 0});
        cases.push_back({"is graph", [=] { return PlotManagerIsGraphPlot(bad, graph); }, 0});
        cases.push_back({"type", [=] { return PlotManagerGetPlotTypeCode(bad, graph); }, -1});
        cases.push_back({"nth graph", [=] { return PlotManagerGetNthGraphPlotId(bad, 0); }, -1});
        cases.push_back({"nth panel", [=] { return PlotManagerGetNthPlotPanelId(bad, 0, 0); }, -1});
        cases.push_back({"has data", [=] { return PlotManagerHasPlotData(bad); }, 0});
        cases.push_back({"register", [=, &value] {
                             return static_cast<long long>(PlotManagerRegisterVariable(bad, L"x", &value, 1) != nullptr);
                         }, 0});
        cases.push_back({"remove", [=] { return PlotManagerRemoveVariableData(bad, L"x"); }, 0});
        cases.push_back({"add curve", [=] { return PlotManagerAddCurve(bad, graph); }, -1});
        cases.push_back({"arrange", [=] { return PlotManagerArrangePlotPanel(bad, 0); }, 0});
        cases.push_back({"playback", [=] { return PlotManagerSetPlaybackPosition(bad, 0, 1); }, 0});
        cases.push_back({"id of plot", [=] { return PlotManagerGetPlotIdOfPlot(bad, nullptr); }, -1});
        cases.push_back({"curve count", [=] { return PlotManagerGetGraphPlotCurveCount(bad, 0); }, -1});
        cases.push_back({"data pointer", [=] {
                             return static_cast<long long>(PlotManagerGetVariableDataPointer(bad, L"x") != nullptr);
                         }, 0});
    }
    // Bad ids and kinds of a valid handle.
    cases.push_back({"visible, bad id", [=] { return PlotManagerIsPlotVisible(h, badId); }, 0});
    cases.push_back({"is graph, GL plot", [=] { return PlotManagerIsGraphPlot(h, gl); }, 0});
    cases.push_back({"is GL, graph plot", [=] { return PlotManagerIsGLPlot(h, graph); }, 0});
    cases.push_back({"pure graph, GL plot", [=] { return PlotManagerIsPureGraphPlot(h, gl); }, 0});
    cases.push_back({"type, bad id", [=] { return PlotManagerGetPlotTypeCode(h, badId); }, -1});
    cases.push_back({"add curve, GL plot", [=] { return PlotManagerAddCurve(h, gl); }, -1});
    cases.push_back({"add curve, bad id", [=] { return PlotManagerAddCurve(h, badId); }, -1});
    cases.push_back({"id of null plot", [=] { return PlotManagerGetPlotIdOfPlot(h, nullptr); }, -1});
    cases.push_back({"nth graph past end", [=] { return PlotManagerGetNthGraphPlotId(h, 5); }, -1});
    cases.push_back({"nth GL past end", [=] { return PlotManagerGetNthGLPlotId(h, 5); }, -1});
    cases.push_back({"nth D3D", [=] { return PlotManagerGetNthD3DPlotId(h, 0); }, -1});
    cases.push_back({"graph plot of GL id", [=] {
                         return static_cast<long long>(PlotManagerGetGraphPlot(h, gl) != nullptr);
                     }, 0});
    cases.push_back({"GL plot of graph id", [=] {
                         return static_cast<long long>(PlotManagerGetGLPlot(h, graph) != nullptr);
                     }, 0});
    cases.push_back({"arrange, bad panel", [=] { return PlotManagerArrangePlotPanel(h, badId); }, 0});
    cases.push_back({"register, null name", [=, &value] {
                         return static_cast<long long>(PlotManagerRegisterVariable(h, nullptr, &value, 1) != nullptr);
                     }, 0});
    cases.push_back({"run count, unknown", [=] { return PlotManagerGetVariableDataRunCount(h, L"nothing"); }, -1});
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.failure) << c.what;

    // The calls without result change nothing for bad arguments.
    PlotManagerClearGraphPlot(h, gl);
    PlotManagerClearGraphPlot(-1, graph);
    PlotManagerSetXAxisScaling(h, gl, 0, 1);
    SetPlotTitleWithPlotManager(h, gl, L"title");
    PlotManagerZoomOut(h, gl);
    PlotGLPlotNextCamera(h, graph);
    PlotManagerReadDefaultSettings(cleared);
    EXPECT_EQ(GetPlotManager(h)->GetPlotCount(), 2);
}

TEST(PlotManagerTable, CreatesEveryKindAndDeletesByKind) {
    TestKindRegistration kinds;
    Managers m;
    const int h = m.Create();
    struct Kind {
        int (*create)(int);
        int graph;
        int gl;
    };
    const Kind kinds_[] = {
        {PlotManagerCreateGraphPlot, 1, 0},        {PlotManagerCreateStepResponsePlot, 1, 0},
        {PlotManagerCreateBodePlot, 1, 0},         {PlotManagerCreateFFTPlot, 1, 0},
        {PlotManagerCreateBodeGainPlot, 1, 0},     {PlotManagerCreateBodePhasePlot, 1, 0},
        {PlotManagerCreatePoleZeroPlot, 1, 0},     {PlotManagerCreateNyquistPlot, 1, 0},
        {PlotManagerCreateNicholsPlot, 1, 0},      {PlotManagerCreateHistogram, 1, 0},
        {PlotManagerCreateGLPlot, 0, 1},           {PlotManagerCreateD3DPlot, 0, 0},
    };
    std::vector<int> ids;
    for (const Kind& k : kinds_) {
        int id = k.create(h);
        ASSERT_GE(id, 0);
        EXPECT_EQ(PlotManagerIsGraphPlot(h, id), k.graph) << id;
        EXPECT_EQ(PlotManagerIsGLPlot(h, id), k.gl) << id;
        ids.push_back(id);
    }
    EXPECT_EQ(PlotManagerIsPureGraphPlot(h, ids[0]), 1);
    EXPECT_EQ(PlotManagerGetNthGraphPlotId(h, 0), ids[0]);
    EXPECT_EQ(PlotManagerGetNthGLPlotId(h, 0), ids[10]);
    EXPECT_EQ(PlotManagerGetNthD3DPlotId(h, 0), ids[11]);

    PlotManagerClearGraphPlot(h, ids[10]);  // a GL plot is no graph plot
    EXPECT_EQ(PlotManagerIsGLPlot(h, ids[10]), 1);
    PlotManagerClearGLPlot(h, ids[0]);  // deletes whatever kind
    EXPECT_EQ(PlotManagerGetPlotTypeCode(h, ids[0]), -1);
    PlotManagerClearD3DPlot(h, ids[11]);
    EXPECT_EQ(PlotManagerGetPlotTypeCode(h, ids[11]), -1);
    EXPECT_EQ(PlotManagerIsGraphPlot(h, ids[1]), 1);

    // A panel with a new graph plot; clearing an unknown panel still says 1.
    const int panel = PlotManagerCreatePlotPanelWithPlot(h, 0);
    ASSERT_GE(panel, 0);
    MyArray<int> inPanel;
    ASSERT_EQ(PlotManagerGetPlotIdsOfPanel(h, panel, inPanel), 1);
    ASSERT_EQ(inPanel.GetCount(), 1);
    EXPECT_EQ(PlotManagerIsGraphPlot(h, inPanel[0]), 1);
    EXPECT_EQ(PlotManagerGetNthPlotPanelId(h, 0, 0), panel);
    EXPECT_EQ(PlotManagerClearPlotPanel(h, 12345), 1);
    EXPECT_EQ(PlotManagerClearPlotPanel(h, panel), 1);
    EXPECT_EQ(PlotManagerIsGraphPlot(h, inPanel[0]), 0);
}

TEST(PlotManagerTable, CurvesRunsAndScaling) {
    Managers m;
    const int h = m.Create();
    const int plot = PlotManagerCreateGraphPlot(h);
    double t = 0, y = 0;
    ASSERT_NE(PlotManagerRegisterVariable(h, L"time", &t, 1), nullptr);
    ASSERT_NE(PlotManagerRegisterVariable(h, L"y", &y, 1), nullptr);
    EXPECT_EQ(PlotManagerGetVariableDataPointer(h, L"y"), &y);
    EXPECT_EQ(PlotManagerHasPlotData(h), 0);
    const int curve = PlotManagerAddCurve(h, plot);
    ASSERT_GE(curve, 0);
    PlotManagerCreateNewRun(h);
    for (int i = 0; i < 5; ++i) {
        t = i;
        y = i * i;
        PlotManagerAddCurrentValues(h);
    }
    EXPECT_EQ(PlotManagerHasPlotData(h), 1);
    ASSERT_NE(PlotManagerGetVariableDataArray(h), nullptr);
    EXPECT_EQ(PlotManagerGetVariableDataArray(h)->GetCount(), 2);

    GraphPlot* graph = PlotManagerGetGraphPlot(h, plot);
    ASSERT_NE(graph, nullptr);
    const int curveId = graph->GetCurve(0) ? graph->GetCurve(0)->GetId() : -1;
    Axis* axis = graph->GetXAxisOfCurve(curveId, 0);
    ASSERT_NE(axis, nullptr);
    PlotManagerSetXAxisScaling(h, plot, curveId, 2);
    EXPECT_EQ(axis->GetScalingMode(), 2);
    PlotManagerSetXAxisScaling(h, plot, curveId, 4);  // ignored
    EXPECT_EQ(axis->GetScalingMode(), 2);

    SetPlotTitleWithPlotManager(h, plot, L"Speeds");
    MyString title;
    graph->GetTitle(title);
    EXPECT_STREQ(title.GetString(), L"Speeds");

    PlotManagerClearAllRuns(h);
    EXPECT_EQ(PlotManagerHasPlotData(h), 0);
}

// A plot whose drawing fails.
class FailingPlot : public TestPlot {
public:
    using TestPlot::TestPlot;
    int DrawToWindow(int) override { throw L"no device"; }
};

TEST(PlotManagerTable, DrawingFaultsAreLoggedOnceAndKeepTheData) {
    Managers m;
    const int h = m.Create();
    PlotManager* manager = GetPlotManager(h);
    FailingPlot* failing = new FailingPlot(manager);
    manager->AddPlot(failing, nullptr);
    double v = 1;
    PlotManagerRegisterVariable(h, L"v", &v, 1);
    PlotManagerCreateNewRun(h);
    PlotManagerAddCurrentValues(h);

    std::vector<std::wstring> lines;
    std::mutex linesMutex;
    auto old = platform::SetLogSink([&](platform::LogLevel, std::wstring_view text) {
        std::lock_guard<std::mutex> lock(linesMutex);
        lines.emplace_back(text);
    });
    PlotManagerDrawPlot(h, failing->GetPlotId());
    platform::SetLogSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(L"no device"), std::wstring::npos);
    EXPECT_EQ(PlotManagerHasPlotData(h), 1);
}

TEST(PlotManagerTable, TheValuesWindowClosesWithItsPlotOrAnyManager) {
    Managers m;
    const int h = m.Create();
    const int shown = PlotManagerCreateGraphPlot(h), other = PlotManagerCreateGraphPlot(h);
    int deleted = 0;
    SetNumValuesWindow(new FakeValuesWindow(PlotManagerGetGraphPlot(h, shown), &deleted));
    EXPECT_EQ(IsNumValuesWindowOpen(), 1);
    PlotManagerClearGraphPlot(h, other);
    EXPECT_EQ(deleted, 0);
    PlotManagerClearGraphPlot(h, shown);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(GetNumValuesWindow(), nullptr);

    // Clearing any manager closes an open window; a hidden one stays.
    const int unrelated = m.Create();
    auto* window = new FakeValuesWindow(nullptr, &deleted);
    SetNumValuesWindow(window);
    ShowWindow(window->GetValuesWindow(), SW_HIDE);
    ClearPlotManager(unrelated);
    EXPECT_EQ(GetNumValuesWindow(), window);
    ShowWindow(window->GetValuesWindow(), SW_SHOW);
    const int another = m.Create();
    ClearPlotManager(another);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(GetNumValuesWindow(), nullptr);
}

// Two threads create managers, fill and clear them while a third looks
// every handle up and holds what it finds for a moment: a manager cleared
// meanwhile lives until that reference is dropped. The contents of a
// manager are only read where nobody changes them (the watched one): a
// manager's contents belong to its model's simulation lock, not the table's.
TEST(PlotManagerTable, ConcurrentCreationClearingAndLookUps) {
    Managers m;
    const int watched = m.Create();
    PlotManagerCreateGraphPlot(watched);
    std::atomic<bool> stop{false};
    std::atomic<int> held{0};
    auto churn = [&] {
        for (int i = 0; i < 200; ++i) {
            int handle = CreatePlotManager();
            PlotManagerCreateGraphPlot(handle);
            double value = i;
            PlotManagerRegisterVariable(handle, L"v", &value, 1.0);
            ClearPlotManager(handle);
        }
    };
    std::thread reader([&] {
        while (!stop.load()) {
            for (int handle = 0; handle < GetPlotManagerTableCount(); ++handle) {
                PlotManagerRef manager = LockPlotManager(handle);
                if (manager && handle != watched) ++held;
                std::this_thread::yield();
            }
            EXPECT_GE(PlotManagerGetNthGraphPlotId(watched, 0), 0);
            PlotManagerHasPlotData(watched);
            PlotManagerRecalculateAxisRanges(watched);
        }
    });
    std::thread a(churn), b(churn);
    a.join();
    b.join();
    stop = true;
    reader.join();
    EXPECT_GE(PlotManagerGetNthGraphPlotId(watched, 0), 0);
    EXPECT_EQ(GetPlotManager(watched), LockPlotManager(watched).get());
}

// The data lock as the simulator installs it: recursive, since the model's
// thread calls the operations while it holds it.
std::recursive_mutex g_dataMutex;  // the stand-in simulation lock
bool AcquireDataLock() {
    g_dataMutex.lock();
    return true;
}
void ReleaseDataLock() { g_dataMutex.unlock(); }

struct InstalledDataLock {
    InstalledDataLock() { SetPlotDataLock(&AcquireDataLock, &ReleaseDataLock); }
    ~InstalledDataLock() { SetPlotDataLock(nullptr, nullptr); }
};

// A model thread makes and clears GL plots under its simulation lock while a
// host thread looks them up through the handle: every operation takes the
// data lock, so each look-up sees a plot whole or not at all (the thread
// sanitizer run checks that no access goes unguarded), and an operation
// waits while another thread holds the lock.
TEST(PlotManagerTable, AModelThreadsChangesAndAHostsLookUpsAreSerialised) {
    TestKindRegistration kinds;
    InstalledDataLock installed;
    Managers m;
    const int h = m.Create();
    std::atomic<int> latest{-1};
    std::atomic<bool> done{false};
    std::thread model([&] {
        for (int i = 0; i < 300; ++i) {
            std::lock_guard<std::recursive_mutex> lock(g_dataMutex);
            const int id = PlotManagerCreateGLPlot(h);
            latest = id;
            PlotManagerCreateGraphPlot(h);
            PlotManagerClearGLPlot(h, id);
            PlotManagerClearGLPlot(h, PlotManagerGetNthGraphPlotId(h, 0));
        }
        done = true;
    });
    int seen = 0;
    while (!done.load()) {
        const int id = latest.load();
        if (PlotManagerGetGLPlot(h, id) != nullptr) ++seen;
        PlotManagerGetNthGLPlotId(h, 0);
        PlotManagerIsGLPlot(h, id);
    }
    model.join();
    EXPECT_EQ(seen, 0);  // each plot goes under the same hold that made it
    EXPECT_EQ(PlotManagerGetNthGLPlotId(h, 0), -1);

    // Held by another thread, an operation waits for the lock.
    std::optional<std::thread> holder;
    std::atomic<bool> holding{false};
    std::atomic<bool> release{false};
    holder.emplace([&] {
        std::lock_guard<std::recursive_mutex> lock(g_dataMutex);
        holding = true;
        while (!release.load()) std::this_thread::yield();
    });
    while (!holding.load()) std::this_thread::yield();
    std::atomic<int> made{-2};
    std::thread caller([&] { made = PlotManagerCreateGLPlot(h); });
    EXPECT_EQ(made.load(), -2);
    release = true;
    caller.join();
    holder->join();
    EXPECT_GE(made.load(), 0);
    EXPECT_EQ(PlotManagerGetNthGLPlotId(h, 0), made.load());
}

}  // namespace
