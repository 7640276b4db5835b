// A page of the multiple-run wizard: the multiple-run library page (the library file and its settings).
// As it stands the page links its neighbours only: Next pushes its id and
// goes on as the page table says, Back returns along the history.
#pragma once

#include "multirun/MulrunWizardPage.h"

class VELTRA_EXPORT CMultipleRunDllPage : public CMulrunWizardPage {
    DECLARE_DYNCREATE(CMultipleRunDllPage)
public:
    enum { IDD = 224 };

    CMultipleRunDllPage();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
};
