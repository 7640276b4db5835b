// The 3D animation plots of a model: creating a GL plot (bringing back one
// closed with its state kept), closing 3D plots, drawing, the mouse and
// camera requests, and the model thread's handlers of the plot and 3D
// messages.

#include <algorithm>
#include <sstream>

#include "animation/PlaybackClock.h"
#include "base/SimulatorLanguage.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "model/HostCalls.h"
#include "model/Model.h"
#include "model/ModelAnimations.h"
#include "model/ModelServices.h"
#include "model/ModelWindows.h"
#include "model/XMLRPCBlock.h"
#include "model/ModelMessages.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "plot/PlotPictures.h"

namespace {

// The program's version number handed to the plots' text writers.
constexpr double kAnimationPlotVersion = kPlotXmlVersion;

// Looks the manager up by the model's index at the time of the call. The result can be null, so
// callers test it before use.
PlotManager* AnimationManagerOf(const Model& model) { return GetPlotManager(model.GetPlotManagerIndex()); }

}  // namespace

// ---- Creating and closing ----

int ModelAnimations::CreateGLPlot(int panelId) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return -1;
    PlotManager* manager = AnimationManagerOf(model);
    if (!manager) return -1;
    Plot* plot = nullptr;
    if (panelId < 0) {
        // The panel is created with a plot already in it, so that plot is fetched as the panel's
        // first. If it isn't a GL plot it is treated as a failure, because the steps below read GL
        // state into it.
        PlotPanel* panel = manager->GetPlotPanelById(manager->CreatePlotPanelWithPlot(kGLPlotType));
        plot = panel ? panel->GetNthPlotOfType(0, kAnyPlotType, 0) : nullptr;
        if (plot && !plot->AsGLPlot()) plot = nullptr;
    } else {
        plot = manager->CreateGLPlot(panelId);
    }
    if (!plot) return -1;
    const MyString experiment = model.GetExperimentFileName();
    // GetString can give null for an unset name, so an empty string is passed in its place.
    plot->ModelFileRenamed(experiment.GetString() ? experiment.GetString() : L"", L"");
    const int plotId = plot->GetPlotId();
    if (plotId >= 0) model.Experiment().SetDirty();
    PlotManagerDrawPlot(model.GetPlotManagerIndex(), plotId);
    // animationMutex guards closedAnimation from here until the explicit unlock. Nothing called in
    // between may take the mutex again, since std::mutex isn't recursive.
    std::unique_lock<std::mutex> guard(animationMutex);
    // The same three slots are tested as in HasClosedAnimation; slot 2 alone doesn't raise the
    // question. Keep the two conditions in step.
    if (!closedAnimation[0].IsEmpty() || !closedAnimation[1].IsEmpty() || !closedAnimation[3].IsEmpty()) {
        const int answer = MessageBox(
            nullptr,
            SimulatorMessage(L"FoundClosedAnimation",
                             L"Veltra found a closed 3D Animation Plot.\nDo you want to re-open the plot?\n(No will "
                             L"remove the closed Plot althogether)")
                .c_str(),
            SimulatorMessage(L"IDS_VELTRA_QUESTION", L"Veltra Question").c_str(), MB_YESNO | MB_ICONQUESTION);
        if (answer != IDYES) {
            for (MyString& text : closedAnimation) text.Empty();
        }
        PlotManagerModelFileRenamed(model.GetPlotManagerIndex(), experiment, experiment);
        // Slot 3 holds the XML that CloseGLPlot stored: a Plot section, which is what the search
        // below looks for. If the text doesn't load or has no such section, the new plot simply
        // stays as created.
        if (answer == IDYES && !closedAnimation[3].IsEmpty()) {
            XMLDocument document;
            if (document.LoadString(closedAnimation[3].GetString()))
                if (XMLSection* section = document.FindSection(L"Plot")) plot->ReadXML(section, kPlotXmlVersion);
        }
        // Whatever the answer, all slots end up empty, so the same closed plot is offered only
        // once.
        for (MyString& text : closedAnimation) text.Empty();
    }
    // The mutex must be free before the scenery is handled: GetPendingScenery and
    // SetPendingScenery both lock it and would block this thread on itself.
    guard.unlock();
    // A pending scenery goes to the GL plots (this one among them), or
    // straight into this one when none took it.
    const MyString scenery = GetPendingScenery();
    if (!scenery.IsEmpty() && !UpdateGLPlotFromNewScenery(scenery))
        if (LoadSceneryIntoGLPlot(plot, scenery, 0)) SetPendingScenery(MyString());
    // A plot read back takes the id it was stored with.
    return plot->GetPlotId();
}

// Brings a pending scenery into the GL plots, first making a plot with the default scenery when
// there is none. The default is created even if no scenery is pending. Both arguments are ignored.
void ModelAnimations::Update3DPlotWithXMLScenery(int, int) {
    // Hosts call it from their own threads: the plot manager is read and
    // changed under the simulation lock, as the model thread changes it.
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    PlotManager* manager = AnimationManagerOf(model);
    if (!manager) return;
    MyArray<Plot*> plots;
    manager->GetPlotsOfType(plots, kGLPlotType);
    // Stays null when a GL plot already existed. The direct load at the end is therefore a
    // fallback for a plot made in this call and never touches an older one.
    Plot* created = nullptr;
    if (plots.GetCount() == 0) {
        created = PlotManagerGetGLPlot(model.GetPlotManagerIndex(), PlotManagerCreateGLPlot(model.GetPlotManagerIndex()));
        if (!created) return;
        model.Experiment().SetDirty();
        if (auto makeDefault = GetModelServices().glPlotCreateDefaultScenery) makeDefault(created);
    }
    const MyString scenery = GetPendingScenery();
    if (!scenery.IsEmpty() && !UpdateGLPlotFromNewScenery(scenery) && created)
        if (LoadSceneryIntoGLPlot(created, scenery, 0)) SetPendingScenery(MyString());
}

// Must not be called with animationMutex held, as it takes the mutex itself. An empty string means
// that no scenery is pending.
void ModelAnimations::SetPendingScenery(const MyString& file) {
    std::lock_guard<std::mutex> guard(animationMutex);
    pendingScenery = file;
}

// Returns the text by value, so callers can go on to load the scenery without holding
// animationMutex, which the loading path needs again to clear the pending name.
MyString ModelAnimations::GetPendingScenery() const {
    std::lock_guard<std::mutex> guard(animationMutex);
    return pendingScenery;
}

// Loads the scenery through the service hooks, and each hook may be absent. Without a loader, or
// with a plot that isn't a GL plot, it returns 0 and changes nothing. Otherwise it returns the
// loader's own result.
int ModelAnimations::LoadSceneryIntoGLPlot(Plot* plot, const MyString& file, int reload) {
    const ModelServices& services = GetModelServices();
    if (!plot || !plot->AsGLPlot() || !services.glPlotLoadScenery) return 0;
    // The value reader is installed just for the duration of the load. Removing it and rebinding
    // the variables happen even when the load failed, so there must be no early return between
    // these steps.
    if (services.glPlotInstallValueReader) services.glPlotInstallValueReader(plot);
    // An open GL plot dialog is only asked to close here; the request is posted and the load
    // doesn't wait for it.
    if (model.Windows().GetGLPlotDialog()) CloseGLPlotDialogFor(-1);
    const int ok = services.glPlotLoadScenery(plot, file, reload);
    if (services.glPlotRemoveValueReader) services.glPlotRemoveValueReader(plot);
    if (services.glPlotRebindVariables) services.glPlotRebindVariables(plot);
    return ok;
}

// Loads the file into the existing GL plots, or makes a plot for it when there are none. Returns 1
// if at least one plot took the file, else 0.
int ModelAnimations::UpdateGLPlotFromNewScenery(const MyString& file) {
    // Hosts call it from their own threads: the plot manager's GL plots are
    // read and loaded under the simulation lock, under which the model
    // thread makes and destroys them.
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return 0;
    PlotManager* manager = AnimationManagerOf(model);
    if (!manager) return 0;
    MyArray<Plot*> plots;
    manager->GetPlotsOfType(plots, kGLPlotType);
    const MyString experiment = model.GetExperimentFileName();
    int result = 0;
    for (int i = 0; i < plots.GetCount(); ++i) {
        Plot* plot = plots[i];
        plot->ModelFileRenamed(experiment.GetString() ? experiment.GetString() : L"", L"");
        // One success is enough. With three plots of which only the second loads the file, result
        // is 1 and the fallback below is skipped. Each plot is redrawn whether or not its load
        // worked.
        if (LoadSceneryIntoGLPlot(plot, file, 1)) result = 1;
        plot->Draw(nullptr, nullptr, 1);
    }
    if (plots.GetCount() > 0) {
        // When no plot took the file as a reload, the first one gets it once more with the reload
        // flag at 0.
        if (!result && LoadSceneryIntoGLPlot(plots[0], file, 0)) result = 1;
        // The pending name is dropped even if all loads failed, so a file that can't be loaded
        // isn't tried again by later calls.
        SetPendingScenery(MyString());
        return result;
    }
    // No GL plot yet: one with the default scenery takes the file, and the
    // host shows its panel.
    const int plotId = CreateGLPlot(-1);
    Plot* plot = plotId >= 0 ? PlotManagerGetGLPlot(model.GetPlotManagerIndex(), plotId) : nullptr;
    if (!plot) return 0;
    if (auto makeDefault = GetModelServices().glPlotCreateDefaultScenery) makeDefault(plot);
    // The second pass now finds the plot just made and runs the loop, which ends the recursion
    // after one level.
    result = UpdateGLPlotFromNewScenery(file);
    PlotPanel* panel = plot->GetPlotPanel();
    // The panel's id is read while the lock is still held, since only the number is used after the
    // unlock.
    const int panelId = panel ? manager->GetPlotPanelIdOf(panel) : -1;
    // The host is asked without the lock, which its answer may need.
    lock.Unlock();
    if (panel && GetXMLRPCBlock()) HostShowPlotPanel(model.GetModelIndex(), panelId);
    return result;
}

// Closes a D3D plot here and passes any other plot id to CloseGLPlot. With keep set, the plot's
// settings text goes to slot 0, from which a closed plot is reported later.
void ModelAnimations::CloseD3DPlot(int plotId, int keep) {
    {
        SimulationLock lock;
        if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
        PlotManager* manager = AnimationManagerOf(model);
        Plot* plot = manager ? manager->GetPlotById(plotId) : nullptr;
        if (plot && plot->GetTypeCode() == kD3DPlotType) {
            std::unique_lock<std::mutex> guard(animationMutex);
            // An id in plotsNotKept overrides keep for one close. For example, with keep 1 and
            // plot 7 in the list, slot 0 is emptied and 7 is erased, so a later plot with id 7 is
            // kept again.
            auto kept = std::find(plotsNotKept.begin(), plotsNotKept.end(), plotId);
            if (keep && kept == plotsNotKept.end()) {
                closedAnimation[0] = WritePlotSettingsToString(plot);
            } else {
                if (kept != plotsNotKept.end()) plotsNotKept.erase(kept);
                closedAnimation[0].Empty();
            }
            closedAnimation[1].Empty();
            // Released before the dialogs are closed: the wait below dispatches window messages,
            // and handlers run from there can need animationMutex.
            guard.unlock();
            if (!CloseAnimationPlaybackDialog(&lock)) return;
            // The legacy dialog that shows this plot closes first; after its
            // tries the plot goes all the same.
            if (model.Windows().D3DPlotDialogShows(plot) && !WaitForPlotDialogToClose(true, plotId, lock)) return;
            model.Windows().RemovePlotWindow(plotId);
            PlotManagerClearD3DPlot(model.GetPlotManagerIndex(), plotId);
            return;
        }
    }
    // The inner block has ended by now, so its lock is released and CloseGLPlot takes its own.
    CloseGLPlot(plotId, keep);
}

// Stores the plot's XML when it is to be kept, closes the dialogs that use it and then posts the
// removal. The plot may still exist when this returns, because OnGLClearPlot removes it when the
// message is handled.
void ModelAnimations::CloseGLPlot(int plotId, int keep) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    PlotManager* manager = AnimationManagerOf(model);
    Plot* plot = manager ? manager->GetPlotById(plotId) : nullptr;
    // Another kind of plot under this id counts as no plot, so its XML isn't stored.
    if (plot && !plot->AsGLPlot()) plot = nullptr;
    model.Windows().RemovePlotWindow(plotId);
    {
        std::lock_guard<std::mutex> guard(animationMutex);
        auto kept = std::find(plotsNotKept.begin(), plotsNotKept.end(), plotId);
        if (keep && kept == plotsNotKept.end()) {
            // Stays empty if there is no GL plot. Slot 3 is then overwritten with an empty text,
            // which drops whatever it held before.
            MyString xml;
            if (plot) {
                int depth = 0;
                AppendXmlStartTag(xml, L"Plot", depth);
                // The element carries the text D3DPlot although the plot is a GL plot.
                // CreateGLPlot doesn't look at it: it reads the section into a plot it has already
                // made.
                AppendXmlElement(xml, L"PlotType", L"D3DPlot", depth, 0, 1);
                plot->WriteXML(xml, depth);
                AppendXmlEndTag(xml, L"Plot", depth);
            }
            closedAnimation[3] = xml;
        } else {
            if (kept != plotsNotKept.end()) plotsNotKept.erase(kept);
            closedAnimation[2].Empty();
            closedAnimation[3].Empty();
        }
    }
    if (!CloseAnimationPlaybackDialog(&lock)) return;
    model.replay.DropClockTimes();
    // An open GL plot dialog is asked to close first; the plot goes once it
    // has, on the model thread, where its scene is drawn.
    if (!WaitForPlotDialogToClose(false, -1, lock) || model.Windows().GetGLPlotDialog()) return;
    model.PostWithRetries(ModelMessageId(ModelMessage::GLClearPlot), static_cast<WPARAM>(plotId), 0, 0);
}

// Asks the dialog to close and gives it up to 20 rounds of 10 ms, about 200 ms plus the time for
// messages and locking. True means that the lock is held again, not that the dialog has gone.
// False means that the lock isn't held, because the program is quitting or the lock couldn't be
// retaken, and the caller must stop.
bool ModelAnimations::WaitForPlotDialogToClose(bool legacy, int plotId, SimulationLock& lock) {
    ModelWindows& windows = model.Windows();
    auto open = [&] { return legacy ? windows.GetD3DPlotDialog() != nullptr : windows.GetGLPlotDialog() != nullptr; };
    if (!open()) return true;
    if (legacy) {
        model.PostWithRetries(ModelMessageId(ModelMessage::CloseD3DPlotSpecsDialog), static_cast<WPARAM>(plotId), 0, 0);
    } else {
        CloseGLPlotDialogFor(plotId);
    }
    for (int i = 0; i < 20 && open(); ++i) {
        // The lock is let go for each round so that the thread owning the dialog can take it while
        // closing.
        lock.Unlock();
        Sleep(10);
        MSG message;
        // Messages of the calling thread are dispatched, at most one per round, so a dialog owned
        // by this very thread can also close.
        if (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(message.wParam));
                return false;
            }
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return false;
    }
    return true;
}

// Turns the pointer into an id first and draws by id under a second lock. A plot unknown to the
// manager gives -1 and isn't drawn.
void ModelAnimations::DrawPlotObject(Plot* plot) {
    if (!plot) return;
    int plotId = -1;
    {
        SimulationLock lock;
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return;
        PlotManager* manager = AnimationManagerOf(model);
        plotId = manager ? manager->GetPlotIdOf(plot) : -1;
    }
    if (plotId < 0) return;
    SimulationLock lock;
    if (lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) PlotManagerDrawPlot(model.GetPlotManagerIndex(), plotId);
}

// The selected objects are plain pointers that are swapped atomically, without a lock. They aren't
// owned here, and storing null clears the selection.
void ModelAnimations::SetSelectedD3DObject(D3DBasicObject* object) { selectedD3DObject.store(object); }
D3DBasicObject* ModelAnimations::GetSelectedD3DObject() const { return selectedD3DObject.load(); }
void ModelAnimations::SetSelectedGLObject(GLBasicObject* object) { selectedGLObject.store(object); }
GLBasicObject* ModelAnimations::GetSelectedGLObject() const { return selectedGLObject.load(); }

int ModelAnimations::HasClosedAnimation() const {
    std::lock_guard<std::mutex> guard(animationMutex);
    return !closedAnimation[0].IsEmpty() || !closedAnimation[1].IsEmpty() || !closedAnimation[3].IsEmpty();
}

// An empty string stands for a null plot or a writer that failed. CloseD3DPlot stores it as it is,
// so in that case slot 0 offers nothing to re-open. The writer's bytes are taken as UTF-8.
MyString ModelAnimations::WritePlotSettingsToString(Plot* plot) {
    if (!plot) return MyString();
    // The writers take a stream: the text never passes through a file.
    std::ostringstream out;
    if (!plot->WriteSettingsText(out, kAnimationPlotVersion)) return MyString();
    return MyString(platform::Utf8ToWide(out.str()).c_str());
}

// ---- Drawing, the mouse and cameras ----

void ModelAnimations::DrawD3DPlot(int plotId) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return;
    PlotManagerDrawPlot(model.GetPlotManagerIndex(), plotId);
}

// Hands one mouse move to the model thread and waits briefly for it. The step handshake is 1 while
// a move is pending and 0 otherwise; OnGLLeftMouseMove sets it back.
void ModelAnimations::D3DPlotLeftMouseMove(int plotId, int dx, int dy) {
    {
        SimulationLock lock;
        if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
        // One move in flight: a move while one is pending is dropped.
        if (model.replay.StepHandshake().load() == 1) return;
        {
            std::lock_guard<std::mutex> guard(animationMutex);
            // dx and dy travel as the request's a and b, which is where OnGLLeftMouseMove reads
            // them; the last two fields aren't used for this kind of move.
            mouseRequest = MouseRequest{plotId, dx, dy, 0, 0};
        }
        // Set after the request is written and before the message is posted. The other way round,
        // the handler could store its 0 first, and this 1 would then keep the wait below going to
        // its limit.
        model.replay.StepHandshake().store(1);
        model.PostWithRetries(ModelMessageId(ModelMessage::GLLeftMouseMove), 0, 0, 0);
    }
    // The lock was released with the block above, since the handler needs it to move anything. The
    // wait is bounded by 200 yields rather than by a time, and the store after it lets the next
    // move in even if no handler answered.
    for (int i = 0; i < 200 && model.replay.StepHandshake().load() == 1; ++i) Sleep(0);
    model.replay.StepHandshake().store(0);
}

void ModelAnimations::D3DPlotMoveScene(int plotId, int a, int b, int c, int d) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    model.Windows().PostSceneMove(plotId, a, b, c, d);
}

void ModelAnimations::D3DPlotPick(int, int x, int y) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    model.Windows().PostScenePick(static_cast<WPARAM>(x), static_cast<LPARAM>(y));
}

void ModelAnimations::D3DPlotNextCamera(int plotId) {
    // A playing replay pauses while the camera switches (the clock is read
    // and changed under the lock).
    bool paused = false;
    {
        SimulationLock lock;
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
        PlaybackClock* clock = model.replay.GetClock();
        // A clock already in state 1 is left alone, and paused stays false, so the end of the
        // method doesn't start a replay that this call didn't pause.
        if (clock && clock->IsActive() && clock->GetState() != 1) {
            clock->Pause();
            paused = true;
        }
    }
    SimulationLock lock;
    if (lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
        PlotGLPlotNextCamera(model.GetPlotManagerIndex(), plotId);
    } else if (!paused || !lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
        return;
    }
    // The clock is fetched again, since the lock was released in between and the earlier pointer
    // may no longer hold.
    if (PlaybackClock* clock = paused ? model.replay.GetClock() : nullptr) clock->Play();

}

void ModelAnimations::ActivateD3DPlot(int, int) {
    SimulationLock lock;
    lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
}

// ---- The model thread's plot and 3D messages ----

void ModelAnimations::OnDrawPoint(WPARAM wParam, LPARAM lParam) {
    if (drawPointBusy.exchange(1)) return;
    SimulationLock lock;
    if (lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw))
        if (PlotManager* manager = AnimationManagerOf(model))
            manager->SetPlaybackPosition(static_cast<int>(wParam), static_cast<int>(lParam));
    // Cleared also when the lock timed out; otherwise every later position message would be
    // dropped by the test at the top. Messages that arrive while one is being handled are
    // discarded, not queued.
    drawPointBusy.store(0);
}

void ModelAnimations::OnCreatePNGFromGLPlot(WPARAM wParam, LPARAM) {
    // A copy is taken up front, so a new request set during the writing can't mix its name and
    // sizes with this one. An empty file name is passed on as null.
    const PendingImageRequest request = GetPendingImageRequest();
    {
        SimulationLock lock;
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return;
        PlotManagerWriteBitmap(model.GetPlotManagerIndex(), -1, static_cast<int>(wParam),
                               request.fileName.IsEmpty() ? nullptr : request.fileName.GetString(), request.width,
                               request.height, request.resolution);
    }
    // The lock is already released here, so other threads can use the model during this 400 ms
    // pause.
    Sleep(400);
}

void ModelAnimations::OnRegisterGLWindowHandle(WPARAM wParam, LPARAM) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    model.Windows().MakeSceneMoveHandler();
    const MyString scenery = GetPendingScenery();
    if (!scenery.IsEmpty()) {
        Plot* plot = PlotManagerGetGLPlot(model.GetPlotManagerIndex(), static_cast<int>(wParam));
        if (!UpdateGLPlotFromNewScenery(scenery) && plot && LoadSceneryIntoGLPlot(plot, scenery, 0))
            SetPendingScenery(MyString());
    }
    // Released before the handshake is cleared, so a thread that was waiting on it can get the
    // lock at once.
    lock.Unlock();
    model.replay.StepHandshake().store(0);
}

// A plotId of -1 redraws every GL plot, any other value just that one. An id that is unknown or
// belongs to another kind of plot draws nothing, yet the experiment is still marked as changed.
void ModelAnimations::RedrawGLPlots(int plotId) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
        model.replay.StepHandshake().store(0);
        return;
    }
    PlotManager* manager = AnimationManagerOf(model);
    if (!manager) return;
    if (plotId == -1) {
        MyArray<Plot*> plots;
        manager->GetPlotsOfType(plots, kGLPlotType);
        for (int i = 0; i < plots.GetCount(); ++i) plots[i]->Draw(nullptr, nullptr, 1);
    } else if (Plot* plot = manager->GetPlotById(plotId); plot && plot->AsGLPlot()) {
        plot->Draw(nullptr, nullptr, 1);
    }
    model.Experiment().SetDirty();
}

// The last step of CloseGLPlot: wParam carries the plot id it posted.
void ModelAnimations::OnGLClearPlot(WPARAM wParam, LPARAM) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    PlotManagerClearGLPlot(model.GetPlotManagerIndex(), static_cast<int>(wParam));
}

// Applies the move stored by D3DPlotLeftMouseMove. The message itself carries no data, so the
// request is copied out under animationMutex, and drawing happens after that mutex is free.
void ModelAnimations::OnGLLeftMouseMove(WPARAM, LPARAM) {
    SimulationLock lock;
    if (model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) {
        MouseRequest request;
        {
            std::lock_guard<std::mutex> guard(animationMutex);
            request = mouseRequest;
        }
        Plot* plot = PlotManagerGetGLPlot(model.GetPlotManagerIndex(), request.plotId);
        if (plot && model.Windows().MoveSceneSelection(plot, request.a, request.b)) plot->Draw(nullptr, nullptr, 1);
    }
    // The poster's wait ends whether or not anything moved.
    model.replay.StepHandshake().store(0);
    // The scene-move handler is made once the poster no longer waits.
    model.Windows().MakeSceneMoveHandler();
}

// Both flags, the step handshake and pendingMouse, are cleared on each way out, including a failed
// lock, because waiting threads poll them.
void ModelAnimations::OnGLLeftMouseDownMove(WPARAM, LPARAM) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) {
        model.replay.StepHandshake().store(0);
        pendingMouse.store(0);
        return;
    }
    MouseRequest request;
    {
        std::lock_guard<std::mutex> guard(animationMutex);
        request = mouseRequest;
    }
    Plot* plot = PlotManagerGetGLPlot(model.GetPlotManagerIndex(), request.plotId);
    ModelWindows& windows = model.Windows();
    int moveSetting = 0;
    const ModelWindows::SceneMouseTarget target =
        plot ? windows.SceneMouseDialog(plot, &moveSetting) : ModelWindows::SceneMouseTarget::kNone;
    const bool open = target == ModelWindows::SceneMouseTarget::kOpenDialog;
    if (target != ModelWindows::SceneMouseTarget::kNone) {
        // The last argument is the inverse of moveSetting: 0 gives 1 and anything else gives 0.
        plot->OnSceneCommand3D(request.a, request.b, request.c, request.d, moveSetting == 0 ? 1 : 0);
        if (!open) plot->Draw(nullptr, nullptr, 1);
    }
    model.replay.StepHandshake().store(0);
    pendingMouse.store(0);
    lock.Unlock();
    // With an open dialog the refresh replaces the direct drawing above, and it runs once the
    // simulation lock has been released.
    if (open) windows.RefreshGLPlotDialog();
    windows.MakeSceneMoveHandler();
}

// The slot isn't range-checked; the slots in use here are 0 to 3.
MyString ModelAnimations::GetClosedAnimation(int slot) const {
    std::lock_guard<std::mutex> guard(animationMutex);
    return closedAnimation[slot];
}

void ModelAnimations::ForgetClosedAnimation(int slot) {
    std::lock_guard<std::mutex> guard(animationMutex);
    closedAnimation[slot].Empty();
}

// Returns 1 when the message was posted, which doesn't mean that the dialog has closed.
// WaitForPlotDialogToClose polls for that.
int ModelAnimations::CloseGLPlotDialogFor(int plotId) {
    return model.PostWithRetries(ModelMessageId(ModelMessage::CloseGLPlotSpecsDialog), static_cast<WPARAM>(plotId), 0, 0)
               ? 1
               : 0;
}

// Image requests have a mutex of their own, so they neither wait for nor block the closed-plot and
// scenery state. The request is replaced as a whole, and a second one set before the first is
// handled overwrites it.
void ModelAnimations::SetPendingImageRequest(const PendingImageRequest& request) {
    std::lock_guard<std::mutex> guard(imageRequestMutex);
    imageRequest = request;
}

PendingImageRequest ModelAnimations::GetPendingImageRequest() const {
    std::lock_guard<std::mutex> guard(imageRequestMutex);
    return imageRequest;
}

void ModelAnimations::D3DPlotLeftMouseDownMove(int plotId, int x, int y, int flag1, int flag2) {
    SimulationLock lock;
    const bool held = model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock) != 0;
    PlotManager* manager = AnimationManagerOf(model);
    Plot* plot = manager ? manager->GetPlotById(plotId) : nullptr;
    if (!plot || !plot->AsGLPlot()) return;
    // Without an open 3D plot dialog (the model thread's) the drag turns the
    // view at once; while a run holds the model this is how the view turns.
    plot->OnMouseMove3D(x, y, flag1, flag2);
    if (!held) model.Experiment().SetDirty();
    // OnGLLeftMouseDownMove takes the simulation lock before it clears pendingMouse, so waiting
    // with the lock held would keep it from finishing. The wait ends after 200 yields at the
    // latest.
    if (held) lock.Unlock();
    for (int i = 0; i < 200 && pendingMouse.load(); ++i) Sleep(0);
    pendingMouse.store(0);
}

// ---- The model's handlers ----

void Model::OnDrawPoint(WPARAM wParam, LPARAM lParam) { animations.OnDrawPoint(wParam, lParam); }
// These forwarders pass the message parameters on unchanged and take no lock; locking is left to
// the handlers in ModelAnimations.
void Model::OnCreatePNGFromGLPlot(WPARAM wParam, LPARAM lParam) { animations.OnCreatePNGFromGLPlot(wParam, lParam); }
void Model::OnGLClearPlot(WPARAM wParam, LPARAM lParam) { animations.OnGLClearPlot(wParam, lParam); }
void Model::OnGLLeftMouseMove(WPARAM wParam, LPARAM lParam) { animations.OnGLLeftMouseMove(wParam, lParam); }
void Model::OnGLLeftMouseDownMove(WPARAM wParam, LPARAM lParam) { animations.OnGLLeftMouseDownMove(wParam, lParam); }
void Model::OnRegisterGLWindowHandle(WPARAM wParam, LPARAM lParam) { animations.OnRegisterGLWindowHandle(wParam, lParam); }
void Model::OnCreateAnimationVideo(WPARAM wParam, LPARAM lParam) { animations.OnCreateAnimationVideo(wParam, lParam); }
void Model::OnRayTraceScenery(WPARAM wParam, LPARAM lParam) { animations.OnRayTraceScenery(wParam, lParam); }
void Model::OnD3DPlotSpecsDialog(WPARAM wParam, LPARAM lParam) { animations.OnD3DPlotSpecsDialog(wParam, lParam); }
void Model::OnCloseD3DPlotSpecsDialog(WPARAM wParam, LPARAM lParam) { animations.OnCloseD3DPlotSpecsDialog(wParam, lParam); }
void Model::OnGLPlotSpecsDialog(WPARAM wParam, LPARAM lParam) { animations.OnGLPlotSpecsDialog(wParam, lParam); }
void Model::OnCloseGLPlotSpecsDialog(WPARAM wParam, LPARAM lParam) { animations.OnCloseGLPlotSpecsDialog(wParam, lParam); }
void Model::OnAnimationPlaybackDialog(WPARAM wParam, LPARAM lParam) { animations.OnAnimationPlaybackDialog(wParam, lParam); }
void Model::OnCloseAnimationPlaybackDialog(WPARAM wParam, LPARAM lParam) { animations.OnCloseAnimationPlaybackDialog(wParam, lParam); }
