// A settings query's result: a tool-settings tree flattened into the
// result array of the query's specification, the key filter, the failures,
// and the serialised array read back by Python's xmlrpc.client.

#include "linear/ToolSettingsArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/string.h>

#include "foundation/ToolSettings.h"
#include "platform/text.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlStruct.h"
#include "xmlrpc/xrlType.h"

namespace {

// The element of the result array as the query's specification gives it.
const wchar_t* const kResultSpecification =
    L"<value><array><data><value><struct>"
    L"<member><name>key</name><value><string></string></value></member>"
    L"<member><name>value</name><value><string></string></value></member>"
    L"<member><name>type</name><value><string></string></value></member>"
    L"<member><name>enumerations</name><value><array><data><value><string></string></value></data></array></value></member>"
    L"<member><name>properties</name><value><array><data><value><struct>"
    L"<member><name>key</name><value><string></string></value></member>"
    L"<member><name>value</name><value><string></string></value></member>"
    L"</struct></value></data></array></value></member>"
    L"</struct></value></data></array></value>";

// model
//   simulator: method (two enumerations, a property), step
//     output: points
//   empty (no settings)
//     deep: x
struct SettingsTree {
    ToolSettings root{nullptr, L"model"};
    SettingsTree() {
        auto* simulator = new ToolSettings(&root, L"simulator");
        ToolSetting* method = simulator->AddToolSetting(L"method", L"BDF", L"enumeration");
        method->AddString(L"BDF");
        method->AddString(L"Euler");
        method->AddProperty(L"default", L"BDF");
        simulator->AddToolSetting(L"step", L"0.01", L"double");
        auto* output = new ToolSettings(simulator, L"output");
        ToolSetting* points = output->AddToolSetting(L"points", L"500", L"integer");
        points->AddProperty(L"lowerbound", L"1");
        points->AddProperty(L"upperbound", L"100000");
        auto* empty = new ToolSettings(&root, L"empty");
        auto* deep = new ToolSettings(empty, L"deep");
        deep->AddToolSetting(L"x", L"", L"string");
    }
};

struct ResultArray {
    xrlType specification{wxString(kResultSpecification)};
    xrlArray result{XRL_TYPE_NIL};
    ResultArray() { EXPECT_TRUE(result.SetSpecification(specification.GetArrayPtr())); }
};

xrlArray Keys(const std::vector<const wchar_t*>& keys) {
    xrlArray array(XRL_TYPE_STRING);
    for (const wchar_t* key : keys) array.AddString(key);
    return array;
}

std::vector<std::wstring> KeysOf(xrlArray& result) {
    std::vector<std::wstring> keys;
    for (int i = 0; i < result.GetSize(); ++i) keys.push_back(result.GetStructPtr(i)->GetStringPtr(wxString(L"key")));
    return keys;
}

TEST(ToolSettingsArray, TheTreeDepthFirstAsStructs) {
    SettingsTree tree;
    ResultArray out;
    xrlArray all = Keys({});
    ASSERT_EQ(ToolSettingsToArray(&tree.root, &out.result, &all), 1);
    EXPECT_EQ(KeysOf(out.result), (std::vector<std::wstring>{L"model.simulator.method", L"model.simulator.step",
                                                              L"model.simulator.output.points", L"model.empty.deep.x"}));
    xrlStruct* method = out.result.GetStructPtr(0);
    EXPECT_STREQ(method->GetStringPtr(wxString(L"value")), L"BDF");
    EXPECT_STREQ(method->GetStringPtr(wxString(L"type")), L"enumeration");
    xrlArray* enumerations = method->GetArrayPtr(wxString(L"enumerations"));
    ASSERT_EQ(enumerations->GetSize(), 2);
    EXPECT_STREQ(enumerations->GetStringPtr(1), L"Euler");
    xrlArray* properties = out.result.GetStructPtr(2)->GetArrayPtr(wxString(L"properties"));
    ASSERT_EQ(properties->GetSize(), 2);
    EXPECT_STREQ(properties->GetStructPtr(1)->GetStringPtr(wxString(L"key")), L"upperbound");
    EXPECT_STREQ(properties->GetStructPtr(1)->GetStringPtr(wxString(L"value")), L"100000");
    // A setting without either list still has both, empty.
    EXPECT_EQ(out.result.GetStructPtr(1)->GetArrayPtr(wxString(L"enumerations"))->GetSize(), 0);
    EXPECT_EQ(out.result.GetStructPtr(1)->GetArrayPtr(wxString(L"properties"))->GetSize(), 0);
}

TEST(ToolSettingsArray, OnlyTheRequestedKeysExactly) {
    const struct {
        std::vector<const wchar_t*> request;
        std::vector<std::wstring> written;
    } cases[] = {
        {{L"model.simulator.step", L"model.simulator.step"}, {L"model.simulator.step"}},
        {{L"Model.Simulator.Step", L"model.simulator.step.", L"step", L"model.simulator"}, {}},
        {{L"model.empty.deep.x", L"model.simulator.method"}, {L"model.simulator.method", L"model.empty.deep.x"}},
    };
    for (const auto& c : cases) {
        SettingsTree tree;
        ResultArray out;
        xrlArray keys = Keys(c.request);
        EXPECT_EQ(ToolSettingsToArray(&tree.root, &out.result, &keys), 1);
        EXPECT_EQ(KeysOf(out.result), c.written);
    }
    // Elements of the request that are no strings are passed over.
    SettingsTree tree;
    ResultArray out;
    xrlArray mixed(XRL_TYPE_SCALAR);
    mixed.AddInteger(3);
    EXPECT_EQ(ToolSettingsToArray(&tree.root, &out.result, &mixed), 1);
    EXPECT_EQ(out.result.GetSize(), 0);
}

TEST(ToolSettingsArray, AResultThatRefusesStructsFails) {
    SettingsTree tree;
    xrlArray strings(XRL_TYPE_STRING);
    xrlArray all = Keys({});
    EXPECT_EQ(ToolSettingsToArray(&tree.root, &strings, &all), 0);
    EXPECT_EQ(strings.GetSize(), 0);
    // Structs without a specification get no lists, and nothing is written
    // through the missing arrays.
    xrlArray bare(XRL_TYPE_STRUCT);
    EXPECT_EQ(ToolSettingsToArray(&tree.root, &bare, &all), 1);
    ASSERT_EQ(bare.GetSize(), 4);
    EXPECT_EQ(bare.GetStructPtr(0)->GetArrayPtr(wxString(L"enumerations")), nullptr);
    EXPECT_EQ(ToolSettingsToArray(nullptr, &bare, &all), 0);
}

// The serialised result as an XML-RPC client reads it.
TEST(ToolSettingsArray, PythonReadsTheSerialisedArray) {
    SettingsTree tree;
    ResultArray out;
    xrlArray all = Keys({});
    ASSERT_EQ(ToolSettingsToArray(&tree.root, &out.result, &all), 1);
    xrlType value(XRL_TYPE_ARRAY);
    ASSERT_TRUE(value.SetArray(out.result));
    wxString xml;
    ASSERT_TRUE(value.ToXMLString(xml, false));
    testing_support::TempDir dir;
    const std::string file = dir.write(
        "response.xml", "<?xml version=\"1.0\"?><methodResponse><params><param>" + std::string(xml.utf8_str()) +
                            "</param></params></methodResponse>");
    const char* script =
        "import sys, xmlrpc.client\n"
        "(result,), _ = xmlrpc.client.loads(open(sys.argv[1], 'rb').read())\n"
        "for s in result:\n"
        "    print('%s|%s|%s|%s|%s' % (s['key'], s['value'], s['type'], ','.join(s['enumerations']),\n"
        "          ','.join('%s=%s' % (p['key'], p['value']) for p in s['properties'])))\n";
    child_test::Child child({"/usr/bin/python3", "-c", script, file});
    const std::string printed = child.ReadAll();
    EXPECT_EQ(child.Wait(), 0);
    EXPECT_EQ(printed,
              "model.simulator.method|BDF|enumeration|BDF,Euler|default=BDF\n"
              "model.simulator.step|0.01|double||\n"
              "model.simulator.output.points|500|integer||lowerbound=1,upperbound=100000\n"
              "model.empty.deep.x||string||\n");
}

}  // namespace
