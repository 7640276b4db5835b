// The server core and its HTTP and raw TCP protocols, driven by Python's
// own XML-RPC client, raw sockets and direct calls.
#include "server/tests/server_test_support.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>

#include "xmlrpc/XRLMessages.h"
#include "xmlrpc/xrlLoader.h"

using namespace server_test;

namespace {

class Server : public LiveServer {
protected:
    void SetUp() override { Start(); }

    // A call of the server's test library read from XML text.
    std::unique_ptr<xrlMethodCall> Call(const std::string& xml) {
        XRL_FAULT fault = 0;
        return std::unique_ptr<xrlMethodCall>(
            XRLFunctions::MethodCallFromXmlString(server->GetLoader(), xrl_test::FromUtf8(xml), &fault));
    }
    int FaultOf(xrlMethodCall* call, unsigned long timeoutMs) {
        xrlMethodResponse* response = server->ExecuteMethodCall(call, timeoutMs);
        if (!response) return 1;
        int code = response->IsFault() ? response->GetFaultCode() : 0;
        server->ClearMethodResponse(response);
        return code;
    }
};

std::string SleepCall(int ms) {
    return "<methodCall><methodName>test.sleep</methodName><params><param><value><int>" + std::to_string(ms) +
           "</int></value></param></params></methodCall>";
}

// test.sleep and test.echo in the binary form of raw TCP.
std::string BinarySleepCall(uint32_t ms) {
    return Padded(Le64(XRLFunctions::MethodNameToMethodId(L"test.sleep")) + Le32(ms));
}
std::string BinaryEchoCall(const std::string& text) {
    return Padded(Le64(XRLFunctions::MethodNameToMethodId(L"test.echo")) + '\x04' + Le32((uint32_t)text.size()) + text);
}

// Whether a test.add call over the raw TCP connection gets its answer.
bool AddAnswered(platform::TcpConnection& connection) {
    const std::string add = BinaryAddCall(3, 3);
    unsigned char block[512];
    return connection.Write(add.data(), add.size(), 1000) == platform::SocketResult::Ok &&
           connection.ReadExact(block, sizeof block, 5000) == platform::SocketResult::Ok && block[8] != 0;
}

// Connects to the loopback port, sends the bytes and closes with a reset,
// which leaves no TIME_WAIT behind however many connections a test makes.
void SendAndReset(int port, const std::string& bytes) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons((uint16_t)port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    if (!bytes.empty()) {
        EXPECT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), (ssize_t)bytes.size());
    }
    const linger reset{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    close(fd);
}

// Whether bytes (or the end) arrive on the connection within five seconds,
// without reading them.
bool Arrives(platform::TcpConnection& connection) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!connection.HasPendingInput() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    return connection.HasPendingInput();
}

}  // namespace

TEST_F(Server, AnswersPythonsClient) {
    int status = -1;
    std::string out = Python("python_client.py", {std::to_string(httpPort), "basic"}, &status);
    EXPECT_EQ(status, 0) << out << log.all();
    EXPECT_NE(out.find("PASS"), std::string::npos) << out;
}

TEST_F(Server, AnswersEightPythonThreadsEachWithItsOwnReply) {
    int status = -1;
    std::string out = Python("python_client.py", {std::to_string(httpPort), "threads"}, &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("PASS"), std::string::npos) << out;
}

TEST_F(Server, PythonPeerTableOfProtocolCases) {
    // Oversize requests (413), carriage returns, the CORS preflight and
    // lenient base64, each checked by Python's client and decoders.
    ProtocolOptions options;
    options.allowedOrigins = {L"http://allowed.example"};
    server.reset();
    Start(options);
    const uint64_t limit = XRLFunctions::GetMaxMessageSize();
    XRLFunctions::SetMaxMessageSize(4096);
    int status = -1;
    std::string out = Python("python_client.py", {std::to_string(httpPort), "protocol"}, &status);
    XRLFunctions::SetMaxMessageSize(limit);
    EXPECT_EQ(status, 0) << out << log.all();
    EXPECT_NE(out.find("PASS"), std::string::npos) << out;
}

TEST_F(Server, PythonClientExampleOfTheDocsRuns) {
    // The first Python block of the section "A Python client", run as written.
    std::ifstream file(testing_support::TestDataFile(__FILE__, "../../../../docs/xmlrpc-server.md"));
    ASSERT_TRUE(file.good());
    std::string line, script;
    bool section = false, inside = false;
    while (std::getline(file, line)) {
        if (line.rfind("## ", 0) == 0) section = line == "## A Python client";
        if (!section) continue;
        if (inside && line == "```") break;
        if (inside) script += line + "\n";
        if (line == "```python") inside = true;
    }
    ASSERT_FALSE(script.empty());
    home.write("example.py", script);
    child_test::Child child({XMLRPC_PYTHON, home.file("example.py"), std::to_string(httpPort)});
    child.CloseInput();
    std::string out = child.ReadAll(30000);
    EXPECT_EQ(child.Wait(10000), 0) << out;
    EXPECT_EQ(out, "version 1.3.0.1399\nlibrary system\nlibrary test\n"
                   "help This method lists all libraries that were loaded by the server.\n"
                   "fault -20 System: The server can not find the method\n");
}

TEST_F(Server, AnswersRawTcpCallsInBlocks) {
    int status = -1;
    std::string out = Python("raw_tcp.py", {std::to_string(tcpPort)}, &status);
    EXPECT_EQ(status, 0) << out << log.all();
    EXPECT_NE(out.find("PASS"), std::string::npos) << out;
}

TEST_F(Server, ExecutesOneMethodAtATime) {
    // Without a call, and for an unknown method, a fault; the semaphore is
    // released so that the next call runs.
    EXPECT_EQ(FaultOf(nullptr, 1000), -22);
    auto unknown = std::make_unique<xrlMethodCall>(nullptr);
    EXPECT_EQ(FaultOf(unknown.get(), 1000), -20);
    auto add = Call("<methodCall><methodName>test.add</methodName><params><param><value><int>2</int></value></param>"
                    "<param><value><int>3</int></value></param></params></methodCall>");
    ASSERT_TRUE(add);
    EXPECT_EQ(FaultOf(add.get(), 1000), 0);

    // While one method runs, a caller with a shorter time-out gets -3 and
    // its method is never invoked.
    auto longCall = Call(SleepCall(600));
    auto shortCall = Call(SleepCall(0));
    ASSERT_TRUE(longCall && shortCall);
    std::thread first([&] { EXPECT_EQ(FaultOf(longCall.get(), 5000), 0); });
    while (library->sleeps.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(FaultOf(shortCall.get(), 50), -3);
    EXPECT_EQ(library->sleeps.load(), 1);
    // Stopping the protocols is refused while the method runs.
    EXPECT_EQ(server->StopProtocols(), 0);
    EXPECT_TRUE(server->IsProtocolRunning(XRL_PROTOCOL_HTTP));
    first.join();
    EXPECT_EQ(FaultOf(shortCall.get(), 50), 0);
}

TEST_F(Server, SettingsWithoutProtocolsStartNothing) {
    xrlStruct settings;
    settings.SetInteger(L"other", 1);
    xrlServer refused(&settings);
    EXPECT_TRUE(log.contains("xrlServer invalid settings, there is no protocols part!"));
    EXPECT_FALSE(refused.IsProtocolRunning(XRL_PROTOCOL_HTTP));
    EXPECT_FALSE(refused.IsProtocolRunning(XRL_PROTOCOL_TCP));
    EXPECT_EQ(refused.LoadLibraries(), 0);
    EXPECT_EQ(refused.LoadProtocols(), 0);
    EXPECT_TRUE(refused.GetLoader()->MethodExists(wxString(L"system.listMethods")));
}

// A port that does not exist starts no listener and says why; it is never
// cut to another port.
TEST_F(Server, PortsOutsideTheirRangeAreRefusedWithTheReason) {
    for (int port : {70000, -1, 65536 + 8080}) {
        SCOPED_TRACE(port);
        xrlStruct part = ProtocolPart(ProtocolOptions());
        part.SetInteger(L"port", port);
        xrlStruct protocols, settings;
        protocols.SetStruct(L"http", part);
        settings.SetStruct(L"protocols", protocols);
        xrlServer refused(&settings);
        EXPECT_FALSE(refused.IsProtocolRunning(XRL_PROTOCOL_HTTP));
        EXPECT_TRUE(log.contains("Could not create the HTTP Socket Server: the port " + std::to_string(port) +
                                 " is not from 1 to 65535."))
            << log.all();
    }
}

TEST_F(Server, LoadProtocolsStartsOnlyWhatIsMissing) {
    EXPECT_EQ(server->LoadProtocols(), 2);
    EXPECT_EQ(server->StopProtocols(), 2);
    EXPECT_FALSE(server->IsProtocolRunning(XRL_PROTOCOL_HTTP));
    EXPECT_EQ(server->LoadProtocols(), 2);
    int port = server->GetListeningPort(XRL_PROTOCOL_HTTP);
    auto connection = Connect(port);
    ASSERT_TRUE(connection);
    HttpReply reply = Exchange(*connection, Post(EchoCall("again")));
    EXPECT_EQ(reply.status, 200);
    EXPECT_NE(reply.body.find("<string>again</string>"), std::string::npos) << reply.body;
}

TEST_F(Server, PostAnswersFaultsWithStatus200AndNoWildcardOrigin) {
    struct Case {
        const char* what;
        std::string body;
        std::string headers;
        int status;
        const char* contains;
        const char* origin;  // expected Access-Control-Allow-Origin, or null for none
    };
    const Case cases[] = {
        {"echo", EchoCall("é"), "", 200, "<string>é</string>", nullptr},
        {"allowed origin", EchoCall("x"), "Origin: http://allowed.example\r\n", 200, "<string>x</string>",
         "http://allowed.example"},
        {"other origin", EchoCall("x"), "Origin: http://evil.example\r\n", 200, "<string>x</string>", nullptr},
        {"not a call", "<nothing/>", "", 200, "<name>faultCode</name>", nullptr},
        {"not XML", "garbage", "", 200, "<int>-30</int>", nullptr},
    };
    ProtocolOptions options;
    options.allowedOrigins = {L"http://allowed.example"};
    server.reset();
    Start(options);
    auto connection = Connect(httpPort);
    ASSERT_TRUE(connection);
    for (const Case& c : cases) {
        HttpReply reply = Exchange(*connection, Post(c.body, c.headers));
        EXPECT_EQ(reply.status, c.status) << c.what;
        EXPECT_NE(reply.body.find(c.contains), std::string::npos) << c.what << ": " << reply.body;
        EXPECT_EQ(reply.Header("access-control-allow-origin"), c.origin ? c.origin : "") << c.what;
        EXPECT_EQ(reply.Header("content-type"), "text/xml") << c.what;
    }
    // Without Content-Length: the 400 page, and the connection ends.
    HttpReply reply = Exchange(*connection, "POST /RPC2 HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(reply.status, 400);
    EXPECT_NE(reply.body.find("<h1>Content-Length <=0</h1>"), std::string::npos) << reply.body;
    EXPECT_TRUE(ClosedWithin(*connection, 3000));
}

TEST_F(Server, GetServesFilesOfTheWebFolderOnly) {
    struct Case {
        const char* target;
        int status;
        const char* contentType;
        const char* contains;
    };
    const Case cases[] = {
        {"/", 200, "text/html", "<body>index</body>"},
        {"/index.html?x=1", 200, "text/html", "<body>index</body>"},
        {"/sub/page.txt", 200, "text/plain", "page"},
        {"/sub/../index.html", 200, "text/html", "<body>index</body>"},
        {"/../secret.txt", 400, "text/html", "<h1>Get path is invalid</h1>"},
        {"/sub/../../secret.txt", 400, "text/html", "<h1>Get path is invalid</h1>"},
        {"/%2e%2e/secret.txt", 400, "text/html", "<h1>Get path is invalid</h1>"},
        {"/sub/%2E%2E%2f%2E%2E%2fsecret.txt", 400, "text/html", "<h1>Get path is invalid</h1>"},
        {"/out/secret.txt", 400, "text/html", "<h1>Get path is invalid</h1>"},
        {"/~/secret.txt", 400, "text/html", "<h1>Get path is invalid</h1>"},
        {"http://localhost/index.html", 400, "text/html", "<h1>Get path is invalid</h1>"},
        {"/%00index.html", 400, "text/html", "<h1>Get path is invalid</h1>"},
        {"/missing.html", 400, "text/html",
         "<title>/missing.html</title></head><body><h1>File does not exist</h1>brantwell-xmlrpc server version : "
         "1.3.0.1399"},
        {"/<script>x</script>.html", 400, "text/html", "<title>/&lt;script&gt;x&lt;/script&gt;.html</title>"},
    };
    for (const Case& c : cases) {
        auto connection = Connect(httpPort);
        ASSERT_TRUE(connection);
        HttpReply reply = Exchange(*connection, std::string("GET ") + c.target + " HTTP/1.1\r\nHost: x\r\n\r\n");
        EXPECT_EQ(reply.status, c.status) << c.target;
        EXPECT_EQ(reply.Header("content-type"), c.contentType) << c.target;
        EXPECT_NE(reply.body.find(c.contains), std::string::npos) << c.target << ": " << reply.body;
        EXPECT_EQ(reply.body.find("top secret content"), std::string::npos) << c.target;
        // An error page ends the connection; a file keeps it.
        EXPECT_EQ(ClosedWithin(*connection, c.status == 200 ? 100 : 3000), c.status != 200) << c.target;
    }
}

// A web folder named with Latin-1 bytes (no UTF-8) serves its files.
class WebFolderServer : public LiveServer {};

TEST_F(WebFolderServer, GetServesAWebFolderNamedWithOtherBytes) {
    ProtocolOptions options;
    options.webFolder = "pages \xE9t\xE9";
    Start(options);
    for (const char* target : {"/index.html", "/sub/page.txt"}) {
        auto connection = Connect(httpPort);
        ASSERT_TRUE(connection);
        HttpReply reply = Exchange(*connection, std::string("GET ") + target + " HTTP/1.1\r\nHost: x\r\n\r\n");
        EXPECT_EQ(reply.status, 200) << target << ": " << reply.body;
        EXPECT_TRUE(reply.body == "<html><body>index</body></html>" || reply.body == "page") << target << ": " << reply.body;
    }
}

TEST_F(Server, OptionsAnswerCorsOnlyForListedOrigins) {
    ProtocolOptions options;
    options.allowedOrigins = {L"http://allowed.example"};
    server.reset();
    Start(options);
    auto connection = Connect(httpPort);
    ASSERT_TRUE(connection);
    HttpReply plain = Exchange(*connection, "OPTIONS /RPC2 HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(plain.status, 200);
    EXPECT_EQ(plain.Header("allow"), "POST");
    EXPECT_EQ(plain.body, "");
    EXPECT_FALSE(plain.Has("access-control-allow-origin"));
    EXPECT_FALSE(plain.Has("access-control-allow-method"));
    EXPECT_FALSE(plain.Has("access-control-allow-methods"));
    HttpReply other = Exchange(*connection, "OPTIONS /RPC2 HTTP/1.1\r\nOrigin: http://evil.example\r\n\r\n");
    EXPECT_EQ(other.status, 200);
    EXPECT_FALSE(other.Has("access-control-allow-origin"));
    HttpReply allowed = Exchange(*connection, "OPTIONS /RPC2 HTTP/1.1\r\nOrigin: http://allowed.example\r\n\r\n");
    EXPECT_EQ(allowed.status, 200);
    EXPECT_EQ(allowed.Header("access-control-allow-origin"), "http://allowed.example");
    EXPECT_EQ(allowed.Header("access-control-allow-method"), "POST");
    EXPECT_EQ(allowed.Header("access-control-allow-methods"), "POST");
    EXPECT_EQ(allowed.Header("access-control-allow-headers"), "content-type");
    // The connection stays open after OPTIONS.
    HttpReply call = Exchange(*connection, Post(EchoCall("after")));
    EXPECT_EQ(call.status, 200);
}

TEST_F(Server, OtherRequestMethodsGetTheEscapedBadRequestPage) {
    auto connection = Connect(httpPort);
    ASSERT_TRUE(connection);
    HttpReply reply = Exchange(*connection, "PUT /<b>x</b> HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc");
    EXPECT_EQ(reply.status, 400);
    EXPECT_NE(reply.body.find("<h1>Request not supported</h1>"), std::string::npos) << reply.body;
    EXPECT_NE(reply.body.find("PUT /&lt;b&gt;x&lt;/b&gt; HTTP/1.1"), std::string::npos) << reply.body;
    EXPECT_EQ(reply.body.find("<b>x</b>"), std::string::npos) << reply.body;
    EXPECT_TRUE(ClosedWithin(*connection, 3000));
}

TEST_F(Server, NewConnectionTakesTheSlotOfTheIdlestOrGets503) {
    ProtocolOptions options;
    options.maxConnections = 2;
    options.idleTimeout = 20000;
    options.headTimeout = 10000;
    // The third connection below pauses within its body for as long as the
    // refused one takes, which a busy machine can stretch to seconds.
    options.bodyTimeout = 20000;
    options.callTimeout = 5000;
    server.reset();
    Start(options);
    // Two idle keep-alive connections; the one idle longest gives its slot
    // to a third.
    auto older = Connect(httpPort);
    ASSERT_TRUE(older);
    EXPECT_EQ(Exchange(*older, Post(EchoCall("older"))).status, 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    auto newer = Connect(httpPort);
    ASSERT_TRUE(newer);
    EXPECT_EQ(Exchange(*newer, Post(EchoCall("newer"))).status, 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    auto third = Connect(httpPort);
    ASSERT_TRUE(third);
    EXPECT_EQ(Exchange(*third, Post(EchoCall("third"))).status, 200);
    EXPECT_TRUE(ClosedWithin(*older, 3000));
    EXPECT_EQ(Exchange(*newer, Post(EchoCall("still served"))).status, 200);

    // Both connections in the middle of a request: a new client gets 503
    // with Retry-After, and the requests in progress are answered.
    std::optional<TestLibrary::SleepHold> hold(std::in_place, *library);
    std::string sleep = Post("<methodCall><methodName>test.sleep</methodName><params><param><value><int>800</int>"
                             "</value></param></params></methodCall>");
    ASSERT_EQ(newer->Write(sleep.data(), sleep.size(), 1000), platform::SocketResult::Ok);
    // The third has sent its head and part of its body: its request has
    // begun, and its pause is bound by the body's time-out alone (a head
    // that pauses past its first second would be too slow).
    const std::string slow = Post(EchoCall("slow"));
    const size_t cut = slow.find("\r\n\r\n") + 4 + 10;
    std::string partial = slow.substr(0, cut);
    ASSERT_EQ(third->Write(partial.data(), partial.size(), 1000), platform::SocketResult::Ok);
    while (library->sleeps.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto refused = Connect(httpPort);
    ASSERT_TRUE(refused);
    HttpReply reply = ReadReply(*refused);
    EXPECT_EQ(reply.status, 503);
    EXPECT_EQ(reply.Header("retry-after"), "1");
    EXPECT_EQ(reply.body, "No more worker threads can be created, max 2 reached.");
    // The third's request goes on where it paused; its call runs after the
    // one in progress.
    std::string rest = slow.substr(cut);
    ASSERT_EQ(third->Write(rest.data(), rest.size(), 1000), platform::SocketResult::Ok);
    hold.reset();
    EXPECT_EQ(ReadReply(*newer).status, 200);
    EXPECT_EQ(ReadReply(*third).status, 200);
    EXPECT_TRUE(ClosedWithin(*refused, 3000));
    EXPECT_TRUE(log.contains("No more worker threads can be created, max 2 reached.")) << log.all();

    // Raw TCP: a connection idle after an answer gives its slot up as well.
    auto idleTcp = Connect(tcpPort);
    auto idleTcp2 = Connect(tcpPort);
    ASSERT_TRUE(idleTcp && idleTcp2);
    for (auto* tcp : {idleTcp.get(), idleTcp2.get()}) {
        std::string call = BinaryAddCall(3, 3);
        ASSERT_EQ(tcp->Write(call.data(), call.size(), 1000), platform::SocketResult::Ok);
        unsigned char block[512];
        ASSERT_EQ(tcp->ReadExact(block, sizeof block, 3000), platform::SocketResult::Ok);
        EXPECT_NE(block[8], 0) << "an answer, not a fault";
    }
    // Their workers mark them idle once the answers are out; a connection
    // that comes before that is refused (closed) and is made again. Which
    // worker marks its connection idle first is up to the scheduler (on a
    // busy machine the first may still be on its way there when the second
    // has answered), so the one that gives its slot up may be either; the
    // other stays open.
    std::unique_ptr<platform::TcpConnection> nextTcp;
    platform::TcpConnection* evicted = nullptr;
    for (int look = 0; look < 400 && !evicted; ++look) {
        if (!nextTcp) {
            nextTcp = Connect(tcpPort);
            ASSERT_TRUE(nextTcp);
        }
        for (auto* tcp : {idleTcp.get(), idleTcp2.get()}) {
            if (!evicted && ClosedWithin(*tcp, 25)) evicted = tcp;
        }
        if (!evicted && ClosedWithin(*nextTcp, 50)) nextTcp.reset();
    }
    ASSERT_TRUE(evicted);
    EXPECT_FALSE(ClosedWithin(*nextTcp, 300));
    EXPECT_FALSE(ClosedWithin(evicted == idleTcp.get() ? *idleTcp2 : *idleTcp, 50));
}

// A refused client that is slow to send its request (a busy machine can hold
// it back for seconds between connecting and sending) still reads its 503:
// the server ends its side at once and goes on reading instead of closing,
// so the late request meets no reset.
TEST_F(Server, ARefusedClientSlowToSendItsRequestStillGetsItsAnswer) {
    ProtocolOptions options;
    options.maxConnections = 1;
    options.headTimeout = 10000;
    server.reset();
    Start(options);
    auto busy = Connect(httpPort);
    ASSERT_TRUE(busy);
    std::optional<TestLibrary::SleepHold> hold(std::in_place, *library);
    std::string sleep = Post(SleepCall(0));
    ASSERT_EQ(busy->Write(sleep.data(), sleep.size(), 1000), platform::SocketResult::Ok);
    while (library->sleeps.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto late = Connect(httpPort);
    ASSERT_TRUE(late);
    // Past the time the refusal once lingered.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const std::string request = Post(EchoCall("late"));
    const std::string head = request.substr(0, 20), rest = request.substr(20);
    ASSERT_EQ(late->Write(head.data(), head.size(), 1000), platform::SocketResult::Ok);
    // A closed server side would answer the first part with a reset, and
    // the second write would fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(late->Write(rest.data(), rest.size(), 1000), platform::SocketResult::Ok);
    HttpReply reply = ReadReply(*late);
    EXPECT_EQ(reply.status, 503);
    EXPECT_EQ(reply.body, "No more worker threads can be created, max 1 reached.");
    hold.reset();
    EXPECT_EQ(ReadReply(*busy).status, 200);
}

// A head that trickles in is closed soon after its first second, long before
// its head time-out, and its slot serves the next client.
TEST_F(Server, AHeadSlowerThanTheMinimumRateIsClosed) {
    ProtocolOptions options;
    options.maxConnections = 1;
    options.headTimeout = 30000;
    server.reset();
    Start(options);
    auto slow = Connect(httpPort);
    ASSERT_TRUE(slow);
    const std::string head = "POST /RPC2 HTTP/1.1\r\n";
    bool closed = false;
    for (size_t i = 0; i < head.size() && !closed; ++i) {
        if (slow->Write(&head[i], 1, 1000) != platform::SocketResult::Ok) break;
        closed = ClosedWithin(*slow, 400);  // about two bytes a second
    }
    EXPECT_TRUE(closed || ClosedWithin(*slow, 3000));
    bool logged = false;
    for (const std::string& line : log.lines())
        logged = logged || line.find("request head arrives slower than 1024 bytes a second") != std::string::npos;
    EXPECT_TRUE(logged) << log.all();
    auto next = Connect(httpPort);
    ASSERT_TRUE(next);
    EXPECT_EQ(Exchange(*next, Post(EchoCall("next"))).status, 200);
}

// The slots under many clients, with Python's http.client on loopback: 16
// clients with a new connection per call (at once and after a 5 ms pause)
// get an answer or 503 every time, never a connection closed without one;
// while 8 clients of another address trickle their heads, a client gets 10
// answers of 10.
TEST_F(Server, SlotsUnderManyClientsAnswerEveryCallOr503) {
    const struct {
        int slots;
        const char* mode;
    } cases[] = {{8, "fresh"}, {8, "fresh-pause"}, {8, "trickle"}, {2, "fresh"}, {2, "fresh-pause"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " on " + std::to_string(c.slots) + " slots");
        const char* mode = c.mode;
        ProtocolOptions options;
        options.maxConnections = c.slots;
        options.maxConnectionsPerAddress = 0;  // the server's own bound: half the slots
        options.headTimeout = 10000;
        // Python's client sends the head and the body apart; on a busy
        // machine the body may follow seconds later.
        options.bodyTimeout = 10000;
        options.idleTimeout = 5000;
        server.reset();
        Start(options);
        int status = -1;
        std::vector<std::string> arguments = {std::to_string(httpPort), mode};
        // A longer run by hand: VELTRA_SLOT_CLIENT_SECONDS=20 makes each
        // client call for that long (ctest never sets it).
        if (const char* seconds = std::getenv("VELTRA_SLOT_CLIENT_SECONDS")) arguments.emplace_back(seconds);
        std::string out = Python("slot_clients.py", arguments, &status);
        std::printf("%s on %d slots: %s", mode, c.slots, out.c_str());  // the counts of the outcomes
        EXPECT_EQ(status, 0) << out << log.all();
        EXPECT_NE(out.find("PASS"), std::string::npos) << out;
    }
}

// A client that closes its idle keep-alive connections and at once opens a
// new one finds their slots free, though their workers may not yet have
// seen the close: with Python's http.client, hundreds of tries by one client
// and by clients of several addresses at once, the closed connections
// holding every slot one address may keep (and with several clients every
// slot of the server).
TEST_F(Server, SlotsOfConnectionsThePeerClosedGoToItsNextConnection) {
    const struct {
        int slots, perAddress, clients;
    } cases[] = {{2, 2, 1}, {4, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.clients) + " clients, " + std::to_string(c.perAddress) + " per address of " +
                     std::to_string(c.slots) + " slots");
        ProtocolOptions options;
        options.maxConnections = c.slots;
        options.maxConnectionsPerAddress = c.perAddress;
        options.headTimeout = 10000;
        options.bodyTimeout = 10000;
        options.idleTimeout = 10000;
        server.reset();
        Start(options);
        int status = -1;
        std::string out = Python("slot_clients.py", {std::to_string(httpPort), "reopen", "600", std::to_string(c.clients)}, &status);
        std::printf("%s", out.c_str());
        EXPECT_EQ(status, 0) << out;
        EXPECT_NE(out.find("PASS"), std::string::npos) << out;
    }
}

// A client that sends its request and ends its sending side gets its answer;
// while its call runs, the connection keeps its slot and counts for its
// address (one of two slots here), over HTTP and raw TCP; once answered, the
// server ends it and the address's next connection gets the slot at once.
TEST_F(Server, AHalfOpenConnectionKeepsItsSlotUntilItIsAnswered) {
    ProtocolOptions options;
    options.maxConnections = 2;
    options.maxConnectionsPerAddress = 1;
    options.headTimeout = 10000;
    options.idleTimeout = 10000;
    options.callTimeout = 10000;
    server.reset();
    Start(options);
    for (const bool http : {true, false}) {
        SCOPED_TRACE(http ? "HTTP" : "raw TCP");
        const int port = http ? httpPort : tcpPort;
        const int started = library->sleeps.load();
        std::optional<TestLibrary::SleepHold> hold(std::in_place, *library);
        auto halfOpen = Connect(port);
        ASSERT_TRUE(halfOpen);
        const std::string call = http ? Post(SleepCall(0)) : BinarySleepCall(0);
        ASSERT_EQ(halfOpen->Write(call.data(), call.size(), 1000), platform::SocketResult::Ok);
        halfOpen->ShutdownSend();
        while (library->sleeps.load() == started) std::this_thread::yield();
        auto other = Connect(port);
        ASSERT_TRUE(other);
        if (http) {
            HttpReply refused = ReadReply(*other);
            EXPECT_EQ(refused.status, 503);
            EXPECT_EQ(refused.body, "No more connections from 127.0.0.1 can be created, max 1 reached.");
        } else {
            EXPECT_TRUE(ClosedWithin(*other, 3000));
        }
        hold.reset();
        if (http) {
            HttpReply answer = ReadReply(*halfOpen);
            EXPECT_EQ(answer.status, 200);
            EXPECT_NE(answer.body.find("<int>0</int>"), std::string::npos) << answer.body;
        } else {
            unsigned char block[512];
            ASSERT_EQ(halfOpen->ReadExact(block, sizeof block, 5000), platform::SocketResult::Ok);
            EXPECT_NE(block[8], 0) << "an answer, not a fault";
        }
        auto next = Connect(port);
        ASSERT_TRUE(next);
        if (http) {
            EXPECT_EQ(Exchange(*next, Post(EchoCall("next"))).status, 200);
        } else {
            EXPECT_TRUE(AddAnswered(*next));
        }
        EXPECT_TRUE(ClosedWithin(*halfOpen, 3000));
    }
}

// A peer that goes while its answer is being written (it resets the
// connection with the answer half read) costs the server no signal and no
// slot: on the one slot, the next connection is served, twenty times over
// HTTP (a large file) and raw TCP (a large echo). The worker may still be
// in the write that meets the reset when the next connection comes (the
// system hands it the reset once that write returns): that one is refused
// and the client connects again.
TEST_F(Server, APeerGoneWhileItsAnswerIsWrittenLeavesItsSlotFree) {
    ProtocolOptions options;
    options.maxConnections = 1;
    options.headTimeout = 10000;
    options.bodyTimeout = 10000;
    options.idleTimeout = 10000;
    server.reset();
    Start(options);
    home.write("htdocs/large.bin", std::string(8 << 20, 'L'));
    const std::string text(2 << 20, 'e');
    for (const bool http : {true, false}) {
        SCOPED_TRACE(http ? "HTTP" : "raw TCP");
        const int port = http ? httpPort : tcpPort;
        const std::string request = http ? std::string("GET /large.bin HTTP/1.1\r\nHost: x\r\n\r\n") : BinaryEchoCall(text);
        // Whether a new connection is served (false when it is refused).
        auto served = [&] {
            auto next = Connect(port);
            if (!next) return false;
            return http ? Exchange(*next, Post(EchoCall("next"))).status == 200 : AddAnswered(*next);
        };
        int refused = 0;
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(round);
            {
                auto gone = Connect(port);
                ASSERT_TRUE(gone);
                ASSERT_EQ(gone->Write(request.data(), request.size(), 10000), platform::SocketResult::Ok);
                char part[4096];
                size_t got = 0;
                ASSERT_EQ(gone->Read(part, sizeof part, &got, 10000), platform::SocketResult::Ok);
                // More of the answer waits unread: the close resets.
                ASSERT_TRUE(Arrives(*gone));
            }
            int tries = 1;
            while (!served() && tries < 100) ++tries;
            EXPECT_LT(tries, 100) << log.all();
            refused += tries - 1;
        }
        std::printf("%s: %d connections refused in 20 rounds\n", http ? "HTTP" : "raw TCP", refused);
    }
}

// Ten thousand connections that come and go (silent, or with half a head),
// a call after every fifty, which is served at once, leave every slot free:
// afterwards both slots take calls in progress at once, and a third
// connection is refused as the server is full.
TEST_F(Server, TenThousandConnectionsThatComeAndGoLeaveNoSlotTaken) {
    ProtocolOptions options;
    options.maxConnections = 2;
    options.headTimeout = 10000;
    options.idleTimeout = 10000;
    options.callTimeout = 10000;
    server.reset();
    Start(options);
    const std::string half = Post(EchoCall("unread")).substr(0, 30);
    int served = 0;
    for (int cycle = 0; cycle < 10000; ++cycle) {
        SendAndReset(httpPort, cycle % 2 == 0 ? std::string() : half);
        if (cycle % 50 != 49) continue;
        auto probe = Connect(httpPort);
        ASSERT_TRUE(probe);
        const int status = Exchange(*probe, Post(EchoCall("probe"))).status;
        EXPECT_EQ(status, 200) << "after " << cycle + 1 << " connections";
        served += status == 200;
    }
    EXPECT_EQ(served, 200);
    std::optional<TestLibrary::SleepHold> hold(std::in_place, *library);
    const int started = library->sleeps.load();
    auto first = Connect(httpPort), second = Connect(httpPort);
    ASSERT_TRUE(first && second);
    const std::string sleep = Post(SleepCall(0));
    ASSERT_EQ(first->Write(sleep.data(), sleep.size(), 1000), platform::SocketResult::Ok);
    while (library->sleeps.load() == started) std::this_thread::yield();
    const std::string echo = Post(EchoCall("second"));
    ASSERT_EQ(second->Write(echo.data(), echo.size(), 1000), platform::SocketResult::Ok);
    // The second call waits for the first; both hold their slots.
    auto third = Connect(httpPort);
    ASSERT_TRUE(third);
    HttpReply refused = ReadReply(*third);
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(refused.body, "No more worker threads can be created, max 2 reached.");
    hold.reset();
    EXPECT_EQ(ReadReply(*first).status, 200);
    EXPECT_EQ(ReadReply(*second).status, 200);
}

TEST_F(Server, EightIdlePythonProxiesLeaveRoomForANinthClient) {
    ProtocolOptions options;
    options.maxConnections = 8;
    options.idleTimeout = 60000;
    server.reset();
    Start(options);
    int status = -1;
    std::string out = Python("python_client.py", {std::to_string(httpPort), "idle"}, &status);
    EXPECT_EQ(status, 0) << out << log.all();
    EXPECT_NE(out.find("PASS"), std::string::npos) << out;
}

// A call being answered when the server stops gets its answer before its
// connection ends (within the stop time-out): a script's last call, which
// ends the server, reads it.
TEST_F(Server, AStopLetsTheAnswerOfACallInProgressGoOut) {
    auto connection = Connect(httpPort);
    ASSERT_TRUE(connection);
    std::optional<TestLibrary::SleepHold> hold(std::in_place, *library);
    std::string request = Post(SleepCall(0));
    ASSERT_EQ(connection->Write(request.data(), request.size(), 1000), platform::SocketResult::Ok);
    while (library->sleeps.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The server's end gives the running call its bounded time (5 s), then
    // stops the protocols anyway: the listener first, then the workers.
    std::thread stop([&] { server.reset(); });
    for (;;) {
        auto probe = Connect(httpPort);
        if (!probe) break;
        probe.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    hold.reset();
    HttpReply reply = ReadReply(*connection);
    stop.join();
    EXPECT_EQ(reply.status, 200);
    EXPECT_NE(reply.body.find("<int>0</int>"), std::string::npos) << reply.body;
}

TEST_F(Server, StoppingEndsIdleAndBusyConnectionsInBoundedTime) {
    auto idle = Connect(httpPort);
    auto idleTcp = Connect(tcpPort);
    auto busy = Connect(httpPort);
    ASSERT_TRUE(idle && idleTcp && busy);
    std::string request = Post(SleepCall(300));
    ASSERT_EQ(busy->Write(request.data(), request.size(), 1000), platform::SocketResult::Ok);
    while (library->sleeps.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto started = std::chrono::steady_clock::now();
    server.reset();
    auto took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(took, std::chrono::seconds(4));
    EXPECT_TRUE(ClosedWithin(*idle, 1000));
    EXPECT_TRUE(ClosedWithin(*idleTcp, 1000));
}
