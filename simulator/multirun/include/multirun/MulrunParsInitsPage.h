// The parameters and initial values page of the multiple-run wizard: the
// varied variables of the working copy in a list, added one by one through
// the model's parameter chooser or by submodel, deleted, and the range,
// distribution, sweep method, percentage or nominal value of the selected
// one, in its display unit. The run type decides which columns and value
// controls show. Every change goes straight into the working copy.
#pragma once

#include "app/ThemeListCtrl.h"
#include "foundation/MyString.h"
#include "multirun/MulrunWizardPage.h"
#include "platform/controls.h"

class MulrunVar;
class Variable;

class VELTRA_EXPORT CMulrunParsInitsPage : public CMulrunWizardPage {
    DECLARE_DYNCREATE(CMulrunParsInitsPage)
public:
    enum { IDD = 203 };
    static constexpr int kDescription = 1692;
    static constexpr int kListStatic = 1952;
    static constexpr int kList = 1061;
    static constexpr int kAddButton = 1062;
    static constexpr int kAddGroupButton = 1064;
    static constexpr int kDeleteButton = 1063;
    static constexpr int kMinimumStatic = 1070;
    static constexpr int kMaximumStatic = 1071;
    static constexpr int kMinimumEdit = 1066;
    static constexpr int kMinimumSpin = 1068;
    static constexpr int kMaximumEdit = 1067;
    static constexpr int kMaximumSpin = 1069;
    static constexpr int kMeanStatic = 1075;
    static constexpr int kMeanEdit = 1076;
    static constexpr int kMeanSpin = 1077;
    static constexpr int kDeviationStatic = 1078;
    static constexpr int kDeviationEdit = 1079;
    static constexpr int kDeviationSpin = 1080;
    static constexpr int kNominalStatic = 1084;
    static constexpr int kNominalEdit = 1085;
    static constexpr int kNominalSpin = 1086;
    static constexpr int kPercentageStatic = 1081;
    static constexpr int kPercentageEdit = 1082;
    static constexpr int kPercentageSpin = 1083;
    static constexpr int kPercentSign = 1637;
    static constexpr int kLinearRadio = 1072;
    static constexpr int kLogarithmicRadio = 1073;
    static constexpr int kSweepGroup = 1074;
    static constexpr int kUniformRadio = 1408;
    static constexpr int kGaussianRadio = 1409;
    static constexpr int kDistributionGroup = 1410;

    CMulrunParsInitsPage();

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

    // The controls into the selected varied variable and its row.
    void StoreSelected();
    // One varied variable into its row (inserted with `insert` 1).
    void UpdateRow(int index, int insert);
    // The fields from the selected variable, and the rows afresh.
    BOOL RefreshList();
    // The fields from variable `selectedIndex` (the defaults with none), and
    // the value controls enabled for it.
    BOOL ShowSelected();
    // The description of a run type's parameters (untranslated
    // "Unknown method: Just do something" above 10).
    static MyString DescriptionOf(int runType);

    int columnCount = 0;
    int selectedIndex = -1;
    MyString lastChosenName;
    CSpinButtonCtrl nominalSpin, percentageSpin, deviationSpin, meanSpin, minimumSpin, maximumSpin;
    CThemeListCtrl variableList;
    int sweepIndex = 0;
    double maximumValue = 0.0;
    double minimumValue = 0.0;
    double meanValue = 0.0;
    double deviationValue = 0.0;
    int distributionIndex = 0;
    double percentageValue = 1.0;
    double nominalValue = 0.0;
    MyString descriptionText;

protected:
    void OnAdd();
    void OnAddGroup();
    void OnDelete();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListItemChanged(NMHDR* header, LRESULT* result);
    void OnDistributionClicked();
    void OnValueSpin(UINT id, NMHDR* header, LRESULT* result);
    void OnStoreSelected() { StoreSelected(); }
    DECLARE_MESSAGE_MAP()

private:
    // The fields into the selected varied variable and its row.
    void WriteSelected();
    // Steps 1 to 3 of leaving the page (with `needVariables` step 4); false
    // to stay.
    bool CheckAndStore(bool needVariables);
    void ShowError(const MyString& text);
    // The message of the key with the name in place of its "%s".
    void ShowNamedError(const wchar_t* key, const wchar_t* english, const MyString& name);
    // Whether a varied variable already stands for the element.
    bool HasVariedElement(const Variable* variable, int row, int column) const;
};
