// Table and data-file instructions: resolving the file, the lookups and
// their error reports, and the creators.

#include "engine/TableInstructions.h"

#include "KindSupport.h"
#include "engine/EngineMessages.h"
#include "engine/RunContext.h"
#include "foundation/PathHelpers.h"
#include "foundation/PathLists.h"
#include "foundation/TableFile.h"

namespace {

// Runs the instructions that read values from table and data files, and creates them. tab and inp
// share LookupAndReport, which resolves the file name against folders, keeps a counted reference
// to the file and reuses it on later executions. The numbered instructions ask for the shared file
// on each execution and hold no reference. In both groups a successful lookup leads to index + 1,
// while a failure is reported through ReportReadError, which returns 0.
MyString FileNameOfSlot(const double* slot) {
    const char* text = TextOfSlot(slot);
    return MyString(text ? text : "", 1);
}

// The name shown in messages: the file name, or the "NoName" text.
const wchar_t* ShownName(const MyString& name) {
    return name.IsEmpty() ? EngineMessageText(L"NoName") : name.GetString();
}

// "Error reading datafile: <name>", then the table file's own text when it
// has one; stops the run; 0.
int ReportReadError(RunContext* simulator, int line, const MyString& name, TableFile* file,
                    bool withFileText) {
    ReportRuntimeError(simulator, line, L"ErrorReadingDataFile", ShownName(name));
    if (withFileText && file) {
        const wchar_t* text = file->GetErrorText();
        // A null or empty text is skipped, so the general message is not followed by a blank one.
        if (text && *text) simulator->ReportError(text, line);
    }
    return 0;
}

} // namespace

// ---- tab, inp ----

ResolvedTableInstruction::~ResolvedTableInstruction() {
    // Gives back the reference that Resolve took with AddRef.
    if (tableFile) tableFile->Release();
    tableFile = nullptr;
}

// Builds the list of search folders, resolves the name and swaps in the file found. The list holds
// pointers to the local strings, so both folder strings must live until ResolveFilePath has run.
// May be called repeatedly.
void ResolvedTableInstruction::Resolve(bool searchNameFolder) {
    MyString name = FileNameOfSlot(operand1);
    MyArray<MyString*> folders;
    MyString modelFolder, nameFolder;
    const MyString& modelFile = simulator->GetModelFileName();
    if (!modelFile.IsEmpty() && GetPathDirectory(modelFile.GetString(), modelFolder, 1))
        folders.Add(&modelFolder);
    if (searchNameFolder && IsAbsolutePath(name.GetString()) &&
        GetPathDirectory(name.GetString(), nameFolder, 1)) {
        // The model's folder is searched before the folder of the name.
        folders.Add(&nameFolder);
        MyString bare;
        // The folder part now sits in the list, so the name is cut down to its last part and can
        // also be found in the model's folder.
        if (GetPathFileName(name.GetString(), bare)) name = bare;
    }
    ResolveFilePath(name, folders);
    fileName = name;
    TableFile* file = OpenSharedTableFile(fileName.GetString(), 1, simulator->TableFileOwner());
    // The reference count changes only when the file does. A failed open stores null and drops the
    // old file, which LookupAndReport then reports.
    if (file != tableFile) {
        if (tableFile) tableFile->Release();
        tableFile = file;
        if (tableFile) tableFile->AddRef();
    }
}

int ResolvedTableInstruction::LookupAndReport(double x, int column, bool dataFile) {
    // Resolves on the first execution and again whenever the initial evaluation is pending;
    // otherwise the held file is used. The resolved flag is set even if no file was opened, so a
    // failed open is not retried at each step.
    if (simulator->initialEvaluationPending == 1 || !resolved) {
        Resolve(dataFile);
        resolved = 1;
    }
    if (!tableFile) return ReportReadError(simulator, lineNumber, fileName, nullptr, false);
    if (tableFile->Lookup(x, column, destination) >= 0) return index + 1;
    if (!fileName.IsEmpty()) return ReportReadError(simulator, lineNumber, fileName, tableFile, dataFile);
    // Without a name: resolve once more and retry.
    Resolve(dataFile);
    if (tableFile && tableFile->Lookup(x, column, destination) >= 0) return index + 1;
    // Passes an empty name even if the second Resolve filled fileName, so the message shows the
    // "NoName" text.
    return ReportReadError(simulator, lineNumber, MyString(), tableFile, dataFile);
}

// Looks up operand2 in column 1. The false flag leaves the name's own folder out of the search and
// the file's text out of the report.
int tabInstruction::Execute() {
    return LookupAndReport(*operand2, 1, false);
}

// Looks up the current simulation time; operand2 selects the column instead of giving the value to
// look up.
int inpInstruction::Execute() {
    return LookupAndReport(simulator->time, Trunc32(*operand2), true);
}

// ---- ta2, ta3, in2, in3 ----

const wchar_t* NumberedTableInstruction::GetName() const {
    if (dataFile) return kind == 2 ? L"in2" : L"in3";
    return kind == 2 ? L"ta2" : L"ta3";
}

// The name is read from its slot each time, so a changed name takes effect at the next execution.
// It is passed on as it stands, without the folder search tab and inp use.
int NumberedTableInstruction::Execute() {
    const MyString name = FileNameOfSlot(operand1);
    TableFile* file = OpenSharedTableFile(name.GetString(), kind, simulator->TableFileOwner());
    const double x = dataFile ? simulator->time : *operand2;
    const int column = dataFile ? Trunc32(*operand2) : 1;
    if (file && file->Lookup(x, column, destination) >= 0) return index + 1;
    return ReportReadError(simulator, lineNumber, name, file, true);
}

// ---- Creators ----

Instruction* Create_tab(int index, double* d, double* a, double* b, RunContext* simulator) {
    // The null test comes first, so OperandsGiven is not called without a simulator. On success
    // the instruction is also added to the simulator's list of tables.
    if (!simulator || !OperandsGiven(d, a, b, kUsesDAB, L"tab", simulator)) return nullptr;
    tabInstruction* instruction = new tabInstruction(index, d, a, b, simulator);
    simulator->tables.Add(instruction);
    return instruction;
}

Instruction* Create_inp(int index, double* d, double* a, double* b, RunContext* simulator) {
    if (!simulator || !OperandsGiven(d, a, b, kUsesDAB, L"inp", simulator)) return nullptr;
    inpInstruction* instruction = new inpInstruction(index, d, a, b, simulator);
    simulator->inputs.Add(instruction);
    return instruction;
}

// Unlike the creators above, these add the instruction to no simulator list. L## #name turns the
// macro argument into a wide string, so ta2 gives L"ta2".
#define VELTRA_NUMBERED_TABLE_CREATOR(name)                                                                  \
    Instruction* Create_##name(int index, double* d, double* a, double* b, RunContext* simulator) {           \
        if (!simulator || !OperandsGiven(d, a, b, kUsesDAB, L## #name, simulator)) return nullptr;           \
        return new name##Instruction(index, d, a, b, simulator);                                             \
    }

VELTRA_NUMBERED_TABLE_CREATOR(ta2)
VELTRA_NUMBERED_TABLE_CREATOR(ta3)
VELTRA_NUMBERED_TABLE_CREATOR(in2)
VELTRA_NUMBERED_TABLE_CREATOR(in3)
