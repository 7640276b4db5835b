// A model's multiple run: the request, the handler on the model's thread
// in which the model's multiple run carries out its simulations, and one
// simulation of a multiple run in output steps.
//
// The handler holds the model's own lock object for the whole multiple run
// except while a single simulation runs; that one holds it around each
// output step only, so that other threads reach the model between them.

#include <string>

#include "base/SimulatorLanguage.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "model/ExportData.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/ModelServices.h"
#include "model/ModelWindows.h"
#include "platform/messages.h"
#include "plot/PlotManagerTable.h"

void Model::StartMultipleRunSimulation(CompletionFunction function) { RequestMultipleRun(function, nullptr, 0); }

void Model::StartMultipleRunSimulationWithHwnd(HWND window, UINT message) {
    RequestMultipleRun(nullptr, window, message);
}

void Model::RequestMultipleRun(CompletionFunction function, HWND window, UINT message) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    if (multipleRunBusy.load() != 0 || runState.load() == kRunRunning) return;
    activeRun.completion = function;
    activeRun.suppressPlotUpdates.store(modelSettings.GetBruteForceAlways() == 1 ? 1 : 0);
    activeRun.replyWindow = window;
    activeRun.replyMessage = message;
    GetLog().ForgetLastLogText();
    if (!activeRun.PostRunMessage(ModelMessage::StartMultipleRunSimulation, 0)) activeRun.ReportEndAtOnce(lock);
}

void Model::OnStartMultipleRunSimulation(WPARAM, LPARAM) {
    ModelRun::HandlerScope handler(activeRun);
    SimulationLock& lock = *simulationLock;
    if (!activeRun.LockRunHandler(lock)) return;
    // The progress shows in the reply window for the whole multiple run; the
    // single runs report their ends to nobody.
    activeRun.StartProgressTimer();
    const CompletionFunction function = activeRun.completion;
    const HWND window = activeRun.replyWindow;
    const UINT message = activeRun.replyMessage;
    activeRun.completion = nullptr;
    activeRun.replyWindow = nullptr;
    activeRun.replyMessage = 0;
    activeRun.drawAtEnd = 0;
    // No output file is written during a multiple run.
    const int write = exportData ? exportData->GetDoWrite() : 0;
    if (exportData) exportData->SetDoWrite(0);
    multipleRunBusy.store(1);
    activeRun.LogMessageKey(L"StartingMultipleRunSimulation", L"Starting Multiple Run Simulation");
    WithSimulator([](Simulator& simulator) { simulator.SetMultipleRunMode(1); });
    activeRun.runStartTick = ::timeGetTime();

    const ModelServices& services = GetModelServices();
    const int plots = PlotManagerHandle();
    auto failed = [&](const wchar_t* text) {
        // A failure may leave the lock given up by a single run.
        lock.Lock(SIMULATION_LOCK_SOURCE, INFINITE);
        GetLog().LogError(text);
        PlotManagerClearAllRuns(plots);
    };
    CMultipleRun* run = multipleRun.load();
    try {
        if (run && services.runMultipleRun) services.runMultipleRun(run);
    } catch (const std::wstring& text) {
        failed(text.c_str());
    } catch (const MyString& text) {
        failed(text.Text());
    } catch (const wchar_t* text) {
        failed(text ? text : L"");
    } catch (...) {
        failed(L"Exception Raised: Unknown exception during multiple run simulation");
    }
    lock.Lock(SIMULATION_LOCK_SOURCE, INFINITE);

    WithSimulator([](Simulator& simulator) { simulator.SetMultipleRunMode(0); });
    activeRun.LogMessageKey(L"MultipleRunFinished", L"Multiple Run Finished");
    multipleRunBusy.store(0);
    runState.store(kRunIdle);
    activeRun.drawAtEnd = 1;
    if (exportData) exportData->SetDoWrite(write);
    PlotManagerRecalculateAxisRanges(plots);
    if (modelSettings.GetDistributeCurvesAtEnd() == 1) PlotManagerToggleCurveDistribution(plots);
    PlotManagerDrawAll(plots);
    activeRun.EraseProgressBar();
    // The open parameter and variable dialogs show the values left.
    Windows().UpdateOpenDialogs(true);
    lock.Unlock();
    if (function) {
        function();
    } else if (window && message && ::IsWindow(window)) {
        ::PostMessageW(window, message, 0, 0);
    }
}

int Model::RunMultipleRunSimulation() {
    SimulationLock& lock = *simulationLock;
    lock.Unlock();
    const int ran = SimulateOneMultipleRun();
    lock.Lock(SIMULATION_LOCK_SOURCE, INFINITE);
    if (!ran) return 0;
    return runState.load() == kRunFinished ? 1 : 0;
}

int Model::SimulateOneMultipleRun() {
    SimulationLock& lock = *simulationLock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return 0;
    if (killRequested.load()) {
        lock.Unlock();
        return 0;
    }
    int storePoints = 1;
    int evaluate = 0;
    CMultipleRun* run = multipleRun.load();
    if (auto flags = GetModelServices().multipleRunStepFlags; run && flags) flags(run, &storePoints, &evaluate);
    if (!PreInitializeRun()) {
        runState.store(kRunFinished);
        lock.Unlock();
        return 0;
    }
    activeRun.StartProgressTimer();
    if (!BeginRun()) {
        activeRun.EndUnbegunRun(lock);
        return 0;
    }
    int r = SimulateStepInMultipleRun(storePoints, evaluate);
    lock.Unlock();
    while (r != 0) {
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return 0;
        if (runState.load() == kRunStopped) {
            // Stopped meanwhile (a stop request or the model's clearing).
            EndRun();
            lock.Unlock();
            return 0;
        }
        r = SimulateStepInMultipleRun(storePoints, evaluate);
        lock.Unlock();
    }
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return 0;
    lock.Unlock();
    return 1;
}

int Model::SimulateStepInMultipleRun(int storePoints, int evaluate) {
    const int r = WithSimulator(0, [](Simulator& simulator) { return simulator.OutputStep(); });
    if (r == 1 || r == 2) {
        if (storePoints) StoreOutputPoint(1);
        if (evaluate) {
            CMultipleRun* run = multipleRun.load();
            if (auto accumulate = GetModelServices().accumulateMultipleRunCriterion; run && accumulate)
                accumulate(run);
        }
        if (r == 1) return 1;
        if (runState.load() != kRunFinished) {
            activeRun.AddElapsed();
            runState.store(kRunFinished);
        }
        EndRun();
        return 0;
    }
    runState.store(kRunIdle);
    EndRun();
    return 0;
}
