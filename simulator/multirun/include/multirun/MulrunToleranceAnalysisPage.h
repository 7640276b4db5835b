// The tolerance-analysis page of the multiple-run wizard: the kind of
// tolerance analysis as a radio group of six kinds, of which three are
// offered (Sensitivity, Monte Carlo, Variation Analysis); the other three
// show only when stored settings carry their run type. A click or leaving
// the page writes the kind's run type into the working copy.
#pragma once

#include "foundation/MyString.h"
#include "multirun/MulrunWizardPage.h"

class VELTRA_EXPORT CMulrunToleranceAnalysisPage : public CMulrunWizardPage {
    DECLARE_DYNCREATE(CMulrunToleranceAnalysisPage)
public:
    enum { IDD = 214 };
    // The radio group in template order: sensitivity, single parameter,
    // multiple parameter, allocation, Monte Carlo, variation analysis.
    static constexpr int kSensitivityRadio = 1622;
    static constexpr int kSingleParameterRadio = 1623;
    static constexpr int kMultipleParameterRadio = 1626;
    static constexpr int kAllocationRadio = 1624;
    static constexpr int kMonteCarloRadio = 1625;
    static constexpr int kVariationRadio = 1629;
    static constexpr int kTypeGroup = 1627;
    static constexpr int kExplanation = 1628;
    static constexpr int kExplanationGroup = 1973;
    static constexpr int kDescription = 1692;
    // Fewer steps than this become kDefaultSteps on Next.
    static constexpr int kFewestSteps = 10;
    static constexpr int kDefaultSteps = 100;

    CMulrunToleranceAnalysisPage();

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

    BOOL UpdateExplanation();
    // The kind of a run type (-1 above 10: unchanged) and the run type of a
    // kind (9, Monte Carlo, outside 0 to 5).
    static int KindOf(int runType);
    static int RunTypeOf(int kind);

    int kind = 3;
    MyString explanation;

protected:
    void OnKindClicked();
    DECLARE_MESSAGE_MAP()
};
