// The graph plot's layout and drawing: the provisional plot area of a new
// rectangle, the share of panel height a plot asks for, the full draw of a
// fixture against its reference image, the incremental draw of the newest
// samples against the full draw of the same data, the redraw after a
// sample outside an Automatic axis, and the end-draw callback.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/dc.h"
#include "platform/paint.h"
#include "platform/winapi.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/VariableData.h"
#include "testing/Canvas.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

double Wave(int curve, int run, double t) {
    switch (curve) {
        case 0: return 4 * std::sin(t + run);
        case 1: return 3 * std::cos(0.5 * t) - run;
        default: return 0.8 * t - 4 + run;
    }
}

// A time plot of three curves (a line, symbols only, a thick line) over two
// runs: the older run complete, the newest holding `stored` of 81 samples.
// The axes are Manual; with `clip` the older run leaves the Y range.
struct Fixture {
    PlotManager manager;
    GraphPlot* plot;
    VariableData* time;
    VariableData* ys[3];
    static constexpr int kSamples = 81;

    Fixture(int stored, bool clip) {
        time = manager.RegisterVariable(L"time", nullptr, 1.0);
        const wchar_t* names[] = {L"position", L"speed", L"force"};
        for (int k = 0; k < 3; ++k) ys[k] = manager.RegisterVariable(names[k], nullptr, 1.0);
        for (int run = 1; run >= 0; --run) {
            time->StartNewRun();
            for (VariableData* y : ys) y->StartNewRun();
            int count = run == 1 ? kSamples : stored;
            for (int i = 0; i < count; ++i) Add(i, run, clip);
        }
        plot = manager.CreateGraphPlot(-1);
        for (int k = 0; k < 3; ++k) {
            int id = plot->AddCurve();
            plot->SetYVariable(id, names[k], nullptr, 1.0);
            if (k == 0) plot->SetXVariable(id, L"time", nullptr, 1.0);
        }
        plot->GetCurve(1)->SetLineStyle(5);
        plot->GetCurve(1)->SetTickStyle(3);
        plot->GetCurve(2)->SetLineThickness(3);
        plot->GetYAxis(0)->SetLabel(L"signals");
        plot->SetTitle(MyString(L"Two runs"));
        plot->SetPlotBGColor(RGB(255, 255, 255));
        plot->SetUseLegenda(1);
        for (Axis* axis : {plot->GetXAxis(0), plot->GetYAxis(0)}) axis->SetScaling(Manual);
        plot->GetXAxis(0)->SetMinimum(0);
        plot->GetXAxis(0)->SetMaximum(8);
        plot->GetYAxis(0)->SetMinimum(-5);
        plot->GetYAxis(0)->SetMaximum(5);
        plot->SetRectCoordinates(0, 0, 400, 300, 1);
    }
    // Appends sample i to a run (the newest run is run 0).
    void Add(int i, int run, bool clip) {
        double t = i * 0.1;
        time->AddValue(t);
        for (int k = 0; k < 3; ++k) ys[k]->AddValue(Wave(k, run, t) * (clip && run == 1 ? 1.6 : 1.0));
    }
};

}  // namespace

TEST(GraphPlotDrawing, NewRectanglesGiveAProvisionalPlotArea) {
    struct Case {
        MyRect rect;
        MyRect area;
    } cases[] = {
        {{0, 0, 200, 100}, {20, 20, 180, 80}},
        {{10, 10, 40, 40}, {30, 30, 31, 31}},  // deflating inverts it
        {{0, 0, 30, 200}, {20, 20, 21, 180}},
    };
    for (const Case& c : cases) {
        PlotManager manager;
        GraphPlot* plot = manager.CreateGraphPlot(-1);
        EXPECT_EQ(0, plot->SetRect(c.rect, 0));
        EXPECT_EQ(c.area, plot->GetPlotArea());
        // The same rectangle again changes nothing, unless forced.
        plot->SetPlotArea(MyRect(1, 2, 3, 4));
        EXPECT_EQ(1, plot->SetRect(c.rect, 0));
        EXPECT_EQ(MyRect(1, 2, 3, 4), plot->GetPlotArea());
        EXPECT_EQ(0, plot->SetRect(c.rect, 1));
        EXPECT_EQ(c.area, plot->GetPlotArea());
    }
}

TEST(GraphPlotDrawing, RelativeHeights) {
    struct Case {
        int showXValues, showTitle;
        const wchar_t* title;
        int member, memberTitle, memberXValues;
        double height;
    } cases[] = {
        {0, 0, L"T", 0, 1, 1, 1.0}, {1, 0, L"T", 0, 1, 1, 1.4}, {0, 1, L"T", 0, 1, 1, 1.2},
        {1, 1, L"T", 0, 1, 1, 1.6}, {1, 1, L"", 0, 1, 1, 1.4},  {1, 1, L"T", 1, 0, 1, 1.4},
        {1, 1, L"T", 1, 1, 0, 1.2}, {1, 1, L"T", 1, 0, 0, 1.0},
    };
    for (const Case& c : cases) {
        PlotManager manager;
        GraphPlot* plot = manager.CreateGraphPlot(-1);
        plot->SetShowXValues(c.showXValues);
        plot->SetShowTitle(c.showTitle);
        plot->SetTitle(MyString(c.title));
        plot->SetStripChartState(c.member, c.memberTitle, c.memberXValues, 0);
        EXPECT_DOUBLE_EQ(c.height, plot->GetRelativeHeight());
    }
}

TEST(GraphPlotDrawing, FixtureMatchesItsReferenceImage) {
    Fixture f(Fixture::kSamples, true);
    Canvas canvas(400, 300);
    f.plot->Draw(&canvas.dc, nullptr, 1);
    // The clipped older run runs along the edges, never beyond them.
    const MyRect& area = f.plot->GetPlotArea();
    int above = 0;
    for (int x = static_cast<int>(area.left) + 1; x < area.right; ++x)
        for (int y = static_cast<int>(area.top) - 4; y < area.top - 1; ++y)
            if (canvas.bitmap.GetPixel(x, y) != f.plot->GetBGColor() &&
                canvas.bitmap.GetPixel(x, y) != GetSysColor(COLOR_BTNFACE))
                ++above;
    EXPECT_EQ(0, above);
    EXPECT_TRUE(image_compare::MatchesReference(
        canvas.bitmap, testing_support::TestDataFile(__FILE__, "time_plot_two_runs_96.png"), 400 * 300 / 200));
}

TEST(GraphPlotDrawing, IncrementalDrawingGivesTheFullDrawingsCurves) {
    Fixture full(Fixture::kSamples, false);
    Canvas a(400, 300);
    full.plot->Draw(&a.dc, nullptr, 1);

    // Half the newest run drawn in full, the rest one sample at a time (a
    // tick symbol is drawn for the newest sample of each call).
    Fixture live(Fixture::kSamples / 2, false);
    Canvas b(400, 300);
    live.plot->Draw(&b.dc, nullptr, 1);
    int i = Fixture::kSamples / 2;
    for (; i < 60; ++i) {
        live.Add(i, 0, false);
        EXPECT_EQ(0, live.plot->DrawLastPoint(&b.dc));
    }
    for (; i < Fixture::kSamples; ++i) {
        live.Add(i, 0, false);
        EXPECT_EQ(0, live.plot->DrawLastPoints(2, &b.dc));
    }
    EXPECT_EQ(full.plot->GetPlotArea(), live.plot->GetPlotArea());
    // Where curves cross, the later-drawn one lies on top in a different
    // order; the rest is the same picture.
    EXPECT_LE(image_compare::Differing(a.bitmap, b.bitmap), 400 * 300 / 400);
    if (HasFailure()) {
        a.bitmap.SavePng(testing_support::TestHome() + "/full.png");
        b.bitmap.SavePng(testing_support::TestHome() + "/incremental.png");
    }
}

TEST(GraphPlotDrawing, CurvesMapTheirRunsConcurrently) {
    // What the parallel drawing loop overlaps: each curve maps its runs
    // while the others do, all reading the shared axes and stored data.
    Fixture f(Fixture::kSamples, true);
    MyRect area(20, 20, 380, 280);
    Axis* x = f.plot->GetXAxis(0);
    Axis* y = f.plot->GetYAxis(0);
    std::vector<std::vector<POINT>> serial;
    for (int k = 0; k < 3; ++k) {
        f.plot->GetCurve(k)->SetLineStyle(0);
        f.plot->GetCurve(k)->CalculatePoints(area, x, y);
        const MyArray<POINT>* points = f.plot->GetCurve(k)->GetRunPoints(1);
        ASSERT_NE(nullptr, points);
        serial.emplace_back(points->GetData(), points->GetData() + points->GetCount());
    }
    std::vector<std::thread> threads;
    for (int k = 0; k < 3; ++k)
        threads.emplace_back([&, k] {
            for (int round = 0; round < 20; ++round) f.plot->GetCurve(k)->CalculatePoints(area, x, y);
        });
    for (std::thread& t : threads) t.join();
    for (int k = 0; k < 3; ++k) {
        const MyArray<POINT>* points = f.plot->GetCurve(k)->GetRunPoints(1);
        ASSERT_EQ(static_cast<int>(serial[k].size()), points->GetCount()) << k;
        for (int i = 0; i < points->GetCount(); ++i) {
            EXPECT_EQ(serial[k][i].x, (*points)[i].x);
            EXPECT_EQ(serial[k][i].y, (*points)[i].y);
        }
    }
}

TEST(GraphPlotDrawing, SampleOutsideAnAutomaticAxisRedrawsThePlot) {
    Fixture f(40, false);
    Canvas canvas(400, 300);
    f.plot->Draw(&canvas.dc, nullptr, 1);
    f.plot->GetYAxis(0)->SetScaling(Automatic);
    f.Add(40, 0, false);
    EXPECT_EQ(0, f.plot->DrawLastPoint(&canvas.dc));
    f.time->AddValue(4.1);
    f.ys[0]->AddValue(50);
    f.ys[1]->AddValue(0);
    f.ys[2]->AddValue(0);
    EXPECT_EQ(1, f.plot->DrawLastPoint(&canvas.dc));
    EXPECT_GE(f.plot->GetYAxis(0)->GetMaximum(), 50);
}

TEST(GraphPlotDrawing, ZeroHeightPlotAreaDrawsOnlyTheBackground) {
    Fixture f(Fixture::kSamples, false);
    Canvas canvas(400, 300);
    f.plot->SetPlotArea(MyRect(20, 100, 380, 100));
    f.plot->Draw(&canvas.dc, nullptr, 0);
    COLORREF background = canvas.bitmap.GetPixel(0, 0);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), background);
    for (int y = 0; y < 300; y += 3)
        for (int x = 0; x < 400; x += 3) ASSERT_EQ(background, canvas.bitmap.GetPixel(x, y)) << x << "," << y;
}

namespace {

struct PixelCallback : GraphPlotEndDrawCallback {
    int calls = 0;
    void OnEndDraw(CDC* dc) override {
        ++calls;
        dc->SetPixel(3, 3, RGB(1, 2, 3));
    }
};

}  // namespace

TEST(GraphPlotDrawing, EndDrawCallbackPaintsOnTheWindow) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = DefWindowProcW;
    cls.lpszClassName = L"GraphPlotCallbackWindow";
    RegisterClassW(&cls);
    HWND window = CreateWindowExW(0, L"GraphPlotCallbackWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    PlotManager manager;
    GraphPlot* plot = manager.CreateGraphPlot(-1);
    PixelCallback callback;
    plot->DoEndDrawCallback();  // none set: nothing happens
    plot->SetEndDrawCallback(&callback);
    plot->DoEndDrawCallback();  // no window yet
    EXPECT_EQ(0, callback.calls);
    plot->SetWindowHandle(window);
    plot->DoEndDrawCallback();
    EXPECT_EQ(1, callback.calls);
    HDC hdc = GetDC(window);
    EXPECT_EQ(RGB(1, 2, 3), CDC::FromHandle(hdc)->GetPixel(3, 3));
    ReleaseDC(window, hdc);
    plot->SetEndDrawCallback(nullptr);
    DestroyWindow(window);
}
