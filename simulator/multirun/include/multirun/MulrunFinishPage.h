// The last page of the multiple-run wizard: a one-line summary of the kind
// of run set up ("Multiple Run Type: Parameter Sweep"). Finish has the sheet
// copy its working copy into the multiple run; nothing else carries the
// wizard's edits into the run.
#pragma once

#include "foundation/MyString.h"
#include "multirun/MulrunWizardPage.h"

class VELTRA_EXPORT CMulrunFinishPage : public CMulrunWizardPage {
    DECLARE_DYNCREATE(CMulrunFinishPage)
public:
    enum { IDD = 216 };
    static constexpr int kPicture = 1974;
    static constexpr UINT kPictureBitmap = 202;
    static constexpr UINT kIconResource = 223;
    static constexpr int kDescriptionGroup = 1957;
    static constexpr int kDescription = 1674;
    static constexpr int kPressStatic = 1975;
    static constexpr int kIcon = 1680;
    static constexpr int kPress2Static = 1976;

    CMulrunFinishPage();

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    BOOL OnWizardFinish() override;

    // The summary of a run type: the heading, ": " and the kind's text
    // ("Unknown multiple run definition", untranslated, outside 0 to 10).
    static MyString Summary(int runType);

    MyString description;
};
