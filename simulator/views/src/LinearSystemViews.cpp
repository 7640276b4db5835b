// The windows of a linear system model.

#include "views/LinearSystemViews.h"

#include <new>

#include "linear/LinearSystemModel.h"
#include "views/LinearPlotPanelCallback.h"

LinearSystemViews::LinearSystemViews(LinearSystemModel& model) : ModelViews(model) {}

SimulatorPlotPanelCallback* LinearSystemViews::CreatePlotPanelCallback() {
    // Only a linear system model has these views.
    return new (std::nothrow) SimulatorPlotPanelCallbackLinearSystemModel(static_cast<LinearSystemModel*>(&model));
}

std::shared_ptr<ModelViews> MakeLinearSystemViews(Model& model) {
    return std::make_shared<LinearSystemViews>(static_cast<LinearSystemModel&>(model));
}
