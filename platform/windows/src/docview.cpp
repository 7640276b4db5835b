// Documents, views, frames, document templates and the command line.
#include "platform/docview.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "platform/app.h"
#include "platform/bars.h"
#include "platform/commdlg.h"
#include "platform/files.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/text.h"

namespace {

POSITION PositionOf(size_t index) { return reinterpret_cast<POSITION>(static_cast<UINT_PTR>(index + 1)); }
size_t IndexOf(POSITION position) { return static_cast<size_t>(reinterpret_cast<UINT_PTR>(position)) - 1; }

// The next element of `items` at `position`, moving the position on.
template <class T>
T* NextAt(const std::vector<T*>& items, POSITION& position) {
    if (!position) return nullptr;
    size_t i = IndexOf(position);
    if (i >= items.size()) {
        position = nullptr;
        return nullptr;
    }
    position = i + 1 < items.size() ? PositionOf(i + 1) : nullptr;
    return items[i];
}

std::wstring FileNameOf(const std::wstring& path) {
    size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

CFrameWnd* FrameOfView(CView* view) { return view ? view->GetParentFrame() : nullptr; }

}  // namespace

// ---- CArchive ----

CArchive::CArchive(Mode mode, std::vector<BYTE> bytes) : mode_(mode), bytes_(std::move(bytes)) {}

UINT CArchive::Read(void* buffer, UINT count) {
    if (mode_ != load || !buffer) return 0;
    size_t n = std::min<size_t>(count, bytes_.size() - readAt_);
    if (n) std::memcpy(buffer, bytes_.data() + readAt_, n);
    readAt_ += n;
    return static_cast<UINT>(n);
}

void CArchive::Write(const void* buffer, UINT count) {
    if (mode_ != store || !buffer || !count) return;
    const BYTE* b = static_cast<const BYTE*>(buffer);
    bytes_.insert(bytes_.end(), b, b + count);
}

// ---- CDocument ----

IMPLEMENT_DYNAMIC(CDocument, CObject)

CDocument::CDocument() = default;

CDocument::~CDocument() {
    for (CView* v : views_) v->document_ = nullptr;
    if (template_) template_->RemoveDocument(this);
}

void CDocument::SetTitle(LPCWSTR title) { title_ = title ? title : L""; }

void CDocument::SetPathName(LPCWSTR path, BOOL) {
    path_ = path ? path : L"";
    SetTitle(FileNameOf(path_.GetString()).c_str());
}

BOOL CDocument::IsModified() { return modified_; }
void CDocument::SetModifiedFlag(BOOL modified) { modified_ = modified ? TRUE : FALSE; }

void CDocument::AddView(CView* view) {
    if (!view || std::find(views_.begin(), views_.end(), view) != views_.end()) return;
    if (view->document_ && view->document_ != this) view->document_->RemoveView(view);
    views_.push_back(view);
    view->document_ = this;
}

void CDocument::RemoveView(CView* view) {
    auto it = std::find(views_.begin(), views_.end(), view);
    if (it == views_.end()) return;
    views_.erase(it);
    view->document_ = nullptr;
}

POSITION CDocument::GetFirstViewPosition() const { return views_.empty() ? nullptr : PositionOf(0); }
CView* CDocument::GetNextView(POSITION& position) const { return NextAt(views_, position); }

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
    std::vector<CView*> views = views_;  // a view may go away while it updates
    for (CView* v : views) {
        if (v != sender && std::find(views_.begin(), views_.end(), v) != views_.end())
            v->OnUpdate(sender, hint, hintObject);
    }
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    path_.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCWSTR path) {
    std::string bytes;
    if (!path || !platform::ReadWholeFile(platform::WideToUtf8(path), &bytes)) {
        CString text = L"The file could not be opened:\n";
        text += path ? path : L"";
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    DeleteContents();
    CArchive archive(CArchive::load, std::vector<BYTE>(bytes.begin(), bytes.end()));
    archive.m_pDocument = this;
    Serialize(archive);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCWSTR path) {
    CArchive archive(CArchive::store);
    archive.m_pDocument = this;
    Serialize(archive);
    const auto& b = archive.Bytes();
    std::string error;
    if (!path || !platform::WriteFileAtomic(platform::WideToUtf8(path),
                                            std::string_view(reinterpret_cast<const char*>(b.data()), b.size()),
                                            &error)) {
        CString text = L"The file could not be saved:\n";
        text += path ? path : L"";
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    // Destroying a frame destroys its views, which leave the document.
    std::vector<HWND> frames;
    for (CView* v : views_) {
        CFrameWnd* f = FrameOfView(v);
        HWND h = f ? f->GetSafeHwnd() : v->GetSafeHwnd();
        if (h && std::find(frames.begin(), frames.end(), h) == frames.end()) frames.push_back(h);
    }
    for (HWND h : frames) {
        if (CWnd* w = CWnd::FromHandlePermanent(h)) w->DestroyWindow();
    }
    DeleteContents();
    if (template_) template_->RemoveDocument(this);
    delete this;
}

void CDocument::DeleteContents() {}
void CDocument::Serialize(CArchive&) {}

BOOL CDocument::SaveModified() {
    if (!IsModified()) return TRUE;
    CString name = path_.IsEmpty() ? title_ : CString(FileNameOf(path_.GetString()));
    if (name.IsEmpty()) name = L"Untitled";
    CString prompt = L"Save changes to " + name + L"?";
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
        case IDCANCEL: return FALSE;
        case IDYES: return DoFileSave();
        default: return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* frame) {
    for (CView* v : views_) {
        if (FrameOfView(v) != frame) return TRUE;  // another frame keeps the document open
    }
    return SaveModified();
}

BOOL CDocument::DoSave(LPCWSTR path, BOOL replace) {
    CString name = path ? path : L"";
    if (name.IsEmpty()) {
        CString filter, ext;
        if (template_) {
            CString filterName;
            template_->GetDocString(filterName, DocStringIndex::filterName);
            template_->GetDocString(ext, DocStringIndex::filterExt);
            if (!filterName.IsEmpty() && !ext.IsEmpty()) filter = filterName + L"|*" + ext + L"||";
        }
        CString suggested = path_.IsEmpty() ? title_ : CString(FileNameOf(path_.GetString()));
        CFileDialog dialog(FALSE, ext.IsEmpty() ? nullptr : ext.GetString() + (ext[0] == L'.' ? 1 : 0),
                           suggested.IsEmpty() ? nullptr : suggested.GetString(),
                           OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.IsEmpty() ? nullptr : filter.GetString());
        if (dialog.DoModal() != IDOK) return FALSE;
        name = dialog.GetPathName();
    }
    if (!OnSaveDocument(name)) return FALSE;
    if (replace) SetPathName(name);
    return TRUE;
}

BOOL CDocument::DoFileSave() { return DoSave(path_.IsEmpty() ? nullptr : path_.GetString()); }

void CDocument::OnFileClose() {
    if (!SaveModified()) return;
    OnCloseDocument();
}

BOOL CDocument::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    return CCmdTarget::OnCmdMsg(id, code, extra, handlerInfo);
}

// ---- CView ----

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView() {
    if (document_) document_->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const {
    for (CWnd* w = GetParent(); w; w = w->GetParent()) {
        if (auto* f = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(w->GetSafeHwnd()))) return f;
    }
    return nullptr;
}

int CView::OnCreate(LPCREATESTRUCT cs) {
    auto* context = cs ? static_cast<CCreateContext*>(cs->lpCreateParams) : nullptr;
    if (context && context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(this);
    return CWnd::OnCreate(cs);
}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnDraw(&dc);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }
void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
void CView::OnActivateView(BOOL, CView*, CView*) {}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    return document_ && document_->OnCmdMsg(id, code, extra, handlerInfo);
}

void CView::PostNcDestroy() { delete this; }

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

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    CString title;
    if (title.LoadString(resourceId)) {
        int end = title.Find(L'\n');
        if (end >= 0) title = title.Left(end);
    }
    HMENU menu = nullptr;
    if (!(style & WS_CHILD)) {
        CMenu loaded;
        if (loaded.LoadMenu(resourceId)) menu = loaded.Detach();
    }
    CRect rect(0, 0, 640, 480);
    if (parent && (style & WS_CHILD)) {
        // A child frame takes what the parent frame's bars leave free.
        auto* parentFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(parent->GetSafeHwnd()));
        if (parentFrame && !parentFrame->layoutRest_.IsRectEmpty()) rect = parentFrame->layoutRest_;
        else parent->GetClientRect(&rect);
    }
    HMENU idOrMenu = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(resourceId)) : menu;
    if (!CreateEx(0, nullptr, title, style, rect.left, rect.top, rect.Width(), rect.Height(),
                  parent ? parent->GetSafeHwnd() : nullptr, idOrMenu, context)) {
        if (menu) ::DestroyMenu(menu);
        return FALSE;
    }
    CREATESTRUCT cs{};
    cs.lpCreateParams = context;
    if (!OnCreateClient(&cs, context)) {
        keepObject_ = true;  // the caller still owns the object
        DestroyWindow();
        keepObject_ = false;
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
    if (!context || !context->m_pNewViewClass) return TRUE;
    return CreateView(context) != nullptr;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
    if (!context || !context->m_pNewViewClass || !context->m_pNewViewClass->IsDerivedFrom(RUNTIME_CLASS(CWnd)))
        return nullptr;
    CObject* object = context->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(object);
    if (!view) {
        delete object;
        return nullptr;
    }
    CRect client;
    GetClientRect(&client);
    if (!view->CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, client, this, id, context)) {
        delete view;
        return nullptr;
    }
    return view;
}

CView* CFrameWnd::GetActiveView() const {
    return activeView_ && ::IsWindow(activeView_) ? dynamic_cast<CView*>(CWnd::FromHandlePermanent(activeView_))
                                                  : nullptr;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
    CView* old = GetActiveView();
    activeView_ = view ? view->GetSafeHwnd() : nullptr;
    if (!notify || old == view) return;
    if (old) old->OnActivateView(FALSE, view, old);
    if (view) view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument() {
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL makeVisible) {
    std::vector<CView*> views;
    for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
        if (auto* v = dynamic_cast<CView*>(CWnd::FromHandlePermanent(c->GetSafeHwnd()))) views.push_back(v);
    }
    if (!GetActiveView() && !views.empty()) SetActiveView(views.front());
    for (CView* v : views) v->OnInitialUpdate();
    if (makeVisible) ActivateFrame();
}

void CFrameWnd::ActivateFrame(int command) { ShowWindow(command == -1 ? SW_SHOW : command); }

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

void CFrameWnd::OnClose() {
    CDocument* document = GetActiveDocument();
    if (document && !document->CanCloseFrame(this)) return;
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        if (!app->SaveAllModified()) return;
        HWND self = m_hWnd;
        app->CloseAllDocuments(FALSE);
        if (::IsWindow(self)) DestroyWindow();
        return;
    }
    if (document) {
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

void CFrameWnd::PostNcDestroy() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
    if (!keepObject_) delete this;
}

// ---- MDI frames ----

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const {
    if (maximized) *maximized = FALSE;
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
    return child ? static_cast<CFrameWnd*>(child) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    CMDIChildWnd* child = MDIGetActive();
    if (child && child->RouteInFrame(id, code, extra, handlerInfo)) return TRUE;
    return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    if (!parent) parent = AfxGetMainWnd();
    if (!dynamic_cast<CMDIFrameWnd*>(parent)) return FALSE;  // a child frame lives in an MDI frame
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
    list.erase(std::remove(list.begin(), list.end(), m_hWnd), list.end());
    list.push_back(m_hWnd);
    BringWindowToTop();
}

void CMDIChildWnd::ActivateFrame(int command) {
    CFrameWnd::ActivateFrame(command);
    MDIActivate();
}

BOOL CMDIChildWnd::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    if (RouteInFrame(id, code, extra, handlerInfo)) return TRUE;
    CMDIFrameWnd* frame = GetMDIFrame();
    if (frame && frame->CWnd::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, extra, handlerInfo);
}

void CMDIChildWnd::OnDestroy() {
    if (CMDIFrameWnd* frame = GetMDIFrame()) {
        auto& list = frame->children_;
        list.erase(std::remove(list.begin(), list.end(), m_hWnd), list.end());
    }
    CFrameWnd::OnDestroy();
}

// ---- Document templates ----

IMPLEMENT_DYNAMIC(CDocTemplate, CObject)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : resourceId_(resourceId), docClass_(docClass), frameClass_(frameClass), viewClass_(viewClass) {}

CDocTemplate::~CDocTemplate() { CloseAllDocuments(); }

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const {
    text.Empty();
    CString all;
    if (!all.LoadString(resourceId_)) return FALSE;
    std::wstring s = all.GetString();
    size_t start = 0;
    for (int i = 0; i < static_cast<int>(index); ++i) {
        size_t nl = s.find(L'\n', start);
        if (nl == std::wstring::npos) return FALSE;
        start = nl + 1;
    }
    size_t end = s.find(L'\n', start);
    text = s.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    return !text.IsEmpty();
}

POSITION CDocTemplate::GetFirstDocPosition() const { return documents_.empty() ? nullptr : PositionOf(0); }
CDocument* CDocTemplate::GetNextDoc(POSITION& position) const { return NextAt(documents_, position); }

void CDocTemplate::AddDocument(CDocument* document) {
    if (!document || document->template_ == this) return;
    if (document->template_) document->template_->RemoveDocument(document);
    documents_.push_back(document);
    document->template_ = this;
}

void CDocTemplate::RemoveDocument(CDocument* document) {
    auto it = std::find(documents_.begin(), documents_.end(), document);
    if (it == documents_.end()) return;
    documents_.erase(it);
    document->template_ = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
    if (!docClass_) return nullptr;
    CObject* object = docClass_->CreateObject();
    auto* document = dynamic_cast<CDocument*>(object);
    if (!document) {
        delete object;
        return nullptr;
    }
    AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd* other) {
    if (!frameClass_) return nullptr;
    CObject* object = frameClass_->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    CCreateContext context;
    context.m_pNewViewClass = viewClass_;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = other;
    if (!frame->LoadFrame(resourceId_, WS_OVERLAPPEDWINDOW, nullptr, &context)) {
        delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible) {
    if (frame) frame->InitialUpdateFrame(document, makeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* document) {
    CString title;
    if (!GetDocString(title, DocStringIndex::docName) && !GetDocString(title, DocStringIndex::fileNewName))
        title = L"Untitled";
    if (IsKindOf(RUNTIME_CLASS(CMultiDocTemplate))) title.AppendFormat(L"%d", ++untitledCount_);
    document->SetTitle(title);
}

CDocument* CDocTemplate::OpenDocumentFile(LPCWSTR path, BOOL makeVisible) {
    CDocument* document = CreateNewDocument();
    if (!document) return nullptr;
    CFrameWnd* frame = CreateNewFrame(document, nullptr);
    if (!frame) {
        delete document;
        return nullptr;
    }
    bool ok;
    if (!path) {
        SetDefaultTitle(document);
        ok = document->OnNewDocument();
    } else {
        ok = document->OnOpenDocument(path);
        if (ok) document->SetPathName(path);
    }
    if (!ok) {
        frame->DestroyWindow();
        delete document;
        return nullptr;
    }
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

void CDocTemplate::CloseAllDocuments() {
    while (!documents_.empty()) {
        CDocument* document = documents_.front();
        document->OnCloseDocument();
        RemoveDocument(document);  // in case an override kept it
    }
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCWSTR path, BOOL makeVisible) {
    if (documents_.empty()) return CDocTemplate::OpenDocumentFile(path, makeVisible);
    CDocument* document = documents_.front();
    if (!document->SaveModified()) return nullptr;
    if (path) {
        if (!document->OnOpenDocument(path)) return nullptr;
        document->SetPathName(path);
    } else {
        SetDefaultTitle(document);
        if (!document->OnNewDocument()) return nullptr;
    }
    POSITION p = document->GetFirstViewPosition();
    CFrameWnd* frame = FrameOfView(document->GetNextView(p));
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

// ---- The application's documents ----

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) {
    if (docTemplate) templates_.emplace_back(docTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const { return templates_.empty() ? nullptr : PositionOf(0); }

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& position) const {
    if (!position) return nullptr;
    size_t i = IndexOf(position);
    if (i >= templates_.size()) {
        position = nullptr;
        return nullptr;
    }
    position = i + 1 < templates_.size() ? PositionOf(i + 1) : nullptr;
    return templates_[i].get();
}

void CWinApp::OnFileNew() {
    if (!templates_.empty()) templates_.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    if (templates_.empty()) return;
    CString filterName, ext, filter;
    templates_.front()->GetDocString(filterName, DocStringIndex::filterName);
    templates_.front()->GetDocString(ext, DocStringIndex::filterExt);
    if (!filterName.IsEmpty() && !ext.IsEmpty()) filter = filterName + L"|*" + ext + L"||";
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       filter.IsEmpty() ? nullptr : filter.GetString());
    if (dialog.DoModal() != IDOK) return;
    OpenDocumentFile(dialog.GetPathName());
}

CDocument* CWinApp::OpenDocumentFile(LPCWSTR path) {
    if (templates_.empty() || !path) return nullptr;
    for (auto& t : templates_) {
        POSITION p = t->GetFirstDocPosition();
        while (p) {
            CDocument* document = t->GetNextDoc(p);
            if (!document->GetPathName().IsEmpty() && document->GetPathName().CompareNoCase(path) == 0) {
                POSITION v = document->GetFirstViewPosition();
                if (CFrameWnd* frame = FrameOfView(document->GetNextView(v))) frame->ActivateFrame();
                return document;
            }
        }
    }
    return templates_.front()->OpenDocumentFile(path);
}

BOOL CWinApp::SaveAllModified() {
    for (auto& t : templates_) {
        POSITION p = t->GetFirstDocPosition();
        while (p) {
            if (!t->GetNextDoc(p)->SaveModified()) return FALSE;
        }
    }
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL) {
    for (auto& t : templates_) t->CloseAllDocuments();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    std::vector<std::wstring> args;
    if (m_lpCmdLine) {
        args = platform::SplitCommandLine(m_lpCmdLine);
    } else {
        args = platform::CommandLineArguments();
        if (!args.empty()) args.erase(args.begin());
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::wstring& a = args[i];
        // '-' marks a flag; so does '/' unless more slashes follow, which
        // makes the parameter an absolute path.
        bool flag = !a.empty() && (a[0] == L'-' || (a[0] == L'/' && a.find(L'/', 1) == std::wstring::npos));
        std::wstring param = flag ? a.substr(1) : a;
        info.ParseParam(param.c_str(), flag ? TRUE : FALSE, i + 1 == args.size() ? TRUE : FALSE);
    }
}
