// The host's XML-RPC callback: while the object lives it is the library's
// callback (SetXMLRPCBlock), and it answers each host method by its name
// with the handler given for it. One at a time per process; the callback
// before it comes back at its end, after the calls in progress have
// returned.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace host {

class HostCallback {
public:
    HostCallback();
    virtual ~HostCallback();
    HostCallback(const HostCallback&) = delete;
    HostCallback& operator=(const HostCallback&) = delete;

    struct Request {
        int modelIndex = -1;
        std::wstring methodName;
        std::wstring text;
        int capacity = 0;
    };
    // A handler works out the answer to a method: it returns the callback's
    // result and writes the reply. It runs on the thread that called the
    // host, without the callback's own lock, so it may call the library
    // (which may call the host again).
    using Handler = std::function<int(const Request& request, std::wstring& reply)>;
    void Handle(const std::wstring& methodName, Handler handler);
    // Whether a method has a handler.
    bool Handles(const std::wstring& methodName) const;

    // The method name of a methodCall text; empty when it names none.
    static std::wstring MethodName(const std::wstring& methodCall);

protected:
    // What reaches the library's buffer: the result and the reply (cut to
    // the buffer and terminated), or the buffer filled with one character
    // and no terminator.
    struct Answer {
        int result = 1;
        std::wstring text;
        bool unterminated = false;
        wchar_t fill = L'x';
    };
    // The answer to a request: its method's handler, else a fault that names
    // the method.
    virtual Answer Respond(const Request& request);
    // A method's handler is dropped.
    void Forget(const std::wstring& methodName);

private:
    static int Callback(int modelIndex, const wchar_t* methodCall, wchar_t* reply, int capacity);

    mutable std::mutex handlerMutex;  // guards handlers
    std::map<std::wstring, std::shared_ptr<Handler>> handlers;
    void* previous = nullptr;
};

}  // namespace host
