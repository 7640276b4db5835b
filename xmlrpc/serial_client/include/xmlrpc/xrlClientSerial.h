// The serial-line transport of the client: "serial://COM3?baud=9600" or
// "serial:///dev/ttyUSB0?baud=9600". Each call goes out as "X" "R" and the
// call in the binary form; the response comes back in the binary form. Every
// wait is bounded by the transport's time-out (600 s when not positive).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "xmlrpc/xrlClient.h"

class wxSerialPort;

class xrlClientSerial : public virtual xrlClientBase {
public:
    xrlClientSerial() = default;
    ~xrlClientSerial() override;

    bool SetRemoteURI(const wxURI& uri) override;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
    bool Connect(long seconds, long milliseconds) override;
    bool IsConnected() override;
    bool Disconnect() override;
    bool LastExchangeTimedOut() const override { return timedOut; }

    const std::string& GetDevice() const { return device; }
    int GetBaudRate() const { return baud; }

private:
    int TimeoutMs() const;
    std::shared_ptr<wxSerialPort> Current();
    void Drop(const std::shared_ptr<wxSerialPort>& used);

    std::mutex lock;  // guards port
    std::shared_ptr<wxSerialPort> port;
    std::string device = "COM1";
    int baud = 115200;
    bool configured = false;
    std::atomic<bool> timedOut{false};
};
