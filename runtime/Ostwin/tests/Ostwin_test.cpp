// The 2D lookup-table library, loaded by path as the engine loads it:
// reading table files, interpolation, the exports' checks and the model
// folder.

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/ModelCall.h"
#include "foundation/Configuration.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "testing/ProcessLocale.h"
#include "testing/TempDir.h"

namespace {

using ModelFunctionPointer = int (*)(double*, int, double*, int, int);

const char* const kExample = "0 10 20\n1 0.5 0.7\n2 0.6 0.9\n3 0.8 1.2\n";

class Ostwin : public ::testing::Test {
protected:
    void SetUp() override {
        MyString folder;
        GetExecutableDirectory(folder);
        const std::wstring path = std::wstring(folder.GetString()) + L"/Ostwin.so";
        module = LoadLibraryW(path.c_str());
        ASSERT_NE(module, nullptr) << platform::LastModuleError();
        init = Function("OstwinInit");
        read = Function("TableRead");
        terminate = reinterpret_cast<int (*)()>(GetProcAddress(module, "Terminate"));
        registerModelPath = reinterpret_cast<int (*)(const char*)>(GetProcAddress(module, "RegisterModelPath"));
        ASSERT_TRUE(init && read && terminate && registerModelPath);
        terminate();
        registerModelPath("");
    }
    void TearDown() override {
        if (module) {
            terminate();
            FreeLibrary(module);
        }
    }

    ModelFunctionPointer Function(const char* name) {
        return reinterpret_cast<ModelFunctionPointer>(GetProcAddress(module, name));
    }
    // OstwinInit with a file name: the result and the index it gave.
    int Init(const std::string& name, double* index) {
        double in[1];
        SetTextSlot(in, name.c_str());
        *index = -7;
        return init(in, 1, index, 1, 1);
    }
    // TableRead on a table: the result, the value in *value.
    int Read(double table, double x, double y, double* value) {
        double in[3] = {table, x, y};
        return read(in, 3, value, 1, 0);
    }

    HMODULE module = nullptr;
    ModelFunctionPointer init = nullptr, read = nullptr;
    int (*terminate)() = nullptr;
    int (*registerModelPath)(const char*) = nullptr;
    testing_support::TempDir folder;
};

} // namespace

TEST_F(Ostwin, TheExampleTableInterpolatesExtendsAndHolds) {
    const std::string withCorner = folder.write("corner.txt", kExample);
    const std::string withoutCorner = folder.write("plain.txt", "10 20\n1 0.5 0.7\n2 0.6 0.9\n3 0.8 1.2");
    const std::string crlf = folder.write("crlf.txt", "0,10,20\r\n1\t0.5 0.7\r\n2 0.6\r\n0.9 3 0.8 1.2\r\n");
    // Commas between the numbers of every row, as a spreadsheet writes them
    // (a trailing one too), and a UTF-8 signature before the first number.
    const std::string csv = folder.write("table.csv", "0,10,20\r\n1,0.5,0.7\r\n2,0.6,0.9\r\n3,0.8,1.2\r\n");
    const std::string csvBlanks =
        folder.write("blanks.csv", "0, 10, 20\n1, 0.5, 0.7,\n2 , 0.6 ,0.9\n3,\t0.8, 1.2\n");
    const std::string signedFile = folder.write("signed.txt", "\xEF\xBB\xBF"
                                                              "10 20\n1 0.5 0.7\n2 0.6 0.9\n3 0.8 1.2\n");
    struct Point {
        double x, y, expected;
    };
    const Point points[] = {{2, 10, 0.6}, {1.5, 15, 0.675}, {3.5, 10, 0.8}, {0.5, 10, 0.45}, {2, 25, 0.9}};
    double index = -1;
    for (const std::string& file : {withCorner, withoutCorner, crlf, csv, csvBlanks, signedFile}) {
        SCOPED_TRACE(file);
        const int expectedIndex = static_cast<int>(index) + 1;
        ASSERT_EQ(Init(file, &index), 0);
        EXPECT_EQ(index, expectedIndex);
        for (const Point& p : points) {
            double value = -1;
            ASSERT_EQ(Read(index, p.x, p.y, &value), 0) << p.x << "," << p.y;
            EXPECT_NEAR(value, p.expected, 1e-12) << p.x << "," << p.y;
        }
    }
    // Two inputs read table 0.
    double in[2] = {1.5, 15}, value = 0;
    EXPECT_EQ(read(in, 2, &value, 1, 0), 0);
    EXPECT_NEAR(value, 0.675, 1e-12);
}

// A model run in a process whose locale has a decimal comma reads the
// table's numbers as written, with full stops.
TEST_F(Ostwin, TheTableReadsTheSameUnderADecimalCommaLocale) {
    const std::string file = folder.write("corner.txt", kExample);
    testing_support::ProcessLocale comma("de_DE.UTF-8");
    if (!comma.active()) GTEST_SKIP() << comma.missing();
    double index = -1, value = -1;
    ASSERT_EQ(Init(file, &index), 0);
    ASSERT_EQ(Read(index, 1.5, 15, &value), 0);
    EXPECT_NEAR(value, 0.675, 1e-12);
}

TEST_F(Ostwin, FilesThatDoNotMakeATableAreRefused) {
    struct Case {
        const char* what;
        std::string text;
        int result;
    };
    const Case cases[] = {
        {"four numbers under two", "10 20\n1 2 3 4\n5 6 7\n", 1},
        {"second line without a line feed", "10 20\n1 0.5 0.7", 1},
        {"second line ended by NUL", std::string("10 20\n1 0.5 0.7\0\n", 17), 1},
        {"empty first line", "\n1 0.5\n", 1},
        {"no columns", "5\n1\n", 1},
        {"words only", "a b\nc d e\n", 1},
        {"empty file", "", 1},
        {"tokens that start with numbers count", "10x 20y\n1 0.5kg 0.7\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = folder.write("t.txt", c.text);
        double index;
        EXPECT_EQ(Init(file, &index), c.result);
        if (c.result) {
            EXPECT_EQ(index, -1.0);
        }
    }
    double index;
    EXPECT_EQ(Init(folder.file("missing.txt"), &index), 1);
    EXPECT_EQ(index, -1.0);
}

TEST_F(Ostwin, ShortRowsKeepZerosAndTextEndsTheTable) {
    // The last row stops after one value; the rest stays 0.
    const std::string file = folder.write("short.txt", "0 10 20\n1 1 2\n2 3 4\n3 5");
    double index, value;
    ASSERT_EQ(Init(file, &index), 0);
    ASSERT_EQ(Read(index, 3, 20, &value), 0);
    EXPECT_EQ(value, 0);
    ASSERT_EQ(Read(index, 3, 10, &value), 0);
    EXPECT_EQ(value, 5);
    // An empty field (two commas) ends the reading like other text: the row
    // keeps zeros from there.
    ASSERT_EQ(Init(folder.write("empty.csv", "0,10,20\n1,1,2\n2,,4\n3,5,6\n"), &index), 0);
    ASSERT_EQ(Read(index, 2, 20, &value), 0);
    EXPECT_EQ(value, 0);
    ASSERT_EQ(Read(index, 3, 20, &value), 0);
    EXPECT_EQ(value, 0) << "the row after it is not read";
    // Text after the second row ends the reading: the third row is not added.
    const std::string words = folder.write("words.txt", "0 10 20\n1 1 2\n2 3 4\nend 9 9 9\n");
    ASSERT_EQ(Init(words, &index), 0);
    ASSERT_EQ(Read(index, 5, 10, &value), 0);
    EXPECT_EQ(value, 3); // the last row (2) is held
}

TEST_F(Ostwin, IntervalsOfZeroWidthFailOnlyWhereTheyAreUsed) {
    double index, value;
    ASSERT_EQ(Init(folder.write("a.txt", "0 10\n0 1\n1 2\n1 3\n2 4\n"), &index), 0);
    EXPECT_EQ(Read(index, 0.5, 10, &value), 0);
    EXPECT_NEAR(value, 1.5, 1e-12);
    ASSERT_EQ(Init(folder.write("b.txt", "0 10\n1 1\n1 3\n2 4\n"), &index), 0);
    for (double x : {0.0, 0.5, 1.0})
        EXPECT_EQ(Read(index, x, 10, &value), 1) << x;
    EXPECT_EQ(Read(index, 1.5, 10, &value), 0);
}

// A table of 10 000 rows holding the plane 2x + y: every lookup, on a row,
// between rows, below the first (extended) and above the last (held), gives
// the plane's value, as the interval search must find the right rows in a
// long ascending axis. An axis out of order is searched from its start: x =
// 3 on the row axis 0, 5, 2, 8 lies in the first interval, [0, 5].
TEST_F(Ostwin, LongAndUnorderedAxesFindTheirIntervals) {
    std::string text = "0 10 20\n";
    for (int i = 0; i < 10000; ++i)
        text += std::to_string(i) + " " + std::to_string(2 * i + 10) + " " + std::to_string(2 * i + 20) + "\n";
    double index, value;
    ASSERT_EQ(Init(folder.write("plane.txt", text), &index), 0);
    for (double x : {0.0, 0.25, 1.0, 17.5, 4999.0, 5000.75, 9998.5, 9999.0, -3.0}) {
        for (double y : {10.0, 12.5, 20.0}) {
            ASSERT_EQ(Read(index, x, y, &value), 0) << x << "," << y;
            EXPECT_NEAR(value, 2 * x + y, 1e-8) << x << "," << y;
        }
    }
    ASSERT_EQ(Read(index, 12345.0, 15, &value), 0);
    EXPECT_NEAR(value, 2 * 9999 + 15, 1e-8);

    ASSERT_EQ(Init(folder.write("unordered.txt", "0 10 20\n0 0 0\n5 100 100\n2 20 20\n8 80 80\n"), &index), 0);
    ASSERT_EQ(Read(index, 3, 10, &value), 0);
    EXPECT_NEAR(value, 60, 1e-12);
    ASSERT_EQ(Read(index, 9, 15, &value), 0);
    EXPECT_NEAR(value, 80, 1e-12);  // above every upper value: the last row
}

TEST_F(Ostwin, ExportsCheckTheirArraysAndIndices) {
    double value = 42;
    double in[3] = {1, 2, 3};
    EXPECT_EQ(read(in, 2, &value, 1, 0), 1); // no table yet
    double index;
    ASSERT_EQ(Init(folder.write("t.txt", kExample), &index), 0);
    struct Case {
        double table;
        int nIn, nOut, result;
    };
    const Case cases[] = {
        {0, 3, 1, 0}, {0.9, 3, 1, 0}, {-0.5, 3, 1, 0}, {1, 3, 1, 1},  {-1, 3, 1, 1},
        {std::nan(""), 3, 1, 1}, {1e300, 3, 1, 1}, {0, 4, 1, 1}, {0, 1, 1, 1}, {0, 3, 0, 1},
    };
    for (const Case& c : cases) {
        double args[3] = {c.table, 2, 10};
        value = 42;
        EXPECT_EQ(read(args, c.nIn, &value, c.nOut, 0), c.result) << c.table << " " << c.nIn << " " << c.nOut;
    }
    // OstwinInit: a slot that holds no text address, and missing arrays.
    double number[1] = {2.5}, out = 0;
    EXPECT_EQ(init(number, 1, &out, 1, 0), 1);
    EXPECT_EQ(out, -1.0);
    EXPECT_EQ(init(number, 0, &out, 1, 0), 1);
    EXPECT_EQ(init(number, 1, &out, 0, 0), 1);
    // Terminate empties the list.
    terminate();
    EXPECT_EQ(Read(0, 1, 10, &value), 1);
}

TEST_F(Ostwin, NamesAreFoundInTheModelFolder) {
    testing_support::TempDir model;
    model.write("table.txt", kExample);
    registerModelPath(model.path().c_str());
    double index, value;
    // A relative name that is not in the working folder.
    EXPECT_EQ(Init("table.txt", &index), 0);
    // An absolute name of a file that is gone: its file part, in the model
    // folder; backslashes separate too.
    EXPECT_EQ(Init("/no/such/folder/table.txt", &index), 0);
    EXPECT_EQ(Init("C:\\models\\old\\table.txt", &index), 0);
    ASSERT_EQ(Read(index, 1.5, 15, &value), 0);
    EXPECT_NEAR(value, 0.675, 1e-12);
    registerModelPath("");
    EXPECT_EQ(Init("table.txt", &index), 1);
}

// Every run of a multiple run reads the model's table again while the
// library stays loaded; each read is a new index, and an index keeps the
// values its read gave, but the unchanged table is held once.
TEST_F(Ostwin, ATableReadAgainForEveryRunIsHeldOnce) {
    constexpr int kSize = 300, kRuns = 100;
    std::string text;
    for (int j = 0; j < kSize; ++j)
        text += " " + std::to_string(j);
    text += "\n";
    for (int i = 0; i < kSize; ++i) {
        text += std::to_string(i);
        for (int j = 0; j < kSize; ++j)
            text += " " + std::to_string(i * 1000 + j);
        text += "\n";
    }
    const std::string name = folder.write("big.txt", text);
    const std::string other = folder.write("small.txt", kExample);
    const size_t tableBytes = sizeof(double) * kSize * (kSize + 1);

    double index = -1, value = 0;
    ASSERT_EQ(Init(name, &index), 0);
    const size_t before = mallinfo2().uordblks;
    for (int run = 1; run <= kRuns; ++run) {
        double small = -1;
        ASSERT_EQ(Init(name, &index), 0);
        ASSERT_EQ(Init(other, &small), 0);
        EXPECT_EQ(index, 2 * run - 1);
        EXPECT_EQ(small, 2 * run);
    }
    const size_t grown = mallinfo2().uordblks - before;
    EXPECT_LT(grown, 2 * tableBytes) << grown << " bytes for " << kRuns << " reads of a table of " << tableBytes;
    ASSERT_EQ(Read(index, 150.5, 20.25, &value), 0);
    EXPECT_NEAR(value, 150520.25, 1e-6);

    // An edited file: the new index has the new values, the old ones keep
    // theirs.
    text.replace(text.find("\n0 0 1 2"), 8, "\n0 7 1 2");
    folder.write("big.txt", text);
    const double old = index;
    ASSERT_EQ(Init(name, &index), 0);
    ASSERT_EQ(Read(index, 0, 0, &value), 0);
    EXPECT_EQ(value, 7);
    for (double table : {0.0, 1.0, old}) {
        ASSERT_EQ(Read(table, 0, 0, &value), 0);
        EXPECT_EQ(value, 0) << table;
    }
    ASSERT_EQ(Read(index, 299, 299, &value), 0);
    EXPECT_EQ(value, 299299);
}

// Models run on threads of their own: while one looks its table up at every
// step, another reads tables (the list grows under it) and registers its
// folder; every look-up gives its table's value and every read its index.
TEST_F(Ostwin, TwoModelsReadAndLookUpAtOnce) {
    const std::string first = folder.write("first.txt", kExample);
    const std::string second = folder.write("second.txt", "0 1 2\n0 10 20\n1 30 40\n");
    double index = -1;
    ASSERT_EQ(Init(first, &index), 0);
    ASSERT_EQ(index, 0);
    constexpr int kReads = 300;
    int wrongLookUps = 0, failedLookUps = 0;
    std::atomic<bool> reading{true};
    std::thread stepping([&] {
        do {
            double value = 0;
            if (Read(0, 1.5, 15, &value) != 0)
                ++failedLookUps;
            else if (std::fabs(value - 0.675) > 1e-12)
                ++wrongLookUps;
        } while (reading.load());
    });
    std::vector<double> indices;
    for (int k = 0; k < kReads; ++k) {
        registerModelPath(folder.path().c_str());
        double next = -1;
        EXPECT_EQ(Init(k % 2 ? "second.txt" : second, &next), 0);
        indices.push_back(next);
    }
    reading = false;
    stepping.join();
    EXPECT_EQ(failedLookUps, 0);
    EXPECT_EQ(wrongLookUps, 0);
    for (int k = 0; k < kReads; ++k) {
        EXPECT_EQ(indices[k], k + 1);
        double value = 0;
        ASSERT_EQ(Read(indices[k], 0.5, 1.5, &value), 0);
        EXPECT_NEAR(value, 25, 1e-12);
    }
}
