// The scripting methods of settings, the window size, linearisation,
// implementations and memory use, called in process against a scripted
// host.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/HostModel.h"
#include "host/ScriptedHostCallback.h"
#include "scripting/XMLRPCServer.h"
#include "scripting/XRLveltraLibrary.h"
#include "testing/TempDir.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlStruct.h"
#include "ScriptingCalls.h"
#include "testing/scripting/ServerSettings.h"

namespace {

using namespace scripting_calls;

// Matches may overlap, because the search resumes one character after the last hit rather than
// behind it. The tags counted here cannot overlap themselves, so the count is the number of
// members.
size_t Count(const std::wstring& text, const std::wstring& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Both texts go into the XML as they stand, so a caller must escape markup characters itself.
// Numbers travel as strings too: a start time of 0.25 is sent as <string>0.25</string>.
std::wstring Setting(const std::wstring& key, const std::wstring& value) {
    return L"<value>" + Struct(Member(L"key", L"<string>" + key + L"</string>") +
                               Member(L"value", L"<string>" + value + L"</string>")) +
           L"</value>";
}
// The texts are not escaped here either. The escaping test relies on that and passes entities in
// by hand.
std::wstring Implementation(const std::wstring& name, const std::wstring& implementation) {
    return L"<value>" + Struct(Member(L"name", L"<string>" + name + L"</string>") +
                               Member(L"implementation", L"<string>" + implementation + L"</string>")) +
           L"</value>";
}

// A figure of /proc/self/status or /proc/meminfo in mebibytes.
double ProcFigure(const char* file, const std::string& name) {
    // A file that cannot be opened yields no lines, so it ends in the same -1 as a name that is
    // not listed.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // The search is pinned to position 0 and includes the colon, so neither a name in the
        // middle of a line nor a longer name with the same beginning is taken.
        if (line.rfind(name + ":", 0) != 0) continue;
        std::istringstream fields(line.substr(name.size() + 1));
        double kilobytes = 0.0;
        fields >> kilobytes;
        // Both files give their figures in units of 1024 bytes: a line "VmRSS: 20480 kB" returns
        // 20.0.
        return kilobytes / 1024.0;
    }
    return -1.0;
}

// Finds only a member whose value is written directly as a double; a missing member or one of
// another type gives -1. The number needs no cutting at its end, since stod stops at the "<" of
// the closing tag.
double DoubleMember(const std::wstring& response, const std::wstring& name) {
    const std::wstring before = L"<name>" + name + L"</name><value><double>";
    const size_t at = response.find(before);
    if (at == std::wstring::npos) return -1.0;
    return std::stod(response.substr(at + before.size()));
}

// Each test gets its own model, server and scripted host. TearDown runs before the members are
// destroyed, so the server has stopped by the time the host, the settings and the model go.
class SettingsMethods : public ::testing::Test {
protected:
    void SetUp() override {
        // The model first: a model without scripting settings stops the server.
        ASSERT_TRUE(model.Valid());
        settings = ScriptingServerSettings(home, false);
        StartXMLRPCServer(&settings);
        ASSERT_EQ(RegisterScriptingLibrary(), 1);
        // Methods that work on a model take the one whose index is stored here; -1 stands for no
        // active model.
        ActiveModelId().store(model.Index());
        // These are the answers of a willing host. A test that needs a refusal calls Answer again
        // for the same method, which replaces the one given here.
        for (const wchar_t* method : {L"qorm.Process", L"qorm.SetImplementation", L"qorm.SetWindowSize"})
            host.Answer(method, 1, kHostTrue);
    }
    // The active model is state of the whole process, not of the fixture, so it is reset to keep
    // the next test from starting with the index of a model that is gone.
    void TearDown() override {
        StopXMLRPCServer();
        ActiveModelId().store(-1);
    }
    // Returns copies in the order the host received them, so they stay usable after ClearRequests.
    // The result is empty when the method was not sent, so check its size before taking element 0.
    std::vector<host::ScriptedHostCallback::Request> Sent(const std::wstring& method) const {
        std::vector<host::ScriptedHostCallback::Request> found;
        for (const auto& request : host.Requests())
            if (request.methodName == method) found.push_back(request);
        return found;
    }

    // Declared first and therefore destroyed last, after everything that may still refer to it.
    host::HostModel model{L"settings"};
    testing_support::TempDir home;
    xrlStruct settings;
    host::ScriptedHostCallback host;
};

}  // namespace

TEST_F(SettingsMethods, SettingsAreListedAndChangedByTheirKeys) {
    // An empty list of keys asks for all settings, not for none.
    const std::wstring all = Call(L"qorm.querySettings", Struct(Member(L"keys", Array(L""))));
    for (const wchar_t* key : {L"model.simulator.modelname", L"model.simulator.fastmode", L"model.simulator.starttime",
                               L"model.simulator.finishtime", L"model.simulator.integrationmethod"}) {
        EXPECT_TRUE(Has(all, std::wstring(L"<string>") + key + L"</string>")) << key;
    }
    // The expected part runs from the key straight into its value, so "0.0" has to belong to
    // lowerbound and not to some other setting.
    EXPECT_TRUE(Has(all, L"<name>key</name><value><string>lowerbound</string></value></member><member><name>value"
                         L"</name><value><string>0.0</string>"));
    // A call without keys lists them all too.
    EXPECT_EQ(Count(Call(L"qorm.querySettings", Struct(L"")), L"<name>key</name>"), Count(all, L"<name>key</name>"));
    // One shape serves both tables below: the parameter sent and a part that the reply must
    // contain.
    struct Case {
        std::wstring params;
        std::wstring expected;
    };
    // Keys are compared with their case. The same key with a capital M is answered with an empty
    // array and not with a fault.
    const Case cases[] = {
        {Struct(Member(L"keys", Array(StringValue(L"model.simulator.starttime")))), L"<string>model.simulator.starttime"},
        {Struct(Member(L"keys", Array(StringValue(L"Model.simulator.starttime")))), L"<array><data></data></array>"},
    };
    for (const Case& c : cases) {
        const std::wstring reply = Call(L"qorm.querySettings", c.params);
        EXPECT_TRUE(Has(reply, c.expected)) << reply;
        // Zero type members fit the unknown key and one fits the known key; more would mean that
        // asking for one key had returned others as well.
        EXPECT_LE(Count(reply, L"<name>type</name>"), 1u);
    }

    // A change, then the host is told.
    host.ClearRequests();
    EXPECT_TRUE(Has(Call(L"qorm.setSettings", Struct(Member(L"settings", Array(Setting(L"model.simulator.starttime", L"0.25"))))),
                    kTrue));
    // One change sends one notice. The requests were cleared just before, so nothing from earlier
    // calls is counted.
    EXPECT_EQ(Sent(L"qorm.UpdateUIState").size(), 1u);
    // Reading the value back through the other method shows that it reached the model, and not
    // just that the call was accepted.
    EXPECT_TRUE(Has(Call(L"qorm.querySettings", Struct(Member(L"keys", Array(StringValue(L"model.simulator.starttime"))))),
                    L"<string>0.25</string>"));
    // The calls run in order on the same model. The first answers true without effect, the others
    // must fault, and the values 9, 3 and abc would show in the start time if one of them got
    // through.
    const Case changes[] = {
        // Keys without "model" in front change nothing.
        {Struct(Member(L"settings", Array(Setting(L"other.simulator.starttime", L"9") + Setting(L"model", L"9")))), kTrue},
        {Struct(Member(L"settings", Array(Setting(L"model.starttime", L"3")))),
         Fault(L"Internal error: Could not set setting: 3")},
        {Struct(Member(L"settings", Array(Setting(L"model.simulator.eventdelta", L"-1")))),
         Fault(L"Internal error: Could not set setting: -1")},
        // A value in which no number can be read is refused, not taken as
        // set.
        {Struct(Member(L"settings", Array(Setting(L"model.simulator.starttime", L"abc")))),
         Fault(L"Internal error: Could not set setting: abc")},
        {Struct(Member(L"settings", Array(L"<value><struct></struct></value>"))), Fault(L"Internal error: no key in struct")},
    };
    for (const Case& c : changes) {
        const std::wstring reply = Call(L"qorm.setSettings", c.params);
        // The cast to narrow characters is only for the failure message and is enough because the
        // parameters are plain ASCII.
        EXPECT_TRUE(Has(reply, c.expected)) << std::string(c.params.begin(), c.params.end());
    }
    // Still 0.25 from the change above, so none of the calls in the table touched the start time.
    EXPECT_TRUE(Has(Call(L"qorm.querySettings", Struct(Member(L"keys", Array(StringValue(L"model.simulator.starttime"))))),
                    L"<string>0.25</string>"));
    // The host that answers 2 is a failure, though the settings were applied.
    host.Answer(L"qorm.UpdateUIState", 2);
    EXPECT_TRUE(Has(Call(L"qorm.setSettings", Struct(Member(L"settings", Array(Setting(L"model.simulator.starttime", L"0.5"))))),
                    Fault(L"Internal error: Cannot set return value.")));
    // A script that gets this fault must not assume the old value: 0.5 has replaced 0.25 and
    // nothing is rolled back.
    EXPECT_TRUE(Has(Call(L"qorm.querySettings", Struct(Member(L"keys", Array(StringValue(L"model.simulator.starttime"))))),
                    L"<string>0.5</string>"));
}

// The sizes sent are 1 to 4 and those returned 5 to 8, so a value left over from the first call
// cannot pass for the host's answer.
TEST_F(SettingsMethods, WindowSizesAndLinearisationGoToTheHost) {
    const std::wstring size = Struct(Member(L"left", L"<int>1</int>") + Member(L"top", L"<int>2</int>") +
                                     Member(L"right", L"<int>3</int>") + Member(L"bottom", L"<int>4</int>"));
    EXPECT_TRUE(Has(Call(L"qorm.util.setWindowSize", size), kTrue));
    ASSERT_EQ(Sent(L"qorm.SetWindowSize").size(), 1u);
    // The request to the host is laid out over lines with tabs and spaces, and this part includes
    // that layout. A change in how requests are indented breaks it without any change in meaning.
    EXPECT_TRUE(Has(Sent(L"qorm.SetWindowSize")[0].text, L"<name>bottom</name>\n\t\t  <value><int>4</int>"));
    host.Answer(L"qorm.GetWindowSize", 1,
                L"<methodResponse><params><param><value>" +
                    Struct(Member(L"left", L"<int>5</int>") + Member(L"top", L"<int>6</int>") +
                           Member(L"right", L"<int>7</int>") + Member(L"bottom", L"<int>8</int>")) +
                    L"</value></param></params></methodResponse>");
    EXPECT_TRUE(Has(Call(L"qorm.util.getWindowSize"), L"<name>bottom</name><value><int>8</int>"));
    // A callback result of 0 means the host failed, and the script then gets a fault instead of a
    // window size.
    host.Answer(L"qorm.GetWindowSize", 0);
    EXPECT_TRUE(Has(Call(L"qorm.util.getWindowSize"), Fault(L"Error getting the window size (getWindowSize)")));

    // The whole call goes to the host; its answer is the method's.
    host.Answer(L"qorm.model.linearizeModel", 1,
                L"<methodResponse><params><param><value>" +
                    Struct(Member(L"A", L"<array><data><value><double>-2</double></value></data></array>")) +
                    L"</value></param></params></methodResponse>");
    const std::wstring linear =
        Call(L"qorm.model.linearizeModel", Struct(Member(L"u", Array(StringValue(L"plant.u"))) +
                                                  Member(L"y", Array(StringValue(L"plant.y")))));
    // The matrix entry -2 occurs only in the host's answer, so finding it here shows that the
    // answer was passed on.
    EXPECT_TRUE(Has(linear, L"<double>-2</double>")) << std::string(linear.begin(), linear.end());
    ASSERT_EQ(Sent(L"qorm.model.linearizeModel").size(), 1u);
    EXPECT_TRUE(Has(Sent(L"qorm.model.linearizeModel")[0].text, L"plant.u"));
    // The request carries the index of the active model, which tells the host which model to
    // linearise.
    EXPECT_EQ(Sent(L"qorm.model.linearizeModel")[0].modelIndex, model.Index());
    // The callback reports success but its text cannot be parsed. That has a fault of its own,
    // apart from the one for a refused call.
    host.Answer(L"qorm.model.linearizeModel", 1, L"not XML");
    EXPECT_TRUE(Has(Call(L"qorm.model.linearizeModel", Struct(Member(L"u", Array(StringValue(L"plant.u"))))),
                    Fault(L"Could not process XML return string from host")));
}

// Scripts separate the parts of a name with dots and the host with backslashes. The methods
// translate in both directions, and the tests follow a name each way.
TEST_F(SettingsMethods, ImplementationsGoToTheHostEscapedWithBackslashes) {
    host.Answer(L"qorm.QueryImplementations", 1,
                L"<methodResponse><params><param><value><array><data><value>" +
                    Struct(Member(L"name", L"<string>plant\\motor</string>") +
                           Member(L"implementations", Array(StringValue(L"ideal") + StringValue(L"real"))) +
                           Member(L"implementation", L"<string>ideal</string>")) +
                    L"</value></data></array></value></param></params></methodResponse>");
    // The host wrote plant\motor, with the single backslash that the doubled one in the source
    // stands for.
    EXPECT_TRUE(Has(Call(L"qorm.model.queryImplementations"), L"<string>plant.motor</string>"));

    // An empty list only processes the model.
    host.ClearRequests();
    EXPECT_TRUE(Has(Call(L"qorm.model.setImplementations", Array(L"")), kTrue));
    EXPECT_TRUE(Sent(L"qorm.SetImplementation").empty());
    EXPECT_EQ(Sent(L"qorm.Process").size(), 1u);

    // Recorded requests add up over the test, so they are cleared before each step that counts
    // them.
    host.ClearRequests();
    // The value reads a</string> once the call is parsed. It has to be escaped again on its way to
    // the host, or its closing tag would end the string element early.
    EXPECT_TRUE(Has(Call(L"qorm.model.setImplementations", Array(Implementation(L"plant.motor", L"a&lt;/string&gt;"))), kTrue));
    ASSERT_EQ(Sent(L"qorm.SetImplementation").size(), 1u);
    const std::wstring sent = Sent(L"qorm.SetImplementation")[0].text;
    EXPECT_TRUE(Has(sent, L"<value><string>plant\\motor</string></value>")) << sent;
    EXPECT_TRUE(Has(sent, L"<value><string>a&lt;/string&gt;</string></value>")) << sent;

    // Without processModel the model is not processed.
    host.ClearRequests();
    // This method takes a struct instead of a bare array, which leaves room for the processModel
    // flag beside the list.
    EXPECT_TRUE(Has(Call(L"qorm.model.changeImplementations",
                         Struct(Member(L"implementations", Array(Implementation(L"plant.motor", L"real"))) +
                                Member(L"processModel", L"<boolean>0</boolean>"))),
                    kTrue));
    EXPECT_EQ(Sent(L"qorm.SetImplementation").size(), 1u);
    EXPECT_TRUE(Sent(L"qorm.Process").empty());

    // The refusal stays in force for the rest of the test. The fault shows the name in the host's
    // spelling, with its quotation marks escaped for XML.
    host.Answer(L"qorm.SetImplementation", 0);
    EXPECT_TRUE(Has(Call(L"qorm.model.setImplementations", Array(Implementation(L"plant.motor", L"real"))),
                    Fault(L"Internal error: Set implementation for model &quot;plant\\motor&quot; and implemention "
                          L"&quot;real&quot; did not succeed")));
    // The missing name is what gets reported, although the host would refuse the implementation as
    // well.
    EXPECT_TRUE(Has(Call(L"qorm.model.setImplementations", Array(L"<value>" + Struct(Member(L"implementation", L"<string>x</string>")) + L"</value>")),
                    Fault(L"Internal error: No model name given.")));

    // getImplementations forwards the call for the host's first model.
    host.ClearRequests();
    host.Answer(L"qorm.model.getImplementations", 1, kHostTrue);
    Call(L"qorm.model.getImplementations", Struct(Member(L"name", L"<string>plant.motor</string>")));
    ASSERT_EQ(Sent(L"qorm.model.getImplementations").size(), 1u);
    // The index sent is 0 whatever the active model is, unlike linearizeModel, which sends the
    // model's own index.
    EXPECT_EQ(Sent(L"qorm.model.getImplementations")[0].modelIndex, 0);
    // The name keeps its dot here, because the call is passed on as the script wrote it instead of
    // being rebuilt for the host.
    EXPECT_TRUE(Has(Sent(L"qorm.model.getImplementations")[0].text, L"plant.motor"));
}

TEST_F(SettingsMethods, MemoryFiguresAgreeWithTheSystemsOwn) {
    // The reply is taken first and the system's figures are read afterwards. They are a moment
    // apart, so the comparisons below need a tolerance.
    const std::wstring reply = Call(L"qorm.util.getMemoryUsage");
    EXPECT_TRUE(Has(reply, L"<name>success</name><value><boolean>1</boolean>")) << reply;
    const double working = DoubleMember(reply, L"WorkingSetMemory");
    const double peak = DoubleMember(reply, L"PeakWorkingSetMemory");
    const double available = DoubleMember(reply, L"AvailablePhysicalMemory");
    // VmRSS is the memory resident now and VmHWM its highest value so far; both come back in
    // mebibytes, the unit in which the reply is compared.
    const double rss = ProcFigure("/proc/self/status", "VmRSS");
    const double hwm = ProcFigure("/proc/self/status", "VmHWM");
    const double free = ProcFigure("/proc/meminfo", "MemAvailable");
    EXPECT_NEAR(working, rss, 16.0);
    EXPECT_NEAR(peak, hwm, 16.0);
    // The slack of 1 MiB allows for current use and peak not being sampled at exactly the same
    // instant.
    EXPECT_GE(peak, working - 1.0);
    // Other processes change this figure too, so the margin grows with it: with 8000 MiB available
    // the two may differ by 8000 * 0.2 + 64 = 1664 MiB.
    EXPECT_NEAR(available, free, free * 0.2 + 64.0);
    // The model's notify window is a live window of the process.
    EXPECT_FALSE(Has(reply, L"<name>USERObjects</name><value><int>0</int>")) << reply;
}
