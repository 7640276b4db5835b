// The multiple-run library page of the multiple-run wizard.

#include "multirun/MultipleRunDllPage.h"

#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "multirun/MultipleRunWizardSheet.h"

IMPLEMENT_DYNCREATE(CMultipleRunDllPage, CMulrunWizardPage)

CMultipleRunDllPage::CMultipleRunDllPage() : CMulrunWizardPage(IDD) { m_lpDialogTemplate = SimulatorDialogTemplate(IDD); }

BOOL CMultipleRunDllPage::OnInitDialog() {
    CMulrunWizardPage::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    return TRUE;
}

BOOL CMultipleRunDllPage::OnSetActive() {
    EnableWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CMulrunWizardPage::OnSetActive();
}

LRESULT CMultipleRunDllPage::OnWizardNext() {
    PushPage(IDD);
    return CMultipleRunWizardSheet::kParsInitsPage;
}

LRESULT CMultipleRunDllPage::OnWizardBack() { return PopPage(); }
