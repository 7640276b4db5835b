// The kit's menu bar stands for its frame's bar: the frame draws none and
// gives the row back to its client area, the bar's items are where the kit's
// bar shows them (GetMenuItemRect, what the frame's menu loop opens under),
// and a hidden or gone kit bar leaves the frame without a bar to open.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/cooltoolbar.h"
#include "platform/docview.h"
#include "platform/menu.h"
#include "platform/winapi.h"

namespace {

// A bar of three popups, "&File", "&Edit" and "&Help".
HMENU MakeBar() {
    HMENU bar = CreateMenu();
    for (const wchar_t* name : {L"&File", L"&Edit", L"&Help"}) {
        HMENU popup = CreatePopupMenu();
        AppendMenuW(popup, MF_STRING, 100, L"&Item");
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), name);
    }
    return bar;
}

int ClientHeight(CWnd* wnd) {
    CRect r;
    wnd->GetClientRect(&r);
    return r.Height();
}

}  // namespace

TEST(KitMenuBar, StandsForTheFramesBar) {
    HMENU bar = MakeBar();
    auto* frame = new CFrameWnd;  // deletes itself when its window goes
    ASSERT_TRUE(frame->CreateEx(0, nullptr, L"Kit bar", WS_OVERLAPPEDWINDOW, 0, 0, 500, 300, nullptr, nullptr));
    const int bare = ClientHeight(frame);
    frame->SetMenu(CMenu::FromHandle(bar));
    EXPECT_EQ(bare - ClientHeight(frame), GetSystemMetrics(SM_CYMENU));
    frame->EnableDocking(CBRS_ALIGN_ANY);
    auto menuBar = std::make_unique<COXMenuBar>();
    ASSERT_TRUE(menuBar->Create(frame));
    menuBar->EnableDocking(CBRS_ALIGN_TOP);
    frame->DockControlBar(menuBar.get(), AFX_IDW_DOCKBAR_TOP);
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    // The frame's own bar is off.
    EXPECT_EQ(ClientHeight(frame), bare);
    EXPECT_EQ(platform::GetMenuBarHighlight(frame->m_hWnd), -1);
    // The items are the kit's.
    const std::vector<CRect> shown = menuBar->GetItemRects();
    ASSERT_EQ(shown.size(), 3u);
    for (UINT i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CRect expected = shown[i];
        menuBar->ClientToScreen(&expected);
        RECT r;
        ASSERT_TRUE(GetMenuItemRect(frame->m_hWnd, bar, i, &r));
        EXPECT_TRUE(expected == r);
    }
    RECT r;
    EXPECT_FALSE(GetMenuItemRect(frame->m_hWnd, bar, 3, &r));
    EXPECT_FALSE(GetMenuItemRect(frame->m_hWnd, CreateMenu(), 0, &r));
    // Hidden, the kit's bar shows no items; shown again, it does.
    frame->ShowControlBar(menuBar.get(), FALSE, FALSE);
    EXPECT_FALSE(GetMenuItemRect(frame->m_hWnd, bar, 0, &r));
    frame->ShowControlBar(menuBar.get(), TRUE, FALSE);
    EXPECT_TRUE(GetMenuItemRect(frame->m_hWnd, bar, 0, &r));
    // Its window gone, it leaves nothing behind to ask; the frame's own bar stays off.
    menuBar->DestroyWindow();
    EXPECT_FALSE(GetMenuItemRect(frame->m_hWnd, bar, 0, &r));
    EXPECT_EQ(ClientHeight(frame), bare);
    frame->DestroyWindow();
    menuBar.reset();
    DestroyMenu(bar);
}
