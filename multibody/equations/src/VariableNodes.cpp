// Variable-like nodes: values, flags, copying and declarations.
#include "multibody/VariableNodes.h"

#include <cmath>

#include "multibody/EquationTree.h"
#include "platform/format.h"

// Supplies the leaves of expression trees: named variables, parameters and constants, and literals
// and strings, with values kept in a matrix. Variables, parameters and constants register with
// their tree on construction, and their Copy first looks for the name in the target tree, so that
// expressions copied there share the node. Literals are made anew at each copy. Derivatives end
// here: a variable gives one for itself, follows its defining node if it has one, and is otherwise
// zero, like a literal.
std::wstring FormatLiteral(double value) {
    std::wstring text = platform::FormatW(L"%g", value);
    double back = platform::StrToDouble(text.c_str());
    // The short form stays when it reads back exactly: 0.5 gives 0.5, while 9.80665123 shortens to
    // 9.80665, differs and gets 17 digits. NaN never equals itself and needs its own test.
    if (back == value || (std::isnan(back) && std::isnan(value))) return text;
    return platform::FormatW(L"%.17lg", value);
}

BaseVariableNode::BaseVariableNode(const wchar_t* text, int kind, EquationTree* tree)
    : ExpressionNode(text, kind, tree) {
    value.SetAt(0.0, 0, 0);
}

void BaseVariableNode::GetValue(MyMatrix& matrix) const {
    // Copies as many elements as both hold, by flat position; neither matrix changes size.
    int n = matrix.GetElementCount(), have = value.GetElementCount();
    for (int i = 0; i < n && i < have; ++i)
        matrix.values[i] = value.values[i];
}

void BaseVariableNode::SetValue(const MyMatrix& matrix) {
    int n = value.GetElementCount(), have = matrix.GetElementCount();
    for (int i = 0; i < n && i < have; ++i)
        value.values[i] = matrix.values[i];
}

double* BaseVariableNode::GetRow(int i) const {
    // The caller owns the array and releases it with delete[].
    double* row = new double[value.columns];
    for (int j = 0; j < value.columns; ++j)
        row[j] = value.GetAt(i, j);
    return row;
}

double* BaseVariableNode::GetColumn(int j) const {
    double* column = new double[value.rows];
    for (int i = 0; i < value.rows; ++i)
        column[i] = value.GetAt(i, j);
    return column;
}

void BaseVariableNode::SetRow(const double* values, int i) {
    for (int j = 0; j < value.columns; ++j)
        value.SetAt(values[j], i, j);
}

void BaseVariableNode::SetColumn(const double* values, int j) {
    for (int i = 0; i < value.rows; ++i)
        value.SetAt(values[i], i, j);
}

BaseVariableNode* BaseVariableNode::MakeEmpty(EquationTree* tree) const {
    BaseVariableNode* node = new BaseVariableNode(GetName(), GetKind(), tree);
    // This class does not register itself when constructed, unlike those made by the macro below.
    if (IsDeclaredIn(GetKind())) tree->RegisterVariable(node);
    return node;
}

// The copy takes the name, data type, dimensions and the whole value; the
// flags stay 0.
ExpressionNode* BaseVariableNode::CopyInto(ExpressionNode* target, EquationTree*) {
    BaseVariableNode* copy = static_cast<BaseVariableNode*>(target);
    copy->AssignName(GetName());
    copy->dataType = dataType;
    // Dimensions come first: SetValue copies no more elements than the target already has.
    copy->SetDimensions(value.rows, value.columns);
    copy->SetValue(value);
    return copy;
}

ExpressionNode* BaseVariableNode::Copy(EquationTree* tree) {
    if (!tree) return this;
    // An existing node of that name is reused as it stands, with its own value, so a variable
    // occurring twice in an expression stays one node.
    if (ExpressionNode* found = dynamic_cast<ExpressionNode*>(tree->FindNode(GetName()))) return found;
    return CopyInto(MakeEmpty(tree), tree);
}

void BaseVariableNode::WriteDimensions(MyString& text) {
    text.Empty();
    // A scalar leaves the text empty; 3 x 1 gives [3] and 1 x 3 gives [1,3].
    if (value.GetElementCount() < 2) return;
    if (value.columns == 1)
        text.Format(L"[%d]", value.rows);
    else
        text.Format(L"[%d,%d]", value.rows, value.columns);
}

void BaseVariableNode::WriteDeclaration(MyString& text) {
    static const wchar_t* const kTypes[] = {L"\tboolean ", L"\tinteger ", L"\treal ", L"\tstring "};
    // A type outside the table writes nothing at all.
    if (dataType < 0 || dataType > 3) return;
    text.AppendWide(kTypes[dataType]);
    if (hidden) text.AppendWide(L"hidden ");
    if (global) text.AppendWide(L"global ");
    text.Append(name);
    MyString dimensions;
    WriteDimensions(dimensions);
    text.Append(dimensions);
    if (GetKind() == kConstantNode || GetKind() == kParameterNode) {
        MyString matrix;
        value.WriteText(matrix, 3);
        text.AppendWide(L" = ");
        text.Append(matrix);
    }
    text.AppendWide(L";");
}

ExpressionNode* BaseVariableNode::Derivative(BaseVariableNode* variable, EquationTree* tree) {
    // This test precedes the definition, so a defined variable still has derivative 1 by itself.
    if (variable == this) return new OneNode(tree);
    if (ExpressionNode* defining = static_cast<ExpressionNode*>(GetDefiningNode()))
        return defining->Derivative(variable, tree);
    return new ZeroNode(tree);
}

#define MULTIBODY_REGISTERED(Name, Kind)                                                                           \
    Name::Name(const wchar_t* text, EquationTree* tree) : BaseVariableNode(text, Kind, tree) {                     \
        if (tree) tree->RegisterVariable(this);                                                                    \
    }                                                                                                              \
    BaseVariableNode* Name::MakeEmpty(EquationTree* tree) const { return new Name(GetName(), tree); }

MULTIBODY_REGISTERED(VariableNode, kVariableNode)
MULTIBODY_REGISTERED(PortVariableNode, kPortVariableNode)
MULTIBODY_REGISTERED(ParameterNode, kParameterNode)
MULTIBODY_REGISTERED(ConstantNode, kConstantNode)

int ConstantNode::IsDeclaredIn(int kind) const {
    if (kind == 2 || kind == 3) return 0;
    if (kind == 6) return used;
    return kind != 4;
}

void ConstantNode::ClearUsed() {
    // Once unregistered, the constant no longer appears among the declarations.
    used = 0;
    if (EquationTree* tree = GetEquationTree()) tree->UnregisterVariable(this);
}

LiteralNode::LiteralNode(double v, EquationTree* tree)
    : LiteralNode(FormatLiteral(v).c_str(), kLiteralNode, v, tree) {}

LiteralNode::LiteralNode(const wchar_t* text, int kind, double v, EquationTree* tree)
    : BaseVariableNode(text, kind, tree) {
    SetValueAt(v, 0, 0);
}

ExpressionNode* LiteralNode::Copy(EquationTree* tree) {
    if (!tree) tree = GetEquationTree();
    LiteralNode* copy = new LiteralNode(GetValueAt(0, 0), tree);
    // Keeps the source's text, even where it is not what FormatLiteral would make of the value.
    copy->AssignName(GetName());
    return copy;
}

ExpressionNode* LiteralNode::Derivative(BaseVariableNode*, EquationTree* tree) {
    return new ZeroNode(tree);
}

// Indices are counted from 0 and written from 1.
void LiteralNode::WriteTextPlusOne(MyString& text) {
    if (Value().GetElementCount() != 1) {
        WriteText(text);
        return;
    }
    text.AppendWide(platform::FormatW(L"%g", GetValueAt(0, 0) + 1.0).c_str());
}

// A kind of its own, because PrefixMinusNode::Simplify recognizes zero by kind and not by value.
ZeroNode::ZeroNode(EquationTree* tree) : LiteralNode(L"0", kZeroNode, 0.0, tree) {}

// The inherited Copy would produce a plain literal and lose the kind.
ExpressionNode* ZeroNode::Copy(EquationTree* tree) {
    if (!tree) tree = GetEquationTree();
    return new ZeroNode(tree);
}

OneNode::OneNode(EquationTree* tree) : LiteralNode(L"1", kOneNode, 1.0, tree) {}

ExpressionNode* OneNode::Copy(EquationTree* tree) {
    if (!tree) tree = GetEquationTree();
    return new OneNode(tree);
}

StringNode::StringNode(const wchar_t* text, EquationTree* tree)
    : LiteralNode(L"literal", kStringNode, 0.0, tree), stringText(text) {
    if (tree) tree->RegisterVariable(this);
}

// String nodes are all constructed with the name "literal", so the copy is built from stringText,
// where they differ.
ExpressionNode* StringNode::Copy(EquationTree* tree) {
    if (!tree) tree = GetEquationTree();
    return new StringNode(stringText.GetString(), tree);
}

void StringNode::WriteText(MyString& text) {
    text.AppendWide(L"'");
    text.Append(stringText);
    text.AppendWide(L"'");
}
