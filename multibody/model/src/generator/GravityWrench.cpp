// The wrench of a body's weight about the world origin, as a 1 x 6 row
// mass * [p x g, g] with p the body's centre of mass in world coordinates:
// with constant gravity written in as numbers and folded, or over the
// elements of a gravity node.
#include <vector>

#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/EquationTree.h"
#include "multibody/GeneratorBlocks.h"
#include "multibody/OperatorNodes.h"
#include "multibody/VariableNodes.h"

namespace {

// A new node for H[row, 3], the row-th coordinate of the position.
ExpressionNode* PositionElement(ExpressionNode* H, int row, EquationTree* tree) {
    return new IndexNode(H, new LiteralNode(row, tree), new LiteralNode(3, tree), tree);
}

// coefficient * H[row, 3] for a non-zero coefficient, 1 and -1 folded.
ExpressionNode* ScaledElement(double coefficient, ExpressionNode* H, int row, EquationTree* tree) {
    ExpressionNode* element = PositionElement(H, row, tree);
    if (coefficient == 1.0) return element;
    if (coefficient == -1.0) return new PrefixMinusNode(element, tree);
    return new MultiplyNode(new LiteralNode(coefficient, tree), element, tree);
}

// The hidden 1 x 6 row variable, made before its elements.
VariableNode* WrenchVariable(const wchar_t* name, EquationTree* tree) {
    VariableNode* wrench = new VariableNode(name, tree);
    wrench->SetHidden(1);
    wrench->SetDimensions(1, 6);
    return wrench;
}

// wrench = mass * [elements], appended to the tree's equation list.
VariableNode* WrenchEquation(VariableNode* wrench, Body3D* body, const std::vector<ExpressionNode*>& elements,
                             EquationTree* tree) {
    ExpressionNode* row = new MatrixNode(elements, 1, 6, tree);
    new EquationNode(wrench, new MultiplyNode(body->GetMassNode(), row, tree), tree, 1);
    return wrench;
}

} // namespace

ExpressionNode* CreateCrossComponent(double a, int i, double c, int j, ExpressionNode* H, EquationTree* tree) {
    if (a == 0.0 && c == 0.0) return new ZeroNode(tree);
    if (a == 0.0) return ScaledElement(-c, H, j, tree);
    if (c == 0.0) return ScaledElement(a, H, i, tree);
    ExpressionNode* first = ScaledElement(a, H, i, tree);
    return new PlusNode(first, ScaledElement(-c, H, j, tree), tree);
}

ExpressionNode* CreateCrossComponentOfNodes(ExpressionNode* a, int i, ExpressionNode* c, int j, ExpressionNode* H,
                                            EquationTree* tree) {
    ExpressionNode* first = new MultiplyNode(a, PositionElement(H, i, tree), tree);
    return new MinusNode(first, new MultiplyNode(c, PositionElement(H, j, tree), tree), tree);
}

VariableNode* BodyEditor::CreateGravityWrench(Body3D* body, EquationTree* tree, const wchar_t* name) {
    if (!body || body->GetStateOffset() == 0) return nullptr;
    const double g1 = GravityVector.GetX();
    const double g2 = GravityVector.GetY();
    const double g3 = GravityVector.GetZ();
    if (g1 == 0.0 && g2 == 0.0 && g3 == 0.0) return nullptr;
    ExpressionNode* zero = new ZeroNode(tree);
    ExpressionNode* H = body->GetCOMAbsHNode();
    VariableNode* wrench = WrenchVariable(name, tree);
    std::vector<ExpressionNode*> elements;
    elements.push_back(CreateCrossComponent(g3, 1, g2, 2, H, tree));
    elements.push_back(CreateCrossComponent(g1, 2, g3, 0, H, tree));
    elements.push_back(CreateCrossComponent(g2, 0, g1, 1, H, tree));
    for (double g : {g1, g2, g3})
        elements.push_back(g != 0.0 ? new LiteralNode(g, tree) : zero);
    return WrenchEquation(wrench, body, elements, tree);
}

VariableNode* BodyEditor::CreateGravityWrenchFromInput(Body3D* body, ExpressionNode* gravity, EquationTree* tree,
                                                       const wchar_t* name) {
    if (!body || body->GetStateOffset() == 0) return nullptr;
    ExpressionNode* G1 = new IndexNode(gravity, new ZeroNode(tree), tree);
    ExpressionNode* G2 = new IndexNode(gravity, new OneNode(tree), tree);
    ExpressionNode* G3 = new IndexNode(gravity, new LiteralNode(2, tree), tree);
    VariableNode* wrench = WrenchVariable(name, tree);
    ExpressionNode* H = body->GetCOMAbsHNode();
    std::vector<ExpressionNode*> elements;
    elements.push_back(CreateCrossComponentOfNodes(G3, 1, G2, 2, H, tree));
    elements.push_back(CreateCrossComponentOfNodes(G1, 2, G3, 0, H, tree));
    elements.push_back(CreateCrossComponentOfNodes(G2, 0, G1, 1, H, tree));
    elements.push_back(G1);
    elements.push_back(G2);
    elements.push_back(G3);
    return WrenchEquation(wrench, body, elements, tree);
}
