// The optimisation page of the multiple-run wizard (optimisation and curve
// fitting): one of the eight optimisation methods with its explanation, the
// tolerance handed to the method and whether the result is minimised or
// maximised (a curve fit always minimises and hides the choice).
#pragma once

#include "foundation/MyString.h"
#include "multirun/MulrunWizardPage.h"
#include "platform/controls.h"

class VELTRA_EXPORT CMultipleRunOptimizationPage : public CMulrunWizardPage {
    DECLARE_DYNCREATE(CMultipleRunOptimizationPage)
public:
    enum { IDD = 215 };
    static constexpr int kDescription = 1692;
    static constexpr int kMethodStatic = 1057;
    static constexpr int kMethodCombo = 1060;
    static constexpr int kToleranceStatic = 1065;
    static constexpr int kToleranceEdit = 1050;
    static constexpr int kToleranceSpin = 1052;
    static constexpr int kMinimizeRadio = 1117;
    static constexpr int kMaximizeRadio = 1118;
    static constexpr int kOptimizationGroup = 1055;
    static constexpr int kExplanationGroup = 1461;
    static constexpr int kExplanation = 1674;
    // The methods in the order of CreateOptimizationMethod's index.
    static constexpr int kMethodCount = 8;
    static const wchar_t* const kMethodNames[kMethodCount];

    CMultipleRunOptimizationPage();

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

    BOOL UpdateExplanation();
    // The explanation of a method ("Unknown Method", untranslated, outside
    // 0 to 7).
    static std::wstring ExplanationOf(int method);

    CSpinButtonCtrl toleranceSpin;
    int goal = 0;
    int method = 0;
    double tolerance = 0.01;
    MyString description;
    MyString generalDescription;

protected:
    void OnMethodChanged();
    void OnToleranceSpin(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // The controls into the working copy; false to stay on the page.
    bool StoreControls();
};
