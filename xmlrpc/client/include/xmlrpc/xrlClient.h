// The XML-RPC client: sends one call at a time to a remote server named by a
// URI ("tcp://host:1502", "http://host:1580/RPC2") and waits for its
// response with a time-out. The transport (xrlClientBase) is chosen from the
// URI's scheme; a worker thread of the client performs each exchange.
//
// Every exchange has state of its own, shared by the caller and the worker:
// a copy of the call and a response of its own. The caller's response gets
// the result only when the exchange ends in time, so a reply that comes
// after a time-out never touches a response the caller has given up and
// never ends the wait of a later call. A time-out disconnects the transport;
// the next call connects again.
//
// One exchange at a time: callers that share a client need a lock of their
// own.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include <wx/string.h>
#include <wx/uri.h>

#include "platform/types.h"

class xrlLoader;
class xrlMethodCall;
class xrlMethodResponse;
class xrlClientHandler;
class CWinThread;

enum XRL_CLIENT_STATE {
    XRL_CLIENT_NOT_READY = 0,
    XRL_CLIENT_READY = 1,
    XRL_CLIENT_BUSY = 2,
    XRL_CLIENT_NO_LOCK = 3,  // the state lock could not be had
};

enum XMLRPC_PROTOCOL {
    XMLRPC_PROTOCOL_TCP = 1,
    XMLRPC_PROTOCOL_HTTP = 2,
    XMLRPC_PROTOCOL_SERIAL = 3,
};

typedef int XRL_CLIENT_MODE;

// A transport of the client. The time-out is in seconds; 0 waits without
// limit.
class xrlClientBase {
public:
    virtual ~xrlClientBase() = default;
    virtual bool SetRemoteURI(const wxURI& uri) = 0;
    virtual bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) = 0;
    virtual bool Connect(long seconds, long milliseconds) = 0;
    virtual bool IsConnected() = 0;
    // Ends the connection; safe from another thread while an exchange runs
    // (the exchange then fails at once).
    virtual bool Disconnect() = 0;
    virtual void SetTimeout(double seconds) { timeout = seconds; }
    // Whether the last exchange failed because a wait of the transport
    // timed out.
    virtual bool LastExchangeTimedOut() const { return false; }
    // Whether the server answered the last exchange with a refusal (an HTTP
    // status other than 200), whether or not it kept the connection.
    virtual bool LastExchangeRefused() const { return false; }

protected:
    // Set by the client's caller, read by an exchange that may still run on
    // the worker (one abandoned after a time-out).
    std::atomic<double> timeout{0};
};

class xrlClient {
public:
    explicit xrlClient(xrlClientHandler* handler = nullptr, XRL_CLIENT_MODE mode = 0);
    virtual ~xrlClient();
    xrlClient(const xrlClient&) = delete;
    xrlClient& operator=(const xrlClient&) = delete;

    virtual bool IsOk();
    virtual bool IsBusy();
    // Connects the transport; a negative part is the client's time-out part.
    virtual bool Connect(long seconds, long milliseconds);
    // Sends the call and fills the response; false with a system fault on
    // the response when the exchange fails (a null response: false).
    virtual bool Invoke(xrlMethodCall* call, xrlMethodResponse* response);
    virtual bool IsConnected();
    virtual bool Disconnect();
    // The scheme of URIs written without one.
    virtual void SetDefaultProtocol(XMLRPC_PROTOCOL protocol) { defaultProtocol = protocol; }
    virtual bool SetRemoteURI(const wxString& uri);
    virtual wxString GetRemoteURI() const { return remoteURI; }
    // Loads a library's specification from the server into the loader.
    virtual bool LoadSpecificationFromServer(const wxString& libraryName);
    // Seconds (0, a value that is no number and one beyond 4294967 s, the
    // longest a wait counts: wait without limit).
    virtual void SetTimeout(double seconds);
    virtual void SetTimeout(long seconds, long milliseconds);
    virtual double GetTimeout();
    virtual long GetTimeout(long* milliseconds);
    virtual int LoadSpecifications(const wxString& folder, const wxString& suffix, const wxString& prefix);
    virtual xrlLoader* GetLoader() { return loader.get(); }
    // The transport of the remote URI; null without one.
    const xrlClientBase* GetTransport() const { return transport.get(); }
    // State changes: not ready <-> ready <-> busy; the wait bounds the wait
    // for the state lock in milliseconds (0: without limit).
    virtual bool SetState(XRL_CLIENT_STATE state, unsigned long waitMs);
    virtual XRL_CLIENT_STATE GetState();

    struct Exchange;
    struct Worker;

    // The serial-line transport of this link set of the library; null where
    // the set carries none (the scheme serial is then refused). Each link set
    // defines its own (sets/src).
    static std::shared_ptr<xrlClientBase> MakeSerialTransport();

private:
    wxString remoteURI;
    XRL_CLIENT_STATE state = XRL_CLIENT_NOT_READY;
    HANDLE stateLock;  // guards state
    std::shared_ptr<xrlClientBase> transport;
    XMLRPC_PROTOCOL defaultProtocol = XMLRPC_PROTOCOL_TCP;
    long timeoutSeconds = 60;
    long timeoutMilliseconds = 0;
    std::unique_ptr<xrlLoader> loader;
    std::shared_ptr<Worker> worker;
    CWinThread* workerThread = nullptr;  // joined and deleted by the destructor
    uint64_t generation = 0;
    xrlClientHandler* handler;
    XRL_CLIENT_MODE mode;
};
