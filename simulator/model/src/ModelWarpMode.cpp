// A model's warp (native code) and fast mode, the simulator's instruction
// cache and the plot update interval.

#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "model/Model.h"

// Reads and switches a model's warp setting, and has its simulator cache or restore instructions
// or copy its states to the initial values. The calls that change the simulator first need the
// simulation lock from TryLockWhenIdle; if that fails they return 0 and change nothing, otherwise
// 1. The two getters take no lock here.
int Model::GetInWarpMode() const {
    return WithSimulator(0, [](Simulator& simulator) { return static_cast<int>(simulator.warp); });
}

int Model::SetWarpMode(int warp) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    WithSimulator([&](Simulator& simulator) { simulator.SetWarpCode(warp); });
    return 1;
}

int Model::SetFastMode(int fast) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    warpMode.store(fast);
    WithSimulator([&](Simulator& simulator) { simulator.SetWarpCode(fast); });
    return 1;
}

// Refreshes warpMode from the simulator's own flag before answering, so the result follows what
// SetWarpCode left there and not the number last given to SetFastMode.
int Model::GetFastMode() {
    WithSimulator([&](Simulator& simulator) { warpMode.store(static_cast<int>(simulator.warp)); });
    return warpMode.load();
}

int Model::CacheInstructions() {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    WithSimulator([](Simulator& simulator) { simulator.CacheInstructions(); });
    return 1;
}

int Model::RestoreInstructions() {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    WithSimulator([](Simulator& simulator) { simulator.RestoreInstructions(); });
    return 1;
}

int Model::CopyStatesToInitials() {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    WithSimulator([](Simulator& simulator) { simulator.CondsToInitialValues(); });
    return 1;
}
