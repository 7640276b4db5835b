// Rigid-body matrix instructions: homogeneous transformations, adjoint
// transformations and the matrices of twists.
//
// Notation: a homogeneous matrix H is 4 x 4 with rotation block R (its
// upper-left 3 x 3) and position p (its last column above the corner); only
// its first three rows are read. A twist t is 6 x 1, rotational part first:
// w = t[0..2], v = t[3..5]. ~a is the skew-symmetric matrix of a 3-vector.
//
//   homogeneous  D = [[R, p], [0 0 0 1]]            from A = R, B = p
//   invH         D = [[R^T, -R^T p], [0 0 0 1]]     from A = H
//   invH1        the same from A = R, B = p
//   mulH         D = H B for a point B (4 x 1, D = (R b + p, 1)) or a
//                homogeneous matrix B (4 x 4)
//   Adjoint      D = [[R, 0], [~p R, R]]            from A = H (6 x 6)
//   Adjoint1     the same from A = R, B = p
//   dAdjoint     D = [[R2, 0], [~p1 R1, R2]]        from A = H1, B = H2
//   adjoint      D = [[~w, 0], [~v, ~w]]            from A = t (6 x 6)
//   adjoint1     the same from A = w, B = v
//   tilde        D = [[~w, v], [0 0 0 0]]           from A = t (4 x 4)
//   tilde1       the same from A = w, B = v
//
// Every position is a matrix record, read afresh at each run. Each kind
// checks the shapes it needs first (whatever the warp setting) and reports
// a mismatch; otherwise it writes every element of D, zeros included. The
// result is formed completely before it is stored, so D may be one of the
// operands.
#pragma once

#include "engine/Instruction.h"
#include "engine/SimulationVariable.h"

class RunContext;

class RigidBodyInstruction : public Instruction {
public:
    // `twoOperands`: the kind reads operand 2 (a one-operand kind leaves it
    // alone, and it is not a record position then).
    RigidBodyInstruction(int index, double* d, double* a, double* b, RunContext* simulator, bool twoOperands)
        : Instruction(index, d, a, b), simulator(simulator), twoOperands(twoOperands) {}

    bool IsIndirectResult(int position) const override { return position == 0; }
    bool IsIndirectOperand(int position) const override {
        return position == 0 || (position == 1 && twoOperands);
    }

    RunContext* simulator;
    bool twoOperands;

protected:
    SimulationVariable* D() const { return AsRecord(destination); }
    SimulationVariable* A() const { return AsRecord(operand1); }
    SimulationVariable* B() const { return AsRecord(operand2); }
    // Reports the kind's "Uncorrect sizes" text; 0.
    int FailSizes(const wchar_t* kindText);
};

#define VELTRA_RIGID_BODY_KIND(kind, twoOperands)                                                            \
    class kind##Instruction : public RigidBodyInstruction {                                                  \
    public:                                                                                                  \
        kind##Instruction(int index, double* d, double* a, double* b, RunContext* simulator)                  \
            : RigidBodyInstruction(index, d, a, b, simulator, twoOperands) {}                                \
        int Execute() override;                                                                              \
        const wchar_t* GetName() const override { return L## #kind; }                                        \
    };

VELTRA_RIGID_BODY_KIND(homogeneous, true)
VELTRA_RIGID_BODY_KIND(invH, false)
VELTRA_RIGID_BODY_KIND(invH1, true)
VELTRA_RIGID_BODY_KIND(mulH, true)
VELTRA_RIGID_BODY_KIND(Adjoint, false)
VELTRA_RIGID_BODY_KIND(Adjoint1, true)
VELTRA_RIGID_BODY_KIND(dAdjoint, true)
VELTRA_RIGID_BODY_KIND(adjoint, false)
VELTRA_RIGID_BODY_KIND(adjoint1, true)
VELTRA_RIGID_BODY_KIND(tilde, false)
VELTRA_RIGID_BODY_KIND(tilde1, true)

#undef VELTRA_RIGID_BODY_KIND
