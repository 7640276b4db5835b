// The histogram button: a plot manager of its own with one histogram,
// drawn on the button's face.

#include "multirun/HistogramPlotButton.h"

#include "platform/dc.h"
#include "plot/Histogram.h"
#include "plot/PlotManager.h"

// Gives a button a histogram as its face: the plot manager is created and freed with the button,
// window sizes are passed on to the histogram, and each owner-draw request paints it into the
// device context that came with the request.
BEGIN_MESSAGE_MAP(CHistogramPlotButton, CButton)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CHistogramPlotButton::CHistogramPlotButton() {
    m_plotManager = new PlotManager();
    m_histogram = static_cast<Histogram*>(m_plotManager->CreateHistogram());
}

CHistogramPlotButton::~CHistogramPlotButton() {
    // The manager deletes its plots.
    m_histogram = nullptr;
    delete m_plotManager;
}

BOOL CHistogramPlotButton::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                                  UINT id, CCreateContext* context) {
    if (m_histogram) m_histogram->SetRect(MyRect(rect.left, rect.top, rect.right, rect.bottom), 0);
    return CWnd::Create(className, windowName, style, rect, parent, id, context);
}

void CHistogramPlotButton::OnSize(UINT type, int cx, int cy) {
    if (m_histogram) m_histogram->SetRect(MyRect(0, 0, cx, cy), 0);
    CButton::OnSize(type, cx, cy);
}

void CHistogramPlotButton::DrawItem(LPDRAWITEMSTRUCT item) {
    if (!m_histogram || !item || !item->hDC) return;
    RECT client;
    GetClientRect(&client);
    m_histogram->SetRect(MyRect(client), 0);
    CDC dc;
    dc.Attach(item->hDC);
    m_histogram->Draw(&dc, nullptr, 1);
    // The context belongs to whoever sent the draw request. Without the detach, the destructor of
    // dc would delete a handle that is still in use.
    dc.Detach();
}
