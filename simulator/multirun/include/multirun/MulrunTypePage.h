// The first page of the multiple-run wizard: the kind of multiple run, as
// five radio buttons with a short description of the chosen one. Next
// writes the kind's run type (only when the selection changed since the
// page was activated, so a stored Monte Carlo or tolerance run type survives
// a visit) and goes on to the page of that kind.
#pragma once

#include "foundation/MyString.h"
#include "multirun/MulrunWizardPage.h"

class VELTRA_EXPORT CMulrunTypePage : public CMulrunWizardPage {
    DECLARE_DYNCREATE(CMulrunTypePage)
public:
    enum { IDD = 201 };
    static constexpr int kPicture = 1951;
    static constexpr UINT kPictureBitmap = 223;
    static constexpr int kIntroStatic = 1461;
    // The radio group in template order: sweep, optimisation, curve fit,
    // tolerance analysis, external library.
    static constexpr int kSweepRadio = 1563;
    static constexpr int kOptimizationRadio = 1564;
    static constexpr int kCurveFitRadio = 1567;
    static constexpr int kToleranceRadio = 1565;
    static constexpr int kLibraryRadio = 1566;
    static constexpr int kTypeGroup = 1623;
    static constexpr int kDescriptionGroup = 1695;
    static constexpr int kDescription = 1462;
    static constexpr const wchar_t* kHelpTopic = L"Toolboxes/Time_Domain_Toolbox/Time_Domain_Toolbox.htm";

    CMulrunTypePage();

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    // The description of the selected kind into its static.
    BOOL UpdateDescription();
    // The index of the kinds table of a run type (-1 above 10: unchanged),
    // the run type and the next page of a kind.
    static int TypeIndexOf(int runType);
    static int RunTypeOf(int typeIndex);
    static int NextPageOf(int typeIndex);

    int typeIndexAtActivation = 0;
    int typeIndex = 0;
    MyString description;

protected:
    void OnTypeClicked();
    void OnTypeHelp();
    DECLARE_MESSAGE_MAP()
};
