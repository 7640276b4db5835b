// Structs and arrays: dotted keys, binding to specifications, comparison,
// XML forms and the refusals of both.
#include "foundation/XMLDocument.h"
#include "values/tests/xrl_test_support.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlStruct.h"

namespace {

// The tests compare structs through this text, so order, kinds and nesting all show in one string.
// Descriptions stay out unless asked for.
wxString Text(const xrlStruct& s, bool descriptions = false) {
    wxString out;
    s.ToXMLString(out, descriptions);
    return out;
}

wxString Text(xrlArray& a) {
    wxString out;
    a.ToXMLString(out);
    return out;
}

// Loads a text with character data as written; the root element.
struct Doc {
    // The load result is not checked here: when there is no root element, root stays null and the
    // test has to notice.
    explicit Doc(const wchar_t* text) {
        // Has to be set before loading, as it governs how the parser treats character data; padded
        // strings depend on it.
        document.SetKeepTextAsWritten(1);
        document.LoadString(text);
        int position = 0;
        root = document.GetRoot() ? document.GetRoot()->GetNextSection(position) : nullptr;
    }
    XMLDocument document;
    // Points into the tree that document owns, so it is valid only as long as this Doc lives.
    XMLSection* root = nullptr;
};

class StructsAndArrays : public ::testing::Test {
protected:
    // The framework builds a new fixture for each test, so no test sees the messages of another.
    xrl_test::LogCapture log;
};

}  // namespace

TEST_F(StructsAndArrays, NewStructDefaults) {
    xrlStruct s;
    EXPECT_EQ(s.GetCount(), 0);
    EXPECT_TRUE(s.IsOk());
    // With recursion on, a dot in a key steps into a nested struct. With overwrite off, a key
    // keeps the kind it first got.
    EXPECT_TRUE(s.GetRecursion());
    EXPECT_FALSE(s.GetOverwrite());
    EXPECT_EQ(s.GetSpecification(), nullptr);
    EXPECT_EQ(Text(s), L"<struct></struct>");
}

TEST_F(StructsAndArrays, DottedKeys) {
    xrlStruct s;
    // The missing head "a" is created as a struct and "b" goes inside it.
    ASSERT_TRUE(s.SetInteger(L"a.b", 5));
    XRL_TYPE type;
    ASSERT_TRUE(s.GetType(L"a", type));
    EXPECT_EQ(type, XRL_TYPE_STRUCT);
    // GetEntry takes a key or a position: the wxString selects the lookup by key, an unsigned
    // number the one by position.
    ASSERT_NE(s.GetEntry(wxString(L"a.b")), nullptr);
    EXPECT_EQ(Text(s), L"<struct><member><name>a</name><value><struct><member><name>b</name><value><int>5</int>"
                       L"</value></member></struct></value></member></struct>");

    xrlStruct flat;
    // Without recursion the dot is an ordinary character, so one entry named "a.b" results.
    flat.SetRecursion(false);
    flat.SetInteger(L"a.b", 5);
    EXPECT_EQ(flat.GetCount(), 1);
    EXPECT_STREQ(flat.GetEntry(0u)->GetName(), L"a.b");

    // A literal dotted key is found only through a non-struct head.
    xrlStruct literal;
    // Recursion is off only for the insert. Once it is on again, the lookup splits "a.b" and stops
    // at the missing head "a". When "a" is there as a double, it can't be stepped into, and the
    // whole key is tried.
    literal.SetRecursion(false);
    literal.SetInteger(L"a.b", 1);
    literal.SetRecursion(true);
    EXPECT_EQ(literal.GetEntry(wxString(L"a.b")), nullptr);
    literal.SetDouble(L"a", 2.0);
    EXPECT_NE(literal.GetEntry(wxString(L"a.b")), nullptr);

    EXPECT_TRUE(s.DeleteEntry(L"x.y"));   // nothing to delete under a missing head
    EXPECT_FALSE(s.DeleteEntry(L"zz"));
    // Only the inner "b" goes; its parent stays as an empty struct.
    EXPECT_TRUE(s.DeleteEntry(L"a.b"));
    EXPECT_EQ(s.GetStructPtr(L"a")->GetCount(), 0);
    // The struct holds just "a", so position 1 is past the end and gives null.
    EXPECT_EQ(s.GetEntry(1u), nullptr);
}

TEST_F(StructsAndArrays, TypeClashAndOverwrite) {
    xrlStruct s;
    s.SetDouble(L"x", 1.5);
    s.SetString(L"y", L"t");
    // Refused because x is a double and overwrite is off. Two messages are logged, one for the
    // clash and one for the failed set, and 1.5 stays.
    EXPECT_FALSE(s.SetInteger(L"x", 2));
    EXPECT_TRUE(log.contains("xrlStruct::AddEntry with type int, entry x already exist with type double"));
    EXPECT_TRUE(log.contains("struct: entry with key value x could not be added"));
    double d = 0;
    EXPECT_TRUE(s.GetDouble(L"x", &d));
    EXPECT_EQ(d, 1.5);
    s.SetOverwrite(true);
    EXPECT_TRUE(s.SetInteger(L"x", 2));
    EXPECT_STREQ(s.GetEntry(1u)->GetName(), L"x");  // the replacement moved to the end
    // Cleared so that the check below sees only what the two reads log.
    log.clear();
    int i = 0;
    // A read fails quietly on a missing key in a struct without specification, and it doesn't
    // convert a string to an integer.
    EXPECT_FALSE(s.GetInteger(L"missing", &i));
    EXPECT_FALSE(s.GetInteger(L"y", &i));
    EXPECT_FALSE(log.contains("struct: key value missing not found"));

    // A null text is stored as an empty string, so the entry exists and reads back as "".
    wchar_t* none = nullptr;
    EXPECT_TRUE(s.SetString(L"z", none));
    EXPECT_STREQ(s.GetStringPtr(L"z"), L"");
}

TEST_F(StructsAndArrays, BindingToASpecification) {
    xrlStruct spec;
    spec.SetInteger(L"n", 7);
    spec.AddEntry(L"any", XRL_TYPE_SCALAR, L"any scalar");
    // The dotted key creates "inner", so the specification has three top entries: n, any and
    // inner.
    spec.AddEntry(L"inner.d", XRL_TYPE_DOUBLE, L"");
    xrlStruct bound(&spec);
    ASSERT_TRUE(bound.IsOk());
    EXPECT_EQ(bound.GetCount(), 3);
    // Starts at -1 so that the 0 read below is known to come from the struct.
    int n = -1;
    EXPECT_TRUE(bound.GetInteger(L"n", &n));
    EXPECT_EQ(n, 0);  // values are not copied
    // Nested structs are bound to the matching nested struct of the specification, by pointer. The
    // specification must therefore outlive what is bound to it.
    EXPECT_EQ(bound.GetStructPtr(L"inner")->GetSpecification(), spec.GetStructPtr(L"inner"));

    // The members of a bound struct are fixed: values of the declared kind can be set, but keys
    // can't be added, deleted or replaced.
    EXPECT_FALSE(bound.SetInteger(L"unknown", 1));
    EXPECT_TRUE(log.contains("struct: key value unknown not found"));
    EXPECT_FALSE(bound.SetDouble(L"n", 1.0));
    EXPECT_TRUE(log.contains("xrlStruct::SetDouble given key value n is not of type double but of type int"));
    EXPECT_EQ(bound.AddEntry(L"new", XRL_TYPE_INT, L""), nullptr);
    EXPECT_TRUE(log.contains(
        "xrlStruct::AddEntry with key new and type int, cannot add entries to a struct with specification"));
    EXPECT_FALSE(bound.DeleteEntry(L"n"));
    xrlStructEntry replacement(XRL_TYPE_INT, L"n", L"");
    EXPECT_FALSE(bound.ReplaceEntry(L"n", &replacement));

    // A scalar member is open until its first value. The double settles its kind, so the integer
    // after it is refused.
    EXPECT_TRUE(bound.SetDouble(L"any", 0.5));
    EXPECT_FALSE(bound.SetInteger(L"any", 1));

    // Binding again to the same specification is accepted; changing to another is not.
    EXPECT_TRUE(bound.SetSpecification(&spec));
    xrlStruct other;
    EXPECT_FALSE(bound.SetSpecification(&other));

    // Reading XML into a bound struct replaces named values and keeps order.
    Doc doc(L"<struct><member><name>inner.d</name><value><double>2.5</double></value></member>"
            L"<member><name>n</name><value><int>3</int></value></member></struct>");
    ASSERT_TRUE(bound.FromXML(doc.root));
    EXPECT_TRUE(bound.GetInteger(L"n", &n));
    EXPECT_EQ(n, 3);
    // The text names inner.d before n, yet n is still at position 0: values go into the existing
    // entries, and the dotted name finds its way into inner.
    EXPECT_STREQ(bound.GetEntry(0u)->GetName(), L"n");
    // A member the specification lacks makes the read fail, and so does one of another kind.
    Doc unknown(L"<struct><member><name>zz</name><value><int>3</int></value></member></struct>");
    EXPECT_FALSE(bound.FromXML(unknown.root));
    Doc wrongType(L"<struct><member><name>n</name><value><string>3</string></value></member></struct>");
    EXPECT_FALSE(bound.FromXML(wrongType.root));

    bound.DeleteAllEntries();
    EXPECT_EQ(bound.GetCount(), 0);
    // Emptying the struct doesn't unbind it.
    EXPECT_EQ(bound.GetSpecification(), &spec);
}

TEST_F(StructsAndArrays, ComparisonByText) {
    xrlStruct a, b;
    a.SetInteger(L"x", 1);
    a.SetInteger(L"y", 2);
    b.SetInteger(L"y", 2);
    b.SetInteger(L"x", 1);
    // The same members in another order give another text, so the structs differ.
    EXPECT_TRUE(a != b);
    xrlStruct c;
    c.AddEntry(L"x", XRL_TYPE_INT, L"one")->SetInteger(1);
    c.AddEntry(L"y", XRL_TYPE_INT, L"two")->SetInteger(2);
    // Equal although only c has descriptions: the comparison leaves them out.
    EXPECT_TRUE(a == c);
    xrlStruct d1, d2;
    // In doubles the sum is 0.30000000000000004, and a shorter text would make it look equal to
    // 0.3.
    d1.SetDouble(L"v", 0.1 + 0.2);
    d2.SetDouble(L"v", 0.3);
    // Doubles are written so that they read back exactly: 0.1 + 0.2 is not 0.3.
    EXPECT_TRUE(d1 != d2);
    xrlStruct i1, f1;
    i1.SetInteger(L"v", 1);
    f1.SetDouble(L"v", 1.0);
    // The numbers are equal, but the int and double elements around them are not.
    EXPECT_TRUE(i1 != f1);
}

TEST_F(StructsAndArrays, ReadingAndWritingStructXml) {
    Doc dup(L"<struct><member><name>k</name><value><int>1</int></value></member>"
            L"<member><name>k</name><value><int>2</int></value></member></struct>");
    xrlStruct s;
    ASSERT_TRUE(s.FromXML(dup.root));
    // Reading keeps both members of the same name, where a set would have changed the first. A
    // lookup returns the first, hence 1.
    EXPECT_EQ(s.GetCount(), 2);
    int v = 0;
    s.GetInteger(L"k", &v);
    EXPECT_EQ(v, 1);

    Doc missingValue(L"<struct><member><name>a</name><value><int>1</int></value></member>"
                     L"<member><name>b</name></member></struct>");
    EXPECT_FALSE(s.FromXML(missingValue.root));
    // A failed read isn't rolled back: the two old entries are gone, and a, read before the fault,
    // remains. Callers must check the result before using the struct.
    EXPECT_EQ(s.GetCount(), 1);

    Doc described(L"<struct><member><name>a</name><value><int>1</int></value><description>the a</description>"
                  L"</member><member><name>b</name><value>x</value><description></description></member></struct>");
    ASSERT_TRUE(s.FromXML(described.root));
    EXPECT_STREQ(s.GetEntry(0u)->GetDescription(), L"the a");
    // A value without a type element is read as a string and written with one. The empty
    // description of b is not written.
    EXPECT_EQ(Text(s, true), L"<struct><member><name>a</name><value><int>1</int></value><description>the a"
                             L"</description></member><member><name>b</name><value><string>x</string></value>"
                             L"</member></struct>");
    // The caller owns a tree made without a parent, so it is deleted once its text is taken.
    XMLSection* tree = s.ToXML(nullptr, true);
    MyString written;
    int lineStart = 1;
    tree->WriteToString(written, -1, lineStart);
    delete tree;
    EXPECT_NE(std::wstring(written.GetString()).find(L"<description>the a</description>"), std::wstring::npos);

    xrlStructEntry m(XRL_TYPE_INT, L"m", L"");
    xrlStruct r;
    r.SetInteger(L"k", 1);
    r.SetInteger(L"z", 2);
    // The replacement comes in under its own name and at the end: k, z becomes z, m.
    EXPECT_TRUE(r.ReplaceEntry(L"k", &m));
    EXPECT_EQ(r.GetEntry(wxString(L"k")), nullptr);
    EXPECT_STREQ(r.GetEntry(1u)->GetName(), L"m");
}

TEST_F(StructsAndArrays, ArrayKinds) {
    // An array without a kind takes that of its first element, and so does a scalar array below.
    // After the integer a double is refused and the size stays 1.
    xrlArray untyped(XRL_TYPE_NIL);
    EXPECT_TRUE(untyped.AddInteger(1));
    EXPECT_FALSE(untyped.AddDouble(2.0));
    EXPECT_TRUE(log.contains("xrlArray:AddElement --> element of type double cannot be added to array of type int"));
    EXPECT_EQ(untyped.GetSize(), 1);

    xrlArray scalar(XRL_TYPE_SCALAR);
    EXPECT_TRUE(scalar.AddInteger(1));
    EXPECT_FALSE(scalar.AddDouble(1.0));

    int v = 0;
    EXPECT_EQ(untyped.GetElement(-1), nullptr);
    EXPECT_EQ(untyped.GetElement(1), nullptr);
    EXPECT_FALSE(untyped.GetInteger(-1, &v));
    EXPECT_FALSE(untyped.GetInteger(1, &v));

    xrlArray strings(XRL_TYPE_STRING);
    EXPECT_EQ(strings.AddStruct(), nullptr);
    // A null pointer, a count of zero and an array of another kind are each refused, with nothing
    // added.
    EXPECT_FALSE(strings.AddDoubleArray(nullptr, 3));
    double values[] = {1, 2};
    EXPECT_FALSE(strings.AddDoubleArray(values, 0));
    EXPECT_FALSE(strings.AddDoubleArray(values, 2));
    EXPECT_EQ(strings.GetSize(), 0);
}

TEST_F(StructsAndArrays, ArraySpecifications) {
    // The first struct in a specification array describes the members that each struct added to a
    // bound array gets.
    xrlArray spec(XRL_TYPE_STRUCT);
    xrlStruct* example = spec.AddStruct();
    ASSERT_NE(example, nullptr);
    example->SetString(L"name", L"");
    example->SetInteger(L"size", 0);

    xrlType holder(XRL_TYPE_ARRAY);
    xrlArray* bound = holder.GetArrayPtr();
    ASSERT_TRUE(bound->SetSpecification(&spec));
    EXPECT_TRUE(bound->SetSpecification(&spec));
    xrlArray otherSpec(XRL_TYPE_INT);
    EXPECT_FALSE(bound->SetSpecification(&otherSpec));
    xrlArray typed(XRL_TYPE_INT);
    // An array that already has a kind can't be bound to a specification of another.
    EXPECT_FALSE(typed.SetSpecification(&spec));

    xrlStruct* item = bound->AddStruct();
    ASSERT_NE(item, nullptr);
    // AddStruct returns a struct already bound to the example, so its members exist and "other" is
    // refused.
    EXPECT_EQ(item->GetSpecification(), spec.GetStructPtr(0));
    EXPECT_TRUE(item->SetString(L"name", L"x"));
    EXPECT_FALSE(item->SetDouble(L"other", 1.0));
    EXPECT_EQ(bound->GetType(), XRL_TYPE_STRUCT);

    xrlArray noStructSpec(XRL_TYPE_STRUCT);
    xrlArray boundEmpty(XRL_TYPE_NIL);
    // Binding works without an example struct, but AddStruct then has no members to go by and
    // returns null.
    boundEmpty.SetSpecification(&noStructSpec);
    EXPECT_EQ(boundEmpty.AddStruct(), nullptr);
    EXPECT_TRUE(log.contains("Array -> array has specification and is of type xrlStruct but has no struct specification."));

    // A bound array refuses elements of another kind when reading XML.
    xrlArray ints(XRL_TYPE_INT);
    xrlArray boundInts(XRL_TYPE_NIL);
    boundInts.SetSpecification(&ints);
    Doc doc(L"<array><data><value><string>a</string></value></data></array>");
    EXPECT_FALSE(boundInts.FromXML(doc.root));
}

TEST_F(StructsAndArrays, ArrayXmlForms) {
    xrlArray empty(XRL_TYPE_NIL);
    EXPECT_EQ(Text(empty), L"<array><data></data></array>");

    Doc noData(L"<array/>");
    // An array without a data element reads as empty, whereas params without any param is an
    // error.
    EXPECT_TRUE(empty.FromXML(noData.root));
    EXPECT_EQ(empty.GetSize(), 0);
    Doc noParams(L"<params/>");
    EXPECT_FALSE(empty.FromXML(noParams.root));

    Doc params(L"<params>\n <param><value><int>1</int></value></param>\n <param><value>two</value></param>\n"
               L" <param><value><int>3</int></value></param>\n</params>");
    xrlArray list(XRL_TYPE_NIL);
    EXPECT_FALSE(list.FromXML(params.root));  // mixed kinds
    Doc ints(L"<params><param><value><int>1</int></value></param><param><value><int>2</int></value></param>"
             L"<param><value><int>3</int></value></param></params>");
    // The earlier failure leaves nothing behind that hinders this read: the text below holds
    // exactly the three integers.
    ASSERT_TRUE(list.FromXML(ints.root));
    EXPECT_TRUE(list.HasParamsFormatting());
    EXPECT_EQ(Text(list), L"<params><param><value><int>1</int></value></param><param><value><int>2</int></value>"
                          L"</param><param><value><int>3</int></value></param></params>");
    // The copy takes over the params form, and clearing the values keeps it, so even an empty list
    // is written as params.
    xrlArray emptyParams(list);
    emptyParams.ClearTypeValues();
    EXPECT_EQ(Text(emptyParams), L"<params></params>");
}

TEST_F(StructsAndArrays, RoundTripThroughElementTrees) {
    xrlStruct s;
    // Chosen to break on trimming or missing escapes; the string of two spaces in the list would
    // be lost if blank text were dropped.
    s.SetString(L"text", L" padded < & > ");
    s.SetBoolean(L"flag", true);
    s.SetDouble(L"x.y.z", 1e-300);
    xrlArray list(XRL_TYPE_NIL);
    list.AddString(L"a");
    list.AddString(L"  ");
    s.SetArray(L"list", list);
    xrlBinaryData bytes;
    // The length is given because the data starts with a zero byte, which would end a C string at
    // once.
    bytes.SetData("\0\1\2", 3);
    s.SetBinaryData(L"bytes", bytes);

    XMLSection* tree = s.ToXML(nullptr, false);
    MyString written;
    int lineStart = 1;
    tree->WriteToString(written, 0, lineStart);  // indented, as files are written
    delete tree;
    Doc doc(written.GetString());
    ASSERT_NE(doc.root, nullptr);
    xrlStruct back(doc.root);
    EXPECT_TRUE(back.IsOk());
    // Equality goes by the XML text, so names, order, kinds and values all have to survive the
    // trip.
    EXPECT_TRUE(back == s) << xrl_test::Utf8(Text(back)) << "\n" << xrl_test::Utf8(Text(s));
}
