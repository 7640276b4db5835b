// Edits, and the edit part of combo boxes, as a person reads and works them:
// where the text, the caret and the selection stand (aligned, scrolled,
// wrapped), and what the caret keys, the word keys and the pointer do to them.
#include <algorithm>
#include <cwchar>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clipboard.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/winapi.h"

namespace {

class EditFields : public ::testing::Test {
protected:
    void SetUp() override {
        parent = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_TRUE(parent);
    }
    void TearDown() override { DestroyWindow(parent); }

    // An edit below the ones made before it (each shows whole in pictures).
    HWND Make(DWORD style, int width, int height, const std::wstring& text = L"") {
        HWND h = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 0, below, width, height,
                                 parent, nullptr, nullptr, nullptr);
        below = (below + height + 4) % 300;
        SendMessageW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        return h;
    }

    // The edit painted with the focus (its caret and selection shown).
    static void Look(HWND edit, CBitmap* image) {
        SetFocus(edit);
        ASSERT_TRUE(platform::RenderWindow(edit, image));
    }

    static POINT Caret(HWND edit) {
        CBitmap image;
        Look(edit, &image);  // painting places the caret
        POINT at{-1, -1};
        EXPECT_TRUE(GetCaretPos(&at));
        return at;
    }

    // What a multi-line edit shows of its lines: its caret, its first line
    // shown, its line count and both bars (range, page, position).
    static std::vector<long> Shown(HWND edit) {
        SCROLLINFO v{sizeof(SCROLLINFO), SIF_ALL}, h{sizeof(SCROLLINFO), SIF_ALL};
        GetScrollInfo(edit, SB_VERT, &v);
        GetScrollInfo(edit, SB_HORZ, &h);
        const POINT caret = Caret(edit);
        return std::vector<long>{caret.x, caret.y, static_cast<long>(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0)),
                                 static_cast<long>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0)), v.nMin, v.nMax,
                                 static_cast<long>(v.nPage), v.nPos, h.nMin, h.nMax, static_cast<long>(h.nPage), h.nPos};
    }

    static std::pair<int, int> Selection(HWND edit) {
        DWORD start = 0, end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }

    static int CharAt(HWND edit, int x, int y) {
        return LOWORD(SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(x, y)));
    }

    static void Type(HWND edit, const std::wstring& text) {
        for (wchar_t c : text) SendMessageW(edit, WM_CHAR, c, 0);
    }

    static int Extent(HWND edit, const std::wstring& text) {
        HDC hdc = GetDC(edit);
        CDC dc;
        dc.Attach(hdc);
        const int cx = text.empty() ? 0 : dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
        dc.Detach();
        ReleaseDC(edit, hdc);
        return cx;
    }

    // Where a paragraph of words breaks in a wrapping edit, found here by a
    // greedy word wrap: as many words as fit on each line, the space after
    // the last one kept at the line's end. The starts of the lines.
    static std::vector<int> WordBreaks(HWND edit, const std::wstring& words) {
        RECT client;
        GetClientRect(edit, &client);
        const int room = client.right - 4;
        std::vector<int> starts{0};
        for (size_t at = 0, line = 0; at < words.size();) {
            size_t end = words.find(L' ', at);
            end = end == std::wstring::npos ? words.size() : end + 1;
            std::wstring trimmed = words.substr(line, end - line);
            while (!trimmed.empty() && trimmed.back() == L' ') trimmed.pop_back();
            if (at > line && Extent(edit, trimmed) > room) {
                starts.push_back(static_cast<int>(at));
                line = at;
            }
            at = end;
        }
        return starts;
    }

    // "" when the two pictures agree inside the edits' borders, else the first
    // pixel that differs.
    static std::string Differs(const CBitmap& a, const CBitmap& b, int width, int height) {
        for (int y = 1; y < height - 1; ++y)
            for (int x = 1; x < width - 1; ++x)
                if (a.GetPixel(x, y) != b.GetPixel(x, y)) return std::to_string(x) + "," + std::to_string(y);
        return "";
    }

    HWND parent = nullptr;
    int below = 0;
};

}  // namespace

// A centred or right-aligned edit that scrolls sideways shows a text wider
// than itself as a left-aligned one does, scrolled as the caret asks, with
// the caret after the characters before it; once the text fits again it
// stands where its alignment puts it, the caret and the hit test with it.
TEST_F(EditFields, AnAlignedEditThatScrollsShowsItsTextWhereItsCaretIs) {
    const std::wstring path = L"/home/person/models/an/uncommonly/deep/folder/of/models/pendulum.model";
    constexpr int kW = 90, kH = 22;
    for (const DWORD align : {DWORD{ES_CENTER}, DWORD{ES_RIGHT}}) {
        SCOPED_TRACE(align == ES_CENTER ? "centred" : "right-aligned");
        HWND aligned = Make(ES_AUTOHSCROLL | align, kW, kH);
        HWND plain = Make(ES_AUTOHSCROLL, kW, kH);
        for (HWND h : {aligned, plain}) {
            SetFocus(h);
            Type(h, path);
        }
        RECT client;
        GetClientRect(aligned, &client);
        const int middle = client.bottom / 2;
        // Wider than the field: the two look and hit-test alike, at the end
        // and at the start of the text.
        for (const UINT key : {0u, UINT{VK_HOME}, UINT{VK_END}}) {
            SCOPED_TRACE(key);
            if (key)
                for (HWND h : {aligned, plain}) SendMessageW(h, WM_KEYDOWN, key, 0);
            const POINT caret = Caret(aligned);
            EXPECT_EQ(caret.x, Caret(plain).x);
            EXPECT_GE(caret.x, 2);
            EXPECT_LT(caret.x, client.right - 1);
            EXPECT_EQ(CharAt(aligned, caret.x, middle), key == VK_HOME ? 0 : static_cast<int>(path.size()));
            EXPECT_EQ(CharAt(aligned, client.right - 3, middle), CharAt(plain, client.right - 3, middle));
            CBitmap a, b;
            Look(aligned, &a);
            Look(plain, &b);
            EXPECT_EQ(Differs(a, b, kW, kH), "");
        }
        // The text cut down until it fits: it comes back to its alignment.
        SendMessageW(aligned, EM_SETSEL, 4, -1);
        SendMessageW(aligned, WM_CHAR, 8, 0);
        const int room = client.right - 4, whole = Extent(aligned, path.substr(0, 4));
        const int start = 2 + (align == ES_CENTER ? (room - whole) / 2 : room - whole);
        EXPECT_EQ(Caret(aligned).x, start + whole);
        EXPECT_EQ(CharAt(aligned, start + 1, middle), 0);
        EXPECT_EQ(CharAt(aligned, start + whole - 1, middle), 4);
        EXPECT_EQ(CharAt(aligned, 3, middle), 0);
        HWND fresh = Make(ES_AUTOHSCROLL | align, kW, kH, path.substr(0, 4));
        SendMessageW(fresh, EM_SETSEL, 4, 4);
        CBitmap a, b;
        Look(aligned, &a);
        Look(fresh, &b);
        EXPECT_EQ(Differs(a, b, kW, kH), "");
        for (HWND h : {aligned, plain, fresh}) DestroyWindow(h);
    }
}

// A double click selects the word under the pointer (a run of spaces, or of
// other characters, when it is on one), on its own line, the caret at its
// end; Ctrl+Backspace and Ctrl+Delete take the word before and after the
// caret, where Ctrl+Left and Ctrl+Right would go.
TEST_F(EditFields, ADoubleClickSelectsTheWordAndCtrlTakesWholeWords) {
    const std::wstring first = L"set length = 2.5;  arm_two", second = L"mass 4";
    struct Case {
        const char* name;
        int line;   // 0: the first, 1: the second
        int under;  // the character under the pointer (-1: past the line's end)
        std::pair<int, int> selected;
    };
    const int next = static_cast<int>(first.size()) + 2;  // where the second line starts
    const Case cases[] = {
        {"a word", 0, 6, {4, 10}},
        {"the word's first letter", 0, 4, {4, 10}},
        {"a word with an underscore", 0, 22, {19, 26}},
        {"a sign between spaces", 0, 11, {11, 12}},
        {"a digit before a point", 0, 13, {13, 14}},
        {"two spaces", 0, 17, {17, 19}},
        {"past the line's end", 0, -1, {19, 26}},
        {"a word on the second line", 1, 1, {next, next + 4}},
        {"the second line's last word", 1, -1, {next + 5, next + 6}},
    };
    for (const DWORD style : {DWORD{ES_AUTOHSCROLL}, DWORD{ES_MULTILINE | ES_AUTOVSCROLL}}) {
        const bool multi = (style & ES_MULTILINE) != 0;
        const std::wstring text = multi ? first + L"\r\n" + second : first;
        HWND edit = Make(style, 300, multi ? 60 : 22, text);
        RECT client;
        GetClientRect(edit, &client);
        for (const Case& c : cases) {
            if (c.line && !multi) continue;
            SCOPED_TRACE(testing::Message() << (multi ? "multi-line: " : "single-line: ") << c.name);
            const int y = multi ? 2 + 13 * c.line + 6 : client.bottom / 2;
            const int start = c.line ? next : 0;
            int x = client.right - 3;
            if (c.under >= 0)  // the first x nearer the boundary after the character: inside it
                for (x = 0; x < client.right && CharAt(edit, x, y) <= start + c.under; ++x) {
                }
            ASSERT_LT(x, client.right);
            SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
            SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
            SendMessageW(edit, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
            SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
            EXPECT_EQ(Selection(edit), c.selected);
            SendMessageW(edit, WM_MOUSEMOVE, 0, MAKELPARAM(2, y));  // no drag after it
            EXPECT_EQ(Selection(edit), c.selected);
        }
        // Ctrl+Backspace after "length " and Ctrl+Delete before "2.5".
        platform::SetKeyDown(VK_CONTROL, true);
        SendMessageW(edit, EM_SETSEL, 11, 11);
        platform::SetKeyDown(VK_BACK, true);
        SendMessageW(edit, WM_CHAR, 8, 0);
        platform::SetKeyDown(VK_BACK, false);
        EXPECT_EQ(platform::WindowText(edit).substr(0, 8), L"set = 2.");
        EXPECT_EQ(Selection(edit), std::make_pair(4, 4));
        SendMessageW(edit, EM_SETSEL, 6, 6);
        SendMessageW(edit, WM_KEYDOWN, VK_DELETE, 0);
        EXPECT_EQ(platform::WindowText(edit).substr(0, 9), L"set = 5; ");
        // Ctrl+H is a backspace, a character's.
        SendMessageW(edit, WM_CHAR, 8, 0);
        platform::SetKeyDown(VK_CONTROL, false);
        EXPECT_EQ(platform::WindowText(edit).substr(0, 8), L"set =5; ");
        DestroyWindow(edit);
    }
}

namespace {

std::wstring Numbered(int from, int to) {
    std::wstring text;
    for (int i = from; i < to; ++i) text += L"Line " + std::to_wstring(i) + (i + 1 < to ? L"\r\n" : L"");
    return text;
}

// How many pixels of row y of the picture, inside the border, are not the
// background's.
int Ink(const CBitmap& image, int y, int width) {
    int ink = 0;
    for (int x = 1; x < width - 1; ++x) ink += image.GetPixel(x, y) != GetSysColor(COLOR_WINDOW);
    return ink;
}

}  // namespace

// A multi-line edit paints its lines one spacing apart, the step its bar
// scrolls by and the caret's height: scrolled by some lines it shows what an
// edit whose text starts at the first line shown shows (no line cut at the
// top), and the caret and the hit test stand on the lines as painted.
TEST_F(EditFields, AMultiLineEditsLinesAreOneSpacingApart) {
    constexpr int kW = 160, kH = 100;
    constexpr DWORD kStyle = WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL;
    HWND edit = Make(kStyle, kW, kH, Numbered(0, 30));
    RECT client;
    GetClientRect(edit, &client);
    SetFocus(edit);
    const int spacing = Caret(edit).y == 1 ? 13 : -1;  // a line of the font: the caret's height
    ASSERT_EQ(spacing, 13);
    const int visible = (client.bottom - 2) / spacing;
    SCROLLINFO bar{sizeof bar, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(edit, SB_VERT, &bar);
    EXPECT_EQ(bar.nMax, 29);
    EXPECT_EQ(static_cast<int>(bar.nPage), visible);
    for (const int scrolled : {5, 30 - visible}) {
        SCOPED_TRACE(scrolled);
        SendMessageW(edit, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, scrolled), 0);
        ASSERT_EQ(GetScrollPos(edit, SB_VERT), scrolled);
        HWND fresh = Make(kStyle, kW, kH, Numbered(scrolled, 30));
        SendMessageW(edit, EM_SETSEL, 0, 0);  // the caret out of view: off both pictures
        CBitmap a, b;
        Look(fresh, &b);
        Look(edit, &a);
        EXPECT_EQ(Differs(a, b, client.right + 2, kH), "");  // the text, left of the bars
        // The first line shown is whole: its row of ink starts below the top margin.
        EXPECT_EQ(Ink(a, 1 + 1, client.right + 2), 0);
        EXPECT_GT(Ink(a, 1 + spacing / 2, client.right + 2), 0);
        // The caret and the hit test on the third line shown.
        const int third = static_cast<int>(SendMessageW(edit, EM_LINEINDEX, scrolled + 2, 0));
        SendMessageW(edit, EM_SETSEL, third + 2, third + 2);
        EXPECT_EQ(Caret(edit).y, 1 + 2 * spacing);
        EXPECT_EQ(GetScrollPos(edit, SB_VERT), scrolled);
        const LRESULT hit = SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(3, 1 + 2 * spacing + spacing / 2));
        EXPECT_EQ(LOWORD(hit), third);
        EXPECT_EQ(HIWORD(hit), scrolled + 2);
        DestroyWindow(fresh);
    }
}

// A multi-line edit that wraps paints each wrapped line as a line of its own,
// broken between words: it looks as an edit that does not wrap, given the
// text broken there, looks. The caret, the smallest scroll that brings it
// into view, the hit test and the selection go by these lines.
TEST_F(EditFields, AWrappingEditsCaretScrollAndHitTestFollowItsPaintedLines) {
    constexpr int kW = 150, kH = 60;
    const std::wstring words =
        L"The pendulum swings from its hinge under gravity, and the second arm follows it with a lag that grows";
    HWND wrapping = Make(WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, kW, kH, words);
    RECT client;
    GetClientRect(wrapping, &client);
    const std::vector<int> starts = WordBreaks(wrapping, words);
    ASSERT_GE(starts.size(), 5u);
    std::wstring broken;
    for (size_t i = 0; i < starts.size(); ++i) {
        const size_t end = i + 1 < starts.size() ? static_cast<size_t>(starts[i + 1]) : words.size();
        broken += words.substr(static_cast<size_t>(starts[i]), end - static_cast<size_t>(starts[i]));
        if (i + 1 < starts.size()) broken += L"\r\n";
    }
    HWND unwrapped = Make(WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, kW, kH, broken);
    CBitmap a, b;
    Look(wrapping, &a);
    Look(unwrapped, &b);
    // The caret at the text's start shows in both the same: leave it there.
    EXPECT_EQ(Differs(a, b, client.right + 2, kH), "");
    SCROLLINFO bar{sizeof bar, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(wrapping, SB_VERT, &bar);
    EXPECT_EQ(bar.nMax + 1, static_cast<int>(starts.size()));
    const int spacing = 13, visible = (client.bottom - 2) / spacing;
    // The caret two characters into the fifth line: the edit scrolls the
    // least that shows it, at the bottom.
    SendMessageW(wrapping, EM_SETSEL, starts[4] + 2, starts[4] + 2);
    SendMessageW(wrapping, EM_SCROLLCARET, 0, 0);
    EXPECT_EQ(GetScrollPos(wrapping, SB_VERT), 4 - visible + 1);
    const POINT caret = Caret(wrapping);
    EXPECT_EQ(caret.y, 1 + (visible - 1) * spacing);
    EXPECT_EQ(caret.x, 2 + Extent(wrapping, words.substr(static_cast<size_t>(starts[4]), 2)));
    // The hit test: the line under the point, from the first line shown.
    const int top = GetScrollPos(wrapping, SB_VERT);
    for (int row = 0; row < visible; ++row) {
        const LRESULT hit = SendMessageW(wrapping, EM_CHARFROMPOS, 0, MAKELPARAM(2, 1 + row * spacing + 6));
        EXPECT_EQ(LOWORD(hit), starts[static_cast<size_t>(top + row)]) << row;
        EXPECT_EQ(HIWORD(hit), top + row);
    }
    // Past a wrapped line's end: that line's last boundary, before the wrap.
    EXPECT_EQ(LOWORD(SendMessageW(wrapping, EM_CHARFROMPOS, 0, MAKELPARAM(client.right - 1, 1 + 6))),
              starts[static_cast<size_t>(top) + 1] - 1);
    // A selection across a wrap shows on both lines.
    SendMessageW(wrapping, EM_SETSEL, starts[static_cast<size_t>(top) + 1] - 3, starts[static_cast<size_t>(top) + 1] + 3);
    Look(wrapping, &a);
    for (int row = 0; row < 2; ++row) {
        int lit = 0;
        for (int x = 1; x < client.right + 1; ++x) lit += a.GetPixel(x, 1 + 1 + row * spacing + 6) == GetSysColor(COLOR_HIGHLIGHT);
        EXPECT_GT(lit, 3) << row;
    }
    DestroyWindow(wrapping);
    DestroyWindow(unwrapped);
}

// Up and Down move a multi-line edit's caret to the line above and below as
// painted, nearest to the column it had, which it keeps over a short line;
// Shift stretches the selection; Page Down and Page Up move it by the lines
// the field shows and scroll them with it; the least scroll keeps it in view;
// Home and End go to the ends of the painted line.
TEST_F(EditFields, UpAndDownMoveTheCaretByThePaintedLines) {
    constexpr int kW = 200, kH = 60;
    const std::wstring a = L"Line 0 is long enough", b = L"ab", c = L"Line 2 is long enough too";
    std::wstring text = a + L"\r\n" + b + L"\r\n" + c;
    for (int i = 3; i < 20; ++i) text += L"\r\nLine " + std::to_wstring(i) + L" is long enough";
    HWND edit = Make(WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, kW, kH, text);
    RECT client;
    GetClientRect(edit, &client);
    const int visible = (client.bottom - 2) / 13;
    ASSERT_GE(visible, 3);
    const int line1 = static_cast<int>(a.size()) + 2, line2 = line1 + static_cast<int>(b.size()) + 2;
    const auto index = [&](int line) { return static_cast<int>(SendMessageW(edit, EM_LINEINDEX, line, 0)); };
    const auto key = [&](UINT vk, bool shift = false) {
        platform::SetKeyDown(VK_SHIFT, shift);
        SendMessageW(edit, WM_KEYDOWN, vk, 0);
        platform::SetKeyDown(VK_SHIFT, false);
    };
    SendMessageW(edit, EM_SETSEL, 9, 9);  // after "Line 0 is"
    struct Step {
        const char* name;
        UINT vk;
        bool shift;
        std::pair<int, int> selected;
    };
    const Step steps[] = {
        {"Up on the first line stays", VK_UP, false, {9, 9}},
        {"Down to a short line: its end", VK_DOWN, false, {line1 + 2, line1 + 2}},
        {"Down again: the column kept", VK_DOWN, false, {line2 + 9, line2 + 9}},
        {"Up, Up: back where it was", VK_UP, false, {line1 + 2, line1 + 2}},
        {"", VK_UP, false, {9, 9}},
        {"Shift+Down, Shift+Down selects", VK_DOWN, true, {9, line1 + 2}},
        {"", VK_DOWN, true, {9, line2 + 9}},
        {"Shift+Up takes a line back", VK_UP, true, {9, line1 + 2}},
        {"Down without Shift drops it", VK_DOWN, false, {line2 + 9, line2 + 9}},
        {"End", VK_END, false, {line2 + static_cast<int>(c.size()), line2 + static_cast<int>(c.size())}},
        {"Home", VK_HOME, false, {line2, line2}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        key(step.vk, step.shift);
        EXPECT_EQ(Selection(edit), step.selected);
    }
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), 0);  // the third line shows: nothing scrolled
    // Down past the last line shown scrolls one line, the caret at the bottom.
    for (int i = 2; i < visible; ++i) key(VK_DOWN);
    EXPECT_EQ(Selection(edit).first, index(visible));
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), 1);
    EXPECT_EQ(Caret(edit).y, 1 + (visible - 1) * 13);
    // Page Down: the caret and the lines shown a page on, the caret on its row.
    key(VK_NEXT);
    EXPECT_EQ(Selection(edit).first, index(2 * visible));
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), 1 + visible);
    EXPECT_EQ(Caret(edit).y, 1 + (visible - 1) * 13);
    key(VK_PRIOR);
    EXPECT_EQ(Selection(edit).first, index(visible));
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), 1);
    key(VK_PRIOR, true);  // from the top page: to the first line, selecting
    EXPECT_EQ(Selection(edit), std::make_pair(0, index(visible)));
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), 0);
    DestroyWindow(edit);
}

// In a paragraph that wraps, Down goes to the next painted line, not past
// the paragraph, and Home and End to the ends of the painted line.
TEST_F(EditFields, UpAndDownGoThroughAWrappedParagraphLineByLine) {
    const std::wstring words = L"one two three four five six seven eight nine ten eleven twelve";
    HWND edit = Make(ES_MULTILINE | ES_AUTOVSCROLL, 90, 120, words + L"\r\nlast");
    const auto lineAt = [&](int row) { return LOWORD(SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(2, 1 + row * 13 + 6))); };
    const int second = lineAt(1), third = lineAt(2);
    ASSERT_GT(second, 0);
    ASSERT_GT(third, second);
    ASSERT_LT(third, static_cast<int>(words.size()));
    SendMessageW(edit, EM_SETSEL, 0, 0);
    SendMessageW(edit, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Selection(edit), std::make_pair(second, second));
    EXPECT_EQ(Caret(edit).y, 1 + 13);
    SendMessageW(edit, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(Selection(edit), std::make_pair(third - 1, third - 1));  // before the space the line ends with
    EXPECT_EQ(Caret(edit).y, 1 + 13);
    SendMessageW(edit, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_LT(Selection(edit).first, lineAt(3));  // the third painted line
    EXPECT_GE(Selection(edit).first, third);
    SendMessageW(edit, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(Selection(edit), std::make_pair(third, third));
    DestroyWindow(edit);
}

// The line messages of an edit that wraps count its lines as it paints them:
// each wrapped piece of a paragraph is a line, which EM_LINEINDEX starts,
// EM_LINELENGTH measures, EM_GETLINE gives and EM_LINEFROMCHAR finds; the
// edit scrolls by them (EM_LINESCROLL) and tells the first one shown. An edit
// that does not wrap counts its hard lines.
TEST_F(EditFields, AWrappingEditsLineMessagesCountItsPaintedLines) {
    constexpr int kW = 150, kH = 60;
    const std::wstring words =
        L"The pendulum swings from its hinge under gravity, and the second arm follows it with a lag that grows";
    const std::wstring text = words + L"\r\nmass 4\r\nend";
    const int hard = static_cast<int>(words.size()) + 2;  // where "mass 4" starts
    HWND wrapping = Make(WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, kW, kH, text);
    std::vector<int> starts = WordBreaks(wrapping, words);
    ASSERT_GE(starts.size(), 5u);
    starts.push_back(hard);
    starts.push_back(hard + 8);
    const int count = static_cast<int>(starts.size());
    const auto send = [](HWND h, UINT message, WPARAM w, LPARAM l = 0) { return static_cast<int>(SendMessageW(h, message, w, l)); };
    const auto line = [&](HWND h, int i, WORD room = 128) {
        std::vector<wchar_t> buffer(128);
        *reinterpret_cast<WORD*>(buffer.data()) = room;
        const int n = send(h, EM_GETLINE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.data()));
        return std::wstring(buffer.data(), static_cast<size_t>(std::max(0, n)));
    };
    EXPECT_EQ(send(wrapping, EM_GETLINECOUNT, 0), count);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        // A wrapped piece runs to the next line's start; a hard line to its line end.
        const int end = i + 1 < count ? starts[static_cast<size_t>(i) + 1] - (i + 1 >= count - 2 ? 2 : 0)
                                      : static_cast<int>(text.size());
        const int start = starts[static_cast<size_t>(i)];
        const std::wstring piece = text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
        EXPECT_EQ(send(wrapping, EM_LINEINDEX, static_cast<WPARAM>(i)), start);
        EXPECT_EQ(send(wrapping, EM_LINELENGTH, static_cast<WPARAM>(start)), static_cast<int>(piece.size()));
        EXPECT_EQ(send(wrapping, EM_LINEFROMCHAR, static_cast<WPARAM>(start)), i);
        EXPECT_EQ(send(wrapping, EM_LINEFROMCHAR, static_cast<WPARAM>(end - 1)), i);
        EXPECT_EQ(line(wrapping, i), piece);
    }
    EXPECT_EQ(send(wrapping, EM_LINEINDEX, static_cast<WPARAM>(count)), -1);
    EXPECT_EQ(line(wrapping, 1, 3), text.substr(static_cast<size_t>(starts[1]), 3));  // what the buffer holds
    // -1: the caret's line, the line the selection starts on, and the
    // characters the selection leaves on its lines.
    SendMessageW(wrapping, EM_SETSEL, starts[2] + 1, starts[3] + 2);
    EXPECT_EQ(send(wrapping, EM_LINEINDEX, static_cast<WPARAM>(-1)), starts[3]);
    EXPECT_EQ(send(wrapping, EM_LINEFROMCHAR, static_cast<WPARAM>(-1)), 2);
    EXPECT_EQ(send(wrapping, EM_LINELENGTH, static_cast<WPARAM>(-1)), 1 + (starts[4] - starts[3] - 2));
    // Scrolled by painted lines, as its bar and its hit test count them.
    RECT client;
    GetClientRect(wrapping, &client);
    const int visible = (client.bottom - 2) / 13;
    EXPECT_EQ(send(wrapping, EM_LINESCROLL, 0, 3), TRUE);
    EXPECT_EQ(send(wrapping, EM_GETFIRSTVISIBLELINE, 0), 3);
    EXPECT_EQ(GetScrollPos(wrapping, SB_VERT), 3);
    EXPECT_EQ(CharAt(wrapping, 2, 1 + 6), starts[3]);
    send(wrapping, EM_LINESCROLL, 0, -10);
    EXPECT_EQ(send(wrapping, EM_GETFIRSTVISIBLELINE, 0), 0);
    send(wrapping, EM_LINESCROLL, 0, 100);
    EXPECT_EQ(send(wrapping, EM_GETFIRSTVISIBLELINE, 0), count - visible);
    EXPECT_EQ(GetScrollPos(wrapping, SB_VERT), count - visible);
    // Not wrapping: the hard lines, scrolled down and sideways.
    HWND plain = Make(WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, kW, 32, text);  // two lines shown
    EXPECT_EQ(send(plain, EM_GETLINECOUNT, 0), 3);
    EXPECT_EQ(send(plain, EM_LINEINDEX, 1), hard);
    EXPECT_EQ(send(plain, EM_LINELENGTH, 5), static_cast<int>(words.size()));
    EXPECT_EQ(send(plain, EM_LINEFROMCHAR, static_cast<WPARAM>(starts[3])), 0);
    EXPECT_EQ(line(plain, 0), words);
    EXPECT_EQ(send(plain, EM_LINESCROLL, 3, 1), TRUE);
    EXPECT_EQ(send(plain, EM_GETFIRSTVISIBLELINE, 0), 1);
    EXPECT_GT(CharAt(plain, 2, 1 + 6), hard);  // "mass 4", its start scrolled out at the left
    // A single-line edit does not scroll by lines; its first visible is a character.
    HWND single = Make(ES_AUTOHSCROLL, 90, 22, words);
    EXPECT_EQ(send(single, EM_LINESCROLL, 0, 1), FALSE);
    SetFocus(single);
    SendMessageW(single, EM_SETSEL, words.size(), words.size());
    const int first = send(single, EM_GETFIRSTVISIBLELINE, 0);
    EXPECT_GT(first, 0);
    const int nearest = CharAt(single, 2, 11);
    EXPECT_TRUE(nearest == first || nearest == first + 1) << nearest << " " << first;
    SendMessageW(single, EM_SETSEL, 0, 0);
    EXPECT_EQ(send(single, EM_GETFIRSTVISIBLELINE, 0), 0);
    for (HWND h : {wrapping, plain, single}) DestroyWindow(h);
}

// A drag after a double click extends the selection by whole words: from the
// double-clicked word to the whole word under the pointer, either way, the
// caret at the pointer's end; once the button is up the pointer moves freely.
TEST_F(EditFields, ADragAfterADoubleClickSelectsWholeWords) {
    const std::wstring first = L"set length = 2.5;  arm_two", second = L"mass 4";
    const int next = static_cast<int>(first.size()) + 2;
    struct Step {
        const char* name;
        int line;
        int under;  // the character under the pointer
        std::pair<int, int> selected;
        bool caretAtStart;
    };
    const Step steps[] = {
        {"inside the word itself", 0, 8, {4, 10}, false},
        {"on to a later word", 0, 23, {4, 26}, false},
        {"onto the space after it", 0, 10, {4, 11}, false},
        {"back before it", 0, 1, {0, 10}, true},
        {"onto the second line", 1, 2, {4, next + 4}, false},
    };
    for (const DWORD style : {DWORD{ES_AUTOHSCROLL}, DWORD{ES_MULTILINE | ES_AUTOVSCROLL}}) {
        const bool multi = (style & ES_MULTILINE) != 0;
        HWND edit = Make(style, 300, multi ? 60 : 22, multi ? first + L"\r\n" + second : first);
        RECT client;
        GetClientRect(edit, &client);
        // A point inside character `under` of line `line`.
        const auto inside = [&](int line, int under) {
            const int y = multi ? 2 + 13 * line + 6 : client.bottom / 2;
            const int start = line ? next : 0;
            int x = 0;
            while (x < client.right && CharAt(edit, x, y) <= start + under) ++x;
            return MAKELPARAM(x, y);
        };
        SetFocus(edit);
        SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, inside(0, 6));
        SendMessageW(edit, WM_LBUTTONUP, 0, inside(0, 6));
        SendMessageW(edit, WM_LBUTTONDBLCLK, MK_LBUTTON, inside(0, 6));
        ASSERT_EQ(Selection(edit), std::make_pair(4, 10));
        for (const Step& step : steps) {
            if (step.line && !multi) continue;
            SCOPED_TRACE(testing::Message() << (multi ? "multi-line: " : "single-line: ") << step.name);
            SendMessageW(edit, WM_MOUSEMOVE, MK_LBUTTON, inside(step.line, step.under));
            EXPECT_EQ(Selection(edit), step.selected);
            // The caret stands at the pointer's end of the selection.
            const int caret = step.caretAtStart ? step.selected.first : step.selected.second;
            const bool onSecond = caret >= next;
            const std::wstring& text = onSecond ? second : first;
            EXPECT_EQ(Caret(edit).x, 2 + Extent(edit, text.substr(0, static_cast<size_t>(caret - (onSecond ? next : 0)))));
        }
        SendMessageW(edit, WM_LBUTTONUP, 0, inside(0, 1));
        const auto kept = Selection(edit);
        SendMessageW(edit, WM_MOUSEMOVE, MK_LBUTTON, inside(0, 23));
        EXPECT_EQ(Selection(edit), kept);
        EXPECT_EQ(GetCapture(), nullptr);
        DestroyWindow(edit);
    }
}

// The edit part of a drop-down combo box works as an edit does under the
// pointer and the word keys: a press puts the caret at the character pressed
// (Shift stretches the selection to it, a drag selects), a double click
// selects the word and a drag after it extends by whole words, Ctrl+Backspace
// and Ctrl+Delete take whole words, Ctrl+Z undoes the last change. Each case is played on an edit too: the
// two agree. A press on the edit part leaves the list closed, or closes it;
// the button opens it.
TEST_F(EditFields, AComboBoxsEditPartTakesThePointerAndWordsAsAnEditDoes) {
    const std::wstring text = L"set length = 2.5;  arm_two";
    HWND edit = Make(ES_AUTOHSCROLL, 300, 22, text);
    HWND combo = CreateWindowExW(0, WC_COMBOBOX, L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 0, 300, 320, 90, parent,
                                 nullptr, nullptr, nullptr);
    ASSERT_TRUE(combo);
    // A point just inside character `under`: the edit's text starts 2 pixels in, the combo's 4.
    const auto inside = [&](HWND h, int under) {
        return MAKELPARAM((h == combo ? 4 : 2) + Extent(edit, text.substr(0, static_cast<size_t>(under))) + 1, 10);
    };
    const auto selection = [&](HWND h) {
        if (h != combo) return Selection(h);
        const LRESULT both = SendMessageW(combo, CB_GETEDITSEL, 0, 0);
        return std::make_pair(static_cast<int>(LOWORD(both)), static_cast<int>(HIWORD(both)));
    };
    const auto press = [&](HWND h, int under, WPARAM keys = 0) {
        SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON | keys, inside(h, under));
        SendMessageW(h, WM_LBUTTONUP, 0, inside(h, under));
    };
    const auto doubleClick = [&](HWND h, int under) {
        press(h, under);
        SendMessageW(h, WM_LBUTTONDBLCLK, MK_LBUTTON, inside(h, under));
    };
    const auto drag = [&](HWND h, int under) { SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, inside(h, under)); };
    const auto release = [&](HWND h, int under) { SendMessageW(h, WM_LBUTTONUP, 0, inside(h, under)); };
    const auto caretAt = [&](HWND h, int at) {
        SendMessageW(h, h == combo ? CB_SETEDITSEL : EM_SETSEL, h == combo ? 0 : at, h == combo ? MAKELPARAM(at, at) : at);
    };
    const auto withControl = [&](HWND h, UINT message, WPARAM key, UINT held) {
        platform::SetKeyDown(VK_CONTROL, true);
        if (held) platform::SetKeyDown(held, true);
        SendMessageW(h, message, key, 0);
        if (held) platform::SetKeyDown(held, false);
        platform::SetKeyDown(VK_CONTROL, false);
    };
    const auto ctrlKey = [&](HWND h, UINT key) { withControl(h, WM_KEYDOWN, key, 0); };
    const auto select = [&](HWND h, int from, int to) {
        SendMessageW(h, h == combo ? CB_SETEDITSEL : EM_SETSEL, h == combo ? 0 : from,
                     h == combo ? MAKELPARAM(from, to) : to);
    };
    struct Case {
        const char* name;
        std::function<void(HWND)> act;
        std::pair<int, int> selected;
        std::wstring after;  // the text afterwards
    };
    const std::wstring same = text;
    const Case cases[] = {
        {"a press", [&](HWND h) { press(h, 6); }, {6, 6}, same},
        {"Shift+press", [&](HWND h) { press(h, 6); press(h, 22, MK_SHIFT); }, {6, 22}, same},
        {"a press and a drag", [&](HWND h) { SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, inside(h, 2)); drag(h, 13); release(h, 13); },
         {2, 13}, same},
        {"a double click", [&](HWND h) { doubleClick(h, 6); release(h, 6); }, {4, 10}, same},
        {"a double click, dragged on", [&](HWND h) { doubleClick(h, 6); drag(h, 22); release(h, 22); }, {4, 26}, same},
        {"a double click, dragged back", [&](HWND h) { doubleClick(h, 6); drag(h, 1); release(h, 1); drag(h, 22); },
         {0, 10}, same},
        {"Ctrl+Backspace", [&](HWND h) { caretAt(h, 11); withControl(h, WM_CHAR, 8, VK_BACK); }, {4, 4},
         L"set = 2.5;  arm_two"},
        {"Ctrl+Delete", [&](HWND h) { caretAt(h, 6); withControl(h, WM_KEYDOWN, VK_DELETE, 0); }, {6, 6},
         L"set le2.5;  arm_two"},
        {"Ctrl+Z after a paste", [&](HWND h) { caretAt(h, 4); ctrlKey(h, 'V'); ctrlKey(h, 'Z'); }, {4, 4}, same},
        {"Ctrl+Z twice: the paste again, selected",
         [&](HWND h) { caretAt(h, 4); ctrlKey(h, 'V'); ctrlKey(h, 'Z'); ctrlKey(h, 'Z'); }, {4, 8},
         L"set big length = 2.5;  arm_two"},
        {"Ctrl+Z after a cut", [&](HWND h) { select(h, 4, 11); ctrlKey(h, 'X'); ctrlKey(h, 'Z'); }, {4, 11}, same},
    };
    ASSERT_TRUE(platform::SetClipboardText(L"big "));
    for (const Case& c : cases) {
        for (HWND h : {edit, combo}) {
            SCOPED_TRACE(testing::Message() << (h == combo ? "combo box: " : "edit: ") << c.name);
            SetWindowTextW(h, text.c_str());
            SetFocus(h);
            c.act(h);
            EXPECT_EQ(selection(h), c.selected);
            wchar_t shown[64] = {};
            GetWindowTextW(h, shown, 64);
            EXPECT_EQ(std::wstring(shown), c.after);
            EXPECT_EQ(GetCapture(), nullptr);
        }
    }
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
    SendMessageW(combo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(320 - 9, 10));  // the button
    SendMessageW(combo, WM_LBUTTONUP, 0, MAKELPARAM(320 - 9, 10));
    EXPECT_NE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
    press(combo, 6);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
    EXPECT_EQ(selection(combo), std::make_pair(6, 6));
    DestroyWindow(combo);
    DestroyWindow(edit);
}

// A paste of many lines leaves the caret after them, in view. Ctrl+Z takes
// the paste back: the caret where the paste went, the bar and the lines
// shown those of the shorter text (as an edit given that text shows it);
// Ctrl+Z again puts the paste back, selected. A read-only edit undoes nothing.
TEST_F(EditFields, CtrlZAfterAPasteOfManyLinesPutsTheTextCaretAndBarBack) {
    constexpr int kW = 160, kH = 60;
    constexpr DWORD kStyle = WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL;
    const std::wstring before = Numbered(0, 3), pasted = L"\r\n" + Numbered(3, 40);
    const int end = static_cast<int>(before.size()), more = static_cast<int>(pasted.size());
    HWND edit = Make(kStyle, kW, kH, before);
    RECT client;
    GetClientRect(edit, &client);
    const int visible = (client.bottom - 2) / 13;
    const auto ctrl = [&](UINT key) {
        platform::SetKeyDown(VK_CONTROL, true);
        SendMessageW(edit, WM_KEYDOWN, key, 0);
        platform::SetKeyDown(VK_CONTROL, false);
    };
    const auto bar = [&] {
        SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(edit, SB_VERT, &info);
        return std::make_pair(info.nMax, info.nPos);
    };
    ASSERT_TRUE(platform::SetClipboardText(pasted));
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, end, end);
    ctrl('V');
    EXPECT_EQ(platform::WindowText(edit), before + pasted);
    EXPECT_EQ(Selection(edit), std::make_pair(end + more, end + more));
    EXPECT_EQ(bar(), std::make_pair(39, 40 - visible));
    EXPECT_EQ(Caret(edit).y, 1 + (visible - 1) * 13);
    ctrl('Z');
    EXPECT_EQ(platform::WindowText(edit), before);
    EXPECT_EQ(Selection(edit), std::make_pair(end, end));
    EXPECT_EQ(bar(), std::make_pair(2, 0));
    EXPECT_EQ(Caret(edit).y, 1 + 2 * 13);
    HWND fresh = Make(kStyle, kW, kH, before);
    SendMessageW(fresh, EM_SETSEL, end, end);
    CBitmap a, b;
    Look(fresh, &b);
    Look(edit, &a);
    EXPECT_EQ(Differs(a, b, client.right + 2, kH), "");
    ctrl('Z');
    EXPECT_EQ(platform::WindowText(edit), before + pasted);
    EXPECT_EQ(Selection(edit), std::make_pair(end, end + more));
    EXPECT_EQ(bar(), std::make_pair(39, 40 - visible));
    SendMessageW(edit, EM_SETREADONLY, TRUE, 0);
    ctrl('Z');
    EXPECT_EQ(platform::WindowText(edit), before + pasted);
    DestroyWindow(fresh);
    DestroyWindow(edit);
}

// A word wider than a wrapping edit breaks between its characters. End on a
// line so broken takes the caret after the line's last character, shown at
// the end of that line (not at the next line's start, the same position);
// Home from there goes to that line's start, Shift+End selects the whole
// line, and Right goes on to the next line. Typing there inserts at that
// position. A line wrapped after a space still ends before the space.
TEST_F(EditFields, EndOnALineBrokenInsideAWordGoesToThatLinesEnd) {
    const std::wstring words = L"see Supercalifragilistic_pendulum_arm_length_of_the_second_link end";
    HWND edit = Make(ES_MULTILINE | ES_AUTOVSCROLL, 90, 120, words);
    const auto send = [&](UINT message, WPARAM w, LPARAM l = 0) { return static_cast<int>(SendMessageW(edit, message, w, l)); };
    const auto key = [&](UINT vk, bool shift = false) {
        platform::SetKeyDown(VK_SHIFT, shift);
        SendMessageW(edit, WM_KEYDOWN, vk, 0);
        platform::SetKeyDown(VK_SHIFT, false);
    };
    const int count = send(EM_GETLINECOUNT, 0);
    ASSERT_GE(count, 4);
    std::vector<int> starts;
    for (int i = 0; i < count; ++i) starts.push_back(send(EM_LINEINDEX, static_cast<WPARAM>(i)));
    starts.push_back(static_cast<int>(words.size()));
    ASSERT_EQ(starts[1], 4);  // "see " alone: the long word does not fit after it
    // Lines 1 and 2 hold pieces of the long word, broken between characters.
    for (int line = 1; line <= 2; ++line) {
        SCOPED_TRACE(line);
        const int start = starts[static_cast<size_t>(line)], next = starts[static_cast<size_t>(line) + 1];
        ASSERT_NE(words[static_cast<size_t>(next) - 1], L' ');
        const int endX = 2 + Extent(edit, words.substr(static_cast<size_t>(start), static_cast<size_t>(next - start)));
        SetFocus(edit);
        send(EM_SETSEL, static_cast<WPARAM>(start + 2), start + 2);
        key(VK_END);
        EXPECT_EQ(Selection(edit), std::make_pair(next, next));
        EXPECT_EQ(Caret(edit).y, 1 + line * 13);
        EXPECT_EQ(Caret(edit).x, endX);
        EXPECT_EQ(send(EM_LINEINDEX, static_cast<WPARAM>(-1)), start);  // the caret's line
        key(VK_HOME);
        EXPECT_EQ(Selection(edit), std::make_pair(start, start));
        EXPECT_EQ(Caret(edit).y, 1 + line * 13);
        key(VK_END, true);
        EXPECT_EQ(Selection(edit), std::make_pair(start, next));
        EXPECT_EQ(Caret(edit).y, 1 + line * 13);
        EXPECT_EQ(Caret(edit).x, endX);
        key(VK_HOME);
        key(VK_END);
        key(VK_RIGHT);
        EXPECT_EQ(Selection(edit), std::make_pair(next + 1, next + 1));
        EXPECT_EQ(Caret(edit).y, 1 + (line + 1) * 13);
        key(VK_LEFT);  // back to the next line's start, shown there
        EXPECT_EQ(Caret(edit).y, 1 + (line + 1) * 13);
        EXPECT_EQ(Caret(edit).x, 2);
    }
    // Typing after End inserts at the line's end.
    send(EM_SETSEL, static_cast<WPARAM>(starts[1]), starts[1]);
    key(VK_END);
    Type(edit, L"#");
    EXPECT_EQ(platform::WindowText(edit), words.substr(0, static_cast<size_t>(starts[2])) + L"#" +
                                              words.substr(static_cast<size_t>(starts[2])));
    // Wrapped after a space: End stops before it.
    send(EM_SETSEL, 0, 0);
    key(VK_END);
    EXPECT_EQ(Selection(edit), std::make_pair(3, 3));
    DestroyWindow(edit);
}

// A press (or a drag) past the end of a line broken inside a word puts the
// caret after that line's last character, shown on that line, as End does;
// EM_CHARFROMPOS gives that position on that line. A press far down a text
// of more characters than a word holds finds the character pressed.
TEST_F(EditFields, APressPastTheEndOfALineBrokenInsideAWordPutsTheCaretThere) {
    const std::wstring words = L"see Supercalifragilistic_pendulum_arm_length_of_the_second_link end";
    HWND edit = Make(ES_MULTILINE | ES_AUTOVSCROLL, 90, 120, words);
    RECT client;
    GetClientRect(edit, &client);
    const int start = static_cast<int>(SendMessageW(edit, EM_LINEINDEX, 1, 0));
    const int next = static_cast<int>(SendMessageW(edit, EM_LINEINDEX, 2, 0));
    ASSERT_NE(words[static_cast<size_t>(next) - 1], L' ');
    const int endX = 2 + Extent(edit, words.substr(static_cast<size_t>(start), static_cast<size_t>(next - start)));
    const int y = 1 + 13 + 6;  // inside the second line
    const LRESULT hit = SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(client.right - 1, y));
    EXPECT_EQ(LOWORD(hit), next);
    EXPECT_EQ(HIWORD(hit), 1);
    SetFocus(edit);
    SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right - 1, y));
    SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(client.right - 1, y));
    EXPECT_EQ(Selection(edit), std::make_pair(next, next));
    EXPECT_EQ(Caret(edit).y, 1 + 13);
    EXPECT_EQ(Caret(edit).x, endX);
    SendMessageW(edit, WM_KEYDOWN, VK_HOME, 0);  // from the line the caret shows on
    EXPECT_EQ(Selection(edit), std::make_pair(start, start));
    SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, y));
    SendMessageW(edit, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.right - 1, y));
    SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(client.right - 1, y));
    EXPECT_EQ(Selection(edit), std::make_pair(start, next));
    EXPECT_EQ(Caret(edit).y, 1 + 13);
    // At the start of the next line, the press shows the caret there.
    SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, y + 13));
    SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(2, y + 13));
    EXPECT_EQ(Selection(edit), std::make_pair(next, next));
    EXPECT_EQ(Caret(edit).y, 1 + 2 * 13);
    DestroyWindow(edit);
    // Far down a long text.
    const std::wstring many = Numbered(0, 7000);
    ASSERT_GT(many.size(), 70000u);
    HWND notes = Make(WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, 160, 60, many);
    SendMessageW(notes, EM_LINESCROLL, 0, 6800);
    const int line = static_cast<int>(SendMessageW(notes, EM_GETFIRSTVISIBLELINE, 0, 0));
    ASSERT_EQ(line, 6800);
    const int lineStart = static_cast<int>(SendMessageW(notes, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
    ASSERT_GT(lineStart, 0xFFFF);
    SetFocus(notes);
    SendMessageW(notes, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2 + Extent(notes, L"Li"), 1 + 6));
    SendMessageW(notes, WM_LBUTTONUP, 0, MAKELPARAM(2 + Extent(notes, L"Li"), 1 + 6));
    EXPECT_EQ(Selection(notes), std::make_pair(lineStart + 2, lineStart + 2));
    DestroyWindow(notes);
}

// EM_SCROLL scrolls a multi-line edit by a line or a page (the lines it shows
// whole) up or down, as far as its text goes: the lines scrolled in the low
// word (negative up), TRUE in the high word; the first visible line and the
// bar follow. Another request, or a single-line edit, gives FALSE.
TEST_F(EditFields, EmScrollMovesTheLinesShownByALineOrAPage) {
    HWND edit = Make(WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 160, 60, Numbered(0, 12));
    RECT client;
    GetClientRect(edit, &client);
    const int visible = (client.bottom - 2) / 13;
    ASSERT_GE(visible, 2);
    const int last = 12 - visible;  // the first line shown at the bottom of the text
    const auto scroll = [&](WPARAM code) { return static_cast<LONG>(SendMessageW(edit, EM_SCROLL, code, 0)); };
    struct Step {
        const char* name;
        WPARAM code;
        int scrolled;
        int first;  // EM_GETFIRSTVISIBLELINE afterwards
    };
    const Step steps[] = {
        {"a line up at the top", SB_LINEUP, 0, 0},
        {"a line down", SB_LINEDOWN, 1, 1},
        {"a page down", SB_PAGEDOWN, visible, 1 + visible},
        {"a page down to the end", SB_PAGEDOWN, last - 1 - visible, last},
        {"a line down at the end", SB_LINEDOWN, 0, last},
        {"a line up", SB_LINEUP, -1, last - 1},
        {"a page up", SB_PAGEUP, -visible, last - 1 - visible},
        {"a page up to the top", SB_PAGEUP, -(last - 1 - visible), 0},
    };
    ASSERT_GT(last - 1 - visible, 0);
    ASSERT_LT(last - 1 - visible, visible);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const LONG answer = scroll(step.code);
        EXPECT_EQ(HIWORD(answer), TRUE);
        EXPECT_EQ(static_cast<short>(LOWORD(answer)), step.scrolled);
        EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), step.first);
        EXPECT_EQ(GetScrollPos(edit, SB_VERT), step.first);
    }
    // The hit test goes by the lines shown.
    SendMessageW(edit, EM_SCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(CharAt(edit, 2, 1 + 6), static_cast<int>(SendMessageW(edit, EM_LINEINDEX, visible, 0)));
    EXPECT_EQ(scroll(SB_TOP), FALSE);
    EXPECT_EQ(scroll(SB_THUMBPOSITION), FALSE);
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), visible);
    HWND single = Make(ES_AUTOHSCROLL, 90, 22, L"one line");
    EXPECT_EQ(SendMessageW(single, EM_SCROLL, SB_LINEDOWN, 0), FALSE);
    DestroyWindow(single);
    DestroyWindow(edit);
}

// The edit part of a drop-down combo box scrolls its text sideways as an
// edit does, the least that keeps the caret in the field: typed past the
// field's right edge, after Home and End, a drag past the edge (which
// selects on, scrolling, to the text's end) and a paste. The hit test goes
// by the text as shown, scrolled.
TEST_F(EditFields, AComboBoxsEditPartScrollsToKeepItsCaretShown) {
    constexpr int kW = 120;
    HWND combo = CreateWindowExW(0, WC_COMBOBOX, L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 0, 300, kW, 90, parent,
                                 nullptr, nullptr, nullptr);
    ASSERT_TRUE(combo);
    const std::wstring text = L"/home/person/models/double_pendulum/second_arm.model";
    const int n = static_cast<int>(text.size());
    const int fieldRight = kW - 18 - 2;  // the text shows left of the button
    const int lastPixel = fieldRight - 1;
    const auto selection = [&] {
        const LRESULT both = SendMessageW(combo, CB_GETEDITSEL, 0, 0);
        return std::make_pair(static_cast<int>(LOWORD(both)), static_cast<int>(HIWORD(both)));
    };
    const auto press = [&](int x) {
        SendMessageW(combo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 10));
        SendMessageW(combo, WM_LBUTTONUP, 0, MAKELPARAM(x, 10));
    };
    const auto key = [&](UINT vk) { SendMessageW(combo, WM_KEYDOWN, vk, 0); };
    // Typed: the caret stays at the field's last pixel, after the text.
    SetFocus(combo);
    for (wchar_t c : text) SendMessageW(combo, WM_CHAR, c, 0);
    ASSERT_EQ(selection(), std::make_pair(n, n));
    ASSERT_GT(Extent(combo, text), 3 * fieldRight);
    EXPECT_EQ(Caret(combo).x, lastPixel);
    press(lastPixel);  // a press at the caret finds the text's end there
    EXPECT_EQ(selection(), std::make_pair(n, n));
    // Home shows the start, End the end again.
    key(VK_HOME);
    EXPECT_EQ(Caret(combo).x, 4);
    press(4 + Extent(combo, L"/home") + 1);
    EXPECT_EQ(selection(), std::make_pair(5, 5));
    key(VK_END);
    EXPECT_EQ(Caret(combo).x, lastPixel);
    // Left back into the shown text does not scroll; past its left edge it does.
    press(4);
    const int first = selection().first;  // the character at the field's left edge
    ASSERT_GT(first, 0);
    key(VK_LEFT);
    EXPECT_EQ(selection(), std::make_pair(first - 1, first - 1));
    EXPECT_EQ(Caret(combo).x, 4);
    // A drag from the start past the right edge selects on, scrolling, to the end.
    key(VK_HOME);
    SendMessageW(combo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 10));
    for (int i = 0; i < 200 && selection().second < n; ++i) {
        const int before = selection().second;
        SendMessageW(combo, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(kW - 8, 10));
        ASSERT_GT(selection().second, before) << i;
    }
    SendMessageW(combo, WM_LBUTTONUP, 0, MAKELPARAM(kW - 8, 10));
    EXPECT_EQ(selection(), std::make_pair(0, n));
    // A paste at the start leaves the caret after the pasted text, in view.
    key(VK_HOME);
    const std::wstring pasted = L"/mnt/archive/of/old/models/and/their/results";
    ASSERT_TRUE(platform::SetClipboardText(pasted));
    platform::SetKeyDown(VK_CONTROL, true);
    key('V');
    platform::SetKeyDown(VK_CONTROL, false);
    const int after = static_cast<int>(pasted.size());
    EXPECT_EQ(selection(), std::make_pair(after, after));
    EXPECT_EQ(Caret(combo).x, lastPixel);
    press(lastPixel);
    EXPECT_EQ(selection(), std::make_pair(after, after));
    // A new text shows from its start.
    SetWindowTextW(combo, L"short");
    SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, 0));
    EXPECT_EQ(Caret(combo).x, 4);
    DestroyWindow(combo);
}

// A single line far wider than its field keeps its caret at the field's
// last pixel while it is typed and cut at its end; cut after a caret inside
// it, it stays put while the rest still reaches past the field, then moves
// right so that its end stands at the field's last pixel: it shows as much of
// itself as fits, left-aligned, centred or right-aligned alike.
TEST_F(EditFields, ALongLineShowsAsMuchOfItselfAsFitsWhileItIsTypedAndCut) {
    constexpr int kW = 160, kH = 22;
    std::wstring line;
    for (int i = 0; line.size() < 400; ++i) line += L"k" + std::to_wstring(i) + L"*(x - 2.5e-3) + ";
    for (const DWORD align : {DWORD{ES_LEFT}, DWORD{ES_CENTER}, DWORD{ES_RIGHT}}) {
        SCOPED_TRACE(align);
        HWND edit = Make(ES_AUTOHSCROLL | align, kW, kH);
        RECT client;
        GetClientRect(edit, &client);
        const int room = client.right - 4, lastPixel = client.right - 3;
        SetFocus(edit);
        std::wstring typed;
        for (wchar_t c : line) {
            SendMessageW(edit, WM_CHAR, c, 0);
            typed += c;
            if (typed.size() % 37 != 0) continue;
            const int whole = Extent(edit, typed);
            if (whole >= room) {
                EXPECT_EQ(Caret(edit).x, lastPixel) << typed.size();
            }
        }
        // Backspace at the end: the caret stays at the last pixel.
        for (int k = 0; k < 15; ++k) SendMessageW(edit, WM_CHAR, 8, 0);
        typed.resize(typed.size() - 15);
        EXPECT_EQ(Caret(edit).x, lastPixel);
        // A caret 12 characters before the end, shown where the text puts it.
        const int n = static_cast<int>(typed.size());
        const int caret = n - 12;
        SendMessageW(edit, EM_SETSEL, caret, caret);
        const int left = Extent(edit, typed) - room + 1;  // scrolled so far by the typing
        const int shownAt = 2 - left + Extent(edit, typed.substr(0, caret));
        ASSERT_GT(shownAt, 2);
        EXPECT_EQ(Caret(edit).x, shownAt);
        // Delete after it: nothing moves while the rest reaches past the
        // field; once it would not, the text's end stays at the last pixel.
        for (int k = 1; k <= 12; ++k) {
            SendMessageW(edit, WM_KEYDOWN, VK_DELETE, 0);
            const std::wstring now = typed.substr(0, caret) + typed.substr(static_cast<size_t>(caret + k));
            const int whole = Extent(edit, now);
            const int expectedLeft = std::min(left, whole - room + 1);
            SCOPED_TRACE(k);
            EXPECT_EQ(Caret(edit).x, 2 - expectedLeft + Extent(edit, now.substr(0, caret)));
            EXPECT_EQ(CharAt(edit, lastPixel - 1, client.bottom / 2) >= caret, whole - expectedLeft + 2 <= lastPixel);
        }
        EXPECT_EQ(GetWindowTextLengthW(edit), caret);
        EXPECT_EQ(Caret(edit).x, lastPixel);
        DestroyWindow(edit);
    }
}

// Typing in the middle of a long text (a line made to wrap into more pieces,
// a line end typed and taken back) shows it as the same text laid out afresh
// in a new edit does: the same picture, caret, first line, line count and
// bars; and so again once both are narrowed. Wrapped at the field's width,
// and unwrapped with a horizontal bar; with the edit's first font, and with a
// larger one given after the text.
TEST_F(EditFields, TypingInTheMiddleOfManyLinesShowsAsTheTextLaidOutAfresh) {
    constexpr int kW = 220, kH = 120;
    std::wstring text;
    for (int i = 0; i < 300; ++i) {
        text += L"y" + std::to_wstring(i) + L" = gain*(x" + std::to_wstring(i % 7) + L" + 2.5e-3)";
        if (i % 5 == 0) text += L" + a rather longer tail of words that reaches past the field";
        text += L"\r\n";
    }
    const int middle = static_cast<int>(text.find(L"y150 ")) + 8;
    LOGFONTW lf{};
    lf.lfHeight = -17;
    lf.lfWeight = FW_NORMAL;
    std::wcscpy(lf.lfFaceName, L"DejaVu Sans");
    HFONT larger = CreateFontIndirectW(&lf);
    ASSERT_TRUE(larger);
    for (const HFONT font : {HFONT{nullptr}, larger})
    for (const DWORD style : {DWORD{ES_MULTILINE | WS_VSCROLL | ES_AUTOVSCROLL},
                              DWORD{ES_MULTILINE | WS_VSCROLL | WS_HSCROLL | ES_AUTOVSCROLL | ES_AUTOHSCROLL}}) {
        SCOPED_TRACE(style);
        SCOPED_TRACE(font ? "larger font" : "first font");
        HWND typed = Make(style, kW, kH, text);
        if (font) SendMessageW(typed, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        SetFocus(typed);
        SendMessageW(typed, EM_SETSEL, middle, middle);
        Type(typed, L"k*(u + 1.0) - and some more words to wrap ");
        Type(typed, L"\r");
        Type(typed, L"x\b\b");
        Type(typed, L"z");
        const std::pair<int, int> sel = Selection(typed);
        const int length = GetWindowTextLengthW(typed);
        std::wstring now(static_cast<size_t>(length) + 1, L'\0');
        GetWindowTextW(typed, now.data(), length + 1);
        now.resize(static_cast<size_t>(length));
        ASSERT_EQ(now.size(), text.size() + 43);  // the second backspace took the line end typed
        // The same text in a new edit of the same width and font, its caret
        // and scroll position set as the typing left them.
        int width = kW;
        const auto compare = [&](const char* when) {
            SCOPED_TRACE(when);
            HWND afresh = Make(style, width, kH);
            MoveWindow(afresh, kW + 20, 0, width, kH, FALSE);  // beside the typed edit, not over it
            if (font) SendMessageW(afresh, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            SendMessageW(afresh, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(now.c_str()));
            SendMessageW(afresh, EM_SETSEL, sel.first, sel.second);
            const int top = static_cast<int>(SendMessageW(typed, EM_GETFIRSTVISIBLELINE, 0, 0));
            EXPECT_GT(top, 100);
            SendMessageW(afresh, EM_LINESCROLL, 0, top - SendMessageW(afresh, EM_GETFIRSTVISIBLELINE, 0, 0));
            SCROLLINFO side{sizeof(SCROLLINFO), SIF_POS};
            GetScrollInfo(typed, SB_HORZ, &side);  // typing scrolled the unwrapped lines sideways to the caret
            if (side.nPos > 0) SendMessageW(afresh, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, side.nPos), 0);
            EXPECT_EQ(Shown(typed), Shown(afresh));
            CBitmap a, b;
            Look(typed, &a);
            Look(afresh, &b);
            EXPECT_EQ(Differs(a, b, width, kH), "");
            DestroyWindow(afresh);
        };
        compare("typed");
        width = kW - 60;
        SetWindowPos(typed, nullptr, 0, 0, width, kH, SWP_NOMOVE | SWP_NOZORDER);
        compare("narrowed");
        DestroyWindow(typed);
    }
    DeleteObject(larger);
}

// A new text given to a multi-line edit scrolled down shows from its start,
// where its caret is: its first line shown and its bars are those of an edit
// given the text afresh, and it looks the same (with its own bar, wrapping
// or not, and without a bar, which scrolls by its caret alone).
TEST_F(EditFields, ANewTextShowsFromItsStart) {
    constexpr int kW = 200, kH = 100;
    std::wstring first, second;
    for (int i = 0; i < 300; ++i) {
        first += L"first text, line " + std::to_wstring(i) + L", with a tail that reaches past the field\r\n";
        second += L"second text, line " + std::to_wstring(i) + L"\r\n";
    }
    for (const DWORD style : {DWORD{ES_MULTILINE | WS_VSCROLL | ES_AUTOVSCROLL}, DWORD{ES_MULTILINE | ES_AUTOVSCROLL},
                              DWORD{ES_MULTILINE | WS_VSCROLL | WS_HSCROLL | ES_AUTOVSCROLL | ES_AUTOHSCROLL}}) {
        SCOPED_TRACE(style);
        HWND edit = Make(style, kW, kH, first);
        MoveWindow(edit, 0, 0, kW, kH, FALSE);
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, first.size(), first.size());
        SendMessageW(edit, EM_SCROLLCARET, 0, 0);
        ASSERT_GT(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 250);
        SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(second.c_str()));
        HWND fresh = Make(style, kW, kH, second);
        MoveWindow(fresh, kW + 20, 0, kW, kH, FALSE);
        EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
        EXPECT_EQ(Shown(edit), Shown(fresh));
        CBitmap a, b;
        Look(edit, &a);
        Look(fresh, &b);
        EXPECT_EQ(Differs(a, b, kW, kH), "");
        DestroyWindow(fresh);
        DestroyWindow(edit);
    }
}

// The keys that change a text change nothing in a read-only edit and leave
// its caret where it stands: Backspace and Ctrl+Backspace (which select
// nothing either), Delete, a typed character, Ctrl+X and Ctrl+V, over a
// caret and over a selection.
TEST_F(EditFields, AReadOnlyEditKeepsItsTextAndSelectionUnderTheKeysThatChangeText) {
    const std::wstring text = L"read only text";
    const auto withControl = [](HWND h, UINT message, WPARAM key) {
        platform::SetKeyDown(VK_CONTROL, true);
        SendMessageW(h, message, key, 0);
        platform::SetKeyDown(VK_CONTROL, false);
    };
    struct Case {
        const char* name;
        std::function<void(HWND)> press;
    };
    const Case cases[] = {
        {"Backspace", [](HWND h) { SendMessageW(h, WM_CHAR, 8, 0); }},
        {"Ctrl+Backspace", [](HWND h) { SendMessageW(h, WM_CHAR, 0x7F, 0); }},
        {"Delete", [](HWND h) { SendMessageW(h, WM_KEYDOWN, VK_DELETE, 0); }},
        {"a character", [](HWND h) { SendMessageW(h, WM_CHAR, L'x', 0); }},
        {"Ctrl+X", [&](HWND h) { withControl(h, WM_KEYDOWN, 'X'); }},
        {"Ctrl+V", [&](HWND h) { withControl(h, WM_KEYDOWN, 'V'); }},
    };
    ASSERT_TRUE(platform::SetClipboardText(L"pasted"));
    for (const DWORD style : {DWORD{ES_AUTOHSCROLL}, DWORD{ES_MULTILINE | ES_AUTOVSCROLL}})
        for (const std::pair<int, int> selected : {std::make_pair(9, 9), std::make_pair(5, 9)})
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << c.name << ", style " << style << ", selection " << selected.first);
                HWND edit = Make(style | ES_READONLY, 200, 40, text);
                SetFocus(edit);
                SendMessageW(edit, EM_SETSEL, selected.first, selected.second);
                c.press(edit);
                EXPECT_EQ(platform::WindowText(edit), text);
                EXPECT_EQ(Selection(edit), selected);
                EXPECT_EQ(SendMessageW(edit, EM_GETMODIFY, 0, 0), 0);
                DestroyWindow(edit);
            }
}

// Backspace at the start of a line takes the line end before it as one, as
// Delete does at a line's end: the two lines join, the caret stands where
// they meet and no lone CR is left in the text; Ctrl+Z brings the line end
// back.
TEST_F(EditFields, BackspaceAndDeleteTakeALineEndAsOne) {
    struct Case {
        const char* name;
        std::wstring text;
        int caret;
        std::vector<UINT> keys;  // VK_BACK: a backspace typed; VK_DELETE: the key
        std::wstring after;
        int caretAfter;
    };
    const Case cases[] = {
        {"Backspace at a line's start", L"one\r\ntwo\r\nthree", 5, {VK_BACK}, L"onetwo\r\nthree", 3},
        {"Delete at a line's end", L"one\r\ntwo\r\nthree", 3, {VK_DELETE}, L"onetwo\r\nthree", 3},
        {"Backspace twice from inside a line", L"one\r\ntwo", 6, {VK_BACK, VK_BACK}, L"onewo", 3},
        {"Backspace after a lone LF", L"a\nb", 2, {VK_BACK}, L"ab", 1},
        {"Backspace at the text's start", L"\r\nx", 0, {VK_BACK}, L"\r\nx", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND edit = Make(ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 200, 80, c.text);
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, c.caret, c.caret);
        std::wstring before = c.text;
        for (const UINT key : c.keys) {
            before = platform::WindowText(edit);
            if (key == VK_BACK) SendMessageW(edit, WM_CHAR, 8, 0);
            else SendMessageW(edit, WM_KEYDOWN, key, 0);
        }
        EXPECT_EQ(platform::WindowText(edit), c.after);
        EXPECT_EQ(Selection(edit), std::make_pair(c.caretAfter, c.caretAfter));
        EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0),
                  1 + std::count(c.after.begin(), c.after.end(), L'\n'));
        if (c.after != c.text) {
            SendMessageW(edit, EM_UNDO, 0, 0);
            EXPECT_EQ(platform::WindowText(edit), before);
        }
        DestroyWindow(edit);
    }
}

// A long paragraph breaks where a plain reading of the rule puts its lines,
// deep into it as at its start: as many characters as fit the field, the
// spaces after a word kept at the line's end (runs of them and tabs too), a
// line broken after the last space that fits, a word wider than the field
// broken between its characters.
TEST_F(EditFields, ALongParagraphBreaksWhereThePlainRuleBreaksIt) {
    constexpr int kW = 150, kH = 80;
    std::wstring text;
    for (int i = 0; text.size() < 2500; ++i) {
        text += L"gain" + std::to_wstring(i * 37 % 1000);
        text += i % 11 == 0 ? L"   " : i % 13 == 0 ? L" \t " : L" ";
        if (i % 17 == 0) text += std::wstring(40 + i % 9, L'm') + L" ";
    }
    HWND edit = Make(WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, kW, kH, text);
    RECT client;
    GetClientRect(edit, &client);
    const int room = client.right - 4;
    const int n = static_cast<int>(text.size());
    const auto space = [&](int i) { return text[static_cast<size_t>(i)] == L' ' || text[static_cast<size_t>(i)] == L'\t'; };
    std::vector<int> starts{0};
    for (int at = 0; Extent(edit, text.substr(static_cast<size_t>(at))) > room && n - at > 1;) {
        int fits = 1;  // one character at least
        while (at + fits < n && Extent(edit, text.substr(static_cast<size_t>(at), static_cast<size_t>(fits) + 1)) <= room)
            ++fits;
        int cut = at + fits;
        if (space(cut)) {
            while (cut < n && space(cut)) ++cut;
        } else {
            int after = cut;
            while (after > at && !space(after - 1)) --after;
            if (after > at) cut = after;
        }
        if (cut >= n) break;
        starts.push_back(cut);
        at = cut;
    }
    ASSERT_GT(starts.size(), 60u);
    ASSERT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), static_cast<LRESULT>(starts.size()));
    for (size_t i = 0; i < starts.size(); ++i)
        ASSERT_EQ(SendMessageW(edit, EM_LINEINDEX, i, 0), starts[i]) << "line " << i;
    DestroyWindow(edit);
}

// A font given to a multi-line edit after its text (as a dialog or a
// property page gives its controls theirs) lays its lines out again as a key
// would: the bars, the line count, the first line shown and the caret are
// those of an edit given the font before the text, and it looks the same,
// wrapping or not, larger or smaller, at the text's start or scrolled to its
// end.
TEST_F(EditFields, AFontGivenAfterTheTextShowsTheLinesAsOneGivenBefore) {
    constexpr int kW = 220, kH = 120;
    std::wstring text;
    for (int i = 0; i < 200; ++i) {
        text += L"x" + std::to_wstring(i) + L" = x" + std::to_wstring(i % 9) + L" + 0.25";
        if (i % 4 == 0) text += L" and a tail of words that reaches past the field's edge";
        text += L"\r\n";
    }
    const int n = static_cast<int>(text.size());
    const auto font = [](int height) {
        LOGFONTW lf{};
        lf.lfHeight = height;
        lf.lfWeight = FW_NORMAL;
        std::wcscpy(lf.lfFaceName, L"DejaVu Sans");
        return CreateFontIndirectW(&lf);
    };
    const HFONT fonts[] = {font(-17), font(-9)};
    for (const HFONT f : fonts) {
        ASSERT_TRUE(f);
        SCOPED_TRACE(f == fonts[0] ? "larger" : "smaller");
        for (const DWORD style : {DWORD{ES_MULTILINE | WS_VSCROLL | ES_AUTOVSCROLL},
                                  DWORD{ES_MULTILINE | WS_VSCROLL | WS_HSCROLL | ES_AUTOVSCROLL | ES_AUTOHSCROLL}})
            for (const bool atEnd : {false, true}) {
                SCOPED_TRACE(style);
                SCOPED_TRACE(atEnd ? "at the end" : "at the start");
                HWND late = Make(style, kW, kH, text);
                MoveWindow(late, 0, 0, kW, kH, FALSE);  // the two side by side, whole in the parent
                if (atEnd) {
                    SendMessageW(late, EM_SETSEL, n, n);
                    SendMessageW(late, EM_SCROLLCARET, 0, 0);
                    ASSERT_GT(SendMessageW(late, EM_GETFIRSTVISIBLELINE, 0, 0), 100);
                }
                SendMessageW(late, WM_SETFONT, reinterpret_cast<WPARAM>(f), TRUE);
                HWND early = Make(style, kW, kH);
                MoveWindow(early, kW + 20, 0, kW, kH, FALSE);
                SendMessageW(early, WM_SETFONT, reinterpret_cast<WPARAM>(f), FALSE);
                SendMessageW(early, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
                if (atEnd) {
                    SendMessageW(early, EM_SETSEL, n, n);
                    SendMessageW(early, EM_SCROLLCARET, 0, 0);
                }
                EXPECT_EQ(Shown(late), Shown(early));
                CBitmap a, b;
                Look(late, &a);
                Look(early, &b);
                EXPECT_EQ(Differs(a, b, kW, kH), "");
                DestroyWindow(early);
                DestroyWindow(late);
            }
    }
    for (const HFONT f : fonts) DeleteObject(f);
}

namespace {
WNDPROC g_parentProc = nullptr;
std::vector<UINT> g_heard;  // the edit notifications the parent heard
LRESULT CALLBACK HearingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) g_heard.push_back(HIWORD(wParam));
    return CallWindowProcW(g_parentProc, hwnd, message, wParam, lParam);
}
}  // namespace

// What a field's style lets a person type and paste: an ES_NUMBER edit
// refuses a letter (typed over a selection too: the text, the selection and
// the undo stay, and the parent hears of no change); ES_UPPERCASE and
// ES_LOWERCASE turn typed and pasted text to their case; a paste longer than
// the limit is cut to it (EN_MAXTEXT); Ctrl+A selects the whole text; a
// password edit never hands its text to the clipboard.
TEST_F(EditFields, AFieldsStyleDecidesWhatTypingAndPastingPutIn) {
    g_parentProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(parent, GWLP_WNDPROC));
    SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HearingProc));
    const auto ctrl = [](HWND h, UINT key) {
        platform::SetKeyDown(VK_CONTROL, true);
        SendMessageW(h, WM_KEYDOWN, key, 0);
        platform::SetKeyDown(VK_CONTROL, false);
    };
    const auto paste = [&](HWND h, const std::wstring& text) {
        ASSERT_TRUE(platform::SetClipboardText(text));
        ctrl(h, 'V');
    };
    const auto heard = [](UINT code) { return std::count(g_heard.begin(), g_heard.end(), code); };
    struct Case {
        const char* name;
        DWORD style;
        int limit;  // 0: none
        std::function<void(HWND)> act;
        std::wstring after;
        std::pair<int, int> selected;
        int changes;  // EN_CHANGE heard
        bool maxed;   // EN_MAXTEXT heard
    };
    const Case cases[] = {
        {"a number field refuses a letter over its selection", ES_NUMBER, 0,
         [&](HWND h) { ctrl(h, 'A'); Type(h, L"x"); }, L"123", {0, 3}, 0, false},
        {"a number field takes a digit over it", ES_NUMBER, 0, [&](HWND h) { ctrl(h, 'A'); Type(h, L"4"); }, L"4", {1, 1},
         1, false},
        {"upper case, typed and pasted", ES_UPPERCASE, 0,
         [&](HWND h) { SendMessageW(h, EM_SETSEL, 3, 3); Type(h, L"ab"); paste(h, L"\u00e9z"); }, L"123AB\u00c9Z", {7, 7}, 3,
         false},
        {"lower case, typed and pasted", ES_LOWERCASE, 0,
         [&](HWND h) { SendMessageW(h, EM_SETSEL, 0, 0); Type(h, L"AB"); paste(h, L"CD"); }, L"abcd123", {4, 4}, 3, false},
        {"a paste past the limit is cut to it", 0, 6, [&](HWND h) { SendMessageW(h, EM_SETSEL, 1, 1); paste(h, L"abcdefgh"); },
         L"1abc23", {4, 4}, 1, true},
        {"Ctrl+A in a multi-line edit", ES_MULTILINE, 0, [&](HWND h) { SetWindowTextW(h, L"12\r\n3"); ctrl(h, 'A'); },
         L"12\r\n3", {0, 5}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND edit = Make(ES_AUTOHSCROLL | c.style, 160, c.style & ES_MULTILINE ? 40 : 22, L"123");
        if (c.limit) SendMessageW(edit, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
        SetFocus(edit);
        g_heard.clear();
        c.act(edit);
        EXPECT_EQ(platform::WindowText(edit), c.after);
        EXPECT_EQ(Selection(edit), c.selected);
        EXPECT_EQ(heard(EN_CHANGE), c.changes);
        EXPECT_EQ(heard(EN_MAXTEXT), c.maxed ? 1 : 0);
        if (c.changes == 0) {
            EXPECT_FALSE(SendMessageW(edit, EM_CANUNDO, 0, 0));
        }
        DestroyWindow(edit);
    }
    // A password: Ctrl+C and Ctrl+X leave the clipboard and the text as they were.
    HWND password = Make(ES_AUTOHSCROLL | ES_PASSWORD, 160, 22, L"s3cret");
    SetFocus(password);
    ASSERT_TRUE(platform::SetClipboardText(L"kept"));
    ctrl(password, 'A');
    EXPECT_EQ(Selection(password), std::make_pair(0, 6));
    for (const UINT key : {UINT{'C'}, UINT{'X'}}) {
        ctrl(password, key);
        std::wstring held;
        EXPECT_TRUE(platform::GetClipboardText(&held));
        EXPECT_EQ(held, L"kept");
        EXPECT_EQ(platform::WindowText(password), L"s3cret");
    }
    DestroyWindow(password);
    SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_parentProc));
}
