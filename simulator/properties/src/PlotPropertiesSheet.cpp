// The plot properties sheet.

#include "experiments/ExperimentFile.h"
#include "properties/PlotPropertiesSheet.h"

#include "base/SimulatorLanguage.h"
#include "foundation/LanguageToggle.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "platform/winapi.h"
#include "plot/BodePlot.h"
#include "plot/FFTPlot.h"
#include "plot/GraphPlot.h"
#include "plot/Histogram.h"
#include "plot/Plot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "plot/PoleZeroPlot.h"

namespace {

// The own buttons below the pages: their row's height and place from the
// window's right and bottom edges.
constexpr int kButtonRowHeight = 33;

// The two halves of a Bode plot, null for other kinds.
struct BodeParts {
    // Stays null unless the type code says Bode and the cast succeeds.
    BodePlot* bode = nullptr;
    // Can be null even when bode is set, so callers test both halves before using either.
    GraphPlot* magnitude = nullptr;
    GraphPlot* phase = nullptr;
};

// Accepts a null plot. A plot of another kind gives the same empty result.
BodeParts BodeOf(Plot* plot) {
    BodeParts parts;
    if (!plot || plot->GetTypeCode() != kBodePlotType) return parts;
    parts.bode = dynamic_cast<BodePlot*>(plot->AsBodePlot());
    if (!parts.bode) return parts;
    parts.magnitude = parts.bode->GetGainPlot();
    parts.phase = parts.bode->GetPhasePlot();
    return parts;
}

// The pages after the graph page follow X axis, Y axis and the kind's own.
bool HasAxisPages(int code) {
    // SetPlot, BindPages and ApplyPages branch on this same test, so the pages added, filled and
    // applied agree. A kind added here takes part in all three.
    return code == kGraphPlotType || code == kFFTPlotType || code == kNicholsPlotType || code == kNyquistPlotType ||
           code == kPoleZeroPlotType;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPlotPropertiesSheet, CPropertySheet)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CPlotPropertiesSheet::CPlotPropertiesSheet(LPCWSTR title, CWnd* parent, UINT firstPage)
    : CPropertySheet(title, parent, firstPage) {
    m_graphPage.m_sheet = this;
}

// Adds the pages that suit the plot's kind, fills them and picks the one to open on. Nichols,
// Nyquist and Bode plots get no page of their own choosing here and open on the sheet's default.
void CPlotPropertiesSheet::SetPlot(Plot* shown, int modelIndex) {
    m_modelIndex = modelIndex;
    m_plot = shown;
    // Without a plot the sheet gets no pages, and m_plot stays null, which OnOK and OnImport test
    // for.
    if (!shown) return;
    const int code = shown->GetTypeCode();
    AddPage(&m_graphPage);
    if (HasAxisPages(code)) {
        AddPage(&m_xAxisPage);
        AddPage(&m_yAxisPage);
        if (code == kPoleZeroPlotType) AddPage(&m_poleZeroPage);
        if (code == kFFTPlotType) AddPage(&m_fftPage);
    } else if (code == kBodePlotType && BodeOf(shown).magnitude && BodeOf(shown).phase) {
        AddPage(&m_xAxisPage);
        AddPage(&m_yAxisPage);
        AddPage(&m_phaseAxisPage);
    } else if (code == kHistogramType) {
        AddPage(&m_histogramPage);
    }
    // Has to precede BindPages, which copies m_showXValues from the graph page to the X axis page.
    m_graphPage.ReadFromPlot(ToGraphPlot(shown));
    BindPages();
    if (code == kGraphPlotType) SetActivePage(&m_yAxisPage);
    else if (code == kPoleZeroPlotType) SetActivePage(&m_poleZeroPage);
    else if (code == kFFTPlotType) SetActivePage(&m_fftPage);
    else if (code == kHistogramType) SetActivePage(&m_histogramPage);
}

// Points the pages at m_plot, which must not be null, and loads their values. OnImport runs it
// again on the plot found after loading, so it adds no pages.
void CPlotPropertiesSheet::BindPages() {
    const int code = m_plot->GetTypeCode();
    if (HasAxisPages(code)) {
        GraphPlot* graph = ToGraphPlot(m_plot);
        if (!graph) return;
        m_xAxisPage.SetPlot(this, graph, CurveProps::kXAxis, nullptr);
        m_xAxisPage.m_showValues = m_graphPage.m_showXValues;
        m_yAxisPage.SetPlot(this, graph, CurveProps::kYAxis, nullptr);
        m_yAxisPage.m_sharedYAxes = graph->GetSharedYAxis();
        // A strip chart is the layout of the plot's panel.
        PlotPanel* panel = m_plot->GetPlotPanel();
        m_yAxisPage.m_stripCharted = panel && panel->IsStripChartMode() ? 1 : 0;
        if (code == kPoleZeroPlotType) m_poleZeroPage.Load(this, dynamic_cast<PoleZeroPlot*>(m_plot->AsPoleZeroPlot()));
        if (code == kFFTPlotType) m_fftPage.SetPlot(this, dynamic_cast<FFTPlot*>(m_plot->AsFFTPlot()));
    } else if (code == kHistogramType) {
        m_histogramPage.SetHistogram(this, dynamic_cast<Histogram*>(m_plot->AsHistogram()));
    } else if (code == kBodePlotType) {
        const BodeParts parts = BodeOf(m_plot);
        if (!parts.magnitude || !parts.phase) return;
        // One X axis page serves both halves. It is filled from the magnitude plot here, and
        // ApplyPages writes it to both.
        m_xAxisPage.SetPlot(this, parts.magnitude, CurveProps::kXAxis, nullptr);
        const std::wstring magnitude = SimulatorMessage(L"YAxisMagnitudePlot", L"Y-Axis Magnitude Plot");
        const std::wstring phase = SimulatorMessage(L"YAxisPhasePlot", L"Y-Axis Phase Plot");
        m_yAxisPage.SetPlot(this, parts.magnitude, CurveProps::kYAxis, magnitude.c_str());
        m_yAxisPage.m_sharedYAxes = parts.magnitude->GetSharedYAxis();
        m_phaseAxisPage.SetPlot(this, parts.phase, CurveProps::kYAxis, phase.c_str());
        m_phaseAxisPage.m_sharedYAxes = parts.phase->GetSharedYAxis();
    }
}

// Does nothing for a kind without a Y axis page, such as a histogram. Before the window exists the
// curve is still selected, but addCurve has no effect, since AddCurve requires a window.
void CPlotPropertiesSheet::SelectCurve(int curveId, int addCurve) {
    if (!HasPage(&m_yAxisPage)) return;
    SetActivePage(&m_yAxisPage);
    m_yAxisPage.SelectCurve(curveId);
    if (addCurve) AddCurve();
}

void CPlotPropertiesSheet::AddCurve() {
    if (!HasPage(&m_yAxisPage) || !GetSafeHwnd()) return;
    SetActivePage(&m_yAxisPage);
    m_yAxisPage.OnAddCurve();
}

// The flag lives on two pages. BindPages copies it from one to the other, and for a plain graph
// plot this keeps both equal in between.
void CPlotPropertiesSheet::SetShowXValues(int flag) {
    m_graphPage.m_showXValues = flag;
    if (m_plot && m_plot->GetTypeCode() == kGraphPlotType) m_xAxisPage.m_showValues = flag;
}

INT_PTR CPlotPropertiesSheet::DoModal() {
    // Set while the base class runs the dialog, because Close is called from inside that loop and
    // must know whether to end it or merely hide the window.
    m_modal = true;
    const INT_PTR result = CPropertySheet::DoModal();
    m_modal = false;
    return result;
}

BOOL CPlotPropertiesSheet::OnInitDialog() {
    CPropertySheet::OnInitDialog();
    // The platform's own row of buttons gives way to the sheet's two, a
    // fixed row below the pages.
    for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP}) {
        while (HWND button = ::GetDlgItem(m_hWnd, id)) ::DestroyWindow(button);
    }
    RECT client{};
    GetClientRect(&client);
    // Used as it is when there is no tab control; the window then just grows by the button row.
    int pagesBottom = client.bottom;
    if (CTabCtrl* tabs = GetTabControl()) {
        RECT tabRect{};
        tabs->GetWindowRect(&tabRect);
        ScreenToClient(&tabRect);
        pagesBottom = tabRect.bottom + 7;
    }
    RECT window{};
    GetWindowRect(&window);
    // Replaces the space below the pages by the button row. With a client bottom of 400 and tabs
    // ending at 350, pagesBottom is 357 and the window changes by 357 - 400 + 33 = -10. The client
    // then ends at 390, and the buttons start at 390 - 33 = 357, right below the pages.
    window.bottom += pagesBottom - client.bottom + kButtonRowHeight;
    MoveWindow(&window, TRUE);
    // Read again because the buttons are placed from the new right and bottom edges.
    GetClientRect(&client);
    const int r = client.right, b = client.bottom;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    m_cancelButton.Create(SimulatorMessage(L"Cancel", L"Cancel").c_str(), style, CRect(r - 80, b - 33, r - 10, b - 10),
                          this, IDCANCEL);
    m_okButton.Create(SimulatorMessage(L"OK", L"OK").c_str(), style | BS_DEFPUSHBUTTON,
                      CRect(r - 160, b - 33, r - 90, b - 10), this, IDOK);
    if (CFont* font = GetFont()) {
        m_cancelButton.SetFont(font);
        m_okButton.SetFont(font);
    }
    g_languageToggle.TranslateWindow(this, -1);
    return TRUE;
}

BOOL CPlotPropertiesSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Takes button clicks and commands that no control sent. Returning TRUE keeps the base class
    // from handling OK and Cancel in its own way as well.
    if (HIWORD(wParam) == BN_CLICKED || lParam == 0) {
        switch (LOWORD(wParam)) {
            case IDOK: OnOK(); return TRUE;
            case IDCANCEL: OnCancel(); return TRUE;
            case kImportCommand: OnImport(); return TRUE;
            default: break;
        }
    }
    return CPropertySheet::OnCommand(wParam, lParam);
}

void CPlotPropertiesSheet::OnOK() {
    // The active page reads its controls and every shown page applies; a
    // value that does not validate keeps the sheet open on its page.
    if (!SendMessage(PSM_APPLY)) return;
    // OnImport clears m_plot when the plot is gone, and then there is nothing to apply.
    if (!m_plot) return Close(IDOK);
    if (!m_model) {
        // The modal sheet edits a plot of its caller only.
        ApplyPages();
        return Close(IDOK);
    }
    SimulationLock* lock = m_model->LockSimulation(SIMULATION_LOCK_SOURCE);
    // Without the lock nothing has been changed yet, and the sheet stays open with its values.
    if (!lock) return;
    ApplyPages();
    m_model->ConnectVariables(0);
    if (GraphPlot* graph = ToGraphPlot(m_plot)) graph->ZoomNormal(0);
    // A panel lines up the X axes of its plots and draws them together; a plot without one
    // recalculates and draws itself.
    if (PlotPanel* panel = m_plot->GetPlotPanel()) {
        panel->SynchronizeXAxes(-1);
        panel->Draw();
    } else {
        m_plot->RecalculateAxisRanges();
        m_plot->DrawToWindow(1);
    }
    m_model->Dialogs().ApplyPlotChanges(m_plot);
    Close(IDOK);
    // No return stands between taking the lock and this line, so the two stay paired. It is a
    // static call on a local pointer and needs nothing from the sheet after Close.
    Model::UnlockSimulation(lock);
}

// The counterpart of BindPages: the same kinds, with the values going from the pages to the plot.
// The caller makes sure that m_plot is not null.
void CPlotPropertiesSheet::ApplyPages() {
    const int code = m_plot->GetTypeCode();
    GraphPlot* graph = ToGraphPlot(m_plot);
    m_graphPage.ApplyToPlot(graph);
    if (HasAxisPages(code) && graph) {
        m_yAxisPage.ApplyToPlot(graph);
        m_xAxisPage.ApplyToPlot(graph);
        if (code == kPoleZeroPlotType) m_poleZeroPage.Save(dynamic_cast<PoleZeroPlot*>(m_plot->AsPoleZeroPlot()));
        if (code == kFFTPlotType) m_fftPage.ApplyToPlot(dynamic_cast<FFTPlot*>(m_plot->AsFFTPlot()));
        // A strip chart is the panel's layout, which the sheet leaves as it
        // is; the shared Y axis is the plot's own only outside one.
        if (m_yAxisPage.m_stripCharted == 0) graph->SetSharedYAxis(m_yAxisPage.m_sharedYAxes);
    } else if (code == kHistogramType) {
        m_histogramPage.ApplyToHistogram(dynamic_cast<Histogram*>(m_plot->AsHistogram()));
    } else if (code == kBodePlotType) {
        const BodeParts parts = BodeOf(m_plot);
        // The halves are read from the Bode plot, so finding both also means that parts.bode is
        // set.
        if (parts.magnitude && parts.phase) {
            m_yAxisPage.ApplyToPlot(parts.magnitude);
            m_phaseAxisPage.ApplyToPlot(parts.phase);
            m_xAxisPage.ApplyToPlot(parts.magnitude);
            m_xAxisPage.ApplyToPlot(parts.phase);
            parts.bode->SynchronizeFrequencyAxes();
        }
    }
    if (PlotPanel* panel = m_plot->GetPlotPanel()) panel->ResetToggleState();
}

void CPlotPropertiesSheet::OnCancel() {
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = GetPage(i);
        // A page that was never shown has no window and no control contents to reset.
        if (page && page->GetSafeHwnd()) page->OnReset();
    }
    Close(IDCANCEL);
}

void CPlotPropertiesSheet::OnImport() {
    if (!m_plot) return;
    if (m_model) {
        // Id and kind are noted before loading, and the plot is looked up again afterwards, so the
        // old pointer is not relied on once the experiment has been read.
        const int plotId = m_plot->GetPlotId();
        const int code = m_plot->GetTypeCode();
        ExperimentFile(*m_model).LoadExperiment(MyString(), 0, 1, 4);
        PlotManager* manager = GetPlotManager(m_model->GetPlotManagerIndex());
        Plot* again = manager ? manager->GetPlotById(plotId) : nullptr;
        // The pages were added for one kind of plot, so a plot of another kind under the same id
        // is treated like a missing one.
        if (!again || again->GetTypeCode() != code) {
            m_plot = nullptr;
            if (GetSafeHwnd()) Close(IDCANCEL);
            return;
        }
        m_plot = again;
    }
    m_graphPage.ReadFromPlot(ToGraphPlot(m_plot));
    BindPages();
    // The other pages load their controls when they become active; the
    // shown page does so now, since leaving it would otherwise store the
    // values shown before the import over the ones read.
    CPropertyPage* shown = GetSafeHwnd() ? GetActivePage() : nullptr;
    if (shown && shown->GetSafeHwnd()) shown->UpdateData(FALSE);
    // The graph page's colour swatches show the members at once.
    if (m_graphPage.GetSafeHwnd()) m_graphPage.Invalidate();
}

void CPlotPropertiesSheet::OnClose() { OnCancel(); }

// A modeless sheet is hidden, not destroyed, so its pages and members remain for the next showing.
void CPlotPropertiesSheet::Close(int result) {
    if (m_modal) EndDialog(result);
    else ShowWindow(SW_HIDE);
}
