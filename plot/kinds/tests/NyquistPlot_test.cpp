// The Nyquist plot: its fixed range, the margin circles around -1 and the
// margin dots, drawn for a synthetic loop response against a reference
// image.
#include <gtest/gtest.h>

#include <cmath>

#include "frequency_responses.h"
#include "platform/dc.h"
#include "plot/NyquistPlot.h"
#include "plot/PlotManager.h"
#include "testing/Canvas.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

struct LoopNyquist {
    PlotManager manager;
    FrequencyResponses responses;
    NyquistPlot* plot;

    LoopNyquist() {
        responses.Log(manager, L"re", "loop", 3);
        responses.Log(manager, L"im", "loop", 4);
        plot = static_cast<NyquistPlot*>(manager.CreateNyquistPlot());
        plot->AddCurve();
        plot->SetXVariable(0, L"re", nullptr, 1.0);
        plot->SetYVariable(0, L"im", nullptr, 1.0);
        plot->SetPlotBGColor(RGB(255, 255, 255));
        plot->SetTitle(MyString(L"Nyquist"));
        const std::vector<double>& m = responses.Row("loop_margins");
        const std::vector<double>& s = responses.Row("loop_stability");
        plot->AddGainMargin(m[0], m[1]);
        plot->AddPhaseMargin(m[3], m[6], m[7], m[4]);
        plot->AddStabilityMargin(s[0], s[4], s[5], s[1]);
        plot->SetRectCoordinates(0, 0, 400, 400, 1);
    }
    POINT Pixel(double x, double y) const {
        const MyRect& a = plot->GetPlotArea();
        const Axis* ax = plot->GetXAxis(0);
        const Axis* ay = plot->GetYAxis(0);
        double px = a.left + a.Width() * (x - ax->GetMinimum()) / (ax->GetMaximum() - ax->GetMinimum());
        double py = a.top + a.Height() * (ay->GetMaximum() - y) / (ay->GetMaximum() - ay->GetMinimum());
        return POINT{static_cast<LONG>(std::lround(px)), static_cast<LONG>(std::lround(py))};
    }
};

}  // namespace

TEST(NyquistPlot, AxesStayAtTheFixedRangeUntilTheUserChangesThem) {
    PlotManager manager;
    NyquistPlot plot(&manager);
    EXPECT_EQ(kNyquistPlotType, plot.GetTypeCode());
    EXPECT_EQ(&plot, plot.AsNyquistPlot());
    for (Axis* axis : {plot.GetXAxis(0), plot.GetYAxis(0)}) {
        EXPECT_EQ(Manual, axis->GetScaling());
        EXPECT_EQ(-2, axis->GetMinimum());
        EXPECT_EQ(2, axis->GetMaximum());
    }
    EXPECT_EQ(1, plot.ToggleCurveDistribution(0));
    EXPECT_EQ(1, plot.DistributeCurves());

    // A new X variable: the new axis follows the data, so it returns to
    // -2 .. 2; an axis the user made Manual keeps its range.
    manager.RegisterVariable(L"re", nullptr, 1.0);
    plot.AddCurve();
    EXPECT_EQ(1, plot.SetXVariable(0, L"re", nullptr, 1.0));
    EXPECT_EQ(Manual, plot.GetXAxis(0)->GetScaling());
    EXPECT_EQ(-2, plot.GetXAxis(0)->GetMinimum());
    plot.GetXAxis(0)->SetMinimum(-5);
    plot.SetXVariable(0, L"re", nullptr, 1.0);
    EXPECT_EQ(-2, plot.GetXAxis(0)->GetMinimum());  // a new axis again
}

TEST(NyquistPlot, MarginCirclesAreCentredOnMinusOne) {
    FrequencyResponses responses;
    const std::vector<double>& s = responses.Row("loop_stability");
    ASSERT_EQ(6u, s.size());
    // The stability margin is the distance from -1: the circle through the
    // point has that radius.
    EXPECT_NEAR(s[0], NyquistPlot::MarginCircleRadius(s[4], s[5]), 1e-9);
    struct Case {
        double re, im, rho;
    } cases[] = {{0, 0, 1}, {-1, 0.5, 0.5}, {-4, 4, 5}, {-1, 0, 0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.rho, NyquistPlot::MarginCircleRadius(c.re, c.im));

    // Drawn: the circle passes through (-1 + rho, 0) and (-1, rho), with
    // a second stability margin a second circle.
    LoopNyquist f;
    f.plot->AddStabilityMargin(0.5, -1.5, 0, 1);
    f.plot->GetGrid()->SetGridColor(RGB(0, 0, 255));
    f.plot->GetGrid()->SetDrawGrid(0);
    Canvas canvas(400, 400);
    f.plot->Draw(&canvas.dc, nullptr, 1);
    auto nearGrid = [&](double x, double y) {
        POINT p = f.Pixel(x, y);
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (canvas.bitmap.GetPixel(p.x + dx, p.y + dy) == RGB(0, 0, 255)) return true;
        return false;
    };
    double rho = NyquistPlot::MarginCircleRadius(s[4], s[5]);
    for (double angle : {0.3, 1.2, 2.0, 4.0, 5.5}) {
        EXPECT_TRUE(nearGrid(-1 + rho * std::cos(angle), rho * std::sin(angle))) << angle;
        EXPECT_TRUE(nearGrid(-1 + 0.5 * std::cos(angle), 0.5 * std::sin(angle))) << angle;
        EXPECT_TRUE(nearGrid(std::cos(angle), std::sin(angle))) << angle;  // the unit circle
    }
}

TEST(NyquistPlot, MarginDotsAndTheReferenceImage) {
    LoopNyquist f;
    Canvas canvas(400, 400);
    f.plot->Draw(&canvas.dc, nullptr, 1);
    const std::vector<double>& m = f.responses.Row("loop_margins");
    POINT gm = f.Pixel(-1 / m[0], 0);
    POINT pm = f.Pixel(m[6], m[7]);
    EXPECT_EQ(RGB(0, 0, 0), canvas.bitmap.GetPixel(gm.x, gm.y));
    EXPECT_EQ(RGB(0, 0, 0), canvas.bitmap.GetPixel(pm.x, pm.y));
    EXPECT_TRUE(image_compare::MatchesReference(
        canvas.bitmap, testing_support::TestDataFile(__FILE__, "nyquist_loop_96.png"), 400 * 400 / 200));

    // A Y range without 0 never shows the gain margin dot.
    f.plot->GetYAxis(0)->SetMinimum(0.01);
    f.plot->GetYAxis(0)->SetMaximum(2);
    f.plot->GetGrid()->SetDrawGrid(0);
    Canvas other(400, 400);
    f.plot->Draw(&other.dc, nullptr, 1);
    POINT below = f.Pixel(-1 / m[0], 0.02);
    EXPECT_NE(RGB(0, 0, 0), other.bitmap.GetPixel(below.x, below.y - 2));
}
