// A model's data export and import: which variables a run writes to a data
// file at every output point, which columns a data file read back holds, the
// settings of both (stored in experiments as a text section and an XML
// element), and the two files while they are in use. The file forms are
// those of model/DataFile.h.
//
// The model owns one; a run opens the output at its start (appending when it
// is resumed or continued), writes one record per stored output point and
// closes it at its end. A new output file is written under a temporary name
// beside the target and renamed over it when the output closes, so the file
// that was there stays whole while a run writes; a continuation adds its
// records to the file in place, cutting it back to its end before the
// continuation when they cannot all be written. To import one file a caller
// makes a temporary object, sets its read file name and calls ReadData.
//
// Locking: none of its own. The callers hold the simulation lock (the run
// handlers, the data-file chooser, the experiment readers and writers).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/FileFilters.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "model/Variable.h"
#include "platform/export.h"

class Model;
class XMLSection;
namespace platform {
class AppendingFile;
class ReplacingFile;
}

// One named variable of the export or the import list.
class VELTRA_EXPORT ExportVariable {
public:
    // Binds the name to the model's variable of that name. When the model
    // has none it is asked to add one of the kind letter ('F' for export
    // entries and imports named by experiments, 'e' for the columns of a data
    // file) over this entry's own value, unless `addToModel` is false; the
    // variable goes again with the entry.
    ExportVariable(const MyString& name, Model* model, char letter, bool addToModel = true);
    ~ExportVariable();
    ExportVariable(const ExportVariable&) = delete;
    ExportVariable& operator=(const ExportVariable&) = delete;

    // The variable and the value (or matrix element) the name selects now;
    // both null when no variable has the name.
    void Rebind();
    void ClearValuePointer() { valuePointer = nullptr; }

    MyString name;
    Model* model = nullptr;
    // Where the current value is read while a run writes; null when unbound.
    double* valuePointer = nullptr;
    // The value storage of a variable added for this entry.
    double ownValue = 0.0;
    Variable* variable = nullptr;
    // The values a data file gave this column.
    MyArray<double> values;

private:
    // This entry added the variable over ownValue.
    bool addedVariable = false;
};

class VELTRA_EXPORT ExportData {
public:
    // Defaults; the export list names the time variable ("time").
    explicit ExportData(Model* model);
    virtual ~ExportData();
    ExportData(const ExportData&) = delete;
    ExportData& operator=(const ExportData&) = delete;

    // Closes the output, empties both lists and file names and restores the
    // default flags (the time entry is not made again).
    void Clear();
    // Binds every export, then import, entry to the model's variable of its
    // name (after the model was declared again).
    void RebindVariables();
    // Applies a submodel rename to the entries' names.
    void RenameVariables(const MyString& oldPrefix, const MyString& newPrefix);
    // Appends copies of the read and write file names (those not empty, as
    // stored); the caller owns them.
    void CollectFileNames(MyArray<MyString*>& list) const;
    // Appends the report lines of the settings (the caller owns them).
    void GetReport(MyArray<MyString*>& lines);

    // ---- Experiment forms ----
    // The lines of the "[Export Data]" section (after its title line): the
    // key lines, then the export and the import names with their counts.
    // File names in the reference file's folder are stored bare. 1.
    int WriteSettingsText(std::ostream& out);
    // Reads the section back (after its title line), starting from the
    // defaults with both lists empty. 1, or 0 when the count of export names
    // is missing (what was read so far stays).
    int ReadSettingsText(std::istream& in);
    // 1 when the line is one of the key lines, which it then stores (a value
    // that does not read stores nothing and is logged as an error); else 0.
    int ParseSettingLine(const char* line);
    // The elements inside an "ExportData" element at the depth. 1.
    int WriteSettingsXML(MyString& out, int& depth);
    // Reads them (after Clear); 0 for a null section, else 1.
    int ReadSettingsXML(const XMLSection* section);

    // ---- The output file ----
    // Opens the output file (appending to it when `append` is 1), binds the
    // export entries and writes the header of a new file. 1 when the output
    // is ready, also when nothing is to be written; 0 when the file cannot
    // be made.
    int OpenForWriting(int append);
    // One record of the export entries' current values (display factor times
    // value). 1. A binary record of columns that no display unit converts is
    // copied into the block here, as long as it has the room and no display
    // conversion was set since the columns were taken; any other record goes
    // the longer way.
    int WriteOutputLine() {
        char* at = outputCursor;
        if (at < outputPlainEnd && outputConversionsAt == Variable::DisplayConversionChanges()) {
            // The cursor moves first: the bytes are stored through a char
            // pointer, which could alias any member.
            outputCursor = at + outputPlainRecordBytes;
            const OutputColumn* column = outputColumns.data();
            const OutputColumn* const end = column + outputColumns.size();
            for (; column != end; ++column, at += sizeof(double)) std::memcpy(at, column->source, sizeof(double));
            return 1;
        }
        return WriteOutputRecord();
    }
    // Closes the output file, which then replaces the target; the entries'
    // value pointers are cleared. 1 when it was open, else 0.
    int CloseOutput();
    // 1 when the output closed last did not reach its file (logged; the
    // file stays as it was), until the output is opened again.
    int GetOutputFailed() const { return outputFailed ? 1 : 0; }

    // ---- Reading ----
    // Reads the read file whole: its header or column names give the import
    // entries (with read header set, or for a column-name file; otherwise
    // the entries there are read), the values are appended to the entries,
    // and the plot data gets a new run holding every column (values taken
    // to be in their variable's display unit, as the files are written, and
    // handed over in the unit the variable stores). 1 when read
    // (possibly nothing); 0 when the file cannot be opened (logged when read
    // header is set) or is damaged (logged, naming the file and what is
    // wrong; nothing reaches the plots and the entries stay as they were).
    int ReadData();

    // ---- Settings ----
    Model* GetModel() const { return model; }
    int GetDoWrite() const { return doWrite; }
    void SetDoWrite(int write) {
        doWrite = write ? 1 : 0;
        ForgetOutputColumns();
    }
    int GetWriteAsText() const { return writeAsText; }
    void SetWriteAsText(int text) {
        writeAsText = text ? 1 : 0;
        ForgetOutputColumns();
    }
    int GetReadAsText() const { return readAsText; }
    void SetReadAsText(int text) { readAsText = text ? 1 : 0; }
    int GetReadHeader() const { return readHeader; }
    void SetReadHeader(int header) { readHeader = header ? 1 : 0; }
    int GetWriteHeader() const { return writeHeader; }
    void SetWriteHeader(int header) { writeHeader = header ? 1 : 0; }
    const MyString& GetReadFileName() const { return readFileName; }
    void SetReadFileName(const MyString& name) { readFileName.Assign(name); }
    const MyString& GetWriteFileName() const { return writeFileName; }
    void SetWriteFileName(const MyString& name) { writeFileName.Assign(name); }
    // The file whose folder anchors relative file names (the experiment
    // file being written or read).
    const MyString& GetReferenceFileName() const { return referenceFileName; }
    void SetReferenceFileName(const MyString& name) { referenceFileName.Assign(name); }
    int GetOutputOpen() const { return outputOpen; }

    // The entries (owned). The output takes their value pointers and
    // variables at its first record after OpenForWriting, RebindVariables or
    // a change of the list.
    const MyArray<ExportVariable*>& GetExportVariables() const { return exportVariables; }
    const MyArray<ExportVariable*>& GetImportVariables() const { return importVariables; }
    // Appends an export entry of the name unless the list holds it; 1 when
    // added.
    int AddExportVariable(const MyString& name);
    int AddImportVariable(const MyString& name);

    // The path a stored file name opens: unchanged when it is absolute,
    // else in the reference file's folder; empty for an empty name.
    std::string ResolveFileName(const MyString& name) const;

private:
    void DeleteEntries(MyArray<ExportVariable*>& list);
    // Appends an entry of the name unless the list holds it; 1 when added.
    // A reader of many names passes the names the list holds (filled from
    // it once and kept up to date here), so each name is found without a
    // walk of the list.
    int AddUnique(MyArray<ExportVariable*>& list, const MyString& name, char letter,
                  std::unordered_set<std::wstring>* listNames = nullptr);
    void MakeFileNamesRelative();
    void LogDataFileError(const std::wstring& defect);
    // The records of the block into the output file: all of them when
    // `whole`, else up to a page boundary of the file.
    void WriteOutputBlock(bool whole);
    // Where each column of a record is read, taken from the export entries;
    // the next record takes them again after ForgetOutputColumns.
    void GatherOutputColumns();
    void ForgetOutputColumns() {
        outputColumnsStale = true;
        outputPlainEnd = outputBlock.get();
    }
    // WriteOutputLine for the records it does not copy itself (text, the
    // block full, columns a display unit converts, the columns to be taken
    // again).
    int WriteOutputRecord();

    Model* model;
    MyArray<ExportVariable*> exportVariables;
    MyString readFileName;
    MyString writeFileName;
    int doWrite = 0;
    int writeAsText = 1;
    int readAsText = 1;
    int readHeader = 1;
    int writeHeader = 1;
    int outputOpen = 0;
    // The new file, written beside the target and put in its place (flushed
    // to the disk first) when the output closes; or, for a continuation, the
    // file written so far, appended to in place. One of the two while the
    // output is open and writes a file.
    std::unique_ptr<platform::ReplacingFile> output;
    std::unique_ptr<platform::AppendingFile> appended;
    // The records not yet written (from the block's start to outputCursor,
    // of outputBlockSize): they go to the file in blocks.
    std::unique_ptr<char[]> outputBlock;
    size_t outputBlockSize = 0;
    char* outputCursor = nullptr;
    size_t BlockUsed() const { return static_cast<size_t>(outputCursor - outputBlock.get()); }
    // The bytes in the output file so far, and how far its disk space is
    // reserved (SIZE_MAX where it cannot be).
    size_t outputWritten = 0;
    size_t outputReserved = 0;
    // One column of the records: the value read, and the variable whose
    // display unit converts it (null for none, also for a variable whose
    // display conversion was none when the columns were taken).
    struct OutputColumn {
        const double* source = nullptr;
        const Variable* variable = nullptr;
        double Value() const;
    };
    // The columns as the entries gave them at the last GatherOutputColumns;
    // stale when the entries or the settings may have changed since, and
    // taken again when Variable::DisplayConversionChanges has moved on from
    // outputConversionsAt. While the output is open and binary and no column
    // converts, WriteOutputLine copies a record (outputPlainRecordBytes)
    // itself when the cursor is below outputPlainEnd (the block's end less
    // the record, plus one); else outputPlainEnd is the block's start.
    std::vector<OutputColumn> outputColumns;
    bool outputColumnsStale = true;
    uint64_t outputConversionsAt = 0;
    char* outputPlainEnd = nullptr;
    size_t outputPlainRecordBytes = 0;
    // The file the output replaces when it closes.
    std::string outputTarget;
    // The file the last output failed to reach (empty when it reached it):
    // it still holds an earlier run's records, so a continuation may not
    // append to it.
    std::string unwrittenTarget;
    bool outputFailed = false;
    MyString referenceFileName;
    MyArray<ExportVariable*> importVariables;

    friend struct ExportDataSettingsRows;
};
