// The model's dialog operations: the refusal of a dialog while a run holds
// the model, the graph plot a variable goes to (chosen by the views among
// several) and the upkeep after the dialogs' changes.

#include <memory>

#include "base/SimulatorLanguage.h"
#include "model/Model.h"
#include "model/ModelDialogs.h"
#include "model/ModelWindows.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"

// Serves the model's dialogs through the plot manager, which each operation holds by a shared
// pointer while it works and may find absent. Changes made in a dialog are carried through to
// variables, plot data, axes and windows, and the run state is reset with them.
ModelDialogs::ModelDialogs(Model& model) : model(model) {}
ModelDialogs::~ModelDialogs() = default;

int ModelDialogs::RefuseDialogOperation() {
    model.GetLog().LogError(SimulatorMessage(L"IDS_SIMULATION_RUNNING_STOP_FIRST", L"Simulation Still running: Stop simulation first.")
                 .c_str());
    // Callers return this 0 directly as their own result.
    return 0;
}

GraphPlot* ModelDialogs::ChooseGraphPlot() {
    std::shared_ptr<PlotManager> manager = model.HeldPlotManager();
    if (!manager) return nullptr;
    MyArray<Plot*> plots;
    manager->GetPlotsOfType(plots, kGraphPlotType);
    // FFT plots join the candidates, so one graph plot and one FFT plot already make the views
    // ask.
    manager->GetPlotsOfType(plots, kFFTPlotType);
    if (plots.GetCount() == 0) return nullptr;
    if (plots.GetCount() == 1) return ToGraphPlot(plots[0]);
    return ToGraphPlot(model.Windows().ChoosePlot(plots));
}

int ModelDialogs::ApplyPlotChanges(Plot* plot) {
    const int handle = model.PlotManagerHandle();
    if (handle < 0 || !plot || plot->GetPlotId() == -1) return -1;
    std::shared_ptr<PlotManager> manager = model.HeldPlotManager();
    if (!manager) return 0;
    model.Experiment().SetDirty();
    // Variables are connected before the data is recalculated, and the axis ranges come last
    // because they follow from the data.
    model.ConnectVariables(0);
    PlotManagerRecalculatePlotData(handle);
    PlotManagerRecalculateAxisRanges(handle);
    model.runState.store(kRunIdle);
    model.Windows().RefreshPlotWindows(plot->GetPlotId());
    manager->Draw();
    return 0;
}

int ModelDialogs::ClearLogVariableValues() {
    // A running simulation keeps its records; 0 tells the caller nothing was cleared.
    if (model.runState.load() == kRunRunning) return 0;
    model.runState.store(kRunIdle);
    model.Scripting().GetLoggedVariables().ClearRecords();
    return 1;
}

void ModelDialogs::SetPlotPanelFullScreen(int panelId, int mode) {
    std::shared_ptr<PlotManager> manager = model.HeldPlotManager();
    if (!manager) return;
    if (PlotPanel* panel = manager->GetPlotPanelById(panelId)) panel->SetFullScreen(mode);
}
