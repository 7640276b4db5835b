// The plot chooser: the graph plots a variable may be added to, of which the
// user picks one.
//
// As it stands the chooser lists the plots by their titles.
#pragma once

#include "foundation/MyArray.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/export.h"

class Model;
class Plot;

class VELTRA_EXPORT CPlotChooseDialog : public CDialog {
public:
    enum { IDD = 186 };
    static constexpr int kPlotList = 1042;

    explicit CPlotChooseDialog(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    void SetModel(Model* owner) { model = owner; }
    // The plots offered (not owned), in order.
    void SetPlots(const MyArray<Plot*>& offered);
    // The plot chosen with OK; null before.
    Plot* GetChosenPlot() const { return chosen; }

private:
    Model* model = nullptr;
    MyArray<Plot*> plots;
    Plot* chosen = nullptr;
    CListBox list;
};
