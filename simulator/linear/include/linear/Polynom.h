// A real polynomial with its coefficients in descending powers: c[0] belongs
// to the highest power, c[N-1] is the constant term (order N - 1).
//
// A coefficient is zero when it compares equal to 0.0 (so -0.0 is zero and a
// NaN is not). Assignment, SetCoefficients, Multiply by a polynomial, Add and
// Subtract leave the leading coefficient non-zero; a polynomial whose
// coefficients are all zero then has none at all. The constructor from an
// order, SetOrder, SetOne, SetZero, Multiply by a number and the copy
// constructor do not normalise. No operation reports an error.
#pragma once

#include "foundation/MyArray.h"
#include "platform/export.h"

class VELTRA_EXPORT Polynom {
public:
    // order + 1 coefficients, each 1.0 (order -1 gives none).
    explicit Polynom(int order = 0);
    // Copies the other's coefficients as they are, leading zeros included.
    Polynom(const Polynom& other);
    ~Polynom();

    // Copies the other's coefficients, then drops leading zeros.
    Polynom& operator=(const Polynom& other);

    // Discards the coefficients, then order + 1 coefficients, each 1.0.
    void SetOrder(int order);
    // The values from the first non-zero one on (none for count <= 0 or all zeros).
    void SetCoefficients(const double* values, int count);
    // All values of the array, then leading zeros dropped.
    void SetCoefficients(const MyArray<double>& values);
    int GetNrCoefs() const;
    // The polynomial's own array: writing through it changes the polynomial.
    MyArray<double>* GetCoefficients();
    const MyArray<double>* GetCoefficients() const;

    // this = this x other (either operand may be this object).
    void Multiply(const Polynom& other);
    // Every coefficient times the factor; a factor of 0 leaves the single coefficient 0.
    void Multiply(double factor);
    // Sum and difference aligned at the constant term.
    void Add(const Polynom& other);
    void Subtract(const Polynom& other);
    void SetOne();
    void SetZero();

private:
    void RemoveLeadingZeros();
    // Replaces the coefficients by count values.
    void Replace(const double* values, int count);

    MyArray<double> coefficients;
};
