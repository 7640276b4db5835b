// The closing of a model's dialogs before it is cleared, and the model's
// handlers of its modeless dialogs' messages, which its views serve
// (ModelWindows): the dialogs belong to the model's thread.

#include "model/Model.h"
#include "model/ModelDialogs.h"
#include "model/ModelMessages.h"
#include "model/ModelWindows.h"
#include "model/SimulationLock.h"
#include "platform/log.h"
#include "platform/winapi.h"
#include "plot/PlotManager.h"

namespace {

// The close messages of each kind of modeless dialog.
const ModelMessage kCloseMessages[kModelessDialogCount] = {
    ModelMessage::CloseParameterEditorDialog, ModelMessage::CloseVariablesDialog, ModelMessage::ClosePlotSpecsDialog};

}  // namespace

bool ModelDialogs::HoldsPlot(const Plot* plot) const {
    if (!plot) return false;
    std::shared_ptr<PlotManager> manager = model.HeldPlotManager();
    if (!manager) return false;
    for (int n = 0; Plot* held = manager->GetNthPlot(n, 0); ++n) {
        if (held == plot) return true;
    }
    return false;
}

void ModelDialogs::CloseAll() {
    // The legacy 3D plot dialog, the GL plot dialog, the scene-move handler
    // and the playback dialog go with the modeless dialogs.
    ModelWindows& windows = model.Windows();
    auto anyOpen = [&windows] { return windows.AnyModelessDialog() || windows.AnySceneDialog(); };
    auto discardAll = [&windows] {
        windows.DiscardModelessDialogs();
        windows.DiscardSceneDialogs();
    };
    if (!anyOpen()) return;
    closingDialogs.store(1);
    if (::GetCurrentThreadId() == model.m_nThreadID) {
        discardAll();
        closingDialogs.store(0);
        return;
    }
    for (int kind = 0; kind < kModelessDialogCount; ++kind) {
        if (windows.HasModelessDialog(kind)) model.PostThreadMessage(ModelMessageId(kCloseMessages[kind]), 0, 0);
    }
    if (windows.GetD3DPlotDialog()) model.PostThreadMessage(ModelMessageId(ModelMessage::CloseD3DPlotSpecsDialog), 0, 0);
    if (windows.GetGLPlotDialog() || windows.GetSceneMoveHandler())
        model.PostThreadMessage(ModelMessageId(ModelMessage::CloseGLPlotSpecsDialog), static_cast<WPARAM>(-1),
                          ModelAnimations::kCloseWithSceneMoveHandler);
    if (windows.GetPlaybackDialog())
        model.PostThreadMessage(ModelMessageId(ModelMessage::CloseAnimationPlaybackDialog), 0, 0);
    WaitForDialogsToClose(anyOpen, discardAll);
    closingDialogs.store(0);
}

void ModelDialogs::WaitForDialogsToClose(const std::function<bool()>& open, const std::function<void()>& discardLeft) {
    // The model's thread destroys them; meanwhile this thread answers what
    // is sent to its own windows. Once the thread has ended, what it left is
    // destroyed here.
    const DWORD start = ::GetTickCount();
    while (open()) {
        if (!model.m_hThread || ::WaitForSingleObject(model.m_hThread, 0) == WAIT_OBJECT_0) {
            discardLeft();
            break;
        }
        if (::GetTickCount() - start >= kLockTimeoutStop) {
            platform::Log(platform::LogLevel::Warning, L"The model thread did not close its dialogs");
            break;
        }
        MSG msg;
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        } else {
            ::Sleep(10);
        }
    }
}

// ---- The model's handlers ----

void Model::OnOpenParameterEditorDialog(WPARAM, LPARAM) { Windows().OpenModelessDialog(kParameterEditorDialog, nullptr, -1, 0); }
void Model::OnVariablesDialog(WPARAM, LPARAM) { Windows().OpenModelessDialog(kVariablesDialog, nullptr, -1, 0); }
void Model::OnCloseParameterEditorDialog(WPARAM, LPARAM) { Windows().CloseModelessDialog(kParameterEditorDialog); }
void Model::OnCloseVariablesDialog(WPARAM, LPARAM) { Windows().CloseModelessDialog(kVariablesDialog); }
// wParam the graph plot, lParam the curve whose tab to select (-1 none).
void Model::OnPlotSpecsDialog(WPARAM wParam, LPARAM lParam) {
    Windows().OpenModelessDialog(kPlotPropertiesSheet, reinterpret_cast<Plot*>(wParam), static_cast<int>(lParam),
                                 Plots().GetPlotSpecsChooseVariable());
}
void Model::OnClosePlotSpecsDialog(WPARAM, LPARAM) { Windows().CloseModelessDialog(kPlotPropertiesSheet); }

void Model::CloseDialogs() { dialogs.CloseAll(); }
