// The logged data export file: header styles by extension, columns of the
// newest runs, numbers with 15 significant digits, files written whole or
// not at all; read back by Python's csv module.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/MyString.h"
#include "plot/PlotManager.h"
#include "plot/VariableData.h"
#include "platform/text.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

// Exports logged variables through WriteDataFile and compares the bytes on disk with the exact
// text expected. The fixture logs x and y with one run each; a test may add variables, then names
// its columns with Ask and writes, where 1 means written and 0 refused. Ask comes before a write
// because the column list starts empty, and it replaces the previous list. Two tests also pass the
// file to a Python script and compare what that prints.
struct Logged {
    PlotManager manager;
    MyArray<MyString*> names;
    Logged() {
        Add(L"x", L"m", {0.5, 1});
        Add(L"y", nullptr, {2, 3});
    }
    // The array holds plain pointers made by Ask, so the fixture frees them here. A copied Logged
    // would delete the same strings twice; build it in place.
    ~Logged() { Clear(); }
    // Without a unit the header shows the bare name, "y", instead of "x{m}". The run starts before
    // any value is added, so an empty list still leaves a run, which is a different case from a
    // variable that never had one.
    void Add(const wchar_t* name, const wchar_t* unit, std::vector<double> values) {
        VariableData* v = manager.RegisterVariable(name, nullptr, 1.0);
        if (unit) v->SetUnit(unit);
        v->StartNewRun();
        for (double value : values) v->AddValue(value);
    }
    // Names are taken as given, in column order; duplicates and unknown names are left for
    // WriteDataFile to deal with.
    void Ask(std::vector<const wchar_t*> asked) {
        Clear();
        for (const wchar_t* name : asked) names.Add(new MyString(name));
    }
    void Clear() {
        for (int i = 0; i < names.GetCount(); ++i) delete names[i];
        names.RemoveAll();
    }
    // Takes a narrow path. The test with Latin-1 folder bytes goes round this helper and widens
    // its path with platform::FileNameToWide.
    int Write(const std::string& path, int overwrite) {
        return manager.WriteDataFile(MyString(path.c_str(), 1), names, overwrite);
    }
};

}  // namespace

TEST(PlotManagerExport, HeaderStylesFollowTheExtension) {
    testing_support::TempDir dir;
    // The .N header is the line t, the number of columns and one quoted name per line without
    // units; the others put names and units on one line. In the third case y is asked for twice
    // and unknown has no variable, so the columns are y, then x.
    struct Case {
        const char* file;
        std::vector<const wchar_t*> names;
        const char* text;
    } cases[] = {
        {"a.csv", {L"x", L"y"}, "\"x{m}\",\"y\"\r\n0.5,2\r\n1,3\r\n"},
        {"b.N", {L"x", L"y"}, "t\r\n2\r\n\"x\"\r\n\"y\"\r\n0.5,2\r\n1,3\r\n"},
        {"c.txt", {L"y", L"x", L"y", L"unknown"}, "\"y\",\"x{m}\"\r\n2,0.5\r\n3,1\r\n"},
        {"noextension", {L"y"}, "\"y\"\r\n2\r\n3\r\n"},
    };
    for (const Case& c : cases) {
        Logged logged;
        logged.Ask(c.names);
        EXPECT_EQ(1, logged.Write(dir.file(c.file), 0)) << c.file;
        EXPECT_EQ(c.text, testing_support::ReadFileBytes(dir.file(c.file))) << c.file;
    }
}

// A file in a folder named with Latin-1 bytes (no UTF-8) is written under its
// own name.
TEST(PlotManagerExport, AFileInAFolderNamedWithOtherBytesIsWrittenThere) {
    testing_support::TempDir dir;
    dir.write("bytes-\xE9t\xE9/.keep", "");
    const std::string path = dir.file("bytes-\xE9t\xE9/donn\xE9" "es.csv");
    Logged logged;
    logged.Ask({L"x", L"y"});
    EXPECT_EQ(1, logged.manager.WriteDataFile(MyString(platform::FileNameToWide(path).c_str()), logged.names, 0));
    EXPECT_EQ("\"x{m}\",\"y\"\r\n0.5,2\r\n1,3\r\n", testing_support::ReadFileBytes(path));
}

// A column is written in the unit its header names: metres shown in
// millimetres, kelvin shown in degrees Celsius.
TEST(PlotManagerExport, ValuesAreInTheUnitTheHeaderNames) {
    testing_support::TempDir dir;
    Logged logged;
    logged.Add(L"d", L"mm", {0.5, 0.0125});
    logged.Add(L"T", L"degC", {300, 273.15});
    logged.manager.FindVariableData(L"d")->SetConversion(UnitConversion(1000.0));
    logged.manager.FindVariableData(L"T")->SetConversion(UnitConversion(1.0, -273.15));
    logged.Ask({L"d", L"T", L"x"});
    const std::string path = dir.file("units.csv");
    ASSERT_EQ(1, logged.Write(path, 0));
    EXPECT_EQ("\"d{mm}\",\"T{degC}\",\"x{m}\"\r\n500,26.85,0.5\r\n12.5,0,1\r\n", testing_support::ReadFileBytes(path));
}

TEST(PlotManagerExport, NumbersHaveFifteenSignificantDigitsAndNamesTheirCodePage) {
    testing_support::TempDir dir;
    Logged logged;
    logged.Add(L"r\u00e9sum\u00e9", L"\u00b5m", {0.1, 1.0 / 3, -2.5e-300});
    logged.Add(L"z", nullptr, {1e21, 0, 123456789012345678.0});
    logged.Ask({L"r\u00e9sum\u00e9", L"z"});
    std::string path = dir.file("numbers.csv");
    ASSERT_EQ(1, logged.Write(path, 0));
    // Names and units take one byte per character here (E9, B5). 1.0 / 3 keeps fifteen threes, and
    // 123456789012345678 rounds to 1.23456789012346e+17.
    EXPECT_EQ("\"r\xe9sum\xe9{\xb5m}\",\"z\"\r\n0.1,1e+21\r\n0.333333333333333,0\r\n-2.5e-300,1.23456789012346e+17\r\n",
              testing_support::ReadFileBytes(path));

    // Python's csv module reads the same numbers back.
    auto [status, output] = child_test::Run(
        {"/usr/bin/python3", testing_support::TestDataFile(__FILE__, "read_export.py"), path});
    ASSERT_EQ(0, status) << output;
    std::istringstream lines(output);
    std::string header;
    std::getline(lines, header);
    // The script prints the names joined by a space and in UTF-8, so the single byte E9 of the
    // file comes back as C3 A9.
    EXPECT_EQ("r\xc3\xa9sum\xc3\xa9{\xc2\xb5m} z", header);
    double expected[3][2] = {{0.1, 1e21}, {1.0 / 3, 0}, {-2.5e-300, 123456789012345678.0}};
    for (auto& row : expected) {
        double a = 0, b = 0;
        ASSERT_TRUE(lines >> a >> b);
        // Fifteen digits leave a small relative error: 123456789012345678 comes back about 322
        // off, within the allowed 1235 or so. For an expected 0 the tolerance is 0 too, so zero
        // must read back exactly.
        EXPECT_NEAR(row[0], a, std::fabs(row[0]) * 1e-14);
        EXPECT_NEAR(row[1], b, std::fabs(row[1]) * 1e-14);
    }
}

// A name holding a quote or the separator is quoted as comma-separated
// files quote a field, so the csv module reads it back whole.
TEST(PlotManagerExport, NamesWithQuotesAndSeparatorsReadBackWhole) {
    testing_support::TempDir dir;
    Logged logged;
    logged.Add(L"a\"b", L"m", {1, 2});
    logged.Add(L"c,d", nullptr, {3, 4});
    logged.Ask({L"a\"b", L"c,d"});
    const std::string path = dir.file("quotes.csv");
    ASSERT_EQ(1, logged.Write(path, 0));
    EXPECT_EQ("\"a\"\"b{m}\",\"c,d\"\r\n1,3\r\n2,4\r\n", testing_support::ReadFileBytes(path));
    auto [status, output] = child_test::Run(
        {"/usr/bin/python3", testing_support::TestDataFile(__FILE__, "read_export.py"), path});
    ASSERT_EQ(0, status) << output;
    // The doubled quote is single again and the comma did not split the name. The numbers are
    // printed as Python floats, hence 1.0 for a written 1.
    EXPECT_EQ("a\"b{m} c,d\n1.0 3.0\n2.0 4.0\n", output);
}

TEST(PlotManagerExport, FailuresLeaveAnEarlierFileAsItWas) {
    testing_support::TempDir dir;
    std::string path = dir.write("kept.csv", "earlier\n");
    Logged logged;
    logged.Ask({L"x"});
    EXPECT_EQ(0, logged.Write(path, 0));  // no overwrite
    EXPECT_EQ("earlier\n", testing_support::ReadFileBytes(path));
    logged.Add(L"longer", nullptr, {1, 2, 3});
    logged.Ask({L"x", L"longer"});
    // x has two values and longer has three, so the rows cannot be filled.
    EXPECT_EQ(0, logged.Write(path, 1));  // runs of different lengths
    EXPECT_EQ("earlier\n", testing_support::ReadFileBytes(path));
    logged.Ask({L"unknown"});
    EXPECT_EQ(0, logged.Write(path, 1));  // no column
    EXPECT_EQ(0, logged.Write(dir.file("new.csv"), 1));
    EXPECT_EQ("", testing_support::ReadFileBytes(dir.file("new.csv")));
    // This variable has a run, but with no values in it; that is refused as well.
    logged.Add(L"empty", nullptr, {});
    logged.Ask({L"empty"});
    EXPECT_EQ(0, logged.Write(path, 1));
    // A variable without any run stops the export.
    logged.manager.RegisterVariable(L"norun", nullptr, 1.0);
    // x alone could be written, yet one variable without a run refuses the whole export, whereas
    // an unknown name beside known ones is just left out.
    logged.Ask({L"x", L"norun"});
    EXPECT_EQ(0, logged.Write(path, 1));
    logged.Ask({L"x"});
    EXPECT_EQ(0, logged.Write(dir.file("missing/x.csv"), 1));
    // The same path and overwrite flag now succeed, which shows that the refusals above came from
    // the columns asked for and not from the path.
    EXPECT_EQ(1, logged.Write(path, 1));
    EXPECT_EQ("\"x{m}\"\r\n0.5\r\n1\r\n", testing_support::ReadFileBytes(path));
}
