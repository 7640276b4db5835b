// The text forms of plots in plot specifications: a graph plot's settings
// lines (with its axes and curves) and its block, an axis's lines and a
// curve's block, each read from the same input and written again; a written
// axis must read back the same.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "plot/Axis.h"
#include "plot/Curve.h"
#include "plot/GraphPlot.h"
#include "plot/PlotKindsGraph.h"
#include "plot/PlotManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (RegisterGraphPlotKinds(), true);
    (void)registered;
    const std::string input(reinterpret_cast<const char*>(data), size);
    PlotManager manager;
    {
        GraphPlot plot(&manager);
        std::istringstream settings(input);
        plot.ReadSettingsText(settings, 4.6);
        std::ostringstream written;
        plot.WriteSettingsText(written, 4.6);
        std::istringstream block(input);
        plot.ReadText(block, "GraphPlot", 4.6);
    }
    {
        Axis axis;
        std::istringstream in(input);
        axis.ReadText(in);
        std::ostringstream out;
        axis.WriteText(out);
        Axis again;
        std::istringstream back(out.str());
        again.ReadText(back);
        std::ostringstream twice;
        again.WriteText(twice);
        if (twice.str() != out.str()) std::abort();
    }
    {
        Curve curve(0);
        std::istringstream in(input);
        curve.ReadSettingsText(&manager, in);
        std::ostringstream out;
        curve.WriteSettingsText(out, 4.6);
    }
    return 0;
}
