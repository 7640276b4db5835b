// Looking variables up by name in one list.
//
// Element names: "x" for a 1 x 1 variable, "x[r]" for one of a column,
// "x[r,c]" otherwise; r and c are 1-based in names and 0-based in results.
//
// A look-up cache remembers the list searched last and the position of its
// last hit, so that looking up a list's names in list order costs about one
// comparison each. Each model keeps its own cache under its own lock; the
// functions here take the cache from the caller.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "foundation/UnitConversion.h"
#include "platform/export.h"

class Variable;
class VariableNameIndex;

using VariableList = MyArray<Variable*>;

struct VariableLookupCache {
    const VariableList* list = nullptr;
    int position = -1;
};

// 1 when the name is not empty and ends with ']'.
VELTRA_EXPORT int EndsWithClosingBracket(const MyString& name);
// Splits "x[r]" / "x[r,c]" into the base and the 0-based row and column;
// 1 when the name holds an element index. Without '[': base = name, row and
// column 0, result 0. A non-digit in the row text: result 0, base set, row
// and column unchanged. The column text is read up to its first non-digit
// (none: column -1).
VELTRA_EXPORT int SplitElementName(const MyString& name, MyString& base, int* row, int* column);
// The position of the first variable in first..last that answers to the
// name (an element name: to its base, with the element inside the
// variable's shape; else to the whole name); -1 when none. Row and column
// receive the element, (0, 0) or (-1, -1) by `zeroDefaults` for a plain name.
VELTRA_EXPORT int FindVariableInRange(const VariableList& list, const MyString& name, int* row, int* column,
                                      int zeroDefaults, int first, int last);
// FindVariableInRange over a whole list of a name index (`list`, the list's
// number in the index, `variables`, the list itself): the first variable
// of the list answering to the name, found through the index.
VELTRA_EXPORT int FindVariableInIndex(VariableNameIndex& index, int list, const VariableList& variables,
                                      const MyString& name, int* row, int* column, int zeroDefaults);
// The same over the whole list, starting at the cache's last hit when the
// cache names this list; a hit is remembered, a miss empties the cache.
VELTRA_EXPORT int FindVariableIndexInList(VariableLookupCache& cache, const VariableList& list,
                                          const MyString& name, int* row, int* column, int zeroDefaults);
// The address of the value (or element) a name selects in the list, and the
// variable's display conversion; null and no conversion when nothing matches or
// the element lies outside the variable. A row text that is no number
// selects element (0, 0).
VELTRA_EXPORT double* FindValuePointerInList(const VariableList& list, const MyString& name,
                                             UnitConversion* conversion);
// FindValuePointerInList over a list of a name index (as FindVariableInIndex).
VELTRA_EXPORT double* FindValuePointerInIndex(VariableNameIndex& index, int list, const VariableList& variables,
                                              const MyString& name, UnitConversion* conversion);
