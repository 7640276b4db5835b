// A submodel node of a variable tree: its child submodels in order and four
// lists of tree variables (variables, parameters, initial values,
// constants), each in the order the builder added them. A node owns its
// children and its tree variables; deleting the root deletes the tree.
#pragma once

#include <memory>
#include <vector>

#include "model/TVariable.h"
#include "model/TreeNode.h"
#include "platform/export.h"

class VELTRA_EXPORT TModel : public TreeNode {
public:
    // Roles of a tree.
    enum Role { kModelHierarchy = 0, kFavoriteVariables = 1, kFavoriteParameters = 2, kInputProbes = 3, kOutputProbes = 4 };

    // A node appended to the parent's children, with the parent's role; a
    // root (null parent) takes the role given.
    TModel(const MyString& name, wchar_t separator, TModel* parent, int role);
    ~TModel() override;

    TModel* GetParent() const { return parent; }
    wchar_t GetSeparator() const { return separator; }
    int GetKind() const { return kind; }
    int GetChildCount() const { return static_cast<int>(children.size()); }
    // The child submodel at an index; null outside.
    TModel* GetChild(int index) const;
    // The first child with exactly that name; null when none.
    TModel* FindChild(const MyString& childName) const;

    // A new tree variable in the list of that kind. A variable added to the
    // variables list clears the node's all-hidden flag unless the chooser
    // hides it.
    TVariable* AddVariable(const MyString& leafName, Variable* variable, int alias, int hasAliases);
    TVariable* AddParameter(const MyString& leafName, Variable* variable, int alias, int hasAliases);
    TVariable* AddInitialValue(const MyString& leafName, Variable* variable, int alias, int hasAliases);
    TVariable* AddConstant(const MyString& leafName, Variable* variable, int alias, int hasAliases);
    const std::vector<std::unique_ptr<TVariable>>& Variables() const { return variables; }
    const std::vector<std::unique_ptr<TVariable>>& Parameters() const { return parameters; }
    const std::vector<std::unique_ptr<TVariable>>& InitialValues() const { return initialValues; }
    const std::vector<std::unique_ptr<TVariable>>& Constants() const { return constants; }
    int GetAllHidden() const { return allHidden; }

    // Deletes the tree variable from the first node of the subtree (depth
    // first) whose variables (parameters) list holds it; false when none
    // does.
    bool RemoveVariable(TVariable* leaf);
    bool RemoveParameter(TVariable* leaf);

    // The tree variables of the subtree with their path names (prefix, then
    // the separator text, else the node's separator, then the name), entry
    // i of both lists belonging together; the count of the output list.
    // CollectAll takes the variables lists and, in a tree that holds
    // parameters, the parameters, initial values and constants after them.
    using Leaves = std::vector<TVariable*>;
    using Names = std::vector<MyString>;
    int CollectAll(Leaves& out, Names& names, const MyString& prefix, const wchar_t* separatorText);
    int CollectParameters(Leaves& out, Names& names, const MyString& prefix, const wchar_t* separatorText);
    int CollectInitialValues(Leaves& out, Names& names, const MyString& prefix, const wchar_t* separatorText);
    int CollectConstants(Leaves& out, Names& names, const MyString& prefix, const wchar_t* separatorText);

    // Every tree variable of the subtree's variables lists showing the
    // variable takes the display unit.
    void SetDisplayUnitFor(Unit* unit, Variable* variable);
    // The model's variables take the display units of their first names'
    // tree variables (variables lists of the subtree).
    void StoreDisplayUnits();
    // Sets the holds-parameters flag on the node and all descendants.
    void SetHoldsParameters(int flag);
    int GetHoldsParameters() const { return holdsParameters; }
    // Loads every tree variable of the subtree from the model.
    void ReloadFromModel();
    // Forgets the tree-control items of the node and all descendants.
    void ClearTreeItems();

private:
    using List = std::vector<std::unique_ptr<TVariable>>;
    TVariable* Add(List& list, const MyString& leafName, Variable* variable, int alias, int hasAliases);
    bool Remove(List TModel::*list, TVariable* leaf);
    void CollectList(List TModel::*list, Leaves& out, Names& names, const MyString& prefix,
                     const wchar_t* separatorText);
    MyString ChildPrefix(const MyString& prefix, const wchar_t* separatorText) const;

    wchar_t separator;
    TModel* parent;
    int kind;
    int holdsParameters = 0;
    int allHidden = 1;
    std::vector<std::unique_ptr<TModel>> children;
    List variables;
    List parameters;
    List initialValues;
    List constants;
};
