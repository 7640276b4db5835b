// The joint-space mass matrix: the block "M%d_%d" of bodies i >= j is
// AdjX_T(i) * (S(i, j) * AdjX(j)), S(i, j) the sum of the ground-frame
// inertias of the bodies below both (i and j included), the composite
// inertia of body i's subtree when j is an ancestor of i; the upper
// triangle holds the transposes. Each pair of bodies with coordinates
// then places its block, or the shared zero among the initial equations,
// at the bodies' coordinate rows and columns of "MassMatrix".
#include <cwchar>
#include <vector>

#include "../GenerationNodes.h"
#include "GeneratorRun.h"
#include "multibody/BodyEditor.h"

using generation::RowsOf;
using generation::ColumnsOf;
using generation::Equation;
using generation::Literal;
using generation::MakeVariable;
using generation::Span;

namespace generator {

namespace {

// The bodies below body i (i included), in body order.
std::vector<int> BodiesBelow(const GeneratorRun& run, int i) {
    std::vector<int> below;
    for (int k = 1; k <= run.bodyCount - 1; ++k)
        if (run.ancestryMatrix->GetAt(k, i) != 0.0) below.push_back(k);
    return below;
}

// The bodies whose inertias block (i, j) sums: those below body i that are
// below body j too; none when the block is not written (no body below both,
// or a joint of the two without coordinates).
void BlockTerms(const GeneratorRun& run, int i, const std::vector<int>& below, int j, std::vector<int>& terms) {
    terms.clear();
    ExpressionNode* axesT = run.adjXTList[i - 1];
    ExpressionNode* axes = run.adjXList[j - 1];
    if (!axesT || !axes || RowsOf(axesT) * ColumnsOf(axes) <= 0) return;
    for (int k : below)
        if (run.ancestryMatrix->GetAt(k, j) != 0.0) terms.push_back(k);
}

// The characters of the blocks' sums ("M3 + M4 + ..."), which the text
// writes each in full: a part of the submodel's text, known before the
// blocks are built. Each block of a chain sums all bodies below it, so
// these grow as the cube of the chain's length.
long long SumsTextLength(const GeneratorRun& run) {
    const int moving = run.bodyCount - 1;
    std::vector<long long> nameLength(moving);
    for (int k = 0; k < moving; ++k)
        nameLength[k] = static_cast<long long>(std::wcslen(run.inertiaList[k]->GetName()));
    long long length = 0;
    std::vector<int> terms;
    for (int i = 1; i <= moving; ++i) {
        const std::vector<int> below = BodiesBelow(run, i);
        for (int j = 1; j <= i; ++j) {
            BlockTerms(run, i, below, j, terms);
            if (terms.empty()) continue;
            length += 3 * static_cast<long long>(terms.size() - 1);
            for (int k : terms)
                length += nameLength[k - 1];
        }
    }
    return length;
}

void DefineBlocks(GeneratorRun& run) {
    EquationTree* tree = run.tree.get();
    const int moving = run.bodyCount - 1;
    std::vector<int> terms;
    for (int i = 1; i <= moving; ++i) {
        const std::vector<int> below = BodiesBelow(run, i);
        // The blocks of a row sum the same bodies (all below body i) for
        // every j above i: one sum stands in all of them, so the tree grows
        // with the blocks, not with their terms.
        std::vector<int> rowTerms;
        ExpressionNode* rowSum = nullptr;
        for (int j = 1; j <= i; ++j) {
            BlockTerms(run, i, below, j, terms);
            if (terms.empty()) continue;
            ExpressionNode* axesT = run.adjXTList[i - 1];
            ExpressionNode* axes = run.adjXList[j - 1];
            const int rows = RowsOf(axesT);
            const int columns = ColumnsOf(axes);
            MyString name;
            name.Format(L"M%d_%d", i, j);
            VariableNode* block = MakeVariable<VariableNode>(name, rows, columns, 1, tree);
            if (!rowSum || terms != rowTerms) {
                MyArray<ExpressionNode*> list;
                for (int k : terms)
                    list.Add(run.inertiaList[k - 1]);
                rowSum = run.model->CreateSumOfTerms(list, tree);
                rowTerms = terms;
            }
            Equation(
                block,
                new MultiplyNode(axesT, new ParenthesisNode(new MultiplyNode(rowSum, axes, tree), tree), tree),
                tree);
            run.massBlockList[(i - 1) * moving + (j - 1)] = block;
            if (i != j)
                run.massBlockList[(j - 1) * moving + (i - 1)] = rows * columns == 1
                                                                    ? static_cast<ExpressionNode*>(block)
                                                                    : new TransposeNode(block, tree);
        }
    }
}

// The coordinates first .. first + count - 1, one literal for one.
ExpressionNode* Coordinates(GeneratorRun& run, int first, int count) {
    return count == 1 ? SharedIndex(run, first) : SharedSpan(run, first, first + count - 1);
}

void PlaceBlocks(GeneratorRun& run) {
    EquationTree* tree = run.tree.get();
    const int moving = run.bodyCount - 1;
    BaseVariableNode* massMatrix = run.massMatrix;
    const int whole = massMatrix->GetRows() == 1 && massMatrix->GetColumns() == 1;
    int row = 0;
    int position = 0;
    for (int a = 1; a <= moving; ++a) {
        const int da = ColumnsOf(run.adjXList[a - 1]);
        int column = 0;
        for (int b = 1; b <= moving; ++b, ++position) {
            const int db = ColumnsOf(run.adjXList[b - 1]);
            if (da * db > 0) {
                ExpressionNode* block = run.massBlockList[position];
                if (!block) block = run.zeroLiteral;
                ExpressionNode* left = whole ? static_cast<ExpressionNode*>(massMatrix)
                                             : new IndexNode(massMatrix, Coordinates(run, row, da),
                                                             Coordinates(run, column, db), tree);
                // The zero blocks are set once, among the initial equations.
                Equation(left, block, tree, block == run.zeroLiteral ? kInitialSection : kOrdinarySection);
            }
            column += db;
        }
        row += da;
    }
}

} // namespace

int GenerateMassMatrix(GeneratorRun& run) {
    if (!CheckTreeTables(run)) return 0;
    const int moving = run.bodyCount - 1;
    if (moving == 0) return 1;
    if (run.adjXList.GetCount() != moving || run.adjXTList.GetCount() != moving ||
        run.inertiaList.GetCount() != moving || run.massBlockList.GetCount() != moving * moving ||
        !run.massMatrix || !run.zeroLiteral)
        return ReportRunFault(run, L"The mass matrix's terms are missing.");
    // A submodel that could not be read is refused before its blocks are
    // built: their sums alone may be far more than the memory holds.
    const long long sums = SumsTextLength(run);
    if (sums > run.textLimit) {
        MyString reason;
        reason.Format(L"%s: the sums of its mass matrix alone take %lld characters (a block of a chain of bodies "
                      L"sums all bodies below it, so they grow as the cube of the chain's length).",
                      SubmodelTooLargeText().c_str(), sums);
        return ReportRunFault(run, reason.Text());
    }
    DefineBlocks(run);
    PlaceBlocks(run);
    return 1;
}

} // namespace generator
