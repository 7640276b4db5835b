// The variable trees a model builds for its dialogs.

#include "base/SimulatorLanguage.h"
#include "model/Model.h"
#include "model/ModelVariables.h"
#include "model/TModel.h"
#include "model/Variable.h"

// Builds trees of variables from their full names, for which the names are cut at the model's
// separator. With '.' as separator, "a.b.c" gives the parts a, b and c: the first two become
// nested nodes and the last one the leaf. An empty name still gives one empty part, so a split
// never yields an empty list. The creating methods take the idle lock, make a root and fill it
// list by list; they return null when the lock isn't obtained, and otherwise the caller receives
// the root.
void ModelVariables::SplitName(const MyString& name, std::vector<MyString>& parts) const {
    parts.clear();
    parts.reserve(100);
    const wchar_t* text = name.GetString() ? name.GetString() : L"";
    std::wstring part;
    for (; *text; ++text) {
        if (*text == model.Settings().GetSeparator()) {
            parts.emplace_back(part.c_str());
            part.clear();
        } else {
            part.push_back(*text);
        }
    }
    parts.emplace_back(part.c_str());
}

// Walks down from the root, reusing a child with the same name, so that "a.b" and "a.c" share the
// node a. A name with a single part goes directly under the root.
TVariable* ModelVariables::AddVariableToTree(TModel* tree, Variable* variable, const std::vector<MyString>& parts, int alias,
                                    int firstOfSeveral) {
    if (!tree || !variable || parts.empty()) return nullptr;
    TModel* node = tree;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        TModel* child = node->FindChild(parts[i]);
        // The new node is handed its parent, and no other pointer to it is kept here.
        node = child ? child : new TModel(parts[i], model.Settings().GetSeparator(), node, 0);
    }
    const MyString& leaf = parts.back();
    // The leaf's kind follows the variable's letter, not the list it came from. Letters without a
    // case of their own become plain variables.
    switch (variable->GetVariableType()) {
        case 'B':
        case 'I':
            return node->AddInitialValue(leaf, variable, alias, firstOfSeveral);
        case 'P':
            return node->AddParameter(leaf, variable, alias, firstOfSeveral);
        case 'k':
            return node->AddConstant(leaf, variable, alias, firstOfSeveral);
        default:
            return node->AddVariable(leaf, variable, alias, firstOfSeveral);
    }
}

void ModelVariables::AddListToTree(TModel* tree, const VariableList& list) {
    std::vector<MyString> parts;
    for (int i = 0; i < list.GetCount(); ++i) {
        Variable* variable = list[i];
        const std::vector<MyString> names = variable->GetAliasNames();
        const int count = static_cast<int>(names.size());
        for (int n = 0; n < count; ++n) {
            SplitName(names[static_cast<size_t>(n)], parts);
            // A variable appears once for each of its names. With three names the pairs of alias
            // and firstOfSeveral are 0 and 1, then 1 and 0 twice; a single name gives 0 and 0. A
            // variable without names adds nothing.
            AddVariableToTree(tree, variable, parts, n > 0 ? 1 : 0, n == 0 && count > 1 ? 1 : 0);
        }
    }
}

TModel* ModelVariables::CreateVariableTree(int all, int withParameters) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return nullptr;
    auto* root = new TModel(model.GetModelName(), model.Settings().GetSeparator(), nullptr, 0);
    // The order of the lists is the order in which entries reach the tree. kListL is not part of
    // this set; it is added only to the smaller tree below.
    static const int kFullTree[] = {kListVariables,         kListImportVariables,     kListExportVariables,
                                    kListIndependentStates, kListIndependentRates,    kListDependentStates,
                                    kListDependentRates,    kListAlgebraicLoopInputs, kListAlgebraicLoopOutputs,
                                    kListConstraintInputs,  kListConstraintOutputs,   kListAutoAdded,
                                    kListU};
    static const int kParameterLists[] = {kListParameters, kListInitials, kListConstants};
    if (all) {
        for (int list : kFullTree) AddListToTree(root, variableLists[list]);
        if (withParameters) {
            for (int list : kParameterLists) AddListToTree(root, variableLists[list]);
        }
    } else {
        // Without "all", the parameter lists are added whatever withParameters says; the flag is
        // then just recorded on the root.
        for (int list : kParameterLists) AddListToTree(root, variableLists[list]);
        AddListToTree(root, variableLists[kListL]);
    }
    root->SetHoldsParameters(withParameters);
    return root;
}

// Null stands for two cases, a lock that wasn't obtained and an empty list, and the caller can't
// tell them apart. The emptiness test comes before the root is made, so no tree has to be thrown
// away.
TModel* ModelVariables::CreateEntryTree(int list, const wchar_t* key, const wchar_t* english, int kind) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return nullptr;
    if (entryLists[list].GetCount() == 0) return nullptr;
    auto* root = new TModel(MyString(SimulatorMessage(key, english).c_str()), model.Settings().GetSeparator(), nullptr, kind);
    AddListToTree(root, entryLists[list]);
    return root;
}

// The four trees differ in the kind passed on, 1 to 4. Both favourites trees have the same title,
// so the kind is what tells them apart.
TModel* ModelVariables::CreateFavoritesTree() { return CreateEntryTree(kFavoriteVariables, L"favorites", L"favorites", 1); }

TModel* ModelVariables::CreateFavoriteParametersTree() {
    return CreateEntryTree(kFavoriteParameters, L"favorites", L"favorites", 2);
}

TModel* ModelVariables::CreateInputProbesTree() {
    return CreateEntryTree(kInputProbes, L"inputProbes", L"input probes", 3);
}

TModel* ModelVariables::CreateOutputProbesTree() {
    return CreateEntryTree(kOutputProbes, L"outputProbes", L"output probes", 4);
}
