// The host's XML-RPC callback as a test scripts it: while the object lives
// it is the library's callback (SetXMLRPCBlock), answers each method by its
// name with the handler or the result and reply the test gave (result 1 and
// an empty methodResponse unless told otherwise) and records every request.
// One at a time per process; the callback before it comes back at its end,
// after the calls in progress have returned.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace host {

class ScriptedHostCallback {
public:
    ScriptedHostCallback();
    ~ScriptedHostCallback();
    ScriptedHostCallback(const ScriptedHostCallback&) = delete;
    ScriptedHostCallback& operator=(const ScriptedHostCallback&) = delete;

    // What the host answers to a method ("qorm.GetScriptMode", ...): the
    // callback's result and the reply written into the library's buffer (cut
    // to the buffer, terminated).
    void Answer(const std::wstring& methodName, int result, const std::wstring& reply = {});
    // The host fills the whole buffer with the character and no terminator.
    void AnswerUnterminated(const std::wstring& methodName, int result, wchar_t fill = L'x');

    struct Request {
        int modelIndex = -1;
        std::wstring methodName;
        std::wstring text;
        int capacity = 0;
    };
    // A handler works out the answer to a method: it returns the callback's
    // result and writes the reply. It runs on the thread that called the
    // host, without the callback's own lock, so it may call the library
    // (which may call the host again). A handler replaces an Answer of the
    // same method and the other way round.
    using Handler = std::function<int(const Request& request, std::wstring& reply)>;
    void Handle(const std::wstring& methodName, Handler handler);
    std::vector<Request> Requests() const;
    void ClearRequests();

    // The method name of a methodCall text; empty when it names none.
    static std::wstring MethodName(const std::wstring& methodCall);

private:
    struct Reply {
        int result = 1;
        std::wstring text;
        bool unterminated = false;
        wchar_t fill = L'x';
        std::shared_ptr<Handler> handler;
    };
    static int Callback(int modelIndex, const wchar_t* methodCall, wchar_t* reply, int capacity);
    int Respond(int modelIndex, const wchar_t* methodCall, wchar_t* reply, int capacity);

    mutable std::mutex mutex;  // guards replies and requests
    std::map<std::wstring, Reply> replies;
    std::vector<Request> requests;
    void* previous = nullptr;
};

}  // namespace host
