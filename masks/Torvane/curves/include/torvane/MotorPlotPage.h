// The editor's "Plot" page: the plot library's MyPlotCtrl holding one graph
// plot of a plot manager it owns, into which the selected motor draws its
// characteristic curves (MyMotor::PlotCharacteristics).
//
// On this page a right click zooms the plot out by one step (the control's
// own right button pans and resets the zoom); the left button drags the
// legend or zooms into a dragged rectangle as the control does.
#pragma once

#include "plot/MyPlotCtrl.h"

namespace torvane {

class MotorPlotPage : public MyPlotCtrl, private MyPlotCtrlComm {
public:
    // Makes the manager and its graph plot (in no plot panel) before the
    // window exists.
    MotorPlotPage();

    // The page window, a child of the parent; the graph plot draws into it.
    BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int m_id = -1;

private:
    int OnMouseMove(UINT flags, int x, int y) override;
    int OnRButtonDown(UINT flags, int x, int y) override;
    int OnRButtonUp(UINT flags, int x, int y) override;

    int rightButtonDown = 0;
};

// Removes every curve of the control's graph plot, in list order, and the
// manager's newest run; title, axes and zoom stay.
void ClearCurves(MyPlotCtrl* control);

}  // namespace torvane
