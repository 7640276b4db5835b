// The sparse Jacobians of the implicit variable-step methods.
//
// Once per run a method asks which of the continuous system's outputs
// depend on which of its inputs (FindSystemDependencies, from the
// instruction lists), maps that onto its own unknowns and equations, and
// decides (SparseJacobianPlan::Choose): the Jacobian is sparse, evaluated by
// grouped differences (columns that share no row in one evaluation) and
// factorised by a sparse LU, unless the method is set to dense, the system is
// small, the model gives its own Jacobian, the dependencies cannot be found,
// or the pattern is more than a quarter full. The choice and its reason are
// written to the run's log, for every system of the size where a sparse
// Jacobian may pay (a smaller one stays dense without a word).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/SparsePattern.h"

class ContinuousSystem;
class Simulator;

// Below this many unknowns the Jacobian stays dense.
inline constexpr int kSparseJacobianMinimumUnknowns = 40;
// Above this fraction of entries the Jacobian stays dense.
inline constexpr double kSparseJacobianMaximumDensity = 0.25;

// Whether a dense Jacobian of n unknowns stays within what a matrix holds
// (MyMatrix::kMaxElements): a larger one is refused before it is allocated,
// with kJacobianMemoryText (ContinuousSystem.h).
bool DenseJacobianFits(int n);

// The dependencies of the continuous system's outputs on its inputs, both
// in the combined layout: outputs are the independent rates, dependent
// states, loop outputs and constraint outputs; inputs the independent states,
// dependent rates, loop inputs and constraint inputs (so that output i and
// input i belong to unknown i). rowsOfInput[j] holds the outputs that depend
// on input j, ascending.
struct SystemDependencies {
    int total = 0;
    std::vector<std::vector<int>> rowsOfInput;
};

// From the dynamic block, with loopsInside (the loops are solved inside each
// evaluation) also from the algebraic block. With the loops inside, the loop
// inputs are no inputs (their columns stay empty): the loops whose outputs
// reach each other's inputs are solved together, so an output that reads a
// loop input depends on every other input of that group's outputs. False,
// with the reason, when the instruction lists cannot be followed or the
// working layout is mapped.
bool FindSystemDependencies(const ContinuousSystem& system, bool loopsInside, SystemDependencies& found,
                            std::wstring& reason);

class SparseJacobianPlan {
public:
    // Builds the method's pattern (its columns' rows, the diagonal added by
    // the plan) or answers false with the reason.
    using PatternBuilder = std::function<bool(std::vector<std::vector<int>>& rowsOfColumn, std::wstring& reason)>;

    // Decides for a method of n unknowns and, from
    // kSparseJacobianMinimumUnknowns on, writes the choice to the
    // simulator's log ("<method>: sparse Jacobian, <n> unknowns, <k>
    // non-zeros, <g> column groups" or "<method>: dense Jacobian
    // (<reason>)"); true when sparse. `dense` names what keeps it
    // dense before the pattern is looked at (null: nothing does).
    bool Choose(Simulator& simulator, const wchar_t* method, int n, const wchar_t* dense,
                const PatternBuilder& build);
    void Clear();

    bool IsSparse() const { return sparse; }
    const SparsePattern& Pattern() const { return pattern; }
    const ColumnGroups& Groups() const { return groups; }
    // The line written to the log by the last Choose.
    const std::wstring& Report() const { return report; }

private:
    bool sparse = false;
    SparsePattern pattern;
    ColumnGroups groups;
    std::wstring report;
};
