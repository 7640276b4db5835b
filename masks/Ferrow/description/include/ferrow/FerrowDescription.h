// The data-from-file element as the mask keeps it: the data file, its
// columns (which are read into the submodel, under which names, as local
// variables or output ports), the additional ports and the five additional
// code sections; and the texts the host handed in, from which the editor
// reads it back.
//
// The submodel plays back the chosen columns of the data file: each used
// column becomes the line "name = data(fileName, i);" with i its position in
// `columns`. The writers give the type, icon and implementation texts; the
// reader is a text search for the fixed words and section comments that the
// writers put there, so hand edits survive as far as they keep them.
//
// Threads: one description per loaded library, used on the host's
// user-interface thread only; nothing locks.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "multibody/ExternalPort.h"

namespace ferrow {

// One column of the data file.
struct tableEntry {
    int used = 0;          // 1: read into the model
    MyString columnName;   // as the file names it (or a made-up name)
    MyString modelName;    // the variable or output port it feeds
    int isVariable = 0;    // 1: local variable; 0: output signal port
};

class CFerrowDescription {
public:
    CFerrowDescription();
    ~CFerrowDescription();
    CFerrowDescription(const CFerrowDescription&) = delete;
    CFerrowDescription& operator=(const CFerrowDescription&) = delete;

    // The generated texts. The type and icon writers replace the output;
    // the implementation writer appends to it. Writing the type text trims
    // the ports' quantities and units in place.
    void WriteTypeText(MyString& out);
    void WriteIconText(MyString& out) const;
    void WriteImplementationText(MyString& out) const;

    // Reads the handed-in type text (ports, restrictions) and implementation
    // text (file name, sections, data lines, end-of-file behaviour) into the
    // description; ports and columns are emptied first. 1.
    int ParseImplementationText();
    // Appends the ports of the type text and sets their causality.
    void ParseTypeText();

    // Finds the data file: 0 not found, 1 found at the stored name, 2 found
    // elsewhere (out holds that path). With useModelFolder the model's folder,
    // the working folder and the bare name are tried too.
    int ResolveDataFile(MyString& out, int useModelFolder) const;

    // Makes `path` the data file and rebuilds `columns` from its heading,
    // keeping earlier choices by column name (or by placeholder position);
    // an unreadable file empties `columns`. endTime: the file's last time,
    // -1 when it gives none.
    void ReadDataFile(const MyString& path);

    // Owned entries and ports.
    void AddColumn(tableEntry* entry);
    void AddPort(ExternalPort* port);
    void DeleteColumns();
    void DeletePorts();

    MyString implementationText;
    MyString typeText;
    MyString dataFileName;
    MyString modelFileName;
    int extrapolate = 0;
    double endTime = -1.0;
    MyString additionalVariables;
    MyString additionalParameters;
    MyString additionalInitialCode;
    MyString additionalCode;
    MyString additionalFinalCode;
    MyArray<ExternalPort*> ports;
    MyArray<tableEntry*> columns;
};

// Fills a freshly made port from one declaration line of a type text
// ("signal real out y [3,2];"): 1 when the line declares a port, else 0.
int ParsePortLine(const MyString& line, ExternalPort& port);

// The name of a column as the model may use it ("p [m]" gives "p__m",
// "v{m/s}" gives "v", "2x" gives "_2x", "time" gives "timeData").
MyString ModelNameOfColumn(const MyString& columnName);

}  // namespace ferrow
