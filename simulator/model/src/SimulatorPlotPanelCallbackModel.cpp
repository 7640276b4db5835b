// The model's plot panel callback: each request of a plot panel window
// carried out on the model, under the simulation lock where it touches the
// plots.

#include "model/SimulatorPlotPanelCallbackModel.h"

#include "base/SimulatorLanguage.h"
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

namespace {

// The word of the rename dialogs that starts the hidden game instead.
constexpr const wchar_t* kBrickGameWord = L"qkgari";

// Whether a file name's extension is one of the data files' ("csv", "n"),
// in any case.
bool IsDataFileName(const wchar_t* name) {
    MyString extension;
    GetPathExtension(name, extension);
    // The comparison has no leading dot, so it relies on GetPathExtension giving the bare
    // extension. With that, "run.CSV" and "run.n" count as data files and "run.vmx" does not.
    return extension.CompareNoCase(L"csv") == 0 || extension.CompareNoCase(L"n") == 0;
}

// Callers pass the result of GetPlotManager unchecked: a missing manager becomes a null plot here.
// They take a null result as "no graph plot with this id" and then do nothing or try IsGLPlot.
GraphPlot* GraphPlotOf(PlotManager* manager, int plotId) {
    return ToGraphPlot(manager ? manager->GetPlotById(plotId) : nullptr);
}

// False for a missing manager and for an unknown id as well as for another kind of plot, so a
// false answer does not prove that the plot exists.
bool IsGLPlot(PlotManager* manager, int plotId) {
    Plot* plot = manager ? manager->GetPlotById(plotId) : nullptr;
    return plot && plot->AsGLPlot();
}

}  // namespace

// ---- Changes seen by the other panel windows ----

void SimulatorPlotPanelCallbackModel::PlotWindowChanged(SimulatorPlotPanel* panel, MyArray<int>* plotIds) {
    // The propagating flag breaks a loop: refreshing the other windows may report a change again,
    // and that nested call returns here instead of starting another round. The flag must be
    // cleared after the refresh, or later changes would no longer reach the other windows.
    if (!model || propagating) return;
    propagating = true;
    model.load()->RefreshPlotWindowsForIds(panel, plotIds);
    propagating = false;
}

void SimulatorPlotPanelCallbackModel::DrawPlotPanel(int panelId) {
    if (model) model.load()->DrawPlotPanel(panelId, 1);
}

// Picks the dialog by the kind of plot and leaves the opening to a posted request. The curve and
// the mode matter only for a graph plot; a GL plot gets neither, and an id that matches no plot of
// either kind is ignored.
void SimulatorPlotPanelCallbackModel::OpenPlotSpecsDialog(int plotId, int curveId, int mode) {
    if (!model) return;
    PlotManager* manager = GetPlotManager(model.load()->GetPlotManagerIndex());
    if (GraphPlot* graph = GraphPlotOf(manager, plotId)) {
        model.load()->PostPlotSpecsDialog(graph, curveId, mode);
    } else if (manager && IsGLPlot(manager, plotId)) {
        model.load()->PostGLPlotSpecsDialog(manager->GetPlotById(plotId));
    }
}

// A true answer does not mean that CreatePlot builds something for the code: 1 and 14 pass here,
// while CreatePlot returns -1 for them.
bool SimulatorPlotPanelCallbackModel::IsActionAvailable(int typeCode) {
    return typeCode == 0 || typeCode == 1 || typeCode == 2 || typeCode == 7 || typeCode == 14;
}

// Returns what the model's creating call returns, or -1 when there is no model or the code is not
// 0, 2 or 7. Only those three codes reach the model.
int SimulatorPlotPanelCallbackModel::CreatePlot(int typeCode, int panelId) {
    if (!model) return -1;
    switch (typeCode) {
        case 0: return model.load()->PlotInterestingVariables(panelId);
        case 2: return model.load()->CreateGLPlot(panelId);
        case 7: return model.load()->CreateFFTPlot(panelId);
        default: return -1;
    }
}

// ---- Renaming ----

bool SimulatorPlotPanelCallbackModel::AskName(const wchar_t* given, const wchar_t* prompt, MyString& name) {
    // A name given by the caller skips the dialog but still goes through both checks below. Null
    // and empty text both lead to the dialog.
    if (given && *given) {
        name.AssignWide(given);
    } else {
        auto ask = GetModelServices().askName;
        // The dialog is an optional service. Without one, or when it returns false, the rename
        // ends with no message.
        if (!ask || !ask(MyString(prompt), name)) return false;
    }
    // An empty answer is reported to the user and ends the rename; the question is not asked a
    // second time.
    if (name.IsEmpty()) {
        MessageBox(nullptr, SimulatorMessage(L"NoValidName", L"Not a valid name").c_str(),
                    SimulatorMessage(L"IDS_VELTRA_ERROR_STRING", L"Veltra Error").c_str(), MB_OK);
        return false;
    }
    if (name.CompareNoCase(kBrickGameWord) == 0) {
        // Returns false even when no game service is set, so the word never becomes a name.
        if (auto game = GetModelServices().startBrickGame) game();
        return false;
    }
    return true;
}

// Finds the panel twice, before the dialog to show its current name and after it to set the new
// one. A panel that went away in between ends the rename without a change or a dirty mark.
void SimulatorPlotPanelCallbackModel::RenamePlotWindow(int panelId, const wchar_t* name) {
    if (!model) return;
    PlotManager* manager = GetPlotManager(model.load()->GetPlotManagerIndex());
    PlotPanel* panel = manager ? manager->GetPlotPanelById(panelId) : nullptr;
    if (!panel) return;
    MyString text;
    panel->GetName(text);
    if (!AskName(name, L"Give the new name for the Window", text)) return;
    // The dialog ran without the lock: the panel is looked up again.
    manager = GetPlotManager(model.load()->GetPlotManagerIndex());
    panel = manager ? manager->GetPlotPanelById(panelId) : nullptr;
    if (!panel) return;
    panel->SetName(text.GetString());
    model.load()->SetExperimentDirty();
    // A window's rename passes no plot ids, while renaming a plot or a curve passes a list with
    // the one plot's id.
    PlotWindowChanged(nullptr, nullptr);
}

void SimulatorPlotPanelCallbackModel::RenamePlot(int plotId, const wchar_t* name) {
    if (!model) return;
    PlotManager* manager = GetPlotManager(model.load()->GetPlotManagerIndex());
    Plot* plot = manager ? manager->GetPlotById(plotId) : nullptr;
    if (!plot) return;
    MyString text;
    plot->GetTitle(text);
    if (!AskName(name, L"Give the new name for the Window", text)) return;
    // Neither pointer from before the dialog may be used from here on, as the plot can have been
    // removed while the dialog was open. Only the id is carried over.
    manager = GetPlotManager(model.load()->GetPlotManagerIndex());
    plot = manager ? manager->GetPlotById(plotId) : nullptr;
    if (!plot) return;
    plot->SetTitle(text);
    // A plot can be without a panel; the title is then still set and reported, and only the
    // panel's own updates are left out.
    if (PlotPanel* panel = plot->GetPlotPanel()) {
        panel->ResetToggleState();
        panel->SynchronizeXAxes(plotId);
    }
    model.load()->SetExperimentDirty();
    MyArray<int> ids;
    ids.Add(plotId);
    PlotWindowChanged(nullptr, &ids);
}

// The new name goes to the label of the curve's Y axis, not to the curve object. That is why both
// the curve and its axis must exist before the dialog opens, and why the text shown comes from
// GetDisplayName with that axis.
void SimulatorPlotPanelCallbackModel::RenameCurve(int plotId, int curveId, const wchar_t* name) {
    if (!model) return;
    GraphPlot* graph = GraphPlotOf(GetPlotManager(model.load()->GetPlotManagerIndex()), plotId);
    Curve* curve = graph ? graph->GetCurveById(curveId) : nullptr;
    Axis* axis = graph ? graph->GetYAxisOfCurve(curveId, 1) : nullptr;
    if (!curve || !axis) return;
    MyString text;
    curve->GetDisplayName(axis, text, 0);
    if (!AskName(name, L"Give the new name for the Curve", text)) return;
    graph = GraphPlotOf(GetPlotManager(model.load()->GetPlotManagerIndex()), plotId);
    // The axis is set only if the graph and the curve are both still there, so the one null check
    // below covers all three, and graph needs no check of its own afterwards.
    axis = graph && graph->GetCurveById(curveId) ? graph->GetYAxisOfCurve(curveId, 1) : nullptr;
    if (!axis) return;
    axis->SetLabel(text.GetString());
    if (PlotPanel* panel = graph->GetPlotPanel()) {
        panel->ResetToggleState();
        panel->SynchronizeXAxes(plotId);
    }
    model.load()->SetExperimentDirty();
    MyArray<int> ids;
    ids.Add(plotId);
    PlotWindowChanged(nullptr, &ids);
}

// ---- Values, analysis and the mouse ----

void SimulatorPlotPanelCallbackModel::ShowNumericalValues(int plotId) {
    if (!model) return;
    GraphPlot* graph = GraphPlotOf(GetPlotManager(model.load()->GetPlotManagerIndex()), plotId);
    if (!graph) return;
    // Drawing the cross is an optional service, so without a registered function the request ends
    // quietly. The model index comes first here but last in the call made by
    // ActivateFromClickedPoint.
    if (auto cross = GetModelServices().drawNumericalValuesCross)
        cross(model.load()->GetModelIndex(), graph->GetWindowHandle(), plotId, -1, -1);
}

void SimulatorPlotPanelCallbackModel::FastFourierAnalysis(int plotId) {
    if (!model) return;
    GraphPlot* graph = GraphPlotOf(GetPlotManager(model.load()->GetPlotManagerIndex()), plotId);
    // The analysis is asked for only when the graph sits in a panel; a graph without one is left
    // alone.
    if (graph && graph->GetPlotPanel()) model.load()->DoFastFourierAnalysis(plotId);
}

void SimulatorPlotPanelCallbackModel::ActivateFromClickedPoint(int plotId, int x, int y) {
    if (!model) return;
    GraphPlot* graph = GraphPlotOf(GetPlotManager(model.load()->GetPlotManagerIndex()), plotId);
    if (!graph) return;
    if (auto activate = GetModelServices().activateFromClickedPoint)
        activate(graph->GetWindowHandle(), x, y, plotId, model.load()->GetModelIndex());
}

void SimulatorPlotPanelCallbackModel::ForwardMouseMessage(int plotId, int, int, int, int) {
    if (!model) return;
    // A pick in a 3D animation goes to the model's open 3D plot dialog,
    // which the model thread owns; without one there is nobody to tell.
    SimulationLock lock;
    if (!model.load()->TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    (void)IsGLPlot(GetPlotManager(model.load()->GetPlotManagerIndex()), plotId);
}

void SimulatorPlotPanelCallbackModel::ShowPlotValuesAt(int plotId, int x, int y) {
    if (model) model.load()->ShowPlotValuesAt(plotId, x, y);
}

void SimulatorPlotPanelCallbackModel::D3DPlotMouseDownMove(int plotId, int x, int y, int control, int shift) {
    // IsGLPlot also rejects an unknown plot id, so the model gets the drag only for a GL plot that
    // exists at this moment. The modifier keys are passed on as 1 or 0.
    if (!model || !IsGLPlot(GetPlotManager(model.load()->GetPlotManagerIndex()), plotId)) return;
    model.load()->D3DPlotLeftMouseDownMove(plotId, x, y, control ? 1 : 0, shift ? 1 : 0);
}

void SimulatorPlotPanelCallbackModel::D3DPlotMouseMove(int plotId, int x, int y, int control, int shift) {
    if (!model) return;
    SimulationLock lock;
    if (!model.load()->TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) {
        // When the lock is refused the pending mouse mark is reset to 0 before leaving, so it does
        // not stay set after a move that was given up.
        model.load()->PendingMouse().store(0);
        return;
    }
    // A plain move turns nothing; it reaches a GL plot only through its
    // open dialog, which the model thread owns.
    (void)plotId, (void)x, (void)y, (void)control, (void)shift;
}

// ---- Pictures, files and printing ----

void SimulatorPlotPanelCallbackModel::CopyPlotToClipboard(int plotId, int resolution) {
    if (!model) return;
    SimulationLock lock;
    // Waits for the lock up to kLockTimeoutRun, where ClearRuns needs an idle model. If the time
    // runs out nothing is copied and the caller is not told. The lock object releases the mutex on
    // return.
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    PlotManagerCopyPlotToClipboard(model.load()->GetPlotManagerIndex(), plotId, nullptr, resolution);
}

void SimulatorPlotPanelCallbackModel::CopyPlotWindowToClipboard(int panelId, int resolution) {
    if (!model) return;
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    PlotManagerCopyPlotWindowToClipboard(model.load()->GetPlotManagerIndex(), panelId, nullptr, resolution);
}

// Takes one of two ways by kind of plot: a graph plot is written right here under the lock, while
// a GL plot only leaves a request for the model thread. For a GL plot, the return of this method
// therefore does not mean that the picture exists.
void SimulatorPlotPanelCallbackModel::CreatePNGFromGLPlot(int plotId, int resolution) {
    if (!model) return;
    const int handle = model.load()->GetPlotManagerIndex();
    PlotManager* manager = GetPlotManager(handle);
    if (!manager || !manager->GetPlotById(plotId)) return;
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    if (GraphPlotOf(manager, plotId)) {
        // The -1 fills the panel's place because a single plot is the subject.
        // CreateBitmapFromPlotWindow does the reverse, with a panel id and -1 for the plot, and
        // the two print methods follow the same pattern.
        PlotManagerWriteBitmap(handle, -1, plotId, nullptr, -1, -1, resolution);
    } else if (IsGLPlot(manager, plotId)) {
        // The scene is drawn on the model thread, which the request goes to.
        PendingImageRequest request;
        request.resolution = resolution;
        // The request must be stored before the message is posted, since the message carries only
        // the plot id and the resolution travels in the request. Posted first, the message could
        // be handled before the resolution is there.
        model.load()->SetPendingImageRequest(request);
        model.load()->PostWithRetries(ModelMessageId(ModelMessage::CreatePNGFromGLPlot), static_cast<WPARAM>(plotId), 0, 0);
    }
}

void SimulatorPlotPanelCallbackModel::CreateBitmapFromPlotWindow(int panelId, int resolution) {
    if (!model) return;
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    PlotManagerWriteBitmap(model.load()->GetPlotManagerIndex(), panelId, -1, nullptr, -1, -1, resolution);
}

void SimulatorPlotPanelCallbackModel::WritePlotPointsToFile(int id, int scope) {
    if (model) model.load()->WritePlotPointsToFile(MyString(), id, scope, 1);
}

void SimulatorPlotPanelCallbackModel::OpenDroppedFile(const wchar_t* fileName) {
    if (!model || !fileName || !*fileName) return;
    // Data files are read into the current model by ExportData, and any other name is opened as an
    // experiment. So "run.csv" is imported, while "run.vmx" or a name without an extension goes to
    // OpenExperimentFile.
    if (IsDataFileName(fileName)) {
        ExportData import(model.load());
        import.SetFileName(MyString(fileName));
        import.ReadDataFile();
        return;
    }
    // Experiment files ("exp", "vmx", "tmp") and every other name.
    model.load()->OpenExperimentFile(MyString(fileName), 1, 1);
}

void SimulatorPlotPanelCallbackModel::PrintPlot(int plotId) {
    if (model) PlotManagerPrint(model.load()->GetPlotManagerIndex(), -1, plotId, nullptr);
}

void SimulatorPlotPanelCallbackModel::PrintPlotWindow(int panelId) {
    if (model) PlotManagerPrint(model.load()->GetPlotManagerIndex(), panelId, -1, nullptr);
}

// ---- Runs ----

void SimulatorPlotPanelCallbackModel::RequestStartSimulation() {
    if (model) model.load()->AskHostToStartSimulation();
}

void SimulatorPlotPanelCallbackModel::RequestStopSimulation() {
    if (model) model.load()->AskHostToStopSimulation();
}

// Clears runs only while the simulation is idle, and unlike most requests here it logs an error
// when it cannot get the lock, so the user learns why the runs are still there.
void SimulatorPlotPanelCallbackModel::ClearRuns() {
    if (!model) return;
    SimulationLock lock;
    if (!model.load()->TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) {
        model.load()->LogError(SimulatorMessage(L"SimulationStillRunningStopFirst",
                                         L"Simulation Still running: Stop simulation first.")
                            .c_str());
        return;
    }
    // All the clearing steps run under one hold of the lock, so another thread that takes it
    // cannot find the simulator reset while the plots still show old runs. The dialogs are updated
    // last, when the cleared state is complete.
    model.load()->DropReplayClockTimes();
    model.load()->EndRunAndResetSimulator();
    model.load()->ClearVariableRuns();
    model.load()->SetNotInitialized();
    PlotManagerClearAllRuns(model.load()->GetPlotManagerIndex());
    model.load()->UpdateOpenDialogs(true);
    // Released before posting, so the redraw request and its possible retries do not keep the
    // model thread waiting for the lock.
    lock.Unlock();
    model.load()->PostWithRetries(ModelMessageId(ModelMessage::PlotManagerDraw), 0, 0, 0);
}

void SimulatorPlotPanelCallbackModel::ResamplePlot(int) {
    if (model) model.load()->ResampleData();
}

void SimulatorPlotPanelCallbackModel::ReOrderCurves(int plotId) {
    if (!model) return;
    // Only a graph plot is passed on; a GL plot or an unknown id is ignored.
    if (GraphPlot* graph = GraphPlotOf(GetPlotManager(model.load()->GetPlotManagerIndex()), plotId)) model.load()->ReOrderCurves(graph);
}

// ---- Zoom, pan and legend drags ----

void SimulatorPlotPanelCallbackModel::PlotClick(int plotId, int dx, int dy) {
    if (model) model.load()->PlotClick(plotId, dx, dy);
}

void SimulatorPlotPanelCallbackModel::SetPlotRange(int panelId, int plotId, int x, int y, int dx, int dy) {
    if (model) model.load()->SetPlotRange(panelId, plotId, x, y, dx, dy);
}

void SimulatorPlotPanelCallbackModel::ZoomInArea(MyRect* rect, int plotId) {
    // A null rectangle is ignored and does not turn into the zoom without an area, which ZoomIn
    // asks for. The edges are narrowed to int and passed in the order left, top, right, bottom.
    if (!model || !rect) return;
    model.load()->ZoomInArea(plotId, static_cast<int>(rect->left), static_cast<int>(rect->top), static_cast<int>(rect->right),
                      static_cast<int>(rect->bottom));
}

void SimulatorPlotPanelCallbackModel::ZoomIn(int plotId) {
    // Shares the model's ZoomInArea with the rectangle zoom; four edges of -1 stand in for an area
    // the user did not draw.
    if (model) model.load()->ZoomInArea(plotId, -1, -1, -1, -1);
}

void SimulatorPlotPanelCallbackModel::ZoomOut(int plotId) {
    if (model) model.load()->ZoomOut(plotId);
}

void SimulatorPlotPanelCallbackModel::ZoomNormal(int plotId) {
    if (model) model.load()->ZoomNormal(plotId);
}

void SimulatorPlotPanelCallbackModel::RaytracePlot(int plotId) {
    if (model) model.load()->RaytracePlot(plotId);
}

// ---- Replay ----

void SimulatorPlotPanelCallbackModel::HandshakeRequest(ModelMessage message) {
    if (!model) return;
    {
        SimulationLock lock;
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
        // The flag is raised before the post. In the other order the model thread could clear it
        // first, and raising it afterwards would make the loop below wait its full time for an
        // answer already given.
        model.load()->ReplayStepHandshake().store(1);
        model.load()->PostWithRetries(ModelMessageId(message), 0, 0, 0);
    }
    // The model thread clears the flag once it took the request; the wait
    // holds no lock, so that thread can take it.
    for (int i = 0; i < 20 && model.load()->ReplayStepHandshake().load() == 1; ++i) Sleep(10);
    // Lowers the flag after a wait that ran out too, so an unanswered request does not leave it
    // raised.
    model.load()->ReplayStepHandshake().store(0);
}

void SimulatorPlotPanelCallbackModel::ReplayLeftButton() { HandshakeRequest(ModelMessage::ReplayRTLeftButton); }

void SimulatorPlotPanelCallbackModel::ReplayStepBackwardButton() {
    HandshakeRequest(ModelMessage::ReplayRTStepBackwardButton);
}

void SimulatorPlotPanelCallbackModel::ReplayStepForwardButton() {
    HandshakeRequest(ModelMessage::ReplayRTStepForwardButton);
}

void SimulatorPlotPanelCallbackModel::ReplayPlayButton() {
    if (!model) return;
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    const UINT message = ModelMessageId(ModelMessage::ReplayRealTimeSimulation);
    // A successful post ends the method. Otherwise up to five more rounds follow, each after a 100
    // ms pause, which makes six posting calls and about half a second of pauses, plus the time
    // spent waiting for the lock.
    if (model.load()->PostWithRetries(message, 0, 0, 0)) return;
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Each retry pauses without the lock.
        lock.Unlock();
        Sleep(100);
        // The lock must be taken again before the next post; failing to get it gives up the whole
        // request, not just this attempt.
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
        if (model.load()->PostWithRetries(message, 0, 0, 0)) return;
    }
}

void SimulatorPlotPanelCallbackModel::RedrawGLPlots(int plotId) {
    if (model) model.load()->RedrawGLPlots(plotId);
}

// False without a model. No lock is taken here, so the answer can be out of date as soon as it is
// returned.
bool SimulatorPlotPanelCallbackModel::IsSimulationBusy() { return model && model.load()->IsBusy(); }

void SimulatorPlotPanelCallbackModel::ReplaySliderMoved(double position) {
    if (!model) return;
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    ReplayControlsState state;
    // This first read only tests whether there is a replay to move; its values are not used. If it
    // fails, the clock stays where it is and nothing is drawn.
    if (!model.load()->GetReplayControlsState(state)) return;
    model.load()->SetReplayClockPosition(position);
    // The state is read again because moving the clock can change the sample index. With the
    // earlier state, the message would draw the point that belongs to the old slider position.
    model.load()->GetReplayControlsState(state);
    model.load()->PostWithRetries(ModelMessageId(ModelMessage::DrawPoint), 0, static_cast<LPARAM>(state.sampleIndex), 0);
    // Comes after the clock has moved, so the controls are refreshed from the new position.
    model.load()->RefreshReplayControls();
}

void SimulatorPlotPanelCallbackModel::SetReplaySpeed(double factor) {
    if (!model) return;
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    // The factor is passed on unchecked, so any limit on it has to be kept by SetReplayClockSpeed.
    model.load()->SetReplayClockSpeed(factor);
}

// ---- Dialogs and arrangement ----

void SimulatorPlotPanelCallbackModel::ClosePlotDialogs(int plotId) {
    if (!model) return;
    PlotManager* manager = GetPlotManager(model.load()->GetPlotManagerIndex());
    if (GraphPlotOf(manager, plotId)) {
        model.load()->ClosePlotPropertiesFor(plotId);
    } else if (IsGLPlot(manager, plotId)) {
        model.load()->CloseGLPlotDialogFor(plotId);
    } else {
        // Reached when the id belongs to neither kind, for instance because the plot is already
        // gone. Its kind can then no longer be told, so both closing calls are made, with -1 in
        // place of the id.
        model.load()->ClosePlotPropertiesFor(-1);
        model.load()->CloseGLPlotDialogFor(-1);
    }
}

void SimulatorPlotPanelCallbackModel::MoveCurve(int sourcePlotId, int sourcePosition, int destinationPlotId,
                                                int destinationPosition) {
    if (model) model.load()->MoveCurve(sourcePlotId, sourcePosition, destinationPlotId, destinationPosition);
}

// The plot id comes before the panel id here, while SetPlotRange takes the panel first. All are
// plain ints, so the compiler does not notice a swap.
void SimulatorPlotPanelCallbackModel::MovePlot(int plotId, int destinationPanelId, int targetPlotId) {
    if (model) model.load()->MovePlotToPanel(plotId, destinationPanelId, targetPlotId);
}

void SimulatorPlotPanelCallbackModel::SetPlotPanelFullScreen(int panelId, int mode) {
    if (model) model.load()->SetPlotPanelFullScreen(panelId, mode);
}

// Takes the curve's index, whereas RenameCurve looks a curve up by its id; the two numbers must
// not be mixed.
void SimulatorPlotPanelCallbackModel::MoveCurveUp(int plotId, int curveIndex) {
    if (model) model.load()->MoveCurveUp(plotId, curveIndex);
}

void SimulatorPlotPanelCallbackModel::MoveCurveDown(int plotId, int curveIndex) {
    if (model) model.load()->MoveCurveDown(plotId, curveIndex);
}

// Like the other arrangement calls, this takes no lock itself and does nothing without a model, so
// any locking for the move is up to the model's method.
void SimulatorPlotPanelCallbackModel::MovePlotUp(int plotId, int panelId) {
    if (model) model.load()->MovePlotUp(plotId, panelId);
}

void SimulatorPlotPanelCallbackModel::MovePlotDown(int plotId, int panelId) {
    if (model) model.load()->MovePlotDown(plotId, panelId);
}
