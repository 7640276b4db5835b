// The pattern of a sparse square matrix and the grouping of its columns for
// differences.
//
// The pattern is held in compressed columns: the rows of column j are
// rows[columnStart[j] .. columnStart[j + 1]), ascending. A Jacobian by
// differences perturbs the unknowns of one group of columns at once: the
// columns of a group share no row, so one evaluation gives every entry of
// all of them (Curtis, Powell and Reid). The groups are found greedily in
// column order: each column joins the first group none of whose columns
// meets one of its rows.
#pragma once

#include <vector>

struct SparsePattern {
    int n = 0;
    std::vector<int> columnStart; // n + 1 entries
    std::vector<int> rows;        // the row of each entry, column by column

    // The pattern of the given columns' rows (each any order, repeats
    // allowed; rows outside 0 .. n - 1 are left out), with the diagonal
    // added when withDiagonal.
    static SparsePattern FromColumns(int n, const std::vector<std::vector<int>>& columns, bool withDiagonal);
    int NonZeros() const { return columnStart.empty() ? 0 : columnStart.back(); }
    // The position of entry (row, column) in rows, -1 when not in the pattern.
    int Find(int row, int column) const;
    // The fraction of the n x n entries in the pattern (0 for n = 0).
    double Density() const;
};

struct ColumnGroups {
    int count = 0;
    std::vector<int> groupOf; // the group of each column
    std::vector<int> start;   // the columns of group g: columns[start[g] .. start[g + 1])
    std::vector<int> columns;
};

ColumnGroups GroupColumns(const SparsePattern& pattern);
