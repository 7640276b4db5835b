// The socket transport of the client: raw TCP (calls and responses in the
// binary form, 512-byte blocks) or HTTP (XML calls posted, the status line
// and Connection header of each reply read). Every socket wait is bounded by
// the transport's time-out (600 s when it is not positive).
//
// The connection may be ended from another thread while an exchange runs
// (Disconnect); an exchange that fails ends only the connection it used.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/sockets.h"
#include "xmlrpc/xrlClient.h"

class xrlClientTCP : public virtual xrlClientBase {
public:
    xrlClientTCP() = default;
    ~xrlClientTCP() override;

    bool SetRemoteURI(const wxURI& uri) override;
    // The host of the next URI when it is an IP literal ("::1" of
    // "http://[::1]:8080/"), which wxURI does not read: the URI then names
    // a placeholder host in its place (xrlClient::SetRemoteURI does so).
    void SetLiteralHost(const std::string& literal) { literalHost = literal; }
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
    bool Connect(long seconds, long milliseconds) override;
    bool IsConnected() override;
    bool Disconnect() override;
    bool LastExchangeTimedOut() const override { return timedOut; }
    bool LastExchangeRefused() const override { return refused; }

    virtual bool InvokeTCP(xrlMethodCall* call, xrlMethodResponse* response);
    virtual bool InvokeHTTP(xrlMethodCall* call, xrlMethodResponse* response);

    // What the URI gave: 1 TCP, 2 HTTP (0 none), host, port, request target.
    int GetProtocol() const { return protocol; }
    const std::string& GetHost() const { return host; }
    uint16_t GetPort() const { return port; }
    const wxString& GetPath() const { return path; }

private:
    int TimeoutMs() const;
    std::shared_ptr<platform::TcpConnection> Current();
    // Ends the connection when it is still the one given.
    void Drop(const std::shared_ptr<platform::TcpConnection>& used);
    // A connection for a new request: the kept one when the server has not
    // closed it, else a new one.
    std::shared_ptr<platform::TcpConnection> Fresh(bool* reused);

    std::mutex lock;  // guards connection
    std::shared_ptr<platform::TcpConnection> connection;
    std::string host;
    std::string literalHost;
    uint16_t port = 0;
    wxString path;
    int protocol = 0;
    bool addressSet = false;
    std::atomic<bool> timedOut{false};  // set by each exchange
    std::atomic<bool> refused{false};   // likewise
};
