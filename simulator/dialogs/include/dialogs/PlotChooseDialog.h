// The plot chooser: the model's graph plots, then its FFT plots, by title,
// of which the user picks the one a variable is added to. The dialog is
// sized to its titles and plots and centred on the screen.
#pragma once

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/export.h"
#include "platform/layoutmanager.h"

class Model;
class Plot;

class VELTRA_EXPORT CPlotChooseDialog : public CDialog {
public:
    enum { IDD = 244 };
    static constexpr int kLabel = 1723;
    static constexpr int kPlotList = 1722;

    explicit CPlotChooseDialog(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    void SetModel(Model* owner) { model = owner; }
    // The plot chosen with OK; null before, and when nothing was selected.
    Plot* GetChosenPlot() const { return chosen; }
    CSize GetMinimumSize() const { return CSize(minimumWidth, minimumHeight); }

protected:
    void OnListDoubleClick() { OnOK(); }
    DECLARE_MESSAGE_MAP()

private:
    Model* model = nullptr;
    Plot* chosen = nullptr;
    int minimumWidth = 100;
    int minimumHeight = 100;
    COXLayoutManager layout;
    CListBox list;
};
