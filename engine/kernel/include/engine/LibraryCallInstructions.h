// Model-library call instructions: a model calls a function of a user model
// library (SFunctionInfo.h gives the contract).
//
//   dll            f(inputs, input count, outputs, output count, major step)
//                  0 success, 1 error, 2 warning (the run goes on), any
//                  other value success
//   sfunctiondll   an S-function: its states live in the continuous system;
//   sfunctiondll2  one of four call forms by the library's state counts;
//                  0 failure, any other value success. "sfunctiondll" is
//                  also called once by the run's initial evaluation with the
//                  record's initialisation flag set.
//
// Both forms of creation leave the instruction in array form: the
// destination array holds the outputs, the operand array six addresses in
// this order: library name, function name (string constants), inputs,
// input count, outputs, output count. The single form takes the inputs and
// outputs that the latest "hlg" and "flk" recorded. The counts are read once,
// at creation. Library and function are bound by name when a run is
// prepared (BindLibrary) and forgotten when the libraries are released.
// Values are not checked for finiteness around the call.
#pragma once

#include <cstdint>

#include "engine/Instruction.h"
#include "engine/SFunctionInfo.h"
#include "platform/types.h"

class ContinuousStateMapper;
class ModelLibraryBinding;
class RunContext;

class dllInstruction : public Instruction {
public:
    dllInstruction(int index, const MyArray<double*>& destinations, const MyArray<double*>& operands,
                   RunContext* simulator);
    int Execute() override;
    int ExecuteChecked(RunContext* simulator) override;
    const wchar_t* GetName() const override { return L"dll"; }

    // The call that the run's initial evaluation makes; 0 for plain calls.
    virtual int InitialCall() { return 0; }
    // Binds library and function through the list.
    virtual void BindLibrary(ModelLibraryBinding* list);
    // Forgets library and function; 0.
    virtual int UnbindLibrary();

    // The texts of the library and function names (empty when absent).
    const char* LibraryName() const;
    const char* FunctionName() const;
    double* Inputs() const { return operands.GetCount() > 2 ? operands[2] : nullptr; }
    double* Outputs() const { return operands.GetCount() > 4 ? operands[4] : nullptr; }

    RunContext* simulator;
    HMODULE library = nullptr;
    ModelLibraryBinding* libraryList = nullptr;
    int32_t libraryIndex = -1;
    int32_t inputCount = 0;
    int32_t outputCount = 0;
    DllModelFunction function = nullptr;
    // 0 when a count is negative or larger than its vector's storage; the
    // instruction then refuses to call.
    int32_t argumentsValid = 0;

protected:
    // Reports the generic error with the function name, then the library's
    // own text; stops the run; 0.
    int ReportLibraryError();
    // Checks the counts against the storage of their vectors; reports.
    bool CheckArguments();
};

class dllSFunctionInstruction : public dllInstruction {
public:
    dllSFunctionInstruction(int index, const MyArray<double*>& destinations, const MyArray<double*>& operands,
                            RunContext* simulator, int initialCall);
    ~dllSFunctionInstruction() override;
    int Execute() override;
    const wchar_t* GetName() const override { return initialCall ? L"sfunctiondll" : L"sfunctiondll2"; }

    int InitialCall() override;
    void BindLibrary(ModelLibraryBinding* list) override;
    int UnbindLibrary() override;

    SFunctionForm1 form1 = nullptr;
    SFunctionForm2 form23 = nullptr; // forms 2 and 3 share one shape
    SFunctionForm4 form4 = nullptr;
    // The continuous system's mapper of the library's states (by index, so
    // that a new mapping never leaves a stale pointer), -1 when none.
    int32_t stateMapperIndex = -1;
    SFunctionInfo* info = nullptr; // owned; made at the first binding
    int32_t form = 0;              // 0 none, 1 .. 4
    int32_t initialCall;           // 1 for "sfunctiondll"
};
