// The plot properties: a sheet of pages over one 2D plot. The graph page
// comes first; the plot's kind decides the axis and curve pages and the
// page of the kind's own options that follow, and which page is shown
// first. Shown modeless by the model's thread (one sheet per model, OK
// applies the pages under the simulation lock) or modally without a model.
#pragma once

#include "linear/PoleZeroPage.h"
#include "platform/controls.h"
#include "platform/export.h"
#include "platform/propsheet.h"
#include "properties/AxisCurvePage.h"
#include "properties/FFTPage.h"
#include "properties/GraphPlotPage.h"
#include "properties/HistogramPage.h"

class Model;
class Plot;

class VELTRA_EXPORT CPlotPropertiesSheet : public CPropertySheet {
public:
    // The command that re-reads the plot specifications of an experiment.
    static constexpr int kImportCommand = 1440;

    CPlotPropertiesSheet(LPCWSTR title, CWnd* parent = nullptr, UINT firstPage = 0);
    CPlotPropertiesSheet(const CPlotPropertiesSheet&) = delete;
    CPlotPropertiesSheet& operator=(const CPlotPropertiesSheet&) = delete;

    // Adds the pages of the plot's kind and binds them to it; once, before
    // the window exists.
    void SetPlot(Plot* shown, int modelIndex);
    Plot* GetPlot() const { return m_plot; }
    int GetModelIndex() const { return m_modelIndex; }
    // Shows the Y-axis page at the tab of the curve with that id; with
    // `addCurve` set its Add Curve command follows.
    void SelectCurve(int curveId, int addCurve = 0);
    // The Add Curve command of the Y-axis page.
    void AddCurve();
    // The model of the plot (not owned; null without one): the pages
    // choose variables through it and OK applies under its lock.
    void SetModel(Model* owner) { m_model = owner; }
    Model* GetModel() const { return m_model; }
    // The one choice to show the X values, kept by the graph page and, for
    // a plain graph plot, by the X-axis page as well.
    void SetShowXValues(int flag);
    int GetShowXValues() const { return m_graphPage.m_showXValues; }

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The pages' values into the plot. With a model: under its simulation
    // lock (nothing is applied and the sheet stays open when the lock is
    // not had within its time), then the model binds and redraws. Then the
    // sheet is hidden (a modal one ends).
    void OnOK();
    // Nothing is applied; the sheet is hidden (a modal one ends).
    void OnCancel();
    // Command 1440: with a model, the plot specifications of an experiment
    // file the user chooses are read into the model's plots, without the
    // simulation lock; then the pages read the plot again (the shown page
    // into its controls at once). The reading may
    // replace the plot object, so the sheet takes the plot of the same id
    // from the model's manager; when there is none of the same kind the
    // sheet lets go of its plot and hides.
    void OnImport();
    void OnClose();

    CButton m_cancelButton;
    CButton m_okButton;
    CGraphPlotPage m_graphPage;
    CAxisCurvePage m_xAxisPage;
    CAxisCurvePage m_yAxisPage;
    CAxisCurvePage m_phaseAxisPage;
    CPoleZeroPage m_poleZeroPage;
    CFFTPage m_fftPage;
    CHistogramPage m_histogramPage;

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Step of SetPlot that binds every page but the graph page.
    void BindPages();
    // The pages into the plot, by its kind.
    void ApplyPages();
    // Hides a modeless sheet, ends a modal one.
    void Close(int result);
    bool HasPage(CPropertyPage* page) const { return GetPageIndex(page) >= 0; }

    int m_modelIndex = -1;
    Model* m_model = nullptr;  // not owned
    Plot* m_plot = nullptr;    // not owned
    bool m_modal = false;
};
