// The test library of the server tests (tests/data/server.xrl), shared by
// the test programs and the test server program of the client set's tests.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlLibrary.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlStruct.h"

namespace server_test {

// The methods of tests/data/server.xrl.
class TestLibrary : public xrlLibrary {
public:
    // Counts the test.sleep calls that started.
    std::atomic<int> sleeps{0};

    // While a hold lives, a test.sleep call lasts until the hold ends,
    // however short its time: a test keeps a call in progress for as long as
    // it needs, on a machine of any speed.
    class SleepHold {
    public:
        explicit SleepHold(TestLibrary& library) : library_(library) { library_.SetHeld(true); }
        ~SleepHold() { library_.SetHeld(false); }
        SleepHold(const SleepHold&) = delete;
        SleepHold& operator=(const SleepHold&) = delete;

    private:
        TestLibrary& library_;
    };

    TestLibrary() {
        AddMethod(new Method([](xrlMethodCall* call, xrlMethodResponse* response) {
                      int i = 0;
                      double d = 0;
                      bool b = false;
                      switch (call->GetType()) {
                          case XRL_TYPE_STRING: return response->SetString(call->GetStringPtr());
                          case XRL_TYPE_INT: return call->GetInteger(&i) && response->SetInteger(i);
                          case XRL_TYPE_DOUBLE: return call->GetDouble(&d) && response->SetDouble(d);
                          case XRL_TYPE_BOOLEAN: return call->GetBoolean(&b) && response->SetBoolean(b);
                          case XRL_TYPE_BINARY:
                              return call->GetBinaryDataPtr() && response->SetBinaryData(*call->GetBinaryDataPtr());
                          default: return false;
                      }
                  }),
                  "test.echo");
        AddMethod(new Method([](xrlMethodCall* call, xrlMethodResponse* response) {
                      int sum = 0, v = 0;
                      xrlArray* values = call->GetArrayPtr();
                      for (int i = 0; values && i < values->GetSize(); ++i) {
                          if (values->GetInteger(i, &v)) sum += v;
                      }
                      return response->SetInteger(sum);
                  }),
                  "test.add");
        AddMethod(new Method([](xrlMethodCall* call, xrlMethodResponse* response) {
                      xrlStruct* in = call->GetStructPtr();
                      xrlStruct* out = response->GetStructPtr();
                      int number = 0;
                      const wchar_t* text = in ? in->GetStringPtr(L"text") : nullptr;
                      return in && out && text && in->GetInteger(L"number", &number) &&
                             out->SetString(L"text", text) && out->SetInteger(L"number", number);
                  }),
                  "test.pair");
        AddMethod(new Method([this](xrlMethodCall* call, xrlMethodResponse* response) {
                      int ms = 0;
                      call->GetInteger(&ms);
                      ++sleeps;
                      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                      std::unique_lock<std::mutex> lock(holdMutex_);
                      holdEnded_.wait(lock, [this] { return !held_; });
                      return response->SetInteger(ms);
                  }),
                  "test.sleep");
        AddMethod(new Method([](xrlMethodCall*, xrlMethodResponse* response) { return response->SetFaultCode(7) && false; }),
                  "test.fail");
        AddMethod(new Method([](xrlMethodCall*, xrlMethodResponse*) { return false; }), "test.nofault");
        AddMethod(new Method([](xrlMethodCall* call, xrlMethodResponse* response) {
                      xrlBinaryData* bytes = call->GetBinaryDataPtr();
                      return response->SetInteger(bytes ? (int)bytes->GetSize() : -1);
                  }),
                  "test.bytes");
        AddMethod(new Method([](xrlMethodCall* call, xrlMethodResponse* response) {
                      xrlArray* values = call->GetArrayPtr();
                      return values && response->SetArray(*values);
                  }),
                  "test.doubles");
    }

private:
    void SetHeld(bool held) {
        // Notified under the lock: a call let go may end the server, and the
        // library with it, as soon as the lock is free.
        std::lock_guard<std::mutex> lock(holdMutex_);
        held_ = held;
        holdEnded_.notify_all();
    }

    std::mutex holdMutex_;
    std::condition_variable holdEnded_;
    bool held_ = false;  // guarded by holdMutex_

    class Method : public xrlMethod {
    public:
        explicit Method(std::function<bool(xrlMethodCall*, xrlMethodResponse*)> body) : body_(std::move(body)) {}
        bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override { return body_(call, response); }

    private:
        std::function<bool(xrlMethodCall*, xrlMethodResponse*)> body_;
    };
};

}  // namespace server_test
