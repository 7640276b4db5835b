// The worker of one connection: raw TCP calls in blocks, or HTTP requests.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "SocketServerThread.h"
#include "platform/sync.h"
#include "platform/text.h"
#include "xmlrpc/SocketBufferStreams.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/XRLMessages.h"
#include "xmlrpc/XmlRpcHTTP.h"
#include "xmlrpc/xrlMemoryPool.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlSocketStreams.h"

using XRLFunctions::ToUtf8;
using XRLFunctions::ToFileName;
using XRLFunctions::FromFileName;
using XRLFunctions::xrlLog;
using platform::SocketResult;

namespace {

const wchar_t* const kVersionLine = L"brantwell-xmlrpc server version : 1.3.0.1399";
// MapWebPath hands this text or the next one back through its failure pointer, and HandleGet
// prints it as the page's heading. Both are constants, so the pointer stays valid after the call.
const wchar_t* const kPathInvalid = L"Get path is invalid";
const wchar_t* const kNoFile = L"File does not exist";
// A head arrives at this rate at least once its first second has passed, so
// that a peer sending a byte now and then does not hold its slot for the
// whole head time-out.
constexpr size_t kHeadMinBytesPerSecond = 1024;
constexpr int kHeadRateGraceMs = 1000;

// Used for request text that the error pages repeat, so that characters with a meaning in markup
// are not put into the page as they came.
wxString Escaped(const wxString& text) {
    wxString out;
    XRLFunctions::StringToXML(out, text);
    return out;
}


// Decodes %XX escapes as UTF-8 bytes; false for a broken escape or a zero byte.
bool PercentDecode(const wxString& text, wxString* decoded) {
    // Works on the UTF-8 bytes and not on wide characters, because one character may be spread
    // over several escapes: "%C3%A9" gives two bytes that only together form one letter. The text
    // is decoded once, so "%2541" becomes "%41" and stays that way. A plus sign is kept as it is.
    std::string in = ToUtf8(text), out;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        // Both digits must lie inside the text: "%4" has size 2, and 0 + 2 >= 2 refuses it before
        // in[i + 2] is read. The test comes first in the condition for that reason.
        if (i + 2 >= in.size() || hex(in[i + 1]) < 0 || hex(in[i + 2]) < 0) return false;
        // "%2F" gives 2 * 16 + 15 = 47, the slash.
        char c = (char)(hex(in[i + 1]) * 16 + hex(in[i + 2]));
        // A zero byte would end the path early in any call that takes a C string, so the name that
        // was checked and the name that is opened could differ.
        if (c == 0) return false;
        out += c;
        // Steps over the two digits; the loop itself steps over the percent sign.
        i += 2;
    }
    *decoded = wxString(platform::Utf8ToWide(out));
    return true;
}

// Whether the path is the folder or lies inside it (both resolved).
bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Compares whole path parts, not characters. As plain text "/srv/web2/a" starts with
    // "/srv/web", but the part "web2" is not "web", so it counts as outside. Neither path may
    // still hold ".." parts, since they would be compared as ordinary names; hence both must be
    // resolved first.
    auto p = path.begin();
    for (const auto& part : folder) {
        if (part.empty()) continue;  // a trailing separator of the folder
        if (p == path.end() || *p != part) return false;
        ++p;
    }
    return true;
}

// Ignores case, and an empty list matches nothing, so an origin or a redirect target is refused
// until the settings name it.
bool Listed(const std::vector<wxString>& list, const wxString& text) {
    for (const wxString& item : list) {
        if (XRLFunctions::EqualsNoCase(item, text)) return true;
    }
    return false;
}

}  // namespace

// The worker becomes the owner of the connection and shares the server state and the worker table.
// acceptedAt starts the period in which a connection without an answered request keeps its slot,
// see MayGiveUpSlot.
SocketServerWorkerThread::SocketServerWorkerThread(std::unique_ptr<platform::TcpConnection> connection,
                                                   std::shared_ptr<xrlServerState> shared,
                                                   std::shared_ptr<xrlWorkerTable> workers, int protocolKind,
                                                   const xrlProtocolSettings& protocol)
    : socket(std::move(connection)), state(std::move(shared)), table(std::move(workers)), kind(protocolKind),
      settings(protocol), acceptedAt(xrlSteadyMs()) {
    // The members are tested here because the parameters were moved from and are empty by now. The
    // web directories are copied once, so an alias added or removed later does not reach a
    // connection that is already open.
    if (state) webDirectories = state->WebDirectories();
    if (socket) address = socket->PeerAddress();
}

// Only Ok lets the worker go on. A time-out is logged, while a peer that closed or a failed wait
// ends the connection without a line in the log.
bool SocketServerWorkerThread::NextRequestArrives(SocketResult waited) const {
    if (waited == SocketResult::Timeout) {
        xrlLog(XRL_LOG_INFO, L"WorkerThread(%li) connection idle too long, closing the socket.", ThreadId());
    }
    return waited == SocketResult::Ok;
}

// Idle times and slot ages are differences of these values. The steady clock never runs backwards,
// so setting the system time neither evicts a connection nor keeps it alive.
long long xrlSteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

template <class Wait>
bool SocketServerWorkerThread::AwaitRequest(Wait wait) {
    // idleSince is the state shared with Evict: a value from zero up is the time at which waiting
    // began, while kBusy and kEvicted mark the two other states. The worker goes from kBusy to a
    // time, waits, and goes back to kBusy, unless Evict has put kEvicted in between. Both sides
    // change it by compare and exchange, so exactly one of them wins.
    long long busy = kBusy;
    // The strong form is needed as there is no loop here: a spurious failure of the weak one would
    // end a good connection.
    if (!idleSince.compare_exchange_strong(busy, xrlSteadyMs())) return false;
    const bool arrived = NextRequestArrives(wait());
    long long idle = idleSince.load();
    // Evict may take the connection up to this point; from here on the
    // request is served.
    while (idle >= 0 && !idleSince.compare_exchange_weak(idle, kBusy)) {
    }
    // A failed exchange reloads idle, so the loop above ends either with kBusy stored or with
    // kEvicted seen here. Eviction outranks arrived, because the socket has been shut down and no
    // answer could go out.
    if (idle == kEvicted) {
        xrlLog(XRL_LOG_INFO, L"WorkerThread(%li) idle connection closed for a new one.", ThreadId());
        return false;
    }
    return arrived;
}

// Only a waiting connection can give up its slot, and only after it had one answer or its first
// chance has passed. With headTimeoutMs 5000 and acceptedAt 100000, a connection without an answer
// is kept at 104999 and may go at 105000. A negative time-out counts as 0.
bool SocketServerWorkerThread::MayGiveUpSlot(long long now) const {
    if (idleSince.load() < 0) return false;
    return answered.load() || now - acceptedAt >= (long long)std::max(settings.headTimeoutMs, 0);
}

// Takes the slot of an idle connection for a new one. True means that this call made the change to
// kEvicted; false means that the connection stays with its worker.
bool SocketServerWorkerThread::Evict(long long now) {
    if (!MayGiveUpSlot(now)) return false;
    long long idle = idleSince.load();
    // A request that has arrived but that the worker has not yet begun
    // counts as begun.
    if (socket && socket->HasPendingInput()) return false;
    // The exchange can fail because the worker has just begun a request; idle is then negative,
    // the loop ends and the socket is left alone. The state changes before the shutdown, since the
    // other order could cut off a request that has begun. The shutdown wakes the worker's wait,
    // and AwaitRequest then finds kEvicted.
    while (idle >= 0) {
        if (idleSince.compare_exchange_weak(idle, kEvicted)) {
            if (socket) socket->Shutdown();
            return true;
        }
    }
    return false;
}

// A client may end its sending side after a call and still wait for the answer. Ended input
// therefore does not count as having left while calling is set.
bool SocketServerWorkerThread::PeerLeft() const { return socket && !calling.load() && socket->InputEnded(); }

// Gives the id of the thread that calls it. The log lines here are written from inside Run, where
// that is the worker's own thread.
unsigned long SocketServerWorkerThread::ThreadId() const { return (unsigned long)GetCurrentThreadId(); }

// The stop is recorded before the shutdown, so a worker woken from a read already finds it. While
// answering is set the socket stays open and the answer goes out; the loop in ServeHTTP then sees
// the stop on its next turn.
void SocketServerWorkerThread::RequestStop() {
    xrlServerTask::RequestStop();
    if (socket && !answering) socket->Shutdown();
}

// Unlike RequestStop this does not look at answering, so it also cuts off an answer that is being
// written.
void SocketServerWorkerThread::CloseConnection() {
    if (socket) socket->Shutdown();
}

// ServeTCP and ServeHTTP use socket and state without a test of their own and rely on this one. A
// kind other than 1 or 2 returns at once.
void SocketServerWorkerThread::Run() {
    if (!socket || !state) return;
    if (kind == 1) ServeTCP();
    if (kind == 2) ServeHTTP();
}

// Gives back all that the worker shares. The table's slot is emptied first, under the table's
// lock, so that others no longer find the worker there. The caller must hold its own reference,
// because the slot may have been another owner and the members are still used below.
void SocketServerWorkerThread::Release() {
    if (table) {
        std::lock_guard<std::mutex> hold(table->lock);
        for (auto& slot : table->slots) {
            if (slot.get() == this) slot.reset();
        }
    }
    // Drops the remote client of the redirect target that HandlePost noted for this connection. It
    // has to come before state.reset(), which takes away the way to it.
    if (state && !redirectServer.empty()) state->DropRemoteClient(redirectServer);
    redirectServer.clear();
    if (socket) xrlCloseConnection(*socket);
    // The server's destructor counts on being the last owner of the state once the threads are
    // joined, so the worker lets go here and not only when it is destroyed itself.
    state.reset();
    table.reset();
}

void SocketServerWorkerThread::ServeTCP() {
    // A raw TCP connection: calls and responses in whole blocks.
    class Line : public xrlCallLine {
    public:
        explicit Line(SocketServerWorkerThread& worker)
            : worker_(worker),
              in_(worker.socket.get(), kSocketBlockSize),
              out_(worker.socket.get(), kSocketBlockSize, worker.settings.bodyTimeoutMs) {}
        const wchar_t* Name() const override { return L"WorkerThread"; }
        // Called between calls, so it both closes the books on the last one and waits for the
        // next. False ends the line: a stop was asked for, the wait ran out, the peer left or the
        // connection was evicted.
        bool NextCall() override {
            // Every call before this one was answered on this connection.
            worker_.calling = false;
            // On the first entry calls_ is 0 and nothing has been answered yet. On the second it
            // is 1, which proves that one call went through, and from then on the connection may
            // be evicted whenever it is idle.
            if (calls_++ > 0) worker_.answered = true;
            if (worker_.StopRequested() ||
                !worker_.AwaitRequest([this] { return in_.WaitForData(worker_.settings.idleTimeoutMs); })) {
                return false;
            }
            // The idle time-out covers only the wait for the first bytes. The next wait passes its
            // own limit again, so this one holds just for reading the call.
            in_.SetTimeout(worker_.settings.bodyTimeoutMs);
            return true;
        }
        wxInputStream* In() override { return &in_; }
        wxOutputStream* Out() override { return &out_; }
        // Drops the rest of the call's last block; the call's answer is
        // made from here on.
        bool CallEnded() override {
            const bool ended = in_.FlushBuffer();
            // Set only when the call was read to its end. From here until AnswerMade, PeerLeft
            // ignores a peer that has stopped sending.
            worker_.calling = ended;
            return ended;
        }
        void AnswerMade() override { worker_.calling = false; }
        bool Flush() override { return out_.FlushBuffer(); }
        bool FindsNextCall() const override { return false; }

    private:
        SocketServerWorkerThread& worker_;
        long long calls_ = 0;
        SocketBufferInputStream in_;
        SocketBufferOutputStream out_;
    } line(*this);
    // ServeLine drives the object above until NextCall returns false. The line refers to this
    // worker and its socket, so it must not be kept after the call.
    state->ServeLine(line, (unsigned long)settings.callTimeoutMs, StopEvent());
}

// One turn of the loop serves one request: wait, head, memory charge, body, handler, answer. Each
// return ends the connection, since Run has nothing left to do after it. The two streams last for
// the whole connection, while request, response and charge are made anew each turn.
void SocketServerWorkerThread::ServeHTTP() {
    xrlSocketInputStream in(*socket);
    xrlSocketOutputStream out(*socket, settings.bodyTimeoutMs);
    while (!StopRequested()) {
        if (!AwaitRequest([&] { return in.WaitForData(settings.idleTimeoutMs); })) return;
        // Declared inside the loop, so it ends with the turn or at any return, and no request
        // keeps a charge while the connection idles.
        xrlMemoryCharge charge(&state->memory);
        XmlRpcHTTP request, response;
        // Negative settings are raised before the cast, because -1 as size_t would be the largest
        // limit of all.
        request.SetHeadLimits((size_t)std::max(settings.maxHeadBytes, 1), (size_t)std::max(settings.maxHeaderLines, 0));
        // A head within its time-out from its first byte, then the body
        // within its own.
        in.SetTimeout(settings.headTimeoutMs);
        in.SetMinimumRate(kHeadMinBytesPerSecond, kHeadRateGraceMs);
        bool loaded = request.LoadHead(&in) && in.LastResult() == SocketResult::Ok;
        const bool tooSlow = in.TooSlow();
        // The minimum rate holds for the head alone. The body is bounded by its time-out only, so
        // a slow but steady upload is not cut off by the rate.
        in.SetMinimumRate(0, 0);
        if (tooSlow) {
            xrlLog(XRL_LOG_INFO, L"WorkerThread(%li) request head arrives slower than %i bytes a second, closing the socket.",
                   ThreadId(), (int)kHeadMinBytesPerSecond);
            return;
        }
        // The charge is made from the announced length before any of the body is read. A length
        // above the limit is not charged: it skips this branch and ends in the BodyTooLarge one,
        // so it is told 413 and not 503. The limit test also comes first to bound the product with
        // kXrlBodyByteCost.
        if (loaded && request.GetContentLength() <= XRLFunctions::GetMaxMessageSize() &&
            !xrlChargeMemory(request.GetContentLength() * kXrlBodyByteCost)) {
            RefuseBody(&request, &in, &out, false);
            return;
        }
        if (loaded) {
            in.SetTimeout(settings.bodyTimeoutMs);
            loaded = request.LoadBody(&in) && in.LastResult() == SocketResult::Ok;
        }
        if (!loaded && request.BodyTooLarge()) {
            RefuseBody(&request, &in, &out, true);
            return;
        }
        if (!loaded) {
            xrlLog(XRL_LOG_INFO, L"WorkerThread(%li) not a valid http request, terminating request", ThreadId());
            // A request cut short, whose peer ended sending or whose head or
            // body did not come whole within its time-out (a Content-Length
            // above the bytes sent), is answered as well once its request line
            // has come: the peer may still read the answer.
            const SocketResult read = in.LastResult();
            // Ok here means that the bytes arrived but did not form a request. After a socket
            // error no answer is tried, as it could not be delivered.
            if (read == SocketResult::Ok ||
                (read != SocketResult::Error && request.GetMethodRequest() != HTTP_METHOD_NONE)) {
                response.BuildResponse(HTTP_STATUS_BAD_REQUEST,
                                       L"<html><head><title>Error: Not a valid HTTP Request</title></head><body><h1>Not a "
                                       L"valid HTTP Request</h1><p>Your browser sent a request that this server could not "
                                       L"understand.</p></body></html>");
                response.SetHeader(L"Connection", L"close");
                response.ToOutputStream(&out);
            }
            return;
        }
        // A stop from here on lets the answer go out: a client whose call
        // ran (a script's last call, which ends the server) reads its answer.
        answering = true;
        // Pairs with PeerLeft: while the handler runs, a client that has ended its sending side
        // still counts as present.
        calling = true;
        if (state->status == 1) {
            wxString text;
            request.ToString(&text, true);
            // The text is passed as an argument and not as the format, because a request may hold
            // percent signs.
            xrlLog(XRL_LOG_INFO, L"%s", (const wchar_t*)text.wc_str());
        }
        bool ok;
        switch (request.GetMethodRequest()) {
            case HTTP_METHOD_POST: ok = HandlePost(&request, &response); break;
            case HTTP_METHOD_GET: ok = HandleGet(&request, &response); break;
            case HTTP_METHOD_OPTIONS: ok = HandleOptions(&request, &response); break;
            default: {
                xrlLog(XRL_LOG_INFO, L"WorkerThread(%li) not a valid POST/GET or OPTIONS request, terminating request",
                       ThreadId());
                wxString text;
                request.ToString(&text, true);
                response.BuildResponse(HTTP_STATUS_BAD_REQUEST,
                                       L"<html><head><title>Error: Not a POST/GET OR OPTIONS Request</title></head><body>"
                                       L"<h1>Request not supported</h1><p>" +
                                           Escaped(text) + L"</p></body></html>");
                ok = false;
            }
        }
        // A handler that returns false has still filled the response; the answer is sent and then
        // the connection closes. The header must be set before the log and the write, so that the
        // peer knows that no further answer follows.
        bool keep = ok && request.KeepsConnection();
        if (!keep) response.SetHeader(L"Connection", L"close");
        if (state->status == 1) {
            wxString text;
            response.ToString(&text, true);
            xrlLog(XRL_LOG_INFO, L"%s", (const wchar_t*)text.wc_str());
        }
        // The method is done, so PeerLeft may report a vanished client again while the answer is
        // being written. answering stays set until the write has ended.
        calling = false;
        bool written = response.ToOutputStream(&out);
        answering = false;
        if (!ok) {
            xrlLog(XRL_LOG_ERROR, L"WorkerThread(%lu) not a valid http request closing the socket.", ThreadId());
            return;
        }
        if (!written) {
            xrlLog(XRL_LOG_ERROR, L"WorkerThread(%lu) socket error, closing the socket", ThreadId());
            return;
        }
        if (!keep) return;
        // Reached only when an answer went out and the connection stays open. From now on it can
        // be evicted as soon as it is idle.
        answered = true;
    }
}

// Answers a request whose body is not taken, then drains it. tooLarge chooses between 413, where a
// repeat is pointless, and 503 with Retry-After, where the same request may fit a second later.
void SocketServerWorkerThread::RefuseBody(XmlRpcHTTP* request, xrlSocketInputStream* in, wxOutputStream* out,
                                          bool tooLarge) {
    const unsigned long long length = request->GetContentLength();
    const unsigned long long limit = XRLFunctions::GetMaxMessageSize();
    XmlRpcHTTP response;
    if (tooLarge) {
        xrlLog(XRL_LOG_INFO, L"WorkerThread(%li) request body of %llu bytes is above the limit of %llu bytes",
               ThreadId(), length, limit);
        response.BuildResponse(HTTP_STATUS_CONTENT_TOO_LARGE, wxString());
        response.SetBody(wxString::Format(L"The request body of %llu bytes is larger than the limit of %llu bytes.",
                                          length, limit));
    } else {
        xrlLog(XRL_LOG_INFO, L"WorkerThread(%li) request body of %llu bytes refused, other requests take the memory",
               ThreadId(), length);
        response.BuildResponse(HTTP_STATUS_SERVICE_UNAVAILABLE, wxString());
        response.SetHeader(L"Retry-After", L"1");
        response.SetBody(wxString::Format(L"The server is reading other requests; a request of %llu bytes does not "
                                          L"fit beside them now.",
                                          length));
    }
    response.SetHeader(L"Content-Type", L"text/plain");
    response.SetHeader(L"Connection", L"close");
    if (!response.ToOutputStream(out)) return;
    // The peer may still be sending the body: it is read and dropped (within
    // the body time-out, at most four times the limit), so that closing does
    // not reset the connection before the peer has read the answer.
    in->SetTimeout(settings.bodyTimeoutMs);
    // With a limit of 10 MiB and a length of 100 MiB at most 40 MiB are read; a length of 25 MiB
    // is read whole. A body refused for memory is within the limit, so it is drained to its end.
    unsigned long long left = std::min(length, 4 * limit);
    char scratch[65536];
    while (left > 0) {
        in->Read(scratch, (size_t)std::min<unsigned long long>(left, sizeof scratch));
        size_t got = in->LastRead();
        // Nothing read means that the peer ended, the time-out passed or the socket failed;
        // without this test the loop would not end.
        if (got == 0) break;
        left -= got;
    }
}

// For an origin that is not listed no header is added, and the browser then keeps the answer from
// the page's script. The request itself is not refused here.
void SocketServerWorkerThread::AddOriginHeaders(XmlRpcHTTP* request, XmlRpcHTTP* response, bool preflight) {
    wxString origin;
    if (!request->GetHeader(L"Origin", &origin) || !Listed(settings.allowedOrigins, origin)) return;
    if (preflight) {
        // Browsers read the standard name; the singular one stays for
        // existing callers.
        response->SetHeader(L"Access-Control-Allow-Methods", L"POST");
        response->SetHeader(L"Access-Control-Allow-Method", L"POST");
        response->SetHeader(L"Access-Control-Allow-Headers", L"content-type");
    }
    // The origin is sent back as it came and not as the settings spell it: Listed ignores case,
    // but browsers compare this value exactly.
    response->SetHeader(L"Access-Control-Allow-Origin", origin);
    // The answer differs by origin, so a cache must not give one origin's answer to another.
    response->SetHeader(L"Vary", L"Origin");
}

bool SocketServerWorkerThread::HandlePost(XmlRpcHTTP* request, XmlRpcHTTP* response) {
    if (!request || !response || !state) {
        xrlLog(XRL_LOG_ERROR, L"WorkerThread(%li) postRequest, postResponse or m_server is NULL", ThreadId());
        return false;
    }
    if (request->GetContentLength() == 0) {
        xrlLog(XRL_LOG_ERROR, L"WorkerThread(%li) Content-Length <=0,  terminating request", ThreadId());
        response->BuildResponse(HTTP_STATUS_BAD_REQUEST,
                                L"<html><head><title>Error: Content-Length <=0</title></head><body><h1>Content-Length "
                                L"<=0</h1><p>Your browser sent a request that this server could not understand.</p>"
                                L"</body></html>");
        return false;
    }
    // A body that cannot be parsed leaves call empty and the reason in fault. Both go to Answer,
    // which makes the reply, so such a request does not end in an HTTP error here.
    XRL_FAULT fault = XRL_FAULT_NONE;
    std::unique_ptr<xrlMethodCall> call(
        XRLFunctions::MethodCallFromXmlBytes(state->Lookup(), request->GetBodyBytes(), &fault));
    // The call holds what it needs; the body's memory goes before the answer
    // is made.
    request->DropBody();
    wxString target;
    const bool redirected = call && request->GetMethodRequestQueryString(L"redirect", &target);
    // A refused redirect is answered as an XML-RPC fault through Respond, with HTTP status 200, so
    // the connection can stay open. The call is not run locally instead.
    if (redirected && !Listed(settings.redirectTargets, target)) {
        xrlLog(XRL_LOG_ERROR, L"WorkerThread(%li) redirect to %s refused, it is not one of the redirectTargets",
               ThreadId(), (const wchar_t*)target.wc_str());
        return Respond(request, response, xrlAnswer(state.get(), new xrlMethodResponse(XRL_FAULT_METHOD_NOT_FOUND), true));
    }
    // Noted before the call is made, so that Release drops the remote client however the call
    // ends.
    if (redirected) redirectServer = target;
    return Respond(request, response,
                   state->Answer(std::move(call), fault, redirected ? &target : nullptr,
                                 (unsigned long)settings.callTimeoutMs, StopEvent(), L"WorkerThread"));
}

// Turns a result into the HTTP answer. Faults travel with status 200 too, as XML-RPC puts them in
// the body; only a missing result gives 400. False makes ServeHTTP close the connection after
// sending.
bool SocketServerWorkerThread::Respond(XmlRpcHTTP* request, XmlRpcHTTP* response, const xrlAnswer& result) {
    if (!result) {
        xrlLog(XRL_LOG_ERROR, L"Error: WorkerThread(%li) methodResponse is invalid, closing the socket", ThreadId());
        response->BuildResponse(HTTP_STATUS_BAD_REQUEST,
                                L"<html><head><title>Error</title></head><body><p>After invoke no methodResponse was "
                                L"received</p></body></html>");
        return false;
    }
    response->BuildResponse(HTTP_STATUS_OK, wxString());
    response->SetHeader(L"Content-Type", L"text/xml");
    AddOriginHeaders(request, response, false);
    std::string xml;
    result->ToXmlBytes(xml);
    if (xml.empty()) return false;
    response->SetBodyBytes(std::move(xml));
    return true;
}

// Maps "/alias/rest" to a file below the alias's folder. With alias "/docs" the path
// "/docs/a.html" leaves "a.html", as 5 + 1 characters are skipped. failure starts as the invalid
// path text, so each early return reports it without setting it again; it is null only on success.
wxString SocketServerWorkerThread::MapWebPath(const wxString& requested, const wchar_t** failure) {
    namespace fs = std::filesystem;
    *failure = kPathInvalid;
    wxString path;
    // Decoding comes before all checks, so an escaped "%2e%2e" is already ".." when the path is
    // resolved and tested.
    if (!requested.StartsWith(L"/") || !PercentDecode(requested, &path)) return wxString();
    const std::pair<const wxString, wxString>* entry = nullptr;
    for (const auto& item : webDirectories) {
        if (path.StartsWith(item.first)) {
            entry = &item;
            break;
        }
    }
    if (!entry || path.length() < entry->first.length() + 1) return wxString();
    wxString rest = path.substr(entry->first.length() + 1);
    if (rest.StartsWith(L"~")) return wxString();
    std::error_code error;
    // weakly_canonical resolves links and ".." but accepts a tail that does not exist. A missing
    // file thus gets as far as the "does not exist" answer instead of failing here.
    fs::path folder = fs::weakly_canonical(fs::path(ToFileName(entry->second)), error);
    if (error || folder.empty()) return wxString();
    // Joining with an absolute path replaces the folder: "/docs//etc/x" leaves "/etc/x" as the
    // rest, and the result is "/etc/x" itself. The Inside test after the join is what refuses it.
    fs::path file = fs::weakly_canonical(folder / fs::path(ToUtf8(rest)), error);
    if (error || !Inside(file, folder)) return wxString();
    if (fs::is_directory(file, error)) {
        // index.html may be a link that leads out of the folder, so the new path is resolved and
        // tested again.
        file = fs::weakly_canonical(file / "index.html", error);
        if (error || !Inside(file, folder)) return wxString();
    }
    *failure = kNoFile;
    if (!fs::is_regular_file(file, error)) return wxString();
    *failure = nullptr;
    return FromFileName(file.string());
}

bool SocketServerWorkerThread::HandleGet(XmlRpcHTTP* request, XmlRpcHTTP* response) {
    wxString line;
    request->GetMethodRequest(&line);
    // Cuts "/docs/a.html?x=1 HTTP/1.1" to "/docs/a.html". This happens before decoding, so an
    // escaped question mark, "%3F", stays part of the file name.
    wxString target = line.BeforeFirst(L' ').BeforeFirst(L'?').BeforeFirst(L'#');
    const wchar_t* failure = nullptr;
    wxString file = MapWebPath(target, &failure);
    if (failure) {
        // An invalid path and a missing file both get status 400; the heading tells them apart.
        response->BuildResponse(HTTP_STATUS_BAD_REQUEST, wxString::Format(L"<html><head><title>%s</title></head><body>"
                                                                          L"<h1>%s</h1>%s</body></html>",
                                                                          Escaped(target), failure, kVersionLine));
        return false;
    }
    std::error_code error;
    uint64_t size = std::filesystem::file_size(ToFileName(file), error);
    if (error) size = 0;
    wxString mime;
    // The extension is sought in the last part only: "/srv/v1.2/readme" gives "readme", not
    // "2/readme". AfterLast returns the whole text when there is no dot, hence the Contains test.
    wxString extension = file.AfterLast(L'/');
    extension = extension.Contains(L".") ? extension.AfterLast(L'.') : wxString();
    XRLFunctions::GetMimeTypeFromExtension(extension, &mime);
    response->BuildResponse(HTTP_STATUS_OK, wxString());
    response->SetHeader(L"Content-Type", mime);
    response->SetBodyFromFile(file, size);
    return true;
}

// Answers the question a browser asks before a POST from another origin. An origin that is not
// listed also gets 200, but without the allowing headers, so the browser does not send the POST.
bool SocketServerWorkerThread::HandleOptions(XmlRpcHTTP* request, XmlRpcHTTP* response) {
    response->BuildResponse(HTTP_STATUS_OK, wxString());
    response->SetHeader(L"Allow", L"POST");
    response->SetHeader(L"Content-Type", L"text/xml");
    AddOriginHeaders(request, response, true);
    return true;
}
