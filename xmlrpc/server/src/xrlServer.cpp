// The server: settings, libraries, protocol threads.
#include "xmlrpc/xrlServer.h"

#include "SocketServerThread.h"
#include "platform/text.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlLibrary.h"
#include "xmlrpc/xrlLoader.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlSemaphoreHold.h"
#include "xmlrpc/xrlSettings.h"
#include "xmlrpc/xrlSpecification.h"
#include "xmlrpc/xrlSystem.h"
#include "xrlServerSerial.h"
#include "xrlServerState.h"

using XRLFunctions::FromUtf8;
using XRLFunctions::xrlLog;

namespace {

// How long adding libraries waits for a running method.
constexpr DWORD kLibraryWaitMs = 60000;
// How long the destructor waits for a running method before it stops the
// protocols anyway.
constexpr DWORD kExitWaitMs = 5000;

// Used for both socket protocols when the server is given no settings at all. localhostOnly is
// set, so opening the server to other machines takes an explicit setting.
xrlStruct SocketDefaults(int port) {
    xrlStruct part;
    part.SetBoolean(L"enabled", true);
    part.SetBoolean(L"localhostOnly", true);
    part.SetInteger(L"port", port);
    part.SetInteger(L"maxConnections", 8);
    return part;
}

// Relative names, used whenever the settings have no paths part, also when the caller gave the
// rest.
xrlStruct PathDefaults() {
    xrlStruct paths;
    paths.SetString(L"htdocs", L"htdocs");
    paths.SetString(L"libraries", L"libraries");
    paths.SetString(L"store", L"store");
    return paths;
}


// The longest stop time-out of the protocols.
unsigned long StopBound(xrlStruct* protocols) {
    // With 3000 for http and 5000 for tcp the bound is 5000; a negative value counts as 0. Only
    // these two parts are read, but callers use the bound for the serial thread as well.
    unsigned long bound = 0;
    for (const wchar_t* name : {L"http", L"tcp"}) {
        xrlProtocolSettings part;
        part.Read(protocols ? protocols->GetStructPtr(name) : nullptr);
        bound = std::max(bound, (unsigned long)std::max(part.stopTimeoutMs, 0));
    }
    return bound;
}

// Stops one protocol thread: asks it to end and joins it within the bound.
bool StopThread(xrlServerState& state, int kind, unsigned long boundMs) {
    std::shared_ptr<xrlServerTask> thread;
    {
        std::lock_guard<std::mutex> hold(state.threadLock);
        // The thread is taken out of its slot under the lock and joined without it. ThreadEnded
        // and the status queries take the same lock and would otherwise stand still for the whole
        // join. The local pointer keeps the object alive meanwhile.
        thread.swap(state.threads[kind]);
    }
    if (!thread) return false;
    thread->RequestStop();
    // Two seconds more than the protocols' own stop time-out, so a bound of 5000 waits up to 7000
    // ms and the thread can first finish stopping its own work.
    if (!thread->Join(boundMs + 2000)) {
        xrlLog(XRL_LOG_ERROR, L"xrlServer a %s thread did not end in time", SocketServerThread::ProtocolName(kind));
    }
    // True says that there was a thread to stop, even when the join ran out of time.
    return true;
}

}  // namespace

// The order matters. The state must exist before ReadSettings, which stores the memory limit and
// the folders in it, and the loader with the system library must be there before LoadProtocols,
// because a call may arrive as soon as a port listens. For the same reason the library is added
// here without the semaphore and loaderLock: no protocol thread runs yet.
xrlServer::xrlServer(xrlStruct* initial) {
    InitializeMembers();
    ReadSettings(initial);
    state->loader = std::make_unique<xrlLoader>();
    auto* system = new xrlSystem();
    system->SetLoaderPtr(state->loader.get());
    xrlSpecification* specification = xrlSystem::CreateSpecification();
    if (!specification || state->loader->AddLibrary(specification, system, true) < 0) {
        xrlLog(XRL_LOG_ERROR, L"xrlServer could not add system library");
        // After a failure neither object belongs to the loader, so both are deleted here; a null
        // specification is fine for delete. The server goes on without the system library.
        delete specification;
        delete system;
    }
    LoadProtocols();
}

xrlServer::~xrlServer() {
    xrlLog(XRL_LOG_INFO, L"xrlServer exiting");
    // A running method gets a bounded time to end; then the protocols stop
    // anyway. Workers that wait for the semaphore are woken by their stop.
    {
        // Whether the semaphore was gained is not tested, as the stop goes ahead either way. The
        // block ends before state.reset(), because hold refers to a semaphore that lives in the
        // state.
        xrlSemaphoreHold hold(state->librarySemaphore, kExitWaitMs);
        unsigned long bound = StopBound(settings.GetStructPtr(L"protocols"));
        StopThread(*state, XRL_PROTOCOL_TCP, bound);
        StopThread(*state, XRL_PROTOCOL_HTTP, bound);
        StopThread(*state, XRL_PROTOCOL_SERIAL, bound);
    }
    // With every thread joined this is the last owner and the loader goes
    // now; a thread still inside a method keeps it until it returns.
    state.reset();
}

void xrlServer::InitializeMembers() {
    // Shared and not owned outright, because the threads get a copy of the pointer and one that
    // outlasts its join must still find the state.
    state = std::make_shared<xrlServerState>();
}

// Returns 0 when given settings lack the protocols part. In that case state->folders stays null,
// which is why the methods below test it before use.
int xrlServer::ReadSettings(xrlStruct* given) {
    if (given) {
        // A copy, so later changes to the caller's struct have no effect.
        settings = *given;
        if (!settings.GetStructPtr(L"protocols")) {
            xrlLog(XRL_LOG_ERROR, L"xrlServer invalid settings, there is no protocols part!");
            return 0;
        }
    } else {
        // Without settings http listens on 1580 and tcp on 1502, and serial is present but
        // disabled. It is still added, since LoadProtocols logs a missing part as an error.
        xrlStruct serial;
        serial.SetBoolean(L"enabled", false);
        serial.SetString(L"port", L"com1");
        serial.SetInteger(L"baud", 115200);
        xrlStruct http = SocketDefaults(1580), tcp = SocketDefaults(1502);
        xrlStruct protocols;
        protocols.SetStruct(L"http", http);
        protocols.SetStruct(L"tcp", tcp);
        protocols.SetStruct(L"serial", serial);
        settings.SetStruct(L"protocols", protocols);
    }
    if (!settings.GetStructPtr(L"paths")) {
        xrlStruct paths = PathDefaults();
        settings.SetStruct(L"paths", paths);
    }
    xrlStruct* protocols = settings.GetStructPtr(L"protocols");
    int limit = 0;
    XRL_TYPE type;
    // Each limit is taken only if it is an integer above zero; otherwise the present one stays.
    // They are set through XRLFunctions and not in the state, so they are not kept per server.
    if (protocols->GetType(L"maxMessageSize", type) && type == XRL_TYPE_INT && protocols->GetInteger(L"maxMessageSize", &limit) &&
        limit > 0) {
        XRLFunctions::SetMaxMessageSize((uint64_t)limit);
    }
    if (protocols->GetType(L"maxNestingDepth", type) && type == XRL_TYPE_INT &&
        protocols->GetInteger(L"maxNestingDepth", &limit) && limit > 0) {
        XRLFunctions::SetMaxNestingDepth(limit);
    }
    if (protocols->GetType(L"maxValues", type) && type == XRL_TYPE_INT && protocols->GetInteger(L"maxValues", &limit) &&
        limit > 0) {
        XRLFunctions::SetMaxValues((uint64_t)limit);
    }
    // The memory of all messages being read at once, unless the settings give
    // it (in MiB): enough for one message of the size limit as it is read.
    uint64_t memory = kXrlDefaultReadMemoryShare * XRLFunctions::GetMaxMessageSize();
    if (protocols->GetType(L"maxReadMemory", type) && type == XRL_TYPE_INT &&
        protocols->GetInteger(L"maxReadMemory", &limit) && limit > 0) {
        // The setting is in MiB: 64 becomes 67108864 bytes. The cast comes before the shift,
        // because 2048 << 20 no longer fits a 32-bit int.
        memory = (uint64_t)limit << 20;
    }
    state->memory.SetLimit(memory);
    state->folders = std::make_unique<xrlSettings>(settings.GetStructPtr(L"paths"));
    return 1;
}

// Starts what is enabled and not yet running, and returns how many protocols run afterwards. It
// may be called again: an occupied slot is left as it is, so new settings reach a running protocol
// only after it was stopped.
int xrlServer::LoadProtocols(xrlStruct* given) {
    if (given) {
        xrlStruct copy(*given);
        // The new part also replaces the stored one, from which the stop time-outs are read later.
        settings.SetStruct(L"protocols", copy);
    }
    xrlStruct* protocols = settings.GetStructPtr(L"protocols");
    if (!protocols) {
        xrlLog(XRL_LOG_ERROR, L"xrlServer LoadProtocols invalid protocols, there is no protocols part!");
        return 0;
    }
    struct Socket {
        int kind;
        const wchar_t* key;
        const wchar_t* missing;
        const wchar_t* cannotCreate;
    };
    const Socket sockets[] = {
        {XRL_PROTOCOL_HTTP, L"http", L"xrlServer LoadProtocols no http found in settings, disabling the http protocol!",
         L"Cannot create http thread!"},
        {XRL_PROTOCOL_TCP, L"tcp", L"xrlServer LoadProtocols no tcp found in settings, disabling the tcp protocol!",
         L"Cannot create tcp thread!"},
    };
    for (const Socket& s : sockets) {
        {
            // The lock is held only to look at or change a slot, not while a thread is made,
            // listens or starts.
            std::lock_guard<std::mutex> hold(state->threadLock);
            if (state->threads[s.kind]) continue;
        }
        xrlStruct* part = protocols->GetStructPtr(s.key);
        if (!part) {
            xrlLog(XRL_LOG_ERROR, s.missing);
            continue;
        }
        bool enabled = false;
        if (!part->GetBoolean(L"enabled", &enabled) || !enabled) continue;
        auto thread = std::make_shared<SocketServerThread>(state, s.kind, part);
        // The port is opened before the slot is filled, so a protocol that cannot listen is not
        // shown as running, and the others are still tried.
        if (!thread->Listen()) continue;
        {
            std::lock_guard<std::mutex> hold(state->threadLock);
            // Stored before Start. In the other order a thread that ended at once could have its
            // slot cleared first and then be entered as running.
            state->threads[s.kind] = thread;
        }
        if (!thread->Start()) {
            xrlLog(XRL_LOG_ERROR, s.cannotCreate);
            std::lock_guard<std::mutex> hold(state->threadLock);
            state->threads[s.kind].reset();
        }
    }
    bool serialRuns;
    {
        std::lock_guard<std::mutex> hold(state->threadLock);
        serialRuns = (bool)state->threads[XRL_PROTOCOL_SERIAL];
    }
    xrlStruct* serial = protocols->GetStructPtr(L"serial");
    bool enabled = false;
    if (!serial) {
        xrlLog(XRL_LOG_ERROR, L"xrlServer LoadProtocols no serial found in settings, disabling the serial protocol!");
    } else if (!serialRuns && serial->GetBoolean(L"enabled", &enabled) && enabled) {
        auto thread = std::make_shared<xrlServerSerial>(state, serial);
        {
            std::lock_guard<std::mutex> hold(state->threadLock);
            state->threads[XRL_PROTOCOL_SERIAL] = thread;
        }
        if (!thread->Start()) {
            xrlLog(XRL_LOG_ERROR, L"Cannot create serial thread!");
            std::lock_guard<std::mutex> hold(state->threadLock);
            state->threads[XRL_PROTOCOL_SERIAL].reset();
        }
    }
    int running = 0;
    std::lock_guard<std::mutex> hold(state->threadLock);
    // The protocol kinds are the indexes of the slots and run from 1 to 3.
    for (int kind = 1; kind <= 3; ++kind) running += state->threads[kind] ? 1 : 0;
    return running;
}

// Does not wait for a running method: if the semaphore is taken, it returns 0 at once and nothing
// is stopped. 0 is also the result when no protocol was running.
int xrlServer::StopProtocols() {
    xrlSemaphoreHold hold(state->librarySemaphore, 0);
    if (!hold.Held()) return 0;
    // The bound applies to each thread in turn, not to all together. With 5000 the three joins may
    // take up to 3 * 7000 = 21000 ms.
    unsigned long bound = StopBound(settings.GetStructPtr(L"protocols"));
    int stopped = 0;
    stopped += StopThread(*state, XRL_PROTOCOL_TCP, bound) ? 1 : 0;
    stopped += StopThread(*state, XRL_PROTOCOL_HTTP, bound) ? 1 : 0;
    stopped += StopThread(*state, XRL_PROTOCOL_SERIAL, bound) ? 1 : 0;
    return stopped;
}

// The range test guards the index into the slots. After StopThread has emptied the slot this
// changes nothing.
void xrlServer::ThreadEnded(int kind) {
    if (kind < 1 || kind > 3) return;
    std::lock_guard<std::mutex> hold(state->threadLock);
    state->threads[kind].reset();
}

// 0 stands for an unknown kind as well as for a protocol that is not running. Port is read under
// the lock, so the thread cannot be released in between.
int xrlServer::GetListeningPort(int kind) {
    if (kind < 1 || kind > 3) return 0;
    std::lock_guard<std::mutex> hold(state->threadLock);
    return state->threads[kind] ? state->threads[kind]->Port() : 0;
}

bool xrlServer::IsProtocolRunning(int kind) {
    if (kind < 1 || kind > 3) return false;
    std::lock_guard<std::mutex> hold(state->threadLock);
    return (bool)state->threads[kind];
}

xrlMethodResponse* xrlServer::ExecuteMethodCall(xrlMethodCall* call, unsigned long timeoutMs) {
    return state->Execute(call, timeoutMs, nullptr);
}

xrlMethodResponse* xrlServer::InvokeRemote(xrlMethodCall* call, const wxString& uri, unsigned long timeoutMs) {
    return state->InvokeRemote(call, uri, timeoutMs, nullptr);
}

void xrlServer::DropRemoteClient(const wxString& uri) { state->DropRemoteClient(uri); }

void xrlServer::ClearMethodResponse(xrlMethodResponse* response) { state->ClearMethodResponse(response); }

// The loader stays owned by the state, so the pointer must not be deleted or used after the server
// is gone. No lock is held for the caller, while LoadLibrariesFrom and AddLibrary change the
// loader under loaderLock.
xrlLoader* xrlServer::GetLoader() { return state->loader.get(); }

// Empty when no folders were set up, see ReadSettings.
wxString xrlServer::GetStoreDir() { return state->folders ? state->folders->GetStoreDir() : wxString(); }

// 0 is returned for a missing loader, missing folders or a busy semaphore, each before any library
// is loaded.
int xrlServer::LoadLibraries() {
    if (!state->loader) {
        xrlLog(XRL_LOG_ERROR, L"Error:  xrlServer::LoadLibraries --> no library loader was created.");
        return 0;
    }
    if (!state->folders) return 0;
    return LoadLibrariesFrom(state->folders->GetLibrariesDir(), L".xrl", wxString());
}

int xrlServer::LoadLibrariesFrom(const wxString& folder, const wxString& suffix, const wxString& prefix) {
    if (!state->loader) {
        xrlLog(XRL_LOG_ERROR, L"Error:  xrlServer::LoadLibraries --> no library loader was created.");
        return 0;
    }
    // Two guards, taken in the same order as in AddLibrary: the semaphore first, so that no method
    // runs, then loaderLock alone, which shuts out those who share it to read the loader. Another
    // order in one of the two methods could make them wait for each other.
    xrlSemaphoreHold hold(state->librarySemaphore, kLibraryWaitMs);
    if (!hold.Held()) {
        xrlLog(XRL_LOG_ERROR, L"xrlServer::LoadLibraries a method is still running, no library was loaded");
        return 0;
    }
    std::unique_lock<std::shared_mutex> change(state->loaderLock);
    return state->loader->LoadLibraries(folder, suffix, prefix);
}

// When -1 comes from one of the two tests here, the loader has not seen the objects, so
// specification and library still belong to the caller, even with owned set.
int xrlServer::AddLibrary(xrlSpecification* specification, xrlLibrary* library, bool owned) {
    if (!state->loader) {
        xrlLog(XRL_LOG_ERROR, L"xrlServer::AddLibrary() no loader, hence no methods were added");
        return -1;
    }
    xrlSemaphoreHold hold(state->librarySemaphore, kLibraryWaitMs);
    if (!hold.Held()) {
        xrlLog(XRL_LOG_ERROR, L"xrlServer::AddLibrary() a method is still running, hence no methods were added");
        return -1;
    }
    std::unique_lock<std::shared_mutex> change(state->loaderLock);
    return state->loader->AddLibrary(specification, library, owned);
}

// Tries the semaphore without waiting. If a method is running, the libraries are not triggered and
// the result of the failed wait is returned; 0 means that they were.
int xrlServer::TriggerLibraries() {
    xrlSemaphoreHold hold(state->librarySemaphore, 0);
    if (!hold.Held()) return (int)hold.Result();
    state->loader->TriggerAllLibraries();
    return 0;
}

// Status 1 makes the HTTP workers log each request and response in full. They read it for every
// request, so a change also reaches open connections.
void xrlServer::SetStatus(int status) { state->status = status; }

int xrlServer::GetStatus() { return state->status; }

// A null alias or folder is ignored. Workers copy the directories when their connection is made,
// so a new alias is found only on connections accepted afterwards.
void xrlServer::AddWebDirectory(const wchar_t* alias, const wchar_t* folder) {
    if (state->folders && alias && folder) state->folders->AddWebDirectory(alias, folder);
}

// The narrow form takes UTF-8 text.
void xrlServer::AddWebDirectory(const char* alias, const char* folder) {
    if (state->folders && alias && folder) state->folders->AddWebDirectory(FromUtf8(alias), FromUtf8(folder));
}

// Connections that are already open keep their copy and go on serving the alias until they end.
void xrlServer::RemoveWebDirectory(const wchar_t* alias) {
    if (state->folders && alias) state->folders->RemoveWebDirectory(alias);
}

void xrlServer::RemoveWebDirectory(const char* alias) {
    if (state->folders && alias) state->folders->RemoveWebDirectory(FromUtf8(alias));
}

const std::map<wxString, wxString>* xrlServer::GetWebDirectories() {
    if (!state->folders) return nullptr;
    // The caller gets a pointer to a copy held by the server, not to the live map. It stays valid
    // as long as the server, but the next call overwrites its content.
    webDirectoriesCopy = state->folders->GetWebDirectories();
    return &webDirectoriesCopy;
}

// One "alias=folder" line for each entry, with a line break between entries and none at the end;
// without entries the text is empty.
wxString xrlServer::GetWebDirectoryText() {
    wxString text;
    for (const auto& [alias, folder] : state->WebDirectories()) {
        if (!text.empty()) text += L"\n";
        text += alias + L"=" + folder;
    }
    return text;
}
