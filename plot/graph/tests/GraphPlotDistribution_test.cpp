// Curve distribution: curves stacked in bands of their own Y axes, and
// curves of a shared Y axis distributed into the plots of a strip chart.
#include <gtest/gtest.h>

#include <string>

#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotPanel.h"
#include "plot/VariableData.h"

namespace {

// A plot with three curves against "t", one Y axis per curve (0 .. 10,
// Manual), in a panel of the manager.
struct Fixture {
    PlotManager manager;
    PlotPanel* panel;
    GraphPlot* plot;
    explicit Fixture(int shared) {
        int panelId = manager.CreatePlotPanel();
        panel = manager.GetPlotPanelById(panelId);
        plot = manager.CreateGraphPlot(panelId);
        plot->SetSharedYAxis(shared);
        const wchar_t* names[] = {L"a", L"b", L"c"};
        VariableData* t = manager.RegisterVariable(L"t", nullptr, 1.0);
        t->StartNewRun();
        for (int i = 0; i < 5; ++i) t->AddValue(i);
        for (int k = 0; k < 3; ++k) {
            VariableData* v = manager.RegisterVariable(names[k], nullptr, 1.0);
            v->StartNewRun();
            for (int i = 0; i < 5; ++i) v->AddValue(i * (k + 1));
            int id = plot->AddCurve();
            plot->SetYVariable(id, names[k], nullptr, 1.0);
            if (k == 0) plot->SetXVariable(id, L"t", nullptr, 1.0);
        }
        plot->GetXAxis(0)->SetLabel(L"time");
        for (int k = 0; k < plot->GetNrOfYAxes(); ++k) {
            Axis* axis = plot->GetYAxis(k);
            axis->SetScaling(Manual);
            axis->SetMinimum(0);
            axis->SetMaximum(10);
        }
    }
    // Where the stored range 0 .. 10 lies on the axis of curve k.
    std::pair<double, double> Band(int k) {
        Axis* axis = plot->GetYAxis(k);
        double span = axis->GetMaximum() - axis->GetMinimum();
        return {(0 - axis->GetMinimum()) / span, (10 - axis->GetMinimum()) / span};
    }
};

void ExpectBand(std::pair<double, double> band, double from, double to, const char* what) {
    EXPECT_NEAR(from, band.first, 1e-12) << what;
    EXPECT_NEAR(to, band.second, 1e-12) << what;
}

}  // namespace

TEST(GraphPlotDistribution, CurvesStackInBandsOfTheirAxes) {
    Fixture f(0);
    EXPECT_EQ(1, f.plot->ToggleCurveDistribution(0));
    EXPECT_EQ(1, f.plot->GetDistributionState());
    ExpectBand(f.Band(2), 0, 1.0 / 3, "last curve, lowest band");
    ExpectBand(f.Band(1), 1.0 / 3, 2.0 / 3, "middle");
    ExpectBand(f.Band(0), 2.0 / 3, 1, "first curve, top band");
    // Toggling again lays out the same bands from the stored ranges.
    EXPECT_EQ(1, f.plot->ToggleCurveDistribution(0));
    EXPECT_EQ(0, f.plot->GetDistributionState());
    ExpectBand(f.Band(2), 0, 1.0 / 3, "again");

    // A hidden middle curve: the two drawn curves share the range in halves.
    Fixture g(0);
    g.plot->GetCurve(1)->SetVisible(0);
    EXPECT_EQ(1, g.plot->ToggleCurveDistribution(0));
    ExpectBand(g.Band(2), 0, 0.5, "hidden middle: last");
    ExpectBand(g.Band(0), 0.5, 1, "hidden middle: first");
    ExpectBand(g.Band(1), 0, 1, "hidden middle: untouched");

    // More Y axes than curves: only the curves that exist are walked.
    Fixture h(0);
    h.plot->AddYAxis();
    EXPECT_EQ(1, h.plot->ToggleCurveDistribution(0));
    ExpectBand(h.Band(2), 0, 1.0 / 3, "extra axis");

    // Nothing drawn; a strip-chart member changes nothing and reports 1.
    Fixture none(0);
    for (int k = 0; k < 3; ++k) none.plot->GetCurve(k)->SetVisible(0);
    EXPECT_EQ(0, none.plot->ToggleCurveDistribution(0));
    Fixture member(0);
    member.plot->SetStripChartState(1, 1, 1, 0);
    EXPECT_EQ(1, member.plot->ToggleCurveDistribution(0));
    EXPECT_EQ(0, member.plot->GetDistributionState());
    ExpectBand(member.Band(2), 0, 1, "member");
}

TEST(GraphPlotDistribution, SharedAxisCurvesMoveIntoAStripChart) {
    Fixture f(1);
    ASSERT_EQ(3, f.plot->GetNrOfYAxes());
    f.plot->GetYAxis(1)->SetLabel(L"b axis");
    Curve* second = f.plot->GetCurve(1);
    Curve* third = f.plot->GetCurve(2);
    EXPECT_EQ(1, f.plot->ToggleCurveDistribution(0));
    EXPECT_EQ(3, f.panel->GetNrOfPlots());
    EXPECT_EQ(2, f.panel->GetTiling());
    ASSERT_EQ(1, f.plot->GetNrOfCurves());
    GraphPlot* upper = ToGraphPlot(f.panel->GetNthPlotOfType(1, kGraphPlotType, 0));
    GraphPlot* lower = ToGraphPlot(f.panel->GetNthPlotOfType(2, kGraphPlotType, 0));
    ASSERT_NE(nullptr, upper);
    ASSERT_NE(nullptr, lower);
    EXPECT_EQ(second, upper->GetCurve(0));
    EXPECT_EQ(third, lower->GetCurve(0));
    // Only the bottom plot names the X axis; the Y labels come along.
    EXPECT_EQ(std::wstring(L""), upper->GetXAxis(0)->GetLabel() ? upper->GetXAxis(0)->GetLabel() : L"");
    EXPECT_EQ(std::wstring(L"time"), lower->GetXAxis(0)->GetLabel());
    EXPECT_EQ(std::wstring(L"b axis"), upper->GetYAxis(0)->GetLabel());
    EXPECT_EQ(10, lower->GetYAxis(0)->GetMaximum());
    EXPECT_EQ(Manual, lower->GetYAxis(0)->GetScaling());
    // Leaving the strip chart clears the members' state.
    upper->SetStripChartState(1, 0, 0, 1);
    f.panel->SetTiling(0, 0);
    EXPECT_EQ(0, upper->IsStripChartMember());

    // Fewer than two Y axes: no plot is made, the curves stay, and the panel
    // still becomes a strip chart.
    PlotManager manager;
    int panelId = manager.CreatePlotPanel();
    GraphPlot* single = manager.CreateGraphPlot(panelId);
    single->SetSharedYAxis(1);
    EXPECT_EQ(1, single->DistributeCurves());
    EXPECT_EQ(1, manager.GetPlotPanelById(panelId)->GetNrOfPlots());
    EXPECT_EQ(2, manager.GetPlotPanelById(panelId)->GetTiling());

    // A plot in no panel changes nothing.
    GraphPlot* alone = manager.CreateGraphPlot(-1);
    EXPECT_EQ(0, alone->DistributeCurves());
}
