// The kit's docking size bar (sizebar.h).
#include "platform/sizebar.h"

#include "platform/dc.h"

IMPLEMENT_DYNAMIC(COXSizeControlBar, CControlBar)

BEGIN_MESSAGE_MAP(COXSizeControlBar, CControlBar)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

COXSizeControlBar::COXSizeControlBar(int barStyle) : sizeBarStyle_(barStyle) {}
COXSizeControlBar::~COXSizeControlBar() = default;

BOOL COXSizeControlBar::Create(CWnd* parent, LPCWSTR title, UINT id, DWORD style) {
    title_ = title ? title : L"";
    if (!CreateBar(parent, style, id, nullptr)) return FALSE;
    SetWindowText(title_.c_str());
    return TRUE;
}

void COXSizeControlBar::SetDockedSize(int height, int width) {
    height_ = height > 0 ? height : kDefaultHeight;
    width_ = width > 0 ? width : kDefaultWidth;
    if (CFrameWnd* frame = GetDockingFrame()) frame->RecalcLayout();
}

CSize COXSizeControlBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
    if (horz) return CSize(stretch ? 32767 : width_, height_);
    return CSize(width_, stretch ? 32767 : height_);
}

void COXSizeControlBar::OnSize(UINT type, int cx, int cy) {
    CControlBar::OnSize(type, cx, cy);
    const BOOL floating = IsFloating();
    const int changed = kSizeChanged | (floating != wasFloating_ ? kFloatingChanged : 0);
    wasFloating_ = floating;
    OnSizedOrDocking(cx, cy, floating, changed);
}

void COXSizeControlBar::OnSizedOrDocking(int cx, int cy, BOOL, int) {
    if (CWnd* page = GetWindow(GW_CHILD)) page->MoveWindow(0, 0, cx, cy, TRUE);
}

BOOL COXSizeControlBar::OnEraseBkgnd(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    if (dc) dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}
