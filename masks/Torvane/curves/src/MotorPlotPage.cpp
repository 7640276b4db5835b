// The editor's "Plot" page.

#include "torvane/MotorPlotPage.h"

#include "platform/app.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"

namespace torvane {

MotorPlotPage::MotorPlotPage() {
    SetPlotManager(nullptr, kGraph);
    SetCallback(this);
}

BOOL MotorPlotPage::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    m_id = static_cast<int>(id);
    if (!CreateEx(0, AfxRegisterWndClass(0), text, style, rect, parent, id)) return FALSE;
    // The graph plot draws into the new window.
    SetPlotManager(nullptr, kGraph);
    return TRUE;
}

int MotorPlotPage::OnMouseMove(UINT, int, int) {
    // No panning while the right button is held.
    return rightButtonDown;
}

int MotorPlotPage::OnRButtonDown(UINT, int, int) {
    rightButtonDown = 1;
    if (GraphPlot* plot = GetGraphPlot()) {
        plot->ZoomOut(0);
        Invalidate(TRUE);
    }
    return 1;
}

int MotorPlotPage::OnRButtonUp(UINT, int, int) {
    rightButtonDown = 0;
    return 1;
}

void ClearCurves(MyPlotCtrl* control) {
    if (!control) return;
    if (GraphPlot* plot = control->GetGraphPlot()) {
        // DeleteCurve changes the plot's list, so a copy is walked.
        MyArray<Curve*> curves;
        const MyArray<Curve*>& own = plot->GetCurves();
        for (int i = 0; i < own.GetCount(); ++i) curves.Add(own[i]);
        for (int i = 0; i < curves.GetCount(); ++i) plot->DeleteCurve(curves[i]);
    }
    if (PlotManager* manager = control->GetPlotManager()) manager->ClearLastRun();
}

}  // namespace torvane
