// The profile generators' wizard sheet.

#include "masks/GeneratorWizardSheet.h"

#include "masks/MaskInterface.h"
#include "platform/ctrlconst.h"
#include "platform/modules.h"

namespace masks {

IMPLEMENT_DYNAMIC(GeneratorWizardSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(GeneratorWizardSheet, CPropertySheet)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

GeneratorWizardSheet::GeneratorWizardSheet(LPCWSTR caption, CWnd* parent, UINT selectPage, std::wstring helpTopic)
    : CPropertySheet(caption, parent, selectPage), helpTopic_(std::move(helpTopic)) {}

GeneratorWizardSheet::~GeneratorWizardSheet() = default;

void GeneratorWizardSheet::AddWizardPages(std::initializer_list<CPropertyPage*> pages) {
    for (CPropertyPage* page : pages) AddPage(page);
    m_psh.dwFlags |= PSH_WIZARD | PSH_HASHELP;
}

BOOL GeneratorWizardSheet::OnInitDialog() {
    const BOOL result = CPropertySheet::OnInitDialog();
    if (CWnd* help = GetDlgItem(IDHELP)) help->EnableWindow(TRUE);
    return result;
}

// The Help button is the sheet's own: the platform's sheet would hand it to
// the active page.
BOOL GeneratorWizardSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDHELP && HIWORD(wParam) == BN_CLICKED) {
        OnHelp();
        return TRUE;
    }
    return CPropertySheet::OnCommand(wParam, lParam);
}

void GeneratorWizardSheet::OnHelp() { OpenHelpTopic(&platform::kThisModuleAnchor, helpTopic_.c_str()); }

BOOL GeneratorWizardSheet::OnHelpInfo(HELPINFO* info) {
    OnHelp();
    return CPropertySheet::OnHelpInfo(info);
}

}  // namespace masks
