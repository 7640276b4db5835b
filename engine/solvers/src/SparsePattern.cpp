// Sparse patterns in compressed columns and their column groups.
#include "engine/SparsePattern.h"

#include <algorithm>

// Each column is filtered to rows 0 to n - 1, sorted and made free of duplicates before it is
// appended. A negative n counts as 0, columns past n are ignored, and a column absent from the
// input is empty apart from its diagonal. With n = 3, the input {2, 0, 2, 5} becomes {0, 2}.
SparsePattern SparsePattern::FromColumns(int n, const std::vector<std::vector<int>>& columns, bool withDiagonal) {
    SparsePattern p;
    p.n = std::max(n, 0);
    p.columnStart.assign(size_t(p.n) + 1, 0);
    std::vector<int> column;
    for (int j = 0; j < p.n; ++j) {
        column.clear();
        if (size_t(j) < columns.size())
            for (int r : columns[size_t(j)])
                if (r >= 0 && r < p.n) column.push_back(r);
        if (withDiagonal) column.push_back(j);
        std::sort(column.begin(), column.end());
        column.erase(std::unique(column.begin(), column.end()), column.end());
        p.rows.insert(p.rows.end(), column.begin(), column.end());
        p.columnStart[size_t(j) + 1] = int(p.rows.size());
    }
    return p;
}

// The result is an index into rows, or -1 for an absent entry. The binary search depends on the
// ascending order that FromColumns gives each column.
int SparsePattern::Find(int row, int column) const {
    if (column < 0 || column >= n) return -1;
    const auto first = rows.begin() + columnStart[size_t(column)];
    const auto last = rows.begin() + columnStart[size_t(column) + 1];
    const auto found = std::lower_bound(first, last, row);
    return found != last && *found == row ? int(found - rows.begin()) : -1;
}

double SparsePattern::Density() const {
    return n > 0 ? double(NonZeros()) / (double(n) * double(n)) : 0.0;
}

// Greedy grouping: each column takes the lowest group none of whose columns shares a row with it.
// The columns {0}, {0, 1}, {1} get groups 0, 1, 0, so start is {0, 2, 3} and columns is {0, 2, 1}.
ColumnGroups GroupColumns(const SparsePattern& pattern) {
    const int n = pattern.n;
    ColumnGroups groups;
    groups.groupOf.assign(size_t(n), -1);
    // The columns of each row, to find the groups a column's rows meet.
    std::vector<int> rowStart(size_t(n) + 1, 0);
    for (int r : pattern.rows)
        ++rowStart[size_t(r) + 1];
    for (int i = 0; i < n; ++i)
        rowStart[size_t(i) + 1] += rowStart[size_t(i)];
    std::vector<int> rowColumns(pattern.rows.size());
    // The write positions advance in a copy, because rowStart is still needed to look up each
    // row's columns.
    std::vector<int> fill(rowStart.begin(), rowStart.end() - 1);
    for (int j = 0; j < n; ++j)
        for (int k = pattern.columnStart[size_t(j)]; k < pattern.columnStart[size_t(j) + 1]; ++k)
            rowColumns[size_t(fill[size_t(pattern.rows[size_t(k)])]++)] = j;
    // blocked[g] == j: group g meets a row of column j.
    std::vector<int> blocked;
    for (int j = 0; j < n; ++j) {
        for (int k = pattern.columnStart[size_t(j)]; k < pattern.columnStart[size_t(j) + 1]; ++k) {
            const int r = pattern.rows[size_t(k)];
            for (int m = rowStart[size_t(r)]; m < rowStart[size_t(r) + 1]; ++m) {
                // Column j itself and the columns after it still have group -1 and block nothing.
                const int g = groups.groupOf[size_t(rowColumns[size_t(m)])];
                if (g >= 0) blocked[size_t(g)] = j;
            }
        }
        int g = 0;
        // Stamping with j spares clearing blocked for each column, as stamps left by earlier
        // columns never equal j.
        while (g < groups.count && blocked[size_t(g)] == j)
            ++g;
        if (g == groups.count) {
            ++groups.count;
            blocked.push_back(-1);
        }
        groups.groupOf[size_t(j)] = g;
    }
    groups.start.assign(size_t(groups.count) + 1, 0);
    for (int g : groups.groupOf)
        ++groups.start[size_t(g) + 1];
    for (int g = 0; g < groups.count; ++g)
        groups.start[size_t(g) + 1] += groups.start[size_t(g)];
    groups.columns.resize(size_t(n));
    // Columns are placed in ascending j, so each group lists its columns in ascending order.
    std::vector<int> next(groups.start.begin(), groups.start.end() - 1);
    for (int j = 0; j < n; ++j)
        groups.columns[size_t(next[size_t(groups.groupOf[size_t(j)])]++)] = j;
    return groups;
}
