// TCP and local sockets over POSIX: every wait is a poll on the socket and on
// an event descriptor that Shutdown and Close signal, so another thread can
// wake it.
#include "platform/sockets.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until a deadline; -1 for none.
int Left(Clock::time_point deadline, bool unlimited) {
    if (unlimited) return -1;
    // The cast drops fractions, so 0.4 ms left gives 0 and the poll only checks. A passed deadline
    // must also give 0, since a negative timeout would make poll wait forever.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : (int)left;
}

// Waits until the socket is ready for the events or the wake descriptor is
// signalled.
SocketResult Wait(int fd, int wakeFd, short events, int timeoutMs) {
    pollfd fds[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
    for (;;) {
        int ready = poll(fds, 2, timeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return SocketResult::Error;
        if (ready == 0) return SocketResult::Timeout;
        // The wake descriptor is tested first, so a shutdown wins over ready data. Its counter is
        // never read back, so once signalled it ends every later wait as well.
        if (fds[1].revents) return SocketResult::Closed;
        // An error or hang-up on the socket also counts as ready; the caller's next socket call
        // then reports what happened.
        return SocketResult::Ok;
    }
}

// Read, Write and Accept rely on EAGAIN instead of blocking, since a thread blocked inside the
// call itself would not see the wake descriptor.
void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }

void Signal(int wakeFd) {
    // An eventfd takes writes of exactly eight bytes, which are added to its counter and make it
    // readable.
    uint64_t one = 1;
    ssize_t ignored = write(wakeFd, &one, sizeof one);
    (void)ignored;
}

// The address of a local socket file. A path too long for sun_path is
// reached through the descriptor of its folder ("/proc/self/fd/N/name"),
// which stays open as long as the address is used.
class LocalAddress {
public:
    // Any early return leaves valid_ false, and callers must check valid() before using the
    // address. The destructor closes the folder's descriptor in those cases too.
    explicit LocalAddress(const std::string& path) {
        address_.sun_family = AF_UNIX;
        std::string name = path;
        // An empty path would mean an abstract address on Linux rather than a file, and an
        // embedded zero would cut the name short.
        if (path.empty() || path.find('\0') != std::string::npos) return;
        if (path.size() >= sizeof address_.sun_path) {
            size_t slash = path.rfind('/');
            if (slash == std::string::npos) return;
            std::string folder = slash == 0 ? "/" : path.substr(0, slash);
            // O_PATH gives a descriptor that only names the folder, without needing read
            // permission on it.
            folderFd_ = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (folderFd_ < 0) return;
            // The part from the last slash on is kept: with descriptor 7, a long path ending in
            // "/app.sock" becomes "/proc/self/fd/7/app.sock". A file name that is itself too long
            // still fails the next check.
            name = "/proc/self/fd/" + std::to_string(folderFd_) + path.substr(slash);
            if (name.size() >= sizeof address_.sun_path) return;
        }
        memcpy(address_.sun_path, name.c_str(), name.size() + 1);
        name_ = name;
        valid_ = true;
    }
    ~LocalAddress() {
        if (folderFd_ >= 0) close(folderFd_);
    }
    LocalAddress(const LocalAddress&) = delete;
    LocalAddress& operator=(const LocalAddress&) = delete;

    bool valid() const { return valid_; }
    // The name to use in file calls on the socket file.
    const char* name() const { return name_.c_str(); }
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address_); }
    // The length covers the family field, the name and its terminator, not the whole structure.
    socklen_t size() const { return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name_.size() + 1); }

private:
    sockaddr_un address_{};
    std::string name_;
    int folderFd_ = -1;
    bool valid_ = false;
};

// Connects a new non-blocking local socket; the descriptor, or -1 with
// *result set.
int ConnectLocalSocket(const LocalAddress& address, SocketResult* result) {
    // The caller owns the returned descriptor and must close it.
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        *result = SocketResult::Error;
        return -1;
    }
    int rc;
    do {
        rc = connect(fd, address.get(), address.size());
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // A local connect never waits: the listener's queue is full or nobody listens.
        *result = errno == EAGAIN ? SocketResult::Timeout : SocketResult::Error;
        close(fd);
        return -1;
    }
    *result = SocketResult::Ok;
    return fd;
}

}  // namespace

// Shutdown only marks and signals; the descriptors are closed here, on destruction. A thread still
// inside Read or Write therefore never works on a reused descriptor number, but such calls must
// have returned before the connection is destroyed.
struct TcpConnection::Impl {
    int fd = -1;
    int wakeFd = -1;
    std::atomic<bool> shutDown{false};
    std::string peerAddress;
    uint16_t peerPort = 0;

    ~Impl() {
        if (fd >= 0) close(fd);
        if (wakeFd >= 0) close(wakeFd);
    }
    bool local = false;
    ucred peer{};  // a local connection's peer

    // Called once, after fd is set, by each path that makes a connection. It creates the wake
    // descriptor that Wait needs and records the peer, so later queries need no system call.
    void Prepare() {
        SetNonBlocking(fd);
        wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        sockaddr_storage address{};
        socklen_t ownLength = sizeof address;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &ownLength) == 0 && address.ss_family == AF_UNIX) {
            local = true;
            socklen_t peerLength = sizeof peer;
            if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &peerLength) != 0) {
                peer = ucred{};
                // A zeroed ucred would name user 0, which is root, so an unknown peer gets the id
                // -1 instead. PeerCredentials then still returns true and reports 4294967295.
                peer.uid = static_cast<uid_t>(-1);
            }
            return;
        }
        int on = 1;
        // Turns off the delay that gathers small writes, so a short message goes out at once.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        socklen_t length = sizeof address;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            char host[NI_MAXHOST], service[NI_MAXSERV];
            // The numeric flags keep this from doing a name lookup, which could block. On failure
            // the address stays empty and the port 0.
            if (getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                            NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
                peerAddress = host;
                peerPort = (uint16_t)atoi(service);
            }
        }
    }
};

TcpConnection::TcpConnection(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TcpConnection::~TcpConnection() = default;

// Tries the host's addresses in turn until one connects. If none does, *result is the outcome of
// the last attempt that had a socket, or Error if there was none. result may be null.
std::unique_ptr<TcpConnection> TcpConnection::Connect(const std::string& host, uint16_t port, int timeoutMs,
                                                      SocketResult* result) {
    auto report = [result](SocketResult r) {
        if (result) *result = r;
        return nullptr;
    };
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) return report(SocketResult::Error);
    const bool unlimited = timeoutMs < 0;
    // The clock starts after the name lookup, and all addresses share the one deadline. With 5000
    // ms, a first address that uses it all leaves the second a wait of 0.
    const auto deadline = Clock::now() + std::chrono::milliseconds(unlimited ? 0 : timeoutMs);
    SocketResult last = SocketResult::Error;
    for (addrinfo* a = found; a; a = a->ai_next) {
        int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        // An address family the system does not support fails here; the next address may still
        // work.
        if (fd < 0) continue;
        int rc = connect(fd, a->ai_addr, a->ai_addrlen);
        if (rc != 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            int ready;
            do {
                // The remaining time is worked out again on each retry, so signals do not prolong
                // the wait.
                ready = poll(&p, 1, Left(deadline, unlimited));
            } while (ready < 0 && errno == EINTR);
            if (ready == 0) {
                close(fd);
                last = SocketResult::Timeout;
                continue;
            }
            // A failed connect makes the socket writable too, so only SO_ERROR tells success from
            // failure.
            int error = 0;
            socklen_t length = sizeof error;
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
            rc = (ready > 0 && error == 0) ? 0 : -1;
        }
        if (rc != 0) {
            close(fd);
            last = SocketResult::Error;
            continue;
        }
        freeaddrinfo(found);
        auto impl = std::make_unique<Impl>();
        impl->fd = fd;
        impl->Prepare();
        if (result) *result = SocketResult::Ok;
        return std::unique_ptr<TcpConnection>(new TcpConnection(std::move(impl)));
    }
    freeaddrinfo(found);
    return report(last);
}

// The timeout is unused because a local connect succeeds or fails at once. An invalid path reports
// Error.
std::unique_ptr<TcpConnection> TcpConnection::ConnectLocal(const std::string& path, int, SocketResult* result) {
    SocketResult got = SocketResult::Error;
    LocalAddress address(path);
    int fd = address.valid() ? ConnectLocalSocket(address, &got) : -1;
    if (result) *result = got;
    if (fd < 0) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->fd = fd;
    impl->Prepare();
    return std::unique_ptr<TcpConnection>(new TcpConnection(std::move(impl)));
}

// Returns as soon as some bytes are there, possibly fewer than size. size must be above 0, because
// recv then returns 0 and that is taken as the end of the stream. A negative timeout waits without
// limit.
SocketResult TcpConnection::Read(void* buffer, size_t size, size_t* got, int timeoutMs) {
    if (got) *got = 0;
    if (impl_->shutDown) return SocketResult::Closed;
    for (;;) {
        // Reading comes before waiting, so data already received is returned even with a timeout
        // of 0.
        ssize_t n = recv(impl_->fd, buffer, size, 0);
        if (n > 0) {
            if (got) *got = (size_t)n;
            return SocketResult::Ok;
        }
        if (n == 0) return SocketResult::Closed;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return SocketResult::Error;
        SocketResult waited = Wait(impl_->fd, impl_->wakeFd, POLLIN, timeoutMs);
        if (waited != SocketResult::Ok) return waited;
        // Data received earlier may still be readable after a Shutdown from another thread; this
        // check reports Closed instead of returning it.
        if (impl_->shutDown) return SocketResult::Closed;
    }
}

// One deadline covers all the parts. On failure the bytes read so far are gone from the stream and
// their number is not reported: if 6 of 10 arrive in time, the caller gets Timeout and cannot
// resume the message. A size of 0 succeeds without touching the socket.
SocketResult TcpConnection::ReadExact(void* buffer, size_t size, int timeoutMs) {
    const bool unlimited = timeoutMs < 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(unlimited ? 0 : timeoutMs);
    char* target = static_cast<char*>(buffer);
    while (size > 0) {
        size_t got = 0;
        SocketResult r = Read(target, size, &got, Left(deadline, unlimited));
        if (r != SocketResult::Ok) return r;
        target += got;
        size -= got;
    }
    return SocketResult::Ok;
}

// Sends everything or reports why not. *written is set on every return, so after a timeout the
// caller knows how much the system has accepted, which does not mean the peer has read it.
SocketResult TcpConnection::Write(const void* buffer, size_t size, int timeoutMs, size_t* written) {
    const bool unlimited = timeoutMs < 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(unlimited ? 0 : timeoutMs);
    const char* const start = static_cast<const char*>(buffer);
    const char* source = start;
    auto result = [&](SocketResult r) {
        if (written) *written = (size_t)(source - start);
        return r;
    };
    while (size > 0) {
        if (impl_->shutDown) return result(SocketResult::Closed);
        // MSG_NOSIGNAL turns a broken connection into EPIPE; without it the process would get
        // SIGPIPE, which ends it by default. send may take only part, and the loop goes on from
        // there.
        ssize_t n = send(impl_->fd, source, size, MSG_NOSIGNAL);
        if (n > 0) {
            source += n;
            size -= (size_t)n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The deadline matters only when the send buffer is full; while send makes progress it
            // is not looked at.
            SocketResult waited = Wait(impl_->fd, impl_->wakeFd, POLLOUT, Left(deadline, unlimited));
            if (waited != SocketResult::Ok) return result(waited);
            continue;
        }
        // A reset by the peer counts as Closed here, while Read reports it as Error.
        return result((n < 0 && (errno == EPIPE || errno == ECONNRESET)) ? SocketResult::Closed : SocketResult::Error);
    }
    return result(SocketResult::Ok);
}

void TcpConnection::Shutdown() {
    // The flag is set before the wake-up, so a woken thread finds it already true. The exchange
    // lets only the first call go on.
    if (impl_->shutDown.exchange(true)) return;
    shutdown(impl_->fd, SHUT_RDWR);
    Signal(impl_->wakeFd);
}

bool TcpConnection::IsShutDown() const { return impl_->shutDown; }

// Ends only the sending side: the peer reads to the end of the stream while Read here goes on
// working. The shutDown flag stays unset, so a later Write learns of it from send, as EPIPE.
void TcpConnection::ShutdownSend() {
    if (!impl_->shutDown) shutdown(impl_->fd, SHUT_WR);
}

bool TcpConnection::HasPendingInput() const {
    pollfd entry{impl_->fd, POLLIN, 0};
    // The end of the stream counts as input as well, so true means that a read would not wait, not
    // that there are bytes.
    return poll(&entry, 1, 0) > 0 && (entry.revents & (POLLIN | POLLHUP)) != 0;
}

bool TcpConnection::InputEnded() const {
    // Polled and counted rather than peeked, which would take a pending
    // error from the thread that reads the connection.
    pollfd entry{impl_->fd, POLLIN | POLLRDHUP, 0};
    if (poll(&entry, 1, 0) <= 0) return false;
    if ((entry.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
    // POLLRDHUP says that the peer has stopped sending, though bytes may still be queued. If it
    // sent 10 bytes and then ended its side, the count below is 10 and the answer stays false
    // until they are read.
    if ((entry.revents & POLLRDHUP) == 0) return false;
    int unread = 0;
    return ioctl(impl_->fd, FIONREAD, &unread) != 0 || unread == 0;
}

std::string TcpConnection::PeerAddress() const { return impl_->peerAddress; }

uint16_t TcpConnection::PeerPort() const { return impl_->peerPort; }

// Works only for local sockets and gives what Prepare recorded. The process id may since have
// passed to another process.
bool TcpConnection::PeerCredentials(uint32_t* userId, int32_t* processId) const {
    if (!impl_->local) return false;
    if (userId) *userId = static_cast<uint32_t>(impl_->peer.uid);
    if (processId) *processId = static_cast<int32_t>(impl_->peer.pid);
    return true;
}

struct TcpListener::Impl {
    int fd = -1;
    int wakeFd = -1;
    std::atomic<bool> closed{false};
    uint16_t port = 0;
    // The socket file of a local listener, removed with it while it is still
    // the file the listener made.
    std::string localPath;
    dev_t localDevice = 0;
    ino_t localInode = 0;
    ~Impl() {
        if (!localPath.empty()) {
            struct stat st {};
            // Device and inode are compared with those ListenLocal noted, so a file that a newer
            // listener has put at the same path is left alone.
            if (lstat(localPath.c_str(), &st) == 0 && st.st_dev == localDevice && st.st_ino == localInode)
                unlink(localPath.c_str());
        }
        if (fd >= 0) close(fd);
        if (wakeFd >= 0) close(wakeFd);
    }
};

// The wake descriptor exists from the start, so Close can signal it even when Listen was never
// called.
TcpListener::TcpListener() : impl_(std::make_unique<Impl>()) { impl_->wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK); }

TcpListener::~TcpListener() = default;

bool TcpListener::Listen(Scope scope, uint16_t port, int backlog) {
    // A listener listens once, and not after Close. A failed attempt leaves fd at -1, so another
    // one may follow.
    if (impl_->fd >= 0 || impl_->closed) return false;
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    int on = 1;
    // Lets the port be bound again while old connections on it are still in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(scope == Scope::Loopback ? INADDR_LOOPBACK : INADDR_ANY);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, backlog) != 0) {
        close(fd);
        return false;
    }
    socklen_t length = sizeof address;
    // With port 0 the system picks a free port; reading the address back is how Port learns the
    // real one.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    impl_->port = ntohs(address.sin_port);
    // fd is a plain int that Accept tests, so listening must be set up before other threads use
    // the listener.
    impl_->fd = fd;
    return true;
}

bool TcpListener::ListenLocal(const std::string& path, int backlog) {
    if (impl_->fd >= 0 || impl_->closed) return false;
    LocalAddress address(path);
    if (!address.valid()) return false;
    struct stat st {};
    if (lstat(address.name(), &st) == 0) {
        // Only a socket file that nobody listens on any more gives way.
        if (!S_ISSOCK(st.st_mode)) return false;
        SocketResult probe;
        int other = ConnectLocalSocket(address, &probe);
        // Timeout means a full queue, so a listener is alive there just as after a successful
        // connect.
        if (other >= 0 || probe == SocketResult::Timeout) {
            if (other >= 0) close(other);
            return false;
        }
        // bind fails while a file of that name exists, so the leftover has to go first.
        unlink(address.name());
    }
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    // bind creates the socket file, but connects are refused until listen is called. The file mode
    // is set between the two, so nobody can connect under wider permissions.
    if (bind(fd, address.get(), address.size()) != 0) {
        close(fd);
        return false;
    }
    // Only this user may connect, whatever the folder allows.
    if (chmod(address.name(), 0600) != 0 || lstat(address.name(), &st) != 0 || listen(fd, backlog) != 0) {
        unlink(address.name());
        close(fd);
        return false;
    }
    // Recorded only after everything has succeeded; an empty localPath tells the destructor that
    // there is no file to remove.
    impl_->localPath = path;
    impl_->localDevice = st.st_dev;
    impl_->localInode = st.st_ino;
    impl_->fd = fd;
    return true;
}

uint16_t TcpListener::Port() const { return impl_->port; }

std::unique_ptr<TcpConnection> TcpListener::Accept(int timeoutMs, SocketResult* result) {
    auto report = [result](SocketResult r) {
        if (result) *result = r;
        return nullptr;
    };
    if (impl_->fd < 0 || impl_->closed) return report(SocketResult::Closed);
    const bool unlimited = timeoutMs < 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(unlimited ? 0 : timeoutMs);
    for (;;) {
        // Accepted sockets do not inherit these flags from the listener on Linux, so they are
        // passed here. The peer's address is left out because Prepare asks for it.
        int fd = accept4(impl_->fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            auto impl = std::make_unique<TcpConnection::Impl>();
            impl->fd = fd;
            impl->Prepare();
            if (result) *result = SocketResult::Ok;
            return std::unique_ptr<TcpConnection>(new TcpConnection(std::move(impl)));
        }
        // Close shuts the socket down, which makes accept4 fail; testing the flag before errno
        // reports that as Closed, not Error.
        if (impl_->closed) return report(SocketResult::Closed);
        // ECONNABORTED means that one client gave up while queued, which says nothing about the
        // listener.
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return report(SocketResult::Error);
        SocketResult waited = Wait(impl_->fd, impl_->wakeFd, POLLIN, Left(deadline, unlimited));
        if (waited != SocketResult::Ok) return report(waited);
        if (impl_->closed) return report(SocketResult::Closed);
    }
}

void TcpListener::Close() {
    // The flag is set before the wake-up, as in TcpConnection::Shutdown. The descriptors and the
    // socket file stay until the listener is destroyed, which must wait until Accept has returned.
    if (impl_->closed.exchange(true)) return;
    // The descriptor stays valid for a waiting Accept; new peers are refused.
    if (impl_->fd >= 0) shutdown(impl_->fd, SHUT_RDWR);
    Signal(impl_->wakeFd);
}

}  // namespace platform
