// The scripted host callback.

#include "host/ScriptedHostCallback.h"

namespace host {

void ScriptedHostCallback::Answer(const std::wstring& methodName, int result, const std::wstring& reply) {
    // The base class is called before the mutex is taken, so this lock is not held during its
    // work.
    HostCallback::Forget(methodName);
    std::lock_guard<std::mutex> lock(mutex);
    replies[methodName] = HostCallback::Answer{result, reply, false, L'x'};
}

void ScriptedHostCallback::AnswerUnterminated(const std::wstring& methodName, int result, wchar_t fill) {
    HostCallback::Forget(methodName);
    std::lock_guard<std::mutex> lock(mutex);
    replies[methodName] = HostCallback::Answer{result, {}, true, fill};
}

void ScriptedHostCallback::Handle(const std::wstring& methodName, Handler handler) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Respond looks in replies before it asks for a handler, so an answer left here would hide
        // the new handler.
        replies.erase(methodName);
    }
    HostCallback::Handle(methodName, std::move(handler));
}

std::vector<ScriptedHostCallback::Request> ScriptedHostCallback::Requests() const {
    std::lock_guard<std::mutex> lock(mutex);
    return requests;
}

void ScriptedHostCallback::ClearRequests() {
    std::lock_guard<std::mutex> lock(mutex);
    requests.clear();
}

HostCallback::Answer ScriptedHostCallback::Respond(const Request& request) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Recorded before the lookup, so requests without a scripted answer are kept too.
        requests.push_back(request);
        auto found = replies.find(request.methodName);
        if (found != replies.end()) return found->second;
    }
    // The lock has ended by now, so a handler may itself call Requests or Answer without blocking
    // on the mutex. A method with neither an answer nor a handler falls through to the empty
    // reply.
    if (Handles(request.methodName)) return HostCallback::Respond(request);
    HostCallback::Answer empty;
    empty.text = L"<?xml version=\"1.0\"?><methodResponse><params></params></methodResponse>";
    return empty;
}

}  // namespace host
