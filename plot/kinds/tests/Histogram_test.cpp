// The histogram: bar counts against numpy's on linear and logarithmic
// axes (also of values on the bars' edges), the edge cases of the binning (maximum, zero span, values that
// belong to no bar), the count axis, the settings, the XML form, the
// drawing against a reference image and values shown in a display unit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/app.h"
#include "kind_round_trip.h"
#include "platform/dc.h"
#include "plot/CurveData.h"
#include "plot/Histogram.h"
#include "plot/PlotKinds.h"
#include "plot/PlotManager.h"
#include "plot/VariableData.h"
#include "testing/Canvas.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

testing_support::NamedRows Stored() {
    return testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "histograms.txt"));
}

// A histogram of the values, logged as the newest run of "v".
struct Fixture {
    PlotManager manager;
    Histogram* plot;

    explicit Fixture(const std::vector<double>& values, int logarithmic = 0, int bars = 20) {
        VariableData* data = manager.RegisterVariable(L"v", nullptr, 1.0);
        data->StartNewRun();
        for (double v : values) data->AddValue(v);
        plot = static_cast<Histogram*>(manager.CreateHistogram());
        plot->SetVariable(MyString(L"v"), nullptr);
        plot->GetFirstXAxis()->SetLinear(logarithmic ? 0 : 1);
        plot->SetNumberOfBars(bars);
    }
    std::vector<int> Counts() const {
        const MyArray<int>& counts = plot->GetBarCounts();
        return std::vector<int>(counts.GetData(), counts.GetData() + counts.GetCount());
    }
};

std::vector<int> Ints(const std::vector<double>& values) { return std::vector<int>(values.begin(), values.end()); }

}  // namespace

TEST(Histogram, CountsEqualNumpysOnLinearAndLogarithmicAxes) {
    testing_support::NamedRows rows = Stored();
    ASSERT_EQ(1u, rows["linear_values"].size());
    Fixture linear(rows["linear_values"][0]);
    EXPECT_EQ(Ints(rows["linear_counts"][0]), linear.Counts());
    // The values that are not positive belong to no bar on a logarithmic axis.
    Fixture log(rows["log_values"][0], 1, 12);
    EXPECT_EQ(Ints(rows["log_counts"][0]), log.Counts());
    // Quantised values, many on the bars' edges: each in the bar that
    // starts at it, as numpy counts them.
    const std::vector<std::vector<double>>& sets = rows["on_edges_values"];
    const std::vector<std::vector<double>>& counts = rows["on_edges_counts"];
    ASSERT_EQ(5u, sets.size());
    ASSERT_EQ(sets.size(), counts.size());
    for (size_t i = 0; i < sets.size(); ++i) {
        const int bars = static_cast<int>(sets[i][0]), logarithmic = static_cast<int>(sets[i][1]);
        Fixture quantised(std::vector<double>(sets[i].begin() + 2, sets[i].end()), logarithmic, bars);
        EXPECT_EQ(Ints(counts[i]), quantised.Counts()) << "set " << i;
    }
}

TEST(Histogram, BinningEdgeCases) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<double> values;
        int bars;
        std::vector<int> counts;
    } cases[] = {
        // 0 .. 10 in 20 bars: the maximum falls into the last bar.
        {"maximum", {0, 0.49, 10, 10, 5.2}, 20, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
        {"zero span", {3, 3, 3}, 4, {3, 0, 0, 0}},
        {"one value", {7}, 2, {1, 0}},
        {"no bars", {1, 2}, 0, {}},
        // A NaN sample is stored as the substitute: it widens no range and
        // belongs to no bar, wherever it was logged.
        {"NaN first", {nan, 1, 2, 3}, 4, {1, 0, 1, 1}},
        {"NaN between", {1, nan, 2, 3}, 4, {1, 0, 1, 1}},
        {"NaN only", {nan, nan}, 2, {0, 0}},
        // An infinite sample widens the range to the axis's fit limit (its
        // substitute then counts in the last bar), as values beyond it do.
        {"an infinite sample", {1, std::numeric_limits<double>::infinity(), 2}, 2, {2, 1}},
        {"values beyond the fit limit", {-1.7e308, 1.7e308, 0, 1}, 2, {1, 3}},
    };
    for (const Case& c : cases) {
        Fixture f(c.values, 0, c.bars);
        EXPECT_EQ(c.counts, f.Counts()) << c.what;
    }
    // A NaN handed over as a whole run belongs to no bar; the others count.
    Fixture f({0, 1});
    MyArray<double> run;
    for (double v : {0.0, 0.2, nan, 1.0, 0.6}) run.Add(v);
    f.manager.TransferDataArray(L"v", run);
    f.plot->SetNumberOfBars(2);
    EXPECT_EQ((std::vector<int>{2, 2}), f.Counts());
}

// Bars over ranges at the ends of the doubles are drawn where their counts
// say, not lost to an infinite bar width.
TEST(Histogram, BarsOfExtremeRangesAreDrawn) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::vector<double> values;
        int logarithmic;
    } cases[] = {
        {"an infinite sample", {1, inf, 2, 3}, 0},
        {"values beyond the fit limit", {-1.7e308, 1.7e308, 0, 1}, 0},
        {"an infinite sample on a logarithmic axis", {1, inf, 10, 100}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(c.values, c.logarithmic, 2);
        f.plot->RecalculateAxisRanges();
        f.plot->SetPlotBGColor(RGB(255, 255, 255));
        f.plot->SetRectCoordinates(0, 0, 400, 300, 1);
        Canvas canvas(400, 300);
        f.plot->Draw(&canvas.dc, nullptr, 1);
        const MyRect& area = f.plot->GetPlotArea();
        // Each bar is as wide as half the plot area: one red pixel a
        // quarter in from either side, just above the base.
        int y = static_cast<int>(area.bottom) - 3;
        std::vector<int> counts = f.Counts();
        ASSERT_EQ(2u, counts.size());
        for (int bar = 0; bar < 2; ++bar) {
            if (counts[bar] == 0) continue;
            int x = static_cast<int>(area.left + area.Width() * (bar == 0 ? 0.25 : 0.75));
            EXPECT_EQ(RGB(255, 0, 0), canvas.bitmap.GetPixel(x, y)) << "bar " << bar;
        }
    }
}

TEST(Histogram, BarsOnALogarithmicAxisAreEqualInDecades) {
    testing_support::NamedRows rows = Stored();
    Fixture f(rows["log_values"][0], 1, 12);
    f.plot->RecalculateAxisRanges();
    f.plot->SetPlotBGColor(RGB(255, 255, 255));
    f.plot->SetRectCoordinates(0, 0, 480, 300, 1);
    Canvas canvas(480, 300);
    f.plot->Draw(&canvas.dc, nullptr, 1);
    double dmin = 0, dmax = 0;
    ASSERT_EQ(1, f.plot->GetHistogramData()->GetVariableData()->GetMinimum(dmin, 1));
    ASSERT_EQ(1, f.plot->GetHistogramData()->GetVariableData()->GetMaximum(dmax, 1));
    const Axis* x = f.plot->GetFirstXAxis();
    const MyRect& area = f.plot->GetPlotArea();
    auto pixel = [&](double v) {
        return static_cast<int>(area.left + area.Width() * (std::log10(v) - std::log10(x->GetMinimum())) /
                                                (std::log10(x->GetMaximum()) - std::log10(x->GetMinimum())));
    };
    double decades = (std::log10(dmax) - std::log10(dmin)) / 12;
    for (int i = 0; i < 12; ++i) {
        double middle = std::pow(10.0, std::log10(dmin) + (i + 0.5) * decades);
        EXPECT_EQ(RGB(255, 0, 0), canvas.bitmap.GetPixel(pixel(middle), static_cast<int>(area.bottom) - 3)) << i;
    }
    // Left of the smallest value there is no bar.
    EXPECT_NE(RGB(255, 0, 0), canvas.bitmap.GetPixel(pixel(dmin) - 4, static_cast<int>(area.bottom) - 3));
}

TEST(Histogram, CountAxisStartsAtZeroWithHeadroomAndKeepsItsScaling) {
    Fixture f({1, 2, 2, 3, 3, 3, 4}, 0, 4);
    f.plot->RecalculateAxisRanges();
    EXPECT_EQ((std::vector<int>{1, 2, 3, 1}), f.Counts());
    EXPECT_EQ(0, f.plot->GetYAxis(0)->GetMinimum());
    EXPECT_DOUBLE_EQ(3.6, f.plot->GetYAxis(0)->GetMaximum());
    f.plot->SetYLinear(0);
    EXPECT_EQ(1, f.plot->GetYAxis(0)->GetLinear());
    EXPECT_EQ(0, f.plot->IsPersistent());
    EXPECT_EQ(f.plot, f.plot->AsHistogram());
}

TEST(Histogram, BindingReplacesEveryReplaceableXAxis) {
    Fixture f({1, 2});
    f.plot->GetFirstXAxis()->SetLabel(L"old");
    f.manager.RegisterVariable(L"w", nullptr, 1.0);
    f.plot->SetVariable(MyString(L"w"), nullptr);
    ASSERT_EQ(1, f.plot->GetNrOfXAxes());
    EXPECT_STREQ(L"w", f.plot->GetFirstXAxis()->GetLabel());
    // Binding the variable it holds again keeps its data.
    Fixture same({1, 2});
    same.plot->SetVariable(MyString(L"v"), nullptr);
    ASSERT_NE(nullptr, same.manager.FindVariableData(L"v"));
    same.plot->ComputeBins();
    ASSERT_EQ(20u, same.Counts().size());
    EXPECT_EQ(2, same.Counts()[0] + same.Counts()[19]);
}

TEST(Histogram, BarSettingsComeFromTheProfile) {
    CWinApp app(L"PlotKindTests");
    // The profile outlives the test: it starts without stored settings.
    for (const wchar_t* section : {L"Histogram", L"GraphPlot"}) app.WriteProfileString(section, nullptr, nullptr);
    PlotManager manager;
    Histogram first(&manager);
    EXPECT_EQ(20, first.GetNumberOfBars());
    EXPECT_EQ(RGB(255, 0, 0), first.barColor);
    first.barColor = RGB(0, 128, 0);
    first.lineColor = RGB(0, 0, 128);
    first.SetNumberOfBars(7);
    first.WriteDefaultSettings();
    Histogram second(&manager);
    EXPECT_EQ(7, second.GetNumberOfBars());
    EXPECT_EQ(RGB(0, 128, 0), second.barColor);
    EXPECT_EQ(RGB(0, 0, 128), second.lineColor);
}

TEST(Histogram, DrawingMatchesItsReferenceImageAndKeepsItsKindInXml) {
    testing_support::NamedRows rows = Stored();
    Fixture f(rows["linear_values"][0]);
    f.plot->RecalculateAxisRanges();
    f.plot->SetPlotBGColor(RGB(255, 255, 255));
    f.plot->SetTitle(MyString(L"Distribution"));
    f.plot->SetRectCoordinates(0, 0, 400, 300, 1);
    Canvas canvas(400, 300);
    f.plot->Draw(&canvas.dc, nullptr, 1);
    // The tallest bar is filled in the bar colour.
    const MyRect& area = f.plot->GetPlotArea();
    EXPECT_EQ(RGB(255, 0, 0), canvas.bitmap.GetPixel(static_cast<int>(area.left + area.Width() * 11.5 / 20),
                                                      static_cast<int>(area.bottom - 5)));
    EXPECT_TRUE(image_compare::MatchesReference(
        canvas.bitmap, testing_support::TestDataFile(__FILE__, "histogram_96.png"), 400 * 300 / 200));
    // With no bars: background, decorations and grid only.
    f.plot->SetNumberOfBars(0);
    Canvas empty(400, 300);
    f.plot->Draw(&empty.dc, nullptr, 1);
    EXPECT_NE(RGB(255, 0, 0), empty.bitmap.GetPixel(static_cast<int>(area.left + area.Width() * 11.5 / 20),
                                                    static_cast<int>(area.bottom - 5)));

    Plot* read = RoundTripThroughXml(f.manager, f.plot);

    ASSERT_NE(nullptr, read);
    EXPECT_EQ(kHistogramType, read->GetTypeCode());
    EXPECT_NE(nullptr, read->AsHistogram());
    MyString title;
    read->GetTitle(title);
    EXPECT_STREQ(L"Distribution", title.GetString());
}

// Kelvin shown in degrees Celsius fall into the bars of their shown values,
// as the same values logged in degrees Celsius do.
TEST(Histogram, ValuesInADisplayUnitWithAnOffsetAreCountedAsShown) {
    const std::vector<double> celsius = {-20, -5.5, 0, 0.25, 12, 26.85, 26.85, 40};
    std::vector<double> kelvin;
    for (double v : celsius) kelvin.push_back(UnitConversion(1.0, -273.15).Undo(v));
    Fixture shown(celsius, 0, 6);
    Fixture stored(kelvin, 0, 6);
    stored.manager.FindVariableData(L"v")->SetConversion(UnitConversion(1.0, -273.15));
    stored.plot->SetNumberOfBars(6);
    EXPECT_EQ((std::vector<int>{1, 1, 2, 1, 2, 1}), shown.Counts());
    EXPECT_EQ(shown.Counts(), stored.Counts());
    shown.plot->RecalculateAxisRanges();
    stored.plot->RecalculateAxisRanges();
    EXPECT_EQ(shown.plot->GetFirstXAxis()->GetMinimum(), stored.plot->GetFirstXAxis()->GetMinimum());
    EXPECT_EQ(shown.plot->GetFirstXAxis()->GetMaximum(), stored.plot->GetFirstXAxis()->GetMaximum());
}
