// The callback of a linear system model's plot panel windows: the model's
// callback, whose linear-system options answer for the model (units,
// Nyquist frequencies, the selected system's tolerance, the analyses shown
// and unwrapping), with none of the panel's optional actions offered, and a
// plot change that first keeps the changed Bode plots' ranges.
//
// It runs on the window's thread and reaches the model only through the
// model's operations, which take the model mutex themselves. The model is
// the one the base holds, so a detached callback is unbound here too: its
// setters do nothing, its getters answer 0 (unwrapping 1).
#pragma once

#include "foundation/MyString.h"
#include "platform/export.h"
#include "views/SimulatorPlotPanelCallbackModel.h"

class LinearSystemModel;

class VELTRA_EXPORT SimulatorPlotPanelCallbackLinearSystemModel : public SimulatorPlotPanelCallbackModel {
public:
    explicit SimulatorPlotPanelCallbackLinearSystemModel(LinearSystemModel* model);
    // The bound model, null once detached.
    LinearSystemModel* GetLinearModel() const;

    // RefreshBodePlot for each listed plot, then the model's propagation.
    void PlotWindowChanged(SimulatorPlotPanel* panel, MyArray<int>* plotIds) override;
    bool IsActionAvailable(int typeCode) override;
    void SetUseRadPerSec(bool value) override;
    void SetUseDecibels(bool value) override;
    void SetUseDegrees(bool value) override;
    void SetCalculateNegativeFrequencyNyquist(bool value) override;
    void SetSelectedSystemTolerance(double value) override;
    double GetSelectedSystemTolerance() override;
    bool GetUseRadPerSec() override;
    bool GetUseDecibels() override;
    bool GetUseDegrees() override;
    bool GetCalculateNegativeFrequencyNyquist() override;
    bool GetCalculatePhaseGainMargin() override;
    bool GetCalculateStabilityMargin() override;
    bool GetCalculatePeakResponse() override;
    bool GetCalculateRootLocus() override;
    bool GetCalculateStepResponseValues() override;
    void SetCalculatePhaseGainMargin(bool value) override;
    void SetCalculateStabilityMargin(bool value) override;
    void SetCalculatePeakResponse(bool value) override;
    void SetCalculateRootLocus(bool value) override;
    void SetCalculateStepResponseValues(bool value) override;
    void SetUnwrapPhase(bool value) override;
    bool GetUnwrapPhase() override;
};
