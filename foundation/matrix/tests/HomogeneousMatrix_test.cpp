// Tests of the homogeneous-matrix helpers: inverse and adjoint against
// numpy's numbers, the size check with its report, and the fill with ones.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/HomogeneousMatrix.h"
#include "foundation/MyMatrix.h"

namespace {

// Checks InverseH and Adjoint on homogeneous matrices, and the fill by SetOnes. Reference numbers
// come from an included table and are compared within a tolerance, while the identity and
// translation cases compare exactly. The size test puts a recorder into matrixMessageHook; the
// recorder collects reports in a global list, which that test clears first and reads once the
// previous hook is back.
struct HomogeneousReference {
    std::vector<double> h, inverse, adjoint;
};

#include "data/homogeneous_values.inc"

std::vector<std::wstring> g_homogeneousMessages;

int RecordHomogeneousMessage(int model, int kind, const wchar_t* text) {
    g_homogeneousMessages.push_back(std::to_wstring(model) + L"," + std::to_wstring(kind) + L"," + text);
    return 0;
}

// The bound is absolute near zero and relative for large numbers: an expected 1000 allows about
// 1e-9. A wrong count ends this helper only, not the calling test.
void ExpectNear(const MyMatrix& m, const std::vector<double>& expected) {
    ASSERT_EQ((size_t)m.GetElementCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(m.values[i], expected[i], 1e-12 * (1 + std::fabs(expected[i]))) << "[" << i << "]";
}

TEST(HomogeneousMatrix, InverseAndAdjointAgreeWithNumpy) {
    for (const HomogeneousReference& r : kHomogeneousReferences) {
        MyMatrix h(4, 4), inverse(4, 4), adjoint(6, 6);
        h.SetValues(r.h.data());
        InverseH(inverse, h);
        Adjoint(adjoint, h);
        ExpectNear(inverse, r.inverse);
        ExpectNear(adjoint, r.adjoint);
        EXPECT_EQ(1, inverse.valid);
        EXPECT_EQ(1, adjoint.valid);
    }
}

TEST(HomogeneousMatrix, IdentityAndTranslation) {
    MyMatrix h(4, 4), adjoint(6, 6), inverse(4, 4), identity6(6, 6);
    h.SetIdentity();
    identity6.SetIdentity();
    Adjoint(adjoint, h);
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(identity6.values[i], adjoint.values[i]);
    // With an identity rotation the inverse just negates the translation, so (1.5, -2, 4) must
    // give exactly (-1.5, 2, -4).
    h.SetAt(1.5, 0, 3);
    h.SetAt(-2, 1, 3);
    h.SetAt(4, 2, 3);
    InverseH(inverse, h);
    EXPECT_EQ(-1.5, inverse.GetAt(0, 3));
    EXPECT_EQ(2, inverse.GetAt(1, 3));
    EXPECT_EQ(-4, inverse.GetAt(2, 3));
    EXPECT_EQ(1, inverse.GetAt(3, 3));
}

TEST(HomogeneousMatrix, WrongSizesReportAndKeepTheDestination) {
    const MatrixMessageFunction previous = matrixMessageHook.exchange(&RecordHomogeneousMessage);
    g_homogeneousMessages.clear();
    struct Case {
        int dstRows, dstColumns, hRows, hColumns;
        bool adjoint;
    };
    // Each case has one operand of the wrong shape and the other right, so both size checks of
    // either function are exercised.
    const Case cases[] = {{6, 6, 3, 3, true}, {4, 4, 4, 4, true}, {6, 5, 4, 4, true},
                          {4, 4, 4, 3, false}, {6, 6, 4, 4, false}, {3, 4, 4, 4, false}};
    for (const Case& c : cases) {
        MyMatrix dst(c.dstRows, c.dstColumns), h(c.hRows, c.hColumns);
        h.SetOnes();
        dst.SetOnes();
        // The 7 stands out from the ones in both matrices, so a partial write or a copy of h would
        // show.
        dst.values[0] = 7;
        if (c.adjoint)
            Adjoint(dst, h);
        else
            InverseH(dst, h);
        EXPECT_EQ(0, dst.valid);
        EXPECT_EQ(7, dst.values[0]);
        for (int i = 1; i < dst.GetElementCount(); ++i)
            EXPECT_EQ(1, dst.values[i]);
    }
    // The hook goes back before the ASSERT below, which would leave the test on failure with the
    // recorder still installed.
    matrixMessageHook.store(previous);
    ASSERT_EQ(6u, g_homogeneousMessages.size());
    // The three InverseH cases expect the same text as the Adjoint ones.
    for (const std::wstring& m : g_homogeneousMessages)
        EXPECT_EQ(L"-1,1,Error during simulation:\nUncorrect sizes in Adjoint instruction.", m);
}

TEST(HomogeneousMatrix, SetOnesFillsEveryElement) {
    MyMatrix m(3, 2);
    m.SetOnes();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(1.0, m.values[i]);
    MyMatrix empty(0, 3);
    empty.SetOnes(); // nothing to fill
    // A default-constructed matrix has no block, and the fill must not create one.
    MyMatrix none;
    none.SetOnes();
    EXPECT_EQ(nullptr, none.values);
}

} // namespace
