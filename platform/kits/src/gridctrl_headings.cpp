// The grid's headings (the top heading row -1, the side heading column -1),
// the widths fitted to the texts, the left button's clicks told to the
// handlers and a grid taking a dialog control's place.
#include <algorithm>

#include "platform/gridctrl.h"
#include "platform/paint.h"

namespace {

constexpr COLORREF kHeadingBack = RGB(212, 208, 200);
// The room around a fitted text.
constexpr int kFitMargin = 8;

}  // namespace

bool CUGCtrl::InGridOrHeadings(int column, int row) const {
    return column >= -1 && column < columns_ && row >= -1 && row < rows_;
}

void CUGCtrl::OnGetCell(int, long, CUGCell*) {}
void CUGCtrl::OnLClicked(int, long, int, RECT*, POINT*, BOOL) {}

void CUGCtrl::OnLButtonUp(UINT, CPoint point) {
    int column = 0, row = 0;
    if (!GetCellFromPoint(point, &column, &row)) return;
    RECT r{};
    GetCellRect(column, row, &r);
    POINT released = point;
    OnLClicked(column, row, 0, &r, &released, FALSE);
}

void CUGCtrl::BestFit(int startColumn, int endColumn, int, int flags) {
    CClientDC* dc = m_hWnd ? new CClientDC(this) : nullptr;
    if (dc && defaultFont_) dc->SelectObject(defaultFont_);
    auto widthOf = [&](LPCWSTR text) {
        const std::wstring s = text ? text : L"";
        if (dc) return static_cast<int>(dc->GetTextExtent(s.c_str(), static_cast<int>(s.size())).cx);
        return static_cast<int>(s.size()) * 7;
    };
    for (int column = std::max(startColumn, -1); column <= endColumn && column < columns_; ++column) {
        int widest = 0;
        for (int row = (flags & 1) ? -1 : 0; row < rows_; ++row) {
            CUGCell cell;
            GetCell(column, row, &cell);
            widest = std::max(widest, widthOf(cell.GetText()));
        }
        if (column == -1)
            SetSH_Width(widest + kFitMargin);
        else
            SetColWidth(column, widest + kFitMargin);
    }
    delete dc;
    if (m_hWnd) Invalidate();
}

BOOL CUGCtrl::AttachGrid(CWnd* parent, UINT id) {
    if (!parent || !parent->GetSafeHwnd()) return FALSE;
    HWND control = ::GetDlgItem(parent->GetSafeHwnd(), static_cast<int>(id));
    if (!control) return FALSE;
    RECT r{};
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, parent->GetSafeHwnd(), reinterpret_cast<POINT*>(&r), 2);
    const DWORD visible = static_cast<DWORD>(::GetWindowLongW(control, GWL_STYLE)) & WS_VISIBLE;
    ::DestroyWindow(control);
    return CreateGrid(WS_CHILD | WS_BORDER | WS_TABSTOP | visible, r, parent, id);
}

void CUGCtrl::PaintHeadings(CDC& dc) {
    CPen grey(PS_SOLID, 1, RGB(128, 128, 128));
    auto paint = [&](int column, int row, const RECT& r) {
        CUGCell cell;
        GetCell(column, row, &cell);
        dc.FillSolidRect(&r, kHeadingBack);
        dc.SelectObject(&grey);
        dc.MoveTo(r.right - 1, r.top);
        dc.LineTo(r.right - 1, r.bottom);
        dc.MoveTo(r.left, r.bottom - 1);
        dc.LineTo(r.right, r.bottom - 1);
        if (CFont* font = cell.GetFont() ? cell.GetFont() : defaultFont_) dc.SelectObject(font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        RECT text{r.left + 2, r.top, r.right - 2, r.bottom};
        dc.DrawText(cell.GetText(), &text, DT_SINGLELINE | DT_NOPREFIX | DT_CENTER | DT_VCENTER);
    };
    // A heading of one pixel or less only keeps the cells off the edge.
    if (topHeading_ > 1) {
        if (sideHeading_ > 1) paint(-1, -1, RECT{0, 0, sideHeading_, topHeading_});
        int x = sideHeading_;
        for (int column = 0; column < columns_; ++column) {
            const int width = GetColWidth(column);
            paint(column, -1, RECT{x, 0, x + width, topHeading_});
            x += width;
        }
    }
    if (sideHeading_ > 1) {
        int y = topHeading_;
        for (int row = 0; row < rows_; ++row) {
            const int height = GetRowHeight(row);
            paint(-1, row, RECT{0, y, sideHeading_, y + height});
            y += height;
        }
    }
}
