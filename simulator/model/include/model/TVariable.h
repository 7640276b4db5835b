// A leaf of a variable tree: one name of one model variable.
//
// A tree variable registers on its variable (Variable::RegisterTreeVariable)
// and leaves it when deleted; a variable deleted first tells its tree
// variables, which then point at no variable.
#pragma once

#include <atomic>

#include "model/TreeNode.h"
#include "platform/export.h"

class Variable;

class VELTRA_EXPORT TVariable : public TreeNode {
public:
    // A leaf bound to the variable (registered on it, or on the variable
    // whose tree entries serve it).
    TVariable(const MyString& leafName, Variable* variable, int alias, int firstOfSeveral);
    ~TVariable() override;

    // The bound variable; null once it was deleted.
    Variable* GetVariable() const { return variable.load(); }
    int IsAlias() const { return alias; }
    int IsFirstOfSeveral() const { return firstOfSeveral; }
    int GetAttribute() const { return attribute; }
    int GetMarked() const { return marked; }
    // Takes over the other tree variable's values.
    void TakeValuesFrom(const TVariable& other);
    // The element (zero-based row and column) the leaf stands for when it
    // was made from an element name; -1, -1 for the whole variable.
    void SetElement(int row, int column) {
        elementRow = row;
        elementColumn = column;
    }
    int GetElementRow() const { return elementRow; }
    int GetElementColumn() const { return elementColumn; }
private:
    friend class Variable;  // registration, under the variables' tree lock

    std::atomic<Variable*> variable;
    Variable* registeredOn = nullptr;
    int alias = 0;
    int firstOfSeveral = 0;
    int attribute = 0;  // the variable's attribute word A
    int marked = 0;     // set when the variable's attribute word C is 1
    int elementRow = -1;
    int elementColumn = -1;
};
