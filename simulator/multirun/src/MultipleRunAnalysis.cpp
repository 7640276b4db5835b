// The multiple runs that draw or perturb their values: Monte Carlo runs, the
// sensitivity analysis and the tolerance Monte Carlo and variance analyses.
//
// The draws of run k come from generators seeded from the base seed, k and
// the variable's index, so run k is reproducible alone.

#include <chrono>
#include <limits>
#include <random>
#include <vector>

#include "base/SimulatorLanguage.h"
#include "model/Model.h"
#include "model/ModelWindows.h"
#include "multirun/MultipleRun.h"

namespace {

void LogNoResultVariable(Model* model) {
    if (model)
        model->GetLog().LogError(SimulatorMessage(L"NoOptimizationVariableChosen", L"No Optimization Variable Chosen").c_str());
}

void LogCannotDraw(Model* model, const MulrunVar& varied) {
    if (!model) return;
    MyString text;
    text.Format(SimulatorMessage(L"CannotFindValueForVariable", L"Cannot find appropriate value for variable \"%s\"")
                    .c_str(),
                varied.Name.Text());
    model->GetLog().LogError(text.Text());
}

// A seed from the system's entropy source (never 0), so that two runs made
// in the same second draw differently.
int32_t FreshSeed() {
    uint32_t bits = 0;
    try {
        std::random_device device;
        bits = device();
    } catch (...) {
        bits = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    const int32_t seed = static_cast<int32_t>(bits & 0x7fffffff);
    return seed == 0 ? 1 : seed;
}

}  // namespace

void CMultipleRun::ChooseBaseSeed() {
    if (!baseSeedSet.load()) baseSeed.store(FreshSeed());
    if (!model) return;
    MyString text;
    text.Format(SimulatorMessage(L"MultipleRunSeed", L"Random draws from base seed %d").c_str(),
                int(baseSeed.load()));
    model->GetLog().LogInformation(text.Text());
}

void CMultipleRun::SeedRunGenerators(int k) {
    if (!settings) return;
    const int32_t seed = RunSeed(baseSeed, k);
    for (int i = 0; i < settings->GetVariableCount(); ++i) settings->GetVariable(i)->SeedGenerators(RunSeed(seed, i));
}

void CMultipleRun::StoreRunResult(int ok) {
    // A run that failed or was stopped keeps its entry, so the results stay
    // in step with the values drawn for it, but its criterion is that of
    // wherever the run ended (the state at a fault, say 3e305 for a run
    // that overflowed): no number in its place, which the queries, the
    // statistics and the histograms pass over.
    if (ok)
        StoreCriterion();
    else
        AppendResult(std::numeric_limits<double>::quiet_NaN());
}

// The result histogram shows every run at the end of a run of random draws,
// however it ends.
struct CMultipleRun::HistogramRefreshGuard {
    explicit HistogramRefreshGuard(CMultipleRun* owner) : run(owner) { run->histogramShownRuns = 0; }
    ~HistogramRefreshGuard() { run->FinishHistogramRefresh(); }
    CMultipleRun* run;
};

int CMultipleRun::RunMonteCarlo() {
    if (!settings) return 0;
    if (!settings->resultVariable) {
        LogNoResultVariable(model);
        freshStart = 1;
        return 1;
    }
    runCounter.store(0);
    ChooseBaseSeed();
    const HistogramRefreshGuard refresh(this);
    while (runCounter.load() < settings->Steps) {
        if (IsStopRequested()) {
            freshStart = 1;
            return 0;
        }
        SeedRunGenerators(runCounter.load());
        for (int i = 0; i < settings->GetVariableCount(); ++i) {
            MulrunVar* varied = settings->GetVariable(i);
            if (!varied->DrawValue(0)) {
                LogCannotDraw(model, *varied);
                freshStart = 1;
                return 0;
            }
        }
        if (model) model->Windows().UpdateOpenDialogs(true);
        const int ok = SimulateRun(0);
        StoreRunResult(ok);
        if (!ok) {
            freshStart = 1;
            return 0;
        }
        // A run's plot data goes at most once.
        if (settings->ClearAfterRun == 1 && runCounter.load() < settings->Steps - 1 && !LastRunRemoved() && model)
            model->StoredRuns().DiscardLastRun();
        RefreshHistogramsAfterRun();
        runCounter.fetch_add(1);
    }
    freshStart = 1;
    return 1;
}

int CMultipleRun::RunAnalysis() {
    if (!settings) return 0;
    const int type = settings->RunType;
    // These analyses run no perturbed simulation and would report the
    // nominal criterion as their results.
    if (type == static_cast<int>(MulrunType::SingleParameterTolerance) ||
        type == static_cast<int>(MulrunType::MultipleParameterTolerance) ||
        type == static_cast<int>(MulrunType::ToleranceAllocation)) {
        if (model)
            model->GetLog().LogError(SimulatorMessage(L"ToleranceAnalysisNotAvailable",
                                             L"This kind of tolerance analysis is not available")
                                .c_str());
        freshStart = 1;
        return 0;
    }
    if (type != static_cast<int>(MulrunType::Sensitivity) &&
        type != static_cast<int>(MulrunType::ToleranceMonteCarlo) &&
        type != static_cast<int>(MulrunType::ToleranceVarianceAnalysis))
        return 0;
    if (!settings->resultVariable) {
        LogNoResultVariable(model);
        freshStart = 1;
        return 1;
    }
    runCounter.store(0);
    const int ok = SimulateRun(1);
    if (!ok) {
        freshStart = 1;
        return 0;
    }
    nominalResult = GetCriterion();
    int result = 0;
    if (type == static_cast<int>(MulrunType::Sensitivity))
        result = RunSensitivitySequence();
    else
        result = RunRandomSequence(type == static_cast<int>(MulrunType::ToleranceVarianceAnalysis) ? 1 : 0);
    freshStart = 1;
    return result;
}

int CMultipleRun::RunSensitivitySequence() {
    const int n = settings->GetVariableCount();
    // Every perturbation is centred on the value of the nominal run, and the
    // variable goes back to it after its two runs.
    std::vector<double> nominal(n);
    for (int i = 0; i < n; ++i) nominal[i] = settings->GetVariable(i)->GetCurrentValue();
    // Every variable records one value per run, 0.0 when it is unbound, so
    // entries 2k and 2k + 1 are the low and high runs of variable k in every
    // list.
    auto recordOthers = [&](int k) {
        for (int i = 0; i < n; ++i) {
            if (i == k) continue;
            MulrunVar* other = settings->GetVariable(i);
            if (other->variable)
                other->RecordCurrentValue();
            else
                other->RecordValue(0.0);
        }
    };
    for (int k = 0; k < n; ++k) {
        MulrunVar* varied = settings->GetVariable(k);
        for (int up = 0; up < 2; ++up) {
            if (IsStopRequested()) return 0;
            varied->SetPerturbedValue(up, nominal[k]);
            recordOthers(k);
            // Every run counts, so the progress (of 2n runs) reaches 100.
            runCounter.fetch_add(1);
            if (!SimulateRun(0)) return 0;
            StoreCriterion();
        }
        varied->SetValue(nominal[k]);
    }
    return 1;
}

int CMultipleRun::RunRandomSequence(int uniform) {
    runCounter.store(0);
    ChooseBaseSeed();
    const HistogramRefreshGuard refresh(this);
    while (runCounter.load() < settings->Steps) {
        if (IsStopRequested()) return 0;
        SeedRunGenerators(runCounter.load());
        for (int i = 0; i < settings->GetVariableCount(); ++i) {
            MulrunVar* varied = settings->GetVariable(i);
            if (!varied->DrawValue(uniform)) {
                LogCannotDraw(model, *varied);
                return 0;
            }
        }
        if (model) model->Windows().UpdateOpenDialogs(true);
        const int ok = SimulateRun(0);
        StoreRunResult(ok);
        if (!ok) return 0;
        RefreshHistogramsAfterRun();
        runCounter.fetch_add(1);
    }
    return 1;
}
