// The listener of a socket protocol: accepts connections and gives each a
// worker of its own, up to maxConnections.
#include "SocketServerThread.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/text.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/XmlRpcHTTP.h"
#include "xmlrpc/xrlSocketStreams.h"
#include "xmlrpc/xrlStruct.h"

using XRLFunctions::xrlLog;

namespace {
// How long a refusal may take to write.
constexpr int kRefusalWriteMs = 1000;
// How long a new connection waits for the slot of an evicted one.
constexpr unsigned long kEvictionWaitMs = 2000;
// The seconds after which a refused client may try again.
constexpr int kRetryAfterSeconds = 1;
// How many refused connections linger at once: well above the clients that
// may retry at once, as a refusal's thread may end a little after its
// client has closed and come back.
constexpr int kMaxRefusals = 64;
}  // namespace

void xrlCloseConnection(platform::TcpConnection& connection) {
    char scratch[4096];
    size_t got = 0;
    for (int i = 0; i < 64; ++i) {
        if (connection.Read(scratch, sizeof scratch, &got, 0) != platform::SocketResult::Ok) break;
    }
    connection.Shutdown();
}

const wchar_t* SocketServerThread::ProtocolName(int kind) {
    return kind == 1 ? L"TCP" : kind == 2 ? L"HTTP" : L"INVALID";
}

SocketServerThread::SocketServerThread(std::shared_ptr<xrlServerState> shared, int protocolKind, xrlStruct* part)
    : state(std::move(shared)), kind(part ? protocolKind : 0), workers(std::make_shared<xrlWorkerTable>()) {
    settings.Read(part);
    workers->slots.resize((size_t)settings.maxConnections);
}

bool SocketServerThread::Listen() {
    auto scope = settings.localhostOnly ? platform::TcpListener::Scope::Loopback
                                        : platform::TcpListener::Scope::AllAddresses;
    if (settings.port < 0 || settings.port > 65535) {
        // A port that does not exist, never another one cut to 16 bits (0
        // lets the system choose a free one).
        xrlLog(1, L"Could not create the %s Socket Server: the port %i is not from 1 to 65535.", ProtocolName(kind),
               settings.port);
        return false;
    }
    if (!state || kind == 0 || !listener.Listen(scope, (uint16_t)settings.port)) {
        xrlLog(1, L"Could not create the %s Socket Server at port %i.", ProtocolName(kind), settings.port);
        return false;
    }
    port = listener.Port();
    xrlLog(XRL_LOG_INFO, L"Created the %s Socket Server at port %i.", ProtocolName(kind), port);
    return true;
}

void SocketServerThread::RequestStop() {
    xrlServerTask::RequestStop();
    listener.Close();
}

void SocketServerThread::Run() {
    while (!StopRequested()) {
        xrlLog(XRL_LOG_INFO, L"%s SocketServer is ready to accept connections", ProtocolName(kind));
        platform::SocketResult result;
        std::unique_ptr<platform::TcpConnection> connection = listener.Accept(-1, &result);
        if (!connection) {
            if (!StopRequested()) {
                xrlLog(1, L"The %s Socket Server at port %i failed.", ProtocolName(kind), port);
            }
            break;
        }
        if (StopRequested()) {
            connection->Shutdown();
            break;
        }
        xrlLog(XRL_LOG_INFO, L"%s socketServer accepted new socket %S, creating worker thread", ProtocolName(kind),
               connection->PeerAddress().c_str());
        std::shared_ptr<SocketServerWorkerThread> worker;
        const std::string address = connection->PeerAddress();
        const SlotResult slotResult = FreeSlot(address);
        if (slotResult == SlotResult::Free) {
            std::lock_guard<std::mutex> hold(workers->lock);
            for (auto& slot : workers->slots) {
                if (slot) continue;
                worker = std::make_shared<SocketServerWorkerThread>(std::move(connection), state, workers, kind,
                                                                    settings);
                slot = worker;
                break;
            }
        }
        if (!worker) {
            Refuse(std::move(connection),
                   slotResult == SlotResult::AddressFull
                       ? wxString::Format(L"No more connections from %s can be created, max %i reached.",
                                          wxString(platform::Utf8ToWide(address)), settings.SlotsPerAddress())
                       : wxString::Format(L"No more worker threads can be created, max %i reached.",
                                          settings.maxConnections));
            continue;
        }
        if (!worker->Start()) {
            xrlLog(XRL_LOG_ERROR, L"%s socketServer could not start a worker thread", ProtocolName(kind));
            worker->RequestStop();
            std::lock_guard<std::mutex> hold(workers->lock);
            for (auto& slot : workers->slots) {
                if (slot == worker) slot.reset();
            }
        }
    }
    StopWorkers();
}

SocketServerThread::SlotResult SocketServerThread::FreeSlot(const std::string& address, bool awaitLeft) {
    std::shared_ptr<SocketServerWorkerThread> idlest, left;
    {
        std::lock_guard<std::mutex> hold(workers->lock);
        const long long now = xrlSteadyMs();
        bool free = false;
        int heldByAddress = 0;
        // The connections that may give their slot up, idle longest first:
        // never one in the middle of a request, nor a new one within its head
        // time-out. One that begins a request meanwhile is passed over.
        std::vector<std::pair<long long, std::shared_ptr<SocketServerWorkerThread>>> idle;
        for (auto& slot : workers->slots) {
            if (!slot) {
                free = true;
                continue;
            }
            if (slot->PeerLeft()) {
                if (awaitLeft && !left) left = slot;
                continue;
            }
            if (slot->MayGiveUpSlot(now))
                idle.emplace_back(slot->IdleSince(), slot);
            else if (slot->Address() == address)
                ++heldByAddress;
        }
        if (!free && idle.empty() && !left) return SlotResult::AllBusy;
        if (heldByAddress >= settings.SlotsPerAddress()) {
            xrlLog(XRL_LOG_INFO, L"%s socketServer %S holds %i connections, as many as one address may",
                   ProtocolName(kind), address.c_str(), heldByAddress);
            return SlotResult::AddressFull;
        }
        if (free) return SlotResult::Free;
        if (!left) {
            std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (auto& [since, worker] : idle) {
                if (worker->Evict(now)) {
                    idlest = worker;
                    break;
                }
            }
            if (!idlest) return SlotResult::AllBusy;
        }
    }
    if (left) {
        // Its worker ends at once, unless the peer left just after a
        // request that is still answered (then the others are looked at).
        if (!left->Join(kEvictionWaitMs)) return FreeSlot(address, false);
    } else {
        xrlLog(XRL_LOG_INFO, L"%s socketServer all %i connections are taken, closing the one idle longest",
               ProtocolName(kind), settings.maxConnections);
        // Its worker gives the slot up when it has ended.
        idlest->Join(kEvictionWaitMs);
    }
    std::lock_guard<std::mutex> hold(workers->lock);
    for (auto& slot : workers->slots) {
        if (!slot) return SlotResult::Free;
    }
    return SlotResult::AllBusy;
}

namespace {

// Reads and drops what a refused peer still sends until it closes (or the
// time is up), so that it reads its answer instead of a reset, then closes.
// The peer has seen the end of the stream already (the refusal shut the
// sending side), so lingering keeps it waiting for nothing; a close before
// its request has come in would make the request's arrival reset the
// connection and drop the answer unread.
void DrainAndClose(platform::TcpConnection& connection, int milliseconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    char scratch[4096];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        size_t got = 0;
        if (left.count() <= 0 ||
            connection.Read(scratch, sizeof scratch, &got, (int)left.count()) != platform::SocketResult::Ok)
            break;
    }
    xrlCloseConnection(connection);
}

// A refused connection, answered, lingering on a thread of its own.
class RefusalTask : public xrlServerTask {
public:
    RefusalTask(std::unique_ptr<platform::TcpConnection> connection, std::shared_ptr<std::atomic<int>> running,
                int lingerMs)
        : connection_(std::move(connection)), running_(std::move(running)), lingerMs_(lingerMs) {}
    void RequestStop() override {
        xrlServerTask::RequestStop();
        connection_->Shutdown();
    }

protected:
    void Run() override { DrainAndClose(*connection_, lingerMs_); }
    void Release() override { --*running_; }

private:
    std::unique_ptr<platform::TcpConnection> connection_;
    std::shared_ptr<std::atomic<int>> running_;
    int lingerMs_;
};

}  // namespace

void SocketServerThread::Refuse(std::unique_ptr<platform::TcpConnection> connection, const wxString& text) {
    xrlLog(XRL_LOG_INFO, L"%s", (const wchar_t*)text.wc_str());
    if (kind == 2) {
        // No slot can be had for it now: the client may come back shortly.
        XmlRpcHTTP response;
        response.BuildResponse(HTTP_STATUS_SERVICE_UNAVAILABLE, wxString());
        response.SetHeader(L"Retry-After", wxString::Format(L"%i", kRetryAfterSeconds));
        response.SetHeader(L"Content-Type", L"text/plain");
        response.SetHeader(L"Connection", L"close");
        response.SetBody(text);
        xrlSocketOutputStream out(*connection, kRefusalWriteMs);
        response.ToOutputStream(&out);
    }
    // Nothing more goes out: the peer reads the end at once.
    connection->ShutdownSend();
    // At most kMaxRefusals refused connections linger at once; beyond them
    // a connection is closed here, after what it has sent already.
    if (++*refusing <= kMaxRefusals) {
        // As long as a served client may take for its head: a client slow to
        // send its request (a busy machine) still reads its answer.
        auto task = std::make_shared<RefusalTask>(std::move(connection), refusing, std::max(settings.headTimeoutMs, 0));
        if (task->Start()) {
            std::erase_if(refusals, [](const std::weak_ptr<xrlServerTask>& t) { return t.expired(); });
            refusals.push_back(task);
            return;
        }
        --*refusing;
        return;  // the task's connection goes with it
    }
    --*refusing;
    xrlCloseConnection(*connection);
}

void SocketServerThread::StopWorkers() {
    std::vector<std::shared_ptr<SocketServerWorkerThread>> running;
    {
        std::lock_guard<std::mutex> hold(workers->lock);
        for (auto& slot : workers->slots) {
            if (slot) running.push_back(slot);
        }
    }
    std::vector<std::shared_ptr<xrlServerTask>> lingering;
    for (auto& refusal : refusals) {
        if (auto task = refusal.lock()) lingering.push_back(std::move(task));
    }
    refusals.clear();
    for (auto& worker : running) worker->RequestStop();
    for (auto& task : lingering) task->RequestStop();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(settings.stopTimeoutMs, 0));
    for (auto& task : lingering) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        task->Join((unsigned long)std::max<long long>(left.count(), 0));
    }
    for (auto& worker : running) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (!worker->Join((unsigned long)std::max<long long>(left.count(), 0))) {
            // An answer still being written ends with its connection.
            worker->CloseConnection();
            xrlLog(XRL_LOG_ERROR, L"%s socketServer a worker thread did not end in time", ProtocolName(kind));
        }
    }
    std::lock_guard<std::mutex> hold(workers->lock);
    for (auto& slot : workers->slots) slot.reset();
}

void SocketServerThread::Release() {
    listener.Close();
    // A listener that ended by itself gives its place up, so that a later
    // LoadProtocols starts a new one.
    std::shared_ptr<xrlServerState> shared = std::move(state);
    if (!shared) return;
    std::lock_guard<std::mutex> hold(shared->threadLock);
    if (shared->threads[kind].get() == this) shared->threads[kind].reset();
}
