// The joint motion matrices of the tree joints: "AdjX%d" (the joint's unit
// twists in the ground frame, one column per coordinate, defined by the
// joint from its hinge point on the parent), its transpose "AdjX%d_T" and
// the adjoint of each column, "adjAdjX%d" or "adjAdjX%d_%d".
#include "../GenerationNodes.h"
#include "GeneratorRun.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"

using generation::Equation;
using generation::Literal;
using generation::MakeVariable;

namespace generator {

int GenerateJointMotionMatrices(GeneratorRun& run) {
    EquationTree* tree = run.tree.get();
    const int moving = run.bodyCount - 1;
    if (!CheckTreeTables(run)) return 0;
    run.adjXList.RemoveAll();
    run.adjXTList.RemoveAll();
    run.adjAdjXList.RemoveAll();
    for (int i = 0; i < moving; ++i) {
        const int k = i + 1;
        Joint3D* joint = run.parentJoints[i];
        const int dof = joint->GetDegreesOfFreedom(1);
        VariableNode* adjX = nullptr;
        VariableNode* adjXT = nullptr;
        if (dof > 0) {
            MyString name;
            name.Format(L"AdjX%d", k);
            adjX = MakeVariable<VariableNode>(name, 6, dof, 1, tree);
            // The result is not read: a type without axes was refused
            // with the joint's own equations.
            joint->GenerateMotionAxisEquations(adjX, run.parentHinges[i]->GetAbsHNode(), tree);
            name.Format(L"AdjX%d_T", k);
            adjXT = MakeVariable<VariableNode>(name, dof, 6, 1, tree);
            Equation(adjXT, new TransposeNode(adjX, tree), tree);
        }
        run.adjXList.Add(adjX);
        run.adjXTList.Add(adjXT);
        for (int j = 0; j < dof; ++j) {
            MyString name;
            if (dof == 1)
                name.Format(L"adjAdjX%d", k);
            else
                name.Format(L"adjAdjX%d_%d", k, j + 1);
            VariableNode* adjAdjX = MakeVariable<VariableNode>(name, 6, 6, 1, tree);
            run.adjAdjXList.Add(adjAdjX);
            ExpressionNode* column =
                dof == 1 ? static_cast<ExpressionNode*>(adjX)
                         : new IndexNode(adjX, new RangeNode(new ZeroNode(tree), Literal(5, tree), tree),
                                         Literal(j, tree), tree);
            Equation(adjAdjX, new adjointNode(column, tree), tree);
        }
    }
    return 1;
}

} // namespace generator
