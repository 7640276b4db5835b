// Data files (written by tests/data/make_data_files.py with Python's csv
// module, or made here when large) against the columns and end time that
// the column list takes from them.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ferrow/DataFileHeader.h"
#include "ferrow/FerrowDescription.h"
#include "foundation/TableFile.h"
#include "platform/text.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

using ferrow::CFerrowDescription;

namespace {

std::string Narrow(const MyString& text) { return platform::WideToUtf8(text.Text()); }

MyString WidePath(const std::string& path) { return MyString(platform::Utf8ToWide(path).c_str()); }

MyString Fixture(const std::string& name) { return WidePath(testing_support::TestDataFile(__FILE__, "files/" + name)); }

struct Columns {
    std::vector<std::string> names, models;
    double endTime;
};

Columns Of(const CFerrowDescription& d) {
    Columns c{{}, {}, d.endTime};
    for (int i = 0; i < d.columns.GetCount(); ++i) {
        c.names.push_back(Narrow(d.columns[i]->columnName));
        c.models.push_back(Narrow(d.columns[i]->modelName));
    }
    return c;
}

}  // namespace

TEST(DataFileHeader, FixturesGiveTheirColumnsAndEndTime) {
    struct Case {
        const char* file;
        std::vector<std::string> names, models;
        double endTime;
    } cases[] = {
        {"time_pos_vel.csv", {"time", "pos", "vel"}, {"timeData", "pos", "vel"}, 10},
        {"no_heading.csv", {"Column1", "Column2", "Column3"}, {"Column1", "Column2", "Column3"}, 2.5},
        {"blanks.dat", {"Column[1]", "Column[2]", "Column[3]"}, {"Column_1", "Column_2", "Column_3"}, 7.25},
        {"quoted.csv", {"p [m]", "v{m/s}"}, {"p__m", "v"}, 4},
        {"quoted_separator.csv", {"a;b", "c"}, {"a;b", "c"}, -1},
        {"names.csv", {"2x", "a-b.c", "u\\w/z", "f(x)"}, {"_2x", "a_b_c", "u_w_z", "f_x_"}, 3},
        {"typed.n", {"time", "y"}, {"timeData", "y"}, 5},
        {"typed_binary.n", {"t", "q r"}, {"t", "q_r"}, 8},
        {"title.dat", {"Column[1]", "Column[2]", "Column[3]"}, {"Column_1", "Column_2", "Column_3"}, 2},
        {"no_line_end.csv", {"time", "x"}, {"timeData", "x"}, 9.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CFerrowDescription d;
        d.ReadDataFile(Fixture(c.file));
        const Columns got = Of(d);
        EXPECT_EQ(got.names, c.names);
        EXPECT_EQ(got.models, c.models);
        EXPECT_EQ(got.endTime, c.endTime);
        EXPECT_EQ(Narrow(d.dataFileName), Narrow(Fixture(c.file)));
        for (int i = 0; i < d.columns.GetCount(); ++i) {
            EXPECT_EQ(d.columns[i]->used, 1);
            EXPECT_EQ(d.columns[i]->isVariable, 0);
        }
    }
}

// A UTF-8 signature before the first line (spreadsheet programs write one)
// is passed over, as the table-file reader of data() does: it is no part of
// the first column's name, nor does it hide a typed file's letter.
TEST(DataFileHeader, AUtf8SignatureBeforeTheFirstLineIsPassedOver) {
    testing_support::TempDir dir;
    struct Case {
        const char* file;
        const char* text;
        std::vector<std::string> names, models;
        double endTime;
    } cases[] = {
        {"signed.csv", "time,pos,vel\n0,1,2\n10,3,4\n", {"time", "pos", "vel"}, {"timeData", "pos", "vel"}, 10},
        {"signed_quoted.csv", "\"p [m]\";v\n0;1\n4;2\n", {"p [m]", "v"}, {"p__m", "v"}, 4},
        {"signed.n", "t\n2\n\"time\"\ny\n0 1\n5 2\n", {"time", "y"}, {"timeData", "y"}, 5},
        {"signed.dat", "0 1 2\n7.25 3 4\n", {"Column[1]", "Column[2]", "Column[3]"},
         {"Column_1", "Column_2", "Column_3"}, 7.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CFerrowDescription d;
        d.ReadDataFile(WidePath(dir.write(c.file, std::string("\xEF\xBB\xBF") + c.text)));
        const Columns got = Of(d);
        EXPECT_EQ(got.names, c.names);
        EXPECT_EQ(got.models, c.models);
        EXPECT_EQ(got.endTime, c.endTime);
    }
}

// The line ends of older tools, which the table-file reader of data() reads:
// a CR alone ends a line, and CR CR LF (CR LF written through a text-mode
// stream) is one line end. The columns listed are those that data() reads.
TEST(DataFileHeader, CarriageReturnLineEndsGiveTheColumnsThatDataReads) {
    testing_support::TempDir dir;
    struct Case {
        const char* file;
        const char* text;
        std::vector<std::string> names;
        double endTime;
    } cases[] = {
        {"cr.csv", "time,pos,vel\r0,1,2\r10,3,4\r", {"time", "pos", "vel"}, 10},
        {"cr_no_end.csv", "time;x\r0;1\r9.5;2", {"time", "x"}, 9.5},
        {"crcrlf.csv", "time,x\r\r\n0,1\r\r\n4,2\r\r\n", {"time", "x"}, 4},
        {"cr.n", "t\r2\r\"time\"\ry\r0 1\r5 2\r", {"time", "y"}, 5},
        {"cr_title.dat", "Measured run\r0 1 2\r1 4 5\r2 6 7\r", {"Column[1]", "Column[2]", "Column[3]"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir.write(c.file, c.text);
        CFerrowDescription d;
        d.ReadDataFile(WidePath(path));
        const Columns got = Of(d);
        EXPECT_EQ(got.names, c.names);
        EXPECT_EQ(got.endTime, c.endTime);
        TableFile table(platform::Utf8ToWide(path).c_str());
        double value = 0;
        ASSERT_GE(table.Lookup(c.endTime, 1, &value), 0) << Narrow(MyString(table.GetErrorText()));
        EXPECT_EQ(table.GetColumnCount(), int(c.names.size()));
    }
}

// A file that cannot be read empties the columns and keeps its name.
TEST(DataFileHeader, UnreadableFilesEmptyTheColumns) {
    for (const char* file : {"missing.csv", "empty.csv", "typed_unclosed.n", "typed_short.n", "title_only.dat"}) {
        SCOPED_TRACE(file);
        CFerrowDescription d;
        d.ReadDataFile(Fixture("time_pos_vel.csv"));
        ASSERT_EQ(d.columns.GetCount(), 3);
        d.ReadDataFile(Fixture(file));
        EXPECT_EQ(d.columns.GetCount(), 0);
        EXPECT_EQ(d.endTime, -1.0);
        EXPECT_EQ(Narrow(d.dataFileName), Narrow(Fixture(file)));
    }
}

// A reread keeps every choice by column name; a changed file keeps those
// of the names it still has; placeholders read from the texts give theirs
// by position when the counts agree.
TEST(DataFileHeader, RereadingKeepsTheChoices) {
    CFerrowDescription d;
    d.ReadDataFile(Fixture("time_pos_vel.csv"));
    d.columns[0]->used = 0;
    d.columns[1]->modelName.AssignWide(L"position\\x");
    d.columns[1]->isVariable = 1;
    d.columns[2]->modelName.AssignWide(L"speed\\y");
    d.ReadDataFile(Fixture("time_pos_vel.csv"));
    const Columns again = Of(d);
    EXPECT_EQ(again.names, (std::vector<std::string>{"time", "pos", "vel"}));
    EXPECT_EQ(again.models, (std::vector<std::string>{"timeData", "position\\x", "speed_y"}));
    EXPECT_EQ(d.columns[0]->used, 0);
    EXPECT_EQ(d.columns[1]->isVariable, 1);
    EXPECT_EQ(d.columns[2]->used, 1);

    d.ReadDataFile(Fixture("changed.csv"));
    EXPECT_EQ(Of(d).models, (std::vector<std::string>{"timeData", "x", "extra"}));
    EXPECT_EQ(d.columns[0]->used, 0);

    CFerrowDescription texts;
    texts.typeText.AssignWide(L"type Ferrow\n ports\n signal out v;\nend;\n");
    texts.implementationText.AssignWide(
        L"parameters\n\tstring fileName = 'x';\nequations\n\n\tt = data(fileName, 0);\n\tv = data(fileName, 2);\n");
    texts.ParseImplementationText();
    texts.ReadDataFile(Fixture("time_pos_vel.csv"));
    EXPECT_EQ(Of(texts).models, (std::vector<std::string>{"t", "pos", "v"}));
    EXPECT_EQ(texts.columns[0]->used, 1);
    EXPECT_EQ(texts.columns[0]->isVariable, 1);
    EXPECT_EQ(texts.columns[1]->used, 0);
    EXPECT_EQ(texts.columns[2]->isVariable, 0);
    // Placeholders of more columns than the file has are dropped.
    texts.ParseImplementationText();
    texts.ReadDataFile(Fixture("typed.n"));
    EXPECT_EQ(Of(texts).models, (std::vector<std::string>{"timeData", "y"}));

    // An element that leaves the file's last columns unread keeps its
    // choices, and those columns stay unread. (Before, every choice was
    // dropped: the output "position" came back as "x", t as the output
    // timeData, and y and z were read as new outputs.)
    CFerrowDescription firstColumns;
    firstColumns.typeText.AssignWide(L"type Ferrow\n ports\n signal out position;\nend;\n");
    firstColumns.implementationText.AssignWide(
        L"parameters\n\tstring fileName = 'x';\nvariables\n\treal t;\nequations\n\n\tt = data(fileName, 0);\n"
        L"\tposition = data(fileName, 1);\n");
    firstColumns.ParseImplementationText();
    firstColumns.ReadDataFile(Fixture("time_pos_vel.csv"));
    ASSERT_EQ(firstColumns.columns.GetCount(), 3);
    EXPECT_EQ(Of(firstColumns).models, (std::vector<std::string>{"t", "position", "vel"}));
    EXPECT_EQ(firstColumns.columns[0]->isVariable, 1);
    EXPECT_EQ(firstColumns.columns[1]->isVariable, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(firstColumns.columns[i]->used, i < 2 ? 1 : 0) << i;
}

// Headings written in code page 1252 (older spreadsheets' plain CSV) keep
// their letters, line by line, as the motor database's lines do; UTF-8 reads
// as it is. (They became replacement characters: "Temp \xEF\xBF\xBDC".)
TEST(DataFileHeader, ACodePage1252HeadingKeepsItsLetters) {
    testing_support::TempDir dir;
    struct Case {
        const char* file;
        std::string text;
        std::vector<std::string> names;
    } cases[] = {
        {"cp1252.csv", "time,Temp \xb0" "C,Gr\xf6\xdf" "e\n0,1,2\n5,3,4\n",
         {"time", "Temp \xc2\xb0" "C", "Gr\xc3\xb6\xc3\x9f" "e"}},
        {"cp1252_quoted.csv", "\"\x80 cost\";\"x\"\n0;1\n", {"\xe2\x82\xac cost", "x"}},
        {"utf8.csv", "time,Temp \xc2\xb0" "C\n0,1\n", {"time", "Temp \xc2\xb0" "C"}},
        {"cp1252.n", "t\n2\n\"Zeit\"\nW\xe4rme\n0 1\n5 2\n", {"Zeit", "W\xc3\xa4rme"}},
        {"mixed.n", "t\n2\nW\xc3\xa4rme\nK\xe4lte\n0 1\n", {"W\xc3\xa4rme", "K\xc3\xa4lte"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CFerrowDescription d;
        d.ReadDataFile(WidePath(dir.write(c.file, c.text)));
        EXPECT_EQ(Of(d).names, c.names);
    }
}

// Files made to break a reader with fixed buffers or a count taken on trust.
TEST(DataFileHeader, LargeAndHostileFilesReadCleanly) {
    testing_support::TempDir dir;
    CFerrowDescription d;

    d.ReadDataFile(WidePath(dir.write("huge_count.n", "t\n2147483648\na\nb\n0 1\n")));
    EXPECT_EQ(d.columns.GetCount(), 0);
    d.ReadDataFile(WidePath(dir.write("negative_count.n", "t\n-3\na\n")));
    EXPECT_EQ(d.columns.GetCount(), 0);

    std::string many = "t\n20000\n";
    for (int i = 0; i < 20000; ++i) many += "c" + std::to_string(i) + "\n";
    many += "0\n1\n";
    d.ReadDataFile(WidePath(dir.write("many.n", many)));
    EXPECT_EQ(d.columns.GetCount(), 0);  // more than data() reads

    std::string tenThousand = "t\n10000\n";
    for (int i = 0; i < 10000; ++i) tenThousand += "c" + std::to_string(i) + "\n";
    tenThousand += "0\n6.5";
    d.ReadDataFile(WidePath(dir.write("ten_thousand.n", tenThousand)));
    ASSERT_EQ(d.columns.GetCount(), 10000);
    EXPECT_EQ(Narrow(d.columns[9999]->columnName), "c9999");
    EXPECT_EQ(d.endTime, 6.5);

    // A delimited heading and a plain first row of more columns than data()
    // reads are refused as the typed heading is; 10 000 columns still read,
    // and a reread of them keeps the choices of the first column of each
    // name.
    std::string names, numbers;
    for (int i = 0; i < 10001; ++i) {
        names += (i ? "," : "") + ("c" + std::to_string(i % 10000));
        numbers += "1 ";
    }
    for (const auto& [file, text] : {std::pair<const char*, std::string>{"wide.csv", names + "\n0\n"},
                                     {"wide.dat", numbers + "\n2\n"}}) {
        SCOPED_TRACE(file);
        d.ReadDataFile(WidePath(dir.write(file, text)));
        EXPECT_EQ(d.columns.GetCount(), 0);
    }
    d.ReadDataFile(WidePath(dir.write("ten_thousand.csv", names.substr(0, names.rfind(',')) + "\n0\n")));
    ASSERT_EQ(d.columns.GetCount(), 10000);
    d.columns[9999]->modelName.AssignWide(L"last");
    d.columns[9999]->used = 0;
    d.ReadDataFile(WidePath(dir.write("twice.csv", "c9999,c0,c9999\n0,1,2\n")));
    ASSERT_EQ(d.columns.GetCount(), 3);
    EXPECT_EQ(Of(d).models, (std::vector<std::string>{"last", "c0", "last"}));
    EXPECT_EQ(d.columns[0]->used, 0);
    EXPECT_EQ(d.columns[2]->used, 0);
    d.columns[2]->modelName.AssignWide(L"second");
    d.ReadDataFile(WidePath(dir.write("once.csv", "c9999,x\n0,1\n")));
    EXPECT_EQ(Of(d).models, (std::vector<std::string>{"last", "x"})) << "the first of two columns of a name gives its choices";

    // A heading of one line of 1 MiB, and a last row as long.
    std::string longName(1 << 20, 'n');
    std::string row = "42.5";
    row += std::string(1 << 20, ' ') + "1";
    d.ReadDataFile(WidePath(dir.write("long.csv", "time," + longName + "\n0,1\n" + row + "\n")));
    ASSERT_EQ(d.columns.GetCount(), 2);
    EXPECT_EQ(d.columns[1]->columnName.GetLength(), 1 << 20);
    EXPECT_EQ(d.endTime, 42.5);

    // Names cross as UTF-8.
    d.ReadDataFile(WidePath(dir.write("utf8.csv", "zeit,\xc3\xa4u\xc3\x9f\xe2\x82\xac\n0,1\n3,4\n")));
    ASSERT_EQ(d.columns.GetCount(), 2);
    EXPECT_EQ(Narrow(d.columns[1]->columnName), "\xc3\xa4u\xc3\x9f\xe2\x82\xac");
    EXPECT_EQ(d.endTime, 3);
}
