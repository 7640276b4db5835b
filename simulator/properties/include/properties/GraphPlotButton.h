// The live preview of the graph plot page: an owner-drawn button that owns
// a plot manager of its own with one graph plot and draws that plot. The
// manager is private to the button (no handle in the manager table, never a
// model's), so drawing it needs no simulation lock.
#pragma once

#include "platform/controls.h"
#include "platform/export.h"

class GraphPlot;
class PlotManager;

class VELTRA_EXPORT CGraphPlotButton : public CButton {
public:
    // The preview: one curve Y = (sin(X) + 1.1) x 4 over 999 points, both
    // axes manual from 0.01 to 10.
    CGraphPlotButton();
    ~CGraphPlotButton() override;
    CGraphPlotButton(const CGraphPlotButton&) = delete;
    CGraphPlotButton& operator=(const CGraphPlotButton&) = delete;

    using CButton::Create;
    // A button made this way shows an empty graph plot over the rectangle;
    // one attached to a dialog's control keeps the preview.
    BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    // The plot over the client rectangle, drawn into the record's device.
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void OnSize(UINT type, int cx, int cy);
    void BuildPreview();

    PlotManager* m_plotManager = nullptr;  // owned
    GraphPlot* m_previewPlot = nullptr;    // owned through the manager; the owning page sets its properties

protected:
    DECLARE_MESSAGE_MAP()

private:
    // The values the preview's variables are logged from.
    double previewX_ = 0.0;
    double previewY_ = 0.0;
};
