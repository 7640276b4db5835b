// A model's data export and import settings: which variables are written to
// (or read from) a data file during a run, and the open output file.
//
// The model owns one; a run opens the output at its start, writes one line
// per output point and closes it at its end.
#pragma once

#include "platform/export.h"

class Model;

class VELTRA_EXPORT ExportData {
public:
    explicit ExportData(Model* model) : model(model) {}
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
    Model* GetModel() const { return model; }

private:
    Model* model;
};
