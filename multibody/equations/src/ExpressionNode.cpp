// The expression node base: operands, copying, the common text forms.
#include "multibody/ExpressionNode.h"

#include "multibody/EquationTree.h"

ExpressionNode::ExpressionNode(const wchar_t* text, int k, EquationTree* tree) : TreeNode(text, tree), kind(k) {}

EquationTree* ExpressionNode::GetEquationTree() const {
    return static_cast<EquationTree*>(GetTree());
}

void ExpressionNode::Link(ExpressionNode* operand) {
    if (operand) AddChild(operand, 0);
}

void ExpressionNode::GetOperands(std::vector<ExpressionNode*>& list) const {
    for (int i = 0; i < GetChildCount(); ++i)
        list.push_back(static_cast<ExpressionNode*>(ChildAt(i)));
}

ExpressionNode* ExpressionNode::GetFirstParent() const {
    std::vector<TreeNode*> parents;
    GetParents(parents);
    return parents.empty() ? nullptr : static_cast<ExpressionNode*>(parents.front());
}

ExpressionNode* ExpressionNode::GetOperand(int index) const {
    return static_cast<ExpressionNode*>(ChildAt(index));
}

int ExpressionNode::NeedsParentheses(ExpressionNode*) {
    return 0;
}

// Function and operator classes: a copy of each operand, in order.
ExpressionNode* ExpressionNode::CopyInto(ExpressionNode* target, EquationTree* tree) {
    target->section = section;
    for (int i = 0; i < GetOperandCount(); ++i)
        target->Link(GetOperand(i)->Copy(tree));
    return target;
}

ExpressionNode* ExpressionNode::Derivative(BaseVariableNode*, EquationTree*) {
    return nullptr;
}

ExpressionNode* ExpressionNode::Simplify(EquationTree*) {
    return this;
}

void ExpressionNode::WriteTextPlusOne(MyString& text) {
    text.AppendWide(L"1 + (");
    WriteText(text);
    text.AppendWide(L")");
}

void DiscardExpression(ExpressionNode* node, EquationTree* tree) {
    if (node && tree) tree->DeleteSubtree(node);
}
