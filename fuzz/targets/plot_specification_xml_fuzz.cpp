// Plot specifications in the XML form: the "Plots" and "PlotPanels"
// sections replace a manager's plots and panels (ids borrowed from the
// file, panels with their toggle states); what was read is written and
// reads again, and panels are toggled and moved through.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/XMLDocument.h"
#include "platform/text.h"
#include "plot/PlotKindsGraph.h"
#include "plot/PlotManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (RegisterGraphPlotKinds(), true);
    (void)registered;
    std::wstring text = platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    XMLDocument document;
    if (!document.LoadString(text.c_str())) return 0;
    int first = 0;
    XMLSection* root = document.GetRoot() ? document.GetRoot()->GetNextSection(first) : nullptr;
    PlotManager manager;
    manager.CreateGraphPlot(manager.CreatePlotPanel());
    MyArray<Plot*> read;
    manager.ReadXML(root, read, L"");

    MyString written(L"<S>\n");
    int depth = 1;
    manager.WriteXML(written, MyString(), depth);
    written.Append(L"</S>\n");
    XMLDocument again;
    if (!again.LoadString(written.GetString())) std::abort();
    PlotManager second;
    MyArray<Plot*> readAgain;
    if (!second.ReadXML(again.FindSection(L"S"), readAgain, L"")) std::abort();

    for (int n = 0; PlotPanel* panel = second.GetNthPlotPanel(n, 0); ++n) {
        panel->SetRect(MyRect(0, 0, 300, 200));
        panel->ArrangePlots();
        if (Plot* first = panel->GetFirstPlot(kAnyPlotType, 0)) second.MovePlotDown(first->GetPlotId(), -1);
        panel->ArrangePlots();
    }
    return 0;
}
