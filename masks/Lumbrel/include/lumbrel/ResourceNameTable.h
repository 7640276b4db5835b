// The names and ids of the library's dialogs and controls, by which its
// language table names window contexts and controls. The language service
// takes them when a language file has no "Resource" section of its own.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

namespace lumbrel {

// Appends the 62 pairs (names as new strings the caller owns, the ids beside
// them) in the table's order; a name may occur twice, always with one id.
void FillResourceNameTable(MyArray<MyString*>& names, MyArray<int>& ids);

// Makes FillResourceNameTable the language service's table builder.
void InstallResourceNameTable();

}  // namespace lumbrel
