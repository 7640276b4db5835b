// A model's warp (native code) and fast mode, the simulator's instruction
// cache and the plot update interval.

#include "engine/EngineExports.h"
#include "engine/SimulatorTable.h"
#include "model/Model.h"

int Model::GetInWarpMode() const {
    const int sim = simulatorIndex.load();
    return sim >= 0 ? ::GetWarpCode(sim) : 0;
}

int Model::SetWarpMode(int warp) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    const int sim = simulatorIndex.load();
    if (sim >= 0) ::SetWarpCode(sim, warp);
    return 1;
}

int Model::SetFastMode(int fast) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    warpMode.store(fast);
    const int sim = simulatorIndex.load();
    if (sim >= 0) ::SetWarpCode(sim, fast);
    return 1;
}

int Model::GetFastMode() {
    const int sim = simulatorIndex.load();
    if (HoldSimulator(sim)) warpMode.store(::GetWarpCode(sim));
    return warpMode.load();
}

int Model::CacheInstructions() {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    ::EngineCacheInstructions(simulatorIndex.load());
    return 1;
}

int Model::RestoreInstructions() {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    ::EngineRestoreInstructions(simulatorIndex.load());
    return 1;
}

int Model::CopyStatesToInitials() {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    ::CondsToInitialValues(simulatorIndex.load());
    return 1;
}

int Model::SetUpdateAfterNPoints(int n) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    updateAfterNPoints.store(n);
    return 1;
}
