// The XML forms of plots in plot specifications: a plot's "BasePlot"
// section, an axis's elements and a curve's elements read from one document
// and written again.
#include <cstdint>
#include <string>

#include "foundation/XMLDocument.h"
#include "platform/text.h"
#include "plot/Axis.h"
#include "plot/Curve.h"
#include "plot/GraphPlot.h"
#include "plot/PlotKindsGraph.h"
#include "plot/PlotManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (RegisterGraphPlotKinds(), true);
    (void)registered;
    std::wstring text = platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    XMLDocument document;
    if (!document.LoadString(text.c_str())) return 0;
    XMLSection* root = document.FindSection(L"Plot");
    if (!root) return 0;
    PlotManager manager;
    GraphPlot* plot = manager.CreateGraphPlot(-1);
    plot->ReadXML(root, 4.6);
    MyString written;
    int depth = 0;
    plot->WriteXML(written, depth);

    Axis axis;
    axis.ReadXML(root->FindSection(L"Axis"));
    depth = 0;
    axis.WriteXML(written, depth);

    Curve curve(0);
    curve.ReadXML(&manager, root->FindSection(L"Curve"));
    depth = 0;
    curve.WriteXML(written, depth);
    return 0;
}
