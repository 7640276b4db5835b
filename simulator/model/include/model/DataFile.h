// Data files of a model: the columns of values that a run exports and that
// an import reads back as a run of the plot data.
//
// Three forms are read:
// - text with header: a line "t", a line with the column count n, n names
//   one per line between double quotes, then one record per line;
// - binary with header: the byte 'b', n as a 32-bit little-endian integer,
//   n names each between double quotes (UTF-8), then records of n 64-bit
//   little-endian doubles;
// - column names: any other text; its first non-empty line names the
//   columns unless it holds numbers only, every further line is a record.
// Values of a text record are separated by any run of spaces, commas,
// semicolons, tabs and line feeds; CR LF, LF and a CR alone end lines alike.
// Names are UTF-8; names that are not well-formed UTF-8 are read as code
// page 1252 (a spreadsheet's CSV, the plot points' files). A UTF-8 byte
// order mark at the start of a file is passed over; a file of
// the text forms that holds a zero byte (a MAT-file, UTF-16 text) is refused.
//
// The reader works on the file's bytes and knows nothing of models: it gives
// the names and the columns, or what is wrong with the file. Every count is
// checked against the bytes that are left before anything is taken for it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/export.h"

enum class DataFileForm {
    Text,        // "t" header
    Binary,      // "b" header
    ColumnNames, // no header: a line of names (or numbers only)
};

struct DataFileContents {
    DataFileForm form = DataFileForm::ColumnNames;
    // The file's names give the columns: a header read with its names
    // taken, or a column-name file (whose names may be none).
    bool namesGiven = false;
    std::vector<MyString> names;
    // One vector of values per column, one value per record.
    std::vector<std::vector<double>> columns;
};

// Reads a data file's bytes. With `takeNames` the names of a header are the
// columns; without, a header's names are passed over and `columnCount`
// columns are read from each record. A column-name file always names its
// columns. True when the file read; false with `defect` saying what is wrong
// (`out` then holds nothing of the file).
VELTRA_EXPORT bool ParseDataFile(std::string_view bytes, bool takeNames, size_t columnCount, DataFileContents& out,
                                 std::wstring& defect);

// Splits a line of column names: at spaces, tabs and double quotes when the
// line holds a double quote, else at spaces, commas, semicolons, tabs and
// line feeds (a run of separators counts as one); a doubled double quote
// inside a quoted name is one quote of the name ("a""b" gives a"b). A token
// loses one pair of enclosing quotes; "name{unit}" gives the name and the
// unit. After a token,
// tokens that are exactly "," or ";" are passed over. Appends a new string
// per non-empty name to `names` and its unit (empty when none) to `units`;
// 1 when a name was found.
VELTRA_EXPORT int SplitNameLine(const MyString& line, MyArray<MyString*>& names, MyArray<MyString*>& units);
