// The optimisation page of the multiple-run wizard.

#include "multirun/MultipleRunOptimizationPage.h"

#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "multirun/MultipleRunWizardSheet.h"

IMPLEMENT_DYNCREATE(CMultipleRunOptimizationPage, CMulrunWizardPage)

CMultipleRunOptimizationPage::CMultipleRunOptimizationPage() : CMulrunWizardPage(IDD) { m_lpDialogTemplate = SimulatorDialogTemplate(IDD); }

BOOL CMultipleRunOptimizationPage::OnInitDialog() {
    CMulrunWizardPage::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    return TRUE;
}

BOOL CMultipleRunOptimizationPage::OnSetActive() {
    EnableWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CMulrunWizardPage::OnSetActive();
}

LRESULT CMultipleRunOptimizationPage::OnWizardNext() {
    PushPage(IDD);
    return CMultipleRunWizardSheet::kParsInitsPage;
}

LRESULT CMultipleRunOptimizationPage::OnWizardBack() { return PopPage(); }
