// Runs of a model as the host makes them through the exports: a start goes
// 0 -> 1 -> 3 on the model's thread and the end message arrives once;
// stopping, resuming, continuing, endless runs, explicit ends, failing
// preparations and two models running at once.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/SimulatorProfile.h"
#include "engine/EngineExports.h"
#include "engine/SimulatorTable.h"
#include "host/DecayModel.h"
#include "host/HostExports.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/SimulationExports.h"
#include "model/BreakPoint.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "model/Variable.h"
#include "multirun/MultipleRun.h"
#include "platform/dc.h"
#include "platform/paint.h"
#include "platform/wnd.h"
#include "views/ModelViews.h"

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int> g_completions{0};
void CountCompletion() { ++g_completions; }

using Decay = host::DecayModel;

// A breakpoint that fires at its n-th check after the run began: "after
// count" on x with n - 1 hits skipped.
CBreakPoint* FiresAtCheck(Model& model, int n) {
    auto* breakPoint = new CBreakPoint(&model);
    breakPoint->breakVariableName = MyString(L"x");
    breakPoint->breakVariable =
        breakPoint->BindVariable(breakPoint->breakVariableName, breakPoint->breakRow, breakPoint->breakColumn);
    breakPoint->condition = CBreakPoint::AfterCount;
    breakPoint->skipNumber = n - 1;
    return breakPoint;
}

TEST(Runs, AStartGoesFromIdleThroughRunningToFinishedWithOneEndMessage) {
    Decay decay(0.5, 2.0);
    ASSERT_TRUE(decay.ok);
    EXPECT_EQ(decay.host.RunState(), kRunIdle);
    decay.host.Start();
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0) << "finished";
    EXPECT_EQ(decay.host.RunState(), kRunFinished);
    EXPECT_TRUE(decay.NoMoreEnds());
    EXPECT_NEAR(decay.Time(), 2.0, 1e-9);
    EXPECT_NEAR(*decay.x, std::exp(-1.0), 1e-9);
    EXPECT_EQ(decay.model().GetOutputPointsTotal(), 201) << "the start point and 200 steps";
    EXPECT_NEAR(decay.model().GetLastOutputTime(), 2.0, 1e-9);
    // The log of a run, in order.
    const std::vector<std::wstring> expected = {L"Starting Simulation", L"Simulation Running...",
                                                L"Simulation stopped after",
                                                L"======= Finished Simulation - 0 errors, 0 warnings ======="};
    std::vector<std::wstring> lines = decay.host.LogLines();
    size_t at = 0;
    for (const std::wstring& line : lines) {
        if (at < expected.size() && line.find(expected[at]) == 0) ++at;
    }
    EXPECT_EQ(at, expected.size());
    for (const std::wstring& line : lines) {
        if (line.find(L"Simulation stopped after") != 0) continue;
        EXPECT_NE(line.find(L"Model calculations: "), std::wstring::npos) << std::string(line.begin(), line.end());
        EXPECT_NE(line.find(L"Number of output points: 201"), std::wstring::npos);
    }
}

TEST(Runs, StoppedFromAnotherThreadMidRunThenResumedToTheFinish) {
    Decay decay(0.004, 500.0);
    ASSERT_TRUE(decay.ok);
    decay.host.Start();
    ASSERT_TRUE(decay.WaitForState(kRunRunning));
    std::atomic<int> stopped{-1};
    std::thread stopper;
    {
        // Holding the simulation lock keeps the run between two output
        // steps while the stop is on its way: it comes in the middle.
        SimulationLock hold;
        ASSERT_TRUE(hold.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
        ASSERT_EQ(decay.host.RunState(), kRunRunning);
        // A second start while running posts nothing.
        decay.host.Start();
        stopper = std::thread([&] { stopped = StopSimulation(decay.host.Index()); });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    stopper.join();
    EXPECT_EQ(stopped.load(), 1);
    EXPECT_EQ(decay.host.WaitForRunEnd(), 1) << "stopped";
    EXPECT_TRUE(decay.NoMoreEnds()) << "the start made while running posted nothing";
    EXPECT_EQ(decay.host.RunState(), kRunStopped);
    // Stopped before its end; how far it got depends on the machine's load.
    EXPECT_LT(decay.Time(), 500.0);
    EXPECT_EQ(decay.model().GetStopRequested(), 1);
    EXPECT_TRUE(decay.HasLine(L"Simulation stopped after"));
    // A start resumes where the run stopped.
    const int pointsBefore = decay.model().GetOutputPointsTotal();
    decay.host.Start();
    EXPECT_EQ(decay.host.WaitForRunEnd(300000), 0);
    EXPECT_EQ(decay.host.RunState(), kRunFinished);
    EXPECT_NEAR(decay.Time(), 500.0, 1e-6);
    EXPECT_EQ(decay.model().GetOutputPointsTotal(), 50001) << "no point stored twice";
    EXPECT_GT(pointsBefore, 1);
    EXPECT_TRUE(decay.HasLine(L"Continuing Simulation"));
    EXPECT_NEAR(*decay.x, std::exp(-2.0), 1e-9);
}

TEST(Runs, ContinueExtendsByOneRunLengthAndTheFinishTimeComesBack) {
    Decay decay(0.5, 1.0);
    ASSERT_TRUE(decay.ok);
    ASSERT_EQ(decay.host.Run(), 0);
    decay.host.Continue();
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
    EXPECT_EQ(decay.host.RunState(), kRunFinished);
    EXPECT_NEAR(decay.Time(), 2.0, 1e-9);
    EXPECT_EQ(GetFinishTime(decay.host.Simulator().Index()), 1.0);
    EXPECT_NEAR(*decay.x, std::exp(-1.0), 1e-9);
    EXPECT_TRUE(decay.HasLine(L"Continuing Simulation From Finished Point"));
}

TEST(Runs, AnEndlessRunGoesOnUntilItIsStopped) {
    Decay decay(0.5, 0.5);
    ASSERT_TRUE(decay.ok);
    decay.model().SetEndlessSimulation(1);
    decay.host.Start();
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (decay.model().GetLastOutputTime() < 2.0 && Clock::now() < end) {
        EXPECT_EQ(decay.host.WaitForRunEnd(5), -1) << "nobody is told while it goes on";
    }
    ASSERT_GE(decay.model().GetLastOutputTime(), 2.0) << "past four run lengths";
    // Caught between two run lengths the stop answers 0 (no output step
    // is running), yet the next run length sees it and ends the run.
    const int stopped = StopSimulation(decay.host.Index());
    EXPECT_TRUE(stopped == 0 || stopped == 1) << stopped;
    EXPECT_EQ(decay.host.WaitForRunEnd(), 1);
    EXPECT_EQ(decay.host.RunState(), kRunStopped);
    EXPECT_EQ(GetFinishTime(decay.host.Simulator().Index()), 0.5);
}

TEST(Runs, AStartThatCannotRunEndsAtOnceAsAFailureWithItsReasonInTheLog) {
    // A finish time not after the start time: the engine refuses the run.
    // The host's own initialisation logged the reason just before; the
    // start logs it again for its run.
    const double finishes[] = {1.0, 0.5};
    for (double finish : finishes) {
        SCOPED_TRACE(finish);
        Decay decay(0.5, 1.0);
        ASSERT_TRUE(decay.ok);
        ASSERT_EQ(decay.host.Run(), 0) << "a run that succeeded comes first";
        EXPECT_EQ(SimulatorRunSucceeded(decay.host.Simulator().Index()), 1);
        EXPECT_FALSE(decay.host.Simulator().Initialize(1.0, finish));
        decay.host.Notify().Pump();
        const size_t before = decay.host.LogLines().size();
        decay.host.Start();
        // The end message says 0 (not stopped); the simulator, that the run
        // did not succeed.
        EXPECT_EQ(decay.host.WaitForRunEnd(), host::HostModel::kRunFailed);
        EXPECT_TRUE(decay.NoMoreEnds());
        EXPECT_EQ(decay.host.RunState(), kRunIdle) << "nothing to continue";
        EXPECT_EQ(SimulatorRunSucceeded(decay.host.Simulator().Index()), 0);
        EXPECT_EQ(decay.CountLines(L"Finish time should be larger than start time", before), 1);
        EXPECT_EQ(decay.CountLines(L"Starting Simulation", before), 0);
        // A continuation of the failed start is a start, and fails alike.
        decay.host.Continue();
        EXPECT_EQ(decay.host.WaitForRunEnd(), host::HostModel::kRunFailed);
        EXPECT_EQ(decay.host.RunState(), kRunIdle);
        EXPECT_EQ(SimulatorRunSucceeded(decay.host.Simulator().Index()), 0);
    }
}

TEST(Runs, AContinuationGoesOnFromWhereverTheFixedStepRunEndedAtItsFinish) {
    // Steps of 0.01 end 1.7e-13 short of the finish (a rounding of the summed
    // steps, which counts as reached), 0.125 ends on it, and 0.3 on it too,
    // with its last step shortened to 0.1 (from 9.9). The continuation takes
    // as many steps again, ends by the same rule one run length later, and
    // writes its own end line.
    struct Case {
        double step;
        int steps;
        double end;
    };
    const Case cases[] = {{0.01, 1000, 10.0}, {0.125, 80, 10.0}, {0.3, 34, 10.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Decay decay(0.1, 10.0, L"decay", c.step);
        ASSERT_TRUE(decay.ok);
        ASSERT_EQ(decay.host.Run(), 0);
        const double first = decay.Time();
        EXPECT_NEAR(first, c.end, 1e-9);
        EXPECT_EQ(decay.model().GetOutputPointsTotal(), c.steps + 1);
        // The first run's lines have all come (its finish line is the last).
        ASSERT_TRUE(decay.host.WaitForLogLine(L"======= Finished Simulation"));
        const size_t before = decay.host.LogLines().size();
        decay.host.Continue();
        EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
        EXPECT_EQ(decay.host.RunState(), kRunFinished);
        EXPECT_NEAR(decay.Time(), 2 * c.end, 1e-9);
        EXPECT_EQ(decay.model().GetOutputPointsTotal(), 2 * c.steps + 1) << "no point stored twice";
        EXPECT_EQ(GetFinishTime(decay.host.Simulator().Index()), 10.0);
        EXPECT_NEAR(*decay.x, std::exp(-0.1 * decay.Time()), 1e-7);
        ASSERT_TRUE(decay.host.WaitForLogLine(L"======= Finished Simulation", 1, before));
        EXPECT_EQ(decay.CountLines(L"Continuing Simulation From Finished Point", before), 1);
        EXPECT_EQ(decay.CountLines(L"Simulation stopped after", before), 1);
        EXPECT_EQ(decay.CountLines(L"======= Finished Simulation", before), 1);
    }
}

TEST(Runs, ClearingAModelDuringARunEndsTheRunOnceBeforeTheModelGoes) {
    // With a reply window the stop message (wParam 1) is posted, with a
    // completion function it has been called, by the time ClearModel
    // returns; a start not begun yet ends the same way.
    enum How { kWindow, kFunction, kNotBegun };
    for (How how : {kWindow, kFunction, kNotBegun}) {
        SCOPED_TRACE(how);
        Decay decay(0.0004, 5000.0);
        ASSERT_TRUE(decay.ok);
        const int index = decay.host.Index();
        g_completions = 0;
        if (how == kNotBegun) {
            // The handler waits for the lock held here while the clearing
            // begins on another thread.
            std::thread clearer;
            {
                SimulationLock hold;
                ASSERT_TRUE(hold.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
                decay.host.Start();
                clearer = std::thread([index] { ClearModel(index); });
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            clearer.join();
        } else {
            if (how == kWindow)
                decay.host.Start();
            else
                StartSimulation(index, &CountCompletion);
            ASSERT_TRUE(decay.WaitForState(kRunRunning));
            ClearModel(index);
        }
        EXPECT_FALSE(GetModelFromIndex(index));
        if (how == kFunction) {
            EXPECT_EQ(g_completions.load(), 1);
            EXPECT_TRUE(decay.NoMoreEnds());
        } else {
            EXPECT_EQ(decay.host.WaitForRunEnd(0), 1) << "posted before ClearModel returned";
            EXPECT_TRUE(decay.NoMoreEnds());
            EXPECT_EQ(g_completions.load(), 0);
        }
        EXPECT_LT(decay.Time(), 5000.0);
    }
}

// Reaches a run state for the table below.
void Reach(Decay& decay, int state) {
    if (state == kRunFinished) {
        ASSERT_EQ(decay.host.Run(), 0);
    } else if (state == kRunStopped) {
        decay.model().BreakPoints().AddBreakPoint(FiresAtCheck(decay.model(), 5));
        ASSERT_EQ(decay.host.Run(), 1);
    }
    ASSERT_EQ(decay.host.RunState(), state);
}

TEST(Runs, StateTransitionsOfEachRequest) {
    enum Request { kStart, kContinue, kStop, kExplicitEnd };
    struct Case {
        int from;
        Request request;
        int to;
        int message;  // wParam of the end message, -1 none
        double time;  // simulated time after
    };
    const Case cases[] = {
        {kRunIdle, kStart, kRunFinished, 0, 1.0},      {kRunIdle, kContinue, kRunFinished, 0, 1.0},
        {kRunIdle, kStop, kRunIdle, -1, 0.0},          {kRunIdle, kExplicitEnd, kRunIdle, -1, 0.0},
        {kRunFinished, kStart, kRunFinished, 0, 1.0},  {kRunFinished, kContinue, kRunFinished, 0, 2.0},
        {kRunFinished, kStop, kRunFinished, -1, 1.0},  {kRunFinished, kExplicitEnd, kRunIdle, -1, 1.0},
        {kRunStopped, kStart, kRunFinished, 0, 1.0},   {kRunStopped, kContinue, kRunFinished, 0, 1.0},
        {kRunStopped, kStop, kRunStopped, -1, 0.04},   {kRunStopped, kExplicitEnd, kRunStopped, -1, 0.04},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.from << " request " << c.request);
        Decay decay(0.5, 1.0);
        ASSERT_TRUE(decay.ok);
        Reach(decay, c.from);
        const int index = decay.host.Index();
        switch (c.request) {
            case kStart: decay.host.Start(); break;
            case kContinue: decay.host.Continue(); break;
            case kStop: EXPECT_EQ(StopSimulation(index), 0); break;
            case kExplicitEnd: ExplicitEndSimulation(index); break;
        }
        EXPECT_EQ(decay.host.WaitForRunEnd(c.message < 0 ? 200 : 30000), c.message);
        EXPECT_EQ(decay.host.RunState(), c.to);
        EXPECT_NEAR(decay.Time(), c.time, 1e-9);
    }
}

TEST(Runs, ABreakpointMetAtTheStartStopsTheRunAtOnce) {
    Decay decay(0.5, 1.0);
    ASSERT_TRUE(decay.ok);
    decay.model().BreakPoints().AddBreakPoint(FiresAtCheck(decay.model(), 1));
    EXPECT_EQ(decay.host.Run(), 1);
    EXPECT_EQ(decay.host.RunState(), kRunStopped);
    EXPECT_EQ(decay.Time(), 0.0);
}

TEST(Runs, AConditionMetMidRunStopsItThereAndTheRunResumes) {
    // x = exp(-t / 2) falls below 0.5 at t = 2 ln 2 = 1.386...; the first
    // output point past it is t = 1.39.
    for (int when : {0, 1}) {
        SCOPED_TRACE(when == 0 ? "once" : "always");
        Decay decay(0.5, 3.0);
        ASSERT_TRUE(decay.ok);
        CBreakPoint* breakPoint = FiresAtCheck(decay.model(), 1);
        breakPoint->condition = CBreakPoint::Lesser;
        breakPoint->compareValue = 0.5;
        breakPoint->breakWhen = when;
        decay.model().BreakPoints().AddBreakPoint(breakPoint);
        EXPECT_EQ(decay.host.Run(), 1) << "stopped";
        EXPECT_EQ(decay.host.RunState(), kRunStopped);
        EXPECT_NEAR(decay.Time(), 1.39, 1e-9);
        EXPECT_TRUE(decay.HasLine(L"Breakpoint reached: x < 0.5"));
        if (when == 0) {
            // Fired once: the resumed run goes to its finish.
            EXPECT_EQ(decay.host.Run(), 0);
            EXPECT_NEAR(decay.Time(), 3.0, 1e-9);
        } else {
            // Checked again where it stopped, and still met.
            EXPECT_EQ(decay.host.Run(), 1);
            EXPECT_NEAR(decay.Time(), 1.39, 1e-9);
        }
    }
}

TEST(Runs, ARunRecordsTheLoggedValuesAtEveryOutputPointWhileAnotherThreadReadsThem) {
    // The progress indicator ticks every 5 ms on the notify window, whose
    // thread waits for the run's end, while another thread reads the values.
    SimulatorProfile().WriteProfileInt(L"VazOviProps", L"ProgressIndicatorTimeInterval", 5);
    Decay decay(0.005, 200.0);
    SimulatorProfile().WriteProfileInt(L"VazOviProps", L"ProgressIndicatorTimeInterval", 250);
    ASSERT_TRUE(decay.ok);
    ASSERT_EQ(decay.model().Settings().GetProgressInterval(), 5);
    MyString error;
    ASSERT_EQ(decay.model().Scripting().SetLogVariables(MyString(L""), {MyString(L"x")}, 1, error), 1);
    ASSERT_EQ(decay.model().Scripting().SetMonitorVariables({MyString(L"x")}, error), 1);
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::atomic<bool> ticking{false};
    std::thread reader([&] {
        while (!done.load() || reads.load() == 0) {
            std::vector<MyString> names;
            std::vector<std::vector<double>> values;
            MyString text;
            if (decay.model().Scripting().GetLoggedVariables().GetValues({}, names, values, text) && !values.empty()) {
                // The recording only grows, from x(0) = 1 downwards.
                EXPECT_EQ(values[0][0], 1.0);
            }
            std::vector<double> newest;
            decay.model().Scripting().GetMonitoredVariables().GetValues(names, newest);
            if (decay.model().ActiveRun().GetStatusWindow()) ticking = true;
            ++reads;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    EXPECT_EQ(decay.host.Run(), 0);
    done = true;
    reader.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_TRUE(ticking.load()) << "the indicator's timer ran";
    std::vector<MyString> names;
    std::vector<std::vector<double>> values;
    ASSERT_EQ(decay.model().Scripting().GetLoggedVariables().GetValues({}, names, values, error), 1);
    ASSERT_EQ(values.size(), 1u);
    ASSERT_EQ(values[0].size(), 20001u) << "the start point and 20000 steps";
    EXPECT_NEAR(values[0].back(), std::exp(-1.0), 1e-9);
    std::vector<double> newest;
    decay.model().Scripting().GetMonitoredVariables().GetValues(names, newest);
    EXPECT_EQ(newest, std::vector<double>{values[0].back()});
    // "time" is not logged: the plot manager's newest run answers for it.
    ASSERT_EQ(decay.model().Scripting().GetLoggedVariables().GetValues({MyString(L"x"), MyString(L"time")}, names, values, error),
              1)
        << error.Text();
    ASSERT_EQ(values.size(), 2u);
    ASSERT_EQ(values[1].size(), 20001u);
    EXPECT_EQ(values[1].front(), 0.0);
    EXPECT_NEAR(values[1].back(), 200.0, 1e-9);
}

// A host's status window that paints frames of a model's progress
// indicator whenever it paints.
class StatusWindow : public CWnd {
public:
    Model* model = nullptr;
    int frames = 1;
    void OnPaint() {
        CPaintDC dc(this);
        for (int i = 0; i < frames && model; ++i) ViewsOf(*model)->DrawProgress();
    }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(StatusWindow, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

// Whether a box of the image holds a dark (text) pixel.
bool HasDarkPixel(CBitmap& image, int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const COLORREF c = image.GetPixel(x, y);
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 250) return true;
        }
    }
    return false;
}

TEST(Runs, TheStatusWindowShowsTheBarTheTimeAndTheRemainingTime) {
    // A 400 x 100 window: the bar runs from x 200 to 370 at y 78..92, the
    // texts to its left.
    const COLORREF navy = RGB(0, 0, 0x80);
    for (bool atStart : {false, true}) {
        SCOPED_TRACE(atStart ? "stopped at the start" : "stopped at t = 1.39 of 3");
        Decay decay(0.5, 3.0);
        ASSERT_TRUE(decay.ok);
        CBreakPoint* breakPoint = FiresAtCheck(decay.model(), 1);
        if (!atStart) {
            breakPoint->condition = CBreakPoint::Lesser;
            breakPoint->compareValue = 0.5;
        }
        decay.model().BreakPoints().AddBreakPoint(breakPoint);
        ASSERT_EQ(decay.host.Run(), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // time spent, to estimate from
        StatusWindow window;
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"status", WS_POPUP, 0, 0, 400, 100, nullptr, nullptr));
        window.model = &decay.model();
        decay.model().ActiveRun().SetReplyWindow(window.m_hWnd, 0);
        ASSERT_EQ(decay.model().ActiveRun().StartProgressTimer(), 1);
        EXPECT_EQ(decay.model().ActiveRun().GetStatusWindow(), window.m_hWnd);
        // The texts come once the ticks add up to a second (20 s while the
        // remaining time is unknown); the bar with every tick.
        window.frames = atStart ? 79 : 3;
        CBitmap before;
        ASSERT_TRUE(platform::RenderWindow(window.m_hWnd, &before));
        EXPECT_FALSE(HasDarkPixel(before, 2, 79, 195, 93));
        window.frames = 1;
        CBitmap image;
        ASSERT_TRUE(platform::RenderWindow(window.m_hWnd, &image));
        EXPECT_TRUE(HasDarkPixel(image, 2, 79, 60, 93)) << "the time";
        EXPECT_TRUE(HasDarkPixel(image, 120, 79, 190, 93)) << "the remaining time";
        EXPECT_FALSE(HasDarkPixel(image, 192, 60, 399, 75));
        EXPECT_EQ(image.GetPixel(198, 85), GetSysColor(COLOR_BTNSHADOW)) << "the frame";
        EXPECT_EQ(image.GetPixel(372, 85), GetSysColor(COLOR_BTNHIGHLIGHT));
        const int end = atStart ? 200 : 200 + 46 * 170 / 100;
        for (int x : {201, 250, 277, 279, 300, 369}) {
            SCOPED_TRACE(x);
            EXPECT_EQ(image.GetPixel(x, 85) == navy, x < end);
        }
        decay.model().ActiveRun().EraseProgressBar();
        window.DestroyWindow();
    }
}

TEST(Runs, AMultipleRunShowsItsProgressOrItsRunNumber) {
    const COLORREF navy = RGB(0, 0, 0x80);
    Decay decay(0.5, 3.0);
    ASSERT_TRUE(decay.ok);
    ASSERT_NE(decay.model().GetMultipleRun(), nullptr) << "every model bound to a simulator has one";
    CMultipleRun& multipleRun = *decay.model().GetMultipleRun();
    decay.model().SetMultipleRunBusy(1);
    StatusWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"status", WS_POPUP, 0, 0, 400, 100, nullptr, nullptr));
    window.model = &decay.model();
    decay.model().ActiveRun().SetReplyWindow(window.m_hWnd, 0);
    ASSERT_EQ(decay.model().ActiveRun().StartProgressTimer(), 1);
    // A run type without a known total: the run number in the bar's place.
    multipleRun.GetSettings()->RunType = static_cast<int>(MulrunType::Optimization);
    multipleRun.SetRunCounter(7);
    CBitmap numbered;
    ASSERT_TRUE(platform::RenderWindow(window.m_hWnd, &numbered));
    EXPECT_TRUE(HasDarkPixel(numbered, 250, 79, 370, 92)) << "Run Number: 7";
    EXPECT_NE(numbered.GetPixel(198, 85), GetSysColor(COLOR_BTNSHADOW)) << "no frame";
    for (int x = 200; x <= 370; ++x) ASSERT_NE(numbered.GetPixel(x, 85), navy) << x;
    // Half done: half the bar (3 of a sweep of 6 runs).
    multipleRun.GetSettings()->RunType = static_cast<int>(MulrunType::MultipleRun);
    multipleRun.GetSettings()->Steps = 6;
    multipleRun.SetRunCounter(3);
    CBitmap half;
    ASSERT_TRUE(platform::RenderWindow(window.m_hWnd, &half));
    EXPECT_EQ(half.GetPixel(260, 85), navy);
    EXPECT_NE(half.GetPixel(300, 85), navy);
    decay.model().ActiveRun().EraseProgressBar();
    decay.model().SetMultipleRunBusy(0);
    window.DestroyWindow();
}

TEST(Runs, TwoModelsRunAtOnceAndGiveTheNumbersTheyGiveAlone) {
    std::vector<double> alone;
    for (double a : {0.5, 2.0}) {
        Decay decay(a, 3.0);
        ASSERT_TRUE(decay.ok);
        ASSERT_EQ(decay.host.Run(), 0);
        alone.push_back(*decay.x);
    }
    Decay first(0.5, 3.0, L"first");
    Decay second(2.0, 3.0, L"second");
    ASSERT_TRUE(first.ok && second.ok);
    first.host.Start();
    second.host.Start();
    EXPECT_EQ(first.host.WaitForRunEnd(), 0);
    EXPECT_EQ(second.host.WaitForRunEnd(), 0);
    EXPECT_EQ(*first.x, alone[0]);
    EXPECT_EQ(*second.x, alone[1]);
    EXPECT_NEAR(alone[1], std::exp(-6.0), 1e-9);
}

TEST(Runs, ExportsOfABadIndexDoNothing) {
    StartSimulation(-1, nullptr);
    StartSimulationWithHwnd(12345, nullptr, 0);
    EXPECT_EQ(StopSimulation(-1), 0);
    EXPECT_EQ(ModelIsSimulatorInitialized(-1), 0);
    EXPECT_EQ(ModelInitializeSimulator(-1), 0);
    EXPECT_EQ(DoFastFourierAnalysis(-1, 0), -1);
    EXPECT_EQ(ReplayRealtimeGetUserDefinedSpeed(-1), 1.0);
    EXPECT_EQ(ReplayRealtimeGetSliderPos(-1), 0.0);
    double time = 7.0;
    int sample = 7;
    ReplayRealtimeGetCurrentTimeAndIndex(-1, &time, &sample);
    EXPECT_EQ(time, 7.0);
    EXPECT_EQ(sample, 7);
    // A model without simulator answers 0 without the engine.
    const int alone = CreateModel(L"alone");
    ASSERT_GE(alone, 0);
    EXPECT_EQ(ModelIsSimulatorInitialized(alone), 0);
    EXPECT_EQ(ModelInitializeSimulator(alone), 0);
    ClearModel(alone);
}

TEST(Runs, TheCompletionFunctionIsCalledOnTheModelThreadAtTheEnd) {
    Decay decay(0.5, 1.0);
    ASSERT_TRUE(decay.ok);
    g_completions = 0;
    StartSimulation(decay.host.Index(), &CountCompletion);
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (g_completions.load() == 0 && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(g_completions.load(), 1);
    ASSERT_TRUE(decay.WaitForState(kRunFinished));
    // Forgotten after a finished run: a start with none calls nobody.
    StartSimulation(decay.host.Index(), nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(g_completions.load(), 1);
}

TEST(Runs, AStartWhosePostFailsEndsAtOnceWithItsMessage) {
    // The model's thread has ended while the table still holds the model, so
    // no post reaches it: each request reports the end to what it was given
    // (wParam 0, or the function) and leaves the model idle.
    struct Case {
        const char* name;
        std::function<void(int index, HWND window, UINT message)> request;
        bool byFunction;
    };
    const Case cases[] = {
        {"start", [](int i, HWND w, UINT m) { StartSimulationWithHwnd(i, w, m); }, false},
        {"brute force", [](int i, HWND w, UINT m) { BruteForceSimulationWithHwnd(i, w, m); }, false},
        {"continue when idle", [](int i, HWND w, UINT m) { ContinueSimulationWithHwnd(i, w, m); }, false},
        {"start with a function", [](int i, HWND, UINT) { StartSimulation(i, &CountCompletion); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decay decay(0.5, 1.0);
        ASSERT_TRUE(decay.ok);
        Model& model = decay.model();
        ASSERT_EQ(model.CSimulatorThread::KillThread(), 1);
        ASSERT_EQ(::WaitForSingleObject(model.m_hThread, 10000), WAIT_OBJECT_0);
        g_completions = 0;
        c.request(decay.host.Index(), decay.host.Notify().Handle(), host::HostModel::kRunEndMessage);
        if (c.byFunction) {
            EXPECT_EQ(g_completions.load(), 1);
            EXPECT_TRUE(decay.NoMoreEnds());
        } else {
            EXPECT_EQ(decay.host.WaitForRunEnd(5000), 0);
            EXPECT_EQ(g_completions.load(), 0);
        }
        EXPECT_EQ(decay.host.RunState(), kRunIdle);
        EXPECT_FALSE(decay.HasLine(L"Starting Simulation"));
    }
}

TEST(Runs, AStartReportsItsEndOnlyToWhatItWasGiven) {
    // A run started with a completion function and stopped keeps the
    // function for its resume; a resume asked for with a window reports to
    // the window alone.
    Decay decay(0.5, 1.0);
    ASSERT_TRUE(decay.ok);
    g_completions = 0;
    decay.model().BreakPoints().AddBreakPoint(FiresAtCheck(decay.model(), 5));
    StartSimulation(decay.host.Index(), &CountCompletion);
    ASSERT_TRUE(decay.WaitForState(kRunStopped));
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (g_completions.load() == 0 && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(g_completions.load(), 1);
    decay.host.Start();
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
    EXPECT_EQ(decay.host.RunState(), kRunFinished);
    EXPECT_EQ(g_completions.load(), 1);
}

}  // namespace

namespace {

TEST(Runs, AVeryLargeStateIsReportedOncePerRun) {
    // x' = 70 x passes 1e30 just before t = 1, its rate a little earlier.
    Decay growth(-70.0, 1.2);
    ASSERT_TRUE(growth.ok);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const size_t before = growth.host.LogLines().size();
        ASSERT_EQ(growth.host.Run(), 0);
        ASSERT_TRUE(growth.host.WaitForLogLine(L"======= Finished Simulation", 1, before));
        const std::vector<std::wstring> lines = growth.host.LogLines();
        int warnings = 0;
        for (size_t i = before; i < lines.size(); ++i)
            warnings += lines[i] == L"Variable \"x\" has become very large" ? 1 : 0;
        EXPECT_EQ(warnings, 1);
        EXPECT_EQ(growth.model().GetLog().GetWarningCount(), 2) << "the state and its rate, counted afresh in every run";
        EXPECT_EQ(lines.back(), L"======= Finished Simulation - 0 errors, 2 warnings =======");
    }
}

TEST(SmallServices, ParametersByNameInputsByTextAndMethodsByKey) {
    host::HostModel host;
    ASSERT_TRUE(host.Valid());
    double values[4] = {};
    struct Row {
        const wchar_t* name;
        char letter;
    };
    const Row rows[] = {{L"gain", 'P'}, {L"gain0", 'I'}, {L"state", 's'}, {L"limit", 'k'}};
    ASSERT_TRUE(host.Allocate(1));
    for (int i = 0; i < 4; ++i) host.Declare(rows[i].name, rows[i].letter, rows[i].letter == 's' ? nullptr : values + i);
    ModelHolder model = GetModelFromIndex(host.Index());
    int row = -1, column = -1;
    struct Lookup {
        const wchar_t* name;
        bool found;
    };
    for (const Lookup& l : {Lookup{L"gain", true}, Lookup{L"gain0", true}, Lookup{L"limit", true},
                            Lookup{L"state", false}, Lookup{L"time", false}}) {
        EXPECT_EQ(model->Variables().FindParameterWhenIdle(MyString(l.name), &row, &column, 1) != nullptr, l.found) << l.name;
    }
    std::vector<Variable*> inputs;
    model->Variables().CollectMatchingInputs(MyString(L"gain"), inputs);
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0]->GetVariableType(), 'P');
    EXPECT_EQ(inputs[1]->GetVariableType(), 'I');

    ASSERT_GE(host.Simulator().CreateMethod("BDFMethod"), 0);
    ASSERT_GE(host.Simulator().CreateMethod("RungeKutta4"), 0);
    IntegrationMethod* bdf = model->FindIntegrationMethod(MyString(L"BDF"));
    ASSERT_NE(bdf, nullptr) << "found with \"Method\" appended";
    EXPECT_EQ(model->FindIntegrationMethod(MyString(L"BDFMethod")), bdf);
    EXPECT_NE(model->FindIntegrationMethod(MyString(L"RungeKutta4")), nullptr);
    EXPECT_EQ(model->FindIntegrationMethod(MyString(L"Euler")), nullptr) << "not one of the simulator's";
}

}  // namespace

namespace {

TEST(Runs, ComputedValuesAtTheStartFollowTheClearingSetting) {
    struct Case {
        int setting;
        double before;
        bool nan;
        double after;  // when not NaN
    };
    const Case cases[] = {{0, 5.0, true, 0.0}, {1, 5.0, false, 0.0}, {2, 5.0, false, 5.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        Decay decay(0.5, 0.1);
        ASSERT_TRUE(decay.ok);
        double* unused = decay.builder->DeclareVariable(L"unused");
        ASSERT_NE(unused, nullptr);
        *unused = c.before;
        decay.model().Settings().SetClearVarsAtStart(c.setting);
        ASSERT_EQ(decay.host.Run(), 0);
        if (c.nan)
            EXPECT_TRUE(std::isnan(*unused)) << *unused;
        else
            EXPECT_EQ(*unused, c.after);
    }
}

TEST(Runs, ABruteForceRunFinishesLikeAStart) {
    Decay decay(0.5, 1.0);
    ASSERT_TRUE(decay.ok);
    BruteForceSimulationWithHwnd(decay.host.Index(), decay.host.Notify().Handle(), host::HostModel::kRunEndMessage);
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
    EXPECT_EQ(decay.host.RunState(), kRunFinished);
    EXPECT_NEAR(*decay.x, std::exp(-0.5), 1e-9);
}

}  // namespace
