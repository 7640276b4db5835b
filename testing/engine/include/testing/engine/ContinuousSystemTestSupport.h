// Test support for the dynamic systems: instructions that run a test's own
// code, and a stand-in integration method.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "testing/engine/EngineTestSupport.h"
#include "engine/ContinuousSystem.h"
#include "engine/InstructionBlock.h"
#include "engine/IntegrationMethod.h"

// A fixture that builds a model of instructions by hand: the continuous
// system's states and rates, constants, variables, and dynamic instructions
// numbered by line.
class InstructionModelTest : public EngineTest {
protected:
    ContinuousSystem& cs() { return *sim.GetContinuousSystem(); }
    double* Constant(double value) { return sim.AddConstant(value)->values; }
    double* Variable() { return sim.GetVariable(nextVariable++, 1, 1, 0); }
    double* State(int i) { return cs().GetModelSlices().independentStates + i; }
    double* Rate(int i) { return cs().GetModelSlices().independentRates + i; }
    void Add(const wchar_t* name, double* d, double* a, double* b = nullptr) {
        ASSERT_NE(sim.AddDynamicInstruction(name, d, a, b, ++line), nullptr) << std::wstring(name);
    }

    int nextVariable = 0;
    int line = 0;
};

// An instruction that runs a function.
class FunctionInstruction : public Instruction {
public:
    explicit FunctionInstruction(std::function<void()> body)
        : Instruction(0, nullptr, nullptr, nullptr), body(std::move(body)) {}
    int Execute() override {
        body();
        return index + 1;
    }

    std::function<void()> body;
};

// Appends an instruction just before the end entry of a block.
inline Instruction* AppendInstruction(InstructionBlock* block, Instruction* instruction) {
    instruction->index = block->GetCount() - 1;
    block->GetLiveList().InsertAt(instruction->index, instruction);
    return instruction;
}

// Appends an instruction that writes a tag into a log.
inline Instruction* AppendRecorder(InstructionBlock* block, std::vector<std::string>& log, std::string tag) {
    return AppendInstruction(block, new FunctionInstruction([&log, tag] { log.push_back(tag); }));
}

// An integration method that records the calls of the run preparation and
// answers as told.
class StubMethod : public IntegrationMethod {
public:
    explicit StubMethod(Simulator* simulator) : IntegrationMethod(simulator) {}
    int CheckModel() override {
        calls.push_back("CheckModel");
        if (throwText) throw throwText;
        if (throwOther) throw 42;
        return answer;
    }
    int Initialize(int majorStep, int evaluateModel) override {
        calls.push_back("Initialize(" + std::to_string(majorStep) + "," + std::to_string(evaluateModel) + ")");
        return answer;
    }
    int SupportsDependentStates() override { return dependentStates; }
    // The rest of the interface does nothing.
    void Step() override {}
    int ReadRunSpecLine(const char*) override { return 0; }
    void Advance(double) override {}
    void RememberState() override {}
    void SetBackRememberedState() override {}
    double GetLastStepSize() const override { return 0.0; }
    int IsFixedStep() const override { return 1; }
    double GetInitialStepSize() const override { return 0.0; }

    std::vector<std::string> calls;
    int answer = 1;
    int dependentStates = 0;
    const wchar_t* throwText = nullptr;
    bool throwOther = false;
};
