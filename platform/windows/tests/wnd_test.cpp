// CWnd on the window table: creation and destruction, the tree, state,
// geometry, focus, z-order, message maps with base classes, reflection,
// command UI, timers, painting, and windows used from other threads.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/paint.h"
#include "platform/propsheet.h"
#include "platform/sync.h"
#include "platform/uidriver.h"
#include "platform/wnd.h"
#include "testing/SampleDialog.h"
#include "testing/ScriptedUiDriver.h"

namespace user = platform::user;

// Readable rectangles in failure messages.
void PrintTo(const CRect& r, std::ostream* os) { *os << '(' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ')'; }

namespace {

// Stays 0 until the first test registers the message. The map entry in DerivedWnd names this
// variable and not a constant, because the number is known only at run time; it has to be set
// before a window is sent the message.
UINT g_pingMessage = 0;

// Handlers write a line to `log` as they run, so a test can check both which handler was chosen
// and in what order. Its message map is the one that DerivedWnd's map falls back to.
class BaseWnd : public CWnd {
public:
    std::vector<std::wstring> log;
    // The name may be null and is then logged as empty. The base's result is passed on, since -1
    // from this handler would make the creation fail.
    int OnCreate(LPCREATESTRUCT cs) {
        log.push_back(L"create " + std::wstring(cs->lpszName ? cs->lpszName : L""));
        return CWnd::OnCreate(cs);
    }
    void OnDestroy() { log.push_back(L"destroy"); }
    void OnCommand100() { log.push_back(L"base 100"); }
    void OnCommand101() { log.push_back(L"base 101"); }
    // Doubles wParam, so that a sender who passes 5 and gets 10 knows that the argument arrived
    // and the handler's result came back.
    LRESULT OnUser1(WPARAM w, LPARAM) {
        log.push_back(L"user1");
        return static_cast<LRESULT>(w * 2);
    }
    // The last call a window object gets. It does not delete the object, so tests can keep these
    // windows on the stack and still read `log` after the window is gone.
    void PostNcDestroy() override { log.push_back(L"post"); }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_COMMAND(100, &BaseWnd::OnCommand100)
    ON_COMMAND(101, &BaseWnd::OnCommand101)
    ON_MESSAGE(WM_USER + 1, &BaseWnd::OnUser1)
END_MESSAGE_MAP()

class DerivedWnd : public BaseWnd {
public:
    bool allowPaste = false;
    int paints = 0;
    void OnCommand100Derived() { log.push_back(L"derived 100"); }
    void OnRange(UINT id) { log.push_back(L"range " + std::to_wstring(id)); }
    // Uses lParam where OnUser1 uses wParam: 7 comes back as 8.
    LRESULT OnPing(WPARAM, LPARAM l) {
        log.push_back(L"ping");
        return l + 1;
    }
    // Runs when the state of the paste command is asked for, for a button as well as for a menu
    // item, and copies the flag at that moment. Changing `allowPaste` alone changes nothing on a
    // control until the next update.
    void OnUpdatePaste(CCmdUI* ui) { ui->Enable(allowPaste); }
    // The CPaintDC also validates the update region. Without it the window would stay invalid and
    // be asked to paint again and again, and the paint counts would mean nothing.
    void OnPaint() {
        ++paints;
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, RGB(10, 200, 30));
    }
    void OnChildClicked() { log.push_back(L"parent saw click"); }
    void OnListClick(NMHDR*, LRESULT*) { log.push_back(L"parent saw list click"); }
    // TRUE says that the background is done, so the colour a test finds in the window comes from
    // OnPaint.
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

protected:
    DECLARE_MESSAGE_MAP()
};

// Searched before BaseWnd's map. Command 100 is in both maps and ends here, while 101 is only in
// the base's. The ids 300 to 302 belong to the child controls of the reflection test, whose
// notifications arrive here unless the control keeps them.
BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
    ON_COMMAND(100, &DerivedWnd::OnCommand100Derived)
    ON_COMMAND_RANGE(200, 210, &DerivedWnd::OnRange)
    ON_REGISTERED_MESSAGE(g_pingMessage, &DerivedWnd::OnPing)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &DerivedWnd::OnUpdatePaste)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_BN_CLICKED(300, &DerivedWnd::OnChildClicked)
    ON_BN_CLICKED(301, &DerivedWnd::OnChildClicked)
    ON_NOTIFY(NM_CLICK, 302, &DerivedWnd::OnListClick)
END_MESSAGE_MAP()

// A button that takes its own clicks; the _EX form lets the parent see them too.
class SelfButton : public CButton {
public:
    bool passOn = false;
    int clicks = 0;
    // With the _EX form the result decides where the click goes: TRUE ends it at the button, FALSE
    // lets it go on to the parent's ON_BN_CLICKED entry.
    BOOL OnClicked() {
        ++clicks;
        return passOn ? FALSE : TRUE;
    }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &SelfButton::OnClicked)
END_MESSAGE_MAP()

class ThemedList : public CListCtrl {
public:
    int clicks = 0;
    void OnClick(NMHDR*, LRESULT* result) {
        ++clicks;
        *result = 0;
    }

protected:
    DECLARE_MESSAGE_MAP()
};

// The form without _EX has no way to pass the notification on, so the parent's NM_CLICK entry for
// the list is not reached.
BEGIN_MESSAGE_MAP(ThemedList, CListCtrl)
    ON_NOTIFY_REFLECT(NM_CLICK, &ThemedList::OnClick)
END_MESSAGE_MAP()

void Pump() {
    MSG msg;
    // Works through what is queued now and returns without waiting. PM_REMOVE is needed, as a
    // message left in the queue would be found again by the next peek.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace

TEST(Wnd, MessageMapsChainToTheBaseAndDerivedEntriesWin) {
    // Has to come before the window gets the message; 0 would mean that the registration failed.
    g_pingMessage = RegisterWindowMessageW(L"VeltraTestPing");
    ASSERT_NE(0u, g_pingMessage);
    DerivedWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"main", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, nullptr));
    w.SendMessage(WM_COMMAND, MAKEWPARAM(100, 0));
    w.SendMessage(WM_COMMAND, MAKEWPARAM(101, 0));
    // 205 lies within the range 200 to 210, and the handler is given the id itself.
    w.SendMessage(WM_COMMAND, MAKEWPARAM(205, 0));
    EXPECT_EQ(10, w.SendMessage(WM_USER + 1, 5));
    EXPECT_EQ(8, w.SendMessage(g_pingMessage, 0, 7));
    EXPECT_EQ((std::vector<std::wstring>{L"create main", L"derived 100", L"base 101", L"range 205", L"user1", L"ping"}), w.log);
    // Kept apart because `m_hWnd` is null after DestroyWindow, while the test still has to ask
    // about the old handle.
    HWND h = w.m_hWnd;
    EXPECT_EQ(&w, CWnd::FromHandlePermanent(h));
    w.DestroyWindow();
    EXPECT_EQ(nullptr, w.m_hWnd);
    EXPECT_FALSE(IsWindow(h));
    // The last two entries show the order: WM_DESTROY while the window still exists, then
    // PostNcDestroy after it has gone.
    EXPECT_EQ(L"post", w.log.back());
    EXPECT_EQ(L"destroy", w.log[w.log.size() - 2]);
}

TEST(Wnd, ReflectedNotificationsReachTheControlFirst) {
    DerivedWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    // Both buttons count their clicks in the same way; `passOn` makes the difference, so just
    // `shared` should show up in the parent's log.
    SelfButton own, shared;
    own.Create(L"own", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 50, 20), &parent, 300);
    shared.Create(L"shared", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 30, 50, 50), &parent, 301);
    shared.passOn = true;
    ThemedList list;
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(60, 0, 200, 100), &parent, 302);
    list.InsertColumn(0, L"c");
    list.InsertItem(0, L"row");
    // Removes the "create parent" entry, so that the log holds nothing but what the clicks bring.
    parent.log.clear();
    user::Click(parent.m_hWnd, 300);
    user::Click(parent.m_hWnd, 301);
    user::ClickListItem(parent.m_hWnd, 302, 0);
    EXPECT_EQ(1, own.clicks);
    EXPECT_EQ(1, shared.clicks);
    EXPECT_EQ(1, list.clicks);
    EXPECT_EQ(std::vector<std::wstring>{L"parent saw click"}, parent.log);  // only the one passed on
    parent.DestroyWindow();
    EXPECT_EQ(nullptr, own.m_hWnd);  // children go with their parent
}

TEST(Wnd, TreeTextStylesStateAndGeometry) {
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, L"top", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 100, 50, 400, 300,
                             nullptr, nullptr));
    CWnd child;
    // Its own WS_VISIBLE is set from the start, but `top` is created hidden, which is why the
    // child does not count as visible until `top` is shown.
    ASSERT_TRUE(child.CreateEx(WS_EX_CLIENTEDGE, WC_STATIC, L"label", WS_CHILD | WS_VISIBLE, CRect(10, 20, 110, 60), &top, 7));
    EXPECT_EQ(&top, child.GetParent());
    EXPECT_EQ(child.m_hWnd, top.GetDlgItem(7)->m_hWnd);
    EXPECT_EQ(7, child.GetDlgCtrlID());
    EXPECT_TRUE(top.IsChild(&child));
    CString text;
    child.GetWindowText(text);
    EXPECT_EQ(L"label", text);
    child.SetWindowText(L"changed");
    EXPECT_EQ(L"changed", platform::WindowText(child.m_hWnd));
    // Visible only when the parent is.
    EXPECT_FALSE(child.IsWindowVisible());
    top.ShowWindow(SW_SHOW);
    EXPECT_TRUE(child.IsWindowVisible());
    // ModifyStyle reports whether the style changed, and setting WS_DISABLED this way disables the
    // window just as EnableWindow(FALSE) would.
    EXPECT_TRUE(child.ModifyStyle(0, WS_DISABLED));
    EXPECT_FALSE(child.IsWindowEnabled());
    child.EnableWindow(TRUE);
    EXPECT_TRUE(child.IsWindowEnabled());
    // Frame: 3-pixel dialog frame and a 20-pixel caption.
    CRect wr, cr;
    top.GetWindowRect(&wr);
    top.GetClientRect(&cr);
    EXPECT_EQ(CRect(100, 50, 500, 350), wr);
    // 400 - 2 * 3 = 394 wide, and 300 - 2 * 3 - 20 = 274 high.
    EXPECT_EQ(CRect(0, 0, 394, 274), cr);
    CRect childScreen;
    child.GetWindowRect(&childScreen);
    // The client area of `top` starts at (100 + 3, 50 + 3 + 20) = (103, 73). Adding the child's
    // position (10, 20) gives (113, 93), and its size of 100 by 40 gives the other corner.
    EXPECT_EQ(CRect(113, 93, 213, 133), childScreen);
    child.GetClientRect(&cr);
    EXPECT_EQ(CRect(0, 0, 96, 36), cr);  // a client edge of 2 pixels
    CPoint p(0, 0);
    child.ClientToScreen(&p);
    // The child's client origin lies inside its edge: (113 + 2, 93 + 2).
    EXPECT_EQ(CPoint(115, 95), p);
    child.MoveWindow(0, 0, 50, 20);
    child.GetWindowRect(&childScreen);
    // MoveWindow takes coordinates of the parent's client area, so (0, 0) lands on (103, 73) on
    // the screen.
    EXPECT_EQ(CRect(103, 73, 153, 93), childScreen);
    CRect screen;
    CWnd::GetDesktopWindow()->GetWindowRect(&screen);
    EXPECT_EQ(CRect(0, 0, 1920, 1080), screen);
    WINDOWPLACEMENT placement;
    ASSERT_TRUE(GetWindowPlacement(top.m_hWnd, &placement));
    EXPECT_EQ(CRect(100, 50, 500, 350), CRect(placement.rcNormalPosition));
    EXPECT_EQ(static_cast<UINT>(SW_SHOWNORMAL), placement.showCmd);
    top.ShowWindow(SW_HIDE);
    // Without AW_HIDE the call shows the window, and the next line expects it to be visible as
    // soon as the call returns.
    AnimateWindow(top.m_hWnd, 500, AW_BLEND | AW_CENTER);
    EXPECT_TRUE(top.IsWindowVisible());
    {
        // The block releases the device context before its window is destroyed.
        CClientDC dc(&top);
        EXPECT_EQ(96, dc.GetDeviceCaps(LOGPIXELSX));
        EXPECT_EQ(24, dc.GetDeviceCaps(BITSPIXEL));
    }
    top.DestroyWindow();
}

TEST(Wnd, FocusZOrderAndTopmost) {
    CWnd a, b;
    ASSERT_TRUE(a.CreateEx(0, nullptr, L"a", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(b.CreateEx(0, nullptr, L"b", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    auto order = platform::TopLevelWindows();
    // The index in the list from front to back, so a smaller number is higher up. `order` is
    // captured by reference, and the list fetched again below is used without a new lambda.
    auto pos = [&](HWND h) { return std::find(order.begin(), order.end(), h) - order.begin(); };
    EXPECT_LT(pos(b.m_hWnd), pos(a.m_hWnd));  // the newer one is on top
    a.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
    EXPECT_TRUE(platform::IsTopmost(a.m_hWnd));
    // Raises `b` only among the windows that are not topmost, so `a` stays in front of it.
    b.BringWindowToTop();
    order = platform::TopLevelWindows();
    EXPECT_LT(pos(a.m_hWnd), pos(b.m_hWnd));  // a topmost window stays above
    CEdit e1, e2;
    e1.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 50, 20), &a, 1);
    e2.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 30, 50, 50), &a, 2);
    e1.SetFocus();
    EXPECT_EQ(e1.m_hWnd, ::GetFocus());
    // Focusing a child activates its top-level window, here `a`, although `b` was raised last.
    EXPECT_EQ(a.m_hWnd, ::GetActiveWindow());
    e2.EnableWindow(FALSE);
    e2.SetFocus();  // a disabled window takes no focus
    EXPECT_EQ(e1.m_hWnd, ::GetFocus());
    e1.EnableWindow(FALSE);  // disabling the focus window takes the focus away
    EXPECT_EQ(nullptr, ::GetFocus());
    a.DestroyWindow();
    b.DestroyWindow();
}

TEST(Wnd, CommandUiEnablesButtonsAndMenuItems) {
    DerivedWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"ui", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    CButton paste;
    paste.Create(L"Paste", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 60, 20), &w, ID_EDIT_PASTE);
    // Asks for the state of each control's command and applies it to the control. `allowPaste` is
    // still false, so the button created enabled becomes disabled.
    w.UpdateDialogControls(&w, TRUE);
    EXPECT_FALSE(paste.IsWindowEnabled());
    w.allowPaste = true;
    w.UpdateDialogControls(&w, TRUE);
    EXPECT_TRUE(paste.IsWindowEnabled());
    // Popup menus are updated before the driver sees them.
    w.allowPaste = false;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_EDIT_PASTE, L"&Paste");
    menu.AppendMenu(MF_STRING, 100, L"&Other");
    platform::ScriptedUiDriver driver;
    // Two choices are scripted, one for each TrackPopupMenu call below: first the item that will
    // be grayed, then one that can be chosen.
    driver.Menu(ID_EDIT_PASTE).Menu(100);
    // Declared after the driver, so it ends before the driver it points to is destroyed.
    platform::UiDriverScope scope(&driver);
    // With TPM_RETURNCMD the chosen id is the result, and 0 means no choice. The paste item was
    // grayed by the update just before, so the driver's choice of it is refused.
    EXPECT_EQ(0, menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &w));
    // The update changes the menu itself, so the grayed state can still be read after the menu has
    // closed.
    EXPECT_TRUE(menu.GetMenuState(ID_EDIT_PASTE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(100, menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &w));
    EXPECT_EQ(1u, driver.Problems().size());  // the grayed choice was refused
    w.DestroyWindow();
}

TEST(Wnd, MenusFromResourcesAndEditing) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(211));
    ASSERT_EQ(1, menu.GetMenuItemCount());
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(4, popup->GetMenuItemCount());
    EXPECT_EQ(0u, popup->GetMenuItemID(1));  // separator
    EXPECT_EQ(static_cast<UINT>(-1), menu.GetMenuItemID(0));  // submenu
    CString text;
    popup->GetMenuString(32817, text, MF_BYCOMMAND);
    EXPECT_EQ(L"&Copy Value", text);
    // The result is the state before the call, not the new one.
    EXPECT_EQ(static_cast<UINT>(MF_UNCHECKED), popup->CheckMenuItem(32817, MF_CHECKED));
    EXPECT_TRUE(menu.GetMenuState(32817, MF_BYCOMMAND) & MF_CHECKED);  // found in the submenu
    // Replaces the item in place: it keeps its id and is still found at position 0 on the next
    // line.
    popup->ModifyMenu(32813, MF_BYCOMMAND | MF_STRING, 32813, L"Delete From Favorites");
    popup->GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(L"Delete From Favorites", text);
    // Position 1 is the separator, which could not be found by command since its id is 0. The
    // count drops from 4 to 3.
    EXPECT_TRUE(popup->DeleteMenu(1, MF_BYPOSITION));
    EXPECT_EQ(3, popup->GetMenuItemCount());
    // -1 tells an unknown item apart from one whose former state was enabled, which is 0.
    EXPECT_EQ(static_cast<UINT>(-1), popup->EnableMenuItem(9999, MF_GRAYED));
}

TEST(Wnd, AcceleratorsSendCommands) {
    DerivedWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"keys", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    ACCEL table[] = {{FVIRTKEY | FCONTROL, 'K', 101}};
    HACCEL accel = CreateAcceleratorTableW(table, 1);
    // Built by hand and not queued. It names the key only; whether Ctrl is held is taken from the
    // keyboard state, which is what changes between the two calls below.
    MSG msg{w.m_hWnd, WM_KEYDOWN, 'K', 0, 0, {0, 0}};
    EXPECT_EQ(0, TranslateAcceleratorW(w.m_hWnd, accel, &msg));  // without Ctrl
    platform::SetKeyDown(VK_CONTROL, true);
    EXPECT_EQ(1, TranslateAcceleratorW(w.m_hWnd, accel, &msg));
    // The key state outlives this window. Left down, Ctrl would change how later key messages are
    // read.
    platform::SetKeyDown(VK_CONTROL, false);
    // Command 101 has no entry in DerivedWnd, so the accelerator's command goes through the same
    // fallback to the base as a sent one.
    EXPECT_EQ(L"base 101", w.log.back());
    DestroyAcceleratorTable(accel);
    w.DestroyWindow();
}

namespace {
class TimerWnd : public CWnd {
public:
    int ticks = 0;
    void OnTimer(UINT_PTR id) {
        // Counts only the timer that the test set, so another timer's message could not end the
        // wait early.
        if (id == 5) ++ticks;
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TimerWnd, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()
}  // namespace

TEST(Wnd, TimersArriveThroughTheQueue) {
    TimerWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"t", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(5u, w.SetTimer(5, 10));
    // Bounded wait for the first tick.
    for (int i = 0; i < 500 && w.ticks == 0; ++i) {
        // At most 20 ms a round, so 500 rounds give up after about 10 seconds. The wait alone
        // delivers nothing: the tick counts once Pump has taken the message out and dispatched it.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        Pump();
    }
    // Not exactly 1, because a slow machine may see more than one tick.
    EXPECT_GE(w.ticks, 1);
    EXPECT_TRUE(w.KillTimer(5));
    w.DestroyWindow();
}

TEST(Wnd, InvalidateAndUpdateWindowPaintThroughTheDrawingLayer) {
    DerivedWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"paint", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr));
    w.UpdateWindow();
    // Remembered instead of assumed to be 1, since showing the window may have painted it before.
    // The checks below count from here.
    int first = w.paints;
    EXPECT_GE(first, 1);
    w.UpdateWindow();  // nothing invalid: no paint
    EXPECT_EQ(first, w.paints);
    w.Invalidate();
    // Paints at once, without the message loop, because Invalidate has just marked the whole
    // client area.
    w.UpdateWindow();
    EXPECT_EQ(first + 1, w.paints);
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(w.m_hWnd, &image));
    EXPECT_EQ(CSize(40, 30), image.GetSize());
    // The middle of the 40 by 30 window has the colour that OnPaint fills with, so the image comes
    // from the window's own painting.
    EXPECT_EQ(RGB(10, 200, 30), image.GetPixel(20, 15));
    w.DestroyWindow();
}

TEST(Wnd, ModelessDialogOwnedByOneThreadIsMessagedFromAnother) {
    std::promise<HWND> made;
    std::promise<void> done;
    // Written by the owner thread and read here without a lock. That holds because `ownerThread`
    // is set before `made` is fulfilled and `log` is read only after the join.
    DWORD ownerThread = 0;
    std::vector<std::wstring> log;
    std::thread owner([&] {
        ownerThread = GetCurrentThreadId();
        // Lives on the thread that creates it, so its window belongs to that thread, and so does
        // the loop below that answers messages sent from outside.
        CSampleDialog dialog;
        if (!dialog.Create(IDD_SAMPLE)) {
            // The future has to be fulfilled on failure too, or the test thread would wait without
            // end.
            made.set_value(nullptr);
            return;
        }
        made.set_value(dialog.m_hWnd);
        MSG msg;
        // Ends at WM_QUIT, for which GetMessageW returns 0, and also at an error, -1. While it
        // waits here, messages sent by the test thread are run.
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (!IsDialogMessageW(dialog.m_hWnd, &msg)) DispatchMessageW(&msg);
        }
        log = dialog.log;
        dialog.DestroyWindow();
    });
    HWND dialog = made.get_future().get();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(ownerThread, GetWindowThreadProcessId(dialog, nullptr));
    // Sent messages run on the owner thread; the sender waits for the result.
    HWND name = GetDlgItem(dialog, IDC_NAME_EDIT);
    EXPECT_TRUE(SetWindowTextW(name, L"from afar"));
    wchar_t buffer[64];
    // "from afar" has 9 characters. The text crosses threads both ways, set and read by a thread
    // that does not own the edit control.
    EXPECT_EQ(9, GetWindowTextW(name, buffer, 64));
    EXPECT_STREQ(L"from afar", buffer);
    // The same message that a click on the add button sends to its dialog, here sent from the
    // other thread.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_ADD_BUTTON, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_ADD_BUTTON)));
    EXPECT_FALSE(DestroyWindow(dialog));  // only its owner thread may destroy it
    // The one way out of the owner's loop: the dialog cannot be destroyed from here, so its thread
    // is told to stop and destroys the dialog itself.
    EXPECT_TRUE(PostThreadMessageW(ownerThread, WM_QUIT, 0, 0));
    owner.join();
    // Compares at most the first entry. With an empty log the range is empty, and the test fails
    // on the comparison instead of reading past the end.
    EXPECT_EQ(std::vector<std::wstring>{L"add"}, std::vector<std::wstring>(log.begin(), log.begin() + std::min<size_t>(1, log.size())));
    EXPECT_FALSE(IsWindow(dialog));
}

// A visible child that goes, hidden or destroyed, leaves its parent to be
// painted again where it stood; a hidden one that is destroyed changes
// nothing on the screen.
TEST(Wnd, AChildThatGoesHasItsParentPaintedAgain) {
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, L"top", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "hidden");
        CWnd child;
        ASSERT_TRUE(child.CreateEx(0, WC_EDIT, L"x", WS_CHILD | WS_VISIBLE, CRect(5, 5, 60, 25), &top, 7));
        // Creating the child may already have left something to paint. With that cleared, an
        // update region found below can only come from the child's going.
        top.ValidateRect(nullptr);
        if (destroy) child.DestroyWindow();
        else child.ShowWindow(SW_HIDE);
        // With a null rectangle the call just tells whether there is anything to paint, and FALSE
        // keeps it from erasing.
        EXPECT_TRUE(::GetUpdateRect(top.m_hWnd, nullptr, FALSE));
        if (!destroy) {
            // Clears what the hiding left behind before the hidden child is destroyed, the case
            // that must add nothing.
            top.ValidateRect(nullptr);
            child.DestroyWindow();
            EXPECT_FALSE(::GetUpdateRect(top.m_hWnd, nullptr, FALSE));
        }
    }
    top.DestroyWindow();
}

// A window that goes ends the capture that it or a child of it holds (else
// every later press of the thread would be sent to a window that is no
// more); another window's going leaves the capture where it is.
TEST(Wnd, TheCaptureEndsWithItsWindow) {
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, L"other", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    for (const bool byChild : {false, true}) {
        SCOPED_TRACE(byChild ? "a child holds it" : "the window holds it");
        // Made anew in each round, because the round ends by destroying the window.
        CWnd top, child;
        ASSERT_TRUE(top.CreateEx(0, nullptr, L"top", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
        ASSERT_TRUE(child.CreateEx(0, WC_EDIT, L"x", WS_CHILD | WS_VISIBLE, CRect(5, 5, 60, 25), &top, 7));
        ::SetCapture(byChild ? child.m_hWnd : top.m_hWnd);
        // In the second round the destroyed window is not the holder itself but its parent.
        top.DestroyWindow();
        EXPECT_EQ(::GetCapture(), nullptr);
    }
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, L"top", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    ::SetCapture(other.m_hWnd);
    top.DestroyWindow();
    // The counterpart to the loop: `other` holds the capture and is still alive, so it keeps it.
    EXPECT_EQ(::GetCapture(), other.m_hWnd);
    ::ReleaseCapture();
    other.DestroyWindow();
}

TEST(Wnd, MenuBarsBelongToTopLevelWindows) {
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(211));
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, L"top", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, WC_STATIC, L"", WS_CHILD, CRect(0, 0, 10, 10), &top, 5));
    EXPECT_EQ(nullptr, top.GetMenu());
    EXPECT_TRUE(top.SetMenu(&bar));
    ASSERT_NE(nullptr, top.GetMenu());
    // Handles are compared, since GetMenu may answer with another CMenu object for the same menu.
    EXPECT_EQ(bar.m_hMenu, top.GetMenu()->m_hMenu);
    EXPECT_EQ(L"&ListMenu", [&] {
        CString text;
        top.GetMenu()->GetMenuString(0, text, MF_BYPOSITION);
        return std::wstring(text.GetString());
    }());
    // Drawing the bar again repaints the window.
    top.ValidateRect(nullptr);
    top.DrawMenuBar();
    EXPECT_TRUE(::GetUpdateRect(top.m_hWnd, nullptr, FALSE));
    // A child window has no menu bar (its menu handle is its id).
    EXPECT_FALSE(child.SetMenu(&bar));
    EXPECT_EQ(nullptr, child.GetMenu());
    // Takes the bar off without destroying the menu, which `framed` is given below.
    EXPECT_TRUE(top.SetMenu(nullptr));
    EXPECT_EQ(nullptr, top.GetMenu());
    // A top-level window made with a menu handle has it as its bar.
    CWnd framed;
    // The last argument is read by the kind of window: a menu handle for a top-level window, the
    // control id for a child.
    ASSERT_TRUE(framed.CreateEx(0, nullptr, L"framed", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, bar.m_hMenu));
    ASSERT_NE(nullptr, framed.GetMenu());
    EXPECT_EQ(bar.m_hMenu, framed.GetMenu()->m_hMenu);
    framed.DestroyWindow();
    child.DestroyWindow();
    top.DestroyWindow();
}

namespace {

// Creation by class needs a constructor without arguments, so the template number is fixed in it.
class CRunPage : public CPropertyPage {
    DECLARE_DYNCREATE(CRunPage)
    CRunPage() : CPropertyPage(1) {}
};
IMPLEMENT_DYNCREATE(CRunPage, CPropertyPage)

class CPlainRecord : public CObject {
    // Gives the class its name and its place in the hierarchy, but no way to create an object.
    DECLARE_DYNAMIC(CPlainRecord)
};
IMPLEMENT_DYNAMIC(CPlainRecord, CObject)

}  // namespace

TEST(RuntimeClass, KindsNamesAndCreationByClass) {
    CRunPage page;
    CPlainRecord record;
    CButton button;
    struct Case {
        const CObject* object;
        const CRuntimeClass* cls;
        bool kind;
    };
    // The page is of each kind up its chain of bases: CPropertyPage, CDialog, CWnd, CObject. The
    // false cases are classes beside that chain, such as CPropertySheet, or below the object's own
    // class, such as CWnd for the record.
    const Case cases[] = {
        {&page, RUNTIME_CLASS(CRunPage), true},      {&page, RUNTIME_CLASS(CPropertyPage), true},
        {&page, RUNTIME_CLASS(CDialog), true},       {&page, RUNTIME_CLASS(CWnd), true},
        {&page, RUNTIME_CLASS(CObject), true},       {&page, RUNTIME_CLASS(CPlainRecord), false},
        {&page, RUNTIME_CLASS(CPropertySheet), false}, {&record, RUNTIME_CLASS(CObject), true},
        {&record, RUNTIME_CLASS(CWnd), false},       {&button, RUNTIME_CLASS(CWnd), true},
        {&button, RUNTIME_CLASS(CDialog), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kind, c.object->IsKindOf(c.cls) != FALSE)
            << c.object->GetRuntimeClass()->m_lpszClassName << " of " << c.cls->m_lpszClassName;
    EXPECT_STREQ("CRunPage", page.GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(static_cast<int>(sizeof(CRunPage)), RUNTIME_CLASS(CRunPage)->m_nObjectSize);
    // A creatable class makes objects of itself; a dynamic one cannot.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CRunPage)->CreateObject());
    ASSERT_NE(nullptr, made);
    // The runtime class is the page's own and not that of a base, although the object comes back
    // as a CObject pointer.
    EXPECT_EQ(RUNTIME_CLASS(CRunPage), made->GetRuntimeClass());
    EXPECT_NE(nullptr, dynamic_cast<CRunPage*>(made.get()));
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CPlainRecord)->CreateObject());
}

TEST(Wnd, WindowsOfAThreadThatEndsAreReleased) {
    // Objects that outlive the thread that made their windows.
    auto* wnd = new BaseWnd;
    CWnd mine;  // a window of this thread, made afterwards, may reuse nothing of theirs
    HWND top = nullptr, child = nullptr, raw = nullptr;
    // Leaves three windows open when it ends: one with a CWnd object, a child of it, and a
    // top-level window without an object. None of them is destroyed explicitly, so the end of the
    // thread has to do it.
    std::thread maker([&] {
        if (!wnd->CreateEx(0, nullptr, L"left open", WS_POPUP | WS_CAPTION, 0, 0, 100, 80, nullptr, nullptr)) return;
        top = wnd->m_hWnd;
        child = CreateWindowExW(0, WC_EDIT, L"text", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, top,
                                reinterpret_cast<HMENU>(3), nullptr, nullptr);
        raw = CreateWindowExW(0, WC_STATIC, L"raw", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        CWnd::FromHandle(child);  // a temporary object too
    });
    // The clean-up belongs to the end of the thread, so the checks below are valid only after the
    // join.
    maker.join();
    ASSERT_NE(nullptr, top);
    ASSERT_NE(nullptr, child);
    ASSERT_NE(nullptr, raw);
    // A new window made after the others have gone must not bring one of their handles back to
    // life, which the loop below would notice.
    ASSERT_TRUE(mine.CreateEx(0, nullptr, L"mine", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    for (HWND h : {top, child, raw}) {
        EXPECT_FALSE(IsWindow(h));
        wchar_t buffer[16] = L"x";
        EXPECT_EQ(0, GetWindowTextW(h, buffer, 16));
        EXPECT_EQ(0, GetWindowLongPtrW(h, GWL_STYLE));
        // The child had a temporary object on the ended thread; that must not be found for the
        // dead handle either.
        EXPECT_EQ(nullptr, CWnd::FromHandle(h));
        EXPECT_EQ(nullptr, GetParent(h));
    }
    auto tops = platform::TopLevelWindows();
    EXPECT_EQ(tops.end(), std::find(tops.begin(), tops.end(), top));
    EXPECT_EQ(tops.end(), std::find(tops.begin(), tops.end(), raw));
    // The CWnd learnt that its window is gone.
    EXPECT_EQ(nullptr, wnd->m_hWnd);
    ASSERT_FALSE(wnd->log.empty());
    // The object was told in the usual way, through PostNcDestroy, although the destruction began
    // with the thread's end and not with DestroyWindow.
    EXPECT_EQ(L"post", wnd->log.back());
    delete wnd;
    mine.DestroyWindow();
}

TEST(Wnd, OwnerLinksToWindowsOfAnEndedThreadAreCut) {
    HWND owner = nullptr;
    std::promise<HWND> made;
    std::promise<void> owned;
    std::thread maker([&] {
        made.set_value(CreateWindowExW(0, WC_STATIC, L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
        // Keeps the thread, and with it the owner window, alive until the popup has been linked to
        // it.
        owned.get_future().wait();
    });
    owner = made.get_future().get();
    ASSERT_NE(nullptr, owner);
    CWnd popup;
    // For a WS_POPUP window the parent argument names the owner, here a window of another thread.
    ASSERT_TRUE(popup.CreateEx(0, nullptr, L"popup", WS_POPUP, 0, 0, 10, 10, owner, nullptr));
    EXPECT_EQ(owner, ::GetWindow(popup.m_hWnd, GW_OWNER));
    owned.set_value();
    maker.join();
    EXPECT_FALSE(IsWindow(owner));
    // Unlike a call of DestroyWindow on the owner, which takes the owned windows along, the end of
    // the owner's thread only cuts the link, since the popup belongs to this thread.
    EXPECT_TRUE(IsWindow(popup.m_hWnd));
    EXPECT_EQ(nullptr, ::GetWindow(popup.m_hWnd, GW_OWNER));
    popup.DestroyWindow();
}

// Windows of a class that writes down their WM_DESTROY and WM_NCDESTROY by
// their texts.
std::vector<std::wstring> g_destroyLog;

// Reads the text before passing the message on, as the window still has its text at both messages.
// Texts rather than handles make the expected order readable in the tests.
LRESULT CALLBACK DestroyLoggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY || message == WM_NCDESTROY) {
        wchar_t text[32] = L"";
        GetWindowTextW(hwnd, text, 32);
        g_destroyLog.push_back((message == WM_DESTROY ? L"destroy " : L"nc ") + std::wstring(text));
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A window that goes takes its children with it, WM_DESTROY from the parent
// down and WM_NCDESTROY from the children up, each in the children's order,
// and first the top-level windows it owns, whether it is a top-level window
// or a child and whether it was made their owner at their creation or later.
TEST(Wnd, ADestroyedWindowTakesItsChildrenAndItsOwnedWindowsInOrder) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = DestroyLoggingProc;
    cls.lpszClassName = L"DestroyLogging";
    ASSERT_TRUE(RegisterClassW(&cls));
    auto make = [](const wchar_t* text, DWORD style, HWND parent) {
        return CreateWindowExW(0, L"DestroyLogging", text, style, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
    };
    g_destroyLog.clear();
    HWND top = make(L"top", WS_POPUP, nullptr);
    HWND a = make(L"a", WS_CHILD, top);
    // The tree is `top` with the children a, b and c, and `a` with the children a1 and a2.
    HWND a1 = make(L"a1", WS_CHILD, a);
    HWND a2 = make(L"a2", WS_CHILD, a);
    HWND b = make(L"b", WS_CHILD, top);
    HWND c = make(L"c", WS_CHILD, top);
    for (HWND h : {top, a, a1, a2, b, c}) ASSERT_NE(nullptr, h);
    // Owned by a child from creation; owned by a child through SetOwner;
    // owned by `b` and given to `top` afterwards; owned by another window.
    HWND byChild = make(L"by a1", WS_POPUP, a1);
    HWND later = make(L"later", WS_POPUP, nullptr);
    HWND moved = make(L"moved", WS_POPUP, nullptr);
    HWND other = make(L"other", WS_POPUP, nullptr);
    HWND otherOwned = make(L"other owned", WS_POPUP, other);
    for (HWND h : {byChild, later, moved, other, otherOwned}) ASSERT_NE(nullptr, h);
    CWnd::FromHandle(later)->SetOwner(CWnd::FromHandle(c));
    CWnd::FromHandle(moved)->SetOwner(CWnd::FromHandle(b));
    // The second SetOwner must also take the window off `b`; a link left there would make it go
    // when `b` is destroyed below.
    CWnd::FromHandle(moved)->SetOwner(CWnd::FromHandle(top));
    EXPECT_EQ(a1, ::GetWindow(byChild, GW_OWNER));
    EXPECT_EQ(c, ::GetWindow(later, GW_OWNER));

    // A child alone: the window it owns goes before it.
    ASSERT_TRUE(DestroyWindow(a1));
    // The owned window goes completely, with both of its messages, before a1 gets its first one.
    EXPECT_EQ((std::vector<std::wstring>{L"destroy by a1", L"nc by a1", L"destroy a1", L"nc a1"}), g_destroyLog);
    EXPECT_FALSE(IsWindow(byChild));
    // `b` owns nothing any more: only it goes.
    g_destroyLog.clear();
    ASSERT_TRUE(DestroyWindow(b));
    EXPECT_EQ((std::vector<std::wstring>{L"destroy b", L"nc b"}), g_destroyLog);
    EXPECT_TRUE(IsWindow(moved));

    g_destroyLog.clear();
    ASSERT_TRUE(DestroyWindow(c));
    // An owner given later through SetOwner counts the same as one given at creation.
    EXPECT_EQ((std::vector<std::wstring>{L"destroy later", L"nc later", L"destroy c", L"nc c"}), g_destroyLog);

    // The tree, with the window `top` owns first.
    HWND d = make(L"d", WS_CHILD, top);
    ASSERT_NE(nullptr, d);
    g_destroyLog.clear();
    ASSERT_TRUE(DestroyWindow(top));
    // What is left is `top` with a, which still holds a2, and the new d. The owned window goes
    // first. Then WM_DESTROY runs from the top down: top, a, a2, d. WM_NCDESTROY follows with
    // children before parents: a2, a, d, top.
    EXPECT_EQ((std::vector<std::wstring>{L"destroy moved", L"nc moved", L"destroy top", L"destroy a", L"destroy a2",
                                         L"destroy d", L"nc a2", L"nc a", L"nc d", L"nc top"}),
              g_destroyLog);
    for (HWND h : {top, a, a2, d, moved}) EXPECT_FALSE(IsWindow(h));
    // Neither a child of `top` nor owned by it, so it survives together with the window it owns.
    EXPECT_TRUE(IsWindow(other));
    EXPECT_TRUE(IsWindow(otherOwned));
    g_destroyLog.clear();
    ASSERT_TRUE(DestroyWindow(other));
    EXPECT_EQ((std::vector<std::wstring>{L"destroy other owned", L"nc other owned", L"destroy other", L"nc other"}),
              g_destroyLog);
}

// The texts of a window's children walked with GW_HWNDNEXT from GW_CHILD;
// the walk back from GW_HWNDLAST with GW_HWNDPREV must give the same order.
std::vector<std::wstring> ChildTexts(HWND parent) {
    // Reads up to 15 characters, enough for the short texts that tell the children apart.
    auto text = [](HWND h) {
        wchar_t buffer[16] = L"";
        GetWindowTextW(h, buffer, 16);
        return std::wstring(buffer);
    };
    std::vector<std::wstring> forwards, backwards;
    HWND first = ::GetWindow(parent, GW_CHILD);
    for (HWND h = first; h; h = ::GetWindow(h, GW_HWNDNEXT)) forwards.push_back(text(h));
    // Without children there is no sibling to ask for the last one; both lists stay empty and
    // equal.
    if (first)
        for (HWND h = ::GetWindow(first, GW_HWNDLAST); h; h = ::GetWindow(h, GW_HWNDPREV)) backwards.push_back(text(h));
    std::reverse(backwards.begin(), backwards.end());
    // Checks the links in both directions on each call, so a change that mended only the forward
    // links would show up here.
    EXPECT_EQ(forwards, backwards);
    return forwards;
}

// Walks over a window's children follow every change of their order:
// creation, z-order moves, a child given to another parent and back, and
// destruction.
TEST(Wnd, SiblingWalksFollowTheChildrensOrderThroughChanges) {
    using Texts = std::vector<std::wstring>;
    HWND top = CreateWindowExW(0, L"AfxWnd", L"top", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND other = CreateWindowExW(0, L"AfxWnd", L"other", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, top);
    ASSERT_NE(nullptr, other);
    std::vector<HWND> c;
    for (const wchar_t* t : {L"a", L"b", L"c", L"d"}) {
        c.push_back(CreateWindowExW(0, WC_STATIC, t, WS_CHILD, 0, 0, 10, 10, top, nullptr, nullptr, nullptr));
        ASSERT_NE(nullptr, c.back());
        // A new child goes to the end: the one before it is the child made just before, and the
        // first has none.
        EXPECT_EQ(c.size() > 1 ? c[c.size() - 2] : nullptr, ::GetWindow(c.back(), GW_HWNDPREV));
    }
    EXPECT_EQ((Texts{L"a", L"b", L"c", L"d"}), ChildTexts(top));
    // The vector keeps the order of creation, so c[0] is "a" throughout, wherever the window
    // stands among its siblings.
    SetWindowPos(c[0], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ((Texts{L"b", L"c", L"d", L"a"}), ChildTexts(top));
    // The second argument is the window to stand behind: "d" moves to just after "b".
    SetWindowPos(c[3], c[1], 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ((Texts{L"b", L"d", L"c", L"a"}), ChildTexts(top));
    BringWindowToTop(c[2]);
    EXPECT_EQ((Texts{L"c", L"b", L"d", L"a"}), ChildTexts(top));
    // The old siblings close the gap, and "b", alone under its new parent, must not keep a link to
    // "d", its former neighbour.
    SetParent(c[1], other);
    EXPECT_EQ((Texts{L"c", L"d", L"a"}), ChildTexts(top));
    EXPECT_EQ((Texts{L"b"}), ChildTexts(other));
    EXPECT_EQ(nullptr, ::GetWindow(c[1], GW_HWNDNEXT));
    SetParent(c[1], top);
    // A child that comes back joins at the end, not at its old place between "c" and "d".
    EXPECT_EQ((Texts{L"c", L"d", L"a", L"b"}), ChildTexts(top));
    DestroyWindow(c[3]);
    EXPECT_EQ((Texts{L"c", L"a", L"b"}), ChildTexts(top));
    // Destroying "d" joins its neighbours: "c" is now followed directly by "a".
    EXPECT_EQ(c[0], ::GetWindow(c[2], GW_HWNDNEXT));
    EXPECT_EQ(nullptr, ::GetWindow(c[3], GW_HWNDNEXT));
    DestroyWindow(top);
    DestroyWindow(other);
}

TEST(Wnd, FontsAndIconsAreKeptPerWindowAndFontsChangeTheText) {
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, L"top", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, nullptr, nullptr));
    CWnd label;
    ASSERT_TRUE(label.CreateEx(0, WC_STATIC, L"MMMM", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 60), &top, 4));
    CFont big;
    // The size is in tenths of a point, so 240 means 24 points.
    big.CreatePointFont(240, L"Arial");
    CBitmap before, after;
    ASSERT_TRUE(platform::RenderWindow(label.m_hWnd, &before));
    label.SetFont(&big);
    ASSERT_NE(nullptr, label.GetFont());
    // The handles are compared because GetFont may return a different CFont object for the same
    // font.
    EXPECT_EQ(big.m_hObject, label.GetFont()->m_hObject);
    ASSERT_TRUE(platform::RenderWindow(label.m_hWnd, &after));
    // The larger font covers more of the label.
    auto dark = [](const CBitmap& b) {
        // Counts the pixels of the 200 by 60 label whose red part is below 100, which picks out
        // the dark text and skips the light background and the paler edges of the letters.
        int n = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x) n += GetRValue(b.GetPixel(x, y)) < 100;
        return n;
    };
    EXPECT_GT(dark(after), 3 * dark(before));
    // Icons: the big and the small one apart; each set gives the one before.
    HICON one = reinterpret_cast<HICON>(static_cast<uintptr_t>(0x51)), two = reinterpret_cast<HICON>(static_cast<uintptr_t>(0x52));
    // TRUE stands for the big icon and FALSE for the small one. The handles are plain numbers,
    // enough here because the test checks only that they are stored and given back.
    EXPECT_EQ(nullptr, top.SetIcon(one, TRUE));
    EXPECT_EQ(nullptr, top.SetIcon(two, FALSE));
    EXPECT_EQ(one, top.GetIcon(TRUE));
    EXPECT_EQ(two, top.GetIcon(FALSE));
    // Returns the former big icon; the small one is already `two` and plays no part in it.
    EXPECT_EQ(one, top.SetIcon(two, TRUE));
    EXPECT_EQ(two, top.GetIcon(TRUE));
    top.DestroyWindow();
}
