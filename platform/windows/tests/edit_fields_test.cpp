// Edits as a person reads and works them: where the text, the caret and the
// selection stand (aligned, scrolled, wrapped), and what the caret keys, the
// word keys and the pointer do to them.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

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
