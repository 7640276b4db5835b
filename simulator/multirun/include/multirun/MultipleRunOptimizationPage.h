// A page of the multiple-run wizard: the optimisation page (method, tolerance and direction).
// As it stands the page links its neighbours only: Next pushes its id and
// goes on as the page table says, Back returns along the history.
#pragma once

#include "multirun/MulrunWizardPage.h"

class VELTRA_EXPORT CMultipleRunOptimizationPage : public CMulrunWizardPage {
    DECLARE_DYNCREATE(CMultipleRunOptimizationPage)
public:
    enum { IDD = 215 };

    CMultipleRunOptimizationPage();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
};
