// Documents and views: the archive, CDocument (views, titles, loading,
// saving, closing) and CView.
#include "platform/docview.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "docview_impl.h"
#include "platform/app.h"
#include "platform/commdlg.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/text.h"

using namespace platform::ui::docview;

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

void CDocument::SetTitle(LPCWSTR title) {
    title_ = title ? title : L"";
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts() {
    std::vector<CFrameWnd*> frames;
    for (CView* v : views_) {
        CFrameWnd* f = FrameOfView(v);
        if (!f || !f->m_hWnd || f->destroying_ || !(f->GetStyle() & WS_VISIBLE)) continue;
        if (std::find(frames.begin(), frames.end(), f) == frames.end()) frames.push_back(f);
    }
    int number = frames.size() > 1 ? 1 : 0;
    for (CFrameWnd* f : frames) f->windowNumber_ = number ? number++ : 0;
    for (CFrameWnd* f : frames) f->OnUpdateFrameTitle(TRUE);
}

void CDocument::SetPathName(LPCWSTR path, BOOL addToRecentFiles) {
    path_ = path ? path : L"";
    SetTitle(FileNameOf(path_.GetString()).c_str());
    if (addToRecentFiles && !path_.IsEmpty())
        if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(path_.GetString());
}

BOOL CDocument::IsModified() { return modified_; }
void CDocument::SetModifiedFlag(BOOL modified) { modified_ = modified ? TRUE : FALSE; }

void CDocument::AddView(CView* view) {
    if (!view || std::find(views_.begin(), views_.end(), view) != views_.end()) return;
    if (view->document_ && view->document_ != this) view->document_->RemoveView(view);
    views_.push_back(view);
    view->document_ = this;
    UpdateFrameCounts();
}

void CDocument::RemoveView(CView* view) {
    auto it = std::find(views_.begin(), views_.end(), view);
    if (it == views_.end()) return;
    views_.erase(it);
    view->document_ = nullptr;
    UpdateFrameCounts();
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
    if (!path || !platform::ReadWholeFile(platform::WideToFileName(path), &bytes)) {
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
    if (!path || !platform::WriteFileAtomic(platform::WideToFileName(path),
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
    ON_MESSAGE(WM_MOUSEACTIVATE, &CView::OnMouseActivateView)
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

LRESULT CView::OnMouseActivateView(WPARAM, LPARAM) {
    const LRESULT answer = Default();
    if (answer == MA_NOACTIVATE || answer == MA_NOACTIVATEANDEAT) return answer;
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() != this) frame->SetActiveView(this);
    HWND focus = ::GetFocus();
    if (focus != m_hWnd && !::IsChild(m_hWnd, focus)) SetFocus();
    return answer;
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    return document_ && document_->OnCmdMsg(id, code, extra, handlerInfo);
}

void CView::PostNcDestroy() { delete this; }
