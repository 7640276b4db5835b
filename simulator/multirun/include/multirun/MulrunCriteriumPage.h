// A page of the multiple-run wizard: the result page (the result variable, the compare variable or value and the folding rule).
// As it stands the page links its neighbours only: Next pushes its id and
// goes on as the page table says, Back returns along the history.
#pragma once

#include "multirun/MulrunWizardPage.h"

class VELTRA_EXPORT CMulrunCriteriumPage : public CMulrunWizardPage {
    DECLARE_DYNCREATE(CMulrunCriteriumPage)
public:
    enum { IDD = 204 };

    CMulrunCriteriumPage();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
};
