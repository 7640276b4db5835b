// A person at the desktop working edits: double clicks and drags by words, the
// caret keys by lines and pages, Shift+click, paste and undo, typing past a
// drop-down combo box's field, clicks after a window closed under a press, a
// password field's words and what it never gives out, and what the screen
// then shows.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/clipboard.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "platform/winconst.h"
#include "testing/DisplayTest.h"

using testing_support::DisplayTest;
using testing_support::FirstDifference;

namespace {

class DisplayEdits : public DisplayTest {};

std::pair<int, int> SelectionOf(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

// The first point of the screen, on the middle row of a single-line edit,
// whose nearest boundary is `at` or later.
POINT EditPointAt(HWND edit, int at) {
    RECT client;
    GetClientRect(edit, &client);
    POINT point{0, client.bottom / 2};
    while (point.x < client.right && LOWORD(SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(point.x, point.y))) < at)
        ++point.x;
    ClientToScreen(edit, &point);
    return point;
}

}  // namespace

// The person double-clicks a word of the third line: it is selected. Up
// takes the caret to the short line above, to its end, and Up again to the
// first line under the column it had; Shift+Down selects down to the short
// line; Page Down moves the caret and the lines shown a page on. The screen
// shows what the edit paints, the caret where it stands.
TEST_F(DisplayEdits, APersonWorksAMultiLineEditByWordsLinesAndPages) {
    std::wstring text = L"Line 0 is long\r\nab\r\nLine 2 is long";
    for (int i = 3; i < 20; ++i) text += L"\r\nLine " + std::to_wstring(i) + L" is long";
    HWND top = CreateWindowExW(0, L"#32770", L"Notes", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 320, 140,
                               nullptr, nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExW(0, L"Edit", text.c_str(),
                                WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                                    ES_WANTRETURN,
                                10, 10, 280, 80, top, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(300)), nullptr,
                                nullptr);
    SetWindowTextW(edit, text.c_str());
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(top) && WaitForXFocus(top); }));
    const int third = 14 + 2 + 2 + 2;  // "Line 2 is long" starts here
    // The middle of "long" on the third line, on the screen.
    const int y = 1 + 2 * 13 + 6;
    int x = 0;
    while (x < 270 && LOWORD(SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(x, y))) <= third + 11) ++x;
    ASSERT_LT(x, 270);
    POINT at{x, y};
    ClientToScreen(edit, &at);
    Click(at.x, at.y);
    Click(at.x, at.y);
    EXPECT_TRUE(PumpUntil([&] { return SelectionOf(edit) == std::make_pair(third + 10, third + 14); }))
        << SelectionOf(edit).first << "," << SelectionOf(edit).second;
    const auto keys = [&](unsigned long sym, bool shift, std::pair<int, int> selected) {
        const unsigned shiftKey = KeycodeOf(XK_Shift_L);
        if (shift) Key(shiftKey, true);
        Tap(KeycodeOf(sym));
        if (shift) Key(shiftKey, false);
        EXPECT_TRUE(PumpUntil([&] { return SelectionOf(edit) == selected; }))
            << SelectionOf(edit).first << "," << SelectionOf(edit).second;
    };
    keys(XK_Up, false, {18, 18});      // the end of "ab"
    keys(XK_Up, false, {14, 14});      // the first line, under the column of "long"'s end
    keys(XK_Down, true, {14, 18});     // Shift+Down: to the end of "ab"
    keys(XK_Down, false, {third + 14, third + 14});
    // The screen: the caret on the third line, after "long".
    HDC hdc = GetDC(edit);
    CDC dc;
    dc.Attach(hdc);
    const int column = 2 + dc.GetTextExtent(L"Line 2 is long", 14).cx;
    dc.Detach();
    ReleaseDC(edit, hdc);
    testing_support::Picture shown, rendered;
    EXPECT_TRUE(PumpUntil([&] {
        POINT caret;
        if (!GetCaretPos(&caret) || caret.x != column || caret.y != 1 + 2 * 13) return false;
        rendered = Rendered(top);
        return Screenshot(top, &shown) && shown == rendered;
    })) << FirstDifference(shown, rendered);
    // Page Down: a page of lines on, the caret on its row.
    RECT client;
    GetClientRect(edit, &client);
    const int page = (client.bottom - 2) / 13;
    const int target = static_cast<int>(SendMessageW(edit, EM_LINEINDEX, 2 + page, 0));
    keys(XK_Next, false, {target + 14, target + 14});
    EXPECT_TRUE(PumpUntil([&] { return GetScrollPos(edit, SB_VERT) == page; }));
    EXPECT_TRUE(PumpUntil([&] {
        POINT caret;
        if (!GetCaretPos(&caret) || caret.y != 1 + 2 * 13) return false;
        rendered = Rendered(top);
        return Screenshot(top, &shown) && shown == rendered;
    })) << FirstDifference(shown, rendered);
    DestroyWindow(top);
}

// The person double-clicks a word and, the button still down, drags on: the
// selection grows by whole words, back past the word too; let go, it stays,
// and the screen shows it as the edit paints it.
TEST_F(DisplayEdits, ADragAfterADoubleClickSelectsWholeWords) {
    const std::wstring text = L"set length = 2.5;  arm_two";
    HWND top = CreateWindowExW(0, L"#32770", L"Words", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 320, 100, nullptr,
                               nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExW(0, L"Edit", text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10,
                                280, 24, top, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(300)), nullptr, nullptr);
    SetWindowTextW(edit, text.c_str());
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(top) && WaitForXFocus(top); }));
    RECT client;
    GetClientRect(edit, &client);
    // A point of the screen inside character `under`.
    const auto inside = [&](int under) {
        POINT at{0, client.bottom / 2};
        while (at.x < client.right && LOWORD(SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(at.x, at.y))) <= under)
            ++at.x;
        ClientToScreen(edit, &at);
        return at;
    };
    const POINT word = inside(6), later = inside(22), before = inside(1);
    Click(word.x, word.y);
    MoveTo(word.x, word.y);
    Press(1);
    EXPECT_TRUE(PumpUntil([&] { return SelectionOf(edit) == std::make_pair(4, 10); }))
        << SelectionOf(edit).first << "," << SelectionOf(edit).second;
    MoveTo(later.x, later.y);
    EXPECT_TRUE(PumpUntil([&] { return SelectionOf(edit) == std::make_pair(4, 26); }))
        << SelectionOf(edit).first << "," << SelectionOf(edit).second;
    MoveTo(before.x, before.y);
    EXPECT_TRUE(PumpUntil([&] { return SelectionOf(edit) == std::make_pair(0, 10); }))
        << SelectionOf(edit).first << "," << SelectionOf(edit).second;
    Release(1);
    EXPECT_TRUE(PumpUntil([&] { return GetCapture() == nullptr; }));
    // A move once the button is up leaves the selection.
    MoveTo(later.x, later.y);
    EXPECT_TRUE(PumpUntil([&] {
        POINT cursor;
        return GetCursorPos(&cursor) && cursor.x == later.x && cursor.y == later.y;
    }));
    EXPECT_EQ(SelectionOf(edit), std::make_pair(0, 10));
    testing_support::Picture shown, rendered;
    EXPECT_TRUE(PumpUntil([&] {
        rendered = Rendered(top);
        return Screenshot(top, &shown) && shown == rendered;
    })) << FirstDifference(shown, rendered);
    DestroyWindow(top);
}

// The person works a note that wraps, as a property page's description: a
// click and a Shift+click on a later painted line select between them;
// Shift+End and Shift+Home select to the ends of the painted line; Ctrl+V of
// many lines leaves the caret after them, scrolled into view; Ctrl+Z takes
// them back, the caret where they went in, the bar as the shorter text has
// it. The focus leaving and coming back keeps the selection. The screen shows
// what the edit paints.
TEST_F(DisplayEdits, APersonSelectsPastesAndUndoesInAWrappedNote) {
    const std::wstring words =
        L"The pendulum swings from its hinge under gravity, and the second arm follows it with a lag that grows";
    HWND top = CreateWindowExW(0, L"#32770", L"Note", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 320, 140, nullptr,
                               nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExW(0, L"Edit", L"",
                                WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                                    ES_WANTRETURN,
                                10, 10, 160, 80, top, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(300)), nullptr,
                                nullptr);
    HWND other = CreateWindowExW(0, L"Button", L"Other", WS_CHILD | WS_VISIBLE, 190, 10, 80, 24, top,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(301)), nullptr, nullptr);
    SetWindowTextW(edit, words.c_str());
    SetFocus(edit);
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(top) && WaitForXFocus(top); }));
    const int lines = static_cast<int>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    ASSERT_GE(lines, 5);
    const auto start = [&](int line) { return static_cast<int>(SendMessageW(edit, EM_LINEINDEX, line, 0)); };
    // The first point of the screen on painted line `row` nearest to boundary `at`.
    const auto nearest = [&](int row, int at) {
        POINT point{0, 1 + 13 * row + 6};
        while (point.x < 150 && LOWORD(SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(point.x, point.y))) < at)
            ++point.x;
        ClientToScreen(edit, &point);
        return point;
    };
    const auto selected = [&](std::pair<int, int> wanted) {
        EXPECT_TRUE(PumpUntil([&] { return SelectionOf(edit) == wanted; }))
            << SelectionOf(edit).first << "," << SelectionOf(edit).second;
    };
    const auto screenShowsIt = [&] {
        testing_support::Picture shown, rendered;
        EXPECT_TRUE(PumpUntil([&] {
            rendered = Rendered(top);
            return Screenshot(top, &shown) && shown == rendered;
        })) << FirstDifference(shown, rendered);
    };
    const unsigned shift = KeycodeOf(XK_Shift_L), control = KeycodeOf(XK_Control_L);
    const auto withKey = [&](unsigned held, unsigned long sym) {
        Key(held, true);
        Tap(KeycodeOf(sym));
        Key(held, false);
    };
    // Click, then Shift+click two painted lines down.
    const POINT first = nearest(0, 6), later = nearest(2, start(2) + 2);
    Click(first.x, first.y);
    selected({6, 6});
    Key(shift, true);
    Click(later.x, later.y);
    Key(shift, false);
    selected({6, start(2) + 2});
    screenShowsIt();
    // Shift+End and Shift+Home on the first painted line, which wraps.
    Click(first.x, first.y);
    selected({6, 6});
    withKey(shift, XK_End);
    selected({6, start(1) - 1});
    Tap(KeycodeOf(XK_Left));  // back to where the selection starts
    selected({6, 6});
    withKey(shift, XK_Home);
    selected({0, 6});
    // The focus goes and comes back: the selection stays.
    SetFocus(other);
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == other; }));
    SetFocus(edit);
    selected({0, 6});
    screenShowsIt();
    // Many lines pasted at the end, then taken back.
    std::wstring pasted;
    for (int i = 0; i < 30; ++i) pasted += L"\r\nline " + std::to_wstring(i);
    ASSERT_TRUE(platform::SetClipboardText(pasted));
    withKey(control, XK_End);
    const int end = static_cast<int>(words.size());
    selected({end, end});
    withKey(control, XK_v);
    selected({end + static_cast<int>(pasted.size()), end + static_cast<int>(pasted.size())});
    RECT client;
    GetClientRect(edit, &client);
    const int visible = (client.bottom - 2) / 13;
    EXPECT_TRUE(PumpUntil([&] { return GetScrollPos(edit, SB_VERT) == lines + 30 - visible; }));
    screenShowsIt();
    withKey(control, XK_z);
    selected({end, end});
    EXPECT_TRUE(PumpUntil([&] { return GetWindowTextLengthW(edit) == end; }));
    EXPECT_TRUE(PumpUntil([&] { return GetScrollPos(edit, SB_VERT) == lines - visible; }));
    screenShowsIt();
    DestroyWindow(top);
}

// The person types a path longer than a drop-down combo box's field: the
// text scrolls, the caret stays at the field's last pixel after the text;
// Home shows the text's start with the caret before it, End its end again.
// The screen shows what the box paints, the caret where it stands.
TEST_F(DisplayEdits, APersonTypesPastTheEndOfAComboBoxsField) {
    const std::string path = "/home/person/models/double-pendulum/second-arm.model";
    HWND top = CreateWindowExW(0, L"#32770", L"Model", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 300, 120, nullptr,
                               nullptr, nullptr, nullptr);
    constexpr int kW = 150;
    HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 10, 10, kW, 100, top,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(310)), nullptr, nullptr);
    SetFocus(combo);
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(top) && WaitForXFocus(top); }));
    Type(path);
    const int n = static_cast<int>(path.size());
    ASSERT_TRUE(PumpUntil([&] { return GetWindowTextLengthW(combo) == n; })) << GetWindowTextLengthW(combo);
    const auto caretAt = [&](int x) {
        testing_support::Picture shown, rendered;
        EXPECT_TRUE(PumpUntil([&] {
            POINT caret;
            if (!GetCaretPos(&caret) || caret.x != x) return false;
            rendered = Rendered(top);
            return Screenshot(top, &shown) && shown == rendered;
        })) << FirstDifference(shown, rendered);
    };
    const int lastPixel = kW - 18 - 2 - 1;  // the text shows left of the button
    caretAt(lastPixel);
    Tap(KeycodeOf(XK_Home));
    caretAt(4);
    Tap(KeycodeOf(XK_End));
    caretAt(lastPixel);
    EXPECT_EQ(LOWORD(SendMessageW(combo, CB_GETEDITSEL, 0, 0)), n);
    DestroyWindow(top);
}

// The person presses in an edit and, the button still down, the program
// closes its window before the release comes in: the clicks in the next
// window go to that window's edit, not to the window that is no more.
TEST_F(DisplayEdits, ClicksAfterAWindowClosedDuringAPressReachTheirWindow) {
    const auto field = [](int y, const wchar_t* title) {
        HWND top = CreateWindowExW(0, L"#32770", title, WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, y, 300, 80, nullptr,
                                   nullptr, nullptr, nullptr);
        HWND edit = CreateWindowExW(0, L"Edit", L"set length = 2.5", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                    10, 10, 260, 24, top, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(300)), nullptr,
                                    nullptr);
        return std::make_pair(top, edit);
    };
    // Named windows, not a structured binding: the lambdas below capture them.
    const auto first = field(200, L"Gone");
    const HWND gone = first.first, pressed = first.second;
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(gone) && WaitForXFocus(gone); }));
    const POINT at = EditPointAt(pressed, 4);
    MoveTo(at.x, at.y);
    Press(1);
    ASSERT_TRUE(PumpUntil([&] { return GetCapture() == pressed; }));
    DestroyWindow(gone);
    Release(1);
    const auto second = field(400, L"Next");
    const HWND top = second.first, edit = second.second;
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(top) && WaitForXFocus(top); }));
    for (const int boundary : {4, 11}) {
        const POINT point = EditPointAt(edit, boundary);
        Click(point.x, point.y);
        EXPECT_TRUE(PumpUntil([&] { return SelectionOf(edit) == std::make_pair(boundary, boundary); }))
            << SelectionOf(edit).first << "," << SelectionOf(edit).second;
    }
    DestroyWindow(top);
}

// The person works a password field by words: Ctrl+Left and Ctrl+Right (with
// Shift too), Ctrl+Backspace and Ctrl+Delete, and a double click treat the
// hidden text as the one run of masked characters it shows, so the caret
// tells nothing of where its spaces and punctuation are. (In a plain field
// "ab cd.ef" breaks at 3 and 6.)
TEST_F(DisplayEdits, APasswordFieldsWordMovesTakeItAsOneWord) {
    const std::wstring secret = L"ab cd.ef";
    const int n = static_cast<int>(secret.size());
    const unsigned shift = KeycodeOf(XK_Shift_L), control = KeycodeOf(XK_Control_L);
    const auto withControl = [&](unsigned long sym, bool shifted) {
        Key(control, true);
        if (shifted) Key(shift, true);
        Tap(KeycodeOf(sym));
        if (shifted) Key(shift, false);
        Key(control, false);
    };
    struct WordCase {
        const char* name;
        int caret;  // where the caret stands first
        unsigned long sym;
        bool shifted;
        std::pair<int, int> selected;  // the selection after the key
        const wchar_t* text;           // the text after the key
    };
    const WordCase cases[] = {
        {"Ctrl+Left from the end", n, XK_Left, false, {0, 0}, L"ab cd.ef"},
        {"Ctrl+Left from inside", 4, XK_Left, false, {0, 0}, L"ab cd.ef"},
        {"Ctrl+Right from the start", 0, XK_Right, false, {n, n}, L"ab cd.ef"},
        {"Ctrl+Right from inside", 4, XK_Right, false, {n, n}, L"ab cd.ef"},
        {"Ctrl+Shift+Left from the end", n, XK_Left, true, {0, n}, L"ab cd.ef"},
        {"Ctrl+Shift+Right from inside", 4, XK_Right, true, {4, n}, L"ab cd.ef"},
        {"Ctrl+Backspace from the end", n, XK_BackSpace, false, {0, 0}, L""},
        {"Ctrl+Delete from inside", 4, XK_Delete, false, {4, 4}, L"ab c"},
    };
    HWND top = CreateWindowExW(0, L"#32770", L"Sign in", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 300, 80, nullptr,
                               nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD, 10,
                                10, 260, 24, top, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(300)), nullptr, nullptr);
    SetFocus(edit);
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(top) && WaitForXFocus(top); }));
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetWindowTextW(edit, secret.c_str());
        SendMessageW(edit, EM_SETSEL, c.caret, c.caret);
        withControl(c.sym, c.shifted);
        EXPECT_TRUE(PumpUntil([&] { return SelectionOf(edit) == c.selected && platform::WindowText(edit) == c.text; }))
            << SelectionOf(edit).first << "," << SelectionOf(edit).second << " "
            << platform::WideToUtf8(platform::WindowText(edit));
    }
    // A double click inside "cd" selects the whole password.
    SetWindowTextW(edit, secret.c_str());
    SendMessageW(edit, EM_SETSEL, 0, 0);
    const POINT inside = EditPointAt(edit, 4);
    Click(inside.x, inside.y);
    Click(inside.x, inside.y);
    EXPECT_TRUE(PumpUntil([&] { return SelectionOf(edit) == std::make_pair(0, n); }))
        << SelectionOf(edit).first << "," << SelectionOf(edit).second;
    DestroyWindow(top);
}

// The person selects a password and tries to take it out: Ctrl+C and Ctrl+X
// leave the clipboard as another program reads it, and the text; selecting
// makes the program own no PRIMARY selection, and dragging the selected
// characters onto another field starts no drag (no XdndSelection owner) and
// leaves both fields as they were.
TEST_F(DisplayEdits, APasswordNeverLeavesItsField) {
    const std::wstring secret = L"s3cret pass";
    const int n = static_cast<int>(secret.size());
    HWND top = CreateWindowExW(0, L"#32770", L"Sign in", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 300, 100, nullptr,
                               nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExW(0, L"Edit", secret.c_str(),
                                WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_PASSWORD, 10, 10, 260, 24, top,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(300)), nullptr, nullptr);
    HWND other = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 44, 260, 24,
                                 top, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(301)), nullptr, nullptr);
    SetWindowTextW(edit, secret.c_str());
    ASSERT_TRUE(platform::SetClipboardText(L"kept"));
    SetFocus(edit);
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(top) && WaitForXFocus(top); }));
    SendMessageW(edit, EM_SETSEL, 0, 0);
    TapWithControl(XK_a);
    EXPECT_TRUE(PumpUntil([&] { return SelectionOf(edit) == std::make_pair(0, n); }));
    TapWithControl(XK_c);
    TapWithControl(XK_x);
    // End comes after them: once it is handled, so are they.
    Tap(KeycodeOf(XK_End));
    ASSERT_TRUE(PumpUntil([&] { return SelectionOf(edit) == std::make_pair(n, n); }));
    EXPECT_EQ(platform::WindowText(edit), secret);
    const platform::ProcessResult printed = RunTool({"xclip", "-o", "-selection", "clipboard"});
    EXPECT_EQ(printed.output, "kept");
    EXPECT_EQ(SelectionOwner("PRIMARY"), 0UL);
    // Selected again, then pressed inside the selection and dragged onto the other field.
    TapWithControl(XK_a);
    EXPECT_TRUE(PumpUntil([&] { return SelectionOf(edit) == std::make_pair(0, n); }));
    const POINT from = EditPointAt(edit, 3), to = EditPointAt(other, 0);
    MoveTo(from.x, from.y);
    Press(1);
    EXPECT_TRUE(PumpUntil([&] { return GetCapture() == edit; }));
    for (int step = 1; step <= 4; ++step) MoveTo(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
    Release(1);
    EXPECT_TRUE(PumpUntil([&] { return GetCapture() == nullptr; }));
    EXPECT_EQ(SelectionOwner("XdndSelection"), 0UL);
    EXPECT_EQ(SelectionOwner("PRIMARY"), 0UL);
    EXPECT_EQ(platform::WindowText(edit), secret);
    EXPECT_EQ(platform::WindowText(other), L"");
    EXPECT_EQ(RunTool({"xclip", "-o", "-selection", "clipboard"}).output, "kept");
    DestroyWindow(top);
}
