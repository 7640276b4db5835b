// The resize dialog's template and its one number.

#include "multibody/ResizeRepresentationDialog.h"

#include "foundation/LanguageToggle.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"

namespace {

using Resize = CResizeRepresentationDialog;

// Asks for one multiplication factor in a small modal dialog and leaves it in a member for the
// caller, changing no object itself.
const platform::DialogItemTemplate kResizeItems[] = {
    {Resize::kFactorLabel, L"IDC_MUL_FACTOR_STATIC", WC_STATIC, SS_LEFT, 0, 7, 9, 76, 8, L"Multiplication Factor:"},
    {Resize::kFactor, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 86, 7, 70, 12, L""},
    {IDOK, L"", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 52, 28, 50, 14, L"OK"},
    {IDCANCEL, L"", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 106, 28, 50, 14, L"Cancel"},
};
// The size follows from the items plus a margin of 7: the Cancel button ends at 106 + 50 = 156
// across and 28 + 14 = 42 down, giving 163 by 49.
const platform::DialogTemplate kResizeTemplate = {
    Resize::IDD, L"IDD_RESIZE_REPRESENTATION_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
    163, 49, L"Resize Representation", 8, L"MS Sans Serif", PLATFORM_ITEMS(kResizeItems)};
const platform::ResourceEntry kResizeResources[] = {PLATFORM_DIALOG(kResizeTemplate)};
PLATFORM_MODULE_RESOURCES(kResizeResources);

} // namespace

CResizeRepresentationDialog::CResizeRepresentationDialog(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CResizeRepresentationDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    return TRUE;
}

void CResizeRepresentationDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kFactor, factor);
    // Must directly follow the factor's own exchange, since a failed check puts the focus on the
    // control exchanged last. Both ends belong to the range, so 0 is accepted, and a value outside
    // it keeps the dialog open on OK.
    DDV_MinMaxDouble(dx, factor, 0.0, kMaxFactor);
}
