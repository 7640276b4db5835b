// Values: reading the XML forms, writing them, copies, typed accessors and
// the base64 buffer.
#include <cmath>
#include <fstream>

#include "foundation/XMLDocument.h"
#include "foundation/XMLNodeBounds.h"
#include "platform/text.h"
#include "testing/TestData.h"
#include "values/tests/xrl_test_support.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlStruct.h"
#include "xmlrpc/xrlType.h"

using xrl_test::Utf8;

namespace {

// Reads "<value>...</value>" into the value with FromXML; the result.
bool Read(const wchar_t* text, xrlType& value) {
    // FromXML gets the first item inside <value>, which is the type element or the bare text, and
    // not <value> itself. False means either that the text is not XML or that the value refused
    // it; the captured log tells which when a refusal was logged.
    XMLDocument document;
    document.SetKeepTextAsWritten(1);
    if (!document.LoadString(text)) return false;
    int position = 0;
    XMLSection* root = document.GetRoot()->GetNextSection(position);
    return root && value.FromXML(root->GetEntity(0));
}

// The result of ToXMLString is dropped, so a failed write would return whatever had been written
// up to that point.
wxString Text(xrlType& value) {
    wxString out;
    value.ToXMLString(out, false);
    return out;
}

// Each test gets its own log capture, so messages do not carry over between tests. SetUp pins the
// time zone again each time, which also undoes the other zone that WritingEdgeCases sets.
class Values : public ::testing::Test {
protected:
    void SetUp() override { xrl_test::PinTimeZone(); }
    xrl_test::LogCapture log;
};

}  // namespace

// Reads each text into a nil value, then checks the result, the kind and the text written back.
// The written form is the normal one, so it often differs from the input: i4 becomes int, bare
// text gets a string element, and dates get their dashes.
TEST_F(Values, ReadingTextTable) {
    struct Case {
        const wchar_t* xml;
        // Checked for refused rows too: the kind is taken from the element name before the content
        // is converted, so a bad <int> still leaves an int value behind.
        XRL_TYPE kind;
        const wchar_t* written;  // null: the read is refused
    };
    // Integers may have leading blanks and a plus sign, but nothing after the digits, and must fit
    // 32 bits. Booleans are never refused here: 2 is true and "maybe" is false. A date's offset is
    // dropped, not applied, so 13:14:15+02:00 stays 13:14:15, while 29 February 2023 is refused.
    // Base64 may have white space and surplus padding, but "QQ" lacks its padding and fails.
    // Unknown elements read as strings. The mixed array fails because its second, untyped element
    // is a string after an int.
    const Case cases[] = {
        {L"<value>bare text</value>", XRL_TYPE_STRING, L"<value><string>bare text</string></value>"},
        {L"<value>  two  blanks  </value>", XRL_TYPE_STRING, L"<value><string>  two  blanks  </string></value>"},
        {L"<value></value>", XRL_TYPE_STRING, L"<value><string></string></value>"},
        {L"<value/>", XRL_TYPE_STRING, L"<value><string></string></value>"},
        {L"<value><string>   </string></value>", XRL_TYPE_STRING, L"<value><string>   </string></value>"},
        {L"<value><string>  a </string></value>", XRL_TYPE_STRING, L"<value><string>  a </string></value>"},
        {L"<value>\n  <int>7</int>\n</value>", XRL_TYPE_INT, L"<value><int>7</int></value>"},
        {L"<value><INT>-12</INT></value>", XRL_TYPE_INT, L"<value><int>-12</int></value>"},
        {L"<value><i4> +3</i4></value>", XRL_TYPE_INT, L"<value><int>3</int></value>"},
        {L"<value><int>2147483647</int></value>", XRL_TYPE_INT, L"<value><int>2147483647</int></value>"},
        {L"<value><int>2147483648</int></value>", XRL_TYPE_INT, nullptr},
        {L"<value><int>-2147483649</int></value>", XRL_TYPE_INT, nullptr},
        {L"<value><int>5 </int></value>", XRL_TYPE_INT, nullptr},
        {L"<value><int></int></value>", XRL_TYPE_INT, nullptr},
        {L"<value><int>0x10</int></value>", XRL_TYPE_INT, nullptr},
        {L"<value><boolean>TRUE</boolean></value>", XRL_TYPE_BOOLEAN, L"<value><boolean>1</boolean></value>"},
        {L"<value><boolean>false</boolean></value>", XRL_TYPE_BOOLEAN, L"<value><boolean>0</boolean></value>"},
        {L"<value><boolean>2</boolean></value>", XRL_TYPE_BOOLEAN, L"<value><boolean>1</boolean></value>"},
        {L"<value><boolean>0</boolean></value>", XRL_TYPE_BOOLEAN, L"<value><boolean>0</boolean></value>"},
        {L"<value><boolean>maybe</boolean></value>", XRL_TYPE_BOOLEAN, L"<value><boolean>0</boolean></value>"},
        {L"<value><double>1.5</double></value>", XRL_TYPE_DOUBLE, L"<value><double>1.5</double></value>"},
        {L"<value><double>0.1</double></value>", XRL_TYPE_DOUBLE, L"<value><double>0.1</double></value>"},
        {L"<value><double>1e-06</double></value>", XRL_TYPE_DOUBLE, L"<value><double>1e-06</double></value>"},
        {L"<value><double>-0</double></value>", XRL_TYPE_DOUBLE, L"<value><double>-0</double></value>"},
        {L"<value><double>0.30000000000000004</double></value>", XRL_TYPE_DOUBLE,
         L"<value><double>0.30000000000000004</double></value>"},
        {L"<value><double>1,5</double></value>", XRL_TYPE_DOUBLE, nullptr},
        {L"<value><double>1e999</double></value>", XRL_TYPE_DOUBLE, nullptr},
        {L"<value><double></double></value>", XRL_TYPE_DOUBLE, nullptr},
        {L"<value><dateTime.iso8601>2024-02-29T13:14:15</dateTime.iso8601></value>", XRL_TYPE_DATETIME,
         L"<value><dateTime.iso8601>2024-02-29T13:14:15</dateTime.iso8601></value>"},
        {L"<value><dateTime.iso8601>20240229T13:14:15</dateTime.iso8601></value>", XRL_TYPE_DATETIME,
         L"<value><dateTime.iso8601>2024-02-29T13:14:15</dateTime.iso8601></value>"},
        {L"<value><dateTime.iso8601>2024-02-29T13:14:15+02:00</dateTime.iso8601></value>", XRL_TYPE_DATETIME,
         L"<value><dateTime.iso8601>2024-02-29T13:14:15</dateTime.iso8601></value>"},
        {L"<value><dateTime.iso8601>2023-02-29T13:14:15</dateTime.iso8601></value>", XRL_TYPE_DATETIME, nullptr},
        {L"<value><dateTime.iso8601>2024-02-29 13:14:15</dateTime.iso8601></value>", XRL_TYPE_DATETIME, nullptr},
        {L"<value><base64>QUJD</base64></value>", XRL_TYPE_BINARY, L"<value><base64>QUJD</base64></value>"},
        {L"<value><base64>\nQUJD\nRA==\n</base64></value>", XRL_TYPE_BINARY, L"<value><base64>QUJDRA==</base64></value>"},
        {L"<value><base64> QUJD</base64></value>", XRL_TYPE_BINARY, L"<value><base64>QUJD</base64></value>"},
        {L"<value><base64>QUJD=</base64></value>", XRL_TYPE_BINARY, L"<value><base64>QUJD</base64></value>"},
        {L"<value><base64>QUJ*</base64></value>", XRL_TYPE_BINARY, nullptr},
        {L"<value><base64>QQ</base64></value>", XRL_TYPE_BINARY, nullptr},
        {L"<value><nil/></value>", XRL_TYPE_STRING, L"<value><string></string></value>"},
        {L"<value><custom>text</custom></value>", XRL_TYPE_STRING, L"<value><string>text</string></value>"},
        {L"<value><string>&lt;&amp;&gt;&quot;&apos;</string></value>", XRL_TYPE_STRING,
         L"<value><string>&lt;&amp;&gt;&quot;&apos;</string></value>"},
        // A carriage return is written as a reference; both forms read.
        {L"<value><string>a\rb&#13;c</string></value>", XRL_TYPE_STRING,
         L"<value><string>a&#13;b&#13;c</string></value>"},
        {L"<value><string><![CDATA[<raw> ]]></string></value>", XRL_TYPE_STRING,
         L"<value><string>&lt;raw&gt; </string></value>"},
        {L"<value><struct>\n <member>\n  <name>a</name>\n  <value><int>1</int></value>\n </member>\n</struct></value>",
         XRL_TYPE_STRUCT, L"<value><struct><member><name>a</name><value><int>1</int></value></member></struct></value>"},
        {L"<value><struct><member><name>a</name><value><int>x</int></value></member></struct></value>",
         XRL_TYPE_STRUCT, nullptr},
        {L"<value><array><data><value><int>1</int></value><value>2</value></data></array></value>", XRL_TYPE_ARRAY,
         nullptr},
        {L"<value><array/></value>", XRL_TYPE_ARRAY, L"<value><array><data></data></array></value>"},
        {L"<value><array><data/></array></value>", XRL_TYPE_ARRAY, L"<value><array><data></data></array></value>"},
    };
    for (const Case& c : cases) {
        // Starting from nil lets the text decide the kind; a value that already has a kind refuses
        // others, as RefusalMessages shows.
        xrlType value(XRL_TYPE_NIL);
        bool ok = Read(c.xml, value);
        EXPECT_EQ(ok, c.written != nullptr) << Utf8(c.xml) << "\n" << log.all();
        EXPECT_EQ(value.GetType(), c.kind) << Utf8(c.xml);
        // The second condition keeps a row that was wrongly accepted from being compared with a
        // null pointer; the mismatch has already been reported above.
        if (ok && c.written) {
            EXPECT_EQ(Text(value), c.written) << Utf8(c.xml);
        }
    }
}

// Two sorts of refusal are covered: content that does not convert, starting from nil, and a kind
// that clashes with the one already set. A scalar value accepts different simple kinds but no
// struct. The messages quote the text as read, so the trailing blank of "5 " gives two spaces
// before "to integer".
TEST_F(Values, RefusalMessages) {
    struct Case {
        XRL_TYPE start;
        const wchar_t* xml;
        const char* message;
    };
    const Case cases[] = {
        {XRL_TYPE_NIL, L"<value><int>5 </int></value>",
         "xrlType::xrlType(wxXmlNode* valueNode), could not convert string 5  to integer"},
        {XRL_TYPE_NIL, L"<value><double>x</double></value>", "xrlType::FromXML --> Could not convert string x to double"},
        {XRL_TYPE_NIL, L"<value><dateTime.iso8601>x</dateTime.iso8601></value>",
         "xrlType::FromXML --> Could not convert string x to datetime"},
        {XRL_TYPE_INT, L"<value><string>a</string></value>",
         "xrlType::FromXML(wxXmlNode* typeNode) type was already set with type int and is not of type string (from "
         "xmlnode)"},
        {XRL_TYPE_SCALAR, L"<value><struct/></value>",
         "xrlType::FromXML(wxXmlNode* typeNode) type was already set with type scalar and is not of type struct (from "
         "xmlnode)"},
    };
    for (const Case& c : cases) {
        // Without this, a message left by an earlier row could satisfy the check for a later one.
        log.clear();
        xrlType value(c.start);
        EXPECT_FALSE(Read(c.xml, value)) << Utf8(c.xml);
        EXPECT_TRUE(log.contains(c.message)) << log.all();
    }
    // A refused kind leaves the value as it was.
    xrlType number(XRL_TYPE_INT);
    number.SetInteger(9);
    EXPECT_FALSE(Read(L"<value><string>a</string></value>", number));
    int n = 0;
    EXPECT_TRUE(number.GetInteger(&n));
    EXPECT_EQ(n, 9);
}

// An open value takes on the kind of the first scalar it receives, whether that is read or set,
// and is fixed from then on. That is why SetDouble fails after SetInteger has succeeded.
TEST_F(Values, OpenKindTakesTheFirstScalar) {
    xrlType open(XRL_TYPE_SCALAR);
    EXPECT_TRUE(open.IsOpen());
    EXPECT_TRUE(Read(L"<value><double>2.5</double></value>", open));
    EXPECT_EQ(open.GetType(), XRL_TYPE_DOUBLE);
    xrlType set(XRL_TYPE_SCALAR);
    EXPECT_TRUE(set.SetInteger(3));
    EXPECT_FALSE(set.SetDouble(1.0));
    EXPECT_EQ(set.GetType(), XRL_TYPE_INT);
    xrlType binary(XRL_TYPE_SCALAR);
    EXPECT_TRUE(binary.SetBinaryData(xrlBinaryData(wxString(L"QUJD"))));
    EXPECT_EQ(binary.GetType(), XRL_TYPE_BINARY);
    // The four characters QUJD decode to the three bytes "ABC".
    EXPECT_EQ(binary.GetBinaryDataPtr()->GetSize(), 3u);
}

// The constructor has no result to return, so a failure shows only as a nil value plus a log
// message. The name of the value element is matched without regard to case. Text that does not
// parse and text with another outer element give different messages.
TEST_F(Values, ConstructionFromText) {
    xrlType good(wxString(L"<VALUE><int>4</int></VALUE>"));
    EXPECT_EQ(good.GetType(), XRL_TYPE_INT);
    xrlType broken(wxString(L"<value><int>4</value>"));
    EXPECT_EQ(broken.GetType(), XRL_TYPE_NIL);
    EXPECT_TRUE(log.contains("xrlType --> Cannot be constructed from xmlString, xmlString is not valid"));
    xrlType other(wxString(L"<param><int>4</int></param>"));
    EXPECT_EQ(other.GetType(), XRL_TYPE_NIL);
    EXPECT_TRUE(log.contains("xrlType --> Cannot be constructed from xmlString, no value node"));
}

TEST_F(Values, WritingEdgeCases) {
    // A nil value is written as an empty <value> and logged as unknown. Reading that text back
    // gives an empty string value, not nil, so nil does not survive a round trip.
    xrlType nil(XRL_TYPE_NIL);
    EXPECT_EQ(Text(nil), L"<value></value>");
    EXPECT_TRUE(log.contains("xrlType::ToXML --> Unknown type"));

    // No date was ever set here. Writing falls back to the epoch and logs it, and afterwards
    // GetDateTime succeeds and returns that same epoch.
    xrlType when(XRL_TYPE_DATETIME);
    EXPECT_EQ(Text(when), L"<value><dateTime.iso8601>1970-01-01T00:00:00</dateTime.iso8601></value>");
    EXPECT_TRUE(log.contains("xrlType: DateTime value is invalid!"));
    wxDateTime kept;
    EXPECT_TRUE(when.GetDateTime(&kept));
    EXPECT_EQ(kept.GetValue().GetValue(), 0);

    // Local time is what is written: one hour east of UTC.
    xrl_test::PinTimeZone("XXX-1");
    xrlType local(XRL_TYPE_DATETIME);
    // In a POSIX zone string the offset is what must be added to local time to get UTC, so "XXX-1"
    // lies one hour ahead and tick 0 is written as 01:00:00. Reading applies the same zone and
    // gets back to tick 0.
    local.SetDateTime(wxDateTime((time_t)0));
    EXPECT_EQ(Text(local), L"<value><dateTime.iso8601>1970-01-01T01:00:00</dateTime.iso8601></value>");
    xrlType back(XRL_TYPE_NIL);
    ASSERT_TRUE(Read(L"<value><dateTime.iso8601>1970-01-01T01:00:00</dateTime.iso8601></value>", back));
    wxDateTime read;
    back.GetDateTime(&read);
    EXPECT_EQ(read.GetTicks(), 0);

    xrlType cleared(XRL_TYPE_STRUCT);
    // ClearData leaves the value without a struct to write. The opening tag is already in the
    // output when the write fails, so callers must check the result and not use the text.
    cleared.ClearData();
    wxString out;
    EXPECT_FALSE(cleared.ToXMLString(out, false));
    EXPECT_EQ(out, L"<value>");
    EXPECT_EQ(cleared.ToXML(nullptr, false), nullptr);
}

// The cases cover the ends of the range and values needing many digits: the smallest subnormal and
// smallest normal number, the largest finite one, an integer above 2 to the power 53, and negative
// zero.
TEST_F(Values, DoublesRoundTripBitExact) {
    const double cases[] = {0.1, 1.0 / 3.0, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                            -123456.789e-300, 0.30000000000000004, 1e15, 123456789012345678.0, -0.0,
                            3.141592653589793};
    for (double d : cases) {
        xrlType value(XRL_TYPE_DOUBLE);
        value.SetDouble(d);
        wxString text = Text(value);
        xrlType back(XRL_TYPE_NIL);
        ASSERT_TRUE(Read(text.wc_str(), back)) << Utf8(text);
        double read = 0;
        ASSERT_TRUE(back.GetDouble(&read));
        // Compares bytes and not values, because -0.0 == 0.0 would hide a lost sign.
        EXPECT_EQ(std::memcmp(&read, &d, sizeof d), 0) << Utf8(text);
    }
    // Up to 15 significant digits the text is the short "%.15g" form.
    xrlType value(XRL_TYPE_DOUBLE);
    // With 15 digits this sum would be written as 0.3, which reads back as a different double, so
    // the writer has to use 17.
    value.SetDouble(0.1 + 0.2);
    EXPECT_EQ(Text(value), L"<value><double>0.30000000000000004</double></value>");
    value.SetDouble(123456.5);
    EXPECT_EQ(Text(value), L"<value><double>123456.5</double></value>");
    // Infinity is not refused on writing; it comes out as the word inf.
    value.SetDouble(INFINITY);
    EXPECT_EQ(Text(value), L"<value><double>inf</double></value>");
}

// A getter or setter for the wrong kind returns false or null, logs the reason, and does not
// convert: an int cannot be read from a double.
TEST_F(Values, TypedAccessorRefusals) {
    xrlType nil(XRL_TYPE_NIL);
    xrlStruct s;
    EXPECT_FALSE(nil.SetStruct(s));
    EXPECT_TRUE(log.contains("xrlType::SetStruct --> xrlType is not a struct"));
    log.clear();
    xrlType number(XRL_TYPE_INT);
    // A null target is refused as well, but silently, in contrast to a wrong kind.
    EXPECT_FALSE(number.GetInteger(nullptr));
    EXPECT_TRUE(log.lines().empty());
    xrlType real(XRL_TYPE_DOUBLE);
    int i = 0;
    EXPECT_FALSE(real.GetInteger(&i));
    EXPECT_TRUE(log.contains("xrlType::GetInteger --> xrlType is not an integer "));
    EXPECT_EQ(real.GetStringPtr(), nullptr);
    EXPECT_EQ(real.GetArrayPtr(), nullptr);
    EXPECT_TRUE(log.contains("xrlType::GetArrayPtr --> xrlType is not an array"));
    // Open means open to scalars only, so an array is refused and the value stays open for a later
    // scalar.
    xrlType open(XRL_TYPE_SCALAR);
    xrlArray a(XRL_TYPE_INT);
    EXPECT_FALSE(open.SetArray(a));
    EXPECT_EQ(open.GetType(), XRL_TYPE_SCALAR);
}

TEST_F(Values, CopiesAndAssignment) {
    xrlType original(XRL_TYPE_STRUCT);
    // The dotted name creates a nested struct a with the member b, so the check below also covers
    // the inner level: a copy that shared it would turn the original's 5 into 6.
    original.GetStructPtr()->SetInteger(L"a.b", 5);
    xrlType copy(original);
    copy.GetStructPtr()->SetInteger(L"a.b", 6);
    int v = 0;
    original.GetStructPtr()->GetInteger(L"a.b", &v);
    EXPECT_EQ(v, 5);  // deep copy

    xrlType open(XRL_TYPE_SCALAR);
    xrlType openCopy(open);
    EXPECT_FALSE(openCopy.IsOpen());  // the copy constructor leaves the flag clear
    xrlType assigned(XRL_TYPE_INT);
    assigned = open;
    EXPECT_TRUE(assigned.IsOpen());  // assignment copies it

    xrlStructEntry entry(XRL_TYPE_INT, L"name", L"description");
    entry.SetInteger(1);
    xrlType text(XRL_TYPE_STRING);
    text.SetString(L"s");
    // Assigning a plain value to an entry replaces its kind and content, here int by string, but
    // the entry keeps its own name.
    entry = text;
    EXPECT_STREQ(entry.GetName(), L"name");
    EXPECT_EQ(entry.GetType(), XRL_TYPE_STRING);
}

TEST_F(Values, Base64Buffer) {
    // One group of up to three bytes covers each padding case. The bytes 00 01 split into the
    // six-bit groups 0, 0 and 4, giving "AAE" and one "=". No bytes at all give an empty text.
    const std::pair<int, const wchar_t*> encodings[] = {{0, L""}, {1, L"AA=="}, {2, L"AAE="}, {3, L"AAEC"}};
    for (const auto& [n, text] : encodings) {
        unsigned char bytes[3] = {0, 1, 2};
        xrlBinaryData data;
        data.SetData(bytes, n);
        EXPECT_EQ(data.ToBase64(), text);
    }

    xrlBinaryData a;
    a.SetData("abc", 3);
    // Copying shares the buffer and only raises the count. Writing through one of the two then
    // gives it a buffer of its own, so the other keeps "abc" and both counts drop to 1.
    xrlBinaryData b(a);
    EXPECT_EQ(a.GetReferenceCount(), 2);
    EXPECT_EQ(b.GetReferenceCount(), 2);
    b.SetData("xyz", 3);
    EXPECT_EQ(a.GetReferenceCount(), 1);
    EXPECT_EQ(b.GetReferenceCount(), 1);
    // Reading the buffer as a C string needs a zero byte directly after the three data bytes.
    EXPECT_EQ(std::string((char*)a.GetBufferStart()), "abc");
    EXPECT_EQ(std::string((char*)b.GetBufferStart()), "xyz");
    // A size of 0 is refused: the call returns 0 and the buffer keeps its three bytes, so this is
    // no way to empty it.
    EXPECT_EQ(a.SetSize(0), 0u);
    EXPECT_EQ(a.GetSize(), 3u);
    unsigned char* before = a.GetBufferStart();
    EXPECT_EQ(a.SetSize(3), 3u);
    EXPECT_EQ(a.GetBufferStart(), before);  // unshared and same size: kept
    EXPECT_EQ(a.ToString(), L"abc");

    xrlBinaryData utf8;
    // The seven bytes are two for é, a zero and "tail". ToString decodes UTF-8 and stops at the
    // zero, so one character remains.
    utf8.SetData("\xC3\xA9\0tail", 7);
    EXPECT_EQ(utf8.ToString(), L"é");
}

// Each row of the data file holds an escaped input, a tab and the expected result, which is
// "refused" or "ok " followed by the bytes in hex. Both decoder overloads, wide text and UTF-8
// bytes, must give the same answer.
TEST_F(Values, Base64DecodesAsPythonsDefaultDecoder) {
    // Python's b64decode by default, but a character outside the alphabet,
    // "=" and white space is refused where Python drops it.
    std::ifstream file(testing_support::TestDataFile(__FILE__, "base64_cases.txt"));
    ASSERT_TRUE(file.good());
    std::string line;
    int rows = 0;
    auto hexOf = [](const xrlBinaryData& data) {
        static const char hex[] = "0123456789abcdef";
        // The prefix keeps a successful decode to no bytes apart from a refusal.
        std::string text = "ok ";
        for (unsigned long long i = 0; i < data.GetSize(); ++i) {
            text += hex[data.GetBufferStart()[i] >> 4];
            text += hex[data.GetBufferStart()[i] & 15];
        }
        return text;
    };
    while (std::getline(file, line)) {
        size_t tab = line.find('\t');
        std::string escaped = line.substr(0, tab), expected = line.substr(tab + 1);
        std::wstring text;
        // Undoes the escapes: \n, \t and \r are control characters, \x takes two hex digits, and
        // any other escaped character stands for itself. For \x41 the index rests on the x, the
        // digits 41 give "A", and the index then skips both.
        for (size_t i = 0; i < escaped.size(); ++i) {
            if (escaped[i] == '\\' && i + 1 < escaped.size()) {
                char e = escaped[++i];
                if (e == 'x' && i + 2 < escaped.size()) {
                    text += (wchar_t)std::stoi(escaped.substr(i + 1, 2), nullptr, 16);
                    i += 2;
                } else {
                    text += e == 'n' ? L'\n' : e == 't' ? L'\t' : e == 'r' ? L'\r' : (wchar_t)e;
                }
            } else {
                text += (wchar_t)escaped[i];
            }
        }
        xrlBinaryData wide, narrow;
        // The size is passed along so that a zero character inside the text does not cut it short.
        bool ok = xrlBinaryData::DecodeBase64(wxString(text.data(), text.size()), &wide);
        EXPECT_EQ(ok ? hexOf(wide) : "refused", expected) << escaped;
        // A character above 7F becomes more than one byte here, so the narrow decoder meets it in
        // a different form from the wide one.
        std::string utf8 = platform::WideToUtf8(text);
        ok = xrlBinaryData::DecodeBase64(utf8.data(), utf8.size(), &narrow);
        EXPECT_EQ(ok ? hexOf(narrow) : "refused", expected) << escaped << " (UTF-8)";
        ++rows;
    }
    // Guards against a data file that has lost its rows, since the loop would then pass without
    // testing much.
    EXPECT_GE(rows, 20);
}

TEST_F(Values, DeepNestingIsRefusedWithoutOverflow) {
    // Wraps one int in the given number of arrays. Only the arrays count towards the limit:
    // nested(100) contains 101 value elements and is still accepted.
    auto nested = [](int levels) {
        std::wstring text;
        for (int i = 0; i < levels; ++i) text += L"<value><array><data>";
        text += L"<value><int>1</int></value>";
        for (int i = 0; i < levels; ++i) text += L"</data></array></value>";
        return text;
    };
    xrlType ok(XRL_TYPE_NIL);
    EXPECT_TRUE(Read(nested(100).c_str(), ok));
    xrlType deep(XRL_TYPE_NIL);
    EXPECT_FALSE(Read(nested(101).c_str(), deep));
    EXPECT_TRUE(log.contains("xrlType::FromXML --> values are nested deeper than 100 levels"));
    // Deeper than the XML reader allows (three elements a level): refused
    // before any value is built.
    xrlType deeper(wxString(nested(kXmlMaxDepth / 3 + 1)));
    EXPECT_EQ(deeper.GetType(), XRL_TYPE_NIL);

    XRLFunctions::SetMaxNestingDepth(3);
    xrlType limited(XRL_TYPE_NIL);
    EXPECT_FALSE(Read(nested(4).c_str(), limited));
    // The limit is not tied to one value, so it must be put back or later tests would run with 3.
    // The check above is an EXPECT, which lets the test go on to this line even when it fails.
    XRLFunctions::SetMaxNestingDepth(100);
}

// Sends megabytes through a full write and read. The 3 MiB of bytes grow to 4 MiB of base64,
// matching the string's length. Only sizes are compared, not the content.
TEST_F(Values, HugeStringAndBase64) {
    std::wstring big(4 * 1024 * 1024, L'x');
    xrlType value(XRL_TYPE_STRING);
    value.SetString(big);
    wxString text = Text(value);
    xrlType back(XRL_TYPE_NIL);
    ASSERT_TRUE(Read(text.wc_str(), back));
    EXPECT_EQ(wxString(back.GetStringPtr()).length(), big.size());

    std::string bytes(3 * 1024 * 1024, '\x7f');
    xrlBinaryData data;
    data.SetData(bytes.data(), bytes.size());
    xrlType binary(XRL_TYPE_BINARY);
    binary.SetBinaryData(data);
    xrlType binaryBack(XRL_TYPE_NIL);
    ASSERT_TRUE(Read(Text(binary).wc_str(), binaryBack));
    EXPECT_EQ(binaryBack.GetBinaryDataPtr()->GetSize(), bytes.size());
}

TEST_F(Values, BinaryDataHexFormAndCompare) {
    const unsigned char bytes[] = {0x00, 0xAB, 0x7F};
    xrlBinaryData data;
    data.SetData(bytes, 3);
    const xrlBinaryData empty;
    // The limit counts bytes, not hex digits, so 2 gives four digits. 0 means no limit, and a
    // limit beyond the size gives just what is there.
    const std::pair<unsigned long long, const wchar_t*> limits[] = {{0, L"00AB7F"}, {2, L"00AB"}, {3, L"00AB7F"},
                                                                    {9, L"00AB7F"}};
    for (const auto& [limit, text] : limits) EXPECT_EQ(xrlBinaryData::Format(data, limit), text) << limit;
    EXPECT_EQ(xrlBinaryData::Format(empty, 0), L"");

    // Compare must go by content: "shared" uses the same buffer, while "same" holds equal bytes in
    // its own. The two unequal ones are near misses, one differing in the last byte only and the
    // other a shorter prefix.
    xrlBinaryData shared(data), same, other, shorter;
    same.SetData(bytes, 3);
    const unsigned char changed[] = {0x00, 0xAB, 0x7E};
    other.SetData(changed, 3);
    shorter.SetData(bytes, 2);
    EXPECT_TRUE(xrlBinaryData::Compare(data, shared));
    EXPECT_TRUE(xrlBinaryData::Compare(data, same));
    EXPECT_FALSE(xrlBinaryData::Compare(data, other));
    EXPECT_FALSE(xrlBinaryData::Compare(data, shorter));
    // Two buffers without data count as equal, but an empty one never equals one that has bytes.
    EXPECT_TRUE(xrlBinaryData::Compare(empty, xrlBinaryData()));
    EXPECT_FALSE(xrlBinaryData::Compare(empty, data));
}
