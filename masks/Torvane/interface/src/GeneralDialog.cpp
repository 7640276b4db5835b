// The motor editor window's frame.

#include "torvane/GeneralDialog.h"

#include "masks/MaskInterface.h"
#include "platform/modules.h"
#include "torvane/OptionsDialog.h"
#include "torvane/TorvaneApp.h"

BEGIN_MESSAGE_MAP(CGeneralDialog, CDialog)
    ON_COMMAND(CGeneralDialog::kOptionsCommand, &CGeneralDialog::OnOptions)
END_MESSAGE_MAP()

CGeneralDialog::CGeneralDialog(CWnd* parent) : CDialog(IDD, parent) {}

CGeneralDialog::~CGeneralDialog() {
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CGeneralDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_menu.LoadMenu(kMenu, torvane::TorvaneResourceModule())) SetMenu(&m_menu);
    m_generatedText.Empty();
    torvane::SelectOpeningLanguage(this);
    return TRUE;
}

void CGeneralDialog::CopyGeneratedText(MyString& out) const { out.Assign(m_generatedText); }

int CGeneralDialog::SelectMotorFromText(const MyString& text) {
    if (text.IsEmpty() || MyStringEqualsWide(text, L"empty")) return 1;
    // No database is open in this frame, so no motor can be found or added.
    return -1;
}

void CGeneralDialog::OnOK() {
    masks::PostReadyMessage();
    EndDialog(IDOK);
}

void CGeneralDialog::OnOptions() {
    COptionsDialog options(this);
    if (options.DoModal() == IDOK) torvane::TorvaneLanguage().TranslateWindow(this, IDD);
}
