// The plot panel windows of a model in the host windows they are shown in:
// the list of panel windows, their refreshes, and the operations on panels
// that change what the windows show.

#include <algorithm>
#include <functional>
#include <vector>

#include "dialogs/OrderPlotsDialog.h"
#include "model/Model.h"
#include "properties/OrderCurves.h"
#include "model/SimulationLock.h"
#include "platform/winapi.h"
#include "plot/GraphPlot.h"
#include "plot/HostFrameWrapper.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "plot/SimulatorPlotPanel.h"
#include "plot/wxPlotWindow.h"
#include "views/ModelViews.h"
#include "views/SimulatorPlotPanelCallbackModel.h"

// Ties panel ids to the host windows that show them, and refreshes or drops those windows as plots
// change. Registration makes a panel window and adds its entry to plotWindows; a null host window
// or a close removes the entry, and its wrapper goes with it. Tree and plot refreshes go through
// RefreshEachPlotWindow, which walks a copy of the list and ends with the replay controls. Methods
// that take both locks take the simulation lock before plotWindowMutex. Clearing the list hands
// the entries to the thread that made the windows.
wxPlotWindowAndId::wxPlotWindowAndId(int panel, std::unique_ptr<HostFrameWrapper> wrapper)
    : panelId(panel), window(std::move(wrapper)) {}

wxPlotWindowAndId::~wxPlotWindowAndId() = default;

namespace {

// Re-entrancy guards of the refreshes: a refresh makes the panel windows
// call back into their model, which would refresh again. The windows of a
// model live on one thread, so the guards are that thread's.
thread_local bool refreshingPlotWindows = false;
// Separate from the guard above because RefreshEachPlotWindow updates the replay controls while
// its own guard is still set; one shared flag would make that call return at once.
thread_local bool refreshingReplayControls = false;

// The panel window shown in an entry's host window; null when none.
SimulatorPlotPanel* PanelOfEntry(const wxPlotWindowAndId& entry) {
    // The cast also gives null when the attached window is of another type, so callers test the
    // result even for an entry that has a wrapper.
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
    // A private message number: WM_APP is 0x8000, so this is 0x81E3, inside the range Windows
    // leaves to applications.
    static UINT ReapMessage() { return WM_APP + 0x1E3; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != ReapMessage()) return CWnd::WindowProc(message, wParam, lParam);
        // The message carries ownership of the batch, so it is deleted here, on the thread of this
        // window, and its entries with it.
        delete reinterpret_cast<PlotWindowBatch*>(lParam);
        // Destroying the window ends in PostNcDestroy, which deletes this object; nothing after
        // this line may touch a member.
        DestroyWindow();
        return 1;
    }
    void PostNcDestroy() override { delete this; }
};

// The model's plot manager if it is still the one of its handle.
PlotManager* ManagerOf(const Model& model) { return GetPlotManager(model.GetPlotManagerIndex()); }

}  // namespace

std::vector<SimulatorPlotPanel*> ModelViews::GetPlotPanelWindows() const {
    std::lock_guard<std::recursive_mutex> guard(plotWindowMutex);
    std::vector<SimulatorPlotPanel*> panels;
    // An entry without a panel window puts a null in the result, so callers check each pointer.
    for (const auto& entry : plotWindows) panels.push_back(PanelOfEntry(*entry));
    return panels;
}

SimulatorPlotPanel* ModelViews::GetPlotPanelWindow(int panelId) const {
    std::lock_guard<std::recursive_mutex> guard(plotWindowMutex);
    for (const auto& entry : plotWindows)
        if (entry->panelId == panelId) return PanelOfEntry(*entry);
    return nullptr;
}

// A plotId of -1 passes an empty id list; other values, 0 included, are passed on as the single
// id.
void ModelViews::RefreshPlotWindows(SimulatorPlotPanel* exceptPanel, int plotId) {
    MyArray<int> ids;
    if (plotId != -1) ids.Add(plotId);
    RefreshPlotWindowsForIds(exceptPanel, &ids);
}

void ModelViews::RefreshPlotWindowsForIds(SimulatorPlotPanel* exceptPanel, MyArray<int>* plotIds) {
    RefreshEachPlotWindow(exceptPanel, plotIds, true,
                          [&](SimulatorPlotPanel& panel, MyArray<int>* ids) { panel.RebuildTree(1, ids, true); });
}

// Changes only the tree items of the one plot or curve, where RefreshPlotWindowsForIds rebuilds
// the tree. With drawNow false and the window merely invalidated, Windows merges the repaints of
// many calls into one.
bool ModelViews::RefreshPlotWindowsAfter(int plotId, int curveId, PlotTreeChange change) {
    // Each window's plots are drawn when it next paints, once for a script's
    // many changes, rather than at every change.
    RefreshEachPlotWindow(nullptr, nullptr, false, [&](SimulatorPlotPanel& panel, MyArray<int>*) {
        panel.UpdateTreeItems(plotId, curveId, change);
        if (wxPlotWindow* window = panel.GetPlotWindow()) window->Invalidate(FALSE);
    });
    return true;
}

void ModelViews::RefreshEachPlotWindow(SimulatorPlotPanel* exceptPanel, MyArray<int>* plotIds, bool drawNow,
                                       const std::function<void(SimulatorPlotPanel&, MyArray<int>*)>& tree) {
    // A nested call on the same thread is dropped, not queued; the outer refresh goes on with its
    // own ids.
    if (refreshingPlotWindows) return;
    refreshingPlotWindows = true;
    MyArray<int> none;
    // A null list becomes an empty one, so RefreshPlots and the tree function get a valid pointer
    // either way.
    MyArray<int>* ids = plotIds ? plotIds : &none;
    // The list is copied under the mutex and walked without it, so panels that call back into the
    // views can change plotWindows without upsetting this loop.
    for (SimulatorPlotPanel* panel : GetPlotPanelWindows()) {
        if (!panel || panel == exceptPanel) continue;
        panel->RefreshPlots(1, ids, drawNow);
        tree(*panel, ids);
    }
    RefreshReplayControls();
    refreshingPlotWindows = false;
}

void ModelViews::RefreshPlotWindowsOfPanel(int panelId) {
    MyArray<int> ids;
    PlotManagerGetPlotIdsOfPanel(model.GetPlotManagerIndex(), panelId, ids);
    RefreshPlotWindowsForIds(nullptr, &ids);
}

void ModelViews::RefreshReplayControls() {
    ReplayControlsState state;
    if (refreshingReplayControls) return;
    {
        // A run replaces the clock under the simulation lock; a panel's
        // thread reads it under the same lock.
        SimulationLock lock;
        // The clock state is copied under the lock, which is given up before the panels are
        // updated. On a time-out, or when there is no state, the controls keep what they show.
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw) || !model.Replay().GetControlsState(state)) return;
    }
    refreshingReplayControls = true;
    for (SimulatorPlotPanel* panel : GetPlotPanelWindows())
        if (panel) panel->UpdateReplayControls(state.time, state.start, state.end, state.speed, state.active);
    refreshingReplayControls = false;
}

SimulatorPlotPanelCallback* ModelViews::CreatePlotPanelCallback() { return new SimulatorPlotPanelCallbackModel(&model); }

// Makes the panel's window in hostWindow, or reuses the one already there, then binds it to the
// model and fills it. A null hostWindow removes the panel's entry, and does nothing if there is
// none.
void ModelViews::RegisterWindowHandleForPlotPanel(int panelId, HWND hostWindow) {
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
            // The panel moves to another host: with panel 3 shown in host A and now registered for
            // B, the first entry found in A is erased and a new one is made for B.
            const HWND old = entry.window->GetHostWindow();
            if (old) {
                auto first = std::find_if(plotWindows.begin(), plotWindows.end(), [&](const auto& other) {
                    return other->window && other->window->GetHostWindow() == old;
                });
                if (first != plotWindows.end()) plotWindows.erase(first);
            }
            // After the erase, found is no longer valid; makeWindow being true keeps the later
            // branch from using it.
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
            // Until this call a failed creation deletes the panel window below. Attaching is also
            // what lets PanelOfEntry find it through the entry.
            wrapper->Attach(made);
            panelWindow = made;
            plotWindows.push_back(std::make_unique<wxPlotWindowAndId>(panelId, std::move(wrapper)));
            // Made once, along with the first panel window, so that it belongs to the same thread;
            // DeletePlotWindows compares that thread's id with its own.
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
    // The mutex is given up before the refreshes, since the last one takes the simulation lock.
    // PlotPanelSetBounds takes the two in the other order, so holding the mutex here could
    // deadlock.
    guard.unlock();
    if (!panelWindow) return;
    PlotManager* manager = ManagerOf(model);
    PlotPanel* panel = manager ? manager->GetPlotPanelById(panelId) : nullptr;
    const int visible = panel ? panel->IsVisible() : 0;
    MyArray<int> ids;
    PlotManagerGetPlotIdsOfPanel(model.GetPlotManagerIndex(), panelId, ids);
    // A reused window is bound again too. The ids and the callback are set before the first
    // refresh, which fills the window from them.
    panelWindow->SetModelIndex(model.GetModelIndex());
    panelWindow->SetPlotManagerHandle(model.GetPlotManagerIndex());
    panelWindow->SetPlotPanelId(panelId);
    panelWindow->SetCallback(CreatePlotPanelCallback(), true);
    panelWindow->RefreshPlots(1, &ids);
    panelWindow->RebuildTree(1, &ids, true);
    // Looked up again, because the refresh may have changed the panel's visibility or the
    // manager's panels. If the visibility differs from the value read before, the panel's plots
    // are refreshed once more.
    manager = ManagerOf(model);
    panel = manager ? manager->GetPlotPanelById(panelId) : nullptr;
    if (panel && panel->IsVisible() != visible) RefreshPlotWindowsOfPanel(panelId);
}

bool ModelViews::RemovePlotWindowEntry(int panelId) {
    std::lock_guard<std::recursive_mutex> guard(plotWindowMutex);
    auto found = std::find_if(plotWindows.begin(), plotWindows.end(),
                              [&](const auto& entry) { return entry->panelId == panelId; });
    if (found == plotWindows.end()) return false;
    plotWindows.erase(found);
    return true;
}

void ModelViews::DeletePlotWindows() {
    std::unique_lock<std::recursive_mutex> guard(plotWindowMutex);
    auto batch = std::make_unique<PlotWindowBatch>();
    // The entries, the reaper and the thread id are taken in one locked step, so a second clearing
    // finds nothing and a later registration makes a new reaper.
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
    // Without a reaper the batch still owns the entries and deletes them here, on the calling
    // thread.
    if (!reaper) return;
    if (owner == ::GetCurrentThreadId()) {
        // The entries go first, then the reaper, which deletes itself when its window is
        // destroyed.
        batch.reset();
        reaper->DestroyWindow();
        return;
    }
    // Another thread owns the windows: they go there when it next handles
    // its messages; once it has ended they go here.
    PlotWindowBatch* sent = batch.release();
    // The batch was released beforehand because the other thread may delete it before this call
    // returns. Only a failed post brings ownership back here.
    if (!::PostMessageW(reaper->GetSafeHwnd(), PlotWindowReaper::ReapMessage(), 0, reinterpret_cast<LPARAM>(sent))) {
        delete sent;
        delete reaper;
    }
}

// Removes the window first, then closes the dialogs that may still use the panel's plots, and
// deletes the panel itself last. It does nothing while the model is busy.
void ModelViews::ClosePlotWindow(int panelId) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    RemovePlotWindowEntry(panelId);
    // The property dialogs of the panel's plots close on the model thread;
    // the lock is given up while they go.
    auto waitForClose = [&](int kind) {
        // At most 20 sleeps of 10 ms, 200 ms plus the waits for the lock. If the dialog is still
        // open after that, the result is true and closing goes on.
        for (int i = 0; i < 20 && GetModelessDialogWindow(kind); ++i) {
            lock.Unlock();
            Sleep(10);
            if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutIdleEdit)) return false;
            // A run may have started while the lock was free; the panel then stays in the manager.
            if (model.IsBusy()) {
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
    model.Animations().CloseGLPlotDialogFor(-1);
    // Drops an entry that was registered again while the lock was given up; usually there is none
    // left.
    RegisterWindowHandleForPlotPanel(panelId, nullptr);
    if (PlotManager* manager = ManagerOf(model)) manager->DeletePlotPanel(panelId);
}

// Returns -1 when the model is busy or has no manager, otherwise the manager's result. The manager
// releases the window before the entry that holds it is destroyed.
int ModelViews::ClosePlotPanel(int panelId, int hide) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return -1;
    PlotManager* manager = ManagerOf(model);
    if (!manager) return -1;
    const int result = manager->ReleasePlotPanelWindow(panelId, hide);
    RemovePlotWindowEntry(panelId);
    if (hide == 1 && result == 1) RefreshPlotWindowsOfPanel(panelId);
    return result;
}

void ModelViews::PlotPanelSetBounds(int panelId, int left, int top, int right, int bottom) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return;
    std::lock_guard<std::recursive_mutex> guard(plotWindowMutex);
    for (const auto& entry : plotWindows)
        if (entry->panelId == panelId && entry->window) {
            // Edges become a position and a size: left 10 and right 310 give a width of 300.
            entry->window->SetBounds(left, top, right - left, bottom - top);
            return;
        }
}

void ModelViews::DrawPlotPanel(int panelId, int direct) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return;
    PlotManager* manager = ManagerOf(model);
    PlotPanel* panel = manager ? manager->GetPlotPanelById(panelId) : nullptr;
    if (!panel) return;
    if (direct) {
        panel->Draw();
    } else if (HWND window = panel->GetWindowHandle()) {
        // UpdateWindow paints only if part of the window is already invalid; a direct draw does
        // not depend on that.
        UpdateWindow(window);
    }
}

int ModelViews::ReorderPlotsDialog(int panelId) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return model.Dialogs().RefuseDialogOperation();
    PlotManager* manager = ManagerOf(model);
    COrderPlotsDialog dialog(manager ? manager->GetPlotPanelById(panelId) : nullptr);
    dialog.DoModal();
    RefreshPlotWindows(nullptr, 0);
    model.Experiment().SetChanged();
    return 1;
}

int ModelViews::ReOrderCurves(GraphPlot* plot) {
    // Returns 0 for a null plot before any lock is taken; 1 means the dialog was shown, however it
    // was closed.
    if (!plot) return 0;
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return model.Dialogs().RefuseDialogOperation();
    // The dialog runs with the lock held, so no run starts while the curves
    // move.
    COrderCurves dialog(plot);
    dialog.DoModal();
    PlotManagerDrawPlot(model.GetPlotManagerIndex(), plot->GetPlotId());
    RefreshPlotWindows(nullptr, plot->GetPlotId());
    model.Experiment().SetChanged();
    return 1;
}

void ModelViews::MoveCurve(int plotA, int curveIndex, int plotB, int newIndex) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    if (PlotManager* manager = ManagerOf(model)) manager->MoveCurve(plotA, curveIndex, plotB, newIndex);
    MyArray<int> ids;
    // Both the source and the target plot are listed, since the curve leaves one and joins the
    // other.
    ids.Add(plotA);
    ids.Add(plotB);
    RefreshPlotWindowsForIds(nullptr, &ids);
    PlotManagerDrawAll(model.GetPlotManagerIndex());
}

void ModelViews::MovePlotToPanel(int plotId, int panelId, int targetPlotId) {
    {
        SimulationLock lock;
        if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
        if (PlotManager* manager = ManagerOf(model)) manager->MovePlot(plotId, panelId, targetPlotId);
        RefreshPlotWindows(nullptr, -1);
        PlotManagerDrawAll(model.GetPlotManagerIndex());
    }
    // Runs after the block has given up the simulation lock, and not at all if the model was busy.
    model.Animations().CloseGLPlotDialogFor(-1);
}
