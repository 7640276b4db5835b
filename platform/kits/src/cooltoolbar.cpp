// The kit's toolbars and menu bar over the platform's CToolBar.
#include "platform/cooltoolbar.h"

#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/docview.h"
#include "platform/ctrlconst.h"
#include "platform/menu.h"

// ---- COXMFCToolBar ----

IMPLEMENT_DYNAMIC(COXMFCToolBar, CToolBar)

BEGIN_MESSAGE_MAP(COXMFCToolBar, CToolBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

COXMFCToolBar::COXMFCToolBar() = default;
COXMFCToolBar::~COXMFCToolBar() = default;

// Returns the index of the first button whose rectangle holds the client point, or -1. Separators
// and hidden buttons are skipped, so a press on a separator counts as bare bar, which is where
// dragging starts.
int COXMFCToolBar::ButtonAt(CPoint point) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (GetButtonStyle(i) & (TBBS_SEPARATOR | TBBS_HIDDEN)) continue;
        CRect r;
        GetItemRect(i, &r);
        if (r.PtInRect(point)) return i;
    }
    return -1;
}

// A press on a button goes on to CToolBar. A press on bare bar floats a docked bar at the pointer,
// provided dragging is on, the bar has a docking frame and docking is enabled for it.
void COXMFCToolBar::OnLButtonDown(UINT flags, CPoint point) {
    if (ButtonAt(point) >= 0) {
        CToolBar::OnLButtonDown(flags, point);
        return;
    }
    // A bar that already floats is left where it is; the double click is what docks it again.
    if (!barDragging_ || IsFloating()) return;
    CFrameWnd* frame = GetDockingFrame();
    if (!frame || !GetEnabledDocking()) return;
    // ClientToScreen converts in place, so it works on a copy. FloatControlBar gets screen
    // coordinates because the floating bar no longer lies inside the frame's client area.
    CPoint screen = point;
    ClientToScreen(&screen);
    frame->FloatControlBar(this, screen);
}

// On bare bar a double click toggles the state: a floating bar docks and a docked one floats at
// the pointer.
void COXMFCToolBar::OnLButtonDblClk(UINT flags, CPoint point) {
    if (ButtonAt(point) >= 0) {
        // The second press of a quick pair arrives as a double click instead of a button-down
        // message. Passing it on as a press keeps fast clicking on a button from losing every
        // other click.
        CToolBar::OnLButtonDown(flags, point);
        return;
    }
    if (!barDragging_) return;
    CFrameWnd* frame = GetDockingFrame();
    if (!frame || !GetEnabledDocking()) return;
    if (IsFloating()) {
        frame->DockControlBar(this);
    } else {
        CPoint screen = point;
        ClientToScreen(&screen);
        frame->FloatControlBar(this, screen);
    }
}

// ---- COXCoolToolBar ----

IMPLEMENT_DYNAMIC(COXCoolToolBar, COXMFCToolBar)

COXCoolToolBar::COXCoolToolBar() = default;
COXCoolToolBar::~COXCoolToolBar() = default;

// ---- COXMenuBar ----

namespace {

// The menu bar draws with the face of the platform's menus (DejaVu Sans).
CFont* MenuBarFont() { return platform::DialogFont(8, L"DejaVu Sans"); }

}  // namespace

IMPLEMENT_DYNAMIC(COXMenuBar, COXMFCToolBar)

BEGIN_MESSAGE_MAP(COXMenuBar, COXMFCToolBar)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

COXMenuBar::COXMenuBar() = default;
// Clears the registration made in Create, so the frame is not left holding a pointer to a
// destroyed bar. The handles were stored at that time, so this does not depend on m_hWnd still
// being set. Without a frame there is nothing to clear.
COXMenuBar::~COXMenuBar() {
    if (frame_) platform::SetFrameMenuBarView(frame_, window_, nullptr);
}

BOOL COXMenuBar::Create(CWnd* parent, DWORD style, UINT id) {
    if (!CToolBar::Create(parent, style, id)) return FALSE;
    // This bar shows the frame's menu: the frame draws none of its own, and
    // its menu loop runs on this bar's items.
    if (CFrameWnd* frame = GetDockingFrame()) {
        // Both handles are kept for the destructor, and frame_ also tells OnPaint and OpenItem
        // which frame's menu loop they work with. Without a docking frame the bar is still
        // created, but that loop is not used.
        frame_ = frame->m_hWnd;
        window_ = m_hWnd;
        platform::SetFrameMenuBarView(frame_, window_, this);
    }
    return TRUE;
}

// The rectangles of GetItemRects in screen coordinates and in the same order, so an index here
// means the same menu item as in OpenItem.
std::vector<RECT> COXMenuBar::MenuBarItemScreenRects() const {
    std::vector<RECT> rects;
    for (CRect r : GetItemRects()) {
        ClientToScreen(&r);
        rects.push_back(r);
    }
    return rects;
}

// The menu is asked for afresh on each call and not cached, so a menu the frame swaps in shows up
// at the next layout or paint. Null means no frame or no menu, which GetItemTexts turns into an
// empty list.
HMENU COXMenuBar::FrameMenu() const {
    CFrameWnd* frame = GetDockingFrame();
    CMenu* menu = frame ? frame->GetMenu() : nullptr;
    return menu ? menu->m_hMenu : nullptr;
}

std::vector<std::wstring> COXMenuBar::GetItemTexts() const {
    std::vector<std::wstring> texts;
    HMENU menu = FrameMenu();
    if (!menu) return texts;
    for (const platform::MenuItemInfo& item : platform::DescribeMenu(menu)) texts.push_back(item.text);
    return texts;
}

// Lays the items out from left to right by measuring their text in the menu font. With text widths
// 30 and 40 and padding p, the first item starts at x = 2 and the second at 32 + 2p. The result is
// empty without a window, since measuring needs its device context.
std::vector<CRect> COXMenuBar::GetItemRects() const {
    std::vector<CRect> rects;
    const std::vector<std::wstring> texts = GetItemTexts();
    if (texts.empty() || !m_hWnd) return rects;
    CClientDC dc(const_cast<COXMenuBar*>(this));
    CFont* old = dc.SelectObject(MenuBarFont());
    int x = 2;
    for (const std::wstring& text : texts) {
        std::wstring shown;
        for (size_t i = 0; i < text.size(); ++i) {
            // A mnemonic mark takes no width, so the character after it is measured instead:
            // "&File" counts as "File" and "A&&B" as "A&B". A lone & at the end of the text stays.
            if (text[i] == L'&' && i + 1 < text.size()) ++i;
            shown += text[i];
        }
        const int width = dc.GetTextExtent(shown.c_str()).cx + 2 * kItemPadding;
        rects.emplace_back(x, 1, x + width, kHeight - 1);
        x += width;
    }
    // The old font goes back before the device context is released, as GDI expects of a borrowed
    // one.
    dc.SelectObject(old);
    return rects;
}

CSize COXMenuBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
    // A stretched bar asks for more than any frame is wide and leaves the trimming to the docking
    // layout.
    int length = 32767;
    if (!stretch) {
        CFrameWnd* frame = GetDockingFrame();
        CRect client;
        if (frame && frame->m_hWnd) {
            frame->GetClientRect(&client);
            length = client.Width();
        } else {
            length = 0;
            // Without a frame the bar is as long as its items: the last pass leaves the right edge
            // of the last item plus 2, and an empty menu leaves 0.
            for (const CRect& r : GetItemRects()) length = r.right + 2;
        }
    }
    return horz ? CSize(length, kHeight) : CSize(kHeight, length);
}

void COXMenuBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_MENU));
    CFont* old = dc.SelectObject(MenuBarFont());
    dc.SetBkMode(TRANSPARENT);
    const std::vector<std::wstring> texts = GetItemTexts();
    const std::vector<CRect> rects = GetItemRects();
    // The item the frame's menu loop highlights.
    const int hot = frame_ ? platform::GetMenuBarHighlight(frame_) : -1;
    // Texts and rectangles come from two separate calls, so the loop stops at the shorter list.
    // With no highlighted item hot is -1, which matches no index.
    for (size_t i = 0; i < texts.size() && i < rects.size(); ++i) {
        const bool lit = static_cast<int>(i) == hot;
        if (lit) dc.FillSolidRect(&rects[i], GetSysColor(COLOR_HIGHLIGHT));
        platform::DrawMenuText(dc, texts[i], rects[i], GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT),
                               DT_CENTER);
    }
    dc.SelectObject(old);
}

// Opens the submenu of one top-level item. FALSE means nothing was opened: there is no menu, the
// index is out of range, or the item has no submenu.
BOOL COXMenuBar::OpenItem(int index) {
    HMENU menu = FrameMenu();
    if (!menu || index < 0) return FALSE;
    CMenu* bar = CMenu::FromHandle(menu);
    CMenu* popup = bar ? bar->GetSubMenu(index) : nullptr;
    const std::vector<CRect> rects = GetItemRects();
    if (!popup || index >= static_cast<int>(rects.size())) return FALSE;
    // A person's press runs the frame's menu loop from the item.
    CFrameWnd* frame = GetDockingFrame();
    // The frame's loop gets the first try, and only on the frame this bar registered with. If it
    // does not take the item, the popup is tracked directly below the item's left edge, with the
    // frame as owner so that it receives the commands.
    if (frame && frame->m_hWnd == frame_ && platform::TrackMenuBarItem(frame_, index)) return TRUE;
    CPoint at(rects[static_cast<size_t>(index)].left, rects[static_cast<size_t>(index)].bottom);
    ClientToScreen(&at);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, frame ? static_cast<CWnd*>(frame) : this);
    return TRUE;
}

void COXMenuBar::OnLButtonDown(UINT, CPoint point) {
    const std::vector<CRect> rects = GetItemRects();
    for (size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].PtInRect(point)) {
            // The press ends here whatever OpenItem returns, so pressing an item without a submenu
            // does not start dragging the bar.
            OpenItem(static_cast<int>(i));
            return;
        }
    }
    // Beside the items the bar drags as the kit's toolbars do.
    COXMFCToolBar::OnLButtonDown(0, point);
}

// The message map routes releases and moves to these empty handlers, so the button tracking of the
// toolbar base class does not run on the menu bar.
void COXMenuBar::OnLButtonUp(UINT, CPoint) {}
void COXMenuBar::OnMouseMove(UINT, CPoint) {}
