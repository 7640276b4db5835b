// The kit's docking size bar (sizebar.h).
#include "platform/sizebar.h"

#include <algorithm>

#include "platform/cursor.h"
#include "platform/dc.h"

// Keeps a control bar that the user can resize, split against its row neighbours and float while
// it is docked in a frame window. HitTest turns the pointer's place into a hit code, WindowProc
// turns a press on that code into a drag, and FollowDrag and EndDrag carry the drag out in screen
// coordinates. The drags change the stored width_ and height_, which CalcFixedLayout hands to the
// frame at its next layout. Size and style changes both end in OnSizedOrDocking, which fits the
// child page. The drag state lives in the bar that took the press and holds only while that bar
// has the mouse capture.
IMPLEMENT_DYNAMIC(COXSizeControlBar, CControlBar)

BEGIN_MESSAGE_MAP(COXSizeControlBar, CControlBar)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

COXSizeControlBar::COXSizeControlBar(int barStyle) : sizeBarStyle_(barStyle) {}
COXSizeControlBar::~COXSizeControlBar() = default;

BOOL COXSizeControlBar::Create(CWnd* parent, LPCWSTR title, UINT id, DWORD style) {
    title_ = title ? title : L"";
    // A double click on the caption floats the bar.
    if (!CreateBar(parent, style, id, AfxRegisterWndClass(CS_DBLCLKS))) return FALSE;
    SetWindowText(title_.c_str());
    ModifyStyle(0, kDockedFrame);
    // The new frame style takes room from the client area, so the layout runs after it, and
    // FitClient then fits the page even if the layout left the window's size alone.
    if (CFrameWnd* frame = GetDockingFrame()) frame->RecalcLayout();
    FitClient();
    return TRUE;
}

// A size of zero or less selects the default, and the frame is laid out at once. RestoreDockedSize
// differs in both: it keeps the old value for such a size and leaves the layout to a later call.
void COXSizeControlBar::SetDockedSize(int height, int width) {
    height_ = height > 0 ? height : kDefaultHeight;
    width_ = width > 0 ? width : kDefaultWidth;
    if (CFrameWnd* frame = GetDockingFrame()) frame->RecalcLayout();
}

void COXSizeControlBar::RestoreDockedSize(int height, int width) {
    if (height > 0) height_ = height;
    if (width > 0) width_ = width;
}

// For a bar along the top or bottom height_ is the thickness and width_ the length in the row; for
// one at the left or right it is the other way round. Stretching replaces only the length, with
// 32767 as a size larger than the row.
CSize COXSizeControlBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
    if (horz) return CSize(stretch ? 32767 : width_, height_);
    return CSize(width_, stretch ? 32767 : height_);
}

void COXSizeControlBar::OnSize(UINT type, int cx, int cy) {
    CControlBar::OnSize(type, cx, cy);
    Fitted(cx, cy);
}

// Compares the floating state with the one seen last time, so the change flag is reported once per
// switch. wasFloating_ is updated before the call, so a nested resize from OnSizedOrDocking does
// not report the same switch again.
void COXSizeControlBar::Fitted(int cx, int cy) {
    const BOOL floating = IsFloating();
    const int changed = kSizeChanged | (floating != wasFloating_ ? kFloatingChanged : 0);
    wasFloating_ = floating;
    OnSizedOrDocking(cx, cy, floating, changed);
}

void COXSizeControlBar::FitClient() {
    CRect client;
    GetClientRect(&client);
    Fitted(client.Width(), client.Height());
}

// Only the first child window is fitted; it gets the whole client area.
void COXSizeControlBar::OnSizedOrDocking(int cx, int cy, BOOL, int) {
    if (CWnd* page = GetWindow(GW_CHILD)) page->MoveWindow(0, 0, cx, cy, TRUE);
}

// A floating bar's tool frame has the caption; a docked bar has its own frame.
void COXSizeControlBar::OnBarStyleChange(DWORD oldStyle, DWORD newStyle) {
    // The exclusive or leaves only the bits that differ, so other style changes, such as a new
    // dock side, end here.
    if (!((oldStyle ^ newStyle) & CBRS_FLOATING)) return;
    if (drag_ != Drag::kNone) {
        // A drag does not survive the switch, since its start values belong to the old state. It
        // is cleared before the capture goes, so the messages that the release causes find no drag
        // running.
        drag_ = Drag::kNone;
        if (GetCapture() == this) ReleaseCapture();
    }
    if (newStyle & CBRS_FLOATING) ModifyStyle(kDockedFrame, 0);
    else ModifyStyle(0, kDockedFrame);
    // The client area changed with the frame, though the window may not.
    FitClient();
}

BOOL COXSizeControlBar::OnEraseBkgnd(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    if (dc) dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

// ---- The docked bar's frame and the mouse on it ----

UINT COXSizeControlBar::InnerEdge() const {
    // Gives the hit code of the edge that faces away from the dock side, the one that changes the
    // thickness: a bar docked at the left is resized by its right edge. HTNOWHERE means that there
    // is none, as for a floating bar or one without a sizing frame.
    if (IsFloating() || !(GetStyle() & WS_THICKFRAME)) return HTNOWHERE;
    const DWORD align = GetBarStyle() & CBRS_ALIGN_ANY;
    if (align & CBRS_ALIGN_LEFT) return HTRIGHT;
    if (align & CBRS_ALIGN_RIGHT) return HTLEFT;
    if (align & CBRS_ALIGN_BOTTOM) return HTTOP;
    if (align & CBRS_ALIGN_TOP) return HTBOTTOM;
    return HTNOWHERE;
}

bool COXSizeControlBar::RowRunsDown() const { return (GetBarStyle() & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0; }

// Collects the visible size bars that share this bar's dock side and its exact extent across the
// row, this bar included if it is visible. The result is empty while the bar floats or has no
// resizable edge. The order is that of the frame's child windows, not of the places in the row.
std::vector<COXSizeControlBar*> COXSizeControlBar::RowBars() const {
    std::vector<COXSizeControlBar*> row;
    CFrameWnd* frame = GetDockingFrame();
    if (!frame || IsFloating() || InnerEdge() == HTNOWHERE) return row;
    const DWORD side = GetBarStyle() & CBRS_ALIGN_ANY;
    const bool down = RowRunsDown();
    CRect mine;
    GetWindowRect(&mine);
    for (CWnd* c = frame->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
        // The permanent map gives the C++ object that was attached to the handle, which the cast
        // needs to tell size bars from other children.
        auto* bar = dynamic_cast<COXSizeControlBar*>(CWnd::FromHandlePermanent(c->GetSafeHwnd()));
        if (!bar || bar->IsFloating() || !(bar->GetStyle() & WS_VISIBLE) ||
            (bar->GetBarStyle() & CBRS_ALIGN_ANY) != side)
            continue;
        // In the same row: the same band across it.
        CRect theirs;
        bar->GetWindowRect(&theirs);
        if (down ? theirs.left == mine.left && theirs.right == mine.right
                 : theirs.top == mine.top && theirs.bottom == mine.bottom)
            row.push_back(bar);
    }
    return row;
}

// Finds the bar whose edge meets this one exactly: below or to the right when after is true, else
// above or to the left. A gap of even one pixel means no neighbour.
COXSizeControlBar* COXSizeControlBar::RowNeighbour(bool after) const {
    const bool down = RowRunsDown();
    CRect mine;
    GetWindowRect(&mine);
    for (COXSizeControlBar* bar : RowBars()) {
        CRect theirs;
        bar->GetWindowRect(&theirs);
        const bool touches = down ? (after ? theirs.top == mine.bottom : theirs.bottom == mine.top)
                                  : (after ? theirs.left == mine.right : theirs.right == mine.left);
        if (bar != this && touches) return bar;
    }
    return nullptr;
}

// Sets the length along the row, which is the height for bars at the left or right and the width
// otherwise.
void COXSizeControlBar::SetRowLength(int length) { (RowRunsDown() ? height_ : width_) = length; }

LRESULT COXSizeControlBar::HitTest(CPoint screen) {
    const UINT edge = InnerEdge();
    // The inner edge is tested before the ends of the row, so it wins in the corners where the
    // strips overlap.
    if (edge != HTNOWHERE) {
        CRect window, client;
        GetWindowRect(&window);
        GetClientRect(&client);
        ClientToScreen(&client);
        // The left frame's thickness stands for the top one too, because client.top lies below the
        // caption. With a window at 100, 50 and its client's left at 104, the strip is 4, so y
        // from 50 to 53 counts as the top edge and the rest stays caption.
        if (window.PtInRect(screen)) {
            // The whole frame strip on that side, also beside the caption.
            const int strip = client.left - window.left;
            const bool on = (edge == HTRIGHT && screen.x >= client.right) ||
                            (edge == HTLEFT && screen.x < client.left) ||
                            (edge == HTBOTTOM && screen.y >= client.bottom) ||
                            (edge == HTTOP && screen.y < window.top + strip);
            if (on) return edge;
            // The strips along the row where another size bar touches this one.
            const bool down = RowRunsDown();
            const bool trailing = down ? screen.y >= client.bottom : screen.x >= client.right;
            const bool leading = down ? screen.y < window.top + strip : screen.x < client.left;
            if (trailing && RowNeighbour(true)) return down ? HTBOTTOM : HTRIGHT;
            if (leading && RowNeighbour(false)) return down ? HTTOP : HTLEFT;
        }
    }
    return Default();
}

// Records the pointer, the window and the stored thickness at the press. FollowDrag measures each
// move from these start values and not from the previous move, so a pointer that returns to its
// start restores the first size, also after it ran past a limit.
void COXSizeControlBar::BeginDrag(Drag drag, CPoint screen) {
    drag_ = drag;
    dragFrom_ = screen;
    GetWindowRect(&dragRect_);
    const UINT edge = InnerEdge();
    dragSize_ = edge == HTLEFT || edge == HTRIGHT ? width_ : height_;
    SetCapture();
}

void COXSizeControlBar::FollowDrag(CPoint screen) {
    if (drag_ == Drag::kSplit) {
        CFrameWnd* frame = GetDockingFrame();
        if (!frame || !splitFirst_ || !splitSecond_ || !::IsWindow(splitFirst_->m_hWnd) ||
            !::IsWindow(splitSecond_->m_hWnd))
            return;
        const bool down = RowRunsDown();
        const int total = splitLength1_ + splitLength2_;
        // std::clamp needs a lower bound that is not above the upper one, which fails when the two
        // bars together cannot hold two least sizes.
        if (total < 2 * kMinSize) return;
        const int delta = down ? screen.y - dragFrom_.y : screen.x - dragFrom_.x;
        // The sum of both lengths stays fixed, so the other bars of the row keep their places.
        // With lengths 120 and 80 and a move of 30 the bars become 150 and 50, and the second
        // one's rectangle starts 30 further on, provided kMinSize is at most 50.
        const int first = std::clamp(splitLength1_ + delta, kMinSize, total - kMinSize);
        splitFirst_->SetRowLength(first);
        splitSecond_->SetRowLength(total - first);
        // The second bar starts where the first now ends: its place in the row.
        CRect rect = splitSecondRect_;
        if (down) rect.top += first - splitLength1_, rect.bottom = rect.top + total - first;
        else rect.left += first - splitLength1_, rect.right = rect.left + total - first;
        frame->DockControlBar(splitSecond_, GetBarStyle() & CBRS_ALIGN_ANY, &rect);
        return;
    }
    if (drag_ != Drag::kEdge) return;
    int delta = 0;
    // The sign makes a pull away from the dock side grow the bar: a bar at the right grows when
    // the pointer moves left. If the bar has lost its inner edge meanwhile, nothing is resized.
    switch (InnerEdge()) {
        case HTRIGHT: delta = screen.x - dragFrom_.x; break;
        case HTLEFT: delta = dragFrom_.x - screen.x; break;
        case HTBOTTOM: delta = screen.y - dragFrom_.y; break;
        case HTTOP: delta = dragFrom_.y - screen.y; break;
        default: return;
    }
    ResizeDocked(dragSize_ + delta);
}

void COXSizeControlBar::EndDrag(CPoint screen) {
    const Drag drag = drag_;
    // The kind of drag is kept in a local and the member cleared first, because releasing the
    // capture sends WM_CAPTURECHANGED back into WindowProc.
    drag_ = Drag::kNone;
    if (GetCapture() == this) ReleaseCapture();
    if (drag == Drag::kEdge || drag == Drag::kSplit) {
        drag_ = drag;  // the last move
        FollowDrag(screen);
        drag_ = Drag::kNone;
        return;
    }
    // A caption let go outside the bar: in a dock zone of the frame the bar
    // docks there (in its own row it stays), elsewhere it floats where the
    // pointer took it.
    if (drag == Drag::kCaption && !dragRect_.PtInRect(screen)) {
        if (CFrameWnd* frame = GetDockingFrame()) {
            // Moves the window's old corner by the pointer's travel, so the bar stays under the
            // pointer as it was gripped. Left at 100, pressed at 110 and let go at 400 gives 390.
            const CPoint at(dragRect_.left + screen.x - dragFrom_.x, dragRect_.top + screen.y - dragFrom_.y);
            if (!frame->DockControlBarAt(this, screen, &at))
                frame->FloatControlBar(this, at, GetBarStyle() & CBRS_ALIGN_ANY);
        }
    }
}

// The thickness across the bar's side for it and the other size bars of its
// dock row (the row is as thick as its thickest bar), held between the
// least size and the frame's client.
void COXSizeControlBar::ResizeDocked(int thickness) {
    CFrameWnd* frame = GetDockingFrame();
    const UINT edge = InnerEdge();
    if (!frame || edge == HTNOWHERE) return;
    const bool across = edge == HTLEFT || edge == HTRIGHT;  // a width
    CRect room;
    frame->GetClientRect(&room);
    // The least size wins when the frame is smaller than that. In a frame 600 wide a request for
    // 900 becomes 600.
    thickness = std::max(kMinSize, std::min(thickness, std::max(kMinSize, across ? room.Width() : room.Height())));
    CRect mine;
    GetWindowRect(&mine);
    const DWORD side = GetBarStyle() & CBRS_ALIGN_ANY;
    for (CWnd* c = frame->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
        auto* bar = dynamic_cast<COXSizeControlBar*>(CWnd::FromHandlePermanent(c->GetSafeHwnd()));
        if (!bar || bar->IsFloating() || (bar->GetBarStyle() & CBRS_ALIGN_ANY) != side) continue;
        CRect theirs;
        bar->GetWindowRect(&theirs);
        // Only the near edge is compared, as bars of one row may differ in thickness. Hidden bars
        // are not skipped here, unlike in RowBars, so one that lies at the same edge takes the new
        // thickness too.
        if (bar != this && (across ? theirs.left != mine.left : theirs.top != mine.top)) continue;
        (across ? bar->width_ : bar->height_) = thickness;
    }
    frame->RecalcLayout();
}

void COXSizeControlBar::PaintCaption() {
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    const int width = window.Width(), height = window.Height();
    const int edge = client.left - window.left, top = client.top - window.top;
    // Without frame strips, or without room above the client beyond the top strip, there is no
    // caption to draw.
    if (edge <= 0 || top <= edge) return;
    CDC* dc = GetWindowDC();
    if (!dc) return;
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // The window's device context counts from the window's corner, frame included. The four strips
    // are filled around the client area, which is left untouched. With an edge of 4 and a top of
    // 22, the caption then covers rows 4 to 21.
    dc->FillSolidRect(0, 0, width, top, face);
    dc->FillSolidRect(0, top, edge, height - top, face);
    dc->FillSolidRect(width - edge, top, edge, height - top, face);
    dc->FillSolidRect(0, height - edge, width, edge, face);
    dc->Draw3dRect(0, 0, width, height, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    RECT caption{edge, edge, width - edge, top};
    dc->FillSolidRect(&caption, ::GetSysColor(COLOR_ACTIVECAPTION));
    CFont font;
    LOGFONTW lf{};
    lf.lfHeight = -12;
    lf.lfWeight = FW_BOLD;
    font.CreateFontIndirect(&lf);
    CFont* old = dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(::GetSysColor(COLOR_CAPTIONTEXT));
    RECT text{caption.left + 4, caption.top, caption.right - 2, caption.bottom};
    dc->DrawText(title_.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    // The local font must be out of the device context before it is destroyed at the end of the
    // method.
    dc->SelectObject(old);
    ReleaseDC(dc);
}

LRESULT COXSizeControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The non-client messages carry screen coordinates, the mouse messages client ones. The macros
    // keep the sign, which matters on a monitor to the left of or above the main one.
    const CPoint at(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
        case WM_NCHITTEST: return HitTest(at);
        case WM_NCPAINT:
            if (!(GetStyle() & WS_CAPTION)) break;
            PaintCaption();
            return 0;
        case WM_NCLBUTTONDOWN: {
            const UINT hit = static_cast<UINT>(wParam);
            // The inner edge lies across the row and the split edges along it, so one hit code
            // cannot mean both.
            if (hit != HTNOWHERE && hit == InnerEdge()) {
                BeginDrag(Drag::kEdge, at);
                return 0;
            }
            const bool down = RowRunsDown();
            const bool trailing = hit == (down ? HTBOTTOM : HTRIGHT), leading = hit == (down ? HTTOP : HTLEFT);
            COXSizeControlBar* other = trailing || leading ? RowNeighbour(trailing) : nullptr;
            if (other) {
                // The row as it is shown: its bars at their places, as long
                // as they are (a row shrunk to fit is shorter than asked).
                if (CFrameWnd* frame = GetDockingFrame()) frame->PinDockRow(this);
                for (COXSizeControlBar* bar : RowBars()) {
                    CRect r;
                    bar->GetWindowRect(&r);
                    bar->SetRowLength(down ? r.Height() : r.Width());
                }
                // The pair is stored in row order whichever of the two bars was pressed, so a
                // positive move always lengthens splitFirst_.
                splitFirst_ = trailing ? this : other;
                splitSecond_ = trailing ? other : this;
                CRect first;
                splitFirst_->GetWindowRect(&first);
                splitSecond_->GetWindowRect(&splitSecondRect_);
                splitLength1_ = down ? first.Height() : first.Width();
                splitLength2_ = down ? splitSecondRect_.Height() : splitSecondRect_.Width();
                BeginDrag(Drag::kSplit, at);
                return 0;
            }
            if (hit == HTCAPTION && !IsFloating()) {
                BeginDrag(Drag::kCaption, at);
                return 0;
            }
            break;
        }
        case WM_NCLBUTTONDBLCLK:
            if (wParam == HTCAPTION && !IsFloating()) {
                if (CFrameWnd* frame = GetDockingFrame()) {
                    CRect window;
                    GetWindowRect(&window);
                    frame->FloatControlBar(this, window.TopLeft(), GetBarStyle() & CBRS_ALIGN_ANY);
                }
                return 0;
            }
            break;
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            // A drag ends where another window took the capture.
            if (drag_ != Drag::kNone && GetCapture() != this) drag_ = Drag::kNone;
            if (drag_ != Drag::kNone) {
                // From here on the drag uses screen coordinates, as at the press; client ones
                // would shift whenever the drag moves the bar itself.
                CPoint screen = at;
                ClientToScreen(&screen);
                if (message == WM_MOUSEMOVE) FollowDrag(screen);
                else EndDrag(screen);
                return 0;
            }
            break;
        case WM_CAPTURECHANGED:
            // lParam names the window that gains the capture, so taking it for this bar's own drag
            // does not cancel that drag.
            if (drag_ != Drag::kNone && reinterpret_cast<HWND>(lParam) != m_hWnd) drag_ = Drag::kNone;
            break;
        default: break;
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}
