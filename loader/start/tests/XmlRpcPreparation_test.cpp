// "-xmlrpc" makes the second stage switch on the HTTP protocol in the user's
// config.xml when no protocol is on; Python's XML-RPC reader reads the saved
// struct.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Installation.h"
#include "platform/files.h"
#include "platform/process.h"

namespace {

using loader_test::Installation;
using testing_support::ReadFileBytes;
namespace fs = std::filesystem;

// The tests judge the preparation by whether this file exists and by its bytes, so they all reach
// it through this one path.
std::string UserConfigFile() {
    return platform::ConfigurationFolder() + "/Brantwell Products B.V./Veltra/4.6/config.xml";
}

// The value goes in as it is, without escaping, which is what lets callers pass a whole nested
// struct as the value.
std::string Member(const std::string& name, const std::string& value) {
    return "<member><name>" + name + "</name><value>" + value + "</value></member>";
}

// The nesting is tools, general, xmlrpcOptions, xrlServer, protocols, the same path that the
// Python script below walks. An empty `members` gives a protocols struct that is there but holds
// nothing.
std::string Protocols(const std::string& members) {
    return "<?xml version=\"1.0\"?>\n<struct>" +
           Member("tools",
                  "<struct>" +
                      Member("general",
                             "<struct>" +
                                 Member("xmlrpcOptions",
                                        "<struct>" +
                                            Member("xrlServer",
                                                   "<struct>" + Member("protocols", "<struct>" + members + "</struct>") +
                                                       "</struct>") +
                                            "</struct>") +
                                 "</struct>") +
                      "</struct>") +
           "</struct>\n";
}

// The first literal is made a std::string because the conditional yields a plain pointer, and two
// pointers cannot be added.
std::string Enabled(const std::string& protocol, bool on) {
    return Member(protocol, "<struct>" + Member("enabled", std::string("<boolean>") + (on ? "1" : "0") + "</boolean>") +
                                "</struct>");
}

// What Python's XML-RPC reader makes of the saved struct: the HTTP, TCP and
// serial "enabled" values ("None" for a missing one).
std::string PythonReadsProtocols(const std::string& file) {
    platform::ProcessOptions options;
    // The reader takes only a complete call or response, so the script cuts off all before the
    // first struct and wraps the rest as a response. A protocol that is missing reads as None,
    // while a missing outer level raises an error.
    options.arguments = {LOADER_PYTHON, "-c",
                         "import sys, xmlrpc.client\n"
                         "text = open(sys.argv[1], encoding='utf-8').read()\n"
                         "body = text[text.index('<struct>'):]\n"
                         "(value,), _ = xmlrpc.client.loads('<methodResponse><params><param><value>' + body +\n"
                         "    '</value></param></params></methodResponse>')\n"
                         "p = value['tools']['general']['xmlrpcOptions']['xrlServer']['protocols']\n"
                         "print(*[p.get(k, {}).get('enabled') for k in ('http', 'tcp', 'serial')])\n",
                         file};
    const platform::ProcessResult result = platform::RunProcess(options, 30000);
    // Both streams are joined, so that a Python traceback lands in the compared text and a failing
    // expectation shows its reason.
    return result.output + result.errorOutput;
}

class XmlRpcPreparation : public ::testing::Test {
protected:
    void SetUp() override {
        // The error code form keeps SetUp from throwing.
        std::error_code ignored;
        fs::remove(UserConfigFile(), ignored);
    }
};

TEST_F(XmlRpcPreparation, NoProtocolOnSwitchesHttpOnInTheUserFile) {
    for (const std::string& members : {std::string(), Enabled("http", false) + Enabled("tcp", false) +
                                                          Enabled("serial", false)}) {
        // The framework calls SetUp once per test, not per round. Without this call the file
        // written in the first round would still be there, and the existence check of the second
        // would prove nothing.
        SetUp();
        Installation install;
        install.dir.write("bin/config.xml", Protocols(members));
        install.Run({"-=veltra.im", "-xmlrpc"});
        ASSERT_TRUE(fs::exists(UserConfigFile()));
        const std::string read = PythonReadsProtocols(UserConfigFile());
        // Only the first of the three printed values, that of HTTP, is checked. A traceback cannot
        // pass, as it does not begin with "True ".
        EXPECT_EQ(read.substr(0, 5), "True ") << read;
        EXPECT_EQ(install.Starts().size(), 1u) << "the engine starts after the preparation";
    }
}

TEST_F(XmlRpcPreparation, ProtocolAlreadyOnWritesNothing) {
    Installation install;
    // The two files differ on purpose of the check: the program folder's has HTTP off and no TCP
    // entry, the user's has TCP on. Going by the program folder's file alone would switch HTTP on.
    install.dir.write("bin/config.xml", Protocols(Enabled("http", false)));
    fs::create_directories(fs::path(UserConfigFile()).parent_path());
    const std::string user = Protocols(Enabled("tcp", true));
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader runs. It does not create folders, hence the line before.
    std::ofstream(UserConfigFile(), std::ios::binary) << user;
    install.Run({"-=veltra.im", "-xmlrpc"});
    EXPECT_EQ(ReadFileBytes(UserConfigFile()), user);
    // The first None shows that the HTTP entry of the program folder's file was not merged into
    // the user's.
    EXPECT_EQ(PythonReadsProtocols(UserConfigFile()), "None True None\n");
}

TEST_F(XmlRpcPreparation, TokenAtTheStartOrNoDefaultFileDoesNothing) {
    {
        Installation install;
        install.dir.write("bin/config.xml", Protocols(""));
        install.Run({"-xmlrpc", "-=veltra.im"});
        EXPECT_FALSE(fs::exists(UserConfigFile())) << "\"-xmlrpc\" at the start of the text does not count";
        EXPECT_EQ(install.Starts().size(), 1u);
    }
    {
        // No config.xml is written here. The user's file is not removed between the blocks either,
        // so this check relies on the block above having left none.
        Installation install;
        install.Run({"-=veltra.im", "-xmlrpc"});
        EXPECT_FALSE(fs::exists(UserConfigFile())) << "no configuration without the program folder's file";
    }
    {
        // The relaunch puts the engine options first, so the token is never
        // at the start there.
        Installation install;
        install.dir.write("bin/config.xml", Protocols(""));
        install.Run({"-xmlrpc"});
        EXPECT_TRUE(fs::exists(UserConfigFile()));
    }
}

// The option is a whole argument in any letter case; a model path that holds
// its letters leaves the user's configuration alone.
TEST_F(XmlRpcPreparation, OnlyTheWholeArgumentCounts) {
    const struct {
        std::vector<std::string> arguments;
        bool prepared;
    } cases[] = {
        {{"-=veltra.im", "/home/u/my-xmlrpc-models/m.vmx"}, false},
        {{"-=veltra.im", "m-xmlrpc.vmx"}, false},
        {{"-=veltra.im", "-xmlrpcx"}, false},
        {{"-=veltra.im", "-XmlRpc"}, true},
        {{"-=veltra.im", "m.vmx", "-xmlrpc"}, true},
    };
    for (const auto& c : cases) {
        SetUp();
        // The last argument is what tells the cases apart, so it names the failing one.
        SCOPED_TRACE(c.arguments.back());
        Installation install;
        install.dir.write("bin/config.xml", Protocols(""));
        install.Run(c.arguments);
        EXPECT_EQ(fs::exists(UserConfigFile()), c.prepared);
        EXPECT_EQ(install.Starts().size(), 1u);
    }
}

}  // namespace
