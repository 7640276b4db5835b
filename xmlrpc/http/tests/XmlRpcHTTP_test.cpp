// HTTP messages: heads and bodies as tables, limits, UTF-8 bodies, over
// loopback sockets and with Python's http.client as the peer.
#include <chrono>
#include <string>
#include <thread>
#include <vector>
#include <wx/mstream.h>
#include <wx/sstream.h>

#include "testing/ChildProcess.h"
#include "platform/sockets.h"
#include "values/tests/xrl_test_support.h"
#include "xmlrpc/XmlRpcHTTP.h"
#include "xmlrpc/xrlSocketStreams.h"

using xrl_test::Utf8;

namespace {

// Parses a message from memory. The stream reads the caller's bytes in place, so they must outlive
// the call, which they do as Load finishes before the return.
bool LoadText(XmlRpcHTTP& message, const std::string& bytes, bool body = true) {
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    return message.Load(&stream, body);
}

// Gives the message as the exact bytes that would go on the wire. A failed write is recorded by
// EXPECT_TRUE but does not stop the test, so the caller then compares whatever was written.
std::string Written(XmlRpcHTTP& message) {
    wxMemoryOutputStream out;
    EXPECT_TRUE(message.ToOutputStream(&out));
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// GoogleTest builds a new fixture for each test, so the log holds only what that test caused.
class Http : public ::testing::Test {
protected:
    xrl_test::LogCapture log;
};

}  // namespace

// Each row is loaded into a message of its own, so no row sees the headers or body of an earlier
// one. To cover a new form of head, add a row.
TEST_F(Http, HeadsTable) {
    struct Case {
        std::string text;
        bool loads;
        HTTP_REQUEST_METHOD method;
        const wchar_t* request;
        int headers;  // -1: not checked
        const wchar_t* body;
    };
    // A declared length cuts the body: 3 of "abcdef" gives "abc". The header "Empty:" has no value
    // and is not counted, so that row expects 1 and not 2. The row with a zero byte passes an
    // explicit length, as a plain literal would end at that byte; its body reads as "ab".
    const Case cases[] = {
        {"GET /index.html HTTP/1.1\r\nHost: x\r\n\r\n", true, HTTP_METHOD_GET, L"/index.html HTTP/1.1", 1, L""},
        {"get / HTTP/1.1\n\n", true, HTTP_METHOD_GET, L"/ HTTP/1.1", 0, L""},
        {"POST /RPC2 HTTP/1.0\nContent-Length: 3\n\nabcdef", true, HTTP_METHOD_POST, L"/RPC2 HTTP/1.0", 1, L"abc"},
        // CR LF LF does not end the head: the body line is read as a header.
        {"POST / HTTP/1.0\r\nContent-Length: 3\r\n\nX-A: b\r\n\r\nxyz", true, HTTP_METHOD_POST, L"/ HTTP/1.0", 2, L"xyz"},
        {"FETCH / HTTP/1.1\r\n\r\n", false, HTTP_METHOD_NONE, L"", -1, L""},
        {"GET\r\n\r\n", false, HTTP_METHOD_NONE, L"", -1, L""},
        {"POST / HTTP/1.1\r\nContent-Length:   12\r\n\r\nhello world!", true, HTTP_METHOD_POST, L"/ HTTP/1.1", 1,
         L"hello world!"},
        {"POST / HTTP/1.1\r\ncontent-length: 2\r\nEmpty:\r\n\r\nok", true, HTTP_METHOD_POST, L"/ HTTP/1.1", 1, L"ok"},
        {std::string("POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nab\0cd", 44), true, HTTP_METHOD_POST, L"/ HTTP/1.1",
         1, L"ab"},
        {"\r\n\r\n", true, HTTP_METHOD_NONE, L"", 0, L""},
        // A head is UTF-8: a byte that is not is refused, a whole character kept.
        {"POST / HTTP/1.1\r\nX-Name: \xff\xfe\r\n\r\n", false, HTTP_METHOD_NONE, L"", -1, L""},
        {"POST / HTTP/1.1\r\nX-Name: \xc3\xa4\r\n\r\n", true, HTTP_METHOD_POST, L"/ HTTP/1.1", 1, L""},
    };
    for (const Case& c : cases) {
        XmlRpcHTTP message;
        EXPECT_EQ(LoadText(message, c.text), c.loads) << c.text;
        // After a refused load the message is not looked at, so the other columns of those rows
        // are only fillers.
        if (!c.loads) continue;
        wxString request;
        EXPECT_EQ(message.GetMethodRequest(&request), c.method) << c.text;
        EXPECT_EQ(request, c.request) << c.text;
        wxString head;
        message.HeaderToString(&head);
        int lines = 0;
        // HeaderToString gives one line per header without the request line, so the count of line
        // feeds is the count of headers.
        for (wxString::const_iterator it = head.begin(); it != head.end(); ++it) lines += *it == L'\n';
        if (c.headers >= 0) {
            EXPECT_EQ(lines, c.headers) << c.text;
        }
        EXPECT_EQ(*message.GetBodyPtr(), c.body) << c.text;
    }
    // These messages come from the refused rows above, so the checks must stay after the loop and
    // the rows must stay in the table.
    EXPECT_TRUE(log.contains("XmlRpcHTTP::SetMethodRequest invalid method!"));
    EXPECT_TRUE(log.contains("XmlRpcHTTP::SetMethodRequest no methodRequest data!"));
    EXPECT_TRUE(log.contains("XmlRpcHTTP::Load --> the head is not UTF-8"));

    XmlRpcHTTP query;
    // The value holds a colon and slashes itself and ends only at the ampersand, before "id=3".
    ASSERT_TRUE(LoadText(query, "POST /RPC2?redirect=http://x&id=3 HTTP/1.1\r\n\r\n"));
    wxString value;
    EXPECT_TRUE(query.GetMethodRequestQueryString(L"redirect", &value));
    EXPECT_EQ(value, L"http://x");
}

TEST_F(Http, Responses) {
    XmlRpcHTTP status;
    // A well-formed status line with a code outside the known set still loads, but the status
    // stays NONE and the message cannot be turned into text again.
    ASSERT_TRUE(LoadText(status, "HTTP/1.1 500 Internal Server Error\r\n\r\n"));
    EXPECT_EQ(status.GetResponseStatusCode(), HTTP_STATUS_NONE);
    wxString text;
    EXPECT_FALSE(status.ToString(&text, true));
    XmlRpcHTTP ok;
    // The protocol name is matched without regard to case. The next checks cover who keeps the
    // connection: 1.0 closes unless it asks for keep-alive, and 1.1 keeps it unless it says close.
    ASSERT_TRUE(LoadText(ok, "http/1.0 200 OK\r\n\r\n"));
    EXPECT_EQ(ok.GetResponseStatusCode(), HTTP_STATUS_OK);
    EXPECT_FALSE(ok.KeepsConnection());
    XmlRpcHTTP kept;
    ASSERT_TRUE(LoadText(kept, "HTTP/1.0 400 Bad Request\r\nConnection: keep-alive\r\n\r\n"));
    EXPECT_EQ(kept.GetResponseStatusCode(), HTTP_STATUS_BAD_REQUEST);
    EXPECT_TRUE(kept.KeepsConnection());
    XmlRpcHTTP closed;
    ASSERT_TRUE(LoadText(closed, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"));
    EXPECT_FALSE(closed.KeepsConnection());
    // The refusals: each status line read back as its code.
    const std::pair<HTTP_RESPONSE_STATUSCODE, const char*> statuses[] = {
        {HTTP_STATUS_OK, "HTTP/1.1 200 OK\r\n"},
        {HTTP_STATUS_BAD_REQUEST, "HTTP/1.1 400 Bad Request\r\n"},
        {HTTP_STATUS_CONTENT_TOO_LARGE, "HTTP/1.1 413 Content Too Large\r\n"},
        {HTTP_STATUS_SERVICE_UNAVAILABLE, "HTTP/1.1 503 Service Unavailable\r\n"}};
    // Goes both ways: the code is written as its status line, and the bytes are then loaded into a
    // second message that must give the same code and body.
    for (const auto& [code, line] : statuses) {
        XmlRpcHTTP built;
        built.BuildResponse(code, wxString(L"x"));
        std::string bytes = Written(built);
        EXPECT_EQ(bytes.substr(0, strlen(line)), line);
        XmlRpcHTTP read;
        ASSERT_TRUE(LoadText(read, bytes)) << line;
        EXPECT_EQ(read.GetResponseStatusCode(), code) << line;
        EXPECT_EQ(*read.GetBodyPtr(), L"x") << line;
    }

    XmlRpcHTTP empty;
    empty.BuildResponse(HTTP_STATUS_OK, wxString());
    std::string bytes = Written(empty);
    std::string date = Utf8(XmlRpcHTTP::HttpDate(0)).substr(0, 0);
    // The Date line changes with the clock, so it is cut out of the output and put back into the
    // expected text. Everything else, including the order of the headers, is compared exactly.
    size_t at = bytes.find("Date: ");
    ASSERT_NE(at, std::string::npos);
    std::string dateLine = bytes.substr(at, bytes.find("\r\n", at) - at);
    EXPECT_EQ(bytes, "HTTP/1.1 200 OK\r\nConnection: Keep-Alive\r\nContent-Length: 0\r\nContent-Type: text/html\r\n" +
                         dateLine + "\r\nServer: XMLRPC Library Server/1.0\r\n\r\n");
    // The argument counts seconds since 1970, and the text is in GMT whatever the local time zone
    // is.
    EXPECT_EQ(XmlRpcHTTP::HttpDate(784111777), L"Sun, 06 Nov 1994 08:49:37 GMT");
}

TEST_F(Http, Utf8BodiesCountBytes) {
    XmlRpcHTTP post;
    post.BuildPostRequest(wxString(L"äöü€😀"), L"/RPC2");
    // Content-Length counts UTF-8 bytes and not characters: three umlauts of 2 bytes, the euro
    // sign with 3 and the emoji with 4 make 13.
    EXPECT_EQ(post.GetContentLength(), 2u + 2 + 2 + 3 + 4);
    std::string bytes = Written(post);
    EXPECT_NE(bytes.find("Content-Length: 13\r\n"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 13), "äöü€😀");
    XmlRpcHTTP back;
    ASSERT_TRUE(LoadText(back, bytes));
    EXPECT_EQ(*back.GetBodyPtr(), L"äöü€😀");
    wxString host;
    // The header is found under a lower-case name, as header names are looked up without regard to
    // case.
    EXPECT_TRUE(back.GetHeader(L"user-agent", &host));
}

// The first four messages meet the default limits of a fresh object; only the last one sets its
// own.
TEST_F(Http, LimitsRefuseOversizeMessages) {
    XmlRpcHTTP longHead;
    EXPECT_FALSE(LoadText(longHead, "GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n"));
    std::string many = "GET / HTTP/1.1\r\n";
    for (int i = 0; i < 101; ++i) many += "X-" + std::to_string(i) + ": v\r\n";
    XmlRpcHTTP manyHeaders;
    EXPECT_FALSE(LoadText(manyHeaders, many + "\r\n"));
    XmlRpcHTTP huge;
    // The declared length is 10 to the power of 12, more than 32 bits can hold.
    EXPECT_FALSE(LoadText(huge, "POST / HTTP/1.1\r\nContent-Length: 1000000000000\r\n\r\nabc"));
    XmlRpcHTTP shortBody;
    EXPECT_FALSE(LoadText(shortBody, "POST / HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc"));
    XmlRpcHTTP custom;
    // The head below is only 36 bytes long, well within 64, so it is the third header against a
    // limit of 2 that gets it refused.
    custom.SetHeadLimits(64, 2);
    EXPECT_FALSE(LoadText(custom, "GET / HTTP/1.1\r\nA: 1\r\nB: 2\r\nC: 3\r\n\r\n"));
}

TEST_F(Http, OverSocketsWithinTheTimeOut) {
    platform::TcpListener listener;
    ASSERT_TRUE(listener.Listen(platform::TcpListener::Scope::Loopback, 0));
    auto client = platform::TcpConnection::Connect("127.0.0.1", listener.Port(), 2000);
    auto server = listener.Accept(2000);
    ASSERT_TRUE(client && server);
    // Two requests on one connection, the second sent in pieces.
    std::string first = "POST /RPC2 HTTP/1.1\r\nContent-Length: 3\r\n\r\nonePOST /RPC2 HTTP/1.1\r\n";
    client->Write(first.data(), first.size(), 1000);
    xrlSocketInputStream in(*server);
    in.SetTimeout(2000);
    XmlRpcHTTP one;
    ASSERT_TRUE(one.Load(&in, true));
    EXPECT_EQ(*one.GetBodyPtr(), L"one");
    // The pause makes the second Load run out of data in the middle of the head and wait for the
    // rest.
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::string rest = "Content-Length: 3\r\n\r\ntwo";
        client->Write(rest.data(), rest.size(), 1000);
    });
    XmlRpcHTTP two;
    // The deadline runs from the last SetTimeout, so it is renewed here rather than leaving the
    // second message what the first one left over.
    in.SetTimeout(2000);
    EXPECT_TRUE(two.Load(&in, true));
    later.join();
    EXPECT_EQ(*two.GetBodyPtr(), L"two");

    // A body that stops early is refused when the time-out ends.
    std::string stalled = "POST / HTTP/1.1\r\nContent-Length: 100\r\n\r\nabc";
    client->Write(stalled.data(), stalled.size(), 1000);
    XmlRpcHTTP three;
    // The head promises 100 bytes and 3 come, so Load has to wait out the 200 ms. The bound of 2
    // seconds below is loose on purpose, to leave room for a busy machine.
    in.SetTimeout(200);
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(three.Load(&in, true));
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(2));
    EXPECT_EQ(in.LastResult(), platform::SocketResult::Timeout);

    // A response written to the socket reads on the other side.
    xrlSocketOutputStream out(*server, 1000);
    XmlRpcHTTP reply;
    reply.BuildResponse(HTTP_STATUS_OK, L"<ok/>");
    ASSERT_TRUE(reply.ToOutputStream(&out));
    xrlSocketInputStream clientIn(*client);
    clientIn.SetTimeout(2000);
    XmlRpcHTTP received;
    ASSERT_TRUE(received.Load(&clientIn, true));
    EXPECT_EQ(*received.GetBodyPtr(), L"<ok/>");
    EXPECT_TRUE(received.KeepsConnection());
}

// The output stream's time-out bounds each wait for the peer: an answer
// that takes a slow reader longer than it to read goes out whole, and one to
// a peer that reads nothing ends with the time-out.
TEST_F(Http, ALargeAnswerReachesASlowReaderWholeAndAStalledOneEnds) {
    platform::TcpListener listener;
    ASSERT_TRUE(listener.Listen(platform::TcpListener::Scope::Loopback, 0));
    auto client = platform::TcpConnection::Connect("127.0.0.1", listener.Port(), 2000);
    auto server = listener.Accept(2000);
    ASSERT_TRUE(client && server);
    constexpr int kTimeoutMs = 3000;
    // 32 MiB are 128 pieces of 256 KiB, so with 50 ms of sleep after each the reader needs at
    // least about 6 seconds against a time-out of 3. A changing letter every 4096 bytes makes a
    // lost or swapped block show up in the comparison.
    std::string body(32u << 20, 'x');
    for (size_t i = 0; i < body.size(); i += 4096) body[i] = char('a' + (i / 4096) % 26);
    XmlRpcHTTP reply;
    reply.BuildResponse(HTTP_STATUS_OK, wxString());
    // Replaces the empty body given to BuildResponse. A copy is passed because body is still
    // needed for the comparison at the end.
    reply.SetBodyBytes(std::string(body));
    bool written = false;
    // The writer needs its own thread: the answer is larger than the socket buffers, so writing
    // and reading in turn on one thread would block. It sets written, which is read only after the
    // join.
    std::thread writer([&] {
        xrlSocketOutputStream out(*server, kTimeoutMs);
        written = reply.ToOutputStream(&out);
    });
    // The reader takes 256 KiB every 50 ms: the whole answer takes it about
    // twice the time-out, each piece far less.
    std::string received;
    const auto start = std::chrono::steady_clock::now();
    std::vector<char> piece(256 * 1024);
    for (;;) {
        size_t got = 0;
        if (client->Read(piece.data(), piece.size(), &got, 10000) != platform::SocketResult::Ok) break;
        received.append(piece.data(), got);
        // The connection stays open after the answer, so the end has to be found by counting: the
        // head, its 4 closing bytes and the whole body. The size is tested first, which spares the
        // search while too little has come.
        if (received.size() >= body.size() && received.find("\r\n\r\n") != std::string::npos &&
            received.size() - (received.find("\r\n\r\n") + 4) >= body.size())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Join before the first ASSERT below, because an ASSERT leaves the function and destroying a
    // thread that is still joinable ends the program.
    writer.join();
    // Shows that the write really lasted longer than its time-out; without this the test could
    // pass on a reader that was too fast.
    EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kTimeoutMs));
    EXPECT_TRUE(written);
    const size_t head = received.find("\r\n\r\n");
    ASSERT_NE(head, std::string::npos);
    // Compares inside EXPECT_TRUE so that a failure prints the received length and not 32 MiB of
    // text.
    EXPECT_TRUE(received.compare(head + 4, std::string::npos, body) == 0) << received.size() - head - 4;

    // Nobody reads: the write ends once the buffers are full and the
    // time-out has passed.
    auto stalledClient = platform::TcpConnection::Connect("127.0.0.1", listener.Port(), 2000);
    auto stalledServer = listener.Accept(2000);
    ASSERT_TRUE(stalledClient && stalledServer);
    // This stream writes from the test's own thread, which works because the 300 ms end the call
    // although nobody reads.
    xrlSocketOutputStream out(*stalledServer, 300);
    EXPECT_FALSE(reply.ToOutputStream(&out));
    EXPECT_EQ(out.LastResult(), platform::SocketResult::Timeout);
}

TEST_F(Http, PythonHttpClientIsThePeer) {
    platform::TcpListener listener;
    ASSERT_TRUE(listener.Listen(platform::TcpListener::Scope::Loopback, 0));
    std::string script =
        "import http.client, sys\n"
        "c = http.client.HTTPConnection('127.0.0.1', int(sys.argv[1]), timeout=10)\n"
        "body = 'äöü€😀 <call/>'.encode('utf-8')\n"
        "c.request('POST', '/RPC2?x=1', body, {'Content-Type': 'text/xml'})\n"
        "r = c.getresponse()\n"
        "data = r.read().decode('utf-8')\n"
        "print(r.status, r.getheader('Content-Type'), r.getheader('Content-Length'), data)\n";
    // The port is chosen by the system and reaches the script as sys.argv[1], since argv[0] is
    // "-c" here.
    child_test::Child python({XMLRPC_PYTHON, "-c", script, std::to_string(listener.Port())});
    ASSERT_TRUE(python.started());
    auto server = listener.Accept(10000);
    ASSERT_TRUE(server);
    xrlSocketInputStream in(*server);
    in.SetTimeout(10000);
    XmlRpcHTTP request;
    ASSERT_TRUE(request.Load(&in, true));
    EXPECT_EQ(request.GetMethodRequest(), HTTP_METHOD_POST);
    EXPECT_EQ(*request.GetBodyPtr(), L"äöü€😀 <call/>");
    // The 13 bytes of the five characters, a space and the 7 bytes of "<call/>" make 21.
    EXPECT_EQ(request.GetContentLength(), 21u);
    XmlRpcHTTP reply;
    reply.BuildResponse(HTTP_STATUS_OK, wxString(L"ünïcode ✓"));
    // Replaces the text/html that BuildResponse sets; the script prints this header back.
    reply.SetHeader(L"Content-Type", L"text/xml");
    xrlSocketOutputStream out(*server, 5000);
    ASSERT_TRUE(reply.ToOutputStream(&out));
    // The length of 13 is again in bytes: 9 for the word with its two umlauts, 1 for the space and
    // 3 for the check mark.
    EXPECT_EQ(python.ReadLine(), "200 text/xml 13 ünïcode ✓");
    // An exception in the script would end Python with another exit code, so this also covers
    // errors on the peer's side.
    EXPECT_EQ(python.Wait(), 0);
}

TEST_F(Http, RequestsResponsesAndBodiesSetDirectly) {
    XmlRpcHTTP request;
    request.SetMethodRequest(HTTP_METHOD_PUT, L"/store/x");
    EXPECT_TRUE(request.IsRequest());
    wxString target;
    EXPECT_EQ(request.GetMethodRequest(&target), HTTP_METHOD_PUT);
    EXPECT_EQ(target, L"/store/x");
    // Four characters in 5 bytes, as the last one takes two in UTF-8.
    const char body[] = "caf\xC3\xA9";
    request.SetBody(body, 5);
    EXPECT_EQ(request.GetContentLength(), 5u);
    wxString length;
    EXPECT_TRUE(request.GetHeader(L"Content-Length", &length));
    EXPECT_EQ(length, L"5");
    const std::string bytes = Written(request);
    // rfind from position 0 can match only at the start, so this tests the prefix. The target was
    // set without a protocol version, and the line is written without one.
    EXPECT_EQ(bytes.rfind("PUT /store/x\r\n", 0), 0u) << bytes;
    EXPECT_EQ(bytes.substr(bytes.size() - 5), body);

    // A message made from a stream loads at once.
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    XmlRpcHTTP read(&stream, true);
    EXPECT_EQ(read.GetMethodRequest(), HTTP_METHOD_PUT);
    EXPECT_EQ(*read.GetBodyPtr(), L"caf\u00e9");
    wxMemoryInputStream headOnly(bytes.data(), bytes.size());
    // With false only the head is read: the length still comes from the header, while the body
    // stays empty.
    XmlRpcHTTP head(&headOnly, false);
    EXPECT_EQ(head.GetContentLength(), 5u);
    EXPECT_TRUE(head.GetBodyBytes().empty());

    XmlRpcHTTP response;
    response.SetResponseStatusCode(HTTP_STATUS_BAD_REQUEST);
    EXPECT_FALSE(response.IsRequest());
    EXPECT_EQ(response.GetResponseStatusCode(), HTTP_STATUS_BAD_REQUEST);
    EXPECT_EQ(Written(response).rfind("HTTP/1.1 400 Bad Request\r\n", 0), 0u);
    // The body ends at a zero byte within the count.
    response.SetBody("ab\0cd", 5);
    EXPECT_EQ(response.GetBodyBytes(), "ab");
    EXPECT_EQ(response.GetContentLength(), 2u);
}
