// The Octave module in Octave: octave-cli runs the scripts of tests/data as
// a child (its own HOME, bounded waits) against a server of the full library
// on loopback (HTTP and raw TCP, ports chosen by the system) that loaded the
// test library "types" from its library folder, and against a server that
// never answers. Each script prints one line per case; the lines are
// compared with the script's .out file beside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/process.h"
#include "testing/ChildProcess.h"
#include "platform/sockets.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "platform/text.h"
#include "xmlrpc/xrlServer.h"
#include "xmlrpc/xrlStruct.h"

namespace {

std::string PendrelData(const std::string& name) { return testing_support::TestDataFile(__FILE__, name); }

std::string PendrelFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

xrlStruct PendrelServerPart() {
    xrlStruct part;
    part.SetBoolean(L"enabled", true);
    part.SetBoolean(L"localhostOnly", true);
    part.SetInteger(L"port", 0);
    part.SetInteger(L"maxConnections", 16);
    part.SetInteger(L"maxConnectionsPerAddress", 16);
    return part;
}

struct OctaveRun {
    int status = -1;
    std::string output;
    std::string errors;
};

class OctaveModule : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(home.file("libraries"));
        fs::copy_file(PendrelData("types.xrl"), home.file("libraries/types.xrl"));
        fs::copy_file(OCTAVE_TYPES_MODULE, home.file("libraries/types.so"));
        xrlStruct http = PendrelServerPart(), tcp = PendrelServerPart(), serial, protocols, paths, settings;
        serial.SetBoolean(L"enabled", false);
        protocols.SetStruct(L"http", http);
        protocols.SetStruct(L"tcp", tcp);
        protocols.SetStruct(L"serial", serial);
        paths.SetString(L"libraries", wxString(platform::Utf8ToWide(home.file("libraries"))));
        paths.SetString(L"store", wxString(platform::Utf8ToWide(home.file("store"))));
        settings.SetStruct(L"protocols", protocols);
        settings.SetStruct(L"paths", paths);
        server = std::make_unique<xrlServer>(&settings);
        ASSERT_EQ(server->LoadLibraries(), 1);
        tcpPort = server->GetListeningPort(XRL_PROTOCOL_TCP);
        httpPort = server->GetListeningPort(XRL_PROTOCOL_HTTP);
        ASSERT_GT(tcpPort, 0);
        ASSERT_GT(httpPort, 0);
        ASSERT_TRUE(silent.Listen(platform::TcpListener::Scope::Loopback, 0));
    }

    // Runs a script of tests/data in octave-cli, the data folder its
    // working folder, within the time.
    OctaveRun Octave(const std::string& script, const std::vector<std::pair<std::string, std::string>>& extra = {}) {
        platform::ProcessOptions options;
        options.arguments = {OCTAVE_CLI, "--quiet", "--norc", "--no-history", "--no-window-system", script};
        options.folder = std::filesystem::path(PendrelData(script)).parent_path().string();
        options.environment = platform::Environment::OfThisProcess();
        options.environment->Set("HOME", home.path());
        options.environment->Set("PENDREL_DIR", PENDREL_DIR);
        options.environment->Set("PENDREL_TYPES", PendrelData("types.xrl"));
        options.environment->Set("PENDREL_TCP", "tcp://127.0.0.1:" + std::to_string(tcpPort));
        options.environment->Set("PENDREL_HTTP", "http://127.0.0.1:" + std::to_string(httpPort) + "/RPC2");
        options.environment->Set("PENDREL_SILENT", "tcp://127.0.0.1:" + std::to_string(silent.Port()));
        for (const auto& [name, value] : extra) options.environment->Set(name, value);
        OctaveRun run;
        std::unique_ptr<platform::Process> octave = platform::Process::Start(options);
        if (!octave) return run;
        if (octave->Wait(240000)) {
            const platform::ProcessExit exit = octave->Exit();
            run.status = exit.kind == platform::ProcessExit::Kind::Exited ? exit.code : 128 + exit.code;
        }
        run.output = octave->TakeOutput();
        run.errors = octave->TakeErrorOutput();
        return run;
    }

    testing_support::TempDir home;
    std::unique_ptr<xrlServer> server;
    // Accepts connections and never answers.
    platform::TcpListener silent;
    int tcpPort = 0, httpPort = 0;
};

}  // namespace

TEST_F(OctaveModule, ConversionsRoundTripOverTcpAndHttp) {
    OctaveRun run = Octave("conversions.m");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, PendrelFile(PendrelData("conversions.out"))) << run.errors;
}

// The specification in a folder named with Latin-1 bytes (no UTF-8), as
// Octave gives its path: it loads, and the calls answer as before.
TEST_F(OctaveModule, ASpecificationInAFolderNamedWithOtherBytesLoads) {
    const std::string folder = home.file("bytes-\xE9t\xE9");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(PendrelData("types.xrl"), folder + "/types-\xE9.xrl");
    OctaveRun run = Octave("conversions.m", {{"PENDREL_TYPES", folder + "/types-\xE9.xrl"}});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, PendrelFile(PendrelData("conversions.out"))) << run.errors;
}

// Python's server writes each struct's members in an order of its own; the
// struct array keeps every value under its own field. A struct it answers
// without a declared member is refused, the member named.
TEST_F(OctaveModule, AStructArrayTakesEachMemberByItsNameInWhateverOrder) {
    child_test::Child python({"/usr/bin/python3", PendrelData("points_server.py")});
    const std::string port = python.ReadLine(20000);
    ASSERT_GT(std::atoi(port.c_str()), 0);
    OctaveRun run = Octave("points.m", {{"PENDREL_POINTS", "http://127.0.0.1:" + std::to_string(std::atoi(port.c_str())) + "/RPC2"}});
    python.CloseInput();
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, PendrelFile(PendrelData("points.out"))) << run.errors;
    EXPECT_NE(run.errors.find("xrl-error: MethodResponseFromXmlStream --> the member x of the specification is missing "
                              "from the response"),
              std::string::npos)
        << run.errors;
}

// Each element of a struct array is sent at a cost of its own: every
// element read its field's values through a shared copy, which copied the
// whole field, so making the call grew as the square of the elements
// (20 000 took 10 s, and 200 000 outlasted the wait for Octave by far).
TEST_F(OctaveModule, AStructArrayOfManyElementsGoesOutWhole) {
    OctaveRun run = Octave("many_structs.m");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, PendrelFile(PendrelData("many_structs.out"))) << run.errors;
}

TEST_F(OctaveModule, BuiltInsAnswerAndReport) {
    // The silent server takes the connection and holds it, never answering,
    // until the script has ended.
    std::unique_ptr<platform::TcpConnection> held;
    std::thread accept([&] { held = silent.Accept(60000); });
    OctaveRun run = Octave("builtins.m");
    accept.join();
    held.reset();
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, PendrelFile(PendrelData("builtins.out"))) << run.errors;
    // What the library logs at level 50 appears tagged, without an error.
    EXPECT_NE(run.errors.find("xrl-error: SetRemoteURI: serial:// is not enabled in this build."), std::string::npos)
        << run.errors;
}

TEST_F(OctaveModule, ClearingTheModuleAndEndingOctaveEndTheClientCleanly) {
    for (int i = 0; i < 20; ++i) {
        OctaveRun run = Octave("teardown.m");
        ASSERT_EQ(run.status, 0) << i << ": " << run.errors;
        ASSERT_EQ(run.output,
                  "double [1 1] 1.5\n"
                  "xrlUninitialize()\n"
                  "Brantwell xmlrpc library : 1.3.1000.1371\nVerbose logging is : off\ntimeout : 60.000 seconds\n"
                  "Pendrel.oct path : DIR\ndisconnected\n"
                  "double [1 1] 2.5\n"
                  "xrlUninitialize()\n")
            << i << ": " << run.errors;
    }
}

// The module's dynamic symbols are the installers of the built-ins that
// PKG_ADD autoloads and nothing more: each autoloaded name must be found, and
// an exported template instantiation of what the module links (a unique
// symbol among them) would keep the loader from unloading it on `clear all`.
TEST(OctaveModuleSymbols, TheModuleExportsOnlyTheInstallersOfItsAutoloadedBuiltIns) {
    std::set<std::string> installers;
    std::istringstream pkgAdd(PendrelFile(PENDREL_PKG_ADD));
    for (std::string line; std::getline(pkgAdd, line);) {
        const std::string head = "autoload (\"";
        if (line.rfind(head, 0) != 0) continue;
        installers.insert("G" + line.substr(head.size(), line.find('"', head.size()) - head.size()));
    }
    ASSERT_EQ(installers.size(), 11u);
    const auto [status, output] =
        child_test::Run({"nm", "-D", "--defined-only", "--extern-only", std::string(PENDREL_DIR) + "/Pendrel.oct"});
    ASSERT_EQ(status, 0) << output;
    std::set<std::string> exported;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) exported.insert(line.substr(line.rfind(' ') + 1));
    }
    EXPECT_EQ(exported, installers) << output.substr(0, 2000);
}
