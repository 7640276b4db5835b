#include "plot/PlotWindowServices.h"

namespace {
// Written when the simulator library loads (or by a test) before any plot
// window exists; read on the windows' thread only.
PlotWindowServices g_services;
}  // namespace

void SetPlotWindowServices(const PlotWindowServices* services) {
    g_services = services ? *services : PlotWindowServices{};
}

const PlotWindowServices& GetPlotWindowServices() { return g_services; }
