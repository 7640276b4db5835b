// The windows of a linear system model: its plot panel windows take the
// linear system's callback (LinearPlotPanelCallback.h), and its zooms and
// drags refresh the Bode plots that its subsystems show.
#pragma once

#include <memory>

#include "platform/export.h"
#include "views/ModelViews.h"

class LinearSystemModel;

class VELTRA_EXPORT LinearSystemViews : public ModelViews {
public:
    explicit LinearSystemViews(LinearSystemModel& model);

    SimulatorPlotPanelCallback* CreatePlotPanelCallback() override;

    // The views' operation under the model mutex, then the refresh that
    // follows it: RefreshBodePlot after a zoom or drag of a plot, and after
    // distributing a panel's curves its Bode plots keep their ranges.
    void GraphPlotDrag(int plotId, int b, int c) override;
    void GraphPlotDragWithPoint(int plotId, int b, int c, int d, int e) override;
    void ZoomInArea(int plotId, int left, int top, int right, int bottom) override;
    void ZoomOut(int plotId) override;
    void ZoomNormal(int plotId) override;
    void DistributeCurves(int panelId) override;

private:
    LinearSystemModel& linear;
};

// The views of a linear system model, for StartModel; the model must be a
// LinearSystemModel.
VELTRA_EXPORT std::shared_ptr<ModelViews> MakeLinearSystemViews(Model& model);
