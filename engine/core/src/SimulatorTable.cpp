// The simulator and integration-method tables and the library's own
// operations on a simulator by index.

#include "engine/SimulatorTable.h"

#include <utility>

#include "EngineTables.h"
#include "engine/ContinuousSystem.h"
#include "engine/IntegrationMethodContainers.h"
#include "engine/Simulator.h"
#include "foundation/FaultText.h"

SimulatorHandleTable& Simulators() {
    // Lives until the process ends: simulators still open then are not
    // deleted.
    static SimulatorHandleTable* table = new SimulatorHandleTable;
    return *table;
}

InstalledLock& SimulatorReadLock() {
    static InstalledLock lock;
    return lock;
}

void SetSimulatorReadLock(bool (*acquire)(), void (*release)()) { SimulatorReadLock().Install(acquire, release); }

std::recursive_mutex& EngineTableMutex() {
    return Simulators().GetMutex();
}

std::vector<MethodSlot>& MethodTable() {
    static std::vector<MethodSlot> table;
    return table;
}

namespace {

// A method stops being current for its simulator, then its container goes.
void DeleteMethodContainer(IntMethodContainer* container) {
    IntegrationMethod* method = container->GetIntegrationMethod();
    Simulator* simulator = method ? method->GetSimulator() : nullptr;
    if (simulator && simulator->GetIntegrationMethod() == method) simulator->SetIntegrationMethod(nullptr);
    delete container;
}

void DeleteRetired(SimulatorEntry& entry) {
    for (IntMethodContainer* container : entry.retired)
        DeleteMethodContainer(container);
    entry.retired.clear();
}

} // namespace

SimulatorEntry::SimulatorEntry(std::unique_ptr<Simulator> owned) : simulator(owned.release()) {}

SimulatorEntry::~SimulatorEntry() {
    DeleteRetired(*this);
    delete simulator;
}

void SimulatorHoldHooks::Held(SimulatorEntry& entry) {
    ++entry.users;
}

// An entry that no one holds any more loses its retired methods.
void SimulatorHoldHooks::Released(SimulatorEntry& entry) {
    if (--entry.users == 0) DeleteRetired(entry);
}

SimulatorEntry* FindSimulatorEntry(int index) {
    return Simulators().GetLocked(index);
}

void RetireMethodSlot(MethodSlot& slot) {
    IntMethodContainer* container = slot.container;
    SimulatorEntry* owner = FindSimulatorEntry(slot.owner);
    slot = MethodSlot();
    if (!container) return;
    if (owner && owner->users > 0) {
        try {
            owner->retired.push_back(container);
        } catch (...) {
            // Kept rather than deleted while its simulator may run it.
        }
        return;
    }
    DeleteMethodContainer(container);
}

std::shared_ptr<SimulatorEntry> ClearSimulatorEntry(int index) {
    SimulatorEntry* entry = FindSimulatorEntry(index);
    if (!entry) return nullptr;
    entry->cleared.store(true);
    // Its methods go with it, so that no method is left pointing at it.
    for (MethodSlot& slot : MethodTable())
        if (slot.owner == index) RetireMethodSlot(slot);
    return Simulators().Clear(index);
}

// ---- Holds ----

SimulatorHold::SimulatorHold(SimulatorHandleTable::Hold held) : held(std::move(held)) {}

SimulatorHold::~SimulatorHold() = default;

SimulatorHold::SimulatorHold(SimulatorHold&& other) noexcept = default;

SimulatorHold& SimulatorHold::operator=(SimulatorHold&& other) noexcept = default;

Simulator* SimulatorHold::get() const {
    // Set when the entry is made and kept until its last holder lets go.
    return held ? held->simulator : nullptr;
}

void SimulatorHold::Release() {
    held.Release();
}

SimulatorHold HoldSimulator(int index) {
    return SimulatorHold(Simulators().HoldAt(index));
}

void ReportSimulatorFault(Simulator& simulator) {
    simulator.ReportError(UnknownFaultText(), -1);
}

MethodHold HoldMethodContainer(int index) {
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    std::vector<MethodSlot>& table = MethodTable();
    MethodHold hold;
    if (index < 0 || static_cast<size_t>(index) >= table.size() || !table[static_cast<size_t>(index)].container)
        return hold;
    const MethodSlot& slot = table[static_cast<size_t>(index)];
    hold.owner = HoldSimulator(slot.owner);
    hold.container = slot.container;
    return hold;
}

void SelectCapableIntegrationMethod(int index, int constraints) {
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    SimulatorEntry* entry = FindSimulatorEntry(index);
    if (!entry) return;
    Simulator* simulator = entry->simulator;
    auto capable = [constraints](IntegrationMethod* method) {
        return constraints ? method->SupportsConstraints() != 0 : method->SupportsDependentStates() != 0;
    };
    IntegrationMethod* current = simulator->GetIntegrationMethod();
    if (current && capable(current)) return;
    for (const MethodSlot& slot : MethodTable()) {
        IntegrationMethod* method = slot.container ? slot.container->GetIntegrationMethod() : nullptr;
        if (method && slot.owner == index && capable(method)) {
            simulator->SetIntegrationMethod(method);
            return;
        }
    }
}

void SelectCapableIntegrationMethod(Simulator& simulator, int constraints) {
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    const int index =
        Simulators().FindIndex([&](const SimulatorEntry& entry) { return entry.simulator == &simulator; });
    if (index >= 0) SelectCapableIntegrationMethod(index, constraints);
}

VELTRA_C_EXPORT int CalculateSimulatorOnce(int index, int dynamicPartOnly) {
    SimulatorHold simulator = HoldSimulator(index);
    if (!simulator || !simulator->GetContinuousSystem()) return 0;
    try {
        simulator->GetContinuousSystem()->CalculateModel(dynamicPartOnly);
    } catch (...) {
        simulator->ReportError(UnknownFaultText(), -1);
        simulator->noError = 0;
        return 0;
    }
    return 1;
}

VELTRA_C_EXPORT int CalculateDiscreteSystemOnce(int index, int discreteIndex) {
    SimulatorHold simulator = HoldSimulator(index);
    if (!simulator || !simulator->GetDiscreteSystem(discreteIndex)) return 0;
    return simulator->CalculateDiscreteSystem(discreteIndex);
}

namespace {

// The simulator whose run this thread steps, held from the run's first step
// until a step ends the run, the thread steps another simulator, or the
// simulator is cleared: the steps between take no lock of the tables.
struct SteppedRun {
    int index = -1;
    bool stepping = false; // a step of it is under way
    SimulatorHandleTable::Hold held;
};
thread_local SteppedRun steppedRun;

[[gnu::hot]] int StepKept(SteppedRun& run, Simulator& simulator) {
    run.stepping = true;
    const int result = simulator.OutputStep();
    run.stepping = false;
    if (result != 1) {
        run.index = -1;
        run.held.Release();
    }
    return result;
}

// A step without the kept hold: the first of a run (the hold taken and
// kept), or one made from inside a step on this thread (held for the call).
[[gnu::noinline]] int StepHeld(SteppedRun& run, int index) {
    if (run.stepping) {
        SimulatorHold simulator = HoldSimulator(index);
        return simulator ? simulator->OutputStep() : 0;
    }
    run.index = -1;
    run.held.Release();
    run.held = Simulators().HoldAt(index);
    if (!run.held) return 0;
    run.index = index;
    return StepKept(run, *run.held->simulator);
}

} // namespace

SimulatorHandleTable::Hold TakeSteppedRun() {
    SteppedRun& run = steppedRun;
    // A step under way keeps its simulator until it ends.
    if (run.stepping) return {};
    run.index = -1;
    return std::move(run.held);
}

// A step of a run: the hot path of the C interface (see Simulator.h).
VELTRA_C_EXPORT __attribute__((hot)) int SimulatorStep(int index) {
    SteppedRun& run = steppedRun;
    SimulatorEntry* kept = run.held.get();
    if (run.index != index || !kept || run.stepping || kept->cleared.load(std::memory_order_acquire))
        return StepHeld(run, index);
    return StepKept(run, *kept->simulator);
}

VELTRA_C_EXPORT int SimulatorRunSucceeded(int index) {
    SimulatorHold simulator = HoldSimulator(index);
    return simulator ? simulator->RunSucceeded() : 0;
}

VELTRA_C_EXPORT int SimulatorReleaseTableFiles(int index) {
    SimulatorHold simulator = HoldSimulator(index);
    if (!simulator) return 0;
    simulator->ReleaseTableFiles();
    return 1;
}

VELTRA_C_EXPORT void RequestSimulatorStop(int index) {
    SimulatorHold simulator = HoldSimulator(index);
    // The run's own thread reads the request at its next step and ends the
    // run; nothing else of the simulator is written from here.
    if (simulator) simulator->RequestStop();
}

VELTRA_C_EXPORT double GetSimulatorCurrentTime(int index) {
    SimulatorHold simulator = HoldSimulator(index);
    if (!simulator) return 0.0;
    InstalledLock::Hold read(SimulatorReadLock());
    return simulator->time;
}

VELTRA_C_EXPORT double GetSimulatorStartTime(int index) {
    SimulatorHold simulator = HoldSimulator(index);
    if (!simulator) return 0.0;
    InstalledLock::Hold read(SimulatorReadLock());
    return simulator->startTime;
}

VELTRA_C_EXPORT int SetSimulatorMultipleRunMode(int index, int mode) {
    SimulatorHold simulator = HoldSimulator(index);
    return simulator ? simulator->SetMultipleRunMode(mode) : 0;
}
