// A 2D lookup table read from a text file: a column axis on the first line,
// then rows that each start with their row-axis value. Values between the
// axis values are interpolated bilinearly; below the first axis value the
// first interval is extended, above the last the last row or column is held.
#pragma once

#include <memory>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class CLookupTable {
public:
    // modelPath: the folder in which a name that is not found as given is
    // looked for (may be empty).
    CLookupTable(const MyString& fileName, const MyString& modelPath);
    ~CLookupTable();
    CLookupTable(const CLookupTable&) = delete;
    CLookupTable& operator=(const CLookupTable&) = delete;

    // Reads the file; 1 on success, 0 when it cannot be read or its first
    // two lines do not make a table.
    int Read();
    // Interpolates at (x, y), reading the file first when it is not loaded;
    // 1 with *value written, or 0 (nothing written) when the table cannot be
    // read or (x, y) falls into an interval of zero width.
    int Lookup(double x, double y, double* value);

    int GetRowCount() const { return values ? values->rowAxis.GetCount() : 0; }
    int GetColumnCount() const { return values ? values->columnAxis.GetCount() : 0; }
    const MyString& GetFileName() const { return fileName; }
    // The file the last Read opened (empty before).
    const MyString& GetReadPath() const { return readPath; }

    // Whether both tables hold the same axes and values, bit for bit; when
    // they do, this table keeps its values in the other's copy, so that a
    // file read again for every run of a model is held once.
    bool ShareValuesWith(const CLookupTable& other);

    // Splits a line at spaces, commas, tabs and line feeds and appends every
    // token that begins with a number; the array's count.
    static int ParseNumberLine(const char* line, MyArray<double>& values);

private:
    void Clear();
    // The file to open: the name as given when it exists, else the name in
    // the model folder when that exists, else the name's file part in the
    // model folder.
    MyString ResolveFileName() const;

    // What a read gives; never changed once read, so tables may share it.
    struct Values {
        Values();
        ~Values();
        Values(const Values&) = delete;
        Values& operator=(const Values&) = delete;
        bool operator==(const Values& other) const;

        MyArray<double*> rows;       // each row: columns + 1 doubles, owned
        MyArray<double> rowAxis;     // the first number of each data row
        MyArray<double> columnAxis;  // the numbers of the first line
        // Whether each axis ascends (equal neighbours allowed), so that a
        // lookup finds its interval by bisection.
        bool rowsAscending = false;
        bool columnsAscending = false;
    };

    MyString fileName;
    MyString modelPath;
    MyString readPath;
    std::shared_ptr<const Values> values; // null until read
    int loaded = 0;
};
