// The drop target of a plot tree: takes the tree items its own panel drags
// (data of the format kFormatName) and hands the drop point to the panel,
// which moves the curve or plot through its owner.
#pragma once

#include "platform/ole.h"

class SimulatorPlotPanel;

class PlotTreeDropTarget : public COleDropTarget {
public:
    static constexpr const wchar_t* kFormatName = L"Veltra.PlotTreeItem";
    static CLIPFORMAT Format();

    explicit PlotTreeDropTarget(SimulatorPlotPanel* panel) : panel(panel) {}

    DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) override;

private:
    SimulatorPlotPanel* panel;  // not owned
};
