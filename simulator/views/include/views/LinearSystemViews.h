// The windows of a linear system model: its plot panel windows take the
// linear system's callback (LinearPlotPanelCallback.h).
#pragma once

#include <memory>

#include "platform/export.h"
#include "views/ModelViews.h"

class LinearSystemModel;

class VELTRA_EXPORT LinearSystemViews : public ModelViews {
public:
    explicit LinearSystemViews(LinearSystemModel& model);

    SimulatorPlotPanelCallback* CreatePlotPanelCallback() override;
};

// The views of a linear system model, for StartModel; the model must be a
// LinearSystemModel.
VELTRA_EXPORT std::shared_ptr<ModelViews> MakeLinearSystemViews(Model& model);
