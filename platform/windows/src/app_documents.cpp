// The application's documents (CWinApp, app.h): its document templates,
// File New and File Open, and the command line.
#include "platform/app.h"

#include "docview_impl.h"
#include "platform/commdlg.h"
#include "platform/docview.h"
#include "platform/files.h"

using namespace platform::ui::docview;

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
            if (!document->GetPathName().IsEmpty() && platform::IsSameFile(document->GetPathName().GetString(), path)) {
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
