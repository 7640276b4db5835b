// The editor's XML-RPC method library: registered with a server on a free
// loopback port and called by Python's client; the methods' refusals called
// directly; no server, nothing made.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "multibody/XRLvorlanLibrary.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "testing/scripting/ServerSettings.h"
#include "xmlrpc/xrlLibrary.h"
#include "xmlrpc/xrlLoader.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlServer.h"
#include "xmlrpc/xrlSpecification.h"
#include "xmlrpc/xrlStruct.h"

namespace {

class VorlanServer : public ::testing::Test {
protected:
    void SetUp() override {
        // HTTP on a free loopback port; no raw TCP or serial line.
        xrlStruct settings = ScriptingServerSettings(home);
        server = std::make_unique<xrlServer>(&settings);
        ASSERT_NE(server->GetLoader(), nullptr);
    }
    xrlLibrary* Vorlan() { return server->GetLoader()->GetLibrary(wxString(L"vorlan")); }

    testing_support::TempDir home;
    std::unique_ptr<xrlServer> server;
};

TEST(VorlanRegistration, WithoutAServerNothingIsMade) { EXPECT_EQ(RegisterVorlanLibrary(nullptr), 0); }

TEST_F(VorlanServer, PythonGetsTheVersionAndTheFaults) {
    ASSERT_EQ(RegisterVorlanLibrary(server.get()), 1);
    xrlLibrary* library = Vorlan();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->GetMethodCount(), 3);
    // The program's file version (declared by BodyEditorDocument_test.cpp),
    // not the specification's. Read as numbers: the version texts are
    // written as they are read, and the server's workers read them too.
    const int implementation[4] = {library->GetImplementationMajorVersion(), library->GetImplementationMinorVersion(),
                                   library->GetImplementationRevision(), library->GetImplementationPatch()};
    const int interface[4] = {library->GetInterfaceMajorVersion(), library->GetInterfaceMinorVersion(),
                              library->GetInterfaceRevision(), library->GetInterfacePatch()};
    EXPECT_EQ(std::vector<int>(implementation, implementation + 4), (std::vector<int>{4, 6, 3, 7733}));
    EXPECT_EQ(std::vector<int>(interface, interface + 4), (std::vector<int>{1, 0, 0, 0}));
    // A second registration adds nothing.
    EXPECT_EQ(RegisterVorlanLibrary(server.get()), 1);
    EXPECT_EQ(Vorlan(), library);
    EXPECT_EQ(library->GetMethodCount(), 3);

    const int port = server->GetListeningPort(XRL_PROTOCOL_HTTP);
    ASSERT_GT(port, 0);
    child_test::Child child(
        {"/usr/bin/python3", testing_support::TestDataFile(__FILE__, "vorlan_client.py"), std::to_string(port)});
    child.CloseInput();
    const std::string out = child.ReadAll(60000);
    EXPECT_EQ(child.Wait(10000), 0) << out;
    EXPECT_EQ(out,
              "Gyrant 4.6.3.7733 1.0.0.0 3\n"
              "1000 MODEL LOAD: NOT YET IMPLEMENTED\n"
              "1000 MODEL SAVE: NOT YET IMPLEMENTED\n");
}

// Calls the server's checks would refuse, made directly from the looser
// calls of a probe specification: each missing part has its own fault text.
const wchar_t kVorlanProbeSpecification[] = LR"(<?xml version="1.0" encoding="UTF-8"?>
<XML-RPC_Library xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="xml-rpc_library.xsd">
  <schemeVersion><major>1</major><minor>0</minor><revision>0</revision><patch>0</patch></schemeVersion>
  <name>probe</name>
  <interfaceVersion><major>1</major><minor>0</minor><revision>0</revision><patch>0</patch></interfaceVersion>
  <implementationVersion><major>1</major><minor>0</minor><revision>0</revision><patch>0</patch></implementationVersion>
  <description></description>
  <methods>
    <method><description></description><methodCall><methodName>probe.full</methodName><params><param><value><struct>
      <member><name>name</name><value><string></string></value></member>
      <member><name>newinstance</name><value><boolean>0</boolean></value></member>
    </struct></value></param></params></methodCall>
    <methodResponse><params><param><value><boolean>0</boolean></value></param></params></methodResponse></method>
    <method><description></description><methodCall><methodName>probe.name</methodName><params><param><value><struct>
      <member><name>name</name><value><string></string></value></member>
    </struct></value></param></params></methodCall>
    <methodResponse><params><param><value><boolean>0</boolean></value></param></params></methodResponse></method>
    <method><description></description><methodCall><methodName>probe.flag</methodName><params><param><value><struct>
      <member><name>newinstance</name><value><boolean>0</boolean></value></member>
    </struct></value></param></params></methodCall>
    <methodResponse><params><param><value><boolean>0</boolean></value></param></params></methodResponse></method>
    <method><description></description><methodCall><methodName>probe.number</methodName><params><param><value><int>0</int></value></param></params></methodCall>
    <methodResponse><params><param><value><boolean>0</boolean></value></param></params></methodResponse></method>
  </methods>
  <methodFaultResponses>
    <methodResponse><fault><value><struct>
      <member><name>faultCode</name><value><int>1</int></value></member>
      <member><name>faultString</name><value><string>General Error.</string></value></member>
    </struct></value></fault></methodResponse>
  </methodFaultResponses>
</XML-RPC_Library>
)";

TEST_F(VorlanServer, MethodsNameWhatTheirCallLacks) {
    ASSERT_EQ(RegisterVorlanLibrary(server.get()), 1);
    xrlSpecification probe;
    ASSERT_TRUE(probe.LoadFromString(wxString(kVorlanProbeSpecification)));
    const struct {
        const char* method;
        const wchar_t* call;  // the probe call it gets
        const wchar_t* fault;
    } cases[] = {
        {"vorlan.openModel", L"probe.name", L"Internal Error: no newinstance found in structure"},
        {"vorlan.openModel", L"probe.flag", L"Internal Error: no filename found in structure"},
        {"vorlan.openModel", L"probe.number", L"Internal Error: retrieving load structure"},
        {"vorlan.openModel", L"probe.full", L"MODEL LOAD: NOT YET IMPLEMENTED"},
        {"vorlan.saveModel", L"probe.flag", L"Internal Error: no filename found in structure"},
        {"vorlan.saveModel", L"probe.number", L"Internal Error: retrieving save structure"},
        {"vorlan.saveModel", L"probe.name", L"MODEL SAVE: NOT YET IMPLEMENTED"},
        {"vorlan.saveModel", L"probe.full", L"MODEL SAVE: NOT YET IMPLEMENTED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + wxString(c.call).ToStdString());
        xrlMethod* method = Vorlan()->GetMethod(c.method);
        ASSERT_NE(method, nullptr);
        xrlMethodSpecification* shape = probe.GetMethodSpecification(wxString(c.call));
        ASSERT_NE(shape, nullptr);
        xrlMethodCall call(shape->GetMethodCallSpecification());
        std::unique_ptr<xrlMethodResponse> response(method->CreateMethodResponse());
        ASSERT_NE(response, nullptr);
        EXPECT_FALSE(method->Invoke(&call, response.get()));
        EXPECT_EQ(response->GetFaultCode(), multibody::kVorlanFaultCode);
        EXPECT_EQ(response->GetFaultString(), wxString(c.fault));
    }
}

}  // namespace
