// The result page of the multiple-run wizard.

#include "multirun/MulrunCriteriumPage.h"

#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "multirun/MultipleRunWizardSheet.h"

IMPLEMENT_DYNCREATE(CMulrunCriteriumPage, CMulrunWizardPage)

CMulrunCriteriumPage::CMulrunCriteriumPage() : CMulrunWizardPage(IDD) { m_lpDialogTemplate = SimulatorDialogTemplate(IDD); }

BOOL CMulrunCriteriumPage::OnInitDialog() {
    CMulrunWizardPage::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    return TRUE;
}

BOOL CMulrunCriteriumPage::OnSetActive() {
    EnableWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CMulrunWizardPage::OnSetActive();
}

LRESULT CMulrunCriteriumPage::OnWizardNext() {
    PushPage(IDD);
    return CMultipleRunWizardSheet::kPropertiesPage;
}

LRESULT CMulrunCriteriumPage::OnWizardBack() { return PopPage(); }
