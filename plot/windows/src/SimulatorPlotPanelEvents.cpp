// The plot tree's events: drags of curves and plots, activation and the
// right click.
#include "platform/cursor.h"
#include "platform/memory.h"
#include "platform/ole.h"
#include "plot/Curve.h"
#include "plot/GraphPlot.h"
#include "plot/Plot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "plot/PlotTreeDropTarget.h"
#include "plot/SimulatorPlotPanel.h"
#include "plot/SimulatorPlotPanelCallback.h"
#include "plot/TreeItemDataHelper.h"
#include "plot/wxPlotWindow.h"

bool SimulatorPlotPanel::BeginDrag(HTREEITEM item) {
    draggedItem = item;
    TreeItemDataHelper* data = ItemData(item);
    bool allowed = false;
    if (data && data->kind == TreeItemDataHelper::kCurve) {
        allowed = true;
    } else if (data && data->kind == TreeItemDataHelper::kPlot) {
        PlotManager* manager = GetPlotManager(plotManagerHandle);
        Plot* plot = manager ? manager->GetPlotById(data->id) : nullptr;
        if (PlotPanel* panel = plot ? manager->GetPanelListing(plot) : nullptr) {
            MyArray<Plot*> visible;
            panel->GetVisiblePlots(visible);
            int persistent = 0;
            for (int i = 0; i < visible.GetCount(); ++i)
                if (visible[i] && visible[i]->IsPersistent()) ++persistent;
            allowed = persistent > 1 || (persistent == 1 && !plot->IsPersistent());
        }
    }
    if (!allowed) draggedItem = nullptr;
    return allowed;
}

void SimulatorPlotPanel::EndDrag(HTREEITEM target) {
    TreeItemDataHelper* dragged = ItemData(draggedItem);
    TreeItemDataHelper* onto = ItemData(target);
    if (!dragged || !onto || !callback) return;
    PlotManager* manager = GetPlotManager(plotManagerHandle);
    if (dragged->kind == TreeItemDataHelper::kCurve && dragged->position >= 0 &&
        (onto->kind == TreeItemDataHelper::kCurve || onto->kind == TreeItemDataHelper::kPlot)) {
        int destinationPlot = -1, destinationPosition = -1;
        if (onto->kind == TreeItemDataHelper::kPlot) {
            destinationPlot = onto->id;
        } else {
            TreeItemDataHelper* parent = ItemData(tree.GetParentItem(target));
            if (!parent || parent->kind != TreeItemDataHelper::kPlot) return;
            destinationPlot = parent->id;
            destinationPosition = onto->position;
        }
        TreeItemDataHelper* source = ItemData(tree.GetParentItem(draggedItem));
        if (destinationPlot < 0 || !manager || !source || source->kind != TreeItemDataHelper::kPlot || source->id == -1)
            return;
        callback->MoveCurve(source->id, dragged->position, destinationPlot, destinationPosition);
        return;
    }
    if (dragged->kind == TreeItemDataHelper::kPlot && dragged->id >= 0 &&
        (onto->kind == TreeItemDataHelper::kPlotWindow || onto->kind == TreeItemDataHelper::kPlot)) {
        int destinationPanel = -1, targetPlot = -1;
        if (onto->kind == TreeItemDataHelper::kPlotWindow) {
            destinationPanel = onto->id;
        } else {
            TreeItemDataHelper* parent = ItemData(tree.GetParentItem(target));
            destinationPanel = parent && parent->kind == TreeItemDataHelper::kPlotWindow ? parent->id : -1;
            targetPlot = onto->id;
        }
        if (destinationPanel < 0) return;
        if (plotWindow) plotWindow->ClearActivePlot();
        callback->MovePlot(dragged->id, destinationPanel, targetPlot);
    }
}

void SimulatorPlotPanel::DropOnTree(CPoint point) {
    if (!tree.GetSafeHwnd()) return;
    EndDrag(tree.HitTest(point));
}

void SimulatorPlotPanel::RunTreeDrag(HTREEITEM item) {
    if (!BeginDrag(item)) return;
    auto* source = new COleDataSource;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(int));
    if (block) source->CacheGlobalData(PlotTreeDropTarget::Format(), block);
    source->DoDragDrop(DROPEFFECT_MOVE);
    source->InternalRelease();
}

void SimulatorPlotPanel::RefreshWindows() {
    if (tree.GetSafeHwnd()) tree.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    if (plotWindow && plotWindow->GetSafeHwnd()) plotWindow->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

bool SimulatorPlotPanel::ActivateItem(HTREEITEM item) {
    TreeItemDataHelper* data = ItemData(item);
    if (!data || data->kind == TreeItemDataHelper::kPlotWindows) return false;
    PlotManager* manager = GetPlotManager(plotManagerHandle);
    if (data->kind == TreeItemDataHelper::kPlotWindow) {
        ToFrontPlotPanel(data->id);
        return true;
    }
    if (data->kind == TreeItemDataHelper::kPlot) {
        Plot* plot = manager ? manager->GetPlotById(data->id) : nullptr;
        if (!plot) {
            if (callback) callback->OpenPlotSpecsDialog(data->id, -1, 0);
            return true;
        }
        PlotPanel* panel = manager->GetPanelListing(plot);
        if (panel && !panel->IsVisible()) {
            ToFrontPlotPanel(panel->GetPlotPanelId());
            return true;
        }
        if (plot->IsVisible()) {
            if (callback) callback->OpenPlotSpecsDialog(data->id, -1, 0);
            return true;
        }
        plot->SetVisible(1);
        if (plot->AsGLPlot()) plot->SetAutoRedraw(1);
        SetItemTextColour(item, TreeItemDataHelper::kBlack);
        UpdateReplayTools();
        RefreshWindows();
        if (panel) panel->SetTiling(panel->GetTiling(), 1);
        if (callback) callback->PlotWindowChanged(this, nullptr);
        return true;
    }
    // A curve: looked up in the plot of the selection's parent.
    HTREEITEM selected = tree.GetSelectedItem();
    TreeItemDataHelper* parent = ItemData(selected ? tree.GetParentItem(selected) : nullptr);
    if (!manager || !parent || parent->kind != TreeItemDataHelper::kPlot) return true;
    Plot* plot = manager->GetPlotById(parent->id);
    auto* graph = plot ? dynamic_cast<GraphPlot*>(plot->AsGraphPlot()) : nullptr;
    Curve* curve = graph ? graph->GetCurveById(data->id) : nullptr;
    if (!curve || !callback) return true;
    if (!curve->IsDrawn()) {
        curve->SetVisible(1);
        SetItemTextColour(selected, TreeItemDataHelper::kBlack);
        manager->RecalculatePlotData();
        RefreshWindows();
        callback->PlotWindowChanged(this, nullptr);
    }
    callback->OpenPlotSpecsDialog(parent->id, data->id, 0);
    return true;
}

bool SimulatorPlotPanel::RightClickItem(HTREEITEM item) {
    TreeItemDataHelper* data = ItemData(item);
    if (!data) return false;
    tree.SelectItem(item);
    CPoint point;
    GetCursorPos(&point);
    ShowItemMenu(item, point);
    return true;
}

bool SimulatorPlotPanel::MenuOfSelectedItem() {
    HTREEITEM item = tree.GetSafeHwnd() ? tree.GetSelectedItem() : nullptr;
    if (!item || !ItemData(item)) return false;
    tree.EnsureVisible(item);
    CRect label;
    if (!tree.GetItemRect(item, &label, TRUE)) return false;
    CPoint point(label.left, label.bottom);
    tree.ClientToScreen(&point);
    ShowItemMenu(item, point);
    return true;
}

void SimulatorPlotPanel::ShowItemMenu(HTREEITEM item, CPoint point) {
    TreeItemDataHelper* data = ItemData(item);
    if (!data) return;
    switch (data->kind) {
        case TreeItemDataHelper::kPlotWindows: ShowPlotWindowsMenu(point); break;
        case TreeItemDataHelper::kPlotWindow: ShowPlotWindowMenu(point, data->id); break;
        case TreeItemDataHelper::kPlot: ShowPlotMenu(point, data->id); break;
        default: ShowCurveMenu(point, item); break;
    }
}
