// Times a graph plot of n curves over one time variable built as a model
// builds its plot of all logged variables: n curves added, each with its own
// Y variable, then the time variable set as X of them all; a run of samples
// logged, the axes fitted, the plot drawn into an image and the plot
// deleted; then such a plot of n curves emptied with RemoveAllCurves (each
// curve, its axes and its Y variable let go of in turn). Printed per
// doubling n: the seconds of each step (the best of three runs) and the
// growth from the previous n (about 2 is linear, 4 quadratic).
//
//   veltra-bench-plot-many-curves [largest n] [first n] [samples]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "plot/GraphPlot.h"
#include "plot/PlotKindsGraph.h"
#include "plot/PlotManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct Times {
    double build = 0, log = 0, fit = 0, draw = 0, remove = 0, removeAll = 0;
};

// n curves each with its own Y variable, the time as X of them all.
void AddCurves(GraphPlot* plot, int n, std::vector<double>& values, const std::vector<std::wstring>& names) {
    for (int i = 0; i < n; ++i) {
        const int curve = plot->AddCurve();
        if (curve < 0) continue;
        plot->SetYVariable(curve, names[(size_t)i].c_str(), &values[(size_t)i + 1], 1.0);
    }
    const int first = plot->GetCurve(0) ? plot->GetCurve(0)->GetId() : -1;
    plot->SetXVariable(first, L"time", &values[0], 1.0);
}

// The seconds RemoveAllCurves takes on such a plot of n curves.
double RemoveAllSeconds(int n, std::vector<double>& values, const std::vector<std::wstring>& names) {
    PlotManager manager;
    GraphPlot* plot = manager.CreateGraphPlot(manager.CreatePlotPanel());
    AddCurves(plot, n, values, names);
    const Clock::time_point start = Clock::now();
    plot->RemoveAllCurves();
    const double seconds = Seconds(start);
    if (plot->GetNrOfCurves() != 0 || manager.GetVariableCount() != 0) std::exit(1);
    return seconds;
}

Times Measure(int n, int samples) {
    Times t;
    PlotManager manager;
    GraphPlot* plot = manager.CreateGraphPlot(manager.CreatePlotPanel());
    std::vector<double> values((size_t)n + 1, 0.0);
    std::vector<std::wstring> names((size_t)n);
    for (int i = 0; i < n; ++i) names[(size_t)i] = L"model.block" + std::to_wstring(i) + L".out";

    Clock::time_point start = Clock::now();
    AddCurves(plot, n, values, names);
    t.build = Seconds(start);

    start = Clock::now();
    manager.CreateNewRun();
    for (int k = 0; k < samples; ++k) {
        values[0] = k * 0.01;
        for (int i = 1; i <= n; ++i) values[(size_t)i] = (i % 7) * 0.1 * k;
        manager.AddCurrentValues();
    }
    t.log = Seconds(start);

    start = Clock::now();
    manager.RecalculateAxisRanges();
    t.fit = Seconds(start);

    start = Clock::now();
    {
        CDC dc;
        CBitmap bitmap;
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(800, 600);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 800, 600, RGB(255, 255, 255));
        plot->SetRectCoordinates(0, 0, 800, 600, 1);
        plot->Draw(&dc, nullptr, 1);
    }
    t.draw = Seconds(start);

    start = Clock::now();
    manager.DeletePlot(plot);
    t.remove = Seconds(start);
    t.removeAll = RemoveAllSeconds(n, values, names);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    RegisterGraphPlotKinds();
    const int largest = argc > 1 ? std::max(1, std::atoi(argv[1])) : 8000;
    const int firstN = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
    const int samples = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;
    Times last;
    for (int n = firstN; n <= largest; n *= 2) {
        // The best of three runs of each step (the machine is shared).
        Times t = Measure(n, samples);
        for (int repeat = 0; repeat < 2; ++repeat) {
            const Times u = Measure(n, samples);
            t.build = std::min(t.build, u.build);
            t.log = std::min(t.log, u.log);
            t.fit = std::min(t.fit, u.fit);
            t.draw = std::min(t.draw, u.draw);
            t.remove = std::min(t.remove, u.remove);
            t.removeAll = std::min(t.removeAll, u.removeAll);
        }
        auto growth = [&](double now, double before) { return before > 0 ? now / before : 0.0; };
        std::printf("n %6d: build %8.4f s x%.1f  log %8.4f s x%.1f  fit %8.4f s x%.1f  draw %8.4f s x%.1f  delete %8.4f s x%.1f"
                    "  remove all %8.4f s x%.1f\n",
                    n, t.build, growth(t.build, last.build), t.log, growth(t.log, last.log), t.fit,
                    growth(t.fit, last.fit), t.draw, growth(t.draw, last.draw), t.remove, growth(t.remove, last.remove),
                    t.removeAll, growth(t.removeAll, last.removeAll));
        last = t;
    }
    return 0;
}
