// Document templates: the strings, documents and frames of a kind of
// document, single- and multi-document templates.
#include "platform/docview.h"

#include <algorithm>

#include "docview_impl.h"
#include "platform/app.h"
#include "platform/text.h"

using namespace platform::ui::docview;

// ---- Document templates ----

IMPLEMENT_DYNAMIC(CDocTemplate, CObject)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : resourceId_(resourceId), docClass_(docClass), frameClass_(frameClass), viewClass_(viewClass) {}

CDocTemplate::~CDocTemplate() { CloseAllDocuments(); }

// Returns one part of the newline-separated string resource. For "App\nDoc\nText" and index 1,
// start moves to 4, the next newline is at 7 and the result is "Doc". A part that is missing or
// empty gives FALSE and an empty text.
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
    // A document belongs to one template at a time, so it leaves the old list before it joins this
    // one.
    if (document->template_) document->template_->RemoveDocument(document);
    documents_.push_back(document);
    document->template_ = this;
}

void CDocTemplate::RemoveDocument(CDocument* document) {
    // The search compares addresses and does not touch the document, so null or a pointer that is
    // not in the list does no harm.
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
    // The document joins the list before it has any contents, so CloseAllDocuments covers it from
    // the start.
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
    // The context travels through LoadFrame and OnCreateClient to CreateView, which creates the
    // view class named here and hands the context to the new view.
    CCreateContext context;
    context.m_pNewViewClass = viewClass_;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = other;
    if (!frame->LoadFrame(resourceId_, WS_OVERLAPPEDWINDOW, nullptr, &context)) {
        // A failed LoadFrame leaves the object alive, so it is deleted here.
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
    // The second string is tried only when the first is missing or empty, and the fixed word only
    // when both are.
    if (!GetDocString(title, DocStringIndex::docName) && !GetDocString(title, DocStringIndex::fileNewName))
        title = L"Untitled";
    // Multi-document templates number their new documents, as in "Doc1" and "Doc2". The counter
    // only goes up, so closing a document does not free its number.
    if (IsKindOf(RUNTIME_CLASS(CMultiDocTemplate))) title.AppendFormat(L"%d", ++untitledCount_);
    document->SetTitle(title);
}

// The frame and its view are created before the document is filled, and they are updated and shown
// only after that has succeeded. A null path means a new document.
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
        // Destroying the window also deletes the frame object through PostNcDestroy, so only the
        // document is deleted by hand.
        frame->DestroyWindow();
        delete document;
        return nullptr;
    }
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

void CDocTemplate::CloseAllDocuments() {
    // The front element is read anew in each pass, since closing a document changes the list.
    // RemoveDocument makes sure that the list shrinks and the loop ends.
    while (!documents_.empty()) {
        CDocument* document = documents_.front();
        document->OnCloseDocument();
        RemoveDocument(document);  // in case an override kept it
    }
}

// After the first call the one document and its frame are reused: the contents are replaced and
// the views updated again. If the user declines at SaveModified, the present document stays and
// null is returned.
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
    // A document without a view gives a null frame here, which InitialUpdateFrame ignores.
    CFrameWnd* frame = FrameOfView(document->GetNextView(p));
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}
