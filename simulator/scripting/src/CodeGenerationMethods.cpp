// The scripting methods of code generation.

#include "scripting/CodeGenerationMethods.h"

#include <memory>
#include <string>

#include "cosimulation/LibraryShared.h"
#include "model/CCodeTarget.h"
#include "model/CodeGenerator.h"
#include "model/HostCalls.h"
#include "model/Model.h"
#include "platform/format.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlStruct.h"

namespace {

// Generates code or documentation from the active model for a scripting client, and lists the
// targets it can generate for. A generation call reads its arguments, loads the generator's
// targets, checks the request against the chosen target and only then hands the work to the host.
// Two scope objects hold script mode and message keeping for the length of that call, so a return
// at any later point undoes both. The answer comes from the host's XML reply or, where that lists
// no errors, from the messages the model kept. A wrong target or submodel choice is answered with
// those messages, while other failures become a method fault.
struct GeneratorKind {
    const wchar_t* dialogSection;  // where the dialog keeps its last choice
    const wchar_t* hostKind;       // the kind's text in the host's request
    const wchar_t* fault;          // the host failed without a fault
};

// Indexed directly by the method's kind, the same value that picks the generator from the model.
// The rows must therefore stay in the order of the kind values: kind 0 reads the "CCodeDialog"
// row, kind 1 "MatlabCodeDialog" and kind 2 "DocumentationDialog".
const GeneratorKind kGeneratorKinds[] = {
    {L"CCodeDialog", L"C", L"Error: Cannot generate C-Code."},
    {L"MatlabCodeDialog", L"Matlab", L"Error: Cannot generate Matlab Code."},
    {L"DocumentationDialog", L"XML", L"Error: Cannot generate documentation."},
};

// The host's script mode is on while the scope lives, and afterwards as it
// was before.
class ScriptModeScope {
public:
    // The earlier mode is read in the initialiser list, before the body switches the mode on. Read
    // any later, it would always be on and the destructor would never switch it off.
    explicit ScriptModeScope(Model& model) : model(model), before(model.Scripting().GetScriptMode() != 0) {
        model.Scripting().SetScriptMode(true, false);
    }
    ~ScriptModeScope() {
        // Undoes only what the constructor changed: a mode that was already on stays on.
        if (!before) model.Scripting().SetScriptMode(false, false);
    }
    // A copy would have a destructor of its own and could switch the mode off while the first
    // scope still needs it.
    ScriptModeScope(const ScriptModeScope&) = delete;
    ScriptModeScope& operator=(const ScriptModeScope&) = delete;

private:
    Model& model;
    bool before;
};

// The model keeps the run's messages for the answer while set.
class MessageScope {
public:
    explicit MessageScope(Model& model) : model(model) {
        // Keeping starts with an empty list, so an answer holds the messages of this call and none
        // from an earlier run.
        model.GetLog().SetKeepRunMessages(1);
        model.GetLog().ClearRunMessages();
    }
    ~MessageScope() { Stop(); }
    // Can run twice, once by hand after the host call and once from the destructor. Both set the
    // same value, so the second changes nothing.
    void Stop() { model.GetLog().SetKeepRunMessages(0); }

private:
    Model& model;
};

// The collected messages as the answer {result, warnings, errors}, in place
// of what the response held.
bool AnswerMessages(Model& model, xrlMethodResponse* response) {
    // After a successful host call the response already holds the host's reply, so its two lists
    // are emptied before the model's messages go in. A response without a struct or without one of
    // the lists is taken as it is.
    if (xrlStruct* members = response->GetStructPtr()) {
        for (const wchar_t* list : {L"warnings", L"errors"}) {
            if (xrlArray* texts = members->GetArrayPtr(wxString(list))) texts->ClearTypeValues();
        }
    }
    model.Scripting().FillRunResult(response);
    // The answer counts as a normal one even when it reports errors; the client finds them in the
    // lists, not in a fault.
    return true;
}

// Answers a mistake in the request. The text must be logged before the answer is built, because
// the answer is made from the kept messages.
bool Refuse(Model& model, xrlMethodResponse* response, const std::wstring& text) {
    model.GetLog().LogError(text.c_str());
    return AnswerMessages(model, response);
}

// A template folder is taken only inside the generator's own target
// folders (a target's commands run); the resolved folder.
bool TemplateFolderAllowed(const CodeGenerator& generator, const std::wstring& folder, std::wstring* resolved) {
    const MyDeepDeleteArray<MyString*>& allowed = generator.GetTargetFolders();
    for (int i = 0; i < allowed.GetCount(); ++i) {
        // The first target folder that contains the given one decides, and null entries are passed
        // over. With no target folders at all, every template folder is refused.
        if (allowed[i] && ResolveInsideFolder(allowed[i]->Text(), folder, resolved)) return true;
    }
    return false;
}

}  // namespace

// Works in three stages: read the arguments, prepare generator and target, then ask the host and
// turn its reply into the answer. The host is not asked before the output folder, the template
// folder and the target have been accepted. On a false return the response carries a fault.
bool qormGenerateCode::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    if (!EnterActiveModelFrame(response)) return false;
    std::shared_ptr<Model> model = ActiveModelObject();
    if (!model) return FailMethod(response, L"Error obtaining model");
    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    if (!parameters) return FailMethod(response, L"Internal error: cannot obtain method call structure.");
    // Both scopes keep a reference to the model, so they come after the shared pointer that holds
    // it and are destroyed before it. Message keeping ends first, then script mode.
    ScriptModeScope scriptMode(*model);
    MessageScope messages(*model);
    const wchar_t* targetName = parameters->GetStringPtr(wxString(L"targetName"));
    if (!targetName) return FailMethod(response, L"Internal error: cannot obtain targetName argument.");
    const wchar_t* submodel = parameters->GetStringPtr(wxString(L"submodelName"));
    // An absent submodel name and an empty one mean the same: the main model is generated.
    const std::wstring submodelName = submodel ? submodel : L"";
    const wchar_t* outputDirectory = parameters->GetStringPtr(wxString(L"outputDirectory"));
    if (!outputDirectory) return FailMethod(response, L"Internal error: cannot obtain outputDirectory argument.");
    const wchar_t* templates = parameters->GetStringPtr(wxString(L"templateDirectory"));
    const std::wstring templateDirectory = templates ? templates : L"";
    CodeGenerator* generator = model->GetCodeGenerator(kind);
    if (!generator) return FailMethod(response, L"Internal error: cannot obtain Code generation object.");
    // The output goes only into the scripting output folder.
    std::wstring output;
    // Returns without a fault text of its own, as the helper is given the response to report in.
    if (!ResolveInOutputFolder(outputDirectory, &output, response)) return false;
    if (!templateDirectory.empty()) {
        std::wstring folder;
        if (!TemplateFolderAllowed(*generator, templateDirectory, &folder)) {
            return FailMethod(response, L"The template folder lies outside the code generator's target folders");
        }
        // Loads the resolved folder, not the text the client sent, so the path that was checked is
        // the path that is used.
        generator->LoadTargetsFromFolder(MyString(folder.c_str()));
    } else if (!generator->LoadTargets()) {
        return FailMethod(response, L"Internal error: cannot read targets.ini file.");
    }
    CCodeTarget* target = generator->FindTarget(targetName);
    if (!target) {
        return Refuse(*model, response, platform::FormatW(L"Error: target with name %ls not found", targetName));
    }
    // Target and submodel name must agree both ways. A submodel target without a name is refused
    // here, and a main model target given the name "Tank" is refused by the next check.
    if (target->submodelSelection && submodelName.empty()) {
        return Refuse(*model, response, L"Error: Submodel name is not given.");
    }
    if (!target->submodelSelection && !submodelName.empty()) {
        return Refuse(*model, response, L"Error: Submodel name is given for a main model target.");
    }
    if (!generator->SelectTarget(target)) return FailMethod(response, L"Error: Cannot select the target.");
    target->SetTargetDirectory(output.c_str());
    const GeneratorKind& texts = kGeneratorKinds[kind];
    // The choice is stored before the host is asked, so it is kept even when the generation then
    // fails.
    model->Properties().SetModelSettingsString(texts.dialogSection, L"SubmodelName", submodelName.c_str());
    model->Properties().SetModelSettingsString(texts.dialogSection, L"TargetName", targetName);
    MyString reply;
    const bool generated =
        HostGenerateCode(ActiveModelId().load(), texts.hostKind, targetName, submodelName.c_str(), output.c_str(), reply);
    // A null reply becomes empty text, so the search and the reading below need no null check.
    const std::wstring replyText = reply.GetString() ? reply.GetString() : L"";
    if (generated) {
        // Keeping stops as soon as the host is done, so messages logged while its reply is read do
        // not join those of the run.
        messages.Stop();
        if (ReadHostReply(replyText, response) == HostReply::NoRoot) {
            return FailMethod(response, L"Could not process XML return string");
        }
        xrlStruct* members = response->GetStructPtr();
        if (!members) return FailMethod(response, L"Internal Error: retrieving message structure");
        xrlArray* errors = members->GetArrayPtr(wxString(L"errors"));
        // The host's own errors stand; otherwise the model's messages answer.
        if (!errors || errors->GetSize() == 0) AnswerMessages(*model, response);
        return true;
    }
    // A failed call may still carry the host's own fault, recognised by this word in the reply.
    // Reading it puts the fault into the response; without it, the kind's general fault text is
    // used.
    if (replyText.find(L"faultCode") != std::wstring::npos) {
        if (ReadHostReply(replyText, response) == HostReply::NoRoot) {
            return FailMethod(response, L"Could not process XML return string");
        }
        return false;
    }
    return FailMethod(response, texts.fault);
}

bool qormGetCodeTargets::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    if (!EnterActiveModelFrame(response)) return false;
    std::shared_ptr<Model> model = ActiveModelObject();
    if (!model) return FailMethod(response, L"Error obtaining model");
    CodeGenerator* generator = model->GetCodeGenerator(kind);
    if (!generator) return FailMethod(response, L"Internal error: cannot obtain Code generation object.");
    // The targets are loaded on each call, not taken from what an earlier call left in the
    // generator.
    if (!generator->LoadTargets()) return FailMethod(response, L"Error: Unable to read targets from file");
    xrlArray* list = response->GetArrayPtr();
    if (!list) return FailMethod(response, L"Internal error: cannot obtain return array.");
    for (int i = 0; i < generator->GetTargetCount(); ++i) {
        const CCodeTarget* target = generator->GetTarget(i);
        MyString section;
        // A null target still gets an entry, with the name left unset and submodel selection true,
        // so the list keeps the generator's order and count.
        if (target) target->GetSectionName(section);
        xrlStruct* entry = list->AddStruct();
        if (!entry) return FailMethod(response, L"Internal error: cannot add struct in return array.");
        if (!entry->SetString(wxString(L"name"), section.Text())) {
            return FailMethod(response, L"Internal error: cannot set target name.");
        }
        if (!entry->SetBoolean(wxString(L"submodelselection"), target ? target->submodelSelection != 0 : true)) {
            return FailMethod(response, L"Internal error: cannot set submodel selection.");
        }
    }
    return true;
}
