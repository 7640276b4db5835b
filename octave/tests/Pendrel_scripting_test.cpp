// The Octave module against the simulator's own scripting server: the server
// in this process with the editor stand-in (its models), HTTP and raw TCP on
// loopback ports chosen by the system and the test library "types" in its
// library folder; octave-cli runs tests/data/scripting.m as a child.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/SimulatorResources.h"
#include "host/ScriptedEditor.h"
#include "platform/format.h"
#include "platform/process.h"
#include "scripting/XMLRPCServer.h"
#include "scripting/XRLveltraLibrary.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "testing/scripting/ServerSettings.h"
#include "xmlrpc/xrlServer.h"
#include "xmlrpc/xrlStruct.h"

namespace {

// The server stops at the end of the test, before the editor's models go.
struct OctaveServerScope {
    ~OctaveServerScope() {
        StopXMLRPCServer();
        ActiveModelId().store(-1);
    }
};

}  // namespace

TEST(OctaveScripting, TheScriptingServerAnswersOverTcpAndHttp) {
    namespace fs = std::filesystem;
    testing_support::TempDir home;
    home.write("models/plant.vmx", "model");
    fs::create_directories(home.file("store"));
    fs::create_directories(home.file("libraries"));
    const std::string types = testing_support::TestDataFile(__FILE__, "types.xrl");
    fs::copy_file(types, home.file("libraries/types.xrl"));
    fs::copy_file(OCTAVE_TYPES_MODULE, home.file("libraries/types.so"));

    // The models first: making a model stops a server its settings do not name.
    host::EditorFile plant;
    plant.name = L"plant.vmx";
    host::ScriptedEditor editor({plant});
    ASSERT_TRUE(editor.Ready());

    xrlStruct settings = ScriptingServerSettings(home);
    xrlStruct* tcp = settings.GetStructPtr(L"protocols")->GetStructPtr(L"tcp");
    tcp->SetBoolean(L"enabled", true);
    tcp->SetBoolean(L"localhostOnly", true);
    tcp->SetInteger(L"port", 0);
    OctaveServerScope scope;
    ActiveModelId().store(-1);
    StartXMLRPCServer(&settings);
    ASSERT_NE(GetXMLRPCServer(), nullptr);
    ASSERT_EQ(RegisterScriptingLibrary(), 1);
    ASSERT_EQ(GetXMLRPCServer()->LoadLibraries(), 1);
    const int tcpPort = GetXMLRPCServer()->GetListeningPort(XRL_PROTOCOL_TCP);
    const int httpPort = GetXMLRPCServer()->GetListeningPort(XRL_PROTOCOL_HTTP);
    ASSERT_GT(tcpPort, 0);
    ASSERT_GT(httpPort, 0);
    int version[4] = {0, 0, 0, 0};
    ASSERT_TRUE(SimulatorModuleVersion(version));

    platform::ProcessOptions options;
    options.arguments = {OCTAVE_CLI, "--quiet", "--norc", "--no-history", "--no-window-system", "scripting.m"};
    options.folder = fs::path(types).parent_path().string();
    options.environment = platform::Environment::OfThisProcess();
    options.environment->Set("HOME", home.path());
    options.environment->Set("PENDREL_DIR", PENDREL_DIR);
    options.environment->Set("PENDREL_TYPES", types);
    options.environment->Set("PENDREL_QORM", QORM_SPECIFICATION);
    options.environment->Set("PENDREL_MODELS", home.file("models"));
    options.environment->Set("PENDREL_VERSION",
                             platform::FormatA("%d.%d.%d.%d", version[0], version[1], version[2], version[3]));
    options.environment->Set("PENDREL_TCP", "tcp://127.0.0.1:" + std::to_string(tcpPort));
    options.environment->Set("PENDREL_HTTP", "http://127.0.0.1:" + std::to_string(httpPort) + "/RPC2");
    std::unique_ptr<platform::Process> octave = platform::Process::Start(options);
    ASSERT_TRUE(octave);
    ASSERT_TRUE(octave->Wait(240000));
    const std::string output = octave->TakeOutput(), errors = octave->TakeErrorOutput();
    EXPECT_EQ(octave->Exit().kind, platform::ProcessExit::Kind::Exited) << errors;
    EXPECT_EQ(octave->Exit().code, 0) << errors;
    std::ifstream file(testing_support::TestDataFile(__FILE__, "scripting.out"), std::ios::binary);
    std::stringstream expected;
    expected << file.rdbuf();
    EXPECT_EQ(output, expected.str()) << errors;
}
