// Times the redraw of a plot panel of four time plots (10^5 samples each,
// in a 1200 x 900 window): the panel's parallel redraw, where each plot
// renders into a bitmap of its own on a drawing thread and the bitmaps are
// copied into the window in list order, against the same plots drawn into
// the window one after the other.
// Printed: both times and "ratio parallel/serial" (below 1 when the
// drawing threads overlap; the OpenMP run time's default thread count).
//
//   veltra-bench-plot-panel [samples]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/winapi.h"
#include "plot/GraphPlot.h"
#include "plot/PlotKindsGraph.h"
#include "plot/PlotManager.h"
#include "plot/VariableData.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename Action>
double Best(Action action) {
    double best = 1e300, total = 0;
    for (int i = 0; i < 3 || total < 1.0; ++i) {
        Clock::time_point start = Clock::now();
        action();
        double t = std::chrono::duration<double>(Clock::now() - start).count();
        best = std::min(best, t);
        total += t;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    RegisterGraphPlotKinds();
    int samples = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100000;
    WNDCLASSW cls{};
    cls.lpfnWndProc = DefWindowProcW;
    cls.lpszClassName = L"BenchPanelWindow";
    RegisterClassW(&cls);
    HWND window = CreateWindowExW(0, L"BenchPanelWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 900, nullptr,
                                  nullptr, nullptr, nullptr);
    PlotManager manager;
    int panelId = manager.CreatePlotPanel();
    PlotPanel* panel = manager.GetPlotPanelById(panelId);
    VariableData* t = manager.RegisterVariable(L"t", nullptr, 1.0);
    t->StartNewRun();
    for (int i = 0; i < samples; ++i) t->AddValue(i * 1e-3);
    const wchar_t* names[] = {L"a", L"b", L"c", L"d"};
    for (int k = 0; k < 4; ++k) {
        VariableData* v = manager.RegisterVariable(names[k], nullptr, 1.0);
        v->StartNewRun();
        for (int i = 0; i < samples; ++i) v->AddValue(std::sin(i * 1e-3 * (k + 1)) + 0.1 * std::sin(i * 0.37));
        GraphPlot* plot = manager.CreateGraphPlot(panelId);
        int curve = plot->AddCurve();
        plot->SetYVariable(curve, names[k], nullptr, 1.0);
        plot->SetXVariable(curve, L"t", nullptr, 1.0);
    }
    panel->SetRect(MyRect(0, 0, 1200, 900));
    panel->SetWindowHandle(window);
    manager.RecalculateAxisRanges();

    double parallel = Best([&] { panel->Draw(); });
    double serial = Best([&] {
        for (int n = 0; Plot* plot = panel->GetNthPlotOfType(n, kAnyPlotType, 1); ++n) plot->DrawToWindow(1);
    });
    std::printf("panel of 4 plots, %d samples each\n", samples);
    std::printf("parallel redraw   %10.3f ms\n", parallel * 1e3);
    std::printf("serial redraw     %10.3f ms\n", serial * 1e3);
    std::printf("ratio parallel/serial %.3f\n", parallel / serial);
    DestroyWindow(window);
    return 0;
}
