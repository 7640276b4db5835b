// The editor's resource symbol table: the names that the language tables use
// for the editor's windows, controls and commands, each with its number. The
// language service takes it (installed when the program starts) for a
// language table without a "Resource" list of its own.
//
// Rows in three blocks: one per window context (its dialog template's id);
// then, for each window context whose dialog template is built, the
// dialog's own name (its caption) and one row per named control in tab
// order, read from the template; then the menu, toolbar and button commands
// from the command-id header. A name keeps the id of its first row.
#pragma once

#include <string>
#include <vector>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

namespace multibody {

// Appends the rows to both arrays, row by row; the names are new strings the
// caller owns.
void FillResourceSymbolTable(MyArray<MyString*>& names, MyArray<int>& ids);
// The same rows as plain lists.
void ResourceSymbolRows(std::vector<std::wstring>& names, std::vector<int>& ids);
// Makes FillResourceSymbolTable the language service's table builder.
void InstallResourceSymbolTable();

}  // namespace multibody
