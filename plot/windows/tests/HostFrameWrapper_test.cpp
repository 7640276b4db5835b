#include "plot/HostFrameWrapper.h"

#include <gtest/gtest.h>

#include "platform/paint.h"
#include "platform/winapi.h"
#include "plot/SimulatorPlotPanel.h"
#include "plot/wxPlotWindow.h"

namespace {

// The host's own window: answers a private message with its own number.
constexpr UINT kHostQuestion = WM_APP + 17;
int g_hostMessages = 0;

LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kHostQuestion) {
        ++g_hostMessages;
        return 4711;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND CreateHostWindow() {
    WNDCLASSW cls{};
    cls.lpfnWndProc = HostProc;
    cls.lpszClassName = L"HostFrameWrapperTestHost";
    RegisterClassW(&cls);
    return CreateWindowExW(0, L"HostFrameWrapperTestHost", L"host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr,
                           nullptr, nullptr, nullptr);
}

TEST(HostFrameWrapper, HoldsAPanelInTheHostWindowAndGivesTheWindowBack) {
    HWND host = CreateHostWindow();
    ASSERT_TRUE(IsWindow(host));
    {
        HostFrameWrapper wrapper(host);
        ASSERT_NE(nullptr, wrapper.GetFrame());
        EXPECT_EQ(host, wrapper.GetFrame()->GetSafeHwnd());
        // Subclassed, the host still answers its own messages.
        EXPECT_EQ(4711, SendMessageW(host, kHostQuestion, 0, 0));
        wrapper.SetBounds(0, 0, 10, 10);  // nothing attached: nothing happens
        auto* panel = new SimulatorPlotPanel;
        ASSERT_TRUE(panel->Create(wrapper.GetFrame()));
        EXPECT_EQ(&wrapper, wrapper.Attach(panel));
        EXPECT_EQ(host, GetParent(panel->GetSafeHwnd()));
        EXPECT_EQ(static_cast<int>(SimulatorPlotPanel::kPanelId), GetDlgCtrlID(panel->GetSafeHwnd()));
        wrapper.SetBounds(20, 10, 300, 200);
        RECT r;
        GetWindowRect(panel->GetSafeHwnd(), &r);
        POINT origin{0, 0};
        ClientToScreen(host, &origin);
        EXPECT_EQ(origin.x + 20, r.left);
        EXPECT_EQ(origin.y + 10, r.top);
        EXPECT_EQ(300, r.right - r.left);
        EXPECT_EQ(200, r.bottom - r.top);
        // The panel laid itself out to the new size.
        RECT plot;
        GetWindowRect(panel->GetPlotWindow()->GetSafeHwnd(), &plot);
        EXPECT_LE(plot.right, r.right);
        EXPECT_GT(plot.right - plot.left, 50);
    }
    EXPECT_TRUE(IsWindow(host));
    EXPECT_EQ(nullptr, GetWindow(host, GW_CHILD));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(host));
    g_hostMessages = 0;
    EXPECT_EQ(4711, SendMessageW(host, kHostQuestion, 0, 0));
    EXPECT_EQ(1, g_hostMessages);
    DestroyWindow(host);
}

TEST(HostFrameWrapper, AnEmptyOrClosedHostIsLeftAlone) {
    for (HWND handle : {static_cast<HWND>(nullptr), reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7fff0001))}) {
        HostFrameWrapper wrapper(handle);
        EXPECT_EQ(nullptr, wrapper.GetFrame());
        wrapper.SetBounds(0, 0, 100, 100);
    }
    HWND host = CreateHostWindow();
    {
        HostFrameWrapper wrapper(host);
        auto* panel = new SimulatorPlotPanel;
        ASSERT_TRUE(panel->Create(wrapper.GetFrame()));
        wrapper.Attach(panel);
        DestroyWindow(host);  // the host closes its window first
        EXPECT_FALSE(IsWindow(host));
    }
    SUCCEED();
}

// The frame keeps the keyboard in the panel: a host window active when the
// panel comes in gives the panel's tree the focus, the frame given the focus
// passes it on, and activated again it gives the focus back to the control
// that had it (the tree again when that one went).
TEST(HostFrameWrapper, TheKeyboardGoesToThePanelWhenTheHostWindowIsActivated) {
    HWND host = CreateHostWindow();
    HWND other = CreateHostWindow();
    SetActiveWindow(host);
    {
        HostFrameWrapper wrapper(host);
        auto* panel = new SimulatorPlotPanel;
        ASSERT_TRUE(panel->Create(wrapper.GetFrame()));
        wrapper.Attach(panel);
        wrapper.SetBounds(0, 0, 400, 300);
        ASSERT_TRUE(panel->GetTree());
        HWND tree = panel->GetTree()->GetSafeHwnd();
        EXPECT_EQ(tree, GetFocus());

        SetFocus(other);
        SetFocus(host);
        EXPECT_EQ(tree, GetFocus()) << "the frame given the focus passes it on";

        HWND plot = panel->GetPlotWindow()->GetSafeHwnd();
        SetFocus(plot);
        SetActiveWindow(other);
        EXPECT_EQ(GetActiveWindow(), other);
        SetActiveWindow(host);
        EXPECT_EQ(plot, GetFocus()) << "activated again, the control that had the keyboard has it";

        SetActiveWindow(other);
        ShowWindow(plot, SW_HIDE);
        SetActiveWindow(host);
        EXPECT_EQ(tree, GetFocus()) << "a control that went gives way to the tree";
    }
    DestroyWindow(other);
    DestroyWindow(host);
}

}  // namespace
