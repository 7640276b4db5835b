// Hinge points in the equation generation: the absolute H matrix and the
// derived nodes other elements ask for.
#include "multibody/Body3D.h"
#include "multibody/EquationTree.h"
#include "multibody/FunctionNodes.h"
#include "multibody/HingePoint3D.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/OperatorNodes.h"
#include "multibody/VariableNodes.h"

// Forgets the derived nodes without deleting them. AbsHNode is not among them, so callers that
// start afresh clear it themselves.
void HingePoint3D::ResetGenerationNodes() {
    InverseHNode = nullptr;
    InvAdjointHNode = nullptr;
    InvAdjointNoOriHNode = nullptr;
    PositionNode = nullptr;
}

// What the scene object hangs from decides the equation. Below the body, AbsH is the body's AbsH
// times RelH and generation goes on with the pair; below the pair, AbsH equals the pair's AbsH and
// generation goes on with the body. Hanging from neither gives 0.
int HingePoint3D::GenerateEquations(EquationTree* tree) {
    Primitive3DObject* attached = GetAttachedElement();
    if (!attached) return 0;
    AbsHNode = nullptr;
    ResetGenerationNodes();
    ExpressionNode* absH = CreateAbsHNode(tree);
    if (attached == Body) {
        MyString name;
        GetRelHName(name);
        ParameterNode* relH = new ParameterNode(name.GetString(), tree);
        relH->SetHidden(1);
        relH->SetDimensions(4, 4);
        // The matrix is written straight into the parameter's value storage, so the 4 by 4
        // dimensions have to be set first.
        GetHMatrix(Body, relH->GetValueData(), 0);
        RelHNode = relH;
        new EquationNode(absH, new MultiplyHNode(Body->GetAbsHNode(), relH, tree), tree, 1);
        return KinematicPair ? KinematicPair->GenerateEquations(tree) : 1;
    }
    // GetAttachedElement returns the body, the pair or null, so at this point KinematicPair is
    // set.
    new EquationNode(absH, KinematicPair->GetAbsHNode(), tree, 1);
    return Body ? Body->GenerateEquations(tree) : 0;
}

// Built on the first request and cached, so asking again adds no second equation. Without AbsHNode
// it returns null and caches nothing, and a later call can still succeed.
ExpressionNode* HingePoint3D::GetInverseHNode(EquationTree* tree) {
    if (InverseHNode) return InverseHNode;
    if (!AbsHNode) return nullptr;
    MyString name;
    GetAbsHName(name);
    name.AppendWide(L"inverse");
    VariableNode* node = new VariableNode(name.GetString(), tree);
    node->SetDimensions(4, 4);
    // The leading :: is needed: inside the class the plain name means the member pointer, which
    // hides the node class of the same name.
    new EquationNode(node, new ::InverseHNode(AbsHNode, tree), tree, 1);
    InverseHNode = node;
    return node;
}

ExpressionNode* HingePoint3D::GetInvAdjointHNode(EquationTree* tree) {
    if (InvAdjointHNode) return InvAdjointHNode;
    // The inverse and its equation come first; without AbsH the adjoint has
    // no operand.
    ExpressionNode* inverse = GetInverseHNode(tree);
    MyString name;
    GetOwnerPrefix(name);
    name.Append(Name);
    name.AppendWide(L"\\invAdjointH");
    VariableNode* node = new VariableNode(name.GetString(), tree);
    node->SetDimensions(6, 6);
    new EquationNode(node, new AdjointNode(inverse, tree), tree, 1);
    InvAdjointHNode = node;
    return node;
}

ExpressionNode* HingePoint3D::GetPositionNode(EquationTree* tree) {
    if (PositionNode) return PositionNode;
    if (!AbsHNode) return nullptr;
    MyString name;
    GetAbsHName(name);
    name.AppendWide(L"Pos");
    VariableNode* node = new VariableNode(name.GetString(), tree);
    node->SetDimensions(3, 1);
    // AbsH[1:3, 4]: the indices are held from 0.
    ExpressionNode* rows = new RangeNode(new LiteralNode(0, tree), new LiteralNode(2, tree), tree);
    new EquationNode(node, new IndexNode(AbsHNode, rows, new LiteralNode(3, tree), tree), tree, 1);
    PositionNode = node;
    return node;
}

ExpressionNode* HingePoint3D::GetInvAdjointNoOriHNode(EquationTree* tree) {
    if (InvAdjointNoOriHNode) return InvAdjointNoOriHNode;
    MyString name;
    GetOwnerPrefix(name);
    name.Append(Name);
    name.AppendWide(L"\\invAdjointNoOriH");
    VariableNode* node = new VariableNode(name.GetString(), tree);
    node->SetDimensions(6, 6);
    // Fetched before the equation below is built, so that the position's own equation is created
    // ahead of the one that uses it.
    ExpressionNode* position = GetPositionNode(tree);
    // The adjoint of the translation by minus the absolute position.
    new EquationNode(node,
                     new AdjointNode(new EyeNode(new LiteralNode(3, tree), tree), new PrefixMinusNode(position, tree),
                                     tree),
                     tree, 1);
    InvAdjointNoOriHNode = node;
    return node;
}
