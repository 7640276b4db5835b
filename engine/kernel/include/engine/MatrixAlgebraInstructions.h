// Matrix algebra instructions: products, division, inverse, determinant,
// integer powers, and the fixed-shape fast kinds of the product and of the
// transpose.
//
//   mmul      D = A B; a 1 x 1 factor scales the other. The creator picks a
//             fixed-shape kind for the shapes of rigid-body models (3 x 3,
//             4 x 4, 6 x 6 and 1 x 6 by a vector or square), for matrix by
//             vector, row by matrix and the scalar cases; every product kind
//             answers the name "mmul".
//   mdiv      D = A inverse(B), or A / b for a 1 x 1 (or single-row) B
//   minverse  D = inverse(A)
//   mdet      S = determinant of A (0 for a singular A, without a report)
//   mpow      D = A^n with n = trunc32(|e| + 0.1), inverted for e < 0
//   mtrp      the creator picks a fixed-order kind for square orders 2 to 6
//
// The product, division and inverse kinds take their shapes when they are
// made (views), check them then, and keep a valid flag: a mismatch is
// reported at once (line -1) and again at every run instead of computing.
// The product also checks that A's columns match B's rows. Singular
// matrices are reported as calculation errors; the destination then keeps
// its values. A destination that shares storage with a factor gets the
// correct product: the result is formed apart and then stored.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/MatrixInstructions.h"

class MyMatrix;

// ---- Products ----

class mmulInstruction : public MatrixInstruction {
public:
    // Views and the creation check of every product kind.
    mmulInstruction(int index, double* d, double* a, double* b, RunContext* simulator);
    int Execute() override;
    const wchar_t* GetName() const override { return L"mmul"; }

    MatrixView d, a, b;
    int32_t valid = 1;

protected:
    // "Matrices not good in multiply instruction"; 0.
    int FailInvalid();
    // Where a product is formed: D's values, or a buffer apart from them
    // when D shares storage with a factor (then Finish copies it into D).
    double* Target();
    void Finish(double* target);

private:
    std::vector<double> apart; // D's element count when D shares storage with A or B
};

// Fixed shapes: A is R x C, B is C x Q.
template <int R, int C, int Q> class mmulFixedInstruction : public mmulInstruction {
public:
    using mmulInstruction::mmulInstruction;
    int Execute() override;
};

extern template class mmulFixedInstruction<3, 3, 1>;
extern template class mmulFixedInstruction<3, 3, 3>;
extern template class mmulFixedInstruction<4, 4, 1>;
extern template class mmulFixedInstruction<4, 4, 4>;
extern template class mmulFixedInstruction<6, 6, 1>;
extern template class mmulFixedInstruction<6, 6, 6>;
extern template class mmulFixedInstruction<1, 6, 1>;
extern template class mmulFixedInstruction<1, 6, 6>;

using mmul3331Instruction = mmulFixedInstruction<3, 3, 1>;
using mmul3333Instruction = mmulFixedInstruction<3, 3, 3>;
using mmul4441Instruction = mmulFixedInstruction<4, 4, 1>;
using mmul4444Instruction = mmulFixedInstruction<4, 4, 4>;
using mmul6661Instruction = mmulFixedInstruction<6, 6, 1>;
using mmul6666Instruction = mmulFixedInstruction<6, 6, 6>;
using mmul1661Instruction = mmulFixedInstruction<1, 6, 1>;
using mmul1666Instruction = mmulFixedInstruction<1, 6, 6>;

// r x c by c x 1.
class mmulnmm1Instruction : public mmulInstruction {
public:
    mmulnmm1Instruction(int index, double* d, double* a, double* b, RunContext* simulator);
    int Execute() override;

    int32_t rowCount, innerCount;
};

// 1 x c by c x q.
class mmul1mmnInstruction : public mmulInstruction {
public:
    mmul1mmnInstruction(int index, double* d, double* a, double* b, RunContext* simulator);
    int Execute() override;

    int32_t columnCount, innerCount;
};

// 1 x 1 by p x q: D[k] = B[k] a.
class mmul11mnInstruction : public mmulInstruction {
public:
    mmul11mnInstruction(int index, double* d, double* a, double* b, RunContext* simulator);
    int Execute() override;

    int32_t elementCount;
};

// r x c by 1 x 1: D[k] = A[k] b.
class mmulnm11Instruction : public mmulInstruction {
public:
    mmulnm11Instruction(int index, double* d, double* a, double* b, RunContext* simulator);
    int Execute() override;

    int32_t elementCount;
};

// ---- Transposes of a fixed order ----

template <int N> class mtrpOrderInstruction : public mtrpInstruction {
public:
    using mtrpInstruction::mtrpInstruction;
    int Execute() override;
};

extern template class mtrpOrderInstruction<2>;
extern template class mtrpOrderInstruction<3>;
extern template class mtrpOrderInstruction<4>;
extern template class mtrpOrderInstruction<5>;
extern template class mtrpOrderInstruction<6>;

using mtrp22Instruction = mtrpOrderInstruction<2>;
using mtrp33Instruction = mtrpOrderInstruction<3>;
using mtrp44Instruction = mtrpOrderInstruction<4>;
using mtrp55Instruction = mtrpOrderInstruction<5>;
using mtrp66Instruction = mtrpOrderInstruction<6>;

// ---- Division, inverse, determinant, power ----

class mdivInstruction : public MatrixInstruction {
public:
    mdivInstruction(int index, double* d, double* a, double* b, RunContext* simulator);
    ~mdivInstruction() override;
    int Execute() override;
    const wchar_t* GetName() const override { return L"mdiv"; }

    enum Mode { kScalarDivisor, kGeneral };

    MatrixView d, a, b;
    int32_t valid = 1;
    Mode mode = kScalarDivisor;
    double* workArea = nullptr;        // (4n + 2) n + 1 doubles, n = B's rows; owned
    std::unique_ptr<MyMatrix> inverse; // B's shape, general mode only
};

class minverseInstruction : public MatrixInstruction {
public:
    minverseInstruction(int index, double* d, double* a, double* b, RunContext* simulator);
    ~minverseInstruction() override;
    int Execute() override;
    const wchar_t* GetName() const override { return L"minverse"; }

    enum Mode { kOrder1, kOrder2, kGeneral };

    MatrixView d, a;
    int32_t valid = 1;
    Mode mode = kGeneral;
    double* workArea = nullptr; // (4n + 2) n + 1 doubles, n = D's rows; owned
};

class mdetInstruction : public MatrixInstruction {
public:
    mdetInstruction(int index, double* d, double* a, double* b, RunContext* simulator);
    int Execute() override;
    const wchar_t* GetName() const override { return L"mdet"; }
};

class mpowInstruction : public MatrixInstruction {
public:
    mpowInstruction(int index, double* d, double* a, double* b, RunContext* simulator);
    int Execute() override;
    const wchar_t* GetName() const override { return L"mpow"; }
};
