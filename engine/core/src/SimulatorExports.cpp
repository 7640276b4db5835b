// The C interface over the simulator table: life cycle, vectors, discrete
// systems, instructions, native code, initialisation and run status. Every
// function looks its simulator up by index and does nothing (answering its
// failure value) for an index out of range or of a cleared slot. Nothing
// thrown inside the engine leaves a function.

#include <memory>
#include <vector>

#include "EngineTables.h"
#include "engine/ContinuousSystem.h"
#include "engine/DiscreteSystem.h"
#include "engine/DllLibraryList.h"
#include "engine/EngineExports.h"
#include "engine/IntegrationMethod.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"

namespace {

ContinuousSystem& Continuous(Simulator& s) {
    return *s.GetContinuousSystem();
}

const ContinuousSlices& Slices(Simulator& s) {
    return Continuous(s).GetModelSlices();
}

const ContinuousCounts& Counts(Simulator& s) {
    return Continuous(s).GetModelCounts();
}

} // namespace

// ---- Simulator life cycle ----

VELTRA_C_EXPORT int CreateSimulator(void) {
    try {
        return Simulators().Append(std::make_shared<SimulatorEntry>(std::make_unique<Simulator>()));
    } catch (...) {
        return -1;
    }
}

VELTRA_C_EXPORT void ClearSimulator(int index) {
    const SimulatorHandleTable::Hold stepped = TakeSteppedRun(); // let go of after the lock
    std::shared_ptr<SimulatorEntry> cleared;                     // let go of after the lock
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    cleared = ClearSimulatorEntry(index);
}

VELTRA_C_EXPORT void ClearAllSimulators(void) {
    const SimulatorHandleTable::Hold stepped = TakeSteppedRun(); // let go of after the lock
    std::lock_guard<std::recursive_mutex> lock(EngineTableMutex());
    for (int i = Simulators().Count(); i-- > 0;)
        ClearSimulatorEntry(i);
    Simulators().ClearAll();
}

VELTRA_C_EXPORT void CleanSimulator(int index) {
    WithSimulator(index, [](Simulator& s) { s.Clean(); });
}

VELTRA_C_EXPORT void ClearInstructions(int index) {
    WithSimulator(index, [](Simulator& s) { s.ClearInstructions(); });
}

VELTRA_C_EXPORT void ClearAlgebraicInstructions(int index) {
    WithSimulator(index, [](Simulator& s) { s.ClearAlgebraicInstructions(); });
}

VELTRA_C_EXPORT void EngineCacheInstructions(int index) {
    WithSimulator(index, [](Simulator& s) { s.CacheInstructions(); });
}

VELTRA_C_EXPORT void EngineRestoreInstructions(int index) {
    WithSimulator(index, [](Simulator& s) { s.RestoreInstructions(); });
}

// ---- States, rates and their vectors ----

VELTRA_C_EXPORT int AllocateStatesAndRates(int index, int nIndep, int nDep, int nAlgLoop, int nConstraint) {
    return WithSimulator(index, 0, [&](Simulator& s) {
        return s.AllocateStatesAndRates(nIndep, nDep, nAlgLoop, nConstraint);
    });
}

VELTRA_C_EXPORT double* GetIndepStates(int index) {
    return WithSimulator(index, (double*)nullptr, [](Simulator& s) { return Slices(s).independentStates; });
}

VELTRA_C_EXPORT double* GetIndepRates(int index) {
    return WithSimulator(index, (double*)nullptr, [](Simulator& s) { return Slices(s).independentRates; });
}

VELTRA_C_EXPORT int GetNrOfIndepStates(int index) {
    return WithSimulator(index, 0, [](Simulator& s) { return (int)Counts(s).independent; });
}

VELTRA_C_EXPORT double* GetDepStates(int index) {
    return WithSimulator(index, (double*)nullptr, [](Simulator& s) { return Slices(s).dependentStates; });
}

VELTRA_C_EXPORT double* GetDepRates(int index) {
    return WithSimulator(index, (double*)nullptr, [](Simulator& s) { return Slices(s).dependentRates; });
}

VELTRA_C_EXPORT int GetNrOfDepStates(int index) {
    return WithSimulator(index, 0,
                         [](Simulator& s) { return (int)Continuous(s).GetWorkingCounts().dependent; });
}

VELTRA_C_EXPORT double* GetAlgLoopIn(int index) {
    return WithSimulator(index, (double*)nullptr, [](Simulator& s) { return Slices(s).algebraicLoopInputs; });
}

VELTRA_C_EXPORT double* GetAlgLoopOut(int index) {
    return WithSimulator(index, (double*)nullptr,
                         [](Simulator& s) { return Slices(s).algebraicLoopOutputs; });
}

VELTRA_C_EXPORT int GetNrOfAlgLoopIn(int index) {
    return WithSimulator(index, 0, [](Simulator& s) { return (int)Counts(s).algebraicLoop; });
}

VELTRA_C_EXPORT int GetNrOfAlgLoopOut(int index) {
    return GetNrOfAlgLoopIn(index);
}

VELTRA_C_EXPORT double* GetConstraintIn(int index) {
    return WithSimulator(index, (double*)nullptr, [](Simulator& s) { return Slices(s).constraintInputs; });
}

VELTRA_C_EXPORT double* GetConstraintOut(int index) {
    return WithSimulator(index, (double*)nullptr, [](Simulator& s) { return Slices(s).constraintOutputs; });
}

VELTRA_C_EXPORT int GetNrOfConstraintIn(int index) {
    return WithSimulator(index, 0, [](Simulator& s) { return (int)Counts(s).constraint; });
}

VELTRA_C_EXPORT int GetNrOfConstraintOut(int index) {
    return GetNrOfConstraintIn(index);
}

VELTRA_C_EXPORT double* GetInitialStates(int index) {
    return WithSimulator(index, (double*)nullptr,
                         [](Simulator& s) { return Continuous(s).GetInitialValueVector(); });
}

VELTRA_C_EXPORT int GetNrOfInitialStates(int index) {
    return WithSimulator(index, 0, [](Simulator& s) { return Continuous(s).GetModelLength(); });
}

VELTRA_C_EXPORT MyMatrix* GetJacobianMatrix(int index) {
    return WithSimulator(index, (MyMatrix*)nullptr,
                         [](Simulator& s) { return Continuous(s).GetJacobianMatrix(); });
}

VELTRA_C_EXPORT MyMatrix* GetJacobianValidElementsMatrix(int index) {
    return WithSimulator(index, (MyMatrix*)nullptr,
                         [](Simulator& s) { return Continuous(s).GetJacobianValidElementsMatrix(); });
}

VELTRA_C_EXPORT void AddStateVariable(int index, double* address, int count) {
    if (!address || count <= 0) return;
    WithSimulator(index, [&](Simulator& s) { s.AddStateVariable(address, count); });
}

VELTRA_C_EXPORT void ClearStateVariableArray(int index) {
    WithSimulator(index, [](Simulator& s) { s.ClearStateVariables(); });
}

VELTRA_C_EXPORT void CondsToInitialValues(int index) {
    WithSimulator(index, [](Simulator& s) { s.CondsToInitialValues(); });
}

VELTRA_C_EXPORT void InitialCondsToStates(int index) {
    WithSimulator(index, [](Simulator& s) {
        Continuous(s).InitialCondsToStates();
        for (int i = 0; i < s.discreteSystems.GetCount(); ++i)
            if (s.discreteSystems[i]) s.discreteSystems[i]->InitialCondsToStates();
        if (s.GetModelLibraries()) s.GetModelLibraries()->GetSFunctionInitialStates();
    });
}

// ---- Discrete systems ----

VELTRA_C_EXPORT int CreateDiscreteSystem(int index, const wchar_t* name, int eventDriven) {
    return WithSimulator(index, -1, [&](Simulator& s) {
        return s.FindOrCreateDiscreteSystem(name ? name : L"", eventDriven);
    });
}

VELTRA_C_EXPORT void DeleteDiscreteSystem(int index, int discreteIndex) {
    WithSimulator(index, [&](Simulator& s) { s.DeleteDiscreteSystem(discreteIndex); });
}

VELTRA_C_EXPORT void TransferDiscreteSystemsToCache(int index) {
    WithSimulator(index, [](Simulator& s) { s.TransferDiscreteSystemsToCache(); });
}

VELTRA_C_EXPORT int GetNrDiscreteSystems(int index) {
    return WithSimulator(index, 0, [](Simulator& s) { return s.GetNrDiscreteSystems(); });
}

VELTRA_C_EXPORT int AllocateDiscreteStatesAndRates(int index, int discreteIndex, int count) {
    return WithSimulator(index, 0, [&](Simulator& s) {
        if (!s.GetDiscreteSystem(discreteIndex)) return 0;
        return s.AllocateDiscreteStatesAndRates(discreteIndex, count);
    });
}

VELTRA_C_EXPORT double* GetDiscreteStates(int index, int discreteIndex) {
    return WithSimulator(index, (double*)nullptr,
                         [&](Simulator& s) { return s.GetDiscreteStates(discreteIndex); });
}

VELTRA_C_EXPORT double* GetDiscreteRates(int index, int discreteIndex) {
    return WithSimulator(index, (double*)nullptr,
                         [&](Simulator& s) { return s.GetDiscreteRates(discreteIndex); });
}

VELTRA_C_EXPORT double* GetInitialDiscreteStates(int index, int discreteIndex) {
    return WithSimulator(index, (double*)nullptr,
                         [&](Simulator& s) { return s.GetInitialDiscreteStates(discreteIndex); });
}

VELTRA_C_EXPORT int GetNrOfDiscreteStates(int index, int discreteIndex) {
    return WithSimulator(index, 0, [&](Simulator& s) { return s.GetNrOfDiscreteStates(discreteIndex); });
}

VELTRA_C_EXPORT int GetNrOfInitialDiscreteStates(int index, int discreteIndex) {
    return GetNrOfDiscreteStates(index, discreteIndex);
}

VELTRA_C_EXPORT void SetDiscreteTimeInterval(int index, int discreteIndex, double interval) {
    WithSimulator(index, [&](Simulator& s) {
        if (DiscreteSystem* system = s.GetDiscreteSystem(discreteIndex)) system->SetTimeInterval(interval);
    });
}

VELTRA_C_EXPORT double* GetDiscreteTimeInterval(int index, int discreteIndex) {
    return WithSimulator(index, (double*)nullptr,
                         [&](Simulator& s) { return s.GetSampleTime(discreteIndex); });
}

// ---- Adding instructions ----

#define VELTRA_ADD_INSTRUCTION(Export, Member)                                                               \
    VELTRA_C_EXPORT void Export(int index, const wchar_t* name, double* d, double* a, double* b, int line) { \
        if (!name) return;                                                                                   \
        WithSimulator(index, [&](Simulator& s) { s.Member(name, d, a, b, line); });                          \
    }

VELTRA_ADD_INSTRUCTION(AddInitInstruction, AddInitInstruction)
VELTRA_ADD_INSTRUCTION(AddStaticInstruction, AddStaticInstruction)
VELTRA_ADD_INSTRUCTION(AddInputInstruction, AddInputInstruction)
VELTRA_ADD_INSTRUCTION(AddDynamicInstruction, AddDynamicInstruction)
VELTRA_ADD_INSTRUCTION(AddOutputInstruction, AddOutputInstruction)
VELTRA_ADD_INSTRUCTION(AddExitInstruction, AddExitInstruction)
VELTRA_ADD_INSTRUCTION(AddAlgebraicInstruction, AddAlgebraicInstruction)
VELTRA_ADD_INSTRUCTION(AddStaticJacobianInstruction, AddStaticJacobianInstruction)
VELTRA_ADD_INSTRUCTION(AddJacobianInstruction, AddJacobianInstruction)
#undef VELTRA_ADD_INSTRUCTION

VELTRA_C_EXPORT void AddDiscreteInstruction(int index, int discreteIndex, const wchar_t* name, double* d,
                                            double* a, double* b, int line) {
    if (!name) return;
    WithSimulator(index, [&](Simulator& s) { s.AddDiscreteInstruction(discreteIndex, name, d, a, b, line); });
}

VELTRA_C_EXPORT void AddDiscreteStaticInstruction(int index, int discreteIndex, const wchar_t* name,
                                                  double* d, double* a, double* b, int line) {
    if (!name) return;
    WithSimulator(index,
                  [&](Simulator& s) { s.AddDiscreteStaticInstruction(discreteIndex, name, d, a, b, line); });
}

VELTRA_C_EXPORT void AddInstructionList(int index, int block, const wchar_t* name, double** destinations,
                                        int destinationCount, double** operands, int operandCount, int line) {
    if (!name || destinationCount < 0 || operandCount < 0) return;
    if ((destinationCount > 0 && !destinations) || (operandCount > 0 && !operands)) return;
    WithSimulator(index, [&](Simulator& s) {
        // The caller's arrays, wrapped without copying or taking ownership.
        MyArray<double*> destinationList;
        MyArray<double*> operandList;
        destinationList.Attach(destinations, destinationCount, destinationCount, 0);
        operandList.Attach(operands, operandCount, operandCount, 0);
        s.AddInstructionList(block, name, destinationList, operandList, line);
    });
}

// ---- Native code and initialisation ----

VELTRA_C_EXPORT void SetWarpCode(int index, int flag) {
    WithSimulator(index, [&](Simulator& s) { s.SetWarpCode(flag); });
}

VELTRA_C_EXPORT int GetWarpCode(int index) {
    return WithSimulator(index, 0, [](Simulator& s) { return (int)s.warp; });
}

VELTRA_C_EXPORT void InitializeWarp(int index) {
    WithSimulator(index, [](Simulator& s) { s.InitializeWarp(); });
}

VELTRA_C_EXPORT int PreInitializeSimulator(int index) {
    return WithSimulator(index, 0, [](Simulator& s) { return s.PreInitialize(); });
}

VELTRA_C_EXPORT int EngineInitializeSimulator(int index) {
    return WithSimulator(index, 0, [](Simulator& s) { return s.InitializeRun(); });
}

VELTRA_C_EXPORT int InitializeSimulatorTime(int index, double startTime, double finishTime) {
    // The run's times change under the lock their readers take
    // (GetSimulatorCurrentTime), so a host polling meanwhile reads whole values.
    return WithSimulator(index, 0, [&](Simulator& s) {
        InstalledLock::Hold write(SimulatorReadLock());
        return s.InitializeTime(startTime, finishTime);
    });
}

VELTRA_C_EXPORT int EngineIsSimulatorInitialized(int index) {
    return WithSimulator(index, 0, [](Simulator& s) { return s.IsInitialized(); });
}

// ---- Run status and results ----

VELTRA_C_EXPORT double GetStartTime(int index) {
    return WithSimulator(index, 0.0, [](Simulator& s) {
        InstalledLock::Hold read(SimulatorReadLock());
        return s.GetStartTime();
    });
}

VELTRA_C_EXPORT double GetFinishTime(int index) {
    return WithSimulator(index, 0.0, [](Simulator& s) {
        InstalledLock::Hold read(SimulatorReadLock());
        return s.GetFinishTime();
    });
}

VELTRA_C_EXPORT double* GetSimulationTime(int index) {
    return WithSimulator(index, (double*)nullptr, [](Simulator& s) { return &s.time; });
}

VELTRA_C_EXPORT double* GetLastStepSizePtr(int index) {
    return WithSimulator(index, (double*)nullptr, [](Simulator& s) { return &s.lastStepSize; });
}

VELTRA_C_EXPORT double* GetLastStepTimePtr(int index) {
    return WithSimulator(index, (double*)nullptr, [](Simulator& s) { return &s.lastStepTime; });
}

VELTRA_C_EXPORT double* GetNrCalculationsPtr(int index) {
    return WithSimulator(index, (double*)nullptr, [](Simulator& s) { return &s.lastStepEvaluations; });
}

VELTRA_C_EXPORT double GetLastStepSize(int index) {
    return WithSimulator(index, 0.0, [](Simulator& s) {
        IntegrationMethod* method = s.GetIntegrationMethod();
        return method ? method->GetLastStepSize() : 0.0;
    });
}

VELTRA_C_EXPORT int GetNumberOfStepsTaken(int index) {
    return WithSimulator(index, 0, [](Simulator& s) { return Continuous(s).GetNumberOfEvaluations(); });
}

VELTRA_C_EXPORT int GetFinishRequest(int index) {
    return WithSimulator(index, 0, [](Simulator& s) { return (int)s.finishRequest; });
}

VELTRA_C_EXPORT const wchar_t* SimulatorGetLastError(int index) {
    return WithSimulator(index, (const wchar_t*)nullptr, [](Simulator& s) {
        const wchar_t* text = s.GetLastError();
        return text ? text : L"";
    });
}

VELTRA_C_EXPORT int GetErrorLineNumber(int index) {
    return WithSimulator(index, -1, [](Simulator& s) { return s.GetErrorLine(); });
}

VELTRA_C_EXPORT void GetAdditionalInfo(int index, MyString* text) {
    if (!text) return;
    WithSimulator(index, [&](Simulator& s) { s.GetAdditionalInfo(*text); });
}
