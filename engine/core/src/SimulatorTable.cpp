// The simulator and integration-method tables and the library's own
// operations on a simulator by index.

#include "engine/SimulatorTable.h"

#include <utility>

#include "EngineTables.h"
#include "engine/ContinuousSystem.h"
#include "engine/IntegrationMethodContainers.h"
#include "engine/Simulator.h"

std::recursive_mutex& EngineTableMutex() {
    // Guards SimulatorTable(), MethodTable() and the entries' user counts
    // and retired methods.
    static std::recursive_mutex mutex;
    return mutex;
}

std::vector<SimulatorEntry*>& SimulatorTable() {
    static std::vector<SimulatorEntry*> table;
    return table;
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

// An entry that no one holds loses its retired methods, and a cleared one
// goes: its simulator is answered for deletion outside the lock.
Simulator* SettleEntry(SimulatorEntry* entry) {
    if (entry->users > 0) return nullptr;
    for (IntMethodContainer* container : entry->retired)
        DeleteMethodContainer(container);
    entry->retired.clear();
    if (!entry->cleared) return nullptr;
    Simulator* simulator = entry->simulator;
    delete entry;
    return simulator;
}

} // namespace

SimulatorEntry* FindSimulatorEntry(int index) {
    std::vector<SimulatorEntry*>& table = SimulatorTable();
    if (index < 0 || static_cast<size_t>(index) >= table.size()) return nullptr;
    SimulatorEntry* entry = table[static_cast<size_t>(index)];
    return entry && !entry->cleared ? entry : nullptr;
}

void RetireMethodSlot(MethodSlot& slot) {
    IntMethodContainer* container = slot.container;
    SimulatorEntry* owner = slot.owner;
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

Simulator* ClearSimulatorEntry(int index) {
    SimulatorEntry* entry = FindSimulatorEntry(index);
    if (!entry) return nullptr;
    // Its methods go with it, so that no method is left pointing at it.
    for (MethodSlot& slot : MethodTable())
        if (slot.owner == entry) RetireMethodSlot(slot);
    SimulatorTable()[static_cast<size_t>(index)] = nullptr;
    entry->cleared = true;
    return SettleEntry(entry);
}

// ---- Holds ----

SimulatorHold::SimulatorHold(SimulatorEntry* entry) : entry(entry) {
    if (entry) ++entry->users;
}

SimulatorHold::~SimulatorHold() {
    Release();
}

SimulatorHold::SimulatorHold(SimulatorHold&& other) noexcept : entry(std::exchange(other.entry, nullptr)) {}

SimulatorHold& SimulatorHold::operator=(SimulatorHold&& other) noexcept {
    if (this != &other) {
        Release();
        entry = std::exchange(other.entry, nullptr);
    }
    return *this;
}

Simulator* SimulatorHold::get() const {
    // Set when the entry is made and kept until its last holder lets go.
    return entry ? entry->simulator : nullptr;
}

void SimulatorHold::Release() {
    if (!entry) return;
    Simulator* doomed = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
        --entry->users;
        doomed = SettleEntry(entry);
        entry = nullptr;
    }
    delete doomed;
}

SimulatorHold HoldSimulator(int index) {
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    return SimulatorHold(FindSimulatorEntry(index));
}

MethodHold HoldMethodContainer(int index) {
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    std::vector<MethodSlot>& table = MethodTable();
    MethodHold hold;
    if (index < 0 || static_cast<size_t>(index) >= table.size() || !table[static_cast<size_t>(index)].container)
        return hold;
    const MethodSlot& slot = table[static_cast<size_t>(index)];
    hold.owner = SimulatorHold(slot.owner);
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
        if (method && slot.owner == entry && capable(method)) {
            simulator->SetIntegrationMethod(method);
            return;
        }
    }
}

VELTRA_C_EXPORT int CalculateSimulatorOnce(int index, int dynamicPartOnly) {
    SimulatorHold simulator = HoldSimulator(index);
    if (!simulator || !simulator->GetContinuousSystem()) return 0;
    try {
        simulator->GetContinuousSystem()->CalculateModel(dynamicPartOnly);
    } catch (...) {
        simulator->ReportError(L"Exception Raised: Unknown exception", -1);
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

VELTRA_C_EXPORT int SimulatorStep(int index) {
    SimulatorHold simulator = HoldSimulator(index);
    if (!simulator) return 0;
    // Not initialised (never, or its last initialisation failed): no step.
    if (simulator->initialEvaluationPending == 1 && simulator->initialising == 1) return 0;
    if (simulator->finishRequest != 1) return simulator->StepToNextOutput();
    return simulator->normalStop ? 2 : 0;
}

VELTRA_C_EXPORT int SimulatorRunSucceeded(int index) {
    SimulatorHold simulator = HoldSimulator(index);
    if (!simulator) return 0;
    if (simulator->finishRequest == 1 && !simulator->normalStop) return 0;
    return simulator->noError;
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
    return simulator ? simulator->time : 0.0;
}

VELTRA_C_EXPORT double GetSimulatorStartTime(int index) {
    SimulatorHold simulator = HoldSimulator(index);
    return simulator ? simulator->startTime : 0.0;
}

VELTRA_C_EXPORT int SetSimulatorMultipleRunMode(int index, int mode) {
    SimulatorHold simulator = HoldSimulator(index);
    return simulator ? simulator->SetMultipleRunMode(mode) : 0;
}
