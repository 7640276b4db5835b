// The joint-space mass matrix: the block "M%d_%d" of bodies i >= j is
// AdjX_T(i) * (S(i, j) * AdjX(j)), S(i, j) the sum of the ground-frame
// inertias of the bodies below both (i and j included), the composite
// inertia of body i's subtree when j is an ancestor of i; the upper
// triangle holds the transposes. Each pair of bodies with coordinates
// then places its block, or the shared zero among the initial equations,
// at the bodies' coordinate rows and columns of "MassMatrix".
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

void DefineBlocks(GeneratorRun& run) {
    EquationTree* tree = run.tree.get();
    const int moving = run.bodyCount - 1;
    const MyMatrix& ancestry = *run.ancestryMatrix;
    for (int i = 1; i <= moving; ++i) {
        for (int j = 1; j <= i; ++j) {
            MyArray<ExpressionNode*> terms;
            for (int k = 1; k <= moving; ++k)
                if (ancestry.GetAt(k, i) != 0.0 && ancestry.GetAt(k, j) != 0.0)
                    terms.Add(run.inertiaList[k - 1]);
            if (terms.GetCount() == 0) continue;
            ExpressionNode* axesT = run.adjXTList[i - 1];
            ExpressionNode* axes = run.adjXList[j - 1];
            const int rows = RowsOf(axesT);
            const int columns = ColumnsOf(axes);
            if (!axesT || !axes || rows * columns <= 0) continue;
            MyString name;
            name.Format(L"M%d_%d", i, j);
            VariableNode* block = MakeVariable<VariableNode>(name, rows, columns, 1, tree);
            ExpressionNode* sum = run.model->CreateSumOfTerms(terms, tree);
            Equation(
                block,
                new MultiplyNode(axesT, new ParenthesisNode(new MultiplyNode(sum, axes, tree), tree), tree),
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
ExpressionNode* Coordinates(int first, int count, EquationTree* tree) {
    return count == 1 ? Literal(first, tree) : Span(first, first + count - 1, tree);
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
                                             : new IndexNode(massMatrix, Coordinates(row, da, tree),
                                                             Coordinates(column, db, tree), tree);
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
    DefineBlocks(run);
    PlaceBlocks(run);
    return 1;
}

} // namespace generator
