// Requests that other threads make of a model's thread besides runs: one
// evaluation of the model's equations (the caller waits for it), the
// initialisation of a co-simulation and the start of the MATLAB connection.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "base/SimulatorLanguage.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "platform/sync.h"

namespace {
// How long a caller waits for its evaluation, and the posts it tries.
constexpr auto kEvaluationWait = std::chrono::milliseconds(10000);
constexpr int kEvaluationPostRetries = 100;
}  // namespace

// One caller's evaluation: the model's thread runs it and tells the caller,
// or the model's clearing tells it that it will not run.
struct Model::EvaluationRequest {
    void Finish(int evaluated) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (finished) return;
            finished = true;
            result = evaluated;
        }
        done.notify_all();
    }

    LPARAM id = 0;
    // The caller holds the simulation lock while it waits, on the model's
    // behalf: the model's thread evaluates without taking it.
    bool callerHoldsLock = false;
    std::mutex mutex;  // guards finished and result
    std::condition_variable done;
    bool finished = false;
    int result = 0;
};

int Model::CalculateModelOnce(int flag) {
    // The model's own thread would wait for itself.
    if (::GetCurrentThreadId() == m_nThreadID || killRequested.load()) return 0;
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) {
        GetLog().LogError(SimulatorMessage(L"IDS_SIMULATION_RUNNING_STOP_FIRST", L"Simulation Still running: Stop simulation first.")
                     .c_str());
        return 0;
    }
    lock.Unlock();
    return RequestEvaluation(flag, false);
}

int Model::CalculateModelOnceWhileLocked(int flag) {
    if (::GetCurrentThreadId() == m_nThreadID || killRequested.load()) return 0;
    return RequestEvaluation(flag, true);
}

int Model::RequestEvaluation(int flag, bool callerHoldsLock) {
    auto request = std::make_shared<EvaluationRequest>();
    request->callerHoldsLock = callerHoldsLock;
    {
        std::lock_guard<std::mutex> pending(evaluationMutex);
        // Checked under the same mutex as the clearing's release, so that no
        // request is left waiting after it.
        if (killRequested.load()) return 0;
        request->id = ++nextEvaluation;
        evaluations.push_back(request);
    }
    auto forget = [&] {
        std::lock_guard<std::mutex> pending(evaluationMutex);
        evaluations.erase(std::remove(evaluations.begin(), evaluations.end(), request), evaluations.end());
    };
    // The posts stop once the clearing has let the request go: a thread that
    // has ended takes no post, and retrying would keep the caller waiting
    // for nothing.
    bool posted = false;
    for (int attempt = 0; !posted; ++attempt) {
        posted = PostThreadMessage(ModelMessageId(ModelMessage::CalcModelOnce), static_cast<WPARAM>(flag),
                                   request->id) != 0;
        if (posted || attempt == kEvaluationPostRetries || killRequested.load()) break;
        ::Sleep(kPostRetryPauseMs);
    }
    if (!posted) {
        forget();
        GetLog().LogError(SimulatorMessage(L"UnableToDoModelCalculation", L"Unable to do a model calculation").c_str());
        return 0;
    }
    int result = 0;
    {
        std::unique_lock<std::mutex> wait(request->mutex);
        request->done.wait_for(wait, kEvaluationWait, [&] { return request->finished; });
        // One that did not run in time is not run later.
        request->finished = true;
        result = request->result;
    }
    forget();
    return result;
}

void Model::OnCalcModelOnce(WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<EvaluationRequest> request;
    {
        std::lock_guard<std::mutex> pending(evaluationMutex);
        for (const auto& waiting : evaluations) {
            if (waiting->id == lParam) request = waiting;
        }
    }
    // Its caller stopped waiting, or the model is being cleared.
    if (!request) return;
    if (request->callerHoldsLock) {
        // The caller's lock stands for ours only while it waits: its wait
        // cannot end (and its lock go) in the middle of the evaluation.
        {
            std::lock_guard<std::mutex> lock(request->mutex);
            if (request->finished) return;
            request->result = !killRequested.load() && CalculateSimulatorOnce(simulatorIndex.load(), wParam == 1 ? 1 : 0) ? 1 : 0;
            request->finished = true;
        }
        request->done.notify_all();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(request->mutex);
        if (request->finished) return;
    }
    int evaluated = 0;
    SimulationLock lock;
    if (!killRequested.load() && lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun))
        evaluated = CalculateSimulatorOnce(simulatorIndex.load(), wParam == 1 ? 1 : 0) ? 1 : 0;
    if (lock.IsLocked()) lock.Unlock();
    request->Finish(evaluated);
}

void Model::ReleaseEvaluations() {
    std::lock_guard<std::mutex> pending(evaluationMutex);
    for (const auto& request : evaluations) request->Finish(0);
    evaluations.clear();
}

int Model::RequestInitializeCoSimulation() {
    SimulationLock lock;
    constexpr int kAttempts = 10;
    bool held = false;
    for (int attempt = 0; attempt < kAttempts && !held; ++attempt) {
        if (attempt > 0) ::Sleep(500);
        held = TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock) != 0;
    }
    if (!held) return 0;
    return PostWithRetries(ModelMessageId(ModelMessage::InitializeCoSimulation), 0, 0, 0) ? 1 : 0;
}

void Model::OnInitializeCoSimulation(WPARAM, LPARAM) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    ApplyClearVarsAtStart();
}

void Model::StartMatlab() {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    PostWithRetries(ModelMessageId(ModelMessage::StartMatlab), 0, 0, kPostRetries);
}

void Model::OnStartMatlab(WPARAM, LPARAM) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    int connected = 0;
    const bool held = WithSimulator(false, [&](Simulator& simulator) {
        connected = simulator.ConnectToMatlab();
        return true;
    });
    if (!held) {
        lock.Unlock();
        GetLog().LogError(L"Not getting handle to the Simulator");
        return;
    }
    if (connected)
        GetLog().LogError(SimulatorMessage(L"StartedMatlabConnection", L"Started Matlab Connection").c_str());
    else
        GetLog().LogError(SimulatorMessage(L"StartingMatlabConnection", L"Starting Matlab Connection").c_str());
}
