// The C interface over the integration-method table: one create and one
// create-select-and-return function per method class, selection, query,
// deletion and the loading of a run-specification file.
//
// A method belongs to the simulator it was created for. Deleting a method
// detaches it from that simulator when it is current there, and a method is
// only ever made current for its own simulator.

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "EngineTables.h"
#include "RunSpecFiles.h"
#include "engine/EngineExports.h"
#include "engine/EulerMethod.h"
#include "engine/IntegrationMethodContainers.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "engine/VariableStepMethods.h"

#include "engine/AdamsBashforth2Method.h"
#include "engine/BackwardEulerMethod.h"
#include "engine/GeneralizedAdamsMoultonMethod.h"
#include "engine/RungeKuttaMethods.h"

namespace {

// The methods in the table that belong to a simulator.
size_t MethodCountOf(int owner) {
    size_t count = 0;
    for (const MethodSlot& slot : MethodTable())
        if (slot.container && slot.owner == owner) ++count;
    return count;
}

// Creates the container of a method class for a simulator and appends it;
// the new method index, -1 for an invalid simulator or a full table.
template <class Method> int CreateMethod(int simulatorIndex, Method** created) {
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    SimulatorEntry* owner = FindSimulatorEntry(simulatorIndex);
    if (!owner) return -1;
    std::vector<MethodSlot>& table = MethodTable();
    if (table.size() >= static_cast<size_t>(INT_MAX)) return -1;
    try {
        auto container = std::make_unique<MethodContainer<Method>>(owner->simulator);
        // Room for it among the retired first, so that clearing it while its
        // simulator is held never needs memory.
        owner->retired.reserve(owner->retired.size() + MethodCountOf(simulatorIndex) + 1);
        table.push_back(MethodSlot{container.get(), simulatorIndex});
        if (created) *created = container->GetMethod();
        container.release();
    } catch (...) {
        return -1;
    }
    return static_cast<int>(table.size() - 1);
}

template <class Method> int Create(int simulatorIndex) {
    return CreateMethod<Method>(simulatorIndex, nullptr);
}

// A method whose append failed is deleted, so null is answered then too.
template <class Method> Method* CreateGetAndSet(int simulatorIndex) {
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    Method* method = nullptr;
    const int index = CreateMethod<Method>(simulatorIndex, &method);
    if (index < 0) return nullptr;
    SetIntegrationMethod(simulatorIndex, index);
    return method;
}

} // namespace

#define VELTRA_METHOD_EXPORTS(Class, CreateName, CreateGetAndSetName)                                        \
    VELTRA_C_EXPORT int CreateName(int simulator) {                                                          \
        return Create<Class>(simulator);                                                                     \
    }                                                                                                        \
    VELTRA_C_EXPORT Class* CreateGetAndSetName(int simulator) {                                              \
        return CreateGetAndSet<Class>(simulator);                                                            \
    }

VELTRA_METHOD_EXPORTS(EulerMethod, CreateEulerMethod, CreateGetAndSetEulerMethod)
VELTRA_METHOD_EXPORTS(RungeKutta8, CreateRungeKutta8, CreateGetAndSetRungeKutta8)
VELTRA_METHOD_EXPORTS(RungeKuttaFehlberg, CreateRungeKuttaFehlberg, CreateGetAndSetRungeFehlberg)
VELTRA_METHOD_EXPORTS(VodeAdams, CreateVodeAdams, CreateGetAndSetVodeAdams)
VELTRA_METHOD_EXPORTS(BDFMethod, CreateBDFMethod, CreateGetAndSetBDFMethod)
VELTRA_METHOD_EXPORTS(MeBDFiMethod, CreateMeBDFiMethod, CreateGetAndSetMeBDFiMethod)

VELTRA_METHOD_EXPORTS(RungeKutta2, CreateRungeKutta2, CreateGetAndSetRungeKutta2)
VELTRA_METHOD_EXPORTS(RungeKutta4, CreateRungeKutta4, CreateGetAndSetRungeKutta4)
VELTRA_METHOD_EXPORTS(AdamsBashforth2, CreateAdamsBashforth2, CreateGetAndSetAdamsBashforth2)
VELTRA_METHOD_EXPORTS(GeneralizedAdamsMoulton, CreateGeneralizedAdamsMoulton,
                      CreateGetAndSetGeneralizedAdamsMoulton)
VELTRA_METHOD_EXPORTS(BackwardEuler, CreateBackwardEulerMethod, CreateGetAndSetBackwardEulerMethod)

// The second name of the backward-Euler creation.
VELTRA_C_EXPORT int CreateBackwardEuler(int simulator) {
    return Create<BackwardEuler>(simulator);
}

#undef VELTRA_METHOD_EXPORTS

VELTRA_C_EXPORT void SetIntegrationMethod(int simulatorIndex, int methodIndex) {
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    SimulatorEntry* owner = FindSimulatorEntry(simulatorIndex);
    MethodHold container = HoldMethodContainer(methodIndex);
    if (!owner || !container || container.GetSimulator() != owner->simulator) return;
    if (IntegrationMethod* method = container->GetIntegrationMethod()) owner->simulator->SetIntegrationMethod(method);
}

std::vector<IntMethodContainer*> MethodContainersOf(const Simulator& simulator) {
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    std::vector<IntMethodContainer*> containers;
    for (const MethodSlot& slot : MethodTable()) {
        IntegrationMethod* method = slot.container ? slot.container->GetIntegrationMethod() : nullptr;
        if (method && method->GetSimulator() == &simulator) containers.push_back(slot.container);
    }
    return containers;
}

VELTRA_C_EXPORT IntegrationMethod* GetIntegrationMethod(int methodIndex) {
    MethodHold container = HoldMethodContainer(methodIndex);
    return container ? container->GetIntegrationMethod() : nullptr;
}

VELTRA_C_EXPORT const wchar_t* GetIntegrationMethodName(int simulatorIndex) {
    // The text of this thread's last call: each calling thread has its own,
    // valid until that thread calls again.
    thread_local std::wstring name;
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    SimulatorEntry* entry = FindSimulatorEntry(simulatorIndex);
    if (!entry) return nullptr;
    IntegrationMethod* method = entry->simulator->GetIntegrationMethod();
    const wchar_t* display = method ? method->GetDisplayName() : nullptr;
    try {
        // Room for any display name, so that the text keeps its address.
        if (name.capacity() < 256) name.reserve(256);
        name.assign(display ? display : L"");
    } catch (...) {
        name.clear();
    }
    return name.c_str();
}

VELTRA_C_EXPORT void ClearIntegrationMethod(int methodIndex) {
    // The method of a run this thread steps is deleted now, not at the run's end.
    const SimulatorHandleTable::Hold stepped = TakeSteppedRun(); // let go of after the lock
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    std::vector<MethodSlot>& table = MethodTable();
    if (methodIndex < 0 || static_cast<size_t>(methodIndex) >= table.size()) return;
    RetireMethodSlot(table[static_cast<size_t>(methodIndex)]);
}

VELTRA_C_EXPORT void ClearIntegrationMethodsWithSimulator(int simulatorIndex) {
    // The method of a run this thread steps is deleted now, not at the run's end.
    const SimulatorHandleTable::Hold stepped = TakeSteppedRun(); // let go of after the lock
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    if (!FindSimulatorEntry(simulatorIndex)) return;
    for (MethodSlot& slot : MethodTable())
        if (slot.owner == simulatorIndex) RetireMethodSlot(slot);
}

VELTRA_C_EXPORT void ClearAllIntegrationMethods(void) {
    // The method of a run this thread steps is deleted now, not at the run's end.
    const SimulatorHandleTable::Hold stepped = TakeSteppedRun(); // let go of after the lock
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    std::vector<MethodSlot>& table = MethodTable();
    for (MethodSlot& slot : table)
        RetireMethodSlot(slot);
    table.clear();
}

VELTRA_C_EXPORT int LoadRunSpecs(int simulatorIndex, const wchar_t* fileName) {
    // The simulator held keeps its methods for the whole call.
    SimulatorHold simulator = HoldSimulator(simulatorIndex);
    if (!simulator) return 0;
    MyArray<IntegrationMethod*> methods;
    {
        std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
        for (const MethodSlot& slot : MethodTable()) {
            IntegrationMethod* method = slot.container ? slot.container->GetIntegrationMethod() : nullptr;
            if (method && method->GetSimulator() == simulator.get()) methods.Add(method);
        }
    }
    if (!fileName) return 1;
    try {
        const int selected = ReadRunSpecFile(fileName, simulator.get(), methods);
        if (selected >= 0 && selected < methods.GetCount())
            simulator->SetIntegrationMethod(methods[selected]);
    } catch (...) {
    }
    return 1;
}
