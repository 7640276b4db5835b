// Symbolic derivatives of operators and the simplification of negations.
// Every path that ends without a derivative deletes what it built.
#include "multibody/EquationTree.h"
#include "multibody/FunctionNodes.h"
#include "multibody/OperatorNodes.h"
#include "multibody/VariableNodes.h"

namespace {

// The derivatives of both operands; false (nothing left behind) when either
// has none.
bool OperandDerivatives(ExpressionNode* node, BaseVariableNode* variable, EquationTree* tree, ExpressionNode*& da,
                        ExpressionNode*& db) {
    ExpressionNode* a = node->GetOperand1();
    ExpressionNode* b = node->GetOperand2();
    da = a ? a->Derivative(variable, tree) : nullptr;
    if (!da) return false;
    db = b ? b->Derivative(variable, tree) : nullptr;
    if (!db) {
        // da is already in the tree, so it must go before the failure is reported; callers return
        // null at once and use neither pointer.
        DiscardExpression(da, tree);
        return false;
    }
    return true;
}

} // namespace

ExpressionNode* EquationNode::Derivative(BaseVariableNode* variable, EquationTree* tree) {
    // Only the right side is differentiated, which lets a variable defined by this equation take
    // its derivative from here.
    ExpressionNode* right = GetOperand2();
    ExpressionNode* d = right ? right->Derivative(variable, tree) : nullptr;
    return d ? d->Simplify(tree) : nullptr;
}

ExpressionNode* PlusNode::Derivative(BaseVariableNode* variable, EquationTree* tree) {
    ExpressionNode *da, *db;
    if (!OperandDerivatives(this, variable, tree, da, db)) return nullptr;
    // Simplify may hand back another node than the one it was called on, so its result is what
    // counts.
    return (new PlusNode(da, db, tree))->Simplify(tree);
}

ExpressionNode* MinusNode::Derivative(BaseVariableNode* variable, EquationTree* tree) {
    ExpressionNode *da, *db;
    if (!OperandDerivatives(this, variable, tree, da, db)) return nullptr;
    return (new MinusNode(da, db, tree))->Simplify(tree);
}

ExpressionNode* MultiplyNode::Derivative(BaseVariableNode* variable, EquationTree* tree) {
    ExpressionNode *da, *db;
    if (!OperandDerivatives(this, variable, tree, da, db)) return nullptr;
    // Factors keep their order, as matrix products do not commute. The other factor is copied
    // because the original stays linked in the source expression: x * a gives 1 * a + x * 0.
    ExpressionNode* left = new MultiplyNode(da, GetOperand2()->Copy(tree), tree);
    ExpressionNode* right = new MultiplyNode(GetOperand1()->Copy(tree), db, tree);
    return (new PlusNode(left, right, tree))->Simplify(tree);
}

ExpressionNode* DivideNode::Derivative(BaseVariableNode* variable, EquationTree* tree) {
    ExpressionNode *da, *db;
    if (!OperandDerivatives(this, variable, tree, da, db)) return nullptr;
    ExpressionNode* a = GetOperand1();
    ExpressionNode* b = GetOperand2();
    ExpressionNode* numerator = new MinusNode(new MultiplyNode(da, b->Copy(tree), tree),
                                              new MultiplyNode(a->Copy(tree), db, tree), tree);
    // The divisor appears three times in the result, and each place gets its own Copy.
    ExpressionNode* denominator = new MultiplyNode(b->Copy(tree), b->Copy(tree), tree);
    return (new DivideNode(numerator, denominator, tree))->Simplify(tree);
}

ExpressionNode* PrefixMinusNode::Derivative(BaseVariableNode* variable, EquationTree* tree) {
    ExpressionNode* operand = GetOperand1();
    ExpressionNode* d = operand ? operand->Derivative(variable, tree) : nullptr;
    return d ? (new PrefixMinusNode(d, tree))->Simplify(tree) : nullptr;
}

// Drops the sign from -0 and cancels -(-x). This node may be deleted on the way, so callers must
// go on with the returned pointer.
ExpressionNode* PrefixMinusNode::Simplify(EquationTree* tree) {
    ExpressionNode* operand = GetOperand1();
    if (!operand || !tree) return this;
    if (operand->GetKind() == kZeroNode) {
        // The operand is detached first, or DeleteSubtree would take it along with this node.
        RemoveChild(operand);
        tree->DeleteSubtree(this);
        return operand->Simplify(tree);
    }
    if (operand->GetKind() == kPrefixMinusNode) {
        ExpressionNode* inner = operand->GetOperand1();
        // Detaching inner, then operand, lets the two minus nodes be deleted separately while
        // inner lives on.
        if (inner) operand->RemoveChild(inner);
        RemoveChild(operand);
        tree->DeleteSubtree(operand);
        tree->DeleteSubtree(this);
        return inner ? inner->Simplify(tree) : nullptr;
    }
    return this;
}

ExpressionNode* ParenthesisNode::Derivative(BaseVariableNode* variable, EquationTree* tree) {
    ExpressionNode* operand = GetOperand1();
    ExpressionNode* d = operand ? operand->Derivative(variable, tree) : nullptr;
    return d ? new ParenthesisNode(d, tree) : nullptr;
}

ExpressionNode* MatrixNode::Derivative(BaseVariableNode* variable, EquationTree* tree) {
    // A matrix defined by an equation follows that definition instead of its own elements.
    if (ExpressionNode* defining = static_cast<ExpressionNode*>(GetDefiningNode()))
        return defining->Derivative(variable, tree);
    std::vector<ExpressionNode*> elements;
    for (int i = 0; i < GetOperandCount(); ++i) {
        ExpressionNode* d = GetOperand(i)->Derivative(variable, tree);
        if (!d) {
            // Elements differentiated so far are discarded, so one failure leaves no nodes behind.
            for (ExpressionNode* built : elements)
                DiscardExpression(built, tree);
            return nullptr;
        }
        elements.push_back(d);
    }
    MatrixNode* result = new MatrixNode(elements, rows, columns, tree);
    // The constructor takes no page count, so it is carried over here.
    result->pages = pages;
    return result->Simplify(tree);
}

ExpressionNode* IndexNode::Derivative(BaseVariableNode* variable, EquationTree* tree) {
    ExpressionNode* matrix = GetOperand1();
    ExpressionNode* dm = matrix ? matrix->Derivative(variable, tree) : nullptr;
    if (!dm) return nullptr;
    const int indices = GetOperandCount() - 1;
    // kNames covers one to three indices; dm has been built by now and must be discarded for any
    // other count.
    if (indices < 1 || indices > 3) {
        DiscardExpression(dm, tree);
        return nullptr;
    }
    static const wchar_t* const kNames[] = {L"[i]", L"[i,j]", L"[i,j,k]"};
    IndexNode* result = new IndexNode(dm, GetOperand2()->Copy(tree), tree);
    // Indices are copied, not differentiated. The constructor linked the first one and set the
    // name for it, so the others are linked here and the name is replaced to match.
    for (int i = 2; i <= indices; ++i)
        result->Link(GetOperand(i)->Copy(tree));
    result->AssignName(kNames[indices - 1]);
    return result->Simplify(tree);
}
