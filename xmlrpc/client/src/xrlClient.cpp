// The client front: URI, state, time-out, loader and the worker thread that
// performs the exchanges.
#include "xmlrpc/xrlClient.h"

#include <atomic>
#include <cmath>
#include <cwctype>
#include <mutex>
#include <wx/mstream.h>

#include "platform/sync.h"
#include "platform/thread.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/XRLMessages.h"
#include "xmlrpc/xrlClientTCP.h"
#include "xmlrpc/xrlLoader.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlSemaphoreHold.h"
#include "xmlrpc/xrlSpecification.h"
#include "xmlrpc/xrlSystem.h"

using XRLFunctions::xrlLog;

namespace {

// How long the worker waits for a request before it looks at its stop flag.
constexpr DWORD kWorkerSliceMs = 500;

// The longest time-out a wait counts (in milliseconds, below INFINITE).
constexpr double kLongestTimeoutSeconds = 4294967.294;

class OneMethod : public xrlMethodLookup {
public:
    explicit OneMethod(xrlMethodSpecification* method) : method_(method) {}
    xrlMethodSpecification* GetMethodSpecification(uint64_t) override { return method_; }

private:
    xrlMethodSpecification* method_;
};

// An IP literal host ("http://[::1]:8080/RPC2"), which wxURI does not read,
// taken out of the text: the text then names kLiteralPlaceholder in its
// place and `literal` holds the address ("::1"; a zone "%25eth0" becomes
// "%eth0"). Nothing changes for a text whose host is no literal. False for a
// literal left open, or one that is no IPv6 address.
constexpr const wchar_t* kLiteralPlaceholder = L"ip-literal";

bool TakeIpLiteral(wxString& text, std::string& literal) {
    literal.clear();
    const size_t authority = text.find(L"://");
    if (authority == wxString::npos || authority + 3 >= text.length() || text[authority + 3] != L'[') return true;
    const size_t open = authority + 3;
    const size_t close = text.find(L']', open);
    if (close == wxString::npos) return false;
    const wxString inside = text.substr(open + 1, close - open - 1);
    const size_t zone = inside.find(L"%25");
    const wxString address = inside.substr(0, zone);
    if (address.find(L':') == wxString::npos) return false;
    for (wchar_t c : address) {
        if (!std::iswxdigit(c) && c != L':' && c != L'.') return false;
    }
    std::string taken = XRLFunctions::ToUtf8(address);
    if (zone != wxString::npos) {
        const wxString name = inside.substr(zone + 3);
        if (name.empty()) return false;
        for (wchar_t c : name) {
            if (!(c < 128 && (std::iswalnum(c) || c == L'-' || c == L'_' || c == L'.' || c == L'~'))) return false;
        }
        taken += "%" + XRLFunctions::ToUtf8(name);
    }
    literal = taken;
    text = text.substr(0, open) + kLiteralPlaceholder + text.substr(close + 1);
    return true;
}

// The bytes written to a memory stream, read in place (no copy of them).
wxMemoryInputStream WrittenBytes(const wxMemoryOutputStream& out) {
    return wxMemoryInputStream(out.GetOutputStreamBuffer()->GetBufferStart(), (size_t)out.GetLength());
}

// A copy of a call made through its binary form, owned by the caller.
xrlMethodCall* CopyCall(xrlMethodCall* call) {
    wxMemoryOutputStream out;
    if (!call->GetMethodSpecification() || !call->ToOutputStream(&out)) return nullptr;
    wxMemoryInputStream in = WrittenBytes(out);
    OneMethod lookup(call->GetMethodSpecification());
    XRL_FAULT fault = 0;
    return XRLFunctions::MethodCallFromSerialStream(&lookup, &in, &fault);
}

// Moves the result of one response into another of the same method.
bool CopyResponse(xrlMethodResponse* from, xrlMethodResponse* to) {
    wxMemoryOutputStream out;
    if (!from->ToOutputStream(&out)) return false;
    wxMemoryInputStream in = WrittenBytes(out);
    return XRLFunctions::MethodResponseFromSerialStream(to, &in);
}

}  // namespace

// One exchange: the worker works on its own call and response and sets
// `done` when it has finished; the caller takes the result only when that
// happened in time.
struct xrlClient::Exchange {
    uint64_t generation = 0;
    std::unique_ptr<xrlMethodCall> call;
    std::unique_ptr<xrlMethodResponse> response;
    std::shared_ptr<xrlClientBase> transport;
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);  // manual reset
    std::atomic<bool> abandoned{false};
    bool result = false;    // written by the worker before `done` is set
    bool timedOut = false;  // likewise: a wait of the transport timed out
    bool refused = false;   // likewise: the server refused the call
    ~Exchange() { CloseHandle(done); }
};

// The worker thread: takes the pending exchange and performs it.
struct xrlClient::Worker {
    std::mutex lock;  // guards pending
    std::shared_ptr<Exchange> pending;
    HANDLE request = CreateEventW(nullptr, FALSE, FALSE, nullptr);  // auto reset: an exchange is pending
    HANDLE ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);     // manual reset: the thread has ended
    std::atomic<bool> stop{false};

    ~Worker() {
        CloseHandle(request);
        CloseHandle(ended);
    }

    static unsigned int Entry(void* parameter) {
        auto* holder = static_cast<std::shared_ptr<Worker>*>(parameter);
        std::shared_ptr<Worker> self = std::move(*holder);
        delete holder;
        while (!self->stop) {
            if (WaitForSingleObject(self->request, kWorkerSliceMs) != WAIT_OBJECT_0) continue;
            std::shared_ptr<Exchange> exchange;
            {
                std::lock_guard<std::mutex> hold(self->lock);
                exchange.swap(self->pending);
            }
            if (!exchange || self->stop) continue;
            if (!exchange->abandoned) {
                exchange->result = exchange->transport->Invoke(exchange->call.get(), exchange->response.get());
                exchange->timedOut = exchange->transport->LastExchangeTimedOut();
                exchange->refused = exchange->transport->LastExchangeRefused();
            }
            SetEvent(exchange->done);
        }
        SetEvent(self->ended);
        return 0;
    }
};

xrlClient::xrlClient(xrlClientHandler* clientHandler, XRL_CLIENT_MODE clientMode)
    : stateLock(CreateSemaphoreW(nullptr, 1, 1, nullptr)), loader(std::make_unique<xrlLoader>()),
      handler(clientHandler), mode(clientMode) {
    xrlSpecification* system = xrlSystem::CreateSpecification();
    if (!system || !loader->LoadSpecification(system, true)) {
        xrlLog(XRL_LOG_ERROR, L"System specfication library could not be loaded");
        delete system;
    }
    worker = std::make_shared<Worker>();
    auto* holder = new std::shared_ptr<Worker>(worker);
    workerThread = AfxBeginThread(&Worker::Entry, holder);
    if (!workerThread) {
        delete holder;
        SetEvent(worker->ended);
        xrlLog(XRL_LOG_ERROR, L"xrlClient could not start its worker thread");
        return;
    }
    // Kept until the destructor has joined it; the thread runs until then,
    // since it only ends on the stop flag.
    workerThread->m_bAutoDelete = FALSE;
}

xrlClient::~xrlClient() {
    remoteURI.clear();
    worker->stop = true;
    SetEvent(worker->request);
    // An exchange that still runs is ended by ending its connection.
    if (transport) transport->Disconnect();
    // Joined: none of the client's code runs on after it, so the module that
    // holds it may go away (a library unloaded with its client).
    if (workerThread && WaitForSingleObject(workerThread->m_hThread, 2 * kWorkerSliceMs + 10000) == WAIT_OBJECT_0) {
        delete workerThread;
    } else {
        WaitForSingleObject(worker->ended, 2 * kWorkerSliceMs + 1000);
    }
    transport.reset();
    CloseHandle(stateLock);
}

bool xrlClient::SetState(XRL_CLIENT_STATE requested, unsigned long waitMs) {
    xrlSemaphoreHold hold(stateLock, waitMs == 0 ? INFINITE : (DWORD)waitMs);
    if (!hold.Held()) return false;
    bool accepted = false;
    switch (state) {
        case XRL_CLIENT_NOT_READY: accepted = requested == XRL_CLIENT_NOT_READY || requested == XRL_CLIENT_READY; break;
        case XRL_CLIENT_READY: accepted = requested >= XRL_CLIENT_NOT_READY && requested <= XRL_CLIENT_BUSY; break;
        case XRL_CLIENT_BUSY: accepted = requested == XRL_CLIENT_READY || requested == XRL_CLIENT_BUSY; break;
        default: break;
    }
    if (accepted) state = requested;
    return accepted;
}

XRL_CLIENT_STATE xrlClient::GetState() {
    xrlSemaphoreHold hold(stateLock, INFINITE);
    return hold.Held() ? state : XRL_CLIENT_NO_LOCK;
}

bool xrlClient::IsOk() { return GetState() == XRL_CLIENT_READY; }

bool xrlClient::IsBusy() { return GetState() == XRL_CLIENT_BUSY; }

bool xrlClient::Connect(long seconds, long milliseconds) {
    if (remoteURI.empty() || !transport) return false;
    return transport->Connect(seconds < 0 ? timeoutSeconds : seconds, milliseconds < 0 ? timeoutMilliseconds : milliseconds);
}

bool xrlClient::IsConnected() { return transport && transport->IsConnected(); }

bool xrlClient::Disconnect() { return transport && transport->Disconnect(); }

bool xrlClient::SetRemoteURI(const wxString& text) {
    // The same URI, letter case aside, keeps the transport and its connection.
    if (!remoteURI.empty() && XRLFunctions::EqualsNoCase(remoteURI, text)) return true;
    if (!SetState(XRL_CLIENT_NOT_READY, 0)) return false;
    transport.reset();
    remoteURI.clear();
    wxString full = text;
    if (!text.Contains(L"://")) {
        const wchar_t* scheme = defaultProtocol == XMLRPC_PROTOCOL_HTTP     ? L"http"
                                : defaultProtocol == XMLRPC_PROTOCOL_TCP    ? L"tcp"
                                : defaultProtocol == XMLRPC_PROTOCOL_SERIAL ? L"serial"
                                                                            : nullptr;
        if (!scheme) {
            xrlLog(XRL_LOG_ERROR,
                   L"xrlClient::SetRemoteURI no protocol (scheme) set and no valid default fallback protocol");
            return false;
        }
        xrlLog(300, L"xrlClient::SetRemoteURI no protocol (scheme) set, default to %s protocol.", scheme);
        full = wxString(scheme) + L"://" + text;
    }
    const wxString named = full.substr(0, full.find(L"://"));
    std::string literal;
    if ((XRLFunctions::EqualsNoCase(named, L"tcp") || XRLFunctions::EqualsNoCase(named, L"http")) &&
        !TakeIpLiteral(full, literal)) {
        xrlLog(XRL_LOG_ERROR, L"Server of %s could not be set: its address in brackets is no IPv6 address",
               (const wchar_t*)text.wc_str());
        return false;
    }
    wxURI uri(full);
    if (!uri.HasScheme()) return false;
    wxString scheme = uri.GetScheme();
    std::shared_ptr<xrlClientBase> made;
    if (XRLFunctions::EqualsNoCase(scheme, L"tcp") || XRLFunctions::EqualsNoCase(scheme, L"http")) {
        auto tcp = std::make_shared<xrlClientTCP>();
        tcp->SetLiteralHost(literal);
        made = tcp;
    } else if (XRLFunctions::EqualsNoCase(scheme, L"serial")) {
        made = MakeSerialTransport();
        if (!made) {
            xrlLog(XRL_LOG_ERROR, L"SetRemoteURI: serial:// is not enabled in this build.");
            return false;
        }
    } else {
        xrlLog(XRL_LOG_ERROR, L"SetRemoteURI: unsupported scheme %s", (const wchar_t*)scheme.wc_str());
        return false;
    }
    made->SetTimeout(GetTimeout());
    if (!made->SetRemoteURI(uri)) {
        transport = made;
        return false;
    }
    transport = made;
    if (!SetState(XRL_CLIENT_READY, 0)) {
        xrlLog(XRL_LOG_ERROR, L"Client, SetRemoteServer: Could not go the the ready state.");
        return false;
    }
    remoteURI = text;
    return true;
}

void xrlClient::SetTimeout(double seconds) {
    // A time-out that is no number, or longer than a wait can count, waits
    // without limit, as 0 does.
    if (!(std::fabs(seconds) <= kLongestTimeoutSeconds)) seconds = 0.0;
    int64_t milliseconds = 0;
    timeoutSeconds = (long)XRLFunctions::TimeSplitSecMilliSec(seconds, &milliseconds);
    timeoutMilliseconds = (long)milliseconds;
    if (transport) transport->SetTimeout(seconds);
}

void xrlClient::SetTimeout(long seconds, long milliseconds) {
    timeoutSeconds = seconds;
    timeoutMilliseconds = milliseconds;
    if (transport) transport->SetTimeout((double)seconds);
}

double xrlClient::GetTimeout() { return (double)timeoutSeconds + (double)timeoutMilliseconds / 1000.0; }

long xrlClient::GetTimeout(long* milliseconds) {
    if (milliseconds) *milliseconds = timeoutMilliseconds;
    return timeoutSeconds;
}

int xrlClient::LoadSpecifications(const wxString& folder, const wxString& suffix, const wxString& prefix) {
    return loader ? loader->LoadSpecifications(folder, suffix, prefix) : 0;
}

bool xrlClient::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    if (!response) return false;
    if (!call) {
        response->SetFaultCode(XRL_FAULT_NULL_CALL);
        return false;
    }
    if (!call->IsComplete()) {
        response->SetFaultCode(XRL_FAULT_CALL_INCOMPLETE);
        return false;
    }
    response->ClearFault();
    if (!Connect(timeoutSeconds, timeoutMilliseconds)) {
        response->SetFaultCode(XRL_FAULT_CLIENT_NO_CONNECTION);
        return false;
    }
    const unsigned long total = (unsigned long)(timeoutSeconds * 1000 + timeoutMilliseconds);
    if (!SetState(XRL_CLIENT_BUSY, total)) {
        response->SetFaultCode(XRL_FAULT_CLIENT_DISPATCH);
        return false;
    }
    auto exchange = std::make_shared<Exchange>();
    exchange->generation = ++generation;
    exchange->call.reset(CopyCall(call));
    exchange->response = std::make_unique<xrlMethodResponse>(response->GetMethodResponseSpecification());
    exchange->transport = transport;
    if (!exchange->call) {
        SetState(XRL_CLIENT_READY, total);
        response->SetFaultCode(XRL_FAULT_CLIENT_DISPATCH);
        return false;
    }
    {
        std::lock_guard<std::mutex> hold(worker->lock);
        worker->pending = exchange;
    }
    SetEvent(worker->request);
    DWORD waited = WaitForSingleObject(exchange->done, total == 0 ? INFINITE : (DWORD)total);
    if (waited != WAIT_OBJECT_0) {
        // The exchange goes on alone with its own call and response; what it
        // gets later is dropped with it.
        exchange->abandoned = true;
        response->SetFaultCode(waited == WAIT_TIMEOUT ? XRL_FAULT_CLIENT_TIMEOUT : XRL_FAULT_CLIENT_GENERIC);
        transport->Disconnect();
        // Ready again: the abandoned exchange ends with its closed connection,
        // and a client left busy would refuse every new URI.
        SetState(XRL_CLIENT_READY, total);
        xrlLog(XRL_LOG_ERROR, L"Client, exchange %llu ended without a response", (unsigned long long)exchange->generation);
        return false;
    }
    if (!SetState(XRL_CLIENT_READY, total)) {
        xrlLog(XRL_LOG_ERROR, L"Client, could not return to ready state (timeout).");
        response->SetFaultCode(XRL_FAULT_CLIENT_TIMEOUT);
        return false;
    }
    if (exchange->result) {
        if (CopyResponse(exchange->response.get(), response)) return true;
        response->SetFaultCode(XRL_FAULT_RESPONSE_MISMATCH);
        return false;
    }
    if (exchange->timedOut) {
        xrlLog(XRL_LOG_ERROR, L"Client, the server did not answer in time.");
        response->SetFaultCode(XRL_FAULT_CLIENT_TIMEOUT);
    } else if (transport->IsConnected() || exchange->refused) {
        // A server that refused the call and closed its connection was
        // reached all the same.
        xrlLog(XRL_LOG_ERROR, L"Client, invoke error.");
        response->SetFaultCode(XRL_FAULT_INVOKE_NO_FAULT);
    } else {
        xrlLog(XRL_LOG_ERROR, L"Client, no connection.");
        response->SetFaultCode(XRL_FAULT_CLIENT_NO_CONNECTION);
    }
    return false;
}

bool xrlClient::LoadSpecificationFromServer(const wxString& libraryName) {
    if (!loader) {
        xrlLog(XRL_LOG_ERROR, L"xrlClient, xrlLoader was not initialized");
        return false;
    }
    if (libraryName.empty()) {
        xrlLog(XRL_LOG_ERROR, L"xrlClient::LoadSpecificationFromServer, empty library name");
        return false;
    }
    if (loader->GetLibrarySpecification(libraryName)) return true;
    xrlMethodSpecification* method = loader->GetMethodSpecification(wxString(L"system.librarySpecification"));
    if (!method || !method->GetMethodCallSpecification()) {
        xrlLog(XRL_LOG_ERROR, L"xrlClient, could not create xrlSpecification for system.librarySpecification.");
        return false;
    }
    xrlMethodCall call(method->GetMethodCallSpecification());
    xrlMethodResponse response(call.GetMethodResponseSpecification());
    if (!call.SetString(libraryName)) {
        xrlLog(XRL_LOG_ERROR, L"xrlClient, could not set the name for system.librarySpecification methodCall.");
        return false;
    }
    if (!Invoke(&call, &response)) {
        xrlLog(XRL_LOG_ERROR, L"xrlClient, error invoking the call to get the librarySpecification from the server.");
        return false;
    }
    if (response.IsFault()) {
        xrlLog(XRL_LOG_ERROR, L"xrlClient, server return error when invoking system.librarySpecification : %s",
               (const wchar_t*)response.GetFaultString().wc_str());
        return false;
    }
    const wchar_t* text = response.GetType() == XRL_TYPE_STRING ? response.GetStringPtr() : nullptr;
    if (!text) {
        xrlLog(XRL_LOG_ERROR, L"xrlClient, no valid library specification in the methodResponse");
        return false;
    }
    auto specification = std::make_unique<xrlSpecification>();
    if (!specification->LoadFromString(text)) {
        xrlLog(XRL_LOG_ERROR, L"xrlClient, could not create xrlSpecification from string");
        return false;
    }
    if (!loader->LoadSpecification(specification.get(), true)) return false;
    specification.release();
    return true;
}
