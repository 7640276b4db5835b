// The text field's scroll bars against the widths and heights of its lines
// in its font.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/controls.h"
#include "platform/messages.h"
#include "support/CScrollEdit.h"

namespace {

// Checks when the field shows its scroll bars, with sizes taken from the font itself so that the
// cases fix no text width in pixels. The fixture makes a parent window and one font; NewField puts
// a fresh field in the parent, SizeClient sets its room and Extent measures text as the field
// does. The table sits on the boundary, where one pixel decides; the other tests cover typing and
// a missing font.
class ScrollEditBars : public ::testing::Test {
protected:
    void SetUp() override {
        parent_ = CreateWindowExW(0, L"Static", L"parent", WS_OVERLAPPEDWINDOW, 0, 0, 1200, 900, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        LOGFONTW lf{};
        lf.lfHeight = -13;
        std::wcsncpy(lf.lfFaceName, L"DejaVu Sans", LF_FACESIZE - 1);
        ASSERT_TRUE(font_.CreateFontIndirect(&lf));
    }
    void TearDown() override {
        // The field goes first, while its parent window still exists.
        edit_.reset();
        DestroyWindow(parent_);
    }
    // A new field (both bars shown, as it is made) in the font.
    CScrollEdit& NewField(bool withFont = true) {
        // Replacing the pointer destroys the former field, so a call starts again with both bars.
        edit_ = std::make_unique<CScrollEdit>();
        EXPECT_TRUE(edit_->Create(WS_VISIBLE, CRect(0, 0, 300, 200), CWnd::FromHandle(parent_), 6000));
        if (withFont) edit_->SetFont(&font_);
        return *edit_;
    }
    // Gives the field a client area of cx x cy with the bars it shows now.
    void SizeClient(int cx, int cy) {
        CRect window, client;
        edit_->GetWindowRect(&window);
        edit_->GetClientRect(&client);
        // The difference between window and client size is what border and bars take: with 18
        // pixels of them, a client width of 100 needs a window of 118.
        edit_->MoveWindow(0, 0, cx + window.Width() - client.Width(), cy + window.Height() - client.Height());
    }
    CSize Extent(const wchar_t* text) {
        // The field's own device context and the same font give the extents that CheckScrollBars
        // works with.
        CClientDC dc(edit_.get());
        CFont* previous = dc.SelectObject(&font_);
        CSize size = dc.GetTextExtent(text);
        dc.SelectObject(previous);
        return size;
    }
    bool StyleShows(DWORD bar) const { return (GetWindowLongPtrW(edit_->m_hWnd, GWL_STYLE) & bar) != 0; }

    HWND parent_ = nullptr;
    CFont font_;
    std::unique_ptr<CScrollEdit> edit_;
};

TEST_F(ScrollEditBars, BarsFollowTheLinesOfTheText) {
    // This field only serves the measuring; each case below makes its own.
    NewField();
    const int width = Extent(L"WWWW").cx;
    const int line = Extent(L" ").cy;
    ASSERT_GT(width, 0);
    ASSERT_GT(line, 0);
    struct Case {
        const char* what;
        const wchar_t* text;
        int cx, cy;
        int horizontal, vertical;
    };
    // The height line / 2 is below one line, so the vertical bar is needed; three lines in 3 x
    // line pixels need it too, as equality counts as full.
    const Case cases[] = {
        {"a line exactly as wide as the field", L"WWWW\nab", width, line / 2, 1, 1},
        {"one pixel more room", L"WWWW\nab", width + 1, line / 2, 0, 1},
        {"CR LF measures as LF", L"WWWW\r\nab", width + 1, line / 2, 0, 1},
        {"CR LF at the exact width", L"ab\r\nWWWW\r\n", width, line / 2, 1, 1},
        {"three lines exactly three lines high", L"a\nb\nc", 1000, 3 * line, 0, 1},
        {"one pixel more height", L"a\nb\nc", 1000, 3 * line + 1, 0, 0},
        {"a last line feed makes an empty line", L"a\nb\n", 1000, 3 * line, 0, 1},
        {"the empty text in a field higher than a line", L"", 200, 2 * line, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewField();
        SizeClient(c.cx, c.cy);
        edit_->SetText(c.text);
        EXPECT_EQ(edit_->HorizontalBarShown(), c.horizontal);
        EXPECT_EQ(edit_->VerticalBarShown(), c.vertical);
        // The flags are the field's own record; the window styles show that the bars really
        // changed with them.
        EXPECT_EQ(StyleShows(WS_HSCROLL), c.horizontal == 1);
        EXPECT_EQ(StyleShows(WS_VSCROLL), c.vertical == 1);
        CString shown;
        edit_->GetWindowText(shown);
        EXPECT_EQ(shown.str(), c.text);
    }
}

TEST_F(ScrollEditBars, TypingChecksAgainOtherChangesDoNot) {
    NewField();
    const int line = Extent(L" ").cy;
    // Room for three lines and one pixel: the empty text fits, the five lines set below do not.
    SizeClient(400, 3 * line + 1);
    edit_->SetText(L"");
    ASSERT_EQ(edit_->VerticalBarShown(), 0);
    // Text set without a typed character (a paste, Delete): the bars stay.
    edit_->SetWindowText(L"1\n2\n3\n4\n5");
    EXPECT_EQ(edit_->VerticalBarShown(), 0);
    // A typed character posts the check, which sees the new text.
    edit_->SendMessage(WM_CHAR, L'6');
    // Still hidden, because the check waits in the message queue until the loop below dispatches
    // it.
    EXPECT_EQ(edit_->VerticalBarShown(), 0);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    EXPECT_EQ(edit_->VerticalBarShown(), 1);
}

TEST_F(ScrollEditBars, WithoutAFontNothingIsMeasured) {
    NewField(false);
    if (edit_->GetFont() && edit_->GetFont()->GetSafeHandle()) GTEST_SKIP() << "the field has a font of its own";
    edit_->SetText(L"a line long enough to need the horizontal bar in any font at all\n2\n3\n4\n5\n6\n7\n8\n9");
    EXPECT_EQ(edit_->HorizontalBarShown(), 0);
    EXPECT_EQ(edit_->VerticalBarShown(), 0);
}

}  // namespace
