// The plot exports keyed by a model index.

#include "host/PlotExports.h"

#include "host/ModelTable.h"
#include "model/Model.h"
#include "platform/dc.h"
#include "platform/winapi.h"
#include "plot/NumValuesWindow.h"
#include "properties/NumValuesDlg.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManagerTable.h"

int PlotManagerOfModel(int modelIndex) {
    return WithModel(modelIndex, -1, [&](Model& model) { return model.GetPlotManagerIndex(); });
}

int GetIsPlotVisible(int modelIndex, int plotId) { return PlotManagerIsPlotVisible(PlotManagerOfModel(modelIndex), plotId); }

int GetPlotIsGraphPlot(int modelIndex, int plotId) { return PlotManagerIsGraphPlot(PlotManagerOfModel(modelIndex), plotId); }

int GetPlotIsPureGraphPlot(int modelIndex, int plotId) {
    return PlotManagerIsPureGraphPlot(PlotManagerOfModel(modelIndex), plotId);
}

int GetPlotIsGLPlot(int modelIndex, int plotId) { return PlotManagerIsGLPlot(PlotManagerOfModel(modelIndex), plotId); }

void GetPlotProperties(int plotId, int modelIndex) {
    WithModel(modelIndex, [&](Model& model) {
        const int handle = model.GetPlotManagerIndex();
        if (GraphPlot* plot = PlotManagerGetGraphPlot(handle, plotId)) {
            model.Plots().PostPlotSpecsDialog(plot, -1, 0);
        } else if (Plot* gl = PlotManagerGetGLPlot(handle, plotId)) {
            model.Plots().PostGLPlotSpecsDialog(gl);
        }
    });
}

void GetGLPlotProperties(int plotId, int modelIndex) {
    WithModel(modelIndex, [&](Model& model) {
        if (Plot* gl = PlotManagerGetGLPlot(model.GetPlotManagerIndex(), plotId))
            model.Plots().PostGLPlotSpecsDialog(gl);
    });
}

void GetD3DPlotProperties(int plotId, int modelIndex) {
    WithModel(modelIndex, [&](Model& model) {
        const int handle = model.GetPlotManagerIndex();
        if (Plot* d3d = PlotManagerGetD3DPlot(handle, plotId)) {
            model.Plots().PostD3DPlotSpecsDialog(d3d);
        } else if (Plot* gl = PlotManagerGetGLPlot(handle, plotId)) {
            model.Plots().PostGLPlotSpecsDialog(gl);
        }
    });
}

void ReOrderCurves(int plotId, int modelIndex) {
    WithViews(modelIndex, [&](ModelViews& views) {
        if (GraphPlot* plot = PlotManagerGetGraphPlot(views.GetModel().GetPlotManagerIndex(), plotId))
            views.ReOrderCurves(plot);
    });
}

void AddVariableToPlot(const wchar_t* name, int modelIndex, int plotId) {
    if (!name) return;
    WithModel(modelIndex, [&](Model& model) {
        try {
            model.Plots().AddVariableToPlot(MyString(name),
                                    PlotManagerGetGraphPlot(model.GetPlotManagerIndex(), plotId));
        } catch (...) {
            // Nothing leaves an export; the model has logged what it could.
        }
    });
}

void SetPlotTitle(int modelIndex, int plotId, const wchar_t* title) {
    SetPlotTitleWithPlotManager(PlotManagerOfModel(modelIndex), plotId, title);
}

void DrawNumericalValuesCross(int modelIndex, int, int plotId, int x, int y) {
    WithModel(modelIndex, [&](Model& model) {
        const int handle = model.GetPlotManagerIndex();
        GraphPlot* plot = PlotManagerGetGraphPlot(handle, plotId);
        if (!plot) return;
        MyPoint point(x, y);
        const bool inArea = plot->IsInPlotArea(&point, 0) != 0;
        HWND plotWindow = plot->GetWindowHandle();
        if (!plotWindow || !IsWindow(plotWindow)) return;
        HDC hdc = GetDC(plotWindow);
        if (!hdc) return;

        NumValuesWindow* window = GetNumValuesWindow();
        const bool reuse = window && IsNumValuesWindowOpen() && window->GetGraphPlot() == plot &&
                           window->GetPlotWindow() == plotWindow;
        if (!reuse) {
            RECT place{};
            const bool keepPlace =
                window && IsNumValuesWindowOpen() && GetWindowRect(window->GetValuesWindow(), &place);
            SetNumValuesWindow(nullptr);
            auto* created = new CNumValuesDlg(handle, plotId, plotWindow, nullptr);
            SetNumValuesWindow(created);
            if (created->Create()) {
                created->SetModel(&model);
                if (keepPlace)
                    SetWindowPos(created->GetValuesWindow(), HWND_TOPMOST, place.left, place.top,
                                 place.right - place.left, place.bottom - place.top, 0);
            }
            window = created;
        }
        if (HWND shown = window->GetValuesWindow()) ShowWindow(shown, SW_SHOW);
        if (!inArea) {
            const MyRect& area = plot->GetPlotArea();
            point = MyPoint(area.Width() / 2 + area.left, area.Height() / 2 + area.top);
        }
        window->DrawCross(CDC::FromHandle(hdc), point, 1);
        ReleaseDC(plotWindow, hdc);
    });
}

void ActivateFromClickedPoint(int passedOn, int x, int y, int plotId, int modelIndex) {
    if (!IsNumValuesWindowOpen()) return;
    WithModel(modelIndex, [&](Model& model) {
        GraphPlot* plot = PlotManagerGetGraphPlot(model.GetPlotManagerIndex(), plotId);
        MyPoint point(x, y);
        if (!plot || !plot->IsInPlotArea(&point, 0)) return;
        DrawNumericalValuesCross(modelIndex, passedOn, plotId, x, y);
    });
}
