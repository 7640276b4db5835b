// The client against our server over tcp:// and http://, against Python's
// own server, against a server that answers late or never, and through the
// server's redirect.
#include "server/tests/server_test_support.h"

#include <cmath>

#include "xmlrpc/xrlClient.h"
#include "xmlrpc/xrlClientTCP.h"
#include "xmlrpc/xrlLoader.h"

using namespace server_test;

namespace {

// A call and its response for a method of the client's loader.
struct ClientCall {
    std::unique_ptr<xrlMethodCall> call;
    std::unique_ptr<xrlMethodResponse> response;
    // Builds the call from the loader's specification and the response from the call's own, so the
    // call has to exist first. An unknown method records a test failure and leaves both pointers
    // null, which is why tests check call before they fill it.
    ClientCall(xrlClient& client, const wchar_t* method) {
        xrlMethodCall* specification = client.GetLoader()->GetMethodCallSpecification(wxString(method));
        EXPECT_NE(specification, nullptr) << xrl_test::Utf8(method);
        if (!specification) return;
        call = std::make_unique<xrlMethodCall>(specification);
        response = std::make_unique<xrlMethodResponse>(call->GetMethodResponseSpecification());
    }
    // True means that an answer arrived, and that answer may still be a fault: test.fail gives
    // true with IsFault() set. A refusal or a time-out gives false, with its code in the response.
    bool Run(xrlClient& client) { return call && client.Invoke(call.get(), response.get()); }
};

// Each test starts with a live server of its own, reached through tcpPort and httpPort. Tests that
// need other options reset that server and call Start() again, and must read the ports after that.
class Client : public LiveServer {
protected:
    void SetUp() override { Start(); }

    std::unique_ptr<xrlClient> ClientOf(const std::string& uri) {
        auto client = std::make_unique<xrlClient>();
        // Generous: a megabyte over HTTP is slow under the thread sanitizer.
        client->SetTimeout(60.0);
        // A refused URI is recorded as a failure here, but the client is still returned, so the
        // test goes on to its own checks. Tests about time-outs set a shorter one afterwards.
        EXPECT_TRUE(client->SetRemoteURI(xrl_test::FromUtf8(uri))) << log.all();
        return client;
    }

    // The calls every server of these tests answers.
    void ExpectCallsWork(xrlClient& client, const std::string& what) {
        // The assertions in this helper end the helper, not the calling test. The argument what
        // goes into the messages, because the same checks run against several servers.
        ClientCall echo(client, L"test.echo");
        // The text has characters of two, three and four bytes in UTF-8, the last also being a
        // surrogate pair where wchar_t has 16 bits, and then characters that XML reserves.
        const wchar_t* text = L"grüße € \U0001F600 <&>";
        ASSERT_TRUE(echo.call && echo.call->SetString(text));
        ASSERT_TRUE(echo.Run(client)) << what << log.all();
        EXPECT_EQ(wxString(echo.response->GetStringPtr()), wxString(text)) << what;

        ClientCall add(client, L"test.add");
        ASSERT_TRUE(add.call);
        // An array of three integers goes out and one integer comes back: 4 + 5 + 6 = 15.
        for (int v : {4, 5, 6}) add.call->GetArrayPtr()->AddInteger(v);
        ASSERT_TRUE(add.Run(client)) << what;
        int sum = 0;
        EXPECT_TRUE(add.response->GetInteger(&sum));
        EXPECT_EQ(sum, 15) << what;

        ClientCall bytes(client, L"test.bytes");
        ASSERT_TRUE(bytes.call);
        std::string megabyte(1 << 20, '\0');
        // The low byte of i * 7 runs through all 256 values, since 7 and 256 share no factor;
        // index 37 gives 259, which is stored as 3. So the data holds zero bytes and bytes that
        // are not text.
        for (size_t i = 0; i < megabyte.size(); ++i) megabyte[i] = (char)(i * 7);
        xrlBinaryData data;
        data.SetData(megabyte.data(), megabyte.size());
        ASSERT_TRUE(bytes.call->SetBinaryData(data));
        ASSERT_TRUE(bytes.Run(client)) << what;
        int size = 0;
        EXPECT_TRUE(bytes.response->GetInteger(&size));
        // The server answers with the number of bytes it received, 1048576, so a cut or padded
        // transfer shows up without sending the data back.
        EXPECT_EQ(size, 1 << 20) << what;
    }
};

}  // namespace

TEST(ClientUri, SchemesPortsAndPaths) {
    xrl_test::LogCapture log;
    // One row is one URI and what must come of it. The fallback protocol matters for a URI without
    // a scheme; a null host means that the host is not compared. In refused rows the protocol,
    // port and path are fillers, since the loop leaves before it reads them.
    struct Case {
        const wchar_t* uri;
        XMLRPC_PROTOCOL fallback;
        bool accepted;
        int protocol;
        uint16_t port;
        const wchar_t* path;
        const char* host = nullptr;
    };
    const Case cases[] = {
        {L"tcp://localhost", XMLRPC_PROTOCOL_TCP, true, 1, 1502, L""},
        {L"http://localhost", XMLRPC_PROTOCOL_TCP, true, 2, 1580, L""},
        {L"HTTP://localhost:8080/RPC2", XMLRPC_PROTOCOL_TCP, true, 2, 8080, L"/RPC2"},
        {L"http://localhost/a/b?x=1#top", XMLRPC_PROTOCOL_TCP, true, 2, 1580, L"/a/b#top?x=1"},
        {L"localhost:7000", XMLRPC_PROTOCOL_HTTP, true, 2, 7000, L""},
        {L"localhost", XMLRPC_PROTOCOL_TCP, true, 1, 1502, L""},
        {L"ftp://localhost", XMLRPC_PROTOCOL_TCP, false, 0, 0, L""},
        {L"http://", XMLRPC_PROTOCOL_TCP, false, 0, 0, L""},
        // Ports that do not exist are refused, never cut to 16 bits.
        {L"http://localhost:70000/RPC2", XMLRPC_PROTOCOL_TCP, false, 0, 0, L""},
        {L"tcp://localhost:0", XMLRPC_PROTOCOL_TCP, false, 0, 0, L""},
        {L"tcp://localhost:65535", XMLRPC_PROTOCOL_TCP, true, 1, 65535, L""},
        // IPv6 literals: the address in brackets is the host (a zone's "%25"
        // is its "%"); brackets left open or around no IPv6 address are
        // refused.
        {L"http://[::1]:8080/RPC2", XMLRPC_PROTOCOL_TCP, true, 2, 8080, L"/RPC2", "::1"},
        {L"[::1]:7000", XMLRPC_PROTOCOL_HTTP, true, 2, 7000, L"", "::1"},
        {L"http://[::ffff:127.0.0.1]/x", XMLRPC_PROTOCOL_TCP, true, 2, 1580, L"/x", "::ffff:127.0.0.1"},
        {L"tcp://[fe80::1%25eth0]:5", XMLRPC_PROTOCOL_TCP, true, 1, 5, L"", "fe80::1%eth0"},
        {L"http://[::1/RPC2", XMLRPC_PROTOCOL_TCP, false, 0, 0, L""},
        {L"http://[]:80/", XMLRPC_PROTOCOL_TCP, false, 0, 0, L""},
        {L"http://[v1.x]:80/", XMLRPC_PROTOCOL_TCP, false, 0, 0, L""},
        {L"http://[fe80::1%25]:80/", XMLRPC_PROTOCOL_TCP, false, 0, 0, L""},
        {L"http://[::1]:70000/", XMLRPC_PROTOCOL_TCP, false, 0, 0, L""},
    };
    for (const Case& c : cases) {
        // A new client for each row, so that no address or transport carries over from the row
        // before.
        xrlClient client;
        client.SetDefaultProtocol(c.fallback);
        EXPECT_EQ(client.SetRemoteURI(c.uri), c.accepted) << xrl_test::Utf8(c.uri);
        if (!c.accepted) continue;
        EXPECT_TRUE(client.IsOk());
        // The port, path and host belong to the socket transport, not to the client, so the test
        // looks at the transport behind it.
        auto* tcp = dynamic_cast<const xrlClientTCP*>(client.GetTransport());
        ASSERT_NE(tcp, nullptr);
        EXPECT_EQ(tcp->GetProtocol(), c.protocol) << xrl_test::Utf8(c.uri);
        EXPECT_EQ(tcp->GetPort(), c.port) << xrl_test::Utf8(c.uri);
        EXPECT_EQ(tcp->GetPath(), wxString(c.path)) << xrl_test::Utf8(c.uri);
        if (c.host) {
            EXPECT_EQ(tcp->GetHost(), c.host) << xrl_test::Utf8(c.uri);
        }
        // The same text again, in any letter case, changes nothing.
        const xrlClientBase* before = client.GetTransport();
        EXPECT_TRUE(client.SetRemoteURI(c.uri));
        EXPECT_EQ(client.GetTransport(), before);
        EXPECT_TRUE(client.SetRemoteURI(wxString(c.uri).Upper()));
        EXPECT_EQ(client.GetTransport(), before) << xrl_test::Utf8(c.uri);
        // After the upper-case text was accepted, the client still reports the spelling it was
        // given first.
        EXPECT_EQ(client.GetRemoteURI(), wxString(c.uri));
    }
}

TEST_F(Client, CallsOurServerOverTcpAndHttp) {
    for (const std::string& uri :
         {"tcp://127.0.0.1:" + std::to_string(tcpPort), "http://127.0.0.1:" + std::to_string(httpPort) + "/RPC2"}) {
        auto client = ClientOf(uri);
        // The method descriptions come from the server itself here, so this is already a first
        // exchange over the transport under test.
        ASSERT_TRUE(client->LoadSpecificationFromServer(L"test")) << uri << log.all();
        ExpectCallsWork(*client, uri);

        ClientCall methods(*client, L"system.listMethods");
        ASSERT_TRUE(methods.Run(*client)) << uri;
        ASSERT_NE(methods.response->GetArrayPtr(), nullptr);
        // A lower bound, so that methods added to the server later do not break the test.
        EXPECT_GE(methods.response->GetArrayPtr()->GetSize(), 14) << uri;

        ClientCall fail(*client, L"test.fail");
        ASSERT_TRUE(fail.call && fail.call->SetString(L"x"));
        // A fault raised by the method is a complete answer: the call succeeds, and the code 7 and
        // the text come from the server. Compare the refused call further down, which fails.
        EXPECT_TRUE(fail.Run(*client)) << uri;
        EXPECT_TRUE(fail.response->IsFault());
        EXPECT_EQ(fail.response->GetFaultCode(), 7) << uri;
        EXPECT_EQ(fail.response->GetFaultString(), L"failed on purpose") << uri;
    }
}

// Also a server that answers in ISO-8859-1 (its letters beyond ASCII as
// single bytes, the others as character references).
TEST_F(Client, CallsPythonsServer) {
    for (const std::string encoding : {"", "latin1"}) {
        child_test::Child python({XMLRPC_PYTHON, testing_support::TestDataFile(__FILE__, "python_server.py"), encoding});
        // The child's first line is its port. atoi() gives 0 for a line that is no number, so the
        // check below also catches a server that did not start properly.
        int port = std::atoi(python.ReadLine(20000).c_str());
        ASSERT_GT(port, 0);
        auto client = ClientOf("http://127.0.0.1:" + std::to_string(port) + "/RPC2");
        // The descriptions are read from a file, so this server need not supply them.
        ASSERT_TRUE(client->GetLoader()->LoadSpecificationFromFile(xrl_test::FromUtf8(DataFile("server.xrl"))));
        // Python's server closes the connection after each reply; every call
        // gets a connection of its own.
        ExpectCallsWork(*client, "python " + encoding);
        // The second round begins with the connection the server closed after the last reply of
        // the first, so the client has to notice that and connect again.
        ExpectCallsWork(*client, "python again " + encoding);
        python.CloseInput();
    }
}

// A server on ::1, named by its IPv6 literal.
TEST_F(Client, CallsPythonsServerOnAnIPv6Literal) {
    child_test::Child python({XMLRPC_PYTHON, testing_support::TestDataFile(__FILE__, "python_server.py"), "ipv6"});
    const int port = std::atoi(python.ReadLine(20000).c_str());
    // In this test a port of 0 means skipped, not failed, because a machine may have no IPv6
    // loopback.
    if (port == 0) GTEST_SKIP() << "no IPv6 loopback on this machine";
    // The brackets keep the colons of the address apart from the one before the port.
    auto client = ClientOf("http://[::1]:" + std::to_string(port) + "/RPC2");
    ASSERT_TRUE(client->GetLoader()->LoadSpecificationFromFile(xrl_test::FromUtf8(DataFile("server.xrl"))));
    ExpectCallsWork(*client, "python on ::1");
    python.CloseInput();
}

// A refusal without a page (Python's server answers a dispatch that breaks
// with status 500 and an empty body) names the status.
TEST_F(Client, ARefusalWithoutAPageNamesItsStatus) {
    child_test::Child python({XMLRPC_PYTHON, testing_support::TestDataFile(__FILE__, "python_server.py")});
    const int port = std::atoi(python.ReadLine(20000).c_str());
    ASSERT_GT(port, 0);
    auto client = ClientOf("http://127.0.0.1:" + std::to_string(port) + "/RPC2");
    ASSERT_TRUE(client->GetLoader()->LoadSpecificationFromFile(xrl_test::FromUtf8(DataFile("server.xrl"))));
    ClientCall fail(*client, L"test.fail");
    ASSERT_TRUE(fail.call && fail.call->SetString(L"x"));
    // Unlike a fault sent by our server with a normal reply, the status 500 makes the call itself
    // fail. The response then carries -42, and the log names the status.
    EXPECT_FALSE(fail.Run(*client));
    EXPECT_EQ(fail.response->GetFaultCode(), -42);
    EXPECT_TRUE(log.contains("xrlClientTCP::InvokeHTTP() the server refused the call: 500 Internal Server Error"))
        << log.all();
    // The server goes on serving.
    ExpectCallsWork(*client, "python after the refusal");
    python.CloseInput();
}

TEST_F(Client, TimeOutDropsTheLateReplyAndTheNextCallSucceeds) {
    // A server that answers its first connection only after the client has
    // given up, and every later one at once.
    platform::TcpListener silent;
    // Port 0 lets the system choose a free port, which Port() reports further down.
    ASSERT_TRUE(silent.Listen(platform::TcpListener::Scope::Loopback, 0));
    // This local thread hides the fixture's server of the same name, while tcpPort still belongs
    // to the fixture. It borrows the listener by reference, so the listener must live until the
    // join.
    std::thread server([&] {
        // Two rounds, one connection each: the client gives up the first connection with its
        // time-out, so the second call arrives on a new one.
        for (int n = 0; n < 2; ++n) {
            auto connection = silent.Accept(10000);
            if (!connection) return;
            char buffer[65536];
            size_t got = 0;
            std::string request;
            // A request may arrive in several pieces, so reading goes on until the closing tag has
            // been seen.
            while (request.find("</methodCall>") == std::string::npos &&
                   connection->Read(buffer, sizeof buffer, &got, 5000) == platform::SocketResult::Ok) {
                request.append(buffer, got);
            }
            // The client waits 300 ms, so this answer comes about 500 ms after it has given up.
            if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(800));
            std::string body = "<?xml version=\"1.0\"?><methodResponse><params><param><value><string>" +
                               std::string(n == 0 ? "late" : "prompt") + "</string></value></param></params>"
                               "</methodResponse>";
            // The length tells the client where the body ends while the connection stays open.
            std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
            connection->Write(reply.data(), reply.size(), 1000);
            // Holds the connection open a little longer, so that the client can read the reply
            // before the close.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    auto client = ClientOf("http://127.0.0.1:" + std::to_string(silent.Port()) + "/");
    ASSERT_TRUE(client->GetLoader()->LoadSpecificationFromFile(xrl_test::FromUtf8(DataFile("server.xrl"))));
    client->SetTimeout(0.3);
    ClientCall first(*client, L"test.echo");
    ASSERT_TRUE(first.call->SetString(L"one"));
    auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(first.Run(*client));
    // The bound is far above 0.3 seconds but far below the 60 seconds set by ClientOf(), so it
    // shows that the shorter time-out was in force.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    // A time-out has its own code, -11, apart from the -42 of a refused call.
    EXPECT_EQ(first.response->GetFaultCode(), -11);
    // Whichever side saw the time-out first, the client is ready again.
    EXPECT_TRUE(client->IsOk());
    // The second call has to wait until the server is done with the first connection, about 800 +
    // 200 ms after that one began. Five seconds leave room for this; 0.3 would not.
    client->SetTimeout(5.0);
    ClientCall second(*client, L"test.echo");
    ASSERT_TRUE(second.call->SetString(L"two"));
    EXPECT_TRUE(second.Run(*client)) << log.all();
    EXPECT_EQ(wxString(second.response->GetStringPtr()), L"prompt");
    // The late reply of the first call reached neither response.
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    EXPECT_EQ(first.response->GetFaultCode(), -11);
    EXPECT_EQ(wxString(second.response->GetStringPtr()), L"prompt");
    first.response.reset();
    // A std::thread that is still joinable when it is destroyed ends the program, so the join is
    // required.
    server.join();
    // And it takes another server after the time-out.
    ASSERT_TRUE(client->SetRemoteURI(xrl_test::FromUtf8("tcp://127.0.0.1:" + std::to_string(tcpPort)))) << log.all();
    ClientCall third(*client, L"test.echo");
    ASSERT_TRUE(third.call->SetString(L"three"));
    EXPECT_TRUE(third.Run(*client)) << log.all();
    EXPECT_EQ(wxString(third.response->GetStringPtr()), L"three");
}

TEST_F(Client, ServerPassesCallsOnToListedServersOnly) {
    // A second server whose library counts its calls.
    testing_support::TempDir otherHome;
    xrlStruct http = ProtocolPart(ProtocolOptions()), tcp, serial, protocols, settings;
    // The second server needs HTTP alone; with its other protocols switched off it does not
    // compete with the first server for them.
    tcp.SetBoolean(L"enabled", false);
    serial.SetBoolean(L"enabled", false);
    protocols.SetStruct(L"http", http);
    protocols.SetStruct(L"tcp", tcp);
    protocols.SetStruct(L"serial", serial);
    settings.SetStruct(L"protocols", protocols);
    xrlServer other(&settings);
    // The pointer is kept so that the test can read the counter of this library and tell which of
    // the two servers ran the call.
    auto* otherLibrary = new TestLibrary();
    ASSERT_GT(other.AddLibrary(new xrlSpecification(xrl_test::FromUtf8(DataFile("server.xrl"))), otherLibrary, true), 0);
    std::string target = "http://127.0.0.1:" + std::to_string(other.GetListeningPort(XRL_PROTOCOL_HTTP)) + "/RPC2";

    ProtocolOptions options;
    // The list is given when the server starts, so the server from SetUp() is taken down and
    // started again with it.
    options.redirectTargets = {platform::Utf8ToWide(target)};
    server.reset();
    Start(options);
    auto connection = Connect(httpPort);
    ASSERT_TRUE(connection);
    std::string sleep = "<methodCall><methodName>test.sleep</methodName><params><param><value><int>1</int></value>"
                        "</param></params></methodCall>";
    // The request is written by hand, because the target travels in the query of the request line.
    HttpReply passed = Exchange(*connection, "POST /RPC2?redirect=" + target + " HTTP/1.1\r\nContent-Length: " +
                                                 std::to_string(sleep.size()) + "\r\n\r\n" + sleep);
    EXPECT_EQ(passed.status, 200);
    EXPECT_NE(passed.body.find("<int>1</int>"), std::string::npos) << passed.body << log.all();
    // One sleep in the other library and none in our own: the call was passed on, not run here as
    // well.
    EXPECT_EQ(otherLibrary->sleeps.load(), 1);
    EXPECT_EQ(library->sleeps.load(), 0);
    // This target is not in the list. The answer is a fault with code -20 on the same connection,
    // and the count of the other server stays at 1, so nothing was passed on.
    HttpReply refused = Exchange(*connection, "POST /RPC2?redirect=http://127.0.0.1:1/ HTTP/1.1\r\nContent-Length: " +
                                                  std::to_string(sleep.size()) + "\r\n\r\n" + sleep);
    EXPECT_NE(refused.body.find("<int>-20</int>"), std::string::npos) << refused.body;
    EXPECT_EQ(otherLibrary->sleeps.load(), 1);
}

TEST_F(Client, KeptConnectionClosedByTheServerIsReplacedBeforeSending) {
    ProtocolOptions options;
    // Shorter than the pause of 500 ms below, so the server has closed the connection by the time
    // of the next call.
    options.idleTimeout = 200;
    server.reset();
    Start(options);
    auto client = ClientOf("http://127.0.0.1:" + std::to_string(httpPort) + "/RPC2");
    // This exchange is also what leaves the client with a kept connection; without it there would
    // be nothing to replace.
    ASSERT_TRUE(client->LoadSpecificationFromServer(L"test")) << log.all();
    // The server closes the idle connection; the next call goes out on a new one.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ClientCall echo(*client, L"test.echo");
    ASSERT_TRUE(echo.call->SetString(L"after idle"));
    // In Fresh() the read without waiting no longer reports Timeout, so the kept connection is
    // dropped and a new one made before the call is written.
    EXPECT_TRUE(echo.Run(*client)) << log.all();
    EXPECT_EQ(wxString(echo.response->GetStringPtr()), L"after idle");
}

// An empty array names no element type of its own: it is the declared
// array, whichever server sent it and however it came.
TEST_F(Client, EmptyArraysAnswerAsTheirDeclaredType) {
    child_test::Child python({XMLRPC_PYTHON, testing_support::TestDataFile(__FILE__, "python_server.py")});
    int pythonPort = std::atoi(python.ReadLine(20000).c_str());
    ASSERT_GT(pythonPort, 0);
    // The same checks over both transports of our server and against Python's, since each may
    // write an empty array in its own way.
    for (const std::string& uri :
         {"tcp://127.0.0.1:" + std::to_string(tcpPort), "http://127.0.0.1:" + std::to_string(httpPort) + "/RPC2",
          "http://127.0.0.1:" + std::to_string(pythonPort) + "/RPC2"}) {
        auto client = ClientOf(uri);
        ASSERT_TRUE(client->GetLoader()->LoadSpecificationFromFile(xrl_test::FromUtf8(DataFile("server.xrl"))));
        ClientCall none(*client, L"test.doubles");
        // The array exists but nothing is added to it, so the call itself also carries an empty
        // array.
        ASSERT_TRUE(none.call && none.call->GetArrayPtr());
        ASSERT_TRUE(none.Run(*client)) << uri << log.all();
        EXPECT_FALSE(none.response->IsFault()) << uri;
        // The answer must be an array of size 0, not a missing value, so that callers can loop
        // over it without a special case.
        ASSERT_NE(none.response->GetArrayPtr(), nullptr) << uri;
        EXPECT_EQ(none.response->GetArrayPtr()->GetSize(), 0) << uri;
        // The response stays usable for the next answer with elements.
        ClientCall some(*client, L"test.doubles");
        ASSERT_TRUE(some.call && some.call->GetArrayPtr()->AddDouble(2.5));
        ASSERT_TRUE(some.Run(*client)) << uri << log.all();
        double first = 0;
        ASSERT_NE(some.response->GetArrayPtr(), nullptr);
        EXPECT_TRUE(some.response->GetArrayPtr()->GetDouble(0, &first)) << uri;
        EXPECT_EQ(first, 2.5) << uri;
    }
    // Empty arrays inside the structs of an array (rows without words).
    auto client = ClientOf("http://127.0.0.1:" + std::to_string(pythonPort) + "/RPC2");
    // Another specification file replaces server.xrl here, because the rows need a description of
    // the structs and of the arrays inside them.
    ASSERT_TRUE(client->GetLoader()->LoadSpecificationFromFile(xrl_test::FromUtf8(testing_support::TestDataFile(__FILE__, "rows.xrl")))) << log.all();
    ClientCall rows(*client, L"rows.list");
    ASSERT_TRUE(rows.call && rows.call->SetInteger(3));
    ASSERT_TRUE(rows.Run(*client)) << log.all();
    EXPECT_FALSE(rows.response->IsFault()) << rows.response->GetFaultString();
    xrlArray* list = rows.response->GetArrayPtr();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        xrlStruct* row = list->GetStructPtr(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(wxString(row->GetStringPtr(wxString(L"name"))), wxString::Format(L"row%d", i));
        xrlArray* words = row->GetArrayPtr(wxString(L"words"));
        ASSERT_NE(words, nullptr);
        // Rows 0, 1 and 2 have 0, 1 and 0 words, so an empty array comes both before and after one
        // with an element.
        EXPECT_EQ(words->GetSize(), i % 2) << i;
    }
    python.CloseInput();
}

TEST_F(Client, BadRequestPageIsAFaultNotAResponse) {
    platform::TcpListener refusing;
    ASSERT_TRUE(refusing.Listen(platform::TcpListener::Scope::Loopback, 0));
    std::thread peer([&] {
        auto connection = refusing.Accept(10000);
        if (!connection) return;
        char buffer[4096];
        size_t got = 0;
        // One read is enough: the peer refuses whatever arrives and does not look at the request.
        connection->Read(buffer, sizeof buffer, &got, 5000);
        std::string page = "<html><body>refused here</body></html>";
        std::string reply = "HTTP/1.1 400 Bad Request\r\nContent-Type: text/html\r\nContent-Length: " +
                            std::to_string(page.size()) + "\r\n\r\n" + page;
        connection->Write(reply.data(), reply.size(), 1000);
        // Keeps the connection open for a moment, so that the page is read before the close.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
    auto client = ClientOf("http://127.0.0.1:" + std::to_string(refusing.Port()) + "/");
    ASSERT_TRUE(client->GetLoader()->LoadSpecificationFromFile(xrl_test::FromUtf8(DataFile("server.xrl"))));
    ClientCall echo(*client, L"test.echo");
    ASSERT_TRUE(echo.call->SetString(L"x"));
    EXPECT_FALSE(echo.Run(*client));
    // The HTML page is not parsed as a response. The status makes the call fail with -42, and the
    // text of the page appears in the log instead.
    EXPECT_EQ(echo.response->GetFaultCode(), -42);
    EXPECT_NE(log.all().find("refused here"), std::string::npos) << log.all();
    peer.join();
}

// A time-out that is infinite, no number or longer than a wait can count
// (the milliseconds of 2^32 ms + 1 ms would wrap to 1 ms) waits without
// limit: every call is answered, none fails at once as timed out.
TEST_F(Client, ATimeOutBeyondWhatAWaitCountsWaitsWithoutLimit) {
    // The name appears in failure messages through SCOPED_TRACE, because values such as infinity
    // or no number say little there.
    struct Case {
        const char* name;
        double seconds;
    };
    const Case cases[] = {{"infinite", HUGE_VAL},
                          {"minus infinite", -HUGE_VAL},
                          {"no number", std::nan("")},
                          {"2^32 ms and 1 ms", 4294967.297},
                          {"1e300 s", 1e300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = ClientOf("tcp://127.0.0.1:" + std::to_string(tcpPort));
        ASSERT_TRUE(client->GetLoader()->LoadSpecificationFromFile(xrl_test::FromUtf8(DataFile("server.xrl"))));
        client->SetTimeout(c.seconds);
        // ClientOf() has set 60 seconds before, so reading 0.0 shows that the odd value replaced
        // that limit and was not merely ignored.
        EXPECT_EQ(client->GetTimeout(), 0.0);
        ClientCall echo(*client, L"test.echo");
        ASSERT_TRUE(echo.call && echo.call->SetString(L"late enough"));
        // The real call matters as much as the stored value: a limit that had shrunk to nearly
        // nothing would show here as a time-out.
        EXPECT_TRUE(echo.Run(*client)) << echo.response->GetFaultCode() << log.all();
        EXPECT_EQ(wxString(echo.response->GetStringPtr()), L"late enough");
    }
}
