// Popup menus that a person works: TrackPopupMenu on the desktop without a
// UI driver shows the menu in a menu window and runs the menu loop on the
// calling thread until an item is chosen or the menu is dismissed. The same
// loop runs a window's menu bar, in its frame or in the view of its client
// area that shows it (SetFrameMenuBarView): a press on a bar item,
// Alt+mnemonic, Alt alone or F10 start it (see TrackMenuBar below).
//
// The loop holds the capture on the menu's first window, so every pointer
// message of the thread comes to it wherever the pointer is; keys come to
// the loop whichever window has the focus. WM_CANCELMODE posted to any
// window of the thread dismisses the menu. A submenu opens in a window of its
// own beside its item. Moving over an item highlights it (and opens its
// submenu), moving off the menu leaves the deepest level without highlight; releasing a button over an enabled command chooses it; a press
// outside every menu window, Escape at the first level, Alt or the end of
// the owner dismisses the menu. Up and Down move between the items that can
// be chosen, Right and Enter open a submenu, Left and Escape close one, Enter
// chooses, and an item's mnemonic letter chooses (or opens) it.
#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ctrlconst.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/rect.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "platform/winconst.h"
#include "uidriver_desktop.h"
#include "winapi_impl.h"

namespace platform::ui {

namespace {

constexpr LPCWSTR kMenuClass = L"#32768";
constexpr int kCheckColumn = 20;  // the check mark's column, left of the text
constexpr int kArrowColumn = 20;  // the submenu arrow's column, right of the text
constexpr int kAcceleratorGap = 16;
constexpr int kSeparatorHeight = 7;
// The pointer messages of the client area and of the frame.
constexpr UINT kFirstMouseMessage = 0x0200, kLastMouseMessage = 0x020E;
constexpr UINT kFirstFrameMouseMessage = 0x00A0, kLastFrameMouseMessage = 0x00A9;
constexpr UINT kFrameLeftDown = 0x00A1, kFrameRightDown = 0x00A4, kFrameMiddleDown = 0x00A7;

// One open level of the menu: its window and items.
struct Level {
    HMENU menu = nullptr;
    HWND window = nullptr;
    std::vector<MenuItemInfo> items;
    std::vector<RECT> rects;  // client rectangles of the items
    int hot = -1;             // the highlighted item, -1 for none
    int textHeight = 13;
};

bool IsSeparator(const MenuItemInfo& item) { return (item.flags & MF_SEPARATOR) != 0; }
bool IsEnabled(const MenuItemInfo& item) { return !(item.flags & (MF_GRAYED | MF_DISABLED)); }
bool HasSubmenu(const MenuItemInfo& item) { return (item.flags & MF_POPUP) != 0; }

// The label and the accelerator text after a tab.
void SplitText(const std::wstring& text, std::wstring* label, std::wstring* accelerator) {
    const size_t tab = text.find(L'\t');
    *label = text.substr(0, tab);
    *accelerator = tab == std::wstring::npos ? std::wstring() : text.substr(tab + 1);
}


void PaintLevel(HWND hwnd, Level& level) {
    PaintScope paint(hwnd);
    if (!paint.ok()) return;
    CDC& dc = paint.dc();
    const RECT client = paint.client();
    dc.FillSolidRect(&client, GetSysColor(COLOR_MENU));
    CFont* old = dc.SelectObject(MenuFont());
    dc.SetBkMode(TRANSPARENT);
    for (size_t i = 0; i < level.items.size(); ++i) {
        const MenuItemInfo& item = level.items[i];
        RECT r = level.rects[i];
        if (IsSeparator(item)) {
            const int y = (r.top + r.bottom) / 2;
            dc.FillSolidRect(r.left + 2, y - 1, r.right - r.left - 4, 1, GetSysColor(COLOR_BTNSHADOW));
            dc.FillSolidRect(r.left + 2, y, r.right - r.left - 4, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
            continue;
        }
        const bool hot = static_cast<int>(i) == level.hot;
        if (hot) dc.FillSolidRect(&r, GetSysColor(COLOR_HIGHLIGHT));
        const COLORREF ink = !IsEnabled(item) ? GetSysColor(COLOR_GRAYTEXT)
                             : hot            ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                              : GetSysColor(COLOR_MENUTEXT);
        std::wstring label, accelerator;
        SplitText(item.text, &label, &accelerator);
        RECT text{r.left + kCheckColumn, r.top, r.right - kArrowColumn, r.bottom};
        DrawMenuText(dc, label, text, ink, DT_LEFT);
        if (!accelerator.empty()) dc.DrawText(accelerator.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
        CPen pen(PS_SOLID, 1, ink);
        CPen* oldPen = dc.SelectObject(&pen);
        const int middle = (r.top + r.bottom) / 2;
        if (item.flags & MF_CHECKED) {
            // A tick in the check column.
            const int x = r.left + 6;
            for (int d = 0; d < 2; ++d) {
                dc.MoveTo(x, middle - 1 + d);
                dc.LineTo(x + 3, middle + 2 + d);
                dc.LineTo(x + 9, middle - 4 + d);
            }
        }
        if (HasSubmenu(item)) {
            // A small triangle pointing right.
            const int x = r.right - kArrowColumn + 8;
            for (int k = 0; k < 4; ++k) {
                dc.MoveTo(x + k, middle - 3 + k);
                dc.LineTo(x + k, middle + 4 - k);
            }
        }
        dc.SelectObject(oldPen);
    }
    dc.SelectObject(old);
}

LRESULT CALLBACK MenuWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* level = reinterpret_cast<Level*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
        case WM_PAINT:
            if (level) {
                PaintLevel(hwnd, *level);
                return 0;
            }
            break;
        case WM_ERASEBKGND: return 1;
        default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterMenuClass() {
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSW cls{};
        cls.lpfnWndProc = &MenuWindowProc;
        cls.lpszClassName = kMenuClass;
        RegisterClassW(&cls);
    });
}

class MenuLoop {
public:
    MenuLoop(HWND owner, UINT flags) : owner_(owner), flags_(flags) {}
    ~MenuLoop() {
        while (!levels_.empty()) CloseDeepest();
    }

    UINT Run(HMENU menu, int x, int y) {
        if (!Open(menu, POINT{x, y}, nullptr)) return 0;
        capture_ = levels_[0]->window;
        Loop();
        return chosen_;
    }

    // The menu bar `bar` of the owner, its item `item` opened (its popup's
    // first item highlighted when `keyboard`) or, for -1, the first bar item
    // highlighted (keyboard mode).
    UINT RunBar(HMENU bar, int item, bool keyboard) {
        bar_ = bar;
        barItems_ = DescribeMenu(bar);
        if (barItems_.empty() || !owner_) return 0;
        capture_ = owner_;
        SendMessageW(owner_, WM_ENTERMENULOOP, FALSE, 0);
        SendMessageW(owner_, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
        if (item >= 0 && item < static_cast<int>(barItems_.size())) {
            dropped_ = true;
            OpenBarItem(item, keyboard);
            if (!HasSubmenu(barItems_[static_cast<size_t>(item)])) ChooseBarItem();
        } else {
            SetBarHot(0);
        }
        if (!done_) Loop();
        CloseAll();
        SetBarHot(-1);
        if (IsWindow(owner_)) {
            SendMessageW(owner_, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
            SendMessageW(owner_, WM_EXITMENULOOP, FALSE, 0);
        }
        return chosen_;
    }

private:
    void Loop() {
        SetCapture(capture_);
        while (!done_) {
            MSG msg;
            const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
            if (got <= 0) {
                // The thread is asked to end: the request stays for the outer loop.
                if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            Handle(msg);
            if (owner_ && !IsWindow(owner_)) break;
            if (!bar_ && (levels_.empty() || !IsWindow(levels_[0]->window))) break;
            if (GetCapture() != capture_ && !done_) break;  // the capture was taken away
        }
        if (IsWindow(capture_) && GetCapture() == capture_) ReleaseCapture();
    }

    void CloseAll() {
        while (!levels_.empty()) CloseDeepest();
    }

    // ---- the menu bar ----

    // Highlights bar item `index` (-1: none) and tells the owner.
    void SetBarHot(int index) {
        if (barHot_ == index) return;
        barHot_ = index;
        {
            std::lock_guard<std::recursive_mutex> lock(TreeLock());
            if (Window* w = Find(owner_)) w->menuBarHot = index;
        }
        // The frame's bar, or the view in the client area that shows it.
        const HWND painted = MenuBarPlaceOf(owner_).painted;
        InvalidateRect(painted ? painted : owner_, nullptr, FALSE);
        if (index < 0) return;
        const MenuItemInfo& item = barItems_[static_cast<size_t>(index)];
        const UINT flags = MF_HILITE | (item.flags & (MF_POPUP | MF_GRAYED | MF_DISABLED));
        SendMessageW(owner_, WM_MENUSELECT, MAKEWPARAM(HasSubmenu(item) ? index : item.id, flags),
                     reinterpret_cast<LPARAM>(bar_));
    }

    // Highlights bar item `index` and opens its popup under it (an enabled
    // popup only; the owner prepares it first).
    void OpenBarItem(int index, bool selectFirst) {
        CloseAll();
        SetBarHot(index);
        const MenuItemInfo& item = barItems_[static_cast<size_t>(index)];
        if (!HasSubmenu(item) || !IsEnabled(item)) return;
        CMenu* bar = CMenu::FromHandle(bar_);
        CMenu* sub = bar ? bar->GetSubMenu(index) : nullptr;
        const std::vector<RECT> rects = MenuBarScreenRects(owner_);
        if (!sub || index >= static_cast<int>(rects.size())) return;
        const RECT r = rects[static_cast<size_t>(index)];
        SendMessageW(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub->m_hMenu), MAKELPARAM(index, FALSE));
        if (done_ || !IsWindow(owner_)) return;
        if (Open(sub->m_hMenu, POINT{r.left, r.bottom}, nullptr) && selectFirst) Step(0, +1);
    }

    // Chooses the highlighted bar item: a command ends the loop, a popup opens.
    void ChooseBarItem() {
        if (barHot_ < 0) return;
        const MenuItemInfo& item = barItems_[static_cast<size_t>(barHot_)];
        if (!IsEnabled(item)) return;
        if (!HasSubmenu(item)) {
            chosen_ = item.id;
            done_ = true;
            return;
        }
        dropped_ = true;
        OpenBarItem(barHot_, true);
    }

    // The bar item `step` places from the highlighted one, around the ends.
    int BarNeighbour(int step) const {
        const int n = static_cast<int>(barItems_.size());
        return ((barHot_ < 0 ? 0 : barHot_) + step + n) % n;
    }

    // Moves to the neighbouring bar item: its popup opens when one was open.
    void StepBar(int step) {
        if (dropped_) OpenBarItem(BarNeighbour(step), true);
        else SetBarHot(BarNeighbour(step));
    }

    // The bar item under a screen point, -1 for none (or without a bar).
    int BarItemAt(POINT screen) const { return bar_ ? MenuBarItemAt(owner_, screen) : -1; }

    // Opens `menu` at `at` (the first level) or beside the item of the level
    // above (`beside`, in screen coordinates).
    bool Open(HMENU menu, POINT at, const RECT* beside) {
        auto level = std::make_unique<Level>();
        level->menu = menu;
        level->items = DescribeMenu(menu);
        if (level->items.empty()) return false;
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CFont* old = dc.SelectObject(MenuFont());
        TEXTMETRICW metrics{};
        dc.GetTextMetrics(&metrics);
        level->textHeight = std::max<int>(1, metrics.tmHeight);
        const int itemHeight = level->textHeight + 6;
        int labelWidth = 0, acceleratorWidth = 0;
        for (const MenuItemInfo& item : level->items) {
            if (IsSeparator(item)) continue;
            std::wstring label, accelerator;
            SplitText(item.text, &label, &accelerator);
            RECT r{0, 0, 0, 0};
            dc.DrawText(label.c_str(), -1, &r, DT_SINGLELINE | DT_CALCRECT);
            labelWidth = std::max<int>(labelWidth, r.right - r.left);
            if (!accelerator.empty()) {
                r = RECT{0, 0, 0, 0};
                dc.DrawText(accelerator.c_str(), -1, &r, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
                acceleratorWidth = std::max<int>(acceleratorWidth, r.right - r.left);
            }
        }
        dc.SelectObject(old);
        const int width = kCheckColumn + labelWidth + (acceleratorWidth ? kAcceleratorGap + acceleratorWidth : 0) +
                          kArrowColumn;
        int y = 0;
        for (const MenuItemInfo& item : level->items) {
            const int h = IsSeparator(item) ? kSeparatorHeight : itemHeight;
            level->rects.push_back(RECT{0, y, width, y + h});
            y += h;
        }
        // The window: the items and a border of one pixel.
        const int outerWidth = width + 2, outerHeight = y + 2;
        const RECT screen = VirtualScreenRect();
        int left = at.x, top = at.y;
        if (beside) {
            left = beside->right;
            top = beside->top - 1;
            if (left + outerWidth > screen.right) left = beside->left - outerWidth;
        } else {
            if (flags_ & TPM_RIGHTALIGN) left -= outerWidth;
            else if (flags_ & TPM_CENTERALIGN) left -= outerWidth / 2;
            if (flags_ & TPM_BOTTOMALIGN) top -= outerHeight;
            else if (flags_ & TPM_VCENTERALIGN) top -= outerHeight / 2;
        }
        left = std::clamp<int>(left, screen.left, std::max<int>(screen.left, screen.right - outerWidth));
        top = std::clamp<int>(top, screen.top, std::max<int>(screen.top, screen.bottom - outerHeight));
        RegisterMenuClass();
        HWND window = CreateWindowExW(WS_EX_TOPMOST, kMenuClass, L"", WS_POPUP | WS_BORDER, left, top, outerWidth,
                                      outerHeight, owner_, nullptr, nullptr, nullptr);
        if (!window) return false;
        level->window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(level.get()));
        levels_.push_back(std::move(level));
        ShowWindow(window, SW_SHOWNOACTIVATE);
        return true;
    }

    void CloseDeepest() {
        std::unique_ptr<Level> level = std::move(levels_.back());
        levels_.pop_back();
        if (IsWindow(level->window)) {
            SetWindowLongPtrW(level->window, GWLP_USERDATA, 0);
            DestroyWindow(level->window);
        }
    }

    // Closes the levels below `depth` (keeps levels 0..depth).
    void CloseBelow(size_t depth) {
        while (levels_.size() > depth + 1) CloseDeepest();
    }

    void SetHot(size_t depth, int index) {
        Level& level = *levels_[depth];
        if (level.hot == index) return;
        level.hot = index;
        InvalidateRect(level.window, nullptr, FALSE);
        if (index < 0 || !owner_) return;
        // The owner hears of the item (a frame shows its prompt).
        const MenuItemInfo& item = level.items[static_cast<size_t>(index)];
        const UINT flags = MF_HILITE | (item.flags & (MF_POPUP | MF_GRAYED | MF_DISABLED | MF_CHECKED));
        SendMessageW(owner_, WM_MENUSELECT, MAKEWPARAM(HasSubmenu(item) ? index : item.id, flags),
                     reinterpret_cast<LPARAM>(level.menu));
    }

    // Opens the submenu of the hot item of level `depth`, if it has one.
    void OpenSubmenu(size_t depth, bool selectFirst) {
        Level& level = *levels_[depth];
        if (level.hot < 0) return;
        const MenuItemInfo& item = level.items[static_cast<size_t>(level.hot)];
        if (!HasSubmenu(item) || !IsEnabled(item)) return;
        CMenu* parent = CMenu::FromHandle(level.menu);
        CMenu* sub = parent ? parent->GetSubMenu(level.hot) : nullptr;
        if (!sub) return;
        if (levels_.size() > depth + 1 && levels_[depth + 1]->menu == sub->m_hMenu) return;
        CloseBelow(depth);
        if (owner_)
            SendMessageW(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub->m_hMenu),
                         MAKELPARAM(level.hot, 0));
        RECT r = level.rects[static_cast<size_t>(level.hot)];
        MapWindowPoints(level.window, nullptr, reinterpret_cast<POINT*>(&r), 2);
        if (Open(sub->m_hMenu, POINT{0, 0}, &r) && selectFirst) Step(levels_.size() - 1, +1);
    }

    // Moves the highlight of level `depth` to the next item that can be
    // chosen in the direction `step`.
    void Step(size_t depth, int step) {
        Level& level = *levels_[depth];
        const int n = static_cast<int>(level.items.size());
        int i = level.hot;
        for (int k = 0; k < n; ++k) {
            i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
            if (!IsSeparator(level.items[static_cast<size_t>(i)])) {
                SetHot(depth, i);
                return;
            }
        }
    }

    // The level and item under a screen point; false outside every level.
    bool ItemAt(POINT screen, size_t* depth, int* index) const {
        for (size_t d = levels_.size(); d-- > 0;) {
            const Level& level = *levels_[d];
            RECT w;
            GetWindowRect(level.window, &w);
            if (!CRect(w).PtInRect(screen)) continue;
            *depth = d;
            *index = -1;
            POINT c = screen;
            ScreenToClient(level.window, &c);
            for (size_t i = 0; i < level.rects.size(); ++i)
                if (CRect(level.rects[i]).PtInRect(c) && !IsSeparator(level.items[i])) *index = static_cast<int>(i);
            return true;
        }
        return false;
    }

    // Chooses the hot item of level `depth`: a command ends the loop, a
    // submenu opens.
    void Choose(size_t depth) {
        Level& level = *levels_[depth];
        if (level.hot < 0) return;
        const MenuItemInfo& item = level.items[static_cast<size_t>(level.hot)];
        if (!IsEnabled(item)) return;
        if (HasSubmenu(item)) {
            OpenSubmenu(depth, true);
            return;
        }
        chosen_ = item.id;
        done_ = true;
    }

    void Dismiss() {
        chosen_ = 0;
        done_ = true;
    }

    POINT ScreenPoint(const MSG& msg) const {
        POINT p{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
        if (msg.hwnd) ClientToScreen(msg.hwnd, &p);
        return p;
    }

    void Handle(MSG& msg) {
        const UINT m = msg.message;
        const bool right = (flags_ & TPM_RIGHTBUTTON) != 0;
        if (m == WM_MOUSEMOVE) {
            size_t depth;
            int index;
            const POINT at = ScreenPoint(msg);
            if (!ItemAt(at, &depth, &index)) {
                // Over another bar item: it is highlighted, and opened when
                // a popup was open.
                const int item = BarItemAt(at);
                if (item >= 0 && item != barHot_) {
                    if (dropped_) OpenBarItem(item, false);
                    else SetBarHot(item);
                    return;
                }
                // Off the menu: the deepest level highlights nothing.
                if (!levels_.empty()) SetHot(levels_.size() - 1, -1);
                return;
            }
            SetHot(depth, index);
            if (index >= 0) {
                CloseBelow(depth);
                OpenSubmenu(depth, false);
            }
            return;
        }
        if (m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_LBUTTONDBLCLK ||
            m == WM_RBUTTONDBLCLK || m == kFrameLeftDown || m == kFrameRightDown || m == kFrameMiddleDown) {
            size_t depth;
            int index;
            const POINT at = ScreenPoint(msg);
            if (ItemAt(at, &depth, &index)) return;
            // On the bar: the open item closes the menu, another opens.
            const int item = BarItemAt(at);
            if (item < 0 || (item == barHot_ && dropped_)) {
                Dismiss();
                return;
            }
            dropped_ = true;
            OpenBarItem(item, false);
            if (!HasSubmenu(barItems_[static_cast<size_t>(item)])) ChooseBarItem();
            return;
        }
        if (m == WM_LBUTTONUP || (right && m == WM_RBUTTONUP)) {
            size_t depth;
            int index;
            // A release away from the items (the one of the click that opened
            // the menu) leaves it open.
            if (!ItemAt(ScreenPoint(msg), &depth, &index) || index < 0) return;
            SetHot(depth, index);
            Choose(depth);
            return;
        }
        if ((m >= kFirstMouseMessage && m <= kLastMouseMessage) ||
            (m >= kFirstFrameMouseMessage && m <= kLastFrameMouseMessage))
            return;
        if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) {
            TranslateMessage(&msg);
            if (bar_ && levels_.empty()) {
                // The bar in keyboard mode.
                switch (msg.wParam) {
                    case VK_ESCAPE:
                    case VK_F10: Dismiss(); break;
                    case VK_LEFT: StepBar(-1); break;
                    case VK_RIGHT: StepBar(+1); break;
                    case VK_UP:
                    case VK_DOWN:
                    case VK_RETURN: ChooseBarItem(); break;
                    default: break;
                }
                return;
            }
            const size_t deepest = levels_.size() - 1;
            switch (msg.wParam) {
                case VK_ESCAPE:
                    if (deepest > 0) CloseDeepest();
                    else if (!bar_) Dismiss();
                    else {
                        // Back to the bar, its item highlighted.
                        CloseAll();
                        dropped_ = false;
                        const int hot = barHot_;
                        barHot_ = -1;
                        SetBarHot(hot);
                    }
                    break;
                case VK_F10:
                    if (bar_) Dismiss();
                    break;
                case VK_UP: Step(deepest, -1); break;
                case VK_DOWN: Step(deepest, +1); break;
                case VK_RIGHT: {
                    const Level& level = *levels_[deepest];
                    const bool opens = level.hot >= 0 && HasSubmenu(level.items[static_cast<size_t>(level.hot)]) &&
                                       IsEnabled(level.items[static_cast<size_t>(level.hot)]);
                    if (opens || !bar_) OpenSubmenu(deepest, true);
                    else StepBar(+1);
                    break;
                }
                case VK_LEFT:
                    if (deepest > 0) CloseDeepest();
                    else if (bar_) StepBar(-1);
                    break;
                case VK_RETURN: Choose(deepest); break;
                default: break;
            }
            return;
        }
        // Alt let go without another key between ends the menu (its press
        // does nothing, so that Alt+letter keeps working in it).
        if (m == WM_SYSKEYUP && msg.wParam == VK_MENU) {
            Dismiss();
            return;
        }
        if ((m == WM_CHAR || m == WM_SYSCHAR) && bar_ && levels_.empty()) {
            const wchar_t typed = FoldCase(std::wstring(1, static_cast<wchar_t>(msg.wParam)))[0];
            for (size_t i = 0; i < barItems_.size(); ++i) {
                if (MenuMnemonic(barItems_[i].text) != typed) continue;
                SetBarHot(static_cast<int>(i));
                ChooseBarItem();
                break;
            }
            return;
        }
        if (m == WM_CHAR || m == WM_SYSCHAR) {
            const size_t deepest = levels_.size() - 1;
            Level& level = *levels_[deepest];
            const wchar_t typed = FoldCase(std::wstring(1, static_cast<wchar_t>(msg.wParam)))[0];
            for (size_t i = 0; i < level.items.size(); ++i) {
                if (IsSeparator(level.items[i]) || MenuMnemonic(level.items[i].text) != typed) continue;
                SetHot(deepest, static_cast<int>(i));
                Choose(deepest);
                break;
            }
            return;
        }
        if (m == WM_KEYUP || m == WM_SYSKEYUP) return;
        if (m == WM_CANCELMODE) {
            Dismiss();
            return;
        }
        DispatchMessageW(&msg);
    }

    HWND owner_;
    UINT flags_;
    std::vector<std::unique_ptr<Level>> levels_;
    UINT chosen_ = 0;
    bool done_ = false;
    HWND capture_ = nullptr;  // the window that holds the capture while the loop runs
    // The menu bar: its menu and items, the highlighted item and whether
    // highlighted items open their popups (after a press or Down; not in
    // keyboard mode before).
    HMENU bar_ = nullptr;
    std::vector<MenuItemInfo> barItems_;
    int barHot_ = -1;
    bool dropped_ = false;
};

}  // namespace

UINT RunPopupMenu(HMENU menu, HWND owner, int x, int y, UINT flags) {
    MenuLoop loop(owner, flags);
    return loop.Run(menu, x, y);
}

void TrackMenuBar(HWND window, int item, bool keyboard) {
    const HMENU bar = MenuBarPlaceOf(window).menu;
    if (!bar) return;
    UINT chosen;
    {
        MenuLoop loop(window, 0);
        chosen = loop.RunBar(bar, item, keyboard);
    }
    if (chosen && IsWindow(window)) PostMessageW(window, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
}

void KeyMenu(HWND hwnd, wchar_t letter) {
    if (GetUiDriver() || !PersonDrives()) return;
    // The top-level window of the key's window holds the bar.
    HWND top = hwnd;
    while (top && (GetWindowLongPtrW(top, GWL_STYLE) & WS_CHILD)) top = GetParent(top);
    if (!top || !IsWindowEnabled(top)) return;
    SendMessageW(top, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(letter));
}

void KeyMenuCommand(HWND window, wchar_t letter) {
    if (GetUiDriver() || !PersonDrives()) return;
    if (!letter) {
        TrackMenuBar(window, -1, true);
        return;
    }
    // The bar item whose mnemonic is the letter (on the frame's bar or the
    // view that shows it).
    const HMENU bar = MenuBarPlaceOf(window).menu;
    if (!bar) return;
    const std::vector<MenuItemInfo> items = DescribeMenu(bar);
    const wchar_t typed = FoldCase(std::wstring(1, letter))[0];
    for (size_t i = 0; i < items.size(); ++i)
        if (MenuMnemonic(items[i].text) == typed) {
            TrackMenuBar(window, static_cast<int>(i), true);
            return;
        }
}

}  // namespace platform::ui

bool platform::TrackMenuBarItem(HWND window, int item) {
    if (GetUiDriver() || !ui::PersonDrives()) return false;
    ui::TrackMenuBar(window, item, false);
    return true;
}
