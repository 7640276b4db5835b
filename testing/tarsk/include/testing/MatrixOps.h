// The matrix arithmetic of the test-only evaluators of model equations (the
// evaluator of model text and the one of equation trees), for any row-by-row
// matrix type M with `rows`, `columns`, `values`, a constructor M(rows,
// columns, values) that pads with zeros and element access m(r, c). A size
// that does not fit, a singular matrix or a failed library call throws
// MatrixError; the evaluators add where it happened.
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct MatrixError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace matrix_ops {

template <class M> std::string SizeText(const M& m) { return std::to_string(m.rows) + "x" + std::to_string(m.columns); }

template <class M> bool IsScalar(const M& m) { return m.rows == 1 && m.columns == 1 && m.values.size() == 1; }

template <class M> void ExpectSize(const M& m, int rows, int columns, const char* what) {
    if (m.rows != rows || m.columns != columns)
        throw MatrixError(std::string(what) + " of " + SizeText(m) + ", not " + std::to_string(rows) + "x" +
                          std::to_string(columns));
}

template <class M> M Map(M a, double (*f)(double)) {
    for (double& v : a.values) v = f(v);
    return a;
}

// a op b element by element, a scalar operand taken for every element.
template <class M, class Op> M Elementwise(const M& a, const M& b, Op op, const std::string& what) {
    if (IsScalar(a) && !IsScalar(b)) {
        M out = b;
        for (double& v : out.values) v = op(a.values[0], v);
        return out;
    }
    if (IsScalar(b)) {
        M out = a;
        for (double& v : out.values) v = op(v, b.values[0]);
        return out;
    }
    if (a.rows != b.rows || a.columns != b.columns)
        throw MatrixError("sizes " + SizeText(a) + " and " + SizeText(b) + " do not fit in " + what);
    M out = a;
    for (size_t i = 0; i < out.values.size(); ++i) out.values[i] = op(a.values[i], b.values[i]);
    return out;
}

// The matrix product; with a scalar operand, every element times it.
template <class M> M Product(const M& a, const M& b) {
    if (IsScalar(a) || IsScalar(b)) return Elementwise(a, b, [](double x, double y) { return x * y; }, "*");
    if (a.columns != b.rows) throw MatrixError("sizes " + SizeText(a) + " and " + SizeText(b) + " do not multiply");
    M out(a.rows, b.columns);
    for (int i = 0; i < a.rows; ++i)
        for (int j = 0; j < b.columns; ++j) {
            double sum = 0;
            for (int k = 0; k < a.columns; ++k) sum += a(i, k) * b(k, j);
            out(i, j) = sum;
        }
    return out;
}

template <class M> M Transposed(const M& a) {
    M out(a.columns, a.rows);
    for (int i = 0; i < a.rows; ++i)
        for (int j = 0; j < a.columns; ++j) out(j, i) = a(i, j);
    return out;
}

template <class M> M Skew(const M& v) {
    if (v.values.size() != 3) throw MatrixError("skew of " + SizeText(v));
    const double x = v.values[0], y = v.values[1], z = v.values[2];
    return M(3, 3, {0, -z, y, z, 0, -x, -y, x, 0});
}

template <class M> M Homogeneous(const M& r, const M& p) {
    ExpectSize(r, 3, 3, "homogeneous");
    if (p.values.size() != 3) throw MatrixError("homogeneous with a translation of " + SizeText(p));
    M h(4, 4);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) h(i, j) = r(i, j);
        h(i, 3) = p.values[static_cast<size_t>(i)];
    }
    h(3, 3) = 1;
    return h;
}

template <class M> M RotationOf(const M& h) {
    ExpectSize(h, 4, 4, "rotation");
    M r(3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r(i, j) = h(i, j);
    return r;
}

template <class M> M TranslationOf(const M& h) {
    ExpectSize(h, 4, 4, "translation");
    return M(3, 1, {h(0, 3), h(1, 3), h(2, 3)});
}

// [R 0; skew(p) R, R] for twists (rotation; translation).
template <class M> M Adjoint(const M& r, const M& p) {
    ExpectSize(r, 3, 3, "Adjoint");
    const M sr = Product(Skew(p), r);
    M a(6, 6);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            a(i, j) = r(i, j);
            a(i + 3, j + 3) = r(i, j);
            a(i + 3, j) = sr(i, j);
        }
    return a;
}

// The twist's cross product [skew(w) 0; skew(u) skew(w)] for a twist (w; u).
template <class M> M TwistCross(const M& t) {
    if (t.values.size() != 6) throw MatrixError("adjoint of " + SizeText(t));
    const M w = Skew(M(3, 1, {t.values[0], t.values[1], t.values[2]}));
    const M u = Skew(M(3, 1, {t.values[3], t.values[4], t.values[5]}));
    M a(6, 6);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            a(i, j) = w(i, j);
            a(i + 3, j + 3) = w(i, j);
            a(i + 3, j) = u(i, j);
        }
    return a;
}

// x with a x = b, by Gaussian elimination with partial pivoting.
template <class M> M Solve(M a, M b) {
    if (a.rows != a.columns || b.rows != a.rows)
        throw MatrixError("solve of " + SizeText(a) + " and " + SizeText(b));
    const int n = a.rows;
    for (int k = 0; k < n; ++k) {
        int pivot = k;
        for (int i = k + 1; i < n; ++i)
            if (std::fabs(a(i, k)) > std::fabs(a(pivot, k))) pivot = i;
        if (a(pivot, k) == 0.0) throw MatrixError("a singular matrix");
        for (int j = 0; j < n; ++j) std::swap(a(k, j), a(pivot, j));
        for (int j = 0; j < b.columns; ++j) std::swap(b(k, j), b(pivot, j));
        for (int i = k + 1; i < n; ++i) {
            const double f = a(i, k) / a(k, k);
            for (int j = k; j < n; ++j) a(i, j) -= f * a(k, j);
            for (int j = 0; j < b.columns; ++j) b(i, j) -= f * b(k, j);
        }
    }
    for (int k = n - 1; k >= 0; --k)
        for (int j = 0; j < b.columns; ++j) {
            double sum = b(k, j);
            for (int i = k + 1; i < n; ++i) sum -= a(k, i) * b(i, j);
            b(k, j) = sum / a(k, k);
        }
    return b;
}

template <class M> M Identity(int n) {
    if (n < 1 || n > 10000) throw MatrixError("eye of " + std::to_string(n));
    M out(n, n);
    for (int i = 0; i < n; ++i) out(i, i) = 1;
    return out;
}

template <class M> M InverseH(const M& h) {
    ExpectSize(h, 4, 4, "inverseH");
    const M rt = Transposed(RotationOf(h));
    M p = Product(rt, TranslationOf(h));
    for (double& v : p.values) v = -v;
    return Homogeneous(rt, p);
}

// One function of the built rotation library Eskarot.so (loaded by its full
// path beside the running program): the values it takes and the size of
// what it gives.
struct RotationFunction {
    const char* name;
    int inputs;
    int rows;
    int columns;
};

// The function named; throws for a library other than "Eskarot.dll" or a
// function it does not have.
const RotationFunction& FindRotationFunction(const std::string& library, const std::string& function);
// Calls it on `inputs` values into out (rows x columns of them).
void CallRotationFunction(const RotationFunction& function, double* in, double* out);

// dll ('Eskarot.dll', 'function', argument).
template <class M> M RotationLibraryCall(const std::string& library, const std::string& function, M argument) {
    const RotationFunction& entry = FindRotationFunction(library, function);
    if (static_cast<int>(argument.values.size()) != entry.inputs)
        throw MatrixError(function + " takes " + std::to_string(entry.inputs) + " values, given " + SizeText(argument));
    M out(entry.rows, entry.columns);
    CallRotationFunction(entry, argument.values.data(), out.values.data());
    return out;
}

}  // namespace matrix_ops
}  // namespace testing_support
