// Times a zoom gesture on every plot of a plot panel for doubling plot
// counts: P time plots of two curves (200 samples each) tiled in a
// 1600 x 1200 window, zoomed back to normal all at once (the panel's "zoom
// normal" without a plot), as a panel of distributed curves is. Prints the
// seconds and the growth from the previous count (about 2 is linear, 4
// quadratic).
//
//   veltra-bench-plot-gestures [largest P] [first P]   (default 64, 4)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/winapi.h"
#include "plot/GraphPlot.h"
#include "plot/PlotKindsGraph.h"
#include "plot/PlotManager.h"
#include "plot/PlotPanel.h"
#include "plot/VariableData.h"

namespace {

using Clock = std::chrono::steady_clock;

double ZoomNormalSeconds(HWND window, int plots) {
    PlotManager manager;
    const int panelId = manager.CreatePlotPanel();
    PlotPanel* panel = manager.GetPlotPanelById(panelId);
    const wchar_t* names[] = {L"t", L"a", L"b"};
    for (int k = 0; k < 3; ++k) {
        VariableData* v = manager.RegisterVariable(names[k], nullptr, 1.0);
        v->StartNewRun();
        for (int i = 0; i < 200; ++i) v->AddValue(k == 0 ? i * 0.01 : (i % 17) * k * 0.5);
    }
    for (int p = 0; p < plots; ++p) {
        GraphPlot* plot = manager.CreateGraphPlot(panelId);
        if (!plot) std::exit(1);
        for (const wchar_t* name : {L"a", L"b"}) {
            const int id = plot->AddCurve();
            plot->SetYVariable(id, name, nullptr, 1.0);
            plot->SetXVariable(id, L"t", nullptr, 1.0);
        }
    }
    panel->SetWindowHandle(window);
    panel->SetRect(MyRect(0, 0, 1600, 1200));
    manager.RecalculateAxisRanges();
    panel->Draw();
    const auto start = Clock::now();
    panel->ZoomNormal(nullptr);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    RegisterGraphPlotKinds();
    const int largest = argc > 1 ? std::max(1, std::atoi(argv[1])) : 64;
    WNDCLASSW cls{};
    cls.lpfnWndProc = DefWindowProcW;
    cls.lpszClassName = L"BenchGestureWindow";
    RegisterClassW(&cls);
    HWND window = CreateWindowExW(0, L"BenchGestureWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1600, 1200, nullptr,
                                  nullptr, nullptr, nullptr);
    std::printf("%6s %10s %7s\n", "plots", "seconds", "growth");
    double last = 0;
    const int first = argc > 2 ? std::max(1, std::atoi(argv[2])) : 4;
    for (int plots = first; plots <= largest; plots *= 2) {
        const double seconds = ZoomNormalSeconds(window, plots);
        char growth[32] = "";
        if (last > 0) std::snprintf(growth, sizeof growth, "x%.1f", seconds / last);
        std::printf("%6d %8.3f s %7s\n", plots, seconds, growth);
        std::fflush(stdout);
        last = seconds;
    }
    DestroyWindow(window);
    return 0;
}
