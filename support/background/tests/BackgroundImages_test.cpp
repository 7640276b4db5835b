// Documentation pictures as the host makes them: tokens from description
// documents, the registered script filled in and run, the pictures' names and
// folder, and the report of a failed run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/XMLDocument.h"
#include "platform/text.h"
#include "support/BackgroundImages.h"
#include "support/SupportFrame.h"
#include "support/UtilityExports.h"
#include "support/Zandor.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;

std::wstring W(const std::string& s) { return platform::Utf8ToWide(s); }
std::string Data(const std::string& name) { return std::string(SUPPORT_BACKGROUND_DATA_DIR) + "/" + name; }

// The token table as a token file read back.
class Tokens {
public:
    explicit Tokens(const TempDir& dir) : path_(dir.file("tokens.xml")) {
        loaded_ = SaveTokensToFile(W(path_).c_str()) == 1 &&
                  zandor_.LoadTokensFromFile(MyString(W(path_).c_str()), true) > 0;
    }
    bool loaded() const { return loaded_; }
    std::wstring operator[](const wchar_t* name) const {
        MyString value;
        return zandor_.LookupToken(MyString(name), value) && value.GetString() ? value.GetString() : L"(none)";
    }

private:
    std::string path_;
    Zandor zandor_;
    bool loaded_ = false;
};

TEST(BackgroundTokens, DescriptionsAndSingleTokens) {
    TempDir dir;
    InitializeZandor();
    EXPECT_EQ(AddToken(L"MODEL_FILENAME", L"C:\\models\\my.pump.vmx"), 1);
    AddToken(L"model_filename", L"/x/other.vmx");
    EXPECT_EQ(AddTokensFromDescriptionXML(W(Data("description.xml")).c_str()), 1);
    EXPECT_EQ(AddModelTokensFromDescriptionXML(W(Data("description.xml")).c_str()), 1);
    Tokens tokens(dir);
    ASSERT_TRUE(tokens.loaded());
    EXPECT_EQ(tokens[L"MODELNAME"], L"my.pump") << "the file title keeps all but its last full stop";
    EXPECT_EQ(tokens[L"TITLE"], L"Pump & valve");
    EXPECT_EQ(tokens[L"DESCRIPTION"], L"A model of a pump");
    EXPECT_EQ(tokens[L"AUTHOR"], L"A. Author");
    EXPECT_EQ(tokens[L"MANAGER"], L"(none)") << "added only when given";
    EXPECT_EQ(tokens[L"SUBMODEL_VERSION"], L"4.6");
    EXPECT_EQ(tokens[L"MODEL_MAJORVERSION"], L"4");
    EXPECT_EQ(tokens[L"MODEL_MINORVERSION"], L"6");
    EXPECT_EQ(tokens[L"MODEL_VERSION"], L"4.6");
    EXPECT_EQ(tokens[L"MODEL_PATCHVERSION"], L"(none)");
    const auto [status, out] = child_test::Run({"/usr/bin/python3", Data("check_tokens.py"), dir.file("tokens.xml")});
    EXPECT_EQ(status, 0) << "Python's parser reads the token file: " << out;

    InitializeZandor();
    EXPECT_EQ(AddParentTokensFromDescriptionXML(W(Data("description.xml")).c_str()), 1);
    Tokens parent(dir);
    EXPECT_EQ(parent[L"MANAGER"], L"") << "the parent's five tokens always exist";
    EXPECT_EQ(parent[L"COMPANY"], L"Works");

    struct Case {
        const char* what;
        std::string version;
        std::vector<std::pair<const wchar_t*, const wchar_t*>> tokens;
    };
    const Case cases[] = {
        {"three levels", "<MajorVersion>1</MajorVersion><MinorVersion>2</MinorVersion><PatchVersion>3</PatchVersion>",
         {{L"MODEL_VERSION", L"1.2.3"}, {L"MODEL_PATCHVERSION", L"3"}}},
        {"a minor version alone", "<MinorVersion>2</MinorVersion>", {{L"MODEL_VERSION", L"(none)"}, {L"MODEL_MINORVERSION", L"(none)"}}},
        {"a patch without a minor", "<MajorVersion>1</MajorVersion><PatchVersion>3</PatchVersion>",
         {{L"MODEL_VERSION", L"1"}, {L"MODEL_PATCHVERSION", L"(none)"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InitializeZandor();
        AddToken(L"X", L"x");
        const std::string path = dir.write("d.xml", "<Description><ModelVersion>" + c.version + "</ModelVersion></Description>");
        EXPECT_EQ(AddModelTokensFromDescriptionXML(W(path).c_str()), 1);
        Tokens t(dir);
        for (const auto& [name, value] : c.tokens) EXPECT_EQ(t[name], value) << platform::WideToUtf8(name);
    }
    EXPECT_EQ(AddTokensFromDescriptionXML(W(dir.write("n.xml", "<Other/>")).c_str()), 0);
    EXPECT_EQ(AddModelTokensFromDescriptionXML(W(dir.file("missing.xml")).c_str()), 0);
    SupportTerminate();
    EXPECT_EQ(SaveTokensToFile(W(dir.file("t.xml")).c_str()), 0) << "no token table after terminating";
}

TEST(BackgroundTokens, TheScriptFileOfTheConfiguration) {
    TempDir dir;
    EXPECT_EQ(RegisterScriptFileFromXML(W(Data("description.xml")).c_str()), 1);
    const std::string without = dir.write("d.xml", "<Description><Configuration><struct><member><name>Other</name>"
                                                   "<value><string>x</string></value></member></struct>"
                                                   "</Configuration></Description>");
    EXPECT_EQ(RegisterScriptFileFromXML(W(without).c_str()), 0);
    EXPECT_EQ(RegisterScriptFileFromXML(W(dir.write("e.xml", "<Description/>")).c_str()), 0);
}

std::vector<std::wstring>& Reports() {
    static std::vector<std::wstring> reports;
    return reports;
}

int RecordReport(int model, const wchar_t* call, wchar_t* reply, int capacity) {
    EXPECT_EQ(model, -1);
    EXPECT_EQ(capacity, 4096);
    EXPECT_NE(reply, nullptr);
    Reports().push_back(call);
    return 1;
}

// A model folder with the script beside the model file.
class BackgroundPictures : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"script.xml", "picture.txt", "failing.xml", "colours.xml"})
            std::filesystem::copy_file(Data(name), dir.file(name));
        model = dir.write("pump.vmx", "<Document/>");
        SetXMLRPCBlock(&RecordReport);
        Reports().clear();
    }
    void TearDown() override {
        SetXMLRPCBlock(nullptr);
        SupportTerminate();
    }
    void Fill(const wchar_t* title) {
        InitializeZandor();
        AddToken(L"MODEL_FILENAME", W(model).c_str());
        AddToken(L"TITLE", title);
    }
    TempDir dir;
    std::string model;
};

TEST_F(BackgroundPictures, APictureIsMadeByTheScriptBesideTheModel) {
    ASSERT_EQ(RegisterScriptFileFromXML(W(Data("description.xml")).c_str()), 1);
    Fill(L"</command><command>/bin/touch injected</command>");
    const wchar_t* first = GenerateBackgroundImage();
    ASSERT_NE(first, nullptr) << (Reports().empty() ? std::wstring() : Reports()[0]);
    const std::string picture = platform::WideToUtf8(first);
    EXPECT_EQ(ReadFileBytes(picture), "a picture\n");
    EXPECT_EQ(std::filesystem::path(picture).filename().string(), "bgImage0") << "the process's first picture";
    EXPECT_EQ(ReadFileBytes(picture + ".title"), "</command><command>/bin/touch injected</command>\n")
        << "a token value is text, never a command";
    EXPECT_FALSE(std::filesystem::exists(dir.file("injected")));
    EXPECT_TRUE(Reports().empty());
    const std::string folder = std::filesystem::path(picture).parent_path().string();
    EXPECT_TRUE(std::filesystem::exists(folder + "/bgImageTokens.xml"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/bgImageOutputScript.xml"));

    EXPECT_EQ(GenerateBackgroundImage(), nullptr) << "a successful picture ends the token table";
    Fill(L"second");
    const wchar_t* second = GenerateBackgroundImage();
    ASSERT_NE(second, nullptr);
    const std::string secondPicture = platform::WideToUtf8(second);
    EXPECT_EQ(std::filesystem::path(secondPicture).parent_path().string(), folder) << "one folder for all pictures";
    const std::string n1 = std::filesystem::path(picture).filename().string().substr(7);
    const std::string n2 = std::filesystem::path(secondPicture).filename().string().substr(7);
    EXPECT_EQ(std::stoi(n2), std::stoi(n1) + 1);

    SupportTerminate();
    EXPECT_FALSE(std::filesystem::exists(folder)) << "terminating removes the pictures' folder";
}

std::string Registered(const TempDir& dir, const std::string& script) {
    return dir.write("description-" + script,
                     "<Description><Configuration><struct><member><name>DocumentationMask</name><value><struct><member>"
                     "<name>ScriptFilename</name><value><string>" + script + "</string></value></member></struct>"
                     "</value></member></struct></Configuration></Description>");
}

TEST_F(BackgroundPictures, AFailedRunReportsItsErrorsThenItsOutputs) {
    ASSERT_EQ(RegisterScriptFileFromXML(W(Registered(dir, "failing.xml")).c_str()), 1);
    Fill(L"t");
    EXPECT_EQ(GenerateBackgroundImage(), nullptr);
    // Two error lines, then the runner's one output text (what it ran).
    ASSERT_EQ(Reports().size(), 3u);
    std::vector<std::string> args = {"/usr/bin/python3", Data("check_reports.py")};
    for (size_t i = 0; i < Reports().size(); ++i) {
        args.push_back(dir.write("call" + std::to_string(i) + ".xml", platform::WideToUtf8(Reports()[i])));
    }
    const auto [status, out] = child_test::Run(args);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out.substr(0, out.find('\n', out.find('\n') + 1) + 1),
              "qorm.LogErrorMessage\tfirst & error\nqorm.LogErrorMessage\t<second>\n");
    EXPECT_EQ(out.substr(out.rfind("qorm."), 23), "qorm.LogWarningMessage\t");
    // The failed run keeps the token table: the next call runs again.
    Reports().clear();
    EXPECT_EQ(GenerateBackgroundImage(), nullptr);
    EXPECT_EQ(Reports().size(), 3u);
}

// What XML cannot hold (here a command's colour codes and a backspace)
// arrives as U+FFFD, so the host can read the report at all.
TEST_F(BackgroundPictures, AReportKeepsToWhatXmlCanHold) {
    ASSERT_EQ(RegisterScriptFileFromXML(W(Registered(dir, "colours.xml")).c_str()), 1);
    Fill(L"t");
    EXPECT_EQ(GenerateBackgroundImage(), nullptr);
    ASSERT_EQ(Reports().size(), 2u);
    const auto [status, out] = child_test::Run({"/usr/bin/python3", Data("check_reports.py"),
                                                dir.write("call.xml", platform::WideToUtf8(Reports()[0]))});
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out, "qorm.LogErrorMessage\t\xEF\xBF\xBD[31mred\xEF\xBF\xBD[0m\xEF\xBF\xBD!\n");
}

TEST_F(BackgroundPictures, ATitleCannotAddCommands) {
    ASSERT_EQ(RegisterScriptFileFromXML(W(Data("description.xml")).c_str()), 1);
    std::string folder;
    auto commandsOf = [&](const wchar_t* title) {
        Fill(title);
        // The script may fail on such a title (it quotes it for a shell); what
        // matters is what it was given to run.
        if (const wchar_t* picture = GenerateBackgroundImage())
            folder = std::filesystem::path(platform::WideToUtf8(picture)).parent_path().string();
        XMLDocument script;
        EXPECT_EQ(script.LoadFile(W(folder + "/bgImageOutputScript.xml").c_str()), 1);
        XMLSection* commands = script.FindSection(L"hollin.execute.commands");
        return commands ? commands->GetEntityCount() : -1;
    };
    const int plain = commandsOf(L"plain");
    EXPECT_EQ(plain, 2);
    EXPECT_EQ(commandsOf(L"\"/><command>rm -rf x</command><command>rm"), plain);
    EXPECT_TRUE(std::filesystem::exists(dir.file("picture.txt")));
}

TEST_F(BackgroundPictures, AnEnvironmentSetByOneRunStaysForTheNext) {
    ASSERT_EQ(RegisterScriptFileFromXML(W(Registered(dir, "environment.xml")).c_str()), 1);
    std::filesystem::copy_file(Data("environment.xml"), dir.file("environment.xml"));
    Fill(L"first");
    const wchar_t* first = GenerateBackgroundImage();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ReadFileBytes(platform::WideToUtf8(first)), "first\n");
    Fill(L"second");
    const wchar_t* second = GenerateBackgroundImage();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ReadFileBytes(platform::WideToUtf8(second)), "first\n") << "the first run's value stays set";
    EXPECT_EQ(std::getenv("VELTRA_PICTURE_LABEL"), nullptr) << "the process's own environment is untouched";
}

TEST(BackgroundLogCall, TheFifteenLines) {
    EXPECT_EQ(SupportLogMethodCall(L"qorm.LogWarningMessage", L"a<b"),
              L"<methodCall>\n <methodName>qorm.LogWarningMessage</methodName>\n <params>\n  <param>\n   <value>\n"
              L"\t<struct>\n\t <member>\n\t  <name>message</name>\n      <value><string>a&lt;b</string></value>\n"
              L"     </member>\n\t</struct>\n   </value>\n  </param>\n </params>\n</methodCall>");
    EXPECT_NE(SupportLogMethodCall(L"m", std::wstring(L"a\x1\x1b\xFFFF\xD800"
                                                      L"b\t\n",
                                                      8))
                  .find(L"<string>a\xFFFD\xFFFD\xFFFD\xFFFD"
                        L"b\t\n</string>"),
              std::wstring::npos);
    EXPECT_EQ(SupportFileTitle(L"a/b\\c.d.e"), L"c.d");
    EXPECT_EQ(SupportFileTitle(L"name"), L"name");
    EXPECT_EQ(SupportFileTitle(L""), L"");
}

}  // namespace
