// Matrix algebra instructions.

#include "engine/MatrixAlgebraInstructions.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "KindSupport.h"
#include "foundation/MyMatrix.h"

namespace {

// True when the storage of two views overlaps.
bool Overlaps(const MatrixView& x, const MatrixView& y) {
    const uintptr_t x0 = reinterpret_cast<uintptr_t>(x.Values());
    const uintptr_t y0 = reinterpret_cast<uintptr_t>(y.Values());
    const uintptr_t x1 = x0 + sizeof(double) * static_cast<uintptr_t>(x.Count());
    const uintptr_t y1 = y0 + sizeof(double) * static_cast<uintptr_t>(y.Count());
    return x0 < y1 && y0 < x1;
}

// A matrix over a view's values (not owned, no temporary).
MyMatrix Over(const MatrixView& view) {
    return MyMatrix(view.Values(), view.rows, view.columns);
}

// The work area of an inversion of order n: (4n + 2) n + 1 doubles.
double* NewWorkArea(int n) {
    const long long count = (4LL * n + 2) * n + 1;
    return new double[count > 0 ? count : 1]();
}

} // namespace

// ---- Products ----

mmulInstruction::mmulInstruction(int index, double* dSlot, double* aSlot, double* bSlot, RunContext* simulator)
    : MatrixInstruction(index, dSlot, aSlot, bSlot, simulator, kMatrixD | kMatrixA | kMatrixB) {
    d.Take(destination);
    a.Take(operand1);
    b.Take(operand2);
    if (!a.IsScalar() && b.IsScalar()) {
        if (!d.SameShape(a))
            FailCreation(L"Error during initialization:\nIncompatible matrix sizes in mul instruction",
                         valid);
    } else if (!a.IsScalar()) {
        if (d.rows != a.rows || d.columns != b.columns)
            FailCreation(L"Error during initialization:\nMatrix size of destination is not compatible in mul "
                         L"instruction",
                         valid);
        else if (a.columns != b.rows)
            FailCreation(L"Error during initialization:\nInner matrix dimensions are not compatible in mul "
                         L"instruction",
                         valid);
    } else if (!d.SameShape(b)) {
        FailCreation(
            L"Error during initialization:\nMatrix size of source 2 does not match destination\nin mul "
            L"instruction",
            valid);
    }
    if (valid && (Overlaps(d, a) || Overlaps(d, b))) apart.assign(static_cast<size_t>(d.Count()), 0.0);
}

int mmulInstruction::FailInvalid() {
    return Fail(L"Error during simulation:\nMatrices not good in multiply instruction");
}

double* mmulInstruction::Target() {
    return apart.empty() ? d.Values() : apart.data();
}

void mmulInstruction::Finish(double* target) {
    if (target != d.Values()) std::memcpy(d.Values(), target, sizeof(double) * apart.size());
}

int mmulInstruction::Execute() {
    if (!valid) return FailInvalid();
    const double* x = a.Values();
    const double* y = b.Values();
    double* out = Target();
    const int rows = d.rows, columns = d.columns, inner = a.columns;
    for (int i = 0; i < rows; ++i) {
        double* row = out + i * columns;
        for (int j = 0; j < columns; ++j)
            row[j] = 0.0;
        for (int j = 0; j < columns; ++j)
            for (int k = 0; k < inner; ++k)
                row[j] += x[i * inner + k] * y[k * columns + j];
    }
    Finish(out);
    return index + 1;
}

template <int R, int C, int Q> int mmulFixedInstruction<R, C, Q>::Execute() {
    if (!this->valid) return this->FailInvalid();
    const double* x = this->a.Values();
    const double* y = this->b.Values();
    double* out = this->Target();
    for (int i = 0; i < R; ++i) {
        for (int j = 0; j < Q; ++j) {
            double sum = x[i * C] * y[j];
            for (int k = 1; k < C; ++k)
                sum += x[i * C + k] * y[k * Q + j];
            out[i * Q + j] = sum;
        }
    }
    this->Finish(out);
    return this->index + 1;
}

template class mmulFixedInstruction<3, 3, 1>;
template class mmulFixedInstruction<3, 3, 3>;
template class mmulFixedInstruction<4, 4, 1>;
template class mmulFixedInstruction<4, 4, 4>;
template class mmulFixedInstruction<6, 6, 1>;
template class mmulFixedInstruction<6, 6, 6>;
template class mmulFixedInstruction<1, 6, 1>;
template class mmulFixedInstruction<1, 6, 6>;

mmulnmm1Instruction::mmulnmm1Instruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : mmulInstruction(index, d, a, b, simulator), rowCount(this->a.rows), innerCount(this->a.columns) {}

int mmulnmm1Instruction::Execute() {
    if (!valid) return FailInvalid();
    const double* x = a.Values();
    const double* y = b.Values();
    double* out = Target();
    for (int i = 0; i < rowCount; ++i) {
        double sum = x[i * innerCount] * y[0];
        for (int k = 1; k < innerCount; ++k)
            sum += x[i * innerCount + k] * y[k];
        out[i] = sum;
    }
    Finish(out);
    return index + 1;
}

mmul1mmnInstruction::mmul1mmnInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : mmulInstruction(index, d, a, b, simulator), columnCount(this->b.columns), innerCount(this->a.columns) {}

int mmul1mmnInstruction::Execute() {
    if (!valid) return FailInvalid();
    const double* x = a.Values();
    const double* y = b.Values();
    double* out = Target();
    for (int j = 0; j < columnCount; ++j) {
        double sum = x[0] * y[j];
        for (int k = 1; k < innerCount; ++k)
            sum += x[k] * y[k * columnCount + j];
        out[j] = sum;
    }
    Finish(out);
    return index + 1;
}

mmul11mnInstruction::mmul11mnInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : mmulInstruction(index, d, a, b, simulator), elementCount(this->b.Count()) {}

int mmul11mnInstruction::Execute() {
    if (!valid) return FailInvalid();
    const double factor = a.Values()[0];
    const double* y = b.Values();
    double* out = d.Values();
    for (int k = 0; k < elementCount; ++k)
        out[k] = y[k] * factor;
    return index + 1;
}

mmulnm11Instruction::mmulnm11Instruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : mmulInstruction(index, d, a, b, simulator), elementCount(this->a.Count()) {}

int mmulnm11Instruction::Execute() {
    if (!valid) return FailInvalid();
    const double factor = b.Values()[0];
    const double* x = a.Values();
    double* out = d.Values();
    for (int k = 0; k < elementCount; ++k)
        out[k] = x[k] * factor;
    return index + 1;
}

namespace {

// The product kind for the shapes of A (r x c) and B (p x q).
Instruction* NewProduct(int index, double* d, double* a, double* b, RunContext* simulator) {
    const SimulationVariable* x = AsRecord(a);
    const SimulationVariable* y = AsRecord(b);
    const int r = x->rows, c = x->columns, p = y->rows, q = y->columns;
    auto is = [](int rows, int columns, int wantRows, int wantColumns) {
        return rows == wantRows && columns == wantColumns;
    };
    if (is(r, c, 3, 3)) {
        if (is(p, q, 3, 1)) return new mmul3331Instruction(index, d, a, b, simulator);
        if (is(p, q, 3, 3)) return new mmul3333Instruction(index, d, a, b, simulator);
    }
    if (is(r, c, 4, 4)) {
        if (is(p, q, 4, 1)) return new mmul4441Instruction(index, d, a, b, simulator);
        if (is(p, q, 4, 4)) return new mmul4444Instruction(index, d, a, b, simulator);
    }
    if (is(r, c, 6, 6)) {
        if (is(p, q, 6, 1)) return new mmul6661Instruction(index, d, a, b, simulator);
        if (is(p, q, 6, 6)) return new mmul6666Instruction(index, d, a, b, simulator);
    }
    if (is(r, c, 1, 6)) {
        if (is(p, q, 6, 1)) return new mmul1661Instruction(index, d, a, b, simulator);
        if (is(p, q, 6, 6)) return new mmul1666Instruction(index, d, a, b, simulator);
    }
    bool tryRowRule = true;
    if (q == 1 && p == c && r > 1) {
        if (c > 1) return new mmulnmm1Instruction(index, d, a, b, simulator);
        tryRowRule = false;
    }
    if (tryRowRule && r == 1) {
        if (p == c && p > 1 && q > 1) return new mmul1mmnInstruction(index, d, a, b, simulator);
        if (c == 1) return new mmul11mnInstruction(index, d, a, b, simulator);
    }
    if (p == 1 && q == 1) return new mmulnm11Instruction(index, d, a, b, simulator);
    return new mmulInstruction(index, d, a, b, simulator);
}

} // namespace

Instruction* Create_mmul(int index, double* d, double* a, double* b, RunContext* simulator) {
    if (!OperandsGiven(d, a, b, kUsesDAB, L"mmul", simulator)) return nullptr;
    return NewProduct(index, d, a, b, simulator);
}

// ---- Transposes of a fixed order ----

template <int N> int mtrpOrderInstruction<N>::Execute() {
    if (!this->valid) return this->FailInvalid();
    double* out = this->d.Values();
    const double* in = this->a.Values();
    if (out == in) {
        for (int i = 0; i < N; ++i)
            for (int j = i + 1; j < N; ++j) {
                const double upper = out[i * N + j];
                out[i * N + j] = out[j * N + i];
                out[j * N + i] = upper;
            }
    } else {
        for (int i = 0; i < N; ++i)
            for (int j = 0; j < N; ++j)
                out[i * N + j] = in[j * N + i];
    }
    return this->index + 1;
}

template class mtrpOrderInstruction<2>;
template class mtrpOrderInstruction<3>;
template class mtrpOrderInstruction<4>;
template class mtrpOrderInstruction<5>;
template class mtrpOrderInstruction<6>;

Instruction* Create_mtrp(int index, double* d, double* a, double* b, RunContext* simulator) {
    if (!OperandsGiven(d, a, b, kUsesDA, L"mtrp", simulator)) return nullptr;
    const SimulationVariable* x = AsRecord(a);
    if (x->rows == x->columns) {
        switch (x->rows) {
        case 2:
            return new mtrp22Instruction(index, d, a, b, simulator);
        case 3:
            return new mtrp33Instruction(index, d, a, b, simulator);
        case 4:
            return new mtrp44Instruction(index, d, a, b, simulator);
        case 5:
            return new mtrp55Instruction(index, d, a, b, simulator);
        case 6:
            return new mtrp66Instruction(index, d, a, b, simulator);
        default:
            break;
        }
    }
    return new mtrpInstruction(index, d, a, b, simulator);
}

// ---- mdiv ----

mdivInstruction::mdivInstruction(int index, double* dSlot, double* aSlot, double* bSlot, RunContext* simulator)
    : MatrixInstruction(index, dSlot, aSlot, bSlot, simulator, kMatrixD | kMatrixA | kMatrixB) {
    const wchar_t* const mismatch =
        L"Error during initialization:\nMatrix sizes are not compatible in div instruction";
    d.Take(destination);
    a.Take(operand1);
    b.Take(operand2);
    if (b.IsScalar()) {
        if (!d.SameShape(a)) FailCreation(mismatch, valid);
        mode = kScalarDivisor;
        return;
    }
    if (a.IsScalar()) {
        if (b.rows != b.columns || !d.SameShape(b)) {
            FailCreation(mismatch, valid);
            return;
        }
    } else if (b.rows == 1) {
        // A single-row B divides by its first element.
        if (!d.SameShape(a)) FailCreation(mismatch, valid);
    } else if (b.rows != b.columns || a.columns != b.rows || d.rows != a.rows || d.columns != b.columns) {
        FailCreation(mismatch, valid);
    }
    workArea = NewWorkArea(b.rows);
    if (b.rows == 1) {
        mode = kScalarDivisor;
    } else {
        mode = kGeneral;
        inverse = std::make_unique<MyMatrix>(b.rows, b.columns);
    }
}

mdivInstruction::~mdivInstruction() {
    delete[] workArea;
}

int mdivInstruction::Execute() {
    if (!valid) return Fail(L"Error during simulation:\nMatrices not good in divide instruction");
    if (mode == kScalarDivisor) {
        const double divisor = b.Values()[0];
        if (divisor == 0.0)
            return ReportRuntimeError(simulator, lineNumber, L"DivisionByZeroInInstruction",
                                      L"matrix division");
        double* out = d.Values();
        const double* in = a.Values();
        const int n = d.Count();
        for (int k = 0; k < n; ++k)
            out[k] = in[k] / divisor;
        return index + 1;
    }
    if (a.IsScalar()) {
        // a inverse(B): D takes B, is inverted in place, then scaled.
        const double factor = a.Values()[0];
        MyMatrix out = Over(d);
        double* keep = workArea; // InverseInto keeps D's old values here
        std::memmove(out.values, b.Values(), sizeof(double) * d.Count());
        if (!out.InverseInto(keep))
            return ReportRuntimeError(simulator, lineNumber, L"MatrixCalcErrorInInstruction",
                                      L"matrix division");
        out.ScaleInPlace(factor);
        return index + 1;
    }
    MyMatrix divisor = Over(b);
    if (InvertMatrix(*inverse, divisor, workArea) == 0.0)
        return ReportRuntimeError(simulator, lineNumber, L"MatrixCalcErrorInInstruction", L"div");
    MyMatrix out = Over(d);
    MyMatrix dividend = Over(a);
    out.Assign(dividend.Multiply(*inverse));
    return index + 1;
}

// ---- minverse ----

minverseInstruction::minverseInstruction(int index, double* dSlot, double* aSlot, double* bSlot,
                                         RunContext* simulator)
    : MatrixInstruction(index, dSlot, aSlot, bSlot, simulator, kMatrixD | kMatrixA) {
    d.Take(destination);
    a.Take(operand1);
    if (d.rows != d.columns || a.rows != a.columns)
        FailCreation(L"Error during simulation:\nNo square matrix in inverse instruction", valid);
    if (a.rows != d.rows)
        FailCreation(L"Error during simulation:\nMatrix sizes are not compatible in inverse instruction",
                     valid);
    workArea = NewWorkArea(d.rows);
    mode = d.rows == 1 ? kOrder1 : (d.rows == 2 ? kOrder2 : kGeneral);
}

minverseInstruction::~minverseInstruction() {
    delete[] workArea;
}

int minverseInstruction::Execute() {
    if (!valid) return ReportRuntimeError(simulator, lineNumber, L"MatrixNotGoodInInstruction", L"inverse");
    const double* in = a.Values();
    double* out = d.Values();
    bool regular;
    if (mode == kOrder1) {
        const double value = in[0];
        regular = value != 0.0;
        if (regular) out[0] = 1.0 / value;
    } else if (mode == kOrder2) {
        const double a00 = in[0], a01 = in[1], a10 = in[2], a11 = in[3];
        const double det = a00 * a11 - a01 * a10;
        regular = det != 0.0;
        if (regular) {
            out[0] = a11 / det;
            out[1] = -a01 / det;
            out[2] = -a10 / det;
            out[3] = a00 / det;
        }
    } else {
        MyMatrix target = Over(d);
        regular = InvertMatrix(target, Over(a), workArea) != 0.0;
    }
    if (!regular)
        return ReportRuntimeError(simulator, lineNumber, L"MatrixCalcErrorInInstruction", L"inverse");
    return index + 1;
}

// ---- mdet ----

mdetInstruction::mdetInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : MatrixInstruction(index, d, a, b, simulator, kMatrixA) {}

int mdetInstruction::Execute() {
    const SimulationVariable* m = A();
    if (m->rows != m->columns) return Fail(L"Error during simulation:\nNo square matrix in det instruction");
    *destination = MyMatrix(m->values, m->rows, m->columns).Determinant();
    return index + 1;
}

// ---- mpow ----

mpowInstruction::mpowInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
    : MatrixInstruction(index, d, a, b, simulator, kMatrixD | kMatrixA) {}

int mpowInstruction::Execute() {
    SimulationVariable* out = D();
    const SimulationVariable* base = A();
    if (base->rows != base->columns || out->rows != out->columns)
        return Fail(L"Error during simulation:\nNo square matrix in pow instruction");
    if (base->rows != out->columns)
        return Fail(L"Error during simulation:\nUnequal sizes of matrices in pow instruction");
    const double exponent = *operand2;
    const int32_t n = Trunc32(std::fabs(exponent) + 0.1);
    // The power is formed apart from D, so that D may be A itself and keeps
    // its values when the inversion fails.
    MyMatrix factor(base->values, base->rows, base->columns);
    MyMatrix power(out->rows, out->columns);
    power.SetIdentity();
    for (int32_t i = 0; i < n; ++i)
        power.MultiplyInPlace(factor);
    if (exponent < 0.0 && !power.InvertInPlace())
        return ReportRuntimeError(simulator, lineNumber, L"MatrixCalcErrorInInstruction", L"pow");
    MyMatrix(out->values, out->rows, out->columns).CopyValues(power);
    return index + 1;
}

// ---- Creators ----

VELTRA_KIND_CREATOR(mdiv, kUsesDAB)
VELTRA_KIND_CREATOR(minverse, kUsesDA)
VELTRA_KIND_CREATOR(mdet, kUsesDA)
VELTRA_KIND_CREATOR(mpow, kUsesDAB)
