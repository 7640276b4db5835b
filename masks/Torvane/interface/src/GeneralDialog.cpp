// The motor editor window's frame.

#include "torvane/GeneralDialog.h"

#include "masks/MaskInterface.h"

CGeneralDialog::CGeneralDialog(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CGeneralDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_generatedText.Empty();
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
