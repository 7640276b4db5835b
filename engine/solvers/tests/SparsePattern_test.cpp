// Sparse patterns, their column groups and the sparse LU: patterns made
// from columns, the groups of random and banded patterns (no two columns of
// a group share a row, every column in one group), and solves against the
// dense LU.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/MebdfiRoutines.h"
#include "engine/SparseLu.h"
#include "engine/SparsePattern.h"

namespace {

// Every column in exactly one group, no row met twice inside a group.
void ExpectGroupsShareNoRow(const SparsePattern& p, const ColumnGroups& groups) {
    // Later loops index by these sizes, so a mismatch stops the helper here. ASSERT leaves only
    // this function, and the calling test goes on.
    ASSERT_EQ(groups.groupOf.size(), size_t(p.n));
    ASSERT_EQ(groups.start.size(), size_t(groups.count) + 1);
    std::vector<int> seen(size_t(p.n), 0);
    for (int g = 0; g < groups.count; ++g) {
        // Made afresh for each group, because a row may well appear in several groups and only a
        // repeat inside one is a fault. -1 means that no column has claimed the row yet.
        std::vector<int> rowOwner(size_t(p.n), -1);
        for (int k = groups.start[size_t(g)]; k < groups.start[size_t(g) + 1]; ++k) {
            const int j = groups.columns[size_t(k)];
            EXPECT_EQ(groups.groupOf[size_t(j)], g);
            ++seen[size_t(j)];
            for (int e = p.columnStart[size_t(j)]; e < p.columnStart[size_t(j) + 1]; ++e) {
                const int r = p.rows[size_t(e)];
                EXPECT_EQ(rowOwner[size_t(r)], -1) << "group " << g << " row " << r << " columns "
                                                   << rowOwner[size_t(r)] << " and " << j;
                rowOwner[size_t(r)] = j;
            }
        }
    }
    // The loop over groups sees only the columns that are listed. The count catches a column that
    // was left out (0) or listed twice (2).
    for (int j = 0; j < p.n; ++j)
        EXPECT_EQ(seen[size_t(j)], 1) << "column " << j;
}

// Draws each of the n * n places independently, so 300 columns at 0.02 give about 1800 entries.
// Rows come out ascending, a column may stay empty, and the diagonal is not forced in. The seed
// fixes the generator's sequence, so a failure repeats.
std::vector<std::vector<int>> RandomColumns(int n, double density, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<std::vector<int>> columns(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            if (u(random) < density) columns[size_t(j)].push_back(i);
    return columns;
}

// The mass chain's Jacobian: positions' rates are the velocities, each
// velocity's rate reads both neighbours' positions and velocities.
std::vector<std::vector<int>> ChainColumns(int masses) {
    // Unknowns 0 to masses - 1 are positions and the rest velocities. Column j lists the rows,
    // that is the rates, that read unknown j.
    std::vector<std::vector<int>> columns(static_cast<size_t>(2 * masses));
    for (int j = 0; j < masses; ++j) {
        // The range is clipped at the chain's ends: with 200 masses, j = 0 gives rows for masses 0
        // and 1, and j = 199 for 198 and 199.
        for (int i = std::max(0, j - 1); i <= std::min(masses - 1, j + 1); ++i) {
            columns[size_t(j)].push_back(masses + i);
            columns[size_t(masses + j)].push_back(masses + i);
        }
        // The position's row comes after larger ones, so the column is unsorted: with 3 masses,
        // column 3 becomes 3, 4, 0. FromColumns has to put it in order.
        columns[size_t(masses + j)].push_back(j);
    }
    return columns;
}

} // namespace

TEST(SparsePatternTest, ColumnsBecomeSortedUniqueRowsWithTheDiagonal) {
    // Column 0 loses its repeated 2, the empty column 1 gets only its diagonal, and column 2 drops
    // 7 and -1 as outside 0 to 2 and gains row 2. That leaves 2 + 1 + 2 entries.
    const SparsePattern p = SparsePattern::FromColumns(3, {{2, 0, 2}, {}, {7, -1, 1}}, true);
    EXPECT_EQ(p.columnStart, (std::vector<int>{0, 2, 3, 5}));
    EXPECT_EQ(p.rows, (std::vector<int>{0, 2, 1, 1, 2}));
    // Find takes row, then column, and gives the place in `rows`, not a place within the column.
    // An absent entry and a column past the last both give -1.
    EXPECT_EQ(p.Find(2, 0), 1);
    EXPECT_EQ(p.Find(0, 1), -1);
    EXPECT_EQ(p.Find(1, 3), -1);
    EXPECT_DOUBLE_EQ(p.Density(), 5.0 / 9.0);
    // Only one column is given for n = 2: the missing one counts as empty, and without the
    // diagonal flag nothing is added to it.
    const SparsePattern bare = SparsePattern::FromColumns(2, {{1}}, false);
    EXPECT_EQ(bare.rows, (std::vector<int>{1}));
    EXPECT_EQ(bare.NonZeros(), 1);
}

TEST(SparsePatternTest, GroupsShareNoRow) {
    struct Case {
        const char* name;
        int n;
        std::vector<std::vector<int>> columns;
        int mostGroups; // what a good grouping reaches
    };
    // An inner velocity row of the chain is read by three positions and three velocities, so 6
    // groups is also the least possible. In the full-row case every column holds row 7, which
    // forces 40 groups. For the random patterns the bound is just n, one column per group, so
    // there the row check does the real work.
    const Case cases[] = {
        {"diagonal", 50, {}, 1},
        {"chain of 200 masses", 400, ChainColumns(200), 6},
        {"random 2 %", 300, RandomColumns(300, 0.02, 1), 300},
        {"random 10 %", 120, RandomColumns(120, 0.10, 2), 120},
        {"one full row", 40, std::vector<std::vector<int>>(40, std::vector<int>{7}), 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SparsePattern p = SparsePattern::FromColumns(c.n, c.columns, true);
        const ColumnGroups groups = GroupColumns(p);
        ExpectGroupsShareNoRow(p, groups);
        EXPECT_LE(groups.count, c.mostGroups);
    }
}

TEST(SparsePatternTest, SparseLuSolvesAsTheDenseLu) {
    const int n = 60;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<std::vector<int>> columns = RandomColumns(n, 0.08, 3);
    const SparsePattern p = SparsePattern::FromColumns(n, columns, true);
    // Diagonally dominant, so both factorisations are well defined.
    std::vector<double> values(p.rows.size());
    // Stored column by column: row 2 of column 1 is at 2 + 1 * 60 = 62. Places outside the pattern
    // stay zero, so both solvers get the same matrix.
    std::vector<double> dense(size_t(n) * n, 0.0);
    for (int j = 0; j < n; ++j)
        for (int e = p.columnStart[size_t(j)]; e < p.columnStart[size_t(j) + 1]; ++e) {
            const int i = p.rows[size_t(e)];
            values[size_t(e)] = i == j ? 10.0 + u(random) : u(random);
            dense[size_t(i) + size_t(j) * n] = values[size_t(e)];
        }
    std::vector<double> b(static_cast<size_t>(n));
    for (double& x : b)
        x = u(random);
    // Both solvers overwrite the right-hand side with the solution, so each gets its own copy and
    // b stays for the second round.
    std::vector<double> sparse = b, full = b;
    SparseLu lu;
    ASSERT_TRUE(lu.Factor(p, values.data()));
    ASSERT_TRUE(lu.Solve(sparse.data()));
    int nn = n, ier = 0;
    std::vector<int> pivots(static_cast<size_t>(n));
    // Must run before the solve, which takes the same `dense` and `pivots` arrays.
    MebdfiDecomposeFull(&nn, &nn, dense.data(), pivots.data(), &ier);
    ASSERT_EQ(ier, 0);
    MebdfiSolveFull(&nn, &nn, dense.data(), full.data(), pivots.data());
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(sparse[size_t(i)], full[size_t(i)], 1e-12) << i;

    // New values of the same pattern reuse the ordering.
    for (double& v : values)
        v *= 2.0;
    // `sparse` holds the first solution by now, so the right-hand side is put back. Doubling the
    // matrix halves the solution, hence the 0.5 against the `full` kept from the first round.
    sparse = b;
    ASSERT_TRUE(lu.Factor(p, values.data()));
    ASSERT_TRUE(lu.Solve(sparse.data()));
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(sparse[size_t(i)], 0.5 * full[size_t(i)], 1e-12) << i;
}

TEST(SparsePatternTest, SparseLuRefusesASingularMatrixAndSolvesNothingBeforeFactors) {
    SparseLu lu;
    double b[2] = {1.0, 2.0};
    EXPECT_FALSE(lu.Solve(b));
    // Two equal columns.
    const SparsePattern p = SparsePattern::FromColumns(2, {{0, 1}, {0, 1}}, false);
    // Listed column by column, giving the determinant 1 * 2 - 1 * 2 = 0. These small numbers
    // eliminate without rounding, so the second pivot is exactly zero.
    const double values[] = {1.0, 2.0, 1.0, 2.0};
    EXPECT_FALSE(lu.Factor(p, values));
    // A failed Factor must not leave something that Solve would accept.
    EXPECT_FALSE(lu.Solve(b));
}
