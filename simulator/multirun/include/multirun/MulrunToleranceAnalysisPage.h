// A page of the multiple-run wizard: the tolerance-analysis page (the kind of tolerance analysis).
// As it stands the page links its neighbours only: Next pushes its id and
// goes on as the page table says, Back returns along the history.
#pragma once

#include "multirun/MulrunWizardPage.h"

class VELTRA_EXPORT CMulrunToleranceAnalysisPage : public CMulrunWizardPage {
    DECLARE_DYNCREATE(CMulrunToleranceAnalysisPage)
public:
    enum { IDD = 214 };

    CMulrunToleranceAnalysisPage();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
};
