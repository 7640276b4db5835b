// The model's modeless dialogs: requested from any thread, made, brought
// forward and destroyed on the model's thread, which owns their windows;
// closed before the model is cleared. The dialogs themselves are made above
// the model (ModelServices).

#include <memory>

#include "base/SimulatorLanguage.h"
#include "model/Model.h"
#include "model/ModelDialogs.h"
#include "model/ModelMessages.h"
#include "model/ModelServices.h"
#include "model/SimulationLock.h"
#include "model/TModel.h"
#include "platform/cursor.h"
#include "platform/log.h"
#include "platform/winapi.h"
#include "platform/wnd.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"

namespace {

// The open and close messages of each kind of modeless dialog.
const ModelMessage kOpenMessages[kModelessDialogCount] = {
    ModelMessage::OpenParameterEditorDialog, ModelMessage::VariablesDialog, ModelMessage::PlotSpecsDialog};
const ModelMessage kCloseMessages[kModelessDialogCount] = {
    ModelMessage::CloseParameterEditorDialog, ModelMessage::CloseVariablesDialog, ModelMessage::ClosePlotSpecsDialog};

}  // namespace

int ModelDialogs::RequestModelessDialog(int kind, const MyString* start) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return RefuseDialogOperation();
    if (start) {
        std::lock_guard<std::mutex> guard(dialogMutex);
        dialogStartPath.Assign(*start);
    }
    return model.PostWithRetries(ModelMessageId(kOpenMessages[kind]), 0, 0, 0) ? 1 : 0;
}

int ModelDialogs::RequestParameterEditor(const MyString& start) { return RequestModelessDialog(kParameterEditorDialog, &start); }

int ModelDialogs::RequestVariablesDialog(const MyString& start) { return RequestModelessDialog(kVariablesDialog, &start); }

HWND ModelDialogs::GetModelessDialogWindow(int kind) const {
    if (kind < 0 || kind >= kModelessDialogCount) return nullptr;
    std::lock_guard<std::mutex> guard(dialogMutex);
    return modelessWindows[kind];
}

void ModelDialogs::DiscardModelessDialog(int kind) {
    CWnd* dialog = nullptr;
    TModel* tree = nullptr;
    {
        std::lock_guard<std::mutex> guard(dialogMutex);
        dialog = modelessDialogs[kind];
        tree = dialogTrees[kind];
        dialogPlots[kind] = nullptr;
        if (!dialog) modelessWindows[kind] = nullptr;
    }
    if (!dialog) return;
    // The window's handle is given out until the window is gone, so a
    // caller that sees none finds no window either.
    if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
    {
        std::lock_guard<std::mutex> guard(dialogMutex);
        modelessWindows[kind] = nullptr;
    }
    delete dialog;
    delete tree;
    std::lock_guard<std::mutex> guard(dialogMutex);
    modelessDialogs[kind] = nullptr;
    dialogTrees[kind] = nullptr;
}

void ModelDialogs::OpenModelessDialog(int kind, Plot* plot, int curve, int chooseVariable) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) {
        if (kind == kPlotPropertiesSheet) RefuseDialogOperation();
        return;
    }
    // The plot travelled as a pointer: it is used only while the model's
    // plot manager still holds it (a clearing may have deleted it since).
    if (kind == kPlotPropertiesSheet && !HoldsPlot(plot)) return;
    auto selectCurve = [&](CWnd* sheet) {
        if (kind != kPlotPropertiesSheet || curve < 0) return;
        if (auto select = GetModelServices().selectCurve) select(sheet, curve, chooseVariable);
    };
    const HWND open = GetModelessDialogWindow(kind);
    if (open && ::IsWindow(open) && ::IsWindowVisible(open)) {
        ::SetForegroundWindow(open);
        CWnd* sheet = nullptr;
        {
            std::lock_guard<std::mutex> guard(dialogMutex);
            sheet = modelessDialogs[kind];
        }
        if (sheet) selectCurve(sheet);
        return;
    }
    // One the user hid or destroyed is made anew.
    DiscardModelessDialog(kind);
    auto makeDialog = GetModelServices().openModelessDialog;
    if (!makeDialog) return;
    std::unique_ptr<TModel> tree;
    MyString start;
    {
        std::lock_guard<std::mutex> guard(dialogMutex);
        start.Assign(dialogStartPath);
    }
    if (kind == kParameterEditorDialog || kind == kVariablesDialog) {
        // The variables dialog shows all lists, the parameter editor the
        // parameters, initial values and constants.
        CWaitCursor wait;
        tree.reset(model.variables.CreateVariableTree(kind == kVariablesDialog ? 1 : 0, 1));
        if (!tree) return;
    } else if (!plot) {
        return;
    }
    CWnd* dialog = makeDialog(&model, kind, tree.get(), start, plot);
    if (!dialog) return;
    {
        std::lock_guard<std::mutex> guard(dialogMutex);
        modelessDialogs[kind] = dialog;
        modelessWindows[kind] = dialog->GetSafeHwnd();
        dialogTrees[kind] = tree.release();
        dialogPlots[kind] = plot;
    }
    dialog->SetForegroundWindow();
    dialog->ShowWindow(SW_SHOW);
    selectCurve(dialog);
}

bool ModelDialogs::HoldsPlot(const Plot* plot) const {
    if (!plot) return false;
    std::shared_ptr<PlotManager> manager = model.HeldPlotManager();
    if (!manager) return false;
    for (int n = 0; Plot* held = manager->GetNthPlot(n, 0); ++n) {
        if (held == plot) return true;
    }
    return false;
}

void ModelDialogs::OnPlotSpecsDialog(WPARAM wParam, LPARAM lParam) {
    OpenModelessDialog(kPlotPropertiesSheet, reinterpret_cast<Plot*>(wParam), static_cast<int>(lParam),
                       model.Plots().GetPlotSpecsChooseVariable());
}

void ModelDialogs::OnClosePlotSpecsDialog(WPARAM, LPARAM) { CloseModelessDialog(kPlotPropertiesSheet); }

int ModelDialogs::ClosePlotPropertiesFor(int plotId) {
    Plot* shown = nullptr;
    {
        std::lock_guard<std::mutex> guard(dialogMutex);
        if (!modelessDialogs[kPlotPropertiesSheet]) return 0;
        shown = dialogPlots[kPlotPropertiesSheet];
    }
    if (plotId != -1) {
        GraphPlot* graph = PlotManagerGetGraphPlot(model.PlotManagerHandle(), plotId);
        if (!graph || static_cast<Plot*>(graph) != shown) return 0;
    }
    return model.PostThreadMessage(ModelMessageId(ModelMessage::ClosePlotSpecsDialog), 0, 0) ? 1 : 0;
}

void ModelDialogs::CloseModelessDialog(int kind) {
    // While the model is cleared its dialogs close whatever the run state.
    if (!closingDialogs.load()) {
        SimulationLock lock;
        if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
        DiscardModelessDialog(kind);
        return;
    }
    DiscardModelessDialog(kind);
}

void ModelDialogs::OnOpenParameterEditorDialog(WPARAM, LPARAM) { OpenModelessDialog(kParameterEditorDialog); }
void ModelDialogs::OnVariablesDialog(WPARAM, LPARAM) { OpenModelessDialog(kVariablesDialog); }
void ModelDialogs::OnCloseParameterEditorDialog(WPARAM, LPARAM) { CloseModelessDialog(kParameterEditorDialog); }
void ModelDialogs::OnCloseVariablesDialog(WPARAM, LPARAM) { CloseModelessDialog(kVariablesDialog); }

bool ModelDialogs::AnyModelessDialog() const {
    std::lock_guard<std::mutex> guard(dialogMutex);
    for (CWnd* dialog : modelessDialogs) {
        if (dialog) return true;
    }
    return false;
}

void ModelDialogs::CloseAll() {
    // The legacy 3D plot dialog, the GL plot dialog, the scene-move handler
    // and the playback dialog go with the modeless dialogs.
    auto anyOpen = [this] {
        return AnyModelessDialog() || model.animations.GetD3DPlotDialog() != nullptr || model.animations.AnyGLPlotDialog() ||
               model.animations.GetAnimationPlaybackDialog() != nullptr;
    };
    auto discardAll = [this] {
        for (int kind = 0; kind < kModelessDialogCount; ++kind) DiscardModelessDialog(kind);
        model.animations.DiscardD3DPlotDialog();
        model.animations.DiscardGLPlotDialog();
        model.animations.DeleteSceneMoveHandler();
        model.animations.DiscardAnimationPlaybackDialog();
    };
    if (!anyOpen()) return;
    closingDialogs.store(1);
    if (::GetCurrentThreadId() == model.m_nThreadID) {
        discardAll();
        closingDialogs.store(0);
        return;
    }
    {
        std::lock_guard<std::mutex> guard(dialogMutex);
        for (int kind = 0; kind < kModelessDialogCount; ++kind) {
            if (modelessDialogs[kind]) model.PostThreadMessage(ModelMessageId(kCloseMessages[kind]), 0, 0);
        }
    }
    if (model.animations.GetD3DPlotDialog()) model.PostThreadMessage(ModelMessageId(ModelMessage::CloseD3DPlotSpecsDialog), 0, 0);
    if (model.animations.AnyGLPlotDialog())
        model.PostThreadMessage(ModelMessageId(ModelMessage::CloseGLPlotSpecsDialog), static_cast<WPARAM>(-1),
                          ModelAnimations::kCloseWithSceneMoveHandler);
    if (model.animations.GetAnimationPlaybackDialog())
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

void ModelDialogs::UpdateOpenDialogs(bool send) {
    for (int kind : {kParameterEditorDialog, kVariablesDialog}) {
        const HWND window = GetModelessDialogWindow(kind);
        if (!window || !::IsWindow(window) || !::IsWindowVisible(window)) continue;
        if (send) {
            ::SendMessageW(window, ModelMessageId(ModelMessage::UpdateDialog), 0, 0);
        } else if (auto refresh = GetModelServices().refreshModelessDialog) {
            CWnd* dialog = nullptr;
            {
                std::lock_guard<std::mutex> guard(dialogMutex);
                dialog = modelessDialogs[kind];
            }
            if (dialog) refresh(dialog, kind);
        }
    }
}

int ModelDialogs::IsOpenDialogMessage(MSG* msg) {
    if (!msg) return 0;
    for (int kind : {kParameterEditorDialog, kVariablesDialog, kPlotPropertiesSheet}) {
        const HWND window = GetModelessDialogWindow(kind);
        if (window && ::IsWindow(window) && ::IsWindowVisible(window) && ::IsDialogMessageW(window, msg)) return 1;
    }
    const HWND playback = model.animations.GetAnimationPlaybackDialogWindow();
    if (playback && ::IsWindow(playback) && ::IsWindowVisible(playback) && ::IsDialogMessageW(playback, msg)) return 1;
    return 0;
}

// ---- The model's handlers ----

void Model::OnOpenParameterEditorDialog(WPARAM wParam, LPARAM lParam) { dialogs.OnOpenParameterEditorDialog(wParam, lParam); }
void Model::OnVariablesDialog(WPARAM wParam, LPARAM lParam) { dialogs.OnVariablesDialog(wParam, lParam); }
void Model::OnCloseParameterEditorDialog(WPARAM wParam, LPARAM lParam) { dialogs.OnCloseParameterEditorDialog(wParam, lParam); }
void Model::OnCloseVariablesDialog(WPARAM wParam, LPARAM lParam) { dialogs.OnCloseVariablesDialog(wParam, lParam); }
void Model::OnPlotSpecsDialog(WPARAM wParam, LPARAM lParam) { dialogs.OnPlotSpecsDialog(wParam, lParam); }
void Model::OnClosePlotSpecsDialog(WPARAM wParam, LPARAM lParam) { dialogs.OnClosePlotSpecsDialog(wParam, lParam); }

void Model::CloseDialogs() { dialogs.CloseAll(); }
