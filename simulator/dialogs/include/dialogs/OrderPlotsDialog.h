// The plot-order dialog of a plot panel: the panel's plots by title (hidden
// ones too); Up and Down move the selected plot, and each move reaches the
// panel at once, which lays its plots out and redraws while the dialog is
// open.
#pragma once

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/export.h"
#include "platform/layoutmanager.h"

class PlotPanel;

class VELTRA_EXPORT COrderPlotsDialog : public CDialog {
public:
    enum { IDD = 11020 };
    static constexpr int kPlotsLabel = 3110;
    static constexpr int kPlotList = 1722;
    static constexpr int kUpButton = 1147;
    static constexpr int kDownButton = 1148;

    // The panel is not owned; null lists nothing.
    explicit COrderPlotsDialog(PlotPanel* panel, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Pushes the list's order to the panel, lays it out and redraws it, and
    // numbers the items after the panel's new order.
    void ApplyOrder();

protected:
    void OnUp();
    void OnDown();
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void Move(int from, int to);

    PlotPanel* panel;
    COXLayoutManager layout;
    CListBox list;
};
