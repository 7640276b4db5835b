// Mass data: defaults, the centre-of-mass test, the spatial inertia in the
// body frame against numpy, and the XML form.
#include "multibody/InertiaData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <limits>
#include <string>
#include <vector>

#include "ModelTestScene.h"
#include "foundation/MyMatrix.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "platform/text.h"
#include "testing/TestData.h"

using model_test::ExpectGolden;
using model_test::FirstElement;
using model_test::Text;

namespace {

// One line of the reference table: a name, then 52 numbers in the order of the fields below. R is
// stored row by row, and expected is compared index by index with MyMatrix::values, so it has to
// follow the storage order of that class.
struct InertiaReference {
    std::string name;
    double R[9];
    double p[3];
    double moments[4];  // Ixx, Iyy, Izz, m
    double expected[36];
};

// A file that cannot be opened gives an empty list rather than an error, so callers have to check
// the number of rows. A field after the name that is not a number makes std::stod throw, which
// ends the test that is reading.
std::vector<InertiaReference> ReadInertiaReferences() {
    std::ifstream in(testing_support::TestDataFile(__FILE__, "inertia_reference.csv"));
    std::vector<InertiaReference> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        InertiaReference row;
        std::getline(fields, row.name, ',');
        std::vector<double> values;
        std::string field;
        while (std::getline(fields, field, ','))
            values.push_back(std::stod(field));
        // The sum is 52. A blank line, or a line of text without a comma, yields no values and is
        // skipped here; so is a row with too few or too many numbers.
        if (values.size() != 9 + 3 + 4 + 36) continue;
        // One running index serves all four loops, so their order is the column order of the file:
        // R takes values 0 to 8, p 9 to 11, the moments 12 to 15 and expected 16 to 51.
        size_t k = 0;
        for (double& v : row.R) v = values[k++];
        for (double& v : row.p) v = values[k++];
        for (double& v : row.moments) v = values[k++];
        for (double& v : row.expected) v = values[k++];
        rows.push_back(row);
    }
    return rows;
}

// The centre-of-mass frame of a reference row.
void SetInertiaFrame(InertiaData& data, const InertiaReference& row) {
    // SetMatrix takes the 4x4 matrix by columns, while R comes by rows. R[1], in row 0 and column
    // 1, therefore lands in m[4]. The translation slots 12 to 14 stay zero, because the position
    // is set on its own below.
    double m[16] = {};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[c * 4 + r] = row.R[r * 3 + c];
    m[15] = 1.0;
    data.orientation.SetMatrix(m);
    data.position.Set(row.p[0], row.p[1], row.p[2]);
    data.Ixx = row.moments[0];
    data.Iyy = row.moments[1];
    data.Izz = row.moments[2];
    data.Mass = row.moments[3];
    // With the flag left at its default of 1 the centre of mass counts as lying at the reference,
    // whatever position and orientation say, and the pose set above would have no effect.
    data.COMInReference = 0;
}

TEST(InertiaMatrix, CarriedIntoTheBodyFrameAsNumpyComputes) {
    const std::vector<InertiaReference> rows = ReadInertiaReferences();
    // Without this check a missing or unreadable table would leave the loop with nothing to do and
    // the test would pass.
    ASSERT_EQ(rows.size(), 3u);
    for (const InertiaReference& row : rows) {
        InertiaData data;
        SetInertiaFrame(data, row);
        MyMatrix out;
        data.GetInertiaMatrix(out, 0, 0);
        // The sizes are asserted first because the loop below reads 36 values by plain index.
        ASSERT_EQ(out.rows, 6);
        ASSERT_EQ(out.columns, 6);
        for (int i = 0; i < 36; ++i)
            EXPECT_NEAR(out.values[i], row.expected[i], 1e-12) << row.name << " element " << i;
        // In the centre-of-mass frame the matrix stays diagonal.
        data.GetInertiaMatrix(out, 1, 0);
        // These entries are compared exactly: in this frame the moments and the mass are to appear
        // as they were given, with no rotation or shift to round them.
        EXPECT_EQ(out.GetAt(0, 0), row.moments[0]) << row.name;
        EXPECT_EQ(out.GetAt(5, 5), row.moments[3]) << row.name;
        EXPECT_EQ(out.GetAt(3, 1), 0.0) << row.name;
    }
}

TEST(InertiaMatrix, TheCentreOfMassAtHalfAMetreUp) {
    InertiaData data;
    data.Ixx = 0.2;
    data.Iyy = 0.3;
    data.Izz = 0.4;
    data.Mass = 2.0;
    data.COMInReference = 0;
    data.position.Set(0.0, 0.0, 0.5);
    MyMatrix out;
    data.GetInertiaMatrix(out, 0, 0);
    // Steiner's terms m p^2 on the rotations about x and y, and the mass
    // times skew(p) above the diagonal (its negative below).
    const double m = 2.0;
    // The rotations come first, then the translations. With m = 2 and p = 0.5 the first two
    // diagonal entries are 0.2 + 0.5 = 0.7 and 0.3 + 0.5 = 0.8, and the coupling entries are plus
    // or minus 1. The moment about z stays 0.4, since the offset lies along that axis.
    const double expected[6][6] = {
        {0.2 + m * 0.25, 0, 0, 0, -m * 0.5, 0}, {0, 0.3 + m * 0.25, 0, m * 0.5, 0, 0}, {0, 0, 0.4, 0, 0, 0},
        {0, m * 0.5, 0, m, 0, 0},               {-m * 0.5, 0, 0, 0, m, 0},             {0, 0, 0, 0, 0, m},
    };
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_NEAR(out.GetAt(r, c), expected[r][c], 1e-15) << r << "," << c;
    MyMatrix h;
    data.GetCOMHMatrix(h);
    // GetAt counts from zero, so (2, 3) is the z translation in the last column of the homogeneous
    // matrix.
    EXPECT_EQ(h.GetAt(2, 3), 0.5);
    EXPECT_EQ(h.GetAt(0, 0), 1.0);
    EXPECT_EQ(h.GetAt(3, 3), 1.0);
}

// Per mass, the moments are divided by the mass and the translations become 1: 0.1 / 2 = 0.05. A
// mass of zero cannot be divided by, so the third case expects the moments unchanged and zeros for
// the translations, even though perMass is set.
TEST(InertiaMatrix, DiagonalsPerMassAndWithoutMass) {
    struct {
        double mass;
        int perMass;
        double diagonal[6];
    } cases[] = {
        {2.0, 1, {0.05, 0.1, 0.15, 1, 1, 1}},
        {2.0, 0, {0.1, 0.2, 0.3, 2, 2, 2}},
        {0.0, 1, {0.1, 0.2, 0.3, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        InertiaData data;
        data.Ixx = 0.1;
        data.Iyy = 0.2;
        data.Izz = 0.3;
        data.Mass = c.mass;
        // A frame of its own that is the body's leaves the diagonal as it is.
        data.COMInReference = 0;
        EXPECT_EQ(data.IsCOMAtReference(), 1);
        MyMatrix out;
        data.GetInertiaMatrix(out, 0, c.perMass);
        for (int i = 0; i < 6; ++i) {
            EXPECT_DOUBLE_EQ(out.GetAt(i, i), c.diagonal[i]) << c.mass << " " << i;
            // This looks at one entry beside the diagonal in each row; the modulo wraps the last
            // row round to (5, 0).
            EXPECT_EQ(out.GetAt(i, (i + 1) % 6), 0.0);
        }
    }
}

TEST(InertiaData, CentreOfMassAtTheReference) {
    InertiaData data;
    EXPECT_EQ(data.Mass, 1.0);
    EXPECT_EQ(data.Ixx, 0.1);
    EXPECT_EQ(data.COMInReference, 1);
    EXPECT_EQ(data.GenerateGlobalParam, 0);
    // The flag outweighs the pose: a position one metre off still counts as being at the reference
    // until the flag is cleared.
    data.position.Set(0.0, 0.0, 1.0);
    EXPECT_EQ(data.IsCOMAtReference(), 1);
    data.COMInReference = 0;
    EXPECT_EQ(data.IsCOMAtReference(), 0);
    data.position.Set(0.0, 0.0, 0.0);
    EXPECT_EQ(data.IsCOMAtReference(), 1);
    // A rotation as small as 1e-9 already makes the frame one of its own. The angles are changed
    // through a reference, so ComputeMatrix has to follow to bring the matrix into line with them.
    data.orientation.GetAngles().Set(0.0, 0.0, 1e-9);
    data.orientation.ComputeMatrix();
    EXPECT_EQ(data.IsCOMAtReference(), 0);
    data.orientation.GetAngles().Set(0.0, 0.0, 0.0);
    data.orientation.ComputeMatrix();
    // The angles were put back to zero first, so the NaN alone decides the answer here. Every
    // ordered comparison with NaN is false, so a check written as "differs by more than" would
    // wrongly report the reference.
    data.position.Set(std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0);
    EXPECT_EQ(data.IsCOMAtReference(), 0);

    // The source still has its flag cleared from above while a new object starts with 1, so the
    // zero found in the copy must have been copied.
    InertiaData copy;
    data.Mass = 4.0;
    data.GenerateGlobalParam = 1;
    data.position.Set(1.0, 2.0, 3.0);
    copy.Copy(data);
    EXPECT_EQ(copy.Mass, 4.0);
    EXPECT_EQ(copy.COMInReference, 0);
    EXPECT_EQ(copy.GenerateGlobalParam, 1);
    EXPECT_EQ(copy.position.GetY(), 2.0);
}

// The mass data as the body writes them: inside an "Inertia" element.
std::wstring WrittenInertia(InertiaData& data) { return model_test::WrittenElement(data, L"Inertia"); }

TEST(InertiaXml, TheReferenceFrameFormHasFiveElements) {
    InertiaData data;
    data.Mass = 2.5;
    // A third has no finite decimal form, so it shows how many digits are written; the comparison
    // of the two texts at the end then shows that nothing is lost on the way back.
    data.Ixx = 1.0 / 3.0;
    const std::wstring written = WrittenInertia(data);
    EXPECT_EQ(written, L"<Inertia>\n"
                       L" <Ixx>0.3333333333333333</Ixx>\n"
                       L" <Iyy>0.1</Iyy>\n"
                       L" <Izz>0.1</Izz>\n"
                       L" <Mass>2.5</Mass>\n"
                       L" <GenerateGlobalParam>false</GenerateGlobalParam>\n"
                       L"</Inertia>\n");
    XMLDocument document;
    ASSERT_EQ(document.LoadString(written.c_str()), 1);
    InertiaData read;
    // These three values differ from what the text stands for, so the checks below show that
    // reading resets them and does not merely leave defaults in place. The text has no
    // COMInReference element, and its absence is read as 1 with the position back at zero.
    read.COMInReference = 0;
    read.position.Set(1.0, 1.0, 1.0);
    read.GenerateGlobalParam = 1;
    ASSERT_EQ(read.ReadXML(nullptr, FirstElement(document)), 1);
    EXPECT_EQ(read.COMInReference, 1);
    EXPECT_EQ(read.position.GetX(), 0.0);
    EXPECT_EQ(read.IsCOMAtReference(), 1);
    EXPECT_EQ(read.GenerateGlobalParam, 0);
    EXPECT_EQ(WrittenInertia(read), written);
}

TEST(InertiaXml, AFrameOfItsOwnRoundTripsToTheSameText) {
    InertiaData data;
    data.Ixx = 0.5;
    data.Iyy = 0.7;
    data.Izz = 0.9;
    data.Mass = 3.0;
    data.COMInReference = 0;
    data.GenerateGlobalParam = 1;
    data.position.Set(0.1, -0.2, 0.3);
    data.orientation.GetAngles().Set(0.25, -0.5, 1.0);
    data.orientation.ComputeMatrix();
    const std::wstring written = WrittenInertia(data);
    ExpectGolden("inertia.xml", written);

    XMLDocument document;
    ASSERT_EQ(document.LoadString(written.c_str()), 1);
    InertiaData read;
    ASSERT_EQ(read.ReadXML(nullptr, FirstElement(document)), 1);
    EXPECT_EQ(read.COMInReference, 0);
    EXPECT_EQ(read.GenerateGlobalParam, 1);
    // Comparing the text written again covers every written value at once; the matrices below are
    // compared as well because they depend on the orientation as it was rebuilt from the text.
    EXPECT_EQ(WrittenInertia(read), written);
    MyMatrix a, b;
    data.GetInertiaMatrix(a, 0, 1);
    read.GetInertiaMatrix(b, 0, 1);
    for (int i = 0; i < 36; ++i)
        EXPECT_NEAR(a.values[i], b.values[i], 1e-14) << i;
}

TEST(InertiaXml, MissingAndUnreadableKeys) {
    XMLDocument document;
    // The pose of a body-frame centre of mass is not read; a bad number
    // keeps the default; a missing flag keeps its value.
    ASSERT_EQ(document.LoadString(L"<Inertia><Mass>x</Mass><Ixx>2</Ixx><COMInReference>True</COMInReference>"
                                  L"<Position><X>5</X></Position></Inertia>"),
              1);
    InertiaData read;
    // Neither value is the default, which tells two outcomes apart: the unreadable Mass falls back
    // to the default 1.0 and not to the earlier 7.0, whereas the missing GenerateGlobalParam keeps
    // the 1 set here.
    read.Mass = 7.0;
    read.GenerateGlobalParam = 1;
    ASSERT_EQ(read.ReadXML(nullptr, FirstElement(document)), 1);
    EXPECT_EQ(read.Mass, 1.0);
    EXPECT_EQ(read.Ixx, 2.0);
    EXPECT_EQ(read.COMInReference, 1);
    EXPECT_EQ(read.position.GetX(), 0.0);
    EXPECT_EQ(read.GenerateGlobalParam, 1);
}

} // namespace
