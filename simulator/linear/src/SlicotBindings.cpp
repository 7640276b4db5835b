// The calls into SLICOT: column-major copies in, row-major values out.
#include <algorithm>
#include <vector>

#include "FortranRoutines.h"
#include "LinearSystemImpl.h"

namespace linear_impl {
namespace {

// Runs two SLICOT routines on MyMatrix values. Each matrix is copied to a column-major block, the
// routine works on the copies, and the results go back only when info is 0, so a failure leaves
// the caller's matrices unchanged. The sizes are taken from the rows of a, the columns of b and
// the rows of c, and the other dimensions have to agree with them. A leading dimension is at least
// 1, even for a matrix without rows.
int LeadingDimension(const MyMatrix& m) { return std::max(1, m.rows); }

// The matrix column-major, in a block of at least one value.
std::vector<double> ColumnMajor(const MyMatrix& m) {
    int rows = std::max(0, m.rows), columns = std::max(0, m.columns);
    std::vector<double> out(std::max<size_t>(1, (size_t)LeadingDimension(m) * std::max(1, columns)), 0.0);
    for (int i = 0; i < rows; ++i) {
        // In a 2 x 3 matrix the value of row 0, column 1 moves from values[1] to out[2].
        for (int j = 0; j < columns; ++j) out[(size_t)j * LeadingDimension(m) + i] = m.values[i * m.columns + j];
    }
    return out;
}

void StoreRowMajor(MyMatrix& m, const std::vector<double>& columnMajor) {
    for (int i = 0; i < m.rows; ++i) {
        for (int j = 0; j < m.columns; ++j) m.values[i * m.columns + j] = columnMajor[(size_t)j * LeadingDimension(m) + i];
    }
}

}  // namespace

int BalanceABC(MyMatrix& a, MyMatrix& b, MyMatrix& c) {
    int n = a.rows, m = b.columns, p = c.rows;
    std::vector<double> ca = ColumnMajor(a), cb = ColumnMajor(b), cc = ColumnMajor(c);
    std::vector<double> scale(std::max(1, n));
    int lda = LeadingDimension(a), ldb = LeadingDimension(b), ldc = LeadingDimension(c), info = 0;
    double maxred = 0.0;
    // The last argument is the hidden Fortran length of the string "A". The scale factors of the
    // states are not passed on to the caller.
    tb01id_("A", &n, &m, &p, &maxred, ca.data(), &lda, cb.data(), &ldb, cc.data(), &ldc, scale.data(), &info, 1);
    if (info != 0) return info;
    StoreRowMajor(a, ca);
    StoreRowMajor(b, cb);
    StoreRowMajor(c, cc);
    return 0;
}

int BilinearTransform(char type, double alpha, double beta, MyMatrix& a, MyMatrix& b, MyMatrix& c, MyMatrix& d) {
    int n = a.rows, m = b.columns, p = c.rows;
    std::vector<double> ca = ColumnMajor(a), cb = ColumnMajor(b), cc = ColumnMajor(c), cd = ColumnMajor(d);
    int lda = LeadingDimension(a), ldb = LeadingDimension(b), ldc = LeadingDimension(c), ldd = LeadingDimension(d);
    std::vector<int> iwork(std::max(1, n));
    // The routine needs at least max(1, n) values; a larger workspace lets it work in blocks.
    int ldwork = std::max(1, n) * 64;
    std::vector<double> dwork(ldwork);
    int info = 0;
    const char kind[2] = {type, 0};
    ab04md_(kind, &n, &m, &p, &alpha, &beta, ca.data(), &lda, cb.data(), &ldb, cc.data(), &ldc, cd.data(), &ldd,
            iwork.data(), dwork.data(), &ldwork, &info, 1);
    if (info != 0) return info;
    StoreRowMajor(a, ca);
    StoreRowMajor(b, cb);
    StoreRowMajor(c, cc);
    StoreRowMajor(d, cd);
    return 0;
}

}  // namespace linear_impl
