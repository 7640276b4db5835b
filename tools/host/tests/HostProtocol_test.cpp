// The host protocol's document against the library's requests and
// veltra-host's handlers: every method the library sends its host is
// documented, and veltra-host answers every documented method; a run, step
// or start that fails answers why.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "host/HostEditor.h"
#include "host/HostReplies.h"
#include "model/HostCalls.h"
#include "platform/text.h"
#include "testing/RunPython.h"
#include "testing/TempDir.h"

namespace {

std::string Source(const std::string& relative) {
    std::ifstream in(std::string(VELTRA_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The host methods whose texts the library builds (a capital after "qorm."),
// the kinds of the code generation filled in.
std::set<std::string> SentMethods() {
    std::set<std::string> methods;
    const std::regex name("qorm\\.([A-Z][A-Za-z0-9%]*)");
    for (const char* file : {"simulator/model/src/HostCalls.cpp", "simulator/model/src/ModelHostRequests.cpp",
                             "simulator/scripting/src/SettingsMethods.cpp"}) {
        const std::string text = Source(file);
        EXPECT_FALSE(text.empty()) << file;
        for (std::sregex_iterator it(text.begin(), text.end(), name), end; it != end; ++it) {
            const std::string method = (*it)[1];
            if (method == "Generate%sCode") {
                for (const char* kind : {"C", "Matlab", "XML"}) methods.insert("qorm.Generate" + std::string(kind) + "Code");
            } else {
                methods.insert("qorm." + method);
            }
        }
    }
    // The calls the scripting library forwards to the host as they came.
    for (const char* forwarded : {"qorm.close", "qorm.model.linearizeModel", "qorm.model.getImplementations"})
        methods.insert(forwarded);
    return methods;
}

// The methods of the document's tables: the backquoted names that begin a
// table row (several names of a row separated by commas).
std::set<std::string> DocumentedMethods() {
    std::set<std::string> methods;
    std::istringstream lines(Source("docs/host-protocol.md"));
    const std::regex name("`(qorm\\.[A-Za-z0-9.]+)`");
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| `qorm.", 0) != 0) continue;
        const std::string first = line.substr(0, line.find(" |", 2));
        for (std::sregex_iterator it(first.begin(), first.end(), name), end; it != end; ++it) methods.insert((*it)[1]);
    }
    return methods;
}

}  // namespace

TEST(HostProtocol, EveryMethodTheLibrarySendsIsDocumentedAndAnswered) {
    const std::set<std::string> sent = SentMethods();
    const std::set<std::string> documented = DocumentedMethods();
    EXPECT_GE(sent.size(), 29u);
    for (const std::string& method : sent) EXPECT_TRUE(documented.count(method)) << method << " is not documented";
    testing_support::TempDir output;
    host::HostEditor editor(platform::Utf8ToWide(output.path()));
    ASSERT_TRUE(editor.Ready());
    for (const std::string& method : documented) {
        EXPECT_TRUE(editor.Answers(platform::Utf8ToWide(method))) << method << " has no handler";
        EXPECT_TRUE(sent.count(method)) << method << " is documented but not sent";
    }
}

// A run, a step or a start of a model whose data file cannot be made (its
// folder is a file) or put in place (a folder has its name) answers a fault
// with the reason the model logged, as a script's run reports it; one whose
// file is written answers success.
TEST(HostProtocol, ARunStepOrStartThatFailsAnswersTheReasonTheModelLogged) {
    testing_support::TempDir output;
    std::ofstream(output.file("notafolder")) << "a file";
    std::filesystem::create_directories(output.file("afolder.txt/inside"));
    const std::string oscillator = Source("examples/oscillator/oscillator.vmx");
    ASSERT_NE(oscillator.find("</ExpData>"), std::string::npos);
    host::HostEditor editor(platform::Utf8ToWide(output.path()));
    ASSERT_TRUE(editor.Ready());
    // A copy of the oscillator that writes time to the data file.
    auto writingTo = [&](const std::string& file) {
        std::string text = oscillator;
        text.replace(text.find("</ExpData>"), 10,
                     "<ExportData><DoWrite>true</DoWrite><WriteFilename><![CDATA[" + output.file(file) +
                         "]]></WriteFilename><ExportVariables><ExportVariable><VariableName>time</VariableName>"
                         "</ExportVariable></ExportVariables></ExportData></ExpData>");
        static int copies = 0;
        const std::string path = output.file("writing" + std::to_string(copies++) + ".vmx");
        std::ofstream(path, std::ios::binary) << text;
        std::wstring error;
        const int id = editor.Load(platform::Utf8ToWide(path), error);
        EXPECT_GE(id, 0) << platform::WideToUtf8(error);
        return id;
    };
    using Request = std::function<bool(int id, std::wstring& fault)>;
    const Request run = [](int id, std::wstring& fault) { return HostSimulate(id, &fault); };
    const Request step = [](int id, std::wstring& fault) { return HostStepSimulation(id, &fault); };
    const Request start = [](int id, std::wstring& fault) {
        std::wstring reply;
        const bool started = HostCall(
            id, L"<methodCall>  <methodName>qorm.StartSimulation</methodName>  <params>  </params></methodCall>", reply);
        fault = HostFaultText(reply);
        return started;
    };
    struct Case {
        const char* what;
        const Request& request;
        const char* file;
        std::wstring reason;  // empty: the request succeeds
    };
    const std::wstring placed = L"Could not write the data file \"" + platform::Utf8ToWide(output.file("afolder.txt")) + L"\"";
    const Case cases[] = {
        {"a run whose file's folder is a file", run, "notafolder/out.txt", L"Could not open write stream"},
        {"a step whose file's folder is a file", step, "notafolder/out.txt", L"Could not open write stream"},
        {"a start whose file's folder is a file", start, "notafolder/out.txt", L"Could not open write stream"},
        {"a run whose file's name is a folder", run, "afolder.txt", placed},
        {"a step whose file's name is a folder", step, "afolder.txt", placed},
        {"a run whose file is written", run, "written.txt", L""},
        {"a step whose file is written", step, "stepped.txt", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int id = writingTo(c.file);
        std::wstring fault;
        EXPECT_EQ(c.request(id, fault), c.reason.empty());
        EXPECT_EQ(platform::WideToUtf8(fault), platform::WideToUtf8(c.reason));
    }
}

// The host's replies are XML-RPC that another parser reads: Python's
// xmlrpc.client reads a fault and an array of strings holding the XML
// characters, a carriage return and characters XML cannot hold, and finds
// the texts with each of the latter as U+FFFD.
TEST(HostProtocol, RepliesHoldingAnyCharacterAreReadByPython) {
    const struct {
        std::wstring reply;
        std::wstring expected;  // the texts Python finds, joined by "|"
    } cases[] = {
        {host::FaultReply(L"a\x01" L"b <c> & 'd' \"e\"\rf"), L"a\uFFFD" L"b <c> & 'd' \"e\"\rf"},
        {host::ParamsReply(host::StringArrayValue({L"x\x0B\x0C\x1F" L"y", L"\uFFFE\uFFFF", L"tab\tline\n\u00e9"})),
         L"x\uFFFD\uFFFD\uFFFDy|\uFFFD\uFFFD|tab\tline\n\u00e9"},
    };
    testing_support::TempDir dir;
    // Python prints the code of each character it read, the texts apart.
    const std::string program =
        "import sys, xmlrpc.client as x\n"
        "data = open(sys.argv[1], encoding='utf-8').read()\n"
        "try:\n"
        "    texts = x.loads(data)[0][0]\n"
        "except x.Fault as fault:\n"
        "    texts = [fault.faultString]\n"
        "print('|'.join(' '.join('%x' % ord(c) for c in t) for t in texts))\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.expected));
        const std::string path = dir.file("reply.xml");
        std::ofstream(path, std::ios::binary) << platform::WideToUtf8(c.reply);
        std::string codes;
        for (size_t at = 0; at < c.expected.size(); ++at) {
            const wchar_t ch = c.expected[at];
            if (ch == L'|') {
                codes += "|";
                continue;
            }
            char hex[16];
            std::snprintf(hex, sizeof hex, "%lx", static_cast<unsigned long>(ch));
            if (!codes.empty() && codes.back() != '|') codes += " ";
            codes += hex;
        }
        EXPECT_EQ(RunPython(program, path), codes + "\n");
    }
}
