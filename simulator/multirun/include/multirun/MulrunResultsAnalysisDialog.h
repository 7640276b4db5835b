// The analysis of a variation analysis's runs: the varied variables with
// their full ranges and a sub-range each, narrowed with two sliders; how
// many runs had every value inside the sub-ranges ("Runs used") and a
// histogram of the results of those runs.
//
// The dialog runs modally while its caller holds the simulation lock. It
// changes only the variables' sub-ranges and the run's selection of runs,
// which every opening resets.
#pragma once

#include "app/ThemeListCtrl.h"
#include "multirun/HistogramPlotButton.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/export.h"

class CMultipleRun;
class Model;
class MulrunVar;

class VELTRA_EXPORT CMulrunResultsAnalysisDialog : public CDialog {
public:
    enum { IDD = 217 };
    static constexpr int kExplanation = 1977;
    static constexpr int kParameterGroup = 1648;
    static constexpr int kParameterList = 1639;
    static constexpr int kUpperSlider = 1643;
    static constexpr int kMinText = 1644;
    static constexpr int kRangeSlider = 1641;
    static constexpr int kMaxText = 1645;
    static constexpr int kLowerSlider = 1642;
    static constexpr int kDataStatic = 1650;
    static constexpr int kPercentage = 1647;
    static constexpr int kResultGroup = 1649;
    static constexpr int kHistogramButton = 1651;
    static constexpr int kShowResultsButton = 1696;
    static constexpr int kHelpButton = 1023;

    CMulrunResultsAnalysisDialog(CMultipleRun* run, Model* model, CWnd* parent = nullptr);
    ~CMulrunResultsAnalysisDialog() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    // A slider's new position for a notification code at position p.
    static int SteppedPosition(UINT code, int p, int notified);

    CMultipleRun* multipleRun;  // not owned
    Model* model;               // not owned
    int selectedVariable = -1;
    CHistogramPlotButton histogramButton;
    CSliderCtrl upperSlider;
    CSliderCtrl lowerSlider;
    CSliderCtrl rangeSlider;
    CThemeListCtrl parameterList;
    CString minText;
    CString maxText;
    CString percentageText;

protected:
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnClickParameterList(NMHDR* header, LRESULT* result);
    void OnParameterItemChanged(NMHDR* header, LRESULT* result);
    void OnHistogramDoubleClick();
    void OnShowResults();
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    void ApplySliders(CSliderCtrl* moved);
    int UpdateAnalysis();
    void UpdateSliders();
    void UpdateHistogram(int recalculateAll);
    MulrunVar* SelectedVariable() const;
    void ShowRanges(int row, const MulrunVar& varied);
};

// The model's analysis dialog of its multiple run's type as its opener runs
// it (the model holds the simulation lock): the sensitivity result dialog
// for a sensitivity analysis, the results analysis dialog for a variation
// analysis, nothing for any other type.
VELTRA_EXPORT void RunMultipleRunAnalysisDialog(Model* model);
