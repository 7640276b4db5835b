// Hooked editor windows as the host uses them: accelerators, resize and
// erase call-backs, suppression, the size grip, and hooking over a
// subclassed window.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/cursor.h"
#include "platform/menu.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "support/HookExports.h"

namespace {

// What the class procedure of the test windows saw.
std::vector<UINT>& Seen() {
    static std::vector<UINT> seen;
    return seen;
}
std::vector<WPARAM>& Commands() {
    static std::vector<WPARAM> commands;
    return commands;
}

LRESULT ClassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Seen().push_back(message);
    if (message == WM_COMMAND) Commands().push_back(LOWORD(wParam));
    if (message == WM_NCHITTEST) return HTCLIENT;
    return DefWindowProcW(window, message, wParam, lParam);
}

bool g_subclass_saw = false;
LRESULT SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    g_subclass_saw = true;
    return ClassProcedure(window, message, wParam, lParam);
}

std::vector<HWND>& CallBacks() {
    static std::vector<HWND> calls;
    return calls;
}
void FirstCallBack(HWND window) { CallBacks().push_back(window); }
void SecondCallBack(HWND window) { CallBacks().push_back(reinterpret_cast<HWND>(reinterpret_cast<UINT_PTR>(window) + 1)); }

class HookedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW cls{};
        cls.lpfnWndProc = &ClassProcedure;
        cls.lpszClassName = L"SupportHookTestWindow";
        RegisterClassW(&cls);
        window = CreateWindowExW(0, L"SupportHookTestWindow", L"editor", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        Seen().clear();
        Commands().clear();
        CallBacks().clear();
    }
    void TearDown() override {
        UnhookWindowProcedure(window);
        UnhookWindowProcedure(window);
        UnregisterAccelerators(window);
        SuppressWindowMessages(0);
        platform::SetKeyDown(VK_CONTROL, false);
        DestroyWindow(window);
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessageW(window, message, wParam, lParam); }
    HWND window = nullptr;
};

TEST_F(HookedWindow, AcceleratorsSendTheirCommands) {
    HookMyWindowProcedure(window);
    RegisterIconEditorAccelerators(window);
    platform::SetKeyDown(VK_CONTROL, true);
    struct Case {
        WPARAM key;
        bool control;
        WPARAM command;  // 0: none
    };
    const Case cases[] = {
        {'X', true, 57665},  // Exit, not Cut
        {'Q', true, 57665}, {'Z', true, 57643}, {'A', true, 32937}, {VK_DELETE, false, 32787},
        {'X', false, 0},     {VK_DELETE, true, 0},
    };
    for (const Case& c : cases) {
        Commands().clear();
        platform::SetKeyDown(VK_CONTROL, c.control);
        platform::user::PressKey(window, static_cast<UINT>(c.key));
        if (c.command) {
            EXPECT_EQ(Commands(), std::vector<WPARAM>{c.command}) << c.key;
        } else {
            EXPECT_TRUE(Commands().empty()) << c.key;
        }
    }
    platform::SetKeyDown(VK_CONTROL, true);
    UnregisterAccelerators(window);
    Commands().clear();
    Send(WM_KEYDOWN, 'X');
    EXPECT_TRUE(Commands().empty());
    // The simulator's second Ctrl+W is never reached.
    RegisterSimulatorAccelerators(window);
    platform::user::PressKey(window, 'W');
    EXPECT_EQ(Commands(), std::vector<WPARAM>{32915});
    UnregisterAccelerators(window);
    RegisterGraphEditorAccelerators(window);
    Commands().clear();
    platform::user::PressKey(window, 'S');
    EXPECT_EQ(Commands(), std::vector<WPARAM>{57603});
}

// A hooked window of another thread whose call-back holds the library's
// mutex for 4 s: a registration made meanwhile gives up after its 3-s wait.
std::atomic<bool> g_holding{false};
void SlowCallBack(HWND) {
    g_holding = true;
    std::this_thread::sleep_for(std::chrono::seconds(4));
}

TEST_F(HookedWindow, ARegistrationGivesUpWhileTheMutexIsHeld) {
    g_holding = false;
    std::thread other([] {
        HWND busy = CreateWindowExW(0, L"SupportHookTestWindow", L"busy", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr,
                                    nullptr, nullptr, nullptr);
        HookMyWindowProcedure(busy);
        SetMessageBlock(&SlowCallBack, busy);
        SendMessageW(busy, WM_SIZE, 0, 0);
        UnhookWindowProcedure(busy);
        DestroyWindow(busy);
    });
    while (!g_holding) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto start = std::chrono::steady_clock::now();
    SetMessageBlock(&FirstCallBack, window);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2900)) << "it waited";
    other.join();
    HookMyWindowProcedure(window);
    Send(WM_SIZE);
    EXPECT_TRUE(CallBacks().empty()) << "the call-back registered during the wait was dropped";
}

TEST_F(HookedWindow, ResizeAndEraseReachEveryCallBack) {
    HookMyWindowProcedure(window);
    SetMessageBlock(&FirstCallBack, window);
    SetMessageBlock(&SecondCallBack, window);
    Send(WM_SIZE, 0, MAKELPARAM(100, 50));
    ASSERT_EQ(CallBacks().size(), 2u);
    EXPECT_EQ(CallBacks()[0], window);
    EXPECT_EQ(Seen(), std::vector<UINT>{WM_SIZE}) << "the forward procedure sees the size first";
    Seen().clear();
    Send(WM_ERASEBKGND);
    EXPECT_EQ(CallBacks().size(), 4u);
    EXPECT_TRUE(Seen().empty()) << "erasing is the default processing";
    Send(WM_CONTEXTMENU);
    Send(WM_INITMENUPOPUP);
    EXPECT_TRUE(Seen().empty()) << "menu messages go to the default processing";
    Send(WM_USER + 5);
    EXPECT_EQ(Seen(), std::vector<UINT>{WM_USER + 5});

    // Unhooking removes the first call-back only; hooking again brings the
    // second back into play.
    UnhookWindowProcedure(window);
    HookMyWindowProcedure(window);
    CallBacks().clear();
    Send(WM_SIZE);
    ASSERT_EQ(CallBacks().size(), 1u);
    EXPECT_NE(CallBacks()[0], window);
}

TEST_F(HookedWindow, SuppressedWindowsGetOnlyTheDefaultProcessing) {
    HookMyWindowProcedure(window);
    SetMessageBlock(&FirstCallBack, window);
    SuppressWindowMessages(1);
    Send(WM_SIZE);
    Send(WM_USER + 1);
    EXPECT_TRUE(Seen().empty());
    EXPECT_TRUE(CallBacks().empty());
    SuppressWindowMessages(0);
    Send(WM_USER + 1);
    EXPECT_EQ(Seen(), std::vector<UINT>{WM_USER + 1});
}

TEST_F(HookedWindow, TheSizeGripAnswersInTheCornerOnly) {
    HookMyWindowProcedure(window);
    RECT r{};
    GetWindowRect(window, &r);
    auto at = [](int x, int y) { return static_cast<LPARAM>(MAKELPARAM(x, y)); };
    EXPECT_EQ(Send(WM_NCHITTEST, 0, at(r.right - 1, r.bottom - 1)), HTBOTTOMRIGHT);
    const int grip = GetSystemMetrics(SM_CYVSCROLL);
    EXPECT_EQ(Send(WM_NCHITTEST, 0, at(r.right - grip, r.bottom - GetSystemMetrics(SM_CXVSCROLL))), HTBOTTOMRIGHT);
    EXPECT_EQ(Send(WM_NCHITTEST, 0, at(r.right - grip - 1, r.bottom - 1)), HTCLIENT);
    EXPECT_EQ(Send(WM_NCHITTEST, 0, at(r.left + 5, r.top + 5)), HTCLIENT);
}

TEST_F(HookedWindow, HookingForwardsToTheClassProcedure) {
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProcedure));
    HookMyWindowProcedure(window);
    g_subclass_saw = false;
    Send(WM_USER + 2);
    EXPECT_FALSE(g_subclass_saw) << "the host's subclass no longer sees the window's messages";
    EXPECT_EQ(Seen(), std::vector<UINT>{WM_USER + 2});
    UnhookWindowProcedure(window);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)), &ClassProcedure);
    // A window without a hook and unknown windows change nothing.
    UnhookWindowProcedure(window);
    UnregisterAccelerators(window);
    EXPECT_EQ(DefaultWindowProc(window, WM_NCHITTEST, 0, 0), DefWindowProcW(window, WM_NCHITTEST, 0, 0));
}

}  // namespace
