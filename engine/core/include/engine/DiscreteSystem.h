// One sampled (or event-driven) part of a model: a dynamic block and a
// static block, a name, a sample time and an order number.
//
// This is the first form of the class: naming, triggering, the sample time
// and the block operations; sampling, hold instructions, delays and the run
// specification join it later.
#pragma once

#include "engine/DynamicSystem.h"
#include "foundation/MyString.h"

class DiscreteSystem : public DynamicSystem {
public:
    // Creates both blocks, lets the simulator give the first sample time and
    // copies the name.
    DiscreteSystem(Simulator* owner, const wchar_t* name, int eventDriven);
    ~DiscreteSystem() override;

    void ClearInstructions() override;
    void ReplaceOperand(double* oldAddress, double* newAddress) override;
    void CacheInstructions() override;
    void RestoreInstructions() override;

    virtual Instruction* AddStaticInstruction(const wchar_t* name, double* destination, double* operand1,
                                              double* operand2, int line);
    virtual int HasInstructions() const;
    virtual void Trigger() { triggered = 1; }
    virtual int IsEventDriven() const { return eventDriven; }
    virtual void AppendName(MyString& text) const { text.AppendWide(name.GetString()); }
    virtual MyString* GetName() { return &name; }

    // Sets the sample time and makes the simulator remember it.
    void SetTimeInterval(double sampleTime);
    double* GetTimeInterval() { return &timeInterval; }
    InstructionBlock* GetStaticBlock() const { return staticBlock; }

    double timeInterval = 1.0;
    int32_t eventDriven = 0;
    int32_t triggered = 0;
    int32_t orderNumber = 0;

private:
    MyString name;
    InstructionBlock* staticBlock;
};
