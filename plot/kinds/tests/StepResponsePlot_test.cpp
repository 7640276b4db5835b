// The step response plot: the characteristic values of sampled analytic
// responses (overshoot, 10-90 % rise time, +-5 % settling time) against
// their exact values, the searches' edge cases, a time run shorter than
// the response, the label texts, and a drawing against a reference image.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "kind_round_trip.h"
#include "platform/dc.h"
#include "plot/PlotKinds.h"
#include "plot/PlotManager.h"
#include "plot/StepResponsePlot.h"
#include "plot/VariableData.h"
#include "testing/Canvas.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

using Response = std::function<double(double)>;

// The unit step response of wn^2 / (s^2 + 2 zeta wn s + wn^2), times k.
Response SecondOrder(double zeta, double wn, double k) {
    // Valid for zeta from 0 to below 1 only: at 1 the root becomes 0 and the division fails. At t
    // = 0 the sine equals that root, so the response starts at exactly 0. The parameters are
    // captured by value, so the function outlives this call.
    return [=](double t) {
        double wd = wn * std::sqrt(1 - zeta * zeta);
        return k * (1 - std::exp(-zeta * wn * t) / std::sqrt(1 - zeta * zeta) * std::sin(wd * t + std::acos(zeta)));
    };
}

// Approaches k from one side and never passes it, which makes it the case without overshoot; at t
// = tau it has covered about 63 % of the way.
Response FirstOrder(double tau, double k) {
    return [=](double t) { return k * (1 - std::exp(-t / tau)); };
}

// The time where f - level changes sign in [a, b], by bisection.
double Crossing(const Response& f, double level, double a, double b) {
    // The sign at a is the reference: a moves only to points with the same sign, so the crossing
    // stays between a and b. If the sign never changes, a keeps moving and the result ends up at
    // b. With several crossings, one of them is found, not necessarily the first.
    double fa = f(a) - level;
    // Far more halvings than a double can resolve, so no stop condition is needed.
    for (int i = 0; i < 200; ++i) {
        double m = 0.5 * (a + b);
        double fm = f(m) - level;
        if ((fm < 0) == (fa < 0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
    return 0.5 * (a + b);
}

// The last time the response enters the +-5 % band, by a fine scan.
double LastEntry(const Response& f, double ss, double end) {
    // A negative steady state swaps the band's edges: for -2 the lower edge is 1.05 * -2 = -2.1
    // and the upper one is -1.9.
    double lower = std::min(0.95 * ss, 1.05 * ss), upper = std::max(0.95 * ss, 1.05 * ss);
    // The scan keeps the last time found outside the band, so the entry lies within one step after
    // it. The response must start outside the band and be back inside before the end.
    double step = 1e-3, last = 0;
    for (double t = 0; t < end; t += step) {
        double v = f(t);
        if (v < lower || v > upper) last = t;
    }
    double v = f(last);
    // The side on which the last outside value lies decides which edge is crossed on the way in.
    return Crossing(f, v > upper ? upper : lower, last, last + step);
}

// The response logged at times 0, dt, ..., end into "time" and "y", a
// step response plot of it, steady state and stability handed over.
struct Fixture {
    PlotManager manager;
    StepResponsePlot* plot;

    // The order matters: the samples exist before the curve is bound, the ranges are fitted to
    // them, and only then is the X axis fixed to 0 .. end, while Y keeps its fitted range.
    Fixture(const Response& f, double end, double dt, double ss, int timeValuesMissing = 0) {
        VariableData* time = manager.RegisterVariable(L"time", nullptr, 1.0);
        VariableData* y = manager.RegisterVariable(L"y", nullptr, 1.0);
        time->StartNewRun();
        y->StartNewRun();
        // Rounding guards against a quotient just below a whole number; the extra one is the
        // sample at time 0. With end 20 and dt 0.01 this gives 2001 samples.
        int n = static_cast<int>(std::lround(end / dt)) + 1;
        for (int i = 0; i < n; ++i) {
            // Leaves out the last time values only, so the two runs still agree index by index as
            // far as the time run goes.
            if (i < n - timeValuesMissing) time->AddValue(i * dt);
            y->AddValue(f(i * dt));
        }
        plot = static_cast<StepResponsePlot*>(manager.CreateStepResponsePlot());
        int id = plot->AddCurve();
        plot->SetYVariable(id, L"y", nullptr, 1.0);
        plot->SetXVariable(id, L"time", nullptr, 1.0);
        plot->RecalculateAxisRanges();
        plot->GetXAxis(0)->SetScaling(Manual);
        plot->GetXAxis(0)->SetMinimum(0);
        plot->GetXAxis(0)->SetMaximum(end);
        plot->SetPlotBGColor(RGB(255, 255, 255));
        plot->SetRectCoordinates(0, 0, 480, 320, 1);
        plot->SetSteadyState(ss, 0, 1);
    }
};

}  // namespace

TEST(StepResponsePlot, CharacteristicValuesOfSampledResponses) {
    struct Case {
        const char* what;
        Response f;
        double ss, end;
        double overshoot;  // percent; 0 when the peak does not count
    } cases[] = {
        {"zeta 0.55", SecondOrder(0.55, 1, 1), 1, 20, 100 * std::exp(-0.55 * M_PI / std::sqrt(1 - 0.55 * 0.55))},
        {"zeta 0.3, wn 2", SecondOrder(0.3, 2, 1), 1, 10, 100 * std::exp(-0.3 * M_PI / std::sqrt(1 - 0.09))},
        {"negative gain", SecondOrder(0.55, 1, -2), -2, 20, 100 * std::exp(-0.55 * M_PI / std::sqrt(1 - 0.55 * 0.55))},
        {"first order", FirstOrder(1.5, 3), 3, 15, 0},
    };
    // The expected overshoot is the closed formula, about 12.6 % for zeta 0.55 and 37.2 % for zeta
    // 0.3, whatever the gain.
    for (const Case& c : cases) {
        Fixture f(c.f, c.end, 0.01, c.ss);
        StepResponsePlot::Annotations a;
        ASSERT_EQ(1, f.plot->Analyse(a)) << c.what;
        if (c.overshoot > 0) {
            ASSERT_EQ(1, a.peak) << c.what;
            // Dividing by the signed steady state makes the overshoot positive for a negative gain
            // too: a peak near -2.25 against -2 gives about 12.6 %.
            EXPECT_NEAR(c.overshoot, (a.peakY - c.ss) * 100 / c.ss, 0.1) << c.what;
        } else {
            EXPECT_EQ(0, a.peak) << c.what;
        }
        ASSERT_EQ(1, a.rise) << c.what;
        double t10 = Crossing(c.f, 0.1 * c.ss, 0, c.end / 2);
        // The bracket must end where the response is past the 90 % level. With overshoot, a
        // crossing of the steady state serves. The first-order response never reaches it, so the
        // inner search returns about end, and adding end moves the bracket to 30. Its rise time is
        // tau * ln 9, about 3.3.
        double t90 = Crossing(c.f, 0.9 * c.ss, t10, Crossing(c.f, c.ss, 0, c.end) + (c.overshoot > 0 ? 0 : c.end));
        // The tolerance is a tenth of the sample interval, so positions taken from the nearest
        // sample would not pass; they have to be interpolated.
        EXPECT_NEAR(t90 - t10, a.x90 - a.x10, 1e-3) << c.what;
        ASSERT_EQ(1, a.settling) << c.what;
        EXPECT_NEAR(LastEntry(c.f, c.ss, c.end), a.xs, 1e-3) << c.what;
    }
}

TEST(StepResponsePlot, SearchesFindNothingWhereTheyCannot) {
    struct Case {
        const char* what;
        std::vector<double> values;
        double ss;
        int rise, settling;
    } cases[] = {
        {"steady state 0", {0, 0.5, 1, 1, 1}, 0, 0, 0},
        {"three values", {0, 0.5, 1}, 1, 0, 0},
        {"jump over both levels", {0, 0.95, 1, 1, 1}, 1, 0, 1},
        {"last value outside the band", {0, 0.5, 0.95, 1.2, 0.5}, 1, 1, 0},
        {"never leaves the band", {1, 1.01, 0.99, 1, 1}, 1, 0, 0},
        {"a value on a level crosses nothing", {0, 0.1, 0.5, 0.9, 1, 1}, 1, 0, 1},
        {"negative", {0, -0.5, -1.5, -1.02, -1}, -1, 1, 1},
    };
    for (const Case& c : cases) {
        double p10 = -1, p90 = -1, ps = -1;
        int n = static_cast<int>(c.values.size());
        EXPECT_EQ(c.rise, FindRiseTimePositions(c.values.data(), n, c.ss, &p10, &p90)) << c.what;
        EXPECT_EQ(c.settling, FindSettlingPosition(c.values.data(), n, c.ss, &ps)) << c.what;
    }
    // Interpolated positions.
    std::vector<double> v = {0, 0.5, 1.5, 1.2, 1};
    double p10, p90, ps;
    // Positions are fractional sample indices. 0.1 lies a fifth of the way from 0 to 0.5, giving
    // 0.2; 0.9 lies 0.4 of the way from 0.5 to 1.5, giving 1.4. The band is entered from above, at
    // 1.05 between 1.2 and 1, giving 3.75.
    ASSERT_EQ(1, FindRiseTimePositions(v.data(), 5, 1, &p10, &p90));
    EXPECT_DOUBLE_EQ(0.2, p10);
    EXPECT_DOUBLE_EQ(1.4, p90);
    ASSERT_EQ(1, FindSettlingPosition(v.data(), 5, 1, &ps));
    EXPECT_DOUBLE_EQ(3 + (1.2 - 1.05) / 0.2, ps);
}

TEST(StepResponsePlot, AShorterTimeRunDrawsNoAnnotationBeyondIt) {
    // The time run lacks the samples from the rise on: the response's
    // positions there are not read from it.
    Fixture f(SecondOrder(0.55, 1, 1), 20, 0.5, 1, 39);
    // Of the 41 samples only the times 0 and 0.5 are left. The analysis still succeeds, but with
    // every annotation except the steady state missing.
    StepResponsePlot::Annotations a;
    ASSERT_EQ(1, f.plot->Analyse(a));
    EXPECT_EQ(0, a.peak);
    EXPECT_EQ(0, a.rise);
    EXPECT_EQ(0, a.settling);
    Canvas canvas(480, 320);
    // No pixel is checked; the call only has to get through with the short time run.
    f.plot->Draw(&canvas.dc, nullptr, 1);
}

TEST(StepResponsePlot, WhatIsAnnotatedFollowsTheHandedOverValues) {
    Fixture f(SecondOrder(0.55, 1, 1), 20, 0.01, 1);
    StepResponsePlot::Annotations a;
    f.plot->SetSteadyState(1, 1, 1);  // infinite
    EXPECT_EQ(0, f.plot->Analyse(a));
    f.plot->SetSteadyState(1, 0, 0);  // unstable: the steady state only
    ASSERT_EQ(1, f.plot->Analyse(a));
    EXPECT_EQ(1, a.steadyStateInRange);
    EXPECT_EQ(0, a.peak + a.rise + a.settling);
    // Back to a finite, stable response, so that the next 0 can only come from the switch.
    f.plot->SetSteadyState(1, 0, 1);
    f.plot->SetCalculateStepResponseValues(0);
    EXPECT_EQ(0, f.plot->Analyse(a));
    f.plot->SetCalculateStepResponseValues(1);
    // A steady state outside the Y range: no line, the rest stays.
    f.plot->GetYAxis(0)->SetScaling(Manual);
    f.plot->GetYAxis(0)->SetMaximum(0.9);
    f.plot->GetYAxis(0)->SetMinimum(0);
    ASSERT_EQ(1, f.plot->Analyse(a));
    EXPECT_EQ(0, a.steadyStateInRange);
    EXPECT_EQ(1, a.rise);
}

// The word follows the side of the steady state on which the peak lies, not the sign of the
// percentage: -2.3 against -2 is an undershoot although -0.3 / -2 is +15 %. With a steady state of
// 0, or one as close to it as 1e-7, a percentage is meaningless and the plain difference is shown.
TEST(StepResponsePlot, OvershootTexts) {
    struct Case {
        double peak, ss;
        const wchar_t* text;
    } cases[] = {
        {1.126, 1, L"overshoot = 13%"},   {1.0725, 1, L"overshoot = 7.25%"}, {0.874, 1, L"undershoot = -13%"},
        {0.25, 0, L"overshoot = 0.25"},   {-2.3, -2, L"undershoot = 15%"},   {-0.2, 1e-7, L"undershoot = -0.2"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.text, StepResponsePlot::OvershootText(c.peak, c.ss).GetString());
}

TEST(StepResponsePlot, DrawingMatchesItsReferenceImageAndKeepsItsKindInXml) {
    Fixture f(SecondOrder(0.55, 1, 1), 20, 0.05, 1);
    f.plot->SetTitle(MyString(L"Step response"));
    EXPECT_EQ(kStepResponsePlotType, f.plot->GetTypeCode());
    EXPECT_EQ(0, f.plot->GetUseLegenda());
    EXPECT_EQ(1, f.plot->DistributeCurves());
    Canvas canvas(480, 320);
    f.plot->Draw(&canvas.dc, nullptr, 1);
    // Analysed after drawing, with the ranges and layout unchanged, so that the pixel positions
    // can be looked up in the bitmap.
    StepResponsePlot::Annotations a;
    ASSERT_EQ(1, f.plot->Analyse(a));
    EXPECT_EQ(RGB(0, 0, 0), canvas.bitmap.GetPixel(a.peakPixel.x, a.peakPixel.y));
    EXPECT_EQ(RGB(0, 0, 0), canvas.bitmap.GetPixel(a.settlingPixel.x, a.settlingPixel.y));
    EXPECT_TRUE(image_compare::MatchesReference(
        canvas.bitmap, testing_support::TestDataFile(__FILE__, "step_response_96.png"), 480 * 320 / 200));

    EXPECT_STREQ(L"StepResponsePlot", PlotTypeKeyword(f.plot->GetTypeCode()));
    Plot* read = RoundTripThroughXml(f.manager, f.plot);

    ASSERT_NE(nullptr, read);
    EXPECT_NE(nullptr, read->AsStepResponsePlot());
    // The curve has to survive the round trip as well, not only the kind.
    EXPECT_EQ(1, ToGraphPlot(read)->GetNrOfCurves());
}
