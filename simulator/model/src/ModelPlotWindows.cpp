// The plot panels of a model and the host windows they are shown in: the
// list of panel windows, the stored panel rectangles, and the structural
// operations on panels that the exports and the panel windows ask for.

#include <algorithm>
#include <vector>

#include "animation/PlaybackClock.h"
#include "base/SimulatorLanguage.h"
#include "engine/Simulator.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/ModelServices.h"
#include "model/SimulatorPlotPanelCallbackModel.h"
#include "model/Variable.h"
#include "platform/winapi.h"
#include "plot/GraphPlot.h"
#include "plot/HostFrameWrapper.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "plot/SimulatorPlotPanel.h"

wxPlotWindowAndId::wxPlotWindowAndId(int panel, std::unique_ptr<HostFrameWrapper> wrapper)
    : panelId(panel), window(std::move(wrapper)) {}

wxPlotWindowAndId::~wxPlotWindowAndId() = default;

namespace {

// Re-entrancy guards of the refreshes: a refresh makes the panel windows
// call back into their model, which would refresh again. The windows of a
// model live on one thread, so the guards are that thread's.
thread_local bool refreshingPlotWindows = false;
thread_local bool refreshingReplayControls = false;

// The panel window shown in an entry's host window; null when none.
SimulatorPlotPanel* PanelOfEntry(const wxPlotWindowAndId& entry) {
    return entry.window ? dynamic_cast<SimulatorPlotPanel*>(entry.window->GetAttachedWindow()) : nullptr;
}

// Entries to delete on the thread that owns their windows.
struct PlotWindowBatch {
    std::vector<std::unique_ptr<wxPlotWindowAndId>> entries;
};

// A hidden window of the thread that registered a model's plot windows; a
// clearing on another thread posts it the entries to delete, and it goes
// with them.
class PlotWindowReaper : public CWnd {
public:
    static UINT ReapMessage() { return WM_APP + 0x1E3; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != ReapMessage()) return CWnd::WindowProc(message, wParam, lParam);
        delete reinterpret_cast<PlotWindowBatch*>(lParam);
        DestroyWindow();
        return 1;
    }
    void PostNcDestroy() override { delete this; }
};

// The model's plot manager if it is still the one of its handle.
PlotManager* ManagerOf(const Model& model) { return GetPlotManager(model.GetPlotManagerIndex()); }

}  // namespace

// ---- Refreshing the panel windows ----

std::vector<SimulatorPlotPanel*> Model::GetPlotPanelWindows() const {
    std::lock_guard<std::recursive_mutex> guard(plotWindowMutex);
    std::vector<SimulatorPlotPanel*> panels;
    for (const auto& entry : plotWindows) panels.push_back(PanelOfEntry(*entry));
    return panels;
}

SimulatorPlotPanel* Model::GetPlotPanelWindow(int panelId) const {
    std::lock_guard<std::recursive_mutex> guard(plotWindowMutex);
    for (const auto& entry : plotWindows)
        if (entry->panelId == panelId) return PanelOfEntry(*entry);
    return nullptr;
}

void Model::RefreshPlotWindows(SimulatorPlotPanel* exceptPanel, int plotId) {
    MyArray<int> ids;
    if (plotId != -1) ids.Add(plotId);
    RefreshPlotWindowsForIds(exceptPanel, &ids);
}

void Model::RefreshPlotWindowsForIds(SimulatorPlotPanel* exceptPanel, MyArray<int>* plotIds) {
    if (refreshingPlotWindows) return;
    refreshingPlotWindows = true;
    MyArray<int> none;
    MyArray<int>* ids = plotIds ? plotIds : &none;
    for (SimulatorPlotPanel* panel : GetPlotPanelWindows()) {
        if (!panel || panel == exceptPanel) continue;
        panel->RefreshPlots(1, ids);
        panel->RebuildTree(1, ids, true);
    }
    RefreshReplayControls();
    refreshingPlotWindows = false;
}

void Model::RefreshPlotWindowsOfPanel(int panelId) {
    MyArray<int> ids;
    PlotManagerGetPlotIdsOfPanel(GetPlotManagerIndex(), panelId, ids);
    RefreshPlotWindowsForIds(nullptr, &ids);
}

void Model::RefreshReplayControls() {
    ReplayControlsState state;
    if (refreshingReplayControls) return;
    {
        // A run replaces the clock under the simulation lock; a panel's
        // thread reads it under the same lock.
        SimulationLock lock;
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw) || !GetReplayControlsState(state)) return;
    }
    refreshingReplayControls = true;
    for (SimulatorPlotPanel* panel : GetPlotPanelWindows())
        if (panel) panel->UpdateReplayControls(state.time, state.start, state.end, state.speed, state.active);
    refreshingReplayControls = false;
}

// ---- The window of a panel ----

SimulatorPlotPanelCallback* Model::CreatePlotPanelCallback() { return new SimulatorPlotPanelCallbackModel(this); }

void Model::RegisterWindowHandleForPlotPanel(int panelId, HWND hostWindow) {
    std::unique_lock<std::recursive_mutex> guard(plotWindowMutex);
    auto found = std::find_if(plotWindows.begin(), plotWindows.end(),
                              [&](const auto& entry) { return entry->panelId == panelId; });
    bool makeWindow = false;
    if (found != plotWindows.end()) {
        wxPlotWindowAndId& entry = **found;
        if (!hostWindow) {
            plotWindows.erase(found);
            return;
        }
        if (!entry.window) {
            makeWindow = true;
        } else if (entry.window->GetHostWindow() != hostWindow) {
            const HWND old = entry.window->GetHostWindow();
            if (old) {
                auto first = std::find_if(plotWindows.begin(), plotWindows.end(), [&](const auto& other) {
                    return other->window && other->window->GetHostWindow() == old;
                });
                if (first != plotWindows.end()) plotWindows.erase(first);
            }
            makeWindow = true;
        }
    } else {
        makeWindow = true;
    }
    SimulatorPlotPanel* panelWindow = nullptr;
    if (makeWindow && hostWindow && IsWindow(hostWindow)) {
        auto wrapper = std::make_unique<HostFrameWrapper>(hostWindow);
        auto* made = new SimulatorPlotPanel();
        if (wrapper->GetFrame() && made->Create(wrapper->GetFrame(), SimulatorPlotPanel::kPanelId)) {
            wrapper->Attach(made);
            panelWindow = made;
            plotWindows.push_back(std::make_unique<wxPlotWindowAndId>(panelId, std::move(wrapper)));
            if (!plotWindowReaper) {
                auto* reaper = new PlotWindowReaper();
                if (reaper->CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr)) {
                    plotWindowReaper = reaper;
                    plotWindowThread = ::GetCurrentThreadId();
                } else {
                    delete reaper;
                }
            }
        } else {
            delete made;
        }
    } else if (!makeWindow && found != plotWindows.end()) {
        panelWindow = PanelOfEntry(**found);
    }
    guard.unlock();
    if (!panelWindow) return;
    PlotManager* manager = ManagerOf(*this);
    PlotPanel* panel = manager ? manager->GetPlotPanelById(panelId) : nullptr;
    const int visible = panel ? panel->IsVisible() : 0;
    MyArray<int> ids;
    PlotManagerGetPlotIdsOfPanel(GetPlotManagerIndex(), panelId, ids);
    panelWindow->SetModelIndex(GetModelIndex());
    panelWindow->SetPlotManagerHandle(GetPlotManagerIndex());
    panelWindow->SetPlotPanelId(panelId);
    panelWindow->SetCallback(CreatePlotPanelCallback(), true);
    panelWindow->RefreshPlots(1, &ids);
    panelWindow->RebuildTree(1, &ids, true);
    manager = ManagerOf(*this);
    panel = manager ? manager->GetPlotPanelById(panelId) : nullptr;
    if (panel && panel->IsVisible() != visible) RefreshPlotWindowsOfPanel(panelId);
}

bool Model::RemovePlotWindowEntry(int panelId) {
    std::lock_guard<std::recursive_mutex> guard(plotWindowMutex);
    auto found = std::find_if(plotWindows.begin(), plotWindows.end(),
                              [&](const auto& entry) { return entry->panelId == panelId; });
    if (found == plotWindows.end()) return false;
    plotWindows.erase(found);
    return true;
}

void Model::DeletePlotWindows() {
    std::unique_lock<std::recursive_mutex> guard(plotWindowMutex);
    auto batch = std::make_unique<PlotWindowBatch>();
    batch->entries = std::move(plotWindows);
    plotWindows.clear();
    CWnd* reaper = plotWindowReaper;
    const DWORD owner = plotWindowThread;
    plotWindowReaper = nullptr;
    plotWindowThread = 0;
    guard.unlock();
    // The panel windows stop reaching this model at once.
    for (auto& entry : batch->entries)
        if (SimulatorPlotPanel* panel = PanelOfEntry(*entry))
            if (auto* callback = dynamic_cast<SimulatorPlotPanelCallbackModel*>(panel->GetCallback()))
                callback->Detach();
    if (!reaper) return;
    if (owner == ::GetCurrentThreadId()) {
        batch.reset();
        reaper->DestroyWindow();
        return;
    }
    // Another thread owns the windows: they go there when it next handles
    // its messages; once it has ended they go here.
    PlotWindowBatch* sent = batch.release();
    if (!::PostMessageW(reaper->GetSafeHwnd(), PlotWindowReaper::ReapMessage(), 0, reinterpret_cast<LPARAM>(sent))) {
        delete sent;
        delete reaper;
    }
}

// ---- Structural operations ----

void Model::ClosePlotWindow(int panelId) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    RemovePlotWindowEntry(panelId);
    // The property dialogs of the panel's plots close on the model thread;
    // the lock is given up while they go.
    auto waitForClose = [&](int kind) {
        for (int i = 0; i < 20 && GetModelessDialogWindow(kind); ++i) {
            lock.Unlock();
            Sleep(10);
            if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutIdleEdit)) return false;
            if (IsBusy()) {
                lock.Unlock();
                return false;
            }
        }
        return true;
    };
    if (GetModelessDialogWindow(kPlotPropertiesSheet)) {
        ClosePlotPropertiesFor(-1);
        if (!waitForClose(kPlotPropertiesSheet)) return;
    }
    CloseGLPlotDialogFor(-1);
    RegisterWindowHandleForPlotPanel(panelId, nullptr);
    if (PlotManager* manager = ManagerOf(*this)) manager->DeletePlotPanel(panelId);
}

int Model::ClosePlotPanel(int panelId, int hide) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return -1;
    PlotManager* manager = ManagerOf(*this);
    if (!manager) return -1;
    const int result = manager->ReleasePlotPanelWindow(panelId, hide);
    RemovePlotWindowEntry(panelId);
    if (hide == 1 && result == 1) RefreshPlotWindowsOfPanel(panelId);
    return result;
}

int Model::DeletePlotPanel(int panelId) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return -1;
    PlotManager* manager = ManagerOf(*this);
    if (!manager) return -1;
    // The multiple run forgets the panel's histograms (shown or not) before
    // they go with the panel, so no result list stays bound to a dead plot.
    if (PlotPanel* panel = manager->GetPlotPanelById(panelId)) {
        std::vector<int> histograms;
        for (int n = 0;; ++n) {
            Plot* plot = panel->GetNthPlotOfType(n, kHistogramType, 0);
            if (!plot) break;
            histograms.push_back(plot->GetPlotId());
        }
        CMultipleRun* run = GetMultipleRun();
        auto clear = GetModelServices().clearMultipleRunHistogram;
        if (run && clear)
            for (int plotId : histograms) clear(run, -1, plotId);
    }
    const int result = manager->DeletePlotPanel(panelId) ? 1 : 0;
    if (result == 1) {
        DeletePlotPanelWindowRectangle(panelId);
        RemovePlotWindowEntry(panelId);
    }
    RefreshPlotWindows(nullptr, -1);
    return result;
}

int Model::CreatePlotPanelWithPlot(int plotType) {
    if (plotType == kAnyPlotType) return -1;
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return -1;
    PlotManager* manager = ManagerOf(*this);
    if (!manager) return -1;
    const int panelId = manager->CreatePlotPanelWithPlot(plotType);
    if (panelId >= 0 && plotType == kGraphPlotType) {
        if (PlotPanel* panel = manager->GetPlotPanelById(panelId))
            if (Plot* plot = panel->GetNthPlotOfType(0, kAnyPlotType, 0))
                if (plot->AsGraphPlot()) FillWithPlotVariables(static_cast<GraphPlot*>(plot->AsGraphPlot()));
    }
    // A new window takes the middle third of the primary monitor.
    MyRect monitor;
    auto monitorRect = GetModelServices().primaryMonitorRect;
    MyRect rect(0.33, 0.33, 0.67, 0.67);
    if (monitorRect && monitorRect(&monitor)) {
        const double width = monitor.right - monitor.left;
        const double height = monitor.bottom - monitor.top;
        rect = MyRect(monitor.left + 0.33 * width, monitor.top + 0.33 * height, monitor.left + 0.67 * width,
                      monitor.top + 0.67 * height);
    }
    if (manager->GetPlotPanelById(panelId)) SetPlotPanelWindowRectangle(panelId, rect);
    return panelId;
}

void Model::PlotPanelSetBounds(int panelId, int left, int top, int right, int bottom) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return;
    std::lock_guard<std::recursive_mutex> guard(plotWindowMutex);
    for (const auto& entry : plotWindows)
        if (entry->panelId == panelId && entry->window) {
            entry->window->SetBounds(left, top, right - left, bottom - top);
            return;
        }
}

// ---- Stored panel rectangles ----

int Model::SetPlotPanelWindowRectangle(int panelId, const MyRect& rect) {
    PlotManager* manager = ManagerOf(*this);
    if (!manager || !manager->GetPlotPanelById(panelId)) return 0;
    std::lock_guard<std::mutex> guard(panelRectangleMutex);
    for (PlotPanelRectangle& entry : panelRectangles)
        if (entry.panelId == panelId) {
            entry.rect = rect;
            return 1;
        }
    panelRectangles.push_back(PlotPanelRectangle{rect, panelId});
    return 1;
}

int Model::GetPlotPanelWindowRectangle(int panelId, MyRect& rect) const {
    std::lock_guard<std::mutex> guard(panelRectangleMutex);
    for (const PlotPanelRectangle& entry : panelRectangles)
        if (entry.panelId == panelId) {
            rect = entry.rect;
            return 1;
        }
    return 0;
}

int Model::GetNthPlotPanelWindowRectangle(int n, MyRect& rect) const {
    PlotManager* manager = ManagerOf(*this);
    PlotPanel* panel = manager ? manager->GetNthPlotPanel(n, 1) : nullptr;
    return panel ? GetPlotPanelWindowRectangle(panel->GetPlotPanelId(), rect) : 0;
}

int Model::DeletePlotPanelWindowRectangle(int panelId) {
    std::lock_guard<std::mutex> guard(panelRectangleMutex);
    auto found = std::find_if(panelRectangles.begin(), panelRectangles.end(),
                              [&](const PlotPanelRectangle& entry) { return entry.panelId == panelId; });
    if (found == panelRectangles.end()) return 0;
    panelRectangles.erase(found);
    return 1;
}

int Model::DeletePlotPanelWindowRectangles() {
    std::lock_guard<std::mutex> guard(panelRectangleMutex);
    panelRectangles.clear();
    return 1;
}

// ---- Queries ----

int Model::GetWindowRectangleForPlotPanel(int panelId, MyRect& rect) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    PlotManager* manager = ManagerOf(*this);
    if (PlotPanel* panel = manager ? manager->GetPlotPanelById(panelId) : nullptr) panel->GetRect(rect);
    return 1;
}

int Model::GetNthPlotPanelId(int n, int visibleOnly) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    PlotManager* manager = ManagerOf(*this);
    PlotPanel* panel = manager ? manager->GetNthPlotPanel(n, visibleOnly) : nullptr;
    return panel ? panel->GetPlotPanelId() : -1;
}

int Model::PlotPanelContains3DPlot(int panelId) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return -1;
    PlotManager* manager = ManagerOf(*this);
    return manager && panelId >= 0 ? manager->PlotPanelContainsGLPlot(panelId) : 0;
}

int Model::PlotPanelCanOpen(int panelId) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    PlotManager* manager = ManagerOf(*this);
    return manager && manager->GetPlotPanelById(panelId) ? 1 : 0;
}

int Model::GetNthPlotFromPlotPanel(int panelId, int n) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return -1;
    PlotManager* manager = ManagerOf(*this);
    PlotPanel* panel = manager ? manager->GetPlotPanelById(panelId) : nullptr;
    Plot* plot = panel ? panel->GetNthPlotOfType(n, kAnyPlotType, 0) : nullptr;
    return plot ? plot->GetPlotId() : -1;
}

int Model::GetPlotTitle(int panelId, int plotId, MyString& title) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    PlotManager* manager = ManagerOf(*this);
    PlotPanel* panel = manager ? manager->GetPlotPanelById(panelId) : nullptr;
    Plot* plot = panel ? panel->GetPlotById(plotId) : nullptr;
    if (!plot) return 0;
    plot->GetTitle(title);
    return 1;
}

// ---- Drawing ----

void Model::DrawPlotPanel(int panelId, int direct) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return;
    PlotManager* manager = ManagerOf(*this);
    PlotPanel* panel = manager ? manager->GetPlotPanelById(panelId) : nullptr;
    if (!panel) return;
    if (direct) {
        panel->Draw();
    } else if (HWND window = panel->GetWindowHandle()) {
        UpdateWindow(window);
    }
}

void Model::DrawPlot(int plotId) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return;
    PlotManagerDrawPlot(GetPlotManagerIndex(), plotId);
}

// ---- Arrangement ----

int Model::ReorderPlotsDialog(int panelId) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return RefuseDialogOperation();
    PlotManager* manager = ManagerOf(*this);
    if (auto orderPlots = GetModelServices().orderPlots)
        orderPlots(manager ? manager->GetPlotPanelById(panelId) : nullptr);
    RefreshPlotWindows(nullptr, 0);
    experiment.changed.store(1);
    return 1;
}

void Model::MoveCurve(int plotA, int curveIndex, int plotB, int newIndex) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    if (PlotManager* manager = ManagerOf(*this)) manager->MoveCurve(plotA, curveIndex, plotB, newIndex);
    MyArray<int> ids;
    ids.Add(plotA);
    ids.Add(plotB);
    RefreshPlotWindowsForIds(nullptr, &ids);
    PlotManagerDrawAll(GetPlotManagerIndex());
}

void Model::MovePlotToPanel(int plotId, int panelId, int targetPlotId) {
    {
        SimulationLock lock;
        if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
        if (PlotManager* manager = ManagerOf(*this)) manager->MovePlot(plotId, panelId, targetPlotId);
        RefreshPlotWindows(nullptr, -1);
        PlotManagerDrawAll(GetPlotManagerIndex());
    }
    CloseGLPlotDialogFor(-1);
}

// ---- Runs and 3D requests of the panel windows ----

void Model::ClearVariableRuns() {
    if (!valuesTracked) return;
    for (int list : {kListVariables, kListIndependentStates, kListIndependentRates, kListDependentStates,
                     kListDependentRates, kListAlgebraicLoopInputs, kListAlgebraicLoopOutputs, kListConstraintInputs,
                     kListConstraintOutputs, kListImportVariables, kListExportVariables, kListConstants,
                     kListInitials}) {
        for (int i = 0; i < variableLists[list].GetCount(); ++i)
            if (Variable* variable = variableLists[list][i]) variable->ResetMinMax();
    }
}

void Model::EndRunAndResetSimulator() {
    WithSimulator([](Simulator& simulator) {
        simulator.EndRun();
        simulator.ResetInitialization();
    });
}

void Model::D3DPlotLeftMouseDownMove(int plotId, int x, int y, int flag1, int flag2) {
    SimulationLock lock;
    const bool held = TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock) != 0;
    PlotManager* manager = ManagerOf(*this);
    Plot* plot = manager ? manager->GetPlotById(plotId) : nullptr;
    if (!plot || !plot->AsGLPlot()) return;
    // Without an open 3D plot dialog (the model thread's) the drag turns the
    // view at once; while a run holds the model this is how the view turns.
    plot->OnMouseMove3D(x, y, flag1, flag2);
    if (!held) SetExperimentDirty();
    if (held) lock.Unlock();
    for (int i = 0; i < 200 && pendingMouse.load(); ++i) Sleep(0);
    pendingMouse.store(0);
}

int Model::CloseGLPlotDialogFor(int plotId) {
    return PostWithRetries(ModelMessageId(ModelMessage::CloseGLPlotSpecsDialog), static_cast<WPARAM>(plotId), 0, 0)
               ? 1
               : 0;
}

void Model::SetPendingImageRequest(const PendingImageRequest& request) {
    std::lock_guard<std::mutex> guard(imageRequestMutex);
    imageRequest = request;
}

PendingImageRequest Model::GetPendingImageRequest() const {
    std::lock_guard<std::mutex> guard(imageRequestMutex);
    return imageRequest;
}

// ---- The replay clock as the panel windows show it ----
// The model has no replay clock yet: the replay controls show nothing and
// the clock's setters do nothing.

// The replay controls read and set the model's replay clock; the callers
// hold the simulation lock.
bool Model::GetReplayControlsState(ReplayControlsState& state) const {
    if (!replayClock) return false;
    state.active = replayClock->IsActive() != 0;
    state.speed = replayClock->GetSpeed();
    state.sampleIndex = replayClock->GetSampleIndex();
    state.time = replayClock->GetCurrentTime();
    state.start = replayClock->GetStartTime();
    state.end = replayClock->GetEndTime();
    return true;
}

void Model::SetReplayClockPosition(double position) {
    if (replayClock) replayClock->SetPosition(position);
}

void Model::SetReplayClockSpeed(double speed) {
    if (!replayClock) return;
    replayClock->SetUserDefinedSpeed(1);
    replayClock->SetSpeed(speed);
}

void Model::DropReplayClockTimes() {
    // The clock binds to what the stored runs hold now (nothing once they
    // went).
    if (replayClock) BindReplayClock();
}

