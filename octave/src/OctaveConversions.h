// Octave values to XML-RPC values and back. The XML-RPC side is always a
// value whose type the method's specification fixed when the call was made;
// these functions fill it with the library's typed setters, which refuse a
// value of another type. Every failure is an Octave error with its message
// (PendrelError), so a conversion that returns has succeeded.
#pragma once

#include <octave/oct.h>

class xrlType;

// Texts, cells, structs, matrices and scalars into the value.
bool OctaveValueToXRLValue(const octave_value& value, xrlType* destination);
// Rows of a character matrix, a cell of texts, a struct array or the
// elements of a matrix (row by row) into the value's array.
bool OctaveMatrixToXrlArray(const octave_value& value, xrlType* destination);
// A cell of texts as an array, or the type-specifier cell {value, 'array'}.
bool OctaveCellToXrlValue(const octave_value& value, xrlType* destination);
// The fields of a scalar struct into the declared members of the struct.
bool OctaveMapToXrlStruct(const octave_value& value, xrlType* destination);
// A new Octave value of an XML-RPC value.
octave_value XrlValueToOctaveValue(xrlType* value);
