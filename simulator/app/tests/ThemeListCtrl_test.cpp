// The themed list view takes its style when first shown, or when painted
// before that.
#include <gtest/gtest.h>

#include "app/ThemeListCtrl.h"
#include "platform/winapi.h"

namespace {

TEST(ThemeListCtrl, StyleOnShowOrOnFirstPaint) {
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CThemeListCtrl shown;
    ASSERT_TRUE(shown.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 200, 100), &host, 1));
    EXPECT_EQ(shown.themeApplied, 0) << "not before it is shown";
    shown.ShowWindow(SW_SHOW);
    EXPECT_EQ(shown.themeApplied, 1);

    CThemeListCtrl painted;
    ASSERT_TRUE(painted.Create(WS_CHILD | LVS_REPORT, CRect(0, 100, 200, 200), &host, 2));
    painted.SendMessage(WM_PAINT);
    EXPECT_EQ(painted.themeApplied, 1) << "a paint before the list was shown gives the style";
    host.DestroyWindow();
}

}  // namespace
