// The plot panel callback of a linear system model.
#include "views/LinearPlotPanelCallback.h"

#include "linear/LinearSystemModel.h"

// Passes a plot panel's requests on to the linear system model behind it. Option switches, the
// tolerance and window changes reach the model through GetLinearModel, and nothing is cached here,
// so a getter reports what the model holds at that moment. Without a model, setters do nothing and
// getters return a fixed fallback.
SimulatorPlotPanelCallbackLinearSystemModel::SimulatorPlotPanelCallbackLinearSystemModel(LinearSystemModel* model)
    : SimulatorPlotPanelCallbackModel(model) {}

// The cast is unchecked, so a model of another class would give undefined behaviour. A null
// pointer stays null through it, which the callers' tests rely on.
LinearSystemModel* SimulatorPlotPanelCallbackLinearSystemModel::GetLinearModel() const {
    // Only a linear system model makes this callback.
    return static_cast<LinearSystemModel*>(GetModel());
}

// Refreshes each listed plot before the base class handles the change. The base call also runs
// when there is no model or no list.
void SimulatorPlotPanelCallbackLinearSystemModel::PlotWindowChanged(SimulatorPlotPanel* panel, MyArray<int>* plotIds) {
    LinearSystemModel* model = GetLinearModel();
    if (model && plotIds) {
        for (int i = 0; i < plotIds->GetCount(); ++i) model->RefreshBodePlot((*plotIds)[i]);
    }
    SimulatorPlotPanelCallbackModel::PlotWindowChanged(panel, plotIds);
}

bool SimulatorPlotPanelCallbackLinearSystemModel::IsActionAvailable(int) { return false; }

// Takes two names because the callback's and the model's can differ, as they do for the Nyquist
// option. The model receives exactly 1 or 0.
#define LINEAR_CALLBACK_SETTER(name, modelName)                                \
    void SimulatorPlotPanelCallbackLinearSystemModel::name(bool value) {     \
        if (LinearSystemModel* model = GetLinearModel()) model->modelName(value ? 1 : 0); \
    }
// Any nonzero model value reads as true, so 2 gives true; a null model gives false.
#define LINEAR_CALLBACK_GETTER(name, modelName)                                \
    bool SimulatorPlotPanelCallbackLinearSystemModel::name() {               \
        LinearSystemModel* model = GetLinearModel();                           \
        return model && model->modelName() != 0;                               \
    }
LINEAR_CALLBACK_SETTER(SetUseRadPerSec, SetUseRadPerSec)
LINEAR_CALLBACK_SETTER(SetUseDecibels, SetUseDecibels)
LINEAR_CALLBACK_SETTER(SetUseDegrees, SetUseDegrees)
LINEAR_CALLBACK_SETTER(SetCalculateNegativeFrequencyNyquist, SetUseNegativeFrequencyNyquist)
LINEAR_CALLBACK_SETTER(SetCalculatePhaseGainMargin, SetCalculatePhaseGainMargin)
LINEAR_CALLBACK_SETTER(SetCalculateStabilityMargin, SetCalculateStabilityMargin)
LINEAR_CALLBACK_SETTER(SetCalculatePeakResponse, SetCalculatePeakResponse)
LINEAR_CALLBACK_SETTER(SetCalculateRootLocus, SetCalculateRootLocus)
LINEAR_CALLBACK_SETTER(SetCalculateStepResponseValues, SetCalculateStepResponseValues)
LINEAR_CALLBACK_SETTER(SetUnwrapPhase, SetUnwrapPhase)
LINEAR_CALLBACK_GETTER(GetUseRadPerSec, GetUseRadPerSec)
LINEAR_CALLBACK_GETTER(GetUseDecibels, GetUseDecibels)
LINEAR_CALLBACK_GETTER(GetUseDegrees, GetUseDegrees)
LINEAR_CALLBACK_GETTER(GetCalculateNegativeFrequencyNyquist, GetUseNegativeFrequencyNyquist)
LINEAR_CALLBACK_GETTER(GetCalculatePhaseGainMargin, GetCalculatePhaseGainMargin)
LINEAR_CALLBACK_GETTER(GetCalculateStabilityMargin, GetCalculateStabilityMargin)
LINEAR_CALLBACK_GETTER(GetCalculatePeakResponse, GetCalculatePeakResponse)
LINEAR_CALLBACK_GETTER(GetCalculateRootLocus, GetCalculateRootLocus)
LINEAR_CALLBACK_GETTER(GetCalculateStepResponseValues, GetCalculateStepResponseValues)
#undef LINEAR_CALLBACK_SETTER
#undef LINEAR_CALLBACK_GETTER

void SimulatorPlotPanelCallbackLinearSystemModel::SetSelectedSystemTolerance(double value) {
    if (LinearSystemModel* model = GetLinearModel()) model->SetTolerance(value);
}

double SimulatorPlotPanelCallbackLinearSystemModel::GetSelectedSystemTolerance() {
    LinearSystemModel* model = GetLinearModel();
    return model ? model->GetTolerance() : 0.0;
}

// Written out instead of using the getter macro because its fallback differs: without a model this
// answers true, where the macro would answer false.
bool SimulatorPlotPanelCallbackLinearSystemModel::GetUnwrapPhase() {
    LinearSystemModel* model = GetLinearModel();
    return model ? model->GetUnwrapPhase() != 0 : true;
}
