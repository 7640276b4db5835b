// The shared contact-frame arithmetic.
#include "bramwick/ContactFrames.h"

#include "foundation/HomogeneousMatrix.h"

namespace bramwick {

void WriteContactFrame(MyMatrix& c, const double x[3], const double y[3], const double n[3], const double p[3]) {
    for (int i = 0; i < 3; ++i) {
        c.SetAt(x[i], i, 0);
        c.SetAt(y[i], i, 1);
        c.SetAt(n[i], i, 2);
        c.SetAt(p[i], i, 3);
    }
    c.SetAt(0, 3, 0);
    c.SetAt(0, 3, 1);
    c.SetAt(0, 3, 2);
    c.SetAt(1, 3, 3);
}

void AdjointOfInverse(MyMatrix& f, const MyMatrix& h) {
    MyMatrix inverse(4, 4);
    InverseH(inverse, h);
    Adjoint(f, inverse);
}

void MultiplySix(const MyMatrix& f, const double x[6], double y[6]) {
    for (int i = 0; i < 6; ++i) {
        double sum = 0;
        for (int j = 0; j < 6; ++j)
            sum += f.GetAt(i, j) * x[j];
        y[i] = sum;
    }
}

void MultiplySixTransposed(const MyMatrix& f, const double x[6], double y[6]) {
    for (int j = 0; j < 6; ++j) {
        double sum = 0;
        for (int i = 0; i < 6; ++i)
            sum += f.GetAt(i, j) * x[i];
        y[j] = sum;
    }
}

} // namespace bramwick
