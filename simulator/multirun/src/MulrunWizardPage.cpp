// What the multiple-run wizard's pages share.

#include "multirun/MulrunWizardPage.h"

#include "base/SimulatorResources.h"
#include "multirun/MultipleRunWizardSheet.h"
#include "platform/ctrlconst.h"

IMPLEMENT_DYNAMIC(CMulrunWizardPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CMulrunWizardPage, CPropertyPage)
    ON_BN_CLICKED(CMulrunWizardPage::kHelpButton, &CMulrunWizardPage::OnHelp)
END_MESSAGE_MAP()

CMulrunWizardPage::CMulrunWizardPage(UINT templateId) : CPropertyPage(templateId) {}

// Null while no sheet is attached, and also when the sheet has no working settings, so callers
// test the result.
MulrunSettings* CMulrunWizardPage::Working() const { return sheet ? sheet->workingSettings : nullptr; }

void CMulrunWizardPage::EnableWizardButtons(DWORD flags) {
    // Posted, not sent, so the change is handled after the current message, such as a page's
    // activation, has finished.
    if (sheet && sheet->GetSafeHwnd()) sheet->PostMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags));
}

void CMulrunWizardPage::PushPage(int id) {
    if (sheet) sheet->PushPage(id);
}

int CMulrunWizardPage::PopPage() { return sheet ? sheet->PopPage() : CMultipleRunWizardSheet::kTypePage; }

void CMulrunWizardPage::OnHelp() {
    // A non-null Working() implies a non-null sheet, so sheet needs no test of its own.
    if (MulrunSettings* working = Working()) sheet->ShowRunTypeHelp(*working);
}

void CMulrunWizardPage::ShowControls(std::initializer_list<int> ids, bool show) {
    for (int id : ids)
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CMulrunWizardPage::EnableControls(std::initializer_list<int> ids, bool enable) {
    for (int id : ids)
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable ? TRUE : FALSE);
}

// The static control only borrows the bitmap, so it is kept in the picture member, which must last
// as long as it is displayed. If the control or the bitmap is missing, the page goes without a
// picture.
void CMulrunWizardPage::ShowPicture(int control, UINT bitmap) {
    CWnd* target = GetDlgItem(control);
    if (!target || !picture.LoadBitmap(bitmap, SimulatorResourceModule())) return;
    target->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(static_cast<HBITMAP>(picture.GetSafeHandle())));
}
