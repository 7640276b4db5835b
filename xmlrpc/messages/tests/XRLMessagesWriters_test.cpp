// Responses written as XML documents to streams and texts, and the message
// compares.
#include <memory>
#include <string>
#include <wx/mstream.h>

#include "messages/tests/message_test_support.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlSpecification.h"
#include "xmlrpc/xrlStruct.h"

using xrl_test::MessageFixture;

namespace {

std::string StreamText(const wxMemoryOutputStream& out) {
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// A response without an XML form.
class NoXmlResponse : public xrlMethodResponse {
public:
    using xrlMethodResponse::xrlMethodResponse;
    // Giving no tree is what makes the text writer fail, so the test can see what it then does to
    // the text.
    XMLSection* ToXML(XMLSection*) override { return nullptr; }
};

// The line break is part of what the writers must put out before the root element.
const char kWriterDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

}  // namespace

TEST_F(MessageFixture, ResponsesAreWrittenAsXmlDocuments) {
    xrlMethodSpecification* echo = Method(L"test.echo");
    ASSERT_NE(echo, nullptr);
    xrlMethodResponse response(echo->GetMethodResponseSpecification());
    ASSERT_TRUE(response.SetString(L"caf\u00e9"));
    wxMemoryOutputStream out;
    ASSERT_TRUE(XRLFunctions::MethodResponseToXmlStream(&response, &out));
    const std::string bytes = StreamText(out);
    // rfind with position 0 can only match at the start, so this is a starts-with test.
    EXPECT_EQ(bytes.rfind(kWriterDeclaration, 0), 0u) << bytes;
    EXPECT_NE(bytes.find("<string>caf\xC3\xA9</string>"), std::string::npos) << bytes;
    // The document reads back as the same response.
    xrlMethodResponse back(echo->GetMethodResponseSpecification());
    ASSERT_TRUE(XRLFunctions::MethodResponseFromXmlBytes(&back, bytes)) << log.all();
    EXPECT_EQ(wxString(back.GetStringPtr()), L"caf\u00e9");

    // The text form appends to what the text holds.
    wxString text = L"before:";
    ASSERT_TRUE(XRLFunctions::MethodResponseToXmlString(&response, &text));
    // The bytes came from the stream form of the same response, so both forms must agree,
    // declaration included.
    EXPECT_EQ(xrl_test::Utf8(text), "before:" + bytes);

    // A response that gives no XML leaves the text empty.
    NoXmlResponse none(echo->GetMethodResponseSpecification());
    // The text still holds the document written above; the failed write must clear it rather than
    // leave old content that looks like a result.
    EXPECT_FALSE(XRLFunctions::MethodResponseToXmlString(&none, &text));
    EXPECT_TRUE(text.empty());

    EXPECT_FALSE(XRLFunctions::MethodResponseToXmlStream(nullptr, &out));
    EXPECT_FALSE(XRLFunctions::MethodResponseToXmlStream(&response, nullptr));
    EXPECT_FALSE(XRLFunctions::MethodResponseToXmlString(nullptr, &text));
    EXPECT_FALSE(XRLFunctions::MethodResponseToXmlString(&response, nullptr));
}

TEST_F(MessageFixture, AnIncompleteValidResponseIsWrittenAsFault41) {
    xrlMethodSpecification* point = Method(L"test.setPoint");
    ASSERT_NE(point, nullptr);
    xrlMethodResponse response(point->GetMethodResponseSpecification());
    // Its specification is a struct, its value holds none.
    response.xrlType::ClearData();
    ASSERT_TRUE(response.IsValid());
    ASSERT_FALSE(response.IsComplete());
    wxMemoryOutputStream out;
    // The write succeeds, but it turns the caller's own response into fault -41, so the object has
    // changed after the call and the document holds the fault.
    EXPECT_TRUE(XRLFunctions::MethodResponseToXmlStream(&response, &out));
    EXPECT_EQ(response.GetFaultCode(), -41);
    const std::string bytes = StreamText(out);
    EXPECT_NE(bytes.find("<int>-41</int>"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("System: Invoke was ok but returned incomplete response"), std::string::npos) << bytes;
}

TEST_F(MessageFixture, ResponseCompareTellsFaultsFromValues) {
    xrlMethodSpecification* sum = Method(L"test.sum");
    ASSERT_NE(sum, nullptr);
    xrlMethodResponse first(sum->GetMethodResponseSpecification());
    xrlMethodResponse second(sum->GetMethodResponseSpecification());
    ASSERT_TRUE(first.SetDouble(1.0));
    ASSERT_TRUE(second.SetDouble(2.0));
    // Clearing here makes the empty log below speak for the compare alone.
    log.clear();
    // 1.0 and 2.0 pass, since it counts that both responses are valid and not what they hold.
    EXPECT_TRUE(XRLFunctions::MethodResponseCompare(&first, &second));
    EXPECT_TRUE(log.lines().empty()) << log.all();
    second.SetFaultCode(-20);
    EXPECT_FALSE(XRLFunctions::MethodResponseCompare(&first, &second));
    EXPECT_TRUE(log.contains(200, "Failed: MethodResponseCompare --> both are of different type fault <--> valid!"))
        << log.all();
    first.SetFaultCode(-3);
    // The codes -3 and -20 differ, yet two faults pass, just as two valid responses do.
    EXPECT_TRUE(XRLFunctions::MethodResponseCompare(&first, &second));

    // Calls and structs compare nothing.
    xrlMethodCall one(sum->GetMethodCallSpecification());
    xrlMethodCall other(Method(L"test.echo")->GetMethodCallSpecification());
    EXPECT_TRUE(XRLFunctions::MethodCallCompare(&one, &other));
    xrlStruct a, b;
    a.SetInteger(L"x", 1);
    EXPECT_TRUE(XRLFunctions::StructDataCompare(&a, &b));
}
