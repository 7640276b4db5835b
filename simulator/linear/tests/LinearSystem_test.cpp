// Tests of the three representations of a linear system against scipy's
// numbers (stored by data/make_reference.py), the refusals, and the zeros
// and poles of a state space.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LinearTestSupport.h"
#include "ReferenceTypes.h"
#include "linear/LinearSystem.h"
#include "linear/ZerosPoles.h"

namespace {

using linear_test::ExpectConjugatesAdjacent;
using linear_test::ExpectRootSet;
using linear_test::ExpectVectorNear;
using linear_test::MessageWatch;

#include "data/reference_values.inc"

// ExpectVectorNear multiplies this by the larger of 1 and the biggest expected magnitude, so it is
// one allowance for the whole vector: against {1, 1000} each element may be off by 1e-6.
constexpr double kTolerance = 1e-9;

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only return from a void
// function. If the getter fails, the failure is recorded and whatever it left in num is returned.
std::vector<double> Num(const LinearSystem& s) {
    std::vector<double> num, den;
    EXPECT_EQ(s.GetTransferPolynoms(num, den), 1);
    return num;
}

std::vector<double> Den(const LinearSystem& s) {
    std::vector<double> num, den;
    EXPECT_EQ(s.GetTransferPolynoms(num, den), 1);
    return den;
}

// Reads the matrices back and compares them with the reference's canonical form. An ASSERT here
// leaves only this helper, so the calling test goes on to its next check.
void ExpectStateSpace(const LinearSystem& s, const SystemReference& r, const std::string& what) {
    std::vector<double> a, b, c, d;
    ASSERT_EQ(s.GetABCD(a, b, c, d), 1) << what;
    ExpectVectorNear(a, r.canonA, kTolerance, what + " A");
    ExpectVectorNear(b, r.canonB, kTolerance, what + " B");
    ExpectVectorNear(c, r.canonC, kTolerance, what + " C");
    ExpectVectorNear(d, r.canonD, kTolerance, what + " D");
    // A is stored as a flat n by n array, so n is the root of its size: 9 entries give order 3.
    // Rounding before the cast keeps a root slightly under the integer from being cut down by one.
    EXPECT_EQ(s.GetOrder(0), (int)std::lround(std::sqrt((double)r.canonA.size()))) << what;
}

// A root of multiplicity k is found only to about eps^(1/k): repeated roots
// are compared with 1e-7.
double RootTolerance(const std::vector<double>& re, const std::vector<double>& im) {
    // The roots are compared exactly, which works because they are reference values and not
    // computed ones. For a double root the error is about 1.5e-8, too much for 1e-9 but within
    // 1e-7. One repeated pair loosens the tolerance for the whole list.
    for (size_t i = 0; i < re.size(); ++i) {
        for (size_t j = i + 1; j < re.size(); ++j) {
            if (re[i] == re[j] && im[i] == im[j]) return 1e-7;
        }
    }
    return kTolerance;
}

// ExpectRootSet ignores the order of the roots, so the adjacency of conjugates needs its own
// check. That order matters because SetZerosPoles accepts a complex root only when its conjugate
// comes directly after it.
void ExpectZerosPoles(const LinearSystem& s, const SystemReference& r, const std::string& what) {
    ExpectRootSet(s.GetZeroList(), r.zeroRe, r.zeroIm, RootTolerance(r.zeroRe, r.zeroIm), what + " zeros");
    ExpectRootSet(s.GetPoleList(), r.poleRe, r.poleIm, RootTolerance(r.poleRe, r.poleIm), what + " poles");
    ExpectConjugatesAdjacent(s.GetZeroList(), what + " zeros");
    ExpectConjugatesAdjacent(s.GetPoleList(), what + " poles");
    // The tolerance is purely relative here, without the floor of 1 that the vector comparison
    // has, so a small gain is still held to nine digits.
    EXPECT_NEAR(s.GetGain(), r.gain, kTolerance * std::fabs(r.gain)) << what << " gain";
    EXPECT_EQ(s.GetOrder(2), (int)r.poleRe.size()) << what;
}

TEST(Representations, TransferFunctionGivesStateSpaceAndRoots) {
    MessageWatch watch;
    for (const SystemReference& r : kSystems) {
        LinearSystem s;
        // Both arrays hold order + 1 coefficients with the highest power first. A numerator of
        // lower degree is padded with zeros in front, as {0, 1, 2} for s + 2 over a quadratic.
        ASSERT_EQ(s.SetTransferPolynoms(r.num.data(), r.den.data(), r.order), 1) << r.name;
        EXPECT_EQ(Num(s), r.num) << r.name;  // kept as given
        EXPECT_EQ(Den(s), r.den) << r.name;
        EXPECT_EQ(s.GetOrder(1), r.order);
        ExpectStateSpace(s, r, r.name);
        ExpectZerosPoles(s, r, r.name);
    }
    // The watch was installed before the loop, so this covers every system: valid input must not
    // raise a message box at any step.
    EXPECT_TRUE(watch.Boxes().empty());
}

TEST(Representations, StateSpaceGivesTransferFunctionAndRoots) {
    MessageWatch watch;
    for (const SystemReference& r : kSystems) {
        LinearSystem s;
        int n = r.order;
        // The matrices are passed as flat arrays with their dimensions: n states, one input and
        // one output.
        ASSERT_EQ(s.SetABCD(r.ssA.data(), r.ssB.data(), r.ssC.data(), r.ssD.data(), n, 1, 1), 1) << r.name;
        // A transfer function derived from matrices carries rounding, so it is compared within a
        // tolerance, while coefficients that were set directly must come back exactly.
        ExpectVectorNear(Num(s), r.ssNum, kTolerance, std::string(r.name) + " numerator");
        ExpectVectorNear(Den(s), r.ssDen, kTolerance, std::string(r.name) + " denominator");
        ExpectZerosPoles(s, r, r.name);
        std::vector<double> a, b, c, d;
        ASSERT_EQ(s.GetABCD(a, b, c, d), 1);
        EXPECT_EQ(a, r.ssA);  // the given state space stays the master
        EXPECT_EQ(c, r.ssC);
    }
    EXPECT_TRUE(watch.Boxes().empty());
}

TEST(Representations, ZerosPolesGiveTransferFunctionAndStateSpace) {
    MessageWatch watch;
    for (const SystemReference& r : kSystems) {
        MyDeepDeleteArray<Complex*> zeros, poles;
        for (size_t i = 0; i < r.zeroRe.size(); ++i) zeros.Add(new Complex(r.zeroRe[i], r.zeroIm[i]));
        for (size_t i = 0; i < r.poleRe.size(); ++i) poles.Add(new Complex(r.poleRe[i], r.poleIm[i]));
        LinearSystem s;
        // The last argument 0 makes r.gain a root-locus gain, the factor in front of the product
        // of (s - zero) over the product of (s - pole).
        ASSERT_EQ(s.SetZerosPoles(zeros, poles, r.gain, 0), 1) << r.name;
        ExpectVectorNear(Num(s), r.zpkNum, kTolerance, std::string(r.name) + " numerator");
        ExpectVectorNear(Den(s), r.zpkDen, kTolerance, std::string(r.name) + " denominator");
        EXPECT_EQ(s.GetNrZeros(), (int)r.zeroRe.size());
        EXPECT_EQ(s.GetOrder(2), (int)r.poleRe.size());
        // The state space is the canonical form of the monic-denominator
        // transfer function, which equals the reference's up to scaling of
        // the input by the denominator's leading coefficient.
        LinearSystem fromTransfer;
        std::vector<double> num = Num(s), den = Den(s);
        // Passing r.order here requires that the expanded numerator and denominator both hold
        // order + 1 entries, so the numerator must come back padded in front when there are fewer
        // zeros than poles.
        ASSERT_EQ(fromTransfer.SetTransferPolynoms(num.data(), den.data(), r.order), 1);
        std::vector<double> a, b, c, d, a2, b2, c2, d2;
        ASSERT_EQ(s.GetABCD(a, b, c, d), 1);
        ASSERT_EQ(fromTransfer.GetABCD(a2, b2, c2, d2), 1);
        ExpectVectorNear(a, r.canonA, kTolerance, std::string(r.name) + " A");
        // Exact equality is right here because both systems form their matrices from identical
        // coefficients. A is checked against the reference instead, since scaling the input leaves
        // it unchanged.
        EXPECT_EQ(b, b2);
        EXPECT_EQ(c, c2);
        EXPECT_EQ(d, d2);
    }
    EXPECT_TRUE(watch.Boxes().empty());
}

// The system is (s + 2) / (s^2 + 3s + 2). The last row of A holds the negated denominator
// coefficients with the lowest power first, {-2, -3}, and C holds the numerator in the same order,
// {2, 1}. The zero at -2 cancels a pole, yet both states are kept.
TEST(Representations, ControllerCanonicalFormOfTheLeadExample) {
    LinearSystem s;
    const double num[] = {0, 1, 2}, den[] = {1, 3, 2};
    ASSERT_EQ(s.SetTransferPolynoms(num, den, 2), 1);
    double a[4], b[2], c[2], d[1];
    ASSERT_EQ(s.GetABCD(a, 4, b, 2, c, 2, d, 1), 1);
    EXPECT_EQ(std::vector<double>(a, a + 4), (std::vector<double>{0, 1, -2, -3}));
    EXPECT_EQ(std::vector<double>(b, b + 2), (std::vector<double>{0, 1}));
    EXPECT_EQ(std::vector<double>(c, c + 2), (std::vector<double>{2, 1}));
    EXPECT_EQ(d[0], 0.0);
    ExpectRootSet(s.GetZeroList(), {-2}, {0}, 1e-12, "zero");
    EXPECT_NEAR(s.GetGain(), 1.0, 1e-12);
    // Arrays that are too small get nothing.
    double small[3] = {7, 7, 7};
    // Order 2 needs 4 elements for A, so a capacity of 3 refuses the whole call, and the 7 still
    // in place shows that not even a part of the matrix was written.
    EXPECT_EQ(s.GetABCD(small, 3, b, 2, c, 2, d, 1), 0);
    EXPECT_EQ(small[0], 7.0);
    double n2[2], d2[2];
    // Order 2 has three coefficients in each polynomial, so a capacity of 2 is refused.
    EXPECT_EQ(s.GetTransferPolynoms(n2, d2, 2), 0);
    double zp[2], pp[4];
    // Each root takes two doubles, so one zero needs 2 and two poles need 4. The next call offers
    // only 3 for the poles and is refused.
    EXPECT_EQ(s.GetZerosPoles(zp, 2, pp, 4), 1);
    EXPECT_EQ(s.GetZerosPoles(zp, 2, pp, 3), 0);
}

TEST(Representations, StaticGainsAndGainKinds) {
    LinearSystem s;
    const double two[] = {2}, four[] = {4};
    // Order 0 is a plain ratio of constants, 2 / 4 = 0.5, held in D alone. A then exists with zero
    // rows, unlike the null A of a system that was never set.
    ASSERT_EQ(s.SetTransferPolynoms(two, four, 0), 1);
    EXPECT_EQ(s.GetA()->rows, 0);
    EXPECT_EQ(s.GetD()->GetScalar(), 0.5);
    EXPECT_EQ(s.GetNrPoles(), 0);
    const double same[] = {1, 3, 2};
    // With equal polynomials D is 1 and the remainder num - D * den is zero, so no state is needed
    // and the state-space order drops to 0 although the polynomials have degree 2.
    ASSERT_EQ(s.SetTransferPolynoms(same, same, 2), 1);
    EXPECT_EQ(s.GetOrder(0), 0);
    EXPECT_EQ(s.GetD()->GetScalar(), 1.0);
    const double zero[] = {0, 0, 0};
    ASSERT_EQ(s.SetTransferPolynoms(zero, same, 2), 1);
    EXPECT_EQ(s.GetD()->GetScalar(), 0.0);

    // Zero -1, poles -2 and -3, gain 6 as a root-locus gain and as a system gain.
    const double zRe[] = {-1, 0}, zIm[] = {0, 0};
    MyDeepDeleteArray<Complex*> zeros, poles;
    zeros.Add(new Complex(-1, 0));
    poles.Add(new Complex(-2, 0));
    poles.Add(new Complex(-3, 0));
    ASSERT_EQ(s.SetZerosPoles(zeros, poles, 6.0, 0), 1);
    // 6(s + 1) / ((s + 2)(s + 3)) expands to (6s + 6) / (s^2 + 5s + 6), with a leading 0 to fill
    // the numerator up to the denominator's length.
    EXPECT_EQ(Num(s), (std::vector<double>{0, 6, 6}));
    EXPECT_EQ(Den(s), (std::vector<double>{1, 5, 6}));
    // Now 6 is the value at s = 0. The zero contributes 1 and the poles 2 * 3 = 6, so the factor
    // in front must be 6 * 6 / 1 = 36. The same lists are passed again, so the first call must
    // have left them intact.
    ASSERT_EQ(s.SetZerosPoles(zeros, poles, 6.0, 1), 1);
    EXPECT_EQ(Num(s), (std::vector<double>{0, 36, 36}));
    EXPECT_EQ(s.GetOrder(1), 2);
    EXPECT_EQ(s.GetOrder(2), 2);
    // The argument selects the representation: 0 the state space, 1 the transfer function, 2 the
    // roots. An unknown selector gives order 0.
    EXPECT_EQ(s.GetOrder(7), 0);
    // The array form sets as many zeros as poles.
    const double pRe[] = {-2, -3}, pIm[] = {0, 0};
    // One count serves both root arrays, so the zeros -1 and 0 stand over the poles -2 and -3.
    // With gain 1 the numerator is s(s + 1), that is {1, 1, 0}.
    ASSERT_EQ(s.SetZerosPoles(zRe, zIm, pRe, pIm, 2, 1.0, 0), 1);
    EXPECT_EQ(s.GetNrZeros(), 2);
    EXPECT_EQ(Num(s), (std::vector<double>{1, 1, 0}));
}

TEST(Representations, NewSystemAndCopy) {
    MessageWatch watch;
    LinearSystem s;
    double buffer[4];
    // Reading a system that holds nothing returns 0 and shows one message per call, so the boxes
    // below must appear in the order of these two calls.
    EXPECT_EQ(s.GetABCD(buffer, 4, buffer, 4, buffer, 4, buffer, 4), 0);
    EXPECT_EQ(s.GetTransferPolynoms(buffer, buffer, 4), 0);
    EXPECT_EQ(watch.Boxes(), (std::vector<std::wstring>{L"Veltra Message: No matrices available",
                                                         L"Veltra Message: No transfer function available"}));
    // Without matrices the number of inputs is -1, while the orders and coefficient counts report
    // 0.
    EXPECT_EQ(s.GetNrInputs(), -1);
    EXPECT_EQ(s.GetMatrixUnreducedOrder(), 0);
    EXPECT_EQ(s.GetNrNumeratorCoefs(), 0);

    LinearSystem empty;
    // Copying a system that holds nothing must leave the target without matrices, not with
    // matrices of size zero.
    empty.Copy(s);
    EXPECT_EQ(empty.GetA(), nullptr);

    // Allocated on the heap so that it can be destroyed before the copy is read; a copy that
    // shared pointers with it would then read freed memory.
    auto* source = new LinearSystem;
    const double num[] = {0, 1, 2}, den[] = {1, 2, 5};
    ASSERT_EQ(source->SetTransferPolynoms(num, den, 2), 1);
    LinearSystem copy;
    copy.Copy(*source);
    delete source;  // the copy owns its own matrices and roots
    EXPECT_EQ(Num(copy), (std::vector<double>{0, 1, 2}));
    // s^2 + 2s + 5 has the roots -1 + 2i and -1 - 2i.
    ExpectRootSet(copy.GetPoleList(), {-1, -1}, {2, -2}, 1e-12, "copied poles");
    EXPECT_EQ(copy.GetOrder(0), 2);
}

// Root lists for the zeros/poles setter: pairing, refusal.
struct RootListCase {
    const char* name;
    std::vector<Complex> poles;
    int result;
    std::vector<double> den;  // expected when accepted
};

TEST(Representations, RootListsMustHoldConjugatePairs) {
    const RootListCase cases[] = {
        {"pair", {{-1, 2}, {-1, -2}}, 1, {1, 2, 5}},
        {"pair within 1e-9", {{-1, 2}, {-1 + 1e-10, -2 - 1e-10}}, 1, {1, 2, 5}},
        {"pair then real", {{-1, 2}, {-1, -2}, {-3, 0}}, 1, {1, 5, 11, 15}},
        {"complex then real", {{-1, 2}, {-3, 0}}, 0, {}},
        {"complex last", {{-3, 0}, {-1, 2}}, 0, {}},
        {"not the conjugate", {{-1, 2}, {-1, 2}}, 0, {}},
        {"conjugate off by 1e-6", {{-1, 2}, {-1, -2.000001}}, 0, {}},
    };
    for (const RootListCase& c : cases) {
        // A new watch for each case starts with no recorded boxes, which lets the refusals below
        // demand exactly one.
        MessageWatch watch;
        LinearSystem s;
        const double num[] = {0, 0, 1}, den[] = {1, 3, 2};
        // A known system is loaded first so that a refusal can be told from a partial update: the
        // denominator and both poles must survive it.
        ASSERT_EQ(s.SetTransferPolynoms(num, den, 2), 1);
        MyDeepDeleteArray<Complex*> zeros, poles;
        for (const Complex& p : c.poles) poles.Add(new Complex(p));
        EXPECT_EQ(s.SetZerosPoles(zeros, poles, 1.0, 0), c.result) << c.name;
        if (c.result) {
            // In the case that is off by 1e-10, multiplying the roots as given would shift the
            // middle coefficient by 1e-10, beyond the 5e-12 allowed here. An accepted second root
            // must therefore be treated as the exact conjugate of the first.
            ExpectVectorNear(Den(s), c.den, 1e-12, c.name);
            EXPECT_TRUE(watch.Boxes().empty()) << c.name;
        } else {
            // Refused: the system is unchanged.
            EXPECT_EQ(Den(s), (std::vector<double>{1, 3, 2})) << c.name;
            EXPECT_EQ(s.GetNrPoles(), 2) << c.name;
            ASSERT_EQ(watch.Boxes().size(), 1u) << c.name;
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test.
            EXPECT_EQ(watch.Boxes()[0].rfind(L"Veltra Message: ", 0), 0u) << c.name;
        }
    }
}

TEST(Representations, RefusesImproperTransferFunctions) {
    struct Case {
        const char* name;
        std::vector<double> num, den;
        int order;
        const wchar_t* message;
    };
    // The leading denominator coefficient must be nonzero. (s + 1) / (s + 2) written with order 2
    // is refused although the ratio itself is proper, because both arrays begin with 0. Order -1
    // stands for no coefficients and has its own message.
    const Case cases[] = {
        {"numerator of higher degree", {1, 0, 0}, {0, 1, 1}, 2, L"Veltra Message: Incorrect transfer function"},
        {"zero constant denominator", {1}, {0}, 0, L"Veltra Message: Incorrect transfer function"},
        {"zero leading denominator", {0, 1, 1}, {0, 1, 2}, 2, L"Veltra Message: Incorrect transfer function"},
        {"no coefficients", {}, {}, -1, L"Veltra Message: No transfer function available"},
    };
    for (const Case& c : cases) {
        MessageWatch watch;
        LinearSystem s;
        EXPECT_EQ(s.SetTransferPolynoms(c.num.data(), c.den.data(), c.order), 0) << c.name;
        EXPECT_EQ(s.GetA(), nullptr) << c.name;
        EXPECT_EQ(s.GetNrPoles(), 0) << c.name;
        EXPECT_EQ(watch.Boxes(), (std::vector<std::wstring>{c.message})) << c.name;
    }
    // More zeros than poles: the transfer function has no state space.
    MessageWatch watch;
    // (s + 1)(s + 2) / (s + 3) grows with s and so has no state space. The setter refuses it as a
    // whole, and the new system stays without matrices.
    LinearSystem s;
    MyDeepDeleteArray<Complex*> zeros, poles;
    zeros.Add(new Complex(-1, 0));
    zeros.Add(new Complex(-2, 0));
    poles.Add(new Complex(-3, 0));
    EXPECT_EQ(s.SetZerosPoles(zeros, poles, 1.0, 0), 0);
    EXPECT_EQ(s.GetA(), nullptr);
    EXPECT_EQ(watch.Boxes(), (std::vector<std::wstring>{L"Veltra Message: Incorrect transfer function"}));
}

// A value that is no finite number is refused with a message before the
// numerical routines see it (LAPACK would end the process, SLICOT's
// balancing would never end); the system keeps what it held.
TEST(Representations, ValuesThatAreNotFiniteAreRefused) {
    const double nan = std::nan(""), inf = HUGE_VAL;
    struct Case {
        const char* name;
        std::vector<double> a, b, c, d;
    };
    const Case stateSpaces[] = {
        {"NaN in A", {0, 1, -4, nan}, {0, 1}, {1, 0}, {0}},
        {"infinity in A", {0, inf, -4, -0.4}, {0, 1}, {1, 0}, {0}},
        {"infinity in B", {0, 1, -4, -0.4}, {0, inf}, {1, 0}, {0}},
        {"NaN in C", {0, 1, -4, -0.4}, {0, 1}, {nan, 0}, {0}},
        {"NaN in D", {0, 1, -4, -0.4}, {0, 1}, {1, 0}, {nan}},
    };
    const std::vector<std::wstring> refused{L"Veltra Message: Error obtaining Zeros and Poles from State-Space system"};
    const double num[] = {0, 1, 2}, den[] = {1, 3, 2};
    for (const Case& c : stateSpaces) {
        MessageWatch watch;
        LinearSystem s;
        // Every case starts from a valid system, so the checks after each refusal can show that
        // its denominator and poles are still there.
        ASSERT_EQ(s.SetTransferPolynoms(num, den, 2), 1);
        EXPECT_EQ(s.SetABCD(c.a.data(), c.b.data(), c.c.data(), c.d.data(), 2, 1, 1), 0) << c.name;
        // Compared before the matrix overload runs, because that call is refused as well and the
        // list is meant to hold the box of the first call alone.
        EXPECT_EQ(watch.Boxes(), refused) << c.name;
        EXPECT_EQ(Den(s), (std::vector<double>{1, 3, 2})) << c.name;
        EXPECT_EQ(s.GetNrPoles(), 2) << c.name;
        // The same values go through the overload that takes matrices, so both entry points are
        // held to the same refusal. With two states, B is a column and C a row.
        MyMatrix a(2, 2), b(2, 1), cm(1, 2), d(1, 1);
        a.SetValues(c.a.data());
        b.SetValues(c.b.data());
        cm.SetValues(c.c.data());
        d.SetValues(c.d.data());
        EXPECT_EQ(s.SetABCD(a, b, cm, d), 0) << c.name;
        EXPECT_EQ(s.GetNrPoles(), 2) << c.name;
    }
    const struct {
        const char* name;
        std::vector<double> num, den;
    } transfers[] = {
        {"infinity in the numerator", {0, 1, inf}, {1, 2, 3}},
        {"NaN in the denominator", {0, 1, 2}, {1, nan, 3}},
    };
    for (const auto& c : transfers) {
        MessageWatch watch;
        LinearSystem s;
        ASSERT_EQ(s.SetTransferPolynoms(num, den, 2), 1);
        EXPECT_EQ(s.SetTransferPolynoms(c.num.data(), c.den.data(), 2), 0) << c.name;
        EXPECT_EQ(watch.Boxes(), (std::vector<std::wstring>{L"Veltra Message: Incorrect transfer function"})) << c.name;
        EXPECT_EQ(Den(s), (std::vector<double>{1, 3, 2})) << c.name;
    }
    const struct {
        const char* name;
        double zero, pole, gain;
    } rootLists[] = {
        {"NaN pole", -1, nan, 1},
        {"infinite pole", -1, -inf, 1},
        {"NaN zero", nan, -2, 1},
        {"infinite gain", -1, -2, inf},
        {"NaN gain", -1, -2, nan},
    };
    for (const auto& c : rootLists) {
        MessageWatch watch;
        LinearSystem s;
        ASSERT_EQ(s.SetTransferPolynoms(num, den, 2), 1);
        // The cases have one real zero and one real pole, so a single 0 can serve as the whole
        // imaginary array of both.
        const double im = 0.0;
        EXPECT_EQ(s.SetZerosPoles(&c.zero, &im, &c.pole, &im, 1, c.gain, 0), 0) << c.name;
        EXPECT_EQ(watch.Boxes(), (std::vector<std::wstring>{L"Veltra Message: Incorrect transfer function"})) << c.name;
        EXPECT_EQ(Den(s), (std::vector<double>{1, 3, 2})) << c.name;
        // The gain enters through the numerator, so the cases with a bad gain need this check
        // besides the one on the denominator.
        EXPECT_EQ(Num(s), (std::vector<double>{0, 1, 2})) << c.name;
    }
}

TEST(ZerosPoles, StateSpaceExamples) {
    LinearSystem s;
    const double a[] = {-1}, b[] = {1}, c[] = {1}, d[] = {1};
    // 1 / (s + 1) + 1 equals (s + 2) / (s + 1), which gives the pole -1 and the zero -2. With a
    // nonzero D the gain is D itself.
    ASSERT_EQ(s.SetABCD(a, b, c, d, 1, 1, 1), 1);
    ExpectRootSet(s.GetPoleList(), {-1}, {0}, 1e-12, "pole");
    ExpectRootSet(s.GetZeroList(), {-2}, {0}, 1e-12, "zero");
    EXPECT_EQ(s.GetGain(), 1.0);

    const double d0[] = {0.5};
    // With order 0 there is nothing to read from A, B and C, so null is accepted for them and D
    // alone is the system.
    ASSERT_EQ(s.SetABCD(nullptr, nullptr, nullptr, d0, 0, 1, 1), 1);
    EXPECT_EQ(s.GetNrPoles(), 0);
    EXPECT_EQ(s.GetNrZeros(), 0);
    EXPECT_EQ(s.GetGain(), 0.5);
    EXPECT_EQ(Num(s), (std::vector<double>{0.5}));

    // |D| = 5e-8: not trimmed, n zeros, one far out; the gain is D.
    const double a2[] = {0, 1, -2, -3}, b2[] = {0, 1}, c2[] = {2, 1}, dSmall[] = {5e-8};
    // The numerator is 5e-8 (s^2 + 3s + 2) + s + 2, so one zero lies near -2 and the other near
    // -2e7.
    ASSERT_EQ(s.SetABCD(a2, b2, c2, dSmall, 2, 1, 1), 1);
    EXPECT_EQ(s.GetNrZeros(), 2);
    EXPECT_NEAR(s.GetGain(), 5e-8, 1e-15);

    // A transfer function that is identically zero: no zeros, gain 0.
    const double cZero[] = {0, 0}, dZero[] = {0};
    ASSERT_EQ(s.SetABCD(a2, b2, cZero, dZero, 2, 1, 1), 1);
    EXPECT_EQ(s.GetNrZeros(), 0);
    EXPECT_EQ(s.GetGain(), 0.0);
}

// A system of high order keeps its zeros and its gain: its true Markov
// parameters lie far below |C| |A^(r-1) B| (1e-27 of it for 22 poles), and
// were taken as rounding, so that (s + 3)(s + 7) over 22 poles had no zeros
// and the gain 0, and set as a state space became the transfer function 0.
TEST(ZerosPoles, HighOrderSystemsKeepTheirZerosAndGain) {
    MessageWatch watch;
    for (int order : {12, 15, 18, 22, 25}) {
        const std::string what = "order " + std::to_string(order);
        // (s + 3)(s + 7) / ((s + 0.5)(s + 1) ... (s + order / 2)).
        std::vector<double> den{1.0};
        double constant = 1.0;
        for (int k = 1; k <= order; ++k) {
            std::vector<double> next(den.size() + 1, 0.0);
            // Multiplies the polynomial by (s + k / 2): the s part keeps a coefficient's index in
            // the longer array, highest power first, and the constant part moves it one place on.
            for (size_t i = 0; i < den.size(); ++i) {
                next[i] += den[i];
                next[i + 1] += 0.5 * k * den[i];
            }
            den = next;
            // Keeps the product of all the k / 2, which is the constant term of the denominator
            // and is needed for the check of the system gain.
            constant *= 0.5 * k;
        }
        std::vector<double> num(order + 1, 0.0);
        num[order - 2] = 1;
        num[order - 1] = 10;
        num[order] = 21;
        LinearSystem fromTransfer;
        ASSERT_EQ(fromTransfer.SetTransferPolynoms(num.data(), den.data(), order), 1) << what;
        ExpectRootSet(fromTransfer.GetZeroList(), {-3, -7}, {0, 0}, 1e-6, what + " zeros");
        EXPECT_NEAR(fromTransfer.GetGain(), 1.0, 1e-6) << what;
        std::vector<double> a, b, c, d;
        ASSERT_EQ(fromTransfer.GetABCD(a, b, c, d), 1) << what;
        LinearSystem fromStateSpace;
        // Setting the matrices anew makes them the master, so the zeros and the numerator must now
        // be computed from them and not taken from the polynomials.
        ASSERT_EQ(fromStateSpace.SetABCD(a.data(), b.data(), c.data(), d.data(), order, 1, 1), 1) << what;
        ExpectRootSet(fromStateSpace.GetZeroList(), {-3, -7}, {0, 0}, 1e-6, what + " zeros of the state space");
        const std::vector<double> n = Num(fromStateSpace), dd = Den(fromStateSpace);
        ASSERT_EQ(n.size(), num.size()) << what;
        // The coefficients above s^2 must be exactly 0, not merely small, because a tiny leading
        // value would count as a higher degree and bring in zeros far out.
        for (int k = 0; k < order - 2; ++k) EXPECT_EQ(n[k], 0.0) << what << " [" << k << "]";
        for (int k = order - 2; k <= order; ++k) EXPECT_NEAR(n[k] / dd[0], num[k], 1e-6 * num[k]) << what;
        // The gain at s = 0 is 21 / constant, about 4.5e-17 for order 25. Compared directly with
        // an ordinary absolute tolerance, a gain of 0 would pass; multiplying by the constant
        // brings the value back to 21.
        EXPECT_NEAR(fromStateSpace.GetSystemGain() * constant, 21.0, 1e-6 * 21.0) << what;
    }
    EXPECT_TRUE(watch.Boxes().empty());
}

TEST(ZerosPoles, PolynomRootsTable) {
    struct Case {
        std::vector<double> coefficients;
        int count;
        std::vector<double> re, im;
    };
    const Case cases[] = {
        {{1, 0, 1}, 2, {0, 0}, {1, -1}},
        {{1, 3, 2, 0, 0}, 4, {0, 0, -1, -2}, {0, 0, 0, 0}},
        {{0, 1, 2}, 1, {-2}, {0}},
        {{0, 0, 0}, 0, {}, {}},
        {{5}, 0, {}, {}},
    };
    // n coefficients allow at most n - 1 roots, but the returned count can be lower: {0, 1, 2} is
    // only s + 2 and gives one root, and a polynomial that is all zeros gives none. Only the first
    // count entries are read.
    for (const Case& c : cases) {
        int n = (int)c.coefficients.size();
        MyMatrix coefficients(n, 1), re(n - 1, 1), im(n - 1, 1);
        coefficients.SetValues(c.coefficients.data());
        ASSERT_EQ(PolynomRoots(coefficients, re, im), c.count);
        std::vector<Complex> roots;
        for (int i = 0; i < c.count; ++i) roots.push_back(Complex(re.values[i], im.values[i]));
        ExpectRootSet(roots, c.re, c.im, 1e-12, "roots");
        if (c.count == 4) {
            EXPECT_EQ(re.values[0], 0.0);  // roots at 0 come first
            EXPECT_EQ(re.values[1], 0.0);
        }
    }
    MyMatrix roots(3, 1), rootIm(3, 1), cRe(4, 1), cIm(4, 1);
    const double r[] = {-1, -2, -3};
    roots.SetValues(r);
    // The imaginary parts are never set, so the result relies on a new MyMatrix being filled with
    // zeros. (s + 1)(s + 2)(s + 3) is s^3 + 6s^2 + 11s + 6, whose small integers allow an exact
    // comparison.
    PolynomFromComplexRoots(roots, rootIm, cRe, cIm);
    EXPECT_EQ(std::vector<double>(cRe.values, cRe.values + 4), (std::vector<double>{1, 6, 11, 6}));
}

}  // namespace
