// The serial line: URIs and baud rates, and calls from our client to the
// server's serial thread across two pseudo-terminals joined by a relay that
// can put noise on the line.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include "server/tests/server_test_support.h"
#include "testing/PseudoTerminal.h"
#include "xmlrpc/xrlClient.h"
#include "xmlrpc/xrlClientSerial.h"
#include "xmlrpc/xrlLoader.h"
#include "platform/wxSerialPort.h"

using namespace server_test;

namespace {


// Runs a server whose only protocol is the serial line, on the slave of one pseudo-terminal. The
// second is for the client; a test that makes calls joins the two with a relay.
class SerialLine : public LiveServer {
protected:
    void SetUp() override {
        ASSERT_FALSE(serverSide.slave.empty());
        ASSERT_FALSE(clientSide.slave.empty());
        // Keeps each slave side open, so the masters never see a hang-up.
        keepServer = open(serverSide.slave.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        keepClient = open(clientSide.slave.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        // Raw from the start, so that nothing is echoed or held back before
        // the ports set their own modes.
        for (int fd : {keepServer, keepClient}) {
            termios mode{};
            ASSERT_EQ(tcgetattr(fd, &mode), 0);
            cfmakeraw(&mode);
            ASSERT_EQ(tcsetattr(fd, TCSANOW, &mode), 0);
        }
        ProtocolOptions options;
        // With the sockets off, the serial thread is the only protocol thread, which the counts of
        // 1 in the stop test rely on.
        options.sockets = false;
        options.serialDevice = serverSide.slave;
        Start(options);
        // Polls for about a second at most (100 times 10 ms) until the serial thread reports that
        // it runs.
        for (int i = 0; i < 100 && !server->IsProtocolRunning(XRL_PROTOCOL_SERIAL); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(server->IsProtocolRunning(XRL_PROTOCOL_SERIAL)) << log.all();
    }
    void TearDown() override {
        // The server goes first, so that its serial thread ends while the slave sides are still
        // held open.
        server.reset();
        if (keepServer >= 0) close(keepServer);
        if (keepClient >= 0) close(keepClient);
    }

    testing_support::PseudoTerminal serverSide, clientSide;
    // -1 means not opened: TearDown also runs after a failed assertion in SetUp and must then
    // close nothing.
    int keepServer = -1, keepClient = -1;
};

}  // namespace

TEST(SerialUri, DevicesAndBaudRates) {
    xrl_test::LogCapture log;
    struct Case {
        const wchar_t* uri;
        const char* device;
        int baud;
        bool invalidBaud;
    };
    const Case cases[] = {
        {L"serial://COM3?baud=9600", "COM3", 9600, false},
        {L"serial://com1", "com1", 115200, false},
        {L"serial:///dev/ttyUSB0?baud=921600", "/dev/ttyUSB0", 921600, false},
        {L"serial://COM2?baud=12345", "COM2", 115200, true},
        {L"serial://COM2?baud=fast", "COM2", 115200, true},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a message logged for an earlier URI is not counted for
        // this one.
        log.clear();
        xrlClient client;
        ASSERT_TRUE(client.SetRemoteURI(c.uri)) << xrl_test::Utf8(c.uri);
        // The cast also proves that the client chose the serial transport from the URI's scheme.
        auto* serial = dynamic_cast<const xrlClientSerial*>(client.GetTransport());
        ASSERT_NE(serial, nullptr);
        EXPECT_EQ(serial->GetDevice(), c.device) << xrl_test::Utf8(c.uri);
        EXPECT_EQ(serial->GetBaudRate(), c.baud) << xrl_test::Utf8(c.uri);
        bool logged = log.all().find("Invalid baud rate") != std::string::npos;
        EXPECT_EQ(logged, c.invalidBaud) << xrl_test::Utf8(c.uri);
    }
    EXPECT_EQ(wxSerialPort::DevicePath("COM1"), "/dev/ttyS0");
    // COM numbers start at 1 and ttyS numbers at 0, so com12 becomes ttyS11; the case of the
    // letters does not matter.
    EXPECT_EQ(wxSerialPort::DevicePath("com12"), "/dev/ttyS11");
    EXPECT_EQ(wxSerialPort::DevicePath("/dev/ttyACM0"), "/dev/ttyACM0");
    EXPECT_EQ(wxSerialPort::AcceptedBaudRate(250000), 115200);
    EXPECT_EQ(wxSerialPort::AcceptedBaudRate(150), 150);
}

TEST_F(SerialLine, CallsCrossTheLineAfterNoise) {
    testing_support::PseudoTerminalRelay relay(serverSide, clientSide);
    // Noise, and a lone "X" followed by another byte, before the first call.
    const char noise[] = "\x01\x02noiseXqX\xff";
    // The size less 1 leaves out the closing zero byte. What is written to the master arrives as
    // input on the server's slave, where neither "X" is followed by "R", so the server has to skip
    // all of it to find the first call.
    ASSERT_EQ(write(serverSide.master, noise, sizeof noise - 1), (ssize_t)(sizeof noise - 1));
    xrlClient client;
    client.SetTimeout(10.0);
    // The slave's path starts with a slash, so the URI has an empty server part and the device is
    // taken from the path.
    ASSERT_TRUE(client.SetRemoteURI(xrl_test::FromUtf8("serial://" + clientSide.slave + "?baud=9600")));
    ASSERT_TRUE(client.LoadSpecificationFromServer(L"test")) << log.all();
    // The texts need two and four bytes for a character in UTF-8, and the second call shows that
    // the first exchange left the line usable.
    for (const wchar_t* text : {L"first ü", L"second \U0001F600"}) {
        xrlMethodCall call(client.GetLoader()->GetMethodCallSpecification(wxString(L"test.echo")));
        xrlMethodResponse response(call.GetMethodResponseSpecification());
        ASSERT_TRUE(call.SetString(text));
        ASSERT_TRUE(client.Invoke(&call, &response)) << log.all();
        EXPECT_EQ(wxString(response.GetStringPtr()), wxString(text));
    }
    xrlMethodCall fail(client.GetLoader()->GetMethodCallSpecification(wxString(L"test.fail")));
    xrlMethodResponse failed(fail.GetMethodResponseSpecification());
    ASSERT_TRUE(fail.SetString(L"x"));
    // A fault is still a complete exchange: Invoke returns true and the failure shows only in the
    // response's fault code.
    EXPECT_TRUE(client.Invoke(&fail, &failed));
    EXPECT_EQ(failed.GetFaultCode(), 7);
}

TEST_F(SerialLine, StoppingWhileTheLineIsIdleEndsWithinASecond) {
    // Gives the serial thread time to settle into waiting on the silent line, so that the stop has
    // to interrupt that wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(server->StopProtocols(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_FALSE(server->IsProtocolRunning(XRL_PROTOCOL_SERIAL));
    // The port was released: it can be opened and started again.
    EXPECT_EQ(server->LoadProtocols(), 1);
}
