// The scripting methods of models and processing.

#include "scripting/ModelMethods.h"

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/PathLists.h"
#include "foundation/StringHelpers.h"
#include "model/HostCalls.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "platform/format.h"
#include "platform/text.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlStruct.h"

namespace {

// The most characters a path can have (the system's own bound on a path).
constexpr size_t kLongestPath = 4096;

// A file name as the host takes it: every "/" a backslash.
std::wstring WithBackslashes(const wchar_t* name) {
    // Null gives empty text. For example, "models/tank.vmx" becomes "models\tank.vmx".
    std::wstring text = name ? name : L"";
    std::replace(text.begin(), text.end(), L'/', L'\\');
    return text;
}

}  // namespace

// Builds a struct of product name, module version and interface version. It needs no open model,
// so it does not enter the active model's frame. A member that cannot be read or set turns the
// whole call into a fault.
bool qormGetVersion::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    xrlStruct* result = response ? response->GetStructPtr() : nullptr;
    if (!result) return FailMethod(response, L"Internal Error");
    if (!result->SetString(wxString(L"name"), wxString(L"Veltra"))) return FailMethod(response, L"Internal Error");
    int version[4] = {0, 0, 0, 0};
    if (!SimulatorModuleVersion(version) ||
        !result->SetString(wxString(L"version"), wxString(platform::FormatW(L"%d.%d.%d.%d", version[0], version[1],
                                                                            version[2], version[3])))) {
        return FailMethod(response, L"Internal Error setting version");
    }
    xrlLibrary* owner = Getxrl();
    if (!owner) return FailMethod(response, L"Internal Error: no library found");
    if (!result->SetString(wxString(L"interfaceVersion"), wxString(owner->GetInterfaceVersion()))) {
        return FailMethod(response, L"Internal Error: setting interfaceVersion");
    }
    return true;
}

// Sets script mode for as long as the client wants it: unlike ScriptModeScope, nothing here puts
// the earlier mode back when the method returns.
bool qormSetScriptMode::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    if (!EnterActiveModelFrame(response)) return false;
    std::shared_ptr<Model> model = ActiveModelObject();
    if (!model) return FailMethod(response, L"Error obtaining model");
    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    if (!parameters) return FailMethod(response, L"Internal Error: retrieving save structure");
    bool set = false;
    // The member is required. Without it the call is a fault and the mode stays as it was.
    if (!parameters->GetBoolean(wxString(L"set"), &set)) {
        return FailMethod(response, L"Internal Error: no boolean found in structure");
    }
    if (!model->Scripting().SetScriptMode(set, true)) {
        return FailMethod(response, set ? L"Internal error: failed to disable simulator button state"
                                        : L"Internal error: failed to enable simulator button state");
    }
    if (!response->SetBoolean(true)) return FailMethod(response, L"Cannot set method response");
    return true;
}

// Finds the model file, has the host load it and makes it the active model. It does not enter the
// active model's frame, since no model need be open yet; an active model only helps to find
// relative names.
bool qormOpenModel::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    if (!parameters) return FailMethod(response, L"Internal Error: retrieving load structure");
    const wchar_t* given = parameters->GetStringPtr(wxString(L"name"));
    if (!given) return FailMethod(response, L"Internal Error: no filename found in structure");
    // A name longer than a path can be names no file: refused before any
    // work on it.
    const size_t givenLength = std::wcslen(given);
    // A name of exactly 4096 characters still passes. The fault quotes a shortened form, so an
    // oversized name is not sent back whole.
    if (givenLength > kLongestPath) {
        return FailMethod(response, platform::FormatW(L"File not found: %ls (a name of %llu characters is longer than a path can be)",
                                                      ShortenedForMessage(given).c_str(), (unsigned long long)givenLength)
                                        .c_str());
    }
    // Kept for the fault text only, so the client reads the name it sent and not a path the
    // look-up made from it.
    const std::wstring name = WithBackslashes(given);
    bool newInstance = false;
    // There is no default: a call that leaves this member out is refused.
    if (!parameters->GetBoolean(wxString(L"newinstance"), &newInstance)) {
        return FailMethod(response, L"Internal Error: no newinstance found in structure");
    }
    // The file checks work on the path with the system's separators; the
    // host gets it with backslashes.
    std::wstring native(given);
    // For example, "models\tank.vmx" becomes "models/tank.vmx" for the look-up and the existence
    // checks.
    std::replace(native.begin(), native.end(), L'\\', L'/');
    MyString path(native.c_str());
    path.Trim();
    // An empty or blank name skips the look-up and goes to the host as an empty path.
    if (!path.IsEmpty()) {
        // Relative names are found in the folder of the active model's file.
        MyString folder;
        if (EnsureActiveModel()) {
            MyString file;
            // Having no active model, or one without a file name, is no failure here. The folder
            // then stays empty and the name is looked up without it.
            if (std::shared_ptr<Model> model = ActiveModelObject(); model && model->GetModelFileName(file) && !file.IsEmpty()) {
                GetPathDirectory(file.GetString(), folder, 0);
            }
        }
        MyArray<MyString*> folders;
        // The list holds the address of a local string, so that string must outlive every look-up
        // that uses the list.
        if (!folder.IsEmpty()) folders.Add(&folder);
        MyString found(path);
        if (!folder.IsEmpty()) ResolveFilePath(found, folders);
        // The file's own name decides whether it has an extension (a full
        // stop in a folder's name does not count). A name found nowhere is
        // left as its bare file name by the look-up: the name with ".vmx" is
        // looked up from the name as given, whose folders it keeps.
        if (!FileExists(found.GetString()) &&
            !std::filesystem::path(platform::WideToFileName(path.GetString())).filename().has_extension()) {
            // Starts again from the name as given. For example, "sub.v2/tank" has no extension in
            // its last part, so "sub.v2/tank.vmx" is tried, while a missing "tank.txt" gets no
            // second try.
            found = path;
            found.AppendWide(L".vmx");
            ResolveFilePath(found, folders);
        }
        path = found;
        // Takes the pointer to the local folder out of the list before both go out of scope.
        folders.SetSize(0);
        if (!FileExists(path.GetString())) {
            return FailMethod(response, platform::FormatW(L"File not found: %s", ShortenedForMessage(name).c_str()).c_str());
        }
    }
    std::wstring reason;
    // The host answers with a zero-based model id, or a negative number on failure. On failure the
    // active id is not touched, so the model that was active before stays so.
    const int loaded = HostLoad(ActiveModelId().load(), WithBackslashes(path.GetString()).c_str(), newInstance, &reason);
    if (loaded < 0) return FailMethod(response, WithHostReason(L"Cannot load model", reason).c_str());
    // The loaded model becomes active before the answer is built, so it stays active even if the
    // answer cannot be set.
    ActiveModelId().store(loaded);
    xrlStruct* result = response->GetStructPtr();
    if (!result) return FailMethod(response, L"No response struct available");
    // Clients count models from one, the active id counts from zero: a loaded id of 0 is answered
    // as identifier 1.
    if (!result->SetInteger(wxString(L"identifier"), loaded + 1)) return FailMethod(response, L"Cannot set method response");
    return true;
}

// The host writes the file; this method only checks the arguments and passes on the name with its
// separators changed. The name is required, and the host's reason is added to the fault when
// saving fails.
bool qormSaveModel::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    if (!EnterActiveModelFrame(response)) return false;
    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    if (!parameters) return FailMethod(response, L"Internal Error: retrieving save structure");
    const wchar_t* name = parameters->GetStringPtr(wxString(L"name"));
    if (!name) return FailMethod(response, L"Internal Error: no filename found in structure");
    std::wstring reason;
    if (!HostSave(ActiveModelId().load(), WithBackslashes(name).c_str(), &reason)) {
        return FailMethod(response, WithHostReason(L"Cannot save model", reason).c_str());
    }
    if (!response->SetBoolean(true)) return FailMethod(response, L"Cannot set method response");
    return true;
}

// Unloads the active model through the host and then chooses another open model to be active, if
// there is one.
bool qormCloseModel::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    if (!EnterActiveModelFrame(response)) return false;
    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    if (!parameters) return FailMethod(response, L"Internal Error: retrieving load structure");
    bool closeWindow = false;
    if (!parameters->GetBoolean(wxString(L"closewindow"), &closeWindow)) {
        return FailMethod(response, L"Internal Error: no closewindow found in structure");
    }
    std::atomic<int>& active = ActiveModelId();
    std::wstring reason;
    if (!HostUnload(active.load(), closeWindow, &reason)) {
        // The id is dropped after a failed unload too, so no later call goes on using it.
        active.store(-1);
        return FailMethod(response, WithHostReason(L"Could not close model", reason).c_str());
    }
    active.store(-1);
    std::vector<int> identifiers;
    // With true as second argument the list comes zero-based and can be stored as it is;
    // qormGetModels passes false and has to subtract one. The last model listed becomes active:
    // {0, 2} gives 2, and an empty or failed list leaves -1.
    if (HostGetModels(identifiers, true) && !identifiers.empty()) active.store(identifiers.back());
    if (!response->SetBoolean(true)) return FailMethod(response, L"Cannot set method response");
    return true;
}

// Hands the client's whole call to the host as XML text and answers with what comes back. The host
// is not called when there is no call or it cannot be written as text.
bool qormClose::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    wxString text;
    const bool written = call && call->ToXMLString(text, false);
    std::wstring reply;
    if (written) HostCall(0, std::wstring(text.wc_str()), reply);
    if (!written) return FailMethod(response, L"Internal error: Close() call did not succeed.");
    if (!AnswerWithHostReply(reply, response)) return false;
    // The host's fault goes on to the client as the method's fault.
    return !response->IsFault();
}

// Answers with the host's own reply and uses the parsed identifiers only to bring the active id up
// to date.
bool qormGetModels::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    std::vector<int> identifiers;
    MyString reply;
    if (!HostGetModels(identifiers, false, &reply)) return FailMethod(response, L"Could not retrieve model identifiers");
    std::atomic<int>& active = ActiveModelId();
    if (identifiers.empty()) {
        active.store(-1);
    } else {
        // The host's one-based identifiers are brought to the zero-based form of the active id
        // before they are compared. For example, {1, 3} becomes {0, 2}; an active id of 1 is not
        // among them, so 2 becomes active.
        for (int& identifier : identifiers) --identifier;
        if (std::find(identifiers.begin(), identifiers.end(), active.load()) == identifiers.end()) {
            active.store(identifiers.back());
        }
    }
    // The reply goes to the client as the host wrote it, so its identifiers are still one-based.
    if (ReadHostReply(reply.GetString() ? reply.GetString() : L"", response) == HostReply::NoRoot) {
        return FailMethod(response, L"Could not process XML return string");
    }
    return true;
}

// Having no active model is not a fault: the active id is then -1, which gives identifier 0.
bool qormGetActiveModel::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    EnsureActiveModel();
    const int active = ActiveModelId().load();
    xrlStruct* result = response ? response->GetStructPtr() : nullptr;
    if (!result || !result->SetInteger(wxString(L"identifier"), active + 1)) return FailMethod(response, L"Internal Error");
    MyString name;
    // A name the host cannot give is answered as empty text, not as a fault.
    if (!HostGetModelName(active, name)) name.AssignWide(L"");
    if (!result->SetString(wxString(L"name"), wxString(name.GetString() ? name.GetString() : L""))) {
        return FailMethod(response, L"Internal Error");
    }
    return true;
}

// Brings the active id into line with the host's list first, then succeeds only if the wanted
// model ended up active. The client's identifier is one-based.
bool qormSetActiveModel::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    if (!parameters) return FailMethod(response, L"Internal error: cannot obtain method call structure.");
    int wanted = 0;
    if (!parameters->GetInteger(wxString(L"identifier"), &wanted)) {
        return FailMethod(response, L"Internal error: cannot obtain identifier argument.");
    }
    std::atomic<int>& active = ActiveModelId();
    std::vector<int> identifiers;  // one-based
    if (!HostGetModels(identifiers, false)) {
        // Without a list no id can be confirmed, so none is kept.
        active.store(-1);
    } else if (std::find(identifiers.begin(), identifiers.end(), wanted) != identifiers.end()) {
        active.store(wanted - 1);
    } else if (std::find(identifiers.begin(), identifiers.end(), active.load() + 1) == identifiers.end()) {
        // Reached when neither the wanted model nor the active one is in the list. With {1, 2}
        // open, 5 wanted and 6 active, the last one wins and the active id becomes 1.
        active.store(identifiers.empty() ? -1 : identifiers.back() - 1);
    }
    // This one comparison covers every branch above. Identifier 0 matches while no model is
    // active, because -1 + 1 is 0.
    if (wanted == active.load() + 1) {
        if (!response->SetBoolean(true)) return FailMethod(response, L"Cannot set method response");
        return true;
    }
    if (!response->SetBoolean(false)) return FailMethod(response, L"Cannot set method response");
    return FailMethod(response, L"Wrong identifier passed");
}

// The host processes the model and its reply becomes the answer. A fault arises here only when the
// host call fails or its reply has no XML root.
bool qormProcessModel::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    if (!EnterActiveModelFrame(response)) return false;
    MyString reply;
    if (!HostProcess(ActiveModelId().load(), reply)) return FailMethod(response, L"Could not process model");
    if (ReadHostReply(reply.GetString() ? reply.GetString() : L"", response) == HostReply::NoRoot) {
        return FailMethod(response, L"Could not process XML return string");
    }
    return true;
}
