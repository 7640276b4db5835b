// Making a plot of several curves easier to read: stacking the curves in
// horizontal bands (one Y axis per curve), or moving every curve but the
// first into a plot of its own in a strip chart (shared Y axis).
#include <algorithm>

#include "foundation/MyArray.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotPanel.h"

int GraphPlot::ToggleCurveDistribution(int restore) {
    if (stripChartMember) return 1;
    if (sharedYAxis == 1) {
        if (distributionState == 0 || distributionState == 1) {
            DistributeCurves();
            return 1;
        }
        if (restore) distributionState = 0;
        return 0;
    }
    distributionState = distributionState == 0 ? 1 : 0;
    int drawn = 0;
    for (int i = 0; i < curves.GetCount(); ++i)
        if (curves[i]->IsDrawn()) ++drawn;
    if (drawn == 0) return 0;
    // The last drawn curve takes the lowest band, the first the top one.
    int k = 0;
    for (int i = std::min(curves.GetCount(), yAxes.GetCount()) - 1; i >= 0; --i) {
        if (!curves[i]->IsDrawn()) continue;
        if (Axis* axis = AxisOfIndex(yAxes, i, sharedYAxis))
            axis->DistributeToBand(static_cast<double>(k) / drawn, static_cast<double>(k + 1) / drawn);
        ++k;
    }
    return 1;
}

int GraphPlot::DistributeCurves() {
    if (!panel) return 0;
    // One new plot of the panel for each further curve that has a Y axis.
    MyArray<GraphPlot*> made;
    int n = std::min(curves.GetCount(), yAxes.GetCount());
    if (yAxes.GetCount() >= 2 && manager) {
        for (int d = 1; d < n; ++d) {
            GraphPlot* plot = manager->CreateGraphPlot(panel->GetPlotPanelId());
            if (!plot) continue;
            if (plot->curves.Add(curves[d]) < 0 || made.Add(plot) < 0) plot->curves.RemoveAll();
        }
    }
    // Gives the moved curves back to this plot (on failure): no curve may
    // belong to two plots.
    auto takeBack = [&] {
        for (int p = 0; p < made.GetCount(); ++p) {
            made[p]->curves.RemoveAll();
            made[p]->CurvesRearranged();
        }
    };
    for (int p = 0; p < made.GetCount(); ++p) {
        GraphPlot* plot = made[p];
        plot->SetTitleFont(&titleLogFont, titleColor);
        plot->SetValuesFont(&valuesLogFont, valuesColor);
        plot->SetLabelFont(&labelLogFont, labelColor);
        plot->SetPlotBGColor(plotBGColor);
        plot->SetUseWindowsDefaultColors(useWindowsDefaultColors);
        plot->SetBGColor(bgColor);
        plot->SetUseLegenda(useLegenda);
        plot->grid->SetUse3DLook(grid->GetUse3DLook());
        plot->grid->SetGridColor(grid->GetGridColor());
        plot->grid->SetFrameColor(grid->GetFrameColor());
        plot->grid->SetDrawGrid(grid->GetDrawGrid());
        plot->lineScale = lineScale;
        plot->fontScale = fontScale;
        plot->SetWindowHandle(windowHandle);
        for (int c = 0; c < plot->curves.GetCount(); ++c) {
            int id = plot->curves[c]->GetId();
            Axis* targetX = plot->GetXAxisOfCurve(id, 0);
            Axis* targetY = plot->GetYAxisOfCurve(id, 1);
            if (!targetY) targetY = plot->AddYAxis();
            Axis* sourceX = GetXAxisOfCurve(id, 0);
            Axis* sourceY = GetYAxisOfCurve(id, 1);
            if (!sourceX || !sourceY) {
                takeBack();
                return 0;
            }
            sourceX->ResetRange(1);
            sourceY->ResetRange(1);
            if (!targetX || !targetY) {
                takeBack();
                return 0;
            }
            for (int k = 0; k < 2; ++k) {
                Axis* source = k == 0 ? sourceX : sourceY;
                Axis* target = k == 0 ? targetX : targetY;
                target->SetScaling(source->GetScaling());
                target->SetLinear(source->GetLinear());
                target->SetMinimum(source->GetMinimum());
                target->SetMaximum(source->GetMaximum());
            }
            // Only the bottom plot of the strip chart names the X axis.
            targetX->SetLabel(p == made.GetCount() - 1 ? sourceX->GetLabel() : L"");
            targetY->SetLabel(sourceY->GetLabel());
        }
    }
    for (int p = 0; p < made.GetCount(); ++p)
        for (int c = 0; c < made[p]->curves.GetCount(); ++c) {
            int index = curves.Find(made[p]->curves[c]);
            if (index >= 0) curves.RemoveAt(index);
        }
    CurvesRearranged();
    panel->SetTiling(2, 0);
    distributionState = 0;
    return 1;
}
