// The document's calls into the program's main frame, the application's
// main window.
#include "DocumentFrame.h"

#include "multibody/MainFrame.h"
#include "platform/app.h"

namespace multibody {

namespace {

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

}  // namespace

void FrameClearOutput() {
    if (CMainFrame* frame = MainFrame()) frame->ClearOutput();
}

void FrameAddOutput(const wchar_t* text) {
    if (CMainFrame* frame = MainFrame()) frame->AddOutput(text);
}

void FrameUpdateViews(int modelChanged, int refreshItems, int rebuildTree) {
    if (CMainFrame* frame = MainFrame()) frame->UpdateViews(modelChanged, refreshItems, rebuildTree);
}

void FrameResetMenuSetup() {
    if (CMainFrame* frame = MainFrame()) frame->ResetFirstPaintSetup();
}

}  // namespace multibody
