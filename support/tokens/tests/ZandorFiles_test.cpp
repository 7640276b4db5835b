// Tests of the engine's file side: a golden configuration run compared file
// by file, encodings kept, failures that leave files alone, paths, and token
// files read and written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "support/Zandor.h"
#include "testing/TempDir.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::pair<int, std::wstring>>;
Lines g_lines;
void Collect(int level, const wchar_t* text) {
    g_lines.emplace_back(level, text);
}

std::string Data(const std::string& name) {
    return std::string(VELTRA_TEST_DATA_DIR) + "/" + name;
}

MyString W(const std::string& path) {
    return MyString(platform::Utf8ToWide(path).c_str());
}

// Every file below a folder, by relative path, with its bytes.
std::map<std::string, std::string> Tree(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = testing_support::ReadFileBytes(entry.path().string());
    return files;
}

// The messages below level 100, with the temporary folder written as <tmp>.
std::vector<std::wstring> Errors(const std::string& tmp) {
    std::vector<std::wstring> errors;
    std::wstring folder = platform::Utf8ToWide(tmp);
    for (const auto& line : g_lines) {
        if (line.first >= 100) continue;
        std::wstring text = line.second;
        for (size_t at = text.find(folder); at != std::wstring::npos; at = text.find(folder))
            text.replace(at, folder.size(), L"<tmp>");
        errors.push_back(text);
    }
    return errors;
}

bool ParsesAsXml(const std::string& path) {
    std::string command = "/usr/bin/python3 -c \"import sys, xml.etree.ElementTree as E; E.parse(sys.argv[1])\" '" + path + "'";
    return std::system(command.c_str()) == 0;
}

class ZandorFiles : public ::testing::Test {
protected:
    void SetUp() override {
        g_lines.clear();
        zandor.SetLogCallback(Collect);
    }
    Zandor zandor;
    testing_support::TempDir dir;
};

TEST_F(ZandorFiles, GoldenConfigurationGivesTheExpectedTree) {
    const std::string source = dir.file("src"), out = dir.file("out");
    fs::copy(Data("config/source"), source, fs::copy_options::recursive);
    ASSERT_TRUE(zandor.ParseTokenConfiguration(W(source + "/zandor.xml"), MyString(), W(out)));

    EXPECT_EQ(Tree(out), Tree(Data("config/expected/out")));
    EXPECT_EQ(testing_support::ReadFileBytes(source + "/inplace/edit.txt"),
              testing_support::ReadFileBytes(Data("config/expected/source/inplace/edit.txt")));
    EXPECT_FALSE(fs::exists(dir.file("escape.txt")));
    std::vector<std::wstring> expected{
        L"Token parser: Could not find any token files in tokens/none-*.xml.",
        L"Token parser: Invalid token, no name attribute found skipping.",
        L"Token parser: Source file(s) could not be found (/)missing/*.txt.",
        L"Token parser: Destination <tmp>/escape.txt lies outside the destination folder <tmp>/out/, refused.",
        L"Token parser: Skipped file <tmp>/src/sub/a.txt, destinationPath could not be resolved.",
        L"Token parser: Destination (wild/*.txt) contains wildcards, not allowed.",
        L"Token parser: Skipped file <tmp>/src/sub/a.txt, destinationPath could not be resolved.",
    };
    EXPECT_EQ(Errors(dir.path()), expected);

    // The run's folders, as system tokens and details.
    MyString value;
    ASSERT_TRUE(zandor.LookupToken(MyString(L"ZANDOR_DESTINATION_DIR"), value));
    EXPECT_EQ(std::wstring(value.GetString()), platform::Utf8ToWide(out + "/"));
    ASSERT_TRUE(zandor.LookupToken(MyString(L"ZANDOR_SOURCE_DIR"), value));
    EXPECT_EQ(std::wstring(value.GetString()), platform::Utf8ToWide(source + "/"));
    auto has = [](int level, const std::wstring& text) {
        for (const auto& line : g_lines)
            if (line.first == level && line.second == text) return true;
        return false;
    };
    EXPECT_TRUE(has(300, L"Token parser: skipped file cond/never.txt. (condition evaluated to false)"));
    EXPECT_TRUE(has(300, L"Token parser: Copied copy/raw.txt --> copied/raw.txt"));
    EXPECT_TRUE(has(200, L"Token parser: Changed recursion from set 10 to 1."));
    EXPECT_TRUE(has(200, L"Token parser: 2 tokens found, 2 tokens have been added, 0 tokens replaced"));
    EXPECT_TRUE(has(200, L"Token parser: 1 tokens found, 0 tokens have been added, 1 tokens replaced"));
    EXPECT_TRUE(has(200, L"Token parser: Created output directory " + platform::Utf8ToWide(out + "/nested/sub")));
    EXPECT_EQ(zandor.GetRecursion(), 0u);
}

TEST_F(ZandorFiles, WithoutDestinationFilesGoBelowTheSourceFolder) {
    const std::string source = dir.file("src");
    fs::create_directories(source + "/t");
    dir.write("src/t/a.txt", "%X%");
    dir.write("config.xml", "<zandor><parse><tokens><token name=\"X\">x</token></tokens><parseFiles>"
                            "<files><file><source>t/a.txt</source><destination>b.txt</destination></file></files>"
                            "</parseFiles></parse></zandor>");
    ASSERT_TRUE(zandor.ParseTokenConfiguration(W(dir.file("config.xml")), W(source), MyString()));
    EXPECT_EQ(testing_support::ReadFileBytes(source + "/b.txt"), "x");
}

TEST_F(ZandorFiles, ConfigurationFailures) {
    dir.write("tokens.xml", "<tokens/>");
    dir.write("broken.xml", "<zandor><parse>");
    dir.write("noparsefiles.xml", "<zandor><parse/></zandor>");
    dir.write("nosource.xml", "<zandor><parse><parseFiles><files><file/></files></parseFiles></parse>"
                              "<parse><parseFiles/></parse></zandor>");
    struct Case {
        std::string file, source;
        Lines lines;
    } cases[] = {
        {"missing.xml", "", {{1, L"Token parser: ParseTokenConfiguration Could not find the token file : <cfg>"}}},
        {"tokens.xml",
         "",
         {{50, L"Token parser: ParseTokenConfiguration : token parser configuration file (<cfg>) the root node is not "
               L"<zandor> but <tokens>."}}},
        {"broken.xml",
         "",
         {{50, L"Token parser: ParseTokenConfiguration : token parser configuration file (<cfg>) is not ok."}}},
        {"tokens.xml",
         "nowhere",
         {{1, L"Token parser: Source directory is specified but does not exists : <tmp>/nowhere/"}}},
        {"noparsefiles.xml",
         "",
         {{50, L"Token parser: Configuration has no <parseFiles> section."},
          {50, L"Token parser: ParseTokenConfiguration : error in token parser section 1"}}},
        {"nosource.xml",
         "",
         {{50, L"Token parser: Configuration has no <source> tag in a <files><file> section."},
          {50, L"Token parser: ParseTokenConfiguration : error in token parser section 1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        g_lines.clear();
        std::string cfg = dir.file(c.file);
        EXPECT_FALSE(zandor.ParseTokenConfiguration(W(cfg), c.source.empty() ? MyString() : W(dir.file(c.source)),
                                                    MyString()));
        Lines got;
        for (auto line : g_lines) {
            if (line.first >= 100) continue;
            for (auto [from, to] : {std::pair{platform::Utf8ToWide(cfg), std::wstring(L"<cfg>")},
                                    std::pair{platform::Utf8ToWide(dir.path()), std::wstring(L"<tmp>")}})
                for (size_t at = line.second.find(from); at != std::wstring::npos; at = line.second.find(from))
                    line.second.replace(at, from.size(), to);
            got.push_back(line);
        }
        EXPECT_EQ(got, c.lines);
    }
}

TEST_F(ZandorFiles, EncodingsAndLineEndsAreKept) {
    zandor.SetToken(L"NAME", L"Zo\u00eb");
    for (const char* name : {"utf8_signature", "utf16le", "utf16be", "utf32le", "plain"}) {
        SCOPED_TRACE(name);
        const std::string input = Data(std::string("encoding/") + name + ".txt");
        const std::string expected = testing_support::ReadFileBytes(Data(std::string("encoding/") + name + ".expected"));
        const std::string generated = dir.file(std::string(name) + ".out");
        double seconds = -1;
        ASSERT_TRUE(zandor.ReplaceFromToFile(W(input), W(generated), &seconds));
        EXPECT_GE(seconds, 0.0);
        EXPECT_EQ(testing_support::ReadFileBytes(generated), expected);
        const std::string edited = dir.write(std::string(name) + ".edit", testing_support::ReadFileBytes(input));
        ASSERT_TRUE(zandor.ReplaceInFile(W(edited), nullptr));
        EXPECT_EQ(testing_support::ReadFileBytes(edited), expected);
    }
}

// A multi-line value takes the template's line ends when they are all CR LF;
// a template with LF line ends, or mixed ones, is left with what it has.
TEST_F(ZandorFiles, LinesOfAValueTakeTheTemplatesCrLf) {
    zandor.SetToken(L"ML", L"one\ntwo");
    const struct {
        const char* name;
        std::string input, expected;
    } cases[] = {
        {"crlf", "a\r\n\t%ML%\r\nb\r\n", "a\r\n\tone\r\n\ttwo\r\nb\r\n"},
        {"crlf, no line end after", "a\r\n%ML%", "a\r\none\r\ntwo"},
        {"lf", "a\n\t%ML%\nb\n", "a\n\tone\n\ttwo\nb\n"},
        {"mixed", "a\r\n%ML%\nb\n", "a\r\none\ntwo\nb\n"},
        {"one line", "%ML%", "one\ntwo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = dir.write("in.txt", c.input);
        const std::string generated = dir.file("out.txt");
        ASSERT_TRUE(zandor.ReplaceFromToFile(W(input), W(generated), nullptr));
        EXPECT_EQ(testing_support::ReadFileBytes(generated), c.expected);
        ASSERT_TRUE(zandor.ReplaceInFile(W(input), nullptr));
        EXPECT_EQ(testing_support::ReadFileBytes(input), c.expected);
    }
}

// Files that cannot be read or preprocessed, and substitutions that run
// away half-way: a file replaced in place stays byte-identical; a generated
// destination is left empty.
TEST_F(ZandorFiles, FailuresLeaveFilesAlone) {
    zandor.SetRecursion(256);
    zandor.SetToken(L"NAME", L"x");
    for (int i = 0; i < 20; ++i) {
        std::wstring next = L"%R" + std::to_wstring(i + 1) + L"%";
        zandor.SetToken(MyString((L"R" + std::to_wstring(i)).c_str()), MyString((next + next + next + next).c_str()));
    }
    struct Case {
        const char* name;
        std::string bytes;
        const wchar_t* inPlace;   // the message of the in-place replacement
        const wchar_t* generated; // the message of the generation
    } cases[] = {
        {"latin1", testing_support::ReadFileBytes(Data("encoding/latin1.txt")), L"Could not read the text of file",
         L"Possible reason could be an invalid character in the file."},
        {"odd utf16", testing_support::ReadFileBytes(Data("encoding/truncated_utf16le.txt")),
         L"Could not read the text of file", L"Possible reason could be an invalid character in the file."},
        {"signature only", testing_support::ReadFileBytes(Data("encoding/signature_only.txt")),
         L"Could not read the text of file", L"Possible reason could be an invalid character in the file."},
        {"nul", std::string("a\0b %NAME%", 10), L"Could not read the text of file",
         L"Possible reason could be an invalid character in the file."},
        {"unbalanced", "%ENDIF%\n%IF% %NAME%\n", L"Preparsing conditional tokens of file",
         L"Preparsing conditional tokens of file"},
        {"runaway", "first %NAME% then %R0%", L"Substitution stopped", L"Substitution stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.write("in.txt", c.bytes);
        g_lines.clear();
        EXPECT_FALSE(zandor.ReplaceInFile(W(file), nullptr));
        EXPECT_EQ(testing_support::ReadFileBytes(file), c.bytes);
        ASSERT_FALSE(g_lines.empty());
        EXPECT_NE(g_lines.back().second.find(c.inPlace), std::wstring::npos);

        // Generating onto itself fails the same way and keeps the file.
        EXPECT_FALSE(zandor.ReplaceFromToFile(W(file), W(file), nullptr));
        EXPECT_EQ(testing_support::ReadFileBytes(file), c.bytes);

        const std::string out = dir.write("out.txt", "old contents");
        g_lines.clear();
        EXPECT_FALSE(zandor.ReplaceFromToFile(W(file), W(out), nullptr));
        // A failed generation leaves the existing output as it was, and
        // creates none where there was none.
        EXPECT_EQ(testing_support::ReadFileBytes(out), "old contents");
        const std::string fresh = dir.file("fresh.txt");
        EXPECT_FALSE(zandor.ReplaceFromToFile(W(file), W(fresh), nullptr));
        EXPECT_FALSE(fs::exists(fresh));
        ASSERT_FALSE(g_lines.empty());
        EXPECT_NE(g_lines.back().second.find(c.generated), std::wstring::npos);
    }
    g_lines.clear();
    EXPECT_FALSE(zandor.ReplaceInFile(W(dir.file("missing.txt")), nullptr));
    EXPECT_FALSE(zandor.ReplaceFromToFile(W(dir.file("missing.txt")), W(dir.file("never.txt")), nullptr));
    EXPECT_FALSE(fs::exists(dir.file("never.txt")));
    Lines expected{{50, L"Token parser: File " + platform::Utf8ToWide(dir.file("missing.txt")) + L" does not exist"},
                   {50, L"Token parser: File " + platform::Utf8ToWide(dir.file("missing.txt")) + L" does not exist"}};
    EXPECT_EQ(g_lines, expected);
}

TEST_F(ZandorFiles, GeneratedFilesGetTheUsualModeAndFolders) {
    dir.write("in.txt", "%FILE_NAME%");
    const std::string out = dir.file("a/b/out.txt");
    ASSERT_TRUE(zandor.ReplaceFromToFile(W(dir.file("in.txt")), W(out), nullptr));
    EXPECT_EQ(testing_support::ReadFileBytes(out), "in.txt");
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ((unsigned)(fs::status(out).permissions() & fs::perms::all), (unsigned)(0666 & ~mask));
    Lines expected{{200, L"Token parser: Created output directory " + platform::Utf8ToWide(dir.file("a/b"))}};
    EXPECT_EQ(g_lines, expected);
}

// Files named with Latin-1 bytes (no UTF-8), found by a pattern in such a
// folder and generated into another: each keeps its name.
TEST_F(ZandorFiles, FilesNamedWithOtherBytesKeepTheirNames) {
    dir.write("mod\xE8les/in-\xE9.txt", "%FILE_NAME%");
    std::vector<std::wstring> found;
    ASSERT_TRUE(zandor.FindFiles(L"*.txt", found, platform::FileNameToWide(dir.file("mod\xE8les"))));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(platform::WideToFileName(found[0]), dir.file("mod\xE8les/in-\xE9.txt"));
    const std::string out = dir.file("sortie \xE9/out-\xE9.txt");
    ASSERT_TRUE(zandor.ReplaceFromToFile(MyString(found[0].c_str()), MyString(platform::FileNameToWide(out).c_str()),
                                         nullptr));
    EXPECT_EQ(testing_support::ReadFileBytes(out), "in-\xEF\xBF\xBD.txt") << "the name as a text is UTF-8";
}

TEST_F(ZandorFiles, WithTokenFile) {
    dir.write("t.xml", "<tokens><token name=\"A\">a</token></tokens>");
    dir.write("empty.xml", "<tokens/>");
    const std::string edit = dir.write("edit.txt", "%A% %B%");
    zandor.SetSystemToken(L"B", L"b");
    // A token file without tokens leaves the file alone.
    EXPECT_TRUE(zandor.ReplaceInFileWithTokenFile(W(dir.file("empty.xml")), W(edit)));
    EXPECT_TRUE(zandor.ReplaceInFileWithTokenFile(W(dir.file("missing.xml")), W(edit)));
    EXPECT_EQ(testing_support::ReadFileBytes(edit), "%A% %B%");
    EXPECT_TRUE(zandor.ReplaceInFileWithTokenFile(W(dir.file("t.xml")), W(edit)));
    EXPECT_EQ(testing_support::ReadFileBytes(edit), "a b");
    // A missing token file still generates from the system tokens.
    const std::string in = dir.write("in.txt", "%A% %B%");
    EXPECT_TRUE(zandor.ReplaceFromToFileWithTokenFile(W(dir.file("missing.xml")), W(in), W(dir.file("out.txt"))));
    EXPECT_EQ(testing_support::ReadFileBytes(dir.file("out.txt")), "%A% b");
}

TEST_F(ZandorFiles, TokenFilesReadAndWritten) {
    dir.write("zandor.xml", "<zandor/>");
    dir.write("bad.xml", "<tokens><token name=\"A\">");
    const Lines none;
    struct Case {
        const char* file;
        int count;
        Lines lines;
    } cases[] = {
        {"missing.xml", 0, {{50, L"Token parser: LoadTokensFromFile Could not find the token file : <f>"}}},
        {"bad.xml", 0, {{50, L"Token parser: LoadTokensFromFile : tokenfile (<f>) is not ok."}}},
        {"zandor.xml",
         0,
         {{50, L"Token parser: LoadTokensFromFile : tokenfile (<f>) the root node is not <tokens> but <zandor>."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        g_lines.clear();
        EXPECT_EQ(zandor.LoadTokensFromFile(W(dir.file(c.file)), true), c.count);
        Lines got = g_lines;
        std::wstring path = platform::Utf8ToWide(dir.file(c.file));
        for (auto& line : got)
            for (size_t at = line.second.find(path); at != std::wstring::npos; at = line.second.find(path))
                line.second.replace(at, path.size(), L"<f>");
        EXPECT_EQ(got, c.lines);
    }

    // Values with markup, CDATA ends and line breaks survive a round trip.
    const std::wstring tricky = L"a < b && \"c\" ]]> d\nsecond line \u00e9";
    zandor.SetToken(L"TRICKY", MyString(tricky.c_str()));
    zandor.SetToken(L"PLAIN", L"plain");
    zandor.SetSystemToken(L"SYSTEM", L"sys");
    const std::string saved = dir.file("saved.xml");
    ASSERT_TRUE(zandor.SaveTokens(W(saved), true, true));
    EXPECT_TRUE(ParsesAsXml(saved));
    Zandor other;
    EXPECT_EQ(other.LoadTokensFromFile(W(saved), true), 3);
    MyString value;
    ASSERT_TRUE(other.LookupToken(MyString(L"TRICKY"), value));
    EXPECT_EQ(std::wstring(value.GetString()), tricky);
    ASSERT_TRUE(zandor.SaveTokens(W(saved), false, true));
    EXPECT_EQ(other.LoadTokensFromFile(W(saved), true), 2);
    ASSERT_TRUE(zandor.SaveTokens(W(saved), false, false));
    EXPECT_TRUE(ParsesAsXml(saved));
    EXPECT_EQ(other.LoadTokensFromFile(W(saved), true), 0);
    EXPECT_FALSE(zandor.SaveTokens(W(dir.file("no/such/folder/t.xml")), true, true));
}

// However a value's lines end (CR LF as the host's texts, LF, CR), each line
// break comes back from a saved token file as one line feed.
TEST(ZandorTokenFiles, SavedLineBreaksComeBackOnce) {
    struct Case {
        const wchar_t* value;
        const wchar_t* read;
    };
    const Case cases[] = {
        {L"a\r\nb", L"a\nb"},
        {L"a\nb", L"a\nb"},
        {L"a\rb", L"a\nb"},
        {L"a\r\n\r\nb\r\n", L"a\n\nb\n"},
        {L"a\n\rb", L"a\n\nb"},
    };
    testing_support::TempDir dir;
    const std::string saved = dir.file("saved.xml");
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.value));
        Zandor zandor;
        zandor.SetToken(L"TEXT", MyString(c.value));
        ASSERT_TRUE(zandor.SaveTokens(W(saved), false, true));
        Zandor other;
        ASSERT_EQ(other.LoadTokensFromFile(W(saved), true), 1);
        MyString value;
        ASSERT_TRUE(other.LookupToken(MyString(L"TEXT"), value));
        EXPECT_EQ(std::wstring(value.GetString()), c.read);
    }
}

TEST(ZandorPaths, SplitAndMatch) {
    struct Case {
        const wchar_t* path;
        const wchar_t* folder;
        const wchar_t* name;
        bool wildcard;
    } cases[] = {
        {L"a.txt", L"", L"a.txt", false},      {L"sub/*.txt", L"sub", L"*.txt", true},
        {L"sub\\x?.txt", L"sub", L"x?.txt", false}, {L"/a.txt", L"/", L"a.txt", false},
        {L"a*b/c.txt", L"a*b", L"c.txt", false}, {L"out/", L"out", L"", false},
    };
    for (const Case& c : cases) {
        std::wstring folder, name;
        EXPECT_EQ(Zandor::SplitPattern(c.path, folder, name), c.wildcard) << c.path;
        EXPECT_EQ(folder, c.folder) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
    EXPECT_EQ(Zandor::MatchSourceName(L"sub/*.txt", L"/x/sub/a.txt"), L"sub/a.txt");
    EXPECT_EQ(Zandor::MatchSourceName(L"sub/a.txt", L"/x/sub/a.txt"), L"sub/a.txt");
}

TEST_F(ZandorFiles, DestinationsStayInsideTheDestinationFolder) {
    const std::string out = dir.file("out");
    dir.write("c.xml", "<zandor/>");
    ASSERT_TRUE(zandor.ParseTokenConfiguration(W(dir.file("c.xml")), MyString(), W(out)));
    const std::wstring root = platform::Utf8ToWide(out);
    struct Case {
        const wchar_t* path;
        const wchar_t* destination;
        const wchar_t* source;
        const wchar_t* expected; // below the destination folder; null: refused
    } cases[] = {
        {L"", L"out/", L"sub/a.txt", L"/out/sub/a.txt"},
        {L"", L"", L"templates/a.txt", L"/templates/a.txt"},
        {L"grp", L"r.txt", L"a.txt", L"/grp/r.txt"},
        {L"grp", L"x/../r.txt", L"a.txt", L"/grp/r.txt"},
        {L"", L"../r.txt", L"a.txt", nullptr},
        {L"..", L"", L"a.txt", nullptr},
        {L"", L"/etc/r.txt", L"a.txt", nullptr},
        {L"", L"", L"/abs/a.txt", nullptr},
        {L"", L"", L"../a.txt", nullptr},
        {L"", L"*.txt", L"a.txt", nullptr},
        {L"", L"", L"*.txt", nullptr},
    };
    for (const Case& c : cases) {
        std::wstring output;
        bool ok = zandor.ResolveDestinationFileName(c.path, c.destination, c.source, output);
        EXPECT_EQ(ok, c.expected != nullptr) << c.destination << L" " << c.source;
        if (ok && c.expected) {
            EXPECT_EQ(output, root + c.expected);
        }
    }
}

} // namespace
