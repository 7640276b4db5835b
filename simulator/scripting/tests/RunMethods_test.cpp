// The scripting methods of runs, logging and monitoring, called in process
// on a model the engine runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/DecayModel.h"
#include "host/ScriptedHostCallback.h"
#include "scripting/XMLRPCServer.h"
#include "scripting/XRLveltraLibrary.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"
#include "xmlrpc/xrlStruct.h"
#include "testing/scripting/ServerSettings.h"

namespace {

// Wraps the members in the single struct parameter that these requests carry. All text goes in
// unescaped, so callers must pass finished XML for the members and plain names without markup
// characters.
std::wstring Call(const std::wstring& method, const std::wstring& members) {
    return L"<methodCall><methodName>" + method + L"</methodName><params><param><value><struct>" + members +
           L"</struct></value></param></params></methodCall>";
}

// The value must already carry its type element, such as <int>3</int>. The same text also serves
// as a search pattern for replies, so it holds no spaces or line breaks between the tags.
std::wstring Member(const std::wstring& name, const std::wstring& value) {
    return L"<member><name>" + name + L"</name><value>" + value + L"</value></member>";
}

// Takes finished <value> elements one after another. An empty string gives an array without
// entries, which getLogValues answers with all logged variables.
std::wstring Names(const std::wstring& names) {
    return Member(L"variables", L"<array><data>" + names + L"</data></array>");
}

// A plain substring search: case, spacing and tag order must match exactly, and the position of
// the match is not checked.
bool Has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

class RunMethods : public ::testing::Test {
protected:
    // A failed ASSERT leaves here early and the test body is skipped, but gtest still calls
    // TearDown, so the server and the active model are reset either way.
    void SetUp() override {
        // The model first: a model without scripting settings stops the server.
        ASSERT_TRUE(decay.ok);
        // A run variable that follows the state, for the log.
        y = decay.builder->DeclareVariable(L"y");
        ASSERT_NE(y, nullptr);
        // y takes the value of x, so its logged values can be checked against the known course of
        // the state.
        decay.builder->Output(L"mov", y, decay.x);
        xrlStruct settings = ScriptingServerSettings(home, false);
        StartXMLRPCServer(&settings);
        ASSERT_EQ(RegisterScriptingLibrary(), 1);
        // The methods act on the active model, so it is set once the library is registered and
        // before any call.
        ActiveModelId().store(decay.host.Index());
    }
    // Runs before the members are destroyed, so the server stops while the model and the folder
    // still exist.
    void TearDown() override {
        StopXMLRPCServer();
        ActiveModelId().store(-1);
    }
    // Copies the reply into a string of its own and turns a null reply into an empty one, so that
    // a missing answer fails the check for its text instead of crashing the test.
    std::wstring Invoke(const std::wstring& call) {
        const wchar_t* reply = InvokeXMLRPCCall(call.c_str(), 5000);
        return reply ? reply : L"";
    }

    host::DecayModel decay{0.5, 1.0, L"runs"};
    double* y = nullptr;
    testing_support::TempDir home;
};

}  // namespace

// 3 is the first value past the accepted options 0, 1 and 2; its reply must carry the error text.
TEST_F(RunMethods, ClearRunTakesItsThreeOptions) {
    for (int clear : {0, 1, 2}) {
        const std::wstring reply = Invoke(Call(L"qorm.simulator.clearRun", Member(L"clear", L"<int>" + std::to_wstring(clear) + L"</int>")));
        EXPECT_TRUE(Has(reply, L"<boolean>1</boolean>")) << clear << reply;
    }
    const std::wstring reply = Invoke(Call(L"qorm.simulator.clearRun", Member(L"clear", L"<int>3</int>")));
    EXPECT_TRUE(Has(reply, L"Cannot clear result, or unknown option passed")) << reply;
}

TEST_F(RunMethods, LoggedAndMonitoredValuesOfARun) {
    // Both selections are made before the run, whose points the later calls read back: y from the
    // log, x from the monitor.
    std::wstring reply = Invoke(Call(L"qorm.simulator.setLogVariables", Names(L"<value><string>y</string></value>")));
    EXPECT_TRUE(Has(reply, L"<boolean>1</boolean>")) << reply;
    reply = Invoke(Call(L"qorm.simulator.setMonitorVariables", Names(L"<value><string>x</string></value>") + Member(L"add", L"<boolean>0</boolean>")));
    EXPECT_TRUE(Has(reply, L"<boolean>1</boolean>")) << reply;
    ASSERT_EQ(decay.host.Run(), 0);

    // The logged values: every point of the run, from x(0) = 1.
    reply = Invoke(Call(L"qorm.simulator.getLogValues", Names(L"<value><string>y</string></value>")));
    EXPECT_TRUE(Has(reply, L"<name>name</name><value><string>y</string></value>")) << reply;
    // With the closing tag in the pattern only a value printed as exactly 1 matches, not 1.5 or
    // 10.
    EXPECT_TRUE(Has(reply, L"<value><double>1</double></value>")) << reply.substr(0, 400);
    // All logged variables for an empty list.
    EXPECT_TRUE(Has(Invoke(Call(L"qorm.simulator.getLogValues", Names(L""))), L"<string>y</string>"));
    // The monitored value: the newest one, x(1) = exp(-0.5).
    reply = Invoke(Call(L"qorm.simulator.getMonitorValues", Names(L"")));
    EXPECT_TRUE(Has(reply, L"<string>x</string>")) << reply;
    // exp(-0.5) is 0.60653..., so the pattern stops after four decimals and leaves the remaining
    // digits open.
    EXPECT_TRUE(Has(reply, L"<double>0.6065")) << reply;
    // A name the model does not know: the model's own text.
    reply = Invoke(Call(L"qorm.simulator.getMonitorValues", Names(L"<value><string>nothing</string></value>")));
    EXPECT_TRUE(Has(reply, L"<fault>")) << reply;
    EXPECT_TRUE(Has(reply, L"nothing")) << reply;
}

TEST_F(RunMethods, TheLogAsACsvFileInsideTheOutputFolder) {
    namespace fs = std::filesystem;
    fs::create_directories(home.file("store"));
    ASSERT_TRUE(Has(Invoke(Call(L"qorm.simulator.setLogVariables", Names(L"<value><string>y</string></value>"))),
                    L"<boolean>1</boolean>"));
    ASSERT_EQ(decay.host.Run(), 0);
    // Sends an empty variable list each time, so a call varies only in the file name and the
    // overwrite flag.
    auto write = [&](const std::wstring& name, bool overwrite) {
        return Invoke(Call(L"qorm.simulator.writeLogToCsv",
                           Member(L"name", L"<string>" + name + L"</string>") + Names(L"") +
                               Member(L"overwrite", overwrite ? L"<boolean>1</boolean>" : L"<boolean>0</boolean>")));
    };
    std::wstring reply = write(L"log.csv", false);
    EXPECT_TRUE(Has(reply, L"<boolean>1</boolean>")) << reply;
    const std::string file = home.file("store/log.csv");
    ASSERT_TRUE(fs::exists(file));
    // Python's csv module reads it: a header naming y, then the points.
    const auto [status, out] = child_test::Run(
        {"/usr/bin/python3", "-c",
         "import csv,sys; rows=list(csv.reader(open(sys.argv[1]))); print(len(rows) > 2, any('y' in c for c in rows[0]))",
         file});
    // More than two rows means the header and at least two points.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "True True\n");
    // An existing file stays when overwriting is not allowed.
    const auto size = fs::file_size(file);
    // The same name again without permission must give a fault; the unchanged size shows that the
    // first file was kept.
    reply = write(L"log.csv", false);
    EXPECT_TRUE(Has(reply, L"<fault>")) << reply;
    EXPECT_EQ(fs::file_size(file), size);
    EXPECT_TRUE(Has(write(L"log.csv", true), L"<boolean>1</boolean>"));
    // Names outside the output folder are refused before anything is written.
    for (const std::wstring& outside : {std::wstring(L"../x.csv"), std::wstring(L"/tmp/veltra-outside.csv")}) {
        // Overwriting is allowed here, so a refusal can only come from the name and not from an
        // existing file.
        reply = write(outside, true);
        EXPECT_TRUE(Has(reply, L"The name lies outside the scripting output folder")) << reply;
    }
    // Seen from the store folder, ../x.csv would land directly in home.
    EXPECT_FALSE(fs::exists(home.file("x.csv")));
    EXPECT_FALSE(fs::exists("/tmp/veltra-outside.csv"));
}

TEST_F(RunMethods, RunAndStepByTheHostAnswerTheRunReport) {
    const std::wstring ok =
        L"<methodResponse><params><param><value><boolean>1</boolean></value></param></params></methodResponse>";
    host::ScriptedHostCallback hostCallback;
    hostCallback.Answer(L"qorm.OpenSimulator", 1, ok);
    hostCallback.Answer(L"qorm.Simulate", 1, ok);
    hostCallback.Answer(L"qorm.StepSimulation", 1, ok);
    // The host's run stands in for the one the test makes here.
    ASSERT_EQ(decay.host.Run(), 0);
    const std::wstring run = Call(L"qorm.simulator.run", Member(L"continueSimulation", L"<boolean>1</boolean>"));
    std::wstring reply = Invoke(run);
    EXPECT_TRUE(Has(reply, Member(L"result", L"<int>1</int>"))) << reply;
    EXPECT_TRUE(Has(reply, L"<name>info</name>")) << reply;
    const auto requests = hostCallback.Requests();
    // Fatal on purpose: with fewer than two requests, size() - 2 would wrap around to a huge
    // index.
    ASSERT_GE(requests.size(), 2u);
    // Counted from the end, so earlier requests do not matter: the simulator window is opened
    // first, then the run is started.
    EXPECT_EQ(requests[requests.size() - 2].methodName, L"qorm.OpenSimulator");
    EXPECT_EQ(requests.back().methodName, L"qorm.Simulate");
    EXPECT_EQ(requests.back().modelIndex, decay.host.Index());
    // Written out because this request has no parameters, while Call would add a struct.
    reply = Invoke(L"<methodCall><methodName>qorm.simulator.singleStep</methodName></methodCall>");
    EXPECT_TRUE(Has(reply, L"<name>result</name>")) << reply;
    EXPECT_EQ(hostCallback.Requests().back().methodName, L"qorm.StepSimulation");
    // Refusals of the host.
    hostCallback.Answer(L"qorm.Simulate", 0);
    EXPECT_TRUE(Has(Invoke(run), L"Error running simulation"));
    hostCallback.Answer(L"qorm.StepSimulation", 0);
    EXPECT_TRUE(Has(Invoke(L"<methodCall><methodName>qorm.simulator.singleStep</methodName></methodCall>"), L"Error performing a single step simulation"));
    // Refused last, because a run that cannot open the window reports that error and would hide
    // the one from Simulate.
    hostCallback.Answer(L"qorm.OpenSimulator", 0);
    EXPECT_TRUE(Has(Invoke(run), L"Could not open Simulator Window"));
}

TEST_F(RunMethods, WithoutAnActiveModel) {
    // Undoes the choice made in SetUp while the server keeps running, so the calls still reach
    // their methods and fail for want of a model.
    ActiveModelId().store(-1);
    for (const wchar_t* method : {L"qorm.simulator.setLogVariables", L"qorm.simulator.getLogValues",
                                  L"qorm.simulator.getMonitorValues"}) {
        // No host callback: the frame cannot ask the host either.
        EXPECT_TRUE(Has(Invoke(Call(method, Names(L""))), L"No active model present")) << method;
    }
}
