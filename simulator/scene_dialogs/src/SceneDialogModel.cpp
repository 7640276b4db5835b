// The table of the model's calls that the 3D plot dialogs use, filled with
// the model's own members.

#include "model/ModelWindows.h"
#include "scene_dialogs/SceneDialogModel.h"

#include <mutex>

#include "model/Model.h"
#include "model/SimulationLock.h"
#include "model/Variable.h"

namespace {

// Gives the 3D plot dialogs one replaceable table of calls into the model. The table starts with
// small forwarding functions to the model's own members, and a setter can swap the whole table, as
// tests do. A mutex guards both the swap and the getter. SceneDialogLock takes and releases the
// simulation lock through the table, testing an entry before it calls it, so a table without lock
// entries simply locks nothing.
SceneDialogModelCalls ModelMemberCalls() {
    SceneDialogModelCalls calls;
    calls.lockSimulation = [](Model* model, const char* file, int line) { return model->LockSimulation(file, line); };
    calls.lockSimulationWhenIdle = [](Model* model, const char* file, int line) {
        return model->LockSimulationWhenIdle(file, line);
    };
    // Unlocking is a static member and needs no model, so SceneDialogLock has to keep nothing but
    // the lock for its release.
    calls.unlockSimulation = [](SimulationLock* lock) { Model::UnlockSimulation(lock); };
    calls.drawPlotObject = [](Model* model, Plot* plot) { model->Animations().DrawPlotObject(plot); };
    calls.setSelectedGLObject = [](Model* model, GLBasicObject* object) { model->Animations().SetSelectedGLObject(object); };
    calls.getSelectedGLObject = [](Model* model) { return model->Animations().GetSelectedGLObject(); };
    calls.plotManagerHandle = [](Model* model) { return model->GetPlotManagerIndex(); };
    calls.raytracePlot = [](Model* model, int plotId) { model->Animations().RaytracePlot(plotId); };
    calls.popupVariablesDialog = [](Model* model, const MyString& start, MyString& chosen, double** values, int* rows,
                                    int* columns) {
        return model->Windows().PopupVariablesDialog(start, chosen, values, rows, columns, 1);
    };
    calls.experimentDirectory = [](Model* model, MyString& folder) { return model->GetExperimentDirectory(folder); };
    calls.createMovieFrom3DPlot = [](Model* model, int plotId) { return model->Animations().CreateMovieFrom3DPlot(plotId); };
    calls.logError = [](Model* model, const wchar_t* text) { model->GetLog().LogError(text); };
    calls.replayClock = [](Model* model) { return model->Replay().GetClock(); };
    calls.stopSimulation = [](Model* model) { model->StopSimulation(); };
    calls.playReplay = [](Model* model) { model->Replay().Play(); };
    calls.nextCamera = [](Model* model, int plotId) { model->Animations().D3DPlotNextCamera(plotId); };
    calls.findVariableSizeWhenIdle = [](Model* model, const MyString& name, int* rows, int* columns) {
        Variable* found = model->Variables().FindVariableWhenIdle(name, nullptr, nullptr, 0);
        // On an unknown name the result is 0 and rows and columns keep what the caller put there.
        // On success both pointers are written without a test, so neither may be null.
        if (!found) return 0;
        *rows = found->rows;
        *columns = found->columns;
        return 1;
    };
    return calls;
}

// guards g_sceneDialogModelCalls: read by every dialog, replaced by tests
std::mutex g_sceneDialogModelMutex;
// It stands after its mutex and is filled during static initialisation, so the model's own members
// are in force until a setter call.
SceneDialogModelCalls g_sceneDialogModelCalls = ModelMemberCalls();

}  // namespace

void SetSceneDialogModelCalls(const SceneDialogModelCalls& calls) {
    std::lock_guard<std::mutex> guard(g_sceneDialogModelMutex);
    // The table is replaced as a whole, not merged: an entry left empty in the new table is empty
    // from then on.
    g_sceneDialogModelCalls = calls;
}

const SceneDialogModelCalls& GetSceneDialogModelCalls() {
    std::lock_guard<std::mutex> guard(g_sceneDialogModelMutex);
    return g_sceneDialogModelCalls;
}

SceneDialogLock::SceneDialogLock(Model* model, bool idle, const char* sourceFile, int sourceLine) {
    const SceneDialogModelCalls& calls = GetSceneDialogModelCalls();
    if (!model) return;
    // The idle flag picks the entry; the source file and line are passed on unchanged with either
    // one.
    auto take = idle ? calls.lockSimulationWhenIdle : calls.lockSimulation;
    if (take) lock = take(model, sourceFile, sourceLine);
}

void SceneDialogLock::Unlock() {
    if (!lock) return;
    // The release entry is looked up now, not when the lock was taken, so the table must not be
    // swapped while a lock is held.
    if (auto release = GetSceneDialogModelCalls().unlockSimulation) release(lock);
    // Clearing the pointer makes a second Unlock do nothing.
    lock = nullptr;
}
