// A model's data export and import settings: which variables are written to
// (or read from) a data file during a run, and the open output file.
//
// The model owns one; a run opens the output at its start, writes one line
// per output point and closes it at its end. As it stands the settings hold
// their defaults (the export list names the time variable), a data file to
// import is opened but its columns are not read, and nothing is written.
#pragma once

#include <vector>

#include "app/FileFilters.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/export.h"

class Model;

class VELTRA_EXPORT ExportData {
public:
    explicit ExportData(Model* model);
    virtual ~ExportData() = default;
    ExportData(const ExportData&) = delete;
    ExportData& operator=(const ExportData&) = delete;

    // Binds the export and import variables to the model's variables of
    // their names (after a reload).
    void BindVariables() {}
    // Opens the output file, for appending when `append` is 1; 1 when the
    // output is ready (also when nothing is exported).
    int OpenForWriting(int append) { return append >= 0 ? 1 : 0; }
    // Writes one line of the exported variables' current values.
    void WriteOutputLine() {}
    void CloseOutput() {}
    // Whether a run writes the output file (a multiple run turns it off
    // while it runs).
    int GetDoWrite() const { return doWrite; }
    void SetDoWrite(int write) { doWrite = write; }
    Model* GetModel() const { return model; }

    // The data file to import.
    void SetFileName(const MyString& name) { readFileName.Assign(name); }
    const MyString& GetFileName() const { return readFileName; }
    // Reads the data file into the model's stored runs: 1; 0, with the
    // error "Unable to open File" and the name logged, when it cannot be
    // opened.
    int ReadDataFile();
    // Appends the report lines of the settings (the caller owns them).
    void GetReport(MyArray<MyString*>& lines) const;

private:
    Model* model;
    MyString readFileName;
    MyString writeFileName;
    int doWrite = 0;
    int writeAsText = 1;
    int readAsText = 1;
    int readHeader = 1;
    int writeHeader = 1;
    std::vector<MyString> exportNames;
    std::vector<MyString> importNames;
};
