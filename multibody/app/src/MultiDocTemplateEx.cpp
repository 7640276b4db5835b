#include "multibody/MultiDocTemplateEx.h"

#include "platform/cursor.h"
#include "platform/files.h"
#include "platform/resources.h"

namespace {

const platform::ResourceEntry kMultiDocTemplateResources[] = {
    PLATFORM_STRING(CMultiDocTemplateEx::kResourceId,
                    L"\nMechanicsModel\nGyrant Model\nVeltra Gyrant Files (*.gyx)\n.gyx\nGyrant.Model\nGyrant Document"),
};
PLATFORM_MODULE_RESOURCES(kMultiDocTemplateResources);

}  // namespace

IMPLEMENT_DYNAMIC(CMultiDocTemplateEx, CMultiDocTemplate)

CDocument* CMultiDocTemplateEx::OpenDocumentFile(LPCWSTR path, BOOL makeVisible) {
    if (!path || documents_.empty()) return CMultiDocTemplate::OpenDocumentFile(path, makeVisible);
    // A document on the same file wins over a reusable one before it, so one
    // file never opens in two documents.
    CDocument* target = nullptr;
    bool reuse = false;
    for (CDocument* document : documents_) {
        const CString& own = document->GetPathName();
        if (!own.IsEmpty() && platform::IsSameFile(own.GetString(), path)) {
            target = document;
            break;
        }
    }
    for (size_t i = 0; !target && i < documents_.size(); ++i) {
        if (documents_[i]->GetPathName().IsEmpty() && !documents_[i]->IsModified()) {
            target = documents_[i];
            reuse = true;
        }
    }
    if (!target) return CMultiDocTemplate::OpenDocumentFile(path, makeVisible);

    CWaitCursor wait;
    if (reuse) {
        if (!target->OnOpenDocument(path)) return nullptr;
        target->SetPathName(path);
    }
    POSITION position = target->GetFirstViewPosition();
    CView* view = target->GetNextView(position);
    InitialUpdateFrame(view ? view->GetParentFrame() : nullptr, target, TRUE);
    return target;
}
