// The self-adjusting scroll bars of the text input dialog's text field.
#include "support/CScrollEdit.h"

#include "platform/messages.h"

// Keeps an edit field's scroll bars in step with its text by measuring the lines in the field's
// font. SetText checks the new text at once; a typed character posts a registered message, whose
// handler reads the text back and checks it. The shown flags hold the last state, so a bar is
// switched only on a change.
UINT CScrollEdit::UWM_CHECKTEXT = 0;

BEGIN_MESSAGE_MAP(CScrollEdit, CEdit)
    ON_WM_CHAR()
    ON_REGISTERED_MESSAGE(CScrollEdit::UWM_CHECKTEXT, &CScrollEdit::OnCheckText)
END_MESSAGE_MAP()

CScrollEdit::CScrollEdit() {
    // Once, by whichever thread makes the first field; the message map reads
    // the id when a message comes.
    static const bool registered = [] {
        UWM_CHECKTEXT = RegisterWindowMessageW(L"UWM_CHECKTEXT_MSG-{D53C7065_FD4C_138A_BC72_01A0253651C0}");
        return true;
    }();
    (void)registered;
}

// ES_AUTOHSCROLL in a multiline field turns off word wrap, so one line of text is one line on
// screen, as the count in CheckScrollBars assumes.
BOOL CScrollEdit::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= WS_HSCROLL | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL;
    return CEdit::PreCreateWindow(cs);
}

void CScrollEdit::SetText(LPCWSTR text) {
    CheckScrollBars(text ? text : L"");
    SetWindowText(text ? text : L"");
}

void CScrollEdit::OnChar(UINT, UINT, UINT) {
    // Posted, not sent: Default inserts the character first, and the check then reads the changed
    // text.
    PostMessage(UWM_CHECKTEXT);
    Default();
}

LRESULT CScrollEdit::OnCheckText(WPARAM, LPARAM) {
    CString text;
    GetWindowText(text);
    CheckScrollBars(text.str());
    return 0;
}

void CScrollEdit::CheckScrollBars(const std::wstring& text) {
    CRect client;
    GetClientRect(&client);
    CClientDC dc(this);
    CFont* font = GetFont();  // WM_GETFONT
    int widest = 0, height = 0;
    CFont* previous = nullptr;
    if (font && font->GetSafeHandle()) {
        previous = dc.SelectObject(font);
        const int lineHeight = dc.GetTextExtent(L" ", 1).cy;
        int lines = 0;
        size_t start = 0;
        while (true) {
            const size_t end = text.find(L'\n', start);
            // Counted before the search result is tested, so the empty text has one line and a
            // text ending in a line feed has an empty last one.
            ++lines;
            // Once a line is known to need the bar, the rest are only counted.
            if (widest < client.Width()) {
                size_t length = (end == std::wstring::npos ? text.size() : end) - start;
                if (length > 0 && text[start + length - 1] == L'\r') --length;
                const int width = length ? dc.GetTextExtent(text.c_str() + start, static_cast<int>(length)).cx : 0;
                if (width > widest) widest = width;
            }
            if (end == std::wstring::npos) break;
            start = end + 1;
        }
        height = lines * lineHeight;
    }
    // A line exactly as wide as the client area already counts as too wide; without a font both
    // measures stay 0.
    const int needHorizontal = widest >= client.Width() ? 1 : 0;
    const int needVertical = height >= client.Height() ? 1 : 0;
    if (needHorizontal != horizontalShown_) {
        ShowScrollBar(SB_HORZ, needHorizontal);
        horizontalShown_ = needHorizontal;
    }
    if (needVertical != verticalShown_) {
        ShowScrollBar(SB_VERT, needVertical);
        verticalShown_ = needVertical;
    }
    if (previous) dc.SelectObject(previous);
}
