// The scripted host callback.

#include "host/ScriptedHostCallback.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>

#include "host/HostExports.h"
#include "model/XMLRPCBlock.h"

namespace host {

namespace {
// The callback in force; calls that come while none is set answer 0. The
// calls in progress are counted, so that the callback outlives them.
std::mutex g_currentMutex;  // guards g_current and g_calls
std::condition_variable g_callEnded;
ScriptedHostCallback* g_current = nullptr;
int g_calls = 0;
}  // namespace

ScriptedHostCallback::ScriptedHostCallback() {
    {
        std::lock_guard<std::mutex> lock(g_currentMutex);
        g_current = this;
    }
    // The export answers the callback it stored, not the one before.
    previous = reinterpret_cast<void*>(GetXMLRPCBlock());
    SetXMLRPCBlock(reinterpret_cast<void*>(&ScriptedHostCallback::Callback));
}

ScriptedHostCallback::~ScriptedHostCallback() {
    SetXMLRPCBlock(previous);
    std::unique_lock<std::mutex> lock(g_currentMutex);
    if (g_current == this) g_current = nullptr;
    g_callEnded.wait(lock, [] { return g_calls == 0; });
}

void ScriptedHostCallback::Answer(const std::wstring& methodName, int result, const std::wstring& reply) {
    std::lock_guard<std::mutex> lock(mutex);
    replies[methodName] = Reply{result, reply, false, L'x', nullptr};
}

void ScriptedHostCallback::Handle(const std::wstring& methodName, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex);
    replies[methodName] = Reply{1, {}, false, L'x', std::make_shared<Handler>(std::move(handler))};
}

void ScriptedHostCallback::AnswerUnterminated(const std::wstring& methodName, int result, wchar_t fill) {
    std::lock_guard<std::mutex> lock(mutex);
    replies[methodName] = Reply{result, {}, true, fill, nullptr};
}

std::vector<ScriptedHostCallback::Request> ScriptedHostCallback::Requests() const {
    std::lock_guard<std::mutex> lock(mutex);
    return requests;
}

void ScriptedHostCallback::ClearRequests() {
    std::lock_guard<std::mutex> lock(mutex);
    requests.clear();
}

std::wstring ScriptedHostCallback::MethodName(const std::wstring& methodCall) {
    const std::wstring open = L"<methodName>";
    const size_t start = methodCall.find(open);
    if (start == std::wstring::npos) return {};
    const size_t from = start + open.size();
    const size_t end = methodCall.find(L"</methodName>", from);
    return end == std::wstring::npos ? std::wstring() : methodCall.substr(from, end - from);
}

int ScriptedHostCallback::Callback(int modelIndex, const wchar_t* methodCall, wchar_t* reply, int capacity) {
    ScriptedHostCallback* self = nullptr;
    {
        std::lock_guard<std::mutex> current(g_currentMutex);
        self = g_current;
        if (!self) return 0;
        ++g_calls;
    }
    const int result = self->Respond(modelIndex, methodCall, reply, capacity);
    {
        std::lock_guard<std::mutex> current(g_currentMutex);
        --g_calls;
    }
    g_callEnded.notify_all();
    return result;
}

int ScriptedHostCallback::Respond(int modelIndex, const wchar_t* methodCall, wchar_t* reply, int capacity) {
    const std::wstring text = methodCall ? methodCall : L"";
    Request request{modelIndex, MethodName(text), text, capacity};
    Reply answer;
    {
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back(request);
        auto found = replies.find(request.methodName);
        if (found != replies.end()) {
            answer = found->second;
        } else {
            answer.text = L"<?xml version=\"1.0\"?><methodResponse><params></params></methodResponse>";
        }
    }
    if (answer.handler) answer.result = (*answer.handler)(request, answer.text);
    if (reply && capacity > 0) {
        const size_t size = static_cast<size_t>(capacity);
        if (answer.unterminated) {
            std::fill(reply, reply + size, answer.fill);
        } else {
            const size_t n = std::min(answer.text.size(), size - 1);
            std::copy(answer.text.begin(), answer.text.begin() + static_cast<std::ptrdiff_t>(n), reply);
            reply[n] = L'\0';
        }
    }
    return answer.result;
}

}  // namespace host
