// The shared helpers: numbered unique names and the adjoint of a
// homogeneous matrix, the latter against numpy.
#include "multibody/ModelHelpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/MyMatrix.h"
#include "testing/TestData.h"
#include "ModelTestScene.h"

using model_test::Text;

namespace {

TEST(UniqueNames, TheFirstFreeNumberFromOne) {
    struct Case {
        const wchar_t* base;
        std::vector<const wchar_t*> names;
        const wchar_t* result;
    };
    const Case cases[] = {
        {L"H", {}, L"H1"},
        // Case counts.
        {L"H", {L"H1", L"h2"}, L"H2"},
        // Names that only begin with a candidate do not take it.
        {L"Body1H", {L"Body1H1", L"Body1H2", L"Body1H10"}, L"Body1H3"},
        {L"Body1H", {L"Body1H10", nullptr, L"Body1H1"}, L"Body1H2"},
        {L"", {L"1"}, L"2"},
    };
    for (const Case& c : cases) {
        MyArray<MyString*> names;
        for (const wchar_t* name : c.names)
            names.Add(name ? new MyString(name) : nullptr);
        MyString result(L"old");
        EXPECT_EQ(MakeUniqueName(MyString(c.base), names, result), 1);
        EXPECT_EQ(Text(result), c.result) << c.base;
        for (int i = 0; i < names.GetCount(); ++i)
            delete names[i];
    }
}

// One row of adjoint_reference.csv: H (rows 0 to 2, row by row) and its
// adjoint (row by row).
struct AdjointRow {
    std::string name;
    double h[12];
    double adjoint[36];
};

std::vector<AdjointRow> ReadAdjointRows() {
    std::ifstream in(testing_support::TestDataFile(__FILE__, "adjoint_reference.csv"));
    std::vector<AdjointRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        AdjointRow row;
        std::getline(fields, row.name, ',');
        std::vector<double> values;
        std::string field;
        while (std::getline(fields, field, ','))
            values.push_back(std::stod(field));
        if (values.size() != 12 + 36) continue;
        for (int k = 0; k < 12; ++k)
            row.h[k] = values[k];
        for (int k = 0; k < 36; ++k)
            row.adjoint[k] = values[12 + k];
        rows.push_back(row);
    }
    return rows;
}

TEST(AdjointMatrices, RandomTransformsMatchNumpy) {
    const std::vector<AdjointRow> rows = ReadAdjointRows();
    ASSERT_EQ(rows.size(), 8u);
    for (const AdjointRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The 4 x 4 form into a 6 x 6 result, the 3 x 4 form into an empty
        // matrix that is made 6 x 6.
        MyMatrix square(4, 4);
        MyMatrix rows3(3, 4);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 4; ++c) {
                square.SetAt(row.h[r * 4 + c], r, c);
                rows3.SetAt(row.h[r * 4 + c], r, c);
            }
        }
        square.SetAt(1.0, 3, 3);
        MyMatrix out1(6, 6);
        MyMatrix out2;
        AdjointMatrix(out1, square);
        AdjointMatrix(out2, rows3);
        ASSERT_EQ(out2.rows, 6);
        ASSERT_EQ(out2.columns, 6);
        for (int k = 0; k < 36; ++k) {
            EXPECT_NEAR(out1.GetAt(k / 6, k % 6), row.adjoint[k], 1e-12) << k;
            EXPECT_NEAR(out2.GetAt(k / 6, k % 6), row.adjoint[k], 1e-12) << k;
        }
    }
}

TEST(AdjointMatrices, IdentityTranslationAndTooSmallMatrices) {
    MyMatrix h(4, 4);
    h.SetIdentity();
    MyMatrix out(6, 6);
    out.SetOnes();
    AdjointMatrix(out, h);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(out.GetAt(r, c), r == c ? 1.0 : 0.0) << r << c;

    h.SetAt(1.0, 0, 3);
    AdjointMatrix(out, h);
    const double lower[3][3] = {{0, 0, 0}, {0, 0, -1}, {0, 1, 0}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(out.GetAt(3 + r, c), lower[r][c]) << r << c;

    // An H without its translation column leaves the result alone.
    MyMatrix small(3, 3);
    small.SetIdentity();
    out.SetOnes();
    AdjointMatrix(out, small);
    EXPECT_EQ(out.GetAt(0, 1), 1.0);
    EXPECT_EQ(out.GetAt(5, 5), 1.0);
}

} // namespace
