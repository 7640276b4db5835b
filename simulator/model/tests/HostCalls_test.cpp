// Calls into the host editor: the texts each sends and how each reads the
// host's reply, against a scripted host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/HostCalls.h"
#include "host/ScriptedHostCallback.h"
#include "model/XMLRPCBlock.h"

namespace {

// A scripted host is given a result and a reply for each method name, the call under test runs,
// and then the returned value and the recorded request are checked. Success is first tested alone,
// as a judgement on the host's result together with its reply. The sent texts and the reading of
// replies follow, including replies that are faulty or of the wrong shape. The last test takes the
// process-wide callback away and must put it back for whatever runs after it.
const std::wstring kOk = L"<methodResponse><params><param><value><boolean>1</boolean></value></param></params></methodResponse>";
const std::wstring kFault =
    L"<methodResponse><fault><value><struct><member><name>faultCode</name><value><int>4</int></value></member>"
    L"<member><name>faultString</name><value><string>no</string></value></member></struct></value></fault></methodResponse>";

// The members go in as they are, so text in them must already be escaped. An empty argument gives
// a well-formed reply with an empty struct.
std::wstring Struct(const std::wstring& members) {
    return L"<methodResponse><params><param><value><struct>" + members + L"</struct></value></param></params></methodResponse>";
}

}  // namespace

TEST(HostCalls, TheSuccessTest) {
    struct Case {
        int result;
        std::wstring reply;
        bool ok;
    };
    // Result and reply must both be good: 0 fails with a good reply, and 1 fails with a fault. An
    // empty reply does not spoil a good result. When the reply is not XML, the mere word faultCode
    // in it decides, which is why the last two cases differ.
    const Case cases[] = {
        {1, kOk, true},
        {0, kOk, false},
        {1, kFault, false},
        {7, L"", true},
        // A string that holds "faultCode" is no fault when the reply reads.
        {1, L"<methodResponse><params><param><value><string>faultCode</string></value></param></params></methodResponse>", true},
        {1, L"not XML with faultCode", false},
        {1, L"not XML", true},
    };
    for (const Case& c : cases) EXPECT_EQ(HostReplySucceeded(c.result, c.reply.c_str()), c.ok) << c.reply;
}

TEST(HostCalls, TextsSent) {
    host::ScriptedHostCallback host;
    for (const wchar_t* method : {L"qorm.Save", L"qorm.Load", L"qorm.SetWindowSize", L"qorm.DeletePlotPanel"}) {
        host.Answer(method, 1, kOk);
    }
    EXPECT_TRUE(HostSave(3, L"a&b<c>.vm"));
    // The return value is not looked at, because the scripted reply holds a boolean and no id to
    // load from.
    HostLoad(3, L"x]]>y&z.vm", true);
    EXPECT_TRUE(HostSetWindowSize(1, 2, 3, 4));
    EXPECT_TRUE(HostDeletePlotPanel(0, 5));
    const std::vector<host::ScriptedHostCallback::Request> requests = host.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].modelIndex, 3);
    EXPECT_EQ(requests[0].capacity, 4096);
    // The whole text is compared, white space included, so a change of layout alone fails here.
    // The characters &, < and > go out as numeric references.
    EXPECT_EQ(requests[0].text,
              L"<methodCall>\n <methodName>qorm.Save</methodName>\n <params>\n  <param>\n   <value>\n     <struct>\n"
              L"\t   <member>\n\t     <name>name</name>\n\t     <value><string>a&#38;b&#60;c&#62;.vm</string></value>\n"
              L"\t   </member>\n     </struct>\n    </value>\n   </param>\n </params>\n</methodCall>");
    // A CDATA section ends at the first ]]>, so a name that holds these characters is cut after ]]
    // and continued in a second section. The parts x]] and >y&z.vm read back as one name, with the
    // & left as it is.
    EXPECT_NE(requests[1].text.find(L"<string><![CDATA[x]]]]><![CDATA[>y&z.vm]]></string>"), std::wstring::npos)
        << requests[1].text;
    EXPECT_NE(requests[1].text.find(L"<boolean>true</boolean>"), std::wstring::npos);
    // This call takes no model index, so -1 is sent in its place; its fourth argument is the
    // bottom edge.
    EXPECT_EQ(requests[2].modelIndex, -1);
    EXPECT_NE(requests[2].text.find(L"<name>bottom</name>\n\t\t  <value><int>4</int></value>"), std::wstring::npos);
    EXPECT_EQ(requests[3].text,
              L"<methodCall>  <methodName>qorm.DeletePlotPanel</methodName>    <params>     <param>       <value>\t "
              L"<integer>5</integer>       </value>    </param>  </params></methodCall>");
}

TEST(HostCalls, RepliesRead) {
    host::ScriptedHostCallback host;
    // The loaded model's identifier.
    struct LoadCase {
        std::wstring reply;
        int expected;
    };
    // The member must be named id: the name identifier, which the model list below uses, gives -1
    // here, as do a value that is no number and a fault.
    const LoadCase loads[] = {
        {Struct(L"<member><name>id</name><value><integer>4</integer></value></member>"), 4},
        {Struct(L"<member><name>identifier</name><value><integer>4</integer></value></member>"), -1},
        {Struct(L"<member><name>id</name><value><integer>x</integer></value></member>"), -1},
        {kFault, -1},
    };
    for (const LoadCase& c : loads) {
        host.Answer(L"qorm.Load", 1, c.reply);
        EXPECT_EQ(HostLoad(0, L"m.vm", false), c.expected) << c.reply;
    }
    // The model list: structs without an identifier are skipped.
    host.Answer(L"qorm.GetModels", 1,
                L"<methodResponse><params><param><value><array><data><value><struct><member><name>identifier</name>"
                L"<value><int>1</int></value></member></struct></value><value><struct><member><name>name</name>"
                L"<value><string>n</string></value></member></struct></value><value><struct><member><name>identifier"
                L"</name><value><int>3</int></value></member></struct></value></data></array></value></param></params>"
                L"</methodResponse>");
    // The 9 put in beforehand shows that identifiers found are appended. The second struct has
    // just a name and is skipped, so the list ends as 9, 1, 3. A caller who wants a fresh list
    // must empty it first.
    std::vector<int> identifiers = {9};
    MyString reply;
    EXPECT_TRUE(HostGetModels(identifiers, true, &reply));
    EXPECT_EQ(identifiers, (std::vector<int>{9, 1, 3}));
    EXPECT_NE(std::wstring(reply.GetString()).find(L"<array>"), std::wstring::npos);
    EXPECT_NE(host.Requests().back().text.find(L"<boolean>true</boolean>"), std::wstring::npos);
    EXPECT_EQ(host.Requests().back().capacity, 1048576);
    // A struct where the array of models should be makes the call fail, although the reply is well
    // formed and the result is 1.
    host.Answer(L"qorm.GetModels", 1, Struct(L""));
    EXPECT_FALSE(HostGetModels(identifiers, false));
    // The model name.
    MyString name;
    host.Answer(L"qorm.GetModelName", 1, Struct(L"<member><name>name</name><value><string>a &amp; b</string></value></member>"));
    EXPECT_TRUE(HostGetModelName(0, name));
    EXPECT_STREQ(name.GetString(), L"a & b");
    // The plot window number.
    struct WindowCase {
        std::wstring reply;
        int expected;
    };
    // These replies are bare elements without the response around them. The number 40000 is
    // refused with -1, while -3 is handed on, space before it and all, so a negative number other
    // than -1 is not a failure.
    const WindowCase windows[] = {{L"<integer>7</integer>", 7}, {L"<integer>40000</integer>", -1}, {L"<integer> -3</integer>", -3}};
    for (const WindowCase& c : windows) {
        host.Answer(L"qorm.NewSimulationPlotWindow", 1, c.reply);
        EXPECT_EQ(HostNewSimulationPlotWindow(0), c.expected) << c.reply;
    }
    // Hide and show read no reply: anything but -1 succeeds, 0 included.
    host.Answer(L"qorm.HidePlotPanel", 0, kFault);
    EXPECT_TRUE(HostHidePlotPanel(0, 1));
    host.Answer(L"qorm.ShowPlotPanel", -1, kOk);
    EXPECT_FALSE(HostShowPlotPanel(0, 1));
    // Code generation and free calls hand the reply on whatever the result.
    MyString generated;
    host.Answer(L"qorm.GenerateCCode", 0, L"partial");
    // The text is filled in although the call gives false, so a caller must go by the return value
    // and not by whether there is text.
    EXPECT_FALSE(HostGenerateCode(0, L"C", L"t", L"s", L"d", generated));
    EXPECT_STREQ(generated.GetString(), L"partial");
    EXPECT_EQ(host.Requests().back().methodName, L"qorm.GenerateCCode");
    std::wstring free;
    host.Answer(L"qorm.Anything", 1, kFault);
    EXPECT_FALSE(HostCall(0, L"<methodCall><methodName>qorm.Anything</methodName></methodCall>", free));
    EXPECT_EQ(free, kFault);
}

TEST(HostCalls, WithoutACallbackNothingIsSent) {
    // The checks up to the restoring line are EXPECTs, which carry on after a failure. An ASSERT
    // would return early and leave later tests without the callback.
    const XMLRPCCallback before = GetXMLRPCBlock();
    StoreXMLRPCBlock(nullptr);
    // The old text shows that the output is emptied when nothing could be sent, so no earlier
    // reply is mistaken for a new one; the wide string below is checked in the same way.
    MyString text(L"kept");
    EXPECT_EQ(HostLoad(0, L"m.vm", false), -1);
    EXPECT_FALSE(HostSave(0, L"m.vm"));
    EXPECT_FALSE(HostHidePlotPanel(0, 1));
    EXPECT_EQ(HostNewSimulationPlotWindow(0), -1);
    EXPECT_FALSE(HostGenerateCode(0, L"C", L"t", L"s", L"d", text));
    EXPECT_STREQ(text.GetString(), L"");
    std::wstring reply = L"kept";
    EXPECT_FALSE(HostCall(0, L"<methodCall/>", reply));
    EXPECT_EQ(reply, L"");
    StoreXMLRPCBlock(before);
}
