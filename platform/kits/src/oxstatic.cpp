// The coloured static text.

#include "platform/oxstatic.h"

#include "platform/paint.h"
#include "platform/winapi.h"

// Paints a static control's text itself on the button-face colour; the setters store a text colour
// and a bold font for the next OnPaint, which also reads the window's current text, font and
// style.
BEGIN_MESSAGE_MAP(COXStatic, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

COXStatic::COXStatic() = default;

COXStatic::~COXStatic() = default;

void COXStatic::SetTextColor(COLORREF color, BOOL redraw) {
    textColor_ = color;
    if (redraw && m_hWnd) Invalidate();
}

void COXStatic::SetFontBold(BOOL bold) {
    if (!bold) {
        bold_.reset();
    } else {
        // The bold copy starts from the control's own font, or from the stock GUI font while there
        // is no window. It stays in bold_ and is not set as the window's font, so GetFont still
        // gives the plain one.
        LOGFONTW logical{};
        CFont* current = m_hWnd ? GetFont() : nullptr;
        if (!current || !current->GetLogFont(&logical)) {
            CFont stock;
            stock.CreateStockObject(DEFAULT_GUI_FONT);
            stock.GetLogFont(&logical);
        }
        logical.lfWeight = 700;
        auto font = std::make_unique<CFont>();
        if (font->CreateFontIndirect(&logical)) bold_ = std::move(font);
    }
    if (m_hWnd) Invalidate();
}

void COXStatic::OnPaint() {
    CPaintDC dc(this);
    RECT r{};
    GetClientRect(&r);
    dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    CFont* font = bold_ ? bold_.get() : GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    dc.SetTextColor(textColor_);
    dc.SetBkMode(TRANSPARENT);
    CString text;
    GetWindowText(text);
    const DWORD style = GetStyle();
    UINT format = DT_WORDBREAK | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
    // The type is a number in the low bits, not a set of flags, so it is compared whole.
    if ((style & SS_TYPEMASK) == SS_CENTER) format |= DT_CENTER;
    else if ((style & SS_TYPEMASK) == SS_RIGHT) format |= DT_RIGHT;
    dc.DrawText(text.GetString(), -1, &r, format);
    if (old) dc.SelectObject(old);
}
