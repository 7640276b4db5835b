// Calls and responses in XML: read against the templates, written back, and
// exchanged with Python's xmlrpc.client.
#include <memory>
#include <wx/mstream.h>

#include "testing/ChildProcess.h"
#include "messages/tests/message_test_support.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlStruct.h"

using xrl_test::MessageFixture;
using xrl_test::Utf8;

namespace {

// A refused call leaves the text empty, so the fault and the text together tell what became of it.
struct CallResult {
    XRL_FAULT fault = 0;
    std::wstring text;  // the call written back, compact
};

// Reads the call and writes it straight back, because the written text shows how the values were
// fitted to the method's template. The caller owns what the reader returns, so the call ends with
// this function and only its text leaves it.
CallResult ReadCall(xrlMethodLookup* lookup, const std::string& utf8) {
    CallResult result;
    wxMemoryInputStream stream(utf8.data(), utf8.size());
    std::unique_ptr<xrlMethodCall> call(XRLFunctions::MethodCallFromXmlStream(lookup, &stream, &result.fault));
    if (call) {
        wxString text;
        call->ToXMLString(text, false);
        result.text = text.wc_str();
    }
    return result;
}

// The params are pasted in as they stand: a whole params element, or nothing for a call that
// leaves it out. Nothing is escaped, so markup that does not fit can be put in as well.
std::string Call(const std::string& name, const std::string& params) {
    return "<methodCall><methodName>" + name + "</methodName>" + params + "</methodCall>";
}

std::string Param(const std::string& value) { return "<param><value>" + value + "</value></param>"; }

}  // namespace

TEST_F(MessageFixture, CallsAgainstTheirTemplates) {
    struct Case {
        std::string xml;
        XRL_FAULT fault;
        // Null for a call that must be refused; the loop then expects the empty text.
        const wchar_t* written;
    };
    // test.sum takes its list as one array or as params; the params form, even with a single
    // double, is written back as params nested in one value, and a call without params gives an
    // empty array. test.echo without its value is a mismatch, -24. test.setPoint accepts a struct
    // with members left out: only x is sent, and name and tags are written back empty. A member it
    // does not declare, or x as an int, is refused. Method names match by case, so TEST.PING is
    // unknown, -20.
    const Case cases[] = {
        {Call("test.ping", ""), 0, L"<methodCall><methodName>test.ping</methodName></methodCall>"},
        {Call("test.sum", "<params>" + Param("<array><data><value><double>1</double></value></data></array>") + "</params>"),
         0,
         L"<methodCall><methodName>test.sum</methodName><params><param><value><array><data><value><double>1</double>"
         L"</value></data></array></value></param></params></methodCall>"},
        {Call("test.sum", "<params>" + Param("<double>1</double>") + Param("<double>2</double>") + "</params>"), 0,
         L"<methodCall><methodName>test.sum</methodName><params><param><value><params><param><value><double>1</double>"
         L"</value></param><param><value><double>2</double></value></param></params></value></param></params>"
         L"</methodCall>"},
        {Call("test.sum", "<params>" + Param("<double>4</double>") + "</params>"), 0,
         L"<methodCall><methodName>test.sum</methodName><params><param><value><params><param><value><double>4</double>"
         L"</value></param></params></value></param></params></methodCall>"},
        {Call("test.sum", ""), 0,
         L"<methodCall><methodName>test.sum</methodName><params><param><value><array><data></data></array></value>"
         L"</param></params></methodCall>"},
        {Call("test.sum", "<params>" + Param("<double>1</double>") + Param("<int>2</int>") + "</params>"), -24, nullptr},
        {Call("test.echo", "<params>" + Param("<int>5</int>") + "</params>"), 0,
         L"<methodCall><methodName>test.echo</methodName><params><param><value><int>5</int></value></param></params>"
         L"</methodCall>"},
        {Call("test.echo", "<params>" + Param("<struct></struct>") + "</params>"), -24, nullptr},
        {Call("test.echo", ""), -24, nullptr},
        {Call("test.setPoint", "<params>" + Param("<struct><member><name>x</name><value><double>2</double></value>"
                                                  "</member></struct>") + "</params>"),
         0,
         L"<methodCall><methodName>test.setPoint</methodName><params><param><value><struct><member><name>name</name>"
         L"<value><string></string></value></member><member><name>x</name><value><double>2</double></value></member>"
         L"<member><name>tags</name><value><array><data></data></array></value></member></struct></value></param>"
         L"</params></methodCall>"},
        {Call("test.setPoint", "<params>" + Param("<struct><member><name>y</name><value><double>2</double></value>"
                                                  "</member></struct>") + "</params>"),
         -24, nullptr},
        {Call("test.setPoint", "<params>" + Param("<struct><member><name>x</name><value><int>2</int></value>"
                                                  "</member></struct>") + "</params>"),
         -24, nullptr},
        {Call("test.nothing", ""), -20, nullptr},
        {Call("TEST.PING", ""), -20, nullptr},
        {"<methodCall></methodCall>", -32, nullptr},
        {"<methodCall><methodName>test.ping", -30, nullptr},
        {"not xml at all", -30, nullptr},
        {"", -30, nullptr},
    };
    for (const Case& c : cases) {
        CallResult result = ReadCall(&lookup, c.xml);
        EXPECT_EQ(result.fault, c.fault) << c.xml << "\n" << log.all();
        EXPECT_EQ(result.text, c.written ? c.written : L"") << c.xml;
    }
    XRL_FAULT fault = 0;
    wxMemoryInputStream stream("", 0);
    // The empty text by itself would be refused with -30, so the -80 shows that the null lookup is
    // noticed before a parse error could be reported. A null stream has a code of its own.
    EXPECT_EQ(XRLFunctions::MethodCallFromXmlStream(nullptr, &stream, &fault), nullptr);
    EXPECT_EQ(fault, -80);
    EXPECT_EQ(XRLFunctions::MethodCallFromXmlStream(&lookup, nullptr, &fault), nullptr);
    EXPECT_EQ(fault, -60);
}

// test.setPoint declares that its strings hold at most 8 characters: a
// longer one, as a member or in an array read while the message is parsed,
// is refused as a mismatch, and one of many bytes from its byte count before
// its text is converted.
TEST_F(MessageFixture, StringsLongerThanTheMethodDeclaresAreRefused) {
    // The name goes into a struct member and the tag into an array, so one message can break the
    // bound in either place.
    auto point = [](const std::string& name, const std::string& tag) {
        return Call("test.setPoint", "<params>" + Param("<struct><member><name>name</name><value><string>" + name +
                                                        "</string></value></member><member><name>tags</name><value>"
                                                        "<array><data><value><string>" + tag +
                                                        "</string></value></data></array></value></member>"
                                                        "</struct>") + "</params>");
    };
    const std::string emoji = "\xf0\x9f\x98\x80";  // one character of four bytes
    std::string eightEmoji, nineEmoji;
    // Eight of them are 32 bytes, so a bound that counted bytes would refuse them.
    for (int i = 0; i < 8; ++i) eightEmoji += emoji;
    nineEmoji = eightEmoji + emoji;
    // A string over the bound gives -24, the code of any other mismatch with the template, where
    // the binary form gives -21. The method name with an element inside it is refused with -30,
    // the code of a document that does not parse, even though its text is a known method.
    const struct {
        const char* what;
        std::string xml;
        XRL_FAULT fault;
    } cases[] = {
        {"eight characters", point("12345678", "abcdefgh"), 0},
        {"eight characters of four bytes", point(eightEmoji, eightEmoji), 0},
        {"nine characters", point("123456789", "a"), -24},
        {"nine characters of four bytes", point(nineEmoji, "a"), -24},
        {"nine characters in the array", point("p", "abcdefghi"), -24},
        {"a name that ends after an element of its own",
         "<methodCall><methodName>test.setPoint<b/></methodName><params>" +
             Param("<struct><member><name>name</name><value><string>p</string></value></member></struct>") +
             "</params></methodCall>",
         -30},
        // Other methods declare no bound.
        {"a long echo", Call("test.echo", "<params>" + Param("<string>" + std::string(100000, 'e') + "</string>") + "</params>"), 0},
    };
    for (const auto& c : cases) {
        CallResult result = ReadCall(&lookup, c.xml);
        EXPECT_EQ(result.fault, c.fault) << c.what << "\n" << log.all();
    }
    // A name of 16 MB is refused from its byte count, and the bound ends
    // with the call: the next call's long string reads.
    log.clear();
    XRL_FAULT fault = 1;
    std::unique_ptr<xrlMethodCall> call(XRLFunctions::MethodCallFromXmlBytes(&lookup, point(std::string(16 << 20, 'n'), "a"), &fault));
    EXPECT_EQ(call, nullptr);
    EXPECT_EQ(fault, -24);
    EXPECT_TRUE(log.contains("xrlType::FromXML --> a string of 16777216 bytes holds more than the 8 characters the method allows")) << log.all();
    // The bound must be gone after a refused call as well as after a good one, or the 1000
    // characters of the next echo would be held to 8.
    EXPECT_EQ(XRLFunctions::GetStringLengthBound(), 0u);
    EXPECT_EQ(ReadCall(&lookup, Call("test.echo", "<params>" + Param("<string>" + std::string(1000, 'e') + "</string>") + "</params>")).fault, 0);
}

TEST_F(MessageFixture, PythonCallsRead) {
    struct Case {
        const char* file;
        XRL_FAULT fault;
    };
    const Case cases[] = {{"set_point", 0}, {"sum_array", 0},   {"sum_list", 0}, {"sum_one", 0}, {"echo_int", 0},
                          {"echo_string", 0}, {"ping", 0},      {"bytes", 0},    {"unknown", -20}, {"mismatch", -24}};
    for (const Case& c : cases) {
        std::string text = xrl_test::ReadText(std::string("python_calls/") + c.file + ".xml");
        XRL_FAULT fault = 1;
        std::unique_ptr<xrlMethodCall> call(XRLFunctions::MethodCallFromXmlString(&lookup, xrl_test::FromUtf8(text), &fault));
        // This runs before the null check, because unknown and mismatch give no call and have only
        // their fault to compare.
        EXPECT_EQ(fault, c.fault) << c.file << "\n" << log.all();
        if (!call) continue;
        if (std::string(c.file) == "set_point") {
            xrlStruct* point = call->GetStructPtr();
            double x = 0;
            EXPECT_TRUE(point->GetDouble(L"x", &x));
            EXPECT_EQ(x, 1.5);
            EXPECT_STREQ(point->GetStringPtr(L"name"), L"p1");
            EXPECT_EQ(point->GetArrayPtr(L"tags")->GetSize(), 2);
        } else if (std::string(c.file).rfind("sum_", 0) == 0) {
            xrlArray* list = call->GetArrayPtr();
            // However a sum file sends its numbers, the call offers them through the same array
            // pointer; sum_one holds one number and the others three.
            EXPECT_EQ(list->GetSize(), std::string(c.file) == "sum_one" ? 1 : 3);
        } else if (std::string(c.file) == "echo_string") {
            // The last character lies beyond 16 bits, so it takes a surrogate pair where wchar_t
            // is 16 bits wide and must survive that too.
            EXPECT_STREQ(call->GetStringPtr(), L"äöü€ 😀");
        } else if (std::string(c.file) == "bytes") {
            EXPECT_EQ(call->GetBinaryDataPtr()->GetSize(), 200u);
            // Reading the last of the 200 bytes shows that the data came through to its end, and
            // 199 is above 127, so the bytes must be unsigned.
            EXPECT_EQ(call->GetBinaryDataPtr()->GetBufferStart()[199], 199);
        }
    }
}

TEST_F(MessageFixture, ResponsesWrittenAndRead) {
    xrlMethodResponse point(Method(L"test.setPoint")->GetMethodResponseSpecification());
    EXPECT_TRUE(point.GetStructPtr()->SetBoolean(L"ok", true));
    // ToXMLString puts the declaration and the root on one line, which OurResponsesLoadInPython
    // relies on when it sends one response per line.
    EXPECT_EQ(point.ToXMLString(),
              L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><methodResponse><params><param><value><struct><member><name>ok"
              L"</name><value><boolean>1</boolean></value></member></struct></value></param></params></methodResponse>");
    xrlMethodResponse fault(Method(L"test.ping")->GetMethodResponseSpecification());
    // Only the code is set; the text in the XML is the one that belongs to -20. It is written
    // straight into the value element, which XML-RPC reads as a string.
    fault.SetFaultCode(-20);
    EXPECT_EQ(fault.ToXMLString(),
              L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><methodResponse><fault><value><struct><member><name>faultCode"
              L"</name><value><int>-20</int></value></member><member><name>faultString</name><value>System: The server "
              L"can not find the method</value></member></struct></value></fault></methodResponse>");

    // Python's responses read into responses built from the templates.
    xrlMethodResponse fromPython(Method(L"test.setPoint")->GetMethodResponseSpecification());
    ASSERT_TRUE(XRLFunctions::MethodResponseFromXmlString(
        &fromPython, xrl_test::FromUtf8(xrl_test::ReadText("python_responses/point_ok.xml"))));
    bool ok = false;
    EXPECT_TRUE(fromPython.IsValid());
    EXPECT_TRUE(fromPython.GetStructPtr()->GetBoolean(L"ok", &ok));
    EXPECT_TRUE(ok);
    xrlMethodResponse sum(Method(L"test.sum")->GetMethodResponseSpecification());
    ASSERT_TRUE(XRLFunctions::MethodResponseFromXmlString(
        &sum, xrl_test::FromUtf8(xrl_test::ReadText("python_responses/sum.xml"))));
    double total = 0;
    EXPECT_TRUE(sum.GetDouble(&total));
    EXPECT_EQ(total, 6.75);
    xrlMethodResponse custom(Method(L"test.ping")->GetMethodResponseSpecification());
    ASSERT_TRUE(XRLFunctions::MethodResponseFromXmlString(
        &custom, xrl_test::FromUtf8(xrl_test::ReadText("python_responses/fault.xml"))));
    // 1000 counts as a custom fault and its text is the server's own, with the escaped characters
    // turned back. The response after it carries a system code, which is not custom.
    EXPECT_TRUE(custom.IsCustomFault());
    EXPECT_EQ(custom.GetFaultCode(), 1000);
    EXPECT_EQ(custom.GetFaultString(), L"model <x> & \"y\" failed");
    xrlMethodResponse system(Method(L"test.ping")->GetMethodResponseSpecification());
    ASSERT_TRUE(XRLFunctions::MethodResponseFromXmlString(
        &system, xrl_test::FromUtf8(xrl_test::ReadText("python_responses/system_fault.xml"))));
    EXPECT_FALSE(system.IsCustomFault());
    EXPECT_EQ(system.GetFaultString(), L"System: The server can not find the method");

}

TEST_F(MessageFixture, OurResponsesLoadInPython) {
    std::vector<std::unique_ptr<xrlMethodResponse>> responses;
    // The returned pointers stay good while the vector grows, because growth moves the unique_ptrs
    // and not the responses they own.
    auto make = [&](const wchar_t* method) {
        responses.push_back(std::make_unique<xrlMethodResponse>(Method(method)->GetMethodResponseSpecification()));
        return responses.back().get();
    };
    make(L"test.setPoint")->GetStructPtr()->SetBoolean(L"ok", true);
    make(L"test.echo")->SetString(L"äöü€😀 <&>");
    make(L"test.ping")->SetFaultCode(-24);
    make(L"test.ping")->SetCustomFault(1000, wxString(L"bad <input> & \"quotes\""));
    // A positive code that is set without a text also gets its text from the library, not only the
    // negative system codes.
    make(L"test.ping")->SetFaultCode(3);
    // One line for each make call, in the same order. Values are shown by repr, so a string has
    // quotes around it, while a fault's text is printed as it is.
    const char* expected[] = {
        "params:({'ok': True},)",
        "params:('äöü€😀 <&>',)",
        "fault:-24:System: The methodCall does not match specification",
        "fault:1000:bad <input> & \"quotes\"",
        "fault:3:SetActive did not succeed.",
    };
    // Each line of input is one whole response. loads raises Fault for a fault response, so the
    // except branch is the expected path for three of the five. The input is decoded as UTF-8
    // explicitly, so reading it does not depend on the child's locale.
    std::string script =
        "import sys, xmlrpc.client\n"
        "for line in sys.stdin.buffer.read().decode('utf-8').split('\\n'):\n"
        "    if not line: continue\n"
        "    try:\n"
        "        params, _ = xmlrpc.client.loads(line)\n"
        "        print('params:' + repr(params))\n"
        "    except xmlrpc.client.Fault as f:\n"
        "        print('fault:%d:%s' % (f.faultCode, f.faultString))\n";
    child_test::Child python({XMLRPC_PYTHON, "-c", script});
    ASSERT_TRUE(python.started());
    std::string input;
    for (auto& response : responses) input += Utf8(response->ToXMLString()) + "\n";
    python.WriteLine(input);
    // The script reads to the end of its input before it prints, so without the close the child
    // would wait for input and this test for a line.
    python.CloseInput();
    for (const char* line : expected) EXPECT_EQ(python.ReadLine(), line);
    EXPECT_EQ(python.Wait(), 0);
}

TEST_F(MessageFixture, SpecificationAndCallTrees) {
    wxString text;
    ASSERT_TRUE(XRLFunctions::MethodSpecificationToXmlString(Method(L"test.sum"), &text));
    EXPECT_TRUE(text.StartsWith(L"<?xml"));
    EXPECT_NE(text.find(L"<methodName>test.sum</methodName>"), wxString::npos);
    EXPECT_LT(text.find(L"<methodCall>"), text.find(L"<methodResponse>"));

    xrlMethodCall call(Method(L"test.echo")->GetMethodCallSpecification());
    call.SetString(L"x");
    wxString callText;
    ASSERT_TRUE(XRLFunctions::MethodCallToXmlString(&call, &callText));
    XRL_FAULT fault = 1;
    // The written call goes back through the reader that takes calls from outside, so writer and
    // reader must agree on how the value of test.echo looks.
    std::unique_ptr<xrlMethodCall> back(XRLFunctions::MethodCallFromXmlString(&lookup, callText, &fault));
    ASSERT_NE(back, nullptr) << Utf8(callText);
    EXPECT_STREQ(back->GetStringPtr(), L"x");
}

TEST_F(MessageFixture, LargeArraysReadAsTheyAreParsed) {
    // Indented as Python's client writes arrays; the template asks for doubles.
    auto sumOf = [](int count, const std::string& last) {
        std::string values;
        // A double holds .25 exactly, so each value is known without rounding: element 19999 must
        // be 19999.25. The text in last goes behind these numbers, which lets a test add one
        // element that does not fit.
        for (int i = 0; i < count; ++i) values += "<value><double>" + std::to_string(i) + ".25</double></value>\n";
        return Call("test.sum", "<params>\n" + Param("<array><data>\n" + values + last + "</data></array>") + "\n</params>\n");
    };
    XRL_FAULT fault = 1;
    const std::string good = sumOf(20000, "");
    std::unique_ptr<xrlMethodCall> call(XRLFunctions::MethodCallFromXmlBytes(&lookup, good, &fault));
    ASSERT_NE(call, nullptr) << log.all();
    EXPECT_EQ(fault, 0);
    xrlArray* list = call->GetArrayPtr();
    ASSERT_EQ(list->GetSize(), 20000);
    // The array must be packed although the document has line breaks between its elements.
    EXPECT_TRUE(list->IsPacked());
    double value = 0;
    EXPECT_TRUE(list->GetDouble(19999, &value));
    EXPECT_EQ(value, 19999.25);

    // A value of another kind after many good ones is refused as a short
    // array with it is.
    for (int count : {1, 20000}) {
        fault = 1;
        call.reset(XRLFunctions::MethodCallFromXmlBytes(&lookup, sumOf(count, "<value><string>x</string></value>"), &fault));
        EXPECT_EQ(call, nullptr);
        EXPECT_EQ(fault, -24) << count;
    }
}

// A struct answered by Python's xmlrpc.client against its template: a
// declared member the server left out, at any depth, makes the response
// a mismatch naming the member, instead of holding the value the member
// started with as if it had been sent.
TEST_F(MessageFixture, AResponseMissingADeclaredMemberIsAMismatch) {
    xrlSpecification shapes;
    // Each double in the template starts as 7, a value that no case sends, so a member that kept
    // its starting value cannot pass for one that was sent.
    ASSERT_TRUE(shapes.LoadFromString(
        L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><XML-RPC_Library><name>shapes</name>"
        L"<interfaceVersion><major>1</major><minor>0</minor><revision>0</revision></interfaceVersion>"
        L"<implementationVersion><major>1</major><minor>0</minor><revision>0</revision></implementationVersion>"
        L"<methods><method><methodCall><methodName>shapes.get</methodName></methodCall>"
        L"<methodResponse><params><param><value><struct>"
        L"<member><name>name</name><value><string>s</string></value></member>"
        L"<member><name>at</name><value><struct>"
        L"<member><name>x</name><value><double>7</double></value></member>"
        L"<member><name>y</name><value><double>7</double></value></member></struct></value></member>"
        L"<member><name>corners</name><value><array><data><value><struct>"
        L"<member><name>label</name><value><string>c</string></value></member>"
        L"<member><name>at</name><value><struct>"
        L"<member><name>x</name><value><double>7</double></value></member>"
        L"<member><name>y</name><value><double>7</double></value></member></struct></value></member>"
        L"</struct></value></data></array></value></member>"
        L"</struct></value></param></params></methodResponse></method></methods>"
        L"<methodFaultResponses><methodResponse><fault><value><struct>"
        L"<member><name>faultCode</name><value><int>1</int></value></member>"
        L"<member><name>faultString</name><value><string>x</string></value></member>"
        L"</struct></value></fault></methodResponse></methodFaultResponses></XML-RPC_Library>"))
        << log.all();
    xrlMethodSpecification* method = shapes.GetMethodSpecification(wxString(L"shapes.get"));
    ASSERT_NE(method, nullptr);

    struct Case {
        const char* python;   // the value Python's server returns (or the response's XML)
        const char* missing;  // the member named, or null for a valid response
        const char* logged = nullptr;  // the log line when it is not the missing member's
    };
    // The missing member is named by its path: dots lead into structs and [n] into an array,
    // counted from 0. In corners[1].at.x the second corner has an at that holds only y. Where
    // several are missing, as in the response with a name alone, the first in declared order is
    // expected, at before corners. The first case sends its members in another order than
    // declared, which is no mismatch.
    const Case cases[] = {
        {"{'corners': [], 'at': {'y': 2.5, 'x': 1.5}, 'name': 'p'}", nullptr},
        {"{'name': 'p', 'at': {'x': 1.5, 'y': 2.5}, 'corners': [{'label': 'a', 'at': {'x': 0.0, 'y': 1.0}}]}", nullptr},
        {"{'name': 'p'}", "at"},
        {"{'at': {'x': 1.5, 'y': 2.5}, 'corners': []}", "name"},
        {"{'name': 'p', 'at': {'x': 1.5}, 'corners': []}", "at.y"},
        {"{'name': 'p', 'at': {'x': 1.5, 'y': 2.5}, 'corners': [{'label': 'a', 'at': {'x': 0.0, 'y': 1.0}}, "
         "{'label': 'b', 'at': {'y': 1.0}}]}",
         "corners[1].at.x"},
        // A struct of the array without a member is read as it came.
        {"{'name': 'p', 'at': {'x': 1.5, 'y': 2.5}, 'corners': [{'label': 'b'}]}", "corners[0].at"},
        // A member more than declared is no member of the specification.
        {"{'name': 'p', 'at': {'x': 1.5, 'y': 2.5}, 'corners': [], 'z': 1}", "z", "struct: key value z not found"},
        // No value at all (a text of ours rather than Python's, which always
        // writes one).
        {"<?xml version='1.0'?><methodResponse><params></params></methodResponse>", "",
         "MethodResponseFromXmlStream --> the response holds no value, its specification declares one of type struct"},
        {"<?xml version='1.0'?><methodResponse><params><param></param></params></methodResponse>", "",
         "MethodResponseFromXmlStream --> the response holds no value, its specification declares one of type struct"},
    };
    // A line that is XML already is passed through; any other is a Python literal, which dumps
    // turns into a response. For a response dumps wants a tuple of exactly one value, hence the
    // one-element tuple. Line breaks are taken out so that one line is one response, matching the
    // one ReadLine per case below.
    std::string script =
        "import sys, xmlrpc.client\n"
        "for line in sys.stdin.read().split('\\n'):\n"
        "    if line.startswith('<'): print(line, flush=True)\n"
        "    elif line: print(xmlrpc.client.dumps((eval(line),), methodresponse=True).replace('\\n', ''), flush=True)\n";
    child_test::Child python({XMLRPC_PYTHON, "-c", script});
    ASSERT_TRUE(python.started());
    std::string input;
    for (const Case& c : cases) input += std::string(c.python) + "\n";
    python.WriteLine(input);
    python.CloseInput();
    for (const Case& c : cases) {
        const std::string xml = python.ReadLine();
        ASSERT_FALSE(xml.empty()) << c.python;
        // Without this, a line logged for an earlier case could satisfy the check on the log.
        log.clear();
        xrlMethodResponse response(method->GetMethodResponseSpecification());
        // The read returns true even for a mismatch with the template; the mismatch is told by the
        // fault that the response then holds, so the return value alone does not show that the
        // response is valid.
        ASSERT_TRUE(XRLFunctions::MethodResponseFromXmlString(&response, xrl_test::FromUtf8(xml))) << c.python;
        if (!c.missing) {
            EXPECT_TRUE(response.IsValid()) << c.python << log.all();
            double x = 0;
            // The getter takes a path into nested structs, written like the paths in the log.
            EXPECT_TRUE(response.GetStructPtr()->GetDouble(L"at.x", &x));
            EXPECT_EQ(x, 1.5) << c.python;
            continue;
        }
        EXPECT_TRUE(response.IsFault()) << c.python;
        EXPECT_EQ(response.GetFaultCode(), -25) << c.python;
        const std::string logged = c.logged ? std::string(c.logged)
                                            : "MethodResponseFromXmlStream --> the member " + std::string(c.missing) +
                                                  " of the specification is missing from the response";
        EXPECT_TRUE(log.contains(logged)) << c.python << log.all();
    }
    EXPECT_EQ(python.Wait(), 0);
}

// A message is one XML document, as Python's xmlrpc.client reads it: an
// element after the root (a second message in the same body, or markup
// appended to one) refuses the whole message, where white space and a
// comment after the root do not.
TEST_F(MessageFixture, AnElementAfterTheRootRefusesTheMessage) {
    // One call and one response get the same trailers, since each goes through a reader function
    // of its own, and both are compared with Python.
    const std::string echo = Call("test.echo", "<params>" + Param("<string>x</string>") + "</params>");
    const std::string sum = "<?xml version='1.0'?><methodResponse><params>" + Param("<double>6.75</double>") +
                            "</params></methodResponse>";
    struct Case {
        std::string trailer;
        bool read;
    };
    // The empty trailer shows that both messages read on their own, so a refusal must come from
    // what was appended.
    const Case cases[] = {
        {"", true}, {"\n  \n", true}, {"<!-- end -->", true}, {"<x/>", false}, {"<methodResponse/>", false},
    };
    // The messages are separated by a NUL and not by a line break, because one of the trailers
    // holds line breaks itself. Splitting leaves a last piece without a message, which the strip
    // check skips.
    std::string script =
        "import sys, xmlrpc.client\n"
        "for line in sys.stdin.read().split('\\0'):\n"
        "    if not line.strip(): continue\n"
        "    try:\n"
        "        xmlrpc.client.loads(line)\n"
        "        print('read', flush=True)\n"
        "    except Exception:\n"
        "        print('refused', flush=True)\n";
    child_test::Child python({XMLRPC_PYTHON, "-c", script});
    ASSERT_TRUE(python.started());
    std::string input;
    for (const Case& c : cases) {
        for (const std::string& message : {echo, sum}) {
            input += message + c.trailer;
            // Appending a char keeps the NUL; as a string literal it would add nothing, since the
            // literal would end at once.
            input += '\0';
        }
    }
    python.WriteLine(input);
    python.CloseInput();
    for (const Case& c : cases) {
        const char* expected = c.read ? "read" : "refused";
        // Python answers in the order of the input, the call first and then the response for each
        // trailer.
        EXPECT_EQ(python.ReadLine(), expected) << "Python, call" << c.trailer;
        EXPECT_EQ(python.ReadLine(), expected) << "Python, response" << c.trailer;

        XRL_FAULT fault = 1;
        std::unique_ptr<xrlMethodCall> call(XRLFunctions::MethodCallFromXmlBytes(&lookup, echo + c.trailer, &fault));
        EXPECT_EQ(call != nullptr, c.read) << c.trailer;
        EXPECT_EQ(fault, c.read ? 0 : -30) << c.trailer;
        xrlMethodResponse response(Method(L"test.sum")->GetMethodResponseSpecification());
        // Here a refusal does return false, unlike a response with a missing member, and the
        // response carries -30 as well.
        EXPECT_EQ(XRLFunctions::MethodResponseFromXmlBytes(&response, sum + c.trailer), c.read) << c.trailer;
        EXPECT_EQ(response.GetFaultCode(), c.read ? 0 : -30) << c.trailer;
    }
    EXPECT_TRUE(log.contains("The message holds an element after its root element <methodResponse>")) << log.all();
    EXPECT_EQ(python.Wait(), 0);
}
