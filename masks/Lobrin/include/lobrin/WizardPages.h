// The four pages of the cam-profile generator's wizard, the law first. Each
// page holds the sheet and the description (set together by
// SetSheetAndDescription), loads its controls from the description when it
// becomes active and stores them when it is left forward (the parameter
// values page also backward; the summary page on Finish).
#pragma once

#include "masks/GeneratorWizardPage.h"
#include "platform/controls.h"
#include "platform/cstring.h"
#include "platform/dc.h"
#include "lobrin/SignalGeneratorDescription.h"

namespace lobrin {

class CSignalGeneratorEditor;

using WizardPage = masks::GeneratorWizardPage<CSignalGeneratorEditor, CSignalGeneratorDescription>;

// Page 1, dialog 110: the law with its picture and shape parameters, and the
// kind of output.
class CChooseProfilePage : public WizardPage {
    DECLARE_DYNCREATE(CChooseProfilePage)
public:
    enum { IDD = 110 };
    static constexpr int kProfileCombo = 1045;
    static constexpr int kParameterOneLabel = 1050, kParameterTwoLabel = 1051, kParameterOne = 1052,
                         kParameterTwo = 1053, kParameterOnePercent = 1054, kParameterTwoPercent = 1055;
    static constexpr int kTranslationalRadio = 1056, kRotationalRadio = 1057, kOutputGroup = 1058;

    CChooseProfilePage();
    ~CChooseProfilePage() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

    // Keeps the shown law's parameters, then shows the selected law: its
    // picture, its parameter rows and their values.
    void UpdateLawControls();
    // Checks and stores the law, its parameters and the kind of output: 1
    // when stored, 0 to stay on the page.
    int ApplyProfile();

    int Profile = kCycloidal;
    double CVPercent = 0;
    double CAPercent = 0;
    double NPercent = 0;
    double AlphaPercent = 0;
    double BBValue = 0;
    double BMValue = 0;
    CComboBox ProfileCombo;
    CString ParameterOneLabel;
    CString ParameterTwoLabel;
    double ParameterOne = 0;
    double ParameterTwo = 0;
    int OutputChoice = 0;

protected:
    void OnSelchangeProfile();
    DECLARE_MESSAGE_MAP()

private:
    // The law in Profile keeps the values of the two fields.
    void KeepParameters();
    int Refuse(const wchar_t* message);
    CBitmap pictures_[kProfileTypeCount];
};

// Page 2, dialog 107: Intermittent Step or Continuous Pulse.
class CMotionTypePage
    : public masks::GeneratorMotionTypePage<CSignalGeneratorEditor, CSignalGeneratorDescription, kMotionTypeCount> {
    DECLARE_DYNCREATE(CMotionTypePage)
public:
    enum { IDD = 107 };
    static constexpr int kIntermittentStepRadio = 1003, kContinuousPulseRadio = 1008;

    CMotionTypePage();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    void OnMotionType();
    DECLARE_MESSAGE_MAP()
};

// Page 3, dialog 109: the stroke (the rod length for the crank and rod), the
// crank length and the angles.
class CParameterValuesPage : public WizardPage {
    DECLARE_DYNCREATE(CParameterValuesPage)
public:
    enum { IDD = 109 };
    static constexpr int kStrokeEdit = 1008, kEndAngleEdit = 1012, kReturnAngleEdit = 1011, kStartAngleEdit = 1009,
                         kStopAngleEdit = 1010, kCrankLengthEdit = 1020;
    static constexpr int kStrokeLabel = 1014, kStrokeUnit = 1060;

    CParameterValuesPage();
    ~CParameterValuesPage() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

    // Reads the fields, shows the rows of the law, motion type and output
    // kind and writes the fields again.
    void UpdateFields();
    // Checks and stores the values: 0 to go, -1 to stay.
    LRESULT ApplyValues();

    double Stroke = 90;
    double EndAngle = 270;
    double ReturnAngle = 180;
    double StartAngle = 0;
    double StopAngle = 90;
    double CrankLength = 1;

protected:
    void OnSetfocusValue();
    DECLARE_MESSAGE_MAP()

private:
    int Refuse(const wchar_t* message);
    // Set while the fields are read: the focus that a refused field gets
    // back takes nothing over.
    bool updating_ = false;
    CBitmap pictures_[kMotionTypeCount];
};

// Page 4, dialog 108: the summary and what "Go Down" shows.
class CSummaryPage : public WizardPage {
    DECLARE_DYNCREATE(CSummaryPage)
public:
    enum { IDD = 108 };
    static constexpr int kSummaryText = 1027, kShowWizardRadio = 1025, kShowCodeRadio = 1026, kFlag = 1031;

    CSummaryPage();
    ~CSummaryPage() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    BOOL OnWizardFinish() override;

    CString SummaryText;
    int GoDownChoice = 0;

private:
    CBitmap flag_;
};

}  // namespace lobrin
