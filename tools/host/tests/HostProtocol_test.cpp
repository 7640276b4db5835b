// The host protocol's document against the library's requests and
// veltra-host's handlers: every method the library sends its host is
// documented, and veltra-host answers every documented method.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "host/HostEditor.h"
#include "platform/text.h"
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
