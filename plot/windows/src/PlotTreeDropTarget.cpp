/*
 * Accepts plot tree items dragged within the application, recognised by a registered clipboard
 * format. The drop passes only the point to the panel; the data itself is not read, its format
 * being just the sign of a tree drag.
 */
#include "plot/PlotTreeDropTarget.h"

#include "plot/SimulatorPlotPanel.h"

CLIPFORMAT PlotTreeDropTarget::Format() {
    static const CLIPFORMAT format = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(kFormatName));
    return format;
}

DROPEFFECT PlotTreeDropTarget::OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint) {
    return data && data->IsDataAvailable(Format()) ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
}

DROPEFFECT PlotTreeDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) {
    return OnDragEnter(window, data, keyState, point);
}

BOOL PlotTreeDropTarget::OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint point) {
    if (!panel || !data || !data->IsDataAvailable(Format())) return FALSE;
    panel->DropOnTree(point);
    return TRUE;
}
