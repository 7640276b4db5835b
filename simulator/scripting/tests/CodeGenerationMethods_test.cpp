// The scripting methods of code generation, called in process against a
// scripted host that generates; the model's C-code generator offers a main
// model target and a submodel target.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/ScriptedHostCallback.h"
#include "model/CCodeTarget.h"
#include "model/CodeGenerator.h"
#include "model/Model.h"
#include "scripting/XMLRPCServer.h"
#include "scripting/XRLveltraLibrary.h"
#include "testing/TempDir.h"
#include "xmlrpc/xrlStruct.h"
#include "ScriptingCalls.h"
#include "testing/scripting/ServerSettings.h"

namespace {

using namespace scripting_calls;

// Builds the single struct parameter of a generateCCode call. The texts go into the XML as given,
// so a caller writes a special character already escaped, as in "plant.motor&amp;co". With the
// defaults the output folder is "code" and the template folder is empty, which leads to the path
// that reads the targets file.
std::wstring Generate(const std::wstring& target, const std::wstring& submodel, const std::wstring& output = L"code",
                      const std::wstring& templates = L"") {
    return L"<struct>" + Member(L"targetName", Text(target)) + Member(L"submodelName", Text(submodel)) +
           Member(L"outputDirectory", Text(output)) + Member(L"templateDirectory", Text(templates)) + L"</struct>";
}

// One reply shape serves both the get and the set request, as SetUp uses it for each.
std::wstring ScriptModeReply(bool on) {
    return std::wstring(L"<methodResponse><params><param><value><struct><member><name>inScriptMode</name><value>"
                        L"<boolean>") +
           (on ? L"1" : L"0") + L"</boolean></value></member></struct></value></param></params></methodResponse>";
}

// The warnings and errors are runs of finished value elements; an empty text gives an empty array.
// The result is 1 even when errors are passed, so a test can tell the host's error list apart from
// a failed call.
std::wstring Messages(const std::wstring& warnings, const std::wstring& errors) {
    return L"<methodResponse><params><param><value><struct>" + Member(L"result", L"<boolean>1</boolean>") +
           Member(L"warnings", L"<array><data>" + warnings + L"</data></array>") +
           Member(L"errors", L"<array><data>" + errors + L"</data></array>") +
           L"</struct></value></param></params></methodResponse>";
}

class CodeGenerationMethods : public ::testing::Test {
protected:
    // The order matters: the model and its targets exist and the store folder is made before the
    // server starts, and the library is registered on the running server. A failed ASSERT leaves
    // SetUp early and skips the test body, but TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        // Only the raw pointer is kept, so it is good just as long as the host model member keeps
        // the model alive.
        model = GetModelFromIndex(host.Index()).get();
        generator = model->GetCodeGenerator(kCCodeGenerator);
        ASSERT_NE(generator, nullptr);
        std::filesystem::create_directories(home.file("targets/embedded"));
        // The parent folder is registered, while the tests pass "embedded" below it as the
        // template folder. That makes Templates() acceptable and "/etc" not.
        generator->AddTargetFolder(MyString(platform_targets().c_str()));
        AddTargets();
        settings = ScriptingServerSettings(home, false);
        // Relative output folders resolve below this one: "code/block" becomes store/code/block,
        // while "../out" would climb out of it and is refused.
        std::filesystem::create_directories(home.file("store"));
        StartXMLRPCServer(&settings);
        ASSERT_EQ(RegisterScriptingLibrary(), 1);
        ActiveModelId().store(host.Index());
        // The host reports script mode off, so a call that restores the earlier mode must end with
        // a set request for off. The canned set reply says on whatever was asked, which is why
        // tests read the requests and not this reply.
        callback.Answer(L"qorm.GetScriptMode", 1, ScriptModeReply(false));
        callback.Answer(L"qorm.SetScriptMode", 1, ScriptModeReply(true));
        callback.Answer(L"qorm.GenerateCCode", 1, Messages(L"", L""));
    }
    // The server stops before the active model is reset. Both are shared by the whole process and
    // would otherwise leak into the next test.
    void TearDown() override {
        StopXMLRPCServer();
        ActiveModelId().store(-1);
    }
    // A main-model target named apart from its section, and a submodel
    // target named by its section.
    void AddTargets() {
        auto* embedded = new CCodeTarget(generator, MyString(L"Embedded"));
        embedded->targetName.AssignWide(L"Embedded target");
        // This makes it a main model target, which refuses a submodel name. Block keeps the value
        // from its constructor and needs one.
        embedded->submodelSelection = 0;
        generator->AddTarget(embedded);
        generator->AddTarget(new CCodeTarget(generator, MyString(L"Block")));
    }
    std::wstring Templates() const { return platform_targets() + L"/embedded"; }
    // Widens the path byte by byte, which is right for ASCII paths only.
    std::wstring platform_targets() const {
        const std::string folder = home.file("targets");
        return std::wstring(folder.begin(), folder.end());
    }
    // Keeps the order of the requests, so back() is the latest. Requests dropped by ClearRequests
    // no longer count.
    std::vector<std::wstring> Sent(const std::wstring& method) const {
        std::vector<std::wstring> texts;
        for (const auto& request : callback.Requests())
            if (request.methodName == method) texts.push_back(request.text);
        return texts;
    }
    // The script mode the host was last set to: 1 on, 0 off, -1 never set.
    int LastScriptMode() const {
        const std::vector<std::wstring> sets = Sent(L"qorm.SetScriptMode");
        if (sets.empty()) return -1;
        // A true value is accepted as a boolean or as an int; anything else in the request reads
        // as off.
        return Has(sets.back(), L"<boolean>1</boolean>") || Has(sets.back(), L"<value><int>1</int>") ? 1 : 0;
    }

    // Declared first, so the model is there before SetUp starts the server and is destroyed after
    // the other members.
    host::HostModel host{L"generated"};
    Model* model = nullptr;
    CodeGenerator* generator = nullptr;
    testing_support::TempDir home;
    xrlStruct settings;
    host::ScriptedHostCallback callback;
};

}  // namespace

// The targets added in SetUp do not help here, since both calls depend on the file. The final mode
// of 0, not -1, shows that the failed generation still sent a set request.
TEST_F(CodeGenerationMethods, TargetsComeFromTheTargetsFiles) {
    // No targets file is read yet: the list and a generation without a
    // template folder say so.
    EXPECT_TRUE(Has(Call(L"qorm.simulator.getCCodeTargets"), Fault(L"Error: Unable to read targets from file")));
    EXPECT_TRUE(Has(Call(L"qorm.simulator.generateCCode", Generate(L"Embedded", L"")),
                    Fault(L"Internal error: cannot read targets.ini file.")));
    EXPECT_EQ(LastScriptMode(), 0);
    EXPECT_TRUE(Sent(L"qorm.GenerateCCode").empty());
}

TEST_F(CodeGenerationMethods, RequestsAnswerByTheirTargets) {
    struct Case {
        std::wstring params;
        std::wstring expected;  // a part of the response
        size_t generated;       // requests the host got
    };
    const std::wstring t = Templates();
    const Case cases[] = {
        // By target name and by section name.
        {Generate(L"Embedded target", L"", L"code", t), L"<name>result</name><value><boolean>1</boolean>", 1},
        {Generate(L"Embedded", L"", L"code", t), L"<name>result</name><value><boolean>1</boolean>", 1},
        {Generate(L"Block", L"plant.motor", L"code", t), L"<name>result</name><value><boolean>1</boolean>", 1},
        // Mistakes the user can mend are answers, not faults.
        {Generate(L"Missing", L"", L"code", t), Text(L"Error: target with name Missing not found"), 0},
        {Generate(L"Block", L"", L"code", t), Text(L"Error: Submodel name is not given."), 0},
        {Generate(L"Embedded", L"plant.motor", L"code", t), Text(L"Error: Submodel name is given for a main model target."), 0},
        // Folders a client may not use.
        {Generate(L"Embedded", L"", L"../out", t), Fault(L"The name lies outside the scripting output folder"), 0},
        {Generate(L"Embedded", L"", L"code", L"/etc"),
         Fault(L"The template folder lies outside the code generator&apos;s target folders"), 0},
    };
    for (const Case& c : cases) {
        // Without this the counts would add up: the "Missing" case would see the three generations
        // before it instead of 0.
        callback.ClearRequests();
        const std::wstring response = Call(L"qorm.simulator.generateCCode", c.params);
        EXPECT_TRUE(Has(response, c.expected)) << std::string(c.params.begin(), c.params.end()) << "\n"
                                               << std::string(response.begin(), response.end());
        EXPECT_EQ(Sent(L"qorm.GenerateCCode").size(), c.generated) << std::string(c.params.begin(), c.params.end());
        // The host was put into script mode and back.
        EXPECT_EQ(LastScriptMode(), 0);
    }
}

TEST_F(CodeGenerationMethods, TheHostGeneratesWithTheExactTexts) {
    callback.ClearRequests();
    // The escaped ampersand is read as one character and written to the host as "&#38;", so the
    // name survives the round trip without double escaping.
    Call(L"qorm.simulator.generateCCode", Generate(L"Block", L"plant.motor&amp;co", L"code/block", Templates()));
    const std::vector<std::wstring> sent = Sent(L"qorm.GenerateCCode");
    ASSERT_EQ(sent.size(), 1u);
    // The request is compared character by character, so the expected path needs the same resolved
    // form. The weak variant also works when the last folders do not exist.
    const std::wstring output = std::filesystem::weakly_canonical(home.file("store/code/block")).wstring();
    EXPECT_EQ(sent[0],
              L"<methodCall>\n <methodName>qorm.GenerateCCode</methodName>\n  <params>\n  <param>\n   <value>\n     <struct>\n"
              L"\t\t<member>\n\t\t  <name>targetName</name>\n\t\t  <value><string>Block</string></value>\n\t\t</member>\n"
              L"\t\t<member>\n\t\t  <name>submodelName</name>\n\t\t  <value><string>plant.motor&#38;co</string></value>\n\t\t</member>\n"
              L"\t\t<member>\n\t\t  <name>targetDirectory</name>\n\t\t  <value><string>" +
                  output +
                  L"</string></value>\n\t\t</member>\n     </struct>\n   </value>\n  </param>\n </params>\n</methodCall>");
    MyString directory;
    // The call leaves its target selected in the generator, with the resolved folder stored in it.
    generator->GetSelectedTarget()->GetTargetDirectory(directory);
    EXPECT_EQ(std::wstring(directory.Text()), output);

    // The host's own errors stand; without them the model's messages answer.
    callback.Answer(L"qorm.GenerateCCode", 1, Messages(Text(L"slow"), Text(L"no compiler")));
    const std::wstring own = Call(L"qorm.simulator.generateCCode", Generate(L"Embedded", L"", L"code", Templates()));
    EXPECT_TRUE(Has(own, Text(L"no compiler"))) << std::string(own.begin(), own.end());
    // A warning alone does not make the host's lists win, so "slow" must be missing from the
    // answer.
    callback.Answer(L"qorm.GenerateCCode", 1, Messages(Text(L"slow"), L""));
    const std::wstring mine = Call(L"qorm.simulator.generateCCode", Generate(L"Embedded", L"", L"code", Templates()));
    EXPECT_FALSE(Has(mine, Text(L"slow"))) << std::string(mine.begin(), mine.end());
    EXPECT_TRUE(Has(mine, L"<name>result</name><value><boolean>1</boolean>"));

    // A host fault is the method's; a failure without one is the kind's text.
    callback.Answer(L"qorm.GenerateCCode", 1,
                    L"<methodResponse><fault><value><struct><member><name>faultCode</name><value><int>3</int></value>"
                    L"</member><member><name>faultString</name><value><string>busy</string></value></member></struct>"
                    L"</value></fault></methodResponse>");
    EXPECT_TRUE(Has(Call(L"qorm.simulator.generateCCode", Generate(L"Embedded", L"", L"code", Templates())), L"busy"));
    EXPECT_EQ(LastScriptMode(), 0);
    // The call fails with no reply text, so there is no host fault to pass on.
    callback.Answer(L"qorm.GenerateCCode", 0);
    EXPECT_TRUE(Has(Call(L"qorm.simulator.generateCCode", Generate(L"Embedded", L"", L"code", Templates())), Fault(L"Error: Cannot generate C-Code.")));
    EXPECT_EQ(LastScriptMode(), 0);

    // A host already in script mode stays in it.
    callback.Answer(L"qorm.GetScriptMode", 1, ScriptModeReply(true));
    // Earlier calls ended with script mode off; clearing them makes the last set request belong to
    // the call below.
    callback.ClearRequests();
    Call(L"qorm.simulator.generateCCode", Generate(L"Missing", L"", L"code", Templates()));
    EXPECT_EQ(LastScriptMode(), 1);
}
