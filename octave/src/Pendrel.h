// The Octave module's connection object: one XML-RPC client for the whole
// Octave process, the call and response of the last xrlcreate or
// xrlinvoke, and the library's log on the Octave console.
//
// Octave calls the built-ins on its interpreter thread, one at a time. The
// client's worker thread logs too; its messages wait in a queue until the
// interpreter thread prints them (FlushPendrelLog), at the end of an invoke
// or at the next built-in, since only that thread may write to Octave.
#pragma once

#include <memory>
#include <string>

#include <wx/string.h>

#include "xmlrpc/xrlTypes.h"

class xrlClient;
class xrlMethodCall;
class xrlMethodResponse;

class Pendrel {
public:
    // Registers the log function and makes the client.
    Pendrel();
    // Prints "xrlUninitialize()" on the console, then disconnects the
    // client and deletes it, which stops and joins its worker thread, before
    // the module's code goes away.
    ~Pendrel();
    Pendrel(const Pendrel&) = delete;
    Pendrel& operator=(const Pendrel&) = delete;

    // Each of these reports "brantwell-xmlrpc not correctly initialized."
    // (an Octave error) when there is no client.
    bool IsOk();
    bool Connect(const std::string& uri);
    bool Disconnect();
    bool LoadSpecification(const std::string& path);
    // Replaces the current call and response by new ones for the method;
    // false when no loaded specification declares it.
    bool Prepare(const wxString& methodName);
    // Drops the current call and response (a preparation refused).
    void Discard();
    bool Invoke();

    void SetTimeout(double seconds);
    double GetTimeout();  // -1 without a client
    bool IsConnected();

    xrlMethodCall* Call() const { return call.get(); }
    xrlMethodResponse* Response() const { return response.get(); }
    bool HasClient() const { return client != nullptr; }

private:
    void ReportUninitialized();

    std::unique_ptr<xrlMethodCall> call;
    std::unique_ptr<xrlMethodResponse> response;
    bool initialised = false;
    std::unique_ptr<xrlClient> client;
};

// The module's one connection object.
Pendrel& ThePendrel();

// Verbose logging: library messages of level 100 and above are shown too.
bool PendrelVerbose();
void SetPendrelVerbose(bool on);

// The library's log function: queues the message for the interpreter thread.
void PendrelLogMessage(XRL_LOG level, const char* text);
// Prints the queued messages: below level 100 always, tagged "xrl-error";
// others tagged "xrl" when verbose logging is on.
void FlushPendrelLog();
// Prints the queued messages, then raises the Octave error with the text.
[[noreturn]] void PendrelError(const std::string& text);
// The same with a printf-style format.
[[noreturn]] void PendrelErrorFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Octave's texts are UTF-8 bytes; false when they are not valid UTF-8 or
// hold a zero byte.
bool PendrelTextFromOctave(const std::string& bytes, wxString* text);
std::string PendrelTextToOctave(const wxString& text);
