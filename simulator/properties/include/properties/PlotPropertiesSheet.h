// The plot properties of a graph plot: a sheet of pages over one plot of a
// model, shown modeless by the model's thread.
//
// As it stands the sheet has its axis and curve page, which lists the
// plot's curves and selects the one asked for; the settings themselves and
// the other pages are to come.
#pragma once

#include "platform/controls.h"
#include "platform/export.h"
#include "platform/propsheet.h"

class Model;
class Plot;

class VELTRA_EXPORT CAxisAndCurvePage : public CPropertyPage {
public:
    enum { IDD = 205 };
    static constexpr int kCurveList = 1041;

    CAxisAndCurvePage();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Lists the plot's curves.
    void SetPlot(Plot* shown);
    // Selects a curve's row (-1 none); `chooseVariable` starts the choice of
    // its variable.
    void SelectCurve(int curve, int chooseVariable);
    int GetSelectedCurve() const { return selectedCurve; }

private:
    void FillList();

    Plot* plot = nullptr;
    int selectedCurve = -1;
    CListBox list;
};

class VELTRA_EXPORT CPlotPropertiesSheet : public CPropertySheet {
public:
    CPlotPropertiesSheet(LPCWSTR title, CWnd* parent = nullptr, UINT firstPage = 0);

    // The plot shown and the index of its model.
    void SetPlot(Plot* shown, int modelIndex);
    Plot* GetPlot() const { return plot; }
    int GetModelIndex() const { return modelIndex; }
    // Selects a curve's tab on the axis and curve page.
    void SelectCurve(int curve, int chooseVariable);
    CAxisAndCurvePage& AxisAndCurvePage() { return axisAndCurve; }
    // The model of the plot (not owned; null without one), through which
    // the pages choose variables.
    void SetModel(Model* owner) { model = owner; }
    Model* GetModel() const { return model; }
    // The pages' one choice to show the X values: the graph page and the X
    // axis page tell the sheet whenever theirs changes.
    void SetShowXValues(int flag) { showXValues = flag; }
    int GetShowXValues() const { return showXValues; }

private:
    Plot* plot = nullptr;
    int modelIndex = -1;
    int showXValues = 0;
    Model* model = nullptr;  // not owned
    CAxisAndCurvePage axisAndCurve;
};
