// The four pages of the motion-profile generator's wizard. Each page holds
// the sheet and the description (set together by SetSheetAndDescription),
// loads its controls from the description when it becomes active and stores
// them when it is left forward (the profile and parameters pages also
// backward; the summary page on Finish).
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "masks/GeneratorWizardPage.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "wendrix/LawCalculators.h"

namespace wendrix {

class CSignalGeneratorDescription;
class CSignalGeneratorEditor;

using WizardPage = masks::GeneratorWizardPage<CSignalGeneratorEditor, CSignalGeneratorDescription>;

// Page 1, dialog 107: the motion type, with its picture.
class CMotionTypePage
    : public masks::GeneratorMotionTypePage<CSignalGeneratorEditor, CSignalGeneratorDescription, kMotionTypeCount> {
    DECLARE_DYNCREATE(CMotionTypePage)
public:
    enum { IDD = 107 };
    // The radio buttons by motion type, and the pictures.
    static constexpr int kStepRadio = 1001, kPulseRadio = 1002, kIntermittentStepRadio = 1003,
                         kContinuousPulseRadio = 1008;
    static constexpr int kStepPicture = 1004, kPulsePicture = 1006, kIntermittentStepPicture = 1005,
                         kContinuousPulsePicture = 1007;

    CMotionTypePage();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    void OnMotionType();
    DECLARE_MESSAGE_MAP()
};

// Page 2, dialog 110: the motion law, with its picture, and the outputs.
class CChooseProfilePage : public WizardPage {
    DECLARE_DYNCREATE(CChooseProfilePage)
public:
    enum { IDD = 110 };
    static constexpr int kProfileCombo = 1045;
    static constexpr int kPositionCheck = 1022, kVelocityCheck = 1036, kAccelerationCheck = 1037;

    CChooseProfilePage();
    ~CChooseProfilePage() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
    // Shows the picture of the selected law (the first law without one).
    void UpdatePicture();

    CComboBox ProfileCombo;
    int PositionChoice = 1;
    int VelocityChoice = 1;
    int AccelerationChoice = 1;

protected:
    void OnSelchangeProfile();
    DECLARE_MESSAGE_MAP()

private:
    // Stores the law and the outputs; 0 when no law is selected. With no
    // output chosen the message is shown and the result is -1.
    int StoreChoices();
    CBitmap pictures_[kProfileTypeCount];
};

// Page 3, dialog 111: the given quantities of the law and what follows from
// them.
class CParametersPage : public WizardPage {
    DECLARE_DYNCREATE(CParametersPage)
public:
    enum { IDD = 111 };
    static constexpr int kRows = 8, kPairs = 9, kInputQuantities = 15, kResultQuantities = 13;
    static constexpr int kInputChoiceCombo = 1083;
    static constexpr int kRowLabels[kRows] = {1056, 1057, 1059, 1061, 1063, 1084, 1086, 1088};
    static constexpr int kRowEdits[kRows] = {1055, 1058, 1060, 1062, 1064, 1085, 1087, 1089};
    static constexpr int kPairLabels[kPairs] = {1065, 1066, 1067, 1068, 1069, 1075, 1077, 1079, 1081};
    static constexpr int kPairValues[kPairs] = {1070, 1071, 1072, 1073, 1074, 1076, 1078, 1080, 1082};
    static constexpr int kWarningCaption = 1091, kWarningText = 1090;

    CParametersPage();
    ~CParametersPage() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    // Back always leaves, whatever the fields hold.
    BOOL OnKillActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

    // Flags and slots of the description's law, motion type and ActiveChoice.
    void AssignFields();
    // The input choices of the description's law (none without one).
    void GetInputChoiceTexts(MyArray<MyString*>& texts) const;
    // The labels of the flagged inputs and the descriptions of the flagged
    // results, in index order.
    void GetFieldLabels(MyArray<MyString*>& inputs, MyArray<MyString*>& results) const;
    void LoadInputs();
    // Reads and stores the inputs and runs the calculator: 1 when valid.
    int ApplyInputs();
    int RunCalculator();
    void SetResultsNotValid();
    void CheckTimeOrder();
    void RefreshResults();
    void UpdateLayout();

    int ActiveChoice() const { return calculator_.ActiveChoice; }
    const MyString& Warning() const { return calculator_.Warning; }

    int InputFlags[kInputQuantities] = {};
    int ResultFlags[kResultQuantities] = {};
    double* InputSlots[kInputQuantities] = {};
    CComboBox InputChoiceCombo;
    int ComboChoice = 0;
    MyString Labels[kRows];
    double Values[kRows] = {};
    MyString ResultLabels[kPairs];
    MyString ResultTexts[kPairs];

protected:
    void OnSelchangeInputChoice();
    void OnSetfocusValue();
    DECLARE_MESSAGE_MAP()

private:
    void ShowWarning();
    // The description, active choice, warning and result slots the
    // calculators work on.
    CalculatorContext calculator_;
    // Set while the inputs are applied: the focus that a refused field gets
    // back takes nothing over.
    bool applying_ = false;
    CBitmap pictures_[4];
};

// Page 4, dialog 108: the summary, what "Go Down" shows and events.
class CSummaryPage : public WizardPage {
    DECLARE_DYNCREATE(CSummaryPage)
public:
    enum { IDD = 108 };
    static constexpr int kSummaryText = 1027, kShowWizardRadio = 1025, kShowCodeRadio = 1026, kFlag = 1031,
                         kEventsCheck = 1092;

    CSummaryPage();
    ~CSummaryPage() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    BOOL OnWizardFinish() override;

    CString SummaryText;
    int GoDownChoice = 0;
    int EventsChoice = 1;

private:
    CBitmap flag_;
};

}  // namespace wendrix
