// The "Get Name" dialog.
#include "support/CGetNameDialog.h"

#include "DialogIcons.h"
#include "support/DialogResources.h"

// Asks for one line of text: the caller fills the fields before DoModal, the data exchange carries
// prompt and name into the controls, and OK brings the edited name back into m_name.
CGetNameDialog::CGetNameDialog(CWnd* parent) : CDialog(IDD_GET_NAME, parent) {}

void CGetNameDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_SUPPORT_PROMPT, m_prompt);
    DDX_Text(dx, IDC_SUPPORT_NAME, m_name);
}

BOOL CGetNameDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    bigIcon_ = ShowSupportDialogIcons(*this);
    if (!m_title.IsEmpty()) SetWindowText(m_title);
    // Centred on the screen, keeping its size.
    CRect window;
    GetWindowRect(&window);
    // SWP_NOSIZE makes the two zero sizes ignored, whatever flags the caller passes.
    SetWindowPos(nullptr, (GetSystemMetrics(SM_CXSCREEN) - window.Width()) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - window.Height()) / 2, 0, 0,
                 static_cast<UINT>(m_positionFlags) | SWP_NOSIZE);
    return TRUE;
}
