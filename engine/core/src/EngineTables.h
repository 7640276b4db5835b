// The two tables themselves and their entries; used under
// EngineTableMutex().
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "engine/SimulatorTable.h"
#include "foundation/InstalledLock.h"

class IntMethodContainer;
class Simulator;

// A simulator's slot. The entry lives while the slot or a hold refers to it
// and deletes its simulator when it goes.
struct SimulatorEntry {
    explicit SimulatorEntry(std::unique_ptr<Simulator> simulator);
    ~SimulatorEntry();
    SimulatorEntry(const SimulatorEntry&) = delete;
    SimulatorEntry& operator=(const SimulatorEntry&) = delete;

    Simulator* simulator = nullptr; // owned
    int users = 0;                  // the holds that use it now (SimulatorHoldHooks)
    // Set when its slot is emptied: a hold kept over several calls (the
    // stepped run of a thread) lets go of it then.
    std::atomic<bool> cleared{false};
    // Its method containers cleared while it was held: deleted (and
    // detached when current) when the last holder lets go.
    std::vector<IntMethodContainer*> retired;
};

// A method's slot; empty (null container, no owner) once cleared.
struct MethodSlot {
    IntMethodContainer* container = nullptr; // owned
    int owner = -1;                          // the index of its simulator
};

SimulatorHandleTable& Simulators();
std::vector<MethodSlot>& MethodTable();
// The lock under which other threads read a simulator's run times
// (SetSimulatorReadLock).
InstalledLock& SimulatorReadLock();

// The entry of a live slot; null for an invalid index or a cleared slot.
SimulatorEntry* FindSimulatorEntry(int index);
// Takes the hold that the calling thread keeps on the simulator whose run
// it steps (SimulatorStep), for the caller to let go of outside the lock:
// a clear on that thread then finds the simulator unheld, as between steps.
SimulatorHandleTable::Hold TakeSteppedRun();
// Empties a method slot: its container is deleted now, or by the last holder
// of its simulator while the simulator is held.
void RetireMethodSlot(MethodSlot& slot);
// Takes a simulator out of its slot and retires its methods; answers the
// entry taken out (null for an empty slot), for the caller to let go of
// outside the lock: the simulator goes with the last reference.
std::shared_ptr<SimulatorEntry> ClearSimulatorEntry(int index);
