// The scripting server: the port options of the command line, the method
// libraries it serves (read by Python's client), in-process calls and the
// active-model frame.

#include <gtest/gtest.h>

#include "platform/text.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cosimulation/QuorvexLibrary.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "host/ScriptedHostCallback.h"
#include "scripting/XMLRPCServer.h"
#include "scripting/XRLveltraLibrary.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "testing/scripting/ServerSettings.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlLibrary.h"
#include "xmlrpc/xrlLoader.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlServer.h"
#include "xmlrpc/xrlSpecification.h"
#include "xmlrpc/xrlStruct.h"

namespace {

// Each test gets its own server and its own folder. TearDown stops the server before the members
// are destroyed, so the folder and the settings are still there while it shuts down. It also runs
// after tests that have stopped the server themselves, so a stop without a server must be
// harmless.
class ScriptingServer : public ::testing::Test {
protected:
    void SetUp() override {
        settings = ScriptingServerSettings(home);
        StartXMLRPCServer(&settings);
        ASSERT_NE(GetXMLRPCServer(), nullptr);
    }
    void TearDown() override { StopXMLRPCServer(); }

    testing_support::TempDir home;
    xrlStruct settings;
};

}  // namespace

TEST(ScriptingPortOptions, WholeNumbersAfterTheFirstEqualsSign) {
    struct Case {
        std::vector<std::wstring> arguments;
        const wchar_t* key;
        int expected;  // -99: nothing stored
    };
    // The number must fill the whole text after the equals sign, though a leading space or a sign
    // is accepted: "80a" and the empty text store nothing. 99999999999 does not fit an int and is
    // dropped, not cut to the limit. The last valid option wins, so a bad one after 8080 leaves
    // 8080. Without an equals sign there is no option, and the name is matched by its beginning,
    // which lets "-http-portx=7" through.
    const Case cases[] = {
        {{L"-tcp-port=5000"}, L"protocols.tcp.port", 5000},
        {{L"-tcp-port=+5000"}, L"protocols.tcp.port", 5000},
        {{L"-tcp-port= 5000"}, L"protocols.tcp.port", 5000},
        {{L"-tcp-port=-1"}, L"protocols.tcp.port", -1},
        {{L"-tcp-port=99999999999"}, L"protocols.tcp.port", -99},
        {{L"-http-port=8080", L"-http-port=9090"}, L"protocols.http.port", 9090},
        {{L"-http-port=8080", L"-http-port=80a"}, L"protocols.http.port", 8080},
        {{L"-http-port 8080"}, L"protocols.http.port", -99},
        {{L"-http-port="}, L"protocols.http.port", -99},
        {{L"-http-port"}, L"protocols.http.port", -99},
        {{L"/usr/bin/program", L"-http-portx=7"}, L"protocols.http.port", 7},
    };
    for (const Case& c : cases) {
        xrlStruct settings;
        xrlStruct http, tcp, protocols;
        // -99 marks an untouched port. It cannot be -1 or 0, because -1 is itself a value that an
        // option may store.
        http.SetInteger(L"port", -99);
        tcp.SetInteger(L"port", -99);
        protocols.SetStruct(L"http", http);
        protocols.SetStruct(L"tcp", tcp);
        settings.SetStruct(L"protocols", protocols);
        ApplyPortOptions(c.arguments, settings);
        int port = 0;
        // The dotted key walks down the nested structs, from protocols through http or tcp to
        // port.
        ASSERT_TRUE(settings.GetInteger(wxString(c.key), &port));
        EXPECT_EQ(port, c.expected) << c.arguments.back();
    }
    // The serial thread opens a device by its name.
    xrlStruct settings, serial, protocols;
    serial.SetString(L"port", wxString(L"/dev/ttyS0"));
    protocols.SetStruct(L"serial", serial);
    settings.SetStruct(L"protocols", protocols);
    // Unlike the other two ports this one is stored as a text: the number 3 replaces the whole
    // device name with "COM3".
    ApplyPortOptions({L"-serial-port=3"}, settings);
    EXPECT_STREQ(settings.GetStringPtr(wxString(L"protocols.serial.port")), L"COM3");
}

TEST_F(ScriptingServer, ServesTheScriptingLibraryToPython) {
    // Registering again reports success too and must not add the methods a second time; the count
    // of 55 below would show it.
    ASSERT_EQ(RegisterScriptingLibrary(), 1);
    EXPECT_EQ(RegisterScriptingLibrary(), 1);
    xrlLoader* loader = GetXMLRPCServer()->GetLoader();
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(loader->GetLibrary(wxString(L"qorm")), nullptr);
    // The same count appears in the output expected from the Python script, so adding or removing
    // a method means changing both places.
    EXPECT_EQ(loader->GetLibrary(wxString(L"qorm"))->GetMethodCount(), 55);
    // The implementation version is the module's file version, the interface
    // version the library's own.
    EXPECT_STREQ(loader->GetLibrary(wxString(L"qorm"))->GetImplementationVersion(), L"4.6.0.0");
    EXPECT_STREQ(loader->GetLibrary(wxString(L"qorm"))->GetInterfaceVersion(), L"1.0.5.0");
    // A second start changes nothing.
    xrlServer* first = GetXMLRPCServer();
    xrlStruct other = ScriptingServerSettings(home);
    StartXMLRPCServer(&other);
    EXPECT_EQ(GetXMLRPCServer(), first);

    // The script gets the port the running server really listens on, not the one in the settings.
    const int port = GetXMLRPCServer()->GetListeningPort(XRL_PROTOCOL_HTTP);
    ASSERT_GT(port, 0);
    child_test::Child child({"/usr/bin/python3", testing_support::TestDataFile(__FILE__, "list_qorm.py"), std::to_string(port)});
    child.CloseInput();
    // The output is read to its end before the wait. The other way round, a child that fills the
    // pipe would block on writing and never exit.
    const std::string out = child.ReadAll(60000);
    EXPECT_EQ(child.Wait(10000), 0) << out;
    // The first line shows the count of methods and the library's name as the client sees them,
    // the second the fault of a method that needs a model, the third the fault of a call with
    // wrong parameters.
    EXPECT_EQ(out, "55 55 qorm\n1000 No active model present\n-24 System: The methodCall does not match specification\n");
}

TEST_F(ScriptingServer, NamesInsideTheOutputFolder) {
    namespace fs = std::filesystem;
    // The resolver's result has its links resolved, so the expected paths must be too, or a
    // temporary folder reached through a link would fail every comparison. The weak form is needed
    // because the folder does not exist yet.
    const fs::path store = fs::weakly_canonical(home.file("store"));
    // The folder is made after the server has started and removed again at the end of the test:
    // each name is resolved against the disk as it is at the time of the call.
    fs::create_directories(store / "sub");
    std::error_code error;
    // The link leads to the parent of the store. "out/secret.txt" contains no "..", so only
    // following the link shows that it ends outside.
    fs::create_directory_symlink(home.path(), store / "out", error);
    struct Case {
        std::wstring name;
        bool inside;
        fs::path expected;
    };
    // A name may point to something that does not exist yet, as sub/new does not, and may be
    // absolute or contain ".." as long as the result stays inside. The comparison has to go by
    // whole path parts: as plain text, "storeroom" also begins with "store".
    const Case cases[] = {
        {L"results.csv", true, store / "results.csv"},
        {L"sub/../results.csv", true, store / "results.csv"},
        {L"./sub/new/file.txt", true, store / "sub/new/file.txt"},
        {(store / "sub/x.txt").wstring(), true, store / "sub/x.txt"},
        {L"../secret.txt", false, {}},
        {L"sub/../../secret.txt", false, {}},
        {L"/etc/passwd", false, {}},
        {L"out/secret.txt", false, {}},  // a link inside that leads out
        {(store / "out/secret.txt").wstring(), false, {}},
        {fs::path(home.file("storeroom/x")).wstring(), false, {}},  // a sibling sharing the folder's name as a prefix
        {L"", false, {}},
    };
    for (const Case& c : cases) {
        std::wstring path;
        // The response starts with fault code 0, so a 1000 found afterwards was set by this call.
        xrlMethodResponse response(XRL_FAULT(0));
        EXPECT_EQ(ResolveInOutputFolder(c.name, &path, &response), c.inside) << c.name;
        if (c.inside) {
            EXPECT_EQ(fs::path(path), c.expected) << c.name;
        } else {
            EXPECT_EQ(response.GetFaultCode(), 1000) << c.name;
            EXPECT_EQ(response.GetFaultString(), L"The name lies outside the scripting output folder");
        }
    }
    // A name with a part longer than a file name may be cannot be looked up:
    // the fault gives the system's reason, not that the name lies outside.
    {
        // The last part has 304 characters, above the 255 that common Linux file systems allow. It
        // lies under "sub", which exists, so the lookup really gets as far as the long name.
        const std::wstring tooLong = L"sub/" + std::wstring(300, L'x') + L".csv";
        std::wstring path;
        xrlMethodResponse response(XRL_FAULT(0));
        EXPECT_FALSE(ResolveInOutputFolder(tooLong, &path, &response));
        const std::wstring fault(response.GetFaultString().wc_str());
        EXPECT_EQ(response.GetFaultCode(), 1000);
        // rfind with position 0 can only match at the start, so a result of 0 means the text
        // begins this way.
        EXPECT_EQ(fault.rfind(L"The name sub/xxx", 0), 0u) << platform::WideToUtf8(fault);
        // The reason is the operating system's own message for this error, so the check relies on
        // English messages.
        EXPECT_NE(fault.find(L" cannot be used: File name too long"), std::wstring::npos) << platform::WideToUtf8(fault);
    }
    // Without the folder nothing resolves, and the fault says why.
    fs::remove_all(store);
    std::wstring path;
    xrlMethodResponse response(XRL_FAULT(0));
    EXPECT_FALSE(ResolveInOutputFolder(L"results.csv", &path, &response));
    const std::wstring fault(response.GetFaultString().wc_str());
    EXPECT_EQ(fault.rfind(L"The scripting output folder \"", 0), 0u) << platform::WideToUtf8(fault);
    // The middle of the path depends on the temporary folder, so the fault is checked in pieces
    // and not as one text.
    EXPECT_NE(fault.find(L"/store"), std::wstring::npos) << platform::WideToUtf8(fault);
    EXPECT_NE(fault.find(L"\" does not exist"), std::wstring::npos) << platform::WideToUtf8(fault);
}

TEST_F(ScriptingServer, InProcessCalls) {
    ASSERT_EQ(RegisterScriptingLibrary(), 1);
    const wchar_t* reply = InvokeXMLRPCCall(L"<methodCall><methodName>qorm.util.getMemoryUsage</methodName></methodCall>", 1000);
    ASSERT_NE(reply, nullptr);
    // Copied at once, so that the checks do not depend on how long the returned pointer stays
    // valid.
    const std::wstring text(reply);
    // A method that runs and fails still gives a reply, with the fault inside it. Null is kept for
    // texts that never become a call, among them one with a wrong parameter, which the Python
    // client above sees as fault -24.
    EXPECT_NE(text.find(L"<fault>"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"No active model present"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"1000"), std::wstring::npos) << text;
    // Texts that yield no call.
    EXPECT_EQ(InvokeXMLRPCCall(L"<methodCall><methodName>qorm.nothing</methodName></methodCall>", 1000), nullptr);
    EXPECT_EQ(InvokeXMLRPCCall(L"<methodCall><methodName>qorm.getVersion", 1000), nullptr);
    EXPECT_EQ(InvokeXMLRPCCall(nullptr, 1000), nullptr);
    // A parameter that does not match the specification.
    EXPECT_EQ(InvokeXMLRPCCall(L"<methodCall><methodName>qorm.setActiveModel</methodName><params><param><value>"
                               L"<string>x</string></value></param></params></methodCall>",
                               1000),
              nullptr);
    // With the server gone, calls give null and both registrations return 0 instead of starting a
    // new server.
    StopXMLRPCServer();
    EXPECT_EQ(InvokeXMLRPCCall(L"<methodCall><methodName>qorm.getVersion</methodName></methodCall>", 1000), nullptr);
    EXPECT_EQ(RegisterScriptingLibrary(), 0);
    EXPECT_EQ(RegisterCoSimulationLibrary(nullptr), 0);
}

TEST(ScriptingFrame, ActiveModelFromTheTableOrTheHost) {
    host::HostModel model(L"framed");
    ASSERT_TRUE(model.Valid());
    host::ScriptedHostCallback hostCallback;
    // The host's answer to qorm.GetModels: an array of structs of which only the identifier is
    // given, here 0 and 2.
    const std::wstring twoModels =
        L"<methodResponse><params><param><value><array><data><value><struct><member><name>identifier</name>"
        L"<value><int>0</int></value></member></struct></value><value><struct><member><name>identifier</name>"
        L"<value><int>2</int></value></member></struct></value></data></array></value></param></params></methodResponse>";
    struct Case {
        int active;
        int hostResult;
        std::wstring reply;
        bool ok;
        int after;
        size_t hostCalls;
    };
    // The table is asked first and the host only if the id is not in it. An id the host lists is
    // kept; otherwise the last one listed is taken, so 7 becomes 2. If the host fails or lists
    // nothing, the id is reset to -1 and does not stay at 7.
    const Case cases[] = {
        {model.Index(), 1, twoModels, true, model.Index(), 0},  // a model of the table: no host call
        {7, 1, twoModels, true, 2, 1},                          // gone: the host's last one
        {2, 1, twoModels, true, 2, 1},                          // listed by the host: kept
        {7, 0, twoModels, false, -1, 1},                        // the host call fails
        {7, 1, L"<methodResponse><params><param><value><array><data></data></array></value></param></params></methodResponse>",
         false, -1, 1},  // the host lists none
    };
    for (const Case& c : cases) {
        hostCallback.Answer(L"qorm.GetModels", c.hostResult, c.reply);
        // Cleared right before the call under test, so the count of requests belongs to this case
        // alone.
        hostCallback.ClearRequests();
        ActiveModelId().store(c.active);
        EXPECT_EQ(EnsureActiveModel(), c.ok) << c.active;
        EXPECT_EQ(ActiveModelId().load(), c.after) << c.active;
        EXPECT_EQ(hostCallback.Requests().size(), c.hostCalls) << c.active;
    }
    // The id is shared by the whole process; left set, it would reach later tests that expect no
    // active model.
    ActiveModelId().store(-1);
}

namespace {

// A library of one method given by the test, with its specification.
std::wstring OneMethodSpecification(const std::wstring& library, const std::wstring& method) {
    // The specification declares a call without parameters and a response of one boolean. The
    // method name must be the one the library registers, and the answer given by the method must
    // be of the declared type.
    return L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><XML-RPC_Library><schemeVersion><major>1</major><minor>0</minor>"
           L"<revision>3</revision><patch>0</patch></schemeVersion><name>" +
           library +
           L"</name><interfaceVersion><major>1</major><minor>0</minor><revision>0</revision><patch>0</patch>"
           L"</interfaceVersion><implementationVersion><major>1</major><minor>0</minor><revision>0</revision>"
           L"<patch>0</patch></implementationVersion><description></description><methods><method><description>"
           L"</description><methodCall><methodName>" +
           method +
           L"</methodName></methodCall><methodResponse><params><param><value><boolean>1</boolean></value></param>"
           L"</params></methodResponse></method></methods><methodFaultResponses><methodResponse><fault><value><struct>"
           L"<member><name>faultCode</name><value><int>1</int></value></member><member><name>faultString</name>"
           L"<value><string>General Error.</string></value></member></struct></value></fault></methodResponse>"
           L"</methodFaultResponses></XML-RPC_Library>";
}

// The host closes the last model from inside a method: the server is stopped
// by the method that runs on it.
class StopsTheServer : public xrlMethod {
public:
    bool Invoke(xrlMethodCall*, xrlMethodResponse* response) override {
        // The stop comes before the answer is set, so both this method object and the response
        // must outlive the stop until Invoke has returned.
        StopXMLRPCServer();
        return response->SetBoolean(true);
    }
};

class StopLibrary : public xrlLibrary {
public:
    // The same name stands in the specification the test loads; it links the declaration to this
    // object.
    StopLibrary() { AddMethod(new StopsTheServer(), "stoptest.stop"); }
};

}  // namespace

TEST_F(ScriptingServer, StopInsideAMethodDoesNotHang) {
    auto* specification = new xrlSpecification();
    ASSERT_TRUE(specification->LoadFromString(wxString(OneMethodSpecification(L"stoptest", L"stoptest.stop"))));
    ASSERT_GT(GetXMLRPCServer()->AddLibrary(specification, new StopLibrary(), true), 0);
    // The call comes in through the server that it stops. The reply must still arrive, and a stop
    // that waited for the running call to end would wait for itself.
    const wchar_t* reply = InvokeXMLRPCCall(L"<methodCall><methodName>stoptest.stop</methodName></methodCall>", 2000);
    ASSERT_NE(reply, nullptr);
    EXPECT_NE(std::wstring(reply).find(L"<boolean>1</boolean>"), std::wstring::npos) << reply;
    // The server is already out of reach when the call returns, even though its own method was the
    // one that stopped it.
    EXPECT_EQ(GetXMLRPCServer(), nullptr);
    // A new server can start at once; the stopped one goes first.
    xrlStruct again = ScriptingServerSettings(home);
    StartXMLRPCServer(&again);
    EXPECT_NE(GetXMLRPCServer(), nullptr);
}

TEST(ScriptingLog, LevelsReachTheCoSimulationModel) {
    // The models first: a model without scripting settings stops the server
    // when it applies its settings.
    host::HostModel model(L"logged");
    host::HostModel other(L"other");
    ASSERT_TRUE(model.Valid() && other.Valid());
    // The plain pointer stays usable because the model remains in the table for as long as the
    // HostModel above keeps it there.
    Model* served = GetModelFromIndex(model.Index()).get();
    testing_support::TempDir home;
    xrlStruct settings = ScriptingServerSettings(home);
    StartXMLRPCServer(&settings);
    ASSERT_NE(GetXMLRPCServer(), nullptr);
    // Registering makes the library with its built-in specification and
    // points it at the model; a second model takes it.
    EXPECT_EQ(RegisterCoSimulationLibrary(GetModelFromIndex(other.Index()).get()), 1);
    EXPECT_EQ(RegisterCoSimulationLibrary(served), 1);
    // Detaching another model changes nothing.
    EXPECT_EQ(DetachModelFromCoSimulation(GetModelFromIndex(other.Index()).get()), 1);
    // Messages still waiting from the setup are delivered first and then thrown away, so that only
    // the log lines below are counted.
    model.Notify().Pump();
    model.Notify().ClearMessages();
    struct Case {
        int level;
        const char* text;
        int kind;  // -1: dropped
    };
    // The lower the level, the graver the message: 1 and 50 arrive as errors, 100 as a warning,
    // 150 as information, while 200 and 300 are dropped.
    const Case cases[] = {{50, "an error", kModelLogError},       {1, "also an error", kModelLogError},
                          {100, "a warning", kModelLogWarning},   {150, "information", kModelLogInformation},
                          {300, "detail", -1},                    {200, "more detail", -1},
                          {50, "Gr\xC3\xBC\xC3\x9F" "e", kModelLogError}};
    for (const Case& c : cases) LogXMLRPCMessage(c.level, c.text);
    // Seven messages are sent and two dropped, which leaves five. The last one sent is a kept one,
    // so a wrongly passed "detail" would come before it and spoil the comparison.
    ASSERT_TRUE(model.Notify().WaitForMessages(5, 5000));
    std::vector<std::pair<std::wstring, int>> logged;
    for (const host::PostedMessage& m : model.Notify().Messages()) {
        // The kind sits above the low 16 bits of lParam, so dividing by 65536 brings it out: 2 *
        // 65536 + 5 gives 2. Messages without a text are not log lines and are passed over.
        if (!m.text.empty()) logged.emplace_back(m.text, (int)(m.lParam / 65536));
    }
    const std::vector<std::pair<std::wstring, int>> expected = {{L"an error", kModelLogError},
                                                                {L"also an error", kModelLogError},
                                                                {L"a warning", kModelLogWarning},
                                                                {L"information", kModelLogInformation},
                                                                {L"Grüße", kModelLogError}};
    EXPECT_EQ(logged, expected);
    // A method holds the served model through the model table.
    QuorvexLibrary* library = dynamic_cast<QuorvexLibrary*>(
        GetXMLRPCServer()->GetLoader()->GetLibrary(wxString(L"Quorvex")));
    ASSERT_NE(library, nullptr);
    // The returned holder lives only to the end of this statement, so the check itself does not
    // keep the model alive.
    EXPECT_EQ(library->HoldModel().get(), served);
    // The model that goes leaves the library: its messages are dropped.
    EXPECT_EQ(DetachModelFromCoSimulation(served), 1);
    LogXMLRPCMessage(50, "after");
    model.Notify().Pump();
    // The earlier messages are still in the list, so the test looks for this one text and does not
    // expect an empty list.
    for (const host::PostedMessage& m : model.Notify().Messages()) EXPECT_NE(m.text, L"after");
    EXPECT_EQ(library->HoldModel(), nullptr);
    // A cleared model is no longer held.
    library->SetModel(GetModelFromIndex(other.Index()).get());
    ASSERT_NE(library->HoldModel(), nullptr);
    Model* gone = GetModelFromIndex(other.Index()).get();
    library->SetModel(gone);
    // The library is not told that the model goes. Since it looks the model up in the table each
    // time, it finds nothing and gives null, not a pointer to a cleared model.
    other.ClearModel();
    EXPECT_EQ(library->HoldModel(), nullptr);
    // There is no fixture here to stop the server, so it is done by hand while the settings and
    // the folder still exist.
    StopXMLRPCServer();
}

// The server's start reads the port options of the process's own command
// line: this test program runs itself with options, and the child prints
// what its start stored.
TEST(ScriptingPortOptions, ReadFromTheProcessCommandLine) {
    // The variable is set only for the child. Without this branch the child would start a child of
    // its own, and so on without end.
    if (std::getenv("VELTRA_PORT_OPTIONS_CHILD")) {
        testing_support::TempDir home;
        xrlStruct settings = ScriptingServerSettings(home);
        xrlStruct* http = settings.GetStructPtr(wxString(L"protocols.http"));
        ASSERT_NE(http, nullptr);
        // HTTP is switched off, so the port option is only stored and the result does not depend
        // on whether 8123 is free on the machine.
        http->SetBoolean(wxString(L"enabled"), false);
        StartXMLRPCServer(&settings);
        int httpPort = -1, tcpPort = -1;
        // The start writes the options into the settings it was given, which is why they can be
        // read back from here.
        settings.GetInteger(wxString(L"protocols.http.port"), &httpPort);
        settings.GetInteger(wxString(L"protocols.tcp.port"), &tcpPort);
        const wchar_t* serial = settings.GetStringPtr(wxString(L"protocols.serial.port"));
        std::printf("ports %d %d %ls\n", httpPort, tcpPort, serial ? serial : L"-");
        StopXMLRPCServer();
        return;
    }
    // /proc/self/exe is the running test program itself, and the filter limits the child to this
    // one test. Of the two HTTP options the valid one comes first, so the empty one after it has
    // the chance to overwrite it.
    child_test::Child child({"/proc/self/exe", "--gtest_filter=ScriptingPortOptions.ReadFromTheProcessCommandLine",
                             "-http-port=8123", "-tcp-port=80a", "-serial-port=4", "-http-port="},
                            {"VELTRA_PORT_OPTIONS_CHILD=1"});
    child.CloseInput();
    // The child's output also holds the test framework's own lines, so the ports line is searched
    // for and not compared with the whole.
    const std::string out = child.ReadAll(60000);
    EXPECT_EQ(child.Wait(10000), 0) << out;
    // The bad values are ignored: the TCP port stays unset (-1), the last
    // HTTP option, empty, changes nothing.
    EXPECT_NE(out.find("ports 8123 -1 COM4"), std::string::npos) << out;
}
