// The XML-RPC server of a process: its settings, folders and library loader
// (with the built-in "system" library), the protocol threads that receive
// calls (HTTP and raw TCP listeners, the serial line) and one cached client
// that passes calls on to another server.
//
// Every transport hands its decoded calls to ExecuteMethodCall, which runs
// one method at a time for the whole process (methods of the simulator are
// not reentrant) and always answers a response, a fault response when
// anything fails. Decoding, encoding and socket work happen on the workers in
// parallel.
//
// Safe by default: the listeners bind to the loopback address unless the
// protocol's `localhostOnly` is false; browsers get CORS headers only for the
// origins listed in `allowedOrigins`; a call is passed on to another server
// only when that server is listed in `redirectTargets`; GET serves only files
// inside the web folders; heads, bodies and idle connections have time-outs.
// Stopping is cooperative and bounded: listeners are woken by closing them,
// workers by shutting down their connections, and every thread is joined
// with a bounded wait. What the threads share lives as long as the last of
// them, so a thread that outlives the server (a method that never returns)
// never touches freed memory.
#pragma once

#include <map>
#include <memory>

#include <wx/string.h>

#include "xmlrpc/xrlStruct.h"

class xrlLibrary;
class xrlLoader;
class xrlMethodCall;
class xrlMethodResponse;
class xrlSpecification;
class xrlServerState;

// Protocol kinds, the identities of the protocol threads.
enum XRL_PROTOCOL_KIND {
    XRL_PROTOCOL_TCP = 1,
    XRL_PROTOCOL_HTTP = 2,
    XRL_PROTOCOL_SERIAL = 3,
};

class xrlServer {
public:
    // The settings (parts "protocols" and "paths") may be null: the built-in
    // defaults. Starts the enabled protocols.
    explicit xrlServer(xrlStruct* settings);
    virtual ~xrlServer();
    xrlServer(const xrlServer&) = delete;
    xrlServer& operator=(const xrlServer&) = delete;

    // Loads the libraries of the libraries folder; the loader's count.
    virtual int LoadLibraries();
    virtual int LoadLibrariesFrom(const wxString& folder, const wxString& suffix, const wxString& prefix);
    // The loader's result; -1 without loader (the caller keeps both then).
    virtual int AddLibrary(xrlSpecification* specification, xrlLibrary* library, bool owned);
    // Starts the protocols that are enabled and not running (with the given
    // protocols part, stored as the settings' part, or the stored one); the
    // number of protocol threads running afterwards.
    virtual int LoadProtocols(xrlStruct* protocols = nullptr);
    // Stops the protocol threads unless a method is running (then 0); the
    // number stopped.
    virtual int StopProtocols();
    // Runs the call's method; never null unless memory runs out. The caller
    // releases the response with ClearMethodResponse.
    virtual xrlMethodResponse* ExecuteMethodCall(xrlMethodCall* call, unsigned long timeoutMs);
    // Passes the call on to the server at the URI and answers its response.
    virtual xrlMethodResponse* InvokeRemote(xrlMethodCall* call, const wxString& uri, unsigned long timeoutMs);
    virtual void DropRemoteClient(const wxString& uri);
    virtual void ClearMethodResponse(xrlMethodResponse* response);
    virtual xrlLoader* GetLoader();
    // 0 when done, WAIT_TIMEOUT while a method runs.
    virtual int TriggerLibraries();
    // Called when a protocol thread has ended by itself.
    virtual void ThreadEnded(int kind);
    // 1 logs every HTTP request and response.
    virtual void SetStatus(int status);
    virtual int GetStatus();
    virtual void AddWebDirectory(const wchar_t* alias, const wchar_t* folder);
    virtual void AddWebDirectory(const char* alias, const char* folder);
    virtual void RemoveWebDirectory(const wchar_t* alias);
    virtual void RemoveWebDirectory(const char* alias);
    // The alias-to-folder list, null without folder settings.
    virtual const std::map<wxString, wxString>* GetWebDirectories();
    // "alias=folder" lines of the web directories; empty without any.
    virtual wxString GetWebDirectoryText();
    virtual void InitializeMembers();
    // 1 accepted, 0 refused (no "protocols" part).
    virtual int ReadSettings(xrlStruct* settings);

    // The folder of the files that methods write for their clients (the
    // settings' "paths.store"); empty without folder settings.
    virtual wxString GetStoreDir();

    // The port a protocol thread listens on (useful with port 0); 0 when it
    // does not run.
    int GetListeningPort(int kind);
    // Whether the protocol thread of that kind runs.
    bool IsProtocolRunning(int kind);

private:
    xrlStruct settings;
    std::shared_ptr<xrlServerState> state;  // shared with the protocol threads
    std::map<wxString, wxString> webDirectoriesCopy;
};
