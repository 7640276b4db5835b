// Tests of the token-parser console tool, run as a child process over a
// table of command lines: exit status, messages on standard output and in
// the error log, and the files it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/process.h"
#include "testing/TempDir.h"

namespace {

struct Result {
    int status = -1;
    std::string out, err;
};

Result RunTool(const testing_support::TempDir&, const std::vector<std::string>& arguments,
               const char* locale = nullptr) {
    platform::ProcessOptions options;
    if (locale) {
        options.environment = platform::Environment::OfThisProcess();
        options.environment->Set("LC_ALL", locale);
        options.environment->Set("LANG", locale);
    }
    options.arguments = {ZANDOR_PROGRAM};
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    const platform::ProcessResult run = platform::RunProcess(options, 60000);
    Result r;
    r.status = run.outcome == platform::ProcessResult::Outcome::Exited ? run.code : -1;
    r.out = run.output;
    r.err = run.errorOutput;
    return r;
}

TEST(ZandorTool, CommandLines) {
    testing_support::TempDir dir;
    const std::string tokens = dir.write("tokens.xml", "<tokens><token name=\"NAME\">World</token></tokens>");
    const std::string bad = dir.write("bad.xml", "<tokens><token");
    const std::string input = dir.write("in.txt", "Hello %NAME%!\n");
    const std::string latin1 = dir.write("latin1.txt", "caf\xe9 %NAME%\n");
    const std::string previous = dir.write("previous.txt", "the previous output\n");
    const std::string edit = dir.write("edit.txt", "edit %NAME%\n");
    const std::string missing = dir.file("missing.txt");
    std::filesystem::create_directories(dir.file("src"));
    dir.write("src/a.txt", "a %NAME%\n");
    dir.write("src/t.xml", "<tokens><token name=\"NAME\">cfg</token></tokens>");
    const std::string config = dir.write(
        "src/zandor.xml", "<zandor><parse><tokenFiles><tokenFile>t.xml</tokenFile></tokenFiles><parseFiles>"
                          "<files><file><source>a.txt</source></file></files></parseFiles></parse></zandor>");
    const std::string failing = dir.write("failing.xml", "<zandor><parse/></zandor>");
    // Configurations that run to their end with a file that failed.
    auto entry = [&dir](const std::string& name, const std::string& file) {
        return dir.write("src/" + name, "<zandor><parse><tokenFiles><tokenFile>t.xml</tokenFile></tokenFiles>"
                                        "<parseFiles><files>" + file + "</files></parseFiles></parse></zandor>");
    };
    dir.write("src/latin1.txt", "caf\xe9 %NAME%\n");
    const std::string noSource = entry("nosource.xml", "<file><source>none/*.txt</source></file>");
    const std::string outside =
        entry("outside.xml", "<file><source>a.txt</source><destination>../outside.txt</destination></file>");
    const std::string unreadable = entry("unreadable.xml", "<file><source>latin1.txt</source></file>"
                                                           "<file><source>a.txt</source></file>");
    const std::string failed = "Error(s) occurred when parsing the configuration file :";
    const std::string noTokens = dir.write(
        "src/notokens.xml", "<zandor><parse><tokenFiles><tokenFile>none.xml</tokenFile></tokenFiles><parseFiles>"
                            "<files><file><source>a.txt</source></file></files></parseFiles></parse></zandor>");

    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::vector<std::string> out, err; // texts expected on each stream
        std::vector<std::string> notOut;   // texts that must not appear on standard output
    } cases[] = {
        {"help", {"-h"}, 0, {}, {"Version 1.0.6", "Help was given, terminating."}, {}},
        {"syntax error", {"-x"}, 1, {}, {"Syntax error detected, aborting."}, {}},
        {"no token file", {}, 1, {}, {"Error no token file specified."}, {}},
        {"missing token file", {"-t", missing}, 1, {}, {"tokenfile does not exist :" + missing}, {}},
        {"missing input", {"-t", tokens, "-i", missing, "-o", dir.file("o.txt")}, 1, {},
         {"inputfile does not exist :" + missing}, {}},
        {"edit with input",
         {"-t", tokens, "-e", edit, "-i", input},
         1,
         {},
         {"Cannot specify -e/--edit in combination with -i/--input or -o/--output "},
         {"Opened token file"}},
        {"edit with output", {"-t", tokens, "-e", edit, "-o", dir.file("o.txt")}, 1, {},
         {"Cannot specify -e/--edit"}, {"Opened token file"}},
        {"missing edit file", {"-t", tokens, "-e", missing}, 1, {}, {"editfile does not exist :" + missing}, {}},
        {"input without output",
         {"-t", tokens, "-i", input},
         1,
         {"Token parser: Opened token file " + tokens, "Token parser: 1 tokens found"},
         {"Please specify both input file and output file"},
         {}},
        {"generate", {"-t", tokens, "-i", input, "-o", dir.file("out/o.txt")}, 0,
         {"s) parsed " + input + " --> " + dir.file("out/o.txt"), "Token parser: Created output directory"}, {}, {}},
        {"generate, long options",
         {"--token=" + tokens, "--input=" + input, "--output=" + dir.file("long.txt")},
         0,
         {"s) parsed "},
         {},
         {}},
        {"edit", {"-t", tokens, "-e", edit, "-v"}, 0, {"s)parsed (replaced) file " + edit + "."}, {}, {}},
        {"unreadable token file",
         {"-t", bad, "-i", input, "-o", dir.file("untouched.txt")},
         0,
         {"s) parsed "},
         {"Token parser: LoadTokensFromFile : tokenfile (" + bad + ") is not ok."},
         {}},
        {"unreadable input",
         {"-t", tokens, "-i", latin1, "-o", previous},
         1,
         {},
         {"Token parser: Could not read the text of file " + latin1 +
              ". Possible reason could be an invalid character in the file.",
          "ReplaceFromToFile with " + latin1 + "," + previous + " failed with errors."},
         {}},
        {"missing configuration", {"-c", missing}, 1, {},
         {"token parser configuration file does not exist :" + missing}, {}},
        {"configuration",
         {"-c", config, "-d", dir.file("dst"), "-v", "-t", missing, "-e", missing},
         0,
         {"Token parser: Opened token file"},
         {},
         {"parsed", "ZANDOR_CONFIG_DIR"}},
        {"failing configuration", {"-c", failing}, 1, {},
         {"Token parser: Configuration has no <parseFiles> section.",
          "Error(s) occurred when parsing the configuration file :" + failing}, {}},
        {"configuration without its sources", {"-c", noSource, "-d", dir.file("dst1")}, 1, {},
         {"Token parser: Source file(s) could not be found", failed + noSource}, {}},
        {"configuration writing outside", {"-c", outside, "-d", dir.file("dst2")}, 1, {},
         {"lies outside the destination folder", failed + outside}, {}},
        {"configuration with an unreadable source", {"-c", unreadable, "-d", dir.file("dst3")}, 1, {},
         {"Token parser: Could not read the text of file", failed + unreadable}, {}},
        {"configuration without its token file", {"-c", noTokens, "-d", dir.file("dst4")}, 1, {},
         {"Token parser: Could not find any token files in none.xml.", failed + noTokens}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result r = RunTool(dir, c.arguments);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        for (const std::string& text : c.out)
            EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n--- stdout:\n" << r.out;
        for (const std::string& text : c.err)
            EXPECT_NE(r.err.find(text), std::string::npos) << text << "\n--- stderr:\n" << r.err;
        for (const std::string& text : c.notOut)
            EXPECT_EQ(r.out.find(text), std::string::npos) << text << "\n--- stdout:\n" << r.out;
    }

    // What the runs wrote.
    EXPECT_EQ(testing_support::ReadFileBytes(dir.file("out/o.txt")), "Hello World!\n");
    EXPECT_EQ(testing_support::ReadFileBytes(dir.file("long.txt")), "Hello World!\n");
    EXPECT_EQ(testing_support::ReadFileBytes(edit), "edit World\n");
    EXPECT_EQ(testing_support::ReadFileBytes(dir.file("untouched.txt")), "Hello %NAME%!\n");
    // A failed generation leaves the output it would have replaced whole.
    EXPECT_EQ(testing_support::ReadFileBytes(previous), "the previous output\n");
    EXPECT_EQ(testing_support::ReadFileBytes(dir.file("dst/a.txt")), "a cfg\n");
    // A failed file does not keep the next one from being generated.
    EXPECT_EQ(testing_support::ReadFileBytes(dir.file("dst3/a.txt")), "a cfg\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("dst3/latin1.txt")));
    EXPECT_EQ(testing_support::ReadFileBytes(dir.file("dst4/a.txt")), "a %NAME%\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("outside.txt")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("o.txt")));
}

// File names with spaces and letters beyond ASCII are found and written in
// the C locale as in the user's: the command line is read as UTF-8.
TEST(ZandorTool, PathsBeyondAsciiInEveryLocale) {
    testing_support::TempDir dir;
    const std::string folder = "Messung \xc3\xbc" "ber \xc3\x96l";
    std::filesystem::create_directories(dir.file(folder));
    const std::string tokens = dir.write(folder + "/t\xc3\xb6kens 1.xml",
                                         "<tokens><token name=\"NAME\">W\xc3\xb6rt 1.5</token></tokens>");
    const std::string input = dir.write(folder + "/in \xc3\xbc.txt", "Hello %NAME%!\n");
    for (const char* locale : {"C", "de_DE.UTF-8", "tr_TR.UTF-8"}) {
        SCOPED_TRACE(locale);
        const std::string output = dir.file(folder + "/out " + locale + " \xc3\xb6.txt");
        Result r = RunTool(dir, {"-t", tokens, "-i", input, "-o", output}, locale);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_NE(r.out.find("Opened token file " + tokens), std::string::npos) << r.out;
        EXPECT_EQ(testing_support::ReadFileBytes(output), "Hello W\xc3\xb6rt 1.5!\n");
    }
}

} // namespace
