// The plot-order dialog of a plot panel: the panel's plots by title. As it
// stands it lists them and closes; moving them comes with the dialog's own
// work.
#pragma once

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/export.h"

class PlotPanel;

class VELTRA_EXPORT COrderPlotsDialog : public CDialog {
public:
    enum { IDD = 11020 };
    static constexpr int kPlotList = 1722;
    static constexpr int kUpButton = 1147;
    static constexpr int kDownButton = 1148;

    // The panel is not owned; null lists nothing.
    explicit COrderPlotsDialog(PlotPanel* panel, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    PlotPanel* panel;
    CListBox list;
};
