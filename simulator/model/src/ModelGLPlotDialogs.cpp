// The model thread's handlers of the 3D plot dialogs and the playback
// dialog: the legacy 3D plot dialog, the GL plot dialog with the hidden
// scene-move handler and the animation playback dialog are kept, made,
// shown and destroyed by the model's windows (ModelWindows); these check
// the run state and the plot first. And the playback dialog's close from
// any thread.

#include "model/Model.h"
#include "model/ModelAnimations.h"
#include "model/ModelMessages.h"
#include "model/ModelWindows.h"
#include "model/SimulationLock.h"
#include "platform/winapi.h"
#include "plot/Plot.h"

void ModelAnimations::OnD3DPlotSpecsDialog(WPARAM wParam, LPARAM) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    // The plot travelled as a pointer: it is used only while the model's
    // plot manager still holds it.
    Plot* plot = reinterpret_cast<Plot*>(wParam);
    if (!model.Dialogs().HoldsPlot(plot) || plot->GetTypeCode() != kD3DPlotType) return;
    model.Windows().OpenD3DPlotDialog(plot);
}

void ModelAnimations::OnCloseD3DPlotSpecsDialog(WPARAM, LPARAM) {
    SimulationLock lock;
    // While the model is cleared the dialog closes whatever the run state.
    if (model.Dialogs().IsClosing()) lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
    else if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    model.Windows().DiscardD3DPlotDialog();
}

void ModelAnimations::OnGLPlotSpecsDialog(WPARAM wParam, LPARAM) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    ModelWindows& windows = model.Windows();
    windows.MakeSceneMoveHandler();
    // The plot travelled as a pointer: it is used only while the model's
    // plot manager still holds it.
    Plot* plot = reinterpret_cast<Plot*>(wParam);
    if (!model.Dialogs().HoldsPlot(plot) || !plot->AsGLPlot()) return;
    windows.OpenGLPlotDialog(plot);
}

void ModelAnimations::OnCloseGLPlotSpecsDialog(WPARAM, LPARAM lParam) {
    // While the model is cleared its dialogs close whatever the run state.
    SimulationLock lock;
    if (!model.Dialogs().IsClosing() && !model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    ModelWindows& windows = model.Windows();
    windows.DiscardGLPlotDialog();
    if (lParam == kCloseWithSceneMoveHandler) windows.DiscardSceneMoveHandler();
}

void ModelAnimations::OnAnimationPlaybackDialog(WPARAM, LPARAM) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    model.Windows().OpenPlaybackDialog();
}

void ModelAnimations::OnCloseAnimationPlaybackDialog(WPARAM, LPARAM) {
    // While the model is cleared its dialogs close whatever the run state.
    SimulationLock lock;
    if (!model.Dialogs().IsClosing() && !model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    model.Windows().DiscardPlaybackDialog();
}

bool ModelAnimations::CloseAnimationPlaybackDialog(SimulationLock* lock) {
    ModelWindows& windows = model.Windows();
    if (!windows.GetPlaybackDialog()) return true;
    if (::GetCurrentThreadId() == model.m_nThreadID) {
        windows.DiscardPlaybackDialog();
        return true;
    }
    if (lock) lock->Unlock();
    if (model.PostWithRetries(ModelMessageId(ModelMessage::CloseAnimationPlaybackDialog), 0, 0, kPostRetries)) {
        model.Dialogs().WaitForDialogsToClose([&windows] { return windows.GetPlaybackDialog() != nullptr; },
                                              [&windows] { windows.DiscardPlaybackDialog(); });
    } else if (!model.m_hThread || ::WaitForSingleObject(model.m_hThread, 0) == WAIT_OBJECT_0) {
        // The thread has ended: nobody else destroys it.
        windows.DiscardPlaybackDialog();
    }
    return !lock || model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, *lock);
}
