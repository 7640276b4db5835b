// A submodel node of a variable tree: its child submodels in order and four
// lists of tree variables (variables, parameters, initial values,
// constants). A node owns its children and its tree variables; deleting the
// root deletes the tree.
#pragma once

#include <memory>
#include <vector>

#include "model/TVariable.h"
#include "model/TreeNode.h"
#include "platform/export.h"

class VELTRA_EXPORT TModel : public TreeNode {
public:
    // A node appended to the parent's children (null parent: a root).
    TModel(const MyString& name, wchar_t separator, TModel* parent, int kind);
    ~TModel() override;

    TModel* GetParent() const { return parent; }
    wchar_t GetSeparator() const { return separator; }
    int GetKind() const { return kind; }
    int GetChildCount() const { return static_cast<int>(children.size()); }
    // The child submodel at an index; null outside.
    TModel* GetChild(int index) const;
    // The first child with exactly that name; null when none.
    TModel* FindChild(const MyString& childName) const;

    // A new tree variable in the list of that kind.
    TVariable* AddVariable(const MyString& leafName, Variable* variable, int alias, int firstOfSeveral);
    TVariable* AddParameter(const MyString& leafName, Variable* variable, int alias, int firstOfSeveral);
    TVariable* AddInitialValue(const MyString& leafName, Variable* variable, int alias, int firstOfSeveral);
    TVariable* AddConstant(const MyString& leafName, Variable* variable, int alias, int firstOfSeveral);
    const std::vector<std::unique_ptr<TVariable>>& Variables() const { return variables; }
    const std::vector<std::unique_ptr<TVariable>>& Parameters() const { return parameters; }
    const std::vector<std::unique_ptr<TVariable>>& InitialValues() const { return initialValues; }
    const std::vector<std::unique_ptr<TVariable>>& Constants() const { return constants; }

    // Stores the value in this node and all its descendants.
    void SetParameterFlag(int value);
    int GetParameterFlag() const { return parameterFlag; }

private:
    TVariable* Add(std::vector<std::unique_ptr<TVariable>>& list, const MyString& leafName, Variable* variable,
                   int alias, int firstOfSeveral);

    wchar_t separator;
    TModel* parent;
    int kind;
    int parameterFlag = 0;
    std::vector<std::unique_ptr<TModel>> children;
    std::vector<std::unique_ptr<TVariable>> variables;
    std::vector<std::unique_ptr<TVariable>> parameters;
    std::vector<std::unique_ptr<TVariable>> initialValues;
    std::vector<std::unique_ptr<TVariable>> constants;
};
