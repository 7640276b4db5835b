// Function calls: "name (a, b)". The derivative follows the chain rule
// through FunctionDerivative, which only sine, cosine and eye give.
#pragma once

#include "multibody/ExpressionNode.h"

// Builds the nodes that are written as calls in the generated equations, and the conditional
// expression with them. Each constructor hands its call text and kind to the shared base, then
// links its arguments in writing order, so the child list is the argument list. Copying,
// differentiating and writing are declared once in the base; a subclass supplies the varying parts
// through MakeEmpty, FunctionDerivative and, for the conditional, its own WriteText. Classes that
// differ only in name, kind and arguments come from macros.
class FunctionNode : public ExpressionNode {
public:
    // Links no operands: subclass constructors do that in their bodies, after the node has joined
    // the tree.
    FunctionNode(const wchar_t* name, int kind, EquationTree* tree) : ExpressionNode(name, kind, tree) {}

    const wchar_t* GetClassName() const override { return L"FunctionNode"; }
    // One Copy can serve the subclasses because MakeEmpty is virtual and pure: a concrete class
    // must say which type to create. A class derived further, say from SineNode, needs its own
    // MakeEmpty, or it would inherit one that creates a SineNode.
    ExpressionNode* Copy(EquationTree* tree) override;
    ExpressionNode* Derivative(BaseVariableNode* variable, EquationTree* tree) override;
    // The derivative of the function with respect to its first argument.
    virtual ExpressionNode* FunctionDerivative(BaseVariableNode*, EquationTree*) { return nullptr; }
    void WriteText(MyString& text) override;

protected:
    // An empty node of the same class, for copies.
    virtual FunctionNode* MakeEmpty(EquationTree* tree) const = 0;
};

// Arguments and Empty are passed with their own parentheses, which keep their commas inside one
// macro argument. The constructor parameter for the tree must be called tree, since the
// initializer uses that name. L"" #Name joins into one wide literal, so SkewNode reports
// L"SkewNode".
#define MULTIBODY_FUNCTION_CLASS(Name, Text, Kind, Arguments, Links, Empty)                                        \
    class Name : public FunctionNode {                                                                             \
    public:                                                                                                        \
        Name Arguments : FunctionNode(Text, Kind, tree) { Links }                                                  \
        const wchar_t* GetClassName() const override { return L"" #Name; }                                        \
                                                                                                                   \
    protected:                                                                                                     \
        FunctionNode* MakeEmpty(EquationTree* tree) const override { return new Name Empty; }                     \
    };

// MakeEmpty becomes new Name (nullptr, tree); Link skips the null, so the new node starts with no
// operands but already belongs to the tree.
#define MULTIBODY_UNARY(Name, Text, Kind)                                                                          \
    MULTIBODY_FUNCTION_CLASS(Name, Text, Kind, (ExpressionNode * a, EquationTree * tree), Link(a);,                \
                             (nullptr, tree))
#define MULTIBODY_BINARY(Name, Text, Kind)                                                                         \
    MULTIBODY_FUNCTION_CLASS(Name, Text, Kind, (ExpressionNode * a, ExpressionNode * b, EquationTree * tree),     \
                             Link(a); Link(b);, (nullptr, nullptr, tree))

// Names differing only in case are distinct here: adjointNode writes adjoint with kind
// kadjointNode, while AdjointNode further down writes Adjoint with kAdjointNode.
MULTIBODY_UNARY(IntNode, L"int", kIntNode)
MULTIBODY_UNARY(ConstraintNode, L"constraint", kConstraintNode)
MULTIBODY_UNARY(InverseNode, L"inverse", kInverseNode)
MULTIBODY_UNARY(TransposeNode, L"transpose", kTransposeNode)
MULTIBODY_UNARY(InverseHNode, L"inverseH", kInverseHNode)
MULTIBODY_UNARY(adjointNode, L"adjoint", kadjointNode)
MULTIBODY_UNARY(SkewNode, L"skew", kSkewNode)
MULTIBODY_BINARY(MultiplyHNode, L"multiplyH", kMultiplyHNode)
MULTIBODY_BINARY(HomogeneousNode, L"homogeneous", kHomogeneousNode)
MULTIBODY_FUNCTION_CLASS(LinsolveNode, L"linsolve", kLinsolveNode,
                         (ExpressionNode * a, ExpressionNode * b, ExpressionNode * c, EquationTree * tree),
                         Link(a); Link(b); Link(c);, (nullptr, nullptr, nullptr, tree))

class SineNode : public FunctionNode {
public:
    // Written out in full because the macros leave no place to declare a FunctionDerivative
    // override.
    SineNode(ExpressionNode* a, EquationTree* tree) : FunctionNode(L"sin", kSineNode, tree) { Link(a); }
    const wchar_t* GetClassName() const override { return L"SineNode"; }
    ExpressionNode* FunctionDerivative(BaseVariableNode* variable, EquationTree* tree) override;

protected:
    FunctionNode* MakeEmpty(EquationTree* tree) const override { return new SineNode(nullptr, tree); }
};

class CosineNode : public FunctionNode {
public:
    CosineNode(ExpressionNode* a, EquationTree* tree) : FunctionNode(L"cos", kCosineNode, tree) { Link(a); }
    const wchar_t* GetClassName() const override { return L"CosineNode"; }
    ExpressionNode* FunctionDerivative(BaseVariableNode* variable, EquationTree* tree) override;

protected:
    FunctionNode* MakeEmpty(EquationTree* tree) const override { return new CosineNode(nullptr, tree); }
};

// The identity matrix of a size.
class EyeNode : public FunctionNode {
public:
    EyeNode(ExpressionNode* size, EquationTree* tree) : FunctionNode(L"eye", kEyeNode, tree) { Link(size); }
    const wchar_t* GetClassName() const override { return L"EyeNode"; }
    ExpressionNode* FunctionDerivative(BaseVariableNode* variable, EquationTree* tree) override;

protected:
    FunctionNode* MakeEmpty(EquationTree* tree) const override { return new EyeNode(nullptr, tree); }
};

// The adjoint of a transformation; one or two arguments.
class AdjointNode : public FunctionNode {
public:
    AdjointNode(ExpressionNode* a, EquationTree* tree) : FunctionNode(L"Adjoint", kAdjointNode, tree) { Link(a); }
    // The kind is the same for both forms, so only the child count tells one argument from two.
    AdjointNode(ExpressionNode* a, ExpressionNode* b, EquationTree* tree)
        : FunctionNode(L"Adjoint", kAdjointNode, tree) {
        Link(a);
        Link(b);
    }
    const wchar_t* GetClassName() const override { return L"AdjointNode"; }

protected:
    // The one-argument constructor serves both forms: a null is not linked, so the node starts
    // with no children either way.
    FunctionNode* MakeEmpty(EquationTree* tree) const override { return new AdjointNode(nullptr, tree); }
};

// A call of a function of a library: library, function and argument.
class dllFunctionNode : public FunctionNode {
public:
    dllFunctionNode(ExpressionNode* library, ExpressionNode* function, ExpressionNode* argument, EquationTree* tree)
        : FunctionNode(L"dll", kdllFunctionNode, tree) {
        Link(library);
        Link(function);
        Link(argument);
    }
    // Differs from the C++ name, so code comparing class names must expect dllNode.
    const wchar_t* GetClassName() const override { return L"dllNode"; }

protected:
    FunctionNode* MakeEmpty(EquationTree* tree) const override {
        return new dllFunctionNode(nullptr, nullptr, nullptr, tree);
    }
};

// "if (c) then ... else ... end"; the else part may be missing.
class IfExpressionNode : public FunctionNode {
public:
    // A null elsePart adds no child, leaving two operands. Only the last argument can be left out
    // this way: a null condition would move thenPart to index 0, where the condition is expected.
    IfExpressionNode(ExpressionNode* condition, ExpressionNode* thenPart, ExpressionNode* elsePart,
                     EquationTree* tree)
        : FunctionNode(L"if", kIfExpressionNode, tree) {
        Link(condition);
        Link(thenPart);
        Link(elsePart);
    }
    const wchar_t* GetClassName() const override { return L"IfExpressionNode"; }
    // The keywords stand between the operands, so the base form with a comma-separated list does
    // not fit.
    void WriteText(MyString& text) override;

protected:
    FunctionNode* MakeEmpty(EquationTree* tree) const override {
        return new IfExpressionNode(nullptr, nullptr, nullptr, tree);
    }
};
