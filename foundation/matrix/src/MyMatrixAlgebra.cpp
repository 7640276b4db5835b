// The matrix algebra: LU elimination with partial pivoting, determinant,
// inverses and the spectral norm (through LAPACK).
//
// The elimination works on the first n = min(rows, columns) rows and columns
// with the matrix's row stride, so it never leaves the block; the inverse
// and the determinant are meant for square matrices.
#include <cmath>
#include <complex>
#include <cstring>
#include <new>
#include <vector>

#include "MyMatrixImpl.h"
#include "foundation/MyMatrix.h"

extern "C" {
// LAPACK: singular value decomposition of a complex general matrix.
void zgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n, std::complex<double>* a,
             const int* lda, double* s, std::complex<double>* u, const int* ldu, std::complex<double>* vt,
             const int* ldvt, std::complex<double>* work, const int* lwork, double* rwork, int* info,
             size_t jobuLength, size_t jobvtLength);
}

namespace {

const wchar_t* const kZeroDiagonalText = L"Diagonal element is zero in substitute : no solution possible";

int SquareOrder(const MyMatrix& m) {
    if (m.rows <= 0 || m.columns <= 0) return 0;
    return m.rows < m.columns ? m.rows : m.columns;
}

// Solves L U x = P b for b = the unit vector e_i, in place in x (n doubles).
// L holds the pivots on its diagonal, U has a unit diagonal. Returns 0 when
// a zero diagonal element stopped the forward substitution (x then keeps the
// state it had at that point).
int SolveUnitColumn(const double* lu, int n, int stride, const double* permutation, int i, double* x) {
    for (int j = 0; j < n; ++j)
        x[j] = ((int)permutation[j] == i) ? 1.0 : 0.0;
    for (int k = 0; k < n; ++k) {
        const double* row = lu + (size_t)k * stride;
        double s = x[k];
        for (int l = 0; l < k; ++l)
            s -= row[l] * x[l];
        if (row[k] == 0.0) return 0;
        x[k] = s / row[k];
    }
    for (int k = n - 1; k >= 0; --k) {
        const double* row = lu + (size_t)k * stride;
        double s = x[k];
        for (int l = k + 1; l < n; ++l)
            s -= row[l] * x[l];
        x[k] = s;
    }
    return 1;
}

// The inverse of source into result (same size). Returns 0 when the source
// is singular (the message is reported; result is then the identity).
int InverseCore(const MyMatrix& source, MyMatrix& result) {
    result.SetIdentity();
    int n = SquareOrder(source);
    if (n == 0 || !source.values || !result.values) return 1;
    MyMatrix work(source, 0);
    std::vector<double> permutation(n);
    std::vector<double> x(n);
    if (!work.values) return 0;
    for (int i = 0; i < n; ++i)
        permutation[i] = i;
    double det = matrix_impl::Eliminate(work.values, n, work.columns, permutation.data());
    if (det == 0.0) {
        matrix_impl::ReportMatrixError(matrix_impl::kZeroDeterminantText);
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        if (!SolveUnitColumn(work.values, n, work.columns, permutation.data(), i, x.data()))
            matrix_impl::ReportMatrixError(kZeroDiagonalText);
        // x solves A x = e_i: it is column i of the inverse.
        for (int j = 0; j < n; ++j)
            result.values[(size_t)j * result.columns + i] = x[j];
    }
    return 1;
}

} // namespace

namespace matrix_impl {

double Eliminate(double* a, int n, int stride, double* permutation) {
    double det = 1.0;
    for (int r = 0; r < n; ++r) {
        double* rowR = a + (size_t)r * stride;
        int p = r;
        double best = std::fabs(rowR[r]);
        for (int q = r + 1; q < n; ++q) {
            double v = std::fabs(a[(size_t)q * stride + r]);
            if (v > best) {
                best = v;
                p = q;
            }
        }
        double sign = 1.0;
        if (p > r) {
            double* rowP = a + (size_t)p * stride;
            for (int k = 0; k < n; ++k) {
                double t = rowR[k];
                rowR[k] = rowP[k];
                rowP[k] = t;
            }
            if (permutation) {
                double t = permutation[r];
                permutation[r] = permutation[p];
                permutation[p] = t;
            }
            sign = -1.0;
        }
        det = det * (sign * rowR[r]);
        if (det == 0.0) return 0.0;
        double pivot = rowR[r];
        for (int k = r + 1; k < n; ++k)
            rowR[k] /= pivot;
        for (int j = r + 1; j < n; ++j) {
            double* rowJ = a + (size_t)j * stride;
            double f = rowJ[r];
            if (f == 0.0) continue;
            for (int k = r + 1; k < n; ++k)
                rowJ[k] -= rowR[k] * f;
        }
    }
    return det;
}

} // namespace matrix_impl

double MyMatrix::Determinant() const {
    int n = SquareOrder(*this);
    if (n == 0 || !values) return 1.0;
    MyMatrix work(*this, 0);
    if (!work.values) return 0.0;
    return matrix_impl::Eliminate(work.values, n, work.columns, nullptr);
}

double LUDecompose(MyMatrix& matrix, MyMatrix& permutation) {
    int n = SquareOrder(matrix);
    if (n == 0 || !matrix.values) return 1.0;
    double* perm = (permutation.values && permutation.GetElementCount() >= n) ? permutation.values : nullptr;
    return matrix_impl::Eliminate(matrix.values, n, matrix.columns, perm);
}

MyMatrix& MyMatrix::Inverse() {
    MyMatrix& result = matrix_impl::NewTemporary(rows, columns);
    if (!InverseCore(*this, result)) {
        valid = 0;
        return *this;
    }
    return result;
}

int MyMatrix::InvertInPlace() {
    MyMatrix result(rows, columns, 0);
    if (!InverseCore(*this, result)) {
        valid = 0;
        return 0;
    }
    CopyValues(result);
    return 1;
}

int MyMatrix::InverseInto(double* array) {
    long long n = GetElementCount();
    if (!array || !values) return 0;
    if (n > 0) std::memcpy(array, values, sizeof(double) * (size_t)n);
    MyMatrix source(array, rows, columns, 0);
    if (InvertMatrix(*this, source, array + n) == 0.0) {
        matrix_impl::ReportMatrixError(matrix_impl::kZeroDeterminantText);
        valid = 0;
        return 0;
    }
    return 1;
}

double InvertMatrix(MyMatrix& destination, const MyMatrix& source, double* work) {
    int r = source.rows, c = source.columns;
    if (r <= 0 || c <= 0 || !source.values || !work) return (r <= 0) ? 1.0 : 0.0;
    size_t n = (size_t)r * c;
    double* lu = work;
    double* permutation = lu + n;
    double* solution = permutation + r;
    double* x = solution + n;
    for (int i = 0; i < r; ++i)
        permutation[i] = i;
    std::memset(solution, 0, sizeof(double) * n);
    for (int i = 0; i < r && i < c; ++i)
        solution[(size_t)i * c + i] = 1.0;
    std::memcpy(lu, source.values, sizeof(double) * n);

    int order = SquareOrder(source);
    double det = matrix_impl::Eliminate(lu, order, c, permutation);
    if (det == 0.0) return 0.0;
    for (int i = 0; i < order; ++i) {
        // A zero diagonal element leaves x as it stands (no message here).
        SolveUnitColumn(lu, order, c, permutation, i, x);
        std::memcpy(solution + (size_t)i * c, x, sizeof(double) * order);
    }
    if (destination.values) {
        for (int i = 0; i < destination.rows && i < c; ++i)
            for (int j = 0; j < destination.columns && j < r; ++j)
                destination.values[(size_t)i * destination.columns + j] = solution[(size_t)j * c + i];
    }
    return det;
}

double MyMatrix::SpectralNorm() const {
    int count = GetElementCount();
    if (count == 0 || !values) return 0.0;
    // Row-major values read column-major are the columns x rows transpose,
    // which has the same singular values.
    int m = columns, n = rows;
    int small = m < n ? m : n;
    int large = m < n ? n : m;
    std::vector<std::complex<double>> a;
    std::vector<std::complex<double>> work;
    std::vector<double> rwork, s;
    try {
        a.assign(values, values + count);
        work.resize((size_t)large + 8 * (size_t)small);
        rwork.resize(5 * (size_t)small);
        s.resize(small);
    } catch (const std::bad_alloc&) {
        return 0.0;
    }
    int lda = m, ldu = 1, ldvt = 1, lwork = (int)work.size(), info = 0;
    std::complex<double> u[1], vt[1];
    zgesvd_("N", "N", &m, &n, a.data(), &lda, s.data(), u, &ldu, vt, &ldvt, work.data(), &lwork, rwork.data(),
            &info, 1, 1);
    if (info != 0) return 0.0;
    return s[0];
}
