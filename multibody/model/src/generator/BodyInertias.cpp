// The bodies' inertias in the ground frame and momentum rows: "AdjInv%d"
// (the adjoint of the inverse of the body's absolute H matrix), "M%d" =
// transpose ("AdjInv%d") * ("mass_x_I" * "AdjInv%d") and "TM%d" =
// "T%d_00T" * "M%d"; then the declaration of "MassMatrix" and, when asked
// for, the centre of mass "pCOM" of the bodies not fixed to the world.
//
// Rotations come first in a 6 x 6 inertia: the upper-right 3 x 3 block of
// a ground-frame inertia is the mass times the skew-symmetric matrix of the
// centre of mass, and element (5, 5) the mass, so the summed block divided
// by the summed mass is the skew matrix of the common centre of mass.
#include "../GenerationNodes.h"
#include "GeneratorRun.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/PortNode.h"

using generation::Element;
using generation::Equation;
using generation::Literal;
using generation::MakeVariable;
using generation::Span;

namespace generator {

namespace {

void GenerateInertias(GeneratorRun& run) {
    EquationTree* tree = run.tree.get();
    const int moving = run.bodyCount - 1;
    run.inertiaList.RemoveAll();
    run.unfixedInertiaList.RemoveAll();
    run.momentumRowList.RemoveAll();
    for (int i = 0; i < moving; ++i) {
        const int k = i + 1;
        Body3D* body = run.treeBodies[i];
        MyString name;
        name.Format(L"M%d", k);
        VariableNode* inertia = MakeVariable<VariableNode>(name, 6, 6, 1, tree);
        name.Format(L"AdjInv%d", k);
        VariableNode* adjInv = MakeVariable<VariableNode>(name, 6, 6, 1, tree);
        Equation(adjInv, new AdjointNode(new InverseHNode(body->GetAbsHNode(), tree), tree), tree);
        Equation(inertia,
                 new MultiplyNode(new TransposeNode(adjInv, tree),
                                  new MultiplyNode(body->GetMassInertiaNode(), adjInv, tree), tree),
                 tree);
        run.inertiaList.Add(inertia);
        if (!body->GetIsFixedWorld()) run.unfixedInertiaList.Add(inertia);
        name.Format(L"TM%d", k);
        VariableNode* momentum = MakeVariable<VariableNode>(name, 1, 6, 1, tree);
        Equation(momentum, new MultiplyNode(run.twistTList[i], inertia, tree), tree);
        run.momentumRowList.Add(momentum);
    }
}

void GenerateCenterOfMass(GeneratorRun& run) {
    EquationTree* tree = run.tree.get();
    VariableNode* sum = MakeVariable<VariableNode>(MyString(L"SumM"), 6, 6, 1, tree);
    VariableNode* skew = MakeVariable<VariableNode>(MyString(L"pCOMTilde"), 3, 3, 1, tree);
    PortVariableNode* center = MakeVariable<PortVariableNode>(MyString(L"pCOM"), 3, 1, 0, tree);
    PortNode* port = new PortNode(L"pCOM", 0);
    port->SetIsInput(0);
    port->AddVariable(center);
    run.model->AddPortNode(port);
    Equation(sum, run.model->CreateSumOfTerms(run.unfixedInertiaList, tree), tree);
    Equation(skew,
             new DivideNode(new IndexNode(sum, new RangeNode(new ZeroNode(tree), Literal(2, tree), tree),
                                          Span(3, 5, tree), tree),
                            Element(sum, 5, 5, tree), tree),
             tree);
    // x, y and z from below and above the diagonal of the skew matrix; an
    // index 0 is a zero node.
    auto place = [tree](int k) -> ExpressionNode* { return k == 0 ? new ZeroNode(tree) : Literal(k, tree); };
    const int from[3][2] = {{2, 1}, {0, 2}, {1, 0}};
    for (int row = 0; row < 3; ++row)
        Equation(new IndexNode(center, place(row), tree),
                 new IndexNode(skew, place(from[row][0]), place(from[row][1]), tree), tree);
}

} // namespace

int GenerateBodyInertias(GeneratorRun& run) {
    if (!CheckTreeTables(run)) return 0;
    const int moving = run.bodyCount - 1;
    if (run.twistTList.GetCount() != moving) return ReportRunFault(run, L"The body twists are missing.");
    for (int i = 0; i < moving; ++i)
        if (!run.treeBodies[i]->GetAbsHNode() || !run.treeBodies[i]->GetMassInertiaNode())
            return ReportRunFault(run, L"A body of the tree has no equations of its own.");
    GenerateInertias(run);

    BaseVariableNode* massMatrix =
        run.model->CreateOutputVariable(L"MassMatrix", run.model->OutputJMatrix, run.tree.get());
    massMatrix->SetDimensions(run.coordinateCount, run.coordinateCount);
    run.massMatrix = massMatrix;
    // Bounded by the run's limits, checked before anything was built.
    run.massBlockList.RemoveAll();
    run.massBlockList.SetSize(moving * moving);
    for (int i = 0; i < moving * moving; ++i)
        run.massBlockList[i] = nullptr;
    if (run.model->OutputCenterOfMass) GenerateCenterOfMass(run);
    return 1;
}

} // namespace generator
