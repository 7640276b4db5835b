// The scripting methods of the simulator window and its run.

#include "scripting/SimulatorMethods.h"

#include <memory>
#include <string>

#include "model/HostCalls.h"
#include "model/Model.h"
#include "model/XMLRPCBlock.h"
#include "xmlrpc/xrlMethodCall.h"

namespace {

// The capacity of the host's is-simulating reply, in characters.
constexpr int kIsSimulatingReplyCapacity = 4096;

// The answer; a response that does not take it is a fault without text.
bool Answer(xrlMethodResponse* response, bool value) {
    if (response->SetBoolean(value)) return true;
    response->SetFaultCode(0);
    return false;
}

}  // namespace

// The frame runs first because EnsureActiveModel may replace a stale identifier; ActiveModelId is
// loaded only afterwards, so the host is asked about the model the frame settled on.
bool qormSimulatorOpenSimulator::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    if (!EnterActiveModelFrame(response)) return false;
    if (!HostOpenSimulator(ActiveModelId().load())) return FailMethod(response, L"Could not open simulator.");
    return Answer(response, true);
}

bool qormSimulatorCloseSimulator::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    if (!EnterActiveModelFrame(response)) return false;
    if (!HostCloseSimulator(ActiveModelId().load())) return FailMethod(response, L"Could not close simulator.");
    return Answer(response, true);
}

// The simulator window is opened before the start is asked for, so a window that cannot open gives
// a fault and no run is requested. A start the host declines is no fault: a reply other than 1
// becomes the answer false.
bool qormSimulatorStartSimulation::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    if (!EnterActiveModelFrame(response)) return false;
    std::shared_ptr<Model> model = ActiveModelObject();
    // The frame settles only an identifier. The object comes from the modelAtIndex service, which
    // can be unset or give null, so it needs a test of its own.
    if (!model) return FailMethod(response, L"Error obtaining model");
    if (!HostOpenSimulator(ActiveModelId().load())) return FailMethod(response, L"Could not open Simulator Window");
    return Answer(response, model->Scripting().AskHostToStartSimulation() == 1);
}

bool qormSimulatorStopSimulation::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    if (!EnterActiveModelFrame(response)) return false;
    std::shared_ptr<Model> model = ActiveModelObject();
    if (!model) return FailMethod(response, L"Error obtaining model");
    return Answer(response, model->Scripting().AskHostToStopSimulation() == 1);
}

bool qormSimulatorIsSimulating::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    if (!EnterActiveModelFrame(response)) return false;
    std::shared_ptr<Model> model = ActiveModelObject();
    if (!model) return FailMethod(response, L"Error obtaining model");
    if (!GetXMLRPCBlock()) return FailMethod(response, L"Error retrieving XML-RPC call back function");
    // The host writes into this buffer and is told its size. AnswerWithHostReply takes a
    // std::wstring, so the text up to the first null character is copied before the buffer is
    // freed on return.
    auto reply = std::make_unique<wchar_t[]>(kIsSimulatingReplyCapacity);
    reply[0] = L'\0';
    if (model->Scripting().AskHostIsSimulating(reply.get(), kIsSimulatingReplyCapacity) != 1) {
        return FailMethod(response, L"Error in XML-RPC host call");
    }
    return AnswerWithHostReply(reply.get(), response);
}

bool qormSimulatorCopyStatesToInitials::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    if (!EnterActiveModelFrame(response)) return false;
    std::shared_ptr<Model> model = ActiveModelObject();
    if (!model) return FailMethod(response, L"Error obtaining model");
    // A busy run refuses the copy: the answer is then false.
    const bool copied = model->CopyStatesToInitials() != 0;
    // Unlike Answer, which sets fault code 0 without text, a response that does not take the value
    // gets a fault with text here.
    if (!response->SetBoolean(copied)) return FailMethod(response, L"Cannot set method response");
    return true;
}
