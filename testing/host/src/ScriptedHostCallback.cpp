// The scripted host callback.

#include "host/ScriptedHostCallback.h"

#include <algorithm>
#include <atomic>

#include "host/HostExports.h"

namespace host {

namespace {
// The callback in force; calls that come while none is set answer 0.
std::mutex g_currentMutex;  // guards g_current
ScriptedHostCallback* g_current = nullptr;
}  // namespace

ScriptedHostCallback::ScriptedHostCallback() {
    {
        std::lock_guard<std::mutex> lock(g_currentMutex);
        g_current = this;
    }
    previous = SetXMLRPCBlock(reinterpret_cast<void*>(&ScriptedHostCallback::Callback));
}

ScriptedHostCallback::~ScriptedHostCallback() {
    SetXMLRPCBlock(previous);
    std::lock_guard<std::mutex> lock(g_currentMutex);
    if (g_current == this) g_current = nullptr;
}

void ScriptedHostCallback::Answer(const std::wstring& methodName, int result, const std::wstring& reply) {
    std::lock_guard<std::mutex> lock(mutex);
    replies[methodName] = Reply{result, reply, false, L'x'};
}

void ScriptedHostCallback::AnswerUnterminated(const std::wstring& methodName, int result, wchar_t fill) {
    std::lock_guard<std::mutex> lock(mutex);
    replies[methodName] = Reply{result, {}, true, fill};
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
    std::lock_guard<std::mutex> current(g_currentMutex);
    ScriptedHostCallback* self = g_current;
    if (!self) return 0;
    const std::wstring text = methodCall ? methodCall : L"";
    Request request{modelIndex, MethodName(text), text, capacity};
    std::lock_guard<std::mutex> lock(self->mutex);
    self->requests.push_back(request);
    Reply answer;
    auto found = self->replies.find(request.methodName);
    if (found != self->replies.end()) {
        answer = found->second;
    } else {
        answer.text = L"<?xml version=\"1.0\"?><methodResponse><params></params></methodResponse>";
    }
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
