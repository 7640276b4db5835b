// The model's variables in its plots: the variables a model marks for
// plotting filled into a graph plot, and the first graph plot set up again
// after a reload.

#include "model/Model.h"
#include "model/ModelPlots.h"
#include "model/ModelWindows.h"
#include "model/Variable.h"
#include "plot/Axis.h"
#include "plot/Curve.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/VariableData.h"

namespace {

// The lists whose plot variables fill a graph plot, in this order.
const int kPlotLists[] = {
    kListVariables,       kListExportVariables,      kListImportVariables,      kListIndependentStates,
    kListIndependentRates, kListDependentStates,     kListDependentRates,       kListAlgebraicLoopInputs,
    kListAlgebraicLoopOutputs, kListConstraintInputs, kListConstraintOutputs,   kListL,
};

// The label of a curve's Y axis: the plot name without its last five
// characters ("plot" and the separator before it).
MyString AxisLabelOf(const MyString& plotName) {
    // "omega_plot" has 10 characters, so its first 5 are kept and the label is "omega". A name of
    // five characters or fewer is returned whole, since nothing would be left of it.
    const int length = plotName.GetLength();
    if (length <= 5) return MyString(plotName);
    MyString label;
    plotName.Mid(0, length - 5, label);
    return label;
}

}  // namespace

// Adds one curve for a scalar and one per element for a larger variable. The result is a flag, not
// a count: 1 as soon as one curve was added, which lets the caller combine the results of several
// lists.
int ModelPlots::AddPlotVariablesOfList(GraphPlot* plot, const VariableList& list) {
    std::shared_ptr<PlotManager> manager = model.HeldPlotManager();
    if (!plot || !manager) return 0;
    int added = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        Variable* variable = list[i];
        MyString plotName;
        // A variable that yields no plot name is not meant for plotting and is passed over, as is
        // an empty slot of the list.
        if (!variable || !variable->GetPlotName(plotName)) continue;
        // The factor is brought up to date before the conversion is read, because the curves
        // receive the conversion as it stands at this moment.
        variable->UpdateDisplayFactor();
        const UnitConversion conversion = variable->GetDisplayConversion();
        if (variable->GetSize() < 2) {
            // A scalar whose name the manager already holds data for gets no further curve, so
            // filling the plot again does not double it.
            if (manager->FindVariableData(plotName.GetString())) continue;
            const int curve = plot->AddCurve();
            // A negative result means that no curve was made; the remaining variables are still
            // tried.
            if (curve < 0) continue;
            plot->SetYVariable(curve, plotName.GetString(), variable->GetValuePointer(0, 0), conversion);
            if (Axis* axis = plot->GetYAxisOfCurve(curve, 1)) axis->SetLabel(AxisLabelOf(plotName).GetString());
            added = 1;
            continue;
        }
        // Elements are taken row by row: a variable of 2 rows and 3 columns gives six curves, the
        // first three from row 0. Axis labels are set for scalars only.
        for (int r = 0; r < variable->rows; ++r) {
            for (int c = 0; c < variable->columns; ++c) {
                MyString name(plotName);
                Variable::AppendElementIndex(name, r, c, variable->columns);
                const int curve = plot->AddCurve();
                if (curve < 0) continue;
                plot->SetYVariable(curve, name.GetString(), variable->GetValuePointer(r, c), conversion);
                added = 1;
            }
        }
    }
    return added;
}

// Fills the first graph plot from the plot lists and puts time on its X axis. It leaves early,
// with the plot unchanged, when there is no manager, no graph plot or no time value.
void ModelPlots::RestoreDefaultPlot() {
    std::shared_ptr<PlotManager> manager = model.HeldPlotManager();
    // The shared pointer keeps the manager alive to the end of the method, while the handle serves
    // the calls at the end that address the manager through the table.
    const int handle = manager ? model.PlotManagerHandle() : -1;
    if (!manager) return;
    auto* plot = static_cast<GraphPlot*>(manager->GetNthGraphPlot(0, 0));
    if (!plot) return;
    if (Curve* first = plot->GetCurve(0)) {
        MyDeepDeleteArray<MyString*> names;
        first->CollectVariableNames(names);
        // A first curve that names two or more variables counts as set up, and the plot stays as
        // it is. With one name, none, or no curve at all, the filling goes on.
        if (names.GetCount() > 1) return;
    }
    UnitConversion timeConversion;
    double* time = model.variables.FindValuePointer(model.builtInNames[0], &timeConversion);
    if (!time) return;
    int added = 0;
    // The operator |= evaluates its right side each time, so every list is visited even after one
    // has added a curve.
    for (int list : kPlotLists) added |= AddPlotVariablesOfList(plot, model.variables.List(list));
    model.ConnectVariables(1);
    // If curves were added, time goes to the plot's first curve. Otherwise one curve without a Y
    // variable is added to carry the time axis. A value of -1 skips the axis setup, but the plots
    // are still recalculated and drawn.
    const int curve = added ? (plot->GetCurve(0) ? plot->GetCurve(0)->GetId() : -1) : plot->AddCurve();
    if (curve >= 0) {
        plot->SetXVariable(curve, model.builtInNames[0].GetString(), time, timeConversion);
        if (Axis* axis = plot->GetXAxisOfCurve(curve, 1)) axis->SetScalingMode(3);
    }
    PlotManagerRecalculateAxisRanges(handle);
    if (model.Settings().GetDistributeCurvesAtEnd() == 1) PlotManagerToggleCurveDistribution(handle);
    PlotManagerDrawAll(handle);
}


// Accepts the name of a whole variable or of a single element. The lock is held to the end,
// including while the user picks a plot, so no run can start in between.
void ModelPlots::AddVariableToPlot(const MyString& name, GraphPlot* plot) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) {
        model.StoredRuns().RefuseRunOperation();
        return;
    }
    std::shared_ptr<PlotManager> manager = model.HeldPlotManager();
    if (!manager) return;
    // Without a plot named: the only graph or FFT plot, else the user's pick.
    if (!plot) plot = model.dialogs.ChooseGraphPlot();
    if (!plot) return;
    int row = 0, column = 0;
    // Row and column start at 0, so a whole scalar reads its value at (0, 0) unless the lookup
    // sets another element.
    Variable* variable = model.variables.FindVariable(name, &row, &column, 1);
    // Checked before any curve is added: without value storage there is nothing to bind, and the
    // plot would be left with an empty curve.
    if (!variable || !variable->GetValueStorage()) return;
    const UnitConversion conversion = variable->GetDisplayConversion();
    const int length = name.GetLength();
    // A closing bracket marks a single element: for a 3 by 3 variable, "A[2,3]" adds one curve,
    // while "A" adds nine.
    const bool element = length > 0 && name.GetString()[length - 1] == L']';
    if (element || variable->GetSize() <= 1) {
        const int curve = plot->AddCurve();
        if (curve < 0) return;
        plot->SetYVariable(curve, name.GetString(), variable->GetValuePointer(row, column), conversion);
        Curve* added = plot->GetCurveById(curve);
        // Time is assigned only to a curve that has no X data yet; one that already has it keeps
        // its X variable and axis settings.
        if (added && !added->GetXData()) {
            plot->SetXVariable(curve, model.builtInNames[0].GetString(), nullptr, 1.0);
            if (Axis* axis = plot->GetXAxisOfCurve(curve, 1)) {
                axis->SetScalingMode(3);
                axis->SetLabel(model.builtInNames[0].GetString());
            }
        }
    } else {
        for (int r = 0; r < variable->rows; ++r) {
            for (int c = 0; c < variable->columns; ++c) {
                MyString curveName;
                // Names count from 1 while the loops count from 0: r = 1, c = 2 gives "A[2,3]",
                // and a single column drops the second index, so r = 2 gives "x[3]".
                if (variable->columns == 1)
                    curveName.Format(L"%ls[%d]", name.GetString(), r + 1);
                else
                    curveName.Format(L"%ls[%d,%d]", name.GetString(), r + 1, c + 1);
                const int curve = plot->AddCurve();
                if (curve >= 0) plot->SetYVariable(curve, curveName.GetString(), variable->GetValuePointer(r, c), conversion);
            }
        }
    }
    PlotManagerDrawAll(model.PlotManagerHandle());
}

// Looks for a changed unit among the plotted variables, then clears the marks. The search has to
// come first, since the second loop removes what it looks for.
void ModelPlots::ApplyDisplayUnitChanges() {
    std::shared_ptr<PlotManager> manager = model.HeldPlotManager();
    const int handle = manager ? model.PlotManagerHandle() : -1;
    bool changed = false;
    if (manager) {
        // One changed variable is enough, so the loop ends at the first. Stored data whose name
        // matches no variable of the model is ignored.
        for (int i = 0; i < manager->GetVariableCount() && !changed; ++i) {
            VariableData* data = manager->GetVariableData(i);
            int row = 0, column = 0;
            Variable* variable = data && data->GetName() ? model.variables.FindVariable(MyString(data->GetName()), &row, &column, 1) : nullptr;
            if (variable && variable->GetUnitChanged()) changed = true;
        }
    }
    // The flag is only ever raised here; a call without changes leaves an earlier 1 in place.
    if (changed) model.experiment.plotSettingsChanged.store(1);
    for (int list : {kListVariables, kListIndependentStates, kListIndependentRates, kListDependentStates,
                     kListDependentRates, kListAlgebraicLoopInputs, kListAlgebraicLoopOutputs, kListConstraintInputs,
                     kListConstraintOutputs, kListImportVariables, kListExportVariables}) {
        // Clears the marks of all variables in these lists, plotted or not, so that the next call
        // sees only newer changes.
        for (int i = 0; i < model.variables.List(list).GetCount(); ++i) model.variables.List(list)[i]->SetUnitChanged(0);
    }
    // Connecting and drawing happen on every call; only the axis ranges depend on a changed unit.
    model.ConnectVariables(0);
    if (changed) PlotManagerRecalculateAxisRanges(handle);
    PlotManagerDrawNon3DPlots(handle);
}

// ---- Reordering from the plot panel's tree (1000 ms, idle) ----

void ModelPlots::MoveCurveUp(int graphPlotId, int position) {
    SimulationLock lock;
    // Without the lock nothing is moved, refreshed or drawn. Once held, it covers all three steps,
    // so no run comes between the new order and its drawing.
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    if (std::shared_ptr<PlotManager> manager = model.HeldPlotManager()) manager->MoveCurveUp(graphPlotId, position);
    // The move reports nothing back here, so windows and plots are refreshed even if the order
    // stayed the same.
    model.Windows().RefreshPlotWindows(-1);
    PlotManagerDrawAll(model.PlotManagerHandle());
}

void ModelPlots::MoveCurveDown(int graphPlotId, int position) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    if (std::shared_ptr<PlotManager> manager = model.HeldPlotManager()) manager->MoveCurveDown(graphPlotId, position);
    model.Windows().RefreshPlotWindows(-1);
    PlotManagerDrawAll(model.PlotManagerHandle());
}

// Same sequence as for curves, but the plot is given by its id together with that of its panel,
// not by a position.
void ModelPlots::MovePlotUp(int plotId, int panelId) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    if (std::shared_ptr<PlotManager> manager = model.HeldPlotManager()) manager->MovePlotUp(plotId, panelId);
    model.Windows().RefreshPlotWindows(-1);
    PlotManagerDrawAll(model.PlotManagerHandle());
}

void ModelPlots::MovePlotDown(int plotId, int panelId) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    if (std::shared_ptr<PlotManager> manager = model.HeldPlotManager()) manager->MovePlotDown(plotId, panelId);
    model.Windows().RefreshPlotWindows(-1);
    PlotManagerDrawAll(model.PlotManagerHandle());
}
