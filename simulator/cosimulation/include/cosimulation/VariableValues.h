// Model variables as XML-RPC values: a variable's values into an array and
// back, and the structs of names, sizes and values that the co-simulation
// library exchanges.
//
// Values leave a variable in its display unit (stored value x display
// factor); real values that arrive are divided by the factor. A variable's
// storage holds rows x columns values, and every operation stays within
// them. The size list of a whole variable is [1] for one value, empty for
// none, else the rows, then the columns when the columns or the depth exceed
// 1, then the depth when it exceeds 1.
//
// Failures are the false result; what was written or appended before one
// stays. The callers hold the model's simulation lock.
#pragma once

#include <string>
#include <vector>

#include "platform/export.h"

class Variable;
class xrlArray;
class xrlStruct;

// The name the exchanges give a variable: its first name without element
// index, every "\" turned into ".".
VELTRA_EXPORT std::wstring DottedVariableName(Variable& variable);

// Appends the size list of the whole variable: 0 when done, else 1, 2 or 3
// for the rows, the columns or the depth that could not be appended.
VELTRA_EXPORT int AppendVariableSize(const Variable& variable, xrlArray* size);

// Appends the element (row, column), when both are 0 or more, or every value
// of the variable row by row, by its arithmetic type: real as doubles (an
// infinity or a NaN as its "%g" text), integer as ints truncated toward
// zero, boolean as the int 1 or 0, string as the element's text.
VELTRA_EXPORT bool AppendVariableValues(Variable* variable, int row, int column, xrlArray* values);

// Writes the values into the variable (row below 0) or into the element
// (row, column). The optional size list (rows first) must describe the
// values; for the whole variable its rows and columns must be the
// variable's, and the values must fill it.
VELTRA_EXPORT bool SetVariableFromValues(xrlArray* values, xrlArray* size, Variable* variable, int row, int column);

// Writes one storage slot from the array's element at the index (element 0
// when the array holds one value): a double divided by the display factor,
// an int as it is, a boolean as 1 or 0, a text only into a string variable
// (kept as UTF-8; the slot's old text is freed).
VELTRA_EXPORT bool SetVariableElementFromValues(Variable* variable, xrlArray* values, int index);

// Whether the array holds a double that is an infinity or a NaN: the
// simulator takes such a value for one never given, and a run that meets
// one ends as an error.
VELTRA_EXPORT bool ValuesHoldNoFiniteNumber(xrlArray* values);

// Fills the struct's arrays "size" and "value" with the whole variable, the
// values as doubles (a text variable's as NaN: a text is no number).
VELTRA_EXPORT bool WriteVariableValueStruct(Variable* variable, xrlStruct* entry);

// Appends a struct {"name", "size"} per variable (null entries skipped); the
// name is the variable's first name with every "\" turned into ".".
VELTRA_EXPORT bool WriteVariableNamesAndSizes(const std::vector<Variable*>& variables, xrlArray* list);

// The same with a third member "value" holding the variable's values as
// doubles (a text variable's as NaN).
VELTRA_EXPORT bool WriteVariablesWithValues(const std::vector<Variable*>& variables, xrlArray* list);
