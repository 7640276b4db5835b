// The Bode plot: the layout of its halves, what it passes on to them, the
// frequency axes kept in step on pan, zoom and layout, decibels, the XML
// form with its halves, and a drawing of a synthetic loop response with its
// margins and peaks against a reference image.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/XMLDocument.h"
#include "frequency_responses.h"
#include "platform/dc.h"
#include "plot/BodePlot.h"
#include "plot/MarginDotPass.h"
#include "plot/PlotManager.h"
#include "testing/Canvas.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

// The pixel of a value on an axis over a plot area, as the margin dots map it.
int PixelX(const MyRect& area, const Axis* axis, double value) {
    return MarginDotPass::Round(area.left + area.Width() * MarginDotPass::Fraction(value, axis->GetMinimum(),
                                                                                   axis->GetMaximum(), axis->GetLinear()));
}
// Subtracts from the bottom because pixel rows grow downwards while axis values grow upwards.
// Fraction gets the axis's linearity, so the same helper serves linear and logarithmic axes.
int PixelY(const MyRect& area, const Axis* axis, double value) {
    return MarginDotPass::Round(area.bottom - area.Height() * MarginDotPass::Fraction(value, axis->GetMinimum(),
                                                                                      axis->GetMaximum(),
                                                                                      axis->GetLinear()));
}

// Fixes both limits by hand, so that the expected positions can be worked out from known numbers
// rather than from the logged data.
void SetRange(Axis* axis, double low, double high) {
    axis->SetScaling(Manual);
    axis->SetMinimum(low);
    axis->SetMaximum(high);
}

// A Bode plot of the loop 1 / (s (s + 1) (s + 2)) in decibels with the
// margins found for it, the phase from -270 to -90 degrees.
struct LoopBode {
    PlotManager manager;
    FrequencyResponses responses;
    BodePlot* plot;

    // Builds the complete plot that several tests share. The plot is created with new and handed
    // to the manager; the fixture itself does not delete it.
    LoopBode() {
        // The names logged here are the ones the halves look up as curve variables below, so both
        // places have to change together.
        responses.Log(manager, L"w", "loop", 0);
        responses.Log(manager, L"gain", "loop", 1);
        responses.Log(manager, L"phase", "loop", 2);
        plot = new BodePlot(&manager);
        manager.AddPlot(plot, nullptr);
        plot->SetUseDecibels(1);
        // A logarithmic gain axis is requested, but with decibels already on the axis stays
        // linear, which is why limits such as -100 to 60 are possible below.
        plot->SetYLinear(0);
        BodeGainPlot* gain = plot->GetGainPlot();
        BodePhasePlot* phase = plot->GetPhasePlot();
        gain->SetXVariable(0, L"w", nullptr, 1.0);
        gain->SetYVariable(0, L"gain", nullptr, 1.0);
        phase->SetXVariable(0, L"w", nullptr, 1.0);
        phase->SetYVariable(0, L"phase", nullptr, 1.0);
        plot->SetXLinear(0);
        // Both frequency axes get the same four decades. The zoom test computes its expected
        // limits from this span.
        SetRange(gain->GetXAxis(0), 0.01, 100);
        SetRange(phase->GetXAxis(0), 0.01, 100);
        SetRange(gain->GetYAxis(0), -100, 60);
        SetRange(phase->GetYAxis(0), -270, -90);
        gain->GetYAxis(0)->SetLabel(L"gain [dB]");
        phase->GetYAxis(0)->SetLabel(L"phase [deg]");
        plot->SetPlotBGColor(RGB(255, 255, 255));
        plot->SetTitle(MyString(L"Loop"));
        // As the drawing tests read these rows, m[1] and m[2] are the frequency and gain of the
        // gain margin dot, and m[4] and m[5] the frequency and phase of the phase margin dot. In
        // s, s[1] is the frequency, s[2] the phase and s[3] the gain of the modulus margin dot.
        const std::vector<double>& m = responses.Row("loop_margins");
        const std::vector<double>& s = responses.Row("loop_stability");
        // As the analysis hands them over: every figure into both halves.
        gain->AddGainMargin(m[0], m[2], -180, m[1]);
        phase->AddGainMargin(m[0], m[2], -180, m[1]);
        gain->AddPhaseMargin(m[3], m[5], 0, m[6], m[7], m[4]);
        phase->AddPhaseMargin(m[3], m[5], 0, m[6], m[7], m[4]);
        gain->AddStabilityMargin(s[0], s[3], s[2], s[1]);
        phase->AddStabilityMargin(s[0], s[3], s[2], s[1]);
        // Gives each half 200 rows of the 480 by 400 rectangle. The pixel coordinates in the tests
        // depend on this size.
        plot->SetRectCoordinates(0, 0, 480, 400, 1);
    }
};

}  // namespace

TEST(BodePlot, ConstructionGivesTwoTitledHalvesOnLogarithmicFrequencyAxes) {
    PlotManager manager;
    // This plot lives on the stack and is not added to the manager, unlike the one in LoopBode.
    BodePlot plot(&manager);
    EXPECT_EQ(kBodePlotType, plot.GetTypeCode());
    EXPECT_EQ(&plot, plot.AsBodePlot());
    EXPECT_EQ(0, plot.IsPureGraphPlot());
    EXPECT_EQ(0, plot.GetUseLegenda());
    BodeGainPlot* gain = plot.GetGainPlot();
    BodePhasePlot* phase = plot.GetPhasePlot();
    ASSERT_NE(nullptr, gain);
    ASSERT_NE(nullptr, phase);
    EXPECT_EQ(gain, gain->AsBodeGainPlot());
    EXPECT_EQ(phase, phase->AsBodePhasePlot());
    EXPECT_EQ(1, gain->IsInnerPlot());
    EXPECT_EQ(1, phase->IsInnerPlot());
    MyString title;
    gain->GetTitle(title);
    EXPECT_STREQ(L"Gain", title.GetString());
    phase->GetTitle(title);
    EXPECT_STREQ(L"Phase", title.GetString());
    EXPECT_EQ(1, gain->GetNrOfCurves());
    EXPECT_EQ(1, phase->GetNrOfCurves());
    EXPECT_EQ(0, plot.GetXLinear());
    EXPECT_EQ(0, plot.GetYLinear());
    EXPECT_EQ(0, gain->GetXLinear());
    EXPECT_EQ(0, gain->GetYLinear());
    EXPECT_EQ(0, phase->GetXLinear());
    // The phase half differs from the gain half here: its value axis is linear from the start.
    EXPECT_EQ(1, phase->GetYLinear());
    // The plot's curves are the gain half's.
    EXPECT_EQ(&gain->GetCurves(), &plot.GetCurves());
    EXPECT_EQ(gain->GetFirstCurve(), plot.GetFirstCurve());
}

// The halves split the rectangle at mid-height: rows 20 to 60 give the gain half 20 to 40 and the
// phase half 40 to 60.
TEST(BodePlot, HalvesAreLaidOutInTheRectangle) {
    struct Case {
        MyRect rect;
        int gainOnly;
        MyRect gain, phase;
    } cases[] = {
        {{0, 0, 1, 1}, 0, {0, 0, 1, 0.5}, {0, 0.5, 1, 1}},
        {{0, 0, 400, 300}, 0, {0, 0, 400, 150}, {0, 150, 400, 300}},
        {{10, 20, 110, 60}, 0, {10, 20, 110, 40}, {10, 40, 110, 60}},
        // Gain only: the whole rectangle; the phase half keeps its last one.
        {{0, 0, 1, 1}, 1, {0, 0, 1, 1}, {0, 0.5, 1, 1}},
    };
    for (const Case& c : cases) {
        PlotManager manager;
        BodePlot plot(&manager);
        // This first layout gives the phase half the rectangle that the gain-only case expects it
        // to keep. The flag has to be set after it and before the rectangle under test.
        plot.SetRectCoordinates(0, 0, 1, 1, 0);
        plot.SetGainOnly(c.gainOnly);
        plot.SetRect(c.rect, 0);
        EXPECT_EQ(c.gain, plot.GetGainPlot()->GetRect());
        EXPECT_EQ(c.phase, plot.GetPhasePlot()->GetRect());
    }
    PlotManager manager;
    BodePlot plot(&manager);
    // The relative height is the sum of the halves while both show, and that of the gain half
    // alone once the phase half is hidden.
    double both = plot.GetRelativeHeight();
    EXPECT_DOUBLE_EQ(plot.GetGainPlot()->GetRelativeHeight() + plot.GetPhasePlot()->GetRelativeHeight(), both);
    plot.SetGainOnly(1);
    EXPECT_DOUBLE_EQ(plot.GetGainPlot()->GetRelativeHeight(), plot.GetRelativeHeight());
}

TEST(BodePlot, SettingsPassOnToTheHalves) {
    PlotManager manager;
    BodePlot plot(&manager);
    // The gain half is on top and carries the title for the whole plot; the phase half's own title
    // is emptied and switched off, so the text appears once.
    plot.SetTitle(MyString(L"Open loop"));
    plot.SetShowTitle(1);
    MyString title;
    plot.GetGainPlot()->GetTitle(title);
    EXPECT_STREQ(L"Open loop", title.GetString());
    plot.GetPhasePlot()->GetTitle(title);
    EXPECT_STREQ(L"", title.GetString());
    EXPECT_EQ(1, plot.GetGainPlot()->GetShowTitle());
    EXPECT_EQ(0, plot.GetPhasePlot()->GetShowTitle());

    plot.SetPlotBGColor(RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), plot.GetGainPlot()->GetPlotBGColor());
    EXPECT_EQ(RGB(1, 2, 3), plot.GetPhasePlot()->GetPlotBGColor());
    plot.SetShowXValues(0);
    EXPECT_EQ(0, plot.GetPhasePlot()->GetShowXValues());

    // Axis linearity: decibels keep the gain axis linear, the phase axis is
    // always linear.
    struct Case {
        int decibels, requested, gainY;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}};
    // One plot runs through all the cases, so each sets decibels before it requests a linearity.
    // In the third case, logarithmic is requested with decibels on and the gain axis still reports
    // linear.
    for (const Case& c : cases) {
        plot.SetUseDecibels(c.decibels);
        plot.SetYLinear(c.requested);
        EXPECT_EQ(c.gainY, plot.GetGainPlot()->GetYLinear());
        EXPECT_EQ(1, plot.GetPhasePlot()->GetYLinear());
    }
    plot.SetXLinear(1);
    EXPECT_EQ(1, plot.GetPhasePlot()->GetXLinear());

    // Copied settings never bring another plot's axis linearity.
    plot.SetXLinear(0);
    PlotManager other;
    GraphPlot* source = other.CreateGraphPlot(-1);
    // The source is linear on both axes while the target is logarithmic, so a linearity copied by
    // mistake would show. The background colour proves that the copy did take place.
    source->SetXLinear(1);
    source->SetYLinear(1);
    source->SetPlotBGColor(RGB(9, 9, 9));
    // Decibels must be off here: with them on, the gain axis would be linear anyway and the check
    // of its y linearity would prove nothing.
    plot.SetUseDecibels(0);
    plot.SetYLinear(0);
    EXPECT_EQ(1, plot.CopySettings(source));
    EXPECT_EQ(0, plot.GetGainPlot()->GetXLinear());
    EXPECT_EQ(0, plot.GetGainPlot()->GetYLinear());
    EXPECT_EQ(1, plot.GetPhasePlot()->GetYLinear());
    EXPECT_EQ(RGB(9, 9, 9), plot.GetPhasePlot()->GetPlotBGColor());
}

TEST(BodePlot, PanAndZoomKeepTheFrequencyAxesInStep) {
    LoopBode f;
    BodeGainPlot* gain = f.plot->GetGainPlot();
    BodePhasePlot* phase = f.plot->GetPhasePlot();
    // Provisional plot areas: each half's rectangle 20 pixels in.
    const MyRect& a = gain->GetPlotArea();
    // Both areas are held by reference, so they follow later layout changes of the plot.
    const MyRect& b = phase->GetPlotArea();
    ASSERT_EQ(MyRect(20, 20, 460, 180), a);
    ASSERT_EQ(MyRect(20, 220, 460, 380), b);

    // Panning the phase half by (dx, dy) pans the gain half by (dx, 0).
    double gainY[2] = {gain->GetYAxis(0)->GetMinimum(), gain->GetYAxis(0)->GetMaximum()};
    // Row 300 lies in the phase half's area. The drag of 44 pixels is a tenth of the 440 pixel
    // width, or 0.4 of a decade on the four-decade axis.
    f.plot->Pan(100, 300, 44, 16);
    EXPECT_DOUBLE_EQ(gain->GetXAxis(0)->GetMinimum(), phase->GetXAxis(0)->GetMinimum());
    EXPECT_DOUBLE_EQ(gain->GetXAxis(0)->GetMaximum(), phase->GetXAxis(0)->GetMaximum());
    // The equalities above would also hold if nothing had moved, so this makes sure that the pan
    // had an effect.
    EXPECT_NE(0.01, gain->GetXAxis(0)->GetMinimum());
    EXPECT_EQ(gainY[0], gain->GetYAxis(0)->GetMinimum());
    EXPECT_EQ(gainY[1], gain->GetYAxis(0)->GetMaximum());
    EXPECT_NE(-270, phase->GetYAxis(0)->GetMinimum());
    // Between the halves nothing pans.
    double before = gain->GetXAxis(0)->GetMinimum();
    // Row 200 lies in the gap between the plot areas, which end at 180 and begin again at 220.
    f.plot->Pan(100, 200, 44, 16);
    EXPECT_EQ(before, gain->GetXAxis(0)->GetMinimum());

    // A zoom rectangle inside the gain half only narrows the phase half to
    // the same frequencies over its full height.
    LoopBode z;
    MyRect dragged(130, 40, 350, 120);
    z.plot->ZoomToRectangle(&dragged, 0);
    Axis* gx = z.plot->GetGainPlot()->GetXAxis(0);
    Axis* px = z.plot->GetPhasePlot()->GetXAxis(0);
    // The rectangle starts 110 pixels into a width of 440, a quarter of the four decades. The
    // minimum therefore moves up by one decade, from 0.01 to 0.1.
    EXPECT_NEAR(std::log10(0.01) + 4 * 110.0 / 440, std::log10(gx->GetMinimum()), 1e-9);
    EXPECT_DOUBLE_EQ(gx->GetMinimum(), px->GetMinimum());
    EXPECT_DOUBLE_EQ(gx->GetMaximum(), px->GetMaximum());
    EXPECT_NEAR(-270, z.plot->GetPhasePlot()->GetYAxis(0)->GetMinimum(), 1e-9);
    EXPECT_NEAR(-90, z.plot->GetPhasePlot()->GetYAxis(0)->GetMaximum(), 1e-9);
    // The gain area is 160 pixels high for a range of 160 dB, so the rectangle's lower edge at row
    // 120, 60 pixels above the bottom, corresponds to about -40.
    EXPECT_GT(z.plot->GetGainPlot()->GetYAxis(0)->GetMinimum(), -100);
    // Dragged backwards: both halves zoom out again.
    MyRect backwards(350, 40, 130, 120);
    // A left edge greater than the right one marks the backward drag. The limits from before the
    // zoom must come back on both halves.
    z.plot->ZoomToRectangle(&backwards, 0);
    EXPECT_DOUBLE_EQ(0.01, gx->GetMinimum());
    EXPECT_DOUBLE_EQ(0.01, px->GetMinimum());

    // The phase half's frequency axis takes the gain half's on request.
    gx->SetMinimum(0.1);
    gx->SetLabel(L"w [rad/s]");
    gx->SetScaling(ClipToBounds);
    // The gain axis is the source: its minimum, label and scaling mode were changed directly above
    // and must all arrive on the phase axis.
    z.plot->SynchronizeFrequencyAxes();
    EXPECT_EQ(0.1, px->GetMinimum());
    EXPECT_STREQ(L"w [rad/s]", px->GetLabel());
    EXPECT_EQ(ClipToBounds, px->GetScaling());
}

TEST(BodePlot, PointQueriesGoToTheHalfUnderThePoint) {
    LoopBode f;
    // The areas cover rows 20 to 180 and 220 to 380, so the third point lies inside the plot's
    // rectangle but in neither area.
    MyPoint inGain(200, 100), inPhase(200, 300), between(200, 200);
    EXPECT_EQ(f.plot->GetGainPlot(), f.plot->GetSubPlotAt(&inGain, 0));
    EXPECT_EQ(f.plot->GetPhasePlot(), f.plot->GetSubPlotAt(&inPhase, 0));
    EXPECT_EQ(nullptr, f.plot->GetSubPlotAt(&between, 0));
    EXPECT_EQ(1, f.plot->IsInPlotArea(&inPhase, 0));
    EXPECT_EQ(0, f.plot->IsInPlotArea(&between, 0));
    // Starts at a value that no query here returns, so the -1 below shows that the call wrote the
    // curve index even though it found no point.
    int curve = 5;
    EXPECT_EQ(-1, f.plot->FindClosestPoint(&between, nullptr, &curve, nullptr));
    EXPECT_EQ(-1, curve);
    EXPECT_GE(f.plot->FindClosestPoint(&inPhase, nullptr, &curve, nullptr), 0);
    EXPECT_EQ(0, curve);
    // The same point that hit the phase half before must now hit nothing, as a hidden half takes
    // no part in queries.
    f.plot->SetGainOnly(1);
    EXPECT_EQ(nullptr, f.plot->GetSubPlotAt(&inPhase, 0));
    EXPECT_EQ(0, f.plot->IsInPlotArea(&inPhase, 0));
}

TEST(BodePlot, HalvesRoundTripThroughXml) {
    LoopBode f;
    // One distinctive setting in each half shows after reading that both sections were written and
    // restored to the right half.
    f.plot->GetPhasePlot()->GetGrid()->SetGridColor(RGB(10, 20, 30));
    f.plot->GetGainPlot()->SetShowXValues(0);
    MyString xml(L"<Plot>\n");
    // The depth is passed by reference and must come back unchanged, which the check after writing
    // confirms.
    int depth = 1;
    ASSERT_EQ(1, f.plot->WriteXML(xml, depth));
    xml.AppendWide(L"</Plot>\n");
    EXPECT_EQ(1, depth);
    XMLDocument document;
    ASSERT_EQ(1, document.LoadString(xml.GetString())) << document.GetErrorText();
    XMLSection* section = document.FindSection(L"Plot");
    ASSERT_NE(nullptr, section->FindSection(L"GainPlot.BasePlot"));
    ASSERT_NE(nullptr, section->FindSection(L"PhasePlot.Grid"));

    // The second plot goes into the same manager, where the logged variables already exist.
    BodePlot* read = new BodePlot(&f.manager);
    f.manager.AddPlot(read, nullptr);
    ASSERT_EQ(1, read->ReadXML(section, 4.6));
    EXPECT_EQ(RGB(10, 20, 30), read->GetPhasePlot()->GetGrid()->GetGridColor());
    EXPECT_EQ(0, read->GetGainPlot()->GetShowXValues());
    EXPECT_EQ(-270, read->GetPhasePlot()->GetYAxis(0)->GetMinimum());
    MyString again(L"<Plot>\n");
    depth = 1;
    read->WriteXML(again, depth);
    again.AppendWide(L"</Plot>\n");
    // Comparing the two texts covers whatever is written, including fields without a check of
    // their own above.
    EXPECT_STREQ(xml.GetString(), again.GetString());

    // A section without "PhasePlot" leaves the phase half as it was.
    XMLDocument partial;
    ASSERT_EQ(1, partial.LoadString(L"<Plot><BasePlot><PlotId>77</PlotId></BasePlot></Plot>"));
    // These values differ from the ones read a moment ago, so both a reset to defaults and a
    // leftover from the first document would be noticed.
    read->GetPhasePlot()->GetGrid()->SetGridColor(RGB(7, 7, 7));
    SetRange(read->GetPhasePlot()->GetYAxis(0), -200, -100);
    EXPECT_EQ(1, read->ReadXML(partial.FindSection(L"Plot"), 4.6));
    EXPECT_EQ(RGB(7, 7, 7), read->GetPhasePlot()->GetGrid()->GetGridColor());
    EXPECT_EQ(-200, read->GetPhasePlot()->GetYAxis(0)->GetMinimum());
    EXPECT_EQ(1, read->GetPhasePlot()->GetNrOfCurves());
}

TEST(BodePlot, LayoutGivesBothPlotAreasOneWidth) {
    LoopBode f;
    // Longer phase values need a wider Y column than the gain's.
    SetRange(f.plot->GetPhasePlot()->GetYAxis(0), -270.125, -90.125);
    Canvas canvas(480, 400);
    // The last argument asks for a new layout, which replaces the provisional areas with ones that
    // make room for the axis texts.
    f.plot->Draw(&canvas.dc, nullptr, 1);
    const MyRect& a = f.plot->GetGainPlot()->GetPlotArea();
    const MyRect& b = f.plot->GetPhasePlot()->GetPlotArea();
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
    EXPECT_LT(a.bottom, b.top);
    // The plot reports the gain half's area as its own.
    EXPECT_EQ(a, f.plot->GetPlotArea());
}

TEST(BodePlot, MarginDotsSitAtTheMarginsAndMatchTheReferenceImage) {
    LoopBode f;
    Canvas canvas(480, 400);
    f.plot->Draw(&canvas.dc, nullptr, 1);
    const std::vector<double>& m = f.responses.Row("loop_margins");
    ASSERT_EQ(8u, m.size());
    // At the frequency sqrt(2) the loop's denominator has the magnitude sqrt(2) * sqrt(3) *
    // sqrt(6) = 6, so the gain is 1/6 and the margin 6. In decibels the dot sits near -15.6.
    EXPECT_NEAR(6.0, m[0], 1e-9);
    BodeGainPlot* gain = f.plot->GetGainPlot();
    BodePhasePlot* phase = f.plot->GetPhasePlot();
    // Each margin gives a dot in both halves at one frequency: the gain margin on the -180 degree
    // line of the phase half, the phase margin on the 0 dB line of the gain half.
    struct Dot {
        GraphPlot* half;
        double frequency, value;
    } dots[] = {
        {gain, m[1], m[2]}, {gain, m[4], 0.0}, {phase, m[1], -180}, {phase, m[4], m[5]},
    };
    for (const Dot& d : dots) {
        int x = PixelX(d.half->GetPlotArea(), d.half->GetXAxis(0), d.frequency);
        int y = PixelY(d.half->GetPlotArea(), d.half->GetYAxis(0), d.value);
        // The background was set to white, so a black pixel at the computed place comes from
        // something drawn there.
        EXPECT_EQ(RGB(0, 0, 0), canvas.bitmap.GetPixel(x, y)) << d.frequency;
    }
    // The -180 degree line of the phase half.
    int row = 0;
    ASSERT_EQ(1, phase->GetReferenceRow(&row));
    EXPECT_EQ(PixelY(phase->GetPlotArea(), phase->GetYAxis(0), -180), row);
    // The last argument works out to 960, or 0.5% of the image's 192000 pixels.
    EXPECT_TRUE(image_compare::MatchesReference(
        canvas.bitmap, testing_support::TestDataFile(__FILE__, "bode_loop_96.png"), 480 * 400 / 200));
}

TEST(BodePlot, MarginAndPeakDotsFollowALinearFrequencyAxis) {
    LoopBode f;
    BodeGainPlot* gain = f.plot->GetGainPlot();
    BodePhasePlot* phase = f.plot->GetPhasePlot();
    // The linearity is set before the limits, and 0.1 to 2.1 is narrow enough to keep the dots
    // apart on a linear scale.
    f.plot->SetXLinear(1);
    SetRange(gain->GetXAxis(0), 0.1, 2.1);
    SetRange(phase->GetXAxis(0), 0.1, 2.1);
    // The arguments are gain, phase and frequency. Both halves receive the full set and each draws
    // its own value, -2 or -110, at 0.3.
    gain->AddPeakResponse(-2, -110, 0.3);
    phase->AddPeakResponse(-2, -110, 0.3);
    Canvas canvas(480, 400);
    f.plot->Draw(&canvas.dc, nullptr, 1);
    // PixelX follows the axis's linearity, so the dots would match on a logarithmic axis too. This
    // assertion keeps the test from passing without a linear axis.
    ASSERT_EQ(1, gain->GetXAxis(0)->GetLinear());
    const std::vector<double>& m = f.responses.Row("loop_margins");
    const std::vector<double>& s = f.responses.Row("loop_stability");
    struct Dot {
        const char* what;
        GraphPlot* half;
        double frequency, value;
    } dots[] = {
        {"gain margin", gain, m[1], m[2]},    {"phase margin", gain, m[4], 0.0}, {"modulus margin", gain, s[1], s[3]},
        {"peak", gain, 0.3, -2},              {"gain margin", phase, m[1], -180}, {"phase margin", phase, m[4], m[5]},
        {"modulus margin", phase, s[1], s[2]}, {"peak", phase, 0.3, -110},
    };
    for (const Dot& d : dots) {
        int x = PixelX(d.half->GetPlotArea(), d.half->GetXAxis(0), d.frequency);
        int y = PixelY(d.half->GetPlotArea(), d.half->GetYAxis(0), d.value);
        EXPECT_EQ(RGB(0, 0, 0), canvas.bitmap.GetPixel(x, y)) << d.what << (d.half == gain ? " on the gain" : " on the phase");
    }
}

// The line stands at -180 degrees and shows only strictly inside the range: -270 to 0 has it,
// whereas -180 to 0, with the line on its lower limit, does not.
TEST(BodePlot, ReferenceLineOnlyOnALinearPhaseAxisThatHoldsIt) {
    struct Case {
        int linear;
        double low, high;
        int shown;
    } cases[] = {{1, -270, 0, 1}, {1, -90, 0, 0}, {0, 1, 1000, 0}, {1, -180, 0, 0}};
    for (const Case& c : cases) {
        PlotManager manager;
        BodePhasePlot phase(&manager);
        phase.AddCurve();
        phase.SetYLinear(c.linear);
        SetRange(phase.GetYAxis(0), c.low, c.high);
        phase.SetRectCoordinates(0, 0, 200, 200, 1);
        // The row is optional; a null pointer asks just whether the line is shown.
        EXPECT_EQ(c.shown, phase.GetReferenceRow(nullptr)) << c.low;
    }
}

TEST(BodeGainPlot, FiveLargestPeaksAreMarkedAndNegativeLogarithmicLimitsCorrected) {
    PlotManager manager;
    FrequencyResponses responses;
    responses.Log(manager, L"w", "second", 0);
    responses.Log(manager, L"gain", "second", 1);
    BodeGainPlot gain(&manager);
    gain.SetPlotBGColor(RGB(255, 255, 255));
    gain.AddCurve();
    gain.SetXVariable(0, L"w", nullptr, 1.0);
    gain.SetYVariable(0, L"gain", nullptr, 1.0);
    gain.SetXLinear(0);
    // Without decibels the gain axis is truly logarithmic here, so the limits are plain ratios and
    // must be positive.
    gain.SetYLinear(0);
    SetRange(gain.GetXAxis(0), 0.01, 100);
    SetRange(gain.GetYAxis(0), 1e-4, 10);
    gain.SetRectCoordinates(0, 0, 400, 300, 1);
    const std::vector<double>& peak = responses.Row("second_peak");
    // Seven peaks; the largest lies above the range, so four of the five
    // largest show.
    double values[7][2] = {{20, 0.5}, {peak[0], peak[2]}, {0.5, 3}, {0.2, 10}, {0.01, 0.03}, {0.1, 0.1}, {0.05, 50}};
    // The pairs are value and frequency, given out of order on purpose of the sorting check.
    // Besides 20 and the resonance, the five largest are 0.5, 0.2 and 0.1; 0.05 and 0.01 fall
    // outside them.
    for (auto& v : values) gain.AddPeakResponse(v[0], 0, v[1]);
    EXPECT_EQ(1, gain.PeaksNeedSorting());
    Canvas canvas(400, 300);
    gain.Draw(&canvas.dc, nullptr, 1);
    // Sorting is put off until drawing: adding a peak raises the flag and Draw clears it.
    EXPECT_EQ(0, gain.PeaksNeedSorting());
    const MarginMarks& marks = gain.GetMarginMarks();
    // All seven peaks stay stored after drawing, in descending order; the limit of five applies to
    // the dots drawn.
    ASSERT_EQ(7, marks.peakResponses.GetCount());
    for (int i = 1; i < 7; ++i) EXPECT_GE(marks.peakResponses[i - 1]->peak, marks.peakResponses[i]->peak);
    const MyRect& area = gain.GetPlotArea();
    // Takes the frequency first and then the value, the reverse of the pairs in the table above.
    auto black = [&](double f, double v) {
        return canvas.bitmap.GetPixel(PixelX(area, gain.GetXAxis(0), f), PixelY(area, gain.GetYAxis(0), v)) ==
               RGB(0, 0, 0);
    };
    EXPECT_TRUE(black(peak[2], peak[0]));  // the resonance
    EXPECT_TRUE(black(3, 0.5));
    EXPECT_TRUE(black(10, 0.2));
    EXPECT_TRUE(black(0.1, 0.1));
    EXPECT_FALSE(black(0.03, 0.01));  // the sixth largest
    // A new peak asks for sorting again.
    gain.AddPeakResponse(1, 0, 1);
    EXPECT_EQ(1, gain.PeaksNeedSorting());

    // A negative minimum on a logarithmic axis becomes 1e-5 on the axis.
    gain.GetYAxis(0)->SetMinimum(-1);
    // Drawing writes the corrected limit back to the axis itself, so it can be read there
    // afterwards.
    gain.Draw(&canvas.dc, nullptr, 1);
    EXPECT_EQ(1e-5, gain.GetYAxis(0)->GetMinimum());
}

TEST(MarginDotPass, LabelsNeverOverlapAndStayInTheArea) {
    Canvas canvas(300, 200);
    CFont font;
    LOGFONTW description{};
    // A negative height asks GDI for a character height of 11 rather than a cell height.
    description.lfHeight = -11;
    wcscpy(description.lfFaceName, L"Arial");
    font.CreateFontIndirect(&description);
    MyRect area(10, 10, 290, 190);
    MarginDotPass pass(&canvas.dc, nullptr, &font, area, 3);
    int placed = 0;
    // Dots crowded together and one at the border.
    int points[][2] = {{100, 100}, {102, 101}, {104, 99}, {101, 103}, {285, 185}, {100, 98}};
    // Dot's result is summed as the number of labels placed, which the count of label boxes below
    // confirms.
    for (auto& p : points) placed += pass.Dot(p[0], p[1], L"GM=6; freq=1.41421");
    // Six dots are drawn, but crowding may cost some of them their label, so at least four is
    // enough.
    EXPECT_GE(placed, 4);
    const MyArray<MyRect>& boxes = pass.Occupied();
    std::vector<MyRect> labels;
    // The occupied boxes include those of the small dots as well; a width above 10 pixels picks
    // out the labels.
    for (int i = 0; i < boxes.GetCount(); ++i)
        if (boxes[i].Width() > 10) labels.push_back(boxes[i]);
    ASSERT_EQ(static_cast<size_t>(placed), labels.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_GE(labels[i].left, area.left);
        EXPECT_LE(labels[i].right, area.right);
        EXPECT_GE(labels[i].top, area.top);
        EXPECT_LE(labels[i].bottom, area.bottom);
        // Starting at i + 1 compares each pair once and no label with itself.
        for (size_t j = i + 1; j < labels.size(); ++j) {
            MyRect meet;
            EXPECT_EQ(0, meet.IntersectWith(labels[i], labels[j])) << i << " " << j;
        }
    }
}
