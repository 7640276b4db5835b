// Frames of documents and views: CFrameWnd (loading, the view, closing, the
// message bar) and the MDI frames.
#include "platform/docview.h"

#include <algorithm>

#include "docview_impl.h"
#include "platform/app.h"
#include "platform/bars.h"
#include "platform/menu.h"

using namespace platform::ui::docview;

// ---- CFrameWnd ----

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
    ON_WM_DESTROY()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CFrameWnd::OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, &CFrameWnd::OnToolTipText)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

// Loads caption, menu, window and view in that order. A top-level frame takes its menu from the
// resource; a child frame takes none and uses the resource number as its window id. On FALSE the
// object still exists and belongs to the caller, and CDocTemplate::CreateNewFrame relies on that
// when it deletes the frame.
BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    CString title;
    if (title.LoadString(resourceId)) {
        // The string resource holds several parts split by newlines; the caption is the first.
        // "Editor\nDoc" gives "Editor".
        int end = title.Find(L'\n');
        if (end >= 0) title = title.Left(end);
    }
    title_ = title;
    HMENU menu = nullptr;
    if (!(style & WS_CHILD)) {
        CMenu loaded;
        // Detach takes the handle out of the CMenu, whose destructor would otherwise destroy the
        // menu before the window gets it.
        if (loaded.LoadMenu(resourceId)) menu = loaded.Detach();
    }
    CRect rect(0, 0, 640, 480);
    if (parent && (style & WS_CHILD)) {
        // A child frame takes what the parent frame's bars leave free.
        auto* parentFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(parent->GetSafeHwnd()));
        if (parentFrame && !parentFrame->layoutRest_.IsRectEmpty()) rect = parentFrame->layoutRest_;
        else parent->GetClientRect(&rect);
    }
    // CreateWindowEx reads one parameter as a menu for top-level windows and as the child id for
    // WS_CHILD windows, hence the cast.
    HMENU idOrMenu = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(resourceId)) : menu;
    if (!CreateEx(0, nullptr, title, style, rect.left, rect.top, rect.Width(), rect.Height(),
                  parent ? parent->GetSafeHwnd() : nullptr, idOrMenu, context)) {
        // No window has taken over the menu, so it has to be freed here.
        if (menu) ::DestroyMenu(menu);
        return FALSE;
    }
    CREATESTRUCT cs{};
    cs.lpCreateParams = context;
    if (!OnCreateClient(&cs, context)) {
        // DestroyWindow ends in PostNcDestroy, which deletes the object unless this flag is set.
        // Without it, the reset two lines down would write to freed memory and the caller would
        // delete the frame a second time.
        keepObject_ = true;  // the caller still owns the object
        DestroyWindow();
        keepObject_ = false;
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
    // A frame without a view class is a valid frame, so this counts as success.
    if (!context || !context->m_pNewViewClass) return TRUE;
    return CreateView(context) != nullptr;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
    if (!context || !context->m_pNewViewClass || !context->m_pNewViewClass->IsDerivedFrom(RUNTIME_CLASS(CWnd)))
        return nullptr;
    CObject* object = context->m_pNewViewClass->CreateObject();
    // The cast also yields null when CreateObject returned null; deleting a null pointer does
    // nothing, so both failures share one path.
    auto* view = dynamic_cast<CWnd*>(object);
    if (!view) {
        delete object;
        return nullptr;
    }
    CRect client;
    GetClientRect(&client);
    if (!view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, client, this, id, context)) {
        delete view;
        return nullptr;
    }
    return view;
}

// The active view is kept as a window handle, not as a pointer. Once the view's window is gone,
// the lookup gives null instead of a dangling object.
CView* CFrameWnd::GetActiveView() const {
    return activeView_ && ::IsWindow(activeView_) ? dynamic_cast<CView*>(CWnd::FromHandlePermanent(activeView_))
                                                  : nullptr;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
    CView* old = GetActiveView();
    // The new handle is stored before the notifications, so a handler that calls GetActiveView
    // gets the new view. The old view is told first, then the new one; setting the same view again
    // notifies nobody.
    activeView_ = view ? view->GetSafeHwnd() : nullptr;
    if (!notify || old == view) return;
    if (old) old->OnActivateView(FALSE, view, old);
    if (view) view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument() {
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

// Runs once the document has its contents: choose an active view, let the views update, then show
// the frame. With makeVisible FALSE the views are still updated, but the frame is neither shown
// nor retitled.
void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible) {
    // The views are collected before any is called, because OnInitialUpdate may create or destroy
    // child windows and so upset a walk through the siblings.
    std::vector<CView*> views;
    for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
        if (auto* v = dynamic_cast<CView*>(CWnd::FromHandlePermanent(c->GetSafeHwnd()))) views.push_back(v);
    }
    if (!GetActiveView() && !views.empty()) SetActiveView(views.front());
    for (CView* v : views) v->OnInitialUpdate();
    if (!makeVisible) return;
    // Showing the window runs handlers that may destroy the frame, and PostNcDestroy then deletes
    // this object. The check therefore uses a local copy of the handle and touches no member.
    HWND self = m_hWnd;
    ActivateFrame();
    if (!::IsWindow(self)) return;
    // Shown now: the frame counts among its document's frames.
    if (document) document->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

// -1 means no particular show command and becomes SW_SHOW; other values go to ShowWindow
// unchanged.
void CFrameWnd::ActivateFrame(int command) { ShowWindow(command == -1 ? SW_SHOW : command); }

// ---- Captions ----

void CFrameWnd::SetTitle(LPCWSTR title) { title_ = title ? title : L""; }

// Does nothing without a live window or while the frame is being destroyed. Comparing with the
// present text first spares a needless repaint of the caption.
void CFrameWnd::SetCaption(const CString& caption) {
    if (!m_hWnd || destroying_ || !::IsWindow(m_hWnd)) return;
    CString now;
    GetWindowText(now);
    if (now != caption) SetWindowText(caption);
}

// With title_ "Editor", document "a.txt" and window number 2 the caption is "Editor - a.txt:2";
// with an empty title_ it is "a.txt:2". Without a document title title_ stands alone, and the
// number is left out.
void CFrameWnd::UpdateFrameTitleForDocument(LPCWSTR documentTitle) {
    CString caption = title_;
    if (documentTitle && *documentTitle) {
        if (!caption.IsEmpty()) caption += L" - ";
        caption += documentTitle;
        if (windowNumber_ > 0) caption.AppendFormat(L":%d", windowNumber_);
    }
    SetCaption(caption);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    CDocument* document = addToTitle ? GetActiveDocument() : nullptr;
    UpdateFrameTitleForDocument(document ? document->GetTitle().GetString() : nullptr);
}

// Asks the active view, then this frame's own message map, and stops there. The application is
// left to the OnCmdMsg overrides, so that MDI frames can put further steps in between.
BOOL CFrameWnd::RouteInFrame(UINT id, int code, void* extra, void* handlerInfo) {
    CView* view = GetActiveView();
    if (view && view->OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    if (RouteInFrame(id, code, extra, handlerInfo)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, extra, handlerInfo);
}

// Three outcomes once the document agrees: the main frame closes all documents, the last frame of
// a document closes that document, and another frame just destroys its own window.
void CFrameWnd::OnClose() {
    CDocument* document = GetActiveDocument();
    if (document && !document->CanCloseFrame(this)) return;
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        if (!app->SaveAllModified()) return;
        // Closing the documents may already have destroyed this frame and deleted the object, so
        // the handle is kept in a local variable for the check that follows.
        HWND self = m_hWnd;
        app->CloseAllDocuments(FALSE);
        if (::IsWindow(self)) DestroyWindow();
        return;
    }
    if (document) {
        // One view in another frame is enough to keep the document open; then this window alone
        // goes away.
        bool onlyHere = true;
        POSITION p = document->GetFirstViewPosition();
        while (p) {
            if (FrameOfView(document->GetNextView(p)) != this) onlyHere = false;
        }
        if (onlyHere) {
            document->OnCloseDocument();  // destroys this frame
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

CWnd* CFrameWnd::GetMessageBar() const { return GetDlgItem(AFX_IDW_STATUS_BAR); }

// A given text wins over the string id. With neither, or with an id that does not load, the prompt
// stays empty and pane 0 is cleared. From a resource such as "Saves the file\nSave" the part
// before the newline is shown.
LRESULT CFrameWnd::OnSetMessageString(WPARAM id, LPARAM text) {
    auto* status = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR));
    if (!status) return 0;
    CString prompt;
    if (text) {
        prompt = reinterpret_cast<LPCWSTR>(text);
    } else if (id && prompt.LoadString(static_cast<UINT>(id))) {
        int end = prompt.Find(L'\n');
        if (end >= 0) prompt = prompt.Left(end);
    }
    status->SetPaneText(0, prompt);
    return 0;
}

// Last call for a window: the object deletes itself here, so frames must be created with new and
// not be used after DestroyWindow. The application's main window pointer is cleared first, or it
// would dangle.
void CFrameWnd::PostNcDestroy() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
    if (!keepObject_) delete this;
}

// ---- MDI frames ----

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_COMMAND(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, &CMDIFrameWnd::OnUpdateWindowNew)
END_MESSAGE_MAP()

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const {
    if (maximized) *maximized = FALSE;
    // children_ is kept in order of activation, the latest at the end. The backward walk finds the
    // most recent child that still has a window: with A, B, C and C gone, it returns B.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if (!::IsWindow(*it)) continue;
        if (auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(*it))) {
            if (maximized) *maximized = child->IsZoomed();
            return child;
        }
    }
    return nullptr;
}

void CMDIFrameWnd::MDIActivate(CWnd* child) {
    if (auto* c = dynamic_cast<CMDIChildWnd*>(child)) c->MDIActivate();
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* child = MDIGetActive();
    // Without a child the main frame counts as the active frame, so the result is not null.
    return child ? static_cast<CFrameWnd*>(child) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    CMDIChildWnd* child = addToTitle ? MDIGetActive() : nullptr;
    CDocument* document = child ? child->GetActiveDocument() : nullptr;
    // The main frame names the document without the child's number.
    const int number = windowNumber_;
    // UpdateFrameTitleForDocument reads the number from the member, so it is set to 0 for the call
    // and then put back.
    windowNumber_ = 0;
    UpdateFrameTitleForDocument(document ? document->GetTitle().GetString() : nullptr);
    windowNumber_ = number;
}

// Opens a further frame on the active child's document through the document's template. The
// document is not loaded again; the new view shows the one already in memory. Without a child,
// document or template nothing happens.
void CMDIFrameWnd::OnWindowNew() {
    CMDIChildWnd* child = MDIGetActive();
    CDocument* document = child ? child->GetActiveDocument() : nullptr;
    CDocTemplate* docTemplate = document ? document->GetDocTemplate() : nullptr;
    if (!docTemplate) return;
    CFrameWnd* frame = docTemplate->CreateNewFrame(document, child);
    if (frame) docTemplate->InitialUpdateFrame(frame, document);
}

void CMDIFrameWnd::OnUpdateWindowNew(CCmdUI* ui) {
    if (ui) ui->Enable(MDIGetActive() != nullptr);
}

// The order is the child's view, the child frame, this frame's own view, this frame and the
// application. RouteInFrame is called on the child because its OnCmdMsg would go on to this frame
// and the application, which would then be asked twice.
BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    CMDIChildWnd* child = MDIGetActive();
    if (child && child->RouteInFrame(id, code, extra, handlerInfo)) return TRUE;
    return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    // CDocTemplate::CreateNewFrame passes no parent, so the application's main window stands in.
    if (!parent) parent = AfxGetMainWnd();
    if (!dynamic_cast<CMDIFrameWnd*>(parent)) return FALSE;  // a child frame lives in an MDI frame
    // The added WS_CHILD makes the base class skip the menu, use the resource number as child id
    // and fill the room left in the parent.
    return CFrameWnd::LoadFrame(resourceId, style | WS_CHILD, parent, context);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    CWnd* parent = GetParent();
    return parent ? dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(parent->GetSafeHwnd())) : nullptr;
}

void CMDIChildWnd::MDIActivate() {
    CMDIFrameWnd* frame = GetMDIFrame();
    if (!frame) return;
    auto& list = frame->children_;
    // Moves the handle to the end of the activation order without leaving a duplicate: A, B, C
    // becomes B, C, A when A is activated. This has to come before the title update, which asks
    // MDIGetActive for the active child.
    list.erase(std::remove(list.begin(), list.end(), m_hWnd), list.end());
    list.push_back(m_hWnd);
    BringWindowToTop();
    frame->OnUpdateFrameMenu();
    frame->OnUpdateFrameTitle(TRUE);
    // The activated child's view takes the keyboard focus while the frame is
    // the active window, as an activated view does on the window system (its
    // OnSetFocus then sees this child active).
    CView* view = GetActiveView();
    HWND viewWindow = view ? view->GetSafeHwnd() : nullptr;
    if (viewWindow && ::GetActiveWindow() == frame->GetSafeHwnd()) {
        HWND focus = ::GetFocus();
        // Focus already on the view or on a control inside it stays where it is.
        if (focus != viewWindow && !::IsChild(viewWindow, focus)) ::SetFocus(viewWindow);
    }
}

// The window is shown before it is activated, so it is visible when the view receives the focus.
void CMDIChildWnd::ActivateFrame(int command) {
    CFrameWnd::ActivateFrame(command);
    MDIActivate();
}

// The child's caption is the document title and window number, such as "a.txt:2", without the
// frame's own title_. That title is used when there is no document.
void CMDIChildWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    CDocument* document = addToTitle ? GetActiveDocument() : nullptr;
    if (document) {
        CString caption = document->GetTitle();
        if (windowNumber_ > 0) caption.AppendFormat(L":%d", windowNumber_);
        SetCaption(caption);
    } else {
        SetCaption(title_);
    }
    CMDIFrameWnd* frame = GetMDIFrame();
    // The main frame names the active document, so a child in the background must not change its
    // caption.
    if (frame && frame->MDIGetActive() == this) frame->OnUpdateFrameTitle(addToTitle);
}

BOOL CMDIChildWnd::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    if (RouteInFrame(id, code, extra, handlerInfo)) return TRUE;
    CMDIFrameWnd* frame = GetMDIFrame();
    // The qualified call reaches the main frame's message map directly. Its virtual OnCmdMsg would
    // route back into the active child and on to the application, which is asked separately below.
    if (frame && frame->CWnd::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, extra, handlerInfo);
}

void CMDIChildWnd::OnDestroy() {
    if (CMDIFrameWnd* frame = GetMDIFrame()) {
        auto& list = frame->children_;
        // During WM_DESTROY the window still exists, so IsWindow in MDIGetActive would not skip
        // it. The handle has to leave the list before menu and title are updated, so that they
        // reflect the next child.
        list.erase(std::remove(list.begin(), list.end(), m_hWnd), list.end());
        frame->OnUpdateFrameMenu();
        frame->OnUpdateFrameTitle(TRUE);
    }
    CFrameWnd::OnDestroy();
}
