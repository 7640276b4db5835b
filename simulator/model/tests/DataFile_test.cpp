// The reader of data files: the three forms, the records of text files, the
// column-name line, and damaged files that must be refused with what is
// wrong.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/StringHelpers.h"
#include "model/DataFile.h"
#include "platform/text.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

// The tests hand byte strings to the parser and compare the form, names, columns or defect text
// that comes back. Small builders lay out the binary form: the letter b, a four-byte count, quoted
// names, then eight-byte values. Input that must be read goes through Parse, while damaged input
// goes straight to ParseDataFile, as Parse counts a refusal as a failure. The splitting of name
// lines and the test for number lines are also checked alone. The last test goes through files on
// disk and holds their contents against a recorded reference.
std::string Int32LE(int32_t value) {
    std::string bytes(4, '\0');
    uint32_t u;
    std::memcpy(&u, &value, 4);
    for (int i = 0; i < 4; ++i) bytes[i] = char(u >> (8 * i) & 0xff);
    return bytes;
}

// Copies the bit pattern into an unsigned integer and shifts it out lowest byte first, so the
// result is the same on a host of either byte order. For 1.0, whose pattern is 3ff0000000000000 in
// hex, this gives six zero bytes, then f0 and 3f.
std::string DoubleLE(double value) {
    std::string bytes(8, '\0');
    uint64_t u;
    std::memcpy(&u, &value, 8);
    for (int i = 0; i < 8; ++i) bytes[i] = char(u >> (8 * i) & 0xff);
    return bytes;
}

// The values must come record by record, one for each name in turn. Names a and b with 1, 2, 3, 4
// make the records (1, 2) and (3, 4) in 43 bytes: 1 for the letter, 4 for the count, 6 for the
// names and 32 for the values. Nothing here checks that the values fill whole records.
std::string Binary(const std::vector<std::string>& names, const std::vector<double>& values) {
    std::string bytes = "b" + Int32LE(static_cast<int32_t>(names.size()));
    for (const std::string& name : names) bytes += '"' + name + '"';
    for (double value : values) bytes += DoubleLE(value);
    return bytes;
}

std::vector<std::wstring> Names(const DataFileContents& contents) {
    std::vector<std::wstring> names;
    for (const MyString& name : contents.names) names.emplace_back(name.Text());
    return names;
}

// A failed parse is reported with EXPECT, since ASSERT cannot return from a function that gives a
// value; the caller then goes on with whatever contents there are. The defect is narrowed
// character by character, which suits ASCII texts.
DataFileContents Parse(const std::string& bytes, bool takeNames = true, size_t columns = 0) {
    DataFileContents contents;
    std::wstring defect;
    EXPECT_TRUE(ParseDataFile(bytes, takeNames, columns, contents, defect)) << std::string(defect.begin(), defect.end());
    return contents;
}

using Columns = std::vector<std::vector<double>>;

TEST(DataFile, TheTextFormGivesItsHeaderNamesAndTabSeparatedRecords) {
    const DataFileContents text = Parse("t\r\n2\r\n\"time\"\r\n\"x \\ y\"\r\n0\t1\r\n0.5\t0.25\r\n1\t-2e-3");
    EXPECT_EQ(text.form, DataFileForm::Text);
    EXPECT_TRUE(text.namesGiven);
    EXPECT_EQ(Names(text), (std::vector<std::wstring>{L"time", L"x \\ y"}));
    // The result is held by column, not by record: three records of two numbers become two vectors
    // of three.
    EXPECT_EQ(text.columns, (Columns{{0, 0.5, 1}, {1, 0.25, -2e-3}})) << "the last line without its line end";
    // LF alone reads alike; a name without quotes is its whole line.
    const DataFileContents lf = Parse("t\n1\ntime\n3\n4\n");
    EXPECT_EQ(Names(lf), std::vector<std::wstring>{L"time"});
    EXPECT_EQ(lf.columns, (Columns{{3, 4}}));
}

TEST(DataFile, TheBinaryFormGivesUtf8NamesAndDropsAnIncompleteRecord) {
    std::string bytes = Binary({"time", "\xc3\xa4x"}, {0.0, 1.5, 0.1, -2.5});
    // The four whole values make two records. Five of the eight bytes of a fifth value follow, and
    // they must give neither a value nor a refusal.
    bytes += DoubleLE(7.0).substr(0, 5);
    const DataFileContents binary = Parse(bytes);
    EXPECT_EQ(binary.form, DataFileForm::Binary);
    EXPECT_EQ(Names(binary), (std::vector<std::wstring>{L"time", L"\u00e4x"}));
    EXPECT_EQ(binary.columns, (Columns{{0.0, 0.1}, {1.5, -2.5}}));
}

TEST(DataFile, AColumnNameFileSplitsItsFirstLineAndReadsAnySeparators) {
    // The unit in braces is cut from the name x{m}. In the first record the two commas in a row
    // count as one separator, so 1;2,,3 holds three values and not an empty fourth.
    const DataFileContents csv = Parse("\r\ntime, x{m} ;speed\r\n1;2,,3\r\n\r\n4 5\t6\r\n");
    EXPECT_EQ(csv.form, DataFileForm::ColumnNames);
    EXPECT_EQ(Names(csv), (std::vector<std::wstring>{L"time", L"x", L"speed"}));
    EXPECT_EQ(csv.columns, (Columns{{1, 4}, {2, 5}, {3, 6}})) << "an empty line among the records is ignored";
    // Tokens beyond the columns are ignored.
    EXPECT_EQ(Parse("a b\n1 2 3\n").columns, (Columns{{1}, {2}}));
}

TEST(DataFile, ALineOfUnitsAfterTheNamesIsPassedOverOnce) {
    // Neither the units s,m nor the dashed line gives a record or a defect. After a first record
    // such text is refused, as the garbled csv cases below show.
    const DataFileContents units = Parse("time,x\ns,m\n-\n1,2\n3,4\n");
    EXPECT_EQ(units.columns, (Columns{{1, 3}, {2, 4}}));
}

TEST(DataFile, AFirstLineOfNumbersImportsNothing) {
    const DataFileContents numbers = Parse("1 2 3\n4 5 6\n");
    // The flag is true although the list is empty, so it does not promise that there is a name to
    // use.
    EXPECT_TRUE(numbers.namesGiven);
    EXPECT_TRUE(numbers.names.empty());
    EXPECT_TRUE(numbers.columns.empty());
    EXPECT_TRUE(Parse("").names.empty());
}

TEST(DataFile, ACommaSeparatedFileWhoseFirstNameBeginsWithTOrBIsReadByItsNames) {
    // Only a real header makes the t and b forms.
    for (const char* file : {"time,x\n0,1\n2,3\n", "t,x\n0,1\n2,3\n", "bx,y\n0,1\n2,3\n", "b,c\n0,1\n2,3\n"}) {
        SCOPED_TRACE(file);
        const DataFileContents contents = Parse(file);
        EXPECT_EQ(contents.form, DataFileForm::ColumnNames);
        ASSERT_EQ(contents.columns.size(), 2u);
        EXPECT_EQ(contents.columns[1], (std::vector<double>{1, 3}));
    }
}

TEST(DataFile, WithoutTakingNamesAHeaderIsPassedOverAndTheGivenColumnsAreRead) {
    // The header announces two columns but one is asked for, so 2 and 4 are dropped and the
    // records still line up.
    const DataFileContents text = Parse("t\n2\n\"a\"\n\"b\"\n1\t2\n3\t4\n", false, 1);
    EXPECT_FALSE(text.namesGiven);
    EXPECT_TRUE(text.names.empty());
    EXPECT_EQ(text.columns, (Columns{{1, 3}}));
    const DataFileContents binary = Parse(Binary({"a", "b"}, {1, 2, 3, 4}), false, 2);
    EXPECT_EQ(binary.columns, (Columns{{1, 3}, {2, 4}}));
    // A column-name file names its columns all the same.
    EXPECT_TRUE(Parse("a b\n1 2\n", false, 5).namesGiven);
}

TEST(DataFile, DamagedFilesAreRefusedWithWhatIsWrong) {
    const struct {
        const char* what;
        std::string bytes;
        const wchar_t* defect;
    } kCases[] = {
        {"text count past the file", "t\n1000000\n\"a\"\n", L"the column count 1000000 does not fit the file"},
        {"text names cut short", "t\n3\n\"a\"\n\"b\"\n", L"the file ends before column name 3"},
        {"text record short", "t\n2\n\"a\"\n\"b\"\n1\t2\n3\n", L"line 6 holds fewer than 2 numbers"},
        {"text record garbled", "t\n2\n\"a\"\n\"b\"\nunits\n1\t2\n3\tx\n", L"value 2 of line 7 is no number"},
        {"csv record garbled", "a,b\ns,m\n1,2\n3,oops\n", L"value 2 of line 4 is no number"},
        {"csv record garbled, CR line ends", "a,b\rs,m\r1,2\r3,oops\r", L"value 2 of line 4 is no number"},
        {"a zero byte among the records", std::string("a,b\n1,2\n3\0,4\n", 13), L"the file is no text: line 3 holds a zero byte"},
        {"text record short, CR line ends", "t\r2\r\"a\"\r\"b\"\r1\t2\r3\r", L"line 6 holds fewer than 2 numbers"},
        {"binary count negative", "b" + Int32LE(-1) + "\"a\"", L"the column count -1 does not fit the file"},
        {"binary count oversized", "b" + Int32LE(0x7fffffff) + "\"a\"", L"the column count 2147483647 does not fit the file"},
        {"binary name cut short", "b" + Int32LE(2) + "\"a\"\"bcdefgh", L"the file ends inside column name 2"},
        {"binary name without quote", "b" + Int32LE(2) + "\"a\"bc\"" + DoubleLE(1), L"column name 2 does not begin with a double quote"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        DataFileContents contents;
        // A name is put in beforehand so that the last check proves the contents are emptied on
        // refusal, not merely left unfilled.
        contents.names.emplace_back(L"left over");
        std::wstring defect;
        EXPECT_FALSE(ParseDataFile(c.bytes, true, 0, contents, defect));
        EXPECT_EQ(defect, c.defect);
        EXPECT_TRUE(contents.names.empty() && contents.columns.empty()) << "nothing of a damaged file is given";
    }
}

TEST(DataFile, SplittingANameLine) {
    MyDeepDeleteArray<MyString*> names, units;
    // Units run parallel to the names, so the m written after pos stands at index 1, beside it.
    // The result is 1 when names are found and 0 for a line of mere separators.
    EXPECT_EQ(SplitNameLine(MyString(L"\"x pos{m}\" , \"v\" ; w"), names, units), 1);
    ASSERT_EQ(names.GetCount(), 4);
    EXPECT_STREQ(names[0]->Text(), L"x") << "quoted names are split at spaces as well";
    EXPECT_STREQ(names[1]->Text(), L"pos");
    EXPECT_STREQ(units[1]->Text(), L"m");
    EXPECT_STREQ(names[2]->Text(), L"v");
    EXPECT_STREQ(names[3]->Text(), L"w");
    MyDeepDeleteArray<MyString*> none, noUnits;
    EXPECT_EQ(SplitNameLine(MyString(L" ,; "), none, noUnits), 0);
}

// Names as comma-separated files quote them: a doubled quote inside a
// quoted name is one quote of the name; elsewhere quotes still split.
TEST(DataFile, ADoubledQuoteInAQuotedNameIsOneQuote) {
    // In the first line the comma inside the quotes stays in the name c,d. In the second, three
    // quotes at the start are an opening quote and a doubled one, and the empty name between the
    // commas yields no entry. In the third, the quote after x is not doubled, so it ends the name
    // and y becomes one of its own.
    struct Case {
        const wchar_t* line;
        std::vector<std::wstring> names;
        std::vector<std::wstring> units;
    } cases[] = {
        {L"\"a\"\"b{m}\",\"c,d\"", {L"a\"b", L"c,d"}, {L"m", L""}},
        {L"\"\"\"q\"\"\",\"\",\"z\"\"\"", {L"\"q\"", L"z\""}, {L"", L""}},
        {L"\"x\"y\" \"s\"", {L"x", L"y", L"s"}, {L"", L"", L""}},
    };
    for (const Case& c : cases) {
        MyDeepDeleteArray<MyString*> names, units;
        EXPECT_EQ(SplitNameLine(MyString(c.line), names, units), 1) << c.line;
        std::vector<std::wstring> gotNames, gotUnits;
        for (int i = 0; i < names.GetCount(); ++i) gotNames.emplace_back(names[i]->Text());
        // Collected in a loop of its own, so that a units array of another length than the names
        // fails the comparison; a name without a unit has an empty string.
        for (int i = 0; i < units.GetCount(); ++i) gotUnits.emplace_back(units[i]->Text());
        EXPECT_EQ(gotNames, c.names) << c.line;
        EXPECT_EQ(gotUnits, c.units) << c.line;
    }
    DataFileContents contents;
    std::wstring defect;
    // Splitting c,d at its comma would give three names for records of two numbers. A comma
    // followed by a tab is one separator.
    ASSERT_TRUE(ParseDataFile("\"a\"\"b\",\"c,d\"\r\n1,\t2\r\n3,\t4\r\n", true, 0, contents, defect)) << defect;
    ASSERT_EQ(contents.names.size(), 2u);
    EXPECT_STREQ(contents.names[0].Text(), L"a\"b");
    EXPECT_STREQ(contents.names[1].Text(), L"c,d");
    EXPECT_EQ(contents.columns, (std::vector<std::vector<double>>{{1, 3}, {2, 4}}));
}

TEST(DataFile, NumberLines) {
    // Every token must be a number, and inf counts as one. A line without tokens gives 0, so an
    // empty line is not taken for numbers.
    EXPECT_EQ(IsNumberLine(MyString(L"1;2,, 3\t-4e-006 inf")), 1);
    EXPECT_EQ(IsNumberLine(MyString(L"1 x")), 0);
    EXPECT_EQ(IsNumberLine(MyString(L"")), 0);
    EXPECT_EQ(IsNumberLine(MyString(L" , ")), 0);
}

// Files made as users make them (numpy.savetxt with each delimiter and line
// end, Python's csv module with quoted, non-ASCII names and a byte order
// mark, the binary form packed by struct) read back to the names and the
// values that numpy, csv and struct read from them, bit for bit; the files
// and the reference come from data/make_data_files.py.
TEST(DataFile, FilesMadeByOtherToolsReadBackAsTheyReadThem) {
    const testing_support::TextSections cases =
        testing_support::ReadTextSections(testing_support::TestDataFile(__FILE__, "datafiles/expected.txt"));
    // Without a lower bound, an index that could not be read would leave the loop nothing to do
    // and the test would pass.
    ASSERT_GE(cases.size(), 12u);
    // A text holds no NaN payload: "nan" stands for any NaN there.
    const auto bitsOf = [](double value, bool anyNaN) {
        if (anyNaN && std::isnan(value)) return std::string("nan");
        uint64_t u;
        std::memcpy(&u, &value, sizeof u);
        // Sixteen hex digits and the closing zero. Comparing patterns tells 0.0 from -0.0, which
        // compare equal as numbers.
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(u));
        return std::string(text);
    };
    for (const auto& [file, reference] : cases) {
        if (file.empty()) continue;
        SCOPED_TRACE(file);
        const std::string bytes =
            testing_support::ReadFileBytes(testing_support::TestDataFile(__FILE__, "datafiles/" + file));
        // An empty text parses without a defect, so a file that reads as empty has to be caught
        // here.
        ASSERT_FALSE(bytes.empty());
        std::vector<std::wstring> names;
        std::vector<std::string> columns;
        std::string defect;
        std::istringstream lines(reference);
        for (std::string line; std::getline(lines, line);) {
            const size_t tab = line.find('\t');
            // In a line without a tab, find gives npos and npos + 1 wraps to 0, so key and rest
            // are both the whole line.
            const std::string key = line.substr(0, tab), rest = line.substr(tab + 1);
            if (key == "defect") defect = rest;
            if (key == "column") columns.push_back(rest);
            if (key != "names") continue;
            std::istringstream fields(rest);
            for (std::string name; std::getline(fields, name, '\t');) names.push_back(platform::Utf8ToWide(name));
        }
        DataFileContents contents;
        std::wstring found;
        const bool read = ParseDataFile(bytes, true, 0, contents, found);
        if (!defect.empty()) {
            EXPECT_FALSE(read);
            EXPECT_EQ(platform::WideToUtf8(found), defect);
            continue;
        }
        ASSERT_TRUE(read) << platform::WideToUtf8(found);
        EXPECT_EQ(Names(contents), names);
        ASSERT_EQ(contents.columns.size(), columns.size());
        for (size_t c = 0; c < columns.size(); ++c) {
            std::istringstream expected(columns[c]);
            std::string values;
            // The reference is read in step with the values, so a NaN is written as nan only where
            // nan is expected; elsewhere its bits show and differ. A surplus value finds no
            // reference token but is still appended, and a lacking one shortens the text, so
            // either fails the comparison.
            for (double value : contents.columns[c]) {
                std::string want;
                expected >> want;
                values += (values.empty() ? "" : " ") + bitsOf(value, want == "nan");
            }
            EXPECT_EQ(values, columns[c]) << "column " << c;
        }
    }
}

}  // namespace
