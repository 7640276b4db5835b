// Method execution and the remote client, shared by the server and its
// protocol threads.
#include "xrlServerState.h"

#include <algorithm>

#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlClient.h"
#include "xmlrpc/xrlLibrary.h"
#include "xmlrpc/xrlLoader.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlSemaphoreHold.h"
#include "xmlrpc/xrlSettings.h"
#include "xmlrpc/xrlStruct.h"
#include "xrlServerTask.h"

using XRLFunctions::xrlLog;

namespace {

void ReadInt(xrlStruct* part, const wchar_t* key, int* value) {
    XRL_TYPE type;
    if (part->GetType(key, type) && type == XRL_TYPE_INT) part->GetInteger(key, value);
}

void ReadTexts(xrlStruct* part, const wchar_t* key, std::vector<wxString>* texts) {
    xrlArray* list = part->GetArrayPtr(key);
    if (!list) return;
    texts->clear();
    for (int i = 0; i < list->GetSize(); ++i) {
        const wchar_t* text = list->GetStringPtr(i);
        if (text && *text) texts->push_back(text);
    }
}

// The fault response of a wait for a semaphore that did not get it.
xrlMethodResponse* WaitFault(const xrlSemaphoreHold& hold) {
    return new xrlMethodResponse(hold.Result() == WAIT_TIMEOUT ? XRL_FAULT_TIMEOUT : XRL_FAULT_SERVER_GENERIC);
}

}  // namespace

void xrlProtocolSettings::Read(xrlStruct* part) {
    if (!part) return;
    XRL_TYPE type;
    if (part->GetType(L"localhostOnly", type) && type == XRL_TYPE_BOOLEAN) part->GetBoolean(L"localhostOnly", &localhostOnly);
    ReadInt(part, L"port", &port);
    ReadInt(part, L"maxConnections", &maxConnections);
    if (maxConnections < 1) maxConnections = 1;
    ReadInt(part, L"maxConnectionsPerAddress", &maxConnectionsPerAddress);
    ReadInt(part, L"headTimeout", &headTimeoutMs);
    ReadInt(part, L"bodyTimeout", &bodyTimeoutMs);
    ReadInt(part, L"idleTimeout", &idleTimeoutMs);
    ReadInt(part, L"callTimeout", &callTimeoutMs);
    ReadInt(part, L"stopTimeout", &stopTimeoutMs);
    ReadInt(part, L"maxHeadBytes", &maxHeadBytes);
    ReadInt(part, L"maxHeaderLines", &maxHeaderLines);
    ReadTexts(part, L"allowedOrigins", &allowedOrigins);
    ReadTexts(part, L"redirectTargets", &redirectTargets);
}

int xrlProtocolSettings::SlotsPerAddress() const {
    if (maxConnectionsPerAddress > 0) return std::min(maxConnectionsPerAddress, maxConnections);
    return std::max(maxConnections / 2, 1);
}

xrlServerState::xrlServerState()
    : librarySemaphore(CreateSemaphoreW(nullptr, 1, 1, nullptr)), remoteSemaphore(CreateSemaphoreW(nullptr, 1, 1, nullptr)) {}

xrlServerState::~xrlServerState() {
    remoteClient.reset();
    loader.reset();
    folders.reset();
    CloseHandle(librarySemaphore);
    CloseHandle(remoteSemaphore);
}

xrlMethodSpecification* xrlServerState::LockedLookup::GetMethodSpecification(uint64_t methodId) {
    std::shared_lock<std::shared_mutex> hold(state_->loaderLock);
    return state_->loader ? state_->loader->GetMethodSpecification(methodId) : nullptr;
}

xrlMethod* xrlServerState::FindMethod(xrlMethodCall* call) {
    std::shared_lock<std::shared_mutex> hold(loaderLock);
    return loader ? loader->GetMethod(call->GetMethodId()) : nullptr;
}

void xrlServerState::CheckResult(bool ok, xrlMethodResponse* response, const wxString& methodName) {
    if (ok) {
        if (!response->IsValid()) {
            response->SetFaultCode(-40);
        } else if (!response->IsComplete()) {
            response->SetFaultCode(-41);
            xrlLog(XRL_LOG_INFO, L"MethodResponse %s is not complete.", (const wchar_t*)methodName.wc_str());
        }
    } else if (!response->IsFault()) {
        response->SetFaultCode(XRL_FAULT_INVOKE_NO_FAULT);
    }
}

xrlMethodResponse* xrlServerState::Execute(xrlMethodCall* call, unsigned long timeoutMs, HANDLE cancel) {
    if (!call) return new xrlMethodResponse(XRL_FAULT_NULL_CALL);
    xrlSemaphoreHold hold(librarySemaphore, (DWORD)timeoutMs, cancel);
    if (!hold.Held()) return WaitFault(hold);
    xrlMethod* method = FindMethod(call);
    xrlMethodResponse* response = method ? method->CreateMethodResponse() : nullptr;
    if (!response) return new xrlMethodResponse(XRL_FAULT_METHOD_NOT_FOUND);
    bool ok = method->Invoke(call, response);
    CheckResult(ok, response, method->GetName());
    return response;
}

xrlMethodResponse* xrlServerState::InvokeRemote(xrlMethodCall* call, const wxString& uri, unsigned long timeoutMs,
                                                HANDLE cancel) {
    if (!call) return new xrlMethodResponse(XRL_FAULT_NULL_CALL);
    xrlSemaphoreHold hold(remoteSemaphore, (DWORD)timeoutMs, cancel);
    if (!hold.Held()) return WaitFault(hold);
    if (!remoteClient) remoteClient = std::make_unique<xrlClient>();
    // The remote call gets the same time-out as the wait, in seconds.
    remoteClient->SetTimeout((double)timeoutMs / 1000.0);
    if (!remoteClient->SetRemoteURI(uri)) {
        xrlLog(XRL_LOG_ERROR, L"cannot set remote URI to the requested redirect server %s", (const wchar_t*)uri.wc_str());
        return new xrlMethodResponse(XRL_FAULT_METHOD_NOT_FOUND);
    }
    xrlMethod* method = FindMethod(call);
    xrlMethodResponse* response = method ? method->CreateMethodResponse() : nullptr;
    if (!response) return new xrlMethodResponse(XRL_FAULT_METHOD_NOT_FOUND);
    bool ok = remoteClient->Invoke(call, response);
    CheckResult(ok, response, method->GetName());
    return response;
}

xrlAnswer::~xrlAnswer() {
    if (own_) {
        delete response_;
    } else if (state_) {
        state_->ClearMethodResponse(response_);
    }
}

xrlAnswer xrlServerState::Answer(std::unique_ptr<xrlMethodCall> call, XRL_FAULT readFault, const wxString* remote,
                                 unsigned long timeoutMs, HANDLE cancel, const wchar_t* reader) {
    if (!call) {
        xrlLog(XRL_LOG_INFO, L"Error: %s(%li) methodCall is invalid, sending error response.", reader,
               (unsigned long)GetCurrentThreadId());
        return xrlAnswer(this, new xrlMethodResponse(readFault != XRL_FAULT_NONE ? readFault : XRL_FAULT_METHOD_INVALID),
                         true);
    }
    if (remote) return xrlAnswer(this, InvokeRemote(call.get(), *remote, timeoutMs, cancel), false);
    return xrlAnswer(this, Execute(call.get(), timeoutMs, cancel), false);
}

void xrlServerState::ServeLine(xrlCallLine& line, unsigned long timeoutMs, HANDLE cancel) {
    const unsigned long id = (unsigned long)GetCurrentThreadId();
    while (line.NextCall()) {
        xrlMemoryCharge charge(&memory);
        XRL_FAULT fault = XRL_FAULT_NONE;
        std::unique_ptr<xrlMethodCall> call(XRLFunctions::MethodCallFromSerialStream(Lookup(), line.In(), &fault));
        if (!line.CallEnded()) {
            xrlLog(XRL_LOG_INFO, L"%s(%li) could not read from stream, closing the socket.", line.Name(), id);
            if (line.FindsNextCall()) continue;
            return;
        }
        const bool unread = !call;
        xrlAnswer answer = Answer(std::move(call), fault, nullptr, timeoutMs, cancel, line.Name());
        line.AnswerMade();
        if (!answer) {
            xrlLog(XRL_LOG_ERROR, L"Error: %s(%li) methodResponse is invalid, closing the socket", line.Name(), id);
            return;
        }
        if (!answer->ToOutputStream(line.Out())) {
            xrlLog(XRL_LOG_ERROR, L"Error: %s(%li) failed to send the methodResponse, closing the socket", line.Name(),
                   id);
        }
        if (!line.Flush()) {
            xrlLog(XRL_LOG_INFO, L"Error: WorkerThread(%li) socket error, closing the socket", id);
            return;
        }
        if (unread && !line.FindsNextCall()) return;
    }
}

void xrlServerState::DropRemoteClient(const wxString& uri) {
    xrlSemaphoreHold hold(remoteSemaphore, 0);
    if (!hold.Held()) return;
    if (remoteClient && XRLFunctions::EqualsNoCase(remoteClient->GetRemoteURI(), uri)) {
        xrlLog(300, L"Deleting (cached) client to remote server %s", (const wchar_t*)uri.wc_str());
        remoteClient.reset();
    }
}

void xrlServerState::ClearMethodResponse(xrlMethodResponse* response) {
    if (!response) return;
    xrlMethod* method = response->GetMethodRef();
    if (!method) {
        // A fault response made by the server itself: no method can release
        // it, so it goes here.
        xrlLog(XRL_LOG_ERROR, L"ClearMethodResponse is not possible, methodResponse has no parent method. (orphaned "
                              L"method response)");
        delete response;
        return;
    }
    method->ClearMethodResponse(response);
}

std::map<wxString, wxString> xrlServerState::WebDirectories() {
    return folders ? folders->GetWebDirectories() : std::map<wxString, wxString>();
}
