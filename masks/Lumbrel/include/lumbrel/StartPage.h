// The wizard's first page: what drives the profile (the simulation time or an
// external input), the optional inputs On/Off and Reset, the three outputs
// with their names and the optional outputs profile counter and ready
// signal. It shows the document's values when it opens and, on Next, tests
// every name and writes the choices back into the document.
#pragma once

#include "foundation/MyString.h"
#include "lumbrel/WendrixPage.h"

namespace lumbrel {

class CWendrixSheet;

class CStartPage : public CWendrixPage {
public:
    enum { IDD = 5003 };
    static constexpr int kPicture = 15003;
    static constexpr int kInputsGroup = 5037;
    static constexpr int kTimeRadio = 5038;
    static constexpr int kExternalRadio = 5039;
    static constexpr int kInputNameEdit = 5040;
    static constexpr int kAdditionalInputsGroup = 5044;
    static constexpr int kOnOffCheck = 5052;
    static constexpr int kResetCheck = 5053;
    static constexpr int kOutputsGroup = 5054;
    static constexpr int kPositionCheck = 5041;
    static constexpr int kPositionEdit = 5064;
    static constexpr int kVelocityCheck = 5042;
    static constexpr int kVelocityEdit = 5062;
    static constexpr int kAccelerationCheck = 5043;
    static constexpr int kAccelerationEdit = 5063;
    static constexpr int kAdditionalOutputsGroup = 5055;
    static constexpr int kProfileCounterCheck = 5056;
    static constexpr int kReadyCheck = 5057;

    CStartPage();
    ~CStartPage() override;

    // The page title from the language table ("IDD_START_PAGE").
    void SetTitleFromLanguage();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

protected:
    void OnInputKind();
    DECLARE_MESSAGE_MAP()

private:
    // The names tested together: 1 when they may be used side by side, else
    // the message shown and 0.
    int CheckNames();
    void EnableInputName();
    void ShowError(const MyString& text);
    // Names, in one box, the document's names that its reading left out and
    // the first name shown that Next would refuse.
    void NameStoredNames(const Lumbrel& document);

    int usePosition = 1;
    int useVelocity = 1;
    int useAcceleration = 1;
    int inputKind = 0;
    MyString inputName;
    int useOnOff = 0;
    int useReset = 0;
    int useProfileCounter = 0;
    int useReadySignal = 0;
    MyString positionName;
    MyString velocityName;
    MyString accelerationName;
    CBitmap picture;
};

}  // namespace lumbrel
