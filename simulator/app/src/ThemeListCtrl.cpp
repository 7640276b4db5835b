/*
 * Applies the Explorer theme each time the list is shown, and on painting if it has not been
 * applied yet. Default then leaves the drawing to the control itself.
 */
#include "app/ThemeListCtrl.h"

#include "platform/winapi.h"

BEGIN_MESSAGE_MAP(CThemeListCtrl, CListCtrl)
    ON_WM_SHOWWINDOW()
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CThemeListCtrl::ApplyTheme() {
    SetWindowTheme(GetSafeHwnd(), L"Explorer", nullptr);
    themeApplied = 1;
}

void CThemeListCtrl::OnShowWindow(BOOL show, UINT status) {
    CListCtrl::OnShowWindow(show, status);
    if (show) ApplyTheme();
}

void CThemeListCtrl::OnPaint() {
    if (!themeApplied) ApplyTheme();
    Default();
}
