// The server's serial-line thread.
#include "xrlServerSerial.h"

#include "platform/sync.h"
#include "platform/text.h"
#include "xmlrpc/SerialBufferStreams.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/XRLMessages.h"
#include "xmlrpc/xrlMethodCall.h"
#include "platform/wxSerialPort.h"
#include "xmlrpc/xrlStruct.h"

using XRLFunctions::ToUtf8;
using XRLFunctions::xrlLog;

namespace {
constexpr int kPollMs = 100;          // between looks at the stop request
constexpr int kMessageMs = 30000;     // for the rest of a call once it has started
constexpr int kCallTimeoutMs = 60000;
}  // namespace

xrlServerSerial::xrlServerSerial(std::shared_ptr<xrlServerState> shared, xrlStruct* settings)
    : state(std::move(shared)), port(std::make_shared<wxSerialPort>()) {
    if (!settings) return;
    const wchar_t* name = settings->GetStringPtr(L"port");
    portName = name ? name : L"";
    int value = 0;
    if (settings->GetInteger(L"baud", &value)) baud = value;
}

void xrlServerSerial::RequestStop() {
    xrlServerTask::RequestStop();
    port->Abort();
}

bool xrlServerSerial::WaitForStart() {
    char previous = 0;
    while (!StopRequested() && port->IsOpen() && !port->Aborted()) {
        char c = 0;
        if (port->Read(&c, 1, kPollMs) != 1) continue;
        if (previous == 'X' && c == 'R') return true;
        previous = c;
    }
    return false;
}

void xrlServerSerial::Run() {
    std::string device = ToUtf8(portName);
    if (port->Open(device) < 0) {
        xrlLog(XRL_LOG_ERROR, L"xrlServerSerial could not open com port '%s'", (const wchar_t*)portName.wc_str());
        return;
    }
    baud = wxSerialPort::AcceptedBaudRate(baud);
    xrlLog(300, L"xrlServerSerial started on com port '%s' with baudrate: %i", (const wchar_t*)portName.wc_str(), baud);
    port->SetBaudRate(baud);
    // The serial line: each call after the start bytes "X" "R".
    class Line : public xrlCallLine {
    public:
        explicit Line(xrlServerSerial& thread)
            : thread_(thread), in_(thread.port.get()), out_(thread.port.get(), 4096, kMessageMs) {}
        const wchar_t* Name() const override { return L"xrlServerSerial"; }
        bool NextCall() override {
            if (!thread_.port->IsOpen() || thread_.StopRequested() || !thread_.WaitForStart()) return false;
            in_.SetTimeout(kMessageMs);
            in_.Reset();
            return true;
        }
        wxInputStream* In() override { return &in_; }
        wxOutputStream* Out() override { return &out_; }
        bool CallEnded() override { return in_.GetLastError() != wxSTREAM_READ_ERROR; }
        bool Flush() override { return out_.FlushBuffer(); }
        bool FindsNextCall() const override { return true; }

    private:
        xrlServerSerial& thread_;
        SerialBufferInputStream in_;
        SerialBufferOutputStream out_;
    } line(*this);
    state->ServeLine(line, kCallTimeoutMs, StopEvent());
}

void xrlServerSerial::Release() {
    port->Close();
    std::shared_ptr<xrlServerState> shared = std::move(state);
    if (!shared) return;
    std::lock_guard<std::mutex> hold(shared->threadLock);
    if (shared->threads[3].get() == this) shared->threads[3].reset();
}
