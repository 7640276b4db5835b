// The named physical constants of "Constants.ini": one table per process,
// read once at its first use and never again while the library is loaded.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/export.h"

struct constStruct {
    MyString name;
    double value = 0;
    MyString unit;
    MyString description;
};

class VELTRA_EXPORT ConstantsTable {
public:
    // Reads "Constants.ini", or the file named, found by the ini-file
    // reader's search (as named, program folder, installation folder,
    // working folder).
    ConstantsTable();
    explicit ConstantsTable(const MyString& fileName);
    ~ConstantsTable();
    ConstantsTable(const ConstantsTable&) = delete;
    ConstantsTable& operator=(const ConstantsTable&) = delete;

    // Reads the file's "[Constants]" section, line by line. 0 when the file
    // cannot be read (the table is then empty), else 1.
    int Load();
    // One line "name = number {unit} description"; null without "=". A value
    // text that starts with no number gives 0.
    static constStruct* ParseLine(const MyString& line);
    // The constant at a position; null outside 0 .. count-1.
    const constStruct* GetConstant(int position) const;
    int GetCount() const { return constants.GetCount(); }

    MyString fileName;
    MyArray<constStruct*> constants;

private:
    void Clear();
};

// The process's table: made and loaded at the first call (safe from any
// thread); null after ReleaseConstantsTable until the next call.
VELTRA_EXPORT ConstantsTable* GetConstantsTable();
// Deletes the process's table (at the library's exit).
VELTRA_EXPORT void ReleaseConstantsTable();
