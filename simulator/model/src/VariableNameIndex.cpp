// The name index of a model's variables.

#include "model/VariableNameIndex.h"

#include "model/Variable.h"

VariableNameIndex::VariableNameIndex(const List* const* lists, int count)
    : lists(lists, lists + (count > 0 ? count : 0)), indexed(this->lists.size()) {}

void VariableNameIndex::AddNames(int list, int position, Variable* variable) {
    std::vector<const MyString*> names;
    variable->ListAnsweringNames(names);
    for (const MyString* name : names) {
        std::vector<Place>& at = places[std::wstring(name->Text())];
        // A name that comes twice for one variable is listed once.
        if (!at.empty() && at.back().list == list && at.back().position == position) continue;
        at.push_back({list, position});
    }
    variable->SetNameIndex(this);
}

void VariableNameIndex::IndexTail(int list) {
    const List& from = *lists[list];
    std::vector<Variable*>& seen = indexed[list];
    for (int i = static_cast<int>(seen.size()); i < from.GetCount(); ++i) {
        Variable* variable = from[i];
        seen.push_back(variable);
        if (variable) AddNames(list, i, variable);
    }
}

void VariableNameIndex::Rebuild() {
    ++rebuilds;
    // Cleared before the names are read, so a rename during the rebuild
    // marks the index again.
    stale.store(false, std::memory_order_relaxed);
    places.clear();
    for (size_t list = 0; list < lists.size(); ++list) {
        indexed[list].clear();
        IndexTail(static_cast<int>(list));
    }
}

void VariableNameIndex::Bring(int list) {
    if (stale.load(std::memory_order_relaxed)) {
        Rebuild();
        return;
    }
    const List& current = *lists[list];
    const std::vector<Variable*>& seen = indexed[list];
    const int count = current.GetCount();
    const int known = static_cast<int>(seen.size());
    // Appended entries are indexed as they come; anything else is a change
    // of the list in place.
    if (count < known || (known > 0 && current[known - 1] != seen.back())) {
        Rebuild();
        return;
    }
    if (count > known) IndexTail(list);
}

int VariableNameIndex::Lookup(int list, const std::wstring& key, const std::function<bool(Variable&)>* accepts) {
    auto found = places.find(key);
    if (found == places.end()) return -1;
    const List& current = *lists[list];
    const MyString name(key.c_str());
    for (const Place& place : found->second) {
        if (place.list != list) continue;
        if (place.position >= current.GetCount() || current[place.position] != indexed[list][place.position]) return -2;
        Variable& variable = *current[place.position];
        if (accepts && !(*accepts)(variable)) continue;
        // An entry of a name the variable gave up since.
        if (variable.HasName(name)) return place.position;
    }
    return -1;
}

int VariableNameIndex::Find(int list, const MyString& name) { return FindWhere(list, name, nullptr); }

int VariableNameIndex::FindWhere(int list, const MyString& name, const std::function<bool(Variable&)>& accepts) {
    if (list < 0 || list >= static_cast<int>(lists.size())) return -1;
    Bring(list);
    const std::wstring key(name.Text());
    const std::function<bool(Variable&)>* filter = accepts ? &accepts : nullptr;
    int position = Lookup(list, key, filter);
    if (position == -2) {
        Rebuild();
        position = Lookup(list, key, filter);
    }
    return position < 0 ? -1 : position;
}
