// The model's 3D plot dialogs and its playback dialog: the legacy 3D plot
// dialog, the GL plot dialog with the hidden scene-move handler, and the
// animation playback dialog. The views keep which are open; the model's
// thread makes, shows and destroys them (its handlers, model/ModelAnimations.h),
// other threads read them and post picks and moves to them.

#include <memory>
#include <utility>

#include "legacy_animation/D3DPlotDialog.h"
#include "model/Model.h"
#include "platform/winapi.h"
#include "plot/PlotManagerTable.h"
#include "scene_dialogs/AnimationPlaybackDialog.h"
#include "scene_dialogs/GLPlotDialog.h"
#include "views/ModelViews.h"

// ---- What is open ----

CD3DPlotDialog* ModelViews::GetD3DPlotDialog() const {
    std::lock_guard<std::mutex> guard(sceneDialogMutex);
    return d3dPlotDialog;
}

CGLPlotDialog* ModelViews::GetGLPlotDialog() const {
    std::lock_guard<std::mutex> guard(sceneDialogMutex);
    return glPlotDialog;
}

HWND ModelViews::GetGLPlotDialogWindow() const {
    std::lock_guard<std::mutex> guard(sceneDialogMutex);
    return glPlotDialog ? glPlotDialog->GetSafeHwnd() : nullptr;
}

CGLPlotDialog* ModelViews::GetSceneMoveHandler() const {
    std::lock_guard<std::mutex> guard(sceneDialogMutex);
    return sceneMoveHandler;
}

CAnimationPlaybackDialog* ModelViews::GetPlaybackDialog() const {
    std::lock_guard<std::mutex> guard(sceneDialogMutex);
    return playbackDialog;
}

HWND ModelViews::GetPlaybackDialogWindow() const {
    std::lock_guard<std::mutex> guard(sceneDialogMutex);
    return playbackDialog ? playbackDialog->GetSafeHwnd() : nullptr;
}

bool ModelViews::D3DPlotDialogShows(Plot* plot) const {
    std::lock_guard<std::mutex> guard(sceneDialogMutex);
    return d3dPlotDialog && d3dPlotDialog->GetPlot() == plot;
}

void ModelViews::SetGLPlotDialog(CGLPlotDialog* dialog) {
    std::lock_guard<std::mutex> guard(sceneDialogMutex);
    glPlotDialog = dialog;
}

// ---- Opening them ----

void ModelViews::OpenD3DPlotDialog(Plot* plot) {
    if (CD3DPlotDialog* open = GetD3DPlotDialog()) {
        const HWND window = open->GetSafeHwnd();
        if (window && ::IsWindow(window) && ::IsWindowVisible(window) && open->GetPlot() == plot) {
            ::SetForegroundWindow(window);
            return;
        }
        // One the user hid, or one of another plot, is made anew.
        DiscardD3DPlotDialog();
    }
    auto dialog = std::make_unique<CD3DPlotDialog>(&model, nullptr);
    dialog->SetPlot(plot);
    if (!dialog->GetPlot() || !dialog->CreateHidden()) return;
    const HWND window = dialog->GetSafeHwnd();
    {
        std::lock_guard<std::mutex> guard(sceneDialogMutex);
        d3dPlotDialog = dialog.release();
    }
    ::SetForegroundWindow(window);
    ::ShowWindow(window, SW_SHOW);
    model.Experiment().SetDirty();
}

void ModelViews::OpenGLPlotDialog(Plot* plot) {
    CGLPlotDialog* open = GetGLPlotDialog();
    const HWND window = open ? open->GetSafeHwnd() : nullptr;
    if (window && ::IsWindowVisible(window) && open->GetPlot() == plot) {
        ::SetForegroundWindow(window);
        return;
    }
    DiscardGLPlotDialog();
    CWnd* desktop = CWnd::GetDesktopWindow();
    auto dialog = std::make_unique<CGLPlotDialog>(&model, desktop);
    dialog->SetPlot(plot, nullptr);
    if (!dialog->CreateHidden(desktop)) return;
    const HWND shown = dialog->GetSafeHwnd();
    {
        std::lock_guard<std::mutex> guard(sceneDialogMutex);
        glPlotDialog = dialog.release();
    }
    ::SetForegroundWindow(shown);
    ::ShowWindow(shown, SW_SHOW);
    model.Experiment().SetDirty();
}

void ModelViews::OpenPlaybackDialog() {
    const HWND window = GetPlaybackDialogWindow();
    if (window && ::IsWindowVisible(window)) {
        // No second one: the 3D plot dialog comes forward instead.
        HWND plotDialog = nullptr;
        if (CD3DPlotDialog* legacy = GetD3DPlotDialog()) plotDialog = legacy->GetSafeHwnd();
        if (!plotDialog) plotDialog = GetGLPlotDialogWindow();
        if (plotDialog && ::IsWindow(plotDialog)) ::SetForegroundWindow(plotDialog);
        return;
    }
    DiscardPlaybackDialog();
    CWnd* desktop = CWnd::GetDesktopWindow();
    auto dialog = std::make_unique<CAnimationPlaybackDialog>(&model, desktop);
    if (!dialog->CreateModeless(desktop)) return;
    {
        std::lock_guard<std::mutex> guard(sceneDialogMutex);
        playbackDialog = dialog.release();
    }
    ::ShowWindow(GetPlaybackDialogWindow(), SW_SHOW);
}

CGLPlotDialog* ModelViews::MakeSceneMoveHandler() {
    if (CGLPlotDialog* handler = GetSceneMoveHandler()) return handler;
    if (::GetCurrentThreadId() != model.m_nThreadID) return nullptr;
    // Made outside the mutex: making the window runs the dialog's set-up,
    // which takes the simulation lock. Only this thread makes one; it has
    // no parent.
    auto handler = std::make_unique<CGLPlotDialog>(&model, nullptr);
    if (!handler->CreateHidden(nullptr)) return nullptr;
    std::lock_guard<std::mutex> guard(sceneDialogMutex);
    sceneMoveHandler = handler.release();
    return sceneMoveHandler;
}

// ---- Destroying them ----

void ModelViews::DiscardD3DPlotDialog() {
    CD3DPlotDialog* dialog = nullptr;
    {
        std::lock_guard<std::mutex> guard(sceneDialogMutex);
        std::swap(dialog, d3dPlotDialog);
    }
    if (!dialog) return;
    if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
    delete dialog;
}

void ModelViews::DiscardGLPlotDialog() {
    CGLPlotDialog* dialog = nullptr;
    {
        std::lock_guard<std::mutex> guard(sceneDialogMutex);
        std::swap(dialog, glPlotDialog);
    }
    if (!dialog) return;
    if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
    delete dialog;
}

void ModelViews::DiscardSceneMoveHandler() {
    CGLPlotDialog* handler = nullptr;
    {
        std::lock_guard<std::mutex> guard(sceneDialogMutex);
        std::swap(handler, sceneMoveHandler);
    }
    if (!handler) return;
    if (handler->GetSafeHwnd()) handler->DestroyWindow();
    delete handler;
}

void ModelViews::DiscardPlaybackDialog() {
    CAnimationPlaybackDialog* dialog = GetPlaybackDialog();
    if (!dialog) return;
    // The window's handle is given out until the window is gone.
    if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
    {
        std::lock_guard<std::mutex> guard(sceneDialogMutex);
        playbackDialog = nullptr;
    }
    delete dialog;
}

// ---- Picks, moves and the mouse ----

void ModelViews::PostScenePick(WPARAM wParam, LPARAM lParam) {
    CD3DPlotDialog* legacy = GetD3DPlotDialog();
    CGLPlotDialog* open = GetGLPlotDialog();
    if (legacy && legacy->GetSafeHwnd()) {
        legacy->PostPickObject(wParam, lParam);
    } else if (open && open->GetSafeHwnd()) {
        open->PostPickObject(wParam, lParam);
    }
}

void ModelViews::PostSceneMove(int plotId, int a, int b, int c, int d) {
    CD3DPlotDialog* legacy = GetD3DPlotDialog();
    CGLPlotDialog* open = GetGLPlotDialog();
    if (legacy && legacy->GetSafeHwnd()) {
        legacy->PostMove3DObject(plotId, a, b, c, d);
    } else if (open && open->GetSafeHwnd()) {
        open->PostMove3DObjectNew(plotId, a, b, c, d);
    } else if (CGLPlotDialog* handler = GetSceneMoveHandler()) {
        // The model thread makes the handler; a drag before it has one is dropped.
        handler->SetPlot(PlotManagerGetGLPlot(model.GetPlotManagerIndex(), plotId), &model);
        handler->PostMove3DObjectNew(plotId, a, b, c, d);
    }
}

CGLPlotDialog* ModelViews::MouseDialogFor(Plot* plot, bool* open) {
    *open = false;
    if (!plot) return nullptr;
    CGLPlotDialog* dialog = GetGLPlotDialog();
    if (dialog && dialog->GetSafeHwnd() && dialog->GetPlot() == plot) {
        *open = true;
        return dialog;
    }
    CGLPlotDialog* handler = GetSceneMoveHandler();
    if (handler) handler->SetPlot(plot, &model);
    return handler;
}

bool ModelViews::MoveSceneSelection(Plot* plot, int dx, int dy) {
    bool open = false;
    CGLPlotDialog* dialog = MouseDialogFor(plot, &open);
    if (!dialog) return false;
    dialog->MoveSelectionWithMouse(dx, dy);
    return true;
}

ModelWindows::SceneMouseTarget ModelViews::SceneMouseDialog(Plot* plot, int* moveSetting) {
    bool open = false;
    CGLPlotDialog* dialog = MouseDialogFor(plot, &open);
    if (!dialog) return SceneMouseTarget::kNone;
    *moveSetting = dialog->GetMoveSetting();
    return open ? SceneMouseTarget::kOpenDialog : SceneMouseTarget::kSceneMoveHandler;
}

void ModelViews::RefreshGLPlotDialog() {
    if (CGLPlotDialog* dialog = GetGLPlotDialog()) dialog->RefreshControls();
}

bool ModelViews::DispatchPlaybackDialogMessages() {
    // Only the model thread changes the pointer, and no handler of the
    // dialog's window destroys the dialog.
    CAnimationPlaybackDialog* dialog = GetPlaybackDialog();
    return !dialog || dialog->DispatchPendingMessages();
}
