// Orientations: the five representations, switching between them (gimbal
// lock included), degenerate parameters, the inverse, snapping and both XML
// forms.
#include "scene/GLOrientation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "testing/scene/SceneXml.h"
#include "foundation/MyMatrix.h"
#include "scene/EulerAngles.h"

using scene_test::ParsedXml;
using scene_test::Squeeze;

namespace {

// Exercises GLOrientation, which keeps one rotation as direction and up vector (0), Bryant angles
// (1), Euler angles (2), Euler parameters (3) or matrix (4), together with the resulting matrix.
// Tests set the parameters of the current type, have the matrix rebuilt and read it back through
// MatrixOf; SetOrientationType then derives the new type's parameters from that rotation, so the
// matrix has to be up to date before a switch. Expected rotations mostly come from the free
// function EulerToMatrix. Matrices are stored by columns: row r, column c is m[4 * c + r], and the
// columns are the X, Y and Z axes.
struct Matrix {
    double m[16];
};

Matrix MatrixOf(const GLOrientation& o) {
    Matrix out;
    o.GetMatrix(out.m);
    return out;
}

void ExpectRotationNear(const Matrix& expected, const Matrix& actual, double tolerance, const std::string& what) {
    // These nine indices are the rotation part; the bottom row and the translation in 12 to 14 are
    // left out. A tolerance of 0.0 demands equal numbers.
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
        EXPECT_NEAR(expected.m[i], actual.m[i], tolerance) << what << " element " << i;
    }
}

// A failing ASSERT leaves only this helper, so the calling test still goes on to its next case.
void ExpectAllFinite(const GLOrientation& o, const std::string& what) {
    Matrix m = MatrixOf(o);
    for (double v : m.m) ASSERT_TRUE(std::isfinite(v)) << what;
}

// The last member of Eskarot selects the axis order: 21 for Bryant angles here, 3 for the Euler
// angles further down.
Matrix Bryant(double a, double b, double c) {
    Matrix out;
    EulerToMatrix(Eskarot{a, b, c, 21}, out.m);
    return out;
}

// The type comes first, because switching rewrites the angles from the current rotation and would
// overwrite numbers set before it. Types 1 and 2 share the same three angles, so the type decides
// how they are read.
void SetAngles(GLOrientation& o, int type, double a, double b, double c) {
    o.SetOrientationType(type);
    o.GetAngles().Set(a, b, c);
    o.ComputeMatrix();
}

std::wstring Written(GLOrientation& o, bool older) {
    MyString text(L"<Orientation>");
    int depth = 1;
    if (older) {
        o.WriteXMLD3D(text, depth);
    } else {
        o.WriteXML(text, depth);
    }
    // The writers work on the caller's depth, so whatever they add for nested elements has to be
    // taken off again.
    EXPECT_EQ(1, depth);
    text.AppendWide(L"</Orientation>");
    return text.GetString();
}

}  // namespace

TEST(GLOrientationTest, NewOrientation) {
    GLOrientation o;
    EXPECT_EQ(1, o.GetOrientationType());
    Matrix m = MatrixOf(o);
    // Indices 0, 5, 10 and 15 are the diagonal. Unlike ExpectRotationNear, this also checks the
    // translation and the bottom row.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(i % 5 == 0 ? 1.0 : 0.0, m.m[i]);
    // The parameters of the types not in use start out matching the identity too: direction along
    // z, up along y.
    EXPECT_EQ(1.0, o.GetDirection().GetZ());
    EXPECT_EQ(1.0, o.GetUp().GetY());
    EXPECT_EQ(0.0, o.GetAngles().GetX());
}

TEST(GLOrientationTest, ParameterConventions) {
    GLOrientation o;
    SetAngles(o, 1, 0.3, 0.0, 0.0);
    Matrix m = MatrixOf(o);
    // Elements 5 and 6 are the Y axis (0, cos, sin), 9 and 10 the Z axis (0, -sin, cos). A
    // transposed matrix or a reversed turn would swap the signs of 6 and 9.
    EXPECT_DOUBLE_EQ(std::cos(0.3), m.m[5]);
    EXPECT_DOUBLE_EQ(std::sin(0.3), m.m[6]);
    EXPECT_DOUBLE_EQ(-std::sin(0.3), m.m[9]);
    EXPECT_DOUBLE_EQ(std::cos(0.3), m.m[10]);

    // Bryant angles are Rx(a) Ry(b) Rz(c); Euler angles Rx(a) Ry(b) Rx(c).
    SetAngles(o, 1, 0.4, -0.7, 1.9);
    ExpectRotationNear(Bryant(0.4, -0.7, 1.9), MatrixOf(o), 1e-15, "Bryant");
    SetAngles(o, 2, 0.4, 0.7, 1.9);
    Matrix euler;
    EulerToMatrix(Eskarot{0.4, 0.7, 1.9, 3}, euler.m);
    ExpectRotationNear(euler, MatrixOf(o), 1e-15, "Euler");

    // Euler parameters (sin(t/2) axis, cos(t/2)) turn by -t about the axis.
    GLOrientation p;
    p.SetOrientationType(3);
    // With t = 0.5 the vector part is sin(0.25) along x and the scalar part cos(0.25). The
    // expected turn is -0.5, so the sense is opposite to that of the angles.
    p.GetEulerParameters().Set(std::sin(0.25), 0.0, 0.0);
    p.GetRotationParameter()->SetValue(std::cos(0.25));
    p.ComputeMatrix();
    ExpectRotationNear(Bryant(-0.5, 0.0, 0.0), MatrixOf(p), 1e-15, "Euler parameters");
    p.GetEulerParameters().Set(0, 0, 0);
    // Parameters (0, 0, 0, 2) have length 2, yet the matrix must be exactly the identity: the
    // length is divided out.
    p.GetRotationParameter()->SetValue(2.0);
    p.ComputeMatrix();
    ExpectRotationNear(Bryant(0, 0, 0), MatrixOf(p), 0.0, "scaled identity");
}

// Start type and angles, the types switched to in turn -> the angles after.
TEST(GLOrientationTest, TypeSwitchesCarryTheRotation) {
    // The first three rows are in gimbal lock, where only the sum of the outer angles is
    // determined. The first angle then becomes 0 and the third takes the sum: 0.3 and 0.2 come
    // back as 0 and 0.5. The last two rows pass through the other types and must return to their
    // start, which works because their middle angles lie in the range where the triple is unique.
    struct Case {
        int startType;
        double a, b, c;
        std::vector<int> switches;
        double ea, eb, ec;
        bool negativeZeroFirst;
    } cases[] = {
        {1, 0.0, M_PI / 2, 0.0, {2, 1}, 0.0, M_PI / 2, 0.0, true},
        {1, 0.3, M_PI / 2, 0.2, {4, 1}, 0.0, M_PI / 2, 0.5, true},
        {2, 0.3, 0.0, 0.2, {1, 2}, 0.0, 0.0, 0.5, false},
        {1, 0.3, -0.2, 1.4, {0, 3, 4, 2, 1}, 0.3, -0.2, 1.4, false},
        {2, -1.0, 2.5, 0.7, {3, 0, 1, 2}, -1.0, 2.5, 0.7, false},
    };
    for (const Case& c : cases) {
        GLOrientation o;
        SetAngles(o, c.startType, c.a, c.b, c.c);
        for (int type : c.switches) o.SetOrientationType(type);
        EXPECT_NEAR(c.ea, o.GetAngles().GetX(), 1e-12) << c.startType << " " << c.a;
        EXPECT_NEAR(c.eb, o.GetAngles().GetY(), 1e-12) << c.startType << " " << c.a;
        EXPECT_NEAR(c.ec, o.GetAngles().GetZ(), 1e-12) << c.startType << " " << c.a;
        if (c.negativeZeroFirst) {
            // Minus zero compares equal to zero, so the sign bit has to be tested separately.
            EXPECT_TRUE(std::signbit(o.GetAngles().GetX()));
        }
    }

    // A half turn about z has a trace of -1: the largest-diagonal branch.
    GLOrientation half;
    // The scalar parameter is cos(pi / 2), practically 0, so the vector part can't be found by
    // dividing by it. The diagonal is (-1, -1, 1); its largest element is the third, so z is
    // computed first and comes out as exactly 1.
    SetAngles(half, 1, 0.0, 0.0, M_PI);
    half.SetOrientationType(3);
    EXPECT_EQ(0.0, half.GetEulerParameters().GetX());
    EXPECT_EQ(0.0, half.GetEulerParameters().GetY());
    EXPECT_EQ(1.0, half.GetEulerParameters().GetZ());
    // M_PI is itself rounded, so this is a tiny number rather than an exact zero.
    EXPECT_LT(std::fabs(half.GetRotationParameter()->GetValue()), 1e-15);
}

TEST(GLOrientationTest, DegenerateParametersLeaveAFiniteRotation) {
    GLOrientation zeroParameters;
    zeroParameters.SetOrientationType(3);
    zeroParameters.GetEulerParameters().Set(0, 0, 0);
    zeroParameters.GetRotationParameter()->SetValue(0.0);
    // Four zeros have no length to divide by. ComputeMatrix leaves a zero matrix, which is finite
    // but no rotation.
    zeroParameters.ComputeMatrix();
    Matrix m = MatrixOf(zeroParameters);
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_EQ(0.0, m.m[i]);
    // A forced update goes further than ComputeMatrix and replaces the unusable matrix by a real
    // rotation, a quarter turn about y: X goes to -z and Z to x.
    zeroParameters.UpdateMatrix(1);
    m = MatrixOf(zeroParameters);
    const double columns[9] = {0, 0, -1, 0, 1, 0, 1, 0, 0};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_EQ(columns[3 * c + r], m.m[4 * c + r]);

    GLOrientation perpendicular;
    perpendicular.SetOrientationType(0);
    perpendicular.GetDirection().Set(0, 0, 1);
    // Up is 45 degrees off the perpendicular. Its cross product with the direction has length
    // sin(45 degrees) = sqrt(0.5), and SetAxesFromDirectionUp leaves the X and Y axes that short;
    // the forced update brings them to length 1.
    perpendicular.GetUp().Set(0, 1, 1);
    perpendicular.SetAxesFromDirectionUp();
    m = MatrixOf(perpendicular);
    EXPECT_NEAR(std::sqrt(0.5), std::hypot(m.m[0], m.m[1], m.m[2]), 1e-15);
    EXPECT_NEAR(std::sqrt(0.5), std::hypot(m.m[4], m.m[5], m.m[6]), 1e-15);
    perpendicular.UpdateMatrix(1);
    m = MatrixOf(perpendicular);
    EXPECT_NEAR(1.0, std::hypot(m.m[0], m.m[1], m.m[2]), 1e-15);
    EXPECT_NEAR(1.0, std::hypot(m.m[4], m.m[5], m.m[6]), 1e-15);

    // None of these inputs defines a frame: the cross product is zero or not finite. The test asks
    // just for finite numbers, not for a particular rotation.
    struct Degenerate {
        const char* what;
        double direction[3], up[3];
    } vectors[] = {
        {"zero direction", {0, 0, 0}, {0, 1, 0}},
        {"direction along up", {0, 2, 0}, {0, 1, 0}},
        {"zero up", {0, 0, 1}, {0, 0, 0}},
        {"not a number", {NAN, 0, 1}, {0, 1, 0}},
        {"infinite", {0, INFINITY, 1}, {0, 1, 0}},
    };
    for (const Degenerate& d : vectors) {
        for (int type : {0, 4}) {
            GLOrientation o;
            o.SetOrientationType(type);
            o.GetDirection().Set(d.direction[0], d.direction[1], d.direction[2]);
            o.GetUp().Set(d.up[0], d.up[1], d.up[2]);
            o.UpdateMatrix(1);
            ExpectAllFinite(o, d.what);
            o.SetAxesFromDirectionUp();
            ExpectAllFinite(o, d.what);
        }
    }
    GLOrientation nanAngles;
    SetAngles(nanAngles, 1, NAN, 0.2, 0.1);
    ExpectAllFinite(nanAngles, "angle not a number");
    // The switch derives parameters from the matrix, so a NaN left over from the angle would
    // spread into them here.
    nanAngles.SetOrientationType(3);
    ExpectAllFinite(nanAngles, "angle not a number, then parameters");
}

TEST(GLOrientationTest, UpdateMatrixOnlyForBoundOrForced) {
    GLOrientation o;
    // With no bound parameter the argument is handed back: 0 for nothing done, 5 for a forced
    // update.
    EXPECT_EQ(0, o.UpdateMatrix(0));
    EXPECT_EQ(5, o.UpdateMatrix(5));
    // A bound value can change without the orientation being told, so its presence alone makes
    // UpdateMatrix rebuild the matrix and return 1.
    o.GetAngles().SetY(new GLVariableValue(L"phi", 0.5));
    EXPECT_EQ(1, o.UpdateMatrix(0));
    ExpectRotationNear(Bryant(0, 0.5, 0), MatrixOf(o), 1e-15, "bound angle");
    // The update refreshes the direction as well, although the type is 1. After a turn of 0.5
    // about y the Z axis is (sin 0.5, 0, cos 0.5).
    EXPECT_NEAR(std::sin(0.5), o.GetDirection().GetX(), 1e-15);
    GLValueList list;
    EXPECT_EQ(1, o.CollectVariableValues(list));
    EXPECT_EQ(1, list.GetCount());
}

TEST(GLOrientationTest, InverseTimesOrientationIsTheIdentity) {
    for (int type : {0, 1, 2, 3, 4}) {
        GLOrientation o, inverse;
        SetAngles(o, 1, 0.7, -0.3, 2.1);
        o.SetOrientationType(type);
        // Starts the target on a type different from the source's, so the check below proves that
        // GetInverse sets it.
        inverse.SetOrientationType(type == 1 ? 2 : 1);
        o.GetInverse(inverse);
        EXPECT_EQ(type, inverse.GetOrientationType());
        GLMATRIX a{}, b{}, product{};
        o.GetMatrix(a.m);
        // Rebuilds the matrix from the inverse's parameters, so the product also tests those and
        // not just a stored matrix.
        inverse.ComputeMatrix();
        inverse.GetMatrix(b.m);
        MultiplyGLTransformations(&product, &a, &b);
        for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_NEAR(i % 5 == 0 ? 1.0 : 0.0, product.m[i], 1e-12) << type;
    }
}

TEST(GLOrientationTest, SnapBryantAnglesKeepsTheType) {
    GLOrientation o;
    SetAngles(o, 1, 0.26, -0.74, 1.01);
    o.SetOrientationType(3);
    // Rounds each Bryant angle to the nearest multiple of 0.5, even though the current type is 3:
    // 0.26 / 0.5 = 0.52 gives 1 step, -0.74 / 0.5 = -1.48 gives -1 and 1.01 / 0.5 = 2.02 gives 2.
    o.SnapBryantAngles(0.5);
    EXPECT_EQ(3, o.GetOrientationType());
    o.SetOrientationType(1);
    EXPECT_NEAR(0.5, o.GetAngles().GetX(), 1e-12);
    EXPECT_NEAR(-0.5, o.GetAngles().GetY(), 1e-12);
    EXPECT_NEAR(1.0, o.GetAngles().GetZ(), 1e-12);
}

// Parameters not above the threshold become 0 in the current type only; NaN
// and larger ones stay.
TEST(GLOrientationTest, ZeroSmallValuesCleansTheCurrentTypeOnly) {
    GLOrientation o;
    // Two angles lie exactly on the threshold and are cleared; 2e-13 lies above it and stays.
    o.GetAngles().Set(1e-13, -1e-13, 2e-13);
    o.GetDirection().Set(1e-14, 0, 1);
    o.ZeroSmallValues(1e-13);
    EXPECT_EQ(0.0, o.GetAngles().GetX());
    EXPECT_EQ(0.0, o.GetAngles().GetY());
    EXPECT_EQ(2e-13, o.GetAngles().GetZ());
    EXPECT_EQ(1e-14, o.GetDirection().GetX()) << "type 0 parameters are not those of type 1";

    o.SetOrientationType(3);
    // Set after the switch, which would otherwise replace them. The NaN fails the comparison with
    // the threshold and stays, while the scalar -3e-14 is judged by its magnitude.
    o.GetEulerParameters().Set(std::nan(""), 5e-14, 1);
    o.GetRotationParameter()->SetValue(-3e-14);
    o.ZeroSmallValues(1e-13);
    EXPECT_TRUE(std::isnan(o.GetEulerParameters().GetX()));
    EXPECT_EQ(0.0, o.GetEulerParameters().GetY());
    EXPECT_EQ(0.0, o.GetRotationParameter()->GetValue());

    // Elements 1 and 2 lie on the threshold and element 4 just above it. The translation 7, 8, 9
    // has to come through unchanged.
    double m[16] = {1, 1e-13, -1e-13, 0, 1e-12, 1, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1};
    o.SetOrientationType(4);
    o.SetMatrix(m);
    o.ZeroSmallValues(1e-13);
    double out[16];
    o.GetMatrix(out);
    EXPECT_EQ(0.0, out[1]);
    EXPECT_EQ(0.0, out[2]);
    EXPECT_EQ(1e-12, out[4]);
    EXPECT_EQ(7.0, out[12]) << "only the rotation part";

    o.SetOrientationType(0);
    o.GetDirection().Set(0, -1e-13, 1);
    o.GetUp().Set(1e-13, 1, 0);
    o.ZeroSmallValues(1e-13);
    EXPECT_EQ(0.0, o.GetDirection().GetY());
    EXPECT_EQ(0.0, o.GetUp().GetX());
}

TEST(GLOrientationTest, TransferAndCopy) {
    GLOrientation source, target, copy;
    SetAngles(source, 1, 0.1, 0.2, 0.3);
    source.SetOrientationType(3);
    auto* bound = new GLVariableValue(L"w", source.GetRotationParameter()->GetValue());
    source.SetRotationAngleValue(bound);
    // Gives the target a variable of its own, so that the transfer has something to replace.
    target.SetRotationAngleValue(new GLVariableValue(L"old", 0.0));
    copy.Copy(source);
    // Copy takes the number but not the binding, so the copy's rotation parameter is a plain
    // value.
    EXPECT_EQ(0, copy.GetRotationParameter()->IsVariable());
    ExpectRotationNear(MatrixOf(source), MatrixOf(copy), 0.0, "copy");
    source.TransferValuesTo(target);
    EXPECT_EQ(3, target.GetOrientationType());
    // The transfer moves the value object itself, hence the same pointer. The source gets a plain
    // value with the same number in its place and stays usable.
    EXPECT_EQ(bound, target.GetRotationParameter());
    EXPECT_EQ(0, source.GetRotationParameter()->IsVariable());
    EXPECT_EQ(bound->GetValue(), source.GetRotationParameter()->GetValue());
}

TEST(GLOrientationTest, Descriptions) {
    GLOrientation o;
    MyString text;
    SetAngles(o, 1, 0.3, 0, 0);
    // The second argument selects the unit: 1 gives degrees, 0.3 * 180 / pi = 17.1887, and 2 gives
    // grads, where pi is 200 and 0.5 is 31.831. Numbers are written with six significant digits.
    o.GetDescription(text, 1);
    EXPECT_STREQ(L"Bryant:[17.1887, 0, 0] {Degrees}", text.GetString());
    SetAngles(o, 2, M_PI, 0.5, 0);
    o.GetDescription(text, 2);
    EXPECT_STREQ(L"Euler:[200, 31.831, 0] {Grads}", text.GetString());

    o.SetOrientationType(3);
    o.GetEulerParameters().Set(0.5, -0.25, 1e-7);
    o.GetRotationParameter()->SetValue(0.75);
    o.GetDescription(text, 1);
    // Parameters aren't angles, so no unit is applied or named; the scalar part comes last.
    EXPECT_STREQ(L"Euler Parameters:[0.5, -0.25, 1e-07, 0.75]", text.GetString());

    o.SetOrientationType(4);
    // Stored by columns but printed by rows: the first column 1, 2, 3 supplies the first number of
    // each printed line.
    const double m[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9.5, 0, 0, 0, 0, 1};
    o.SetMatrix(m);
    o.GetDescription(text, 0);
    EXPECT_STREQ(L"Tranformation Matrix:\r\n1, 4, 7;\r\n2, 5, 8;\r\n3, 6, 9.5", text.GetString());

    o.SetOrientationType(0);
    o.GetDirection().Set(0, 0.6, 0.8);
    o.GetUp().Set(0, 0.8, -0.6);
    o.GetDescription(text, 1);
    EXPECT_STREQ(L"Direction and Up Vector:\r\nUp = [0, 0.8, -0.6],\r\nDir = [0, 0.6, 0.8]", text.GetString());
}

// Every type written in both forms reads back as the same type and rotation.
TEST(GLOrientationTest, BothXmlFormsRoundTripEveryType) {
    for (int type = 0; type <= 4; ++type) {
        for (bool older : {false, true}) {
            GLOrientation o;
            SetAngles(o, 1, 0.7, -0.3, 2.1);
            o.SetOrientationType(type);
            if (type == 4) {
                double m[16];
                o.GetMatrix(m);
                // Puts in a translation, which the other types can't carry, with a small number
                // and an endless fraction to test the written digits.
                m[12] = 1.5, m[13] = -2.0 / 3.0, m[14] = 1e-7;
                o.SetMatrix(m);
            }
            std::wstring text = Written(o, older);
            ParsedXml xml(text);
            ASSERT_TRUE(xml.Loaded()) << text;
            GLOrientation back;
            EXPECT_EQ(1, older ? back.ReadXMLD3D(nullptr, xml.Root()) : back.ReadXML(nullptr, xml.Root())) << text;
            // The older form writes a constant matrix orientation as its axes.
            EXPECT_EQ(older && type == 4 ? 0 : type, back.GetOrientationType()) << text;
            ExpectRotationNear(MatrixOf(o), MatrixOf(back), 1e-14, (older ? "older form, type " : "current form, type ") + std::to_string(type));
            // The older form keeps just the axes, so the translation can be compared in the
            // current form alone.
            if (type == 4 && !older) {
                Matrix a = MatrixOf(o), b = MatrixOf(back);
                // The tolerance scales with the number; a fixed 1e-15 would be far too coarse for
                // the digits of 1e-7.
                for (int i = 12; i < 15; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-15 * std::fabs(a.m[i]));
            }
        }
    }
}

TEST(GLOrientationTest, XmlFormsInDetail) {
    GLOrientation zero;
    // Zero angles aren't written at all. The reader must therefore set missing angles to 0 rather
    // than keep the old 1, 2, 3, which the next block checks.
    EXPECT_EQ(L"<Orientation><OriBryant></OriBryant></Orientation>", Squeeze(Written(zero, false).c_str()));
    {
        ParsedXml xml(Written(zero, false));
        GLOrientation back;
        SetAngles(back, 1, 1, 2, 3);
        back.ReadXML(nullptr, xml.Root());
        EXPECT_EQ(0.0, back.GetAngles().GetZ());
    }

    GLOrientation bound;
    bound.SetOrientationType(2);
    // The value is 0 but bound, so it must be written all the same; otherwise the binding would be
    // lost.
    bound.GetAngles().SetX(new GLVariableValue(L"alpha", 0.0));
    std::wstring text = Squeeze(Written(bound, false).c_str());
    EXPECT_NE(std::wstring::npos, text.find(L"<OriEuler><Angles><X><VariableName>alpha</VariableName>")) << text;

    // The axes have lengths 2 and 3 and must be brought to length 1. The Z axis names only its X,
    // so the 1 in the default direction's Z must become 0, or the axis wouldn't lie along x.
    ParsedXml older(
        L"<O><ZAxis><X><Value>2</Value></X></ZAxis><YAxis><Y><Value>3</Value></Y></YAxis>"
        L"<OrientationType>Matrix</OrientationType></O>");
    GLOrientation fromAxes;
    EXPECT_EQ(1, fromAxes.ReadXMLD3D(nullptr, older.Root()));
    EXPECT_EQ(4, fromAxes.GetOrientationType());
    Matrix m = MatrixOf(fromAxes);
    EXPECT_EQ(1.0, m.m[8]);   // Z axis along x
    EXPECT_EQ(1.0, m.m[5]);   // Y axis along y
    EXPECT_EQ(-1.0, m.m[2]);  // X = Y x Z
    // The type name written depends on the bindings: constant axes go out as "Direct3D", and once
    // a component is bound the name is "Matrix".
    EXPECT_NE(std::wstring::npos, Written(fromAxes, true).find(L"<OrientationType>Direct3D</OrientationType>"));
    fromAxes.GetDirection().SetX(new GLVariableValue(L"dx", 1.0));
    EXPECT_NE(std::wstring::npos, Written(fromAxes, true).find(L"<OrientationType>Matrix</OrientationType>"));

    ParsedXml unknown(L"<O><Something/></O>");
    GLOrientation unchanged;
    // An element with no known orientation in it gives 0 and leaves the object as it was.
    EXPECT_EQ(0, unchanged.ReadXML(nullptr, unknown.Root()));
    EXPECT_EQ(1, unchanged.GetOrientationType());
    EXPECT_EQ(0, unchanged.ReadXML(nullptr, nullptr));

    // A matrix text cut short keeps the numbers from there on and is
    // orthonormalized; text that is no number leaves a valid rotation.
    ParsedXml shortMatrix(L"<O><OriMatrix><Matrx4x4>0 1 0 0 -1 0 0 0 x</Matrx4x4></OriMatrix></O>");
    // Eight numbers are read before the x: the X axis becomes (0, 1, 0) and the Y axis (-1, 0, 0).
    // The Z axis keeps the identity's (0, 0, 1), which makes a quarter turn about z.
    GLOrientation turned;
    turned.ReadXML(nullptr, shortMatrix.Root());
    ExpectRotationNear(Bryant(0, 0, M_PI / 2), MatrixOf(turned), 1e-15, "quarter turn");
    ParsedXml nanMatrix(L"<O><OriMatrix><Matrx4x4>nan nan nan 0 nan 1 0 0 0 0 1 0</Matrx4x4></OriMatrix></O>");
    GLOrientation invalid;
    invalid.ReadXML(nullptr, nanMatrix.Root());
    ExpectAllFinite(invalid, "matrix of nan");
}

// A reader that replaces the rotation parameter deletes a value object of the
// orientation's own, never a member.
TEST(GLOrientationTest, ReadersReplaceTheRotationParameter) {
    ParsedXml xml(
        L"<O><OriEulerParameters><Angles><Z><Value>1</Value></Z></Angles>"
        L"<ParRotation><VariableName>w</VariableName><Value>0</Value></ParRotation></OriEulerParameters></O>");
    GLVariableValueReader reader;
    // The scope stays open to the end of the test, so the older form further down is read with the
    // same reader.
    GLValueReaderScope scope(&reader);
    GLOrientation fresh;
    ASSERT_EQ(1, fresh.ReadXML(nullptr, xml.Root()));
    EXPECT_EQ(3, fresh.GetOrientationType());
    ASSERT_EQ(1, fresh.GetRotationParameter()->IsVariable());
    EXPECT_STREQ(L"w", fresh.GetRotationParameter()->GetVariableNameText());
    // Parameters (0, 0, 1, 0) mean cos(t / 2) = 0, so t is pi, and the turn goes by -t.
    ExpectRotationNear(Bryant(0, 0, -M_PI), MatrixOf(fresh), 1e-15, "half turn about z");

    GLOrientation older;
    ParsedXml olderXml(
        L"<O><EulerParameter><X><Value>1</Value></X></EulerParameter><EulParRotation><Value>1</Value>"
        L"</EulParRotation><OrientationType>EulerParameters</OrientationType></O>");
    ASSERT_EQ(1, older.ReadXMLD3D(nullptr, olderXml.Root()));
    // This rotation parameter has no VariableName, so it stays a plain value even with the
    // variable reader in scope.
    EXPECT_EQ(0, older.GetRotationParameter()->IsVariable());
    // Parameters (1, 0, 0, 1) have length sqrt(2). Scaled to length 1, sine and cosine of t / 2
    // are equal, so t is pi / 2 and the turn is -pi / 2.
    ExpectRotationNear(Bryant(-M_PI / 2, 0, 0), MatrixOf(older), 1e-15, "quarter turn about x");
}

TEST(GLOrientationTest, MatrixSetters) {
    GLOrientation o;
    MyMatrix rows(4, 4);
    Matrix expected = Bryant(0.2, 0.4, -0.6);
    // SetAt takes the value, then row and column, while the source array is stored by columns,
    // hence m[4 * c + r].
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) rows.SetAt(expected.m[4 * c + r], r, c);
    o.SetMatrixFromMyMatrix(rows);
    // The type is still 1, so setting a matrix must convert it into Bryant angles at once, without
    // a call to ComputeMatrix.
    EXPECT_NEAR(0.2, o.GetAngles().GetX(), 1e-14);
    EXPECT_NEAR(-0.6, o.GetAngles().GetZ(), 1e-14);

    double columns[9];
    o.GetMatrix3x3(columns);
    // The nine numbers are packed by columns without the bottom row, so element 3 is the start of
    // the Y axis, m[4] of the full matrix.
    EXPECT_EQ(expected.m[4], columns[3]);
    o.SetOrientationType(2);
    // Set under type 2 and read under type 1: the angle 0.4 returns only if the rotation passes
    // through the Euler angles intact.
    o.SetMatrix3x3(columns);
    o.SetOrientationType(1);
    EXPECT_NEAR(0.4, o.GetAngles().GetY(), 1e-14);

    GLVECTOR x{}, z{}, y{};
    // The order of the arguments is X, Z, Y. A mix-up of the last two would show below, where z.y
    // is m[9] and y.z is m[6].
    o.GetAxes(&x, &z, &y);
    EXPECT_NEAR(expected.m[0], x.x, 1e-15);
    EXPECT_NEAR(expected.m[9], z.y, 1e-15);
    EXPECT_NEAR(expected.m[6], y.z, 1e-15);
}
