// The logged and monitored variables of a declared model: registration
// element by element, the values collected by name, and the CSV file read
// back by Python's csv module.

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "foundation/FileHelpers.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/DataFile.h"
#include "model/LoggedVariables.h"
#include "model/Model.h"
#include "platform/files.h"
#include "platform/text.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"

namespace {

std::vector<std::wstring> Texts(const std::vector<MyString>& names) {
    std::vector<std::wstring> texts;
    for (const MyString& name : names) texts.emplace_back(name.Text());
    return texts;
}

std::vector<MyString> Names(std::initializer_list<const wchar_t*> names) {
    std::vector<MyString> out;
    for (const wchar_t* name : names) out.emplace_back(name);
    return out;
}

// Fixture whose variables live in the test object itself: the model is handed the addresses of s,
// x and v, so a change made here is what the next StoreValues call reads. No simulation runs;
// Point plays the part of an output point.
class Registries : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        ASSERT_TRUE(host.Declare(L"s", 'V', &s));
        // The last two arguments are rows and columns. They decide how elements are named: x with
        // 2 by 3 gets two indices, as in x[1,3], while v with one column gets a single one, as in
        // v[2].
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"x"), 'V', 0, 0, x, MyString(L""), MyString(L""), 2, 3));
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"v"), 'V', 0, 0, v, MyString(L""), MyString(L""), 2, 1));
    }

    // One output point with the values moved on.
    void Point(double add) {
        // The values move before they are stored, and the additions accumulate: Point(0.0) and
        // then Point(100.0) record 0.5 and 100.5 for s.
        s += add;
        for (double& value : x) value += add;
        for (double& value : v) value += add;
        // The two registries sample the same moment but keep it differently: the logged one
        // appends to a series per entry, the monitored one holds just the newest value.
        model->Scripting().GetLoggedVariables().StoreValues();
        model->Scripting().GetMonitoredVariables().StoreValues();
    }

    host::HostModel host{L"logging"};
    ModelHolder model;
    double s = 0.5;
    // Element [r,c] of x is at index (r-1)*3 + (c-1), so x[2,1] is index 3 and starts at 21.
    double x[6] = {11, 12, 13, 21, 22, 23};  // row by row
    double v[2] = {1, 2};
};

// A whole matrix enters the registry with the row index running fastest, but GetValues hands it
// back with the column index running fastest when it is asked for by its name. Code that pairs the
// two lists by position would mix up elements.
TEST_F(Registries, AMatrixRegistersColumnByColumnAndIsCollectedRowByRow) {
    MyString error;
    // The log keeps repeated entries: x gives 6, v gives 2, s gives 1 and the extra x[2,1] one
    // more, ten in all. The 0 is the overwrite permission read back below.
    ASSERT_EQ(model->Scripting().SetLogVariables(MyString(L"out.csv"), Names({L"x", L"v", L"s", L"x[2,1]"}), 0, error), 1);
    LoggedVariables& logged = model->Scripting().GetLoggedVariables();
    EXPECT_EQ(Texts(logged.GetNames()),
              (std::vector<std::wstring>{L"x[1,1]", L"x[2,1]", L"x[1,2]", L"x[2,2]", L"x[1,3]", L"x[2,3]", L"v[1]",
                                         L"v[2]", L"s", L"x[2,1]"}));
    EXPECT_STREQ(logged.GetFileName().Text(), L"out.csv");
    EXPECT_EQ(logged.GetOverwriteAllowed(), 0);
    Point(0.0);
    Point(100.0);

    std::vector<MyString> names;
    std::vector<std::vector<double>> values;
    // Nine series come back for three requested names, 6 + 1 + 2, in the order of the request.
    // Each series has one value per stored point, so x[1,1] gives 11 and 111.
    ASSERT_EQ(logged.GetValues(Names({L"x", L"x[2,1]", L"v"}), names, values, error), 1) << error.Text();
    EXPECT_EQ(Texts(names), (std::vector<std::wstring>{L"x[1,1]", L"x[1,2]", L"x[1,3]", L"x[2,1]", L"x[2,2]",
                                                       L"x[2,3]", L"x[2,1]", L"v[1]", L"v[2]"}));
    const std::vector<std::vector<double>> expected = {{11, 111}, {12, 112}, {13, 113}, {21, 121}, {22, 122},
                                                       {23, 123}, {21, 121}, {1, 101},  {2, 102}};
    EXPECT_EQ(values, expected);
    // Without names: every entry in registration order.
    ASSERT_EQ(logged.GetValues({}, names, values, error), 1);
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(values[1], (std::vector<double>{21, 121})) << "x[2,1] is storage index 3";
    EXPECT_EQ(values[8], (std::vector<double>{0.5, 100.5}));

    // With the records gone the call still succeeds but gives empty lists, so a result of 1 does
    // not promise at least one series.
    model->Scripting().ClearLogVariableRecords();
    ASSERT_EQ(logged.GetValues({}, names, values, error), 1);
    EXPECT_TRUE(names.empty()) << "nothing recorded";
}

TEST_F(Registries, NamesThatDoNotResolveAreRefused) {
    MyString error;
    ASSERT_EQ(model->Scripting().SetLogVariables(MyString(L"a.csv"), Names({L"s"}), 1, error), 1);
    struct Case {
        std::vector<MyString> names;
        const wchar_t* error;
    };
    // The good name stands before the bad one in both lists. A registry that added entries while
    // still checking would end up with s twice in the comparison below.
    const Case cases[] = {
        {Names({L"s", L"nothing"}), L"Variable name not found \"nothing\""},
        {Names({L"s", L""}), L"Empty name in input list."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.error));
        EXPECT_EQ(model->Scripting().SetLogVariables(MyString(L"b.csv"), c.names, 1, error), 0);
        EXPECT_STREQ(error.Text(), c.error);
        EXPECT_EQ(Texts(model->Scripting().GetLoggedVariables().GetNames()), std::vector<std::wstring>{L"s"}) << "unchanged";
        EXPECT_EQ(model->Scripting().SetMonitorVariables(c.names, error), 0);
        EXPECT_STREQ(error.Text(), c.error);
    }
    Point(1.0);
    std::vector<MyString> names;
    std::vector<std::vector<double>> values;
    // One unknown name fails the whole request: s was logged and has a value, yet no name is
    // returned for it.
    EXPECT_EQ(model->Scripting().GetLoggedVariables().GetValues(Names({L"s", L"q"}), names, values, error), 0);
    EXPECT_STREQ(error.Text(), L"Variable not found : \"q\"");
    EXPECT_TRUE(names.empty());
    // A model variable that is neither logged nor stored.
    EXPECT_EQ(model->Scripting().GetLoggedVariables().GetValues(Names({L"v"}), names, values, error), 0);
    // The requested name is expanded to its elements before the lookup, so the message names v[1],
    // the first element that is missing, and not v.
    EXPECT_STREQ(error.Text(), L"Variable not found : \"v[1]\"");
}

// A matrix of a submodel logged or monitored under the dotted name a script
// sees is answered under that name, element by element, and found again by
// it, whole and element for element (also after a reload).
TEST_F(Registries, AMatrixIsAnsweredUnderTheNameItWasLoggedBy) {
    double w[2] = {5, 6};
    ASSERT_TRUE(model->Variables().AddVariable(MyString(L"sub\\w"), 'V', 0, 0, w, MyString(L""), MyString(L""), 2, 1));
    MyString error;
    // Both spellings of one matrix are accepted in one log and are kept apart, two entries each.
    ASSERT_EQ(model->Scripting().SetLogVariables(MyString(L"a.csv"), Names({L"sub.w", L"sub\\w"}), 1, error), 1)
        << error.Text();
    ASSERT_EQ(model->Scripting().SetMonitorVariables(Names({L"sub.w"}), error), 1) << error.Text();
    LoggedVariables& logged = model->Scripting().GetLoggedVariables();
    EXPECT_EQ(Texts(logged.GetNames()),
              (std::vector<std::wstring>{L"sub.w[1]", L"sub.w[2]", L"sub\\w[1]", L"sub\\w[2]"}));
    Point(0.0);
    // Changes one element between the points, so that a mixed-up index shows: element 1 gives 5, 5
    // and element 2 gives 6, 7.
    w[1] = 7;
    Point(0.0);
    struct Case {
        std::vector<MyString> requested;
        std::vector<std::wstring> names;
        std::vector<std::vector<double>> values;
    };
    const Case cases[] = {
        {Names({L"sub.w"}), {L"sub.w[1]", L"sub.w[2]"}, {{5, 5}, {6, 7}}},
        {Names({L"sub.w[2]"}), {L"sub.w[2]"}, {{6, 7}}},
        {Names({L"sub\\w[2]", L"sub.w[1]"}), {L"sub\\w[2]", L"sub.w[1]"}, {{6, 7}, {5, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.names.front()));
        std::vector<MyString> names;
        std::vector<std::vector<double>> values;
        ASSERT_EQ(logged.GetValues(c.requested, names, values, error), 1) << error.Text();
        EXPECT_EQ(Texts(names), c.names);
        EXPECT_EQ(values, c.values);
    }
    std::vector<MyString> names;
    std::vector<std::vector<double>> values;
    ASSERT_EQ(model->Scripting().GetMonitorValues(Names({L"sub.w[2]"}), names, values, error), 1) << error.Text();
    EXPECT_EQ(values, (std::vector<std::vector<double>>{{7}})) << "the monitored element's snapshot";
    ASSERT_EQ(model->Scripting().GetMonitorValues({}, names, values, error), 1) << error.Text();
    EXPECT_EQ(Texts(names), (std::vector<std::wstring>{L"sub.w[1]", L"sub.w[2]"}));

    // A reload finds the dotted elements again.
    model->Variables().ClearModelVariables();
    // New storage at another address with other values, as a reload would bring. The old w still
    // holds 7, so reading a stale address would give 7 instead of 9.
    double w2[2] = {8, 9};
    ASSERT_TRUE(host.Declare(L"s", 'V', &s));
    ASSERT_TRUE(model->Variables().AddVariable(MyString(L"sub\\w"), 'V', 0, 0, w2, MyString(L""), MyString(L""), 2, 1));
    // Must come after the variables are declared again, since it binds the saved names to the
    // variables that exist at that moment.
    model->Variables().ReconnectSavedInformation();
    logged.StoreValues();
    ASSERT_EQ(logged.GetValues(Names({L"sub.w[2]"}), names, values, error), 1) << error.Text();
    // 6 and 7 were recorded before the reload and 9 comes from w2[1]: the series goes on across
    // the reload.
    EXPECT_EQ(values, (std::vector<std::vector<double>>{{6, 7, 9}}));
}

// A name logged or monitored in one form is found in the other: with
// backslashes as the model names its variables, or with points as a script
// sees them; the answer keeps the name as it was asked for.
TEST_F(Registries, ALoggedNameIsFoundWithPointsOrBackslashes) {
    double w[2] = {5, 6};
    double q = 1.5;
    ASSERT_TRUE(model->Variables().AddVariable(MyString(L"sub\\w"), 'V', 0, 0, w, MyString(L""), MyString(L""), 2, 1));
    ASSERT_TRUE(model->Variables().AddVariable(MyString(L"sub\\q"), 'V', 0, 0, &q, MyString(L""), MyString(L""), 1, 1));
    MyString error;
    ASSERT_EQ(model->Scripting().SetLogVariables(MyString(L"a.csv"), Names({L"sub\\w", L"sub.q"}), 1, error), 1)
        << error.Text();
    ASSERT_EQ(model->Scripting().SetMonitorVariables(Names({L"sub\\w", L"sub.q"}), error), 1) << error.Text();
    Point(0.0);
    struct Case {
        std::vector<MyString> requested;
        std::vector<std::wstring> names;
        std::vector<std::vector<double>> logged;
    };
    const Case cases[] = {
        {Names({L"sub.w"}), {L"sub.w[1]", L"sub.w[2]"}, {{5}, {6}}},
        {Names({L"sub.w[2]", L"sub\\q"}), {L"sub.w[2]", L"sub\\q"}, {{6}, {1.5}}},
        {Names({L"sub\\w[1]", L"sub.q"}), {L"sub\\w[1]", L"sub.q"}, {{5}, {1.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.names.front()));
        std::vector<MyString> names;
        std::vector<std::vector<double>> values;
        ASSERT_EQ(model->Scripting().GetLogValues(c.requested, names, values, error), 1) << error.Text();
        EXPECT_EQ(Texts(names), c.names);
        EXPECT_EQ(values, c.logged);
        // The monitored snapshot answers, not the value as it stands now.
        w[0] = w[1] = q = 0;
        ASSERT_EQ(model->Scripting().GetMonitorValues(c.requested, names, values, error), 1) << error.Text();
        EXPECT_EQ(Texts(names), c.names);
        EXPECT_EQ(values, c.logged);
        w[0] = 5;
        w[1] = 6;
        q = 1.5;
    }
}

// Seven names lead to five entries. Unlike the log, the monitored registry drops repeats by the
// element they refer to, and the first spelling stays: sub\w[2] and sub\w add nothing to sub.w.
TEST_F(Registries, MonitoringAnElementTwiceRegistersItOnce) {
    MyString error;
    double w[2] = {5, 6};
    ASSERT_TRUE(model->Variables().AddVariable(MyString(L"sub\\w"), 'V', 0, 0, w, MyString(L""), MyString(L""), 2, 1));
    // Also when it is named with points once and with backslashes once.
    ASSERT_EQ(model->Scripting().SetMonitorVariables(Names({L"v", L"v[2]", L"s", L"s", L"sub.w", L"sub\\w[2]", L"sub\\w"}),
                                                     error),
              1);
    std::vector<MyString> names;
    std::vector<double> values;
    model->Scripting().GetMonitoredVariables().GetValues(names, values);
    EXPECT_EQ(Texts(names), (std::vector<std::wstring>{L"v[1]", L"v[2]", L"s", L"sub.w[1]", L"sub.w[2]"}));
    Point(1.0);
    Point(1.0);
    model->Scripting().GetMonitoredVariables().GetValues(names, values);
    // Two steps of 1.0 take v from 1, 2 to 3, 4 and s from 0.5 to 2.5; w is not moved by Point and
    // stays at 5, 6.
    EXPECT_EQ(values, (std::vector<double>{3, 4, 2.5, 5, 6})) << "the newest values";
}

TEST_F(Registries, TheCsvFileReadsBackWithPythonsCsvModule) {
    testing_support::TempDir dir;
    const std::string path = dir.file("log.csv");
    MyString file(platform::Utf8ToWide(path).c_str());
    MyString error;
    LoggedVariables& logged = model->Scripting().GetLoggedVariables();
    ASSERT_EQ(model->Scripting().SetLogVariables(file, Names({L"s", L"v"}), 1, error), 1);
    // Nothing recorded yet: the header line alone, also over the file of
    // an earlier log; named entries are refused.
    ASSERT_TRUE(platform::WriteFileAtomic(path, "\"old\"\r\n1\r\n"));
    EXPECT_EQ(logged.WriteFile(file, {}, error, 1, L','), 1) << error.Text();
    EXPECT_EQ(testing_support::ReadFileBytes(path), "\"s\",\"v[1]\",\"v[2]\"\r\n");
    EXPECT_EQ(logged.WriteFile(file, Names({L"s"}), error, 1, L','), 0);
    EXPECT_STREQ(error.Text(), L"No registered log variables found.");

    Point(0.0);
    Point(0.25);
    s = 1.0 / 3.0;
    Point(-1e-20);
    ASSERT_EQ(logged.WriteFile(file, {}, error, 1, L','), 1) << error.Text();
    const std::string bytes = testing_support::ReadFileBytes(path);
    EXPECT_EQ(bytes.substr(0, bytes.find('\n') + 1), "\"s\",\"v[1]\",\"v[2]\"\r\n");
    // newline='' leaves the line ends to the csv module. float() ignores the tab that the file has
    // after a separator, and repr prints all digits of what was read.
    const char* script =
        "import csv, sys\n"
        "with open(sys.argv[1], newline='') as f:\n"
        "    rows = list(csv.reader(f))\n"
        "print(rows[0])\n"
        "for row in rows[1:]:\n"
        "    print(' '.join(repr(float(cell)) for cell in row))\n";
    auto [status, out] = child_test::Run({"/usr/bin/python3", "-c", script, path});
    ASSERT_EQ(status, 0);
    // 1/3 comes back with 15 significant digits, so the file does not restore a double bit for
    // bit, and values read from a log need a tolerance when compared.
    EXPECT_EQ(out,
              "['s', 'v[1]', 'v[2]']\n"
              "0.5 1.0 2.0\n"
              "0.75 1.25 2.25\n"
              "0.333333333333333 1.25 2.25\n");

    // Overwriting refused: the file stays.
    EXPECT_EQ(logged.WriteFile(file, Names({L"s"}), error, 0, L','), 0);
    EXPECT_EQ(std::wstring(error.Text()), L"File \"" + platform::Utf8ToWide(path) + L"\" already exists; Overwrite not allowed.");
    EXPECT_EQ(testing_support::ReadFileBytes(path), bytes);
    // A write that fails on the way (the file size limit is below the new
    // text) leaves the old file whole.
    for (int i = 0; i < 200; ++i) Point(1.0);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that WriteFile can report.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Just the soft limit is lowered, so it can be raised again without privileges. Ten bytes
    // above the old file is far too little for the 203 recorded points.
    small.rlim_cur = bytes.size() + 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after limit and signal handler are back; a failed ASSERT in
    // between would return and leave the limit on for the whole process.
    const int written = logged.WriteFile(file, {}, error, 1, L',');
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(std::wstring(error.Text()), L"File \"" + platform::Utf8ToWide(path) + L"\" cannot be created.");
    EXPECT_EQ(testing_support::ReadFileBytes(path), bytes);
    // A separator of the caller's choice.
    ASSERT_EQ(logged.WriteFile(file, Names({L"v[2]", L"s"}), error, 1, L';'), 1);
    const std::string semicolons = testing_support::ReadFileBytes(path);
    // Cuts out the first two lines: the inner find gives the end of the header, the outer one the
    // end of the first data row. The columns follow the request, v[2] before s.
    EXPECT_EQ(semicolons.substr(0, semicolons.find("\r\n", semicolons.find("\r\n") + 2) + 2),
              "\"v[2]\";\"s\"\r\n2;\t0.5\r\n");
}

// A name holding a quote or the separator is quoted as comma-separated
// files quote a field: the csv module and the data file reader read the
// header back name for name.
TEST_F(Registries, NamesWithQuotesAndSeparatorsReadBackWhole) {
    double quoted = 1.5, comma = 2.5;
    ASSERT_TRUE(host.Declare(L"a\"b", 'V', &quoted));
    ASSERT_TRUE(host.Declare(L"c,d", 'V', &comma));
    testing_support::TempDir dir;
    const std::string path = dir.file("names.csv");
    MyString file(platform::Utf8ToWide(path).c_str());
    MyString error;
    ASSERT_EQ(model->Scripting().SetLogVariables(file, Names({L"a\"b", L"c,d"}), 1, error), 1) << error.Text();
    Point(0.0);
    ASSERT_EQ(model->Scripting().WriteLogToCSV(file, {}, 1, error), 1) << error.Text();
    const std::string bytes = testing_support::ReadFileBytes(path);
    // The quote inside the first name is doubled and both fields are enclosed in quotes, so the
    // comma in c,d does not split it. Unquoted, the header would show three columns for two
    // values.
    EXPECT_EQ(bytes, "\"a\"\"b\",\"c,d\"\r\n1.5,\t2.5\r\n");
    auto [status, out] = child_test::Run(
        {"/usr/bin/python3", "-c",
         "import csv, sys\nwith open(sys.argv[1], newline='') as f:\n    print(list(csv.reader(f))[0])\n", path});
    ASSERT_EQ(status, 0);
    EXPECT_EQ(out, "['a\"b', 'c,d']\n");
    DataFileContents contents;
    std::wstring defect;
    ASSERT_TRUE(ParseDataFile(bytes, true, 0, contents, defect)) << defect;
    EXPECT_EQ(Texts(contents.names), (std::vector<std::wstring>{L"a\"b", L"c,d"}));
    EXPECT_EQ(contents.columns, (std::vector<std::vector<double>>{{1.5}, {2.5}}));
}

TEST_F(Registries, AReloadBindsTheLoggedNamesAgain) {
    MyString error;
    ASSERT_EQ(model->Scripting().SetLogVariables(MyString(L"a.csv"), Names({L"s"}), 1, error), 1);
    Point(1.0);
    model->Variables().ClearModelVariables();
    // No variables: nothing is taken.
    model->Scripting().GetLoggedVariables().StoreValues();
    double s2 = 7.0;
    ASSERT_TRUE(host.Declare(L"s", 'V', &s2));
    model->Variables().ReconnectSavedInformation();
    model->Scripting().GetLoggedVariables().StoreValues();
    std::vector<MyString> names;
    std::vector<std::vector<double>> values;
    ASSERT_EQ(model->Scripting().GetLoggedVariables().GetValues({}, names, values, error), 1);
    // Two values for three StoreValues calls: 1.5 from the point, none from the call made without
    // variables, 7.0 after the reconnection. The empty call leaves no gap or zero behind.
    EXPECT_EQ(values, (std::vector<std::vector<double>>{{1.5, 7.0}}));
    EXPECT_EQ(model->Scripting().GetMonitoredVariables().GetCount(), 0);
}

}  // namespace
