// The socket protocols of the server: a listener per protocol that accepts
// connections, and a worker per connection that reads calls, has them
// executed and writes the responses. Raw TCP (kind 1) carries the binary
// form in 512-byte blocks; HTTP (kind 2) carries XML calls in POST requests,
// files of the web folders for GET and answers OPTIONS.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <wx/string.h>

#include "platform/sockets.h"
#include "xrlServerState.h"
#include "xrlServerTask.h"

class XmlRpcHTTP;
class xrlSocketInputStream;
class wxOutputStream;
class SocketServerWorkerThread;

// The workers of one listener, at most maxConnections; a null entry is a
// free slot.
struct xrlWorkerTable {
    std::mutex lock;  // guards slots
    std::vector<std::shared_ptr<SocketServerWorkerThread>> slots;
};

class SocketServerThread : public xrlServerTask {
public:
    SocketServerThread(std::shared_ptr<xrlServerState> state, int kind, xrlStruct* settings);

    // Opens the listening socket (on the calling thread, so that the port is
    // known when Start returns); false, logged, when it cannot.
    bool Listen();
    void RequestStop() override;
    int Port() const override { return port; }
    int Kind() const { return kind; }
    const xrlProtocolSettings& Settings() const { return settings; }

    static const wchar_t* ProtocolName(int kind);

protected:
    void Run() override;
    void Release() override;

private:
    enum class SlotResult { Free, AllBusy, AddressFull };
    // A free slot for a new worker from the address: a free one, else the
    // slot of a connection whose peer has left, once its worker has ended
    // (as the peer may have closed just before connecting again), else the
    // slot of the connection idle longest after an answer (or new and
    // silent past its head time-out), closed for it. AllBusy when no
    // connection may give its slot up; AddressFull when the address already
    // holds as many slots as one address may keep (maxConnectionsPerAddress)
    // with connections that may not give them up. Connections whose peer has
    // left count for no address. `awaitLeft` false passes them over.
    SlotResult FreeSlot(const std::string& address, bool awaitLeft = true);
    // Answers 503 (HTTP) with the text and closes the connection.
    void Refuse(std::unique_ptr<platform::TcpConnection> connection, const wxString& text);
    void StopWorkers();

    std::shared_ptr<xrlServerState> state;
    int kind;
    xrlProtocolSettings settings;
    int port = 0;
    platform::TcpListener listener;
    std::shared_ptr<xrlWorkerTable> workers;
    // Refused connections still being read before they are closed: their
    // count, and their tasks, which the listener's end stops (the listener's
    // thread alone uses the list).
    std::shared_ptr<std::atomic<int>> refusing = std::make_shared<std::atomic<int>>(0);
    std::vector<std::weak_ptr<xrlServerTask>> refusals;
};

class SocketServerWorkerThread : public xrlServerTask {
public:
    SocketServerWorkerThread(std::unique_ptr<platform::TcpConnection> socket, std::shared_ptr<xrlServerState> state,
                             std::shared_ptr<xrlWorkerTable> table, int kind, const xrlProtocolSettings& settings);
    // Ends the connection at once, unless a request read in full is being
    // answered: that answer goes out first and the worker ends after it.
    void RequestStop() override;
    // Ends the connection at once, an answer being written or not (a stop
    // whose time-out has passed).
    void CloseConnection();

    // Since when the connection has waited for its next request (steady
    // clock, milliseconds); -1 while a request is read or answered.
    long long IdleSince() const { return idleSince.load(); }
    // Whether the connection may give its slot up at `now` (steady clock,
    // milliseconds): it waits for its next request after a complete answer,
    // or it is new and has sent no request within its head time-out.
    bool MayGiveUpSlot(long long now) const;
    // Whether the peer has left: it ended the connection with nothing left
    // unread, and no call of it is being answered. The worker then ends at
    // its next read, or once the answer it writes is out (or meets the
    // reset), so its slot is as good as free.
    bool PeerLeft() const;
    // The peer's address (without its port).
    const std::string& Address() const { return address; }
    // Closes the connection when it may give its slot up, so that the slot
    // goes to a new connection; false when a request has begun, the
    // connection is new within its head time-out (or was closed before).
    bool Evict(long long now);

protected:
    void Run() override;
    void Release() override;

private:
    void ServeTCP();
    void ServeHTTP();
    bool HandlePost(XmlRpcHTTP* request, XmlRpcHTTP* response);
    // Answers a request whose body is not read: 413 for one above the
    // message-size limit (with the limit), 503 with Retry-After when the
    // memory that requests being read may take is used up; the body that the
    // peer still sends is dropped.
    void RefuseBody(XmlRpcHTTP* request, xrlSocketInputStream* in, wxOutputStream* out, bool tooLarge);
    // Puts the answer to a posted call into the HTTP response.
    bool Respond(XmlRpcHTTP* request, XmlRpcHTTP* response, const xrlAnswer& answer);
    bool HandleGet(XmlRpcHTTP* request, XmlRpcHTTP* response);
    bool HandleOptions(XmlRpcHTTP* request, XmlRpcHTTP* response);
    // The CORS headers for the request's origin when it is allowed.
    void AddOriginHeaders(XmlRpcHTTP* request, XmlRpcHTTP* response, bool preflight);
    // Maps a request path to a file of the web folders; an empty text with
    // the failure text otherwise.
    wxString MapWebPath(const wxString& path, const wchar_t** failure);
    unsigned long ThreadId() const;
    // Whether the wait for the next request on the connection ended with
    // data (an idle time-out is logged).
    bool NextRequestArrives(platform::SocketResult waited) const;
    // Waits up to the idle time-out for the next request, counted as idle;
    // true when it arrived (the connection then counts as busy), false when
    // the wait ended or the connection was evicted meanwhile.
    template <class Wait>
    bool AwaitRequest(Wait wait);

    std::unique_ptr<platform::TcpConnection> socket;
    std::shared_ptr<xrlServerState> state;
    std::shared_ptr<xrlWorkerTable> table;
    int kind;
    xrlProtocolSettings settings;
    std::map<wxString, wxString> webDirectories;
    wxString redirectServer;
    // kBusy while a request is read or answered, kEvicted once Evict took
    // the connection, else the time it became idle.
    static constexpr long long kBusy = -1, kEvicted = -2;
    std::atomic<long long> idleSince{kBusy};
    // Set once a request was answered and the connection kept.
    std::atomic<bool> answered{false};
    // Set from the end of a request's reading to the end of its answer's
    // writing (HTTP).
    std::atomic<bool> answering{false};
    // Set from the end of a request's reading until its answer is made,
    // before it is written: a peer that has ended its side then still waits
    // for that answer. Cleared before the writing, so that a peer that has
    // read its answer and gone is never taken for one that waits.
    std::atomic<bool> calling{false};
    const long long acceptedAt;  // steady clock, milliseconds
    std::string address;
};

// Steady clock milliseconds, the time base of the slots.
long long xrlSteadyMs();

// Reads what the peer has already sent, so that closing does not reset the
// connection before the peer has read the answer, then shuts it down.
void xrlCloseConnection(platform::TcpConnection& connection);
