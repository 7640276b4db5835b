// The curve order dialog: lists the curves of one graph plot and moves them
// up and down; every move is applied to the plot at once and the plot is
// redrawn. There is no way back other than moving the curves again: Close
// applies the order once more, Escape ends the dialog as it stands.
#pragma once

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/export.h"
#include "platform/layoutmanager.h"

class Plot;

class VELTRA_EXPORT COrderCurves : public CDialog {
public:
    enum { IDD = 264 };
    static constexpr int kCurveList = 1854;
    static constexpr int kCurvesLabel = 1855;
    static constexpr int kUpButton = 1147;
    static constexpr int kDownButton = 1148;

    COrderCurves(Plot* plot, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnUp();
    void OnDown();
    // The list's order onto the plot (new position i gets the curve that
    // stood at the item data of row i), the plot redrawn, and every row's
    // data its own index again.
    void ApplyOrder();

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Moves the selected row by one (-1 up, +1 down); false when it cannot.
    bool MoveSelection(int step);

    Plot* plot;
    COXLayoutManager layout;
    CListBox list;
};
