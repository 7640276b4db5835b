// A model's multiple run: the run with its restores, the parameter sweep
// planned run by run, the single-run step and the progress.

#include <cmath>
#include <ctime>
#include <limits>

#include "base/SimulatorLanguage.h"
#include "engine/ContinuousSystem.h"
#include "engine/OptimizationMethod.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "model/Model.h"
#include "model/ModelWindows.h"
#include "multirun/MultipleRun.h"
#include "platform/crt.h"

// Makes a model's multiple run. Run saves values and states, picks the routine for the run type
// and restores everything at the end. The sweep here plans each run from its index alone, applies
// the plan, simulates and appends the criterion; other routines use SimulateRun for the simulation
// and store the result themselves. runCounter links these parts, as it selects the sweep's next
// plan and feeds the progress. Results are guarded by resultsMutex and the optimizer pointer by
// optimizerMutex, and the sweep polls the stop flag between runs.
CMultipleRun::CMultipleRun(Model* owner) : model(owner) {
    // The generators' seeds start from the time; the runs' seeds from the
    // base drawn after it.
    platform::SRand(static_cast<unsigned>(std::time(nullptr)));
    baseSeed = platform::Rand();
    results.SetGrowBy(1);
    selectedRuns.SetGrowBy(1);
    histograms.SetGrowBy(1);
    settings = new MulrunSettings(owner);
    // The settings keep the address of a mutex that belongs to this object, so they must not
    // outlive it; the destructor deletes them while its members still exist.
    settings->SetValuesMutex(&resultsMutex);
}

CMultipleRun::~CMultipleRun() {
    UnloadLibrary();
    {
        // Stop takes the same lock, so it finds either a live optimizer or a null pointer, not one
        // being deleted.
        std::lock_guard<std::mutex> lock(optimizerMutex);
        delete optimizer;
        optimizer = nullptr;
    }
    delete settings;
    for (int i = histograms.GetCount() - 1; i >= 0; --i) delete histograms[i];
}

// A stop requested before this call is dropped, as the flag is cleared first. The values and
// results of the previous run go too. Returns the chosen routine's result, or 0 without settings
// or for an unknown run type.
int CMultipleRun::Run() {
    stopRequested.store(false);
    if (!settings) return 0;
    for (int i = 0; i < settings->GetVariableCount(); ++i) settings->GetVariable(i)->ClearValues();
    {
        std::lock_guard<std::mutex> lock(resultsMutex);
        results.RemoveAll();
    }
    settings->BindVariedVariables();
    // Only a fresh start saves the values and sets the counter to zero; otherwise a sweep would go
    // on from the counter it finds.
    if (freshStart == 1) {
        for (int i = 0; i < settings->GetVariableCount(); ++i) settings->GetVariable(i)->SaveValue();
        haveSavedStates = false;
        savedStates.clear();
        // With this setting the sweep overwrites the initial values after each run, so they are
        // copied before the first one. If there are no states the copy is empty and the restore
        // writes nothing.
        if (settings->CopyFromStates == 1 && model) {
            model->WithSimulator([&](Simulator& simulator) {
                const ContinuousSystem& continuous = *simulator.GetContinuousSystem();
                const double* states = continuous.GetInitialValueVector();
                const int count = continuous.GetModelLength();
                if (states && count > 0) savedStates.assign(states, states + count);
            });
            haveSavedStates = true;
        }
        runCounter.store(0);
    }
    // Whatever the routine does, and however it ends, the model gets its
    // values and initial states back.
    struct RestoreGuard {
        CMultipleRun* run;
        ~RestoreGuard() { run->RestoreAfterRun(); }
    } guard{this};
    // The guard already exists here, so the change to the nominal values is undone as well.
    for (int i = 0; i < settings->GetVariableCount(); ++i) {
        MulrunVar* varied = settings->GetVariable(i);
        varied->SetValue(varied->Nominal);
    }
    if (model) model->GetLog().Log(SimulatorMessage(L"MultipleRunSimRunning", L"Multiple Run Simulation Running...").c_str(),
                          kModelLogMessage);
    switch (static_cast<MulrunType>(settings->RunType)) {
    case MulrunType::MultipleRun:
        return RunParameterSweep();
    case MulrunType::Optimization:
    case MulrunType::CurveFit:
        return RunOptimization();
    case MulrunType::MonteCarlo:
        return RunMonteCarlo();
    case MulrunType::DLL:
        return RunLibrary();
    case MulrunType::Sensitivity:
    case MulrunType::SingleParameterTolerance:
    case MulrunType::MultipleParameterTolerance:
    case MulrunType::ToleranceAllocation:
    case MulrunType::ToleranceMonteCarlo:
    case MulrunType::ToleranceVarianceAnalysis:
        return RunAnalysis();
    default:
        return 0;
    }
}

// The flag is set before the lock is taken, so the loops can see the stop even while this call
// waits. The lock keeps the optimizer alive between the test and the request.
void CMultipleRun::Stop() {
    stopRequested.store(true);
    std::lock_guard<std::mutex> lock(optimizerMutex);
    if (optimizer) optimizer->RequestStop();
}

void CMultipleRun::RestoreAfterRun() {
    if (settings) {
        for (int i = 0; i < settings->GetVariableCount(); ++i) settings->GetVariable(i)->RestoreSavedValue();
        if (settings->CopyFromStates == 1 && haveSavedStates && model) {
            model->WithSimulator([&](Simulator& simulator) {
                const ContinuousSystem& continuous = *simulator.GetContinuousSystem();
                double* states = continuous.GetInitialValueVector();
                const int count = continuous.GetModelLength();
                // Copies up to the shorter length: with 5 saved states and a model that now has 3,
                // only states 0 to 2 are written.
                for (int i = 0; states && i < count && i < static_cast<int>(savedStates.size()); ++i)
                    states[i] = savedStates[i];
            });
            savedStates.clear();
            haveSavedStates = false;
        }
    }
    freshStart = 1;
}

// With 3 steps and 2 variables a grid makes 9 runs and a joined variation 3. Without variables the
// count is the number of steps.
int CMultipleRun::SweepRunCount() const {
    if (!settings) return 0;
    // A step count below 1 (a stored experiment can hold one) makes no run
    // in a grid either: a negative one raised to an even power counted runs
    // whose values lay outside the variables' ranges.
    if (settings->Steps < 1) return 0;
    const int n = settings->GetVariableCount();
    if (settings->JoinParameterVariation != 1 && n != 0) {
        // A grid of more runs than an int holds counts the most it holds, as
        // the wizard shows them.
        const double runs = std::pow(static_cast<double>(settings->Steps), n);
        // The limit is tested on the double, since converting a value too large for an int is
        // undefined. 10 steps and 10 variables give 1e10, which counts as 2147483647.
        return runs >= 2147483647.0 ? 2147483647 : static_cast<int>(runs);
    }
    return settings->Steps;
}

// The result depends on the two arguments alone and lies between 1 and 0x7fffffff. It is applied
// twice: base and run index give the run's seed, then that seed and the variable's index give the
// variable's.
int32_t CMultipleRun::RunSeed(int32_t base, int k) {
    // One fixed mixing (the finaliser of a 64-bit splitting generator) of
    // the base and the index.
    uint64_t z = (static_cast<uint64_t>(static_cast<uint32_t>(base)) << 32) | static_cast<uint32_t>(k);
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const int32_t seed = static_cast<int32_t>(z & 0x7fffffff);
    return seed == 0 ? 1 : seed;
}

// Changes nothing in the run, so run k can be planned without planning the ones before it. Without
// settings the plan holds just its index and seed.
MulrunRunPlan CMultipleRun::PlanRun(int k) const {
    MulrunRunPlan plan;
    plan.index = k;
    plan.seed = RunSeed(baseSeed, k);
    if (!settings) return plan;
    const int steps = settings->Steps;
    const bool joined = settings->JoinParameterVariation == 1;
    for (int i = 0; i < settings->GetVariableCount(); ++i) {
        // In a joined variation all variables take step k together.
        int step = k;
        if (!joined && steps > 0) {
            // steps to the power i, in whole numbers; once it passes k the
            // variable is at its first step.
            long long stride = 1;
            for (int j = 0; j < i && stride <= k; ++j) stride *= steps;
            // The first variable changes fastest. With 3 steps, run 5 has strides 1, 3 and 9, so
            // the variables are at steps 2, 1 and 0.
            step = static_cast<int>((k / stride) % steps);
        }
        plan.steps.push_back(settings->GetVariable(i)->PlanStepValue(step, steps));
    }
    return plan;
}

void CMultipleRun::ApplyPlan(const MulrunRunPlan& plan) {
    if (!settings) return;
    for (int i = 0; i < settings->GetVariableCount() && i < static_cast<int>(plan.steps.size()); ++i) {
        MulrunVar* varied = settings->GetVariable(i);
        varied->ApplyStep(plan.steps[i]);
        // SeedRunGenerators derives its seeds the same way, so both give a variable the same seed
        // for a given run.
        varied->SeedGenerators(RunSeed(plan.seed, i));
    }
}

// Returns 1 when the sweep went through and 0 when it was stopped, a run failed, or settings or
// model are absent.
int CMultipleRun::RunParameterSweep() {
    if (!settings || !model) return 0;
    freshStart = 0;
    const int runs = SweepRunCount();
    const bool joined = settings->JoinParameterVariation == 1 || settings->GetVariableCount() == 0;
    while (runCounter.load() < runs) {
        // A stop that came between two runs ends the sweep too.
        if (IsStopRequested()) {
            freshStart = 1;
            return 0;
        }
        ApplyPlan(PlanRun(runCounter.load()));
        model->Windows().UpdateOpenDialogs(false);
        // NaN marks that the run has no output point yet; AccumulateCriterion then measures from
        // the start time. Without these two resets a run would carry on the time and the sum of
        // the one before.
        previousTime = std::numeric_limits<double>::quiet_NaN();
        criterion = 0.0;
        const int ok = model->RunMultipleRunSimulation();
        const bool removed = AfterRunPlotRule(0);
        // Usage 0 takes the value at the end of the run; the others were summed during it.
        if (settings->ResultVarUsage == 0) ComputeEndValueCriterion();
        // A run that did not reach its end has no result: no number in its
        // place, which the queries pass over.
        if (joined) AppendResult(ok ? criterion : std::numeric_limits<double>::quiet_NaN());
        if (!ok) {
            freshStart = 1;
            return 0;
        }
        // Reached only after a successful run, so a failed grid run leaves no entry, while a
        // failed joined one leaves NaN.
        if (!joined) AppendResult(criterion);
        // The end state of this run becomes the start of the next.
        if (settings->CopyFromStates == 1)
            model->WithSimulator([](Simulator& simulator) { simulator.CondsToInitialValues(); });
        runCounter.fetch_add(1);
        // A run's plot data goes at most once.
        if (settings->DrawDuringSimulation == 0) {
            if (!removed) model->StoredRuns().DiscardLastRun();
        } else if (settings->ClearAfterRun == 1) {
            // The last run's plot data stays. With 3 steps and 2 variables AfterRunPlotRule drops
            // runs 0 and 1, the line below drops 2 to 7, and run 8 is kept.
            if (runCounter.load() >= runs) break;
            if (!removed) settings->RedrawAfterRun != 0 ? model->StoredRuns().DiscardLastRunAndDraw() : model->StoredRuns().DiscardLastRun();
        }
    }
    freshStart = 1;
    return 1;
}

// Returns whether the data was discarded, so that the caller does not discard another run's.
bool CMultipleRun::AfterRunPlotRule(int lastRun) {
    if (!settings || !model) return false;
    bool remove = false;
    if (settings->DrawDuringSimulation == 0) {
        model->StoredRuns().DiscardLastRun();
        return true;
    }
    if (settings->ClearAfterRun == 1) {
        const int type = settings->RunType;
        const bool optimisation = type == static_cast<int>(MulrunType::Optimization) ||
                                  type == static_cast<int>(MulrunType::CurveFit);
        // Optimisations go by lastRun alone; the other types also compare the counter, so the
        // sweep calls this before raising it.
        remove = optimisation ? lastRun == 0 : runCounter.load() < settings->Steps - 1 && lastRun == 0;
    }
    if (!remove) return false;
    settings->RedrawAfterRun != 0 ? model->StoredRuns().DiscardLastRunAndDraw() : model->StoredRuns().DiscardLastRun();
    return true;
}

// Leaves the criterion unstored, so the caller must append it. Without a model it returns 0, the
// same as a failed run.
int CMultipleRun::SimulateRun(int lastRun) {
    previousTime = std::numeric_limits<double>::quiet_NaN();
    criterion = 0.0;
    const int ok = model ? model->RunMultipleRunSimulation() : 0;
    lastRunRemoved = AfterRunPlotRule(lastRun);
    if (settings && settings->ResultVarUsage == 0) ComputeEndValueCriterion();
    return ok;
}

double CMultipleRun::StoreCriterion() {
    AppendResult(criterion);
    return criterion;
}

void CMultipleRun::AppendResult(double value) {
    std::lock_guard<std::mutex> lock(resultsMutex);
    results.Add(value);
}

void CMultipleRun::BindVariables() {
    if (settings) settings->BindVariables(false);
}

void CMultipleRun::BindVariablesWhenIdle() {
    if (settings) settings->BindVariables(true);
}

void CMultipleRun::RenameSubmodel(const MyString& oldPath, const MyString& newPath) {
    if (settings) settings->RenameSubmodel(oldPath, newPath);
}

// Returns -1 when no percentage can be given.
int CMultipleRun::GetProgressPercentage() const {
    if (!settings) return -1;
    int total = 0;
    switch (settings->RunType) {
    case 0: total = SweepRunCount(); break;
    case 3: case 7: case 9: case 10: total = settings->Steps; break;
    // A sensitivity analysis makes a low and a high run for each variable.
    case 5: total = 2 * settings->GetVariableCount(); break;
    default: return -1;  // no known total
    }
    if (total <= 0) return -1;
    // Dividing as double keeps the fraction until the end: 3 of 8 runs give 37.
    return static_cast<int>(static_cast<double>(runCounter.load()) / total * 100.0);
}
