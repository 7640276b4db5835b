// A joint solved as a constraint: its two bodies move apart in the
// generated submodel and the joint ties their relative motion together,
// direction by direction, either exactly (the model language's constraint
// function) or by a stiff spring and damper on the relative motion.
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "multibody/PortNode.h"
#include "GenerationNodes.h"

using generation::Element;
using generation::Entry;
using generation::Equation;
using generation::EskarotCall;
using generation::MakeVariable;
using generation::Named;

namespace {

const wchar_t kAxisLetters[3] = {L'X', L'Y', L'Z'};

// The position of a hinge point's body among the moving bodies (-1 for the
// reference body).
int MovingBodyPosition(HingePoint3D* hingePoint) {
    Body3D* body = hingePoint->GetBody();
    return body ? body->GetBodyIndex() - 1 : -1;
}

// The joint's own constraint parameter of a direction, "N\<word><axis>".
ParameterNode* OwnParameter(const MyString& name, const wchar_t* word, int axis, double value, int global,
                            EquationTree* tree) {
    MyString text;
    text.Format(L"%s\\%s%c", name.Text(), word, kAxisLetters[axis]);
    ParameterNode* node = generation::MakeParameter(text, value, tree);
    if (global) node->SetGlobal(1);
    return node;
}

} // namespace

int Joint3D::OutputOnlyCut() const { return OutputConstraintForces && !ConstraintJoint && !LoopClosing; }

void Joint3D::GetConstrainedDirections(int flags[6]) const {
    for (int i = 0; i < 6; ++i)
        flags[i] = 1;
    const int axis = MoveAxis1 >= 0 && MoveAxis1 <= 2 ? MoveAxis1 : -1;
    switch (JointTypeValue) {
    case kPureRotationJoint:
        // A joint that is a cut only to give its constraint forces turns
        // about the axis its tree form turns about (the same in both hinge
        // frames of relH); one that closes a loop about MoveAxis1.
        if (axis >= 0) flags[OutputOnlyCut() ? MoveAxisFor(TreeMovedObject) : axis] = 0;
        break;
    case kPureTranslationJoint:
        if (axis >= 0) flags[3 + axis] = 0;
        break;
    case kScrewJoint:
        if (axis >= 0) flags[axis] = flags[3 + axis] = 0;
        break;
    case kFreeRotationJoint: flags[0] = flags[1] = flags[2] = 0; break;
    case kFreeTranslationJoint: flags[3] = flags[4] = flags[5] = 0; break;
    case kFreeMovingJoint:
        for (int i = 0; i < 6; ++i)
            flags[i] = 0;
        break;
    default: break;
    }
}

ExpressionNode* Joint3D::GenerateFreeDirectionEffort(EquationTree* tree, ExpressionNode* relT, ExpressionNode* relH,
                                                     const MyArray<ExpressionNode*>& rates, int direction) {
    if (JointTypeValue == kFreeRotationJoint || JointTypeValue == kFreeTranslationJoint ||
        JointTypeValue == kFreeMovingJoint)
        return new ZeroNode(tree);
    if (!GeneratePort && !HasAdditionalComponents()) return new ZeroNode(tree);
    // The joint's own coordinate is relH's (the second hinge point's frame
    // against the first's) when its direction runs from the first hinge
    // point, else that turned round, as in its tree form: the port and the
    // components act on it, and their sum on relH's direction turned back.
    const int turned = !UserDirection;
    MyArray<ExpressionNode*> terms;
    if (GeneratePort) {
        const int rotation = direction < 3;
        ExpressionNode* effort = new VariableNode(Named(Name, rotation ? L"\\torque" : L"\\force").Text(), tree);
        (rotation ? TorqueNode : ForceNode) = effort;
        ExpressionNode* flow = Entry(relT, direction, tree);
        (rotation ? AngularTwistNode : TwistNode) = turned ? new PrefixMinusNode(flow, tree) : flow;
        terms.Add(effort);
    }
    if (HasAdditionalComponents()) GenerateDirectionComponents(Name, direction, relH, rates, terms, tree, turned);
    if (!OwnerModel) return new ZeroNode(tree);
    ExpressionNode* sum = OwnerModel->CreateSumOfTerms(terms, tree);
    return turned ? new PrefixMinusNode(sum, tree) : sum;
}

int Joint3D::GenerateConstraintEquations(EquationTree* tree, int springDampers) {
    HingePoint3D* first = nullptr;
    HingePoint3D* second = nullptr;
    if (!GetConnectedHingePoints(first, second) || !first || !second) return 0;
    const int b1 = MovingBodyPosition(first);
    const int b2 = MovingBodyPosition(second);
    MyString p1 = Named(Name, L"\\");
    p1.Append(first->GetName());
    MyString p2 = Named(Name, L"\\");
    p2.Append(second->GetName());
    ExpressionNode* effort1 = MakeVariable<VariableNode>(Named(p1, L"_effort"), 1, 6, 0, tree);
    ExpressionNode* flow1 = MakeVariable<VariableNode>(Named(p1, L"_flow"), 6, 1, 0, tree);
    ExpressionNode* effort2 = MakeVariable<VariableNode>(Named(p2, L"_effort"), 1, 6, 0, tree);
    ExpressionNode* flow2 = MakeVariable<VariableNode>(Named(p2, L"_flow"), 6, 1, 0, tree);
    if (OwnerModel) {
        OwnerModel->AddHingePortEquations(b1, first->GetInvAdjointHNode(tree), effort1, flow1, tree, 1);
        OwnerModel->AddHingePortEquations(b2, second->GetInvAdjointHNode(tree), effort2, flow2, tree, 1);
    }
    ExpressionNode* relH = MakeVariable<VariableNode>(Named(Name, L"_relH"), 4, 4, 0, tree);
    Equation(relH,
             new MultiplyHNode(new InverseHNode(first->GetAbsHNode(), tree), second->GetAbsHNode(), tree), tree);
    ExpressionNode* relT = MakeVariable<VariableNode>(Named(Name, L"_relT"), 6, 1, 0, tree);
    ExpressionNode* relW = MakeVariable<VariableNode>(Named(Name, L"_relW"), 1, 6, 0, tree);
    Equation(relT, new MinusNode(new MultiplyNode(new AdjointNode(relH, tree), flow2, tree), flow1, tree), tree);

    int constrained[6];
    GetConstrainedDirections(constrained);
    MyArray<ExpressionNode*> flows;
    MyArray<ExpressionNode*> efforts;
    for (int k = 1; k <= 6; ++k) {
        MyString flowName;
        flowName.Format(L"%s_f%d", Name.Text(), k);
        flows.Add(new VariableNode(flowName.Text(), tree));
        MyString effortName;
        effortName.Format(L"%s_e%d", Name.Text(), k);
        if (OutputConstraintForces && constrained[k - 1]) {
            PortNode* port = new PortNode(effortName.Text(), 0);
            PortVariableNode* variable = new PortVariableNode(effortName.Text(), tree);
            port->AddVariable(variable);
            port->SetIsInput(0);
            if (OwnerModel)
                OwnerModel->AddPortNode(port);
            else
                delete port;
            efforts.Add(variable);
        } else {
            efforts.Add(new VariableNode(effortName.Text(), tree));
        }
    }
    std::vector<ExpressionNode*> flowColumn(flows.GetData(), flows.GetData() + flows.GetCount());
    Equation(new MatrixNode(flowColumn, 6, tree), relT, tree);
    TwistNode = nullptr;
    AngularTwistNode = nullptr;

    auto freeEffort = [&](int i) {
        Equation(efforts[i], GenerateFreeDirectionEffort(tree, relT, relH, flows, i), tree);
    };
    if (!springDampers) {
        for (int i = 0; i < 6; ++i) {
            if (constrained[i])
                Equation(efforts[i], new ConstraintNode(flows[i], tree), tree);
            else
                freeEffort(i);
        }
    } else {
        // effort = K * coordinate - D * flow, the stiffness turned for a
        // reversed joint.
        auto held = [&](int i, ExpressionNode* coordinate, ExpressionNode* k, ExpressionNode* d) {
            ExpressionNode* stiffness = Reversed ? new PrefixMinusNode(k, tree) : k;
            Equation(efforts[i],
                     new MinusNode(new MultiplyNode(stiffness, coordinate, tree), new MultiplyNode(d, flows[i], tree),
                                   tree),
                     tree);
        };
        const int global = OutputGlobalConstraintParameters;
        if (constrained[0] || constrained[1] || constrained[2]) {
            // The constrained axes first, in order, then the free ones from
            // the back.
            wchar_t sequence[4] = {0, 0, 0, 0};
            int front = 0;
            int back = 2;
            for (int j = 0; j < 3; ++j)
                sequence[constrained[j] ? front++ : back--] = kAxisLetters[j];
            MyString eulerName;
            eulerName.Format(L"%s_Euler%s", Name.Text(), sequence);
            MyString function;
            function.Format(L"Eul%srFromHMatrix", sequence);
            ExpressionNode* euler = MakeVariable<VariableNode>(eulerName, 3, 1, 0, tree);
            // A translation with separated axes rests with its second hinge
            // frame turned so that its axis lies along the first's: the
            // angles are held from that turn.
            ExpressionNode* turnBack = JointTypeValue == kPureTranslationJoint
                                           ? MoveAxisTurnMatrix(MoveAxis2, MoveAxis1, tree)
                                           : nullptr;
            ExpressionNode* heldH = relH;
            if (turnBack) {
                std::vector<ExpressionNode*> origin = {new ZeroNode(tree), new ZeroNode(tree), new ZeroNode(tree)};
                heldH = new MultiplyHNode(relH, new HomogeneousNode(turnBack, new MatrixNode(origin, 3, tree), tree),
                                         tree);
            }
            Equation(euler, EskarotCall(function.Text(), heldH, tree), tree);
            ExpressionNode* k[3] = {};
            ExpressionNode* d[3] = {};
            for (int j = 0; j < 3; ++j) {
                if (!constrained[j]) continue;
                if (OverrideConstraintParameter) {
                    k[j] = OwnParameter(Name, L"constraintRotSpringK", j, ConstraintSpringValues[j], global, tree);
                    d[j] = OwnParameter(Name, L"constraintRotDamperD", j, ConstraintDamperValues[j], global, tree);
                } else if (OwnerModel) {
                    k[j] = OwnerModel->GetRotSpringParameter(tree);
                    d[j] = OwnerModel->GetRotDamperParameter(tree);
                }
            }
            int c = 0;
            for (int j = 0; j < 3; ++j) {
                if (!constrained[j]) {
                    freeEffort(j);
                    continue;
                }
                held(j, Entry(euler, c++, tree), k[j], d[j]);
            }
        } else {
            for (int j = 0; j < 3; ++j)
                Equation(efforts[j], new ZeroNode(tree), tree);
        }
        for (int j = 3; j < 6; ++j) {
            if (!constrained[j]) {
                freeEffort(j);
                continue;
            }
            ExpressionNode* k = nullptr;
            ExpressionNode* d = nullptr;
            if (OverrideConstraintParameter) {
                k = OwnParameter(Name, L"constraintTransSpringK", j - 3, ConstraintSpringValues[j], global, tree);
                d = OwnParameter(Name, L"constraintTransDamperD", j - 3, ConstraintDamperValues[j], global, tree);
            } else if (OwnerModel) {
                k = OwnerModel->GetTransSpringParameter(tree);
                d = OwnerModel->GetTransDamperParameter(tree);
            }
            held(j, Element(relH, j - 3, 3, tree), k, d);
        }
    }
    std::vector<ExpressionNode*> effortRow(efforts.GetData(), efforts.GetData() + efforts.GetCount());
    Equation(relW, new MatrixNode(effortRow, 1, 6, tree), tree);
    Equation(effort1, new PrefixMinusNode(relW, tree), tree);
    Equation(effort2, new MultiplyNode(relW, new AdjointNode(relH, tree), tree), tree);
    return 1;
}
