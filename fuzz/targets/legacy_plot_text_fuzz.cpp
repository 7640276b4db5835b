// Plot manager settings texts holding plots of the older scene kind: the
// entry count, then each entry's type word and settings lines, a "D3DPlot"
// entry followed by its scene. Every plot read is written again, and the
// written text must read back into as many plots of this kind, their
// scenes of the same or smaller size.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "legacy_scene/D3DPlot.h"
#include "legacy_scene/D3DScene.h"
#include "plot/PlotKindsGraph.h"
#include "plot/PlotManager.h"

namespace {

void Agree(bool same) {
    if (!same) std::abort();
}

int CountObjects(D3DBasicObject* object) {
    if (!object) return 0;
    int count = 1;
    for (int i = 0; i < object->GetChildCount(); ++i) count += CountObjects(object->GetChild(i));
    return count;
}

int CountD3DPlots(const MyArray<Plot*>& plots) {
    int count = 0;
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i]->AsD3DPlot()) ++count;
    return count;
}

int CountSceneObjects(const MyArray<Plot*>& plots) {
    int count = 0;
    for (int i = 0; i < plots.GetCount(); ++i)
        if (auto* plot = dynamic_cast<D3DPlot*>(plots[i]->AsD3DPlot())) count += CountObjects(plot->GetScene()->GetRoot());
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (RegisterGraphPlotKinds(), RegisterD3DPlotKind(), true);
    (void)registered;
    static const double kVersions[] = {3.0, 3.1, 3.2, 3.3, 3.4, 3.5, 3.6};
    double version = kVersions[size % 7];
    PlotManager manager;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    MyArray<Plot*> read;
    manager.ReadSettingsText(in, read, version);
    for (int i = 0; i < read.GetCount(); ++i) {
        read[i]->OnNewRun();
        read[i]->SetPlaybackPosition(0, 0);
    }
    std::ostringstream out;
    manager.WriteSettingsText(out, version, MyString());
    PlotManager again;
    std::istringstream written(out.str());
    MyArray<Plot*> reread;
    again.ReadSettingsText(written, reread, version);
    Agree(CountD3DPlots(reread) == CountD3DPlots(read));
    Agree(CountSceneObjects(reread) <= CountSceneObjects(read));
    return 0;
}
