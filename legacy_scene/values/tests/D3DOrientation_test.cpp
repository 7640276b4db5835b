// Orientations of the older scene kind: the matrix of each type, switching
// types, matrices against scipy, and the text and XML pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LegacySceneTest.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLValueProblems.h"
#include "legacy_scene/D3DOrientation.h"
#include "legacy_scene/LegacyText.h"
#include "testing/TestData.h"

using legacy_test::ParsedXml;
using legacy_test::BindAll;
using legacy_test::TextOf;
using legacy_test::TwoRunManager;
using legacy_test::XmlOf;

namespace {

// The nearest float to pi/2 lies slightly above it, so its cosine comes out near -4e-8 instead of
// 0. Matrices built from it are therefore compared within 1e-6, not exactly.
const float kHalfPi = 1.57079632679489662f;
const float kRootHalf = 0.70710678118654752f;

// Indexed row first, then column, like GetMatrixElement. Wrapping the array in a struct lets a
// matrix be returned by value and written as a braced literal in the case tables.
struct Rows {
    float m[3][3];
};

// Copies the matrix as it stands, without recomputing it, so a test can keep the old state and
// compare it after the orientation has changed.
Rows MatrixOf(const D3DOrientation& o) {
    Rows rows;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) rows.m[r][c] = o.GetMatrixElement(r, c);
    return rows;
}

// A tolerance of 0 demands equal numbers, though 0 and -0 still match. A NaN element fails at any
// tolerance, and since these are EXPECT checks, all nine elements are compared even after a
// mismatch.
void ExpectRows(const Rows& expected, const D3DOrientation& o, double tolerance, const std::string& what) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(expected.m[r][c], o.GetMatrixElement(r, c), tolerance) << what << " row " << r << " col " << c;
}

}  // namespace

TEST(D3DOrientation, NewOrientationIsTheIdentity) {
    D3DOrientation o;
    EXPECT_EQ(kOrientationBryant, o.GetOrientationType());
    // No ComputeMatrix call comes first: the constructor alone has to leave a usable matrix, exact
    // to the bit pattern's value, hence tolerance 0.
    ExpectRows(Rows{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, o, 0, "new");
    float z[3], y[3];
    o.ZAxis.GetValues(z);
    o.YAxis.GetValues(y);
    EXPECT_EQ(1.0f, z[2]);
    EXPECT_EQ(1.0f, y[1]);
    EXPECT_EQ(0.0f, z[0] + z[1] + y[0] + y[2]);
}

// Row 2 is the Z axis, row 1 the Y axis and row 0 their cross product Y x Z. For the "matrix"
// case, Y = (1, 0, 0) and Z = (0, 0, 1) give row 0 = (0, -1, 0). A positive angle about Z gives
// the transpose of what the Euler parameters for the same turn give: compare "Bryant z" with "q
// z".
TEST(D3DOrientation, MatrixOfEachType) {
    struct Case {
        const char* what;
        int type;
        float first[3];   // ZAxis, Angles or EulerParameter
        float second[3];  // YAxis, or (w, -, -) for Euler parameters
        Rows expected;
    } cases[] = {
        {"axes scaled", 0, {0, 0, 2}, {0, 3, 0}, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
        {"axes zero Z", 0, {0, 0, 0}, {0, 1, 0}, {{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}}},
        {"axes all zero", 0, {0, 0, 0}, {0, 0, 0}, {{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}}},
        {"matrix", 4, {0, 0, 1}, {1, 0, 0}, {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}},
        {"Bryant z", 1, {0, 0, kHalfPi}, {}, {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}},
        {"Bryant x", 1, {kHalfPi, 0, 0}, {}, {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}}},
        {"Euler y", 2, {0, kHalfPi, 0}, {}, {{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}}},
        {"Euler x+x", 2, {kHalfPi / 2, 0, kHalfPi / 2}, {}, {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}}},
        // Euler parameters as stored: R(q) itself.
        {"q z", 3, {0, 0, kRootHalf}, {kRootHalf}, {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}},
        {"q y", 3, {0, kRootHalf, 0}, {kRootHalf}, {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}},
        {"q x half turn", 3, {1, 0, 0}, {0}, {{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}},
        {"q not unit", 3, {0, 0, 3}, {3}, {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}},
        {"q zero", 3, {0, 0, 0}, {0}, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    };
    for (const Case& c : cases) {
        D3DOrientation o;
        // The type has to be set before the numbers. Switching types refills the new type's
        // parameters from the current matrix, so numbers set earlier would be overwritten.
        o.SetOrientationType(c.type);
        switch (c.type) {
        case 0:
        case 4:
            o.ZAxis.SetValues(c.first[0], c.first[1], c.first[2]);
            o.YAxis.SetValues(c.second[0], c.second[1], c.second[2]);
            break;
        case 1:
        case 2:
            o.Angles.SetValues(c.first[0], c.first[1], c.first[2]);
            break;
        // Type 3. The vector part and w are held apart: x, y, z in EulerParameter, w in the single
        // value that GetEulParRotation returns.
        default:
            o.EulerParameter.SetValues(c.first[0], c.first[1], c.first[2]);
            o.GetEulParRotation()->SetValue(c.second[0]);
        }
        // The result is 1 even for the degenerate inputs: zero axes fall back to a fixed direction
        // and a zero quaternion to the identity.
        EXPECT_EQ(1, o.ComputeMatrix());
        ExpectRows(c.expected, o, 1e-6, c.what);
        // The axes follow rows 2 and 1.
        float z[3], y[3];
        o.ZAxis.GetValues(z);
        o.YAxis.GetValues(y);
        for (int i = 0; i < 3; ++i) {
            // Compared exactly, because ComputeMatrix writes the finished rows back into the axes.
            // In "axes scaled", ZAxis goes in as (0, 0, 2) and comes out as (0, 0, 1).
            EXPECT_EQ(o.GetMatrixElement(2, i), z[i]) << c.what;
            EXPECT_EQ(o.GetMatrixElement(1, i), y[i]) << c.what;
        }
    }
}

TEST(D3DOrientation, MatrixStaysFiniteForAnyNumbers) {
    // 3e38 is just below the largest float, about 3.4e38, so squaring it in float overflows to
    // infinity. The 1e-30 case below goes the other way: its square, 1e-60, is 0 in float.
    const float inf = INFINITY, nan = NAN, big = 3e38f;
    struct Case {
        int type;
        float first[3];
        float second[3];
    } cases[] = {
        {0, {big, big, big}, {-big, big, 0}}, {0, {inf, 0, 0}, {0, 1, 0}}, {4, {nan, 0, 1}, {0, 1, 0}},
        {1, {nan, 0, 0}, {}},                 {2, {0, inf, 0}, {}},          {1, {big, -big, big}, {}},
        {3, {big, big, 0}, {big}},            {3, {nan, 0, 0}, {1}},         {3, {1e-30f, 0, 0}, {0}},
    };
    for (const Case& c : cases) {
        D3DOrientation o;
        o.SetOrientationType(c.type);
        if (c.type == 0 || c.type == 4) {
            o.ZAxis.SetValues(c.first[0], c.first[1], c.first[2]);
            o.YAxis.SetValues(c.second[0], c.second[1], c.second[2]);
        } else if (c.type == 3) {
            o.EulerParameter.SetValues(c.first[0], c.first[1], c.first[2]);
            o.GetEulParRotation()->SetValue(c.second[0]);
        } else {
            o.Angles.SetValues(c.first[0], c.first[1], c.first[2]);
        }
        // Which rotation comes out of such numbers is left open; only finite elements and rows of
        // unit length are required.
        o.ComputeMatrix();
        for (int r = 0; r < 3; ++r) {
            // Summed in double so that the check adds no float rounding of its own to the 1e-6 it
            // allows.
            double length = 0;
            for (int k = 0; k < 3; ++k) {
                ASSERT_TRUE(std::isfinite(o.GetMatrixElement(r, k))) << "type " << c.type << " row " << r;
                length += double(o.GetMatrixElement(r, k)) * o.GetMatrixElement(r, k);
            }
            EXPECT_NEAR(1.0, length, 1e-6) << "type " << c.type << " row " << r;
        }
    }
    // Huge finite numbers are no reason to give up: they still turn.
    D3DOrientation q;
    // Equal z and w mean a quarter turn about Z whatever their size, so (0, 0, 3e38) with w = 3e38
    // must match "q z" above. The length, about 4.2e38, does not even fit a float, so normalizing
    // needs scaling or a wider type.
    q.SetOrientationType(3);
    q.EulerParameter.SetValues(0, 0, 3e38f);
    q.GetEulParRotation()->SetValue(3e38f);
    q.ComputeMatrix();
    ExpectRows(Rows{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}, q, 1e-6, "huge q");
}

// Each line of the data file holds thirteen numbers: the type, three angles and the nine expected
// elements row by row.
TEST(D3DOrientation, AnglesMatchScipy) {
    std::ifstream file(testing_support::TestDataFile(__FILE__, "rotations.txt"));
    ASSERT_TRUE(file.good());
    std::string line;
    int rows = 0;
    while (std::getline(file, line)) {
        std::istringstream in(line);
        int type;
        double a, b, c;
        Rows expected;
        in >> type >> a >> b >> c;
        for (auto& row : expected.m)
            for (float& v : row) {
                double d;
                in >> d;
                v = static_cast<float>(d);
            }
        // One check covers the whole line: after the first number that is missing or malformed,
        // the stream stays failed and later reads do nothing. A blank line in the data file fails
        // here too.
        ASSERT_FALSE(in.fail()) << line;
        D3DOrientation o;
        o.SetOrientationType(type);
        o.Angles.SetValues(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c));
        o.ComputeMatrix();
        ExpectRows(expected, o, 1e-6, line);
        ++rows;
    }
    // With an empty file the loop would not run once and the test would pass without comparing
    // anything.
    EXPECT_GT(rows, 0);
}

TEST(D3DOrientation, SwitchingTypesKeepsTheMatrix) {
    const float rotations[][3] = {
        {0, 0, 0}, {0, 0, kHalfPi}, {0.3f, -0.7f, 1.1f}, {-2.5f, 0.4f, 3.0f}, {1.0f, 1.2f, -0.5f}, {3.1f, -1.2f, 0.05f},
        {0.5f, 0.0f, 0.0f},  // a turn about X alone: the Euler angles' singular case
    };
    // Starting from Bryant, the type of a new orientation, this makes eleven different switches
    // and reaches every type, including ones that skip over neighbours such as 0 to 3 and 4 to 2.
    const int cycle[] = {0, 1, 2, 3, 4, 0, 3, 1, 4, 2, 0};
    for (const auto& r : rotations) {
        D3DOrientation o;
        o.Angles.SetValues(r[0], r[1], r[2]);
        o.ComputeMatrix();
        Rows start = MatrixOf(o);
        for (int type : cycle) {
            Rows before = MatrixOf(o);
            o.SetOrientationType(type);
            EXPECT_EQ(type, o.GetOrientationType());
            ExpectRows(before, o, 0, "switch alone");  // the matrix stays until recomputed
            o.ComputeMatrix();
            // Measured against the first matrix, not the previous one, so small conversion errors
            // may not add up over the cycle.
            ExpectRows(start, o, 1e-6, "type " + std::to_string(type) + " angles " + std::to_string(r[0]) + "," +
                                           std::to_string(r[1]) + "," + std::to_string(r[2]));
        }
    }
    D3DOrientation o;
    // Valid types run from 0 to 4; a number outside them ends as Bryant.
    o.SetOrientationType(7);
    EXPECT_EQ(kOrientationBryant, o.GetOrientationType());
}

TEST(D3DOrientation, EulerParametersOfAMatrixGiveTheMatrixBack) {
    // Bryant (0, 0, pi/2): rows (0, 1, 0), (-1, 0, 0), (0, 0, 1), a turn by
    // -pi/2 about Z, whose stored parameters are (0, 0, -sqrt(1/2)) and
    // sqrt(1/2).
    D3DOrientation o;
    o.Angles.SetValues(0, 0, kHalfPi);
    o.ComputeMatrix();
    // The switch alone fills in the parameters, which are read below before ComputeMatrix runs. As
    // q and -q describe the same rotation, the checks also settle the sign: w is positive and z
    // carries the minus.
    o.SetOrientationType(kOrientationEulerParameters);
    float q[3];
    o.EulerParameter.GetValues(q);
    EXPECT_NEAR(0.0, q[0], 1e-7);
    EXPECT_NEAR(0.0, q[1], 1e-7);
    EXPECT_NEAR(-kRootHalf, q[2], 1e-7);
    EXPECT_NEAR(kRootHalf, o.GetEulParRotation()->GetValue(), 1e-7);
    o.ComputeMatrix();
    ExpectRows(Rows{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}, o, 1e-6, "back");
}

TEST(D3DOrientation, CollectsEulerParametersOnlyForTheirType) {
    TwoRunManager f;
    D3DOrientation o;
    // The orientation takes ownership of the variable passed in and frees it, along with its
    // reference to the data.
    o.EulerParameter.SetX(new D3DVariable(&f.manager, MyString(L"c")));
    o.SetEulParRotation(new D3DVariable(&f.manager, MyString(L"c")));
    D3DValueList list;
    EXPECT_EQ(0, o.CollectVariables(list));
    EXPECT_EQ(0, list.GetCount());
    o.SetOrientationType(kOrientationEulerParameters);
    // The list holds variables, not names: both are called "c" and still count as two.
    EXPECT_EQ(1, o.CollectVariables(list));
    EXPECT_EQ(2, list.GetCount());
    // Unlike the Euler parameters, an angle is collected although the type is now axes. The two
    // "c" variables drop out again, which leaves one.
    o.Angles.SetZ(new D3DVariable(&f.manager, MyString(L"a\\b")));
    o.SetOrientationType(kOrientationAxes);
    list.RemoveAll();
    EXPECT_EQ(1, o.CollectVariables(list));
    EXPECT_EQ(1, list.GetCount());
}

TEST(D3DOrientation, TextPiecesRoundTripForEveryType) {
    TwoRunManager f;
    for (int type = 0; type <= 4; ++type) {
        D3DOrientation o;
        o.Angles.SetValues(0.3f, -0.7f, 1.1f);
        o.ComputeMatrix();
        o.SetOrientationType(type);
        // Putting in a new variable discards the number the switch had just stored there, which is
        // why the type is set a second time before the matrix is computed.
        o.Angles.SetX(new D3DVariable(&f.manager, MyString(L"a\\b")));
        // Euler parameters are collected, and so bound after reading, only
        // for their own type.
        if (type == kOrientationEulerParameters)
            o.SetEulParRotation(new D3DVariable(&f.manager, MyString(L"c")));
        else
            o.ZAxis.SetY(new D3DVariable(&f.manager, MyString(L"c")));
        o.SetOrientationType(type);  // numbers into the new variables
        o.ComputeMatrix();
        std::string first = TextOf(o);
        ASSERT_NE(std::string::npos, first.find("OrientationType\t" + std::to_string(type) + "\r\n")) << first;
        ASSERT_NE(std::string::npos, first.find("variable\t\"a\\b\"\t")) << first;

        // Six significant digits: the matrix read back is close; written
        // again, the text stays the same from the second write on.
        LegacyTextReader in(first);
        D3DOrientation read;
        EXPECT_EQ(1, read.ReadText(in, 3.2));
        EXPECT_EQ(type, read.GetOrientationType());
        ExpectRows(MatrixOf(o), read, 1e-5, "read type " + std::to_string(type));
        // A variable read from text knows its name but has no data yet, and an unbound variable is
        // written as a plain value line. Without binding, the second text would lose its names.
        BindAll(read, f.manager);
        std::string second = TextOf(read);
        std::string rest;
        // ReadText must have consumed every line the orientation wrote, leaving nothing for a
        // reader that follows.
        EXPECT_EQ(0, in.ReadLine(rest));
        LegacyTextReader again(second);
        D3DOrientation third;
        EXPECT_EQ(1, third.ReadText(again, 3.2));
        BindAll(third, f.manager);
        EXPECT_EQ(second, TextOf(third)) << "type " << type;
    }
    // Two references are what the manager fixture starts with, so all orientations of the loop
    // have given theirs back.
    EXPECT_EQ(2, f.References(L"a\\b"));
    EXPECT_EQ(2, f.References(L"c"));
}

TEST(D3DOrientation, TextTypeLine) {
    std::string values;
    // Thirteen values come before the type line: three each for ZAxis, YAxis, Angles and
    // EulerParameter, and one for the Euler rotation.
    for (int i = 0; i < 13; ++i) values += "value\t0\r\n";
    struct Case {
        const char* typeLine;
        int result, type;
        bool named;  // the line is named to the reader's notes
        bool left;   // and left to the next reader
    } cases[] = {
        {"OrientationType\t2\r\n", 1, 2, false, false},
        {"OrientationType\t7\r\n", 1, 1, false, false},
        {"OrientationType\t-1\r\n", 1, 1, false, false},
        // A type that does not read and a line of another key keep the type.
        {"OrientationType\r\n", 1, 1, true, false},
        {"Orientationtype\t2\r\n", 1, 1, true, true},
        {"", 0, 1, false, false},
    };
    for (const Case& c : cases) {
        D3DOrientation o;
        // Numbers other than 0, so that the zeros read from the text can be told from values left
        // untouched.
        o.Angles.SetValues(1, 2, 3);
        LegacyTextReader in(values + c.typeLine);
        // Never passed to the reader: it collects the notes of reads made while it exists, so it
        // has to be created before ReadText.
        XmlValueProblems unread(nullptr);
        EXPECT_EQ(c.result, o.ReadText(in, 3.2)) << c.typeLine;
        EXPECT_EQ(c.type, o.GetOrientationType()) << c.typeLine;
        EXPECT_EQ(c.named, !unread.Texts().empty()) << c.typeLine;
        EXPECT_EQ(c.left, in.HasHandedBack() != 0) << c.typeLine;
        float angles[3];
        o.Angles.GetValues(angles);
        EXPECT_EQ(0.0f, angles[1]) << c.typeLine;  // the values were read in every case
    }
    // Cut short: the reader fails and every parameter is a constant.
    D3DOrientation o;
    // The first of the thirteen values is there and the second is missing, so reading stops long
    // before the type line.
    LegacyTextReader cut("value\t1\r\n");
    EXPECT_EQ(0, o.ReadText(cut, 3.2));
    EXPECT_TRUE(cut.Failed());
}

TEST(D3DOrientation, XmlPiecesRoundTripForEveryType) {
    TwoRunManager f;
    for (int type = 0; type <= 4; ++type) {
        D3DOrientation o;
        o.Angles.SetValues(-2.5f, 0.4f, 3.0f);
        o.ComputeMatrix();
        // Put in before the type switch and the computation, so these give the variable its number
        // and no second switch is needed.
        o.YAxis.SetY(new D3DVariable(&f.manager, MyString(L"c")));
        o.SetOrientationType(type);
        o.ComputeMatrix();
        std::wstring first = XmlOf(o, L"Orientation");
        // XML stores the type by name, where the text form stores its number.
        ASSERT_NE(std::wstring::npos,
                  first.find(std::wstring(L"<OrientationType>") + OrientationTypeName(type) + L"</OrientationType>"));
        ParsedXml xml(first);
        ASSERT_TRUE(xml.Loaded());
        D3DOrientation read;
        EXPECT_EQ(1, read.ReadXML(xml.Root()));
        EXPECT_EQ(type, read.GetOrientationType());
        ExpectRows(MatrixOf(o), read, 1e-5, "read type " + std::to_string(type));
        BindAll(read, f.manager);
        std::wstring second = XmlOf(read, L"Orientation");
        ParsedXml again(second);
        D3DOrientation third;
        EXPECT_EQ(1, third.ReadXML(again.Root()));
        BindAll(third, f.manager);
        EXPECT_EQ(second, XmlOf(third, L"Orientation")) << "type " << type;
    }

    // Unknown or missing names keep the type; missing elements keep their
    // parameters; the matrix is recomputed in every case.
    D3DOrientation o;
    // The matrix is not computed here, so it is still the identity; the quarter turn expected
    // below can only come from ReadXML recomputing it.
    o.Angles.SetValues(0, 0, kHalfPi);
    ParsedXml unknown(L"<Orientation><OrientationType>bryant</OrientationType></Orientation>");
    EXPECT_EQ(1, o.ReadXML(unknown.Root()));
    EXPECT_EQ(kOrientationBryant, o.GetOrientationType());
    ExpectRows(Rows{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}, o, 1e-6, "unknown name");
    // The type changes from Bryant to Euler parameters during this read, yet the numbers from the
    // file must win. Had they been refilled from the old matrix, as SetOrientationType does, the
    // turn would come out the opposite way, with rows (0, 1, 0) and (-1, 0, 0).
    ParsedXml stored(
        L"<Orientation><EulerParameter><Z><Value>0.707107</Value></Z></EulerParameter>"
        L"<EulParRotation><Value>0.707107</Value></EulParRotation>"
        L"<OrientationType>EulerParameters</OrientationType></Orientation>");
    EXPECT_EQ(1, o.ReadXML(stored.Root()));
    ExpectRows(Rows{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}, o, 1e-6, "stored q");
    EXPECT_EQ(0, o.ReadXML(nullptr));
}

TEST(D3DOrientation, WrittenWithPointsUnderADecimalCommaLocale) {
    legacy_test::DecimalCommaLocale locale;
    if (!locale.Active()) GTEST_SKIP() << "de_DE.UTF-8 is not installed; scripts/install-deps generates it";
    D3DOrientation o;
    // 0.5 is exact in binary and short in decimal, so it survives the text unchanged and can be
    // compared with EXPECT_EQ at the end.
    o.Angles.SetValues(0.5f, 0, 0);
    std::string text = TextOf(o);
    EXPECT_NE(std::string::npos, text.find("value\t0.5\r\n")) << text;
    EXPECT_EQ(std::string::npos, text.find("0,5")) << text;
    LegacyTextReader in(text);
    D3DOrientation read;
    // Reading is checked under the same locale, since a parser that expected a comma would stop at
    // the point and yield 0.
    EXPECT_EQ(1, read.ReadText(in, 3.2));
    float angles[3];
    read.Angles.GetValues(angles);
    EXPECT_EQ(0.5f, angles[0]);
}
