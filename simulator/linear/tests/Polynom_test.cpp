// Tests of the real polynomial: normal form, products, sums and the two
// forms of the zero polynomial.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "linear/Polynom.h"

namespace {

std::vector<double> Coefs(const Polynom& p) {
    const MyArray<double>* c = p.GetCoefficients();
    return std::vector<double>(c->GetData(), c->GetData() + c->GetCount());
}

Polynom Make(std::vector<double> values) {
    Polynom p(-1);
    MyArray<double> array;
    for (double v : values) array.Add(v);
    p.SetCoefficients(array);
    return p;
}

TEST(Polynom, ConstructionAndOrder) {
    EXPECT_EQ(Coefs(Polynom(0)), (std::vector<double>{1}));
    EXPECT_EQ(Coefs(Polynom(2)), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(Polynom(-1).GetNrCoefs(), 0);
    Polynom p = Make({4, 5});
    p.SetOrder(3);
    EXPECT_EQ(Coefs(p), (std::vector<double>{1, 1, 1, 1}));
    p.SetOrder(0);
    EXPECT_EQ(Coefs(p), (std::vector<double>{1}));
}

TEST(Polynom, SetCoefficientsDropsLeadingZerosOnly) {
    Polynom p;
    const double v[] = {0, 0, 3, 0, 5};
    p.SetCoefficients(v, 5);
    EXPECT_EQ(Coefs(p), (std::vector<double>{3, 0, 5}));
    const double zeros[] = {0, -0.0};
    p.SetCoefficients(zeros, 2);
    EXPECT_EQ(p.GetNrCoefs(), 0);
    p.SetCoefficients(v, 0);
    EXPECT_EQ(p.GetNrCoefs(), 0);
    EXPECT_EQ(Coefs(Make({0, 2})), (std::vector<double>{2}));
    Polynom withNan = Make({NAN, 1});
    EXPECT_EQ(withNan.GetNrCoefs(), 2);  // a NaN is not zero
}

TEST(Polynom, ProductsSumsAndDifferences) {
    Polynom p = Make({1, 2});
    p.Multiply(Make({1, -1}));
    EXPECT_EQ(Coefs(p), (std::vector<double>{1, 1, -2}));
    Polynom sq = Make({1, 1});
    sq.Multiply(sq);  // the operand may be the object itself
    EXPECT_EQ(Coefs(sq), (std::vector<double>{1, 2, 1}));
    Polynom s = Make({1, 2, 3});
    s.Add(Make({1, 1}));
    EXPECT_EQ(Coefs(s), (std::vector<double>{1, 3, 4}));
    Polynom d = Make({1, 2});
    d.Subtract(Make({1, 2}));
    EXPECT_EQ(d.GetNrCoefs(), 0);
    Polynom e = Make({1, 0});
    e.Subtract(Make({1, 5}));
    EXPECT_EQ(Coefs(e), (std::vector<double>{-5}));
    Polynom empty(-1);
    Polynom f = Make({2, 3});
    f.Multiply(empty);
    EXPECT_EQ(f.GetNrCoefs(), 0);
    Polynom g(-1);
    g.Add(Make({4, 1}));
    EXPECT_EQ(Coefs(g), (std::vector<double>{4, 1}));
}

TEST(Polynom, TwoFormsOfZero) {
    Polynom p = Make({3, 4});
    p.Multiply(0.0);
    EXPECT_EQ(Coefs(p), (std::vector<double>{0}));
    Polynom copy(p);
    EXPECT_EQ(Coefs(copy), (std::vector<double>{0}));
    Polynom assigned(5);
    assigned = p;
    EXPECT_EQ(assigned.GetNrCoefs(), 0);
    Polynom scaled = Make({3, 4});
    scaled.Multiply(2.0);
    EXPECT_EQ(Coefs(scaled), (std::vector<double>{6, 8}));
    scaled.SetZero();
    EXPECT_EQ(Coefs(scaled), (std::vector<double>{0}));
    scaled.SetOne();
    EXPECT_EQ(Coefs(scaled), (std::vector<double>{1}));
}

}  // namespace
