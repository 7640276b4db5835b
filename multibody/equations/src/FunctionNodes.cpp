// Function calls: text, copies, and the chain rule.
#include "multibody/FunctionNodes.h"

#include "multibody/EquationTree.h"
#include "multibody/OperatorNodes.h"
#include "multibody/VariableNodes.h"

ExpressionNode* FunctionNode::Copy(EquationTree* tree) {
    if (!tree) tree = GetEquationTree();
    return CopyInto(MakeEmpty(tree), tree);
}

void FunctionNode::WriteText(MyString& text) {
    text.Append(name);
    text.AppendWide(L" (");
    for (int i = 0; i < GetOperandCount(); ++i) {
        if (i > 0) text.AppendWide(L", ");
        GetOperand(i)->WriteText(text);
    }
    text.AppendWide(L")");
}

void IfExpressionNode::WriteText(MyString& text) {
    if (GetOperandCount() < 2) return;
    text.AppendWide(L"if (");
    GetOperand1()->WriteText(text);
    text.AppendWide(L") then\n\t\t\t");
    GetOperand2()->WriteText(text);
    text.AppendWide(L"\n\t\t");
    if (ExpressionNode* elsePart = GetOperand3()) {
        text.AppendWide(L"else\n\t\t\t");
        elsePart->WriteText(text);
        text.AppendWide(L"\n\t\t");
    }
    text.AppendWide(L"end");
}

ExpressionNode* FunctionNode::Derivative(BaseVariableNode* variable, EquationTree* tree) {
    ExpressionNode* argument = GetOperand1();
    ExpressionNode* d = argument ? argument->Derivative(variable, tree) : nullptr;
    if (!d) return nullptr;
    ExpressionNode* f = FunctionDerivative(variable, tree);
    if (!f) {
        DiscardExpression(d, tree);
        return nullptr;
    }
    return (new MultiplyNode(f, d, tree))->Simplify(tree);
}

ExpressionNode* SineNode::FunctionDerivative(BaseVariableNode*, EquationTree* tree) {
    return (new CosineNode(GetOperand1()->Copy(tree), tree))->Simplify(tree);
}

ExpressionNode* CosineNode::FunctionDerivative(BaseVariableNode*, EquationTree* tree) {
    return (new PrefixMinusNode(new SineNode(GetOperand1()->Copy(tree), tree), tree))->Simplify(tree);
}

ExpressionNode* EyeNode::FunctionDerivative(BaseVariableNode*, EquationTree* tree) {
    return (new MultiplyNode(new ZeroNode(tree), new EyeNode(GetOperand1()->Copy(tree), tree), tree))->Simplify(tree);
}
