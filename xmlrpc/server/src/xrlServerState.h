// What the server shares with its protocol threads: loader, semaphores,
// folder settings, the cached remote client and the running listeners. It
// lives as long as its last user, so a thread that outlives the server object
// (a method that never returns) still finds it.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <shared_mutex>
#include <vector>

#include <wx/string.h>

#include "platform/sync.h"
#include "xmlrpc/XRLMessages.h"
#include "xmlrpc/xrlFaults.h"
#include "xmlrpc/xrlMemoryPool.h"

class wxInputStream;
class wxOutputStream;
class xrlServerState;
class xrlServerTask;
class xrlClient;
class xrlLoader;
class xrlMethod;
class xrlMethodCall;
class xrlMethodResponse;
class xrlSettings;
class xrlStruct;

// The settings of one socket protocol, read once from its part of the
// settings ("http" or "tcp"); missing keys keep the defaults.
struct xrlProtocolSettings {
    bool localhostOnly = true;
    int port = 0;
    int maxConnections = 1;
    // The most slots one peer address keeps with connections that may not
    // give them up (new ones within their head time-out, requests being read
    // or answered); 0 or less: half of maxConnections, at least 1.
    int maxConnectionsPerAddress = 0;
    int headTimeoutMs = 10000;   // from the first byte of a head to its end
    int bodyTimeoutMs = 30000;   // for a whole body (a raw TCP message)
    int idleTimeoutMs = 60000;   // between requests on one connection
    int callTimeoutMs = 60000;   // wait for the library semaphore
    int stopTimeoutMs = 5000;    // joining the workers when stopping
    int maxHeadBytes = 16 * 1024;
    int maxHeaderLines = 100;
    std::vector<wxString> allowedOrigins;
    std::vector<wxString> redirectTargets;

    void Read(xrlStruct* part);
    // maxConnectionsPerAddress as it applies.
    int SlotsPerAddress() const;
};

// The server's answer to one call that a transport read: the method's
// response, or the fault response of a call that could not be read. The
// response goes back to its method (or is deleted) when the answer goes.
class xrlAnswer {
public:
    xrlAnswer(xrlServerState* state, xrlMethodResponse* response, bool own)
        : state_(state), response_(response), own_(own) {}
    ~xrlAnswer();
    xrlAnswer(const xrlAnswer&) = delete;
    xrlAnswer& operator=(const xrlAnswer&) = delete;

    xrlMethodResponse* operator->() const { return response_; }
    explicit operator bool() const { return response_ != nullptr; }

private:
    xrlServerState* state_;
    xrlMethodResponse* response_;
    bool own_;  // made here (a fault of the reader), not by a method
};

// A line that carries calls and responses in the binary form, one after the
// other: a raw TCP connection or the serial line.
class xrlCallLine {
public:
    virtual ~xrlCallLine() = default;
    // The serving thread's name in log texts.
    virtual const wchar_t* Name() const = 0;
    // Waits for the start of the next call; false ends the serving.
    virtual bool NextCall() = 0;
    virtual wxInputStream* In() = 0;
    virtual wxOutputStream* Out() = 0;
    // After a call was read: false when the input failed.
    virtual bool CallEnded() = 0;
    // The answer to the call is made; it is written next.
    virtual void AnswerMade() {}
    // Sends the buffered response; false when the line failed.
    virtual bool Flush() = 0;
    // Whether the line finds the start of the next call by itself (the
    // serial line's start bytes). Raw TCP blocks carry no such mark, so the
    // rest of a call that could not be read cannot be told from a next one.
    virtual bool FindsNextCall() const = 0;
};

class xrlServerState {
public:
    xrlServerState();
    ~xrlServerState();
    xrlServerState(const xrlServerState&) = delete;
    xrlServerState& operator=(const xrlServerState&) = delete;

    // Runs the call's method under the library semaphore. `cancel` (may be
    // null) is an event that ends the wait for the semaphore early.
    xrlMethodResponse* Execute(xrlMethodCall* call, unsigned long timeoutMs, HANDLE cancel);
    xrlMethodResponse* InvokeRemote(xrlMethodCall* call, const wxString& uri, unsigned long timeoutMs, HANDLE cancel);
    // One call as a transport read it (null when it could not be read, with
    // the reader's fault): executed, or passed to the remote server when one
    // is named. A call that could not be read is answered with the reader's
    // fault, as every transport answers it. `reader` names the thread in log
    // texts.
    xrlAnswer Answer(std::unique_ptr<xrlMethodCall> call, XRL_FAULT readFault, const wxString* remote,
                     unsigned long timeoutMs, HANDLE cancel, const wchar_t* reader);
    // Serves the calls of a line until it ends: read, answer, write.
    void ServeLine(xrlCallLine& line, unsigned long timeoutMs, HANDLE cancel);
    void DropRemoteClient(const wxString& uri);
    void ClearMethodResponse(xrlMethodResponse* response);
    // Method lookups for the message readers, each under the loader lock.
    xrlMethodLookup* Lookup() { return &lookup; }
    std::map<wxString, wxString> WebDirectories();

    std::unique_ptr<xrlLoader> loader;
    // Guards the loader's tables: shared for each lookup of a method
    // specification, exclusive while libraries are added (which also hold
    // the library semaphore, so no method runs then).
    std::shared_mutex loaderLock;
    // Admits one method execution at a time in the whole process.
    HANDLE librarySemaphore = nullptr;
    // Admits one redirected call at a time and guards remoteClient.
    HANDLE remoteSemaphore = nullptr;
    std::unique_ptr<xrlClient> remoteClient;
    std::unique_ptr<xrlSettings> folders;  // null when the settings were refused
    // What the messages being read on all connections at once may take.
    xrlMemoryPool memory;
    std::atomic<int> status{0};

    // Guards threads[]: the running protocol threads by kind (1 TCP, 2 HTTP,
    // 3 serial).
    std::mutex threadLock;
    std::shared_ptr<xrlServerTask> threads[4];

private:
    class LockedLookup : public xrlMethodLookup {
    public:
        explicit LockedLookup(xrlServerState* state) : state_(state) {}
        xrlMethodSpecification* GetMethodSpecification(uint64_t methodId) override;

    private:
        xrlServerState* state_;
    };
    // The method of a call, under the loader lock; null when none has it.
    xrlMethod* FindMethod(xrlMethodCall* call);
    // The checks after a method's Invoke.
    void CheckResult(bool ok, xrlMethodResponse* response, const wxString& methodName);
    LockedLookup lookup{this};
};
