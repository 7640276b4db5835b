// The client set of the library (xmlrpc_client) in a program that links it
// alone: its archive holds nothing of the server, the serial line or the
// configuration files; its client calls our server (the full library, in a
// child program) over tcp:// and http:// and Python's server over http://,
// refuses serial:// and answers its own version.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/sockets.h"
#include "platform/text.h"
#include "testing/ChildProcess.h"
#include "testing/TestData.h"
#include "values/tests/xrl_test_support.h"
#include "xmlrpc/xrlClient.h"
#include "xmlrpc/xrlLibrary.h"
#include "xmlrpc/xrlLoader.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlSpecification.h"
#include "xmlrpc/xrlSystem.h"

namespace {

// __FILE__ is expanded here, so the helper receives the path of this test; written inside the
// helper it would name the helper's own file.
std::string ClientSetData(const std::string& relative) { return testing_support::TestDataFile(__FILE__, relative); }

// The child server gets this file as its argument and the clients load the same one, so both sides
// describe test.echo identically.
const std::string kServerSpecification = "../../../server/tests/data/server.xrl";

// Texts beyond ASCII, which cross as their UTF-8 bytes both ways.
const wchar_t kWideText[] = L"caf\u00e9 gr\u00fc\u00dfe \u20ac \U0001F600 <&>";

// One call of the client's loader: its response, or null when the call was
// not sent; `sent` tells whether Invoke answered true.
struct ClientSetCall {
    // Declared before the response, which is built from this call's response specification, so the
    // call is destroyed after it.
    std::unique_ptr<xrlMethodCall> call;
    std::unique_ptr<xrlMethodResponse> response;
    bool sent = false;
    // Each step ends early on failure. An unknown method leaves call and response null; a refused
    // text leaves both set with `sent` false. Tests therefore check `call` before they dereference
    // `response`. A null text sends the call without setting a parameter.
    ClientSetCall(xrlClient& client, const wchar_t* method, const wchar_t* text) {
        xrlMethodCall* specification = client.GetLoader()->GetMethodCallSpecification(wxString(method));
        if (!specification) return;
        call = std::make_unique<xrlMethodCall>(specification);
        response = std::make_unique<xrlMethodResponse>(call->GetMethodResponseSpecification());
        if (text && !call->SetString(text)) return;
        sent = client.Invoke(call.get(), response.get());
    }
    // A missing response and a response without a string both give "(none)", so a comparison fails
    // with readable text instead of building a std::string from null.
    std::string Text() const {
        const wchar_t* text = response ? response->GetStringPtr() : nullptr;
        return text ? platform::WideToUtf8(text) : std::string("(none)");
    }
};

class ClientSet : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so tests can rely on all three ports.
    // The server prints tcp first, then http: "50123 50124" fills both and sscanf gives 2, while
    // an empty line gives EOF. An empty line from Python becomes 0 through atoi, which the last
    // check refuses.
    void SetUp() override {
        ASSERT_TRUE(server.started());
        std::string ports = server.ReadLine(30000);
        ASSERT_EQ(std::sscanf(ports.c_str(), "%d %d", &tcpPort, &httpPort), 2) << ports;
        ASSERT_TRUE(python.started());
        pythonPort = std::atoi(python.ReadLine(30000).c_str());
        ASSERT_GT(pythonPort, 0);
    }

    // Both children start while the fixture is constructed, before SetUp, and every TEST_F gets a
    // new pair.
    child_test::Child server{{XMLRPC_TEST_SERVER, ClientSetData(kServerSpecification)}};
    child_test::Child python{{XMLRPC_PYTHON, ClientSetData("../../../client/tests/data/python_server.py")}};
    int tcpPort = 0, httpPort = 0, pythonPort = 0;
    xrl_test::LogCapture log;
};

}  // namespace

// nm also lists undefined symbols, so a mere reference to an absent class fails the test, not only
// its definition. -C demangles the names, which the searches for "Class::Method" need.
TEST(ClientSetArchive, HoldsNoServerSerialOrConfigurationSymbol) {
    auto [status, symbols] = child_test::Run({XMLRPC_NM, "-C", XMLRPC_CLIENT_ARCHIVE});
    ASSERT_EQ(status, 0) << symbols;
    // What the set carries.
    for (const char* carried : {"xrlClient::Invoke", "xrlClientTCP::InvokeHTTP", "XmlRpcHTTP::Load",
                                "xrlLoader::LoadLibraries", "xrlSystem::VersionText"}) {
        // These hits also show that the listing has real content; an empty one would pass all the
        // absence checks below.
        EXPECT_NE(symbols.find(carried), std::string::npos) << carried;
    }
    for (const char* absent : {"xrlServer", "SocketServerThread", "xrlServerSerial", "xrlClientSerial",
                               "SerialBufferInputStream", "wxSerialPort", "xrlConfiguration", "xrlSettings"}) {
        EXPECT_EQ(symbols.find(absent), std::string::npos) << absent;
    }
}

TEST_F(ClientSet, CallsAndUrisGiveTheirResults) {
    xrlClient client;
    client.SetTimeout(60.0);
    ASSERT_TRUE(client.GetLoader()->LoadSpecificationFromFile(xrl_test::FromUtf8(ClientSetData(kServerSpecification))))
        << log.all();
    const std::string tcp = std::to_string(tcpPort), http = std::to_string(httpPort),
                      py = std::to_string(pythonPort);
    const std::string refused = "SetRemoteURI: serial:// is not enabled in this build.";
    struct Case {
        std::string uri;
        XMLRPC_PROTOCOL fallback;
        bool accepted;  // else refused as a serial line
    };
    // In order on one client: a refused URI leaves it without a transport
    // until the next one that works.
    const Case cases[] = {
        {"tcp://127.0.0.1:" + tcp, XMLRPC_PROTOCOL_TCP, true},
        {"http://127.0.0.1:" + http + "/RPC2", XMLRPC_PROTOCOL_TCP, true},
        {"serial://COM1", XMLRPC_PROTOCOL_TCP, false},
        {"tcp://127.0.0.1:" + tcp, XMLRPC_PROTOCOL_TCP, true},
        {"SERIAL://COM3", XMLRPC_PROTOCOL_TCP, false},
        {"http://127.0.0.1:" + py + "/RPC2", XMLRPC_PROTOCOL_TCP, true},
        {"COM1", XMLRPC_PROTOCOL_SERIAL, false},
        {"127.0.0.1:" + tcp, XMLRPC_PROTOCOL_TCP, true},
    };
    for (const Case& c : cases) {
        log.clear();
        // Must precede SetRemoteURI, which consults the default when the URI has no scheme.
        client.SetDefaultProtocol(c.fallback);
        EXPECT_EQ(client.SetRemoteURI(xrl_test::FromUtf8(c.uri)), c.accepted) << c.uri << log.all();
        ClientSetCall echo(client, L"test.echo", kWideText);
        // The specification comes from the loader, not the transport, so the call exists even
        // after a refused URI. This also guards the uses of echo.response below.
        ASSERT_TRUE(echo.call) << c.uri;
        if (c.accepted) {
            EXPECT_TRUE(client.IsOk()) << c.uri;
            EXPECT_EQ(client.GetRemoteURI(), xrl_test::FromUtf8(c.uri));
            EXPECT_TRUE(echo.sent) << c.uri << log.all();
            EXPECT_FALSE(echo.response->IsFault()) << c.uri << log.all();
            EXPECT_EQ(echo.Text(), platform::WideToUtf8(kWideText)) << c.uri;
            continue;
        }
        EXPECT_TRUE(log.contains(XRL_LOG_ERROR, refused)) << c.uri << log.all();
        if (c.fallback == XMLRPC_PROTOCOL_SERIAL) {
            EXPECT_TRUE(log.contains(300, "xrlClient::SetRemoteURI no protocol (scheme) set, default to serial protocol."))
                << log.all();
        }
        // A refusal also drops the previous URI: the first refused case follows a working http
        // one, yet nothing of it remains.
        EXPECT_EQ(client.GetRemoteURI(), wxString()) << c.uri;
        EXPECT_EQ(client.GetTransport(), nullptr) << c.uri;
        EXPECT_FALSE(client.IsOk()) << c.uri;
        EXPECT_FALSE(client.IsConnected()) << c.uri;
        EXPECT_FALSE(client.Connect(-1, -1)) << c.uri;
        EXPECT_FALSE(echo.sent) << c.uri;
        // The call never left, so this fault code is set on the client's side.
        EXPECT_EQ(echo.response->GetFaultCode(), -10) << c.uri;
    }
}

TEST_F(ClientSet, AnswersItsOwnVersionWhileTheFullLibraryAnswersItsOwn) {
    // The set's own system library, as a client's loader would serve it.
    xrlLoader loader;
    auto* system = new xrlSystem();
    system->SetLoaderPtr(&loader);
    ASSERT_EQ(loader.AddLibrary(xrlSystem::CreateSpecification(), system, true), 7) << log.all();
    xrlMethod* method = loader.GetMethod(wxString(L"system.getVersionString"));
    ASSERT_NE(method, nullptr);
    xrlMethodCall call(loader.GetMethodCallSpecification(wxString(L"system.getVersionString")));
    xrlMethodResponse* response = method->CreateMethodResponse();
    ASSERT_TRUE(method->Invoke(&call, response));
    EXPECT_EQ(wxString(response->GetStringPtr()), L"1.3.1000.1371");
    // The string pointer above belongs to the response, so it is read before the response is
    // handed back.
    method->ClearMethodResponse(response);

    // Our server, the full library, over tcp and http.
    for (const std::string& uri :
         {"tcp://127.0.0.1:" + std::to_string(tcpPort), "http://127.0.0.1:" + std::to_string(httpPort) + "/RPC2"}) {
        xrlClient client;
        ASSERT_TRUE(client.SetRemoteURI(xrl_test::FromUtf8(uri)));
        // No specification file is loaded into this client; its loader already knows the system
        // method.
        ClientSetCall version(client, L"system.getVersionString", nullptr);
        ASSERT_TRUE(version.sent) << uri << log.all();
        EXPECT_EQ(version.Text(), "1.3.0.1399") << uri;
    }
}

TEST(ClientSetWire, TextsLeaveAndArriveAsTheirUtf8Bytes) {
    xrl_test::LogCapture log;
    xrlClient client;
    ASSERT_TRUE(client.GetLoader()->LoadSpecificationFromFile(xrl_test::FromUtf8(ClientSetData(kServerSpecification))));
    platform::TcpListener peer;
    ASSERT_TRUE(peer.Listen(platform::TcpListener::Scope::Loopback, 0));
    ASSERT_TRUE(client.SetRemoteURI(xrl_test::FromUtf8("http://127.0.0.1:" + std::to_string(peer.Port()) + "/")));
    std::string request;
    // Invoke waits for the reply on the test's thread, so the peer has to answer from another one.
    std::thread answer([&] {
        auto connection = peer.Accept(20000);
        if (!connection) return;
        char buffer[4096];
        size_t got = 0;
        // TCP may deliver the request in pieces. Searching all the text gathered so far finds an
        // end tag split between two reads; a failed read ends the loop too.
        while (request.find("</methodCall>") == std::string::npos &&
               connection->Read(buffer, sizeof buffer, &got, 20000) == platform::SocketResult::Ok) {
            request.append(buffer, got);
        }
        const std::string body = "<?xml version=\"1.0\"?><methodResponse><params><param><value><string>"
                                 "\xC3\xA9\xE2\x82\xAC</string></value></param></params></methodResponse>";
        // Content-Length counts bytes: the two characters of the reply's string take five.
        const std::string reply = "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                                  std::to_string(body.size()) + "\r\n\r\n" + body;
        connection->Write(reply.data(), reply.size(), 20000);
    });
    ClientSetCall echo(client, L"test.echo", L"\u00e9");
    // Join before any assertion: a fatal one would return with the thread still joinable, which
    // terminates the program, and `request` may be read only once the thread has finished writing
    // it.
    answer.join();
    ASSERT_TRUE(echo.sent) << log.all();
    // The character must travel as the raw bytes C3 A9; a numeric character reference would fail
    // here.
    EXPECT_NE(request.find("<string>\xC3\xA9</string>"), std::string::npos) << child_test::Hex(request);
    EXPECT_EQ(echo.Text(), "\xC3\xA9\xE2\x82\xAC");
}
