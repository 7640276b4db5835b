// The model's animation playback dialog: opened and closed by the model
// thread's handlers of "AnimationPlaybackDialog" and
// "CloseAnimationPlaybackDialog", kept by the model and made, shown and
// destroyed by its views (ModelWindows), closed with the GL and legacy 3D
// plots; and the messages it gets during a replay.

#include <utility>

#include "model/Model.h"
#include "model/ModelAnimations.h"
#include "model/ModelMessages.h"
#include "model/ModelWindows.h"
#include "model/SimulationLock.h"
#include "platform/winapi.h"

CAnimationPlaybackDialog* ModelAnimations::GetAnimationPlaybackDialog() const {
    std::lock_guard<std::mutex> guard(animationMutex);
    return playbackDialog;
}

HWND ModelAnimations::GetAnimationPlaybackDialogWindow() const {
    std::lock_guard<std::mutex> guard(animationMutex);
    return playbackDialog ? model.Windows().PlaybackDialogWindow(playbackDialog) : nullptr;
}

void ModelAnimations::OnAnimationPlaybackDialog(WPARAM, LPARAM) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    const HWND window = GetAnimationPlaybackDialogWindow();
    if (window && ::IsWindowVisible(window)) {
        // No second one: the 3D plot dialog comes forward instead.
        HWND plotDialog = nullptr;
        if (CD3DPlotDialog* legacy = GetD3DPlotDialog()) plotDialog = model.Windows().D3DPlotDialogWindow(legacy);
        if (!plotDialog) plotDialog = GetGLPlotDialogWindow();
        if (plotDialog && ::IsWindow(plotDialog)) ::SetForegroundWindow(plotDialog);
        return;
    }
    DiscardAnimationPlaybackDialog();
    CAnimationPlaybackDialog* dialog = model.Windows().CreatePlaybackDialog();
    if (!dialog) return;
    {
        std::lock_guard<std::mutex> guard(animationMutex);
        playbackDialog = dialog;
    }
    ::ShowWindow(GetAnimationPlaybackDialogWindow(), SW_SHOW);
}

void ModelAnimations::OnCloseAnimationPlaybackDialog(WPARAM, LPARAM) {
    // While the model is cleared its dialogs close whatever the run state.
    SimulationLock lock;
    if (!model.Dialogs().IsClosing() && !model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    DiscardAnimationPlaybackDialog();
}

void ModelAnimations::DiscardAnimationPlaybackDialog() {
    CAnimationPlaybackDialog* dialog = nullptr;
    {
        std::lock_guard<std::mutex> guard(animationMutex);
        dialog = playbackDialog;
    }
    if (!dialog) return;
    // The window's handle is given out until the window is gone.
    ModelWindows& windows = model.Windows();
    windows.DestroyPlaybackDialogWindow(dialog);
    {
        std::lock_guard<std::mutex> guard(animationMutex);
        playbackDialog = nullptr;
    }
    windows.DeletePlaybackDialog(dialog);
}

bool ModelAnimations::CloseAnimationPlaybackDialog(SimulationLock* lock) {
    if (!GetAnimationPlaybackDialog()) return true;
    if (::GetCurrentThreadId() == model.m_nThreadID) {
        DiscardAnimationPlaybackDialog();
        return true;
    }
    if (lock) lock->Unlock();
    if (model.PostWithRetries(ModelMessageId(ModelMessage::CloseAnimationPlaybackDialog), 0, 0, kPostRetries)) {
        model.Dialogs().WaitForDialogsToClose([this] { return GetAnimationPlaybackDialog() != nullptr; },
                              [this] { DiscardAnimationPlaybackDialog(); });
    } else if (!model.m_hThread || ::WaitForSingleObject(model.m_hThread, 0) == WAIT_OBJECT_0) {
        // The thread has ended: nobody else destroys it.
        DiscardAnimationPlaybackDialog();
    }
    return !lock || model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, *lock);
}

bool ModelAnimations::DispatchPlaybackDialogMessages() {
    // Only the model thread changes the pointer, and no handler of the
    // dialog's window destroys the dialog.
    CAnimationPlaybackDialog* dialog = GetAnimationPlaybackDialog();
    return !dialog || model.Windows().DispatchPlaybackDialogMessages(dialog);
}
