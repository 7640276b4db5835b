// Element-wise and structural matrix instructions.
//
// Each position of a kind (destination D, operand 1 A, operand 2 B) is
// either a matrix position, holding the address of a SimulationVariable
// record (row-major values, rows, columns), or a scalar position, holding
// the address of one double. A 1 x 1 matrix is still a matrix; several kinds
// broadcast it over the other operand.
//
//   rows columns        S = A's rows / columns
//   mmov mnot minv      D = A, D = (A == 0), D = -A (a 1 x 1 A fills D, not minv)
//   madd msub           D = A + B, D = A - B (a 1 x 1 A or B is broadcast)
//   mteq mtne mtgt mtge mtlt mtle   D[k] = 1 or 0 by comparing A[k] and B[k]
//   mtrp                D = transpose of A
//   mdiag               D = zeros with the column vector A on the diagonal
//   msym masym          D = (A + A^T) / 2, D = (A - A^T) / 2
//   mskew minvskew      3 x 3 skew-symmetric matrix of a 3-vector and back
//   meye                D = identity of order trunc32(A) (scalar A)
//   mcrs minr           cross product (3 x 1) and inner product (scalar)
//   mmin mmax msum mnrm mnri   scalar reductions: smallest, largest, sum,
//                       Frobenius norm, largest row sum of absolute values
//   mmra mmar           write / read one element by a 1-based scalar index
//
// Shapes. Kinds that keep views (mmov, mnot, madd, msub, mtrp, mdiag, and
// the algebra kinds) take the operands' shapes when they are made; the
// others read them at every run. Storage of a variable only grows, so a
// shape taken at creation always fits its storage. Every kind checks the
// shapes it needs before it touches an element, whatever the warp setting:
// a mismatch is reported by the kernel's run-time error convention and ends
// the run, and the destination keeps its values. Kinds with a creation check
// report a mismatch at once (line -1) and keep a valid flag of 0.
#pragma once

#include <cstdint>

#include "engine/Instruction.h"
#include "engine/NativeSequence.h"
#include "engine/SimulationVariable.h"

class RunContext;

// The shape of a matrix operand as taken when the instruction was made; the
// values are read through the record, so they follow the record when its
// storage moves.
struct MatrixView {
    SimulationVariable* record = nullptr;
    int32_t rows = 0;
    int32_t columns = 0;

    void Take(double* slot);
    double* Values() const { return record->values; }
    int32_t Count() const { return rows * columns; }
    bool IsScalar() const { return rows == 1 && columns == 1; }
    bool SameShape(const MatrixView& other) const { return rows == other.rows && columns == other.columns; }
};

// Base of the matrix kinds. `matrixPositions` tells which positions hold
// records: 1 the destination, 2 operand 1, 4 operand 2.
class MatrixInstruction : public Instruction {
public:
    MatrixInstruction(int index, double* d, double* a, double* b, RunContext* simulator,
                      unsigned matrixPositions)
        : Instruction(index, d, a, b), simulator(simulator), matrixPositions(matrixPositions) {}

    bool IsIndirectResult(int position) const override;
    bool IsIndirectOperand(int position) const override;

    RunContext* simulator;
    unsigned matrixPositions;

protected:
    SimulationVariable* D() const { return AsRecord(destination); }
    SimulationVariable* A() const { return AsRecord(operand1); }
    SimulationVariable* B() const { return AsRecord(operand2); }
    // Run-time report of a literal text with the instruction's line; 0.
    int Fail(const wchar_t* text);
    // Creation report of a literal text (line -1); clears `valid`.
    void FailCreation(const wchar_t* text, int32_t& valid);
};

// ---- Kinds that read their shapes at every run ----

#define VELTRA_MATRIX_KIND(kind)                                                                             \
    class kind##Instruction : public MatrixInstruction {                                                     \
    public:                                                                                                  \
        kind##Instruction(int index, double* d, double* a, double* b, RunContext* simulator);                 \
        int Execute() override;                                                                              \
        const wchar_t* GetName() const override { return L## #kind; }                                        \
    };

VELTRA_MATRIX_KIND(rows)
VELTRA_MATRIX_KIND(columns)
VELTRA_MATRIX_KIND(minv)
VELTRA_MATRIX_KIND(msym)
VELTRA_MATRIX_KIND(masym)
VELTRA_MATRIX_KIND(mskew)
VELTRA_MATRIX_KIND(minvskew)
VELTRA_MATRIX_KIND(meye)
VELTRA_MATRIX_KIND(mcrs)
VELTRA_MATRIX_KIND(minr)
VELTRA_MATRIX_KIND(mmin)
VELTRA_MATRIX_KIND(mmax)
VELTRA_MATRIX_KIND(msum)
VELTRA_MATRIX_KIND(mnrm)
VELTRA_MATRIX_KIND(mnri)
VELTRA_MATRIX_KIND(mmra)
VELTRA_MATRIX_KIND(mmar)

#undef VELTRA_MATRIX_KIND

// ---- Comparisons: the element count is fixed when they are made ----

class MatrixCompareInstruction : public MatrixInstruction {
public:
    // rows x columns when D, A and B all have one shape, else -1.
    MatrixCompareInstruction(int index, double* d, double* a, double* b, RunContext* simulator);

    int32_t elementCount = -1;

protected:
    // The wrong-size report when the count is -1; 0, else 1.
    int CheckCount();
};

#define VELTRA_MATRIX_COMPARE_KIND(kind)                                                                     \
    class kind##Instruction : public MatrixCompareInstruction {                                              \
    public:                                                                                                  \
        using MatrixCompareInstruction::MatrixCompareInstruction;                                            \
        int Execute() override;                                                                              \
        const wchar_t* GetName() const override { return L## #kind; }                                        \
    };

VELTRA_MATRIX_COMPARE_KIND(mteq)
VELTRA_MATRIX_COMPARE_KIND(mtne)
VELTRA_MATRIX_COMPARE_KIND(mtgt)
VELTRA_MATRIX_COMPARE_KIND(mtge)
VELTRA_MATRIX_COMPARE_KIND(mtlt)
VELTRA_MATRIX_COMPARE_KIND(mtle)

#undef VELTRA_MATRIX_COMPARE_KIND

// ---- Kinds with views ----

class mmovInstruction : public MatrixInstruction {
public:
    mmovInstruction(int index, double* d, double* a, double* b, RunContext* simulator);
    int Execute() override;
    const wchar_t* GetName() const override { return L"mmov"; }
    VELTRA_NATIVE_SEQUENCE

    MatrixView d, a;
    int32_t valid = 1;
};

class mnotInstruction : public MatrixInstruction {
public:
    mnotInstruction(int index, double* d, double* a, double* b, RunContext* simulator);
    int Execute() override;
    const wchar_t* GetName() const override { return L"mnot"; }

    MatrixView d, a;
    int32_t valid = 1;
};

// madd and msub: D = A + B or A - B, a 1 x 1 operand broadcast.
class MatrixSumInstruction : public MatrixInstruction {
public:
    MatrixSumInstruction(int index, double* d, double* a, double* b, RunContext* simulator, bool subtract);
    int Execute() override;
    VELTRA_NATIVE_SEQUENCE

    MatrixView d, a, b;
    int32_t valid = 1;
    bool subtract;

private:
    bool ShapesFit() const;
};

class maddInstruction : public MatrixSumInstruction {
public:
    maddInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
        : MatrixSumInstruction(index, d, a, b, simulator, false) {}
    const wchar_t* GetName() const override { return L"madd"; }
};

class msubInstruction : public MatrixSumInstruction {
public:
    msubInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
        : MatrixSumInstruction(index, d, a, b, simulator, true) {}
    const wchar_t* GetName() const override { return L"msub"; }
};

// The general transpose; the fixed orders 2 to 6 derive from it.
class mtrpInstruction : public MatrixInstruction {
public:
    mtrpInstruction(int index, double* d, double* a, double* b, RunContext* simulator);
    int Execute() override;
    const wchar_t* GetName() const override { return L"mtrp"; }
    VELTRA_NATIVE_SEQUENCE

    MatrixView d, a;
    int32_t valid = 1;

protected:
    // The "not good" report of an instruction made with the wrong shapes.
    int FailInvalid();
};

class mdiagInstruction : public MatrixInstruction {
public:
    mdiagInstruction(int index, double* d, double* a, double* b, RunContext* simulator);
    int Execute() override;
    const wchar_t* GetName() const override { return L"mdiag"; }
    VELTRA_NATIVE_SEQUENCE

    MatrixView d, a;
};

// D (rows x columns) = transpose of A (columns x rows); D may be A itself
// (then square).
void TransposeValues(double* d, const double* a, int rows, int columns);
