// Python's xmlrpc.client as the other side: what it writes reads into the
// expected values, and what we write loads in Python with equal values.
#include <fstream>
#include <sstream>

#include "testing/ChildProcess.h"
#include "foundation/XMLDocument.h"
#include "testing/TestData.h"
#include "values/tests/xrl_test_support.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlStruct.h"

using xrl_test::Utf8;

namespace {

// Returns the file's bytes unchanged, since binary mode leaves line ends alone. A file that cannot
// be opened gives an empty string, not an error, so the mismatch only shows up in the caller.
std::string ReadFixture(const std::string& name) {
    std::ifstream file(testing_support::TestDataFile(__FILE__, "python_dumps/" + name + ".xml"), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The first parameter of a dumps() text, written back in our compact form;
// "refused" when it does not read.
std::wstring ReadDumps(const std::string& name) {
    XMLDocument document;
    // Needed before LoadString, because the "blanks" case expects its three spaces back.
    document.SetKeepTextAsWritten(1);
    std::wstring text = platform::Utf8ToWide(ReadFixture(name));
    if (!document.LoadString(text.c_str())) return L"not xml";
    int position = 0;
    xrlType params(XRL_TYPE_NIL);
    // The whole outermost element is read as one array value, so element 0 is the first parameter.
    // The value starts as nil so that the kind comes from the text.
    if (!params.FromXML(document.GetRoot()->GetNextSection(position))) return L"refused";
    xrlType* first = params.GetArrayPtr() ? params.GetArrayPtr()->GetElement(0) : nullptr;
    if (!first) return L"no element";
    wxString out;
    first->ToXMLString(out, false);
    return std::wstring(out.wc_str());
}

}  // namespace

// The doubles show how our writer picks its digits. Python's repr of the smallest double is
// 5e-324, but 15 digits already identify it, so we write 4.94065645841247e-324. The largest double
// needs all 17, as rounding to 15 would give 1.79769313486232e+308, which is out of range.
TEST(PythonPeer, DumpsOutputReadsIntoTheExpectedValues) {
    xrl_test::PinTimeZone();
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"int", L"<value><int>42</int></value>"},
        {"negative_int", L"<value><int>-2147483648</int></value>"},
        {"true", L"<value><boolean>1</boolean></value>"},
        {"false", L"<value><boolean>0</boolean></value>"},
        {"double", L"<value><double>0.1</double></value>"},
        {"double_tiny", L"<value><double>4.94065645841247e-324</double></value>"},
        {"double_big", L"<value><double>1.7976931348623157e+308</double></value>"},
        {"string", L"<value><string>a &lt;b&gt; &amp; &quot;c&quot; &apos;d&apos;</string></value>"},
        {"blanks", L"<value><string>   </string></value>"},
        {"unicode", L"<value><string>äöü€😀</string></value>"},
        {"datetime", L"<value><dateTime.iso8601>2024-02-29T13:14:15</dateTime.iso8601></value>"},
        {"struct",
         L"<value><struct><member><name>name</name><value><string>x</string></value></member><member><name>n</name>"
         L"<value><int>3</int></value></member><member><name>nested</name><value><struct><member><name>d</name>"
         L"<value><double>2.5</double></value></member><member><name>list</name><value><array><data><value><int>1"
         L"</int></value><value><int>2</int></value><value><int>3</int></value></data></array></value></member>"
         L"</struct></value></member></struct></value>"},
        {"array", L"<value><array><data><value><int>1</int></value><value><int>2</int></value><value><int>3</int>"
                  L"</value></data></array></value>"},
        {"empty_array", L"<value><array><data></data></array></value>"},
        {"empty_struct", L"<value><struct></struct></value>"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(ReadDumps(name), expected) << name;

    // Python breaks base64 into lines of 76 characters.
    std::wstring base64 = ReadDumps("base64");
    // 768 bytes make 1024 base64 characters without padding, so Python's text runs over 14 lines
    // and the reader has to drop the breaks inside it.
    std::string bytes;
    for (int i = 0; i < 3; ++i) {
        for (int b = 0; b < 256; ++b) bytes += (char)b;
    }
    xrlBinaryData data;
    data.SetData(bytes.data(), bytes.size());
    EXPECT_EQ(base64, L"<value><base64>" + std::wstring(data.ToBase64().wc_str()) + L"</base64></value>");
}

TEST(PythonPeer, WhatWeWriteLoadsInPythonWithEqualValues) {
    xrl_test::PinTimeZone();
    std::vector<std::pair<xrlType, std::string>> cases;
    auto add = [&cases](xrlType value, std::string expected) { cases.emplace_back(std::move(value), expected); };
    xrlType v(XRL_TYPE_INT);
    // Written as a subtraction because 2147483648 does not fit an int, so the literal with a minus
    // sign would have a wider type.
    v.SetInteger(-2147483647 - 1);
    add(v, "int:-2147483648");
    xrlType b(XRL_TYPE_BOOLEAN);
    b.SetBoolean(true);
    add(b, "bool:1");
    // The hexadecimal form shows every bit. 0.1 + 0.2 ends in 34 where 0.3 would end in 33, and
    // the minus sign of -0.0 is visible although it compares equal to 0.0.
    const std::pair<double, const char*> doubles[] = {
        {0.1, "0x1.999999999999ap-4"}, {1.0 / 3.0, "0x1.5555555555555p-2"}, {5e-324, "0x0.0000000000001p-1022"},
        {1.7976931348623157e308, "0x1.fffffffffffffp+1023"}, {-0.0, "-0x0.0p+0"}, {0.1 + 0.2, "0x1.3333333333334p-2"},
    };
    for (const auto& [d, hex] : doubles) {
        xrlType value(XRL_TYPE_DOUBLE);
        value.SetDouble(d);
        add(value, std::string("double:") + hex);
    }
    xrlType s(XRL_TYPE_STRING);
    s.SetString(wxString(L"  <a> & 'b' \"c\" äöü€😀  "));
    // Strings are expected in Python's repr form: with both kinds of quote inside, it encloses the
    // text in single quotes and escapes the inner ones.
    add(s, "string:'  <a> & \\'b\\' \"c\" äöü€😀  '");
    // A carriage return reaches Python as itself, not as a line feed.
    xrlType cr(XRL_TYPE_STRING);
    cr.SetString(wxString(L"a\rb\r"));
    add(cr, "string:'a\\rb\\r'");
    xrlType binary(XRL_TYPE_BINARY);
    xrlBinaryData bytes;
    // The length is given because the data starts with a zero byte, where a C string would end.
    bytes.SetData("\x00\x01\xfe\xff", 4);
    binary.SetBinaryData(bytes);
    add(binary, "base64:0001feff");
    xrlType st(XRL_TYPE_STRUCT);
    st.GetStructPtr()->SetInteger(L"n", 1);
    st.GetStructPtr()->SetString(L"k&y", L"v");
    // The dot in the name is a path: it creates the struct "inner" with the member x. 2.5 is 1.25
    // times 2, hence 0x1.4p+1.
    st.GetStructPtr()->SetDouble(L"inner.x", 2.5);
    add(st, "struct{n=int:1,k&y=string:'v',inner=struct{x=double:0x1.4000000000000p+1}}");
    xrlType arr(XRL_TYPE_ARRAY);
    arr.GetArrayPtr()->AddString(L"a");
    arr.GetArrayPtr()->AddString(L"b");
    add(arr, "array[string:'a',string:'b']");
    xrlType dt(XRL_TYPE_DATETIME);
    // 365 days after the epoch is the start of 1971, and midnight only in the pinned time zone.
    dt.SetDateTime(wxDateTime((time_t)86400 * 365));
    add(dt, "dateTime:1971-01-01T00:00:00");

    std::string input;
    for (auto& [value, expected] : cases) {
        wxString text;
        value.ToXMLString(text, false);
        // One value goes on each line, which works because the compact form has no line breaks and
        // the carriage returns are written as references.
        input += Utf8(text) + "\n";
    }
    child_test::Child python({XMLRPC_PYTHON, testing_support::TestDataFile(__FILE__, "loads_canonical.py")});
    ASSERT_TRUE(python.started());
    python.WriteLine(input);
    // Closed before reading so that the script sees the end of its input.
    python.CloseInput();
    // Answers are matched to cases by order alone, so one missing or extra line shifts all that
    // follow.
    for (auto& [value, expected] : cases) EXPECT_EQ(python.ReadLine(), expected);
    EXPECT_EQ(python.Wait(), 0);
}
