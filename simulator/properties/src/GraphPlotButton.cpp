// The live preview of the graph plot page.
#include "properties/GraphPlotButton.h"

#include <cmath>

#include "base/SimulatorLanguage.h"
#include "platform/dc.h"
#include "plot/Axis.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"

BEGIN_MESSAGE_MAP(CGraphPlotButton, CButton)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CGraphPlotButton::CGraphPlotButton() { BuildPreview(); }

CGraphPlotButton::~CGraphPlotButton() {
    // The manager deletes its plots.
    m_previewPlot = nullptr;
    delete m_plotManager;
}

void CGraphPlotButton::BuildPreview() {
    delete m_plotManager;
    m_plotManager = new PlotManager();
    m_previewPlot = m_plotManager->CreateGraphPlot(-1);
    if (!m_previewPlot) return;
    int curve = m_previewPlot->AddCurve();
    m_previewPlot->SetXVariable(curve, SimulatorMessage(L"XLabel", L"X Label").c_str(), &previewX_, 1.0);
    m_previewPlot->SetYVariable(curve, SimulatorMessage(L"YLabel", L"Y Label").c_str(), &previewY_, 1.0);
    MyString title;
    title.AssignWide(SimulatorMessage(L"Title", L"Title").c_str());
    m_previewPlot->SetTitle(title);
    for (Axis* axis : {m_previewPlot->GetXAxisOfCurve(curve, 0), m_previewPlot->GetYAxisOfCurve(curve, 0)}) {
        if (!axis) continue;
        axis->SetScaling(0);
        axis->SetMinimum(0.01);
        axis->SetMaximum(10);
    }
    m_plotManager->CreateNewRun();
    for (int i = 1; i <= 999; ++i) {
        previewX_ = i * 0.01;
        previewY_ = (std::sin(previewX_) + 1.1) * 4;
        m_plotManager->AddCurrentValues();
    }
}

BOOL CGraphPlotButton::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                              UINT id, CCreateContext* context) {
    delete m_plotManager;
    m_plotManager = new PlotManager();
    m_previewPlot = new GraphPlot(m_plotManager, MyRect(rect.left, rect.top, rect.right, rect.bottom));
    // The manager owns the plot from here on (it lies in no panel).
    m_plotManager->AddPlot(m_previewPlot, nullptr);
    return CWnd::Create(className, windowName, style, rect, parent, id, context);
}

void CGraphPlotButton::OnSize(UINT type, int cx, int cy) {
    if (m_previewPlot) m_previewPlot->SetRect(MyRect(0, 0, cx, cy), 0);
    CButton::OnSize(type, cx, cy);
}

void CGraphPlotButton::DrawItem(LPDRAWITEMSTRUCT item) {
    if (!m_previewPlot || !item || !item->hDC) return;
    RECT client;
    GetClientRect(&client);
    m_previewPlot->SetRect(MyRect(client), 0);
    CDC dc;
    dc.Attach(item->hDC);
    m_previewPlot->Draw(&dc, nullptr, 1);
    dc.Detach();
}
