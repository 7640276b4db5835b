// The process-wide tables of simulators and integration methods behind the
// engine's C interface, and the library's own access to a simulator by
// index (the model thread, experiments, scripting).
//
// One mutex guards both tables and the user counts of their entries. A call
// that uses a simulator holds it (SimulatorHold) for as long as it uses it;
// clearing a simulator or a method empties its slot at once, so that new
// callers find it cleared, and the object goes when its last holder lets go.
// A method belongs to its simulator: while a simulator is held, its cleared
// methods stay (a cleared current method stays current) until the last
// holder lets go.
#pragma once

#include <mutex>
#include <vector>

#include "foundation/HandleTable.h"
#include "platform/export.h"

class IntMethodContainer;
class MethodHold;
class Simulator;
struct SimulatorEntry;

VELTRA_EXPORT MethodHold HoldMethodContainer(int index);

// Counts the holds of a simulator (under the tables' lock): its retired
// methods go when the count falls to 0.
struct SimulatorHoldHooks {
    static void Held(SimulatorEntry& entry);
    static void Released(SimulatorEntry& entry);
};

// The simulator table; a simulator index never names another simulator
// (new ones are appended) until ClearAllSimulators starts over at 0.
using SimulatorHandleTable = HandleTable<SimulatorEntry, std::recursive_mutex, SimulatorHoldHooks>;

// The tables' lock: the simulator table's own mutex, which also guards the
// method table and the entries' user counts and retired methods (see above).
std::recursive_mutex& EngineTableMutex();

// A simulator kept for its holder: while any hold of it lives, neither the
// simulator nor its methods are deleted. Empty for a cleared or invalid slot.
class VELTRA_EXPORT SimulatorHold {
public:
    SimulatorHold() = default;
    ~SimulatorHold();
    SimulatorHold(SimulatorHold&& other) noexcept;
    SimulatorHold& operator=(SimulatorHold&& other) noexcept;
    SimulatorHold(const SimulatorHold&) = delete;
    SimulatorHold& operator=(const SimulatorHold&) = delete;

    Simulator* get() const;
    Simulator* operator->() const { return get(); }
    Simulator& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Lets go of the simulator (deleting it when it was cleared and this
    // was its last holder); the hold is empty after.
    void Release();

private:
    friend SimulatorHold HoldSimulator(int index);
    explicit SimulatorHold(SimulatorHandleTable::Hold held);
    SimulatorHandleTable::Hold held;
};

// The simulator of an index, held; empty for an index out of range or a
// cleared slot.
VELTRA_EXPORT SimulatorHold HoldSimulator(int index);

// Reports a fault that a call on the simulator threw without a text of its
// own (the unknown-fault text).
VELTRA_EXPORT void ReportSimulatorFault(Simulator& simulator);

// Runs fn on the simulator of an index, held for the whole call: `failure`
// for an index out of range or a cleared slot, and when fn throws (the
// simulator reports the fault). The exports by index and the library's own
// callers (the model thread) reach a simulator through it.
template <class Result, class Fn> Result WithSimulator(int index, Result failure, Fn&& fn) {
    SimulatorHold simulator = HoldSimulator(index);
    if (!simulator) return failure;
    try {
        return fn(*simulator);
    } catch (...) {
        ReportSimulatorFault(*simulator);
    }
    return failure;
}

template <class Fn> void WithSimulator(int index, Fn&& fn) {
    WithSimulator(index, 0, [&](Simulator& simulator) {
        fn(simulator);
        return 0;
    });
}

// A method's container with its simulator held (which keeps the method).
class MethodHold {
public:
    MethodHold() = default;
    IntMethodContainer* get() const { return container; }
    IntMethodContainer* operator->() const { return container; }
    explicit operator bool() const { return container != nullptr; }
    Simulator* GetSimulator() const { return owner.get(); }

private:
    friend MethodHold HoldMethodContainer(int index);
    SimulatorHold owner;
    IntMethodContainer* container = nullptr;
};

// The container of a method index, held; empty when invalid or cleared.
// Visible outside the library, as the run properties' tests reach the
// containers' pages through it.
VELTRA_EXPORT MethodHold HoldMethodContainer(int index);

// The containers of a held simulator's methods, in the method table's
// order (a held simulator keeps them, also those cleared meanwhile).
std::vector<IntMethodContainer*> MethodContainersOf(const Simulator& simulator);

// Model-thread operations by simulator index; each answers 0 (or does
// nothing) for an invalid index. They are visible outside the library so
// that a stand-in of the model thread (the test host) can step a simulator.
VELTRA_C_EXPORT int CalculateSimulatorOnce(int index, int dynamicPartOnly);
VELTRA_C_EXPORT int CalculateDiscreteSystemOnce(int index, int discreteIndex);
// 1 while the run goes on, 2 when it finished, 0 after an error or a stop.
VELTRA_C_EXPORT int SimulatorStep(int index);
VELTRA_C_EXPORT int SimulatorRunSucceeded(int index);
VELTRA_C_EXPORT int SimulatorReleaseTableFiles(int index);
// Asks the simulator's run to stop at its next step (from any thread); the
// run then ends without the normal-stop mark.
VELTRA_C_EXPORT void RequestSimulatorStop(int index);
// The run's times as other threads read them: GetSimulatorCurrentTime,
// GetSimulatorStartTime, GetStartTime and GetFinishTime hold the read lock
// (below) while they read, so a host polling a running model sees the time
// of a step the run has completed and a finish time that a continuation
// has set or put back whole, never a value in the middle of a step.
VELTRA_C_EXPORT double GetSimulatorCurrentTime(int index);
VELTRA_C_EXPORT double GetSimulatorStartTime(int index);
// Installs the lock under which the run's thread changes the run's times:
// the library that runs models installs its simulation lock when it is
// loaded. When `acquire` gives up (its own time-out), the value is read as
// it stands. Without a lock the times are read unguarded.
void SetSimulatorReadLock(bool (*acquire)(), void (*release)());
VELTRA_C_EXPORT int SetSimulatorMultipleRunMode(int index, int mode);
// The first method of the table that belongs to the simulator and supports
// constraints (or dependent states) becomes current, unless the current one
// already does.
void SelectCapableIntegrationMethod(int index, int constraints);
// The same for a simulator held by its caller (nothing when its slot was
// cleared meanwhile).
void SelectCapableIntegrationMethod(Simulator& simulator, int constraints);
