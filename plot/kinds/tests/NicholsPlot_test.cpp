// The Nichols chart: every contour point has the closed-loop magnitude or
// phase of its contour, the phase contours stay outside the 6 dB circle,
// and a chart of a synthetic loop response matches its reference image.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "frequency_responses.h"
#include "platform/dc.h"
#include "plot/NicholsPlot.h"
#include "plot/PlotManager.h"
#include "testing/Canvas.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

std::complex<double> ClosedLoop(const Complex& l) {
    std::complex<double> L(l.re, l.im);
    return L / (1.0 + L);
}

double Decibels(const Complex& l) { return 20 * std::log10(std::abs(ClosedLoop(l))); }

// The closed-loop phase in degrees, folded into [0, 180).
double FoldedPhase(const Complex& l) {
    double p = std::arg(ClosedLoop(l)) * 180 / 3.141592653589793;
    p = std::fmod(p, 180.0);
    return p < 0 ? p + 180 : p;
}

}  // namespace

TEST(NicholsPlot, MagnitudeContoursHaveTheirClosedLoopGain) {
    for (double m : NicholsPlot::kMagnitudeLevels) {
        std::vector<Complex> points = NicholsPlot::MagnitudeContour(m);
        ASSERT_EQ(100u, points.size());
        for (const Complex& l : points) EXPECT_NEAR(m, Decibels(l), 1e-9) << m;
    }
    std::vector<Complex> zero = NicholsPlot::ZeroDecibelContour();
    ASSERT_EQ(101u, zero.size());
    EXPECT_DOUBLE_EQ(-25, zero[0].im);
    EXPECT_DOUBLE_EQ(25, zero[100].im);
    for (const Complex& l : zero) EXPECT_NEAR(0, Decibels(l), 1e-9);
}

TEST(NicholsPlot, PhaseContoursHaveTheirClosedLoopPhaseOutsideTheSixDecibelCircle) {
    for (double phi : NicholsPlot::kPhaseLevels) {
        std::vector<NicholsPlot::Polyline> pieces = NicholsPlot::PhaseContour(phi);
        ASSERT_FALSE(pieces.empty()) << phi;
        int onContour = 0, labels = 0;
        for (const NicholsPlot::Polyline& piece : pieces)
            for (const NicholsPlot::ContourPoint& point : piece) {
                if (point.label) ++labels;
                if (point.onBoundary) {
                    // Moved onto the 6 dB circle, where the contour enters it.
                    EXPECT_NEAR(6, Decibels(point.value), 1e-9) << phi;
                    continue;
                }
                ++onContour;
                // Every contour starts at the origin, where the closed-loop
                // phase has no value.
                if (std::hypot(point.value.re, point.value.im) < 1e-9) continue;
                EXPECT_LT(Decibels(point.value), 6) << phi;
                double folded = FoldedPhase(point.value);
                double difference = std::fabs(folded - std::fmod(phi, 180.0));
                EXPECT_NEAR(0, std::min(difference, 180 - difference), 1e-9) << phi;
            }
        EXPECT_GT(onContour, 50) << phi;
        EXPECT_GE(labels, 2) << phi;
    }
    // A contour that passes through the 6 dB circle is cut there into
    // pieces; 90 degrees is the circle of radius 0.5 around -0.5, which
    // crosses it.
    EXPECT_GE(NicholsPlot::PhaseContour(90).size(), 1u);
}

TEST(NicholsPlot, ChartOfTheLoopMatchesItsReferenceImage) {
    PlotManager manager;
    FrequencyResponses responses;
    responses.Log(manager, L"phase", "loop", 2);
    responses.Log(manager, L"gain", "loop", 1);
    NicholsPlot* plot = static_cast<NicholsPlot*>(manager.CreateNicholsPlot());
    EXPECT_EQ(kNicholsPlotType, plot->GetTypeCode());
    EXPECT_EQ(1, plot->GetPhaseInRadians());
    plot->SetPhaseInRadians(0);
    plot->AddCurve();
    plot->SetXVariable(0, L"phase", nullptr, 1.0);
    plot->SetYVariable(0, L"gain", nullptr, 1.0);
    for (Axis* axis : {plot->GetXAxis(0), plot->GetYAxis(0)}) axis->SetScaling(Manual);
    plot->GetXAxis(0)->SetMinimum(-360);
    plot->GetXAxis(0)->SetMaximum(0);
    plot->GetYAxis(0)->SetMinimum(-40);
    plot->GetYAxis(0)->SetMaximum(40);
    plot->SetPlotBGColor(RGB(255, 255, 255));
    plot->SetTitle(MyString(L"Nichols"));
    const std::vector<double>& m = responses.Row("loop_margins");
    plot->AddGainMargin(m[0], m[2], -180, m[1]);
    plot->AddPhaseMargin(m[3], m[5], 0, m[6], m[7], m[4]);
    plot->SetRectCoordinates(0, 0, 480, 400, 1);
    Canvas canvas(480, 400);
    plot->Draw(&canvas.dc, nullptr, 1);
    const MyRect& a = plot->GetPlotArea();
    auto pixel = [&](double phase, double gain) {
        return canvas.bitmap.GetPixel(
            static_cast<int>(std::lround(a.left + a.Width() * (phase + 360) / 360)),
            static_cast<int>(std::lround(a.bottom - a.Height() * (gain + 40) / 80)));
    };
    EXPECT_EQ(RGB(0, 0, 0), pixel(-180, m[2]));
    EXPECT_EQ(RGB(0, 0, 0), pixel(m[5], 0));
    EXPECT_EQ(1, plot->ToggleCurveDistribution(0));
    EXPECT_EQ(1, plot->DistributeCurves());
    EXPECT_TRUE(image_compare::MatchesReference(
        canvas.bitmap, testing_support::TestDataFile(__FILE__, "nichols_loop_96.png"), 480 * 400 / 200));
}
