// Model-library call instructions: binding, the calls of each form and the
// creators.

#include "engine/LibraryCallInstructions.h"

#include "engine/ControlInstructions.h"
#include "engine/ModelLibraryBinding.h"
#include "engine/DynamicStateMapper.h"
#include "engine/RunContext.h"
#include "foundation/Configuration.h"
#include "foundation/MyString.h"

namespace {

constexpr int kArgumentCount = 6;
const wchar_t* const kWrongArguments = L"Wrong number of arguments given in DLL instruction.";

MyString WideText(const char* text) {
    return MyString(text ? text : "", 1);
}

} // namespace

// ---- dll ----

dllInstruction::dllInstruction(int index, const MyArray<double*>& destinations,
                               const MyArray<double*>& operands, RunContext* simulator)
    : Instruction(index, destinations, operands), simulator(simulator) {
    if (this->operands.GetCount() < kArgumentCount) return;
    if (double* count = this->operands[3]) inputCount = Trunc32(*count);
    if (double* count = this->operands[5]) outputCount = Trunc32(*count);
}

const char* dllInstruction::LibraryName() const {
    const char* text = operands.GetCount() > 0 ? TextOfSlot(operands[0]) : nullptr;
    return text ? text : "";
}

const char* dllInstruction::FunctionName() const {
    const char* text = operands.GetCount() > 1 ? TextOfSlot(operands[1]) : nullptr;
    return text ? text : "";
}

bool dllInstruction::CheckArguments() {
    bool valid = inputCount >= 0 && outputCount >= 0;
    if (valid && inputCount > 0) {
        const long long room = Inputs() ? simulator->StorageRoom(Inputs()) : 0;
        valid = room < 0 || inputCount <= room;
    }
    if (valid && outputCount > 0) {
        const long long room = Outputs() ? simulator->StorageRoom(Outputs()) : 0;
        valid = room < 0 || outputCount <= room;
    }
    argumentsValid = valid ? 1 : 0;
    if (!valid) ReportRuntimeErrorText(simulator, lineNumber, kWrongArguments);
    return valid;
}

void dllInstruction::BindLibrary(ModelLibraryBinding* list) {
    libraryList = list;
    library = nullptr;
    libraryIndex = -1;
    function = nullptr;
    argumentsValid = 0;
    if (!list) return;
    library = list->GetLibrary(WideText(LibraryName()).GetString());
    if (!library) return;
    libraryIndex = list->IndexOfHandle(library);
    function = reinterpret_cast<DllModelFunction>(GetProcAddressUnderscored(library, FunctionName()));
}

int dllInstruction::UnbindLibrary() {
    library = nullptr;
    function = nullptr;
    return 0;
}

int dllInstruction::ReportLibraryError() {
    ReportRuntimeError(simulator, lineNumber, L"ErrorOccurredInDLL", WideText(FunctionName()).GetString());
    if (libraryList) libraryList->ReportLastError(libraryIndex, lineNumber);
    return 0;
}

int dllInstruction::Execute() {
    if (!library) {
        if (libraryList) BindLibrary(libraryList);
        if (!library)
            return ReportRuntimeError(simulator, lineNumber, L"DLLInitError",
                                      WideText(LibraryName()).GetString());
    }
    if (!function)
        return ReportRuntimeError(simulator, lineNumber, L"FunctionNotFoundInDLL",
                                  WideText(FunctionName()).GetString());
    if (!argumentsValid && !CheckArguments()) return 0;
    const int result = function(Inputs(), inputCount, Outputs(), outputCount, simulator->majorStep);
    if (result == 1) return ReportLibraryError();
    if (result == 2 && libraryList) libraryList->ReportLastWarning(libraryIndex, lineNumber);
    return index + 1;
}

int dllInstruction::ExecuteChecked(RunContext*) {
    return Execute();
}

// ---- sfunctiondll, sfunctiondll2 ----

dllSFunctionInstruction::dllSFunctionInstruction(int index, const MyArray<double*>& destinations,
                                                 const MyArray<double*>& operands, RunContext* simulator,
                                                 int initialCall)
    : dllInstruction(index, destinations, operands, simulator), initialCall(initialCall) {}

dllSFunctionInstruction::~dllSFunctionInstruction() {
    delete info;
}

void dllSFunctionInstruction::BindLibrary(ModelLibraryBinding* list) {
    form1 = nullptr;
    form23 = nullptr;
    form4 = nullptr;
    form = 0;
    stateMapperIndex = -1;
    libraryList = list;
    libraryIndex = -1;
    function = nullptr;
    argumentsValid = 0;
    library = list ? list->GetLibrary(WideText(LibraryName()).GetString()) : nullptr;
    if (!library) {
        ReportRuntimeError(simulator, lineNumber, L"DLLInitError", WideText(LibraryName()).GetString());
        return;
    }
    libraryIndex = list->IndexOfHandle(library);
    if (!info) info = new SFunctionInfo();
    ContinuousStateMapper* mapper = list->InitializeSFunction(libraryIndex, info);
    if (mapper) {
        stateMapperIndex = list->GetStateMapperIndex(libraryIndex);
        void* entry = GetProcAddressUnderscored(library, FunctionName());
        const bool dependent = mapper->dependentCount > 0;
        const bool loops = mapper->algebraicLoopCount > 0;
        form = dependent ? (loops ? 4 : 2) : (loops ? 3 : 1);
        if (form == 1)
            form1 = reinterpret_cast<SFunctionForm1>(entry);
        else if (form == 4)
            form4 = reinterpret_cast<SFunctionForm4>(entry);
        else
            form23 = reinterpret_cast<SFunctionForm2>(entry);
    }
    if (!form1 && !form23 && !form4)
        ReportRuntimeError(simulator, lineNumber, L"DLLInitError", WideText(FunctionName()).GetString());
}

int dllSFunctionInstruction::UnbindLibrary() {
    dllInstruction::UnbindLibrary();
    form1 = nullptr;
    form23 = nullptr;
    form4 = nullptr;
    form = 0;
    return 0;
}

int dllSFunctionInstruction::InitialCall() {
    if (!initialCall) return 0;
    if (info) info->initialCall = 1;
    const int result = Execute();
    if (info) info->initialCall = 0;
    return result;
}

int dllSFunctionInstruction::Execute() {
    if (!library)
        return ReportRuntimeError(simulator, lineNumber, L"DLLInitError",
                                  WideText(LibraryName()).GetString());
    if (!form1 && !form23 && !form4)
        return ReportRuntimeError(simulator, lineNumber, L"FunctionNotFoundInDLL",
                                  WideText(FunctionName()).GetString());
    // The library's slices exist once the continuous system has mapped the
    // states; without them the call cannot be made.
    ContinuousStateMapper* m = simulator->GetStateMapper(stateMapperIndex);
    if (!m || (m->count > 0 && (!m->states || !m->rates)) ||
        (m->dependentCount > 0 && (!m->dependentStates || !m->dependentRates)) ||
        (m->algebraicLoopCount > 0 && (!m->algebraicLoopInputs || !m->algebraicLoopOutputs)))
        return ReportRuntimeError(simulator, lineNumber, L"DLLInitError",
                                  WideText(FunctionName()).GetString());
    if (!argumentsValid && !CheckArguments()) return 0;
    if (form && info) {
        info->currentTime = simulator->time;
        info->majorStep = simulator->majorStep;
        info->inputCount = inputCount;
        info->outputCount = outputCount;
    }
    double* u = Inputs();
    double* y = Outputs();
    int result = 0;
    switch (form) {
    case 1:
        result = form1(u, m->states, y, m->rates, info);
        break;
    case 2:
        result = form23(u, m->states, m->dependentRates, y, m->rates, m->dependentStates, info);
        break;
    case 3:
        result = form23(u, m->states, m->algebraicLoopInputs, y, m->rates, m->algebraicLoopOutputs, info);
        break;
    default:
        result = form4(u, m->states, m->dependentRates, m->algebraicLoopInputs, y, m->rates,
                       m->dependentStates, m->algebraicLoopOutputs, info);
        break;
    }
    if (result == 0) return ReportLibraryError();
    return index + 1;
}

// ---- Creators ----

namespace {

// The six operands of the single form: names from the slots, vectors from
// the latest "hlg" and "flk".
void PendingArguments(double* libraryName, double* functionName, MyArray<double*>& destinations,
                      MyArray<double*>& operands) {
    const PendingLibraryCall& pending = PendingLibraryCallVectors();
    destinations.Add(pending.outputVector);
    operands.Add(libraryName);
    operands.Add(functionName);
    operands.Add(pending.inputVector);
    operands.Add(pending.inputCountAddress);
    operands.Add(pending.outputVector);
    operands.Add(pending.outputCountAddress);
}

// The array form needs the outputs and the six operands.
bool ArgumentsGiven(const MyArray<double*>& destinations, const MyArray<double*>& operands,
                    RunContext* simulator) {
    if (destinations.GetCount() >= 1 && operands.GetCount() >= kArgumentCount) return true;
    ReportRuntimeErrorText(simulator, -1, kWrongArguments);
    simulator->noError = 0;
    return false;
}

Instruction* Register(dllInstruction* instruction, RunContext* simulator) {
    simulator->modelLibraryCalls.Add(instruction);
    return instruction;
}

Instruction* MakeSFunction(int index, const MyArray<double*>& destinations, const MyArray<double*>& operands,
                           RunContext* simulator, int initialCall) {
    return Register(new dllSFunctionInstruction(index, destinations, operands, simulator, initialCall),
                    simulator);
}

} // namespace

Instruction* Create_dll(int index, double*, double* a, double* b, RunContext* simulator) {
    if (!simulator) return nullptr;
    MyArray<double*> destinations, operands;
    PendingArguments(a, b, destinations, operands);
    return Register(new dllInstruction(index, destinations, operands, simulator), simulator);
}

Instruction* CreateExtended_dll(int index, MyArray<double*>& destinations, MyArray<double*>& operands,
                                RunContext* simulator) {
    if (!simulator || !ArgumentsGiven(destinations, operands, simulator)) return nullptr;
    return Register(new dllInstruction(index, destinations, operands, simulator), simulator);
}

Instruction* Create_sfunctiondll(int index, double*, double* a, double* b, RunContext* simulator) {
    if (!simulator) return nullptr;
    MyArray<double*> destinations, operands;
    PendingArguments(a, b, destinations, operands);
    return MakeSFunction(index, destinations, operands, simulator, 1);
}

Instruction* CreateExtended_sfunctiondll(int index, MyArray<double*>& destinations,
                                         MyArray<double*>& operands, RunContext* simulator) {
    if (!simulator || !ArgumentsGiven(destinations, operands, simulator)) return nullptr;
    return MakeSFunction(index, destinations, operands, simulator, 1);
}

Instruction* Create_sfunctiondll2(int index, double*, double* a, double* b, RunContext* simulator) {
    if (!simulator) return nullptr;
    MyArray<double*> destinations, operands;
    PendingArguments(a, b, destinations, operands);
    return MakeSFunction(index, destinations, operands, simulator, 0);
}

Instruction* CreateExtended_sfunctiondll2(int index, MyArray<double*>& destinations,
                                          MyArray<double*>& operands, RunContext* simulator) {
    if (!simulator || !ArgumentsGiven(destinations, operands, simulator)) return nullptr;
    return MakeSFunction(index, destinations, operands, simulator, 0);
}
