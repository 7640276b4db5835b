// The stored form of a 3D animation plot: the base section, the frame-rate
// limit and the scene in the plot form, whose named values bind to the plot
// manager's variables. Whatever reads is rebound with a sample logged, the
// samples replayed, and written again; the text written must read again into
// a plot with as many bound values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/XMLDocument.h"
#include "platform/text.h"
#include "plot/PlotKindsGraph.h"
#include "plot/PlotManager.h"
#include "plot/VariableData.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"

namespace {

const XMLSection* GLPlotFuzzFirstElement(XMLDocument& document, const std::wstring& text) {
    if (document.LoadString(text.c_str()) != 1 || !document.GetRoot()) return nullptr;
    int position = 0;
    return document.GetRoot()->GetNextSection(position);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (RegisterGraphPlotKinds(), true);
    (void)registered;
    std::wstring text = platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    XMLDocument document;
    const XMLSection* root = GLPlotFuzzFirstElement(document, text);
    if (!root) return 0;
    // The manager owns its plots, as it does when it reads a file: a plot
    // stored without an id is given a panel of its own, which keeps it.
    PlotManager manager;
    GLPlot* plot = new GLPlot(&manager);
    manager.AddPlot(plot, nullptr);
    if (plot->ReadXML(const_cast<XMLSection*>(root), 4.6) != 1) return 0;
    const int bound = plot->GetScene()->GetBoundValues().GetCount();

    // Every entry the scene asked for gets a run of two samples.
    for (int i = 0; i < manager.GetVariableCount(); ++i) {
        VariableData* variable = manager.GetVariableData(i);
        variable->StartNewRun();
        variable->AddValue(1.0);
        variable->AddValue(-2.0);
    }
    plot->OnNewRun();
    plot->SetPlaybackPositionAndTime(0, 0, 0.5);
    plot->SetPlaybackPosition(0, 1);
    plot->DrawLastPointsToWindow(1);
    plot->UpdateSceneValues(1);

    MyString written(L"<Plot>\n");
    int depth = 1;
    plot->WriteXML(written, depth);
    written.AppendWide(L"</Plot>\n");
    XMLDocument again;
    const XMLSection* writtenRoot = GLPlotFuzzFirstElement(again, written.GetString() ? written.GetString() : L"");
    if (!writtenRoot) std::abort();
    GLPlot* copy = new GLPlot(&manager);
    manager.AddPlot(copy, nullptr);
    if (copy->ReadXML(const_cast<XMLSection*>(writtenRoot), 4.6) != 1) std::abort();
    if (copy->GetScene()->GetBoundValues().GetCount() != bound) std::abort();
    return 0;
}
