// The constraint joints' equations, then the body-motion rows of
// "PDotBodies": for each moving body b and each coordinate k of its joint,
// -(sum of the momentum rows of b's subtree) * (adjAdjX(b, k) * T(b)), less
// the joint's momentum cross product Bk * v for the free joints. A joint of
// several coordinates names the subtree sum "TMSum%d".
#include <vector>

#include "../GenerationNodes.h"
#include "GeneratorRun.h"
#include "multibody/BodyEditor.h"
#include "multibody/Joint3D.h"
#include "multibody/OperatorNodes.h"
#include "multibody/VariableNodes.h"

namespace generator {

namespace {

// The rows of PDotBodies for body b (from 1) at coordinate offset off; the
// offset after them.
int BodyMotionRows(GeneratorRun& run, int b, int off) {
    BodyEditor& model = *run.model;
    EquationTree* tree = run.tree.get();
    Joint3D* joint = run.parentJoints[b - 1];
    if (!joint) return off;
    const int dof = joint->GetDegreesOfFreedom(1);
    joint->GenerateFreeRateEquations(model.PNode, tree);

    MyArray<ExpressionNode*> subtree;
    for (int c = 1; c <= run.bodyCount - 1; ++c)
        if (run.ancestryMatrix->GetAt(c, b) != 0.0 && EntryAt(run.momentumRowList, c - 1))
            subtree.Add(run.momentumRowList[c - 1]);
    ExpressionNode* twist = EntryAt(model.GetTwistList(), b - 1);
    if (dof == 0 || subtree.GetCount() == 0 || !twist) return off + dof;

    ExpressionNode* sum = model.CreateSumOfTerms(subtree, tree);
    ExpressionNode* factor = sum;
    if (dof > 1) {
        MyString name;
        name.Format(L"TMSum%d", b);
        factor = generation::MakeVariable<VariableNode>(name, 1, 6, 0, tree);
        generation::Equation(factor, sum, tree);
    }
    std::vector<ExpressionNode*> terms;
    for (int k = 1; k <= dof; ++k) {
        ExpressionNode* adjAdjX = EntryAt(run.adjAdjXList, off + k - 1);
        if (!adjAdjX) return off + dof;
        terms.push_back(
            new MultiplyNode(factor, new ParenthesisNode(new MultiplyNode(adjAdjX, twist, tree), tree), tree));
    }
    ExpressionNode* right = dof == 1 ? new PrefixMinusNode(terms[0], tree)
                                     : new PrefixMinusNode(new MatrixNode(terms, dof, tree), tree);
    if (ExpressionNode* bk = joint->GetRateVectorNode())
        right = new MinusNode(
            right, new MultiplyNode(bk, generation::Entries(model.GetVelocityNode(), off, off + dof - 1, tree), tree),
            tree);
    ExpressionNode* rows = model.PDotBodiesNode;
    ExpressionNode* left = nullptr;
    if (dof > 1)
        left = generation::Entries(rows, off, off + dof - 1, tree);
    else if (run.coordinateCount <= 1)
        left = rows;
    else
        left = generation::Entry(rows, off, tree);
    generation::Equation(left, right, tree);
    return off + dof;
}

} // namespace

int GenerateMomentumSums(GeneratorRun& run) {
    BodyEditor& model = *run.model;
    EquationTree* tree = run.tree.get();
    for (int i = 0; i < run.constraintJoints.GetCount(); ++i)
        run.constraintJoints[i]->GenerateConstraintEquations(tree, model.GetGenerateSpringDampersForConstraintJoints());
    if (run.bodyCount - 1 <= 0) return 1;
    int off = 0;
    for (int b = 1; b <= run.bodyCount - 1; ++b)
        off = BodyMotionRows(run, b, off);
    return 1;
}

} // namespace generator
