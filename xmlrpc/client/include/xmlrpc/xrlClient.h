// The XML-RPC client: sends one call at a time to a remote server named by a
// URI and waits for its response with a time-out.
//
// This is the client's first shape: it keeps the URI and the time-out and
// refuses every URI, so a call passed on to another server answers a fault.
#pragma once

#include <wx/string.h>

class xrlMethodCall;
class xrlMethodResponse;

class xrlClient {
public:
    xrlClient();
    virtual ~xrlClient();
    xrlClient(const xrlClient&) = delete;
    xrlClient& operator=(const xrlClient&) = delete;

    // Points the client at a server; false when the URI cannot be served.
    virtual bool SetRemoteURI(const wxString& uri);
    virtual wxString GetRemoteURI() const { return remoteURI; }
    // Seconds; 0 waits without limit.
    virtual void SetTimeout(double seconds);
    virtual double GetTimeout() const { return timeoutSeconds; }
    // Sends the call and fills the response; false with a fault set on the
    // response when the exchange fails.
    virtual bool Invoke(xrlMethodCall* call, xrlMethodResponse* response);

private:
    wxString remoteURI;
    double timeoutSeconds = 60.0;
};
