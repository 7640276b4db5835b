// The equations of motion closed: PDot = PDotBodies + transpose (G) with G
// the sum of every generalised-force term, P = int (PDot) + PDotInitial
// (a hidden zero start), and the joint velocities v from P through the
// mass matrix: its inverse for targets before 4.0, else the model
// language's Cholesky solve.
#include "../GenerationNodes.h"
#include "GeneratorRun.h"
#include "multibody/BodyEditor.h"
#include "multibody/FunctionNodes.h"
#include "multibody/OperatorNodes.h"
#include "multibody/VariableNodes.h"

namespace generator {

int GenerateMomentumIntegration(GeneratorRun& run) {
    if (run.bodyCount - 1 <= 0) return 1;
    BodyEditor& model = *run.model;
    EquationTree* tree = run.tree.get();
    MyArray<ExpressionNode*>& terms = model.GetGeneralisedForceTerms();
    terms.AppendArray(run.jointForceTermList);
    ExpressionNode* forces = model.CreateSumOfTerms(terms, tree);

    MyArray<ExpressionNode*> rate;
    rate.Add(model.PDotBodiesNode);
    rate.Add(new TransposeNode(forces, tree));
    generation::Equation(model.PDotNode, model.CreateSumOfTerms(rate, tree), tree);

    ParameterNode* initial =
        generation::MakeVariable<ParameterNode>(MyString(L"PDotInitial"), run.coordinateCount, 1, 1, tree);
    generation::Equation(model.PNode, new PlusNode(new IntNode(model.PDotNode, tree), initial, tree), tree);

    if (!run.massMatrix) return 1;
    ExpressionNode* velocities =
        run.version < 4.0
            ? static_cast<ExpressionNode*>(new MultiplyNode(new InverseNode(run.massMatrix, tree), model.PNode, tree))
            : new LinsolveNode(run.massMatrix, model.PNode, new StringNode(L"cholesky", tree), tree);
    generation::Equation(model.GetVelocityNode(), velocities, tree);
    return 1;
}

} // namespace generator
