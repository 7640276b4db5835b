// The scripting methods of runs, logging and monitoring.

#include "scripting/RunMethods.h"

#include <memory>
#include <string>
#include <vector>

#include "model/HostCalls.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlStruct.h"

namespace {

// The string elements of the array `variables` of the call's struct, in
// order; elements of another kind are skipped, an absent array is empty.
std::vector<MyString> NameList(xrlMethodCall* call) {
    // Every missing piece ends in an empty list: a null call, a call without a struct or a struct
    // without the array all leave `list` null, and the loop condition tests it before GetSize.
    // Callers therefore can't tell a missing array from an empty one, and a caller that needs the
    // struct has to check for it itself.
    std::vector<MyString> names;
    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    xrlArray* list = parameters ? parameters->GetArrayPtr(wxString(L"variables")) : nullptr;
    for (int i = 0; list && i < list->GetSize(); ++i) {
        // The index counts array elements, not names, so a skipped element shifts what follows:
        // for "a", 5, "b" the result is "a", "b", with "b" at position 1.
        if (const wchar_t* name = list->GetStringPtr(i)) names.emplace_back(name);
    }
    return names;
}

// The model's error text, or the method's own when the model gave none.
bool FailWith(xrlMethodResponse* response, const MyString& errorText, const wchar_t* fallback) {
    // The caller's text is used only when the model left `errorText` empty; the two are never
    // joined. The result is passed on from FailMethod so that callers can return it directly.
    return FailMethod(response, errorText.IsEmpty() ? fallback : errorText.GetString());
}

// The names and values as the response's array of {name, values}.
bool AnswerValues(xrlMethodResponse* response, const std::vector<MyString>& names,
                  const std::vector<std::vector<double>>& values) {
    xrlArray* list = response->GetArrayPtr();
    if (!list) return FailMethod(response, L"Cannot get array from method response");
    // `names` sets the number of entries, and values are matched to names by position. Each entry
    // is added to the response's array before it is filled, so a failure halfway leaves the
    // earlier entries there and relies on the fault to mark the answer as bad.
    for (size_t i = 0; i < names.size(); ++i) {
        xrlStruct* entry = list->AddStruct();
        if (!entry) return FailMethod(response, L"Cannot create return value structure");
        if (!entry->SetString(wxString(L"name"), wxString(names[i].GetString()))) {
            return FailMethod(response, L"Cannot set name in return structure");
        }
        xrlArray* numbers = entry->GetArrayPtr(wxString(L"values"));
        if (!numbers) return FailMethod(response, L"Cannot get values member from structure");
        // A name without values, or beyond the end of `values`, still gets its entry, with the
        // `values` array left empty. With 3 names and 2 value vectors, the third entry carries
        // only its name and an empty array. The test also avoids passing the data pointer of an
        // empty vector.
        if (i < values.size() && !values[i].empty() &&
            !numbers->AddDoubleArray(values[i].data(), (unsigned int)values[i].size())) {
            return FailMethod(response, L"Cannot get add value to value array");
        }
    }
    return true;
}

// A run (or one step) asked of the host, with the run's messages kept while
// the host works, answered with the model's run report.
bool RunByTheHost(xrlMethodCall* call, xrlMethodResponse* response, bool step) {
    // The frame is entered before the model is looked up, as in the other methods here that work
    // on the active model. On failure this returns without a text of its own, because the response
    // was handed to the call.
    if (!EnterActiveModelFrame(response)) return false;
    std::shared_ptr<Model> model = ActiveModelObject();
    if (!model) return FailMethod(response, L"Error obtaining model");
    // A single step takes no arguments, so its struct is neither read nor required; `parameters`
    // stays null for a step and must not be used outside the `!step` branches.
    xrlStruct* parameters = step ? nullptr : (call ? call->GetStructPtr() : nullptr);
    if (!step && !parameters) return FailMethod(response, L"Internal error: cannot obtain method call structure.");
    // The id is read once, so opening the simulator and running or stepping address the same model
    // even if the active id changes in between.
    const int active = ActiveModelId().load();
    if (!HostOpenSimulator(active)) return FailMethod(response, L"Could not open Simulator Window");
    // Keeping is switched on and the old messages dropped before the host is asked, so the errors
    // read after a failure belong to this run. From here on, each way out has to switch keeping
    // off again.
    model->GetLog().SetKeepRunMessages(1);
    model->GetLog().ClearRunMessages();
    if (!step) {
        bool continueSimulation = false;
        // This return lies between switching keeping on and the host call, so it has to undo the
        // switch itself; the normal path does so after the host has answered.
        if (!parameters->GetBoolean(wxString(L"continueSimulation"), &continueSimulation)) {
            model->GetLog().SetKeepRunMessages(0);
            return FailMethod(response, L"Internal error: cannot obtain continueSimulation argument.");
        }
        // Only a fresh run drops the logged values. A continued run adds to what is there, and a
        // single step never reaches this line.
        if (!continueSimulation) model->Dialogs().ClearLogVariableValues();
    }
    std::wstring refusal;
    const bool done = step ? HostStepSimulation(active, &refusal) : HostSimulate(active, &refusal);
    // Switched off before the result is looked at, so that success and failure share one reset.
    // The errors are read after this point, so the code relies on the switch leaving the collected
    // messages in place.
    model->GetLog().SetKeepRunMessages(0);
    if (!done) {
        // The errors the model logged while the host worked say why; when it
        // logged none (the host refused: the model runs already), the host's
        // own reason does.
        std::wstring text = step ? L"Error performing a single step simulation" : L"Error running simulation";
        const std::vector<MyString> errors = model->GetLog().GetRunErrors();
        // The first error follows a colon and later ones a semicolon: errors "A" and "B" give
        // "Error running simulation: A; B". The host's refusal is added only when there is no
        // error at all, so the text never holds both.
        for (size_t i = 0; i < errors.size(); ++i) text += (i == 0 ? L": " : L"; ") + std::wstring(errors[i].Text());
        if (errors.empty() && !refusal.empty()) text += L": " + refusal;
        return FailMethod(response, text.c_str());
    }
    MyString results;
    // The answer is taken from the model's own report, not from the host call, which yields only
    // success and a refusal text. The report is then parsed into the response the same way as a
    // host reply, and only a text without a root is turned into a failure here.
    if (model->Scripting().WriteRunResponse(results) == -1) return FailMethod(response, L"Error obtaining simulation results.");
    if (ReadHostReply(results.GetString() ? results.GetString() : L"", response) == HostReply::NoRoot) {
        return FailMethod(response, L"Could not process XML return string");
    }
    return true;
}

}  // namespace

bool qormRun::Invoke(xrlMethodCall* call, xrlMethodResponse* response) { return RunByTheHost(call, response, false); }

bool qormSingleStep::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    return RunByTheHost(call, response, true);
}

bool qormClearRun::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    if (!EnterActiveModelFrame(response)) return false;
    std::shared_ptr<Model> model = ActiveModelObject();
    if (!model) return FailMethod(response, L"Error obtaining model");
    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    if (!parameters) return FailMethod(response, L"Internal Error: retrieving save structure");
    // The initial 0 is also the code for clearing all runs, so the result of GetInteger must be
    // checked before the switch; otherwise a call without `clear` would delete everything.
    int clear = 0;
    if (!parameters->GetInteger(wxString(L"clear"), &clear)) {
        return FailMethod(response, L"Internal Error: no clear element found in structure");
    }
    // 0 clears all runs, 1 the last one and 2 the previous ones. Any other number, such as 3 or
    // -1, fails with no run touched.
    switch (clear) {
        case 0:
            model->StoredRuns().ClearAllRuns();
            break;
        case 1:
            model->StoredRuns().ClearLastRun();
            break;
        case 2:
            model->StoredRuns().ClearPreviousRuns();
            break;
        default:
            return FailMethod(response, L"Cannot clear result, or unknown option passed");
    }
    if (!response->SetBoolean(true)) return FailMethod(response, L"Cannot set method response");
    return true;
}

bool qormSetLogVariables::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    if (!EnterActiveModelFrame(response)) return false;
    std::shared_ptr<Model> model = ActiveModelObject();
    if (!model) return FailMethod(response, L"Internal error: model not initialized");
    MyString errorText;
    // No separate check for the struct is made: a call without `variables` reaches the model as an
    // empty list, and the model decides what that means. Its text, if it gives one, becomes the
    // fault.
    if (!model->Scripting().SetLogVariablesDefault(NameList(call), errorText)) {
        return FailWith(response, errorText, L"Internal error: Failed to register Logging variables");
    }
    if (!response->SetBoolean(true)) return FailMethod(response, L"Cannot set method response");
    return true;
}

bool qormSetMonitorVariables::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    if (!EnterActiveModelFrame(response)) return false;
    std::shared_ptr<Model> model = ActiveModelObject();
    if (!model) return FailMethod(response, L"Internal error: model not initialized");
    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    bool add = false;
    // `add` is required and read first, so a call without it fails before the model's monitor list
    // is touched. The list of names, by contrast, may be absent and then arrives empty.
    if (!parameters || !parameters->GetBoolean(wxString(L"add"), &add)) {
        return FailMethod(response, L"Internal error: cannot obtain add argument.");
    }
    MyString errorText;
    if (!model->Scripting().SetMonitorVariables(NameList(call), add ? 1 : 0, errorText)) {
        return FailWith(response, errorText, L"Internal error: Failed to register Logging variables");
    }
    if (!response->SetBoolean(true)) return FailMethod(response, L"Cannot set method response");
    return true;
}

bool qormGetLogValues::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    if (!EnterActiveModelFrame(response)) return false;
    std::shared_ptr<Model> model = ActiveModelObject();
    if (!model) return false;  // the server answers its fault for a method without one
    if (!call || !call->GetStructPtr()) return FailMethod(response, L"Internal Error: retrieving write structure");
    std::vector<MyString> names;
    std::vector<std::vector<double>> values;
    MyString errorText;
    // `names` is filled by the model and need not equal the requested list; the answer is built
    // from the model's names, so names and values stay in step.
    if (!model->Scripting().GetLogValues(NameList(call), names, values, errorText)) {
        return FailWith(response, errorText, L"Error getting log values");
    }
    return AnswerValues(response, names, values);
}

bool qormWriteLogToCSV::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    if (!EnterActiveModelFrame(response)) return false;
    std::shared_ptr<Model> model = ActiveModelObject();
    if (!model) return false;
    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    if (!parameters) return FailMethod(response, L"Internal Error: retrieving write structure");
    // Both `name` and `overwrite` are required and are checked before the path is resolved or the
    // model is asked to write. `variables` may be missing and is then passed as an empty list.
    const wchar_t* name = parameters->GetStringPtr(wxString(L"name"));
    if (!name) return FailMethod(response, L"Internal Error: retrieving file name");
    bool overwrite = false;
    if (!parameters->GetBoolean(wxString(L"overwrite"), &overwrite)) {
        return FailMethod(response, L"Internal Error: retrieving overwrite boolean");
    }
    // A client writes only inside the scripting output folder.
    std::wstring path;
    // From here on only the resolved `path` may be used; passing the client's `name` to the writer
    // would bypass the folder rule. The response is handed over, so a refusal returns without
    // another text here.
    if (!ResolveInOutputFolder(name, &path, response)) return false;
    MyString errorText;
    if (!model->Scripting().WriteLogToCSV(MyString(path.c_str()), NameList(call), overwrite ? 1 : 0, errorText)) {
        return FailWith(response, errorText, L"Error writing CSV file.");
    }
    if (!response->SetBoolean(true)) return FailMethod(response, L"Cannot set method response");
    return true;
}

bool qormGetMonitorValues::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    if (!EnterActiveModelFrame(response)) return false;
    std::shared_ptr<Model> model = ActiveModelObject();
    if (!model) return false;
    if (!call || !call->GetStructPtr()) return FailMethod(response, L"Internal Error: retrieving write structure");
    std::vector<MyString> names;
    std::vector<std::vector<double>> values;
    MyString errorText;
    // Runs like qormGetLogValues, with the model's monitor values in place of the log: the struct
    // must exist, the list of names may be empty, and the model's own names go into the answer.
    if (!model->Scripting().GetMonitorValues(NameList(call), names, values, errorText)) {
        return FailWith(response, errorText, L"Error getting log values");
    }
    return AnswerValues(response, names, values);
}
