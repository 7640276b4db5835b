// The co-simulation methods of the model's interface, its variables and
// parameters, settings, logging and implementations.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cosimulation/LibraryShared.h"
#include "cosimulation/QuorvexMethods.h"
#include "cosimulation/VariableValues.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/ToolSettings.h"
#include "linear/ToolSettingsArray.h"
#include "model/HostCalls.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "model/Variable.h"
#include "model/XMLRPCBlock.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlStruct.h"

namespace {

// Also reported while a step is pending, since IdleModel returns null for that case as well as for
// a missing model.
const wchar_t* const kNoModel = L"Internal error: model not initialized";
// Reported when the simulation lock is not obtained within kLockTimeoutRun.
const wchar_t* const kNoLock = L"Internal error: Cannot obtain model lock";

// The variable's attribute text holds the tag.
bool Tagged(const Variable* variable, const wchar_t* tag) {
    // A null variable or a null attribute text counts as untagged. The search is for a plain
    // substring, so the quotes in the tag are part of the match, and a tag given without its
    // closing quote matches as a prefix: "'event" is found in "'eventup'".
    const wchar_t* text = variable ? variable->GetAttributes().GetString() : nullptr;
    return text && std::wstring(text).find(tag) != std::wstring::npos;
}

// Both quotes are in the tag, so a longer word that merely starts with "shared" does not match.
bool Shared(const Variable* variable) { return Tagged(variable, L"'shared'"); }

// -1 event down, 1 event up, else 0.
int EventType(const Variable* variable) {
    // The down tag is tested first, so a variable carrying both tags yields -1.
    if (Tagged(variable, L"'eventdown")) return -1;
    if (Tagged(variable, L"'eventup")) return 1;
    return 0;
}

// Adds to the end of out without clearing it, so that callers can merge several lists by repeated
// calls. Null entries are dropped here, which lets callers dereference the results unchecked. A
// variable held by two of the merged lists appears twice.
void AppendList(Model& model, int list, std::vector<Variable*>& out) {
    const VariableList& variables = model.Variables().GetVariableList(list);
    for (int i = 0; i < variables.GetCount(); ++i) {
        if (variables[i]) out.push_back(variables[i]);
    }
}

// The model for a method that refuses while a step waits.
std::shared_ptr<Model> IdleModel(const xrlMethodWithModel& method) {
    // One null result stands for two cases, no model and a pending step, and callers cannot tell
    // them apart. The shared pointer keeps the model alive for as long as the method uses it.
    return QuorvexStepPending() ? nullptr : method.GetModel();
}

// The strings of the array in order (other elements skipped); none for a
// missing array.
std::vector<std::wstring> Strings(xrlArray* list) {
    // The texts are copied, so the result does not depend on the array's own storage afterwards.
    std::vector<std::wstring> texts;
    for (int i = 0; list && i < list->GetSize(); ++i) {
        if (const wchar_t* text = list->GetStringPtr(i)) texts.emplace_back(text);
    }
    return texts;
}

// An empty request selects every candidate, which is what the "empty array is allowed" message
// refers to. Otherwise the match is exact and case-sensitive, against the dotted form of the name.
bool Requested(const std::vector<std::wstring>& names, const std::wstring& name) {
    if (names.empty()) return true;
    for (const std::wstring& requested : names) {
        if (requested == name) return true;
    }
    return false;
}

// Goes the opposite way to DottedVariableName, from a client's "a.b.c" to the model's "a\b\c".
// Every dot is replaced, and the caller's string stays as it was because the parameter is a copy.
std::wstring Backslashed(std::wstring name) {
    for (wchar_t& c : name) {
        if (c == L'.') c = L'\\';
    }
    return name;
}

// Appends {name, size, value} for each candidate the request names; the
// texts of the faults after a failing append or name and a failing value.
struct AnswerTexts {
    // append and name may be null, in which case AnswerValues answers with code 0 instead of a
    // text.
    const wchar_t* append;
    const wchar_t* name;
    // Must be a format with one %ls for the variable's name. Unlike the other two it is used
    // without a null check.
    const wchar_t* value;
};

// The answer follows the order of the candidates, not that of the request, and a requested name
// that matches no candidate is left out without a fault. Each candidate is dereferenced, so the
// list must hold no null. The caller must hold the simulation lock, because the values are read
// here.
bool AnswerValues(const std::vector<Variable*>& candidates, const std::vector<std::wstring>& names, xrlArray* list,
                  xrlMethodResponse* response, const AnswerTexts& texts) {
    for (Variable* variable : candidates) {
        const std::wstring name = DottedVariableName(*variable);
        if (!Requested(names, name)) continue;
        xrlStruct* entry = list->AddStruct();
        if (!entry) return texts.append ? FailCoSimulation(response, texts.append) : FailWithCode(response, 0);
        if (!entry->SetString(wxString(L"name"), name.c_str())) {
            return texts.name ? FailCoSimulation(response, texts.name) : FailWithCode(response, 0);
        }
        // On failure the entry just added, and those before it, stay in the list; the method's
        // false result is what marks the answer as failed.
        if (!WriteVariableValueStruct(variable, entry)) {
            return FailCoSimulation(response, platform::FormatW(texts.value, name.c_str()).c_str());
        }
    }
    return true;
}

// What the value queries share: the model without a step waiting, the
// result struct, the requested names, and the simulation lock held while
// the answer is written.
struct ValueQuery {
    // Only collects the pointers and reports nothing. A null response leaves result null, which
    // Begin then refuses.
    ValueQuery(const xrlMethodWithModel& method, xrlMethodCall* call, xrlMethodResponse* response)
        : model(IdleModel(method)), result(response ? response->GetStructPtr() : nullptr), call(call),
          response(response) {}

    // Must have returned true before model, result or names are used. It reports its own fault, so
    // a caller only has to return false.
    bool Begin() {
        if (!model || !result) return FailCoSimulation(response, kNoModel);
        xrlArray* request = call ? call->GetArrayPtr() : nullptr;
        if (!request) return FailCoSimulation(response, L"no input array given (empty array is allowed).");
        names = Strings(request);
        // Taken last, so a request that is refused for its arguments never waits for the lock. The
        // lock is a member and therefore lasts until the query object goes out of scope, which
        // covers the writing of the whole answer.
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return FailCoSimulation(response, kNoLock);
        return true;
    }

    // Declared before the lock and so destroyed after it: the reference to the model outlasts the
    // lock.
    std::shared_ptr<Model> model;
    xrlStruct* result;
    std::vector<std::wstring> names;
    SimulationLock lock;

private:
    xrlMethodCall* call;
    xrlMethodResponse* response;
};

}  // namespace

// Describes the model's outer interface in four lists: shared design parameters, inputs, outputs
// and events. It is more than a query, since it also registers each event variable as a stop
// condition in the model.
bool QuorvexQueryInterface::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    std::shared_ptr<Model> model = IdleModel(*this);
    xrlStruct* result = response ? response->GetStructPtr() : nullptr;
    if (!model || !result) return FailWithCode(response, 0);
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return FailCoSimulation(response, kNoLock);
    std::vector<Variable*> shared, inputs, outputs, plain;
    // Parameters and initial values are merged first, so one filter on the shared tag serves both.
    AppendList(*model, kListParameters, shared);
    AppendList(*model, kListInitials, shared);
    std::erase_if(shared, [](Variable* variable) { return !Shared(variable); });
    AppendList(*model, kListImportVariables, inputs);
    AppendList(*model, kListExportVariables, outputs);
    // The table holds references to the vectors, not copies, so the vectors must outlive it. The
    // member strings are the names under which the client finds the lists.
    const struct {
        const wchar_t* member;
        const std::vector<Variable*>& variables;
    } kMembers[] = {{L"sharedDesignParameters", shared}, {L"inputs", inputs}, {L"outputs", outputs}};
    for (const auto& member : kMembers) {
        xrlArray* list = result->GetArrayPtr(wxString(member.member));
        if (!list || !WriteVariableNamesAndSizes(member.variables, list)) return FailWithCode(response, 0);
    }
    xrlArray* events = result->GetArrayPtr(wxString(L"events"));
    if (!events || !events->GetSpecification()) return FailWithCode(response, 0);
    // Only plain and exported variables are searched for event tags; parameters, initial values
    // and imports are not.
    AppendList(*model, kListVariables, plain);
    AppendList(*model, kListExportVariables, plain);
    for (Variable* variable : plain) {
        // The open-ended tag lets both event kinds through. A tag that starts with "'event" but
        // goes on differently also passes and is reported with type 0.
        if (!Tagged(variable, L"'event")) continue;
        xrlStruct* entry = events->AddStruct();
        if (!entry || !entry->SetString(wxString(L"name"), DottedVariableName(*variable).c_str()) ||
            !entry->SetInteger(wxString(L"type"), EventType(variable))) {
            return FailWithCode(response, 0);
        }
        // Reached only after the variable's entry has been written. If a later entry fails, the
        // conditions added so far remain, and each further query makes the call again.
        model->Scripting().AddCoSimulationStopCondition(variable);
    }
    return true;
}

// Lists names and sizes only; QuorvexGetVariables takes its candidates from the same
// GetAllVariables call and adds the values.
bool QuorvexQueryVariables::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    std::shared_ptr<Model> model = IdleModel(*this);
    if (!model) return FailCoSimulation(response, kNoModel);
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return FailCoSimulation(response, kNoLock);
    std::vector<Variable*> variables;
    model->Scripting().GetAllVariables(variables, 1);
    if (!WriteVariableNamesAndSizes(variables, response->GetArrayPtr())) {
        return FailCoSimulation(response, L"Internal error retrieving variables.");
    }
    return true;
}

// Lists all parameters whether shared or not, while QuorvexGetParameters splits them by that tag.
// Initial values are not included.
bool QuorvexQueryParameters::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    std::shared_ptr<Model> model = IdleModel(*this);
    if (!model) return FailCoSimulation(response, kNoModel);
    // Clients send no parameter; a value that is sent must be an array.
    if (call && call->GetType() != XRL_TYPE_NIL && !call->GetArrayPtr()) {
        return FailCoSimulation(response, L"no input array given (empty array is allowed).");
    }
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return FailCoSimulation(response, kNoLock);
    std::vector<Variable*> parameters;
    AppendList(*model, kListParameters, parameters);
    if (!WriteVariableNamesAndSizes(parameters, response->GetArrayPtr())) {
        return FailCoSimulation(response, L"Internal error retrieving parameters.");
    }
    return true;
}

// The query object holds the lock until the method returns, so the variables are collected and
// their values read under one and the same lock.
bool QuorvexGetVariables::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    ValueQuery query(*this, call, response);
    if (!query.Begin()) return false;
    std::vector<Variable*> variables;
    query.model->Scripting().GetAllVariables(variables, 1);
    xrlArray* list = query.result->GetArrayPtr(wxString(L"variables"));
    if (!list) return FailCoSimulation(response, L"cannot set return array.");
    return AnswerValues(variables, query.names, list, response,
                        {L"Internal error: cannot set add a return structure.", L"Internal error: cannot set name.",
                         L"Internal error: cannot get variable: %ls"});
}

// Serves both variants; design decides the source lists, the filter and the member name of the
// answer.
bool QuorvexGetParameters::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    ValueQuery query(*this, call, response);
    if (!query.Begin()) return false;
    std::vector<Variable*> candidates;
    AppendList(*query.model, kListParameters, candidates);
    if (design) AppendList(*query.model, kListInitials, candidates);
    // Removes each variable whose tag disagrees with the variant. With design false a shared
    // parameter gives true != false and is dropped; with design true an untagged one gives false
    // != true and is dropped.
    std::erase_if(candidates, [this](Variable* variable) { return Shared(variable) != design; });
    xrlArray* list = query.result->GetArrayPtr(wxString(design ? L"designParameters" : L"parameters"));
    if (!list) return FailWithCode(response, 0);
    // The two null texts make a failing append or name answer with code 0; only a failing value
    // names the parameter.
    return AnswerValues(candidates, query.names, list, response,
                        {nullptr, nullptr, L"Internal error: cannot get parameter: %ls"});
}

// Entries are applied one after another, so those set before a failing entry keep their new
// values.
bool QuorvexSetParameters::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    std::shared_ptr<Model> model = IdleModel(*this);
    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    if (!model || !parameters) return FailCoSimulation(response, kNoModel);
    xrlArray* list = parameters->GetArrayPtr(wxString(design ? L"designParameters" : L"parameters"));
    if (!list) return FailCoSimulation(response, L"Internal error: no array received");
    for (int i = 0; i < list->GetSize(); ++i) {
        xrlStruct* entry = list->GetStructPtr(i);
        const wchar_t* given = entry ? entry->GetStringPtr(wxString(L"name")) : nullptr;
        // An element that is no struct or has no name text is skipped without a fault, whereas an
        // unknown name ends the call.
        if (!given) continue;
        std::wstring name = given;
        int row = -1, column = -1;
        Variable* parameter = model->Variables().FindParameterWhenIdle(MyString(name.c_str()), &row, &column, 0);
        if (!parameter) {
            // The name is tried as given first, and only then with backslashes: "gear.ratio" is
            // looked up again as "gear\ratio". The changed text replaces name, so the messages
            // below show the backslashed form.
            name = Backslashed(name);
            parameter = model->Variables().FindParameterWhenIdle(MyString(name.c_str()), &row, &column, 0);
        }
        if (!parameter) {
            return FailCoSimulation(response, platform::FormatW(L"Parameter could not be found: %ls", name.c_str()).c_str());
        }
        // An infinity or a NaN would end the next run as an error at its
        // first use.
        xrlArray* values = entry->GetArrayPtr(wxString(L"value"));
        // Declared inside the loop, so it covers the writing of one entry and is gone before the
        // next name is looked up.
        SimulationLock lock;
        // The order matters: values with an infinity or a NaN are refused before the lock is
        // requested, and nothing is written without the lock. The two -1 address the whole
        // variable, so the values must fill it and an optional size list must match its rows and
        // columns.
        const bool set = !ValuesHoldNoFiniteNumber(values) && lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun) &&
                         SetVariableFromValues(values, entry->GetArrayPtr(wxString(L"size")), parameter, -1, -1);
        if (!set) {
            return FailCoSimulation(
                response, platform::FormatW(L"Parameter value could not be set for parameter: %ls", name.c_str()).c_str());
        }
    }
    // Called once after the last entry, not per parameter, and outside the locks taken in the
    // loop. It also runs for an empty list.
    model->NotifyParametersChanged();
    if (!response->SetBoolean(true)) return FailWithCode(response, 0);
    return true;
}

// The model writes its settings into a temporary tree, and ToolSettingsToArray turns that tree
// into the answer, guided by the requested keys.
bool QuorvexQuerySettings::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    std::shared_ptr<Model> model = IdleModel(*this);
    if (!model) return FailCoSimulation(response, kNoModel);
    xrlArray* keys = call ? call->GetArrayPtr() : nullptr;
    if (!keys) return FailCoSimulation(response, L"no input array given (empty array is allowed).");
    // The root is named "model", the same word that QuorvexSetSettings expects before the first
    // dot of a key.
    ToolSettings root(nullptr, L"model");
    model->QuerySettings(&root);
    xrlArray* result = response->GetArrayPtr();
    if (!result || !ToolSettingsToArray(&root, result, keys)) return FailWithCode(response, 0);
    return true;
}

// Stricter than QuorvexSetParameters about the form of an entry: a missing struct, key or value
// ends the call. Settings are applied as they are read, so earlier ones stay in force after a
// later failure.
bool QuorvexSetSettings::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    std::shared_ptr<Model> model = IdleModel(*this);
    if (!model) return FailCoSimulation(response, kNoModel);
    xrlArray* list = call ? call->GetArrayPtr() : nullptr;
    if (!list) return FailCoSimulation(response, L"Internal error: no array received");
    for (int i = 0; i < list->GetSize(); ++i) {
        xrlStruct* entry = list->GetStructPtr(i);
        if (!entry) return FailCoSimulation(response, L"Internal error: no struct in array");
        const wchar_t* key = entry->GetStringPtr(wxString(L"key"));
        if (!key) return FailCoSimulation(response, L"Internal error: no key in struct");
        const wchar_t* value = entry->GetStringPtr(wxString(L"value"));
        if (!value) return FailCoSimulation(response, L"Internal error: no value in struct");
        const std::wstring text = key;
        const size_t dot = text.find(L'.');
        // Only keys under "model" are handled, the rest is skipped without a fault.
        // "model.solver.step" has its dot at 5 and passes "solver.step" on; "other.step", "model"
        // and "model." (5 + 1 equals its size of 6) are skipped.
        if (dot == std::wstring::npos || text.substr(0, dot) != L"model" || dot + 1 == text.size()) continue;
        MyString setting(value);
        if (!model->SetSetting(MyString(text.substr(dot + 1).c_str()), setting)) {
            return FailCoSimulation(response, platform::FormatW(L"Internal error: Could not set setting: %ls", value).c_str());
        }
    }
    // By this point the settings are already in the model. A fault from here on concerns the
    // host's update, not the settings.
    if (!GetXMLRPCBlock()) return FailCoSimulation(response, L"Internal error: Cannot get callback function.");
    std::wstring reply(kLongHostReply, L'\0');
    // Only the result 1 counts as success; the text of the reply is not read.
    if (SendHostRequest(model->GetModelIndex(), BareHostCall(L"qorm.UpdateUIState").c_str(), reply.data(),
                        kLongHostReply) != 1) {
        return FailWithCode(response, 0);
    }
    if (!response->SetBoolean(true)) return FailWithCode(response, 0);
    return true;
}

bool QuorvexSetLogVariables::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    // Uses GetModel rather than IdleModel, so unlike its neighbours this method is not refused
    // while a step is pending.
    std::shared_ptr<Model> model = GetModel();
    if (!model) return FailCoSimulation(response, kNoModel);
    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    const wchar_t* filePath = parameters ? parameters->GetStringPtr(wxString(L"filePath")) : nullptr;
    if (!filePath) return FailWithCode(response, 0);
    bool overwrite = false;
    // The flag is required: when it cannot be read the call fails instead of falling back to
    // false.
    if (!parameters->GetBoolean(wxString(L"overwrite"), &overwrite)) return FailWithCode(response, 0);
    // A client writes only inside the scripting output folder.
    std::wstring path, unusable;
    // All file work below uses the resolved path, not the client's text. With the folder "/out",
    // "runs\a.csv" becomes "/out/runs/a.csv", while "../a.csv" is refused. The reason is filled
    // only when the name could not be resolved, which is how the two messages are told apart.
    if (!ResolveInsideFolder(library->GetOutputFolder(), filePath, &path, &unusable)) {
        return FailCoSimulation(response, unusable.empty() ? L"The name lies outside the scripting output folder"
                                                           : UnusableNameText(filePath, unusable).c_str());
    }
    MyString folder;
    // Missing directories are made only after the path has been found to lie inside the output
    // folder. The call gets the full file path, not the folder.
    if (GetPathDirectory(path.c_str(), folder, 0) && !folder.IsEmpty() && !CreateDirectoriesOfPath(path.c_str())) {
        return FailCoSimulation(
            response, platform::FormatW(L"Directory %ls does not exist and cannot be created.", folder.GetString()).c_str());
    }
    // Tested before anything is created at the target, so a refusal leaves the existing log
    // untouched.
    if (FileExists(path.c_str()) && !overwrite) {
        return FailCoSimulation(
            response, platform::FormatW(L"CSV File \"%ls\" already exists and overwrite is false", path.c_str()).c_str());
    }
    // The new, empty file is made under a temporary name beside it and put in
    // place only once the variables are set: a name that is no variable's
    // leaves an existing file as it was.
    const std::string nativePath = platform::WideToFileName(path);
    // The guard removes the temporary file on every early return below, until Release is called.
    // Being beside the target, the file can be put in place by a plain rename within one
    // directory.
    platform::RemovedOnExit temporary(platform::CreateTemporaryFileBeside(nativePath));
    if (temporary.path().empty()) {
        return FailCoSimulation(response, platform::FormatW(L"Cannot open CSV File: %ls", path.c_str()).c_str());
    }
    std::vector<MyString> names;
    // A missing "variables" array yields no names and is not a fault here; elements that are not
    // strings are skipped.
    for (const std::wstring& name : Strings(parameters->GetArrayPtr(wxString(L"variables")))) {
        names.emplace_back(name.c_str());
    }
    MyString errorText;
    // The model is given the final path, although the new file gets there only with the rename
    // below. It must not be told the temporary name, which is gone after the rename.
    if (!model->Scripting().SetLogVariables(MyString(path.c_str()), names, 1, errorText)) {
        return FailCoSimulation(response, errorText.IsEmpty() ? L"Internal error: Failed to register CVS variables"
                                                              : errorText.GetString());
    }
    // The temporary file is made for the owner alone; the log gets the mode
    // of the file it replaces, or that of a new file.
    if (!platform::SetReplacementFileMode(temporary.path(), nativePath) ||
        std::rename(temporary.path().c_str(), nativePath.c_str()) != 0) {
        return FailCoSimulation(response, platform::FormatW(L"Cannot open CSV File: %ls", path.c_str()).c_str());
    }
    // Has to follow the rename: until then the guard must still clean up, and afterwards the
    // temporary name no longer belongs to a file of this method.
    temporary.Release();
    if (!response->SetBoolean(true)) return FailWithCode(response, 0);
    return true;
}

// The model's host knows the implementations, so the question is forwarded to it and its reply
// becomes the response.
bool QuorvexQueryImplementations::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    std::shared_ptr<Model> model = IdleModel(*this);
    if (!model) return FailCoSimulation(response, kNoModel);
    if (!GetXMLRPCBlock()) return FailCoSimulation(response, L"Internal error: Cannot get callback function.");
    std::wstring reply(kLongHostReply, L'\0');
    if (SendHostRequest(model->GetModelIndex(), BareHostCall(L"qorm.QueryImplementations").c_str(), reply.data(),
                        kLongHostReply) != 1) {
        return FailCoSimulation(response, L"Internal error: Internal query implementations did not succeeed.");
    }
    // The buffer was created full of zeros at its whole capacity, so it is cut at the first one. A
    // reply of 20 characters thus becomes a string of 20, without the padding; a buffer with no
    // zero in it is kept whole.
    reply.resize(reply.find(L'\0') == std::wstring::npos ? reply.size() : reply.find(L'\0'));
    // Done on the raw text before it is parsed, so submodel names reach the client with dots. It
    // applies to every backslash in the reply, not just to those in names.
    // QuorvexSetImplementations turns the dots back.
    for (wchar_t& c : reply) {
        if (c == L'\\') c = L'.';
    }
    // The host's answer is passed on as it reads, a fault of the host as the
    // method's fault.
    ReadHostReply(reply, response);
    return !response->IsFault();
}

// Sends one host request per entry, then has the model processed and the simulator opened again.
// Choices the host accepted before a failing entry are not taken back.
bool QuorvexSetImplementations::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    std::shared_ptr<Model> model = IdleModel(*this);
    if (!model) return FailCoSimulation(response, kNoModel);
    if (!GetXMLRPCBlock()) return FailCoSimulation(response, L"Internal error: Cannot get callback function.");
    xrlArray* list = call ? call->GetArrayPtr() : nullptr;
    if (!list) return FailCoSimulation(response, L"Internal error: No array found.");
    const int index = model->GetModelIndex();
    for (int i = 0; i < list->GetSize(); ++i) {
        xrlStruct* entry = list->GetStructPtr(i);
        // An element that is no struct is skipped, but a struct without a name or an
        // implementation ends the call.
        if (!entry) continue;
        const wchar_t* name = entry->GetStringPtr(wxString(L"name"));
        if (!name) return FailCoSimulation(response, L"Internal error: No model name given.");
        const wchar_t* implementation = entry->GetStringPtr(wxString(L"implementation"));
        if (!implementation) return FailCoSimulation(response, L"Internal error: No implementation name given.");
        const std::wstring submodel = Backslashed(name);
        // The texts are escaped, so that a client cannot add to the request.
        // A host that answers with a fault has refused the choice, whatever
        // its callback's result.
        const std::wstring request = SetImplementationCall(L"quorvex.SetImplementation", submodel, implementation);
        // A fresh zeroed buffer for each request, so no remainder of a longer earlier reply can
        // end up in this one.
        std::wstring reply(kHostReplyCapacity, L'\0');
        const int result = SendHostRequest(index, request.c_str(), reply.data(), kHostReplyCapacity);
        reply.resize(reply.find(L'\0') == std::wstring::npos ? reply.size() : reply.find(L'\0'));
        // Both tests are needed: the first catches a failed callback, the second a callback that
        // returned 1 but delivered a fault.
        if (result != 1 || !HostReplySucceeded(result, reply.c_str())) {
            const std::wstring text = platform::FormatW(
                L"Internal error: Set implementation for model \"%ls\" and implemention \"%ls\" did not succeed",
                submodel.c_str(), implementation);
            // The host's reason is added after the text. Since the text does not end in a full
            // stop, the two are joined with ": "; without a reason the text stands alone.
            return FailCoSimulation(response, WithHostReason(text.c_str(), HostFaultText(reply)).c_str());
        }
    }
    MyString processed;
    // Reached only when every choice was accepted. The model is processed before the simulator is
    // opened, and a failure in processing prevents the opening. An empty list still runs both
    // steps.
    if (!HostProcess(index, processed)) return FailCoSimulation(response, L"Internal error: Processing of model failed.");
    if (!HostOpenSimulator(index)) return FailCoSimulation(response, L"Internal error: Starting of simulator failed.");
    if (!response->SetBoolean(true)) return FailWithCode(response, 0);
    return true;
}
