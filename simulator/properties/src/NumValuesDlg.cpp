// The numerical values window.

#include "properties/NumValuesDlg.h"

#include "platform/dc.h"
#include "platform/winapi.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManagerTable.h"

CNumValuesDlg::CNumValuesDlg(int plotManager, int plotId, HWND plotWindow, CWnd*)
    : plotManager(plotManager), plotId(plotId), plotWindow(plotWindow) {}

CNumValuesDlg::~CNumValuesDlg() { DestroyWindow(); }

bool CNumValuesDlg::Create() {
    if (window) return true;
    WNDCLASSW cls{};
    cls.lpfnWndProc = DefWindowProcW;
    cls.lpszClassName = L"NumericalValuesWindow";
    RegisterClassW(&cls);
    window = CreateWindowExW(0, L"NumericalValuesWindow", L"Numerical Values", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                             0, 0, 260, 320, nullptr, nullptr, nullptr, nullptr);
    return window != nullptr;
}

GraphPlot* CNumValuesDlg::GetGraphPlot() { return PlotManagerGetGraphPlot(plotManager, plotId); }

void CNumValuesDlg::InvertCross(CDC* dc) { DrawValuesCross(dc, crossPoint, crossArea); }

void CNumValuesDlg::DrawCross(CDC* dc, const MyPoint& point, int show) {
    GraphPlot* plot = GetGraphPlot();
    if (!dc || !plot) return;
    if (crossShown) InvertCross(dc);
    crossShown = false;
    if (!show) return;
    crossPoint = point;
    crossArea = plot->GetPlotArea();
    InvertCross(dc);
    crossShown = true;
}

void CNumValuesDlg::ScrollTo(int value) { position = value; }

void CNumValuesDlg::DestroyWindow() {
    if (crossShown && IsWindow(plotWindow)) {
        if (HDC hdc = GetDC(plotWindow)) {
            InvertCross(CDC::FromHandle(hdc));
            ReleaseDC(plotWindow, hdc);
        }
    }
    crossShown = false;
    if (window && IsWindow(window)) ::DestroyWindow(window);
    window = nullptr;
}
