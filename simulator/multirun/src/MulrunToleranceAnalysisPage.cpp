// The tolerance-analysis page of the multiple-run wizard.

#include "multirun/MulrunToleranceAnalysisPage.h"

#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "multirun/MultipleRunWizardSheet.h"

IMPLEMENT_DYNCREATE(CMulrunToleranceAnalysisPage, CMulrunWizardPage)

CMulrunToleranceAnalysisPage::CMulrunToleranceAnalysisPage() : CMulrunWizardPage(IDD) { m_lpDialogTemplate = SimulatorDialogTemplate(IDD); }

BOOL CMulrunToleranceAnalysisPage::OnInitDialog() {
    CMulrunWizardPage::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    return TRUE;
}

BOOL CMulrunToleranceAnalysisPage::OnSetActive() {
    EnableWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CMulrunWizardPage::OnSetActive();
}

LRESULT CMulrunToleranceAnalysisPage::OnWizardNext() {
    PushPage(IDD);
    return CMultipleRunWizardSheet::kParsInitsPage;
}

LRESULT CMulrunToleranceAnalysisPage::OnWizardBack() { return PopPage(); }
