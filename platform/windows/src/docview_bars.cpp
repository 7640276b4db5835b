// The control bars of a frame: registration, layout along the edges and in
// dock areas, docking and floating, showing and hiding, the bar state in the
// application profile, the View menu's bar commands and default tips.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/app.h"
#include "platform/bars.h"
#include "platform/cursor.h"
#include "platform/docview.h"
#include "platform/text.h"

namespace {

constexpr int kTop = 0, kBottom = 1, kLeft = 2, kRight = 3;
constexpr UINT kDockBarIds[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                 AFX_IDW_DOCKBAR_RIGHT};
constexpr DWORD kAligns[4] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
// The least length a resizable bar keeps when its row is too long.
constexpr int kMinRowShare = 20;

// The side a dock bar id or a CBRS_ALIGN_* side names; -1 for none.
int SideOf(UINT idOrAlign) {
    for (int i = 0; i < 4; ++i) {
        if (idOrAlign == kDockBarIds[i] || idOrAlign == kAligns[i]) return i;
    }
    return -1;
}

bool Horizontal(int side) { return side == kTop || side == kBottom; }

CControlBar* BarOf(HWND h) {
    return h && ::IsWindow(h) ? dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(h)) : nullptr;
}

bool Shown(const CControlBar* bar) { return (bar->GetStyle() & WS_VISIBLE) != 0; }

// Reads a whole decimal number within [low, high].
bool ParseNumber(const std::wstring& text, long low, long high, long* value) {
    if (text.empty() || text.size() > 12) return false;
    wchar_t* end = nullptr;
    long v = std::wcstol(text.c_str(), &end, 10);
    if (!end || *end != 0 || v < low || v > high) return false;
    for (wchar_t c : text) {
        if (!(c == L'-' || (c >= L'0' && c <= L'9'))) return false;  // no blanks or signs but '-'
    }
    *value = v;
    return true;
}

}  // namespace

// ---- Registration ----

CControlBar* CFrameWnd::BarOfFrame(HWND h) const {
    CControlBar* bar = BarOf(h);
    return bar && bar->dockSite_ == m_hWnd ? bar : nullptr;
}

void CFrameWnd::AddControlBar(CControlBar* bar) {
    if (!bar || !bar->m_hWnd) return;
    if (std::find(bars_.begin(), bars_.end(), bar->m_hWnd) == bars_.end()) bars_.push_back(bar->m_hWnd);
    bar->dockSite_ = m_hWnd;
}

void CFrameWnd::RemoveControlBar(CControlBar* bar) {
    if (!bar) return;
    UndockBar(bar->m_hWnd);
    bars_.erase(std::remove(bars_.begin(), bars_.end(), bar->m_hWnd), bars_.end());
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
    for (HWND h : bars_) {
        CControlBar* bar = BarOfFrame(h);
        if (bar && static_cast<UINT>(bar->GetDlgCtrlID()) == id) return bar;
    }
    CWnd* c = GetDlgItem(static_cast<int>(id));
    return c ? dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(c->GetSafeHwnd())) : nullptr;
}

void CFrameWnd::OnDestroy() {
    destroying_ = true;
    // Floating bars go with their tool frames.
    for (HWND h : std::vector<HWND>(bars_)) {
        CControlBar* bar = BarOfFrame(h);
        if (bar && bar->IsFloating()) ::DestroyWindow(bar->GetParent()->GetSafeHwnd());
    }
    CWnd::OnDestroy();
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    for (HWND h : std::vector<HWND>(bars_)) {
        if (CControlBar* bar = BarOfFrame(h)) bar->OnUpdateCmdUI(this, TRUE);
    }
    return 0;
}

// ---- Layout ----

void CFrameWnd::RecalcLayout(BOOL) {
    if (!m_hWnd) return;
    CRect rest;
    GetClientRect(&rest);
    // Bars that are not docked, along the edge their style names.
    for (HWND h : bars_) {
        CControlBar* bar = BarOfFrame(h);
        if (!bar || bar->dockBarId_ || bar->GetParent() != this || !Shown(bar)) continue;
        DWORD align = bar->GetBarStyle() & CBRS_ALIGN_ANY;
        if (align & CBRS_ALIGN_BOTTOM) {
            int thick = std::min<int>(bar->CalcFixedLayout(TRUE, TRUE).cy, rest.Height());
            bar->MoveWindow(rest.left, rest.bottom - thick, rest.Width(), thick);
            rest.bottom -= thick;
        } else if (align & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) {
            int thick = std::min<int>(bar->CalcFixedLayout(TRUE, FALSE).cx, rest.Width());
            if (align & CBRS_ALIGN_LEFT) {
                bar->MoveWindow(rest.left, rest.top, thick, rest.Height());
                rest.left += thick;
            } else {
                bar->MoveWindow(rest.right - thick, rest.top, thick, rest.Height());
                rest.right -= thick;
            }
        } else {
            int thick = std::min<int>(bar->CalcFixedLayout(TRUE, TRUE).cy, rest.Height());
            bar->MoveWindow(rest.left, rest.top, rest.Width(), thick);
            rest.top += thick;
        }
    }
    // The dock areas: top and bottom over the whole width left, then left
    // and right over the height between them.
    dockRoom_ = rest;
    for (int side : {kTop, kBottom, kLeft, kRight}) LayoutDockArea(side, rest);
    if (rest.bottom < rest.top) rest.bottom = rest.top;
    if (rest.right < rest.left) rest.right = rest.left;
    layoutRest_ = rest;
    if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST)) pane->MoveWindow(&rest);
    if (dynamic_cast<CMDIFrameWnd*>(this)) {  // maximized child frames fill the rest
        for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
            if (dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(c->GetSafeHwnd())) && c->IsZoomed())
                c->MoveWindow(&rest);
        }
    }
}

// One dock area at its edge of `rest` (which shrinks by it): its rows one
// after another from the edge inwards for the top and left areas, in screen
// order for all; a row is as thick as its thickest shown bar; bars keep
// their place along the row unless the bar before them reaches past it. A
// row longer than the area shrinks its resizable bars to fit, packed.
void CFrameWnd::LayoutDockArea(int side, CRect& rest) {
    DockArea& area = docks_[side];
    bool horz = Horizontal(side);
    std::vector<int> thick(area.rows.size(), 0);
    int total = 0;
    for (size_t r = 0; r < area.rows.size(); ++r) {
        for (const DockedBar& d : area.rows[r]) {
            CControlBar* bar = BarOfFrame(d.bar);
            if (!bar || !Shown(bar)) continue;
            CSize size = bar->CalcFixedLayout(FALSE, horz);
            thick[r] = std::max<int>(thick[r], horz ? size.cy : size.cx);
        }
        total += thick[r];
    }
    CRect a = rest;
    switch (side) {
        case kTop: a.bottom = a.top + total, rest.top += total; break;
        case kBottom: a.top = a.bottom - total, rest.bottom -= total; break;
        case kLeft: a.right = a.left + total, rest.left += total; break;
        default: a.left = a.right - total, rest.right -= total; break;
    }
    area.rect = a;
    area.bands.assign(area.rows.size(), RECT{0, 0, 0, 0});
    int pos = horz ? a.top : a.left;
    for (size_t r = 0; r < area.rows.size(); ++r) {
        area.bands[r] = horz ? RECT{a.left, pos, a.right, pos + thick[r]} : RECT{pos, a.top, pos + thick[r], a.bottom};
        const int start = horz ? a.left : a.top;
        const int end = horz ? a.right : a.bottom;
        // Each shown bar's length along the row and where it would start.
        std::vector<std::pair<CControlBar*, int>> placed;
        int along = start;
        for (const DockedBar& d : area.rows[r]) {
            CControlBar* bar = BarOfFrame(d.bar);
            if (!bar || !Shown(bar)) continue;
            CSize size = bar->CalcFixedLayout(FALSE, horz);
            const int length = horz ? size.cx : size.cy;
            along = std::max(along, start + d.offset) + length;
            placed.emplace_back(bar, length);
        }
        // A row that runs past the area's end takes the excess from its
        // resizable bars, in proportion to their lengths.
        int resizable = 0;
        for (const auto& [bar, length] : placed)
            if (bar->IsResizableInRow()) resizable += length;
        const bool shrunk = along > end && resizable > 0;
        if (shrunk) {
            const int excess = along - end;
            int left = excess;
            CControlBar* last = nullptr;
            for (auto& [bar, length] : placed) {
                if (!bar->IsResizableInRow()) continue;
                const int cut = static_cast<int>(static_cast<long long>(excess) * length / resizable);
                const int kept = std::max(kMinRowShare, length - cut);
                left -= length - kept;
                length = kept;
                last = bar;
            }
            // What the rounding left goes from the last resizable bar.
            for (auto& [bar, length] : placed)
                if (bar == last && left > 0) length = std::max(kMinRowShare, length - left);
        }
        along = start;
        size_t next = 0;
        for (const DockedBar& d : area.rows[r]) {
            CControlBar* bar = BarOfFrame(d.bar);
            if (!bar || !Shown(bar)) continue;
            const int length = placed[next++].second;
            // A shrunk row is packed from its start.
            const int at = shrunk ? along : std::max(along, start + d.offset);
            if (horz) bar->MoveWindow(at, pos, length, thick[r]);
            else bar->MoveWindow(pos, at, thick[r], length);
            along = at + length;
        }
        pos += thick[r];
    }
}

// ---- Docking and floating ----

void CFrameWnd::EnableDocking(DWORD dockStyle) {
    dockSides_ = dockStyle & CBRS_ALIGN_ANY;
    RecalcLayout();
}

void CFrameWnd::UndockBar(HWND bar) {
    for (DockArea& area : docks_) {
        for (auto row = area.rows.begin(); row != area.rows.end();) {
            row->erase(std::remove_if(row->begin(), row->end(), [&](const DockedBar& d) { return d.bar == bar; }),
                       row->end());
            row = row->empty() ? area.rows.erase(row) : row + 1;
        }
    }
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, LPCRECT rect) {
    if (!bar || !bar->m_hWnd || bar->GetDockingFrame() != this) return;
    if (!BarOfFrame(bar->m_hWnd)) AddControlBar(bar);
    DWORD allowed = dockSides_ & bar->dockStyle_;
    int side = -1;
    if (dockBarId == 0) {
        for (int i = 0; i < 4 && side < 0; ++i) {
            if (allowed & kAligns[i]) side = i;
        }
    } else {
        side = SideOf(dockBarId);
    }
    if (side < 0 || !(allowed & kAligns[side])) return;
    DockBarAt(bar, side, rect, false);
}

// With `ownKindRow` a bar does not join a row of bars that share their
// row's length otherwise than it does (a size bar and toolbars): it starts a
// new row on that row's inner side.
void CFrameWnd::DockBarAt(CControlBar* bar, int side, LPCRECT rect, bool ownKindRow) {
    HWND h = bar->m_hWnd;
    HWND mini = bar->IsFloating() ? bar->GetParent()->GetSafeHwnd() : nullptr;
    const bool horz = Horizontal(side);
    // The row the rectangle's middle falls in (join), or the row it lies
    // before (a new row there), among the rows' bands as laid out now.
    auto locate = [&](const DockArea& area, int middle, size_t* row, bool* join) {
        *row = area.rows.size();
        *join = false;
        for (size_t i = 0; i < area.rows.size() && i < area.bands.size(); ++i) {
            const RECT& band = area.bands[i];
            int low = horz ? band.top : band.left, high = horz ? band.bottom : band.right;
            if (high <= low) continue;  // a row of hidden bars
            if (middle < low) {
                *row = i;
                return;
            }
            if (middle < high) {
                *row = i, *join = true;
                return;
            }
        }
    };
    // A bar already on this side is placed among the rows as they are shown
    // with it: once it has left a row of its own, the rows beyond close up
    // and would no longer be where the rectangle was aimed.
    bool located = false;
    size_t row = 0;
    bool join = false;
    if (rect && !mini && bar->dockBarId_ == kDockBarIds[side]) {
        const DockArea& area = docks_[side];
        CRect r(*rect);
        ScreenToClient(&r);
        locate(area, horz ? (r.top + r.bottom) / 2 : (r.left + r.right) / 2, &row, &join);
        for (size_t i = 0; i < area.rows.size(); ++i) {
            const DockRow& own = area.rows[i];
            if (own.size() != 1 || own.front().bar != h) continue;
            if (row == i) join = false;  // its own row: made again where it was
            if (row > i) --row;
            break;
        }
        located = true;
    }
    UndockBar(h);
    if (mini) bar->SetParent(this);
    bar->dockBarId_ = kDockBarIds[side];
    bar->ChangeBarStyle((bar->barStyle_ & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | kAligns[side]);
    RecalcLayout();  // the rows' bands without the bar

    DockArea& area = docks_[side];
    DockedBar entry{h, 0};
    if (!rect) {
        area.rows.push_back(DockRow{entry});
    } else {
        CRect r(*rect);
        ScreenToClient(&r);
        int middle = horz ? (r.top + r.bottom) / 2 : (r.left + r.right) / 2;
        entry.offset = std::max<int>(0, horz ? r.left - area.rect.left : r.top - area.rect.top);
        if (!located) locate(area, middle, &row, &join);
        if (join && ownKindRow) {
            for (const DockedBar& d : area.rows[row]) {
                CControlBar* other = BarOfFrame(d.bar);
                if (!other || !Shown(other) || other->IsResizableInRow() == bar->IsResizableInRow()) continue;
                join = false;
                if (side == kTop || side == kLeft) ++row;  // rows run inwards from the edge there
                break;
            }
        }
        if (join) {
            DockRow& target = area.rows[row];
            auto at = std::find_if(target.begin(), target.end(),
                                   [&](const DockedBar& d) { return d.offset > entry.offset; });
            target.insert(at, entry);
        } else {
            area.rows.insert(area.rows.begin() + static_cast<ptrdiff_t>(row), DockRow{entry});
        }
    }
    if (mini) ::DestroyWindow(mini);
    RecalcLayout();
    bar->Invalidate();
}

BOOL CFrameWnd::DockControlBarAt(CControlBar* bar, CPoint screen, const POINT* dragged) {
    if (!bar || !bar->m_hWnd || bar->GetDockingFrame() != this) return FALSE;
    const DWORD allowed = dockSides_ & bar->dockStyle_;
    CRect room = dockRoom_;
    ClientToScreen(&room);
    if (!room.PtInRect(screen)) return FALSE;
    int best = -1, bestDistance = 0, bestThick = 0;
    for (int side = 0; side < 4; ++side) {
        if (!(allowed & kAligns[side])) continue;
        const bool horz = Horizontal(side);
        const CSize size = bar->CalcFixedLayout(FALSE, horz);
        const int own = horz ? size.cy : size.cx;
        const RECT& a = docks_[side].rect;
        const int zone = std::max<int>(own, horz ? a.bottom - a.top : a.right - a.left);
        int distance;
        switch (side) {
            case kTop: distance = screen.y - room.top; break;
            case kBottom: distance = room.bottom - 1 - screen.y; break;
            case kLeft: distance = screen.x - room.left; break;
            default: distance = room.right - 1 - screen.x; break;
        }
        if (distance >= zone || (best >= 0 && distance >= bestDistance)) continue;
        best = side, bestDistance = distance, bestThick = own;
    }
    if (best < 0) return FALSE;
    const bool horz = Horizontal(best);
    // Docked at that side already and let go across its own row: it stays.
    if (!bar->IsFloating() && bar->dockBarId_ == kDockBarIds[best]) {
        CPoint at = screen;
        ScreenToClient(&at);
        const DockArea& area = docks_[best];
        for (size_t r = 0; r < area.rows.size() && r < area.bands.size(); ++r) {
            const DockRow& row = area.rows[r];
            if (std::none_of(row.begin(), row.end(), [&](const DockedBar& d) { return d.bar == bar->m_hWnd; }))
                continue;
            const RECT& band = area.bands[r];
            const int across = horz ? at.y : at.x;
            if (across >= (horz ? band.top : band.left) && across < (horz ? band.bottom : band.right)) return TRUE;
        }
    }
    // The bar's docked size across the pointer, starting where it is now
    // (or where the drag took it) along the side.
    const CSize size = bar->CalcFixedLayout(FALSE, horz);
    CRect now;
    (bar->IsFloating() ? bar->GetParent() : static_cast<CWnd*>(bar))->GetWindowRect(&now);
    if (dragged) now.MoveToXY(dragged->x, dragged->y);
    CRect rect;
    if (horz) {
        rect = CRect(now.left, screen.y - bestThick / 2, now.left + size.cx, screen.y - bestThick / 2 + bestThick);
    } else {
        rect = CRect(screen.x - bestThick / 2, now.top, screen.x - bestThick / 2 + bestThick, now.top + size.cy);
    }
    if (!BarOfFrame(bar->m_hWnd)) AddControlBar(bar);
    DockBarAt(bar, best, &rect, true);
    return TRUE;
}

void CFrameWnd::PinDockRow(CControlBar* bar) {
    if (!bar) return;
    for (int side = 0; side < 4; ++side) {
        DockArea& area = docks_[side];
        const bool horz = Horizontal(side);
        for (DockRow& row : area.rows) {
            if (std::none_of(row.begin(), row.end(), [&](const DockedBar& d) { return d.bar == bar->m_hWnd; })) continue;
            for (DockedBar& d : row) {
                CControlBar* shown = BarOfFrame(d.bar);
                if (!shown || !Shown(shown)) continue;
                CRect r;
                shown->GetWindowRect(&r);
                ScreenToClient(&r);
                d.offset = std::max<int>(0, horz ? r.left - area.rect.left : r.top - area.rect.top);
            }
            return;
        }
    }
}

void CFrameWnd::FloatControlBar(CControlBar* bar, CPoint point, DWORD style) {
    if (!bar || !bar->m_hWnd || bar->GetDockingFrame() != this) return;
    if (!BarOfFrame(bar->m_hWnd)) AddControlBar(bar);
    bool vertical = (style & CBRS_ORIENT_VERT) && !(style & CBRS_ORIENT_HORZ);
    DWORD align = vertical ? (style & CBRS_ORIENT_VERT) : CBRS_ALIGN_TOP;
    if (vertical && align == CBRS_ORIENT_VERT) align = CBRS_ALIGN_LEFT;
    bar->floatPoint_ = point;
    if (bar->IsFloating()) {
        auto* mini = static_cast<CMiniDockFrameWnd*>(bar->GetParent());
        bar->ChangeBarStyle((bar->barStyle_ & ~CBRS_ALIGN_ANY) | align | CBRS_FLOATING);
        mini->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        mini->RecalcLayout();
        bar->Invalidate();
        return;
    }
    auto* mini = new CMiniDockFrameWnd;
    mini->dockSite_ = m_hWnd;
    CString title;
    bar->GetWindowText(title);
    // Made large enough for its caption; RecalcLayout fits it to the bar.
    // Double clicks on the caption dock the bar again.
    if (!mini->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(CS_DBLCLKS), title, WS_POPUP | WS_CAPTION | WS_SYSMENU, point.x, point.y, 200,
                        100, m_hWnd, nullptr)) {
        delete mini;
        return;
    }
    bool shown = Shown(bar);
    bar->lastDockBarId_ = bar->dockBarId_;
    bar->GetWindowRect(&bar->lastDockRect_);
    UndockBar(bar->m_hWnd);
    bar->SetParent(mini);
    bar->dockBarId_ = AFX_IDW_DOCKBAR_FLOAT;
    bar->ChangeBarStyle((bar->barStyle_ & ~CBRS_ALIGN_ANY) | align | CBRS_FLOATING);
    mini->RecalcLayout();
    if (shown) mini->ShowWindow(SW_SHOWNA);
    RecalcLayout();
    bar->Invalidate();
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL) {
    if (!bar || !bar->m_hWnd) return;
    bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
    if (bar->IsFloating()) bar->GetParent()->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

BOOL CFrameWnd::OnBarCheck(UINT id) {
    CControlBar* bar = GetControlBar(id);
    if (!bar) return FALSE;
    ShowControlBar(bar, !bar->IsVisible(), FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* ui) {
    if (!ui) return;
    CControlBar* bar = GetControlBar(ui->m_nID);
    if (!bar) {
        ui->ContinueRouting();
        return;
    }
    ui->SetCheck(bar->IsVisible() ? 1 : 0);
}

// ---- Bar state in the profile ----
//
// Section `section`: "Bars" the number of bars saved; "Bar0", "Bar1", ... one
// text each, seven numbers separated by commas: control id, visible (0 or 1),
// where it is (0 not docked, an AFX_IDW_DOCKBAR_* id, AFX_IDW_DOCKBAR_FLOAT),
// row, place along the row, the floating tool frame's screen position, and
// the bar's thickness across a top or bottom side and across a left or
// right side (older states without the last two keep the bars' sizes).
// The count is written last, so an interrupted save reads as damaged.

namespace {

constexpr int kMaxSavedBars = 256;
constexpr long kMaxRow = 255;
constexpr long kMaxCoordinate = 100000;

struct SavedBar {
    UINT id = 0;
    bool visible = true;
    UINT where = 0;
    int row = 0;
    int offset = 0;
    CPoint floatAt;
    int height = -1, width = -1;  // -1: not saved
};

bool ParseSavedBar(const std::wstring& text, SavedBar* out) {
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(L',', start);
        parts.push_back(text.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start));
        if (comma == std::wstring::npos) break;
        start = comma + 1;
    }
    if (parts.size() != 7 && parts.size() != 9) return false;
    const int n = static_cast<int>(parts.size());
    long v[9];
    const long low[9] = {1, 0, 0, 0, 0, -kMaxCoordinate, -kMaxCoordinate, 0, 0};
    const long high[9] = {0xFFFF, 1, 0xFFFF, kMaxRow, kMaxCoordinate, kMaxCoordinate, kMaxCoordinate,
                          kMaxCoordinate, kMaxCoordinate};
    for (int i = 0; i < n; ++i) {
        if (!ParseNumber(parts[static_cast<size_t>(i)], low[i], high[i], &v[i])) return false;
    }
    UINT where = static_cast<UINT>(v[2]);
    if (where != 0 && where != AFX_IDW_DOCKBAR_FLOAT && SideOf(where) < 0) return false;
    out->id = static_cast<UINT>(v[0]);
    out->visible = v[1] != 0;
    out->where = where;
    out->row = static_cast<int>(v[3]);
    out->offset = static_cast<int>(v[4]);
    out->floatAt = CPoint(static_cast<int>(v[5]), static_cast<int>(v[6]));
    if (n == 9) out->height = static_cast<int>(v[7]), out->width = static_cast<int>(v[8]);
    return true;
}

}  // namespace

void CFrameWnd::SaveBarState(LPCWSTR section) const {
    CWinApp* app = AfxGetApp();
    if (!app || !section || !*section) return;
    std::vector<CString> entries;
    for (HWND h : bars_) {
        CControlBar* bar = BarOfFrame(h);
        if (!bar || bar->GetDlgCtrlID() <= 0) continue;
        UINT where = bar->IsFloating() ? AFX_IDW_DOCKBAR_FLOAT : bar->dockBarId_;
        int row = 0, offset = 0;
        int side = SideOf(where);
        if (side >= 0) {
            const auto& rows = docks_[side].rows;
            for (size_t r = 0; r < rows.size(); ++r) {
                for (const DockedBar& d : rows[r]) {
                    if (d.bar == h) row = static_cast<int>(r), offset = d.offset;
                }
            }
        }
        CPoint at = bar->floatPoint_;
        if (bar->IsFloating()) {
            CRect w;
            bar->GetParent()->GetWindowRect(&w);
            at = w.TopLeft();
        }
        const int height = std::clamp<int>(bar->CalcFixedLayout(FALSE, TRUE).cy, 0, static_cast<int>(kMaxCoordinate));
        const int width = std::clamp<int>(bar->CalcFixedLayout(FALSE, FALSE).cx, 0, static_cast<int>(kMaxCoordinate));
        CString entry;
        entry.Format(L"%u,%d,%u,%d,%d,%d,%d,%d,%d", static_cast<UINT>(bar->GetDlgCtrlID()), Shown(bar) ? 1 : 0, where,
                     row, offset, static_cast<int>(at.x), static_cast<int>(at.y), height, width);
        entries.push_back(entry);
    }
    app->WriteProfileString(section, nullptr, nullptr);  // no entries of an earlier state stay
    for (size_t i = 0; i < entries.size(); ++i) {
        CString name;
        name.Format(L"Bar%d", static_cast<int>(i));
        app->WriteProfileString(section, name, entries[i]);
    }
    app->WriteProfileInt(section, L"Bars", static_cast<int>(entries.size()));
}

void CFrameWnd::LoadBarState(LPCWSTR section) {
    CWinApp* app = AfxGetApp();
    if (!app || !section || !*section) return;
    int count = static_cast<int>(app->GetProfileInt(section, L"Bars", -1));
    if (count <= 0 || count > kMaxSavedBars) return;
    // Read and check everything before changing anything.
    struct Step {
        CControlBar* bar;
        SavedBar saved;
    };
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        CString name;
        name.Format(L"Bar%d", i);
        SavedBar saved;
        if (!ParseSavedBar(app->GetProfileString(section, name), &saved)) return;
        for (const Step& s : steps) {
            if (s.saved.id == saved.id) return;  // one bar saved twice
        }
        CControlBar* bar = GetControlBar(saved.id);
        if (!bar || !BarOfFrame(bar->m_hWnd)) continue;  // a bar the frame no longer has
        int side = SideOf(saved.where);
        if (side >= 0 && !(dockSides_ & bar->dockStyle_ & kAligns[side])) return;
        if (saved.where == AFX_IDW_DOCKBAR_FLOAT && !bar->dockStyle_) return;
        if (saved.where == 0 && (bar->dockBarId_ != 0 || bar->IsFloating())) return;
        steps.push_back(Step{bar, saved});
    }
    // Docked bars: each area's saved rows in order, then the rows of bars
    // that were not saved.
    for (const Step& s : steps) {
        if (s.saved.where == AFX_IDW_DOCKBAR_FLOAT || SideOf(s.saved.where) < 0) continue;
        if (s.bar->IsFloating()) {
            HWND mini = s.bar->GetParent()->GetSafeHwnd();
            s.bar->SetParent(this);
            ::DestroyWindow(mini);
        }
        UndockBar(s.bar->m_hWnd);
    }
    for (int side = 0; side < 4; ++side) {
        std::vector<const Step*> here;
        for (const Step& s : steps) {
            if (SideOf(s.saved.where) == side) here.push_back(&s);
        }
        if (here.empty()) continue;
        std::stable_sort(here.begin(), here.end(), [](const Step* a, const Step* b) {
            return a->saved.row != b->saved.row ? a->saved.row < b->saved.row : a->saved.offset < b->saved.offset;
        });
        std::vector<DockRow> rows;
        int lastRow = -1;
        for (const Step* s : here) {
            if (s->saved.row != lastRow) rows.emplace_back(), lastRow = s->saved.row;
            rows.back().push_back(DockedBar{s->bar->m_hWnd, s->saved.offset});
            s->bar->dockBarId_ = kDockBarIds[side];
            s->bar->ChangeBarStyle((s->bar->barStyle_ & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | kAligns[side]);
        }
        for (DockRow& r : docks_[side].rows) rows.push_back(std::move(r));
        docks_[side].rows = std::move(rows);
    }
    for (const Step& s : steps) {
        if (s.saved.height >= 0) s.bar->RestoreDockedSize(s.saved.height, s.saved.width);
        s.bar->ShowWindow(s.saved.visible ? SW_SHOW : SW_HIDE);
        if (s.saved.where == AFX_IDW_DOCKBAR_FLOAT) {
            FloatControlBar(s.bar, s.saved.floatAt, CBRS_ALIGN_TOP);
            if (s.bar->IsFloating()) s.bar->GetParent()->ShowWindow(s.saved.visible ? SW_SHOWNA : SW_HIDE);
        }
        s.bar->Invalidate();
    }
    RecalcLayout();
}

// ---- Tips ----

BOOL CFrameWnd::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
    if (!header || (header->code != TTN_NEEDTEXTW && header->code != TTN_NEEDTEXTA)) return FALSE;
    CString text;
    if (!text.LoadString(static_cast<UINT>(header->idFrom))) return FALSE;
    int nl = text.Find(L'\n');
    if (nl >= 0) text = text.Mid(nl + 1);
    platform::SetToolTipText(header, text.GetString());
    if (result) *result = 0;
    return TRUE;
}

bool platform::SetToolTipText(NMHDR* header, const wchar_t* text) {
    if (!header || (header->code != TTN_NEEDTEXTW && header->code != TTN_NEEDTEXTA)) return false;
    if (!text) text = L"";
    if (header->code == TTN_NEEDTEXTW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        wcsncpy(info->szText, text, 79);
        info->szText[79] = 0;
        info->lpszText = info->szText;
    } else {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        std::string utf8 = platform::WideToUtf8(text);
        size_t n = std::min<size_t>(utf8.size(), 79);
        while (n > 0 && n < utf8.size() && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
        std::memcpy(info->szText, utf8.data(), n);
        info->szText[n] = 0;
        info->lpszText = info->szText;
    }
    return true;
}

// ---- Tool frames ----

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CMiniFrameWnd)

void CControlBar::ChangeBarStyle(DWORD style) {
    const DWORD old = barStyle_;
    barStyle_ = style;
    if (old != style) OnBarStyleChange(old, style);
}

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CMiniFrameWnd)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CControlBar* CMiniDockFrameWnd::GetBar() const {
    for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
        if (CControlBar* bar = BarOf(c->GetSafeHwnd())) return bar;
    }
    return nullptr;
}

CFrameWnd* CMiniDockFrameWnd::GetDockSite() const {
    return dockSite_ && ::IsWindow(dockSite_) ? dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(dockSite_))
                                              : nullptr;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL) {
    CControlBar* bar = GetBar();
    if (!bar || fitting_) return;
    fitting_ = true;
    CSize size = bar->CalcFixedLayout(FALSE, bar->IsVertical() ? FALSE : TRUE);
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    int width = size.cx + window.Width() - client.Width(), height = size.cy + window.Height() - client.Height();
    if (width != window.Width() || height != window.Height())
        SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    bar->MoveWindow(0, 0, size.cx, size.cy);
    fitting_ = false;
}

BOOL CMiniDockFrameWnd::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    CFrameWnd* site = GetDockSite();
    return site ? site->OnCmdMsg(id, code, extra, handlerInfo) : CMiniFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CMiniDockFrameWnd::PreTranslateMessage(MSG* msg) {
    if (msg && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN))
        if (CFrameWnd* site = GetDockSite()) return site->PreTranslateMessage(msg);
    return CMiniFrameWnd::PreTranslateMessage(msg);
}

// The pointer as the desktop's input last put it (the messages' own
// coordinates are relative to where the tool frame was when each was made,
// which the drag keeps changing).
static CPoint PointerNow() {
    POINT p{0, 0};
    ::GetCursorPos(&p);
    return CPoint(p);
}

void CMiniDockFrameWnd::FollowDrag(CPoint screen) {
    const CSize moved = screen - dragFrom_;
    if (!dragMoved_ && std::abs(moved.cx) <= kDragDistance && std::abs(moved.cy) <= kDragDistance) return;
    dragMoved_ = true;
    SetWindowPos(nullptr, dragRect_.left + moved.cx, dragRect_.top + moved.cy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMiniDockFrameWnd::EndDrag(CPoint screen) {
    dragging_ = false;
    if (GetCapture() == this) ReleaseCapture();
    FollowDrag(screen);
    if (!dragMoved_) return;
    CControlBar* bar = GetBar();
    CFrameWnd* site = GetDockSite();
    // Docking destroys this window; nothing of it is used after.
    if (bar && site) site->DockControlBarAt(bar, screen);
}

LRESULT CMiniDockFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCLBUTTONDOWN:
            if (wParam == HTCAPTION && GetBar() && GetDockSite()) {
                dragging_ = true;
                dragMoved_ = false;
                dragFrom_ = CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
                ::SetCursorPos(dragFrom_.x, dragFrom_.y);  // the pointer is where it pressed
                GetWindowRect(&dragRect_);
                SetCapture();
                return 0;
            }
            break;
        case WM_MOUSEMOVE:
            if (dragging_ && GetCapture() != this) dragging_ = false;
            if (dragging_) {
                FollowDrag(PointerNow());
                return 0;
            }
            break;
        case WM_LBUTTONUP:
            if (dragging_) {
                EndDrag(PointerNow());
                return 0;
            }
            break;
        case WM_NCLBUTTONUP:  // a click that came with its release
            if (dragging_) {
                EndDrag(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
                return 0;
            }
            break;
        case WM_CANCELMODE:
            if (dragging_) {
                dragging_ = false;
                if (GetCapture() == this) ReleaseCapture();
            }
            break;
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) != m_hWnd) dragging_ = false;
            break;
        default: break;
    }
    if (message == WM_NCLBUTTONDBLCLK && wParam == HTCAPTION) {
        CControlBar* bar = GetBar();
        CFrameWnd* site = GetDockSite();
        if (bar && site) {
            // Where it was docked, else at the first side it may take.
            const CRect was = bar->lastDockRect_;
            const UINT id = bar->lastDockBarId_;
            if (id && was.Width() > 0 && was.Height() > 0) site->DockControlBar(bar, id, &was);
            else site->DockControlBar(bar, 0);
            return 0;  // this window is gone when the bar docked
        }
    }
    return CMiniFrameWnd::WindowProc(message, wParam, lParam);
}

void CMiniDockFrameWnd::OnClose() {
    CControlBar* bar = GetBar();
    CFrameWnd* site = GetDockSite();
    if (bar && site) site->ShowControlBar(bar, FALSE, FALSE);
    else ShowWindow(SW_HIDE);
}
