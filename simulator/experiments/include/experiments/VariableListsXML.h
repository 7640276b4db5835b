// The model's variable lists in XML: one section per list ("Constants",
// "Parameters", "Initials", ... "OutputProbes"), each a sequence of
// "Variable" elements. The experiment file's members
// (ExperimentFile::WriteVariableListsXML, ExperimentFile::ReadVariableListsXML
// ...) walk the lists; the helpers here work on one variable or one list.
//
// A "Variable" holds, in this order and each only when it says something:
// "Name" (one per name, the own name first), "Rows" and "Columns" (two or
// more elements), "Label", "Description" (CDATA), "Interesting", "Unit" and
// "ShowUnit" (unit names), "ArithmeticType", "VarType" and "DiscreteIndex"
// (discrete-system letters B, D, N), "RowIndex" and "ColumnIndex" (element
// entries, 0-based) and "Value" (letters B, I, L, P, k: the elements row by
// row, reals "%.15lg", integers truncated, booleans "true"/"false", strings
// in double quotes; blanks within a row, LF between rows).
#pragma once

#include "foundation/MyString.h"
#include "model/VariableLookup.h"
#include "platform/export.h"

class Variable;

// Appends the children of one "Variable" element at the depth.
VELTRA_EXPORT void WriteVariableXML(MyString& out, int depth, Variable& variable);

// The "Value" text of a variable (the elements in row-major order).
VELTRA_EXPORT MyString VariableValueText(const Variable& variable);

// Empties `out`, then appends the variables of `list` that lie one after the
// other on the vector from its start: at each position the first variable
// whose storage begins there, the position advancing by its size, until no
// variable begins at the position, all were taken or the vector ends.
VELTRA_EXPORT void OrderListByStorage(const VariableList& list, VariableList& out, const double* vector, int count);

// Brings the variables read into `read` into `target`. An empty target takes
// them all (or the cached list does, when given). Otherwise each read
// variable's values go to the first target variable of its name (its base
// name and element for "x[r]" / "x[r,c]"), never past that variable's
// elements; one without a match moves to the cached list when given. What is
// left in `read` stays the caller's to delete.
VELTRA_EXPORT void MergeReadVariables(VariableList& target, VariableList& read, VariableList* cached, char letter);
