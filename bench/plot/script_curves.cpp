// Times curves added to one plot by script, for doubling counts: a model's
// plot window shown in a window of the host (its plot tree and plot window
// made), a run of 1000 samples logged, and N calls of
// `qorm.plot.addCurveToPlot` to the window's graph plot made in process, as
// the scripting server makes them. Then as many `qorm.plot.hideCurve` calls
// and `qorm.plot.removeCurveFromPlot` calls of those curves, first added
// first, and N / 5 calls of `qorm.plot.addPlotToWindow` to the window.
// Prints the seconds of each count and the growth from the previous count
// (about 2 is linear in the count, 4 quadratic).
//
//   veltra-bench-plot-script-curves [largest N] [first N]   (default 400, 50)
//
// Under callgrind, `--toggle-collect=*ScriptedCurveCalls*` counts the
// instructions of the calls alone.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScriptingServerSettings.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "plot/Plot.h"
#include "plot/PlotManagerTable.h"
#include "scripting/XMLRPCServer.h"
#include "scripting/XRLveltraLibrary.h"
#include "views/ModelViews.h"

namespace {

using Clock = std::chrono::steady_clock;

// Neither argument is escaped, and the value must already carry its type element, as Int makes it:
// name plotID and value 3 give a value element that holds an int element with 3.
std::wstring Member(const std::wstring& name, const std::wstring& value) {
    return L"<member><name>" + name + L"</name><value>" + value + L"</value></member>";
}
std::wstring Int(int value) { return L"<int>" + std::to_wstring(value) + L"</int>"; }
// Packs the members into one struct, the call's only parameter. A null reply turns into an empty
// string, so a caller that searches the reply for an expected value finds nothing and counts the
// call as failed.
std::wstring Call(const std::wstring& method, const std::wstring& members) {
    const std::wstring call = L"<methodCall><methodName>" + method + L"</methodName><params><param><value><struct>" +
                              members + L"</struct></value></param></params></methodCall>";
    const wchar_t* reply = InvokeXMLRPCCall(call.c_str(), 60000);
    return reply ? reply : L"";
}


// Each field is the total of one step over all its calls, not the time of a single call. The zero
// defaults also serve as "no previous count" when the growth is worked out.
struct Seconds {
    double add = 0, hide = 0, remove = 0, plots = 0;
};

// The calls of one count; false when a call failed.
__attribute__((noinline)) bool ScriptedCurveCalls(int window, int plot, int curves, Seconds& seconds) {
    // Built once outside the timed loops and put in front of the members of each curve call;
    // addPlotToWindow takes the window alone.
    const std::wstring ids = Member(L"windowID", Int(window)) + Member(L"plotID", Int(plot));
    // The paths t and y must match the names under which main registers its two variables.
    const std::wstring variables = Member(L"xVariablePath", L"<string>t</string>") +
                                   Member(L"yVariablePath", L"<string>y</string>") +
                                   Member(L"zVariablePath", L"<string></string>");
    auto start = Clock::now();
    // Curve i must come back with id i, so the third call has to answer with 2. This needs a plot
    // without earlier curves, and the loops below rely on it when they pass i as the curve id.
    for (int i = 0; i < curves; ++i)
        if (Call(L"qorm.plot.addCurveToPlot", ids + variables).find(L"<int>" + std::to_wstring(i) + L"</int>") ==
            std::wstring::npos)
            return false;
    seconds.add = std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    // All the curves are still in the plot during this step, since the removal starts only after
    // it.
    for (int i = 0; i < curves; ++i)
        if (Call(L"qorm.plot.hideCurve", ids + Member(L"curveID", Int(i)) + Member(L"isHidden", L"<boolean>1</boolean>"))
                .find(L"<boolean>1</boolean>") == std::wstring::npos)
            return false;
    seconds.hide = std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    // The ids must stay valid while curves before them go: after call i, curves - i - 1 are left
    // and the next call still names i + 1.
    for (int i = 0; i < curves; ++i)
        if (Call(L"qorm.plot.removeCurveFromPlot", ids + Member(L"curveID", Int(i))).find(L"<boolean>1</boolean>") ==
            std::wstring::npos)
            return false;
    seconds.remove = std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    // The division drops the remainder: 50 curves give 10 plots, and fewer than 5 give none. The
    // id of a new plot is not known beforehand, so any int in the reply passes.
    for (int i = 0; i < curves / 5; ++i)
        if (Call(L"qorm.plot.addPlotToWindow",
                 Member(L"windowID", Int(window)) + Member(L"plotName", L"<string>p" + std::to_wstring(i) + L"</string>"))
                .find(L"<int>") == std::wstring::npos)
            return false;
    seconds.plots = std::chrono::duration<double>(Clock::now() - start).count();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::max(1, std::atoi(argv[1])) : 400;
    const int first = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
    // mkdtemp writes the folder's real name over the six X characters, so this has to be a
    // writable array and not a pointer to a literal.
    char home[] = "/tmp/veltra-bench-script-curves-XXXXXX";
    if (!mkdtemp(home)) return 1;
    // Set before the host model and the server are made, so that a read of the variable during
    // their start gets the temporary folder.
    setenv("VELTRA_HOME", home, 1);
    std::filesystem::create_directories(std::string(home) + "/store");
    int status = 0;
    {
        host::HostModel host(L"curves");
        Model* model = host.Valid() ? GetModelFromIndex(host.Index()).get() : nullptr;
        const int handle = model ? model->GetPlotManagerIndex() : -1;
        if (handle < 0) return 1;
        // The addresses of both are registered, so each sample is written into them before
        // PlotManagerStoreOutputPoint is called. Over the 1000 samples t runs from 0 to 9.99, and
        // y climbs from 0 to 9 in steps of 0.25 and starts again.
        double t = 0, y = 0;
        PlotManagerRegisterVariable(handle, L"t", &t, 1.0);
        PlotManagerRegisterVariable(handle, L"y", &y, 1.0);
        PlotManagerCreateNewRun(handle);
        for (int i = 0; i < 1000; ++i) {
            t = i * 0.01;
            y = (i % 37) * 0.25;
            PlotManagerStoreOutputPoint(handle);
        }
        xrlStruct settings = bench::ScriptingServerSettings(home, false);
        StartXMLRPCServer(&settings);
        if (RegisterScriptingLibrary() != 1) return 1;
        // The timed calls name a window and a plot but no model, so the model has to be made the
        // active one before the first of them.
        ActiveModelId().store(host.Index());
        host::HostWindow frame(800, 600);
        std::printf("%7s %10s %7s %10s %7s %10s %7s %10s %7s\n", "curves", "add", "growth", "hide", "growth", "remove",
                    "growth", "plots", "growth");
        Seconds last;
        // The defaults give 50, 100, 200 and 400. A failed call ends the loop through status,
        // after its row is printed with 0 for the steps that were not completed.
        for (int curves = first; curves <= largest && status == 0; curves *= 2) {
            // Asks for the panel at position 0 again after each clearing, because the list shifts;
            // it ends when the id is negative. Each count thus starts with a new plot whose curve
            // ids can begin at 0.
            for (int panel = PlotManagerGetNthPlotPanelId(handle, 0, 0); panel >= 0;
                 panel = PlotManagerGetNthPlotPanelId(handle, 0, 0))
                PlotManagerClearPlotPanel(handle, panel);
            const int window = PlotManagerCreatePlotPanelWithPlot(handle, kGraphPlotType);
            const int plot = model->Plots().GetNthPlotFromPlotPanel(window, 0);
            ViewsOf(*model)->RegisterWindowHandleForPlotPanel(window, frame.Handle());
            ViewsOf(*model)->PlotPanelSetBounds(window, 0, 0, 800, 600);
            Seconds now;
            if (!ScriptedCurveCalls(window, plot, curves, now)) {
                std::fprintf(stderr, "a call failed at %d curves\n", curves);
                status = 1;
            }
            // Writes into the caller's buffer, which must hold 16 characters, and returns it. All
            // four results are needed at once by the one printf, hence a buffer per column. In the
            // first row before is 0 and the text stays empty; 0.4 s after 0.2 s gives x2.0.
            auto growth = [](double value, double before, char* text) {
                text[0] = 0;
                if (before > 0) std::snprintf(text, 16, "x%.1f", value / before);
                return text;
            };
            char a[16], h[16], r[16], p[16];
            std::printf("%7d %8.3f s %7s %8.3f s %7s %8.3f s %7s %8.3f s %7s\n", curves, now.add,
                        growth(now.add, last.add, a), now.hide, growth(now.hide, last.hide, h), now.remove,
                        growth(now.remove, last.remove, r), now.plots, growth(now.plots, last.plots, p));
            std::fflush(stdout);
            last = now;
            // The one frame serves every count, so this panel lets go of its handle before the
            // next round clears it and gives the handle to a new panel.
            ViewsOf(*model)->RegisterWindowHandleForPlotPanel(window, nullptr);
        }
        // The server stops while the model is still there, then the active id is reset; the frame
        // and the host go at the end of the block, before their folder is removed.
        StopXMLRPCServer();
        ActiveModelId().store(-1);
    }
    std::filesystem::remove_all(home);
    return status;
}
