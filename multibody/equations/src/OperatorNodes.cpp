// Operators: parentheses, text and copies.
#include "multibody/OperatorNodes.h"

#include "multibody/EquationTree.h"

// Prints and copies the operator nodes of an expression tree. Printing runs down from a node
// through WriteText; where an operand could be misread, WriteOperand asks that operand's
// NeedsParentheses, with the operator as parent, whether to bracket it. Copying goes from Copy
// through MakeEmpty to CopyInto, and a class that keeps more than linked operands, such as range
// bounds or matrix sizes, extends CopyInto to carry it over. Operand order is fixed by the order
// of the Link calls, and printing relies on it.
int OperatorNode::NeedsParentheses(ExpressionNode* parent) {
    // Equal precedence also brackets, so (a - b) - c keeps its grouping; a null parent needs none.
    return parent && GetPrecedence() <= parent->GetPrecedence();
}

// The strict comparison drops brackets between equals: a + (b + c) prints as a + b + c.
int PlusNode::NeedsParentheses(ExpressionNode* parent) {
    return parent && GetPrecedence() < parent->GetPrecedence();
}

int MultiplyNode::NeedsParentheses(ExpressionNode* parent) {
    return parent && GetPrecedence() < parent->GetPrecedence();
}

ExpressionNode* OperatorNode::Copy(EquationTree* tree) {
    // A null tree means a copy within the node's own tree.
    if (!tree) tree = GetEquationTree();
    return CopyInto(MakeEmpty(tree), tree);
}

void OperatorNode::WriteOperand(ExpressionNode* operand, MyString& text) {
    if (operand->NeedsParentheses(this)) {
        text.AppendWide(L"(");
        operand->WriteText(text);
        text.AppendWide(L")");
    } else {
        operand->WriteText(text);
    }
}

void InfixNode::WriteText(MyString& text) {
    for (int i = 0; i < GetOperandCount(); ++i) {
        if (i > 0) {
            text.AppendWide(L" ");
            text.Append(name);
            text.AppendWide(L" ");
        }
        WriteOperand(GetOperand(i), text);
    }
}

// Left is linked first: Derivative takes the second operand as the right side.
EquationNode::EquationNode(ExpressionNode* left, ExpressionNode* right, EquationTree* tree, int addAsEquation)
    : InfixNode(L"=", kEquationNode, tree) {
    Link(left);
    Link(right);
    if (addAsEquation && tree) tree->AddRoot(this);
}

void EquationNode::WriteText(MyString& text) {
    InfixNode::WriteText(text);
    text.AppendWide(L";");
}

// Each copy becomes a root of the target tree, even when the source was built with addAsEquation
// 0.
ExpressionNode* EquationNode::CopyInto(ExpressionNode* target, EquationTree* tree) {
    InfixNode::CopyInto(target, tree);
    tree->AddRoot(target);
    return target;
}

// The bounds are held as pointers and not linked as operands, so this class prints and copies them
// itself.
RangeNode::RangeNode(ExpressionNode* l, ExpressionNode* u, EquationTree* tree)
    : InfixNode(L":", kRangeNode, tree), lower(l), upper(u) {}

void RangeNode::SetBounds(ExpressionNode* l, ExpressionNode* u) {
    lower = l;
    upper = u;
}

void RangeNode::WriteText(MyString& text) {
    if (lower) lower->WriteText(text);
    text.AppendWide(L":");
    if (upper) upper->WriteText(text);
}

void RangeNode::WriteTextPlusOne(MyString& text) {
    // Each end shifts by itself, so 0:2 comes out as 1:3.
    if (lower) lower->WriteTextPlusOne(text);
    text.AppendWide(L":");
    if (upper) upper->WriteTextPlusOne(text);
}

ExpressionNode* RangeNode::CopyInto(ExpressionNode* target, EquationTree* tree) {
    InfixNode::CopyInto(target, tree);
    static_cast<RangeNode*>(target)->SetBounds(lower ? lower->Copy(tree) : nullptr,
                                               upper ? upper->Copy(tree) : nullptr);
    return target;
}

void PrefixMinusNode::WriteText(MyString& text) {
    text.AppendWide(L"-");
    if (ExpressionNode* operand = GetOperand1()) WriteOperand(operand, text);
}

IndexNode::IndexNode(ExpressionNode* matrix, ExpressionNode* index, EquationTree* tree)
    : PostfixNode(L"[i]", kIndexNode, tree) {
    Link(matrix);
    Link(index);
}

IndexNode::IndexNode(ExpressionNode* matrix, ExpressionNode* row, ExpressionNode* column, EquationTree* tree)
    : PostfixNode(L"[i,j]", kIndexNode, tree) {
    Link(matrix);
    Link(row);
    Link(column);
}

void IndexNode::WriteText(MyString& text) {
    ExpressionNode* matrix = GetOperand1();
    if (!matrix) return;
    matrix->WriteText(text);
    text.AppendWide(L"[");
    const bool oneBased = GetTree() && GetTree()->GetOneBasedIndices();
    // Operand 0 is the matrix, so the indices start at 1.
    for (int i = 1; i < GetOperandCount(); ++i) {
        if (i > 1) text.AppendWide(L", ");
        if (oneBased)
            GetOperand(i)->WriteTextPlusOne(text);
        else
            GetOperand(i)->WriteText(text);
    }
    text.AppendWide(L"]");
}

MatrixNode::MatrixNode(const std::vector<ExpressionNode*>& elements, int r, EquationTree* tree)
    : MatrixNode(elements, r, 1, tree) {}

MatrixNode::MatrixNode(const std::vector<ExpressionNode*>& elements, int r, int c, EquationTree* tree)
    : OutfixNode(L"[]", kMatrixNode, tree), rows(r), columns(c) {
    for (ExpressionNode* e : elements)
        Link(e);
}

void MatrixNode::WriteText(MyString& text) {
    text.AppendWide(L"[");
    for (int k = 0; k < pages; ++k) {
        if (k > 0) text.AppendWide(L": ");
        for (int i = 0; i < rows; ++i) {
            if (i > 0) text.AppendWide(L";\n\t\t\t\t");
            for (int j = 0; j < columns; ++j) {
                if (j > 0) text.AppendWide(L", ");
                // Elements lie row by row, page after page: in a 2 x 2 matrix, row 1, column 0 is
                // operand 0 + 2 * 1 = 2.
                if (ExpressionNode* e = GetOperand(j + columns * (i + k * rows))) e->WriteText(text);
            }
        }
    }
    text.AppendWide(L"]");
}

ExpressionNode* MatrixNode::CopyInto(ExpressionNode* target, EquationTree* tree) {
    MatrixNode* copy = static_cast<MatrixNode*>(target);
    copy->rows = rows;
    copy->columns = columns;
    copy->pages = pages;
    return OutfixNode::CopyInto(copy, tree);
}

// Operands are written directly, since the brackets are already there.
void ParenthesisNode::WriteText(MyString& text) {
    text.AppendWide(L"(");
    for (int i = 0; i < GetOperandCount(); ++i) {
        if (i > 0) text.AppendWide(L",");
        GetOperand(i)->WriteText(text);
    }
    text.AppendWide(L")");
}
