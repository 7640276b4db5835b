// Generation runs of the code generators: template files expanded byte for
// byte per line end, template names with tokens, subfolders and absolute
// names, the run's tokens (TOKENS read back by Python's XML parser), a C file
// that gcc compiles, commands started without a shell (a submodel name full
// of shell characters stays one argument), commands that are not waited for,
// the target folder's question, creation and clearing, and the failures'
// texts.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/ScriptedHostCallback.h"
#include "model/CCodeTarget.h"
#include "model/CodeGenerator.h"
#include "model/Model.h"
#include "platform/format.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFileBytes;

// Paths in these tests are byte strings, while target lines and keywords are wide text.
std::wstring W(const std::string& text) { return platform::Utf8ToWide(text); }

std::vector<std::wstring> LogTexts(const std::vector<MyString>& list) {
    std::vector<std::wstring> texts;
    for (const MyString& text : list) texts.push_back(text.Text());
    return texts;
}

// A target read from lines, the generator's only target, selected.
CCodeTarget& AddTarget(CodeGenerator& generator, const std::vector<std::wstring>& lines) {
    // The generator takes the target over, and the reference returned stays good as long as the
    // generator keeps it. The target is parsed before it is added.
    auto* target = new CCodeTarget(&generator, MyString(L"table"));
    for (const std::wstring& line : lines) target->ParseLine(MyString(line.c_str()));
    generator.AddTarget(target);
    // Targets pile up when a test adds more than one, so the new one is picked as the last.
    generator.SelectTarget(generator.GetTargetCount() - 1);
    return *target;
}

// A template is split into lines at LF, CR, CRLF or a zero byte, and each line is written with the
// target's line end: 0 is CRLF, 1 is CR, 2 is LF. The text after a final line break is one more,
// empty line, so "a\nb\n" has three lines and gives "a\nb\n\n".
TEST(TemplateExpansion, TemplatesExpandByteForBytePerLineEnd) {
    const struct {
        const char* bytes;
        // The length is given because one template holds a zero byte, at which a plain C string
        // would end.
        size_t size;
        int lineEnd;
        std::string expected;
    } cases[] = {
        // A final line break gives one more line end.
        {"a\nb\n", 4, 2, "a\nb\n\n"},
        {"a\nb", 3, 2, "a\nb\n"},
        {"a\r\nb\r\n", 6, 0, "a\r\nb\r\n\r\n"},
        {"a\rb", 3, 1, "a\rb\r"},
        {"a\nb\rc\r\n", 7, 0, "a\r\nb\r\nc\r\n\r\n"},
        {"", 0, 2, "\n"},
        {"a\0b", 3, 2, "a\nb\n"},
        // Tokens, and percent signs that name none.
        {"%X% 100%% 50% of %Y%", 20, 2, "1 100%% 50% of %Y%\n"},
        {"%NESTED%", 8, 2, "<1>\n"},
        // Conditional blocks, their marker lines removed.
        {"%IF%%X%\nyes\n%ELSE%\nno\n%ENDIF%\nend", 33, 2, "yes\nend\n"},
        {"%IF%%MISSING%\nyes\n%ELSE%\nno\n%ENDIF%\n", 36, 0, "no\r\n\r\n"},
        // UTF-8 stays UTF-8; other bytes are code page 1252.
        {"\xC3\xA9t\xC3\xA9\n", 6, 2, "\xC3\xA9t\xC3\xA9\n\n"},
        {"\xE9t\xE9 \x80", 5, 2, "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\n"},
    };
    testing_support::TempDir dir;
    CodeGenerator generator(nullptr, kCCodeGenerator);
    for (const auto& c : cases) {
        // The file read below is thus the one this case wrote. GenerateFiles also has to create
        // the folder again.
        fs::remove_all(dir.file("out"));
        dir.write("t/x.txt", std::string(c.bytes, c.size));
        generator.ClearKeywords();
        generator.AddKeyword(L"X", L"1");
        // The value holds a token itself: %NESTED% becomes <%X%> and that becomes <1>.
        generator.AddKeyword(L"NESTED", L"<%X%>");
        CCodeTarget& target =
            AddTarget(generator, {L"templateDirectory = " + W(dir.file("t")), L"targetDirectory = " + W(dir.file("out")),
                                  L"templateFiles = x.txt", L"newLineCharacter = " + std::to_wstring(c.lineEnd)});
        // GenerateFiles is called directly, without the questions, run tokens and commands of
        // Generate; the generator has no model here.
        ASSERT_EQ(target.GenerateFiles(), 1) << c.bytes;
        EXPECT_EQ(ReadFileBytes(dir.file("out/x.txt")), c.expected) << c.bytes;
    }
    // A token that refers to itself ends.
    generator.AddKeyword(L"X", L"%X%%X%");
    // Each replacement of X would bring two more, so the expansion has to stop by itself. The test
    // asks that it ends with some output and leaves open which.
    dir.write("t/x.txt", "%X%");
    ASSERT_EQ(generator.GetSelectedTarget()->GenerateFiles(), 1);
    EXPECT_FALSE(ReadFileBytes(dir.file("out/x.txt")).empty());
}

TEST(TemplateExpansion, TemplateNamesMayHoldTokensSubfoldersAndAbsolutePaths) {
    testing_support::TempDir dir;
    // This file really has percent signs in its name. It is found under the literal name and
    // written as Motor.c, whereas no such file exists for the .h template, which is found as
    // Motor.h after the token is replaced.
    dir.write("t/%SUBMODEL_NAME%.c", "literal %SUBMODEL_NAME%\n");
    dir.write("t/Motor.h", "expanded %FILE_NAME%\n");
    dir.write("t/src/main.c", "in a subfolder\n");
    dir.write("elsewhere/abs.c", "absolute\n");
    CodeGenerator generator(nullptr, kCCodeGenerator);
    CCodeTarget& target = AddTarget(
        generator, {L"templateDirectory = " + W(dir.file("t")), L"targetDirectory = " + W(dir.file("out")) + L"/%SUBMODEL_NAME%",
                    L"templateFiles = %SUBMODEL_NAME%.c; %SUBMODEL_NAME%.h; src\\main.c; " + W(dir.file("elsewhere/abs.c")),
                    L"newLineCharacter = 2"});
    // SUBMODEL_NAME is the last part of the path, Motor, and it names both the target folder and
    // the files.
    target.SetSubmodelName(L"Plant\\Motor");
    ASSERT_EQ(target.GenerateFiles(), 1);
    EXPECT_EQ(ReadFileBytes(dir.file("out/Motor/Motor.c")), "literal Motor\n\n") << "the literal name is used";
    EXPECT_EQ(ReadFileBytes(dir.file("out/Motor/Motor.h")), "expanded Motor.h\n\n") << "the expanded name is tried";
    EXPECT_EQ(ReadFileBytes(dir.file("out/Motor/src/main.c")), "in a subfolder\n\n");
    EXPECT_EQ(ReadFileBytes(dir.file("out/Motor/abs.c")), "absolute\n\n") << "an absolute name goes to the folder itself";
    MyString value;
    EXPECT_EQ(generator.GetKeyword(L"FILE_NAME", value), 0) << "removed after each file";
    // Nothing is left beside the output but the files.
    size_t entries = 0;
    // The subfolder src is left out of the count, which leaves Motor.c, Motor.h and abs.c. A
    // temporary file left behind would make it 4.
    for (const auto& entry : fs::directory_iterator(dir.file("out/Motor"))) entries += entry.path().filename() != "src";
    EXPECT_EQ(entries, 3u);

    // A missing template stops the list; FILE_NAME stays.
    CCodeTarget& missing = AddTarget(generator, {L"templateDirectory = " + W(dir.file("t")),
                                                 L"targetDirectory = " + W(dir.file("out")), L"templateFiles = nothing.c"});
    // The name of the template that could not be found stays in FILE_NAME, while a finished file
    // removes it.
    EXPECT_EQ(missing.GenerateFiles(), 0);
    EXPECT_EQ(generator.GetKeyword(L"FILE_NAME", value), 1);
    EXPECT_EQ(std::wstring(value.Text()), L"nothing.c");
}

// Runs the generator of a real model whose simulator uses RungeKutta4 with step 0.01. The targets
// come from a copy of the test data, which a test may therefore change or delete, and the keyword
// OUT points them at an output folder in the same temporary directory.
class CodeGeneration : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        generator = model->GetCodeGenerator(kCCodeGenerator);
        rungeKutta = host.Simulator().UseMethod("RungeKutta4", 0.01);
        ASSERT_GE(rungeKutta, 0);
        fs::copy(fs::path(testing_support::TestDataFile(__FILE__, "codegen")) / "run", dir.file("run"), fs::copy_options::recursive);
        fs::create_directories(dir.file("out"));
        ASSERT_EQ(generator->LoadTargetFile(MyString(W(dir.file("run")).c_str())), 1);
        // The targets name their folder through %OUT%, so a test can move the output by setting
        // this keyword again.
        generator->AddKeyword(L"OUT", W(dir.file("out")).c_str());
        // The messages of a run are kept, so that the tests can read them with GetRunErrors after
        // Generate has returned.
        model->GetLog().SetKeepRunMessages(1);
    }
    // Selects a loaded target by its name and sets the submodel its tokens are made from; without
    // one the submodel name is empty.
    CCodeTarget& Select(const wchar_t* name, const wchar_t* submodel = L"") {
        CCodeTarget* target = generator->FindTarget(name);
        EXPECT_NE(target, nullptr) << name;
        generator->SelectTargetObject(target);
        target->SetSubmodelName(submodel);
        return *target;
    }
    std::string Out(const std::string& name) const { return dir.file("out/" + name); }
    // In script mode no box is shown: a missing target folder is created without asking, and the
    // text of an error box goes to the run's errors.
    void ScriptMode() {
        ASSERT_EQ(model->Scripting().SetScriptMode(true, false), 1);
    }
    std::vector<std::wstring> LogLines() {
        host.Notify().Pump();
        return host.LogLines();
    }

    testing_support::TempDir dir;
    host::HostModel host;
    host::ScriptedHostCallback callback;
    ModelHolder model;
    CodeGenerator* generator = nullptr;
    int rungeKutta = -1;
};

TEST_F(CodeGeneration, ARunWritesItsTemplatesWithTheRunsTokensAndGccCompilesTheCode) {
    generator->AddKeyword(L"NUMBER_INPUTS", L"2");
    // The name holds the characters XML escapes in attributes, and the value holds ]]> twice, the
    // sequence that ends a CDATA section. Both have to survive the way through tokens.xml.
    generator->AddKeyword(L"Q\"<&>'", L"a]]>b]]>");
    Select(L"Code", L"Plant\\Motor");
    platform::ScriptedUiDriver driver;
    // The answer has to be queued before Generate asks.
    driver.MessageBox(IDYES);  // create the missing target folder
    platform::UiDriverScope scope(&driver);
    // If the run fails, its first error is printed with the assertion.
    ASSERT_EQ(generator->Generate(), 1) << (model->GetLog().GetRunErrors().empty() ? "" : platform::WideToUtf8(model->GetLog().GetRunErrors()[0].Text()));
    ASSERT_EQ(driver.Events().size(), 1u);
    EXPECT_EQ(driver.Events()[0].caption, L"Veltra Question");
    EXPECT_EQ(driver.Events()[0].text, L"Target Directory : \n\"" + W(Out("Motor")) + L"\"\ndoes not exist, do you want to create it?");

    const std::string code = ReadFileBytes(Out("Motor/model.c"));
    EXPECT_EQ(code.substr(0, code.find('\n')), "/* Code of Motor, integrated with RungeKutta4 */");
    EXPECT_NE(code.find("#define INPUTS 2\nstatic const double timeStep = 0.01;\n"), std::string::npos) << code;
    EXPECT_EQ(ReadFileBytes(Out("Motor/Motor.h")), "/* header of Motor in Motor.h */\n\n");
    EXPECT_EQ(ReadFileBytes(Out("Motor/src/part.c")), "/* part of Code */\n\n");

    // gcc compiles the generated code, and the program answers 0.
    if (access("/usr/bin/gcc", X_OK) == 0) {
        // Warnings count as errors here, so the generated code has to compile without one. The
        // step is left out on a machine without gcc.
        platform::ProcessOptions compile;
        compile.arguments = {"/usr/bin/gcc", "-std=c99", "-Wall", "-Werror", "-o", Out("model"), Out("Motor/model.c")};
        const platform::ProcessResult compiled = platform::RunProcess(compile, 60000);
        EXPECT_TRUE(compiled.Succeeded()) << compiled.errorOutput;
        platform::ProcessOptions run;
        run.arguments = {Out("model")};
        EXPECT_TRUE(platform::RunProcess(run, 10000).Succeeded());
    }

    // TOKENS reads back through Python's XML parser, name and value as set.
    platform::ProcessOptions python;
    // The script answers with the value of the odd token, the submodel name, and whether two names
    // occur as tokens. TOKENNAMES is in the list, but TOKENS is not, as its own text would
    // otherwise have to contain itself.
    python.arguments = {"/usr/bin/python3", "-c",
                        "import sys, xml.etree.ElementTree as E\n"
                        "root = E.parse(sys.argv[1]).getroot()\n"
                        "values = {t.get('name'): t.text or '' for t in root.iter('token')}\n"
                        "sys.stdout.write(values['Q\"<&>\\''] + '|' + values['SUBMODEL_NAME'] + '|' + "
                        "str('TOKENNAMES' in values) + '|' + str('TOKENS' in values))\n",
                        Out("Motor/tokens.xml")};
    const platform::ProcessResult parsed = platform::RunProcess(python, 30000);
    ASSERT_TRUE(parsed.Succeeded()) << parsed.errorOutput;
    EXPECT_EQ(parsed.output, "a]]>b]]>|Motor|True|False");

    // The run's tokens and the list of generated files in the log.
    MyString value;
    // TEMPLATE_DIR and TEMPLATEDIR are two names for the same folder, and EXPERIMENT_NAME is set
    // even when empty, so a template that uses it does not keep the raw token.
    for (const auto& [name, expected] : std::vector<std::pair<const wchar_t*, std::wstring>>{
             {L"GENERATION_DIR", W(Out("Motor"))},
             {L"TEMPLATENAME", L"Code"},
             {L"TEMPLATE_DIR", W(dir.file("run/templates"))},
             {L"TEMPLATEDIR", W(dir.file("run/templates"))},
             {L"MODEL_PREFIX", L"demo_"},
             {L"INTEGRATION_METHOD_NAME", L"RungeKutta4"},
             {L"TIME_STEP_SIZE", L"0.01"},
             {L"EXPERIMENT_NAME", L""}}) {
        ASSERT_EQ(generator->GetKeyword(name, value), 1) << platform::WideToUtf8(name);
        EXPECT_EQ(std::wstring(value.Text()), expected) << platform::WideToUtf8(name);
    }
    EXPECT_EQ(generator->GetKeyword(L"INTEGRATION_METHOD_ABS_TOLERANCE", value), 0) << "a fixed-step method";
    const std::vector<std::wstring> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    // The list shows the names in the order of the template list, after expansion, with the
    // subfolder written with a backslash.
    EXPECT_EQ(lines.back(), L"The following files were generated:\n\n\tmodel.c\n\tMotor.h\n\tsrc\\part.c\n\ttokens.xml\n\n"
                            L"In Directory : " + W(Out("Motor")));
}

TEST_F(CodeGeneration, AMissingTargetFolderIsAskedForOrCreatedInScriptMode) {
    Select(L"Code", L"Plant\\Valve");
    {
        // The inner block ends this driver's scope before the next one is installed.
        platform::ScriptedUiDriver driver;
        driver.MessageBox(IDNO);
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(generator->Generate(), 0);
        EXPECT_FALSE(fs::exists(Out("Valve")));
    }
    ScriptMode();
    // No answer is queued, and the empty event list below shows that script mode asked nothing.
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(generator->Generate(), 1);
    EXPECT_TRUE(driver.Events().empty());
    EXPECT_TRUE(fs::exists(Out("Valve/model.c")));

    // A template's subfolder that cannot be made (a file holds its name), a
    // folder that cannot be created, and a template folder that is gone.
    fs::remove_all(Out("Valve/src"));
    // A plain file now has the name of the subfolder that part.c needs, so the folder cannot be
    // made and the file cannot be created.
    std::ofstream(Out("Valve/src")) << "a file";
    EXPECT_EQ(generator->Generate(), 0);
    // The target folder would lie below model.c, which the next line makes a plain file. No folder
    // can be created there.
    generator->AddKeyword(L"OUT", W(Out("model.c") + "/below").c_str());
    fs::copy_file(Out("Valve/model.c"), Out("model.c"));
    EXPECT_EQ(generator->Generate(), 0);
    // The output folder is valid again, so the failure that follows comes from the template folder
    // removed below.
    generator->AddKeyword(L"OUT", W(Out("")).c_str());
    fs::remove_all(dir.file("run"));
    EXPECT_EQ(generator->Generate(), 0);
    // The errors of the three failed runs stand in order, one for each; the log is not cleared
    // between them.
    EXPECT_EQ(LogTexts(model->GetLog().GetRunErrors()),
              (std::vector<std::wstring>{L"Error creating target file \"" + W(Out("Valve/src")) + L"\\part.c\"",
                                         L"could not create target directory", L"Error determining the working directory"}));
}

// Each submodel name would create a file X if its text reached a shell. Passed as one argument, it
// is recorded character by character instead.
TEST_F(CodeGeneration, CommandsGetTheirWordsAsArgumentsWithoutAShell) {
    ScriptMode();
    for (const wchar_t* submodel : {L"Plant\\a;touch X", L"Plant\\$(touch X) `touch X` | touch X"}) {
        // The record of the first name must not be mistaken for the second one's.
        fs::remove(Out("recorded.txt"));
        model->GetLog().ClearRunMessages();
        CCodeTarget& target = Select(L"Commands", submodel);
        EXPECT_EQ(generator->Generate(), 1);
        MyString name;
        target.GetSubmodelName(name);
        const std::string last = platform::WideToUtf8(std::wstring(name.Text()).substr(6));
        // For each command the record holds the number of arguments and then one argument per
        // line: "pre" alone, then "one" with the name, then "four" with the name. A name split at
        // its blanks would raise the count above 2.
        EXPECT_EQ(ReadFileBytes(Out("recorded.txt")), "1\npre\n2\none\n" + last + "\n2\nfour\n" + last + "\n");
        // A shell would have created X in the folder it ran in, so both the output folder and the
        // test's own working directory are looked at.
        EXPECT_FALSE(fs::exists(Out("X")));
        EXPECT_FALSE(fs::exists("X"));
        // Failures of kind 1 are logged and the list goes on.
        EXPECT_EQ(LogTexts(model->GetLog().GetRunErrors()),
                  (std::vector<std::wstring>{L"Could not execute command 'no-such-program-of-the-tests x'.",
                                             L"Command-line error while executing system command 'sh -c \"exit 3\"'."}));
    }
}

// Targets read from a folder named with Latin-1 bytes (no UTF-8) into an
// output folder named so: the code is written into the output folder, and
// the commands run there with the template folder's own name.
TEST_F(CodeGeneration, FoldersNamedWithOtherBytesKeepTheirNames) {
    ScriptMode();
    // The byte E8 followed by g is not valid UTF-8, so a plain UTF-8 conversion could not lead
    // back to this name. FileNameToWide gives the wide form from which the bytes can be recovered.
    const std::string rules = dir.file("r\xE8gles");
    const std::string out = dir.file("sortie-\xE9");
    fs::copy(dir.file("run"), rules, fs::copy_options::recursive);
    fs::create_directories(out);
    // The same target names are now loaded twice, and a search by name could find the earlier
    // ones. The new ones are therefore taken by index, counted from here.
    const int before = generator->GetTargetCount();
    ASSERT_EQ(generator->LoadTargetFile(MyString(platform::FileNameToWide(rules).c_str())), 1);
    ASSERT_EQ(generator->GetTargetCount(), before + 4);
    generator->AddKeyword(L"OUT", platform::FileNameToWide(out).c_str());
    // The first new target writes files and the second runs commands, which covers both ways in
    // which a folder name is used.
    for (int index : {before, before + 1}) {
        CCodeTarget* target = generator->GetTarget(index);
        ASSERT_NE(target, nullptr);
        generator->SelectTargetObject(target);
        target->SetSubmodelName(L"Plant\\Motor");
        model->GetLog().ClearRunMessages();
        EXPECT_EQ(generator->Generate(), 1);
    }
    EXPECT_EQ(ReadFileBytes(out + "/Motor/Motor.h"), "/* header of Motor in Motor.h */\n\n");
    EXPECT_EQ(ReadFileBytes(out + "/recorded.txt"), "1\npre\n2\none\nMotor\n2\nfour\nMotor\n");
}

// The files are written first and the commands run after them. A kind 4 command that exits with an
// error ends the run quietly; one that cannot be started reports it, in a box or, in script mode,
// in the log.
TEST_F(CodeGeneration, AKindFourCommandThatFailsStopsTheRun) {
    Select(L"Stops");
    EXPECT_EQ(generator->Generate(), 0);
    EXPECT_TRUE(fs::exists(Out("model.c"))) << "after the files were written";
    EXPECT_FALSE(fs::exists(Out("recorded.txt"))) << "the commands after it do not run";
    EXPECT_TRUE(model->GetLog().GetRunErrors().empty()) << "an exit code ends the run without a message";

    // A kind-4 program that cannot start: a box outside script mode, the log
    // in it.
    AddTarget(*generator, {L"targetDirectory = %OUT%", L"postCommand4 = no-such-program-of-the-tests"});
    // Just the start of the text is compared, because what follows the last quote is the log of
    // the command.
    const std::wstring start = L"Could not execute command:\n\n\"no-such-program-of-the-tests\"\n\"";
    {
        platform::ScriptedUiDriver driver;
        driver.MessageBox(IDOK);
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(generator->Generate(), 0);
        ASSERT_EQ(driver.Events().size(), 1u);
        EXPECT_EQ(driver.Events()[0].caption, L"Veltra Code Generation");
        EXPECT_EQ(driver.Events()[0].text.rfind(start, 0), 0u) << platform::WideToUtf8(driver.Events()[0].text);
    }
    ScriptMode();
    EXPECT_EQ(generator->Generate(), 0);
    // One error and not more: neither the exit code above nor the box has left one in the log.
    ASSERT_EQ(model->GetLog().GetRunErrors().size(), 1u);
    const std::wstring text = model->GetLog().GetRunErrors()[0].Text();
    EXPECT_EQ(text.rfind(start, 0), 0u) << platform::WideToUtf8(text);
}

TEST_F(CodeGeneration, KindsTwoAndThreeReturnBeforeTheirChildrenEndAndLeaveNoZombie) {
    ScriptMode();
    // The blank in the file name matters: if the command text were split into words, the program
    // would not be found.
    const std::string three = Out("slow three");
    // The script writes down its process number, the number of arguments with the first of them,
    // and after 2 seconds a file that marks its end.
    std::ofstream(three) << "#!/bin/sh\necho $$ > started-three\necho \"$#:$1\" > args-three\nsleep 2\necho done > done-three\n";
    ASSERT_EQ(chmod(three.c_str(), 0755), 0);
    Select(L"Detached");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(generator->Generate(), 1);
    // The children sleep for 2 seconds, so a return within 1.5 seconds shows that Generate did not
    // wait for them.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_FALSE(fs::exists(Out("done-two")));
    for (const char* kind : {"two", "three"}) {
        const std::string done = Out(std::string("done-") + kind);
        // Waits at most 200 * 50 ms, 10 seconds, but goes on as soon as the file is there.
        for (int i = 0; i < 200 && !fs::exists(done); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(fs::exists(done)) << kind;
        const std::string pid = ReadFileBytes(Out(std::string("started-") + kind));
        ASSERT_FALSE(pid.empty());
        // A child that has ended keeps its entry in /proc as a zombie until its parent collects
        // it, so the entry disappears only when the child has been reaped.
        const std::string proc = "/proc/" + pid.substr(0, pid.find('\n'));
        for (int i = 0; i < 100 && fs::exists(proc); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(fs::exists(proc)) << kind << ": the child is reaped";
    }
    // The program is started with one argument, the whole command text once more, hence the count
    // 1 and the full path.
    EXPECT_EQ(ReadFileBytes(Out("args-three")), "1:" + three + "\n") << "the whole text is the program and its argument";
}

TEST_F(CodeGeneration, ClearingDeletesOnlyFilesAndLinksAndRefusesTheTemplateAndHomeFolders) {
    ScriptMode();
    std::ofstream(Out("old.c")) << "old";
    fs::create_directories(Out("keep"));
    std::ofstream(Out("keep/inner.c")) << "inner";
    std::ofstream(dir.file("outside.c")) << "outside";
    // Clearing has to remove the link itself; following it would delete a file outside the target
    // folder.
    fs::create_symlink(dir.file("outside.c"), Out("link.c"));
    // This target has no templates, so what changes in the folder is the work of the clearing.
    // Subfolders and their contents stay.
    AddTarget(*generator, {L"targetDirectory = %OUT%", L"cleartargetdirectory = true"});
    EXPECT_EQ(generator->Generate(), 1);
    EXPECT_FALSE(fs::exists(Out("old.c")));
    EXPECT_FALSE(fs::is_symlink(Out("link.c")));
    EXPECT_TRUE(fs::exists(Out("keep/inner.c")));
    EXPECT_TRUE(fs::exists(dir.file("outside.c"))) << "a link is removed, never followed";

    // The template folder and the home folder are never emptied.
    const std::string templates = dir.file("run/templates");
    const std::string home = dir.file("home");
    fs::create_directories(home);
    std::ofstream(home + "/mine.txt") << "mine";
    // The home folder is taken from the environment, so the test can put a folder of its own in
    // its place. The setting holds for the whole process.
    setenv("HOME", home.c_str(), 1);
    // Each folder is tried with a new target and a cleared log, so that the one error found
    // belongs to it.
    for (const std::string& folder : {templates, home}) {
        model->GetLog().ClearRunMessages();
        AddTarget(*generator, {L"templateDirectory = " + W(templates), L"targetDirectory = " + W(folder),
                               L"cleartargetdirectory = 1"});
        EXPECT_EQ(generator->Generate(), 0) << folder;
        ASSERT_EQ(model->GetLog().GetRunErrors().size(), 1u) << folder;
        EXPECT_EQ(std::wstring(model->GetLog().GetRunErrors()[0].Text()),
                  L"The target directory \"" + W(folder) +
                      L"\" is not cleared: it is the root, home, installation or template folder");
    }
    EXPECT_TRUE(fs::exists(templates + "/model.c"));
    EXPECT_TRUE(fs::exists(home + "/mine.txt"));
}

// ---- The integration method of a run ----

// A damped oscillator declared through the model as the host declares it,
// its spring parameter changed before the run, integrated by the simulator
// and generated as a C program by a target whose template integrates with
// the run's method and step: the program compiles with warnings as errors
// (run by the target's own commands) and its states at every step are the
// simulator's, bit for bit, with Euler and with Runge-Kutta 4, also with a
// step that takes 17 digits to read back (1/30 as 0.0333333333333333 would
// step a shorter time).
TEST_F(CodeGeneration, AGeneratedProgramIntegratesAsTheSimulatorDoes) {
    if (access("/usr/bin/cc", X_OK) != 0) GTEST_SKIP() << "no C compiler";
    ASSERT_TRUE(host.Allocate(2));
    host::ModelBuilder builder(host);
    double* x = builder.DeclareState(L"mass\\x");
    double* v = builder.DeclareState(L"mass\\v");
    ASSERT_TRUE(builder.DeclareRate(L"mass\\dx") && builder.DeclareRate(L"mass\\dv"));
    double* k = builder.DeclareParameter(L"spring\\k", 4.0);
    double* c = builder.DeclareParameter(L"damper\\c", 0.3);
    ASSERT_TRUE(x && v && k && c);
    double* kx = builder.Temporary();
    double* cv = builder.Temporary();
    double* sum = builder.Temporary();
    // These instructions are the equations step by step: dx = v, kx = k * x, cv = c * v, sum = kx
    // + cv, and dv = -sum. Each uses results of those before it, so their order must stay.
    builder.Dynamic(L"mov", builder.Rate(0), builder.State(1));
    builder.Dynamic(L"mul", kx, k, builder.State(0));
    builder.Dynamic(L"mul", cv, c, builder.State(1));
    builder.Dynamic(L"add", sum, kx, cv);
    builder.Dynamic(L"inv", builder.Rate(1), sum);
    *k = 9.5;  // the user's change before the run and the generation

    fs::copy(fs::path(testing_support::TestDataFile(__FILE__, "codegen")) / "sim", dir.file("sim"), fs::copy_options::recursive);
    ASSERT_EQ(generator->LoadTargetFile(MyString(W(dir.file("sim")).c_str())), 1);
    ScriptMode();
    // The last step is 1/30, the one that needs 17 digits in the generated source. With a shorter
    // text the program would step differently and the last comparison would fail.
    for (const auto& [method, step] : std::vector<std::pair<const char*, double>>{
             {"Euler", 0.01}, {"RungeKutta4", 0.01}, {"Euler", 0.02}, {"RungeKutta4", 0.1 / 3}}) {
        SCOPED_TRACE(std::string(method) + " " + platform::FormatRoundTrip(step));
        ASSERT_GE(host.Simulator().UseMethod(method, step), 0);
        // The run before has moved the states, so each case starts again from x = 1 and v = 0.
        builder.SetInitial(0, 1.0);
        builder.SetInitial(1, 0.0);
        ASSERT_TRUE(host.Simulator().Initialize(0.0, 1.0)) << platform::WideToUtf8(host.Simulator().LastError());
        std::vector<std::string> simulated;
        ASSERT_EQ(host.Simulator().RunToEnd([&] {
            char row[80];
            // 17 significant digits tell any two different doubles apart, so equal rows mean equal
            // numbers. The generated program has to print its rows in the same format.
            std::snprintf(row, sizeof row, "%.17g %.17g", host.Simulator().States()[0], host.Simulator().States()[1]);
            simulated.push_back(row);
        }), 2);
        // One row for the start and one for each step: a step of 0.01 gives 101 rows, 0.02 gives
        // 51 and 1/30 gives 31. The 0.5 rounds to the nearest count, since 1.0 / step may come out
        // just below a whole number.
        ASSERT_EQ(simulated.size(), size_t(1.0 / step + 0.5) + 1);

        // The host's tokens: sizes, the parameters' values as the model has
        // them, the equations in the target's array names.
        generator->ClearKeywords();
        // The keywords have just been cleared, and OUT with them, so the output folder has to be
        // named again.
        generator->AddKeyword(L"OUT", W(dir.file("out")).c_str());
        generator->AddKeyword(L"NUMBER_STATES", L"2");
        // The values are read from the model's storage, so the changed 9.5 is written and not the
        // 4.0 of the declaration. Their order gives k the index 0 and c the index 1 used in the
        // equations.
        generator->AddKeyword(L"PARAMETER_VALUES", (platform::FormatRoundTripW(*k) + L", " + platform::FormatRoundTripW(*c)).c_str());
        generator->AddKeyword(L"INITIAL_VALUES", L"1.0, 0.0");
        generator->AddKeyword(L"FINISH_TIME", L"1.0");
        // The array names are tokens inside a token's value and get the target's own names when
        // the template is expanded. The operations come in the same order as in the simulator's
        // instructions, since another order could round differently and break the bitwise
        // comparison.
        generator->AddKeyword(L"EQUATIONS",
                              L"    %XX_RATE_ARRAY_NAME%[0] = %XX_STATE_ARRAY_NAME%[1];\n"
                              L"    %XX_RATE_ARRAY_NAME%[1] = -(%XX_PARAMETER_ARRAY_NAME%[0] * %XX_STATE_ARRAY_NAME%[0] + "
                              L"%XX_PARAMETER_ARRAY_NAME%[1] * %XX_STATE_ARRAY_NAME%[1]);");
        Select(L"Simulation", L"Plant\\Oscillator");
        ASSERT_EQ(generator->Generate(), 1) << (model->GetLog().GetRunErrors().empty() ? "" : platform::WideToUtf8(model->GetLog().GetRunErrors()[0].Text()));
        const std::string code = ReadFileBytes(Out("Oscillator/Oscillator.c"));
        EXPECT_EQ(code.substr(0, code.find('\n')),
                  std::string("/* Oscillator: 2 states integrated with ") + method + ", step " +
                      platform::FormatRoundTrip(step) + " */");
        // The target's own commands have compiled and run the program by now, so its output is
        // ready to be read when Generate returns.
        std::ifstream result(Out("Oscillator/result.txt"));
        std::vector<std::string> generated;
        for (std::string line; std::getline(result, line);) generated.push_back(line);
        EXPECT_EQ(generated, simulated);
        // A result left here could hide that the next case produced none.
        fs::remove_all(Out("Oscillator"));
    }
}

// Each case gives the target's list, the simulator's method and the host's tokens, and checks
// which method is taken, whether the user is asked and which tokens the run gets. In script mode
// the question becomes a warning and the run goes on as if the answer were Yes.
TEST(CodeGenerationMethod, TheTargetsMethodsDecideTheMethodAndItsTokens) {
    struct Case {
        const wchar_t* methods;   // the target's list
        const char* current;      // the simulator's method
        std::vector<std::pair<const wchar_t*, const wchar_t*>> tokens;  // the host's
        int answer;               // the box's answer; 0 script mode, -1 no box expected
        int result;
        const wchar_t* name;      // INTEGRATION_METHOD_NAME, null when none
        const wchar_t* step;      // TIME_STEP_SIZE, null when none; "0" a variable-step
                                  // method's last step (any value)
        const wchar_t* text;      // the question's first line, null when none
    };
    const wchar_t* replaceable = L"The selected integration method \"BDF\" is not supported by the target that is used.";
    const wchar_t* implicit = L"The model is implicit, and the selected integration method \"Euler\" does not support this.";
    const wchar_t* unsupported = L"The selected integration method \"Euler\" is not supported by the selected target,";
    // With the list Euler;RungeKutta4 and BDF selected, Yes takes RungeKutta4 with its step 0.01,
    // although Euler stands first. No leaves the name BDF, sets no step and stops the run. An
    // implicit model asks only if the list does not name the current method: MeBDFi;Euler with
    // Euler passes without a question. NUMBER_CONSTRAINTS "0" leaves the model explicit, but
    // NUMBER_DEPSTATES "00" makes it implicit. A discrete model gets the name Discrete and no
    // step.
    const Case cases[] = {
        {L"Euler;RungeKutta4", "BDFMethod", {}, IDYES, 1, L"RungeKutta4", L"0.01", replaceable},
        {L"Euler;RungeKutta4", "BDFMethod", {}, IDNO, 0, L"BDF", nullptr, replaceable},
        {L"Euler;RungeKutta4", "BDFMethod", {}, 0, 1, L"RungeKutta4", L"0.01", replaceable},
        {L"MeBDFi", "MeBDFiMethod", {}, -1, 1, L"MeBDFi", L"0", nullptr},
        {L"", "Euler", {{L"NUMBER_ALGLOOPS", L"2"}}, IDYES, 1, L"Euler", L"0.02", implicit},
        {L"", "Euler", {{L"NUMBER_ALGLOOPS", L"2"}}, 0, 1, L"Euler", L"0.02", implicit},
        {L"", "Euler", {{L"NUMBER_DEPSTATES", L"00"}}, IDCANCEL, 0, L"Euler", nullptr, implicit},
        {L"", "Euler", {{L"NUMBER_CONSTRAINTS", L"0"}}, -1, 1, L"Euler", L"0.02", nullptr},
        {L"", "VodeAdams", {}, IDYES, 1, L"RungeKutta4", L"0.01", nullptr},
        {L"MeBDFi;Euler", "Euler", {{L"NUMBER_ALGLOOPS", L"1"}}, -1, 1, L"Euler", L"0.02", nullptr},
        {L"MeBDFi;RungeKutta4", "RungeKutta4", {{L"NUMBER_DEPSTATES", L"1"}}, -1, 1, L"RungeKutta4", L"0.01", nullptr},
        {L"VodeAdams;MeBDFi", "Euler", {{L"NUMBER_DEPSTATES", L"1"}}, IDYES, 1, L"MeBDFi", L"0", nullptr},
        {L"BDF", "Euler", {}, IDNO, 0, L"Euler", nullptr, unsupported},
        {L"BDF", "Euler", {}, 0, 1, L"Euler", L"0.02", unsupported},
        {L"Euler", "RungeKutta4", {{L"MODEL_IS_DISCRETE", L"1"}}, -1, 1, L"Discrete", nullptr, nullptr},
        // A name given before (by the host or an earlier run) wins.
        {L"", "RungeKutta4", {{L"INTEGRATION_METHOD_NAME", L"Euler"}}, -1, 1, L"Euler", L"0.02", nullptr},
        {L"", "Euler", {{L"INTEGRATION_METHOD_NAME", L"GeneralizedAdamsMoulton"}}, IDYES, 1, L"RungeKutta4", L"0.01",
         nullptr},
    };
    for (const Case& c : cases) {
        const std::string label = platform::WideToUtf8(c.methods) + " " + c.current;
        // Every case has its own host and model, because keywords and methods set by one case
        // would change the next.
        host::HostModel host;
        host::ScriptedHostCallback callback;
        ModelHolder model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        model->GetLog().SetKeepRunMessages(1);
        host::HostSimulator& simulator = host.Simulator();
        std::map<std::string, int> methods;
        for (const auto& [key, step] : std::vector<std::pair<std::string, double>>{
                 {"Euler", 0.02}, {"VodeAdams", 0.0}, {"MeBDFiMethod", 0.0}, {"BDFMethod", 0.0}, {"RungeKutta4", 0.01}})
            methods[key] = simulator.UseMethod(key, step);
        // The case's method is selected after the loop has set up all five, so the order of the
        // loop does not decide which one is current.
        simulator.SelectMethod(methods.at(c.current));
        CodeGenerator& generator = *model->GetCodeGenerator(kCCodeGenerator);
        AddTarget(generator, {std::wstring(L"integrationMethods = ") + c.methods});
        for (const auto& [name, value] : c.tokens) generator.AddKeyword(name, value);
        if (c.answer == 0) ASSERT_EQ(model->Scripting().SetScriptMode(true, false), 1);
        platform::ScriptedUiDriver driver;
        // An answer is queued just for the cases that expect a box; -1 and script mode leave the
        // driver without one.
        if (c.answer > 0) driver.MessageBox(c.answer);
        platform::UiDriverScope scope(&driver);

        EXPECT_EQ(generator.SetIntegrationMethodKeywords(), c.result) << label;
        MyString value;
        EXPECT_EQ(generator.GetKeyword(L"INTEGRATION_METHOD_NAME", value), 1) << label;
        EXPECT_EQ(std::wstring(value.Text()), c.name) << label;
        if (c.step) {
            ASSERT_EQ(generator.GetKeyword(L"TIME_STEP_SIZE", value), 1) << label;
            // The step "0" in the table stands for whatever step a variable-step method took last,
            // so there the token has to exist but its text is not compared.
            if (c.step[0] != L'0' || c.step[1]) EXPECT_EQ(std::wstring(value.Text()), c.step) << label;
        } else {
            EXPECT_EQ(generator.GetKeyword(L"TIME_STEP_SIZE", value), 0) << label;
        }
        // A variable-step method gives its tolerances, a fixed-step one none.
        const bool variable = c.result && c.step && c.step[0] == L'0' && !c.step[1];
        EXPECT_EQ(generator.GetKeyword(L"INTEGRATION_METHOD_ABS_TOLERANCE", value), variable ? 1 : 0) << label;
        EXPECT_EQ(generator.GetKeyword(L"INTEGRATION_METHOD_MAX_STEPSIZE", value), variable ? 1 : 0) << label;

        std::vector<std::wstring> boxes;
        for (const platform::UiEvent& event : driver.Events()) {
            EXPECT_EQ(event.caption, L"Code Generation");
            boxes.push_back(event.text);
        }
        const std::vector<MyString> warnings = model->GetLog().GetRunWarnings();
        if (c.answer < 0) {
            EXPECT_TRUE(boxes.empty()) << label;
            EXPECT_TRUE(warnings.empty()) << label;
        } else if (c.answer == 0) {
            EXPECT_TRUE(boxes.empty()) << label;
            ASSERT_EQ(warnings.size(), 1u) << label;
            if (c.text) EXPECT_EQ(std::wstring(warnings[0].Text()).rfind(c.text, 0), 0u) << label;
            // The warning gives the facts of the question without asking it, as nobody is there to
            // answer.
            EXPECT_EQ(std::wstring(warnings[0].Text()).find(L"Do you wish"), std::wstring::npos) << label;
        } else {
            ASSERT_EQ(boxes.size(), 1u) << label;
            if (c.text) EXPECT_EQ(boxes[0].rfind(c.text, 0), 0u) << label;
            EXPECT_NE(boxes[0].find(L"Do you wish"), std::wstring::npos) << label;
        }
    }
}

// The tolerances of a variable-step method, as the target's default tokens
// and as the run's tokens, read back as the method's own doubles (1e-6/3 as
// 3.33333333333333e-07 would be another tolerance).
TEST(CodeGenerationMethod, ToleranceTokensReadBackAsTheMethodsNumbers) {
    host::HostModel host;
    host::ScriptedHostCallback callback;
    ModelHolder model = GetModelFromIndex(host.Index());
    ASSERT_TRUE(model);
    // Neither number has a short decimal form, so a token written with too few digits would read
    // back as another double.
    const double absolute = 1e-6 / 3, relative = 0.1 / 3;
    const int method = host.Simulator().UseMethod("VodeAdams", 0.0);
    ASSERT_GE(method, 0);
    ASSERT_TRUE(host.Simulator().SetMethodSetting(method, L"absolutetolerance", absolute));
    ASSERT_TRUE(host.Simulator().SetMethodSetting(method, L"relativetolerance", relative));
    CodeGenerator& generator = *model->GetCodeGenerator(kCCodeGenerator);
    CCodeTarget& target = AddTarget(generator, {L"integrationMethods = VodeAdams"});
    // The target's own tokens are set here and the run's tokens by the next call. They lie in
    // different places, which is why the loop asks the generator first and then the target.
    target.SetDefaultKeywords();
    ASSERT_EQ(generator.SetIntegrationMethodKeywords(), 1);
    for (const auto& [name, expected] : std::vector<std::pair<const wchar_t*, double>>{
             {L"ABSOLUTE_TOLERANCE", absolute},
             {L"RELATIVE_TOLERANCE", relative},
             {L"INTEGRATION_METHOD_ABS_TOLERANCE", absolute},
             {L"INTEGRATION_METHOD_REL_TOLERANCE", relative}}) {
        MyString value;
        ASSERT_TRUE(generator.GetKeyword(name, value) || target.GetKeyword(MyString(name), value))
            << platform::WideToUtf8(name);
        // Compared exactly: the text has to lead back to the very same double.
        EXPECT_EQ(std::wcstod(value.Text(), nullptr), expected) << platform::WideToUtf8(name) << " " << platform::WideToUtf8(value.Text());
    }
}

TEST(CodeGenerationMethod, TheQuestionsReadAsWritten) {
    host::HostModel host;
    ModelHolder model = GetModelFromIndex(host.Index());
    host.Simulator().UseMethod("RungeKutta4", 0.01);
    // The method set up last becomes the current one, so the question below is about BDF without a
    // call of SelectMethod.
    host.Simulator().UseMethod("BDFMethod", 0.0);
    CodeGenerator& generator = *model->GetCodeGenerator(kCCodeGenerator);
    AddTarget(generator, {L"integrationMethods = Euler;RungeKutta4"});
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDYES);
    platform::UiDriverScope scope(&driver);
    ASSERT_EQ(generator.SetIntegrationMethodKeywords(), 1);
    ASSERT_EQ(driver.Events().size(), 1u);
    EXPECT_EQ(driver.Events()[0].text,
              L"The selected integration method \"BDF\" is not supported by the target that is used.\n\n"
              L"Do you wish to select the \"RungeKutta4\" integration method instead?");
    EXPECT_EQ(driver.Events()[0].buttons, (std::vector<std::wstring>{L"Yes", L"No", L"Cancel"}));

    // Without a simulator method the run stops without a message.
    host::HostModel bare;
    ModelHolder second = GetModelFromIndex(bare.Index());
    AddTarget(*second->GetCodeGenerator(kCCodeGenerator), {});
    // This host has no integration method at all, so there is none to name or to replace. The
    // method step gives 0 and Generate stops with it.
    EXPECT_EQ(second->GetCodeGenerator(kCCodeGenerator)->SetIntegrationMethodKeywords(), 0);
    EXPECT_EQ(second->GetCodeGenerator(kCCodeGenerator)->Generate(), 0);
}

}  // namespace
