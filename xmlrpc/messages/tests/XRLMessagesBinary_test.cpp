// The binary stream form: byte vectors of values and messages, extended
// doubles against numpy, and hostile streams.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <wx/datstrm.h>
#include <wx/mstream.h>

#include "messages/tests/message_test_support.h"
#include "testing/ChildPeak.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlStruct.h"

using xrl_test::MessageFixture;

namespace {

typedef std::vector<unsigned char> Bytes;

// The data stream wraps the same memory stream, and ToOutputStream takes the pair. A failed write
// is recorded but does not stop the test, so the caller still compares whatever bytes came out.
Bytes Write(xrlType& value) {
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    EXPECT_TRUE(value.ToOutputStream(&data, &out));
    Bytes bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The kind that the caller gave the value decides how the bytes are read. The memory stream reads
// the vector in place, so the vector must outlive it. Bytes left over after the value are not
// noticed here.
bool Read(xrlType& value, const Bytes& bytes) {
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in);
    return value.FromInputStream(&data, &in);
}

Bytes Hex(const std::string& hex) {
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        if (hex[i] == ' ') {
            // Stepping back by one turns the loop's step of two into a step of one: in "04 00" the
            // space at 2 moves i to 1 and then to 3, where the next pair starts.
            --i;
            continue;
        }
        bytes.push_back((unsigned char)std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

}  // namespace

TEST(BinaryForm, ValueByteVectors) {
    xrl_test::PinTimeZone();
    xrl_test::LogCapture log;
    // The kind builds the value before set fills it, and it shapes the bytes too: the integer 1 is
    // 01000000 in a value declared int, but 0101000000 in an open one, which puts its kind byte in
    // front.
    struct Case {
        const char* what;
        std::function<void(xrlType&)> set;
        XRL_TYPE kind;
        const char* hex;
    };
    // Integers take four bytes, low byte first, so -2 is feffffff. A double takes ten bytes, high
    // byte first: sign and exponent (biased by 16383), then a mantissa with its leading one
    // written out, so -2 is c000 and 8000000000000000. A string has a four-byte count of its UTF-8
    // bytes, base64 an eight-byte count. An array writes its element kind once, then the count and
    // the bare elements; a struct writes its members' values in order, without names or a count.
    const Case cases[] = {
        {"int 1", [](xrlType& v) { v.SetInteger(1); }, XRL_TYPE_INT, "01000000"},
        {"open int 1", [](xrlType& v) { v.SetInteger(1); }, XRL_TYPE_SCALAR, "0101000000"},
        {"int -2", [](xrlType& v) { v.SetInteger(-2); }, XRL_TYPE_INT, "feffffff"},
        {"true", [](xrlType& v) { v.SetBoolean(true); }, XRL_TYPE_BOOLEAN, "ff"},
        {"double 1", [](xrlType& v) { v.SetDouble(1.0); }, XRL_TYPE_DOUBLE, "3fff8000000000000000"},
        {"double -2", [](xrlType& v) { v.SetDouble(-2.0); }, XRL_TYPE_DOUBLE, "c0008000000000000000"},
        {"double 0", [](xrlType& v) { v.SetDouble(0.0); }, XRL_TYPE_DOUBLE, "00000000000000000000"},
        {"empty string", [](xrlType& v) { v.SetString(L""); }, XRL_TYPE_STRING, "00000000"},
        {"string é", [](xrlType& v) { v.SetString(L"é"); }, XRL_TYPE_STRING, "02000000c3a9"},
        {"epoch + 1 s", [](xrlType& v) { v.SetDateTime(wxDateTime((time_t)1)); }, XRL_TYPE_DATETIME, "0100000000000000"},
        {"before 1970", [](xrlType& v) { v.SetDateTime(wxDateTime((time_t)-100)); }, XRL_TYPE_DATETIME,
         "ffffffffffffffff"},
        {"base64", [](xrlType& v) { xrlBinaryData b; b.SetData("ab", 2); v.SetBinaryData(b); }, XRL_TYPE_BINARY,
         "02000000000000006162"},
        {"array 1 2", [](xrlType& v) { v.GetArrayPtr()->AddInteger(1); v.GetArrayPtr()->AddInteger(2); },
         XRL_TYPE_ARRAY, "01020000000100000002000000"},
        {"struct 1 x", [](xrlType& v) { v.GetStructPtr()->SetInteger(L"n", 1); v.GetStructPtr()->SetString(L"s", L"x"); },
         XRL_TYPE_STRUCT, "010000000100000078"},
    };
    for (const Case& c : cases) {
        xrlType value(c.kind);
        c.set(value);
        EXPECT_EQ(Write(value), Hex(c.hex)) << c.what;
    }
    // Reading: only FF is true; a date-time before 1970 reads as -1 s.
    xrlType flag(XRL_TYPE_BOOLEAN);
    ASSERT_TRUE(Read(flag, Hex("01")));
    bool b = true;
    flag.GetBoolean(&b);
    EXPECT_FALSE(b);
    xrlType when(XRL_TYPE_DATETIME);
    ASSERT_TRUE(Read(when, Hex("ffffffffffffffff")));
    wxDateTime t;
    when.GetDateTime(&t);
    // wxDateTime counts in milliseconds, so one second before the epoch is -1000.
    EXPECT_EQ(t.GetValue().GetValue(), -1000);
    // Seconds from 1970 (little-endian): a date-time before the days that a
    // date-time counts (from 24 November 4714 BC) is refused.
    const std::pair<long long, bool> seconds[] = {
        {-210866760000LL - 1, false}, {-(1LL << 40), false}, {INT64_MIN, false}, {(1LL << 40) + 1, false},
        {-210866760000LL + 86400, true}, {-62135596800LL, true}, {1LL << 40, true}};
    // The pairs lie around both ends of the range: one second before its start is refused and a
    // day after the start is read, while 2^40 is read and 2^40 + 1 is refused. INT64_MIN would
    // overflow if it were multiplied into milliseconds.
    for (const auto& [s, ok] : seconds) {
        Bytes bytes(8);
        std::memcpy(bytes.data(), &s, 8);
        xrlType old(XRL_TYPE_DATETIME);
        EXPECT_EQ(Read(old, bytes), ok) << s;
        if (!ok) continue;
        wxString text;
        old.ToXMLString(text, false);
        EXPECT_NE(text.find(L"<dateTime.iso8601>"), wxString::npos) << s;
    }
    // An unset date-time writes the epoch.
    xrlType unset(XRL_TYPE_DATETIME);
    EXPECT_EQ(Write(unset), Hex("0000000000000000"));
    // The open kind: never set cannot be written; kind bytes 0, 7, 8, 64 are refused.
    xrlType open(XRL_TYPE_SCALAR);
    wxMemoryOutputStream sink;
    wxDataOutputStream data(sink);
    EXPECT_FALSE(open.ToOutputStream(&data, &sink));
    EXPECT_TRUE(log.contains("xrlType::ToOutputStream --> SCALAR type not yet supported"));
    for (const char* hex : {"00", "07", "08", "40"}) {
        xrlType o(XRL_TYPE_SCALAR);
        // The four bytes after the kind would make a whole integer 1, so it is the kind byte that
        // causes the refusal and not a stream that ends early.
        EXPECT_FALSE(Read(o, Hex(std::string(hex) + "01000000"))) << hex;
    }
    xrlType o(XRL_TYPE_SCALAR);
    ASSERT_TRUE(Read(o, Hex("040100000078")));  // kind string, one byte "x"
    EXPECT_EQ(o.GetType(), XRL_TYPE_STRING);
}

TEST(BinaryForm, ExtendedDoublesAgreeWithNumpy) {
    std::ifstream file(xrl_test::MessageDataFile("ext80.txt"));
    ASSERT_TRUE(file.good());
    std::string line;
    int rows = 0;
    while (std::getline(file, line)) {
        size_t tab = line.find('\t');
        double d = std::strtod(line.substr(0, tab).c_str(), nullptr);
        xrlType value(XRL_TYPE_DOUBLE);
        value.SetDouble(d);
        Bytes written = Write(value);
        EXPECT_EQ(written, Hex(line.substr(tab + 1))) << line;
        xrlType back(XRL_TYPE_DOUBLE);
        ASSERT_TRUE(Read(back, written));
        double read = 0;
        back.GetDouble(&read);
        // The bits are compared because == would take -0.0 for 0.0. The way back can be exact,
        // since the 64-bit mantissa has room for a double's 53 bits.
        EXPECT_EQ(std::memcmp(&read, &d, sizeof d), 0) << line;
        ++rows;
    }
    // Without a lower bound on the rows, an empty table would pass.
    EXPECT_GE(rows, 10);
    // Not-a-number stays not-a-number; the zero-mantissa infinity form reads.
    xrlType nan(XRL_TYPE_DOUBLE);
    nan.SetDouble(std::nan(""));
    xrlType nanBack(XRL_TYPE_DOUBLE);
    ASSERT_TRUE(Read(nanBack, Write(nan)));
    double v = 0;
    nanBack.GetDouble(&v);
    EXPECT_TRUE(std::isnan(v));
    xrlType inf(XRL_TYPE_DOUBLE);
    ASSERT_TRUE(Read(inf, Hex("ffff0000000000000000")));
    inf.GetDouble(&v);
    EXPECT_TRUE(std::isinf(v) && v < 0);
    // Extended values beyond a double's range round to infinity or zero.
    xrlType huge(XRL_TYPE_DOUBLE), tiny(XRL_TYPE_DOUBLE);
    // Exponent 7ffe less the bias 3fff is 16383, and 2^16383 is far above the largest double, just
    // under 2^1024. In the value read next, exponent 1 gives 2^-16382, far below the smallest
    // double above zero, 2^-1074.
    ASSERT_TRUE(Read(huge, Hex("7ffe8000000000000000")));
    huge.GetDouble(&v);
    EXPECT_TRUE(std::isinf(v));
    ASSERT_TRUE(Read(tiny, Hex("00018000000000000000")));
    tiny.GetDouble(&v);
    EXPECT_EQ(v, 0.0);
}

TEST_F(MessageFixture, MessagesInTheBinaryForm) {
    // A call written and read through the lookup.
    xrlMethodCall call(Method(L"test.setPoint")->GetMethodCallSpecification());
    call.GetStructPtr()->SetString(L"name", L"p");
    call.GetStructPtr()->SetDouble(L"x", 0.5);
    call.GetStructPtr()->GetArrayPtr(L"tags")->AddString(L"t1");
    wxMemoryOutputStream out;
    ASSERT_TRUE(call.ToOutputStream(&out));
    Bytes bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    uint64_t id = XRLFunctions::MethodNameToMethodId(L"test.setPoint");
    // A message begins with the eight-byte id of its method, low byte first, so byte i is the id
    // shifted right by 8 * i.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(bytes[i], (unsigned char)(id >> (8 * i)));
    wxMemoryInputStream in(bytes.data(), bytes.size());
    XRL_FAULT fault = 1;
    std::unique_ptr<xrlMethodCall> back(XRLFunctions::MethodCallFromSerialStream(&lookup, &in, &fault));
    ASSERT_NE(back, nullptr) << log.all();
    EXPECT_EQ(fault, 0);
    EXPECT_TRUE(*back->GetStructPtr() == *call.GetStructPtr());

    // Responses: valid, coded fault, custom fault.
    xrlMethodResponse response(Method(L"test.bytes")->GetMethodResponseSpecification());
    response.SetInteger(5);
    uint64_t bytesId = XRLFunctions::MethodNameToMethodId(L"test.bytes");
    // The eight id bytes are cut off, which leaves the header byte and the body. The response must
    // have written at least those eight.
    auto responseBytes = [](xrlMethodResponse& r) {
        wxMemoryOutputStream o;
        EXPECT_TRUE(r.ToOutputStream(&o));
        Bytes b(o.GetSize());
        o.CopyTo(b.data(), b.size());
        return Bytes(b.begin() + 8, b.end());
    };
    // Header ff marks a valid response, and its value follows. Header 00 is followed by a fault
    // code alone, -20 being ecffffff. Header 80 is followed by a code and a text: 1000 is
    // e8030000, then comes the count 2 and the two bytes of the text.
    EXPECT_EQ(responseBytes(response), Hex("ff05000000"));
    response.SetFaultCode(-20);
    EXPECT_EQ(responseBytes(response), Hex("00ecffffff"));
    response.SetCustomFault(1000, wxString(L"é"));
    EXPECT_EQ(responseBytes(response), Hex("80e803000002000000c3a9"));

    auto readResponse = [&](const Bytes& body, uint64_t messageId, xrlMethodResponse& into) {
        Bytes all;
        for (int i = 0; i < 8; ++i) all.push_back((unsigned char)(messageId >> (8 * i)));
        all.insert(all.end(), body.begin(), body.end());
        wxMemoryInputStream s(all.data(), all.size());
        return XRLFunctions::MethodResponseFromSerialStream(&into, &s);
    };
    xrlMethodResponse r1(Method(L"test.bytes")->GetMethodResponseSpecification());
    ASSERT_TRUE(readResponse(Hex("ff07000000"), bytesId, r1));
    int n = 0;
    EXPECT_TRUE(r1.GetInteger(&n));
    EXPECT_EQ(n, 7);
    xrlMethodResponse r2(Method(L"test.bytes")->GetMethodResponseSpecification());
    EXPECT_TRUE(readResponse(Hex("80e803000002000000c3a9"), 0, r2));  // id 0 is not checked
    EXPECT_EQ(r2.GetFaultString(), L"é");
    xrlMethodResponse r3(Method(L"test.bytes")->GetMethodResponseSpecification());
    // The body is the one that r1 could read, so only the id, which is one off, causes the
    // refusal.
    EXPECT_FALSE(readResponse(Hex("ff07000000"), bytesId + 1, r3));
    EXPECT_EQ(r3.GetFaultCode(), -27);
    xrlMethodResponse r4(Method(L"test.bytes")->GetMethodResponseSpecification());
    EXPECT_FALSE(readResponse(Hex("7f"), bytesId, r4));
    EXPECT_TRUE(log.contains("MethodResponse could not be read, invalid header"));
}

// The binary form holds a call's strings to the bound its method declares
// (test.setPoint: 8 characters), counted in characters, not bytes.
TEST_F(MessageFixture, BinaryStringsLongerThanTheMethodDeclaresAreRefused) {
    // Eight characters pass even as emoji, which take 32 bytes in UTF-8; nine are refused in the
    // name member and as an element of the tags array alike.
    const struct {
        const wchar_t* name;
        const wchar_t* tag;
        XRL_FAULT fault;
    } cases[] = {{L"12345678", L"t", 0},
                 {L"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600", L"t", 0},
                 {L"123456789", L"t", -21},
                 {L"p", L"abcdefghi", -21}};
    for (const auto& c : cases) {
        xrlMethodCall call(Method(L"test.setPoint")->GetMethodCallSpecification());
        call.GetStructPtr()->SetString(L"name", c.name);
        call.GetStructPtr()->GetArrayPtr(L"tags")->AddString(c.tag);
        wxMemoryOutputStream out;
        // Writing does not apply the bound, so the strings that are too long reach the stream and
        // the reader has to refuse them.
        ASSERT_TRUE(call.ToOutputStream(&out));
        Bytes bytes(out.GetSize());
        out.CopyTo(bytes.data(), bytes.size());
        wxMemoryInputStream in(bytes.data(), bytes.size());
        XRL_FAULT fault = 1;
        std::unique_ptr<xrlMethodCall> back(XRLFunctions::MethodCallFromSerialStream(&lookup, &in, &fault));
        // A call that was returned counts as 0. A refusal that left the fault alone would show as
        // the 1 it started with.
        EXPECT_EQ(back ? 0 : fault, c.fault) << xrl_test::Utf8(c.name) << " " << xrl_test::Utf8(c.tag) << "\n" << log.all();
    }
    EXPECT_EQ(XRLFunctions::GetStringLengthBound(), 0u);
}

TEST_F(MessageFixture, HostileStreamsAreRefusedWithoutLargeAllocations) {
    auto idBytes = [](const wchar_t* name) {
        Bytes b;
        uint64_t id = XRLFunctions::MethodNameToMethodId(name);
        for (int i = 0; i < 8; ++i) b.push_back((unsigned char)(id >> (8 * i)));
        return b;
    };
    auto callFault = [&](const Bytes& bytes) {
        wxMemoryInputStream in(bytes.data(), bytes.size());
        XRL_FAULT fault = 0;
        std::unique_ptr<xrlMethodCall> call(XRLFunctions::MethodCallFromSerialStream(&lookup, &in, &fault));
        return call ? 0 : fault;
    };
    auto with = [&](const wchar_t* name, const std::string& hex) {
        Bytes b = idBytes(name);
        Bytes rest = Hex(hex);
        b.insert(b.end(), rest.begin(), rest.end());
        return b;
    };
    // A 1 GB base64 count, a 4-billion string length, a 4-billion element count.
    EXPECT_EQ(callFault(with(L"test.bytes", "00000040000000006162")), -21);
    EXPECT_EQ(callFault(with(L"test.setPoint", "ffffffff")), -21);
    EXPECT_EQ(callFault(with(L"test.sum", "03ffffffff")), -21);
    EXPECT_EQ(callFault(with(L"test.sum", "04010000000000")), -21);  // element kind of another type
    // Two bytes are too few for the eight-byte id, which gives -61 and not the -21 of a bad body.
    // The id of a name that no method has gives -20.
    EXPECT_EQ(callFault(Hex("0102")), -61);
    EXPECT_EQ(callFault(with(L"test.nothing", "")), -20);

    // A valid call cut at every byte is refused, never half read.
    xrlMethodCall call(Method(L"test.setPoint")->GetMethodCallSpecification());
    call.GetStructPtr()->SetString(L"name", L"point");
    call.GetStructPtr()->GetArrayPtr(L"tags")->AddString(L"a");
    wxMemoryOutputStream out;
    ASSERT_TRUE(call.ToOutputStream(&out));
    Bytes whole(out.GetSize());
    out.CopyTo(whole.data(), whole.size());
    // Cuts below 8 fall inside the id, later ones inside or between the members. Every declared
    // member has to be in the stream, so a cut between two values is refused as well.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        Bytes part(whole.begin(), whole.begin() + cut);
        EXPECT_NE(callFault(part), 0) << cut;
    }
    EXPECT_EQ(callFault(whole), 0);

    // The message-size limit bounds a stream that does not know its length.
    XRLFunctions::SetMaxMessageSize(16);
    xrlMethodCall big(Method(L"test.bytes")->GetMethodCallSpecification());
    xrlBinaryData payload;
    payload.SetData("0123456789abcdefghij", 20);
    big.SetBinaryData(payload);
    wxMemoryOutputStream bigOut;
    ASSERT_TRUE(big.ToOutputStream(&bigOut));
    Bytes bigBytes(bigOut.GetSize());
    bigOut.CopyTo(bigBytes.data(), bigBytes.size());
    EXPECT_EQ(callFault(bigBytes), -21);
    // The limit stays in force until it is set again, so it goes back to 64 MiB. The same bytes
    // then read, which shows that only the limit refused them.
    XRLFunctions::SetMaxMessageSize(64ull << 20);
    EXPECT_EQ(callFault(bigBytes), 0);
}

namespace {

// The bytes of a socket or serial line: a stream that does not know how many
// bytes it will still give, so only the message-size limit bounds a count.
class UnsizedStream : public wxInputStream {
public:
    explicit UnsizedStream(Bytes bytes) : bytes_(std::move(bytes)) {}

private:
    // Hands out at most what is left. at_ never passes the size of bytes_, so the subtraction
    // cannot wrap.
    size_t OnSysRead(void* buffer, size_t size) override {
        const size_t n = std::min(size, bytes_.size() - at_);
        if (n == 0) {
            // The end has to be recorded as the stream's last error, because that is how users of
            // a wxInputStream learn that no more bytes will come.
            m_lasterror = wxSTREAM_EOF;
            return 0;
        }
        std::memcpy(buffer, bytes_.data() + at_, n);
        at_ += n;
        return n;
    }
    Bytes bytes_;
    size_t at_ = 0;
};

}  // namespace

// A call that states a string or base64 count of 60 MB (under the 64 MiB
// message limit) and then ends after three bytes is refused having taken
// about the bytes that came, not the count: eight such calls on eight raw TCP
// connections had held 490 MB resident for 4 KB sent.
TEST_F(MessageFixture, CountsLargerThanTheBytesThatComeCostOnlyTheseBytes) {
    // 0000c003 read low byte first is 0x03c00000, which is 62914560 bytes or 60 MiB. The base64
    // count is eight bytes wide, hence the four zero bytes after it.
    const struct {
        const wchar_t* method;
        const char* hex;  // after the method id
    } cases[] = {{L"test.echo", "04 0000c003 616263"},           // open kind: a string of 60 MiB
                 {L"test.bytes", "0000c00300000000 616263"}};  // base64 of 60 MiB
    for (const auto& c : cases) {
        Bytes bytes;
        const uint64_t id = XRLFunctions::MethodNameToMethodId(c.method);
        for (int i = 0; i < 8; ++i) bytes.push_back((unsigned char)(id >> (8 * i)));
        const Bytes rest = Hex(c.hex);
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        // The read runs in a child process so that its memory peak can be told apart from what
        // this process has already used.
        const testing_support::ChildPeak peak = testing_support::RunInChild([&] {
            UnsizedStream in(bytes);
            XRL_FAULT fault = 0;
            std::unique_ptr<xrlMethodCall> call(XRLFunctions::MethodCallFromSerialStream(&lookup, &in, &fault));
            // The result is 0 only for the refusal with -21; 1 means that the call was read and 2
            // that another fault came.
            return call ? 1 : fault == -21 ? 0 : 2;
        });
        EXPECT_EQ(peak.status, 0) << wxString(c.method);
        // 16 MiB leaves room for ordinary growth but is far below the 60 MiB that a buffer filled
        // out to the stated count would take.
        EXPECT_LT(peak.GrowthKiB(), 16 * 1024) << wxString(c.method);
    }
}
