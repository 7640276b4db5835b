// The pole-zero plot: the framing of poles, zeros and break-away points,
// its axis and variable rules, its settings, and drawings of a continuous
// and a discrete system against reference images.
#include <gtest/gtest.h>

#include <vector>

#include "platform/app.h"
#include "kind_round_trip.h"
#include "platform/dc.h"
#include "plot/CurveData.h"
#include "plot/PlotKinds.h"
#include "plot/PlotManager.h"
#include "plot/PoleZeroPlot.h"
#include "plot/VariableData.h"
#include "testing/Canvas.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

// The arrays hold plain pointers into the two vectors copied here, and those vectors end with this
// function. The helper therefore only works as long as the plot does not hold on to the pointers
// after SetPolesAndZeros returns.
void SetLists(PoleZeroPlot& plot, const std::vector<Complex>& poles, const std::vector<Complex>& zeros) {
    MyArray<Complex*> p, z;
    // The parameters are const, while the arrays need pointers to non-const elements. Both copies
    // are complete before an address is taken and do not grow afterwards, so no address goes
    // stale.
    std::vector<Complex> pc = poles, zc = zeros;
    for (Complex& c : pc) p.Add(&c);
    for (Complex& c : zc) z.Add(&c);
    plot.SetPolesAndZeros(p, z);
}

}  // namespace

// In each table row the Y range is symmetric and reaches 1.2 times the largest coordinate: the
// pole at -10 gives 12, the pair -1 +- 2j gives 2.4 from its imaginary part. Without poles the
// zero at -5 + 1j does not count, and the frame is that of a largest coordinate of 1. A break-away
// point matters only when it lies farthest out: -7 beyond the zero at -6 gives 8.4, while -2
// inside the zero at -8 changes nothing.
TEST(PoleZeroPlot, FramingOfPolesZerosAndBreakAwayPoints) {
    struct Case {
        const char* what;
        std::vector<Complex> poles, zeros;
        std::vector<double> breakAway;
        double xmin, xmax, ymin, ymax;
    } cases[] = {
        {"-1 +- 2j", {{-1, 2}, {-1, -2}}, {}, {}, -2.4, 0.5, -2.4, 2.4},
        {"single pole at -10", {{-10, 0}}, {}, {}, -12, 3, -12, 12},
        {"nothing", {}, {{-5, 1}}, {}, -1.2, 0.3, -1.2, 1.2},
        {"unstable", {{2, 1}, {2, -1}}, {}, {}, -0.6, 2.4, -2.4, 2.4},
        {"zeros count with poles", {{-1, 0}, {-3, 0}}, {{-8, 0}}, {-2}, -9.6, 2.4, -9.6, 9.6},
        {"break-away point widens", {{-1, 0}}, {{-6, 0}}, {-7}, -8.4, 2.1, -8.4, 8.4},
    };
    for (const Case& c : cases) {
        // A new manager and plot for each row, so that no range or scaling mode carries over from
        // the row before.
        PlotManager manager;
        PoleZeroPlot plot(&manager);
        SetLists(plot, c.poles, c.zeros);
        MyArray<double> breakAway;
        for (double v : c.breakAway) breakAway.Add(v);
        plot.SetBreakAwayPoints(breakAway);
        plot.RecalculateAxisRanges();
        EXPECT_NEAR(c.xmin, plot.GetXAxis(0)->GetMinimum(), 1e-12) << c.what;
        EXPECT_NEAR(c.xmax, plot.GetXAxis(0)->GetMaximum(), 1e-12) << c.what;
        EXPECT_NEAR(c.ymin, plot.GetYAxis(0)->GetMinimum(), 1e-12) << c.what;
        EXPECT_NEAR(c.ymax, plot.GetYAxis(0)->GetMaximum(), 1e-12) << c.what;
    }
    // A Manual or ClipToBounds axis keeps its range; the other is framed.
    PlotManager manager;
    PoleZeroPlot plot(&manager);
    // Framing alone would give this pair an X range of -2.4 to 0.5, so the -7 checked below can
    // only be the value set by hand.
    SetLists(plot, {{-1, 2}, {-1, -2}}, {});
    plot.GetXAxis(0)->SetScaling(Manual);
    plot.GetXAxis(0)->SetMinimum(-7);
    plot.GetXAxis(0)->SetMaximum(1);
    plot.RecalculateAxisRanges();
    EXPECT_EQ(-7, plot.GetXAxis(0)->GetMinimum());
    EXPECT_NEAR(2.4, plot.GetYAxis(0)->GetMaximum(), 1e-12);
    // The Y axis stands at 2.4 from the previous framing. The pole at -10 would raise it to 12, so
    // an unchanged 2.4 shows that ClipToBounds was respected.
    plot.GetYAxis(0)->SetScaling(ClipToBounds);
    SetLists(plot, {{-10, 0}}, {});
    plot.RecalculateAxisRanges();
    EXPECT_NEAR(2.4, plot.GetYAxis(0)->GetMaximum(), 1e-12);
    // ZoomNormal returns to the framing.
    plot.GetYAxis(0)->SetScaling(Post);
    plot.ZoomNormal(0);
    EXPECT_NEAR(12, plot.GetYAxis(0)->GetMaximum(), 1e-12);
}

// The checks share one plot and build on each other: the curves are added after the defaults are
// read, and the thickness is stored last.
TEST(PoleZeroPlot, AxisVariableAndSettingRules) {
    CWinApp app(L"PlotKindTests");
    // The profile outlives the test: it starts without stored settings.
    for (const wchar_t* section : {L"PoleZeroPlot", L"GraphPlot"}) app.WriteProfileString(section, nullptr, nullptr);
    PlotManager manager;
    PoleZeroPlot plot(&manager);
    EXPECT_EQ(kPoleZeroPlotType, plot.GetTypeCode());
    EXPECT_EQ(&plot, plot.AsPoleZeroPlot());
    MyString title;
    plot.GetTitle(title);
    EXPECT_STREQ(L"Pole-Zero Plot", title.GetString());
    EXPECT_EQ(0, plot.GetUseLegenda());
    EXPECT_EQ(1, plot.GetXLinear());
    EXPECT_EQ(1, plot.GetYLinear());
    // Switching the shared Y axis off has no effect on this kind; it still reports 1.
    plot.SetSharedYAxis(0);
    EXPECT_EQ(1, plot.GetSharedYAxis());
    EXPECT_EQ(1, plot.ToggleCurveDistribution(0));

    // X variables bind to the curves of the id only; the one X axis stays.
    manager.RegisterVariable(L"re", nullptr, 1.0);
    manager.RegisterVariable(L"re2", nullptr, 1.0);
    int a = plot.AddCurve();
    manager.RegisterVariable(L"im", nullptr, 1.0);
    plot.SetYVariable(a, L"im", nullptr, 1.0);
    int b = plot.AddCurve();
    // No curve has the id 57, so nothing is bound and the result is 0.
    EXPECT_EQ(0, plot.SetXVariable(57, L"re", nullptr, 1.0));
    EXPECT_EQ(1, plot.SetXVariable(a, L"re", nullptr, 1.0));
    plot.SetXVariable(b, L"re2", nullptr, 1.0);
    EXPECT_EQ(1, plot.GetNrOfXAxes());
    MyString name;
    plot.GetCurveById(a)->GetXData()->GetName(name);
    EXPECT_STREQ(L"re", name.GetString());
    plot.GetCurveById(b)->GetXData()->GetName(name);
    EXPECT_STREQ(L"re2", name.GetString());

    // The symbol thickness is a setting of its own.
    EXPECT_EQ(3, plot.GetPoleZeroThickness());
    // The 5 written here stays in the profile after the test. Without the clearing at the top, the
    // next run would start from 5 and fail where the default of 3 is expected. The second plot
    // must be constructed after the write, because it is expected to start with the stored value.
    plot.SetPoleZeroThickness(5);
    plot.WriteDefaultSettings();
    PoleZeroPlot next(&manager);
    EXPECT_EQ(5, next.GetPoleZeroThickness());
}

TEST(PoleZeroPlot, DrawingsMatchTheirReferenceImagesAndKeepTheKindInXml) {
    struct Case {
        int discrete;
        std::vector<Complex> poles, zeros;
        const char* image;
    } cases[] = {
        {0, {{-1, 2}, {-1, -2}, {-0.5, 0}}, {{-2, 0}}, "pole_zero_continuous_96.png"},
        {1, {{0.5, 0.5}, {0.5, -0.5}, {0.9, 0}}, {{-1, 0}, {0, 0}}, "pole_zero_discrete_96.png"},
    };
    for (const Case& c : cases) {
        PlotManager manager;
        PoleZeroPlot* plot = static_cast<PoleZeroPlot*>(manager.CreatePoleZeroPlot());
        SetLists(*plot, c.poles, c.zeros);
        plot->SetDiscrete(c.discrete);
        plot->SetPlotBGColor(RGB(255, 255, 255));
        // Ranges and rectangle have to be final before Draw, since the pixel positions below are
        // computed from the axis limits and the plot area.
        plot->RecalculateAxisRanges();
        plot->SetRectCoordinates(0, 0, 400, 400, 1);
        Canvas canvas(400, 400);
        plot->Draw(&canvas.dc, nullptr, 1);
        // Every pole is a cross in its colour around its pixel.
        const MyRect& area = plot->GetPlotArea();
        const Axis* x = plot->GetXAxis(0);
        const Axis* y = plot->GetYAxis(0);
        for (const Complex& p : c.poles) {
            // The fraction of the axis range is scaled to the area and rounded by adding 0.5
            // before the cast. X counts from the left edge, Y upwards from the bottom edge,
            // because pixel rows grow downwards.
            int px = static_cast<int>(area.left) +
                     static_cast<int>((p.re - x->GetMinimum()) / (x->GetMaximum() - x->GetMinimum()) * area.Width() + 0.5);
            int py = static_cast<int>(area.bottom) -
                     static_cast<int>((p.im - y->GetMinimum()) / (y->GetMaximum() - y->GetMinimum()) * area.Height() + 0.5);
            // Four pixels right and down of the centre lies on a diagonal arm of the cross, so the
            // arm must reach at least that far and have exactly this colour.
            EXPECT_EQ(RGB(0, 0, 100), canvas.bitmap.GetPixel(px + 4, py + 4)) << c.image;
        }
        EXPECT_TRUE(image_compare::MatchesReference(canvas.bitmap, testing_support::TestDataFile(__FILE__, c.image),
                                                    400 * 400 / 200));

        // The original plot is still needed after the round trip, as x points to its axis and
        // supplies the expected minimum.
        Plot* read = RoundTripThroughXml(manager, plot);

        ASSERT_NE(nullptr, read);
        EXPECT_NE(nullptr, read->AsPoleZeroPlot());
        EXPECT_DOUBLE_EQ(x->GetMinimum(), ToGraphPlot(read)->GetXAxis(0)->GetMinimum());
    }
}
