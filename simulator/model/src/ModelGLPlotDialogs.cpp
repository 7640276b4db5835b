// The model's GL plot dialogs: the visible one opened and closed by the
// model thread's handlers of "GLPlotSpecsDialog" and
// "CloseGLPlotSpecsDialog", the hidden scene-move handler made on that
// thread, both owned by the model; and the calls the dialogs (the playback
// dialog's too) make of the model, entered into their table when the
// library is loaded.

#include <utility>

#include "animation/GLPlotDialog.h"
#include "animation/SceneDialogModel.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/SimulationLock.h"
#include "model/Variable.h"
#include "platform/winapi.h"
#include "plot/Plot.h"

namespace {

struct ModelSceneDialogCalls {
    ModelSceneDialogCalls() {
        SceneDialogModelCalls calls;
        calls.lockSimulation = [](Model* model, const char* file, int line) { return model->LockSimulation(file, line); };
        calls.lockSimulationWhenIdle = [](Model* model, const char* file, int line) {
            return model->LockSimulationWhenIdle(file, line);
        };
        calls.unlockSimulation = [](SimulationLock* lock) { Model::UnlockSimulation(lock); };
        calls.drawPlotObject = [](Model* model, Plot* plot) { model->DrawPlotObject(plot); };
        calls.setSelectedGLObject = [](Model* model, GLBasicObject* object) { model->SetSelectedGLObject(object); };
        calls.getSelectedGLObject = [](Model* model) { return model->GetSelectedGLObject(); };
        calls.plotManagerHandle = [](Model* model) { return model->GetPlotManagerIndex(); };
        calls.raytracePlot = [](Model* model, int plotId) { model->RaytracePlot(plotId); };
        calls.popupVariablesDialog = [](Model* model, const MyString& start, MyString& chosen, double** values,
                                        int* rows, int* columns) {
            return model->PopupVariablesDialog(start, chosen, values, rows, columns, 1);
        };
        calls.experimentDirectory = [](Model* model, MyString& folder) { return model->GetExperimentDirectory(folder); };
        calls.createMovieFrom3DPlot = [](Model* model, int plotId) { return model->CreateMovieFrom3DPlot(plotId); };
        calls.logError = [](Model* model, const wchar_t* text) { model->LogError(text); };
        calls.replayClock = [](Model* model) { return model->GetReplayClock(); };
        calls.stopSimulation = [](Model* model) { model->StopSimulation(); };
        calls.playReplay = [](Model* model) { model->ReplayPlay(); };
        calls.nextCamera = [](Model* model, int plotId) { model->D3DPlotNextCamera(plotId); };
        calls.findVariableSizeWhenIdle = [](Model* model, const MyString& name, int* rows, int* columns) {
            Variable* found = model->FindVariableWhenIdle(name, nullptr, nullptr, 0);
            if (!found) return 0;
            *rows = found->rows;
            *columns = found->columns;
            return 1;
        };
        SetSceneDialogModelCalls(calls);
    }
};
const ModelSceneDialogCalls g_modelSceneDialogCalls;

}  // namespace

void Model::OnGLPlotSpecsDialog(WPARAM wParam, LPARAM) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    CreateHiddenGLPlotDialog();
    // The plot travelled as a pointer: it is used only while the model's
    // plot manager still holds it.
    Plot* plot = reinterpret_cast<Plot*>(wParam);
    if (!HoldsPlot(plot) || !plot->AsGLPlot()) return;
    CGLPlotDialog* open = GetGLPlotDialog();
    const HWND window = open ? open->GetSafeHwnd() : nullptr;
    if (window && ::IsWindowVisible(window) && open->GetPlot() == plot) {
        open->SetForegroundWindow();
        return;
    }
    DiscardGLPlotDialog();
    CWnd* desktop = CWnd::GetDesktopWindow();
    auto* dialog = new CGLPlotDialog(this, desktop);
    dialog->SetPlot(plot, nullptr);
    if (!dialog->CreateHidden(desktop)) {
        delete dialog;
        return;
    }
    SetGLPlotDialog(dialog);
    dialog->SetForegroundWindow();
    dialog->ShowWindow(SW_SHOW);
    SetExperimentDirty();
}

void Model::OnCloseGLPlotSpecsDialog(WPARAM, LPARAM lParam) {
    // While the model is cleared its dialogs close whatever the run state.
    SimulationLock lock;
    if (!closingDialogs.load() && !TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
    DiscardGLPlotDialog();
    if (lParam == kCloseWithSceneMoveHandler) DeleteSceneMoveHandler();
}

void Model::DiscardGLPlotDialog() {
    CGLPlotDialog* dialog = nullptr;
    {
        std::lock_guard<std::mutex> guard(animationMutex);
        std::swap(dialog, glPlotDialog);
    }
    if (!dialog) return;
    if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
    delete dialog;
}

bool Model::AnyGLPlotDialog() const {
    std::lock_guard<std::mutex> guard(animationMutex);
    return glPlotDialog != nullptr || sceneMoveHandler != nullptr;
}
