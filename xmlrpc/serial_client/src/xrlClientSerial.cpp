// The serial-line transport of the client.
#include "xmlrpc/xrlClientSerial.h"

#include "platform/text.h"
#include "xmlrpc/SerialBufferStreams.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/XRLMessages.h"
#include "xmlrpc/xrlMethodCall.h"
#include "platform/wxSerialPort.h"

using XRLFunctions::ToUtf8;
using XRLFunctions::xrlLog;

xrlClientSerial::~xrlClientSerial() { Disconnect(); }

// Converts the time-out from seconds to whole milliseconds: 0.5 gives 500. The cap keeps the cast
// within int, as 3000000 seconds would make 3e9 and come out as 2000000000.
int xrlClientSerial::TimeoutMs() const {
    const double seconds = timeout;
    if (seconds <= 0) return 600000;
    double ms = seconds * 1000.0;
    return ms > 2e9 ? 2000000000 : (int)ms;
}

bool xrlClientSerial::SetRemoteURI(const wxURI& uri) {
    // Cleared first, so that after a refused URI Connect opens no port until a valid one has been
    // set.
    configured = false;
    if (!uri.HasScheme()) {
        xrlLog(XRL_LOG_ERROR, L"SetRemoteURI: no scheme has been set");
        return false;
    }
    if (!XRLFunctions::EqualsNoCase(uri.GetScheme(), L"serial")) {
        xrlLog(XRL_LOG_ERROR, L"xrlClientSerial::SetRemoteURI: serial scheme is not set");
        return false;
    }
    wxString name = uri.GetServer();
    if (name.empty()) name = uri.GetPath();
    if (name.empty()) return false;
    device = ToUtf8(name);
    wxString value;
    if (uri.HasQuery() && XRLFunctions::GetValueFromQueryString(uri.GetQuery(), L"baud", &value)) {
        unsigned long number = 0;
        bool read = value.ToULong(&number);
        // A rate counts as valid only when AcceptedBaudRate hands it back unchanged: 9600 stays,
        // while 250000 comes back as 115200 and is refused.
        if (read && wxSerialPort::AcceptedBaudRate((long)number) == (long)number) {
            baud = (int)number;
        } else {
            xrlLog(XRL_LOG_ERROR, L"Invalid baud rate %lu, falling back on default %i", read ? number : 0ul, 115200);
            baud = 115200;
        }
    }
    xrlLog(300, L"Serial device set to %S and baudrate to %i", device.c_str(), baud);
    configured = true;
    return true;
}

std::shared_ptr<wxSerialPort> xrlClientSerial::Current() {
    std::lock_guard<std::mutex> hold(lock);
    return port;
}

void xrlClientSerial::Drop(const std::shared_ptr<wxSerialPort>& used) {
    if (used) used->Abort();
    std::lock_guard<std::mutex> hold(lock);
    // Another thread may have connected anew meanwhile; only the port that failed is forgotten,
    // never its successor.
    if (port == used) port.reset();
}

bool xrlClientSerial::Connect(long, long) {
    if (!configured) return false;
    if (IsConnected()) return true;
    // The port is opened and set up before it is published under the lock, so other threads never
    // see it half ready.
    auto opened = std::make_shared<wxSerialPort>();
    if (opened->Open(device) < 0) {
        xrlLog(XRL_LOG_ERROR, L"xrlClientSerial::Connect Cannot open %S\n", device.c_str());
        return false;
    }
    opened->SetBaudRate(baud);
    std::lock_guard<std::mutex> hold(lock);
    port = std::move(opened);
    return true;
}

bool xrlClientSerial::IsConnected() {
    std::lock_guard<std::mutex> hold(lock);
    return port && port->IsOpen() && !port->Aborted();
}

bool xrlClientSerial::Disconnect() {
    std::shared_ptr<wxSerialPort> old;
    {
        std::lock_guard<std::mutex> hold(lock);
        // Taken out under the lock but aborted outside it. A running Invoke holds its own
        // reference, so the port object stays valid until that call returns.
        old.swap(port);
    }
    if (old) old->Abort();
    return true;
}

bool xrlClientSerial::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    timedOut = false;
    if (!call) {
        xrlLog(XRL_LOG_ERROR, L"xrlClientSerial::Invoke(), methodCall == NULL");
        return false;
    }
    if (!response) {
        xrlLog(XRL_LOG_ERROR, L"xrlClientSerial::Invoke, methodResponse == NULL");
        return false;
    }
    if (!IsConnected() && !Connect(0, 0)) return false;
    std::shared_ptr<wxSerialPort> used = Current();
    if (!used) {
        xrlLog(XRL_LOG_INFO, L"xrlClientSerial::Invoke, serial device is not opened.");
        return false;
    }
    SerialBufferOutputStream out(used.get(), 4096, TimeoutMs());
    out.PutC('X');
    out.PutC('R');
    if (!call->ToOutputStream(&out)) {
        // Part of the call may already be on the line, so the port is given up and the next Invoke
        // opens a new one.
        Drop(used);
        xrlLog(XRL_LOG_INFO, L"xrlClientSerial::Invoke() methodCall could not be send");
        return false;
    }
    if (!out.FlushBuffer()) {
        Drop(used);
        xrlLog(XRL_LOG_INFO, L"xrlClientSerial::Invoke() error flushing the buffer");
        return false;
    }
    SerialBufferInputStream in(used.get());
    in.SetTimeout(TimeoutMs());
    bool read = XRLFunctions::MethodResponseFromSerialStream(response, &in);
    // Must be checked before Drop, which aborts the port itself: a read error counts as a time-out
    // only when no Disconnect aborted the port during the wait.
    if (in.GetLastError() == wxSTREAM_READ_ERROR && !used->Aborted()) timedOut = true;
    if (!read || in.GetLastError() != wxSTREAM_NO_ERROR) {
        Drop(used);
        return false;
    }
    return true;
}
