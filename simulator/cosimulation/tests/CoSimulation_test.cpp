// The co-simulation library against a scripted host and a plant model that
// the engine runs: its life cycle as a table of calls in process, a step
// whose model is cleared while it waits, the library's specification, and
// Python masters over HTTP: a whole co-simulation, a lock-step run of a
// lag against its closed form, values and run times that are no numbers,
// and two masters at once with a third that drops its step.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CoSimulationFixture.h"
#include "cosimulation/LibraryShared.h"
#include "cosimulation/QuorvexLibrary.h"
#include "engine/EngineExports.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "host/ScriptedHostCallback.h"
#include "model/ExportData.h"
#include "model/Model.h"
#include "model/ModelVariables.h"
#include "model/Variable.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"
#include "plot/PlotManagerTable.h"
#include "scripting/XMLRPCServer.h"
#include "testing/ChildProcess.h"
#include "testing/FileSizeLimit.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "xmlrpc/xrlServer.h"
#include "xmlrpc/xrlStruct.h"
#include "testing/scripting/ServerSettings.h"

namespace {

bool Has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

std::wstring Call(const std::wstring& method, const std::wstring& params = {}) {
    const std::wstring call = L"<methodCall><methodName>" + method + L"</methodName>" +
                              (params.empty() ? L"" : L"<params><param><value>" + params + L"</value></param></params>") +
                              L"</methodCall>";
    const wchar_t* reply = InvokeXMLRPCCall(call.c_str(), 20000);
    return reply ? reply : L"";
}

std::wstring Member(const std::wstring& name, const std::wstring& value) {
    return L"<member><name>" + name + L"</name><value>" + value + L"</value></member>";
}
std::wstring Struct(const std::wstring& members) { return L"<struct>" + members + L"</struct>"; }
std::wstring Array(const std::wstring& values) { return L"<array><data>" + values + L"</data></array>"; }
std::wstring Double(double x) { return L"<double>" + platform::FormatW(L"%.17g", x) + L"</double>"; }

std::wstring StepCall(double outputTime, double u = 0.0) {
    const std::wstring input = L"<value>" +
                               Struct(Member(L"name", L"<string>u</string>") +
                                      Member(L"size", Array(L"<value><int>1</int></value>")) +
                                      Member(L"value", Array(L"<value>" + Double(u) + L"</value>"))) +
                               L"</value>";
    return Struct(Member(L"singleStep", L"<boolean>0</boolean>") + Member(L"outputTime", Double(outputTime)) +
                  Member(L"inputs", Array(input)) + Member(L"events", Array(L"")));
}

std::wstring Fault(int code, const std::wstring& text) {
    return L"<name>faultCode</name><value><int>" + std::to_wstring(code) + L"</int></value></member><member><name>"
           L"faultString</name><value>" + text + L"</value>";
}

const std::wstring kTrue = L"<boolean>1</boolean>";

// The server stops at the end of a test, before the models go.
struct ServerScope {
    ~ServerScope() { StopXMLRPCServer(); }
};

class CoSimulation : public ::testing::Test {
protected:
    void SetUp() override {
        // The models first: making a model stops a server its settings do
        // not name.
        ASSERT_TRUE(first.ok);
        ASSERT_TRUE(loaded.ok);
        loaded.model()->SetExperimentFileName(MyString(L"models/plant.vmx"));
        std::filesystem::create_directories(home.file("store"));
        settings = ScriptingServerSettings(home, http);
        // Several masters at once, as the host program serves them.
        xrlStruct* protocols = settings.GetStructPtr(wxString(L"protocols"));
        xrlStruct* served = protocols ? protocols->GetStructPtr(wxString(L"http")) : nullptr;
        ASSERT_TRUE(served && served->SetInteger(wxString(L"maxConnections"), 8));
        StartXMLRPCServer(&settings);
        ASSERT_NE(GetXMLRPCServer(), nullptr);
        ASSERT_EQ(RegisterCoSimulationLibrary(first.model()), 1);
        host.Handle(L"qorm.Load", [this](const host::ScriptedHostCallback::Request& request, std::wstring& reply) {
            const bool known = Has(request.text, L"plant.vmx");
            reply = known ? L"<methodResponse><params><param><value><struct><member><name>id</name><value><integer>" +
                                std::to_wstring(loaded.host.Index()) +
                                L"</integer></value></member></struct></value></param></params></methodResponse>"
                          : L"<methodResponse><fault><value><struct><member><name>faultCode</name><value><int>1</int>"
                            L"</value></member><member><name>faultString</name><value><string>No file</string></value>"
                            L"</member></struct></value></fault></methodResponse>";
            return 1;
        });
    }

    bool http = false;
    PlantModel first{L"first"};
    PlantModel loaded{L"plant"};
    testing_support::TempDir home;
    xrlStruct settings;
    host::ScriptedHostCallback host;
    ServerScope scope;
};

class CoSimulationOverHttp : public CoSimulation {
protected:
    void SetUp() override {
        http = true;
        CoSimulation::SetUp();
    }
};

}  // namespace

TEST_F(CoSimulation, CallsAnswerByTheStateOfTheCoSimulation) {
    struct Case {
        const wchar_t* method;
        std::wstring params;
        std::wstring expected;  // a part of the response
    };
    const std::wstring load = Struct(Member(
        L"properties",
        Array(L"<value>" + Struct(Member(L"key", L"<string>name</string>") + Member(L"value", L"<string>models/plant.vmx</string>")) +
              L"</value>")));
    const std::wstring noName = Struct(Member(
        L"properties", Array(L"<value>" + Struct(Member(L"key", L"<string>path</string>") + Member(L"value", L"<string>x</string>")) +
                             L"</value>")));
    auto parameters = [](const wchar_t* member, const wchar_t* name, double value) {
        return Struct(Member(
            member, Array(L"<value>" +
                          Struct(Member(L"name", std::wstring(L"<string>") + name + L"</string>") +
                                 Member(L"size", Array(L"<value><int>1</int></value>")) +
                                 Member(L"value", Array(L"<value>" + Double(value) + L"</value>"))) +
                          L"</value>")));
    };
    auto times = [](double start, double finish) {
        return Struct(Member(L"startTime", Double(start)) + Member(L"finishTime", Double(finish)));
    };
    const Case cases[] = {
        {L"quorvex.getStatus", {}, L"<int>0</int>"},
        // Not initialised: a step is refused.
        {L"quorvex.step", StepCall(0.1), Fault(1000, L"Internal error: Simulation not yet initialized for Co-Simulation")},
        {L"quorvex.load", noName, Fault(1000, L"No filename found in the properties")},
        {L"quorvex.initialize", {}, kTrue},
        {L"quorvex.load", load, kTrue},
        {L"quorvex.setParameters", parameters(L"parameters", L"no.such", 1.0),
         Fault(1000, L"Parameter could not be found: no\\such")},
        // Found by its dotted name; the design variant sets it as well.
        {L"quorvex.setParameters", parameters(L"parameters", L"plant.k", -1.0), kTrue},
        {L"quorvex.setDesignParameters", parameters(L"designParameters", L"plant.gain", 3.0), kTrue},
        {L"quorvex.getParameters", Array(L""), L"<string>plant.k</string>"},
        {L"quorvex.getDesignParameters", Array(L"<value><string>plant.gain</string></value>"),
         L"<string>plant.gain</string></value></member><member><name>size</name><value><array><data><value><int>1</int>"
         L"</value></data></array></value></member><member><name>value</name><value><array><data><value><double>3"},
        {L"quorvex.getVariables", Array(L"<value><string>plant.k</string></value>"),
         L"<name>variables</name><value><array><data></data></array>"},
        {L"quorvex.setSettings", Array(L"<value>" + Struct(Member(L"key", L"<string>simulator.starttime</string>") +
                                                           Member(L"value", L"<string>7</string>")) + L"</value>"),
         kTrue},
        {L"quorvex.setSettings", Array(L"<value>" + Struct(Member(L"key", L"<string>model.simulator.eventdelta</string>") +
                                                           Member(L"value", L"<string>-1</string>")) + L"</value>"),
         Fault(1000, L"Internal error: Could not set setting: -1")},
        {L"quorvex.setSettings", Array(L"<value>" + Struct(Member(L"key", L"<string>model.simulator.eventdelta</string>") +
                                                           Member(L"value", L"<string>nan</string>")) + L"</value>"),
         Fault(1000, L"Internal error: Could not set setting: nan")},
        {L"quorvex.querySettings", Array(L"<value><string>model.simulator.eventdelta</string></value>"),
         L"<name>key</name><value><string>model.simulator.eventdelta</string></value></member><member><name>value"},
        {L"quorvex.querySettings", Array(L"<value><string>simulator.eventdelta</string></value>"),
         L"<value><array><data></data></array></value>"},
        {L"quorvex.start", times(0.5, 0.5), Fault(1000, L"finish time should be bigger than start time")},
        {L"quorvex.start", times(0.6, 0.5), Fault(1000, L"finish time should be bigger than start time")},
        {L"quorvex.start", times(0.0, 0.5), kTrue},
        // Prepared: initialised until the first step begins the run.
        {L"quorvex.getStatus", {}, L"<int>1</int>"},
        {L"quorvex.queryInterface", {}, L"<name>events</name><value><array><data><value><struct><member><name>name"},
        {L"quorvex.step", StepCall(0.1), L"<name>result</name><value><int>0</int>"},
        {L"quorvex.getStatus", {}, L"<int>2</int>"},
        {L"quorvex.suspend", {}, kTrue},
        {L"quorvex.step", StepCall(0.2), Fault(1000, L"Simulation suspended, cannot take step now.")},
        {L"quorvex.resume", {}, kTrue},
        {L"quorvex.resume", {}, kTrue},
        // The event fires as the input rises.
        {L"quorvex.step", StepCall(0.2, 1.0), L"<name>events</name><value><array><data><value><string>ev</string>"},
        // A step back in time is refused; the run goes on from where it is.
        {L"quorvex.step", StepCall(0.05), L"lies before the current time"},
        {L"quorvex.step", StepCall(0.9), L"<name>result</name><value><int>1</int>"},
        {L"quorvex.getStatus", {}, L"<int>3</int>"},
        {L"quorvex.stop", {}, kTrue},
        {L"quorvex.stop", {}, kTrue},
        {L"quorvex.step", StepCall(1.0), Fault(1000, L"Internal error: Simulation not yet initialized for Co-Simulation")},
        {L"quorvex.terminate", {}, kTrue},
    };
    for (const Case& c : cases) {
        const std::wstring response = Call(c.method, c.params);
        EXPECT_TRUE(Has(response, c.expected)) << c.method << "\n" << std::string(response.begin(), response.end());
    }
    // The load replaced the library's model; the parameters changed in it.
    EXPECT_DOUBLE_EQ(*loaded.k, -1.0);
    EXPECT_DOUBLE_EQ(*loaded.gain, 3.0);
    EXPECT_DOUBLE_EQ(*first.k, -0.5);
    // The model's name was not changed by the setting without "model".
    int requests = 0;
    for (const auto& request : host.Requests()) requests += request.methodName == L"qorm.UpdateUIState" ? 1 : 0;
    EXPECT_EQ(requests, 1);
}

// A step sets each input it names, in whatever order they come, by its own
// name (dotted or not); a name that is no input's is passed over.
TEST_F(CoSimulation, AStepSetsEachInputItNamesByName) {
    double a = 0.0, b = 0.0;
    first.Declare(L"sub\\a", 'e', &a, nullptr);
    first.Declare(L"sub\\b", 'e', &b, nullptr);
    auto input = [](const wchar_t* name, double value) {
        return L"<value>" +
               Struct(Member(L"name", std::wstring(L"<string>") + name + L"</string>") +
                      Member(L"size", Array(L"<value><int>1</int></value>")) +
                      Member(L"value", Array(L"<value>" + Double(value) + L"</value>"))) +
               L"</value>";
    };
    ASSERT_TRUE(Has(Call(L"quorvex.initialize"), kTrue));
    ASSERT_TRUE(Has(Call(L"quorvex.start", Struct(Member(L"startTime", Double(0.0)) + Member(L"finishTime", Double(1.0)))),
                    kTrue));
    const std::wstring step =
        Struct(Member(L"singleStep", L"<boolean>0</boolean>") + Member(L"outputTime", Double(0.1)) +
               Member(L"inputs", Array(input(L"sub.b", 2.0) + input(L"no.such", 5.0) + input(L"u", 0.25) +
                                       input(L"sub\\a", 1.0))) +
               Member(L"events", Array(L"")));
    const std::wstring answer = Call(L"quorvex.step", step);
    EXPECT_TRUE(Has(answer, L"<name>result</name><value><int>0</int>")) << std::string(answer.begin(), answer.end());
    EXPECT_EQ(a, 1.0);
    EXPECT_EQ(b, 2.0);
    EXPECT_EQ(*first.u, 0.25);
    EXPECT_TRUE(Has(Call(L"quorvex.stop"), kTrue));
}

TEST_F(CoSimulation, ImplementationsGoToTheHostEscaped) {
    host.Answer(L"qorm.QueryImplementations", 1,
                L"<methodResponse><params><param><value><array><data><value><struct>"
                L"<member><name>name</name><value><string>plant\\motor</string></value></member>"
                L"<member><name>implementations</name><value><array><data><value><string>ideal</string></value>"
                L"</data></array></value></member><member><name>implementation</name><value><string>ideal</string>"
                L"</value></member></struct></value></data></array></value></param></params></methodResponse>");
    const std::wstring query = Call(L"quorvex.queryImplementations");
    EXPECT_TRUE(Has(query, L"<string>plant.motor</string>")) << std::string(query.begin(), query.end());
    const std::wstring set = Call(
        L"quorvex.setImplementations",
        Array(L"<value>" + Struct(Member(L"name", L"<string>plant.motor</string>") +
                                  Member(L"implementation", L"<string>a&lt;/string&gt;&lt;x&gt;</string>")) + L"</value>"));
    EXPECT_TRUE(Has(set, kTrue)) << std::string(set.begin(), set.end());
    std::wstring sent;
    for (const auto& request : host.Requests()) {
        if (request.methodName == L"quorvex.SetImplementation") sent = request.text;
    }
    EXPECT_TRUE(Has(sent, L"<string>plant\\motor</string>"));
    EXPECT_TRUE(Has(sent, L"<string>a&lt;/string&gt;&lt;x&gt;</string>")) << std::string(sent.begin(), sent.end());
    host.Answer(L"quorvex.SetImplementation", 0);
    EXPECT_TRUE(Has(Call(L"quorvex.setImplementations",
                         Array(L"<value>" + Struct(Member(L"name", L"<string>plant.motor</string>") +
                                                   Member(L"implementation", L"<string>ideal</string>")) + L"</value>")),
                    Fault(1000, L"Internal error: Set implementation for model &quot;plant\\motor&quot; and "
                                L"implemention &quot;ideal&quot; did not succeed")));
}

// A host that refuses to choose or list implementations answers with a
// fault (and its callback's result 1): the master gets the refusal and its
// reason, not true or a fault of the server.
TEST_F(CoSimulation, ImplementationsTheHostRefusesAreFaultsWithItsReason) {
    const std::wstring refusal =
        L"<methodResponse><fault><value><struct><member><name>faultCode</name><value><int>1</int></value></member>"
        L"<member><name>faultString</name><value><string>Choosing submodel implementations needs the graphical "
        L"editor</string></value></member></struct></value></fault></methodResponse>";
    host.Answer(L"quorvex.SetImplementation", 1, refusal);
    host.Answer(L"qorm.QueryImplementations", 1, refusal);
    const std::wstring set = Call(
        L"quorvex.setImplementations",
        Array(L"<value>" + Struct(Member(L"name", L"<string>plant.motor</string>") +
                                  Member(L"implementation", L"<string>ideal</string>")) + L"</value>"));
    EXPECT_TRUE(Has(set, Fault(1000, L"Internal error: Set implementation for model &quot;plant\\motor&quot; and "
                                     L"implemention &quot;ideal&quot; did not succeed: Choosing submodel implementations "
                                     L"needs the graphical editor")))
        << std::string(set.begin(), set.end());
    for (const auto& request : host.Requests()) EXPECT_NE(request.methodName, L"qorm.Process");
    const std::wstring query = Call(L"quorvex.queryImplementations");
    EXPECT_TRUE(Has(query, Fault(1, L"Choosing submodel implementations needs the graphical editor")))
        << std::string(query.begin(), query.end());
}

// A load of another file has the host process and open the model it
// loaded: the host no longer holds the model that the loaded one replaced.
TEST_F(CoSimulation, ALoadProcessesAndOpensTheModelTheHostLoaded) {
    const int loadedIndex = loaded.host.Index();
    ASSERT_NE(first.host.Index(), loadedIndex);
    auto onlyTheLoaded = [loadedIndex](const host::ScriptedHostCallback::Request& request, std::wstring& reply) {
        reply = request.modelIndex == loadedIndex
                    ? L"<methodResponse><params><param><value><boolean>1</boolean></value></param></params>"
                      L"</methodResponse>"
                    : L"<methodResponse><fault><value><struct><member><name>faultCode</name><value><int>1</int>"
                      L"</value></member><member><name>faultString</name><value><string>No such model</string>"
                      L"</value></member></struct></value></fault></methodResponse>";
        return 1;
    };
    host.Handle(L"qorm.Process", onlyTheLoaded);
    host.Handle(L"qorm.OpenSimulator", onlyTheLoaded);
    const std::wstring load = Struct(Member(
        L"properties",
        Array(L"<value>" + Struct(Member(L"key", L"<string>name</string>") + Member(L"value", L"<string>models/plant.vmx</string>")) +
              L"</value>")));
    ASSERT_TRUE(Has(Call(L"quorvex.initialize"), kTrue));
    // Loaded, then the same file again: nothing is loaded the second time.
    for (int round = 0; round < 2; ++round) {
        const std::wstring answer = Call(L"quorvex.load", load);
        EXPECT_TRUE(Has(answer, kTrue)) << round << " " << std::string(answer.begin(), answer.end());
    }
    int loads = 0, processed = 0, opened = 0;
    for (const auto& request : host.Requests()) {
        loads += request.methodName == L"qorm.Load" ? 1 : 0;
        processed += request.methodName == L"qorm.Process" && request.modelIndex == loadedIndex ? 1 : 0;
        opened += request.methodName == L"qorm.OpenSimulator" && request.modelIndex == loadedIndex ? 1 : 0;
    }
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(processed, 2);
    EXPECT_EQ(opened, 2);
    // The library acts on the loaded model.
    EXPECT_TRUE(Has(Call(L"quorvex.setParameters", Struct(Member(
                    L"parameters", Array(L"<value>" + Struct(Member(L"name", L"<string>plant.k</string>") +
                                                             Member(L"size", Array(L"<value><int>1</int></value>")) +
                                                             Member(L"value", Array(L"<value>" + Double(-2.0) + L"</value>"))) +
                                         L"</value>")))),
                    kTrue));
    EXPECT_DOUBLE_EQ(*loaded.k, -2.0);
    EXPECT_DOUBLE_EQ(*first.k, -0.5);
}

// A load of a name that differs from the model's file in letter case only
// loads it when it is another file; the model's own file is not loaded
// again.
TEST_F(CoSimulation, ALoadOfAnotherFileWhoseNameDiffersInCaseLoadsIt) {
    std::filesystem::create_directories(home.file("models"));
    const std::string own = home.write("models/plant.vmx", "the model's file");
    const std::string other = home.write("models/Plant.vmx", "another file");
    first.model()->SetExperimentFileName(MyString(wxString(own).wc_str()));
    loaded.model()->SetExperimentFileName(MyString(wxString(other).wc_str()));
    const int loadedIndex = loaded.host.Index();
    host.Handle(L"qorm.Load", [loadedIndex](const host::ScriptedHostCallback::Request&, std::wstring& reply) {
        reply = L"<methodResponse><params><param><value><struct><member><name>id</name><value><integer>" +
                std::to_wstring(loadedIndex) + L"</integer></value></member></struct></value></param></params></methodResponse>";
        return 1;
    });
    auto load = [](const std::string& name) {
        return Call(L"quorvex.load",
                    Struct(Member(L"properties", Array(L"<value>" + Struct(Member(L"key", L"<string>name</string>") +
                                                                           Member(L"value", L"<string>" +
                                                                                                std::wstring(wxString(name).wc_str()) +
                                                                                                L"</string>")) +
                                                       L"</value>"))));
    };
    auto loads = [this] {
        int n = 0;
        for (const auto& request : host.Requests()) n += request.methodName == L"qorm.Load" ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(Has(Call(L"quorvex.initialize"), kTrue));
    // The model's own file: nothing is loaded.
    EXPECT_TRUE(Has(load(own), kTrue));
    EXPECT_EQ(loads(), 0);
    // The other file: loaded, and the library acts on the loaded model.
    const std::wstring answer = load(other);
    EXPECT_TRUE(Has(answer, kTrue)) << std::string(answer.begin(), answer.end());
    EXPECT_EQ(loads(), 1);
    EXPECT_TRUE(Has(Call(L"quorvex.setParameters", Struct(Member(
                    L"parameters", Array(L"<value>" + Struct(Member(L"name", L"<string>plant.k</string>") +
                                                             Member(L"size", Array(L"<value><int>1</int></value>")) +
                                                             Member(L"value", Array(L"<value>" + Double(-3.0) + L"</value>"))) +
                                         L"</value>")))),
                    kTrue));
    EXPECT_DOUBLE_EQ(*loaded.k, -3.0);
    EXPECT_DOUBLE_EQ(*first.k, -0.5);
}

TEST_F(CoSimulation, LogFilesStayInsideTheOutputFolder) {
    auto logCall = [](const std::wstring& path, bool overwrite) {
        return Call(L"quorvex.setLogVariables",
                    Struct(Member(L"filePath", L"<string>" + path + L"</string>") +
                           Member(L"variables", Array(L"<value><string>y</string></value>")) +
                           Member(L"overwrite", overwrite ? L"<boolean>1</boolean>" : L"<boolean>0</boolean>")));
    };
    const std::wstring outside = L"The name lies outside the scripting output folder";
    EXPECT_TRUE(Has(logCall(L"../x.csv", true), Fault(1000, outside)));
    EXPECT_TRUE(Has(logCall(platform::Utf8ToWide(home.file("x.csv")), true), Fault(1000, outside)));
    EXPECT_FALSE(std::filesystem::exists(home.file("x.csv")));
    // A new file in a new folder is there, empty, at once.
    EXPECT_TRUE(Has(logCall(L"runs/log.csv", false), kTrue));
    EXPECT_TRUE(std::filesystem::exists(home.file("store/runs/log.csv")));
    EXPECT_EQ(std::filesystem::file_size(home.file("store/runs/log.csv")), 0u);
    // with the mode of a new file (0666 less the umask), not the owner's
    // alone of the temporary file it was made as
    namespace fs = std::filesystem;
    const auto modeOf = [](const std::string& path) { return (unsigned)fs::status(path).permissions() & 0777u; };
    EXPECT_EQ(modeOf(home.file("store/runs/log.csv")), platform::ReplacementFileMode(home.file("store/runs/new.csv")));
    EXPECT_TRUE(Has(logCall(L"runs/log.csv", false), L"already exists and overwrite is false"));
    EXPECT_TRUE(Has(Call(L"quorvex.setLogVariables",
                         Struct(Member(L"filePath", L"<string>runs/log.csv</string>") +
                                Member(L"variables", Array(L"<value><string>nothing</string></value>")) +
                                Member(L"overwrite", L"<boolean>1</boolean>"))),
                    Fault(1000, L"Variable name not found &quot;nothing&quot;")));
    // The refused list leaves the file as it was: the names are checked
    // before the file is replaced, and nothing else is left in the folder.
    home.write("store/runs/kept.csv", "t,y\r\n0,1\r\n");
    EXPECT_TRUE(Has(Call(L"quorvex.setLogVariables",
                         Struct(Member(L"filePath", L"<string>runs/kept.csv</string>") +
                                Member(L"variables", Array(L"<value><string>nothing</string></value>")) +
                                Member(L"overwrite", L"<boolean>1</boolean>"))),
                    Fault(1000, L"Variable name not found &quot;nothing&quot;")));
    EXPECT_EQ(testing_support::ReadFileBytes(home.file("store/runs/kept.csv")), "t,y\r\n0,1\r\n");
    fs::permissions(home.file("store/runs/kept.csv"), fs::perms(0640));
    EXPECT_TRUE(Has(logCall(L"runs/kept.csv", true), kTrue));
    EXPECT_EQ(std::filesystem::file_size(home.file("store/runs/kept.csv")), 0u);
    EXPECT_EQ(modeOf(home.file("store/runs/kept.csv")), 0640u) << "the mode of the file replaced";
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(home.file("store/runs"))) files += entry.is_regular_file();
    EXPECT_EQ(files, 2u) << "log.csv and kept.csv only";
    // A backslash parts folders as "/" does: a name that climbs out with it is
    // refused before any folder is made, and one inside names its folder.
    EXPECT_TRUE(Has(logCall(L"..\\escape\\x.csv", true), Fault(1000, outside)));
    EXPECT_FALSE(std::filesystem::exists(home.file("escape")));
    EXPECT_TRUE(Has(logCall(L"win\\log.csv", false), kTrue));
    EXPECT_TRUE(std::filesystem::exists(home.file("store/win/log.csv")));
}

// The number after a member's name in a response, NaN when it is not there.
double NumberAfter(const std::wstring& response, const std::wstring& name) {
    const size_t at = response.find(name);
    const size_t open = at == std::wstring::npos ? at : response.find(L"<double>", at);
    return open == std::wstring::npos ? std::nan("") : std::stod(response.substr(open + 8));
}

std::wstring SingleStepCall(double outputTime) {
    return Struct(Member(L"singleStep", L"<boolean>1</boolean>") + Member(L"outputTime", Double(outputTime)) +
                  Member(L"inputs", Array(L"")) + Member(L"events", Array(L"")));
}

// A single step takes one integration step (0.01) from where the run is,
// also right after a step that halted on its output time, on the grid or
// between its points; one that would cross its output time ends there. The
// output follows the closed form of the lag.
TEST_F(CoSimulation, ASingleStepAfterAHaltedStepTakesOneIntegrationStep) {
    struct Case {
        bool single;
        double outputTime;
        double reached;
    };
    const Case cases[] = {
        {false, 0.5, 0.5},   {true, 1.0, 0.51},   {true, 1.0, 0.52},   {true, 1.0, 0.53},
        {false, 0.7, 0.7},   {true, 0.705, 0.705}, {true, 1.0, 0.715}, {false, 0.745, 0.745},
        {true, 1.0, 0.755},
    };
    Model& model = *first.model();
    const int plots = model.GetPlotManagerIndex();
    PlotManagerRegisterVariable(plots, L"time", model.Variables().FindValuePointer(MyString(L"time"), nullptr), 1.0);
    ASSERT_TRUE(Has(Call(L"quorvex.initialize"), kTrue));
    ASSERT_TRUE(Has(Call(L"quorvex.start", Struct(Member(L"startTime", Double(0.0)) + Member(L"finishTime", Double(1.0)))),
                    kTrue));
    for (const Case& c : cases) {
        const std::wstring answer = Call(L"quorvex.step", c.single ? SingleStepCall(c.outputTime) : StepCall(c.outputTime));
        const std::string shown = platform::WideToUtf8(answer);
        EXPECT_TRUE(Has(answer, L"<name>result</name><value><int>0</int>")) << shown;
        EXPECT_NEAR(NumberAfter(answer, L"<name>time</name>"), c.reached, 1e-12) << (c.single ? "single " : "") << c.outputTime;
        EXPECT_NEAR(NumberAfter(answer, L"<string>y</string>"), std::exp(-0.5 * c.reached), 1e-9) << shown;
    }
    // Each point is stored once: the run's times go up from 0 to the last.
    const int count = PlotManagerGetVariableDataRunValues(plots, L"time", 0, nullptr, 0);
    std::vector<double> times(count > 0 ? count : 0);
    PlotManagerGetVariableDataRunValues(plots, L"time", 0, times.data(), count);
    ASSERT_FALSE(times.empty());
    EXPECT_EQ(times.front(), 0.0);
    EXPECT_NEAR(times.back(), 0.755, 1e-12);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GT(times[i], times[i - 1]) << "point " << i;
    EXPECT_TRUE(Has(Call(L"quorvex.stop"), kTrue));
}

// A text variable (a parameter naming a table file, a label, a status
// output) has no number: its values are answered as NaN, never as the
// number whose bits are the address of its text in the server's memory.
TEST_F(CoSimulation, TextVariablesAreAnsweredAsNoNumber) {
    double slots[3] = {0.0, 0.0, 0.0};
    struct Text {
        const wchar_t* name;
        char letter;
        const char* text;
        const wchar_t* dotted;
    } texts[] = {{L"plant\\file", 'P', "data.csv", L"plant.file"},
                 {L"label", 'V', "first run", L"label"},
                 {L"status", 'E', "fine", L"status"}};
    for (int i = 0; i < 3; ++i) {
        VariableStructure record{};
        record.name = texts[i].name;
        record.letter = texts[i].letter;
        record.arithmeticType = 3;
        record.rows = 1;
        record.columns = 1;
        record.values = &slots[i];
        first.host.Declare(record);
        int row = -1, column = -1;
        Variable* variable = first.model()->Variables().FindVariable(MyString(texts[i].name), &row, &column, 0);
        ASSERT_NE(variable, nullptr);
        ASSERT_TRUE(variable->SetText(0, 0, texts[i].text));
    }
    auto answered = [](const wchar_t* name) {
        return std::wstring(L"<string>") + name +
               L"</string></value></member><member><name>size</name><value><array><data><value><int>1</int></value>"
               L"</data></array></value></member><member><name>value</name><value><array><data><value><double>nan"
               L"</double></value></data></array>";
    };
    ASSERT_TRUE(Has(Call(L"quorvex.initialize"), kTrue));
    const std::wstring parameters = Call(L"quorvex.getParameters", Array(L""));
    EXPECT_TRUE(Has(parameters, answered(texts[0].dotted))) << platform::WideToUtf8(parameters);
    const std::wstring variables = Call(L"quorvex.getVariables", Array(L"<value><string>label</string></value>"));
    EXPECT_TRUE(Has(variables, answered(texts[1].dotted))) << platform::WideToUtf8(variables);
    ASSERT_TRUE(Has(Call(L"quorvex.start", Struct(Member(L"startTime", Double(0.0)) + Member(L"finishTime", Double(1.0)))),
                    kTrue));
    const std::wstring step = Call(L"quorvex.step", StepCall(0.1));
    EXPECT_TRUE(Has(step, L"<name>result</name><value><int>0</int>")) << platform::WideToUtf8(step);
    EXPECT_TRUE(Has(step, answered(texts[2].dotted))) << platform::WideToUtf8(step);
    // The numbers around them are as they were.
    EXPECT_NEAR(NumberAfter(step, L"<string>y</string>"), std::exp(-0.05), 1e-9);
    EXPECT_TRUE(Has(Call(L"quorvex.stop"), kTrue));
}

// A lag x' = w x from x(0) = 1 whose weight w is the parameter plant\k
// (-0.5) itself or a variable that the static block copies from it; no
// inputs or outputs, so that only the parameter changes between steps.
struct ParameterLag {
    ParameterLag(const wchar_t* name, bool throughStatic) : host(name) {
        if (!host.Valid() || host.Simulator().UseMethod("RungeKutta4", 0.01) < 0 || !host.Allocate(1)) return;
        builder = std::make_unique<host::ModelBuilder>(host);
        double* x = builder->DeclareState(L"x");
        double* rate = builder->DeclareRate(L"dx");
        double* k = builder->DeclareParameter(L"plant\\k", -0.5);
        double* weight = throughStatic ? builder->DeclareVariable(L"plant\\w") : k;
        if (!x || !rate || !k || !weight) return;
        if (throughStatic) AddStaticInstruction(host.Simulator().Index(), L"mov", weight, k, nullptr, -1);
        builder->Dynamic(L"mul", rate, weight, x);
        builder->SetInitial(0, 1.0);
        ok = host.Simulator().Initialize(0.0, 1.0);
    }
    ~ParameterLag() { host.ClearModel(); }

    host::HostModel host;
    std::unique_ptr<host::ModelBuilder> builder;
    bool ok = false;
};

// A parameter that the master sets between two steps weighs from the point
// the run halted at: in the static block that uses it and in the rate of
// the step after it. The lag follows its closed form, weight -0.5 up to
// 0.5 and -2 from there.
// The lags are made before the server starts, as the fixture's models are.
class CoSimulationOfParameterLags : public CoSimulation {
protected:
    ParameterLag inRate{L"lag", false};
    ParameterLag inStatic{L"static lag", true};
};

TEST_F(CoSimulationOfParameterLags, AParameterSetBetweenStepsActsFromWhereTheRunHalted) {
    for (ParameterLag* lagged : {&inRate, &inStatic}) {
        ParameterLag& lag = *lagged;
        SCOPED_TRACE(&lag == &inStatic ? "in the static block" : "in the rate");
        ASSERT_TRUE(lag.ok);
        ASSERT_EQ(RegisterCoSimulationLibrary(GetModelFromIndex(lag.host.Index()).get()), 1);
        ASSERT_TRUE(Has(Call(L"quorvex.initialize"), kTrue));
        ASSERT_TRUE(Has(Call(L"quorvex.start", Struct(Member(L"startTime", Double(0.0)) + Member(L"finishTime", Double(1.0)))),
                        kTrue));
        const std::wstring halfway = Call(L"quorvex.step", StepCall(0.5));
        ASSERT_TRUE(Has(halfway, L"<name>result</name><value><int>0</int>")) << platform::WideToUtf8(halfway);
        const std::wstring set = Call(
            L"quorvex.setParameters",
            Struct(Member(L"parameters", Array(L"<value>" + Struct(Member(L"name", L"<string>plant.k</string>") +
                                                                   Member(L"size", Array(L"<value><int>1</int></value>")) +
                                                                   Member(L"value", Array(L"<value>" + Double(-2.0) + L"</value>"))) +
                                               L"</value>"))));
        ASSERT_TRUE(Has(set, kTrue)) << platform::WideToUtf8(set);
        for (const double t : {0.51, 0.75}) {
            const std::wstring answer = Call(L"quorvex.step", StepCall(t));
            ASSERT_TRUE(Has(answer, L"<name>result</name><value><int>0</int>")) << platform::WideToUtf8(answer);
            const std::wstring x = Call(L"quorvex.getVariables", Array(L"<value><string>x</string></value>"));
            EXPECT_NEAR(NumberAfter(x, L"<string>x</string>"), std::exp(-0.25 - 2.0 * (t - 0.5)), 1e-9) << t;
        }
        EXPECT_TRUE(Has(Call(L"quorvex.stop"), kTrue));
        EXPECT_TRUE(Has(Call(L"quorvex.terminate"), kTrue));
    }
}

// An integration method chosen between two steps integrates the run on
// from where it halted, set up there as at a start: the lag x' = -0.5 x,
// stepped to 0.5 with Runge-Kutta 4, follows exp(-t / 2) with the method
// chosen then and with Runge-Kutta 4 chosen back. (The lag has no inputs or
// outputs, so a step ends at the first point of its method at or past its
// output time.)
TEST_F(CoSimulationOfParameterLags, AMethodChosenBetweenStepsIntegratesOnFromThere) {
    const struct {
        const char* method;
        double tolerance;
    } cases[] = {{"RungeKutta8", 1e-9}, {"VodeAdams", 1e-5}, {"MeBDFiMethod", 1e-4}, {"BDFMethod", 1e-4},
                 {"RungeKuttaFehlberg", 1e-6}, {"Euler", 2e-3}};
    for (const auto& c : cases) ASSERT_GE(inRate.host.Simulator().UseMethod(c.method, 0.01), 0) << c.method;
    ASSERT_GE(inRate.host.Simulator().UseMethod("RungeKutta4", 0.01), 0);
    ASSERT_EQ(RegisterCoSimulationLibrary(GetModelFromIndex(inRate.host.Index()).get()), 1);
    auto choose = [](const char* method) {
        return Call(L"quorvex.setSettings",
                    Array(L"<value>" + Struct(Member(L"key", L"<string>model.simulator.integrationmethod</string>") +
                                              Member(L"value", L"<string>" + platform::Utf8ToWide(method) + L"</string>")) +
                          L"</value>"));
    };
    ASSERT_TRUE(Has(Call(L"quorvex.initialize"), kTrue));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        ASSERT_TRUE(Has(choose("RungeKutta4"), kTrue));
        ASSERT_TRUE(Has(Call(L"quorvex.start", Struct(Member(L"startTime", Double(0.0)) + Member(L"finishTime", Double(2.0)))),
                        kTrue));
        const struct {
            const char* method;
            double outputTime, tolerance;
        } steps[] = {{"RungeKutta4", 0.5, 1e-9}, {c.method, 1.0, c.tolerance}, {"RungeKutta4", 1.6, c.tolerance}};
        double before = 0.0;
        for (const auto& step : steps) {
            ASSERT_TRUE(Has(choose(step.method), kTrue));
            const std::wstring answer = Call(L"quorvex.step", StepCall(step.outputTime));
            ASSERT_TRUE(Has(answer, L"<name>result</name><value><int>0</int>")) << platform::WideToUtf8(answer);
            const double reached = NumberAfter(answer, L"<name>time</name>");
            EXPECT_GE(reached, step.outputTime - 1e-12) << step.method;
            EXPECT_GT(reached, before) << step.method;
            before = reached;
            const std::wstring x = Call(L"quorvex.getVariables", Array(L"<value><string>x</string></value>"));
            EXPECT_NEAR(NumberAfter(x, L"<string>x</string>"), std::exp(-0.5 * reached), step.tolerance)
                << step.method << " to " << reached;
        }
        EXPECT_TRUE(Has(Call(L"quorvex.stop"), kTrue));
    }
}

// A setting of the current method changed between two steps is checked
// where the run stands, as at a start: a step size that would never let the
// time advance fails the next step with the start's own message (with 0 the
// step never came back, with -1 or nan it failed as a use of an
// uninitialized variable); a good one takes the lag on along exp(-t / 2).
TEST_F(CoSimulationOfParameterLags, AMethodSettingChangedBetweenStepsIsCheckedWhereTheRunStands) {
    const struct {
        const char* method;
        const char* setting;
        const char* value;
        const char* kept;      // the value before, set again for the next case
        const wchar_t* fault;  // null: the lag integrates on to 1
        double tolerance;
    } cases[] = {
        {"RungeKutta4", "stepsize", "-1", "0.01", L"step size must be larger than 0", 0},
        {"RungeKutta4", "stepsize", "nan", "0.01", L"step size must be larger than 0", 0},
        {"RungeKutta4", "stepsize", "1e-300", "0.01", L"step size too small to advance the time", 0},
        {"Euler", "stepsize", "-0.01", "0.01", L"step size must be larger than 0", 0},
        {"RungeKuttaFehlberg", "initialstepsize", "inf", "0", L"the initial step size must be a finite number", 0},
        {"RungeKuttaFehlberg", "maximumstepsize", "nan", "0", L"the maximum step size must be a number", 0},
        {"RungeKutta4", "stepsize", "0.02", "0.01", nullptr, 1e-8},
        {"RungeKuttaFehlberg", "absolutetolerance", "1e-9", "1e-6", nullptr, 1e-7},
        {"BDFMethod", "relativetolerance", "1e-7", "1e-5", nullptr, 1e-4},
        // Last: without the check the step would never come back.
        {"RungeKutta4", "stepsize", "0", "0.01", L"step size must be larger than 0", 0},
    };
    for (const auto& c : cases) ASSERT_GE(inRate.host.Simulator().UseMethod(c.method, 0.01), 0) << c.method;
    ASSERT_EQ(RegisterCoSimulationLibrary(GetModelFromIndex(inRate.host.Index()).get()), 1);
    auto set = [](const std::string& key, const char* value) {
        return Call(L"quorvex.setSettings",
                    Array(L"<value>" + Struct(Member(L"key", L"<string>" + platform::Utf8ToWide(key) + L"</string>") +
                                              Member(L"value", L"<string>" + platform::Utf8ToWide(value) + L"</string>")) +
                          L"</value>"));
    };
    ASSERT_TRUE(Has(Call(L"quorvex.initialize"), kTrue));
    for (const auto& c : cases) {
        const std::string key = std::string("model.simulator.integrationmethod.") + c.method + "." + c.setting;
        SCOPED_TRACE(key + " = " + c.value);
        ASSERT_TRUE(Has(set("model.simulator.integrationmethod", c.method), kTrue));
        ASSERT_TRUE(Has(Call(L"quorvex.start", Struct(Member(L"startTime", Double(0.0)) + Member(L"finishTime", Double(2.0)))),
                        kTrue));
        const std::wstring halfway = Call(L"quorvex.step", StepCall(0.5));
        ASSERT_TRUE(Has(halfway, L"<name>result</name><value><int>0</int>")) << platform::WideToUtf8(halfway);
        ASSERT_TRUE(Has(set(key, c.value), kTrue));
        const std::wstring answer = Call(L"quorvex.step", StepCall(1.0));
        if (c.fault) {
            EXPECT_TRUE(Has(answer, Fault(101, std::wstring(L"Simulation exception: Integration method error: ") + c.fault)))
                << platform::WideToUtf8(answer);
        } else {
            ASSERT_TRUE(Has(answer, L"<name>result</name><value><int>0</int>")) << platform::WideToUtf8(answer);
            const double reached = NumberAfter(answer, L"<name>time</name>");
            EXPECT_GE(reached, 1.0 - 1e-12);
            const std::wstring x = Call(L"quorvex.getVariables", Array(L"<value><string>x</string></value>"));
            EXPECT_NEAR(NumberAfter(x, L"<string>x</string>"), std::exp(-0.5 * reached), c.tolerance) << reached;
        }
        EXPECT_TRUE(Has(Call(L"quorvex.stop"), kTrue));
        ASSERT_TRUE(Has(set(key, c.kept), kTrue));
    }
}

// After a step that an event ended between two points of the integration
// grid, the inputs of the next step weigh from its first stage: the lag
// x' = -0.5 x + u follows its closed form with the input held over each
// step, whether the step before ended at its output time or at the event.
TEST_F(CoSimulation, InputsAfterAnEventActFromTheFirstStageOfTheNextStep) {
    WithSimulator(first.host.Simulator().Index(), [&](Simulator&) { *first.b = 1.0; });
    struct Case {
        double outputTime, u;
        double reached;  // where the step ends: its output time or the event
        int result;
    };
    const Case cases[] = {
        {0.1, 0.0, 0.1, 0}, {0.2, 1.0, 0.1, 2}, {0.3, 1.0, 0.11, 2}, {0.4, 1.0, 0.12, 2},
        {0.4, 0.0, 0.4, 0}, {0.6, 1.0, 0.4, 2}, {0.7, 1.0, 0.41, 2}, {0.8, 0.25, 0.8, 0},
    };
    ASSERT_TRUE(Has(Call(L"quorvex.initialize"), kTrue));
    ASSERT_TRUE(Has(Call(L"quorvex.queryInterface"), L"<string>ev</string>"));
    ASSERT_TRUE(Has(Call(L"quorvex.start", Struct(Member(L"startTime", Double(0.0)) + Member(L"finishTime", Double(1.0)))),
                    kTrue));
    double x = 1.0, t = 0.0;
    for (const Case& c : cases) {
        const std::wstring answer = Call(L"quorvex.step", StepCall(c.outputTime, c.u));
        const std::string shown = platform::WideToUtf8(answer);
        EXPECT_TRUE(Has(answer, L"<name>result</name><value><int>" + std::to_wstring(c.result) + L"</int>")) << shown;
        const double reached = NumberAfter(answer, L"<name>time</name>");
        EXPECT_NEAR(reached, c.reached, 1e-12) << shown;
        const double decay = std::exp(-0.5 * (c.reached - t));
        x = x * decay + 2.0 * c.u * (1.0 - decay);
        t = c.reached;
        EXPECT_NEAR(NumberAfter(answer, L"<string>y</string>"), x, 1e-9) << "to " << c.outputTime << " with u " << c.u;
    }
    EXPECT_TRUE(Has(Call(L"quorvex.stop"), kTrue));
}

TEST_F(CoSimulation, AStepWhoseModelIsClearedAnswersAFault) {
    PlantModel* slow = &first;
    ASSERT_TRUE(Has(Call(L"quorvex.initialize"), kTrue));
    ASSERT_TRUE(Has(Call(L"quorvex.start", Struct(Member(L"startTime", Double(0.0)) + Member(L"finishTime", Double(1e7)))),
                    kTrue));
    std::future<std::wstring> step = std::async(std::launch::async, [] { return Call(L"quorvex.step", StepCall(1e6)); });
    // The step waits for the run, which goes on.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (slow->host.RunState() != kRunRunning && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(step.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    slow->host.ClearModel();
    ASSERT_EQ(step.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    const std::wstring answer = step.get();
    EXPECT_TRUE(Has(answer, Fault(1000, L"Internal error: The model was cleared during the step.")))
        << std::string(answer.begin(), answer.end());
    EXPECT_TRUE(Has(Call(L"quorvex.getVersion"), L"<string>Veltra</string>"));
    EXPECT_TRUE(Has(Call(L"quorvex.getStatus"), Fault(1000, L"Internal error: No model reference.")));
}

// A co-simulation that writes a data file adds each step's records to the
// file in place: after every step a reader finds the records of all steps
// so far, whole, to the step's time, and the earlier steps' bytes as they
// were; a reader that opened the file after the first step reads on into the
// records of the later steps (the file stays the same file), and nothing
// but the file is in its folder between two steps.
TEST_F(CoSimulation, EachStepAddsItsRecordsToTheDataFileInPlace) {
    ExportData* data = first.model()->GetExportData();
    ASSERT_NE(data, nullptr);
    data->SetDoWrite(1);
    data->SetWriteAsText(1);
    ASSERT_EQ(data->AddExportVariable(MyString(L"x")), 1);
    const std::string path = home.file("store/steps.txt");
    data->SetWriteFileName(MyString(platform::Utf8ToWide(path).c_str()));
    ASSERT_TRUE(Has(Call(L"quorvex.initialize"), kTrue));
    ASSERT_TRUE(Has(Call(L"quorvex.start", Struct(Member(L"startTime", Double(0.0)) + Member(L"finishTime", Double(10.0)))),
                    kTrue));
    constexpr int kSteps = 24;
    std::vector<std::string> files;
    std::ifstream reader;
    for (int step = 1; step <= kSteps; ++step) {
        const std::wstring answer = Call(L"quorvex.step", StepCall(0.05 * step));
        ASSERT_TRUE(Has(answer, L"<name>result</name><value><int>0</int>")) << std::string(answer.begin(), answer.end());
        files.push_back(testing_support::ReadFileBytes(path));
        if (step == 1) reader.open(path, std::ios::binary);
        const std::string& file = files.back();
        ASSERT_GE(file.size(), 2u);
        ASSERT_EQ(file.substr(file.size() - 2), "\r\n") << "after step " << step;
        const size_t last = file.rfind("\r\n", file.size() - 3);
        ASSERT_NE(last, std::string::npos);
        EXPECT_NEAR(std::stod(file.substr(last + 2)), 0.05 * step, 1e-9) << "the last record's time, step " << step;
        size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(home.file("store"))) ++entries;
        EXPECT_EQ(entries, 1u) << "after step " << step;
    }
    EXPECT_TRUE(Has(Call(L"quorvex.stop"), kTrue));
    EXPECT_TRUE(Has(Call(L"quorvex.terminate"), kTrue));
    const std::string end = testing_support::ReadFileBytes(path);
    EXPECT_EQ(end, files.back()) << "the file after the terminate";
    for (size_t k = 1; k < files.size(); ++k) {
        EXPECT_GT(files[k].size(), files[k - 1].size()) << "step " << k + 1;
        EXPECT_EQ(end.substr(0, files[k - 1].size()), files[k - 1]) << "step " << k;
    }
    ASSERT_TRUE(reader.is_open());
    const std::string read{std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>()};
    EXPECT_EQ(read.size(), end.size()) << "what a reader of the first step's file reads at the end";
}

// A run stepped by a master to times on its integration grid records what
// one run to the last of those times records, in its data file (numpy reads
// both) and in its stored results: each boundary of two steps is one point,
// also where the master's times lie a rounding off the grid (0.05 x 3 is
// 0.15000000000000002), with a record after each integration step or on an
// output grid of its own; the times agree to their last digit.
TEST_F(CoSimulation, ASteppedRunRecordsWhatOneRunRecords) {
    struct Case {
        const char* what;
        double length;  // the steps' length; step k ends at k x length
        int steps;
        double outputInterval;  // 0: a record after each integration step
    };
    const Case cases[] = {
        {"four steps of 0.05", 0.05, 4, 0.0},
        {"eight steps of 0.05", 0.05, 8, 0.0},
        {"five steps of 0.07", 0.07, 5, 0.0},
        {"three steps of 0.1, a record each 0.02", 0.1, 3, 0.02},
        {"six steps of 0.05, a record each 0.05", 0.05, 6, 0.05},
    };
    Model& model = *first.model();
    ExportData* data = model.GetExportData();
    ASSERT_NE(data, nullptr);
    data->SetDoWrite(1);
    data->SetWriteAsText(1);
    ASSERT_EQ(data->AddExportVariable(MyString(L"x")), 1);
    const int plots = model.GetPlotManagerIndex();
    PlotManagerRegisterVariable(plots, L"time", model.Variables().FindValuePointer(MyString(L"time"), nullptr), 1.0);
    PlotManagerRegisterVariable(plots, L"x", first.x, 1.0);
    auto stored = [&](const wchar_t* name) {
        const int count = PlotManagerGetVariableDataRunValues(plots, name, 0, nullptr, 0);
        std::vector<double> values(count > 0 ? count : 0);
        PlotManagerGetVariableDataRunValues(plots, name, 0, values.data(), count);
        return values;
    };
    int files = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WithSimulator(first.host.Simulator().Index(), [&](Simulator& simulator) {
            simulator.outputInterval = c.outputInterval > 0.0 ? c.outputInterval : 0.1;
            simulator.useOutputAfterEach = c.outputInterval > 0.0 ? 1 : 0;
        });
        // The run stepped, then one run to its last time: the file, the
        // stored times and values, the number of points.
        struct Run {
            std::string file;
            std::vector<double> times, values;
            int points = 0;
        } runs[2];
        for (int one = 0; one < 2; ++one) {
            Run& run = runs[one];
            run.file = home.file("store/run" + std::to_string(files++) + ".txt");
            data->SetWriteFileName(MyString(platform::Utf8ToWide(run.file).c_str()));
            ASSERT_TRUE(Has(Call(L"quorvex.initialize"), kTrue));
            ASSERT_TRUE(Has(Call(L"quorvex.start", Struct(Member(L"startTime", Double(0.0)) +
                                                          Member(L"finishTime", Double(10.0)))),
                            kTrue));
            for (int k = one ? c.steps : 1; k <= c.steps; ++k) {
                const std::wstring answer = Call(L"quorvex.step", StepCall(k * c.length));
                ASSERT_TRUE(Has(answer, L"<name>result</name><value><int>0</int>")) << platform::WideToUtf8(answer);
            }
            run.times = stored(L"time");
            run.values = stored(L"x");
            run.points = model.GetOutputPointsTotal();
            EXPECT_TRUE(Has(Call(L"quorvex.stop"), kTrue));
            EXPECT_TRUE(Has(Call(L"quorvex.terminate"), kTrue));
        }
        child_test::Child python({"/usr/bin/python3", testing_support::TestDataFile(__FILE__, "compare_data_files.py"),
                                  runs[0].file, runs[1].file});
        ASSERT_TRUE(python.started());
        std::istringstream read(python.ReadAll(60000));
        EXPECT_EQ(python.Wait(10000), 0);
        int steppedRecords = -1, oneRunRecords = -2;
        std::string difference;
        double shortestGap = 0.0;
        read >> steppedRecords >> oneRunRecords >> difference >> shortestGap;
        EXPECT_EQ(steppedRecords, oneRunRecords);
        EXPECT_NE(difference, "-");
        if (difference != "-") EXPECT_LE(std::stod(difference), 4.5e-16);
        EXPECT_GT(shortestGap, 0.5 * (c.outputInterval > 0.0 ? c.outputInterval : 0.01));
        EXPECT_EQ(runs[0].points, runs[1].points);
        EXPECT_EQ(runs[0].times.size(), runs[1].times.size());
        EXPECT_EQ(runs[0].values.size(), runs[1].values.size());
        if (runs[0].times.size() != runs[1].times.size() || runs[0].values.size() != runs[1].values.size()) continue;
        for (size_t i = 0; i < runs[0].times.size(); ++i) {
            EXPECT_NEAR(runs[0].times[i], runs[1].times[i], 4.5e-16 * std::fabs(runs[1].times[i])) << "point " << i;
            EXPECT_NEAR(runs[0].values[i], runs[1].values[i], 4.5e-16 * std::fabs(runs[1].values[i])) << "point " << i;
        }
    }
}

// A step whose records do not reach the data file has failed: it answers
// the fault of a failed step with the reason the log holds, and the file
// keeps what it held (the records of the steps before). The file cannot be
// made (its folder is a file), cannot be put in place (a folder has its
// name) or the disk fills in the second step.
TEST_F(CoSimulation, AStepWhoseRecordsDoNotReachTheDataFileFails) {
    ExportData* data = first.model()->GetExportData();
    ASSERT_NE(data, nullptr);
    data->SetDoWrite(1);
    data->SetWriteAsText(1);
    ASSERT_EQ(data->AddExportVariable(MyString(L"x")), 1);
    struct Case {
        const char* what;
        const char* file;
        // Makes the file fail; the step that fails (1 or 2).
        std::function<void(const std::string& path)> before;
        int failingStep;
        const wchar_t* reason;
    };
    const Case cases[] = {
        {"its folder is a file", "store/blocker/steps.txt",
         [this](const std::string&) { std::ofstream(home.file("store/blocker")) << "a file"; }, 1,
         L"Could not open write stream"},
        {"a folder has its name", "store/folder.txt",
         [](const std::string& path) { std::filesystem::create_directories(path + "/inside"); }, 1,
         L"Could not write the data file"},
        {"the disk fills", "store/full.txt", [](const std::string&) {}, 2, L"Could not write the data file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = home.file(c.file);
        data->SetWriteFileName(MyString(platform::Utf8ToWide(path).c_str()));
        c.before(path);
        ASSERT_TRUE(Has(Call(L"quorvex.initialize"), kTrue));
        ASSERT_TRUE(Has(Call(L"quorvex.start", Struct(Member(L"startTime", Double(0.0)) + Member(L"finishTime", Double(10.0)))),
                        kTrue));
        std::string written;
        for (int step = 1; step <= c.failingStep; ++step) {
            std::wstring answer;
            if (step == 2) {
                written = testing_support::ReadFileBytes(path);
                ASSERT_FALSE(written.empty());
                testing_support::FileSizeLimit limit(written.size() + 10);
                ASSERT_TRUE(limit.ok());
                answer = Call(L"quorvex.step", StepCall(0.05 * step));
            } else {
                answer = Call(L"quorvex.step", StepCall(0.05 * step));
            }
            const std::string shown(answer.begin(), answer.end());
            if (step < c.failingStep) {
                ASSERT_TRUE(Has(answer, L"<name>result</name><value><int>0</int>")) << shown;
                continue;
            }
            EXPECT_TRUE(Has(answer, L"<name>faultCode</name><value><int>101</int>")) << shown;
            EXPECT_TRUE(Has(answer, L"Simulation exception: ")) << shown;
            EXPECT_TRUE(Has(answer, c.reason)) << shown;
        }
        if (c.failingStep == 2) EXPECT_EQ(testing_support::ReadFileBytes(path), written) << "the first step's records";
        else EXPECT_FALSE(std::filesystem::is_regular_file(path));
        EXPECT_TRUE(Has(Call(L"quorvex.stop"), kTrue));
        EXPECT_TRUE(Has(Call(L"quorvex.terminate"), kTrue));
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.file("store")))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

TEST_F(CoSimulation, TheSpecificationIsTheBuiltInText) {
    const std::wstring answer = Call(L"system.librarySpecification", L"<string>Quorvex</string>");
    size_t methods = 0;
    for (size_t at = answer.find(L"&lt;methodName&gt;quorvex."); at != std::wstring::npos;
         at = answer.find(L"&lt;methodName&gt;quorvex.", at + 1)) {
        ++methods;
    }
    if (methods == 0) {
        for (size_t at = answer.find(L"<methodName>quorvex."); at != std::wstring::npos;
             at = answer.find(L"<methodName>quorvex.", at + 1)) {
            ++methods;
        }
    }
    EXPECT_EQ(methods, 24u) << std::string(answer.begin(), answer.end()).substr(0, 400);
    EXPECT_TRUE(Has(answer, L"Load did not succeed."));
    const std::wstring version = Call(L"quorvex.getVersion");
    EXPECT_TRUE(Has(version, L"<string>3.0.3.0</string>"));
    int numbers[4] = {0, 0, 0, 0};
    ASSERT_TRUE(SimulatorModuleVersion(numbers));
    EXPECT_TRUE(Has(version, platform::FormatW(L"<string>%d.%d.%d.%d</string>", numbers[0], numbers[1], numbers[2], numbers[3])));
}

namespace {

// A Python master against the server's HTTP port, given the port and the
// arguments: its exit status and what it printed (nothing when all is well).
struct MasterRun {
    int status = -1;
    std::string output;
};

MasterRun RunPythonMaster(const char* script, const std::vector<std::string>& arguments = {}) {
    const int port = GetXMLRPCServer()->GetListeningPort(XRL_PROTOCOL_HTTP);
    if (port <= 0) return {-1, "no HTTP port"};
    std::vector<std::string> argv = {"/usr/bin/python3", testing_support::TestDataFile(__FILE__, script),
                                     std::to_string(port)};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    child_test::Child child(argv);
    if (!child.started()) return {-1, "the master did not start"};
    MasterRun run;
    run.output = child.ReadAll(120000);
    run.status = child.Wait(10000);
    return run;
}

}  // namespace

TEST_F(CoSimulationOverHttp, APythonMasterRunsACoSimulation) {
    int version[4] = {0, 0, 0, 0};
    ASSERT_TRUE(SimulatorModuleVersion(version));
    const MasterRun master =
        RunPythonMaster("cosimulation_master.py", {home.file("store"), platform::FormatA("%d.%d.%d.%d", version[0],
                                                                                         version[1], version[2],
                                                                                         version[3])});
    EXPECT_EQ(master.status, 0) << master.output;
    EXPECT_EQ(master.output, "");
    // The settings change reached the host's window.
    int updates = 0;
    for (const auto& request : host.Requests()) updates += request.methodName == L"qorm.UpdateUIState" ? 1 : 0;
    EXPECT_EQ(updates, 1);
}

// A lag driven by the master's input, stepped in lock step with constant and
// varying step lengths to the finish time, and through negative times from a
// start before 0, against its closed form; the step that reaches the finish
// answers the finished run.
TEST_F(CoSimulationOverHttp, ALockStepRunFollowsTheClosedFormToTheFinish) {
    // Set under the simulator's hold, which the server's calls take too, so
    // that its threads see the weight.
    WithSimulator(loaded.host.Simulator().Index(), [&](Simulator&) { *loaded.b = 1.0; });
    const MasterRun master = RunPythonMaster("cosimulation_lockstep.py");
    EXPECT_EQ(master.status, 0) << master.output;
    EXPECT_EQ(master.output, "");
}

// A NaN or infinite input or parameter and an output time that is not
// finite would end the run as an error: each is refused, and the run goes
// on where it was.
TEST_F(CoSimulationOverHttp, ValuesThatAreNoNumbersAreRefusedAndTheRunGoesOn) {
    const MasterRun master = RunPythonMaster("cosimulation_values.py");
    EXPECT_EQ(master.status, 0) << master.output;
    EXPECT_EQ(master.output, "");
}

// Start and finish times that are no finite numbers are refused before they
// reach the run's settings, which keep their times for the next start.
TEST_F(CoSimulationOverHttp, RunTimesThatAreNoFiniteNumbersAreRefusedAndKeepTheSettings) {
    const MasterRun master = RunPythonMaster("cosimulation_times.py");
    EXPECT_EQ(master.status, 0) << master.output;
    EXPECT_EQ(master.output, "");
}

// Two masters step at once, each on its own connection, and a master drops
// its connection in the middle of a step: the server goes on serving and
// the run is where the steps took it.
TEST_F(CoSimulationOverHttp, TwoMastersAndADroppedStepLeaveTheRunSound) {
    const MasterRun master = RunPythonMaster("cosimulation_two_masters.py");
    EXPECT_EQ(master.status, 0) << master.output;
    EXPECT_EQ(master.output, "");
}
