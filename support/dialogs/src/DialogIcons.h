// The icons of the library's small dialogs.
#pragma once

#include "platform/wnd.h"

// Gives the dialog the library's window icon as its big icon and shows the
// prompt icon in its icon control; the window icon's handle (icons of
// resources are shared and stay).
HICON ShowSupportDialogIcons(CWnd& dialog);
