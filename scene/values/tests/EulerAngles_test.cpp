// Euler-angle orders against scipy.spatial.transform.Rotation
// (tests/data/euler_reference.py): matrices, quaternions and angles for all
// 24 order codes, gimbal-lock cases included; and the rigid-transformation
// functions.
#include "scene/EulerAngles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "scene/GLVectorMath.h"
#include "testing/TestData.h"

namespace {

constexpr double kTolerance = 1e-12;

struct ReferenceRow {
    int code;
    double angles[3];
    int gimbal;
    double R[3][3];  // row r, column c
    double q[4];     // x, y, z, w
    double scipyAngles[3];
};

std::vector<ReferenceRow> ReadReference() {
    std::ifstream in(testing_support::TestDataFile(__FILE__, "euler_reference.txt"));
    std::vector<ReferenceRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        ReferenceRow r{};
        f >> r.code >> r.angles[0] >> r.angles[1] >> r.angles[2] >> r.gimbal;
        for (auto& row : r.R)
            for (double& v : row) f >> v;
        for (double& v : r.q) f >> v;
        for (double& v : r.scipyAngles) f >> v;
        if (f) rows.push_back(r);
    }
    return rows;
}

const std::vector<ReferenceRow>& Reference() {
    static const std::vector<ReferenceRow> rows = ReadReference();
    return rows;
}

double Wrapped(double angle) { return std::remainder(angle, 2.0 * M_PI); }

std::string Describe(const ReferenceRow& r) {
    std::ostringstream s;
    s.precision(17);
    s << "code " << r.code << " angles (" << r.angles[0] << ", " << r.angles[1] << ", " << r.angles[2] << ")";
    return s.str();
}

// The column-major matrix equals the reference rotation.
void ExpectSameRotation(const double m[16], const ReferenceRow& r, const std::string& what) {
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c) {
            ASSERT_NEAR(r.R[row][c], m[c * 4 + row], kTolerance) << what << " " << Describe(r) << " element " << row
                                                                 << "," << c;
        }
    }
}

// Equal up to the sign of the whole quaternion. A quaternion recovered from a
// matrix by its trace divides by 4w, so a matrix rounded to double precision
// gives it only to about 1e-16 / w^2; tolerance adds that term.
void ExpectSameQuaternion(const Quaternion& q, const ReferenceRow& r, const std::string& what,
                          bool fromMatrix = false) {
    double dot = q.x * r.q[0] + q.y * r.q[1] + q.z * r.q[2] + q.w * r.q[3];
    double sign = dot < 0 ? -1.0 : 1.0;
    double tolerance = kTolerance;
    if (fromMatrix && std::fabs(r.q[3]) > 0.1) tolerance += 1e-15 / (r.q[3] * r.q[3]);
    if (fromMatrix && std::fabs(r.q[3]) <= 0.1) tolerance = 1e-11;
    EXPECT_NEAR(r.q[0], sign * q.x, tolerance) << what << " " << Describe(r);
    EXPECT_NEAR(r.q[1], sign * q.y, tolerance) << what << " " << Describe(r);
    EXPECT_NEAR(r.q[2], sign * q.z, tolerance) << what << " " << Describe(r);
    EXPECT_NEAR(r.q[3], sign * q.w, tolerance) << what << " " << Describe(r);
}

// Angles recovered from a rotation: away from gimbal lock they equal scipy's
// (whose second angle of a repeated order runs in 0..pi, where ours runs in
// -pi..0 for odd parity; (a, b, c) and (a + pi, -b, c + pi) are the same
// rotation). At gimbal lock they rebuild the same rotation, with the third
// angle (before the exchange of a rotating frame) 0.
void ExpectAngles(const Eskarot& e, const ReferenceRow& r, const std::string& what) {
    EXPECT_EQ(r.code, e.order);
    const int* row = EulerOrderTable[r.code];
    int parity = row[4], repetition = row[5], frame = row[6];
    if (r.gimbal) {
        double m[16];
        EulerToMatrix(e, m);
        ExpectSameRotation(m, r, what + " (gimbal lock)");
        EXPECT_EQ(0.0, frame ? e.x : e.z) << what << " " << Describe(r);
        return;
    }
    double a = e.x, b = e.y, c = e.z;
    if (repetition && parity) {
        EXPECT_LE(b, 0.0) << what << " " << Describe(r);
        a += M_PI;
        b = -b;
        c += M_PI;
    }
    EXPECT_NEAR(0.0, Wrapped(a - r.scipyAngles[0]), kTolerance) << what << " " << Describe(r);
    EXPECT_NEAR(0.0, Wrapped(b - r.scipyAngles[1]), kTolerance) << what << " " << Describe(r);
    EXPECT_NEAR(0.0, Wrapped(c - r.scipyAngles[2]), kTolerance) << what << " " << Describe(r);
}

}  // namespace

TEST(EulerAnglesTest, ReferenceCoversEveryOrder) {
    int perCode[24] = {};
    for (const ReferenceRow& r : Reference()) ++perCode[r.code];
    for (int code = 0; code < 24; ++code) EXPECT_GE(perCode[code], 15) << code;
}

TEST(EulerAnglesTest, OrderTableFollowsTheEncoding) {
    const int next[4] = {1, 2, 0, 1};
    for (int code = 0; code < 24; ++code) {
        const int* row = EulerOrderTable[code];
        int i = row[0], parity = row[4], repetition = row[5], frame = row[6];
        EXPECT_EQ(code, ((i * 2 + parity) * 2 + repetition) * 2 + frame);
        EXPECT_EQ(next[i + parity], row[1]);
        EXPECT_EQ(next[i + 1 - parity], row[2]);
        EXPECT_EQ(repetition ? row[2] : i, row[3]);
    }
}

TEST(EulerAnglesTest, MatricesAgreeWithScipy) {
    for (const ReferenceRow& r : Reference()) {
        double m[16];
        EulerToMatrix(Eskarot{r.angles[0], r.angles[1], r.angles[2], r.code}, m);
        ExpectSameRotation(m, r, "EulerToMatrix");
        EXPECT_EQ(1.0, m[15]);
        EXPECT_EQ(0.0, m[3]);
        EXPECT_EQ(0.0, m[12]);
    }
}

TEST(EulerAnglesTest, QuaternionsAgreeWithScipy) {
    for (const ReferenceRow& r : Reference()) {
        Quaternion q = EulerToQuaternion(Eskarot{r.angles[0], r.angles[1], r.angles[2], r.code});
        ExpectSameQuaternion(q, r, "EulerToQuaternion");

        // The quaternion routines are row-major: the usual matrix row by row.
        double rowMajor[16];
        QuaternionToMatrix(q, rowMajor);
        double columnMajor[16];
        for (int row = 0; row < 4; ++row)
            for (int c = 0; c < 4; ++c) columnMajor[c * 4 + row] = rowMajor[row * 4 + c];
        ExpectSameRotation(columnMajor, r, "QuaternionToMatrix");

        double scipyRowMajor[16] = {};
        for (int row = 0; row < 3; ++row)
            for (int c = 0; c < 3; ++c) scipyRowMajor[row * 4 + c] = r.R[row][c];
        scipyRowMajor[15] = 1.0;
        ExpectSameQuaternion(MatrixToQuaternion(scipyRowMajor), r, "MatrixToQuaternion", true);
    }
}

TEST(EulerAnglesTest, AnglesFromMatricesAgreeWithScipy) {
    for (const ReferenceRow& r : Reference()) {
        double m[16] = {};
        for (int row = 0; row < 3; ++row)
            for (int c = 0; c < 3; ++c) m[c * 4 + row] = r.R[row][c];
        m[15] = 1.0;
        ExpectAngles(EulerFromMatrix(m, r.code), r, "EulerFromMatrix");
    }
}

TEST(EulerAnglesTest, AnglesFromQuaternionsAgreeWithScipy) {
    for (const ReferenceRow& r : Reference()) {
        Quaternion q{r.q[0], r.q[1], r.q[2], r.q[3]};
        ExpectAngles(EulerFromQuaternion(q, r.code), r, "EulerFromQuaternion");
    }
    // The angles come back, not those of the inverse rotation.
    Eskarot back = EulerFromQuaternion(EulerToQuaternion(Eskarot{0.3, 0.2, -0.4, 3}), 3);
    EXPECT_NEAR(0.3, back.x, kTolerance);
    EXPECT_NEAR(0.2, back.y, kTolerance);
    EXPECT_NEAR(-0.4, back.z, kTolerance);
}

TEST(EulerAnglesTest, SpecialQuaternions) {
    // A half turn about x: the trace test fails and the x branch is taken.
    double halfTurn[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    Quaternion q = MatrixToQuaternion(halfTurn);
    EXPECT_EQ(1.0, q.x);
    EXPECT_EQ(0.0, q.y);
    EXPECT_EQ(0.0, q.z);
    EXPECT_EQ(0.0, q.w);

    // Near a half turn (w small, the trace just above -1) every digit stays,
    // and w keeps its positive sign.
    const double w = 3.5e-4, axis[3] = {0.0191, 0.5859, 0.8101};
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    const double sine = std::sqrt(1 - w * w);
    const Quaternion nearHalf{sine * axis[0] / length, sine * axis[1] / length, sine * axis[2] / length, w};
    double nearHalfMatrix[16];
    QuaternionToMatrix(nearHalf, nearHalfMatrix);
    const Quaternion back = MatrixToQuaternion(nearHalfMatrix);
    EXPECT_NEAR(back.x, nearHalf.x, 1e-15);
    EXPECT_NEAR(back.y, nearHalf.y, 1e-15);
    EXPECT_NEAR(back.z, nearHalf.z, 1e-15);
    EXPECT_NEAR(back.w, nearHalf.w, 1e-15);

    double m[16];
    QuaternionToMatrix(Quaternion{0, 0, 0, 0}, m);
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_EQ(0.0, m[i]);
    EXPECT_EQ(1.0, m[15]);

    // Any length gives the rotation of the normalised quaternion.
    double unit[16], scaled[16];
    QuaternionToMatrix(Quaternion{0.1, -0.2, 0.3, 0.9}, unit);
    QuaternionToMatrix(Quaternion{0.3, -0.6, 0.9, 2.7}, scaled);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(unit[i], scaled[i], kTolerance);
}

TEST(GLVectorMathTest, NormalizeCrossAndAxes) {
    GLVECTOR zero{0, 0, 0};
    EXPECT_FALSE(NormalizeGLVector(&zero));
    EXPECT_FALSE(NormalizeGLVectorByReciprocal(&zero));
    EXPECT_EQ(0.0, zero.x);
    GLVECTOR v{0, 3, 4};
    EXPECT_TRUE(NormalizeGLVector(&v));
    EXPECT_DOUBLE_EQ(0.8, v.z);
    GLVECTOR w{0, 0, 2};
    EXPECT_TRUE(NormalizeGLVectorByReciprocal(&w));
    EXPECT_EQ(1.0, w.z);

    GLVECTOR x{1, 0, 0}, y{0, 1, 0}, out;
    GLCrossProduct(&out, &x, &y);
    EXPECT_EQ(1.0, out.z);
    GLVECTOR a{1, 2, 3}, b{4, 6, 3};
    EXPECT_DOUBLE_EQ(5.0, GLPointDistance(&a, &b));

    GLVECTOR z{0, 0, 1};
    GLMATRIX m, identity;
    GLMatrixFromAxes(&z, &y, &m);
    SetGLIdentity(&identity);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(identity.m[i], m.m[i]);
}

// The 6 x 6 adjoint (rows by rows, rotations first) follows the chain: the
// adjoint of a product is the product of the adjoints, that of the inverse
// the inverse; a spatial inertia carried through a chain is carried through
// each link in turn.
TEST(GLVectorMathTest, AdjointsOfRigidTransformations) {
    auto product6 = [](const double* a, const double* b, double* out) {
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) {
                double sum = 0.0;
                for (int k = 0; k < 6; ++k)
                    sum += a[r * 6 + k] * b[k * 6 + c];
                out[r * 6 + c] = sum;
            }
    };
    std::mt19937 random(20261228);
    std::uniform_real_distribution<double> angle(-3.0, 3.0), offset(-5.0, 5.0), moment(0.1, 2.0);
    for (int n = 0; n < 100; ++n) {
        GLMATRIX a{}, b{}, ab{}, inverse{};
        EulerToMatrix(Eskarot{angle(random), angle(random), angle(random), n % 24}, a.m);
        EulerToMatrix(Eskarot{angle(random), angle(random), angle(random), (n + 7) % 24}, b.m);
        a.m[12] = offset(random), a.m[13] = offset(random), a.m[14] = offset(random);
        b.m[12] = offset(random), b.m[13] = offset(random), b.m[14] = offset(random);
        MultiplyGLTransformations(&ab, &a, &b);
        InvertGLTransformation(&a, &inverse);
        double adA[36], adB[36], adAB[36], adInverse[36], chained[36], identity[36];
        AdjointGLTransformation(&a, adA);
        AdjointGLTransformation(&b, adB);
        AdjointGLTransformation(&ab, adAB);
        AdjointGLTransformation(&inverse, adInverse);
        product6(adA, adB, chained);
        product6(adA, adInverse, identity);
        for (int i = 0; i < 36; ++i) {
            ASSERT_NEAR(adAB[i], chained[i], 1e-10) << n << " element " << i;
            ASSERT_NEAR(i % 7 == 0 ? 1.0 : 0.0, identity[i], 1e-12) << n << " element " << i;
        }
        double inertia[36] = {};
        for (int i = 0; i < 6; ++i)
            inertia[i * 7] = moment(random);
        double throughAB[36], throughB[36], throughBoth[36];
        TransformSpatialInertia(inertia, &ab, throughAB);
        TransformSpatialInertia(inertia, &b, throughB);
        TransformSpatialInertia(throughB, &a, throughBoth);
        for (int i = 0; i < 36; ++i) {
            ASSERT_NEAR(throughAB[i], throughBoth[i], 1e-9) << n << " element " << i;
            // Symmetric.
            ASSERT_NEAR(throughAB[i], throughAB[(i % 6) * 6 + i / 6], 1e-9) << n << " element " << i;
        }
    }
    // A quarter turn about z at (1, 2, 3): [R 0; skew(p) R  R].
    GLMATRIX turn{};
    EulerToMatrix(Eskarot{0, 0, M_PI / 2, 0}, turn.m);
    turn.m[12] = 1, turn.m[13] = 2, turn.m[14] = 3;
    double ad[36];
    AdjointGLTransformation(&turn, ad);
    const double expected[6][6] = {{0, -1, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0},  {0, 0, 1, 0, 0, 0},
                                   {-3, 0, 2, 0, -1, 0}, {0, -3, -1, 1, 0, 0}, {1, 2, 0, 0, 0, 1}};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_NEAR(expected[r][c], ad[r * 6 + c], 1e-15) << r << "," << c;
}

// Random rigid transformations: the inverse times the transformation (either
// order) is the identity; chains apply the parent on the left.
TEST(GLVectorMathTest, InverseOfRigidTransformations) {
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> angle(-3.0, 3.0), offset(-10.0, 10.0);
    for (int n = 0; n < 200; ++n) {
        GLMATRIX t{};
        EulerToMatrix(Eskarot{angle(random), angle(random), angle(random), n % 24}, t.m);
        t.m[12] = offset(random), t.m[13] = offset(random), t.m[14] = offset(random);
        t.m[3] = 5.0;  // the bottom row of an operand is never read
        GLMATRIX inverse{}, product{}, other{};
        InvertGLTransformation(&t, &inverse);
        MultiplyGLTransformations(&product, &inverse, &t);
        MultiplyGLTransformations(&other, &t, &inverse);
        for (int i = 0; i < 16; ++i) {
            double expected = (i % 5 == 0) ? 1.0 : 0.0;
            ASSERT_NEAR(expected, product.m[i], 1e-12) << n << " element " << i;
            ASSERT_NEAR(expected, other.m[i], 1e-12) << n << " element " << i;
        }
        GLVECTOR p{offset(random), offset(random), offset(random)}, q{}, back{};
        TransformGLPoint(&q, &t, &p);
        TransformGLPoint(&back, &inverse, &q);
        EXPECT_NEAR(p.x, back.x, 1e-12);
        EXPECT_NEAR(p.z, back.z, 1e-12);
    }

    GLMATRIX translation{};
    SetGLIdentity(&translation);
    translation.m[12] = 1, translation.m[13] = -2, translation.m[14] = 3;
    GLMATRIX inverse{};
    InvertGLTransformation(&translation, &inverse);
    EXPECT_EQ(-1.0, inverse.m[12]);
    EXPECT_EQ(2.0, inverse.m[13]);
    EXPECT_EQ(-3.0, inverse.m[14]);

    // Child in parent: the parent's rotation turns the child's offset.
    GLMATRIX parent{}, child{}, world{};
    EulerToMatrix(Eskarot{0, 0, M_PI / 2, 0}, parent.m);  // a quarter turn about z
    parent.m[12] = 10;
    SetGLIdentity(&child);
    child.m[12] = 1;
    MultiplyGLTransformations(&world, &parent, &child);
    GLVECTOR origin{0, 0, 0}, at{};
    TransformGLPoint(&at, &world, &origin);
    EXPECT_NEAR(10.0, at.x, 1e-15);
    EXPECT_NEAR(1.0, at.y, 1e-15);

    GLVECTOR v{1, 0, 0}, turned{};
    RotateGLVector(&turned, &parent, &v);
    EXPECT_NEAR(0.0, turned.x, 1e-15);
    EXPECT_NEAR(1.0, turned.y, 1e-15);

    GLMATRIX transposed{};
    for (double& e : transposed.m) e = 7.0;
    TransposeGLRotation(&parent, &transposed);
    EXPECT_EQ(parent.m[1], transposed.m[4]);
    EXPECT_EQ(7.0, transposed.m[12]);  // the other seven stay
    EXPECT_EQ(7.0, transposed.m[15]);
}
