// The simulator's solver of algebraic constraints: each constraint ties a
// variable, an output and an initial value (three addresses).
//
// This is the first form of the class: it collects the constraints and
// counts evaluations; the solving joins it later.
#pragma once

#include <cstdint>

#include "foundation/MyArray.h"

class Simulator;

struct Constraint {
    double* variable;
    double* output;
    double* initialValue;
};

class SimulatorConstraintSolver {
public:
    explicit SimulatorConstraintSolver(Simulator* simulator) : simulator(simulator) {}
    ~SimulatorConstraintSolver() = default;
    SimulatorConstraintSolver(const SimulatorConstraintSolver&) = delete;
    SimulatorConstraintSolver& operator=(const SimulatorConstraintSolver&) = delete;

    void AddConstraint(double* variable, double* output, double* initialValue) {
        constraints.Add(Constraint{variable, output, initialValue});
    }
    int GetConstraintCount() const { return constraints.GetCount(); }
    const Constraint& GetConstraint(int i) const { return constraints[i]; }
    int GetEvaluationCount() const { return evaluationCount; }

private:
    Simulator* simulator;
    MyArray<Constraint> constraints;
    int32_t evaluationCount = 0;
};
