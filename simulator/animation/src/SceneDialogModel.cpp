// The table of the model's calls that the 3D plot dialogs use.

#include "animation/SceneDialogModel.h"

#include <mutex>

namespace {

// guards g_sceneDialogModelCalls: filled once at load, read by every dialog
std::mutex g_sceneDialogModelMutex;
SceneDialogModelCalls g_sceneDialogModelCalls;

}  // namespace

void SetSceneDialogModelCalls(const SceneDialogModelCalls& calls) {
    std::lock_guard<std::mutex> guard(g_sceneDialogModelMutex);
    g_sceneDialogModelCalls = calls;
}

const SceneDialogModelCalls& GetSceneDialogModelCalls() {
    std::lock_guard<std::mutex> guard(g_sceneDialogModelMutex);
    return g_sceneDialogModelCalls;
}

SceneDialogLock::SceneDialogLock(Model* model, bool idle, const char* sourceFile, int sourceLine) {
    const SceneDialogModelCalls& calls = GetSceneDialogModelCalls();
    if (!model) return;
    auto take = idle ? calls.lockSimulationWhenIdle : calls.lockSimulation;
    if (take) lock = take(model, sourceFile, sourceLine);
}

void SceneDialogLock::Unlock() {
    if (!lock) return;
    if (auto release = GetSceneDialogModelCalls().unlockSimulation) release(lock);
    lock = nullptr;
}
