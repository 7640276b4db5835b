// A linear system model started as the host starts one: its thread from
// the class's factory, a plot manager of its own, a place in the model
// table, then its subsystems. Plots are made through the plot manager's
// exports and reached as their kinds through their virtual casts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ReferenceTypes.h"
#include "base/SimulatorLanguage.h"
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
#include "platform/text.h"
#include "testing/TempDir.h"
#include "views/LinearSystemViews.h"

namespace linear_test {

class LinearModelHost {
public:
    // plain: the host's plain model (1) or a controller-design model (0);
    // -1 leaves the model without subsystems.
    explicit LinearModelHost(int plain, const wchar_t* name = L"linear") {
        holder = StartModel(name, &LinearSystemModel::CreateObject, &MakeLinearSystemViews);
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

// Every plot kind bound to every subsystem of the model.
inline void BindAllPlots(LinearModelHost& host) {
    LinearSystemModel::OperationLock lock(*host);
    ASSERT_TRUE(lock.Held());
    for (int role = 0; role < kSubSystemRoleCount; ++role) {
        LinearSubSystem* subSystem = host->GetSubSystem(role);
        if (!subSystem) continue;
        NyquistPlot* nyquist = host.MakeNyquistPlot();
        NicholsPlot* nichols = host.MakeNicholsPlot();
        PoleZeroPlot* poleZero = host.MakePoleZeroPlot();
        ASSERT_TRUE(nyquist && nichols && poleZero);
        nyquist->AddCurve();
        nichols->AddCurve();
        poleZero->AddCurve();
        subSystem->SetStepResponsePlot(host.MakeStepResponsePlot());
        subSystem->SetBodePlot(host.MakeBodePlot());
        subSystem->SetNyquistPlot(nyquist);
        subSystem->SetNicholsPlot(nichols);
        subSystem->SetPoleZeroPlot(poleZero);
    }
}

// The values of run `run` (0 the newest) of the plot manager's variable of
// a name; empty when there is none.
inline std::vector<double> RunValues(const LinearModelHost& host, const MyString& name, int run = 0) {
    const int count = PlotManagerGetVariableDataRunValues(host.Plots(), name.GetString(), run, nullptr, 0);
    std::vector<double> values(count > 0 ? count : 0);
    if (count > 0) PlotManagerGetVariableDataRunValues(host.Plots(), name.GetString(), run, values.data(), count);
    return values;
}
inline int RunCount(const LinearModelHost& host, const MyString& name) {
    return PlotManagerGetVariableDataRunCount(host.Plots(), name.GetString());
}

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

// A language whose texts name most roles and the curves' words; the two
// sensitivity roles 8 and 9 are missing (role 9 only in part: an empty
// text).
inline void SelectTestLanguage() {
    static testing_support::TempDir dir;
    const std::string file = dir.write(
        "linear.lan",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Languages>\n <Language name=\"English\" code=\"EN\">\n"
        "  <Message name=\"LinearSystem\">Linear System</Message>\n"
        "  <Message name=\"PreFilter\">Pre-filter</Message>\n"
        "  <Message name=\"Compensator\">Compensator</Message>\n"
        "  <Message name=\"Plant\">Plant</Message>\n"
        "  <Message name=\"Measurement\">Measurement</Message>\n"
        "  <Message name=\"LoopTransferFunction\">Loop</Message>\n"
        "  <Message name=\"SensitivityFunction\">S</Message>\n"
        "  <Message name=\"ComplSensitivityFunction\">T</Message>\n"
        "  <Message name=\"CommandResponse\">Command</Message>\n"
        "  <Message name=\"ControlSensitivityFunction\"></Message>\n"
        "  <Message name=\"frequency\">frequency</Message>\n"
        "  <Message name=\"amplitude\">amplitude</Message>\n"
        "  <Message name=\"phase\">phase</Message>\n"
        "  <Message name=\"StepResponse\">Step Response</Message>\n"
        "  <Message name=\"BodePlot\">Bode Plot</Message>\n"
        " </Language>\n</Languages>\n");
    ASSERT_EQ(SimulatorLanguage().SetLanguage(LanguageIdentity(L"EN", L""), platform::Utf8ToWide(file).c_str()), 1);
}

// A step response reference at a time: 4-point Lagrange interpolation on
// its grid, the stencil kept inside the grid (the values are smooth within
// it).
inline double StepReferenceAt(const StepResponseReference& ref, double t) {
    const int count = static_cast<int>(ref.values.size());
    const double position = t / ref.step;
    int first = static_cast<int>(std::floor(position)) - 1;
    first = std::max(0, std::min(first, count - 4));
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        double weight = 1.0;
        for (int j = 0; j < 4; ++j) {
            if (j != i) weight *= (position - (first + j)) / static_cast<double>(i - j);
        }
        sum += weight * ref.values[first + i];
    }
    return sum;
}

// The options' profile section emptied, so that a model starts from the
// construction values.
inline void ForgetLinearSystemOptions() { SimulatorProfile().WriteProfileString(L"LinearSystem", nullptr, nullptr); }

}  // namespace linear_test
