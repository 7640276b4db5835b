// Messages to windows of other processes of the user.
//
// A process that registers windows listens on "windows/<pid>.sock" in the
// runtime folder. Each call is one connection: the caller writes a request
// (the call, the window, the message id, wParam, lParam and how long it
// waits) and reads one reply (handled or not, the error, the result). Both
// sides check the other's user id (SO_PEERCRED) before they read anything.
//
// On the owner's side a thread accepts connections and gives each its own
// thread, which acts as a thread of this process that sends or posts to the
// window, so the owner thread handles the message as one from another
// thread. On the caller's side a send's reply is read by a helper thread
// while the calling thread waits as for a send to another thread, running
// the messages sent to its own windows.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "messages_impl.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/sockets.h"

namespace platform::detail {

namespace {

constexpr uint32_t kMagic = 0x314D5756;  // "VWM1"
constexpr size_t kRequestSize = 40;
constexpr size_t kReplySize = 24;
// How long the owner's side waits for a connected peer's request, and to
// hand its reply over.
constexpr int kRequestReadMs = 5000;
constexpr int kReplyWriteMs = 2000;
// Peers served at once; more are turned away (they see the end of the stream).
constexpr int kMaxServedPeers = 64;

std::atomic<DWORD> g_timeoutMs{10000};
std::atomic<bool> g_refuseAllPeers{false};
std::atomic<BOOL (*)(HWND, WindowActivation)> g_activationHandler{nullptr};

struct Request {
    uint32_t call = 0;
    uint64_t hwnd = 0;
    uint32_t message = 0;
    uint32_t timeoutMs = 0;
    uint64_t wParam = 0;
    uint64_t lParam = 0;
};

struct Reply {
    uint32_t handled = 0;
    uint32_t error = 0;
    uint64_t result = 0;
};

template <typename T>
void Put(unsigned char* bytes, size_t at, T value) {
    memcpy(bytes + at, &value, sizeof value);
}

template <typename T>
T Get(const unsigned char* bytes, size_t at) {
    T value;
    memcpy(&value, bytes + at, sizeof value);
    return value;
}

void Encode(const Request& r, unsigned char* bytes) {
    Put(bytes, 0, kMagic);
    Put(bytes, 4, r.call);
    Put(bytes, 8, r.hwnd);
    Put(bytes, 16, r.message);
    Put(bytes, 20, r.timeoutMs);
    Put(bytes, 24, r.wParam);
    Put(bytes, 32, r.lParam);
}

bool Decode(const unsigned char* bytes, Request* r) {
    if (Get<uint32_t>(bytes, 0) != kMagic) return false;
    r->call = Get<uint32_t>(bytes, 4);
    r->hwnd = Get<uint64_t>(bytes, 8);
    r->message = Get<uint32_t>(bytes, 16);
    r->timeoutMs = Get<uint32_t>(bytes, 20);
    r->wParam = Get<uint64_t>(bytes, 24);
    r->lParam = Get<uint64_t>(bytes, 32);
    return true;
}

void Encode(const Reply& r, unsigned char* bytes) {
    Put(bytes, 0, kMagic);
    Put(bytes, 4, r.handled);
    Put(bytes, 8, r.error);
    Put(bytes, 12, uint32_t(0));
    Put(bytes, 16, r.result);
}

bool Decode(const unsigned char* bytes, Reply* r) {
    if (Get<uint32_t>(bytes, 0) != kMagic) return false;
    r->handled = Get<uint32_t>(bytes, 4);
    r->error = Get<uint32_t>(bytes, 8);
    r->result = Get<uint64_t>(bytes, 16);
    return true;
}

HWND HandleOf(uint64_t value) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(value)); }

// Whether a message may come from another process: the system's messages
// below WM_USER only where both parameters are plain numbers (the others
// carry addresses of the sender's memory, which mean nothing here); every
// message from WM_USER up, whose meaning its window class defines.
bool CarriesOnlyNumbers(UINT message) {
    if (message >= WM_USER) return true;
    switch (message) {
    case WM_NULL:
    case WM_MOVE:
    case WM_SIZE:
    case WM_ACTIVATE:
    case 0x0007:  // WM_SETFOCUS
    case 0x0008:  // WM_KILLFOCUS
    case 0x000A:  // WM_ENABLE
    case WM_CLOSE:
    case WM_QUIT:
    case WM_SHOWWINDOW:
    case WM_COMMAND:
    case 0x0112:  // WM_SYSCOMMAND
    case WM_HSCROLL:
    case WM_VSCROLL:
        return true;
    default:
        // Keys and the mouse.
        return (message >= WM_KEYDOWN && message <= 0x0109) || (message >= WM_MOUSEMOVE && message <= 0x020E);
    }
}

bool PeerIsOurUser(const TcpConnection& connection, int32_t* pid) {
    uint32_t uid = 0;
    return connection.PeerCredentials(&uid, pid) && AcceptsPeerUser(uid);
}

// ---------------------------------------------------------------- the owner's side

// Carries out one request on a thread of this process.
Reply Serve(const Request& request) {
    Reply reply;
    const HWND hwnd = HandleOf(request.hwnd);
    if (!IsOwnProcessWindow(hwnd) || !IsWindow(hwnd)) {
        reply.error = ERROR_INVALID_WINDOW_HANDLE;
        return reply;
    }
    const auto call = static_cast<OtherProcessCall>(request.call);
    const auto wParam = static_cast<WPARAM>(request.wParam);
    const auto lParam = static_cast<LPARAM>(request.lParam);
    if ((call == OtherProcessCall::Post || call == OtherProcessCall::Send) && !CarriesOnlyNumbers(request.message)) {
        reply.error = ERROR_INVALID_PARAMETER;
        return reply;
    }
    if (call == OtherProcessCall::Post) {
        reply.handled = PostMessageW(hwnd, request.message, wParam, lParam) ? 1 : 0;
        if (!reply.handled) reply.error = GetLastError();
        reply.result = reply.handled;
        return reply;
    }
    std::function<LRESULT()> activation;
    if (call == OtherProcessCall::BringToTop || call == OtherProcessCall::Foreground ||
        call == OtherProcessCall::RestoreAndForeground) {
        const WindowActivation kind = call == OtherProcessCall::BringToTop   ? WindowActivation::BringToTop
                                      : call == OtherProcessCall::Foreground ? WindowActivation::Foreground
                                                                             : WindowActivation::RestoreAndForeground;
        activation = [hwnd, kind]() -> LRESULT {
            auto handler = g_activationHandler.load();
            return handler ? handler(hwnd, kind) : FALSE;
        };
    } else if (call != OtherProcessCall::Send) {
        reply.error = ERROR_INVALID_PARAMETER;
        return reply;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max<uint32_t>(request.timeoutMs, 1));
    LRESULT result = 0;
    switch (SendToOwnerThread(hwnd, request.message, wParam, lParam, std::move(activation), deadline, &result)) {
    case SendEnd::Done:
        reply.handled = 1;
        reply.result = static_cast<uint64_t>(result);
        break;
    case SendEnd::TimedOut:
        reply.error = ERROR_TIMEOUT;
        break;
    case SendEnd::WindowGone:
    case SendEnd::OwnerEnded:
        reply.error = ERROR_INVALID_WINDOW_HANDLE;
        break;
    }
    return reply;
}

void ServeConnection(std::unique_ptr<TcpConnection> connection) {
    unsigned char bytes[kRequestSize];
    Request request;
    if (connection->ReadExact(bytes, sizeof bytes, kRequestReadMs) != SocketResult::Ok || !Decode(bytes, &request))
        return;
    unsigned char answer[kReplySize];
    Encode(Serve(request), answer);
    connection->Write(answer, sizeof answer, kReplyWriteMs);
}

std::atomic<int> g_servedPeers{0};

void AcceptPeers(TcpListener* listener) {
    for (;;) {
        SocketResult result = SocketResult::Ok;
        std::unique_ptr<TcpConnection> connection = listener->Accept(-1, &result);
        if (!connection) {
            if (result == SocketResult::Closed) return;
            // Out of descriptors or similar: try again a little later.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        int32_t pid = 0;
        // A peer of another user, or one too many, is dropped unread.
        if (!PeerIsOurUser(*connection, &pid)) continue;
        if (g_servedPeers.fetch_add(1) >= kMaxServedPeers) {
            g_servedPeers.fetch_sub(1);
            continue;
        }
        std::thread([c = std::move(connection)]() mutable {
            ServeConnection(std::move(c));
            g_servedPeers.fetch_sub(1);
        }).detach();
    }
}

// ---------------------------------------------------------------- the caller's side

int MillisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

LRESULT Fail(DWORD error) {
    SetLastError(error);
    return 0;
}

DWORD ErrorOf(SocketResult result) {
    return result == SocketResult::Timeout ? ERROR_TIMEOUT : ERROR_INVALID_WINDOW_HANDLE;
}

}  // namespace

void ListenForOtherProcesses() {
    static std::once_flag once;
    std::call_once(once, [] {
        static OwnRuntimeFileRemover remover;  // its path is set before the listener starts
        const std::string path = WindowsSocketPath(static_cast<DWORD>(getpid()));
        // Lives as long as the process: its thread waits on it to the end.
        auto* listener = new TcpListener;
        if (!listener->ListenLocal(path)) {
            Log(LogLevel::Warning, "other processes cannot reach this process's windows: no socket at " + path);
            delete listener;
            return;
        }
        remover.path = path;
        std::thread(AcceptPeers, listener).detach();
    });
}

LRESULT CallOtherProcessWindow(OtherProcessCall call, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const DWORD pid = ProcessIdOfWindow(hwnd);
    if (!OtherProcessHasWindows(pid)) return Fail(ERROR_INVALID_WINDOW_HANDLE);
    if ((call == OtherProcessCall::Post || call == OtherProcessCall::Send) && !CarriesOnlyNumbers(message))
        return Fail(ERROR_INVALID_PARAMETER);
    const DWORD timeout = OtherProcessTimeout();
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout);
    SocketResult result = SocketResult::Ok;
    std::unique_ptr<TcpConnection> connection =
        TcpConnection::ConnectLocal(WindowsSocketPath(pid), static_cast<int>(timeout), &result);
    if (!connection) return Fail(ErrorOf(result));
    int32_t peerPid = 0;
    if (!PeerIsOurUser(*connection, &peerPid) || peerPid != static_cast<int32_t>(pid))
        return Fail(ERROR_INVALID_WINDOW_HANDLE);

    Request request;
    request.call = static_cast<uint32_t>(call);
    request.hwnd = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(hwnd));
    request.message = message;
    request.timeoutMs = timeout;
    request.wParam = static_cast<uint64_t>(wParam);
    request.lParam = static_cast<uint64_t>(lParam);
    unsigned char bytes[kRequestSize];
    Encode(request, bytes);
    result = connection->Write(bytes, sizeof bytes, MillisecondsLeft(deadline));
    if (result != SocketResult::Ok) return Fail(ErrorOf(result));

    unsigned char answer[kReplySize];
    if (call == OtherProcessCall::Post) {
        // The other process takes a post without waiting for its owner thread.
        result = connection->ReadExact(answer, sizeof answer, MillisecondsLeft(deadline));
    } else {
        // A helper reads the answer while this thread waits as a sender to
        // another thread does, running what is sent to its own windows.
        std::shared_ptr<Waiter> waiter = CurrentThreadState().waiter;
        bool answered = false;  // guarded by KernelLock()
        std::thread reader([&, waiter] {
            SocketResult got = connection->ReadExact(answer, sizeof answer, MillisecondsLeft(deadline));
            std::lock_guard<std::mutex> lock(KernelLock());
            result = got;
            answered = true;
            waiter->cv.notify_all();
        });
        const bool inTime = WaitHandlingSentMessages([&] { return answered; }, deadline);
        if (!inTime) connection->Shutdown();
        reader.join();
        if (!inTime) result = SocketResult::Timeout;
    }
    if (result != SocketResult::Ok) return Fail(result == SocketResult::Closed ? ERROR_INVALID_WINDOW_HANDLE : ErrorOf(result));
    Reply reply;
    if (!Decode(answer, &reply)) return Fail(ERROR_INVALID_WINDOW_HANDLE);
    if (!reply.handled) return Fail(reply.error ? reply.error : ERROR_INVALID_WINDOW_HANDLE);
    return static_cast<LRESULT>(reply.result);
}

}  // namespace platform::detail

using namespace platform::detail;

namespace platform {

void SetOtherProcessTimeout(DWORD milliseconds) { g_timeoutMs.store(std::max<DWORD>(milliseconds, 1)); }

DWORD OtherProcessTimeout() { return g_timeoutMs.load(); }

bool AcceptsPeerUser(uint32_t userId) { return !g_refuseAllPeers.load() && userId == static_cast<uint32_t>(geteuid()); }

void RefuseAllPeersForTesting(bool refuse) { g_refuseAllPeers.store(refuse); }

BOOL ActivateWindowOfOtherProcess(HWND window, WindowActivation activation) {
    if (!window || IsOwnProcessWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const OtherProcessCall call = activation == WindowActivation::BringToTop   ? OtherProcessCall::BringToTop
                                  : activation == WindowActivation::Foreground ? OtherProcessCall::Foreground
                                                                               : OtherProcessCall::RestoreAndForeground;
    return CallOtherProcessWindow(call, window, 0, 0, 0) ? TRUE : FALSE;
}

void SetWindowActivationHandler(BOOL (*handler)(HWND, WindowActivation)) { g_activationHandler.store(handler); }

}  // namespace platform
