// The client's first shape: no transport yet.
#include "xmlrpc/xrlClient.h"

#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlMethodCall.h"

using XRLFunctions::xrlLog;

xrlClient::xrlClient() = default;

xrlClient::~xrlClient() = default;

bool xrlClient::SetRemoteURI(const wxString& uri) {
    xrlLog(XRL_LOG_ERROR, L"SetRemoteURI: unsupported scheme %s", (const wchar_t*)uri.wc_str());
    return false;
}

void xrlClient::SetTimeout(double seconds) { timeoutSeconds = seconds; }

bool xrlClient::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    if (!response) return false;
    response->SetFaultCode(call ? XRL_FAULT_CLIENT_NO_CONNECTION : XRL_FAULT_NULL_CALL);
    return false;
}
