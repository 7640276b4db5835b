// The motor editor window's frame.

#include "torvane/GeneralDialog.h"

#include "masks/MaskInterface.h"
#include "platform/modules.h"

namespace {

// An object of this library: its address names the library's module.
const int kTorvaneModuleAnchor = 0;

}  // namespace

CGeneralDialog::CGeneralDialog(CWnd* parent) : CDialog(IDD, parent) {}

CGeneralDialog::~CGeneralDialog() {
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CGeneralDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_menu.LoadMenu(kMenu, platform::ModuleOfAddress(&kTorvaneModuleAnchor))) SetMenu(&m_menu);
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
