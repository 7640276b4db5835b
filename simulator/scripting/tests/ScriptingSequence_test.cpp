// A script's whole session, driven by Python's XML-RPC client over HTTP
// against the scripting server and the editor stand-in, whose models the
// engine runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/ScriptedEditor.h"
#include "platform/format.h"
#include "scripting/XMLRPCServer.h"
#include "scripting/XRLveltraLibrary.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "xmlrpc/xrlServer.h"
#include "xmlrpc/xrlStruct.h"
#include "testing/scripting/ServerSettings.h"

namespace {

// The server stops at the end of the test, before the editor's models go.
struct ServerScope {
    ~ServerScope() {
        StopXMLRPCServer();
        ActiveModelId().store(-1);
    }
};

}  // namespace

TEST(ScriptingSequence, APythonClientDrivesTheEditorsModels) {
    namespace fs = std::filesystem;
    testing_support::TempDir home;
    for (const char* file : {"models/plant.vmx", "models/slow.vmx", "models/endless.vmx"}) home.write(file, "model");
    fs::create_directories(home.file("store"));

    // The models first: making a model stops a server its settings do not name.
    host::EditorFile plant;
    plant.name = L"plant.vmx";
    plant.finish = 0.05;
    plant.stopAt = 0.02;
    plant.instances = 2;
    plant.runWarnings = {L"Step size limited", L"Step size limited", L"Output thinned"};
    plant.processWarnings = {L"Unused parameter b"};
    plant.processErrors = {L"Algebraic loop in block c"};
    host::EditorFile slow;
    slow.name = L"slow.vmx";
    slow.finish = 5.0;
    slow.step = 1e-4;
    host::EditorFile endless;
    endless.name = L"endless.vmx";
    endless.a = 1e-6;
    endless.finish = 1e6;
    host::ScriptedEditor editor({plant, slow, endless});
    ASSERT_TRUE(editor.Ready());
    editor.Callback().Answer(
        L"qorm.close", 1,
        L"<methodResponse><fault><value><struct><member><name>faultCode</name><value><int>7</int></value></member>"
        L"<member><name>faultString</name><value><string>A run is busy</string></value></member></struct></value>"
        L"</fault></methodResponse>");

    xrlStruct settings = ScriptingServerSettings(home);
    ServerScope scope;
    ActiveModelId().store(-1);
    StartXMLRPCServer(&settings);
    ASSERT_NE(GetXMLRPCServer(), nullptr);
    ASSERT_EQ(RegisterScriptingLibrary(), 1);
    const int port = GetXMLRPCServer()->GetListeningPort(XRL_PROTOCOL_HTTP);
    ASSERT_GT(port, 0);
    int version[4] = {0, 0, 0, 0};
    ASSERT_TRUE(SimulatorModuleVersion(version));

    child_test::Child child({"/usr/bin/python3", testing_support::TestDataFile(__FILE__, "scripting_sequence.py"),
                             std::to_string(port), home.file("models"), home.file("store"),
                             platform::FormatA("%d.%d.%d.%d", version[0], version[1], version[2], version[3])});
    ASSERT_TRUE(child.started());
    // The editor's user starts and stops a run when the script asks.
    std::string output;
    for (;;) {
        const std::string line = child.ReadLine(120000);
        if (line.empty() || line == "done") break;
        if (line.rfind("start-run ", 0) == 0) {
            child.WriteLine(editor.StartRun(std::stoi(line.substr(10)) - 1) ? "running" : "not running");
        } else if (line.rfind("stop-run ", 0) == 0) {
            child.WriteLine("stopped " + std::to_string(editor.StopRun(std::stoi(line.substr(9)) - 1)));
        } else {
            output += line + "\n";
        }
    }
    child.CloseInput();
    output += child.ReadAll(10000);
    EXPECT_EQ(child.Wait(10000), 0) << output;
    EXPECT_EQ(output, "");

    // The missing file was never asked of the editor; the saved name came
    // with backslashes.
    for (const auto& request : editor.Callback().Requests()) {
        if (request.methodName == L"qorm.Load") {
            EXPECT_EQ(request.text.find(L"missing"), std::wstring::npos);
        }
    }
    EXPECT_EQ(editor.Saved(), (std::vector<std::wstring>{L"out\\saved.vmx"}));
    EXPECT_EQ(editor.Loaded().size(), 2u);
}
