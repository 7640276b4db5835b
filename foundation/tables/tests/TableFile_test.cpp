// Tests of table files: format analysis, linear lookup against numpy, the
// moving window on a long file, the second-order spline, the shared list and
// its use from two threads, column reading and the number reader.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "foundation/TableFile.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

#include "data/interp_reference.inc"

std::wstring Wide(const std::string& s) {
    return std::wstring(s.begin(), s.end());
}

std::string DataFile(const char* name) {
    return testing_support::TestDataFile(__FILE__, name);
}

// x = i, column 1 = 2 i + 1, column 2 = i * i for i = 0 .. rows - 1.
std::string LongTable(int rows) {
    std::string text = "x a b\n";
    char line[96];
    for (int i = 0; i < rows; ++i) {
        std::snprintf(line, sizeof line, "%d %d %lld\n", i, 2 * i + 1, (long long)i * i);
        text += line;
    }
    return text;
}

class TableFileTest : public ::testing::Test {
protected:
    std::wstring Write(const std::string& name, const std::string& bytes) {
        return Wide(dir.write(name, bytes));
    }
    testing_support::TempDir dir;
};

TEST_F(TableFileTest, FormatAnalysis) {
    struct Case {
        const char* bytes;
        int headerLines, columns, separatorMode;
        char separator;
        double x, column1Value;
    } cases[] = {
        {"time value\n\n  \n0 10\n1 20\n", 3, 2, 0, ' ', 0.5, 15},
        {"1;2;3\n3;4;5\n", 0, 3, 1, ';', 2, 3},
        {"1|2\n3|6\n", 0, 2, 1, '|', 2, 4},
        {"x,y\r\n0, 1\r\n2, 5\r\n", 1, 2, 1, ',', 1, 3},
        {"t\n2\ntime\nvalue\n0 1\n4 9\n", 4, 2, 0, ' ', 1, 3},
        {"0 1\n2\n5\n4 9\n", 0, 2, 0, ' ', 3, 7}, // rows may be split over lines
        {"0 1e-006\n2 3e-006\n", 0, 2, 0, ' ', 1, 2e-6},
        // A CR alone ends a line, as CR CR LF does (CR LF written through a
        // text-mode stream); a byte order mark is no part of the first row.
        {"0,10\r1,20\r2,40\r", 0, 2, 1, ',', 0.5, 15},
        {"x y\r0 10\r1 20\r", 1, 2, 0, ' ', 0.5, 15},
        {"t\r2\rtime\rvalue\r0 1\r4 9", 4, 2, 0, ' ', 1, 3},
        {"x,y\r\r\n0,10\r\r\n1,20\r\r\n", 1, 2, 1, ',', 0.5, 15},
        {"\xEF\xBB\xBF" "0,10\n1,20\n", 0, 2, 1, ',', 0.5, 15},
        {"\xEF\xBB\xBF" "x;y\r\n0;10\r\n1;20\r\n", 1, 2, 1, ';', 0.5, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        TableFile table(Write("t.txt", c.bytes).c_str());
        double v = 0;
        EXPECT_GE(table.Lookup(c.x, 1, &v), 0) << (const wchar_t*)table.GetErrorText();
        EXPECT_DOUBLE_EQ(v, c.column1Value);
        EXPECT_EQ(table.GetHeaderLineCount(), c.headerLines);
        EXPECT_EQ(table.GetColumnCount(), c.columns);
        EXPECT_EQ(table.IsSeparatorMode(), c.separatorMode);
        EXPECT_EQ(table.GetSeparator(), c.separator);
    }
}

TEST_F(TableFileTest, NumericLines) {
    struct Case {
        const wchar_t* line;
        int numeric;
    } cases[] = {{L"1 2 3", 1}, {L"1,2;3\t4", 1}, {L"-1e-3", 1}, {L"", 0},
                 {L"  ", 0},    {L"a 1", 0},      {L"1 b", 0},   {L"1|2", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(IsNumericLine(MyString(c.line)), c.numeric) << c.line;
}

// Inside the table the linear lookup is numpy.interp; outside it continues
// the line through the first or the last two rows.
TEST_F(TableFileTest, LinearLookupMatchesNumpyAndExtrapolates) {
    std::wstring path = Wide(DataFile("interp_table.txt"));
    TableFile table(path.c_str());
    for (const auto& ref : kInterpReference) {
        for (int column = 1; column <= 2; ++column) {
            double v = 0;
            ASSERT_GE(table.Lookup(ref[0], column, &v), 0);
            EXPECT_NEAR(v, ref[column], 1e-12 * (1 + std::fabs(ref[column]))) << ref[0];
        }
    }
    struct Extrapolation {
        double x;
        int row;
        double expected;
    } outside[] = {
        {-1.0, 0, 1.5 + (1.75 - 1.5) * (-1.0 - 0) / 0.25},
        {-0.1, 0, 1.5 + (1.75 - 1.5) * (-0.1 - 0) / 0.25},
        {9.0, 9, 3 + (3 - 12.5) * (9.0 - 8) / (8 - 5)},
        {100.0, 9, 3 + (3 - 12.5) * (100.0 - 8) / (8 - 5)},
    };
    for (const Extrapolation& e : outside) {
        double v = 0;
        EXPECT_EQ(table.Lookup(e.x, 1, &v), e.row);
        EXPECT_NEAR(v, e.expected, 1e-12 * (1 + std::fabs(e.expected))) << e.x;
    }
    // A table point gives its own row's value, from the interval on its left.
    double v = 0;
    EXPECT_EQ(table.Lookup(3.5, 1, &v), 5);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(table.Lookup(0.4, 2, &v), 1);
    EXPECT_EQ(v, 0.0);
}

TEST_F(TableFileTest, SmallTablesAndFailures) {
    double v = 0;
    TableFile two(Write("two.txt", "1 10\n3 30\n").c_str());
    EXPECT_EQ(two.Lookup(0, 1, &v), 0);
    EXPECT_DOUBLE_EQ(v, 0);
    EXPECT_EQ(two.Lookup(5, 1, &v), 1);
    EXPECT_DOUBLE_EQ(v, 50);
    EXPECT_EQ(two.Lookup(2, 0, &v), 0); // column 0 is x itself
    EXPECT_DOUBLE_EQ(v, 2);

    TableFile one(Write("one.txt", "1 7\n").c_str());
    EXPECT_EQ(one.Lookup(-3, 1, &v), 0);
    EXPECT_EQ(v, 7.0);

    struct Case {
        const char* bytes;
        double x;
        int column;
        const wchar_t* text;
    } cases[] = {
        {"0 1\n0 2\n5 3\n", -1, 1, L"Error: First entries in table equal but columns are different."},
        {"0 1\n4 2\n4 3\n", 9, 1, L"Error: Last entries in table equal but columns are different."},
        {"0 1 2\n1 1 2\n", 0.5, 3, L"Column size of table is smaller than desired"},
        {"0 1 2\n1 1 2\n", 0.5, -1, L"Column size of table is smaller than desired"},
        {"only words here\n", 0.5, 1, L"No Rows can be found in data file"},
        {"0;1\n1;2\n\n2;3\n", 0.5, 1, L""}, // an empty line ends the rows before the file's end
        {"0 1\n1 x\n", 0.5, 1, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        TableFile table(Write("bad.txt", c.bytes).c_str());
        v = -99;
        EXPECT_EQ(table.Lookup(c.x, c.column, &v), -1);
        EXPECT_STREQ(table.GetErrorText(), c.text);
        EXPECT_EQ(v, -99.0);
        EXPECT_EQ(table.IsClosed(), 1); // back in the unloaded state
    }
    // Equal x with equal values are used as they are.
    TableFile equal(Write("eq.txt", "0 1\n0 1\n5 6\n").c_str());
    EXPECT_EQ(equal.Lookup(-1, 1, &v), 0);
    EXPECT_EQ(v, 1.0);

    TableFile missing(L"/nonexistent/table.txt");
    EXPECT_EQ(missing.Lookup(1, 1, &v), -1);
    EXPECT_STREQ(missing.GetErrorText(), L"");

    // After a failure the next lookup analyses the file again.
    std::wstring path = Write("fixed.txt", "0 1\n1 x\n");
    TableFile table(path.c_str());
    EXPECT_EQ(table.Lookup(0.5, 1, &v), -1);
    Write("fixed.txt", "0 1\n1 3\n");
    EXPECT_EQ(table.Lookup(0.5, 1, &v), 0);
    EXPECT_DOUBLE_EQ(v, 2);
}

// A line past the reader's line limit (1 MiB) makes the table an error,
// whether it is a header line or a row of separated values: the rows are
// never read on from a cut line.
TEST_F(TableFileTest, ALineOverTheLimitIsRefused) {
    const std::string longLine(TableFileReader::kMaxLine + 1, 'x');
    const std::string fits(TableFileReader::kMaxLine, 'x');
    struct Case {
        std::string bytes;
        int row;
    } cases[] = {
        {longLine + "\n0 1\n1 3\n", -1},
        {"0;1\n1;3\n2;" + std::string(TableFileReader::kMaxLine, '5') + "\n", -1},
        {fits + "\n0 1\n1 3\n", 0},
    };
    for (const Case& c : cases) {
        TableFile table(Write("long.txt", c.bytes).c_str());
        double v = -99;
        EXPECT_EQ(table.Lookup(0.5, 1, &v), c.row);
        if (c.row < 0) {
            EXPECT_STREQ(table.GetErrorText(), L"A line of the table file is longer than 1048576 bytes.");
            EXPECT_EQ(v, -99.0);
        } else {
            EXPECT_DOUBLE_EQ(v, 2);
        }
    }
}

// A long file is read through a window of at most 4096 rows that moves
// forward with x and starts over when x goes back before it.
TEST_F(TableFileTest, WindowMovesOverLongFile) {
    TableFile table(Write("long.txt", LongTable(10000)).c_str());
    struct Step {
        double x;
        double a, b;
    } steps[] = {
        {9000.5, 18002, (9000.0 * 9000 + 9001.0 * 9001) / 2},
        {100.25, 201.5, 10000 + 0.25 * 201}, // before the window: read again from the start
        {5000, 10001, 25000000},
        {7000.75, 14002.5, 7000.0 * 7000 + 0.75 * 14001},
        {9999, 19999, 9999.0 * 9999},
        {2, 5, 4},
        {10001, 20003, 9999.0 * 9999 + 2 * 19997}, // beyond the end
    };
    for (const Step& s : steps) {
        double a = 0, b = 0;
        ASSERT_GE(table.Lookup(s.x, 1, &a), 0) << s.x;
        ASSERT_GE(table.Lookup(s.x, 2, &b), 0) << s.x;
        EXPECT_DOUBLE_EQ(a, s.a) << s.x;
        EXPECT_DOUBLE_EQ(b, s.b) << s.x;
        EXPECT_LE(table.GetRowsLoaded(), TableFile::kWindowRows);
        EXPECT_LE(table.GetRowX(0), std::max(s.x, 0.0));
    }
    // Rows on both sides of x stay loaded after a forward move.
    double v = 0;
    ASSERT_GE(table.Lookup(2, 1, &v), 0);
    ASSERT_GE(table.Lookup(6000.5, 1, &v), 0);
    EXPECT_EQ(table.GetRowsLoaded(), TableFile::kWindowRows);
    EXPECT_LT(table.GetRowX(0), 6000 - 1000);
    EXPECT_GT(table.GetRowX(TableFile::kWindowRows - 1), 6000 + 1000);
}

TEST_F(TableFileTest, SecondOrderSpline) {
    // Equally spaced: at an interior point the curve gives (v[i-1] + 2 v[i] + v[i+1]) / 4.
    SecondOrderTableFile table(Write("q.txt", "0 0\n1 1\n2 4\n3 9\n4 16\n5 25\n").c_str());
    double v = 0;
    EXPECT_EQ(table.Lookup(2, 1, &v), 1);
    EXPECT_DOUBLE_EQ(v, (1 + 2 * 4 + 9) / 4.0);
    EXPECT_EQ(table.Lookup(3, 1, &v), 2);
    EXPECT_DOUBLE_EQ(v, (4 + 2 * 9 + 16) / 4.0);

    // A straight line is reproduced everywhere: inside, in the first and the
    // last interval, at the ends, and before and beyond the table.
    SecondOrderTableFile line(Write("line.txt", "0 1\n0.5 2\n1 3\n1.5 4\n2 5\n2.5 6\n").c_str());
    for (double x : {0.0, 0.1, 0.5, 0.7, 1.25, 2.2, 2.4, 2.5, -0.2, -0.5, -3.3, 2.6, 3.0, 7.7}) {
        ASSERT_GE(line.Lookup(x, 1, &v), 0) << x;
        EXPECT_NEAR(v, 1 + 2 * x, 1e-12) << x;
    }
    EXPECT_EQ(line.GetInterpolationKind(), 2);

    // On a long file the knots around x stay in the moving window.
    SecondOrderTableFile longTable(Write("long2.txt", LongTable(10000)).c_str());
    for (double x : {9000.5, 100.25, 5000.0, 4097.0, 9998.5, 10003.0, -5.0, 8191.75}) {
        ASSERT_GE(longTable.Lookup(x, 1, &v), 0) << x;
        EXPECT_NEAR(v, 2 * x + 1, 1e-9) << x;
        EXPECT_LE(longTable.GetRowsLoaded(), TableFile::kWindowRows);
    }

    SecondOrderTableFile three(Write("three.txt", "0 0\n1 1\n2 4\n").c_str());
    EXPECT_EQ(three.Lookup(1.5, 1, &v), -1);
}

// Equal x values at the ends give a knot spacing of 0: the lookup fails at
// once instead of stepping without end.
TEST_F(TableFileTest, SecondOrderEqualEndsFailCleanly) {
    double v = 0;
    struct Case {
        const char* bytes;
        double x;
    } cases[] = {
        {"1 5\n1 5\n2 6\n3 7\n4 8\n", 0.5}, // before the table
        {"1 5\n1 5\n2 6\n3 7\n4 8\n", 1.0}, // at the first point
        {"1 5\n2 6\n3 7\n4 8\n4 8\n", 6.0}, // beyond the table
        {"1 5\n2 6\n2 6\n3 7\n4 8\n", 2.5}, // equal x inside, among the knots
    };
    for (const Case& c : cases) {
        SinOverXTableFile table(Write("ends.txt", c.bytes).c_str());
        EXPECT_EQ(table.Lookup(c.x, 1, &v), -1) << c.bytes << " at " << c.x;
        EXPECT_EQ(table.GetInterpolationKind(), 3);
    }
    // Away from the equal pair the same tables work.
    SecondOrderTableFile table(Write("ends2.txt", "1 5\n2 6\n3 7\n4 8\n5 9\n5 9\n").c_str());
    EXPECT_GE(table.Lookup(2.5, 1, &v), 0);
    EXPECT_NEAR(v, 6.5, 1e-12);
}

TEST_F(TableFileTest, SharedListGivesEachSimulatorItsOwnObjects) {
    const TableFileOwnerKey* simA = reinterpret_cast<const TableFileOwnerKey*>(0x1000);
    const TableFileOwnerKey* simB = reinterpret_cast<const TableFileOwnerKey*>(0x2000);
    std::wstring path = Write("shared.txt", "0 0\n1 10\n2 20\n3 30\n");
    TableFile* a1 = OpenSharedTableFile(path.c_str(), 1, simA);
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(OpenSharedTableFile(path.c_str(), 1, simA), a1);
    TableFile* a2 = OpenSharedTableFile(path.c_str(), 2, simA);
    EXPECT_NE(a2, a1);
    EXPECT_EQ(a2->GetInterpolationKind(), 2);
    TableFile* b1 = OpenSharedTableFile(path.c_str(), 1, simB);
    EXPECT_NE(b1, a1);
    EXPECT_EQ(OpenSharedTableFile(path.c_str(), 4, simA), nullptr);
    EXPECT_EQ(OpenSharedTableFile(nullptr, 1, simA), nullptr);

    // An instruction of B holds its own reference; releasing A's files
    // leaves B's entry listed, and releasing B's keeps the held file alive.
    b1->AddRef();
    ReleaseAllTableFiles(simA);
    EXPECT_EQ(OpenSharedTableFile(path.c_str(), 1, simB), b1);
    TableFile* again = OpenSharedTableFile(path.c_str(), 1, simA);
    ASSERT_NE(again, nullptr);
    ReleaseAllTableFiles(simB);
    double v = 0;
    EXPECT_EQ(b1->Lookup(1.5, 1, &v), 1);
    EXPECT_DOUBLE_EQ(v, 15);
    b1->Release();
    ReleaseAllTableFiles();
}

// Two simulators look up the same file on two threads at once; each works on
// its own object, so their windows never disturb each other.
TEST_F(TableFileTest, TwoSimulatorsOnTwoThreads) {
    std::wstring path = Write("threads.txt", LongTable(10000));
    auto run = [&](const TableFileOwnerKey* sim, double offset, int* errors) {
        TableFile* t = OpenSharedTableFile(path.c_str(), 1, sim);
        if (!t) {
            ++*errors;
            return;
        }
        for (int k = 0; k < 80; ++k) {
            double x = std::fmod(offset + 4999.25 * k, 9999.0);
            double v = 0;
            if (t->Lookup(x, 1, &v) < 0 || std::fabs(v - (2 * x + 1)) > 1e-9) ++*errors;
        }
    };
    int errorsA = 0, errorsB = 0;
    std::thread a(run, reinterpret_cast<const TableFileOwnerKey*>(0x10), 0.5, &errorsA);
    std::thread b(run, reinterpret_cast<const TableFileOwnerKey*>(0x20), 3000.75, &errorsB);
    a.join();
    b.join();
    EXPECT_EQ(errorsA, 0);
    EXPECT_EQ(errorsB, 0);
    ReleaseAllTableFiles();
}

TEST_F(TableFileTest, ReadColumn) {
    TableFile table(Write("col.txt", "head\n0 1 2\n1 3 4\n2 5 6\n").c_str());
    MyArray<double> x, y;
    ASSERT_EQ(table.ReadColumn(x, y, 2), 1);
    ASSERT_EQ(x.GetCount(), 3);
    ASSERT_EQ(y.GetCount(), 3);
    EXPECT_EQ(x[2], 2.0);
    EXPECT_EQ(y[1], 4.0);
    EXPECT_EQ(x.GetGrowBy(), 4096);
    EXPECT_EQ(table.ReadColumn(x, y, 3), 1); // no such column: arrays kept
    EXPECT_EQ(x.GetCount(), 3);
    double v = 0;
    EXPECT_EQ(table.Lookup(0.5, 1, &v), 0); // lookups still work afterwards
    EXPECT_DOUBLE_EQ(v, 2);
    TableFile missing(L"/nonexistent/data.txt");
    EXPECT_EQ(missing.ReadColumn(x, y, 1), 0);
}

TEST_F(TableFileTest, ReaderScansInTheCLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // a decimal comma, when the locale exists
    TableFileReader reader;
    ASSERT_EQ(reader.Open(Write("r.txt", "# title\n1.5 -2e-003 7x\n12 1.#INF line two\n").c_str()), 1);
    char line[4];
    EXPECT_EQ(reader.ReadLine(line, sizeof line), 1);
    EXPECT_STREQ(line, "# t"); // cut to the buffer; the rest of the line is skipped
    MyArray<double> values;
    EXPECT_EQ(reader.ReadDoubles(values, 3), 1);
    ASSERT_EQ(values.GetCount(), 3);
    EXPECT_EQ(values[0], 1.5);
    EXPECT_EQ(values[1], -0.002);
    EXPECT_EQ(values[2], 7.0);
    char c = 0;
    EXPECT_EQ(reader.ReadChar(&c), 1); // the scan stopped right after the number
    EXPECT_EQ(c, 'x');
    int n = 0;
    EXPECT_EQ(reader.ReadInt(&n), 1);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(reader.ReadAllDoubles(values), 1);
    ASSERT_EQ(values.GetCount(), 4); // "line" is no number
    EXPECT_EQ(values[3], HUGE_VAL);
    EXPECT_EQ(reader.AtEnd(), 0);
    EXPECT_EQ(reader.SkipLines(1), 1);
    EXPECT_EQ(reader.SkipLines(1), 0);
    EXPECT_EQ(reader.AtEnd(), 1);
    EXPECT_EQ(reader.Close(), 1);
    EXPECT_EQ(reader.ReadDouble(values.GetData()), 0);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace

// Only a regular file is read: a pipe without a writer (which would keep the
// reader waiting) and a folder are refused at once.
TEST_F(TableFileTest, ReaderOpensRegularFilesOnly) {
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    TableFileReader reader;
    EXPECT_EQ(reader.Open(Wide(fifo).c_str()), 0);
    EXPECT_EQ(reader.Open(Wide(dir.path()).c_str()), 0);
    EXPECT_EQ(reader.IsOpen(), 0);
    EXPECT_EQ(reader.Open(Write("t.txt", "1 2\n").c_str()), 1);
}
