// The windows of a linear system model.

#include "views/LinearSystemViews.h"

#include <new>

#include "linear/LinearSystemModel.h"
#include "views/LinearPlotPanelCallback.h"

// Adds Bode plot upkeep to the ordinary view operations of a linear system model. Each drag or
// zoom takes the model's operation lock, lets ModelViews do the work and then refreshes that plot,
// so the refresh sees the finished change. The guard lasts to the end of the method and covers
// both steps.
LinearSystemViews::LinearSystemViews(LinearSystemModel& model) : ModelViews(model), linear(model) {}

SimulatorPlotPanelCallback* LinearSystemViews::CreatePlotPanelCallback() {
    // Gives null when memory runs out instead of throwing. The callback receives the model's
    // address, not a copy.
    return new (std::nothrow) SimulatorPlotPanelCallbackLinearSystemModel(&linear);
}

void LinearSystemViews::GraphPlotDrag(int plotId, int b, int c) {
    LinearSystemModel::OperationLock guard(linear, false);
    ModelViews::GraphPlotDrag(plotId, b, c);
    linear.RefreshBodePlot(plotId);
}

void LinearSystemViews::GraphPlotDragWithPoint(int plotId, int b, int c, int d, int e) {
    LinearSystemModel::OperationLock guard(linear, false);
    ModelViews::GraphPlotDragWithPoint(plotId, b, c, d, e);
    linear.RefreshBodePlot(plotId);
}

void LinearSystemViews::ZoomInArea(int plotId, int left, int top, int right, int bottom) {
    LinearSystemModel::OperationLock guard(linear, false);
    ModelViews::ZoomInArea(plotId, left, top, right, bottom);
    linear.RefreshBodePlot(plotId);
}

void LinearSystemViews::ZoomOut(int plotId) {
    LinearSystemModel::OperationLock guard(linear, false);
    ModelViews::ZoomOut(plotId);
    linear.RefreshBodePlot(plotId);
}

void LinearSystemViews::ZoomNormal(int plotId) {
    LinearSystemModel::OperationLock guard(linear, false);
    ModelViews::ZoomNormal(plotId);
    linear.RefreshBodePlot(plotId);
}

void LinearSystemViews::DistributeCurves(int panelId) {
    LinearSystemModel::OperationLock guard(linear, false);
    ModelViews::DistributeCurves(panelId);
    // The operation has a panel id and no plot id, so the follow-up is for the whole panel.
    linear.KeepBodePlotRangesOfPanel(panelId);
}

std::shared_ptr<ModelViews> MakeLinearSystemViews(Model& model) {
    // The cast is unchecked: the caller must pass a LinearSystemModel.
    return std::make_shared<LinearSystemViews>(static_cast<LinearSystemModel&>(model));
}
