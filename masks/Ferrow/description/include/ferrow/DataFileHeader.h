// The heading of a data file: its column names in file order and the time
// of its last row. Three forms are read:
//
//   typed       a first character 't' (or 'b'), then a line starting with
//               the column count N, N name lines (a name may be quoted) and
//               the rows;
//   delimited   a first non-empty line of names separated by ',' or ';'
//               (a quoted name may hold a separator), or of numbers so
//               separated (the first row, no heading);
//   plain       a first line of numbers separated by blanks or tabs, named
//               "Column[1]", "Column[2]", ...; a line of other words before
//               the first line of numbers is a title and is skipped.
//
// The end time is the first number of the last non-empty line. Lines are
// read whole, however long; CR LF ends a line as LF does; numbers read in
// the C locale.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

namespace ferrow {

// Appends the names (new strings owned by the caller) and sets endTime when
// the last line gives a number. 1; 0 when the file cannot be opened, has no
// readable heading, a quoted typed name lacks its closing quote, or a typed
// heading's count lies outside 0..TableFile::kMaxColumns or has fewer name
// lines than it claims (names then emptied).
int ReadDataFileHeader(const MyString& path, MyArray<MyString*>& names, double& endTime);

}  // namespace ferrow
