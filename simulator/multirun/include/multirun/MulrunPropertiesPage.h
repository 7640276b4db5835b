// The run properties page of the multiple-run wizard: the number of steps,
// joined or full-grid variation, copying the states from run to run, drawing
// and clearing the plots during the runs and, for optimisation and curve
// fitting, how the search starts. It shows the number of runs these give
// and asks before many runs are drawn without clearing.
#pragma once

#include "foundation/MyString.h"
#include "multirun/MulrunWizardPage.h"
#include "platform/controls.h"

class VELTRA_EXPORT CMulrunPropertiesPage : public CMulrunWizardPage {
    DECLARE_DYNCREATE(CMulrunPropertiesPage)
public:
    enum { IDD = 202 };
    static constexpr int kStepsStatic = 1064;
    static constexpr int kStepsEdit = 1049;
    static constexpr int kStepsSpin = 1051;
    static constexpr int kActualStatic = 1635;
    static constexpr int kActualRuns = 1636;
    static constexpr int kCopyStatesCheck = 1053;
    static constexpr int kJoinCheck = 1110;
    static constexpr int kDrawCheck = 1180;
    static constexpr int kClearCheck = 1179;
    static constexpr int kStartNominalRadio = 1676;
    static constexpr int kStartSweepRadio = 1677;
    static constexpr int kStartRandomRadio = 1678;
    static constexpr int kOptimizationGroup = 1675;
    static constexpr int kRedrawCheck = 1181;
    // Above this many runs, drawing without clearing asks first.
    static constexpr int kManyRuns = 100;

    CMulrunPropertiesPage();

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

    // The number of runs of a run type, its steps and variables, joined or
    // not, with the optimisation start option; -1 when none is shown.
    static int ActualRuns(int runType, int optimizationStart, int joined, int steps, int variables);
    void UpdateActualRuns();

    int actualRuns = -1;
    CSpinButtonCtrl stepsSpin;
    int copyFromStates = 0;
    int steps = 10;
    int joinParameterVariation = 1;
    int clearAfterRun = 1;
    int drawDuringSimulation = 1;
    MyString actualRunsText;
    int optimizationStart = 0;
    int redrawAfterRun = 0;

protected:
    void OnOptionChanged();
    void OnStepsSpin(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // Steps 1 to 4 of leaving the page; false to stay.
    bool StoreControls();
};
