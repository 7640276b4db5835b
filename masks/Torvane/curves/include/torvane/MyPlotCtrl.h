// The motor library's plot control: one plot manager that owns one graph
// plot, into which the selected motor draws its characteristic curves
// (MyMotor::PlotCharacteristics). The manager and its graph plot live as long
// as the control object.
//
// The control's window (painting, zooming, moving the legend) comes with the
// editor's plot page; until then Invalidate has no window to repaint.
#pragma once

#include "platform/types.h"

class GraphPlot;
class PlotManager;

namespace torvane {

class MyPlotCtrl {
public:
    // Makes the manager and its graph plot (in no plot panel).
    MyPlotCtrl();
    // Deletes the manager and with it the graph plot.
    virtual ~MyPlotCtrl();
    MyPlotCtrl(const MyPlotCtrl&) = delete;
    MyPlotCtrl& operator=(const MyPlotCtrl&) = delete;

    // Removes every curve of the graph plot, in list order, and the
    // manager's newest run; title, axes and zoom stay.
    void ClearCurves();
    // Repaints the window, its background erased first.
    void Invalidate(BOOL erase = TRUE);

    int m_id = -1;
    PlotManager* m_plotManager = nullptr;
    GraphPlot* m_graphPlot = nullptr;
};

}  // namespace torvane
