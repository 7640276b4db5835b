// The model's GL plot dialogs: the visible one opened and closed by the
// model thread's handlers of "GLPlotSpecsDialog" and
// "CloseGLPlotSpecsDialog", the hidden scene-move handler made on that
// thread, both kept by the model and made, shown and destroyed by its views
// (ModelWindows).

#include <utility>

#include "model/Model.h"
#include "model/ModelAnimations.h"
#include "model/ModelMessages.h"
#include "model/ModelWindows.h"
#include "model/SimulationLock.h"
#include "platform/winapi.h"
#include "plot/Plot.h"

void ModelAnimations::OnGLPlotSpecsDialog(WPARAM wParam, LPARAM) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    CreateHiddenGLPlotDialog();
    // The plot travelled as a pointer: it is used only while the model's
    // plot manager still holds it.
    Plot* plot = reinterpret_cast<Plot*>(wParam);
    if (!model.Dialogs().HoldsPlot(plot) || !plot->AsGLPlot()) return;
    ModelWindows& windows = model.Windows();
    CGLPlotDialog* open = GetGLPlotDialog();
    const HWND window = open ? windows.GLPlotDialogWindow(open) : nullptr;
    if (window && ::IsWindowVisible(window) && windows.GLPlotDialogPlot(open) == plot) {
        ::SetForegroundWindow(window);
        return;
    }
    DiscardGLPlotDialog();
    CGLPlotDialog* dialog = windows.CreateGLPlotDialog(plot);
    if (!dialog) return;
    SetGLPlotDialog(dialog);
    const HWND shown = windows.GLPlotDialogWindow(dialog);
    ::SetForegroundWindow(shown);
    ::ShowWindow(shown, SW_SHOW);
    model.Experiment().SetDirty();
}

void ModelAnimations::OnCloseGLPlotSpecsDialog(WPARAM, LPARAM lParam) {
    // While the model is cleared its dialogs close whatever the run state.
    SimulationLock lock;
    if (!model.Dialogs().IsClosing() && !model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    DiscardGLPlotDialog();
    if (lParam == kCloseWithSceneMoveHandler) DeleteSceneMoveHandler();
}

void ModelAnimations::DiscardGLPlotDialog() {
    CGLPlotDialog* dialog = nullptr;
    {
        std::lock_guard<std::mutex> guard(animationMutex);
        std::swap(dialog, glPlotDialog);
    }
    if (!dialog) return;
    model.Windows().DestroyGLPlotDialog(dialog);
}

bool ModelAnimations::AnyGLPlotDialog() const {
    std::lock_guard<std::mutex> guard(animationMutex);
    return glPlotDialog != nullptr || sceneMoveHandler != nullptr;
}
