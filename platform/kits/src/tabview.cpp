// The tab view container.

#include "platform/tabview.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/dc.h"
#include "platform/listctrl.h"
#include "platform/menu.h"
#include "platform/winapi.h"

namespace {

// A tab is as wide as its title at 7 pixels a character, plus a margin.
constexpr int kTabCharWidth = 7;
constexpr int kTabMargin = 16;
constexpr int kImageGap = 3;

}  // namespace

// The container shows one child page at a time above a row of tabs along its bottom edge. pages_
// holds the pages in tab order and active_ is the index of the shown one, negative while there is
// none. Clicks, Ctrl keys and LoadState all switch through SetActivePageIndex. Nothing here
// deletes the CWnd objects of the pages, and FindPage calls into them, so they must outlive their
// entries in pages_.
BEGIN_MESSAGE_MAP(COXTabViewContainer, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

COXTabViewContainer::COXTabViewContainer() = default;

COXTabViewContainer::~COXTabViewContainer() {
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL COXTabViewContainer::Create(CWnd* parent, const RECT& rect, DWORD style, UINT id) {
    return CreateEx(0, AfxRegisterWndClass(0), L"", style | WS_CHILD, rect, parent, id);
}

CWnd* COXTabViewContainer::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? pages_[static_cast<size_t>(index)].window : nullptr;
}

int COXTabViewContainer::FindPage(const CWnd* page) const { return page ? FindPage(page->GetSafeHwnd()) : -1; }

// Compares window handles rather than objects, so another CWnd for the same window finds the page
// as well.
int COXTabViewContainer::FindPage(HWND page) const {
    if (!page) return -1;
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].window->GetSafeHwnd() == page) return static_cast<int>(i);
    return -1;
}

// Takes an existing window as a page; index may equal the page count, which appends. The page
// becomes a child of the container, and exStyle bits are added to those it has.
BOOL COXTabViewContainer::InsertPage(int index, CWnd* page, LPCWSTR title, int image, DWORD exStyle) {
    if (!page || !page->GetSafeHwnd() || index < 0 || index > GetPageCount() || !m_hWnd) return FALSE;
    pages_.insert(pages_.begin() + index, Page{page, title ? title : L"", image});
    if (exStyle) page->ModifyStyleEx(0, exStyle);
    page->SetParent(this);
    const RECT r = GetPageRect();
    page->MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    // The first page is shown at once and later ones are hidden. A page put at or before the
    // active one moves that one up: with active_ at 1, an insertion at 0 makes it 2, and the same
    // page stays in view.
    if (active_ < 0) {
        active_ = index;
        page->ShowWindow(SW_SHOW);
    } else {
        if (index <= active_) ++active_;
        page->ShowWindow(SW_HIDE);
    }
    Invalidate();
    return TRUE;
}

// An unknown page gives index -1, which the other overload refuses with FALSE.
BOOL COXTabViewContainer::SetPageTitle(const CWnd* page, LPCWSTR title) { return SetPageTitle(FindPage(page), title); }

BOOL COXTabViewContainer::SetPageTitle(int index, LPCWSTR title) {
    if (index < 0 || index >= GetPageCount()) return FALSE;
    pages_[static_cast<size_t>(index)].title = title ? title : L"";
    if (m_hWnd) Invalidate();
    return TRUE;
}

std::wstring COXTabViewContainer::GetPageTitle(int index) const {
    return index >= 0 && index < GetPageCount() ? pages_[static_cast<size_t>(index)].title : std::wstring();
}

void COXTabViewContainer::SaveState(LPCWSTR section) const {
    CWinApp* app = AfxGetApp();
    if (app && section && *section) app->WriteProfileInt(section, L"ActivePage", active_);
}

// The pages must have been inserted before this call, since an index outside the present range is
// ignored. The current page serves as the default, so a missing entry changes nothing, and a
// stored -1 comes back through the casts as -1 and is dropped.
void COXTabViewContainer::LoadState(LPCWSTR section) {
    CWinApp* app = AfxGetApp();
    if (!app || !section || !*section) return;
    const int page = static_cast<int>(app->GetProfileInt(section, L"ActivePage", static_cast<UINT>(active_)));
    if (page >= 0 && page < GetPageCount()) SetActivePageIndex(page);
}

// The list is kept as a pointer only, so it must stay alive while the container paints or measures
// its tabs.
void COXTabViewContainer::SetImageList(CImageList* images) {
    images_ = images;
    if (m_hWnd) Invalidate();
}

int COXTabViewContainer::GetPageImage(int index) const {
    return index >= 0 && index < GetPageCount() ? pages_[static_cast<size_t>(index)].image : -1;
}

// Room for a tab's image before its title.
int COXTabViewContainer::ImageWidth(int index) const {
    int cx = 0, cy = 0;
    // A page without an image, an index beyond the list or an unknown icon size reserves no room.
    // OnPaint draws an image only where this width is not zero, so it relies on these checks.
    if (!images_ || GetPageImage(index) < 0 || GetPageImage(index) >= images_->GetImageCount() ||
        !images_->GetIconSize(&cx, &cy))
        return 0;
    return cx + kImageGap;
}

BOOL COXTabViewContainer::SetActivePageIndex(int index) {
    if (index < 0 || index >= GetPageCount()) return FALSE;
    if (index == active_) return TRUE;
    if (CWnd* shown = GetPage(active_)) shown->ShowWindow(SW_HIDE);
    active_ = index;
    CWnd* page = GetPage(index);
    // The page is sized again before it is shown, because OnSize resizes only the active page and
    // a hidden one may still have the size of an earlier layout.
    const RECT r = GetPageRect();
    page->MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    page->ShowWindow(SW_SHOW);
    Invalidate();
    return TRUE;
}

BOOL COXTabViewContainer::PreTranslateMessage(MSG* msg) {
    // GetKeyState is negative while a key is held, so the test passes on everything but Ctrl with
    // Tab, Page Up or Page Down.
    if (!msg || msg->message != WM_KEYDOWN || !m_hWnd || ::GetKeyState(VK_CONTROL) >= 0 ||
        (msg->wParam != VK_TAB && msg->wParam != VK_NEXT && msg->wParam != VK_PRIOR))
        return CWnd::PreTranslateMessage(msg);
    const int count = GetPageCount();
    // The keys are taken even when there is no other page to go to.
    if (count < 2 || active_ < 0) return TRUE;
    const bool back = msg->wParam == VK_PRIOR || (msg->wParam == VK_TAB && ::GetKeyState(VK_SHIFT) < 0);
    // Going back adds count - 1 rather than subtracting 1, which keeps the remainder from turning
    // negative: from page 0 of 3 it gives (0 + 2) % 3 = 2.
    SetActivePageIndex((active_ + (back ? count - 1 : 1)) % count);
    // The keyboard goes with the page shown: to its first control that Tab
    // reaches, else to the page itself.
    CWnd* page = GetActivePage();
    HWND shown = page ? page->GetSafeHwnd() : nullptr;
    if (shown && ::IsWindowVisible(shown)) {
        HWND first = ::GetNextDlgTabItem(shown, nullptr, FALSE);
        ::SetFocus(first && ::IsChild(shown, first) ? first : shown);
    }
    return TRUE;
}

RECT COXTabViewContainer::GetPageRect() const {
    RECT client{};
    if (m_hWnd) GetClientRect(&client);
    // In a window lower than the tab row the page shrinks to no height instead of a negative one.
    client.bottom = std::max(client.top, client.bottom - kTabHeight);
    return client;
}

// A tab starts where the widths before it end. A title of 5 characters without an image makes 16 +
// 35 = 51 pixels, so the second tab starts at 51; an image 16 wide adds 19. Both OnPaint and
// OnLButtonDown use this, so a click meets the tab as it is drawn.
RECT COXTabViewContainer::GetTabRect(int index) const {
    const RECT page = GetPageRect();
    int left = page.left;
    auto tabWidth = [&](int i) {
        return kTabMargin + ImageWidth(i) + kTabCharWidth * static_cast<int>(pages_[static_cast<size_t>(i)].title.size());
    };
    for (int i = 0; i < index && i < GetPageCount(); ++i) left += tabWidth(i);
    const int width = index >= 0 && index < GetPageCount() ? tabWidth(index) : 0;
    return RECT{left, page.bottom, left + width, page.bottom + kTabHeight};
}

void COXTabViewContainer::OnSize(UINT, int, int) {
    if (CWnd* page = GetActivePage()) {
        const RECT r = GetPageRect();
        page->MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
}

void COXTabViewContainer::OnLButtonDown(UINT, CPoint point) {
    for (int i = 0; i < GetPageCount(); ++i) {
        const RECT r = GetTabRect(i);
        // The right and bottom borders are excluded, so a point on the line between two tabs
        // belongs to one of them only.
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) {
            SetActivePageIndex(i);
            return;
        }
    }
}

void COXTabViewContainer::OnPaint() {
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    const RECT page = GetPageRect();
    // Only the tab row is painted here, as the active page covers the rest.
    RECT row{client.left, page.bottom, client.right, client.bottom};
    dc.FillSolidRect(&row, GetSysColor(COLOR_BTNFACE));
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < GetPageCount(); ++i) {
        RECT tab = GetTabRect(i);
        dc.FillSolidRect(&tab, i == active_ ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNFACE));
        // The outline leaves the top open towards the page. LineTo does not draw its last pixel,
        // so the final line aims one above the tab to reach tab.top.
        dc.MoveTo(tab.left, tab.top);
        dc.LineTo(tab.left, tab.bottom - 1);
        dc.LineTo(tab.right - 1, tab.bottom - 1);
        dc.LineTo(tab.right - 1, tab.top - 1);
        if (const int imageWidth = ImageWidth(i)) {
            int cx = 0, cy = 0;
            images_->GetIconSize(&cx, &cy);
            const POINT at{tab.left + kTabMargin / 2, tab.top + (tab.bottom - tab.top - cy) / 2};
            images_->Draw(&dc, GetPageImage(i), at, 0);
            // The title is centred in the room that the image leaves.
            tab.left += imageWidth;
        }
        dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
        dc.DrawText(pages_[static_cast<size_t>(i)].title.c_str(), &tab, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    }
}
