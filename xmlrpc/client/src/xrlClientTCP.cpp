// The socket transport of the client.
#include "xmlrpc/xrlClientTCP.h"

#include "platform/text.h"
#include "xmlrpc/SocketBufferStreams.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/XRLMessages.h"
#include "xmlrpc/XmlRpcHTTP.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlSocketStreams.h"

using XRLFunctions::ToUtf8;
using XRLFunctions::xrlLog;
using platform::SocketResult;

namespace {
// Ten minutes. It applies wherever no positive limit is given, both in TimeoutMs() and in
// Connect().
constexpr int kDefaultSocketTimeoutMs = 600000;
}  // namespace

xrlClientTCP::~xrlClientTCP() { Disconnect(); }

// Turns the time-out from seconds into whole milliseconds, so 0.3 becomes 300. The cap of
// 2000000000 comes before the cast, because converting a double beyond the range of int is
// undefined.
int xrlClientTCP::TimeoutMs() const {
    const double seconds = timeout;
    if (seconds <= 0) return kDefaultSocketTimeoutMs;
    double ms = seconds * 1000.0;
    return ms > 2e9 ? 2000000000 : (int)ms;
}

// The old address and connection go first, so a URI refused further down leaves addressSet false
// and Connect() fails at once instead of reaching the previous server.
bool xrlClientTCP::SetRemoteURI(const wxURI& uri) {
    protocol = 0;
    addressSet = false;
    path.clear();
    Disconnect();
    if (!uri.HasScheme()) {
        xrlLog(XRL_LOG_ERROR, L"SetRemoteURI: no scheme has been set");
        return false;
    }
    wxString scheme = uri.GetScheme();
    if (XRLFunctions::EqualsNoCase(scheme, L"tcp")) {
        protocol = 1;
        port = 1502;
    } else if (XRLFunctions::EqualsNoCase(scheme, L"http")) {
        protocol = 2;
        port = 1580;
    } else {
        xrlLog(XRL_LOG_ERROR, L"Unkown scheme/protocol %s", (const wchar_t*)scheme.wc_str());
        return false;
    }
    if (uri.HasPort()) {
        unsigned long number = 0;
        if (!uri.GetPort().ToULong(&number)) {
            xrlLog(XRL_LOG_ERROR, L"Service %s could not be set", (const wchar_t*)uri.GetPort().wc_str());
            return false;
        }
        // A port that does not exist, never another one cut to 16 bits.
        if (number < 1 || number > 65535) {
            xrlLog(XRL_LOG_ERROR, L"Service %s could not be set: the port is not from 1 to 65535",
                   (const wchar_t*)uri.GetPort().wc_str());
            return false;
        }
        port = (uint16_t)number;
    }
    // A literalHost that is not empty takes the place of the server in the URI. The brackets serve
    // the log text; host, which goes to the socket layer, gets the bare form such as ::1.
    wxString server = literalHost.empty() ? uri.GetServer() : L"[" + XRLFunctions::FromUtf8(literalHost) + L"]";
    if (server.empty()) {
        xrlLog(XRL_LOG_ERROR, L"Server %s could not be set", (const wchar_t*)server.wc_str());
        return false;
    }
    host = literalHost.empty() ? ToUtf8(server) : literalHost;
    path = uri.GetPath();
    if (uri.HasFragment()) path += L"#" + uri.GetFragment();
    if (uri.HasQuery()) path += L"?" + uri.GetQuery();
    xrlLog(300, L"remote uri set to : server %s:%i, with protocol %s", (const wchar_t*)server.wc_str(), (int)port,
           (const wchar_t*)scheme.wc_str());
    addressSet = true;
    return true;
}

// Hands out a counted reference taken under the lock, so the connection object outlives a
// Disconnect() or Drop() that clears the member while the caller still uses it.
std::shared_ptr<platform::TcpConnection> xrlClientTCP::Current() {
    std::lock_guard<std::mutex> hold(lock);
    return connection;
}

// Shuts down the connection a call worked with, but clears the member only if it still holds that
// same one. A newer connection stored meanwhile stays in place.
void xrlClientTCP::Drop(const std::shared_ptr<platform::TcpConnection>& used) {
    if (used) used->Shutdown();
    std::lock_guard<std::mutex> hold(lock);
    if (connection == used) connection.reset();
}

bool xrlClientTCP::Connect(long seconds, long milliseconds) {
    if (!addressSet) return false;
    if (IsConnected()) return true;
    long total = seconds * 1000 + milliseconds;
    int limit = total > 0 ? (int)std::min<long>(total, 2000000000) : kDefaultSocketTimeoutMs;
    // Connecting may take as long as the limit, so it runs before the lock is taken; IsConnected()
    // and Disconnect() on other threads need not wait for it.
    std::shared_ptr<platform::TcpConnection> made = platform::TcpConnection::Connect(host, port, limit);
    if (!made) return false;
    std::lock_guard<std::mutex> hold(lock);
    connection = std::move(made);
    return true;
}

bool xrlClientTCP::IsConnected() {
    std::lock_guard<std::mutex> hold(lock);
    return connection && !connection->IsShutDown();
}

// Takes the connection out under the lock and shuts it down outside it. With nothing connected it
// does nothing and still returns true.
bool xrlClientTCP::Disconnect() {
    std::shared_ptr<platform::TcpConnection> old;
    {
        std::lock_guard<std::mutex> hold(lock);
        old.swap(connection);
    }
    if (old) old->Shutdown();
    return true;
}

// Gives the connection for the next call: the kept one if it passes the check below, else a new
// one, or null if connecting fails. The flag reused tells InvokeHTTP() whether a failed send
// deserves a second try.
std::shared_ptr<platform::TcpConnection> xrlClientTCP::Fresh(bool* reused) {
    std::shared_ptr<platform::TcpConnection> kept = Current();
    *reused = false;
    if (kept && !kept->IsShutDown()) {
        // A kept connection that the server has closed (or that holds stray
        // bytes) is replaced before anything is sent on it.
        char byte;
        size_t got = 0;
        // With a wait of 0, Timeout is the good answer: the connection is open and nothing is
        // pending. Ok means a stray byte was there, and reading it has already consumed it, so
        // that connection cannot be kept either.
        if (kept->Read(&byte, 1, &got, 0) == SocketResult::Timeout) {
            *reused = true;
            return kept;
        }
        Drop(kept);
    }
    if (!Connect(0, TimeoutMs())) return nullptr;
    return Current();
}

bool xrlClientTCP::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    // Both flags describe one call, so they are cleared before either transport path starts.
    timedOut = false;
    refused = false;
    return InvokeTCP(call, response);
}

bool xrlClientTCP::InvokeTCP(xrlMethodCall* call, xrlMethodResponse* response) {
    if (protocol == 2) return InvokeHTTP(call, response);
    if (protocol != 1) return false;
    if (!call) {
        xrlLog(XRL_LOG_ERROR, L"xrlClientTCP::InvokeTCP(), methodCall == NULL");
        return false;
    }
    if (!response) {
        xrlLog(XRL_LOG_ERROR, L"xrlClientTCP::InvokeTCP(), methodResponse == NULL");
        return false;
    }
    bool reused = false;
    std::shared_ptr<platform::TcpConnection> used = Fresh(&reused);
    if (!used) {
        xrlLog(XRL_LOG_INFO, L"xrlClientTCP::InvokeTCP(), socket is not connected.");
        return false;
    }
    SocketBufferOutputStream out(used.get(), kSocketBlockSize, TimeoutMs());
    if (!call->ToOutputStream(&out)) {
        Drop(used);
        xrlLog(XRL_LOG_INFO, L"xrlClientTCP::InvokeTCP() methodCall could not be send");
        return false;
    }
    // The last part of the call may still sit in the buffer. It must go out before the reply is
    // awaited, or both sides would wait for each other.
    if (!out.FlushBuffer()) {
        Drop(used);
        xrlLog(XRL_LOG_INFO, L"xrlClientTCP::InvokeTCP() TCP socket error, could not flush buffer");
        return false;
    }
    SocketBufferInputStream in(used.get(), kSocketBlockSize);
    in.SetTimeout(TimeoutMs());
    bool read = XRLFunctions::MethodResponseFromSerialStream(response, &in);
    if (in.LastResult() == SocketResult::Timeout || out.LastResult() == SocketResult::Timeout) timedOut = true;
    // After a failed read the rest of the reply could still arrive and be taken for the answer to
    // the next call, so the connection is given up.
    if (!in.FlushBuffer() || !read) {
        Drop(used);
        return false;
    }
    return true;
}

bool xrlClientTCP::InvokeHTTP(xrlMethodCall* call, xrlMethodResponse* response) {
    if (!call || !response) return false;
    // The compact form: it escapes only the five characters XML reserves, so
    // every XML parser reads it.
    std::string text;
    call->ToXmlBytes(text, true);
    XmlRpcHTTP request;
    if (!request.BuildPostRequest(std::move(text), path.empty() ? wxString(L"/") : path)) {
        xrlLog(XRL_LOG_INFO, L"xrlClientTCP::InvokeHTTP() post request could not be build from methodcall");
    }
    std::shared_ptr<platform::TcpConnection> used;
    // The second attempt happens only if the first one used a kept connection. Drop() has cleared
    // that one, so Fresh() then connects anew.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool reused = false;
        used = Fresh(&reused);
        if (!used) return false;
        xrlSocketOutputStream out(*used, TimeoutMs());
        if (request.ToOutputStream(&out)) break;
        Drop(used);
        // A kept connection that fails at once is tried once more on a new one.
        if (!reused || attempt == 1) {
            xrlLog(XRL_LOG_INFO, L"xrlClientTCP::InvokeHTTP() methodCall could not be send");
            return false;
        }
    }
    xrlSocketInputStream in(*used);
    in.SetTimeout(TimeoutMs());
    XmlRpcHTTP reply;
    bool loaded = reply.Load(&in, true);
    if (in.LastResult() == SocketResult::Timeout) timedOut = true;
    // A message that parses but is itself a request counts as a failed reply too.
    if (!loaded || in.LastResult() != SocketResult::Ok || reply.IsRequest()) {
        Drop(used);
        xrlLog(XRL_LOG_ERROR, L"xrlClientTCP::Could not load http response from stream");
        return false;
    }
    // This stands before the status check so that a refused call also gives up a connection the
    // reply does not keep.
    if (!reply.KeepsConnection()) Drop(used);
    if (reply.GetResponseStatusCode() != HTTP_STATUS_OK) {
        // The status says why; a body (a page of the server) may say more.
        refused = true;
        const wxString& page = *reply.GetBodyPtr();
        xrlLog(XRL_LOG_ERROR, L"xrlClientTCP::InvokeHTTP() the server refused the call: %s%s%s",
               (const wchar_t*)reply.GetResponseStatusText().wc_str(), page.empty() ? L"" : L": ",
               (const wchar_t*)page.wc_str());
        return false;
    }
    // The HTTP message has been read to its end here, so a body that is no valid response fails
    // the call without dropping the connection.
    if (!XRLFunctions::MethodResponseFromXmlBytes(response, reply.GetBodyBytes())) {
        xrlLog(XRL_LOG_ERROR, L"xrlClientTCP::InvokeHTTP() not a valid response");
        return false;
    }
    return true;
}
