// The model object: construction, its thread's life, the engine links and
// the simulation lock operations.

#include "model/Model.h"
#include "model/ModelWindows.h"

#include <new>
#include <utility>

#include "app/ConstantsTable.h"
#include "base/QuantitiesAndUnits.h"
#include "base/SimulatorApp.h"
#include "base/SimulatorProfile.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "foundation/Configuration.h"
#include "foundation/FileHelpers.h"
#include "foundation/XMLFunctions.h"
#include "model/BreakPoint.h"
#include "model/CodeGenerator.h"
#include "animation/PlaybackClock.h"
#include "model/ExportData.h"
#include "model/LogRing.h"
#include "model/ModelMessages.h"
#include "model/ModelServices.h"
#include "platform/dc.h"
#include "platform/timing.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "model/ScriptingConfiguration.h"
#include "xmlrpc/xrlConfiguration.h"
#include "xmlrpc/xrlStruct.h"

BEGIN_THREAD_MESSAGE_MAP(Model, CSimulatorThread)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::GLSetBounds), &Model::OnGLSetBounds)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::D3DPlotSpecsDialog), &Model::OnD3DPlotSpecsDialog)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::CloseD3DPlotSpecsDialog),
                             &Model::OnCloseD3DPlotSpecsDialog)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::CreateAnimationVideo), &Model::OnCreateAnimationVideo)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::RayTraceScenery), &Model::OnRayTraceScenery)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::RegisterGLWindowHandle),
                             &Model::OnRegisterGLWindowHandle)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::PlotManagerDraw), &Model::OnPlotManagerDraw)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::StartSimulation), &Model::OnStartSimulation)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::ContinueSimulation), &Model::OnContinueSimulation)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::StartReadDataFile), &Model::OnStartReadDataFile)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::AttemptRealtimeSimulation),
                             &Model::OnAttemptRealtimeSimulation)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::SingleStep), &Model::OnSingleStep)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::ReplaySimulation), &Model::OnReplaySimulation)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::ReplayRealTimeSimulation),
                             &Model::OnReplayRealTimeSimulation)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::ReplayRTStopButton), &Model::OnReplayRTStopButton)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::ReplayRTLeftButton), &Model::OnReplayRTLeftButton)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::ReplayRTRightButton), &Model::OnReplayRTRightButton)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::ReplayRTStepBackwardButton),
                             &Model::OnReplayRTStepBackwardButton)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::ReplayRTStepForwardButton),
                             &Model::OnReplayRTStepForwardButton)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::OpenParameterEditorDialog), &Model::OnOpenParameterEditorDialog)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::VariablesDialog), &Model::OnVariablesDialog)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::CloseParameterEditorDialog), &Model::OnCloseParameterEditorDialog)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::CloseVariablesDialog), &Model::OnCloseVariablesDialog)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::StartMultipleRunSimulation),
                             &Model::OnStartMultipleRunSimulation)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::CalcModelOnce), &Model::OnCalcModelOnce)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::InitializeCoSimulation), &Model::OnInitializeCoSimulation)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::StartMatlab), &Model::OnStartMatlab)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::PlotSpecsDialog), &Model::OnPlotSpecsDialog)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::ClosePlotSpecsDialog), &Model::OnClosePlotSpecsDialog)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::GLPlotSpecsDialog), &Model::OnGLPlotSpecsDialog)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::CloseGLPlotSpecsDialog), &Model::OnCloseGLPlotSpecsDialog)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::AnimationPlaybackDialog), &Model::OnAnimationPlaybackDialog)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::CloseAnimationPlaybackDialog),
                             &Model::OnCloseAnimationPlaybackDialog)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::DrawPoint), &Model::OnDrawPoint)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::CreatePNGFromGLPlot), &Model::OnCreatePNGFromGLPlot)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::GLClearPlot), &Model::OnGLClearPlot)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::GLLeftMouseMove), &Model::OnGLLeftMouseMove)
ON_REGISTERED_THREAD_MESSAGE(ModelMessageIdVariable(ModelMessage::GLLeftMouseDownMove), &Model::OnGLLeftMouseDownMove)
END_THREAD_MESSAGE_MAP()

namespace {
const wchar_t* const kBuiltInNames[5] = {L"time", L"simulator\\stepsize", L"simulator\\steptime",
                                         L"simulator\\stepNrCalculations", L"system\\memoryKb"};
}  // namespace

CWinThread* Model::CreateObject() { return new (std::nothrow) Model; }

Model::Model() {
    // The first model starts the library.
    StartSimulatorApp();
    // The thread's end lets the model go through Delete; deletion is left to
    // the last holder.
    m_bAutoDelete = FALSE;
    SetUnboundMessageSwitch(nullptr);
    simulationLock = std::make_unique<SimulationLock>();
    properties.InitModelSettings();
    modelSettings.ReadApplicationSettings();
    for (int i = 0; i < 5; ++i) builtInNames[i].AssignWide(kBuiltInNames[i]);
    for (auto& list : variables.AllLists()) list.SetGrowBy(1024);
    exportData = std::make_unique<ExportData>(this);
    // The first model makes the tables of units and constants all models
    // share.
    SharedQuantitiesAndUnits();
    GetConstantsTable();
    // The stopwatch of the drawing cadence runs from construction.
    activeRun.stopwatchStarted = ::QueryPerformanceFrequency(&activeRun.stopwatchFrequency) && ::QueryPerformanceCounter(&activeRun.stopwatchStart) ? 1 : 0;
    modelSettings.ApplyScriptingServerSettings();
}

Model::~Model() {
    // No thread runs this model any more: a run left over is forgotten and
    // the model cleared whatever the lock, so that nothing keeps pointers
    // into it.
    runState.store(kRunIdle);
    multipleRunBusy.store(0);
    if (auto detach = GetModelServices().detachModelFromCoSimulation) detach(this);
    ReleaseEvaluations();
    Windows().DiscardGLPlotDialog();
    Windows().DiscardSceneMoveHandler();
    Windows().DiscardPlaybackDialog();
    SimulationLock lock;
    const bool held = lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutStop);
    Clear(held ? &lock : nullptr, 0);
    if (CMultipleRun* run = multipleRun.exchange(nullptr)) {
        if (auto remove = GetModelServices().deleteMultipleRun) remove(run);
    }
    DeleteFrequencyResponses();
    if (PSDAnalysis* analysis = std::exchange(experiment.psdAnalysis, nullptr)) {
        if (auto remove = GetModelServices().deletePSDAnalysis) remove(analysis);
    }
    if (held) lock.Unlock();
    simulatorIndex.store(-1);
    DeleteCodeGenerators();
    exportData.reset();
}

PSDAnalysis* Model::GetPSDObject(int create) {
    if (!experiment.psdAnalysis && create) {
        if (auto make = GetModelServices().createPSDAnalysis) experiment.psdAnalysis = make(this);
    }
    return experiment.psdAnalysis;
}

BOOL Model::OnIdle(LONG count) {
    CSimulatorThread::OnIdle(count);
    return FALSE;
}

int Model::KillThread() {
    killRequested.store(1);
    // Single evaluations waiting for this thread are told it will not run
    // them.
    ReleaseEvaluations();
    // A multiple run ends after its run in progress.
    if (CMultipleRun* run = multipleRun.load()) {
        if (auto stop = GetModelServices().stopMultipleRun) stop(run);
    }
    {
        // A run in progress stops at its next output step (its handler ends
        // it); a stopped run is ended here.
        SimulationLock lock;
        if (lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutStop)) {
            if (runState.load() == kRunRunning) {
                runState.store(kRunStopped);
                stopRequested.store(1);
            } else if (runState.load() == kRunStopped) {
                EndRun();
            }
        } else {
            WithSimulator([](Simulator& simulator) { simulator.RequestStop(); });
        }
    }
    // The run's handler reports the end before the model is cleared; the
    // model's own thread cannot wait for itself.
    if (::GetCurrentThreadId() != m_nThreadID) activeRun.WaitForRunHandlers(kLockTimeoutStop);
    {
        SimulationLock lock;
        if (lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutIdleEdit) && !IsBusy()) Clear(&lock, 0);
    }
    return CSimulatorThread::KillThread();
}

void Model::Delete() {
    std::shared_ptr<Model> released;
    {
        std::lock_guard<std::mutex> lock(selfMutex);
        released = std::move(self);
    }
    // `released` may be the last holder: the model is deleted here.
}

void Model::KeepAliveWhileRunning(std::shared_ptr<Model> model) {
    std::lock_guard<std::mutex> lock(selfMutex);
    self = std::move(model);
}

void Model::OnGLSetBounds(WPARAM, LPARAM) {}

void Model::SetWindows(std::shared_ptr<ModelWindows> given) {
    windows.store(given.get());
    windowsOwner = std::move(given);
}

ModelWindows& Model::Windows() const {
    static ModelWindows none;
    ModelWindows* given = windows.load();
    return given ? *given : none;
}

void Model::SetModelName(const MyString& name) {
    std::lock_guard<std::mutex> lock(nameMutex);
    modelName.Assign(name);
}

MyString Model::GetModelName() const {
    std::lock_guard<std::mutex> lock(nameMutex);
    return MyString(modelName);
}

int Model::SetSimulatorAndPlotManager(int newModelIndex, int newSimulatorIndex, int newPlotManagerIndex) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutIdleEdit) || IsBusy()) return 0;
    modelIndex.store(newModelIndex);
    simulatorIndex.store(newSimulatorIndex);
    {
        std::lock_guard<std::mutex> plots(plotManagerMutex);
        plotManager = LockPlotManager(newPlotManagerIndex);
        plotManagerIndex.store(newPlotManagerIndex);
    }
    const int attached = WithSimulator(0, [&](Simulator& simulator) {
        runState.store(kRunIdle);
        multipleRunBusy.store(0);
        simulator.SetMessageCallback(newModelIndex, GetModelServices().simulatorMessage);
        simulator.SetWarpCode(warpMode);
        // A finished run stays open for a continuation until it is ended
        // explicitly.
        simulator.SetContinuationMode(explicitEnd);
        MyString fileName;
        GetModelFileName(fileName);
        simulator.SetModelFileName(fileName.GetString());
        return 1;
    });
    if (!attached) return 0;
    AddSimulatorVariables();
    // A multiple run of its own for the model bound anew.
    const ModelServices& services = GetModelServices();
    CMultipleRun* made = services.createMultipleRun ? services.createMultipleRun(this) : nullptr;
    if (CMultipleRun* old = multipleRun.exchange(made)) {
        if (services.deleteMultipleRun) services.deleteMultipleRun(old);
    }
    return 1;
}

int Model::SetMultipleRun(CMultipleRun* run) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) || multipleRunBusy.load() != 0) return 0;
    if (CMultipleRun* old = multipleRun.exchange(run)) {
        if (old != run && GetModelServices().deleteMultipleRun) GetModelServices().deleteMultipleRun(old);
    }
    return 1;
}

std::shared_ptr<PlotManager> Model::HeldPlotManager() const {
    std::shared_ptr<PlotManager> own;
    {
        std::lock_guard<std::mutex> plots(plotManagerMutex);
        own = plotManager;
    }
    if (!own || LockPlotManager(plotManagerIndex.load()) != own) return nullptr;
    return own;
}

int Model::PlotManagerHandle() const {
    const int handle = plotManagerIndex.load();
    return HeldPlotManager() ? handle : -1;
}

void Model::Clear(SimulationLock* lock, int mode) {
    // Dialogs may need the lock to close: it is released meanwhile.
    // A full clearing also takes the panel windows away, on the thread that
    // owns them, while the lock is free for their last callbacks.
    if (lock) {
        lock->Unlock();
        CloseDialogs();
        if (mode == 0) Windows().DeletePlotWindows();
        if (!lock->Lock(SIMULATION_LOCK_SOURCE, INFINITE)) return;
    } else {
        CloseDialogs();
        if (mode == 0) Windows().DeletePlotWindows();
    }
    // The analysis keeps its names, not the variables.
    if (experiment.psdAnalysis) {
        if (auto forget = GetModelServices().forgetPSDVariables) forget(experiment.psdAnalysis);
    }
    variables.Clear(mode);
    ownedConstants.clear();
    // The experiments of the model file and the document they came from.
    experiment.entries.DeleteAll();
    experiment.currentEntry = -1;
    experiment.document.reset();
    experiment.documentFile.Empty();
    // A reload keeps the breakpoints as XML text, read back once the
    // variables are declared again.
    if (mode == 1)
        breakPoints.KeepForReload();
    else
        breakPoints.DeleteAll();
    replay.DeleteClock();
    scripting.Clear(mode);
    runState.store(kRunIdle);

    GetLog().ClearRunMessages();
    Windows().ClearNodeImages();
    DeleteCodeGenerators();
    if (mode == 0) {
        // The model's own manager goes with it, unless it was cleared
        // already and its handle taken by another manager since.
        std::shared_ptr<PlotManager> own;
        {
            std::lock_guard<std::mutex> plots(plotManagerMutex);
            own = std::move(plotManager);
            plotManager.reset();
        }
        const int handle = plotManagerIndex.exchange(-1);
        if (own) ClearPlotManagerIf(handle, own.get());
        exportData = std::make_unique<ExportData>(this);
    } else {
        // The model is declared again: its built-in variables come back at
        // once, the generators are made again and the export settings find
        // their variables by name.
        if (simulatorIndex.load() >= 0) AddSimulatorVariables();
        for (int kind = 0; kind < 3; ++kind) GetCodeGenerator(kind);
        if (exportData) exportData->RebindVariables();
    }
    // The multiple run finds its variables by name again.
    if (CMultipleRun* run = multipleRun.load()) {
        if (auto bind = GetModelServices().bindMultipleRunVariables) bind(run);
    }
}

CodeGenerator* Model::GetCodeGenerator(int kind) {
    if (kind < 0 || kind >= 3) return nullptr;
    if (!codeGenerators[kind]) codeGenerators[kind] = new CodeGenerator(this, kind);
    return codeGenerators[kind];
}

void Model::DeleteCodeGenerators() {
    for (CodeGenerator*& generator : codeGenerators) {
        delete generator;
        generator = nullptr;
    }
}

// ---- Simulation lock ----

SimulationLock* Model::LockSimulation(const char* sourceFile, int sourceLine) {
    auto* lock = new SimulationLock();
    if (lock->Lock(sourceFile, sourceLine, kLockTimeoutRun)) return lock;
    delete lock;
    return nullptr;
}

SimulationLock* Model::LockSimulationWhenIdle(const char* sourceFile, int sourceLine) {
    auto* lock = new SimulationLock();
    if (lock->Lock(sourceFile, sourceLine, kLockTimeoutIdleEdit) && !IsBusy()) return lock;
    delete lock;  // releases a held lock
    return nullptr;
}

void Model::UnlockSimulation(SimulationLock* lock) {
    if (!lock) return;
    lock->Unlock();
    delete lock;
}

int Model::TryLockWhenIdle(const char* sourceFile, int sourceLine, SimulationLock& lock) {
    if (!lock.Lock(sourceFile, sourceLine, kLockTimeoutIdleEdit)) return 0;
    if (!IsBusy()) return 1;
    lock.Unlock();
    return 0;
}
