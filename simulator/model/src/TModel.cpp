// Submodel nodes of the variable trees.

#include "model/TModel.h"

#include <algorithm>

// Builds and walks a tree of submodel nodes, each owning four lists of leaves and its child nodes.
// A node given a parent puts itself into that parent's children, which own it from then on, so it
// must come from the heap and not be deleted elsewhere. Removing, collecting, unit changes and
// reloading handle the node's own lists first and then recurse into the children in insertion
// order. Collecting fills two parallel vectors, leaf pointers and their full paths, from a prefix
// handed down the tree.
TModel::TModel(const MyString& name, wchar_t separator, TModel* parent, int role)
    : TreeNode(name), separator(separator), parent(parent), kind(parent ? parent->kind : role) {
    if (parent) parent->children.emplace_back(this);
}

// The tree variables go first, list by list in order, then the children.
TModel::~TModel() {
    for (List* list : {&variables, &parameters, &initialValues, &constants}) list->clear();
    children.clear();
}

TModel* TModel::GetChild(int index) const {
    return index >= 0 && index < GetChildCount() ? children[static_cast<size_t>(index)].get() : nullptr;
}

// Looks at direct children only; of several with the same name the first one added is returned.
TModel* TModel::FindChild(const MyString& childName) const {
    for (const auto& child : children) {
        if (child->Name().Compare(childName) == 0) return child.get();
    }
    return nullptr;
}

// The list owns the new leaf, and the returned pointer is good until the leaf is removed. The
// trailing 0, -1, -1 give no element of their own, so the leaf takes the element position from the
// variable.
TVariable* TModel::Add(List& list, const MyString& leafName, Variable* variable, int alias, int hasAliases) {
    list.push_back(std::make_unique<TVariable>(leafName, variable, alias, hasAliases, 0, -1, -1));
    return list.back().get();
}

TVariable* TModel::AddVariable(const MyString& leafName, Variable* variable, int alias, int hasAliases) {
    TVariable* leaf = Add(variables, leafName, variable, alias, hasAliases);
    // One variable whose chooser flag is not 1 is enough to clear allHidden; the other three lists
    // do not affect it.
    if (leaf->GetChooserHidden() != 1) allHidden = 0;
    return leaf;
}

TVariable* TModel::AddParameter(const MyString& leafName, Variable* variable, int alias, int hasAliases) {
    return Add(parameters, leafName, variable, alias, hasAliases);
}

TVariable* TModel::AddInitialValue(const MyString& leafName, Variable* variable, int alias, int hasAliases) {
    return Add(initialValues, leafName, variable, alias, hasAliases);
}

TVariable* TModel::AddConstant(const MyString& leafName, Variable* variable, int alias, int hasAliases) {
    return Add(constants, leafName, variable, alias, hasAliases);
}

// The member pointer selects the same list on every node visited. The search is by address, depth
// first, and true means the leaf has been destroyed, so the caller's pointer is dead.
bool TModel::Remove(List TModel::*list, TVariable* leaf) {
    List& own = this->*list;
    auto found = std::find_if(own.begin(), own.end(), [leaf](const auto& entry) { return entry.get() == leaf; });
    if (found != own.end()) {
        own.erase(found);
        return true;
    }
    for (const auto& child : children) {
        if (child->Remove(list, leaf)) return true;
    }
    return false;
}

bool TModel::RemoveVariable(TVariable* leaf) { return leaf && Remove(&TModel::variables, leaf); }

bool TModel::RemoveParameter(TVariable* leaf) { return leaf && Remove(&TModel::parameters, leaf); }

// An empty prefix stays empty, so top-level names get no leading separator. Otherwise the given
// text is used, or this node's own separator when it is null: "car" becomes "car." with a dot.
MyString TModel::ChildPrefix(const MyString& prefix, const wchar_t* separatorText) const {
    MyString out(prefix);
    if (!prefix.IsEmpty()) {
        if (separatorText)
            out.AppendWide(separatorText);
        else
            out.AppendChar(separator);
    }
    return out;
}

// The node's own name is not added; a caller who wants it puts it in the prefix. With prefix "car"
// and a dot, leaf "v" is listed as "car.v", child "engine" receives "car.engine", and its leaf "n"
// becomes "car.engine.n".
void TModel::CollectList(List TModel::*list, Leaves& out, Names& names, const MyString& prefix,
                         const wchar_t* separatorText) {
    const MyString head = ChildPrefix(prefix, separatorText);
    for (const auto& leaf : this->*list) {
        MyString path(head);
        path.Append(leaf->Name());
        out.push_back(leaf.get());
        names.push_back(path);
    }
    for (const auto& child : children) {
        MyString childPrefix(head);
        childPrefix.Append(child->Name());
        child->CollectList(list, out, names, childPrefix, separatorText);
    }
}

int TModel::CollectAll(Leaves& out, Names& names, const MyString& prefix, const wchar_t* separatorText) {
    CollectList(&TModel::variables, out, names, prefix, separatorText);
    // The parameter block belongs to the node the collection started on.
    if (holdsParameters) {
        CollectParameters(out, names, prefix, separatorText);
        CollectInitialValues(out, names, prefix, separatorText);
        CollectConstants(out, names, prefix, separatorText);
    }
    // The vectors are appended to and not cleared, so the count includes entries that were there
    // before the call.
    return static_cast<int>(out.size());
}

int TModel::CollectParameters(Leaves& out, Names& names, const MyString& prefix, const wchar_t* separatorText) {
    CollectList(&TModel::parameters, out, names, prefix, separatorText);
    return static_cast<int>(out.size());
}

int TModel::CollectInitialValues(Leaves& out, Names& names, const MyString& prefix, const wchar_t* separatorText) {
    CollectList(&TModel::initialValues, out, names, prefix, separatorText);
    return static_cast<int>(out.size());
}

int TModel::CollectConstants(Leaves& out, Names& names, const MyString& prefix, const wchar_t* separatorText) {
    CollectList(&TModel::constants, out, names, prefix, separatorText);
    return static_cast<int>(out.size());
}

void TModel::SetDisplayUnitFor(Unit* unit, Variable* variable) {
    for (const auto& leaf : variables)
        if (leaf->GetVariable() == variable) leaf->SetDisplayUnit(unit);
    for (const auto& child : children) child->SetDisplayUnitFor(unit, variable);
}

void TModel::StoreDisplayUnits() {
    for (const auto& leaf : variables) {
        Variable* variable = leaf->GetVariable();
        // Alias leaves are skipped, so a shared variable takes its show unit from its non-alias
        // entry.
        if (variable && !leaf->IsAlias()) variable->SetShowUnit(leaf->GetDisplayUnit());
    }
    for (const auto& child : children) child->StoreDisplayUnits();
}

// The flag goes to the whole subtree because CollectAll reads it just on the node where a
// collection starts, which may be any of them.
void TModel::SetHoldsParameters(int flag) {
    holdsParameters = flag;
    for (const auto& child : children) child->SetHoldsParameters(flag);
}

// Replaces the leaves' own values with the model's, so edits not yet stored are lost.
void TModel::ReloadFromModel() {
    for (List* list : {&variables, &parameters, &initialValues, &constants})
        for (const auto& leaf : *list) leaf->LoadFromModel();
    for (const auto& child : children) child->ReloadFromModel();
}

void TModel::ClearTreeItems() {
    SetTreeItem(nullptr);
    for (const auto& child : children) child->ClearTreeItems();
}
