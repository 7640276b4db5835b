// The scripting server's life cycle, its two method libraries, the log of
// the XML-RPC library and in-process calls.

#include "scripting/XMLRPCServer.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cwchar>
#include <memory>
#include <mutex>
#include <string>
#include <chrono>
#include <thread>


#include "cosimulation/QuorvexLibrary.h"
#include "foundation/Configuration.h"
#include "foundation/MyString.h"
#include "model/Model.h"
#include "platform/files.h"
#include "scripting/XRLveltraLibrary.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/XRLMessages.h"
#include "xmlrpc/xrlLoader.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlServer.h"
#include "xmlrpc/xrlSpecification.h"

namespace {

// The server. Made and deleted by the model code's thread; read by the
// workers' log calls and by InvokeXMLRPCCall.
std::atomic<xrlServer*> server{nullptr};
// Set while a message is handed to a model: a message logged meanwhile (by
// the hand-over itself, or by another worker) is dropped.
std::atomic<bool> logBusy{false};
// The co-simulation library of the server, for the log function on the
// workers, which may not walk the loader while libraries are added. Set by
// the registration, cleared before the server goes.
std::mutex coSimulationMutex;  // guards coSimulation and the hand-over of log messages
QuorvexLibrary* coSimulation = nullptr;

void SetCoSimulationLibrary(QuorvexLibrary* library) {
    std::lock_guard<std::mutex> hold(coSimulationMutex);
    coSimulation = library;
}

// Calls of InvokeXMLRPCCall using a server.
std::atomic<int> invokeUsers{0};

// The deletion of a server stopped while a method ran (see StopXMLRPCServer),
// joined before the next one and when the library goes.
std::mutex deferredMutex;  // guards deferredDeletion
std::thread deferredDeletion;

void JoinDeferredDeletion() {
    std::thread pending;
    {
        std::lock_guard<std::mutex> hold(deferredMutex);
        pending = std::move(deferredDeletion);
    }
    if (!pending.joinable()) return;
    if (pending.get_id() == std::this_thread::get_id()) {
        pending.detach();
    } else {
        pending.join();
    }
}

struct DeferredDeletionJoin {
    ~DeferredDeletionJoin() { JoinDeferredDeletion(); }
} joinAtUnload;

QuorvexLibrary* CoSimulationLibrary(xrlServer* running) {
    xrlLoader* loader = running ? running->GetLoader() : nullptr;
    return loader ? dynamic_cast<QuorvexLibrary*>(loader->GetLibrary(wxString(L"Quorvex"))) : nullptr;
}

// A whole decimal number in the int range: optional white space and sign,
// digits, nothing after them.
bool WholeNumber(const std::wstring& text, int* value) {
    const wchar_t* begin = text.c_str();
    const wchar_t* digits = begin;
    while (*digits == L' ' || *digits == L'\t') ++digits;
    if (*digits == L'+' || *digits == L'-') ++digits;
    if (*digits < L'0' || *digits > L'9') return false;
    errno = 0;
    wchar_t* end = nullptr;
    const long long number = std::wcstoll(begin, &end, 10);
    if (errno != 0 || *end != L'\0' || number < INT_MIN || number > INT_MAX) return false;
    *value = (int)number;
    return true;
}

}  // namespace

xrlServer* GetXMLRPCServer() { return server.load(); }

void ApplyPortOptions(const std::vector<std::wstring>& arguments, xrlStruct& settings) {
    static const struct {
        const wchar_t* option;
        const wchar_t* key;
    } kOptions[] = {
        {L"-http-port", L"protocols.http.port"},
        {L"-tcp-port", L"protocols.tcp.port"},
        {L"-serial-port", L"protocols.serial.port"},
    };
    for (const std::wstring& argument : arguments) {
        for (const auto& entry : kOptions) {
            if (argument.rfind(entry.option, 0) != 0) continue;
            const size_t equals = argument.find(L'=');
            int number = 0;
            if (WholeNumber(equals == std::wstring::npos ? std::wstring() : argument.substr(equals + 1), &number)) {
                // The serial thread opens a device by name: a port number
                // stands for that COM port.
                if (std::wcscmp(entry.option, L"-serial-port") == 0) {
                    settings.SetString(wxString(entry.key), wxString::Format(L"COM%d", number));
                } else {
                    settings.SetInteger(wxString(entry.key), number);
                }
            }
            break;
        }
    }
}

void StartXMLRPCServer(xrlStruct* settings) {
    if (server.load() || !settings) return;
    JoinDeferredDeletion();
    ApplyPortOptions(platform::CommandLineArguments(), *settings);
    XRLFunctions::RegisterLogFunc(&LogXMLRPCMessage);
    server.store(new xrlServer(settings));
}

void StopXMLRPCServer() {
    xrlServer* running = server.exchange(nullptr);
    if (!running) return;
    SetCoSimulationLibrary(nullptr);
    if (running->TriggerLibraries() != 0 || invokeUsers.load() != 0) {
        // A method runs, perhaps the one that stops the server (the host
        // closes the last model from inside it): deleting the server here
        // would wait for this very thread. It is deleted on a thread of its
        // own once no method runs and no in-process call uses it (waiting at
        // most 10 s).
        JoinDeferredDeletion();
        std::lock_guard<std::mutex> hold(deferredMutex);
        deferredDeletion = std::thread([running] {
            for (int i = 0; i < 1000 && (running->TriggerLibraries() != 0 || invokeUsers.load() != 0); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            delete running;
        });
        return;
    }
    delete running;
}

int RegisterCoSimulationLibrary(Model* model) {
    xrlServer* running = server.load();
    if (!running) return 0;
    xrlLoader* loader = running->GetLoader();
    if (!loader) return 1;
    if (QuorvexLibrary* library = CoSimulationLibrary(running)) {
        library->SetModel(model);
        library->SetOutputFolder(std::wstring(running->GetStoreDir().wc_str()));
        SetCoSimulationLibrary(library);
        return 1;
    }
    auto library = std::make_unique<QuorvexLibrary>(model);
    library->SetOutputFolder(std::wstring(running->GetStoreDir().wc_str()));
    auto specification = std::make_unique<xrlSpecification>();
    MyString text;
    if (LoadXmlDataResource(kCoSimulationSpecificationResource, text)) {
        specification->LoadFromString(wxString(text.GetString()));
    }
    if (running->AddLibrary(specification.get(), library.get(), true) != -1) {
        specification.release();
        SetCoSimulationLibrary(library.release());
    }
    return 1;
}

int RegisterScriptingLibrary() {
    xrlServer* running = server.load();
    if (!running) return 0;
    xrlLoader* loader = running->GetLoader();
    if (!loader) return 1;
    if (loader->GetLibrary(wxString(L"qorm"))) return 1;
    auto library = std::make_unique<XRLveltraLibrary>();
    auto specification = std::make_unique<xrlSpecification>();
    MyString text;
    if (LoadXmlDataResource(kScriptingSpecificationResource, text) &&
        !specification->LoadFromString(wxString(text.GetString()))) {
        return 0;
    }
    if (running->AddLibrary(specification.get(), library.get(), true) != -1) {
        specification.release();
        library.release();
    }
    return 1;
}

int DetachModelFromCoSimulation(Model* model) {
    std::lock_guard<std::mutex> hold(coSimulationMutex);
    if (coSimulation) coSimulation->DetachModel(model);
    return 1;
}

void LogXMLRPCMessage(int level, const char* text) {
    if (!server.load() || !text) return;
    bool expected = false;
    if (!logBusy.compare_exchange_strong(expected, true)) return;
    int kind = kModelLogInformation;
    if (level == 1 || level == 50) {
        kind = kModelLogError;
    } else if (level == 100) {
        kind = kModelLogWarning;
    } else if (level == 200 || level == 300 || level == 400 || level == 500) {
        kind = -1;
    }
    if (kind >= 0) {
        std::lock_guard<std::mutex> hold(coSimulationMutex);
        if (Model* model = coSimulation ? coSimulation->GetModel() : nullptr) {
            MyString message;
            message.AssignNarrow(text);
            model->GetLog().Log(message.GetString(), kind);
        }
    }
    logBusy.store(false);
}

const wchar_t* InvokeXMLRPCCall(const wchar_t* methodCall, int timeoutMs) {
    static thread_local std::wstring result;
    // Counted before the server is taken, so that a stop meanwhile defers
    // its deletion until this call is done.
    ++invokeUsers;
    struct Release {
        ~Release() { --invokeUsers; }
    } release;
    xrlServer* running = server.load();
    if (!running) return nullptr;
    xrlLoader* loader = running->GetLoader();
    if (!loader) return nullptr;
    XRL_FAULT fault = 0;
    std::unique_ptr<xrlMethodCall> call(
        XRLFunctions::MethodCallFromXmlString(loader, wxString(methodCall ? methodCall : L""), &fault));
    if (!call) return nullptr;
    xrlMethodResponse* response = running->ExecuteMethodCall(call.get(), timeoutMs < 0 ? 0 : (unsigned long)timeoutMs);
    if (!response) return nullptr;
    result = response->ToXMLString().wc_str();
    running->ClearMethodResponse(response);
    return result.c_str();
}
