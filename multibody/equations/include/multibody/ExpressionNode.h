// Expression nodes of the generated equations.
//
// Every node belongs to one EquationTree, which owns it; constructors take
// the tree last and add the node to it. The operands of a node are its
// children (plain links, in the order given). A node may be the operand of
// several nodes: one node stands for each variable wherever it occurs.
// A node writes itself in the model language (WriteText), copies itself
// into another tree (Copy) and differentiates itself (Derivative).
#pragma once

#include <vector>

#include "multibody/Graph.h"

class EquationTree;
class BaseVariableNode;

// Node kinds.
enum NodeKind {
    kLiteralNode = 2,
    kZeroNode = 3,
    kOneNode = 4,
    kStringNode = 5,
    kConstantNode = 6,
    kParameterNode = 7,
    kVariableNode = 9,
    kPortVariableNode = 10,
    kIntNode = 15,
    kConstraintNode = 17,
    kSineNode = 18,
    kCosineNode = 19,
    kEyeNode = 22,
    kInverseNode = 26,
    kLinsolveNode = 27,
    kMultiplyHNode = 28,
    kTransposeNode = 29,
    kInverseHNode = 30,
    kAdjointNode = 31,
    kadjointNode = 32,
    kSkewNode = 35,
    kHomogeneousNode = 36,
    kdllFunctionNode = 37,
    kEquationNode = 40,
    kPlusNode = 42,
    kMinusNode = 43,
    kMultiplyNode = 44,
    kDivideNode = 45,
    kRangeNode = 47,
    kMatrixNode = 49,
    kParenthesisNode = 50,
    kPrefixMinusNode = 53,
    kIndexNode = 55,
    kIfExpressionNode = 58,
    kGreaterNode = 62,
    kSmallerNode = 64,
};

// Equation sections.
enum { kInitialSection = 2, kOrdinarySection = 4, kFinalSection = 6 };

class ExpressionNode : public TreeNode {
public:
    ExpressionNode(const wchar_t* name, int kind, EquationTree* tree);

    const wchar_t* GetClassName() const override { return L"ExpressionNode"; }
    EquationTree* GetEquationTree() const;
    int GetKind() const { return kind; }

    // Copies the class's contents into a freshly built node; returns it.
    virtual ExpressionNode* CopyInto(ExpressionNode* target, EquationTree* tree);
    virtual void SetSection(int s) { section = s; }
    virtual int GetSection() const { return section; }
    virtual void GetOperands(std::vector<ExpressionNode*>& list) const;
    virtual int GetOperandCount() const { return GetChildCount(); }
    virtual int CountParents() const { return GetParentCount(); }
    virtual ExpressionNode* GetFirstParent() const;
    virtual ExpressionNode* GetOperand1() const { return GetOperand(0); }
    virtual ExpressionNode* GetOperand2() const { return GetOperand(1); }
    virtual ExpressionNode* GetOperand3() const { return GetOperand(2); }
    virtual ExpressionNode* GetOperand4() const { return GetOperand(3); }
    virtual ExpressionNode* GetOperand(int index) const;
    // Whether this node, as an operand of the parent, is written in
    // parentheses.
    virtual int NeedsParentheses(ExpressionNode* parent);
    virtual int GetPrecedence() const { return 100; }
    // The node that stands for this one in the tree (null: this node).
    virtual ExpressionNode* Copy(EquationTree* tree) = 0;
    // The derivative with respect to a variable (recognised by identity),
    // built in the tree; null when there is none, with nothing left behind.
    virtual ExpressionNode* Derivative(BaseVariableNode* variable, EquationTree* tree);
    virtual ExpressionNode* Simplify(EquationTree* tree);

    void WriteTextPlusOne(MyString& text) override;

protected:
    // Links the operand as the next child (a null operand is not linked).
    void Link(ExpressionNode* operand);

private:
    int kind;
    int section = kOrdinarySection;
};

// Deletes a partial result (a node nothing else uses) with the operands only
// it uses; nothing for null.
void DiscardExpression(ExpressionNode* node, EquationTree* tree);
