// Small builders of the generated equations that the elements' sources
// share: names, sized variables, element selections (indices held from 0,
// written from 1), equations and the calls of the rotation library.
#pragma once

#include "foundation/MyString.h"
#include "multibody/EquationTree.h"
#include "multibody/FunctionNodes.h"
#include "multibody/OperatorNodes.h"
#include "multibody/VariableNodes.h"

namespace generation {

// The name with a suffix appended.
inline MyString Named(const MyString& name, const wchar_t* suffix) {
    MyString text(name);
    text.AppendWide(suffix);
    return text;
}

// A variable, port variable or parameter of a size, hidden or not.
template <class Variable> Variable* MakeVariable(const MyString& name, int rows, int columns, int hidden,
                                                 EquationTree* tree) {
    Variable* node = new Variable(name.Text(), tree);
    node->SetDimensions(rows, columns);
    if (hidden) node->SetHidden(1);
    return node;
}

// A scalar parameter with its value.
inline ParameterNode* MakeParameter(const MyString& name, double value, EquationTree* tree) {
    ParameterNode* node = new ParameterNode(name.Text(), tree);
    node->SetValueAt(value, 0, 0);
    return node;
}

// The rows or columns of a variable; 0 for none or a node of another kind.
inline int RowsOf(ExpressionNode* node) {
    BaseVariableNode* variable = dynamic_cast<BaseVariableNode*>(node);
    return variable ? variable->GetRows() : 0;
}

inline int ColumnsOf(ExpressionNode* node) {
    BaseVariableNode* variable = dynamic_cast<BaseVariableNode*>(node);
    return variable ? variable->GetColumns() : 0;
}

inline ExpressionNode* Literal(int k, EquationTree* tree) { return new LiteralNode(k, tree); }

inline ExpressionNode* Span(int first, int last, EquationTree* tree) {
    return new RangeNode(Literal(first, tree), Literal(last, tree), tree);
}

// Entry k and entries first..last of a vector.
inline ExpressionNode* Entry(ExpressionNode* vector, int k, EquationTree* tree) {
    return new IndexNode(vector, Literal(k, tree), tree);
}

inline ExpressionNode* Entries(ExpressionNode* vector, int first, int last, EquationTree* tree) {
    return new IndexNode(vector, Span(first, last, tree), tree);
}

// Element (row, column) of a matrix.
inline ExpressionNode* Element(ExpressionNode* matrix, int row, int column, EquationTree* tree) {
    return new IndexNode(matrix, Literal(row, tree), Literal(column, tree), tree);
}

// An equation appended to the tree's list, in a section (initial 2).
inline EquationNode* Equation(ExpressionNode* left, ExpressionNode* right, EquationTree* tree,
                              int section = kOrdinarySection) {
    EquationNode* equation = new EquationNode(left, right, tree, 1);
    if (section != kOrdinarySection) equation->SetSection(section);
    return equation;
}

// A call of a function of the rotation library that generated submodels
// load as 'Eskarot.dll'.
inline ExpressionNode* EskarotCall(const wchar_t* function, ExpressionNode* argument, EquationTree* tree) {
    return new dllFunctionNode(new StringNode(L"Eskarot.dll", tree), new StringNode(function, tree), argument, tree);
}

} // namespace generation
