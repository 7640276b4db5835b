// The scripting methods of the simulator window and its run, called in
// process against a scripted host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostModel.h"
#include "host/ScriptedHostCallback.h"
#include "scripting/XMLRPCServer.h"
#include "scripting/XRLveltraLibrary.h"
#include "testing/RunHoldingTheLock.h"
#include "testing/TempDir.h"
#include "xmlrpc/xrlStruct.h"
#include "testing/scripting/ServerSettings.h"

namespace {

// A whole response, as the host's callback would return it, and not just the boolean element that
// is looked for in a reply.
const std::wstring kTrue = L"<methodResponse><params><param><value><boolean>1</boolean></value></param></params></methodResponse>";
const std::wstring kFalse = L"<methodResponse><params><param><value><boolean>0</boolean></value></param></params></methodResponse>";
// Well-formed XML that carries a fault. It is used with a callback result of 1, so the call itself
// succeeds and only its content reports the failure.
const std::wstring kHostFault =
    L"<methodResponse><fault><value><struct><member><name>faultCode</name><value><int>7</int></value></member>"
    L"<member><name>faultString</name><value><string>host says no</string></value></member></struct></value></fault>"
    L"</methodResponse>";

bool Has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// The fixture holds no scripted host on purpose of coverage: tests that need one create it
// themselves, and the others show what the methods answer without a callback.
class SimulatorMethods : public ::testing::Test {
protected:
    void SetUp() override {
        // The model first: a model without scripting settings stops the server.
        ASSERT_TRUE(model.Valid());
        settings = ScriptingServerSettings(home, false);
        StartXMLRPCServer(&settings);
        ASSERT_EQ(RegisterScriptingLibrary(), 1);
        ActiveModelId().store(model.Index());
    }
    // The server stops while the model still exists, and the process-wide active model is reset so
    // that the next test does not inherit it.
    void TearDown() override {
        StopXMLRPCServer();
        ActiveModelId().store(-1);
    }
    // Sends a call without parameters. A null reply becomes an empty text, in which no expected
    // part is found, so the check fails with a message instead of crashing.
    static std::wstring Invoke(const std::wstring& method) {
        const std::wstring call = L"<methodCall><methodName>" + method + L"</methodName></methodCall>";
        const wchar_t* reply = InvokeXMLRPCCall(call.c_str(), 5000);
        return reply ? reply : L"";
    }

    host::HostModel model{L"simulated"};
    testing_support::TempDir home;
    xrlStruct settings;
};

}  // namespace

TEST_F(SimulatorMethods, AnswerAsTheHostDoes) {
    host::ScriptedHostCallback host;
    struct Case {
        const wchar_t* method;
        // Only the departures from a willing host are listed; the loop sets the successful answers
        // for every case first.
        std::vector<std::pair<std::wstring, int>> hostResults;  // method, callback result
        // Left empty by the cases whose method does not ask the host whether a run is going.
        std::wstring isSimulatingReply;
        std::wstring expected;  // a part of the response
    };
    // Just the boolean element, because these are searched for in the server's reply, while kTrue
    // and kFalse are given to the host as answers.
    const std::wstring yes = L"<boolean>1</boolean>", no = L"<boolean>0</boolean>";
    // A host result of 0 does not lead to one kind of reply. Opening and closing turn it into a
    // fault, while start and stop report their own refusal as false; a start whose window cannot
    // be opened is again a fault.
    const Case cases[] = {
        {L"qorm.simulator.openSimulator", {}, {}, yes},
        {L"qorm.simulator.openSimulator", {{L"qorm.OpenSimulator", 0}}, {}, L"Could not open simulator."},
        {L"qorm.simulator.closeSimulator", {}, {}, yes},
        {L"qorm.simulator.closeSimulator", {{L"qorm.CloseSimulator", 0}}, {}, L"Could not close simulator."},
        {L"qorm.simulator.start", {}, {}, yes},
        // A refused start is the answer false, not a fault.
        {L"qorm.simulator.start", {{L"qorm.StartSimulation", 0}}, {}, no},
        {L"qorm.simulator.start", {{L"qorm.OpenSimulator", 0}}, {}, L"Could not open Simulator Window"},
        {L"qorm.simulator.stop", {}, {}, yes},
        {L"qorm.simulator.stop", {{L"qorm.StopSimulation", 0}}, {}, no},
        {L"qorm.simulator.isSimulating", {}, kTrue, yes},
        {L"qorm.simulator.isSimulating", {}, kFalse, no},
        {L"qorm.simulator.isSimulating", {{L"qorm.IsSimulating", 0}}, kTrue, L"Error in XML-RPC host call"},
        {L"qorm.simulator.isSimulating", {}, L"not XML", L"Could not process XML return string from host"},
        // The host's fault in a method that succeeded: the server's fault
        // for an invalid response.
        {L"qorm.simulator.isSimulating", {}, kHostFault, L"<int>-40</int>"},
        {L"qorm.simulator.copyStatesToInitials", {}, {}, yes},
    };
    for (const Case& c : cases) {
        // All four answers are renewed in each round, because an answer stays until it is
        // replaced. Otherwise the refused OpenSimulator of one case would also fail the later
        // starts.
        for (const wchar_t* method : {L"qorm.OpenSimulator", L"qorm.CloseSimulator", L"qorm.StartSimulation",
                                      L"qorm.StopSimulation"}) {
            host.Answer(method, 1, kTrue);
        }
        host.Answer(L"qorm.IsSimulating", 1, c.isSimulatingReply);
        // Must follow the defaults, since the last answer given for a method counts. For
        // {qorm.IsSimulating, 0} this replaces the result 1 set on the line before.
        for (const auto& [method, result] : c.hostResults) host.Answer(method, result, kTrue);
        host.ClearRequests();
        const std::wstring reply = Invoke(c.method);
        EXPECT_TRUE(Has(reply, c.expected)) << c.method << " " << c.expected << "\n" << reply;
        // The conversion to wstring makes this compare the characters; two wchar_t pointers would
        // be compared by address.
        if (std::wstring(c.method) == L"qorm.simulator.copyStatesToInitials") {
            EXPECT_TRUE(host.Requests().empty()) << "the copy asks the host nothing";
        }
    }
    // The start asks the host to open the window first.
    host.ClearRequests();
    // The last case of the table overrides nothing, so the host is willing again and the start
    // gets as far as its second request.
    Invoke(L"qorm.simulator.start");
    const auto requests = host.Requests();
    // An assertion and not an expectation, because the lines below index both elements.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].methodName, L"qorm.OpenSimulator");
    EXPECT_EQ(requests[1].methodName, L"qorm.StartSimulation");
    EXPECT_EQ(requests[1].modelIndex, model.Index());
}

TEST_F(SimulatorMethods, WithoutACallbackOrWhileBusy) {
    // No host callback: the active model is one of the table.
    const std::wstring reply = Invoke(L"qorm.simulator.isSimulating");
    // The method gets past the check for an active model and fails only when it needs the host.
    EXPECT_TRUE(Has(reply, L"Error retrieving XML-RPC call back function")) << reply;
    // A busy run refuses the copy: the answer false.
    RunHoldingTheLock busy;
    // The copy needs the simulation lock and no host, so it gives an answer here although no
    // callback exists. The lock is held until busy goes at the end of the test.
    EXPECT_TRUE(Has(Invoke(L"qorm.simulator.copyStatesToInitials"), L"<boolean>0</boolean>"));
}

TEST_F(SimulatorMethods, AnIdentifierTheHostKnowsButTheTableDoesNot) {
    host::ScriptedHostCallback host;
    host.Answer(L"qorm.GetModels", 1,
                L"<methodResponse><params><param><value><array><data><value><struct><member><name>identifier</name>"
                L"<value><int>40</int></value></member></struct></value></data></array></value></param></params>"
                L"</methodResponse>");
    host.Answer(L"qorm.OpenSimulator", 1, kTrue);
    host.Answer(L"qorm.CloseSimulator", 1, kTrue);
    // The id 40 appears in the host's list of models, which is enough for it to count as active,
    // but no model of the process has that index.
    ActiveModelId().store(40);
    // Opening and closing the window are left to the host, so they work without a model of the
    // table.
    EXPECT_TRUE(Has(Invoke(L"qorm.simulator.openSimulator"), L"<boolean>1</boolean>"));
    EXPECT_TRUE(Has(Invoke(L"qorm.simulator.closeSimulator"), L"<boolean>1</boolean>"));
    // These four need the model itself, and so they fault even though the host knows the
    // identifier.
    for (const wchar_t* method : {L"qorm.simulator.start", L"qorm.simulator.stop", L"qorm.simulator.isSimulating",
                                  L"qorm.simulator.copyStatesToInitials"}) {
        EXPECT_TRUE(Has(Invoke(method), L"Error obtaining model")) << method;
    }
}

TEST_F(SimulatorMethods, NoActiveModel) {
    // Undoes what SetUp stored; the server keeps running with its library registered.
    ActiveModelId().store(-1);
    for (const wchar_t* method :
         {L"qorm.simulator.openSimulator", L"qorm.simulator.closeSimulator", L"qorm.simulator.start",
          L"qorm.simulator.stop", L"qorm.simulator.isSimulating", L"qorm.simulator.copyStatesToInitials"}) {
        // No host callback exists in this test either, yet the reply names the missing model, so
        // that check comes before the callback is needed.
        EXPECT_TRUE(Has(Invoke(method), L"No active model present")) << method;
    }
}
