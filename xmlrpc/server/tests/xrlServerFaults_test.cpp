// Hostile clients: cut off heads, bodies and blocks, garbage, huge counts,
// deep nesting and silence. Each ends with its connection closed (or a
// clear answer); afterwards the server answers at once and every worker slot
// is free again. A call that cannot be read is answered with the reader's
// fault on every transport.
#include <cstring>

#include "server/tests/server_test_support.h"

using namespace server_test;

namespace {

enum class Then {
    Close,         // the client goes away at once
    Wait,          // the client waits for the server to close
    BadRequest,    // the server answers 400 and closes
    TooLarge,      // the server answers 413 with the limit and closes
    FaultReply,    // the server answers a fault with status 200
    FaultBlock,    // raw TCP: the server answers the fault in a block and closes
};

struct Hostile {
    const char* what;
    bool tcp;
    std::string bytes;
    Then then;
    int fault = 0;  // the fault code of a FaultBlock answer
    bool endSending = false;  // the client ends its sending side after the bytes
};

// The fault code of a raw TCP fault response (a block of method id, the
// fault mark 0 and the code, little-endian); 0 when none came.
int ReadFaultBlock(platform::TcpConnection& connection) {
    unsigned char block[512];
    if (connection.ReadExact(block, sizeof block, 3000) != platform::SocketResult::Ok || block[8] != 0) return 0;
    return (int)(uint32_t)(block[9] | block[10] << 8 | block[11] << 16 | (uint32_t)block[12] << 24);
}

std::string Deep(int levels) {
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += "<value><array><data>";
        close += "</data></array></value>";
    }
    return "<methodCall><methodName>test.echo</methodName><params><param>" + open + close +
           "</param></params></methodCall>";
}

class ServerFaults : public LiveServer {
protected:
    void SetUp() override {
        ProtocolOptions options;
        options.maxConnections = 3;
        options.headTimeout = 300;
        options.bodyTimeout = 300;
        options.idleTimeout = 500;
        Start(options);
    }

    // A slot is given up just after its connection ends: on a loaded machine
    // the next client may come before and get 503. It comes again, every
    // 20 ms for up to 10 s, until a slot is free.
    static constexpr int kSlotAttempts = 500;
    static bool SlotTaken(const HttpReply& reply, int attempt) {
        if (reply.status != 503 || attempt >= kSlotAttempts) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return true;
    }

    // A normal call on a new connection, answered once it has a slot.
    void ExpectNormalCall(const char* after) {
        HttpReply reply;
        for (int attempt = 0;; ++attempt) {
            auto connection = Connect(httpPort);
            ASSERT_TRUE(connection) << after;
            reply = Exchange(*connection, Post(EchoCall("still here")));
            if (!SlotTaken(reply, attempt)) break;
        }
        EXPECT_EQ(reply.status, 200) << after;
        EXPECT_NE(reply.body.find("<string>still here</string>"), std::string::npos) << after;
    }
};

std::string AddCall(int count) {
    std::string values;
    for (int i = 0; i < count; ++i) values += "<value><int>1</int></value>";
    return "<methodCall><methodName>test.add</methodName><params><param><value><array><data>" + values +
           "</data></array></value></param></params></methodCall>";
}


}  // namespace

TEST_F(ServerFaults, ValueAndMemoryBoundsRefuseRequests) {
    // At most 1000 values a message (elements and texts in XML, array
    // elements in the binary form).
    XRLFunctions::SetMaxValues(1000);
    auto http = Connect(httpPort);
    ASSERT_TRUE(http);
    HttpReply fits = Exchange(*http, Post(AddCall(200)));  // 200 * 3 nodes and the call's own
    EXPECT_EQ(fits.status, 200);
    EXPECT_NE(fits.body.find("<int>200</int>"), std::string::npos) << fits.body;
    HttpReply over = Exchange(*http, Post(AddCall(400)));
    EXPECT_EQ(over.status, 200);
    EXPECT_NE(over.body.find("<int>-30</int>"), std::string::npos) << over.body;
    EXPECT_TRUE(log.contains("The message holds more values than allowed (1000)")) << log.all();
    for (const auto& [count, fault] : {std::pair<uint32_t, int>{1000, 0}, {1001, XRL_FAULT_METHOD_INVALID}}) {
        auto tcp = Connect(tcpPort);
        ASSERT_TRUE(tcp);
        std::string call = BinaryAddCall(count, count);
        ASSERT_EQ(tcp->Write(call.data(), call.size(), 3000), platform::SocketResult::Ok);
        EXPECT_EQ(ReadFaultBlock(*tcp), fault) << count;
    }
    EXPECT_TRUE(log.contains("The message holds more than 1000 values")) << log.all();
    XRLFunctions::SetMaxValues(4u << 20);

    // Without a memory setting a message of the size limit is read: the pool
    // holds what one such message takes as it is read (64 KiB here).
    {
        const uint64_t limit = XRLFunctions::GetMaxMessageSize();
        XRLFunctions::SetMaxMessageSize(1 << 16);
        server.reset();
        Start(ProtocolOptions());
        const std::string text((1 << 16) - 200, 'x');
        auto connection = Connect(httpPort);
        ASSERT_TRUE(connection);
        HttpReply reply = Exchange(*connection, Post(EchoCall(text)));
        XRLFunctions::SetMaxMessageSize(limit);
        EXPECT_EQ(reply.status, 200);
        EXPECT_NE(reply.body.find("<string>" + text + "</string>"), std::string::npos) << reply.body.substr(0, 400);
    }

    // The memory that requests being read take together: 4 MiB here. A body
    // that does not fit is answered 503 with Retry-After; the memory of a
    // request is given back when it is answered.
    ProtocolOptions options;
    options.maxReadMemory = 4;
    server.reset();
    Start(options);
    for (int round = 0; round < 3; ++round) {
        auto connection = Connect(httpPort);
        ASSERT_TRUE(connection);
        HttpReply small = Exchange(*connection, Post(AddCall(1000)));
        EXPECT_EQ(small.status, 200);
        EXPECT_NE(small.body.find("<int>1000</int>"), std::string::npos) << small.body;
        HttpReply big = Exchange(*connection, Post(EchoCall(std::string(1000000, 'x'))));
        EXPECT_EQ(big.status, 503);
        EXPECT_EQ(big.Header("retry-after"), "1");
        EXPECT_TRUE(ClosedWithin(*connection, 3000));
    }
    // Raw TCP: an array whose values do not fit is refused with a fault.
    auto tcp = Connect(tcpPort);
    ASSERT_TRUE(tcp);
    std::string call = BinaryAddCall(30000, 30000);
    ASSERT_EQ(tcp->Write(call.data(), call.size(), 3000), platform::SocketResult::Ok);
    EXPECT_EQ(ReadFaultBlock(*tcp), XRL_FAULT_METHOD_INVALID);
}

TEST_F(ServerFaults, HostileClientsLeaveTheServerServing) {
    const uint64_t bytesId = XRLFunctions::MethodNameToMethodId(L"test.bytes");
    const Hostile cases[] = {
        {"gone in the middle of a head", false, "POST /RPC2 HTTP/1.1\r\nContent-Le", Then::Close},
        {"gone in the middle of a body", false, "POST /RPC2 HTTP/1.1\r\nContent-Length: 1000\r\n\r\n<methodCall>",
         Then::Close},
        {"gone in the middle of a block", true, std::string(100, '\x01'), Then::Close},
        {"silent", false, "", Then::Wait},
        {"silent on raw TCP", true, "", Then::Wait},
        {"head never ends", false, "POST /RPC2 HTTP/1.1\r\n", Then::Wait},
        {"body never ends", false, "POST /RPC2 HTTP/1.1\r\nContent-Length: 100\r\n\r\n<method", Then::Wait},
        // A body shorter than its Content-Length gets 400 once the body
        // time-out has passed, or as soon as the client ends sending.
        {"body shorter than its Content-Length", false, "POST /RPC2 HTTP/1.1\r\nContent-Length: 100\r\n\r\n" + EchoCall("x").substr(0, 60),
         Then::BadRequest},
        {"body shorter than its Content-Length, sending ended", false,
         "POST /RPC2 HTTP/1.1\r\nContent-Length: 100\r\n\r\n" + EchoCall("x").substr(0, 60), Then::BadRequest, 0, true},
        {"head ended by the client", false, "POST /RPC2 HTTP/1.1\r\nContent-Length: 10\r\n", Then::BadRequest, 0, true},
        {"block never ends", true, std::string(100, '\x01'), Then::Wait},
        {"garbage", false, std::string("\x01\x02 garbage \xff\xfe\r\n\r\n", 18), Then::BadRequest},
        {"huge Content-Length", false, "POST /RPC2 HTTP/1.1\r\nContent-Length: 99999999999999\r\n\r\n",
         Then::TooLarge},
        {"head too long", false, "POST /RPC2 HTTP/1.1\r\nX: " + std::string(20000, 'a') + "\r\n\r\n", Then::BadRequest},
        {"too many headers", false, [] {
             std::string head = "POST /RPC2 HTTP/1.1\r\n";
             for (int i = 0; i < 300; ++i) head += "X" + std::to_string(i) + ": y\r\n";
             return head + "\r\n";
         }(),
         Then::BadRequest},
        {"10000-deep nesting", false, Post(Deep(10000)), Then::FaultReply},
        {"1 GB base64 count", true, Padded(Le64(bytesId) + Le64(1ull << 30)), Then::FaultBlock, XRL_FAULT_METHOD_INVALID},
        {"garbage on raw TCP", true, Padded("\x07\x07\x07\x07 not a method id"), Then::FaultBlock,
         XRL_FAULT_METHOD_NOT_FOUND},
    };
    for (const Hostile& c : cases) {
        // A case answered over HTTP that finds every slot still taken comes
        // again (SlotTaken).
        for (int attempt = 0;; ++attempt) {
            auto connection = Connect(c.tcp ? tcpPort : httpPort);
            ASSERT_TRUE(connection) << c.what;
            if (!c.bytes.empty()) {
                ASSERT_EQ(connection->Write(c.bytes.data(), c.bytes.size(), 5000), platform::SocketResult::Ok)
                    << c.what;
            }
            if (c.endSending) connection->ShutdownSend();
            bool again = false;
            switch (c.then) {
                case Then::Close: connection.reset(); break;
                case Then::Wait: EXPECT_TRUE(ClosedWithin(*connection, 3000)) << c.what; break;
                case Then::BadRequest: {
                    HttpReply reply = ReadReply(*connection);
                    if ((again = SlotTaken(reply, attempt))) break;
                    EXPECT_EQ(reply.status, 400) << c.what;
                    EXPECT_NE(reply.body.find("Not a valid HTTP Request"), std::string::npos) << c.what << reply.body;
                    EXPECT_TRUE(ClosedWithin(*connection, 3000)) << c.what;
                    break;
                }
                case Then::TooLarge: {
                    HttpReply reply = ReadReply(*connection);
                    if ((again = SlotTaken(reply, attempt))) break;
                    EXPECT_EQ(reply.status, 413) << c.what;
                    EXPECT_EQ(reply.body,
                              "The request body of 99999999999999 bytes is larger than the limit of 67108864 bytes.");
                    EXPECT_TRUE(ClosedWithin(*connection, 3000)) << c.what;
                    break;
                }
                case Then::FaultBlock:
                    EXPECT_EQ(ReadFaultBlock(*connection), c.fault) << c.what;
                    EXPECT_TRUE(ClosedWithin(*connection, 3000)) << c.what;
                    break;
                case Then::FaultReply: {
                    HttpReply reply = ReadReply(*connection);
                    if ((again = SlotTaken(reply, attempt))) break;
                    EXPECT_EQ(reply.status, 200) << c.what;
                    EXPECT_NE(reply.body.find("<name>faultCode</name>"), std::string::npos) << c.what << reply.body;
                    break;
                }
            }
            if (!again) break;
        }
        ExpectNormalCall(c.what);
    }
    // Every slot is free again: as many connections as allowed are served at
    // once (a slot is given up just after its connection ends).
    for (int attempt = 0;; ++attempt) {
        std::vector<std::unique_ptr<platform::TcpConnection>> all;
        int answered = 0;
        for (int i = 0; i < 3; ++i) all.push_back(Connect(httpPort));
        for (auto& connection : all) {
            if (connection && Exchange(*connection, Post(EchoCall("slot"))).status == 200) ++answered;
        }
        if (answered == 3) break;
        ASSERT_LT(attempt, 50) << "a worker slot stays taken";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
