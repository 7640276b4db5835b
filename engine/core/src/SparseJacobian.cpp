// The continuous system's dependencies and the methods' choice of a sparse
// Jacobian.
#include "engine/SparseJacobian.h"

#include <algorithm>

#include "engine/BlockDependencies.h"
#include "engine/ContinuousSystem.h"
#include "engine/InstructionBlock.h"
#include "engine/Simulator.h"
#include "foundation/MyMatrix.h"

namespace {

// The most input entries the dependency sets may hold in all.
constexpr size_t kDependencyLimit = size_t(1) << 23;

} // namespace

// Fills found.rowsOfInput with, for each input number, the sorted numbers of the outputs that
// depend on it. A false return puts the cause in reason, and found may by then be sized but hold
// no rows, so it is usable only after true. With loopsInside, the loop inputs are replaced by the
// other inputs that determine them, and their own columns stay empty.
bool FindSystemDependencies(const ContinuousSystem& system, bool loopsInside, SystemDependencies& found,
                            std::wstring& reason) {
    const ContinuousCounts& k = system.GetWorkingCounts();
    const ContinuousSlices& w = system.GetWorkingSlices();
    const ContinuousSlices& m = system.GetModelSlices();
    const ContinuousCounts& mk = system.GetModelCounts();
    // The instructions hold the model storage's addresses.
    if (k.independent != mk.independent || k.dependent != mk.dependent || k.algebraicLoop != mk.algebraicLoop ||
        k.constraint != mk.constraint || w.independentStates != m.independentStates ||
        w.independentRates != m.independentRates) {
        reason = L"the states are mapped";
        return false;
    }
    // The counts were just checked equal, so these working counts also measure the model slices
    // used below. Inputs and outputs share one numbering: with s = 2, d = 1, a = 2, c = 1, the
    // states are 0 and 1, the dependent rate 2, the loops 3 and 4, the constraint 5, and total is
    // 6.
    const int s = k.independent, d = k.dependent, a = k.algebraicLoop, c = k.constraint;
    const int loops = s + d; // the first loop input's number
    found.total = s + d + a + c;
    found.rowsOfInput.assign(size_t(found.total), {});
    BlockDependencies dependencies;
    for (int j = 0; j < s; ++j)
        dependencies.AddInput(m.independentStates + j, j);
    for (int j = 0; j < d; ++j)
        dependencies.AddInput(m.dependentRates + j, s + j);
    for (int j = 0; j < a; ++j)
        dependencies.AddInput(m.algebraicLoopInputs + j, loops + j);
    for (int j = 0; j < c; ++j)
        dependencies.AddInput(m.constraintInputs + j, loops + a + j);
    std::vector<const InstructionBlock*> blocks;
    // The algebraic block is followed only when the loops are solved inside, and it stands ahead
    // of the dynamic block in the list.
    if (loopsInside && a > 0 && system.GetAlgebraicBlockFlag())
        blocks.push_back(system.GetBlock(kContinuousAlgebraicBlock));
    blocks.push_back(system.GetDynamicBlock());
    if (!dependencies.Analyse(blocks, kDependencyLimit)) {
        reason = L"the instruction lists cannot be followed at " + dependencies.Refusal();
        return false;
    }
    // With the loops solved inside, the loops that reach each other's inputs
    // are solved together, and each of their inputs depends on every input
    // that reaches one of their outputs: components of the loops, each with
    // the other inputs of its outputs.
    std::vector<int> component(static_cast<size_t>(a));
    std::vector<std::vector<int>> componentInputs;
    if (loopsInside && a > 0) {
        // Every loop starts as its own root; root() relies on this to stop.
        for (int j = 0; j < a; ++j)
            component[size_t(j)] = j;
        const auto root = [&](int j) {
            // Each step also points j at its grandparent, which shortens later searches. In a
            // chain 3, 2, 1, 0, asking for the root of 3 links 3 to 1 and returns 0.
            while (component[size_t(j)] != j)
                j = component[size_t(j)] = component[size_t(component[size_t(j)])];
            return j;
        };
        // All merging must finish before inputs are gathered: a root can change here, and inputs
        // stored under a former root would be missed.
        for (int j = 0; j < a; ++j)
            for (int input : dependencies.InputsOf(m.algebraicLoopOutputs + j))
                if (input >= loops && input < loops + a) component[size_t(root(j))] = root(input - loops);
        componentInputs.resize(size_t(a));
        for (int j = 0; j < a; ++j) {
            std::vector<int>& inputs = componentInputs[size_t(root(j))];
            for (int input : dependencies.InputsOf(m.algebraicLoopOutputs + j))
                if (input < loops || input >= loops + a) inputs.push_back(input);
        }
        // Flattened so that addRows can read a loop's root directly from component.
        for (int j = 0; j < a; ++j)
            component[size_t(j)] = root(j);
    }
    const auto addRows = [&](const double* outputs, int count, int first) {
        for (int i = 0; i < count; ++i) {
            for (int j : dependencies.InputsOf(outputs + i)) {
                if (!loopsInside || j < loops || j >= loops + a) {
                    found.rowsOfInput[size_t(j)].push_back(first + i);
                    continue;
                }
                // A loop input stands for everything its component depends on. If loops 0 and 1
                // are merged and their outputs read states 0 and 1, an output reading either loop
                // input gets a row under both states.
                for (int input : componentInputs[size_t(component[size_t(j - loops)])])
                    found.rowsOfInput[size_t(input)].push_back(first + i);
            }
        }
    };
    addRows(m.independentRates, s, 0);
    addRows(m.dependentStates, d, s);
    addRows(m.algebraicLoopOutputs, a, s + d);
    addRows(m.constraintOutputs, c, s + d + a);
    // One output can reach the same input directly and through several loop inputs, so rows may
    // repeat until this step.
    for (std::vector<int>& rows : found.rowsOfInput) {
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    }
    return true;
}

bool DenseJacobianFits(int n) {
    // Widened before multiplying: n = 50000 gives 2500000000, too large for a 32-bit int.
    return static_cast<long long>(n) * n <= MyMatrix::kMaxElements;
}

void SparseJacobianPlan::Clear() {
    sparse = false;
    pattern = SparsePattern();
    groups = ColumnGroups();
    report.clear();
}

// Returns true when the sparse Jacobian is chosen, with pattern and groups filled. A non-null
// dense text forces the dense choice and becomes its reported reason; build is then not called.
bool SparseJacobianPlan::Choose(Simulator& simulator, const wchar_t* method, int n, const wchar_t* dense,
                                const PatternBuilder& build) {
    Clear();
    // A small system keeps the dense Jacobian without a word.
    if (n < kSparseJacobianMinimumUnknowns) return false;
    std::wstring reason;
    if (dense) {
        reason = dense;
    } else {
        std::vector<std::vector<int>> rowsOfColumn;
        if (build(rowsOfColumn, reason)) {
            pattern = SparsePattern::FromColumns(n, rowsOfColumn, true);
            if (pattern.Density() > kSparseJacobianMaximumDensity) {
                // Adding 0.5 rounds to the nearest percent: a density of 0.256 is reported as 26.
                reason = L"the pattern is " + std::to_wstring(int(pattern.Density() * 100.0 + 0.5)) + L" % full";
                // A rejected pattern is dropped, so a dense plan carries neither pattern nor
                // groups.
                pattern = SparsePattern();
            } else {
                sparse = true;
            }
        }
    }
    if (sparse) {
        groups = GroupColumns(pattern);
        report = std::wstring(method) + L": sparse Jacobian, " + std::to_wstring(n) + L" unknowns, " +
                 std::to_wstring(pattern.NonZeros()) + L" non-zeros, " + std::to_wstring(groups.count) +
                 L" column groups";
    } else {
        report = std::wstring(method) + L": dense Jacobian (" + reason + L")";
    }
    simulator.LogMessage(report.c_str());
    return sparse;
}
