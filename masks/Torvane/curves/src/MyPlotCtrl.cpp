// The motor library's plot control.

#include "torvane/MyPlotCtrl.h"

#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"

namespace torvane {

MyPlotCtrl::MyPlotCtrl() : m_plotManager(new PlotManager()) { m_graphPlot = m_plotManager->CreateGraphPlot(-1); }

MyPlotCtrl::~MyPlotCtrl() {
    delete m_plotManager;
    m_plotManager = nullptr;
    m_graphPlot = nullptr;
}

void MyPlotCtrl::ClearCurves() {
    if (m_graphPlot) {
        // DeleteCurve changes the plot's list, so a copy is walked.
        MyArray<Curve*> curves;
        const MyArray<Curve*>& own = m_graphPlot->GetCurves();
        for (int i = 0; i < own.GetCount(); ++i) curves.Add(own[i]);
        for (int i = 0; i < curves.GetCount(); ++i) m_graphPlot->DeleteCurve(curves[i]);
    }
    if (m_plotManager) m_plotManager->ClearLastRun();
}

void MyPlotCtrl::Invalidate(BOOL) {}

}  // namespace torvane
