// The dense matrix: construction, element access, assignment, the arithmetic
// that makes temporaries, the operations in place, and the trash can.
#include "foundation/MyMatrix.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <new>

#include "MyMatrixImpl.h"

using matrix_impl::BlockCount;
using matrix_impl::ElementCount;

namespace {

// Until another function is stored in the hook, reports end here and leave no trace.
int IgnoreMatrixMessage(int, int, const wchar_t*) {
    return 0;
}

// The matrix handed out when a temporary cannot be allocated: 0 x 0 without a
// block, so that the operations that use it do nothing. One per thread, like
// the trash can.
thread_local MyMatrix t_fallback(0, 0, 0);

long long Smaller(long long a, long long b) {
    return a < b ? a : b;
}

} // namespace

std::atomic<MatrixMessageFunction> matrixMessageHook{&IgnoreMatrixMessage};

// Each thread registers and deletes its own temporaries, so emptying the can on one thread does
// not touch references held from another.
thread_local matrixGarbage matrixTrashCan;

namespace matrix_impl {

const wchar_t* const kZeroDeterminantText = L"zero determinant in determining inverse matrix";
const wchar_t* const kNoMemoryText = L"not enough memory for the matrix";

// One extra double is allocated so that a count of 0 still yields a real block, and null therefore
// means failure. calloc hands the block out zeroed, which callers such as Resize rely on for their
// initial values.
double* AllocateBlock(long long count) {
    if (count < 0) count = 0;
    // The block must stay addressable by int indices and by size_t bytes.
    if (count > MyMatrix::kMaxElements) return nullptr;
    return static_cast<double*>(std::calloc((size_t)count + 1, sizeof(double)));
}

void FreeBlock(double* block) {
    std::free(block);
}

// The matrix is built with temporary = 0 and registered here by hand, so it enters the trash can
// once. The caller gets a reference that lasts until the can of this thread is next emptied, and
// must not delete it.
MyMatrix& NewTemporary(int rows, int columns) {
    MyMatrix* m = new (std::nothrow) MyMatrix(rows, columns, 0);
    if (!m) {
        // An earlier user may have changed the shared fallback, so it is brought back to 0 x 0
        // before it is handed out again.
        t_fallback.Resize(0, 0);
        return t_fallback;
    }
    matrixTrashCan.Add(m);
    return *m;
}

MyMatrix& NewTemporaryCopy(const MyMatrix& other) {
    MyMatrix* m = new (std::nothrow) MyMatrix(other, 0);
    if (!m) {
        t_fallback.Resize(0, 0);
        return t_fallback;
    }
    matrixTrashCan.Add(m);
    return *m;
}

void ReportMatrixError(const wchar_t* text) {
    // The hook is loaded once, so the null test and the call see the same pointer even if another
    // thread replaces it in between.
    MatrixMessageFunction hook = matrixMessageHook.load();
    if (hook) hook(-1, 1, text);
}

} // namespace matrix_impl

// ---------------------------------------------------------------------------
// The trash can

matrixGarbage::matrixGarbage() {
    SetGrowBy(10);
}

matrixGarbage::~matrixGarbage() {
    Empty();
    RemoveAll();
}

// Registering passes ownership: Empty calls delete on the pointer, so the matrix must come from
// new and be registered only once.
int matrixGarbage::Add(MyMatrix* matrix) {
    return MyArray<MyMatrix*>::Add(matrix);
}

void matrixGarbage::Empty() {
    // A destructor below may not register anything, but the count is read
    // afresh each time so the loop stays correct whatever happens.
    while (count > 0) {
        MyMatrix* m = items[count - 1];
        // The count drops before the delete, so the list no longer holds the pointer while the
        // destructor runs.
        --count;
        delete m;
    }
    SetSize(0, 10);
}

// ---------------------------------------------------------------------------
// Construction and lifetime

MyMatrix::MyMatrix() = default;

// The product is taken in long long because two int dimensions can exceed int: 50000 x 50000 is
// 2500000000. A dimension of zero or less gives an empty block, yet rows and columns keep the
// numbers passed in. A nonzero temporary hands the object to the trash can, so it must then have
// been created with new.
MyMatrix::MyMatrix(int r, int c, int temporary) : rows(r), columns(c), depth(1) {
    long long n = (r > 0 && c > 0) ? (long long)r * c : 0;
    buffer = values = matrix_impl::AllocateBlock(n);
    if (temporary) matrixTrashCan.Add(this);
}

MyMatrix::MyMatrix(const MyMatrix& other, int temporary)
    : rows(other.rows), columns(other.columns), depth(other.depth) {
    long long n = BlockCount(other);
    // A source with positive dimensions but an empty block still gives a copy of full size, filled
    // with zeros, since the memcpy below is then skipped.
    if (n == 0 && rows > 0 && columns > 0 && depth > 0) n = (long long)rows * columns * depth;
    buffer = values = matrix_impl::AllocateBlock(n);
    if (values && other.values && BlockCount(other) > 0)
        std::memcpy(values, other.values, sizeof(double) * (size_t)BlockCount(other));
    if (temporary) matrixTrashCan.Add(this);
}

// Makes a view: both matrices use one block, and ownsValues = 0 keeps the destructor from freeing
// it. Writes through either are seen by both, and the block must outlive the view.
MyMatrix::MyMatrix(const MyMatrix& other, SharedValuesTag, int temporary)
    : values(other.values), rows(other.rows), columns(other.columns), depth(other.depth),
      buffer(other.buffer), ownsValues(0) {
    if (temporary) matrixTrashCan.Add(this);
}

// Wraps an array of at least r * c doubles that stays the caller's to release, and that must
// outlive this matrix.
MyMatrix::MyMatrix(double* array, int r, int c, int temporary)
    : values(array), rows(r), columns(c), depth(1), buffer(array), ownsValues(0) {
    if (temporary) matrixTrashCan.Add(this);
}

MyMatrix::~MyMatrix() {
    if (ownsValues && buffer) matrix_impl::FreeBlock(buffer);
    values = nullptr;
    buffer = nullptr;
    rows = columns = depth = 0;
}

void MyMatrix::CopyFrom(const MyMatrix& other) {
    if (&other == this) {
        valid = 1;
        return;
    }
    long long n = BlockCount(other);
    // The new block is allocated and filled before the old one is freed. A failed allocation thus
    // leaves the matrix as it was, and a source that shares the old block is read while that block
    // still exists.
    double* block = matrix_impl::AllocateBlock(n);
    if (!block) {
        matrix_impl::ReportMatrixError(matrix_impl::kNoMemoryText);
        return;
    }
    if (n > 0) std::memcpy(block, other.values, sizeof(double) * (size_t)n);
    if (ownsValues && buffer) matrix_impl::FreeBlock(buffer);
    buffer = values = block;
    rows = other.rows;
    columns = other.columns;
    depth = other.depth;
    // A view becomes an owner here: it leaves the shared block alone and carries on with its own
    // copy.
    ownsValues = 1;
    valid = 1;
}

// The old values are dropped, not rearranged: after success every element is 0. A negative
// dimension takes the same path as a failed allocation, which reports and changes nothing.
bool MyMatrix::Resize(int r, int c) {
    double* block = r >= 0 && c >= 0 ? matrix_impl::AllocateBlock((long long)r * c) : nullptr;
    if (!block) {
        matrix_impl::ReportMatrixError(matrix_impl::kNoMemoryText);
        return false;
    }
    if (ownsValues && buffer) matrix_impl::FreeBlock(buffer);
    buffer = values = block;
    rows = r;
    columns = c;
    depth = 1;
    ownsValues = 1;
    valid = 1;
    return true;
}

// Ownership moves together with the block, so each block still has the same number of owners, and
// no element is copied.
void MyMatrix::Swap(MyMatrix& other) noexcept {
    std::swap(values, other.values);
    std::swap(rows, other.rows);
    std::swap(columns, other.columns);
    std::swap(depth, other.depth);
    std::swap(buffer, other.buffer);
    std::swap(ownsValues, other.ownsValues);
    std::swap(valid, other.valid);
}

// ---------------------------------------------------------------------------
// Element access and filling

int MyMatrix::GetElementCount() const {
    // Counts a single rows x columns layer; depth does not enter.
    if (rows <= 0 || columns <= 0) return 0;
    return rows * columns;
}

// The caller owns the array and releases it with delete[]. It has one spare element and starts
// zeroed, so a matrix without values gives zeros; null means the allocation failed. The row index
// is not checked.
double* MyMatrix::GetRow(int row) const {
    int n = columns > 0 ? columns : 0;
    double* array = new (std::nothrow) double[n + 1]();
    if (array && values && n > 0) std::memcpy(array, values + (size_t)row * columns, sizeof(double) * n);
    return array;
}

double* MyMatrix::GetColumn(int column) const {
    int n = rows > 0 ? rows : 0;
    double* array = new (std::nothrow) double[n + 1]();
    if (array) GetColumnInto(column, array);
    return array;
}

double* MyMatrix::GetColumnInto(int column, double* array) const {
    if (!values || !array) return array;
    // The array needs room for rows doubles. Consecutive elements of a column lie columns apart:
    // in a 2 x 3 matrix, column 1 is values[1] and values[4].
    for (int i = 0; i < rows; ++i)
        array[i] = values[(size_t)i * columns + column];
    return array;
}

void MyMatrix::SetColumn(const double* array, int column) {
    if (!values || !array) return;
    for (int i = 0; i < rows; ++i)
        values[(size_t)i * columns + column] = array[i];
}

void MyMatrix::SetRow(const MyMatrix& v, int row) {
    if (!values || !v.values || columns <= 0) return;
    double* target = values + (size_t)row * columns;
    long long vn = ElementCount(v);
    // A row or column vector of several elements is copied element by element, whichever way it
    // lies; anything else counts as a scalar.
    bool isVector = (v.rows == 1 || v.columns == 1) && vn > 1;
    if (isVector) {
        // The shorter length wins: a vector of 3 written to a row of 4 leaves the last element
        // unchanged.
        long long n = Smaller(columns, vn);
        for (long long j = 0; j < n; ++j)
            target[j] = v.values[j];
    } else {
        for (int j = 0; j < columns; ++j)
            target[j] = v.values[0];
    }
}

void MyMatrix::SetRowValues(const double* array, int row) {
    if (!values || !array || columns <= 0) return;
    std::memcpy(values + (size_t)row * columns, array, sizeof(double) * columns);
}

// The array carries no length, so it must hold at least as many doubles as this matrix has
// elements. A null array changes nothing.
MyMatrix& MyMatrix::SetValues(const double* array) {
    long long n = ElementCount(*this);
    if (array && n > 0) std::memcpy(values, array, sizeof(double) * (size_t)n);
    return *this;
}

void MyMatrix::CopyValues(const MyMatrix& other) {
    // Never reads beyond the other's block.
    long long n = Smaller(ElementCount(*this), BlockCount(other));
    // memmove, because wrapped arrays may start at different places in the same storage and so
    // overlap. The copy follows storage order and ignores shape: dimensions stay, and elements
    // beyond the shorter count keep their values.
    if (n > 0 && values != other.values) std::memmove(values, other.values, sizeof(double) * (size_t)n);
}

double* MyMatrix::GetElementPointer(int i) {
    if (rows == 1 || columns == 1) return values + i;
    return values;
}

double MyMatrix::GetScalar() const {
    return values ? values[0] : 0.0;
}

void MyMatrix::SwapRows(int a, int b) {
    if (a == b || columns <= 0 || !values) return;
    double* ra = values + (size_t)a * columns;
    double* rb = values + (size_t)b * columns;
    for (int j = 0; j < columns; ++j) {
        double t = ra[j];
        ra[j] = rb[j];
        rb[j] = t;
    }
}

void MyMatrix::SetIdentity() {
    SetZero();
    if (!values) return;
    // A rectangular matrix gets ones on its leading diagonal only; a 2 x 3 has two.
    for (int i = 0; i < rows && i < columns; ++i)
        values[(size_t)i * columns + i] = 1.0;
}

void MyMatrix::SetOnes() {
    const long long n = ElementCount(*this);
    if (!values) return;
    for (long long i = 0; i < n; ++i)
        values[i] = 1.0;
}

void MyMatrix::SetZero() {
    long long n = ElementCount(*this);
    for (long long i = 0; i < n; ++i)
        values[i] = 0.0;
}

// The copy must come before Empty, because other is often a temporary owned by the trash can.
// Afterwards every reference to a temporary of this thread is dead, so none may be kept across an
// assignment. The destination is not resized.
MyMatrix& MyMatrix::Assign(const MyMatrix& other) {
    CopyValues(other);
    matrixTrashCan.Empty();
    return *this;
}

void CopyMatrixValues(MyMatrix& destination, const MyMatrix& source) {
    destination.CopyValues(source);
}

// ---------------------------------------------------------------------------
// Temporaries

MyMatrix& MyMatrix::Add(const MyMatrix& other) const {
    // The result takes the size of the left operand, and working on a copy leaves both operands
    // unchanged.
    MyMatrix& result = matrix_impl::NewTemporaryCopy(*this);
    result.AddInPlace(other);
    return result;
}

MyMatrix& MyMatrix::Subtract(const MyMatrix& other) const {
    MyMatrix& result = matrix_impl::NewTemporaryCopy(*this);
    result.SubtractInPlace(other);
    return result;
}

MyMatrix& MyMatrix::Multiply(const MyMatrix& other) const {
    // If no temporary can be made, result is the 0 x 0 fallback and AssignProduct returns at once.
    MyMatrix& result = matrix_impl::NewTemporary(rows, other.columns);
    result.AssignProduct(*this, other);
    return result;
}

MyMatrix& MyMatrix::MultiplyScalar(double x) const {
    MyMatrix& result = matrix_impl::NewTemporaryCopy(*this);
    result.ScaleInPlace(x);
    return result;
}

MyMatrix& MultiplyScalarMatrix(double x, const MyMatrix& m) {
    return m.MultiplyScalar(x);
}

MyMatrix& MyMatrix::DivideScalar(double x) const {
    MyMatrix& result = matrix_impl::NewTemporaryCopy(*this);
    result.DivideInPlace(x);
    return result;
}

MyMatrix& MyMatrix::DivideScalarInt(int n) const {
    MyMatrix& result = matrix_impl::NewTemporaryCopy(*this);
    result.DivideInPlace((double)n);
    return result;
}

MyMatrix& MyMatrix::Negate() const {
    MyMatrix& result = matrix_impl::NewTemporaryCopy(*this);
    long long n = ElementCount(result);
    for (long long i = 0; i < n; ++i)
        result.values[i] = -result.values[i];
    return result;
}

MyMatrix& MyMatrix::Transpose() const {
    MyMatrix& result = matrix_impl::NewTemporary(columns, rows);
    if (!result.values || !values) return result;
    // The result has rows columns, so its stride is rows: in a 2 x 3 source, element (0, 2) moves
    // from index 2 to index 4.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            result.values[(size_t)j * rows + i] = values[(size_t)i * columns + j];
    return result;
}

// On a vector, i picks an element, returned as 1 x 1. On any other matrix it picks a row, returned
// as a column vector of columns x 1. The index is not checked.
MyMatrix& MyMatrix::Index(int i) const {
    if (rows == 1 || columns == 1) {
        MyMatrix& result = matrix_impl::NewTemporary(1, 1);
        if (result.values && values) result.values[0] = values[i];
        return result;
    }
    MyMatrix& result = matrix_impl::NewTemporary(columns, 1);
    if (result.values && values && columns > 0)
        std::memcpy(result.values, values + (size_t)i * columns, sizeof(double) * columns);
    return result;
}

// Multiplies by the inverse from the right; it is not an elementwise division. The parameter is
// not const because Inverse clears the valid flag of a singular matrix.
MyMatrix& MyMatrix::Divide(MyMatrix& other) const {
    return Multiply(other.Inverse());
}

// ---------------------------------------------------------------------------
// Operations in place

void MyMatrix::AddInPlace(const MyMatrix& other) {
    // Shapes are not compared: elements pair up in storage order and the shorter count decides.
    // With 4 elements here and 3 in other, the fourth stays as it is.
    long long n = Smaller(ElementCount(*this), BlockCount(other));
    for (long long i = 0; i < n; ++i)
        values[i] += other.values[i];
}

void MyMatrix::SubtractInPlace(const MyMatrix& other) {
    long long n = Smaller(ElementCount(*this), BlockCount(other));
    for (long long i = 0; i < n; ++i)
        values[i] -= other.values[i];
}

void MyMatrix::ScaleInPlace(double x) {
    long long n = ElementCount(*this);
    for (long long i = 0; i < n; ++i)
        values[i] *= x;
}

// There is no test for x = 0; under IEEE arithmetic the elements then become infinite or NaN, and
// nothing is reported.
void MyMatrix::DivideInPlace(double x) {
    long long n = ElementCount(*this);
    for (long long i = 0; i < n; ++i)
        values[i] /= x;
}

void MyMatrix::DivideInPlaceByInt(int n) {
    DivideInPlace((double)n);
}

void MyMatrix::MultiplyInPlace(const MyMatrix& other) {
    // The product may have another width than this matrix, so it gets its own block. CopyValues
    // then brings it back without changing the dimensions, which match when other is square.
    MyMatrix product(rows, other.columns, 0);
    product.AssignProduct(*this, other);
    CopyValues(product);
}

void MyMatrix::AssignNegated(const MyMatrix& other) {
    long long n = Smaller(ElementCount(*this), BlockCount(other));
    for (long long i = 0; i < n; ++i)
        values[i] = -other.values[i];
}

// Writes the product into the block this matrix already has; sizes that do not fit are clipped
// instead of reported.
void MyMatrix::AssignProduct(const MyMatrix& a, const MyMatrix& b) {
    if (!values || !a.values || !b.values || rows <= 0 || columns <= 0) return;
    // The inner dimension never runs past either factor.
    int inner = a.columns < b.rows ? a.columns : b.rows;
    int r = rows < a.rows ? rows : a.rows;
    int c = columns < b.columns ? columns : b.columns;
    // When a factor shares this matrix's block the product is built apart.
    bool aliased = a.values == values || b.values == values;
    MyMatrix apart(aliased ? rows : 0, aliased ? columns : 0, 0);
    double* target = aliased ? apart.values : values;
    if (!target) return;
    // Cells outside the product are cleared: a 2 x 2 product in a 3 x 3 matrix leaves row 2 and
    // column 2 at zero. Without clipping the loops write every cell, so no clearing is needed.
    if (r < rows || c < columns) std::memset(target, 0, sizeof(double) * (size_t)rows * columns);
    for (int i = 0; i < r; ++i) {
        for (int j = 0; j < c; ++j) {
            double s = 0.0;
            for (int k = 0; k < inner; ++k)
                s += a.values[(size_t)i * a.columns + k] * b.values[(size_t)k * b.columns + j];
            target[(size_t)i * columns + j] = s;
        }
    }
    if (aliased) std::memcpy(values, apart.values, sizeof(double) * (size_t)rows * columns);
}

// Turns the elements and exchanges rows and columns, so a 2 x 3 becomes a 3 x 2. Without elements
// only the dimensions are exchanged.
int MyMatrix::TransposeInPlace() {
    long long n = ElementCount(*this);
    if (n == 0) {
        int t = rows;
        rows = columns;
        columns = t;
        return 1;
    }
    double* block = matrix_impl::AllocateBlock(n);
    // Nothing has been changed yet, so a return of 0 leaves the matrix intact.
    if (!block) return 0;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            block[(size_t)j * rows + i] = values[(size_t)i * columns + j];
    // The dimensions are exchanged only now, because the loops above index with the old ones.
    int t = rows;
    rows = columns;
    columns = t;
    // An owner with a single layer can simply adopt the new block. A view must write into the
    // shared block, or the other users would not see the change; with depth above 1, writing back
    // keeps what lies behind the first layer.
    if (ownsValues && depth == 1) {
        matrix_impl::FreeBlock(buffer);
        buffer = values = block;
    } else {
        std::memcpy(values, block, sizeof(double) * (size_t)n);
        matrix_impl::FreeBlock(block);
    }
    return 1;
}

// Unlike TransposeInPlace, rows and columns stay, so only the storage order changes from row-major
// to column-major. A 2 x 3 holding 1 2 3 4 5 6 then holds 1 4 2 5 3 6 and is still 2 x 3.
int MyMatrix::TransposeSelf() {
    if (rows == 1 && columns == 1) return 1;
    long long n = ElementCount(*this);
    if (n == 0) return 1;
    double* block = matrix_impl::AllocateBlock(n);
    if (!block) return 0;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            block[i + (size_t)j * rows] = values[(size_t)i * columns + j];
    if (ownsValues && depth == 1) {
        matrix_impl::FreeBlock(buffer);
        buffer = values = block;
    } else {
        std::memcpy(values, block, sizeof(double) * (size_t)n);
        matrix_impl::FreeBlock(block);
    }
    return 1;
}

void MyMatrix::AssignColumnMajor(const MyMatrix& other) {
    if (&other == this) {
        // Writing element by element into the own block would overwrite values not yet read, so
        // this case goes through a separate block.
        TransposeSelf();
        return;
    }
    // Takes over the dimensions but not a new block: the present one must already have room for
    // other.rows * other.columns doubles.
    rows = other.rows;
    columns = other.columns;
    if (!values || !other.values) return;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            values[i + (size_t)j * rows] = other.values[(size_t)i * columns + j];
}

// The size comes from this matrix alone; other is read as columns x rows, whatever its own
// dimensions say, and must hold that many doubles. For a 2 x 3 destination, element (0, 2) is read
// from index 4.
void MyMatrix::AssignTransposed(const MyMatrix& other) {
    if (!values || !other.values || rows <= 0 || columns <= 0) return;
    if (&other == this || other.values == values) {
        // The copy has its own block, so the second call does not come back here. If its
        // allocation fails, that call returns at the null test and the matrix keeps its values.
        MyMatrix copy(other, 0);
        AssignTransposed(copy);
        return;
    }
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            values[(size_t)i * columns + j] = other.values[i + (size_t)j * rows];
}

// ---------------------------------------------------------------------------
// Reductions

double MyMatrix::Min() const {
    long long n = ElementCount(*this);
    if (n == 0) return 0.0;
    // Starting from the first element, not from 0, gives the right answer when all elements are
    // positive. An empty matrix returns 0, which looks the same as a real minimum of 0.
    double m = values[0];
    for (long long i = 1; i < n; ++i)
        if (values[i] < m) m = values[i];
    return m;
}

double MyMatrix::Max() const {
    long long n = ElementCount(*this);
    if (n == 0) return 0.0;
    // Starts from an element for the same reason as Min: for -3 and -1 the result is -1, not 0.
    double m = values[0];
    for (long long i = 1; i < n; ++i)
        if (values[i] > m) m = values[i];
    return m;
}

// The Frobenius norm. The squares are summed unscaled, so elements beyond about 1e154 in magnitude
// overflow to infinity.
double MyMatrix::Norm() const {
    long long n = ElementCount(*this);
    double s = 0.0;
    for (long long i = 0; i < n; ++i)
        s += values[i] * values[i];
    return std::sqrt(s);
}

// The largest sum of absolute values down a column (the 1-norm): rows 1 -2 and 3 4 give sums 4 and
// 6, so 6.
double MyMatrix::ColumnSumNorm() const {
    if (ElementCount(*this) == 0) return 0.0;
    double best = 0.0;
    for (int j = 0; j < columns; ++j) {
        double s = 0.0;
        for (int i = 0; i < rows; ++i)
            s += std::fabs(values[(size_t)i * columns + j]);
        // The first column is taken without a comparison, so a NaN sum there is kept and no later
        // column replaces it; a NaN in a later column fails the comparison and is passed over.
        if (j == 0 || s > best) best = s;
    }
    return best;
}

// The same along the rows (the infinity norm): rows 1 -2 and 3 4 give 3 and 7, so 7.
double MyMatrix::RowSumNorm() const {
    if (ElementCount(*this) == 0) return 0.0;
    double best = 0.0;
    for (int i = 0; i < rows; ++i) {
        double s = 0.0;
        for (int j = 0; j < columns; ++j)
            s += std::fabs(values[(size_t)i * columns + j]);
        if (i == 0 || s > best) best = s;
    }
    return best;
}

double MyMatrix::Trace() const {
    if (!values) return 0.0;
    double s = 0.0;
    // For a rectangular matrix the sum stops at the shorter side.
    for (int i = 0; i < rows && i < columns; ++i)
        s += values[(size_t)i * columns + i];
    return s;
}

int MyMatrix::AllAbsAtMost(double x) const {
    long long n = ElementCount(*this);
    // The comparison is negated so that a NaN element counts as too large; fabs(v) > x would let
    // it through. An empty matrix returns 1.
    for (long long i = 0; i < n; ++i)
        if (!(std::fabs(values[i]) <= x)) return 0;
    return 1;
}
