// A list view drawn with the "Explorer" visual style, given when the list is
// first shown, or when it is painted before that.
#pragma once

#include "platform/export.h"
#include "platform/listctrl.h"

class VELTRA_EXPORT CThemeListCtrl : public CListCtrl {
public:
    CThemeListCtrl() = default;

    int themeApplied = 0;  // 1 once the style was given

protected:
    void OnShowWindow(BOOL show, UINT status);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyTheme();
};
