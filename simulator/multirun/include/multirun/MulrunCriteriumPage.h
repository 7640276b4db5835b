// The result page of the multiple-run wizard: the result variable (var1),
// what is subtracted from it (var2: a compare variable or a fixed value),
// the function that folds the difference over a run into the run's result
// and, for the bandwidth tolerance analyses, the bandwidth below and above
// the nominal result in percent. Next checks that the run type's variables
// are given.
#pragma once

#include "foundation/MyString.h"
#include "multirun/MulrunWizardPage.h"

class VELTRA_EXPORT CMulrunCriteriumPage : public CMulrunWizardPage {
    DECLARE_DYNCREATE(CMulrunCriteriumPage)
public:
    enum { IDD = 204 };
    static constexpr int kDescription = 1692;
    static constexpr int kResultExplanation = 1953;
    static constexpr int kVar1Group = 1954;
    static constexpr int kVariableStatic = 1956;
    static constexpr int kResultEdit = 1056;
    static constexpr int kResultClear = 1456;
    static constexpr int kResultChoose = 1054;
    static constexpr int kVar2Group = 1955;
    static constexpr int kCompareVariableRadio = 1706;
    static constexpr int kCompareValueRadio = 1707;
    static constexpr int kCompareEdit = 1058;
    static constexpr int kCompareValueEdit = 1705;
    static constexpr int kCompareClear = 1457;
    static constexpr int kCompareChoose = 1057;
    // The function group in template order: end value, sum absolute, sum
    // square, integral absolute, integral square.
    static constexpr int kEndValueRadio = 1570;
    static constexpr int kSumAbsoluteRadio = 1566;
    static constexpr int kSumSquareRadio = 1567;
    static constexpr int kIntegralAbsoluteRadio = 1571;
    static constexpr int kIntegralSquareRadio = 1572;
    static constexpr int kFunctionGroup = 1580;
    // The bandwidth group.
    static constexpr int kBandwidthGroup = 1629;
    static constexpr int kSymmetricCheck = 1634;
    static constexpr int kBelowStatic = 1632;
    static constexpr int kBelowEdit = 1458;
    static constexpr int kBelowPercent = 1630;
    static constexpr int kAboveStatic = 1633;
    static constexpr int kAboveEdit = 1459;
    static constexpr int kAbovePercent = 1631;

    CMulrunCriteriumPage();

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

    // The instruction of a run type (untranslated "Unknown method: Just do
    // something" outside 0 to 10).
    static MyString DescriptionOf(int runType);

    MyString resultName;
    MyString compareName;
    int usage = 0;
    int symmetric = 1;
    MyString bandwidthLabel;
    double abovePercent = 5.0;
    double belowPercent = 5.0;
    MyString generalDescription;
    double compareValue = 0.0;
    int compareKind = 1;

protected:
    void OnChooseResult();
    void OnChooseCompare();
    void OnClearResult();
    void OnClearCompare();
    void OnOptionClicked();
    void OnUsageClicked() {}
    DECLARE_MESSAGE_MAP()

private:
    void ApplyEnablingRules();
    // Loads the controls, reads them back and applies the rules.
    void Refresh();
    // The chooser's one pick into the name, the element into the row and
    // column; refused picks leave the name.
    void ChooseVariable(MyString& name, int& row, int& column, bool result);
    // The controls into the working copy; false to stay on the page.
    bool StoreControls();
    void ShowNotGiven(const wchar_t* number);
};
