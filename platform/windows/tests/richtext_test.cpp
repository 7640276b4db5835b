// The RTF reader's text, and a rich edit streaming a document in and
// scrolling through it.
#include <gtest/gtest.h>

#include <string>

#include "platform/controls.h"
#include "platform/dlgres.h"
#include "platform/richtext.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"

namespace {

TEST(RichText, DocumentsGiveTheirText) {
    const struct {
        const char* rtf;
        const wchar_t* text;
    } cases[] = {
        {"{\\rtf1\\ansi Hello\\par World}", L"Hello\r\nWorld"},
        {"{\\rtf1{\\fonttbl{\\f0\\froman Times;}{\\f1 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0 Text}", L"Text"},
        {"{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\*\\generator Writer;}Body}", L"Body"},
        {"{\\rtf1 a\\tab b\\line c}", L"a\tb\r\nc"},
        {"{\\rtf1 Caf\\'e9 \\'80 \\'93q\\'94}", L"Caf\u00e9 \u20ac \u201cq\u201d"},
        {"{\\rtf1 \\u8364? and \\uc2\\u-3913AB!}", L"\u20ac and \uf0b7!"},
        {"{\\rtf1 \\{braces\\} and \\\\ back}", L"{braces} and \\ back"},
        {"{\\rtf1 a\\~b\\-c\\_d}", L"a\u00a0bc-d"},
        {"{\\rtf1 line\r\nbreaks\nin the file}", L"linebreaksin the file"},
        {"{\\rtf1 {\\b bold} {\\i italic}\\par}", L"bold italic\r\n"},
        {"{\\rtf1 {\\pict\\pngblip 89504e470d0a}after}", L"after"},
        {"{\\rtf1 x\\bin3 {}}y}", L"xy"},
        {"{\\rtf1 cut \\bin999", L"cut "},
        {"{\\rtf1 unclosed {group", L"unclosed group"},
        {"{\\rtf1 \\'4", L"4"},
        {"plain text\r\nas it is", L"plain text\r\nas it is"},
        {"Gr\xc3\xb6\xc3\x9f" "e", L"Gr\u00f6\u00dfe"},
        {"caf\xe9 \x80", L"caf\u00e9 \u20ac"},
        {"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::RtfToText(c.rtf), c.text) << c.rtf;
}

// The outer group is level 1 and d0 sits at level 2, so d98 is at level 100 and still read, while
// d100 at level 102 is dropped.
TEST(RichText, DeepGroupsAreDroppedAndTheTextStaysBounded) {
    std::string deep = "{\\rtf1 top";
    for (int i = 0; i < 150; ++i) deep += "{d" + std::to_string(i);
    for (int i = 0; i < 150; ++i) deep += "}";
    // This text follows the closing braces of all 150 groups, so it comes out only if the dropped
    // groups are still counted and matched on the way back to level 1.
    deep += " end}";
    const std::wstring text = platform::RtfToText(deep);
    EXPECT_EQ(text.substr(0, 3), L"top");
    EXPECT_NE(text.find(L"d98"), std::wstring::npos);
    EXPECT_EQ(text.find(L"d100"), std::wstring::npos) << "nothing deeper than 100 groups";
    EXPECT_EQ(text.substr(text.size() - 4), L" end");
    // The input is 1007 bytes long, and the text may not grow beyond that.
    const std::string pars = "{\\rtf1" + std::string(1000, ' ') + "}";
    EXPECT_LE(platform::RtfToText(pars).size(), pars.size());
}

// The source behind one StreamIn call. Feed advances at, which never passes the length of bytes,
// so an object serves one pass only.
struct StreamBytes {
    std::string bytes;
    size_t at = 0;
    int calls = 0;
};

// The cookie is the address of a StreamBytes, which must outlive the StreamIn call. At most 7
// bytes go out per call, so control words get split between calls: 11 bytes come as 7, then 4,
// then 0. Zero bytes given marks the end of the stream, and the return value 0 means no error.
DWORD CALLBACK Feed(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
    auto* s = reinterpret_cast<StreamBytes*>(cookie);
    ++s->calls;
    const size_t n = std::min(s->bytes.size() - s->at, static_cast<size_t>(std::min<LONG>(wanted, 7)));
    std::copy_n(s->bytes.data() + s->at, n, buffer);
    s->at += n;
    *given = static_cast<LONG>(n);
    return 0;
}

struct EditParent {
    HWND parent = nullptr;
    HWND edit = nullptr;
    EditParent() {
        parent = CreateWindowExW(0, WC_STATIC, L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
        // For a child window the menu parameter carries the control id, here 77.
        edit = CreateWindowExW(0, RICHEDIT_CLASS, L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL, 0, 0, 300,
                               120, parent, reinterpret_cast<HMENU>(77), nullptr, nullptr);
    }
    // Destroying the parent also destroys the edit, so the child needs no call of its own.
    ~EditParent() { DestroyWindow(parent); }
};

TEST(RichText, StreamingInTakesPiecesAndScrollingReachesTheEnd) {
    EditParent window;
    ASSERT_NE(window.edit, nullptr);
    std::string rtf = "{\\rtf1 ";
    for (int i = 0; i < 60; ++i) rtf += "Line " + std::to_string(i) + "\\par ";
    rtf += "Last}";
    StreamBytes source{rtf};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &Feed};
    CRichEditCtrl* rich = static_cast<CRichEditCtrl*>(CWnd::FromHandle(window.edit));
    // StreamIn returns the number of characters stored, with each \par counted as the two
    // characters \r\n, just as RtfToText gives them.
    EXPECT_EQ(rich->StreamIn(SF_RTF, stream), static_cast<long>(platform::RtfToText(rtf).size()));
    // The document is 722 bytes, so at 7 bytes a call it takes 104 calls to hand it over.
    EXPECT_GT(source.calls, 10) << "the callback hands the bytes out in pieces";
    // Room for 7 characters and the terminator: the copy ends between the \r and the \n of the
    // first line.
    wchar_t first[8] = {};
    GetWindowTextW(window.edit, first, 8);
    EXPECT_STREQ(first, L"Line 0\r");

    // Positions count lines, and the limit is the position at which the last page shows, so it is
    // less than the number of lines.
    const int limit = rich->GetScrollLimit(SB_VERT);
    EXPECT_GT(limit, 30) << "61 lines in a field of a few";
    EXPECT_EQ(rich->GetScrollPos(SB_VERT), 0);
    platform::user::ScrollWindowBar(window.edit, SB_VERT, SB_LINEDOWN);
    EXPECT_EQ(rich->GetScrollPos(SB_VERT), 1);
    platform::user::ScrollWindowBar(window.edit, SB_VERT, SB_BOTTOM);
    EXPECT_EQ(rich->GetScrollPos(SB_VERT), limit);
    platform::user::ScrollWindowBar(window.edit, SB_VERT, SB_PAGEUP);
    EXPECT_LT(rich->GetScrollPos(SB_VERT), limit);
    platform::user::ScrollWindowBar(window.edit, SB_VERT, SB_TOP);
    EXPECT_EQ(rich->GetScrollPos(SB_VERT), 0);

    // The limit on the text holds; the event mask is kept.
    rich->LimitText(5);
    StreamBytes again{"plain words"};
    EDITSTREAM plain{reinterpret_cast<DWORD_PTR>(&again), 0, &Feed};
    // Only 5 of the 11 characters fit under the limit, and the result counts what was kept, not
    // what was offered.
    EXPECT_EQ(rich->StreamIn(SF_TEXT, plain), 5);
    // The return value is the previous mask, 0 because none was set before.
    EXPECT_EQ(rich->SetEventMask(ENM_CHANGE | ENM_SCROLL), 0u);
    EXPECT_EQ(rich->GetEventMask(), static_cast<DWORD>(ENM_CHANGE | ENM_SCROLL));
}

}  // namespace
