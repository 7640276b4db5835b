// An owner-drawn button that shows a histogram: it owns a plot manager of
// its own with one histogram in it and draws that histogram on its face.
// The manager is private to the button (no handle in the manager table,
// never a model's), so drawing it needs no simulation lock.
//
// It lies here, below the property pages, so that both the results analysis
// dialog of the multiple runs and the histogram page of the plot properties
// can hold one.
#pragma once

#include "platform/controls.h"
#include "platform/export.h"

class Histogram;
class PlotManager;

class VELTRA_EXPORT CHistogramPlotButton : public CButton {
public:
    CHistogramPlotButton();
    ~CHistogramPlotButton() override;
    CHistogramPlotButton(const CHistogramPlotButton&) = delete;
    CHistogramPlotButton& operator=(const CHistogramPlotButton&) = delete;

    using CButton::Create;
    // The histogram gets the rectangle, then the window is made.
    BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    // The histogram over the client rectangle, drawn into the record's
    // device.
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void OnSize(UINT type, int cx, int cy);

    PlotManager* m_plotManager = nullptr;  // owned
    Histogram* m_histogram = nullptr;      // owned through the manager

protected:
    DECLARE_MESSAGE_MAP()
};
