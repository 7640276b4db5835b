/*
 * Turns Enter in the speed box into a WM_COMMAND to the parent with its own notification code, and
 * keeps that key from the combo box.
 */
#include "plot/ReplaySpeedBox.h"

#include "platform/winapi.h"

LRESULT ReplaySpeedBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), kEnterNotification),
                                reinterpret_cast<LPARAM>(m_hWnd));
        return 0;
    }
    return CComboBox::WindowProc(message, wParam, lParam);
}
