// Time plots of the runs a model logs, fitted to their data and drawn as a
// user sees them: each finite sample lies on the drawn curve inside the
// plot area, and the fitted axes are finite, ordered and (logarithmic)
// positive, whatever the run holds besides.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/dc.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/VariableData.h"
#include "testing/Canvas.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A time plot of one curve over y(t), both axes in their default mode
// (Post), fitted to the run and drawn into a 400 x 300 canvas.
struct FittedPlot {
    PlotManager manager;
    GraphPlot* plot;
    Canvas canvas{400, 300};

    FittedPlot(const std::vector<double>& t, const std::vector<double>& y, int yLogarithmic) {
        VariableData* time = manager.RegisterVariable(L"time", nullptr, 1.0);
        VariableData* value = manager.RegisterVariable(L"y", nullptr, 1.0);
        time->StartNewRun();
        value->StartNewRun();
        for (double v : t) time->AddValue(v);
        for (double v : y) value->AddValue(v);
        plot = manager.CreateGraphPlot(-1);
        int id = plot->AddCurve();
        plot->SetYVariable(id, L"y", nullptr, 1.0);
        plot->SetXVariable(id, L"time", nullptr, 1.0);
        plot->SetPlotBGColor(RGB(255, 255, 255));
        plot->SetUseLegenda(0);
        plot->SetYLinear(!yLogarithmic);
        plot->RecalculateAxisRanges();
        plot->SetRectCoordinates(0, 0, 400, 300, 1);
        plot->Draw(&canvas.dc, nullptr, 1);
    }

    // The pixel of a value on an axis over the plot area.
    static double Fraction(const Axis* axis, double v) {
        if (axis->GetLinear()) return (v - axis->GetMinimum()) / (axis->GetMaximum() - axis->GetMinimum());
        return (std::log10(v) - std::log10(axis->GetMinimum())) /
               (std::log10(axis->GetMaximum()) - std::log10(axis->GetMinimum()));
    }
    // Whether a pixel of the curve's colour lies within 2 pixels of the
    // sample (t, y).
    bool CurveNear(double t, double y) {
        const MyRect& a = plot->GetPlotArea();
        double px = a.left + a.Width() * Fraction(plot->GetXAxis(0), t);
        double py = a.bottom - a.Height() * Fraction(plot->GetYAxis(0), y);
        if (!(px >= a.left && px <= a.right && py >= a.top && py <= a.bottom)) return false;
        COLORREF colour = plot->GetCurve(0)->GetLineColor();
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (canvas.bitmap.GetPixel(static_cast<int>(px) + dx, static_cast<int>(py) + dy) == colour)
                    return true;
        return false;
    }
};

}  // namespace

TEST(GraphPlotAutoscale, EveryFiniteSampleLiesOnTheDrawnCurve) {
    struct Case {
        const char* what;
        std::vector<double> t, y;
        int yLogarithmic;
    } cases[] = {
        {"plain", {0, 1, 2, 3}, {1, 3, 2, 4}, 0},
        // 0/0 at the start of a run.
        {"a NaN first", {0, 1, 2, 3}, {kNaN, 1, 3, 2}, 0},
        {"a NaN between", {0, 1, 2, 3}, {1, kNaN, 3, 2}, 0},
        {"600 decades on a logarithmic axis", {0, 1, 2, 3}, {1e-300, 1, 1e300, 1e10}, 1},
        {"values near 1e-300", {0, 1, 2, 3}, {1e-300, 3e-300, 2e-300, 4e-300}, 0},
        {"values near 1e300", {0, 1, 2, 3}, {1e300, 3e300, -2e300, 4e300}, 0},
        // The fitted span is then some 5e-307, too short for a scale of
        // pixels per unit.
        {"subnormal values", {0, 1, 2, 3}, {1e-310, 3e-310, 2e-310, 4e-310}, 0},
        {"time repeating and going back", {0, 1, 1, 0.5, 2}, {1, 2, 3, 2, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FittedPlot f(c.t, c.y, c.yLogarithmic);
        for (const Axis* axis : {f.plot->GetXAxis(0), f.plot->GetYAxis(0)}) {
            EXPECT_TRUE(std::isfinite(axis->GetMinimum()) && std::isfinite(axis->GetMaximum()));
            EXPECT_LT(axis->GetMinimum(), axis->GetMaximum());
            if (!axis->GetLinear()) EXPECT_GT(axis->GetMinimum(), 0);
        }
        for (size_t i = 0; i < c.t.size(); ++i) {
            // A sample drawn as a line needs a finite neighbour.
            bool drawn = std::isfinite(c.y[i]) && ((i > 0 && std::isfinite(c.y[i - 1])) ||
                                                    (i + 1 < c.y.size() && std::isfinite(c.y[i + 1])));
            if (drawn) EXPECT_TRUE(f.CurveNear(c.t[i], c.y[i])) << "sample " << i;
        }
    }
}
