// Operators: infix (equations, ranges, arithmetic, comparisons), the unary
// minus, element selection, matrix literals and parentheses.
//
// Parentheses: an operator is written in parentheses as an operand of a
// parent whose precedence is at least its own; a sum or a product only when
// the parent's precedence is higher. Variables, literals and calls never.
#pragma once

#include <vector>

#include "multibody/ExpressionNode.h"

class OperatorNode : public ExpressionNode {
public:
    OperatorNode(const wchar_t* name, int kind, EquationTree* tree) : ExpressionNode(name, kind, tree) {}
    const wchar_t* GetClassName() const override { return L"OperatorNode"; }
    int NeedsParentheses(ExpressionNode* parent) override;
    ExpressionNode* Copy(EquationTree* tree) override;

protected:
    virtual OperatorNode* MakeEmpty(EquationTree* tree) const = 0;
    // The operand, in parentheses when it needs them.
    void WriteOperand(ExpressionNode* operand, MyString& text);
};

class InfixNode : public OperatorNode {
public:
    using OperatorNode::OperatorNode;
    const wchar_t* GetClassName() const override { return L"InfixNode"; }
    // The operands separated by " name ".
    void WriteText(MyString& text) override;
};

class PrefixNode : public OperatorNode {
public:
    using OperatorNode::OperatorNode;
};
class PostfixNode : public OperatorNode {
public:
    using OperatorNode::OperatorNode;
};
class OutfixNode : public OperatorNode {
public:
    using OperatorNode::OperatorNode;
};

class EquationNode : public InfixNode {
public:
    // Added to the tree's equations when addAsEquation is nonzero.
    EquationNode(ExpressionNode* left, ExpressionNode* right, EquationTree* tree, int addAsEquation);
    const wchar_t* GetClassName() const override { return L"EquationNode"; }
    int GetPrecedence() const override { return 10; }
    void WriteText(MyString& text) override;
    ExpressionNode* CopyInto(ExpressionNode* target, EquationTree* tree) override;
    ExpressionNode* Derivative(BaseVariableNode* variable, EquationTree* tree) override;
    virtual void AssignCausality() {}

protected:
    OperatorNode* MakeEmpty(EquationTree* tree) const override { return new EquationNode(nullptr, nullptr, tree, 0); }
};

// "lower:upper"; the bounds are held, not linked.
class RangeNode : public InfixNode {
public:
    RangeNode(ExpressionNode* lower, ExpressionNode* upper, EquationTree* tree);
    const wchar_t* GetClassName() const override { return L"RangeNode"; }
    virtual void SetBounds(ExpressionNode* lower, ExpressionNode* upper);
    int GetPrecedence() const override { return 100; }
    void WriteText(MyString& text) override;
    void WriteTextPlusOne(MyString& text) override;
    ExpressionNode* CopyInto(ExpressionNode* target, EquationTree* tree) override;
    ExpressionNode* GetLower() const { return lower; }
    ExpressionNode* GetUpper() const { return upper; }

protected:
    OperatorNode* MakeEmpty(EquationTree* tree) const override { return new RangeNode(nullptr, nullptr, tree); }

private:
    ExpressionNode* lower;
    ExpressionNode* upper;
};

#define MULTIBODY_INFIX_CLASS(Name, Base, Text, Kind, Precedence, Extra)                                          \
    class Name : public Base {                                                                                     \
    public:                                                                                                        \
        Name(ExpressionNode* a, ExpressionNode* b, EquationTree* tree) : Base(Text, Kind, tree) {                  \
            Link(a);                                                                                               \
            Link(b);                                                                                               \
        }                                                                                                          \
        const wchar_t* GetClassName() const override { return L"" #Name; }                                        \
        int GetPrecedence() const override { return Precedence; }                                                  \
        Extra                                                                                                      \
    protected:                                                                                                     \
        OperatorNode* MakeEmpty(EquationTree* tree) const override { return new Name(nullptr, nullptr, tree); }   \
    };

#define MULTIBODY_DERIVATIVE ExpressionNode* Derivative(BaseVariableNode* variable, EquationTree* tree) override;
#define MULTIBODY_LOOSE_PARENTHESES int NeedsParentheses(ExpressionNode* parent) override;

MULTIBODY_INFIX_CLASS(PlusNode, InfixNode, L"+", kPlusNode, 50, MULTIBODY_DERIVATIVE MULTIBODY_LOOSE_PARENTHESES)
MULTIBODY_INFIX_CLASS(MinusNode, InfixNode, L"-", kMinusNode, 51, MULTIBODY_DERIVATIVE)
MULTIBODY_INFIX_CLASS(MultiplyNode, InfixNode, L"*", kMultiplyNode, 70,
                      MULTIBODY_DERIVATIVE MULTIBODY_LOOSE_PARENTHESES)
MULTIBODY_INFIX_CLASS(DivideNode, InfixNode, L"/", kDivideNode, 71, MULTIBODY_DERIVATIVE)

class ComparisonNode : public InfixNode {
public:
    using InfixNode::InfixNode;
    const wchar_t* GetClassName() const override { return L"ComparisonNode"; }
    int GetPrecedence() const override { return 70; }
};

MULTIBODY_INFIX_CLASS(GreaterNode, ComparisonNode, L">", kGreaterNode, 70, )
MULTIBODY_INFIX_CLASS(SmallerNode, ComparisonNode, L"<", kSmallerNode, 70, )

class PrefixMinusNode : public PrefixNode {
public:
    PrefixMinusNode(ExpressionNode* a, EquationTree* tree) : PrefixNode(L"-", kPrefixMinusNode, tree) { Link(a); }
    const wchar_t* GetClassName() const override { return L"PrefixMinusNode"; }
    int GetPrecedence() const override { return 80; }
    void WriteText(MyString& text) override;
    ExpressionNode* Derivative(BaseVariableNode* variable, EquationTree* tree) override;
    ExpressionNode* Simplify(EquationTree* tree) override;

protected:
    OperatorNode* MakeEmpty(EquationTree* tree) const override { return new PrefixMinusNode(nullptr, tree); }
};

// Element selection: the matrix, then one to three indices (counted from 0;
// written from 1 in a tree with one-based indices).
class IndexNode : public PostfixNode {
public:
    IndexNode(ExpressionNode* matrix, ExpressionNode* index, EquationTree* tree);
    IndexNode(ExpressionNode* matrix, ExpressionNode* row, ExpressionNode* column, EquationTree* tree);
    const wchar_t* GetClassName() const override { return L"IndexNode"; }
    void WriteText(MyString& text) override;
    ExpressionNode* Derivative(BaseVariableNode* variable, EquationTree* tree) override;

protected:
    OperatorNode* MakeEmpty(EquationTree* tree) const override { return new IndexNode(nullptr, nullptr, tree); }
};

// A matrix literal; element (i, j) of page k is operand j + columns * (i + k * rows).
class MatrixNode : public OutfixNode {
public:
    // A column of the elements.
    MatrixNode(const std::vector<ExpressionNode*>& elements, int rows, EquationTree* tree);
    MatrixNode(const std::vector<ExpressionNode*>& elements, int rows, int columns, EquationTree* tree);
    const wchar_t* GetClassName() const override { return L"MatrixNode"; }
    void WriteText(MyString& text) override;
    ExpressionNode* CopyInto(ExpressionNode* target, EquationTree* tree) override;
    ExpressionNode* Derivative(BaseVariableNode* variable, EquationTree* tree) override;
    int GetRows() const { return rows; }
    int GetColumns() const { return columns; }
    int GetPages() const { return pages; }

protected:
    OperatorNode* MakeEmpty(EquationTree* tree) const override { return new MatrixNode({}, 0, 0, tree); }

private:
    int rows;
    int columns;
    int pages = 1;
};

class ParenthesisNode : public OutfixNode {
public:
    ParenthesisNode(ExpressionNode* a, EquationTree* tree) : OutfixNode(L"()", kParenthesisNode, tree) { Link(a); }
    const wchar_t* GetClassName() const override { return L"ParenthesisNode"; }
    void WriteText(MyString& text) override;
    ExpressionNode* Derivative(BaseVariableNode* variable, EquationTree* tree) override;

protected:
    OperatorNode* MakeEmpty(EquationTree* tree) const override { return new ParenthesisNode(nullptr, tree); }
};
