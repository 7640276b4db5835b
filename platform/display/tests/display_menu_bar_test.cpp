// The menu bar of a frame on the private X server, worked by the person with
// the pointer (a click on the bar, moving between its items), Alt+letter,
// Alt alone and F10: the popups open through the menu loop, a chosen item
// reaches the frame as WM_COMMAND, Escape and a click outside send none.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ctrlconst.h"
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

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: Record().commands.push_back(LOWORD(wParam)); return 0;
        case WM_INITMENU: ++Record().initMenu; break;
        case WM_INITMENUPOPUP: Record().popups.push_back(reinterpret_cast<HMENU>(wParam)); break;
        case WM_MENUSELECT:
            Record().lastSelect = wParam;
            Record().lastSelectMenu = reinterpret_cast<HMENU>(lParam);
            break;
        case WM_EXITMENULOOP: ++Record().exits; break;
        default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A frame with a bar of two popups:
//   &File: &New, &Recent > (&First, &Second), E&xport (greyed), &Quit
//   &Edit: &Undo, &Wrap (checked), &Paste
struct Frame {
    Frame() {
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
        hwnd = CreateWindowExW(0, cls.lpszClassName, L"Bar frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 420,
                               320, nullptr, bar, nullptr, nullptr);
        Record() = Heard{};
    }
    ~Frame() {
        DestroyWindow(hwnd);
        DestroyMenu(bar);
    }
    HMENU bar = nullptr, file = nullptr, recent = nullptr, edit = nullptr;
    HWND hwnd = nullptr;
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
    auto barHighlights = [](int item) -> Step {
        return [=](const Frame& f) {
            const Heard& h = Record();
            return !OpenPopup() && h.lastSelectMenu == f.bar && LOWORD(h.lastSelect) == item &&
                   (HIWORD(h.lastSelect) & MF_HILITE);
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
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        Frame frame;
        std::vector<std::function<bool()>> steps;
        for (const Step& step : c.steps) steps.push_back([&frame, step] { return step(frame); });
        WhileModal(steps);
        ASSERT_TRUE(PumpUntil([] { return Record().exits > 0; }));
        Settle();
        EXPECT_EQ(Record().commands, c.commands);
        EXPECT_EQ(Record().exits, 1);
        EXPECT_EQ(Record().initMenu, 1);
        // The popups were prepared by the frame before they showed.
        ASSERT_FALSE(Record().popups.empty());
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

}  // namespace menu_bar_test
