// The model's modal dialogs: the variable chooser and the choosers and
// sheets it opens through its services. Each runs on the calling thread
// while the model is idle and holds the simulation lock through its modal
// loop, so no run starts while it is up; the lock is re-entrant, so what the dialog asks of the model from
// inside its loop takes it again at once.

#include <memory>

#include "base/SimulatorLanguage.h"
#include "model/Model.h"
#include "model/ModelDialogs.h"
#include "model/ModelServices.h"
#include "model/ModelWindows.h"
#include "model/SelectedVariable.h"
#include "model/SimulationLock.h"
#include "model/TModel.h"
#include "platform/cursor.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"

int ModelDialogs::RefuseDialogOperation() {
    model.GetLog().LogError(SimulatorMessage(L"IDS_SIMULATION_RUNNING_STOP_FIRST", L"Simulation Still running: Stop simulation first.")
                 .c_str());
    return 0;
}

int ModelDialogs::ChooseVariables(const MyString& start, MyArray<SelectedVariable*>& picks, int withParameters,
                           int singleSelection) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return RefuseDialogOperation();
    auto choose = GetModelServices().chooseVariables;
    if (!choose) return 0;
    std::unique_ptr<TModel> tree;
    {
        CWaitCursor wait;
        tree.reset(model.variables.CreateVariableTree(1, withParameters));
    }
    if (!tree) return 0;
    return choose(&model, tree.get(), start, singleSelection, picks) ? 1 : 0;
}

int ModelDialogs::PopupVariablesDialog(const MyString& start, MyString& name, double** value, int* rows, int* columns,
                                int withParameters) {
    MyDeepDeleteArray<SelectedVariable*> picks;
    if (!ChooseVariables(start, picks, withParameters, 0) || picks.GetCount() != 1) return 0;
    const SelectedVariable& pick = *picks[0];
    name.Assign(pick.name);
    if (value) *value = pick.value;
    if (rows) *rows = pick.rows;
    if (columns) *columns = pick.columns;
    return 1;
}

int ModelDialogs::ChooseModelName(const MyString& start, MyString& chosen, const MyString& explanation) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return RefuseDialogOperation();
    auto choose = GetModelServices().chooseModelName;
    if (!choose) return 0;
    std::unique_ptr<TModel> tree;
    {
        CWaitCursor wait;
        tree.reset(model.variables.CreateVariableTree(1, 1));
    }
    if (!tree) return 0;
    return choose(&model, tree.get(), start, explanation, chosen) ? 1 : 0;
}

GraphPlot* ModelDialogs::ChooseGraphPlot() {
    std::shared_ptr<PlotManager> manager = model.HeldPlotManager();
    if (!manager) return nullptr;
    MyArray<Plot*> plots;
    manager->GetPlotsOfType(plots, kGraphPlotType);
    manager->GetPlotsOfType(plots, kFFTPlotType);
    if (plots.GetCount() == 0) return nullptr;
    if (plots.GetCount() == 1) return ToGraphPlot(plots[0]);
    auto choose = GetModelServices().choosePlot;
    return choose ? ToGraphPlot(choose(&model, plots)) : nullptr;
}

int ModelDialogs::ApplyPlotChanges(Plot* plot) {
    const int handle = model.PlotManagerHandle();
    if (handle < 0 || !plot || plot->GetPlotId() == -1) return -1;
    std::shared_ptr<PlotManager> manager = model.HeldPlotManager();
    if (!manager) return 0;
    model.Experiment().SetDirty();
    model.ConnectVariables(0);
    PlotManagerRecalculatePlotData(handle);
    PlotManagerRecalculateAxisRanges(handle);
    model.runState.store(kRunIdle);
    model.Windows().RefreshPlotWindows(plot->GetPlotId());
    manager->Draw();
    return 0;
}

int ModelDialogs::ClearLogVariableValues() {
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
