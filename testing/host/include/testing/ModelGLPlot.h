// Tests of the 3D animation plots: a GL plot of a host model, drawn on a
// popup window of the calling thread. The window goes with the object.
#pragma once

#include "host/ModelTable.h"
#include "host/PlotWindowExports.h"
#include "model/Model.h"
#include "platform/ctrlconst.h"
#include "platform/winapi.h"
#include "plot/Plot.h"
#include "plot/PlotManagerTable.h"

namespace testing_support {

struct ModelGLPlot {
    ModelGLPlot() = default;
    ModelGLPlot(const ModelGLPlot&) = delete;
    ModelGLPlot& operator=(const ModelGLPlot&) = delete;
    ~ModelGLPlot() {
        if (window) ::DestroyWindow(window);
    }

    // Makes a GL plot of the model of the index and a visible window of the
    // size for it; false when a step failed.
    bool Create(int modelIndex, int width = 160, int height = 120) {
        ModelHolder model = GetModelFromIndex(modelIndex);
        if (!model) return false;
        handle = model->GetPlotManagerIndex();
        plotId = CreateGLPlot(modelIndex);
        plot = plotId >= 0 ? PlotManagerGetGLPlot(handle, plotId) : nullptr;
        if (!plot) return false;
        window = ::CreateWindowExW(0, WC_STATIC, L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                                   nullptr, nullptr);
        if (!window) return false;
        PlotRegisterGLWindowHandle(handle, plotId, window);
        PlotGLPlotSetBounds(handle, plotId, 0, 0, width, height);
        return true;
    }

    int handle = -1;
    int plotId = -1;
    Plot* plot = nullptr;
    HWND window = nullptr;
};

}  // namespace testing_support
