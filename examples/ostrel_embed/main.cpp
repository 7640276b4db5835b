// An outside program that embeds the plot control library: it makes a window
// of its own, a graph control in it and three curves of three of its own
// doubles over its time, samples them over two runs of 100 points each, draws, zooms in,
// out and back, writes the newest run as CSV, clears the runs and deletes
// everything.
//
//   veltra-ostrel-embed --csv FILE [--png FILE]
//
// The samples: t = 0.01 i, "x,y" = sin(3 t) + run (unit m, shown twice as
// large), v = cos(2 t) - run and w = t t, for i = 0..99 in runs 0 and 1. --png writes the
// drawn control's picture. Ends with 0, or 2 and the reason.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Ostrel.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "platform/wnd.h"

namespace {

const char kProgram[] = "veltra-ostrel-embed";

int Fail(const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", kProgram, reason.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string csv, png;
    for (size_t i = 0; i < args.size(); ++i) {
        if ((args[i] == "--csv" || args[i] == "--png") && i + 1 < args.size()) {
            (args[i] == "--csv" ? csv : png) = args[i + 1];
            ++i;
        } else {
            return Fail("usage: " + std::string(kProgram) + " --csv FILE [--png FILE]");
        }
    }
    if (csv.empty()) return Fail("--csv FILE is needed");

    CWnd frame;
    if (!frame.CreateEx(0, AfxRegisterWndClass(0), L"Embedding program", WS_POPUP | WS_VISIBLE, 0, 0, 520, 380,
                        nullptr, nullptr))
        return Fail("cannot make the program's window");
    const int control = AddOstrel(1, frame.m_hWnd, 10, 10, 510, 370, 0);
    if (control < 0) return Fail("cannot make the graph control");

    double t = 0, xy = 0, v = 0, w = 0;
    RegisterMemoryPointer("t", &t);
    RegisterMemoryPointer("x,y", &xy);
    RegisterMemoryPointer("v", &v);
    RegisterMemoryPointer("w", &w);
    SetUnit("x,y", "m", 2.0);
    if (CreateCurve(control, "t", "x,y", "time", "position") < 0 || CreateCurve(control, "t", "v", "time", "v") < 0 ||
        CreateCurve(control, "t", "w", "time", "w") < 0)
        return Fail("cannot make the curves");

    for (int run = 0; run < 2; ++run) {
        CreateNewRun();
        for (int i = 0; i < 100; ++i) {
            t = 0.01 * i;
            xy = std::sin(3 * t) + run;
            v = std::cos(2 * t) - run;
            w = t * t;
            AddPoint();
            if (i % 10 == 9) DrawLastNPoints(control, 10);
        }
    }
    Scale();
    Draw(control);
    ZoomIn(control);
    ZoomOut(control);
    ZoomNormal(control);
    Draw(control);
    if (!png.empty()) {
        std::string error;
        HWND window = ::GetWindow(frame.m_hWnd, GW_CHILD);
        if (!window || !platform::SaveWindowPng(window, png, &error)) return Fail("cannot write " + png + ": " + error);
    }
    if (!WriteDataToFile(control, platform::Utf8ToWide(csv).c_str())) return Fail("cannot write " + csv);
    ClearAllRuns();
    DeleteOstrel(control);
    frame.DestroyWindow();
    return 0;
}
