// The simulator and integration-method tables and the library's own
// operations on a simulator by index.

#include "engine/SimulatorTable.h"

#include "EngineTables.h"
#include "engine/ContinuousSystem.h"
#include "engine/IntegrationMethodContainers.h"
#include "engine/Simulator.h"

std::recursive_mutex& EngineTableMutex() {
    static std::recursive_mutex mutex; // guards SimulatorTable() and MethodTable()
    return mutex;
}

MyArray<Simulator*>& SimulatorTable() {
    static MyArray<Simulator*> table;
    return table;
}

MyArray<IntMethodContainer*>& MethodTable() {
    static MyArray<IntMethodContainer*> table;
    return table;
}

Simulator* GetSimulatorByIndex(int index) {
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    MyArray<Simulator*>& table = SimulatorTable();
    if (index < 0 || index >= table.GetCount()) return nullptr;
    return table[index];
}

IntMethodContainer* GetMethodContainerByIndex(int index) {
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    MyArray<IntMethodContainer*>& table = MethodTable();
    if (index < 0 || index >= table.GetCount()) return nullptr;
    return table[index];
}

void SelectCapableIntegrationMethod(int index, int constraints) {
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    Simulator* simulator = GetSimulatorByIndex(index);
    if (!simulator) return;
    auto capable = [constraints](IntegrationMethod* method) {
        return constraints ? method->SupportsConstraints() != 0 : method->SupportsDependentStates() != 0;
    };
    IntegrationMethod* current = simulator->GetIntegrationMethod();
    if (current && capable(current)) return;
    MyArray<IntMethodContainer*>& table = MethodTable();
    for (int i = 0; i < table.GetCount(); ++i) {
        IntegrationMethod* method = table[i] ? table[i]->GetIntegrationMethod() : nullptr;
        if (method && method->GetSimulator() == simulator && capable(method)) {
            simulator->SetIntegrationMethod(method);
            return;
        }
    }
}

VELTRA_C_EXPORT int CalculateSimulatorOnce(int index, int dynamicPartOnly) {
    Simulator* simulator = GetSimulatorByIndex(index);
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
    Simulator* simulator = GetSimulatorByIndex(index);
    if (!simulator || !simulator->GetDiscreteSystem(discreteIndex)) return 0;
    return simulator->CalculateDiscreteSystem(discreteIndex);
}

VELTRA_C_EXPORT int SimulatorStep(int index) {
    Simulator* simulator = GetSimulatorByIndex(index);
    if (!simulator) return 0;
    // Not initialised (never, or its last initialisation failed): no step.
    if (simulator->initialEvaluationPending == 1 && simulator->initialising == 1) return 0;
    if (simulator->finishRequest != 1) return simulator->StepToNextOutput();
    return simulator->normalStop ? 2 : 0;
}

VELTRA_C_EXPORT int SimulatorRunSucceeded(int index) {
    Simulator* simulator = GetSimulatorByIndex(index);
    if (!simulator) return 0;
    if (simulator->finishRequest == 1 && !simulator->normalStop) return 0;
    return simulator->noError;
}

VELTRA_C_EXPORT int SimulatorReleaseTableFiles(int index) {
    Simulator* simulator = GetSimulatorByIndex(index);
    if (!simulator) return 0;
    simulator->ReleaseTableFiles();
    return 1;
}

VELTRA_C_EXPORT void RequestSimulatorStop(int index) {
    Simulator* simulator = GetSimulatorByIndex(index);
    if (!simulator || simulator->finishRequest == 1) return;
    simulator->normalStop = 0;
    simulator->finishRequest = 1;
}

VELTRA_C_EXPORT double GetSimulatorCurrentTime(int index) {
    Simulator* simulator = GetSimulatorByIndex(index);
    return simulator ? simulator->time : 0.0;
}

VELTRA_C_EXPORT double GetSimulatorStartTime(int index) {
    Simulator* simulator = GetSimulatorByIndex(index);
    return simulator ? simulator->startTime : 0.0;
}

VELTRA_C_EXPORT int SetSimulatorMultipleRunMode(int index, int mode) {
    Simulator* simulator = GetSimulatorByIndex(index);
    return simulator ? simulator->SetMultipleRunMode(mode) : 0;
}
