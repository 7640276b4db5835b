// Library specifications, fault tables and versions.
#include <wx/mstream.h>

#include "messages/tests/message_test_support.h"
#include "xmlrpc/xrlFaults.h"
#include "xmlrpc/xrlMethodCall.h"

using xrl_test::MessageFixture;

// The expected values mirror the text of test.xrl, which SetUp has already loaded, so an edit to
// that fixture has to be matched here.
TEST_F(MessageFixture, FixtureLibraryLoads) {
    EXPECT_EQ(specification.GetName(), L"test");
    EXPECT_EQ(specification.GetDescription(), L"A <b>test</b> library");
    EXPECT_EQ(specification.GetInterfaceVersionAsString(), L"1.2.3.0");
    EXPECT_EQ(specification.GetImplementationVersionAsString(), L"4.5.6.7");
    EXPECT_EQ(specification.GetMethodCount(), 5);  // test.broken has no response
    EXPECT_TRUE(log.contains("Error: Method Specification could not be parsed : test"));
    EXPECT_TRUE(log.contains("Error, duplicate faultCode 3!"));
    xrlMethodSpecification* point = Method(L"test.setPoint");
    ASSERT_NE(point, nullptr);
    // The name and the id computed from it must lead to the same object, not to two equal ones.
    EXPECT_EQ(point, specification.GetMethodSpecification(XRLFunctions::MethodNameToMethodId(L"test.setPoint")));
    EXPECT_EQ(point->GetMethodDescription(), L"Sets a point.");
    EXPECT_EQ(Method(L"test.ping")->GetMethodDescription(), L"method has no description");
    EXPECT_EQ(point->GetMethodCallSpecification()->GetType(), XRL_TYPE_STRUCT);
    EXPECT_EQ(Method(L"test.echo")->GetMethodCallSpecification()->GetType(), XRL_TYPE_SCALAR);
    EXPECT_EQ(Method(L"test.ping")->GetMethodCallSpecification()->GetType(), XRL_TYPE_NIL);
    EXPECT_EQ(point->GetMaxStringLength(), 8u);
    // A written bound of 0 makes the library drop its method, as BrokenSpecifications checks, so 0
    // here can only mean that no bound applies.
    EXPECT_EQ(Method(L"test.echo")->GetMaxStringLength(), 0u);
    auto* faults = point->GetMethodFaultResponsesSpecification();
    ASSERT_NE(faults, nullptr);
    EXPECT_EQ(faults->GetFaultCount(), 1);
    EXPECT_EQ(faults->GetFaultString(3), L"SetActive did not succeed.");
    EXPECT_FALSE(faults->FaultExists(4));  // faultString before faultCode

    // Round trip: the saved text must load again with the same five methods, and the comments of
    // the fixture are not carried into it.
    wxString saved;
    ASSERT_TRUE(specification.SaveToString(&saved));
    EXPECT_EQ(saved.find(L"<!--"), wxString::npos);
    xrlSpecification again;
    EXPECT_TRUE(again.LoadFromString(saved));
    EXPECT_EQ(again.GetMethodCount(), 5);
}

TEST_F(MessageFixture, BrokenSpecifications) {
    const std::string good = xrl_test::ReadText("test.xrl");
    // Cuts from the first `from` through the end of the next `to`, both included. For the name
    // case `to` is found 10 characters after a, so 10 + 7 = 17 characters go, the whole of
    // <name>test</name>. The start text must exist in the fixture, or erase throws
    // std::out_of_range.
    auto without = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        size_t a = text.find(from), b = text.find(to, a);
        text.erase(a, b + to.size() - a);
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
    };
    std::string noRevision = good;
    // 22 is the length of the searched text: 10 for the opening tag, 1 for the digit, 11 for the
    // closing tag. The 3 is the third part of interface version 1.2.3.0.
    noRevision.replace(noRevision.find("<revision>3</revision>"), 22, "");
    std::string emptyFaults = without("<METHODFAULTRESPONSES>", "</METHODFAULTRESPONSES>") +
                              "";
    // The filled list is cut out first, so that the empty element does not stand beside it.
    emptyFaults.insert(emptyFaults.find("</TestLibrary>"), "<methodFaultResponses/>");
    const Case cases[] = {
        {"no name", without("<name>test</name>", "</name>")},
        {"no interface revision", noRevision},
        {"no methods", without("<Methods>", "</Methods>")},
        {"empty fault list", emptyFaults},
        {"not xml", "<TestLibrary>"},
    };
    // A new object for each case keeps a failed load from influencing the next one.
    for (const Case& c : cases) {
        xrlSpecification broken;
        EXPECT_FALSE(broken.LoadFromString(xrl_test::FromUtf8(c.text))) << c.what;
    }
    // A string bound that is no count of characters drops its method.
    for (const char* bound : {"0", "-3", "eight", ""}) {
        std::string text = good;
        // 19 covers the attribute name (15), the equals sign and the quoted 8, so only the bound
        // changes, for example to maxStringLength="-3".
        text.replace(text.find("maxStringLength=\"8\""), 19, std::string("maxStringLength=\"") + bound + "\"");
        xrlSpecification dropped;
        // Unlike the cases above, the load itself succeeds: one bad method is left out and the
        // other four of five stay usable.
        EXPECT_TRUE(dropped.LoadFromString(xrl_test::FromUtf8(text))) << bound;
        EXPECT_EQ(dropped.GetMethodSpecification(wxString(L"test.setPoint")), nullptr) << bound;
        EXPECT_EQ(dropped.GetMethodCount(), 4) << bound;
    }
    xrlSpecification missing;
    EXPECT_FALSE(missing.LoadFromFile(L"/nonexistent/x.xrl"));
    EXPECT_TRUE(log.contains("xrlSpecification::LoadFromFile() Could not find the specification : /nonexistent/x.xrl"));
}

TEST(Versions, TextsAndComparisons) {
    struct Case {
        const wchar_t* text;
        bool ok;
        const wchar_t* full;
    };
    const Case cases[] = {
        {L"1.2", true, L"1.2.0.0"}, {L"1..3", false, L"1.0.0.0"}, {L"1.2.3.4.5", true, L"1.2.3.4"},
        {L"7", true, L"7.0.0.0"},   {L"1.2x.3", false, L"1.2.0.0"}, {L"1.2.", true, L"1.2.0.0"},
    };
    for (const Case& c : cases) {
        xrlVersionInfo v;
        EXPECT_EQ(v.SetVersion(c.text), c.ok) << xrl_test::Utf8(c.text);
        EXPECT_EQ(v.GetVersion(false), c.full) << xrl_test::Utf8(c.text);
    }
    xrlVersionInfo four(4, 2, 0, 0);
    EXPECT_EQ(four.GetVersion(true), L"4.2.0");
    EXPECT_EQ(four.GetVersion(false), L"4.2.0.0");
    // Parts compare as numbers, so 10 is above 9, although as text 1.10 would sort before 1.9.
    // Parts not given count as 0, which makes 1.10 equal to 1.10.0.0.
    xrlVersionInfo a(L"1.10.0.0"), b(L"1.9.9.9"), c(L"1.10");
    EXPECT_TRUE(a > b);
    EXPECT_TRUE(b < a);
    EXPECT_TRUE(a >= c && a <= c && a == c && !(a != c) && !(a > c) && !(a < c));
}

TEST(SystemFaults, Table) {
    xrlFaults faults;
    EXPECT_EQ(faults.GetFaultCount(), 36);
    // An unknown code still yields a text, so only FaultExists tells whether a code is in the
    // table.
    EXPECT_EQ(faults.GetFaultString(-5), L"System: Unspecified error code");
    EXPECT_EQ(faults.GetFaultString(7), L"System: Unspecified error code");
    EXPECT_EQ(faults.GetFaultString(0), L"System: no error");
    EXPECT_EQ(faults.GetFaultString(-38), L"System:  SCALAR type get error");
    EXPECT_FALSE(faults.FaultExists(-4));
    EXPECT_TRUE(faults.FaultExists(-81));
    EXPECT_FALSE(faults.FaultExists(1));
    // These are 36 codes, the same number as GetFaultCount reports above, so a code added to the
    // table needs an entry here too.
    const int used[] = {0, -1, -2, -3, -10, -11, -12, -19, -20, -21, -22, -23, -24, -25, -26, -27, -28, -29,
                        -30, -31, -32, -33, -34, -35, -36, -37, -38, -39, -40, -41, -42, -60, -61, -62, -80, -81};
    for (int code : used) {
        EXPECT_TRUE(faults.FaultExists(code)) << code;
        EXPECT_TRUE(faults.GetFaultString(code).StartsWith(L"System:")) << code;
    }
}

TEST_F(MessageFixture, ResponseFaults) {
    xrlMethodResponse response(Method(L"test.setPoint")->GetMethodResponseSpecification());
    EXPECT_TRUE(response.IsValid());
    EXPECT_TRUE(response.SetFaultCode(-20));
    EXPECT_EQ(response.GetFaultString(), L"System: The server can not find the method");
    // A code found neither in the system table nor in the method's own list is refused, and the
    // response then carries -2, the unspecified error, in place of the earlier -20.
    EXPECT_FALSE(response.SetFaultCode(-5));
    EXPECT_EQ(response.GetFaultCode(), -2);
    // Custom faults may not take a code of the system table; 1000 below is free and keeps the
    // caller's text.
    EXPECT_FALSE(response.SetCustomFault(-20, wxString(L"text")));
    EXPECT_EQ(response.GetFaultCode(), -2);
    EXPECT_EQ(response.GetFaultString(), L"System: Unspecified error code");
    EXPECT_TRUE(response.SetCustomFault(1000, "model failed"));
    EXPECT_EQ(response.GetFaultCode(), 1000);
    EXPECT_TRUE(response.IsCustomFault());
    EXPECT_EQ(response.GetFaultString(), L"model failed");
    // Code 3 is known only through the fault list of test.setPoint, whose specification the
    // response was built with.
    EXPECT_TRUE(response.SetFaultCode(3));
    EXPECT_EQ(response.GetFaultString(), L"SetActive did not succeed.");
    EXPECT_FALSE(response.SetFaultCode(9));
    response.ClearFault();
    EXPECT_TRUE(response.IsValid());
    EXPECT_EQ(response.GetFaultString(), L"");

    xrlMethodResponse bare((XRL_FAULT)3);
    EXPECT_EQ(bare.GetFaultCode(), -2);  // no library to know code 3
}

TEST(SpecificationFromStream, ReadsAtOnce) {
    xrl_test::LogCapture log;
    const std::string text = xrl_test::ReadText("test.xrl");
    // The stream reads straight from the string's memory without copying it, so text must outlive
    // the stream.
    wxMemoryInputStream stream(text.data(), text.size());
    xrlSpecification specification(stream);
    EXPECT_TRUE(specification.IsOk()) << log.all();
    EXPECT_EQ(specification.GetName(), L"test");
    EXPECT_EQ(specification.GetMethodCount(), 5);
    // 16 is the exact length of the cut-off text, without the terminating zero. A constructor
    // returns nothing, so IsOk reports the failed parse.
    wxMemoryInputStream broken("<library><name>x", 16);
    EXPECT_FALSE(xrlSpecification(broken).IsOk());
}
