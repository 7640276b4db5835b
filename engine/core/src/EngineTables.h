// The two tables themselves and their entries; used under
// EngineTableMutex().
#pragma once

#include <vector>

class IntMethodContainer;
class Simulator;

// A simulator's slot. The entry lives while the slot or a hold refers to it.
struct SimulatorEntry {
    Simulator* simulator = nullptr; // owned
    int users = 0;                  // the holds that use it now
    bool cleared = false;           // no longer in the table: deleted by the last holder
    // Its method containers cleared while it was held: deleted (and
    // detached when current) when the last holder lets go.
    std::vector<IntMethodContainer*> retired;
};

// A method's slot; empty (null container) once cleared.
struct MethodSlot {
    IntMethodContainer* container = nullptr; // owned
    SimulatorEntry* owner = nullptr;
};

std::vector<SimulatorEntry*>& SimulatorTable();
std::vector<MethodSlot>& MethodTable();

// The entry of a live slot; null for an invalid index or a cleared slot.
SimulatorEntry* FindSimulatorEntry(int index);
// Empties a method slot: its container is deleted now, or by the last holder
// of its simulator while the simulator is held.
void RetireMethodSlot(MethodSlot& slot);
// Takes a simulator out of its slot and retires its methods. Answers the
// simulator when no one holds it, for the caller to delete (outside the
// lock); null when the last holder deletes it, or for an empty slot.
Simulator* ClearSimulatorEntry(int index);
