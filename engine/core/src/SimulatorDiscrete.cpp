// The simulator's discrete systems: creation by name, the cache that keeps
// them across a rebuild of the model, and access by discrete index.

#include "engine/DiscreteSystem.h"
#include "engine/Simulator.h"

// Hands out table slots, whose positions are the discrete indices used by the accessors below. A
// rebuild first copies the table into the cache, so both hold the same pointers; a system deleted
// from the table meanwhile lives on in the cache. Asking for its name here takes it out of the
// cache and puts the same object back in the first empty slot, or at the end. Without a cached
// match a new system is created.
int Simulator::FindOrCreateDiscreteSystem(const wchar_t* name, int eventDriven) {
    DiscreteSystem* remembered = nullptr;
    for (int i = 0; i < discreteCache.GetCount(); ++i) {
        DiscreteSystem* cached = discreteCache[i];
        if (!cached || !MyStringEqualsWide(*cached->GetName(), name)) continue;
        cached->eventDriven = eventDriven;
        // Clearing the entry leaves the table as the system's only holder and lets each cached
        // system be claimed once; a second request for the same name does not find this entry
        // again.
        discreteCache[i] = nullptr;
        int inTable = discreteSystems.Find(cached);
        // The system was not deleted from the table since the transfer, so it keeps its index.
        if (inTable >= 0) return inTable;
        remembered = cached;
        break;
    }
    for (int i = 0; i < discreteSystems.GetCount(); ++i) {
        if (discreteSystems[i]) continue;
        discreteSystems[i] = remembered ? remembered : new DiscreteSystem(this, name, eventDriven);
        return i;
    }
    DiscreteSystem* system = remembered ? remembered : new DiscreteSystem(this, name, eventDriven);
    int index = discreteSystems.Add(system);
    if (index < 0 && !remembered) delete system;
    return index;
}

void Simulator::DeleteDiscreteSystem(int discreteIndex) {
    DiscreteSystem* system = GetDiscreteSystem(discreteIndex);
    if (!system) return;
    // A system that the cache still holds must survive for a later request by name, so only its
    // slot is given up.
    if (discreteCache.Find(system) < 0) delete system;
    // The slot is emptied, not removed, so the indices of the other systems stay valid: deleting
    // index 1 of three leaves the third at index 2.
    discreteSystems[discreteIndex] = nullptr;
    int ordered = orderedDiscreteSystems.Find(system);
    if (ordered >= 0) orderedDiscreteSystems.RemoveAt(ordered);
}

void Simulator::TransferDiscreteSystemsToCache() {
    // With an empty table the cache is left as it is, so a second transfer before any system is
    // claimed does not lose the remembered ones.
    if (GetNrDiscreteSystems() == 0) return;
    for (int i = 0; i < discreteCache.GetCount(); ++i) {
        DiscreteSystem* cached = discreteCache[i];
        // An entry missing from the table was not claimed since the last transfer and is held by
        // the cache alone, so it is freed before the list is cleared. Entries also in the table
        // come back with the append.
        if (cached && discreteSystems.Find(cached) < 0) delete cached;
    }
    discreteCache.RemoveAll();
    discreteCache.AppendArray(discreteSystems);
}

int Simulator::GetNrDiscreteSystems() const {
    int n = 0;
    for (int i = 0; i < discreteSystems.GetCount(); ++i) {
        if (discreteSystems[i]) ++n;
    }
    return n;
}

void Simulator::DeleteUnusedDiscreteSystems() {
    for (int i = 0; i < discreteSystems.GetCount(); ++i) {
        DiscreteSystem* system = discreteSystems[i];
        // Deletion keeps the table's length, so the loop can go on without skipping a slot.
        if (system && !system->HasInstructions()) DeleteDiscreteSystem(i);
    }
}

// Copies the interval of the other system with the highest index, so a new system follows its
// latest neighbour; lastSampleTime serves when there is no other.
void Simulator::SetDefaultSampleTime(DiscreteSystem* system) {
    if (!system) return;
    for (int i = discreteSystems.GetCount() - 1; i >= 0; --i) {
        DiscreteSystem* other = discreteSystems[i];
        if (other && other != system) {
            system->SetTimeInterval(*other->GetTimeInterval());
            return;
        }
    }
    system->SetTimeInterval(lastSampleTime);
}

DiscreteSystem* Simulator::GetDiscreteSystem(int discreteIndex) const {
    // Callers must still expect null for an index in range, since deleted systems leave empty
    // slots.
    if (discreteIndex < 0 || discreteIndex >= discreteSystems.GetCount()) return nullptr;
    return discreteSystems[discreteIndex];
}

int Simulator::AllocateDiscreteStatesAndRates(int discreteIndex, int count) {
    DiscreteSystem* system = GetDiscreteSystem(discreteIndex);
    return system ? system->AllocateStates(count) : 0;
}

void Simulator::TriggerDiscreteSystem(int discreteIndex) {
    DiscreteSystem* system = GetDiscreteSystem(discreteIndex);
    if (system) system->Trigger();
}

int Simulator::CalculateDiscreteSystem(int discreteIndex) {
    DiscreteSystem* system = GetDiscreteSystem(discreteIndex);
    if (!system) return 0;
    // The 0 passed to Guarded is its result on failure, so callers cannot tell a failed
    // calculation from a missing system.
    return Guarded(0, [system] {
        system->CalculateAll();
        return 1;
    });
}

double* Simulator::GetDiscreteStates(int discreteIndex) const {
    DiscreteSystem* system = GetDiscreteSystem(discreteIndex);
    return system ? system->GetStateVector() : nullptr;
}

double* Simulator::GetDiscreteRates(int discreteIndex) const {
    DiscreteSystem* system = GetDiscreteSystem(discreteIndex);
    return system ? system->GetRateVector() : nullptr;
}

double* Simulator::GetInitialDiscreteStates(int discreteIndex) const {
    DiscreteSystem* system = GetDiscreteSystem(discreteIndex);
    return system ? system->GetInitialValueVector() : nullptr;
}

int Simulator::GetNrOfDiscreteStates(int discreteIndex) const {
    DiscreteSystem* system = GetDiscreteSystem(discreteIndex);
    return system ? system->GetWorkingLength() : 0;
}

double* Simulator::GetSampleTime(int discreteIndex) const {
    DiscreteSystem* system = GetDiscreteSystem(discreteIndex);
    return system ? system->GetTimeInterval() : nullptr;
}
