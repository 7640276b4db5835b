// The block streams of raw TCP messages: single bytes in and out, streams
// without a socket, and a peer that closes.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/sockets.h"
#include "values/tests/xrl_test_support.h"
#include "xmlrpc/SocketBufferStreams.h"

namespace {

// Both ends of one loopback connection.
struct BlockPair {
    platform::TcpListener listener;
    std::unique_ptr<platform::TcpConnection> near, far;
    BlockPair() {
        if (!listener.Listen(platform::TcpListener::Scope::Loopback, 0)) return;
        near = platform::TcpConnection::Connect("127.0.0.1", listener.Port(), 5000);
        far = listener.Accept(5000);
    }
};

}  // namespace

TEST(SocketBufferStreams, DefaultStreamsRefuseEverything) {
    xrl_test::LogCapture log;
    SocketBufferInputStream in;
    EXPECT_EQ(in.GetLastError(), wxSTREAM_EOF);
    EXPECT_EQ(in.GetC(), '0');
    char buffer[4];
    in.Read(buffer, sizeof buffer);
    EXPECT_EQ(in.LastRead(), 0u);
    EXPECT_FALSE(in.CanRead());
    EXPECT_FALSE(in.FlushBuffer());
    EXPECT_EQ(in.GetLastError(), wxSTREAM_EOF);

    SocketBufferOutputStream out;
    EXPECT_EQ(out.GetLastError(), wxSTREAM_EOF);
    out.PutC('x');
    EXPECT_EQ(out.LastWrite(), 0u);
    out.Write("abc", 3);
    EXPECT_EQ(out.LastWrite(), 0u);
    EXPECT_FALSE(out.FlushBuffer());
    EXPECT_EQ(out.GetLastError(), wxSTREAM_EOF);
}

TEST(SocketBufferStreams, SingleBytesTravelInWholeBlocks) {
    xrl_test::LogCapture log;
    BlockPair pair;
    ASSERT_TRUE(pair.near && pair.far);
    SocketBufferOutputStream out(pair.near.get(), 4, 5000);
    for (char c : std::string("abcdef")) {
        out.PutC(c);
        EXPECT_EQ(out.LastWrite(), 1u);
    }
    ASSERT_TRUE(out.FlushBuffer());
    SocketBufferInputStream in(pair.far.get(), 4);
    in.SetTimeout(5000);
    std::string read;
    for (int i = 0; i < 8; ++i) {
        read += (char)in.GetC();
        EXPECT_EQ(in.LastRead(), 1u);
    }
    // Two blocks: the second filled up with zero bytes.
    EXPECT_EQ(read, std::string("abcdef\0\0", 8));
    // Nothing is pushed back.
    EXPECT_EQ(in.Ungetch("xy", 2), 0u);
    EXPECT_FALSE(in.Ungetch('x'));

    // The peer closes: the next block does not come.
    pair.near->Shutdown();
    EXPECT_EQ(in.GetC(), '0');
    EXPECT_EQ(in.LastRead(), 0u);
    EXPECT_EQ(in.GetLastError(), wxSTREAM_READ_ERROR);
    EXPECT_TRUE(log.contains(
        200, "Not all bytes could be read from the socket, client may have closed the connection."))
        << log.all();
    // In error it stays so, the last-read count as it was.
    EXPECT_EQ(in.GetC(), '0');
    EXPECT_EQ(in.LastRead(), 0u);
}

TEST(SocketBufferStreams, AShortDirectWriteIsLoggedWithItsCounts) {
    xrl_test::LogCapture log;
    BlockPair pair;
    ASSERT_TRUE(pair.near && pair.far);
    pair.near->Shutdown();
    SocketBufferOutputStream out(pair.near.get(), 4, 5000);
    out.Write("abcdefgh", 8);
    EXPECT_EQ(out.GetLastError(), wxSTREAM_WRITE_ERROR);
    EXPECT_TRUE(log.contains(200,
                             "SocketBufferOutputStream Not all bytes could be written to the serial device 0 bytes "
                             "written, 8 bytes requested"))
        << log.all();
    // A stream in error takes no more.
    out.PutC('x');
    EXPECT_EQ(out.LastWrite(), 0u);
}

// The output stream's time-out bounds each wait for the peer, as for an HTTP
// answer: a message of many blocks that takes a slow reader longer than the
// time-out to read goes out whole, and one to a peer that reads nothing ends
// with the time-out.
TEST(SocketBufferStreams, ALargeMessageReachesASlowReaderWholeAndAStalledOneEnds) {
    xrl_test::LogCapture log;
    BlockPair pair;
    ASSERT_TRUE(pair.near && pair.far);
    constexpr int kTimeoutMs = 2000;
    std::string message(24u << 20, 'x');
    for (size_t i = 0; i < message.size(); i += 4096) message[i] = char('a' + (i / 4096) % 26);
    bool written = false;
    std::thread writer([&] {
        SocketBufferOutputStream out(pair.far.get(), 512, kTimeoutMs);
        out.Write(message.data(), message.size());
        written = out.LastWrite() == message.size() && out.FlushBuffer();
    });
    // The reader takes 256 KiB every 50 ms: the whole message takes it about
    // twice the time-out, each piece far less.
    std::string received;
    const auto start = std::chrono::steady_clock::now();
    std::vector<char> piece(256 * 1024);
    while (received.size() < message.size()) {
        size_t got = 0;
        if (pair.near->Read(piece.data(), piece.size(), &got, 10000) != platform::SocketResult::Ok) break;
        received.append(piece.data(), got);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    writer.join();
    EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kTimeoutMs));
    EXPECT_TRUE(written) << log.all();
    EXPECT_EQ(received.size(), message.size());
    EXPECT_TRUE(received == message);

    // Nobody reads: the write ends once the buffers are full and the
    // time-out has passed.
    BlockPair stalled;
    ASSERT_TRUE(stalled.near && stalled.far);
    SocketBufferOutputStream out(stalled.far.get(), 512, 300);
    out.Write(message.data(), message.size());
    EXPECT_EQ(out.GetLastError(), wxSTREAM_WRITE_ERROR);
    EXPECT_EQ(out.LastResult(), platform::SocketResult::Timeout);
}
