// Submodel nodes of the variable trees.

#include "model/TModel.h"

TModel::TModel(const MyString& name, wchar_t separator, TModel* parent, int kind)
    : TreeNode(name), separator(separator), parent(parent), kind(kind) {
    if (parent) parent->children.emplace_back(this);
}

// Children and tree variables go with the node; the parent's list holds the
// node itself, so a child is deleted through its parent only.
TModel::~TModel() = default;

TModel* TModel::GetChild(int index) const {
    return index >= 0 && index < GetChildCount() ? children[static_cast<size_t>(index)].get() : nullptr;
}

TModel* TModel::FindChild(const MyString& childName) const {
    for (const auto& child : children) {
        if (child->Name().Compare(childName) == 0) return child.get();
    }
    return nullptr;
}

TVariable* TModel::Add(std::vector<std::unique_ptr<TVariable>>& list, const MyString& leafName, Variable* variable,
                       int alias, int firstOfSeveral) {
    list.push_back(std::make_unique<TVariable>(leafName, variable, alias, firstOfSeveral));
    return list.back().get();
}

TVariable* TModel::AddVariable(const MyString& leafName, Variable* variable, int alias, int firstOfSeveral) {
    return Add(variables, leafName, variable, alias, firstOfSeveral);
}

TVariable* TModel::AddParameter(const MyString& leafName, Variable* variable, int alias, int firstOfSeveral) {
    return Add(parameters, leafName, variable, alias, firstOfSeveral);
}

TVariable* TModel::AddInitialValue(const MyString& leafName, Variable* variable, int alias, int firstOfSeveral) {
    return Add(initialValues, leafName, variable, alias, firstOfSeveral);
}

TVariable* TModel::AddConstant(const MyString& leafName, Variable* variable, int alias, int firstOfSeveral) {
    return Add(constants, leafName, variable, alias, firstOfSeveral);
}

void TModel::SetParameterFlag(int value) {
    parameterFlag = value;
    for (const auto& child : children) child->SetParameterFlag(value);
}
