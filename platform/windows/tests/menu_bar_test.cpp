// The menu bar of a top-level window without a display: its room under the
// caption (one row, more when the items do not fit), the client area that
// follows SetMenu and DrawMenuBar, hit testing and the bar in the picture;
// the text of menu items with its mnemonic underlined.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cursor.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "platform/winconst.h"
#include "platform/wnd.h"

namespace {

// A window that counts the WM_SIZE it hears.
struct Sized {
    static int& Count() {
        static int count = 0;
        return count;
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_SIZE) ++Count();
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    static LPCWSTR Class() {
        WNDCLASSW cls{};
        cls.lpfnWndProc = &Proc;
        cls.lpszClassName = L"MenuBarTestWindow";
        RegisterClassW(&cls);
        return cls.lpszClassName;
    }
};

// A bar of `count` popups named "&File", "&Edit", ..., the second greyed.
HMENU MakeBar(int count) {
    static const wchar_t* names[] = {L"&File", L"&Edit", L"&View", L"&Tools", L"&Window", L"&Help"};
    HMENU bar = CreateMenu();
    for (int i = 0; i < count; ++i) {
        HMENU popup = CreatePopupMenu();
        AppendMenuW(popup, MF_STRING, 100 + i, L"&Item");
        AppendMenuW(bar, MF_POPUP | (i == 1 ? MF_GRAYED : 0), reinterpret_cast<UINT_PTR>(popup), names[i % 6]);
    }
    return bar;
}

int ClientHeight(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r.bottom - r.top;
}

}  // namespace

struct BarCase {
    const char* name;
    DWORD style;
    int width;
    int items;
    int rows;  // rows of the bar: 0 for a window that has none
};

TEST(MenuBar, TakesRowsUnderTheCaptionFromTheClientArea) {
    const int row = GetSystemMetrics(SM_CYMENU);
    const BarCase cases[] = {
        {"a frame", WS_OVERLAPPEDWINDOW, 400, 3, 1},
        {"a popup with a border", WS_POPUP | WS_BORDER, 400, 3, 1},
        {"items past the width wrap to a second row", WS_OVERLAPPEDWINDOW, 140, 4, 2},
        {"a narrow window wraps every item", WS_OVERLAPPEDWINDOW, 40, 3, 3},
        {"a child has no bar", WS_CHILD, 400, 3, 0},
    };
    HWND parent = CreateWindowExW(0, Sized::Class(), L"parent", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr,
                                  nullptr, nullptr, nullptr);
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool child = (c.style & WS_CHILD) != 0;
        HWND plain = CreateWindowExW(0, Sized::Class(), L"plain", c.style, 10, 10, c.width, 300, child ? parent : nullptr,
                                     child ? reinterpret_cast<HMENU>(7) : nullptr, nullptr, nullptr);
        HMENU bar = MakeBar(c.items);
        // Made with the menu (a child's menu argument is its id).
        HWND made = CreateWindowExW(0, Sized::Class(), L"made", c.style, 10, 10, c.width, 300, child ? parent : nullptr,
                                    child ? reinterpret_cast<HMENU>(8) : bar, nullptr, nullptr);
        EXPECT_EQ(ClientHeight(plain) - ClientHeight(made), child ? 0 : c.rows * row);
        // Given the menu later: the client area shrinks and hears of it.
        CWnd* wnd = CWnd::FromHandle(plain);
        Sized::Count() = 0;
        const int before = ClientHeight(plain);
        EXPECT_EQ(wnd->SetMenu(CMenu::FromHandle(bar)), child ? FALSE : TRUE);
        EXPECT_EQ(before - ClientHeight(plain), c.rows * row);
        EXPECT_EQ(Sized::Count(), c.rows ? 1 : 0);
        if (c.rows) {
            // Over the bar the hit test answers HTMENU, under it the client area.
            RECT w;
            GetWindowRect(plain, &w);
            POINT origin{0, 0};
            ClientToScreen(plain, &origin);
            EXPECT_EQ(SendMessageW(plain, WM_NCHITTEST, 0, MAKELPARAM(w.left + 12, origin.y - row / 2)), HTMENU);
            EXPECT_EQ(SendMessageW(plain, WM_NCHITTEST, 0, MAKELPARAM(w.left + 12, origin.y + 1)), HTCLIENT);
            // Without the menu the room is given back.
            wnd->SetMenu(nullptr);
            EXPECT_EQ(ClientHeight(plain), before);
        }
        DestroyWindow(plain);
        DestroyWindow(made);
        DestroyMenu(bar);
    }
    DestroyWindow(parent);
}

// Items added after the menu was set take room when DrawMenuBar measures
// the bar anew; a bar turned off by a bar of the client area gives its
// room back.
TEST(MenuBar, DrawMenuBarMeasuresTheItemsAnew) {
    const int row = GetSystemMetrics(SM_CYMENU);
    HMENU bar = MakeBar(1);
    HWND hwnd = CreateWindowExW(0, Sized::Class(), L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 120, 300, nullptr, bar, nullptr,
                                nullptr);
    const int oneRow = ClientHeight(hwnd);
    for (int i = 0; i < 4; ++i) AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), L"&Window");
    EXPECT_EQ(ClientHeight(hwnd), oneRow);
    Sized::Count() = 0;
    CWnd::FromHandle(hwnd)->DrawMenuBar();
    EXPECT_LT(ClientHeight(hwnd), oneRow);
    EXPECT_EQ((oneRow - ClientHeight(hwnd)) % row, 0);
    EXPECT_EQ(Sized::Count(), 1);
    platform::SetFrameMenuBarShown(hwnd, false);
    EXPECT_EQ(ClientHeight(hwnd), oneRow + row);
    EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(20, 30)), HTCLIENT);
    DestroyWindow(hwnd);
    DestroyMenu(bar);
}

// The picture shows the bar under the caption: the menu colour, the items'
// texts, the greyed item in the grey of disabled text.
TEST(MenuBar, ThePictureShowsTheBar) {
    HMENU bar = MakeBar(3);
    HWND hwnd = CreateWindowExW(0, Sized::Class(), L"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                bar, nullptr, nullptr);
    CBitmap picture;
    ASSERT_TRUE(platform::RenderWindow(hwnd, &picture));
    RECT w;
    GetWindowRect(hwnd, &w);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    const int top = origin.y - w.top - GetSystemMetrics(SM_CYMENU), bottom = origin.y - w.top;
    // The colours of the bar's row, item by item (the texts' widths are
    // those of the font: the items are found by their ink).
    std::vector<int> inkColumns;  // x of the columns with text ink
    bool grey = false, dark = false;
    for (int x = 4; x < 296; ++x) {
        bool ink = false;
        for (int y = top; y < bottom; ++y) {
            const COLORREF p = picture.GetPixel(x, y);
            if (p == GetSysColor(COLOR_MENU)) continue;
            ink = true;
            if (p == GetSysColor(COLOR_GRAYTEXT)) grey = true;
            if (p == GetSysColor(COLOR_MENUTEXT)) dark = true;
        }
        if (ink) inkColumns.push_back(x);
    }
    ASSERT_FALSE(inkColumns.empty());
    EXPECT_TRUE(grey);
    EXPECT_TRUE(dark);
    // Three words: three runs of ink with menu colour between them.
    int runs = 0;
    for (size_t i = 0; i < inkColumns.size(); ++i)
        if (i == 0 || inkColumns[i] - inkColumns[i - 1] > 6) ++runs;
    EXPECT_EQ(runs, 3);
    // The client area starts under the bar: the bar's row is menu colour
    // right of the last item.
    EXPECT_EQ(picture.GetPixel(290, top + 2), GetSysColor(COLOR_MENU));
    DestroyWindow(hwnd);
    DestroyMenu(bar);
}

// A menu item's text is the text without its markers, and one line more
// under the mnemonic letter: against the plain text, the pixels that differ
// lie in one row under the text, across the letter's columns. "&&" shows
// one '&' and marks nothing.
TEST(MenuBar, ItemTextsUnderlineTheirMnemonic) {
    struct TextCase {
        const wchar_t* text;
        UINT align;
        const wchar_t* shown;
        const wchar_t* before;  // shown before the mnemonic; null for none
        wchar_t letter;
    };
    const TextCase cases[] = {
        {L"&New", DT_LEFT, L"New", L"", L'N'},
        {L"E&xport", DT_CENTER, L"Export", L"E", L'x'},
        {L"Save &&Close", DT_LEFT, L"Save &Close", nullptr, 0},
        {L"A&&B &Copy", DT_RIGHT, L"A&B Copy", L"A&B ", L'C'},
        {L"&&&Wrap", DT_CENTER, L"&Wrap", L"&", L'W'},
    };
    const int width = 160, height = 24;
    const RECT box{10, 2, width - 10, height - 2};
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont* oldFont = dc.SelectObject(platform::DialogFont(8, L"MS Sans Serif"));
    dc.SetBkMode(TRANSPARENT);
    auto draw = [&](CBitmap& image, bool plain, const TextCase& c) {
        image.CreateCompatibleBitmap(&dc, width, height);
        CBitmap* old = dc.SelectObject(&image);
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
        if (plain) {
            RECT r = box;
            dc.SetTextColor(RGB(0, 0, 0));
            dc.DrawText(c.shown, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | c.align);
        } else {
            platform::DrawMenuText(dc, c.text, box, RGB(0, 0, 0), c.align);
        }
        dc.SelectObject(old);
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.text));
        CBitmap marked, plain;
        draw(marked, false, c);
        draw(plain, true, c);
        std::vector<POINT> differ;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (marked.GetPixel(x, y) != plain.GetPixel(x, y)) differ.push_back(POINT{x, y});
        if (!c.letter) {
            EXPECT_TRUE(differ.empty());
            continue;
        }
        ASSERT_FALSE(differ.empty());
        // Where the letter stands: the text placed as aligned, the letter
        // after what comes before it.
        const int all = dc.GetTextExtent(c.shown).cx;
        const int start = c.align == DT_LEFT ? box.left : c.align == DT_RIGHT ? box.right - all
                                                                              : box.left + (box.right - box.left - all) / 2;
        const std::wstring upto = std::wstring(c.before) + c.letter;
        const int left = start + (*c.before ? dc.GetTextExtent(c.before).cx : 0);
        const int right = start + dc.GetTextExtent(upto.c_str()).cx;
        int lowest = -1;  // the plain text's lowest ink
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (plain.GetPixel(x, y) != RGB(255, 255, 255)) lowest = y;
        const int row = differ.front().y;
        EXPECT_GE(row, lowest - 2);  // at the foot of the text (a glyph's descent may reach below)
        for (const POINT& p : differ) {
            EXPECT_EQ(p.y, row);
            EXPECT_GE(p.x, left);
            EXPECT_LT(p.x, right);
        }
        EXPECT_GE(static_cast<int>(differ.size()), right - left - 2);
    }
    dc.SelectObject(oldFont);
}
