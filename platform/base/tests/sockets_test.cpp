// TCP sockets on loopback: accept, read and write with time-outs, waking
// blocked calls from another thread, refused connections; local sockets on
// socket files with their peers' credentials.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/sockets.h"
#include "testing/TempDir.h"

using platform::SocketResult;
using platform::TcpConnection;
using platform::TcpListener;
using Clock = std::chrono::steady_clock;

namespace {

long long MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// A connected pair on loopback: client and the accepted server side.
struct Pair {
    Pair() {
        EXPECT_TRUE(listener.Listen(TcpListener::Scope::Loopback, 0));
        client = TcpConnection::Connect("127.0.0.1", listener.Port(), 2000);
        server = listener.Accept(2000);
    }
    TcpListener listener;
    std::unique_ptr<TcpConnection> client, server;
};

}  // namespace

TEST(Sockets, ExchangeOnLoopback) {
    Pair pair;
    ASSERT_TRUE(pair.client && pair.server);
    EXPECT_NE(pair.listener.Port(), 0);
    EXPECT_EQ(pair.server->PeerAddress(), "127.0.0.1");
    EXPECT_EQ(pair.client->PeerPort(), pair.listener.Port());
    ASSERT_EQ(pair.client->Write("hello", 5, 1000), SocketResult::Ok);
    char buffer[16] = {};
    ASSERT_EQ(pair.server->ReadExact(buffer, 5, 1000), SocketResult::Ok);
    EXPECT_EQ(std::string(buffer, 5), "hello");

    // Partial reads are visible; a peer's close is the end of the stream.
    pair.server->Write("abc", 3, 1000);
    size_t got = 0;
    ASSERT_EQ(pair.client->Read(buffer, sizeof buffer, &got, 1000), SocketResult::Ok);
    EXPECT_GE(got, 1u);
    pair.server.reset();
    SocketResult r = SocketResult::Ok;
    while ((r = pair.client->Read(buffer, sizeof buffer, &got, 1000)) == SocketResult::Ok) {
    }
    EXPECT_EQ(r, SocketResult::Closed);
    // Writing to a peer that has gone reports it and raises no SIGPIPE.
    std::string big(1 << 20, 'x');
    SocketResult w = SocketResult::Ok;
    for (int i = 0; i < 20 && w == SocketResult::Ok; ++i) w = pair.client->Write(big.data(), big.size(), 1000);
    EXPECT_NE(w, SocketResult::Ok);
}

TEST(Sockets, TimeOuts) {
    Pair pair;
    ASSERT_TRUE(pair.client && pair.server);
    char buffer[4];
    auto start = Clock::now();
    EXPECT_EQ(pair.server->ReadExact(buffer, 4, 150), SocketResult::Timeout);
    EXPECT_GE(MillisecondsSince(start), 140);
    EXPECT_LT(MillisecondsSince(start), 30000);  // the time-out, not a wait for data

    start = Clock::now();
    SocketResult result;
    EXPECT_EQ(pair.listener.Accept(150, &result), nullptr);
    EXPECT_EQ(result, SocketResult::Timeout);
    EXPECT_GE(MillisecondsSince(start), 140);

    // A peer that does not read: writing stops at the time-out.
    std::string big(1 << 20, 'y');
    SocketResult w = SocketResult::Ok;
    start = Clock::now();
    for (int i = 0; i < 200 && w == SocketResult::Ok; ++i) w = pair.client->Write(big.data(), big.size(), 200);
    EXPECT_EQ(w, SocketResult::Timeout);
    EXPECT_LT(MillisecondsSince(start), 10000);
}

TEST(Sockets, ShutdownAndCloseWakeWaitingThreads) {
    Pair pair;
    ASSERT_TRUE(pair.client && pair.server);
    auto reader = std::async(std::launch::async, [&] {
        char buffer[4];
        return pair.server->ReadExact(buffer, 4, -1);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pair.server->Shutdown();
    // The read waits without a time-out: only the shutdown ends it.
    ASSERT_EQ(reader.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(reader.get(), SocketResult::Closed);

    auto acceptor = std::async(std::launch::async, [&] {
        SocketResult r = SocketResult::Ok;
        pair.listener.Accept(-1, &r);
        return r;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pair.listener.Close();
    ASSERT_EQ(acceptor.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(acceptor.get(), SocketResult::Closed);
}

// The end of a peer, seen without reading: after a close only once what it
// sent is read, after a reset at once; the reset is left for the reader to
// find.
TEST(Sockets, InputEndedTellsAPeerThatHasGoneWithoutReading) {
    // Whether the server side has something to read (the end included)
    // within five seconds.
    auto arrives = [](TcpConnection& connection) {
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!connection.HasPendingInput() && Clock::now() < deadline) std::this_thread::yield();
        return connection.HasPendingInput();
    };
    {
        SCOPED_TRACE("open and silent");
        Pair pair;
        ASSERT_TRUE(pair.client && pair.server);
        EXPECT_FALSE(pair.server->InputEnded());
    }
    {
        SCOPED_TRACE("bytes, then the close");
        Pair pair;
        ASSERT_TRUE(pair.client && pair.server);
        ASSERT_EQ(pair.client->Write("ab", 2, 1000), SocketResult::Ok);
        pair.client.reset();
        ASSERT_TRUE(arrives(*pair.server));
        EXPECT_FALSE(pair.server->InputEnded());  // the bytes first
        char buffer[2];
        ASSERT_EQ(pair.server->ReadExact(buffer, 2, 1000), SocketResult::Ok);
        EXPECT_TRUE(pair.server->InputEnded());
    }
    {
        SCOPED_TRACE("reset: the peer closes with bytes unread");
        Pair pair;
        ASSERT_TRUE(pair.client && pair.server);
        ASSERT_EQ(pair.server->Write("xy", 2, 1000), SocketResult::Ok);
        ASSERT_TRUE(arrives(*pair.client));
        pair.client.reset();
        ASSERT_TRUE(arrives(*pair.server));
        EXPECT_TRUE(pair.server->InputEnded());
        // Looking leaves the reset to the reader.
        char buffer[1];
        size_t got = 0;
        EXPECT_EQ(pair.server->Read(buffer, 1, &got, 1000), SocketResult::Error);
    }
    {
        SCOPED_TRACE("bytes, then a reset: nothing can answer them");
        Pair pair;
        ASSERT_TRUE(pair.client && pair.server);
        ASSERT_EQ(pair.server->Write("xy", 2, 1000), SocketResult::Ok);
        ASSERT_TRUE(arrives(*pair.client));
        ASSERT_EQ(pair.client->Write("ab", 2, 1000), SocketResult::Ok);
        pair.client.reset();
        ASSERT_TRUE(arrives(*pair.server));
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!pair.server->InputEnded() && Clock::now() < deadline) std::this_thread::yield();
        EXPECT_TRUE(pair.server->InputEnded());
    }
    {
        SCOPED_TRACE("own side shut down");
        Pair pair;
        ASSERT_TRUE(pair.client && pair.server);
        pair.server->Shutdown();
        EXPECT_TRUE(pair.server->InputEnded());
    }
}

TEST(Sockets, ConnectingToAClosedPortIsRefused) {
    uint16_t port;
    {
        TcpListener listener;
        ASSERT_TRUE(listener.Listen(TcpListener::Scope::Loopback, 0));
        port = listener.Port();
    }
    SocketResult result = SocketResult::Ok;
    auto start = Clock::now();
    EXPECT_EQ(TcpConnection::Connect("127.0.0.1", port, 60000, &result), nullptr);
    EXPECT_EQ(result, SocketResult::Error);
    EXPECT_LT(MillisecondsSince(start), 60000);  // refused, not timed out
}

// ---------------------------------------------------------------- local sockets

TEST(LocalSockets, ExchangeWithTheCredentialsOfBothSides) {
    testing_support::TempDir dir;
    // A short path, and one in a folder whose path is longer than a socket
    // address holds.
    const std::string deep = dir.file(std::string(150, 'n'));
    ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
    const std::string paths[] = {dir.file("a.sock"), deep + "/a.sock"};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path.size());
        {
            TcpListener listener;
            ASSERT_TRUE(listener.ListenLocal(path));
            struct stat st {};
            ASSERT_EQ(lstat(path.c_str(), &st), 0);
            EXPECT_TRUE(S_ISSOCK(st.st_mode));
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            auto client = TcpConnection::ConnectLocal(path, 1000);
            ASSERT_TRUE(client);
            auto server = listener.Accept(2000);
            ASSERT_TRUE(server);
            uint32_t uid = 0;
            int32_t pid = 0;
            ASSERT_TRUE(server->PeerCredentials(&uid, &pid));
            EXPECT_EQ(uid, static_cast<uint32_t>(geteuid()));
            EXPECT_EQ(pid, static_cast<int32_t>(getpid()));
            ASSERT_TRUE(client->PeerCredentials(&uid, &pid));
            EXPECT_EQ(uid, static_cast<uint32_t>(geteuid()));
            EXPECT_EQ(pid, static_cast<int32_t>(getpid()));

            ASSERT_EQ(client->Write("ping", 4, 1000), SocketResult::Ok);
            char buffer[4];
            ASSERT_EQ(server->ReadExact(buffer, 4, 1000), SocketResult::Ok);
            EXPECT_EQ(std::string(buffer, 4), "ping");
            client.reset();
            size_t got = 0;
            EXPECT_EQ(server->Read(buffer, 4, &got, 1000), SocketResult::Closed);
            // A second listener does not take a live listener's file.
            TcpListener second;
            EXPECT_FALSE(second.ListenLocal(path));
        }
        // The file goes with its listener; then nobody listens there.
        EXPECT_NE(access(path.c_str(), F_OK), 0);
        SocketResult result = SocketResult::Ok;
        EXPECT_EQ(TcpConnection::ConnectLocal(path, 1000, &result), nullptr);
        EXPECT_EQ(result, SocketResult::Error);
    }
}

TEST(LocalSockets, AStaleSocketFileIsReplacedAndOtherFilesAreKept) {
    testing_support::TempDir dir;
    const std::string path = dir.file("w.sock");
    {
        // A listener whose file outlives it, as after a crash.
        TcpListener old;
        ASSERT_TRUE(old.ListenLocal(path));
        ASSERT_EQ(link(path.c_str(), dir.file("kept.sock").c_str()), 0);
    }
    ASSERT_EQ(rename(dir.file("kept.sock").c_str(), path.c_str()), 0);
    TcpListener listener;
    EXPECT_TRUE(listener.ListenLocal(path));
    EXPECT_TRUE(TcpConnection::ConnectLocal(path, 1000));

    const std::string plain = dir.write("plain", "data");
    TcpListener other;
    EXPECT_FALSE(other.ListenLocal(plain));
    EXPECT_EQ(testing_support::ReadFileBytes(plain), "data");
    // TCP connections have no credentials.
    Pair pair;
    ASSERT_TRUE(pair.client);
    EXPECT_FALSE(pair.client->PeerCredentials(nullptr, nullptr));
}
