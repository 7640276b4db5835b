// Arrays: the packed form of doubles, and arrays read as a message is parsed
// against the same arrays read from a whole tree.
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>
#include <wx/datstrm.h>
#include <wx/mstream.h>

#include "foundation/XMLDocument.h"
#include "values/tests/xrl_test_support.h"
#include "xmlrpc/detail/StreamedArrays.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlStruct.h"

namespace {

std::string Xml(xrlArray& array) {
    std::string out;
    array.AppendXml(out);
    return out;
}

std::vector<unsigned char> Binary(xrlArray& array) {
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    EXPECT_TRUE(array.ToOutputStream(&data, &out));
    std::vector<unsigned char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// A value read from a text whose root is <value>, with or without the
// handler that reads arrays as the text is parsed.
struct ReadResult {
    bool ok = false;
    std::string written;  // the value written back
    std::string log;
    int dataChildren = -1;  // children left in the first <data>, when there is one
};

int ChildrenOfFirstData(const XMLSection* section) {
    for (int i = 0; section && i < section->GetEntityCount(); ++i) {
        XMLEntity* child = section->GetEntity(i);
        if (!child->IsSection()) continue;
        auto* element = static_cast<XMLSection*>(child);
        if (std::wcscmp(element->GetNameText(), L"data") == 0) return element->GetEntityCount();
        const int found = ChildrenOfFirstData(element);
        if (found >= 0) return found;
    }
    return -1;
}

ReadResult ReadValue(const std::string& text, bool streamed) {
    ReadResult result;
    xrl_test::LogCapture log;
    XMLDocument document;
    document.SetKeepTextAsWritten(1);
    xrl_text::StreamedArrays arrays;
    if (streamed) document.SetElementEndHandler(&arrays);
    EXPECT_EQ(document.LoadUtf8(text), 1) << text;
    int position = 0;
    XMLSection* root = document.GetRoot() ? document.GetRoot()->GetNextSection(position) : nullptr;
    if (!root) return result;
    result.dataChildren = ChildrenOfFirstData(root);
    xrlType value(XRL_TYPE_NIL);
    result.ok = value.FromXML(root->GetEntity(0));
    if (result.ok) value.AppendXml(result.written, false);
    result.log = log.all();
    return result;
}

}  // namespace

TEST(ArrayPacked, DoublesBehaveAsValues) {
    xrl_test::LogCapture log;
    const double numbers[] = {1.5, -0.0, 1e300, std::numeric_limits<double>::infinity(), 4.9e-324};
    xrlArray packed(XRL_TYPE_NIL);
    ASSERT_TRUE(packed.AddDoubleArray(numbers, 5));
    EXPECT_TRUE(packed.IsPacked());
    EXPECT_EQ(packed.GetType(), XRL_TYPE_DOUBLE);
    EXPECT_EQ(packed.GetSize(), 5);
    double got = 0;
    ASSERT_TRUE(packed.GetDouble(2, &got));
    EXPECT_EQ(got, 1e300);
    EXPECT_FALSE(packed.GetDouble(5, &got));
    EXPECT_FALSE(packed.GetDouble(-1, &got));

    // A copy asked for an element holds value objects; both forms write the
    // same texts and bytes.
    xrlArray unpacked(packed);
    ASSERT_NE(unpacked.GetElement(0), nullptr);
    EXPECT_FALSE(unpacked.IsPacked());
    EXPECT_EQ(Xml(packed), Xml(unpacked));
    EXPECT_EQ(Binary(packed), Binary(unpacked));
    wxString tree, unpackedTree;
    // (the writer deletes the tree it wrote)
    XRLFunctions::XmlToString(packed.ToXML(nullptr), tree, true);
    XRLFunctions::XmlToString(unpacked.ToXML(nullptr), unpackedTree, true);
    EXPECT_EQ(tree, unpackedTree);
    EXPECT_EQ(Xml(packed).substr(0, 48), "<array><data><value><double>1.5</double></value>");

    // The binary form reads back packed and bit for bit.
    const std::vector<unsigned char> bytes = Binary(packed);
    xrlArray back(XRL_TYPE_DOUBLE);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in);
    ASSERT_TRUE(back.FromInputStream(&data, &in));
    EXPECT_TRUE(back.IsPacked());
    ASSERT_EQ(back.GetSize(), 5);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(back.GetDouble(i, &got));
        EXPECT_EQ(std::memcmp(&got, &numbers[i], sizeof got), 0) << i;
    }

    // A count far beyond the bytes present is refused without room for it.
    std::vector<unsigned char> claimed = {(unsigned char)XRL_TYPE_DOUBLE, 0xFF, 0xFF, 0xFF, 0xFF};
    claimed.insert(claimed.end(), bytes.begin() + 5, bytes.begin() + 25);
    xrlArray huge(XRL_TYPE_DOUBLE);
    wxMemoryInputStream hugeIn(claimed.data(), claimed.size());
    wxDataInputStream hugeData(hugeIn);
    EXPECT_FALSE(huge.FromInputStream(&hugeData, &hugeIn));
    EXPECT_EQ(huge.GetSize(), 0);

    // Other kinds are still refused, and the doubles stay.
    EXPECT_FALSE(packed.AddString(L"x"));
    EXPECT_FALSE(packed.AddInteger(1));
    EXPECT_EQ(packed.GetSize(), 5);
    ASSERT_TRUE(packed.GetDouble(4, &got));
    EXPECT_EQ(got, 4.9e-324);
    EXPECT_TRUE(packed.AddDouble(7));
    EXPECT_EQ(packed.GetSize(), 6);

    // Arrays of another kind never pack; an open value keeps its object
    // (its binary form carries its kind).
    xrlArray integers(XRL_TYPE_INT);
    EXPECT_FALSE(integers.AddDouble(1));
    EXPECT_EQ(integers.GetSize(), 0);
    xrlArray open(XRL_TYPE_NIL);
    auto* element = new xrlType(XRL_TYPE_SCALAR);
    element->SetDouble(2);
    ASSERT_TRUE(open.AddElement(element));
    EXPECT_FALSE(open.IsPacked());
    EXPECT_TRUE(open.AddDouble(3));
    EXPECT_FALSE(open.IsPacked());
    EXPECT_EQ(open.GetSize(), 2);

    // Copies appended: packed to packed, values checked against the kind.
    xrlArray joined(XRL_TYPE_SCALAR);
    ASSERT_TRUE(joined.AppendCopiesOf(back));
    EXPECT_TRUE(joined.IsPacked());
    EXPECT_EQ(joined.GetSize(), 5);
    xrlArray strings(XRL_TYPE_STRING);
    EXPECT_FALSE(strings.AppendCopiesOf(back));
    joined.ClearTypeValues();
    EXPECT_FALSE(joined.IsPacked());
    EXPECT_EQ(joined.GetSize(), 0);
}

TEST(ArrayStreamed, ReadsAsTheTreeDoes) {
    const std::string d = "<value><double>1.5</double></value>";
    const std::string i = "<value><int>7</int></value>";  // another kind than d
    const std::string s = "<value><string>a &amp; b</string></value>";
    const char* cases[] = {
        // Scalars of each kind, with and without indentation.
        "<array><data><value><double>1.5</double></value><value><double>-2e-3</double></value></data></array>",
        "<array>\n  <data>\n    <value><double>1</double></value>\n    <value><double>2</double></value>\n  </data>\n</array>",
        "<array><data><value><i4>1</i4></value><value><int>-2147483648</int></value></data></array>",
        "<array><data><value>bare text</value><value><string> kept </string></value></data></array>",
        "<array><data><value><boolean>1</boolean></value><value><boolean>0</boolean></value></data></array>",
        "<array><data><value><dateTime.iso8601>20261219T10:11:12</dateTime.iso8601></value></data></array>",
        "<array><data><value><base64>QUJD</base64></value><value><base64>\nQUJD\nREVG\n</base64></value></data></array>",
        "<array><data><value><string><![CDATA[<x>]]></string></value></data></array>",
        "<ARRAY><DATA><VALUE><DOUBLE>3</DOUBLE></VALUE></DATA></ARRAY>",
        // Empty arrays and empty values.
        "<array><data/></array>",
        "<array><data></data></array>",
        "<array><data>\n</data></array>",
        "<array><data><value/><value></value></data></array>",
        // Faults: another kind, a bad number, text in the data.
        "<array><data><value><double>1</double></value><value><int>2</int></value></data></array>",
        "<array><data><value><double>1</double></value><value><double>x</double></value></data></array>",
        "<array><data><value><int>99999999999</int></value></data></array>",
        "<array><data>junk<value><double>1</double></value></data></array>",
        "<array><data><value><double>1</double></value>junk<value><double>2</double></value></data></array>",
        "<array><data><value><double>1</double></value><value><double>2</double></value>junk</data></array>",
        // A value that is no scalar stops the early reading.
        "<array><data><value><double>1</double></value><value><array><data><value><int>5</int></value></data></array></value>"
        "<value><double>2</double></value></data></array>",
        "<array><data><value><struct><member><name>n</name><value><int>1</int></value></member></struct></value></data></array>",
        "<array><data><value><int>1</int><int>2</int></value><value><int>3</int></value></data></array>",
        // Nested arrays, arrays in struct members.
        "<array><data><value><array><data><value><double>1</double></value><value><double>2</double></value></data></array>"
        "</value><value><array><data><value><double>3</double></value></data></array></value></data></array>",
        "<struct><member><name>xs</name><value><array><data><value><int>1</int></value><value><int>2</int></value></data>"
        "</array></value></member><member><name>n</name><value><string>s</string></value></member></struct>",
    };
    for (const char* inner : cases) {
        const std::string text = std::string("<value>") + inner + "</value>";
        const ReadResult tree = ReadValue(text, false);
        const ReadResult early = ReadValue(text, true);
        EXPECT_EQ(early.ok, tree.ok) << text;
        EXPECT_EQ(early.written, tree.written) << text;
        EXPECT_EQ(early.log, tree.log) << text;
    }

    // The elements of the values read early leave the tree, white space
    // between them included; those after the first that could not be read
    // stay.
    EXPECT_EQ(ReadValue("<value><array>\n<data>\n" + d + "\n" + d + "\n" + d + "\n</data></array></value>", true).dataChildren, 0);
    EXPECT_EQ(ReadValue("<value><array><data>" + s + s + "</data></array></value>", true).dataChildren, 0);
    EXPECT_EQ(ReadValue("<value><array><data>" + d + i + d + "</data></array></value>", true).dataChildren, 2);
    EXPECT_EQ(ReadValue("<value><array><data>" + d + d + "</data></array></value>", false).dataChildren, 2);
}

TEST(ArrayConstruction, FromANodeAndFromASpecification) {
    xrl_test::LogCapture log;
    auto read = [](const wchar_t* text) {
        XMLDocument document;
        EXPECT_TRUE(document.LoadString(text));
        int position = 0;
        return std::make_unique<xrlArray>(document.GetRoot()->GetNextSection(position));
    };
    auto ints = read(L"<array><data><value><int>3</int></value><value><int>4</int></value></data></array>");
    EXPECT_TRUE(ints->IsOk());
    EXPECT_EQ(ints->GetType(), XRL_TYPE_INT);
    EXPECT_EQ(ints->GetSize(), 2);
    EXPECT_FALSE(ints->HasParamsFormatting());
    EXPECT_EQ(ints->GetSpecification(), nullptr);
    auto mixed = read(L"<array><data><value><int>3</int></value><value><string>x</string></value></data></array>");
    EXPECT_FALSE(mixed->IsOk());
    EXPECT_FALSE(xrlArray(static_cast<XMLSection*>(nullptr)).IsOk());

    xrlArray specification(XRL_TYPE_STRING);
    specification.AddString(L"t");
    xrlArray bound(&specification);
    EXPECT_TRUE(bound.IsOk());
    EXPECT_EQ(bound.GetType(), XRL_TYPE_STRING);
    EXPECT_EQ(bound.GetSpecification(), &specification);
    EXPECT_TRUE(bound.AddString(L"u"));
    EXPECT_FALSE(bound.AddInteger(1));

    xrlArray unbound(static_cast<xrlArray*>(nullptr));
    EXPECT_FALSE(unbound.IsOk());
    EXPECT_EQ(unbound.GetType(), XRL_TYPE_NIL);
    log.clear();
    xrlArray onInvalid(mixed.get());
    EXPECT_FALSE(onInvalid.IsOk());
    EXPECT_TRUE(log.contains(50, "xrlArray::SetSpecification(xrlArray* arraySpecification) arraySpecification is not valid"))
        << log.all();
}

// A struct element's values go to the binary form without their names and
// read back in the order of the element specification's members: elements
// read from XML that hold other members are not written there, as they could
// not read back (or would read into the wrong members).
TEST(ArrayStreamed, StructElementsOfOtherMembersAreNotWrittenInTheBinaryForm) {
    xrl_test::LogCapture log;
    xrlArray specification(XRL_TYPE_STRUCT);
    xrlStruct* declared = specification.AddStruct();
    ASSERT_NE(declared, nullptr);
    ASSERT_TRUE(declared->SetInteger(L"k", 0));
    ASSERT_TRUE(declared->SetString(L"s", L""));
    auto member = [](const char* name, const char* value) {
        return std::string("<member><name>") + name + "</name><value>" + value + "</value></member>";
    };
    const std::string k = member("k", "<int>3</int>"), s = member("s", "<string>a</string>");
    struct Case {
        const char* what;
        std::string elements;  // the struct elements' members
        bool written;
    } cases[] = {
        {"the declared members", "<value><struct>" + k + s + "</struct></value>", true},
        {"the declared members in another order", "<value><struct>" + s + k + "</struct></value>", true},
        {"no member", "<value><struct>" + k + s + "</struct></value><value><struct></struct></value>", false},
        {"a member missing", "<value><struct>" + k + "</struct></value>", false},
        {"a member twice", "<value><struct>" + k + k + s + "</struct></value>", false},
        {"a member added", "<value><struct>" + k + s + member("z", "<int>1</int>") + "</struct></value>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XMLDocument document;
        ASSERT_EQ(document.LoadUtf8("<array><data>" + c.elements + "</data></array>"), 1);
        int position = 0;
        xrlArray read(&specification);
        ASSERT_TRUE(read.FromXML(document.GetRoot()->GetNextSection(position))) << log.all();
        wxMemoryOutputStream out;
        wxDataOutputStream data(out);
        ASSERT_EQ(read.ToOutputStream(&data, &out), c.written) << log.all();
        if (!c.written) continue;
        std::vector<unsigned char> bytes(out.GetSize());
        out.CopyTo(bytes.data(), bytes.size());
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxDataInputStream back(in);
        xrlArray again(&specification);
        ASSERT_TRUE(again.FromInputStream(&back, &in)) << log.all();
        ASSERT_EQ(again.GetSize(), 1);
        xrlType* element = again.GetElement(0);
        ASSERT_NE(element, nullptr);
        int value = 0;
        EXPECT_TRUE(element->GetStructPtr()->GetInteger(L"k", &value));
        EXPECT_EQ(value, 3);
        const wchar_t* text = element->GetStructPtr()->GetStringPtr(L"s");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::wstring(text), L"a");
    }
}
