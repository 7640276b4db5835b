// Variable-like nodes: variables, port variables, parameters, constants,
// literals, zero, one and string literals.
#pragma once

#include <memory>

#include "foundation/MyMatrix.h"
#include "multibody/ExpressionNode.h"

// Data types.
enum { kBooleanType = 0, kIntegerType = 1, kRealType = 2, kStringType = 3, kNoType = 4 };

class BaseVariableNode : public ExpressionNode {
public:
    BaseVariableNode(const wchar_t* name, int kind, EquationTree* tree);

    const wchar_t* GetClassName() const override { return L"BaseVariableNode"; }
    ExpressionNode* CopyInto(ExpressionNode* target, EquationTree* tree) override;
    ExpressionNode* Copy(EquationTree* tree) override;
    ExpressionNode* Derivative(BaseVariableNode* variable, EquationTree* tree) override;

    virtual double GetValueAt(int row, int column) const { return value.GetAt(row, column); }
    virtual void Unused1(void*) {}
    // Copies as many elements as the given matrix holds, row by row.
    virtual void GetValue(MyMatrix& matrix) const;
    virtual void GetDataTypeInto(int* type) const {
        if (type) *type = dataType;
    }
    virtual int GetDataType() const { return dataType; }
    virtual void SetValueAt(double v, int row, int column) { value.SetAt(v, row, column); }
    virtual void Unused2(void*) {}
    // Copies as many elements as the value holds; the value keeps its
    // dimensions (SetDimensions comes first).
    virtual void SetValue(const MyMatrix& matrix);
    virtual void SetDataType(const int* type) {
        if (type) dataType = *type;
    }
    virtual int GetRows() const { return value.rows; }
    virtual int GetColumns() const { return value.columns; }
    // A new array with one row or column; the caller frees it (delete[]).
    virtual double* GetRow(int i) const;
    virtual double* GetColumn(int j) const;
    virtual void SetDimensions(int rows, int columns) { value.Resize(rows, columns); }
    virtual void SetRow(const double* values, int i);
    virtual void SetColumn(const double* values, int j);
    virtual int IsDeclaredIn(int kind) const { return kind != 2 && kind != 3 && kind != 4; }
    virtual int IsUsed() const { return 0; }
    virtual int IsHidden() const { return hidden; }
    virtual void SetHidden(int flag) { hidden = flag ? 1 : 0; }
    virtual int IsGlobal() const { return global; }
    virtual void SetGlobal(int flag) { global = flag ? 1 : 0; }
    virtual double* GetValueData() const { return value.values; }
    // The declaration line (a tab, type, flags, name, dimensions, the value
    // of constants and parameters, ";"); nothing for data type none.
    virtual void WriteDeclaration(MyString& text);
    // Replaces the text by "[rows]" or "[rows,columns]" (empty for fewer
    // than two elements).
    virtual void WriteDimensions(MyString& text);

    const MyMatrix& Value() const { return value; }

protected:
    // A new node of the same class in the tree (registered where the class
    // registers).
    virtual BaseVariableNode* MakeEmpty(EquationTree* tree) const;

private:
    int dataType = kRealType;
    MyMatrix value{1, 1};
    int hidden = 0;
    int global = 0;
};

class VariableNode : public BaseVariableNode {
public:
    VariableNode(const wchar_t* name, EquationTree* tree);
    const wchar_t* GetClassName() const override { return L"VariableNode"; }
    int IsUsed() const override { return 1; }

protected:
    BaseVariableNode* MakeEmpty(EquationTree* tree) const override;
};

class PortVariableNode : public BaseVariableNode {
public:
    PortVariableNode(const wchar_t* name, EquationTree* tree);
    const wchar_t* GetClassName() const override { return L"PortVariableNode"; }
    int IsUsed() const override { return 1; }

protected:
    BaseVariableNode* MakeEmpty(EquationTree* tree) const override;
};

class ParameterNode : public BaseVariableNode {
public:
    ParameterNode(const wchar_t* name, EquationTree* tree);
    const wchar_t* GetClassName() const override { return L"ParameterNode"; }
    int IsUsed() const override { return 1; }

protected:
    BaseVariableNode* MakeEmpty(EquationTree* tree) const override;
};

class ConstantNode : public BaseVariableNode {
public:
    ConstantNode(const wchar_t* name, EquationTree* tree);
    const wchar_t* GetClassName() const override { return L"ConstantNode"; }
    int IsDeclaredIn(int kind) const override;
    int IsUsed() const override { return used; }
    // Clears the used flag and takes the node off the declared variables.
    void ClearUsed();

protected:
    BaseVariableNode* MakeEmpty(EquationTree* tree) const override;

private:
    int used = 1;
};

// A number. Its name is the value formatted with "%g" when that text reads
// back to the same double, else with "%.17lg", so no digit is lost.
class LiteralNode : public BaseVariableNode {
public:
    LiteralNode(double value, EquationTree* tree);
    const wchar_t* GetClassName() const override { return L"LiteralNode"; }
    ExpressionNode* Copy(EquationTree* tree) override;
    ExpressionNode* Derivative(BaseVariableNode* variable, EquationTree* tree) override;
    void WriteTextPlusOne(MyString& text) override;

protected:
    LiteralNode(const wchar_t* name, int kind, double value, EquationTree* tree);
};

class ZeroNode : public LiteralNode {
public:
    explicit ZeroNode(EquationTree* tree);
    const wchar_t* GetClassName() const override { return L"ZeroNode"; }
    ExpressionNode* Copy(EquationTree* tree) override;
};

class OneNode : public LiteralNode {
public:
    explicit OneNode(EquationTree* tree);
    const wchar_t* GetClassName() const override { return L"OneNode"; }
    ExpressionNode* Copy(EquationTree* tree) override;
};

// A string literal, written in apostrophes.
class StringNode : public LiteralNode {
public:
    StringNode(const wchar_t* text, EquationTree* tree);
    const wchar_t* GetClassName() const override { return L"StringNode"; }
    ExpressionNode* Copy(EquationTree* tree) override;
    void WriteText(MyString& text) override;
    void WriteTextPlusOne(MyString& text) override { WriteText(text); }
    const MyString& GetText() const { return stringText; }

private:
    MyString stringText;
};

// The literal text of a number as literals write it.
std::wstring FormatLiteral(double value);
