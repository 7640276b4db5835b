// The server's serial-line thread.
#include "xrlServerSerial.h"

#include "platform/sync.h"
#include "platform/text.h"
#include "xmlrpc/SerialBufferStreams.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/XRLMessages.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlSerialPort.h"
#include "xmlrpc/xrlStruct.h"

using XRLFunctions::ToUtf8;
using XRLFunctions::xrlLog;

namespace {
constexpr int kPollMs = 100;          // between looks at the stop request
constexpr int kMessageMs = 30000;     // for the rest of a call once it has started
constexpr int kCallTimeoutMs = 60000;
}  // namespace

xrlServerSerial::xrlServerSerial(std::shared_ptr<xrlServerState> shared, xrlStruct* settings)
    : state(std::move(shared)), port(std::make_shared<xrlSerialPort>()) {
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

bool xrlServerSerial::WaitForStart(SerialBufferInputStream& in) {
    char previous = 0;
    while (!StopRequested() && port->IsOpen() && !port->Aborted()) {
        char c = 0;
        if (port->Read(&c, 1, kPollMs) != 1) continue;
        if (previous == 'X' && c == 'R') return true;
        previous = c;
    }
    (void)in;
    return false;
}

void xrlServerSerial::Run() {
    std::string device = ToUtf8(portName);
    if (port->Open(device) < 0) {
        xrlLog(XRL_LOG_ERROR, L"xrlServerSerial could not open com port '%s'", (const wchar_t*)portName.wc_str());
        return;
    }
    baud = xrlSerialPort::AcceptedBaudRate(baud);
    xrlLog(300, L"xrlServerSerial started on com port '%s' with baudrate: %i", (const wchar_t*)portName.wc_str(), baud);
    port->SetBaudRate(baud);
    SerialBufferInputStream in(port.get());
    SerialBufferOutputStream out(port.get(), 4096, kMessageMs);
    const unsigned long id = (unsigned long)GetCurrentThreadId();
    while (port->IsOpen() && !StopRequested()) {
        if (!WaitForStart(in)) break;
        in.SetTimeout(kMessageMs);
        in.Reset();
        XRL_FAULT fault = XRL_FAULT_NONE;
        std::unique_ptr<xrlMethodCall> call(XRLFunctions::MethodCallFromSerialStream(state->Lookup(), &in, &fault));
        if (in.GetLastError() == wxSTREAM_READ_ERROR) {
            xrlLog(XRL_LOG_INFO, L"xrlServerSerial(%li) could not read from stream, closing the socket.", id);
            if (StopRequested()) break;
            continue;
        }
        xrlMethodResponse* response = nullptr;
        bool own = false;
        if (call) {
            response = state->Execute(call.get(), kCallTimeoutMs, StopEvent());
        } else {
            xrlLog(XRL_LOG_INFO, L"Error: xrlServerSerial(%li) methodCall is invalid, sending error response.", id);
            response = new xrlMethodResponse(fault != XRL_FAULT_NONE ? fault : XRL_FAULT_METHOD_INVALID);
            own = true;
        }
        call.reset();
        if (!response) {
            xrlLog(XRL_LOG_ERROR, L"Error: xrlServerSerial(%li) methodResponse is invalid, closing the socket", id);
            break;
        }
        if (!response->ToOutputStream(&out)) {
            xrlLog(XRL_LOG_ERROR, L"Error: xrlServerSerial(%li) failed to send the methodResponse, closing the socket",
                   id);
        }
        bool flushed = out.FlushBuffer();
        if (own) {
            delete response;
        } else {
            state->ClearMethodResponse(response);
        }
        if (!flushed) {
            xrlLog(XRL_LOG_INFO, L"Error: WorkerThread(%li) socket error, closing the socket", id);
            break;
        }
    }
}

void xrlServerSerial::Release() {
    port->Close();
    std::shared_ptr<xrlServerState> shared = std::move(state);
    if (!shared) return;
    std::lock_guard<std::mutex> hold(shared->threadLock);
    if (shared->threads[3].get() == this) shared->threads[3].reset();
}
