// The editor's windows in a test: an application object with File New and
// File Open, the main frame loaded from its resource and made the main
// window, and the document template over a document class of the test's
// choosing, the child frame and a view class.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multibody/ChildFrame.h"
#include "multibody/FileNewForHost.h"
#include "multibody/MainFrame.h"
#include "multibody/MultiDocTemplateEx.h"
#include "platform/app.h"
#include "platform/ctrlconst.h"

namespace frame_test {

class FrameTestApp : public CWinApp {
public:
    FrameTestApp() : CWinApp(L"Gyrant Editor") { SetRegistryKey(L"Veltra"); }
    // File New as the editor's application runs it, recording the host mark.
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override {
        if (id == ID_FILE_NEW && code == CN_COMMAND) {
            if (!handlerInfo) {
                newForHost.push_back(multibody::IsFileNewForHost());
                OnFileNew();
            }
            return TRUE;
        }
        return CWinApp::OnCmdMsg(id, code, extra, handlerInfo);
    }
    std::vector<bool> newForHost;  // the host mark at each File New
};

// Application, main frame and template; the first child frame of the
// fixture opens maximised as the program's first does.
template <class Frame = CMainFrame, class App = FrameTestApp>
struct Windows {
    Windows(const CRuntimeClass* documentClass, const CRuntimeClass* viewClass) {
        CChildFrame::ResetFirstActivation();
        docs = new CMultiDocTemplateEx(CMultiDocTemplateEx::kResourceId, documentClass, RUNTIME_CLASS(CChildFrame),
                                       viewClass);
        app.AddDocTemplate(docs);
        frame = new Frame;
        loaded = frame->LoadFrame(CMainFrame::kResourceId);
        if (loaded) {
            app.m_pMainWnd = frame;
            frame->ShowWindow(SW_SHOW);
        }
    }
    ~Windows() {
        app.CloseAllDocuments(FALSE);
        if (app.m_pMainWnd) app.m_pMainWnd->DestroyWindow();
    }
    std::vector<CDocument*> Documents() const {
        std::vector<CDocument*> all;
        POSITION p = docs->GetFirstDocPosition();
        while (p) all.push_back(docs->GetNextDoc(p));
        return all;
    }
    // The frames of the open documents' views.
    int FrameCount() const {
        int count = 0;
        for (CDocument* d : Documents()) {
            POSITION p = d->GetFirstViewPosition();
            while (p)
                if (d->GetNextView(p)->GetParentFrame()) ++count;
        }
        return count;
    }
    CDocument* Active() const { return frame->GetActiveDocument(); }

    App app;
    CMultiDocTemplateEx* docs = nullptr;
    Frame* frame = nullptr;
    BOOL loaded = FALSE;
};

}  // namespace frame_test
