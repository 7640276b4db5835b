// A spring's share of the generated submodel: its state (the twist or the
// dual quaternion of the relative transformation), the linear law on it,
// and the wrench it transmits as a tree joint (tree mode) or applies to its
// two bodies (force mode, when it is solved as a constraint).
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Spring3D.h"
#include "GenerationNodes.h"

using generation::Entries;
using generation::Equation;
using generation::MakeVariable;
using generation::Named;
using generation::Span;

namespace {

// The words of a spring type's state.
struct StateWords {
    // The first five words go through Named with the spring's name to name its variables; forward,
    // jacobianFunction and inverse are entry points in the library that the generated equations
    // call.
    const wchar_t* state;
    const wchar_t* jacobian;
    const wchar_t* rate;
    const wchar_t* rest;
    const wchar_t* initial;
    // Row count of the state, its rate, its rest and initial values and the Jacobian.
    int length;
    const wchar_t* forward;
    const wchar_t* jacobianFunction;
    const wchar_t* inverse;
};

// Both tables are filled by position, so a new field in StateWords must take the same place in
// each.
const StateWords kTwistWords = {L"\\h", L"\\JhTh", L"\\dhdt", L"\\h0", L"\\hinitial", 6, L"logH", L"JhT", L"exph"};
const StateWords kDualQuaternionWords = {L"\\L",       L"\\JLTL", L"\\dLdt", L"\\L0", L"\\Linitial",
                                         8,            L"H2L",    L"JLT",    L"L2H"};

// A body with index 1 gives 0. A hinge point without a body gives -1, the same result as a body
// with index 0.
int MovingBodyPosition(HingePoint3D* hingePoint) {
    Body3D* body = hingePoint->GetBody();
    return body ? body->GetBodyIndex() - 1 : -1;
}

} // namespace

// Tree mode. A spring solved as a constraint succeeds here without adding anything, since
// GenerateConstraintEquations builds its equations in force mode. Otherwise the hinge points other
// than the attached one generate theirs after the spring's own.
int Spring3D::GenerateEquations(EquationTree* tree) {
    if (IsSolvedAsConstraint()) return 1;
    if (!GenerateSpringEquations(tree, 0)) return 0;
    Primitive3DObject* attached = GetAttachedElement();
    if (!attached) return 0;
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        HingePoint3D* hingePoint = HingePoints[i];
        if (!hingePoint || hingePoint == attached) continue;
        if (!hingePoint->GenerateEquations(tree)) return 0;
    }
    return 1;
}

int Spring3D::GenerateConstraintEquations(EquationTree* tree, int springDampers) {
    (void)springDampers;
    return GenerateSpringEquations(tree, 1);
}

// Mode 0 is tree mode: the state is integrated from the relative twist and the moved side's pose
// follows from it. With another mode both poses are inputs, and the state is computed from them.
// Either way the law is K (x - x0).
int Spring3D::GenerateSpringEquations(EquationTree* tree, int mode) {
    Reversed = 0;
    GLBasicObject* moved = nullptr;
    FindMovedObject(moved, Reversed);
    Primitive3DObject* attached = GetAttachedElement();
    if (!attached) return 0;
    const bool treeMode = mode == 0;
    // Any type but 1 is generated as a twist.
    const StateWords& w = SpringType == 1 ? kDualQuaternionWords : kTwistWords;
    const int n = w.length;

    // Nodes that belong to tree mode stay null in force mode, so the equations using them must
    // stay inside the treeMode branches.
    ExpressionNode* absH = treeMode ? CreateAbsHNode(tree) : nullptr;
    ExpressionNode* relH = CreateRelHNode(tree);
    ExpressionNode* rate = treeMode ? MakeVariable<VariableNode>(Named(Name, w.rate), n, 1, 0, tree) : nullptr;
    ExpressionNode* velocity = treeMode ? MakeVariable<VariableNode>(Named(Name, L"\\v"), 6, 1, 0, tree) : nullptr;
    ExpressionNode* relative = treeMode ? MakeVariable<VariableNode>(Named(Name, L"\\H"), 4, 4, 0, tree) : nullptr;
    ExpressionNode* jacobian = MakeVariable<VariableNode>(Named(Name, w.jacobian), n, 6, 0, tree);
    ExpressionNode* state = MakeVariable<VariableNode>(Named(Name, w.state), n, 1, 0, tree);
    ExpressionNode* force = MakeVariable<VariableNode>(Named(Name, L"\\F"), 6, 1, 0, tree);
    ExpressionNode* wrench = MakeVariable<VariableNode>(Named(Name, treeMode ? L"\\W" : L"\\effort1"), 1, 6, 0, tree);
    ExpressionNode* wrench2 =
        treeMode ? nullptr : MakeVariable<VariableNode>(Named(Name, L"\\effort2"), 1, 6, 0, tree);
    // The rest and the initial pose: the twelve initial values (R row by
    // row, then the translation), the pose of the side the direction moves
    // against the other. The state runs from the attached hinge point in
    // tree mode and from the first to the second in force mode; where that
    // is the other way round, the poses are the inverse (R', -R' t).
    double pose[12];
    // Missing values fall back to the identity pose: k = 0, 4 and 8 are the diagonal of R and give
    // 1, the rest 0.
    for (int k = 0; k < 12; ++k)
        pose[k] = k < InitialValue.GetCount() ? InitialValue[k] : (k < 9 && k % 4 == 0 ? 1.0 : 0.0);
    if (treeMode ? Reversed != 0 : UserDirection == 0) {
        // The copy is needed because the transpose overwrites elements of pose that later steps
        // still read.
        const double given[12] = {pose[0], pose[1], pose[2], pose[3],  pose[4],  pose[5],
                                  pose[6], pose[7], pose[8], pose[9], pose[10], pose[11]};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                pose[3 * r + c] = given[3 * c + r];
            // For a quarter turn about z, R = (0 -1 0; 1 0 0; 0 0 1), and t = (1, 0, 0), the
            // inverse translation is (0, 1, 0).
            pose[9 + r] = -(given[r] * given[9] + given[3 + r] * given[10] + given[6 + r] * given[11]);
        }
    }
    ParameterNode* restPose = MakeVariable<ParameterNode>(Name, 4, 4, 0, tree);
    ParameterNode* initialPose = MakeVariable<ParameterNode>(Named(Name, L"\\Hinitial"), 4, 4, 0, tree);
    // Rest and initial pose receive the same numbers, so with these values a tree-mode spring
    // starts with x equal to x0 and without force.
    for (ParameterNode* node : {restPose, initialPose}) {
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                node->SetValueAt(pose[3 * r + c], r, c);
            node->SetValueAt(pose[9 + r], r, 3);
        }
        node->SetValueAt(1.0, 3, 3);
    }
    ExpressionNode* rest = MakeVariable<VariableNode>(Named(Name, w.rest), n, 1, 0, tree);
    ExpressionNode* initial = MakeVariable<VariableNode>(Named(Name, w.initial), n, 1, 0, tree);
    ParameterNode* stiffness = MakeVariable<ParameterNode>(Named(Name, L"\\K"), 6, 6, 0, tree);
    stiffness->SetValue(KValues);
    StringNode* library = new StringNode(L"Eskarot.dll", tree);
    StringNode* forward = new StringNode(w.forward, tree);
    StringNode* jacobianFunction = new StringNode(w.jacobianFunction, tree);
    // Null in force mode, where the spring has no twist variable of its own.
    TwistNode = velocity;
    WrenchNode = wrench;

    auto call = [&](StringNode* function, ExpressionNode* argument) {
        return new dllFunctionNode(library, function, argument, tree);
    };
    // Both states depend on parameters alone, so they go into the initial section.
    Equation(rest, call(forward, restPose), tree, kInitialSection);
    Equation(initial, call(forward, initialPose), tree, kInitialSection);
    Equation(jacobian, call(jacobianFunction, state), tree);
    if (treeMode) {
        Equation(rate, new MultiplyNode(jacobian, velocity, tree), tree);
        // The pose cannot supply the state here, because absH is itself computed from the state
        // below.
        Equation(state, new PlusNode(new IntNode(rate, tree), initial, tree), tree);
    } else {
        HingePoint3D* first = nullptr;
        HingePoint3D* second = nullptr;
        if (!GetConnectedHingePoints(first, second)) return 0;
        if (OwnerModel) {
            OwnerModel->AddHingePortEquations(MovingBodyPosition(first), first->GetInvAdjointHNode(tree), wrench,
                                              nullptr, tree, 1);
            OwnerModel->AddHingePortEquations(MovingBodyPosition(second), second->GetInvAdjointHNode(tree), wrench2,
                                              nullptr, tree, 1);
        }
        // The second hinge point's pose seen from the first: inverse (H1) * H2.
        Equation(relH,
                 new MultiplyHNode(new InverseHNode(first->GetAbsHNode(), tree), second->GetAbsHNode(), tree), tree);
        Equation(state, call(forward, relH), tree);
    }

    // The law's operands; the dual quaternion's six elements that enter it.
    ExpressionNode* x = state;
    ExpressionNode* x0 = rest;
    ExpressionNode* J = jacobian;
    ExpressionNode* K = stiffness;
    // Elements 0 and 4, the scalar parts, are dropped from state and rest, and the same rows from
    // the Jacobian. That leaves six elements to match the 6 x 6 stiffness.
    if (SpringType == 1) {
        ExpressionNode* part = MakeVariable<VariableNode>(Named(Name, L"\\LPart"), 6, 1, 0, tree);
        ExpressionNode* restPart = MakeVariable<VariableNode>(Named(Name, L"\\L0Part"), 6, 1, 0, tree);
        Equation(Entries(part, 0, 2, tree), Entries(state, 1, 3, tree), tree);
        Equation(Entries(part, 3, 5, tree), Entries(state, 5, 7, tree), tree);
        Equation(Entries(restPart, 0, 2, tree), Entries(rest, 1, 3, tree), tree);
        Equation(Entries(restPart, 3, 5, tree), Entries(rest, 5, 7, tree), tree);
        ExpressionNode* jacobianPart = MakeVariable<VariableNode>(Named(Name, L"\\JLTLPart"), 6, 6, 0, tree);
        ExpressionNode* columns = Span(0, 5, tree);
        Equation(new IndexNode(jacobianPart, Span(0, 2, tree), columns, tree),
                 new IndexNode(jacobian, Span(1, 3, tree), columns, tree), tree);
        Equation(new IndexNode(jacobianPart, Span(3, 5, tree), columns, tree),
                 new IndexNode(jacobian, Span(5, 7, tree), columns, tree), tree);
        // The half enters twice, in x - x0 and again through J in the wrench. With a stiffness of
        // 10 and a small rotation of 0.02, 4 * 10 * 0.01 * 0.5 gives 0.2, which is 10 * 0.02.
        ExpressionNode* used = MakeVariable<VariableNode>(Named(Name, L"\\KUse"), 6, 6, 1, tree);
        // Small motions move the vector parts by half the rotation and half
        // the translation, hence four times the stiffness.
        Equation(used, new MultiplyNode(new LiteralNode(4.0, tree), stiffness, tree), tree, kInitialSection);
        x = part;
        x0 = restPart;
        J = jacobianPart;
        K = used;
    }
    ExpressionNode* law = new MultiplyNode(K, new MinusNode(x, x0, tree), tree);
    if (treeMode) {
        // The sign differs between the modes: with K = 10 and a deviation of 0.1, the force is -1
        // here and +1 in force mode, where it acts on the first body.
        Equation(force, new PrefixMinusNode(law, tree), tree);
        ExpressionNode* hingeH = attached->GetAbsHNode();
        // F' J is the row wrench in the attached hinge point's frame; the adjoint of the inverse H
        // carries it to the ground frame.
        Equation(wrench,
                 new MultiplyNode(new MultiplyNode(new TransposeNode(force, tree), J, tree),
                                  new AdjointNode(new InverseHNode(hingeH, tree), tree), tree),
                 tree);
        // The inverse function takes the full state, not the six-element part, since a dual
        // quaternion needs all eight elements to give H.
        Equation(relative, call(new StringNode(w.inverse, tree), state), tree);
        Equation(absH, new MultiplyHNode(hingeH, relative, tree), tree);
    } else {
        Equation(force, law, tree);
        Equation(wrench, new TransposeNode(new MultiplyNode(new TransposeNode(J, tree), force, tree), tree), tree);
        // The opposite reaction on the second body, with Ad(relH) re-expressing the wrench in the
        // second hinge point's frame.
        Equation(wrench2, new PrefixMinusNode(new MultiplyNode(wrench, new AdjointNode(relH, tree), tree), tree),
                 tree);
    }
    return 1;
}
