// The scripting methods of settings, the window size, linearisation,
// implementations and memory use.

#include "scripting/SettingsMethods.h"

#include <memory>
#include <string>

#include "cosimulation/LibraryShared.h"
#include "foundation/ToolSettings.h"
#include "linear/ToolSettingsArray.h"
#include "model/HostCalls.h"
#include "model/Model.h"
#include "model/XMLRPCBlock.h"
#include "platform/format.h"
#include "platform/sysinfo.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlStruct.h"

namespace {

const wchar_t* const kNotInitialized = L"Internal error: model not initialized";
// 1024 * 1024 bytes. Being a double, it makes the divisions below keep their fraction: 1572864
// bytes are reported as 1.5.
constexpr double kMebibyte = 1048576.0;

// The frame and the active model; null after the fault is set.
std::shared_ptr<Model> FramedModel(xrlMethodResponse* response, const wchar_t* missing) {
    // Null covers both a frame that couldn't be entered and a missing model, so callers just
    // return false. Only the second case uses the caller's `missing` text.
    if (!EnterActiveModelFrame(response)) return nullptr;
    std::shared_ptr<Model> model = ActiveModelObject();
    if (!model) FailMethod(response, missing);
    return model;
}

// The call itself sent to the host; the reply is the answer, and a host
// fault the method's failure.
bool ForwardCall(int hostId, xrlMethodCall* call, xrlMethodResponse* response) {
    wxString text;
    // A null call leaves the text empty, and the request is still sent.
    if (call) call->ToXMLString(text, true);
    std::wstring reply;
    const bool done = HostCall(hostId, std::wstring(text.wc_str()), reply);
    // The reply is put into the response before `done` is considered, so that a fault sent by the
    // host reaches the client with its own text. Returning early on a failed call would lose that
    // text.
    if (!AnswerWithHostReply(reply, response)) return false;
    return done;
}

// Sends each {name, implementation} of the list to the host, the names'
// dots turned into backslashes; false after the fault is set.
bool SendImplementations(int hostId, xrlArray* list, xrlMethodResponse* response) {
    // Entries are sent one at a time and nothing is rolled back: if the third of five fails, the
    // first two have already been sent and the last two are not. Elements that aren't structs are
    // skipped, while a struct without a name or implementation ends the loop with a fault.
    for (int i = 0; i < list->GetSize(); ++i) {
        xrlStruct* entry = list->GetStructPtr(i);
        if (!entry) continue;
        const wchar_t* name = entry->GetStringPtr(wxString(L"name"));
        if (!name) return FailMethod(response, L"Internal error: No model name given.");
        // Worked on as a copy, since the string belongs to the call. Clients separate submodels
        // with dots and the host with backslashes, so "plant.motor" is sent as "plant\motor". The
        // implementation name is sent unchanged.
        std::wstring submodel = name;
        for (wchar_t& c : submodel) {
            if (c == L'.') c = L'\\';
        }
        const wchar_t* implementation = entry->GetStringPtr(wxString(L"implementation"));
        if (!implementation) return FailMethod(response, L"Internal error: No implementation name given.");
        std::wstring reply;
        if (!HostCall(hostId, SetImplementationCall(L"qorm.SetImplementation", submodel, implementation), reply)) {
            const std::wstring text = platform::FormatW(L"Internal error: Set implementation for model \"%ls\" and "
                                                        L"implemention \"%ls\" did not succeed",
                                                        submodel.c_str(), implementation);
            return FailMethod(response, WithHostReason(text.c_str(), HostFaultText(reply)).c_str());
        }
    }
    return true;
}

// Asks the host to process the model and turns a refusal into a fault. The reply text isn't used.
// The methods that set implementations call this once, after all entries were sent, and not per
// entry.
bool ProcessByTheHost(int hostId, xrlMethodResponse* response) {
    MyString reply;
    if (!HostProcess(hostId, reply)) return FailMethod(response, L"Internal error: Processing of model failed.");
    return true;
}

// Last step of the methods that set implementations. If the value can't be stored, the failure is
// reported with fault code 0 and no text, unlike the other methods, which go through FailMethod.
bool AnswerTrue(xrlMethodResponse* response) {
    if (!response->SetBoolean(true)) {
        response->SetFaultCode(0);
        return false;
    }
    return true;
}

}  // namespace

bool qormQuerySettings::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    std::shared_ptr<Model> model = FramedModel(response, L"No model found");
    if (!model) return false;
    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    if (!parameters) return FailMethod(response, L"Internal Error: retrieving write structure");
    // A call without keys asks for every setting.
    xrlArray none(XRL_TYPE_STRING);
    // `keys` may be absent; the empty array declared above then takes its place, so the conversion
    // always receives a valid list. It is a local object and has to outlive the call below.
    xrlArray* keys = parameters->GetArrayPtr(wxString(L"keys"));
    xrlArray* result = response->GetArrayPtr();
    // The model fills a temporary tree, which is then converted into the response's array. Its
    // root is named "model", the same prefix that qormSetSettings demands in front of a key.
    ToolSettings root(nullptr, L"model");
    model->QuerySettings(&root);
    if (!result || !ToolSettingsToArray(&root, result, keys ? keys : &none)) {
        return FailMethod(response, L"Internal Error: Error getting tool settings");
    }
    return true;
}

bool qormSetSettings::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    std::shared_ptr<Model> model = FramedModel(response, L"No model found");
    if (!model) return false;
    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    if (!parameters) return FailMethod(response, L"Internal error: no struct received");
    xrlArray* list = parameters->GetArrayPtr(wxString(L"settings"));
    if (!list) return FailMethod(response, L"Internal error: no array received");
    // Settings are applied while the list is read, so a malformed or refused entry stops the loop
    // with the earlier ones already in force. Unlike in SendImplementations, an element that isn't
    // a struct is a fault here.
    for (int i = 0; i < list->GetSize(); ++i) {
        xrlStruct* entry = list->GetStructPtr(i);
        if (!entry) return FailMethod(response, L"Internal error: no struct in array");
        const wchar_t* key = entry->GetStringPtr(wxString(L"key"));
        if (!key) return FailMethod(response, L"Internal error: no key in struct");
        const wchar_t* value = entry->GetStringPtr(wxString(L"value"));
        if (!value) return FailMethod(response, L"Internal error: no value in struct");
        const std::wstring text = key;
        const size_t dot = text.find(L'.');
        // Only keys of the form "model.<rest>" are applied; others are passed over without a
        // fault. For "model.a.b" the first dot is at 5, and the model gets "a.b". "model" has no
        // dot and "model." has nothing after it, so both are skipped.
        if (dot == std::wstring::npos || text.substr(0, dot) != L"model" || dot + 1 == text.size()) continue;
        MyString setting(value);
        if (!model->SetSetting(MyString(text.substr(dot + 1).c_str()), setting)) {
            return FailMethod(response, platform::FormatW(L"Internal error: Could not set setting: %ls", value).c_str());
        }
    }
    // Reached only once all entries were handled. The host is then told to refresh its interface
    // state, so a failure from here on is reported although the settings have already been
    // changed.
    if (!GetXMLRPCBlock()) return FailMethod(response, L"Internal error: Cannot get callback function.");
    // The string is sized in advance because the host writes straight into its buffer; the length
    // passed along must not exceed this size. The text itself isn't read, only the return value 1
    // counts as success.
    std::wstring reply(kLongHostReply, L'\0');
    if (SendHostRequest(model->GetModelIndex(), BareHostCall(L"qorm.UpdateUIState").c_str(), reply.data(),
                        kLongHostReply) != 1 ||
        !response->SetBoolean(true)) {
        return FailMethod(response, L"Internal error: Cannot set return value.");
    }
    return true;
}

bool qormSetWindowSize::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    if (!parameters) return FailMethod(response, L"Internal Error: retrieving setWindowSize structure");
    int values[4] = {0, 0, 0, 0};
    // The order of the names fixes the meaning of `values`: index 0 is left, 1 top, 2 right and 3
    // bottom, which is also the argument order of HostSetWindowSize. All three have to change
    // together. No active model is needed for this method.
    const wchar_t* const names[4] = {L"left", L"top", L"right", L"bottom"};
    for (int i = 0; i < 4; ++i) {
        // All four edges are required. A missing one is named in the fault, and the window isn't
        // touched, since the host is called only after the loop.
        if (!parameters->GetInteger(wxString(names[i]), &values[i])) {
            return FailMethod(response,
                              platform::FormatW(L"Internal Error: no %ls found in structure", names[i]).c_str());
        }
    }
    if (!HostSetWindowSize(values[0], values[1], values[2], values[3])) {
        return FailMethod(response, L"Error setting the window size (setWindowSize) ");
    }
    if (!response->SetBoolean(true)) return FailMethod(response, L"Cannot set method response");
    return true;
}

bool qormGetWindowSize::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    MyString reply;
    if (!HostGetWindowSize(reply)) return FailMethod(response, L"Error getting the window size (getWindowSize)");
    // The host's XML becomes the answer directly. A null text is replaced by an empty one so that
    // the parser never receives a null pointer.
    if (ReadHostReply(reply.GetString() ? reply.GetString() : L"", response) == HostReply::NoRoot) {
        return FailMethod(response, L"Could not process XML return string");
    }
    return true;
}

bool qormLinearizeModel::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    // The model object itself isn't needed; the call checks that one is active and enters its
    // frame before the request is forwarded under its id.
    if (!FramedModel(response, kNotInitialized)) return false;
    return ForwardCall(ActiveModelId().load(), call, response);
}

bool qormQueryImplementations::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    if (!FramedModel(response, kNotInitialized)) return false;
    std::wstring reply;
    if (!HostCall(ActiveModelId().load(), BareHostCall(L"qorm.QueryImplementations"), reply)) {
        return FailMethod(response,
                          WithHostReason(L"Internal error: Internal query implementations did not succeed.",
                                         HostFaultText(reply))
                              .c_str());
    }
    // The reverse of the change in SendImplementations, so that a client can send the names back
    // as it got them: "plant\motor" becomes "plant.motor". It runs over the whole reply text
    // before parsing, so any other backslash in it becomes a dot too.
    for (wchar_t& c : reply) {
        if (c == L'\\') c = L'.';
    }
    return AnswerWithHostReply(reply, response);
}

bool qormGetImplementations::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    // Sent with id 0 instead of the active model's id, and without entering a model's frame, so
    // this method doesn't require an active model.
    return ForwardCall(0, call, response);
}

bool qormSetImplementations::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    if (!FramedModel(response, kNotInitialized)) return false;
    // Here the array is the call's own parameter, whereas qormChangeImplementations expects it
    // inside a struct under `implementations`.
    xrlArray* list = call ? call->GetArrayPtr() : nullptr;
    if (!list) return FailMethod(response, L"Internal error: No array found.");
    const int hostId = ActiveModelId().load();
    // The order matters: the short circuit keeps the host from processing the model when an entry
    // failed, and a successful process covers all new implementations at once.
    if (!SendImplementations(hostId, list, response) || !ProcessByTheHost(hostId, response)) return false;
    return AnswerTrue(response);
}

bool qormChangeImplementations::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    if (!FramedModel(response, kNotInitialized)) return false;
    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    if (!parameters) return FailMethod(response, L"Internal error: No struct found.");
    xrlArray* list = parameters->GetArrayPtr(wxString(L"implementations"));
    if (!list) return FailMethod(response, L"Internal error: Could not find implementations struct member.");
    bool process = false;
    // Read before anything is sent, so a call without `processModel` fails with the
    // implementations unchanged.
    if (!parameters->GetBoolean(wxString(L"processModel"), &process)) {
        return FailMethod(response, L"Internal error: Could not find processModel struct member.");
    }
    const int hostId = ActiveModelId().load();
    if (!SendImplementations(hostId, list, response)) return false;
    // Without the flag, the new implementations are set but the model isn't processed by this
    // call; qormSetImplementations, by contrast, always processes.
    if (process && !ProcessByTheHost(hostId, response)) return false;
    return AnswerTrue(response);
}

bool qormMemoryUsage::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    if (!FramedModel(response, kNotInitialized)) return false;
    MEMORYSTATUSEX memory{};
    // Windows requires the structure's size to be filled in before GlobalMemoryStatusEx; without
    // it the call fails and the memory figure isn't filled in.
    memory.dwLength = sizeof(memory);
    GlobalMemoryStatusEx(&memory);
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    // These two are counts of handles held by this process, not sizes, so they are returned as
    // integers and not divided like the memory values.
    const DWORD windows = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    const DWORD drawings = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    xrlStruct* result = response->GetStructPtr();
    if (!result) return FailMethod(response, L"Internal error: Cannot obtain return structure.");
    if (!result->SetInteger(wxString(L"USERObjects"), (int)windows)) {
        return FailMethod(response, L"Internal error: Cannot set USER Objects in use.");
    }
    if (!result->SetInteger(wxString(L"GDIObjects"), (int)drawings)) {
        return FailMethod(response, L"Internal error: Cannot set GDI Objects in use.");
    }
    if (!result->SetDouble(wxString(L"WorkingSetMemory"), counters.WorkingSetSize / kMebibyte)) {
        return FailMethod(response, L"Internal error: Cannot set Working Set Size.");
    }
    if (!result->SetDouble(wxString(L"PeakWorkingSetMemory"), counters.PeakWorkingSetSize / kMebibyte)) {
        return FailMethod(response, L"Internal error: Cannot set Peek Working Set Size.");
    }
    // Free physical memory of the whole machine, whereas the two working set values above belong
    // to this process. All three are reported in units of 1048576 bytes.
    if (!result->SetDouble(wxString(L"AvailablePhysicalMemory"), (double)memory.ullAvailPhys / kMebibyte)) {
        return FailMethod(response, L"Internal error: Cannot Available Physical Memory.");
    }
    // Set last, so `success` is present only when every other member was stored.
    if (!result->SetBoolean(wxString(L"success"), true)) {
        return FailMethod(response, L"Internal error: Cannot set success boolean.");
    }
    return true;
}
