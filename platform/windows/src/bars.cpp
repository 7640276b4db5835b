// Control bars, the status bar and tool tips.
#include "platform/bars.h"

#include <cwchar>

#include "platform/text.h"

#include "platform/docview.h"
#include "platform/paint.h"
#include "bars_impl.h"

using platform::ui::kBarBorder;

namespace {


// The command UI of one status bar pane.
class PaneCmdUI : public CCmdUI {
public:
    // Set by OnUpdateCmdUI before the first DoUpdate; the overrides below use it without a null
    // check.
    CStatusBar* bar = nullptr;
    // The flag records that a handler decided the enabled state. OnUpdateCmdUI clears it again
    // before the next pane.
    void Enable(BOOL on) override {
        m_bEnableChanged = TRUE;
        // Only the disabled bit is replaced, so the pane keeps its border and stretch bits.
        UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_DISABLED;
        bar->SetPaneStyle(static_cast<int>(m_nIndex), on ? style : style | SBPS_DISABLED);
    }
    void SetCheck(int check) override {
        // A status pane has no check mark, so any nonzero check, 2 included, becomes the
        // SBPS_POPOUT bit.
        UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_POPOUT;
        bar->SetPaneStyle(static_cast<int>(m_nIndex), check ? style | SBPS_POPOUT : style);
    }
    void SetText(LPCWSTR text) override { bar->SetPaneText(static_cast<int>(m_nIndex), text); }
};

}  // namespace

// ---- CControlBar ----

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::~CControlBar() {
    // The bar leaves its frame's lists; a floating bar takes its tool frame
    // (and with it its own window) along.
    HWND mini = IsFloating() ? GetParent()->GetSafeHwnd() : nullptr;
    // The frame is looked up by handle in the permanent map, so a frame object that is already
    // gone gives null instead of a stale pointer. If OnDestroy has run, dockSite_ is null and
    // there is nothing left to remove.
    if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(dockSite_))) frame->RemoveControlBar(this);
    if (mini) ::DestroyWindow(mini);
}

// The bar style is stored before the window is made because OnCreate runs inside CreateEx and
// fills barStyle_ from the window style only while it is zero. CBRS_FLOATING is masked out, so a
// caller cannot create a bar that already claims to float.
BOOL CControlBar::CreateBar(CWnd* parent, DWORD style, UINT id, LPCWSTR className) {
    if (!parent) return FALSE;
    barStyle_ = style & CBRS_ALL & ~CBRS_FLOATING;
    // Of the caller's window styles only visible and disabled pass through; the CBRS bits live in
    // barStyle_ alone.
    DWORD windowStyle = (style & (WS_VISIBLE | WS_DISABLED)) | WS_CHILD;
    // The window starts with an empty rectangle. By the time CreateEx returns, OnCreate has added
    // the bar to its frame, so the RecalcLayout that follows can include it.
    if (!CWnd::CreateEx(0, className, L"", windowStyle, CRect(0, 0, 0, 0), parent, id)) return FALSE;
    if (auto* frame = GetDockingFrame()) frame->RecalcLayout();
    return TRUE;
}

// A bar made in a frame (also by a class of its own through CWnd::Create)
// registers with it and sends its commands and requests to it.
int CControlBar::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    // This serves bars that did not come through CreateBar: their alignment is taken from the
    // window style.
    if (!barStyle_ && cs) barStyle_ = cs->style & CBRS_ALIGN_ANY;
    CWnd* parent = GetParent();
    if (auto* frame = parent ? dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(parent->GetSafeHwnd())) : nullptr) {
        frame->AddControlBar(this);
        // An owner set earlier is kept; otherwise the frame receives the bar's commands and tip
        // requests.
        if (!GetOwner()) SetOwner(frame);
    }
    return 0;
}

// Unregisters while the window still exists. Clearing both dock fields keeps the destructor from
// removing the bar a second time, and makes IsFloating false so that it does not destroy a tool
// frame either.
void CControlBar::OnDestroy() {
    if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(dockSite_))) frame->RemoveControlBar(this);
    dockSite_ = nullptr;
    dockBarId_ = 0;
    CWnd::OnDestroy();
}

// Stores the style unmasked, unlike CreateBar, and then lays out whichever window holds the bar:
// the tool frame while floating, else the docking frame.
void CControlBar::SetBarStyle(DWORD style) {
    barStyle_ = style;
    if (IsFloating()) {
        if (auto* mini = dynamic_cast<CMiniDockFrameWnd*>(GetParent())) mini->RecalcLayout();
    } else if (auto* frame = GetDockingFrame()) {
        frame->RecalcLayout();
    }
}

// The recorded dock site wins over the parent, because the parent of a floating bar is its tool
// frame. Returns null when neither is a frame with a permanent object, and callers test for that.
CFrameWnd* CControlBar::GetDockingFrame() const {
    if (dockSite_ && ::IsWindow(dockSite_))
        if (auto* site = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(dockSite_))) return site;
    CWnd* parent = GetParent();
    return parent ? dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(parent->GetSafeHwnd())) : nullptr;
}

// Keeps the permitted sides and the multi-float bit and drops all other style bits.
void CControlBar::EnableDocking(DWORD dockStyle) { dockStyle_ = dockStyle & (CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI); }

// Both signs are required: the dock bar id must be the floating one and the parent must really be
// a tool frame.
BOOL CControlBar::IsFloating() const {
    if (!m_hWnd || dockBarId_ != AFX_IDW_DOCKBAR_FLOAT) return FALSE;
    CWnd* parent = GetParent();
    return parent && dynamic_cast<CMiniDockFrameWnd*>(CWnd::FromHandlePermanent(parent->GetSafeHwnd())) ? TRUE : FALSE;
}

// Looks at WS_VISIBLE bits, not at what is on screen. A floating bar also needs the bit on its
// tool frame, while a docked bar in a hidden frame still counts as visible.
BOOL CControlBar::IsVisible() const {
    if (!m_hWnd || !(GetStyle() & WS_VISIBLE)) return FALSE;
    if (IsFloating()) return (GetParent()->GetStyle() & WS_VISIBLE) ? TRUE : FALSE;
    return TRUE;
}

// A style with bits of both orientations, such as CBRS_ALIGN_ANY, or with none, counts as
// horizontal.
bool CControlBar::IsVertical() const {
    return (barStyle_ & CBRS_ORIENT_VERT) && !(barStyle_ & CBRS_ORIENT_HORZ);
}

int CControlBar::BarHeight() const {
    CRect r;
    if (m_hWnd) GetWindowRect(&r);
    return r.Height();
}

// The base bar has no items to measure, so it reports its present window size. In the stretched
// direction it reports 32767 instead of a measured length.
CSize CControlBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
    CRect r;
    if (m_hWnd) GetWindowRect(&r);
    if (horz) return CSize(stretch ? 32767 : r.Width(), BarHeight());
    return CSize(r.Width(), stretch ? 32767 : r.Height());
}

// The base bar has no items to update; the status bar and the toolbar override this with a loop
// over theirs.
void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

// wParam carries the flag that lets items without a handler be disabled. A bar without a docking
// frame skips the update, as there is no target to route to.
LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM disableIfNoHandler, LPARAM) {
    if (CFrameWnd* frame = GetDockingFrame()) OnUpdateCmdUI(frame, static_cast<BOOL>(disableIfNoHandler));
    return 0;
}

// ---- CStatusBar ----

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) { return CreateBar(parent, style, id, nullptr); }

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    // A count of 0 is valid even with null ids and leaves the bar without panes.
    if (count < 0 || (count > 0 && !ids)) return FALSE;
    panes_.clear();
    // A missing string does not stop the loop: the pane is still added without text, and the
    // result is FALSE although the panes were replaced.
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        Pane p;
        p.id = ids[i];
        p.style = i == 0 ? SBPS_NOBORDERS | SBPS_STRETCH : SBPS_NORMAL;
        if (p.id != ID_SEPARATOR && !p.text.LoadString(p.id)) ok = false;  // an indicator needs its text
        // The width is an estimate of 7 pixels a character plus 8, not a measurement: "CAPS" gives
        // 4 * 7 + 8 = 36, and a pane without text gives 8. It has no effect on a stretching pane.
        p.width = static_cast<int>(p.text.GetLength()) * 7 + 8;
        panes_.push_back(p);
    }
    Invalidate();
    return ok;
}

// A bad index gives 0, the same value as ID_SEPARATOR, so check the index first where the
// difference matters.
UINT CStatusBar::GetItemID(int index) const {
    return index >= 0 && index < GetCount() ? panes_[static_cast<size_t>(index)].id : 0;
}

// The first match wins. Separator panes are searched too, so ID_SEPARATOR finds the first of them.
int CStatusBar::CommandToIndex(UINT id) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (panes_[static_cast<size_t>(i)].id == id) return i;
    }
    return -1;
}

// Null clears the text. The pane width stays as it was, so longer text needs a new width through
// SetPaneInfo. With update FALSE the new text waits for the next repaint.
BOOL CStatusBar::SetPaneText(int index, LPCWSTR text, BOOL update) {
    if (index < 0 || index >= GetCount()) return FALSE;
    panes_[static_cast<size_t>(index)].text = text ? text : L"";
    if (update) Invalidate();
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const {
    return index >= 0 && index < GetCount() ? panes_[static_cast<size_t>(index)].text : CString();
}

// A negative width is stored as 0. The pane keeps its text even when its id changes.
void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
    if (index < 0 || index >= GetCount()) return;
    auto& p = panes_[static_cast<size_t>(index)];
    p.id = id, p.style = style, p.width = width < 0 ? 0 : width;
    Invalidate();
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
    // The outputs are cleared before the index check, so a bad index still leaves defined values.
    id = 0, style = 0, width = 0;
    if (index < 0 || index >= GetCount()) return;
    const auto& p = panes_[static_cast<size_t>(index)];
    id = p.id, style = p.style, width = p.width;
}

UINT CStatusBar::GetPaneStyle(int index) const {
    return index >= 0 && index < GetCount() ? panes_[static_cast<size_t>(index)].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style) {
    if (index < 0 || index >= GetCount()) return;
    panes_[static_cast<size_t>(index)].style = style;
    // The whole bar is repainted, since a change of SBPS_STRETCH moves the other panes as well.
    Invalidate();
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const {
    if (!rect) return;
    *rect = CRect(0, 0, 0, 0);
    if (index < 0 || index >= GetCount()) return;
    CRect client;
    GetClientRect(&client);
    // Fixed panes from the right; stretching panes share what is left.
    int fixed = 0, stretching = 0;
    // The first pass sums the fixed widths and counts the stretching panes; the second walks from
    // the left to the wanted pane. With a 400 pixel client and panes of stretch, 36 and 43, fixed
    // is 79 and spare is 400 - 6 - 79 = 315, so the second pane starts at 3 + 315 = 318 and the
    // last ends at 397.
    for (const auto& p : panes_) {
        if (p.style & SBPS_STRETCH) ++stretching;
        else fixed += p.width;
    }
    int spare = client.Width() - 2 * kBarBorder - fixed;
    // On a bar too narrow for its fixed panes the stretching ones shrink to nothing, and the fixed
    // ones run past the right edge.
    if (spare < 0) spare = 0;
    int x = kBarBorder;
    for (int i = 0; i < GetCount(); ++i) {
        const auto& p = panes_[static_cast<size_t>(i)];
        // The division is reached only for a stretching pane, so stretching is at least 1 here.
        // Its remainder stays unused at the right.
        int w = (p.style & SBPS_STRETCH) ? spare / stretching : p.width;
        if (i == index) {
            *rect = CRect(x, 2, x + w, client.bottom - 2);
            return;
        }
        x += w;
    }
}

// One command UI object serves all panes in turn. DoUpdate offers each id to the target, whose
// handler answers through the overrides of PaneCmdUI, and these write straight back into the
// panes.
void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
    PaneCmdUI ui;
    ui.bar = this;
    ui.m_pOther = this;
    ui.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 1; i < GetCount(); ++i) {  // the first pane holds the prompts
        ui.m_nIndex = static_cast<UINT>(i);
        ui.m_nID = GetItemID(i);
        if (ui.m_nID == ID_SEPARATOR) continue;
        // Without this reset an Enable call for the previous pane would count as one for this
        // pane.
        ui.m_bEnableChanged = FALSE;
        ui.m_bContinueRouting = FALSE;
        ui.DoUpdate(target, disableIfNoHandler);
    }
}

void CStatusBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < GetCount(); ++i) {
        const auto& p = panes_[static_cast<size_t>(i)];
        CRect r;
        GetItemRect(i, &r);
        // Shadow at the top left and highlight at the bottom right make the pane look sunken. The
        // frame is drawn before the disabled test, so a disabled pane keeps it.
        if (!(p.style & SBPS_NOBORDERS)) dc.Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        if (p.style & SBPS_DISABLED) continue;  // a disabled pane shows no text
        dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
        CRect t = r;
        t.DeflateRect(2, 0);
        dc.DrawText(p.text, &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
}

// ---- CToolTipCtrl ----

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    // WS_VISIBLE is removed so that creation does not show an empty popup.
    if (!CWnd::CreateEx(0, nullptr, L"", WS_POPUP | (style & ~WS_VISIBLE), CRect(0, 0, 0, 0), parent, 0)) return FALSE;
    // GetText sends its requests for callback texts to this owner.
    SetOwner(parent);
    return TRUE;
}

// Only a flag: the tools stay registered, and user::ToolTipText returns nothing while it is off.
void CToolTipCtrl::Activate(BOOL activate) { active_ = activate ? TRUE : FALSE; }

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCWSTR text, LPCRECT rect, UINT_PTR id) {
    if (!wnd || !wnd->GetSafeHwnd() || !m_hWnd) return FALSE;
    // Window and id together name a tool. Removing the old entry first makes a repeated AddTool a
    // replacement and keeps the pair unique.
    DelTool(wnd, id);
    Tool t;
    t.window = wnd->GetSafeHwnd();
    t.id = id;
    if (rect) t.rect = *rect;
    // LPSTR_TEXTCALLBACK is a marker address, not a string, so it must be recognised before the
    // text is read.
    t.callback = text == LPSTR_TEXTCALLBACK;
    if (!t.callback && text) t.text = text;
    tools_.push_back(t);
    return TRUE;
}

// The string is loaded once, here. If it is missing the tool is still added, with an empty text.
BOOL CToolTipCtrl::AddTool(CWnd* wnd, UINT textId, LPCRECT rect, UINT_PTR id) {
    CString text;
    text.LoadString(textId);
    return AddTool(wnd, text.GetString(), rect, id);
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id) {
    HWND h = wnd ? wnd->GetSafeHwnd() : nullptr;
    for (auto it = tools_.begin(); it != tools_.end(); ++it) {
        if (it->window == h && it->id == id) {
            tools_.erase(it);
            // Returning at once matters, because erase has invalidated the iterator; AddTool
            // leaves no second match to look for.
            return;
        }
    }
}

// The pointer leads into tools_, so it is good only until a tool is added or removed.
const CToolTipCtrl::Tool* CToolTipCtrl::Find(HWND window, UINT_PTR id) const {
    for (const auto& t : tools_) {
        if (t.window == window && t.id == id) return &t;
    }
    return nullptr;
}

// A pair that was never added is ignored. Changing a tool to callback drops its stored text, and
// giving it a string ends the callback.
void CToolTipCtrl::UpdateTipText(LPCWSTR text, CWnd* wnd, UINT_PTR id) {
    HWND h = wnd ? wnd->GetSafeHwnd() : nullptr;
    for (auto& t : tools_) {
        if (t.window == h && t.id == id) {
            t.callback = text == LPSTR_TEXTCALLBACK;
            t.text = (!t.callback && text) ? text : L"";
        }
    }
}

void CToolTipCtrl::GetText(CString& text, CWnd* wnd, UINT_PTR id) const {
    text.Empty();
    const Tool* t = Find(wnd ? wnd->GetSafeHwnd() : nullptr, id);
    if (!t) return;
    if (!t->callback) {
        text = t->text;
        return;
    }
    CWnd* owner = GetOwner();
    // A tool without an id is named by its window's handle.
    UINT_PTR from = id ? id : reinterpret_cast<UINT_PTR>(t->window);
    // The request goes out on each call, so a callback text can change between calls. For a tool
    // with id 0 the window handle is sent as the id, and the flag tells the owner so.
    text = platform::RequestToolTipText(owner ? owner->GetSafeHwnd() : nullptr, m_hWnd, from,
                                        id ? 0u : 0x0001u /* the id is a window */);
}

void CToolTipCtrl::RelayEvent(LPMSG msg) {
    if (!msg) return;
    // Only pointer moves and button presses say which window the person is at; other messages
    // leave the last one in place.
    if (msg->message == WM_MOUSEMOVE || msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN)
        lastRelayed_ = msg->hwnd;
}

int CToolTipCtrl::SetMaxTipWidth(int width) {
    int old = maxWidth_;
    maxWidth_ = width;
    return old;
}

void CToolTipCtrl::SetDelayTime(UINT, int) {}

// ---- Requests and a person's actions ----

namespace platform {

namespace {

// A tip given as a string resource: lpszText holds its id, hinst the module.
bool IsResourceId(const void* text) { return reinterpret_cast<UINT_PTR>(text) < 0x10000; }

std::wstring AskWide(HWND owner, HWND from, UINT_PTR id, UINT flags) {
    // Zeroed so that an owner that ignores the request leaves an empty text. An owner can answer
    // in three ways: by filling szText, by pointing lpszText at a string, or by putting a string
    // resource id there.
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = from;
    info.hdr.idFrom = id;
    info.hdr.code = TTN_NEEDTEXTW;
    info.uFlags = flags;
    ::SendMessageW(owner, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&info));
    // An owner may fill all 80 characters without a terminator.
    info.szText[79] = 0;
    // Null must be caught before the resource test, since its value is also below 0x10000.
    if (!info.lpszText || info.lpszText == LPSTR_TEXTCALLBACKW || info.lpszText == info.szText) return info.szText;
    if (IsResourceId(info.lpszText)) {
        CString text;
        if (!text.LoadString(info.hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(info.lpszText)))) return {};
        return text.GetString();
    }
    // The string belongs to the owner, so it is copied into the result right away.
    return info.lpszText;
}

// The same request in its narrow form. Text in the buffer or behind the pointer is read as UTF-8;
// a resource id still loads a wide string.
std::wstring AskNarrow(HWND owner, HWND from, UINT_PTR id, UINT flags) {
    NMTTDISPINFOA info{};
    info.hdr.hwndFrom = from;
    info.hdr.idFrom = id;
    info.hdr.code = TTN_NEEDTEXTA;
    info.uFlags = flags;
    ::SendMessageW(owner, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&info));
    info.szText[79] = 0;
    if (!info.lpszText || info.lpszText == LPSTR_TEXTCALLBACKA || info.lpszText == info.szText)
        return Utf8ToWide(info.szText);
    if (IsResourceId(info.lpszText)) {
        CString text;
        if (!text.LoadString(info.hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(info.lpszText)))) return {};
        return text.GetString();
    }
    return Utf8ToWide(info.lpszText);
}

}  // namespace

std::wstring RequestToolTipText(HWND owner, HWND from, UINT_PTR id, UINT flags) {
    if (!owner || !::IsWindow(owner)) return {};
    // The owner's answer only decides which form is asked first. If that yields no text the other
    // form is tried, so an owner that handles just one of the two codes is still served.
    bool narrowFirst = ::SendMessageW(owner, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(from), NF_QUERY) == NFR_ANSI;
    std::wstring text = narrowFirst ? AskNarrow(owner, from, id, flags) : AskWide(owner, from, id, flags);
    if (text.empty()) text = narrowFirst ? AskWide(owner, from, id, flags) : AskNarrow(owner, from, id, flags);
    return text;
}

namespace user {

namespace {
// Uses the permanent map, so a window without a toolbar object gives null instead of a temporary
// wrapper.
CToolBar* ToolBarOf(HWND toolbar) {
    return ::IsWindow(toolbar) ? dynamic_cast<CToolBar*>(CWnd::FromHandlePermanent(toolbar)) : nullptr;
}
}  // namespace

bool ClickToolbarButton(HWND toolbar, UINT id) {
    CToolBar* bar = ToolBarOf(toolbar);
    if (!bar || !bar->IsWindowVisible() || !bar->IsWindowEnabled()) return false;
    // Refreshes the button states first, so that the disabled test below does not judge by an old
    // state.
    bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    int index = bar->CommandToIndex(id);
    if (index < 0 || (bar->GetButtonStyle(index) & (TBBS_DISABLED | TBBS_HIDDEN))) return false;
    CRect r;
    bar->GetItemRect(index, &r);
    LPARAM at = MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y);
    // The press marks the button and the release sends its command. Both calls are synchronous, so
    // the command has been delivered when this returns true.
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    bar->SendMessage(WM_LBUTTONUP, 0, at);
    return true;
}

std::wstring PointAtToolbarButton(HWND toolbar, UINT id) {
    CToolBar* bar = ToolBarOf(toolbar);
    if (!bar || !bar->IsWindowVisible()) return {};
    int index = bar->CommandToIndex(id);
    // A disabled button is accepted here, unlike in ClickToolbarButton, since its tip can still be
    // read.
    if (index < 0 || (bar->GetButtonStyle(index) & TBBS_HIDDEN)) return {};
    CRect r;
    bar->GetItemRect(index, &r);
    // The move is sent before the tip style is tested, so the hot button and the fly-by prompt
    // change even on a bar without tips.
    bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
    if (!(bar->GetBarStyle() & CBRS_TOOLTIPS)) return {};
    CWnd* owner = bar->GetOwner() ? bar->GetOwner() : bar->GetParent();
    return RequestToolTipText(owner ? owner->GetSafeHwnd() : nullptr, toolbar, id);
}

std::wstring ToolTipText(HWND tooltip, HWND tool, UINT_PTR id) {
    auto* tip = ::IsWindow(tooltip) ? dynamic_cast<CToolTipCtrl*>(CWnd::FromHandlePermanent(tooltip)) : nullptr;
    if (!tip || !tip->IsActive()) return {};
    CString text;
    // FromHandle also accepts a window without an object of its own; GetText needs only its
    // handle.
    tip->GetText(text, CWnd::FromHandle(tool), id);
    return text.GetString();
}

}  // namespace user
}  // namespace platform
