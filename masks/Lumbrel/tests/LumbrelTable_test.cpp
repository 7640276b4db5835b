// The table file of a profile: the header and its columns, one row per sample
// as the preview samples the regions, and the refusals that write nothing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "lumbrel/Lumbrel.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

using lumbrel::Lumbrel;

// The message boxes shown while the object lives: their texts and captions.
class ShownMessages {
public:
    // Installs a hook that answers each box with OK and records it instead of showing it. The
    // lambda captures nothing and finds its object through shown_, so only one ShownMessages may
    // live at a time.
    ShownMessages() {
        shown_ = this;
        previous_ = platform::SetMessageBoxHook([](HWND, const std::wstring& text, const std::wstring& caption, UINT) {
            // Text and caption are joined into one string, for example "No filename given |
            // Error", so one comparison covers both.
            shown_->texts.push_back(text + L" | " + caption);
            return IDOK;
        });
    }
    // Puts back the hook that was there before, so boxes shown after the object's end no longer
    // reach its list.
    ~ShownMessages() { platform::SetMessageBoxHook(previous_); }
    std::vector<std::wstring> texts;

private:
    static inline ShownMessages* shown_ = nullptr;
    platform::MessageBoxHook previous_;
};

// Splits at CR LF and leaves the line ends out. "a\r\nb\r\n" gives two lines and no empty third
// one; an empty text gives none.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
        // Leaving the loop here is necessary: npos + 2 wraps around to 1, and the loop would go on
        // from the second character again.
        if (end == std::string::npos) break;
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Reads one row of tab-separated columns: "0\t0.5" gives 0 and 0.5. A word that is no number
// counts as 0, so the comparison with the samples has to catch it.
std::vector<double> Numbers(const std::string& line) {
    std::vector<double> numbers;
    std::istringstream in(line);
    for (std::string word; std::getline(in, word, '\t');) numbers.push_back(std::strtod(word.c_str(), nullptr));
    return numbers;
}

TEST(LumbrelTable, RowsAreTheSamplesOfTheRegions) {
    struct Case {
        int velocity, acceleration, header;
        std::vector<std::string> head;
    };
    // The second header line is the number of columns: time and level, plus one each for velocity
    // and acceleration. Both give 4, one of them gives 3. The last case switches the header off
    // and has two columns in its rows.
    const Case cases[] = {
        {1, 1, 1, {"t", "4", "\"time\"", "\"pos\"", "\"velocity\"", "\"acceleration\""}},
        {1, 0, 1, {"t", "3", "\"time\"", "\"pos\"", "\"velocity\""}},
        {0, 1, 1, {"t", "3", "\"time\"", "\"pos\"", "\"acceleration\""}},
        {0, 0, 0, {}},
    };
    testing_support::TempDir dir;
    for (const Case& c : cases) {
        // The three flags make one number for the trace: the cases show as 7, 5, 3 and 0.
        SCOPED_TRACE(c.velocity * 4 + c.acceleration * 2 + c.header);
        Lumbrel doc;
        doc.SetOutputFormat(5);
        doc.SetUsePosition(0);  // the level column is written all the same
        doc.SetPositionName(L"pos");
        doc.SetUseVelocity(c.velocity);
        doc.SetUseAcceleration(c.acceleration);
        doc.SetWriteTableHeader(c.header);
        // Blanks in front and a tab behind the name must be removed before the file is opened, and
        // the trimmed name is what the document keeps.
        doc.SetTableFileName(MyString((L"  " + platform::Utf8ToWide(dir.file("table.txt")) + L"\t").c_str()));
        ASSERT_EQ(doc.WriteTableFile(), 1);
        EXPECT_EQ(std::string(MyString(doc.GetTableFileName()).ToUtf8()), dir.file("table.txt")) << "the name is trimmed";

        const std::vector<std::string> lines = Lines(testing_support::ReadFileBytes(dir.file("table.txt")));
        // The header lines come on top of the 2006 samples: the first case has 6 + 2006 = 2012
        // lines, the last one 2006.
        ASSERT_EQ(lines.size(), c.head.size() + 2006);
        for (size_t i = 0; i < c.head.size(); ++i) EXPECT_EQ(lines[i], c.head[i]);

        MyArray<double> t, y, v, a;
        ASSERT_EQ(doc.SampleProfile(&t, &y, &v, &a), 1);
        ASSERT_EQ(t.GetCount(), 2006);
        for (int k = 0; k < t.GetCount(); ++k) {
            // Row k stands behind the header lines, so the index is moved by their number, which
            // is 0 in the last case.
            const std::vector<double> row = Numbers(lines[c.head.size() + k]);
            std::vector<double> expected = {t[k], y[k]};
            if (c.velocity) expected.push_back(v[k]);
            if (c.acceleration) expected.push_back(a[k]);
            ASSERT_EQ(row.size(), expected.size()) << k;
            for (size_t j = 0; j < row.size(); ++j) {
                // The tolerance is 1e-12 for values up to 1 and grows with larger ones: an
                // expected 250 allows 2.5e-10.
                EXPECT_NEAR(row[j], expected[j], 1e-12 * std::max(1.0, std::abs(expected[j]))) << k << "/" << j;
            }
        }
    }
}

// A profile without regions is not refused. The header shows the names and outputs of a new
// document: time plus all three outputs, hence 4.
TEST(LumbrelTable, NoRegionsGiveTheHeaderOnly) {
    testing_support::TempDir dir;
    Lumbrel doc;
    doc.DeleteAllRegions();
    doc.SetOutputFormat(5);
    doc.SetTableFileName(MyString(platform::Utf8ToWide(dir.file("t.txt")).c_str()));
    ASSERT_EQ(doc.WriteTableFile(), 1);
    EXPECT_EQ(testing_support::ReadFileBytes(dir.file("t.txt")),
              "t\r\n4\r\n\"time\"\r\n\"position\"\r\n\"velocity\"\r\n\"acceleration\"\r\n");
    // Without header and regions the write still succeeds and leaves an empty file, which also
    // shows that the earlier content is replaced and not added to.
    doc.SetWriteTableHeader(0);
    ASSERT_EQ(doc.WriteTableFile(), 1);
    EXPECT_EQ(testing_support::ReadFileBytes(dir.file("t.txt")), "");
}

// A table file in a folder named with Latin-1 bytes (no UTF-8) is written
// under its own name.
TEST(LumbrelTable, AFileInAFolderNamedWithOtherBytesIsWrittenThere) {
    testing_support::TempDir dir;
    // The small file is written only to make the folder exist, because WriteTableFile refuses a
    // path whose folder is missing.
    dir.write("bytes-\xE9t\xE9/.keep", "");
    const std::string path = dir.file("bytes-\xE9t\xE9/table-\xE9.txt");
    Lumbrel doc;
    doc.DeleteAllRegions();
    doc.SetOutputFormat(5);
    // The byte E9 on its own is not valid UTF-8, so the name goes through FileNameToWide here,
    // while the other tests use Utf8ToWide.
    doc.SetTableFileName(MyString(platform::FileNameToWide(path).c_str()));
    ASSERT_EQ(doc.WriteTableFile(), 1);
    EXPECT_EQ(testing_support::ReadFileBytes(path),
              "t\r\n4\r\n\"time\"\r\n\"position\"\r\n\"velocity\"\r\n\"acceleration\"\r\n");
}

TEST(LumbrelTable, RefusalsWriteNothing) {
    testing_support::TempDir dir;
    const std::string kept = dir.write("kept.txt", "older table\r\n");
    const std::wstring keptName = platform::Utf8ToWide(kept);
    const std::wstring folder = platform::Utf8ToWide(dir.path());
    struct Case {
        int format;
        std::wstring name;
        const wchar_t* message;
    };
    // A format other than 5 is refused without a message, marked by a null message. With format 5
    // a name of white space counts as no name, and a missing folder or a path that is itself a
    // folder cannot be opened.
    const Case cases[] = {
        {0, keptName, nullptr},
        {4, keptName, nullptr},
        {5, L" \t\r\n", L"No filename given | Error"},
        {5, L"", L"No filename given | Error"},
        {5, folder + L"/missing/folder/t.txt", L"Unable to open file | Error"},
        {5, folder, L"Unable to open file | Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MyString(c.name.c_str()).ToUtf8()));
        // Made anew for each case, so the count of boxes starts at 0 every time.
        ShownMessages shown;
        Lumbrel doc;
        doc.SetOutputFormat(c.format);
        doc.SetTableFileName(MyString(c.name.c_str()));
        EXPECT_EQ(doc.WriteTableFile(), 0);
        if (c.message) {
            ASSERT_EQ(shown.texts.size(), 1u);
            EXPECT_EQ(shown.texts[0], c.message);
        } else {
            EXPECT_TRUE(shown.texts.empty());
        }
        // The first two cases name this very file, so its unchanged content shows that the format
        // is checked before the file is opened for writing.
        EXPECT_EQ(testing_support::ReadFileBytes(kept), "older table\r\n");
    }
}

}  // namespace
