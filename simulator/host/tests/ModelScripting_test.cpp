// A model as scripting clients and the host's XML-RPC callback see it: the
// run response and the run result of a response struct, the requests to the
// host with their exact texts (and Python's xmlrpc.client reading them),
// and the model's settings by dotted name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/EngineExports.h"
#include "foundation/ToolSettings.h"
#include "host/DecayModel.h"
#include "host/HostExports.h"
#include "host/ModelTable.h"
#include "host/ScriptedHostCallback.h"
#include "host/SimulationExports.h"
#include "model/BreakPoint.h"
#include "model/ExportData.h"
#include "model/LoggedVariables.h"
#include "model/Model.h"
#include "model/ModelScripting.h"
#include "model/XMLRPCBlock.h"
#include "platform/text.h"
#include "testing/ChildProcess.h"
#include "testing/RunHoldingTheLock.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlSpecification.h"
#include "xmlrpc/xrlStruct.h"

namespace {

// Runs live models through their scripting calls and compares what comes out with stored fixture
// texts, with Python's reading of it and with literal values. Each test gets its model by index,
// then works through Scripting(), GetLog() or SetSetting. Response and request texts are gathered
// as wide strings and handed in one batch to a Python child, whose lines are matched to them by
// position. Host requests go through one callback that SetXMLRPCBlock swaps for the whole process,
// so a test that takes it away must put it back. Most tables are walked on one model, so a row can
// depend on the rows before it.
std::string Fixture(const std::string& name) { return testing_support::TestDataFile(__FILE__, name); }

// Binary mode keeps the bytes as stored, since callers compare the whole text, line ends included.
// A file that cannot be opened gives an empty string, so the failure shows up in the caller's
// comparison.
std::wstring ReadFixture(const std::string& name) {
    std::ifstream file(Fixture(name), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return platform::Utf8ToWide(bytes.str());
}

// The lines Python's xmlrpc.client.loads gives for texts written to files.
std::vector<std::string> PythonLoads(const std::vector<std::wstring>& texts) {
    // Declared before the child, so it outlives it: the files must be there while Python reads
    // them.
    testing_support::TempDir folder;
    std::vector<std::string> argv = {"/usr/bin/python3", Fixture("xmlrpc_loads.py")};
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string path = folder.path() + "/text" + std::to_string(i) + ".xml";
        // The stream is a temporary, closed and flushed at the end of this statement, so the file
        // is complete before the child starts.
        std::ofstream(path, std::ios::binary) << platform::WideToUtf8(texts[i]);
        argv.push_back(path);
    }
    child_test::Child python(argv);
    std::vector<std::string> lines;
    // An interpreter that does not start gives no lines; callers notice because they compare the
    // result with a list of known length.
    if (!python.started()) return lines;
    // The script gets its texts as file arguments and needs nothing on its standard input.
    python.CloseInput();
    // One line is read for each text, in argument order. A result spread over two lines would
    // shift the later ones against their texts.
    for (size_t i = 0; i < texts.size(); ++i) lines.push_back(python.ReadLine());
    EXPECT_EQ(python.Wait(), 0);
    return lines;
}

// A breakpoint that fires at the first check of a run.
CBreakPoint* FiresAtOnce(Model& model) {
    auto* breakPoint = new CBreakPoint(&model);
    breakPoint->breakVariableName = MyString(L"x");
    // The name must be set first, as the binding looks the variable up by it together with the row
    // and column.
    breakPoint->breakVariable =
        breakPoint->BindVariable(breakPoint->breakVariableName, breakPoint->breakRow, breakPoint->breakColumn);
    // The condition goes by the number of checks, not by the value of x. With a skip number of 0
    // no check is let pass, so the first one stops the run.
    breakPoint->condition = CBreakPoint::AfterCount;
    breakPoint->skipNumber = 0;
    return breakPoint;
}

// ---- The run response ----

TEST(RunResponse, AModelThatHasNotRunWritesTheProtocolsTextExactly) {
    host::HostModel host(L"idle");
    ASSERT_TRUE(host.Valid());
    ModelHolder model = GetModelFromIndex(host.Index());
    // Only what is logged between this call and the one that switches keeping off belongs in the
    // response; the later "not kept" must be absent from the fixture's text.
    model->GetLog().SetKeepRunMessages(1);
    model->GetLog().LogWarning(L"w1");
    // The "<" here and the "]]>" in the error below have a meaning in XML, so they show whether
    // the writer protects the texts it embeds.
    model->GetLog().LogWarning(L"a<b");
    model->GetLog().LogError(L"x]]>y");
    model->GetLog().SetKeepRunMessages(0);
    model->GetLog().LogError(L"not kept");
    MyString text;
    // The result is 1 although an error is kept. It follows how the run ended, unlike
    // FillRunResult, where a kept error makes the result false.
    EXPECT_EQ(model->Scripting().WriteRunResponse(text), 1) << "idle";
    EXPECT_EQ(std::wstring(text.Text()), ReadFixture("run_response_idle.xml"));
    // The kept texts stay until they are cleared.
    model->GetLog().ClearRunMessages();
    EXPECT_TRUE(model->GetLog().GetRunErrors().empty());
    EXPECT_TRUE(model->GetLog().GetRunWarnings().empty());
}

TEST(RunResponse, ResultsOfFinishedStoppedAndBrokenRunsReadInPython) {
    struct Case {
        const char* name;
        // Both what WriteRunResponse returns and the "result" member Python must find. The two
        // stopped runs end in the same run state, yet only the one at a breakpoint gives 0.
        int expected;
    };
    const Case cases[] = {{"finished", 1}, {"stopped on request", 1}, {"at a breakpoint", 0}};
    std::vector<std::wstring> texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        // The stopped run cannot reach its finish time: the stop ends it,
        // however slowly the test thread comes to the stop.
        host::DecayModel decay(name == "stopped on request" ? 0.004 : 0.5, name == "stopped on request" ? 1e9 : 1.0);
        ASSERT_TRUE(decay.ok);
        Model& model = decay.model();
        model.GetLog().SetKeepRunMessages(1);
        // Cleared after keeping is switched on, so the lists start empty and hold nothing from
        // building the model.
        model.GetLog().ClearRunMessages();
        model.GetLog().LogError(L"first error");
        // Logged twice on purpose: the response must list it once, as the expected "errors" text
        // further down shows.
        model.GetLog().LogError(L"first error");
        model.GetLog().LogError(L"an ]]> inside");
        model.GetLog().LogWarning(L"a warning");
        if (name == "finished") {
            // Run gives 0 for a run that reaches its finish time and 1 for one that is stopped, as
            // in the breakpoint case below.
            EXPECT_EQ(decay.host.Run(), 0);
        } else if (name == "stopped on request") {
            decay.host.Start();
            // The run goes on beside the test thread, so the stop waits until the state is running
            // and is sure to meet a run under way.
            ASSERT_TRUE(decay.WaitForState(kRunRunning));
            EXPECT_EQ(StopSimulation(decay.host.Index()), 1);
            EXPECT_EQ(decay.host.WaitForRunEnd(), 1);
        } else {
            // The breakpoint has to be in place before the run, because it fires at the very first
            // check.
            model.BreakPoints().AddBreakPoint(FiresAtOnce(model));
            EXPECT_EQ(decay.host.Run(), 1) << "stopped";
        }
        EXPECT_EQ(decay.host.RunState(), name == "finished" ? kRunFinished : kRunStopped);
        // Ends the keeping before the response is written. The texts kept so far remain and are
        // what the response lists.
        model.GetLog().SetKeepRunMessages(0);
        MyString text;
        EXPECT_EQ(model.Scripting().WriteRunResponse(text), c.expected);
        // Copied into a string of its own, since the MyString ends with this pass of the loop and
        // Python reads the texts only after all cases.
        texts.emplace_back(text.Text());
    }
    const std::vector<std::string> lines = PythonLoads(texts);
    // Fatal, because the loop and the check after it index both lists by the same position.
    ASSERT_EQ(lines.size(), texts.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const std::string& line = lines[i];
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(line.rfind("response [{", 0), 0u) << line;
        EXPECT_NE(line.find("\"result\": " + std::to_string(cases[i].expected)), std::string::npos) << line;
        EXPECT_NE(line.find("\"errors\": [\"first error\", \"an ]]> inside\"]"), std::string::npos) << line;
        EXPECT_NE(line.find("\"warnings\": [\"a warning\"]"), std::string::npos) << line;
        // The figures differ from run to run, so only the key and the start of its value are
        // compared.
        EXPECT_NE(line.find("{\"key\": \"Number of Model Calculations\", \"value\": \""), std::string::npos);
        EXPECT_NE(line.find("{\"key\": \"Total simulation time\", \"value\": \""), std::string::npos);
    }
    // Only the finished run has a point count known beforehand; the stopped ones end wherever the
    // stop met them.
    EXPECT_NE(lines[0].find("{\"key\": \"Number of Output Points\", \"value\": \"101\"}"), std::string::npos)
        << lines[0];
}

// ---- The run result in a response struct ----

class RunResult : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the tests can use the model
    // and the specification unchecked.
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        ASSERT_TRUE(specification.LoadFromFile(wxString(platform::Utf8ToWide(Fixture("run_result.xrl")).c_str())));
        model = GetModelFromIndex(host.Index());
        model->GetLog().SetKeepRunMessages(1);
    }
    // Which members a response has comes from the method's specification, so a test picks its
    // response shape by method name. A name missing from the file gives null.
    std::unique_ptr<xrlMethodResponse> Response(const wchar_t* method) {
        xrlMethodSpecification* spec = specification.GetMethodSpecification(wxString(method));
        return spec ? std::make_unique<xrlMethodResponse>(spec->GetMethodResponseSpecification()) : nullptr;
    }
    static std::vector<std::wstring> Strings(xrlArray* array) {
        std::vector<std::wstring> texts;
        for (int i = 0; array && i < array->GetSize(); ++i) {
            // A null entry becomes a visible "(null)", since building a wstring from a null
            // pointer is undefined. A null array gives an empty list.
            const wchar_t* text = array->GetStringPtr(i);
            texts.emplace_back(text ? text : L"(null)");
        }
        return texts;
    }

    // Members are destroyed in reverse order, so the model holder lets go before the host whose
    // model it holds.
    host::HostModel host{L"result"};
    ModelHolder model;
    xrlSpecification specification;
};

TEST_F(RunResult, KeptTextsFillTheResponseAndAnErrorMakesTheResultFalse) {
    auto response = Response(L"test.generate");
    ASSERT_TRUE(response);
    model->Scripting().FillRunResult(response.get());
    // Starts as the opposite of the expected value, so a call that left it alone would fail the
    // check.
    bool result = false;
    ASSERT_TRUE(response->GetStructPtr()->GetBoolean(wxString(L"result"), &result));
    EXPECT_TRUE(result) << "nothing kept";

    model->GetLog().LogWarning(L"w");
    model->GetLog().LogError(L"x");
    model->GetLog().LogError(L"x");
    model->GetLog().LogError(L"y");
    // A new response, so the arrays show this fill alone. From the kept w, x, x, y it must give
    // the warnings {w} and the errors {x, y}.
    response = Response(L"test.generate");
    model->Scripting().FillRunResult(response.get());
    xrlStruct* members = response->GetStructPtr();
    ASSERT_TRUE(members->GetBoolean(wxString(L"result"), &result));
    EXPECT_FALSE(result);
    EXPECT_EQ(Strings(members->GetArrayPtr(wxString(L"warnings"))), (std::vector<std::wstring>{L"w"}));
    EXPECT_EQ(Strings(members->GetArrayPtr(wxString(L"errors"))), (std::vector<std::wstring>{L"x", L"y"}))
        << "a repeated text is kept once";
}

TEST_F(RunResult, AResponseLackingAPartIsFilledUpToIt) {
    model->GetLog().LogWarning(L"w");
    model->GetLog().LogError(L"e");
    // No "warnings": the result only; the errors stay out too.
    auto response = Response(L"test.resultOnly");
    ASSERT_TRUE(response);
    model->Scripting().FillRunResult(response.get());
    // Starts as true, so the false below has to come from the response; the kept "e" is what makes
    // it false.
    bool result = true;
    ASSERT_TRUE(response->GetStructPtr()->GetBoolean(wxString(L"result"), &result));
    EXPECT_FALSE(result);
    // This response does have an "errors" array, and it stays empty although "e" is kept: filling
    // stops at the missing "warnings", which comes before it.
    EXPECT_EQ(response->GetStructPtr()->GetArrayPtr(wxString(L"errors"))->GetSize(), 0);
    // No struct at all, or no response.
    auto count = Response(L"test.count");
    ASSERT_TRUE(count);
    // Nothing is compared for these two calls; the test passes if they return.
    model->Scripting().FillRunResult(count.get());
    model->Scripting().FillRunResult(nullptr);
}

// ---- Requests to the host ----

class HostRequests : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
    }
    host::HostModel host{L"requests"};
    ModelHolder model;
};

TEST_F(HostRequests, EveryRequestSendsItsTextWhichPythonReads) {
    // Records the requests in the order they are made. With no answer scripted, the calls checked
    // below still succeed.
    host::ScriptedHostCallback callback;
    wchar_t reply[kHostReplyCapacity];
    EXPECT_EQ(model->Scripting().SetScriptMode(true, false), 1);
    // Its result is left unchecked, as no reply struct is scripted here; only the text it sends
    // matters.
    model->Scripting().GetScriptMode();
    EXPECT_EQ(model->Scripting().AskHostToStartSimulation(), 1);
    EXPECT_EQ(model->Scripting().AskHostIsSimulating(reply, kHostReplyCapacity), 1);
    EXPECT_EQ(model->Scripting().AskHostToStopSimulation(), 1);
    const std::vector<host::ScriptedHostCallback::Request> requests = callback.Requests();
    // In the order of the calls above, because request and fixture are paired by position.
    const char* const fixtures[] = {"SetScriptMode_1_0.xml", "GetScriptMode.xml", "StartSimulation.xml",
                                    "IsSimulating.xml", "StopSimulation.xml"};
    ASSERT_EQ(requests.size(), 5u);
    std::vector<std::wstring> texts;
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(fixtures[i]);
        EXPECT_EQ(requests[i].text, ReadFixture(std::string("host_requests/") + fixtures[i]));
        EXPECT_EQ(requests[i].modelIndex, host.Index());
        // Four of the five calls take no buffer from the caller, yet the host is told the same
        // reply capacity for each.
        EXPECT_EQ(requests[i].capacity, kHostReplyCapacity);
        texts.push_back(requests[i].text);
    }
    // The pair true, false given to SetScriptMode arrives as "set" and "setUI"; the other four
    // requests carry no parameters.
    const std::vector<std::string> expected = {"qorm.SetScriptMode [{\"set\": true, \"setUI\": false}]",
                                               "qorm.GetScriptMode []", "qorm.StartSimulation []",
                                               "qorm.IsSimulating []", "qorm.StopSimulation []"};
    EXPECT_EQ(PythonLoads(texts), expected);
}

TEST_F(HostRequests, OnlyAnAnswerOfOneWithAnEndedReplySucceeds) {
    struct Case {
        const char* name;
        int answer;
        bool unterminated;
        int succeeds;   // SetScriptMode, start and stop
        int simulating; // AskHostIsSimulating
    };
    // The commands turn the host's answer into success only when it is exactly 1, while
    // AskHostIsSimulating hands it on, so 2 gives 0 in one column and 2 in the other. A reply
    // without its terminating null counts as failed for both, even with the answer 1.
    const Case cases[] = {
        {"one", 1, false, 1, 1},
        {"two", 2, false, 0, 2},
        {"zero", 0, false, 0, 0},
        {"one without an end", 1, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that no scripted answer carries over.
        host::ScriptedHostCallback callback;
        for (const wchar_t* method : {L"qorm.SetScriptMode", L"qorm.StartSimulation", L"qorm.IsSimulating",
                                      L"qorm.StopSimulation"}) {
            if (c.unterminated)
                callback.AnswerUnterminated(method, c.answer);
            else
                callback.Answer(method, c.answer, L"<methodResponse><params></params></methodResponse>");
        }
        // The model is shared by the cases, so the flag carries over, and asking for its opposite
        // makes a wrong change visible. Starting from 0, the case "one" turns it to 1; "two" then
        // asks for 0, fails, and must leave it at 1.
        const unsigned char before = model->Scripting().IsInScriptMode();
        EXPECT_EQ(model->Scripting().SetScriptMode(!before, true), c.succeeds);
        EXPECT_EQ(model->Scripting().IsInScriptMode(), c.succeeds ? !before : before) << "the flag follows a success only";
        EXPECT_EQ(model->Scripting().AskHostToStartSimulation(), c.succeeds);
        EXPECT_EQ(model->Scripting().AskHostToStopSimulation(), c.succeeds);
        // The scripted reply is 50 characters long and fits with its terminating null.
        wchar_t reply[64];
        EXPECT_EQ(model->Scripting().AskHostIsSimulating(reply, 64), c.simulating);
        if (c.unterminated) {
            EXPECT_EQ(reply[0], L'\0') << "nothing of an unended reply is left";
        } else {
            // The reply text reaches the caller whatever the answer was, for the cases "two" and
            // "zero" as well.
            EXPECT_EQ(std::wstring(reply), L"<methodResponse><params></params></methodResponse>");
        }
    }
}

TEST_F(HostRequests, WithoutACallbackNothingIsSentAndEveryRequestFails) {
    // Hands back the callback that was set, to be restored at the end. The checks in between are
    // EXPECTs, which do not leave the function, so a failing one cannot skip that.
    void* previous = SetXMLRPCBlock(nullptr);
    const unsigned char before = model->Scripting().IsInScriptMode();
    EXPECT_EQ(model->Scripting().SetScriptMode(true, true), 0);
    EXPECT_EQ(model->Scripting().IsInScriptMode(), before);
    // The same 0 as for a host that is not in script mode; the return value alone does not tell
    // the two apart.
    EXPECT_EQ(model->Scripting().GetScriptMode(), 0);
    EXPECT_EQ(model->Scripting().AskHostToStartSimulation(), 0);
    EXPECT_EQ(model->Scripting().AskHostToStopSimulation(), 0);
    wchar_t reply[16] = L"untouched";
    EXPECT_EQ(model->Scripting().AskHostIsSimulating(reply, 16), 0);
    SetXMLRPCBlock(previous);
}

TEST_F(HostRequests, TheScriptModeIsReadFromTheRepliesStruct) {
    const std::wstring head = L"<?xml version=\"1.0\"?><methodResponse><params><param><value>";
    const std::wstring tail = L"</value></param></params></methodResponse>";
    struct Case {
        const char* name;
        int answer;
        std::wstring reply;
        int expected;
    };
    // A 1 needs everything at once: the answer 1, a reply that parses, a struct as its value, and
    // a boolean inScriptMode that is true. The last case has a perfect reply and still gives 0,
    // because the answer was 2.
    const Case cases[] = {
        {"on", 1, head + L"<struct><member><name>inScriptMode</name><value><boolean>1</boolean></value></member></struct>" + tail, 1},
        {"off", 1, head + L"<struct><member><name>inScriptMode</name><value><boolean>0</boolean></value></member></struct>" + tail, 0},
        {"without the member", 1, head + L"<struct><member><name>other</name><value><boolean>1</boolean></value></member></struct>" + tail, 0},
        {"not a struct", 1, head + L"<boolean>1</boolean>" + tail, 0},
        {"a fault", 1,
         L"<methodResponse><fault><value><struct><member><name>faultCode</name><value><int>1000</int></value></member>"
         L"<member><name>faultString</name><value><string>no</string></value></member></struct></value></fault>"
         L"</methodResponse>",
         0},
        {"not XML", 1, L"<methodResponse><params>", 0},
        {"answered 2", 2, head + L"<struct><member><name>inScriptMode</name><value><boolean>1</boolean></value></member></struct>" + tail, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::ScriptedHostCallback callback;
        callback.Answer(L"qorm.GetScriptMode", c.answer, c.reply);
        const unsigned char before = model->Scripting().IsInScriptMode();
        EXPECT_EQ(model->Scripting().GetScriptMode(), c.expected);
        EXPECT_EQ(model->Scripting().IsInScriptMode(), before) << "reading the host's mode changes no flag";
    }
}

// ---- Settings by name ----

class ScriptSettings : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(decay.ok);
        // Known values for the tests to read back; both are set before any test body runs.
        decay.model().SetModelName(MyString(L"decay model"));
        decay.model().SetModelFileName(MyString(L"/models/decay.vmx"));
    }
    // Sets (or with an empty value reads) one setting; its result and value.
    std::pair<int, std::wstring> Set(Model& model, const wchar_t* name, const wchar_t* value) {
        // Goes in as the new value and comes back as the result, since SetSetting works on it in
        // place. An empty text asks for the current value, so this call cannot set a setting to
        // empty.
        MyString text(value);
        const int result = model.SetSetting(MyString(name), text);
        return {result, text.Text()};
    }
    host::DecayModel decay{0.5, 1.0};
};

TEST_F(ScriptSettings, TheGroupHoldsTheModelsSettingsThenTheSimulators) {
    ToolSettings root(nullptr, L"root");
    ASSERT_EQ(decay.model().QuerySettings(&root), 1);
    ASSERT_EQ(root.GetChildren().GetCount(), 1);
    ToolSettings* group = root.GetChildren()[0];
    EXPECT_STREQ(group->GetName().Text(), L"simulator");
    std::vector<std::wstring> names;
    for (int i = 0; i < group->GetSettings().GetCount(); ++i) names.emplace_back(group->GetSettings()[i]->name.Text());
    // Fatal, since the range below takes five names from the front.
    ASSERT_GE(names.size(), 9u);
    // The first four are the model's own, the same four that a model without a simulator lists.
    // "integrationmethod" is where the simulator's begin.
    const std::vector<std::wstring> first(names.begin(), names.begin() + 5);
    EXPECT_EQ(first, (std::vector<std::wstring>{L"modelname", L"modelfilename", L"modelexperimentname", L"fastmode",
                                                L"integrationmethod"}));
    EXPECT_STREQ(group->GetSettings()[0]->value.Text(), L"decay model");
    EXPECT_STREQ(group->GetSettings()[1]->value.Text(), L"/models/decay.vmx");
    EXPECT_STREQ(group->GetSettings()[3]->value.Text(), L"false");
    EXPECT_STREQ(group->GetSettings()[3]->type.Text(), L"boolean");
    // The rest of the simulator's settings are looked for anywhere in the list, so their order is
    // left open.
    for (const wchar_t* run : {L"starttime", L"finishtime"})
        EXPECT_NE(std::find(names.begin(), names.end(), std::wstring(run)), names.end()) << run;
    // The method appears twice under one name: as a setting in the list and as a child group of
    // its own.
    ASSERT_EQ(group->GetChildren().GetCount(), 1);
    EXPECT_STREQ(group->GetChildren()[0]->GetName().Text(), L"integrationmethod");
}

TEST_F(ScriptSettings, SettingsRoundTripByDottedName) {
    Model& model = decay.model();
    struct Case {
        const wchar_t* name;
        const wchar_t* value;
        int result;
        // After setting, this is the text as it was passed in; after reading, it is the value as
        // the model writes it.
        const wchar_t* after;  // the value text afterwards
    };
    // The order matters, as each row works on what the earlier ones left. The part before the dot
    // may be any word, but without a dot, or with nothing after it, the name is refused. For
    // fastmode "TRUE" and "1" read back as "true", while "yes" is accepted with 1 and reads back
    // as "false".
    const Case cases[] = {
        {L"any.modelname", L"", 1, L"decay model"},
        {L"simulator.modelname", L"renamed", 1, L"renamed"},
        {L"simulator.modelname", L"", 1, L"renamed"},
        {L"simulator.modelexperimentname", L"/x/e.vmx", 1, L"/x/e.vmx"},
        {L"simulator.modelexperimentname", L"", 1, L"/x/e.vmx"},
        {L"simulator.fastmode", L"TRUE", 1, L"TRUE"},
        {L"simulator.fastmode", L"", 1, L"true"},
        {L"simulator.fastmode", L"yes", 1, L"yes"},
        {L"simulator.fastmode", L"", 1, L"false"},
        {L"simulator.fastmode", L"1", 1, L"1"},
        {L"simulator.fastmode", L"", 1, L"true"},
        {L"simulator.fastmode", L"false", 1, L"false"},
        {L"fastmode", L"TRUE", 0, L"TRUE"},
        {L"simulator.", L"", 0, L""},
        {L"simulator.finishtime", L"2.5", 1, L"2.5"},
        {L"simulator.finishtime", L"", 1, L"2.5"},
        {L"simulator.nosuchsetting", L"1", 0, L"1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + wcslen(c.name)) << " = "
                                        << std::string(c.value, c.value + wcslen(c.value)));
        const auto [result, after] = Set(model, c.name, c.value);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(after, c.after);
    }
    // The last checks go round the settings: the name and experiment file come from the model
    // itself, the finish time from the engine.
    EXPECT_STREQ(model.GetModelName().Text(), L"renamed");
    MyString experiment;
    EXPECT_EQ(model.GetExperimentFileName(experiment), 1);
    EXPECT_STREQ(experiment.Text(), L"/x/e.vmx");
    EXPECT_NEAR(GetFinishTime(decay.host.Simulator().Index()), 2.5, 1e-12);
}

TEST_F(ScriptSettings, FastModeIsRefusedWhileTheModelIsBusy) {
    Model& model = decay.model();
    {
        // The lock is held until the closing brace, so the setting below meets a busy model.
        RunHoldingTheLock run;
        EXPECT_EQ(Set(model, L"simulator.fastmode", L"true").first, 0);
    }
    // Shows that the refused call changed nothing. The same call then succeeds, so the lock alone
    // was the reason.
    EXPECT_EQ(Set(model, L"simulator.fastmode", L"").second, L"false");
    EXPECT_EQ(Set(model, L"simulator.fastmode", L"true").first, 1);
    EXPECT_EQ(Set(model, L"simulator.fastmode", L"").second, L"true");
}

TEST(ScriptSettingsWithoutSimulator, ModelSettingsOnlyAndUnknownNamesAccepted) {
    // Made directly instead of through a HostModel, which leaves it without a simulator; the index
    // must then be cleared by hand at the end.
    const int index = CreateModel(L"bare");
    ASSERT_GE(index, 0);
    {
        // The inner block ends the holder before ClearModel is called on its index.
        ModelHolder model = GetModelFromIndex(index);
        ToolSettings root(nullptr, L"root");
        ASSERT_EQ(model->QuerySettings(&root), 1);
        // The three names and fastmode; the simulator's settings do not follow.
        EXPECT_EQ(root.GetChildren()[0]->GetSettings().GetCount(), 4);
        MyString value(L"3");
        EXPECT_EQ(model->SetSetting(MyString(L"simulator.finishtime"), value), 1) << "nothing to refuse it";
        MyString name;
        EXPECT_EQ(model->GetModelFileName(name), 0) << "empty";
    }
    ClearModel(index);
}

}  // namespace

TEST(LoggedVariables, AVariableThatGoesIsReadNoMore) {
    // A data import adds the variable "u in", which a client logs and
    // monitors. Clearing the data settings deletes it: the next run records
    // nothing of it (an entry without its variable), and the monitor keeps
    // the last value it read.
    host::DecayModel decay(0.5, 1.0);
    ASSERT_TRUE(decay.ok);
    Model& model = decay.model();
    ASSERT_EQ(model.GetExportData()->AddImportVariable(MyString(L"u in")), 1);
    MyString error;
    ASSERT_EQ(model.Scripting().SetLogVariables(MyString(L""), {MyString(L"u in")}, 1, error), 1) << error.Text();
    ASSERT_EQ(model.Scripting().SetMonitorVariables({MyString(L"u in")}, 0, error), 1) << error.Text();
    // Counts the samples of the first logged variable, asking with an empty name list for whatever
    // is logged. It gives 0 if nothing is.
    auto logged = [&] {
        std::vector<MyString> names;
        std::vector<std::vector<double>> values;
        MyString text;
        model.Scripting().GetLoggedVariables().GetValues({}, names, values, text);
        return values.empty() ? size_t{0} : values[0].size();
    };
    ASSERT_EQ(decay.host.Run(), 0);
    // One sample for each output point of a finished run, the same 101 that the run response
    // reports.
    ASSERT_EQ(logged(), 101u);
    model.GetExportData()->Clear();
    // Makes sure that the variable is really gone; otherwise the second run would prove nothing.
    ASSERT_EQ(model.Variables().FindVariable(MyString(L"u in"), nullptr, nullptr, 1), nullptr);
    ASSERT_EQ(decay.host.Run(), 0);
    // The entry without a variable must not cut the run short: it still reaches its finish time.
    EXPECT_NEAR(decay.Time(), 1.0, 1e-9);
    EXPECT_EQ(logged(), 101u) << "nothing taken from the deleted variable";
    std::vector<MyString> names;
    std::vector<double> values;
    model.Scripting().GetMonitoredVariables().GetValues(names, values);
    // The monitor keeps its entry after the variable is deleted. Its value is 0.0 because no data
    // was ever imported into "u in".
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], 0.0);
}
