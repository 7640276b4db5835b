// The outcome of a sensitivity analysis: for every varied variable x, how
// far the result y moved when x was moved down and up by its tolerance, in
// absolute terms and relative to the nominal result, and the relative
// sensitivity (dy/y0) / (dx/x0). Runs 2i and 2i + 1 of the multiple run are
// the low and high runs of variable i.
//
// The dialog runs modally while its caller holds the simulation lock; it
// only reads the multiple run.
#pragma once

#include "app/ThemeListCtrl.h"
#include "platform/dialog.h"
#include "platform/export.h"

class CMultipleRun;
class Model;

class VELTRA_EXPORT CMulrunSensitivityAnalysisDialog : public CDialog {
public:
    enum { IDD = 232 };
    static constexpr int kResultList = 1694;
    static constexpr int kYText = 1697;
    static constexpr int kHelpButton = 1124;
    static constexpr int kShowResultsButton = 1696;
    static constexpr const wchar_t* kPlacementName = L"MultipleRunSensitivityResultsDialog";

    CMulrunSensitivityAnalysisDialog(CMultipleRun* run, Model* model, CWnd* parent = nullptr);
    ~CMulrunSensitivityAnalysisDialog() override;

    BOOL DestroyWindow() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    HICON icon = nullptr;
    CMultipleRun* multipleRun;  // not owned
    Model* model;               // not owned
    CThemeListCtrl resultList;
    CString yText;

protected:
    void OnHelp();
    void OnClickResultList(NMHDR* header, LRESULT* result);
    void OnSize(UINT type, int cx, int cy);
    void OnShowResults();
    DECLARE_MESSAGE_MAP()

private:
    // The columns, and the rows when there are results enough; 1 with rows.
    int FillTable();
};
