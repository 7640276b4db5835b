// Helpers shared by the creators and Execute of the computing instruction
// kinds (scalar, logic, matrix, rigid body).
#pragma once

#include "engine/Instruction.h"
#include "engine/SimulationVariable.h"
#include "engine/RunContext.h"

// Positions an instruction kind reads or writes.
enum KindPositions : unsigned {
    kUsesDestination = 1,
    kUsesOperand1 = 2,
    kUsesOperand2 = 4,
    kUsesDA = kUsesDestination | kUsesOperand1,
    kUsesDAB = kUsesDestination | kUsesOperand1 | kUsesOperand2,
};

// The same positions named for matrix instructions (D = A op B).
constexpr unsigned kMatrixD = kUsesDestination;
constexpr unsigned kMatrixA = kUsesOperand1;
constexpr unsigned kMatrixB = kUsesOperand2;

// True when every position a kind uses is given; otherwise reports the
// missing operand (the instruction is then left out of its block).
inline bool OperandsGiven(const double* d, const double* a, const double* b, unsigned uses,
                          const wchar_t* name, RunContext* simulator) {
    if ((!(uses & kUsesDestination) || d) && (!(uses & kUsesOperand1) || a) && (!(uses & kUsesOperand2) || b))
        return true;
    if (simulator)
        simulator->ReportError(
            FormatKernelMessage(L"Missing operand in \"%s\" instruction... ignoring instruction", name), -1);
    return false;
}

// Creator of a kind that is made from (index, d, a, b, simulator) and uses
// the positions `uses`.
#define VELTRA_KIND_CREATOR(kind, uses)                                                                      \
    Instruction* Create_##kind(int index, double* d, double* a, double* b, RunContext* simulator) {           \
        if (!OperandsGiven(d, a, b, uses, L## #kind, simulator)) return nullptr;                             \
        return new kind##Instruction(index, d, a, b, simulator);                                             \
    }

// The kernel's positive quiet NaN, stored where a failed computation leaves
// no value.
inline constexpr double kKernelNaN = __builtin_nan("");
