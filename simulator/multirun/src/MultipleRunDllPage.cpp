// The multiple-run library page of the wizard.

#include "multirun/MultipleRunDllPage.h"

#include "base/SimulatorResources.h"
#include "multirun/MultipleRun.h"
#include "multirun/MultipleRunWizardSheet.h"
#include "platform/commdlg.h"

// Edits the library's file name and settings on a wizard page. On activation they go from the
// sheet's working settings to the page's members and then to the controls; leaving by Next or Back
// takes the opposite path.
IMPLEMENT_DYNCREATE(CMultipleRunDllPage, CMulrunWizardPage)

BEGIN_MESSAGE_MAP(CMultipleRunDllPage, CMulrunWizardPage)
    ON_BN_CLICKED(CMultipleRunDllPage::kBrowseButton, &CMultipleRunDllPage::OnBrowse)
    ON_BN_CLICKED(CMultipleRunDllPage::kSetupButton, &CMultipleRunDllPage::OnSetup)
END_MESSAGE_MAP()

CMultipleRunDllPage::CMultipleRunDllPage() : CMulrunWizardPage(IDD) { m_lpDialogTemplate = SimulatorDialogTemplate(IDD); }

void CMultipleRunDllPage::DoDataExchange(CDataExchange* dx) {
    CMulrunWizardPage::DoDataExchange(dx);
    DDX_Text(dx, kFileEdit, libraryFileName);
}

BOOL CMultipleRunDllPage::OnInitDialog() {
    CMulrunWizardPage::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    return TRUE;
}

void CMultipleRunDllPage::LoadFromWorking() {
    if (MulrunSettings* working = Working()) {
        libraryFileName = working->DllName;
        librarySettings = working->DllSettings;
    }
}

// The members are loaded before UpdateData copies them to the controls, so the edit shows the
// working settings at each activation.
BOOL CMultipleRunDllPage::OnSetActive() {
    EnableWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    LoadFromWorking();
    UpdateData(FALSE);
    return CMulrunWizardPage::OnSetActive();
}

void CMultipleRunDllPage::StoreControls() {
    // Fetches the typed name first; otherwise the old one would be stored.
    UpdateData(TRUE);
    if (MulrunSettings* working = Working()) {
        working->DllName = libraryFileName;
        working->DllSettings = librarySettings;
    }
}

LRESULT CMultipleRunDllPage::OnWizardNext() {
    StoreControls();
    // Records this page so that a later Back can return to it through PopPage.
    PushPage(IDD);
    return CMultipleRunWizardSheet::kParsInitsPage;
}

LRESULT CMultipleRunDllPage::OnWizardBack() {
    StoreControls();
    return PopPage();
}

void CMultipleRunDllPage::OnBrowse() {
    CFileDialog dialog(TRUE, L"*.dll", libraryFileName.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       L"DLL Files (*.dll)|*.dll|All Files (*.*)|*.*||", this);
    if (dialog.DoModal() != IDOK) return;
    libraryFileName.AssignWide(dialog.GetPathName().GetString());
    // The chosen path must reach the working settings before LoadFromWorking, which would
    // otherwise bring back the previous name.
    if (MulrunSettings* working = Working()) {
        working->DllName = libraryFileName;
        working->DllSettings = librarySettings;
    }
    LoadFromWorking();
    UpdateData(FALSE);
}

void CMultipleRunDllPage::OnSetup() {
    // Setup uses the name as it stands in the edit, even if it is not yet in the working settings.
    UpdateData(TRUE);
    if (!sheet || !sheet->multipleRun) return;
    const MyString name(libraryFileName);
    sheet->multipleRun->ShowLibrarySetupDialog(name, librarySettings);
}
