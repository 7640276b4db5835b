// The MATLAB link: the shared connection, its automatic start, the restart
// after MATLAB broke off, and the exports over it.

#include "app/MatlabLink.h"

#include <atomic>
#include <mutex>
#include <string>

#include "engine/MatlabConnection.h"
#include "foundation/MyString.h"
#include "platform/msgbox.h"
#include "platform/text.h"

namespace {

// Recursive: the failure box runs a modal loop on the calling thread.
std::recursive_mutex& MatlabLinkMutex() {
    static std::recursive_mutex* mutex = new std::recursive_mutex;
    return *mutex;
}

// Guarded by MatlabLinkMutex(), which every operation holds throughout (the
// bridge is called on one thread at a time).
MatlabConnection& MatlabSharedConnection() {
    static MatlabConnection* connection = new MatlabConnection;
    return *connection;
}

std::atomic<void (*)(const wchar_t*)> g_linkLog{nullptr};
std::atomic<void (*)(const wchar_t*)> g_linkError{nullptr};

std::mutex sinkMutex;
std::function<int(const char*)>& Sink() {
    static std::function<int(const char*)> sink;
    return sink;
}

MatlabMatrixBridge& Bridge() {
    static MatlabMatrixBridge bridge;
    return bridge;
}

MatlabMatrixBridge CurrentBridge() {
    std::lock_guard<std::mutex> lock(sinkMutex);
    return Bridge();
}

thread_local std::wstring t_requestText;

void MatlabTellLog(const wchar_t* text) {
    if (void (*log)(const wchar_t*) = g_linkLog.load()) log(text);
}

// Steps 2 to 5 of a start (the caller holds the link's mutex).
int MatlabStartLocked() {
    MatlabConnection& connection = MatlabSharedConnection();
    MatlabTellLog(L"Starting Matlab...\n");
    MyString loadErrors;  // dropped: the error text keeps the last reason
    if (connection.Start(loadErrors)) {
        MatlabTellLog(L"Matlab started.\n");
        return 1;
    }
    MessageBox(nullptr,
               L"Could not start Matlab.\n\nMake sure that Matlab is installed and that the Matlab COM Automation "
               L"Server is enabled.\nCheck the Veltra Reference Manual for the details.",
               L"Matlab connection", MB_OK | MB_ICONERROR);
    const wchar_t* reason = connection.GetErrorText();
    if (reason && *reason) {
        if (void (*error)(const wchar_t*) = g_linkError.load()) error(reason);
    }
    return 0;
}

int MatlabEnsureStarted(bool force) {
    if (!force && MatlabSharedConnection().IsConnected()) return 1;
    return MatlabStartLocked();
}

// An operation on the started connection: once more after a restart when
// MATLAB broke off. `failure` when MATLAB does not start.
template <class Result, class Operation>
Result WithMatlabConnection(Result failure, Operation operation) {
    std::lock_guard<std::recursive_mutex> hold(MatlabLinkMutex());
    if (!MatlabEnsureStarted(false)) return failure;
    try {
        return operation(MatlabSharedConnection());
    } catch (const MatlabBrokeOff&) {
    }
    if (!MatlabEnsureStarted(true)) return failure;
    try {
        return operation(MatlabSharedConnection());
    } catch (const MatlabBrokeOff&) {
        return failure;
    }
}

std::string MatlabNarrow(const wchar_t* text) { return platform::WideToUtf8(text ? text : L""); }

}  // namespace

void SetMatlabLinkReporters(void (*log)(const wchar_t*), void (*error)(const wchar_t*)) {
    g_linkLog.store(log);
    g_linkError.store(error);
}

int StartMatlabConnection(bool force) {
    std::lock_guard<std::recursive_mutex> hold(MatlabLinkMutex());
    return MatlabEnsureStarted(force);
}

int StartMatlab(void) {
    std::lock_guard<std::recursive_mutex> hold(MatlabLinkMutex());
    return MatlabStartLocked();
}

int MatlabIsMatlabConnected(void) {
    std::lock_guard<std::recursive_mutex> hold(MatlabLinkMutex());
    return MatlabSharedConnection().IsConnected() ? 1 : 0;
}

int MatlabSendMatrixToMatlab(const wchar_t* name, const double* values, int rows, int cols) {
    const std::string narrow = MatlabNarrow(name);
    return WithMatlabConnection(0, [&](MatlabConnection& c) { return c.SendMatrix(narrow.c_str(), values, rows, cols) == 1; });
}

int MatlabGetMatrixFromMatlab(const wchar_t* name, double* values, int* rows, int* cols) {
    const std::string narrow = MatlabNarrow(name);
    return WithMatlabConnection(0, [&](MatlabConnection& c) {
        if (!rows || !cols) return 0;
        return c.GetMatrix(narrow.c_str(), values, *rows * *cols, rows, cols, -1) == 1 ? 1 : 0;
    });
}

int MatlabGetRowsColumnsFromMatlab(const wchar_t* name, int* rows, int* cols) {
    const std::string narrow = MatlabNarrow(name);
    return WithMatlabConnection(0, [&](MatlabConnection& c) { return c.GetRowsColumns(narrow.c_str(), rows, cols) == 1; });
}

int MatlabSendABCDToMatlab(const wchar_t* name, const double* A, const double* B, const double* C, const double* D,
                           int rows, int cols) {
    const std::string narrow = MatlabNarrow(name);
    return WithMatlabConnection(0, [&](MatlabConnection& c) { return c.SendABCD(narrow.c_str(), A, B, C, D, rows, cols) == 1; });
}

int MatlabGetABCDFromMatlab(const wchar_t* name, double* A, double* B, double* C, double* D, int* rows, int* cols) {
    const std::string narrow = MatlabNarrow(name);
    return WithMatlabConnection(0, [&](MatlabConnection& c) {
        if (!rows || !cols) return false;
        return c.GetABCD(narrow.c_str(), A, B, C, D, rows, cols) == 1;
    });
}

int MatlabExecute(const wchar_t* command) {
    const std::string narrow = MatlabNarrow(command);
    return WithMatlabConnection(0, [&](MatlabConnection& c) { return c.Execute(narrow.c_str()) == 1; });
}

const wchar_t* MatlabRequest(const wchar_t* command) {
    const std::string narrow = MatlabNarrow(command);
    bool started = false;
    const std::wstring answer = WithMatlabConnection(std::wstring(), [&](MatlabConnection& c) {
        started = true;
        const char* output = c.Request(narrow.c_str());
        return output ? platform::Utf8ToWide(output) : std::wstring();
    });
    if (!started) return nullptr;
    t_requestText = answer;
    return t_requestText.c_str();
}

int MatlabExecuteCommand(const char* command) {
    std::function<int(const char*)> sink;
    {
        std::lock_guard<std::mutex> lock(sinkMutex);
        sink = Sink();
    }
    if (sink) return sink(command ? command : "");
    return WithMatlabConnection(0, [&](MatlabConnection& c) { return c.Execute(command ? command : "") == 1; });
}

bool MatlabSendMatrix(const char* name, const double* values, int rows, int columns) {
    const MatlabMatrixBridge bridge = CurrentBridge();
    if (bridge.send) return values && rows > 0 && columns > 0 && bridge.send(name ? name : "", values, rows, columns);
    return WithMatlabConnection(false, [&](MatlabConnection& c) {
        return c.SendMatrix(name ? name : "", values, rows, columns) == 1;
    });
}

bool MatlabGetMatrix(const char* name, double* values, int rows, int columns, int element, HWND) {
    const MatlabMatrixBridge bridge = CurrentBridge();
    if (bridge.get)
        return values && rows > 0 && columns > 0 && bridge.get(name ? name : "", values, rows, columns, element);
    // The size MATLAB reports is not handed back.
    return WithMatlabConnection(false, [&](MatlabConnection& c) {
        int r = rows, k = columns;
        return c.GetMatrix(name ? name : "", values, rows * columns, &r, &k, element) == 1;
    });
}

void SetMatlabBridgeFolder(const wchar_t* folder) { MatlabConnection::SetBridgeFolder(folder); }

void SetMatlabCommandSink(std::function<int(const char*)> sink) {
    std::lock_guard<std::mutex> lock(sinkMutex);
    Sink() = std::move(sink);
}

void SetMatlabMatrixBridge(MatlabMatrixBridge bridge) {
    std::lock_guard<std::mutex> lock(sinkMutex);
    Bridge() = std::move(bridge);
}
