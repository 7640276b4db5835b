// An index of the names of a model's variables, so that a name is found in
// constant time however many variables the model has.
//
// The index covers a fixed row of lists (the model's searched lists) and
// answers, for one list and one name, the position of the first variable of
// that list answering to the name (Variable::HasName: own name, alias names
// and their dotted forms), as a search of the list in order would.
//
// It keeps itself current without its owner's help for what lists mostly
// see: variables appended to a list are indexed at the next look-up, and a
// variable renamed after it was indexed tells the index (its names are read
// again at the next look-up). A list that shrank or changed its last entry
// is indexed anew; an owner that reorders, removes or replaces entries in
// place calls Invalidate. A hit is checked against the list before it is
// answered, so a change the index was not told of costs a rebuild, never a
// wrong variable.
//
// The owner serialises look-ups (the model's look-up mutex); NamesChanged
// may be called from any thread.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/export.h"

class Variable;

class VELTRA_EXPORT VariableNameIndex {
public:
    using List = MyArray<Variable*>;

    // The lists in the order the owner searches them; the index refers to
    // them without owning them, and they must outlive it.
    VariableNameIndex(const List* const* lists, int count);
    VariableNameIndex(const VariableNameIndex&) = delete;
    VariableNameIndex& operator=(const VariableNameIndex&) = delete;

    // The position of the first variable of list `list` (0 .. count-1)
    // answering to the name; -1 when none.
    int Find(int list, const MyString& name);
    // The position of the first variable of the list answering to the name
    // that `accepts` takes; -1 when none.
    int FindWhere(int list, const MyString& name, const std::function<bool(Variable&)>& accepts);
    // The next look-up indexes every list anew.
    void Invalidate() { stale.store(true, std::memory_order_relaxed); }
    // Called by an indexed variable whose names changed.
    void NamesChanged() { stale.store(true, std::memory_order_relaxed); }
    // How many times the lists were indexed from the start (for tests).
    long long GetRebuildCount() const { return rebuilds; }

private:
    struct Place {
        int list;
        int position;
    };
    void Rebuild();
    void IndexTail(int list);
    void Bring(int list);
    void AddNames(int list, int position, Variable* variable);
    // -1 when none; -2 when the list no longer holds what was indexed.
    int Lookup(int list, const std::wstring& key, const std::function<bool(Variable&)>* accepts);

    std::vector<const List*> lists;
    std::vector<std::vector<Variable*>> indexed;  // each list as it was indexed
    std::unordered_map<std::wstring, std::vector<Place>> places;  // by name, in indexing order
    std::atomic<bool> stale{true};
    long long rebuilds = 0;
};
