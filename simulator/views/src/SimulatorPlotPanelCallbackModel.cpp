// The model's plot panel callback: each request of a plot panel window
// carried out on the model, under the simulation lock where it touches the
// plots.

#include "views/SimulatorPlotPanelCallbackModel.h"

#include "app/BrickGame.h"
#include "base/SimulatorLanguage.h"
#include "dialogs/GetNameDialog.h"
#include "experiments/ExperimentFile.h"
#include "foundation/PathHelpers.h"
#include "model/ExportData.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/ModelServices.h"
#include "model/SimulationLock.h"
#include "platform/msgbox.h"
#include "platform/thread.h"
#include "plot/Axis.h"
#include "plot/Curve.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotMetaFile.h"
#include "plot/PlotPanel.h"
#include "plot/PlotPictures.h"
#include "views/ModelViews.h"

namespace {

// The word of the rename dialogs that starts the hidden game instead.
constexpr const wchar_t* kBrickGameWord = L"qkgari";

// Whether a file name's extension is one of the data files' ("csv", "n"),
// in any case.
bool IsDataFileName(const wchar_t* name) {
    MyString extension;
    GetPathExtension(name, extension);
    return extension.CompareNoCase(L"csv") == 0 || extension.CompareNoCase(L"n") == 0;
}

// Takes the manager unchecked: a null manager or an unknown id ends in a null result, which the
// callers treat as nothing to do. They can therefore pass GetPlotManager's result straight in.
GraphPlot* GraphPlotOf(PlotManager* manager, int plotId) {
    return ToGraphPlot(manager ? manager->GetPlotById(plotId) : nullptr);
}

// False for a missing manager or plot as well, so a false answer does not mean that the plot is a
// graph plot. ClosePlotDialogs relies on this for its third case.
bool IsGLPlot(PlotManager* manager, int plotId) {
    Plot* plot = manager ? manager->GetPlotById(plotId) : nullptr;
    return plot && plot->AsGLPlot();
}

}  // namespace

// ---- Changes seen by the other panel windows ----

void SimulatorPlotPanelCallbackModel::PlotWindowChanged(SimulatorPlotPanel* panel, MyArray<int>* plotIds) {
    // The pointer is read once into a local, here and in the other methods, so that the null test
    // and the calls after it use the same model even if the member changes in between.
    Model* const m = model.load();
    // Refreshing the windows can report a change again and come back here. The flag ends that
    // recursion at its first level; an early return added between setting and clearing it would
    // block later refreshes.
    if (!m || propagating) return;
    propagating = true;
    if (ModelViews* views = ViewsOf(*m)) views->RefreshPlotWindowsForIds(panel, plotIds);
    propagating = false;
}

void SimulatorPlotPanelCallbackModel::DrawPlotPanel(int panelId) {
    Model* const m = model.load();
    // A null model gives null views, so one test covers both. The zoom and move methods below use
    // the same form.
    if (ModelViews* views = m ? ViewsOf(*m) : nullptr) views->DrawPlotPanel(panelId, 1);
}

// The kind of plot decides which dialog is posted. curveId and mode matter for graph plots alone,
// and an id that belongs to neither kind opens nothing.
void SimulatorPlotPanelCallbackModel::OpenPlotSpecsDialog(int plotId, int curveId, int mode) {
    Model* const m = model.load();
    if (!m) return;
    PlotManager* manager = GetPlotManager(m->GetPlotManagerIndex());
    if (GraphPlot* graph = GraphPlotOf(manager, plotId)) {
        m->Plots().PostPlotSpecsDialog(graph, curveId, mode);
    } else if (manager && IsGLPlot(manager, plotId)) {
        m->Plots().PostGLPlotSpecsDialog(manager->GetPlotById(plotId));
    }
}

// Answers from the type code alone, so it gives the same result with no model attached.
bool SimulatorPlotPanelCallbackModel::IsActionAvailable(int typeCode) {
    return typeCode == 0 || typeCode == 1 || typeCode == 2 || typeCode == 7 || typeCode == 14;
}

// Returns what the chosen creator returns. -1 stands both for a missing model and for a type code
// without a creator here.
int SimulatorPlotPanelCallbackModel::CreatePlot(int typeCode, int panelId) {
    Model* const m = model.load();
    if (!m) return -1;
    switch (typeCode) {
        case 0: return m->Plots().PlotInterestingVariables(panelId);
        case 2: return m->Animations().CreateGLPlot(panelId);
        case 7: return m->Plots().CreateFFTPlot(panelId);
        default: return -1;
    }
}

// ---- Renaming ----

bool SimulatorPlotPanelCallbackModel::AskName(const wchar_t* given, const wchar_t* prompt, MyString& name) {
    // A name handed in skips the dialog, so a caller with a ready name renames without asking.
    // Null and an empty text both lead to the dialog.
    if (given && *given) {
        name.AssignWide(given);
    } else {
        if (!AskNameInDialog(MyString(prompt), name, nullptr)) return false;
    }
    // A name handed in is not empty at this point, so this catches a dialog confirmed with an
    // empty field.
    if (name.IsEmpty()) {
        MessageBox(nullptr, SimulatorMessage(L"NoValidName", L"Not a valid name").c_str(),
                    SimulatorMessage(L"IDS_VELTRA_ERROR_STRING", L"Veltra Error").c_str(), MB_OK);
        return false;
    }
    // Applies to a name handed in as well as to a typed one, in any mix of upper and lower case.
    // The false result keeps the word from becoming a name.
    if (name.CompareNoCase(kBrickGameWord) == 0) {
        RunBrickGame();
        return false;
    }
    return true;
}

void SimulatorPlotPanelCallbackModel::RenamePlotWindow(int panelId, const wchar_t* name) {
    Model* const m = model.load();
    if (!m) return;
    PlotManager* manager = GetPlotManager(m->GetPlotManagerIndex());
    // This first lookup checks the id before the person is asked and supplies the present name.
    // Its pointer is not used after the dialog.
    PlotPanel* panel = manager ? manager->GetPlotPanelById(panelId) : nullptr;
    if (!panel) return;
    MyString text;
    panel->GetName(text);
    if (!AskName(name, L"Give the new name for the Window", text)) return;
    // The dialog ran without the lock: the panel is looked up again.
    manager = GetPlotManager(m->GetPlotManagerIndex());
    panel = manager ? manager->GetPlotPanelById(panelId) : nullptr;
    if (!panel) return;
    panel->SetName(text.GetString());
    m->Experiment().SetDirty();
    // There is no source panel to pass on and no list of plots, as the change concerns the window
    // itself. It comes last, after the new name is set.
    PlotWindowChanged(nullptr, nullptr);
}

void SimulatorPlotPanelCallbackModel::RenamePlot(int plotId, const wchar_t* name) {
    Model* const m = model.load();
    if (!m) return;
    PlotManager* manager = GetPlotManager(m->GetPlotManagerIndex());
    Plot* plot = manager ? manager->GetPlotById(plotId) : nullptr;
    if (!plot) return;
    MyString text;
    plot->GetTitle(text);
    if (!AskName(name, L"Give the new name for the Window", text)) return;
    // While the dialog was open the plot may have been deleted, so manager and plot are fetched
    // anew by id. The pointers from before the dialog must not be used below.
    manager = GetPlotManager(m->GetPlotManagerIndex());
    plot = manager ? manager->GetPlotById(plotId) : nullptr;
    if (!plot) return;
    plot->SetTitle(text);
    // A plot need not belong to a panel; the title is set and reported in either case.
    if (PlotPanel* panel = plot->GetPlotPanel()) {
        panel->ResetToggleState();
        panel->SynchronizeXAxes(plotId);
    }
    m->Experiment().SetDirty();
    // The list names the one plot that changed, where RenamePlotWindow passes none.
    MyArray<int> ids;
    ids.Add(plotId);
    PlotWindowChanged(nullptr, &ids);
}

// The text a person sees for the curve is the label of its Y axis. Both the name shown and the
// name stored go through that axis, and the Curve object itself is not written to.
void SimulatorPlotPanelCallbackModel::RenameCurve(int plotId, int curveId, const wchar_t* name) {
    Model* const m = model.load();
    if (!m) return;
    GraphPlot* graph = GraphPlotOf(GetPlotManager(m->GetPlotManagerIndex()), plotId);
    Curve* curve = graph ? graph->GetCurveById(curveId) : nullptr;
    Axis* axis = graph ? graph->GetYAxisOfCurve(curveId, 1) : nullptr;
    if (!curve || !axis) return;
    MyString text;
    curve->GetDisplayName(axis, text, 0);
    if (!AskName(name, L"Give the new name for the Curve", text)) return;
    graph = GraphPlotOf(GetPlotManager(m->GetPlotManagerIndex()), plotId);
    // The curve is looked up again just to learn whether it still exists; what is needed from here
    // on is its axis.
    axis = graph && graph->GetCurveById(curveId) ? graph->GetYAxisOfCurve(curveId, 1) : nullptr;
    // An axis that was found implies a graph that was found, so graph is used below without a test
    // of its own.
    if (!axis) return;
    axis->SetLabel(text.GetString());
    if (PlotPanel* panel = graph->GetPlotPanel()) {
        panel->ResetToggleState();
        panel->SynchronizeXAxes(plotId);
    }
    m->Experiment().SetDirty();
    MyArray<int> ids;
    ids.Add(plotId);
    PlotWindowChanged(nullptr, &ids);
}

// ---- Values, analysis and the mouse ----

void SimulatorPlotPanelCallbackModel::ShowNumericalValues(int plotId) {
    Model* const m = model.load();
    if (!m) return;
    GraphPlot* graph = GraphPlotOf(GetPlotManager(m->GetPlotManagerIndex()), plotId);
    if (!graph) return;
    // The service is an entry in a table and may be unset; the request then does nothing.
    // activateFromClickedPoint further down is treated the same way.
    if (auto cross = GetModelServices().drawNumericalValuesCross)
        cross(m->GetModelIndex(), graph->GetWindowHandle(), plotId, -1, -1);
}

void SimulatorPlotPanelCallbackModel::FastFourierAnalysis(int plotId) {
    Model* const m = model.load();
    if (!m) return;
    GraphPlot* graph = GraphPlotOf(GetPlotManager(m->GetPlotManagerIndex()), plotId);
    // A plot that sits in no panel is not analysed, and neither is a GL plot, for which graph is
    // null.
    if (graph && graph->GetPlotPanel()) m->DoFastFourierAnalysis(plotId);
}

void SimulatorPlotPanelCallbackModel::ActivateFromClickedPoint(int plotId, int x, int y) {
    Model* const m = model.load();
    if (!m) return;
    GraphPlot* graph = GraphPlotOf(GetPlotManager(m->GetPlotManagerIndex()), plotId);
    if (!graph) return;
    if (auto activate = GetModelServices().activateFromClickedPoint)
        activate(graph->GetWindowHandle(), x, y, plotId, m->GetModelIndex());
}

void SimulatorPlotPanelCallbackModel::ForwardMouseMessage(int plotId, int, int, int, int) {
    Model* const m = model.load();
    if (!m || !IsGLPlot(GetPlotManager(m->GetPlotManagerIndex()), plotId)) return;
    // A pick in a 3D animation goes to the model's open 3D plot dialog,
    // which the model thread owns; without one there is nobody to tell.
    SimulationLock lock;
    m->TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock);
}

void SimulatorPlotPanelCallbackModel::ShowPlotValuesAt(int plotId, int x, int y) {
    Model* const m = model.load();
    if (m) m->Plots().ShowPlotValuesAt(plotId, x, y);
}

void SimulatorPlotPanelCallbackModel::D3DPlotMouseDownMove(int plotId, int x, int y, int control, int shift) {
    Model* const m = model.load();
    if (!m || !IsGLPlot(GetPlotManager(m->GetPlotManagerIndex()), plotId)) return;
    // control and shift are reduced to 0 or 1, so a caller may pass raw key flags: an 8 arrives as
    // 1.
    m->Animations().D3DPlotLeftMouseDownMove(plotId, x, y, control ? 1 : 0, shift ? 1 : 0);
}

void SimulatorPlotPanelCallbackModel::D3DPlotMouseMove(int plotId, int x, int y, int control, int shift) {
    Model* const m = model.load();
    if (!m) return;
    SimulationLock lock;
    if (!m->TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) {
        m->Animations().PendingMouse().store(0);
        return;
    }
    // A plain move turns nothing; it reaches a GL plot only through its
    // open dialog, which the model thread owns.
    (void)plotId, (void)x, (void)y, (void)control, (void)shift;
}

// ---- Pictures, files and printing ----

void SimulatorPlotPanelCallbackModel::CopyPlotToClipboard(int plotId, int resolution) {
    Model* const m = model.load();
    if (!m) return;
    SimulationLock lock;
    // Waits for a running step to let go of the plots, up to kLockTimeoutRun. If the lock is not
    // obtained, nothing is copied and no message appears. The lock is released when the local
    // object goes out of scope, on each way out of the method.
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    PlotManagerCopyPlotToClipboard(m->GetPlotManagerIndex(), plotId, nullptr, resolution);
}

void SimulatorPlotPanelCallbackModel::CopyPlotWindowToClipboard(int panelId, int resolution) {
    Model* const m = model.load();
    if (!m) return;
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    PlotManagerCopyPlotWindowToClipboard(m->GetPlotManagerIndex(), panelId, nullptr, resolution);
}

// A graph plot is written right here under the lock. A GL plot is handed to the model thread, so
// for it the method returns before the picture has to exist.
void SimulatorPlotPanelCallbackModel::CreatePNGFromGLPlot(int plotId, int resolution) {
    Model* const m = model.load();
    if (!m) return;
    const int handle = m->GetPlotManagerIndex();
    PlotManager* manager = GetPlotManager(handle);
    if (!manager || !manager->GetPlotById(plotId)) return;
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    if (GraphPlotOf(manager, plotId)) {
        // The picture functions take a panel id and a plot id, and -1 marks the one not meant.
        // Here the plot is meant, in CreateBitmapFromPlotWindow the panel.
        PlotManagerWriteBitmap(handle, -1, plotId, nullptr, -1, -1, resolution);
    } else if (IsGLPlot(manager, plotId)) {
        // The scene is drawn on the model thread, which the request goes to.
        PendingImageRequest request;
        request.resolution = resolution;
        // The request is stored before the message is posted, since the message carries the plot
        // id alone and the model thread could handle it at once. In the other order it might miss
        // the resolution.
        m->Animations().SetPendingImageRequest(request);
        m->PostWithRetries(ModelMessageId(ModelMessage::CreatePNGFromGLPlot), static_cast<WPARAM>(plotId), 0, 0);
    }
}

void SimulatorPlotPanelCallbackModel::CreateBitmapFromPlotWindow(int panelId, int resolution) {
    Model* const m = model.load();
    if (!m) return;
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    PlotManagerWriteBitmap(m->GetPlotManagerIndex(), panelId, -1, nullptr, -1, -1, resolution);
}

void SimulatorPlotPanelCallbackModel::WritePlotPointsToFile(int id, int scope) {
    Model* const m = model.load();
    if (m) m->Plots().WritePlotPointsToFile(MyString(), id, scope, 1);
}

void SimulatorPlotPanelCallbackModel::OpenDroppedFile(const wchar_t* fileName) {
    Model* const m = model.load();
    if (!m || !fileName || !*fileName) return;
    // "run.CSV" is read as data into the model, while "run.vmx" or a name without an extension is
    // opened as an experiment.
    if (IsDataFileName(fileName)) {
        // The export class also reads; the file name has to be set before ReadData.
        ExportData import(m);
        import.SetReadFileName(MyString(fileName));
        import.ReadData();
        return;
    }
    // Experiment files ("exp", "vmx", "tmp") and every other name.
    ExperimentFile(*m).OpenExperimentFile(MyString(fileName), 1, 1);
}

void SimulatorPlotPanelCallbackModel::PrintPlot(int plotId) {
    Model* const m = model.load();
    // Same convention as for the pictures: -1 for the panel and a real plot id print a single
    // plot, the reverse in PrintPlotWindow prints the window.
    if (m) PlotManagerPrint(m->GetPlotManagerIndex(), -1, plotId, nullptr);
}

void SimulatorPlotPanelCallbackModel::PrintPlotWindow(int panelId) {
    Model* const m = model.load();
    if (m) PlotManagerPrint(m->GetPlotManagerIndex(), panelId, -1, nullptr);
}

// ---- Runs ----

void SimulatorPlotPanelCallbackModel::RequestStartSimulation() {
    Model* const m = model.load();
    // The start is asked of the host and not carried out here; a return from this method does not
    // mean that a run has begun. Stopping works the same way.
    if (m) m->Scripting().AskHostToStartSimulation();
}

void SimulatorPlotPanelCallbackModel::RequestStopSimulation() {
    Model* const m = model.load();
    if (m) m->Scripting().AskHostToStopSimulation();
}

void SimulatorPlotPanelCallbackModel::ClearRuns() {
    Model* const m = model.load();
    if (!m) return;
    SimulationLock lock;
    // Unlike the picture methods this one does not wait for a run to finish: a busy model refuses,
    // the log says why, and the runs stay as they are.
    if (!m->TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) {
        m->GetLog().LogError(SimulatorMessage(L"SimulationStillRunningStopFirst",
                                         L"Simulation Still running: Stop simulation first.")
                            .c_str());
        return;
    }
    // The run is ended before its data is cleared, and the model is marked as not initialized
    // afterwards. The plots, the replay clock and the open dialogs follow, all under the same
    // lock, so that no run can start between the steps.
    m->EndRunAndResetSimulator();
    m->ClearVariableRuns();
    m->SetNotInitialized();
    PlotManagerClearAllRuns(m->GetPlotManagerIndex());
    // The replay clock binds to what is left: no times.
    m->Replay().DropClockTimes();
    m->Windows().UpdateOpenDialogs(true);
    // The lock is given back before the redraw is posted, so the thread that handles the message
    // does not have to wait for this method to end.
    lock.Unlock();
    m->PostWithRetries(ModelMessageId(ModelMessage::PlotManagerDraw), 0, 0, 0);
}

// The plot id is ignored: the model's data is resampled as a whole, whichever plot the request
// came from.
void SimulatorPlotPanelCallbackModel::ResamplePlot(int) {
    Model* const m = model.load();
    if (m) m->ResampleData();
}

void SimulatorPlotPanelCallbackModel::ReOrderCurves(int plotId) {
    Model* const m = model.load();
    if (!m) return;
    GraphPlot* graph = GraphPlotOf(GetPlotManager(m->GetPlotManagerIndex()), plotId);
    // Views are looked up just for a graph plot; a GL plot or an unknown id ends here without
    // effect.
    if (ModelViews* views = graph ? ViewsOf(*m) : nullptr) views->ReOrderCurves(graph);
}

// ---- Zoom, pan and legend drags ----

void SimulatorPlotPanelCallbackModel::PlotClick(int plotId, int dx, int dy) {
    Model* const m = model.load();
    if (m) m->Plots().PlotClick(plotId, dx, dy);
}

void SimulatorPlotPanelCallbackModel::SetPlotRange(int panelId, int plotId, int x, int y, int dx, int dy) {
    Model* const m = model.load();
    if (m) m->Plots().SetPlotRange(panelId, plotId, x, y, dx, dy);
}

void SimulatorPlotPanelCallbackModel::ZoomInArea(MyRect* rect, int plotId) {
    Model* const m = model.load();
    ModelViews* views = m ? ViewsOf(*m) : nullptr;
    // A null rectangle is ignored and does not mean the whole plot. The request without an area is
    // ZoomIn, which passes -1 for all four edges.
    if (!views || !rect) return;
    views->ZoomInArea(plotId, static_cast<int>(rect->left), static_cast<int>(rect->top), static_cast<int>(rect->right),
                      static_cast<int>(rect->bottom));
}

void SimulatorPlotPanelCallbackModel::ZoomIn(int plotId) {
    Model* const m = model.load();
    if (ModelViews* views = m ? ViewsOf(*m) : nullptr) views->ZoomInArea(plotId, -1, -1, -1, -1);
}

void SimulatorPlotPanelCallbackModel::ZoomOut(int plotId) {
    Model* const m = model.load();
    if (ModelViews* views = m ? ViewsOf(*m) : nullptr) views->ZoomOut(plotId);
}

void SimulatorPlotPanelCallbackModel::ZoomNormal(int plotId) {
    Model* const m = model.load();
    if (ModelViews* views = m ? ViewsOf(*m) : nullptr) views->ZoomNormal(plotId);
}

void SimulatorPlotPanelCallbackModel::RaytracePlot(int plotId) {
    Model* const m = model.load();
    if (m) m->Animations().RaytracePlot(plotId);
}

// ---- Replay ----

void SimulatorPlotPanelCallbackModel::HandshakeRequest(ModelMessage message) {
    Model* const m = model.load();
    if (!m) return;
    {
        SimulationLock lock;
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
        // The flag is raised before the message goes out. Raised afterwards, it could overwrite
        // the model thread's clearing, and the wait below would run its full length for a request
        // already taken.
        m->Replay().StepHandshake().store(1);
        m->PostWithRetries(ModelMessageId(message), 0, 0, 0);
    }
    // The model thread clears the flag once it took the request; the wait
    // holds no lock, so that thread can take it.
    for (int i = 0; i < 20 && m->Replay().StepHandshake().load() == 1; ++i) Sleep(10);
    // Also lowers the flag after a wait that ran out, so that it does not stay raised for a
    // request nobody took.
    m->Replay().StepHandshake().store(0);
}

void SimulatorPlotPanelCallbackModel::ReplayLeftButton() { HandshakeRequest(ModelMessage::ReplayRTLeftButton); }

void SimulatorPlotPanelCallbackModel::ReplayStepBackwardButton() {
    HandshakeRequest(ModelMessage::ReplayRTStepBackwardButton);
}

void SimulatorPlotPanelCallbackModel::ReplayStepForwardButton() {
    HandshakeRequest(ModelMessage::ReplayRTStepForwardButton);
}

void SimulatorPlotPanelCallbackModel::ReplayPlayButton() {
    Model* const m = model.load();
    if (!m) return;
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    const UINT message = ModelMessageId(ModelMessage::ReplayRealTimeSimulation);
    // The usual case ends here. If posting fails, up to five more tries follow, each after a pause
    // of 100 ms, so the button gives up after roughly half a second plus the time spent on locks
    // and posts.
    if (m->PostWithRetries(message, 0, 0, 0)) return;
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Each retry pauses without the lock.
        lock.Unlock();
        Sleep(100);
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
        if (m->PostWithRetries(message, 0, 0, 0)) return;
    }
}

void SimulatorPlotPanelCallbackModel::RedrawGLPlots(int plotId) {
    Model* const m = model.load();
    if (m) m->Animations().RedrawGLPlots(plotId);
}

bool SimulatorPlotPanelCallbackModel::IsSimulationBusy() {
    Model* const m = model.load();
    // Takes no lock, so the question does not have to wait for the run it asks about. Without a
    // model the answer is not busy.
    return m && m->IsBusy();
}

void SimulatorPlotPanelCallbackModel::ReplaySliderMoved(double position) {
    Model* const m = model.load();
    if (!m) return;
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    ReplayControlsState state;
    // This first call serves as a test: without a controls state there is no position to move, and
    // the slider is ignored.
    if (!m->Replay().GetControlsState(state)) return;
    m->Replay().SetClockPosition(position);
    // Read again after the move, because sampleIndex must belong to the new position. With the
    // state from the first call the posted DrawPoint would mark the sample the clock stood at
    // before.
    m->Replay().GetControlsState(state);
    m->PostWithRetries(ModelMessageId(ModelMessage::DrawPoint), 0, static_cast<LPARAM>(state.sampleIndex), 0);
    if (ModelViews* views = ViewsOf(*m)) views->RefreshReplayControls();
}

void SimulatorPlotPanelCallbackModel::SetReplaySpeed(double factor) {
    Model* const m = model.load();
    if (!m) return;
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    // Changes the speed of the replay clock under the lock and posts nothing: neither a redraw nor
    // a refresh of the controls follows from here.
    m->Replay().SetClockSpeed(factor);
}

// ---- Dialogs and arrangement ----

void SimulatorPlotPanelCallbackModel::ClosePlotDialogs(int plotId) {
    Model* const m = model.load();
    if (!m) return;
    PlotManager* manager = GetPlotManager(m->GetPlotManagerIndex());
    ModelViews* views = ViewsOf(*m);
    // Three cases: a graph plot closes its properties dialog, a GL plot its own kind of dialog,
    // and an id that is neither, such as that of a plot already deleted, goes on as -1 to both
    // kinds.
    if (GraphPlotOf(manager, plotId)) {
        if (views) views->ClosePlotPropertiesFor(plotId);
    } else if (IsGLPlot(manager, plotId)) {
        m->Animations().CloseGLPlotDialogFor(plotId);
    } else {
        if (views) views->ClosePlotPropertiesFor(-1);
        m->Animations().CloseGLPlotDialogFor(-1);
    }
}

void SimulatorPlotPanelCallbackModel::MoveCurve(int sourcePlotId, int sourcePosition, int destinationPlotId,
                                                int destinationPosition) {
    Model* const m = model.load();
    // Moves with a free destination go through the views. The one-step moves up and down further
    // below go to the model's Plots() instead.
    if (ModelViews* views = m ? ViewsOf(*m) : nullptr)
        views->MoveCurve(sourcePlotId, sourcePosition, destinationPlotId, destinationPosition);
}

void SimulatorPlotPanelCallbackModel::MovePlot(int plotId, int destinationPanelId, int targetPlotId) {
    Model* const m = model.load();
    if (ModelViews* views = m ? ViewsOf(*m) : nullptr) views->MovePlotToPanel(plotId, destinationPanelId, targetPlotId);
}

void SimulatorPlotPanelCallbackModel::SetPlotPanelFullScreen(int panelId, int mode) {
    Model* const m = model.load();
    if (m) m->Dialogs().SetPlotPanelFullScreen(panelId, mode);
}

void SimulatorPlotPanelCallbackModel::MoveCurveUp(int plotId, int curveIndex) {
    Model* const m = model.load();
    if (m) m->Plots().MoveCurveUp(plotId, curveIndex);
}

void SimulatorPlotPanelCallbackModel::MoveCurveDown(int plotId, int curveIndex) {
    Model* const m = model.load();
    if (m) m->Plots().MoveCurveDown(plotId, curveIndex);
}

// The plot id comes first here and the panel id second, while SetPlotRange has them the other way
// round. Both are plain ints, so the compiler does not notice a swap.
void SimulatorPlotPanelCallbackModel::MovePlotUp(int plotId, int panelId) {
    Model* const m = model.load();
    if (m) m->Plots().MovePlotUp(plotId, panelId);
}

void SimulatorPlotPanelCallbackModel::MovePlotDown(int plotId, int panelId) {
    Model* const m = model.load();
    if (m) m->Plots().MovePlotDown(plotId, panelId);
}
