// The system's dense matrix of doubles and the trash can of temporaries.
//
// Elements are stored row by row: element (i, j) is values[i * columns + j].
// A block made here holds rows * columns * depth + 1 doubles (one spare) and
// a sized block starts as zeros. A vector is a matrix with one row or one
// column. No operation checks dimensions: callers guarantee compatible sizes
// (the matrix instructions check them when they are created). Nothing throws:
// when a block cannot be allocated the matrix keeps its dimensions with a null
// block, and the element loops then do nothing.
//
// Temporaries. The operations that return a new matrix (Add, Multiply,
// Inverse, ...) allocate it on the heap and register it in the calling
// thread's trash can `matrixTrashCan`; the caller chains them and finally
// copies the outcome with Assign, which then deletes every temporary that the
// thread registered since its previous Assign. So a temporary is never deleted
// by the code that made it, and a reference to one is not kept across an
// Assign. Each thread has its own trash can, so two model threads never free
// each other's temporaries; a temporary is used on the thread that made it.
//
// Singular matrices. An inversion that finds a zero determinant reports
// "zero determinant in determining inverse matrix" through the process-wide
// hook `matrixMessageHook` (model index -1, kind 1) and sets the matrix's
// valid flag to 0.
//
// Constructors (the temporary argument, when 1, registers the new matrix in
// the trash can, which then owns it; only heap matrices may be registered):
//   MyMatrix()                               no block, rows = columns = depth = -1
//   MyMatrix(rows, columns, temporary)       rows x columns zeros, depth 1
//   MyMatrix(other, temporary)               a copy: other's rows, columns, depth
//                                            and all rows * columns * depth values
//   MyMatrix(other, MyMatrix::SharedValues, temporary)
//                                            other's dimensions over other's block,
//                                            not owned
//   MyMatrix(values, rows, columns, temporary)
//                                            over the caller's array, not owned
#pragma once

#include <atomic>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class MyMatrix;

// The matrix error report: (model index, message kind, wide text) -> int.
using MatrixMessageFunction = int (*)(int modelIndex, int kind, const wchar_t* text);

// The process-wide replaceable message hook. It starts as a function that
// does nothing; the model installs its message router before runs start.
extern std::atomic<MatrixMessageFunction> matrixMessageHook;

// A list of temporary matrices: capacity 10 and grow step 10 from the start.
class matrixGarbage : public MyArray<MyMatrix*> {
public:
    matrixGarbage();
    ~matrixGarbage() override; // as Empty, then frees the list's block

    // Registers a matrix; -1 when the list cannot grow (the matrix is then
    // not registered).
    int Add(MyMatrix* matrix);
    // Deletes every registered matrix, last first, and empties the list
    // (grow step 10).
    void Empty();
};

// The calling thread's trash can. Created on the thread's first use and
// destroyed, with the temporaries still in it, when the thread ends.
extern thread_local matrixGarbage matrixTrashCan;

class MyMatrix {
public:
    struct SharedValuesTag {};
    static constexpr SharedValuesTag SharedValues{};
    // The most elements a block holds: indices stay within int (a square
    // matrix has at most 46 340 rows).
    static constexpr long long kMaxElements = 0x7ffffffe;

    MyMatrix();
    MyMatrix(int rows, int columns, int temporary = 0);
    MyMatrix(const MyMatrix& other, int temporary = 0);
    MyMatrix(const MyMatrix& other, SharedValuesTag, int temporary = 0);
    MyMatrix(double* values, int rows, int columns, int temporary = 0);
    // Frees the block when owned; dimensions become 0.
    ~MyMatrix();

    // Whole-matrix copies go through Assign (values only) or CopyFrom.
    MyMatrix& operator=(const MyMatrix&) = delete;

    // Frees the own block, then takes other's rows, columns, depth and a new
    // copy of its values; ownsValues and valid become 1. When the copy's block
    // cannot be allocated the matrix stays as it was and "not enough memory
    // for the matrix" is reported through the hook.
    void CopyFrom(const MyMatrix& other);
    // Frees the own block, then a new zero block of rows x columns (depth 1);
    // ownsValues and valid become 1. A negative count, or a block that cannot
    // be allocated (rows x columns beyond the int range or the memory), leaves
    // the matrix as it was, reports "not enough memory for the matrix" through
    // the hook and answers false.
    bool Resize(int rows, int columns);
    // Exchanges the whole state (block, sizes, ownership) with another matrix.
    void Swap(MyMatrix& other) noexcept;

    // ---- Element access and filling (no bounds checks) ----
    double GetAt(int row, int column) const { return values[row * columns + column]; }
    void SetAt(double value, int row, int column) { values[row * columns + column] = value; }
    // rows * columns, or 0 when either is 0 or less.
    int GetElementCount() const;
    // New arrays of columns + 1 (rows + 1) doubles holding one row (column);
    // the caller frees them with delete[]. Null when no memory is left.
    double* GetRow(int row) const;
    double* GetColumn(int column) const;
    // Copies the column into the array; returns the array.
    double* GetColumnInto(int column, double* array) const;
    void SetColumn(const double* array, int column);
    // Sets element j of the row to element j of v when v is a vector with
    // more than one element; any other v gives its first value to the whole row.
    void SetRow(const MyMatrix& v, int row);
    // Copies one value per column from the array into the row.
    void SetRowValues(const double* array, int row);
    // Copies rows * columns values from the array; returns the matrix.
    MyMatrix& SetValues(const double* array);
    // Copies rows * columns values (this matrix's size) from other; the trash
    // can is not touched.
    void CopyValues(const MyMatrix& other);
    // Element i of a vector; the first value of any other matrix.
    double* GetElementPointer(int i);
    // The first value (0 without a block).
    double GetScalar() const;
    void SwapRows(int a, int b);
    // Zeros with ones at (i, i) for i below both rows and columns.
    void SetIdentity();
    void SetZero();
    // Every one of the rows * columns elements becomes 1 (nothing without
    // elements).
    void SetOnes();

    // Copies rows * columns values (this matrix's size) from other, then
    // empties the calling thread's trash can. Returns the matrix.
    MyMatrix& Assign(const MyMatrix& other);

    // ---- Operations returning a new temporary ----
    // A copy of this matrix (all rows * columns * depth values) plus or
    // minus other over rows * columns.
    MyMatrix& Add(const MyMatrix& other) const;
    MyMatrix& Subtract(const MyMatrix& other) const;
    // rows x other.columns product.
    MyMatrix& Multiply(const MyMatrix& other) const;
    MyMatrix& MultiplyScalar(double x) const;
    MyMatrix& DivideScalar(double x) const;
    MyMatrix& DivideScalarInt(int n) const;
    // Every sign flipped (0 becomes -0).
    MyMatrix& Negate() const;
    // columns x rows.
    MyMatrix& Transpose() const;
    // A vector gives a 1 x 1 matrix holding element i; any other matrix gives
    // row i as a columns x 1 vector.
    MyMatrix& Index(int i) const;
    // this x inverse(other), rows x other.rows. When other is singular its
    // valid flag becomes 0 and the product is taken with other's own values,
    // so the caller tests other.valid.
    MyMatrix& Divide(MyMatrix& other) const;
    // The inverse as a new temporary. A singular matrix gets valid = 0, the
    // message is reported and the matrix itself is returned.
    MyMatrix& Inverse();

    // ---- Operations in place ----
    void AddInPlace(const MyMatrix& other);
    void SubtractInPlace(const MyMatrix& other);
    void ScaleInPlace(double x);
    void DivideInPlace(double x);
    void DivideInPlaceByInt(int n);
    // this = this x other, where other is square with as many rows as this
    // matrix has columns; the dimensions do not change.
    void MultiplyInPlace(const MyMatrix& other);
    // this = -other over this matrix's rows * columns.
    void AssignNegated(const MyMatrix& other);
    // this = a x b; this matrix must be a.rows x b.columns.
    void AssignProduct(const MyMatrix& a, const MyMatrix& b);
    // True transpose: rows and columns exchanged. An owned block of depth 1
    // is replaced by the transposed block, otherwise the transposed values
    // are copied back into the existing block. 0 (nothing changed) when no
    // work block can be had.
    int TransposeInPlace();
    // Reorders the values from row-major into column-major order; rows and
    // columns stay. A 1 x 1 matrix is left alone. 0 (nothing changed) when
    // no work block can be had. Hands matrices to column-major libraries.
    int TransposeSelf();
    // Takes other's rows and columns; the values become other's values in
    // column-major order (this matrix's block must hold them).
    void AssignColumnMajor(const MyMatrix& other);
    // Element (i, j) of this rows x columns matrix becomes
    // other.values[i + j * rows].
    void AssignTransposed(const MyMatrix& other);
    // Replaces the matrix by its inverse (LU elimination on a copy). A
    // singular matrix stays unchanged, its valid flag becomes 0 and the
    // message is reported. 1 on success, 0 when singular.
    int InvertInPlace();
    // Replaces the matrix by its inverse computed by InvertMatrix in the
    // caller's array: its first rows * columns doubles receive a copy of the
    // old values, the rest is work space (3 n^2 + 3 n doubles in all for
    // n x n). A singular matrix stays unchanged, valid becomes 0 and the
    // message is reported. 1 on success, 0 when singular.
    int InverseInto(double* array);

    // ---- Reductions over rows * columns values ----
    double Min() const; // 0 without elements
    double Max() const; // 0 without elements
    // Frobenius norm.
    double Norm() const;
    // Largest absolute column sum (1-norm); 0 without columns.
    double ColumnSumNorm() const;
    // Largest absolute row sum (infinity norm); 0 without rows.
    double RowSumNorm() const;
    // Largest singular value (2-norm); 0 without elements or when the
    // singular value decomposition fails.
    double SpectralNorm() const;
    double Trace() const;
    // 1 when every element's absolute value is at most x (1 without elements).
    int AllAbsAtMost(double x) const;
    // The determinant by LU elimination with partial pivoting on a copy
    // (0 when singular, 1 without rows).
    double Determinant() const;

    // Eigenvalues of this square n x n matrix into the n-element vectors re
    // and im, and when given, the real and imaginary parts of the right
    // eigenvectors into the columns of two n x n matrices (LAPACK's expert
    // driver with permuting and scaling). Conjugate pairs come side by side
    // (PairConjugates), and the two members of a pair get one common
    // magnitude of their real parts and one of their imaginary parts, each
    // keeping its sign: the magnitude that is a multiple of 1e-6 when one is,
    // else the one whose 10^6-fold has the larger fractional part. A root
    // without a partner loses its imaginary part unless its real part is 0
    // and the imaginary part is at least 1e-14. 0 on a size mismatch or an
    // element that is not finite (nothing written), or when LAPACK fails (the
    // vectors keep what they held).
    int Eigenvalues(MyMatrix& re, MyMatrix& im, MyMatrix* vectorsRe = nullptr, MyMatrix* vectorsIm = nullptr) const;

    // Replaces the text by the matrix in the model language: one element as
    // "%.15lg"; a column as "[a; b; c]"; any other matrix as rows of ", "
    // separated elements joined by ";\n" plus indent tabs, the first row
    // preceded by "\n" and indent tabs when there is more than one row and
    // the indent is above 0.
    void WriteText(MyString& text, int indent) const;

    // Fields, in this order.
    double* values = nullptr; // element (0, 0)
    int rows = -1;
    int columns = -1;
    int depth = -1;           // rows x columns layers held in the block
    double* buffer = nullptr; // the allocated block; equal to values here
    int ownsValues = 1;       // 1: this matrix frees the block
    int valid = 1;            // 0 after an inversion found the matrix singular
};

// The same as m.MultiplyScalar(x): a new temporary.
MyMatrix& MultiplyScalarMatrix(double x, const MyMatrix& m);

// Inverts the source (r x c, n = r * c) in the work array, laid out as the LU
// block (n doubles), the permutation (r), the solutions (n) and two vectors of
// c doubles: 2 n + 3 r doubles for a square source. Returns the determinant;
// on success the destination holds the inverse; 0 (destination untouched, no
// message) when the source is singular.
double InvertMatrix(MyMatrix& destination, const MyMatrix& source, double* work);

// Factorises the matrix in place into L (lower triangle with the pivots on
// its diagonal) and U (strict upper triangle, unit diagonal) of the
// row-permuted matrix, exchanging the entries of the permutation vector (an
// n x 1 matrix of doubles) with the rows. Returns the determinant (1 without
// rows, 0 when singular).
double LUDecompose(MyMatrix& matrix, MyMatrix& permutation);

// Copies rows * columns values (the destination's size) from the source.
void CopyMatrixValues(MyMatrix& destination, const MyMatrix& source);

// Reorders the roots re[k] + i im[k] (and the columns of the eigenvector
// matrices, when given) so that conjugate pairs stand side by side: the
// closest remaining pair (squared distance of one root from the other's
// conjugate) is taken first, its larger index first, as long as both roots
// are negligible (below 1e-8 of the largest magnitude) or the squared
// distance is below 1e-8 of each magnitude; the other roots follow in
// their order.
void PairConjugates(MyMatrix& re, MyMatrix& im, MyMatrix* vectorsRe = nullptr, MyMatrix* vectorsIm = nullptr);

// Cleans roots that PairConjugates has ordered. An imaginary part of at most
// `negligible` times the root's magnitude (rounding noise: Eigenvalues passes
// a few machine epsilons) becomes 0 first, so that the root counts as real.
// Then a root whose next root is its conjugate (imaginary parts of opposite
// signs, real parts closer than the imaginary part is large, close by the
// rule of PairConjugates) shares one magnitude of the real parts and one of the imaginary parts with
// it, each keeping its sign (the magnitude that is a multiple of 1e-6 when one
// is, else the one whose 10^6-fold has the larger fractional part); a complex
// root without one loses its imaginary part, unless its real part is 0 and
// the imaginary part at least 1e-14. Every complex root is thus followed by
// its conjugate, and two different real roots are never merged.
void CleanConjugatePairs(MyMatrix& re, MyMatrix& im, double negligible = 0.0);
