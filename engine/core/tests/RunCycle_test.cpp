/*
 * Drives whole runs of small models and checks their times, states, stops and error messages. A
 * typical test builds a model from instructions, selects a method, calls InitializeRun and then
 * repeats StepToNextOutput while it returns 1; 2 means the run finished and 0 that it was stopped.
 * One model can be run several times, since InitializeRun starts it anew from the initial value
 * vector. Math errors raise a flag of the calling thread, which the next step consumes, and ask
 * through a message box that BoxAnswers replaces.
 */
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "testing/engine/ContinuousSystemTestSupport.h"
#include "engine/EulerMethod.h"
#include "engine/MathErrorQuestion.h"
#include "engine/MathErrors.h"
#include "platform/msgbox.h"

namespace {

// Answers every message box with the next answer of a list (the last one
// repeated) and keeps the texts. Thread-safe: math errors may ask from any
// thread.
class BoxAnswers {
public:
    // The hook keeps a pointer to this object, so it may only be installed while the object lives.
    // It is set in the body, when the mutex and the lists it uses have already been constructed.
    explicit BoxAnswers(std::vector<int> answers) : answers(std::move(answers)) {
        previous = platform::SetMessageBoxHook([this](HWND, const std::wstring& text, const std::wstring& caption,
                                                      UINT type) {
            std::lock_guard<std::mutex> lock(mutex);
            texts.push_back(text);
            captions.push_back(caption);
            types.push_back(type);
            // The text is already stored, so the first box has index 0. With the answers {IDYES,
            // IDNO} the third box has i = 2, cut to 1, and gets IDNO. An empty list must be caught
            // first, because size() - 1 would wrap around; it answers IDNO.
            const size_t i = texts.size() - 1;
            return this->answers.empty() ? IDNO : this->answers[std::min(i, this->answers.size() - 1)];
        });
    }
    // Puts back the hook found at construction, so nested objects must be destroyed in reverse
    // order of their creation.
    ~BoxAnswers() { platform::SetMessageBoxHook(previous); }

    // Returns a copy, so the caller can look at the texts without holding the lock while another
    // thread adds one.
    std::vector<std::wstring> Texts() {
        std::lock_guard<std::mutex> lock(mutex);
        return texts;
    }

    std::mutex mutex; // guards texts, captions and types
    std::vector<int> answers;
    std::vector<std::wstring> texts;
    std::vector<std::wstring> captions;
    std::vector<UINT> types;
    platform::MessageBoxHook previous;
};

// The fake clock of the math-error silence window.
uint32_t g_fakeNow = 0;
// The clock is installed as a pointer to a plain function, which cannot carry a state of its own;
// the tests therefore set the time through the global.
uint32_t FakeClock() {
    return g_fakeNow;
}

} // namespace

class RunCycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The flag belongs to the thread and not to the simulator, so it would outlive a test.
        // Left at 1 it would stop the first step of the next run on this thread.
        MathErrorFlag() = 0;
    }
    void TearDown() override {
        MathErrorFlag() = 0;
        EngineTest::TearDown();
    }

    ContinuousSystem& cs() { return *sim.GetContinuousSystem(); }
    // Instructions take the addresses of their operands, so even a fixed number needs a place in
    // the simulator.
    double* Constant(double value) { return sim.AddConstant(value)->values; }
    double* Variable(int index) { return sim.GetVariable(index, 1, 1, 0); }
    // Points into the model's state storage; the builders call AllocateStates before they take
    // such an address.
    double* State(int i) { return cs().GetModelSlices().independentStates + i; }
    double* Rate(int i) { return cs().GetModelSlices().independentRates + i; }

    // x'' = -k x - c x', pushed as instructions; x(0) = 1, x'(0) = 0.
    void BuildOscillator(double k, double c) {
        // State 0 is x and state 1 is x', so the second-order equation becomes two first-order
        // ones.
        ASSERT_EQ(cs().AllocateStates(2, 0, 0, 0), 1);
        double* t1 = Variable(0);
        double* t2 = Variable(1);
        double* t3 = Variable(2);
        // The rate of x is simply the other state, x'.
        ASSERT_NE(sim.AddDynamicInstruction(L"mov", Rate(0), State(1), nullptr, 1), nullptr);
        ASSERT_NE(sim.AddDynamicInstruction(L"mul", t1, Constant(k), State(0), 2), nullptr);
        ASSERT_NE(sim.AddDynamicInstruction(L"mul", t2, Constant(c), State(1), 3), nullptr);
        // Comes after both products because it reads their results. At the start with k = 4 and c
        // = 0.4, t1 = 4, t2 = 0 and t3 = 4, so the next instruction gives x'' = -4.
        ASSERT_NE(sim.AddDynamicInstruction(L"add", t3, t1, t2, 4), nullptr);
        ASSERT_NE(sim.AddDynamicInstruction(L"inv", Rate(1), t3, nullptr, 5), nullptr);
        // Written to the initial values and not to the states, so that every InitializeRun starts
        // from them again.
        cs().GetInitialValueVector()[0] = 1.0;
        cs().GetInitialValueVector()[1] = 0.0;
    }

    // x' = rate, x(0) = 0.
    void BuildRamp(double rate) {
        ASSERT_EQ(cs().AllocateStates(1, 0, 0, 0), 1);
        // With a constant rate Euler has no method error, so the state shows exactly how much time
        // was integrated, apart from rounding.
        ASSERT_NE(sim.AddDynamicInstruction(L"mov", Rate(0), Constant(rate), nullptr, 1), nullptr);
    }

    // Changes only the times, the step size and the method. The output interval and its switch
    // keep their values, so tests that need them set them separately.
    void UseEuler(double start, double finish, double stepSize) {
        sim.startTime = start;
        sim.finishTime = finish;
        euler.StepSize = stepSize;
        sim.SetIntegrationMethod(&euler);
    }

    // Steps to the end; the times of the calls' ends; the last result in
    // `last`.
    std::vector<double> RunToEnd(int& last) {
        std::vector<double> times;
        // The limit keeps a run that never ends from hanging the test: the loop then leaves `last`
        // at 1, which the callers' checks reject. The longest run here, 2 s at 0.001, needs about
        // 2000 calls.
        for (int guard = 0; guard < 100000; ++guard) {
            last = sim.StepToNextOutput();
            // Stored before the result is looked at, so the time of the finishing or stopping call
            // is in the list too.
            times.push_back(sim.time);
            if (last != 1) break;
        }
        return times;
    }

    EulerMethod euler{&sim};
};

TEST_F(RunCycleTest, EulerFollowsTheDampedOscillatorWithFirstOrderError) {
    const double k = 4.0, c = 0.4;
    // The damped frequency, sqrt(4 - 0.04) or about 1.99. The sine term in the solution below is
    // what makes x'(0) = 0.
    const double wd = std::sqrt(k - c * c / 4.0);
    auto exact = [&](double t) { return std::exp(-c * t / 2.0) * (std::cos(wd * t) + c / 2.0 / wd * std::sin(wd * t)); };
    BuildOscillator(k, c);
    std::vector<double> errors;
    for (double h : {0.002, 0.001}) {
        SCOPED_TRACE(h);
        UseEuler(0.0, 2.0, h);
        ASSERT_EQ(sim.InitializeRun(), 1);
        int last = -1;
        RunToEnd(last);
        EXPECT_EQ(last, 2);
        // Summed steps can miss 2.0 by rounding, so the end may lie up to about one step away.
        EXPECT_NEAR(sim.time, 2.0, h * 1.01);
        // Compared at the time really reached, so that an end slightly off 2.0 does not count as
        // an integration error and spoil the ratio of the two errors.
        errors.push_back(std::fabs(*State(0) - exact(sim.time)));
        EXPECT_LT(errors.back(), 0.05);
        EXPECT_DOUBLE_EQ(sim.lastStepSize, h);
        EXPECT_GE(sim.lastStepTime, 0.0);
        EXPECT_EQ(sim.lastStepEvaluations, 1.0) << "Euler evaluates the dynamic block once per step";
    }
    // Halving the step halves the error.
    EXPECT_NEAR(errors[0] / errors[1], 2.0, 0.15);
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
}

TEST_F(RunCycleTest, OutputGridPoints) {
    struct Case {
        double start, finish, step, interval;
        int grid;
        std::vector<double> times;
    };
    // With grid 1 a call returns at the first step end that reaches or passes the next output
    // point. Steps of 0.25 with an interval of 0.375 have points at 0.375, 0.75, 1.125, 1.5 and
    // 1.875, hence 0.5, 0.75, 1.25, 1.5 and 2.0. A step that passes several points gives one
    // output, as with step 0.5 and interval 0.125. With grid 0 each step is an output and the
    // interval is not used, so it may be 0.
    const Case cases[] = {
        {0, 2, 0.125, 0.5, 1, {0.5, 1.0, 1.5, 2.0}},
        {0, 2, 0.25, 0.375, 1, {0.5, 0.75, 1.25, 1.5, 2.0}},
        {0, 1, 0.5, 0.125, 1, {0.5, 1.0}},
        {1, 3, 0.25, 0.5, 1, {1.5, 2.0, 2.5, 3.0}},
        // A finish time off the steps: the last step is shortened to end there.
        {0, 1.1, 0.25, 0.5, 1, {0.5, 1.0, 1.1}},
        {0, 1, 0.25, 0.5, 0, {0.25, 0.5, 0.75, 1.0}},
        {0, 1, 0.25, 0.0, 0, {0.25, 0.5, 0.75, 1.0}},
        {-1, 0, 0.25, 0.5, 1, {-0.5, 0.0}},
        // Ten steps of 0.1 sum to just below 1: the run still ends there.
        {0, 1, 0.1, 0.0, 0, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}},
    };
    BuildRamp(1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.finish << " " << c.step << " " << c.interval << " "
                                        << c.grid);
        UseEuler(c.start, c.finish, c.step);
        sim.useOutputAfterEach = c.grid;
        sim.outputInterval = c.interval;
        ASSERT_EQ(sim.InitializeRun(), 1);
        int last = -1;
        const std::vector<double> times = RunToEnd(last);
        EXPECT_EQ(last, 2);
        // Must be fatal, because the loop below indexes both lists with the same i.
        ASSERT_EQ(times.size(), c.times.size());
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(times[i], c.times[i], 1e-12) << i;
        // At rate 1 the state equals the elapsed time. This also shows that a shortened last step
        // is integrated over its real length: the run to 1.1 must give 1.1 and not 1.25.
        EXPECT_NEAR(*State(0), times.back() - c.start, 1e-12);
    }
}

TEST_F(RunCycleTest, DegenerateSettingsAreRefusedAtTheStartOfARun) {
    struct Case {
        const char* what;
        double start, finish, step, interval;
        int grid;
        const wchar_t* error;
    };
    const wchar_t* step = L"Integration method error: step size must be larger than 0";
    const wchar_t* grid =
        L"Initialization Error: the output interval must be larger than 0 when output after each interval is on";
    // Each row breaks one setting and keeps the others valid, so the expected text has a single
    // cause. The bad intervals need grid 1, since the interval does not matter without it.
    const Case cases[] = {
        {"zero step", 0, 1, 0.0, 0.1, 0, step},
        {"negative step", 0, 1, -0.1, 0.1, 0, step},
        {"zero interval", 0, 1, 0.1, 0.0, 1, grid},
        {"negative interval", 0, 1, 0.1, -0.5, 1, grid},
        {"finish at start", 1, 1, 0.1, 0.1, 0, L"Initialization Error: Finish time should be larger than start time"},
    };
    BuildRamp(1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages pile up over the cases; without this the check for exactly one error would fail
        // from the second case on.
        CapturedMessages().clear();
        sim.preInitialised = 0;
        UseEuler(c.start, c.finish, c.step);
        sim.useOutputAfterEach = c.grid;
        sim.outputInterval = c.interval;
        EXPECT_EQ(sim.InitializeRun(), 0);
        // A run that could not be prepared has not succeeded.
        EXPECT_EQ(sim.RunSucceeded(), 0);
        const std::vector<std::wstring> errors = CapturedTexts(kSimulatorError);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.error);
        // The settings stay as they were set.
        EXPECT_EQ(euler.StepSize, c.step);
        // A refused value is neither corrected nor replaced by a default.
        EXPECT_EQ(sim.outputInterval, c.interval);
    }
    // Without a method the run cannot be prepared.
    CapturedMessages().clear();
    // The times are set to a valid range and the grid is switched off, so the missing method is
    // the only reason left to refuse the run.
    sim.SetIntegrationMethod(nullptr);
    sim.startTime = 0;
    sim.finishTime = 1;
    sim.useOutputAfterEach = 0;
    EXPECT_EQ(sim.InitializeRun(), 0);
    EXPECT_EQ(CapturedTexts(kSimulatorError), std::vector<std::wstring>{L"No integration method set yet"});
}

TEST_F(RunCycleTest, StopsByTheUserAndByTheModel) {
    struct Case {
        const char* what;
        int normalStop;
        int result;
        bool exitBlockRuns;
    };
    // Both cases raise finishRequest; normalStop decides how it is taken. With 0 the step returns
    // 0 and the exit block is skipped, with 1 it returns 2 and the exit block runs.
    const Case cases[] = {
        {"user stop", 0, 0, false},
        {"stop by the model", 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own simulator because the instructions capture locals of this loop
        // pass, which are gone in the next one.
        Simulator s;
        ContinuousSystem& system = *s.GetContinuousSystem();
        ASSERT_EQ(system.AllocateStates(1, 0, 0, 0), 1);
        double* rate = system.GetModelSlices().independentRates;
        std::vector<std::string> log;
        AppendInstruction(system.GetDynamicBlock(), new FunctionInstruction([rate] { *rate = 1.0; }));
        AppendInstruction(system.GetBlock(kContinuousOutputBlock), new FunctionInstruction([&s, &c] {
                              // The margin absorbs rounding in the summed time. With steps of
                              // 0.125 the condition first holds after the fourth step, at 0.5.
                              if (s.time >= 0.5 - 1e-9) {
                                  s.normalStop = c.normalStop;
                                  s.finishRequest = 1;
                              }
                          }));
        AppendRecorder(system.GetBlock(kContinuousExitBlock), log, "exit");
        // Declared after the simulator it points to, so it is destroyed before it.
        EulerMethod method(&s);
        method.StepSize = 0.125;
        s.SetIntegrationMethod(&method);
        s.finishTime = 2.0;
        ASSERT_EQ(s.InitializeRun(), 1);
        int last = -1;
        int steps = 0;
        // A full run has 2.0 / 0.125 = 16 steps, so the limit of 100 is met only if the stop and
        // the finish time both fail.
        do {
            last = s.StepToNextOutput();
            ++steps;
        } while (last == 1 && steps < 100);
        EXPECT_EQ(last, c.result);
        EXPECT_DOUBLE_EQ(s.time, 0.5);
        EXPECT_EQ(s.finishRequest, 1);
        EXPECT_EQ(log.size(), c.exitBlockRuns ? 1u : 0u);
        // The end-of-run actions run once per run.
        s.EndRun();
        // Calling EndRun by hand neither repeats the exit block after a stop by the model nor runs
        // it late after a user stop.
        EXPECT_EQ(log.size(), c.exitBlockRuns ? 1u : 0u);
    }
}

TEST_F(RunCycleTest, ContinuationKeepsTheRunOpenAndContinuesByOneRunLength) {
    BuildOscillator(4.0, 0.4);
    std::vector<std::string> log;
    AppendRecorder(cs().GetBlock(kContinuousExitBlock), log, "exit");

    // The reference: one run over twice the length.
    UseEuler(0.0, 2.0, 0.125);
    ASSERT_EQ(sim.InitializeRun(), 1);
    int last = -1;
    RunToEnd(last);
    ASSERT_EQ(last, 2);
    // Kept for comparison. The continued run takes 8 and then 8 of the same steps instead of 16 in
    // a row, and 0.125 sums without rounding, so both must reach the same states.
    const double x = *State(0), v = *State(1);
    EXPECT_EQ(log.size(), 1u);

    log.clear();
    // Set before InitializeRun, so that the mode already holds when the run first reaches its
    // finish time.
    sim.SetContinuationMode(1);
    UseEuler(0.0, 1.0, 0.125);
    ASSERT_EQ(sim.InitializeRun(), 1);
    RunToEnd(last);
    EXPECT_EQ(last, 2);
    EXPECT_DOUBLE_EQ(sim.time, 1.0);
    EXPECT_TRUE(log.empty()) << "the finish keeps the run open";
    // Stepping at the finish leaves it open as well.
    EXPECT_EQ(sim.StepToNextOutput(), 2);
    EXPECT_TRUE(log.empty());

    // The time stands at the finish, so the finish moves on from 1.0 to 2.0 and stepping goes on
    // from the present states, without another InitializeRun.
    sim.ContinueRun(1.0);
    EXPECT_DOUBLE_EQ(sim.finishTime, 2.0);
    RunToEnd(last);
    EXPECT_EQ(last, 2);
    EXPECT_DOUBLE_EQ(sim.time, 2.0);
    EXPECT_DOUBLE_EQ(*State(0), x);
    EXPECT_DOUBLE_EQ(*State(1), v);
    EXPECT_TRUE(log.empty());
    // In continuation mode reaching the finish never ran the exit block; it takes this explicit
    // end.
    sim.EndRun();
    EXPECT_EQ(log.size(), 1u);

    // Before the finish time is reached, continuing keeps the finish time.
    sim.finishTime = 5.0;
    // The time is still 2.0, short of the new finish at 5.0, so there is nothing to extend.
    sim.ContinueRun(1.0);
    EXPECT_DOUBLE_EQ(sim.finishTime, 5.0);
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
}

TEST_F(RunCycleTest, AdvanceOfTheFixedStepFamilyTakesOneStepOfTheInterval) {
    BuildRamp(2.0);
    UseEuler(0.0, 10.0, 0.1);
    ASSERT_EQ(sim.InitializeRun(), 1);
    // The interval is covered by one step of 0.25 and not by several of 0.1: the state becomes 2 *
    // 0.25 = 0.5. The step size set by the user must be unchanged afterwards.
    euler.Advance(0.25);
    EXPECT_DOUBLE_EQ(sim.time, 0.25);
    EXPECT_DOUBLE_EQ(*State(0), 0.5);
    EXPECT_DOUBLE_EQ(euler.StepSize, 0.1);
    EXPECT_EQ(sim.majorStep, 1);
}

TEST_F(RunCycleTest, AdvanceOfTheVariableStepFamilyEndsAtTheIntervalWithoutEndingTheRun) {
    // A variable-step method whose steps are 0.1 long.
    class TenthSteps : public ExplicitVariableStep {
    public:
        using ExplicitVariableStep::ExplicitVariableStep;
        // Only moves the time and leaves the states alone, since the test is about where the
        // stepping ends. It notes whether the method regards itself as advancing during the step.
        void Step() override {
            advancingInSteps.push_back(IsAdvancing());
            simulator->time += 0.1;
            lastStepSize = 0.1;
        }
        int Initialize(int majorStep, int evaluateModel) override {
            // Joins the two arguments into one text, so "01" stands for majorStep 0 and
            // evaluateModel 1.
            calls.push_back(std::to_string(majorStep) + std::to_string(evaluateModel));
            return ExplicitVariableStep::Initialize(majorStep, evaluateModel);
        }
        std::vector<int> advancingInSteps;
        std::vector<std::string> calls;
    };
    BuildRamp(1.0);
    std::vector<std::string> log;
    AppendRecorder(cs().GetBlock(kContinuousExitBlock), log, "exit");
    TenthSteps method(&sim);
    sim.SetIntegrationMethod(&method);
    sim.finishTime = 10.0;
    ASSERT_EQ(sim.InitializeRun(), 1);
    // After three steps the time is 0.3, still short of 0.35, so a fourth is taken and ends at
    // 0.4. The last step is not shortened to meet the interval.
    method.Advance(0.35);
    EXPECT_NEAR(sim.time, 0.4, 1e-12);
    EXPECT_EQ(method.advancingInSteps, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(method.IsAdvancing(), 0);
    // The list is not cleared after InitializeRun, so it covers the preparation of the run and the
    // advance together.
    EXPECT_EQ(method.calls, (std::vector<std::string>{"01", "10"}));
    EXPECT_DOUBLE_EQ(sim.finishTime, 10.0);
    EXPECT_TRUE(log.empty()) << "the end of the interval is not the end of the run";
    EXPECT_EQ(sim.runEnded, 0);
}

TEST_F(RunCycleTest, MathErrorStopsTheRunWithItsMessageAndTheModelSeesZero) {
    // y = 10^x with x' = 100: the power overflows when x reaches 309.
    BuildRamp(100.0);
    double* y = Variable(0);
    // The largest double is about 1.8e308, so 10^308 still fits and 10^309 does not. Steps of 0.01
    // at rate 100 raise x by 1 each, so the error comes at about 3.09 s.
    ASSERT_NE(sim.AddDynamicInstruction(L"pow", y, Constant(10.0), State(0), 2), nullptr);
    std::vector<std::string> log;
    AppendRecorder(cs().GetBlock(kContinuousExitBlock), log, "exit");
    UseEuler(0.0, 10.0, 0.01);
    // In place before InitializeRun, so no error of the run can open a real box.
    BoxAnswers boxes({IDNO});
    ASSERT_EQ(sim.InitializeRun(), 1);
    int last = -1;
    RunToEnd(last);
    EXPECT_EQ(last, 0);
    EXPECT_NEAR(*State(0), 309.0, 1e-9);
    EXPECT_EQ(*y, 0.0) << "the failing call answers 0 to the model";
    EXPECT_EQ(sim.finishRequest, 1);
    EXPECT_EQ(sim.normalStop, 0);
    EXPECT_EQ(MathErrorFlag(), 0) << "the step routine consumed the flag";
    EXPECT_TRUE(log.empty()) << "a math error ends the run like a stop, without the exit block";

    const std::vector<std::wstring> texts = boxes.Texts();
    // One box only: the run stops at the first error and does not evaluate the power again.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], L"Math Error: Overflow range error\nin math-function pow(10...)\n\n"
                        L"If this message is not shown during a simulation,\n"
                        L"and this error is persistent for a certain action,\n"
                        L"please contact Brantwell.\n\n"
                        L"If you wish to suppress Math Error messages\n"
                        L"for the next 10 seconds, press \"Yes\",\n"
                        L"otherwise press \"No\".");
    EXPECT_EQ(boxes.captions[0], L"Veltra Error");
    // The low four bits of the type hold the choice of buttons; the icon lies in higher bits and
    // is checked by itself.
    EXPECT_EQ(boxes.types[0] & 0xFu, MB_YESNO);
    EXPECT_EQ(boxes.types[0] & MB_ICONERROR, MB_ICONERROR);
}

TEST_F(RunCycleTest, CoshOfMinus800InTheModelStopsTheRunWithTheOverflowText) {
    BuildRamp(1.0);
    double* y = Variable(0);
    *y = 5.0;
    // cosh(-800) is about 10^347, beyond a double. The argument is a constant, so the call fails
    // at the first evaluation of the model.
    ASSERT_NE(sim.AddDynamicInstruction(L"csh", y, Constant(-800.0), nullptr, 2), nullptr);
    UseEuler(0.0, 10.0, 0.01);
    BoxAnswers boxes({IDNO});
    int last = -1;
    // The error may already come up while the run is being prepared, so a refused InitializeRun is
    // accepted too and only a prepared run is stepped.
    if (sim.InitializeRun() == 1) RunToEnd(last);
    // y held 5 before the run, so a 0 proves that the failing call stored its result.
    EXPECT_EQ(*y, 0.0) << "the model sees 0";
    EXPECT_EQ(sim.finishRequest, 1);
    EXPECT_EQ(sim.normalStop, 0);
    EXPECT_LT(sim.time, 10.0) << "the run stopped early";
    const std::vector<std::wstring> texts = boxes.Texts();
    ASSERT_EQ(texts.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // test for a prefix.
    EXPECT_EQ(texts[0].rfind(L"Math Error: Overflow range error\nin math-function cosh(-800...)\n\n", 0), 0u)
        << "got: " << std::string(texts[0].begin(), texts[0].end());
}

TEST_F(RunCycleTest, MathErrorFlagBelongsToItsThread) {
    BoxAnswers boxes({IDNO});
    // No run has been prepared yet in this test, so the question is installed by hand.
    InstallMathErrorQuestion();
    // A math error on another thread leaves this thread's runs alone.
    int otherFlag = 0;
    std::thread other([&otherFlag] {
        HandleMathError(kMathErrorDomain, "log", -1.0, 0.0);
        // Read on the thread that had the error, because its flag cannot be seen from outside. The
        // join below makes the plain int safe to read.
        otherFlag = MathErrorFlag();
    });
    other.join();
    EXPECT_EQ(otherFlag, 1);
    EXPECT_EQ(MathErrorFlag(), 0);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0].rfind(L"Math Error: Argument domain error\nin math-function log(-1...)\n\n", 0), 0u);

    BuildRamp(1.0);
    UseEuler(0.0, 1.0, 0.25);
    // The run must reach its finish although the other thread's flag was never cleared.
    ASSERT_EQ(sim.InitializeRun(), 1);
    int last = -1;
    RunToEnd(last);
    EXPECT_EQ(last, 2);
    EXPECT_DOUBLE_EQ(sim.time, 1.0);

    // A math error outside a run on this thread stops the next step here.
    ASSERT_EQ(sim.InitializeRun(), 1);
    // Raised after InitializeRun, so it is the first step that finds the flag, returns 0 and
    // clears it.
    HandleMathError(kMathErrorSingularity, "log", 0.0, 0.0);
    EXPECT_EQ(sim.StepToNextOutput(), 0);
    EXPECT_EQ(MathErrorFlag(), 0);
}

TEST_F(RunCycleTest, YesSilencesMathErrorBoxesForTenSeconds) {
    // The clock is shared by the whole process, so the old one is put back at the end. The checks
    // in the loop are all non-fatal, so that line is always reached.
    const MathErrorClock previousClock = SetMathErrorClock(&FakeClock);
    BoxAnswers boxes({IDYES, IDNO});
    InstallMathErrorQuestion();
    struct Step {
        uint32_t now;
        size_t boxesAfter;
    };
    // Yes at 1000 opens a window of 10000 ms. At 10999 only 9999 have passed and no box appears;
    // at 11000 the full 10000 have passed and it does. The third box repeats the last answer, No.
    const Step steps[] = {
        {1000, 1},  // Yes: silent from now on
        {5000, 1},  // within 10 s: no box
        {10999, 1}, // still within
        {11000, 2}, // 10 s passed: the box again, answered No
        {11001, 3}, // No ended the silence
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.now);
        g_fakeNow = s.now;
        // Cleared before each call, so a 1 afterwards comes from this call and not from an earlier
        // one.
        MathErrorFlag() = 0;
        EXPECT_EQ(HandleMathError(kMathErrorOverflow, "exp", 800.0, 0.0), 0.0);
        EXPECT_EQ(MathErrorFlag(), 1) << "the flag is set whether or not a box is shown";
        EXPECT_EQ(boxes.Texts().size(), s.boxesAfter);
    }
    SetMathErrorClock(previousClock);
}
