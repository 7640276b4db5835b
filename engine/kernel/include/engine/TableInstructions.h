// Table and data-file instructions: values read from table files.
//
//   tab ta2 ta3   D = column 1 of the table file A at x = B
//   inp in2 in3   D = column trunc(B) of the data file A at the current time
//                 (column 0 is the x column itself)
//
// A is a string constant: the file name. The digit names the interpolation:
// none linear, 2 the quadratic spline, 3 the kind-3 spline. All kinds share
// the process's table-file readers (one per file name and interpolation
// kind). "tab" and "inp" look their file up in the model's folder first
// ("inp" also in the folder of an absolute name, after the model's folder)
// at the first execution of each run and hold a reference to it; the
// numbered kinds open their file by the name as given at every execution.
// A failed lookup stops the run with "Error reading datafile: <name>";
// "inp" and the numbered kinds add the table file's own text.
#pragma once

#include <cstdint>

#include "engine/Instruction.h"
#include "foundation/MyString.h"

class RunContext;
class TableFile;

// The shared part of "tab" and "inp": the resolved file and its reference.
class ResolvedTableInstruction : public Instruction {
public:
    ResolvedTableInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
        : Instruction(index, d, a, b), simulator(simulator) {}
    // Gives the file's reference back.
    ~ResolvedTableInstruction() override;

    // The next execution resolves the file name again.
    void ResetResolution() { resolved = 0; }

    RunContext* simulator;
    TableFile* tableFile = nullptr; // holds one reference
    int32_t resolved = 0;
    MyString fileName;

protected:
    // Finds the file (model folder first; with searchNameFolder also the
    // folder of an absolute name) and takes the shared reader.
    void Resolve(bool searchNameFolder);
    // Resolves when due, looks x up in the column and reports a failure.
    // dataFile ("inp"): the folder of an absolute name is searched too, and a
    // failure adds the table file's own text.
    int LookupAndReport(double x, int column, bool dataFile);
};

class tabInstruction : public ResolvedTableInstruction {
public:
    using ResolvedTableInstruction::ResolvedTableInstruction;
    int Execute() override;
    const wchar_t* GetName() const override { return L"tab"; }
};

class inpInstruction : public ResolvedTableInstruction {
public:
    using ResolvedTableInstruction::ResolvedTableInstruction;
    int Execute() override;
    const wchar_t* GetName() const override { return L"inp"; }
};

// The numbered kinds: interpolation kind 2 or 3, lookup table (x = B,
// column 1) or data file (x = time, column trunc(B)).
class NumberedTableInstruction : public Instruction {
public:
    NumberedTableInstruction(int index, double* d, double* a, double* b, RunContext* simulator, int kind,
                             bool dataFile)
        : Instruction(index, d, a, b), simulator(simulator), kind(kind), dataFile(dataFile) {}
    int Execute() override;
    const wchar_t* GetName() const override;

    RunContext* simulator;
    int32_t kind;
    bool dataFile;
};

#define VELTRA_NUMBERED_TABLE_KIND(name, kind, dataFile)                                                     \
    class name##Instruction : public NumberedTableInstruction {                                              \
    public:                                                                                                  \
        name##Instruction(int index, double* d, double* a, double* b, RunContext* simulator)                  \
            : NumberedTableInstruction(index, d, a, b, simulator, kind, dataFile) {}                         \
    };
VELTRA_NUMBERED_TABLE_KIND(ta2, 2, false)
VELTRA_NUMBERED_TABLE_KIND(ta3, 3, false)
VELTRA_NUMBERED_TABLE_KIND(in2, 2, true)
VELTRA_NUMBERED_TABLE_KIND(in3, 3, true)
#undef VELTRA_NUMBERED_TABLE_KIND
