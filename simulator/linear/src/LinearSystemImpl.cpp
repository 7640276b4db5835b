// Internals shared by the sources of the linear systems: the message box,
// small matrix helpers, and the calls into SLICOT (column-major copies in,
// row-major values out).
#include "LinearSystemImpl.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "FortranRoutines.h"
#include "platform/msgbox.h"

namespace linear_impl {

void ShowMessage(const wchar_t* text, bool error) {
    MessageBox(nullptr, text, error ? L"Veltra Error" : L"Veltra Message", MB_OK);
}

MyMatrix* NewMatrix(int rows, int columns) { return new MyMatrix(rows, columns, 0); }

MyMatrix* NewCopy(const MyMatrix& source) { return new MyMatrix(source, 0); }

double FirstNonZero(const MyMatrix* v, bool fromEnd) {
    int n = v->GetElementCount();
    for (int k = 0; k < n; ++k) {
        double x = v->values[fromEnd ? n - 1 - k : k];
        if (x != 0.0) return x;
    }
    return 0.0;
}

bool IsConjugate(double re1, double im1, double re2, double im2) {
    double tolerance = 1e-9 * std::fmax(std::hypot(re1, im1), std::hypot(re2, im2));
    return std::fabs(re2 - re1) <= tolerance && std::fabs(im2 + im1) <= tolerance;
}

namespace {

int LeadingDimension(const MyMatrix& m) { return std::max(1, m.rows); }

// The matrix column-major, in a block of at least one value.
std::vector<double> ColumnMajor(const MyMatrix& m) {
    int rows = std::max(0, m.rows), columns = std::max(0, m.columns);
    std::vector<double> out(std::max<size_t>(1, (size_t)LeadingDimension(m) * std::max(1, columns)), 0.0);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) out[(size_t)j * LeadingDimension(m) + i] = m.values[i * m.columns + j];
    }
    return out;
}

// Whether every value is a finite number: SLICOT's balancing never ends on
// one that is not.
bool AllFinite(std::initializer_list<const MyMatrix*> matrices) {
    for (const MyMatrix* m : matrices) {
        for (int i = 0; i < m->GetElementCount(); ++i) {
            if (!std::isfinite(m->values[i])) return false;
        }
    }
    return true;
}

void StoreRowMajor(MyMatrix& m, const std::vector<double>& columnMajor) {
    for (int i = 0; i < m.rows; ++i) {
        for (int j = 0; j < m.columns; ++j) m.values[i * m.columns + j] = columnMajor[(size_t)j * LeadingDimension(m) + i];
    }
}

}  // namespace

int BalanceABC(MyMatrix& a, MyMatrix& b, MyMatrix& c) {
    if (!AllFinite({&a, &b, &c})) return kNotFinite;
    int n = a.rows, m = b.columns, p = c.rows;
    std::vector<double> ca = ColumnMajor(a), cb = ColumnMajor(b), cc = ColumnMajor(c);
    std::vector<double> scale(std::max(1, n));
    int lda = LeadingDimension(a), ldb = LeadingDimension(b), ldc = LeadingDimension(c), info = 0;
    double maxred = 0.0;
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

namespace linear_impl {

int MinimalTransfer(const MyMatrix& a, const MyMatrix& b, const MyMatrix& c, const MyMatrix& d, double tolerance,
                    std::vector<double>& numerator, std::vector<double>& denominator) {
    int n = a.rows, m = b.columns, p = c.rows;
    std::vector<double> ca = ColumnMajor(a), cb = ColumnMajor(b), cc = ColumnMajor(c), cd = ColumnMajor(d);
    bool hasD = d.GetElementCount() > 0;
    int lda = LeadingDimension(a), ldb = LeadingDimension(b), ldc = LeadingDimension(c);
    int ldd = hasD ? std::max(1, p) : 1;
    int md = n + 1;
    int ldign = std::max(1, p), ldigd = std::max(1, p);
    int pm = std::max(1, p) * std::max(1, m);
    std::vector<int> ign((size_t)ldign * std::max(1, m)), igd((size_t)ldigd * std::max(1, m));
    std::vector<double> gn((size_t)pm * md), gd((size_t)pm * md);
    std::vector<int> iwork(std::max(1, n));
    int ldwork = 2 * std::max(1, n * (n + p) + std::max(n + std::max(n, p), n * (2 * n + 5)));
    std::vector<double> dwork(ldwork);
    int info = 0;
    tb04bd_(hasD ? "D" : "Z", "I", "S", &n, &m, &p, &md, ca.data(), &lda, cb.data(), &ldb, cc.data(), &ldc,
            cd.data(), &ldd, ign.data(), &ldign, igd.data(), &ldigd, gn.data(), gd.data(), &tolerance,
            iwork.data(), dwork.data(), &ldwork, &info, 1, 1, 1);
    if (info != 0) return info;
    int order = igd[0], numOrder = ign[0];
    numerator.assign(order + 1, 0.0);
    denominator.assign(order + 1, 0.0);
    for (int k = 0; k <= numOrder && k <= order; ++k) numerator[order - k] = gn[k];
    for (int k = 0; k <= order; ++k) denominator[order - k] = gd[k];
    return 0;
}

int EvaluateTransfer(double frequencyHz, const double* denAscending, int denCount, const double* numAscending,
                     int numCount, double& re, double& im) {
    int info = 0;
    td05ad_("H", "C", &denCount, &numCount, &frequencyHz, denAscending, numAscending, &re, &im, &info, 1, 1);
    return info;
}

}  // namespace linear_impl
