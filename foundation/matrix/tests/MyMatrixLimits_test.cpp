// Sizes a matrix cannot take: a resize to a negative count or to more
// elements than a block can hold is refused, reported, and changes nothing.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "foundation/MyMatrix.h"

namespace {

std::vector<std::wstring> g_reports;

int Record(int, int, const wchar_t* text) {
    g_reports.push_back(text ? text : L"");
    return 0;
}

}  // namespace

TEST(MatrixLimits, ImpossibleResizeLeavesTheMatrixAsItWas) {
    MatrixMessageFunction previous = matrixMessageHook.exchange(&Record);
    struct Case {
        int rows, columns;
    };
    const Case cases[] = {{-1, 3}, {3, -1}, {INT_MAX, INT_MAX}, {50000, 50000}, {INT_MAX, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns));
        MyMatrix m(2, 2);
        const double values[] = {1, 2, 3, 4};
        m.SetValues(values);
        m.valid = 0;  // as an inversion of a singular matrix leaves it
        double* block = m.values;
        g_reports.clear();
        EXPECT_FALSE(m.Resize(c.rows, c.columns));
        EXPECT_EQ(2, m.rows);
        EXPECT_EQ(2, m.columns);
        EXPECT_EQ(block, m.values);
        EXPECT_EQ(0, m.valid);
        EXPECT_EQ(4.0, m.GetAt(1, 1));
        ASSERT_EQ(1u, g_reports.size());
        EXPECT_EQ(L"not enough memory for the matrix", g_reports[0]);
    }
    // What fits is still made, zeros included.
    MyMatrix m(2, 2);
    EXPECT_TRUE(m.Resize(0, 5));
    EXPECT_EQ(0, m.GetElementCount());
    EXPECT_TRUE(m.Resize(300, 200));
    EXPECT_EQ(60000, m.GetElementCount());
    EXPECT_EQ(0.0, m.GetAt(299, 199));
    matrixMessageHook.store(previous);
}
