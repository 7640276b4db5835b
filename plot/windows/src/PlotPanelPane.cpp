/*
 * A plain child window that passes its controls' commands, notifications and scroll messages to a
 * chosen target, by default its parent, and returns the target's answer. Size changes go to an
 * optional handler and then to the base class.
 */
#include "plot/PlotPanelPane.h"

BOOL PlotPanelPane::CreatePane(CWnd* parent, UINT id, CWnd* value, DWORD style) {
    target = value ? value : parent;
    return Create(AfxRegisterWndClass(0), L"", style | WS_CHILD, CRect(0, 0, 0, 0), parent, id);
}

LRESULT PlotPanelPane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_HSCROLL:
        case WM_VSCROLL:
            if (target && target->GetSafeHwnd()) return target->SendMessage(message, wParam, lParam);
            break;
        case WM_SIZE:
            if (onSize) onSize();
            break;
        default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
