// A linear system model started as the host starts one: its thread from
// the class's factory, a plot manager of its own, a place in the model
// table, then its subsystems. Plots are made through the plot manager's
// exports and reached as their kinds through their virtual casts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/SimulatorProfile.h"
#include "host/HostExports.h"
#include "host/ModelTable.h"
#include "linear/LinearSystemModel.h"
#include "plot/BodePlot.h"
#include "plot/Curve.h"
#include "plot/CurveData.h"
#include "plot/GraphPlot.h"
#include "plot/NicholsPlot.h"
#include "plot/NyquistPlot.h"
#include "plot/PlotManagerTable.h"
#include "plot/PoleZeroPlot.h"
#include "plot/StepResponsePlot.h"
#include "plot/VariableData.h"

namespace linear_test {

class LinearModelHost {
public:
    // plain: the host's plain model (1) or a controller-design model (0);
    // -1 leaves the model without subsystems.
    explicit LinearModelHost(int plain, const wchar_t* name = L"linear") {
        holder = StartModel(name, &LinearSystemModel::CreateObject);
        model = dynamic_cast<LinearSystemModel*>(holder.get());
        if (!model) return;
        plots = CreatePlotManager();
        index = InsertModel(holder);
        holder->SetSimulatorAndPlotManager(index, -1, plots);
        if (plain >= 0) model->CreateSubSystems(plain);
    }
    ~LinearModelHost() { Clear(); }
    // The host's ClearModel; the model itself goes with the last holder.
    void Clear() {
        if (index >= 0) ClearModel(index);
        index = -1;
    }
    void Release() {
        Clear();
        model = nullptr;
        holder.reset();
    }
    bool Valid() const { return model != nullptr && index >= 0 && plots >= 0; }
    LinearSystemModel& operator*() const { return *model; }
    LinearSystemModel* operator->() const { return model; }
    int Plots() const { return plots; }

    // A new plot of the manager, as the graph plot of its id.
    GraphPlot* MakePlot(int (*create)(int)) const { return PlotManagerGetGraphPlot(plots, create(plots)); }
    StepResponsePlot* MakeStepResponsePlot() const {
        return Kind<StepResponsePlot>(MakePlot(&PlotManagerCreateStepResponsePlot), &Plot::AsStepResponsePlot);
    }
    BodePlot* MakeBodePlot() const { return Kind<BodePlot>(MakePlot(&PlotManagerCreateBodePlot), &Plot::AsBodePlot); }
    NyquistPlot* MakeNyquistPlot() const {
        return Kind<NyquistPlot>(MakePlot(&PlotManagerCreateNyquistPlot), &Plot::AsNyquistPlot);
    }
    NicholsPlot* MakeNicholsPlot() const {
        return Kind<NicholsPlot>(MakePlot(&PlotManagerCreateNicholsPlot), &Plot::AsNicholsPlot);
    }
    PoleZeroPlot* MakePoleZeroPlot() const {
        return Kind<PoleZeroPlot>(MakePlot(&PlotManagerCreatePoleZeroPlot), &Plot::AsPoleZeroPlot);
    }

    template <class T> static T* Kind(GraphPlot* plot, Plot* (Plot::*cast)()) {
        return plot && (plot->*cast)() ? static_cast<T*>((plot->*cast)()) : nullptr;
    }

private:
    std::shared_ptr<Model> holder;
    LinearSystemModel* model = nullptr;
    int plots = -1;
    int index = -1;
};

// The name of the variable a curve's X or Y data stands for; empty when
// unbound.
inline std::wstring XName(const Curve* curve) {
    return curve && curve->GetXData() && curve->GetXData()->GetVariableData()
               ? curve->GetXData()->GetVariableData()->GetName()
               : L"";
}
inline std::wstring YName(const Curve* curve) {
    return curve && curve->GetYData() && curve->GetYData()->GetVariableData()
               ? curve->GetYData()->GetVariableData()->GetName()
               : L"";
}

// The options' profile section emptied, so that a model starts from the
// construction values.
inline void ForgetLinearSystemOptions() { SimulatorProfile().WriteProfileString(L"LinearSystem", nullptr, nullptr); }

}  // namespace linear_test
