// The linear system's data: construction, the setters with their derivation
// chains, the getters and the copy.
#include "linear/LinearSystem.h"

#include <cmath>

#include "LinearSystemImpl.h"

using linear_impl::NewCopy;
using linear_impl::NewMatrix;
using linear_impl::ShowMessage;
using linear_impl::kNoMatrices;
using linear_impl::kNoTransferFunction;
using linear_impl::kIncorrectTransferFunction;
using linear_impl::kUnpairedRoots;
using linear_impl::kZerosPolesFailed;

namespace {

const wchar_t* const kBadTransferPolynoms = L"Error in transfer function polynoms";

// Whether every complex root is directly followed by its conjugate (within
// a relative tolerance of 1e-9).
bool RootsArePaired(const double* re, const double* im, int count) {
    // The walk takes roots one at a time but consumes a complex pair in one go. Imaginary parts
    // {0, 2, -2} pass: index 0 is real, index 1 matches index 2. {2, 0, -2} fails, because the
    // partner has to be the direct neighbour.
    for (int i = 0; i < count; ++i) {
        if (im[i] == 0.0) continue;
        // The bound is tested first, so a complex root in last place fails without reading past
        // the arrays.
        if (i + 1 >= count || !linear_impl::IsConjugate(re[i], im[i], re[i + 1], im[i + 1])) return false;
        // Skips the partner just matched; otherwise it would be taken as the start of a new pair
        // and compared with the root after it.
        ++i;
    }
    return true;
}

bool ListIsFinite(const MyArray<Complex*>& roots) {
    for (int i = 0; i < roots.GetCount(); ++i) {
        if (!std::isfinite(roots[i]->re) || !std::isfinite(roots[i]->im)) return false;
    }
    return true;
}

// Splits the list into separate real and imaginary arrays, the form RootsArePaired reads. An empty
// list counts as paired.
bool ListIsPaired(const MyArray<Complex*>& roots) {
    int n = roots.GetCount();
    std::vector<double> re(n), im(n);
    for (int i = 0; i < n; ++i) {
        re[i] = roots[i]->re;
        im[i] = roots[i]->im;
    }
    return RootsArePaired(re.data(), im.data(), n);
}

// A matrix that has not been set counts as having no elements.
int ValueCount(const MyMatrix* m) { return m ? m->GetElementCount() : 0; }

// With a count of zero or less the result is true and the pointer is not read.
bool AllFinite(const double* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(values[i])) return false;
    }
    return true;
}

bool AllFinite(const MyMatrix& m) { return AllFinite(m.values, m.GetElementCount()); }

}  // namespace

LinearSystem::LinearSystem() = default;

// ClearRepresentations leaves continuousEquivalent alone, so it is deleted separately here.
LinearSystem::~LinearSystem() {
    ClearRepresentations();
    delete continuousEquivalent;
}

void LinearSystem::DeleteRoots() {
    zeros.DeleteAll();
    poles.DeleteAll();
}

// Returns the system to having no matrices, polynomials or roots. The pointers are set to null
// after deletion because the getters test them to see whether data exist, and because a second
// call must not delete twice. Gain, tolerance and sample time are kept.
void LinearSystem::ClearRepresentations() {
    for (MyMatrix** m : {&matrixA, &matrixB, &matrixC, &matrixD, &numerator, &denominator}) {
        delete *m;
        *m = nullptr;
    }
    DeleteRoots();
    stateOrder = 0;
    transferOrder = 0;
    poleCount = 0;
}

// Takes ownership of the four matrices and overwrites the member pointers without deleting what
// they held, so callers run ClearRepresentations first. The matrix a must not be null. Zeros and
// poles are derived from the matrices, then the transfer function from those roots and the member
// gain. A failing step returns 0 at once and leaves the new matrices in place.
int LinearSystem::SetABCDMatrices(MyMatrix* a, MyMatrix* b, MyMatrix* c, MyMatrix* d) {
    matrixA = a;
    matrixB = b;
    matrixC = c;
    matrixD = d;
    stateOrder = a->rows;
    if (!StateSpaceToZerosPoles()) return 0;
    if (!ZerosPolesToTransfer(gain, 0)) return 0;
    return BuildContinuousEquivalent();
}

// The arrays hold n*n, n*m, p*n and p*m values. An array whose product is zero is never read, so
// it may be null. The arrays must not be the storage of this system's own matrices, which is freed
// before the values are copied.
int LinearSystem::SetABCD(const double* a, const double* b, const double* c, const double* d, int n, int m, int p,
                          int) {
    if (n < 0 || m < 0 || p < 0) return 0;
    // A value that is not a finite number has no zeros and poles; the system
    // stays as it was.
    if ((n * n > 0 && !AllFinite(a, n * n)) || (n * m > 0 && !AllFinite(b, n * m)) ||
        (p * n > 0 && !AllFinite(c, p * n)) || (p * m > 0 && !AllFinite(d, p * m))) {
        ShowMessage(kZerosPolesFailed);
        return 0;
    }
    ClearRepresentations();
    MyMatrix* ma = NewMatrix(n, n);
    MyMatrix* mb = NewMatrix(n, m);
    MyMatrix* mc = NewMatrix(p, n);
    MyMatrix* md = NewMatrix(p, m);
    if (n * n > 0) ma->SetValues(a);
    if (n * m > 0) mb->SetValues(b);
    if (p * n > 0) mc->SetValues(c);
    if (p * m > 0) md->SetValues(d);
    return SetABCDMatrices(ma, mb, mc, md);
}

int LinearSystem::SetABCD(const MyMatrix& a, const MyMatrix& b, const MyMatrix& c, const MyMatrix& d, int) {
    if (!AllFinite(a) || !AllFinite(b) || !AllFinite(c) || !AllFinite(d)) {
        ShowMessage(kZerosPolesFailed);
        return 0;
    }
    // The arguments may be this system's own matrices: copy before clearing.
    MyMatrix* ma = NewCopy(a);
    MyMatrix* mb = NewCopy(b);
    MyMatrix* mc = NewCopy(c);
    MyMatrix* md = NewCopy(d);
    ClearRepresentations();
    return SetABCDMatrices(ma, mb, mc, md);
}

// Both arrays hold order + 1 coefficients, so order 2 means three values each. The chain runs from
// the polynomials to the state space and from there to the zeros and poles. The checks come before
// the clearing, so rejected coefficients leave the system unchanged, while a later failure does
// not bring the old data back.
int LinearSystem::SetTransferPolynoms(const double* num, const double* den, int order, int) {
    int length = order + 1 > 0 ? order + 1 : 0;
    if (length > 0 && (!AllFinite(num, length) || !AllFinite(den, length))) {
        ShowMessage(kIncorrectTransferFunction);
        return 0;
    }
    ClearRepresentations();
    numerator = NewMatrix(length, 1);
    denominator = NewMatrix(length, 1);
    if (length > 0) {
        numerator->SetValues(num);
        denominator->SetValues(den);
    }
    transferOrder = order;
    if (!TransferToStateSpace()) return 0;
    if (!StateSpaceToZerosPoles()) return 0;
    return BuildContinuousEquivalent();
}

// Brings both polynomials to the longer length by padding with zeros at the front. A numerator {5}
// with a denominator {1, 2, 3} becomes {0, 0, 5} and is passed on with order 2.
int LinearSystem::SetTransferPolynoms(const Polynom& num, const Polynom& den, int flag) {
    int nn = num.GetNrCoefs(), nd = den.GetNrCoefs();
    int length = nn > nd ? nn : nd;
    // Two polynomials without coefficients become a single zero each, which gives order 0 instead
    // of -1.
    if (length == 0) length = 1;
    std::vector<double> n(length, 0.0), d(length, 0.0);
    // The offset length - nn aligns the last coefficients: with length 3 and nn 1, the only value
    // lands at index 2.
    for (int i = 0; i < nn; ++i) n[length - nn + i] = (*num.GetCoefficients())[i];
    for (int i = 0; i < nd; ++i) d[length - nd + i] = (*den.GetCoefficients())[i];
    return SetTransferPolynoms(n.data(), d.data(), length - 1, flag);
}

// Both checks precede any change, so rejected roots leave the system as it was. Here the roots are
// the starting point: the transfer function is derived from them, then the state space from the
// transfer function.
int LinearSystem::SetZerosPoles(const MyArray<Complex*>& newZeros, const MyArray<Complex*>& newPoles,
                                double gainValue, int gainKind, int) {
    if (!std::isfinite(gainValue) || !ListIsFinite(newZeros) || !ListIsFinite(newPoles)) {
        ShowMessage(kIncorrectTransferFunction);
        return 0;
    }
    if (!ListIsPaired(newZeros) || !ListIsPaired(newPoles)) {
        ShowMessage(kUnpairedRoots);
        return 0;
    }
    // Copy first: the lists may be this system's own.
    std::vector<Complex> z, p;
    for (int i = 0; i < newZeros.GetCount(); ++i) z.push_back(*newZeros[i]);
    for (int i = 0; i < newPoles.GetCount(); ++i) p.push_back(*newPoles[i]);
    // Only the roots are deleted here, so the earlier matrices and polynomials still exist when
    // ZerosPolesToTransfer starts.
    DeleteRoots();
    for (const Complex& root : z) zeros.Add(new Complex(root));
    for (const Complex& root : p) poles.Add(new Complex(root));
    poleCount = poles.GetCount();
    if (!ZerosPolesToTransfer(gainValue, gainKind)) return 0;
    if (!TransferToStateSpace()) return 0;
    return BuildContinuousEquivalent();
}

// One count serves both lists, so there are as many zeros as poles. The temporary lists can go at
// the end because the called overload stores its own copies of the roots.
int LinearSystem::SetZerosPoles(const double* zeroRe, const double* zeroIm, const double* poleRe,
                                const double* poleIm, int count, double gainValue, int gainKind, int flag) {
    MyDeepDeleteArray<Complex*> z, p;
    for (int i = 0; i < count; ++i) {
        z.Add(new Complex(zeroRe[i], zeroIm[i]));
        p.Add(new Complex(poleRe[i], poleIm[i]));
    }
    return SetZerosPoles(z, p, gainValue, gainKind, flag);
}

int LinearSystem::GetABCD(double* a, int aCapacity, double* b, int bCapacity, double* c, int cCapacity, double* d,
                          int dCapacity) const {
    if (!matrixA || !matrixB || !matrixC || !matrixD) {
        ShowMessage(kNoMatrices);
        return 0;
    }
    const MyMatrix* source[] = {matrixA, matrixB, matrixC, matrixD};
    double* target[] = {a, b, c, d};
    const int capacity[] = {aCapacity, bCapacity, cCapacity, dCapacity};
    // All four sizes are checked before the first value is written, so a buffer that is too small
    // leaves every output untouched. A null target is accepted only for an empty matrix.
    for (int k = 0; k < 4; ++k) {
        int count = source[k]->GetElementCount();
        if (count > capacity[k] || (count > 0 && !target[k])) return 0;
    }
    for (int k = 0; k < 4; ++k) {
        int count = source[k]->GetElementCount();
        for (int i = 0; i < count; ++i) target[k][i] = source[k]->values[i];
    }
    return 1;
}

// The vectors are resized to fit, so no capacities are needed. When a matrix is absent they keep
// their earlier contents.
int LinearSystem::GetABCD(std::vector<double>& a, std::vector<double>& b, std::vector<double>& c,
                          std::vector<double>& d) const {
    if (!matrixA || !matrixB || !matrixC || !matrixD) {
        ShowMessage(kNoMatrices);
        return 0;
    }
    a.assign(matrixA->values, matrixA->values + matrixA->GetElementCount());
    b.assign(matrixB->values, matrixB->values + matrixB->GetElementCount());
    c.assign(matrixC->values, matrixC->values + matrixC->GetElementCount());
    d.assign(matrixD->values, matrixD->values + matrixD->GetElementCount());
    return 1;
}

int LinearSystem::GetTransferPolynoms(double* num, double* den, int capacity) const {
    if (!numerator || !denominator) {
        ShowMessage(kNoTransferFunction);
        return 0;
    }
    if (transferOrder < 0) return 0;
    int length = transferOrder + 1;
    // Both polynomials must have exactly transferOrder + 1 values, since that length drives the
    // copy below.
    if (numerator->GetElementCount() != length || denominator->GetElementCount() != length) {
        ShowMessage(kBadTransferPolynoms);
        return 0;
    }
    if (capacity < length || !num || !den) return 0;
    for (int i = 0; i < length; ++i) {
        num[i] = numerator->values[i];
        den[i] = denominator->values[i];
    }
    return 1;
}

// Sizes the vectors from transferOrder and lets the array overload do the checks. A negative order
// gives length 0, and that overload then returns 0. On failure the vectors are emptied so that the
// zero filling is not taken for coefficients.
int LinearSystem::GetTransferPolynoms(std::vector<double>& num, std::vector<double>& den) const {
    int length = transferOrder + 1 > 0 ? transferOrder + 1 : 0;
    num.assign(length, 0.0);
    den.assign(length, 0.0);
    if (GetTransferPolynoms(num.data(), den.data(), length)) return 1;
    num.clear();
    den.clear();
    return 0;
}

// Each root takes two neighbouring values, real part then imaginary part. Capacities count
// doubles, not roots: three poles need a poleCapacity of at least 6. With no roots, null buffers
// are accepted and the result is 1.
int LinearSystem::GetZerosPoles(double* zeroPairs, int zeroCapacity, double* polePairs, int poleCapacity) const {
    int nz = zeros.GetCount(), np = poles.GetCount();
    if (2 * nz > zeroCapacity || 2 * np > poleCapacity) return 0;
    if ((nz > 0 && !zeroPairs) || (np > 0 && !polePairs)) return 0;
    for (int i = 0; i < nz; ++i) {
        zeroPairs[2 * i] = zeros[i]->re;
        zeroPairs[2 * i + 1] = zeros[i]->im;
    }
    for (int i = 0; i < np; ++i) {
        polePairs[2 * i] = poles[i]->re;
        polePairs[2 * i + 1] = poles[i]->im;
    }
    return 1;
}

// Returns the roots by value, so the result stays valid after this system is changed or destroyed.
std::vector<Complex> LinearSystem::GetZeroList() const {
    std::vector<Complex> out;
    for (int i = 0; i < zeros.GetCount(); ++i) out.push_back(*zeros[i]);
    return out;
}

std::vector<Complex> LinearSystem::GetPoleList() const {
    std::vector<Complex> out;
    for (int i = 0; i < poles.GetCount(); ++i) out.push_back(*poles[i]);
    return out;
}

int LinearSystem::GetNrNumeratorCoefs() const { return ValueCount(numerator); }

int LinearSystem::GetNrDenominatorCoefs() const { return ValueCount(denominator); }

// Kind 0 selects the state space, 1 the transfer function and 2 the poles; other kinds give 0.
int LinearSystem::GetOrder(int kind) const {
    switch (kind) {
        case 0: return stateOrder;
        case 1: return transferOrder;
        case 2: return poleCount;
        default: return 0;
    }
}

// Reads the row count of the stored matrix itself, not stateOrder.
int LinearSystem::GetMatrixUnreducedOrder() const { return matrixA ? matrixA->rows : 0; }

void LinearSystem::Copy(const LinearSystem& source) {
    // Without this test a self-copy would delete its own source in the next step.
    if (&source == this) return;
    // Has to come before the assignments, because it also resets the three orders to zero.
    ClearRepresentations();
    stateOrder = source.stateOrder;
    transferOrder = source.transferOrder;
    poleCount = source.poleCount;
    gain = source.gain;
    tolerance = source.tolerance;
    sampleTime = source.sampleTime;
    transformMethod = source.transformMethod;
    MyMatrix* const from[] = {source.matrixA, source.matrixB, source.matrixC,
                              source.matrixD, source.numerator, source.denominator};
    MyMatrix** to[] = {&matrixA, &matrixB, &matrixC, &matrixD, &numerator, &denominator};
    // The targets are already null after the clearing, so overwriting them loses nothing. Each
    // matrix is duplicated because both systems delete their own.
    for (int k = 0; k < 6; ++k) *to[k] = from[k] ? NewCopy(*from[k]) : nullptr;
    for (int i = 0; i < source.zeros.GetCount(); ++i) zeros.Add(new Complex(*source.zeros[i]));
    for (int i = 0; i < source.poles.GetCount(); ++i) poles.Add(new Complex(*source.poles[i]));
}
