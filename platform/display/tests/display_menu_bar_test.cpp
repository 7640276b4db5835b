// The menu bar of a frame on the private X server, worked by the person with
// the pointer (a click on the bar, moving between its items), Alt+letter,
// Alt alone and F10: the popups open through the menu loop, a chosen item
// reaches the frame as WM_COMMAND, Escape and a click outside send none. The
// same holds for a frame whose menu a kit's bar in its client area shows.
// The popups underline their items' mnemonics.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/cooltoolbar.h"
#include "platform/ctrlconst.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/docview.h"
#include "platform/menu.h"
#include "platform/rect.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "platform/winconst.h"
#include "testing/DisplayTest.h"

using testing_support::DisplayTest;

namespace menu_bar_test {

enum : UINT { kNew = 31, kFirst, kSecond, kExport, kQuit, kUndo, kWrap, kPaste };

// What the frame heard of the menu.
struct Heard {
    std::vector<UINT> commands;
    std::vector<HMENU> popups;  // WM_INITMENUPOPUP, in order
    int initMenu = 0, exits = 0;
    WPARAM lastSelect = 0;  // the last WM_MENUSELECT
    HMENU lastSelectMenu = nullptr;
};
Heard& Record() {
    static Heard heard;
    return heard;
}

// Whether the frame has handled a message itself (a command).
bool Hear(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: Record().commands.push_back(LOWORD(wParam)); return true;
        case WM_INITMENU: ++Record().initMenu; break;
        case WM_INITMENUPOPUP: Record().popups.push_back(reinterpret_cast<HMENU>(wParam)); break;
        case WM_MENUSELECT:
            Record().lastSelect = wParam;
            Record().lastSelectMenu = reinterpret_cast<HMENU>(lParam);
            break;
        case WM_EXITMENULOOP: ++Record().exits; break;
        default: break;
    }
    return false;
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Hear(message, wParam, lParam)) return 0;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A docking frame that records what it hears of its menu.
class KitFrame : public CFrameWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (Hear(message, wParam, lParam)) return 0;
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

enum class BarKind { frame, kit };

// A frame with a bar of two popups, in its frame or in a kit's menu bar at
// the top of its client area:
//   &File: &New, &Recent > (&First, &Second), E&xport (greyed), &Quit
//   &Edit: &Undo, &Wrap (checked), &Paste
struct Frame {
    explicit Frame(BarKind kind = BarKind::frame) {
        WNDCLASSW cls{};
        cls.lpfnWndProc = &FrameProc;
        cls.lpszClassName = L"DisplayMenuBarFrame";
        RegisterClassW(&cls);
        file = CreatePopupMenu();
        AppendMenuW(file, MF_STRING, kNew, L"&New");
        recent = CreatePopupMenu();
        AppendMenuW(recent, MF_STRING, kFirst, L"&First");
        AppendMenuW(recent, MF_STRING, kSecond, L"&Second");
        AppendMenuW(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), L"&Recent");
        AppendMenuW(file, MF_STRING | MF_GRAYED, kExport, L"E&xport");
        AppendMenuW(file, MF_STRING, kQuit, L"&Quit");
        edit = CreatePopupMenu();
        AppendMenuW(edit, MF_STRING, kUndo, L"&Undo");
        AppendMenuW(edit, MF_STRING | MF_CHECKED, kWrap, L"&Wrap");
        AppendMenuW(edit, MF_STRING, kPaste, L"&Paste");
        bar = CreateMenu();
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), L"&Edit");
        if (kind == BarKind::frame) {
            hwnd = CreateWindowExW(0, cls.lpszClassName, L"Bar frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                   420, 320, nullptr, bar, nullptr, nullptr);
        } else {
            // Made as the editor makes its main frame's bar.
            kit = new KitFrame;  // deletes itself when its window goes
            EXPECT_TRUE(kit->CreateEx(0, nullptr, L"Kit bar frame", WS_OVERLAPPEDWINDOW, 100, 100, 420, 320, nullptr,
                                      nullptr));
            kit->SetMenu(CMenu::FromHandle(bar));
            kit->EnableDocking(CBRS_ALIGN_ANY);
            EXPECT_TRUE(menuBar.Create(kit));
            menuBar.EnableDocking(CBRS_ALIGN_TOP);
            kit->DockControlBar(&menuBar, AFX_IDW_DOCKBAR_TOP);
            kit->ShowWindow(SW_SHOW);
            kit->RecalcLayout();
            hwnd = kit->m_hWnd;
        }
        Record() = Heard{};
    }
    ~Frame() {
        DestroyWindow(hwnd);
        DestroyMenu(bar);
    }
    HMENU bar = nullptr, file = nullptr, recent = nullptr, edit = nullptr;
    HWND hwnd = nullptr;
    KitFrame* kit = nullptr;
    COXMenuBar menuBar;
};

// The first-level menu window open now, null for none.
HWND OpenPopup() {
    HWND first = nullptr;
    HWND any = FindWindowW(L"#32768", nullptr);
    if (!any) return nullptr;
    for (HWND w = GetWindow(any, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        GetClassNameW(w, name, 16);
        RECT r, f;
        if (std::wstring(name) != L"#32768" || !GetWindowRect(w, &r)) continue;
        if (!first || (GetWindowRect(first, &f) && r.left < f.left)) first = w;
    }
    return first;
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class DisplayMenuBar : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        ASSERT_EQ(platform::GetUiDriver(), nullptr);
    }
};

using Step = std::function<bool(const Frame&)>;

struct BarCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<UINT> commands;  // what the frame hears
};

TEST_F(DisplayMenuBar, PointerAndKeysOpenTheBarsPopups) {
    // The popup of bar item `item` is open (under the item).
    auto popupUnder = [](const Frame& f, int item) -> HWND {
        HWND popup = OpenPopup();
        RECT bar, r;
        if (!popup || !XWindowOf(popup) || !GetMenuItemRect(f.hwnd, f.bar, static_cast<UINT>(item), &bar) ||
            !GetWindowRect(popup, &r))
            return nullptr;
        return r.left == bar.left && r.top == bar.bottom ? popup : nullptr;
    };
    auto clickBar = [](int item) -> Step {
        return [item](const Frame& f) {
            RECT r;
            if (!XWindowOf(f.hwnd) || !WaitForXFocus(f.hwnd) ||
                !GetMenuItemRect(f.hwnd, f.bar, static_cast<UINT>(item), &r))
                return false;
            const POINT at = Centre(r);
            Click(at.x, at.y);
            return true;
        };
    };
    // Clicks item `index` of `count` (all of one height) in the popup of
    // bar item `item`, once it is open.
    auto clickItem = [popupUnder](int item, int index, int count) -> Step {
        return [=](const Frame& f) {
            HWND popup = popupUnder(f, item);
            RECT r;
            if (!popup || !GetWindowRect(popup, &r)) return false;
            const int height = (r.bottom - r.top - 2) / count;
            Click(r.left + 30, r.top + 1 + height * index + height / 2);
            return true;
        };
    };
    // Moves the pointer over bar item `to` while the popup of `from` is open.
    auto hoverBar = [popupUnder](int from, int to) -> Step {
        return [=](const Frame& f) {
            RECT r;
            if (!popupUnder(f, from) || !GetMenuItemRect(f.hwnd, f.bar, static_cast<UINT>(to), &r)) return false;
            const POINT at = Centre(r);
            MoveTo(at.x, at.y);
            return true;
        };
    };
    // The pointer away from the bar and the menus (moving it off a popup
    // would take the popup's highlight).
    auto away = [](const Frame& f) {
        RECT r;
        GetWindowRect(f.hwnd, &r);
        MoveTo(r.right - 20, r.bottom - 20);
    };
    // Keys, once the popup of bar item `item` is open (-1: at once, with
    // the frame focused and the pointer away).
    auto keys = [popupUnder, away](int item, std::vector<unsigned long> syms) -> Step {
        return [=](const Frame& f) {
            if (item >= 0 ? !popupUnder(f, item) : (!XWindowOf(f.hwnd) || !WaitForXFocus(f.hwnd))) return false;
            if (item < 0) away(f);
            for (unsigned long sym : syms) Tap(KeycodeOf(sym));
            return true;
        };
    };
    // Alt held while `sym` is tapped (0: Alt alone), the pointer away.
    auto alt = [away](unsigned long sym) -> Step {
        return [=](const Frame& f) {
            if (!XWindowOf(f.hwnd) || !WaitForXFocus(f.hwnd)) return false;
            away(f);
            Key(KeycodeOf(XK_Alt_L), true);
            if (sym) Tap(KeycodeOf(sym));
            Key(KeycodeOf(XK_Alt_L), false);
            return true;
        };
    };
    // The bar highlights item `item` in keyboard mode (no popup open).
    // The bar highlights item `item` in keyboard mode (no popup open), and
    // the frame's picture shows it in the highlight colour.
    auto barHighlights = [](int item) -> Step {
        return [=](const Frame& f) {
            const Heard& h = Record();
            if (OpenPopup() || h.lastSelectMenu != f.bar || LOWORD(h.lastSelect) != item ||
                !(HIWORD(h.lastSelect) & MF_HILITE) || platform::GetMenuBarHighlight(f.hwnd) != item)
                return false;
            RECT window, r;
            testing_support::Picture picture;
            Settle();
            if (!GetWindowRect(f.hwnd, &window) || !GetMenuItemRect(f.hwnd, f.bar, static_cast<UINT>(item), &r) ||
                !Screenshot(f.hwnd, &picture))
                return false;
            const COLORREF lit = GetSysColor(COLOR_HIGHLIGHT);
            const uint32_t litPixel = (GetRValue(lit) << 16) | (GetGValue(lit) << 8) | GetBValue(lit);
            const int x = r.left - window.left + 2, y = r.top - window.top + 2;
            return picture.pixels[static_cast<size_t>(y * picture.width + x)] == litPixel;
        };
    };
    const BarCase cases[] = {
        {"a click on File, then on New", {clickBar(0), clickItem(0, 0, 4)}, {kNew}},
        {"a click on a greyed item does nothing", {clickBar(0), clickItem(0, 2, 4), clickItem(0, 3, 4)}, {kQuit}},
        {"moving to Edit opens its popup", {clickBar(0), hoverBar(0, 1), clickItem(1, 0, 3)}, {kUndo}},
        {"Alt+E and a mnemonic", {alt(XK_e), keys(1, {XK_w})}, {kWrap}},
        {"Alt+F, Down, Right into the submenu, Enter", {alt(XK_f), keys(0, {XK_Down, XK_Right, XK_Return})}, {kFirst}},
        {"F10, Right, Down opens Edit, Enter", {keys(-1, {XK_F10}), barHighlights(0), keys(-1, {XK_Right, XK_Down}),
                                                 keys(1, {XK_Down, XK_Down, XK_Return})},
         {kPaste}},
        {"Alt alone, Enter, Left goes to the neighbouring popup", {alt(0), barHighlights(0), keys(-1, {XK_Return}),
                                                                    keys(0, {XK_Left}), keys(1, {XK_Return})},
         {kUndo}},
        {"Escape twice sends none", {clickBar(1), keys(1, {XK_Escape}), barHighlights(1), keys(-1, {XK_Escape})}, {}},
        {"a click outside sends none",
         {clickBar(1),
          [popupUnder](const Frame& f) {
              if (!popupUnder(f, 1)) return false;
              RECT r;
              GetWindowRect(f.hwnd, &r);
              Click(r.right - 20, r.bottom - 20);
              return true;
          }},
         {}},
        {"a click on the open item closes it",
         {clickBar(0),
          [popupUnder](const Frame& f) {
              RECT r;
              if (!popupUnder(f, 0) || !GetMenuItemRect(f.hwnd, f.bar, 0, &r)) return false;
              const POINT at = Centre(r);
              Click(at.x, at.y);
              return true;
          }},
         {}},
    };
    // Alt+mnemonic and Right/Left between the popups, the kit's bar and the frame's alike.
    const BarCase keyCases[] = {
        {"Alt+F, Enter chooses New", {alt(XK_f), keys(0, {XK_Return})}, {kNew}},
        {"Alt+E, Right goes round to File's popup",
         {alt(XK_e), keys(1, {XK_Right}), keys(0, {XK_Down, XK_Return, XK_Return})},
         {kFirst}},
        {"F10, Escape leaves the bar", {keys(-1, {XK_F10}), barHighlights(0), keys(-1, {XK_Escape})}, {}},
    };
    std::vector<const BarCase*> all;
    for (const BarCase& c : cases) all.push_back(&c);
    for (const BarCase& c : keyCases) all.push_back(&c);
    for (BarKind kind : {BarKind::frame, BarKind::kit})
    for (const BarCase* each : all) {
        const BarCase& c = *each;
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(kind == BarKind::kit ? "a kit's bar" : "the frame's bar");
        Frame frame(kind);
        if (kind == BarKind::kit) {
            // The kit's bar stands for the frame's: the frame's own is off,
            // and the bar's items are where the kit's bar shows them.
            ASSERT_TRUE(PumpUntil([&] { return XWindowOf(frame.hwnd) != 0; }));
            RECT item;
            ASSERT_TRUE(GetMenuItemRect(frame.hwnd, frame.bar, 1, &item));
            ASSERT_EQ(frame.menuBar.GetItemRects().size(), 2u);
            CRect shown = frame.menuBar.GetItemRects()[1];
            frame.menuBar.ClientToScreen(&shown);
            EXPECT_TRUE(shown == item);
            POINT origin{0, 0};
            ClientToScreen(frame.hwnd, &origin);
            EXPECT_GE(item.top, origin.y);
        }
        std::vector<std::function<bool()>> steps;
        for (const Step& step : c.steps) steps.push_back([&frame, step] { return step(frame); });
        WhileModal(steps);
        ASSERT_TRUE(PumpUntil([] { return Record().exits > 0; }));
        Settle();
        EXPECT_EQ(Record().commands, c.commands);
        EXPECT_EQ(Record().exits, 1);
        EXPECT_EQ(Record().initMenu, 1);
        // The popups were prepared by the frame before they showed (F10
        // and Escape open none).
        ASSERT_EQ(Record().popups.empty(), std::string(c.name).starts_with("F10, Escape"));
        if (!Record().popups.empty())
            EXPECT_TRUE(Record().popups.front() == frame.file || Record().popups.front() == frame.edit);
        if (c.commands == std::vector<UINT>{kFirst}) {
            EXPECT_EQ(Record().popups.back(), frame.recent);
        }
        // The loop ended with the menu closed.
        EXPECT_EQ(HIWORD(Record().lastSelect), 0xFFFFu);
        EXPECT_EQ(Record().lastSelectMenu, nullptr);
        EXPECT_EQ(OpenPopup(), nullptr);
    }
}

// The bar shows in the frame's picture on the server: the items' texts on
// the menu colour between the caption and the client area, and the client
// area is smaller by the bar's row.
TEST_F(DisplayMenuBar, TheBarIsInTheWindowsPicture) {
    Frame frame;
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(frame.hwnd) != 0; }));
    Settle();
    RECT window, item, client;
    GetWindowRect(frame.hwnd, &window);
    ASSERT_TRUE(GetMenuItemRect(frame.hwnd, frame.bar, 0, &item));
    GetClientRect(frame.hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(frame.hwnd, &origin);
    EXPECT_EQ(origin.y, item.bottom);
    EXPECT_EQ(item.bottom - item.top, GetSystemMetrics(SM_CYMENU));
    testing_support::Picture picture;
    ASSERT_TRUE(PumpUntil([&] {
        if (!Screenshot(frame.hwnd, &picture)) return false;
        // Dark ink of the menu text inside the first item.
        for (int y = item.top - window.top; y < item.bottom - window.top; ++y)
            for (int x = item.left - window.left; x < item.right - window.left; ++x) {
                const uint32_t p = picture.pixels[static_cast<size_t>(y * picture.width + x)];
                if (((p >> 16) & 0xFF) < 96 && ((p >> 8) & 0xFF) < 96 && (p & 0xFF) < 96) return true;
            }
        return false;
    }));
    const COLORREF menu = GetSysColor(COLOR_MENU);
    const uint32_t menuPixel = (GetRValue(menu) << 16) | (GetGValue(menu) << 8) | GetBValue(menu);
    const int y = (item.top + item.bottom) / 2 - window.top;
    EXPECT_EQ(picture.pixels[static_cast<size_t>(y * picture.width + picture.width - 20)], menuPixel);
}

// A popup's items show their mnemonic letters underlined: under the letter,
// below the line the other letters stand on, a line of ink as wide as the
// letter, and none under the others (the popup of File on the server,
// opened by a click, no item highlighted).
TEST_F(DisplayMenuBar, PopupsUnderlineTheMnemonics) {
    Frame frame;
    testing_support::Picture picture;
    RECT popupRect{};
    WhileModal({[&] {
                    RECT r;
                    if (!XWindowOf(frame.hwnd) || !WaitForXFocus(frame.hwnd) ||
                        !GetMenuItemRect(frame.hwnd, frame.bar, 0, &r))
                        return false;
                    Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                    return true;
                },
                [&] {
                    HWND popup = OpenPopup();
                    if (!popup || !XWindowOf(popup)) return false;
                    Settle();
                    if (!Screenshot(popup, &picture) || !GetWindowRect(popup, &popupRect)) return false;
                    Tap(KeycodeOf(XK_Escape));
                    Tap(KeycodeOf(XK_Escape));
                    return true;
                }});
    ASSERT_TRUE(PumpUntil([] { return Record().exits > 0; }));
    ASSERT_GT(picture.width, 0);
    // The letters' widths in the menus' font (that of the platform's dialogs).
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(platform::DialogFont(8, L"MS Sans Serif"));
    auto extent = [&](const std::wstring& text) { return text.empty() ? 0 : int(dc.GetTextExtent(text.c_str()).cx); };
    const COLORREF menu = GetSysColor(COLOR_MENU);
    const uint32_t menuPixel = (GetRValue(menu) << 16) | (GetGValue(menu) << 8) | GetBValue(menu);
    auto ink = [&](int x, int y) { return picture.pixels[static_cast<size_t>(y * picture.width + x)] != menuPixel; };
    struct UnderlineCase {
        int item;              // of File's four (Quit's Q may reach below the line)
        std::wstring before;   // the shown text before the mnemonic
        wchar_t letter;
        std::wstring after;    // letters after it that stand on the line (no descenders)
    };
    const UnderlineCase cases[] = {
        {0, L"", L'N', L"ew"},
        {1, L"", L'R', L"ecent"},
        {2, L"E", L'x', L""},  // "port": the p goes below the line
    };
    const int height = (picture.height - 2) / 4;
    for (const UnderlineCase& c : cases) {
        SCOPED_TRACE(c.item);
        const int top = 1 + height * c.item, bottom = top + height;
        // The text starts at the first ink of the item's row.
        int start = -1;
        for (int x = 1; x < picture.width / 2 && start < 0; ++x)
            for (int y = top; y < bottom; ++y)
                if (ink(x, y)) {
                    start = x;
                    break;
                }
        ASSERT_GE(start, 0);
        const int letterLeft = start + extent(c.before);
        const int letterRight = start + extent(c.before + c.letter);
        const int afterLeft = letterRight, afterRight = start + extent(c.before + c.letter + c.after);
        // The other letters' columns, away from the letter's edges.
        std::vector<int> others;
        for (int x = start + 1; x < letterLeft - 1; ++x) others.push_back(x);
        for (int x = afterLeft + 1; x < afterRight - 1; ++x) others.push_back(x);
        // The line they stand on: their lowest ink.
        int line = -1;
        for (int y = top; y < bottom; ++y)
            for (int x : others)
                if (ink(x, y)) line = std::max(line, y);
        ASSERT_GE(line, 0);
        // Below it, a row of ink across the letter and none under the others.
        int underline = -1;
        for (int y = line + 1; y < bottom && underline < 0; ++y) {
            bool across = true;
            for (int x = letterLeft + 1; x < letterRight - 1; ++x) across = across && ink(x, y);
            if (across) underline = y;
        }
        ASSERT_GT(underline, line) << "no line under the mnemonic";
        for (int x : others) EXPECT_FALSE(ink(x, underline)) << "ink under another letter at x " << x;
    }
    dc.SelectObject(old);
}

}  // namespace menu_bar_test
