// The host's XML-RPC callback as a test scripts it (HostCallback): it
// answers each method by its name with the handler or the result and reply
// the test gave (result 1 and an empty methodResponse unless told
// otherwise) and records every request.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "host/HostCallback.h"

namespace host {

class ScriptedHostCallback : public HostCallback {
public:
    ScriptedHostCallback() = default;

    // What the host answers to a method ("qorm.GetScriptMode", ...): the
    // callback's result and the reply written into the library's buffer (cut
    // to the buffer, terminated).
    void Answer(const std::wstring& methodName, int result, const std::wstring& reply = {});
    // The host fills the whole buffer with the character and no terminator.
    void AnswerUnterminated(const std::wstring& methodName, int result, wchar_t fill = L'x');
    // A handler replaces an Answer of the same method and the other way
    // round.
    void Handle(const std::wstring& methodName, Handler handler);

    std::vector<Request> Requests() const;
    void ClearRequests();

private:
    HostCallback::Answer Respond(const Request& request) override;

    mutable std::mutex mutex;  // guards replies and requests
    std::map<std::wstring, HostCallback::Answer> replies;
    std::vector<Request> requests;
};

}  // namespace host
