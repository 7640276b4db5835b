// The simulator object: construction and clean-up, adding instructions to
// the blocks, the special instruction tables and their cache, settings.

#include "engine/Simulator.h"

#include <cstdint>

#include "engine/ContinuousSystem.h"
#include "engine/DiscreteSystem.h"
#include "engine/DllLibraryList.h"
#include "engine/IntegrationMethod.h"
#include "engine/MatlabConnection.h"
#include "engine/SimulatorConstraintSolver.h"
#include "foundation/TableFile.h"
#include "platform/crt.h"
#include "platform/sync.h"
#include "platform/timing.h"
#include "platform/types.h"

Simulator::Simulator() {
    continuousSystem = new ContinuousSystem(this);
    modelLibraries = new DllLibraryList(this);
}

Simulator::~Simulator() {
    Clean();
    delete continuousSystem;
    delete modelLibraries;
}

void Simulator::CalculateJacobian() {
    continuousSystem->CalculateJacobian();
}

namespace {

// Every special table except the event work list, applied to a function
// that takes the simulator's table and its cached twin.
template <class F> void ForEachCachedTable(Simulator& s, F&& f) {
    SimulatorInstructionCache& c = s.instructionCache;
    f(s.events, c.events);
    f(s.timeEvents, c.timeEvents);
    f(s.holds, c.holds);
    f(s.delays, c.delays);
    f(s.timeDelays, c.timeDelays);
    f(s.linearSolves, c.linearSolves);
    f(s.modelLibraryCalls, c.modelLibraryCalls);
    f(s.matlabCalls, c.matlabCalls);
    f(s.initials, c.initials);
    f(s.randoms, c.randoms);
    f(s.warnings, c.warnings);
    f(s.tables, c.tables);
    f(s.inputs, c.inputs);
}

// Moves an array's block into another array: the target frees its own block
// (when owned and different) and takes over the source's block, count,
// capacity and ownership; the source is left empty without a block.
template <class T> void MoveBlock(MyArray<T>& source, MyArray<T>& target) {
    if (target.GetData() == source.GetData()) return;
    target.Attach(source.GetData(), source.GetCount(), source.GetCapacity(), source.OwnsItems());
    source.Attach(source.GetData(), source.GetCount(), source.GetCapacity(), 0);
    source.Attach(nullptr, 0, 0, 1);
}

} // namespace

void Simulator::ClearInstructions() {
    DeleteVariableRecords();
    continuousSystem->ClearInstructions();
    for (int i = 0; i < discreteSystems.GetCount(); ++i) {
        if (discreteSystems[i]) discreteSystems[i]->ClearInstructions();
    }
    for (int i = 0; i < discreteCache.GetCount(); ++i) {
        if (discreteCache[i]) discreteCache[i]->ClearInstructions();
    }
    ForEachCachedTable(*this, [](auto& table, auto&) { table.RemoveAll(); });
    pendingReinitialisations.RemoveAll();
    ClearInstructionLists();
    eventHandlingActive = 0;
    timeDelaysPresent = 0;
    delaysPresent = 0;
    eventsPresent = 0;
    timeEventPending = 0;
    preInitialised = 0;
    delete constraintSolver;
    constraintSolver = nullptr;
}

void Simulator::Clean() {
    ClearInstructions();
    ReleaseTableFiles();
    for (int i = 0; i < discreteCache.GetCount(); ++i) {
        DiscreteSystem* cached = discreteCache[i];
        if (cached && discreteSystems.Find(cached) < 0) delete cached;
    }
    discreteCache.RemoveAll();
    orderedDiscreteSystems.RemoveAll();
    discreteSystems.DeleteAll();
    delete constraintSolver;
    constraintSolver = nullptr;
    delete matlabConnection;
    matlabConnection = nullptr;
    DeleteVariableRecords();
}

// The table files that this simulator's instructions opened.
int Simulator::ReleaseTableFiles() {
    ReleaseAllTableFiles(TableFileOwner());
    return 1;
}

// ---- Adding instructions ----

Instruction* Simulator::AddInitInstruction(const wchar_t* name, double* d, double* a, double* b, int line) {
    return continuousSystem->AddInitInstruction(name, d, a, b, line);
}

Instruction* Simulator::AddStaticInstruction(const wchar_t* name, double* d, double* a, double* b, int line) {
    return continuousSystem->AddStaticInstruction(name, d, a, b, line);
}

Instruction* Simulator::AddInputInstruction(const wchar_t* name, double* d, double* a, double* b, int line) {
    return continuousSystem->AddInputInstruction(name, d, a, b, line);
}

Instruction* Simulator::AddDynamicInstruction(const wchar_t* name, double* d, double* a, double* b,
                                              int line) {
    return continuousSystem->AddInstruction(name, d, a, b, line);
}

Instruction* Simulator::AddOutputInstruction(const wchar_t* name, double* d, double* a, double* b, int line) {
    return continuousSystem->AddOutputInstruction(name, d, a, b, line);
}

Instruction* Simulator::AddExitInstruction(const wchar_t* name, double* d, double* a, double* b, int line) {
    return continuousSystem->AddExitInstruction(name, d, a, b, line);
}

Instruction* Simulator::AddAlgebraicInstruction(const wchar_t* name, double* d, double* a, double* b,
                                                int line) {
    return continuousSystem->AddAlgebraicInstruction(name, d, a, b, line);
}

Instruction* Simulator::AddStaticJacobianInstruction(const wchar_t* name, double* d, double* a, double* b,
                                                     int line) {
    return continuousSystem->AddStaticJacobianInstruction(name, d, a, b, line);
}

Instruction* Simulator::AddJacobianInstruction(const wchar_t* name, double* d, double* a, double* b,
                                               int line) {
    return continuousSystem->AddJacobianInstruction(name, d, a, b, line);
}

DiscreteSystem* Simulator::DiscreteForAdd(int discreteIndex) {
    DiscreteSystem* system = GetDiscreteSystem(discreteIndex);
    if (!system) ReportError(L"Wrong discrete index given when adding Discrete Instruction", -1);
    return system;
}

Instruction* Simulator::AddDiscreteInstruction(int discreteIndex, const wchar_t* name, double* d, double* a,
                                               double* b, int line) {
    DiscreteSystem* system = DiscreteForAdd(discreteIndex);
    return system ? system->AddInstruction(name, d, a, b, line) : nullptr;
}

Instruction* Simulator::AddDiscreteStaticInstruction(int discreteIndex, const wchar_t* name, double* d,
                                                     double* a, double* b, int line) {
    DiscreteSystem* system = DiscreteForAdd(discreteIndex);
    return system ? system->AddStaticInstruction(name, d, a, b, line) : nullptr;
}

Instruction* Simulator::AddInstructionList(int block, const wchar_t* name, MyArray<double*>& destinations,
                                           MyArray<double*>& operands, int line) {
    const bool single = destinations.GetCount() == 1 && operands.GetCount() <= 2;
    if (block >= kDiscreteBlockCodeBase) {
        DiscreteSystem* system = DiscreteForAdd(block - kDiscreteBlockCodeBase);
        if (!system) return nullptr;
        if (single) {
            return system->AddInstruction(name, destinations[0],
                                          operands.GetCount() > 0 ? operands[0] : nullptr,
                                          operands.GetCount() > 1 ? operands[1] : nullptr, line);
        }
        return system->AddExtendedInstruction(7, name, destinations, operands, line);
    }
    if (block < kInitialBlockCode || block > kAlgebraicBlockCode) return nullptr;
    if (!single) return continuousSystem->AddExtendedInstruction(block, name, destinations, operands, line);
    double* d = destinations[0];
    double* a = operands.GetCount() > 0 ? operands[0] : nullptr;
    double* b = operands.GetCount() > 1 ? operands[1] : nullptr;
    switch (block) {
    case kInitialBlockCode:
        return AddInitInstruction(name, d, a, b, line);
    case kExitBlockCode:
        return AddExitInstruction(name, d, a, b, line);
    case kStaticBlockCode:
        return AddStaticInstruction(name, d, a, b, line);
    case kInputBlockCode:
        return AddInputInstruction(name, d, a, b, line);
    case kDynamicBlockCode:
        return AddDynamicInstruction(name, d, a, b, line);
    case kOutputBlockCode:
        return AddOutputInstruction(name, d, a, b, line);
    default:
        return AddAlgebraicInstruction(name, d, a, b, line);
    }
}

void Simulator::ClearAlgebraicInstructions() {
    continuousSystem->ClearAlgebraicInstructions();
}

void Simulator::AddConstraint(double* variable, double* output, double* initialValue) {
    if (!constraintSolver) constraintSolver = new SimulatorConstraintSolver(this);
    constraintSolver->AddConstraint(variable, output, initialValue);
}

// ---- Instruction cache ----

void Simulator::CacheInstructions() {
    continuousSystem->CacheInstructions();
    for (int i = 0; i < discreteSystems.GetCount(); ++i) {
        if (discreteSystems[i]) discreteSystems[i]->CacheInstructions();
    }
    ForEachCachedTable(*this, [](auto& table, auto& cached) { MoveBlock(table, cached); });
    SimulatorInstructionCache& c = instructionCache;
    c.time = time;
    c.timeDelaysPresent = timeDelaysPresent;
    c.delaysPresent = delaysPresent;
    c.eventsPresent = eventsPresent;
    c.startTime = startTime;
    c.finishTime = finishTime;
    c.finishRequest = finishRequest;
    c.initialEvaluationPending = initialEvaluationPending;
    c.initialising = initialising;
    c.stateEventPending = stateEventPending;
    c.timeEventPending = timeEventPending;
    c.preInitialised = preInitialised;
    c.lastAcceptedTime = lastAcceptedTime;
}

void Simulator::RestoreInstructions() {
    continuousSystem->RestoreInstructions();
    for (int i = 0; i < discreteSystems.GetCount(); ++i) {
        if (discreteSystems[i]) discreteSystems[i]->RestoreInstructions();
    }
    ForEachCachedTable(*this, [](auto& table, auto& cached) { MoveBlock(cached, table); });
    const SimulatorInstructionCache& c = instructionCache;
    time = c.time;
    timeDelaysPresent = c.timeDelaysPresent;
    delaysPresent = c.delaysPresent;
    eventsPresent = c.eventsPresent;
    startTime = c.startTime;
    finishTime = c.finishTime;
    finishRequest = c.finishRequest;
    initialEvaluationPending = c.initialEvaluationPending;
    initialising = c.initialising;
    stateEventPending = c.stateEventPending;
    timeEventPending = c.timeEventPending;
    preInitialised = c.preInitialised;
    lastAcceptedTime = c.lastAcceptedTime;
}

// ---- Settings ----

void Simulator::SetIntegrationMethod(IntegrationMethod* method) {
    // Another method, chosen while a run may be open, is not set up for it.
    if (method != integrationMethod) methodChanged.store(1);
    integrationMethod = method;
    continuousSystem->SetIntegrationMethod(method);
}

void Simulator::GetAdditionalInfo(MyString& text) const {
    if (constraintSolver)
        text.Format(L"Number of constraint solving evaluations: %d", constraintSolver->GetEvaluationCount());
}

int Simulator::ModelLibrariesCalled() const {
    return modelLibraries ? modelLibraries->EntryPointsCalled() : 1;
}

void Simulator::SeedRandom(int seed) {
    if (randomSeeded) return;
    if (seed == 0) {
        // The milliseconds of the monotonic clock, after a pause that makes
        // them differ from the last seeding: the processor time of the
        // process (std::clock here) stands still during the pause and is
        // much the same in every process that starts alike, so seed-0 noise
        // repeated its sequence.
        Sleep(1);
        seed = static_cast<int>(static_cast<uint32_t>(GetTickCount64()));
    }
    platform::SRand(static_cast<unsigned>(seed));
    randomSeeded = 1;
}

int Simulator::ConnectToMatlab() {
    if (finishRequest) return 0;
    // A connection that instructions already hold stays when it cannot
    // start again; only one made now is given up.
    const bool made = !matlabConnection;
    if (made) matlabConnection = new MatlabConnection;
    MyString loadErrors;
    if (matlabConnection->Start(loadErrors)) return 1;
    // The bridges that did not load, else why the one that loaded did not
    // start.
    const wchar_t* error = loadErrors.IsEmpty() ? matlabConnection->GetErrorText() : loadErrors.Text();
    if (error && *error) ReportError(error, -1);
    if (made) {
        delete matlabConnection;
        matlabConnection = nullptr;
    }
    return 0;
}

// ---- Run-context services ----

double Simulator::GetMethodLastStepSize() const {
    return integrationMethod ? integrationMethod->GetLastStepSize() : 0.0;
}

double Simulator::GetMethodInitialStepSize() const {
    return integrationMethod ? integrationMethod->GetInitialStepSize() : 0.0;
}

double* Simulator::MapStatePointer(double* address) {
    return continuousSystem->MapStatePointer(address);
}

ContinuousStateMapper* Simulator::GetStateMapper(int index) {
    return continuousSystem->GetContinuousStateMapper(index);
}

void Simulator::UpdateSteadyStateAnalyzers() {
    continuousSystem->UpdateSteadyStateAnalyzers();
}
