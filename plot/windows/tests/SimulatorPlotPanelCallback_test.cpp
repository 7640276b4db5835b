// The callback's defaults: an owner that implements only the change
// notification gets every plot type offered, no busy run, creation left to
// the panel, unwrap phase on and the other options off; the panel deletes
// a callback only when it owns it.
#include <gtest/gtest.h>

#include "plot/SimulatorPlotPanel.h"
#include "plot/SimulatorPlotPanelCallback.h"

namespace {

struct OnlyChanges : SimulatorPlotPanelCallback {
    explicit OnlyChanges(int* deleted = nullptr) : deleted(deleted) {}
    ~OnlyChanges() override {
        if (deleted) ++*deleted;
    }
    void PlotWindowChanged(SimulatorPlotPanel*, MyArray<int>*) override { ++changes; }
    int changes = 0;
    int* deleted;
};

}  // namespace

TEST(SimulatorPlotPanelCallback, DefaultsAreNeutral) {
    OnlyChanges callback;
    SimulatorPlotPanelCallback& base = callback;
    for (int type = 0; type <= 14; ++type) EXPECT_TRUE(base.IsActionAvailable(type));
    EXPECT_EQ(-1, base.CreatePlot(0, 1));
    EXPECT_FALSE(base.IsSimulationBusy());
    EXPECT_TRUE(base.GetUnwrapPhase());
    EXPECT_FALSE(base.GetUseRadPerSec() || base.GetUseDecibels() || base.GetUseDegrees() ||
                 base.GetCalculateNegativeFrequencyNyquist() || base.GetCalculatePhaseGainMargin() ||
                 base.GetCalculateStabilityMargin() || base.GetCalculatePeakResponse() ||
                 base.GetCalculateRootLocus() || base.GetCalculateStepResponseValues());
    EXPECT_EQ(0.0, base.GetSelectedSystemTolerance());
    base.PlotWindowChanged(nullptr, nullptr);
    EXPECT_EQ(1, callback.changes);
}

TEST(SimulatorPlotPanelCallback, APanelDeletesOnlyACallbackItOwns) {
    int deleted = 0;
    OnlyChanges kept(&deleted);
    {
        SimulatorPlotPanel panel;
        panel.SetCallback(&kept, false);
        EXPECT_EQ(&kept, panel.GetCallback());
        panel.SetCallback(new OnlyChanges(&deleted), true);
        EXPECT_EQ(0, deleted);
        panel.SetCallback(new OnlyChanges(&deleted), true);  // the owned one goes
        EXPECT_EQ(1, deleted);
    }
    EXPECT_EQ(2, deleted);
}
