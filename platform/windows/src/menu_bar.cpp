// The menu bar of a top-level window with a menu: its place in the
// non-client area under the caption (one row of SM_CYMENU, more rows when the
// items do not fit the width), its look, and which item a point is on. The
// bar's items are measured when the menu is set and when DrawMenuBar asks;
// the rows follow from those widths and the window's width, so the client
// area is known under the tree lock without measuring text. A bar that a
// view in the client area shows instead (SetFrameMenuBarView) gives the same
// answers from the view's items. The text of menu items, the bar's and the
// popups', is drawn here (DrawMenuText).
#include <algorithm>
#include <cmath>
#include <cwctype>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "platform/winconst.h"
#include "winapi_impl.h"

namespace platform::ui {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

constexpr int kItemPadding = 7;  // each side of an item's text

bool Enabled(const MenuItemInfo& item) { return !(item.flags & (MF_GRAYED | MF_DISABLED)); }

}  // namespace

// Menus draw with the system's menu face (the non-client metrics' menu font),
// not the dialogs' narrower one: they size themselves to their texts.
CFont* MenuFont() { return DialogFont(BuiltTemplate::kFontPoints, L"DejaVu Sans"); }

wchar_t MenuMnemonic(const std::wstring& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&') continue;
        if (text[i + 1] == L'&') {
            ++i;
            continue;
        }
        return FoldCase(std::wstring(1, text[i + 1]))[0];
    }
    return 0;
}

bool HasMenuBar(const Window& w) { return !(w.style & WS_CHILD) && w.menu && w.menuBarShown; }

std::vector<RECT> MenuBarItemRects(const Window& w) {
    std::vector<RECT> rects;
    if (!HasMenuBar(w)) return rects;
    const Frame f = FrameOf(w.style, w.exStyle);
    const int width = w.rect.right - w.rect.left;
    const int left = f.left, right = std::max(left, width - f.right), row = GetSystemMetrics(SM_CYMENU);
    int x = left, y = f.top;
    for (int item : w.menuBarWidths) {
        // An item that does not fit the rest of the row starts the next one.
        if (x > left && x + item > right) x = left, y += row;
        rects.push_back(RECT{x, y, x + item, y + row});
        x += item;
    }
    return rects;
}

int MenuBarHeight(const Window& w) {
    if (!HasMenuBar(w)) return 0;
    const int row = GetSystemMetrics(SM_CYMENU);
    const std::vector<RECT> rects = MenuBarItemRects(w);
    if (rects.empty()) return row;
    return rects.back().bottom - FrameOf(w.style, w.exStyle).top;
}

std::vector<int> MeasureMenuBar(HMENU menu) {
    std::vector<int> widths;
    if (!menu) return widths;
    const std::vector<MenuItemInfo> items = DescribeMenu(menu);
    if (items.empty()) return widths;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(MenuFont());
    for (const MenuItemInfo& item : items) {
        RECT r{0, 0, 0, 0};
        if (!item.text.empty()) dc.DrawText(item.text.c_str(), -1, &r, DT_SINGLELINE | DT_CALCRECT);
        widths.push_back(static_cast<int>(r.right - r.left) + 2 * kItemPadding);
    }
    dc.SelectObject(old);
    return widths;
}

namespace {

// Changes what the bar shows (under the lock, through `change`); a client
// area of another size hears of it and the frame is painted anew.
template <class Change>
void ChangeMenuBar(HWND hwnd, Change change) {
    RECT before{}, after{};
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        if (!w || (w->style & WS_CHILD)) return;
        before = ClientInWindow(*w);
        change(*w);
        after = ClientInWindow(*w);
        w->invalid = true;
    }
    // The frame changed: a client area of another size hears of it.
    const int cx = after.right - after.left, cy = after.bottom - after.top;
    if (cx != before.right - before.left || cy != before.bottom - before.top)
        SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cx, cy));
    InvalidateTree(hwnd);
}

}  // namespace

void SetMenuBar(HWND hwnd, HMENU menu) {
    std::vector<int> widths = MeasureMenuBar(menu);
    ChangeMenuBar(hwnd, [&](Window& w) {
        w.menu = menu;
        w.menuBarWidths = std::move(widths);
    });
}

void PaintMenuBar(HWND hwnd, CDC& dc) {
    HMENU menu;
    std::vector<RECT> rects;
    int hot, height, width;
    Frame f;
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        if (!w || !HasMenuBar(*w)) return;
        menu = w->menu;
        rects = MenuBarItemRects(*w);
        hot = w->menuBarHot;
        height = MenuBarHeight(*w);
        width = w->rect.right - w->rect.left;
        f = FrameOf(w->style, w->exStyle);
    }
    const RECT bar{f.left, f.top, std::max(f.left, width - f.right), f.top + height};
    dc.FillSolidRect(&bar, GetSysColor(COLOR_MENU));
    // The items as the menu has them now; a menu changed since the bar was
    // measured shows the items measured (DrawMenuBar measures anew).
    const std::vector<MenuItemInfo> items = DescribeMenu(menu);
    CFont* old = dc.SelectObject(MenuFont());
    dc.SetBkMode(TRANSPARENT);
    for (size_t i = 0; i < rects.size() && i < items.size(); ++i) {
        const MenuItemInfo& item = items[i];
        RECT r = rects[i];
        const bool lit = static_cast<int>(i) == hot;
        if (lit) dc.FillSolidRect(&r, GetSysColor(COLOR_HIGHLIGHT));
        DrawMenuText(dc, item.text, r,
                     !Enabled(item) ? GetSysColor(COLOR_GRAYTEXT)
                     : lit          ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                    : GetSysColor(COLOR_MENUTEXT),
                     DT_CENTER);
    }
    dc.SelectObject(old);
}

MenuBarPlace MenuBarPlaceOf(HWND hwnd) {
    Lock lock(TreeLock());
    Window* w = Find(hwnd);
    if (!w || (w->style & WS_CHILD) || !w->menu) return {};
    if (HasMenuBar(*w)) return {w->menu, hwnd, nullptr};
    if (!w->menuBarView) return {};
    // The view counts while it and its parents up to the window are shown.
    for (HWND v = w->menuBarViewWindow; v != hwnd; ) {
        const Window* part = Find(v);
        if (!part || !(part->style & WS_VISIBLE) || !(part->style & WS_CHILD)) return {};
        v = part->parent;
    }
    return {w->menu, w->menuBarViewWindow, w->menuBarView};
}

std::vector<RECT> MenuBarScreenRects(HWND hwnd) {
    const MenuBarPlace place = MenuBarPlaceOf(hwnd);
    if (!place.menu) return {};
    if (place.view) {
        // The view belongs to the window's thread: asked there only, without the lock.
        {
            Lock lock(TreeLock());
            const Window* w = Find(hwnd);
            if (!w || w->threadId != GetCurrentThreadId()) return {};
        }
        return place.view->MenuBarItemScreenRects();
    }
    Lock lock(TreeLock());
    Window* w = Find(hwnd);
    if (!w || !HasMenuBar(*w)) return {};
    std::vector<RECT> rects = MenuBarItemRects(*w);
    for (RECT& r : rects)
        r = RECT{r.left + w->rect.left, r.top + w->rect.top, r.right + w->rect.left, r.bottom + w->rect.top};
    return rects;
}

int MenuBarItemAt(HWND hwnd, POINT screen) {
    const std::vector<RECT> rects = MenuBarScreenRects(hwnd);
    for (size_t i = 0; i < rects.size(); ++i)
        if (screen.x >= rects[i].left && screen.x < rects[i].right && screen.y >= rects[i].top &&
            screen.y < rects[i].bottom)
            return static_cast<int>(i);
    return -1;
}

}  // namespace platform::ui

BOOL GetMenuItemRect(HWND window, HMENU menu, UINT item, LPRECT rect) {
    using namespace platform::ui;
    if (!rect || !menu || MenuBarPlaceOf(window).menu != menu) return FALSE;
    const std::vector<RECT> rects = MenuBarScreenRects(window);
    if (item >= rects.size()) return FALSE;
    *rect = rects[item];
    return TRUE;
}

namespace platform {

void SetFrameMenuBarShown(HWND window, bool shown) {
    ui::ChangeMenuBar(window, [&](ui::Window& w) { w.menuBarShown = shown; });
}

void SetFrameMenuBarView(HWND window, HWND viewWindow, MenuBarView* view) {
    if (!view) {
        // The view goes (another's registration stays); the frame's bar stays off.
        ui::Lock lock(ui::TreeLock());
        ui::Window* w = ui::Find(window);
        if (w && w->menuBarViewWindow == viewWindow) {
            w->menuBarView = nullptr;
            w->menuBarViewWindow = nullptr;
        }
        return;
    }
    ui::ChangeMenuBar(window, [&](ui::Window& w) {
        w.menuBarView = view;
        w.menuBarViewWindow = viewWindow;
        w.menuBarShown = false;
    });
}

int GetMenuBarHighlight(HWND window) {
    ui::Lock lock(ui::TreeLock());
    const ui::Window* w = ui::Find(window);
    return w ? w->menuBarHot : -1;
}

void DrawMnemonicText(CDC& dc, const std::wstring& text, const RECT& r, UINT format) {
    // What shows ("&x" shows x, "&&" one '&') and the mnemonic's place in it.
    std::wstring shown;
    size_t at = std::wstring::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != L'&' && at == std::wstring::npos) at = shown.size();
        } else if (text[i] == L'&') {
            continue;
        }
        shown += text[i];
    }
    format = (format | DT_NOPREFIX) & ~static_cast<UINT>(DT_CALCRECT);
    RECT box = r;
    dc.DrawText(shown.c_str(), -1, &box, format);
    if (at == std::wstring::npos) return;
    const auto extent = [&](size_t from, size_t to) {
        return dc.GetTextExtent(shown.c_str() + from, static_cast<int>(to - from));
    };
    const LONG width = r.right - r.left;
    const CSize all = extent(0, shown.size());
    // The line that holds the letter: [start, end) of `shown`, its number and
    // the height of a line. Text that breaks into lines is measured line by
    // line as DrawText breaks it: a prefix that ends with a character's word
    // has as many lines as the character's line number plus one.
    size_t start = 0, end = shown.size();
    int line = 0, lineHeight = all.cy;
    const bool oneLine = (format & DT_SINGLELINE) ||
                         (shown.find_first_of(L"\r\n") == std::wstring::npos &&
                          (!(format & DT_WORDBREAK) || all.cx <= width));
    if (!oneLine) {
        lineHeight = std::max<LONG>(1, extent(0, 1).cy);
        const auto lineOf = [&](size_t i) {
            size_t upTo = i + 1;
            if (!std::iswspace(static_cast<wint_t>(shown[i])))
                while (upTo < shown.size() && !std::iswspace(static_cast<wint_t>(shown[upTo]))) ++upTo;
            RECT calc = r;
            const int high = dc.DrawText(shown.c_str(), static_cast<int>(upTo), &calc, format | DT_CALCRECT);
            return std::max(0, static_cast<int>(std::lround(double(high) / lineHeight)) - 1);
        };
        line = lineOf(at);
        size_t low = 0, high = at;  // the first character of the line
        while (low < high) {
            const size_t mid = (low + high) / 2;
            if (lineOf(mid) < line) low = mid + 1;
            else high = mid;
        }
        start = low;
        while (start < at && (shown[start] == L'\r' || shown[start] == L'\n')) ++start;
        end = at + 1;
        while (end < shown.size() && shown[end] != L'\r' && shown[end] != L'\n' && lineOf(end) == line) ++end;
        while (end > at + 1 && std::iswspace(static_cast<wint_t>(shown[end - 1]))) --end;
    }
    const LONG lineWidth = extent(start, end).cx;
    const UINT across = format & (DT_CENTER | DT_RIGHT);
    const LONG left = (across == DT_CENTER  ? r.left + (width - lineWidth) / 2
                       : across == DT_RIGHT ? r.right - lineWidth
                                            : r.left) +
                      (at > start ? extent(start, at).cx : 0);
    const LONG top = !oneLine || !(format & DT_SINGLELINE) ? r.top + line * lineHeight
                     : (format & DT_VCENTER)               ? r.top + (r.bottom - r.top - all.cy) / 2
                     : (format & DT_BOTTOM)                ? r.bottom - all.cy
                                                           : r.top;
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(&metrics);
    dc.FillSolidRect(left, top + metrics.tmAscent + 1, extent(at, at + 1).cx, 1, dc.GetTextColor());
}

void DrawMenuText(CDC& dc, const std::wstring& text, const RECT& r, COLORREF ink, UINT align) {
    dc.SetTextColor(ink);
    DrawMnemonicText(dc, text, r, DT_SINGLELINE | DT_VCENTER | (align & (DT_CENTER | DT_RIGHT)));
}

}  // namespace platform
