// The joints' generalised-force terms W * (J(body) - J(parent)) with the
// relative twists of the joints that generate a port, the model's gravity
// input "gravity" and the bodies' weights "wrenchGrav%d" with their terms.
#include "../GenerationNodes.h"
#include "GeneratorRun.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/FunctionNodes.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "multibody/OperatorNodes.h"
#include "multibody/PortNode.h"
#include "multibody/VariableNodes.h"

namespace generator {

namespace {

// The last non-zero column of row c of the ancestry matrix from column
// `from` down to column 1; 0 when there is none.
int LastAncestor(const MyMatrix& ancestry, int c, int from) {
    for (int a = from; a >= 1; --a)
        if (ancestry.GetAt(c, a) != 0.0) return a;
    return 0;
}

void JointTerms(GeneratorRun& run) {
    BodyEditor& model = *run.model;
    EquationTree* tree = run.tree.get();
    MyArray<ExpressionNode*>& jacobians = model.GetJacobianList();
    MyArray<ExpressionNode*>& twists = model.GetTwistList();
    const int n = run.bodyCount;
    for (int c = 1; c <= n - 1; ++c) {
        const int L = LastAncestor(*run.ancestryMatrix, c, n - 1);
        if (L == 0) continue;
        // The nearest ancestor below L is the parent; 0 the reference body.
        const int p = LastAncestor(*run.ancestryMatrix, c, L - 1);
        Joint3D* joint = run.parentJoints[L - 1];
        ExpressionNode* JL = EntryAt(jacobians, L - 1);
        ExpressionNode* TL = EntryAt(twists, L - 1);
        ExpressionNode* Jp = p > 0 ? EntryAt(jacobians, p - 1) : nullptr;
        ExpressionNode* Tp = p > 0 ? EntryAt(twists, p - 1) : nullptr;
        ExpressionNode* W = joint ? joint->GetWrenchNode() : nullptr;
        if (W && JL && (p == 0 || Jp))
            run.jointForceTermList.Add(
                new MultiplyNode(W, p > 0 ? static_cast<ExpressionNode*>(new MinusNode(JL, Jp, tree)) : JL, tree));
        ExpressionNode* relative = nullptr;
        HingePoint3D* second = joint && joint->GetGeneratePort() ? joint->GetSecondHingePoint() : nullptr;
        ExpressionNode* inverseH = second ? second->GetInverseHNode(tree) : nullptr;
        if (inverseH && TL && (p == 0 || Tp)) {
            ExpressionNode* dT = p > 0 ? new MinusNode(TL, Tp, tree) : TL;
            relative = new MultiplyNode(new AdjointNode(inverseH, tree), dT, tree);
        }
        run.relativeTwistList.Add(relative);
    }
}

// The gravity node by InputGravityType: none (hard coded), the parameter
// [x; y; z] or the variable of the signal input port "gravity".
ExpressionNode* GravityInput(GeneratorRun& run) {
    BodyEditor& model = *run.model;
    EquationTree* tree = run.tree.get();
    const int type = model.GetInputGravityType();
    if (type <= 0) return nullptr;
    if (type == 1) {
        ParameterNode* gravity = generation::MakeVariable<ParameterNode>(MyString(L"gravity"), 3, 1, 0, tree);
        gravity->SetValueAt(model.GravityVector.GetX(), 0, 0);
        gravity->SetValueAt(model.GravityVector.GetY(), 1, 0);
        gravity->SetValueAt(model.GravityVector.GetZ(), 2, 0);
        return gravity;
    }
    PortNode* port = new PortNode(L"gravity", 0);
    PortVariableNode* gravity = generation::MakeVariable<PortVariableNode>(MyString(L"gravity"), 3, 1, 0, tree);
    port->AddVariable(gravity);
    model.AddPortNode(port);
    return gravity;
}

} // namespace

int GenerateWrenchTerms(GeneratorRun& run) {
    BodyEditor& model = *run.model;
    EquationTree* tree = run.tree.get();
    run.jointForceTermList.RemoveAll();
    run.relativeTwistList.RemoveAll();
    if (run.bodyCount - 1 > 0) JointTerms(run);

    MyArray<ExpressionNode*>& terms = model.GetGeneralisedForceTerms();
    terms.RemoveAll();
    ExpressionNode* gravity = GravityInput(run);
    MyArray<ExpressionNode*>& weights = model.GetGravityWrenches();
    weights.RemoveAll();
    for (int k = 1; k <= run.bodyCount - 1; ++k) {
        MyString name;
        name.Format(L"wrenchGrav%d", k);
        Body3D* body = run.treeBodies[k - 1];
        ExpressionNode* jacobian = EntryAt(model.GetJacobianList(), k - 1);
        if (!jacobian) continue;
        VariableNode* wrench = gravity ? model.CreateGravityWrenchFromInput(body, gravity, tree, name.Text())
                                       : model.CreateGravityWrench(body, tree, name.Text());
        if (!wrench) continue;
        weights.Add(wrench);
        terms.Add(new MultiplyNode(wrench, jacobian, tree));
    }
    return 1;
}

} // namespace generator
