// Server tests: a test library, a live server on loopback ports chosen by
// the system, and raw HTTP and TCP exchanges.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "testing/ChildProcess.h"
#include "platform/sockets.h"
#include "platform/sync.h"
#include "platform/text.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "server/tests/TestLibrary.h"
#include "values/tests/xrl_test_support.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlLibrary.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlServer.h"
#include "xmlrpc/xrlSpecification.h"
#include "xmlrpc/xrlStruct.h"

namespace server_test {

// Start copies these values into the settings of both HTTP and raw TCP, so the two protocols run
// with the same limits in a test. A test that needs other values ends the running server with
// server.reset() and calls Start again with its own options.
struct ProtocolOptions {
    int maxConnections = 10;
    // Slots one address keeps busy; 0: the server's default (half of
    // maxConnections). Every test client connects from 127.0.0.1, so tests
    // of many connections at once allow them all unless they test the bound.
    int maxConnectionsPerAddress = -1;  // -1: maxConnections
    int headTimeout = 1000;
    int bodyTimeout = 1000;
    int idleTimeout = 1500;
    int callTimeout = 2000;
    int stopTimeout = 2000;
    std::vector<std::wstring> allowedOrigins;
    std::vector<std::wstring> redirectTargets;
    // When false, Start returns before it reads the ports, and httpPort and tcpPort keep the
    // values they had.
    bool sockets = true;        // HTTP and raw TCP enabled
    std::string serialDevice;  // the serial line enabled on this device when set
    int serialBaud = 9600;
    int maxReadMemory = 0;  // MiB; 0: the default
    // The name may hold bytes that are not UTF-8. One test writes its large file to "htdocs" by
    // name, so it relies on this default.
    std::string webFolder = "htdocs";  // the web folder's name in the test's folder
};

// Builds the settings part of one socket protocol. "enabled" is true here and Start overrides it
// from the sockets option; the port range test uses the part as it comes and replaces only the
// port.
inline xrlStruct ProtocolPart(const ProtocolOptions& o) {
    xrlStruct part;
    part.SetBoolean(L"enabled", true);
    part.SetBoolean(L"localhostOnly", true);
    // With port 0 the system picks a free port, so Start has to ask the server for the number
    // afterwards.
    part.SetInteger(L"port", 0);
    part.SetInteger(L"maxConnections", o.maxConnections);
    // With maxConnections 3, the value -1 writes 3 and the value 1 writes 1. For 0 the key is left
    // out, which leaves the server to its own default.
    if (o.maxConnectionsPerAddress != 0)
        part.SetInteger(L"maxConnectionsPerAddress",
                        o.maxConnectionsPerAddress < 0 ? o.maxConnections : o.maxConnectionsPerAddress);
    part.SetInteger(L"headTimeout", o.headTimeout);
    part.SetInteger(L"bodyTimeout", o.bodyTimeout);
    part.SetInteger(L"idleTimeout", o.idleTimeout);
    part.SetInteger(L"callTimeout", o.callTimeout);
    part.SetInteger(L"stopTimeout", o.stopTimeout);
    xrlArray origins(XRL_TYPE_STRING);
    for (const auto& origin : o.allowedOrigins) origins.AddString(wxString(origin));
    part.SetArray(L"allowedOrigins", origins);
    xrlArray targets(XRL_TYPE_STRING);
    for (const auto& target : o.redirectTargets) targets.AddString(wxString(target));
    part.SetArray(L"redirectTargets", targets);
    return part;
}

// A server on loopback with the test library and a web folder:
//   htdocs/index.html, htdocs/sub/page.txt, htdocs/out -> the folder above,
//   and secret.txt beside htdocs.
class LiveServer : public ::testing::Test {
protected:
    // Returns void because the ASSERT macros need it. It may run again in one test after
    // server.reset(): the folder and files are made anew or overwritten in the same home.
    void Start(const ProtocolOptions& options = ProtocolOptions()) {
        namespace fs = std::filesystem;
        const std::string web = options.webFolder;
        fs::create_directories(home.file(web + "/sub"));
        home.write(web + "/index.html", "<html><body>index</body></html>");
        home.write(web + "/sub/page.txt", "page");
        // The GET test searches every reply for this text, so the two must change together.
        home.write("secret.txt", "top secret content");
        std::error_code error;
        // The error is taken and ignored, since the link already exists when a test calls Start a
        // second time.
        fs::create_directory_symlink(home.path(), home.file(web + "/out"), error);
        xrlStruct protocols;
        xrlStruct http = ProtocolPart(options), tcp = ProtocolPart(options), serial;
        http.SetBoolean(L"enabled", options.sockets);
        tcp.SetBoolean(L"enabled", options.sockets);
        serial.SetBoolean(L"enabled", !options.serialDevice.empty());
        serial.SetString(L"port", xrl_test::FromUtf8(options.serialDevice));
        serial.SetInteger(L"baud", options.serialBaud);
        protocols.SetStruct(L"http", http);
        protocols.SetStruct(L"tcp", tcp);
        protocols.SetStruct(L"serial", serial);
        xrlStruct paths;
        // The path goes through FileNameToWide and not FromUtf8, because the web folder's name may
        // not be valid UTF-8.
        paths.SetString(L"htdocs", wxString(platform::FileNameToWide(home.file(web))));
        paths.SetString(L"libraries", xrl_test::FromUtf8(home.file("libraries")));
        paths.SetString(L"store", xrl_test::FromUtf8(home.file("store")));
        // Set beside the protocol parts and not within them, as one bound for the requests of all
        // protocols together.
        if (options.maxReadMemory > 0) protocols.SetInteger(L"maxReadMemory", options.maxReadMemory);
        xrlStruct settings;
        settings.SetStruct(L"protocols", protocols);
        settings.SetStruct(L"paths", paths);
        server = std::make_unique<xrlServer>(&settings);
        auto* specification = new xrlSpecification(xrl_test::FromUtf8(DataFile("server.xrl")));
        // The pointer is good only while this server lives: after server.reset() it must not be
        // used until Start has set it again.
        library = new TestLibrary();
        ASSERT_GT(server->AddLibrary(specification, library, true), 0) << log.all();
        if (!options.sockets) return;
        httpPort = server->GetListeningPort(XRL_PROTOCOL_HTTP);
        tcpPort = server->GetListeningPort(XRL_PROTOCOL_TCP);
        ASSERT_GT(httpPort, 0) << log.all();
        ASSERT_GT(tcpPort, 0) << log.all();
    }

    static std::string DataFile(const std::string& name) { return testing_support::TestDataFile(__FILE__, name); }

    // Runs a Python script of the test data with the arguments; its output.
    std::string Python(const std::string& script, const std::vector<std::string>& arguments, int* status) {
        std::vector<std::string> argv = {XMLRPC_PYTHON, DataFile(script)};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        child_test::Child child(argv);
        child.CloseInput();
        // The output is read before the wait, since a child blocked on writing output that nobody
        // reads would not exit.
        std::string out = child.ReadAll(60000);
        *status = child.Wait(10000);
        return out;
    }

    // Members are destroyed in reverse order, so the server stops while its folder and the log
    // capture still exist. Keep server declared after both.
    xrl_test::LogCapture log;
    testing_support::TempDir home;
    std::unique_ptr<xrlServer> server;
    TestLibrary* library = nullptr;  // owned by the server
    int httpPort = 0;
    int tcpPort = 0;
};

// Raw TCP messages: whole 512-byte blocks of little-endian fields.
inline std::string Padded(std::string message) {
    // Rounds up to whole blocks: 25 bytes become 512, 512 stay 512, 513 become 1024. An empty
    // message stays empty.
    message.resize((message.size() + 511) / 512 * 512, '\0');
    return message;
}

inline std::string Le64(uint64_t v) {
    std::string out(8, '\0');
    // Shifting gives the same bytes on a host of any byte order: 0x0102 becomes 02 01 and six zero
    // bytes.
    for (int i = 0; i < 8; ++i) out[i] = (char)(v >> (8 * i));
    return out;
}

// The low four bytes come first in Le64, so they are the little-endian form of v.
inline std::string Le32(uint32_t v) { return Le64(v).substr(0, 4); }

// test.add in the binary form: the array kind (int), the count and the ints.
inline std::string BinaryAddCall(uint32_t count, uint32_t present) {
    // The head takes 8 + 1 + 4 = 13 bytes. With 1000 ints the call is 4013 bytes, padded to 4096.
    std::string call = Le64(XRLFunctions::MethodNameToMethodId(L"test.add")) + '\x01' + Le32(count);
    // Each int is 1, so the sum expected from test.add equals the number of ints sent.
    for (uint32_t i = 0; i < present; ++i) call += Le32(1);
    return Padded(call);
}

// The result can be null, so callers check it before use.
inline std::unique_ptr<platform::TcpConnection> Connect(int port) {
    return platform::TcpConnection::Connect("127.0.0.1", (uint16_t)port, 5000);
}

struct HttpReply {
    int status = 0;  // 0: no reply
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    bool Has(const std::string& name) const { return headers.count(name) != 0; }
    // Gives an empty string for a missing header as well as an empty one; Has tells them apart.
    // The name must be passed in lower case.
    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

// Reads one HTTP response (head and Content-Length body) within the time.
inline HttpReply ReadReply(platform::TcpConnection& connection, int timeoutMs = 5000) {
    // The status stays 0 until the whole body has been read, so each early return reports no
    // reply, even when headers are already filled in.
    HttpReply reply;
    std::string data;
    size_t headEnd;
    char buffer[4096];
    size_t got = 0;
    // Searches all the data gathered so far, so an end of head split between two reads is still
    // found.
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        if (connection.Read(buffer, sizeof buffer, &got, timeoutMs) != platform::SocketResult::Ok) return reply;
        data.append(buffer, got);
    }
    std::string head = data.substr(0, headEnd);
    // What remains is the start of the body that arrived together with the head.
    data.erase(0, headEnd + 4);
    size_t lineEnd = head.find("\r\n");
    std::string status = head.substr(0, lineEnd);
    // "HTTP/1.1 200" has 12 characters: the code takes three, from position 9.
    if (status.size() < 12) return reply;
    // Here and in each round, at stands on the line break before the next header, hence the at + 2
    // below. It is npos when the head is a status line alone.
    size_t at = lineEnd;
    while (at != std::string::npos && at < head.size()) {
        size_t next = head.find("\r\n", at + 2);
        std::string line = head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
        size_t colon = line.find(':');
        if (colon != std::string::npos) {
            // Folded so that look-ups don't depend on the server's spelling. A header that comes
            // twice keeps its last value.
            const std::string name = platform::FoldCaseUtf8(line.substr(0, colon));
            reply.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
        }
        at = next;
    }
    size_t length = (size_t)std::stoul(reply.Header("content-length").empty() ? "0" : reply.Header("content-length"));
    while (data.size() < length) {
        if (connection.Read(buffer, sizeof buffer, &got, timeoutMs) != platform::SocketResult::Ok) return reply;
        data.append(buffer, got);
    }
    // Bytes beyond this length are dropped with data, so a test reads one reply before it sends
    // the next request on the connection.
    reply.body = data.substr(0, length);
    reply.status = std::stoi(status.substr(9, 3));
    return reply;
}

inline HttpReply Exchange(platform::TcpConnection& connection, const std::string& request) {
    // A failed write gives status 0, so callers need to check only the status.
    if (connection.Write(request.data(), request.size(), 5000) != platform::SocketResult::Ok) return HttpReply();
    return ReadReply(connection);
}

inline std::string Post(const std::string& body, const std::string& extraHeaders = std::string()) {
    // Each extra header must bring its own line break at the end. Content-Length counts bytes, not
    // characters: "é" in UTF-8 counts as two.
    return "POST /RPC2 HTTP/1.1\r\nHost: test\r\nContent-Type: text/xml\r\n" + extraHeaders +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

inline std::string EchoCall(const std::string& text) {
    // The text goes in unescaped, so a "<" or "&" in it would become part of the XML.
    return "<?xml version=\"1.0\"?><methodCall><methodName>test.echo</methodName><params><param><value><string>" + text +
           "</string></value></param></params></methodCall>";
}

// Whether the peer closes the connection within the time (no bytes first).
inline bool ClosedWithin(platform::TcpConnection& connection, int timeoutMs) {
    char buffer[1024];
    size_t got = 0;
    // One deadline covers all the reads, so a peer that keeps sending can't extend the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The rest is cut to whole milliseconds: with less than one left, or a time of 0, the
        // answer is false without a read.
        if (left.count() <= 0) return false;
        platform::SocketResult r = connection.Read(buffer, sizeof buffer, &got, (int)left.count());
        // An error, such as a reset, counts as closed too. Bytes that arrive are thrown away and
        // the loop goes on, so a reply still wanted must be read before this call.
        if (r == platform::SocketResult::Closed || r == platform::SocketResult::Error) return true;
        if (r == platform::SocketResult::Timeout) return false;
    }
}

}  // namespace server_test
