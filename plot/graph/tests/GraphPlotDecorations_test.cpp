// The graph plot's decorations: title, X values and label, turned Y labels
// with colour boxes, Y value columns and the scaling error texts, measured
// into the layout and drawn where the layout made room. Text metrics come
// from the fonts installed with the system, so layouts are checked as
// relations between measured texts and the plot area, and renderings
// against reference images with the shared tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/LanguageToggle.h"
#include "platform/dc.h"
#include "plot/CurveData.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotText.h"
#include "plot/VariableData.h"
#include "testing/Canvas.h"
#include "testing/ImageCompare.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

constexpr COLORREF kTitle = RGB(200, 0, 0);
constexpr COLORREF kValues = RGB(128, 0, 128);
constexpr COLORREF kLabel = RGB(0, 128, 0);

// Pixels of a colour (within a tolerance for antialiased text) inside a
// rectangle: their count and bounding box.
struct Ink {
    int count = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Ink FindInk(const CBitmap& bitmap, COLORREF color, int l, int t, int r, int b, int tolerance = 40) {
    Ink ink;
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x) {
            COLORREF p = bitmap.GetPixel(x, y);
            bool near = true;
            for (int i = 0; i < 3; ++i)
                if (std::abs(image_compare::Channel(p, i) - image_compare::Channel(color, i)) > tolerance) near = false;
            if (!near) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

// A time plot: "time" in seconds against three curves with units (a line,
// symbols only, a line with symbols), one Y axis per curve, values shown
// for the first two, a title and the legend on or off.
struct TimePlot {
    PlotManager manager;
    GraphPlot* plot;

    explicit TimePlot(int legend, int samples = 101) {
        VariableData* time = manager.RegisterVariable(L"time", nullptr, 1.0);
        time->SetUnit(L"s");
        const wchar_t* names[] = {L"speed", L"force", L"angle"};
        const wchar_t* units[] = {L"m/s", L"kN", L"rad"};
        VariableData* ys[3];
        for (int k = 0; k < 3; ++k) {
            ys[k] = manager.RegisterVariable(names[k], nullptr, 1.0);
            ys[k]->SetUnit(units[k]);
        }
        time->StartNewRun();
        for (VariableData* y : ys) y->StartNewRun();
        for (int i = 0; i < samples; ++i) {
            double t = i * 0.1;
            time->AddValue(t);
            ys[0]->AddValue(3 * std::sin(t));
            ys[1]->AddValue(50 + 40 * std::cos(0.7 * t));
            ys[2]->AddValue(0.1 * t);
        }
        plot = manager.CreateGraphPlot(-1);
        plot->SetSharedYAxis(0);
        for (int k = 0; k < 3; ++k) {
            int id = plot->AddCurve();
            plot->SetYVariable(id, names[k], nullptr, 1.0);
            if (k == 0) plot->SetXVariable(id, L"time", nullptr, 1.0);
        }
        plot->GetCurve(1)->SetLineStyle(5);  // symbols only
        plot->GetCurve(1)->SetTickStyle(1);
        plot->GetCurve(2)->SetTickStyle(4);  // a line with symbols
        plot->GetCurve(2)->SetShowYValues(0);
        plot->SetTitle(MyString(L"Drive test"));
        plot->SetShowTitle(1);
        plot->SetTitlePosition(1);
        LOGFONTW font = plot->GetTitleLogFont();
        plot->SetTitleFont(&font, kTitle);
        font = plot->GetValuesLogFont();
        plot->SetValuesFont(&font, kValues);
        font = plot->GetLabelLogFont();
        plot->SetLabelFont(&font, kLabel);
        plot->SetPlotBGColor(RGB(255, 255, 255));
        plot->SetUseLegenda(legend);
        plot->RecalculateAxisRanges();
    }

    // Lays the plot out in (0, 0, w, h) of the canvas and draws it.
    void Render(Canvas& canvas, int w, int h, CDC* reference = nullptr) {
        plot->SetRectCoordinates(0, 0, w, h, 1);
        plot->Draw(&canvas.dc, reference, 1);
    }
};

CSize TextSize(CDC& dc, CFont* font, const wchar_t* text) {
    CFont* old = dc.SelectObject(font);
    CSize size = dc.GetTextExtent(text);
    dc.SelectObject(old);
    return size;
}

}  // namespace

TEST(GraphPlotDecorations, FixtureMatchesItsReferenceImagesAt96And192Dpi) {
    {
        TimePlot f(1);
        Canvas canvas(400, 300);
        f.Render(canvas, 400, 300);
        EXPECT_TRUE(image_compare::MatchesReference(
            canvas.bitmap, testing_support::TestDataFile(__FILE__, "time_plot_legend_96.png"), 400 * 300 / 200));
    }
    {
        // Twice the pixels per inch of the reference device: every text and
        // margin doubles.
        TimePlot f(1);
        Canvas screen(1, 1);
        Canvas canvas(800, 600, RGB(255, 255, 255), 192);
        f.Render(canvas, 800, 600, &screen.dc);
        EXPECT_EQ(2.0, f.plot->GetPixelScaleX());
        EXPECT_TRUE(image_compare::MatchesReference(
            canvas.bitmap, testing_support::TestDataFile(__FILE__, "time_plot_legend_192.png"), 800 * 600 / 200));
    }
    {
        // Without the legend the curves are named by turned labels with
        // boxes in their colours.
        TimePlot f(0);
        Canvas canvas(400, 300);
        f.Render(canvas, 400, 300);
        EXPECT_TRUE(image_compare::MatchesReference(
            canvas.bitmap, testing_support::TestDataFile(__FILE__, "time_plot_labels_96.png"), 400 * 300 / 200));
    }
}

TEST(GraphPlotDecorations, LayoutRelationsOverPlotSizes) {
    struct Size {
        int w, h;
    } sizes[] = {{240, 180}, {400, 300}, {800, 600}, {300, 700}, {900, 250}};
    for (const Size& s : sizes) {
        for (int legend : {0, 1}) {
            SCOPED_TRACE(testing::Message() << s.w << " x " << s.h << (legend ? " with legend" : " with labels"));
            TimePlot f(legend);
            Canvas canvas(s.w, s.h);
            f.Render(canvas, s.w, s.h);
            const MyRect& area = f.plot->GetPlotArea();
            CSize title = TextSize(canvas.dc, f.plot->GetTitleFont(), L"Drive test");
            CSize label = TextSize(canvas.dc, f.plot->GetLabelFont(), L"time {s}");
            // The title starts 2 pixels below the top and the area 5 pixels
            // below the title.
            EXPECT_EQ(2 + title.cy + 5, area.top);
            // Below the area: a quarter of a value text's height, the X
            // values, the label, 2 pixels and the 3-pixel allowance.
            CSize value = TextSize(canvas.dc, f.plot->GetValuesFont(), L"0");
            EXPECT_EQ(s.h - 3 - label.cy - 2 - value.cy - value.cy / 4, area.bottom);
            // The right edge keeps at least 5 + 2 pixels.
            EXPECT_LE(area.right, s.w - 7);
            EXPECT_GT(area.left, 5);

            // No decoration reaches into the plot area outside the legend.
            MyRect box(0, 0, 0, 0);
            if (legend) f.plot->GetLegenda()->GetRect(box);
            for (COLORREF c : {kTitle, kValues, kLabel}) {
                int inside = 0;
                for (int y = static_cast<int>(area.top) + 2; y < area.bottom - 2; ++y)
                    for (int x = static_cast<int>(area.left) + 2; x < area.right - 2; ++x)
                        if (!box.ContainsPoint(x, y) && FindInk(canvas.bitmap, c, x, y, x + 1, y + 1).count) ++inside;
                EXPECT_EQ(0, inside) << c;
            }
            Ink titleInk = FindInk(canvas.bitmap, kTitle, 0, 0, s.w, s.h);
            EXPECT_GT(titleInk.count, 0);
            EXPECT_LT(titleInk.bottom, area.top);
            // Centred over the plot area.
            EXPECT_NEAR((titleInk.left + titleInk.right) / 2.0, (area.left + area.right) / 2, 3);
            Ink valuesInk = FindInk(canvas.bitmap, kValues, 0, 0, s.w, s.h);
            EXPECT_GT(valuesInk.count, 0);
            EXPECT_GE(valuesInk.top, 0);
            EXPECT_LT(valuesInk.bottom, s.h);
            Ink labelInk = FindInk(canvas.bitmap, kLabel, 0, 0, s.w, s.h);
            EXPECT_GT(labelInk.count, 0);

            if (legend) {
                // The legend lies inside the plot's rectangle.
                MyRect box;
                f.plot->GetLegenda()->GetRect(box);
                EXPECT_GE(box.left, 0);
                EXPECT_GE(box.top, 0);
                EXPECT_LE(box.right, s.w);
                EXPECT_LE(box.bottom, s.h);
            } else {
                // Three turned labels, each with a box in its curve's colour
                // below its lower end, left of the value columns.
                for (int k = 0; k < 3; ++k) {
                    COLORREF color = f.plot->GetCurve(k)->GetLineColor();
                    Ink box = FindInk(canvas.bitmap, color, 0, 0, static_cast<int>(area.left) - 4, s.h, 0);
                    EXPECT_EQ(4 * 8, box.count) << k;
                    EXPECT_GT(box.top, (area.top + area.bottom) / 2) << k;
                }
            }
        }
    }
}

TEST(GraphPlotDecorations, LabelsAndLegendShareTheLeftSide) {
    // Each turned label takes its text height and a pixel from the plot
    // area; the legend gives that room back.
    TimePlot labels(0), legend(1);
    Canvas a(400, 300), b(400, 300);
    labels.Render(a, 400, 300);
    legend.Render(b, 400, 300);
    CSize speed = TextSize(a.dc, labels.plot->GetLabelFont(), L"speed {m/s}");
    EXPECT_EQ(3 * (speed.cy + 1), labels.plot->GetPlotArea().left - legend.plot->GetPlotArea().left);
    EXPECT_EQ(labels.plot->GetPlotArea().right, legend.plot->GetPlotArea().right);
    EXPECT_EQ(labels.plot->GetPlotArea().top, legend.plot->GetPlotArea().top);

    // A value column is as wide as its widest value with a sign in front;
    // hiding the second column gives back that width and 5 pixels.
    TimePlot one(1);
    one.plot->GetCurve(1)->SetShowYValues(0);
    Canvas c(400, 300);
    one.Render(c, 400, 300);
    double column = legend.plot->GetPlotArea().left - one.plot->GetPlotArea().left;
    Axis* force = legend.plot->GetYAxis(1);
    EXPECT_EQ(0, force->GetMinimum());
    EXPECT_EQ(100, force->GetMaximum());
    // The first column's tick positions: 10 to 90 on this axis.
    int widest = 0;
    for (const wchar_t* text : {L"10", L"30", L"50", L"70", L"90"})
        widest = std::max(widest, static_cast<int>(TextSize(b.dc, legend.plot->GetValuesFont(), text).cx));
    CSize minus = TextSize(b.dc, legend.plot->GetValuesFont(), L"-");
    EXPECT_EQ(5 + widest + minus.cx, column);
}

TEST(GraphPlotDecorations, ImpossibleLogarithmicRangesShowTheErrorTexts) {
    const wchar_t* yError = L"Error: Negative Or Zero values on logarithmic y-scale";
    const wchar_t* xError = L"Error: Negative Or Zero values on logarithmic x-scale";
    TimePlot f(1);
    f.plot->SetSharedYAxis(1);
    f.plot->SetYLinear(0);
    f.plot->GetYAxis(0)->SetMinimum(0);
    f.plot->GetYAxis(0)->SetMaximum(100);
    f.plot->SetXLinear(0);
    f.plot->GetXAxis(0)->SetMinimum(-1);
    f.plot->GetXAxis(0)->SetMaximum(10);
    Canvas canvas(400, 500);
    f.Render(canvas, 400, 500);
    const MyRect& area = f.plot->GetPlotArea();
    // The Y text runs upward from the bottom of the plot area, left of it,
    // in the values colour, as long as the text is wide.
    CSize y = TextSize(canvas.dc, f.plot->GetLabelFont(), yError);
    Ink yInk = FindInk(canvas.bitmap, kValues, 0, 0, static_cast<int>(area.left), 500);
    EXPECT_NEAR(area.bottom - y.cx, yInk.top, 3);
    EXPECT_LE(yInk.bottom, area.bottom + 1);
    EXPECT_LE(yInk.right - yInk.left + 1, y.cy);
    // The X text starts at the left edge of the plot area below it, in the
    // colour the device context has (black), and no X values or label follow.
    CSize x = TextSize(canvas.dc, f.plot->GetValuesFont(), xError);
    Ink xInk = FindInk(canvas.bitmap, RGB(0, 0, 0), 0, static_cast<int>(area.bottom) + 2, 400, 500);
    EXPECT_NEAR(area.left, xInk.left, 2);
    EXPECT_NEAR(x.cx, xInk.right - xInk.left + 1, 3);
    EXPECT_EQ(0, FindInk(canvas.bitmap, kLabel, 0, static_cast<int>(area.bottom) + 2, 400, 500).count);
    EXPECT_TRUE(image_compare::MatchesReference(
        canvas.bitmap, testing_support::TestDataFile(__FILE__, "time_plot_log_error_96.png"), 400 * 500 / 200));

    // A linear Y axis without two ticks cannot be scaled either.
    TimePlot g(1);
    g.plot->SetSharedYAxis(1);
    g.plot->GetYAxis(0)->SetMinimum(5);
    g.plot->GetYAxis(0)->SetMaximum(5);
    Canvas other(400, 300);
    g.Render(other, 400, 300);
    CSize noScale = TextSize(other.dc, g.plot->GetLabelFont(), L"Error: No scaling possible on this y-axis");
    Ink noScaleInk = FindInk(other.bitmap, kValues, 0, 0, static_cast<int>(g.plot->GetPlotArea().left), 300);
    EXPECT_NEAR(g.plot->GetPlotArea().bottom - noScale.cx, noScaleInk.top, 3);
}

TEST(GraphPlotDecorations, MissingYAxisStopsTheYSide) {
    // A curve whose Y axis is missing: no labels after it and no values;
    // the area keeps 2 x 5 pixels from both sides.
    TimePlot f(0);
    f.plot->SetShowTitle(0);
    Canvas canvas(400, 300);
    f.plot->SetRectCoordinates(0, 0, 400, 300, 1);
    f.plot->CalculatePlotArea(&canvas.dc, nullptr, nullptr);
    MyRect normal = f.plot->GetPlotArea();
    EXPECT_GT(normal.left, 30);
    // Three curves, Y axes of two: the third has none.
    f.plot->GetYAxis(2)->SetLabel(L"");
    f.plot->RemoveCurve(f.plot->GetCurve(2)->GetId());
    int id = f.plot->AddCurve();
    ASSERT_EQ(nullptr, f.plot->GetYAxisOfCurve(id, 1));
    f.plot->GetCurve(0)->SetVisible(0);
    f.plot->GetCurve(1)->SetVisible(0);
    f.plot->CalculatePlotArea(&canvas.dc, nullptr, nullptr);
    EXPECT_EQ(10, f.plot->GetPlotArea().left);
    EXPECT_LE(f.plot->GetPlotArea().right, 390);
}

TEST(GraphPlotDecorations, MarginsFollowTheLineAndFontScales) {
    // Every margin scales with the pens and fonts, except the 3-pixel
    // allowance at the bottom.
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        TimePlot f(1);
        f.plot->SetLineScale(scale);
        f.plot->SetFontScale(scale);
        Canvas canvas(600, 450);
        f.Render(canvas, 600, 450);
        const MyRect& area = f.plot->GetPlotArea();
        CSize title = TextSize(canvas.dc, f.plot->GetTitleFont(), L"Drive test");
        CSize label = TextSize(canvas.dc, f.plot->GetLabelFont(), L"time {s}");
        CSize value = TextSize(canvas.dc, f.plot->GetValuesFont(), L"0");
        int s = static_cast<int>(scale);
        EXPECT_EQ(2 * s + title.cy + 5 * s, area.top);
        EXPECT_EQ(450 - 3 - label.cy - 2 * s - value.cy - value.cy / 4, area.bottom);
        EXPECT_LE(area.right, 600 - 5 * s - 2 * s);
        if (scale == 2.0) {
            TimePlot plain(1);
            Canvas other(600, 450);
            plain.Render(other, 600, 450);
            EXPECT_GT(title.cy, TextSize(other.dc, plain.plot->GetTitleFont(), L"Drive test").cy * 1.6);
        }
    }
}

TEST(GraphPlotDecorations, StripChartMemberOfOneCurvePutsItsValuesAgainstThePlotArea) {
    // The strip chart aligns the plot areas of its members: here the area
    // moves 50 pixels right after the layout. A member showing one curve
    // keeps its values right against the area (2 x 5 pixels left of it);
    // any other plot keeps them where its layout put them.
    for (int member : {1, 0}) {
        SCOPED_TRACE(member);
        TimePlot f(1);
        for (int k = 1; k < 3; ++k) {
            f.plot->GetCurve(k)->SetLineStyle(5);
            f.plot->GetCurve(k)->SetTickStyle(11);
        }
        f.plot->SetStripChartState(member, 1, 1, 0);
        Canvas canvas(400, 300);
        f.plot->SetRectCoordinates(0, 0, 400, 300, 1);
        f.plot->CalculatePlotArea(&canvas.dc, nullptr, nullptr);
        MyRect laidOut = f.plot->GetPlotArea();
        MyRect aligned = laidOut;
        aligned.left += 50;
        f.plot->SetPlotArea(aligned);
        f.plot->Draw(&canvas.dc, nullptr, 0);
        Ink values = FindInk(canvas.bitmap, kValues, 0, 0, static_cast<int>(aligned.left), 300);
        ASSERT_GT(values.count, 0);
        EXPECT_NEAR((member ? aligned.left : laidOut.left) - 10, values.right + 1, 1.5);
    }

    // A member without its title and X values gives that room to the area.
    TimePlot g(1), h(1);
    h.plot->SetStripChartState(1, 0, 0, 0);
    Canvas canvas(400, 300), third(400, 300);
    g.Render(canvas, 400, 300);
    h.Render(third, 400, 300);
    EXPECT_LT(h.plot->GetPlotArea().top, g.plot->GetPlotArea().top);
    EXPECT_GT(h.plot->GetPlotArea().bottom, g.plot->GetPlotArea().bottom);
    EXPECT_EQ(0, FindInk(third.bitmap, kTitle, 0, 0, 400, 300).count);
    EXPECT_EQ(0, FindInk(third.bitmap, kLabel, 0, static_cast<int>(h.plot->GetPlotArea().bottom) + 2, 400, 300).count);
}

TEST(GraphPlotDecorations, ErrorTextsComeFromTheLanguageTables) {
    std::string path = testing_support::TestHome() + "/plot.lan";
    {
        std::ofstream out(path);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Languages>\n"
               " <Language name=\"English\" code=\"EN\"/>\n"
               " <Language name=\"German-Deutsch\" code=\"DE\">\n"
               "  <Message name=\"PlotErrorNoScalingOnYAxis\">Keine Skalierung</Message>\n"
               " </Language>\n</Languages>\n";
    }
    std::wstring file(path.begin(), path.end());
    ASSERT_EQ(1, g_languageToggle.SetLanguage(LanguageIdentity(L"DE", L""), file.c_str()));
    TimePlot f(1);
    f.plot->SetSharedYAxis(1);
    f.plot->GetYAxis(0)->SetMinimum(5);
    f.plot->GetYAxis(0)->SetMaximum(5);
    Canvas canvas(400, 300);
    f.Render(canvas, 400, 300);
    g_languageToggle.SetLanguage(LanguageIdentity(L"EN", L""), file.c_str());
    CSize text = TextSize(canvas.dc, f.plot->GetLabelFont(), L"Keine Skalierung");
    Ink ink = FindInk(canvas.bitmap, kValues, 0, 0, static_cast<int>(f.plot->GetPlotArea().left), 300);
    EXPECT_NEAR(f.plot->GetPlotArea().bottom - text.cx, ink.top, 3);
    // English again: the built-in text.
    EXPECT_EQ(L"Error: No scaling possible on this y-axis",
              PlotMessage(L"PlotErrorNoScalingOnYAxis", L"Error: No scaling possible on this y-axis"));
}

TEST(GraphPlotDecorations, OverlappingXValuesAreSkipped) {
    // Long values on a narrow plot: a value that would come within 5 pixels
    // of the one drawn before it is left out; the label still comes.
    TimePlot f(1);
    Axis* x = f.plot->GetXAxis(0);
    x->SetScaling(Manual);
    x->SetMinimum(1234567.1);
    x->SetMaximum(1234568.1);
    Canvas canvas(260, 200);
    f.Render(canvas, 260, 200);
    const MyRect& area = f.plot->GetPlotArea();
    MyArray<double> ticks;
    x->GetTickPositions(ticks);
    int inside = 0;
    for (int i = 0; i < ticks.GetCount(); ++i)
        if (ticks[i] >= 0 && ticks[i] <= 1) ++inside;
    // The columns holding value ink in the lower half of the X values (the
    // lowest Y value reaches into the upper half), in runs: the characters
    // of one value lie at most 4 pixels apart.
    int hgt = TextSize(canvas.dc, f.plot->GetValuesFont(), L"0").cy;
    int top = static_cast<int>(area.bottom) + hgt / 2 + 1, bottom = static_cast<int>(area.bottom) + hgt;
    std::vector<std::pair<int, int>> runs;
    for (int px = 0; px < 260; ++px) {
        if (!FindInk(canvas.bitmap, kValues, px, top, px + 1, bottom).count) continue;
        if (!runs.empty() && px - runs.back().second <= 4) runs.back().second = px;
        else runs.emplace_back(px, px);
    }
    EXPECT_GT(static_cast<int>(runs.size()), 1);
    EXPECT_LT(static_cast<int>(runs.size()), inside);
    for (size_t i = 1; i < runs.size(); ++i) EXPECT_GE(runs[i].first - runs[i - 1].second, 5) << i;
    EXPECT_GT(FindInk(canvas.bitmap, kLabel, 0, bottom, 260, 200).count, 0);
}
