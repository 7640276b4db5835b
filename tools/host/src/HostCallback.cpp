// The host's XML-RPC callback.

#include "host/HostCallback.h"

#include <algorithm>
#include <condition_variable>

#include "host/HostExports.h"
#include "host/HostReplies.h"
#include "model/XMLRPCBlock.h"

namespace host {

namespace {
// The callback in force; calls that come while none is set answer 0. The
// calls in progress are counted, so that the callback outlives them.
std::mutex g_currentMutex;  // guards g_current and g_calls
std::condition_variable g_callEnded;
HostCallback* g_current = nullptr;
int g_calls = 0;
}  // namespace

// The instance is stored before the export is set, so a call that arrives as soon as the export
// knows Callback already finds it.
HostCallback::HostCallback() {
    {
        std::lock_guard<std::mutex> lock(g_currentMutex);
        g_current = this;
    }
    // The export answers the callback it stored, not the one before.
    previous = reinterpret_cast<void*>(GetXMLRPCBlock());
    SetXMLRPCBlock(reinterpret_cast<void*>(&HostCallback::Callback));
}

// The order matters: the export gets its former callback back first, then late calls find no
// instance and answer 0, and last the calls already counted run out. A handler must not destroy
// its own callback, since its call stays counted until it returns.
HostCallback::~HostCallback() {
    SetXMLRPCBlock(previous);
    std::unique_lock<std::mutex> lock(g_currentMutex);
    if (g_current == this) g_current = nullptr;
    // The wait gives up g_currentMutex, which the ending calls need to lower the count.
    g_callEnded.wait(lock, [] { return g_calls == 0; });
}

void HostCallback::Handle(const std::wstring& methodName, Handler handler) {
    std::lock_guard<std::mutex> lock(handlerMutex);
    // A new shared pointer replaces the old one, so a call still running the former handler keeps
    // it alive until it returns.
    handlers[methodName] = std::make_shared<Handler>(std::move(handler));
}

bool HostCallback::Handles(const std::wstring& methodName) const {
    std::lock_guard<std::mutex> lock(handlerMutex);
    return handlers.count(methodName) > 0;
}

void HostCallback::Forget(const std::wstring& methodName) {
    std::lock_guard<std::mutex> lock(handlerMutex);
    handlers.erase(methodName);
}

// Cuts out the text between the tags as it stands, with entities unread; empty when either tag is
// missing.
std::wstring HostCallback::MethodName(const std::wstring& methodCall) {
    const std::wstring open = L"<methodName>";
    const size_t start = methodCall.find(open);
    if (start == std::wstring::npos) return {};
    const size_t from = start + open.size();
    const size_t end = methodCall.find(L"</methodName>", from);
    return end == std::wstring::npos ? std::wstring() : methodCall.substr(from, end - from);
}

// Only the lookup holds handlerMutex. The handler runs without it, so it may itself call Handle or
// Forget, and calls can overlap.
HostCallback::Answer HostCallback::Respond(const Request& request) {
    std::shared_ptr<Handler> handler;
    {
        std::lock_guard<std::mutex> lock(handlerMutex);
        auto found = handlers.find(request.methodName);
        if (found != handlers.end()) handler = found->second;
    }
    Answer answer;
    if (handler) {
        answer.result = (*handler)(request, answer.text);
    } else {
        answer.text = FaultReply(L"The host does not answer " + request.methodName);
    }
    return answer;
}

int HostCallback::Callback(int modelIndex, const wchar_t* methodCall, wchar_t* reply, int capacity) {
    HostCallback* self = nullptr;
    {
        std::lock_guard<std::mutex> current(g_currentMutex);
        self = g_current;
        if (!self) return 0;
        // Counted under the same lock that read g_current, so the destructor cannot see zero calls
        // while this one holds the pointer.
        ++g_calls;
    }
    const std::wstring text = methodCall ? methodCall : L"";
    const Answer answer = self->Respond(Request{modelIndex, MethodName(text), text, capacity});
    if (reply && capacity > 0) {
        const size_t size = static_cast<size_t>(capacity);
        if (answer.unterminated) {
            std::fill(reply, reply + size, answer.fill);
        } else {
            // One place is kept for the terminator: with capacity 8, a text of 10 characters is
            // cut to 7 and reply[7] ends it.
            const size_t n = std::min(answer.text.size(), size - 1);
            std::copy(answer.text.begin(), answer.text.begin() + static_cast<std::ptrdiff_t>(n), reply);
            reply[n] = L'\0';
        }
    }
    {
        std::lock_guard<std::mutex> current(g_currentMutex);
        // From here on only the globals and the local answer are used, as the instance may be
        // gone.
        --g_calls;
    }
    g_callEnded.notify_all();
    return answer.result;
}

}  // namespace host
