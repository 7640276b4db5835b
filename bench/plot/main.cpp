// Times the drawing of one time plot of 10^6 samples (two sines plus noise
// from the platform's rand, so that merging the polyline has work) into an
// 800 x 600 image:
//   (a) a full redraw: layout, background, decorations, grid, mapping of
//       every sample and drawing (a dense thin line is stroked from its
//       reduction by pixel column);
//   (b) an incremental draw of one new sample with 10^6 (and, for
//       comparison, 10^3) samples stored;
//   (c) the anchor: cairo stroking the whole polyline that the mapping
//       produced straight onto an image surface of the same size (what a
//       redraw cost before lines were reduced by column; target for (a):
//       at most 0.1 of it);
//   (d) when Debian's python3 can import matplotlib, its Agg back end drawing the
//       same 10^6 points into a PNG of the same size (plot_matplotlib.py
//       beside this program).
// Printed: each time and the ratios "ratio full/cairo", "ratio
// incremental/full" and, when measured, "ratio full/matplotlib".
//
//   veltra-bench-plot [samples]

#include <cairo.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/crt.h"
#include "platform/dc.h"
#include "plot/GraphPlot.h"
#include "plot/PlotKindsGraph.h"
#include "plot/PlotManager.h"
#include "plot/VariableData.h"

extern char** environ;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr double kMinimumSeconds = 0.5;  // each figure: best of repeats filling this

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The best time of a repeated action, repeated until kMinimumSeconds have
// passed (at least three times).
template <typename Action>
double Best(Action action) {
    double best = 1e300, total = 0;
    for (int i = 0; i < 3 || total < kMinimumSeconds; ++i) {
        Clock::time_point start = Clock::now();
        action();
        double t = Seconds(start);
        best = std::min(best, t);
        total += t;
    }
    return best;
}

double Signal(double t) {
    double noise = (platform::Rand() / static_cast<double>(PLATFORM_RAND_MAX) - 0.5) * 0.4;
    return std::sin(2 * M_PI * t / 250.0) + 0.5 * std::sin(2 * M_PI * t / 9.0) + noise;
}

// A time plot with one curve of `samples` stored values.
struct TimePlot {
    PlotManager manager;
    GraphPlot* plot;
    VariableData* time;
    VariableData* value;
    int stored = 0;

    explicit TimePlot(int samples) {
        platform::SRand(1);
        time = manager.RegisterVariable(L"time", nullptr, 1.0);
        value = manager.RegisterVariable(L"signal", nullptr, 1.0);
        time->StartNewRun();
        value->StartNewRun();
        for (int i = 0; i < samples; ++i) Add();
        plot = manager.CreateGraphPlot(-1);
        int id = plot->AddCurve();
        plot->SetYVariable(id, L"signal", nullptr, 1.0);
        plot->SetXVariable(id, L"time", nullptr, 1.0);
        plot->SetTitle(MyString(L"Benchmark"));
        plot->SetRectCoordinates(0, 0, kWidth, kHeight, 1);
        plot->RecalculateAxisRanges();
    }
    void Add() {
        double t = stored * 0.001;
        time->AddValue(t);
        value->AddValue(Signal(stored));
        ++stored;
    }
};

struct Canvas {
    CDC dc;
    CBitmap bitmap;
    Canvas() {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(kWidth, kHeight);
        dc.SelectObject(&bitmap);
    }
};

// One incremental draw of a new sample, averaged over many samples.
double Incremental(int samples) {
    TimePlot f(samples);
    Canvas canvas;
    f.plot->Draw(&canvas.dc, nullptr, 1);
    const int kCalls = 2000;
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
        Clock::time_point start = Clock::now();
        for (int i = 0; i < kCalls; ++i) {
            f.Add();
            if (f.plot->DrawLastPoint(&canvas.dc)) std::fprintf(stderr, "unexpected full redraw\n");
        }
        best = std::min(best, Seconds(start) / kCalls);
    }
    return best;
}

// Raw cairo: the mapped polyline stroked onto an image surface, as one path
// or in paths of `chunk` points (consecutive paths share a point, as the
// curve's own chunks do). `repeat` 0 times a single drawing.
double CairoFloor(const MyArray<POINT>& points, int chunk, bool repeat) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1.0);
    auto draw = [&] {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 1);
        int count = points.GetCount();
        for (int start = 0; start < count - 1; start += chunk - 1) {
            int end = std::min(count, start + chunk);
            cairo_move_to(cr, points[start].x + 0.5, points[start].y + 0.5);
            for (int i = start + 1; i < end; ++i) cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
            cairo_stroke(cr);
        }
        cairo_surface_flush(surface);
    };
    double seconds;
    if (repeat) {
        seconds = Best(draw);
    } else {
        Clock::time_point start = Clock::now();
        draw();
        seconds = Seconds(start);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return seconds;
}

// The folder of this program.
std::string ProgramFolder() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    path[n] = 0;
    std::string text(path);
    return text.substr(0, text.find_last_of('/'));
}

// Runs the matplotlib script with Debian's interpreter (an argument vector,
// no shell); its time in seconds, or a negative value when it could not run.
double Matplotlib(int samples) {
    std::string script = ProgramFolder() + "/plot_matplotlib.py";
    char folder[] = "/tmp/veltra-bench-plot-XXXXXX";
    if (!mkdtemp(folder)) return -1;
    std::string result = std::string(folder) + "/seconds.txt", png = std::string(folder) + "/plot.png";
    std::string count = std::to_string(samples);
    // Isolated: the script's folder (which holds this build's libraries) is
    // not searched for Python modules.
    std::vector<char*> argv = {const_cast<char*>("/usr/bin/python3"), const_cast<char*>("-I"),
                               const_cast<char*>(script.c_str()),
                               const_cast<char*>(count.c_str()), const_cast<char*>(png.c_str()),
                               const_cast<char*>(result.c_str()), nullptr};
    pid_t pid;
    double seconds = -1;
    if (posix_spawn(&pid, "/usr/bin/python3", nullptr, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        std::ifstream in(result);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !(in >> seconds)) seconds = -1;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) seconds = -1;
    }
    std::remove(result.c_str());
    std::remove(png.c_str());
    rmdir(folder);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    RegisterGraphPlotKinds();
    int samples = argc > 1 ? std::max(2, std::atoi(argv[1])) : 1000000;
    TimePlot f(samples);
    Canvas canvas;
    double full = Best([&] { f.plot->Draw(&canvas.dc, nullptr, 1); });
    const MyArray<POINT>* points = f.plot->GetCurve(0)->GetRunPoints(0);
    if (!points || points->GetCount() < 2) {
        std::fprintf(stderr, "the curve produced no polyline\n");
        return 1;
    }
    // The floor strokes the curve's chunks: one path of several hundred
    // thousand points makes cairo's stroker much slower.
    double cairo = CairoFloor(*points, Curve::kThinChunk, true);
    double cairoOnePath = CairoFloor(*points, points->GetCount(), false);
    double incremental = Incremental(samples);
    double incrementalSmall = Incremental(1000);
    std::printf("samples                      %d\n", samples);
    std::printf("mapped polyline points       %d\n", points->GetCount());
    std::printf("full redraw                  %.3f ms\n", full * 1e3);
    std::printf("cairo polyline (chunks)      %.3f ms\n", cairo * 1e3);
    std::printf("cairo polyline (one path)    %.3f ms\n", cairoOnePath * 1e3);
    std::printf("incremental draw (%d)   %.4f ms\n", samples, incremental * 1e3);
    std::printf("incremental draw (1000)      %.4f ms\n", incrementalSmall * 1e3);
    std::printf("ratio full/cairo             %.2f\n", full / cairo);
    std::printf("ratio incremental/full       %.2e\n", incremental / full);
    double matplotlib = Matplotlib(samples);
    if (matplotlib > 0) {
        std::printf("matplotlib Agg               %.3f ms\n", matplotlib * 1e3);
        std::printf("ratio full/matplotlib        %.3f\n", full / matplotlib);
    } else {
        std::printf("matplotlib                   not measured (python3 with matplotlib not found)\n");
    }
    return 0;
}
