// Element-wise and structural matrix instructions.

#include "engine/MatrixInstructions.h"

#include <cmath>
#include <utility>

#include "KindSupport.h"
#include "foundation/MyMatrix.h"

namespace {

// The columns test refuses a 1 x 3 row, although it holds the same three values in the same
// storage.
bool IsColumnVector(const SimulationVariable* m, int rows) {
    return m->rows == rows && m->columns == 1;
}

// An empty 0 x 0 matrix counts as square; the loops that follow such a check then run zero times.
bool IsSquare(const SimulationVariable* m) {
    return m->rows == m->columns;
}

} // namespace

// Binds the view to the record behind the slot and copies its sizes. The copies are a snapshot: if
// the record's sizes change later, rows and columns keep the old numbers until Take runs again.
// Zero and negative sizes both become 0, so loops bounded by them do nothing.
void MatrixView::Take(double* slot) {
    record = AsRecord(slot);
    rows = record->rows > 0 ? record->rows : 0;
    columns = record->columns > 0 ? record->columns : 0;
}

// Position 0 is the sole result position. Kinds without kMatrixD, such as rows or msum, write a
// plain double through destination and answer false here.
bool MatrixInstruction::IsIndirectResult(int position) const {
    return position == 0 && (matrixPositions & kMatrixD);
}

// Positions 0 and 1 stand for operand1 and operand2. An operand whose flag is missing is read as a
// plain double, as mmar does with its index in operand2.
bool MatrixInstruction::IsIndirectOperand(int position) const {
    if (position == 0) return matrixPositions & kMatrixA;
    if (position == 1) return matrixPositions & kMatrixB;
    return false;
}

// Reports a failure while running, with the instruction's own lineNumber. The text goes in as an
// argument and not as the format, so a percent sign in it is not interpreted. Callers return the
// answer directly as the result of Execute.
int MatrixInstruction::Fail(const wchar_t* text) {
    return ReportRuntimeErrorText(simulator, lineNumber, L"%s", text);
}

// Reports a shape error found by a constructor, with -1 in place of a line number. A constructor
// cannot return a failure, so the object is still built and valid = 0 records that it must not be
// relied on.
void MatrixInstruction::FailCreation(const wchar_t* text, int32_t& valid) {
    ReportRuntimeErrorText(simulator, -1, L"%s", text);
    valid = 0;
}

// rows and columns are the sizes of d; a is read as columns x rows, both row by row. For a 2 x 3
// d, element (0, 2) is d[2] and comes from a[2 * 2 + 0] = a[4]. Equal pointers select the swapping
// branch, since plain copying would overwrite elements still to be read.
void TransposeValues(double* d, const double* a, int rows, int columns) {
    if (d == a) {
        // In place: only a square matrix can be its own transpose's storage.
        for (int i = 0; i < rows; ++i)
            for (int j = i + 1; j < columns; ++j)
                std::swap(d[i * columns + j], d[j * rows + i]);
        // Starting j at i + 1 swaps each pair across the diagonal once; starting at 0 would swap
        // it twice and restore the old matrix.
        return;
    }
    // Here d and a must not overlap, because elements are written while others are still to be
    // read.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            d[i * columns + j] = a[j * rows + i];
}

// ---- rows, columns ----

rowsInstruction::rowsInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : MatrixInstruction(index, d, a, b, simulator, kMatrixA) {}

// Matrix A is the one matrix operand: the count is stored as a plain double in destination.
int rowsInstruction::Execute() {
    *destination = A()->rows;
    return index + 1;
}

columnsInstruction::columnsInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : MatrixInstruction(index, d, a, b, simulator, kMatrixA) {}

int columnsInstruction::Execute() {
    *destination = A()->columns;
    return index + 1;
}

// ---- mmov, mnot ----

mmovInstruction::mmovInstruction(int index, double* dSlot, double* aSlot, double* bSlot, RunContext* simulator)
    : MatrixInstruction(index, dSlot, aSlot, bSlot, simulator, kMatrixD | kMatrixA) {
    // The views are taken once here and reused by each Execute, so a run does not have to look up
    // the records again.
    d.Take(destination);
    a.Take(operand1);
    // A scalar source fits a destination of any shape, since it is spread over all elements.
    // Otherwise both sizes must match: a 2 x 3 source is refused for a 3 x 2 destination although
    // both hold six values.
    if (!a.IsScalar() && !a.SameShape(d))
        FailCreation(
            L"Error during Initialization:\nMatrix sizes are not compatible in matrix move instruction",
            valid);
}

// Copies A into D, or fills D with the single value of a scalar A. Success answers index + 1, the
// position of the next instruction.
int mmovInstruction::Execute() {
    double* out = d.Values();
    const double* in = a.Values();
    const int n = d.Count();
    if (a.IsScalar()) {
        // The value is copied out before the loop so that writing D cannot change it.
        const double value = in[0];
        for (int k = 0; k < n; ++k)
            out[k] = value;
        return index + 1;
    }
    // The constructor's finding does not stop a run by itself, so the shapes are compared again
    // before the copy; without this a smaller A would be read past its end.
    if (!a.SameShape(d))
        return Fail(L"Error during simulation:\nMatrix sizes are not compatible in move instructions");
    for (int k = 0; k < n; ++k)
        out[k] = in[k];
    return index + 1;
}

mnotInstruction::mnotInstruction(int index, double* dSlot, double* aSlot, double* bSlot, RunContext* simulator)
    : MatrixInstruction(index, dSlot, aSlot, bSlot, simulator, kMatrixD | kMatrixA) {
    d.Take(destination);
    a.Take(operand1);
    // Same shape rule as mmov: a scalar is spread, anything else must match D exactly.
    if (!a.IsScalar() && !a.SameShape(d))
        FailCreation(
            L"Error during Initialization:\nMatrix sizes are not compatible in matrix not instruction",
            valid);
}

// Logical not per element: zero, including -0.0, gives 1.0 and any other value, NaN included,
// gives 0.0. For example (0, 2, -1) becomes (1, 0, 0). Each element is read before its own
// position is written, so D may be A.
int mnotInstruction::Execute() {
    double* out = d.Values();
    const double* in = a.Values();
    const int n = d.Count();
    if (a.IsScalar()) {
        // The scalar is negated once, before D is written, and the result is spread over D.
        const double value = in[0] == 0.0 ? 1.0 : 0.0;
        for (int k = 0; k < n; ++k)
            out[k] = value;
        return index + 1;
    }
    if (!a.SameShape(d))
        return Fail(L"Error during simulation:\nMatrix sizes are not compatible in not instructions");
    for (int k = 0; k < n; ++k)
        out[k] = in[k] == 0.0 ? 1.0 : 0.0;
    return index + 1;
}

// ---- madd, msub ----

MatrixSumInstruction::MatrixSumInstruction(int index, double* dSlot, double* aSlot, double* bSlot,
                                           RunContext* simulator, bool subtract)
    : MatrixInstruction(index, dSlot, aSlot, bSlot, simulator, kMatrixD | kMatrixA | kMatrixB),
      subtract(subtract) {
    d.Take(destination);
    a.Take(operand1);
    b.Take(operand2);
    // A misfit is reported already at creation; Execute tests ShapesFit again and reports it for
    // the run.
    if (!ShapesFit())
        FailCreation(
            subtract ? L"Error during initialization:\nMatrix sizes are not compatible in sub instruction"
                     : L"Error during initialization:\nMatrix sizes are not compatible in add instruction",
            valid);
}

// Decides which operand D has to match. With a scalar a it is b, with a scalar b it is a, and
// otherwise all three shapes must agree. A scalar a with a 2 x 3 b needs a 2 x 3 d. When both are
// scalar the first test decides and d must have b's shape.
bool MatrixSumInstruction::ShapesFit() const {
    if (a.IsScalar()) return d.SameShape(b);
    if (b.IsScalar()) return d.SameShape(a);
    return a.SameShape(b) && d.SameShape(a);
}

// Handles madd and msub in one body, chosen by subtract. The test for subtract stands outside the
// loops so that it is made once per run and not once per element.
int MatrixSumInstruction::Execute() {
    if (!ShapesFit())
        return Fail(subtract
                        ? L"Error during simulation:\nMatrix sizes are not compatible in sub instruction"
                        : L"Error during simulation:\nMatrix sizes are not compatible in add instruction");
    double* out = d.Values();
    const double* x = a.Values();
    const double* y = b.Values();
    const int n = d.Count();
    if (a.IsScalar()) {
        // For subtraction the scalar stays on the left: 10 minus (1, 2) gives (9, 8), not (-9,
        // -8).
        const double value = x[0];
        if (subtract)
            for (int k = 0; k < n; ++k)
                out[k] = value - y[k];
        else
            for (int k = 0; k < n; ++k)
                out[k] = value + y[k];
    } else if (b.IsScalar()) {
        // Here the scalar is the right operand, so (1, 2) minus 10 gives (-9, -8).
        const double value = y[0];
        if (subtract)
            for (int k = 0; k < n; ++k)
                out[k] = x[k] - value;
        else
            for (int k = 0; k < n; ++k)
                out[k] = x[k] + value;
    } else if (subtract) {
        // Position k of D depends on position k of the operands alone, so D may be the same matrix
        // as either of them.
        for (int k = 0; k < n; ++k)
            out[k] = x[k] - y[k];
    } else {
        for (int k = 0; k < n; ++k)
            out[k] = x[k] + y[k];
    }
    return index + 1;
}

// ---- minv ----

minvInstruction::minvInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : MatrixInstruction(index, d, a, b, simulator, kMatrixD | kMatrixA) {}

// Changes the sign of each element; no matrix inverse is computed. (1, -2) becomes (-1, 2). Sizes
// are checked at each run, not in the constructor, and D may be A because each element is read
// before it is written.
int minvInstruction::Execute() {
    SimulationVariable* out = D();
    const SimulationVariable* in = A();
    if (out->rows != in->rows || out->columns != in->columns)
        return Fail(L"Error during simulation:\nMatrix sizes are not compatible in inv instruction");
    const int n = out->ElementCount();
    for (int k = 0; k < n; ++k)
        out->values[k] = -in->values[k];
    return index + 1;
}

// ---- Comparisons ----

MatrixCompareInstruction::MatrixCompareInstruction(int index, double* d, double* a, double* b,
                                                   RunContext* simulator)
    : MatrixInstruction(index, d, a, b, simulator, kMatrixD | kMatrixA | kMatrixB) {
    // The views are temporary: the element count is all that is kept. A scalar is not spread here,
    // unlike in madd, so a 1 x 1 operand against a 2 x 2 one does not fit. A mismatch leaves
    // elementCount untouched and reports nothing at creation.
    MatrixView dv, av, bv;
    dv.Take(d);
    av.Take(a);
    bv.Take(b);
    if (dv.SameShape(av) && dv.SameShape(bv)) elementCount = dv.Count();
}

// An elementCount of -1 marks shapes that did not match at construction. The comparisons test the
// answer against 0 to leave early, so they depend on Fail answering 0.
int MatrixCompareInstruction::CheckCount() {
    if (elementCount == -1) return Fail(L"Wrong size in matrix comparison operator");
    return 1;
}

// Builds Execute for one comparison. The size check must come first, as the loop trusts
// elementCount and does not look at the shapes again. The pointers to the values are fetched anew
// at each run, while the count stays as the constructor found it.
#define VELTRA_MATRIX_COMPARE(kind, op)                                                                      \
    int kind##Instruction::Execute() {                                                                       \
        if (!CheckCount()) return 0;                                                                         \
        double* out = D()->values;                                                                           \
        const double* x = A()->values;                                                                       \
        const double* y = B()->values;                                                                       \
        for (int k = 0; k < elementCount; ++k)                                                               \
            out[k] = x[k] op y[k] ? 1.0 : 0.0;                                                               \
        return index + 1;                                                                                    \
    }

// The first argument is pasted into the class name, giving mteqInstruction::Execute. A NaN follows
// the rules of C++: comparing (1, NaN) with (1, NaN), mteq writes (1, 0) and mtne writes (0, 1).
VELTRA_MATRIX_COMPARE(mteq, ==)
VELTRA_MATRIX_COMPARE(mtne, !=)
VELTRA_MATRIX_COMPARE(mtgt, >)
VELTRA_MATRIX_COMPARE(mtge, >=)
VELTRA_MATRIX_COMPARE(mtlt, <)
VELTRA_MATRIX_COMPARE(mtle, <=)

#undef VELTRA_MATRIX_COMPARE

// ---- mtrp (general) ----

mtrpInstruction::mtrpInstruction(int index, double* dSlot, double* aSlot, double* bSlot, RunContext* simulator)
    : MatrixInstruction(index, dSlot, aSlot, bSlot, simulator, kMatrixD | kMatrixA) {
    d.Take(destination);
    a.Take(operand1);
    // The sizes must be crossed: a 3 x 2 A needs a 2 x 3 D. If D is A itself this forces a square
    // matrix, which the swapping branch of TransposeValues requires.
    if (d.rows != a.columns || d.columns != a.rows)
        FailCreation(
            L"Error during Initialization:\nMatrix sizes are not compatible in transpose instruction", valid);
}

// Uses a named message with the word transpose filled in, unlike the kinds that pass their whole
// text to Fail.
int mtrpInstruction::FailInvalid() {
    return ReportRuntimeError(simulator, lineNumber, L"MatrixNotGoodInInstruction", L"transpose");
}

// Relies on valid from the constructor instead of comparing sizes again, so any shape failure
// there must clear the flag. D's sizes are passed, as TransposeValues expects.
int mtrpInstruction::Execute() {
    if (!valid) return FailInvalid();
    TransposeValues(d.Values(), a.Values(), d.rows, d.columns);
    return index + 1;
}

// ---- mdiag ----

mdiagInstruction::mdiagInstruction(int index, double* dSlot, double* aSlot, double* bSlot,
                                   RunContext* simulator)
    : MatrixInstruction(index, dSlot, aSlot, bSlot, simulator, kMatrixD | kMatrixA) {
    // No shape is checked here; Execute makes all three checks, so a misfit is reported when the
    // instruction runs.
    d.Take(destination);
    a.Take(operand1);
}

// Puts the column vector A on the diagonal of D and zeros elsewhere: (4, 7) gives the rows (4, 0)
// and (0, 7).
int mdiagInstruction::Execute() {
    if (d.rows != d.columns)
        return Fail(L"Error during simulation:\nDestination matrix should be square in diag instruction");
    if (d.rows != a.rows)
        return Fail(L"Error during simulation:\nDestination matrix had not the same size as source vector in "
                    L"diag instruction");
    // With this check passed, A holds exactly n values one after another, which is what lets the
    // loop read the diagonal as in[i].
    if (a.columns != 1)
        return Fail(L"Error during simulation:\nSource vector should be vertical in diag instruction");
    double* out = d.Values();
    const double* in = a.Values();
    const int n = d.rows;
    // One pass in storage order: a 1 x 1 D may be A itself, whose value
    // must be read before anything is written over it.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            out[i * n + j] = i == j ? in[i] : 0.0;
    return index + 1;
}

// ---- msym, masym ----

msymInstruction::msymInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : MatrixInstruction(index, d, a, b, simulator, kMatrixD | kMatrixA) {}

// Stores the symmetric part of A, the mean of A and its transpose. The rows (1, 2) and (4, 3)
// become (1, 3) and (3, 3).
int msymInstruction::Execute() {
    SimulationVariable* out = D();
    const SimulationVariable* in = A();
    if (!IsSquare(out) || !IsSquare(in))
        return Fail(L"Error during simulation:\nNo square matrix in sym instruction");
    if (out->rows != in->rows)
        return Fail(L"Error during simulation:\nMatrix sizes are not compatible in sym instruction");
    const int n = out->rows;
    // Both elements of a pair are read before either is written, so D may
    // be A itself.
    for (int i = 0; i < n; ++i) {
        // Starting at the diagonal covers each pair once. In place, a second visit would work on
        // values that were already averaged.
        for (int j = i; j < n; ++j) {
            const double upper = in->values[i * n + j];
            const double lower = in->values[j * n + i];
            out->values[i * n + j] = (upper + lower) / 2.0;
            out->values[j * n + i] = (lower + upper) / 2.0;
        }
    }
    return index + 1;
}

masymInstruction::masymInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : MatrixInstruction(index, d, a, b, simulator, kMatrixD | kMatrixA) {}

// Stores the antisymmetric part of A, half the difference between A and its transpose. The rows
// (1, 2) and (4, 3) become (0, -1) and (1, 0). Added to the result of msym this gives A again,
// apart from rounding.
int masymInstruction::Execute() {
    SimulationVariable* out = D();
    const SimulationVariable* in = A();
    if (!IsSquare(out) || !IsSquare(in))
        return Fail(L"Error during simulation:\nNo square matrix in asym instruction");
    if (out->rows != in->rows)
        return Fail(L"Error during simulation:\nMatrix sizes are not compatible in asym instruction");
    const int n = out->rows;
    for (int i = 0; i < n; ++i) {
        for (int j = i; j < n; ++j) {
            // Both values of the pair are read before either is written, which lets D be A. On the
            // diagonal they are the same element, so a finite value gives 0.
            const double upper = in->values[i * n + j];
            const double lower = in->values[j * n + i];
            out->values[i * n + j] = (upper - lower) / 2.0;
            out->values[j * n + i] = (lower - upper) / 2.0;
        }
    }
    return index + 1;
}

// ---- mskew, minvskew ----

mskewInstruction::mskewInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : MatrixInstruction(index, d, a, b, simulator, kMatrixD | kMatrixA) {}

// Builds the 3 x 3 matrix whose product with a vector v equals the cross product of A and v, in
// the component order of mcrs. A = (1, 2, 3) gives the rows (0, -3, 2), (3, 0, -1) and (-2, 1, 0).
int mskewInstruction::Execute() {
    SimulationVariable* out = D();
    const SimulationVariable* in = A();
    if (out->rows != 3 || out->columns != 3 || !IsColumnVector(in, 3))
        return Fail(L"Error during simulation:\nUncorrect sizes in skew instruction");
    const double a0 = in->values[0], a1 = in->values[1], a2 = in->values[2];
    double* m = out->values;
    m[0] = 0.0, m[1] = -a2, m[2] = a1;
    m[3] = a2, m[4] = 0.0, m[5] = -a0;
    m[6] = -a1, m[7] = a0, m[8] = 0.0;
    return index + 1;
}

minvskewInstruction::minvskewInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : MatrixInstruction(index, d, a, b, simulator, kMatrixD | kMatrixA) {}

// Reverses mskew: takes the vector back out of a 3 x 3 matrix after checking that it has the skew
// form. D is written after all checks have passed, so a refused matrix leaves it as it was.
int minvskewInstruction::Execute() {
    SimulationVariable* out = D();
    const SimulationVariable* in = A();
    if (!IsColumnVector(out, 3) || in->rows != 3 || in->columns != 3)
        return Fail(L"Uncorrect sizes in invskew instruction");
    const double* m = in->values;
    // The comparison is exact, without a tolerance: a diagonal element left at 1e-17 by rounding
    // is refused, and so is a NaN, while -0.0 passes.
    if (m[0] != 0.0 || m[4] != 0.0 || m[8] != 0.0)
        return ReportRuntimeError(simulator, lineNumber, L"MatrixNotSkewDiagZero");
    // Also exact, so both elements of a pair must be bitwise opposites apart from the sign of
    // zero. Matrices written by mskew from finite values satisfy this.
    if (m[1] != -m[3] || m[2] != -m[6] || m[5] != -m[7])
        return ReportRuntimeError(simulator, lineNumber, L"MatrixNotSkewMatrix");
    // These are the three places where mskew stores a0, a1 and a2 without a minus sign.
    const double x = m[7], y = m[2], z = m[3];
    out->values[0] = x;
    out->values[1] = y;
    out->values[2] = z;
    return index + 1;
}

// ---- meye ----

meyeInstruction::meyeInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : MatrixInstruction(index, d, a, b, simulator, kMatrixD) {}

// Sets D to the identity matrix. operand1 is a plain number giving the expected order, hence no
// kMatrixA flag; it has to agree with D and does not resize it.
int meyeInstruction::Execute() {
    SimulationVariable* out = D();
    if (!IsSquare(out))
        return Fail(L"Error during simulation:\nNon Square matrix destination in eye instruction");
    // The operand is a double and is cut to an integer before the comparison, so 3.7 is taken as 3
    // and fits a 3 x 3 destination.
    const int32_t order = Trunc32(*operand1);
    if (order != out->rows)
        return ReportRuntimeErrorText(simulator, lineNumber,
                                      L"Error during simulation:\nArgument of eye instruction (%d) does not "
                                      L"match destination size (%dx%d)",
                                      order, out->rows, out->columns);
    // The temporary wraps D's own storage; nothing is copied back afterwards, so SetIdentity has
    // to write straight through to out->values.
    MyMatrix(out->values, out->rows, out->columns).SetIdentity();
    return index + 1;
}

// ---- mcrs, minr ----

mcrsInstruction::mcrsInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : MatrixInstruction(index, d, a, b, simulator, kMatrixD | kMatrixA | kMatrixB) {}

// Cross product of two 3 x 1 vectors into a third: (1, 0, 0) and (0, 1, 0) give (0, 0, 1).
// Swapping the operands changes the sign of the result.
int mcrsInstruction::Execute() {
    SimulationVariable* out = D();
    const SimulationVariable* x = A();
    const SimulationVariable* y = B();
    if (x->columns != 1 || y->columns != 1)
        return Fail(L"Error during simulation:\nNo vertical vectors in cross product instruction");
    if (x->rows != 3 || y->rows != 3)
        return Fail(L"Error during simulation:\nDimension of vectors are not 3 in cross product instruction");
    if (!IsColumnVector(out, 3))
        return Fail(L"Error during simulation:\nIncorrect dimension of destination vector in cross product "
                    L"instruction");
    // All six components are copied first, so D may be either operand; otherwise writing component
    // 0 would spoil the two that follow.
    const double a0 = x->values[0], a1 = x->values[1], a2 = x->values[2];
    const double b0 = y->values[0], b1 = y->values[1], b2 = y->values[2];
    out->values[0] = a1 * b2 - a2 * b1;
    out->values[1] = a2 * b0 - a0 * b2;
    out->values[2] = a0 * b1 - a1 * b0;
    return index + 1;
}

minrInstruction::minrInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : MatrixInstruction(index, d, a, b, simulator, kMatrixA | kMatrixB) {}

// Sum of the products of matching elements, for column vectors of any equal length: (1, 2, 3) and
// (4, 5, 6) give 4 + 10 + 18 = 32. The result is a plain double, and empty vectors give 0.
int minrInstruction::Execute() {
    const SimulationVariable* x = A();
    const SimulationVariable* y = B();
    if (x->columns != 1 || y->columns != 1)
        return Fail(L"Error during simulation:\nNo vertical vectors in inner product instruction");
    if (x->rows != y->rows)
        return Fail(
            L"Error during simulation:\nDimension of vectors are not equal in cross product instruction");
    *destination = 0.0;
    for (int i = 0; i < x->rows; ++i)
        *destination = *destination + x->values[i] * y->values[i];
    return index + 1;
}

// ---- Reductions ----

mminInstruction::mminInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : MatrixInstruction(index, d, a, b, simulator, kMatrixA) {}

// The record is fetched at each run and wrapped where it lies; the smallest value goes to
// destination as a plain double.
int mminInstruction::Execute() {
    const SimulationVariable* m = A();
    *destination = MyMatrix(m->values, m->rows, m->columns).Min();
    return index + 1;
}

mmaxInstruction::mmaxInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : MatrixInstruction(index, d, a, b, simulator, kMatrixA) {}

int mmaxInstruction::Execute() {
    const SimulationVariable* m = A();
    *destination = MyMatrix(m->values, m->rows, m->columns).Max();
    return index + 1;
}

msumInstruction::msumInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : MatrixInstruction(index, d, a, b, simulator, kMatrixA) {}

// Adds the elements in storage order; as floating point addition rounds, another order could
// change the last digits. An empty matrix gives 0. The total is gathered in a local, so
// destination is written once, at the end.
int msumInstruction::Execute() {
    const SimulationVariable* m = A();
    const int n = m->ElementCount();
    double sum = 0.0;
    for (int k = 0; k < n; ++k)
        sum += m->values[k];
    *destination = sum;
    return index + 1;
}

mnrmInstruction::mnrmInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : MatrixInstruction(index, d, a, b, simulator, kMatrixA) {}

int mnrmInstruction::Execute() {
    const SimulationVariable* m = A();
    *destination = MyMatrix(m->values, m->rows, m->columns).Norm();
    return index + 1;
}

mnriInstruction::mnriInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : MatrixInstruction(index, d, a, b, simulator, kMatrixA) {}

int mnriInstruction::Execute() {
    const SimulationVariable* m = A();
    *destination = MyMatrix(m->values, m->rows, m->columns).RowSumNorm();
    return index + 1;
}

// ---- mmra, mmar ----

mmraInstruction::mmraInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : MatrixInstruction(index, d, a, b, simulator, kMatrixD) {}

// Writes operand2 into one element of D, addressed by a single one-based index that counts row by
// row. In a 2 x 3 matrix index 4 is the first element of the second row.
int mmraInstruction::Execute() {
    SimulationVariable* out = D();
    // Turns the one-based double into a zero-based position. Subtracting 0.9 and not 1 leaves a
    // margin for rounding: 3 gives 2.1 and then 2, and 2.9999999 still gives 2, where subtracting
    // 1 would cut it to 1.
    const int32_t j = Trunc32(*operand1 - 0.9);
    const int32_t n = out->ElementCount();
    // For an empty matrix n - 1 is -1, so every position is refused. The message shows one-based
    // numbers: index 7 on six elements gives j = 6 and reports 7 with the range 1 to 6.
    if (j < 0 || j > n - 1)
        return ReportRuntimeError(simulator, lineNumber, L"ArrayOutOfBounds", j + 1, 1, n);
    out->values[j] = *operand2;
    return index + 1;
}

mmarInstruction::mmarInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : MatrixInstruction(index, d, a, b, simulator, kMatrixA) {}

// The reading counterpart of mmra: the matrix is operand1 and the index comes second, in operand2.
// The element is stored as a plain double in destination.
int mmarInstruction::Execute() {
    const SimulationVariable* in = A();
    // The same conversion as in mmra; both must stay alike so that an index written there is read
    // back from the same element.
    const int32_t j = Trunc32(*operand2 - 0.9);
    const int32_t n = in->ElementCount();
    if (j < 0 || j > n - 1)
        return ReportRuntimeError(simulator, lineNumber, L"ArrayOutOfBounds", j + 1, 1, n);
    *destination = in->values[j];
    return index + 1;
}

// ---- Creators ----

VELTRA_KIND_CREATOR(rows, kUsesDA)
VELTRA_KIND_CREATOR(columns, kUsesDA)
VELTRA_KIND_CREATOR(mmov, kUsesDA)
VELTRA_KIND_CREATOR(mnot, kUsesDA)
VELTRA_KIND_CREATOR(madd, kUsesDAB)
VELTRA_KIND_CREATOR(msub, kUsesDAB)
VELTRA_KIND_CREATOR(minv, kUsesDA)
VELTRA_KIND_CREATOR(mteq, kUsesDAB)
VELTRA_KIND_CREATOR(mtne, kUsesDAB)
VELTRA_KIND_CREATOR(mtgt, kUsesDAB)
VELTRA_KIND_CREATOR(mtge, kUsesDAB)
VELTRA_KIND_CREATOR(mtlt, kUsesDAB)
VELTRA_KIND_CREATOR(mtle, kUsesDAB)
VELTRA_KIND_CREATOR(mdiag, kUsesDA)
VELTRA_KIND_CREATOR(msym, kUsesDA)
VELTRA_KIND_CREATOR(masym, kUsesDA)
VELTRA_KIND_CREATOR(mskew, kUsesDA)
VELTRA_KIND_CREATOR(minvskew, kUsesDA)
VELTRA_KIND_CREATOR(meye, kUsesDA)
VELTRA_KIND_CREATOR(mcrs, kUsesDAB)
VELTRA_KIND_CREATOR(minr, kUsesDAB)
VELTRA_KIND_CREATOR(mmin, kUsesDA)
VELTRA_KIND_CREATOR(mmax, kUsesDA)
VELTRA_KIND_CREATOR(msum, kUsesDA)
VELTRA_KIND_CREATOR(mnrm, kUsesDA)
VELTRA_KIND_CREATOR(mnri, kUsesDA)
VELTRA_KIND_CREATOR(mmra, kUsesDAB)
VELTRA_KIND_CREATOR(mmar, kUsesDAB)
