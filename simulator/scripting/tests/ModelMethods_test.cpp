// The scripting methods of models and processing, called in process against
// a scripted host.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/HostModel.h"
#include "host/ScriptedHostCallback.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "scripting/XMLRPCServer.h"
#include "scripting/XRLveltraLibrary.h"
#include "testing/TempDir.h"
#include "xmlrpc/xrlServer.h"
#include "xmlrpc/xrlStruct.h"
#include "testing/scripting/ServerSettings.h"

namespace {

std::wstring Call(const std::wstring& method, const std::wstring& members = L"") {
    std::wstring text = L"<methodCall><methodName>" + method + L"</methodName>";
    if (!members.empty()) text += L"<params><param><value><struct>" + members + L"</struct></value></param></params>";
    return text + L"</methodCall>";
}

std::wstring Member(const std::wstring& name, const std::wstring& value) {
    return L"<member><name>" + name + L"</name><value>" + value + L"</value></member>";
}

// A host's model list, with one-based or zero-based identifiers as given.
std::wstring ModelList(const std::vector<int>& identifiers) {
    std::wstring values;
    for (int id : identifiers) {
        values += L"<value><struct>" + Member(L"identifier", L"<int>" + std::to_wstring(id) + L"</int>") +
                  Member(L"name", L"<string>m" + std::to_wstring(id) + L".vm</string>") + L"</struct></value>";
    }
    return L"<methodResponse><params><param><value><array><data>" + values +
           L"</data></array></value></param></params></methodResponse>";
}

const std::wstring kTrue = L"<methodResponse><params><param><value><boolean>1</boolean></value></param></params></methodResponse>";
const std::wstring kHostFault =
    L"<methodResponse><fault><value><struct>" + Member(L"faultCode", L"<int>7</int>") +
    Member(L"faultString", L"<string>host says no</string>") + L"</struct></value></fault></methodResponse>";

class ModelMethods : public ::testing::Test {
protected:
    void SetUp() override {
        settings = ScriptingServerSettings(home, false);
        StartXMLRPCServer(&settings);
        ASSERT_EQ(RegisterScriptingLibrary(), 1);
        ActiveModelId().store(-1);
    }
    void TearDown() override {
        StopXMLRPCServer();
        ActiveModelId().store(-1);
    }
    // The response text of a call, empty when none came.
    std::wstring Invoke(const std::wstring& call) {
        const wchar_t* reply = InvokeXMLRPCCall(call.c_str(), 2000);
        return reply ? reply : L"";
    }
    static bool Has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

    testing_support::TempDir home;
    xrlStruct settings;
    host::ScriptedHostCallback host;
};

}  // namespace

TEST_F(ModelMethods, VersionNamesTheProgramAndBothVersions) {
    const std::wstring reply = Invoke(Call(L"qorm.getVersion"));
    EXPECT_TRUE(Has(reply, L"<name>name</name><value><string>Veltra</string>")) << reply;
    EXPECT_TRUE(Has(reply, L"<string>4.6.0.0</string>")) << reply;
    EXPECT_TRUE(Has(reply, L"<string>1.0.5.0</string>")) << reply;
    EXPECT_TRUE(host.Requests().empty());
}

TEST_F(ModelMethods, TheModelListAndTheActiveModel) {
    // The host's one-based list goes to the client; the active model follows it.
    host.Answer(L"qorm.GetModels", 1, ModelList({1, 3}));
    std::wstring reply = Invoke(Call(L"qorm.getModels"));
    EXPECT_TRUE(Has(reply, L"<int>3</int>")) << reply;
    EXPECT_TRUE(Has(reply, L"m3.vm")) << reply;
    EXPECT_EQ(ActiveModelId().load(), 2);

    struct Case {
        int active;
        int hostResult;
        std::vector<int> hostModels;  // one-based
        int wanted;
        bool ok;
        int after;
    };
    const Case cases[] = {
        {-1, 1, {1, 2}, 2, true, 1},   // listed: becomes active
        {1, 1, {1, 2}, 5, false, 1},   // unknown: the active model stays on one the host has
        {7, 1, {1, 2}, 5, false, 1},   // unknown, and the active one gone: the host's last one
        {1, 0, {1, 2}, 0, true, -1},   // the host cannot be asked: 0 is right
        {1, 1, {}, 0, true, -1},       // the host has none
    };
    for (const Case& c : cases) {
        ActiveModelId().store(c.active);
        host.Answer(L"qorm.GetModels", c.hostResult, ModelList(c.hostModels));
        reply = Invoke(Call(L"qorm.setActiveModel", Member(L"identifier", L"<int>" + std::to_wstring(c.wanted) + L"</int>")));
        EXPECT_EQ(Has(reply, L"<fault>"), !c.ok) << c.wanted << "\n" << reply;
        if (!c.ok) EXPECT_TRUE(Has(reply, L"Wrong identifier passed")) << reply;
        EXPECT_EQ(ActiveModelId().load(), c.after) << c.wanted;
    }

    // No models: identifier 0 and an empty name.
    ActiveModelId().store(-1);
    host.Answer(L"qorm.GetModels", 1, ModelList({}));
    host.Answer(L"qorm.GetModelName", 0);
    reply = Invoke(Call(L"qorm.getActiveModel"));
    EXPECT_TRUE(Has(reply, Member(L"identifier", L"<int>0</int>"))) << reply;
    // One model: its one-based identifier and the host's name for it.
    host.Answer(L"qorm.GetModels", 1, ModelList({4}));
    host.Answer(L"qorm.GetModelName", 1,
                L"<methodResponse><params><param><value><struct>" + Member(L"name", L"<string>x &amp; y.vm</string>") +
                    L"</struct></value></param></params></methodResponse>");
    reply = Invoke(Call(L"qorm.getActiveModel"));
    EXPECT_TRUE(Has(reply, Member(L"identifier", L"<int>5</int>"))) << reply;
    EXPECT_TRUE(Has(reply, L"x &amp; y.vm")) << reply;
    EXPECT_EQ(host.Requests().back().modelIndex, 4);
}

TEST_F(ModelMethods, SaveCloseAndProcessAskTheHost) {
    // Without an active model nothing is asked of the host but its list.
    host.Answer(L"qorm.GetModels", 1, ModelList({}));
    std::wstring reply = Invoke(Call(L"qorm.saveModel", Member(L"name", L"<string>a.vm</string>")));
    EXPECT_TRUE(Has(reply, L"No active model present")) << reply;
    EXPECT_EQ(host.Requests().back().methodName, L"qorm.GetModels");

    host.Answer(L"qorm.GetModels", 1, ModelList({0, 2}));
    host.Answer(L"qorm.Save", 1, kTrue);
    reply = Invoke(Call(L"qorm.saveModel", Member(L"name", L"<string>dir/a&amp;b.vm</string>")));
    EXPECT_TRUE(Has(reply, L"<boolean>1</boolean>")) << reply;
    EXPECT_EQ(host.Requests().back().modelIndex, 2);
    EXPECT_TRUE(Has(host.Requests().back().text, L"<string>dir\\a&#38;b.vm</string>")) << host.Requests().back().text;
    host.Answer(L"qorm.Save", 1, kHostFault);
    EXPECT_TRUE(Has(Invoke(Call(L"qorm.saveModel", Member(L"name", L"<string></string>"))), L"Cannot save model"));

    // Closing: the last model the host still has becomes active.
    host.Answer(L"qorm.GetModels", 1, ModelList({0, 2}));
    host.Answer(L"qorm.Unload", 1, kTrue);
    ActiveModelId().store(0);
    std::wstring closed = Invoke(Call(L"qorm.closeModel", Member(L"closewindow", L"<boolean>1</boolean>")));
    EXPECT_TRUE(Has(closed, L"<boolean>1</boolean>")) << closed;
    EXPECT_EQ(host.Requests()[host.Requests().size() - 2].modelIndex, 0);
    EXPECT_TRUE(Has(host.Requests()[host.Requests().size() - 2].text, L"<boolean>true</boolean>"));
    EXPECT_EQ(ActiveModelId().load(), 2);
    host.Answer(L"qorm.Unload", 0);
    closed = Invoke(Call(L"qorm.closeModel", Member(L"closewindow", L"<boolean>0</boolean>")));
    EXPECT_TRUE(Has(closed, L"Could not close model")) << closed;
    EXPECT_EQ(ActiveModelId().load(), -1);

    // Processing hands the host's results on.
    host.Answer(L"qorm.GetModels", 1, ModelList({0}));
    host.Answer(L"qorm.Process", 1,
                L"<methodResponse><params><param><value><struct>" +
                    Member(L"results", L"<array><data><value><struct>" + Member(L"key", L"<string>equations</string>") +
                                           Member(L"value", L"<string>12</string>") + L"</struct></value></data></array>") +
                    Member(L"warnings", L"<array><data><value><string>w1</string></value></data></array>") +
                    Member(L"errors", L"<array><data></data></array>") + L"</struct></value></param></params></methodResponse>");
    reply = Invoke(Call(L"qorm.model.process"));
    EXPECT_TRUE(Has(reply, L"<string>equations</string>")) << reply;
    EXPECT_TRUE(Has(reply, L"<string>w1</string>")) << reply;
    host.Answer(L"qorm.Process", 1, kHostFault);
    EXPECT_TRUE(Has(Invoke(Call(L"qorm.model.process")), L"Could not process model"));
}

TEST_F(ModelMethods, ClosePassesTheHostsAnswerOn) {
    host.Answer(L"qorm.close", 1, kTrue);
    std::wstring reply = Invoke(Call(L"qorm.close"));
    EXPECT_TRUE(Has(reply, L"<boolean>1</boolean>")) << reply;
    EXPECT_EQ(host.Requests().back().modelIndex, 0);
    EXPECT_TRUE(Has(host.Requests().back().text, L"<methodName>qorm.close</methodName>"));
    host.Answer(L"qorm.close", 1, kHostFault);
    reply = Invoke(Call(L"qorm.close"));
    EXPECT_TRUE(Has(reply, L"host says no")) << reply;
    host.Answer(L"qorm.close", 1, L"not XML");
    EXPECT_TRUE(Has(Invoke(Call(L"qorm.close")), L"Could not process XML return string from host"));
}

TEST_F(ModelMethods, OpenModelFindsTheFileFirst) {
    // A missing file: the name as given (slashes turned) and no host call.
    std::wstring reply = Invoke(Call(L"qorm.openModel", Member(L"name", L"<string>nowhere/missing</string>") +
                                                            Member(L"newinstance", L"<boolean>1</boolean>")));
    EXPECT_TRUE(Has(reply, L"File not found: nowhere\\missing")) << reply;
    for (const auto& request : host.Requests()) EXPECT_NE(request.methodName, L"qorm.Load");
    // A name without extension is found with ".vmx"; the host's identifier
    // plus 1 goes to the client and becomes the active model.
    const std::string file = home.write("plant.vmx", "model");
    host.Answer(L"qorm.Load", 1,
                L"<methodResponse><params><param><value><struct>" + Member(L"id", L"<integer>3</integer>") +
                    L"</struct></value></param></params></methodResponse>");
    const std::wstring name = std::wstring(wxString(home.file("plant")).wc_str());
    reply = Invoke(Call(L"qorm.openModel", Member(L"name", L"<string>" + name + L"</string>")));
    EXPECT_TRUE(Has(reply, Member(L"identifier", L"<int>4</int>"))) << reply;
    EXPECT_EQ(ActiveModelId().load(), 3);
    EXPECT_TRUE(Has(host.Requests().back().text, L"\\plant.vmx]]>")) << host.Requests().back().text;
    EXPECT_TRUE(Has(host.Requests().back().text, L"<boolean>false</boolean>"));
    host.Answer(L"qorm.Load", 1, kHostFault);
    EXPECT_TRUE(Has(Invoke(Call(L"qorm.openModel", Member(L"name", L"<string>" + name + L"</string>"))), L"Cannot load model"));
}

// Names longer than a path can be are refused before any look-up: the call
// reader refuses a string beyond the 4096 characters the method declares
// (the call does not read: no answer in process, -24 over the wire, see
// list_qorm.py), and a fault quotes at most 200 characters of the name it
// names.
TEST_F(ModelMethods, OverlongNamesAreRefusedAndQuotedShort) {
    const struct {
        size_t length;
        bool reads;  // the call reads: the method answers "File not found"
    } cases[] = {{300, true}, {4096, true}, {4097, false}, {1000000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::wstring name = L"/nowhere/" + std::wstring(c.length - 9, L'n');
        const std::wstring reply = Invoke(Call(L"qorm.openModel", Member(L"name", L"<string>" + name + L"</string>") +
                                                                Member(L"newinstance", L"<boolean>0</boolean>")));
        EXPECT_EQ(Has(reply, L"File not found: "), c.reads) << reply.substr(0, 400);
        EXPECT_EQ(reply.empty(), !c.reads) << reply.substr(0, 400);
        EXPECT_EQ(Has(reply, std::wstring(191, L'n') + L"..."), c.reads) << reply.substr(0, 400);
        EXPECT_FALSE(Has(reply, std::wstring(192, L'n'))) << "more than 200 characters of the name";
        for (const auto& request : host.Requests()) EXPECT_NE(request.methodName, L"qorm.Load");
    }
}

TEST(ModelMethodsWithAModel, ScriptModeGoesThroughTheModel) {
    // The model first: a model without scripting settings stops the server.
    host::HostModel model(L"scripted");
    ASSERT_TRUE(model.Valid());
    testing_support::TempDir home;
    xrlStruct settings = ScriptingServerSettings(home, false);
    StartXMLRPCServer(&settings);
    ASSERT_EQ(RegisterScriptingLibrary(), 1);
    host::ScriptedHostCallback host;
    ActiveModelId().store(model.Index());
    const std::wstring set = Call(L"qorm.setScriptMode", Member(L"set", L"<boolean>1</boolean>"));
    host.Answer(L"qorm.SetScriptMode", 1, kTrue);
    const wchar_t* reply = InvokeXMLRPCCall(set.c_str(), 2000);
    ASSERT_NE(reply, nullptr);
    EXPECT_NE(std::wstring(reply).find(L"<boolean>1</boolean>"), std::wstring::npos) << reply;
    EXPECT_EQ(host.Requests().back().modelIndex, model.Index());
    host.Answer(L"qorm.SetScriptMode", 0);
    reply = InvokeXMLRPCCall(set.c_str(), 2000);
    ASSERT_NE(reply, nullptr);
    EXPECT_NE(std::wstring(reply).find(L"failed to disable simulator button state"), std::wstring::npos) << reply;
    // An identifier the host lists but the table has not: no model object.
    ActiveModelId().store(model.Index() + 5);
    host.Answer(L"qorm.GetModels", 1, ModelList({model.Index() + 5}));
    reply = InvokeXMLRPCCall(set.c_str(), 2000);
    ASSERT_NE(reply, nullptr);
    EXPECT_NE(std::wstring(reply).find(L"Error obtaining model"), std::wstring::npos) << reply;
    StopXMLRPCServer();
    ActiveModelId().store(-1);
}

// A name without extension is found with ".vmx" in its own folder while the
// active model's file lies in another: as given (absolute, or relative to
// the working folder) and relative to the active model's folder.
TEST(ModelMethodsWithAModel, OpenModelAddsTheExtensionToTheNameAsGiven) {
    host::HostModel model(L"active");
    ASSERT_TRUE(model.Valid());
    testing_support::TempDir home;
    std::filesystem::create_directories(home.file("a/sub"));
    std::filesystem::create_directories(home.file("b"));
    home.write("a/active.vmx", "model");
    home.write("a/sub/part.vmx", "model");
    home.write("a/near.vmx", "model");
    home.write("b/plant.vmx", "model");
    auto active = GetModelFromIndex(model.Index());
    ASSERT_TRUE(active);
    active->SetModelFileName(MyString(wxString(home.file("a/active.vmx")).wc_str()));
    xrlStruct settings = ScriptingServerSettings(home, false);
    StartXMLRPCServer(&settings);
    ASSERT_EQ(RegisterScriptingLibrary(), 1);
    host::ScriptedHostCallback host;
    host.Answer(L"qorm.Load", 1,
                L"<methodResponse><params><param><value><struct>" + Member(L"id", L"<integer>" +
                    std::to_wstring(model.Index()) + L"</integer>") + L"</struct></value></param></params></methodResponse>");
    const std::wstring root = std::wstring(wxString(home.path()).wc_str());
    std::wstring rootBackslashed = root;
    for (wchar_t& c : rootBackslashed) {
        if (c == L'/') c = L'\\';
    }
    const struct {
        std::wstring name;
        std::wstring loaded;  // the path the host is asked to load
    } cases[] = {
        {root + L"/b/plant", rootBackslashed + L"\\b\\plant.vmx"},
        {L"sub/part", rootBackslashed + L"\\a\\sub\\part.vmx"},
        {L"near", rootBackslashed + L"\\a\\near.vmx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        ActiveModelId().store(model.Index());
        host.ClearRequests();
        const wchar_t* reply = InvokeXMLRPCCall(Call(L"qorm.openModel", Member(L"name", L"<string>" + c.name + L"</string>") +
                                                                           Member(L"newinstance", L"<boolean>1</boolean>"))
                                                    .c_str(),
                                                2000);
        ASSERT_NE(reply, nullptr);
        EXPECT_NE(std::wstring(reply).find(L"<name>identifier</name>"), std::wstring::npos) << reply;
        ASSERT_FALSE(host.Requests().empty());
        EXPECT_NE(host.Requests().back().text.find(L"<![CDATA[" + c.loaded + L"]]>"), std::wstring::npos)
            << host.Requests().back().text;
    }
    StopXMLRPCServer();
    ActiveModelId().store(-1);
}
