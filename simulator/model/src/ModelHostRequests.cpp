// What a model asks of its host through the host's XML-RPC callback: the
// script mode, and starting, stopping and asking after a simulation; and
// what it tells the host's notify window of changed parameters. The
// texts are the host's protocol, letter for letter.

#include <memory>

#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "foundation/XMLDocument.h"
#include "model/Model.h"
#include "model/ModelScripting.h"
#include "model/ModelMessages.h"
#include "model/XMLRPCBlock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "xmlrpc/xrlConfiguration.h"

namespace {

// Used as a format string by SetScriptMode: the first %d takes set, the second setUI, both as 0 or
// 1. A literal percent sign added here would have to be doubled. The other call texts go out
// unformatted.
const wchar_t kSetScriptModeCall[] =
    L"<methodCall><methodName>qorm.SetScriptMode</methodName> <params>  <param>   <value>\n"
    L"    <struct>\n"
    L"     <member>\n"
    L"      <name>set</name>\n"
    L"      <value><boolean>%d</boolean></value>\n"
    L"     </member>\n"
    L"     <member>\n"
    L"      <name>setUI</name>\n"
    L"      <value><boolean>%d</boolean></value>\n"
    L"     </member>\n"
    L"    </struct>\n"
    L"   </value>\n"
    L"  </param> </params></methodCall>";
const wchar_t kGetScriptModeCall[] =
    L"<methodCall><methodName>qorm.GetScriptMode</methodName>  <params>  </params></methodCall>";
const wchar_t kStartSimulationCall[] =
    L"<methodCall>  <methodName>qorm.StartSimulation</methodName>  <params>  </params></methodCall>";
const wchar_t kIsSimulatingCall[] =
    L"<methodCall>  <methodName>qorm.IsSimulating</methodName>  <params>  </params></methodCall>";
const wchar_t kStopSimulationCall[] =
    L"<methodCall>  <methodName>qorm.StopSimulation</methodName>  <params>  </params></methodCall>";

// One request with a reply buffer of its own; 1 exactly when the host
// answered 1 (with a reply that ends within the buffer).
int Request(int modelIndex, const wchar_t* call, std::wstring* reply = nullptr) {
    // make_unique zeroes the array, so a reply that was never written reads as an empty string.
    auto buffer = std::make_unique<wchar_t[]>(kHostReplyCapacity);
    const int result = SendHostRequest(modelIndex, call, buffer.get(), kHostReplyCapacity);
    // The reply is handed over whatever the result was; callers look at the return value before
    // they use it.
    if (reply) reply->assign(buffer.get());
    return result == 1 ? 1 : 0;
}

}  // namespace

// SetScriptMode(true, false) sends 1 and 0. The model's own scriptMode follows only after the host
// has accepted, so a refused or failed request leaves it as it was. setUI goes to the host and is
// not kept here.
int ModelScripting::SetScriptMode(bool set, bool setUI) {
    const std::wstring call = platform::FormatW(kSetScriptModeCall, set ? 1 : 0, setUI ? 1 : 0);
    if (!Request(model.GetModelIndex(), call.c_str())) return 0;
    scriptMode.store(set ? 1 : 0);
    return 1;
}

// A 0 stands both for "not in script mode" and for a request or reply that failed.
int ModelScripting::GetScriptMode() {
    std::wstring reply;
    if (!Request(model.GetModelIndex(), kGetScriptModeCall, &reply)) return 0;
    return ReadScriptModeReply(reply.c_str());
}

int ModelScripting::ReadScriptModeReply(const wchar_t* reply) {
    XMLDocument document;
    if (!reply || !document.LoadString(reply)) return 0;
    XMLSection* section = document.FindSection(L"methodResponse");
    // Walks down methodResponse/params/param/value/struct. The null test comes before each
    // descent, and once more after the loop for the struct itself, so a reply lacking any level
    // gives 0.
    for (const wchar_t* child : {L"params", L"param", L"value", L"struct"}) {
        if (!section) return 0;
        section = section->FindSection(child);
    }
    if (!section) return 0;
    MyString text;
    int lineStart = 1;
    // The struct is written back to text because xrlConfiguration loads from a string and then
    // finds the member by its name.
    section->WriteToStringEx(text, 0, lineStart, 0);
    xrlConfiguration configuration;
    if (!configuration.LoadFromString(wxString(text.Text()))) return 0;
    bool inScriptMode = false;
    if (!configuration.GetBoolean(wxString(L"inScriptMode"), &inScriptMode)) return 0;
    return inScriptMode ? 1 : 0;
}

void Model::NotifyParametersChanged() {
    const HWND window = notifyWindow.load();
    // The handle is loaded once, so the test and the post concern the same window. Posting does
    // not wait for the window to handle the message.
    if (window && ::IsWindow(window)) ::PostMessageW(window, ModelMessageId(ModelMessage::NotifyParametersChanged), 0, 0);
    // Done with or without a notify window.
    WithSimulator([](Simulator& simulator) { simulator.SetParametersChanged(); });
}

int ModelScripting::AskHostToStartSimulation() { return Request(model.GetModelIndex(), kStartSimulationCall); }

// Unlike the start and stop requests, this gives the caller the reply text and SendHostRequest's
// result unchanged. The caller supplies the buffer, with capacity counted in characters.
int ModelScripting::AskHostIsSimulating(wchar_t* reply, int capacity) {
    return SendHostRequest(model.GetModelIndex(), kIsSimulatingCall, reply, capacity);
}

int ModelScripting::AskHostToStopSimulation() { return Request(model.GetModelIndex(), kStopSimulationCall); }

// The completion function is replaced only under the simulation lock. When the lock is not had
// within the timeout, the earlier function stays.
void Model::SetRunCallback(CompletionFunction function) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    activeRun.completion = function;
}
