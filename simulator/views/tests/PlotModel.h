// The plot model of the views tests: a model of the stand-in with logged
// curves in a graph plot of a panel of its own.
#pragma once

#include <string>
#include <vector>

#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/SimulatorPlotPanel.h"

namespace views_test {

// A model of the stand-in with its plot manager and two logged curves y1 and
// y2 over t in a graph plot of a panel of its own. The plot classes are
// reached as the host reaches them: through the plot exports, the model and
// their virtual operations.
struct PlotModel {
    host::HostModel host{L"plots"};
    Model* model = nullptr;
    int handle = -1;
    int panelId = -1;
    int plotId = -1;
    GraphPlot* plot = nullptr;
    double t = 0.0, y1 = 0.0, y2 = 0.0;

    PlotModel() {
        model = GetModelFromIndex(host.Index()).get();
        handle = model ? model->GetPlotManagerIndex() : -1;
        if (handle < 0) return;
        PlotManagerRegisterVariable(handle, L"t", &t, 1.0);
        PlotManagerRegisterVariable(handle, L"y1", &y1, 1.0);
        PlotManagerRegisterVariable(handle, L"y2", &y2, 1.0);
        PlotManagerCreateNewRun(handle);
        for (int i = 0; i < 5; ++i) {
            t = i * 0.5;
            y1 = 10.0 + i;
            y2 = 20.0 + i;
            PlotManagerStoreOutputPoint(handle);
        }
        panelId = PlotManagerCreatePlotPanelWithPlot(handle, kGraphPlotType);
        plotId = model->Plots().GetNthPlotFromPlotPanel(panelId, 0);
        plot = PlotManagerGetGraphPlot(handle, plotId);
        if (!plot) return;
        for (const wchar_t* y : {L"y1", L"y2"}) {
            const int curve = plot->AddCurve();
            plot->SetYVariable(curve, y, &y1, 1.0);
            plot->SetXVariable(curve, L"t", &t, 1.0);
        }
    }
    bool Valid() const { return plot != nullptr; }
    std::vector<int> PlotsOf(int panel) {
        std::vector<int> ids;
        for (int n = 0;; ++n) {
            const int id = model->Plots().GetNthPlotFromPlotPanel(panel, n);
            if (id < 0) return ids;
            ids.push_back(id);
        }
    }
    bool IsVisible(int panel) {
        for (int n = 0;; ++n) {
            const int id = PlotManagerGetNthPlotPanelId(handle, n, 1);
            if (id < 0) return false;
            if (id == panel) return true;
        }
    }
    // The Y variable names of the graph plot's curves, each followed by ';'.
    std::wstring CurveNames() {
        int n = 0;
        while (PlotManagerGetNthGraphPlotId(handle, n) != plotId) ++n;
        std::wstring names;
        for (int curve = 0; curve < PlotManagerGetGraphPlotCurveCount(handle, n); ++curve) {
            wchar_t name[64] = {};
            PlotManagerGetCurveVariableName(handle, n, curve, 1, name, 64);
            names += std::wstring(name) + L";";
        }
        return names;
    }
    std::wstring Title(int id) {
        MyString title;
        if (GraphPlot* graph = PlotManagerGetGraphPlot(handle, id)) graph->GetTitle(title);
        return title.GetString() ? title.GetString() : L"";
    }
    // The texts of the plot windows under the tree's "Plot Windows".
    static std::vector<std::wstring> TreeWindows(SimulatorPlotPanel* window) {
        std::vector<std::wstring> texts;
        CTreeCtrl* tree = window->GetTree();
        HTREEITEM windows = tree ? tree->GetRootItem() : nullptr;  // "Plot Windows"
        for (HTREEITEM item = windows ? tree->GetChildItem(windows) : nullptr; item; item = tree->GetNextSiblingItem(item))
            texts.emplace_back(tree->GetItemText(item).GetString());
        return texts;
    }
};

}  // namespace views_test
