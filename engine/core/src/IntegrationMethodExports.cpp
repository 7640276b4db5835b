// The C interface over the integration-method table: one create and one
// create-select-and-return function per method class, selection, query,
// deletion and the loading of a run-specification file.
//
// A method belongs to the simulator it was created for. Deleting a method
// detaches it from that simulator when it is current there, and a method is
// only ever made current for its own simulator.

#include <string>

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

// Creates the container of a method class for a simulator and appends it;
// the new method index, -1 for an invalid simulator or a full table.
template <class Method> int CreateMethod(int simulatorIndex, Method** created) {
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    Simulator* simulator = GetSimulatorByIndex(simulatorIndex);
    if (!simulator) return -1;
    MethodContainer<Method>* container = nullptr;
    try {
        container = new MethodContainer<Method>(simulator);
    } catch (...) {
        return -1;
    }
    MyArray<IntMethodContainer*>& table = MethodTable();
    if (table.GetGrowBy() < 1) table.SetGrowBy(1);
    const int index = table.Add(container);
    if (index < 0) {
        delete container;
        return -1;
    }
    if (created) *created = container->GetMethod();
    return index;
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

// Deletes a slot's container; its method stops being current.
void DeleteSlot(int index) {
    MyArray<IntMethodContainer*>& table = MethodTable();
    IntMethodContainer* container = table[index];
    if (!container) return;
    IntegrationMethod* method = container->GetIntegrationMethod();
    Simulator* simulator = method ? method->GetSimulator() : nullptr;
    if (simulator && simulator->GetIntegrationMethod() == method) simulator->SetIntegrationMethod(nullptr);
    table[index] = nullptr;
    delete container;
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
    Simulator* simulator = GetSimulatorByIndex(simulatorIndex);
    IntMethodContainer* container = GetMethodContainerByIndex(methodIndex);
    if (!simulator || !container) return;
    IntegrationMethod* method = container->GetIntegrationMethod();
    if (!method || method->GetSimulator() != simulator) return;
    simulator->SetIntegrationMethod(method);
}

VELTRA_C_EXPORT IntegrationMethod* GetIntegrationMethod(int methodIndex) {
    IntMethodContainer* container = GetMethodContainerByIndex(methodIndex);
    return container ? container->GetIntegrationMethod() : nullptr;
}

VELTRA_C_EXPORT const wchar_t* GetIntegrationMethodName(int simulatorIndex) {
    // The text of this thread's last call: each calling thread has its own,
    // valid until that thread calls again.
    thread_local std::wstring name;
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    Simulator* simulator = GetSimulatorByIndex(simulatorIndex);
    if (!simulator) return nullptr;
    IntegrationMethod* method = simulator->GetIntegrationMethod();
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
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    MyArray<IntMethodContainer*>& table = MethodTable();
    if (methodIndex < 0 || methodIndex >= table.GetCount()) return;
    DeleteSlot(methodIndex);
}

VELTRA_C_EXPORT void ClearIntegrationMethodsWithSimulator(int simulatorIndex) {
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    Simulator* simulator = GetSimulatorByIndex(simulatorIndex);
    if (!simulator) return;
    MyArray<IntMethodContainer*>& table = MethodTable();
    for (int i = 0; i < table.GetCount(); ++i) {
        IntegrationMethod* method = table[i] ? table[i]->GetIntegrationMethod() : nullptr;
        if (method && method->GetSimulator() == simulator) DeleteSlot(i);
    }
}

VELTRA_C_EXPORT void ClearAllIntegrationMethods(void) {
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    MyArray<IntMethodContainer*>& table = MethodTable();
    for (int i = 0; i < table.GetCount(); ++i)
        DeleteSlot(i);
    table.RemoveAll();
}

VELTRA_C_EXPORT int LoadRunSpecs(int simulatorIndex, const wchar_t* fileName) {
    MyArray<IntegrationMethod*> methods;
    Simulator* simulator = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
        simulator = GetSimulatorByIndex(simulatorIndex);
        if (!simulator) return 0;
        MyArray<IntMethodContainer*>& table = MethodTable();
        for (int i = 0; i < table.GetCount(); ++i) {
            IntegrationMethod* method = table[i] ? table[i]->GetIntegrationMethod() : nullptr;
            if (method && method->GetSimulator() == simulator) methods.Add(method);
        }
    }
    if (!fileName) return 1;
    try {
        const int selected = ReadRunSpecFile(fileName, simulator, methods);
        if (selected >= 0 && selected < methods.GetCount())
            simulator->SetIntegrationMethod(methods[selected]);
    } catch (...) {
    }
    return 1;
}
