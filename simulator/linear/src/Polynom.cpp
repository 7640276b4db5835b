// The real polynomial of the linear-system mathematics.
#include "linear/Polynom.h"

#include <algorithm>
#include <vector>

// Coefficients run from the highest power down to the constant, and the arithmetic strips leading
// zeros so that the first entry is the true leading one. Sums line the lists up at the constant
// term, products convolve them, and both build the result in a separate buffer that Replace copies
// in. The zero polynomial has two forms, an empty list or a single 0, and callers must accept
// both.
Polynom::Polynom(int order) { SetOrder(order); }

Polynom::Polynom(const Polynom& other) { coefficients.AppendArray(other.coefficients); }

Polynom::~Polynom() = default;

Polynom& Polynom::operator=(const Polynom& other) {
    // Without this test the source would be emptied before it is copied. Assignment also strips
    // leading zeros, which the copy constructor does not.
    if (this == &other) {
        RemoveLeadingZeros();
        return *this;
    }
    coefficients.RemoveAll();
    coefficients.AppendArray(other.coefficients);
    RemoveLeadingZeros();
    return *this;
}

// The values must not point into this polynomial's own list, which is emptied before they are
// read.
void Polynom::Replace(const double* values, int count) {
    coefficients.RemoveAll();
    if (count > 0) coefficients.EnsureCapacity(count);
    for (int i = 0; i < count; ++i) coefficients.Add(values[i]);
}

void Polynom::SetOrder(int order) {
    coefficients.RemoveAll();
    // Gives order + 1 ones; an order of -1 leaves the list empty.
    for (int i = 0; i <= order; ++i) coefficients.Add(1.0);
}

void Polynom::SetCoefficients(const double* values, int count) {
    int first = 0;
    while (first < count && values[first] == 0.0) ++first;
    // Input of zeros only ends up as an empty list.
    Replace(values + first, count > first ? count - first : 0);
}

void Polynom::SetCoefficients(const MyArray<double>& values) {
    Replace(values.GetData(), values.GetCount());
    RemoveLeadingZeros();
}

int Polynom::GetNrCoefs() const { return coefficients.GetCount(); }

MyArray<double>* Polynom::GetCoefficients() { return &coefficients; }

const MyArray<double>* Polynom::GetCoefficients() const { return &coefficients; }

void Polynom::Multiply(const Polynom& other) {
    int n = coefficients.GetCount(), m = other.coefficients.GetCount();
    if (n == 0 || m == 0) {
        coefficients.RemoveAll();
        return;
    }
    std::vector<double> r((size_t)n + m - 1, 0.0);
    for (int i = 0; i < n; ++i) {
        // The index sum pairs equal powers: 1, 1 times 1, 2 gives 1, 3, 2.
        for (int j = 0; j < m; ++j) r[i + j] = coefficients[i] * other.coefficients[j] + r[i + j];
    }
    Replace(r.data(), (int)r.size());
    RemoveLeadingZeros();
}

void Polynom::Multiply(double factor) {
    // Yields a single 0 rather than a list of zeros that keeps the old length.
    if (factor == 0.0) {
        SetZero();
        return;
    }
    for (int i = 0; i < coefficients.GetCount(); ++i) coefficients[i] *= factor;
}

void Polynom::Add(const Polynom& other) {
    int n = coefficients.GetCount(), m = other.coefficients.GetCount(), l = std::max(n, m);
    std::vector<double> r(l, 0.0);
    // The offset l - n aligns the constant terms: 1, 2 plus 5 gives 1, 7.
    for (int i = 0; i < n; ++i) r[l - n + i] += coefficients[i];
    for (int j = 0; j < m; ++j) r[l - m + j] += other.coefficients[j];
    Replace(r.data(), l);
    RemoveLeadingZeros();
}

void Polynom::Subtract(const Polynom& other) {
    int n = coefficients.GetCount(), m = other.coefficients.GetCount(), l = std::max(n, m);
    std::vector<double> r(l, 0.0);
    for (int i = 0; i < n; ++i) r[l - n + i] += coefficients[i];
    for (int j = 0; j < m; ++j) r[l - m + j] -= other.coefficients[j];
    Replace(r.data(), l);
    // Equal leading terms cancel and the order drops; subtracting an equal polynomial leaves an
    // empty list.
    RemoveLeadingZeros();
}

void Polynom::SetOne() {
    coefficients.RemoveAll();
    coefficients.Add(1.0);
}

void Polynom::SetZero() {
    coefficients.RemoveAll();
    coefficients.Add(0.0);
}

void Polynom::RemoveLeadingZeros() {
    int n = coefficients.GetCount();
    int k = 0;
    while (k < n && coefficients[k] == 0.0) ++k;
    if (k == 0) return;
    // The copy is needed because Replace empties the list it would otherwise read from.
    std::vector<double> rest(coefficients.GetData() + k, coefficients.GetData() + n);
    Replace(rest.data(), (int)rest.size());
}
