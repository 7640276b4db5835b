// The icons of the library's small dialogs.
#include "DialogIcons.h"

#include "support/DialogResources.h"
#include "support/SupportFrame.h"

// Loads both icons from the library's resource module, sets them on the open dialog and returns
// the window icon; the dialog must already have its controls.
HICON ShowSupportDialogIcons(CWnd& dialog) {
    HICON big = LoadIconW(SupportResourceModule(), MAKEINTRESOURCE(IDI_SUPPORT_DIALOG));
    dialog.SetIcon(big, TRUE);
    HICON prompt = LoadIconW(SupportResourceModule(), MAKEINTRESOURCE(IDI_SUPPORT_PROMPT));
    SendDlgItemMessageW(dialog.m_hWnd, IDC_SUPPORT_ICON, STM_SETICON, reinterpret_cast<WPARAM>(prompt), 0);
    return big;
}
