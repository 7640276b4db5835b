// The model's variables in its plots: the variables a model marks for
// plotting filled into a graph plot, and the first graph plot set up again
// after a reload.

#include "model/Model.h"
#include "model/Variable.h"
#include "plot/Axis.h"
#include "plot/Curve.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"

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
    const int length = plotName.GetLength();
    if (length <= 5) return MyString(plotName);
    MyString label;
    plotName.Mid(0, length - 5, label);
    return label;
}

}  // namespace

int Model::AddPlotVariablesOfList(GraphPlot* plot, const VariableList& list) {
    PlotManager* manager = GetPlotManager(plotManagerIndex.load());
    if (!plot || !manager) return 0;
    int added = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        Variable* variable = list[i];
        MyString plotName;
        if (!variable || !variable->GetPlotName(plotName)) continue;
        variable->UpdateDisplayFactor();
        const double factor = variable->GetDisplayFactor();
        if (variable->GetSize() < 2) {
            if (manager->FindVariableData(plotName.GetString())) continue;
            const int curve = plot->AddCurve();
            if (curve < 0) continue;
            plot->SetYVariable(curve, plotName.GetString(), variable->GetValuePointer(0, 0), factor);
            if (Axis* axis = plot->GetYAxisOfCurve(curve, 1)) axis->SetLabel(AxisLabelOf(plotName).GetString());
            added = 1;
            continue;
        }
        for (int r = 0; r < variable->rows; ++r) {
            for (int c = 0; c < variable->columns; ++c) {
                MyString name(plotName);
                MyString suffix;
                if (variable->columns == 1)
                    suffix.Format(L"[%d]", r + 1);
                else
                    suffix.Format(L"[%d,%d]", r + 1, c + 1);
                name.Append(suffix);
                const int curve = plot->AddCurve();
                if (curve < 0) continue;
                plot->SetYVariable(curve, name.GetString(), variable->GetValuePointer(r, c), factor);
                added = 1;
            }
        }
    }
    return added;
}

void Model::RestoreDefaultPlot() {
    const int handle = plotManagerIndex.load();
    PlotManager* manager = GetPlotManager(handle);
    if (!manager) return;
    auto* plot = static_cast<GraphPlot*>(manager->GetNthGraphPlot(0, 0));
    if (!plot) return;
    if (Curve* first = plot->GetCurve(0)) {
        MyDeepDeleteArray<MyString*> names;
        first->CollectVariableNames(names);
        if (names.GetCount() > 1) return;
    }
    double factor = 1.0;
    double* time = FindValuePointer(builtInNames[0], &factor);
    if (!time) return;
    int added = 0;
    for (int list : kPlotLists) added |= AddPlotVariablesOfList(plot, variableLists[list]);
    ConnectVariables(1);
    const int curve = added ? (plot->GetCurve(0) ? plot->GetCurve(0)->GetId() : -1) : plot->AddCurve();
    if (curve >= 0) {
        plot->SetXVariable(curve, builtInNames[0].GetString(), time, factor);
        if (Axis* axis = plot->GetXAxisOfCurve(curve, 1)) axis->SetScalingMode(3);
    }
    PlotManagerRecalculateAxisRanges(handle);
    if (distributeCurvesAtEnd == 1) PlotManagerToggleCurveDistribution(handle);
    PlotManagerDrawAll(handle);
}
