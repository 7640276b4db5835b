// The resource identifier table: the names that language tables use for the
// library's windows, controls and commands, each with its number in the
// library's resources. The language service takes it (the table builder is
// installed when the library is loaded) for a language table without a
// "Resource" list of its own.
//
// Rows in three blocks: one per window context (the dialog template's
// number); then, for each of those windows built in this library, its
// caption row and one row per named control in tab order (the control's
// number in that dialog); then the menu, pop-up and standard button
// commands.
#pragma once

#include <string>
#include <vector>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/export.h"

// Appends the rows to both lists, row by row.
VELTRA_EXPORT void FillResourceIdentifierTable(MyArray<MyString*>& names, MyArray<int>& ids);
// The same rows as plain lists.
VELTRA_EXPORT void ResourceIdentifierRows(std::vector<std::wstring>& names, std::vector<int>& ids);
