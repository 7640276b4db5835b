// The integration method: advances the continuous states of a simulator.
//
// This is the first form of the class: only the operations that the
// continuous system calls when it prepares a run. The method family fills
// in the rest.
#pragma once

class Simulator;

class IntegrationMethod {
public:
    explicit IntegrationMethod(Simulator* simulator) : simulator(simulator) {}
    virtual ~IntegrationMethod() = default;
    IntegrationMethod(const IntegrationMethod&) = delete;
    IntegrationMethod& operator=(const IntegrationMethod&) = delete;

    // Checks the method against the model before a run; 0 refuses the run.
    virtual int CheckModel() = 0;
    // Sets the method up at the current point; 0 on failure.
    virtual int Initialize(int majorStep, int evaluateModel) = 0;
    // 1 when the method solves dependent states and algebraic-loop variables
    // as part of its own equations.
    virtual int SupportsDependentStates() { return 0; }

    Simulator* GetSimulator() const { return simulator; }

protected:
    Simulator* simulator; // not owning
};
