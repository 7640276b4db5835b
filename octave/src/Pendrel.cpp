// The connection object and the module's log.
#include "Pendrel.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#include <octave/interpreter.h>
#include <octave/oct.h>

#include "platform/text.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlClient.h"
#include "xmlrpc/xrlLoader.h"
#include "xmlrpc/xrlMethodCall.h"

using XRLFunctions::xrlLog;

namespace {

const char kNotInitialized[] = "brantwell-xmlrpc not correctly initialized.";

bool pendrelVerbose = false;  // read and written on the interpreter thread

// Messages of the library waiting for the interpreter thread.
std::mutex pendrelLogLock;  // guards pendrelLogQueue
std::vector<std::pair<XRL_LOG, std::string>> pendrelLogQueue;

}  // namespace

Pendrel& ThePendrel() {
    static Pendrel the;
    return the;
}

bool PendrelVerbose() { return pendrelVerbose; }

void SetPendrelVerbose(bool on) { pendrelVerbose = on; }

void PendrelLogMessage(XRL_LOG level, const char* text) {
    std::lock_guard<std::mutex> hold(pendrelLogLock);
    pendrelLogQueue.emplace_back(level, text ? text : "");
}

void FlushPendrelLog() {
    std::vector<std::pair<XRL_LOG, std::string>> messages;
    {
        std::lock_guard<std::mutex> hold(pendrelLogLock);
        messages.swap(pendrelLogQueue);
    }
    for (const auto& [level, text] : messages) {
        if (level < 100) {
            message("xrl-error", "%s", text.c_str());
        } else if (pendrelVerbose) {
            message("xrl", "%s", text.c_str());
        }
    }
}

void PendrelError(const std::string& text) {
    FlushPendrelLog();
    error("%s", text.c_str());
}

void PendrelErrorFormat(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    char buffer[4096];
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    PendrelError(buffer);
}

bool PendrelTextFromOctave(const std::string& bytes, wxString* text) {
    // A zero byte would end the text wherever the library takes it (a path,
    // a URI, a value in XML or in the serial form), so the rest would be
    // dropped without a word: such a text is refused.
    if (bytes.find('\0') != std::string::npos) return false;
    const std::wstring wide = platform::Utf8ToWide(bytes);
    if (platform::WideToUtf8(wide) != bytes) return false;
    *text = wxString(wide);
    return true;
}

std::string PendrelTextToOctave(const wxString& text) {
    return platform::WideToUtf8(std::wstring_view(text.wc_str(), text.length()));
}

Pendrel::Pendrel() {
    // The library's sockets are the platform's: nothing to start first.
    XRLFunctions::RegisterLogFunc(&PendrelLogMessage);
    client = std::make_unique<xrlClient>(nullptr, 0);
    xrlLog(300, L"brantwell-xmlrpc was initialized correctly");
    initialised = true;
}

Pendrel::~Pendrel() {
    // Octave unloads the module on `clear all` and while it shuts down, its
    // interpreter still there; a module ended without one has no console.
    if (octave::interpreter::the_interpreter()) octave_stdout << "xrlUninitialize()\n";
    initialised = false;
    call.reset();
    response.reset();
    if (client) client->Disconnect();
    client.reset();
    XRLFunctions::RegisterLogFunc(nullptr);
    std::lock_guard<std::mutex> hold(pendrelLogLock);
    pendrelLogQueue.clear();
}

void Pendrel::ReportUninitialized() {
    initialised = false;
    PendrelError(kNotInitialized);
}

bool Pendrel::IsOk() {
    if (!client) ReportUninitialized();
    return initialised;
}

bool Pendrel::Connect(const std::string& uri) {
    if (!client) ReportUninitialized();
    if (!initialised) return false;
    wxString text;
    if (!PendrelTextFromOctave(uri, &text) || !client->SetRemoteURI(text)) {
        xrlLog(XRL_LOG_ERROR, L"Remote server could not be set %S", uri.c_str());
        return false;
    }
    if (client->Connect(-1, 0)) {
        xrlLog(XRL_LOG_INFO, L"brantwell-xmlrpc connected to %S", uri.c_str());
        return true;
    }
    xrlLog(XRL_LOG_ERROR, L"Could not connect to remote server %S", uri.c_str());
    return false;
}

bool Pendrel::Disconnect() {
    if (!client) ReportUninitialized();
    if (!initialised) return false;
    return client->Disconnect();
}

bool Pendrel::LoadSpecification(const std::string& path) {
    if (!client) PendrelError(kNotInitialized);
    xrlLoader* loader = client->GetLoader();
    // A path is bytes: one that is no UTF-8 (a Latin-1 folder) keeps them.
    if (!loader || path.find('\0') != std::string::npos) return false;
    return loader->LoadSpecificationFromFile(wxString(platform::FileNameToWide(path)));
}

bool Pendrel::Prepare(const wxString& methodName) {
    if (!client) ReportUninitialized();
    if (!initialised) return false;
    call.reset();
    response.reset();
    xrlLoader* loader = client->GetLoader();
    if (!loader) return false;
    xrlMethodCall* callSpecification = loader->GetMethodCallSpecification(methodName);
    if (!callSpecification) return false;
    call = std::make_unique<xrlMethodCall>(callSpecification);
    xrlMethodResponse* responseSpecification = call->GetMethodResponseSpecification();
    if (!responseSpecification) return false;
    response = std::make_unique<xrlMethodResponse>(responseSpecification);
    return true;
}

void Pendrel::Discard() {
    call.reset();
    response.reset();
}

bool Pendrel::Invoke() {
    if (!client) ReportUninitialized();
    if (!initialised || !call || !response) return false;
    return client->Invoke(call.get(), response.get());
}

void Pendrel::SetTimeout(double seconds) {
    if (client) client->SetTimeout(seconds);
}

double Pendrel::GetTimeout() { return client ? client->GetTimeout() : -1.0; }

bool Pendrel::IsConnected() { return client && client->IsConnected(); }
