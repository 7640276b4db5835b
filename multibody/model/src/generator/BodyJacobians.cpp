// The bodies' Jacobians "J%d" (6 x m: the motion matrix of every joint on
// the body's path from the reference body in that joint's columns, zero in
// the others) and twists "T%d_00" = "J%d" * "v" with their transposes
// "T%d_00T". The model keeps the Jacobians and the twists for the
// elements, at the body's hierarchy index minus 1.
#include "../GenerationNodes.h"
#include "GeneratorRun.h"
#include "multibody/BodyEditor.h"
#include "multibody/GeneratorBlocks.h"

using generation::ColumnsOf;
using generation::Equation;
using generation::Literal;
using generation::MakeVariable;
using generation::Span;

namespace generator {

namespace {

void GenerateJacobians(GeneratorRun& run) {
    EquationTree* tree = run.tree.get();
    const int moving = run.bodyCount - 1;
    MyArray<ExpressionNode*>& jacobians = run.model->GetJacobianList();
    jacobians.RemoveAll();
    run.zeroLiteral = new ZeroNode(tree);
    // Every block spans the six rows.
    ExpressionNode* rows = new RangeNode(run.zeroLiteral, SharedIndex(run, 5), tree);
    for (int b = 1; b <= moving; ++b) {
        MyString name;
        name.Format(L"J%d", b);
        VariableNode* jacobian = MakeVariable<VariableNode>(name, 6, run.coordinateCount, 1, tree);
        jacobians.Add(jacobian);
        int column = 0;
        for (int p = 0; p < moving; ++p) {
            ExpressionNode* axes = run.adjXList[p];
            const int d = ColumnsOf(axes);
            if (!axes || d <= 0) continue;
            const int onPath = run.ancestryMatrix->GetAt(b, p + 1) != 0.0;
            ExpressionNode* columns = d == 1 ? SharedIndex(run, column) : SharedSpan(run, column, column + d - 1);
            // The zero blocks are set once, among the initial equations.
            Equation(new IndexNode(jacobian, rows, columns, tree), onPath ? axes : run.zeroLiteral, tree,
                     onPath ? kOrdinarySection : kInitialSection);
            column += d;
        }
    }
}

void GenerateTwists(GeneratorRun& run) {
    EquationTree* tree = run.tree.get();
    const int moving = run.bodyCount - 1;
    MyArray<ExpressionNode*>& twists = run.model->GetTwistList();
    twists.RemoveAll();
    run.twistTList.RemoveAll();
    MyArray<ExpressionNode*>& jacobians = run.model->GetJacobianList();
    for (int k = 1; k <= moving; ++k) {
        MyString name;
        name.Format(L"T%d_00", k);
        VariableNode* twist = MakeVariable<VariableNode>(name, 6, 1, 1, tree);
        CreateProductEquation(twist, jacobians[k - 1], run.model->GetVelocityNode(), tree);
        twists.Add(twist);
        name.Format(L"T%d_00T", k);
        VariableNode* transposed = MakeVariable<VariableNode>(name, 1, 6, 1, tree);
        Equation(transposed, new TransposeNode(twist, tree), tree);
        run.twistTList.Add(transposed);
    }
}

} // namespace

int GenerateBodyJacobians(GeneratorRun& run) {
    if (!CheckTreeTables(run)) return 0;
    if (run.adjXList.GetCount() != run.bodyCount - 1)
        return ReportRunFault(run, L"The joint motion matrices are missing.");
    GenerateJacobians(run);
    GenerateTwists(run);
    return 1;
}

} // namespace generator
